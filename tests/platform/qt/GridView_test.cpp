// The grid view drives the grid model through its user entry points: edits,
// refusals, keys, clipboard blocks and sheet tabs, and it stays lazy on a
// large sheet.
#include "platform/qt/GridView.h"
#include "platform/qt/GridViewModel.h"

#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace fluvanta {
namespace {

using gridview::fromAnsi;
using gridview::toAnsi;

void key(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, m, text);
    QApplication::sendEvent(w, &release);
}

void type(QWidget* w, const QString& s) {
    for (QChar c : s) {
        int k = Qt::Key_unknown;
        if (c.isLetter() && c.unicode() < 128) k = Qt::Key_A + (c.toUpper().unicode() - 'A');
        else if (c.isDigit()) k = Qt::Key_0 + (c.unicode() - '0');
        else if (c == QLatin1Char('.')) k = Qt::Key_Period;
        key(w, k, QString(c));
    }
}

void mouse(QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), b,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, at, b);
    mouse(w, QEvent::MouseButtonRelease, at, b);
}

// Records the grid's user events as short lines.
struct EventLog {
    std::vector<std::string> lines;
    void hook(Grid& g) {
        auto& e = g.events();
        e.beforeEditMode = [this](std::int32_t c, std::int32_t r, int a, bool&) { add("before", c, r, a); };
        e.editMode = [this](std::int32_t c, std::int32_t r, int m, bool ch) { add("edit", c, r, m, ch); };
        e.change = [this](std::int32_t c, std::int32_t r) { add("change", c, r); };
        e.leaveCell = [this](std::int32_t c, std::int32_t r, std::int32_t nc, std::int32_t nr, bool&) {
            add("leave", c, r, nc, nr);
        };
        e.click = [this](std::int32_t c, std::int32_t r) { add("click", c, r); };
        e.sheetChanged = [this](int o, int n) { add("sheet", o, n); };
        e.dblClick = [this](std::int32_t c, std::int32_t r) { add("dbl", c, r); };
        e.rightClick = [this](int t, std::int32_t c, std::int32_t r, int, int) { add("right", t, c, r); };
        e.comboSelChange = [this](std::int32_t c, std::int32_t r) { add("combo", c, r); };
    }
    template <class... T>
    void add(const char* what, T... v) {
        std::string s = what;
        ((s += " " + std::to_string(v)), ...);
        lines.push_back(s);
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

struct Fixture {
    Grid g{2};
    EventLog log;
    std::unique_ptr<GridView> view;
    Fixture(std::int32_t rows = 10, std::int32_t cols = 6) {
        for (int s = 1; s <= 2; ++s) {
            g.setMaxRows(s, rows);
            g.setMaxCols(s, cols);
        }
        log.hook(g);
        view = std::make_unique<GridView>(g);
        view->resize(640, 400);
        view->show();
    }
    QTableView* table() const { return view->tableView(); }
    QLineEdit* lineEditor() const { return table()->findChild<QLineEdit*>(); }
};

TEST(GridViewText, Windows1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
    // The bytes where 1252 differs from Latin-1.
    EXPECT_EQ(fromAnsi("\x80\x85\x93\x94\x9F"), QString::fromUtf8("€…“”Ÿ"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("€ é ™")), "\x80 \xE9 \x99");
    EXPECT_EQ(toAnsi(QString::fromUtf8("Ω😀")), "??");
}

TEST(GridViewText, NumberCellsShowTheirDecimalPlaces) {
    CellFormat f;
    f.type = CellType::Number;
    f.decimals = 3;
    EXPECT_EQ(gridview::displayText(f, "2"), QStringLiteral("2.000"));
    EXPECT_EQ(gridview::displayText(f, "-0.0001"), QStringLiteral("0.000"));
    EXPECT_EQ(gridview::displayText(f, "12abc"), QStringLiteral("12abc"));
    EXPECT_EQ(gridview::normaliseNumber("1.5", 3), "1.500");
    EXPECT_EQ(gridview::normaliseNumber("", 3), "");
}

// A number typed or held with more decimals than its cell shows is rounded
// as the program rounds every number it writes: half away from zero on the
// number as written, never by the binary value's own digits (2.675 is held
// as 2.67499999...) or to the even neighbour.
TEST(GridViewText, NumberCellsRoundHalvesAwayFromZero) {
    const struct {
        int decimals;
        const char* text;
        const char* shown;
    } cases[] = {
        {2, "0.125", "0.13"},   {2, "2.675", "2.68"},     {0, "2.5", "3"},         {0, "-2.5", "-3"},
        {0, "0.5", "1"},        {3, "1.0005", "1.001"},   {3, "-1.0005", "-1.001"}, {3, "-0.0004", "0.000"},
        {3, "-0.0005", "-0.001"}, {1, "59.95", "60.0"},   {3, "1e3", "1000.000"},  {3, "+7.25", "7.250"},
        {3, "123.4564", "123.456"}, {1, "0.05", "0.1"},   {0, "1.49", "1"},
        // A zero with a sign shows without it.
        {3, "-0", "0.000"},     {0, "-0", "0"},           {2, "-0.000", "0.00"},
        // Beyond what a number can hold, or no number at all: the text as
        // it stands, never an infinity or a wrapped-round value.
        {3, "1e309", "1e309"},  {3, "-1e309", "-1e309"},  {3, "inf", "inf"},      {3, "nan", "nan"},
        {0, "infinity", "infinity"}, {3, "51.9m", "51.9m"}, {3, "-", "-"},       {3, "MH12", "MH12"},
    };
    for (const auto& c : cases) {
        CellFormat f;
        f.type = CellType::Number;
        f.decimals = c.decimals;
        EXPECT_EQ(gridview::displayText(f, c.text).toStdString(), c.shown) << c.text << " to " << c.decimals;
        EXPECT_EQ(gridview::normaliseNumber(c.text, c.decimals), c.shown) << c.text << " to " << c.decimals;
    }
    // The largest numbers a cell can hold show whole, in the 15 significant
    // digits of every number the program writes: 1e308 is a one and 308
    // noughts; the largest double, 1.7976931348623157e308, has 309 digits
    // before its point, of which 179769313486232 are kept (the 16th, a 5,
    // rounds the 15th up) and 294 become noughts.
    CellFormat f3;
    f3.type = CellType::Number;
    f3.decimals = 3;
    EXPECT_EQ(gridview::displayText(f3, "1e308").toStdString(), "1" + std::string(308, '0') + ".000");
    EXPECT_EQ(gridview::normaliseNumber("-1.7976931348623157e308", 3),
              "-179769313486232" + std::string(294, '0') + ".000");
}

TEST(GridView, TypingEditsTheCellWithTheModelsEvents) {
    Fixture f;
    f.g.setText(1, 2, 3, "old");
    f.g.setActiveCell(2, 3);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(2, 3));

    type(f.table(), QStringLiteral("12.5"));
    ASSERT_TRUE(f.view->isEditing());
    EXPECT_EQ(f.g.editText(), "12.5");
    key(f.table(), Qt::Key_Return);

    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.text(1, 2, 3), "12.5");
    const std::vector<std::string> want{"before 2 3 2", "edit 2 3 1 0", "edit 2 3 0 1", "change 2 3",
                                        "leave 2 3 2 4"};
    EXPECT_EQ(f.log.lines, want);
    // Enter moved the cursor down.
    EXPECT_EQ(f.g.activeRow(), 4);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(2, 4));
}

TEST(GridView, F2KeepsTheTextAndEscapeCancels) {
    Fixture f;
    f.g.setText(1, 1, 1, "keep");
    f.g.setActiveCell(1, 1);
    key(f.table(), Qt::Key_F2);
    ASSERT_TRUE(f.view->isEditing());
    ASSERT_NE(f.lineEditor(), nullptr);
    EXPECT_EQ(f.lineEditor()->text(), QStringLiteral("keep"));
    type(f.table(), QStringLiteral("X"));
    key(f.table(), Qt::Key_Escape);
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.text(1, 1, 1), "keep");
    EXPECT_EQ(f.log.count("change 1 1"), 0);
    EXPECT_EQ(f.log.count("edit 1 1 0 0"), 1);
}

// An edit started by typing replaces the cell's text, as the first key
// typed over it all would: Ctrl+Z takes the typing back to the old text
// whole, and Enter then leaves the cell as it was. In a text cell and in a
// number cell, and after Backspace, which starts an edit with nothing.
TEST(GridView, CtrlZInAnEditStartedByTypingGivesTheOldTextBack) {
    const struct {
        bool number;
        const char* old;
        const char* typed;  // "\b" Backspace
    } cases[] = {{false, "MH03", "MH33"}, {true, "12.100", "12.25"}, {false, "MH03", "7"}, {false, "MH03", "\b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f;
        if (c.number) {
            f.g.setCellType(1, CellRange::cell(2, 3), CellType::Number);
            f.g.setDecimals(1, CellRange::cell(2, 3), 3);
        }
        f.g.setText(1, 2, 3, c.old);
        f.g.setActiveCell(2, 3);
        if (std::string(c.typed) == "\b") key(f.table(), Qt::Key_Backspace);
        else type(f.table(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(f.view->isEditing());
        ASSERT_NE(f.lineEditor(), nullptr);
        // The grid has what the editor shows, the first key's edit too.
        const std::string typed = std::string(c.typed) == "\b" ? "" : c.typed;
        EXPECT_EQ(f.lineEditor()->text().toStdString(), typed);
        EXPECT_EQ(f.g.editText(), typed);
        key(f.lineEditor(), Qt::Key_Z, {}, Qt::ControlModifier);
        EXPECT_EQ(f.lineEditor()->text().toStdString(), c.old);
        EXPECT_EQ(f.g.editText(), c.old);
        key(f.table(), Qt::Key_Return);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.text(1, 2, 3), c.old);
        EXPECT_EQ(f.log.count("change 2 3"), 0);
    }
}

TEST(GridView, SetDataIsTheUsersEdit) {
    Fixture f;
    auto* m = f.view->sheetModel();
    EXPECT_TRUE(m->setData(f.view->cellIndex(4, 5), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_EQ(f.g.text(1, 4, 5), "abc");
    EXPECT_EQ(f.log.count("change 4 5"), 1);
    // The same text again is no change.
    EXPECT_TRUE(m->setData(f.view->cellIndex(4, 5), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_EQ(f.log.count("change 4 5"), 1);
}

TEST(GridView, LockedStaticAndCancelledCellsRefuseTheEdit) {
    Fixture f;
    f.g.setLocked(1, CellRange::column(2), true);
    f.g.setProtect(1, true);
    f.g.setCellType(1, CellRange::cell(3, 1), CellType::Static);
    f.g.setText(1, 2, 1, "L");
    f.g.setText(1, 3, 1, "S");
    bool cancelCol4 = true;
    f.g.events().beforeEditMode = [&](std::int32_t c, std::int32_t, int, bool& cancel) { cancel = cancelCol4 && c == 4; };

    struct Case {
        std::int32_t col;
        const char* text;
    } cases[] = {{2, "L"}, {3, "S"}, {4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        f.g.setActiveCell(c.col, 1);
        type(f.table(), QStringLiteral("z"));
        EXPECT_FALSE(f.view->isEditing());
        key(f.table(), Qt::Key_F2);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_FALSE(f.view->sheetModel()->setData(f.view->cellIndex(c.col, 1), QStringLiteral("z")));
        EXPECT_EQ(f.g.text(1, c.col, 1), c.text);
    }
    EXPECT_TRUE(f.log.lines.empty() || f.log.count("change 2 1") + f.log.count("change 3 1") == 0);
    EXPECT_FALSE(f.view->sheetModel()->flags(f.view->cellIndex(2, 1)) & Qt::ItemIsEditable);
}

TEST(GridView, CopyAndPasteRoundTripABlock) {
    Fixture f;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) f.g.setText(1, c, r, "r" + std::to_string(r) + "c" + std::to_string(c) + "\x80");
    auto* sm = f.table()->selectionModel();
    f.g.setActiveCell(1, 1);
    sm->select(QItemSelection(f.view->cellIndex(1, 1), f.view->cellIndex(2, 3)), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::block(1, 1, 2, 3));
    f.view->copy();
    EXPECT_EQ(toAnsi(QApplication::clipboard()->text()), f.g.copyText(1, CellRange::block(1, 1, 2, 3)));

    // Paste at (4,5); (5,6) is locked on a protected sheet and keeps its text.
    f.g.setLocked(1, CellRange::cell(5, 6), true);
    f.g.setProtect(1, true);
    f.g.setText(1, 5, 6, "locked");
    key(f.table(), Qt::Key_Down, {}, Qt::NoModifier);  // any move first clears the block
    f.table()->setCurrentIndex(f.view->cellIndex(4, 5));
    ASSERT_EQ(f.g.activeCol(), 4);
    key(f.table(), Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(f.g.text(1, 4, 5), "r1c1\x80");
    EXPECT_EQ(f.g.text(1, 5, 5), "r1c2\x80");
    EXPECT_EQ(f.g.text(1, 4, 7), "r3c1\x80");
    EXPECT_EQ(f.g.text(1, 5, 7), "r3c2\x80");
    EXPECT_EQ(f.g.text(1, 5, 6), "locked");
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::block(4, 5, 5, 7));
}

// A note of two lines copied with Ctrl+C and pasted with Ctrl+V lands in one
// cell: the cells below and beside the one pasted into keep their text.
TEST(GridView, ACellOfTwoLinesPastesIntoOneCell) {
    Fixture f;
    f.g.setText(1, 1, 1, "Backdrop\r\nchamber");
    f.g.setText(1, 2, 1, "MH1");
    f.g.setText(1, 4, 6, "MH2");
    f.g.setText(1, 5, 5, "12.5");
    auto* sm = f.table()->selectionModel();
    f.g.setActiveCell(1, 1);
    sm->select(QItemSelection(f.view->cellIndex(1, 1), f.view->cellIndex(1, 1)), QItemSelectionModel::ClearAndSelect);
    key(f.table(), Qt::Key_C, {}, Qt::ControlModifier);
    EXPECT_EQ(toAnsi(QApplication::clipboard()->text()), "\"Backdrop\r\nchamber\"\r\n");

    key(f.table(), Qt::Key_Down, {}, Qt::NoModifier);
    f.table()->setCurrentIndex(f.view->cellIndex(4, 5));
    ASSERT_EQ(f.g.activeCol(), 4);
    key(f.table(), Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(f.g.text(1, 4, 5), "Backdrop\r\nchamber");
    EXPECT_EQ(f.g.text(1, 4, 6), "MH2");
    EXPECT_EQ(f.g.text(1, 5, 5), "12.5");
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::cell(4, 5));
}

TEST(GridView, DeleteEmptiesTheEditableCellsOfTheSelection) {
    Fixture f;
    for (int c = 1; c <= 3; ++c) f.g.setText(1, c, 2, "x");
    f.g.setLocked(1, CellRange::cell(2, 2), true);
    f.g.setProtect(1, true);
    f.g.setActiveCell(1, 2);
    f.table()->selectionModel()->select(QItemSelection(f.view->cellIndex(1, 2), f.view->cellIndex(3, 2)),
                                        QItemSelectionModel::ClearAndSelect);
    // A keyDown handler that swallows Delete stops it.
    f.g.events().keyDown = [](int& k, int) {
        if (k == 46) k = 0;
    };
    key(f.table(), Qt::Key_Delete);
    EXPECT_EQ(f.g.text(1, 1, 2), "x");
    f.g.events().keyDown = nullptr;
    key(f.table(), Qt::Key_Delete);
    EXPECT_EQ(f.g.text(1, 1, 2), "");
    EXPECT_EQ(f.g.text(1, 2, 2), "x");
    EXPECT_EQ(f.g.text(1, 3, 2), "");
    EXPECT_EQ(f.log.count("change 1 2"), 1);
    EXPECT_EQ(f.log.count("change 3 2"), 1);
    EXPECT_EQ(f.g.activeCol(), 1);
}

TEST(GridView, HandlersThatMoveTheCursorOrGrowTheSheetAreFollowed) {
    Fixture f(3, 4);
    // Down on the last row adds a row (as the worksheets do), then moves.
    f.g.events().keyDown = [&](int& k, int) {
        if (k == 40 && f.g.activeRow() == f.g.maxRows(1)) f.g.setMaxRows(1, f.g.maxRows(1) + 1);
        // Right at the end of an edited text leaves the cell for the next.
        if (k == 39 && f.g.editMode() && f.g.editCaret() == static_cast<int>(f.g.editText().size())) {
            const std::int32_t c = f.g.activeCol() + 1, r = f.g.activeRow();
            f.g.setEditMode(false);
            f.g.setActiveCell(c, r);
        }
    };
    f.g.setActiveCell(1, 3);
    key(f.table(), Qt::Key_Down);
    EXPECT_EQ(f.view->sheetModel()->rowCount(), 4);
    EXPECT_EQ(f.g.activeRow(), 4);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(1, 4));

    type(f.table(), QStringLiteral("ab"));
    key(f.table(), Qt::Key_Right);
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.text(1, 1, 4), "ab");
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(2, 4));
}

// A move the program refuses, going to another cell of its own choosing
// instead (a node ID that must be put right first), shows the cell it chose.
TEST(GridView, AMoveTheProgramRefusesShowsTheCellItChose) {
    Fixture f(10, 4);
    f.g.setActiveCell(2, 3);
    f.g.events().leaveCell = [&](std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool& cancel) {
        cancel = true;
        f.g.setActiveCell(1, 3);
    };
    click(f.table()->viewport(), f.table()->visualRect(f.view->cellIndex(4, 7)).center());
    EXPECT_EQ(f.g.activeCol(), 1);
    EXPECT_EQ(f.g.activeRow(), 3);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(1, 3));

    // A click the program answers by moving the cursor on: the view shows
    // where it went.
    f.g.events().leaveCell = nullptr;
    f.g.events().click = [&](std::int32_t c, std::int32_t r) {
        if (c == 4) f.g.setActiveCell(1, r);
    };
    click(f.table()->viewport(), f.table()->visualRect(f.view->cellIndex(4, 7)).center());
    EXPECT_EQ(f.g.activeCol(), 1);
    EXPECT_EQ(f.g.activeRow(), 7);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(1, 7));
}

// A move the program refuses keeps the user on a cell marked for a value
// it could not use: the cell's note goes on the status bar.
TEST(GridView, ARefusedMoveShowsTheNoteOfTheCellTheUserStaysOn) {
    HeadlessUi recorded(false);
    UiOverride useRecorded(recorded);
    Fixture f(10, 4);
    f.view->setCellNotes([](int s, std::int32_t c, std::int32_t r) {
        return s == 1 && c == 3 && r == 4 ? std::string("The cover level is not a number.") : std::string();
    });
    f.g.setActiveCell(3, 4);
    f.g.events().leaveCell = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool& cancel) { cancel = true; };
    click(f.table()->viewport(), f.table()->visualRect(f.view->cellIndex(2, 7)).center());
    EXPECT_EQ(f.g.activeCol(), 3);
    EXPECT_EQ(f.g.activeRow(), 4);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(3, 4));
    EXPECT_EQ(recorded.statusText(), "The cover level is not a number.");
}

