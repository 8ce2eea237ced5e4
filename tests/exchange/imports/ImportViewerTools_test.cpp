#include "exchange/imports/ImportViewerTools.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "exchange/imports/ImportFilePane.h"
#include "exchange/imports/ImportSelectionDialogs.h"
#include "ground/alignment/StringSlots.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

constexpr int kLeft = 1, kRight = 2;

// Six surveyed manholes on a rough grid; the default titles make columns 2
// and 3 Easting and Northing and column 4 Cover Level.
class Tools : public ::testing::Test {
protected:
    void SetUp() override {
        gProjectFolder = dir.path().string();
        const std::string f = dir.file("survey.csv");
        test::writeFileBytes(f,
                             "MH01,400000.000,200000.000,12.400\r\n"
                             "MH02,400040.000,200000.000,12.300\r\n"
                             "MH03,400080.000,200000.000,12.100\r\n"
                             "MH04,400000.000,200040.000,11.900\r\n"
                             "MH05,400040.000,200040.000,\r\n"
                             "MH06,400080.000,200040.000,11.600\r\n");
        v.LoadFile(f);
    }
    void TearDown() override { gProjectFolder.clear(); }
    std::vector<std::int32_t> selectedRows() const {
        std::vector<std::int32_t> rows;
        for (std::int32_t r = 1; r <= v.rowCount(); ++r)
            if (v.selected(r)) rows.push_back(r);
        return rows;
    }
    void click(int button, double x, double y) {
        t.mouseDown(button, x, y);
        t.mouseUp(button, x, y);
    }
    test::TempDir dir;
    ImportViewer v;
    ImportViewerTools t{v};
    const PreviewWindow shown{399990, 200050, 100, -60};
};

TEST_F(Tools, ViewAndSelectionToolsSwitch) {
    t.SetViewTool(3);
    EXPECT_EQ(t.viewMode, 3);
    t.mouseDown(kLeft, 400010, 200010);
    t.SetViewTool(3);  // the current tool again: nothing changes
    EXPECT_EQ(t.dragAnchorX, 400010);
    // Choosing a selection tool puts the view tool back to the pointer.
    EXPECT_EQ(t.SetSelectTool(3), 3);
    EXPECT_EQ(t.viewMode, 0);
    t.SetViewTool(1);
    // Choosing the current selection tool again switches it off and leaves
    // the view tool alone.
    EXPECT_EQ(t.SetSelectTool(3), 0);
    EXPECT_EQ(t.selectMode, 0);
    EXPECT_EQ(t.viewMode, 1);
}

TEST_F(Tools, ZoomWindowTakesTwoClicksInEitherOrder) {
    t.SetViewTool(1);
    click(kLeft, 400070, 200030);
    EXPECT_FALSE(t.overlay().band);  // the first click draws nothing
    // Straight across: the band is one line, and still shown.
    t.mouseMove(0, 400020, 200030, shown);
    ASSERT_TRUE(t.overlay().band);
    EXPECT_EQ(t.overlay().band->y2, 200030);
    t.mouseMove(0, 400020, 200010, shown);
    ASSERT_TRUE(t.overlay().band);
    EXPECT_EQ(t.overlay().band->x2, 400020);
    t.mouseDown(kLeft, 400020, 200010);
    const ToolAction a = t.mouseUp(kLeft, 400020, 200010);
    EXPECT_EQ(a.redraw, ToolAction::Redraw::FitWindow);
    EXPECT_EQ(a.minX, 400070);
    EXPECT_EQ(a.maxX, 400020);  // the window is ordered by the redraw
    EXPECT_EQ(a.minY, 200030);
    EXPECT_EQ(a.maxY, 200010);
    EXPECT_EQ(t.viewMode, 0);
    EXPECT_FALSE(t.overlay().band);
}

