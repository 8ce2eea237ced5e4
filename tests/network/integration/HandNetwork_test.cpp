// A small network built the way a user builds one - nodes imported with
// cover levels and depths, pipes added between them in the plan, a junction
// from the junction wizard and a curved pipe - recalculated as after an
// open, edited, saved and opened again. Every expected figure is worked out
// here from the coordinates and levels, not copied from the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/file/SaveNetwork.h"
#include "network/calc/AddRows.h"
#include "network/calc/CalcTestSupport.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/PipeWallLine.h"

namespace fluvanta {
namespace {

// The worksheet format "0.000", written here without the program's help.
std::string F3(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// "1:n" with n = length / fall rounded to the nearest whole number, halves
// to the even one (the default rounding mode of nearbyint).
std::string Gradient(double length, double fall) {
    return "1:" + std::to_string(static_cast<long long>(std::nearbyint(length / fall)));
}

// Round chambers 1.2 across with 0.1 walls, built as manholes: top of base
// 0.15, base depth 0.15, first ring 0.3.
constexpr double kT = 0.15, kB = 0.15, kF = 0.3, kChamberRadius = 0.6;
// Pipes: internal diameters and walls.
constexpr double kD300 = 0.3, kW300 = 0.05, kD150 = 0.15;

struct NodeIn {
    const char* id;
    double e, n, cover, depth;
};

// MH3 -> MH2 -> MH1 run west to east along one northing; MH4 feeds a junction
// on the lower pipe; MH5 is the up end of a curved pipe from MH3. The plan
// lengths 50.248 and 50.748 make the 3-D lengths (falls of 0.5) 50.250 and
// 50.750, so n is exactly 100.5 and 101.5: halves that go to 100 and 102.
const NodeIn kNodes[] = {
    {"MH1", 400000.000, 300000.000, 12.000, 1.500},  // invert 10.500
    {"MH2", 400050.248, 300000.000, 12.600, 1.600},  // invert 11.000
    {"MH3", 400100.996, 300000.000, 13.300, 1.800},  // invert 11.500
    {"MH4", 400050.000, 299960.000, 12.900, 1.700},  // invert 11.200
    {"MH5", 400100.996, 300030.000, 13.200, 1.700},  // invert 11.500: a level curved pipe
};

double Invert(const NodeIn& n) { return n.cover - n.depth; }

class HandNetworkEndToEnd : public test::CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 2 * kChamberRadius, 0.1, "Manhole", kT, kB, kF)},
                                     {test::Pipe("P300", kD300, kW300), test::Pipe("P150", kD150, 0.025),
                                      test::Pipe("P225", 0.225, 0.03)},
                                     {}, {});
        gUsersLengthChoice = kLengthInnerWalls;
    }
    // The sheet's data rows; a node's zero Rotation and Cover Angle are left
    // out (the file keeps an angle of 0 as an empty cell).
    std::vector<std::vector<std::string>> rows(int sheet) const {
        std::vector<std::vector<std::string>> out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(sheet); ++r) {
            std::vector<std::string> row;
            for (std::int32_t c = 1; c <= g->maxCols(sheet); ++c)
                if (sheet != kNodesSheet || (c != gColNodeRotation && c != gColNodeCoverAngle))
                    row.push_back(g->text(sheet, c, r));
            out.push_back(std::move(row));
        }
        return out;
    }
    std::int32_t compRow(int sheet, std::int32_t col, const std::string& key) const {
        return g->searchCol(sheet, col, 0, -1, key);
    }
};

