#include "network/calc/MakeUp.h"

#include <optional>

#include "CalcTestSupport.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/RowFormats.h"

namespace fluvanta {
namespace {

using test::CalcTest;

class MakeUpTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        ReplaceDefinitionCollections(
            {test::Manhole("MAN", 0, 1.2, 0, "MANHOLE", 0.15, 0.15, 0.3),
             test::Manhole("CATCH", 0, 1.2, 0, "CATCHPIT", -0.3, 0.15, -0.3),
             test::Manhole("GUL", 0, 1.2, 0, "Gully", -0.3, 0.15, -0.3),
             test::Manhole("PRE", 0, 1.2, 0, "Pre-cast base", 0.15, 0.15, 0.3),
             test::Manhole("INSP", 0, 1.2, 0, "inspection", 0.15, 0.15, 0.3),
             test::Manhole("ODD", 0, 1.2, 0, "Soakaway", 0.15, 0.15, 0.3),
             test::Manhole("PLAIN", 0, 1.2, 0, "", 0.15, 0.15, 0.3)},
            {test::Pipe("P300", 0.3, 0.05), test::Pipe("P150", 0.15), test::Pipe("P225", 0.225)},
            {test::Cover("CV1", 0.1)}, {test::Slab("SL1", 0.15)});
    }
    // Node Components column whose unit (second header row) is `unit`, in a group.
    std::int32_t unitColumn(const ColumnList& group, const std::string& unit) {
        for (std::int32_t c : group)
            if (g->text(kNodeCompSheet, c, grid::kHeaderRow2) == unit) return c;
        ADD_FAILURE() << "no column " << unit;
        return 0;
    }
    void nc(std::int32_t col, const std::string& t) { g->setText(kNodeCompSheet, col, 1, t); }
};

TEST_F(MakeUpTest, NodeRulesByKindWithTheOutletPipe) {
    node(1, "N", "0", "0");
    node(2, "D", "0", "10");
    pipe(1, "D", "N", "{O}", "", "", "", "P300");  // N's outlet: d 0.3, w 0.05
    struct Case {
        const char* type;
        double excavation, firstRing, baseToFirstRing;
    };
    // A chamber without a feature, right after a manhole, has no rules.
    for (const Case& c : {Case{"MAN", -0.05, 0.65, 0.85}, Case{"PLAIN", 0, 0, 0}, Case{"CATCH", -0.45, -0.3, 0.0},
                          Case{"GUL", -0.45, -0.3, 0.0}, Case{"PRE", 0.0, 0.3, 0.45},
                          Case{"INSP", -0.05, 0.25, 0.45}, Case{"ODD", 0, 0, 0}, Case{"", 0, 0, 0}}) {
        SCOPED_TRACE(c.type);
        g->setText(kNodesSheet, gColNodeType, 1, c.type);
        EXPECT_NEAR(CalcNodeExcavation(*g, "n"), c.excavation, 1e-12);
        EXPECT_NEAR(CalcNodeFirstRing(*g, "N"), c.firstRing, 1e-12);
        EXPECT_NEAR(CalcNodeBaseToFirstRing(*g, 1, "N"), c.baseToFirstRing, 1e-12);
    }
    g->setText(kNodesSheet, gColNodeType, 1, "MAN");
    nc(gColNodeCompFirstRingAdjust, "0.1");
    EXPECT_NEAR(CalcNodeBaseToFirstRing(*g, 1, "N"), 0.95, 1e-12);
    EXPECT_EQ(CalcNodeBaseToFirstRing(*g, 0, "N"), 0);
    EXPECT_EQ(CalcNodeExcavation(*g, "NOPE"), 0);
}

