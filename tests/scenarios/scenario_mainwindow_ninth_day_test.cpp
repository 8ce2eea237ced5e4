// A designer's ninth day on the sample network, in the real window: the
// whole network moved with Edit > Shift Selected, the amounts typed and the
// dialog left by Enter in the box, by Tab and OK, by OK, by Escape, by its
// title bar and by Cancel; a word typed where an amount belongs, and where
// a coordinate of Select > by Range belongs; a shift that would carry a
// manhole typed far away past the largest number a cell can hold; a block
// of levels pasted too far apart for their depth; a pipe's offset typed
// into Edit Pipe Details and taken by OK, or by OK after Enter in the box,
// or put away by Cancel; the plan printed twice; and Manhole Details and
// Pipe Details printed whole to "Fluvanta PDF" twice over, then a page
// range typed and printed at once, the report closed by its title bar or
// File > Exit. A value typed is used exactly when OK (or Enter) takes it, a
// wrong one is told of once and lost nothing, no cell ever shows a number
// no one can read, a second print gives the same pages as the first, and
// the main window takes keys and opens its menus straight after each
// window goes.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioNinthDay : public Scenario {
protected:
    // No cell of the four sheets, nor the status bar, shows an infinity or
    // a NaN. (A number typed at 1e308 is shown whole, as typed.)
    void expectNoInfinityOrNaN(const std::string& after) {
        for (const auto& [sheet, rows] : allSheets())
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (const QString& cell : rows[r]) {
                    const QString low = cell.toLower();
                    EXPECT_FALSE(low.contains("inf") || low.contains("nan"))
                        << after << ": sheet " << sheet << ", row " << r + 1 << " shows \"" << cell.toStdString()
                        << "\"";
                }
        const QString said = statusText().toLower();
        EXPECT_FALSE(said.contains("inf") || said.contains("nan")) << after << ": " << said.toStdString();
    }
    // The main window takes keys and opens its menus: MH03's Cover Level
    // typed 12.35 over its invert of 10.300 gives a depth of 2.050 at once,
    // then its 12.100 is typed back with its depth of 1.800; Alt+E opens the
    // Edit menu and Escape twice puts it away.
    void expectTheWindowTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            << "a modal window was left up";
        if (!main().isActiveWindow()) main().activateWindow();  // as the window manager does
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
        key(Qt::Key_E, Qt::AltModifier, &main());
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "Alt+E opened nothing";
        EXPECT_EQ(open, menuAction({"Edit"})->menu());
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));
    }
    // Edit > Shift Selected, 1 typed for north and taken by Enter.
    void shiftSelectedNorthByOne() {
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            ASSERT_NE(typeIntoBox(d, "north", "1"), nullptr);
            type("\n");
        });
        chooseMenu({"Edit", "Shift Selected"});
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }));
    }
    // Select > All, then Edit > Shift Selected handed to `act` while it is
    // up; returns once it has gone.
    void inShiftDialog(const std::function<void(QWidget*)>& act) {
        chooseMenu({"Select", "All"});
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            EXPECT_EQ(d->windowTitle(), "Shift");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            settle(50);
            act(d);
            ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "the Shift dialog stayed up";
        });
        chooseMenu({"Edit", "Shift Selected"});
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the Shift dialog did not come and go";
        settle(50);
    }
    // The Nodes sheet's place of a manhole, as "easting northing".
    QString placeOf(int row) {
        chooseSheet(1);
        return cellText(2, row) + " " + cellText(3, row);
    }
};

// ---- the whole network shifted ---------------------------------------------------------------

// How the Shift dialog is left once the amount is typed.
enum class NinthLeave { EnterInTheBox, TabThenOk, ClickOk, Escape, TitleBar, ClickCancel };

struct NinthShift {
    const char* name;
    const char* box;    // "east" or "north"
    const char* typed;  // the amount
    NinthLeave leave;
    // MH01 (400000, 200000) and MH08 (400280, 200090) afterwards.
    const char* mh01;
    const char* mh08;
};

void PrintTo(const NinthShift& s, std::ostream* os) { *os << s.name; }