TEST_F(Tools, ZoomRealTimeAndPan) {
    // About the shown window's centre (400040, 200020), 100 wide, 60 high
    // (y upwards, so the window's top edge is its larger y).
    struct Case {
        double fromY, toY;
        ToolAction::Redraw redraw;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {200010, 200020, ToolAction::Redraw::FitWindow, 400040 - 45, 400040 + 45, 200020 + 27,
         200020 - 27},  // up: 0.9
        {200020, 200010, ToolAction::Redraw::FitWindow, 400040 - 55, 400040 + 55, 200020 + 33,
         200020 - 33},                                          // down: 1.1
        {200010, 200010, ToolAction::Redraw::None, 0, 0, 0, 0},  // sideways
    };
    for (const Case& c : cases) {
        t.SetViewTool(2);
        t.mouseDown(kLeft, 400030, c.fromY);
        const ToolAction a = t.mouseMove(1, 400050, c.toY, shown);
        EXPECT_EQ(a.redraw, c.redraw) << c.toY;
        if (a.redraw == ToolAction::Redraw::FitWindow) {
            EXPECT_NEAR(a.minX, c.minX, 1e-6);
            EXPECT_NEAR(a.maxX, c.maxX, 1e-6);
            EXPECT_NEAR(a.minY, c.minY, 1e-6);
            EXPECT_NEAR(a.maxY, c.maxY, 1e-6);
            EXPECT_EQ(t.dragAnchorY, c.toY);
        }
        EXPECT_TRUE(t.mouseUp(kRight, 0, 0).toolsChanged);  // the right button ends the tool
        EXPECT_EQ(t.viewMode, 0);
    }
    t.SetViewTool(3);
    t.mouseDown(kLeft, 400030, 200010);
    const ToolAction p = t.mouseMove(1, 400035, 200002, shown);
    ASSERT_EQ(p.redraw, ToolAction::Redraw::SetWindow);
    // The grabbed point stays under the pointer.
    EXPECT_DOUBLE_EQ(p.window.left, shown.left - 5);
    EXPECT_DOUBLE_EQ(p.window.top, shown.top + 8);
    EXPECT_EQ(t.dragAnchorX, 400030);
}

TEST_F(Tools, ManualClicksToggleTheNearestRowAndMarkIt) {
    t.SetSelectTool(2);
    t.mouseDown(kLeft, 400039, 200001);
    ToolAction a = t.mouseUp(kLeft, 400039, 200001);
    EXPECT_EQ(a.activeRow, 2);
    EXPECT_TRUE(a.selectionChanged);
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(v.pointsGrid().backColor(1, 3, 2), kDefaultRowColour);
    click(kLeft, 400039, 200001);
    EXPECT_TRUE(selectedRows().empty());  // two clicks at one spot: as it was
    // A tie goes to the first row of the grid.
    t.SetSelectTool(0);
    t.previewDrawn(shown);
    a = t.mouseUp(kLeft, 400020, 200000);
    EXPECT_EQ(a.activeRow, 1);
    EXPECT_FALSE(a.selectionChanged);
    ASSERT_TRUE(t.overlay().marker);
    EXPECT_EQ(t.overlay().marker->x, 400000);
    EXPECT_DOUBLE_EQ(t.overlay().markerRadius, 60.0 / 50);
    t.gridRowEntered(6);
    EXPECT_EQ(t.overlay().marker->x, 400080);
    t.previewDrawn(shown);  // a redraw clears the circle
    EXPECT_FALSE(t.overlay().marker);
    // Zoomed in to a window 0.6 high round MH06: a circle of 0.012.
    t.previewDrawn(PreviewWindow{400079.5, 200040.3, 1, -0.6});
    t.gridRowEntered(6);
    ASSERT_TRUE(t.overlay().marker);
    EXPECT_NEAR(t.overlay().markerRadius, 0.6 / 50, 1e-7);
    // The right button with the Manual tool changes no tool and no row.
    t.SetSelectTool(2);
    const ToolAction r = t.mouseUp(kRight, 400040, 200000);
    EXPECT_EQ(t.selectMode, 2);
    EXPECT_FALSE(r.toolsChanged);
    EXPECT_FALSE(r.selectionChanged);
    EXPECT_TRUE(selectedRows().empty());
}

// A polygon left half drawn when another select tool is chosen is no longer
// drawn on the preview.
TEST_F(Tools, AHalfDrawnPolygonGoesWithItsTool) {
    t.SetSelectTool(3);
    for (auto [x, y] : {std::pair{399990.0, 199990.0}, {400050.0, 199990.0}}) click(kLeft, x, y);
    ASSERT_EQ(t.overlay().polygon.size(), 2u);
    t.SetSelectTool(2);
    EXPECT_TRUE(t.overlay().polygon.empty());
}

