#include "exchange/terrain/TerrainExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "common/document/DocumentState.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/TextHelpers.h"
#include "common/window/MainMenus.h"
#include "exchange/terrain/ArrowExport.h"
#include "exchange/terrain/FeatureFile.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "exchange/terrain/NodeExport.h"
#include "exchange/terrain/PipeExport.h"
#include "exchange/terrain/PresentationExport.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "exchange/terrain/TrenchExport.h"
#include "ground/models/CoordinateFileReader.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::exchange {
namespace {

struct Record {
    std::int32_t number;
    std::string code;
    double e, n, l;
};

std::vector<Record> Records(const std::string& gpf) {
    std::vector<Record> out;
    for (const auto& line : SplitLines(gpf)) {
        if (line.empty() || line[0] == ';') continue;
        const auto f = Split(line, ",");
        auto unq = [](const std::string& s) { return s.substr(1, s.size() - 2); };
        out.push_back({static_cast<std::int32_t>(Val(f[0])), unq(f[1]), Val(unq(f[2])), Val(unq(f[3])),
                       Val(unq(f[4]))});
    }
    return out;
}

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = &st.layOut(30);
        gProjectFolder = st.dir.path().string() + "/";
        gSysPath = st.dir.path().string() + "/";
        ResetTerrainExportState();
        gArrowSpacing = 10;
        gUsersLengthChoice = 2;
    }
    void TearDown() override {
        gShowTerrainExportDlg = nullptr;
        ResetDefinitionCollections();
        ResetTerrainExportState();
        gProjectFolder.clear();
        gSysPath.clear();
        gArrowSpacing = 10;
        gUsersLengthChoice = 2;
        gNumberFormat = "0.000";
    }
    void node(int row, const std::string& id, double e, double n, double cover, double invert,
              const std::string& type = "") {
        test::SetNode(*g, row, id, CStr(e), CStr(n));
        g->setText(kNodesSheet, gColNodeCoverLevel, row, CStr(cover));
        g->setText(kNodesSheet, gColNodeInvertLevel, row, CStr(invert));
        g->setText(kNodesSheet, gColNodeType, row, type);
    }
    void comp(int row, const std::string& id, const std::string& excavation = "") {
        g->setText(kNodeCompSheet, gColNodeCompId, row, id);
        g->setText(kNodeCompSheet, gColNodeCompExcavation, row, excavation);
    }
    void pipe(int row, const std::string& down, const std::string& up, double downLevel, double upLevel,
              const std::string& guid) {
        test::SetPipe(*g, row, down, up, guid);
        g->setText(kPipesSheet, gColPipeDownOutlet, row, CStr(downLevel));
        g->setText(kPipesSheet, gColPipeUpOutlet, row, CStr(upLevel));
    }
    static ManholeDetails Chamber(const std::string& id, const std::string& cls, double length, double width,
                                  double wall, std::int32_t colour, const std::string& layer) {
        ManholeDetails d;
        d.ID = id;
        d.mhClassType = cls;
        d.mhLength = length;
        d.mhWidth = width;
        d.mhWallWidth = wall;
        d.mhColor = colour;
        d.mhCADlayer = layer;
        return d;
    }

    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    std::string problems;
};

TEST_F(TerrainTest, RectangularChamberRings) {
    ReplaceDefinitionCollections({Chamber("MH-R", "inspection chamber", 1.5, 1.2, 0.2, 255, "Manholes")}, {}, {}, {});
    node(1, "MH1", 100, 200, 50, 48, "mh-r");
    comp(1, "MH1", "-0.3");
    std::string gpf;
    ExportNodes(gpf, *g, problems, 0);
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 8u);
    const double inner[4][2] = {{99.4, 200.75}, {100.6, 200.75}, {100.6, 199.25}, {99.4, 199.25}};
    const double outer[4][2] = {{99.2, 200.95}, {100.8, 200.95}, {100.8, 199.05}, {99.2, 199.05}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r[i].e, inner[i][0], 1e-9);
        EXPECT_NEAR(r[i].n, inner[i][1], 1e-9);
        EXPECT_EQ(r[i].l, 50);
        EXPECT_NEAR(r[4 + i].e, outer[i][0], 1e-9);
        EXPECT_NEAR(r[4 + i].n, outer[i][1], 1e-9);
        EXPECT_NEAR(r[4 + i].l, 47.7, 1e-9);
    }
    EXPECT_EQ(r[0].code, "INSPECTIONCHAMBER/ST/RGB255");
    EXPECT_EQ(r[1].code, "INSPECTIONCHAMBER/RGB255");
    EXPECT_EQ(r[3].code, "INSPECTIONCHAMBER/CL/RGB255");
    EXPECT_EQ(r[4].code, "INSPECTIONCHAMBER/ST/RGB255");
    EXPECT_EQ(r[7].code, "INSPECTIONCHAMBER/CL/RGB255");
    EXPECT_EQ(r[7].number, 8);
    ASSERT_EQ(gNodeCodes.size(), 1u);
    EXPECT_EQ(gNodeCodes[0].Layer, "Manholes");
    EXPECT_TRUE(gNodeCodes[0].Breakline);

    // A quarter turn clockwise.
    g->setText(kNodesSheet, gColNodeRotation, 1, "90'00'00.0");
    gPointNumber = 0;
    gpf.clear();
    ExportNodes(gpf, *g, problems, 0);
    const auto t = Records(gpf);
    EXPECT_NEAR(t[0].e, 100.75, 1e-9);
    EXPECT_NEAR(t[0].n, 200.6, 1e-9);
    EXPECT_TRUE(problems.empty()) << problems;
    // A chamber narrower than a metre is a rectangle all the same.
    ReplaceDefinitionCollections({Chamber("MH-S", "inspection chamber", 0.9, 0.6, 0.1, 255, "Manholes")}, {}, {}, {});
    g->setText(kNodesSheet, gColNodeType, 1, "MH-S");
    g->setText(kNodesSheet, gColNodeRotation, 1, "");
    gpf.clear();
    ExportNodes(gpf, *g, problems, 0);
    const auto s = Records(gpf);
    ASSERT_EQ(s.size(), 8u);
    const double smallInner[4][2] = {{99.7, 200.45}, {100.3, 200.45}, {100.3, 199.55}, {99.7, 199.55}};
    const double smallOuter[4][2] = {{99.6, 200.55}, {100.4, 200.55}, {100.4, 199.45}, {99.6, 199.45}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s[i].e, smallInner[i][0], 1e-9);
        EXPECT_NEAR(s[i].n, smallInner[i][1], 1e-9);
        EXPECT_NEAR(s[4 + i].e, smallOuter[i][0], 1e-9);
        EXPECT_NEAR(s[4 + i].n, smallOuter[i][1], 1e-9);
    }
}

TEST_F(TerrainTest, CircularChamberSteps) {
    EXPECT_DOUBLE_EQ(ArcStepAngle(5.01), TWO_PI / 72);
    EXPECT_DOUBLE_EQ(ArcStepAngle(5), TWO_PI / 36);
    EXPECT_DOUBLE_EQ(ArcStepAngle(2.01), TWO_PI / 36);
    EXPECT_DOUBLE_EQ(ArcStepAngle(2), TWO_PI / 18);
    struct Case {
        double length, wall;
        std::size_t innerPoints, outerPoints;
    } cases[] = {{1.5, 0.1, 19, 19}, {5, 0.1, 37, 73}, {5.01, 0.1, 73, 73}, {4.9, 0.2, 37, 73}};
    for (const auto& c : cases) {
        ReplaceDefinitionCollections({Chamber("C", "storm", c.length, 0, c.wall, 0, "")}, {}, {}, {});
        node(1, "MH1", 100, 200, 50, 48, "C");
        comp(1, "MH1");
        std::string gpf;
        gPointNumber = 0;
        ExportNodes(gpf, *g, problems, 1);
        const auto r = Records(gpf);
        ASSERT_EQ(r.size(), c.innerPoints + c.outerPoints) << c.length;
        EXPECT_NEAR(r[0].e, 100, 1e-9);
        EXPECT_NEAR(r[0].n, 200 + c.length / 2, 1e-9);  // due north first
        EXPECT_GT(r[1].e, 100);                          // then clockwise
        EXPECT_EQ(r[0].code, "C/ST/RGB0");
        EXPECT_EQ(r[c.innerPoints - 1].code, "C/CL/RGB0");
        EXPECT_NEAR(r[c.innerPoints - 1].n, 200 + c.length / 2, 1e-9);  // back to north
        EXPECT_EQ(r[c.innerPoints].code, "C/ST/RGB0");
        EXPECT_EQ(r[c.innerPoints].l, 48);  // empty Excavation: the invert
        EXPECT_NEAR(r[c.innerPoints].n, 200 + c.length / 2 + c.wall, 1e-9) << c.length;  // the wall's outside
    }
    // A node of no type, or of one the library lacks: a ring 1 mm across,
    // one 1 mm further out, in colour 0.
    ReplaceDefinitionCollections({}, {}, {}, {});
    gNumberFormat = "0.000000";
    for (const char* type : {"", "NOSUCH"}) {
        node(1, "MH1", 100, 200, 50, 48, type);
        comp(1, "MH1");
        std::string gpf;
        gPointNumber = 0;
        ExportNodes(gpf, *g, problems, 1);
        const auto r = Records(gpf);
        ASSERT_EQ(r.size(), 19u + 19u) << type;
        const std::string code = type;  // labelled by type
        EXPECT_EQ(r[0].code, code + "/ST/RGB0");
        EXPECT_NEAR(r[0].n, 200.0005, 1e-7) << type;   // half of 1 mm
        EXPECT_EQ(r[19].code, code + "/ST/RGB0");
        EXPECT_NEAR(r[19].n, 200.0015, 1e-7) << type;  // and 1 mm of wall
    }
}

