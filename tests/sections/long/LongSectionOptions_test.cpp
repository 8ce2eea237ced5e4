#include "sections/long/LongSectionOptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "platform/profile/Profile.h"
#include "sections/long/GroundRun.h"
#include "support/TestSupport.h"

namespace fluvanta::sections {
namespace {

class OptionsTest : public ::testing::Test, public test::GroundRun {
protected:
    ScriptedUi ui;
    UiOverride over{ui};
    std::string pvx = project.write("run.pvx", "[GENERAL]\r\nVERSION=1.85\r\n");
    void SetUp() override { ResetLongSectionOptions(); }
    void TearDown() override { ResetLongSectionOptions(); }
    LongSectionOptionsDialog& Fresh() {
        ResetLongSectionOptions();
        LongSectionOptionsDialog& d = LongSectionOptions();
        d.drainFile = pvx;
        d.Show();
        return d;
    }
};

TEST_F(OptionsTest, AFileWithoutTheSectionShowsTheStartState) {
    LongSectionOptionsDialog& d = Fresh();
    ASSERT_EQ(d.modelEntries.size(), 2u);
    EXPECT_EQ(d.modelEntries[0], "None");
    EXPECT_EQ(d.modelEntries[1], "site.GPF");
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(d.chkLabels[i].value, i <= 5) << i;
    for (int i : {6, 7, 8, 9}) EXPECT_FALSE(d.chkLabels[i].enabled) << i;
    for (int r = 0; r < 2; ++r) {
        EXPECT_FALSE(d.chkUseDips[r].enabled);
        EXPECT_FALSE(d.chkUseColors[r].value);
    }
    EXPECT_FALSE(d.optFGLDipped);
    EXPECT_EQ(d.Choices().repHeaders, "Node~Pipe Type~Cover Level~Invert Level~Chainage");
}

// The program keeps spare places after the loaded models; they are no
// models and are not offered.
TEST_F(OptionsTest, SparePlacesAfterTheLoadedModelsAreNotListed) {
    ground::gBackgroundModels.resize(7);
    LongSectionOptionsDialog& d = Fresh();
    EXPECT_EQ(d.modelEntries, (std::vector<std::string>{"None", "site.GPF"}));
}

// The ground bands (FGL Level, FGL Surface, OGL Level, OGL Surface) take a
// tick only once their model is chosen; the gradient bands always do.
TEST_F(OptionsTest, TheGroundBandsWaitForTheirModelAndTheGradientBandsDoNot) {
    struct Case {
        const char* name;
        int fgl, ogl;  // list index of each model
        const char* headers;
    };
    const Case cases[] = {
        {"no model", 0, 0, "Node~Pipe Type~Cover Level~Invert Level~Chainage~Gradient %~Gradient 1:"},
        {"finished ground only", 1, 0,
         "Node~Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~FGL Surface~Gradient %~Gradient 1:"},
        {"both models", 1, 1,
         "Node~Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~FGL Surface~OGL Level~OGL Surface~Gradient "
         "%~Gradient 1:"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LongSectionOptionsDialog& d = Fresh();
        d.cboModels_Click(0, 1);  // the model first, then the choice (None takes it back)
        d.cboModels_Click(1, 1);
        d.cboModels_Click(0, k.fgl);
        d.cboModels_Click(1, k.ogl);
        for (int band = 6; band <= 11; ++band) d.chkLabels_Click(band, true);
        EXPECT_EQ(d.Choices().repHeaders, k.headers);
    }
}

// A stored choice of models without the band keys (a file written before
// the bands were kept) ticks no ground band: the five first bands only.
TEST_F(OptionsTest, StoredModelsWithoutBandKeysTickNoGroundBand) {
    WritePrivateProfileString("LONGSECTION", "finished model", "site.GPF", pvx);
    WritePrivateProfileString("LONGSECTION", "ground model", "site.GPF", pvx);
    LongSectionOptionsDialog& d = Fresh();
    EXPECT_EQ(d.cboModels[0], 1);
    EXPECT_EQ(d.cboModels[1], 1);
    const LongSectionChoices c = d.Choices();
    EXPECT_EQ(c.repHeaders, "Node~Pipe Type~Cover Level~Invert Level~Chainage");
    EXPECT_FALSE(c.fglDipit);  // nor a dipped line
    EXPECT_FALSE(c.oglDipit);
}

// The existing ground alone, dipped: its choices, and none for the
// finished ground.
TEST_F(OptionsTest, TheExistingGroundAloneHandsOnItsOwnChoices) {
    LongSectionOptionsDialog& d = Fresh();
    d.cboModels_Click(1, 1);
    d.chkUseDips[1].value = true;
    const LongSectionChoices c = d.Choices();
    EXPECT_EQ(c.fglIdx, 0);
    EXPECT_EQ(c.oglIdx, 1);
    EXPECT_FALSE(c.fglDipit);
    EXPECT_TRUE(c.oglDipit);
    EXPECT_FALSE(c.fglColors);
    EXPECT_TRUE(c.oglColors);
}

// Stored logos that exist are shown again, the header's and the footer's
// each in its own place; the logo files themselves stay as they are.
TEST_F(OptionsTest, StoredLogosAreShownInTheirPlaces) {
    // The user's logos, beside the network.
    const std::string header = project.dir.file("client-header.bmp");
    const std::string footer = project.dir.file("client-footer.png");
    std::filesystem::copy_file(test::fixturePath("pictures/levels-6x4.bmp"), header);
    std::filesystem::copy_file(test::fixturePath("pictures/levels-6x4.png"), footer);
    WritePrivateProfileString("LONGSECTION", "banner logo0", header.c_str(), pvx);
    WritePrivateProfileString("LONGSECTION", "banner logo1", footer.c_str(), pvx);
    LongSectionOptionsDialog& d = Fresh();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_NE(d.picLogo[0], nullptr);
    EXPECT_NE(d.picLogo[1], nullptr);
    const LongSectionChoices c = d.Choices();
    EXPECT_EQ(c.repClientLogoTop, header);
    EXPECT_EQ(c.repClientLogoBtm, footer);
    EXPECT_TRUE(std::filesystem::exists(header));
    EXPECT_TRUE(std::filesystem::exists(footer));
}

// A network not yet saved has no file to read the options from: the dialog
// starts plain, and a ticked level band draws the undipped ground.
TEST_F(OptionsTest, ANetworkWithoutAFileStartsPlain) {
    ResetLongSectionOptions();
    LongSectionOptionsDialog& d = LongSectionOptions();
    d.Show();
    d.cboModels_Click(0, 1);
    d.cboModels_Click(1, 1);
    d.chkLabels_Click(6, true);
    d.chkLabels_Click(8, true);
    const LongSectionChoices c = d.Choices();
    EXPECT_EQ(c.repHeaders, "Node~Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~OGL Level");
    EXPECT_FALSE(c.fglLevelUseDipped);
    EXPECT_FALSE(c.oglLevelUseDipped);
    d.OK();
    EXPECT_EQ(ReadIniString("LONGSECTION", "finished model", pvx), kAbsent);
}

// Shown again with the same models loaded, the dialog keeps the models chosen.
TEST_F(OptionsTest, AReshowKeepsTheChosenModels) {
    LongSectionOptionsDialog& d = Fresh();
    d.cboModels_Click(0, 1);
    d.cboModels_Click(1, 1);
    d.Show();
    EXPECT_EQ(d.cboModels[0], 1);
    EXPECT_EQ(d.cboModels[1], 1);
    EXPECT_EQ(d.Choices().fglIdx, 1);
    EXPECT_EQ(d.Choices().oglIdx, 1);
}

// A reshow for the same network keeps the boxes as the user left them:
// "use Layer colours" cleared and "apply dips" ticked for the finished
// model stay so, and the model's level band stays ticked.
TEST_F(OptionsTest, AReshowKeepsTheBoxesAsTheUserLeftThem) {
    LongSectionOptionsDialog& d = Fresh();
    d.cboModels_Click(0, 1);
    ASSERT_TRUE(d.chkUseColors[0].value);
    d.chkUseColors[0].value = false;
    d.chkUseDips[0].value = true;
    d.chkLabels_Click(6, true);
    d.OK();
    d.Show();
    EXPECT_EQ(d.cboModels[0], 1);
    EXPECT_FALSE(d.chkUseColors[0].value);
    EXPECT_TRUE(d.chkUseColors[0].enabled);
    EXPECT_TRUE(d.chkUseDips[0].value);
    EXPECT_TRUE(d.chkLabels[6].value);
    EXPECT_TRUE(d.optFGLEnabled);
    EXPECT_FALSE(d.Choices().fglColors);
    EXPECT_TRUE(d.Choices().fglDipit);
}

// Each network keeps its own choices: the next network's long section
// shows its file's, or the start state, never the last network's.
TEST_F(OptionsTest, AnotherNetworkShowsItsOwnChoices) {
    const std::string other = project.write("other run.pvx",
                                            "[GENERAL]\r\nVERSION=1.85\r\n[LONGSECTION]\r\n"
                                            "banner title=Network B\r\nbars nodename=0\r\n");
    const std::string plain = project.write("plain run.pvx", "[GENERAL]\r\nVERSION=1.85\r\n");
    LongSectionOptionsDialog& d = Fresh();
    d.txtTitle = "Network A";
    d.txtDrawNum = "LS-A01";
    d.txtNote1 = "Levels to OD";
    d.txtNote2 = "Check the outfall";
    d.chkLabels_Click(11, true);
    d.OK();
    d.drainFile = other;
    d.Show();
    EXPECT_EQ(d.txtTitle, "Network B");
    // Network B stores no drawing number or notes: none of A's show.
    EXPECT_EQ(d.txtDrawNum, "");
    EXPECT_EQ(d.txtNote1, "");
    EXPECT_EQ(d.txtNote2, "");
    EXPECT_FALSE(d.chkLabels[1].value);
    EXPECT_FALSE(d.chkLabels[11].value);
    d.OK();
    EXPECT_EQ(ReadIniString("LONGSECTION", "banner title", other), "Network B");
    d.drainFile = plain;
    d.Show();
    EXPECT_EQ(d.txtTitle, "");
    EXPECT_TRUE(d.chkLabels[1].value);
    // Models chosen for another network are not this one's.
    d.cboModels_Click(0, 1);
    d.cboModels_Click(1, 1);
    d.drainFile = project.write("third run.pvx", "[GENERAL]\r\nVERSION=1.85\r\n");
    d.Show();
    EXPECT_EQ(d.cboModels[0], 0);
    EXPECT_EQ(d.cboModels[1], 0);
    d.drainFile = plain;
    d.drainFile = pvx;
    d.Show();
    EXPECT_EQ(d.txtTitle, "Network A");
    EXPECT_EQ(d.txtDrawNum, "LS-A01");
    EXPECT_EQ(d.txtNote2, "Check the outfall");
    EXPECT_TRUE(d.chkLabels[11].value);
}

TEST_F(OptionsTest, OkWritesTheOptionsAndALaterLoadRestoresThem) {
    LongSectionOptionsDialog& d = Fresh();
    d.cboModels_Click(0, 1);
    EXPECT_TRUE(d.chkUseColors[0].value);  // choosing a model ticks its layer colours
    d.chkUseDips[0].value = true;
    d.chkLabels_Click(6, true);
    EXPECT_TRUE(d.optFGLEnabled);
    d.optFGLDipped = true;
    d.chkLabels_Click(1, false);  // a band that starts ticked, unticked
    d.chkLabels_Click(11, true);
    d.txtTitle = "Main run MH1 to MH4";
    d.txtNote1 = std::string(200, 'n');
    d.OK();
    EXPECT_TRUE(d.ok);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ReadIniString("LONGSECTION", "finished model", pvx), "site.GPF");
    EXPECT_EQ(ReadIniString("LONGSECTION", "ground model", pvx), "None");
    EXPECT_EQ(ReadIniString("LONGSECTION", "bars fgllevelopt", pvx), "0");
    EXPECT_EQ(ReadIniString("LONGSECTION", "bars ogllevelopt", pvx), "1");
    EXPECT_EQ(ReadIniString("LONGSECTION", "bars nodename", pvx), "0");
    EXPECT_EQ(ReadIniString("LONGSECTION", "banner logo0", pvx, "absent"), "");

    LongSectionOptionsDialog& again = Fresh();  // as after a restart
    EXPECT_EQ(again.cboModels[0], 1);
    EXPECT_TRUE(again.chkUseDips[0].value);
    EXPECT_TRUE(again.chkLabels[6].value);
    EXPECT_FALSE(again.chkLabels[1].value);
    EXPECT_TRUE(again.chkLabels[11].value);
    EXPECT_TRUE(again.optFGLDipped);
    EXPECT_EQ(again.txtTitle, "Main run MH1 to MH4");
    EXPECT_EQ(again.txtNote1, std::string(200, 'n'));
    const LongSectionChoices c = again.Choices();
    EXPECT_EQ(c.fglIdx, 1);
    EXPECT_NE(c.fglName.find("site.GPF"), std::string::npos);
    EXPECT_EQ(c.oglIdx, 0);
    EXPECT_TRUE(c.fglLevelUseDipped);
    EXPECT_EQ(c.repHeaders, "Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~Gradient 1:");
}

// A network file that cannot take the options (its folder gone, as with a
// drive taken out) is said; the choices stay for the session.
TEST_F(OptionsTest, OkSaysSoWhenTheNetworkFileCannotTakeTheOptions) {
    LongSectionOptionsDialog& d = Fresh();
    const std::string gone = (std::filesystem::path(pvx).parent_path() / "Removed drive" / "run.pvx").string();
    d.drainFile = gone;
    d.txtTitle = "Main run MH1 to MH4";
    ui.pushAnswer(vbOK);
    d.OK();
    EXPECT_TRUE(d.ok);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Long Section Options");
    EXPECT_NE(ui.boxes()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_NE(ui.boxes()[0].text.find(gone), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(d.txtTitle, "Main run MH1 to MH4");
}

// A network file whose disc fills as the options are written (here a limit
// on the size of the files this process writes: the file as it stands fits,
// the file with the options does not) is said as well, and keeps what it
// held: the options are never taken as saved when they were not.
TEST_F(OptionsTest, OkSaysSoWhenTheDiscFillsAsTheOptionsAreWritten) {
    LongSectionOptionsDialog& d = Fresh();
    const std::string before = test::readFileBytes(pvx);
    ASSERT_LT(before.size(), 64u);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        d.txtTitle = "Main run MH1 to MH4";
        ui.pushAnswer(vbOK);
        d.OK();
        const bool said = ui.boxes().size() == 1 && ui.boxes()[0].text.find("could not be saved") != std::string::npos &&
                          ui.boxes()[0].text.find(pvx) != std::string::npos;
        ::_exit(d.ok && said ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the write ended the program";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not said";
    EXPECT_EQ(test::readFileBytes(pvx), before);
}

// A level band is drawn from the dipped surface only when its band is
// ticked and its dipped option chosen: FGL Level is band 6, OGL Level 8.
TEST_F(OptionsTest, ADippedLevelNeedsItsBandTickedAndItsOption) {
    struct Case {
        bool band, dipped, used;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.band) + " " + std::to_string(c.dipped));
        LongSectionOptionsDialog& d = Fresh();
        d.chkLabels[6].value = d.chkLabels[8].value = c.band;
        d.optFGLDipped = d.optOGLDipped = c.dipped;
        const LongSectionChoices choices = d.Choices();
        EXPECT_EQ(choices.fglLevelUseDipped, c.used);
        EXPECT_EQ(choices.oglLevelUseDipped, c.used);
    }
}

TEST_F(OptionsTest, StoredValuesAreReadByTheirRules) {
    WritePrivateProfileString("LONGSECTION", "finished model", "SITE.gpf", pvx);  // case does not matter
    WritePrivateProfileString("LONGSECTION", "finished colours", "0", pvx);     // overruled by the model choice
    WritePrivateProfileString("LONGSECTION", "bars fgllevel", "1", pvx);
    WritePrivateProfileString("LONGSECTION", "bars fgllevelopt", "", pvx);
    WritePrivateProfileString("LONGSECTION", "ground model", "gone.GPF", pvx);  // not loaded: None
    LongSectionOptionsDialog& d = Fresh();
    EXPECT_EQ(d.cboModels[0], 1);
    EXPECT_TRUE(d.chkUseColors[0].value);
    EXPECT_FALSE(d.optFGLDipped);
    EXPECT_TRUE(d.optFGLEnabled);  // the stored FGL Level band offers its dipped option
    EXPECT_EQ(d.cboModels[1], 0);
}

// Each level band, ticked, offers the choice of its dipped ground; the
// surface bands do not.
TEST_F(OptionsTest, ALevelBandOffersItsDippedOption) {
    struct Case {
        int band;
        bool fgl, ogl;
    };
    for (const Case& k : {Case{6, true, false}, Case{7, false, false}, Case{8, false, true}, Case{9, false, false}}) {
        SCOPED_TRACE(k.band);
        LongSectionOptionsDialog& d = Fresh();
        d.cboModels_Click(0, 1);
        d.cboModels_Click(1, 1);
        d.chkLabels_Click(k.band, true);
        EXPECT_EQ(d.optFGLEnabled, k.fgl);
        EXPECT_EQ(d.optOGLEnabled, k.ogl);
    }
}

TEST_F(OptionsTest, AMissingLogoIsAskedForAndNoDropsIt) {
    const std::string logo = project.dir.file("gone.jpg");
    WritePrivateProfileString("LONGSECTION", "banner logo1", logo.c_str(), pvx);
    ui.pushAnswer(vbNo);
    LongSectionOptionsDialog& d = Fresh();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Missing File");
    EXPECT_EQ(d.txtClientLogo[1], "");
    EXPECT_EQ(d.txtClientLogo[0], "");
}

TEST_F(OptionsTest, CancelWritesNothingAndAReshowFollowsTheLoadedModels) {
    LongSectionOptionsDialog& d = Fresh();
    d.cboModels_Click(1, 1);
    d.Cancel();
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(ReadIniString("LONGSECTION", "ground model", pvx), kAbsent);
    // The model is removed before the next long section: its entry goes, and
    // the choice falls back to None instead of naming another model.
    ground::gBackgroundModels = {nullptr};
    ground::gModelCount = 0;
    d.Show();
    EXPECT_EQ(d.modelEntries.size(), 1u);
    EXPECT_EQ(d.cboModels[1], 0);
    EXPECT_FALSE(d.chkUseColors[1].value);
    EXPECT_EQ(d.Choices().oglIdx, 0);
}

TEST_F(OptionsTest, ClearEmptiesTheLogo) {
    LongSectionOptionsDialog& d = Fresh();
    d.txtClientLogo[0] = "/somewhere/logo.jpg";
    ui.pushFile("");  // Select, then cancel: unchanged
    d.SelectLogo(0);
    EXPECT_EQ(d.txtClientLogo[0], "/somewhere/logo.jpg");
    d.ClearLogo(0);
    EXPECT_EQ(d.txtClientLogo[0], "");
    EXPECT_EQ(d.picLogo[0], nullptr);
}

// A picture chosen becomes the header (0) or footer (1) logo; Clear takes
// that one away and leaves the other.
TEST_F(OptionsTest, EachLogoIsChosenAndClearedOnItsOwn) {
    const std::string picture = test::fixturePath("pictures/levels-6x4.bmp");
    for (const int which : {0, 1}) {
        SCOPED_TRACE(which);
        LongSectionOptionsDialog& d = Fresh();
        d.txtClientLogo[1 - which] = "/somewhere/logo.jpg";
        ui.pushFile(picture);
        d.SelectLogo(which);
        EXPECT_EQ(d.txtClientLogo[which], picture);
        EXPECT_NE(d.picLogo[which], nullptr);
        d.ClearLogo(which);
        EXPECT_EQ(d.txtClientLogo[which], "");
        EXPECT_EQ(d.picLogo[which], nullptr);
        EXPECT_EQ(d.txtClientLogo[1 - which], "/somewhere/logo.jpg");
    }
}

// Select opens the program's own file dialog with the picture types, in the
// project's network folder; cancelled, it leaves the logo as it was.
TEST_F(OptionsTest, SelectAsksInTheProgramsOwnDialog) {
    test::TempDir folders;
    const std::string projectFolder = folders.path().string() + "/Job";
    std::filesystem::create_directories(projectFolder + "/Network");
    const std::string keepProject = gProjectFolder, keepNetwork = gFluvantaFolder;
    gProjectFolder = projectFolder;
    gFluvantaFolder = "Network";
    gLastDialogFolder.clear();  // nothing chosen before in this run
    LongSectionOptionsDialog& d = Fresh();
    d.txtClientLogo[1] = "/somewhere/logo.jpg";
    std::vector<std::string> types;
    std::string start;
    bool saving = true;
    gFileDialogHooks.showFileDialog = [&](FileDialogModel& dialog) {
        types = dialog.typeNames();
        start = dialog.filePath();
        saving = dialog.Set_Mode_As_Save_File();
        dialog.cancelClick();
    };
    d.SelectLogo(1);
    ResetFileDialogHooks();
    gProjectFolder = keepProject;
    gFluvantaFolder = keepNetwork;
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], "Picture files (*.bmp;*.emf;*.gif;*.jpg;*.wmf)");
    EXPECT_EQ(types[1], "All files (*.*)");
    EXPECT_EQ(start, projectFolder + "/Network");
    EXPECT_FALSE(saving);
    EXPECT_EQ(d.txtClientLogo[1], "/somewhere/logo.jpg");
}

// A chosen file that is no picture is refused with a warning; the logo
// shown before stays.
TEST_F(OptionsTest, AFileThatIsNoPictureLeavesTheLogo) {
    const std::string picture = test::fixturePath("pictures/levels-6x4.bmp");
    const std::string notes = project.write("notes.bmp", "these are notes, not a picture");
    LongSectionOptionsDialog& d = Fresh();
    ui.pushFile(picture);
    d.SelectLogo(0);
    ASSERT_NE(d.picLogo[0], nullptr);
    const auto shown = d.picLogo[0];
    ui.pushFile(notes);
    ui.pushAnswer(vbOK);
    d.SelectLogo(0);
    EXPECT_EQ(d.txtClientLogo[0], picture);
    EXPECT_EQ(d.picLogo[0], shown);
    std::vector<UiEvent> messages;
    for (const UiEvent& e : ui.boxes())
        if (e.kind == UiEvent::Kind::MessageBox) messages.push_back(e);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The file cannot be read as a picture.\r\n" + notes);
    EXPECT_EQ(messages[0].title, LongSectionOptionsDialog::kCaption);
    EXPECT_EQ(messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
}

}  // namespace
}  // namespace fluvanta::sections