TEST_F(MakeUpTest, NodeRulesTakeTheDefinitionTheCallerFound) {
    // N is a MAN node; its outlet P300 has d 0.3, w 0.05.
    node(1, "N", "0", "0", "", "", "", "MAN");
    node(2, "D", "0", "10");
    pipe(1, "D", "N", "{O}", "", "10.1", "", "P300");
    nc(gColNodeCompId, "N");
    const std::int32_t outlets[] = {1};
    struct Case {
        const char* what;
        std::optional<const ManholeDetails*> def;
        double excavation, firstRing, baseToFirstRing;
    };
    const Case cases[] = {
        {"none given: the Type's, MAN", std::nullopt, -0.05, 0.65, 0.85},
        // T -0.3, B 0.15, F -0.3: T-|B|, F, |T|+F.
        {"CATCH given over the Type", FindManholeDef("CATCH"), -0.45, -0.3, 0.0},
        {"no definition given: no rules", nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNodeCompRules(*g, 1, "N", 1, outlets, {}, nullptr, nullptr, c.def);
        EXPECT_NEAR(worksheets::CellNumber(*g, kNodeCompSheet, gColNodeCompExcavation, 1), c.excavation, 1e-12);
        EXPECT_NEAR(worksheets::CellNumber(*g, kNodeCompSheet, gColNodeCompFirstRing, 1), c.firstRing, 1e-12);
        EXPECT_NEAR(worksheets::CellNumber(*g, kNodeCompSheet, gColNodeCompBaseToFirstRing, 1), c.baseToFirstRing, 1e-12);
    }
}

TEST_F(MakeUpTest, OutletIsTheLowestLeavingPipeElseTheWidestInlet) {
    node(1, "N", "0", "0", "", "", "", "MAN");
    pipe(1, "A", "N", "{1}", "", "10.2", "", "P150");
    pipe(2, "B", "N", "{2}", "", "10.1", "", "P300");  // lowest up Outlet Level wins
    pipe(3, "C", "N", "{3}", "", "", "", "P225");      // an unknown level never wins
    pipe(4, "G", "N", "{4}", "", "10.1", "", "P150");  // the first of equal levels wins
    EXPECT_NEAR(CalcNodeFirstRing(*g, "N"), 0.3 + 0.3 + 0.05, 1e-12);
    // Without a leaving pipe the widest entering pipe stands in.
    for (std::int32_t r = 1; r <= 4; ++r) g->setText(kPipesSheet, gColPipeUpId, r, "X");
    pipe(4, "N", "E", "{4}", "", "", "", "P150");
    pipe(5, "n", "F", "{5}", "", "", "", "P225");
    pipe(6, "N", "H", "{6}", "", "", "", "P150");  // narrower, after the widest
    pipe(7, "N", "K", "{7}", "", "", "", "P999");  // not in the library
    std::string type = "keep";
    std::int32_t row = -1;
    EXPECT_DOUBLE_EQ(GetLargestInletPipe(*g, "N", type, row), 0.225);
    EXPECT_EQ(type, "P225");
    EXPECT_EQ(row, 5);
    EXPECT_NEAR(CalcNodeFirstRing(*g, "N"), 0.3 + 0.225, 1e-12);
    // A manhole with no pipe of a known type has no outlet to allow for:
    // T - |B| = 0.15 - 0.15 below the cover, the first ring at F = 0.3.
    for (std::int32_t r = 4; r <= 6; ++r) g->setText(kPipesSheet, gColPipeDownId, r, "X");
    EXPECT_NEAR(CalcNodeExcavation(*g, "N"), 0.0, 1e-12);
    EXPECT_NEAR(CalcNodeFirstRing(*g, "N"), 0.3, 1e-12);
}

TEST_F(MakeUpTest, NodeMakeUpFiguresAndRingFill) {
    nc(gColNodeCompId, "N");
    nc(gColNodeCompCover, "2.0");
    nc(gColNodeCompExcavation, "-0.45");
    nc(gColNodeCompCoverDepth, "0.1");
    nc(gColNodeCompSlabDepth, "0.15");
    nc(gColNodeCompTaperDepth, "0");
    nc(unitColumn(gColsNodeCompChamberRings, "0.500"), "2");
    nc(gColNodeCompBaseToFirstRing, "0.4");
    nc(gColNodeCompBaseDepth, "0.15");
    // 2.0 + 0.45 - 0.1 - 0.15 - 2 x 0.5 - 0.4 - 0.15
    EXPECT_NEAR(CalcNodeMakeUp(*g, 1), 0.65, 1e-12);
    nc(gColNodeCompBaseToFirstRing, "-0.4");
    nc(gColNodeCompBaseDepth, "-0.15");
    EXPECT_NEAR(CalcNodeMakeUp(*g, 1), 1.45, 1e-12);
    // No Base to First Ring: the Base Depth alone is taken off, with its sign.
    struct NoRing {
        const char* baseDepth;
        double makeUp;
    } const noRing[] = {{"0.15", 1.2 - 0.15}, {"-0.15", 1.2 + 0.15}};
    nc(gColNodeCompBaseToFirstRing, "");
    for (const NoRing& c : noRing) {
        nc(gColNodeCompBaseDepth, c.baseDepth);
        EXPECT_NEAR(CalcNodeMakeUp(*g, 1), c.makeUp, 1e-12) << c.baseDepth;
    }

    // Ring fill 2.750 = 2 x 1.000 (chamber) + 1 x 0.750 (shaft), and an Others height.
    for (std::int32_t c : {gColNodeCompExcavation, gColNodeCompCoverDepth, gColNodeCompSlabDepth,
                           gColNodeCompBaseToFirstRing, gColNodeCompBaseDepth,
                           unitColumn(gColsNodeCompChamberRings, "0.500")})
        nc(c, "");
    nc(gColNodeCompCover, "3");
    nc(unitColumn(gColsNodeCompChamberRings, "1.000"), "2");
    nc(unitColumn(gColsNodeCompShaftRings, "0.750"), "1");
    EXPECT_NEAR(CalcNodeMakeUp(*g, 1), 0.25, 1e-12);
    // Landings count by their title too: one 0.150 landing leaves 0.25 - 0.15.
    nc(unitColumn(gColsNodeCompLandings, "0.150"), "1");
    EXPECT_NEAR(CalcNodeMakeUp(*g, 1), 0.10, 1e-12);
    nc(unitColumn(gColsNodeCompLandings, "0.150"), "");
    // With an Others height: grey down to 0, orange below. The colour goes
    // by the figure shown: 0.25 - 0.2504 = -0.0004 shows as 0.000, grey.
    // Written alone or with a pass's row texts (a recalculation of the sheet).
    const struct {
        const char *other, *makeUp;
        bool grey;
    } others[] = {{"0.25", "0.000", true}, {"0.3", "-0.050", false}, {"", "0.250", true}, {"0.2504", "0.000", true}};
    for (const bool pass : {false, true})
        for (const auto& o : others) {
            SCOPED_TRACE(std::string(o.other) + (pass ? " in a pass" : " alone"));
            nc(gColsNodeCompOthers.back(), o.other);
            calc::RowTexts texts;
            WriteNodeMakeUp(*g, 1, pass ? &texts : nullptr);
            EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), o.makeUp);
            EXPECT_EQ(grey(kNodeCompSheet, gColNodeCompMakeUp, 1), o.grey);
            EXPECT_EQ(orange(kNodeCompSheet, gColNodeCompMakeUp, 1), !o.grey);
        }
    // A node whose depth is not known has no make-up (never one from a depth of 0 or -999).
    nc(gColNodeCompCover, "");
    WriteNodeMakeUp(*g, 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "");
    EXPECT_TRUE(orange(kNodeCompSheet, gColNodeCompMakeUp, 1));
    nc(gColNodeCompCover, "0");
    EXPECT_EQ(CalcNodeMakeUp(*g, 1), 0);
    // A row without an ID holds no node: 0, though its cells would give
    // 2 - 2 x 1.000 - 0.750 - 0.2504 with one.
    nc(gColNodeCompCover, "2");
    EXPECT_NEAR(CalcNodeMakeUp(*g, 1), -1.0004, 1e-12);
    nc(gColNodeCompId, "");
    EXPECT_EQ(CalcNodeMakeUp(*g, 1), 0);
    // No row at all (the heading) holds no node either.
    EXPECT_EQ(CalcNodeMakeUp(*g, 0), 0);
}

