// A designer's tenth day on the sample network, in the real window: the
// plot dialog back from Set Print Area, its page looked at and the dialog
// put away by Escape, its title bar, File > Close and Cancel; File >
// Printer Setup with a sheet chosen and left by OK, Escape, its title bar
// and Cancel, then the plan printed on it; the plan printed and, the moment
// the print is done, a level typed and a menu opened, then printed again
// by Ctrl+P; Print clicked a second time while a report's pages go out;
// and the library editor's values typed and left by Tab, never by Enter,
// then taken by OK, File > Save, the title bar's question or Escape's, and
// found again when the editor is opened once more. Nothing of a print is
// left behind - no hourglass, no window left disabled, no grab of the keys
// or the mouse, no modal loop still waiting - the sheet printed on is the
// one chosen, the main window takes keys and opens its menus straight
// after, and a value typed is never dropped.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeF>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "network/library/forms/Pvx_DefinitionEditor.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioHarness.h"
#include "scenarios/ScenarioPdf.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioTenthDay : public Scenario {
protected:
    fs::path documents() const { return home() / "Documents"; }

    // Nothing of a print or a preview stays behind: no modal window, no
    // pop-up, no progress box, no hourglass (nor any pointer of the
    // program's own over the window), no grab of the keys or the mouse, and
    // the main window is enabled and the only window up.
    void expectNothingLeftBehind(const char* after) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; })) << "a modal window was left";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(shownProgressBox(), nullptr);
        const QCursor* pointer = QApplication::overrideCursor();
        EXPECT_EQ(pointer, nullptr) << "the pointer was left as shape " << (pointer ? int(pointer->shape()) : -1);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "the keys are grabbed";
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is grabbed";
        EXPECT_TRUE(main().isEnabled()) << "the main window was left disabled";
        for (QWidget* w : visibleWindows())
            EXPECT_EQ(w, &main()) << "\"" << w->windowTitle().toStdString() << "\" was left up";
    }
    // The main window takes keys and opens its menus: MH03's Cover Level
    // typed 12.35 over its invert of 10.300 gives a depth of 2.050 at once,
    // then its 12.100 typed back gives 1.800; Alt+F opens the File menu
    // and Escape twice puts it away.
    void expectTheWindowTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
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
        key(Qt::Key_F, Qt::AltModifier, &main());
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "Alt+F opened nothing";
        EXPECT_EQ(open, menuAction({"File"})->menu());
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));
    }
    // File > Print Plan, Set Print Area, a click at MH04 and OK in the
    // area's frame: the plot dialog comes back with the area, handed to
    // `act` while it is up. Returns once it has gone.
    void inPlotDialogWithArea(const std::function<void(QWidget*)>& act) {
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
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
            settle(100);
            for (QLabel* l : d->findChildren<QLabel*>())
                ASSERT_NE(l->text().toStdString(), "none selected") << "the plot dialog came back without its area";
            act(d);
        });
        click(ok, ok->rect().center());
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 20000))
            << "the plot dialog did not come and go";
        settle(50);
    }
};

// ---- the plot dialog put away ---------------------------------------------------------------------

enum class TenthLeave { TitleBar, Escape, FileClose, Cancel };

struct TenthPlotPutAway {
    const char* name;
    TenthLeave leave;
};

void PrintTo(const TenthPlotPutAway& p, std::ostream* os) { *os << p.name; }

const TenthPlotPutAway kTenthPlotPutAways[] = {
    {"ByEscape", TenthLeave::Escape},
    {"ByTheTitleBar", TenthLeave::TitleBar},
    {"ByFileClose", TenthLeave::FileClose},
    {"ByCancel", TenthLeave::Cancel},
};

class ScenarioTenthDayPlotPutAway : public ScenarioTenthDay,
                                    public ::testing::WithParamInterface<TenthPlotPutAway> {};

