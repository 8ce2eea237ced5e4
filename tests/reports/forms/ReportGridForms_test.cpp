// The report grid window, the report options dialog and the print preview,
// shown offscreen: the schedules and the measure report of the sample
// network, saved as workbooks.
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/grid/Workbook.h"
#include "platform/qt/GridView.h"
#include "platform/profile/Profile.h"
#include "platform/qt/QtText.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "reports/forms/ReportForms.h"
#include "reports/schedules/GridReports.h"

namespace fluvanta::forms {
namespace {

class ReportGridFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSysPath = sheets.dir.path().string() + "/";
        test::writeFileBytes(sheets.dir.file("fluvanta.ini"),
                             "[DEPTH BANDS]\r\n0=Standard,0;1.5,1.5;2,2;3\r\n[VOLUMES]\r\nbanding=Standard\r\n");
        const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        ScriptedUi quiet;
        UiOverride over(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
        ASSERT_TRUE(LoadNetworkFile(g, test::fixturePath("../../samples/projects/Sample/Sample.pvx")));
        gProjectTitle = "Sample";
        gOperator = "Demo";
    }
    void TearDown() override {
        reports::ReleaseDrainReport();
        RemoveReportForms();
        ResetDefinitionCollections();
        ResetDocumentState();
    }
    void shot(QWidget& w, const std::string& name) {
        w.grab().save(QString::fromStdString(test::screenshotPath(sheets.dir, name)));
    }
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(3);
    QWidget owner;
};

TEST_F(ReportGridFormsTest, BothReportsOfTheSampleShowAndSave) {
    InstallReportForms(&owner);
    // The options dialog: looked at, then OK.
    int dialogs = 0;
    reports::gShowReportOptions = [&](reports::ReportOptionsDialog& logic) {
        Pvx_ReportOptions dialog(logic, &owner);
        dialog.show();
        QApplication::processEvents();
        shot(dialog, logic.doVolumes ? "measure_options.png" : "schedules_options.png");
        EXPECT_EQ(dialog.cboModels[0]->currentText(), "None");
        EXPECT_EQ(dialog.lstPipeClasses->count() > 0, true);
        EXPECT_EQ(dialog.cboBanding->isVisible(), logic.doVolumes);
        auto* heading = dialog.findChild<QLabel*>(QStringLiteral("lblMeasureUsing"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), logic.doVolumes ? "Measure using:" : "Report using:");
        // The note on top of the frame says where models are loaded.
        EXPECT_TRUE(dialog.lblNote->isVisible());
        EXPECT_TRUE(dialog.lblNote->text().startsWith("Models are loaded using Background Models toolbar. \n"));
        if (!logic.doVolumes) {
            EXPECT_EQ(dialog.lblNote->text().section('\n', 1),
                      "If you want finished level data then you will need to select a background model.");
        }
        dialog.NextButton->click();
        EXPECT_TRUE(logic.ok);
        ++dialogs;
    };
    reports::ScheduleReport(g, 1);
    auto* window = dynamic_cast<Pvx_DrainReport*>(reports::DrainReportIfLoaded());
    ASSERT_NE(window, nullptr);
    window->resize(1200, 700);
    QApplication::processEvents();
    shot(*window, "schedules_nodes.png");
    window->volGrid().userSelectSheet(2);
    QApplication::processEvents();
    shot(*window, "schedules_pipes.png");
    const std::string schedules = sheets.dir.file("Schedules.xlsx");
    EXPECT_TRUE(window->saveAs(schedules));
    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(schedules, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Nodes", "Pipes"}));

    ScriptedUi ui;
    UiOverride over(ui);
    reports::MeasureReport(g, 3);
    EXPECT_EQ(reports::DrainReportIfLoaded(), window);  // the same window, refilled
    EXPECT_TRUE(ui.boxes().empty());
    QApplication::processEvents();
    shot(*window, "measure_nodes.png");
    window->volGrid().userSelectSheet(2);
    QApplication::processEvents();
    shot(*window, "measure_pipes.png");
    EXPECT_TRUE(window->saveAs(sheets.dir.file("Measure.xlsx")));
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(window->MNU_File[2]->isVisible());
    EXPECT_TRUE(window->MNU_File[1]->isVisible());

    spreadPreview preview(window->volGrid(), 2, "Measure - Pipes", &owner);
    preview.show();
    QApplication::processEvents();
    preview.showPage(1);
    EXPECT_GE(preview.pageCount(), 1);
    shot(preview, "print_preview.png");
}


// The measure report's levels: "Lower of Finished and Existing levels" with
// neither model loaded has no levels to take, and OK stands disabled while it
// is chosen; back on cover levels OK is offered again. The banding list
// keeps its two entries, "None" and the settings file's one set, through it.
TEST_F(ReportGridFormsTest, OkWaitsForAModelWhenTheLowerOfTwoModelsIsChosen) {
    reports::VolumeDefDlg logic;
    logic.parentGrid = &g;
    logic.settingsFile = sheets.dir.file("fluvanta.ini");
    logic.doVolumes = true;
    logic.Form_Load();
    Pvx_ReportOptions dialog(logic, &owner);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.optMeasures.size(), 2u);
    ASSERT_TRUE(dialog.optMeasures[0]->isChecked());
    EXPECT_TRUE(dialog.NextButton->isEnabled());
    QTest::mouseClick(dialog.optMeasures[1], Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, dialog.optMeasures[1]->height() / 2));
    ASSERT_TRUE(dialog.optMeasures[1]->isChecked());
    EXPECT_FALSE(dialog.NextButton->isEnabled());
    QTest::mouseClick(dialog.optMeasures[0], Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, dialog.optMeasures[0]->height() / 2));
    EXPECT_TRUE(dialog.NextButton->isEnabled());
    ASSERT_EQ(dialog.cboBanding->count(), 2);
    EXPECT_EQ(dialog.cboBanding->itemText(0), "None");
    EXPECT_EQ(dialog.cboBanding->itemText(1), "Standard");
    EXPECT_EQ(dialog.cboBanding->currentText(), "Standard");  // as stored
}

