#include "ground/models/BackgroundModelHooks.h"

#include "common/commands/CommandRegistry.h"
#include "network/calc/SurfaceLevel.h"
#include "ground/cad/CadBlock.h"
#include "ground/models/BackgroundModelLevels.h"
#include "ground/sections/ModelSectionServices.h"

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
    gCommands.releaseModelDictionaries = [] { ReleaseModelCadDictionaries(); };
    InstallBackgroundModelLevels();
    InstallModelSections();
}

void RemoveBackgroundModelHooks() {
    gCommands.releaseModelDictionaries = nullptr;
    gSurfaceLevelProvider = nullptr;
    setModelSections(nullptr);
}

}  // namespace fluvanta::ground
