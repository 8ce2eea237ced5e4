// A designer's second day on the sample network, in the real window: levels
// typed into the Nodes and Pipes sheets, rows copied, pasted and deleted by
// their row headers, the plot dialog and its preview looked at and put away,
// the network saved and the program left by File > Exit or the title bar,
// then started again: every value typed is there and no row went astray.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/forms/PlanPicture.h"
#include "platform/profile/Profile.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioSecondDay : public Scenario {
protected:
    // A click on the number of a row, with the modifiers given: the row
    // header the user sees there (that of the frozen columns when they
    // stand over the table's own).
    void clickRowHeader(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect cell = cellRect(1, row);
        QHeaderView* header = worksheets().tableView()->verticalHeader();
        for (QTableView* v : {worksheets().frozenView()})
            if (v && v->isVisible() && v->verticalHeader()->isVisible()) header = v->verticalHeader();
        ASSERT_TRUE(header->isVisible()) << "the sheet shows no row numbers";
        const QPoint x = header->mapTo(&worksheets(), QPoint(header->width() / 2, 0));
        const QPoint at(x.x(), cell.center().y());
        QWidget* under = widgetUnder(&worksheets(), at);
        ASSERT_NE(under, nullptr);
        click(&worksheets(), at, Qt::LeftButton, modifiers);
    }
    // The IDs down column 1 of the sheet shown, to the first empty row.
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (int row = 1; worksheets().cellIndex(1, row).isValid() && !cellText(1, row).isEmpty(); ++row)
            out.push_back(cellText(1, row).toStdString());
        return out;
    }
    void save() {
        const int before = boxesMatching("Successfully Saved");
        expectBox("Successfully Saved", QMessageBox::Ok);
        chooseMenu({"File", "Save"});
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Successfully Saved") == before + 1; }));
    }
};

const std::vector<std::string> kSampleNodes = {"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07",
                                               "MH08", "MH09", "MH10", "MH11", "MH12", "SW01", "SW02"};

// Two rows chosen by their numbers (a click, then Shift and a click) and
// Edit > Delete Row: those two rows go, the rows below move up, and their
// Node Components rows go with them; the rest stay as they were.
TEST_F(ScenarioSecondDay, DeleteRowTakesTheRowsChosenByTheirNumbers) {
    start();
    openSample();
    chooseSheet(1);
    ASSERT_EQ(ids(), kSampleNodes);
    clickRowHeader(9);                     // MH09
    clickRowHeader(10, Qt::ShiftModifier);  // to MH10
    chooseMenu({"Edit", "Delete Row"});
    std::vector<std::string> left = kSampleNodes;
    left.erase(left.begin() + 8, left.begin() + 10);
    EXPECT_EQ(ids(), left);
    // The levels of the rows that moved up moved with them.
    EXPECT_EQ(cellText(1, 9), "MH11");
    EXPECT_EQ(cellText(4, 9), "12.200");
    EXPECT_EQ(cellText(5, 9), "10.700");
    EXPECT_EQ(cellText(4, 8), "11.200");  // MH08 stays as it was
    chooseSheet(3);
    std::vector<std::string> components = ids();
    for (std::string gone : {"MH09", "MH10"})
        EXPECT_EQ(std::count(components.begin(), components.end(), gone), 0) << gone;
    for (std::string kept : {"MH08", "MH11"})
        EXPECT_EQ(std::count(components.begin(), components.end(), kept), 1) << kept;
    EXPECT_TRUE(waitFor([this] { return main().isWindowModified(); }, 2000));
}

