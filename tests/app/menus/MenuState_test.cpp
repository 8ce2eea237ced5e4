// Which Edit, Show, Draw and pop-up items can be used by worksheet and
// selection.
#include <gtest/gtest.h>

#include "app/menus/MenuState.h"

using namespace fluvanta;

namespace {

class MenuStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMenuIndexConstants();
        SetMenuIndexConstants();
    }
    void TearDown() override { ResetMenuIndexConstants(); }

    // The decided state of an item (the last decision wins); -1 undecided.
    static int stateOf(const std::vector<MenuEnable>& e, Menu m, int index) {
        int state = -1;
        for (const MenuEnable& x : e)
            if (x.menu == m && x.index == index) state = x.enabled ? 1 : 0;
        return state;
    }
    // The Node Components sheet laid out as the default template does.
    static ComponentColumns nodeColumns() {
        ComponentColumns c;
        c.nodeFirstRingAdjust = 9;
        c.nodeFirstLanding = 15;
        c.nodeTaperDepth = 17;
        c.nodeSlabDepth = 23;
        c.nodeMakeUp = 26;
        c.nodeCoverDepth = 27;
        c.nodeRingLayout = 28;
        c.nodeFirstOther = 24;
        c.pipeGuidRef = 2;
        c.pipeType = 3;
        c.pipeMakeUp = 9;
        return c;
    }
};

}  // namespace

TEST_F(MenuStateTest, AnEmptyNodesSheet) {
    MenuStateInput in;
    in.sheet = 1;
    in.model = true;
    const auto e = UpdateMenusForSheet(in);
    for (auto [m, i] : {std::pair{Menu::Edit, gMnuEditDeleteRow}, {Menu::Edit, gMnuEditShiftSelected},
                        {Menu::Edit, gMnuEditNodeRotation}, {Menu::Edit, gMnuEditCoverPosition},
                        {Menu::Edit, gMnuEditCoverLevel}, {Menu::Draw, gMnuDrawCentreOnNode},
                        {Menu::Draw, gMnuDrawAddJunction}, {Menu::Draw, gMnuDrawShiftNode},
                        {Menu::Draw, gMnuDrawDeleteNode}, {Menu::Grid, gMnuGridDeleteRow},
                        {Menu::Grid, gMnuGridCentreOnNode}, {Menu::Show, gMnuShowGeotagPins}})
        EXPECT_EQ(stateOf(e, m, i), 0) << MenuDefinition(m).name << " " << i;
    EXPECT_EQ(stateOf(e, Menu::Draw, gMnuDrawDeletePipe), 1);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditCut), 1);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditAddRow), 1);
    // Never decided: the info windows, and the menus the state leaves alone.
    EXPECT_EQ(stateOf(e, Menu::Show, gMnuShowInfo), -1);
    EXPECT_EQ(stateOf(e, Menu::Show, gMnuShowShiftInfo), -1);
    for (const MenuEnable& x : e)
        EXPECT_TRUE(x.menu == Menu::Edit || x.menu == Menu::Show || x.menu == Menu::Draw || x.menu == Menu::Grid);
}

