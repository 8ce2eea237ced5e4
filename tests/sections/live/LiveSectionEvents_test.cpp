// The live section window's settings, tools, menus and input boxes.
#include <gtest/gtest.h>

#include "common/Folders.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "sections/live/LiveSectionTestSupport.h"
#include "sections/live/LiveSectionWindow.h"
#include "support/TestSupport.h"

namespace fluvanta::sections {
namespace {

using test::RecordingSectionView;
using test::TrenchPipe;

class LiveSectionEvents : public ::testing::Test {
protected:
    LiveSectionEvents() : window(state) { window.setView(&view); }
    std::string ini() const { return dir.file("fluvanta.ini"); }
    void set(const char* key, const char* value) { SetProfileValue(ini(), "live sections", key, value); }
    fluvanta::test::TempDir dir;
    LiveSectionState state;
    RecordingSectionView view;
    LiveSectionWindow window;
};

TEST_F(LiveSectionEvents, FirstUseTakesTheDefaults) {
    window.viewTicks.fill(true);
    // A zoom band half drawn and a picture left from before: the settings
    // read start the window afresh, the band dropped and the picture clear.
    window.setSectionMode(LiveSectionWindow::kModeZoom);
    window.Picture1_MouseDown(1, 4.0, 9.5);
    ASSERT_TRUE(window.zoomBandActive());
    view.pic.Line(0, 0, 10, 10, 0);
    ASSERT_FALSE(view.pic.primitives().empty());
    const int controls = view.controls, layouts = view.layouts;
    window.LoadSettings(ini());
    EXPECT_GT(view.controls, controls);  // the ticks and the box shown
    EXPECT_GT(view.layouts, layouts);    // the info list shown or hidden
    EXPECT_FALSE(window.zoomBandActive());
    ASSERT_FALSE(view.pic.primitives().empty());
    EXPECT_EQ(view.pic.primitives().back().kind, Primitive::Clear);
    EXPECT_EQ(window.formWidth, 11640);
    EXPECT_EQ(window.formHeight, 3810);
    EXPECT_FALSE(window.formLeft);
    EXPECT_EQ(window.ExagerateBox, "1");
    for (bool tick : window.viewTicks) EXPECT_FALSE(tick);
    EXPECT_FALSE(window.viewInfoList);
    EXPECT_TRUE(window.viewInfoLineIntersections);
    EXPECT_FALSE(window.snapToPoint);
    EXPECT_FLOAT_EQ(window.LineThickness, 0.1f);
    EXPECT_EQ(state.gSectionTextColour, 0);
    EXPECT_DOUBLE_EQ(window.infoProp, 0.75);
}

TEST_F(LiveSectionEvents, StoredValuesAndTheirTraps) {
    struct Case {
        const char* key;
        const char* value;
        std::function<void(const LiveSectionWindow&, const LiveSectionState&)> check;
    };
    const std::vector<Case> cases = {
        {"vertical scale factor", "0", [](auto& w, auto&) { EXPECT_EQ(w.ExagerateBox, "1"); }},
        {"vertical scale factor", "2.5", [](auto& w, auto&) { EXPECT_EQ(w.ExagerateBox, "2.5"); }},
        {"vertical scale factor", "lots", [](auto& w, auto&) { EXPECT_EQ(w.ExagerateBox, "1"); }},
        {"snap", "TRUE", [](auto& w, auto&) { EXPECT_FALSE(w.snapToPoint); }},
        {"snap", "false", [](auto& w, auto&) { EXPECT_FALSE(w.snapToPoint); }},
        {"snap", "-1", [](auto& w, auto&) { EXPECT_TRUE(w.snapToPoint); }},
        {"snap", "0", [](auto& w, auto&) { EXPECT_FALSE(w.snapToPoint); }},
        {"line thickness", "-0.3", [](auto& w, auto&) { EXPECT_FLOAT_EQ(w.LineThickness, 0.3f); }},
        {"text colour", "255.6", [](auto&, auto& s) { EXPECT_EQ(s.gSectionTextColour, 256); }},
        {"info prop", "0", [](auto& w, auto&) { EXPECT_DOUBLE_EQ(w.infoProp, 0.75); }},
        {"info prop", "0.6", [](auto& w, auto&) { EXPECT_DOUBLE_EQ(w.infoProp, 0.6); }},
        {"info list lines", "0", [](auto& w, auto&) { EXPECT_FALSE(w.viewInfoLineIntersections); }},
        {"pipe detail", "1", [](auto& w, auto&) { EXPECT_TRUE(w.viewTicks[LiveSectionWindow::kPipeDetails]); }},
        {"second model", "7", [](auto& w, auto&) { EXPECT_TRUE(w.viewTicks[LiveSectionWindow::kBackgroundModel]); }},
        {"form width", "x", [](auto& w, auto&) { EXPECT_EQ(w.formWidth, 11640); }},
        {"form left", "1200", [](auto& w, auto&) { EXPECT_EQ(w.formLeft.value_or(-1), 1200); }},
    };
    for (const Case& c : cases) {
        std::remove(ini().c_str());
        set(c.key, c.value);
        LiveSectionWindow w(state);
        w.LoadSettings(ini());
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        c.check(w, state);
    }
}

TEST_F(LiveSectionEvents, ClosingAndReopeningKeepsEverySetting) {
    window.LoadSettings(ini());
    window.viewTicks = {true, true, false, true, true, false};
    window.ExagerateBox = "5";
    window.viewInfoList = true;
    window.viewInfoLineIntersections = false;
    window.snapToPoint = true;
    window.LineThickness = 0.5f;
    window.infoProp = 0.6;
    state.gSectionTextColour = 0x0000FF;
    state.gSectionTextSizeFactor = 40;
    bool told = false;
    window.onUnload = [&] { told = true; };
    state.gSectionPipes.assign({TrenchPipe(0, 0, 0, 10, 10, 9)}, {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"});
    window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    ASSERT_EQ(state.gSectionCrossCount, 1);
    window.viewTicks[LiveSectionWindow::kLineIntersections] = false;
    window.Form_Unload(ini());
    EXPECT_TRUE(told);
    EXPECT_TRUE(view.closed);
    // The section is forgotten: the next window starts with a new line.
    EXPECT_EQ(state.gSectionCrossCount, 0);
    EXPECT_EQ(state.gSectionChainageCount, 0);
    EXPECT_EQ(state.gLastSectionStartEast, 0);
    EXPECT_EQ(state.gLastSectionEndEast, 0);
    EXPECT_EQ(ProfileValue(ini(), "live sections", "second model").value_or(""), "1");
    EXPECT_EQ(ProfileValue(ini(), "live sections", "line intersections").value_or(""), "0");
    EXPECT_EQ(ProfileValue(ini(), "live sections", "form height").value_or(""), "3810");
    EXPECT_EQ(ProfileValue(ini(), "live sections", "info prop").value_or(""), "0.6");
    EXPECT_EQ(ProfileValue(ini(), "live sections", "line thickness").value_or(""), "0.5");
    LiveSectionState again;
    LiveSectionWindow reopened(again);
    reopened.LoadSettings(ini());
    EXPECT_EQ(reopened.viewTicks, window.viewTicks);
    EXPECT_EQ(reopened.ExagerateBox, "5");
    EXPECT_TRUE(reopened.viewInfoList);
    EXPECT_FALSE(reopened.viewInfoLineIntersections);
    EXPECT_TRUE(reopened.snapToPoint);
    EXPECT_FLOAT_EQ(reopened.LineThickness, 0.5f);
    EXPECT_DOUBLE_EQ(reopened.infoProp, 0.6);
    EXPECT_EQ(again.gSectionTextColour, 0x0000FF);
    EXPECT_EQ(again.gSectionTextSizeFactor, 0);  // the text size is not stored
}

// Every key of "live sections" as closing writes it, in its order: ticks as
// "1" or "0", numbers in their shortest text, the exaggeration as typed.
TEST_F(LiveSectionEvents, ClosingWritesEveryKeyInItsOrder) {
    window.viewTicks = {true, false, true, false, true, true};
    window.ExagerateBox = "2.5";
    window.viewInfoList = true;
    window.viewInfoLineIntersections = false;
    window.snapToPoint = true;
    window.LineThickness = 0.1f;
    state.gSectionTextColour = 0x0000FF;
    window.formHeight = 3810;
    window.formWidth = 11640;
    window.formLeft = 1200;
    window.formTop = 9045;
    window.infoProp = 0.75;
    std::vector<std::string> written;
    window.writeSettings([&](std::string_view section, std::string_view key, std::string_view value) {
        EXPECT_EQ(section, "live sections");
        written.push_back(std::string(key) + "=" + std::string(value));
    });
    const std::vector<std::string> expected = {
        "second model=1",       "cursor position=0", "line intersections=1", "text=0",
        "pipe detail=1",        "chamber detail=1",  "vertical scale factor=2.5", "info list=1",
        "info list lines=0",    "snap=1",            "line thickness=0.1",  "text colour=255",
        "form height=3810",     "form width=11640",  "form left=1200",      "form top=9045",
        "info prop=0.75",
    };
    EXPECT_EQ(written, expected);
}

// Closing the window where its settings cannot be written (a file stands in
// the settings folder's place): the window still closes and hands the plan
// back, the user is told once for the folder that the choices are not saved,
// and the file standing there keeps its bytes.
TEST_F(LiveSectionEvents, ClosingWhereTheSettingsCannotBeWrittenTellsOnceAndStillCloses) {
    const std::string blocker = dir.file("Settings");
    fluvanta::test::writeFileBytes(blocker, "survey notes\r\n");
    const std::string file = blocker + "/fluvanta.ini";
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    window.LoadSettings(file);
    window.ExagerateBox = "5";
    bool told = false;
    window.onUnload = [&] { told = true; };
    window.Form_Unload(file);
    EXPECT_TRUE(told);
    EXPECT_TRUE(view.closed);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
    EXPECT_NE(ui.boxes()[0].text.find(file), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(fluvanta::test::readFileBytes(blocker), "survey notes\r\n");
    EXPECT_EQ(window.ExagerateBox, "5");
    window.SaveSettings(file);
    EXPECT_EQ(ui.boxes().size(), 1u);
    ResetFolderState();
}

// "Chamber details" is a hidden item whose tick is only kept: written and
// read back each way, and nothing else follows from it.
TEST_F(LiveSectionEvents, ChamberDetailsTickIsKeptBothWays) {
    for (const bool ticked : {true, false}) {
        window.LoadSettings(ini());
        window.viewTicks = {};
        window.viewTicks[LiveSectionWindow::kChamberDetails] = ticked;
        window.SaveSettings(ini());
        EXPECT_EQ(ProfileValue(ini(), "live sections", "chamber detail").value_or(""), ticked ? "1" : "0");
        EXPECT_EQ(ProfileValue(ini(), "live sections", "pipe detail").value_or(""), "0");
        LiveSectionState again;
        LiveSectionWindow reopened(again);
        reopened.LoadSettings(ini());
        EXPECT_EQ(reopened.viewTicks[LiveSectionWindow::kChamberDetails], ticked);
        EXPECT_FALSE(reopened.viewTicks[LiveSectionWindow::kPipeDetails]);
    }
}

TEST_F(LiveSectionEvents, TextSizeAsksUntilAWholeNumberFrom1To30000) {
    struct Case {
        std::vector<std::string> answers;
        std::int32_t factor;
        std::size_t asked;
    };
    const Case cases[] = {
        {{"0", "-5", "30001", "big", "", "30000"}, 30000, 6},
        {{"12.5"}, 12, 1},
        {{"1"}, 1, 1},
        {{"0"}, 7, 2},  // asked again, then cancelled: unchanged
        {{}, 7, 1},     // cancelled at once
        {{"40"}, 40, 1},  // answered after a cancelled box: taken
    };
    for (const Case& c : cases) {
        state.gSectionTextSizeFactor = 7;
        view.answers = c.answers;
        view.next = 0;
        view.proposed.clear();
        window.mnuTextSize_Click();
        EXPECT_EQ(state.gSectionTextSizeFactor, c.factor) << c.answers.size();
        EXPECT_EQ(view.proposed.size(), c.asked);
        EXPECT_EQ(view.proposed.front(), "7");
    }
    state.gSectionTextSizeFactor = 0;
    view.answers = {};
    view.next = 0;
    view.proposed.clear();
    window.mnuTextSize_Click();
    EXPECT_EQ(view.proposed.front(), "100");
    EXPECT_NE(view.messages.front().find("The larger the value the smaller the text."), std::string::npos);
    // The field two fifths in from the left, a fifth of the box wide, centred.
    EXPECT_DOUBLE_EQ(view.textLeft, 0.4);
    EXPECT_DOUBLE_EQ(view.textWidth, 0.2);
    EXPECT_TRUE(view.centreText);
}

TEST_F(LiveSectionEvents, GeneralInputFlags) {
    GeneralInput box;
    box.Form_Load();
    EXPECT_FALSE(gInputOK);
    EXPECT_FALSE(gInputCancelled);
    box.txtInput.clear();
    box.OKButton_Click();
    EXPECT_TRUE(gInputOK);
    EXPECT_FALSE(gInputCancelled);
    // Shown again without loading: the last answer's flags stay.
    box.CancelButton_Click();
    EXPECT_TRUE(gInputOK);
    EXPECT_TRUE(gInputCancelled);
    box.Form_Load();
    box.Form_QueryUnload();
    EXPECT_TRUE(gInputCancelled);
    EXPECT_FALSE(box.loaded);
}

TEST_F(LiveSectionEvents, LineThicknessAndTextColour) {
    ScriptedUi ui;
    UiOverride over(ui);
    struct Case {
        std::string answer;
        float thickness;
    };
    for (const Case& c : {Case{"-0.3", 0.3f}, Case{"", 0.3f}, Case{"thick", 0.3f}, Case{"2", 2.0f}}) {
        ui.pushText(c.answer);
        window.mnuLineThickness_Click();
        EXPECT_FLOAT_EQ(window.LineThickness, c.thickness) << c.answer;
    }
    state.gSectionTextColour = 5;
    window.mnuTextColour_Click();  // cancelled
    EXPECT_EQ(state.gSectionTextColour, 5);
    view.colourAnswer = 0xFF00FF;
    window.mnuTextColour_Click();
    EXPECT_EQ(state.gSectionTextColour, 0xFF00FF);
}

// The SectionMode property presses the button of its tool and releases the
// other, and shows the tool's prompt.
TEST_F(LiveSectionEvents, SectionModePressesItsOwnButton) {
    struct Case {
        int mode;
        bool zoom, pan;
        const char* prompt;
    };
    const Case cases[] = {
        {LiveSectionWindow::kModeZoom, true, false, "Click and drag to define the zoom area(press escape to exit)"},
        {LiveSectionWindow::kModePan, false, true, "Click and drag to pan the section(press escape to exit)"},
        {LiveSectionWindow::kModeNone, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        window.setSectionMode(c.mode);
        EXPECT_EQ(window.SectionMode(), c.mode);
        EXPECT_EQ(window.zoomPressed, c.zoom);
        EXPECT_EQ(window.panPressed, c.pan);
        EXPECT_EQ(window.statusPanels[5], c.prompt);
    }
}

// The two toggles of the toolbar: pressing one releases the other.
TEST_F(LiveSectionEvents, ZoomAndPanButtonsReleaseEachOther) {
    struct Step {
        int index;
        bool pressed;
        bool zoom, pan;
        int mode;
    };
    const Step steps[] = {
        {3, true, false, true, LiveSectionWindow::kModePan},
        {1, true, true, false, LiveSectionWindow::kModeZoom},
        {3, true, false, true, LiveSectionWindow::kModePan},
        {3, false, false, false, LiveSectionWindow::kModeNone},
        {1, true, true, false, LiveSectionWindow::kModeZoom},
        {1, false, false, false, LiveSectionWindow::kModeNone},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.index) + (s.pressed ? " down" : " up"));
        window.Toolbar1_ButtonClick(s.index, s.pressed);
        EXPECT_EQ(window.zoomPressed, s.zoom);
        EXPECT_EQ(window.panPressed, s.pan);
        EXPECT_EQ(window.SectionMode(), s.mode);
    }
}

TEST_F(LiveSectionEvents, ZoomWindowPanAndEscape) {
    state.gSectionPipes.assign({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")}, {"{A}", "{B}"});
    window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.Toolbar1_ButtonClick(1, true);
    EXPECT_EQ(window.SectionMode(), LiveSectionWindow::kModeZoom);
    EXPECT_EQ(window.statusPanels[5], "Click and drag to define the zoom area(press escape to exit)");
    // From right to left, upwards: the larger chainage first, the lower level first.
    window.Picture1_MouseDown(1, 7, 9);
    EXPECT_TRUE(window.zoomBandActive());
    window.Picture1_MouseDown(1, 6, 8);
    EXPECT_FALSE(window.zoomBandActive());
    EXPECT_EQ(window.SectionMode(), LiveSectionWindow::kModeNone);
    EXPECT_FALSE(window.zoomPressed);
    EXPECT_EQ(state.gSectionViewMinX, 7);
    EXPECT_EQ(state.gSectionViewMaxX, 6);
    EXPECT_EQ(state.gSectionViewMinY, 8);
    EXPECT_EQ(state.gSectionViewMaxY, 9);
    // Pan follows the pointer.
    window.Toolbar1_ButtonClick(3, true);
    EXPECT_EQ(window.statusPanels[5], "Click and drag to pan the section(press escape to exit)");
    window.RedrawSectionFull();
    const double x0 = state.gSectionViewMinX;
    window.Picture1_MouseDown(1, 6, 9);
    window.Picture1_MouseMove(1, 5, 9);
    EXPECT_DOUBLE_EQ(state.gSectionViewMinX, x0 + 1);
    window.Toolbar1_ButtonClick(1, true);
    window.Picture1_MouseDown(1, 2, 9);  // a first corner, then Escape
    ASSERT_TRUE(window.zoomBandActive());
    const int pictures = view.pictures;
    window.Form_KeyPress(27);
    EXPECT_FALSE(window.zoomBandActive());
    EXPECT_EQ(window.SectionMode(), LiveSectionWindow::kModeNone);
    EXPECT_EQ(window.statusPanels[5], "");
    EXPECT_GT(view.pictures, pictures);  // a band on the screen goes with it
    // A new section releases the tools.
    window.Toolbar1_ButtonClick(3, true);
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    EXPECT_EQ(window.SectionMode(), LiveSectionWindow::kModeNone);
    EXPECT_FALSE(window.panPressed);
}

TEST_F(LiveSectionEvents, MouseReadoutsDivideByTheExaggeration) {
    // No section taken: the plan point reads 0, 0.
    window.Picture1_MouseMove(0, 6.5, 19);
    EXPECT_EQ(window.statusPanels[3], "East:0.000 North:0.000");
    state.gSectionPipes.assign({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")}, {"{A}", "{B}"});
    window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    window.ExagerateBox = "2";
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.Picture1_MouseMove(0, 6.5, 19);
    EXPECT_EQ(window.statusPanels[1], "Level 9.500");
    EXPECT_EQ(window.statusPanels[3], "East:1.500 North:4.000");
    window.ExagerateBox = "0";
    int controls = view.controls;
    window.Picture1_MouseMove(0, 6.5, 19);
    EXPECT_EQ(window.statusPanels[1], "Level 19.000");
    EXPECT_GT(view.controls, controls);  // the readouts shown at every move
    // A zoom band follows the pointer: the picture is shown again with it.
    window.setSectionMode(LiveSectionWindow::kModeZoom);
    window.Picture1_MouseDown(1, 1.0, 17);
    const int pictures = view.pictures;
    controls = view.controls;
    window.Picture1_MouseMove(0, 7.5, 20);
    EXPECT_GT(view.pictures, pictures);
    EXPECT_GT(view.controls, controls);
    EXPECT_EQ(window.zoomBand(), (std::array<double, 4>{1.0, 17, 7.5, 20}));
}

// A press on the window's own surface and a left-button release there show
// the whole section again; a right-button release does not. A View item
// ticked or unticked is shown on the form at once.
TEST_F(LiveSectionEvents, ReleaseOnTheWindowUnzoomsAndViewTicksShow) {
    state.gSectionPipes.assign({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")}, {"{A}", "{B}"});
    window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    const double left = view.pic.ScaleLeft();
    struct Case {
        int button;
        bool unzooms;
    };
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        window.ZoomSectionView(5, 6, 9, 10);
        ASSERT_NE(view.pic.ScaleLeft(), left);
        window.Form_MouseDown();
        window.Form_MouseUp(c.button);
        EXPECT_EQ(view.pic.ScaleLeft() == left, c.unzooms) << c.button;
    }
    const int shown = view.controls;
    window.mnuView_Click(LiveSectionWindow::kText);
    EXPECT_TRUE(window.viewTicks[LiveSectionWindow::kText]);
    EXPECT_EQ(view.controls, shown + 1);
}

// The ticking menu items: each turns its own tick over and shows it on the form.
TEST_F(LiveSectionEvents, MenuTicksTurnOverAndShow) {
    struct Case {
        const char* item;
        std::function<void()> click;
        std::function<bool()> tick;
    };
    const std::vector<Case> cases = {
        {"Snap section to point", [&] { window.mnuSnap_Click(); }, [&] { return window.snapToPoint; }},
        {"View line intersections", [&] { window.mnuInfoLineIntersections_Click(); },
         [&] { return window.viewInfoLineIntersections; }},
        {"Text", [&] { window.mnuView_Click(LiveSectionWindow::kText); },
         [&] { return window.viewTicks[LiveSectionWindow::kText]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (int turn = 0; turn < 2; ++turn) {
            const bool before = c.tick();
            const int controls = view.controls;
            c.click();
            EXPECT_EQ(c.tick(), !before);
            EXPECT_GT(view.controls, controls);
        }
    }
}

TEST_F(LiveSectionEvents, SplitterAndInfoList) {
    const int before = view.layouts;
    window.SplitterDropped(0.6);
    EXPECT_DOUBLE_EQ(window.infoProp, 0.6);
    EXPECT_GT(view.layouts, before);
    window.SplitterDropped(1.4);  // off the window: unchanged
    EXPECT_DOUBLE_EQ(window.infoProp, 0.6);
    window.SplitterDropped(0.0);  // no picture left: unchanged
    EXPECT_DOUBLE_EQ(window.infoProp, 0.6);
    window.SplitterDropped(1.0);  // no info list left: unchanged
    EXPECT_DOUBLE_EQ(window.infoProp, 0.6);
    // A section panned away from its full view: showing the info list
    // lays the window out again and shows the full view.
    state.gSectionPipes.assign({TrenchPipe(0, 0, 0, 10, 10, 9), TrenchPipe(3, 0, 3, 10, 8, 7, 0, "X")}, {"{A}", "{B}"});
    window.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    window.CalcAndDrawSectionInfo(-5, 4, 5, 4, 0, 0);
    window.PanSectionView(2, -1);
    ASSERT_NE(state.gSectionViewMinX, state.gSectionFullMinX);
    const int layouts = view.layouts;
    window.mnuViewInfoList_Click();
    EXPECT_TRUE(window.viewInfoList);
    EXPECT_GT(view.layouts, layouts);
    EXPECT_EQ(state.gSectionViewMinX, state.gSectionFullMinX);
    EXPECT_EQ(state.gSectionViewMaxY, state.gSectionFullMaxY);
    window.Picture1_DblClick();
    EXPECT_EQ(view.copies, 1);
}

}  // namespace
}  // namespace fluvanta::sections