TEST(GridView, MouseClicksReachTheGridInOrder) {
    Fixture f;
    f.g.setColHeaderRows(1, 2);
    f.g.setActiveCell(1, 1);
    QWidget* vp = f.table()->viewport();
    auto centre = [&](std::int32_t c, std::int32_t r) { return f.table()->visualRect(f.view->cellIndex(c, r)).center(); };

    click(vp, centre(3, 2));
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"leave 1 1 3 2", "click 3 2"}));
    f.log.lines.clear();

    // A right click reports the cell and leaves the cursor alone.
    click(vp, centre(4, 5), Qt::RightButton);
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"right 0 4 5"}));
    EXPECT_EQ(f.g.activeCol(), 3);
    f.log.lines.clear();

    // A double click edits the cell, keeping its text.
    f.g.setText(1, 3, 2, "abc");
    mouse(vp, QEvent::MouseButtonDblClick, centre(3, 2));
    ASSERT_TRUE(f.view->isEditing());
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"dbl 3 2", "before 3 2 0", "edit 3 2 1 0"}));
    EXPECT_EQ(f.lineEditor()->text(), QStringLiteral("abc"));
    f.log.lines.clear();

    // A leave-cell handler that cancels keeps the cursor; the edit was
    // committed first.
    f.g.events().leaveCell = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool& cancel) { cancel = true; };
    click(vp, centre(5, 5));
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.activeCol(), 3);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(3, 2));

    // Header clicks name the header row clicked.
    f.log.lines.clear();
    QHeaderView* h = f.table()->horizontalHeader();
    const int x = h->sectionViewportPosition(1) + 5;
    click(h->viewport(), QPoint(x, 3));
    click(h->viewport(), QPoint(x, h->height() - 3));
    EXPECT_EQ(f.log.count("click 2 -1000"), 1);
    EXPECT_EQ(f.log.count("click 2 -999"), 1);
}

TEST(GridView, SheetTabsRaiseSheetChangedAndShowTheSheet) {
    Fixture f;
    f.g.setSheetName(2, "Pipes");
    f.g.setText(2, 1, 1, "on two");
    EXPECT_EQ(f.view->tabBar()->tabText(1), QStringLiteral("Pipes"));
    f.view->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(f.g.activeSheet(), 2);
    EXPECT_EQ(f.view->shownSheet(), 2);
    EXPECT_EQ(f.log.count("sheet 1 2"), 1);
    EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(1, 1)).toString(), QStringLiteral("on two"));
    // The program switching sheets raises nothing and the view follows.
    f.g.setActiveSheet(1);
    EXPECT_EQ(f.view->tabBar()->currentIndex(), 0);
    EXPECT_EQ(f.log.count("sheet 2 1"), 0);
}

// Sheets renamed or added while one is shown leave its tab the chosen one.
TEST(GridView, TheShownSheetsTabStaysChosenWhenSheetsChange) {
    Grid g(3);
    for (int s = 1; s <= 3; ++s) g.setMaxRows(s, 10);
    GridView view(g);
    view.show();
    g.setActiveSheet(2);
    ASSERT_EQ(view.tabBar()->currentIndex(), 1);
    g.setSheetName(1, "Nodes");
    g.setSheetName(3, "Node Components");
    EXPECT_EQ(view.tabBar()->currentIndex(), 1);
    EXPECT_EQ(view.shownSheet(), 2);
    EXPECT_EQ(g.activeSheet(), 2);
    g.setActiveSheet(1);
    g.setSheetName(2, "Pipes");
    EXPECT_EQ(view.tabBar()->currentIndex(), 0);
    EXPECT_EQ(view.shownSheet(), 1);
}

TEST(GridView, ComboNumberAndCheckCells) {
    Fixture f;
    f.g.setCellType(1, CellRange::cell(1, 1), CellType::ComboBox);
    f.g.setComboList(1, CellRange::cell(1, 1), "MH1\tMH2\tMH3");
    f.g.setCellType(1, CellRange::cell(2, 1), CellType::Number);
    f.g.setDecimals(1, CellRange::cell(2, 1), 3);
    f.g.setCellType(1, CellRange::cell(3, 1), CellType::CheckBox);

    f.g.setActiveCell(1, 1);
    key(f.table(), Qt::Key_F2);
    auto* cb = f.table()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 3);
    EXPECT_TRUE(cb->view()->isVisible());  // the list opens with the edit
    cb->hidePopup();
    cb->setCurrentIndex(1);
    EXPECT_EQ(f.log.count("combo 1 1"), 1);
    key(f.table(), Qt::Key_Tab);
    EXPECT_EQ(f.g.text(1, 1, 1), "MH2");
    EXPECT_EQ(f.g.activeCol(), 2);

    type(f.table(), QStringLiteral("1.5"));
    key(f.table(), Qt::Key_Tab);
    EXPECT_EQ(f.g.text(1, 2, 1), "1.500");

    key(f.table(), Qt::Key_Space);
    EXPECT_EQ(f.g.text(1, 3, 1), "1");
    EXPECT_EQ(f.log.count("change 3 1"), 1);
    EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(3, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
}

// A number cell holding more decimals than it shows (as the program writes
// them) shows the number rounded half away from zero, as the program's own
// texts round it; opening the cell with F2 and leaving it with Enter keeps
// the number the user saw.
TEST(GridView, ANumberWithMoreDecimalsShowsAndKeepsItsRoundedHalf) {
    Fixture f;
    f.g.setCellType(1, CellRange::cell(2, 1), CellType::Number);
    f.g.setDecimals(1, CellRange::cell(2, 1), 2);
    f.g.setCellType(1, CellRange::cell(2, 2), CellType::Number);
    f.g.setDecimals(1, CellRange::cell(2, 2), 3);
    f.g.setText(1, 2, 1, "2.675");
    f.g.setText(1, 2, 2, "1.2345");
    auto shown = [&](std::int32_t col, std::int32_t row) {
        return f.view->sheetModel()->data(f.view->cellIndex(col, row), Qt::DisplayRole).toString().toStdString();
    };
    EXPECT_EQ(shown(2, 1), "2.68");
    EXPECT_EQ(shown(2, 2), "1.235");

    f.g.setActiveCell(2, 1);
    key(f.table(), Qt::Key_F2);
    ASSERT_TRUE(f.view->isEditing());
    key(f.table(), Qt::Key_Return);
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.text(1, 2, 1), "2.68");
    EXPECT_EQ(f.g.activeRow(), 2);
    key(f.table(), Qt::Key_F2);
    key(f.table(), Qt::Key_Return);
    EXPECT_EQ(f.g.text(1, 2, 2), "1.235");
}

TEST(GridView, ABeforeEditHandlerCanTurnTheCellIntoAList) {
    // As the worksheets offer library IDs: the handler empties a typed-over
    // cell, makes it a list and puts the old text back.
    Fixture f;
    f.g.setText(1, 2, 2, "MH2");
    f.g.events().beforeEditMode = [&](std::int32_t c, std::int32_t r, int action, bool&) {
        const std::string old = f.g.text(1, c, r);
        if (action == 2) f.g.setText(1, c, r, "");
        f.g.setCellType(1, CellRange::cell(c, r), CellType::ComboBox);
        f.g.setComboList(1, CellRange::cell(c, r), "MH1\tMH2");
        f.g.setText(1, c, r, old);
    };
    f.g.setActiveCell(2, 2);
    type(f.table(), QStringLiteral("x"));
    auto* cb = f.table()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->currentText(), QStringLiteral("MH2"));
    key(f.table(), Qt::Key_Escape);
    EXPECT_EQ(f.g.text(1, 2, 2), "MH2");
}

// A list cell that also takes typing, as the worksheets offer library IDs:
// what is typed is kept, completed from the list while it grows; an item
// that is the start of a longer one stays itself; Delete drops what the
// list added; Escape gives the edit up, and Ctrl+Z gives the old text back.
TEST(GridView, AListThatTakesTypingKeepsWhatIsTyped) {
    struct Case {
        const char* keys;  // "~" Delete, "\n" Enter, "!" Escape, "^" Ctrl+Z
        const char* kept;
    } cases[] = {
        {"MH2 A\n", "MH2 A"},
        {"mh2 a\n", "mh2 a"},  // letter case is the logic's business
        {"MH1\n", "MH1"},      // not MH10
        {"MH\n", "MH1"},       // completed
        {"MH2\n", "MH2 A"},
        {"MH~\n", "MH"},       // completion dropped
        {"MH10~\n", "MH10"},
        {"X9\n", "X9"},
        {"MH1!", "OLD"},
        {"MH2^\n", "OLD"},    // Ctrl+Z: the text as the edit began
        {"MH10^\n", "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Fixture f;
        f.g.setText(1, 2, 2, "OLD");
        f.g.events().beforeEditMode = [&](std::int32_t col, std::int32_t row, int action, bool&) {
            const std::string old = f.g.text(1, col, row);
            if (action == 2) f.g.setText(1, col, row, "");
            f.g.setCellType(1, CellRange::cell(col, row), CellType::ComboBox);
            f.g.setComboList(1, CellRange::cell(col, row), "MH1\tMH10\tMH2 A\tMH3");
            f.g.setComboEditable(1, CellRange::cell(col, row), true);
            f.g.setText(1, col, row, old);
        };
        f.g.setActiveCell(2, 2);
        for (const char* k = c.keys; *k; ++k) {
            const QChar ch = QLatin1Char(*k);
            if (*k == '~') key(f.table(), Qt::Key_Delete);
            else if (*k == '\n') key(f.table(), Qt::Key_Return);
            else if (*k == '!') key(f.table(), Qt::Key_Escape);
            else if (*k == '^') key(f.table(), Qt::Key_Z, {}, Qt::ControlModifier);
            else if (*k == ' ') key(f.table(), Qt::Key_Space, QStringLiteral(" "));
            else if (ch.isDigit()) key(f.table(), Qt::Key_0 + (*k - '0'), QString(ch));
            else key(f.table(), Qt::Key_A + (ch.toUpper().unicode() - 'A'), QString(ch));
        }
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.text(1, 2, 2), c.kept);
    }
}

// While typed, the completed part follows the caret, selected; the list's
// current item is the one the text names.
TEST(GridView, AListThatTakesTypingShowsItsCompletionSelected) {
    Fixture f;
    f.g.setCellType(1, CellRange::cell(1, 1), CellType::ComboBox);
    f.g.setComboList(1, CellRange::cell(1, 1), "F1A_1200\tF1A_1200BRICK\tF3A_1200");
    f.g.setComboEditable(1, CellRange::cell(1, 1), true);
    f.g.setText(1, 1, 1, "F3A_1200");
    f.g.setActiveCell(1, 1);
    key(f.table(), Qt::Key_F2);
    auto* cb = f.table()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    ASSERT_TRUE(cb->isEditable());
    EXPECT_FALSE(cb->view()->isVisible());  // typing goes to the cell, the list opens on demand
    EXPECT_EQ(cb->currentIndex(), 2);
    EXPECT_EQ(cb->currentText(), "F3A_1200");
    key(f.table(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    type(f.table(), QStringLiteral("f1"));
    cb = f.table()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->lineEdit()->text(), "f1A_1200");
    EXPECT_EQ(cb->lineEdit()->selectedText(), "A_1200");
    EXPECT_EQ(f.g.editText(), "f1A_1200");
    key(f.table(), Qt::Key_Backspace);  // the selection goes
    EXPECT_EQ(cb->lineEdit()->text(), "f1");
    type(f.table(), QStringLiteral("a_1200b"));
    EXPECT_EQ(cb->lineEdit()->text(), "f1a_1200bRICK");
    key(f.table(), Qt::Key_Return);
    EXPECT_EQ(f.g.text(1, 1, 1), "f1a_1200bRICK");
    // Typed over again and completed, Ctrl+Z: the box and the grid have the
    // text the cell had, and Enter leaves it so.
    f.g.setActiveCell(1, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    type(f.table(), QStringLiteral("f3"));
    cb = f.table()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    ASSERT_EQ(cb->lineEdit()->text(), "f3A_1200");
    key(f.table(), Qt::Key_Z, {}, Qt::ControlModifier);
    EXPECT_EQ(cb->lineEdit()->text(), "f1a_1200bRICK");
    EXPECT_EQ(f.g.editText(), "f1a_1200bRICK");
    key(f.table(), Qt::Key_Return);
    EXPECT_EQ(f.g.text(1, 1, 1), "f1a_1200bRICK");
}

TEST(GridView, ReportsRepaintAndAreHeldWhileReDrawIsOff) {
    Fixture f;
    int changed = 0;
    QObject::connect(f.view->sheetModel(), &QAbstractItemModel::dataChanged, [&] { ++changed; });
    f.g.setReDraw(false);
    for (int r = 1; r <= 5; ++r) f.g.setText(1, 1, r, "t");
    EXPECT_EQ(changed, 0);
    f.g.setReDraw(true);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(1, 5)).toString(), QStringLiteral("t"));
}

