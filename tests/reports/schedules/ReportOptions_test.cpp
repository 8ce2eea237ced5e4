// The report option dialogs' logic and the VOLUMES and SCHEDULES settings.
#include <gtest/gtest.h>

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "reports/schedules/ReportOptions.h"

namespace fluvanta::reports {
namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceDefinitionCollections({test::MakeManhole("MH", "MANHOLE", 1.2, 0, 0.1),
                                      test::MakeManhole("HL", "HOLE", 1, 1, 0.1), test::MakeManhole("M", "MAN", 1, 1, 0)},
                                     {test::MakePipe("S150", "Storm")}, {}, {});
        test::SetNodeType(g, 1, "MH1", "MH");
        test::SetNodeType(g, 2, "H1", "HL");
        test::SetNodeType(g, 3, "M1", "M");
        test::SetPipeType(g, 1, "MH1", "H1", "S150");
        dlg.parentGrid = &g;
        dlg.settingsFile = ini;
        dlg.modelPaths = {"C:\\models\\ground.GPF", "C:\\other\\finished.gpf", "D:\\x\\GROUND.GPF"};
    }
    void TearDown() override { ResetDefinitionCollections(); }
    std::string read(const char* section, const char* key) {
        return ReadIniString(section, key, ini, kAbsent, kIniSize);
    }
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(3);
    std::string ini = sheets.dir.file("settings.ini");
    VolumeDefDlg dlg;
};

TEST_F(OptionsTest, TheMeasureDialogOpensOnTheStoredChoices) {
    test::writeFileBytes(ini, "[VOLUMES]\r\nfinished model=FINISHED.gpf\r\nground model=ground.gpf\r\n"
                              "location model=gone.gpf\r\ndip finished=False\r\ndip ground=1\r\nmeasure by=1\r\n"
                              "banding=deep\r\nexclude node classes=MANHOLE\r\n"
                              "[DEPTH BANDS]\r\n0=Standard,0;1\r\n1=\r\n2=Deep,0;2\r\n");
    dlg.doVolumes = true;
    dlg.Form_Load();
    EXPECT_EQ(dlg.frameCaption, "Volume Measure");
    EXPECT_EQ(dlg.cboModels[0].items, (std::vector<std::string>{"None", "ground.GPF", "finished.gpf", "GROUND.GPF"}));
    EXPECT_EQ(dlg.cboModels[0].listIndex, 2);
    EXPECT_EQ(dlg.cboModels[1].listIndex, 1);  // the first of two of that name
    EXPECT_EQ(dlg.cboModels[2].listIndex, 0);  // not loaded: "None"
    EXPECT_FALSE(dlg.chkUseDips[0]);
    EXPECT_TRUE(dlg.chkUseDips[1]);
    EXPECT_EQ(dlg.optMeasures, 1);
    EXPECT_EQ(dlg.cboBanding.items, (std::vector<std::string>{"None", "Standard", "Deep"}));
    EXPECT_EQ(dlg.cboBanding.text(), "Deep");
    // MANHOLE stored excludes that class only: HOLE and MAN stay ticked.
    EXPECT_FALSE(dlg.lstNodeClasses.find("MANHOLE")->checked);
    EXPECT_TRUE(dlg.lstNodeClasses.find("HOLE")->checked);
    EXPECT_TRUE(dlg.lstNodeClasses.find("MAN")->checked);
    EXPECT_TRUE(dlg.okEnabled);
    dlg.OKButton_Click();
    EXPECT_TRUE(dlg.ok);
    EXPECT_EQ(dlg.exclNodeClasses, "MANHOLE");
    EXPECT_EQ(dlg.exclPipeClasses, "");
    EXPECT_EQ(read("VOLUMES", "finished model"), "finished.gpf");
    EXPECT_EQ(read("VOLUMES", "location model"), "None");
    EXPECT_EQ(read("VOLUMES", "dip finished"), "0");
    EXPECT_EQ(read("VOLUMES", "dip ground"), "1");
    EXPECT_EQ(read("VOLUMES", "measure by"), "1");
    EXPECT_EQ(read("VOLUMES", "banding"), "Deep");
    EXPECT_EQ(read("VOLUMES", "exclude pipe classes"), "");
}

