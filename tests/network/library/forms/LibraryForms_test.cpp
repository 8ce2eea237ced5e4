// The library windows over their logic, offscreen.
#include "network/library/forms/Pvx_DefinitionEditor.h"
#include "network/library/forms/Pvx_SetLibrary.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryPaths.h"
#include "network/library/LibrarySheets.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(LibraryEditorForm, ShowsTheLibraryAndCommits) {
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("lib.ndf")));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(dir.file("lib.ndf"));
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.findChild<QLabel*>("fileLabel")->text(),
              toQString(LibraryFileCaption(dir.file("lib.ndf"))));
    EXPECT_EQ(w.findChild<QLineEdit*>("depthBox")->text(), "1.2");
    EXPECT_EQ(w.drainGridView()->tabBar()->count(), 4);
    // The window's captions.
    EXPECT_EQ(w.windowTitle(), "Nodes and Pipes Library Editor");
    EXPECT_EQ(w.findChild<QGroupBox*>("trenchFrame")->title(), "Trench Type");
    const QLabel* trenchLabel =
        w.findChild<QGroupBox*>("trenchFrame")->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(trenchLabel, nullptr);
    EXPECT_EQ(trenchLabel->text(), "Use wide trench where average depth is below:");
    EXPECT_EQ(w.findChild<QPushButton*>("FinishButton")->text(), "OK");
    EXPECT_EQ(w.findChild<QPushButton*>("cancelButton")->text(), "&Cancel");

    // The sheet tabs get the room their names need, as in a spreadsheet,
    // rather than being squeezed behind scroll arrows.
    QTabBar* tabs = w.drainGridView()->tabBar();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;

    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    // FLUVANTA_SCREENSHOT=<file.png> keeps a picture of the window to look at.
    if (const char* file = std::getenv("FLUVANTA_SCREENSHOT")) shot.save(QString::fromLocal8Bit(file));

    // Delete empties only the active cell, through the editor.
    Grid& g = w.editor().drainGrid;
    g.setActiveCell(kSheetNodes, 2, 1);
    g.setSelection(kSheetNodes, CellRange::block(1, 1, 2, 1));
    key(w.drainGridView()->tableView(), Qt::Key_Delete);
    EXPECT_EQ(g.text(kSheetNodes, 2, 1), "");
    EXPECT_FALSE(g.text(kSheetNodes, 1, 1).empty());
    g.setText(kSheetNodes, 2, 1, "storm");

    // The column commands follow the Pipes tab.
    g.userSelectSheet(kSheetPipes);
    QAction* addCol = nullptr;
    for (QAction* a : w.editMenu()->actions())
        if (a->text() == "Add Column") addCol = a;
    ASSERT_TRUE(addCol);
    EXPECT_TRUE(addCol->isEnabled());
    g.userSelectSheet(kSheetNodes);
    EXPECT_FALSE(addCol->isEnabled());

    // OK saves and commits.
    ResetDefinitionCollections();
    w.findChild<QPushButton*>("FinishButton")->click();
    EXPECT_TRUE(w.editor().ok());
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(gManholeDefs);
    EXPECT_EQ(gManholeDefs->size(), 74u);
    ResetDefinitionCollections();
}

// A value typed into a cell and File > Save chosen while the cell is still
// being edited: the library file holds the value typed.
TEST(LibraryEditorForm, SaveWhileACellIsEditedWritesTheTypedValue) {
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("lib.ndf")));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(dir.file("lib.ndf"));
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    Grid& g = w.editor().drainGrid;
    g.userSelectSheet(kSheetNodes);
    g.setActiveCell(kSheetNodes, 2, 1);
    QTableView* table = w.drainGridView()->tableView();
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("Soakaway 1200"));
    ASSERT_TRUE(w.drainGridView()->isEditing());
    QAction* save = nullptr;
    for (QAction* a : w.findChild<QMenuBar*>()->actions())
        if (a->menu() && a->text() == "&File")
            for (QAction* item : a->menu()->actions())
                if (item->text() == "Save") save = item;
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_FALSE(w.drainGridView()->isEditing());
    EXPECT_EQ(g.text(kSheetNodes, 2, 1), "Soakaway 1200");
    std::string saved;
    ASSERT_TRUE(ReadFileBytes(dir.file("lib.ndf"), saved));
    EXPECT_NE(saved.find("Soakaway 1200"), std::string::npos);
}