// Two node rows chosen by their numbers, copied with Ctrl+C and pasted with
// Ctrl+V into a row added below the last: the copies take the rows below,
// with the levels of the rows copied and IDs of their own, and the rows
// copied stay as they were; saved, left and opened again, all are there.
TEST_F(ScenarioSecondDay, NodeRowsCopiedAndPastedBelowTheLastAreKept) {
    start();
    openSample();
    chooseSheet(1);
    clickRowHeader(13);                     // SW01
    clickRowHeader(14, Qt::ShiftModifier);  // to SW02
    key(Qt::Key_C, Qt::ControlModifier, worksheets().tableView());
    clickCell(1, 14);
    chooseMenu({"Edit", "Add Row"});
    clickCell(1, 15);
    key(Qt::Key_V, Qt::ControlModifier, worksheets().tableView());
    // SW01: 400092, 199985, cover 12.150, invert 11.050; SW02: 400106,
    // 200045, 12.250, 11.250.
    const struct {
        int row;
        const char* copyOf;
        const char* east;
        const char* cover;
        const char* invert;
        const char* depth;
    } rows[] = {{13, "SW01", "400092.000", "12.150", "11.050", "1.100"},
                {14, "SW02", "400106.000", "12.250", "11.250", "1.000"},
                {15, "SW01", "400092.000", "12.150", "11.050", "1.100"},
                {16, "SW02", "400106.000", "12.250", "11.250", "1.000"}};
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& r : rows) {
            SCOPED_TRACE("row " + std::to_string(r.row));
            const QString id = cellText(1, r.row);
            if (r.row <= 14)
                EXPECT_EQ(id, r.copyOf);
            else
                EXPECT_TRUE(id.startsWith(QString(r.copyOf)) && id != r.copyOf) << id.toStdString();
            EXPECT_EQ(cellText(2, r.row), r.east);
            EXPECT_EQ(cellText(4, r.row), r.cover);
            EXPECT_EQ(cellText(5, r.row), r.invert);
            EXPECT_EQ(cellText(6, r.row), r.depth);
            EXPECT_EQ(cellText(7, r.row), "S3A_1200");
        }
        EXPECT_EQ(cellText(1, 12), "MH12");
        EXPECT_EQ(cellText(4, 12), "12.000");
    };
    check("pasted");
    const QString id15 = cellText(1, 15), id16 = cellText(1, 16);
    // Each copy has its Node Components row.
    chooseSheet(3);
    const std::vector<std::string> components = ids();
    EXPECT_EQ(std::count(components.begin(), components.end(), id15.toUpper().toStdString()), 1);
    EXPECT_EQ(std::count(components.begin(), components.end(), id16.toUpper().toStdString()), 1);
    save();
    exitProgram();
    start();
    openSample();
    chooseSheet(1);
    check("opened again");
    EXPECT_EQ(cellText(1, 15), id15);
    EXPECT_EQ(cellText(1, 16), id16);
}

// A level copied from one pipe and pasted with Ctrl+V into the Inlet Level
// of MH06~MH05, which carries the junction pipe from MH12: the junction's
// level moves with it at once, to the level the network opened again shows.
TEST_F(ScenarioSecondDay, ALevelPastedIntoAMainPipeMovesItsJunctionAtOnce) {
    start();
    openSample();
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 11), "J(MH05,20.000,MH06)");
    ASSERT_EQ(cellText(3, 11), "9.540");
    QApplication::clipboard()->setText("9.450\r\n");
    clickCell(3, 5);  // MH06~MH05's Inlet Level, empty
    key(Qt::Key_V, Qt::ControlModifier, worksheets().tableView());
    ASSERT_EQ(cellText(3, 5), "9.450");
    const QString junction = cellText(3, 11), length = cellText(gColPipeLength, 11);
    EXPECT_NE(junction, "9.540") << "the junction stayed on the old level";
    save();
    expectBox("save any changes", QMessageBox::No);
    openSample();
    chooseSheet(2);
    EXPECT_EQ(cellText(3, 11), junction);
    EXPECT_EQ(cellText(gColPipeLength, 11), length);
}

// Levels typed into both sheets, the plot dialog opened with Ctrl+P while a
// level is still being typed and put away with Escape, and more typed after;
// the network saved and the
// program left by File > Exit, then started again the next morning: every
// level typed is there.
TEST_F(ScenarioSecondDay, LevelsTypedSurviveThePlotDialogASaveAnExitAndAStartAgain) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);  // MH03's Cover Level, 12.100
    type("12.25\n");
    clickCell(5, 4);  // MH04's Invert Level, 10.000
    type("9.95\n");
    chooseSheet(2);
    clickCell(gColPipeRadius, 2);  // the MH03 to MH02 pipe's radius, empty
    type("80\n");
    clickCell(3, 5);  // the MH06 to MH05 pipe's Inlet Level, empty
    type("9.45\n");
    chooseSheet(1);
    clickCell(4, 6);  // MH06's Cover Level, 11.600, still being typed
    type("11.65");
    ASSERT_TRUE(worksheets().isEditing());

    // Ctrl+P: the plot dialog, looked at and put away with Escape.
    bool shown = false;
    whenDialog([&](QWidget* d) {
        shown = true;
        settle(100);
        key(Qt::Key_Escape, Qt::NoModifier, d);
    });
    key(Qt::Key_P, Qt::ControlModifier, &main());
    ASSERT_TRUE(waitFor([&] { return shown; }, 5000));
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(cellText(4, 6), "11.650") << "the level being typed was lost to the print";
    main().activateWindow();  // as the window manager does when the dialog closes
    ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); }));

    // After the plot dialog the sheets take typing as before.
    chooseSheet(1);
    clickCell(5, 7);  // MH07's Invert Level, 9.100
    type("9.05\n");
    EXPECT_EQ(cellText(5, 7), "9.050");
    EXPECT_EQ(cellText(4, 6), "11.650");

    save();
    exitProgram();
    EXPECT_EQ(boxesMatching("Do you want to save the changes?"), 0) << "saved, yet asked again";

    start();
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(4, 3), "12.250");
    EXPECT_EQ(cellText(6, 3), "1.950");  // 12.250 - 10.300
    EXPECT_EQ(cellText(5, 4), "9.950");
    EXPECT_EQ(cellText(6, 4), "1.950");  // 11.900 - 9.950
    EXPECT_EQ(cellText(4, 6), "11.650");
    EXPECT_EQ(cellText(5, 7), "9.050");
    EXPECT_EQ(cellText(6, 7), "2.350");  // 11.400 - 9.050
    EXPECT_EQ(ids(), kSampleNodes);
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeRadius, 2), "80.000");
    EXPECT_EQ(cellText(3, 5), "9.450");
}

