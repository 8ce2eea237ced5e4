// A designer's fifth day on the sample network, in the real window: a
// colleague runs a second copy of the program on the same network, the same
// settings and the same library (a second process of this test program,
// started as a user starts one), and each copy saves in turn; files cut short
// or damaged are opened through File > Open, the Recent list, File > Load >
// Library and the Background Models window; the library editor takes a value
// typed into a library sheet and is closed with changes unsaved; and nodes
// and pipes are added, moved and deleted on the plan with the mouse. Nothing
// either copy saved is lost without a word, nothing half-written is taken as
// whole, and the worksheets show what a whole recalculation gives.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "ground/forms/bgModelDlg.h"
#include "network/library/forms/Pvx_DefinitionEditor.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

// Lines of the sample network as a save writes them.
constexpr const char* kMh03Sample = "\"MH03\",\"400080.000\",\"200012.000\",\"12.100\",\"10.300\",\"1.800\"";
constexpr const char* kMh03Typed = "\"MH03\",\"400080.000\",\"200012.000\",\"12.250\",\"10.300\",\"1.950\"";
constexpr const char* kMh04Sample = "\"MH04\",\"400120.000\",\"200020.000\",\"11.900\",\"10.000\",\"1.900\"";
constexpr const char* kMh04Typed = "\"MH04\",\"400120.000\",\"200020.000\",\"11.950\",\"10.000\",\"1.950\"";

// The library's pipe rows as the editor writes them: name, class, internal
// diameter, wall width, ...
constexpr const char* kFd150Sample = "FD_0150g,\"storm\",0.150,0.015,";
constexpr const char* kFd150Wider = "FD_0150g,\"storm\",0.160,0.015,";
constexpr const char* kFd225Sample = "FD_0225g,\"storm\",0.225,";
constexpr const char* kFd225Wider = "FD_0225g,\"storm\",0.230,";

bool Holds(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

class ScenarioFifthDay : public Scenario {
protected:
    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }
    fs::path libraryFile() const { return projectFolder() / "Sample.ndf"; }

    // ---- the other copy ------------------------------------------------------------------

    // Starts this test program once more, as a second process, to play the
    // other copy of the program (ScenarioFifthDayOtherCopy below) on this
    // test's home, and waits until it has ended. The window of this copy
    // stays on the screen meanwhile; afterwards it is brought forward again,
    // as the user does with a click on its title.
    void runOtherCopy(const char* part, QWidget* bringBack = nullptr) {
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_OUTPUT"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("FLUVANTA_SCENARIO_HOME"), QString::fromStdString(home().string()));
        env.insert(QStringLiteral("FLUVANTA_OTHER_COPY"), QString::fromLatin1(part));
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=ScenarioFifthDayOtherCopy.*"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(copy.waitForStarted(10000)) << "the other copy did not start";
        const bool ended = waitFor([&] { return copy.state() == QProcess::NotRunning; }, 90000);
        if (!ended) {
            copy.kill();
            copy.waitForFinished(5000);
        }
        const std::string said = copy.readAll().toStdString();
        ASSERT_TRUE(ended) << "the other copy did not end:\n" << said;
        ASSERT_EQ(copy.exitStatus(), QProcess::NormalExit) << said;
        ASSERT_EQ(copy.exitCode(), 0) << said;
        ASSERT_TRUE(Holds(said, "[  PASSED  ] 1 test")) << "the other copy did not play its part:\n" << said;
        QWidget* front = bringBack ? bringBack : &main();
        front->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front, 3000));
        settle(100);
    }

    // ---- the library editor --------------------------------------------------------------

    // A cell of a grid that is not the main window's worksheets, as the user
    // finds it on the screen (in the view of the frozen columns when they
    // stand over it).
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
    static QString gridText(GridView& grid, int col, int row) {
        return grid.cellIndex(col, row).data(Qt::DisplayRole).toString();
    }
    // The library sheet's tab (1 Nodes, 2 Pipes, 3 Covers, 4 Slabs), clicked.
    void chooseLibrarySheet(GridView& grid, int sheet) {
        QTabBar* tabs = grid.tabBar();
        ASSERT_NE(tabs, nullptr);
        click(tabs, tabs->tabRect(sheet - 1).center());
        ASSERT_TRUE(waitFor([&] { return grid.shownSheet() == sheet; }));
    }
    // The row of the shown library sheet whose name reads `name` (any case); 0 when none.
    static int libraryRow(GridView& grid, const QString& name) {
        for (int row = 1; grid.cellIndex(1, row).isValid(); ++row)
            if (gridText(grid, 1, row).compare(name, Qt::CaseInsensitive) == 0) return row;
        return 0;
    }
    // A pipe's internal diameter (Pipes sheet, column 3) typed over, with Enter.
    void typeInternalDiameter(Pvx_DefinitionEditor* editor, const QString& pipe, const QString& typed) {
        GridView& grid = *editor->drainGridView();
        chooseLibrarySheet(grid, 2);
        const int row = libraryRow(grid, pipe);
        ASSERT_GT(row, 0) << "no pipe " << pipe.toStdString() << " in the library";
        click(&grid, gridCellRect(grid, 3, row).center());
        type(typed + "\n");
        ASSERT_EQ(gridText(grid, 3, row), typed) << "the diameter typed is not in its cell";
    }
    // The library editor from Settings > Nodes & Pipes Library, handed to
    // `act` while it is up; returns once it has gone.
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
    // The program's file dialog: a name typed over what its box holds, then
    // its Open or Save.
    void typeFileName(QWidget* dialog, const QString& name) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr) << "no file name box in " << dialog->windowTitle().toStdString();
        click(box, box->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnOpen"));
        ASSERT_NE(button, nullptr);
        click(button, button->rect().center());
    }
    // A button of a box, clicked as the user clicks it.
    void clickBoxButton(QMessageBox* box, const QString& caption) {
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')).startsWith(caption)) {
                clickFromScreen(b, b->rect().center());
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString() << " in \"" << box->windowTitle().toStdString() << "\"";
        box->reject();
    }

    // Every cell of the four sheets as shown, to the first empty ID.
    std::map<int, std::vector<QStringList>> allSheets() {
        std::map<int, std::vector<QStringList>> out;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            chooseSheet(sheet);
            const int cols = worksheets().tableView()->model()->columnCount();
            for (int row = 1; worksheets().cellIndex(1, row).isValid() && !cellText(1, row).isEmpty(); ++row) {
                QStringList cells;
                for (int col = 1; col <= cols; ++col) cells << cellText(col, row);
                out[sheet].push_back(cells);
            }
        }
        return out;
    }
    static void expectSameSheets(const std::map<int, std::vector<QStringList>>& want,
                                 const std::map<int, std::vector<QStringList>>& got, const char* what) {
        for (const auto& [sheet, rows] : want) {
            const auto& other = got.count(sheet) ? got.at(sheet) : std::vector<QStringList>{};
            EXPECT_EQ(other.size(), rows.size()) << what << ": sheet " << sheet << " has another number of rows";
            for (std::size_t r = 0; r < std::min(rows.size(), other.size()); ++r)
                for (qsizetype c = 0; c < std::min(rows[r].size(), other[r].size()); ++c)
                    EXPECT_EQ(other[r][c].toStdString(), rows[r][c].toStdString())
                        << what << ": sheet " << sheet << ", column " << c + 1 << ", row " << r + 1;
        }
    }
    static void expectNoTemporaryFiles(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a half-written file was left: " << entry.path();
    }
};

