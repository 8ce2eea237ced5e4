#pragma once
// Installs the export dialogs (KML, terrain map) and the main window's
// Export > Google Earth KML and Export > Zentora commands.
#include "common/commands/Module.h"

class QWidget;

namespace fluvanta::forms {

void InstallExportForms(QWidget* owner);
void RemoveExportForms();
// Loads them for its lifetime.
using ExportFormsModule = Module<InstallExportForms, RemoveExportForms>;

}  // namespace fluvanta::forms
