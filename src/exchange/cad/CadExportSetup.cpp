#include "exchange/cad/CadExportSetup.h"

#include <algorithm>

#include "common/document/DocumentState.h"
#include "ground/cad/FontFileLookup.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Worksheets.h"
#include "network/worksheets/WorksheetColumns.h"
#include "common/display/PlanDisplayState.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {
struct LineTypeRow {
    const char* name;
    const char* description;
    double patternLength;
    std::vector<double> elements;
};
const std::vector<LineTypeRow>& LineTypeTable() {
    static const std::vector<LineTypeRow> rows{
        {"DASHED", " _ _ _ _ _ _ _ _ _", 0.75, {0.5, -0.25}},
        {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____", 2.0, {1.25, -0.25, 0.25, -0.25}},
        {"DASHDOTDOT", " _ . . _ . . _ . . _ . . _ . . _ . . _", 15.0, {6, -3, 0, -3, 0, -3}},
        {"DOT", "...............................................", 0.5, {0.25, 0, -0.25}},
        {"DASHDOT", " _ . _ . _ . _ . _ . _ . _", 1.0, {0.5, -0.25, 0, -0.25}},
    };
    return rows;
}
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

void LoadCadLinetypes(CadDocument& doc) {
    for (const LineTypeRow& r : LineTypeTable()) {
        if (doc.findLineType(r.name)) continue;
        cad::LineType& lt = doc.addLineType(r.name);
        lt.description = r.description;
        lt.patternLength = r.patternLength;
        for (double len : r.elements) {
            cad::LineTypeElement e;
            e.length = len;
            lt.elements.push_back(e);
        }
    }
}

std::vector<std::string> CadLayerNames() {
    std::vector<std::string> names;
    auto add = [&](std::string name) {
        for (const std::string& n : names)
            if (UCase(n) == UCase(name)) return;
        names.push_back(std::move(name));
    };
    for (const ManholeDetails& m : DefsOrEmpty(gManholeDefs)) {
        if (m.mhCADlayer.empty()) continue;
        add(m.mhCADlayer);
        add(m.mhCADlayer + "_Text_Nodes");
        add(m.mhCADlayer + "_GeotagPins");
    }
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) {
        if (p.pCADlayer.empty()) continue;
        add(p.pCADlayer);
        add(p.pCADlayer + "_Text_Inverts");
        add(p.pCADlayer + "_Text_Gradients");
        add(p.pCADlayer + "_Arrows");
        add(p.pCADlayer + "_Trenches");
    }
    add("unknown");
    add("Text");
    return names;
}

void CreateCadLayers(CadDocument& doc) {
    for (const std::string& name : CadLayerNames()) {
        if (doc.findLayer(name)) continue;
        cad::Layer& l = doc.addLayer(name);
        const bool arrows = EndsWith(name, "_Arrows"), trenches = EndsWith(name, "_Trenches");
        if (!arrows && !trenches) continue;
        l.lineType = "CONTINUOUS";
        l.lineweight = -3;
        const CadColourValue c = CadColour(arrows ? 0 : gTrenchColour);
        l.colourIndex = c.byIndex ? c.index : cad::NearestPaletteIndex(c.rgb);
        if (!c.byIndex) l.trueColour = c.rgb;
    }
}

void SetCadTextStyle(CadDocument& doc) {
    std::string font = gPlanFontName;
    const std::string file = GetFontFileName(font);
    if (file == "txt") return;
    doc.addTextStyle(font).fontFile = file;
}

std::string CadTextStyleName(CadDocument& doc) {
    // A text naming a style the drawing lacks would be drawn by each viewer
    // as it pleases; such texts take the standard style instead.
    return doc.findTextStyle(gPlanFontName) ? gPlanFontName : std::string("Standard");
}

void SetDocLimits(CadDocument& doc, const Grid& grid, std::string& problems) {
    (void)problems;
    double minX = 1e38, minY = 1e38, maxX = -1e38, maxY = -1e38;
    const std::int32_t rows = grid.dataRowCnt(kNodesSheet);
    bool any = false;
    for (std::int32_t row = 1; row <= rows; ++row) {
        // An empty row is no node: it would stretch the limits to (0, 0).
        if (grid.text(kNodesSheet, gColNodeId, row).empty()) continue;
        const double x = LeadingNumber(grid.text(kNodesSheet, gColNodeEasting, row));
        const double y = LeadingNumber(grid.text(kNodesSheet, gColNodeNorthing, row));
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        any = true;
    }
    if (!any) return;
    const double dx = 0.1 * (maxX - minX), dy = 0.1 * (maxY - minY);
    doc.setLimits(minX - dx, minY - dy, maxX + dx, maxY + dy);
}

CadColourValue CadColour(std::int32_t value) {
    CadColourValue c;
    if (value < 2 || value == 0xFFFFFF) return c;
    const std::int32_t red = value % 256, green = value / 256 % 256, blue = value / 65536 % 256;
    c.byIndex = false;
    c.rgb = red << 16 | green << 8 | blue;
    return c;
}

std::string CadLinetypeName(std::string_view lineStyle) {
    const std::string s = UCase(lineStyle);
    if (s.empty() || s == "SOLID") return "CONTINUOUS";
    if (s == "DASH") return "DASHED";
    if (s == "DOT") return "DOT";
    if (s == "DASH-DOT") return "DASHDOT";
    if (s == "DASH-DOT-DOT") return "DASHDOTDOT";
    return "CENTER";
}

cad::Entity& AddCadLine(CadDocument& doc, double x1, double y1, double x2, double y2, std::int32_t colourValue,
                        std::string_view layer, std::string_view lineStyle) {
    cad::Entity& e = doc.addLine({x1, y1, 0}, {x2, y2, 0});
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    if (!lineStyle.empty()) e.lineType = CadLinetypeName(lineStyle);
    return e;
}

cad::Entity& AddCadText(CadDocument& doc, const cad::Point3& insertion, double height, double rotation,
                        std::string_view text, std::string_view layer) {
    cad::Entity& e = doc.addText(text, insertion, height);
    CadDocument::setTextRotation(e, rotation);
    e.layer = std::string(layer);
    auto* t = e.as<cad::TextData>();
    t->style = CadTextStyleName(doc);
    if (rotation > 1.570796326794895 && rotation < 4.712388980384685) t->generation = 2 | 4;
    return e;
}

cad::Entity& AddCad3DPolyline(CadDocument& doc, const std::vector<cad::Point3>& points, bool closed,
                              std::int32_t colourValue, std::string_view layer) {
    cad::Entity& e = doc.add3DPoly(points, closed);
    e.layer = std::string(layer);
    CadDocument::setColour(e, CadColour(colourValue));
    return e;
}

}  // namespace fluvanta::exchange
