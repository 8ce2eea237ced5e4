#include "common/files/FileDialogModel.h"

#include <filesystem>
#include <optional>

#include "common/files/FileList.h"
#include "common/ProjectSettings.h"
#include "common/RegistryProfile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "platform/runtime/Text.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

// A project tree: Proj/{Coord, Psion, Reports/, net1.pvx, Old.PVX, notes.txt}.
struct DialogTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    std::string proj;

    void SetUp() override {
        ResetProjectSettings();
        gRecentDocsFolder = dir.file("Recent");
        fs::create_directories(dir.path() / "Proj" / "Coord");
        fs::create_directories(dir.path() / "Proj" / "Reports");
        for (const char* f : {"Proj/net1.pvx", "Proj/Old.PVX", "Proj/notes.txt"}) test::writeFileBytes(dir.file(f), "x");
        proj = dir.file("Proj");
        gProjectFolder = proj;
    }
    void TearDown() override {
        ResetProjectSettings();
        gRecentDocsFolder.clear();
        ResetHistoryPanelHooks();
    }
    std::string stored(const std::string& key) {
        return Ini2Registry{}.ReadFromRegistry(kFileDialogSection, key, kFileDialogProfile, "Not Found");
    }
};

TEST_F(DialogTest, TypesSetTheMaskAndSurveyTypesMoveToProjectFolders) {
    FileDialogModel d;
    EXPECT_EQ(d.typeNames(), (std::vector<std::string>{"All Files (*.*)"}));
    EXPECT_EQ(d.list().FileMask(), "*.*");
    d.FileTypes("Network Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    EXPECT_EQ(d.typeNames().size(), 2u);
    EXPECT_EQ(d.list().FileMask(), "*.PVX");
    EXPECT_FALSE(d.showImageVisible());
    std::vector<std::string> names;
    for (const auto& item : d.list().Items()) names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Coord", "Reports", "net1.pvx", "Old.PVX"}));

    d.setTypeList({"COORDINATE FILES (*.GPF)", "All Files (*.*)"}, 0);
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    EXPECT_TRUE(d.backEnabled());
    EXPECT_EQ(d.statusText(), "Path: " + proj + "/Coord");
    d.backClick();
    EXPECT_EQ(d.filePath(), proj);
    EXPECT_FALSE(d.backEnabled());
    // A selection beyond the types given selects none: the list shows all files.
    d.setTypeList({"Network Files (*.pvx)"}, 1);
    EXPECT_EQ(d.typeIndex(), -1);
    EXPECT_EQ(d.TypeMask(), "*.*");
}

// Each survey type, in any letter case, moves the list to its project
// sub-folder and offers the way back; the section and string types go to the
// geometry sub-folder when there is one, else to the project folder. Any
// other type leaves the list where it is.
TEST_F(DialogTest, EverySurveyTypeMovesTheListToItsProjectSubFolder) {
    fs::create_directories(dir.path() / "Proj" / "Psion");
    fs::create_directories(dir.path() / "Proj" / "Geometry");
    fs::create_directories(dir.path() / "Proj" / "Reports" / "Issue 2");
    struct Case {
        const char* type;
        const char* geodFolder;
        std::string folder;
    } cases[] = {
        {"Coordinate Files (*.gpf)", "", proj + "/Coord"},
        {"CO-ORDINATE FILES (*.GPF)", "", proj + "/Coord"},
        {"Ground Plot Files (*.gpf)", "", proj + "/Coord"},
        {"Coordinate Files (*.gpf) Version 1", "", proj + "/Coord"},
        {"coordinate files (version 1) (*.gpf)", "", proj + "/Coord"},
        {"Psion Data Files (*.pdf)", "", proj + "/Psion"},
        {"OBSERVATION FILES (*.PDF)", "", proj + "/Psion"},
        {"Section Files (*.sec)", "Geometry", proj + "/Geometry"},
        {"STRING FILE (*.NST)", "Geometry", proj + "/Geometry"},
        {"Section Files (*.ogl)", "Geometry", proj + "/Geometry"},
        {"String File (*.nst)", "", proj},
        {"String File (*.nst)", "Missing", proj},
        {"Network Files (*.pvx)", "Geometry", proj + "/Reports/Issue 2"},
        {"Coordinate Files (*.gpf *.txt)", "", proj + "/Reports/Issue 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        gGeodFolder = c.geodFolder;
        FileDialogModel d;
        d.setFilePath(proj + "/Reports/Issue 2");
        d.setTypeList({c.type, "All Files (*.*)"}, 0);
        EXPECT_EQ(d.filePath(), c.folder);
        EXPECT_EQ(d.backEnabled(), c.folder != proj + "/Reports/Issue 2");
        EXPECT_EQ(d.backFolder(), c.folder != proj + "/Reports/Issue 2" ? proj + "/Reports/Issue 2" : "");
    }
}

TEST_F(DialogTest, PresetFolderAndNameAndTheChosenPath) {
    FileDialogModel d;
    // A stored Windows path in other letter case finds the folder.
    d.setFilePath(dir.path().string() + "\\PROJ\\reports\\");
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_FALSE(d.backEnabled());
    d.setFileName("new.pvx");  // a bare name: the project folder
    EXPECT_EQ(d.filePath(), proj);
    EXPECT_EQ(d.txtFileName(), "new.pvx");
    EXPECT_EQ(d.fileName(), proj + "/new.pvx");
    // A preset name can be accepted at once, and the status line names the
    // folder the name will be saved in.
    EXPECT_TRUE(d.okEnabled());
    EXPECT_EQ(d.statusText(), "Path: " + proj);
    d.setFileName(proj + "/Reports/r1.txt");
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_EQ(d.statusText(), "Path: " + proj + "/Reports");
    EXPECT_EQ(d.txtFileName(), "r1.txt");
    EXPECT_EQ(d.fileName(), proj + "/Reports/r1.txt");
    d.setTxtFileName("");
    EXPECT_EQ(d.fileName(), "");
    EXPECT_FALSE(d.okEnabled());
    d.setTxtFileName(proj + "/net1.pvx");
    EXPECT_EQ(d.fileName(), proj + "/net1.pvx");
    // The list at the root: a typed relative path holds the list's folder "/",
    // and being a legal path it is taken below the root, not below the
    // program's working folder.
    d.setFilePath("/");
    d.setTxtFileName("fluvanta-not-made/new.pvx");
    EXPECT_EQ(d.fileName(), "/fluvanta-not-made/new.pvx");
    d.setFilePath(proj);

    d.list().GoToSpecialFolder(CSIDL_DRIVES);
    d.onFolderChange();
    d.setTxtFileName("nothing-here.pvx");
    EXPECT_EQ(d.fileName(), "");
    EXPECT_FALSE(d.okEnabled());
    EXPECT_EQ(d.statusText(), "Path: Computer");
}

TEST_F(DialogTest, OpenAcceptance) {
    FileDialogModel d;
    d.setFilePath(proj);
    d.setTxtFileName("reports");  // a listed folder, in other case
    EXPECT_FALSE(d.okClick());
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_EQ(d.txtFileName(), "");
    EXPECT_TRUE(d.backEnabled());

    d.setTxtFileName("no-such-file.pvx");
    EXPECT_FALSE(d.okClick());
    EXPECT_FALSE(d.OK_Pressed());
    EXPECT_TRUE(ui.events().empty());

    // The whole path of a folder not in the list: the list moves there, and
    // Back leads to the folder left.
    fs::create_directories(dir.file("Elsewhere"));
    d.setTxtFileName(dir.file("Elsewhere"));
    EXPECT_FALSE(d.okClick());
    EXPECT_EQ(d.filePath(), dir.file("Elsewhere"));
    EXPECT_EQ(d.statusText(), "Path: " + dir.file("Elsewhere"));
    EXPECT_EQ(d.txtFileName(), "");
    EXPECT_EQ(d.backFolder(), proj + "/Reports");
    EXPECT_TRUE(d.backEnabled());
    d.backClick();

    d.setTxtFileName(proj + "/net1.pvx");  // an existing file outside the list
    EXPECT_TRUE(d.okClick());
    EXPECT_TRUE(d.OK_Pressed());
    EXPECT_EQ(d.fileName(), proj + "/net1.pvx");
    // The chosen file is offered again under "Recently Used".
    EXPECT_TRUE(fs::exists(dir.path() / "Recent" / "net1.pvx.lnk"));

    // A file clicked in the list, or double-clicked, is the one chosen,
    // whatever was typed before; a folder clicked leaves the name box alone.
    FileDialogModel list;
    list.setFilePath(proj);
    std::optional<FileListItem> net1 = list.FindListItem("net1.pvx"), reports = list.FindListItem("Reports");
    ASSERT_TRUE(net1 && reports);
    list.setTxtFileName("Old.PVX");
    list.onItemClick(*reports);
    EXPECT_EQ(list.txtFileName(), "Old.PVX");
    list.onItemClick(*net1);
    EXPECT_EQ(list.txtFileName(), "net1.pvx");
    list.setTxtFileName("Old.PVX");
    EXPECT_TRUE(list.onDblClick(&*net1));
    EXPECT_EQ(list.fileName(), proj + "/net1.pvx");
}

TEST_F(DialogTest, SaveAcceptance) {
    struct Case {
        std::string typed;
        bool accepted;
        std::string chosen;  // fileName() after acceptance
        std::string folderAfter;
    } cases[] = {
        {"report", true, proj + "/report.pvx", proj},
        {"report.PVX", true, proj + "/report.PVX", proj},
        {"net1.pvx", true, proj + "/net1.pvx", proj},
        {"Reports", false, "", proj + "/Reports"},
        {proj + "/Reports/new", true, proj + "/Reports/new.pvx", proj + "/Reports"},
        {proj + "/NoFolder/new", false, "", proj},
        {"sub/new", false, "", proj},
        // A folder that is not listed, typed whole: a file of its name with the
        // type's extension, beside it.
        {dir.file("Elsewhere"), true, dir.file("Elsewhere") + ".pvx", proj},
    };
    fs::create_directories(dir.file("Elsewhere"));
    for (const auto& c : cases) {
        FileDialogModel d;
        d.setSaveMode(true);
        d.FileTypes("Fluvanta Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
        d.setFilePath(proj);
        d.setTxtFileName(c.typed);
        EXPECT_EQ(d.okClick(), c.accepted) << c.typed;
        EXPECT_EQ(d.OK_Pressed(), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(d.fileName(), c.chosen) << c.typed;
        }
        EXPECT_EQ(d.filePath(), c.folderAfter) << c.typed;
        EXPECT_EQ(d.statusText(), "Path: " + c.folderAfter) << c.typed;
        // Moving into a folder, and only that, offers the way back.
        EXPECT_EQ(d.backEnabled(), !c.accepted && c.folderAfter != proj) << c.typed;
    }
    // Save pressed while the list shows the computer does nothing at all: no
    // file is taken, the list stays where it is, the name stays typed.
    FileDialogModel computer;
    computer.setSaveMode(true);
    computer.FileTypes("Fluvanta Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    computer.setFilePath(proj);
    computer.list().GoToSpecialFolder(CSIDL_DRIVES);
    computer.onFolderChange();
    computer.setTxtFileName("report");
    EXPECT_FALSE(computer.okClick());
    EXPECT_FALSE(computer.OK_Pressed());
    EXPECT_EQ(computer.list().CurrentFolder(), kComputerFolder);
    EXPECT_EQ(computer.txtFileName(), "report");
    FileDialogModel all;
    all.setSaveMode(true);
    all.FileTypes("All Files (*.*)|*.*");
    all.setFilePath(proj);
    all.setTxtFileName("plain");
    EXPECT_TRUE(all.okClick());
    EXPECT_EQ(all.fileName(), proj + "/plain");
}

TEST_F(DialogTest, SaveWritesANoteWhenNotesAreGiven) {
    std::vector<std::string> notes;
    gHistoryNoteWriter = [&](const std::string& file, const std::string&, std::int32_t group, const std::string& detail,
                             std::int16_t event) {
        notes.push_back(file + "|" + std::to_string(group) + "/" + std::to_string(event) + "|" + detail);
    };
    FileDialogModel d;
    d.setSaveMode(true);
    d.setFilePath(proj);
    d.setNotes("checked levels");
    d.setTxtFileName("a.txt");
    ASSERT_TRUE(d.okClick());
    // A note: group 14, event 0.
    EXPECT_EQ(notes, (std::vector<std::string>{proj + "/a.txt|14/0|checked levels"}));
}

TEST_F(DialogTest, StateIsStoredOnOkAndCancelAndReadBack) {
    {
        FileDialogModel d;
        d.setFilePath(proj + "/Reports");
        d.AddCustomFolder("/custom/one");
        d.setPlacesGroup(3);
        d.setGeometry({100, 200, 7000, 9000});
        d.cancelClick();
        EXPECT_FALSE(d.OK_Pressed());
    }
    EXPECT_EQ(stored("FolderVisited 1"), "");  // the key exists, the value does not
    EXPECT_EQ(stored("LastDirUsed"), proj + "/Reports/");
    EXPECT_EQ(stored("Custom 1"), "/custom/one");
    EXPECT_EQ(stored("Custom 2"), "");
    EXPECT_EQ(stored("Last Tab"), "3");
    EXPECT_EQ(stored("Width"), "9000");
    {
        FileDialogModel d;
        EXPECT_EQ(d.lastFolderUsed(), proj + "/Reports/");
        EXPECT_EQ(d.customFolders()[1], "/custom/one");
        EXPECT_EQ(d.placesGroup(), 3);
        EXPECT_EQ(d.geometry().left.value_or(-1), 100);
        // Accepting in two folders: the newest first; a folder visited again
        // in other letter case keeps its place.
        for (const std::string& folder : {proj, proj + "/Reports", proj}) {
            d.setFilePath(folder);
            d.setTxtFileName(proj + "/net1.pvx");
            ASSERT_TRUE(d.okClick());
        }
    }
    EXPECT_EQ(stored("FolderVisited 1"), proj + "/Reports");
    EXPECT_EQ(stored("FolderVisited 2"), proj);
    EXPECT_EQ(stored("FolderVisited 3"), "");
}

// Every value under its own name: the window's four numbers, the preview
// button while it is offered, and all ten custom slots, a cleared slot as an
// empty text. Ten visited folders stored and an eleventh accepted in: the new
// one is value 1, the others move down one, and the oldest is dropped.
TEST_F(DialogTest, EveryValueIsStoredUnderItsNameAndTheVisitedListKeepsTen) {
    Ini2Registry reg;
    auto put = [&](const std::string& key, const std::string& value) {
        reg.Write2Registriy(kFileDialogSection, key, value, kFileDialogProfile);
    };
    for (int n = 1; n <= kVisitedFolderCount; ++n) put("FolderVisited " + std::to_string(n), "/jobs/A12 Site " + std::to_string(n));
    put("Custom 9", "/jobs/Shared Drawings");
    put("Custom 10", "/jobs/Old Archive");
    put("Show Thumbs", "1");
    {
        FileDialogModel d;
        EXPECT_TRUE(d.showImagePressed());
        EXPECT_EQ(d.customFolders()[10], "/jobs/Old Archive");
        d.setCustomFolder(10, "");  // the user removed the tenth custom folder
        d.setShowImagePressed(false);
        d.setGeometry({1440, 2880, 7515, 11280});  // left, top, height, width
        d.setFilePath(proj);
        d.setTxtFileName("net1.pvx");
        ASSERT_TRUE(d.okClick());
        EXPECT_EQ(d.visitedFolders().size(), static_cast<std::size_t>(kVisitedFolderCount));
    }
    EXPECT_EQ(stored("Left"), "1440");
    EXPECT_EQ(stored("Top"), "2880");
    EXPECT_EQ(stored("Height"), "7515");
    EXPECT_EQ(stored("Width"), "11280");
    EXPECT_EQ(stored("Show Thumbs"), "0");
    EXPECT_EQ(stored("Custom 9"), "/jobs/Shared Drawings");
    EXPECT_EQ(stored("Custom 10"), "");
    EXPECT_EQ(stored("FolderVisited 1"), proj);
    for (int n = 2; n <= kVisitedFolderCount; ++n)
        EXPECT_EQ(stored("FolderVisited " + std::to_string(n)), "/jobs/A12 Site " + std::to_string(n - 1)) << n;
    EXPECT_EQ(stored("FolderVisited 11"), "");  // the key exists, this value does not
    {
        // The preview button hidden (types given by a filter): the stored
        // value stays as it was, whatever the button shows.
        put("Show Thumbs", "1");
        FileDialogModel d;
        d.FileTypes("Network Files (*.pvx)|*.pvx");
        d.setShowImagePressed(false);
        d.cancelClick();
    }
    EXPECT_EQ(stored("Show Thumbs"), "1");
}

TEST_F(DialogTest, AbsentAndRoundedStoredValues) {
    Ini2Registry reg;
    struct Case {
        const char* lastTab;
        int group;
    } cases[] = {{"NOT FOUND", 2}, {"", 2}, {"2.5", 2}, {"3.5", 4}, {"3", 3}};
    for (const auto& c : cases) {
        reg.Write2Registriy(kFileDialogSection, "Last Tab", c.lastTab, kFileDialogProfile);
        FileDialogModel d;
        EXPECT_EQ(d.placesGroup(), c.group) << c.lastTab;
    }
    reg.Write2Registriy(kFileDialogSection, "LastDirUsed", "not found", kFileDialogProfile);
    FileDialogModel d;
    EXPECT_EQ(d.lastFolderUsed(), "");
}

// One stored number that cannot be read (a window place beyond a Double, a
// group no int holds) is no error: the dialog opens without a message, with
// the user's custom and visited folders, and closing it keeps them stored.
TEST_F(DialogTest, AStoredNumberThatCannotBeReadLosesNoFolders) {
    Ini2Registry reg;
    auto put = [&](const std::string& key, const std::string& value) {
        reg.Write2Registriy(kFileDialogSection, key, value, kFileDialogProfile);
    };
    put("FolderVisited 1", proj + "/Reports");
    put("Custom 3", "/jobs/Shared Drawings");
    put("Left", "1e400");
    put("Last Tab", "1e10");
    ui.pushAnswer(vbCancel);  // for a message that should not come
    {
        FileDialogModel d;
        EXPECT_EQ(ui.pending(), 1u) << "a message was shown";
        EXPECT_EQ(d.customFolders()[3], "/jobs/Shared Drawings");
        EXPECT_EQ(d.visitedFolders(), std::vector<std::string>{proj + "/Reports"});
        EXPECT_EQ(d.placesGroup(), kDefaultPlacesGroup);
        d.setFilePath(proj);
        d.cancelClick();
    }
    EXPECT_EQ(stored("Custom 3"), "/jobs/Shared Drawings");
    EXPECT_EQ(stored("FolderVisited 1"), proj + "/Reports");
    EXPECT_EQ(stored("Last Tab"), "2");
}

TEST_F(DialogTest, ThePlacesAreTheHomeDesktopDocumentsAndTheFileSystem) {
    const std::string home = dir.file("home");
    fs::create_directories(dir.path() / "home" / "Documents");
    test::ScopedEnv h("HOME", home);
    test::ScopedEnv desktop("XDG_DESKTOP_DIR", dir.file("home/Desktop"));  // not there: home instead
    test::ScopedEnv docs("XDG_DOCUMENTS_DIR", dir.file("home/Documents"));
    FileDialogModel d;
    d.setFilePath(proj);
    const struct {
        int entry;
        std::string folder;
    } cases[] = {{1, home}, {2, home}, {3, dir.file("home/Documents")}, {4, "/"}, {6, proj}};
    d.setFilePath(proj);
    for (const auto& c : cases) {
        d.placeClick(1, c.entry);
        EXPECT_EQ(fs::path(d.list().CurrentFolder()), fs::path(c.folder)) << c.entry;
    }
    test::ScopedEnv gone("XDG_DOCUMENTS_DIR", dir.file("home/Gone"));  // not there: home instead
    d.placeClick(1, 3);
    EXPECT_EQ(fs::path(d.list().CurrentFolder()), fs::path(home));
}

TEST_F(DialogTest, ShortcutsInRecentlyUsedLeadToTheirTarget) {
    FileDialogModel d;
    d.FileTypes("Network Files (*.pvx)|*.pvx");
    d.setFilePath(proj);
    d.setTxtFileName("net1.pvx");
    ASSERT_TRUE(d.okClick());  // leaves Recent/net1.pvx.lnk

    FileDialogModel again;
    again.FileTypes("Network Files (*.pvx)|*.pvx");
    again.placeClick(1, 5);
    EXPECT_EQ(again.list().FileMask(), "*.PVX.lnk");
    auto items = again.list().Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "net1.pvx.lnk");
    EXPECT_TRUE(again.onDblClick(&items[0]));
    EXPECT_EQ(again.filePath(), proj);
    EXPECT_EQ(again.statusText(), "Path: " + proj);
    EXPECT_EQ(again.list().FileMask(), "*.PVX");
    EXPECT_EQ(again.fileName(), proj + "/net1.pvx");
}

// The history panel follows the folder shown. A preset folder inside the
// project, named in any letter case, shows that folder's history: its path in
// lower case less the project folder, "/reports". The project place shows the
// history of the chosen type's files: the mask "*.PVX" less its "*". A folder
// outside the project shows none.
TEST_F(DialogTest, ThePanelShowsTheHistoryOfTheFolderReached) {
    std::vector<std::string> subjects;
    gHistoryGridFill = [&](const std::string& subject, Grid&) { subjects.push_back(subject); };
    fs::create_directories(dir.file("Elsewhere"));
    FileDialogModel d;
    d.FileTypes("Network Files (*.pvx)|*.pvx|All Files (*.*)|*.*");
    subjects.clear();
    d.setFilePath(dir.path().string() + "/PROJ/Reports");
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_EQ(subjects, (std::vector<std::string>{"/reports"}));
    subjects.clear();
    d.placeClick(2, 1);
    EXPECT_EQ(d.filePath(), proj);
    EXPECT_EQ(subjects, (std::vector<std::string>{".PVX"}));
    subjects.clear();
    d.setFilePath(dir.file("Elsewhere"));
    EXPECT_TRUE(subjects.empty());
    // A preset path does the same as a preset folder.
    d.setFileName(proj + "/Reports/Issue 2.pvx");
    EXPECT_EQ(subjects, (std::vector<std::string>{"/reports"}));
    subjects.clear();
    d.setFileName(dir.file("Elsewhere") + "/Issue 2.pvx");
    EXPECT_TRUE(subjects.empty());
}

// Each place that opens a folder shows that folder's history: its path in
// lower case less the project folder ("/coord" for Proj/Coord). The geometry
// place shows none while the project names no geometry sub-folder.
TEST_F(DialogTest, EachPlaceShowsTheHistoryOfItsFolder) {
    std::vector<std::string> subjects;
    gHistoryGridFill = [&](const std::string& subject, Grid&) { subjects.push_back(subject); };
    fs::create_directories(dir.path() / "Proj" / "Psion");
    Ini2Registry{}.Write2Registriy(kFileDialogSection, "LastDirUsed", proj + "/Coord/", kFileDialogProfile);
    Ini2Registry{}.Write2Registriy(kFileDialogSection, "FolderVisited 1", proj + "/Psion", kFileDialogProfile);
    FileDialogModel d;
    d.setFilePath(proj + "/Reports");  // the initial folder
    d.setCustomFolder(1, proj + "/Coord");
    struct Case {
        int group, entry;
        std::string folder;
        std::vector<std::string> history;
    } cases[] = {
        {1, 7, proj + "/Coord", {"/coord"}},    // Last Directory
        {1, 6, proj + "/Reports", {"/reports"}},  // Initial Directory
        {2, 2, proj + "/Coord", {"/coord"}},
        {2, 3, proj + "/Psion", {"/psion"}},
        {2, 4, proj, {}},                       // Geometry Directory, none named
        {3, 1, proj + "/Psion", {"/psion"}},    // the newest visited folder
        {4, 1, proj + "/Coord", {"/coord"}},    // the first custom folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.entry));
        d.setFilePath(proj + "/Reports");
        subjects.clear();
        d.placeClick(c.group, c.entry);
        EXPECT_EQ(d.filePath(), c.folder);
        EXPECT_EQ(subjects, c.history);
    }
    // A place left the computer: a new name typed there can now be accepted.
    d.list().GoToSpecialFolder(CSIDL_DRIVES);
    d.onFolderChange();
    d.setTxtFileName("Issue 3.pvx");
    EXPECT_FALSE(d.okEnabled());
    d.placeClick(2, 1);
    EXPECT_TRUE(d.okEnabled());
}

TEST_F(DialogTest, ProjectPlacesAndCustomFolders) {
    FileDialogModel d;
    d.placeClick(2, 2);
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    d.placeClick(2, 1);
    EXPECT_EQ(d.filePath(), proj);
    EXPECT_TRUE(d.backEnabled());
    d.setCustomFolder(1, proj + "/Reports");
    d.setCustomFolder(3, proj + "/Coord");
    d.placeClick(4, 2);  // the second entry shows slot 3
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    d.placeClick(4, 3);  // there is no third entry: the list stays
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    d.setCustomFolder(0, proj + "/Reports");  // slot 0 is never used
    EXPECT_EQ(d.customFolders()[0], "");
    FileDialogModel last;
    last.setCustomFolder(10, proj + "/Reports");  // the tenth slot alone: the first entry
    last.placeClick(4, 1);
    EXPECT_EQ(last.filePath(), proj + "/Reports");
    d.AddCustomFolder(proj + "/REPORTS");  // already there in other case
    EXPECT_EQ(d.customFolders()[2], "");

    // Each folder added goes into slot 1 and moves the others down by one;
    // an eleventh drops the folder of slot 10.
    FileDialogModel many;
    for (int n = 1; n <= 11; ++n) many.AddCustomFolder("/jobs/A12 Site " + std::to_string(n));
    for (int slot = 1; slot <= kCustomFolderCount; ++slot)
        EXPECT_EQ(many.customFolders()[static_cast<std::size_t>(slot)], "/jobs/A12 Site " + std::to_string(12 - slot))
            << slot;
    // Slot 10's folder, in other case, is one already: nothing moves.
    many.AddCustomFolder("/JOBS/a12 site 2");
    EXPECT_EQ(many.customFolders()[1], "/jobs/A12 Site 11");
    EXPECT_EQ(many.customFolders()[10], "/jobs/A12 Site 2");
    d.upOneLevelClick();
    EXPECT_EQ(d.filePath(), proj);
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A list that shows fixed entries, as the shell's list does with extensions
// hidden ("net1" for net1.pvx).
class FixedList : public FileList {
public:
    explicit FixedList(std::vector<FileListItem> items) : items_(std::move(items)) {}
    std::string CurrentFolder() const override { return "/jobs"; }
    void setCurrentFolder(const std::string&) override {}
    std::string FileMask() const override { return mask_; }
    void setFileMask(const std::string& mask) override { mask_ = mask; }
    std::string FolderDisplayName() const override { return "jobs"; }
    void UpOneLevel() override {}
    void GoToSpecialFolder(std::int32_t) override {}
    bool CreateFolder(const std::string&) override { return false; }
    std::vector<FileListItem> Items() const override { return items_; }

private:
    std::vector<FileListItem> items_;
    std::string mask_ = "*.*";
};

TEST_F(DialogTest, HiddenExtensionsLetATypedNameFindItsBareListEntry) {
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    struct Case {
        const char* label;
        std::optional<RegValue> hideFileExt;
        bool hidden;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},       {"empty", RegValue::sz(""), false},
        {"text 0", RegValue::sz("0"), false},  {"text 1", RegValue::sz("1"), true},
        {"dword 1", RegValue::dword(1), true}, {"dword 0", RegValue::dword(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store.deleteValue(HKEY_CURRENT_USER, key, "HideFileExt");
        if (c.hideFileExt) {
            store.createKey(HKEY_CURRENT_USER, key);
            ASSERT_EQ(store.setValue(HKEY_CURRENT_USER, key, "HideFileExt", *c.hideFileExt), 0);
        }
        EXPECT_EQ(FileDialogModel::DoesWindowsHideFileExtensions(), c.hidden);

        FileDialogModel d(std::make_unique<FixedList>(std::vector<FileListItem>{
            {"net1", "/jobs/net1.pvx", false}, {"Coord", "/jobs/Coord", true}}));
        d.FileTypes("Fluvanta Files (*.pvx)|*.pvx");
        d.setTxtFileName("NET1.pvx");
        auto found = d.FindandReturnFileName();
        EXPECT_EQ(found.has_value(), c.hidden);
        if (found) {
            EXPECT_EQ(found->path, "/jobs/net1.pvx");
        }
        // The bare name is found either way.
        d.setTxtFileName("net1");
        EXPECT_TRUE(d.FindandReturnFileName().has_value());
    }
}

// Names on the disc are UTF-8; the program's text is Windows-1252.
TEST_F(DialogTest, NonAsciiNamesAreListedInTheProgramsTextAndOpenAsOnTheDisc) {
    struct Case {
        const char* disc;
        const char* listed;
    };
    const Case cases[] = {
        {"caf\xC3\xA9.pvx", "caf\xE9.pvx"},        // é has a Windows-1252 byte
        {"5\xC2\xB0 fall.pvx", "5\xB0 fall.pvx"},  // so has °
        {"\xCE\xA9mega.pvx", "\xCE\xA9mega.pvx"},  // Ω has none: the disc bytes stay
        {"old\xB0.pvx", "old\xB0.pvx"},            // not UTF-8: already the program's text
        {"plain.pvx", "plain.pvx"},
        {"\xC3\x89" "cole.pvx", "\xC9" "cole.pvx"},  // the first letter beyond ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiscNameToText(c.disc), c.listed) << c.disc;
        test::writeFileBytes(proj + "/" + c.disc, "x");
    }
    EXPECT_TRUE(HoldsUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(HoldsUtf8("caf\xE9"));
    EXPECT_FALSE(HoldsUtf8("plain"));
    EXPECT_TRUE(HoldsUtf8("plan \xF0\x9F\x93\x90"));  // four bytes
    EXPECT_TRUE(HoldsUtf8("5 \xE2\x82\xAC.pvx"));  // three bytes (the euro sign)
    EXPECT_FALSE(HoldsUtf8("caf\xC3\xA9\x80"));  // a stray continuation byte after a good letter
    EXPECT_FALSE(HoldsUtf8("caf\xC1\xA9"));      // é written in two bytes where one would do (overlong)
    EXPECT_FALSE(HoldsUtf8("caf\xC3\x41"));      // a lead byte followed by a plain letter

    FileDialogModel d;
    d.setFilePath(proj + "/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc);
        auto item = d.FindListItem(c.listed);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->name, c.listed);
        EXPECT_EQ(item->path, proj + "/" + c.disc);
        // Given as the disc has it (a shortcut's target, a name put back after
        // an acceptance), the same entry.
        auto byDisc = d.FindListItem(c.disc);
        ASSERT_TRUE(byDisc);
        EXPECT_EQ(byDisc->path, proj + "/" + c.disc);
        // Typed in the program's text (or in another case), the file chosen
        // is the one on the disc.
        d.setTxtFileName(UCase(c.listed));
        auto typed = d.FindandReturnFileName();
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->path, proj + "/" + c.disc);
    }
    // Accepted in open or save mode, the name box holds the disc's name.
    for (bool save : {false, true}) {
        FileDialogModel m;
        m.setSaveMode(save);
        m.setFilePath(proj + "/");
        m.setTxtFileName("CAF\xC9.PVX");
        ASSERT_TRUE(m.okClick());
        EXPECT_EQ(m.fileName(), proj + "/caf\xC3\xA9.pvx");
    }
}

// Writing the folder or the name of a new choice leaves nothing to go back
// to; only the first activation puts the focus into the name box.
TEST_F(DialogTest, BackIsDisabledAfterAPresetAndTheFocusMovesOnce) {
    FileDialogModel d;
    d.setFilePath(proj);
    d.upOneLevelClick();
    ASSERT_TRUE(d.backEnabled());
    d.setFileName(proj + "/Reports/issue.pvx");
    EXPECT_FALSE(d.backEnabled());
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_EQ(d.txtFileName(), "issue.pvx");
    d.upOneLevelClick();
    ASSERT_TRUE(d.backEnabled());
    d.setFilePath(proj + "/Coord");
    EXPECT_FALSE(d.backEnabled());
    d.backClick();  // nothing to go back to
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    EXPECT_TRUE(d.activate());
    EXPECT_FALSE(d.activate());
    EXPECT_TRUE(d.activatedOnce());
}

// The newest folder accepted in is the first place of the recent folders.
TEST_F(DialogTest, RecentFoldersOpenFromTheNewest) {
    {
        FileDialogModel d;
        for (const std::string& folder : {proj + "/Coord", proj + "/Reports"}) {
            d.setFilePath(folder);
            d.setTxtFileName(proj + "/net1.pvx");
            ASSERT_TRUE(d.okClick());
        }
    }
    FileDialogModel d;
    d.setFilePath(proj);
    d.placeClick(3, 1);
    EXPECT_EQ(d.filePath(), proj + "/Reports");
    EXPECT_EQ(d.statusText(), "Path: " + proj + "/Reports");
    d.placeClick(3, 2);
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    d.placeClick(3, 3);  // no third
    EXPECT_EQ(d.filePath(), proj + "/Coord");
    // Up and Back renew the status line.
    d.upOneLevelClick();
    EXPECT_EQ(d.statusText(), "Path: " + proj);
    d.backClick();
    EXPECT_EQ(d.statusText(), "Path: " + proj + "/Coord");
}

// "New Folder" makes the typed name inside the folder shown; a path is
// refused with a message and nothing is made anywhere.
TEST_F(DialogTest, ANewFolderIsMadeInsideTheFolderShownOrNotAtAll) {
    FileDialogModel d;
    d.setFilePath(proj + "/Reports");
    d.newFolderClick("2026 Issue");
    EXPECT_TRUE(fs::is_directory(proj + "/Reports/2026 Issue"));
    EXPECT_TRUE(ui.boxes().empty());
    const std::string elsewhere = dir.file("Elsewhere");
    for (const std::string& name : {std::string("../Beside"), elsewhere, std::string("..")}) {
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        d.newFolderClick(name);
        ASSERT_EQ(ui.boxes().size(), 1u) << name;
        EXPECT_EQ(ui.boxes()[0].text, "The folder \"" + name +
                                          "\" was not made: a new folder is made inside the folder shown, so its name "
                                          "cannot be blank, \".\" or \"..\", nor hold \"/\" or \"\\\".");
        EXPECT_EQ(ui.boxes()[0].title, "New Folder");
    }
    EXPECT_FALSE(fs::exists(proj + "/Beside"));
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(d.filePath(), proj + "/Reports");
}

}  // namespace
}  // namespace fluvanta