// Edit > Freeze Column, chosen with the mouse after a click on a cell of
// column 2, freezes the columns up to it: until then the sheet is shown by
// one table, and then the frozen columns stand at the left, as wide as they
// are, while the rest scrolls beside them; Unfreeze Column lets them go.
TEST(LibraryEditorForm, FreezeColumnFromTheMenuKeepsTheColumnsAtTheLeft) {
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("lib.ndf")));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(dir.file("lib.ndf"));
    w.Form_Load();
    w.resize(700, 500);
    w.show();
    QApplication::processEvents();
    GridView* view = w.drainGridView();
    QTableView* t = view->tableView();
    EXPECT_EQ(view->findChildren<QTableView*>().size(), 1);
    const auto choose = [&w](const char* caption) {
        QMenuBar* bar = w.findChild<QMenuBar*>();
        QMenu* menu = w.editMenu();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        for (int i = 0; i < 100 && !menu->isVisible(); ++i) QTest::qWait(10);
        ASSERT_TRUE(menu->isVisible());
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(caption)) item = a;
        ASSERT_NE(item, nullptr) << caption;
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        QApplication::processEvents();
    };
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(view->cellIndex(2, 3)).center());
    choose("Freeze Column");
    Grid& g = w.editor().drainGrid;
    EXPECT_EQ(g.colsFrozen(kSheetNodes), 2);
    EXPECT_EQ(view->findChildren<QTableView*>().size(), 4);
    QTableView* frozen = view->frozenView();
    ASSERT_TRUE(frozen->isVisible());
    // The two columns and the dark edge line beside them.
    EXPECT_EQ(frozen->width(), t->columnWidth(0) + t->columnWidth(1) + 2);
    const QImage before = frozen->grab().toImage();
    ASSERT_GT(t->horizontalScrollBar()->maximum(), 0);
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(t->columnAt(frozen->width()), 2);
    EXPECT_EQ(frozen->grab().toImage(), before);
    choose("Unfreeze Column");
    EXPECT_EQ(g.colsFrozen(kSheetNodes), 0);
    EXPECT_FALSE(frozen->isVisible());
}

// The window's size and its controls' places are the editor's layout: the
// load's (the window 5855 twips high around the grid and the Trench Type
// frame), then after each resize Form_Resize's.
TEST(LibraryEditorForm, TheWindowTakesTheEditorsLayout) {
    using forms::toPixels;
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.Form_Load();
    const DefinitionEditorLayout& L = w.editor().layout;
    ASSERT_EQ(L.windowHeight, 5855);
    const int menu = w.findChild<QMenuBar*>()->sizeHint().height();
    EXPECT_EQ(w.size(), forms::clientSize(13515, 5855) + QSize(0, menu));
    auto* grid = w.drainGridView();
    auto* trench = w.findChild<QGroupBox*>("trenchFrame");
    auto* finish = w.findChild<QPushButton*>("FinishButton");
    auto* cancel = w.findChild<QPushButton*>("cancelButton");
    auto* frame = w.findChild<QFrame*>("frameMH");
    ASSERT_TRUE(trench && finish && cancel && frame);
    EXPECT_EQ(grid->geometry(), toPixels(60, 780, 13275, 2895));
    EXPECT_EQ(trench->geometry(), toPixels(60, 3875, 3375, 735));
    EXPECT_EQ(frame->geometry(), toPixels(60, 60, 13395, 4795));
    EXPECT_EQ(finish->geometry(), toPixels(4080, 3875 + 367.5, 975, 395));
    EXPECT_EQ(cancel->geometry(), toPixels(5640, 3875 + 367.5, 975, 395));

    // Shown, the first layout stays the load's; a resize after that moves the controls.
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(grid->geometry(), toPixels(60, 780, 13275, 2895));
    w.resize(w.width() + 200, w.height() + 150);
    QApplication::processEvents();
    EXPECT_GT(L.gridHeight, 2895);
    EXPECT_GT(L.gridWidth, 13275);
    EXPECT_EQ(grid->geometry(), toPixels(L.gridLeft, L.gridTop, L.gridWidth, L.gridHeight));
    EXPECT_EQ(frame->geometry(), toPixels(L.frameLeft, L.frameTop, L.frameWidth, L.frameHeight));
    EXPECT_EQ(trench->y(), toPixels(L.trenchTop));
    EXPECT_EQ(finish->y(), toPixels(L.buttonTop));
    EXPECT_EQ(L.buttonTop, L.trenchTop + 735 / 2.0);
}

