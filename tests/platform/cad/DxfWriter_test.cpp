#include "platform/cad/DxfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/cad/DxfReader.h"

namespace fluvanta::cad {
namespace {

Drawing Sample() {
    Drawing d;
    Layer zero;
    zero.name = "0";
    d.layers.push_back(zero);
    Layer mh;
    mh.name = "SMH";
    mh.colourIndex = 3;
    mh.lineweight = 35;
    d.layers.push_back(mh);
    LineType dashed;
    dashed.name = "DASHED";
    dashed.description = " _ _ _";
    dashed.patternLength = 0.75;
    dashed.elements = {LineTypeElement{0.5}, LineTypeElement{-0.25}};
    d.lineTypes.push_back(dashed);
    TextStyle style;
    style.name = "Arial";
    style.fontFile = "/usr/share/fonts/LiberationSans-Regular.ttf";
    d.textStyles.push_back(style);
    d.block(kModelSpace);
    d.block(kPaperSpace);
    Block& ms = *d.findBlock(kModelSpace);
    Entity line;
    line.type = "LINE";
    line.layer = "SMH";
    line.thickness = 0.15;
    line.data = LineData{{400100.25, 200300.5, 9.1}, {400110, 200305, 9.0}};
    ms.entities.push_back(line);
    Entity circle;
    circle.type = "CIRCLE";
    circle.layer = "SMH";
    circle.trueColour = 0xFE0000;
    circle.colourIndex = 1;
    circle.data = CircleData{{5, 6, 0}, 0.6};
    d.findBlock(kModelSpace)->entities.push_back(circle);
    Entity lw;
    lw.type = "LWPOLYLINE";
    lw.layer = "SMH";
    LwPolylineData p;
    p.vertices = {{-0.675, 0, 0, 0, 1}, {0.675, 0, 0, 0, 1}};
    p.flags = 1;
    p.constantWidth = 0.15;
    lw.data = p;
    d.findBlock(kModelSpace)->entities.push_back(lw);
    Entity poly;
    poly.type = "POLYLINE";
    PolylineData q;
    q.flags = 8 | 1;
    for (const Point3 pt : {Point3{0, 0, 1}, Point3{1, 0, 2}, Point3{1, 1, 3}}) {
        PolylineVertex v;
        v.location = pt;
        v.flags = 32;
        q.vertices.push_back(v);
    }
    poly.data = q;
    d.findBlock(kModelSpace)->entities.push_back(poly);
    Entity text;
    text.type = "TEXT";
    text.layer = "Text";
    TextData t;
    t.text = "150PVC 1:150 (0.667%) \xB0";  // a degree sign in Windows-1252
    t.insertion = {10, 20, 0};
    t.height = 0.15;
    t.rotation = 180;
    t.oblique = 12.5;
    t.widthFactor = 0.75;
    t.style = "Arial";
    t.generation = 6;
    text.data = t;
    d.findBlock(kModelSpace)->entities.push_back(text);
    d.header.extMin = Point3{-1, -1, 0};
    d.header.extMax = Point3{400110, 200305, 9.1};
    return d;
}

class DxfWriterVersions : public ::testing::TestWithParam<DxfVersion> {};

TEST_P(DxfWriterVersions, ReadsBackWithLayersEntitiesAndVertices) {
    const DxfVersion v = GetParam();
    DxfWriteStats stats;
    const std::string text = DxfText(Sample(), v, &stats);
    EXPECT_EQ(stats.entities, 5);
    EXPECT_EQ(stats.skipped, 0);
    Drawing back;
    const DxfReadResult r = ReadDxfText(text, "sample.dxf", back);
    ASSERT_TRUE(r.ok) << r.message << " at line " << r.line;
    EXPECT_EQ(back.header.acadVer, AcadVersionCode(v));
    ASSERT_NE(back.findLayer("SMH"), nullptr);
    EXPECT_EQ(back.findLayer("SMH")->colourIndex, 3);
    // R12 has no lineweights: the layer comes back with the default.
    EXPECT_EQ(back.findLayer("SMH")->lineweight, v == DxfVersion::R12 ? -3 : 35);
    const LineType* lt = back.findLineType("DASHED");
    ASSERT_NE(lt, nullptr);
    ASSERT_EQ(lt->elements.size(), 2u);
    EXPECT_DOUBLE_EQ(lt->elements[1].length, -0.25);
    EXPECT_DOUBLE_EQ(lt->patternLength, 0.75);
    const Block* ms = back.modelSpace();
    ASSERT_NE(ms, nullptr);
    ASSERT_EQ(ms->entities.size(), 5u);
    const auto* line = ms->entities[0].as<LineData>();
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->start.x, 400100.25);  // large coordinates keep every digit
    EXPECT_DOUBLE_EQ(line->start.y, 200300.5);
    EXPECT_DOUBLE_EQ(ms->entities[0].thickness, 0.15);
    const Entity& circle = ms->entities[1];
    if (v == DxfVersion::R12) {
        EXPECT_FALSE(circle.trueColour.has_value());
        EXPECT_EQ(circle.colourIndex, 1);  // nearest to (254, 0, 0)
    } else {
        ASSERT_TRUE(circle.trueColour.has_value());
        EXPECT_EQ(*circle.trueColour, 0xFE0000);
    }
    // The chamber polyline: lightweight from 2000, a 2D POLYLINE in R12.
    const Entity& ring = ms->entities[2];
    std::vector<std::pair<double, double>> xy;
    std::vector<double> bulges;
    double width = -1;
    bool closed = false;
    if (const auto* p = ring.as<LwPolylineData>()) {
        EXPECT_NE(v, DxfVersion::R12);
        for (const auto& vx : p->vertices) xy.push_back({vx.x, vx.y}), bulges.push_back(vx.bulge);
        width = p->constantWidth;
        closed = p->closed();
    } else if (const auto* p2 = ring.as<PolylineData>()) {
        EXPECT_EQ(v, DxfVersion::R12);
        for (const auto& vx : p2->vertices) xy.push_back({vx.location.x, vx.location.y}), bulges.push_back(vx.bulge);
        width = p2->startWidth;
        closed = p2->closed();
    }
    ASSERT_EQ(xy.size(), 2u);
    EXPECT_DOUBLE_EQ(xy[0].first, -0.675);
    EXPECT_DOUBLE_EQ(xy[1].first, 0.675);
    EXPECT_DOUBLE_EQ(bulges[0], 1);
    EXPECT_DOUBLE_EQ(bulges[1], 1);
    EXPECT_DOUBLE_EQ(width, 0.15);
    EXPECT_TRUE(closed);
    const auto* poly = ms->entities[3].as<PolylineData>();
    ASSERT_NE(poly, nullptr);
    EXPECT_TRUE(poly->is3d());
    EXPECT_TRUE(poly->closed());
    ASSERT_EQ(poly->vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(poly->vertices[2].location.z, 3);
    const auto* t = ms->entities[4].as<TextData>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "150PVC 1:150 (0.667%) \xB0");
    EXPECT_DOUBLE_EQ(t->rotation, 180);
    EXPECT_DOUBLE_EQ(t->height, 0.15);
    EXPECT_DOUBLE_EQ(t->oblique, 12.5);
    EXPECT_DOUBLE_EQ(t->widthFactor, 0.75);
    EXPECT_EQ(t->generation, 6);
    EXPECT_EQ(t->style, "Arial");
    ASSERT_TRUE(back.header.extMax.has_value());
    EXPECT_DOUBLE_EQ(back.header.extMax->x, 400110);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, DxfWriterVersions,
                         ::testing::Values(DxfVersion::R12, DxfVersion::R2000, DxfVersion::R2004, DxfVersion::R2007,
                                           DxfVersion::R2010, DxfVersion::R2013));

TEST(DxfWriter, TextsAreUtf8From2007AndAnsiBefore) {
    const std::string old = DxfText(Sample(), DxfVersion::R2004);
    const std::string utf = DxfText(Sample(), DxfVersion::R2007);
    EXPECT_NE(old.find("(0.667%) \xB0\r\n"), std::string::npos);
    EXPECT_NE(utf.find("(0.667%) \xC2\xB0\r\n"), std::string::npos);
}

TEST(DxfWriter, HandlesAreUniqueAndTheSeedLiesAboveThem) {
    const std::string text = DxfText(Sample(), DxfVersion::R2000);
    Drawing back;
    ASSERT_TRUE(ReadDxfText(text, "x.dxf", back).ok);
    // Every group 5 or 105 value is a distinct handle below $HANDSEED.
    std::vector<unsigned long> handles;
    std::size_t at = 0;
    unsigned long seed = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        at += 2;
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::string code = text.substr(at, end - at);
        if (code == "  5" || code == "105") {
            const std::size_t vEnd = text.find("\r\n", end + 2);
            const unsigned long h = std::stoul(text.substr(end + 2, vEnd - end - 2), nullptr, 16);
            if (text.rfind("$HANDSEED", at) != std::string::npos && text.rfind("$HANDSEED", at) + 30 > at)
                seed = h;
            else
                handles.push_back(h);
        }
        at = end;
    }
    ASSERT_FALSE(handles.empty());
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end());
    EXPECT_GT(seed, handles.back());
}