// Opened twice, the dialog lists each model and band set once; the band
// list is shown and both level options stay enabled whatever is chosen.
// With no background model loaded each model list holds "None" alone.
TEST_F(OptionsTest, OpeningAgainListsEachEntryOnce) {
    test::writeFileBytes(ini, "[VOLUMES]\r\nmeasure by=1\r\nground model=GROUND.gpf\r\n"
                              "[DEPTH BANDS]\r\n0=Standard,0;1.5,1.5;3\r\n");
    dlg.doVolumes = true;
    dlg.Form_Load();
    dlg.Form_Load();
    for (const auto& list : dlg.cboModels)
        EXPECT_EQ(list.items, (std::vector<std::string>{"None", "ground.GPF", "finished.gpf", "GROUND.GPF"}));
    EXPECT_EQ(dlg.cboModels[1].listIndex, 1);
    EXPECT_EQ(dlg.cboBanding.items, (std::vector<std::string>{"None", "Standard"}));
    EXPECT_TRUE(dlg.bandingVisible);
    EXPECT_EQ(dlg.optMeasures, 1);
    EXPECT_EQ(dlg.optEnabled, (std::vector<bool>{true, true}));
    dlg.cboModels[1].listIndex = 0;
    dlg.choiceChanged();
    EXPECT_FALSE(dlg.okEnabled);
    EXPECT_EQ(dlg.optEnabled, (std::vector<bool>{true, true}));

    const std::int16_t loaded = ground::gModelCount;
    ground::gModelCount = 0;
    VolumeDefDlg none;
    none.parentGrid = &g;
    none.settingsFile = ini;
    none.doVolumes = true;
    none.Form_Load();
    ground::gModelCount = loaded;
    for (const auto& list : none.cboModels) EXPECT_EQ(list.items, (std::vector<std::string>{"None"}));
    EXPECT_FALSE(none.okEnabled);  // the lower level stored, and no model to take it from
}

TEST_F(OptionsTest, TheClassListsShowTheirColumnAndShowingWithoutAFormIsOk) {
    test::writeFileBytes(ini, "");
    dlg.doVolumes = true;
    dlg.Form_Load();
    for (const ExclusionList* list : {&dlg.lstNodeClasses, &dlg.lstPipeClasses}) {
        EXPECT_EQ(list->columns, (std::vector<std::string>{"Class"}));
        EXPECT_TRUE(list->columnHeadersShown);
    }
    // No form to show (a run without windows): the dialog answers OK with
    // the choices it loaded, and keeps them.
    gShowReportOptions = nullptr;
    ShowReportOptions(dlg);
    EXPECT_TRUE(dlg.ok);
    EXPECT_EQ(read("VOLUMES", "measure by"), "0");
    // The caption of each levels choice; none for a choice beyond them.
    ScheduleDlg s;
    struct Case {
        int choice;
        const char* caption;
    };
    const Case cases[] = {{0, "Cover levels"}, {1, "Finished  levels"}, {2, "Existing levels"}, {3, ""}, {-1, ""}};
    for (const Case& c : cases) {
        s.optMeasures = c.choice;
        EXPECT_EQ(s.measureCaption(), c.caption) << c.choice;
    }
}

TEST_F(OptionsTest, OkNeedsAModelForTheLowerLevel) {
    test::writeFileBytes(ini, "[VOLUMES]\r\nmeasure by=1\r\nfinished model=nothing\r\n");
    dlg.doVolumes = true;
    dlg.Form_Load();
    EXPECT_FALSE(dlg.okEnabled);
    dlg.cboModels[1].listIndex = 1;
    dlg.choiceChanged();
    EXPECT_TRUE(dlg.okEnabled);
    dlg.optMeasures = 0;
    dlg.cboModels[1].listIndex = 0;
    dlg.choiceChanged();
    EXPECT_TRUE(dlg.okEnabled);
    // A "measure by" other than 0 or 1 keeps Cover levels.
    test::writeFileBytes(ini, "[VOLUMES]\r\nmeasure by=7\r\n");
    VolumeDefDlg again;
    again.settingsFile = ini;
    again.doVolumes = true;
    again.Form_Load();
    EXPECT_EQ(again.optMeasures, 0);
}

TEST_F(OptionsTest, CancelWritesNothing) {
    test::writeFileBytes(ini, "[VOLUMES]\r\nbanding=None\r\n");
    dlg.doVolumes = true;
    dlg.Form_Load();
    dlg.cboModels[0].listIndex = 1;
    dlg.cancelButton_Click();
    EXPECT_FALSE(dlg.ok);
    EXPECT_EQ(test::readFileBytes(ini), "[VOLUMES]\r\nbanding=None\r\n");
}

