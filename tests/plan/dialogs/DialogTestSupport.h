#pragma once
// The network dialogs under test: a small network on the laid-out worksheets,
// a main window without a screen, the worksheet editing installed on it, a
// scripted user and scripted dialogs.
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "network/calc/EditTestSupport.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/dialogs/ScriptedNetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/WorksheetEditHub.h"

namespace fluvanta::test {

class DialogTest : public EditTest {
protected:
    std::unique_ptr<HeadlessMainWindow> view;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<NetworkEditing> editing;
    ScriptedNetworkDialogs dialogs;
    std::unique_ptr<NetworkDialogsOverride> useDialogs;
    std::string settingsFolder;

    void SetUp() override {
        EditTest::SetUp();
        ResetCommands();
        ResetMenuIndexConstants();
        SetMenuIndexConstants();
        ResetDialogResults();
        settingsFolder = st.dir.file("settings");
        std::filesystem::create_directories(settingsFolder);
        gSysPath = settingsFolder;
        view = std::make_unique<HeadlessMainWindow>();
        window = std::make_unique<MainWindow>(*view, *g);
        editing = std::make_unique<NetworkEditing>(*window);
        useDialogs = std::make_unique<NetworkDialogsOverride>(dialogs);
        gNetworkModified = false;
    }
    void TearDown() override {
        useDialogs.reset();
        editing.reset();
        window.reset();
        view.reset();
        ResetCommands();
        ResetMenuIndexConstants();
        ResetDialogResults();
        gNetworkModified = false;
        gSysPath.clear();
        EditTest::TearDown();
    }
    NetworkDialogs& state() { return editing->dialogs(); }
    WorksheetEditHub& hub() { return editing->hub(); }
    // Makes a cell the active cell of its sheet.
    void activate(int sheet, std::int32_t col, std::int32_t row) {
        g->setActiveSheet(sheet);
        g->setActiveCell(col, row);
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const UiEvent& e : user.boxes()) texts.push_back(e.text);
        return texts;
    }
};

}  // namespace fluvanta::test