TEST_F(TerrainTest, NodeCodesKeepTheFirstAndOrphanRowsAreLeftOut) {
    ReplaceDefinitionCollections({Chamber("A", "storm", 1, 0, 0.1, 111, "L1"), Chamber("B", "storm", 1, 0, 0.1, 222, "L2")},
                                 {}, {}, {});
    node(1, "MH1", 100, 200, 50, 48, "A");
    node(2, "MH2", 110, 200, 50, 48, "B");
    comp(1, "MH1");
    comp(2, "MH2");
    comp(3, "MH9");  // no such node
    gNodeCodes.push_back({"OLDNODE", true, "-SOLID", 0, 0.2, "Old"});  // left by an earlier run
    std::string gpf;
    ExportNodes(gpf, *g, problems, 0);
    ASSERT_EQ(gNodeCodes.size(), 1u);
    EXPECT_EQ(gNodeCodes[0].Colour, 111);
    EXPECT_EQ(gNodeCodes[0].Layer, "L1");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 4u * 19u);
    EXPECT_EQ(r.back().code, "STORM/CL/RGB222");
    EXPECT_NE(problems.find("ExportNodes: node MH9"), std::string::npos);
}

TEST_F(TerrainTest, BaseCodes) {
    EXPECT_EQ(BaseCode(0, "inspection chamber", "t", "l"), "INSPECTIONCHAMBER");
    EXPECT_EQ(BaseCode(1, "c", "Manhole Type A", "l"), "MANHOLETYPEA");
    EXPECT_EQ(BaseCode(2, "", "", ""), "_");
    EXPECT_EQ(BaseCode(3, "c", "t", "cad layer"), "CADLAYER");
    std::string gpf;
    AppendGroundPlotRecord(gpf, "", kStart, 0, 12.5, -3, -0.25);
    EXPECT_EQ(gpf, "1,\"/ST/RGB0\",\"12.500\",\"-3.000\",\"-0.250\"\r\n");
    // The coordinates follow the worksheet number format.
    gNumberFormat = "0.00";
    gpf.clear();
    AppendGroundPlotRecord(gpf, "MH", kClose, 65280, 12.5, 300020.126, -0.254);
    EXPECT_EQ(gpf, "2,\"MH/CL/RGB65280\",\"12.50\",\"300020.13\",\"-0.25\"\r\n");
}

TEST_F(TerrainTest, StraightAndCurvedPipes) {
    PipeDetails d;
    d.ID = "150";
    d.pClassType = "Storm";
    d.pFeature = "dashed";
    d.pInternalDia = 0.15;
    d.pColor = 65280;
    ReplaceDefinitionCollections({}, {d}, {}, {});
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "MH2", 30, 20, 11.5, 9.9);
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeType, 1, "150");
    std::string gpf;
    ExportPipes(gpf, *g, problems, 0);
    auto r = Records(gpf);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].code, "STORM/ST/RGB65280/NL");
    EXPECT_EQ(r[1].code, "STORM/RGB65280/NL");
    EXPECT_NEAR(r[0].e, 10, 1e-9);
    EXPECT_EQ(r[0].l, 9.5);
    EXPECT_NEAR(r[1].e, 30, 1e-9);
    EXPECT_EQ(r[1].l, 9.9);
    ASSERT_EQ(gPipeCodes.size(), 1u);
    EXPECT_EQ(gPipeCodes[0].CodeReference, "-DASHED");
    EXPECT_EQ(gPipeCodes[0].Thickness, 0.15);
    EXPECT_FALSE(gPipeCodes[0].Breakline);

    // A curved pipe from its up end along its arc, the down end last.
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    gpf.clear();
    ExportPipes(gpf, *g, problems, 1);
    r = Records(gpf);
    // An arc of 2 * 30 * asin(10 / 30) = 20.390 with a point every metre and
    // its end; the levels run by distance along it, 9.9 at the up end to 9.5
    // at the down end (the chord's grade would end at 9.492).
    ASSERT_EQ(r.size(), 22u);
    EXPECT_NEAR(r.front().e, 30, 1e-6);
    EXPECT_NEAR(r.back().e, 10, 1e-6);
    EXPECT_EQ(r.front().l, 9.9);
    EXPECT_EQ(r[10].l, 9.704);  // 9.9 - 0.4 * 10 / 20.390
    EXPECT_EQ(r[20].l, 9.508);
    EXPECT_EQ(r.back().l, 9.5);
    EXPECT_EQ(r.front().code, "150/ST/RGB65280/NL");
    EXPECT_TRUE(problems.empty()) << problems;

    // A pipe to a node that is not there is left out, with a line.
    pipe(2, "MH2", "MH7", 9.9, 10.2, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    pipe(3, "", "MH2", 9.9, 10.2, "{A1B2C3D4-0000-4000-8000-000000000003}");  // its down node not named
    gpf.clear();
    ExportPipes(gpf, *g, problems, 1);
    EXPECT_NE(problems.find("ExportPipes: pipe MH2~MH7"), std::string::npos);
    EXPECT_NE(problems.find("ExportPipes: pipe ~MH2: its ends cannot be placed"), std::string::npos) << problems;
    // A pipe row without its GUID has no ends to place: left out with a
    // line, not drawn from the grid's origin to the origin.
    pipe(4, "MH1", "MH2", 9.5, 9.9, "");
    gpf.clear();
    problems.clear();
    ExportPipes(gpf, *g, problems, 1);
    EXPECT_EQ(Records(gpf).size(), 22u);  // row 1's arc alone
    EXPECT_NE(problems.find("ExportPipes: pipe MH1~MH2: its ends cannot be placed"), std::string::npos) << problems;
    g->setText(kPipesSheet, gColPipeDownId, 4, "");
    g->setText(kPipesSheet, gColPipeUpId, 4, "");
    // A pipe type the library lacks: its code has no thickness, colour or line style.
    for (int row : {2, 3}) {
        g->setText(kPipesSheet, gColPipeDownId, row, "");
        g->setText(kPipesSheet, gColPipeUpId, row, "");
    }
    g->setText(kPipesSheet, gColPipeType, 1, "999");
    gpf.clear();
    problems.clear();
    ExportPipes(gpf, *g, problems, 1);
    ASSERT_EQ(gPipeCodes.size(), 1u);
    EXPECT_EQ(gPipeCodes[0].Code, "999");
    EXPECT_EQ(gPipeCodes[0].Thickness, 0);
    EXPECT_EQ(gPipeCodes[0].Colour, 0);
    EXPECT_EQ(gPipeCodes[0].CodeReference, "-");
    // A level too large for a number is no number, as typed text is (the
    // worksheet marks it): nothing is raised and the export goes on.
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "1E400");
    gpf.clear();
    problems.clear();
    ExportPipes(gpf, *g, problems, 1);
    EXPECT_FALSE(gpf.empty());
    EXPECT_EQ(problems.find("ExportPipes: 6, "), std::string::npos) << problems;
}

// A run-time error in one row is one problem line, "ExportPipes: ", its
// number, ", " and its description, and the rows after it are still
// written. Row 1 is nearly a half circle of radius 10,000 km, some
// 31,000 km of arc: at a point every 10 m that is over a million points,
// more than a walk along a line may make.
TEST_F(TerrainTest, AnErrorInOnePipeIsReportedAndTheRestAreWritten) {
    node(1, "MH1", 10, 20, 11, 9.5);  // down
    node(2, "MH2", 2e7, 20, 11.5, 9.9);
    node(3, "MH3", 30, 20, 11.5, 9.9);
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeRadius, 1, "1E7");
    pipe(2, "MH1", "MH3", 9.5, 9.9, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    std::string gpf;
    ExportPipes(gpf, *g, problems, 1);
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 2u) << problems;  // row 2, straight: its two ends
    EXPECT_NEAR(r[1].e, 30, 1e-9);
    EXPECT_EQ(problems.find("ExportPipes: 5, "), 0u) << problems;
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
}

TEST_F(TerrainTest, PointIntervals) {
    const double cases[][2] = {{100.5, 10}, {100, 5}, {50.01, 5}, {50, 2}, {25.5, 2}, {25, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(PointIntervalByLength(c[0]), c[1]) << c[0];
}

TEST_F(TerrainTest, FlowArrow) {
    node(1, "MH1", 0, 20, 11, 10);  // down
    node(2, "MH2", 0, 0, 12, 10);   // up, due south of it
    pipe(1, "MH1", "MH2", 10, 10, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    gNumberFormat = "0.0000";
    std::string gpf;
    ExportArrows(gpf, *g, problems, "Flow Arrow");
    gNumberFormat = "0.000";
    auto r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[1].e, 0, 1e-9);
    EXPECT_NEAR(r[1].n, 18, 1e-9);
    EXPECT_NEAR(r[0].e, 0.5 * std::sin(PI / 8), 5e-5);
    EXPECT_NEAR(r[0].n, 18 - 0.5 * std::cos(PI / 8), 5e-5);
    EXPECT_NEAR(r[2].e, -0.5 * std::sin(PI / 8), 5e-5);
    EXPECT_NEAR(r[2].n, 18 - 0.5 * std::cos(PI / 8), 5e-5);
    EXPECT_NEAR(r[0].e, 0.1913, 5e-5);
    EXPECT_NEAR(r[0].n, 17.5381, 5e-5);
    EXPECT_EQ(r[0].code, "FlowArrow/ST/RGB0");
    EXPECT_EQ(r[1].code, "FlowArrow/RGB0");
    ASSERT_EQ(gArrowCodes.size(), 1u);
    EXPECT_EQ(gArrowCodes[0].Code, "FlowArrow");

    // The level p percent of the way from the down to the up level.
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "11");
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    r = Records(gpf);
    for (const auto& p : r) EXPECT_NEAR(p.l, 10.1, 1e-9);

    // p = 100 puts a straight pipe's tip at its up node.
    gArrowSpacing = 100;
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    r = Records(gpf);
    EXPECT_NEAR(r[1].n, 0, 1e-9);
    EXPECT_TRUE(problems.empty()) << problems;

    // A curved pipe of no length with p = 100 ends (no endless series).
    g->setText(kNodesSheet, gColNodeNorthing, 2, "20");
    g->setText(kPipesSheet, gColPipeRadius, 1, "5");
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    EXPECT_EQ(Records(gpf).size(), 3u);

    // With p = 100 a curved pipe's tip is at its down end, the barbs turned
    // by the bearing from the up node: east, from MH2 20 m west of MH1.
    g->setText(kNodesSheet, gColNodeEasting, 2, "-20");
    g->setText(kPipesSheet, gColPipeRadius, 1, "15");
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[1].e, 0, 1e-9);
    EXPECT_NEAR(r[1].n, 20, 1e-9);
    EXPECT_NEAR(r[0].e, -0.5 * std::sin(3 * PI / 8), 5e-4);  // -0.462
    EXPECT_NEAR(r[0].n, 20 - 0.5 * std::cos(3 * PI / 8), 5e-4);  // 19.809
    EXPECT_NEAR(r[2].n, 20 + 0.5 * std::cos(3 * PI / 8), 5e-4);  // 20.191

    // A hair under 100 the tip is a hair from the up node MH2, not a
    // million-point walk along the arc that gives up.
    gArrowSpacing = 99.99999;
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[1].e, -20, 1e-5);
    EXPECT_NEAR(r[1].n, 20, 1e-5);
    EXPECT_TRUE(problems.empty()) << problems;

    // With p = 0 the tip is on the down end too, and points the way the arc
    // runs there. The centre of the arc of radius 15 from MH2 to MH1 is
    // sqrt(15^2 - 10^2) = 11.1803 south of the chord's middle (-10, 20), so at
    // MH1 the arc runs along (11.1803, -10) / 15; the barbs' middle stands
    // 0.5 cos(pi/8) back up it.
    gArrowSpacing = 0;
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    const double ux = std::sqrt(125.0) / 15, uy = -10.0 / 15, back = 0.5 * std::cos(PI / 8);
    EXPECT_NEAR(r[1].e, 0, 5e-4);
    EXPECT_NEAR(r[1].n, 20, 5e-4);
    EXPECT_NEAR((r[0].e + r[2].e) / 2, -back * ux, 1e-3);      // -0.344
    EXPECT_NEAR((r[0].n + r[2].n) / 2, 20 - back * uy, 1e-3);  // 20.308
    EXPECT_TRUE(problems.empty()) << problems;
}

