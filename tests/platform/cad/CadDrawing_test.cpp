#include "platform/cad/CadDrawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace fluvanta::cad {
namespace {

Entity Arc(const Point3& centre, double start, double end, const Point3& extrusion) {
    Entity e;
    e.type = "ARC";
    e.extrusion = extrusion;
    ArcData a;
    a.centre = centre;
    a.radius = 10;
    a.startAngle = start;
    a.endAngle = end;
    e.data = a;
    return e;
}

Entity Bulged(std::array<double, 2> from, std::array<double, 2> to, double bulge, double closingBulge, bool closed) {
    Entity e;
    e.type = "LWPOLYLINE";
    LwPolylineData p;
    p.vertices = {{from[0], from[1], 0, 0, bulge}, {to[0], to[1], 0, 0, closingBulge}};
    p.flags = closed ? 1 : 0;
    e.data = p;
    return e;
}

Entity Poly3D(const std::vector<Point3>& points) {
    Entity e;
    e.type = "POLYLINE";
    PolylineData p;
    p.flags = 8;
    for (const Point3& q : points) {
        PolylineVertex v;
        v.location = q;
        v.flags = 32;
        p.vertices.push_back(v);
    }
    e.data = p;
    return e;
}

Entity Ellipse(const Point3& majorAxis, const Point3& extrusion) {
    Entity e;
    e.type = "ELLIPSE";
    e.extrusion = extrusion;
    EllipseData el;
    el.centre = {400100, 200200, 0};
    el.majorAxis = majorAxis;
    el.ratio = 0.5;
    e.data = el;
    return e;
}

// The upper half of the flat ellipse: parameters 0 to pi.
Entity HalfEllipse() {
    Entity e = Ellipse({2, 0, 0}, {0, 0, 1});
    std::get<EllipseData>(e.data).endParam = 3.14159265358979323846;
    return e;
}

Entity NarrowText() {
    Entity e;
    e.type = "TEXT";
    TextData t;
    t.insertion = {400100, 200200, 0};
    t.height = 2;
    t.widthFactor = 0.5;
    t.text = "ABCDE";
    e.data = t;
    return e;
}

Entity TurnedText(double degrees) {
    Entity e = NarrowText();
    std::get<TextData>(e.data).rotation = degrees;
    return e;
}

// The box of a multiline text stands on the side of its insertion point that
// its attachment gives: "ABCDE" 2 high is taken as 5 letters of 0.8 of the
// height, 8 wide, and one line, 2 high. At (400100, 200200) top right it
// runs from 400092 to 400100 and from 200198 to 200200; middle centre it is
// centred on the point; bottom right it stands above and left of it. Turned
// a quarter (running north), top right: its right end is the point, so it
// runs 8 south of it, and its top is the point's side, so its body is east;
// middle left its body stands 1 either side of the point, running north;
// bottom left it stands west of it. Two lines "AB" and "CDEFG" are as wide
// as the longer and two heights high.
TEST(CadDrawingBoxes, AMultilineTextStandsWhereItsAttachmentPutsIt) {
    const struct Case {
        std::int16_t attachment;
        bool turned;
        Point3 lo, hi;
        const char* text = "ABCDE";
        Point3 extrusion = {0, 0, 1};
    } cases[] = {
        {1, false, {400100, 200198, 0}, {400108, 200200, 0}},
        {3, false, {400092, 200198, 0}, {400100, 200200, 0}},
        {5, false, {400096, 200199, 0}, {400104, 200201, 0}},
        {8, false, {400096, 200200, 0}, {400104, 200202, 0}},
        {9, false, {400092, 200200, 0}, {400100, 200202, 0}},
        {3, true, {400100, 200192, 0}, {400102, 200200, 0}},
        {4, true, {400099, 200200, 0}, {400101, 200208, 0}},
        {7, true, {400098, 200200, 0}, {400100, 200208, 0}},
        {1, false, {400100, 200196, 0}, {400108, 200200, 0}, "AB\\PCDEFG"},
        // Its insertion point is a world point whatever its extrusion: turned
        // upside down (extrusion down) it still stands at (400100, 200200).
        {1, false, {400100, 200198, 0}, {400108, 200200, 0}, "ABCDE", {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attachment) + (c.turned ? " turned " : " ") + c.text);
        Drawing d;
        Entity e;
        e.type = "MTEXT";
        e.extrusion = c.extrusion;
        MTextData t;
        t.insertion = {400100, 200200, 0};
        t.height = 2;
        t.text = c.text;
        t.attachment = c.attachment;
        if (c.turned) t.xDirection = Point3{0, 1, 0};
        e.data = t;
        Point3 lo, hi;
        ASSERT_TRUE(BoundingBox(d, e, lo, hi));
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }
}

// The box of an arc reaches each end and every quarter point the arc passes
// through, and no other: centre (400100, 200200), radius 10.
// - 30 to 150 degrees passes 90 only: x from 10 cos 150 to 10 cos 30 either
//   side, y from the ends (10 sin 30 = 5 up) to the top, 10 up.
// - 80 to 100 degrees passes 90: the top is 10 up, the ends 10 sin 80 up.
// - 300 to 45 degrees passes 0 only: x from the start's 5 east to 10 east,
//   y from the start, 10 sin 60 down, to the end, 10 sin 45 up.
// A quarter arc standing upright (extrusion pointing south, so that its own
// x is east and its own y is up) from 0 to 90 degrees, its centre at level 5
// (OCS (400100, 5, -200200)): from (400110, 200200, 5) to (400100, 200200, 15).
// A lightweight polyline of one segment of bulge 1 from (400100, 200200) to
// (400110, 200200) is a half circle turning anticlockwise, so it dips 5
// below the chord. Of bulge tan(pi/8) it turns a quarter about the centre
// 5 above the chord's middle, radius 5 sqrt 2, dipping to 5 sqrt 2 below
// the centre; closed, with the bulge on its closing segment back west,
// it rises 5 above it. A 3D polyline keeps its vertices' levels. A text
// "ABCDE" 2 high at half width is 5 letters of 0.4 of the height.
TEST(CadDrawingBoxes, ArcsAndBulgesReachTheirFarthestPoints) {
    const double s30 = 10 * std::cos(3.14159265358979323846 / 6);
    const double s80 = 10 * std::sin(80 * 3.14159265358979323846 / 180);
    const double c80 = 10 * std::cos(80 * 3.14159265358979323846 / 180);
    const struct Case {
        const char* name;
        Entity e;
        Point3 lo, hi;
    } cases[] = {
        {"30-150", Arc({400100, 200200, 0}, 30, 150, {0, 0, 1}), {400100 - s30, 200205, 0}, {400100 + s30, 200210, 0}},
        {"80-100", Arc({400100, 200200, 0}, 80, 100, {0, 0, 1}),
         {400100 - c80, 200200 + s80, 0}, {400100 + c80, 200210, 0}},
        {"300-45", Arc({400100, 200200, 0}, 300, 45, {0, 0, 1}),
         {400105, 200200 - s30, 0}, {400110, 200200 + 10 * std::sin(3.14159265358979323846 / 4), 0}},
        {"upright", Arc({400100, 5, -200200}, 0, 90, {0, -1, 0}), {400100, 200200, 5}, {400110, 200200, 15}},
        {"bulge", Bulged({400100, 200200}, {400110, 200200}, 1, 0, false), {400100, 200195, 0}, {400110, 200200, 0}},
        {"quarter bulge", Bulged({400100, 200200}, {400110, 200200}, std::tan(3.14159265358979323846 / 8), 0, false),
         {400100, 200205 - 5 * std::sqrt(2.0), 0}, {400110, 200200, 0}},
        {"closing bulge", Bulged({400100, 200200}, {400110, 200200}, 0, 1, true), {400100, 200200, 0},
         {400110, 200205, 0}},
        {"3D polyline", Poly3D({{400100, 200200, 9.0}, {400110, 200205, 10.5}}), {400100, 200200, 9.0},
         {400110, 200205, 10.5}},
        {"narrow text", NarrowText(), {400100, 200200, 0}, {400104, 200202, 0}},
        // The same text turned 30 degrees: its foot runs to (4 cos 30, 4 sin 30)
        // = (3.464, 2), its top left corner stands at (-2 sin 30, 2 cos 30) =
        // (-1, 1.732) and its top right at (3.464 - 1, 2 + 1.732).
        {"turned text", TurnedText(30), {400099, 200200, 0}, {400100 + 2 * s30 / 5, 200202 + std::sqrt(3.0), 0}},
        // Whole ellipses of ratio 0.5. Along x, 2 each way: its minor axis is
        // (0, 0, 1) x (2, 0, 0) / 2 = (0, 1, 0). Along x, 1 each way, in a plane
        // tilted about x (normal (0, -0.6, 0.8)): its minor axis is
        // (0, -0.6, 0.8) x (1, 0, 0) / 2 = (0, 0.4, 0.3).
        {"flat ellipse", Ellipse({2, 0, 0}, {0, 0, 1}), {400098, 200199, 0}, {400102, 200201, 0}},
        {"tilted ellipse", Ellipse({1, 0, 0}, {0, -0.6, 0.8}), {400099, 200199.6, -0.3}, {400101, 200200.4, 0.3}},
        // Half of the flat one, from (2, 0) over its top (0, 1) to (-2, 0).
        {"half ellipse", HalfEllipse(), {400098, 200200, 0}, {400102, 200201, 0}},
    };
    const Drawing d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point3 lo, hi;
        ASSERT_TRUE(BoundingBox(d, c.e, lo, hi));
        EXPECT_NEAR(lo.x, c.lo.x, 1e-6);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-6);
        EXPECT_NEAR(lo.z, c.lo.z, 1e-6);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-6);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-6);
        EXPECT_NEAR(hi.z, c.hi.z, 1e-6);
    }
}