TEST(GridView, LayoutFollowsTheGrid) {
    Fixture f;
    f.g.setColWidth(1, 2, 1440);
    f.g.setColHidden(1, 3, true);
    f.g.setRowHidden(1, 4, true);
    f.g.setRowHeight(1, 5, 510);
    f.g.addCellSpan(1, 1, 6, 2, 2);
    f.g.setColsFrozen(1, 2);
    const int inch = f.view->logicalDpiX();
    EXPECT_EQ(f.table()->columnWidth(1), inch);
    EXPECT_TRUE(f.table()->isColumnHidden(2));
    EXPECT_TRUE(f.table()->isRowHidden(3));
    EXPECT_EQ(f.table()->rowHeight(4), f.view->twipsToPixelsY(510));
    EXPECT_EQ(f.table()->columnSpan(5, 0), 2);
    EXPECT_EQ(f.table()->rowSpan(5, 0), 2);
    // The span stands in the frozen columns' overlay too, made after it.
    EXPECT_EQ(f.view->frozenView()->columnSpan(5, 0), 2);
    EXPECT_EQ(f.view->frozenView()->rowSpan(5, 0), 2);
    EXPECT_TRUE(f.view->frozenView()->isVisible());
    EXPECT_TRUE(f.view->frozenView()->isColumnHidden(2));
    EXPECT_FALSE(f.view->frozenView()->isColumnHidden(1));
    // Two header rows make the header two rows high.
    f.g.setColHeaderRows(1, 2);
    f.g.setRowHeight(1, grid::kHeaderRow1, 300);
    f.g.setRowHeight(1, grid::kHeaderRow2, 300);
    EXPECT_EQ(f.table()->horizontalHeader()->sizeHint().height(), 2 * f.view->twipsToPixelsY(300));
    // A cell of a frozen column is edited in the overlay.
    f.g.setActiveCell(1, 1);
    key(f.table(), Qt::Key_F2);
    ASSERT_TRUE(f.view->isEditing());
    EXPECT_NE(f.view->frozenView()->findChild<QLineEdit*>(), nullptr);
    key(f.table(), Qt::Key_Escape);
    // Showing another sheet and back rounds no width.
    f.view->tabBar()->setCurrentIndex(1);
    f.view->tabBar()->setCurrentIndex(0);
    for (int c = 4; c <= 6; ++c) EXPECT_EQ(f.g.colWidth(1, c), grid::kDefaultColWidth);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(f.g.colWidth(2, c), grid::kDefaultColWidth);
    // The user's column width goes back to the grid in twips.
    f.table()->horizontalHeader()->resizeSection(0, inch / 2);
    EXPECT_NEAR(f.g.colWidth(1, 1), 720, 1);
}

// A sheet the user has not sized shows every row and column at the default
// sizes, so the cell under the mouse is the one those sizes put there, and the
// column header is as high as its title row, the cells starting right under it.
TEST(GridView, ASheetAtItsDefaultSizesIsClickedWhereTheSizesPutItsCells) {
    Fixture f(30, 8);
    QTableView* t = f.table();
    const int rowPx = f.view->twipsToPixelsY(grid::kDefaultRowHeight);
    const int colPx = f.view->twipsToPixelsX(grid::kDefaultColWidth);
    ASSERT_GT(rowPx, 1);
    for (int r = 0; r < 30; ++r) EXPECT_EQ(t->rowHeight(r), rowPx) << "row " << r + 1;
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t->columnWidth(c), colPx) << "column " << c + 1;
    QHeaderView* h = t->horizontalHeader();
    const int titlePx = f.view->twipsToPixelsY(f.g.rowHeight(1, grid::kHeaderRow1));
    EXPECT_EQ(h->height(), titlePx);
    EXPECT_EQ(t->viewport()->geometry().top(), h->geometry().bottom() + 1);

    f.g.setActiveCell(1, 1);
    f.log.lines.clear();
    // The middle of column 4, row 6, reckoned from the default sizes alone.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * colPx + colPx / 2, 5 * rowPx + rowPx / 2));
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"leave 1 1 4 6", "click 4 6"}));
    EXPECT_EQ(f.g.activeCol(), 4);
    EXPECT_EQ(f.g.activeRow(), 6);
    // Two pixels above the cells is the title row of column 2.
    f.log.lines.clear();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(colPx + colPx / 2, titlePx - 2));
    EXPECT_EQ(f.log.count("click 2 -1000"), 1);
}

// A wide sheet without frozen rows or columns is shown by one table: the
// overlays of the frozen rows and columns are made when the sheet first
// freezes some, and it then shows as a view made over it frozen shows it.
// Frozen, unfrozen and frozen again, the overlays of the frozen columns show
// exactly the frozen columns the user has not hidden.
TEST(GridViewFrozen, PanesFrozenAfterTheStartShowAsFrozenFromTheStart) {
    const auto fill = [](Grid& g) {
        g.setMaxRows(1, 30);
        g.setMaxCols(1, 300);
        for (int r = 1; r <= 30; ++r) {
            g.setText(1, 1, r, "MH" + std::to_string(r));
            g.setText(1, 2, r, std::to_string(60 - r) + ".125");
            g.setText(1, 4, r, "S" + std::to_string(r));
        }
        g.setColHidden(1, 3, true);
        g.setRowHeight(1, 2, 400);
    };
    const auto tables = [](const GridView& v) { return v.findChildren<QTableView*>().size(); };
    struct Case {
        std::int32_t cols, rows;
    } cases[] = {{2, 0}, {0, 2}, {4, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " columns, " + std::to_string(c.rows) + " rows");
        Grid g(1);
        fill(g);
        GridView view(g);
        view.resize(640, 400);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(tables(view), 1);
        g.setColsFrozen(1, c.cols);
        g.setRowsFrozen(1, c.rows);
        QApplication::processEvents();
        EXPECT_EQ(tables(view), c.cols > 0 || c.rows > 0 ? 4 : 1);
        Grid fresh(1);
        fill(fresh);
        fresh.setColsFrozen(1, c.cols);
        fresh.setRowsFrozen(1, c.rows);
        GridView other(fresh);
        other.resize(640, 400);
        other.show();
        QApplication::processEvents();
        EXPECT_EQ(tables(other), c.cols > 0 || c.rows > 0 ? 4 : 1);
        EXPECT_EQ(view.grab().toImage(), other.grab().toImage());
        EXPECT_EQ(view.frozenView()->isVisible(), c.cols > 0);
        EXPECT_EQ(view.frozenRowsView()->isVisible(), c.rows > 0);
        EXPECT_EQ(view.frozenCornerView()->isVisible(), c.cols > 0 && c.rows > 0);
    }

    Grid g(1);
    fill(g);
    GridView view(g);
    view.resize(640, 400);
    view.show();
    // Unfrozen, the overlays are hidden and their columns left as they were
    // (a wide sheet is not hidden column by column in tables nobody sees).
    struct Step {
        std::int32_t cols;
        std::vector<int> shown;  // the columns the column overlays show, left to right
    } steps[] = {{2, {1, 2}}, {0, {1, 2}}, {4, {1, 2, 4}}, {1, {1}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.cols);
        g.setColsFrozen(1, step.cols);
        QApplication::processEvents();
        EXPECT_EQ(view.frozenView()->isVisible(), step.cols > 0);
        for (QTableView* overlay : {view.frozenView(), view.frozenCornerView()}) {
            std::vector<int> shown;
            for (int col = 1; col <= 300; ++col)
                if (!overlay->isColumnHidden(col - 1)) shown.push_back(col);
            EXPECT_EQ(shown, step.shown);
        }
    }
}

TEST(GridView, TopRowAndLeftColKeepInStepWithScrolling) {
    Fixture f(200, 40);
    QApplication::processEvents();  // the table lays itself out
    QTableView* t = f.table();
    // The user scrolls: the grid hears of it.
    t->verticalScrollBar()->setValue(50);
    EXPECT_EQ(f.g.topRow(1), 51);
    t->horizontalScrollBar()->setValue(t->horizontalHeader()->sectionPosition(7));
    EXPECT_EQ(f.g.leftCol(1), 8);
    // The program sets them: the view scrolls.
    f.g.setTopRow(1, 120);
    EXPECT_EQ(t->rowAt(0), 119);
    f.g.setLeftCol(1, 3);
    EXPECT_EQ(t->columnAt(0), 2);
    // Moving the cursor out of view scrolls, and the grid follows.
    f.g.setActiveCell(1, 10);
    EXPECT_LE(f.g.topRow(1), 10);
    EXPECT_EQ(f.g.topRow(1), t->rowAt(0) + 1);
    // Each sheet keeps its own.
    f.view->tabBar()->setCurrentIndex(1);
    EXPECT_EQ(f.g.topRow(2), 1);
    f.view->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(f.g.topRow(1), t->rowAt(0) + 1);
}

// A sheet of 600 rows with rows 1-2 frozen and coloured, scrolled to row 500.
struct FrozenFixture : Fixture {
    static constexpr std::int32_t kRed = Rgb(220, 0, 0);
    FrozenFixture() : Fixture(600, 30) {
        g.setBackColor(1, CellRange::rows(1, 2), kRed);
        for (int c = 1; c <= 30; ++c) g.setText(1, c, 1, "T" + std::to_string(c));
        g.setRowsFrozen(1, 2);
        QApplication::processEvents();
        g.setTopRow(1, 500);
        log.lines.clear();
    }
    QTableView* top() const { return view->frozenRowsView(); }
    // The colour the view shows at a point of one of its tables.
    QColor shown(QWidget* w, QPoint p) const {
        const QImage img = view->grab().toImage();
        return img.pixelColor(w->mapTo(view.get(), p) * img.devicePixelRatio());
    }
};

// Every frozen row, the last too, has its own height in the overlay of the
// frozen rows; the overlay of the frozen columns stays as tall as the
// table when the table alone changes size (the sheet tabs hidden).
TEST(GridViewFrozen, OverlaysFollowTheFrozenRowsSizesAndTheTablesSize) {
    Fixture f(40, 8);
    f.g.setRowsFrozen(1, 2);
    f.g.setColsFrozen(1, 2);
    f.g.setRowHeight(1, 1, 400);
    f.g.setRowHeight(1, 2, 510);
    QApplication::processEvents();
    EXPECT_EQ(f.view->frozenRowsView()->rowHeight(0), f.view->twipsToPixelsY(400));
    EXPECT_EQ(f.view->frozenRowsView()->rowHeight(1), f.view->twipsToPixelsY(510));
    EXPECT_EQ(f.view->frozenCornerView()->rowHeight(1), f.view->twipsToPixelsY(510));
    QTableView* cols = f.view->frozenView();
    const int before = f.table()->viewport()->height();
    f.view->setTabsShown(false);
    QApplication::processEvents();
    ASSERT_GT(f.table()->viewport()->height(), before);
    EXPECT_EQ(cols->height(), f.table()->viewport()->height() + f.table()->horizontalHeader()->height());
}

TEST(GridViewFrozen, FrozenRowsStayOnTopWhileTheSheetScrolls) {
    FrozenFixture f;
    QTableView* t = f.table();
    // The scrolling part shows row 500 first, right below rows 1 and 2.
    EXPECT_EQ(t->rowAt(0), 499);
    EXPECT_EQ(f.g.topRow(1), 500);
    ASSERT_TRUE(f.top()->isVisible());
    // The overlay fills the column header's room below its header row,
    // just above the scrolling part: rows 1 and 2, then a dividing line.
    const QRect over = f.top()->geometry();
    EXPECT_EQ(over.bottom() + 1, t->viewport()->geometry().top());
    EXPECT_EQ(f.top()->rowAt(0), 0);
    EXPECT_EQ(f.top()->rowAt(2 * t->rowHeight(0) - 1), 1);
    EXPECT_GE(over.height(), 2 * t->rowHeight(0));
    EXPECT_LE(over.height(), 2 * t->rowHeight(0) + 3);
    const int titleBottom = t->frameWidth() + t->horizontalHeader()->height() - over.height();
    EXPECT_EQ(over.top(), titleBottom);
    EXPECT_GT(titleBottom, t->frameWidth());
    // Its row headers stand where the table's do.
    EXPECT_EQ(f.top()->verticalHeader()->width(), t->verticalHeader()->width());
    const QRect cell = f.top()->visualRect(f.view->cellIndex(3, 2));
    EXPECT_EQ(f.shown(f.top()->viewport(), cell.center() + QPoint(0, cell.height() / 4)), QColor(220, 0, 0));
    EXPECT_NE(f.shown(t->viewport(), QPoint(cell.center().x(), 3)), QColor(220, 0, 0));

    // Sideways they scroll with the table.
    t->horizontalScrollBar()->setValue(t->horizontalHeader()->sectionPosition(10));
    EXPECT_EQ(f.top()->columnAt(0), t->columnAt(0));
    EXPECT_EQ(f.top()->columnAt(0), 10);
    // Widths and hidden columns follow the grid.
    f.g.setColWidth(1, 12, 2000);
    f.g.setColHidden(1, 13, true);
    EXPECT_EQ(f.top()->columnWidth(11), t->columnWidth(11));
    EXPECT_TRUE(f.top()->isColumnHidden(12));
    t->horizontalHeader()->resizeSection(11, 150);  // the user's width
    EXPECT_EQ(f.top()->columnWidth(11), 150);

    // The wheel over them scrolls the sheet.
    QWheelEvent wheel(QPointF(10, 10), QPointF(f.top()->viewport()->mapToGlobal(QPoint(10, 10))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.top()->viewport(), &wheel);
    EXPECT_GT(t->rowAt(0), 499);
    EXPECT_EQ(f.top()->rowAt(0), 0);
    // A hidden frozen row leaves the room of the other; with the header
    // rows hidden the frozen rows stand at the very top.
    const int before = f.top()->height();
    f.g.setRowHidden(1, 1, true);
    EXPECT_EQ(f.top()->height(), before - t->rowHeight(1));
    EXPECT_EQ(f.top()->rowAt(0), 1);
    f.g.setRowHidden(1, 1, false);
    f.g.setColHeadersShown(1, false);
    EXPECT_EQ(f.top()->geometry().top(), t->frameWidth());
    EXPECT_EQ(f.top()->geometry().bottom() + 1, t->viewport()->geometry().top());
    f.g.setColHeadersShown(1, true);

    // Up to the top, the scrolling part starts after the frozen rows.
    f.g.setTopRow(1, 1);
    EXPECT_EQ(t->rowAt(0), 2);
    EXPECT_EQ(f.g.topRow(1), 3);

    // No frozen rows: no overlay, and the table shows row 1 again.
    f.g.setRowsFrozen(1, 0);
    EXPECT_FALSE(f.top()->isVisible());
    EXPECT_EQ(t->verticalScrollBar()->minimum(), 0);
    f.g.setTopRow(1, 1);
    EXPECT_EQ(t->rowAt(0), 0);
}

TEST(GridViewFrozen, ASheetThatFitsShowsEachRowOnce) {
    // All rows fit: the scrolling part still starts after the frozen rows
    // (at its top, not with its last row at the bottom). A sheet of frozen
    // rows alone keeps its last row in the scrolling part.
    Fixture f(10, 6);
    f.g.setColsFrozen(1, 1);
    struct Case {
        std::int32_t frozen, firstScrolling;
    } cases[] = {{2, 3}, {10, 10}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frozen);
        f.g.setRowsFrozen(1, c.frozen);
        QApplication::processEvents();
        EXPECT_EQ(f.table()->rowAt(0) + 1, c.firstScrolling);
        EXPECT_EQ(f.view->frozenView()->rowAt(0) + 1, c.firstScrolling);
        EXPECT_EQ(f.table()->verticalHeader()->logicalIndexAt(0) + 1, c.firstScrolling);
        EXPECT_EQ(f.view->frozenRowsView()->isVisible(), c.frozen > 0);
        EXPECT_EQ(f.view->frozenCornerView()->isVisible(), c.frozen > 0);
    }
}