const NinthShift kNinthShifts[] = {
    {"FiveEastTakenByEnter", "east", "5", NinthLeave::EnterInTheBox, "400005.000 200000.000",
     "400285.000 200090.000"},
    {"TwoAndAHalfSouthTabThenOk", "north", "-2.5", NinthLeave::TabThenOk, "400000.000 199997.500",
     "400280.000 200087.500"},
    {"AQuarterOverTwelveEastByOk", "east", "12.25", NinthLeave::ClickOk, "400012.250 200000.000",
     "400292.250 200090.000"},
    {"PutAwayByEscape", "east", "5", NinthLeave::Escape, "400000.000 200000.000", "400280.000 200090.000"},
    {"PutAwayByTheTitleBar", "north", "5", NinthLeave::TitleBar, "400000.000 200000.000",
     "400280.000 200090.000"},
    {"PutAwayByCancel", "east", "5", NinthLeave::ClickCancel, "400000.000 200000.000", "400280.000 200090.000"},
};

class ScenarioNinthDayShift : public ScenarioNinthDay, public ::testing::WithParamInterface<NinthShift> {};

// Every node moved alike: the places follow the amount typed, exactly when
// OK or Enter took it, and the pipes keep their lengths (MH02~MH01 40.312,
// MH04~MH03 40.793 from the sample).
TEST_P(ScenarioNinthDayShift, TheAmountTypedMovesEveryNodeOnlyWhenTaken) {
    const NinthShift& s = GetParam();
    start();
    openSample();
    inShiftDialog([&](QWidget* d) {
        QLineEdit* box = typeIntoBox(d, s.box, QString::fromLatin1(s.typed));
        ASSERT_NE(box, nullptr);
        switch (s.leave) {
            case NinthLeave::EnterInTheBox: type("\n"); break;
            case NinthLeave::TabThenOk:
                type("\t");
                EXPECT_EQ(box->text(), "-2.500") << "the amount is not shown in the number format once left";
                pressButton(d, "OK");
                break;
            case NinthLeave::ClickOk: pressButton(d, "OK"); break;
            case NinthLeave::Escape: key(Qt::Key_Escape, Qt::NoModifier, box); break;
            case NinthLeave::TitleBar: closeByTitleBar(d); break;
            case NinthLeave::ClickCancel: pressButton(d, "Cancel"); break;
        }
    });
    EXPECT_EQ(placeOf(1).toStdString(), s.mh01);
    EXPECT_EQ(placeOf(8).toStdString(), s.mh08);
    chooseSheet(2);
    EXPECT_EQ(cellText(11, 1), "40.312");
    EXPECT_EQ(cellText(11, 3), "40.793");
    EXPECT_TRUE(boxesSeen().empty());
    expectTheWindowTakesKeys("after the Shift dialog");
}

INSTANTIATE_TEST_SUITE_P(NinthDay, ScenarioNinthDayShift, ::testing::ValuesIn(kNinthShifts),
                         [](const ::testing::TestParamInfo<NinthShift>& info) { return std::string(info.param.name); });

// A word typed for the Eastings, then OK clicked or Enter pressed in the
// box: the dialog tells once that East must be numeric, stays up with the
// word in the box to mend, and nothing has moved; mended to 1 and Enter
// pressed, every node moves 1 m east and nothing more is told.
class ScenarioNinthDayWord : public ScenarioNinthDay, public ::testing::WithParamInterface<bool> {};

