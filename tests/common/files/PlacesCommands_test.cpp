#include "common/files/PlacesCommands.h"

#include <filesystem>

#include "common/files/FileDialogModel.h"
#include "common/ProjectSettings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

struct PlacesTest : ::testing::Test {
    test::TempDir dir;
    RegistryStore store{{dir.file("user.txt"), dir.file("machine.txt")}};
    RegistryOverride guard{store};
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    void SetUp() override {
        ResetProjectSettings();
        gProjectFolder = dir.file("Proj");
        fs::create_directories(dir.path() / "Proj");
        fs::create_directories(dir.path() / "A");
        fs::create_directories(dir.path() / "B");
    }
    void TearDown() override { ResetProjectSettings(); }
};

TEST_F(PlacesTest, CustomGroupShowsTheSetSlotsInOrder) {
    FileDialogModel d;
    d.setCustomFolder(1, dir.file("A"));
    d.setCustomFolder(3, dir.file("B"));
    const auto captions = PlacesEntryCaptions(d, kPlacesCustom);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(CustomMenuSlot(d, 1), 1);
    EXPECT_EQ(CustomMenuSlot(d, 2), 3);
    EXPECT_EQ(CustomMenuSlot(d, 3), 0);
    const auto menu = CustomEntryMenu(d, 2);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0], "Edit Custom Folder 3 " + dir.file("B"));
    EXPECT_EQ(menu[1], "Remove Custom Folder 3 " + dir.file("B"));
    EXPECT_EQ(menu[2], "");
    EXPECT_EQ(CustomizeMenuText(d, 3), dir.file("B"));
    EXPECT_EQ(CustomizeMenuText(d, 2), "Custom 2");
    EXPECT_EQ(CustomizeMenuText(d, 17), "Custom 17");
    // "Last Directory" is offered only when a last folder was stored.
    EXPECT_EQ(PlacesEntryCaptions(d, kPlacesWindows).size(), 6u);
}