TEST(GridViewFrozen, EditsOfFrozenCellsRaiseTheModelsEvents) {
    FrozenFixture f;
    f.g.setColsFrozen(1, 1);
    QTableView* t = f.table();
    const int scrolled = t->verticalScrollBar()->value();
    // A cell of the frozen rows, and one of the corner where frozen rows
    // and columns meet: each edited in its overlay, the sheet not scrolled.
    struct Case {
        std::int32_t col, row;
        QTableView* overlay;
    } cases[] = {{3, 2, f.view->frozenRowsView()}, {1, 1, f.view->frozenCornerView()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        f.log.lines.clear();
        f.g.setActiveCell(c.col, c.row);
        EXPECT_EQ(t->verticalScrollBar()->value(), scrolled);
        type(t, QStringLiteral("7"));
        ASSERT_TRUE(f.view->isEditing());
        ASSERT_NE(c.overlay->findChild<QLineEdit*>(), nullptr);
        EXPECT_TRUE(c.overlay->findChild<QLineEdit*>()->isVisible());
        key(t, Qt::Key_Tab);
        EXPECT_EQ(f.g.text(1, c.col, c.row), "7");
        const std::vector<std::string> want{
            "before " + std::to_string(c.col) + " " + std::to_string(c.row) + " 2",
            "edit " + std::to_string(c.col) + " " + std::to_string(c.row) + " 1 0",
            "edit " + std::to_string(c.col) + " " + std::to_string(c.row) + " 0 1",
            "change " + std::to_string(c.col) + " " + std::to_string(c.row),
            "leave " + std::to_string(c.col) + " " + std::to_string(c.row) + " " + std::to_string(c.col + 1) + " " +
                std::to_string(c.row)};
        EXPECT_EQ(f.log.lines, want);
        EXPECT_EQ(t->verticalScrollBar()->value(), scrolled);
    }
    // A click on a frozen cell moves there as on any other.
    f.log.lines.clear();
    QTableView* top = f.view->frozenRowsView();
    click(top->viewport(), top->visualRect(f.view->cellIndex(4, 1)).center());
    EXPECT_EQ(f.log.lines, (std::vector<std::string>{"leave 2 1 4 1", "click 4 1"}));
    EXPECT_EQ(t->verticalScrollBar()->value(), scrolled);
}

TEST(GridViewFrozen, TheKeyboardMovesIntoAndOutOfTheFrozenRows) {
    FrozenFixture f;
    QTableView* t = f.table();
    f.g.setTopRow(1, 1);
    f.g.setActiveCell(2, 3);
    key(t, Qt::Key_Up);
    EXPECT_EQ(f.g.activeRow(), 2);
    EXPECT_EQ(f.top()->currentIndex(), f.view->cellIndex(2, 2));
    key(t, Qt::Key_Up);
    EXPECT_EQ(f.g.activeRow(), 1);
    EXPECT_EQ(t->rowAt(0), 2);  // nothing scrolled
    key(t, Qt::Key_Down);
    key(t, Qt::Key_Down);
    EXPECT_EQ(f.g.activeRow(), 3);
    // From a frozen row, Down goes to the first scrolling row, which comes
    // into view however far down the sheet was.
    f.g.setActiveCell(2, 2);
    f.g.setTopRow(1, 500);
    key(t, Qt::Key_Down);
    EXPECT_EQ(f.g.activeRow(), 3);
    EXPECT_EQ(t->rowAt(0), 2);
    EXPECT_EQ(f.g.topRow(1), 3);
    // A block selected across the edge shows in both.
    t->selectionModel()->select(QItemSelection(f.view->cellIndex(2, 1), f.view->cellIndex(3, 4)),
                                QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::block(2, 1, 3, 4));
    EXPECT_TRUE(f.top()->selectionModel()->isSelected(f.view->cellIndex(3, 1)));
}

// A view made over a sheet already laid out (frozen rows and columns,
// header rows and row headers shown or not, a tall row) shows what a view
// made first and laid out after shows, pixel for pixel, and its headers
// have the same sections.
TEST(GridViewFrozen, AViewMadeOverALaidOutSheetShowsAsOneLaidOutAfter) {
    struct Case {
        const char* name;
        std::int32_t frozenRows, frozenCols;
        bool colHeaders, rowHeaders;
    } cases[] = {
        {"plain", 0, 0, true, true},
        {"frozen rows", 2, 0, true, true},
        {"frozen columns", 0, 2, true, true},
        {"both frozen", 2, 1, true, true},
        {"no row headers", 1, 1, true, false},
        {"no column headers", 1, 0, false, true},
        {"no headers", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layOut = [&](Grid& g) {
            g.setColHeaderRows(1, 2);
            g.setText(1, 2, grid::kHeaderRow1, "Cover");
            g.addCellSpan(1, 2, grid::kHeaderRow1, 3, 1);
            for (int col = 1; col <= 12; ++col) g.setText(1, col, grid::kHeaderRow2, "L" + std::to_string(col));
            g.setRowHeight(1, 4, 600);
            g.setColHeadersShown(1, c.colHeaders);
            g.setRowHeadersShown(1, c.rowHeaders);
            g.setRowsFrozen(1, c.frozenRows);
            g.setColsFrozen(1, c.frozenCols);
        };
        const auto fill = [](Grid& g) {
            g.setMaxRows(1, 500);
            g.setMaxCols(1, 12);
            for (int r = 1; r <= 40; ++r) {
                g.setText(1, 1, r, "MH" + std::to_string(r));
                g.setText(1, 3, r, std::to_string(100 - r) + ".250");
            }
        };
        Grid before(1), after(1);
        fill(before);
        fill(after);
        layOut(before);
        GridView first(before);
        GridView second(after);
        layOut(after);
        for (GridView* v : {&first, &second}) {
            v->resize(640, 400);
            v->show();
        }
        QApplication::processEvents();
        // The sheet's headers show as it asks; the frozen rows keep the
        // column header's room.
        EXPECT_EQ(first.tableView()->verticalHeader()->isVisible(), c.rowHeaders);
        EXPECT_EQ(first.tableView()->horizontalHeader()->isVisible(), c.colHeaders || c.frozenRows > 0);
        EXPECT_EQ(first.frozenRowsView()->isVisible(), c.frozenRows > 0);
        EXPECT_EQ(first.frozenCornerView()->isVisible(), c.frozenRows > 0 && c.frozenCols > 0);
        EXPECT_EQ(first.grab().toImage(), second.grab().toImage());
        for (auto pick : {&GridView::tableView, &GridView::frozenRowsView, &GridView::frozenCornerView}) {
            QTableView* a = (first.*pick)();
            QTableView* b = (second.*pick)();
            EXPECT_EQ(a->isVisible(), b->isVisible());
            for (auto header : {&QTableView::horizontalHeader, &QTableView::verticalHeader}) {
                EXPECT_EQ((a->*header)()->isVisible(), (b->*header)()->isVisible());
                EXPECT_EQ((a->*header)()->geometry(), (b->*header)()->geometry());
                EXPECT_EQ((a->*header)()->length(), (b->*header)()->length());
            }
        }
    }
}

// Counts the header sections the style is asked to measure.
class HeaderMeasureCount : public QProxyStyle {
public:
    explicit HeaderMeasureCount(const QString& base) : QProxyStyle(QStyleFactory::create(base)) {}
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_HeaderSection) ++measured;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    mutable int measured = 0;
};

// Making the view of a 500-row sheet measures the sections of each header
// that shows at most once (a header measures its first and last hundred):
// the table and the frozen rows' overlay show row headers, and neither is
// measured again for each change of the row and column counts while the
// tables are set up.
TEST(GridView, MakingAViewMeasuresItsHeadersOnce) {
    Grid g(1);
    g.setMaxRows(1, 500);
    g.setMaxCols(1, 12);
    for (int r = 1; r <= 500; ++r) g.setText(1, 1, r, "MH" + std::to_string(r));
    const QString styleName = QApplication::style()->name();
    auto* counting = new HeaderMeasureCount(styleName);
    QApplication::setStyle(counting);
    {
        GridView view(g);
        EXPECT_LE(counting->measured, 2 * (200 + 12));
        view.resize(640, 400);
        view.show();
        QApplication::processEvents();
        EXPECT_TRUE(view.tableView()->verticalHeader()->isVisible());
        EXPECT_TRUE(view.tableView()->horizontalHeader()->isVisible());
        EXPECT_EQ(view.tableView()->verticalHeader()->count(), 500);
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
}

// A view made over a sheet that changes before the view is first shown (the
// main window's worksheets are set up after their view is made) measures the
// row numbers of the sheet it shows, not those of the sheet it was made with:
// its row headers come with its first showing, as wide as Qt's own header
// makes them for the sheet shown, and the view looks as one made over that
// sheet.
TEST(GridView, RowHeadersAreMeasuredForTheSheetFirstShown) {
    const auto sheet = [](Grid& g, int rows) {
        g.setMaxRows(1, rows);
        g.setMaxCols(1, 12);
        for (int r = 1; r <= std::min(rows, 40); ++r) g.setText(1, 1, r, "MH" + std::to_string(r));
    };
    Grid changed(1), direct(1);
    sheet(changed, 500);
    sheet(direct, 75);
    const QString styleName = QApplication::style()->name();
    auto* counting = new HeaderMeasureCount(styleName);
    QApplication::setStyle(counting);
    {
        GridView view(changed);
        EXPECT_EQ(counting->measured, 0);
        sheet(changed, 75);
        EXPECT_EQ(counting->measured, 0);
        EXPECT_FALSE(view.tableView()->verticalHeader()->isVisible());
        view.resize(640, 400);
        view.show();
        QApplication::processEvents();
        // Each row number of the sheet shown once, nothing of the 500 rows.
        EXPECT_EQ(counting->measured, 75);
        QHeaderView* rows = view.tableView()->verticalHeader();
        EXPECT_TRUE(rows->isVisible());
        EXPECT_EQ(rows->count(), 75);
        QHeaderView plain(Qt::Vertical);
        plain.setModel(rows->model());
        plain.setFont(rows->font());
        EXPECT_EQ(rows->width(), plain.sizeHint().width());
        EXPECT_EQ(view.tableView()->viewport()->x() - view.tableView()->frameWidth(), plain.sizeHint().width());

        GridView other(direct);
        other.resize(640, 400);
        other.show();
        QApplication::processEvents();
        EXPECT_EQ(view.grab().toImage(), other.grab().toImage());
        EXPECT_EQ(rows->geometry(), other.tableView()->verticalHeader()->geometry());
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
}

// A view made over one sheet and first shown over a shorter one answers the
// mouse on the row headers the user sees: a click on the number of row 7,
// reckoned from the default row height, picks that row's header, and a click
// just right of the header's edge the first cell of the row.
TEST(GridView, RowHeadersShownAfterTheSheetChangedTakeTheClicksOnTheirRows) {
    Grid g(1);
    g.setMaxRows(1, 500);
    g.setMaxCols(1, 6);
    EventLog log;
    log.hook(g);
    GridView view(g);
    g.setMaxRows(1, 75);
    for (int r = 1; r <= 10; ++r) g.setText(1, 1, r, "MH" + std::to_string(r));
    view.resize(640, 400);
    view.show();
    QApplication::processEvents();
    QTableView* t = view.tableView();
    QHeaderView* rows = t->verticalHeader();
    ASSERT_TRUE(rows->isVisible());
    const int rowPx = view.twipsToPixelsY(grid::kDefaultRowHeight);
    ASSERT_GT(rowPx, 1);
    const int y = 6 * rowPx + rowPx / 2;
    log.lines.clear();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rows->width() - 2, y));
    EXPECT_EQ(log.count("click 0 7"), 1);
    log.lines.clear();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
    EXPECT_EQ(log.count("click 1 7"), 1);
    EXPECT_EQ(g.activeCol(), 1);
    EXPECT_EQ(g.activeRow(), 7);
    // The cells start right beside the header.
    EXPECT_EQ(t->viewport()->mapTo(t, QPoint(0, 0)).x(), rows->geometry().right() + 1);
}

// The overlays of frozen rows and columns show the headers the sheet asks
// for once the view is shown: the frozen columns their column header, the
// frozen rows their row header, as the table beside them.
TEST(GridView, FrozenOverlaysShowTheSheetsHeadersOnceShown) {
    struct Case {
        const char* name;
        bool rowHeaders, colHeaders;
    } cases[] = {
        {"both", true, true},
        {"row headers only", true, false},
        {"column headers only", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(1);
        g.setMaxRows(1, 60);
        g.setMaxCols(1, 12);
        g.setRowsFrozen(1, 2);
        g.setColsFrozen(1, 2);
        g.setRowHeadersShown(1, c.rowHeaders);
        g.setColHeadersShown(1, c.colHeaders);
        GridView view(g);
        view.resize(640, 400);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.tableView()->verticalHeader()->isVisible(), c.rowHeaders);
        EXPECT_EQ(view.frozenRowsView()->verticalHeader()->isVisible(), c.rowHeaders);
        // Frozen rows keep the column header's room.
        EXPECT_TRUE(view.tableView()->horizontalHeader()->isVisible());
        EXPECT_TRUE(view.frozenView()->horizontalHeader()->isVisible());
        if (c.rowHeaders) {
            EXPECT_EQ(view.frozenRowsView()->verticalHeader()->width(), view.tableView()->verticalHeader()->width());
        }
    }
}

// A row or column title already measured is not measured again, by the
// same table or another (a second sheet with the same row numbers and
// titles measures nothing), and every size is the one Qt's own header
// measures for the same titles, after a change of font or of the sort
// indicator as before it.
// A header's own measure of one section (protected in Qt).
struct SectionMeasure : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

TEST(GridView, HeaderTitlesAreMeasuredOnceAndAsQtMeasuresThem) {
    const auto measure = &SectionMeasure::sectionSizeFromContents;
    const auto sheet = [](Grid& g) {
        g.setMaxRows(1, 240);
        g.setMaxCols(1, 9);
        for (int r = 1; r <= 240; ++r) g.setText(1, 1, r, "MH" + std::to_string(r));
        for (int c = 1; c <= 9; ++c) g.setText(1, c, grid::kHeaderRow1, "Cover level " + std::to_string(c));
    };
    Grid first(1), second(1);
    sheet(first);
    sheet(second);
    const QString styleName = QApplication::style()->name();
    auto* counting = new HeaderMeasureCount(styleName);
    QApplication::setStyle(counting);
    {
        GridView a(first);
        a.resize(640, 400);
        a.show();
        QApplication::processEvents();
        const int measuredOnce = counting->measured;
        EXPECT_GT(measuredOnce, 0);
        GridView b(second);
        b.resize(640, 400);
        b.show();
        QApplication::processEvents();
        EXPECT_EQ(counting->measured, measuredOnce);

        struct Case {
            const char* change;
            std::function<void(QHeaderView&)> apply;
        };
        const Case cases[] = {
            {"as made", [](QHeaderView&) {}},
            {"a larger font", [](QHeaderView& h) { QFont f = h.font(); f.setPointSizeF(f.pointSizeF() * 2); h.setFont(f); }},
            {"another family", [](QHeaderView& h) { QFont f = h.font(); f.setFamily("DejaVu Serif"); h.setFont(f); }},
            {"the sort indicator", [](QHeaderView& h) { h.setSortIndicatorShown(true); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.change);
            for (auto pick : {&QTableView::verticalHeader, &QTableView::horizontalHeader}) {
                QHeaderView* ours = (b.tableView()->*pick)();
                QHeaderView plain(ours->orientation());
                plain.setModel(ours->model());
                plain.setFont(ours->font());
                c.apply(*ours);
                c.apply(plain);
                for (const int section : {0, 8, 99, 200, 239}) {
                    if (section >= ours->count()) continue;
                    EXPECT_EQ((ours->*measure)(section), (plain.*measure)(section))
                        << "section " << section;
                }
                // (Qt keeps a header's own size hint until its font or titles
                // change: as made, the two agree.)
                if (&c == &cases[0]) {
                    EXPECT_EQ(ours->QHeaderView::sizeHint(), plain.sizeHint());
                }
            }
        }
        EXPECT_GT(b.tableView()->verticalHeader()->sizeHint().width(), 0);
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
}

// A column title is drawn whole in its header cell. One too long for its
// narrow column at the cell's own size is drawn smaller, and its cell then
// looks exactly as a cell given that smaller size from the start: nothing of
// the title at the larger size shows. A title that fits keeps the cell's own
// size.
TEST(GridView, ATitleTooLongForItsColumnIsDrawnSmallerAndWhole) {
    const auto sheet = [](Grid& g) {
        g.setMaxRows(1, 20);
        g.setMaxCols(1, 4);
        g.setText(1, 1, grid::kHeaderRow1, "ID");
        g.setText(1, 2, grid::kHeaderRow1, "Distance from Invert");
        g.setText(1, 3, grid::kHeaderRow1, "Cover Level");
        g.setColWidth(1, 2, 600);  // 40 pixels: too narrow for the title at 8.25 points
        g.setColWidth(1, 3, 1500);
    };
    Grid shrunk(1), given(1);
    sheet(shrunk);
    sheet(given);
    GridView a(shrunk);
    a.resize(640, 300);
    a.show();
    QApplication::processEvents();
    const std::vector<GridView::ColumnTitle> titles = a.shownColumnTitles();
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[0].font.pointSizeF(), 8.25);
    EXPECT_EQ(titles[2].font.pointSizeF(), 8.25);
    const double smaller = titles[1].font.pointSizeF();
    EXPECT_LT(smaller, 8.25);
    EXPECT_GT(smaller, 4.0);

    const CellFormat f = shrunk.format(1, 2, grid::kHeaderRow1);
    given.setFont(1, CellRange::cell(2, grid::kHeaderRow1), f.fontName, static_cast<float>(smaller));
    GridView b(given);
    b.resize(640, 300);
    b.show();
    QApplication::processEvents();
    EXPECT_EQ(b.shownColumnTitles()[1].font.pointSizeF(), smaller);
    EXPECT_EQ(a.grab().toImage(), b.grab().toImage());
}

// Cells are drawn in the families the rest of the program draws their faces
// in, and a cell size beyond any font (a settings file's, a workbook's) is
// drawn at the largest size: the sheet still shows and paints.
TEST(GridView, CellFontsFollowTheProgramsFontTableAndStayWithinItsLargestSize) {
    Fixture f;
    struct Case {
        const char* face;
        float size;
        const char* family;
        double points;
    } cases[] = {
        {"MS Shell Dlg", 8.25f, "Liberation Sans", 8.25},   {"Segoe UI", 9, "Liberation Sans", 9},
        {"Small Fonts", 7, "Liberation Sans", 7},           {"Helvetica", 10, "Liberation Sans", 10},
        {"Arial Narrow", 12, "Liberation Sans Narrow", 12}, {"  courier new ", 10, "Liberation Mono", 10},
        {"Arial", 1e9f, "Liberation Sans", 2048},            {"Arial", 4096, "Liberation Sans", 2048},
        {"Arial", 2048, "Liberation Sans", 2048},            {"Arial", 0, "Liberation Sans", 8.25},
        {"", -3, "Liberation Sans", 8.25},                   {"Caf\xE9 Sans", 11, "Caf\u00E9 Sans", 11},
        {"Arial", 0.75f, "Liberation Sans", 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.size));
        f.g.setFont(1, CellRange::cell(2, 3), c.face, c.size);
        const QFont font = f.view->sheetModel()->data(f.view->cellIndex(2, 3), Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.family(), QString::fromUtf8(c.family));
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
    }
    // Bold and italic go with the face.
    for (const int style : {0, 1, 2, 3}) {
        f.g.setFontBold(1, CellRange::cell(2, 3), style & 1);
        f.g.setFontItalic(1, CellRange::cell(2, 3), style & 2);
        const QFont font = f.view->sheetModel()->data(f.view->cellIndex(2, 3), Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.bold(), bool(style & 1)) << style;
        EXPECT_EQ(font.italic(), bool(style & 2)) << style;
    }
    f.g.setText(1, 2, 3, "MH1");
    f.g.setFont(1, CellRange::cell(2, 3), "Arial", 1e9f);
    QApplication::processEvents();
    EXPECT_FALSE(f.view->grab().toImage().isNull());
}

// A header cell shows its format: its own back colour from edge to edge
// inside its grey lines, its title in its text colour and font size; a cell
// left white keeps the style's shaded header. Column 2's cell is the one
// formatted; column 1 is a plain one beside it.
TEST(GridView, HeaderCellsShowTheirFormats) {
    struct Shot {
        QImage image;
        QRect cell;  // column 2's header cell, in the image
    };
    const auto shoot = [](const std::function<void(Grid&)>& format, const char* title) {
        Grid g(1);
        g.setMaxRows(1, 10);
        g.setMaxCols(1, 3);
        g.setText(1, 1, grid::kHeaderRow1, "ID");
        g.setText(1, 2, grid::kHeaderRow1, title);
        g.setColWidth(1, 2, 1500);
        format(g);
        GridView view(g);
        view.resize(480, 240);
        view.show();
        QApplication::processEvents();
        QHeaderView* h = view.tableView()->horizontalHeader();
        return Shot{h->viewport()->grab().toImage(), QRect(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height())};
    };
    const CellRange cell = CellRange::cell(2, grid::kHeaderRow1);
    const QColor grey(160, 160, 160), yellow(255, 255, 0), white(255, 255, 255);
    const auto inkRows = [](const Shot& s, const std::function<bool(QColor)>& ink) {
        int rows = 0;
        for (int y = s.cell.top() + 1; y < s.cell.bottom(); ++y) {
            bool any = false;
            for (int x = s.cell.left() + 1; x < s.cell.right() && !any; ++x) any = ink(s.image.pixelColor(x, y));
            rows += any;
        }
        return rows;
    };
    const auto dark = [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; };

    const Shot plain = shoot([](Grid&) {}, "");
    ASSERT_GT(plain.cell.width(), 20);
    EXPECT_NE(plain.image.pixelColor(plain.cell.center()), white) << "the style's shading";
    EXPECT_EQ(plain.image.pixelColor(plain.cell.right(), plain.cell.center().y()), grey);
    EXPECT_EQ(plain.image.pixelColor(plain.cell.center().x(), plain.cell.bottom()), grey);

    const Shot back = shoot([&](Grid& g) { g.setBackColor(1, cell, Rgb(255, 255, 0)); }, "");
    for (const QPoint at : {back.cell.topLeft(), QPoint(back.cell.right() - 1, back.cell.top()),
                            QPoint(back.cell.left(), back.cell.bottom() - 1), back.cell.center()})
        EXPECT_EQ(back.image.pixelColor(at), yellow) << at.x() << "," << at.y();
    EXPECT_EQ(back.image.pixelColor(back.cell.right(), back.cell.center().y()), grey);
    EXPECT_EQ(back.image.pixelColor(back.cell.center().x(), back.cell.bottom()), grey);

    const Shot small = shoot([](Grid&) {}, "Depth");
    const Shot large = shoot([&](Grid& g) { g.setFont(1, cell, "Arial", 12.0f); }, "Depth");
    const Shot coloured = shoot([&](Grid& g) { g.setForeColor(1, cell, Rgb(255, 0, 0)); }, "Depth");
    EXPECT_GT(inkRows(small, dark), 4);
    EXPECT_GT(inkRows(large, dark), inkRows(small, dark));
    EXPECT_EQ(inkRows(small, red), 0);
    EXPECT_EQ(inkRows(coloured, red), inkRows(small, dark));
}

TEST(GridViewFrozen, Screenshot) {
    FrozenFixture f;
    f.g.setColsFrozen(1, 1);
    f.g.setColHeaderRows(1, 2);
    for (int r = 1; r <= 600; ++r) f.g.setText(1, 1, r, "MH" + std::to_string(r));
    f.g.setText(1, 2, grid::kHeaderRow1, "Levels");
    f.g.addCellSpan(1, 2, grid::kHeaderRow1, 3, 1);
    for (int c = 1; c <= 30; ++c) f.g.setText(1, c, grid::kHeaderRow2, "C" + std::to_string(c));
    for (int r = 3; r <= 600; ++r) f.g.setText(1, 6, r, std::to_string(r));
    f.g.setBackColor(1, CellRange::cell(1, 1), Rgb(0, 160, 0));
    f.g.setActiveCell(7, 505);
    f.g.setLeftCol(1, 5);
    const QImage img = f.view->grab().toImage();
    test::TempDir dir;
    EXPECT_TRUE(img.save(QString::fromStdString(dir.file("frozen.png"))));
    if (const char* shot = std::getenv("FLUVANTA_GRIDVIEW_SHOT"))
        img.save(QString::fromLocal8Bit(shot) + QStringLiteral(".frozen.png"));
    // The corner shows cell (1,1) in green, the frozen rows their red.
    QTableView* corner = f.view->frozenCornerView();
    ASSERT_TRUE(corner->isVisible());
    const QRect c11 = corner->visualRect(f.view->cellIndex(1, 1));
    EXPECT_EQ(f.shown(corner->viewport(), c11.center() + QPoint(c11.width() / 3, 0)), QColor(0, 160, 0));
    EXPECT_EQ(f.top()->columnAt(0), f.table()->columnAt(0));
}

TEST(GridView, FocusLeavingTheGridRaisesLeaveCellWithMinusOne) {
    Grid g(1);
    g.setMaxRows(1, 10);
    g.setMaxCols(1, 5);
    EventLog log;
    log.hook(g);
    QWidget host;
    auto* lay = new QVBoxLayout(&host);
    auto* view = new GridView(g, &host);
    auto* other = new QLineEdit(&host);
    lay->addWidget(view);
    lay->addWidget(other);
    host.resize(500, 400);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    g.setActiveCell(2, 3);
    view->tableView()->setFocus();
    type(view->tableView(), QStringLiteral("x"));
    ASSERT_TRUE(view->isEditing());
    log.lines.clear();

    other->setFocus();  // the user tabs or clicks away
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(g.text(1, 2, 3), "x");  // the edit was kept
    EXPECT_EQ(log.count("leave 2 3 -1 -1"), 1);
    EXPECT_EQ(g.activeCol(), 2);  // the cursor stays
    EXPECT_EQ(g.activeRow(), 3);

    // Coming back raises nothing; moving inside the grid is no leaving.
    log.lines.clear();
    view->tableView()->setFocus();
    view->tabBar()->setFocus();
    EXPECT_TRUE(log.lines.empty());
}

TEST(GridView, CheckMarksFollowTheCellsAlignment) {
    const QRect cell(10, 20, 100, 20);
    const QSize mark(13, 13);
    struct Case {
        Qt::Alignment align;
        int x;
    } cases[] = {
        {Qt::AlignLeft | Qt::AlignVCenter, 13},
        {Qt::AlignRight | Qt::AlignVCenter, 10 + 100 - 3 - 13},
        {Qt::AlignHCenter | Qt::AlignVCenter, 10 + (100 - 13) / 2},
    };
    for (const Case& c : cases) {
        const QRect r = gridview::checkMarkRect(cell, c.align, mark);
        EXPECT_EQ(r.x(), c.x) << int(c.align);
        EXPECT_EQ(r.y(), 23);
        EXPECT_EQ(r.size(), mark);
    }
    // A click on the mark of a centred check box ticks it; beside it, not.
    Fixture f;
    f.g.setCellType(1, CellRange::cell(2, 2), CellType::CheckBox);
    f.g.setHAlign(1, CellRange::cell(2, 2), HAlign::Centre);
    const QRect vr = f.table()->visualRect(f.view->cellIndex(2, 2));
    click(f.table()->viewport(), QPoint(vr.left() + 3, vr.center().y()));
    EXPECT_EQ(f.g.text(1, 2, 2), "");
    click(f.table()->viewport(), vr.center());
    EXPECT_EQ(f.g.text(1, 2, 2), "1");
}

// A centred picture cell fits its picture into the cell, shape kept; a
// picture is decoded once however often the cell is painted.
TEST(GridView, CentredPictureCellsShowTheirPictureFitted) {
    struct Case {
        QSize picture;
        QSize shown;
    } cases[] = {
        {QSize(96, 72), QSize(48, 36)},  // a landscape photo in a 100 x 38 cell
        {QSize(72, 96), QSize(27, 36)},  // portrait
        {QSize(20, 10), QSize(72, 36)},  // small: enlarged to fit
    };
    const QRect cell(10, 20, 100, 38);
    const QRect room(11, 21, 98, 36);
    for (const Case& c : cases) {
        const QRect r = gridview::pictureRect(cell, c.picture);
        EXPECT_EQ(r.size(), c.shown) << c.picture.width();
        EXPECT_TRUE(room.contains(r)) << c.picture.width();
        EXPECT_LE(std::abs(r.center().x() - room.center().x()), 1);
        EXPECT_LE(std::abs(r.center().y() - room.center().y()), 1);
    }
    EXPECT_TRUE(gridview::pictureRect(cell, QSize()).isEmpty());

    // A red 40x30 picture in cell (2, 2), made tall and wide enough.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        red.save(&buf, "PNG");
    }
    Grid g(1);
    g.setMaxRows(1, 4);
    g.setMaxCols(1, 3);
    g.setCellType(1, CellRange::cell(2, 2), CellType::Picture);
    g.setHAlign(1, CellRange::cell(2, 2), HAlign::Centre);
    g.setRowHeight(1, 2, 40 * 15);
    g.setColWidth(1, 2, 80 * 15);
    g.setCellPicture(1, 2, 2, std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end()));
    GridView view(g);
    view.resize(400, 300);
    view.show();
    const QImage shot = view.grab().toImage();
    const QModelIndex at = view.cellIndex(2, 2);
    const QRect vr = view.tableView()->visualRect(at);
    const QPoint centre = view.tableView()->viewport()->mapTo(&view, vr.center());
    EXPECT_EQ(QColor(shot.pixel(centre)), QColor(Qt::red));
    // Decoded once: the same image each time it is asked for.
    const QImage a = view.sheetModel()->data(at, gridview::GridSheetModel::PictureRole).value<QImage>();
    const QImage b = view.sheetModel()->data(at, gridview::GridSheetModel::PictureRole).value<QImage>();
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    // A cell without a picture has none.
    EXPECT_FALSE(view.sheetModel()->data(view.cellIndex(1, 1), gridview::GridSheetModel::PictureRole).isValid());
}

