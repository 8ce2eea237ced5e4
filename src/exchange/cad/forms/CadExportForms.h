#pragma once
// Installs the AutoCAD export dialog and the main window's Export > AutoCAD
// > 2D and 3D commands.
#include "common/commands/Module.h"

class QWidget;

namespace fluvanta::forms {

void InstallCadExportForms(QWidget* owner);
void RemoveCadExportForms();
// Loads them for its lifetime.
using CadExportFormsModule = Module<InstallCadExportForms, RemoveCadExportForms>;

}  // namespace fluvanta::forms
