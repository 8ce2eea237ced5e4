#include "exchange/cad/CadDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fluvanta::exchange {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CadDocument::CadDocument() {
    d_.header.acadVer = "AC1015";
    d_.header.insUnits = 6;  // metres
    cad::Layer zero;
    zero.name = "0";
    d_.layers.push_back(zero);
    cad::LineType cont;
    cont.name = "CONTINUOUS";
    cont.description = "Solid line";
    d_.lineTypes.push_back(cont);
    cad::TextStyle standard;
    standard.name = "Standard";
    standard.fontFile = "txt";
    d_.textStyles.push_back(standard);
    d_.block(cad::kModelSpace);
    d_.block(cad::kPaperSpace);
    model_ = d_.findBlock(cad::kModelSpace);
}

cad::Layer* CadDocument::findLayer(std::string_view name) {
    for (cad::Layer& l : d_.layers)
        if (SameName(l.name, name)) return &l;
    return nullptr;
}

cad::Layer& CadDocument::addLayer(std::string_view name) {
    if (cad::Layer* l = findLayer(name)) return *l;
    cad::Layer l;
    l.name = std::string(name);
    d_.layers.push_back(std::move(l));
    return d_.layers.back();
}

const cad::LineType* CadDocument::findLineType(std::string_view name) const {
    for (const cad::LineType& l : d_.lineTypes)
        if (SameName(l.name, name)) return &l;
    return nullptr;
}

cad::LineType& CadDocument::addLineType(std::string_view name) {
    for (cad::LineType& l : d_.lineTypes)
        if (SameName(l.name, name)) return l;
    cad::LineType l;
    l.name = std::string(name);
    d_.lineTypes.push_back(std::move(l));
    return d_.lineTypes.back();
}

cad::TextStyle* CadDocument::findTextStyle(std::string_view name) {
    for (cad::TextStyle& s : d_.textStyles)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

cad::TextStyle& CadDocument::addTextStyle(std::string_view name) {
    if (cad::TextStyle* s = findTextStyle(name)) return *s;
    cad::TextStyle s;
    s.name = std::string(name);
    d_.textStyles.push_back(std::move(s));
    return d_.textStyles.back();
}

void CadDocument::setLimits(double minX, double minY, double maxX, double maxY) {
    auto& vars = d_.header.variables;
    std::erase_if(vars, [](const auto& v) { return v.first == "$LIMMIN" || v.first == "$LIMMAX"; });
    auto num = [](double x) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        return std::string(buf);
    };
    vars.push_back({"$LIMMIN", {{10, num(minX)}, {20, num(minY)}}});
    vars.push_back({"$LIMMAX", {{10, num(maxX)}, {20, num(maxY)}}});
}

bool CadDocument::limits(double& minX, double& minY, double& maxX, double& maxY) const {
    bool any = false;
    for (const auto& [name, groups] : d_.header.variables) {
        if (name != "$LIMMIN" && name != "$LIMMAX") continue;
        any = true;
        for (const cad::GroupPair& g : groups) {
            const double v = std::strtod(g.value.c_str(), nullptr);
            if (g.code == 10) (name == "$LIMMIN" ? minX : maxX) = v;
            if (g.code == 20) (name == "$LIMMIN" ? minY : maxY) = v;
        }
    }
    return any;
}

cad::Entity& CadDocument::add(cad::Entity e) {
    model_ = d_.findBlock(cad::kModelSpace);
    model_->entities.push_back(std::move(e));
    return model_->entities.back();
}

std::size_t CadDocument::entityCount() const {
    const cad::Block* ms = d_.modelSpace();
    return ms ? ms->entities.size() : 0;
}

cad::Entity& CadDocument::addLine(const cad::Point3& start, const cad::Point3& end) {
    cad::Entity e;
    e.type = "LINE";
    e.data = cad::LineData{start, end};
    return add(std::move(e));
}

cad::Entity& CadDocument::addLightWeightPolyline(const std::vector<std::array<double, 2>>& points) {
    cad::Entity e;
    e.type = "LWPOLYLINE";
    cad::LwPolylineData p;
    for (const auto& xy : points) p.vertices.push_back({xy[0], xy[1], 0, 0, 0});
    e.data = std::move(p);
    return add(std::move(e));
}

cad::Entity& CadDocument::add3DPoly(const std::vector<cad::Point3>& points, bool closed) {
    cad::Entity e;
    e.type = "POLYLINE";
    cad::PolylineData p;
    p.flags = static_cast<std::int16_t>(8 | (closed ? 1 : 0));
    for (const cad::Point3& q : points) {
        cad::PolylineVertex v;
        v.location = q;
        v.flags = 32;
        p.vertices.push_back(v);
    }
    e.data = std::move(p);
    return add(std::move(e));
}

cad::Entity& CadDocument::addCircle(const cad::Point3& centre, double radius) {
    cad::Entity e;
    e.type = "CIRCLE";
    e.data = cad::CircleData{centre, radius};
    return add(std::move(e));
}

cad::Entity& CadDocument::addText(std::string_view text, const cad::Point3& insertion, double height) {
    cad::Entity e;
    e.type = "TEXT";
    cad::TextData t;
    t.text = std::string(text);
    t.insertion = insertion;
    t.height = height;
    t.style = "Standard";
    e.data = std::move(t);
    return add(std::move(e));
}

void CadDocument::setColour(cad::Entity& e, const CadColourValue& c) {
    if (c.byIndex) {
        e.colourIndex = c.index;
        e.trueColour.reset();
    } else {
        e.colourIndex = cad::NearestPaletteIndex(c.rgb);
        e.trueColour = c.rgb;
    }
}

void CadDocument::setTextRotation(cad::Entity& e, double radians) {
    if (auto* t = e.as<cad::TextData>()) t->rotation = radians * 180.0 / kPi;
}

void CadDocument::saveAs(const std::string& path, cad::DxfVersion version) {
    // Every layer, line type and style an entity names is in the tables: a
    // drawing that names what it lacks is one each viewer mends its own way.
    if (cad::Block* ms = d_.findBlock(cad::kModelSpace))
        for (cad::Entity& e : ms->entities) {
            if (e.layer.empty()) e.layer = "0";
            if (!findLayer(e.layer)) addLayer(e.layer);
            if (!e.lineType.empty() && !findLineType(e.lineType)) e.lineType.clear();
            if (auto* t = e.as<cad::TextData>(); t && !findTextStyle(t->style)) t->style = "Standard";
        }
    // The extents in X and Y are the drawing's limits (0 without limits);
    // their Z is that of the box of what was drawn.
    cad::Point3 lo{0, 0, 0}, hi{0, 0, 0};
    bool any = false;
    if (const cad::Block* ms = d_.modelSpace())
        for (const cad::Entity& e : ms->entities) {
            cad::Point3 a, b;
            if (!cad::BoundingBox(d_, e, a, b)) continue;
            lo.z = any ? std::min(lo.z, a.z) : a.z;
            hi.z = any ? std::max(hi.z, b.z) : b.z;
            any = true;
        }
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    limits(minX, minY, maxX, maxY);
    lo.x = minX;
    lo.y = minY;
    hi.x = maxX;
    hi.y = maxY;
    d_.header.extMin = lo;
    d_.header.extMax = hi;
    d_.header.acadVer = cad::AcadVersionCode(version);
    cad::WriteDxfFile(path, d_, version);
}

}  // namespace fluvanta::exchange