// Most of a sheet is empty cells: each shows its back colour to its edges,
// and a cell with text beside them still shows the text on its own colour.
TEST(GridView, EmptyCellsShowTheirBackColourAndTextCellsTheirText) {
    Grid g(1);
    g.setMaxRows(1, 6);
    g.setMaxCols(1, 5);
    g.setBackColor(1, CellRange::cell(2, 2), 0x00FF00);  // green (stored as BGR)
    g.setBackColor(1, CellRange::cell(4, 2), 0x0000FF);  // red
    g.setText(1, 4, 2, "MH01");
    GridView view(g);
    view.resize(500, 300);
    view.show();
    const QImage shot = view.grab().toImage();
    const auto rectOf = [&](int col, int row) {
        const QRect vr = view.tableView()->visualRect(view.cellIndex(col, row));
        return QRect(view.tableView()->viewport()->mapTo(&view, vr.topLeft()), vr.size());
    };
    const auto at = [&](const QPoint& p) { return shot.pixelColor(p * shot.devicePixelRatio()); };
    const QRect green = rectOf(2, 2), blank = rectOf(3, 2), text = rectOf(4, 2);
    EXPECT_EQ(at(green.center()), QColor(0, 255, 0));
    EXPECT_EQ(at(green.topLeft() + QPoint(1, 1)), QColor(0, 255, 0));
    EXPECT_EQ(at(green.bottomRight() - QPoint(2, 2)), QColor(0, 255, 0));
    EXPECT_EQ(at(blank.center()), QColor(255, 255, 255));
    EXPECT_EQ(at(text.bottomRight() - QPoint(2, 2)), QColor(255, 0, 0));
    int inked = 0;
    for (int y = text.top() + 1; y < text.bottom() - 1; ++y)
        for (int x = text.left() + 1; x < text.right() - 1; ++x)
            if (at(QPoint(x, y)) != QColor(255, 0, 0)) ++inked;
    EXPECT_GT(inked, 10) << "the text of the red cell is not drawn";
}

