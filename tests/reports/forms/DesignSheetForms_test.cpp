// The design sheet's dialogs as Qt forms: the pipe size changes with a row
// deleted and a type chosen, and the depth band editor; grabbed to PNG for a
// person to look at (FLUVANTA_SHOTS).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "platform/profile/Profile.h"
#include "reports/forms/DepthBandForms.h"
#include "reports/forms/PipeSeriesForms.h"
#include "reports/schedules/DepthBands.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

void Shot(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    if (const char* dir = std::getenv("FLUVANTA_SHOTS")) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

TEST(DesignSheetForms, PipeSizeChangesDeleteAndChoose) {
    std::vector<reports::PipeSizeChange> rows(3);
    const char* nodes[] = {"MH2~MH1", "MH3~MH2", "MH4~MH3"};
    for (int i = 0; i < 3; ++i) {
        auto& r = rows[static_cast<std::size_t>(i)];
        r.reportRow = 10 + 2 * i;
        r.nodes = nodes[i];
        r.newSize = 375;
        r.oldSize = 300;
        r.pipeRow = i + 1;
        r.oldType = "S300";
        r.candidates = {{"S375", 375}, {"S450", 450}};
    }
    forms::Pvx_SWDPipesDlg dialog(rows, nullptr);
    ASSERT_EQ(dialog.fpChanges->rowCount(), 3);
    EXPECT_EQ(dialog.fpChanges->item(1, 2)->text(), "MH3~MH2");
    EXPECT_TRUE(dialog.fpChanges->isColumnHidden(7));
    auto* types = qobject_cast<QComboBox*>(dialog.fpChanges->cellWidget(2, 6));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->itemText(0), "S375 (375) ");
    types->setCurrentIndex(1);
    Shot(dialog, "pipe-size-changes");
    qobject_cast<QPushButton*>(dialog.fpChanges->cellWidget(0, 0))->click();  // Delete the first row
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].nodes, "MH3~MH2");
    EXPECT_EQ(rows[1].chosen, 1);
    EXPECT_EQ(dialog.fpChanges->rowCount(), 2);
}

// The pipe size changes dialog answers OK only through its OK button: its
// Cancel, Escape and the title bar's close all leave the Pipes sheet alone
// (the caller applies the rows only on Accepted).
TEST(DesignSheetForms, PipeSizeChangesApplyOnlyOnOk) {
    enum class Close { Ok, Cancel, Escape, TitleBar };
    for (Close how : {Close::Ok, Close::Cancel, Close::Escape, Close::TitleBar}) {
        SCOPED_TRACE(static_cast<int>(how));
        std::vector<reports::PipeSizeChange> rows(1);
        rows[0].reportRow = 10;
        rows[0].nodes = "MH2~MH1";
        rows[0].newSize = 225;
        rows[0].oldSize = 150;
        rows[0].pipeRow = 1;
        rows[0].oldType = "S150";
        rows[0].candidates = {{"S225", 225}, {"S300", 300}};
        forms::Pvx_SWDPipesDlg dialog(rows, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.lblInfo->text().toStdString(), reports::kPipeChangesInfo);
        switch (how) {
            case Close::Ok: QTest::mouseClick(dialog.OKButton, Qt::LeftButton); break;
            case Close::Cancel: QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); break;
            case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case Close::TitleBar: dialog.close(); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), how == Close::Ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(rows.size(), 1u);
    }
}

