// A designer's eleventh day on the sample network, in the real window:
// Find & Replace driven through its own dialog - Find stepping from match
// to match and round to the first again, a text that is nowhere, Replace
// one cell at a time, Replace All over the cover levels of one column or of
// the sheet, a level being typed as the dialog is used, the dialog put away
// by Cancel, Escape or its title bar, left up while a cell of the sheet is
// clicked, or still up when File > Exit ends the day; Ctrl+Z pressed after
// a Replace All; a chamber turned by an angle typed into Edit Node Rotation,
// the dialog left every way; and, on a real window system, the main
// window's File menu clicked while a longer network's Pipe Details prints
// and while the schedules and the measure reports are worked out. A match
// is the cell the user then sees as the current one, every replacement
// reaches the sheets that follow it and the file, the levels worked out
// from a replaced number are the ones worked by hand, nothing typed is
// lost, and nothing clicked acts while the program is still at work.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#if defined(FLUVANTA_SCENARIO_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

// The sample network run on downstream of its outfall MH08 (400280,
// 200090, invert 8.800) by `count` more manholes, MH13 onwards, 20 m apart
// due east on a fall of 1 in 400 (0.050 a pipe), each 2 m deep, drained
// through 300 mm pipes: a pipe of the network more to a Pipe Details page.
std::string LongerSample(const std::string& sample, int count) {
    std::string nodes, pipes, builder, buildpipe;
    char line[512];
    std::string up = "MH08";
    for (int i = 0; i < count; ++i) {
        const std::string id = "MH" + std::to_string(13 + i);
        const double invert = 8.8 - 0.05 * (i + 1), cover = invert + 2.0;
        const double easting = 400280.0 + 20.0 * (i + 1);
        std::snprintf(line, sizeof line,
                      "\"%s\",\"%.3f\",\"200090.000\",\"%.3f\",\"%.3f\",\"2.000\",\"F3C_1800\",\"\",\"\",\"D400\","
                      "\"\",\"\",\n",
                      id.c_str(), easting, cover, invert);
        nodes += line;
        char guid[64];
        std::snprintf(guid, sizeof guid, "{3C1E5A00-0000-4000-8000-%012d}", 1000 + i);
        std::snprintf(line, sizeof line,
                      "\"%s\",\"%.3f\",\"\",\"\",\"%s\",\"%.3f\",\"\",\"FD_0300G\",\"\",\"1:400\",\"20.000\",\"\",\"\","
                      "\"%s\",\"\",\n",
                      id.c_str(), invert, up.c_str(), invert + 0.05, guid);
        pipes += line;
        std::snprintf(line, sizeof line,
                      "\"%s\",\"F3C_1800\",\"0.300\",\"0.225\",\"2.000\",\"-0.250\",\"0.325\",\"0.350\",\"\",\"\";\"\";"
                      "\"\";\"\";\"\",\"\";\"\",\"0.000\",\"\";\"\";\"\";\"\";\"\",\"0.000\",\"\";\"\",\"1.575\","
                      "\"0.100\",\"\",\"\",\n",
                      id.c_str());
        builder += line;
        std::snprintf(line, sizeof line, "\"%s~%s\",\"%s\",\"FD_0300G\",\"\",\"\",\"\",\"\",\"\",\"18.800\",\"\",\n",
                      id.c_str(), up.c_str(), guid);
        buildpipe += line;
        up = id;
    }
    // Each section's new rows go after its last row: before the next section.
    std::string out = sample;
    const auto insertBefore = [&out](const std::string& nextSection, const std::string& rows) {
        const auto at = out.find("\n" + nextSection);
        if (at != std::string::npos) out.insert(at + 1, rows);
    };
    insertBefore("[pipe_titles]", nodes);
    insertBefore("[builder_titles]", pipes);
    insertBefore("[buildpipe_titles]", builder);
    insertBefore("[Library]", buildpipe);
    return out;
}

// A click of the left button sent to the window through the X server, which
// queues it for the program as it queues a real pointer's: the program
// reads it when it next looks at its events. False where there is no X
// server to ask.
bool ClickThroughTheServer(QWidget* w, QPoint at) {
#if defined(FLUVANTA_SCENARIO_XCB)
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c) xcb_disconnect(c);
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    QWidget* top = w->window();
    const auto window = static_cast<xcb_window_t>(top->winId());
    const QPoint local = w->mapTo(top, at), global = w->mapToGlobal(at);
    for (const bool press : {true, false}) {
        // An event sent with no mask goes to the client that made the window.
        xcb_button_press_event_t e{};
        e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = 1;
        e.time = XCB_CURRENT_TIME;
        e.root = screen->root;
        e.event = window;
        e.child = XCB_NONE;
        e.root_x = static_cast<std::int16_t>(global.x());
        e.root_y = static_cast<std::int16_t>(global.y());
        e.event_x = static_cast<std::int16_t>(local.x());
        e.event_y = static_cast<std::int16_t>(local.y());
        e.state = press ? 0 : XCB_BUTTON_MASK_1;
        e.same_screen = 1;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    // Once the server has answered, it has passed both events on.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return true;
#else
    (void)w;
    (void)at;
    return false;
#endif
}

