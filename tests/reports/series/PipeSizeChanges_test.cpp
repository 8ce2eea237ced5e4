// Sizes tried on the design sheet offered as types of the pipe's class and
// written back into the Pipes worksheet with its soffit junctions.
#include "reports/series/PipeSizeChanges.h"
#include "network/calc/WholeRecalc.h"

#include <gtest/gtest.h>

#include "common/document/DocumentState.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {
namespace {

PipeDetails Typed(std::string id, std::string cls, double dia) {
    PipeDetails p = test::Pipe(std::move(id), dia, 0.02);
    p.pClassType = std::move(cls);
    p.pRoughCoeff = 0.6;
    return p;
}

class SizeChangesTest : public test::EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;
    std::int32_t p12 = 0, p23 = 0, junction = 0;
    Grid vol{1}, saveAs{1};
    void SetUp() override {
        EditTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)},
                                     {Typed("S150", "sw", 0.15), Typed("S300", "SW", 0.3), Typed("S225", "SW", 0.225),
                                      Typed("S225B", "SW", 0.225), Typed("F225", "FW", 0.225)},
                                     {}, {});
        const auto mh1 = addNode("MH1", E0, N0, 52.4, 50.9, "MH1200");
        const auto mh2 = addNode("MH2", E0, N0 + 50, 52.9, 51.15, "MH1200");
        const auto mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.3, 51.4, "MH1200");
        addNode("MH6", E0 + 15, N0 + 20, 52.8, 51.3, "MH1200");
        p12 = addPipe(mh1, mh2, "S150");
        p23 = addPipe(mh2, mh3, "S150");
        junction = addJunction("J(MH2,20,MH1)", "MH6", p12);
        g->setText(kPipesSheet, gColPipeType, junction, "S150");
        g->setText(kPipesSheet, gColPipeJunctionSio, junction, "S");
        RecalcAllSheets(*g);
        BuildSurfaceWaterDesignReport(*g, {"[" + guidOf(p23) + "~" + guidOf(p12) + "|T]MH3~MH2~MH1|T"}, vol, saveAs);
        gNetworkModified = false;
    }
    double inlet(std::int32_t row) const { return Val(pipeText(gColPipeDownInlet, row)); }
};

TEST_F(SizeChangesTest, UnchangedSizesOfferNothing) {
    EXPECT_TRUE(CollectPipeSizeChanges(vol, *g).empty());
}

// Plastic bores whose millimetres metres times 1000 does not give exactly
// (0.1882 x 1000 = 188.20000000000002 in binary): the sheet shows 188.2, and
// a size left as shown, or typed as the size list names it, is no change.
TEST_F(SizeChangesTest, SizesLeftAsTheSheetShowsThemOfferNothing) {
    const struct {
        double dia;
        const char* shown;
    } cases[] = {{0.1882, "188.2"}, {0.2966, "296.6"}, {0.1054, "105.4"}, {0.1101, "110.1"}};
    for (const auto& c : cases) {
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {Typed("U", "PVC", c.dia)}, {}, {});
        for (const std::int32_t row : {p12, p23}) g->setText(kPipesSheet, gColPipeType, row, "U");
        Grid sheet(1), copy(1);
        BuildSurfaceWaterDesignReport(*g, {"[" + guidOf(p23) + "~" + guidOf(p12) + "|T]MH3~MH2~MH1|T"}, sheet, copy);
        ASSERT_EQ(sheet.text(kDesignSheet, kColPipeSize, 10), c.shown);
        EXPECT_EQ(BuildPipeSizeList(), std::string("*") + c.shown + "*");
        EXPECT_TRUE(CollectPipeSizeChanges(sheet, *g).empty()) << c.shown;
        sheet.setText(kDesignSheet, kColPipeSize, 11, c.shown);
        EXPECT_TRUE(CollectPipeSizeChanges(sheet, *g).empty()) << c.shown << " typed";
    }
}