TEST_P(ScenarioNinthDayWord, IsToldOnceAndTheMendedAmountIsUsed) {
    const bool byEnter = GetParam();
    start();
    openSample();
    expectBox("East must be numeric", QMessageBox::Ok);
    inShiftDialog([&](QWidget* d) {
        QLineEdit* box = typeIntoBox(d, "east", "five");
        ASSERT_NE(box, nullptr);
        if (byEnter)
            type("\n");
        else
            pressButton(d, "OK");
        const bool told = waitFor([this] { return boxesMatching("East must be numeric") >= 1; });
        settle(300);
        const bool stayed = d->isVisible();
        EXPECT_TRUE(told) << "the word was not told of";
        EXPECT_TRUE(stayed) << "the dialog took a word for an amount";
        if (!told || !stayed) {
            if (stayed) pressButton(d, "Cancel");
            return;
        }
        EXPECT_EQ(box->text(), "five");
        EXPECT_EQ(placeOf(1), "400000.000 200000.000") << "the word moved a node";
        ASSERT_TRUE(waitFor([box] { return box->hasFocus(); })) << "the box to mend does not have the keys";
        key(Qt::Key_A, Qt::ControlModifier);
        type("1\n");
    });
    EXPECT_EQ(boxesMatching("East must be numeric"), 1) << "told more than once";
    EXPECT_EQ(boxesSeen().size(), 1u);
    EXPECT_EQ(placeOf(1), "400001.000 200000.000");
    EXPECT_EQ(placeOf(14), "400107.000 200045.000");  // SW02
    expectTheWindowTakesKeys("after the mended shift");
}

INSTANTIATE_TEST_SUITE_P(NinthDay, ScenarioNinthDayWord, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "EnterInTheBox" : "ClickOk");
                         });

// Select > by Range over the whole network as it opens, "far" typed for
// the least Easting and OK clicked: the window tells once that a
// coordinate must be numeric and stays with "far" to mend, and takes the
// keys back from the box that told. Mended to 400145 and Enter pressed,
// the nodes east of it are chosen: MH05 to MH12, not MH04 (400120) nor
// SW02 (400106). Shifted 1 m north, MH05 stands at 200031 and MH04 at its
// 200020.
class ScenarioNinthDayRange : public ScenarioNinthDay {
protected:
    // Select > by Range: its window once it is on the screen, or null.
    QWidget* openRange() {
        chooseMenu({"Select", "by Range"});
        QWidget* range = nullptr;
        if (!waitFor([&] {
                for (QWidget* w : visibleWindows())
                    if (w->objectName() == QLatin1String("Pvx_RangeSelectDlg")) range = w;
                return range != nullptr;
            }) ||
            !QTest::qWaitForWindowExposed(range))
            return nullptr;
        settle(100);
        return range;
    }
};

TEST_F(ScenarioNinthDayRange, AWordForACoordinateIsToldOnceAndTheMendedRangeChooses) {
    start();
    openSample();
    expectBox("Coordinate must be numeric", QMessageBox::Ok);
    // The window deletes itself once it is put away.
    const QPointer<QWidget> range = openRange();
    ASSERT_TRUE(range) << "Select > by Range showed no window";
    QLineEdit* box = typeIntoBox(range, "Min0", "far");
    ASSERT_NE(box, nullptr);
    pressButton(range, "OK");
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Coordinate must be numeric") >= 1; }))
        << "the word was not told of";
    settle(300);
    ASSERT_TRUE(range->isVisible()) << "the range was taken with a word for a coordinate";
    EXPECT_EQ(box->text(), "far");
    ASSERT_TRUE(waitFor([box] { return box->hasFocus(); })) << "the box to mend does not have the keys";
    key(Qt::Key_A, Qt::ControlModifier);
    type("400145\n");
    ASSERT_TRUE(waitFor([range] { return !range || !range->isVisible(); }, 3000)) << "the range stayed up";
    EXPECT_EQ(boxesMatching("Coordinate must be numeric"), 1) << "told more than once";

    shiftSelectedNorthByOne();
    EXPECT_EQ(placeOf(5), "400160.000 200031.000");
    EXPECT_EQ(placeOf(9), "400150.000 200111.000");
    EXPECT_EQ(placeOf(4), "400120.000 200020.000");
    EXPECT_EQ(placeOf(14), "400106.000 200045.000");
    EXPECT_EQ(boxesSeen().size(), 1u);
    expectTheWindowTakesKeys("after the range");
}