// The text of a section, from the line after its name to its ENDSEC.
std::string SectionBody(const std::string& text, const std::string& name) {
    const std::string start = "  0\r\nSECTION\r\n  2\r\n" + name + "\r\n";
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "(no " + name + " section)";
    const std::size_t from = at + start.size();
    return text.substr(from, text.find("  0\r\nENDSEC\r\n", from) - from);
}

// The (code, value) groups of DXF text.
std::vector<std::pair<std::string, std::string>> Groups(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t a = text.find("\r\n", at);
        const std::size_t b = text.find("\r\n", a + 2);
        if (a == std::string::npos || b == std::string::npos) break;
        out.push_back({text.substr(at, a - at), text.substr(a + 2, b - a - 2)});
        at = b + 2;
    }
    return out;
}

// The handle of the *Model_Space block record.
std::string ModelSpaceRecord(const std::string& text) {
    std::string last;
    for (const auto& [code, value] : Groups(text)) {
        if (code == "  5") last = value;
        if (code == "  2" && value == "*Model_Space") return last;
    }
    return "(none)";
}

// Compares DXF text line by line with the expected lines, where "{h}" stands
// for any handle, "{ms}" for the model space record and "{first}" for the
// handle of the first object in the text (a polyline, which owns its vertices).
void ExpectLines(const std::string& actual, const std::vector<std::string>& expected, const std::string& ms,
                 const std::string& what) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < actual.size();) {
        const std::size_t e = actual.find("\r\n", at);
        ASSERT_NE(e, std::string::npos) << what << ": a line without CR LF";
        lines.push_back(actual.substr(at, e - at));
        at = e + 2;
    }
    ASSERT_EQ(lines.size(), expected.size()) << what << ":\n" << actual;
    std::string first;
    for (std::size_t k = 0; k + 1 < lines.size() && first.empty(); ++k)
        if (lines[k] == "  5") first = lines[k + 1];
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (expected[k] == "{first}") {
            EXPECT_EQ(lines[k], first) << what << ", line " << k + 1 << ": not owned by the polyline";
        } else if (expected[k] == "{h}") {
            EXPECT_TRUE(!lines[k].empty() && lines[k].find_first_not_of("0123456789ABCDEF") == std::string::npos)
                << what << ", line " << k + 1 << ": \"" << lines[k] << "\" is no handle";
        } else {
            EXPECT_EQ(lines[k], expected[k] == "{ms}" ? ms : expected[k]) << what << ", line " << k + 1;
        }
    }
}

