// A designer's eighth day on the sample network, in the real window: blocks
// of cells copied from a spreadsheet and pasted with Ctrl+V or Edit > Paste
// into the Node Components and Pipe Components sheets - ring counts over
// two rows, every item of a pipe, a count of part pieces, letters where a
// number belongs, a block that runs over the Make Up, a paste that starts
// on a worked-out column - then the network saved and opened again; a long
// session of two hundred quick edits across the four sheets, each typed
// back afterwards; the materials schedule of the edited network, its
// options put away every way, run after each edit and run twice; the
// supplier order of an edited manhole, exported over the last one and into
// a folder no one may write into; a drawing exported over a read-only one
// and into such a folder; and a depth band set typed into its editor,
// sorting the measure report and kept after a restart, the editor put away
// every way. The Make Up the designer orders from agrees with what the
// sheet shows, worked by hand; a paste the program refuses changes nothing;
// no cell ever shows a number no one can read; the network typed back is
// the sample again, cell for cell; a report shows the last value typed,
// never one before it; nothing is written over without a question, nor
// told of as done when it was not, nor left half-written; a setting is kept
// exactly when OK takes it; and the main window takes keys straight after
// each window goes.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioEighthDay : public Scenario {
protected:
    // The text put on the clipboard as a spreadsheet puts it, pasted at the
    // cell with Ctrl+V or with Edit > Paste.
    void pasteAt(int sheet, int col, int row, const QString& clip, bool byMenu) {
        chooseSheet(sheet);
        QApplication::clipboard()->setText(clip);
        clickCell(col, row);
        if (byMenu)
            chooseMenu({"Edit", "Paste"});
        else
            key(Qt::Key_V, Qt::ControlModifier, worksheets().tableView());
        settle(50);
    }
    // A value typed into a cell and Enter pressed; an empty one is the cell
    // emptied with Delete.
    void typeInto(int sheet, int col, int row, const QString& value) {
        if (worksheets().shownSheet() != sheet) chooseSheet(sheet);
        clickCell(col, row);
        if (value.isEmpty()) {
            key(Qt::Key_Delete);
            key(Qt::Key_Return);
        } else {
            type(value + "\n");
        }
    }
    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }
    // The main window takes keys: MH03's Cover Level typed 12.35 over its
    // invert of 10.300 gives a depth of 2.050 at once; then its 12.100 is
    // typed back, and its depth of 1.800 with it.
    void expectTheSheetTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window was left up";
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
    // The program's save dialog: a name typed over what its box holds and
    // its Save clicked; `then` is handed the dialog afterwards.
    void nameInSaveDialog(const QString& name, const std::function<void(QWidget*)>& then = {}) {
        whenDialog([=, this](QWidget* d) {
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
            ASSERT_NE(box, nullptr) << "no file name box in " << d->windowTitle().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            click(box, box->rect().center());
            ASSERT_TRUE(waitFor([box] { return box->hasFocus(); }));
            key(Qt::Key_A, Qt::ControlModifier);
            type(name);
            auto* save = d->findChild<QPushButton*>(QStringLiteral("btnOpen"));
            ASSERT_NE(save, nullptr);
            click(save, save->rect().center());
            settle(100);
            if (then) then(d);
        });
    }
    // The file exists question answered with one of its options and OK:
    // "Opt1" Overwrite, "Opt2" a new name; or put away with Cancel.
    void answerFileExists(const char* option, bool* asked) {
        whenDialog([this, option, asked](QWidget* q) {
            *asked = true;
            EXPECT_EQ(q->windowTitle(), "File Exists");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(q));
            if (!*option) {
                pressButton(q, "Cancel");
                return;
            }
            auto* choice = q->findChild<QRadioButton*>(QString::fromLatin1(option));
            ASSERT_NE(choice, nullptr) << option;
            click(choice, QPoint(8, choice->height() / 2));
            pressButton(q, "OK");
        });
    }
    static void expectNoTemporaryFiles(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a half-written file was left: " << entry.path();
    }
};

// A folder no one may write into while it lives: read and search only, and
// for a test run as the superuser (whom permissions do not stop) marked
// unchangeable as well. Put back as it was at its end.
class EighthDayShutFolder {
public:
    explicit EighthDayShutFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (::geteuid() == 0)
            immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path()}) == 0;
        const fs::path probe = folder_ / "probe";
        shut_ = !std::ofstream(probe).good();
        std::error_code ec;
        fs::remove(probe, ec);
    }
    ~EighthDayShutFolder() {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path()});
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
    }
    bool shut() const { return shut_; }
    QString path() const { return QString::fromStdString(folder_.string()); }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
    bool immutable_ = false;
    bool shut_ = false;
};

// ---- blocks pasted into the component sheets -------------------------------------------------

// A cell as the user reads it after the paste.
struct EighthDayShown {
    int sheet = 0, col = 0, row = 0;
    const char* text = nullptr;
};

struct EighthDayPaste {
    const char* name;
    int sheet, col, row;
    const char* clip;  // as a spreadsheet copies it: TAB between cells, CR LF after each row
    bool byMenu;       // Edit > Paste; else Ctrl+V
    EighthDayShown shown[9];
    int wordCol = 0;   // the column of a word pasted where a number belongs
};

void PrintTo(const EighthDayPaste& p, std::ostream* os) { *os << p.name; }

