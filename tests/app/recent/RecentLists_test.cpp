#include <filesystem>
#include <functional>

#include "common/recent/EditorRecentFiles.h"
#include "common/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "platform/ui/RecordingUi.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

struct RecentTest : ::testing::Test {
    test::TempDir dir;
    std::string ini;
    void SetUp() override {
        ResetProjectSettings();
        gSysPath = dir.path().string() + "/";
        ini = dir.file("recentfiles.ini");
    }
    void TearDown() override {
        ResetProjectSettings();
        ResetRecentModelFiles();
    }
    std::string make(const std::string& rel) {
        fs::create_directories(fs::path(dir.file(rel)).parent_path());
        test::writeFileBytes(dir.file(rel), "x");
        return dir.file(rel);
    }
    std::string key(const std::string& section, const std::string& k, const std::string& file) {
        return ProfileString(file, section, k, "<absent>");
    }
};

TEST_F(RecentTest, NetworkFilesNewestFirstOnceEach) {
    EditorRecentFiles recent;
    EXPECT_EQ(recent.NumberOfFiles(), 0);
    EXPECT_EQ(recent.GetFileByIndex(1), "");
    recent.AddFile("", "Job1");
    EXPECT_EQ(recent.NumberOfFiles(), 0);

    std::string a = make("A/net.pvx"), b = make("B/net.pvx");
    recent.AddFile(a, "Job1");
    recent.AddFile(b, "Job1");
    // Two files of one name in two folders are two entries; the menu tells
    // them apart by their full paths and finds each by its caption.
    ASSERT_EQ(recent.NumberOfFiles(), 2);
    EXPECT_EQ(recent.MenuCaption(1), b);
    EXPECT_EQ(recent.MenuCaption(2), a);
    EXPECT_EQ(recent.GetFileByName(recent.MenuCaption(2)), a);
    EXPECT_EQ(recent.GetFileByName("NET.PVX"), b);  // a bare name: the more recent

    // The same file again, in a stored Windows form of other letter case and
    // with blanks: one entry, at the front, as given.
    std::string storedA = " " + dir.path().string() + "\\a\\NET.pvx ";
    recent.AddFile(storedA, "Job1");
    ASSERT_EQ(recent.NumberOfFiles(), 2);
    EXPECT_EQ(recent.GetFileByIndex(1), storedA);
    EXPECT_EQ(recent.GetFileByIndex(2), b);
    EXPECT_EQ(recent.GetFileByIndex(3), "");
    EXPECT_EQ(key("Job1", "1", ini), Trim(storedA));
}

TEST_F(RecentTest, LinuxFilesDifferingOnlyInCaseStayApart) {
    EditorRecentFiles recent;
    std::string lower = make("J/net.pvx"), upper = make("J/NET.pvx");
    recent.AddFile(lower, "Job1");
    recent.AddFile(upper, "Job1");
    EXPECT_EQ(recent.NumberOfFiles(), 2);
}

TEST_F(RecentTest, TwentyAtMostAndReadingSkipsWhatIsGone) {
    EditorRecentFiles recent;
    std::vector<std::string> files;
    for (int i = 1; i <= 21; ++i) files.push_back(make("F/n" + std::to_string(i) + ".pvx"));
    for (const auto& f : files) recent.AddFile(f, "Job1");
    EXPECT_EQ(recent.NumberOfFiles(), 20);
    EXPECT_EQ(recent.GetFileByIndex(1), files[20]);
    EXPECT_EQ(recent.GetFileByIndex(20), files[1]);
    EXPECT_EQ(key("Job1", "20", ini), files[1]);
    EXPECT_EQ(key("Job1", "21", ini), "<absent>");

    fs::remove(files[20]);
    SetProfileValue(ini, "Job1", "3", make("F/old.bak"));
    EditorRecentFiles again;
    again.ReadInRecents("Job1");
    EXPECT_EQ(again.NumberOfFiles(), 18);
    EXPECT_EQ(again.GetFileByIndex(1), files[19]);
    EXPECT_EQ(again.GetFileByIndex(2), files[17]);
    // Another project has its own list.
    EditorRecentFiles other;
    other.ReadInRecents("Job2");
    EXPECT_EQ(other.NumberOfFiles(), 0);
}

// Two copies of the program on one project, each with the list it read at
// its start: a network one copy opens is still listed once the other opens
// one, just below it, even with both lists full.
TEST_F(RecentTest, TwoCopiesOpeningFilesInTurnKeepEachOthersEntries) {
    std::vector<std::string> files;
    for (int i = 1; i <= 20; ++i) files.push_back(make("Estate/phase" + std::to_string(i) + ".pvx"));
    {
        EditorRecentFiles first;
        for (const auto& f : files) first.AddFile(f, "Estate");
    }
    EditorRecentFiles mine, theirs;
    mine.ReadInRecents("Estate");
    theirs.ReadInRecents("Estate");
    const std::string colleague = make("Estate/Colleague.pvx"), own = make("Estate/Drainage.pvx");
    theirs.AddFile(colleague, "Estate");
    mine.AddFile(own, "Estate");
    ASSERT_EQ(mine.NumberOfFiles(), 20);
    EXPECT_EQ(mine.GetFileByIndex(1), own);
    EXPECT_EQ(mine.GetFileByIndex(2), colleague);
    EXPECT_EQ(mine.GetFileByIndex(3), files[19]);
    EXPECT_EQ(mine.GetFileByIndex(20), files[2]);
    EXPECT_EQ(key("Estate", "1", ini), own);
    EXPECT_EQ(key("Estate", "2", ini), colleague);
    EXPECT_EQ(key("Estate", "20", ini), files[2]);
    // The other copy's next open keeps this one's.
    theirs.AddFile(files[0], "Estate");
    EXPECT_EQ(theirs.GetFileByIndex(1), files[0]);
    EXPECT_EQ(theirs.GetFileByIndex(2), own);
    EXPECT_EQ(theirs.GetFileByIndex(3), colleague);
    EXPECT_EQ(key("Estate", "3", ini), colleague);
    // Two opened by the other copy meanwhile, then a list written again
    // with nothing opened here: both at the front, newest first.
    const std::string second = make("Estate/Outfall.pvx"), third = make("Estate/Culvert.pvx");
    theirs.AddFile(second, "Estate");
    theirs.AddFile(third, "Estate");
    mine.AddFile("", "Estate");
    ASSERT_EQ(mine.NumberOfFiles(), 20);
    EXPECT_EQ(mine.GetFileByIndex(1), third);
    EXPECT_EQ(mine.GetFileByIndex(2), second);
    EXPECT_EQ(mine.GetFileByIndex(3), files[0]);
    EXPECT_EQ(mine.GetFileByIndex(4), own);
    EXPECT_EQ(mine.GetFileByIndex(5), colleague);
}

// Read back, the list is the one written, its newest entry (key 1) first.
TEST_F(RecentTest, ReadingBackKeepsEveryEntryFromTheFirst) {
    EditorRecentFiles written;
    const std::string older = make("Jobs/Estate/phase1.pvx"), newer = make("Jobs/Estate/phase2.pvx");
    written.AddFile(older, "Estate");
    written.AddFile(newer, "Estate");
    EditorRecentFiles read;
    read.ReadInRecents("Estate");
    ASSERT_EQ(read.NumberOfFiles(), 2);
    EXPECT_EQ(read.GetFileByIndex(1), newer);
    EXPECT_EQ(read.GetFileByIndex(2), older);
}

TEST_F(RecentTest, ModelFilesTenAtMostKeptInOrder) {
    std::string settings = RecentFiles::SettingsFile();
    RecentFiles models;
    EXPECT_EQ(models.GetFilename(1), "");
    std::vector<std::string> files;
    for (int i = 1; i <= 11; ++i) files.push_back(make("M/g" + std::to_string(i) + ".tri"));
    models.AddFile(dir.file("M/missing.tri"), kBackgroundModelsSection, settings);
    EXPECT_EQ(models.NumberOfFiles(), 0);
    for (const auto& f : files) models.AddFile(f, kBackgroundModelsSection, settings);
    EXPECT_EQ(models.NumberOfFiles(), 10);
    EXPECT_EQ(models.GetFilename(1), files[10]);
    EXPECT_EQ(models.GetFilename(11), "");
    // Already listed, in another form: neither order nor file changes.
    models.AddFile(dir.path().string() + "\\m\\G5.TRI", kBackgroundModelsSection, settings);
    EXPECT_EQ(models.GetFilename(1), files[10]);
    EXPECT_EQ(key(kBackgroundModelsSection, "Last file 10", settings), files[1]);

    RecentFiles restored;
    restored.ReadFromSettings();
    EXPECT_EQ(restored.NumberOfFiles(), 10);
    EXPECT_EQ(restored.GetFilename(1), files[10]);
    EXPECT_EQ(restored.GetFilename(10), files[1]);

    restored.PurgeFiles();
    EXPECT_EQ(restored.NumberOfFiles(), 0);
    EXPECT_EQ(key(kBackgroundModelsSection, "Last file 1", settings), "");
    RecentFiles empty;
    empty.ReadFromSettings();
    EXPECT_EQ(empty.NumberOfFiles(), 0);
}

// The list is written only when both a section and a settings file are
// given: with either left out the model is listed and nothing is written
// anywhere, and nothing is said.
TEST_F(RecentTest, AModelAddedWithoutSectionOrFileIsListedAndNotWritten) {
    const std::string model = make("Models/site survey.tri");
    const std::string settings = RecentFiles::SettingsFile();
    const struct {
        std::string section, file;
    } cases[] = {{kBackgroundModelsSection, ""}, {"", settings}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE("[" + c.section + "] [" + c.file + "]");
        ScriptedUi ui;
        UiOverride over(ui);
        RecentFiles models;
        models.AddFile(model, c.section, c.file);
        EXPECT_EQ(models.NumberOfFiles(), 1);
        EXPECT_EQ(models.GetFilename(1), model);
        EXPECT_FALSE(fs::exists(settings));
        EXPECT_TRUE(ui.boxes().empty());
    }
}

// Emptying the Recent menu empties every position of the stored list, also
// those whose files were missing when the list was read (a drive not
// connected at start-up): they never come back once their files return.
TEST_F(RecentTest, AnEmptiedModelListStaysEmptyWhenMissingFilesReturn) {
    const std::string settings = RecentFiles::SettingsFile();
    const std::string site = make("Models/site survey.tri");
    const std::string offline = dir.file("Drive/old levels.tri");
    SetProfileValue(settings, kBackgroundModelsSection, "Last file 1", site);
    SetProfileValue(settings, kBackgroundModelsSection, "Last file 2", offline);
    RecentFiles atStart;
    atStart.ReadFromSettings();
    ASSERT_EQ(atStart.NumberOfFiles(), 1);
    EXPECT_EQ(atStart.GetFilename(1), site);
    atStart.PurgeFiles();
    EXPECT_EQ(atStart.NumberOfFiles(), 0);
    for (int i = 1; i <= kRecentModelFileCount; ++i) {
        const std::string k = kLastFileKey + std::to_string(i);
        const std::string stored = key(kBackgroundModelsSection, k, settings);
        EXPECT_TRUE(stored.empty() || stored == "<absent>") << k << " holds " << stored;
    }
    make("Drive/old levels.tri");  // the drive is back
    RecentFiles next;
    next.ReadFromSettings();
    EXPECT_EQ(next.NumberOfFiles(), 0);
}

// Started without a settings folder on its command line, the program keeps
// the recent ground models in its own settings folder, beside the other
// settings it writes there, not in whatever folder it was started from: the
// list comes back when the program starts again from another folder.
TEST_F(RecentTest, WithNoSettingsFolderGivenModelsAreKeptInTheProgramsSettingsFolder) {
    const std::string model = make("Models/site survey.tri");
    gSysPath.clear();
    const fs::path before = fs::current_path();
    test::TempDir startedIn, laterIn;
    fs::create_directories(ProgramSettingsFolder());
    fs::current_path(startedIn.path());
    const std::string settings = RecentFiles::SettingsFile();
    EXPECT_EQ(settings, ProgramSettingsFolder() + "fluvanta.ini");
    RecentFiles models;
    models.AddFile(model, kBackgroundModelsSection, settings);
    EXPECT_FALSE(fs::exists(startedIn.path() / "fluvanta.ini"));
    fs::current_path(laterIn.path());
    RecentFiles next;
    next.ReadFromSettings();
    fs::current_path(before);
    ASSERT_EQ(next.NumberOfFiles(), 1);
    EXPECT_EQ(next.GetFilename(1), model);
    fs::remove(ProgramSettingsFolder() + "fluvanta.ini");
}