class ScenarioEleventhDay : public Scenario {
protected:
    static constexpr const char* kTitle = "Find & Replace";

    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }

    // The column and row of the worksheet's current cell, as the view shows it.
    std::pair<int, int> currentCell() {
        const QModelIndex cur = worksheets().tableView()->currentIndex();
        for (int row = 1; row <= 40; ++row)
            for (int col = 1; col <= 20; ++col)
                if (worksheets().cellIndex(col, row) == cur) return {col, row};
        return {0, 0};
    }
    // Ctrl+F on the shown sheet: the dialog once it is on the screen.
    QWidget* openFindReplace() {
        key(Qt::Key_F, Qt::ControlModifier, worksheets().tableView());
        QWidget* dialog = nullptr;
        if (!waitFor([&] { return (dialog = windowTitled(kTitle)) != nullptr; }, 3000)) return nullptr;
        if (!QTest::qWaitForWindowExposed(dialog)) return nullptr;
        settle(50);
        return dialog;
    }
    QPushButton* button(QWidget* dialog, const char* name) {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void clickButton(QWidget* dialog, const char* name) {
        QPushButton* b = button(dialog, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
        click(b, b->rect().center());
    }
    void tick(QWidget* dialog, const char* name) {
        auto* c = dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        click(c, c->rect().center());
        ASSERT_TRUE(c->isChecked()) << name << " did not tick";
    }
    // The replace controls shown (the first click on Replace...) and `with`
    // typed into Replace With.
    void showReplaceWith(QWidget* dialog, const QString& with) {
        QPushButton* replace = button(dialog, "Replace");
        QPushButton* all = button(dialog, "Replace_All");
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceBox"));
        ASSERT_TRUE(replace && all && box);
        EXPECT_EQ(replace->text(), "Replace...");
        EXPECT_FALSE(all->isVisible()) << "Replace All is offered before Replace... is clicked";
        EXPECT_FALSE(box->isVisible()) << "Replace With is shown before Replace... is clicked";
        clickButton(dialog, "Replace");
        EXPECT_EQ(replace->text(), "Replace");
        EXPECT_TRUE(all->isVisible()) << "the first click on Replace... did not offer Replace All";
        ASSERT_TRUE(box->isVisible()) << "the first click on Replace... showed no Replace With box";
        ASSERT_NE(typeIntoBox(dialog, "ReplaceBox", with), nullptr);
    }
    // The main window back in front, then MH03's Cover Level typed 12.35 over
    // its invert of 10.300: its depth is 2.050 at once; 12.1 typed back
    // gives 1.800 again.
    void expectTheWindowTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        if (!main().isActiveWindow()) main().activateWindow();
        ASSERT_TRUE(waitFor([this] { return main().isActiveWindow(); }));
        chooseSheet(1);
        clickCell(4, 3);
        type("12.35\n");
        EXPECT_EQ(cellText(4, 3), "12.350");
        EXPECT_EQ(cellText(6, 3), "2.050");
        clickCell(4, 3);
        type("12.1\n");
        EXPECT_EQ(cellText(4, 3), "12.100");
        EXPECT_EQ(cellText(6, 3), "1.800");
    }
    // File > Save, its box answered; the network's line of a node in the file.
    void save() {
        expectBox("Successfully Saved", QMessageBox::Ok);
        const int before = boxesMatching("Successfully Saved");
        chooseMenu({"File", "Save"});
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Successfully Saved") == before + 1; }, 5000));
    }
    std::string fileLineOf(const std::string& start) {
        const std::string text = fileText(samplePvx());
        const auto at = text.find("\n" + start);
        if (at == std::string::npos) return {};
        const auto end = text.find('\n', at + 1);
        std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
};

// ---- Find, from match to match -------------------------------------------------------------

// On the Nodes sheet from MH01's ID, Ctrl+F and "f3b" typed at once (no
// Match Case), Enter pressed, then Find clicked again and again: the three
// F3B_1500 chambers, MH05 to MH07 in the Type column, become the current
// cell in turn, and the fourth Find comes round to MH05 again. "F7_1500" is
// nowhere: Find says so and the dialog stays, the current cell where it
// was. Nothing is changed.
TEST_F(ScenarioEleventhDay, FindStepsFromMatchToMatchAndRoundAgain) {
    start();
    openSample();
    const SheetTexts sample = allSheets();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    QPushButton* find = button(dialog, "OkButton");
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isEnabled()) << "Find is offered with nothing to find";
    // Typed at once after Ctrl+F, the text goes into Find What.
    auto* findBox = dialog->findChild<QLineEdit*>(QStringLiteral("FindBox"));
    ASSERT_NE(findBox, nullptr);
    ASSERT_TRUE(waitFor([findBox] { return findBox->hasFocus(); }, 2000)) << "Find What does not have the keys";
    type("f3b");
    EXPECT_EQ(findBox->text(), "f3b");
    EXPECT_TRUE(find->isEnabled());
    // The first Find by Enter in the box, the others by a click.
    const std::vector<std::pair<int, int>> want = {{7, 5}, {7, 6}, {7, 7}, {7, 5}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (i == 0)
            type("\n");
        else
            clickButton(dialog, "OkButton");
        EXPECT_EQ(currentCell(), want[i]) << "Find number " << i + 1;
    }
    EXPECT_TRUE(boxesSeen().empty());

    expectBox("Unable to find a match.", QMessageBox::Ok);
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "F7_1500"), nullptr);
    clickButton(dialog, "OkButton");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Unable to find a match.") == 1; }, 3000));
    settle(100);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog went after a search that found nothing";
    EXPECT_EQ(currentCell(), std::make_pair(7, 5));

    clickButton(dialog, "CancelButton");
    ASSERT_TRUE(waitFor([] { return windowTitled(kTitle) == nullptr; }, 3000)) << "Cancel left it up";
    expectSameSheets(sample, allSheets(), "after Find");
    EXPECT_FALSE(shownCaption().endsWith('*')) << "Find marked the network changed";
    expectTheWindowTakesKeys("after Find");
}