TEST(DesignSheetForms, DepthBandEditorNewSetTypedAndSaved) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.lvwAvail->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvwAvail->headerItem()->text(0), "Band Table");
    EXPECT_EQ(dialog.lvwAvail->topLevelItem(0)->text(0), "default");
    EXPECT_EQ(dialog.fpRange->rowCount(), 10);  // the default set shown at once
    Shot(dialog, "depth-band-editor");
    editor.mnuNewTable();
    dialog.sync();
    EXPECT_TRUE(dialog.txtNewName->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.btnOK->text(), "Save");
    dialog.txtNewName->setText("Trench");
    dialog.fpRange->item(0, 0)->setText("0");
    dialog.fpRange->item(0, 1)->setText("1.5");
    dialog.fpRange->setCurrentCell(0, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(dialog.fpRange, &down);
    ASSERT_EQ(dialog.fpRange->rowCount(), 2);
    EXPECT_EQ(dialog.fpRange->item(1, 0)->text(), "1.5");
    dialog.fpRange->item(1, 1)->setText("3");
    Shot(dialog, "depth-band-editor-new");
    dialog.btnOK->click();  // Save
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_EQ(dialog.lvwAvail->topLevelItemCount(), 2);
    // A click on the new set in the list shows its bands.
    QTreeWidgetItem* trench = dialog.lvwAvail->topLevelItem(1);
    ASSERT_EQ(trench->text(0), "Trench");
    QTest::mouseClick(dialog.lvwAvail->viewport(), Qt::LeftButton, {},
                      dialog.lvwAvail->visualItemRect(trench).center());
    ASSERT_EQ(dialog.fpRange->rowCount(), 2);
    EXPECT_EQ(dialog.fpRange->item(1, 0)->text(), "1.5");
    EXPECT_EQ(dialog.fpRange->item(1, 1)->text(), "3");
    dialog.btnOK->click();  // OK: written
    EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "1").value_or(""), "\"Trench\",0;1.5,1.5;3");
}

// The keys go where the editor puts the user: after Edit > New table into
// the name box, its "[new table name]" typed over, the band grid left as it
// was; after Edit > Edit table into the first FROM of the set shown; after
// a Save that finds no band into the first FROM.
TEST(DesignSheetForms, DepthBandEditorGivesTheKeysToTheBoxOfTheStep) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto choose = [&dialog](const QString& caption) {
        for (QMenu* menu : dialog.findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (a->text() == caption) return a->trigger();
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    };
    const struct {
        const char* item;
        const char* typed;
        const char* name;   // the name box afterwards
        const char* from;   // the first FROM afterwards
    } steps[] = {
        {"New table", "Trench", "Trench", ""},
        {"Edit table", "0.5", "default", "0.5"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        if (std::string(step.item) == "Edit table") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the new set dropped
            QTreeWidgetItem* first = dialog.lvwAvail->topLevelItem(0);
            ASSERT_NE(first, nullptr);
            QTest::mouseClick(dialog.lvwAvail->viewport(), Qt::LeftButton, {},
                              dialog.lvwAvail->visualItemRect(first).center());
        }
        choose(QString::fromLatin1(step.item));
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Each key to whatever has the focus then, as a keyboard sends it.
        for (const QChar c : QString::fromLatin1(step.typed)) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialog.txtNewName->text().toStdString(), step.name);
        ASSERT_GE(dialog.fpRange->rowCount(), 1);
        EXPECT_EQ(dialog.fpRange->item(0, 0)->text().toStdString(), step.from);
    }
    // A new set named and Save clicked with no band: told so, and the keys
    // go to the first FROM, not to the Save button clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the edit dropped
    choose(QStringLiteral("New table"));
    QApplication::processEvents();
    for (const QChar c : QStringLiteral("Trench")) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    ScriptedUi ui;
    UiOverride over{ui};
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);  // a Save pressed again by the keys would be answered, and seen below
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(ui.boxes().size(), 1u) << "the keys pressed Save again";
    EXPECT_EQ(ui.boxes()[0].text, "No valid data in the data table.");
    EXPECT_EQ(dialog.txtNewName->text().toStdString(), "Trench");
    EXPECT_EQ(dialog.fpRange->item(0, 0)->text().toStdString(), "1");
}