// The range typed, then the main window given the keys (the designer looks
// at the plan), then OK clicked at once: the window system hands the press
// to the range's OK before it makes the range's window the active one. The
// click takes the range, as it does in a window that has the keys.
TEST_F(ScenarioNinthDayRange, OkClickedWhileAnotherWindowHasTheKeysTakesTheRange) {
    start();
    openSample();
    // The window deletes itself once it is put away.
    const QPointer<QWidget> range = openRange();
    ASSERT_TRUE(range) << "Select > by Range showed no window";
    ASSERT_NE(typeIntoBox(range, "Min0", "400145"), nullptr);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main(), 2000));
    QPushButton* ok = nullptr;
    for (QPushButton* b : range->findChildren<QPushButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    ASSERT_TRUE(waitFor([range] { return !range || !range->isVisible(); }, 3000)) << "the click on OK was lost";
    EXPECT_TRUE(boxesSeen().empty());

    shiftSelectedNorthByOne();
    // East of 400145 only: MH05 and MH09 move north, MH04 and MH14 stay.
    EXPECT_EQ(placeOf(5), "400160.000 200031.000");
    EXPECT_EQ(placeOf(9), "400150.000 200111.000");
    EXPECT_EQ(placeOf(4), "400120.000 200020.000");
    EXPECT_EQ(placeOf(14), "400106.000 200045.000");
    expectTheWindowTakesKeys("after the range");
}

// MH01's Easting typed 1e308 by a slip of the keyboard (a number, kept as
// typed), then the whole network shifted 1e308 east: MH01 would stand past
// the largest number a cell holds. The shift is refused with a message that
// names MH01 and moves no node - MH02 stays at 400040 - and no cell shows
// Infinity. MH01's 400000 typed back, the sheets are the sample's again.
TEST_F(ScenarioNinthDay, AShiftPastTheLargestNumberIsToldAndMovesNoNode) {
    start();
    openSample();
    const SheetTexts sample = allSheets();
    chooseSheet(1);
    clickCell(2, 1);
    type("1e308\n");
    expectBox("Shifting MH01 by these amounts gives a position or level too large to hold", QMessageBox::Ok);
    inShiftDialog([&](QWidget* d) {
        ASSERT_NE(typeIntoBox(d, "east", "1e308"), nullptr);
        type("\n");
    });
    EXPECT_EQ(boxesMatching("No node has been shifted"), 1);
    EXPECT_EQ(placeOf(2), "400040.000 200005.000");
    EXPECT_EQ(placeOf(14), "400106.000 200045.000");
    expectNoInfinityOrNaN("after the shift past the largest number");
    chooseSheet(1);
    clickCell(2, 1);
    type("400000\n");
    expectSameSheets(sample, allSheets(), "MH01 typed back");
    expectTheWindowTakesKeys("after the refused shift");
}

// ---- a block of levels pasted -----------------------------------------------------------------

// A block copied from a spreadsheet where someone's formula gave 1e308 and
// -1e308, pasted with Ctrl+V over MH02's Cover and Invert Levels: each a
// number, their difference (2e308) too large for any. MH02's depth keeps
// its 1.700 marked orange, as when the levels are typed, and no cell or the
// status bar shows Infinity - nor after F11 works the sheet out again.
// The sample's 12.3 and 10.6 pasted back, the depth is 1.700 unmarked and
// the four sheets are the sample's again.
TEST_F(ScenarioNinthDay, LevelsPastedTooFarApartGiveNoDepthAndNoInfinity) {
    const QColor orange(255, 128, 0);
    start();
    openSample();
    const SheetTexts sample = allSheets();
    const auto pasteLevels = [this](const QString& clip) {
        chooseSheet(1);
        QApplication::clipboard()->setText(clip);
        clickCell(4, 2);
        key(Qt::Key_V, Qt::ControlModifier, worksheets().tableView());
        settle(100);
    };
    pasteLevels("1e308\t-1e308\r\n");
    EXPECT_EQ(cellText(6, 2), "1.700");
    EXPECT_EQ(cellBackground(6, 2), orange);
    expectNoInfinityOrNaN("after the paste");
    chooseSheet(1);
    key(Qt::Key_F11, Qt::NoModifier, worksheets().tableView());
    settle(100);
    EXPECT_EQ(cellText(6, 2), "1.700");
    EXPECT_EQ(cellBackground(6, 2), orange);
    expectNoInfinityOrNaN("after F11");
    pasteLevels("12.3\t10.6\r\n");
    EXPECT_EQ(cellText(6, 2), "1.700");
    EXPECT_NE(cellBackground(6, 2), orange);
    expectSameSheets(sample, allSheets(), "the levels pasted back");
    EXPECT_TRUE(boxesSeen().empty());
    expectTheWindowTakesKeys("after the pastes");
}