// Either end of the pipe may be the Nodes sheet's first row.
TEST_F(TerrainTest, ArrowsOfPipesWhoseNodesStandOnTheFirstRow) {
    struct Case {
        int upRow, downRow;
    } cases[] = {{1, 2}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("up node on row " + std::to_string(c.upRow));
        node(c.downRow, "MH1", 0, 20, 11, 10);
        node(c.upRow, "MH2", 0, 0, 12, 10);
        pipe(1, "MH1", "MH2", 10, 10.2, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        std::string gpf;
        problems.clear();
        ExportArrows(gpf, *g, problems, "FLOW");
        // The slope length is sqrt(20^2 + 0.2^2) = 20.0010: the tip 0.9 of it
        // north of MH2 (18.0009), the barbs 0.5 m back at 22.5 degrees either
        // side (0.1913 across, 0.4619 back); level 10 + 0.1 x 0.2.
        EXPECT_EQ(gpf, "1,\"FLOW/ST/RGB0\",\"0.191\",\"17.539\",\"10.020\"\r\n"
                       "2,\"FLOW/RGB0\",\"0.000\",\"18.001\",\"10.020\"\r\n"
                       "3,\"FLOW/RGB0\",\"-0.191\",\"17.539\",\"10.020\"\r\n");
        EXPECT_TRUE(problems.empty()) << problems;
        ResetTerrainExportState();
    }
}

// A straight pipe's arrow points downstream whichever way the pipe runs: the
// tip 90 percent of the slope length from the up node towards the down node,
// the barbs half a metre back at 22.5 degrees either side, all at the level
// 10 percent of the way from the down level; a pipe under a metre long too.
TEST_F(TerrainTest, StraightArrowsPointDownstreamWhicheverWayThePipeRuns) {
    struct Case {
        const char* what;
        double upE, upN, upLevel, downE, downN, downLevel;
    } const cases[] = {
        {"east", 400100, 300200, 10.2, 400120, 300200, 10.0},
        {"south-west, 0.8 m", 400100, 300200, 10.02, 400099.52, 300199.36, 10.0},
    };
    gNumberFormat = "0.000000";
    for (const Case& c : cases) {
        node(1, "MH1", c.downE, c.downN, c.downLevel + 1.5, c.downLevel);
        node(2, "MH2", c.upE, c.upN, c.upLevel + 1.5, c.upLevel);
        pipe(1, "MH1", "MH2", c.downLevel, c.upLevel, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        std::string gpf;
        problems.clear();
        ExportArrows(gpf, *g, problems, "FLOW");
        const auto r = Records(gpf);
        ASSERT_EQ(r.size(), 3u) << c.what << problems;
        const double dE = c.downE - c.upE, dN = c.downN - c.upN, rise = c.upLevel - c.downLevel;
        const double plan = std::hypot(dE, dN), slope = std::sqrt(plan * plan + rise * rise);
        const double b = std::atan2(dE, dN);
        const double tipE = c.upE + 0.9 * slope * dE / plan, tipN = c.upN + 0.9 * slope * dN / plan;
        EXPECT_NEAR(r[1].e, tipE, 2e-6) << c.what;
        EXPECT_NEAR(r[1].n, tipN, 2e-6) << c.what;
        EXPECT_NEAR(r[0].e, tipE - 0.5 * std::sin(b - PI / 8), 2e-6) << c.what;
        EXPECT_NEAR(r[0].n, tipN - 0.5 * std::cos(b - PI / 8), 2e-6) << c.what;
        EXPECT_NEAR(r[2].e, tipE - 0.5 * std::sin(b + PI / 8), 2e-6) << c.what;
        EXPECT_NEAR(r[2].n, tipN - 0.5 * std::cos(b + PI / 8), 2e-6) << c.what;
        for (const auto& p : r) EXPECT_NEAR(p.l, c.downLevel + 0.1 * rise, 2e-6) << c.what;
        EXPECT_TRUE(problems.empty()) << problems;
        ResetTerrainExportState();
    }
}

TEST_F(TerrainTest, EmptyFeatureFileHasTwelveLines) {
    const std::string text = FeatureFileText();
    const auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1],
              "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,"
              "Thickness,Text Position,Annotation Text,Layer,Decimal Places,Font,Code Plane,Height,Texture,Style,"
              "Manhole");
    EXPECT_EQ(lines[4], "[Breaklines Header]");
    EXPECT_EQ(lines[5],
              "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,"
              "Smoothing,Breakline,Parallel,Thickness,Text Position,Annotation Text,Layer,Decimal Places,Font,Block,"
              "Scale To Next,Annotate 1st Only,Code Plane,Height,Pipe,Column Text");
    EXPECT_EQ(lines[8], "[Lines Header]");
    EXPECT_EQ(lines[9],
              "Code=Code Reference,Colour,Pen,Use,Layer No.,Def Annotation,Text Size,Text X,Text Y,Size X,Size Y,"
              "Smoothing,Parallel,Thickness,Text Position,Annotation Text,Layer,Decimal Places,Font,Block,"
              "Scale To Next,Annotate 1st Only,Code Plane,Height,Texture,Pipe,Column Text");
    EXPECT_TRUE(text.ends_with("[Lines]\r\n\r\n"));
    EXPECT_EQ(lines[0], "[Points Header]");
    EXPECT_EQ(lines[2], "[Points]");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[6], "[Break Lines]");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[10], "[Lines]");
    EXPECT_EQ(lines[11], "");
    FeatureCodeEntry node{"MH", true, "-SOLID", 255, 0.2, "Manholes"};
    EXPECT_EQ(FeatureDefinitionLine(node, true),
              "MH=-SOLID,255, 0, -1, , 0, 0, 0, 0, 0, 0, 0, 1, 0,0.2, 0, \"\",Manholes, 0, , 0, 0, 0, 0, 0, , , 0,");
    FeatureCodeEntry arrow{"", false, "-SOLID", -1, 0.15, "Arrows"};
    EXPECT_EQ(FeatureDefinitionLine(arrow, false),
              "=-SOLID,-1, 0, -1, , 0, 0, 0, 0, 0, 0, 0, 0,0.15, 0, \"\",Arrows, 0, , 0, 0, 0, 0, 0, , , 0,");
    gArrowCodes.push_back(arrow);
    gNodeCodes.push_back(node);
    const auto withCodes = SplitLines(FeatureFileText());
    EXPECT_EQ(withCodes[7].rfind("MH=", 0), 0u);
    EXPECT_EQ(withCodes[12].rfind("=-SOLID", 0), 0u);
}

TEST_F(TerrainTest, FileNames) {
    EXPECT_EQ(GroundPlotFileName("/p/survey"), "/p/survey.gpf");
    EXPECT_EQ(GroundPlotFileName("/p/SITE.GPF"), "/p/SITE.GPF");
    EXPECT_EQ(PresentationFileName("/p/SITE.GPF"), "/p/SITE.prs");
    EXPECT_EQ(FeatureFileName("/p/SITE.GPF"), "/p/SITE_features.ini");
    EXPECT_EQ(PresentationFileName("/p/a.gpf.d/x.gpf"), "/p/a.gpf.d/x.prs");
}