// ---- Replace, one cell at a time -----------------------------------------------------------------

enum class EleventhLeave { Cancel, Escape, TitleBar };

struct EleventhReplace {
    const char* name;
    EleventhLeave leave;
};

void PrintTo(const EleventhReplace& r, std::ostream* os) { *os << r.name; }

const EleventhReplace kEleventhReplaces[] = {
    {"ThenCancel", EleventhLeave::Cancel},
    {"ThenEscape", EleventhLeave::Escape},
    {"ThenTheTitleBar", EleventhLeave::TitleBar},
};

class ScenarioEleventhDayReplace : public ScenarioEleventhDay,
                                   public ::testing::WithParamInterface<EleventhReplace> {};

// "F3B_1500" found, then Replace With "F3C_1800" and Replace clicked twice:
// MH05 and MH06 become 1800 chambers and the search moves on to MH07,
// which stays F3B_1500 as the dialog is put away. The Node Components rows
// of MH05 and MH06 follow at once; MH07's does not; the file saved holds
// the new types on the nodes' lines.
TEST_P(ScenarioEleventhDayReplace, ReplacesTheCellsFoundAndNoOther) {
    const EleventhReplace& r = GetParam();
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    const QPointer<QWidget> guard = dialog;
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "F3B_1500"), nullptr);
    clickButton(dialog, "OkButton");
    ASSERT_EQ(currentCell(), std::make_pair(7, 5));
    showReplaceWith(dialog, "F3C_1800");
    EXPECT_EQ(cellText(7, 5), "F3B_1500") << "showing Replace With replaced";
    clickButton(dialog, "Replace");
    EXPECT_EQ(cellText(7, 5), "F3C_1800");
    EXPECT_EQ(currentCell(), std::make_pair(7, 6));
    clickButton(dialog, "Replace");
    EXPECT_EQ(cellText(7, 6), "F3C_1800");
    EXPECT_EQ(currentCell(), std::make_pair(7, 7));
    EXPECT_EQ(cellText(7, 7), "F3B_1500");
    switch (r.leave) {
        case EleventhLeave::Cancel: clickButton(dialog, "CancelButton"); break;
        case EleventhLeave::Escape: key(Qt::Key_Escape, Qt::NoModifier, dialog->focusWidget()); break;
        case EleventhLeave::TitleBar: closeByTitleBar(dialog); break;
    }
    ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000)) << "the dialog stayed up";
    EXPECT_TRUE(boxesSeen().empty());
    EXPECT_EQ(cellText(7, 7), "F3B_1500") << "putting the dialog away replaced the cell found";
    EXPECT_EQ(cellText(7, 8), "F3C_1800");  // MH08, as it was
    chooseSheet(3);
    EXPECT_EQ(cellText(2, 5), "F3C_1800") << "MH05's Node Components row kept its old type";
    EXPECT_EQ(cellText(2, 6), "F3C_1800");
    EXPECT_EQ(cellText(2, 7), "F3B_1500");
    EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 3000)) << shownCaption().toStdString();
    save();
    EXPECT_EQ(fileLineOf("\"MH05\""),
              "\"MH05\",\"400160.000\",\"200030.000\",\"11.800\",\"9.700\",\"2.100\",\"F3C_1800\",\"\",\"\",\"D400\","
              "\"\",\"\",");
    EXPECT_EQ(fileLineOf("\"MH06\""),
              "\"MH06\",\"400200.000\",\"200045.000\",\"11.600\",\"9.400\",\"2.200\",\"F3C_1800\",\"\",\"\",\"D400\","
              "\"\",\"\",");
    EXPECT_EQ(fileLineOf("\"MH07\""),
              "\"MH07\",\"400240.000\",\"200065.000\",\"11.400\",\"9.100\",\"2.300\",\"F3B_1500\",\"\",\"\",\"D400\","
              "\"\",\"\",");
    expectTheWindowTakesKeys("after Replace");
}

INSTANTIATE_TEST_SUITE_P(EleventhDay, ScenarioEleventhDayReplace, ::testing::ValuesIn(kEleventhReplaces),
                         [](const ::testing::TestParamInfo<EleventhReplace>& info) {
                             return std::string(info.param.name);
                         });


// ---- the designer's own cell -------------------------------------------------------------------