TEST_F(Tools, PolygonClosedWithTheRightButtonSelectsInside) {
    t.SetSelectTool(3);
    for (auto [x, y] : {std::pair{399990.0, 199990.0}, {400050.0, 199990.0}, {400050.0, 200050.0},
                        {400030.0, 200050.0}})
        click(kLeft, x, y);
    t.mouseMove(0, 399990, 200050, shown);
    PreviewOverlay o = t.overlay();
    EXPECT_EQ(o.polygon.size(), 4u);
    ASSERT_TRUE(o.rubberEnd);
    EXPECT_EQ(o.rubberEnd->x, 399990);  // from the last vertex (400030, 200050) to the pointer
    EXPECT_EQ(o.rubberEnd->y, 200050);
    const ToolAction a = t.mouseUp(kRight, 399990, 200050);
    EXPECT_TRUE(a.selectionChanged);
    EXPECT_TRUE(a.toolsChanged);
    EXPECT_EQ(t.selectMode, 0);
    EXPECT_TRUE(t.polygon.empty());
    // The quadrilateral holds MH01, MH02 and MH05, not MH04 beside its
    // slanting edge.
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{1, 2, 5}));
    EXPECT_EQ(v.pointsGrid().backColor(1, 1, 5), kDefaultRowColour);
    EXPECT_EQ(v.pointsGrid().backColor(1, 1, 4), 0xFFFFFF);
    // One vertex selects nothing and ends the tool.
    v.clearSelection();
    t.SetSelectTool(3);
    click(kLeft, 400000, 200000);
    t.mouseUp(kRight, 400000, 200000);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(t.selectMode, 0);
}

TEST_F(Tools, RangeFromTheExtentsOrADraggedBox) {
    t.SetSelectTool(1);
    ASSERT_TRUE(t.beginRange());
    EXPECT_FALSE(t.beginRange());  // one at a time
    EXPECT_EQ(t.range().minx, 400000);
    EXPECT_EQ(t.range().maxy, 200040);
    EXPECT_EQ(t.range().minz, 11.6);  // the empty level is no number
    EXPECT_EQ(t.range().maxz, 12.4);
    ASSERT_TRUE(t.overlay().rangeBox);
    // A box dragged on the plan gives the x and y values, the levels stay.
    t.mouseDown(kLeft, 400085, 200045);
    t.mouseMove(1, 400035, 199995, shown);
    const ToolAction a = t.mouseUp(kLeft, 400035, 199995);
    EXPECT_TRUE(a.rangeValuesChanged);
    EXPECT_EQ(t.range().minx, 400035);
    EXPECT_EQ(t.range().maxx, 400085);
    EXPECT_EQ(t.range().miny, 199995);
    EXPECT_EQ(t.range().maxy, 200045);
    EXPECT_EQ(t.range().minz, 11.6);
    t.range().minz = 12.0;  // typed in the dialog
    t.endRange(true);
    // MH05's empty level reads 0, outside 12.0..12.4; MH06 is 11.6.
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(t.selectMode, 0);
    EXPECT_FALSE(t.rangeBusy);
    // Typed x and y values move the box.
    t.SetSelectTool(1);
    ASSERT_TRUE(t.beginRange());
    t.range().minx = 400010;
    t.UpdateRange();
    EXPECT_EQ(t.overlay().rangeBox->x1, 400010);
    t.endRange(false);
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2, 3}));
}

TEST_F(Tools, RangeWithoutPointsLeavesNoToolOn) {
    ImportViewer empty;
    ImportViewerTools none{empty};
    none.SetSelectTool(1);
    EXPECT_FALSE(none.beginRange());
    EXPECT_EQ(none.selectMode, 0);
    EXPECT_FALSE(none.rangeBusy);
    // An empty file: a click finds no row to go to or mark.
    test::TempDir dir;
    test::writeFileBytes(dir.file("empty.csv"), "");
    gProjectFolder = dir.path().string();
    empty.LoadFile(dir.file("empty.csv"));
    gProjectFolder.clear();
    ASSERT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(none.mouseUp(kLeft, 400000, 200000).activeRow, 0);
    EXPECT_EQ(none.markedRow, 0);
    // Nor without a Northing column.
    empty.pointsGrid().setActiveCell(1, 3, 1);
    empty.MNU_Cols_Click(11);
    EXPECT_EQ(none.MarkRow(400000, 200000, 0), 0);
}

TEST(ImportViewerPointer, TextInTheNumberFormat) {
    const std::string before = gNumberFormat;
    gNumberFormat = "0.000";
    EXPECT_EQ(ImportViewerTools::pointerText(400012.5, -3.25), "X: 400012.500  Y:-3.250    ");
    gNumberFormat = "0.0";
    EXPECT_EQ(ImportViewerTools::pointerText(1, 2), "X: 1.0  Y:2.0    ");
    gNumberFormat = before;
}

