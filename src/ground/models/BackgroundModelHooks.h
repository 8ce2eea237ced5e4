#pragma once
// The background models' part in the main window (app/NeighbourHooks.h) and
// the main window's part in the Background Models window.
//
// The main window reads and sets the loaded models and the layer table
// directly (OpenBackgroundModel.h, ModelLayers.h). InstallBackgroundModelHooks
// installs the rest of the models' logic: the release of the module-level
// CAD dictionaries at shut-down (gCadBlocks, gCadLineTypes, gCadEntities of
// ground/cad/CadBlock.h) and the models as the source of ground levels
// (SurfaceLevel.h). The window itself is installed by the forms
// (ground/forms/BackgroundModelForms.h).
#include "ground/models/BackgroundModelsWindow.h"

namespace fluvanta {
class MainWindow;
}

namespace fluvanta::ground {

void InstallBackgroundModelHooks();
// Empties the hooks installed above (the level source included).
void RemoveBackgroundModelHooks();

// Empties (removes every entry of) each module-level CAD dictionary that is
// set, and sets it to none.
void ReleaseModelCadDictionaries();

// The main window as the Background Models window sees it: its model list
// (PrimaryList) and the cross-section window.
class MainWindowModelsHost : public BackgroundModelsHost {
public:
    explicit MainWindowModelsHost(MainWindow& owner) : owner_(owner) {}
    // A click on the list's entry: gPrimaryModel becomes that number.
    void setPrimaryListIndex(int index) override;
    void removePrimaryListEntry(int index) override;
    void fillPrimeModelList() override;
    bool crossSectionVisible() const override;
    // The live section belongs to the cross-section window (a later part):
    // nothing to recalculate until it is there.
    void refreshCrossSection() override {}

private:
    MainWindow& owner_;
};

}  // namespace fluvanta::ground
