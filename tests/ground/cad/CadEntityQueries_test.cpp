#include <cmath>
#include <gtest/gtest.h>

#include "ground/cad/CadEntity.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadText.h"
#include "platform/cad/CadDrawing.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {
Mod_DWG Vertices(const char* kind, std::vector<double> xs, std::vector<double> ys, std::vector<double> zs) {
    Mod_DWG r;
    r.KeyType = kind;
    r.NoPoints = static_cast<std::int32_t>(xs.size()) - 1;
    r.All_X_Data(xs);
    r.All_Y_Data(ys);
    r.All_Z_Data(zs);
    return r;
}
}  // namespace

TEST(NearestDxfPoint, OwnPointKinds) {
    struct Case {
        const char* kind;
        bool points, blocks;
        double z;
        bool ignoreNulls;
        double radius;
        bool found;
        double after;
    } cases[] = {
        {"POINT", true, false, 10, false, 5, true, 3},
        {"POINT", true, false, 10, false, 2, false, 2},
        {"POINT", false, true, 10, false, 5, false, 5},
        {"CIRCLE", true, false, 10, false, 3, true, 3},  // a tie is taken
        {"INSERT", false, true, 10, false, 5, true, 3},
        {"INSERT", true, false, 10, false, 5, false, 5},
        {"POINT", true, false, -999, true, 5, false, 5},
        {"POINT", true, false, -999, false, 5, true, 3},
        {"ATTDEF", true, true, 10, false, 5, false, 5},
        {"VIEWPORT", true, true, 10, false, 5, false, 5},
        {"MTEXT", true, true, 10, false, 5, false, 5},
    };
    for (const Case& c : cases) {
        Mod_DWG r;
        r.KeyType = c.kind;
        r.p_X1 = 412003;
        r.p_Y1 = 286004;
        r.p_Z1 = c.z;
        double nearest = c.radius;
        std::int32_t n = -1;
        bool found = r.findNearestDXFPoint(412003, 286001, c.points, true, true, c.blocks, c.ignoreNulls, nearest, n);
        EXPECT_EQ(found, c.found) << c.kind;
        EXPECT_EQ(n, c.found ? 1 : 0) << c.kind;
        EXPECT_EQ(nearest, c.after) << c.kind;
    }
}

