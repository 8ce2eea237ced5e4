#include "reports/framework/ReportWorkbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/DialogResult.h"
#include "common/ModuleRights.h"
#include "common/ProjectSettings.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::reports {
namespace {

namespace fs = std::filesystem;

// A report of two sheets saved from a project whose coordinate folder holds
// last week's workbook.
class SaveReportAsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    Grid grid{2};
    std::string coord;
    // What each showing of the save dialog offered.
    struct Shown {
        std::vector<std::string> types;
        std::string folder, name;
        bool saving = false;
    };
    std::vector<Shown> shown;
    int questions = 0;

    void SetUp() override {
        gProjectFolder = dir.file("Job");
        gCoordFolder = "Coord";
        coord = gProjectFolder + "/Coord";
        fs::create_directories(coord);
        test::writeFileBytes(coord + "/Schedules.xlsx", "last week's workbook");
        gModuleRights.fill(0);
        for (int s = 1; s <= 2; ++s) {
            grid.setMaxRows(s, 2);
            grid.setMaxCols(s, 3);
            grid.setText(s, 1, 1, "MH01");
            grid.setText(s, 2, 1, "12.400");
        }
        gFileDialogHooks.showFileExists = [this](FileExistsDialog& q) {
            ++questions;
            EXPECT_FALSE(q.optVisible[FileExistsDialog::kAppend]) << "a workbook is not appended to";
            q.selected = FileExistsDialog::kOverwrite;
            q.okClick();
        };
    }
    void TearDown() override {
        ResetFileDialogHooks();
        gModuleRights.fill(0);
        gProjectFolder.clear();
        gCoordFolder.clear();
    }
    // The save dialog answers with these names in turn ("" cancels).
    void answerWith(std::vector<std::string> names) {
        gFileDialogHooks.showFileDialog = [this, names](FileDialogModel& d) {
            shown.push_back({d.typeNames(), d.filePath(), d.txtFileName(), d.Set_Mode_As_Save_File()});
            const std::size_t i = shown.size() - 1;
            if (i >= names.size() || names[i].empty()) {
                d.cancelClick();
                return;
            }
            d.setTxtFileName(names[i]);
            EXPECT_TRUE(d.okClick()) << names[i];
        };
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes())
            if (b.kind == UiEvent::Kind::MessageBox) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

// An operator who may not change existing data is refused the old name,
// told why, and asked again in the same dialog; the new name is written.
TEST_F(SaveReportAsTest, ANameTheOperatorMayNotOverwriteIsRefusedAndAnotherAskedFor) {
    gModuleRights[kThisModuleSlot] = kLevelAddData;
    answerWith({"Schedules.xlsx", "Schedules 2"});
    ui.pushAnswer(vbOK);  // the refusal
    ui.pushAnswer(vbOK);  // "Save completed."
    EXPECT_TRUE(SaveReportAs(grid));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].types, std::vector<std::string>{"Excel Workbook (*.xlsx)"});
    EXPECT_TRUE(shown[0].saving);
    EXPECT_EQ(shown[0].folder, coord);
    EXPECT_EQ(shown[1].name, "Schedules.xlsx") << "shown again as it was left";
    EXPECT_EQ(questions, 0);
    const std::vector<std::string> said = boxes();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Save File: File " + coord + "/Schedules.xlsx already exists.\r\nYou do not have authority to "
                       "overwrite this file.\r\nPlease chose a new file name.");
    EXPECT_EQ(said[1], "Save Report: Save completed.");
    EXPECT_EQ(test::readFileBytes(coord + "/Schedules.xlsx"), "last week's workbook");
    std::vector<std::string> sheets;
    ASSERT_TRUE(readWorkbookSheetNames(coord + "/Schedules 2.xlsx", sheets));
    EXPECT_EQ(sheets.size(), 2u);
}

// With the right, the overwrite is asked about, and Overwrite writes over it.
TEST_F(SaveReportAsTest, AnOperatorWithTheRightIsAskedAndOverwrites) {
    gModuleRights[kThisModuleSlot] = kLevelChangeData;
    answerWith({"Schedules.xlsx"});
    ui.pushAnswer(vbOK);  // "Save completed."
    grid.setActiveSheet(2);
    EXPECT_TRUE(SaveReportAs(grid));
    EXPECT_EQ(grid.activeSheet(), 1) << "the report shows its first sheet after the save";
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Save Report: Save completed."});
    std::vector<std::string> sheets;
    EXPECT_TRUE(readWorkbookSheetNames(coord + "/Schedules.xlsx", sheets));
}

// A workbook that cannot be written is explained, and the save answers no.
TEST_F(SaveReportAsTest, AWorkbookThatCannotBeWrittenIsExplained) {
    // A name longer than the disc takes.
    const std::string name = std::string(300, 'w') + ".xlsx";
    answerWith({name});
    ui.pushAnswer(vbOK);  // the reason
    EXPECT_FALSE(SaveReportAs(grid));
    const std::vector<std::string> said = boxes();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Save Report: ", 0), 0u) << said[0];
    EXPECT_EQ(said[0].find("Save completed"), std::string::npos) << said[0];
    int files = 0;
    for (const auto& e : fs::directory_iterator(coord)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// Cancelled, nothing is written and nothing is said.
TEST_F(SaveReportAsTest, ACancelledChoiceSavesNothing) {
    answerWith({""});
    EXPECT_FALSE(SaveReportAs(grid));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(test::readFileBytes(coord + "/Schedules.xlsx"), "last week's workbook");
    int files = 0;
    for (const auto& e : fs::directory_iterator(coord)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace fluvanta::reports