// The plot dialog back from Set Print Area shows its page: a white sheet
// with the area's window marked on it. Put away, nothing is printed, no
// settings question is asked, and nothing is left behind.
TEST_P(ScenarioTenthDayPlotPutAway, LeavesNothingAndPrintsNothing) {
    const TenthPlotPutAway& p = GetParam();
    start();
    openSample();
    inPlotDialogWithArea([&](QWidget* d) {
        auto* page = d->findChild<QLabel*>("PaperPic");
        ASSERT_NE(page, nullptr);
        const QImage shown = page->grab().toImage();
        const int all = shown.width() * shown.height();
        EXPECT_GT(countPixels(shown, Qt::white, 10), all / 10) << "the page shows no sheet";
        EXPECT_LT(countPixels(shown, Qt::white, 10), all) << "the page shows nothing on its sheet";
        const QPointer<QWidget> guard = d;
        switch (p.leave) {
            case TenthLeave::TitleBar: closeByTitleBar(d); break;
            case TenthLeave::Escape:
                key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget() ? d->focusWidget() : d);
                break;
            case TenthLeave::FileClose: {
                auto* bar = d->findChild<QMenuBar*>();
                ASSERT_NE(bar, nullptr);
                QAction* file = bar->actions().value(0);
                ASSERT_NE(file, nullptr);
                click(bar, bar->actionGeometry(file).center());
                ASSERT_TRUE(waitFor([file] { return file->menu()->isVisible(); }));
                QAction* close = nullptr;
                for (QAction* a : file->menu()->actions())
                    if (a->text().remove(QLatin1Char('&')) == "Close") close = a;
                ASSERT_NE(close, nullptr);
                click(file->menu(), file->menu()->actionGeometry(close).center());
                break;
            }
            case TenthLeave::Cancel: pressButton(d, "Cancel"); break;
        }
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000)) << "the plot dialog stayed up";
    });
    EXPECT_TRUE(PdfsIn(documents()).empty()) << "putting the plot dialog away printed";
    EXPECT_TRUE(boxesSeen().empty());
    expectNothingLeftBehind("after the plot dialog");
    expectTheWindowTakesKeys("after the plot dialog");
}

INSTANTIATE_TEST_SUITE_P(TenthDay, ScenarioTenthDayPlotPutAway, ::testing::ValuesIn(kTenthPlotPutAways),
                         [](const ::testing::TestParamInfo<TenthPlotPutAway>& info) {
                             return std::string(info.param.name);
                         });

// ---- File > Printer Setup --------------------------------------------------------------------------

enum class TenthSetupLeave { ClickOk, Escape, TitleBar, ClickCancel };

struct TenthSetup {
    const char* name;
    TenthSetupLeave leave;
    bool taken;  // the sheet chosen is the one printed on
};

void PrintTo(const TenthSetup& t, std::ostream* os) { *os << t.name; }

const TenthSetup kTenthSetups[] = {
    {"TakenByOk", TenthSetupLeave::ClickOk, true},
    {"PutAwayByEscape", TenthSetupLeave::Escape, false},
    {"PutAwayByTheTitleBar", TenthSetupLeave::TitleBar, false},
    {"PutAwayByCancel", TenthSetupLeave::ClickCancel, false},
};

class ScenarioTenthDaySetup : public ScenarioTenthDay, public ::testing::WithParamInterface<TenthSetup> {
protected:
    // The first page's size in points, from the PDF's MediaBox.
    static QSizeF pageSize(const std::string& pdf) {
        const auto at = pdf.find("/MediaBox [");
        if (at == std::string::npos) return {};
        double x0 = 0, y0 = 0, w = 0, h = 0;
        if (std::sscanf(pdf.c_str() + at + 11, "%lf %lf %lf %lf", &x0, &y0, &w, &h) != 4) return {};
        return {w - x0, h - y0};
    }
};

