// Shift Selected, with cover levels from a ground model.
#include <map>

#include "EditTestSupport.h"
#include "network/calc/WholeRecalc.h"
#include "network/calc/SurfaceLevel.h"
#include "network/calc/Recalc.h"
#include "network/calc/ShiftSelected.h"

namespace fluvanta {
namespace {

// A model 1 whose level is 50 + Easting / 100 inside 0..500 on both axes.
// Beyond it, extended, it gives 49; by the nearest plane, 48.
struct FakeModel : ground::SurfaceLevelProvider {
    bool triangulated = true;
    std::vector<ground::BeyondBoundary> asked;
    ground::LevelStatus modelStatus(int index) const override {
        if (index != 1) return ground::LevelStatus::NoModel;
        return triangulated ? ground::LevelStatus::Found : ground::LevelStatus::NotTriangulated;
    }
    ground::SurfaceLevel levelAt(int, double e, double n, ground::BeyondBoundary beyond) override {
        asked.push_back(beyond);
        if (e < 0 || e > 500 || n < 0 || n > 500) {
            switch (beyond) {
                case ground::BeyondBoundary::Extend: return {ground::LevelStatus::Found, 49};
                case ground::BeyondBoundary::NearestPlane: return {ground::LevelStatus::Found, 48};
                default: return {ground::LevelStatus::OffModel, 0};
            }
        }
        return {ground::LevelStatus::Found, 50 + e / 100};
    }
};

class ShiftSelectedTest : public test::EditTest {
protected:
    std::int32_t a = 0, b = 0, c = 0;
    void SetUp() override {
        EditTest::SetUp();
        a = addNode("A", 100, 100, 12, 10);
        b = addNode("B", 200, 100);  // no levels
        c = addNode("C", 900, 100, 13, 11);
        addPipe(a, b);
        gSelectedNodes.assign(*g, {a, b, c});
    }
    std::string row(std::int32_t r) const {
        return nodeText(gColNodeEasting, r) + "," + nodeText(gColNodeNorthing, r) + " " +
               nodeText(gColNodeCoverLevel, r) + "|" + nodeText(gColNodeInvertLevel, r) + "|" +
               nodeText(gColNodeDepth, r);
    }
    bool shift(double e, double n, double cover, double invert, int coverMode, int invertMode, int beyond = 0,
               int model = 1) {
        return ShiftSelectedNodes(*g, gSelectedNodes, e, n, cover, invert, coverMode, invertMode, beyond, model,
                                  gNetworkModified);
    }
};

TEST_F(ShiftSelectedTest, ShiftsAndSetsLeaveMissingLevelsMissing) {
    struct Case {
        const char* name;
        double e, n, cover, invert;
        int coverMode, invertMode;
        const char *a, *b;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, kCoverShift, kInvertShift, "100.000,100.000 12.000|10.000|2.000",
         "200.000,100.000 -999|-999|-999"},
        {"shift all", 1, -2, 0.5, 0.25, kCoverShift, kInvertShift, "101.000,98.000 12.500|10.250|2.250",
         "201.000,98.000 -999|-999|-999"},
        {"set invert 0 keeps it", 0, 0, 0, 0, kCoverSet, kInvertSet, "101.000,98.000 12.500|10.250|2.250",
         "201.000,98.000 -999|-999|-999"},
        {"set both", 0, 0, 14, 9, kCoverSet, kInvertSet, "101.000,98.000 14.000|9.000|5.000",
         "201.000,98.000 14.000|9.000|5.000"},
        {"north by 1", 0, 1, 0, 0, kCoverShift, kInvertShift, "101.000,99.000 14.000|9.000|5.000",
         "201.000,99.000 14.000|9.000|5.000"},
        // 14 + 1 over an invert set to 8; 12 over 8 - 0.5.
        {"cover shifted, invert set", 0, 0, 1, 8, kCoverShift, kInvertSet, "101.000,99.000 15.000|8.000|7.000",
         "201.000,99.000 15.000|8.000|7.000"},
        {"cover set, invert shifted", 0, 0, 12, -0.5, kCoverSet, kInvertShift, "101.000,99.000 12.000|7.500|4.500",
         "201.000,99.000 12.000|7.500|4.500"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        gNetworkModified = false;
        EXPECT_TRUE(shift(k.e, k.n, k.cover, k.invert, k.coverMode, k.invertMode));
        EXPECT_EQ(row(a), k.a);
        EXPECT_EQ(row(b), k.b);
        EXPECT_TRUE(gNetworkModified);
    }
}

TEST_F(ShiftSelectedTest, ACoverTypedAsTextIsShiftedWhenItBeginsWithANumber) {
    // A's invert stays 10.000; the cover is shifted up by 1 m.
    // A cover that holds no level is left as typed, and so is the depth.
    struct Case {
        const char* typed;
        const char* cover;
        const char* depth;
    } cases[] = {
        {"12.5", "13.500", "3.500"},
        {" 12.5", "13.500", "3.500"},
        {"  12.5", "13.500", "3.500"},
        {"+12.5", "13.500", "3.500"},
        {"-0.5", "0.500", "-9.500"},
        {"7", "8.000", "-2.000"},
        {".5", "1.500", "-8.500"},
        {"-.5", "0.500", "-9.500"},
        {"12.5 m", "13.500", "3.500"},
        {"m12", "m12", "2.000"},
        {"-", "-", "2.000"},
        {"-999", "-999", "2.000"},
        {"", "", "2.000"},
    };
    gSelectedNodes.assign(*g, {a});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("typed '") + k.typed + "'");
        g->setText(kNodesSheet, gColNodeCoverLevel, a, k.typed);
        g->setText(kNodesSheet, gColNodeInvertLevel, a, "10.000");
        g->setText(kNodesSheet, gColNodeDepth, a, "2.000");
        EXPECT_TRUE(shift(0, 0, 1, 0, kCoverShift, kInvertShift));
        EXPECT_EQ(nodeText(gColNodeCoverLevel, a), k.cover);
        EXPECT_EQ(nodeText(gColNodeInvertLevel, a), "10.000");
        EXPECT_EQ(nodeText(gColNodeDepth, a), k.depth);
    }
}