// "F3" found from MH01's ID: MH01's type. Then MH06's ID clicked in the
// sheet, the dialog left up: Find goes on from there, to MH06's type. Then
// "F3C" typed over the find text and the keys taken away by a click on
// MH02's ID: Find, clicked next, looks for the text typed and finds MH08's
// F3C_1800, the only one.
TEST_F(ScenarioEleventhDay, FindGoesOnFromTheCellTheDesignerClicks) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "F3"), nullptr);
    clickButton(dialog, "OkButton");
    EXPECT_EQ(currentCell(), std::make_pair(7, 1));
    clickCell(1, 6);
    ASSERT_TRUE(dialog->isVisible()) << "a click in the sheet put the dialog away";
    clickButton(dialog, "OkButton");
    EXPECT_EQ(currentCell(), std::make_pair(7, 6));
    QLineEdit* box = typeIntoBox(dialog, "FindBox", "F3C");
    ASSERT_NE(box, nullptr);
    clickCell(1, 2);
    ASSERT_TRUE(worksheets().tableView()->hasFocus() || !box->hasFocus()) << "the click left the keys in the box";
    EXPECT_EQ(box->text(), "F3C") << "the text typed went when the keys did";
    clickButton(dialog, "OkButton");
    EXPECT_EQ(currentCell(), std::make_pair(7, 8));
    EXPECT_TRUE(boxesSeen().empty());
    clickButton(dialog, "CancelButton");
    ASSERT_TRUE(waitFor([] { return windowTitled(kTitle) == nullptr; }, 3000)) << "Cancel left it up";
    expectTheWindowTakesKeys("after Find");
}

// ---- Replace All over levels -------------------------------------------------------------------

struct EleventhReplaceAll {
    const char* name;
    bool thisColumn;  // Current Column Only ticked, on the Cover Level column
    const char* find;
    const char* with;
    // MH01 (invert 10.900) and MH10 (invert 11.000): cover and depth after.
    const char* mh01Cover;
    const char* mh01Depth;
    const char* mh10Cover;
    const char* mh10Depth;
    const char* mh02Cover;  // MH02's 12.300
};

void PrintTo(const EleventhReplaceAll& r, std::ostream* os) { *os << r.name; }

// "12.4" is in the cover levels of MH01 and MH10 alone, in no other cell
// of the Nodes sheet. A decimal point taken out of every cover level makes
// them thousands of metres: 12400 - 10.900 = 12389.100 for MH01.
const EleventhReplaceAll kEleventhReplaceAlls[] = {
    {"ALevelInItsColumn", true, "12.4", "12.5", "12.500", "1.600", "12.500", "1.500", "12.300"},
    {"ALevelOverTheSheet", false, "12.4", "12.5", "12.500", "1.600", "12.500", "1.500", "12.300"},
    {"TheDecimalPointOutOfEveryCover", true, ".", "", "12400.000", "12389.100", "12400.000", "12389.000",
     "12300.000"},
};

class ScenarioEleventhDayReplaceAll : public ScenarioEleventhDay,
                                      public ::testing::WithParamInterface<EleventhReplaceAll> {};

// Replace All, then the sheets and the file: the covers replaced, the
// depths worked out from them, MH01's Node Components cover the depth
// again. In one column the dialog goes once all is done; over the sheet it
// stays for more until Cancel.
TEST_P(ScenarioEleventhDayReplaceAll, TheLevelsReplacedAreWorkedOutAndSaved) {
    const EleventhReplaceAll& r = GetParam();
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    const QPointer<QWidget> guard = dialog;
    ASSERT_NE(typeIntoBox(dialog, "FindBox", QString::fromLatin1(r.find)), nullptr);
    if (r.thisColumn) tick(dialog, "ThisCol");
    showReplaceWith(dialog, QString::fromLatin1(r.with));
    expectBox("Replace All completed.", QMessageBox::Ok);
    clickButton(dialog, "Replace_All");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Replace All completed.") == 1; }, 5000));
    settle(100);
    if (r.thisColumn) {
        EXPECT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000))
            << "the dialog stayed after Replace All in one column";
    } else {
        ASSERT_TRUE(dialog->isVisible()) << "the dialog went after Replace All over the sheet";
        clickButton(dialog, "CancelButton");
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000)) << "Cancel left it up";
    }
    chooseSheet(1);
    EXPECT_EQ(cellText(4, 1).toStdString(), r.mh01Cover);
    EXPECT_EQ(cellText(6, 1).toStdString(), r.mh01Depth);
    EXPECT_EQ(cellText(4, 10).toStdString(), r.mh10Cover);
    EXPECT_EQ(cellText(6, 10).toStdString(), r.mh10Depth);
    EXPECT_EQ(cellText(4, 2).toStdString(), r.mh02Cover);
    EXPECT_EQ(cellText(5, 1), "10.900") << "the invert level was replaced";
    EXPECT_EQ(cellText(2, 1), "400000.000") << "the easting was replaced";
    chooseSheet(3);
    EXPECT_EQ(cellText(5, 1).toStdString(), r.mh01Depth) << "MH01's Node Components cover is not its depth";
    expectNoUnreadableNumber("after Replace All");
    EXPECT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 3000)) << shownCaption().toStdString();
    save();
    EXPECT_EQ(fileLineOf("\"MH01\""), std::string("\"MH01\",\"400000.000\",\"200000.000\",\"") + r.mh01Cover +
                                          "\",\"10.900\",\"" + r.mh01Depth +
                                          "\",\"F3A_1200\",\"\",\"\",\"D400\",\"\",\"\",");
}

INSTANTIATE_TEST_SUITE_P(EleventhDay, ScenarioEleventhDayReplaceAll, ::testing::ValuesIn(kEleventhReplaceAlls),
                         [](const ::testing::TestParamInfo<EleventhReplaceAll>& info) {
                             return std::string(info.param.name);
                         });

// ---- Ctrl+Z after Replace All ------------------------------------------------------------------