TEST(ImportSelectionDialogs, EndRowAndRangeBoxRules) {
    struct Case {
        const char* text;
        std::int32_t last;
        const char* shown;
    } rows[] = {{"500", 20, "20"}, {"20", 20, "20"}, {"7", 20, "7"}, {"abc", 20, "abc"}, {"21", 20, "20"},
                 {"20.5", 20, "20"}, {"20.0", 20, "20.0"}, {"-3", 20, "-3"}};
    for (const Case& c : rows) EXPECT_EQ(ClampEndRowText(c.text, c.last), c.shown) << c.text;
    EXPECT_TRUE(RangeBoxMovesBox(0, "1.000", "2.000"));
    EXPECT_TRUE(RangeBoxMovesBox(1, "1.000", "2.000"));
    EXPECT_FALSE(RangeBoxMovesBox(2, "1.000", "2.000"));  // levels never move the box
    EXPECT_FALSE(RangeBoxMovesBox(0, "1.000", "1.000"));  // left unchanged
}

TEST(ImportSelectionDialogs, NoStringLeavesTheChainageBoxes) {
    ChainageOffsetChoice c;
    c.startCh = "10.000";
    c.chooseString(0, "<NONE>");
    EXPECT_EQ(c.startCh, "10.000");
    EXPECT_EQ(c.fromOffs, "-1000");
    EXPECT_EQ(c.toOffs, "1000");
    EXPECT_EQ(ImportStringList().front(), "<NONE>");
}

TEST(ImportFilePane, BackUpAndNewFolder) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string sub = dir.file("Survey");
    std::filesystem::create_directories(sub);
    test::writeFileBytes(dir.file("Survey/points.csv"), "P1,1,2\r\n");
    ImportFilePane pane;
    pane.list().setCurrentFolder(sub);
    EXPECT_FALSE(pane.backEnabled);
    pane.fileTool_ButtonClick("Up One Level");
    EXPECT_TRUE(pane.backEnabled);
    EXPECT_EQ(pane.lastFolder, sub);
    pane.fileTool_ButtonClick("Back");
    EXPECT_EQ(pane.list().CurrentFolder(), sub);
    EXPECT_FALSE(pane.backEnabled);
    pane.fileTool_ButtonClick("Back");  // nothing to go back to
    EXPECT_EQ(pane.list().CurrentFolder(), sub);
    pane.fileTool_ButtonClick("View Large Icons");
    EXPECT_EQ(pane.view, FilePaneView::LargeIcons);
    pane.fileTool_ButtonClick("Customize");
    EXPECT_EQ(pane.view, FilePaneView::LargeIcons);
    ui.pushText("");
    pane.fileTool_ButtonClick("NewDir");
    ui.pushText("Site 2");
    pane.fileTool_ButtonClick("NewDir");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Survey/Site 2")));
    std::vector<std::string> picked;
    for (const FileListItem& item : pane.list().Items()) picked.push_back(pane.pick(item));
    EXPECT_EQ(picked, (std::vector<std::string>{"", dir.file("Survey/points.csv")}));
    pane.fileLoaded("/projects/A");
    EXPECT_EQ(pane.lastFolder, "/projects/A");
    pane.fileLoaded("/projects/B");
    EXPECT_EQ(pane.lastFolder, "/projects/A");
}


// Each toolbar click says whether the list must be shown again: the folder
// changed, or a folder was made in it; a view or Customize says no.
TEST(ImportFilePane, AClickSaysWhetherTheListChanged) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string sub = dir.file("Survey");
    std::filesystem::create_directories(sub);
    ImportFilePane pane;
    pane.list().setCurrentFolder(sub);
    struct Step {
        const char* key;
        const char* typed;  // the answer to "Add New Folder"
        bool changed;
    } steps[] = {{"View Large Icons", nullptr, false}, {"Customize", nullptr, false}, {"Back", nullptr, false},
                 {"Up One Level", nullptr, true},      {"Back", nullptr, true},       {"NewDir", "", false},
                 {"NewDir", "Site 2", true},           {"Thumbnails", nullptr, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + (s.typed ? std::string(" ") + s.typed : std::string()));
        if (s.typed) ui.pushText(s.typed);
        EXPECT_EQ(pane.fileTool_ButtonClick(s.key), s.changed);
    }
    // A file that has gone since it was listed is not picked.
    test::writeFileBytes(dir.file("Survey/points.csv"), "P1,1,2\r\n");
    const std::vector<FileListItem> items = pane.list().Items();
    std::filesystem::remove(dir.file("Survey/points.csv"));
    for (const FileListItem& item : items) EXPECT_EQ(pane.pick(item), "") << item.name;
}

