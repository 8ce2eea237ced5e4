#pragma once
// The main window's side of the Background Models window: the model list
// beside the toolbar (entry 0 "<None>", entry n model n of
// gBackgroundModels) and the live cross section. The window's form is given
// one of these by the main window's form when it shows the window.
#include "ground/models/BackgroundModelsWindow.h"

namespace fluvanta {

class MainWindow;

class MainWindowModelsHost final : public ground::BackgroundModelsHost {
public:
    explicit MainWindowModelsHost(MainWindow& window) : window_(window) {}

    // Chooses the list entry, as a click on it does (gPrimaryModel follows).
    void setPrimaryListIndex(int index) override;
    // Takes the entry of a model that is being removed out of the list.
    void removePrimaryListEntry(int index) override;
    // Lists the loaded models again.
    void fillPrimeModelList() override;
    bool crossSectionVisible() const override;
    void refreshCrossSection() override;
    // The plan drawn again over its view.
    void redrawPlan() override;

private:
    MainWindow& window_;
};

}  // namespace fluvanta