TEST_F(HandNetworkEndToEnd, BuiltRecalculatedEditedSavedAndOpenedAgain) {
    // ---- Nodes, as an import writes them: cover and depth, no invert --------
    std::int32_t row[6] = {};
    for (int i = 0; i < 5; ++i) {
        const NodeIn& n = kNodes[i];
        gNetworkModified = false;
        row[i + 1] = AddNodeRow(*g, n.e, n.n, gNetworkModified, n.id, "mh1200", n.cover, -999, n.depth, 0, "", "", "");
        ASSERT_EQ(row[i + 1], i + 1);
        EXPECT_TRUE(gNetworkModified);
    }
    RecalcAllSheets(*g);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kNodes[i].id);
        EXPECT_EQ(nodeText(gColNodeInvertLevel, i + 1), F3(Invert(kNodes[i])));
        EXPECT_EQ(nodeText(gColNodeDepth, i + 1), F3(kNodes[i].depth));
        EXPECT_EQ(nodeText(gColNodeType, i + 1), "MH1200");
    }

    // ---- Pipes, as the add-pipe dialog adds them -----------------------------
    gNetworkModified = false;
    const std::int32_t p1 = AddPipeRow(*g, row[1], row[2], gNetworkModified, "P300", 0, -999, 0, 0);
    const std::int32_t p2 = AddPipeRow(*g, row[2], row[3], gNetworkModified, "P300", 0, -999, 0, 0);
    const std::int32_t p3 = AddPipeRow(*g, row[3], row[5], gNetworkModified, "P225", 25, -999, 0, 0);
    ASSERT_EQ(p1, 1);
    ASSERT_EQ(p2, 2);
    ASSERT_EQ(p3, 3);
    EXPECT_TRUE(gNetworkModified);

    // ---- A junction on pipe 1, 20 m up from MH1, soffit to soffit ------------
    const std::string main = pipeText(gColPipeGuid, p1);
    gNetworkModified = false;
    const std::int32_t p4 = ApplyJunctionPipe(nullptr, *g, "J(MH2,20,MH1)", "MH4", gNetworkModified, "P150", "0",
                                              "S", main);
    ASSERT_EQ(p4, 4);
    EXPECT_TRUE(gNetworkModified);

    // As after the dialogs and on File > Open.
    RecalcAllSheets(*g);

    // The straight run: outlet levels from the nodes, 3-D lengths, gradients.
    struct Run {
        std::int32_t pipe;
        const NodeIn &down, &up;
        double half;  // length / fall, a whole number and a half
        const char* gradient;
    };
    for (const Run& r :
         {Run{p1, kNodes[0], kNodes[1], 100.5, "1:100"}, Run{p2, kNodes[1], kNodes[2], 101.5, "1:102"}}) {
        SCOPED_TRACE(r.pipe);
        const double plan = std::hypot(r.up.e - r.down.e, r.up.n - r.down.n);
        const double fall = Invert(r.up) - Invert(r.down);
        const std::string length = F3(std::sqrt(plan * plan + fall * fall));
        EXPECT_EQ(pipeText(gColPipeDownOutlet, r.pipe), F3(Invert(r.down)));
        EXPECT_EQ(pipeText(gColPipeUpOutlet, r.pipe), F3(Invert(r.up)));
        EXPECT_EQ(pipeText(gColPipeLength, r.pipe), length);
        ASSERT_EQ(std::stod(length) / fall, r.half);  // the figures really are a half
        EXPECT_EQ(Gradient(std::stod(length), fall), r.gradient);
        EXPECT_EQ(pipeText(gColPipeGradient, r.pipe), r.gradient);
        EXPECT_FALSE(orange(kPipesSheet, gColPipeGradient, r.pipe));
    }

    // The curved pipe: chord 30, radius 25, so half the angle it turns through
    // has sine 15/25; level, so its length is the plan arc R x theta.
    const double theta = 2 * std::atan2(15.0, 20.0);
    EXPECT_EQ(pipeText(gColPipeLength, p3), F3(25 * theta));
    EXPECT_EQ(pipeText(gColPipeLength, p3), "32.175");
    EXPECT_EQ(pipeText(gColPipeGradient, p3), "1:9999");
    EXPECT_TRUE(grey(kPipesSheet, gColPipeLength, p3));

    // The junction: its point 20 m east of MH1; the main pipe's invert there,
    // raised soffit to soffit by the difference of the two bores.
    const double mainPlan = kNodes[1].e - kNodes[0].e;
    auto junctionInvert = [&](double downInvert, double upInvert) {
        return downInvert + (upInvert - downInvert) * 20 / mainPlan + (kD300 - kD150);
    };
    const std::string inlet = F3(junctionInvert(Invert(kNodes[0]), Invert(kNodes[1])));
    EXPECT_EQ(inlet, "10.849");
    EXPECT_EQ(pipeText(gColPipeJNode, p4), F3(kNodes[0].e + 20) + "," + F3(kNodes[0].n));
    EXPECT_EQ(pipeText(gColPipeDownInlet, p4), inlet);
    EXPECT_EQ(pipeText(gColPipeDownOutlet, p4), "");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, p4), F3(Invert(kNodes[3])));
    EXPECT_EQ(pipeText(gColPipeJunctionSio, p4), "S");
    auto junctionPipe = [&](const std::string& inletText) {
        const double fall = Invert(kNodes[3]) - std::stod(inletText);
        const double plan = std::hypot(kNodes[3].e - (kNodes[0].e + 20), kNodes[3].n - kNodes[0].n);
        const std::string length = F3(std::sqrt(plan * plan + fall * fall));
        return std::pair{length, Gradient(std::stod(length), fall)};
    };
    EXPECT_EQ(pipeText(gColPipeLength, p4), junctionPipe(inlet).first);
    EXPECT_EQ(pipeText(gColPipeGradient, p4), junctionPipe(inlet).second);
    EXPECT_NEAR(GetJuncVirtualCoverLevel(*g, "J(MH2,20,MH1)", main),
                kNodes[0].cover + 20 / mainPlan * (kNodes[1].cover - kNodes[0].cover), 1e-9);

    // Node make-up of MH1 (no outlet, so its widest inlet P300 stands in) and
    // MH2 (outlet pipe 1, P300): Excavation T - |B| - w, Base to First Ring
    // 2w + T + d + F; Make Up = depth + |Excavation| - Base to First Ring - B.
    const double excavation = kT - kB - kW300, baseToRing = 2 * kW300 + kT + kD300 + kF;
    for (int i : {0, 1}) {
        SCOPED_TRACE(kNodes[i].id);
        const std::int32_t nc = compRow(kNodeCompSheet, gColNodeCompId, kNodes[i].id);
        ASSERT_GT(nc, 0);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompExcavation, nc), F3(excavation));
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseToFirstRing, nc), F3(baseToRing));
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, nc),
                  F3(kNodes[i].depth + std::fabs(excavation) - baseToRing - kB));
    }
    // Pipe 1 between the inner walls of its round chambers, at its full fall.
    const std::int32_t pc1 = compRow(kPipeCompSheet, gColPipeCompGuidRef, main);
    ASSERT_GT(pc1, 0);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, pc1),
              F3(std::hypot(mainPlan - 2 * kChamberRadius, Invert(kNodes[1]) - Invert(kNodes[0]))));
    EXPECT_EQ(g->dataRowCnt(kNodeCompSheet), 5);
    EXPECT_EQ(g->dataRowCnt(kPipeCompSheet), 4);

    // ---- An edit: MH1's invert lowered by 0.1 in the Nodes sheet --------------
    gNetworkModified = false;
    g->setText(kNodesSheet, gColNodeInvertLevel, row[1], "10.400");
    RecalcRow(*g, kNodesSheet, row[1]);
    UpdateJunctionPipesOf(*g, row[1], 10.4);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(nodeText(gColNodeDepth, row[1]), F3(kNodes[0].cover - 10.4));
    EXPECT_EQ(pipeText(gColPipeDownOutlet, p1), "10.400");
    {
        const double fall = Invert(kNodes[1]) - 10.4;
        const std::string length = F3(std::sqrt(mainPlan * mainPlan + fall * fall));
        EXPECT_EQ(pipeText(gColPipeLength, p1), length);
        EXPECT_EQ(pipeText(gColPipeGradient, p1), Gradient(std::stod(length), fall));
    }
    const std::string lowered = F3(junctionInvert(10.4, Invert(kNodes[1])));
    EXPECT_EQ(lowered, "10.789");
    EXPECT_EQ(pipeText(gColPipeDownInlet, p4), lowered);
    EXPECT_EQ(pipeText(gColPipeLength, p4), junctionPipe(lowered).first);
    EXPECT_EQ(pipeText(gColPipeGradient, p4), junctionPipe(lowered).second);

    // ---- Saved and opened again: the same network, recalculated the same -----
    RecalcAllSheets(*g);
    const auto nodes = rows(kNodesSheet), pipes = rows(kPipesSheet), nodeComps = rows(kNodeCompSheet),
               pipeComps = rows(kPipeCompSheet);
    const std::string path = st.dir.file("hand.pvx");
    ASSERT_TRUE(Savefile(*g, path));
    SetupGrids(*g, st.ini, 20);
    ASSERT_TRUE(LoadNetworkFile(*g, path));
    RecalcAllSheets(*g);
    EXPECT_EQ(rows(kNodesSheet), nodes);
    EXPECT_EQ(rows(kPipesSheet), pipes);
    EXPECT_EQ(rows(kNodeCompSheet), nodeComps);
    EXPECT_EQ(rows(kPipeCompSheet), pipeComps);
    EXPECT_TRUE(user.boxes().empty());
}

}  // namespace
}  // namespace fluvanta
