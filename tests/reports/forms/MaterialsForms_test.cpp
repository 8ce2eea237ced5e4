// The materials schedule of the sample network in its window, and the
// options dialog, shown offscreen; the schedule saved and read back.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/document/DocumentState.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/grid/Workbook.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "platform/profile/Profile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/GridView.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "reports/forms/MaterialsForms.h"
#include "reports/forms/ReportForms.h"

namespace fluvanta::forms {
namespace {

class MaterialsFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gSysPath = sheets.dir.path().string() + "/";
        const std::string library = sheets.dir.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        ScriptedUi quiet;
        UiOverride over(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, sheets.dir.path().string()));
        network = sheets.dir.file("Sample.pvx");
        test::writeFileBytes(network, test::readFileBytes(test::fixturePath("../../samples/projects/Sample/Sample.pvx")));
        ASSERT_TRUE(LoadNetworkFile(g, network));
        gProjectTitle = "Sample";
        gOperator = "Demo";
        gVersionText = "1.0";
    }
    void TearDown() override {
        RemoveReportForms();
        ResetDefinitionCollections();
        ResetDocumentState();
        gVersionText.clear();
    }
    void shot(QWidget& w, const std::string& name) {
        w.grab().save(QString::fromStdString(test::screenshotPath(sheets.dir, name)));
    }
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(3);
    QWidget owner;
    std::string network;
};

TEST_F(MaterialsFormsTest, TheSampleScheduleShowsAndSaves) {
    InstallReportForms(&owner);
    int dialogs = 0;
    reports::gShowMaterialsOptions = [&](reports::MaterialsOptionsDialog& logic) {
        Pvx_MaterialsDlg dialog(logic, &owner);
        dialog.show();
        QApplication::processEvents();
        shot(dialog, "materials_options.png");
        EXPECT_GT(dialog.lstNodeClasses->count(), 0);
        EXPECT_GT(dialog.lstPipeClasses->count(), 0);
        dialog.NextButton->click();
        EXPECT_TRUE(logic.ok);
        ++dialogs;
    };
    ASSERT_TRUE(reports::MaterialsScheduleReport(g, network));
    EXPECT_EQ(dialogs, 1);
    auto* window = dynamic_cast<Pvx_MaterialsReport*>(reports::CurrentMaterialsReport());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Report - Materials Schedule");
    Grid& grid = window->fpMaterials();
    ASSERT_EQ(grid.sheetCount(), 4);
    EXPECT_EQ(grid.text(1, 1, 10), g.text(kNodeCompSheet, gColNodeCompId, 1));
    window->resize(1200, 700);
    QApplication::processEvents();
    const char* names[] = {"materials_nodes.png", "materials_pipes.png", "materials_node_types.png",
                           "materials_slab_types.png"};
    for (int s = 1; s <= 4; ++s) {
        grid.userSelectSheet(s);
        QApplication::processEvents();
        shot(*window, names[s - 1]);
    }
    const std::string saved = sheets.dir.file("Materials.xlsx");
    std::string message;
    ASSERT_TRUE(reports::SaveMaterialsWorkbook(grid, saved, message)) << message;
    Grid back{1};
    ASSERT_TRUE(importExcelBook(back, saved).ok);
    EXPECT_EQ(back.sheetCount(), 4);
    EXPECT_EQ(back.sheetName(2), "Pipes");
    EXPECT_EQ(back.text(2, 1, 11), grid.text(2, 1, 11));
    EXPECT_EQ(back.text(1, 1, grid.maxRows(1) + 1), reports::MaterialsFooterText());
}