Drawing OneEntity(Entity e) {
    Drawing d;
    d.block(kModelSpace);
    d.block(kPaperSpace);
    d.findBlock(kModelSpace)->entities.push_back(std::move(e));
    return d;
}

Entity Make(const char* type, const char* layer, EntityData data) {
    Entity e;
    e.type = type;
    e.layer = layer;
    e.data = std::move(data);
    return e;
}

// An S-bend of two half circles: anticlockwise (bulge 1) from (0, 0) to
// (2, 0), then clockwise (bulge -1) to (4, 0), the middle vertex tapering.
LwPolylineData SBend() {
    LwPolylineData p;
    p.vertices = {{0, 0, 0, 0, 1}, {2, 0, 0.1, 0.2, -1}, {4, 0, 0, 0, 0}};
    p.constantWidth = 0.15;
    return p;
}

TEST(DxfWriter, EntitiesAreWrittenGroupByGroup) {
    TextData label;
    label.text = "2^3 m\tMH1\r\nnext";  // a caret, a tab and a line end
    label.insertion = {1, 2, 0};
    label.height = 0.25;
    label.rotation = 90;
    label.widthFactor = 0.8;
    label.oblique = 15;
    label.style = "";
    label.generation = 2;
    label.hAlign = 1;
    label.hasAlignment = true;
    label.alignment = {5, 6, 0};
    label.vAlign = 2;

    Entity kerb = Make("LINE", "KERB", LineData{{400100.25, 200300.5, 9.1}, {400110, 200305, 9}});
    kerb.thickness = 0.15;
    Entity bend12 = Make("LWPOLYLINE", "SMH", SBend());
    bend12.thickness = 0.3;
    // A closed kerb as a 2D POLYLINE at level 8.5, its second segment an arc.
    PolylineData kerbLine;
    kerbLine.flags = 1;
    kerbLine.elevation = {0, 0, 8.5};
    for (const auto& [x, bulge] : {std::pair{400100.0, 0.0}, std::pair{400110.0, 0.5}}) {
        PolylineVertex v;
        v.location = {x, 200300, 8.5};
        v.bulge = bulge;
        kerbLine.vertices.push_back(v);
    }
    Entity kerb2d = Make("POLYLINE", "KERB", kerbLine);
    // A pipe as a 3D POLYLINE, falling from 9.1 to 9.0.
    PolylineData pipeLine;
    pipeLine.flags = 8;
    for (const Point3 at : {Point3{400100, 200300, 9.1}, Point3{400110, 200305, 9.0}}) {
        PolylineVertex v;
        v.location = at;
        v.flags = 32;
        pipeLine.vertices.push_back(v);
    }
    Entity pipe3d = Make("POLYLINE", "PIPES", pipeLine);
    // A manhole's name, not turned.
    TextData name;
    name.text = "MH1";
    name.insertion = {400100.25, 200300.5, 0};
    name.height = 0.5;
    name.style = "";
    Entity ring = Make("CIRCLE", "SMH", CircleData{{5, 6, 0}, 0.6});
    ring.lineType = "DASHED";
    ring.colourIndex = 1;
    ring.trueColour = 0xFE0000;  // 254 * 65536
    ring.lineweight = 35;
    ring.thickness = 0.5;

    struct Case {
        const char* what;
        DxfVersion version;
        Entity entity;
        std::vector<std::string> lines;
    } cases[] = {
        {"a line keeps every digit of its coordinates", DxfVersion::R12, kerb,
         {"  0", "LINE", "  8", "KERB", " 39", "0.15", " 10", "400100.25", " 20", "200300.5", " 30", "9.1", " 11",
          "400110.0", " 21", "200305.0", " 31", "9.0"}},
        {"arcs either way round in R12: a 2D polyline with bulges", DxfVersion::R12, bend12,
         {"  0",    "POLYLINE", "  8",    "SMH",    " 66", "1",   " 10",    "0.0",    " 20",    "0.0",
          " 30",    "0.0",      " 39",    "0.3",    " 70", "0",   " 40",    "0.15",   " 41",    "0.15",
          "  0",    "VERTEX",   "  8",    "SMH",    " 10", "0.0", " 20",    "0.0",    " 30",    "0.0",
          " 42",    "1.0",      "  0",    "VERTEX", "  8", "SMH", " 10",    "2.0",    " 20",    "0.0",
          " 30",    "0.0",      " 40",    "0.1",    " 41", "0.2", " 42",    "-1.0",   "  0",    "VERTEX",
          "  8",    "SMH",      " 10",    "4.0",    " 20", "0.0", " 30",    "0.0",    "  0",    "SEQEND",
          "  8",    "SMH"}},
        {"arcs either way round from 2000: a lightweight polyline", DxfVersion::R2000,
         Make("LWPOLYLINE", "SMH", SBend()),
         {"  0", "LWPOLYLINE", "  5", "{h}", "330", "{ms}", "100", "AcDbEntity", "  8", "SMH", "100", "AcDbPolyline",
          " 90", "3", " 70", "0", " 43", "0.15", " 10", "0.0", " 20", "0.0", " 42", "1.0", " 10", "2.0", " 20", "0.0",
          " 40", "0.1", " 41", "0.2", " 42", "-1.0", " 10", "4.0", " 20", "0.0"}},
        {"a text with its caret, tab and line end written as the format escapes them", DxfVersion::R12,
         Make("TEXT", "TEXT", label),
         {"  0", "TEXT", "  8", "TEXT", " 10", "1.0", " 20", "2.0", " 30", "0.0", " 40", "0.25", "  1",
          "2^ 3 m^IMH1  next", " 50", "90.0", " 41", "0.8", " 51", "15.0", "  7", "Standard", " 71", "2", " 72", "1",
          " 11", "5.0", " 21", "6.0", " 31", "0.0", " 73", "2"}},
        {"the same text from 2000 closes with its second subclass", DxfVersion::R2007, Make("TEXT", "TEXT", label),
         {"  0", "TEXT", "  5", "{h}", "330", "{ms}", "100", "AcDbEntity", "  8", "TEXT", "100", "AcDbText", " 10",
          "1.0", " 20", "2.0", " 30", "0.0", " 40", "0.25", "  1", "2^ 3 m^IMH1  next", " 50", "90.0", " 41", "0.8",
          " 51", "15.0", "  7", "Standard", " 71", "2", " 72", "1", " 11", "5.0", " 21", "6.0", " 31", "0.0", "100",
          "AcDbText", " 73", "2"}},
        {"a 2D polyline from 2000: the old form, at its elevation, with its bulges", DxfVersion::R2000, kerb2d,
         {"  0",     "POLYLINE",  "  5",    "{h}",         "330",  "{ms}",        "100",  "AcDbEntity",
          "  8",     "KERB",      "100",    "AcDb2dPolyline", " 66", "1",         " 10",  "0.0",
          " 20",     "0.0",       " 30",    "8.5",         " 70",  "1",           "  0",  "VERTEX",
          "  5",     "{h}",       "330",    "{first}",     "100",  "AcDbEntity",  "  8",  "KERB",        "100",  "AcDbVertex",
          "100",     "AcDb2dVertex", " 10", "400100.0",    " 20",  "200300.0",    " 30",  "8.5",
          "  0",     "VERTEX",    "  5",    "{h}",         "330",  "{first}",     "100",  "AcDbEntity",  "  8",  "KERB",
          "100",     "AcDbVertex", "100",   "AcDb2dVertex", " 10", "400110.0",    " 20",  "200300.0",
          " 30",     "8.5",       " 42",    "0.5",         "  0",  "SEQEND",      "  5",  "{h}",
          "330",     "{first}",   "100",    "AcDbEntity",  "  8",  "KERB"}},
        {"a 3D polyline: its vertices at their levels, each flagged 32, and the end of the sequence",
         DxfVersion::R2000, pipe3d,
         {"  0", "POLYLINE", "  5", "{h}", "330", "{ms}", "100", "AcDbEntity", "  8", "PIPES", "100", "AcDb3dPolyline",
          " 66", "1", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 70", "8",
          "  0", "VERTEX", "  5", "{h}", "330", "{first}", "100", "AcDbEntity", "  8", "PIPES", "100", "AcDbVertex", "100",
          "AcDb3dPolylineVertex", " 10", "400100.0", " 20", "200300.0", " 30", "9.1", " 70", "32",
          "  0", "VERTEX", "  5", "{h}", "330", "{first}", "100", "AcDbEntity", "  8", "PIPES", "100", "AcDbVertex", "100",
          "AcDb3dPolylineVertex", " 10", "400110.0", " 20", "200305.0", " 30", "9.0", " 70", "32",
          "  0", "SEQEND", "  5", "{h}", "330", "{first}", "100", "AcDbEntity", "  8", "PIPES"}},
        {"a text not turned has no rotation group", DxfVersion::R12, Make("TEXT", "TEXT", name),
         {"  0", "TEXT", "  8", "TEXT", " 10", "400100.25", " 20", "200300.5", " 30", "0.0", " 40", "0.5", "  1", "MH1",
          "  7", "Standard"}},
        {"a circle with its line type, colours and weight", DxfVersion::R2000, ring,
         {"  0", "CIRCLE", "  5", "{h}", "330", "{ms}", "100", "AcDbEntity", "  8", "SMH", "  6", "DASHED", " 62", "1",
          "420", "16646144", "370", "35", "100", "AcDbCircle", " 39", "0.5", " 10", "5.0", " 20", "6.0", " 30", "0.0",
          " 40", "0.6"}},
    };
    for (const Case& c : cases) {
        const std::string text = DxfText(OneEntity(c.entity), c.version);
        ExpectLines(SectionBody(text, "ENTITIES"), c.lines, ModelSpaceRecord(text), c.what);
    }
}

