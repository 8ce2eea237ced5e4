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
    Mod_DWG outside;
    outside.p_Linetype = "BYLAYER";
    outside.p_LayerNo = 9;
    EXPECT_THROW(outside.Return_EntityLinetype(records), RuntimeError);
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
    std::vector<double> xs, ys;
    std::int32_t count = 0;
    // Quarter arc from north to east about the origin, clockwise.
    Calc_Arc(0, 2, 2, 0, 0, 0, 0.5, 2, true, 3.14159265358979, xs, ys, count);
    ASSERT_GE(count, 6);
    EXPECT_NEAR(xs[1], 0, 1e-12);
    EXPECT_NEAR(ys[1], 2, 1e-12);
    EXPECT_GT(xs[2], 0);  // heading east
    for (int i = 1; i <= count; ++i) EXPECT_NEAR(std::hypot(xs[i], ys[i]), 2, 1e-9);
    EXPECT_EQ(xs.size(), 101u);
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
        {"\\A1;Cover\\P{\\C1;47.250}", {"Cover", "47.250"}},
        {"\\LUnder\\l \\Oover\\o", {"Under over"}},
        {"1\\S1^2; in", {"11/2 in"}},
        {"a\\~b \\\\ \\{x\\}", {"a b \\ {x}"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CadTextLines(c.text), c.lines) << c.text;
    EXPECT_EQ(CadTextOneLine("A\\PB"), "A B");
}