// Edits made in the window and then cancelled reach neither the library in
// use nor its file.
// Every way of leaving the window without OK - its Cancel button, Escape,
// the title bar's close box - drops the edits: the library in use, its file
// and the OK flag stay as they were. Escape and the close box first ask
// whether to save the changes (answered No); the Cancel button asks nothing.
TEST(LibraryEditorForm, LeavingWithoutOkLeavesTheLibrary) {
    TempDir dir;
    const std::string file = dir.file("lib.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    ScriptedUi ui;
    UiOverride guard(ui);
    ASSERT_TRUE(PutLibraryInUse(file, dir.path().string()));
    const auto inUse = gManholeDefs;
    ASSERT_TRUE(inUse);
    const std::size_t manholes = inUse->size();
    const std::string firstName = inUse->records().front().ID;
    const std::string bytes = fluvanta::test::readFileBytes(file);

    struct Way {
        const char* name;
        void (*leave)(Pvx_DefinitionEditor&);
        bool asks;
    };
    const Way ways[] = {
        {"Cancel", [](Pvx_DefinitionEditor& w) { w.findChild<QPushButton*>("cancelButton")->click(); }, false},
        {"Escape", [](Pvx_DefinitionEditor& w) { key(w.drainGridView()->tableView(), Qt::Key_Escape); }, true},
        {"close box", [](Pvx_DefinitionEditor& w) { w.close(); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::size_t boxes = ui.boxes().size();
        if (way.asks) ui.pushAnswer(vbNo);
        Pvx_DefinitionEditor w;
        w.editor().setLibraryFile(file);
        w.Form_Load();
        w.show();
        QApplication::processEvents();
        Grid& g = w.editor().drainGrid;
        g.setText(kSheetNodes, 1, 1, "RENAMED");
        g.setMaxRows(kSheetNodes, g.maxRows(kSheetNodes) - 1);  // the last node gone
        w.findChild<QLineEdit*>("depthBox")->setText("2.5");
        way.leave(w);
        QApplication::processEvents();
        EXPECT_FALSE(w.editor().ok());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(gManholeDefs, inUse);
        EXPECT_EQ(gManholeDefs->size(), manholes);
        EXPECT_EQ(gManholeDefs->records().front().ID, firstName);
        EXPECT_EQ(fluvanta::test::readFileBytes(file), bytes);
        ASSERT_EQ(ui.boxes().size(), boxes + (way.asks ? 1 : 0));
        if (way.asks) {
            EXPECT_EQ(ui.boxes().back().title, "Nodes and Pipes Library Editor");
        }
        EXPECT_EQ(ui.pending(), 0u);
    }
    ResetDefinitionCollections();
}

// Help items 1 to 3 show their pictures in the help picture window.
TEST(LibraryEditorForm, HelpShowsThePictures) {
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    const std::pair<const char*, const char*> items[] = {{"Node, Cover & Slab tabs", "HELP_NODELIB"},
                                                         {"Node Feature Guide", "HELP_FEATURE_P"},
                                                         {"Pipe tab", "HELP_PIPELIB"}};
    for (const auto& [caption, picture] : items) {
        SCOPED_TRACE(caption);
        QAction* item = nullptr;
        for (QAction* a : w.helpMenu()->actions())
            if (a->text().remove('&') == QString(caption).remove('&')) item = a;
        ASSERT_TRUE(item);
        std::string shown;
        bool painted = false;
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<forms::Pvx_FontHelp*>(QApplication::activeModalWidget());
            if (!help) return;
            shown = help->picName;
            painted = !help->pic->grab().isNull();
            help->close();
        });
        item->trigger();
        EXPECT_EQ(shown, picture);
        EXPECT_TRUE(painted);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(SetLibraryForm, CopyTicksFollowTheLogic) {
    TempDir project, other;
    fluvanta::test::writeFileBytes(other.file("r.ndf"), "x");
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_SetLibrary dlg(project.path().string(), "P", "defaultPvxlibrary.ndf");
    auto* chk = dlg.findChild<QCheckBox*>("chkCopy");
    EXPECT_FALSE(chk->isEnabled());
    ui.pushFile(other.file("r.ndf"));
    dlg.findChild<QToolButton*>("btnFileOpen")->click();
    EXPECT_TRUE(chk->isEnabled());
    chk->click();
    EXPECT_EQ(dlg.logic().txtNew, project.path().string() + "/r.ndf");
    dlg.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(fluvanta::test::readFileBytes(project.file("r.ndf")), "x");
}

// The window keeps the editor's logic (and its grid) as a member, and its
// grid view speaks to that grid while it goes: the view must be gone before
// the grid is. The sanitizer build (scripts/test --sanitize) reports the
// use of freed memory when the order is wrong.
TEST(LibraryEditorForm, TheGridViewGoesBeforeTheGridItShows) {
    bool gridAliveWhenViewWent = false;
    {
        auto form = std::make_unique<Pvx_DefinitionEditor>();
        form->show();
        QApplication::processEvents();
        GridView* view = form->drainGridView();
        ASSERT_NE(view, nullptr);
        Pvx_DefinitionEditor* raw = form.get();
        QObject::connect(view, &QObject::destroyed, [&gridAliveWhenViewWent, raw] {
            // Reads the editor's grid: freed memory if the logic went first.
            gridAliveWhenViewWent = raw->editor().drainGrid.sheetCount() == 4;
        });
        form.reset();
    }
    EXPECT_TRUE(gridAliveWhenViewWent);
}

// A wall width typed into a cell and a wide-trench depth typed into its box,
// then OK clicked with the mouse while the cell is still being edited: the
// library file and the library in use both hold what was typed.
TEST(LibraryEditorForm, TypedValuesReachTheFileAndTheLibraryOnOk) {
    TempDir dir;
    const std::string file = dir.file("lib.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(file);
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    Grid& g = w.editor().drainGrid;
    ASSERT_EQ(g.text(kSheetNodes, 1, 1), "Baseunit WW 1200 150");
    ASSERT_EQ(g.text(kSheetNodes, 5, 1), "0.150");  // Wall Width(m)

    auto* depth = w.findChild<QLineEdit*>("depthBox");
    QTest::mouseClick(depth, Qt::LeftButton);
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("1.75"));
    QTest::keyClick(depth, Qt::Key_Tab);

    g.setActiveCell(kSheetNodes, 5, 1);
    QTableView* table = w.drainGridView()->tableView();
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("0.225"));
    ASSERT_TRUE(w.drainGridView()->isEditing());
    ResetDefinitionCollections();
    QTest::mouseClick(w.findChild<QPushButton*>("FinishButton"), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(w.editor().ok());
    EXPECT_FALSE(w.isVisible());
    const std::string saved = fluvanta::test::readFileBytes(file);
    EXPECT_NE(saved.find("\"Baseunit WW 1200 150\",\"storm\",1.200,0.000,0.225,"), std::string::npos);
    EXPECT_NE(saved.find("[Library]\r\nwide trench=1.75\r\n"), std::string::npos);
    ASSERT_TRUE(gManholeDefs);
    EXPECT_EQ(gManholeDefs->records().front().ID, "Baseunit WW 1200 150");
    EXPECT_DOUBLE_EQ(gManholeDefs->records().front().mhWallWidth, 0.225);
    ResetDefinitionCollections();
}

// A wall width typed into a cell and not yet entered, then the close box:
// what was typed counts as a change, so the window asks. Cancel keeps the
// window up with the value in its cell; asked again, No closes it, and
// neither the file nor the library in use takes the value.
TEST(LibraryEditorForm, TheCloseBoxAsksAboutAValueStillBeingTyped) {
    TempDir dir;
    const std::string file = dir.file("lib.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    const std::string bytes = fluvanta::test::readFileBytes(file);
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(file);
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    Grid& g = w.editor().drainGrid;
    ASSERT_EQ(g.text(kSheetNodes, 5, 1), "0.150");
    g.setActiveCell(kSheetNodes, 5, 1);
    QTableView* table = w.drainGridView()->tableView();
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("0.225"));
    ASSERT_TRUE(w.drainGridView()->isEditing());

    ui.pushAnswer(vbCancel);
    w.close();
    QApplication::processEvents();
    ASSERT_EQ(ui.boxes().size(), 1u) << "the close box did not ask";
    EXPECT_EQ(ui.boxes().back().title, "Nodes and Pipes Library Editor");
    EXPECT_TRUE(w.isVisible()) << "Cancel closed the window";
    EXPECT_EQ(g.text(kSheetNodes, 5, 1), "0.225");

    ui.pushAnswer(vbNo);
    w.close();
    QApplication::processEvents();
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.editor().ok());
    EXPECT_EQ(fluvanta::test::readFileBytes(file), bytes);
    EXPECT_EQ(ui.pending(), 0u);
}

// The start-up library typed into the dialog: OK clicked with the mouse, or
// Enter in the box (a path holds no line break), records it (".ndf" added);
// Escape and the title bar's close box record nothing.
TEST(SetLibraryForm, TypedLibraryIsRecordedOnOkOnly) {
    ScriptedUi ui;
    UiOverride guard(ui);
    struct Way {
        const char* name;
        void (*leave)(Pvx_SetLibrary&);
        const char* recorded;  // the key afterwards
        QDialog::DialogCode result;
    };
    const Way ways[] = {
        {"Escape", [](Pvx_SetLibrary& d) { QTest::keyClick(d.findChild<QPlainTextEdit*>("txtNew"), Qt::Key_Escape); },
         "Not Found", QDialog::Rejected},
        {"close box", [](Pvx_SetLibrary& d) { d.close(); }, "Not Found", QDialog::Rejected},
        {"Cancel", [](Pvx_SetLibrary& d) {
             QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
         }, "Not Found", QDialog::Rejected},
        {"OK", [](Pvx_SetLibrary& d) {
             QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
         }, "/srv/libs/Roads A12.ndf", QDialog::Accepted},
        {"Enter", [](Pvx_SetLibrary& d) { QTest::keyClick(d.findChild<QPlainTextEdit*>("txtNew"), Qt::Key_Return); },
         "/srv/libs/Roads A12.ndf", QDialog::Accepted},
        {"Enter of the number pad", [](Pvx_SetLibrary& d) {
             QTest::keyClick(d.findChild<QPlainTextEdit*>("txtNew"), Qt::Key_Enter, Qt::KeypadModifier);
         }, "/srv/libs/Roads A12.ndf", QDialog::Accepted},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TempDir project;  // each way starts from a project that names no library
        const std::string folder = project.path().string();
        const std::string ini = project.file("P.ini");
        Pvx_SetLibrary dlg(folder, "P", "defaultPvxlibrary.ndf");
        dlg.show();
        QApplication::processEvents();
        auto* txt = dlg.findChild<QPlainTextEdit*>("txtNew");
        EXPECT_EQ(txt->toPlainText(), toQString(folder + "/defaultPvxlibrary.ndf"));
        txt->setFocus();
        txt->selectAll();
        QTest::keyClicks(txt, QStringLiteral("/srv/libs/Roads A12"));
        way.leave(dlg);
        QApplication::processEvents();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), way.result);
        EXPECT_EQ(ProfileString(ini, "Startup Library", "lib", "Not Found"), way.recorded);
        EXPECT_TRUE(ui.boxes().empty());
    }
}