TEST(DxfWriter, TextsReadBackAsTheyWereWithTheirCarets) {
    for (const DxfVersion v : {DxfVersion::R12, DxfVersion::R2004, DxfVersion::R2007}) {
        TextData t;
        t.text = "I.L. 10^2 \xB0 ^J";
        t.height = 0.2;
        Drawing d = OneEntity(Make("TEXT", "Levels^Old", t));
        Layer old;
        old.name = "Levels^Old";
        d.layers.push_back(old);
        Drawing back;
        ASSERT_TRUE(ReadDxfText(DxfText(d, v), "t.dxf", back).ok);
        ASSERT_EQ(back.modelSpace()->entities.size(), 1u);
        EXPECT_EQ(back.modelSpace()->entities[0].as<TextData>()->text, "I.L. 10^2 \xB0 ^J") << AcadVersionCode(v);
        EXPECT_EQ(back.modelSpace()->entities[0].layer, "Levels^Old") << AcadVersionCode(v);
        ASSERT_NE(back.findLayer("Levels^Old"), nullptr) << AcadVersionCode(v);
    }
}

TEST(DxfWriter, NumbersReadBackExactly) {
    // Whatever their form, the values written are the doubles held.
    for (const double x : {0.1, -0.0005, 1e7, 400000.0, 0.0, -0.0, 1.0 / 3.0, 123456789.123, 5e-324}) {
        Drawing back;
        const std::string text = DxfText(OneEntity(Make("CIRCLE", "0", CircleData{{x, -x, x}, 1})), DxfVersion::R2000);
        ASSERT_TRUE(ReadDxfText(text, "n.dxf", back).ok) << x;
        const auto* c = back.modelSpace()->entities.at(0).as<CircleData>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->centre.x, x);
        EXPECT_EQ(c->centre.y, -x);
        EXPECT_EQ(std::signbit(c->centre.x), std::signbit(x)) << x;
    }
}