// A value typed into a Node Components cell of a laid-out row, as it is
// kept: a ring, shaft ring or landing count whole and empty when 0, the
// first and the last column of each block alike; an Others height in the
// number format, empty when 0; a depth or the Make Up always a length (0
// for an empty cell or a word); a read-only cell and a Custom note as they
// were given.
TEST_F(MakeUpTest, ATypedNodeComponentsCellIsKeptAsItsColumnHoldsIt) {
    FormatSheetRow(*g, kNodeCompSheet, 1);
    ASSERT_FALSE(gColsNodeCompCustom.empty());
    struct Case {
        const char* what;
        std::int32_t col;
        const char *typed, *kept;
        HAlign align;
    };
    const Case cases[] = {
        {"first chamber ring of 0", gColsNodeCompChamberRings.front(), "0", "", HAlign::Right},
        {"last chamber ring in part", gColsNodeCompChamberRings.back(), "1.4", "1", HAlign::Right},
        {"first shaft ring of 0", gColsNodeCompShaftRings.front(), "0", "", HAlign::Right},
        {"last shaft ring in part", gColsNodeCompShaftRings.back(), "2.6", "3", HAlign::Right},
        {"first landing as a word", gColsNodeCompLandings.front(), "one", "", HAlign::Right},
        {"last landing", gColsNodeCompLandings.back(), "2", "2", HAlign::Right},
        {"first other", gColsNodeCompOthers.front(), "0.05", "0.050", HAlign::Right},
        {"last other", gColsNodeCompOthers.back(), "0.0754", "0.075", HAlign::Right},
        {"last other of 0", gColsNodeCompOthers.back(), "0", "", HAlign::Right},
        {"cover depth emptied", gColNodeCompCoverDepth, "", "0.000", HAlign::Right},
        {"taper depth", gColNodeCompTaperDepth, "0.25", "0.250", HAlign::Right},
        {"slab depth as a word", gColNodeCompSlabDepth, "slab", "0.000", HAlign::Right},
        {"make up", gColNodeCompMakeUp, "-0.3", "-0.300", HAlign::Right},
        {"read-only cover", gColNodeCompCover, "1.5", "1.5", HAlign::Right},
        {"custom note", gColsNodeCompCustom.front(), "0 rungs", "0 rungs", HAlign::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.col, 0);
        g->setText(kNodeCompSheet, c.col, 1, c.typed);
        NormaliseNodeCompCell(*g, c.col, 1);
        EXPECT_EQ(text(kNodeCompSheet, c.col, 1), c.kept);
        EXPECT_EQ(g->hAlign(kNodeCompSheet, c.col, 1), c.align);
    }
}

