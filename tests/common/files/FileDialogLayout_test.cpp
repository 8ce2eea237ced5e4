#include "common/files/FileDialogLayout.h"

#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

TEST(FileDialogLayout, FillsTheWindowRightOfThePlacesBar) {
    FileDialogLayout l;
    LayOutFileDialog(l, 12000, 8000, false, false);
    // Places bar down to the status bar; upper pane to the lower pane.
    EXPECT_EQ(l.VerticalMenu1.height, 8000 - (285 + 60));
    EXPECT_EQ(l.HistoryFramePic.height, 8000 - (285 + 60 + 765 + 60));
    EXPECT_EQ(l.HistoryFramePic.width, 12000 - (2055 + 60));
    EXPECT_EQ(l.HistoryFramePic.left, 2060);
    const double U = l.HistoryFramePic.height;
    EXPECT_DOUBLE_EQ(l.HistoryFrame.top, U / 2 + 30);
    EXPECT_DOUBLE_EQ(l.HistoryFrame.height, U / 2 - 60);
    EXPECT_DOUBLE_EQ(l.FileView1.height, U / 2 - 360);
    EXPECT_EQ(l.FileView1.top, 360);  // the list keeps its design top
    EXPECT_EQ(l.FileView1.width, l.HistoryFramePic.width - 60);
    EXPECT_EQ(l.HistoryFrame.width, l.HistoryFramePic.width - 60);
    // The lower pane 30 below, its boxes ending 60 left of the buttons.
    EXPECT_EQ(l.FileTypePic.top, U + 30);
    EXPECT_EQ(l.FileTypePic.width, l.HistoryFramePic.width);
    EXPECT_EQ(l.btnOpen.left, l.FileTypePic.width - (975 + 60));
    EXPECT_EQ(l.CancelButton.left, l.btnOpen.left);
    EXPECT_EQ(l.txtFileName.right(), l.btnOpen.left - 60);
    EXPECT_EQ(l.cboFileTypes.width, l.txtFileName.width);
    // The history grid fills its container below the history toolbar.
    EXPECT_EQ(l.ListHistoryPic.top, 240 + 330 + 30);
    EXPECT_EQ(l.ListHistoryPic.width, l.HistoryFrame.width - 60);
    EXPECT_EQ(l.ListHistoryPic.height, l.HistoryFrame.height - (330 + 240 + 60));
    EXPECT_EQ(l.ListHistory, (TwipsRect{0, 0, l.ListHistoryPic.width, l.ListHistoryPic.height}));
    EXPECT_EQ(l.Description.width, l.HistoryFrame.width - (4380 + 120));
}

TEST(FileDialogLayout, PreviewTakesASquareBesideTheListAndGivesTheWidthBack) {
    FileDialogLayout l;
    LayOutFileDialog(l, 12000, 8000, false, false);
    const double listWidth = l.FileView1.width;
    LayOutFileDialog(l, 12000, 8000, false, true);
    EXPECT_EQ(l.Picture1.width, l.FileView1.height);
    EXPECT_EQ(l.Picture1.height, l.FileView1.height);
    EXPECT_EQ(l.FileView1.width, l.HistoryFramePic.width - (l.Picture1.width + 60));
    EXPECT_EQ(l.Picture1.left, l.FileView1.width);
    EXPECT_EQ(l.Picture1.top, 330);  // the toolbar's height, not the list's top
    // The history frame keeps the full width either way.
    EXPECT_EQ(l.HistoryFrame.width, l.HistoryFramePic.width - 60);
    LayOutFileDialog(l, 12000, 8000, false, false);
    EXPECT_EQ(l.FileView1.width, listWidth);
}