// Node Components row 3 is MH03: its depth 1.800 (12.100 over 10.300) and
// its excavation 0.250 below, less its cover's 0.100, its Base to First Ring
// of 0.275 and its base of 0.225, leave a Make Up of 1.450 for rings; MH04
// on row 4, 1.900 deep, leaves 1.550. The ring columns from column 10 are
// 0.150, 0.250, 0.500, 0.750 and 1.000 high. Pipe Components row 3 is
// MH04~MH03, 40.793 long between the chambers' centres; both are F3A_1200
// chambers 1.200 across inside, so 40.793 - 0.600 - 0.600 = 39.593 of pipe
// lies between their walls; row 2, MH03~MH02, 40.609 long, has 39.409. Its
// items from column 4: Stub and Rocker (lengths), pieces 2.5 m long (a
// count), Rocker and Stub; Make Up in column 9.
const EighthDayPaste kEighthDayPastes[] = {
    // Two rows of ring counts: MH03 1.450 - 2 x 0.150 - 0.250 - 0.500 = 0.400;
    // MH04 1.550 - 0.150 - 2 x 0.500 = 0.400.
    {"RingCountsOverTwoRows", 3, 10, 3, "2\t1\t1\r\n1\t\t2\r\n", false,
     {{3, 10, 3, "2"}, {3, 11, 3, "1"}, {3, 12, 3, "1"}, {3, 26, 3, "0.400"}, {3, 10, 4, "1"}, {3, 11, 4, ""},
      {3, 12, 4, "2"}, {3, 26, 4, "0.400"}, {3, 10, 5, ""}}},
    // A brick course of 0.5 with a 9 beside it that would land on the Make
    // Up: the Make Up is worked out, 1.450 - 0.500 = 0.950, never the 9.
    {"ABlockRunningOverTheMakeUp", 3, 25, 3, "0.5\t9\r\n", true, {{3, 26, 3, "0.950"}, {3, 27, 3, "0.100"}}},
    // Worked-out columns take no paste: the Make Up, the outlet and the base.
    {"OnTheNodesMakeUp", 3, 26, 3, "5\r\n", false, {{3, 26, 3, "1.450"}}},
    {"OnTheOutletDiameter", 3, 3, 3, "0.3\t0.3\r\n", true, {{3, 3, 3, "0.225"}, {3, 4, 3, "0.225"}, {3, 26, 3, "1.450"}}},
    // 2.7 rings pasted is 3 whole rings, as when typed, and 3 are ordered:
    // 1.450 - 3 x 0.150 = 1.000.
    {"APartRingCount", 3, 10, 3, "2.7\r\n", true, {{3, 10, 3, "3"}, {3, 26, 3, "1.000"}}},
    // A word where a count belongs counts nothing and is emptied, as when
    // typed; the count beside it still does: 1.450 - 0.250 = 1.200.
    {"AWordForARingCount", 3, 10, 3, "two\t1\r\n", false, {{3, 10, 3, ""}, {3, 11, 3, "1"}, {3, 26, 3, "1.200"}}},
    // Every item of the pipe: 39.593 - 1.5 - 2 - 3 x 2.5 - 1 - 0.5 = 27.093.
    {"EveryItemOfAPipe", 4, 4, 3, "1.5\t2\t3\t1\t0.5\r\n", false,
     {{4, 4, 3, "1.500"}, {4, 5, 3, "2.000"}, {4, 6, 3, "3"}, {4, 7, 3, "1.000"}, {4, 8, 3, "0.500"},
      {4, 9, 3, "27.093"}}},
    // 2.7 pieces pasted shows as 3 whole pieces, and 3 are ordered:
    // 39.593 - 3 x 2.5 = 32.093.
    {"APartPieceCount", 4, 6, 3, "2.7\r\n", true, {{4, 6, 3, "3"}, {4, 9, 3, "32.093"}}},
    // Stubs down two rows: 39.409 - 0.75 = 38.659 and 39.593 - 0.25 = 39.343.
    {"StubsDownTwoRows", 4, 4, 2, "0.75\r\n0.25\r\n", false,
     {{4, 4, 2, "0.750"}, {4, 9, 2, "38.659"}, {4, 4, 3, "0.250"}, {4, 9, 3, "39.343"}, {4, 4, 4, ""}}},
    {"OnThePipesMakeUp", 4, 9, 3, "5\r\n", true, {{4, 9, 3, "39.593"}}},
    // Letters for a stub count nothing; the rocker beside them is taken:
    // 39.593 - 1 = 38.593.
    {"LettersForAStub", 4, 4, 3, "x\t1\r\n", false, {{4, 5, 3, "1.000"}, {4, 9, 3, "38.593"}}, 4},
};

class ScenarioEighthDayPaste : public ScenarioEighthDay, public ::testing::WithParamInterface<EighthDayPaste> {};

// The block pasted: the cells show it and the Make Up follows it, worked by
// hand above; nothing else of the sheet changed; saved with File > Save,
// the program ended and started again, the same cells come back.
TEST_P(ScenarioEighthDayPaste, TheMakeUpFollowsWhatTheSheetShowsAndComesBackAfterASave) {
    const EighthDayPaste& p = GetParam();
    start();
    openSample();
    const SheetTexts before = allSheets();
    pasteAt(p.sheet, p.col, p.row, QString::fromLatin1(p.clip), p.byMenu);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the paste left a window up";
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const EighthDayShown& want : p.shown) {
            if (!want.text) break;
            chooseSheet(want.sheet);
            EXPECT_EQ(cellText(want.col, want.row).toStdString(), want.text)
                << "sheet " << want.sheet << ", column " << want.col << ", row " << want.row;
        }
    };
    check("pasted");
    // The rows the block did not reach are as they were.
    const SheetTexts pasted = allSheets();
    for (const auto& [sheet, rows] : before)
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            const bool reached = sheet == p.sheet && row >= p.row && row <= p.row + 1;
            if (!reached && r < pasted.at(sheet).size()) {
                EXPECT_EQ(pasted.at(sheet)[r], rows[r]) << "sheet " << sheet << ", row " << row << " changed";
            }
        }
    expectNoUnreadableNumber(p.name);

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }));
    ASSERT_TRUE(waitFor([this] { return !shownCaption().contains('*'); })) << shownCaption().toStdString();
    exitProgram();
    start();
    openSample();
    check("opened again");
    // What a word pasted in a number's place comes back as is left open;
    // every other cell comes back as it was.
    SheetTexts shownBefore = pasted, shownAgain = allSheets();
    if (p.wordCol) {
        for (SheetTexts* sheets : {&shownBefore, &shownAgain}) {
            auto& rows = (*sheets)[p.sheet];
            if (static_cast<std::size_t>(p.row) <= rows.size()) rows[static_cast<std::size_t>(p.row - 1)][p.wordCol - 1].clear();
        }
    }
    expectSameSheets(shownBefore, shownAgain, "opened again");
}