// A First Ring Adjust typed into a row is kept as a length (empty when 0)
// and moves the row's Base to First Ring with it; the Make Up is left for
// the edit's own recalculation. MH10 is a MAN (T 0.15, F 0.3) draining by
// P300 (d 0.3, w 0.05): 2 x 0.05 + 0.15 + 0.3 + 0.3 = 0.85 before the
// adjustment. MH11 is a CATCH (T -0.3, F -0.3) with no pipe: 0.3 - 0.3 = 0.
TEST_F(MakeUpTest, AFirstRingAdjustMovesTheBaseToFirstRing) {
    node(1, "MH10", "412375", "287654", "", "", "", "MAN");
    node(2, "MH09", "412375", "287624");
    node(3, "MH11", "412400", "287654", "", "", "", "CATCH");
    pipe(1, "MH09", "MH10", "{5A1C3E7B-2D4F-4A6B-8C9D-0E1F2A3B4C5D}", "", "98.9", "", "P300");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "mh10");  // read without regard to case
    g->setText(kNodeCompSheet, gColNodeCompId, 2, "MH11");
    struct Case {
        std::int32_t row;
        const char *typed, *adjust, *baseToFirstRing;
    };
    const Case cases[] = {
        {1, "0.1", "0.100", "0.950"},   {1, "-0.25", "-0.250", "0.600"}, {1, "0", "", "0.850"},
        {1, "two", "", "0.850"},        {1, "0.0754", "0.075", "0.925"}, {2, "0.2", "0.200", "0.200"},
        {2, "", "", "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on row " + std::to_string(c.row));
        g->setText(kNodeCompSheet, gColNodeCompMakeUp, c.row, "0.500");
        g->setText(kNodeCompSheet, gColNodeCompFirstRingAdjust, c.row, c.typed);
        NormaliseNodeCompCell(*g, gColNodeCompFirstRingAdjust, c.row);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompFirstRingAdjust, c.row), c.adjust);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseToFirstRing, c.row), c.baseToFirstRing);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, c.row), "0.500");
    }
}