TEST(GridView, ALargeSheetOpensWithoutReadingEveryCell) {
    Grid g(1);
    g.setMaxRows(1, 20000);
    g.setMaxCols(1, 20);
    for (int r = 1; r <= 20000; ++r) g.setText(1, 1, r, "N" + std::to_string(r));
    GridView view(g);
    view.resize(800, 600);
    view.show();
    (void)view.grab();
    const auto reads = view.sheetModel()->cellReads();
    EXPECT_GT(reads, 0u);
    EXPECT_LT(reads, 5000u);
    // Scrolling to the end reads only what comes into view.
    view.sheetModel()->resetCellReads();
    g.setActiveCell(1, 20000);
    (void)view.grab();
    EXPECT_LT(view.sheetModel()->cellReads(), 5000u);
    EXPECT_EQ(view.tableView()->currentIndex(), view.cellIndex(1, 20000));
}

TEST(GridView, Screenshot) {
    Grid g(2);
    g.setSheetName(1, "Nodes");
    g.setSheetName(2, "Pipes");
    g.setMaxRows(1, 30);
    g.setMaxCols(1, 8);
    g.setColHeaderRows(1, 2);
    const char* titles[] = {"ID", "Easting", "Northing", "Cover Level", "Invert Level", "Depth", "Type", "OK"};
    for (int c = 1; c <= 8; ++c) g.setText(1, c, grid::kHeaderRow2, titles[c - 1]);
    g.setText(1, 2, grid::kHeaderRow1, "Position");
    g.addCellSpan(1, 2, grid::kHeaderRow1, 2, 1);
    g.setText(1, 4, grid::kHeaderRow1, "Levels (m)");
    g.addCellSpan(1, 4, grid::kHeaderRow1, 3, 1);
    g.setText(1, 1, grid::kHeaderRow1, "Node");
    g.addCellSpan(1, 1, grid::kHeaderRow1, 1, 2);
    g.setColWidth(1, 1, 900);
    g.setColWidth(1, 4, 1200);
    g.setColWidth(1, 5, 1200);
    g.setHAlign(1, CellRange::columns(2, 6), HAlign::Right);
    g.setCellType(1, CellRange::columns(2, 5), CellType::Number);
    g.setDecimals(1, CellRange::columns(2, 3), 2);
    g.setDecimals(1, CellRange::columns(4, 5), 3);
    g.setCellType(1, CellRange::column(7), CellType::ComboBox);
    g.setCellType(1, CellRange::column(8), CellType::CheckBox);
    for (int r = 1; r <= 12; ++r) {
        g.setText(1, 1, r, "MH" + std::to_string(r));
        g.setText(1, 2, r, std::to_string(412000 + r * 7));
        g.setText(1, 3, r, std::to_string(286000 + r * 11));
        g.setText(1, 4, r, std::to_string(50 + r) + ".25");
        g.setText(1, 5, r, std::to_string(48 + r) + ".1");
        g.setText(1, 6, r, "1.650");
        g.setText(1, 7, r, "Type A");
        g.setText(1, 8, r, r % 3 ? "1" : "0");
    }
    g.setLocked(1, CellRange::column(6), true);
    g.setLockBackColor(1, Rgb(192, 192, 192));
    g.setProtect(1, true);
    g.setBackColor(1, CellRange::cell(4, 3), Rgb(255, 128, 0));
    g.setForeColor(1, CellRange::cell(5, 4), Rgb(200, 0, 0));
    g.setFontBold(1, CellRange::column(1), true);
    g.addCellSpan(1, 1, 14, 4, 1);
    g.setText(1, 1, 14, "A span over four columns");
    g.setColsFrozen(1, 1);
    g.setActiveCell(2, 2);

    GridView view(g);
    view.resize(760, 420);
    view.show();
    const QImage img = view.grab().toImage();
    test::TempDir dir;
    EXPECT_TRUE(img.save(QString::fromStdString(dir.file("gridview.png"))));
    if (const char* shot = std::getenv("FLUVANTA_GRIDVIEW_SHOT")) {
        img.save(QString::fromLocal8Bit(shot));
        // Scrolled to the right: the frozen column stays.
        view.resize(420, 300);
        view.tableView()->horizontalScrollBar()->setValue(120);
        view.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral(".scrolled.png"));
        view.resize(760, 420);
    }

    // The locked column shows the lock colour.
    const QRect r = view.tableView()->visualRect(view.cellIndex(6, 5));
    const QPoint p = view.tableView()->viewport()->mapTo(&view, r.center() + QPoint(-r.width() / 2 + 4, 0));
    EXPECT_EQ(img.pixelColor(p * img.devicePixelRatio()), QColor(192, 192, 192));
}

// The cover levels of three manholes, falling downstream, in a number cell
// of three decimals (and the same column with whole numbers). Typed into
// with the keyboard and left with Enter, a cell holds the number as typed,
// shown with the cell's decimals; a key no number begins with does not open
// the cell, which keeps its level.
TEST(GridView, KeysTypedIntoANumberCellGiveANumberOrLeaveTheCellAsItWas) {
    Fixture f(3, 4);
    f.g.setCellType(1, CellRange::column(3), CellType::Number);
    f.g.setDecimals(1, CellRange::column(3), 3);
    f.g.setCellType(1, CellRange::column(4), CellType::Number);
    f.g.setDecimals(1, CellRange::column(4), 0);
    const char* ids[] = {"MH1", "MH2", "MH3"};
    const char* covers[] = {"52.300", "51.900", "51.400"};
    for (int r = 1; r <= 3; ++r) {
        f.g.setText(1, 1, r, ids[r - 1]);
        f.g.setText(1, 3, r, covers[r - 1]);
        f.g.setText(1, 4, r, "52");
    }
    struct Key {
        int key;
        char text;
    };
    const struct {
        std::int32_t col;
        std::vector<Key> keys;
        const char* stored;
        bool opened;
    } cases[] = {
        {3, {{Qt::Key_X, 'x'}}, "51.900", false},
        {3, {{Qt::Key_E, 'e'}, {Qt::Key_5, '5'}}, "5.000", false},  // the 5 opens the cell
        {3, {{Qt::Key_Space, ' '}}, "51.900", false},
        {3, {{Qt::Key_5, '5'}, {Qt::Key_X, 'x'}}, "5.000", true},
        {3, {{Qt::Key_Minus, '-'}, {Qt::Key_2, '2'}}, "-2.000", true},
        {3, {{Qt::Key_Period, '.'}, {Qt::Key_7, '7'}, {Qt::Key_5, '5'}}, "0.750", true},
        {3, {{Qt::Key_5, '5'}, {Qt::Key_1, '1'}, {Qt::Key_Period, '.'}, {Qt::Key_9, '9'}, {Qt::Key_5, '5'}}, "51.950",
         true},
        {4, {{Qt::Key_Period, '.'}, {Qt::Key_5, '5'}}, "5", false},
        {4, {{Qt::Key_5, '5'}, {Qt::Key_Period, '.'}, {Qt::Key_1, '1'}}, "51", true},
        {4, {{Qt::Key_A, 'a'}}, "52", false},
        // A zero typed with a minus goes in as zero.
        {3, {{Qt::Key_Minus, '-'}, {Qt::Key_0, '0'}}, "0.000", true},
        {4, {{Qt::Key_Minus, '-'}, {Qt::Key_0, '0'}}, "0", true},
        // 1e308 has its "e" refused: the digits around it are the number.
        {3, {{Qt::Key_1, '1'}, {Qt::Key_E, 'e'}, {Qt::Key_3, '3'}, {Qt::Key_0, '0'}, {Qt::Key_8, '8'}}, "1308.000",
         true},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const Key& k : c.keys) typed += k.text;
        SCOPED_TRACE(typed + " in column " + std::to_string(c.col));
        f.g.setText(1, c.col, 2, c.col == 3 ? "51.900" : "52");
        f.g.setActiveCell(c.col, 2);
        key(f.table(), c.keys.front().key, QString(QLatin1Char(c.keys.front().text)));
        EXPECT_EQ(f.view->isEditing(), c.opened);  // after the first key
        for (std::size_t k = 1; k < c.keys.size(); ++k) key(f.table(), c.keys[k].key, QString(QLatin1Char(c.keys[k].text)));
        key(f.table(), Qt::Key_Return);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.text(1, c.col, 2), c.stored);
        EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(c.col, 2), Qt::DisplayRole).toString().toStdString(),
                  c.stored);
        // The manholes up and down the line keep their levels.
        EXPECT_EQ(f.g.text(1, 3, 1), "52.300");
        EXPECT_EQ(f.g.text(1, 3, 3), "51.400");
    }
}

// The view's own way into a cell's edit says whether the cell is being
// edited: a locked or static cell of a protected sheet is not, and asks the
// program nothing; a cell already open stays open as it is.
TEST(GridView, BeginEditSaysWhetherTheCellIsOpen) {
    Fixture f(3, 4);
    f.g.setText(1, 1, 1, "MH1");
    f.g.setText(1, 3, 1, "52.300");
    f.g.setLocked(1, CellRange::column(1), true);
    f.g.setProtect(1, true);
    f.g.setCellType(1, CellRange::cell(2, 1), CellType::Static);
    f.g.setCellType(1, CellRange::column(4), CellType::Number);
    f.g.setDecimals(1, CellRange::column(4), 3);
    const struct {
        std::int32_t col;
        bool opens;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        f.log.lines.clear();
        f.g.setActiveCell(c.col, 1);
        EXPECT_EQ(f.view->beginEdit(0, {}), c.opens);
        EXPECT_EQ(f.view->isEditing(), c.opens);
        EXPECT_EQ(f.log.count("before " + std::to_string(c.col) + " 1 0"), c.opens ? 1 : 0);
        if (c.opens) {
            // Asked again, the open cell stays open with what is typed.
            type(f.table(), QStringLiteral("1"));
            EXPECT_TRUE(f.view->beginEdit(0, {}));
            EXPECT_EQ(f.log.count("before 3 1 0"), 1);
            key(f.table(), Qt::Key_Return);
            EXPECT_EQ(f.g.text(1, 3, 1), "1");  // F2 selects the text, the 1 typed replaces it
        }
    }
    // A letter does not open a number cell.
    f.g.setActiveCell(4, 1);
    EXPECT_FALSE(f.view->beginEdit(2, QStringLiteral("x")));
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_TRUE(f.view->beginEdit(2, QStringLiteral("5")));
    key(f.table(), Qt::Key_Escape);

    // A program that refuses the edit and moves the cursor on: the view
    // shows the cell it moved to.
    f.g.events().beforeEditMode = [&](std::int32_t, std::int32_t, int, bool& cancel) {
        cancel = true;
        f.g.setActiveCell(3, 2);
    };
    f.g.setActiveCell(3, 3);
    EXPECT_FALSE(f.view->beginEdit(0, {}));
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.activeRow(), 2);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(3, 2));
}

// A view in a window of its own beside another control, the window active
// and the keyboard focus in the grid, as a form shows it: keys go where the
// focus is, as a user's do.
struct FocusedFixture {
    Grid g{2};
    EventLog log;
    QWidget host;
    GridView* view = nullptr;
    QLineEdit* other = nullptr;
    explicit FocusedFixture(std::int32_t rows = 40, std::int32_t cols = 5) {
        for (int s = 1; s <= 2; ++s) {
            g.setMaxRows(s, rows);
            g.setMaxCols(s, cols);
        }
        g.setSheetName(1, "Nodes");
        g.setSheetName(2, "Pipes");
        log.hook(g);
        auto* lay = new QVBoxLayout(&host);
        view = new GridView(g, &host);
        other = new QLineEdit(&host);
        lay->addWidget(view);
        lay->addWidget(other);
        host.resize(520, 400);
        host.show();
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        view->tableView()->setFocus();
    }
    QTableView* table() const { return view->tableView(); }
    static QWidget* focus() { return QApplication::focusWidget(); }
    QPoint centre(std::int32_t c, std::int32_t r) const {
        return table()->visualRect(view->cellIndex(c, r)).center();
    }
};

// Each key reaches the program's keyDown handler with the Windows code of
// its key (the VK_ table: letters and digits their capitals' codes, the
// keypad 96 up, F1 112 up, the punctuation keys the OEM codes 186 to 222)
// and the Shift, Ctrl and Alt bits 1, 2 and 4.
TEST(GridViewKeys, KeysReachTheProgramWithTheirWindowsCodes) {
    FocusedFixture f(5, 4);
    f.g.setActiveCell(2, 2);
    std::vector<std::pair<int, int>> seen;
    f.g.events().keyDown = [&](int& k, int shift) {
        seen.emplace_back(k, shift);
        k = 0;  // swallowed: the view does nothing more with it
    };
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int code, shift;
    } cases[] = {
        {Qt::Key_A, {}, 65, 0},          {Qt::Key_Z, {}, 90, 0},           {Qt::Key_M, Qt::ShiftModifier, 77, 1},
        {Qt::Key_C, Qt::ControlModifier, 67, 2}, {Qt::Key_B, Qt::AltModifier, 66, 4},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 65, 3},
        {Qt::Key_0, {}, 48, 0},          {Qt::Key_9, {}, 57, 0},           {Qt::Key_0, pad, 96, 0},
        {Qt::Key_5, pad, 101, 0},        {Qt::Key_9, pad, 105, 0},         {Qt::Key_F1, {}, 112, 0},
        {Qt::Key_F12, {}, 123, 0},       {Qt::Key_Backspace, {}, 8, 0},    {Qt::Key_Tab, {}, 9, 0},
        {Qt::Key_Return, {}, 13, 0},     {Qt::Key_Enter, pad, 13, 0},      {Qt::Key_Escape, {}, 27, 0},
        {Qt::Key_Space, {}, 32, 0},      {Qt::Key_PageUp, {}, 33, 0},      {Qt::Key_PageDown, {}, 34, 0},
        {Qt::Key_End, {}, 35, 0},        {Qt::Key_Home, {}, 36, 0},        {Qt::Key_Left, {}, 37, 0},
        {Qt::Key_Up, {}, 38, 0},         {Qt::Key_Right, {}, 39, 0},       {Qt::Key_Down, {}, 40, 0},
        {Qt::Key_Insert, {}, 45, 0},     {Qt::Key_Delete, {}, 46, 0},      {Qt::Key_Asterisk, pad, 106, 0},
        {Qt::Key_Plus, pad, 107, 0},     {Qt::Key_Plus, {}, 187, 0},     {Qt::Key_Minus, pad, 109, 0},     {Qt::Key_Period, pad, 110, 0},
        {Qt::Key_Slash, pad, 111, 0},    {Qt::Key_Semicolon, {}, 186, 0},  {Qt::Key_Equal, {}, 187, 0},
        {Qt::Key_Comma, {}, 188, 0},     {Qt::Key_Minus, {}, 189, 0},      {Qt::Key_Period, {}, 190, 0},
        {Qt::Key_Slash, {}, 191, 0},     {Qt::Key_QuoteLeft, {}, 192, 0},  {Qt::Key_BracketLeft, {}, 219, 0},
        {Qt::Key_Backslash, {}, 220, 0}, {Qt::Key_BracketRight, {}, 221, 0}, {Qt::Key_Apostrophe, {}, 222, 0},
        // A modifier pressed on its own is held down by its own press.
        {Qt::Key_Shift, {}, 16, 1},      {Qt::Key_Control, {}, 17, 2},     {Qt::Key_Alt, {}, 18, 4},
        {Qt::Key_Pause, {}, 19, 0},      {Qt::Key_CapsLock, {}, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        seen.clear();
        QTest::keyClick(f.focus(), c.key, c.mods);
        // (Shift, Ctrl and Alt held down come first as keys of their own.)
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), std::make_pair(c.code, c.shift));
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.activeCol(), 2);
        EXPECT_EQ(f.g.activeRow(), 2);
    }
    // A key Windows has no code for is not reported.
    for (Qt::Key k : {Qt::Key_unknown, Qt::Key_Launch0, Qt::Key_VolumeUp}) {
        seen.clear();
        key(f.focus(), k);
        EXPECT_TRUE(seen.empty()) << k;
    }
}