INSTANTIATE_TEST_SUITE_P(EighthDay, ScenarioEighthDayPaste, ::testing::ValuesIn(kEighthDayPastes),
                         [](const ::testing::TestParamInfo<EighthDayPaste>& info) {
                             return std::string(info.param.name);
                         });

// ---- a long session ------------------------------------------------------------------------------

// One cell a designer edits over and over.
struct EighthDayCell {
    int sheet, col, row;
};

// Two hundred edits typed quickly, each followed by Enter, round the cells
// of the four sheets: cover levels of MH01 to MH08, the Hz Offsets and
// Radii of the first two pipes, ring counts and First Ring Adjusts of MH01
// to MH04, stubs and counts of 2.5 m pieces of the first four pipes. No
// cell and nothing on the status bar shows a number no one can read at any
// point; after the last edit MH03's depth and Make Up and MH04~MH03's Make
// Up are what the last values typed give, worked out here by the rules; then
// each cell is typed back to what it held and the four sheets are the
// sample's again, cell for cell.
TEST_F(ScenarioEighthDay, TwoHundredEditsTypedBackLeaveTheSampleAsItWas) {
    start();
    openSample();
    const SheetTexts sample = allSheets();
    std::vector<EighthDayCell> cells;
    for (int row = 1; row <= 8; ++row) cells.push_back({1, 4, row});
    for (int row = 1; row <= 2; ++row) cells.push_back({2, 4, row}), cells.push_back({2, 9, row});
    for (int row = 1; row <= 4; ++row)
        for (int col : {9, 10, 11, 12}) cells.push_back({3, col, row});
    for (int row = 1; row <= 4; ++row) cells.push_back({4, 4, row}), cells.push_back({4, 6, row});
    const auto valueFor = [](const EighthDayCell& c, int i) -> QString {
        if (c.sheet == 1) return QString::number(11.0 + (i * 7 % 40) * 0.025, 'f', 3);  // above every invert
        if (c.sheet == 2) return c.col == 4 ? QString::number(0.05 * (1 + i % 3), 'f', 2)
                                            : QString::number(60 + i % 40);
        if (c.sheet == 3) return c.col == 9 ? QString::number(0.05 * (i % 3), 'f', 2) : QString::number(i % 4);
        return c.col == 4 ? QString::number(0.25 * (1 + i % 4), 'f', 2) : QString::number(i % 5);
    };
    std::map<std::tuple<int, int, int>, QString> last;
    for (int i = 0; i < 200; ++i) {
        const EighthDayCell& c = cells[static_cast<std::size_t>(i * 13 % static_cast<int>(cells.size()))];
        const QString value = valueFor(c, i);
        typeInto(c.sheet, c.col, c.row, value);
        last[{c.sheet, c.col, c.row}] = value;
        if (i % 50 == 49) expectNoUnreadableNumber("after edit " + std::to_string(i + 1));
    }
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "an edit left a window up";
    EXPECT_EQ(boxesSeen().size(), 0u) << "an edit was refused";

    // MH03: depth = cover - 10.300; Make Up = depth + 0.250 - 0.100 -
    // (0.275 + adjust) - 0.225 - the rings.
    const auto lastValue = [&](int sheet, int col, int row) {
        const auto it = last.find({sheet, col, row});
        return it == last.end() ? 0.0 : it->second.toDouble();
    };
    const double depth = lastValue(1, 4, 3) - 10.300;
    const double makeUp = depth + 0.250 - 0.100 - (0.275 + lastValue(3, 9, 3)) - 0.225 - lastValue(3, 10, 3) * 0.150 -
                          lastValue(3, 11, 3) * 0.250 - lastValue(3, 12, 3) * 0.500;
    chooseSheet(1);
    EXPECT_EQ(cellText(6, 3), QString::number(depth, 'f', 3)) << "MH03's depth";
    chooseSheet(3);
    EXPECT_EQ(cellText(5, 3), QString::number(depth, 'f', 3)) << "MH03's depth on Node Components";
    EXPECT_EQ(cellText(26, 3), QString::number(makeUp, 'f', 3)) << "MH03's Make Up";
    // MH04~MH03, untouched on the Pipes sheet: 39.593 less its stub and its pieces.
    chooseSheet(4);
    const double pipeMakeUp = 39.593 - lastValue(4, 4, 3) - 2.5 * lastValue(4, 6, 3);
    EXPECT_EQ(cellText(9, 3), QString::number(pipeMakeUp, 'f', 3)) << "MH04~MH03's Make Up";

    // Each cell typed back to what it held.
    for (const auto& [at, value] : last) {
        const auto [sheet, col, row] = at;
        typeInto(sheet, col, row, sample.at(sheet)[static_cast<std::size_t>(row - 1)][col - 1]);
    }
    expectSameSheets(sample, allSheets(), "typed back");
    expectNoUnreadableNumber("typed back");
    EXPECT_EQ(boxesSeen().size(), 0u);
}

// ---- the materials schedule of an edited network ---------------------------------------------