// The class ticks as the user sets them come through every other choice in
// the dialog: a class taken off, then a model and a level chosen, is still
// left out on OK; Escape and the title bar's close keep nothing.
TEST_F(ReportGridFormsTest, ClassTicksTakenOffSurviveAModelAndALevelChoice) {
    enum class Close { Ok, Escape, TitleBar };
    for (const Close how : {Close::Ok, Close::Escape, Close::TitleBar}) {
        SCOPED_TRACE(static_cast<int>(how));
        // A settings file of each pass's own, holding nothing of the schedules.
        const std::string ini = sheets.dir.file("options" + std::to_string(static_cast<int>(how)) + ".ini");
        reports::ScheduleDlg logic;
        logic.parentGrid = &g;
        logic.settingsFile = ini;
        logic.modelPaths = {sheets.dir.file("Finished.tin")};
        logic.Form_Load();
        Pvx_ReportOptions dialog(logic, &owner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QListWidget* nodes = dialog.lstNodeClasses;
        QListWidget* pipes = dialog.lstPipeClasses;
        ASSERT_GE(nodes->count(), 1);
        ASSERT_GE(pipes->count(), 1);
        // Every class starts ticked (included): nothing is stored yet.
        for (QListWidget* list : {nodes, pipes})
            for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
        const QString node = nodes->item(0)->text();
        const QString pipe = pipes->item(0)->text();
        // The user takes the first node class and the first pipe class off
        // with the space bar.
        nodes->setFocus();
        nodes->setCurrentRow(0);
        QTest::keyClick(nodes, Qt::Key_Space);
        pipes->setFocus();
        pipes->setCurrentRow(0);
        QTest::keyClick(pipes, Qt::Key_Space);
        ASSERT_EQ(nodes->item(0)->checkState(), Qt::Unchecked);
        ASSERT_EQ(pipes->item(0)->checkState(), Qt::Unchecked);
        // Then chooses the finished model (its levels come to be the ones
        // reported) and goes back to cover levels.
        dialog.cboModels[0]->setFocus();
        QTest::keyClick(dialog.cboModels[0], Qt::Key_Down);
        ASSERT_EQ(dialog.cboModels[0]->currentText(), "Finished.tin");
        EXPECT_TRUE(dialog.optMeasures[1]->isChecked());
        QTest::mouseClick(dialog.optMeasures[0], Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, dialog.optMeasures[0]->height() / 2));
        ASSERT_TRUE(dialog.optMeasures[0]->isChecked());
        // What the user sees: the two classes still off.
        EXPECT_EQ(nodes->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(pipes->item(0)->checkState(), Qt::Unchecked);
        for (int i = 1; i < nodes->count(); ++i) EXPECT_EQ(nodes->item(i)->checkState(), Qt::Checked);
        if (how == Close::Ok) {
            QTest::mouseClick(dialog.NextButton, Qt::LeftButton);
            EXPECT_TRUE(logic.ok);
            EXPECT_EQ(logic.exclNodeClasses, fromQString(node));
            EXPECT_EQ(logic.exclPipeClasses, fromQString(pipe));
            EXPECT_EQ(ProfileString(ini, "SCHEDULES", "exclude node classes", "?"), fromQString(node));
            EXPECT_EQ(ProfileString(ini, "SCHEDULES", "exclude pipe classes", "?"), fromQString(pipe));
            EXPECT_EQ(ProfileString(ini, "SCHEDULES", "measure by", "?"), "0");
        } else {
            if (how == Close::Escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_FALSE(logic.ok);
            EXPECT_EQ(ProfileString(ini, "SCHEDULES", "exclude node classes", "?"), "?");
        }
    }
}

// Fill Down on a schedule, as the user does it: a click on the first cell
// of the Comments column, Shift and a click three rows down, then Fill Down
// from the grid's pop-up. The comment goes into the node rows of the block;
// the spacer row between them and the row below the block keep theirs.
TEST(ReportGridForms, FillDownOnAScheduleFillsTheNodeRowsOfTheBlock) {
    Pvx_DrainReport window(nullptr);
    Grid& r = window.volGrid();
    r.setMaxCols(1, 16);
    r.setMaxRows(1, 13);
    const char* ids[] = {"MH1", "MH2", "", "MH3", "MH4"};
    for (std::int32_t row = 9; row <= 13; ++row) {
        r.setText(1, 1, row, ids[row - 9]);
        r.setText(1, 16, row, "old " + std::to_string(row));
    }
    r.setText(1, 16, 9, "check cover");
    window.resize(1200, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView* cells = window.volGridView->tableView();
    const auto at = [&](std::int32_t row) { return cells->visualRect(window.volGridView->cellIndex(16, row)).center(); };
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier, at(9));
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(12));
    ASSERT_EQ(r.selection(1).normalised().row2, 12);
    window.MNU_Edit[4]->trigger();
    EXPECT_EQ(r.text(1, 16, 10), "check cover");
    EXPECT_EQ(r.text(1, 16, 11), "old 11");
    EXPECT_EQ(r.text(1, 16, 12), "check cover");
    EXPECT_EQ(r.text(1, 16, 13), "old 13");
    window.close();
}

}  // namespace
}  // namespace fluvanta::forms
