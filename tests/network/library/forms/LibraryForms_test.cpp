// The library windows over their logic, offscreen.
#include "network/library/forms/Pvx_DefinitionEditor.h"
#include "network/library/forms/Pvx_SetLibrary.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/LibraryPaths.h"
#include "network/library/LibrarySheets.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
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

TEST(LibraryEditorForm, CancelLeavesTheLibrary) {
    ScriptedUi ui;
    UiOverride guard(ui);
    Pvx_DefinitionEditor w;
    w.Form_Load();
    w.show();
    w.findChild<QPushButton*>("cancelButton")->click();
    EXPECT_FALSE(w.editor().ok());
    EXPECT_FALSE(w.isVisible());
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