// File > Printer Setup, Landscape chosen by Alt+L and A3 typed into the
// size list after Alt+Z. Taken by OK, the plot dialog shows A3 and
// Landscape and the plan is printed on A3 turned: 420 x 297 mm, 1190.6 x
// 841.9 points. Put away any other way, it is printed on the A4 upright it
// had: 210 x 297 mm, 595.3 x 841.9 points.
TEST_P(ScenarioTenthDaySetup, TheSheetChosenIsTheOnePrintedOn) {
    const TenthSetup& t = GetParam();
    start();
    openSample();
    bool shown = false;
    whenDialog([&](QWidget* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Print Setup");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        settle(100);
        QWidget* keys = d->focusWidget() ? d->focusWidget() : d;
        key(Qt::Key_L, Qt::AltModifier, keys);
        settle(200);  // an access key presses its button as a click does, after a moment
        key(Qt::Key_Z, Qt::AltModifier, d->focusWidget() ? d->focusWidget() : d);
        auto* size = qobject_cast<QComboBox*>(d->focusWidget());
        ASSERT_NE(size, nullptr) << "Alt+Z gave the keys to no list";
        type("A3");
        EXPECT_EQ(size->currentText(), "A3");
        QRadioButton* landscape = nullptr;
        for (QRadioButton* r : d->findChildren<QRadioButton*>())
            if (r->text().remove(QLatin1Char('&')) == "Landscape") landscape = r;
        ASSERT_NE(landscape, nullptr);
        EXPECT_TRUE(landscape->isChecked()) << "Alt+L did not choose Landscape";
        const QPointer<QWidget> guard = d;
        switch (t.leave) {
            case TenthSetupLeave::ClickOk: pressButton(d, "OK"); break;
            case TenthSetupLeave::Escape: key(Qt::Key_Escape, Qt::NoModifier, d->focusWidget()); break;
            case TenthSetupLeave::TitleBar: closeByTitleBar(d); break;
            case TenthSetupLeave::ClickCancel: pressButton(d, "Cancel"); break;
        }
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000)) << "Print Setup stayed up";
    });
    chooseMenu({"File", "Printer Setup"});
    ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 5000));
    expectNothingLeftBehind("after Print Setup");

    inPlotDialogWithArea([&](QWidget* d) {
        auto* sizes = d->findChild<QComboBox*>("SizeList");
        ASSERT_NE(sizes, nullptr);
        EXPECT_EQ(sizes->currentText(), t.taken ? "A3" : "A4");
        for (QRadioButton* r : d->findChildren<QRadioButton*>()) {
            if (r->text() == "Landscape") {
                EXPECT_EQ(r->isChecked(), t.taken);
            }
        }
        expectBox("Save Print Settings", QMessageBox::No);
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        pressButton(d, "Print");
    });
    const std::vector<fs::path> pdfs = PdfsIn(documents());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(PdfPageCount(fileText(pdfs.front())), 1);
    const QSizeF page = pageSize(fileText(pdfs.front()));
    const QSizeF want = t.taken ? QSizeF(420 * 72 / 25.4, 297 * 72 / 25.4) : QSizeF(210 * 72 / 25.4, 297 * 72 / 25.4);
    EXPECT_NEAR(page.width(), want.width(), 1.0);
    EXPECT_NEAR(page.height(), want.height(), 1.0);
    expectNothingLeftBehind("after the print");
    expectTheWindowTakesKeys("after the print");
}

INSTANTIATE_TEST_SUITE_P(TenthDay, ScenarioTenthDaySetup, ::testing::ValuesIn(kTenthSetups),
                         [](const ::testing::TestParamInfo<TenthSetup>& info) { return std::string(info.param.name); });

// ---- typing the moment a print is done -----------------------------------------------------------

// Print in the plot dialog, the box put away with Enter, and at once - no
// pause - MH05's Cover Level typed 11.85 over its invert of 9.700: the
// depth is 2.150 and the Edit menu opens with Alt+E. Then the same again
// by Ctrl+P from the plan: a second page, the same typing taken.
TEST_F(ScenarioTenthDay, ALevelTypedTheMomentThePrintIsDoneIsTaken) {
    start();
    openSample();
    inPlotDialogWithArea([&](QWidget* d) {
        expectBox("Save Print Settings", QMessageBox::No);
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        pressButton(d, "Print");
    });
    ASSERT_EQ(boxesMatching("Fluvanta PDF"), 1) << "the print said nothing";
    const auto typeAtOnce = [this](const char* after) {
        SCOPED_TRACE(after);
        chooseSheet(1);
        clickCell(4, 5);
        type("11.85\n");
        EXPECT_EQ(cellText(4, 5), "11.850");
        EXPECT_EQ(cellText(6, 5), "2.150");
        key(Qt::Key_E, Qt::AltModifier, &main());
        EXPECT_EQ(QApplication::activePopupWidget(), menuAction({"Edit"})->menu()) << "Alt+E opened nothing";
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        clickCell(4, 5);
        type("11.8\n");
        EXPECT_EQ(cellText(6, 5), "2.100");
    };
    typeAtOnce("after the print");
    expectNothingLeftBehind("after the print");

    bool again = false;
    whenDialog([&](QWidget* d) {
        again = true;
        settle(100);
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        pressButton(d, "Print");
    });
    key(Qt::Key_P, Qt::ControlModifier, &plan());
    ASSERT_TRUE(waitFor([&] { return again && boxesMatching("Fluvanta PDF") == 2; }, 20000))
        << "the second print said nothing";
    typeAtOnce("after the second print");
    EXPECT_EQ(PdfsIn(documents()).size(), 2u);
    EXPECT_EQ(boxesMatching("Save Print Settings"), 1);
    expectNothingLeftBehind("after the second print");
}