// A paper-space viewport 40 wide and 30 high about (200, 150).
TEST(CadDrawingBoxes, AViewportSpansItsWidthAndHeightAboutItsCentre) {
    Entity e;
    e.type = "VIEWPORT";
    ViewportData v;
    v.centre = {200, 150, 0};
    v.width = 40;
    v.height = 30;
    e.data = v;
    Point3 lo, hi;
    ASSERT_TRUE(BoundingBox(Drawing{}, e, lo, hi));
    EXPECT_DOUBLE_EQ(lo.x, 180);
    EXPECT_DOUBLE_EQ(lo.y, 135);
    EXPECT_DOUBLE_EQ(hi.x, 220);
    EXPECT_DOUBLE_EQ(hi.y, 165);
}

// Blocks nested 64 deep (the deepest a drawing is followed) still reach the
// line at the bottom of the chain: a manhole symbol inside 63 wrappers.
TEST(CadDrawingBoxes, ABlockNestedSixtyFourDeepStillCounts) {
    Drawing d;
    const int depth = 64;
    for (int k = 1; k <= depth; ++k) {
        Block b;
        b.name = "MH_LEVEL" + std::to_string(k);
        Entity e;
        if (k < depth) {
            e.type = "INSERT";
            InsertData ins;
            ins.blockName = "MH_LEVEL" + std::to_string(k + 1);
            e.data = ins;
        } else {
            e.type = "LINE";
            LineData l;
            l.start = {400100, 200200, 0};
            l.end = {400110, 200205, 0};
            e.data = l;
        }
        b.entities.push_back(e);
        d.addBlock(std::move(b));
    }
    d.reindex();
    Entity top;
    top.type = "INSERT";
    InsertData ins;
    ins.blockName = "MH_LEVEL1";
    top.data = ins;
    Point3 lo, hi;
    ASSERT_TRUE(BoundingBox(d, top, lo, hi));
    EXPECT_DOUBLE_EQ(lo.x, 400100);
    EXPECT_DOUBLE_EQ(hi.y, 200205);
}