// A class unticked is handed to the schedule as left out, kept in the
// network file, and shown unticked when the dialog opens again; Cancel makes
// no schedule.
TEST_F(MaterialsFormsTest, ClassesUntickedAreLeftOutAndShownSoNextTime) {
    InstallReportForms(&owner);
    int dialogs = 0;
    std::string node, pipe;
    reports::gShowMaterialsOptions = [&](reports::MaterialsOptionsDialog& logic) {
        Pvx_MaterialsDlg dialog(logic, &owner);
        ++dialogs;
        QListWidget* nodes = dialog.lstNodeClasses;
        QListWidget* pipes = dialog.lstPipeClasses;
        ASSERT_GE(nodes->count(), 2);
        ASSERT_GE(pipes->count(), 1);
        if (dialogs == 1) {
            for (QListWidget* list : {nodes, pipes})
                for (int i = 0; i < list->count(); ++i) {
                    EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << i;
                    EXPECT_TRUE(list->item(i)->flags() & Qt::ItemIsUserCheckable) << i;  // the user may untick it
                }
            node = fromQString(nodes->item(1)->text());
            pipe = fromQString(pipes->item(0)->text());
            nodes->item(1)->setCheckState(Qt::Unchecked);
            pipes->item(0)->setCheckState(Qt::Unchecked);
        } else {
            EXPECT_EQ(nodes->item(0)->checkState(), Qt::Checked);
            EXPECT_EQ(nodes->item(1)->checkState(), Qt::Unchecked);
            EXPECT_EQ(pipes->item(0)->checkState(), Qt::Unchecked);
        }
        if (dialogs == 3) {
            dialog.cancelButton->click();
            EXPECT_FALSE(logic.ok);
            return;
        }
        dialog.NextButton->click();
        EXPECT_TRUE(logic.ok);
        EXPECT_EQ(logic.exclNodeClasses, node);
        EXPECT_EQ(logic.exclPipeClasses, pipe);
    };
    ASSERT_TRUE(reports::MaterialsScheduleReport(g, network));
    EXPECT_EQ(ProfileValue(network, reports::kMaterialsSection, "exclude node classes").value_or(""), node);
    EXPECT_EQ(ProfileValue(network, reports::kMaterialsSection, "exclude pipe classes").value_or(""), pipe);
    ASSERT_TRUE(reports::MaterialsScheduleReport(g, network));
    EXPECT_FALSE(reports::MaterialsScheduleReport(g, network));
    EXPECT_EQ(dialogs, 3);
}

// File, Save as... writes the schedule shown under the name the user gives.
TEST_F(MaterialsFormsTest, SaveAsWritesTheScheduleShown) {
    InstallReportForms(&owner);
    reports::gShowMaterialsOptions = [](reports::MaterialsOptionsDialog& logic) { logic.NextButton_Click(); };
    ASSERT_TRUE(reports::MaterialsScheduleReport(g, network));
    auto* window = dynamic_cast<Pvx_MaterialsReport*>(reports::CurrentMaterialsReport());
    ASSERT_NE(window, nullptr);
    const std::string folder = gProjectFolder;
    gProjectFolder = sheets.dir.path().string();
    std::filesystem::create_directories(sheets.dir.path() / gCoordFolder);  // where reports are saved
    int shown = 0;
    gFileDialogHooks.showFileDialog = [&](FileDialogModel& d) {
        ++shown;
        d.setTxtFileName("Typed");
        EXPECT_TRUE(d.okClick());
    };
    ScriptedUi quiet;
    UiOverride over(quiet);
    quiet.pushAnswer(vbOK);  // "Save completed."
    window->Mnu_File[1]->trigger();
    ResetFileDialogHooks();
    gProjectFolder = folder;
    EXPECT_EQ(shown, 1);
    std::string saved;
    for (const auto& f : std::filesystem::recursive_directory_iterator(sheets.dir.path()))
        if (f.path().filename() == "Typed.xlsx") saved = f.path().string();
    ASSERT_FALSE(saved.empty());
    Grid back{1};
    ASSERT_TRUE(importExcelBook(back, saved).ok);
    EXPECT_EQ(back.sheetCount(), 4);
    EXPECT_EQ(back.text(2, 1, 11), window->fpMaterials().text(2, 1, 11));
}

}  // namespace
}  // namespace fluvanta::forms
