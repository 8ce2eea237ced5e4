#include "platform/cad/DxfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(DxfWriter, NearestPaletteIndex) {
    EXPECT_EQ(NearestPaletteIndex(0xFF0000), 1);
    EXPECT_EQ(NearestPaletteIndex(0x00FF00), 3);
    EXPECT_EQ(NearestPaletteIndex(0x0000FF), 5);
    EXPECT_EQ(NearestPaletteIndex(0xFE0000), 1);
}

}  // namespace
}  // namespace fluvanta::cad