// The project folder taken away (a network drive gone) while the network is
// open with a change: Exit, Yes to save, and the save fails. The user is
// told, the window stays with the change, and the close may be asked again
// and answered No.
TEST_F(ScenarioSecondDay, ASaveThatFailsOnExitKeepsTheWindowAndTheChange) {
    start();
    openSample();
    clickCell(4, 4);  // MH04's Cover Level, 11.900
    type("11.95\n");
    std::filesystem::remove_all(projectFolder());
    QString told;
    whenBox("Do you want to save the changes?", [&](QMessageBox* box) {
        whenBox("", [&](QMessageBox* failure) {
            told = failure->windowTitle() + ": " + failure->text();
            // OK where it has one; else the answer that gives the save up.
            QAbstractButton* b = failure->button(QMessageBox::Ok);
            if (!b) b = failure->button(QMessageBox::Abort);
            if (!b) b = failure->escapeButton();
            ASSERT_NE(b, nullptr) << told.toStdString();
            clickFromScreen(b, b->rect().center());
        });
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        ASSERT_NE(yes, nullptr);
        clickFromScreen(yes, yes->rect().center());
    });
    chooseMenu({"File", "Exit"});
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 5000)) << "the failed save said nothing";
    settle(300);
    EXPECT_FALSE(told.contains("Successfully")) << told.toStdString();
    EXPECT_TRUE(main().isVisible()) << "the program ended with the change unsaved";
    EXPECT_EQ(cellText(4, 4), "11.950");
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_FALSE(std::filesystem::exists(samplePvx()));
    // Asked again, No leaves.
    expectBox("Do you want to save the changes?", QMessageBox::No);
    exitProgram();
}

// A new network with a node typed in, never saved: Exit and Yes to save
// bring the file dialog; cancelled, the window stays with the node.
TEST_F(ScenarioSecondDay, YesOnExitThenTheFileDialogCancelledKeepsANewNetwork) {
    start();
    expectBox("Change Library", QMessageBox::No);
    chooseMenu({"File", "New"});
    main().activateWindow();  // as the window manager does when the box closes
    ASSERT_TRUE(waitFor([&] { return main().isActiveWindow(); }));
    chooseSheet(1);
    clickCell(1, 1);
    type("MH1\t400000\t200000\t12.5\t11\n");
    ASSERT_EQ(cellText(6, 1), "1.500");  // 12.500 - 11.000
    bool dialogShown = false;
    expectBox("Do you want to save the changes?", QMessageBox::Yes);
    whenDialog([&](QWidget* d) {
        dialogShown = true;
        key(Qt::Key_Escape, Qt::NoModifier, d);
    });
    chooseMenu({"File", "Exit"});
    ASSERT_TRUE(waitFor([&] { return dialogShown; }, 5000)) << "Yes brought no file dialog";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
    settle(300);
    EXPECT_TRUE(main().isVisible()) << "the program ended with the new network unsaved";
    EXPECT_EQ(cellText(1, 1), "MH1");
    EXPECT_EQ(cellText(4, 1), "12.500");
    EXPECT_TRUE(main().isWindowModified());
}

