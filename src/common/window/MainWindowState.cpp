#include "common/window/MainWindowState.h"

#include "common/ErrorHandler.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "common/recent/EditorRecentFiles.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
MainWindowState* gTheMainWindow = nullptr;
}  // namespace

MainWindowState* mainWindowStateOrNull() { return gTheMainWindow; }

MainWindowState& mainWindowState() {
    if (!gTheMainWindow) throw RuntimeError(91, errorDescription(91), "mainWindow");
    return *gTheMainWindow;
}

MainWindowState::MainWindowState(MainWindowView& view, Grid& grid) : view_(view), grid_(grid) {
    gTheMainWindow = this;
}

MainWindowState::~MainWindowState() {
    if (gTheMainWindow == this) gTheMainWindow = nullptr;
}

void MainWindowState::menusChanged() { view_.showMenus(menus); }
void MainWindowState::toolbarsChanged() { view_.showToolbars(toolbars); }
void MainWindowState::modelListChanged() { view_.showModelList(primaryList); }

std::string MainWindowState::kyrIni() const { return SettingsFolder() + "kyr.ini"; }
std::string MainWindowState::fluvantaIni() const { return SettingsFolder() + "fluvanta.ini"; }
std::string MainWindowState::zentoraIni() const { return SettingsFolder() + "Zentora.ini"; }
std::string MainWindowState::supportFluvantaIni() const {
    return (gSupportDirectory.empty() ? SettingsFolder() : AddBackslash(gSupportDirectory)) + "fluvanta.ini";
}

ReportPlacement MainWindowState::reportPlacement() const {
    const WindowGeometry g = view_.geometry();
    return {RoundHalfEven(g.height - 500), RoundHalfEven(g.width - 500), RoundHalfEven(g.left + 250),
            RoundHalfEven(g.top + 250)};
}

}  // namespace fluvanta