TEST(NearestDxfPoint, VertexKinds) {
    Mod_DWG line = Vertices("LINE", {0, 5, 0, 5}, {0, 0, 0, 0}, {0, 1, 2, 3});
    double nearest = 10;
    std::int32_t n = 0;
    // The second vertex lies on the point: the search stops there.
    EXPECT_TRUE(line.findNearestDXFPoint(0, 0, false, true, false, false, false, nearest, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nearest, 0);
    Mod_DWG text = Vertices("TEXT", {0, 1, 2}, {0, 0, 0}, {0, -999, 5});
    nearest = 10;
    EXPECT_FALSE(text.findNearestDXFPoint(1, 0, true, true, false, true, false, nearest, n));
    EXPECT_TRUE(text.findNearestDXFPoint(1, 0, false, false, true, false, true, nearest, n));
    EXPECT_EQ(n, 2);  // the -999 vertex is passed over
    EXPECT_EQ(nearest, 1);

    // The search goes on past a vertex 1 mm away and stops at one within
    // half a millimetre, even when an exact one follows.
    struct Case {
        double first;
        std::int32_t found;
        double after;
    } cases[] = {{0.001, 2, 0}, {0.0006, 2, 0}, {0.0005, 1, 0.0005}, {0.0002, 1, 0.0002}};
    for (const Case& c : cases) {
        Mod_DWG kerb = Vertices("POLYLINE", {0, c.first, 0}, {0, 0, 0}, {0, 47.5, 47.5});
        nearest = 5;
        n = 0;
        EXPECT_TRUE(kerb.findNearestDXFPoint(0, 0, false, true, false, false, false, nearest, n));
        EXPECT_EQ(n, c.found) << c.first;
        EXPECT_NEAR(nearest, c.after, 1e-9) << c.first;
    }
    // Two vertices as near: the later is taken.
    Mod_DWG tie = Vertices("LINE", {0, 412001, 411999}, {0, 286000, 286000}, {0, 47.5, 47.25});
    nearest = 5;
    EXPECT_TRUE(tie.findNearestDXFPoint(412000, 286000, false, true, false, false, false, nearest, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nearest, 1);
}

TEST(SpotHeightTexts, Kinds) {
    Mod_DWG t;
    t.KeyType = "TEXT";
    t.All_Text({"", "12.5m", "Level"});
    double v = 99;
    EXPECT_TRUE(t.IsText_SportHight(1, v, false, 0, 0));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(t.IsText_SportHight(1, v, true, 10, 20));
    EXPECT_FALSE(t.IsText_SportHight(2, v, true, 10, 20));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(t.IsText_SportHight(2, v, false, 10, 20));
    // Both limits are inside.
    Mod_DWG limits;
    limits.KeyType = "TEXT";
    limits.All_Text({"", "10.000", "20", "9.999", "20.001"});
    const bool inside[] = {false, true, true, false, false};
    for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(limits.IsText_SportHight(i, v, true, 10, 20), inside[i]) << i;
    Mod_DWG a;
    a.KeyType = "ATTDEF";
    a.All_Text({"", "47.25", "47.25m"});
    v = 99;
    a.IsText_SportHight(2, v, false, 0, 0);
    EXPECT_EQ(v, 99);
    a.IsText_SportHight(1, v, false, 0, 0);
    EXPECT_EQ(v, 47.25);
    a.p_AttribType = "Elevation";
    v = 99;
    a.IsText_SportHight(1, v, false, 0, 0);
    EXPECT_EQ(v, 99);
    try {
        t.IsText_SportHight(3, v, false, 0, 0);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST(EntityLinetype, ByLayerTakesTheLayers) {
    std::vector<CadLayerRecord> records(4);
    records[3].lineType = "DASHED";
    for (const char* lt : {"BYLAYER", "ByBlock", "bylayer"}) {
        Mod_DWG r;
        r.p_Linetype = lt;
        r.p_LayerNo = 3;
        EXPECT_EQ(r.Return_EntityLinetype(records), "DASHED") << lt;
    }
    Mod_DWG own;
    own.p_Linetype = "HIDDEN";
    own.p_LayerNo = 99;
    EXPECT_EQ(own.Return_EntityLinetype(records), "HIDDEN");
    // Layer record 0 is a record like the others; one past the last is not.
    records[0].lineType = "CONTINUOUS";
    Mod_DWG first;
    first.p_Linetype = "ByLayer";
    first.p_LayerNo = 0;
    EXPECT_EQ(first.Return_EntityLinetype(records), "CONTINUOUS");
    for (std::int32_t outsideNo : {9, 4, -1}) {
        Mod_DWG outside;
        outside.p_Linetype = "BYLAYER";
        outside.p_LayerNo = outsideNo;
        EXPECT_THROW(outside.Return_EntityLinetype(records), RuntimeError) << outsideNo;
    }
}

TEST(ImportLayers, LookupAndAdd) {
    CadImportLayerTable t;
    std::int32_t index = 7;
    for (const char* refused : {"$HIDDEN", "*ADSK", "BYLAYER", "ByBlock"}) {
        EXPECT_FALSE(Return_Layer_Usage(refused, t, index)) << refused;
        EXPECT_EQ(index, 7);
    }
    EXPECT_EQ(t.count, 0);
    EXPECT_TRUE(Return_Layer_Usage("KERB", t, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t.records[1].lineType, "CONTINUOUS");
    EXPECT_EQ(t.records[1].name, "KERB");
    EXPECT_FALSE(t.layerFlags[1]);
    EXPECT_TRUE(Return_Layer_Usage("Kerb", t, index));  // another layer
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(Return_Layer_Usage("KERB", t, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.names.size(), 3u);
    EXPECT_EQ(t.layerValues.size(), 3u);
    // Every list grows with the table; the rows the import adds keep 0 in
    // their own value and flag and are not marked.
    ASSERT_EQ(t.layerFlags.size(), 3u);
    ASSERT_EQ(t.records.size(), 3u);
    for (std::size_t k = 1; k <= 2; ++k) {
        EXPECT_FALSE(t.layerFlags[k]) << k;
        EXPECT_EQ(t.layerValues[k], 0) << k;
        EXPECT_EQ(t.records[k].flag, 0) << k;
    }
}

TEST(ImportLayers, TrueColours) {
    struct Case {
        int r, g, b;
        std::int32_t rgb;
    } cases[] = {{255, 255, 255, 0}, {255, 0, 0, 255}, {0, 255, 0, 65280}, {0, 0, 255, 16711680},
                 {255, 128, 0, 33023}, {254, 255, 255, 16777214}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        cad::Colour col;
        col.red = c.r;
        col.green = c.g;
        col.blue = c.b;
        EXPECT_EQ(Return_True_Colour(col), c.rgb) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ArcPoints, ThreePointForm) {
    Mod_DWG arc;
    arc.KeyType = "ARC";
    arc.Handle("2F1");
    arc.s_X = 2;
    arc.p_X1 = 0;
    arc.e_Y = 2;
    arc.e_Z = 44;
    arc.p_Z1 = 0;
    arc.Import_levels_as_Minus_Nine_Nine_Nine = true;
    std::vector<std::string> labels(1);
    std::vector<double> x(1), y(1), z(1);
    std::int32_t n = 0;
    arc.ExplodeARC(1, 1000, n, labels, x, y, z, 2.0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(labels[1], "CAD_ARC_2F1\\ST");
    EXPECT_EQ(labels[2], "CAD_ARC_2F1");
    EXPECT_EQ(labels[3], "CAD_ARC_2F1");
    EXPECT_EQ(x[1], 4);
    EXPECT_EQ(z[2], -1998);  // the missing level, times the block unit
    EXPECT_EQ(z[3], 88);
    EXPECT_EQ(y[3], 4);
    EXPECT_EQ(labels.size(), 4u);  // grown to hold the three points, no more
    EXPECT_EQ(x.size(), 4u);
    EXPECT_EQ(y.size(), 4u);
    EXPECT_EQ(z.size(), 4u);

    // Lists one entry short of the three points grow; lists that hold them
    // keep their size and what lies beyond.
    for (std::size_t size : {std::size_t{5}, std::size_t{6}, std::size_t{9}}) {
        std::vector<std::string> l(size, "keep");
        std::vector<double> xs(size, 7), ys(size, 7), zs(size, 7);
        std::int32_t count = 2;
        arc.ExplodeARC(1, 36, count, l, xs, ys, zs, 1.0);
        ASSERT_EQ(count, 5);
        const std::size_t expected = std::max<std::size_t>(size, 6);
        EXPECT_EQ(l.size(), expected) << size;
        EXPECT_EQ(xs.size(), expected) << size;
        EXPECT_EQ(ys.size(), expected) << size;
        EXPECT_EQ(zs.size(), expected) << size;
        EXPECT_EQ(l[2], "keep");
        EXPECT_EQ(l[3], "CAD_ARC_2F1\\ST");
        EXPECT_EQ(xs[3], 2);
        EXPECT_EQ(ys[5], 2);
        if (size > 6) {
            EXPECT_EQ(l[6], "keep");
        }
    }
}

TEST(ArcPoints, AQuarterArcAtThirtySixGivesNineStepsAndTheEndTwice) {
    struct Case {
        double resolution;
        int walked;
    } cases[] = {{36, 9}, {8, 3}, {7, 3}, {360, 90}, {1000, 250}};  // 250 steps outgrow the first 100 points
    for (const Case& c : cases) {
        Mod_DWG arc;
        arc.KeyType = "ARC";
        arc.Handle("A");
        // Centre (412030, 286030), radius 2, anticlockwise from east to north.
        arc.p_X1 = 412030;
        arc.p_Y1 = 286030;
        arc.p_Z1 = 44;
        arc.s_X = 412032;
        arc.s_Y = 286030;
        arc.e_X = 412030;
        arc.e_Y = 286032;
        arc.e_Z = 45;
        arc.p_Radius = 2;
        arc.p_startAngle = 0;
        arc.p_endAngle = 3.14159265358979 / 2;
        arc.p_arcLength = 3.14159265358979;
        std::vector<std::string> labels(1);
        std::vector<double> x(1), y(1), z(1);
        std::int32_t n = 0;
        arc.ExplodeARC(2, c.resolution, n, labels, x, y, z, 1.0);
        // n steps walk n + 1 points, the last on the arc's end (at the
        // centre's level); the end point follows it all the same.
        ASSERT_EQ(n, c.walked + 2) << c.resolution;
        EXPECT_NEAR(x[n - 1], 412030, 1e-9) << c.resolution;
        EXPECT_NEAR(y[n - 1], 286032, 1e-9) << c.resolution;
        EXPECT_EQ(labels[1], "CAD_ARC_A/ST");
        EXPECT_NEAR(x[1], 412032, 1e-9);
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(std::hypot(x[i] - 412030, y[i] - 286030), 2, 1e-9) << i;
            EXPECT_EQ(z[i], i == n ? 45 : 44);
        }
        EXPECT_EQ(labels[2], "CAD_ARC_A");
        // Anticlockwise: the walk goes north from the east point.
        EXPECT_GT(y[2], y[1]);
        EXPECT_EQ(x[n], 412030);
        EXPECT_EQ(y[n], 286032);
        // Grown from one entry to hold the points exactly.
        EXPECT_EQ(labels.size(), static_cast<std::size_t>(n) + 1);
        EXPECT_EQ(x.size(), labels.size());
        EXPECT_EQ(y.size(), labels.size());
        EXPECT_EQ(z.size(), labels.size());
    }
}

TEST(ArcPoints, TheCountComesFromTheDifferenceOfTheAngles) {
    // Quarter arcs of radius 2 about (412030, 286030), anticlockwise, at a
    // resolution of 36: 9 steps whatever the start angle. From north to west
    // (90 to 180 degrees), and from 300 to 45 degrees over 0, whose count
    // comes from |45 - 300| = 255 degrees: 25.5 steps, halved to even, 26.
    constexpr double kPi = 3.14159265358979;
    struct Case {
        double fromDegrees, toDegrees;
        int walked;
    } cases[] = {{90, 180, 9}, {300, 45, 26}, {180, 270, 9}};
    for (const Case& c : cases) {
        const double a1 = c.fromDegrees * kPi / 180, a2 = c.toDegrees * kPi / 180;
        const double sweep = std::fmod(a2 - a1 + 2 * kPi, 2 * kPi);
        Mod_DWG arc;
        arc.KeyType = "ARC";
        arc.Handle("B7");
        arc.p_X1 = 412030;
        arc.p_Y1 = 286030;
        arc.p_Z1 = 44;
        arc.e_Z = 44;
        arc.s_X = 412030 + 2 * std::cos(a1);
        arc.s_Y = 286030 + 2 * std::sin(a1);
        arc.e_X = 412030 + 2 * std::cos(a2);
        arc.e_Y = 286030 + 2 * std::sin(a2);
        arc.p_Radius = 2;
        arc.p_startAngle = a1;
        arc.p_endAngle = a2;
        arc.p_arcLength = 2 * sweep;
        std::vector<std::string> labels(1);
        std::vector<double> x(1), y(1), z(1);
        std::int32_t n = 0;
        arc.ExplodeARC(2, 36, n, labels, x, y, z, 1.0);
        ASSERT_EQ(n, c.walked + 2) << c.fromDegrees;
        // Every point on the drawn part: within half the sweep of its middle.
        const double middle = a1 + sweep / 2;
        for (int i = 1; i <= n; ++i) {
            const double at = std::atan2(y[i] - 286030, x[i] - 412030);
            EXPECT_LE(std::fabs(std::remainder(at - middle, 2 * kPi)), sweep / 2 + 1e-9) << c.fromDegrees << " " << i;
            EXPECT_NEAR(std::hypot(x[i] - 412030, y[i] - 286030), 2, 1e-9);
        }
        EXPECT_NEAR(x[1], arc.s_X, 1e-9);
        EXPECT_NEAR(y[n - 1], arc.e_Y, 1e-9);
    }
}

TEST(ArcPoints, ZeroLengthsAndLists) {
    Mod_DWG arc;
    arc.KeyType = "ARC";
    arc.Handle("A");
    arc.e_X = 5;
    std::vector<std::string> labels(20, "keep");
    std::vector<double> x(20, 7), y(20), z(20);
    std::int32_t n = 2;
    arc.ExplodeARC(2, 36, n, labels, x, y, z, 1.0);
    ASSERT_EQ(n, 3);  // no walked point: the end alone, without a start code
    EXPECT_EQ(labels[3], "CAD_ARC_A");
    EXPECT_EQ(x[3], 5);
    EXPECT_EQ(labels.size(), 20u);  // long enough lists keep their size
    EXPECT_EQ(labels[4], "keep");
    EXPECT_EQ(x[4], 7);

    // A stored length of 0 on an arc with a sweep: the walk cannot advance.
    Mod_DWG stuck;
    stuck.KeyType = "ARC";
    stuck.s_X = 2;
    stuck.e_Y = 2;
    stuck.p_Radius = 2;
    stuck.p_endAngle = 1.5;
    std::vector<std::string> l2(1);
    std::vector<double> x2(1), y2(1), z2(1);
    std::int32_t m = 0;
    stuck.ExplodeARC(2, 36, m, l2, x2, y2, z2, 1.0);
    EXPECT_EQ(m, 2);  // the start and the end
}

TEST(ArcPoints, ClockwiseArcsWalkToTheRight) {
    // Quarter arcs from north to east about the origin, clockwise, walked in
    // four even steps: point k lies k x 22.5 degrees round from north.
    for (double radius : {2.0, 0.5}) {
        const double quarter = radius * 3.14159265358979 / 2;
        std::vector<double> xs, ys;
        std::int32_t count = 0;
        Calc_Arc(0, radius, radius, 0, 0, 0, quarter / 4, radius, true, quarter, xs, ys, count);
        ASSERT_EQ(count, 5) << radius;
        for (int k = 1; k <= count; ++k) {
            const double turned = (k - 1) * 3.14159265358979 / 8;
            EXPECT_NEAR(xs[k], radius * std::sin(turned), 1e-9) << radius << " " << k;
            EXPECT_NEAR(ys[k], radius * std::cos(turned), 1e-9) << radius << " " << k;
        }
        EXPECT_EQ(xs.size(), 101u);
        EXPECT_EQ(ys.size(), 101u);
    }
    // A longer total length than the arc's own stops at the arc's end.
    std::vector<double> xs, ys;
    std::int32_t count = 0;
    Calc_Arc(0, 2, 2, 0, 0, 0, 0.5, 2, true, 3.14159265358979, xs, ys, count);
    ASSERT_EQ(count, 7);  // 0, 0.5 ... 3.0 along an arc of length pi
    EXPECT_GT(xs[2], 0);  // heading east
    for (int i = 1; i <= count; ++i) EXPECT_NEAR(std::hypot(xs[i], ys[i]), 2, 1e-9);
}

TEST(ArcPoints, LongWalksGrowBothListsByAHundredAtATime) {
    // 250 steps along a quarter arc: 251 points. The lists hold 0..100, grow
    // to 0..201 at point 101 and to 0..302 at point 202.
    const double quarter = 2 * 3.14159265358979 / 2;
    std::vector<double> xs, ys;
    std::int32_t count = 0;
    Calc_Arc(0, 2, 2, 0, 0, 0, quarter / 250, 2, true, quarter, xs, ys, count);
    ASSERT_EQ(count, 251);
    EXPECT_EQ(xs.size(), 303u);
    EXPECT_EQ(ys.size(), 303u);
    EXPECT_NEAR(xs[251], 2, 1e-9);
    EXPECT_NEAR(ys[251], 0, 1e-9);
    EXPECT_NEAR(xs[126], 2 * std::sin(3.14159265358979 / 4), 1e-9);  // half way
}

TEST(CadText, FormattingCodes) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {""}},
        {"A\\PB", {"A", "B"}},
        {"{\\fArial|b0|i0;Level}", {"Level"}},
        {"{\\fArial;Manhole} {\\H0.5x;MH1}", {"Manhole MH1"}},
        {"\\H2xno end", {"\\H2xno end"}},
        {"\\f;Level", {"Level"}},  // a code with an empty value
        {"\\A1;Cover\\P{\\C1;47.250}", {"Cover", "47.250"}},
        {"\\LUnder\\l \\Oover\\o", {"Under over"}},
        {"1\\S1^2; in", {"11/2 in"}},
        {"a\\~b \\\\ \\{x\\}", {"a b \\ {x}"}},
        // A stack without its end is left as it stands; an empty one goes.
        {"\\S1^2 in", {"\\S1^2 in"}},
        {"A\\S;B;C", {"AB;C"}},
        // A backslash before a letter that is no code stays: a path in a note.
        {"C:\\Drainage", {"C:\\Drainage"}},
        // The special characters of a drawing's texts.
        {"%%c225 PVC", {"\xD8" "225 PVC"}},
        {"FALL 1.5%%d, %%P0.01, 5%%%", {"FALL 1.5\xB0, \xB1" "0.01, 5%"}},
        {"%%uKERB%%u %%OLINE%%o %%kX%%k", {"KERB LINE X"}},
        {"%%065B %%216", {"AB \xD8"}},
        {"%%0 %%x 50%", {"%%0 %%x 50%"}},  // no character of its own: left as it stands
        {"%%255 %%256 %%1", {"\xFF %%256 \x01"}},  // 1 to 255 are characters; 256 names none
        {"%%0655", {"A5"}},  // three digits at most: 065, then a 5
        {"DN150\\", {"DN150\\"}},  // a backslash at the very end stays
        {"{\\fArial;%%c150}\\P%%d", {"\xD8" "150", "\xB0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CadTextLines(c.text), c.lines) << c.text;
    EXPECT_EQ(CadTextOneLine("A\\PB"), "A B");
}