// MH02's Cover Level pasted with Ctrl+V from a spreadsheet that writes a
// decimal comma ("12,35"), and a word pasted over the Easting of MH05, which
// carries the junction from MH06 upstream: each is kept as pasted and
// marked orange, MH02's depth keeps its 1.700 (never 12 - 10.6 = 1.400),
// and no Node Shift question is asked for a place that is no place. The
// sample's 12.300 and 400160.000 pasted back, the four sheets are the
// sample's again.
TEST_F(ScenarioNinthDay, ACoverOrAnEastingPastedAsNoNumberIsKeptAndMarked) {
    const QColor orange(255, 128, 0);
    start();
    openSample();
    const SheetTexts sample = allSheets();
    const auto pasteAt = [this](int col, int row, const QString& clip) {
        chooseSheet(1);
        QApplication::clipboard()->setText(clip);
        clickCell(col, row);
        key(Qt::Key_V, Qt::ControlModifier, worksheets().tableView());
        settle(100);
    };
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 5), "MH05");
    pasteAt(4, 2, "12,35\r\n");
    EXPECT_EQ(cellText(4, 2), "12,35");
    EXPECT_EQ(cellBackground(4, 2), orange);
    EXPECT_EQ(cellText(6, 2), "1.700");
    pasteAt(2, 5, "n/a\r\n");
    EXPECT_EQ(cellText(2, 5), "n/a");
    EXPECT_EQ(cellBackground(2, 5), orange);
    EXPECT_TRUE(boxesSeen().empty());
    expectNoInfinityOrNaN("after the pastes");
    pasteAt(4, 2, "12.300\r\n");
    pasteAt(2, 5, "400160.000\r\n");
    EXPECT_NE(cellBackground(4, 2), orange);
    EXPECT_NE(cellBackground(2, 5), orange);
    EXPECT_TRUE(boxesSeen().empty());
    expectSameSheets(sample, allSheets(), "the sample's values pasted back");
    expectTheWindowTakesKeys("after the pastes");
}

// ---- a pipe's offset typed into Edit Pipe Details -------------------------------------------

enum class NinthPipeLeave { ClickOk, EnterThenOk, ClickCancel };

struct NinthOffset {
    const char* name;
    const char* typed;
    NinthPipeLeave leave;
    const char* offset;  // MH02~MH01's down Hz Offset afterwards
    const char* length;
};

void PrintTo(const NinthOffset& o, std::ostream* os) { *os << o.name; }

// MH02~MH01 runs 40 m west and 5 m south from MH02 (10.600) to MH01
// (10.900): sqrt(40^2 + 5^2 + 0.3^2) = 40.312. Its down end set aside by
// 0.5 m adds 0.5^2 under the root: sqrt(1625.34) = 40.316; by 0.25 m,
// sqrt(1625.1525) = 40.313. Enter in the box, with no default button,
// leaves the dialog up for OK.
const NinthOffset kNinthOffsets[] = {
    {"HalfAMetreByOk", "0.5", NinthPipeLeave::ClickOk, "0.500", "40.316"},
    {"AQuarterEnterThenOk", "0.25", NinthPipeLeave::EnterThenOk, "0.250", "40.313"},
    {"PutAwayByCancel", "0.5", NinthPipeLeave::ClickCancel, "", "40.312"},
};

class ScenarioNinthDayOffset : public ScenarioNinthDay, public ::testing::WithParamInterface<NinthOffset> {};