TEST_F(SizeChangesTest, LargerSizeOffersTheClassFromThatSizeUp) {
    vol.setText(kDesignSheet, kColPipeSize, 11, "225");
    const auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].reportRow, 11);
    EXPECT_EQ(rows[0].nodes, "MH1~MH2");
    EXPECT_EQ(rows[0].pipeRow, p12);
    EXPECT_EQ(rows[0].oldType, "S150");
    EXPECT_EQ(rows[0].newSize, 225);
    EXPECT_EQ(rows[0].oldSize, 150);
    std::vector<std::string> offered;
    for (const auto& c : rows[0].candidates) offered.push_back(c.text());
    EXPECT_EQ(offered, (std::vector<std::string>{"S225 (225) ", "S225B (225) ", "S300 (300) "}));
}

TEST_F(SizeChangesTest, OkWritesTheTypeAndRaisesSoffitJunctions) {
    vol.setText(kDesignSheet, kColPipeSize, 11, "225");
    const double before = inlet(junction);
    auto rows = CollectPipeSizeChanges(vol, *g);
    EXPECT_EQ(ApplyPipeSizeChanges(*g, rows), 1);
    EXPECT_EQ(pipeText(gColPipeType, p12), "S225");
    EXPECT_NEAR(inlet(junction) - before, 0.075, 1e-9);
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(SizeChangesTest, TheSheetsStandAsAWholeRecalculationLeavesThem) {
    // The pipe's Type on the Pipe Components sheet, and every make-up the new
    // bore changes, as after a recalculation of every sheet.
    vol.setText(kDesignSheet, kColPipeSize, 11, "225");
    auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(ApplyPipeSizeChanges(*g, rows), 1);
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompType, FindPipeCompRow(*g, guidOf(p12))), "S225");
    test::ExpectSheetsAsWholeRecalculation(*g);
}

TEST_F(SizeChangesTest, JunctionsFollowTheBoreLaidNotTheSizeAsked) {
    vol.setText(kDesignSheet, kColPipeSize, 11, "225");
    const double before = inlet(junction);
    auto rows = CollectPipeSizeChanges(vol, *g);
    rows[0].chosen = 2;  // S300
    ApplyPipeSizeChanges(*g, rows);
    EXPECT_EQ(pipeText(gColPipeType, p12), "S300");
    EXPECT_NEAR(inlet(junction) - before, 0.15, 1e-9);
    // A choice past the list takes its last type, S300 again.
    rows[0].chosen = 9;
    EXPECT_EQ(ApplyPipeSizeChanges(*g, rows), 1);
    EXPECT_EQ(pipeText(gColPipeType, p12), "S300");
}

// The types offered are of the pipe's own class, found by its type, and at
// least as large as the size asked: a 224.9 mm bore is not 225.
TEST_F(SizeChangesTest, CandidatesOfThePipesOwnClassFromTheSizeAskedUp) {
    ReplaceDefinitionCollections({},
                                 {Typed("S150", "SW", 0.15), Typed("F225", "FW", 0.225), Typed("S2249", "SW", 0.2249),
                                  Typed("S300", "SW", 0.3), Typed("F300", "FW", 0.3)},
                                 {}, {});
    const auto types = [](const std::vector<SizeCandidate>& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c.type);
        return out;
    };
    EXPECT_EQ(types(SizeCandidates("F225", 225)), (std::vector<std::string>{"F225", "F300"}));
    EXPECT_EQ(types(SizeCandidates("S150", 225)), (std::vector<std::string>{"S300"}));
}

TEST_F(SizeChangesTest, RowsWithoutATypeToWriteChangeNothing) {
    vol.setText(kDesignSheet, kColPipeSize, 11, "450");  // nothing in the class that large
    vol.setText(kDesignSheet, kColPipeSize, 10, "225");
    vol.setText(kDesignSheet, kColGuid, 10, "{gone}");
    const auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].pipeRow, -1);
    EXPECT_TRUE(rows[0].candidates.empty());
    EXPECT_TRUE(rows[1].candidates.empty());
    EXPECT_EQ(ApplyPipeSizeChanges(*g, rows), 0);
    EXPECT_EQ(pipeText(gColPipeType, p12), "S150");
    EXPECT_EQ(pipeText(gColPipeType, p23), "S150");
    EXPECT_FALSE(gNetworkModified);
}