TEST(DxfWriter, HeaderAndTablesAreWrittenGroupByGroup) {
    // A site 320 m by 250 m; the tables as the CAD export fills them.
    Drawing site = Sample();
    site.header.variables = {{"$LIMMIN", {{10, "400100"}, {20, "200250"}}},
                             {"$LIMMAX", {{10, "400420"}, {20, "200500"}}}};
    site.header.extMin = Point3{400100, 200250, 8.5};
    site.header.extMax = Point3{400420, 200500, 12.25};
    site.layers[1].flags = 4;  // SMH locked
    site.layers[1].lineType = "DASHED";
    LineType cont;
    cont.name = "Continuous";  // held by the drawing, written once as CONTINUOUS
    site.lineTypes.insert(site.lineTypes.begin(), cont);
    TextStyle standard;
    standard.name = "STANDARD";
    site.textStyles.insert(site.textStyles.begin(), standard);
    site.textStyles.back().fontFile = "arial.ttf";
    Drawing empty = OneEntity(Make("LINE", "0", LineData{}));

    const std::vector<std::string> tail = {
        // LTYPE: CONTINUOUS and the drawing's own
        "  0", "TABLE", "  2", "LTYPE", " 70", "2", "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "0", "  3",
        "Solid line", " 72", "65", " 73", "0", " 40", "0.0", "  0", "LTYPE", "  2", "DASHED", " 70", "0", "  3",
        " _ _ _", " 72", "65", " 73", "2", " 40", "0.75", " 49", "0.5", " 49", "-0.25", "  0", "ENDTAB",
        // LAYER: 0 first
        "  0", "TABLE", "  2", "LAYER", " 70", "2", "  0", "LAYER", "  2", "0", " 70", "0", " 62", "7", "  6",
        "CONTINUOUS", "  0", "LAYER", "  2", "SMH", " 70", "4", " 62", "3", "  6", "DASHED", "  0", "ENDTAB",
        // STYLE: Standard first
        "  0", "TABLE", "  2", "STYLE", " 70", "2", "  0", "STYLE", "  2", "Standard", " 70", "0", " 40", "0.0",
        " 41", "1.0", " 50", "0.0", " 71", "0", " 42", "2.5", "  3", "txt", "  4", "", "  0", "STYLE", "  2",
        "Arial", " 70", "0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "0", " 42", "2.5", "  3", "arial.ttf",
        "  4", "", "  0", "ENDTAB",
        "  0", "TABLE", "  2", "VIEW", " 70", "0", "  0", "ENDTAB", "  0", "TABLE", "  2", "UCS", " 70", "0", "  0",
        "ENDTAB", "  0", "TABLE", "  2", "APPID", " 70", "1", "  0", "APPID", "  2", "ACAD", " 70", "0", "  0",
        "ENDTAB", "  0", "TABLE", "  2", "DIMSTYLE", " 70", "1", "  0", "DIMSTYLE", "  2", "Standard", " 70", "0",
        "  0", "ENDTAB"};
    auto tables = [&](const char* cx, const char* cy, const char* h) {
        std::vector<std::string> t = {"  0", "TABLE", "  2", "VPORT", " 70", "1", "  0", "VPORT", "  2", "*ACTIVE",
                                      " 70", "0", " 10", "0.0", " 20", "0.0", " 11", "1.0", " 21", "1.0", " 12", cx,
                                      " 22", cy, " 40", h, " 41", "1.5", "  0", "ENDTAB"};
        t.insert(t.end(), tail.begin(), tail.end());
        return t;
    };
    auto header = [](std::vector<std::string> ext, std::vector<std::string> lim) {
        std::vector<std::string> h = {"  9", "$ACADVER", "  1", "AC1009", "  9", "$DWGCODEPAGE", "  3", "ANSI_1252",
                                      "  9", "$INSBASE", " 10", "0.0", " 20", "0.0", " 30", "0.0"};
        h.insert(h.end(), ext.begin(), ext.end());
        h.insert(h.end(), lim.begin(), lim.end());
        for (const char* l : {"  9", "$HANDSEED", "  5", "1"}) h.push_back(l);
        return h;
    };
    // The view: centred on the extents, 1.1 times their height (250 m).
    const std::string siteText = DxfText(site, DxfVersion::R12);
    ExpectLines(SectionBody(siteText, "HEADER"),
                header({"  9", "$EXTMIN", " 10", "400100.0", " 20", "200250.0", " 30", "8.5", "  9", "$EXTMAX", " 10",
                        "400420.0", " 20", "200500.0", " 30", "12.25"},
                       {"  9", "$LIMMIN", " 10", "400100.0", " 20", "200250.0", "  9", "$LIMMAX", " 10", "400420.0",
                        " 20", "200500.0"}),
                "", "site header");
    ExpectLines(SectionBody(siteText, "TABLES"), tables("400260.0", "200375.0", "275.0"), "", "site tables");
    // A network along a road, 1500 m by 120 m: the view is as high as the
    // width needs at 1.5 to 1, 1000 m, and 1.1 times that, so that it opens
    // on the whole of it.
    Drawing road = site;
    road.header.extMin = Point3{400100, 200250, 8.5};
    road.header.extMax = Point3{401600, 200370, 12.25};
    ExpectLines(SectionBody(DxfText(road, DxfVersion::R12), "TABLES"), tables("400850.0", "200310.0", "1100.0"), "",
                "road tables");
    // From 2000 on: the maintenance version and the units (metres) too, and
    // no classes without pictures.
    site.header.insUnits = 6;
    const std::string site2000 = DxfText(site, DxfVersion::R2000);
    const std::vector<std::string> header2000 = {
        "  9", "$ACADVER", "  1", "AC1015", "  9", "$ACADMAINTVER", " 70", "6", "  9", "$DWGCODEPAGE", "  3",
        "ANSI_1252", "  9", "$INSBASE", " 10", "0.0", " 20", "0.0", " 30", "0.0", "  9", "$EXTMIN", " 10",
        "400100.0", " 20", "200250.0", " 30", "8.5", "  9", "$EXTMAX", " 10", "400420.0", " 20", "200500.0", " 30",
        "12.25", "  9", "$LIMMIN", " 10", "400100.0", " 20", "200250.0", "  9", "$LIMMAX", " 10", "400420.0", " 20",
        "200500.0", "  9", "$INSUNITS", " 70", "6", "  9", "$HANDSEED", "  5", "{h}"};
    ExpectLines(SectionBody(site2000, "HEADER"), header2000, "", "site header of 2000");
    EXPECT_EQ(SectionBody(site2000, "CLASSES"), "");

    // No extents: the origin and 100 high; no limits: an A3 sheet.
    empty.layers = site.layers;
    empty.lineTypes = site.lineTypes;
    empty.textStyles = site.textStyles;
    const std::string emptyText = DxfText(empty, DxfVersion::R12);
    ExpectLines(SectionBody(emptyText, "HEADER"),
                header({"  9", "$EXTMIN", " 10", "0.0", " 20", "0.0", " 30", "0.0", "  9", "$EXTMAX", " 10", "0.0",
                        " 20", "0.0", " 30", "0.0"},
                       {"  9", "$LIMMIN", " 10", "0.0", " 20", "0.0", "  9", "$LIMMAX", " 10", "420.0", " 20",
                        "297.0"}),
                "", "empty header");
    ExpectLines(SectionBody(emptyText, "TABLES"), tables("0.0", "0.0", "100.0"), "", "empty tables");
}

