#include "app/ModelsWindowHost.h"

#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"

namespace fluvanta {

void MainWindowModelsHost::setPrimaryListIndex(int index) {
    const int last = static_cast<int>(window_.primaryList.items.size()) - 1;
    window_.PrimaryList_Click(index >= 0 && index <= last ? index : 0);
}

void MainWindowModelsHost::removePrimaryListEntry(int index) {
    auto& items = window_.primaryList.items;
    if (index < 1 || index >= static_cast<int>(items.size())) return;
    items.erase(items.begin() + index);
    if (window_.primaryList.listIndex >= static_cast<int>(items.size())) window_.primaryList.listIndex = 0;
    window_.modelListChanged();
}

void MainWindowModelsHost::fillPrimeModelList() { window_.FillPrimeModelList(); }

bool MainWindowModelsHost::crossSectionVisible() const {
    return gCommands.crossSectionShowing && gCommands.crossSectionShowing();
}

void MainWindowModelsHost::refreshCrossSection() { RunCommand(gCommands.refreshCrossSection, window_); }

void MainWindowModelsHost::redrawPlan() { window_.Mnu_Show_Click(gMnuShowRedraw); }

}  // namespace fluvanta