TEST_F(TerrainTest, WholeExportReadsBackAsAGroundModel) {
    ReplaceDefinitionCollections({Chamber("MH-R", "storm", 1.5, 1.2, 0.2, 255, "Manholes")}, {}, {}, {});
    node(1, "mh1", 400010, 300020, 11, 9.5, "MH-R");
    node(2, "MH2", 400030, 300020, 11.5, 9.9, "MH-R");
    comp(1, "mh1", "-0.3");
    comp(2, "MH2", "-0.3");
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const std::string network = st.dir.file("net.pvx");
    test::writeFileBytes(network, "[GEOTAG LIB]\r\nlib=/photos/site.jqv\r\n");
    TerrainExportOptions o;
    for (int i : {1, 2, 4, 5, 6}) o.chkItems[i] = true;
    const std::string gpfName = st.dir.file("survey.gpf");
    const auto r = WriteTerrainMapFiles(*g, o, gpfName, network);
    EXPECT_TRUE(r.fileErrors.empty());
    EXPECT_TRUE(r.problems.empty()) << r.problems;

    const std::string gpf = test::readFileBytes(gpfName);
    EXPECT_EQ(gpf.rfind(";KYR GROUND PLOT FILE VERSION 2\r\n", 0), 0u);
    const auto recs = Records(gpf);
    ASSERT_EQ(recs.size(), 16u + 2u + 3u);
    for (std::size_t i = 0; i < recs.size(); ++i) EXPECT_EQ(recs[i].number, static_cast<std::int32_t>(i + 1));

    ScriptedUi ui;
    UiOverride use(ui);
    EXPECT_EQ(ground::CheckCoordinateVersion(gpfName), 2);
    ground::SplitTextArray labels;
    ground::SplitArray<double> X, Y, Z;
    ground::ModelPointRecords model;
    std::int32_t count = 0;
    bool ok = false;
    ground::ReadCoordinateFileV2(gpfName, labels, X, Y, Z, count, model, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, static_cast<std::int32_t>(recs.size()));
    for (std::int32_t i = 1; i <= count; ++i) {
        EXPECT_EQ(labels[i], recs[i - 1].code);
        EXPECT_NEAR(X[i], recs[i - 1].e, 1e-9);
        EXPECT_NEAR(Y[i], recs[i - 1].n, 1e-9);
        EXPECT_NEAR(Z[i], recs[i - 1].l, 1e-9);
    }

    const std::string prs = test::readFileBytes(st.dir.file("survey.prs"));
    EXPECT_EQ(prs.rfind(";Presentation File - FORMAT V1.0\r\n\r\n[Features]\r\nFeatures File=" +
                            st.dir.file("survey_features.ini") + "\r\n[Free Text]\r\n",
                        0),
              0u)
        << prs;
    EXPECT_NE(prs.find("400010,300020,\"9.500\",0.75,0,\"Text\",\"Arial\",\"MH1\",0\r\n"), std::string::npos);
    EXPECT_TRUE(prs.ends_with("\r\n[GEOTAG LIB]\r\nlib=/photos/site.jqv\r\n"));
    EXPECT_EQ(ReadIniString("Features", "Features File", st.dir.file("survey.prs")), st.dir.file("survey_features.ini"));

    const auto features = SplitLines(test::readFileBytes(st.dir.file("survey_features.ini")));
    EXPECT_EQ(features[7].rfind("STORM=-SOLID,255,", 0), 0u);
    EXPECT_EQ(features[12].rfind("=-,0,", 0), 0u);  // the pipe without type
    EXPECT_EQ(features[13].rfind("FLOW=-SOLID,0,", 0), 0u);
}

TEST_F(TerrainTest, OnlyTextTickedAndSecondExportForgetsTheFirstCodes) {
    node(1, "MH1", 10, 20, 11, 9.5);
    comp(1, "MH1");
    TerrainExportOptions o;
    o.chkItems[1] = true;
    const std::string gpfName = st.dir.file("a.gpf");
    WriteTerrainMapFiles(*g, o, gpfName, "");
    EXPECT_EQ(gNodeCodes.size(), 1u);
    EXPECT_EQ(test::readFileBytes(st.dir.file("a.prs")).find("[Free Text]"), std::string::npos);  // no text ticked
    o.chkItems[1] = false;
    o.chkItems[4] = true;
    // Codes of every kind left by an earlier export.
    gPipeCodes.push_back({"OLDPIPE", false, "-SOLID", 0, 0.15, "Pipes"});
    gTrenchCodes.push_back({"OLDTRENCH", true, "-SOLID", 0, 0, "Trenches"});
    gArrowCodes.push_back({"OLDARROW", false, "-SOLID", 0, 0.2, "Arrows"});
    const auto r = WriteTerrainMapFiles(*g, o, gpfName, "");
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(test::readFileBytes(gpfName), ";KYR GROUND PLOT FILE VERSION 2\r\n");
    EXPECT_NE(test::readFileBytes(st.dir.file("a.prs")).find("[Free Text]\r\n10,20,\"9.500\",0.75,0,\"Text\",\"Arial\",\"MH1\",0\r\n"),
              std::string::npos);  // the node's label, at its invert
    EXPECT_EQ(SplitLines(test::readFileBytes(st.dir.file("a_features.ini"))).size(), 12u);
    EXPECT_TRUE(gNodeCodes.empty());
    EXPECT_TRUE(gPipeCodes.empty());
    EXPECT_TRUE(gTrenchCodes.empty());
    EXPECT_TRUE(gArrowCodes.empty());
}

TEST_F(TerrainTest, OptionsFollowTheShowMenuThenTheSettings) {
    TerrainExportOptions o;
    FillTerrainExamples(*g, o);
    EXPECT_EQ(o.nodeExample(), "NCLASS");
    o.cboLabelNodes = 2;
    o.cboLabelPipes = 3;
    EXPECT_EQ(o.nodeExample(), "NCLASS_NTYPE");
    EXPECT_EQ(o.pipeExample(), "PLAYER");
    o.chkItems[1] = true;
    o.LoadExportSettings();
    EXPECT_TRUE(o.chkItems[1]);  // nothing stored: the Show menu's tick stays
    EXPECT_EQ(o.cboLabelNodes, 0);
    EXPECT_EQ(o.txtLabelTrenches, "TRENCH");
    o.chkItems[1] = false;
    o.txtLabelTrenches = "my trench";
    o.txtLabelArrows = "";
    o.cboLabelPipes = 1;
    o.accept();
    EXPECT_TRUE(o.OKpressed);
    EXPECT_EQ(o.txtLabelArrows, "FLOW");
    const std::string file = TerrainExportOptions::settingsFile();
    EXPECT_EQ(ProfileString(file, "DTMExport", "trenchLabel", ""), "my trench");
    EXPECT_EQ(ProfileString(file, "DTMExport", "nodeShow", ""), "0");
    TerrainExportOptions back;
    back.chkItems[1] = true;
    back.LoadExportSettings();
    EXPECT_FALSE(back.chkItems[1]);  // the stored tick wins
    EXPECT_EQ(back.txtLabelTrenches, "MY TRENCH");
    EXPECT_EQ(back.cboLabelPipes, 1);
}

// Arrows that cannot be placed are reported, not drawn: a row naming only
// its up node, a pipe whose offset lies outside its round chamber. A
// curved pipe's barbs point back from the tip along the line from the tip
// to the down end.
TEST_F(TerrainTest, UnplacedArrowsAreReportedAndCurvedBarbsFaceTheDownEnd) {
    ReplaceDefinitionCollections({Chamber("MH1200", "manhole", 1.2, 0, 0.1, 255, "Manholes")}, {}, {}, {});
    node(1, "MH1", 0, 20, 11, 10, "MH1200");  // down
    node(2, "MH2", 0, 0, 12, 10, "MH1200");   // up
    pipe(1, "MH1", "MH2", 10, 10.2, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "2");  // beyond the 0.6 m radius and its wall
    pipe(2, "", "MH2", 10, 10.2, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    pipe(3, "MH2", "MH1", 10, 10.2, "");  // no GUID: no length to place the tip by
    std::string gpf;
    ExportArrows(gpf, *g, problems, "FLOW");
    EXPECT_TRUE(Records(gpf).empty());
    EXPECT_NE(problems.find("ExportArrows: pipe MH2~MH1: its ends cannot be placed; no arrow.\r\n"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("ExportArrows: pipe MH1~MH2: its ends cannot be placed; no arrow.\r\n"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("ExportArrows: pipe ~MH2: its ends cannot be placed; no arrow.\r\n"), std::string::npos)
        << problems;

    // The same pipe on a half circle of radius 10 (its chord is 20 m).
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "0");
    g->setText(kPipesSheet, gColPipeRadius, 1, "10");
    g->setText(kPipesSheet, gColPipeDownId, 2, "");
    g->setText(kPipesSheet, gColPipeUpId, 2, "");
    g->setText(kPipesSheet, gColPipeDownId, 3, "");
    g->setText(kPipesSheet, gColPipeUpId, 3, "");
    gNumberFormat = "0.000000";
    gpf.clear();
    problems.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 3u) << problems;
    const double b = std::atan2(0 - r[1].e, 20 - r[1].n);  // bearing from the tip to MH1
    EXPECT_GT(std::fabs(std::sin(b)), 0.5);  // well away from north: the barbs show their bearing
    // Half a metre back from the tip, an eighth of a half turn either side.
    EXPECT_NEAR(r[0].e, r[1].e - 0.5 * std::sin(b - PI / 8), 2e-6);
    EXPECT_NEAR(r[0].n, r[1].n - 0.5 * std::cos(b - PI / 8), 2e-6);
    EXPECT_NEAR(r[2].e, r[1].e - 0.5 * std::sin(b + PI / 8), 2e-6);
    EXPECT_NEAR(r[2].n, r[1].n - 0.5 * std::cos(b + PI / 8), 2e-6);
    // At 10 percent of the way from the down level 10 to the up level 10.2,
    // as on a straight pipe (by the chord's grade it fell below 10).
    for (const auto& p : r) EXPECT_NEAR(p.l, 10.02, 2e-6);
}

// The junction of the first pipe row is labelled as any other; a number
// too large to hold stops no row.
TEST_F(TerrainTest, FirstRowJunctionsAreLabelledAndUnreadableRowsReported) {
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "MH2", 30, 20, 11.5, 9.9);
    node(3, "MH3", 20, 40, 12, 10.5);
    pipe(1, "J(MH2,5,MH1)", "MH3", 9.7, 10.5, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeJNode, 1, "25,20");
    pipe(2, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeUpOutlet, 2, "1E400");  // beyond any number
    g->setText(kNodesSheet, gColNodeCoverLevel, 3, "1E400");
    std::string prs;
    ExportText(prs, *g, problems);
    const auto lines = SplitLines(prs);
    // A number too large to hold is no number (the worksheet marks it):
    // nothing is raised, and every node is labelled.
    ASSERT_EQ(lines.size(), 1u + 1u + 3u) << prs;  // the section, the junction, MH1, MH2 and MH3
    EXPECT_EQ(lines[1], "25,20,\"0.000\",0.75,0,\"Text\",\"Arial\",\"J(MH2,5,MH1)\",0");
    EXPECT_EQ(lines[3], "30,20,\"9.900\",0.75,0,\"Text\",\"Arial\",\"MH2\",0");
    EXPECT_EQ(CountOccurrences(problems, "ExportText: 6, "), 0) << problems;
}