// Closing with changes asks to save: Cancel keeps the window and the
// changes; closing again by the title bar and No leaves without saving, and
// the next start has the file as it was.
TEST_F(ScenarioSecondDay, CancelOnTheSaveQuestionKeepsTheWindowAndNoLeavesTheFileAlone) {
    start();
    openSample();
    const std::string before = fileText(samplePvx());
    chooseSheet(1);
    clickCell(4, 2);  // MH02's Cover Level
    type("12.45\n");
    expectBox("Do you want to save the changes?", QMessageBox::Cancel);
    chooseMenu({"File", "Exit"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Do you want to save the changes?") == 1; }));
    settle(200);
    EXPECT_TRUE(main().isVisible()) << "Cancel still left";
    EXPECT_EQ(cellText(4, 2), "12.450");
    EXPECT_TRUE(main().isWindowModified());

    expectBox("Do you want to save the changes?", QMessageBox::No);
    closeByTitleBar(&main());
    EXPECT_TRUE(waitFor([this] { return !main().isVisible(); }, 3000));
    EXPECT_EQ(boxesMatching("Do you want to save the changes?"), 2);
    endProgram();
    EXPECT_EQ(fileText(samplePvx()), before);
}

// The window's place and size as the last run left them in the settings,
// however far off the screen they stand (a screen since taken away, a file
// edited by hand): the window comes up wholly on the screen, never smaller
// than 200 x 150 pixels.
struct Placement {
    const char* name;
    const char* position;  // "initial position": left, top (twips), state
    const char* width;     // twips
    const char* height;
    bool maximised = false;  // the window then takes the screen's whole working area
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// The screen is 1920 x 1080 pixels at 96 dpi: 28800 x 16200 twips.
const Placement kPlacements[] = {
    {"LeftOfAndAboveTheScreen", "-30000,-20000,0", "15000", "10000"},
    {"RightOfAndBelowTheScreen", "45000,30000,0", "15000", "10000"},
    {"HalfOffTheRightEdge", "24000,3000,0", "15000", "10000"},
    {"FarBeyondAnyScreen", "1E+12,-1E+12,0", "15000", "10000"},
    {"WiderThanTheScreenOffItsLeft", "-5000,100,0", "40000", "8000"},
    {"TallerThanTheScreenBelowIt", "2000,20000,0", "12000", "30000"},
    {"NoSizeAtAll", "3000,3000,0", "0", "0"},
    {"ANegativeSize", "3000,3000,0", "-9000", "-6000"},
    {"Maximised", "3000,3000,2", "15000", "10000", true},
    {"FarLargerThanTheScreen", "3000,3000,0", "1E+12", "5000000000", true},
};

class ScenarioRestoredPlacement : public Scenario, public ::testing::WithParamInterface<Placement> {};

TEST_P(ScenarioRestoredPlacement, ComesUpWhollyOnTheScreen) {
    const Placement& p = GetParam();
    const std::string ini = fluvantaIni().string();
    SetProfileValue(ini, "FLUVANTA", "initial position", p.position);
    SetProfileValue(ini, "FLUVANTA", "width", p.width);
    SetProfileValue(ini, "FLUVANTA", "height", p.height);
    start();
    settle(300);
    const QRect screen = screenRect();
    const QRect frame = main().frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << "the window stands at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
    EXPECT_GE(frame.width(), 200);
    EXPECT_GE(frame.height(), 150);
    if (p.maximised) {
        EXPECT_EQ(frame, screen);
    }
    expectWindowsOnScreen(QSize(200, 150));
}

INSTANTIATE_TEST_SUITE_P(Restored, ScenarioRestoredPlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// The save question put away without an answer, by Escape or by its title
// bar, is a Cancel: the window stays with the change, whether the close came
// from File > Exit or from the window's own title bar.
struct PutAway {
    const char* name;
    bool byExit;      // File > Exit; else the main window's title bar
    bool byTitleBar;  // the question's title bar; else Escape
};

void PrintTo(const PutAway& p, std::ostream* os) { *os << p.name; }

const PutAway kPutAways[] = {
    {"ExitThenEscape", true, false},
    {"ExitThenTheQuestionsTitleBar", true, true},
    {"TitleBarThenEscape", false, false},
    {"TitleBarThenTheQuestionsTitleBar", false, true},
};

class ScenarioSaveQuestionPutAway : public Scenario, public ::testing::WithParamInterface<PutAway> {};

TEST_P(ScenarioSaveQuestionPutAway, KeepsTheWindowAndTheChange) {
    const PutAway& p = GetParam();
    start();
    openSample();
    const std::string before = fileText(samplePvx());
    clickCell(5, 3);  // MH03's Invert Level, 10.300
    type("10.25\n");
    bool asked = false;
    whenBox("Do you want to save the changes?", [&](QMessageBox* box) {
        asked = true;
        if (p.byTitleBar) {
            readAndDismiss(box, Dismiss::TitleBar);
        } else {
            ASSERT_NE(box->windowHandle(), nullptr);
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        }
    });
    if (p.byExit)
        chooseMenu({"File", "Exit"});
    else
        closeByTitleBar(&main());
    ASSERT_TRUE(waitFor([&] { return asked; }, 5000)) << "closing with a change asked nothing";
    settle(300);
    EXPECT_TRUE(main().isVisible()) << "the question put away still closed the window";
    EXPECT_EQ(cellText(5, 3), "10.250");
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_EQ(fileText(samplePvx()), before) << "nothing was to be saved";
}

INSTANTIATE_TEST_SUITE_P(SaveQuestion, ScenarioSaveQuestionPutAway, ::testing::ValuesIn(kPutAways),
                         [](const ::testing::TestParamInfo<PutAway>& info) { return std::string(info.param.name); });

// A level still being typed (no Enter yet) when the designer turns to
// something else: the plan clicked, a tool bar button, a menu of the bar
// opened and put away (with the mouse, or by Alt and its letter), a report
// opened from the menu. The level goes into its cell and is saved.
struct TurnedAway {
    const char* name;
    const char* how;
};

void PrintTo(const TurnedAway& t, std::ostream* os) { *os << t.name; }

const TurnedAway kTurnings[] = {
    {"ThePlanClicked", "plan"},
    {"ZoomExtentsPressed", "zoom"},
    {"TheReportMenuOpenedAndPutAway", "menu"},
    {"AnotherCellClicked", "cell"},
    {"TheEditMenuOpenedByAltEAndPutAway", "alt"},
    {"AReportOpenedFromTheMenu", "report"},
};

class ScenarioTypingTurnedAway : public ScenarioSecondDay, public ::testing::WithParamInterface<TurnedAway> {};

TEST_P(ScenarioTypingTurnedAway, TheLevelTypedIsKeptAndSaved) {
    const std::string how = GetParam().how;
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 5);  // MH05's Cover Level, 11.800 over 9.700
    type("11.85");
    ASSERT_TRUE(worksheets().isEditing());
    if (how == "plan") {
        PlanPicture& plan = *main().picMain;
        click(&plan, QPoint(plan.width() / 3, plan.height() / 3));
    } else if (how == "zoom") {
        QToolButton* zoom = main().Toolbar[1]->findChild<QToolButton*>("zoomextents");
        ASSERT_NE(zoom, nullptr);
        click(zoom, zoom->rect().center());
    } else if (how == "menu") {
        QMenuBar* bar = main().menuBar();
        QAction* report = menuAction({"Report"});
        ASSERT_NE(report, nullptr);
        click(bar, bar->actionGeometry(report).center());
        ASSERT_TRUE(waitFor([report] { return report->menu()->isVisible(); }));
        key(Qt::Key_Escape, Qt::NoModifier, report->menu());
        ASSERT_TRUE(waitFor([report] { return !report->menu()->isVisible(); }));
        if (QWidget* popup = QApplication::activePopupWidget()) key(Qt::Key_Escape, Qt::NoModifier, popup);
    } else if (how == "alt") {
        // Alt and the letter from the keyboard, to the cell's editor.
        key(Qt::Key_E, Qt::AltModifier);
        QMenu* edit = menuAction({"Edit"})->menu();
        ASSERT_TRUE(waitFor([edit] { return edit->isVisible(); })) << "Alt+E opened no menu";
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    } else if (how == "report") {
        // The report is made from the level typed: its page of MH05 is
        // there, and File > Exit puts it away.
        chooseMenu({"Report", "Manhole Details"});
        ASSERT_TRUE(waitFor([] { return windowTitled("Manhole Builder Report") != nullptr; }));
        auto* report = qobject_cast<QMainWindow*>(windowTitled("Manhole Builder Report"));
        ASSERT_NE(report, nullptr);
        settle(200);
        chooseMenuOf(report, {"File", "Exit"});
        ASSERT_TRUE(waitFor([] { return windowTitled("Manhole Builder Report") == nullptr; }));
    } else {
        clickCell(2, 8);
    }
    settle(100);
    EXPECT_FALSE(worksheets().isEditing());
    EXPECT_EQ(cellText(4, 5), "11.850");
    EXPECT_EQ(cellText(6, 5), "2.150");  // 11.850 - 9.700
    save();
    EXPECT_NE(fileText(samplePvx()).find("\"MH05\",\"400160.000\",\"200030.000\",\"11.850\",\"9.700\",\"2.150\""),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Typing, ScenarioTypingTurnedAway, ::testing::ValuesIn(kTurnings),
                         [](const ::testing::TestParamInfo<TurnedAway>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fluvanta::scenario