const QString kEighthDayMaterials = QStringLiteral("Report - Materials Schedule");

class ScenarioEighthDayMaterials : public ScenarioEighthDay {
protected:
    // Report > Materials with its options handed to `leave`; returns once
    // they have gone.
    void materials(const std::function<void(QWidget*)>& leave) {
        bool asked = false;
        whenDialog([&](QWidget* d) {
            asked = true;
            EXPECT_EQ(d->windowTitle(), "Report Options");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            leave(d);
        });
        chooseMenu({"Report", "Materials"});
        ASSERT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the options stayed up";
        settle(200);
    }
    // The schedule's sheet of this tab, chosen with the mouse.
    GridView* tab(QWidget* window, const QString& caption) {
        auto* view = window->findChild<GridView*>();
        if (!view || !view->tabBar()) return nullptr;
        QTabBar* bar = view->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) {
                click(bar, bar->tabRect(i).center());
                settle(50);
                return view;
            }
        return nullptr;
    }
    static int rowOf(GridView& sheet, const QString& first) {
        for (int r = 1; r <= 60; ++r)
            if (sheet.cellIndex(1, r).data().toString() == first) return r;
        return 0;
    }
    static QString at(GridView& sheet, int col, int row) {
        return col && row ? sheet.cellIndex(col, row).data().toString() : QStringLiteral("(none)");
    }
    // The first column of the row of titles whose caption is `title`.
    static int colOf(GridView& sheet, int titleRow, const QString& title) {
        for (int c = 1; c <= 30; ++c)
            if (sheet.cellIndex(c, titleRow).data().toString().simplified() == title) return c;
        return 0;
    }
    // Every text of the four tabs, as the user reads them.
    QStringList everything(QWidget* window) {
        QStringList out;
        for (const char* caption : {"Nodes", "Pipes", "Node Types", "Slab Types"}) {
            GridView* sheet = tab(window, QString::fromLatin1(caption));
            if (!sheet) return {QStringLiteral("(no tab %1)").arg(QString::fromLatin1(caption))};
            for (int r = 1; r <= 60; ++r)
                for (int c = 1; c <= 30; ++c) out << sheet->cellIndex(c, r).data().toString();
        }
        return out;
    }
    // What the schedule shows of MH03, MH04~MH03 and the totals.
    struct Figures {
        QString mh03Rings, mh03MakeUp, ringsTotal, stub, pipeMakeUp, stubTotal, makeUpTotal;
        double makeUpSum = 0;  // the FD_0225G Make Ups of the rows above the total, added up
    };
    Figures figures(QWidget* window) {
        Figures f;
        GridView* nodes = tab(window, QStringLiteral("Nodes"));
        if (!nodes) return f;
        const int titles = rowOf(*nodes, QStringLiteral("Manhole ID"));
        f.mh03Rings = at(*nodes, colOf(*nodes, titles, QStringLiteral("0.150")), rowOf(*nodes, QStringLiteral("MH03")));
        f.mh03MakeUp = at(*nodes, colOf(*nodes, titles, QStringLiteral("Make Up")), rowOf(*nodes, QStringLiteral("MH03")));
        f.ringsTotal = at(*nodes, colOf(*nodes, titles, QStringLiteral("0.150")), rowOf(*nodes, QStringLiteral("Totals:")));
        GridView* pipes = tab(window, QStringLiteral("Pipes"));
        if (!pipes) return f;
        const int types = rowOf(*pipes, QStringLiteral("Pipe Segment (down~up)"));
        const int col = colOf(*pipes, types, QStringLiteral("FD_0225G"));  // its Stub; its Make Up three along
        const int row = rowOf(*pipes, QStringLiteral("MH04~MH03")), totals = rowOf(*pipes, QStringLiteral("Totals:"));
        f.stub = at(*pipes, col, row);
        f.pipeMakeUp = at(*pipes, col + 3, row);
        f.stubTotal = at(*pipes, col, totals);
        f.makeUpTotal = at(*pipes, col + 3, totals);
        for (int r = types + 2; r < totals; ++r) f.makeUpSum += at(*pipes, col + 3, r).toDouble();
        return f;
    }
};