TEST_F(ShiftSelectedTest, CoverLevelsFromTheModel) {
    FakeModel model;
    ground::SurfaceLevelOverride scope(model);
    // C lies off the model; what it gets follows the beyond-boundary choice.
    // Extending it makes Extend Tri the program's remembered option.
    struct Case {
        const char* name;
        int beyond;
        const char* c;
        bool told;
        std::int16_t remembered;
    } cases[] = {
        {"ignore point", kBeyondIgnore, "900.000,100.000 13.000|11.000|2.000", true, ground::kExtendIgnore},
        {"extend model", kBeyondExtend, "900.000,100.000 49.000|11.000|38.000", false, ground::kExtendTri},
        {"nearest plane", kBeyondNearest, "900.000,100.000 48.000|11.000|37.000", false, ground::kExtendIgnore},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ground::ResetExtendOptions();
        g->setText(kNodesSheet, gColNodeCoverLevel, c, "13.000");
        user.clearEvents();
        if (k.told) user.pushAnswer(vbOK);
        model.asked.clear();
        EXPECT_TRUE(shift(0, 0, 0, 0, kCoverFromModel, kInvertShift, k.beyond));
        EXPECT_EQ(row(a), "100.000,100.000 51.000|10.000|41.000");
        EXPECT_EQ(row(b), "200.000,100.000 52.000|-999|-999");
        EXPECT_EQ(row(c), k.c);
        EXPECT_EQ(ground::gExtendOptions[1], k.remembered);
        // The nodes on the model are read as they are; only C is extended.
        const std::size_t extended = k.beyond == kBeyondIgnore ? 0u : 1u;
        EXPECT_EQ(model.asked.size(), 3u + extended);
        ASSERT_EQ(user.boxes().size(), k.told ? 1u : 0u);
        if (k.told) {
            EXPECT_EQ(user.boxes()[0].title, kCoverFromModelTitle);
            EXPECT_NE(user.boxes()[0].text.find("(C)"), std::string::npos);
        }
    }
    // Nodes that all lie on the model leave the remembered option alone.
    ground::ResetExtendOptions();
    gSelectedNodes.assign(*g, {a, b});
    EXPECT_TRUE(shift(0, 0, 0, 0, kCoverFromModel, kInvertShift, kBeyondExtend));
    EXPECT_EQ(ground::gExtendOptions[1], ground::kExtendIgnore);
    gSelectedNodes.assign(*g, {a, b, c});

    // A cover value other than 0 is set without asking the model.
    model.asked.clear();
    EXPECT_TRUE(shift(0, 0, 15, 0, kCoverFromModel, kInvertShift));
    EXPECT_EQ(row(c), "900.000,100.000 15.000|11.000|4.000");
    EXPECT_TRUE(model.asked.empty());
    ground::ResetExtendOptions();
}