TEST(FileDialogLayout, TooSmallWindowsKeepThePreviousSizes) {
    FileDialogLayout l;
    LayOutFileDialog(l, 12000, 8000, false, false);
    const FileDialogLayout before = l;
    // Too short for the lower pane: the upper pane keeps its height and the
    // lower pane still sits 30 below it.
    LayOutFileDialog(l, 12000, 285 + 60 + 765 + 60, false, false);
    EXPECT_EQ(l.HistoryFramePic.height, before.HistoryFramePic.height);
    EXPECT_EQ(l.FileTypePic.top, before.HistoryFramePic.height + 30);
    // Too narrow for the places bar: the upper pane keeps its width.
    LayOutFileDialog(l, 2055 + 60, 8000, false, false);
    EXPECT_EQ(l.HistoryFramePic.width, before.HistoryFramePic.width);
    EXPECT_EQ(l.FileTypePic.width, before.HistoryFramePic.width);
    // Just tall enough: the upper pane is 1292 - (285 + 60 + 765 + 60) = 122
    // high, its half 61, so the history frame is 61 - 60 = 1 high, at 61 + 30.
    FileDialogLayout low = before;
    LayOutFileDialog(low, 12000, 1292, false, false);
    EXPECT_EQ(low.HistoryFramePic.height, 122);
    EXPECT_EQ(low.HistoryFrame.top, 91);
    EXPECT_EQ(low.HistoryFrame.height, 1);
    // Two twips less, the half is 60: the frame keeps its height.
    LayOutFileDialog(low, 12000, 1290, false, false);
    EXPECT_EQ(low.HistoryFrame.height, 1);
    // The history frame exactly as wide as the notes box's left + 120 (pane
    // 6675 - 2115 = 4560, frame 4500 = 4380 + 120): the box keeps its width;
    // one twip wider and it is 1 wide.
    FileDialogLayout narrow = before;
    LayOutFileDialog(narrow, 6675, 8000, false, false);
    EXPECT_EQ(narrow.HistoryFrame.width, 4500);
    EXPECT_EQ(narrow.Description.width, before.Description.width);
    LayOutFileDialog(narrow, 6676, 8000, false, false);
    EXPECT_EQ(narrow.Description.width, 1);
    // A minimised window is left alone.
    FileDialogLayout m = before;
    LayOutFileDialog(m, 500, 500, true, true);
    EXPECT_EQ(m.HistoryFramePic, before.HistoryFramePic);
    EXPECT_EQ(m.FileView1, before.FileView1);
}

// Each size rule at its edge, from the layout of a 12000 x 8000 window (the
// status bar 285, the lower pane 765, the places bar 2055 wide): a window
// just on the edge keeps the size, one that passes it by the least the rule
// allows gives a size of 1. The preview is 3055 square at a height of 8000
// (upper pane 6830, its half 3415, less the toolbar 330 + 30).
TEST(FileDialogLayout, EachSizeRuleAtItsEdge) {
    FileDialogLayout before;
    LayOutFileDialog(before, 12000, 8000, false, false);
    const struct {
        const char* what;
        double width, height;
        bool preview;
        std::function<double(const FileDialogLayout&)> size;
        double expected;  // < 0: the size before
    } rows[] = {
        {"places bar at 285 + 60", 12000, 345, false, [](const FileDialogLayout& l) { return l.VerticalMenu1.height; }, -1},
        {"places bar one above", 12000, 346, false, [](const FileDialogLayout& l) { return l.VerticalMenu1.height; }, 1},
        {"upper pane one above 1170", 12000, 1171, false, [](const FileDialogLayout& l) { return l.HistoryFramePic.height; }, 1},
        {"list at half 360", 12000, 1890, false, [](const FileDialogLayout& l) { return l.FileView1.height; }, -1},
        {"list at half 361", 12000, 1892, false, [](const FileDialogLayout& l) { return l.FileView1.height; }, 1},
        {"preview without room", 5230, 8000, true, [](const FileDialogLayout& l) { return l.FileView1.width; }, 3055},
        {"preview with room", 5231, 8000, true, [](const FileDialogLayout& l) { return l.FileView1.width; }, 1},
        {"history frame 60 wide", 2235, 8000, false, [](const FileDialogLayout& l) { return l.ListHistoryPic.width; }, -1},
        {"history frame 61 wide", 2236, 8000, false, [](const FileDialogLayout& l) { return l.ListHistoryPic.width; }, 1},
        {"history frame 630 high", 12000, 2550, false, [](const FileDialogLayout& l) { return l.ListHistoryPic.height; }, -1},
        {"history frame 631 high", 12000, 2552, false, [](const FileDialogLayout& l) { return l.ListHistoryPic.height; }, 1},
        {"lower pane 1035 wide", 3150, 8000, false, [](const FileDialogLayout& l) { return l.btnOpen.left; }, -1},
        {"lower pane 1036 wide", 3151, 8000, false, [](const FileDialogLayout& l) { return l.btnOpen.left; }, 1},
    };
    for (const auto& r : rows) {
        FileDialogLayout l = before;
        LayOutFileDialog(l, r.width, r.height, false, r.preview);
        EXPECT_EQ(r.size(l), r.expected < 0 ? r.size(before) : r.expected) << r.what;
    }
}

