#include "ground/cad/CadBlock.h"

#include <pugixml.hpp>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"

namespace fluvanta {

DWG_Block_Module::DWG_Block_Module() : Entities(std::in_place) {}

void DWG_Block_Module::tearDown() {
    if (!Entities) return;
    Entities->RemoveAll();
    Entities.reset();
}

namespace {
bool Unset(const Mod_DWG& e) {
    return e.p_Min_X == kCadUnsetExtent || e.p_Min_Y == kCadUnsetExtent || e.p_Max_X == -kCadUnsetExtent ||
           e.p_Max_Y == -kCadUnsetExtent;
}

void Widen(const Mod_DWG& e, double& minx, double& maxx, double& miny, double& maxy) {
    if (e.p_Min_X < minx) minx = e.p_Min_X;
    if (e.p_Max_X < minx) minx = e.p_Max_X;
    if (e.p_Min_X > maxx) maxx = e.p_Min_X;
    if (e.p_Max_X > maxx) maxx = e.p_Max_X;
    if (e.p_Min_Y < miny) miny = e.p_Min_Y;
    if (e.p_Max_Y < miny) miny = e.p_Max_Y;
    if (e.p_Max_Y > maxy) maxy = e.p_Max_Y;
    if (e.p_Min_Y > maxy) maxy = e.p_Min_Y;
}
}  // namespace

void DWG_Block_Module::ReturnMaxMin(double& minx, double& maxx, double& miny, double& maxy) const {
    if (!Entities) return;
    for (const auto& [key, e] : *Entities) {
        if (e.KeyType == "INSERT" || e.KeyType == "ATTDEF" || e.KeyType == "CIRCLE" || e.KeyType == "VIEWPORT")
            continue;
        if (Unset(e)) continue;
        Widen(e, minx, maxx, miny, maxy);
    }
}

void DWG_Block_Module::ReturnMaxMinWithNoLayers(double& minx, double& maxx, double& miny, double& maxy) const {
    minx = miny = kCadNoExtent;
    maxx = maxy = -kCadNoExtent;
    if (!Entities) return;
    for (const auto& [key, e] : *Entities) {
        if (e.KeyType == "INSERT") continue;
        if (Unset(e)) continue;
        Widen(e, minx, maxx, miny, maxy);
    }
}

void DWG_Block_Module::WriteBlock(pugi::xml_node& parent) const {
    pugi::xml_node b = parent.append_child("Block");
    b.append_attribute("Name") = AnsiToUtf8(name_).c_str();
    b.append_attribute("Units") = CStr(unit_).c_str();
    b.append_attribute("Count") = p_Count;
    b.append_attribute("CountPoint") = Count_Point;
    b.append_attribute("CountCircle") = Count_Circle;
    b.append_attribute("CountText") = Count_Text;
    b.append_attribute("Countline") = Count_line;
    b.append_attribute("CountPolyLine") = Count_PolyLine;
    b.append_attribute("CountArc") = Count_Arc;
    b.append_attribute("CountEllispse") = Count_Ellispse;
    b.append_attribute("CountSpline") = Count_Spline;
    b.append_attribute("CountInsertions") = Count_Insertions;
    b.append_attribute("CountFace") = Count_Face;
}

}  // namespace fluvanta
