#include "common/Folders.h"

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <gtest/gtest.h>

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

class SupportFolder : public testing::Test {
protected:
    void SetUp() override {
        ResetProjectSettings();
        ResetFolderState();
        fs::create_directories(dir.path() / "home" / "Documents");
        fs::create_directories(dir.path() / "shared");
        fs::create_directories(dir.path() / "data");
        folders.personal = (dir.path() / "home" / "Documents").string();
        folders.commonAppData = (dir.path() / "shared").string();
        folders.programFilesCommon = (dir.path() / "data").string();
        gShellFolders = folders;
    }
    void TearDown() override {
        gShellFolders.reset();
        gAppPath.clear();
        ResetProjectSettings();
        ResetFolderState();
    }
    // The machine registry file with the maker's key holding `values`.
    void machineKey(const std::string& values) {
        writeFileBytes(machineFile, "[SOFTWARE\\Kyr Surveys]\r\n" + values);
    }
    std::string p(const std::string& rel) const { return (dir.path() / rel).string(); }

    TempDir dir;
    std::string machineFile = dir.file("machine-registry.txt");
    RegistryStore store{RegistryStore::Paths{dir.file("user-registry.txt"), machineFile}};
    RegistryOverride useStore{store};
    ScriptedUi scripted;
    UiOverride useUi{scripted};
    ShellFolderPaths folders;
};

}  // namespace

TEST_F(SupportFolder, DefaultsWithoutTheMakersKey) {
    SupportFolders f = FindSupportFolders();
    EXPECT_EQ(f.support, p("home/Documents") + "/Kyr Surveys/");
    EXPECT_FALSE(fs::exists(p("home/Documents/Kyr Surveys")));  // never created
    EXPECT_EQ(f.common, p("data") + "/Kyr Surveys");
    EXPECT_TRUE(fs::is_directory(f.common));                  // created
    EXPECT_FALSE(f.fellBack);
    EXPECT_TRUE(scripted.boxes().empty());

    // With a settings folder from the command line, that is the default.
    gSysPath = p("settings");
    EXPECT_EQ(Return_SysPath(), p("settings") + "/");
}