// A path pasted into the box with a line break (a line copied from a file
// manager or a text) or blanks at its ends is recorded without them; a paste
// of nothing but a line break is an empty box: OK keeps the dialog open.
TEST(SetLibraryForm, APastedPathIsRecordedWithoutTheLineBreakAtItsEnd) {
    ScriptedUi ui;
    UiOverride guard(ui);
    struct Case {
        const char* name;
        QString pasted;
        bool byEnter;          // Enter in the box, else OK clicked
        const char* recorded;  // the key afterwards
    };
    const Case cases[] = {
        {"line break, OK", QStringLiteral("/srv/libs/Roads A12.ndf\n"), false, "/srv/libs/Roads A12.ndf"},
        {"blanks and CR LF, Enter", QStringLiteral("  /srv/libs/Roads A12.ndf \r\n"), true, "/srv/libs/Roads A12.ndf"},
        {"no extension, line break", QStringLiteral("/srv/libs/Roads A12\n"), false, "/srv/libs/Roads A12.ndf"},
        {"a line break alone", QStringLiteral("\n"), false, "Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir project;
        const std::string ini = project.file("P.ini");
        Pvx_SetLibrary dlg(project.path().string(), "P", "defaultPvxlibrary.ndf");
        dlg.show();
        QApplication::processEvents();
        auto* txt = dlg.findChild<QPlainTextEdit*>("txtNew");
        txt->setFocus();
        txt->selectAll();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(txt, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(txt->toPlainText(), QString(c.pasted).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (c.byEnter)
            QTest::keyClick(txt, Qt::Key_Return);
        else
            QTest::mouseClick(dlg.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        QApplication::processEvents();
        const bool recorded = std::string(c.recorded) != "Not Found";
        EXPECT_EQ(dlg.isVisible(), !recorded);
        EXPECT_EQ(ProfileString(ini, "Startup Library", "lib", "Not Found"), c.recorded);
        EXPECT_TRUE(ui.boxes().empty());
        if (!recorded) {
            EXPECT_EQ(QApplication::focusWidget(), txt);
        }
        dlg.close();
    }
}

// The save-path button puts the destination chosen in the save dialog into
// the box; an OK (or Enter) with the box emptied keeps the dialog open with
// the cursor in the box, recording nothing.
TEST(SetLibraryForm, SavePathAndAnEmptyOk) {
    TempDir project, other;
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_SetLibrary dlg(project.path().string(), "P", "defaultPvxlibrary.ndf");
    dlg.show();
    QApplication::processEvents();
    auto* txt = dlg.findChild<QPlainTextEdit*>("txtNew");
    ui.pushFile(other.file("Roads copy.ndf"));
    QTest::mouseClick(dlg.findChild<QToolButton*>("btnSavePath"), Qt::LeftButton);
    EXPECT_EQ(txt->toPlainText(), toQString(other.file("Roads copy.ndf")));

    txt->setFocus();
    txt->selectAll();
    QTest::keyClick(txt, Qt::Key_Delete);
    auto* ok = dlg.findChild<QPushButton*>("OKButton");
    ok->setFocus();
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), txt);
    EXPECT_EQ(ProfileString(project.file("P.ini"), "Startup Library", "lib", "Not Found"), "Not Found");

    // Enter in the empty box is the same OK: the box stays empty, with no
    // line break put into it.
    QTest::keyClick(txt, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(txt->toPlainText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), txt);
    EXPECT_EQ(ProfileString(project.file("P.ini"), "Startup Library", "lib", "Not Found"), "Not Found");
    dlg.close();
}

// Delete while a cell is typed into takes out the character after the
// caret, as in any text box, and the cell keeps the rest; outside typing it
// empties the active cell.
TEST(LibraryEditorForm, DeleteTakesOutACharacterWhileTypingAndEmptiesTheCellOtherwise) {
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("lib.ndf")));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(dir.file("lib.ndf"));
    w.Form_Load();
    w.show();
    QApplication::processEvents();
    Grid& g = w.editor().drainGrid;
    g.userSelectSheet(kSheetNodes);
    g.setActiveCell(kSheetNodes, 2, 1);
    QTableView* table = w.drainGridView()->tableView();
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("Soakaway 1200"));
    ASSERT_TRUE(w.drainGridView()->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(w.drainGridView()->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g.text(kSheetNodes, 2, 1), "oakaway 1200");

    g.setActiveCell(kSheetNodes, 2, 1);
    table->setFocus();
    ASSERT_FALSE(w.drainGridView()->isEditing());
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(g.text(kSheetNodes, 2, 1), "");
}