// MH03's count of 0.150 rings typed 2 and then 3, and a 1.5 m stub typed
// for MH04~MH03; the schedule's options put away by Escape, their title bar
// and Cancel make no schedule; with OK it shows the last count typed: MH03
// 3 rings, its Make Up 1.450 - 3 x 0.150 = 1.000, 3 rings of 0.150 in all;
// MH04~MH03's stub 1.500 and Make Up 39.593 - 1.5 = 38.093, the FD_0225G
// total the sum of its rows. Closed by File > Exit, the count typed 1 and
// the schedule run again: 1 ring and 1.300, nothing of the last run left;
// closed by its title bar and run once more unchanged, every figure of the
// four tabs is the same. The main window takes keys after each.
TEST_F(ScenarioEighthDayMaterials, TheScheduleShowsTheLastEditAndASecondRunTheSameFigures) {
    start();
    openSample();
    typeInto(3, 10, 3, QStringLiteral("2"));
    typeInto(3, 10, 3, QStringLiteral("3"));
    typeInto(4, 4, 3, QStringLiteral("1.5"));
    chooseSheet(3);
    ASSERT_EQ(cellText(26, 3), "1.000");

    materials([this](QWidget* d) { key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d); });
    EXPECT_EQ(windowTitled(kEighthDayMaterials), nullptr) << "Escape made a schedule";
    materials([this](QWidget* d) {
        closeByTitleBar(d);
        EXPECT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000));
    });
    EXPECT_EQ(windowTitled(kEighthDayMaterials), nullptr) << "the title bar made a schedule";
    materials([this](QWidget* d) { pressButton(d, "Cancel"); });
    EXPECT_EQ(windowTitled(kEighthDayMaterials), nullptr) << "Cancel made a schedule";
    expectTheSheetTakesKeys("after the options put away");

    materials([this](QWidget* d) { pressButton(d, "OK"); });
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) != nullptr; })) << "OK made no schedule";
    auto* window = qobject_cast<QMainWindow*>(windowTitled(kEighthDayMaterials));
    ASSERT_NE(window, nullptr);
    Figures f = figures(window);
    EXPECT_EQ(f.mh03Rings, "3");
    EXPECT_EQ(f.mh03MakeUp, "1.000");
    EXPECT_EQ(f.ringsTotal, "3");
    EXPECT_EQ(f.stub, "1.500");
    EXPECT_EQ(f.pipeMakeUp, "38.093");
    EXPECT_EQ(f.stubTotal, "1.500");
    EXPECT_EQ(f.makeUpTotal, QString::number(f.makeUpSum, 'f', 3)) << "the total is not the sum of its rows";
    chooseMenuOf(window, {"File", "Exit"});
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) == nullptr; })) << "File > Exit left it up";
    expectTheSheetTakesKeys("after File > Exit");

    typeInto(3, 10, 3, QStringLiteral("1"));
    materials([this](QWidget* d) { pressButton(d, "OK"); });
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) != nullptr; }));
    window = qobject_cast<QMainWindow*>(windowTitled(kEighthDayMaterials));
    ASSERT_NE(window, nullptr);
    f = figures(window);
    EXPECT_EQ(f.mh03Rings, "1") << "the schedule shows a count no longer typed";
    EXPECT_EQ(f.mh03MakeUp, "1.300");
    EXPECT_EQ(f.ringsTotal, "1");
    EXPECT_EQ(f.pipeMakeUp, "38.093");
    const QStringList first = everything(window);
    closeByTitleBar(window);
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) == nullptr; })) << "the title bar left it up";
    expectTheSheetTakesKeys("after the title bar");

    materials([this](QWidget* d) { pressButton(d, "OK"); });
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) != nullptr; }));
    window = qobject_cast<QMainWindow*>(windowTitled(kEighthDayMaterials));
    ASSERT_NE(window, nullptr);
    const QStringList second = everything(window);
    ASSERT_EQ(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i].toStdString(), first[i].toStdString()) << "cell " << i << " of the second run";
    chooseMenuOf(window, {"File", "Exit"});
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMaterials) == nullptr; }));
    expectTheSheetTakesKeys("after the second run");
}

// ---- the supplier order --------------------------------------------------------------------

const QString kEighthDayManholes = QStringLiteral("Manhole Builder Report");

class ScenarioEighthDayOrder : public ScenarioEighthDay {
protected:
    // File > Export > XML Order Form of the manhole window: the order form
    // given `fill` (then Continue), the save dialog `name`.
    void exportOrder(QMainWindow* window, const std::function<void(QWidget*)>& fill, const QString& name,
                     const std::function<void(QWidget*)>& then = {}) {
        whenDialog([this, fill](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Order Form");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            fill(d);
        });
        if (!name.isEmpty()) nameInSaveDialog(name, then);
        chooseMenuOf(window, {"File", "Export", "XML Order Form"});
        EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000))
            << "a window of the order stayed up";
        settle(100);
    }
    // A header cell of the order form typed into.
    void typeHeader(QWidget* form, int row, const QString& value) {
        auto* grid = form->findChild<GridView*>();
        ASSERT_NE(grid, nullptr);
        QTableView* table = grid->tableView();
        const QModelIndex cell = grid->cellIndex(2, row);
        table->scrollTo(cell);
        click(table->viewport(), table->visualRect(cell).center());
        type(value + "\n");
        EXPECT_EQ(cell.data().toString(), value);
    }
};

// MH01's Type typed F3B_1500, the manhole window opened on its page and the
// order exported: the order form's Order Number and Merchant typed, the
// file named; the order holds what was typed and MH01's chamber as edited,
// 1500 across, and the question whether to open its folder is put away.
// Exported again over it: the question whether to write over it, put away
// with Cancel, and the order form put away by its Cancel, leave the file as
// it was and say nothing; into a folder no one may write into, the order is
// told of as not saved and nothing is left there. Closed by its title bar,
// the main window takes keys.
TEST_F(ScenarioEighthDayOrder, TheOrderHoldsTheEditAndIsNeverHalfWrittenNorWrittenOver) {
    start();
    openSample();
    typeInto(1, 7, 1, QStringLiteral("F3B_1500"));
    ASSERT_EQ(cellText(7, 1), "F3B_1500");
    chooseMenu({"Report", "Manhole Details"});
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayManholes) != nullptr; })) << "no manhole window";
    settle(200);
    auto* window = qobject_cast<QMainWindow*>(windowTitled(kEighthDayManholes));
    ASSERT_NE(window, nullptr);

    const fs::path order = projectFolder() / "Order 1.xml";
    whenBox("open the folder", [this](QMessageBox* box) { readAndDismiss(box, Dismiss::TitleBar); });
    exportOrder(
        window,
        [this](QWidget* d) {
            typeHeader(d, 1, QStringLiteral("PO-4471"));
            typeHeader(d, 2, QStringLiteral("Drain Supplies Ltd"));
            pressButton(d, "Continue");
        },
        QStringLiteral("Order 1"));
    ASSERT_TRUE(fs::exists(order)) << "no order written";
    const std::string written = fileText(order);
    for (const char* part : {"<OrderNum>PO-4471</OrderNum>", "<Merchant>Drain Supplies Ltd</Merchant>",
                             "<ManholeType>F3B_1500</ManholeType>", "<Diameter>1500.000</Diameter>"})
        EXPECT_NE(written.find(part), std::string::npos) << part << " is not in the order: " << written;
    EXPECT_EQ(written.substr(written.size() - 9), "</Orders>") << "the order is not whole";
    EXPECT_EQ(boxesMatching("open the folder"), 1);

    bool asked = false;
    exportOrder(
        window, [this](QWidget* d) { pressButton(d, "Continue"); }, QStringLiteral("Order 1"),
        [this, &asked](QWidget*) { answerFileExists("", &asked); });
    EXPECT_TRUE(asked) << "the order was written over without a word";
    exportOrder(window, [this](QWidget* d) { pressButton(d, "Cancel"); }, QString());
    EXPECT_EQ(fileText(order), written) << "the order was changed";
    EXPECT_EQ(boxesMatching("open the folder"), 1) << "an order not made was told of as made";

    EighthDayShutFolder shut(projectFolder() / "Issued");
    if (shut.shut()) {
        QString told;
        whenBox("XML Order Form", [&](QMessageBox* box) {
            told = box->text();
            readAndDismiss(box, Dismiss::ClickOk);
        });
        exportOrder(window, [this](QWidget* d) { pressButton(d, "Continue"); },
                    QString::fromStdString((shut.folder() / "Order 2").string()));
        EXPECT_TRUE(told.startsWith(QString::fromStdString("The order could not be saved to " +
                                                           (shut.folder() / "Order 2.xml").string() + ".")))
            << told.toStdString();
        EXPECT_TRUE(fs::is_empty(shut.folder())) << "something was left in the folder";
        EXPECT_EQ(boxesMatching("open the folder"), 1);
    }
    expectNoTemporaryFiles(projectFolder());
    closeByTitleBar(window);
    ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayManholes) == nullptr; })) << "the title bar left it up";
    expectTheSheetTakesKeys("after the manhole window");
}