TEST_P(ScenarioNinthDayOffset, TheOffsetTypedIsUsedOnlyWhenTaken) {
    const NinthOffset& o = GetParam();
    start();
    openSample();
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 1), "MH02");
    ASSERT_EQ(cellText(4, 1), "");
    clickCell(1, 1);
    chooseMenu({"Edit", "Edit Pipe Details"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Edit Pipe Details") != nullptr; }));
    QWidget* d = windowTitled("Edit Pipe Details");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    settle(100);
    QLineEdit* box = typeIntoBox(d, "txtDownOffset", QString::fromLatin1(o.typed));
    ASSERT_NE(box, nullptr);
    switch (o.leave) {
        case NinthPipeLeave::ClickOk: pressButton(d, "OK"); break;
        case NinthPipeLeave::EnterThenOk:
            // The dialog has no default button: Enter leaves it up, the
            // offset as typed, for OK.
            type("\n");
            settle(100);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(box->text(), QString::fromLatin1(o.typed));
            pressButton(d, "OK");
            break;
        case NinthPipeLeave::ClickCancel: pressButton(d, "Cancel"); break;
    }
    ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "Edit Pipe Details stayed up";
    chooseSheet(2);
    EXPECT_EQ(cellText(4, 1).toStdString(), o.offset);
    EXPECT_EQ(cellText(11, 1).toStdString(), o.length);
    EXPECT_EQ(cellText(11, 2), "40.609");  // MH03~MH02 untouched
    EXPECT_TRUE(boxesSeen().empty());
    expectTheWindowTakesKeys("after Edit Pipe Details");
}

INSTANTIATE_TEST_SUITE_P(NinthDay, ScenarioNinthDayOffset, ::testing::ValuesIn(kNinthOffsets),
                         [](const ::testing::TestParamInfo<NinthOffset>& info) { return std::string(info.param.name); });

// ---- the plan printed twice ------------------------------------------------------------------

// File > Print Plan with the mouse, Set Print Area, a click at MH04 and OK
// in the area's frame, Print, the settings question answered No: one page.
// Printed again at once with Ctrl+P from the plot dialog as it stands (the
// area kept, the settings question answered already): another document of
// one page, the size of the first to a few bytes (the
// same drawing: only its name and time differ). Then the window takes
// keys and menus.
TEST_F(ScenarioNinthDay, ThePlanPrintedTwiceGivesTheSamePage) {
    start();
    openSample();
    const fs::path documents = home() / "Documents";
    whenDialog([&](QWidget* d) { pressButton(d, "Set Print Area"); });
    chooseMenu({"File", "Print Plan"});
    QPushButton* ok = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QPushButton* b : main().findChildren<QPushButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == "OK") ok = b;
        return ok != nullptr;
    })) << "Set Print Area shows no frame with OK";
    click(&plan(), planPoint(400120, 200020));
    settle(100);
    int told = 0;
    whenDialog([&](QWidget* d) {
        settle(100);
        expectBox("Save Print Settings", QMessageBox::No);
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        pressButton(d, "Print");
    });
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") == 1; }, 20000)) << "the first print said nothing";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    told = boxesMatching("Save Print Settings");
    std::vector<fs::path> pdfs = PdfsIn(documents);
    ASSERT_EQ(pdfs.size(), 1u);
    const fs::path first = pdfs.front();
    EXPECT_TRUE(IsPdfWithPages(first, 5000));
    EXPECT_EQ(PdfPageCount(fileText(first)), 1);

    bool shown = false;
    whenDialog([&](QWidget* d) {
        shown = true;
        settle(100);
        for (QLabel* l : d->findChildren<QLabel*>())
            EXPECT_NE(l->text().toStdString(), "none selected") << "the plot dialog lost its print area";
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        pressButton(d, "Print");
    });
    key(Qt::Key_P, Qt::ControlModifier, &plan());
    ASSERT_TRUE(waitFor([&] { return shown && boxesMatching("Fluvanta PDF") == 2; }, 20000))
        << "the second print said nothing";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    pdfs = PdfsIn(documents);
    ASSERT_EQ(pdfs.size(), 2u);
    const fs::path second = pdfs.front() == first ? pdfs.back() : pdfs.front();
    EXPECT_TRUE(IsPdfWithPages(second, 5000));
    EXPECT_EQ(PdfPageCount(fileText(second)), 1);
    const auto a = static_cast<long long>(fs::file_size(first)), b = static_cast<long long>(fs::file_size(second));
    EXPECT_LE(std::llabs(a - b), 64) << "the second page holds " << b << " bytes, the first " << a;
    EXPECT_GE(told, 1);
    EXPECT_EQ(shownProgressBox(), nullptr);
    expectTheWindowTakesKeys("after the plan's two prints");
}

