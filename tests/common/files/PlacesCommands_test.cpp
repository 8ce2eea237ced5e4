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

}  // namespace
}  // namespace fluvanta