TEST_F(SupportFolder, RegistryValues) {
    fs::create_directories(p("Kyr/Support"));
    fs::create_directories(p("Kyr/Common"));
    struct Case {
        std::string values;
        std::string support, common;
    } cases[] = {
        {"\"ALLUSERS\"=dword:00000001\r\n", p("shared") + "/Kyr Surveys/", p("data") + "/Kyr Surveys"},
        {"\"ALLUSERS\"=sz:\"True\"\r\n", p("shared") + "/Kyr Surveys/", p("data") + "/Kyr Surveys"},
        {"\"ALLUSERS\"=sz:\"0\"\r\n", p("home/Documents") + "/Kyr Surveys/", p("data") + "/Kyr Surveys"},
        // Stored Windows-style, in another letter case: found, case of the disc kept.
        {"\"Support Path\"=sz:\"" + dir.path().string() + "\\\\KYR\\\\support\"\r\n\"Common Path\"=sz:\"" +
             p("Kyr/Common") + "\"\r\n",
         p("Kyr/Support") + "/", p("Kyr/Common")},
        // A missing common folder is left alone: nothing is created.
        {"\"Common Path\"=sz:\"" + p("Kyr/Gone") + "\"\r\n", p("home/Documents") + "/Kyr Surveys/", ""},
        // An expandable value names the folder through a variable (whose value holds a blank).
        {"\"Support Path\"=expand_sz:\"%KYR_TEST_ROOT%\\\\Kyr Data\\\\Support\"\r\n",
         p("Kyr Data/Support") + "/", p("data") + "/Kyr Surveys"},
    };
    fs::create_directories(p("Kyr Data/Support"));
    ::setenv("KYR_TEST_ROOT", dir.path().c_str(), 1);
    for (const auto& c : cases) {
        machineKey(c.values);
        SupportFolders f = FindSupportFolders();
        EXPECT_EQ(f.support, c.support) << c.values;
        EXPECT_EQ(f.common, c.common) << c.values;
        EXPECT_FALSE(f.fellBack) << c.values;
    }
    ::unsetenv("KYR_TEST_ROOT");
    EXPECT_FALSE(fs::exists(p("Kyr/Gone")));
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(SupportFolder, MissingSupportFolderFallsBackToTheSettingsFolderAndSaysSoOnce) {
    gSysPath = p("settings/");
    machineKey("\"Support Path\"=sz:\"" + p("NoSuchFolder") + "\"\r\n");
    scripted.pushAnswer(vbOK);
    SupportFolders f = FindSupportFolders();
    EXPECT_EQ(f.support, p("settings/"));
    EXPECT_TRUE(f.fellBack);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_NE(scripted.boxes()[0].text.find("NoSuchFolder"), std::string::npos);
    EXPECT_NE(scripted.boxes()[0].text.find(p("settings/")), std::string::npos);

    EXPECT_EQ(Return_SysPath(), p("settings/"));  // told once only
    EXPECT_EQ(scripted.boxes().size(), 1u);
}

// A "Support Path" naming a missing folder, with no settings folder given:
// the program's folder is read-only on an installed system, so the settings
// go to the user's documents default; the program's folder only when no
// documents folder is known at all.
TEST_F(SupportFolder, MissingSupportFolderWithoutSettingsFolderFallsBackToTheDocumentsDefault) {
    fs::create_directories(p("bin"));
    gAppPath = p("bin");
    machineKey("\"Support Path\"=sz:\"" + p("NoSuchFolder") + "\"\r\n");
    struct Case {
        bool documentsKnown;
        std::string support;
    } cases[] = {
        {true, p("home/Documents") + "/Kyr Surveys/"},
        {false, p("bin") + "/"},
    };
    for (const auto& c : cases) {
        ResetFolderState();
        ShellFolderPaths places = folders;
        if (!c.documentsKnown) places.personal.clear();
        gShellFolders = places;
        scripted.pushAnswer(vbOK);
        SupportFolders f = FindSupportFolders();
        EXPECT_EQ(f.support, c.support) << c.documentsKnown;
        EXPECT_TRUE(f.fellBack);
        ASSERT_FALSE(scripted.boxes().empty());
        EXPECT_NE(scripted.boxes().back().text.find(c.support), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(p("home/Documents/Kyr Surveys")));  // never created
}

TEST_F(SupportFolder, ErrorsGoToTheHandlerAndLeavingNeverGivesAnEmptyPath) {
    machineKey("\"ALLUSERS\"=sz:\"yes\"\r\n");
    std::vector<int> seen;
    auto next = [&](const RuntimeError& e) {
        seen.push_back(e.number());
        return 1;
    };
    EXPECT_EQ(Return_SysPath(next), p("home/Documents") + "/Kyr Surveys/");
    EXPECT_EQ(seen, std::vector<int>{13});

    auto leave = [](const RuntimeError&) { return 2; };
    scripted.pushAnswer(vbOK);
    SupportFolders f = FindSupportFolders(leave);
    EXPECT_EQ(f.support, p("home/Documents") + "/Kyr Surveys/");
    EXPECT_TRUE(f.fellBack);
    EXPECT_EQ(scripted.boxes().size(), 1u);

    // A common folder that cannot be made is an error for the handler too.
    seen.clear();
    writeFileBytes(p("plainfile"), "");
    folders.programFilesCommon = p("plainfile");
    gShellFolders = folders;
    machineKey("");
    EXPECT_EQ(Return_SysPath(next), p("home/Documents") + "/Kyr Surveys/");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], err::PathFileAccess);

    // Without a handler the user sees the error and the search goes on.
    ResetFolderState();
    scripted.pushAnswer(vbOK);
    EXPECT_EQ(Return_SysPath(), p("home/Documents") + "/Kyr Surveys/");
    EXPECT_EQ(scripted.boxes().back().title, "Error in Return_SysPath");
}

TEST_F(SupportFolder, NoDocumentsFolderAnywhereFallsBackToTheProgramFolder) {
    folders.personal.clear();
    gShellFolders = folders;
    gAppPath = p("bin");
    scripted.pushAnswer(vbOK);
    SupportFolders f = FindSupportFolders();
    EXPECT_EQ(f.support, p("bin") + "/");
    EXPECT_TRUE(f.fellBack);
    EXPECT_EQ(GetSupportFolder(), "");
}

TEST_F(SupportFolder, GetSupportFolder) {
    EXPECT_EQ(GetSupportFolder(), p("home/Documents") + "/Kyr Surveys");
    fs::create_directories(p("Sup"));
    machineKey("\"Support Path\"=sz:\"" + p("Sup") + "\"\r\n");
    EXPECT_EQ(GetSupportFolder(), p("Sup") + "/");
    gSysPath = p("set");
    EXPECT_EQ(SettingsFilePath("kyr.ini"), p("set") + "/kyr.ini");
}