// The handle that the BLOCK_RECORD table gives the named space's record.
std::string SpaceRecord(const std::string& text, const std::string& space) {
    std::string last;
    for (const auto& [code, value] : Groups(SectionBody(text, "TABLES"))) {
        if (code == "  5") last = value;
        if (code == "  2" && value == space) return last;
    }
    return "(none)";
}

TEST(DxfWriter, From2000TheSpacesAndDashesCarryTheGroupsCadNeeds) {
    const std::string text = DxfText(Sample(), DxfVersion::R2000);
    const std::string ms = SpaceRecord(text, "*Model_Space");
    const std::string ps = SpaceRecord(text, "*Paper_Space");
    ASSERT_NE(ms, "(none)");
    ASSERT_NE(ps, "(none)");
    // Each space block begins and ends with an entity owned by its record;
    // the paper space's entities carry the paper space flag 67.
    ExpectLines(SectionBody(text, "BLOCKS"),
                {"  0", "BLOCK", "  5", "{h}", "330", ms, "100", "AcDbEntity", "  8", "0", "100", "AcDbBlockBegin",
                 "  2", "*Model_Space", " 70", "0", " 10", "0.0", " 20", "0.0", " 30", "0.0", "  3", "*Model_Space",
                 "  1", "", "  0", "ENDBLK", "  5", "{h}", "330", ms, "100", "AcDbEntity", "  8", "0", "100",
                 "AcDbBlockEnd", "  0", "BLOCK", "  5", "{h}", "330", ps, "100", "AcDbEntity", " 67", "1", "  8", "0",
                 "100", "AcDbBlockBegin", "  2", "*Paper_Space", " 70", "0", " 10", "0.0", " 20", "0.0", " 30", "0.0",
                 "  3", "*Paper_Space", "  1", "", "  0", "ENDBLK", "  5", "{h}", "330", ps, "100", "AcDbEntity",
                 " 67", "1", "  8", "0", "100", "AcDbBlockEnd"},
                ms, "the space blocks of 2000");
    // A dash element of a line type: its length (49), then its shape flag
    // (74, 0 for a plain dash) from 2000 on.
    const std::string tables = SectionBody(text, "TABLES");
    const std::size_t dashed = tables.find("  2\r\nDASHED\r\n");
    ASSERT_NE(dashed, std::string::npos);
    const std::size_t from = tables.rfind("  0\r\nLTYPE\r\n", dashed);
    ExpectLines(tables.substr(from, tables.find("  0\r\n", from + 1) - from),
                {"  0", "LTYPE", "  5", "{h}", "330", "{h}", "100", "AcDbSymbolTableRecord", "100",
                 "AcDbLinetypeTableRecord", "  2", "DASHED", " 70", "0", "  3", " _ _ _", " 72", "65", " 73", "2",
                 " 40", "0.75", " 49", "0.5", " 74", "0", " 49", "-0.25", " 74", "0"},
                ms, "the dashed line type of 2000");
    // The root dictionary names the group dictionary, which it owns; both
    // keep an entry of the same name when a drawing is merged in (281 = 1).
    const std::string objects = SectionBody(text, "OBJECTS");
    ExpectLines(objects,
                {"  0", "DICTIONARY", "  5", "{h}", "330", "0", "100", "AcDbDictionary", "281", "1", "  3",
                 "ACAD_GROUP", "350", "{h}", "  0", "DICTIONARY", "  5", "{h}", "330", "{h}", "100", "AcDbDictionary",
                 "281", "1"},
                ms, "the dictionaries of 2000");
    const auto dicts = Groups(objects);
    ASSERT_EQ(dicts.size(), 12u);
    EXPECT_EQ(dicts[6].second, dicts[8].second);  // 350 of the root: the group dictionary's 5
    EXPECT_EQ(dicts[9].second, dicts[1].second);  // the group dictionary's 330: the root's 5
}

