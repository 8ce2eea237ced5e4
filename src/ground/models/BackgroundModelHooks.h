#pragma once
// The background models' part in the main window (common/commands/CommandRegistry.h).
//
// The main window reads and sets the loaded models and the layer table
// directly (OpenBackgroundModel.h, ModelLayers.h) and shows the Background
// Models window over its model list itself (app/ModelsWindowHost.h).
// InstallBackgroundModelHooks (the start-up's InstallGroundModelServices)
// installs the rest of the models' logic: the release of the module-level
// CAD dictionaries at shut-down (gCadBlocks, gCadLineTypes, gCadEntities of
// ground/cad/CadBlock.h), the models as the source of ground levels
// (SurfaceLevel.h) and the sections of the models (ModelSectionServices.h).

namespace fluvanta::ground {

void InstallBackgroundModelHooks();
// Empties the hooks installed above (the level source and sections included).
void RemoveBackgroundModelHooks();

// Empties (removes every entry of) each module-level CAD dictionary that is
// set, and sets it to none.
void ReleaseModelCadDictionaries();

}  // namespace fluvanta::ground