// A character typed on a cell reaches the keyPress handler as its
// Windows-1252 byte and starts the edit with it; one that 1252 does not hold,
// or a letter with Ctrl or Alt held down, is no typing.
TEST(GridViewKeys, TypedCharactersReachTheProgramAsWindows1252) {
    const struct {
        const char* utf8;
        Qt::KeyboardModifiers mods;
        int ansi;  // -1: no character typed
        const char* stored;
    } cases[] = {
        {"a", {}, 97, "a"},       {"?", {}, 63, "?"},      {"\xE2\x82\xAC", {}, 0x80, "\x80"},
        {"\xC3\xA9", {}, 0xE9, "\xE9"}, {"\xCE\xA9", {}, -1, "MH1"}, {"a", Qt::ControlModifier, -1, "MH1"},
        {"a", Qt::AltModifier, -1, "MH1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        FocusedFixture f(5, 4);
        f.g.setText(1, 2, 2, "MH1");
        f.g.setActiveCell(2, 2);
        std::vector<int> typed;
        f.g.events().keyPress = [&](int& k) { typed.push_back(k); };
        QTest::sendKeyEvent(QTest::Click, f.focus(), Qt::Key_unknown, QString::fromUtf8(c.utf8), c.mods);
        EXPECT_EQ(typed, c.ansi < 0 ? std::vector<int>{} : std::vector<int>{c.ansi});
        EXPECT_EQ(f.view->isEditing(), c.ansi >= 0);
        if (f.view->isEditing()) QTest::keyClick(f.focus(), Qt::Key_Return);
        EXPECT_EQ(f.g.text(1, 2, 2), c.stored);
    }
}

// A masked cell takes typing through its mask: '9' or '#' a digit, '?' a letter,
// 'A' a letter or digit, '&' any character; any other character of the mask
// stands in the text as it is, a letter too.
TEST(GridViewKeys, AMaskedCellTakesOnlyWhatItsMaskAllows) {
    const struct {
        const char* mask;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"##-??", "12ab", "12-ab"},  // the dash is the mask's own
        {"####", "1a2", "12"},       // no letter where digits go
        {"??##", "ab12", "ab12"},
        {"A&", "x?", "x?"},
        {"AA", "!7", "7"},           // '!' is neither letter nor digit
        {"a#", "5", "a5"},           // the mask's 'a' is a letter that stands
        {"9#", "3x7", "37"},         // '9' is a digit place as '#' is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        FocusedFixture f(5, 4);
        f.g.setCellType(1, CellRange::cell(3, 2), CellType::Masked);
        f.g.setMask(1, CellRange::cell(3, 2), c.mask);
        f.g.setActiveCell(3, 2);
        QTest::keyClick(f.focus(), Qt::Key_F2);
        ASSERT_TRUE(f.view->isEditing());
        QTest::keyClicks(f.focus(), QString::fromLatin1(c.typed));
        QTest::keyClick(f.focus(), Qt::Key_Return);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.text(1, 3, 2), c.stored);
    }
}

// A masked cell started by typing, without F2: the first character goes into
// the mask's first place as the rest do, never after the mask's literals.
// A cell's own text, opened with F2 and left with Enter, stays as it was.
TEST(GridViewKeys, AMaskedCellStartedByTypingFillsItsPlacesInOrder) {
    const struct {
        const char* mask;
        const char* before;  // the cell's text; "" typed into from empty
        const char* typed;
        const char* stored;
    } cases[] = {
        // Degrees, minutes, seconds and their decimals of an angle cell, whose
        // mask gives each digit place as a '9'; '#' is a digit place too.
        {"999\xB0" "99'99.999", "", "0453015000", "045\xB0" "30'15.000"},
        {"999\xB0" "99'99.999", "", "045300", "045\xB0" "30'0."},
        {"###\xB0##'##.###", "", "0453015000", "045\xB0" "30'15.000"},
        {"##-??", "", "12ab", "12-ab"},
        {"999\xB0" "99'99.999", "045\xB0" "30'15.000", "", "045\xB0" "30'15.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        FocusedFixture f(5, 4);
        f.g.setCellType(1, CellRange::cell(3, 2), CellType::Masked);
        f.g.setMask(1, CellRange::cell(3, 2), c.mask);
        f.g.setText(1, 3, 2, c.before);
        f.g.setActiveCell(3, 2);
        if (*c.typed) {
            QTest::keyClicks(f.focus(), fromAnsi(c.typed));
        } else {
            QTest::keyClick(f.focus(), Qt::Key_F2);
        }
        ASSERT_TRUE(f.view->isEditing());
        QTest::keyClick(f.focus(), Qt::Key_Return);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_EQ(f.g.text(1, 3, 2), c.stored);
    }
}

// What is typed into a cell goes into it however the user leaves it: Enter,
// Tab, a click on another cell, on the other sheet's tab or on a column
// title, the focus taken to another control, the window closed, or a
// scroll or Page Down first and Enter after. Escape gives it up.
TEST(GridView, ATypedValueIsKeptHoweverTheCellIsLeft) {
    enum Way { Enter, Tab, ClickCell, ClickTab, ClickTitle, OtherControl, CloseWindow, ScrollThenEnter,
               PageDownThenEnter, Escape, ScrollThenEscape, Down, Up, ShiftTab, ShiftEnter, RightWhenArrowsLeave,
               WheelThenEnter, MenuThenEnter, MenuBar, ToolBarList, ToolBarCommand, MenuThenEscape };
    const struct {
        Way way;
        const char* name;
        bool kept;
    } cases[] = {
        {Enter, "Enter", true},
        {Tab, "Tab", true},
        {ClickCell, "a click on another cell", true},
        {ClickTab, "a click on the other sheet's tab", true},
        {ClickTitle, "a click on a column title", true},
        {OtherControl, "the focus to another control", true},
        {CloseWindow, "the window closed", true},
        {ScrollThenEnter, "a scroll, then Enter", true},
        {PageDownThenEnter, "Page Down, then Enter", true},
        {Escape, "Escape", false},
        {ScrollThenEscape, "a scroll, then Escape", false},
        {Down, "the Down arrow", true},
        {Up, "the Up arrow", true},
        {ShiftTab, "Shift+Tab", true},
        {ShiftEnter, "Shift+Enter", true},
        {RightWhenArrowsLeave, "the Right arrow where arrows leave the cell", true},
        {WheelThenEnter, "the mouse wheel, then Enter", true},
        {MenuThenEnter, "a pop-up menu closed, then Enter", true},
        {MenuBar, "the focus to the menu bar (Alt)", true},
        {ToolBarList, "the focus to a list on the tool bar", true},
        {ToolBarCommand, "a tool bar button whose command takes the open edit", true},
        {MenuThenEscape, "a pop-up menu closed, then Escape", false},
    };
    // In a text cell and in a number cell of three decimals, where what is
    // kept is the number as the cell shows it.
    for (const bool number : {false, true})
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(number ? "a number cell" : "a text cell");
        FocusedFixture f;
        if (number) {
            f.g.setCellType(1, CellRange::column(3), CellType::Number);
            f.g.setDecimals(1, CellRange::column(3), 3);
        }
        const std::string typed = number ? "51.750" : "51.75";
        for (std::int32_t r = 1; r <= 40; ++r) f.g.setText(1, 1, r, "MH" + std::to_string(r));
        f.g.setText(1, 3, 5, "52.300");
        f.g.setActiveCell(3, 5);
        QTest::keyClicks(f.focus(), QStringLiteral("51.75"));
        ASSERT_TRUE(f.view->isEditing());
        switch (c.way) {
            case Enter: QTest::keyClick(f.focus(), Qt::Key_Return); break;
            case Tab: QTest::keyClick(f.focus(), Qt::Key_Tab); break;
            case ClickCell: QTest::mouseClick(f.table()->viewport(), Qt::LeftButton, {}, f.centre(2, 3)); break;
            case ClickTab:
                QTest::mouseClick(f.view->tabBar(), Qt::LeftButton, {}, f.view->tabBar()->tabRect(1).center());
                EXPECT_EQ(f.g.activeSheet(), 2);
                break;
            case ClickTitle: {
                QHeaderView* h = f.table()->horizontalHeader();
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 4, 3));
                break;
            }
            case OtherControl: f.other->setFocus(); break;
            case CloseWindow: f.host.close(); break;
            case ScrollThenEnter:
            case ScrollThenEscape:
                f.table()->verticalScrollBar()->setValue(20);
                EXPECT_TRUE(f.view->isEditing());
                QTest::keyClick(f.focus(), c.way == ScrollThenEnter ? Qt::Key_Return : Qt::Key_Escape);
                break;
            case PageDownThenEnter:
                QTest::keyClick(f.focus(), Qt::Key_PageDown);
                EXPECT_TRUE(f.view->isEditing());
                QTest::keyClick(f.focus(), Qt::Key_Return);
                break;
            case Escape: QTest::keyClick(f.focus(), Qt::Key_Escape); break;
            case Down: QTest::keyClick(f.focus(), Qt::Key_Down); break;
            case Up: QTest::keyClick(f.focus(), Qt::Key_Up); break;
            case ShiftTab: QTest::keyClick(f.focus(), Qt::Key_Backtab, Qt::ShiftModifier); break;
            case ShiftEnter: QTest::keyClick(f.focus(), Qt::Key_Return, Qt::ShiftModifier); break;
            case RightWhenArrowsLeave:
                f.g.setArrowsExitEditMode(true);
                QTest::keyClick(f.focus(), Qt::Key_Right);
                f.g.setArrowsExitEditMode(false);
                break;
            case WheelThenEnter: {
                // Three notches down, over the cells.
                QWidget* vp = f.table()->viewport();
                const QPoint at = vp->rect().center();
                QWheelEvent wheel(QPointF(at), QPointF(vp->mapToGlobal(at)), QPoint(), QPoint(0, -360),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(vp, &wheel);
                EXPECT_GT(f.table()->verticalScrollBar()->value(), 0);
                EXPECT_TRUE(f.view->isEditing());
                QTest::keyClick(f.focus(), Qt::Key_Return);
                break;
            }
            case MenuThenEnter:
            case MenuThenEscape: {
                QMenu menu(&f.host);
                menu.addAction(QStringLiteral("Properties"));
                menu.popup(f.table()->viewport()->mapToGlobal(f.centre(3, 5)));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
                QTest::keyClick(&menu, Qt::Key_Escape);
                EXPECT_FALSE(menu.isVisible());
                EXPECT_TRUE(f.view->isEditing());
                QTest::keyClick(f.focus(), c.way == MenuThenEnter ? Qt::Key_Return : Qt::Key_Escape);
                break;
            }
            case MenuBar: {
                auto* bar = new QMenuBar(&f.host);
                bar->addMenu(QStringLiteral("File"));
                bar->show();
                bar->setFocus(Qt::MenuBarFocusReason);
                break;
            }
            case ToolBarList: {
                auto* tools = new QToolBar(&f.host);
                auto* layers = new QComboBox;
                layers->addItems({QStringLiteral("Foul"), QStringLiteral("Surface")});
                tools->addWidget(layers);
                tools->show();
                layers->setFocus(Qt::MouseFocusReason);
                break;
            }
            case ToolBarCommand: {
                // A tool button takes no focus; the window's command takes
                // what is being typed first, as every command of it does.
                auto* tools = new QToolBar(&f.host);
                std::string seen;
                QAction* save = tools->addAction(QStringLiteral("Save"));
                QObject::connect(save, &QAction::triggered, [&] {
                    f.view->commitOpenEdit();
                    seen = f.g.text(1, 3, 5);
                });
                tools->show();
                QTest::mouseClick(tools->widgetForAction(save), Qt::LeftButton);
                EXPECT_EQ(seen, typed);
                break;
            }
        }
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_FALSE(f.g.editMode());
        EXPECT_EQ(f.g.text(1, 3, 5), c.kept ? typed : "52.300");
        EXPECT_EQ(f.log.count("change 3 5"), c.kept ? 1 : 0);
        // The manholes around it keep theirs.
        EXPECT_EQ(f.g.text(1, 3, 4), "");
        EXPECT_EQ(f.g.text(1, 3, 6), "");
        EXPECT_EQ(f.g.text(2, 3, 5), "");
    }
}

// A handler of the program that shows another sheet while a cell is being
// typed into (a node's pipe shown on the Pipes sheet) takes the typed value
// first, with the edit's events, as a user's move to the other sheet does.
TEST(GridView, ATypedValueIsKeptWhenTheProgramShowsAnotherSheet) {
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number ? "a number cell" : "a text cell");
        FocusedFixture f;
        if (number) {
            f.g.setCellType(1, CellRange::column(3), CellType::Number);
            f.g.setDecimals(1, CellRange::column(3), 3);
        }
        for (std::int32_t r = 1; r <= 40; ++r) f.g.setText(1, 1, r, "MH" + std::to_string(r));
        f.g.setText(1, 3, 5, "52.300");
        f.g.setActiveCell(3, 5);
        QTest::keyClicks(f.focus(), QStringLiteral("51.75"));
        ASSERT_TRUE(f.view->isEditing());
        f.log.lines.clear();
        f.g.setActiveSheet(2);
        EXPECT_FALSE(f.view->isEditing());
        EXPECT_FALSE(f.g.editMode());
        EXPECT_EQ(f.view->shownSheet(), 2);
        EXPECT_EQ(f.view->tabBar()->currentIndex(), 1);
        EXPECT_EQ(TryParseNumber(f.g.text(1, 3, 5)), std::optional<double>(51.75));
        EXPECT_EQ(f.log.count("edit 3 5 0 1"), 1);
        EXPECT_EQ(f.log.count("change 3 5"), 1);
        EXPECT_EQ(f.g.text(2, 3, 5), "");
        f.g.setActiveSheet(1);
        EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(3, 5)).toString().toStdString(),
                  number ? "51.750" : "51.75");
    }
}

// The black outline round a block is drawn on the sides of its edge cells
// (bits 1 left, 2 top, 4 right, 8 bottom); a spanned cell reports the sides
// of its whole span, and an outline of a whole column has no top or bottom.
TEST(GridView, OutlinesMarkTheSidesOfTheirEdgeCells) {
    Fixture f(10, 6);
    f.g.addOutline(1, CellRange::block(2, 3, 4, 5));
    f.g.addOutline(1, CellRange::column(6));
    f.g.addCellSpan(1, 2, 4, 2, 1);  // B4:C4, on the outline's left side
    const struct {
        std::int32_t col, row;
        int sides;
    } cases[] = {
        {2, 3, 1 | 2}, {3, 3, 2},  {4, 3, 2 | 4},  // top row
        {2, 4, 1},     {3, 4, 1},  {4, 4, 4},      // C4 is part of B4's span
        {2, 5, 1 | 8}, {3, 5, 8},  {4, 5, 4 | 8},  // bottom row
        {1, 4, 0},     {5, 4, 0},  {3, 2, 0},     {3, 6, 0},  // just outside
        {2, 1, 0},     {4, 8, 0},  {1, 3, 0},     {5, 5, 0},  // in line with a side, off the block
        {6, 1, 1 | 4}, {6, 10, 1 | 4},             // the whole column
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(c.col, c.row), gridview::GridSheetModel::OutlineRole)
                      .toInt(),
                  c.sides)
            << "column " << c.col << ", row " << c.row;
}