TEST_F(OptionsTest, TheSchedulesDialog) {
    test::writeFileBytes(ini, "[SCHEDULES]\r\nground model=ground.GPF\r\nmeasure by=2\r\nexclude pipe classes=storm\r\n");
    ScheduleDlg s;
    s.parentGrid = &g;
    s.settingsFile = ini;
    s.modelPaths = dlg.modelPaths;
    s.Form_Load();
    EXPECT_FALSE(s.locationVisible);
    EXPECT_EQ(s.lblNote,
              "Models are loaded using Background Models toolbar. \n"
              "If you want finished level data then you will need to select a background model.");
    EXPECT_EQ(s.frameCaption, "Nodes && Pipes Schedules");
    EXPECT_EQ(s.lblMeasureUsing, "Report using:");
    EXPECT_EQ(VolumeDefDlg().lblMeasureUsing, "Measure using:");
    EXPECT_EQ(s.optMeasures, 2);
    EXPECT_EQ(s.optEnabled, (std::vector<bool>{true, false, true}));  // no finished model
    EXPECT_FALSE(s.lstPipeClasses.find("Storm")->checked);
    s.cboModels[1].listIndex = 0;  // the ground model taken away: back to Cover levels
    s.choiceChanged();
    EXPECT_EQ(s.optMeasures, 0);
    s.OKButton_Click();
    EXPECT_EQ(s.exclPipeClasses, "Storm");
    EXPECT_EQ(read("SCHEDULES", "measure by"), "0");
    EXPECT_EQ(read("SCHEDULES", "exclude pipe classes"), "Storm");
    EXPECT_EQ(s.measureCaption(), "Cover levels");
}