// A new set typed as the user types it: the name, then each band's depths
// into the cells (Tab to the next cell, Down for a new band), the last depth
// followed by Enter. What was typed is what is saved, every depth of it.
TEST(DesignSheetForms, DepthBandsTypedIntoTheCellsAreSavedAsTyped) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    editor.mnuNewTable();
    dialog.sync();
    ASSERT_EQ(dialog.btnOK->text(), "Save");
    dialog.txtNewName->setFocus();
    dialog.txtNewName->selectAll();
    QTest::keyClicks(dialog.txtNewName, QStringLiteral("Trench"));
    QTableWidget* cells = dialog.fpRange;
    ASSERT_GE(cells->rowCount(), 1);
    cells->setFocus();
    cells->setCurrentCell(0, 0);
    QTest::keyClicks(cells->focusWidget(), QStringLiteral("0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(cells->currentColumn(), 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
    // Down with the depth still in the cell's editor: a new band from 1.5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->item(0, 1)->text(), "1.5");
    EXPECT_EQ(cells->item(1, 0)->text(), "1.5");
    cells->setCurrentCell(1, 1);
    QTest::keyClicks(cells->focusWidget() ? cells->focusWidget() : cells, QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // Enter ends the cell; the user then saves, and OK writes the sets.
    if (dialog.btnOK->text() == "Save") QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    ASSERT_EQ(dialog.btnOK->text(), "OK");
    ASSERT_EQ(dialog.lvwAvail->topLevelItemCount(), 2);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "1").value_or(""), "\"Trench\",0;1.5,1.5;3");
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// The grid's pop-up on the row under the pointer, and Delete on the cell the
// user is in: the default set (ten bands 0;1 .. 9;10) edited by pop-up, then
// saved and written.
TEST(DesignSheetForms, DepthBandGridPopupActsOnTheRowUnderThePointer) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.fpRange->rowCount(), 10);
    EXPECT_EQ(dialog.fpRange->columnCount(), 2);  // From and To, nothing beside them
    QWidget* cells = dialog.fpRange->viewport();
    const auto rightClick = [&](int row, int col) {
        const QPoint at = dialog.fpRange->visualItemRect(dialog.fpRange->item(row, col)).center();
        QTest::mousePress(cells, Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, cells->mapToGlobal(at));
        QApplication::sendEvent(cells, &menu);
        QTest::mouseRelease(cells, Qt::RightButton, {}, at);
    };
    rightClick(2, 1);
    EXPECT_FALSE(dialog.hidGrid->isVisible());  // a stored set shown: no pop-up
    editor.mnuEditTable();
    dialog.sync();
    ASSERT_EQ(dialog.btnOK->text(), "Save");
    const auto popupAt = [&](int row, int col, int item) {
        rightClick(row, col);
        EXPECT_TRUE(dialog.hidGrid->isVisible());
        ASSERT_EQ(dialog.hidGrid->actions().size(), 2);
        dialog.hidGrid->actions()[item]->trigger();
        dialog.hidGrid->close();
    };
    popupAt(2, 1, 1);  // "Delete row" on the third band, 2;3
    ASSERT_EQ(dialog.fpRange->rowCount(), 9);
    EXPECT_EQ(dialog.fpRange->item(1, 1)->text(), "2");
    EXPECT_EQ(dialog.fpRange->item(2, 0)->text(), "3");  // 3;4 moved up
    popupAt(0, 0, 0);  // "Clear row" on the first band, 0;1
    EXPECT_EQ(dialog.fpRange->item(0, 0)->text(), "");
    EXPECT_EQ(dialog.fpRange->item(0, 1)->text(), "");
    EXPECT_EQ(dialog.fpRange->item(1, 0)->text(), "1");
    // Delete in the To cell of the last band clears that cell alone.
    dialog.fpRange->setCurrentCell(8, 1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog.fpRange, &del);
    EXPECT_EQ(dialog.fpRange->item(8, 0)->text(), "9");
    EXPECT_EQ(dialog.fpRange->item(8, 1)->text(), "");
    dialog.btnOK->click();  // Save: the cleared rows give no band
    ASSERT_EQ(dialog.btnOK->text(), "OK");
    dialog.btnOK->click();
    EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "0").value_or(""), "\"default\",1;2,3;4,4;5,5;6,6;7,7;8,8;9");
}