// A change of cells repaints exactly those cells: grid cell (3, 5) is the
// table's row 4, column 2 (both counted from 0); a whole column or row is
// every cell of it; a block running off the sheet stops at its edge.
TEST(GridView, ChangedCellsRepaintWhereTheyStand) {
    Fixture f(10, 6);
    QSignalSpy spy(f.view->sheetModel(), &QAbstractItemModel::dataChanged);
    const struct {
        CellRange range;
        int row1, col1, row2, col2;
    } cases[] = {
        {CellRange::cell(3, 5), 4, 2, 4, 2},
        {CellRange::block(2, 3, 5, 7), 2, 1, 6, 4},
        {CellRange::block(5, 7, 2, 3), 2, 1, 6, 4},
        {CellRange::column(4), 0, 3, 9, 3},
        {CellRange::rowOf(6), 5, 0, 5, 5},
        {CellRange::block(5, 9, 40, 80), 8, 4, 9, 5},
        {CellRange::all(), 0, 0, 9, 5},
        {CellRange::cell(1, 1), 0, 0, 0, 0},
        {CellRange::cell(6, 10), 9, 5, 9, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row1) + "," + std::to_string(c.col1));
        spy.clear();
        f.view->sheetModel()->cellsChanged(c.range);
        ASSERT_EQ(spy.count(), 1);
        const auto from = spy.at(0).at(0).value<QModelIndex>(), to = spy.at(0).at(1).value<QModelIndex>();
        EXPECT_EQ(from.row(), c.row1);
        EXPECT_EQ(from.column(), c.col1);
        EXPECT_EQ(to.row(), c.row2);
        EXPECT_EQ(to.column(), c.col2);
    }
    // A level typed by the program into a cell repaints that cell.
    spy.clear();
    f.g.setText(1, 3, 5, "51.750");
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).value<QModelIndex>(), f.view->cellIndex(3, 5));
    EXPECT_EQ(spy.last().at(1).value<QModelIndex>(), f.view->cellIndex(3, 5));
}

// Columns and rows the program adds to a shown sheet show at once, with
// their texts; rows it takes away go.
TEST(GridView, ColumnsAndRowsAddedToAShownSheetShow) {
    Fixture f(10, 6);
    f.g.setMaxCols(1, 8);
    f.g.setMaxRows(1, 12);
    f.g.setText(1, 8, 12, "MH12");
    EXPECT_EQ(f.table()->horizontalHeader()->count(), 8);
    EXPECT_EQ(f.table()->verticalHeader()->count(), 12);
    EXPECT_EQ(f.view->cellIndex(8, 12).data().toString(), QStringLiteral("MH12"));
    EXPECT_EQ(f.table()->columnWidth(7), f.view->twipsToPixelsX(grid::kDefaultColWidth));
    f.g.setMaxCols(1, 5);
    f.g.setMaxRows(1, 9);
    EXPECT_EQ(f.table()->horizontalHeader()->count(), 5);
    EXPECT_EQ(f.table()->verticalHeader()->count(), 9);
}

// A width or a height far beyond any screen (a damaged layout, a sum gone
// wrong) shows as the widest column or tallest row the table can show,
// never wrapped round to nothing; the grid keeps the size it holds, and the
// cells around keep theirs. A sheet scrolled past its end shows its last
// rows, and the grid hears which.
TEST(GridView, SizesAndScrollsBeyondAnyScreenStaySane) {
    Fixture f(30, 6);
    QTableView* t = f.table();
    const int widest = t->horizontalHeader()->maximumSectionSize();
    const int tallest = t->verticalHeader()->maximumSectionSize();
    const int colPx = f.view->twipsToPixelsX(grid::kDefaultColWidth);
    const int rowPx = f.view->twipsToPixelsY(grid::kDefaultRowHeight);
    // 1e11 twips at 96 dpi is 6.7e9 pixels, more than an int holds.
    for (double twips : {1e11, 4.5e12, 1e300, HUGE_VAL}) {
        SCOPED_TRACE(twips);
        f.g.setColWidth(1, 2, twips);
        f.g.setRowHeight(1, 3, twips);
        EXPECT_EQ(t->columnWidth(1), widest);
        EXPECT_EQ(t->rowHeight(2), tallest);
        EXPECT_EQ(f.g.colWidth(1, 2), twips);
        EXPECT_EQ(t->columnWidth(0), colPx);
        EXPECT_EQ(t->columnWidth(2), colPx);
        EXPECT_EQ(t->rowHeight(1), rowPx);
        EXPECT_EQ(t->rowHeight(3), rowPx);
        EXPECT_GT(f.view->twipsToPixelsX(twips), 0);
        EXPECT_GT(f.view->twipsToPixelsY(twips), 0);
    }
    // Back to an ordinary inch.
    f.g.setColWidth(1, 2, 1440);
    EXPECT_EQ(t->columnWidth(1), f.view->logicalDpiX());
    // Two header rows each beyond any screen: each as tall as a section
    // can be, the two together no more than twice that.
    f.g.setColHeaderRows(1, 2);
    f.g.setRowHeight(1, grid::kHeaderRow1, 1e11);
    f.g.setRowHeight(1, grid::kHeaderRow2, 1e11);
    EXPECT_EQ(t->horizontalHeader()->sizeHint().height(), 2 * t->horizontalHeader()->maximumSectionSize());
    f.g.setRowHeight(1, grid::kHeaderRow1, 300);
    f.g.setRowHeight(1, grid::kHeaderRow2, 300);
    EXPECT_EQ(t->horizontalHeader()->sizeHint().height(), 2 * f.view->twipsToPixelsY(300));

    QApplication::processEvents();
    f.g.setTopRow(1, INT32_MAX);
    EXPECT_GE(t->rowAt(0), 0);
    EXPECT_EQ(f.g.topRow(1), t->rowAt(0) + 1);
    EXPECT_LE(f.g.topRow(1), 30);
    f.g.setLeftCol(1, INT32_MAX);
    EXPECT_GE(t->columnAt(0), 0);
    EXPECT_LE(f.g.leftCol(1), 6);
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
    EXPECT_EQ(f.g.topRow(1), t->rowAt(0) + 1);
    EXPECT_LE(f.g.topRow(1), 30);
}

// A text of some thousands of characters typed into a cell goes into it
// whole, and the cell shows it whole.
TEST(GridView, ALongTypedTextIsKeptWhole) {
    FocusedFixture f(5, 4);
    f.g.setActiveCell(2, 2);
    QString text;
    for (int i = 0; i < 600; ++i) text += QStringLiteral("MH%1 ").arg(i % 10, 0, 10);
    ASSERT_EQ(text.size(), 2400);
    QTest::keyClicks(f.focus(), text);
    ASSERT_TRUE(f.view->isEditing());
    QTest::keyClick(f.focus(), Qt::Key_Return);
    EXPECT_EQ(f.g.text(1, 2, 2), toAnsi(text));
    EXPECT_EQ(f.view->sheetModel()->data(f.view->cellIndex(2, 2), Qt::DisplayRole).toString(), text);
    EXPECT_EQ(f.log.count("change 2 2"), 1);
}

// Whole rows and columns, chosen by a click on their headers: Ctrl+C copies
// them up to the last row or column holding text, Ctrl+V pastes from their
// first cell, Delete empties them and leaves them chosen.
TEST(GridView, WholeRowsAndColumnsCopyPasteAndEmptyFromTheirFirstCell) {
    FocusedFixture f(8, 4);
    const char* ids[] = {"MH1", "MH2", "MH3", "MH4", "MH5"};
    const char* covers[] = {"52.300", "51.900", "51.400", "50.800", "50.100"};
    for (int r = 1; r <= 5; ++r) {
        f.g.setText(1, 1, r, ids[r - 1]);
        f.g.setText(1, 3, r, covers[r - 1]);
    }
    f.g.setText(1, 2, 5, "F3A_1200");  // column 4 and rows 6 to 8 hold nothing
    QHeaderView* cols = f.table()->horizontalHeader();
    QHeaderView* rows = f.table()->verticalHeader();
    ASSERT_TRUE(rows->isVisible());
    const auto clickColumn = [&](int c) {
        const int x = cols->sectionViewportPosition(c - 1) + cols->sectionSize(c - 1) / 2;
        QTest::mouseClick(cols->viewport(), Qt::LeftButton, {}, QPoint(x, 3));
    };
    const auto clickRow = [&](int r) {
        const int y = rows->sectionViewportPosition(r - 1) + rows->sectionSize(r - 1) / 2;
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(rows->width() / 2, y));
    };
    const auto clip = [] { return toAnsi(QApplication::clipboard()->text()); };

    clickColumn(3);
    QTest::keyClick(f.focus(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip(), "52.300\r\n51.900\r\n51.400\r\n50.800\r\n50.100\r\n");
    clickRow(5);
    QTest::keyClick(f.focus(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip(), "MH5\tF3A_1200\t50.100\r\n");

    // Row 7 chosen: the row pasted from its first column.
    clickRow(7);
    QTest::keyClick(f.focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.g.text(1, 1, 7), "MH5");
    EXPECT_EQ(f.g.text(1, 2, 7), "F3A_1200");
    EXPECT_EQ(f.g.text(1, 3, 7), "50.100");
    EXPECT_EQ(f.g.text(1, 4, 7), "");
    // Column 4 chosen: pasted from its first row; what lies beyond the
    // sheet's last column is dropped.
    clickColumn(4);
    QTest::keyClick(f.focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.g.text(1, 4, 1), "MH5");
    EXPECT_EQ(f.g.text(1, 4, 2), "");
    EXPECT_EQ(f.g.text(1, 3, 1), "52.300");

    // Delete on row 7 empties the whole of it, on column 1 the whole of it.
    clickRow(7);
    QTest::keyClick(f.focus(), Qt::Key_Delete);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(f.g.text(1, c, 7), "") << c;
    EXPECT_EQ(f.g.text(1, 1, 5), "MH5");
    EXPECT_TRUE(f.g.isBlockSelected(1));
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::rowOf(7).normalised());
    EXPECT_EQ(f.g.activeRow(), 7);
    clickColumn(1);
    QTest::keyClick(f.focus(), Qt::Key_Delete);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(f.g.text(1, 1, r), "") << r;
        EXPECT_EQ(f.g.text(1, 3, r), covers[r - 1]) << r;
        EXPECT_EQ(f.log.count("change 1 " + std::to_string(r)), 1) << r;
    }
    EXPECT_EQ(f.g.text(1, 4, 1), "MH5");
    EXPECT_TRUE(f.g.isBlockSelected(1));
    EXPECT_EQ(f.g.selection(1).normalised(), CellRange::column(1).normalised());
    EXPECT_EQ(f.g.activeRow(), 1);
}

// A click anywhere on a row's number chooses that row, next to the line
// between two rows as well as in the middle: the rows have heights of their
// own that the user does not drag, so no part of the number is a grip.
TEST(GridView, AClickAnywhereOnARowNumberChoosesTheRow) {
    FocusedFixture f(8, 4);
    QHeaderView* rows = f.table()->verticalHeader();
    ASSERT_TRUE(rows->isVisible());
    const int top = rows->sectionViewportPosition(4), height = rows->sectionSize(4);
    ASSERT_GT(height, 10);
    for (int dy : {0, 1, 3, height / 2, height - 3, height - 1}) {
        SCOPED_TRACE(dy);
        f.g.setActiveCell(2, 2);
        f.g.clearSelection(1);
        f.log.lines.clear();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(rows->width() / 2, top + dy));
        EXPECT_EQ(f.log.count("click 0 5"), 1);
        EXPECT_EQ(f.g.activeRow(), 5);
        EXPECT_TRUE(f.g.isBlockSelected(1));
        EXPECT_EQ(f.g.selection(1).normalised(), CellRange::rowOf(5).normalised());
    }
}

// Paste or Delete chosen as a command while a cell is being typed into puts
// the typed text into its cell first, as leaving the cell does, and then
// works on what the sheet shows.
TEST(GridView, PasteAndDeleteCommandsTakeTheTypedTextFirst) {
    FocusedFixture f(8, 4);
    f.g.setText(1, 3, 5, "52.300");
    f.g.setActiveCell(3, 5);
    QTest::keyClicks(f.focus(), QStringLiteral("51.75"));
    ASSERT_TRUE(f.view->isEditing());
    QApplication::clipboard()->setText(QStringLiteral("50.90"));
    f.view->paste();
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.log.count("change 3 5"), 1);  // the typed level went in first
    EXPECT_EQ(f.g.text(1, 3, 5), "50.90");

    f.log.lines.clear();
    QTest::keyClicks(f.focus(), QStringLiteral("49.5"));
    ASSERT_TRUE(f.view->isEditing());
    f.view->clearSelectedCells();
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.log.count("change 3 5"), 2);  // typed in, then emptied
    EXPECT_EQ(f.g.text(1, 3, 5), "");
    EXPECT_EQ(f.g.text(1, 3, 4), "");
    EXPECT_EQ(f.g.text(1, 3, 6), "");
}

// A key with which the program's keyDown handler ends the edit and moves on
// itself (Down to the next manhole) is used up: the cursor moves once, and
// the program hears the key once.
TEST(GridView, AKeyTheProgramActsOnWhileACellIsEditedIsUsedUp) {
    FocusedFixture f(10, 5);
    int downs = 0;
    f.g.events().keyDown = [&](int& k, int) {
        if (k != 40) return;
        ++downs;
        if (!f.g.editMode()) return;
        const std::int32_t c = f.g.activeCol(), r = f.g.activeRow();
        f.g.setEditMode(false);
        f.g.setActiveCell(c, r + 1);
    };
    f.g.setActiveCell(3, 4);
    QTest::keyClicks(f.focus(), QStringLiteral("51.75"));
    ASSERT_TRUE(f.view->isEditing());
    QTest::keyClick(f.focus(), Qt::Key_Down);
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_EQ(f.g.text(1, 3, 4), "51.75");
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(f.g.activeRow(), 5);
    EXPECT_EQ(f.table()->currentIndex(), f.view->cellIndex(3, 5));
}

// A key pressed while a cell is edited reaches the program's keyDown handler
// once, also one the editor has no use for (Page Down, a function key,
// Insert, Ctrl held down, Right in a drop-down list), which goes on up to the
// table.
TEST(GridView, EachKeyReachesTheProgramOnceWhileACellIsEdited) {
    FocusedFixture f(10, 5);
    f.g.setCellType(1, CellRange::cell(3, 2), CellType::ComboBox);
    f.g.setComboList(1, CellRange::cell(3, 2), "MH\tIC\tRE");
    f.g.setText(1, 3, 2, "MH");
    std::vector<int> seen;
    f.g.events().keyDown = [&](int& k, int) { seen.push_back(k); };
    const struct {
        std::int32_t col;  // 2 a text cell, 3 a list
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::vector<int> codes;
    } cases[] = {
        {2, Qt::Key_PageDown, {}, {34}},  {2, Qt::Key_PageUp, {}, {33}},   {2, Qt::Key_F9, {}, {120}},
        {2, Qt::Key_Insert, {}, {45}},    {2, Qt::Key_Home, {}, {36}},     {2, Qt::Key_Delete, {}, {46}},
        {3, Qt::Key_Right, {}, {39}},     {3, Qt::Key_Left, {}, {37}},     {3, Qt::Key_PageDown, {}, {34}},
        {3, Qt::Key_C, Qt::ControlModifier, {17, 67}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.back());
        f.g.setActiveCell(c.col, 2);
        if (c.col == 2) QTest::keyClicks(f.focus(), QStringLiteral("ab"));
        else QTest::keyClick(f.focus(), Qt::Key_F2);
        if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(f.view->isEditing());
        seen.clear();
        QTest::keyClick(f.focus(), c.key, c.mods);
        EXPECT_EQ(seen, c.codes);
        EXPECT_TRUE(f.view->isEditing());
        f.view->endEdit(false);
    }
    // A key sent to the table itself while the editor is open is the
    // editor's, and offered once too.
    f.g.setActiveCell(2, 3);
    QTest::keyClicks(f.focus(), QStringLiteral("x"));
    seen.clear();
    key(f.table(), Qt::Key_PageDown);
    EXPECT_EQ(seen, std::vector<int>{34});
    EXPECT_TRUE(f.view->isEditing());  // the table did not page down with it
    EXPECT_EQ(f.g.activeRow(), 3);
    key(f.table(), Qt::Key_Return);
    EXPECT_EQ(f.g.text(1, 2, 3), "x");
}

}  // namespace
}  // namespace fluvanta