// ---- the other copy ------------------------------------------------------------------------

// The colleague's copy of the program, started by the scenarios below as a
// process of its own on their home; never run alone.
class ScenarioFifthDayOtherCopy : public ScenarioFifthDay {};

TEST_F(ScenarioFifthDayOtherCopy, DISABLED_PlaysTheOtherCopy) {
    const char* part = std::getenv("FLUVANTA_OTHER_COPY");
    if (!sharedHome() || !part) GTEST_SKIP() << "played only as the other copy of a two-copies scenario";
    const std::string what = part;
    start();
    openSample();
    if (what == "network") {
        // MH04's Cover Level, 11.900 over its invert of 10.000, typed and saved.
        chooseSheet(1);
        clickCell(4, 4);
        type("11.95\n");
        ASSERT_EQ(cellText(6, 4), "1.950");
        expectBox("Successfully Saved", QMessageBox::Ok);
        key(Qt::Key_S, Qt::ControlModifier, &main());
        ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    } else if (what == "library") {
        // FD_0150g made 0.160 inside, and OK: saved and put in use.
        inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
            typeInternalDiameter(editor, "FD_0150G", "0.160");
            pressButton(editor, "OK");
        });
        chooseSheet(3);
        ASSERT_EQ(cellText(1, 1), "MH01");
        ASSERT_EQ(cellText(3, 1), "0.160");
    } else {
        FAIL() << "no part " << what;
    }
    exitProgram();
    EXPECT_EQ(boxesMatching("save the changes"), 0);
}

// ---- two copies on one network ------------------------------------------------------------

