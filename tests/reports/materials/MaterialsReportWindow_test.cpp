#include "reports/materials/MaterialsReportWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Folders.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "reports/materials/MaterialsTestSupport.h"
#include "users/accounts/UserFile.h"

namespace fluvanta::reports {
namespace {

using test::MaterialsNetwork;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "manhole", 1.2, 0, 0.1),
                                      test::MakeManhole("DMH1500", "deep manhole", 1.5, 0, 0.1),
                                      test::MakeManhole("CP600", "", 0.6, 0, 0.05)},
                                     {test::MakePipe("S150", "storm"), test::MakePipe("F150", "FOUL")}, {}, {});
        test::SetNodeType(net.grid, 1, "MH01", "MH1200");
        test::SetNodeType(net.grid, 2, "MH02", "DMH1500");
        test::SetNodeType(net.grid, 3, "CP01", "CP600");
        test::SetPipeType(net.grid, 1, "MH01", "MH02", "S150");
        test::SetPipeType(net.grid, 2, "MH02", "CP01", "F150");
        file = net.st.dir.file("riverside.pvx");
        test::writeFileBytes(file, "[MATERIALS]\n");
    }
    MaterialsOptionsDialog load() {
        MaterialsOptionsDialog d;
        d.parentDataFile = file;
        d.parentGrid = &net.grid;
        d.Form_Load();
        return d;
    }
    static std::string ticks(const ExclusionList& list) {
        std::string s;
        for (const auto& e : list.entries) s += e.text + (e.checked ? "+ " : "- ");
        return s;
    }
    MaterialsNetwork net;
    std::string file;
};

TEST_F(OptionsTest, NoStoredKeysTicksEverything) {
    MaterialsOptionsDialog d = load();
    EXPECT_EQ(ticks(d.lstNodeClasses), "(blank)+ deep manhole+ manhole+ ");
    EXPECT_EQ(ticks(d.lstPipeClasses), "(blank)+ FOUL+ storm+ ");
    d.NextButton_Click();
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.exclNodeClasses, "");
    IniFile ini(file);
    EXPECT_EQ(ini.value("MATERIALS", "exclude node classes").value_or("?"), "");
    EXPECT_EQ(ini.value("MATERIALS", "exclude pipe classes").value_or("?"), "");
}

// Next where the network file cannot be written (its folder gone, a file
// standing in its place): the report goes on with the classes chosen, the
// user is told once that they are not kept, and the disc is unchanged.
TEST_F(OptionsTest, NextWhereTheChoicesCannotBeKeptGoesOnAndTells) {
    const std::string blocker = net.st.dir.file("Riverside");
    test::writeFileBytes(blocker, "job notes\r\n");
    file = blocker + "/riverside.pvx";
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        MaterialsOptionsDialog d = load();
        d.lstPipeClasses.entries[2].checked = false;  // storm
        ASSERT_NO_THROW(d.NextButton_Click());
        EXPECT_TRUE(d.ok);
        EXPECT_EQ(d.exclPipeClasses, "storm");
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(file), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

TEST_F(OptionsTest, StoredClassesAreUntickedAsWholeNames) {
    struct Case {
        const char* nodes;
        const char* pipes;
        const char* nodeTicks;
        const char* pipeTicks;
    };
    const Case cases[] = {
        {"deep manhole", "foul", "(blank)+ deep manhole- manhole+ ", "(blank)+ FOUL- storm+ "},
        {"manhole|(blank)", "", "(blank)- deep manhole+ manhole- ", "(blank)+ FOUL+ storm+ "},
    };
    for (const auto& c : cases) {
        {
            IniFile ini(file);
            ini.setValue("MATERIALS", "exclude node classes", c.nodes);
            ini.setValue("MATERIALS", "exclude pipe classes", c.pipes);
            ini.save();
        }
        MaterialsOptionsDialog d = load();
        EXPECT_EQ(ticks(d.lstNodeClasses), c.nodeTicks);
        EXPECT_EQ(ticks(d.lstPipeClasses), c.pipeTicks);
    }
}

TEST_F(OptionsTest, OkStoresTheUntickedAndCancelNothing) {
    MaterialsOptionsDialog d = load();
    d.lstNodeClasses.entries[0].checked = false;  // (blank)
    d.lstPipeClasses.entries[2].checked = false;  // storm
    d.CancelButton_Click();
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(IniFile(file).value("MATERIALS", "exclude node classes").has_value());
    d.NextButton_Click();
    EXPECT_EQ(d.exclNodeClasses, "(blank)");
    EXPECT_EQ(d.exclPipeClasses, "storm");
    EXPECT_EQ(IniFile(file).value("MATERIALS", "exclude pipe classes").value_or(""), "storm");
    // The next run starts with them unticked, and the schedule gets them.
    gShowMaterialsOptions = [](MaterialsOptionsDialog& dialog) {
        EXPECT_FALSE(dialog.lstPipeClasses.entries[2].checked);
        dialog.NextButton_Click();
    };
    MaterialsOptions o;
    EXPECT_TRUE(AskMaterialsOptions(net.grid, file, o));
    EXPECT_EQ(o.exclNodeClasses, "(blank)");
    EXPECT_EQ(o.exclPipeClasses, "storm");
    gShowMaterialsOptions = [](MaterialsOptionsDialog& dialog) { dialog.CancelButton_Click(); };
    EXPECT_FALSE(AskMaterialsOptions(net.grid, file, o));
    gShowMaterialsOptions = nullptr;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        gVersionText = "3.2.1";
        report.setSheetCount(4);
        const char* names[] = {"Nodes", "Pipes", "Node Types", "Slab Types"};
        for (int s = 1; s <= 4; ++s) {
            report.setSheetName(s, names[s - 1]);
            report.setMaxRows(s, 12);
            report.setMaxCols(s, 5);
            report.setText(s, 1, 10, "MH01");
            report.setText(s, 2, 10, "4.046");
        }
        gModuleRights.fill(9);
        // The save dialog is answered with the queued names in turn ("" or
        // none left cancels); an overwrite asked about is agreed to.
        gFileDialogHooks.showFileDialog = [this](FileDialogModel& d) {
            if (answers.empty() || answers.front().empty()) {
                d.cancelClick();
                return;
            }
            d.setTxtFileName(answers.front());
            answers.erase(answers.begin());
            d.okClick();
        };
        gFileDialogHooks.showFileExists = [](FileExistsDialog& q) {
            q.selected = FileExistsDialog::kOverwrite;
            q.okClick();
        };
    }
    void TearDown() override {
        ResetFileDialogHooks();
        gProjectFolder.clear();
        gCoordFolder.clear();
        gVersionText.clear();
        gModuleRights.fill(0);
    }
    std::vector<std::string> answers;
    test::TempDir dir;
    Grid report{1};
    ScriptedUi scripted;
    UiOverride over{scripted};
};