// A folder that cannot be made goes to the error handler with "File
// structure": Retry makes the attempt again, Cancel ends the click.
TEST(ImportFilePane, AFolderThatCannotBeMadeIsReportedAndRetried) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::filesystem::create_directories(dir.file("Site 2"));
    ImportFilePane pane;
    pane.list().setCurrentFolder(dir.path().string());
    ui.pushText("Site 2");
    ui.pushAnswer(vbRetry);
    ui.pushAnswer(vbCancel);
    EXPECT_FALSE(pane.fileTool_ButtonClick("NewDir"));
    std::vector<std::string> titles;
    for (const auto& b : ui.boxes())
        if (b.kind == UiEvent::Kind::MessageBox) titles.push_back(b.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Error in File structure", "Error in File structure"}));
    EXPECT_EQ(pane.list().CurrentFolder(), dir.path().string());
    int folders = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) folders += e.is_directory();
    EXPECT_EQ(folders, 1);
}

// The sample project's road: the chainage dialog offers it, fills its
// chainage window from the string's first and last chainage, and the viewer
// selects the points in a window along it.
TEST(ImportSelectionDialogs, TheSampleRoadFillsTheChainageWindow) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ResetStringSlots();
    const std::string project = dir.file("Sample");
    std::filesystem::create_directories(project + "/ROAD1");
    std::filesystem::copy(test::fixturePath("../../samples/projects/Sample/ROAD1"), project + "/ROAD1",
                          std::filesystem::copy_options::recursive);
    gProjectFolder = project;
    EXPECT_EQ(ImportStringList(), (std::vector<std::string>{"<NONE>", "ROAD1"}));
    ChainageOffsetChoice c;
    c.fromOffs = "-5";
    c.chooseString(1, "ROAD1");
    const StringSlot& s = StringSlotAt(c.StringNumber);
    ASSERT_EQ(s.slotName, "ROAD1");
    EXPECT_EQ(c.startCh, Format(s.horzChainage[1], "0.000"));
    EXPECT_EQ(c.endCh, Format(s.horzChainage[s.horzCount], "0.000"));
    EXPECT_EQ(c.fromOffs, "-5");  // the offsets keep their values
    // Points 3 m either side of the straight at chainage 60, and one far off.
    const std::string f = dir.file("road.csv");
    test::writeFileBytes(f, "P1,400050,200047\r\nP2,400050,200053\r\nP3,400050,200200\r\n");
    ImportViewer v;
    v.LoadFile(f);
    v.selectByChainageOffset(c.StringNumber, 70, 50, 10, -10);  // given from high to low
    EXPECT_TRUE(v.selected(1));
    EXPECT_TRUE(v.selected(2));
    EXPECT_FALSE(v.selected(3));
    EXPECT_TRUE(ui.boxes().empty());
    ResetStringSlots();
    gProjectFolder.clear();
}

// No string chosen, or one that cannot be read: nothing is read, the slot
// and the chainage boxes keep what they had; only a failed read is told.
TEST(ImportSelectionDialogs, AStringThatIsNoneOrCannotBeReadKeepsTheBoxes) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ResetStringSlots();
    gProjectFolder = dir.path().string();
    for (const char* name : {"<NONE>", ""}) {
        std::int16_t slot = 3;
        EXPECT_FALSE(ReadImportString(name, slot)) << name;
        EXPECT_EQ(slot, 3) << name;
    }
    EXPECT_TRUE(ui.boxes().empty());
    std::int16_t slot = 3;
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ReadImportString("ROAD9", slot));
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(ui.boxes().size(), 1u);
    ChainageOffsetChoice c;
    c.StringNumber = 2;
    c.startCh = "12.500";
    c.endCh = "80.000";
    ui.pushAnswer(vbOK);
    c.chooseString(1, "ROAD9");
    EXPECT_EQ(c.StringNumber, 2);
    EXPECT_EQ(c.startCh, "12.500");
    EXPECT_EQ(c.endCh, "80.000");
    EXPECT_EQ(ui.boxes().size(), 2u);
    ResetStringSlots();
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta
