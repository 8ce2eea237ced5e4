#pragma once
// Installs the AutoCAD export dialog and the main window's Export > AutoCAD
// > 2D and 3D commands.
class QWidget;

namespace fluvanta::forms {

void InstallCadExportForms(QWidget* owner);
void RemoveCadExportForms();

}  // namespace fluvanta::forms
