#pragma once
// One named block of a CAD drawing (DWG_Block_Module): its entity records
// keyed by handle, a count per entity kind and a unit factor.
//
// Blocks are made by the reader of a model's CAD side file (CadSideFile.h),
// which fills every member from a "Block" element, and by the drawing import
// (ImportBlock), which fills them from a block definition of an open
// drawing. The CAD feature links give each block the index of its point
// feature definition (CadFeatures.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ground/cad/CadEntity.h"
#include "platform/runtime/Dictionary.h"

namespace pugi {
class xml_node;
}

namespace fluvanta {

class Canvas;
class CAD_Layer_Data;
struct CadImportLayerTable;
class DWG_Block_Module;

namespace cad {
struct Block;
}

// A block's entity records, keyed by handle (exact).
using CadEntities = Dictionary<Mod_DWG>;
// The CAD dictionaries of a model, keyed by GenerateLayerKey (CadKeys.h):
// blocks by name, line types by name, entity data by kind + handle.
using CadBlocks = Dictionary<std::shared_ptr<DWG_Block_Module>>;
using CadLineTypesDictionary = Dictionary<std::shared_ptr<class DWG_LineTypes>>;
using CadEntityData = Dictionary<std::shared_ptr<CAD_Layer_Data>>;

// The dictionaries that the CAD-aware drawing routines read: a background
// model points them at its own while it draws and puts them back afterwards
// (null: none).
inline CadBlocks* gCadBlocks = nullptr;
inline CadLineTypesDictionary* gCadLineTypes = nullptr;
inline CadEntityData* gCadEntities = nullptr;

// Extents not yet set.
inline constexpr double kCadUnsetExtent = 1e20;
inline constexpr double kCadNoExtent = 1e38;

class DWG_Block_Module {
public:
    DWG_Block_Module();
    ~DWG_Block_Module() { tearDown(); }
    DWG_Block_Module(const DWG_Block_Module&) = delete;
    DWG_Block_Module& operator=(const DWG_Block_Module&) = delete;

    std::int32_t p_Count = 0;          // entities of the block
    std::int16_t Index = 0;            // its point feature definition
    std::optional<CadEntities> Entities;  // absent after tearDown
    std::int32_t Count_Point = 0;
    std::int32_t Count_Circle = 0;
    std::int32_t Count_Text = 0;       // texts, multiline texts, attributes, attribute definitions
    std::int32_t Count_line = 0;
    std::int32_t Count_PolyLine = 0;   // polylines of every kind and faces
    std::int32_t Count_Arc = 0;
    std::int32_t Count_Ellispse = 0;
    std::int32_t Count_Spline = 0;
    std::int32_t Count_Insertions = 0; // inserts and dimensions
    std::int32_t Count_Face = 0;       // as the side file gives it
    std::int32_t Count_VP = 0;

    std::int32_t Entity_Count() const { return p_Count; }
    const std::string& Entity_Name() const { return name_; }
    void Entity_Name(std::string name) { name_ = std::move(name); }
    void Entity_Unit(double unit) { unit_ = unit; }
    double Entity_Unit() const { return unit_; }

    // Clears the picture, fits its scale to the block and draws the block's
    // entities at the origin. Without ShowHidden the extents are those of
    // ReturnMaxMin from 0, so they take in the origin; with it those of
    // ReturnMaxMinWithNoLayers (a block with nothing to show leaves the
    // picture cleared).
    void Draw_Block(Canvas& Picture, std::int32_t QBCol, bool ShowHidden, bool Draw_Points,
                    bool Draw_Lines, bool Draw_Features, bool Draw_Text);

    // Widens the given extents (strict comparisons) over the records'
    // extents, skipping INSERT, ATTDEF, CIRCLE and VIEWPORT records and
    // records whose extents are unset (1e20 / -1e20).
    void ReturnMaxMin(double& minx, double& maxx, double& miny, double& maxy) const;
    // The extents of every record but inserts, from +-1e38.
    void ReturnMaxMinWithNoLayers(double& minx, double& maxx, double& miny, double& maxy) const;

    // Empties and drops Entities; a second call does nothing.
    void tearDown();

    // Appends a "Block" element with the attributes Name, Units, Count,
    // CountPoint, CountCircle, CountText, Countline, CountPolyLine, CountArc,
    // CountEllispse, CountSpline, CountInsertions and CountFace, in that
    // order, to `parent`. Count_VP, Index and the records are not written.
    void WriteBlock(pugi::xml_node& parent) const;

    // Reads the entities of a block of an open drawing into this block
    // (CadDrawingImport.cpp): sets the name to GenerateLayerKey of the
    // block's name and the unit factor to that of the block's units in the
    // drawing's (cad::BlockUnitsFactor), adds the records to Entities
    // (without clearing it) and sets p_Count to the number stored by this
    // import. See the .cpp file.
    void ImportBlock(const cad::Drawing& drawing, const cad::Block& block, CadImportLayerTable& layers,
                     std::int16_t arcOption, double arcResolution, std::int16_t ellipseOption,
                     double ellipseResolution, CadEntityData* entityData, const CadBlocks* blocks);

private:
    std::string name_;
    double unit_ = 1.0;
};

}  // namespace fluvanta