// The Edit menu's keys in the grid, as a user presses them: Ctrl+A adds a
// row with a new row's defaults, Ctrl+D deletes the rows of the block, and
// Ctrl+J fills the block's first column down from its first row.
TEST(LibraryEditorForm, TheEditKeysAddDeleteAndFillRows) {
    TempDir dir;
    const std::string file = dir.file("lib.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.editor().setLibraryFile(file);
    w.Form_Load();
    w.resize(900, 500);
    w.show();
    QApplication::processEvents();
    GridView* view = w.drainGridView();
    QTableView* t = view->tableView();
    Grid& g = w.editor().drainGrid;
    const auto at = [&](int col, int row) { return t->visualRect(view->cellIndex(col, row)).center(); };
    const std::int32_t rows = g.maxRows(kSheetNodes);
    ASSERT_GE(rows, 8);
    std::vector<std::string> names;
    for (int r = 1; r <= 8; ++r) names.push_back(g.text(kSheetNodes, 1, r));

    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 3));
    t->setFocus();
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(g.maxRows(kSheetNodes), rows + 1);
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, rows + 1), "select...");
    EXPECT_EQ(g.text(kSheetNodes, colMhColour, rows + 1), "1");
    EXPECT_EQ(g.text(kSheetNodes, 1, rows + 1), "");
    EXPECT_EQ(g.activeRow(), 3);

    // Rows 3 to 5 selected: three rows go, and row 3 holds what row 6 held.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 3));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1, 5));
    QTest::keyClick(t, Qt::Key_D, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g.maxRows(kSheetNodes), rows + 1 - 3);
    EXPECT_EQ(g.text(kSheetNodes, 1, 2), names[1]);
    EXPECT_EQ(g.text(kSheetNodes, 1, 3), names[5]);
    EXPECT_EQ(g.text(kSheetNodes, 1, 4), names[6]);

    // Class, rows 1 to 3, with the Length column in the block: only the
    // Class column is filled, from row 1.
    const std::string classOfRow1 = g.text(kSheetNodes, 2, 1);
    const std::string lengthOfRow3 = g.text(kSheetNodes, 3, 3);
    g.setText(kSheetNodes, 2, 2, "foul");
    g.setText(kSheetNodes, 2, 3, "foul");
    ASSERT_NE(classOfRow1, "foul");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 1));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3, 3));
    QTest::keyClick(t, Qt::Key_J, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(g.text(kSheetNodes, 2, 2), classOfRow1);
    EXPECT_EQ(g.text(kSheetNodes, 2, 3), classOfRow1);
    EXPECT_EQ(g.text(kSheetNodes, 3, 3), lengthOfRow3);
    EXPECT_EQ(ui.boxes().size(), 0u);
}