// ---- Print pressed twice ------------------------------------------------------------------------------

struct TenthDoubleClick {
    const char* menuItem;
    const char* title;
    int pages;  // a pipe of the sample to a page
};

void PrintTo(const TenthDoubleClick& r, std::ostream* os) { *os << r.menuItem; }

// (Manhole Details prints its fourteen pages here before it lets any event
// through.)
const TenthDoubleClick kTenthDoubleClicks[] = {
    {"Pipe Details", "Pipe Details Report", 12},
};

class ScenarioTenthDayPrintTwice : public ScenarioTenthDay, public ::testing::WithParamInterface<TenthDoubleClick> {};

// The whole report printed, and Print clicked again while the pages are
// still going out (the window system hands the second click over as soon
// as the print lets events through): the print under way goes on alone
// and is told of once, one document of every page; nothing says it failed.
// Print clicked once more afterwards gives a second whole document.
TEST_P(ScenarioTenthDayPrintTwice, ASecondClickWhilePrintingStartsNoSecondPrint) {
    const TenthDoubleClick& r = GetParam();
    start();
    openSample();
    chooseMenu({"Report", r.menuItem});
    const QString title = QString::fromLatin1(r.title);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << r.menuItem << " opened no window";
    auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    settle(200);
    key(Qt::Key_Home, Qt::NoModifier, window->cboPrintRange);
    ASSERT_EQ(window->cboPrintRange->currentText(), "All Pages");
    QPushButton* print = window->OKButton;

    // The second click comes at the first moment the print lets events
    // through (its progress box made, not yet shown).
    bool secondSent = false;
    QTimer again;
    again.setInterval(1);
    QObject::connect(&again, &QTimer::timeout, window, [&] {
        if (secondSent || !main().findChild<QProgressDialog*>() || QApplication::activeModalWidget()) return;
        secondSent = true;
        QTest::mouseClick(print, Qt::LeftButton, Qt::NoModifier, print->rect().center());
    });
    expectBox("Fluvanta PDF", QMessageBox::Ok);
    again.start();
    click(print, print->rect().center());
    ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") >= 1 && !QApplication::activeModalWidget(); },
                        20000));
    again.stop();
    settle(200);
    if (!secondSent) GTEST_SKIP() << "the print let no event through before it was done";
    EXPECT_EQ(boxesMatching("Fluvanta PDF"), 1);
    EXPECT_EQ(boxesSeen().size(), 1u) << "told: " << boxesSeen().back().text.toStdString();
    std::vector<fs::path> pdfs = PdfsIn(documents());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_TRUE(IsPdfWithPages(pdfs.front(), 10000));
    EXPECT_EQ(PdfPageCount(fileText(pdfs.front())), r.pages);
    EXPECT_TRUE(window->isVisible());

    expectBox("Fluvanta PDF", QMessageBox::Ok);
    click(print, print->rect().center());
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Fluvanta PDF") == 2; }, 20000)) << "the next print said nothing";
    ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    pdfs = PdfsIn(documents());
    ASSERT_EQ(pdfs.size(), 2u);
    for (const fs::path& pdf : pdfs) EXPECT_EQ(PdfPageCount(fileText(pdf)), r.pages) << pdf;

    closeByTitleBar(window);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report stayed open";
    expectNothingLeftBehind("after the prints");
    expectTheWindowTakesKeys("after the prints");
}