// "12.4" replaced by "12.5" over the Nodes sheet. Ctrl+Z in Replace With
// takes back only the typing in the box, and Cancel puts it away; Ctrl+Z
// on MH01's cover in the sheet, and Ctrl+Z while 13 is typed over it (then
// Escape), leave the replaced 12.500 and its depth of 1.600: nothing goes
// back to the level before the replace, nor to anything between. The file
// saved holds 12.500.
TEST_F(ScenarioEleventhDay, CtrlZAfterReplaceAllKeepsWhatWasReplaced) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "12.4"), nullptr);
    showReplaceWith(dialog, "12.5");
    expectBox("Replace All completed.", QMessageBox::Ok);
    clickButton(dialog, "Replace_All");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Replace All completed.") == 1; }, 5000));
    settle(100);
    const SheetTexts replaced = allSheets();
    chooseSheet(1);
    ASSERT_EQ(cellText(4, 1), "12.500");
    ASSERT_EQ(cellText(6, 1), "1.600");

    auto* with = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceBox"));
    ASSERT_NE(with, nullptr);
    click(with, with->rect().center());
    key(Qt::Key_End, Qt::NoModifier, with);
    type("0");
    ASSERT_EQ(with->text(), "12.50");
    key(Qt::Key_Z, Qt::ControlModifier, with);
    EXPECT_EQ(with->text(), "12.5") << "Ctrl+Z in the box did not take back its typing";
    expectSameSheets(replaced, allSheets(), "after Ctrl+Z in the box");
    clickButton(dialog, "CancelButton");
    ASSERT_TRUE(waitFor([] { return windowTitled(kTitle) == nullptr; }, 3000)) << "Cancel left it up";
    chooseSheet(1);

    clickCell(4, 1);
    key(Qt::Key_Z, Qt::ControlModifier, worksheets().tableView());
    settle(100);
    expectSameSheets(replaced, allSheets(), "after Ctrl+Z on the cell");
    chooseSheet(1);
    clickCell(4, 1);
    type("13");
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Escape);
    settle(100);
    expectSameSheets(replaced, allSheets(), "after Ctrl+Z while typing");
    chooseSheet(1);
    EXPECT_EQ(cellText(4, 1), "12.500");
    EXPECT_EQ(cellText(6, 1), "1.600");
    EXPECT_EQ(boxesSeen().size(), 1u);
    save();
    EXPECT_NE(fileLineOf("\"MH01\"").find("\"12.500\",\"10.900\",\"1.600\""), std::string::npos)
        << fileLineOf("\"MH01\"");
    expectTheWindowTakesKeys("after Ctrl+Z");
}


// ---- a level being typed when the dialog is used -----------------------------------------------

// MH03's Cover Level typed 12.45 over its invert of 10.300 and not yet
// entered, then Ctrl+F from the cell, or a click into the Find What box of
// the dialog already up: the level is taken as typed (12.450, a depth of
// 2.150) and stays so once "12.45" is replaced by "12.55" in its column
// (12.550, 2.250).
class ScenarioEleventhDayTyping : public ScenarioEleventhDay, public ::testing::WithParamInterface<bool> {};

TEST_P(ScenarioEleventhDayTyping, ALevelBeingTypedIsTakenBeforeTheSearch) {
    const bool dialogUp = GetParam();
    start();
    openSample();
    chooseSheet(1);
    QWidget* dialog = nullptr;
    if (dialogUp) {
        clickCell(4, 1);
        dialog = openFindReplace();
        ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    }
    clickCell(4, 3);
    type("12.45");
    if (dialogUp) {
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_NE(typeIntoBox(dialog, "FindBox", "12.45"), nullptr);
    } else {
        key(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return (dialog = windowTitled(kTitle)) != nullptr; }, 3000)) << "Ctrl+F opened nothing";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        settle(50);
        ASSERT_NE(typeIntoBox(dialog, "FindBox", "12.45"), nullptr);
    }
    EXPECT_EQ(cellText(4, 3), "12.450") << "the level being typed was lost";
    EXPECT_EQ(cellText(6, 3), "2.150");
    tick(dialog, "ThisCol");
    showReplaceWith(dialog, "12.55");
    expectBox("Replace All completed.", QMessageBox::Ok);
    clickButton(dialog, "Replace_All");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Replace All completed.") == 1; }, 5000));
    ASSERT_TRUE(waitFor([] { return windowTitled(kTitle) == nullptr; }, 3000));
    settle(100);
    EXPECT_EQ(cellText(4, 3), "12.550");
    EXPECT_EQ(cellText(6, 3), "2.250");
    EXPECT_EQ(cellText(4, 1), "12.400");
    EXPECT_EQ(boxesSeen().size(), 1u);
    save();
    EXPECT_NE(fileLineOf("\"MH03\"").find("\"12.550\",\"10.300\",\"2.250\""), std::string::npos)
        << fileLineOf("\"MH03\"");
}

INSTANTIATE_TEST_SUITE_P(EleventhDay, ScenarioEleventhDayTyping, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ClickIntoTheDialogUp" : "CtrlFFromTheCell");
                         });

// ---- a chamber turned by a typed angle ---------------------------------------------------------

enum class EleventhRotationLeave { ClickOk, EnterInTheBox, TabThenOk, Escape, TitleBar, ClickCancel };

struct EleventhRotation {
    const char* name;
    EleventhRotationLeave leave;
    const char* rotation;  // MH09's Rotation afterwards, as the sheet shows it
};