// A junction pipe on a junction pipe is labelled with its whole ID; the
// quotes around the ID of the pipe it joins are written as single quotes,
// so that the label stays one field and the line nine.
TEST_F(TerrainTest, ANestedJunctionIdIsLabelledAsOneField) {
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "MH2", 30, 20, 11.5, 9.9);
    node(3, "SB", 20, 40, 12, 10.5);
    node(4, "SC", 40, 40, 12, 10.7);
    node(5, "SD", 35, 50, 12, 10.9);
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    pipe(2, "J(MH2,5,MH1)", "SB", 9.7, 10.5, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "25,20");
    pipe(3, "J(SB,4,\"J(MH2,5,MH1)\")", "SC", 9.9, 10.7, "{A1B2C3D4-0000-4000-8000-000000000003}");
    g->setText(kPipesSheet, gColPipeJNode, 3, "23.5,27");
    pipe(4, "J(SC,1,J(SB,4,\"J(MH2,5,MH1)\"))", "SD", 10.1, 10.9, "{A1B2C3D4-0000-4000-8000-000000000004}");
    g->setText(kPipesSheet, gColPipeJNode, 4, "24,26");
    std::string prs;
    ExportText(prs, *g, problems);
    const auto lines = SplitLines(prs);
    ASSERT_EQ(lines.size(), 1u + 3u + 5u) << prs;
    EXPECT_EQ(lines[1], "25,20,\"0.000\",0.75,0,\"Text\",\"Arial\",\"J(MH2,5,MH1)\",0");
    EXPECT_EQ(lines[2], "23.5,27,\"0.000\",0.75,0,\"Text\",\"Arial\",\"J(SB,4,'J(MH2,5,MH1)')\",0");
    EXPECT_EQ(lines[3], "24,26,\"0.000\",0.75,0,\"Text\",\"Arial\",\"J(SC,1,J(SB,4,'J(MH2,5,MH1)'))\",0");
    EXPECT_EQ(lines[4], "10,20,\"9.500\",0.75,0,\"Text\",\"Arial\",\"MH1\",0");
    for (const std::string& line : lines) EXPECT_EQ(CountOccurrences(line, "\""), line == "[Free Text]" ? 0 : 8) << line;
}

// Cancel in the progress display, before or after the writers: cancelled,
// and the files of an earlier export left as they were.
TEST_F(TerrainTest, CancelWritesNothingAndSaysSo) {
    node(1, "MH1", 10, 20, 11, 9.5);
    comp(1, "MH1");
    const std::string gpfName = st.dir.file("kept.gpf");
    test::writeFileBytes(gpfName, "an older ground plot");
    ScriptedUi rui;
    UiOverride over(rui);
    for (int at : {1, 2}) {  // the nodes' step, then the closing one
        rui.cancelProgressAt(at);
        TerrainExportOptions o;
        o.chkItems[1] = true;
        const auto r = WriteTerrainMapFiles(*g, o, gpfName, "");
        EXPECT_TRUE(r.cancelled) << at;
        EXPECT_EQ(test::readFileBytes(gpfName), "an older ground plot") << at;
        EXPECT_FALSE(FileExists(st.dir.file("kept.prs"))) << at;
    }
}

// The command's dialog starts from the Show menu's ticks, with the first
// typed node and pipe as its label examples.
TEST_F(TerrainTest, TheDialogStartsFromTheShowMenuAndTheFirstTypes) {
    SetMenuIndexConstants();
    PipeDetails d;
    d.ID = "150";
    d.pClassType = "Storm";
    d.pCADlayer = "Sewers";
    ReplaceDefinitionCollections({Chamber("MH-R", "inspection chamber", 1.5, 1.2, 0.2, 255, "Manholes")}, {d}, {}, {});
    node(1, "MH1", 10, 20, 11, 9.5);  // no type: passed over
    node(2, "MH2", 30, 20, 11.5, 9.9, "mh-r");
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeType, 1, "150");
    MenuBarState menus;
    menus.setChecked(Menu::Show, gMnuShowPipes, true);
    menus.setChecked(Menu::Show, gMnuShowText, true);
    std::optional<TerrainExportOptions> seen;
    gShowTerrainExportDlg = [&seen](TerrainExportOptions& o) { seen = o; };  // closed with Cancel
    ExportTerrainMapFiles(*g, menus, "");
    gShowTerrainExportDlg = nullptr;
    ResetMenuIndexConstants();
    ASSERT_TRUE(seen.has_value());
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(seen->chkItems[i], i == 2 || i == 4) << i;
    EXPECT_EQ(seen->firstNodeType, "MH-R");
    EXPECT_EQ(seen->firstNodeClass, "INSPECTION CHAMBER");
    EXPECT_EQ(seen->firstNodeLayer, "MANHOLES");
    EXPECT_EQ(seen->firstPipeType, "150");
    EXPECT_EQ(seen->firstPipeClass, "STORM");
    EXPECT_EQ(seen->firstPipeLayer, "SEWERS");
}


// The label examples come from the first node and the first pipe that have a
// type, wherever they stand.
TEST_F(TerrainTest, LabelExamplesComeFromTheFirstTypedRows) {
    PipeDetails d;
    d.ID = "150";
    d.pClassType = "Storm";
    d.pCADlayer = "Sewers";
    ReplaceDefinitionCollections({Chamber("MH-R", "inspection chamber", 1.5, 1.2, 0.2, 255, "Manholes")}, {d}, {}, {});
    node(1, "MH1", 10, 20, 11, 9.5, "MH-R");
    node(2, "MH2", 30, 20, 11.5, 9.9);
    node(3, "MH3", 50, 20, 12, 10.2);
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    pipe(2, "MH2", "MH3", 9.9, 10.2, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeType, 2, "150");  // the last row
    TerrainExportOptions o;
    FillTerrainExamples(*g, o);
    EXPECT_EQ(o.firstNodeType, "MH-R");
    EXPECT_EQ(o.firstPipeType, "150");
    EXPECT_EQ(o.firstPipeLayer, "SEWERS");
    // No type anywhere: the examples' own words.
    for (int row : {1, 2, 3}) g->setText(kNodesSheet, gColNodeType, row, "");
    for (int row : {1, 2}) g->setText(kPipesSheet, gColPipeType, row, "");
    FillTerrainExamples(*g, o);
    EXPECT_EQ(o.firstNodeType, "NTYPE");
    EXPECT_EQ(o.firstNodeClass, "NCLASS");
    EXPECT_EQ(o.firstPipeType, "PTYPE");
    EXPECT_EQ(o.firstPipeLayer, "PLAYER");
}

// Each Show menu item to its own box, enabled as the menu item is; stored
// labels and ticks as numbers rounded to whole ones, an index outside the
// list giving "Class".
TEST_F(TerrainTest, ShowMenuTicksAndStoredLabelsAndTicks) {
    SetMenuIndexConstants();
    const std::pair<std::int16_t, int> items[] = {{gMnuShowNodes, 1}, {gMnuShowPipes, 2},  {gMnuShowTrenches, 3},
                                                  {gMnuShowText, 4},  {gMnuShowArrows, 5}, {gMnuShowGeotagPins, 6}};
    for (const auto& [menuIndex, item] : items) {
        MenuBarState menus;
        for (const auto& [other, unused] : items) menus.setEnabled(Menu::Show, other, true);
        menus.setChecked(Menu::Show, menuIndex, true);
        menus.setEnabled(Menu::Show, menuIndex, false);
        TerrainExportOptions o;
        o.CopyShowMenuToggles(menus);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(o.chkItems[i], i == item) << "Show item for " << item << ", box " << i;
            EXPECT_EQ(o.itemEnabled[i], i != item) << "Show item for " << item << ", box " << i;
        }
    }
    ResetMenuIndexConstants();

    const std::string file = TerrainExportOptions::settingsFile();
    const std::pair<const char*, int> labels[] = {{"3", 3}, {"1", 1}, {"2.5", 2}, {"4", 0}, {"-1", 0}, {"7", 0}, {"x", 0},
                                                  // A number beyond any Double is no number.
                                                  {"1e400", 0}};
    for (const auto& [stored, index] : labels) {
        WritePrivateProfileString("DTMExport", "nodeLabel", stored, file);
        WritePrivateProfileString("DTMExport", "pipeLabel", stored, file);
        TerrainExportOptions o;
        o.cboLabelNodes = o.cboLabelPipes = 2;
        o.LoadExportSettings();
        EXPECT_EQ(o.cboLabelNodes, index) << stored;
        EXPECT_EQ(o.cboLabelPipes, index) << stored;
    }
    const std::pair<const char*, bool> ticks[] = {
        {"1", true},           {"0", false},           {"0.5", false},        {"0.6", true},
        {"2147483647", true},  {"-2147483648", true},  {"3000000000", false}, {"-2200000000", false},
        {"-3000000000", false}, {"1e400", false},      {"-1e400", false}};
    for (const auto& [stored, ticked] : ticks) {
        WritePrivateProfileString("DTMExport", "nodeShow", stored, file);
        TerrainExportOptions o;
        o.chkItems[1] = !ticked;
        o.LoadExportSettings();
        EXPECT_EQ(o.chkItems[1], ticked) << stored;
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

class TrenchTest : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        PipeDetails d;
        d.ID = "150";
        d.pWallWidth = 0.02;
        d.pBedDepth = 0.1;
        d.pShallowDepth = 0.6;
        d.pDeepDepth = 1.0;
        ReplaceDefinitionCollections({}, {d}, {}, {});
        node(1, "MH1", 10, 20, 11, 9.5);  // down
        node(2, "MH2", 30, 20, 11.5, 9.9);
        pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        g->setText(kPipesSheet, gColPipeType, 1, "150");
    }
    void TearDown() override {
        gTrenchPattern = nullptr;
        TerrainTest::TearDown();
    }
    void usePattern(int pattern, double chainage) {
        gTrenchPattern = [pattern, chainage](const Grid&, std::int32_t, int& p, double& c) {
            p = pattern;
            c = chainage;
            return true;
        };
    }
};