TEST_F(MenuStateTest, TheTablesBySheet) {
    // Item, then its state on sheets 1..4 with rows, a model and pins.
    const struct {
        Menu menu;
        const std::int16_t* index;
        int s1, s2, s3, s4;
    } rows[] = {
        {Menu::Edit, &gMnuEditShiftSelected, 1, 1, 0, 0}, {Menu::Edit, &gMnuEditNodeRotation, 1, 0, 0, 0},
        {Menu::Edit, &gMnuEditCoverLevel, 1, 0, 0, 0},    {Menu::Edit, &gMnuEditPipeJunction, 0, 1, 0, 0},
        {Menu::Edit, &gMnuEditSwapPipeNodes, 0, 1, 0, 0}, {Menu::Edit, &gMnuEditAddColumn, 0, 0, -2, -2},
        {Menu::Edit, &gMnuEditFillDown, 1, 1, 1, 1},      {Menu::Edit, &gMnuEditRecalcSheet, 1, 1, 1, 1},
        {Menu::Show, &gMnuShowNodeRotation, 1, 0, 0, 0},  {Menu::Show, &gMnuShowEditJunction, 0, 1, 0, 0},
        {Menu::Show, &gMnuShowGeotagPins, 1, 1, 1, 1},    {Menu::Show, &gMnuShowRedraw, 1, 1, 1, 1},
        {Menu::Show, &gMnuShowSwapPipeNodes, 0, 1, 0, 0}, {Menu::Show, &gMnuShowPipeDetails, 0, 1, 0, 0},
        {Menu::Draw, &gMnuDrawDeletePipe, 1, 1, 1, 1},    {Menu::Draw, &gMnuDrawAddNode, 1, 1, 1, 1},
        {Menu::Grid, &gMnuGridCentreOnNode, 1, 1, 1, 0},  {Menu::Grid, &gMnuGridEditJunction, 0, 1, 0, 0},
        {Menu::Grid, &gMnuGridCoverLevel, 1, 0, 0, 0},    {Menu::Grid, &gMnuGridDeleteRow, 1, 1, 1, 1},
        {Menu::Grid, &gMnuGridSwapPipeNodes, 0, 1, 0, 0}, {Menu::Grid, &gMnuGridPipeDetails, 0, 1, 0, 0},
        {Menu::Grid, &gMnuGridNodeRotation, 1, 0, 0, 0},  {Menu::Grid, &gMnuGridCoverPosition, 1, 0, 0, 0},
        {Menu::Edit, &gMnuEditPipeDetails, 0, 1, 0, 0},   {Menu::Edit, &gMnuEditCoverPosition, 1, 0, 0, 0},
        // The pop-up's cell and row commands are there on every sheet.
        {Menu::Grid, &gMnuGridCut, 1, 1, 1, 1},           {Menu::Grid, &gMnuGridCopy, 1, 1, 1, 1},
        {Menu::Grid, &gMnuGridPaste, 1, 1, 1, 1},         {Menu::Grid, &gMnuGridClear, 1, 1, 1, 1},
        {Menu::Grid, &gMnuGridAddRow, 1, 1, 1, 1},        {Menu::Grid, &gMnuGridInsertRow, 1, 1, 1, 1},
        {Menu::Grid, &gMnuGridFindReplace, 1, 1, 1, 1},   {Menu::Grid, &gMnuGridFillDown, 1, 1, 1, 1},
        // Columns are added, deleted and renamed on the component sheets only.
        {Menu::Edit, &gMnuEditDeleteColumn, 0, 0, -2, -2}, {Menu::Edit, &gMnuEditRenameColumn, 0, 0, -2, -2},
        {Menu::Grid, &gMnuGridAddColumn, 0, 0, -2, -2},    {Menu::Grid, &gMnuGridDeleteColumn, 0, 0, -2, -2},
        {Menu::Grid, &gMnuGridRenameColumn, 0, 0, -2, -2},
    };
    for (int sheet = 1; sheet <= 4; ++sheet) {
        MenuStateInput in;
        in.sheet = sheet;
        in.rows = in.pins = in.model = true;
        in.columns = nodeColumns();
        in.col = 1;
        in.maxCol = 40;
        const auto e = UpdateMenusForSheet(in);
        for (const auto& r : rows) {
            const int expected = sheet == 1 ? r.s1 : sheet == 2 ? r.s2 : sheet == 3 ? r.s3 : r.s4;
            if (expected == -2) continue;  // decided by the column rules
            EXPECT_EQ(stateOf(e, r.menu, *r.index), expected) << MenuDefinition(r.menu).name << " " << *r.index
                                                              << " sheet " << sheet;
        }
    }
}

TEST_F(MenuStateTest, NoModelNoCoverLevelNoPinsNoGeotagItems) {
    MenuStateInput in;
    in.sheet = 1;
    in.rows = true;
    const auto e = UpdateMenusForSheet(in);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditCoverLevel), 0);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridCoverLevel), 0);
    EXPECT_EQ(stateOf(e, Menu::Show, gMnuShowGeotagPins), 0);
    EXPECT_EQ(stateOf(e, Menu::Show, gMnuShowClosestGeoPin), 0);
}

TEST_F(MenuStateTest, AClickedJunctionRowDecidesTheJunctionAndPipeItems) {
    MenuStateInput in;
    in.sheet = 2;
    in.rows = true;
    in.clickRow = 4;
    in.clickedRowIsJunction = true;
    auto e = UpdateMenusForSheet(in);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridEditJunction), 1);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditPipeJunction), 1);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridSwapPipeNodes), 0);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditSwapPipeNodes), 0);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridPipeDetails), 0);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditPipeDetails), 0);
    in.clickedRowIsJunction = false;
    e = UpdateMenusForSheet(in);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridEditJunction), 0);
    EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditPipeDetails), 1);
    // A right-click (no row) leaves all six to the rows.
    in.clickRow = 0;
    e = UpdateMenusForSheet(in);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridEditJunction), 1);
    EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridSwapPipeNodes), 1);
}