// ---- a drawing that cannot be written ----------------------------------------------------------

class ScenarioEighthDayDrawing : public ScenarioEighthDay {
protected:
    // File > Export > AutoCAD > 2D with its options as they stand, the file
    // named `name`; `then` handed the save dialog after.
    void exportDrawing(const QString& name, const std::function<void(QWidget*)>& then = {}) {
        whenDialog([this](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "Export to 2D CAD");
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
            ASSERT_NE(ok, nullptr);
            click(ok, ok->rect().center());
        });
        nameInSaveDialog(name, then);
        chooseMenu({"File", "Export", "AutoCAD", "2D"});
        EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 15000))
            << "a window of the export stayed up";
        settle(200);
    }
};

// The drawing of the day before in the project folder, made read-only (and
// unchangeable for the superuser): exported over with Overwrite, the export
// tells that the drawing could not be written and says nothing done, and
// the old drawing is as it was; the question put away with Cancel leaves it
// too. Into a folder no one may write into: told, and nothing left there.
// Over a drawing that may be written, Overwrite writes a whole drawing and
// says so. The main window takes keys after each.
TEST_F(ScenarioEighthDayDrawing, ADrawingThatCannotBeWrittenIsToldAndTheOldOneIsKept) {
    start();
    openSample();
    const fs::path issued = projectFolder() / "Issued drawing.dxf";
    const std::string before = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    std::ofstream(issued, std::ios::binary) << before;
    fs::permissions(issued, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const bool locked = ::geteuid() != 0 || QProcess::execute(QStringLiteral("chattr"),
                                                             {QStringLiteral("+i"), QString::fromStdString(issued.string())}) == 0;
    if (locked) {
        QString told;
        whenBox("Export to AutoCAD 2D", [&](QMessageBox* box) {
            told = box->text();
            readAndDismiss(box, Dismiss::Enter);
        });
        bool asked = false;
        exportDrawing(QStringLiteral("Issued drawing.dxf"), [&](QWidget*) { answerFileExists("Opt1", &asked); });
        EXPECT_TRUE(asked) << "the drawing was written over without a word";
        EXPECT_TRUE(told.startsWith(QString::fromStdString("The drawing could not be written to " + issued.string())))
            << told.toStdString();
        EXPECT_EQ(fileText(issued), before) << "the read-only drawing was changed";
        EXPECT_EQ(boxesMatching("Export completed"), 0) << "a drawing not written was told of as written";
        expectNoTemporaryFiles(projectFolder());
        expectTheSheetTakesKeys("after the read-only drawing");
    }
    if (::geteuid() == 0) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), QString::fromStdString(issued.string())});
    fs::permissions(issued, fs::perms::owner_read | fs::perms::owner_write);

    bool asked = false;
    exportDrawing(QStringLiteral("Issued drawing.dxf"), [&](QWidget*) { answerFileExists("", &asked); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(fileText(issued), before) << "Cancel let the drawing be written over";

    EighthDayShutFolder shut(projectFolder() / "Issued");
    if (shut.shut()) {
        QString told;
        whenBox("Export to AutoCAD 2D", [&](QMessageBox* box) {
            told = box->text();
            readAndDismiss(box, Dismiss::ClickOk);
        });
        const fs::path into = shut.folder() / "Sample drawing.dxf";
        exportDrawing(QString::fromStdString(into.string()));
        EXPECT_TRUE(told.startsWith(QString::fromStdString("The drawing could not be written to " + into.string())))
            << told.toStdString();
        EXPECT_TRUE(fs::is_empty(shut.folder())) << "something was left in the folder";
        EXPECT_EQ(boxesMatching("Export completed"), 0);
        expectTheSheetTakesKeys("after the folder no one may write into");
    }

    expectBox("Export completed", QMessageBox::Ok);
    asked = false;
    exportDrawing(QStringLiteral("Issued drawing.dxf"), [&](QWidget*) { answerFileExists("Opt1", &asked); });
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxesMatching("Export completed"), 1);
    const std::string drawing = fileText(issued);
    EXPECT_NE(drawing, before) << "Overwrite did not write the drawing";
    EXPECT_NE(drawing.find("MH01"), std::string::npos) << "the drawing does not name MH01";
    EXPECT_EQ(drawing.substr(drawing.find_last_not_of("\r\n ") - 2, 3), "EOF") << "the drawing is not whole";
    expectNoTemporaryFiles(projectFolder());
    expectTheSheetTakesKeys("after the drawing");
}