// The editor keeps the user's place: a To not above its From sends the user
// back to that To cell, Down adds a band whose read-only From is the To above
// and puts the user in its To cell. The name box shows and the list shuts
// only while a set is typed; OK while browsing closes the editor.
TEST(DesignSheetForms, DepthBandEditorKeepsTheUsersPlaceAndCloses) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    ScriptedUi ui;
    UiOverride over{ui};
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.lvwAvail->isEnabled());
    EXPECT_FALSE(dialog.txtNewName->isVisibleTo(&dialog));
    ASSERT_GE(dialog.fpRange->rowCount(), 1);
    EXPECT_FALSE(dialog.fpRange->item(0, 0)->flags() & Qt::ItemIsEditable);  // a stored set is only shown
    editor.mnuNewTable();
    dialog.sync();
    EXPECT_FALSE(dialog.lvwAvail->isEnabled());
    ASSERT_EQ(dialog.fpRange->rowCount(), 1);
    dialog.fpRange->item(0, 0)->setText("2");
    dialog.fpRange->item(0, 1)->setText("1");
    dialog.fpRange->setCurrentCell(0, 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    ui.pushAnswer(vbOK);
    QApplication::sendEvent(dialog.fpRange, &down);
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events().back().text, "The TO value must be larger than the FROM value.");
    EXPECT_EQ(dialog.fpRange->rowCount(), 1);
    EXPECT_EQ(dialog.fpRange->currentRow(), 0);
    EXPECT_EQ(dialog.fpRange->currentColumn(), 1);
    dialog.fpRange->item(0, 1)->setText("3.5");
    QApplication::sendEvent(dialog.fpRange, &down);
    ASSERT_EQ(dialog.fpRange->rowCount(), 2);
    EXPECT_EQ(dialog.fpRange->item(1, 0)->text(), "3.5");
    EXPECT_FALSE(dialog.fpRange->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog.fpRange->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(dialog.fpRange->currentRow(), 1);
    EXPECT_EQ(dialog.fpRange->currentColumn(), 1);
    // Back up on the first band, Down goes on to the band below as in any
    // grid; so it does while a stored set is edited.
    dialog.fpRange->setCurrentCell(0, 1);
    QApplication::sendEvent(dialog.fpRange, &down);
    EXPECT_EQ(dialog.fpRange->currentRow(), 1);
    EXPECT_EQ(dialog.fpRange->rowCount(), 2);
    // A TO not above its FROM there keeps the user in that TO cell, though a
    // band lies below it.
    dialog.fpRange->setCurrentCell(0, 1);
    dialog.fpRange->item(0, 1)->setText("1");
    ui.pushAnswer(vbOK);
    QApplication::sendEvent(dialog.fpRange, &down);
    EXPECT_EQ(ui.events().back().text, "The TO value must be larger than the FROM value.");
    EXPECT_EQ(dialog.fpRange->currentRow(), 0);
    EXPECT_EQ(dialog.fpRange->currentColumn(), 1);
    dialog.btnCancel->click();  // back to browsing, the new set dropped
    EXPECT_TRUE(dialog.lvwAvail->isEnabled());
    EXPECT_FALSE(dialog.txtNewName->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.lvwAvail->viewport(), Qt::LeftButton, {},
                      dialog.lvwAvail->visualItemRect(dialog.lvwAvail->topLevelItem(0)).center());
    editor.mnuEditTable();
    dialog.sync();
    ASSERT_EQ(dialog.fpRange->rowCount(), 10);
    dialog.fpRange->setCurrentCell(3, 0);
    QApplication::sendEvent(dialog.fpRange, &down);
    EXPECT_EQ(dialog.fpRange->currentRow(), 4);
    EXPECT_EQ(dialog.fpRange->currentColumn(), 0);
    dialog.btnCancel->click();
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The impermeability model chooser as the user closes it: of three models,
// the second one picked with the keyboard (Down twice from "None") and OK
// gives index 2, the second model loaded, and its name; Cancel, Escape and
// the title bar's close give "None" (index 0).
TEST(DesignSheetForms, TheModelChooserGivesAModelOnlyOnOk) {
    enum class Close { Ok, Cancel, Escape, TitleBar };
    for (Close how : {Close::Ok, Close::Cancel, Close::Escape, Close::TitleBar}) {
        SCOPED_TRACE(static_cast<int>(how));
        reports::SurfaceWaterModelChooser chooser;
        chooser.cboModels = {"None", "Roofs.GPF", "Roads.GPF", "Yards.GPF"};
        chooser.nextEnabled = true;
        forms::Pvx_SWDmodels dialog(chooser, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), "Surface Water Model");
        ASSERT_EQ(dialog.cboModels->count(), 4);
        EXPECT_EQ(dialog.cboModels->currentText(), "None");
        dialog.cboModels->setFocus();
        QTest::keyClick(dialog.cboModels, Qt::Key_Down);
        QTest::keyClick(dialog.cboModels, Qt::Key_Down);
        EXPECT_EQ(dialog.cboModels->currentText(), "Roads.GPF");
        switch (how) {
            case Close::Ok: QTest::mouseClick(dialog.NextButton, Qt::LeftButton); break;
            case Close::Cancel: QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); break;
            case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case Close::TitleBar: dialog.close(); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(chooser.chosenIndex(), how == Close::Ok ? 2 : 0);
        EXPECT_EQ(chooser.chosenName(), how == Close::Ok ? "Roads.GPF" : "None");
    }
}

