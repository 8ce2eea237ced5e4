#pragma once
// Installs the export dialogs (KML, terrain map) and the main window's
// Export > Google Earth KML and Export > Zentora commands.
class QWidget;

namespace fluvanta::forms {

void InstallExportForms(QWidget* owner);
void RemoveExportForms();

}  // namespace fluvanta::forms