// ---- the measure report's depth bands ----------------------------------------------------------

const QString kEighthDayMeasure = QStringLiteral("Report - Measure");

class ScenarioEighthDayBands : public ScenarioEighthDay {
protected:
    // Settings > Measure Depth Bands, handed to `act` while it is up;
    // returns once it has gone.
    void inBandEditor(const std::function<void(QDialog*)>& act) {
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            auto* dialog = qobject_cast<QDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Measure Depth Band Editor");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            settle(50);
            act(dialog);
        });
        chooseMenu({"Settings", "Measure Depth Bands"});
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the depth band editor stayed up";
        settle(50);
    }
    // An item of the dialog's own menu bar, clicked through as a user does.
    void dialogMenu(QWidget* dialog, const QString& top, const QString& item) {
        auto* bar = dialog->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr) << "the dialog has no menu bar";
        QAction* menuAction = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == top) menuAction = a;
        ASSERT_NE(menuAction, nullptr) << "no menu " << top.toStdString();
        click(bar, bar->actionGeometry(menuAction).center());
        QMenu* menu = menuAction->menu();
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << top.toStdString() << " did not open";
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == item) chosen = a;
        ASSERT_NE(chosen, nullptr) << "no item " << item.toStdString();
        click(menu, menu->actionGeometry(chosen).center());
        settle(50);
    }
    static QStringList setNames(QDialog* d) {
        QStringList out;
        auto* list = d->findChild<QTreeWidget*>();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    // A new set typed: its name, then each band's TO after the first FROM,
    // Down after each as the editor asks, and Save.
    void typeNewSet(QDialog* d, const QString& name, const QString& firstFrom, const QStringList& tos) {
        dialogMenu(d, QStringLiteral("Edit"), QStringLiteral("New table"));
        auto* box = d->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(waitFor([box] { return box->isVisible() && box->hasFocus(); })) << "the name box did not take the keys";
        EXPECT_EQ(box->text(), "[new table name]");
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        auto* grid = d->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 1);
        click(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
        type(firstFrom + "\t");
        for (int i = 0; i < tos.size(); ++i) {
            ASSERT_TRUE(waitFor([grid, i] { return grid->currentRow() == i && grid->currentColumn() == 1; }))
                << "the TO of band " << i + 1 << " is not the cell in use";
            type(tos[i]);
            if (i + 1 < tos.size()) key(Qt::Key_Down);
        }
        pressButton(d, "Save");
    }
    // Report > Measure with the banding chosen from its list and OK; the
    // window it opens.
    QWidget* measureWith(const QString& banding, QStringList* listed = nullptr) {
        whenDialog([=, this](QWidget* d) {
            auto* box = d->findChild<QComboBox*>(QStringLiteral("cboBanding"));
            ASSERT_NE(box, nullptr);
            if (listed)
                for (int i = 0; i < box->count(); ++i) *listed << box->itemText(i);
            const int at = box->findText(banding);
            ASSERT_GE(at, 0) << "no banding " << banding.toStdString();
            click(box, box->rect().center());
            QAbstractItemView* popup = box->view();
            ASSERT_TRUE(waitFor([popup] { return popup->isVisible(); }, 2000)) << "the list did not open";
            settle(50);
            const int from = popup->currentIndex().isValid() ? popup->currentIndex().row() : box->currentIndex();
            for (int i = from; i < at; ++i) key(Qt::Key_Down, Qt::NoModifier, popup);
            for (int i = from; i > at; --i) key(Qt::Key_Up, Qt::NoModifier, popup);
            key(Qt::Key_Return, Qt::NoModifier, popup);
            ASSERT_TRUE(waitFor([box, banding] { return box->currentText() == banding; }, 2000));
            pressButton(d, "OK");
        });
        chooseMenu({"Report", "Measure"});
        EXPECT_TRUE(waitFor([] { return windowTitled(kEighthDayMeasure) != nullptr; })) << "no measure report";
        settle(200);
        return windowTitled(kEighthDayMeasure);
    }
    // The measure report's pipe lengths by band: the band captions, and
    // for each pipe the caption of the band its length is under.
    void bandsShown(QWidget* report, QStringList& captions, std::map<QString, QString>& bandOf,
                    std::map<QString, QString>& lengthOf) {
        auto* view = report->findChild<GridView*>();
        ASSERT_NE(view, nullptr);
        QTabBar* bar = view->tabBar();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == "Pipes") click(bar, bar->tabRect(i).center());
        settle(50);
        int titles = 0;
        for (int r = 1; r <= 20 && !titles; ++r)
            if (view->cellIndex(1, r).data().toString() == "Name") titles = r;
        ASSERT_GT(titles, 0) << "no titles";
        std::vector<int> cols;
        for (int c = 1; c <= 40; ++c) {
            const QString t = view->cellIndex(c, titles).data().toString();
            if (t.startsWith("Depth ")) captions << t, cols.push_back(c);
        }
        for (int r = titles + 1; r <= titles + 30; ++r) {
            const QString pipe = view->cellIndex(1, r).data().toString() + "~" + view->cellIndex(7, r).data().toString();
            if (pipe == "~") break;
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const QString length = view->cellIndex(cols[k], r).data().toString();
                if (!length.isEmpty()) bandOf[pipe] = captions[static_cast<qsizetype>(k)], lengthOf[pipe] = length;
            }
        }
    }
};