TEST_F(ShiftSelectedTest, TheNoLevelMessageNamesTenNodesAndCountsTheRest) {
    FakeModel model;
    ground::SurfaceLevelOverride scope(model);
    ground::ResetExtendOptions();
    // Eleven nodes east of the model, one beside another.
    std::vector<std::int32_t> rows;
    for (int i = 1; i <= 11; ++i) rows.push_back(addNode("F" + std::to_string(i), 600 + 10 * i, 100, 13, 11));
    gSelectedNodes.assign(*g, rows);
    user.pushAnswer(vbOK);
    EXPECT_TRUE(shift(0, 0, 0, 0, kCoverFromModel, kInvertShift, kBeyondIgnore));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text,
              "The model gives no level at 11 of the selected nodes (F1, F2, F3, F4, F5, F6, F7, F8, F9, F10 and 1 "
              "more). Their cover levels have not been changed.");
    EXPECT_EQ(user.boxes()[0].icon, MsgIcon::Information);
}

TEST_F(ShiftSelectedTest, TheNoLevelMessageComesWithoutTheBusyPointer) {
    // A user that notes whether the hourglass is up when a message is shown.
    struct WatchingUi : ScriptedUi {
        std::vector<bool> busyAtBox;
        int messageBox(const MessageBoxRequest& request) override {
            busyAtBox.push_back(busy());
            return ScriptedUi::messageBox(request);
        }
    } watching;
    UiOverride scope(watching);
    FakeModel model;
    ground::SurfaceLevelOverride modelScope(model);
    ground::ResetExtendOptions();
    watching.pushAnswer(vbOK);
    EXPECT_TRUE(shift(0, 0, 0, 0, kCoverFromModel, kInvertShift, kBeyondIgnore));
    EXPECT_EQ(watching.busyAtBox, std::vector<bool>{false});  // C lies off the model
    EXPECT_FALSE(watching.busy());
}

TEST_F(ShiftSelectedTest, WithoutAUsableModelNothingChanges) {
    FakeModel model;
    model.triangulated = false;
    const std::string before = row(a);
    struct Case {
        const char* name;
        ground::SurfaceLevelProvider* provider;
        int modelIndex;
        const char* startOfMessage;
        MsgIcon icon;
    } cases[] = {
        {"no provider", nullptr, 1, "No ground model", MsgIcon::Exclamation},
        {"no such model", &model, 2, "No ground model", MsgIcon::Exclamation},
        {"not triangulated", &model, 1, "The selected model has not been triangulated.", MsgIcon::None},
    };
    // The model is checked even when a cover value is given, which would not read it.
    for (const Case& k : cases)
        for (double cover : {0.0, 15.0}) {
            SCOPED_TRACE(std::string(k.name) + (cover != 0 ? ", cover value given" : ""));
            ground::gSurfaceLevelProvider = k.provider;
            user.clearEvents();
            user.pushAnswer(vbOK);
            gNetworkModified = false;
            EXPECT_FALSE(shift(5, 5, cover, 0, kCoverFromModel, kInvertShift, kBeyondExtend, k.modelIndex));
            EXPECT_EQ(row(a), before);
            EXPECT_FALSE(gNetworkModified);
            ASSERT_EQ(user.boxes().size(), 1u);
            EXPECT_EQ(user.boxes()[0].text.rfind(k.startOfMessage, 0), 0u);
            EXPECT_EQ(user.boxes()[0].icon, k.icon);
        }
    ground::gSurfaceLevelProvider = nullptr;
}

