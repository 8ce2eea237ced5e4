#include "ground/models/BackgroundModelHooks.h"

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "ground/SurfaceLevel.h"
#include "ground/cad/CadBlock.h"
#include "ground/models/OpenBackgroundModel.h"

namespace fluvanta::ground {

void ReleaseModelCadDictionaries() {
    if (gCadLineTypes) gCadLineTypes->RemoveAll();
    if (gCadBlocks) gCadBlocks->RemoveAll();
    if (gCadEntities) gCadEntities->RemoveAll();
    gCadLineTypes = nullptr;
    gCadBlocks = nullptr;
    gCadEntities = nullptr;
}

void InstallBackgroundModelHooks() {
    gNeighbourHooks.releaseModelDictionaries = [] { ReleaseModelCadDictionaries(); };
    InstallBackgroundModelLevels();
}

void RemoveBackgroundModelHooks() {
    gNeighbourHooks.releaseModelDictionaries = nullptr;
    gSurfaceLevelProvider = nullptr;
}

void MainWindowModelsHost::setPrimaryListIndex(int index) { owner_.PrimaryList_Click(index); }

void MainWindowModelsHost::removePrimaryListEntry(int index) {
    auto& items = owner_.primaryList.items;
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) items.erase(items.begin() + index);
    owner_.modelListChanged();
}

void MainWindowModelsHost::fillPrimeModelList() { owner_.FillPrimeModelList(); }

bool MainWindowModelsHost::crossSectionVisible() const {
    return gNeighbourHooks.crossSectionShowing && gNeighbourHooks.crossSectionShowing();
}

}  // namespace fluvanta::ground