// A set typed into the depth band editor - "Shallow trench", 0 to 1.2, 1.2
// to 1.8 and 1.8 to 4 - saved and taken by OK: the settings hold it after
// the sample's "Standard" (0 to 1.5, 1.5 to 3, 3 to 6), and the measure report offers it and sorts the
// pipes by it: MH02~MH01, 1.700 and 1.500 deep at its ends, and MH10~MH09,
// 1.400 and 1.300, in 1.2-1.8 (MH02~MH01's 40.312 less the two 0.600 half
// chambers is 39.112); MH04~MH03, 1.800 and 1.900 deep, in 1.8-4;
// SW01~SW02, 1.100 and 1.000, in 0-1.2. Another set typed and put away by
// Cancel, the editor put away by Escape, by its title bar and by File >
// Exit write nothing. The program started again lists the set and the
// report sorts by it as before.
TEST_F(ScenarioEighthDayBands, ASetTypedAndTakenByOkSortsTheMeasureReportAndIsKept) {
    start();
    openSample();
    ASSERT_EQ(iniValue(fluvantaIni(), "DEPTH BANDS", "0"), "Standard,0;1.5,1.5;3,3;6");
    inBandEditor([this](QDialog* d) {
        EXPECT_EQ(setNames(d), QStringList{"Standard"});
        typeNewSet(d, QStringLiteral("Shallow trench"), QStringLiteral("0"),
                   {QStringLiteral("1.2"), QStringLiteral("1.8"), QStringLiteral("4")});
        EXPECT_EQ(setNames(d), (QStringList{"Standard", "Shallow trench"}));
        pressButton(d, "OK");
    });
    // The sample's set is written again as the editor writes every set, its name quoted.
    EXPECT_EQ(iniValue(fluvantaIni(), "DEPTH BANDS", "0"), "\"Standard\",0;1.5,1.5;3,3;6");
    EXPECT_EQ(iniValue(fluvantaIni(), "DEPTH BANDS", "1"), "\"Shallow trench\",0;1.2,1.2;1.8,1.8;4");
    expectTheSheetTakesKeys("after the editor's OK");

    const auto expectSorted = [this](const char* when) {
        SCOPED_TRACE(when);
        QStringList listed;
        QWidget* report = measureWith(QStringLiteral("Shallow trench"), &listed);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(listed, (QStringList{"None", "Standard", "Shallow trench"}));
        QStringList captions;
        std::map<QString, QString> bandOf, lengthOf;
        bandsShown(report, captions, bandOf, lengthOf);
        EXPECT_EQ(captions, (QStringList{"Depth 0-1.2 (m)", "Depth 1.2-1.8 (m)", "Depth 1.8-4 (m)"}));
        EXPECT_EQ(bandOf["MH02~MH01"], "Depth 1.2-1.8 (m)");
        EXPECT_EQ(lengthOf["MH02~MH01"], "39.112");
        EXPECT_EQ(bandOf["MH10~MH09"], "Depth 1.2-1.8 (m)");
        EXPECT_EQ(bandOf["MH04~MH03"], "Depth 1.8-4 (m)");
        EXPECT_EQ(bandOf["SW01~SW02"], "Depth 0-1.2 (m)");
        closeByTitleBar(report);
        ASSERT_TRUE(waitFor([] { return windowTitled(kEighthDayMeasure) == nullptr; })) << "the title bar left it up";
    };
    expectSorted("the set just typed");
    expectTheSheetTakesKeys("after the measure report");

    const std::string kept = fileText(fluvantaIni());
    inBandEditor([this](QDialog* d) {
        typeNewSet(d, QStringLiteral("Deep"), QStringLiteral("0"), {QStringLiteral("5")});
        EXPECT_EQ(setNames(d), (QStringList{"Standard", "Shallow trench", "Deep"}));
        key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
        ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "Escape left the editor up";
    });
    EXPECT_EQ(fileText(fluvantaIni()), kept) << "the editor put away by Escape wrote its sets";
    inBandEditor([this](QDialog* d) {
        EXPECT_EQ(setNames(d), (QStringList{"Standard", "Shallow trench"})) << "a set never taken by OK is listed";
        dialogMenu(d, QStringLiteral("Edit"), QStringLiteral("New table"));
        pressButton(d, "Cancel");
        EXPECT_TRUE(d->isVisible()) << "Cancel while typing a set closed the editor";
        closeByTitleBar(d);
        ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "the title bar left the editor up";
    });
    inBandEditor([this](QDialog* d) {
        expectBox("delete the selected Depth table", QMessageBox::Yes);
        auto* list = d->findChild<QTreeWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        click(list->viewport(), list->visualItemRect(list->topLevelItem(1)).center());
        dialogMenu(d, QStringLiteral("Edit"), QStringLiteral("Delete table"));
        EXPECT_EQ(setNames(d), QStringList{"Standard"});
        dialogMenu(d, QStringLiteral("File"), QStringLiteral("Exit"));
        ASSERT_TRUE(waitFor([d] { return !d->isVisible(); }, 3000)) << "File > Exit left the editor up";
    });
    EXPECT_EQ(fileText(fluvantaIni()), kept) << "the editor put away without OK wrote its sets";
    expectTheSheetTakesKeys("after the editor put away");

    // The levels typed back leave the network marked as changed.
    expectBox("save the changes", QMessageBox::No);
    exitProgram();
    start();
    openSample();
    inBandEditor([this](QDialog* d) {
        EXPECT_EQ(setNames(d), (QStringList{"Standard", "Shallow trench"}));
        pressButton(d, "Cancel");
    });
    expectSorted("the program started again");
}

}  // namespace
}  // namespace fluvanta::scenario