INSTANTIATE_TEST_SUITE_P(TenthDay, ScenarioTenthDayPrintTwice, ::testing::ValuesIn(kTenthDoubleClicks),
                         [](const ::testing::TestParamInfo<TenthDoubleClick>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

// ---- the library editor ----------------------------------------------------------------------------

class ScenarioTenthDayLibrary : public ScenarioTenthDay {
protected:
    fs::path libraryFile() const { return projectFolder() / "Sample.ndf"; }
    static QString gridText(GridView& grid, int col, int row) {
        return grid.cellIndex(col, row).data(Qt::DisplayRole).toString();
    }
    // A cell of the editor's grid as it stands on the screen.
    QRect gridCellRect(GridView& grid, int col, int row) {
        QTableView* table = grid.tableView();
        const QModelIndex idx = grid.cellIndex(col, row);
        table->scrollTo(idx);
        settle(10);
        for (QTableView* v : {grid.frozenCornerView(), grid.frozenView(), grid.frozenRowsView()}) {
            if (!v || !v->isVisible()) continue;
            const QRect fr = v->visualRect(idx);
            if (fr.isValid() && v->viewport()->rect().intersects(fr) && !v->isColumnHidden(idx.column()))
                return QRect(v->viewport()->mapTo(&grid, fr.topLeft()), fr.size());
        }
        const QRect r = table->visualRect(idx);
        return QRect(table->viewport()->mapTo(&grid, r.topLeft()), r.size());
    }
    void chooseLibrarySheet(GridView& grid, int sheet) {
        QTabBar* tabs = grid.tabBar();
        ASSERT_NE(tabs, nullptr);
        click(tabs, tabs->tabRect(sheet - 1).center());
        ASSERT_TRUE(waitFor([&] { return grid.shownSheet() == sheet; }));
    }
    static int libraryRow(GridView& grid, const QString& name) {
        for (int row = 1; grid.cellIndex(1, row).isValid(); ++row)
            if (gridText(grid, 1, row).compare(name, Qt::CaseInsensitive) == 0) return row;
        return 0;
    }
    // Settings > Nodes & Pipes Library, handed to `act` while it is up.
    void inLibraryEditor(const std::function<void(Pvx_DefinitionEditor*)>& act) {
        bool shown = false;
        whenDialog([&](QWidget* d) {
            shown = true;
            auto* editor = qobject_cast<Pvx_DefinitionEditor*>(d);
            ASSERT_NE(editor, nullptr) << d->windowTitle().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
            settle(100);
            act(editor);
        });
        chooseMenu({"Settings", "Nodes & Pipes Library"});
        ASSERT_TRUE(waitFor([&] { return shown && QApplication::activeModalWidget() == nullptr; }, 20000))
            << "the library editor stayed up";
        settle(100);
    }
    void chooseEditorMenu(Pvx_DefinitionEditor* editor, const QString& item) {
        QMenu* menu = editor->fileMenu();
        QMenuBar* bar = editor->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const QPoint at = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseMove(bar, at);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }, 2000)) << "the menu did not open";
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")) == item) chosen = a;
        ASSERT_NE(chosen, nullptr) << "no item " << item.toStdString();
        const QPoint p = menu->actionGeometry(chosen).center();
        QTest::mouseMove(menu, p);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, p);
        settle(50);
    }
    // MH01's Outlet Dia., First ring and Base to First Ring (Node
    // Components), as shown.
    std::vector<std::string> mh01Chamber() {
        chooseSheet(3);
        std::vector<std::string> out;
        for (int col : {3, 7, 8}) out.push_back(cellText(col, 1).toStdString());
        return out;
    }
};

enum class TenthLibraryLeave { ClickOk, FileSaveThenTitleBar, TitleBarAnsweredYes, EscapeTwiceAnsweredYes };

struct TenthLibraryTyped {
    const char* name;
    TenthLibraryLeave leave;
    const char* wall;   // FD_0150g's wall afterwards, in the editor and the file
    bool inUse;         // the network worked out with the library as left
    int asked;          // "not been saved" questions
};

void PrintTo(const TenthLibraryTyped& t, std::ostream* os) { *os << t.name; }

// Escape while the wall is being typed takes that typing back (the wall
// stays 0.015); the second Escape leaves the window, which asks first. A
// title bar after File > Save asks nothing and leaves as Cancel does; the
// file saved is the library in use, and the network is worked out with what
// it now holds, as it would be when next opened.
const TenthLibraryTyped kTenthLibraryTyped[] = {
    {"TakenByOk", TenthLibraryLeave::ClickOk, "0.020", true, 0},
    {"FileSaveThenTheTitleBar", TenthLibraryLeave::FileSaveThenTitleBar, "0.020", true, 0},
    {"TheTitleBarsQuestionAnsweredYes", TenthLibraryLeave::TitleBarAnsweredYes, "0.020", true, 1},
    {"EscapeTwiceTheQuestionAnsweredYes", TenthLibraryLeave::EscapeTwiceAnsweredYes, "0.015", true, 1},
};

class ScenarioTenthDayLibraryTyped : public ScenarioTenthDayLibrary,
                                     public ::testing::WithParamInterface<TenthLibraryTyped> {};