// A settings folder that cannot be made (a file stands in its place): every
// write of a recent list fails, the user is told once for that folder with
// the file named, the lists in memory stay right and the file standing there
// keeps its bytes. Another unwritable folder is told of in its turn.
// Each recent list that cannot be written tells the user so, naming its own
// file, when it is the first to meet the folder in this run.
TEST_F(RecentTest, EachRecentListThatCannotBeWrittenSaysSo) {
    const std::string network = make("Jobs/Estate/phase1.pvx");
    const std::string model = make("Models/site survey.tri");
    const std::string blocker = dir.file("Settings");
    test::writeFileBytes(blocker, "notes kept by the surveyor\r\n");
    struct Write {
        const char* name;
        const char* file;
        std::function<void()> run;
    };
    const std::vector<Write> writes = {
        {"a network opened", "recentfiles.ini", [&] { EditorRecentFiles().AddFile(network, "Estate"); }},
        {"a ground model loaded", "fluvanta.ini",
         [&] { RecentFiles().AddFile(model, kBackgroundModelsSection, RecentFiles::SettingsFile()); }},
        {"the model list emptied", "fluvanta.ini",
         [&] {
             RecentFiles models;
             models.AddFile(model, {}, {});
             models.PurgeFiles();
         }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        ResetFolderState();
        gSysPath = blocker + "/";
        ScriptedUi ui;
        UiOverride over(ui);
        ui.pushAnswer(vbOK);
        ASSERT_NO_THROW(w.run());
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Settings Not Saved");
        EXPECT_NE(boxes[0].text.find(blocker + "/" + w.file), std::string::npos) << boxes[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "notes kept by the surveyor\r\n");
    }
    ResetFolderState();
}

TEST_F(RecentTest, WritesIntoAFolderThatCannotBeMadeAreToldOnceAndLoseNothing) {
    ResetFolderState();
    const std::string network = make("Jobs/Estate/phase1.pvx"), later = make("Jobs/Estate/phase2.pvx");
    const std::string model = make("Models/site survey.tri");
    const std::string blocker = dir.file("Settings 1");
    test::writeFileBytes(blocker, "notes kept by the surveyor\r\n");
    gSysPath = blocker + "/";
    ScriptedUi ui;
    UiOverride over(ui);

    struct Write {
        const char* name;
        std::function<void()> run;
    };
    EditorRecentFiles networks;
    RecentFiles models;
    const std::vector<Write> writes = {
        {"a network opened", [&] { networks.AddFile(network, "Estate"); }},
        {"another network saved", [&] { networks.AddFile(later, "Estate"); }},
        {"a ground model loaded", [&] { models.AddFile(model, kBackgroundModelsSection, RecentFiles::SettingsFile()); }},
        {"the model list emptied", [&] { models.PurgeFiles(); }},
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(writes[i].name);
        if (i == 0) ui.pushAnswer(vbOK);
        ASSERT_NO_THROW(writes[i].run());
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Settings Not Saved");
        EXPECT_NE(boxes[0].text.find(blocker + "/recentfiles.ini"), std::string::npos) << boxes[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "notes kept by the surveyor\r\n");
        EXPECT_TRUE(fs::is_regular_file(blocker));
    }
    ASSERT_EQ(networks.NumberOfFiles(), 2);
    EXPECT_EQ(networks.GetFileByIndex(1), later);
    EXPECT_EQ(networks.GetFileByIndex(2), network);

    // A second folder that cannot be made is told of as well.
    const std::string other = dir.file("Settings 2");
    test::writeFileBytes(other, "x");
    gSysPath = other + "/";
    ui.pushAnswer(vbOK);
    networks.AddFile(network, "Estate");
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_NE(ui.boxes()[1].text.find(other + "/recentfiles.ini"), std::string::npos);

    // A folder that takes the write says nothing.
    gSysPath = dir.path().string() + "/";
    networks.AddFile(network, "Estate");
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(key("Estate", "1", ini), network);

    // Forgotten (as at a new run), the first folder is told of again.
    ResetFolderState();
    gSysPath = blocker + "/";
    ui.pushAnswer(vbOK);
    networks.AddFile(later, "Estate");
    EXPECT_EQ(ui.boxes().size(), 3u);
    ResetFolderState();
}

}  // namespace
}  // namespace fluvanta