// ---- page reports printed twice --------------------------------------------------------------

struct NinthReport {
    const char* menuItem;
    const char* title;
    int pages;  // one a manhole, one a pipe of the sample
    bool byExit;  // closed by File > Exit; else by the title bar
};

void PrintTo(const NinthReport& r, std::ostream* os) { *os << r.menuItem; }

const NinthReport kNinthReports[] = {
    {"Manhole Details", "Manhole Builder Report", 14, false},
    {"Pipe Details", "Pipe Details Report", 12, true},
};

class ScenarioNinthDayPrints : public ScenarioNinthDay, public ::testing::WithParamInterface<NinthReport> {
protected:
    // Print clicked; the PDF printer's box put away with OK; the pages of
    // the PDF it wrote.
    int printAndCount(forms::ReportWindowForm* window) {
        const fs::path documents = home() / "Documents";
        const std::size_t before = PdfsIn(documents).size();
        const int told = boxesMatching("Fluvanta PDF");
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        click(window->OKButton, window->OKButton->rect().center());
        EXPECT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") == told + 1; }, 30000)) << "Print said nothing";
        EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        const std::vector<fs::path> pdfs = PdfsIn(documents);
        EXPECT_EQ(pdfs.size(), before + 1) << "no new document";
        // The document the box named.
        for (const fs::path& pdf : pdfs)
            if (boxesSeen().back().text.contains(QString::fromStdString(pdf.string()))) {
                EXPECT_TRUE(IsPdfWithPages(pdf, 10000));
                return PdfPageCount(fileText(pdf));
            }
        ADD_FAILURE() << "the box named no document: " << boxesSeen().back().text.toStdString();
        return 0;
    }
};

// The whole report printed (the range's "All Pages", chosen with the
// keyboard) gives a page for each manhole or pipe, and so does a second
// print; "Pages..." with 2-3 typed and Print clicked at once, the box not
// left, prints those two. Closed, the main window takes keys and menus.
TEST_P(ScenarioNinthDayPrints, ASecondPrintGivesTheSamePagesAndATypedRangeIsUsed) {
    const NinthReport& r = GetParam();
    start();
    openSample();
    chooseMenu({"Report", r.menuItem});
    const QString title = QString::fromLatin1(r.title);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << r.menuItem << " opened no window";
    auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    settle(200);
    ASSERT_EQ(window->lvPages->topLevelItemCount(), r.pages);
    ASSERT_EQ(window->PrinterList->currentText(), "Fluvanta PDF");

    key(Qt::Key_Home, Qt::NoModifier, window->cboPrintRange);
    ASSERT_EQ(window->cboPrintRange->currentText(), "All Pages");
    EXPECT_EQ(printAndCount(window), r.pages);
    EXPECT_EQ(printAndCount(window), r.pages) << "the second print gave other pages";

    key(Qt::Key_Down, Qt::NoModifier, window->cboPrintRange);
    ASSERT_EQ(window->cboPrintRange->currentText(), "Pages...");
    ASSERT_TRUE(window->txtPrintPages->isVisible());
    ASSERT_NE(typeIntoBox(window, "txtPrintPages", "2-3"), nullptr);
    EXPECT_EQ(printAndCount(window), 2);

    if (r.byExit)
        chooseMenuOf(window, {"File", "Exit"});
    else
        closeByTitleBar(window);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report stayed open";
    EXPECT_EQ(shownProgressBox(), nullptr);
    expectTheWindowTakesKeys("after the prints");
}

INSTANTIATE_TEST_SUITE_P(NinthDay, ScenarioNinthDayPrints, ::testing::ValuesIn(kNinthReports),
                         [](const ::testing::TestParamInfo<NinthReport>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

}  // namespace
}  // namespace fluvanta::scenario