// Both copies open the sample. The colleague's types MH04's Cover Level and
// saves; this one has typed MH03's and saves after it. The save is stopped
// with a box that says the file was saved by somebody else since: put away
// by its title bar or its Cancel it writes nothing (the colleague's level
// stays in the file, this one's in its cell, still marked unsaved); Save As
// puts this network in a file of its own. Neither level is lost, no
// half-written file is left, and the recent list and the settings files
// read back whole.
TEST_F(ScenarioFifthDay, TwoCopiesSavingOneNetworkInTurnLoseNeitherSave) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);  // MH03's Cover Level, 12.100 over 10.300
    type("12.25\n");
    ASSERT_EQ(cellText(6, 3), "1.950");
    runOtherCopy("network");
    if (HasFatalFailure()) return;
    const std::string theirs = fileText(samplePvx());
    ASSERT_TRUE(Holds(theirs, kMh04Typed)) << "the other copy's level is not in the file";
    ASSERT_TRUE(Holds(theirs, kMh03Sample));

    // The box put away by its title bar, then by its Cancel: nothing written.
    for (const bool byTitleBar : {true, false}) {
        SCOPED_TRACE(byTitleBar ? "put away by its title bar" : "put away by its Cancel");
        QString told;
        whenBox("File Changed Since Opened", [&](QMessageBox* box) {
            told = box->text();
            if (byTitleBar) readAndDismiss(box, Dismiss::TitleBar);
            else clickBoxButton(box, "Cancel");
        });
        key(Qt::Key_S, Qt::ControlModifier, &main());
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000))
            << "the save wrote over the other copy's without a word";
        EXPECT_TRUE(told.contains("Sample.pvx has been changed since")) << told.toStdString();
        EXPECT_EQ(boxesMatching("Successfully Saved"), 0);
        EXPECT_EQ(fileText(samplePvx()), theirs) << "the box put away wrote the file";
        EXPECT_EQ(cellText(4, 3), "12.250");
        EXPECT_TRUE(shownCaption().endsWith('*')) << shownCaption().toStdString();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main(), 3000));
    }

    // Save As from the same box: the network in a file of its own.
    const fs::path mine = projectFolder() / "Fifth day.pvx";
    whenBox("File Changed Since Opened", [&](QMessageBox* box) { clickBoxButton(box, "Save As"); });
    whenDialog([&](QWidget* d) { typeFileName(d, QString::fromStdString(mine.string())); });
    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }, 5000));
    EXPECT_EQ(fileText(samplePvx()), theirs);
    const std::string saved = fileText(mine);
    EXPECT_TRUE(Holds(saved, kMh03Typed));
    EXPECT_TRUE(Holds(saved, kMh04Sample)) << "this copy took the other's level as its own";
    exitProgram();
    EXPECT_EQ(boxesMatching("save the changes"), 0);

    // Nothing half-written beside the files, and the lists read whole: this
    // copy's save is first in the recent list, the sample after it.
    expectNoTemporaryFiles(projectFolder());
    expectNoTemporaryFiles(settingsFolder());
    EXPECT_EQ(iniValue(settingsFolder() / "recentfiles.ini", "Sample", "1"), mine.string());
    EXPECT_EQ(iniValue(settingsFolder() / "recentfiles.ini", "Sample", "2"), samplePvx().string());
    // Both copies wrote their settings as they ended; the files read whole.
    EXPECT_EQ(iniValue(kyrIni(), "settings", "savesettings"), "-1");
    EXPECT_EQ(iniValue(kyrIni(), "when last seen", "contract"), "Sample");
    EXPECT_EQ(iniValue(fluvantaIni(), "FLUVANTA", "showNodes"), "1");
    EXPECT_EQ(iniValue(fluvantaIni(), "Helper Programs", "calc"), "gnome-calculator");
}

// ---- two copies on one library -------------------------------------------------------------

// Both copies edit the sample's library. The colleague's makes FD_0150g 0.160
// inside and presses OK; this one, its editor open meanwhile, has made
// FD_0225g 0.230 and presses OK after it. The save is stopped with a box that
// says so: Escape keeps the editor open with nothing written; Save As puts
// this library in a file of its own, which the network then uses. Neither
// diameter is lost.
TEST_F(ScenarioFifthDay, TwoCopiesSavingOneLibraryInTurnLoseNeitherSave) {
    start();
    openSample();
    const std::string sample = fileText(libraryFile());
    ASSERT_TRUE(Holds(sample, kFd150Sample));
    ASSERT_TRUE(Holds(sample, kFd225Sample));
    const fs::path mine = projectFolder() / "Fifth day.ndf";
    std::string theirs;
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        typeInternalDiameter(editor, "FD_0225G", "0.230");
        runOtherCopy("library", editor);
        if (HasFatalFailure()) {
            pressButton(editor, "Cancel");
            return;
        }
        theirs = fileText(libraryFile());
        ASSERT_TRUE(Holds(theirs, kFd150Wider)) << "the other copy's diameter is not in the library";

        // Put away by Escape, which gives the save up.
        QString told;
        whenBox("File Changed Since Opened", [&](QMessageBox* box) {
            told = box->text();
            settle(100);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        });
        pressButton(editor, "OK");
        waitFor([&] { return !told.isEmpty(); }, 5000);
        settle(100);
        EXPECT_TRUE(told.contains("Sample.ndf has been changed since")) << "told: " << told.toStdString();
        EXPECT_EQ(fileText(libraryFile()), theirs) << "the other copy's library was written over";
        ASSERT_TRUE(editor->isVisible()) << "Escape closed the editor";
        EXPECT_EQ(gridText(*editor->drainGridView(), 3, libraryRow(*editor->drainGridView(), "FD_0225G")), "0.230");

        whenBox("File Changed Since Opened", [&](QMessageBox* box) { clickBoxButton(box, "Save As"); });
        whenDialog([&](QWidget* d) { typeFileName(d, QString::fromStdString(mine.string())); });
        pressButton(editor, "OK");
    });
    EXPECT_EQ(fileText(libraryFile()), theirs);
    const std::string saved = fileText(mine);
    EXPECT_TRUE(Holds(saved, kFd225Wider));
    EXPECT_TRUE(Holds(saved, kFd150Sample));
    // The network is worked out with the library saved: MH03's outlet pipe
    // is FD_0225G, MH01's FD_0150G.
    chooseSheet(3);
    EXPECT_EQ(cellText(3, 3), "0.230");
    EXPECT_EQ(cellText(3, 1), "0.150");
    EXPECT_EQ(iniValue(samplePvx(), "Library", "data file"), mine.string());
    expectNoTemporaryFiles(projectFolder());
}


