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
#include <QTimer>

#include <gtest/gtest.h>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/grid/Workbook.h"
#include "platform/qt/GridView.h"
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

}  // namespace
}  // namespace fluvanta::forms
