#pragma once
// The plan's Qt windows in the running program: the display settings and
// drawing order dialogs, the Set Print Area frame and the two information
// windows of each plan controller, the layer cache of the plan picture, and
// the Esc key of the main window (which sees every key first).
#include "common/commands/Module.h"

namespace fluvanta {

class MainWindowForm;

void InstallPlanForms(MainWindowForm& main);
void RemovePlanForms();
// Loads them for its lifetime.
using PlanFormsModule = Module<InstallPlanForms, RemovePlanForms>;

}  // namespace fluvanta