TEST_F(PlacesTest, CustomizeButtonSetsAndRemovesASlot) {
    FileDialogModel d;
    ui.pushFile(dir.file("A"));
    CustomizeMenuClick(d, 2);
    EXPECT_EQ(d.customFolders()[2], dir.file("A"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Set Custom Folder 2");
    // A cancelled browser on a set slot asks; Yes empties it.
    ui.pushFile("");
    ui.pushAnswer(vbYes);
    CustomizeMenuClick(d, 2);
    EXPECT_EQ(d.customFolders()[2], "");
    EXPECT_EQ(ui.boxes().back().text, "Remove Shortcut ?");
    // On an empty slot a cancelled browser asks nothing.
    ui.clearEvents();
    ui.pushFile("");
    CustomizeMenuClick(d, 2);
    EXPECT_EQ(ui.boxes().size(), 1u);
    // Entries past the sixth do nothing.
    CustomizeMenuClick(d, 7);
    EXPECT_EQ(ui.boxes().size(), 1u);
}

TEST_F(PlacesTest, GroupMenuAsksToRemoveEvenAnEmptySlot) {
    FileDialogModel d;
    const auto menu = CustomGroupMenu(d);
    ASSERT_EQ(menu.size(), 12u);
    EXPECT_EQ(menu[0], "Custom Folder 1 ");
    EXPECT_EQ(menu[11], "Cancel");
    ui.pushFile("");
    ui.pushAnswer(vbNo);
    CustomGroupMenuCommand(d, 4);
    EXPECT_EQ(ui.boxes().back().text, "Remove Shortcut ?");
    CustomGroupMenuCommand(d, 12);  // Cancel: nothing asked
    EXPECT_EQ(ui.pending(), 0u);

    d.setCustomFolder(5, dir.file("B"));
    ui.pushAnswer(vbYes);
    CustomEntryMenuCommand(d, 1, 2);  // Remove
    EXPECT_EQ(d.customFolders()[5], "");
}

// The first and last slot of each menu work as the others do; the entries
// just outside them do nothing.
TEST_F(PlacesTest, TheSlotsAtTheEndsOfEachMenu) {
    const std::string a = dir.file("A"), b = dir.file("B");
    // The toolbar's "Customize" entries reach slots 1 to 6.
    struct Entry {
        int n;
        bool acts;
    } entries[] = {{0, false}, {1, true}, {6, true}, {7, false}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.n);
        FileDialogModel d;
        ui.clearEvents();
        if (e.acts) ui.pushFile(a);
        CustomizeMenuClick(d, e.n);
        if (e.acts) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].title, "Set Custom Folder " + std::to_string(e.n));
            EXPECT_EQ(d.customFolders()[static_cast<std::size_t>(e.n)], a);
        } else {
            EXPECT_TRUE(ui.boxes().empty());
        }
    }
    // The "Custom" group's own menu reaches all ten; slot 10 is shown and
    // opened like any other.
    FileDialogModel d;
    ui.clearEvents();
    ui.pushFile(b);
    CustomGroupMenuCommand(d, 10);
    EXPECT_EQ(d.customFolders()[10], b);
    EXPECT_EQ(ui.boxes().back().title, "Set Custom Folder 10");
    EXPECT_EQ(CustomGroupMenu(d)[9], "Custom Folder 10 " + b);
    ui.clearEvents();
    CustomGroupMenuCommand(d, 11);  // the separator
    CustomGroupMenuCommand(d, 0);   // nothing chosen
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(CustomizeMenuText(d, 10), b);
    ASSERT_EQ(PlacesEntryCaptions(d, kPlacesCustom).size(), 1u);
    EXPECT_EQ(CustomMenuSlot(d, 1), 10);
    // Slot 1 beside it: the group's first entry opens slot 1, the second 10.
    ui.pushFile(a);
    CustomGroupMenuCommand(d, 1);
    EXPECT_EQ(PlacesEntryCaptions(d, kPlacesCustom).size(), 2u);
    EXPECT_EQ(CustomMenuSlot(d, 1), 1);
    EXPECT_EQ(CustomMenuSlot(d, 2), 10);
    const auto menu = CustomEntryMenu(d, 1);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0], "Edit Custom Folder 1 " + a);
    // Edit on that entry browses for slot 1 from its folder.
    ui.clearEvents();
    ui.pushFile(b);
    CustomEntryMenuCommand(d, 1, 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Set Custom Folder 1");
    EXPECT_EQ(d.customFolders()[1], b);
    EXPECT_EQ(d.customFolders()[10], b);
}

// A custom folder that has gone is emptied when its toolbar entry is chosen,
// before the browser opens: cancelled, the browser then asks nothing.
TEST_F(PlacesTest, ACustomFolderThatHasGoneIsEmptiedFromTheToolbar) {
    FileDialogModel d;
    const std::string gone = dir.file("Gone");
    fs::create_directories(gone);
    d.setCustomFolder(3, gone);
    fs::remove(gone);
    ui.pushFile("");
    CustomizeMenuClick(d, 3);
    EXPECT_EQ(d.customFolders()[3], "");
    ASSERT_EQ(ui.boxes().size(), 1u);  // the browser alone
    EXPECT_EQ(ui.boxes()[0].kind, UiEvent::Kind::Folder);
    // "Remove Shortcut ?" on a set slot: a warning with Yes and No.
    d.setCustomFolder(3, dir.file("A"));
    ui.clearEvents();
    ui.pushFile("");
    ui.pushAnswer(vbNo);
    CustomizeMenuClick(d, 3);
    EXPECT_EQ(d.customFolders()[3], dir.file("A"));
    const UiEvent q = ui.boxes().back();
    EXPECT_EQ(q.text, "Remove Shortcut ?");
    EXPECT_EQ(q.title, "Set Custom Folder");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::Exclamation);
}

}  // namespace
}  // namespace fluvanta