// OK where the settings cannot be written (a file stands where their folder
// should be): the dialog closes with the choices for the report, the user is
// told once that they are not kept, and the file standing there keeps its
// bytes.
TEST_F(OptionsTest, OkWhereTheChoicesCannotBeKeptGoesOnAndTellsOnce) {
    const std::string blocker = sheets.dir.file("Settings");
    test::writeFileBytes(blocker, "job notes\r\n");
    const std::string file = blocker + "/fluvanta.ini";
    ResetFolderState();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    ScheduleDlg schedules;
    std::vector<std::pair<const char*, ReportOptionsDialog*>> dialogs = {{"volumes", &dlg}, {"schedules", &schedules}};
    for (auto& [name, d] : dialogs) {
        SCOPED_TRACE(name);
        d->parentGrid = &g;
        d->settingsFile = file;
        d->modelPaths = {"C:\\models\\ground.GPF"};
        d->Form_Load();
        d->lstPipeClasses.find("Storm")->checked = false;
        ASSERT_NO_THROW(d->OKButton_Click());
        EXPECT_TRUE(d->ok);
        EXPECT_EQ(d->exclPipeClasses, "Storm");
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(file), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

// A network of many long class names: the stored exclusions run past a
// thousand characters. Each dialog reads them whole, so every class the user
// left out last time starts unticked again, the last ones too, and OK keeps
// the whole list.
TEST(OptionsLongLists, ExclusionsPastAThousandCharactersAreReadWhole) {
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(30);
    std::vector<ManholeDetails> chambers;
    std::vector<PipeDetails> pipes;
    std::string nodeClasses, pipeClasses;
    for (int i = 1; i <= 30; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string nodeClass = "Adopted highway chamber, phase " + n + " (deep)";
        const std::string pipeClass = "Adopted highway carrier drain, phase " + n;
        chambers.push_back(test::MakeManhole("MH" + n, nodeClass, 1.2, 0, 0.1));
        pipes.push_back(test::MakePipe("P" + n, pipeClass));
        test::SetNodeType(g, i, "S" + n, "MH" + n);
        test::SetPipeType(g, i, "S" + n, "S" + std::to_string(i + 100), "P" + n);
        nodeClasses += (i > 1 ? "|" : "") + nodeClass;
        pipeClasses += (i > 1 ? "|" : "") + pipeClass;
    }
    ASSERT_GT(nodeClasses.size(), 1200u);
    ASSERT_GT(pipeClasses.size(), 1150u);
    ReplaceDefinitionCollections(chambers, pipes, {}, {});
    const std::string ini = sheets.dir.file("fluvanta.ini");
    VolumeDefDlg volumes;
    volumes.doVolumes = true;
    ScheduleDlg schedules;
    const std::vector<std::pair<const char*, ReportOptionsDialog*>> dialogs = {{"VOLUMES", &volumes},
                                                                              {"SCHEDULES", &schedules}};
    for (const auto& [section, d] : dialogs) {
        SCOPED_TRACE(section);
        test::writeFileBytes(ini, std::string("[") + section + "]\r\nexclude node classes=" + nodeClasses +
                                      "\r\nexclude pipe classes=" + pipeClasses + "\r\n");
        d->parentGrid = &g;
        d->settingsFile = ini;
        d->modelPaths = {};
        d->Form_Load();
        ASSERT_EQ(d->lstNodeClasses.entries.size(), 30u);
        ASSERT_EQ(d->lstPipeClasses.entries.size(), 30u);
        for (const auto* list : {&d->lstNodeClasses, &d->lstPipeClasses})
            for (const auto& e : list->entries) EXPECT_FALSE(e.checked) << e.text;
        d->OKButton_Click();
        EXPECT_EQ(d->exclNodeClasses, nodeClasses);
        EXPECT_EQ(d->exclPipeClasses, pipeClasses);
        EXPECT_EQ(ProfileString(ini, section, "exclude pipe classes", kAbsent), pipeClasses);
    }
    ResetDefinitionCollections();
}

TEST_F(OptionsTest, ScheduleLevelsFollowTheModels) {
    struct Case {
        const char* name;
        const char* stored;
        int measure;
        std::vector<bool> enabled;
    };
    const Case cases[] = {
        {"first use", "", 0, {true, false, false}},
        {"finished model, measure by 0", "finished model=finished.gpf\r\nmeasure by=0\r\n", 0, {true, true, false}},
        {"finished model, nothing stored", "finished model=finished.gpf\r\n", 1, {true, true, false}},
        {"the first model loaded as the finished one", "finished model=ground.GPF\r\n", 1, {true, true, false}},
        {"the first model loaded as the ground one", "ground model=ground.GPF\r\n", 2, {true, false, true}},
        {"measure by 2 without a ground model", "measure by=2\r\n", 0, {true, false, false}},
        {"measure by 1 with both", "finished model=finished.gpf\r\nground model=ground.GPF\r\nmeasure by=1\r\n", 1,
         {true, true, true}},
        {"measure by 2 with both", "finished model=finished.gpf\r\nground model=ground.GPF\r\nmeasure by=2\r\n", 2,
         {true, true, true}},
        {"a word", "ground model=ground.GPF\r\nmeasure by=two\r\n", 2, {true, false, true}},
        {"a model not loaded", "finished model=gone.gpf\r\nmeasure by=1\r\n", 0, {true, false, false}},
    };
    for (const Case& c : cases) {
        test::writeFileBytes(ini, std::string("[SCHEDULES]\r\n") + c.stored);
        ScheduleDlg s;
        s.parentGrid = &g;
        s.settingsFile = ini;
        s.modelPaths = dlg.modelPaths;
        s.Form_Load();
        EXPECT_EQ(s.optMeasures, c.measure) << c.name;
        EXPECT_EQ(s.optEnabled, c.enabled) << c.name;
    }
    // The user's choices: a ground model while the finished box holds None
    // chooses existing levels; None again falls back to cover levels.
    test::writeFileBytes(ini, "");
    ScheduleDlg s;
    s.parentGrid = &g;
    s.settingsFile = ini;
    s.modelPaths = dlg.modelPaths;
    s.Form_Load();
    s.cboModels[1].listIndex = 1;
    s.modelChosen(1);
    EXPECT_EQ(s.optMeasures, 2);
    s.cboModels[1].listIndex = 0;
    s.modelChosen(1);
    EXPECT_EQ(s.optMeasures, 0);
    EXPECT_EQ(s.optEnabled, (std::vector<bool>{true, false, false}));
    s.OKButton_Click();
    EXPECT_EQ(read("SCHEDULES", "finished model"), "None");
    EXPECT_EQ(read("SCHEDULES", "measure by"), "0");
    EXPECT_EQ(read("SCHEDULES", "exclude node classes"), "");
}

}  // namespace
}  // namespace fluvanta::reports