TEST(DxfWriter, TableCountsMatchTheirRecordsInEveryVersion) {
    for (const DxfVersion v : {DxfVersion::R12, DxfVersion::R2000, DxfVersion::R2013}) {
        const auto groups = Groups(DxfText(Sample(), v));
        for (std::size_t k = 0; k + 2 < groups.size(); ++k) {
            if (groups[k] != std::pair<std::string, std::string>{"  0", "TABLE"}) continue;
            const std::string name = groups[k + 1].second;
            std::string count;
            long records = 0;
            std::size_t j = k + 2;
            for (; j < groups.size() && groups[j] != std::pair<std::string, std::string>{"  0", "ENDTAB"}; ++j) {
                if (groups[j].first == " 70" && count.empty()) count = groups[j].second;
                if (groups[j].first == "  0") ++records;
            }
            EXPECT_EQ(count, std::to_string(records)) << name << " table of " << AcadVersionCode(v);
            k = j;
        }
    }
}

TEST(DxfWriter, PicturesLinkTheirDefinitionsAndReactors) {
    // Geotag icons: two pins share MH12's icon; mh12 of another folder needs a
    // name of its own (names are compared without regard to case).
    Drawing d = OneEntity(Make("LINE", "0", LineData{}));
    auto& entities = d.findBlock(kModelSpace)->entities;
    entities.clear();
    for (const char* file : {"C:\\Pins\\MH12.bmp", "C:\\Pins\\SH12.bmp", "D:\\Old\\mh12.bmp", "C:\\Pins\\MH12.bmp"}) {
        ImageData im;
        im.fileName = file;
        im.insertion = {400120.5, 200310.25, 0};
        im.uVector = {0.03125, 0, 0};
        im.vVector = {0, 0.03125, 0};
        im.pixelsWide = im.pixelsHigh = 32;
        entities.push_back(Make("IMAGE", "GeotagPins_Overlay", im));
    }
    DxfWriteStats stats;
    // R12 has no pictures: all four are left out and counted.
    DxfWriteStats r12;
    EXPECT_EQ(SectionBody(DxfText(d, DxfVersion::R12, &r12), "ENTITIES"), "");
    EXPECT_EQ(r12.entities, 0);
    EXPECT_EQ(r12.skipped, 4);
    const std::string text = DxfText(d, DxfVersion::R2004, &stats);
    EXPECT_EQ(stats.entities, 4);
    EXPECT_EQ(stats.skipped, 0);

    std::vector<std::string> classes;
    for (const auto& c : std::vector<std::vector<const char*>>{{"IMAGE", "AcDbRasterImage", "2047", "1"},
                                                              {"IMAGEDEF", "AcDbRasterImageDef", "0", "0"},
                                                              {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "1", "0"},
                                                              {"RASTERVARIABLES", "AcDbRasterVariables", "0", "0"}})
        for (const char* l : {"  0", "CLASS", "  1", c[0], "  2", c[1], "  3", "ISM", " 90", c[2], " 91", "0", "280",
                              "0", "281", c[3]})
            classes.push_back(l);
    ExpectLines(SectionBody(text, "CLASSES"), classes, "", "classes");

    const std::string body = SectionBody(text, "ENTITIES");
    const std::string first = body.substr(0, body.find("  0\r\nIMAGE\r\n", 1));
    ExpectLines(first,
                {"  0", "IMAGE", "  5", "{h}", "330", "{ms}", "100", "AcDbEntity", "  8", "GeotagPins_Overlay", "100",
                 "AcDbRasterImage", " 90", "0", " 10", "400120.5", " 20", "200310.25", " 30", "0.0", " 11", "0.03125",
                 " 21", "0.0", " 31", "0.0", " 12", "0.0", " 22", "0.03125", " 32", "0.0", " 13", "32.0", " 23", "32.0",
                 "340", "{h}", " 70", "3", "280", "0", "281", "50", "282", "50", "283", "0", "360", "{h}", " 71", "1",
                 " 91", "2", " 14", "-0.5", " 24", "-0.5", " 14", "31.5", " 24", "31.5"},
                ModelSpaceRecord(text), "the first picture");

    // Each picture's definition holds its file; each reactor points back.
    const auto all = Groups(text);
    std::map<std::string, std::string> defFile, reactorOf;  // handle -> file; reactor -> picture
    std::vector<std::string> dictNames;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].first != "  0") continue;
        std::string h, file, owner, image;
        std::size_t j = k + 1;
        for (; j < all.size() && all[j].first != "  0"; ++j) {
            if (all[j].first == "  5") h = all[j].second;
            if (all[j].first == "  1") file = all[j].second;
            if (all[j].first == "330") image = all[j].second;
        }
        if (all[k].second == "IMAGEDEF") defFile[h] = file;
        if (all[k].second == "IMAGEDEF_REACTOR") reactorOf[h] = image;
    }
    const std::string objects = SectionBody(text, "OBJECTS");
    const auto objectGroups = Groups(objects);
    bool inImageDict = false;
    std::string imageDict;
    for (std::size_t k = 0; k < objectGroups.size(); ++k) {
        if (objectGroups[k] == std::pair<std::string, std::string>{"  3", "ACAD_IMAGE_DICT"})
            imageDict = objectGroups[k + 1].second;
        if (objectGroups[k].first == "  0") inImageDict = false;
        if (objectGroups[k].first == "  5" && objectGroups[k].second == imageDict) inImageDict = true;
        if (inImageDict && objectGroups[k].first == "  3") dictNames.push_back(objectGroups[k].second);
    }
    EXPECT_EQ(dictNames, (std::vector<std::string>{"MH12", "SH12", "mh12_2"}));
    const std::size_t vars = objects.find("  0\r\nRASTERVARIABLES\r\n");
    ASSERT_NE(vars, std::string::npos);
    ExpectLines(objects.substr(vars, objects.find("  0\r\n", vars + 1) - vars),
                {"  0", "RASTERVARIABLES", "  5", "{h}", "330", "{h}", "100", "AcDbRasterVariables", " 90", "0", " 70",
                 "0", " 71", "1", " 72", "0"},
                "", "the picture settings: no frame, high quality, no units");
    // The picture dictionary, then the first definition: MH12's icon of 32 by
    // 32 pixels, with the reactors of the two pins that show it.
    const std::size_t dict = objects.find("  0\r\nDICTIONARY\r\n  5\r\n" + imageDict + "\r\n");
    ASSERT_NE(dict, std::string::npos);
    ExpectLines(objects.substr(dict, objects.find("  0\r\n", dict + 1) - dict),
                {"  0", "DICTIONARY", "  5", "{h}", "330", "{h}", "100", "AcDbDictionary", "281", "1", "  3", "MH12", "350",
                 "{h}", "  3", "SH12", "350", "{h}", "  3", "mh12_2", "350", "{h}"},
                "", "the picture dictionary");
    const std::size_t def = objects.find("  0\r\nIMAGEDEF\r\n");
    ASSERT_NE(def, std::string::npos);
    ExpectLines(objects.substr(def, objects.find("  0\r\n", def + 1) - def),
                {"  0", "IMAGEDEF", "  5", "{h}", "102", "{ACAD_REACTORS", "330", "{h}", "330", "{h}", "102", "}", "330",
                 "{h}", "100", "AcDbRasterImageDef", " 90", "0", "  1", "C:\\Pins\\MH12.bmp", " 10", "32.0", " 20", "32.0",
                 " 11", "1.0", " 21", "1.0", "280", "1", "281", "0"},
                "", "the first picture definition");
    EXPECT_EQ(defFile.size(), 3u);
    EXPECT_EQ(reactorOf.size(), 4u);
    std::vector<std::string> files;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k] != std::pair<std::string, std::string>{"  0", "IMAGE"}) continue;
        std::string h, def, reactor;
        for (std::size_t j = k + 1; j < all.size() && all[j].first != "  0"; ++j) {
            if (all[j].first == "  5") h = all[j].second;
            if (all[j].first == "340") def = all[j].second;
            if (all[j].first == "360") reactor = all[j].second;
        }
        files.push_back(defFile[def]);
        EXPECT_EQ(reactorOf[reactor], h);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\Pins\\MH12.bmp", "C:\\Pins\\SH12.bmp", "D:\\Old\\mh12.bmp",
                                               "C:\\Pins\\MH12.bmp"}));
}