TEST_F(TrenchTest, WithoutTheMaterialsNoTrenchIsWritten) {
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    EXPECT_TRUE(gpf.empty());
    EXPECT_NE(problems.find("ExportTrenches: "), std::string::npos);
    EXPECT_TRUE(gTrenchCodes.empty());
}

TEST_F(TrenchTest, ShallowStraightTrench) {
    usePattern(3, 0);
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "Trench A");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 8u);
    // Bottom outline: left edge (north side, the pipe running east), then right.
    EXPECT_EQ(r[0].code, "TrenchA/ST/RGB16711935");
    EXPECT_EQ(r[1].code, "TrenchA/RGB16711935");
    EXPECT_NEAR(r[0].e, 10, 1e-9);
    EXPECT_NEAR(r[0].n, 20.3, 1e-9);
    EXPECT_NEAR(r[0].l, 9.5 - 0.12, 1e-9);
    EXPECT_NEAR(r[1].e, 30, 1e-9);
    EXPECT_NEAR(r[1].l, 9.9 - 0.12, 1e-9);
    EXPECT_NEAR(r[2].n, 19.7, 1e-9);
    EXPECT_EQ(r[2].code, "TrenchA/ST/RGB16711935");
    // Top outline 0.05 wider, at the cover levels.
    EXPECT_NEAR(r[4].n, 20.35, 1e-9);
    EXPECT_EQ(r[4].l, 11);
    EXPECT_EQ(r[5].l, 11.5);
    EXPECT_NEAR(r[6].n, 19.65, 1e-9);
    ASSERT_EQ(gTrenchCodes.size(), 1u);
    EXPECT_EQ(gTrenchCodes[0].Code, "TrenchA");
    EXPECT_EQ(gTrenchCodes[0].CodeReference, "-DOT");
    EXPECT_EQ(gTrenchCodes[0].Layer, "Trenches");
    EXPECT_TRUE(problems.empty()) << problems;
}

TEST_F(TrenchTest, WidthChangesPartWay) {
    usePattern(2, 5);
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 16u);
    // Deep from the down end to the change point 5 along, shallow beyond.
    EXPECT_NEAR(r[0].n, 20.5, 1e-9);
    EXPECT_NEAR(r[1].e, 15, 1e-9);
    EXPECT_NEAR(r[1].n, 20.5, 1e-9);
    EXPECT_NEAR(r[2].e, 15, 1e-9);
    EXPECT_NEAR(r[2].n, 20.3, 1e-9);
    EXPECT_EQ(r[1].l, r[2].l);
    EXPECT_NEAR(r[1].l, 0.25 * (9.9 - 9.5) + 9.5 - 0.12, 1e-9);
    EXPECT_NEAR(r[3].n, 20.3, 1e-9);
    EXPECT_NEAR(r[9].l, 0.25 * 0.5 + 11, 1e-9);  // top: covers interpolated
}

TEST_F(TrenchTest, TrenchesTickedAloneWriteTrenchesOnly) {
    usePattern(3, 0);
    TerrainExportOptions o;
    o.chkItems[3] = true;
    o.txtLabelTrenches = "Trench A";
    const std::string gpfName = st.dir.file("t.gpf");
    const auto r = WriteTerrainMapFiles(*g, o, gpfName, "");
    EXPECT_TRUE(r.problems.empty()) << r.problems;
    const auto recs = Records(test::readFileBytes(gpfName));
    ASSERT_EQ(recs.size(), 8u);
    EXPECT_EQ(recs[0].code, "TrenchA/ST/RGB16711935");
    EXPECT_EQ(gTrenchCodes.size(), 1u);
    EXPECT_TRUE(gArrowCodes.empty());
}

