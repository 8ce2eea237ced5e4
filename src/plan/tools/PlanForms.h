#pragma once
// Where the plan's own windows plug in: the Qt forms (src/plan/forms) install
// these; tests install their own. The modal dialogs run from their hook and
// return when the dialog is hidden; the modeless windows (the Set Print Area
// frame, the two information windows) are attached once to a controller and
// follow its state from then on.
#include <functional>

namespace fluvanta {

class DisplayOrderDialog;
class DisplaySettingsDialog;
class MainWindowState;
class PlanController;

struct PlanFormHooks {
    std::function<void(MainWindowState&, DisplaySettingsDialog&)> displaySettings;
    std::function<void(MainWindowState&, DisplayOrderDialog&)> displayOrder;
    // A controller was made: its frame and windows get their forms.
    std::function<void(PlanController&)> attachWindows;
};

inline PlanFormHooks gPlanForms;
inline void ResetPlanFormHooks() { gPlanForms = {}; }

}  // namespace fluvanta