// ---- the library editor window ----------------------------------------------------------------

class ScenarioFifthDayLibraryEditor : public ScenarioFifthDay {
protected:
    // An item of the editor's own menu bar, clicked.
    void chooseEditorMenu(Pvx_DefinitionEditor* editor, const QString& top, const QString& item) {
        QMenu* menu = top == "File" ? editor->fileMenu() : editor->editMenu();
        QMenuBar* bar = editor->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QAction* opener = menu->menuAction();
        const QPoint at = bar->actionGeometry(opener).center();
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
    // The Node Components sheet's Outlet Dia., First ring and Base to First
    // Ring of MH01, MH02 and MH03, as shown.
    std::vector<std::string> chamberSizes() {
        chooseSheet(3);
        std::vector<std::string> out;
        for (int row = 1; row <= 3; ++row)
            for (int col : {3, 7, 8}) out.push_back(cellText(col, row).toStdString());
        return out;
    }
};

const std::vector<std::string> kSampleChambers = {"0.150", "0.165", "0.180", "0.150", "0.165",
                                                  "0.180", "0.225", "0.250", "0.275"};
// FD_0150g 0.160 inside, wall 0.015: MH01 and MH02 drain through it, so
// their outlet is 0.160, their first ring 0.160 + 0.015 and their base to
// first ring 0.160 + 2 x 0.015; MH03, on FD_0225G, keeps its sizes.
const std::vector<std::string> kWiderChambers = {"0.160", "0.175", "0.190", "0.160", "0.175",
                                                 "0.190", "0.225", "0.250", "0.275"};

// FD_0150g made 0.160 inside, File > Save in the editor, then OK: the library
// file holds the new diameter and the network is worked out with it.
TEST_F(ScenarioFifthDayLibraryEditor, ADiameterTypedSavedAndPutInUseIsWhatTheNetworkIsWorkedOutWith) {
    start();
    openSample();
    ASSERT_EQ(chamberSizes(), kSampleChambers);
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        typeInternalDiameter(editor, "FD_0150G", "0.160");
        if (HasFatalFailure()) return;
        chooseEditorMenu(editor, "File", "Save");
        EXPECT_TRUE(Holds(fileText(libraryFile()), kFd150Wider)) << "File > Save wrote nothing";
        pressButton(editor, "OK");
    });
    EXPECT_TRUE(Holds(fileText(libraryFile()), kFd150Wider));
    EXPECT_EQ(chamberSizes(), kWiderChambers);
    EXPECT_TRUE(boxesSeen().empty());
}

// The editor closed with a diameter typed and not saved. By its title bar:
// asked, and Cancel keeps it open with the value typed. By Escape: asked, and
// No closes it with nothing saved or put in use. Opened again, the value
// typed once more and the title bar answered Yes: saved and in use. Opened
// with nothing changed, the title bar closes it without a question; its own
// Cancel button gives a change up without one.
TEST_F(ScenarioFifthDayLibraryEditor, ClosedWithChangesUnsavedItAsksFirst) {
    start();
    openSample();
    const std::string library = fileText(libraryFile());
    int asked = 0;
    const auto answer = [&](const QString& caption) {
        whenBox("", [&, caption](QMessageBox* box) {
            ++asked;
            EXPECT_TRUE(box->text().contains("not been saved")) << box->text().toStdString();
            clickBoxButton(box, caption);
        });
    };
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        QPointer<Pvx_DefinitionEditor> guard = editor;
        typeInternalDiameter(editor, "FD_0150G", "0.160");
        if (HasFatalFailure()) return;
        answer("Cancel");
        closeByTitleBar(editor);
        ASSERT_TRUE(waitFor([&] { return asked == 1; }, 3000)) << "the title bar closed it without a word";
        settle(300);
        ASSERT_TRUE(guard && editor->isVisible()) << "Cancel closed it";
        GridView& grid = *editor->drainGridView();
        EXPECT_EQ(gridText(grid, 3, libraryRow(grid, "FD_0150G")), "0.160");
        answer("No");
        key(Qt::Key_Escape, Qt::NoModifier, editor->focusWidget() ? editor->focusWidget() : editor);
        EXPECT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }, 3000)) << "No left it open";
        EXPECT_EQ(asked, 2);
    });
    EXPECT_EQ(fileText(libraryFile()), library) << "No saved the library";
    EXPECT_EQ(chamberSizes(), kSampleChambers) << "No put the library in use";

    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        QPointer<Pvx_DefinitionEditor> guard = editor;
        typeInternalDiameter(editor, "FD_0150G", "0.160");
        if (HasFatalFailure()) return;
        answer("Yes");
        closeByTitleBar(editor);
        EXPECT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }, 3000)) << "Yes left it open";
    });
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(Holds(fileText(libraryFile()), kFd150Wider)) << "Yes did not save the library";
    EXPECT_EQ(chamberSizes(), kWiderChambers) << "Yes did not put the library in use";

    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        QPointer<Pvx_DefinitionEditor> guard = editor;
        closeByTitleBar(editor);
        EXPECT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }, 3000));
    });
    EXPECT_EQ(asked, 3) << "asked with nothing changed";

    // Its own Cancel button gives the changes up without a question.
    const std::string saved = fileText(libraryFile());
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        QPointer<Pvx_DefinitionEditor> guard = editor;
        typeInternalDiameter(editor, "FD_0150G", "0.170");
        if (HasFatalFailure()) return;
        pressButton(editor, "Cancel");
        EXPECT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }, 3000)) << "Cancel left it open";
    });
    EXPECT_EQ(asked, 3) << "Cancel asked";
    EXPECT_EQ(fileText(libraryFile()), saved);
    EXPECT_EQ(chamberSizes(), kWiderChambers);
}