TEST_F(ShiftSelectedTest, TheComponentSheetsFollowTheShiftedNodes) {
    // D lies 50 north of A, up a pipe into it, 0.5 above it.
    const std::int32_t d = addNode("D", 100, 150, 12.5, 10.5);
    const std::int32_t pipe = addPipe(a, d);
    RecalcAllSheets(*g);
    const std::int32_t nc = FindNodeCompRow(*g, "D");
    const std::int32_t pc = FindPipeCompRow(*g, guidOf(pipe));
    ASSERT_GT(nc, 0);
    ASSERT_GT(pc, 0);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, nc), "2.000");
    const std::string makeUpBefore(text(kPipeCompSheet, gColPipeCompMakeUp, pc));

    // D 20 further north and its cover 1 higher: the chamber is 3 deep, the
    // pipe 20 longer.
    gSelectedNodes.assign(*g, {d});
    EXPECT_TRUE(shift(0, 20, 1, 0, kCoverShift, kInvertShift));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, nc), "3.000");
    EXPECT_NE(std::string(text(kPipeCompSheet, gColPipeCompMakeUp, pc)), makeUpBefore);
    // Every sheet as a recalculation of all of them leaves it.
    test::ExpectSheetsAsWholeRecalculation(*g);

    // A's cover 1 higher: its chamber, on the sheet's first row, is 3 deep.
    ASSERT_EQ(FindNodeCompRow(*g, "A"), 1);
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "2.000");
    gSelectedNodes.assign(*g, {a});
    EXPECT_TRUE(shift(0, 0, 1, 0, kCoverShift, kInvertShift));
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, 1), "3.000");
}

TEST_F(ShiftSelectedTest, AnEmptySelectionOnlyRecalculatesThePipes) {
    RecalcAllSheets(*g);
    gSelectedNodes.clear();
    g->setText(kPipesSheet, gColPipeLength, 1, "");
    const std::int32_t pc = FindPipeCompRow(*g, guidOf(1));
    ASSERT_GT(pc, 0);
    g->setText(kPipeCompSheet, gColPipeCompMakeUp, pc, "");
    const std::int32_t nc = FindNodeCompRow(*g, "A");
    ASSERT_GT(nc, 0);
    g->setText(kNodeCompSheet, gColNodeCompCover, nc, "");
    gNetworkModified = false;
    EXPECT_TRUE(shift(5, 5, 1, 1, kCoverShift, kInvertShift));
    EXPECT_EQ(row(a), "100.000,100.000 12.000|10.000|2.000");
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(pipeText(gColPipeLength, 1), "100.000");
    // The component sheets are left as they stand.
    EXPECT_EQ(text(kPipeCompSheet, gColPipeCompMakeUp, pc), "");
    EXPECT_EQ(text(kNodeCompSheet, gColNodeCompCover, nc), "");
}

// A level the shift writes is a number: a mark its cell had for a text that
// was no level goes with that text. A's cover typed as "12.5 m" and its depth
// as "2 m", both kept and marked, become 13.500 and 3.500 (over the invert of
// 10.000) when the cover is shifted up by 1. A cover that holds no level is
// not written, and keeps its mark.
TEST_F(ShiftSelectedTest, ALevelTheShiftWritesLosesTheMarkOfTheTextItReplaced) {
    const auto mark = [&](std::int32_t col, const std::string& typed) {
        g->setText(kNodesSheet, col, a, typed);
        g->setBackColor(kNodesSheet, CellRange::cell(col, a), kCellOrange);
    };
    gSelectedNodes.assign(*g, {a});
    mark(gColNodeCoverLevel, "12.5 m");
    mark(gColNodeDepth, "2 m");
    EXPECT_TRUE(shift(0, 0, 1, 0, kCoverShift, kInvertShift));
    EXPECT_EQ(row(a), "100.000,100.000 13.500|10.000|3.500");
    EXPECT_FALSE(orange(kNodesSheet, gColNodeCoverLevel, a));
    EXPECT_FALSE(orange(kNodesSheet, gColNodeDepth, a));

    mark(gColNodeCoverLevel, "m12");
    EXPECT_TRUE(shift(0, 0, 1, 0, kCoverShift, kInvertShift));
    EXPECT_EQ(row(a), "100.000,100.000 m12|10.000|3.500");
    EXPECT_TRUE(orange(kNodesSheet, gColNodeCoverLevel, a));
}