// The depth band editor closed every way but OK writes nothing: a set
// deleted in the window is still in the file after the title bar's close,
// Escape, File > Exit and Cancel.
TEST(DesignSheetForms, DepthBandEditorClosedWithoutOkWritesNothing) {
    enum class Close { TitleBar, Escape, Exit, Cancel };
    for (Close how : {Close::TitleBar, Close::Escape, Close::Exit, Close::Cancel}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempDir dir;
        const std::string ini = dir.file("fluvanta.ini");
        SetProfileValue(ini, "DEPTH BANDS", "0", "\"Trench\",0;1.5,1.5;3");
        SetProfileValue(ini, "DEPTH BANDS", "1", "\"Manhole\",0;2,2;4");
        ScriptedUi ui;
        UiOverride over{ui};
        reports::DepthBandEditor editor(ini);
        editor.Form_Load();
        forms::Pvx_DepthBandDlg dialog(editor, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(dialog.lvwAvail->topLevelItemCount(), 2);
        ui.pushAnswer(vbYes);
        for (QAction* a : dialog.findChildren<QAction*>())
            if (a->text() == "Delete table") a->trigger();
        ASSERT_EQ(dialog.lvwAvail->topLevelItemCount(), 1);
        switch (how) {
            case Close::TitleBar: dialog.close(); break;
            case Close::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case Close::Exit:
                for (QAction* a : dialog.findChildren<QAction*>())
                    if (a->text() == "Exit") a->trigger();
                break;
            case Close::Cancel: QTest::mouseClick(dialog.btnCancel, Qt::LeftButton); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "0").value_or(""), "\"Trench\",0;1.5,1.5;3");
        EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "1").value_or(""), "\"Manhole\",0;2,2;4");
    }
}

// Escape while a new set is typed drops that set only, as Cancel does: the
// set saved before it stays in the list and OK writes it.
TEST(DesignSheetForms, EscapeWhileTypingASetKeepsTheSetsSavedBefore) {
    TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    ScriptedUi ui;
    UiOverride over{ui};
    reports::DepthBandEditor editor(ini);
    editor.Form_Load();
    forms::Pvx_DepthBandDlg dialog(editor, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto newTable = [&] {
        for (QAction* a : dialog.findChildren<QAction*>())
            if (a->text() == "New table") a->trigger();
    };
    newTable();
    ASSERT_EQ(dialog.btnOK->text(), "Save");
    dialog.txtNewName->setText("Trench");
    dialog.fpRange->item(0, 0)->setText("0");
    dialog.fpRange->item(0, 1)->setText("1.5");
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);  // Save
    ASSERT_EQ(dialog.lvwAvail->topLevelItemCount(), 2);
    newTable();
    dialog.txtNewName->setText("Half typed");
    dialog.txtNewName->setFocus();
    QTest::keyClick(dialog.txtNewName, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_EQ(dialog.fpRange->rowCount(), 0);
    EXPECT_EQ(dialog.lvwAvail->topLevelItemCount(), 2);
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);  // OK: written
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "1").value_or(""), "\"Trench\",0;1.5");
    EXPECT_EQ(ProfileValue(ini, "DEPTH BANDS", "2").value_or("<absent>"), "<absent>");
}

}  // namespace
}  // namespace fluvanta::test
