// The suite's command line: fields, the project lookup in kyr.ini, the
// project's title and parent folder, the project folder check and the
// support folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/commands/CommandRegistry.h"
#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "exchange/cad/CadExportOptions.h"
#include "exchange/geo/KmlExportOptions.h"
#include "exchange/imports/ImportViewer.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "reports/series/DepthBandEditor.h"
#include "users/accounts/UserFile.h"
#include "app/startup/CommandLine.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProjectSettings();
        ResetCommands();
        ResetProfileState();
        over_.emplace(ui_);
    }
    void TearDown() override {
        over_.reset();
        ResetProjectSettings();
        ResetCommands();
    }
    TempDir dir_;
    ScriptedUi ui_;
    std::optional<UiOverride> over_;
};

struct LineCase {
    const char* line;
    const char* op;
    const char* folder;
    const char* name;
    double scale;
    const char* sysPath;
    double stringScale;
    const char* caption;
};

}  // namespace

TEST_F(CommandLineTest, FieldsAsTheSuiteGivesThem) {
    const LineCase cases[] = {
        // operator, project folder, name, -, scale, settings folder, string scale, caption
        {"jsmith,C:\\Jobs\\North Site,NS1,,2.5,C:\\Kyr\\,3,Editor", "jsmith", "C:\\Jobs\\North Site", "NS1", 2.5,
         "C:\\Kyr\\", 3, "Editor"},
        // A quoted field may hold commas; field 3 is still the third field.
        {"op,\"C:\\Jobs\\A,B\",P,,1,S\\", "op", "C:\\Jobs\\A,B", "P", 1, "S\\", 1, ""},
        // A final separator of the project folder goes, unless it is all.
        {"op,C:\\,P", "op", "C:", "P", 1, "", 1, ""},
        {"op,\\,P", "op", "\\", "P", 1, "", 1, ""},
        {"op,J\\,P", "op", "J", "P", 1, "", 1, ""},
        {"op,/home/u/jobs/Site/,P", "op", "/home/u/jobs/Site", "P", 1, "", 1, ""},
        // Fields are trimmed; empty fields keep their places; a short line
        // leaves the later globals alone.
        {"  op  , F ,", "op", "F", "", 1, "", 1, ""},
        {"op,", "op", "", "", 1, "", 1, ""},
        {"op,/jobs/Site", "op", "/jobs/Site", "", 1, "", 1, ""},
        // A field between quotes is kept as given, blanks and all.
        {"op,\"/jobs/tail. \",\" P \"", "op", "/jobs/tail. ", " P ", 1, "", 1, ""},
        {"\" op\", /jobs/tail. ,P", " op", "/jobs/tail.", "P", 1, "", 1, ""},
        // A settings folder without its final separator gets one.
        {"op,F,P,,1,/cfg/kyr,1", "op", "F", "P", 1, "/cfg/kyr/", 1, ""},
        // The scale factors read the number at the start of their text.
        {"op,F,P,x,7m,S/,abc", "op", "F", "P", 7, "S/", 0, ""},
        // A line that ends at the scale factor still gives it.
        {"op,F,P,,2.5", "op", "F", "P", 2.5, "", 1, ""},
        // Fields 9 and later are ignored.
        {"a,b,c,d,1,s/,2,cap,ignored,more", "a", "b", "c", 1, "s/", 2, "cap"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        ResetProjectSettings();
        std::string caption;
        ParseCommandLine(c.line, &caption);
        EXPECT_EQ(gOperator, c.op);
        EXPECT_EQ(gProjectFolder, c.folder);
        EXPECT_EQ(gProjectName, c.name);
        EXPECT_DOUBLE_EQ(gScaleFactor, c.scale);
        EXPECT_EQ(gSysPath, c.sysPath);
        EXPECT_DOUBLE_EQ(gStringScaleFactor, c.stringScale);
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(CommandLineTest, WithoutACommaNothingIsTakenAndNoRightsAreLoaded) {
    gModuleRights.fill(5);
    for (const char* line : {"", "jsmith", "C:\\Jobs\\Site"}) {
        ParseCommandLine(line);
        EXPECT_EQ(gOperator, "");
        EXPECT_EQ(gProjectFolder, "");
        EXPECT_EQ(gSysPath, "");
    }
    EXPECT_EQ(gModuleRights[0], 5);  // not loaded
    // An operator the user file does not know gets no rights at all.
    ParseCommandLine("jsmith,F,P,,1," + dir_.path().string() + "/");
    for (std::int16_t level : gModuleRights) EXPECT_EQ(level, 0);
    ResetModuleRights();
}

// A command line names the operator and may name any folder as the suite's
// settings folder; neither gives rights. A supervisor named on it has none
// until the login checks the password, and a user file in the folder it names
// is not the program's user file.
TEST_F(CommandLineTest, TheOperatorNamedGetsNoRightsWhatTheFolderHolds) {
    namespace fs = std::filesystem;
    const std::uint32_t iterations = gPasswordHashIterations;
    gPasswordHashIterations = 1000;
    std::string supervisor;
    for (int k = 0; k < kModuleSlots; ++k) supervisor += RightsCharacter(k, kLevelSupervisor);
    const auto userFileIn = [&](const std::string& folder) {
        fs::create_directories(folder);
        gWinIniPath = folder + "win.ini";
        test::writeFileBytes(UserFilePath(), "[do not touch]\r\n");
        fs::permissions(UserFilePath(), fs::perms::owner_read | fs::perms::owner_write);
    };
    // The program's own user file knows Boss, a supervisor; another folder
    // holds a user file made to name Mallory one.
    const std::string other = dir_.file("Other") + "/", own = dir_.file("Config") + "/";
    userFileIn(other);
    WriteUserRecord("Mallory", "Takeover1", supervisor);
    userFileIn(own);
    WriteUserRecord("Boss", "Chief1234", supervisor);

    for (const std::string& line : std::vector<std::string>{"Boss,/jobs/Depot,Depot", "Boss,/jobs/Depot,Depot,,1," + other,
                                                          "Mallory,/jobs/Depot,Depot,,1," + other}) {
        SCOPED_TRACE(line);
        gModuleRights.fill(3);
        ParseCommandLine(line);
        EXPECT_EQ(gModuleRights, decltype(gModuleRights){});
        EXPECT_FALSE(gRightsFromPassword);
    }
    EXPECT_EQ(UserFilePath(), own + "binaries.ini");
    EXPECT_EQ(CheckUserPassword("Mallory", "Takeover1", true), 2);
    EXPECT_EQ(gModuleRights[0], 0);
    EXPECT_EQ(CheckUserPassword("Boss", "Chief1234", true), 0);
    EXPECT_EQ(gModuleRights[0], kLevelSupervisor);
    ResetModuleRights();
    ResetProfileState();
    gPasswordHashIterations = iterations;
}

TEST_F(CommandLineTest, AProjectWithoutFolderIsLookedUpInTheJobsOfTheSameSettingsFolder) {
    const std::string settings = dir_.file("cfg") + "/";
    std::filesystem::create_directories(settings);
    SetProfileValue(settings + "kyr.ini", "jobs", "A1", "C:\\Jobs\\A1\\");
    ParseCommandLine("op,,A1,,1," + settings);
    EXPECT_EQ(gProjectFolder, "C:\\Jobs\\A1\\");
    // The empty last part is dropped: the title and parent are still found.
    EXPECT_EQ(gProjectTitle, "A1");
    EXPECT_EQ(gProjectParentFolder, "C:\\Jobs\\");

    ResetProjectSettings();
    ParseCommandLine("op,,B2,,1," + settings);
    EXPECT_EQ(gProjectFolder, "Not Found");
    ResetProjectSettings();
    ParseCommandLine("op,Not Found,A1,,1," + settings);
    EXPECT_EQ(gProjectFolder, "C:\\Jobs\\A1\\");
}

TEST_F(CommandLineTest, WithoutASettingsFolderTheProjectIsLookedUpInTheProgramsOwnKyrIni) {
    // No field 6: every settings file of the start-up is the program's own
    // (SettingsFolder), and so is the kyr.ini the project is looked up in.
    gWinIniPath = dir_.file("config") + "/win.ini";
    std::filesystem::create_directories(dir_.file("config"));
    ASSERT_EQ(SettingsFolder(), dir_.file("config") + "/");
    SetProfileValue(SettingsFolder() + "kyr.ini", "jobs", "A1", "/srv/jobs/North Site");
    ParseCommandLine("op,,A1");
    EXPECT_EQ(gSysPath, "");
    EXPECT_EQ(gProjectFolder, "/srv/jobs/North Site");
    EXPECT_EQ(gProjectTitle, "North Site");
    EXPECT_EQ(gProjectParentFolder, "/srv/jobs/");
}

// A fresh account has no settings folder yet: the start-up makes it, so
// that the first settings written have somewhere to go.
TEST_F(CommandLineTest, WithoutASettingsFolderTheProgramsOwnIsMadeAndUsed) {
    const std::string folder = dir_.path().string() + "/fresh/fluvanta";
    gWinIniPath = folder + "/win.ini";
    gSysPath.clear();
    SettleSettingsFolder();
    EXPECT_EQ(gSysPath, folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(CommandLineTest, ProjectTitleAndParentFolder) {
    const struct {
        const char* folder;
        const char* title;
        const char* parent;
    } cases[] = {{"C:\\Jobs\\North Site", "North Site", "C:\\Jobs\\"},
                 {"C:\\Jobs\\North Site\\", "North Site", "C:\\Jobs\\"},
                 {"/home/u/jobs/Site 1", "Site 1", "/home/u/jobs/"},
                 {"C:", "C:", ""},
                 {"J", "J", ""},  // a folder of one letter beside the program
                 {"\\\\server\\share\\Job", "Job", "\\\\server\\share\\"},
                 {"C:\\Jobs\\ \\", "Jobs", "C:\\"},
                 {"\\", "", ""},
                 {"", "", ""}};
    for (const auto& c : cases) {
        std::string title = "x", parent = "y";
        ProjectTitleAndParent(c.folder, title, parent);
        EXPECT_EQ(title, c.title) << c.folder;
        EXPECT_EQ(parent, c.parent) << c.folder;
    }
}

TEST_F(CommandLineTest, AMissingProjectFolderIsReportedAndNothingIsCreated) {
    gProjectFolder = dir_.file("Missing");
    gFluvantaFolder = "Fluvanta";
    ui_.pushAnswer(vbOK);
    CheckProjectFolder();
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "The project directory " + gProjectFolder + " does not exist.");
    EXPECT_EQ(ui_.boxes()[0].icon, MsgIcon::None);
    EXPECT_FALSE(std::filesystem::exists(gProjectFolder));

    // No command line: the message names an empty folder.
    ui_.clearEvents();
    gProjectFolder.clear();
    ui_.pushAnswer(vbOK);
    CheckProjectFolder();
    EXPECT_EQ(ui_.boxes()[0].text, "The project directory  does not exist.");
}

TEST_F(CommandLineTest, TheProgramsSubFolderIsCreatedInAnExistingProject) {
    gProjectFolder = dir_.path().string();
    gFluvantaFolder = "Fluvanta";
    CheckProjectFolder();
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("Fluvanta")));
    EXPECT_TRUE(ui_.boxes().empty());
    // Without a sub-folder name nothing is made.
    gFluvantaFolder.clear();
    CheckProjectFolder();
    EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(CommandLineTest, SupportFolder) {
    const std::string kyr = dir_.file("kyr.ini");
    gSysPath = dir_.path().string();  // given without its separator
    ReadSupportFolder(kyr);
    EXPECT_EQ(gSupportDirectory, gSysPath + "/");

    SetProfileValue(kyr, "settings", "Support_Directory", dir_.file("nowhere"));
    ReadSupportFolder(kyr);
    EXPECT_EQ(gSupportDirectory, gSysPath + "/");

    // An empty value names no folder, not the working one.
    SetProfileValue(kyr, "settings", "Support_Directory", "");
    ReadSupportFolder(kyr);
    EXPECT_EQ(gSupportDirectory, gSysPath + "/");

    std::filesystem::create_directories(dir_.file("support"));
    SetProfileValue(kyr, "settings", "Support_Directory", dir_.file("support"));
    ReadSupportFolder(kyr);
    EXPECT_EQ(gSupportDirectory, dir_.file("support"));  // exactly as read, no separator added

    gSysPath.clear();
    SetProfileValue(kyr, "settings", "Support_Directory", "Not Found");
    ReadSupportFolder(kyr);
    EXPECT_EQ(gSupportDirectory, "");
}

TEST_F(CommandLineTest, ArgumentsBecomeOneCommandLine) {
    EXPECT_EQ(CommandLineFromArguments({"a,b,c"}), "a,b,c");
    EXPECT_EQ(CommandLineFromArguments({"a", "/x/Site 1", "P"}), "a,/x/Site 1,P");
    EXPECT_EQ(CommandLineFromArguments({"a", "C:\\A,B", "P"}), "a,\"C:\\A,B\",P");
    EXPECT_EQ(CommandLineFromArguments({}), "");
    // Joined arguments read back field for field.
    const auto fields = CommandLineFields(CommandLineFromArguments({"a", "C:\\A,B", "", "P"}));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], "C:\\A,B");
    EXPECT_EQ(fields[2], "");
    // Every argument reads back as given, the folder that ends in a blank too.
    const std::vector<std::string> arguments = {"ann", "/jobs/tail. ", " Lane 2", "", "1", "/cfg/", " x,y "};
    EXPECT_EQ(CommandLineFields(CommandLineFromArguments(arguments)), arguments);
    ParseCommandLine(CommandLineFromArguments({"ann", "/jobs/tail. ", "Lane"}));
    EXPECT_EQ(gProjectFolder, "/jobs/tail. ");
    EXPECT_EQ(gProjectTitle, "tail. ");
}

// The rule by which a field travels on a command line, and back.
TEST_F(CommandLineTest, AFieldIsQuotedWhenItMustBe) {
    struct Case {
        const char* field;
        bool always;
        const char* carried;
    } const cases[] = {
        {"ann", false, "ann"},
        {"ann", true, "\"ann\""},
        {"/jobs/Site 1", false, "/jobs/Site 1"},
        {"/jobs/A,B", false, "\"/jobs/A,B\""},
        {"tail. ", false, "\"tail. \""},
        {" lead", false, "\" lead\""},
        {"", false, ""},
        {"", true, "\"\""},
        {"say \"hi\"", false, "say \"hi\""},  // quotes have no escape: as it is
        {"say \"hi\"", true, "say \"hi\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineField(c.field, c.always), c.carried) << c.field;
        if (std::string_view(c.field).find('"') != std::string_view::npos) continue;
        const auto back = CommandLineFields("x," + CommandLineField(c.field, c.always) + ",y");
        ASSERT_EQ(back.size(), 3u) << c.field;
        EXPECT_EQ(back[1], c.field);
    }
}

// A settings folder that cannot be made (a file of the user's stands where it
// should be): start-up goes on in silence, and the first choice the user then
// makes that cannot be saved tells them, once for the folder, naming the
// file. Each writer alone tells; the file in the folder's place keeps its
// bytes; the choices stay in memory.
TEST_F(CommandLineTest, ChoicesThatCannotBeSavedInAFolderThatCannotBeMadeAreTold) {
    const std::string blocker = dir_.file("fluvanta settings");
    const std::string kept = "[notes]\r\nmanhole covers ordered=12\r\n";
    test::writeFileBytes(blocker, kept);
    const std::string network = dir_.file("Estate/phase1.pvx");
    struct Writer {
        const char* name;
        std::function<void()> ok;
    };
    const std::vector<Writer> writers = {
        {"KML export options",
         [] {
             exchange::KmlExportOptions o;
             o.points = true;
             o.chc = 2;
             o.placementText = "1.5";
             o.accept();
             EXPECT_TRUE(o.ok);
             EXPECT_EQ(o.chc, 2);
         }},
        {"terrain export options",
         [] {
             exchange::TerrainExportOptions o;
             o.chkItems[1] = true;
             o.txtLabelTrenches = "";
             o.accept();
             EXPECT_TRUE(o.OKpressed);
             EXPECT_EQ(o.txtLabelTrenches, "TRENCH");
         }},
        {"CAD export options",
         [&] {
             exchange::CadExportOptions o;
             o.projName = network;
             o.txtTextHt = "0.35";
             o.accept();
             EXPECT_TRUE(o.OKpressed);
         }},
        {"window places",
         [] {
             std::array<std::array<std::string, 5>, 5> places{};
             for (auto& row : places) row = {"", "120", "80", "9000", "6000"};
             WriteWindowPositions(places, AddBackslash(gSysPath) + "fluvanta.ini");
         }},
        {"depth bands",
         [] {
             reports::DepthBandEditor e(AddBackslash(gSysPath) + "fluvanta.ini");
             e.Form_Load();
             e.Form_Activate();
             e.lvwAvail.push_back({"shallow", "0;1.2,1.2;2"});
             e.btnOK_Click();
             EXPECT_TRUE(e.closed);
             EXPECT_EQ(e.lvwAvail.back().name, "shallow");
         }},
        {"node import settings",
         [] {
             ImportViewer v;
             v.rowColour = 255;
             v.writeSettings(AddBackslash(gSysPath) + "fluvanta.ini", "ROAD1");
             EXPECT_EQ(v.rowColour, 255);
         }},
    };
    const auto settle = [&] {
        ResetFolderState();
        ResetProfileState();
        gSysPath.clear();
        gWinIniPath = blocker + "/win.ini";
        SettleSettingsFolder();
        EXPECT_EQ(gSysPath, blocker + "/");
        EXPECT_TRUE(ui_.boxes().empty());
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ui_.clearEvents();
        settle();
        ui_.pushAnswer(vbOK);
        ASSERT_NO_THROW(w.ok());
        const auto boxes = ui_.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Settings Not Saved");
        EXPECT_NE(boxes[0].text.find(blocker + "/fluvanta.ini"), std::string::npos) << boxes[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), kept);
    }

    // One after the other in one run: told at the first only.
    ui_.clearEvents();
    settle();
    ui_.pushAnswer(vbOK);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_NO_THROW(w.ok());
        EXPECT_EQ(ui_.boxes().size(), 1u);
    }
    EXPECT_EQ(test::readFileBytes(blocker), kept);

    // A folder that takes the writes says nothing, and holds the choices.
    ui_.clearEvents();
    ResetFolderState();
    gSysPath = dir_.path().string() + "/";
    for (const Writer& w : writers) w.ok();
    EXPECT_TRUE(ui_.boxes().empty());
    const std::string ini = dir_.file("fluvanta.ini");
    EXPECT_EQ(ProfileString(ini, "KML", "altimode_value", "?"), "1.5");
    EXPECT_EQ(ProfileString(ini, "DTMExport", "trenchLabel", "?"), "TRENCH");
    EXPECT_EQ(ProfileString(ini, "FLUVANTA", "initial position", "?"), "120,80,0");
    EXPECT_EQ(ProfileString(ini, kImportSettingsSection, "string", "?"), "ROAD1");
    EXPECT_EQ(ProfileString(ini, "DEPTH BANDS", "0", "?"), reports::DepthBandEditor::kDefaultSet);
    EXPECT_EQ(ProfileString(ini, "DEPTH BANDS", "1", "?"), "\"shallow\",0;1.2,1.2;2");
    ResetFolderState();
}