// ---- files cut short or damaged -------------------------------------------------------------------

// A copy of the sample network that a crash cut short in the middle of
// MH05's row, or in which a block of the pipes' rows never reached the disc
// (NUL bytes), opened by File > Open or from the Recent list while MH03's
// typed level is still unsaved. The user is told, says No to opening what
// could be read, and the network on the screen stays as it was, still marked
// unsaved; no file is written.
struct DamagedOpen {
    const char* name;
    bool fromRecent;  // else File > Open
    bool nulBlock;    // else cut short
    const char* title;
};
void PrintTo(const DamagedOpen& d, std::ostream* os) { *os << d.name; }
const DamagedOpen kDamagedOpens[] = {
    {"CutShortByFileOpen", false, false, "Incomplete File"},
    {"CutShortFromRecent", true, false, "Incomplete File"},
    {"NulBlockByFileOpen", false, true, "Damaged File"},
    {"NulBlockFromRecent", true, true, "Damaged File"},
};

class ScenarioFifthDayDamagedOpen : public ScenarioFifthDay, public ::testing::WithParamInterface<DamagedOpen> {};

TEST_P(ScenarioFifthDayDamagedOpen, IsRefusedAndTheNetworkOnTheScreenStays) {
    const DamagedOpen& d = GetParam();
    const fs::path issued = projectFolder() / "Issued.pvx";
    std::string bytes = fileText(samplePvx());
    if (d.nulBlock) {
        const std::size_t at = bytes.find("\"MH07\",\"9.100\"");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 64, std::string(64, '\0'));
    } else {
        const std::size_t at = bytes.find("\"MH05\",\"400160.000\"");
        ASSERT_NE(at, std::string::npos);
        bytes.resize(at + 20);
    }
    std::ofstream(issued, std::ios::binary) << bytes;
    if (d.fromRecent)
        std::ofstream(settingsFolder() / "recentfiles.ini", std::ios::binary | std::ios::app)
            << "2=" << issued.string() << "\r\n";
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 3);
    type("12.25\n");
    ASSERT_TRUE(waitFor([this] { return shownCaption().endsWith('*'); }, 2000)) << shownCaption().toStdString();
    const auto shown = allSheets();
    const std::string sample = fileText(samplePvx());
    const QString caption = shownCaption();

    QString told;
    expectBox("Do you want to save", QMessageBox::No);
    whenBox(QString::fromLatin1(d.title), [&](QMessageBox* box) {
        told = box->text();
        QAbstractButton* no = box->button(QMessageBox::No);
        ASSERT_NE(no, nullptr) << "no No in the box: " << told.toStdString();
        clickFromScreen(no, no->rect().center());
    });
    if (d.fromRecent) {
        chooseMenu({"File", "Recent", "Issued.pvx"});
    } else {
        whenDialog([&](QWidget* dialog) { typeFileName(dialog, QString::fromStdString(issued.string())); });
        chooseMenu({"File", "Open"});
    }
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000))
        << "the damaged file was opened without a word";
    EXPECT_TRUE(told.contains("Issued.pvx")) << told.toStdString();
    settle(100);
    expectSameSheets(shown, allSheets(), "after the refused open");
    EXPECT_EQ(shownCaption(), caption);
    EXPECT_EQ(fileText(samplePvx()), sample);
    EXPECT_EQ(fileText(issued), bytes);
    expectNoTemporaryFiles(projectFolder());
}

INSTANTIATE_TEST_SUITE_P(Damaged, ScenarioFifthDayDamagedOpen, ::testing::ValuesIn(kDamagedOpens),
                         [](const ::testing::TestParamInfo<DamagedOpen>& info) { return std::string(info.param.name); });