TEST(FileDialogLayout, PreviewWithoutRoomLeavesTheBoxWhereItWas) {
    FileDialogLayout l;
    LayOutFileDialog(l, 12000, 8000, false, true);
    const TwipsRect box = l.Picture1;
    // Tall and narrow: the square is wider than the pane.
    LayOutFileDialog(l, 2055 + 60 + 1000, 20000, false, true);
    EXPECT_EQ(l.FileView1.width, 1000 - 60);
    EXPECT_EQ(l.Picture1.left, box.left);
    EXPECT_EQ(l.Picture1.top, box.top);
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A window that records what the layout routine does to it, and can fail
// while placing its controls.
struct RecordingWindow : FileDialogLayoutWindow {
    std::vector<std::string> calls;
    int failures = 0;  // placeControls raises this many times
    int failWith = 380;
    bool barVisible = true;
    void setPlacesBarVisible(bool visible) override {
        barVisible = visible;
        calls.push_back(visible ? "show bar" : "hide bar");
    }
    void setHistoryAutoSize(bool on) override { calls.push_back(on ? "auto size on" : "auto size off"); }
    void placeControls(const FileDialogLayout& l) override {
        calls.push_back("place " + std::to_string(static_cast<int>(l.VerticalMenu1.height)));
        if (failures > 0) {
            --failures;
            throw RuntimeError(failWith, "Invalid property value");
        }
    }
    void redrawPlacesBar() override { calls.push_back("redraw bar"); }
};

using Calls = std::vector<std::string>;

TEST(FileDialogLayout, ThePlacesBarIsHiddenWhileTheRegionsMove) {
    ScriptedUi ui;
    UiOverride over(ui);
    FileDialogLayout l;
    RecordingWindow w;
    FileDialogResize(l, 12000, 8000, false, false, w);
    EXPECT_EQ(w.calls, (Calls{"hide bar", "auto size off", "place 7655", "show bar", "redraw bar"}));
    EXPECT_TRUE(w.barVisible);
    // Minimised: nothing at all.
    w.calls.clear();
    FileDialogResize(l, 300, 200, true, false, w);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_EQ(l.VerticalMenu1.height, 7655);
    EXPECT_TRUE(ui.boxes().empty());
}

// A failing step is put to the user under "File Open ": leaving ends the
// layout with the places bar hidden; going on or retrying finishes it.
TEST(FileDialogLayout, ErrorsGoToTheFileOpenTrap) {
    struct Case {
        const char* what;
        int number;
        int answer;
        Calls calls;
        bool barVisible;
    } cases[] = {
        {"leave", 380, vbOK, {"hide bar", "auto size off", "place 7655"}, false},
        {"next", 482, vbIgnore, {"hide bar", "auto size off", "place 7655", "show bar", "redraw bar"}, true},
        {"retry", 482, vbRetry, {"hide bar", "auto size off", "place 7655", "place 7655", "show bar", "redraw bar"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        UiOverride over(ui);
        ui.pushAnswer(c.answer);
        FileDialogLayout l;
        RecordingWindow w;
        w.failures = 1;
        w.failWith = c.number;
        FileDialogResize(l, 12000, 8000, false, false, w);
        EXPECT_EQ(w.calls, c.calls);
        EXPECT_EQ(w.barVisible, c.barVisible);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Error in File Open ");
    }
}

}  // namespace
}  // namespace fluvanta
