// The entities of one block of an open drawing into a CAD block.
//
// Each entity's layer is looked up in (or added to) the caller's import
// layer table, its colour becomes one RGB value (-1 by layer), and the
// filler of its kind fills a fresh record, which is stored under its handle:
//   AcDbPoint                                    Add_Point
//   AcDbAttributeDefinition                      Add_AttDef (stored when taken)
//   AcDbText, AcDbMText, AcDbAttribute           Add_Text
//   AcDbCircle                                   Add_Circle
//   AcDbSpline                                   Add_Spline
//   AcDb3dPolyline, AcDb2dPolyline,
//   AcDbPolyline, AcDbFace                       Add_PolyLine (stored when it has a vertex)
//   AcDbLine                                     Add_Line
//   AcDbEllipse (ellipse option above 0)         Add_Ellipse
//   AcDbArc (arc option above 0)                 Add_Arc
//   AcDbBlockReference, AcDbDimension
//     (its block known and not empty)            Add_Insert
//   AcDbViewport                                 Add_Viewport (stored unless 1:1)
//   anything else (views, hatches ...)           passed over
// With an empty import handle, every stored entity but points, texts,
// attributes and attribute definitions also gets an entity-data record.
#include "ground/cad/CadBlock.h"

#include "common/ErrorHandler.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadLayerData.h"
#include "ground/cad/CadSideFile.h"
#include "platform/cad/CadDrawing.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

// Adds the entity-data record of a stored entity (kind, handle, layer and
// line width of its record). Lines of every kind are breaklines.
void Add_Cad_Entities(const std::string& kind, const std::string& handle, const std::string& layerName,
                      std::int16_t lineWidth, std::int32_t colour, const std::string& lineType,
                      CadEntityData* entityData) {
    if (!entityData) return;
    std::string key = CadEntityKey(kind, handle);
    if (entityData->Exists(key)) return;
    std::int16_t brk =
        (kind == "LINE" || kind == "POLYLINE" || kind == "ELLIPSE" || kind == "ARC" || kind == "SPLINE") ? 1 : 0;
    auto data = std::make_shared<CAD_Layer_Data>();
    data->Add_Entity(handle, kind, lineType, layerName, colour, lineWidth, brk, 0, 0, 0, 0, false);
    entityData->Add(key, std::move(data));
}

// Moves a record by (dx, dy) in plan: its points, its arc's ends, its
// centre or insertion point and its extents where it has them.
void ShiftInPlan(Mod_DWG& r, double dx, double dy) {
    r.s_X += dx;
    r.s_Y += dy;
    r.p_X1 += dx;
    r.p_Y1 += dy;
    r.e_X += dx;
    r.e_Y += dy;
    if (r.p_Min_X != kCadUnsetExtent && r.p_Max_X != -kCadUnsetExtent) {
        r.p_Min_X += dx;
        r.p_Max_X += dx;
    }
    if (r.p_Min_Y != kCadUnsetExtent && r.p_Max_Y != -kCadUnsetExtent) {
        r.p_Min_Y += dy;
        r.p_Max_Y += dy;
    }
    std::vector<double> x = r.All_X_Data(), y = r.All_Y_Data();
    for (double& v : x) v += dx;
    for (double& v : y) v += dy;
    r.All_X_Data(std::move(x));
    r.All_Y_Data(std::move(y));
}

}  // namespace

void DWG_Block_Module::ImportBlock(const cad::Drawing& drawing, const cad::Block& block, CadImportLayerTable& layers,
                                   std::int16_t arcOption, double arcResolution, std::int16_t ellipseOption,
                                   double ellipseResolution, CadEntityData* entityData, const CadBlocks* blocks) {
    name_ = GenerateLayerKey(block.name);
    // The block's units in drawing units. An insert's record keeps its scales
    // over this factor, and the block is drawn at the factor times them: at
    // the scales the drawing gives the insert.
    unit_ = cad::BlockUnitsFactor(drawing, block);
    const std::string importHandle = block.handle;
    const std::string fileName = drawing.fileName;
    if (!Entities) Entities.emplace();
    CadEntities& entities = *Entities;

    std::int32_t n = 0;
    ErrorTrap trap(HandlerFor("Importing a DXF file - Read Blocks from File"));
    ProgressScope progress("Reading the block " + block.name + " of " + fileName);
    std::size_t done = 0;
    const double blockUnit = 1.0;
    // A block is drawn with its base point on the insertion point: its
    // records are kept about the base point, which an insert then places.
    // (A block made from drawn lines keeps their drawing coordinates and
    // names the point picked as its base.)
    const bool layout = cad::IsLayoutBlock(block);
    const double shiftX = layout ? 0.0 : -block.basePoint.x;
    const double shiftY = layout ? 0.0 : -block.basePoint.y;
    // Bulges of polylines are laid out with the arcs' resolution.
    const double bulgeResolution = arcResolution > 0 ? arcResolution : 36.0;

    for (const cad::Entity& e : block.entities) {
        if (trap.left()) break;
        if (++done % 1024 == 0) progress.update(static_cast<int>(done * 100 / block.entities.size()));
        // A layer that the table refuses ($..., *..., BYLAYER, BYBLOCK) names
        // the entity still; it gets no index of its own.
        std::int32_t layerNo = 0;
        std::string layerName = UCase(e.layer);
        if (Return_Layer_Usage(layerName, layers, layerNo)) layerName = layers.names[static_cast<std::size_t>(layerNo)];
        std::int32_t colour = e.colourIndex == cad::kColourByLayer && !e.trueColour
                                  ? -1
                                  : Return_True_Colour(cad::EntityColour(e));
        std::string lineType = e.lineType.empty() ? "ByLayer" : e.lineType;
        std::string objectName = cad::ObjectName(e);

        Mod_DWG r;
        bool store = false;
        bool withData = false;
        trap.step([&] {
            if (objectName == "AcDbPoint") {
                r.Add_Point(drawing, e, layerName, layerNo, colour, Count_Point, importHandle);
                ++n;
                store = true;
            } else if (objectName == "AcDbAttributeDefinition") {
                ++n;
                store = r.Add_AttDef(drawing, e, layerName, layerNo, colour, Count_Text, importHandle);
                if (!store) --n;
            } else if (objectName == "AcDbText" || objectName == "AcDbMText" || objectName == "AcDbAttribute") {
                r.Add_Text(drawing, e, layerName, layerNo, colour, Count_Text, importHandle);
                ++n;
                store = true;
            } else if (objectName == "AcDbCircle") {
                r.Add_Circle(drawing, e, layerName, layerNo, colour, lineType, Count_Circle, importHandle, blockUnit);
                ++n;
                store = withData = true;
            } else if (objectName == "AcDbSpline") {
                r.Add_Spline(drawing, e, layerName, layerNo, colour, lineType, Count_Spline, importHandle, blockUnit);
                ++n;
                store = withData = true;
            } else if (objectName == "AcDb3dPolyline" || objectName == "AcDb2dPolyline" ||
                       objectName == "AcDbPolyline" || objectName == "AcDbFace") {
                if (r.Add_PolyLine(drawing, e, layerName, layerNo, colour, lineType, blockUnit, Count_PolyLine,
                                   importHandle, bulgeResolution)) {
                    ++n;
                    store = withData = true;
                }
            } else if (objectName == "AcDbLine") {
                r.Add_Line(drawing, e, layerName, layerNo, colour, lineType, Count_line, importHandle, blockUnit);
                ++n;
                store = withData = true;
            } else if (objectName == "AcDbEllipse") {
                if (ellipseOption > 0) {
                    r.Add_Ellipse(drawing, e, layerName, layerNo, colour, lineType, Count_Ellispse, importHandle,
                                  ellipseOption, ellipseResolution, blockUnit);
                    ++n;
                    store = withData = true;
                }
            } else if (objectName == "AcDbArc") {
                if (arcOption > 0 && r.Add_Arc(drawing, e, layerName, layerNo, colour, lineType, Count_Arc,
                                               importHandle, arcOption, arcResolution, blockUnit)) {
                    ++n;
                    store = withData = true;
                }
            } else if (objectName == "AcDbBlockReference" || objectName == "AcDbDimension") {
                std::string refName;
                std::vector<cad::Entity> none;
                const std::vector<cad::Entity>* attributeList = &none;
                if (const auto* ins = e.as<cad::InsertData>()) {
                    refName = ins->blockName;
                    attributeList = &ins->attributes;
                } else if (const auto* dim = e.as<cad::DimensionData>()) {
                    refName = dim->blockName;
                }
                auto referenced = Return_Block(blocks, refName);
                if (referenced && referenced->Entity_Count() >= 1) {
                    r.Add_Insert(drawing, e, layerName, layerNo, colour, Count_Insertions, importHandle,
                                 *attributeList, layers);
                    ++n;
                    store = withData = true;
                }
            } else if (objectName == "AcDbViewport") {
                if (r.Add_Viewport(drawing, e, layerName, layerNo, Count_VP, importHandle)) {
                    ++n;
                    store = withData = true;
                }
            }
        });
        if (!store || trap.left()) continue;
        if (shiftX != 0 || shiftY != 0) ShiftInPlan(r, shiftX, shiftY);
        trap.step([&] {
            r.fileName = fileName;
            std::string kind = r.KeyType, handle = r.Handle(), layer = r.p_LayerName;
            std::int16_t width = r.p_LineWidth;
            entities.Add(handle, std::move(r));
            if (importHandle.empty() && withData)
                Add_Cad_Entities(kind, handle, layer, width, colour, lineType, entityData);
        });
    }
    p_Count = trap.left() ? 0 : n;
}

}  // namespace fluvanta