void PrintTo(const EleventhRotation& r, std::ostream* os) { *os << r.name; }

const EleventhRotation kEleventhRotations[] = {
    {"TakenByOk", EleventhRotationLeave::ClickOk, "090\xC2\xB0" "00'00.0"},
    {"EnterInTheBoxThenOk", EleventhRotationLeave::EnterInTheBox, "090\xC2\xB0" "00'00.0"},
    {"TakenByTabThenOk", EleventhRotationLeave::TabThenOk, "090\xC2\xB0" "00'00.0"},
    {"PutAwayByEscape", EleventhRotationLeave::Escape, ""},
    {"PutAwayByTheTitleBar", EleventhRotationLeave::TitleBar, ""},
    {"PutAwayByCancel", EleventhRotationLeave::ClickCancel, ""},
};

class ScenarioEleventhDayRotation : public ScenarioEleventhDay,
                                    public ::testing::WithParamInterface<EleventhRotation> {};

// MH09's catchpit replaced by a rectangular F1A_1200 (Find & Replace on its
// Type), then Edit > Edit Selected Node Rotation on its row: the choices
// are MH10, the other end of its one pipe, lined up and square, and a
// manual value. "manual value" clicked and 90 typed into its box: taken, the
// Rotation is 090°00'00.0 and the file holds it; put away, the Rotation
// stays empty as it was. Nothing is told either way.
TEST_P(ScenarioEleventhDayRotation, TheAngleTypedTurnsTheChamberOnlyWhenTaken) {
    const EleventhRotation& r = GetParam();
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "F7_1050"), nullptr);
    clickButton(dialog, "OkButton");
    ASSERT_EQ(currentCell(), std::make_pair(7, 9));
    showReplaceWith(dialog, "F1A_1200");
    clickButton(dialog, "Replace");
    clickButton(dialog, "CancelButton");
    ASSERT_TRUE(waitFor([] { return windowTitled(kTitle) == nullptr; }, 3000)) << "Cancel left it up";
    ASSERT_EQ(cellText(7, 9), "F1A_1200");
    ASSERT_EQ(cellText(8, 9), "");

    clickCell(1, 9);
    bool shown = false;
    whenDialog([&](QWidget* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Edit Node Rotation");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        settle(50);
        auto* list = d->findChild<QListWidget*>(QStringLiteral("lvChoice"));
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        EXPECT_EQ(items, QStringList({"Aligned with MH10", "Tangent to MH10", "manual value"}));
        QListWidgetItem* manual = list->item(list->count() - 1);
        ASSERT_NE(manual, nullptr);
        click(list->viewport(), list->visualItemRect(manual).center());
        QLineEdit* box = typeIntoBox(d, "mebRotn", "90");
        ASSERT_NE(box, nullptr);
        const QPointer<QWidget> guard = d;
        switch (r.leave) {
            case EleventhRotationLeave::ClickOk: pressButton(d, "OK"); break;
            case EleventhRotationLeave::EnterInTheBox:
                // The dialog has no default button: Enter leaves it up, the
                // angle still there for OK.
                type("\n");
                settle(200);
                ASSERT_TRUE(d->isVisible()) << "Enter put the dialog away";
                EXPECT_TRUE(box->text() == "90" || box->text() == "090'00'00.0") << box->text().toStdString();
                pressButton(d, "OK");
                break;
            case EleventhRotationLeave::TabThenOk:
                type("\t");
                EXPECT_EQ(box->text(), "090'00'00.0") << "the angle is not shown in the box's form once left";
                pressButton(d, "OK");
                break;
            case EleventhRotationLeave::Escape: key(Qt::Key_Escape, Qt::NoModifier, box); break;
            case EleventhRotationLeave::TitleBar: closeByTitleBar(d); break;
            case EleventhRotationLeave::ClickCancel: pressButton(d, "Cancel"); break;
        }
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000))
            << "Edit Node Rotation stayed up";
    });
    chooseMenu({"Edit", "Edit Selected Node Rotation"});
    ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 5000))
        << "Edit Node Rotation did not come and go";
    settle(50);
    chooseSheet(1);
    EXPECT_EQ(cellText(8, 9), QString::fromUtf8(r.rotation));
    EXPECT_EQ(cellText(7, 9), "F1A_1200");
    EXPECT_TRUE(boxesSeen().empty());
    save();
    const std::string rotation = QString::fromUtf8(r.rotation).toLatin1().toStdString();
    EXPECT_EQ(fileLineOf("\"MH09\""), "\"MH09\",\"400150.000\",\"200110.000\",\"12.500\",\"11.200\",\"1.300\","
                                      "\"F1A_1200\",\"" + rotation + "\",\"\",\"D400\",\"\",\"\",");
    expectTheWindowTakesKeys("after Edit Node Rotation");
}

INSTANTIATE_TEST_SUITE_P(EleventhDay, ScenarioEleventhDayRotation, ::testing::ValuesIn(kEleventhRotations),
                         [](const ::testing::TestParamInfo<EleventhRotation>& info) {
                             return std::string(info.param.name);
                         });

// ---- the day ends with the dialog up ------------------------------------------------------------