// A shift that would carry a place or a level past the largest number a
// cell can hold (about 1.8e308) is refused with a message, and no node is
// moved, the first row included; a shift that stays within it is made.
TEST_F(ShiftSelectedTest, AShiftPastTheLargestNumberMovesNoNode) {
    struct Case {
        const char* name;
        const char *east, *north, *cover, *invert;  // C's cells before the shift
        double e, n, coverValue, invertValue;
        int coverMode, invertMode;
    } cases[] = {
        {"easting", "1e308", "100", "13", "11", 1e308, 0, 0, 0, kCoverShift, kInvertShift},
        {"northing", "900", "-1e308", "13", "11", 0, -1e308, 0, 0, kCoverShift, kInvertShift},
        {"cover shifted", "900", "100", "1e308", "11", 0, 0, 1e308, 0, kCoverShift, kInvertShift},
        {"invert shifted", "900", "100", "13", "-1e308", 0, 0, 0, -1e308, kCoverShift, kInvertShift},
        // Each level a number, the depth between them not.
        {"cover set over a deep invert", "900", "100", "13", "-1e308", 0, 0, 1e308, 0, kCoverSet, kInvertShift},
        {"invert set under a high cover", "900", "100", "1e308", "11", 0, 0, 0, -1e308, kCoverShift, kInvertSet},
        // 1e308 + 5e307 can be held, and so can -1e308; the depth between them not.
        {"cover shifted over an invert set", "900", "100", "1e308", "11", 0, 0, 5e307, -1e308, kCoverShift,
         kInvertSet},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g->setText(kNodesSheet, gColNodeEasting, c, k.east);
        g->setText(kNodesSheet, gColNodeNorthing, c, k.north);
        g->setText(kNodesSheet, gColNodeCoverLevel, c, k.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, c, k.invert);
        const std::string beforeA = row(a), beforeB = row(b), beforeC = row(c);
        user.clearEvents();
        user.pushAnswer(vbOK);
        gNetworkModified = false;
        EXPECT_FALSE(shift(k.e, k.n, k.coverValue, k.invertValue, k.coverMode, k.invertMode));
        EXPECT_EQ(row(a), beforeA);
        EXPECT_EQ(row(b), beforeB);
        EXPECT_EQ(row(c), beforeC);
        EXPECT_FALSE(gNetworkModified);
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].text.rfind("Shifting C by these amounts", 0), 0u) << user.boxes()[0].text;
        EXPECT_EQ(user.boxes()[0].icon, MsgIcon::Exclamation);
    }
    // Within the range: C at 1e308 moved 1e307 further east is 1.1e308 and
    // A, at 100, is 1e307 + 100; their levels shifted down by 1.
    g->setText(kNodesSheet, gColNodeEasting, c, "1e308");
    g->setText(kNodesSheet, gColNodeNorthing, c, "100");
    g->setText(kNodesSheet, gColNodeCoverLevel, c, "13");
    g->setText(kNodesSheet, gColNodeInvertLevel, c, "11");
    user.clearEvents();
    EXPECT_TRUE(shift(1e307, 0, -1, 0, kCoverShift, kInvertShift));
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_DOUBLE_EQ(std::stod(nodeText(gColNodeEasting, c)), 1.1e308);
    EXPECT_DOUBLE_EQ(std::stod(nodeText(gColNodeEasting, a)), 1e307 + 100);
    EXPECT_EQ(nodeText(gColNodeCoverLevel, c), "12.000");
    EXPECT_EQ(nodeText(gColNodeDepth, c), "1.000");
    EXPECT_EQ(nodeText(gColNodeCoverLevel, a), "11.000");

    // A level set to 1 m where the one before stood too far from the other:
    // the depth can be held again and the shift is made. C's invert set to
    // 1 under its cover of 1e308 (the invert was -1e308); then its cover set
    // to 1 over an invert of -1e308 (the cover was 1e308).
    struct Mend {
        const char* name;
        const char *cover, *invert;
        double coverValue, invertValue;
        int coverMode, invertMode;
        std::int32_t* col;
        const char* set;
    } mends[] = {
        {"invert set to 1", "1e308", "-1e308", 0, 1, kCoverShift, kInvertSet, &gColNodeInvertLevel, "1.000"},
        {"cover set to 1", "1e308", "-1e308", 1, 0, kCoverSet, kInvertShift, &gColNodeCoverLevel, "1.000"},
    };
    gSelectedNodes.assign(*g, {c});
    for (const Mend& m : mends) {
        SCOPED_TRACE(m.name);
        g->setText(kNodesSheet, gColNodeCoverLevel, c, m.cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, c, m.invert);
        user.clearEvents();
        EXPECT_TRUE(shift(0, 0, m.coverValue, m.invertValue, m.coverMode, m.invertMode));
        EXPECT_TRUE(user.boxes().empty());
        EXPECT_EQ(nodeText(*m.col, c), m.set);
    }
}

}  // namespace
}  // namespace fluvanta