TEST(DxfWriter, KindsItDoesNotWriteAreCountedAndLeftOut) {
    // A kerb line among an arc, a polyface mesh and a block insert: only the
    // line is written, the other three are counted as skipped.
    Drawing d = OneEntity(Make("LINE", "KERB", LineData{{400100, 200300, 9.1}, {400110, 200305, 9}}));
    auto& entities = d.findBlock(kModelSpace)->entities;
    ArcData arc;
    arc.centre = {400105, 200302, 0};
    arc.radius = 1.5;
    arc.endAngle = 90;
    entities.push_back(Make("ARC", "KERB", arc));
    PolylineData mesh;
    mesh.flags = 64;
    entities.push_back(Make("POLYLINE", "GROUND", mesh));
    InsertData ins;
    ins.blockName = "SMH";
    entities.push_back(Make("INSERT", "SMH", ins));
    for (const DxfVersion v : {DxfVersion::R12, DxfVersion::R2000}) {
        DxfWriteStats stats;
        Drawing back;
        ASSERT_TRUE(ReadDxfText(DxfText(d, v, &stats), "k.dxf", back).ok);
        EXPECT_EQ(stats.entities, 1) << AcadVersionCode(v);
        EXPECT_EQ(stats.skipped, 3) << AcadVersionCode(v);
        ASSERT_EQ(back.modelSpace()->entities.size(), 1u) << AcadVersionCode(v);
        EXPECT_EQ(back.modelSpace()->entities[0].type, "LINE");
    }
}

TEST(DxfWriter, NearestPaletteIndex) {
    EXPECT_EQ(NearestPaletteIndex(0xFF0000), 1);
    EXPECT_EQ(NearestPaletteIndex(0x00FF00), 3);
    EXPECT_EQ(NearestPaletteIndex(0x0000FF), 5);
    EXPECT_EQ(NearestPaletteIndex(0xFE0000), 1);
}

}  // namespace
}  // namespace fluvanta::cad