// "F3B_1500" replaced by "F3C_1800" in MH05 alone, Find & Replace left up,
// then File > Exit: the program asks whether to save, Yes is the answer,
// and the program ends. Started again, the network holds MH05's 1800
// chamber and MH06's 1500 one, in the Nodes and the Node Components sheets.
TEST_F(ScenarioEleventhDay, FileExitWithTheDialogUpAsksAndKeepsTheReplacement) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    QWidget* dialog = openFindReplace();
    ASSERT_NE(dialog, nullptr) << "Ctrl+F opened nothing";
    ASSERT_NE(typeIntoBox(dialog, "FindBox", "F3B_1500"), nullptr);
    clickButton(dialog, "OkButton");
    ASSERT_EQ(currentCell(), std::make_pair(7, 5));
    showReplaceWith(dialog, "F3C_1800");
    clickButton(dialog, "Replace");
    ASSERT_EQ(cellText(7, 5), "F3C_1800");
    ASSERT_TRUE(dialog->isVisible());
    expectBox("Do you want to save", QMessageBox::Yes);
    expectBox("Successfully Saved", QMessageBox::Ok);
    exitProgram();
    EXPECT_EQ(boxesMatching("Do you want to save"), 1) << "the program ended without asking";
    EXPECT_FALSE(running());
    EXPECT_EQ(fileLineOf("\"MH05\""),
              "\"MH05\",\"400160.000\",\"200030.000\",\"11.800\",\"9.700\",\"2.100\",\"F3C_1800\",\"\",\"\",\"D400\","
              "\"\",\"\",");

    start();
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(7, 5), "F3C_1800");
    EXPECT_EQ(cellText(7, 6), "F3B_1500");
    chooseSheet(3);
    EXPECT_EQ(cellText(2, 5), "F3C_1800");
    EXPECT_EQ(cellText(2, 6), "F3B_1500");
    EXPECT_EQ(windowTitled(kTitle), nullptr) << "Find & Replace came back with the program";
}

// ---- a click while a report prints -------------------------------------------------------------

// The sample run on by 100 manholes downstream, and Pipe Details printed
// whole to "Fluvanta PDF" (a pipe to a page: 112 pages), and the main
// window's File menu clicked while the first pages go
// out, before the print shows its progress: the click comes through the
// window system as a real pointer's does. Nothing acts on it while the
// print is under way - no menu opens over the pages going out - and the
// print gives one whole document and is told of once. Afterwards the File
// menu opens to a click as ever.
TEST_F(ScenarioEleventhDay, AClickWhileAReportPrintsDoesNothingUntilThePrintIsDone) {
    if (!onRealDisplay()) GTEST_SKIP() << "only a real window system queues a pointer's clicks (run-on-x)";
    {
        const std::string sample = fileText(samplePvx());
        ASSERT_NE(sample.find("\"MH08\",\"400280.000\",\"200090.000\""), std::string::npos);
        FILE* f = std::fopen(samplePvx().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string longer = LongerSample(sample, 100);
        std::fwrite(longer.data(), 1, longer.size(), f);
        std::fclose(f);
    }
    start();
    openSample();
    QMenuBar* bar = main().menuBar();
    QAction* file = menuAction({"File"});
    ASSERT_NE(file, nullptr);
    const QPoint fileAt = bar->actionGeometry(file).center();
    // The way in works: with nothing under way, the click opens the menu.
    ASSERT_TRUE(ClickThroughTheServer(bar, fileAt)) << "the X server could not be reached";
    ASSERT_TRUE(waitFor([file] { return file->menu()->isVisible(); }, 15000)) << "the server's click did not arrive";
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));

    chooseMenu({"Report", "Pipe Details"});
    const QString title = QStringLiteral("Pipe Details Report");
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << "Pipe Details opened no window";
    auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    settle(200);
    key(Qt::Key_Home, Qt::NoModifier, window->cboPrintRange);
    ASSERT_EQ(window->cboPrintRange->currentText(), "All Pages");
    QPushButton* print = window->OKButton;

    // The click goes in at the first moment the print lets events through
    // (its progress box made, not yet shown); the menu is watched from then
    // until the print is done.
    bool sent = false, openedWhilePrinting = false;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, window, [&] {
        const bool printing = main().findChild<QProgressDialog*>() != nullptr;
        if (sent && printing && file->menu()->isVisible()) openedWhilePrinting = true;
        if (sent || !printing || QApplication::activeModalWidget()) return;
        sent = ClickThroughTheServer(bar, fileAt);
    });
    expectBox("Fluvanta PDF", QMessageBox::Ok);
    watch.start();
    click(print, print->rect().center());
    ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") >= 1 && !QApplication::activeModalWidget(); },
                        20000));
    watch.stop();
    settle(300);
    if (!sent) GTEST_SKIP() << "the print let no event through before it was done";
    EXPECT_FALSE(openedWhilePrinting) << "the File menu opened while the report was printing";
    EXPECT_EQ(boxesMatching("Fluvanta PDF"), 1);
    const std::vector<fs::path> pdfs = PdfsIn(home() / "Documents");
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(PdfPageCount(fileText(pdfs.front())), 112);
    while (QApplication::activePopupWidget()) key(Qt::Key_Escape);

    closeByTitleBar(window);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report stayed open";
    if (!main().isActiveWindow()) main().activateWindow();
    ASSERT_TRUE(waitFor([this] { return main().isActiveWindow(); }));
    click(bar, fileAt);
    EXPECT_TRUE(waitFor([file] { return file->menu()->isVisible(); }, 2000)) << "the File menu no longer opens";
    key(Qt::Key_Escape);
    expectTheWindowTakesKeys("after the print");
}