TEST_F(SaveTest, WorkbookHoldsEverySheetWithItsFooterAndTheScreenKeepsNone) {
    const std::string path = dir.file("materials.xlsx");
    for (int run = 0; run < 2; ++run) {
        answers = {path};
        scripted.pushAnswer(vbOK);
        ASSERT_TRUE(MaterialsSaveAs(report));
        ASSERT_EQ(scripted.boxes().back().text, "Save completed.");
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(report.maxRows(s), 12) << s;
            EXPECT_EQ(report.text(s, 1, 13), "");
        }
    }
    Grid back{1};
    ASSERT_TRUE(importExcelBook(back, path).ok);
    ASSERT_EQ(back.sheetCount(), 4);
    EXPECT_EQ(back.sheetName(3), "Node Types");
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(back.text(s, 1, 10), "MH01");
        EXPECT_EQ(back.text(s, 1, 13), "Report compiled using Kyr  Fluvanta v3.2.1");
        EXPECT_EQ(back.text(s, 1, 14), "");  // one footer, however often saved
    }
}

TEST_F(SaveTest, CancelSavesNothingAndSaysNothing) {
    answers = {""};
    EXPECT_FALSE(MaterialsSaveAs(report));
    for (const auto& b : scripted.boxes()) EXPECT_NE(b.text, "Save completed.");
    EXPECT_EQ(report.maxRows(1), 12);
}

TEST_F(SaveTest, NoRightToOverwrite) {
    const std::string path = dir.file("materials.xlsx");
    test::writeFileBytes(path, "an earlier schedule");
    gModuleRights.fill(5);
    answers = {path, ""};        // refused, then the dialog cancelled
    scripted.pushAnswer(vbOK);  // the refusal
    EXPECT_FALSE(MaterialsSaveAs(report));
    EXPECT_EQ(test::readFileBytes(path), "an earlier schedule");
}

TEST_F(SaveTest, AFailedSaveSaysWhy) {
    // A name longer than the disc takes, in the project's coordinate folder.
    gProjectFolder = dir.file("Job");
    gCoordFolder = "Coord";
    std::filesystem::create_directories(gProjectFolder + "/Coord");
    std::string name(300, 'w');
    name.append(".xlsx");
    answers = {name};
    scripted.pushAnswer(vbOK);
    EXPECT_FALSE(MaterialsSaveAs(report));
    ASSERT_FALSE(scripted.boxes().empty());
    EXPECT_NE(scripted.boxes().back().text, "Save completed.");
    EXPECT_EQ(report.maxRows(1), 12);
}

}  // namespace
}  // namespace fluvanta::reports