TEST_F(MakeUpTest, SetNodeCompValueColumns) {
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompId, "X", 0, false), -1);
    for (std::int32_t r = 1; r <= 7; ++r) g->setText(kNodeCompSheet, gColNodeCompId, r, std::string(1, static_cast<char>('A' + r)));
    // Row 8 as a row beyond the sheet's layout: no formats until it is made.
    g->clearRange(kNodeCompSheet, CellRange::rowOf(8), false);
    g->setMaxRows(kNodeCompSheet, 7);
    EXPECT_EQ(SetNodeCompValue(*g, true, gColNodeCompId, "mh8", 0, false), 8);
    EXPECT_EQ(g->maxRows(kNodeCompSheet), 8);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, 8), "mh8");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 8), "0.000");
    // Laid out as the rows above it: its ID and Type are not typed into.
    EXPECT_FALSE(g->editable(kNodeCompSheet, gColNodeCompId, 8));
    EXPECT_FALSE(g->editable(kNodeCompSheet, gColNodeCompType, 8));
    EXPECT_EQ(g->backColor(kNodeCompSheet, gColNodeCompBaseDepth, 8), gCellShadeColour);
    EXPECT_EQ(g->cellType(kNodeCompSheet, gColNodeCompFirstRingAdjust, 8), CellType::Number);
    EXPECT_EQ(g->hAlign(kNodeCompSheet, gColsNodeCompChamberRings.front(), 8), HAlign::Right);

    SetNodeCompValue(*g, false, gColNodeCompType, "NOTAMANHOLE", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompType, 8), "");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseDepth, 8), "0.000");
    SetNodeCompValue(*g, false, gColNodeCompType, "MAN", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompBaseDepth, 8), "0.150");
    // The ID is written as given.
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompId, "MH8", 8, false), 8);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompId, 8), "MH8");

    // "**": the widest pipe entering the node, in brackets.
    pipe(1, "MH8", "A", "{1}", "", "", "", "P150");
    pipe(2, "mh8", "B", "{2}", "", "", "", "P225");
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompOutletDia, "**", 8, false), 8);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 8), "[0.225]");
    // A lone "*" starts and ends with one as well.
    g->setText(kNodeCompSheet, gColNodeCompOutletDia, 8, "");
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompOutletDia, "*", 8, false), 8);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 8), "[0.225]");
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompOutletDia, "**", 1, false), 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 1), "[0.000]");
    // An unknown pipe writes nothing, not even the make-up.
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompOutletDia, "P999", 8, true), 0);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 8), "[0.225]");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 8), "");

    SetNodeCompValue(*g, false, gColNodeCompCoverDepth, "", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 8), "0.000");
    EXPECT_TRUE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 8));
    SetNodeCompValue(*g, false, gColNodeCompCoverDepth, "cv1", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCoverDepth, 8), "0.100");
    EXPECT_FALSE(g->editable(kNodeCompSheet, gColNodeCompCoverDepth, 8));
    EXPECT_TRUE(grey(kNodeCompSheet, gColNodeCompCoverDepth, 8));
    SetNodeCompValue(*g, false, gColNodeCompSlabDepth, "SL1", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompSlabDepth, 8), "0.150");
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompMakeUp, "1", 8, false), 0);
    // The Make Up is worked out only when asked for: Cover 1.5 less Cover
    // Depth 0.1, Slab Depth 0.15, Taper Depth 0 and Base Depth 0.15.
    SetNodeCompValue(*g, false, gColNodeCompCover, "1.5", 8, false);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 8), "");
    SetNodeCompValue(*g, false, gColNodeCompCover, "1.5", 8, true);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 8), "1.100");
    // The first row as well: nothing but its Cover 1.5 to take from.
    SetNodeCompValue(*g, false, gColNodeCompCover, "1.5", 1, true);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "1.500");
}