// A copy of the sample's library with FD_0150g made 0.160 inside, cut short
// in the middle of the next pipe's row, loaded by File > Load > Library: the
// user is told it was cut short, the library in use stays (the status bar
// still names it, and the chambers keep the sizes it gives), and no file is
// written.
TEST_F(ScenarioFifthDayLibraryEditor, ALibraryCutShortLoadedFromTheMenuIsToldAndNotPutInUse) {
    std::string bytes = fileText(libraryFile());
    const std::size_t at = bytes.find(kFd150Sample);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(kFd150Sample).size(), kFd150Wider);
    const std::size_t next = bytes.find("FD_0150h", at);
    ASSERT_NE(next, std::string::npos);
    bytes.resize(next + 30);
    const fs::path cut = projectFolder() / "Issued.ndf";
    std::ofstream(cut, std::ios::binary) << bytes;
    start();
    openSample();
    const auto libraryPanel = [this] {
        for (QLabel* l : main().StatusBar->findChildren<QLabel*>())
            if (l->text().startsWith("Lib:")) return l->text().trimmed();
        return QString();
    };
    ASSERT_EQ(libraryPanel(), "Lib: Sample.ndf");
    const std::string sample = fileText(samplePvx());
    QString told;
    whenDialog([&](QWidget* dialog) { typeFileName(dialog, QString::fromStdString(cut.string())); });
    whenBox("", [&](QMessageBox* box) {
        told = box->text();
        readAndDismiss(box, Dismiss::ClickOk);
    });
    chooseMenu({"File", "Load", "Library"});
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000))
        << "the library cut short was taken without a word";
    EXPECT_TRUE(told.contains("cut short")) << told.toStdString();
    settle(100);
    EXPECT_EQ(libraryPanel(), "Lib: Sample.ndf");
    EXPECT_EQ(chamberSizes(), kSampleChambers) << "the library cut short was put in use";
    EXPECT_EQ(fileText(cut), bytes);
    EXPECT_EQ(fileText(samplePvx()), sample);
    expectNoTemporaryFiles(projectFolder());
}

// The same library cut short, opened in the library editor by its File >
// Open: the user is told, the sheets show what could be read, and the file
// is not taken as the editor's own. OK refuses the row cut short; with it
// deleted, OK asks for a name to save under rather than write over the
// file, and with that dialog cancelled nothing is written or put in use and
// the editor stays.
TEST_F(ScenarioFifthDayLibraryEditor, ALibraryCutShortOpenedInTheEditorIsNotWrittenOver) {
    std::string bytes = fileText(libraryFile());
    bytes.resize(bytes.find("FD_0150h") + 30);
    const fs::path cut = projectFolder() / "Issued.ndf";
    std::ofstream(cut, std::ios::binary) << bytes;
    start();
    openSample();
    const std::string library = fileText(libraryFile());
    inLibraryEditor([&](Pvx_DefinitionEditor* editor) {
        QPointer<Pvx_DefinitionEditor> guard = editor;
        QString told;
        whenDialog([&](QWidget* dialog) { typeFileName(dialog, QString::fromStdString(cut.string())); });
        whenBox("", [&](QMessageBox* box) {
            told = box->text();
            readAndDismiss(box, Dismiss::Enter);
        });
        chooseEditorMenu(editor, "File", "Open");
        ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 5000)) << "the library cut short was opened without a word";
        EXPECT_TRUE(told.contains("cut short")) << told.toStdString();
        GridView& grid = *editor->drainGridView();
        chooseLibrarySheet(grid, 2);
        EXPECT_GT(libraryRow(grid, "FD_0150G"), 0) << "what could be read is not shown";

        // OK's checks first refuse the row the cut went through: the user is
        // told, puts the box away with Enter and deletes the rows from it on.
        QString refused;
        whenBox("", [&](QMessageBox* box) {
            refused = box->text();
            readAndDismiss(box, Dismiss::Enter);
        });
        pressButton(editor, "OK");
        ASSERT_TRUE(waitFor([&] { return !refused.isEmpty(); }, 3000)) << "OK took the row cut short";
        EXPECT_TRUE(refused.contains("Pipes")) << refused.toStdString();
        const int row = libraryRow(grid, "FD_0150H");
        ASSERT_GT(row, 0);
        while (grid.cellIndex(1, row).isValid() && !gridText(grid, 1, row).isEmpty()) {
            click(&grid, gridCellRect(grid, 1, row).center());
            chooseEditorMenu(editor, "Edit", "Delete Row");
        }
        bool asked = false;
        whenDialog([&](QWidget* dialog) {
            asked = true;
            EXPECT_TRUE(dialog->windowTitle().contains("Save")) << dialog->windowTitle().toStdString();
            key(Qt::Key_Escape, Qt::NoModifier, dialog->focusWidget() ? dialog->focusWidget() : dialog);
        });
        pressButton(editor, "OK");
        ASSERT_TRUE(waitFor([&] { return asked && QApplication::activeModalWidget() == editor; }, 3000))
            << "OK did not ask for a name";
        settle(100);
        EXPECT_TRUE(guard && editor->isVisible()) << "the editor closed with nothing saved";
        EXPECT_EQ(fileText(cut), bytes) << "the library cut short was written over";
        pressButton(editor, "Cancel");
    });
    EXPECT_EQ(fileText(libraryFile()), library);
    EXPECT_EQ(chamberSizes(), kSampleChambers);
}