TEST_F(MenuStateTest, NodeComponentColumns) {
    // Column, then Add/Delete, Rename and Auto-calculate.
    const struct {
        std::int32_t col;
        int addDelete, rename, autoCalc;
    } cases[] = {
        {9, 0, 0, 0},   // First Ring Adjust itself
        {10, 1, 0, 1},  // a chamber ring
        {15, 1, 0, 0},  // the first landing
        {17, 0, 0, 1},  // Taper Depth
        {18, 1, 0, 1},  // a shaft ring
        {22, 1, 0, 1},  // the last shaft ring
        {23, 0, 0, 1},  // Slab Depth itself
        {24, 1, 1, 0},  // the first "others" column (between Slab Depth and Make Up)
        {26, 0, 0, 0},  // Make Up
        {28, 1, 0, 0},  // Ring Layout: add and delete, no rename
        {29, 1, 1, 0},  // right of Ring Layout: all three
        {41, 0, 0, 0},  // beyond the sheet
    };
    for (const auto& c : cases) {
        MenuStateInput in;
        in.sheet = 3;
        in.rows = true;
        in.columns = nodeColumns();
        in.col = c.col;
        in.maxCol = 40;
        const auto e = UpdateMenusForSheet(in);
        // Add and Delete Column go together, in the pop-up and in Edit.
        for (const auto& [menu, index] : {std::pair{Menu::Grid, gMnuGridAddColumn}, std::pair{Menu::Grid, gMnuGridDeleteColumn},
                                          std::pair{Menu::Edit, gMnuEditAddColumn}, std::pair{Menu::Edit, gMnuEditDeleteColumn}})
            EXPECT_EQ(stateOf(e, menu, index), c.addDelete) << c.col << " item " << index;
        EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridRenameColumn), c.rename) << c.col;
        EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditRenameColumn), c.rename) << c.col;
        EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditAutoCalcRange), c.autoCalc) << c.col;
    }
}

TEST_F(MenuStateTest, PipeComponentColumnsNeverRename) {
    const struct {
        std::int32_t col;
        int addDelete, autoCalc;
    } cases[] = {{2, 0, 0}, {3, 0, 1}, {4, 1, 1}, {9, 0, 0}, {10, 1, 0}, {12, 1, 0}, {13, 0, 0}};
    for (const auto& c : cases) {
        MenuStateInput in;
        in.sheet = 4;
        in.rows = true;
        in.columns = nodeColumns();
        in.col = c.col;
        in.maxCol = 12;
        const auto e = UpdateMenusForSheet(in);
        for (const auto& [menu, index] : {std::pair{Menu::Grid, gMnuGridAddColumn}, std::pair{Menu::Grid, gMnuGridDeleteColumn},
                                          std::pair{Menu::Edit, gMnuEditAddColumn}, std::pair{Menu::Edit, gMnuEditDeleteColumn}})
            EXPECT_EQ(stateOf(e, menu, index), c.addDelete) << c.col << " item " << index;
        EXPECT_EQ(stateOf(e, Menu::Grid, gMnuGridRenameColumn), 0) << c.col;
        EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditRenameColumn), 0) << c.col;
        EXPECT_EQ(stateOf(e, Menu::Edit, gMnuEditAutoCalcRange), c.autoCalc) << c.col;
    }
}

TEST_F(MenuStateTest, ASheetOutsideOneToFourChangesNothing) {
    for (int sheet : {0, 5, -1}) {
        MenuStateInput in;
        in.sheet = sheet;
        in.rows = true;
        EXPECT_TRUE(UpdateMenusForSheet(in).empty());
    }
}

TEST_F(MenuStateTest, AppliedToTheMenusAndTheSectionTool) {
    MenuBarState menus;
    MenuStateInput in;
    in.sheet = 2;
    in.rows = true;
    in.pins = true;
    ApplyMenuEnables(menus, UpdateMenusForSheet(in));
    EXPECT_TRUE(menus.enabled(Menu::Grid, gMnuGridEditJunction));
    EXPECT_FALSE(menus.visible(Menu::Show, gMnuShowEditJunction));  // visibility is never touched
    DisableItemsForSectionTool(menus);
    EXPECT_FALSE(menus.enabled(Menu::Grid, gMnuGridEditJunction));
    EXPECT_FALSE(menus.enabled(Menu::Edit, gMnuEditSwapPipeNodes));
    EXPECT_FALSE(menus.enabled(Menu::Show, gMnuShowGeotagPins));
    EXPECT_TRUE(menus.enabled(Menu::Show, gMnuShowRedraw));

    // Each of the nine items goes off, whatever it was; the items beside
    // them stay as they were.
    const std::pair<Menu, std::int16_t> off[] = {
        {Menu::Grid, gMnuGridEditJunction},   {Menu::Edit, gMnuEditPipeJunction},
        {Menu::Show, gMnuShowEditJunction},   {Menu::Grid, gMnuGridSwapPipeNodes},
        {Menu::Edit, gMnuEditSwapPipeNodes},  {Menu::Show, gMnuShowSwapPipeNodes},
        {Menu::Show, gMnuShowClosestGeoPin},  {Menu::Show, gMnuShowNodeRotation},
        {Menu::Show, gMnuShowGeotagPins}};
    for (const auto& [m, i] : off) menus.setEnabled(m, i, true);
    menus.setEnabled(Menu::Edit, gMnuEditPipeDetails, true);
    DisableItemsForSectionTool(menus);
    for (const auto& [m, i] : off) EXPECT_FALSE(menus.enabled(m, i)) << MenuDefinition(m).name << " " << i;
    EXPECT_TRUE(menus.enabled(Menu::Edit, gMnuEditPipeDetails));
    EXPECT_TRUE(menus.enabled(Menu::Show, gMnuShowNodes));
}