// ---- a click while a report is worked out ------------------------------------------------------

struct EleventhSheetReport {
    const char* menuItem;
    const char* title;
};

void PrintTo(const EleventhSheetReport& r, std::ostream* os) { *os << r.menuItem; }

const EleventhSheetReport kEleventhSheetReports[] = {
    {"Manhole & Pipe Schedules", "Report - Schedules"},
    {"Measure", "Report - Measure"},
};

// Notes whether a menu came up while the report was being worked out: its
// window made, its Pipes sheet not yet written. A menu that came up before
// the report window was made took a click that came in as the options
// dialog closed, before the report began (on a loaded machine the server
// may be that quick): that click was never the report's to hold back.
class MenuShownEarly : public QObject {
public:
    std::function<bool()> reportUnderWay, reportWritten;
    bool shown = false, early = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            shown = true;
            if (reportUnderWay() && !reportWritten()) early = true;
        }
        return QObject::eventFilter(watched, e);
    }
};

class ScenarioEleventhDaySheetReport : public ScenarioEleventhDay,
                                       public ::testing::WithParamInterface<EleventhSheetReport> {};

// The report's options taken with Next, and the main window's File menu
// clicked at that moment: the click comes through the window system as a
// real pointer's does, while the report is being worked out. The menu does
// not open before the report's Pipes sheet is written: the click waits
// until the report is done, then opens the menu. The report holds the
// sample's nodes, SW02 the last, and its pipes, the junction's and SW01's.
TEST_P(ScenarioEleventhDaySheetReport, AClickWhileTheReportIsWorkedOutWaitsForIt) {
    const EleventhSheetReport& r = GetParam();
    if (!onRealDisplay()) GTEST_SKIP() << "only a real window system queues a pointer's clicks (run-on-x)";
    start();
    openSample();
    QMenuBar* bar = main().menuBar();
    QAction* file = menuAction({"File"});
    ASSERT_NE(file, nullptr);
    const QPoint fileAt = bar->actionGeometry(file).center();
    const QString title = QString::fromLatin1(r.title);
    const auto reportGrid = [title]() -> GridView* {
        QWidget* w = windowTitled(title);
        return w ? w->findChild<GridView*>() : nullptr;
    };
    MenuShownEarly watch;
    watch.reportUnderWay = [&] { return reportGrid() != nullptr; };
    watch.reportWritten = [&] {
        GridView* g = reportGrid();
        return g && g->grid().dataRowCnt(2) > 0;
    };
    file->menu()->installEventFilter(&watch);
    // On a slow machine the work may outlast the moment its progress box
    // shows: that box holds the window's input, as a modal window does, and
    // a click queued for the main window meanwhile is dropped there.
    bool progressShown = false;
    QTimer progressWatch;
    progressWatch.setInterval(1);
    QObject::connect(&progressWatch, &QTimer::timeout, &main(), [&] {
        const auto* box = main().findChild<QProgressDialog*>();
        if (box && box->isVisible()) progressShown = true;
    });
    progressWatch.start();
    bool sent = false;
    whenDialog([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Report Options");
        QPushButton* next = button(dialog, "NextButton");
        ASSERT_NE(next, nullptr);
        // The options taken and the click made at once, as a quick hand does.
        QTest::mouseClick(next, Qt::LeftButton, Qt::NoModifier, next->rect().center());
        sent = ClickThroughTheServer(bar, fileAt);
    });
    chooseMenu({"Report", r.menuItem});
    ASSERT_TRUE(waitFor([&] { return reportGrid() != nullptr; }, 10000)) << r.menuItem << " opened no window";
    ASSERT_TRUE(sent) << "the X server could not be reached";
    const bool menuShown = waitFor([&] { return watch.shown; }, 15000);
    progressWatch.stop();
    EXPECT_TRUE(menuShown || progressShown) << "the click was lost";
    file->menu()->removeEventFilter(&watch);
    EXPECT_FALSE(watch.early) << "the File menu opened while the report was being worked out";
    while (QApplication::activePopupWidget()) key(Qt::Key_Escape);
    GridView* g = reportGrid();
    ASSERT_NE(g, nullptr);
    const auto holds = [g](int sheet, const char* text) {
        const Grid& report = g->grid();
        for (std::int32_t row = 1; row <= report.dataRowCnt(sheet); ++row)
            for (std::int32_t col = 1; col <= report.maxCols(sheet); ++col)
                if (report.text(sheet, col, row) == text) return true;
        return false;
    };
    EXPECT_TRUE(holds(1, "MH01") && holds(1, "SW02")) << "the report's Nodes sheet lacks the sample's nodes";
    EXPECT_TRUE(holds(2, "SW01") && holds(2, "J(MH05,20.000,MH06)")) << "the report's Pipes sheet lacks the pipes";
    EXPECT_TRUE(boxesSeen().empty());
    closeByTitleBar(windowTitled(title));
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report stayed open";
    expectTheWindowTakesKeys("after the report");
}

INSTANTIATE_TEST_SUITE_P(EleventhDay, ScenarioEleventhDaySheetReport, ::testing::ValuesIn(kEleventhSheetReports),
                         [](const ::testing::TestParamInfo<EleventhSheetReport>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace fluvanta::scenario