// A copy of the sample survey cut short in the middle of its last point's
// line ("1714,TREE/C6/<Oak>,4", no level), added in the Background Models
// window (File > Load > Ground Model) and modelled: the user is told of the
// line that cannot be a point, by its number after the header (the 650
// whole points take lines 1 to 650), and the model takes the whole points
// only. The network on the screen stays as it was, and its file and the
// survey are not written.
TEST_F(ScenarioFifthDay, ASurveyCutShortAddedAsABackgroundModelTellsOfItsLastLine) {
    const fs::path survey = projectFolder() / "Coord" / "Survey.GPF";
    std::string bytes = fileText(survey);
    const std::size_t last = bytes.rfind("1714,");
    ASSERT_NE(last, std::string::npos);
    bytes.resize(last + 20);
    const fs::path cut = projectFolder() / "Coord" / "Issued.GPF";
    std::ofstream(cut, std::ios::binary) << bytes;
    start();
    openSample();
    const auto shown = allSheets();
    const std::string sample = fileText(samplePvx());
    chooseMenu({"File", "Load", "Ground Model"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") != nullptr; }));
    auto* models = qobject_cast<bgModelDlg*>(windowTitled("Background Models"));
    ASSERT_NE(models, nullptr);
    whenDialog([&](QWidget* dialog) { typeFileName(dialog, QString::fromStdString(cut.string())); });
    whenBox("not been modelled", [&](QMessageBox* box) { clickBoxButton(box, "Yes"); });
    QString told;
    whenBox("Invalid Line", [&](QMessageBox* box) {
        told = box->text();
        readAndDismiss(box, Dismiss::ClickOk);
    });
    auto* toolbar = models->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolbar, nullptr);
    QWidget* addButton = nullptr;
    for (QAction* a : toolbar->actions())
        if (a->objectName() == "add") addButton = toolbar->widgetForAction(a);
    ASSERT_NE(addButton, nullptr);
    click(addButton, addButton->rect().center());
    ASSERT_TRUE(waitFor([models] { return models->modelList()->topLevelItemCount() == 1; }, 20000))
        << "the survey was not added";
    EXPECT_TRUE(told.contains(QString::fromStdString(cut.string()))) << told.toStdString();
    EXPECT_TRUE(told.contains("at line 651.")) << told.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    closeByTitleBar(models);
    ASSERT_TRUE(waitFor([] { return windowTitled("Background Models") == nullptr; }, 3000));
    expectSameSheets(shown, allSheets(), "after the survey cut short");
    EXPECT_EQ(fileText(samplePvx()), sample);
    EXPECT_EQ(fileText(cut), bytes);
    expectNoTemporaryFiles(projectFolder() / "Coord");
}

// ---- the plan edited with the mouse -------------------------------------------------------------

class ScenarioFifthDayPlan : public ScenarioFifthDay {
protected:
    // The sheets as shown are what Edit > Re-Calc Active Worksheet makes of
    // each of them: nothing an edit left stale.
    void expectWhollyRecalculated(const char* after) {
        const auto shown = allSheets();
        for (int sheet = 1; sheet <= 4; ++sheet) {
            chooseSheet(sheet);
            chooseMenu({"Edit", "Re-Calc Active Worksheet"});
        }
        expectSameSheets(allSheets(), shown, after);
    }
    // The second day's levels: MH03's Cover Level 12.25 (over 10.300) and
    // MH04's Invert Level 9.95.
    void typeTheSecondDaysLevels() {
        chooseSheet(1);
        clickCell(4, 3);
        type("12.25\n");
        clickCell(5, 4);
        type("9.95\n");
        ASSERT_EQ(cellText(6, 3), "1.950");
        ASSERT_EQ(cellText(6, 4), "1.950");  // 11.900 - 9.950
    }
};

// On the second day's network: Draw > Add Node at (400100, 200060) with its
// levels typed into the Add Point dialog; Draw > Add Pipe from it to SW02
// (400106, 200045); Draw > Shift Node dragging it 10 m north; Draw > Delete
// Pipe and Draw > Delete Node taking each back. After each edit the sheets
// show what a whole recalculation gives; once both are deleted the network
// is as it was before the node was added.
TEST_F(ScenarioFifthDayPlan, NodesAndPipesAddedMovedAndDeletedLeaveTheSheetsWhollyWorkedOut) {
    start();
    openSample();
    typeTheSecondDaysLevels();
    if (HasFatalFailure()) return;
    chooseMenu({"Draw", "Zoom Extents"});
    const auto before = allSheets();
    ASSERT_EQ(before.at(1).size(), 14u);
    ASSERT_EQ(before.at(2).size(), 12u);

    // A node added: MH13, cover 12.4 over an invert of 11.3.
    chooseMenu({"Draw", "Add Node"});
    bool added = false;
    whenDialog([&](QWidget* d) {
        added = true;
        settle(100);
        auto* enter = d->findChild<QRadioButton*>("levelOpt2");
        ASSERT_NE(enter, nullptr);
        click(enter, enter->rect().center());
        const struct {
            const char* box;
            const char* typed;
        } boxes[] = {{"NewPt2", "12.4"}, {"Invert", "11.3"}, {"NodeID", "MH13"}};
        for (const auto& b : boxes) {
            auto* edit = d->findChild<QLineEdit*>(b.box);
            ASSERT_NE(edit, nullptr) << b.box;
            click(edit, edit->rect().center());
            key(Qt::Key_A, Qt::ControlModifier);
            type(QString::fromLatin1(b.typed));
        }
        pressButton(d, "OK");
    });
    click(&plan(), planPoint(400100, 200060));
    ASSERT_TRUE(waitFor([&] { return added && QApplication::activeModalWidget() == nullptr; }, 5000));
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    settle(100);
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 15), "MH13");
    EXPECT_NEAR(cellText(2, 15).toDouble(), 400100, 1.0);
    EXPECT_NEAR(cellText(3, 15).toDouble(), 200060, 1.0);
    EXPECT_EQ(cellText(4, 15), "12.400");
    EXPECT_EQ(cellText(5, 15), "11.300");
    EXPECT_EQ(cellText(6, 15), "1.100");
    chooseSheet(3);
    EXPECT_EQ(cellText(1, 15), "MH13");
    expectWhollyRecalculated("the node added");
    chooseSheet(1);
    const double e = cellText(2, 15).toDouble(), n = cellText(3, 15).toDouble();

    // A pipe joined from it to SW02.
    chooseMenu({"Draw", "Add Pipe"});
    const QPoint from = planPoint(e, n), to = planPoint(400106, 200045);
    click(&plan(), from);
    pointerOver(&plan(), (from + to) / 2);
    pointerOver(&plan(), to);
    click(&plan(), to);
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") != nullptr; })) << "no Add Pipe dialog";
    QWidget* dialog = windowTitled("Add Pipe");
    auto* ok = dialog->findChild<QPushButton*>("OkButton");
    ASSERT_NE(ok, nullptr);
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") == nullptr; }));
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    settle(100);
    chooseSheet(2);
    // Its outlet end first: it falls from MH13 to SW02.
    ASSERT_EQ(cellText(1, 13), "SW02");
    ASSERT_EQ(cellText(5, 13), "MH13");
    // Its length along its fall from MH13's invert of 11.300 to SW02's of
    // 11.250: sqrt(dE^2 + dN^2 + 0.05^2).
    const auto length = [](double de, double dn) { return std::sqrt(de * de + dn * dn + 0.05 * 0.05); };
    EXPECT_NEAR(cellText(gColPipeLength, 13).toDouble(), length(400106 - e, 200045 - n), 0.0006);
    expectWhollyRecalculated("the pipe added");

    // MH13 shifted some 10 m north: its pipe takes its new length.
    chooseMenu({"Draw", "Shift Node"});
    drag(&plan(), planPoint(e, n), planPoint(e, n + 10));
    settle(200);
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 15), "MH13");
    const double e2 = cellText(2, 15).toDouble(), n2 = cellText(3, 15).toDouble();
    EXPECT_NEAR(e2, e, 1.0);
    EXPECT_NEAR(n2, n + 10, 1.0);
    EXPECT_EQ(cellText(5, 15), "11.300");
    chooseSheet(2);
    EXPECT_NEAR(cellText(gColPipeLength, 13).toDouble(), length(400106 - e2, 200045 - n2), 0.0006);
    expectWhollyRecalculated("the node shifted");

    // The pipe deleted, then the node: each asked, and answered Yes.
    expectBox("delete this pipe", QMessageBox::Yes);
    chooseMenu({"Draw", "Delete Pipe"});
    const QPoint mid = (planPoint(e2, n2) + planPoint(400106, 200045)) / 2;
    pointerOver(&plan(), mid);
    click(&plan(), mid);
    ASSERT_TRUE(waitFor([&] { return cellText(1, 13).isEmpty(); }, 5000)) << "the pipe stayed";
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    expectWhollyRecalculated("the pipe deleted");
    expectBox("delete this node", QMessageBox::Yes);
    chooseMenu({"Draw", "Delete Node"});
    click(&plan(), planPoint(e2, n2));
    chooseSheet(1);
    ASSERT_TRUE(waitFor([&] { return cellText(1, 15).isEmpty(); }, 5000)) << "the node stayed";
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    expectWhollyRecalculated("the node deleted");
    expectSameSheets(before, allSheets(), "both taken back");
}

}  // namespace
}  // namespace fluvanta::scenario