TEST(Folders, MatchesWildcard) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"net.pvx", "*.PVX", true}, {"NET.PVX", "*.pvx", true}, {"net.pvx.bak", "*.pvx", false},
        {"README", "*.*", true},    {"a.ban", "?.ban", true},   {"ab.ban", "?.ban", false},
        {"x", "*", true},           {"abcabd", "*abd", true},  {"ab", "a*b*c", false},
        // Linux names may hold "*" and "?": the pattern's wildcards still match them.
        {"*x.pvx", "*.PVX", true},  {"a*b", "a*", true},       {"a?b", "a*b", true},
        {"*", "*.*", true},         {"a*b", "a?b", true},      {"a*b", "a*c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(Folders, ListingsAndTests) {
    TempDir dir;
    std::string top = dir.path().string() + "/";
    fs::create_directories(dir.path() / "Tex");
    fs::create_directories(dir.path() / "x.pvx");
    for (const char* f : {"a.BMP", "x.bmp.old", "Tex/B.bmp", "Tex/c.bmp.old", "net.pvx", "Logo.ban", "b.ban"})
        writeFileBytes(top + f, "");

    std::vector<std::string> paths;
    EXPECT_EQ(FindFilesByExtension(dir.path().string(), paths), 3);
    EXPECT_EQ(paths.size(), 1501u);
    EXPECT_EQ(paths[0], top + "a.BMP");
    EXPECT_EQ(paths[1], top + "x.bmp.old");
    EXPECT_EQ(paths[2], top + "Tex/B.bmp");  // case kept

    std::vector<std::string> names;
    EXPECT_EQ(ListFilesInFolder(dir.path().string(), "*.ban", names), 2);
    EXPECT_EQ(names[0], "b.ban");
    EXPECT_EQ(names[1], "Logo.ban");
    EXPECT_EQ(names.size(), 51u);

    EXPECT_TRUE(AnyFileMatches(top + "*.PVX"));
    EXPECT_FALSE(AnyFileMatches(top + "*.ndf"));
    EXPECT_FALSE(AnyFileMatches(top + "x.pvx\\*.*"));  // a folder, not a file

    EXPECT_TRUE(FolderExists(top));
    EXPECT_TRUE(FolderExists("/"));  // the root is kept whole, not cut to ""
    EXPECT_TRUE(FolderExists(top + "TEX\\"));
    EXPECT_FALSE(FolderExists(top + "net.pvx"));
    EXPECT_FALSE(FolderExists(""));
}

TEST(Folders, BrowseForFolderOpensAtTheStartFolder) {
    TempDir dir;
    fs::create_directories(dir.path() / "Jobs" / "Site A");
    std::string top = dir.path().string();
    ScriptedUi scripted;
    UiOverride useUi{scripted};
    struct Case {
        std::string start, opensAt;
    } cases[] = {
        {top + "/Jobs/Site A", top + "/Jobs/Site A"},
        {top + "\\JOBS\\site a\\", top + "/Jobs/Site A"},  // stored Windows path, other case
        {top + "/Jobs/Gone/Deeper", top + "/Jobs"},        // nearest existing parent
        {"", ""},
    };
    for (const auto& c : cases) {
        scripted.clearEvents();
        scripted.pushText(top + "/Jobs/");
        EXPECT_EQ(BrowseForFolder("Choose the job folder", c.start), top + "/Jobs") << c.start;
        ASSERT_EQ(scripted.boxes().size(), 1u);
        EXPECT_EQ(scripted.boxes()[0].kind, UiEvent::Kind::Folder);
        EXPECT_EQ(scripted.boxes()[0].title, "Choose the job folder");
        EXPECT_EQ(scripted.boxes()[0].detail, c.opensAt) << c.start;
    }
    scripted.pushText("");
    EXPECT_EQ(BrowseForFolder("Choose", top), "");  // cancelled
}

namespace {

std::size_t gWritesSeen = 0;
void countWrite(const std::string&, std::string_view, std::string_view) { ++gWritesSeen; }

}  // namespace

// The keys of one save written together: one write of the file when it takes
// them, told once for the folder (and false) when it does not, the others
// still written when one key is refused, and the disc left as it was when
// the file cannot be written at all.
TEST(Folders, SettingsWrittenTogetherAreWrittenOnceOrTold) {
    TempDir dir;
    ResetFolderState();
    ResetProfileState();
    ScriptedUi ui;
    UiOverride over(ui);
    const auto keys = [](const SettingsKeyWriter& put) {
        put("KML", "points", "1");
        put("KML", "bad=key", "x");  // a key no line can hold: refused
        put("KML", "lines", "0");
    };
    struct Case {
        const char* name;
        std::string file;
        bool blocked;  // a file stands where the folder should be
    } const cases[] = {
        {"a folder that takes the file", dir.file("Settings/fluvanta.ini"), false},
        {"a file in the folder's place", dir.file("Blocked/fluvanta.ini"), true},
    };
    fs::create_directories(dir.file("Settings"));
    writeFileBytes(dir.file("Blocked"), "kept\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFolderState();
        ui.clearEvents();
        gWritesSeen = 0;
        SetProfileWriteWatcher(countWrite);
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(WriteSettingsTogether(c.file, keys));
        SetProfileWriteWatcher(nullptr);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui.boxes()[0].text.find(c.file), std::string::npos);
        if (c.blocked) {
            EXPECT_EQ(gWritesSeen, 0u);
            EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("Blocked")), "kept\r\n");
        } else {
            EXPECT_EQ(gWritesSeen, 1u);
            EXPECT_EQ(ProfileString(c.file, "KML", "points", "?"), "1");
            EXPECT_EQ(ProfileString(c.file, "KML", "lines", "?"), "0");
        }
        // Told once for the folder: the next failed save says nothing.
        EXPECT_FALSE(WriteSettingsTogether(c.file, keys));
        EXPECT_EQ(ui.boxes().size(), 1u);
    }
    // Every key taken: true and nothing said.
    ResetFolderState();
    ui.clearEvents();
    EXPECT_TRUE(WriteSettingsTogether(cases[0].file, [](const SettingsKeyWriter& put) { put("KML", "geotags", "1"); }));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ProfileString(cases[0].file, "KML", "geotags", "?"), "1");

    // The same rule for a file edited in memory and saved at once.
    IniFile taken(cases[0].file);
    taken.setValue("KML", "altimode", "2");
    EXPECT_TRUE(SaveSettingsFile(taken));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ProfileString(cases[0].file, "KML", "altimode", "?"), "2");
    IniFile refused(cases[1].file);
    refused.setValue("KML", "altimode", "2");
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(SaveSettingsFile(refused));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find(cases[1].file), std::string::npos);
    EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("Blocked")), "kept\r\n");
    ResetFolderState();
    ResetProfileState();
}

