// The menu tree, its index constants and the state of its items.
#include <gtest/gtest.h>

#include "common/window/MainMenus.h"
#include "common/window/Toolbars.h"
#include "common/display/PlanDisplayState.h"

using namespace fluvanta;

namespace {
class MainMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMenuIndexConstants();
        SetMenuIndexConstants();
    }
    void TearDown() override { ResetMenuIndexConstants(); }
};
}  // namespace

TEST_F(MainMenusTest, IndexesCountSeparatorsAndHiddenItems) {
    const struct {
        std::int16_t value;
        int expected;
        const char* name;
    } cases[] = {
        {gMnuFileNew, 1, "File New"},           {gMnuFileRecent, 5, "File Recent"},
        {gMnuFilePrintPlan, 11, "Print Plan"},  {gMnuFileSetPrintArea, 13, "Set Print Area"},
        {gMnuFileExit, 15, "Exit"},             {gMnuImportNodeCompTitles, 4, "Import node titles"},
        {gMnuLoadGroundModel, 2, "Ground Model"}, {gMnuLoadRaster, 4, "Raster"},
        {gMnuEditAddRow, 6, "Add Row"},         {gMnuEditAddColumn, 10, "Add Column"},
        {gMnuEditFindReplace, 14, "Find"},      {gMnuEditShiftSelected, 15, "Shift Selected"},
        {gMnuEditCoverLevel, 18, "Cover Level"}, {gMnuEditFillDown, 22, "Fill Down"},
        {gMnuEditAutoCalcRange, 23, "Auto-calc"}, {gMnuEditRecalcSheet, 25, "Re-Calc"},
        {gMnuShowGeotagPins, 7, "Geotag Pins"}, {gMnuShowInfo, 9, "Info"},
        {gMnuShowShiftInfo, 10, "Shift Info"},  {gMnuShowPipeDetails, 15, "Show Pipe Details"},
        {gMnuDrawZoomWindow, 9, "Zoom Window"}, {gMnuDrawZoomExtents, 11, "Zoom Extents"},
        {gMnuDrawCentreOnNode, 13, "Center On Node"}, {gMnuSelectClear, 7, "Clear Selected"},
        {gMnuSelectDelete, 10, "Delete Selected"}, {gMnuSelectExport, 11, "Export Selected"},
        {gMnuReportClashBackground, 11, "Clash Background"}, {gMnuSettingsSaveOnExit, 1, "Save on exit"},
        {gMnuSettingsDepthBands, 7, "Depth bands"}, {gMnuGridCentreOnNode, 15, "Centre on node"},
        {gMnuGridFillDown, 22, "Pop-up Fill Down"}, {gMnuToolsRuler, 2, "Ruler"},
        {gMnuToolsTest, 3, "TEST_MHBE"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(gDrawOrderText, 1);
    EXPECT_EQ(gDrawOrderPipes, 2);
    EXPECT_EQ(gDrawOrderNodes, 3);
    EXPECT_EQ(gDrawOrderGeotags, 6);
    EXPECT_EQ(gExtentsNetwork, 1);
    EXPECT_EQ(gExtentsBackground, 2);
}

TEST_F(MainMenusTest, PopUpItemsShareTheEditIndexesButOne) {
    const MenuDef& edit = MenuDefinition(Menu::Edit);
    const MenuDef& grid = MenuDefinition(Menu::Grid);
    ASSERT_EQ(grid.items.size(), 22u);
    for (std::size_t i = 0; i < grid.items.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (index == 15) continue;  // Shift Selected / Center on Node
        const bool separator = grid.items[i].caption == "-";
        EXPECT_EQ(edit.items[i].caption == "-", separator) << index;
    }
    EXPECT_EQ(edit.items[14].caption, "Shift Selected");
    EXPECT_EQ(grid.items[14].caption, "Center on Node");
}

TEST_F(MainMenusTest, StateAtLoad) {
    MenuBarState s;
    EXPECT_FALSE(s.visible(Menu::File, gMnuFileSetPrintArea));
    EXPECT_FALSE(s.enabled(Menu::File, gMnuFileSetPrintArea));
    EXPECT_TRUE(s.visible(Menu::Report, gMnuReportMeasure));
    EXPECT_FALSE(s.visible(Menu::Report, gMnuReportClashBackground));
    EXPECT_TRUE(s.enabled(Menu::Report, gMnuReportClashBackground));
    EXPECT_FALSE(s.visible(Menu::Show, gMnuShowClosestGeoPin));  // never shown; enabled by the pins
    EXPECT_FALSE(s.enabled(Menu::Show, gMnuShowClosestGeoPin));
    EXPECT_FALSE(s.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    EXPECT_EQ(s.item(Menu::Main, 3).caption, "Sho&w");
    EXPECT_EQ(s.item(Menu::Tools, kMnuToolsCalculator).caption, "Calculator");
    EXPECT_EQ(s.item(Menu::Recent, 0).caption, "0");
    EXPECT_EQ(s.recentItemCount(), 1);
    EXPECT_TRUE(s.visible(Menu::GridPopup, 1));  // hidden by the start-up
    // Outside a menu: hidden and disabled; setting it does nothing.
    EXPECT_FALSE(s.visible(Menu::Edit, 26));
    s.setEnabled(Menu::Edit, 26, true);
    EXPECT_FALSE(s.enabled(Menu::Edit, 26));
}

TEST_F(MainMenusTest, RecentItemsLoadAndUnload) {
    MenuBarState s;
    s.loadRecentItem(2);
    EXPECT_EQ(s.recentItemCount(), 3);
    EXPECT_FALSE(s.visible(Menu::Recent, 1));
    s.setCaption(Menu::Recent, 2, "site.pvx");
    EXPECT_EQ(s.item(Menu::Recent, 2).caption, "site.pvx");
    s.unloadRecentItem(1);  // not the last: nothing
    EXPECT_EQ(s.recentItemCount(), 3);
    s.unloadRecentItem(2);
    s.unloadRecentItem(1);
    s.unloadRecentItem(0);  // item 0 stays
    EXPECT_EQ(s.recentItemCount(), 1);
}

TEST_F(MainMenusTest, ShortcutsOfTheTable) {
    const struct {
        Menu menu;
        int index;
        const char* key;
    } cases[] = {{Menu::File, 11, "Ctrl+P"}, {Menu::Edit, 1, "Ctrl+X"},   {Menu::Edit, 14, "Ctrl+F"},
                 {Menu::Edit, 23, "Ctrl+F11"}, {Menu::Edit, 25, "F11"},  {Menu::Draw, 1, "F5"},
                 {Menu::Draw, 11, "F7"},      {Menu::Draw, 13, "F4"},    {Menu::Tools, 4, "Shift+F8"}};
    for (const auto& c : cases)
        EXPECT_EQ(MenuDefinition(c.menu).items[static_cast<std::size_t>(c.index - 1)].shortcut, c.key);
}

TEST_F(MainMenusTest, Toolbars) {
    EXPECT_EQ(ToolbarButtons(1).size(), 5u);
    EXPECT_EQ(ToolbarButtons(2).size(), 7u);
    EXPECT_EQ(ToolbarButtons(3).size(), 7u);
    EXPECT_EQ(ToolbarButtons(4).size(), 2u);
    EXPECT_TRUE(ToolbarButtons(0).empty());
    ToolbarState t;
    t.find(3, "selMan")->value = 1;
    t.find(3, "selMan")->tag = "pressed";
    EXPECT_EQ(t.button(3, "selMan").tag, "pressed");
    EXPECT_EQ(t.find(3, "zoomin"), nullptr);
    t.unpressAll(3);
    EXPECT_EQ(t.button(3, "selMan").value, 0);
    EXPECT_TRUE(t.enabled(2));
    t.setEnabled(2, false);
    EXPECT_FALSE(t.enabled(2));
}

// Toolbars 1 to 4 each keep their own state; no other number has one.
TEST_F(MainMenusTest, EveryToolbarFromTheFirstToTheLastKeepsItsState) {
    const struct {
        int toolbar;
        const char* firstKey;
        const char* lastKey;
    } rows[] = {{1, "selectpt", "pan"}, {2, "ptadd", "juncadd"}, {3, "selMan", "selDelete"}, {4, "toolSections", "toolRuler"}};
    for (const auto& r : rows) {
        ToolbarState t;
        EXPECT_TRUE(t.enabled(r.toolbar)) << r.toolbar;
        t.setEnabled(r.toolbar, false);
        EXPECT_FALSE(t.enabled(r.toolbar)) << r.toolbar;
        for (const char* key : {r.firstKey, r.lastKey}) {
            ToolbarButtonState* b = t.find(r.toolbar, key);
            ASSERT_NE(b, nullptr) << r.toolbar << " " << key;
            b->value = 1;
            b->tag = "pressed";
            EXPECT_EQ(t.button(r.toolbar, key).value, 1) << r.toolbar << " " << key;
        }
        t.unpressAll(r.toolbar);
        EXPECT_EQ(t.button(r.toolbar, r.lastKey).value, 0) << r.toolbar;
        EXPECT_EQ(t.button(r.toolbar, r.lastKey).tag, "") << r.toolbar;
    }
    ToolbarState t;
    for (int outside : {0, 5}) {
        EXPECT_FALSE(t.enabled(outside)) << outside;
        t.setEnabled(outside, true);
        EXPECT_FALSE(t.enabled(outside)) << outside;
        EXPECT_EQ(t.find(outside, "selectpt"), nullptr) << outside;
        t.unpressAll(outside);  // nothing to do, and no harm done
    }
}

TEST(MenuAccessKeys, EachCaptionGetsAKeyNoOtherItemOfItsMenuHas) {
    const struct {
        std::vector<std::string> in, out;
    } cases[] = {
        // Own keys stay; a repeated one moves to a free word start.
        {{"&File", "S&how", "&Help", "Tools"}, {"&File", "S&how", "H&elp", "&Tools"}},
        // Items without a key get the first free word start, then any letter.
        {{"Redraw", "Add Node", "Add Pipe", "Add Junction"}, {"&Redraw", "&Add Node", "Add &Pipe", "Add &Junction"}},
        {{"Add", "Add", "Add", "Add"}, {"&Add", "A&dd", "Add", "Add"}},
        // Separators and "&&" are left alone; "&&" is never a key.
        {{"Find && Replace", "-", "&Fill"}, {"Find && &Replace", "-", "&Fill"}},
        {{"&&", "&x", "X"}, {"&&", "&x", "X"}},
        {{"2D", "3D"}, {"&2D", "&3D"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptionsWithAccessKeys(c.in), c.out) << c.in.front();
}

TEST(MenuAccessKeys, NoTwoItemsOfAMenuOfTheWindowShareAKey) {
    for (const MenuDef& m : MainMenuTable()) {
        if (m.id == Menu::Recent) continue;
        std::vector<std::string> captions;
        for (const MenuItemDef& item : m.items) captions.emplace_back(item.caption);
        std::string keys;
        const std::vector<std::string> keyed = CaptionsWithAccessKeys(captions);
        for (std::size_t n = 0; n < keyed.size(); ++n) {
            const std::string& c = keyed[n];
            // Items hidden from the start may be left without a letter.
            if (c == "-" || !m.items[n].visible) continue;
            char key = 0;
            for (std::size_t i = 0; i + 1 < c.size(); ++i) {
                if (c[i] != '&') continue;
                if (c[i + 1] == '&') { ++i; continue; }
                key = static_cast<char>(std::tolower(static_cast<unsigned char>(c[i + 1])));
                break;
            }
            // A long menu can run out of letters; the Draw menu never does.
            if (m.id == Menu::Draw) { EXPECT_NE(key, 0) << m.name << ": " << c; }
            if (key == 0) continue;
            EXPECT_EQ(keys.find(key), std::string::npos) << m.name << ": " << c << " shares its key";
            keys += key;
        }
    }
    // The menu bar: Help on H and Tools on T, as on every desktop.
    std::vector<std::string> bar;
    for (const MenuItemDef& item : MenuDefinition(Menu::Main).items) bar.emplace_back(item.caption);
    const auto keyed = CaptionsWithAccessKeys(bar);
    EXPECT_EQ(keyed[7], "&Tools");
    EXPECT_EQ(keyed[8], "&Help");
}