// A Node Components row as a file gives it back: no cell shaded, none
// aligned. A pipe type named for its outlet shows the type's internal
// diameter, grey and to the right; a column the sheet does not have (0)
// takes nothing, not even a make-up.
TEST_F(MakeUpTest, NodeComponentCellsOfARowReadFromAFile) {
    nc(gColNodeCompId, "MH1");
    nc(gColNodeCompCover, "1.500");
    for (std::int32_t c : {gColNodeCompOutletDia, gColNodeCompMakeUp}) {
        g->setBackColor(kNodeCompSheet, CellRange::cell(c, 1), kCellWhite);
        g->setHAlign(kNodeCompSheet, CellRange::cell(c, 1), HAlign::Left);
    }
    EXPECT_EQ(SetNodeCompValue(*g, false, 0, "1.2", 1, true), 0);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "");
    const struct {
        const char *type, *dia;
    } outlets[] = {{"P225", "0.225"}, {"p300", "0.300"}};
    for (const auto& o : outlets) {
        SCOPED_TRACE(o.type);
        EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompOutletDia, o.type, 1, false), 1);
        EXPECT_EQ(text(kNodeCompSheet, gColNodeCompOutletDia, 1), o.dia);
        EXPECT_TRUE(grey(kNodeCompSheet, gColNodeCompOutletDia, 1));
        EXPECT_EQ(g->hAlign(kNodeCompSheet, gColNodeCompOutletDia, 1), HAlign::Right);
    }
    // Written with a pass's row texts: the new Cover 2.000 is in the row
    // before its Make Up is worked out, nothing else on the row to take off.
    calc::RowTexts texts;
    EXPECT_EQ(SetNodeCompValue(*g, false, gColNodeCompCover, "2", 1, true, nullptr, &texts), 1);
    texts.write(*g, kNodeCompSheet, 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "2.000");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompMakeUp, 1), "2.000");
}

TEST_F(MakeUpTest, PipeMakeUpBetweenWallsLessItems) {
    // Nodes without chambers 10 apart: 10.0 between walls.
    node(1, "A", "0", "0", "12", "10");
    node(2, "B", "10", "0", "12", "10");
    pipe(1, "A", "B", "{M}");
    RecalcSheet(*g, kPipesSheet);
    RecalcSheet(*g, kPipeCompSheet);
    ASSERT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), "{M}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "10.000");
    // Items: Stub;3, Rocker;3, 2.5;0 (a count of 2.5 m units), Rocker;3, Stub;3.
    const ColumnList& items = gColsPipeCompItems;
    ASSERT_EQ(items.size(), 5u);
    g->setText(kPipeCompSheet, items[0], 1, "0.6");
    g->setText(kPipeCompSheet, items[2], 1, "3");
    g->setText(kPipeCompSheet, items[4], 1, "0.6");
    EXPECT_NEAR(CalcPipeMakeUpLength(*g, 1, "{M}"), 1.3, 1e-9);
    UpdatePipeCompMakeUp(*g, "{m}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "1.300");
    EXPECT_TRUE(grey(kPipeCompSheet, gColPipeCompMakeUp, 1));
    g->setText(kPipeCompSheet, items[2], 1, "4");
    UpdatePipeCompMakeUp(*g, "{M}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "-1.200");
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompMakeUp, 1));
    // One 2.5 m unit: 10 - 0.6 - 2.5 - 0.6.
    g->setText(kPipeCompSheet, items[2], 1, "1");
    UpdatePipeCompMakeUp(*g, "{M}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "6.300");
    // A number cell with one decimal place still holds a length: only one
    // with none counts units.
    g->setCellType(kPipeCompSheet, CellRange::cell(items[0], 1), CellType::Number);
    g->setDecimals(kPipeCompSheet, CellRange::cell(items[0], 1), 1);
    UpdatePipeCompMakeUp(*g, "{M}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "6.300");
    // A pipe's Make Up is judged by its value, not by the figure shown:
    // 10 - 0.6 - 7.5 - 1.9004 = -0.0004 rounds to nought and is still short.
    g->setText(kPipeCompSheet, items[2], 1, "3");
    g->setText(kPipeCompSheet, items[4], 1, "1.9004");
    UpdatePipeCompMakeUp(*g, "{M}");
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompMakeUp, 1));
    g->setText(kPipeCompSheet, items[4], 1, "0.6");
    // Short pipes with a 0.600 stub: 0.800 between bare nodes leaves 0.200;
    // round 1.200 chambers whose walls touch leave 0, the stub not taken off.
    const struct {
        const char *x, *type, *makeUp;
    } shorts[] = {{"0.8", "", "0.200"}, {"1.2", "MAN", "0.000"}};
    for (const auto& c : shorts) {
        SCOPED_TRACE(c.x);
        node(3, "C", "0", "50", "12", "10", "", c.type);
        node(4, "E", c.x, "50", "12", "10", "", c.type);
        pipe(2, "C", "E", "{S}");
        RecalcRow(*g, kPipesSheet, 2);
        RecalcSheet(*g, kPipeCompSheet);
        ASSERT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 2), "{S}");
        g->setText(kPipeCompSheet, items[0], 2, "0.6");
        UpdatePipeCompMakeUp(*g, "{S}");
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 2), c.makeUp);
    }
    // Ends or levels so far out that the wall-to-wall length cannot be held
    // (the squares of 1e300 m, or of a fall of 2e308 m, pass the largest
    // double), or an arc of radius 1e308 (twice it is infinite): no make-up,
    // as for a node gone, never "Infinity" or "NaN".
    const struct {
        int sheet;
        std::int32_t col, row;
        const char *far, *back;
    } fars[] = {{kNodesSheet, gColNodeEasting, 2, "1e300", "10"},
                {kPipesSheet, gColPipeUpOutlet, 1, "1e308", "10"},
                {kPipesSheet, gColPipeRadius, 1, "1e308", ""}};
    for (const auto& f : fars) {
        SCOPED_TRACE(f.far);
        g->setText(f.sheet, f.col, f.row, f.far);
        if (f.col == gColPipeUpOutlet) g->setText(kPipesSheet, gColPipeDownOutlet, 1, "-1e308");
        UpdatePipeCompMakeUp(*g, "{M}");
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "");
        EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompMakeUp, 1));
        g->setText(f.sheet, f.col, f.row, f.back);
        if (f.col == gColPipeUpOutlet) g->setText(kPipesSheet, gColPipeDownOutlet, 1, "10");
        UpdatePipeCompMakeUp(*g, "{M}");
        EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "1.300");  // 10 - 0.6 - 3 x 2.5 - 0.6
    }
    // A node gone: no wall-to-wall length, so no make-up.
    g->setText(kNodesSheet, gColNodeId, 2, "");
    UpdatePipeCompMakeUp(*g, "{M}");
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, 1), "");
    EXPECT_TRUE(orange(kPipeCompSheet, gColPipeCompMakeUp, 1));
}