// Rows that get no trench say why, and the rows after them still get theirs:
// a node on no row of the Nodes sheet, a type the library lacks; a level
// beyond any number is no reason.
TEST_F(TrenchTest, RowsWithoutATrenchSayWhy) {
    usePattern(3, 0);
    node(3, "MH3", 50, 20, 12, 10.2);
    pipe(2, "MH2", "MH9", 9.9, 10.2, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeType, 2, "150");
    pipe(3, "MH2", "MH3", 9.9, 10.2, "{A1B2C3D4-0000-4000-8000-000000000003}");
    g->setText(kPipesSheet, gColPipeType, 3, "999");
    pipe(4, "MH3", "MH2", 9.9, 10.2, "{A1B2C3D4-0000-4000-8000-000000000004}");
    g->setText(kPipesSheet, gColPipeType, 4, "150");
    g->setText(kPipesSheet, gColPipeUpOutlet, 4, "1E400");
    pipe(5, "MH2", "MH3", 9.9, 10.2, "{A1B2C3D4-0000-4000-8000-000000000005}");
    g->setText(kPipesSheet, gColPipeType, 5, "150");
    pipe(6, "", "MH3", 9.9, 10.2, "{A1B2C3D4-0000-4000-8000-000000000006}");  // its down node not named
    g->setText(kPipesSheet, gColPipeType, 6, "150");
    pipe(7, "MH1", "MH3", 9.5, 10.2, "");  // no GUID: no ends to place
    g->setText(kPipesSheet, gColPipeType, 7, "150");
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    // Row 4's up level is too large to hold: no number, as typed text is,
    // so it is not a reason to leave the row out.
    ASSERT_EQ(r.size(), 24u) << problems;  // rows 1, 4 and 5
    EXPECT_NEAR(r[16].e, 30, 1e-9);
    EXPECT_NEAR(r[17].e, 50, 1e-9);
    EXPECT_NE(problems.find("ExportTrenches: pipe MH2~MH9: its ends cannot be placed; no trench.\r\n"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("ExportTrenches: pipe MH2~MH3: its type \"999\" is not in the library; no trench.\r\n"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("ExportTrenches: pipe ~MH3: its ends cannot be placed; no trench.\r\n"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("ExportTrenches: pipe MH1~MH3: its ends cannot be placed; no trench.\r\n"),
              std::string::npos)
        << problems;
    EXPECT_EQ(problems.find("ExportTrenches: 6, "), std::string::npos) << problems;
}

// A run-time error in one row (here the trench widths of row 1 cannot be
// worked out) is one problem line, "ExportTrenches: ", its number, ", " and
// its description, and the rows after it still get their trenches.
TEST_F(TrenchTest, AnErrorInOneRowIsReportedAndTheRestAreWritten) {
    node(3, "MH3", 50, 20, 12, 10.2);
    pipe(2, "MH2", "MH3", 9.9, 10.2, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeType, 2, "150");
    gTrenchPattern = [](const Grid&, std::int32_t row, int& p, double& c) {
        if (row == 1) raiseError(err::Overflow);
        p = 3;
        c = 0;
        return true;
    };
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 8u) << problems;  // row 2 only: two outlines of two edges, two points each
    EXPECT_NEAR(r[0].e, 30, 1e-9);
    EXPECT_NEAR(r[1].e, 50, 1e-9);
    EXPECT_EQ(problems, "ExportTrenches: 6, " + errorDescription(err::Overflow) + "\r\n");
    ASSERT_EQ(gTrenchCodes.size(), 1u);
}

// A curved trench's edges run from the up end to the down end, each end at
// its own half width (and 0.05 more on the top outline), stepping at the
// change point; a change point at or beyond an end leaves one width.
// Offsets are square to the arc, so an edge's end lies its half width from
// the pipe's end.
TEST_F(TrenchTest, CurvedTrenchWidthsAtEachEnd) {
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    gNumberFormat = "0.000000";
    // A chainage of the pipe's own length (as the quantities give when the
    // up end is just at the wide-trench depth): the change point at the up end.
    constexpr double kWholeLength = -1;
    struct Case {
        int pattern;
        double chainage, upHalf, downHalf;
    } cases[] = {{2, 5, 0.3, 0.5}, {1, 5, 0.5, 0.3}, {1, 0, 0.5, 0.5},          {2, 0, 0.3, 0.3},
                 {1, 100, 0.3, 0.3}, {4, 0, 0.5, 0.5}, {1, kWholeLength, 0.3, 0.3}, {2, kWholeLength, 0.5, 0.5},
                 {2, 0.5, 0.3, 0.5}};  // the change half a metre from the down end
    for (const Case& c : cases) {
        usePattern(c.pattern, c.chainage);
        if (c.chainage == kWholeLength)
            gTrenchPattern = [pattern = c.pattern](const Grid& grid, std::int32_t row, int& p, double& chainage) {
                double dX, dY, uX, uY, plan;
                chainage = PipeLineBetweenWalls(grid, row, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", 3, dX, dY, uX,
                                                uY, "", plan);
                p = pattern;
                return true;
            };
        std::string gpf;
        problems.clear();
        ExportTrenches(gpf, *g, problems, "TRENCH");
        EXPECT_EQ(problems, "");
        std::vector<std::vector<Record>> edges;
        for (const auto& p : Records(gpf)) {
            if (p.code.find("/ST/") != std::string::npos) edges.emplace_back();
            ASSERT_FALSE(edges.empty());
            edges.back().push_back(p);
        }
        ASSERT_EQ(edges.size(), 4u) << c.pattern << " " << c.chainage;
        // No edge runs on past either end: the ends' offsets, square to an
        // arc that leaves the chord at asin(1/3), shift them at most
        // 0.55 / 3 along it.
        for (const auto& edge : edges)
            for (const Record& p : edge) {
                EXPECT_GE(p.e, 10 - 0.55 / 3 - 1e-6) << c.pattern << " " << c.chainage;
                EXPECT_LE(p.e, 30 + 0.55 / 3 + 1e-6) << c.pattern << " " << c.chainage;
            }
        for (std::size_t k = 0; k < 4; ++k) {
            const double margin = k < 2 ? 0 : 0.05;
            const Record& first = edges[k].front();
            const Record& last = edges[k].back();
            EXPECT_NEAR(std::hypot(first.e - 30, first.n - 20), c.upHalf + margin, 2e-6) << c.pattern << " " << c.chainage << " " << k;
            EXPECT_NEAR(std::hypot(last.e - 10, last.n - 20), c.downHalf + margin, 2e-6) << c.pattern << " " << c.chainage << " " << k;
            EXPECT_NEAR(first.l, k < 2 ? 9.9 - 0.12 : 11.5, 2e-6);
            // Along the arc to the far end's own level, not past it by the chord's grade.
            EXPECT_NEAR(last.l, k < 2 ? 9.5 - 0.12 : 11, 2e-6) << c.pattern << " " << c.chainage << " " << k;
        }
    }
    // A curved pipe under a metre long (MH2 0.6 m east of MH1) whose change
    // point, 0.95 from the down end, lies past its up end: shallow at the
    // down end (pattern 1), and so shallow throughout, half width 0.3.
    node(2, "MH2", 10.6, 20, 11.5, 9.9);
    usePattern(1, 0.95);
    std::string gpf;
    problems.clear();
    ExportTrenches(gpf, *g, problems, "TRENCH");
    EXPECT_EQ(problems, "");
    std::vector<std::vector<Record>> edges;
    for (const auto& p : Records(gpf)) {
        if (p.code.find("/ST/") != std::string::npos) edges.emplace_back();
        ASSERT_FALSE(edges.empty());
        edges.back().push_back(p);
    }
    ASSERT_EQ(edges.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const double margin = k < 2 ? 0 : 0.05;
        EXPECT_NEAR(std::hypot(edges[k].front().e - 10.6, edges[k].front().n - 20), 0.3 + margin, 2e-6) << k;
        EXPECT_NEAR(std::hypot(edges[k].back().e - 10, edges[k].back().n - 20), 0.3 + margin, 2e-6) << k;
    }
}

TEST_F(TrenchTest, CurvedTrenchFollowsTheArc) {
    usePattern(4, 0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    ASSERT_GT(r.size(), 8u);
    std::size_t starts = 0;
    for (const auto& p : r) starts += p.code.find("/ST/") != std::string::npos;
    EXPECT_EQ(starts, 4u);
    // Each edge runs from the up end: the first point at the up end's level.
    EXPECT_NEAR(r[0].l, 9.9 - 0.12, 1e-9);
    EXPECT_TRUE(problems.empty()) << problems;
    // Walking from the up end (30, 20) westwards to the down end, the first
    // edge of each outline is offset to the left of travel (south), the
    // second to the right (north), square to the arc. The arc of radius 30
    // over a chord of about 20 leaves each end asin(20 / 60) off the chord,
    // so the end's offset of h stands h cos(asin(1 / 3)) = h 2 sqrt(2) / 3
    // south or north of the pipe's end: h 0.5 (deep) below, 0.55 on top.
    std::vector<std::vector<Record>> edges;
    for (const auto& p : r) {
        if (p.code.find("/ST/") != std::string::npos) edges.emplace_back();
        edges.back().push_back(p);
    }
    ASSERT_EQ(edges.size(), 4u);
    const double across = 2 * std::sqrt(2.0) / 3;
    const double north[4] = {20 - 0.5 * across, 20 + 0.5 * across, 20 - 0.55 * across, 20 + 0.55 * across};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(edges[k].front().n, north[k], 1e-3) << k;
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

TEST_F(TerrainTest, JunctionLabelsWithoutStrayLines) {
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "mh2", 30, 20, 11.5, 9.9);
    node(3, "MH3", 20, 40, 12, 10.5);
    pipe(1, "MH1", "MH2", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    pipe(2, "J(MH2,5,MH1)", "MH3", 9.7, 10.5, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "25,20");
    pipe(3, "J(MH2,2,MH1)", "MH3", 9.7, 10.5, "{A1B2C3D4-0000-4000-8000-000000000003}");
    g->setText(kPipesSheet, gColPipeJNode, 3, "");
    std::string prs;
    ExportText(prs, *g, problems);
    const auto lines = SplitLines(prs);
    ASSERT_EQ(lines.size(), 1u + 1u + 3u);  // the section, one junction, three nodes
    EXPECT_EQ(lines[1], "25,20,\"0.000\",0.75,0,\"Text\",\"Arial\",\"J(MH2,5,MH1)\",0");
    EXPECT_EQ(lines[3], "30,20,\"9.900\",0.75,0,\"Text\",\"Arial\",\"MH2\",0");
    EXPECT_NE(problems.find("ExportText: the J Node \"\" of junction J(MH2,2,MH1)"), std::string::npos);
}

TEST_F(TerrainTest, PipesOfNoLengthDivideByNothing) {
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "MH2", 10, 20, 11, 9.5);
    pipe(1, "MH1", "MH2", 9.5, 9.6, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    std::string gpf;
    ExportArrows(gpf, *g, problems, "FLOW");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    for (const auto& p : r) EXPECT_FALSE(std::isnan(p.l) || std::isinf(p.l));
    // Level as well as in plan: the arrow at the pipe's one level.
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "9.5");
    gpf.clear();
    ExportArrows(gpf, *g, problems, "FLOW");
    const auto flat = Records(gpf);
    ASSERT_EQ(flat.size(), 3u);
    for (const auto& p : flat) EXPECT_EQ(p.l, 9.5);
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "9.6");
    gTrenchPattern = [](const Grid&, std::int32_t, int& p, double& c) {
        p = 2;
        c = 1;
        return true;
    };
    PipeDetails d;  // a trench needs the pipe's definition
    d.ID = "150";
    d.pShallowDepth = 0.6;
    d.pDeepDepth = 1.0;
    ReplaceDefinitionCollections({}, {d}, {}, {});
    g->setText(kPipesSheet, gColPipeType, 1, "150");
    gpf.clear();
    ExportTrenches(gpf, *g, problems, "TRENCH");
    gTrenchPattern = nullptr;
    EXPECT_EQ(Records(gpf).size(), 16u);
    for (const auto& p : Records(gpf)) EXPECT_FALSE(std::isnan(p.l) || std::isinf(p.l));
    EXPECT_EQ(gpf.find("nan"), std::string::npos);
    EXPECT_TRUE(problems.empty()) << problems;
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// The geotag block comes only from a library the network file names; the
// node labels carry the invert in the number format.
TEST_F(TerrainTest, PresentationGeotagBlockAndNodeLevels) {
    const std::string network = st.dir.file("net.pvx");
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, ""},                                         // never saved
        {"[Nodes]\r\n", ""},                                   // no such section
        {"[GEOTAG LIB]\r\nlib=\r\n", ""},                      // empty
        {"[GEOTAG LIB]\r\nlib=Not Found\r\n", ""},             // the reader's own "absent"
        {"[Geotag Lib]\r\nlib=/photos/a.jqv\r\n", "\r\n[GEOTAG LIB]\r\nlib=/photos/a.jqv\r\n"},
    };
    for (const auto& [file, block] : cases) {
        if (file) test::writeFileBytes(network, file);
        std::string prs;
        ExportGeotag(prs, file ? network : "", problems);
        EXPECT_EQ(prs, block) << (file ? file : "unsaved");
    }
    EXPECT_TRUE(problems.empty()) << problems;

    // Geotag Pins without Text: the block follows the feature file's key.
    TerrainExportOptions o;
    o.chkItems[6] = true;
    const auto r = WriteTerrainMapFiles(*g, o, st.dir.file("pins.gpf"), network);
    EXPECT_TRUE(r.problems.empty()) << r.problems;
    EXPECT_EQ(test::readFileBytes(st.dir.file("pins.prs")),
              ";Presentation File - FORMAT V1.0\r\n\r\n[Features]\r\nFeatures File=" + st.dir.file("pins_features.ini") +
                  "\r\n\r\n[GEOTAG LIB]\r\nlib=/photos/a.jqv\r\n");

    node(1, "mh7", 400012.5, 300020.25, 14, 12.3456);
    std::string prs;
    ExportText(prs, *g, problems);
    EXPECT_EQ(prs, "[Free Text]\r\n400012.5,300020.25,\"12.346\",0.75,0,\"Text\",\"Arial\",\"MH7\",0\r\n");
}

// The trenches' and the arrows' one code each is made with the first row,
// whatever that row gave; the arrow code takes the first pipe's colour.
TEST_F(TerrainTest, TrenchAndArrowCodesComeWithTheFirstRow) {
    PipeDetails a;
    a.ID = "A";
    a.pColor = 111;
    PipeDetails b = a;
    b.ID = "B";
    b.pColor = 222;
    b.pShallowDepth = 0.6;
    b.pDeepDepth = 1.0;
    ReplaceDefinitionCollections({}, {a, b}, {}, {});
    node(1, "MH1", 10, 20, 11, 9.5);
    node(2, "MH2", 30, 20, 11.5, 9.9);
    pipe(1, "MH1", "MH9", 9.5, 9.9, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");  // MH9 is no node
    g->setText(kPipesSheet, gColPipeType, 1, "A");
    pipe(2, "MH1", "MH2", 9.5, 9.9, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeType, 2, "B");
    std::string gpf;
    ExportArrows(gpf, *g, problems, "FLOW");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].code, "FLOW/ST/RGB222");
    ASSERT_EQ(gArrowCodes.size(), 1u);
    EXPECT_EQ(gArrowCodes[0].Code, "FLOW");
    EXPECT_EQ(gArrowCodes[0].Colour, 111);

    // Row 1 gives no trench (a node missing) and row 2 none either (a type
    // the library lacks): the trench code is made all the same, once.
    g->setText(kPipesSheet, gColPipeType, 2, "C");
    gTrenchPattern = [](const Grid&, std::int32_t, int& p, double& c) {
        p = 3;
        c = 0;
        return true;
    };
    gpf.clear();
    ExportTrenches(gpf, *g, problems, "TRENCH");
    EXPECT_TRUE(gpf.empty());
    ASSERT_EQ(gTrenchCodes.size(), 1u);
    EXPECT_EQ(gTrenchCodes[0].Code, "TRENCH");
    // No row at all: no code.
    for (int row : {1, 2}) test::SetPipe(*g, row, "", "", "");
    for (int row : {1, 2}) g->setText(kPipesSheet, gColPipeType, row, "");
    for (int row : {1, 2})
        for (auto col : {gColPipeDownOutlet, gColPipeUpOutlet}) g->setText(kPipesSheet, col, row, "");
    ExportTrenches(gpf, *g, problems, "TRENCH");
    ExportArrows(gpf, *g, problems, "FLOW");
    gTrenchPattern = nullptr;
    EXPECT_TRUE(gTrenchCodes.empty());
    EXPECT_TRUE(gArrowCodes.empty());
}