// A chain of blocks, each inserting the next, is followed 64 deep and no
// further: a drawing whose blocks nest deeper (a broken or hostile file) still
// gives a box, from what lies within reach, and never runs the program out of
// stack. Each wrapper holds a kerb line of its own near (400000, 200000); the
// manhole line at (400100, 200200)-(400110, 200205) sits in the last block.
TEST(CadDrawingBoxes, BlocksNestedBeyondSixtyFourAreCutOff) {
    const struct Case {
        int depth;     // blocks in the chain
        double hiX;    // the box's east edge: the manhole line's when reached
    } cases[] = {{64, 400110}, {65, 400001}, {20000, 400001}};
    for (const Case& c : cases) {
        Drawing d;
        for (int k = 1; k <= c.depth; ++k) {
            Block b;
            b.name = "MH_LEVEL" + std::to_string(k);
            Entity e;
            e.type = "LINE";
            LineData l;
            if (k < c.depth) {
                l.start = {400000, 200000, 0};
                l.end = {400001, 200001, 0};
                e.data = l;
                b.entities.push_back(e);
                Entity in;
                in.type = "INSERT";
                InsertData ins;
                ins.blockName = "MH_LEVEL" + std::to_string(k + 1);
                in.data = ins;
                b.entities.push_back(in);
            } else {
                l.start = {400100, 200200, 0};
                l.end = {400110, 200205, 0};
                e.data = l;
                b.entities.push_back(e);
            }
            d.addBlock(std::move(b));
        }
        d.reindex();
        Entity top;
        top.type = "INSERT";
        InsertData ins;
        ins.blockName = "MH_LEVEL1";
        top.data = ins;
        Point3 lo, hi;
        ASSERT_TRUE(BoundingBox(d, top, lo, hi)) << c.depth;
        EXPECT_DOUBLE_EQ(lo.x, 400000) << c.depth;
        EXPECT_DOUBLE_EQ(lo.y, 200000) << c.depth;
        EXPECT_DOUBLE_EQ(hi.x, c.hiX) << c.depth;
    }
}