// A Pipe Components row's Type and Make Up written together, as the whole
// sheet's pass writes them, in every layout the sheet can have: both
// columns; no Make Up column (an older file's "length" in its place), which
// takes the Type alone; no Type column, which takes the Make Up alone.
TEST_F(MakeUpTest, APipeComponentRowTakesItsTypeAndMakeUpInEachLayout) {
    node(1, "A", "0", "0", "12", "10");
    node(2, "B", "10", "0", "12", "10");
    pipe(1, "A", "B", "{M}");
    RecalcSheet(*g, kPipesSheet);
    RecalcSheet(*g, kPipeCompSheet);
    ASSERT_EQ(text(kPipeCompSheet, gColPipeCompGuidRef, 1), "{M}");
    const std::int32_t typeCol = gColPipeCompType, makeUpCol = gColPipeCompMakeUp;
    ASSERT_GE(typeCol, 1);
    ASSERT_GE(makeUpCol, 1);
    struct Case {
        const char* what;
        bool typeThere, makeUpThere;
        const char *type, *makeUp;  // as the row then shows them
    };
    // Nodes without chambers 10 apart: 10.000 between the walls, no items.
    for (const Case& c : {Case{"both", true, true, "P150", "10.000"}, Case{"no Make Up", true, false, "P150", "x"},
                          Case{"no Type", false, true, "y", "10.000"}}) {
        SCOPED_TRACE(c.what);
        g->setText(kPipeCompSheet, typeCol, 1, "y");
        g->setText(kPipeCompSheet, makeUpCol, 1, "x");
        gColPipeCompType = c.typeThere ? typeCol : 0;
        gColPipeCompMakeUp = c.makeUpThere ? makeUpCol : 0;
        WritePipeCompRow(*g, 1, "P150", "{M}", 1, 1, 2);
        gColPipeCompType = typeCol;
        gColPipeCompMakeUp = makeUpCol;
        EXPECT_EQ(text(kPipeCompSheet, typeCol, 1), c.type);
        EXPECT_EQ(text(kPipeCompSheet, makeUpCol, 1), c.makeUp);
        if (c.makeUpThere) {
            EXPECT_TRUE(grey(kPipeCompSheet, makeUpCol, 1));
        }
    }
}

}  // namespace
}  // namespace fluvanta