// A junction pipe's trench starts at the junction point, its top outline at
// the cover interpolated along the main pipe, and its change point's levels
// come from the plan distance from the junction point to the up end.
TEST_F(TrenchTest, JunctionTrenchStartsAtTheJunctionPoint) {
    node(3, "MH3", 15, 40, 12, 10.5);
    // The main pipe MH1 (cover 11) to MH2 (cover 11.5), 20 m; the junction
    // 5 m from MH1, so its cover is 11 + 5/20 x 0.5 = 11.125.
    pipe(2, "J(MH2,5,MH1)", "MH3", 9.7, 10.5, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "15,20");
    g->setText(kPipesSheet, gColPipeType, 2, "150");
    // Only the junction pipe: deep from the junction to 5 m along, then shallow.
    gTrenchPattern = [](const Grid&, std::int32_t row, int& p, double& c) {
        p = row == 2 ? 2 : 3;
        c = 5;
        return true;
    };
    gNumberFormat = "0.000000";
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    EXPECT_TRUE(problems.empty()) << problems;
    const auto all = Records(gpf);
    ASSERT_EQ(all.size(), 8u + 16u);
    const std::vector<Record> r(all.begin() + 8, all.end());
    // Running north: the first edge west of the pipe, the second east. The
    // bottom at 9.7 - 0.12 = 9.58 and 10.5 - 0.12 = 10.38, 9.78 at a quarter
    // of 20 m; the top at 11.125 and 12, 11.34375 at the change point.
    struct V {
        double e, n, l;
    } expected[] = {
        {14.5, 20, 9.58},       {14.5, 25, 9.78},       {14.7, 25, 9.78},       {14.7, 40, 10.38},
        {15.5, 20, 9.58},       {15.5, 25, 9.78},       {15.3, 25, 9.78},       {15.3, 40, 10.38},
        {14.45, 20, 11.125},    {14.45, 25, 11.34375},  {14.65, 25, 11.34375},  {14.65, 40, 12},
        {15.55, 20, 11.125},    {15.55, 25, 11.34375},  {15.35, 25, 11.34375},  {15.35, 40, 12},
    };
    for (std::size_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(r[k].e, expected[k].e, 1e-6) << k;
        EXPECT_NEAR(r[k].n, expected[k].n, 1e-6) << k;
        EXPECT_NEAR(r[k].l, expected[k].l, 1e-6) << k;
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// A file of the set that cannot be written is named in a warning, never
// reported as an export completed, and a file it would have replaced is
// left as it was; the files that could be written are whole.
TEST_F(TerrainTest, FilesThatCannotBeWrittenAreNamedAndTheOldOnesKept) {
    node(1, "MH1", 10, 20, 11, 9.5);
    comp(1, "MH1");
    gShowTerrainExportDlg = [](TerrainExportOptions& o) {
        o.chkItems = {};
        o.chkItems[1] = true;
        o.OKpressed = true;
    };
    MenuBarState menus;
    ScriptedUi ui;
    UiOverride use(ui);

    // The presentation file of an earlier export, read-only: the warning
    // names it, it stays as it was, and the other two files are written.
    const std::string prsName = st.dir.file("site.prs");
    const std::string olderPrs = ";Presentation File - FORMAT V1.0\r\n\r\n[Features]\r\nFeatures File=\r\n";
    test::writeFileBytes(prsName, olderPrs);
    std::filesystem::permissions(prsName, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    ui.pushFile(st.dir.file("site"));
    ui.pushAnswer(vbOK);
    ExportTerrainMapFiles(*g, menus, "");
    std::filesystem::permissions(prsName, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_FALSE(ui.boxes().empty());
    const UiEvent box = ui.boxes().back();
    EXPECT_EQ(box.title, "Export to Zentora");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.text.rfind("These files could not be written:\r\n" + prsName + ": ", 0), 0u) << box.text;
    EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\n'), 2) << box.text;
    EXPECT_EQ(box.text.find("Export completed"), std::string::npos);
    EXPECT_EQ(test::readFileBytes(prsName), olderPrs);
    EXPECT_EQ(Records(test::readFileBytes(st.dir.file("site.gpf"))).size(), 2u * 19u);  // the node's two rings
    EXPECT_EQ(SplitLines(test::readFileBytes(st.dir.file("site_features.ini"))).size(), 13u);
    // The progress display reached its end before the files were written.
    int lastPercent = -1;
    for (const UiEvent& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) lastPercent = e.number;
    EXPECT_EQ(lastPercent, 100);

    // A read-only ground plot file of an earlier export stays as it was; the
    // other two files are written.
    const std::string gpfName = st.dir.file("kept.gpf");
    test::writeFileBytes(gpfName, ";KYR GROUND PLOT FILE VERSION 2\r\n1,\"MH/ST/RGB0\",\"1.000\",\"2.000\",\"3.000\"\r\n");
    std::filesystem::permissions(gpfName, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    TerrainExportOptions o;
    o.chkItems[1] = true;
    const auto r = WriteTerrainMapFiles(*g, o, gpfName, "");
    std::filesystem::permissions(gpfName, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(r.fileErrors.rfind(gpfName + ": ", 0), 0u) << r.fileErrors;
    EXPECT_EQ(std::count(r.fileErrors.begin(), r.fileErrors.end(), '\n'), 1) << r.fileErrors;
    EXPECT_EQ(test::readFileBytes(gpfName),
              ";KYR GROUND PLOT FILE VERSION 2\r\n1,\"MH/ST/RGB0\",\"1.000\",\"2.000\",\"3.000\"\r\n");
    EXPECT_EQ(test::readFileBytes(st.dir.file("kept.prs")),
              ";Presentation File - FORMAT V1.0\r\n\r\n[Features]\r\nFeatures File=" + st.dir.file("kept_features.ini") +
                  "\r\n");
    EXPECT_EQ(SplitLines(test::readFileBytes(st.dir.file("kept_features.ini"))).size(), 13u);  // the node's code
}


}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// The change point's levels on short pipes: on a pipe 0.8 long between its
// walls a change 0.2 from the down end is a quarter of the way; a pipe of no
// length has its change point's levels at its down end.
TEST_F(TrenchTest, ChangePointLevelsOnShortPipes) {
    gTrenchPattern = [](const Grid&, std::int32_t, int& p, double& c) {
        p = 2;
        c = 0.2;
        return true;
    };
    gNumberFormat = "0.000000";
    struct Case {
        double upEasting;
        double topAtChange;  // the top outline's level at the change point
    } cases[] = {
        {10.8, 11 + 0.25 * 0.4},  // covers 11 and 11.4, a quarter of the way
        {10, 11},                 // the up node on the down node: no length
    };
    for (const auto& c : cases) {
        node(2, "MH2", c.upEasting, 20, 11.4, 9.5);
        g->setText(kPipesSheet, gColPipeUpOutlet, 1, "9.5");
        std::string gpf;
        problems.clear();
        gPointNumber = 0;
        ExportTrenches(gpf, *g, problems, "TRENCH");
        const auto r = Records(gpf);
        ASSERT_EQ(r.size(), 16u) << c.upEasting << problems;
        // Bottom at 9.5 - 0.02 - 0.1 all along; the top outline's first edge
        // from the down cover to the up cover, stepping at the change point.
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(r[k].l, 9.38, 1e-9) << c.upEasting << " " << k;
        EXPECT_NEAR(r[8].l, 11, 1e-9) << c.upEasting;
        EXPECT_NEAR(r[9].l, c.topAtChange, 1e-9) << c.upEasting;
        EXPECT_NEAR(r[10].l, c.topAtChange, 1e-9) << c.upEasting;
        EXPECT_NEAR(r[11].l, 11.4, 1e-9) << c.upEasting;
        EXPECT_TRUE(problems.empty()) << problems;
    }
    // On the 0.8 pipe running east the change point stands 0.2 east of the
    // down node: deep (0.5 each side) before it, shallow (0.3) after.
    node(2, "MH2", 10.8, 20, 11.4, 9.5);
    std::string gpf;
    gPointNumber = 0;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 16u);
    const double firstEdge[4][2] = {{10, 20.5}, {10.2, 20.5}, {10.2, 20.3}, {10.8, 20.3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(r[k].e, firstEdge[k][0], 1e-9) << k;
        EXPECT_NEAR(r[k].n, firstEdge[k][1], 1e-9) << k;
    }
}

// A junction pipe whose J Node cell has been emptied has no junction point
// to start its trench from: it is left out with a line, not drawn from the
// origin.
TEST_F(TrenchTest, AJunctionWithoutItsPointGetsNoTrench) {
    usePattern(3, 0);
    node(3, "MH3", 15, 40, 12, 10.5);
    // The junction 5 m along the main pipe MH1 to MH2, its J Node cell
    // emptied: the junction's position is not known.
    pipe(2, "J(MH2,5,MH1)", "MH3", 9.7, 10.5, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeType, 2, "150");
    std::string gpf;
    ExportTrenches(gpf, *g, problems, "TRENCH");
    const auto r = Records(gpf);
    ASSERT_EQ(r.size(), 8u) << problems;  // the main pipe's alone
    for (const auto& p : r) EXPECT_NEAR(p.n, 20, 0.5 + 0.05 + 1e-9);
    EXPECT_EQ(problems, "ExportTrenches: pipe J(MH2,5,MH1)~MH3: its ends cannot be placed; no trench.\r\n");
}

}  // namespace
}  // namespace fluvanta::exchange