// A block drawn in one unit and inserted into a drawing of another is scaled
// by the ratio of their sizes in metres: block units into a drawing in
// metres give the unit's own size; none, an unknown code or a missing block
// give 1.
TEST(CadDrawingUnits, ABlockInOtherUnitsIsScaledByTheirRatio) {
    const struct Case {
        std::int16_t blockUnits, drawingUnits;
        double factor;
    } cases[] = {
        {1, 6, 0.0254},    {2, 6, 0.3048},   {3, 6, 1609.344},   {4, 6, 0.001},
        {5, 6, 0.01},      {6, 6, 1},        {7, 6, 1000},       {8, 6, 2.54e-8},
        {9, 6, 2.54e-5},   {10, 6, 0.9144},  {11, 6, 1e-10},     {12, 6, 1e-9},
        {13, 6, 1e-6},     {14, 6, 0.1},     {15, 6, 10},        {16, 6, 100},
        {17, 6, 1e9},      {18, 6, 1.495978707e11},  {19, 6, 9.4607304725808e15},
        {20, 6, 3.0856775814913673e16},
        {1, 4, 25.4},      // inches into millimetres
        {4, 1, 1 / 25.4},  // millimetres into inches
        {0, 6, 1},         {6, 0, 1},        {21, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blockUnits) + " into " + std::to_string(c.drawingUnits));
        Drawing d;
        d.header.insUnits = c.drawingUnits;
        Block b;
        b.name = "GULLY";
        b.units = c.blockUnits;
        d.addBlock(std::move(b));
        InsertData ins;
        ins.blockName = "GULLY";
        EXPECT_NEAR(InsUnitsFactor(d, ins) / c.factor, 1.0, 1e-12);
    }
    Drawing d;
    d.header.insUnits = 4;
    InsertData missing;
    missing.blockName = "NO_SUCH_BLOCK";
    EXPECT_EQ(InsUnitsFactor(d, missing), 1.0);
}

}  // namespace
}  // namespace fluvanta::cad