// A bore over a metre is offered and laid at its own size: 1050 mm for a
// 150 mm pipe raises the soffit junction by (1050 - 150) / 1000 = 0.900 m.
TEST_F(SizeChangesTest, ALargeBoreIsOfferedAndLaidAtItsOwnSize) {
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)},
                                 {Typed("S150", "SW", 0.15), Typed("S1050", "SW", 1.05)}, {}, {});
    vol.setText(kDesignSheet, kColPipeSize, 11, "1050");
    const double before = inlet(junction);
    auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].candidates.size(), 1u);
    EXPECT_EQ(rows[0].candidates[0].text(), "S1050 (1050) ");
    EXPECT_EQ(ApplyPipeSizeChanges(*g, rows), 1);
    EXPECT_EQ(pipeText(gColPipeType, p12), "S1050");
    EXPECT_NEAR(inlet(junction) - before, 0.9, 1e-9);
}

// A pipe whose Type the library does not hold shows the size 0: left at 0 it
// is no change; with a size typed it is listed with no type to offer.
TEST_F(SizeChangesTest, ATypeNotInTheLibraryIsSizeNought) {
    g->setText(kPipesSheet, gColPipeType, p12, "UNLISTED");
    Grid sheet(1), copy(1);
    BuildSurfaceWaterDesignReport(*g, {"[" + guidOf(p23) + "~" + guidOf(p12) + "|T]MH3~MH2~MH1|T"}, sheet, copy);
    ASSERT_EQ(sheet.text(kDesignSheet, kColPipeSize, 11), "0");
    EXPECT_TRUE(CollectPipeSizeChanges(sheet, *g).empty());
    sheet.setText(kDesignSheet, kColPipeSize, 11, "225");
    const auto rows = CollectPipeSizeChanges(sheet, *g);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].oldSize, 0);
    EXPECT_EQ(rows[0].newSize, 225);
    EXPECT_TRUE(rows[0].candidates.empty());
}

TEST_F(SizeChangesTest, SmallerSizeOffersThePresentTypeToo) {
    g->setText(kPipesSheet, gColPipeType, p23, "S300");
    RecalcAllSheets(*g);
    vol.setText(kDesignSheet, kColPipeSize, 10, "225");  // the sheet still says 150; now 300 is laid
    const auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> offered;
    for (const auto& c : rows[0].candidates) offered.push_back(c.type);
    EXPECT_EQ(offered, (std::vector<std::string>{"S225", "S225B", "S300"}));
}

// A size typed far beyond any pipe (a slip of the keyboard) is a size no
// type of the class reaches: the row is listed with nothing to offer, and OK
// leaves the laid S300 alone rather than laying the class's smallest pipe.
TEST_F(SizeChangesTest, ASizeBeyondAnyPipeOffersNothingAndLaysNothing) {
    g->setText(kPipesSheet, gColPipeType, p23, "S300");
    RecalcAllSheets(*g);
    for (const char* typed : {"1e300", "1E+39", "9e9"}) {
        SCOPED_TRACE(typed);
        vol.setText(kDesignSheet, kColPipeSize, 10, typed);
        auto rows = CollectPipeSizeChanges(vol, *g);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].pipeRow, p23);
        EXPECT_EQ(rows[0].newSize, 2147483647);
        EXPECT_EQ(rows[0].oldSize, 300);
        EXPECT_TRUE(rows[0].candidates.empty());
        EXPECT_EQ(ApplyPipeSizeChanges(*g, rows), 0);
        EXPECT_EQ(pipeText(gColPipeType, p23), "S300");
    }
    // One far below any pipe offers the whole class from its smallest, as a
    // size of -5 does.
    vol.setText(kDesignSheet, kColPipeSize, 10, "-1e300");
    const auto rows = CollectPipeSizeChanges(vol, *g);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].newSize, -2147483647 - 1);
    std::vector<std::string> offered;
    for (const auto& c : rows[0].candidates) offered.push_back(c.type);
    EXPECT_EQ(offered, (std::vector<std::string>{"S150", "S225", "S225B", "S300"}));
}

}  // namespace
}  // namespace fluvanta::reports
