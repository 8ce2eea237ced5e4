// The fillers of texts, attributes and attribute definitions.
#include "ground/cad/CadEntity.h"

#include <cmath>

#include "ground/cad/CadOcs.h"
#include "ground/cad/CadText.h"
#include "platform/cad/CadDrawing.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

namespace {
constexpr double kDegreesCadTextFillers = 3.14159265358979323846 / 180.0;
constexpr double kLineGap = 0.1;  // added to the height between lines
}  // namespace

void Mod_DWG::Add_Text(const cad::Drawing& oDoc, const cad::Entity& entity, const std::string& LayerName,
                       std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Text,
                       const std::string& ImportHandle) {
    KeyType = "TEXT";
    p_LineWidth = 1;
    setExtents(oDoc, entity);
    std::string name = cad::ObjectName(entity);
    std::string text;
    double height = 0, rotation = 0;
    Vector3D p;
    double x0 = 0, y0 = 0, z0 = 0;
    if (name == "AcDbText" || name == "AcDbAttribute") {
        const auto* t = entity.as<cad::TextData>();
        if (!t) raiseError(err::TypeMismatch, "Add Text");
        ++Count_Text;
        text = t->text;
        rotation = t->rotation * kDegreesCadTextFillers;
        height = t->height;
        setHandle(ImportHandle, entity.handle);
        p = Fix_OCS(t->insertion, cad::ObjectSystemNormal(entity));
        x0 = p.x;
        // A single-line text stands on its insertion point; its line is kept
        // at the height where the original program placed it.
        y0 = name == "AcDbText" ? p.y + 2 * height : p.y;
        z0 = p.z;
    } else if (name == "AcDbMText") {
        // A multiline text hangs from its insertion point, line by line.
        const auto* m = entity.as<cad::MTextData>();
        if (!m) raiseError(err::TypeMismatch, "Add Text");
        ++Count_Text;
        text = m->text;
        height = m->height;
        rotation = m->xDirection ? std::atan2(m->xDirection->y, m->xDirection->x) : m->rotation * kDegreesCadTextFillers;
        setHandle(ImportHandle, entity.handle);
        p = Fix_OCS(m->insertion, cad::ObjectSystemNormal(entity));
        x0 = p.x;
        y0 = p.y;
        z0 = p.z;
    } else {
        return;
    }
    p_Size = height;
    p_Rotation = rotation;
    setLayer(LayerName, LayerNo);
    p_Colour = QBCol;
    if (name == "AcDbText") {
        appendTextLine(CadTextOneLine(text), x0, y0 - (height + kLineGap), z0);
        return;
    }
    std::vector<std::string> lines = CadTextLines(text);
    for (std::size_t k = 0; k < lines.size(); ++k)
        appendTextLine(lines[k], x0, y0 - (height + kLineGap) * static_cast<double>(k), z0);
}

bool Mod_DWG::Add_AttDef(const cad::Drawing& oDoc, const cad::Entity& attdef, const std::string& LayerName,
                         std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Text,
                         const std::string& ImportHandle) {
    KeyType = "ATTDEF";
    p_LineWidth = 1;
    setExtents(oDoc, attdef);
    if (cad::ObjectName(attdef) != "AcDbAttributeDefinition") return false;
    const auto* t = attdef.as<cad::TextData>();
    if (!t) return false;
    ++Count_Text;
    p_AttribType = t->prompt;
    setHandle(ImportHandle, attdef.handle);
    Vector3D p = Fix_OCS(t->insertion, cad::ObjectSystemNormal(attdef));
    p_Min_X = p_Max_X = p.x;
    p_Min_Y = p_Max_Y = p.y;
    // The height in drawing units, as for every other text.
    p_Size = t->height;
    p_Rotation = t->rotation * kDegreesCadTextFillers;
    setLayer(LayerName, LayerNo);
    p_Colour = QBCol;
    std::vector<std::string> lines = CadTextLines(t->text);
    for (std::size_t k = 0; k < lines.size(); ++k)
        appendTextLine(lines[k], p.x, p.y - (t->height + kLineGap) * static_cast<double>(k), p.z);
    return true;
}

}  // namespace fluvanta