// FD_0150g's internal diameter typed 0.160 and Tab pressed, its wall typed
// 0.020 and the editor left with no Enter. The file holds what was typed
// (FD_0150g,"storm",0.160,0.020,...). In use, the network drains MH01
// through it: an outlet of 0.160, a first ring of 0.160 + 0.020 = 0.180 and
// a base to first ring of 0.160 + 2 x 0.020 = 0.200 (with the wall of
// 0.015: 0.175 and 0.190). Opened again, the editor shows the file's
// values, and Escape closes it without a question.
TEST_P(ScenarioTenthDayLibraryTyped, TheLastValueTypedIsKeptWithoutEnter) {
    const TenthLibraryTyped& t = GetParam();
    const std::vector<std::string> sample{"0.150", "0.165", "0.180"};
    start();
    openSample();
    ASSERT_EQ(mh01Chamber(), sample);
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        const QPointer<Pvx_DefinitionEditor> guard = editor;
        GridView& grid = *editor->drainGridView();
        chooseLibrarySheet(grid, 2);
        const int row = libraryRow(grid, "FD_0150G");
        ASSERT_GT(row, 0);
        click(&grid, gridCellRect(grid, 3, row).center());
        type("0.160\t");
        EXPECT_EQ(gridText(grid, 3, row), "0.160") << "Tab dropped the diameter typed";
        type("0.020");
        const auto answerYes = [this] {
            whenBox("not been saved", [this](QMessageBox* box) {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                ASSERT_NE(yes, nullptr) << box->text().toStdString();
                settle(100);
                clickFromScreen(yes, yes->rect().center());
            });
        };
        const auto escape = [this, editor] {
            key(Qt::Key_Escape, Qt::NoModifier, editor->focusWidget() ? editor->focusWidget() : editor);
        };
        switch (t.leave) {
            case TenthLibraryLeave::ClickOk: pressButton(editor, "OK"); break;
            case TenthLibraryLeave::FileSaveThenTitleBar:
                chooseEditorMenu(editor, "Save");
                EXPECT_EQ(gridText(grid, 4, row), "0.020") << "File > Save dropped the wall typed";
                closeByTitleBar(editor);
                break;
            case TenthLibraryLeave::TitleBarAnsweredYes:
                answerYes();
                closeByTitleBar(editor);
                break;
            case TenthLibraryLeave::EscapeTwiceAnsweredYes:
                escape();
                settle(100);
                ASSERT_TRUE(editor->isVisible()) << "Escape while typing closed the editor";
                EXPECT_EQ(gridText(grid, 4, row), "0.015") << "Escape kept the typing";
                EXPECT_EQ(gridText(grid, 3, row), "0.160") << "Escape took back more than the typing";
                answerYes();
                escape();
                break;
        }
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 5000)) << "the editor stayed up";
    });
    const std::string line = std::string("FD_0150g,\"storm\",0.160,") + t.wall + ",";
    EXPECT_NE(fileText(libraryFile()).find(line), std::string::npos) << "the library file lacks " << line;
    const std::string wall = t.wall;
    const std::vector<std::string> typed =
        wall == "0.020" ? std::vector<std::string>{"0.160", "0.180", "0.200"}
                        : std::vector<std::string>{"0.160", "0.175", "0.190"};
    EXPECT_EQ(mh01Chamber(), t.inUse ? typed : sample);
    EXPECT_EQ(boxesMatching("not been saved"), t.asked);

    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        const QPointer<Pvx_DefinitionEditor> guard = editor;
        GridView& grid = *editor->drainGridView();
        chooseLibrarySheet(grid, 2);
        const int row = libraryRow(grid, "FD_0150G");
        ASSERT_GT(row, 0);
        EXPECT_EQ(gridText(grid, 3, row), "0.160");
        EXPECT_EQ(gridText(grid, 4, row).toStdString(), t.wall);
        key(Qt::Key_Escape, Qt::NoModifier, editor->focusWidget() ? editor->focusWidget() : editor);
        ASSERT_TRUE(waitFor([guard] { return !guard || !guard->isVisible(); }, 3000)) << "Escape left it up";
    });
    EXPECT_EQ(boxesMatching("not been saved"), t.asked) << "asked with nothing changed";
    expectNothingLeftBehind("after the library editor");
    expectTheWindowTakesKeys("after the library editor");
}

INSTANTIATE_TEST_SUITE_P(TenthDay, ScenarioTenthDayLibraryTyped, ::testing::ValuesIn(kTenthLibraryTyped),
                         [](const ::testing::TestParamInfo<TenthLibraryTyped>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fluvanta::scenario