// The places used when no test or caller has installed its own: an XDG
// variable that is set and not empty wins; one unset or empty falls back to
// the folder under HOME, and without HOME to nothing at all.
TEST(Folders, DefaultShellFoldersFollowTheEnvironment) {
    struct Var {
        const char* name;
        std::optional<std::string> was;
    } vars[] = {{"HOME", {}}, {"XDG_DESKTOP_DIR", {}}, {"XDG_DOCUMENTS_DIR", {}}, {"XDG_DATA_HOME", {}}};
    for (Var& v : vars)
        if (const char* s = std::getenv(v.name)) v.was = s;
    const auto put = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    struct Case {
        const char *home, *desktop, *documents, *data;
        std::string wantDesktop, wantPersonal, wantCommon;
    } const cases[] = {
        {"/home/ann", "/home/ann/Skrivebord", "/home/ann/Dokumenter", "/home/ann/.data", "/home/ann/Skrivebord",
         "/home/ann/Dokumenter", "/home/ann/.data"},
        {"/home/ann", nullptr, nullptr, nullptr, "/home/ann/Desktop", "/home/ann/Documents", "/home/ann/.local/share"},
        {"/home/ann", "", "", "", "/home/ann/Desktop", "/home/ann/Documents", "/home/ann/.local/share"},
        {nullptr, nullptr, nullptr, nullptr, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "(no HOME)");
        put("HOME", c.home);
        put("XDG_DESKTOP_DIR", c.desktop);
        put("XDG_DOCUMENTS_DIR", c.documents);
        put("XDG_DATA_HOME", c.data);
        ShellFolderPaths p = DefaultShellFolders();
        EXPECT_EQ(p.desktop, c.wantDesktop);
        EXPECT_EQ(p.personal, c.wantPersonal);
        EXPECT_EQ(p.programFilesCommon, c.wantCommon);
        EXPECT_EQ(p.fonts, "/usr/share/fonts");
        EXPECT_EQ(p.commonAppData, "/var/lib");
    }
    for (const Var& v : vars) put(v.name, v.was ? v.was->c_str() : nullptr);
}

// A settings folder that cannot be written is told about once, whichever of
// its files failed; another such folder is told about in its own right. And
// a save whose every key is well formed but whose file cannot be written is
// still a failure, not a silent success.
TEST(Folders, UnwritableSettingsAreToldOncePerFolder) {
    TempDir dir;
    ResetFolderState();
    ResetProfileState();
    ScriptedUi ui;
    UiOverride over(ui);
    writeFileBytes(dir.file("Site 1"), "kept\r\n");
    writeFileBytes(dir.file("Site 2"), "kept\r\n");
    const auto oneKey = [](const SettingsKeyWriter& put) { put("KML", "points", "1"); };
    struct Case {
        std::string file;
        std::size_t toldSoFar;
        bool told;
    } const cases[] = {  // two folders whose names differ only in their last letter
        {dir.file("Site 1/fluvanta.ini"), 1, true},
        {dir.file("Site 1/kml.ini"), 1, false},  // same folder, another file: not told again
        {dir.file("Site 2/fluvanta.ini"), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(WriteSettingsTogether(c.file, oneKey));
        ASSERT_EQ(ui.boxes().size(), c.toldSoFar);
        if (c.told) {
            EXPECT_NE(ui.boxes().back().text.find(c.file), std::string::npos);
        }
    }
    EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("Site 1")), "kept\r\n");
}
