#include "exchange/cad/forms/CadExportForms.h"

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "exchange/cad/CadExport.h"
#include "exchange/cad/forms/Pvx_ExportCad.h"

namespace fluvanta::forms {

namespace {
QWidget* gOwner = nullptr;
}

void InstallCadExportForms(QWidget* owner) {
    gOwner = owner;
    exchange::gShowCadExportDlg = [](exchange::CadExportOptions& options) {
        Pvx_ExportCad dialog(options, gOwner);
        dialog.exec();
    };
    gCommands.exportCad2D = [](MainWindowState& w) { exchange::ExportTo2D_CAD(w.fpS(), w.menus, w.networkFile); };
    gCommands.exportCad3D = [](MainWindowState& w) { exchange::ExportTo3D_CAD(w.fpS(), w.menus, w.networkFile); };
}

void RemoveCadExportForms() {
    exchange::gShowCadExportDlg = nullptr;
    gCommands.exportCad2D = nullptr;
    gCommands.exportCad3D = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta::forms
