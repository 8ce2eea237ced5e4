#include "exchange/cad/forms/CadExportForms.h"

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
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
    gNeighbourHooks.exportCad2D = [](MainWindow& w) { exchange::ExportTo2D_CAD(w.fpS(), w.menus, w.networkFile); };
    gNeighbourHooks.exportCad3D = [](MainWindow& w) { exchange::ExportTo3D_CAD(w.fpS(), w.menus, w.networkFile); };
}

void RemoveCadExportForms() {
    exchange::gShowCadExportDlg = nullptr;
    gNeighbourHooks.exportCad2D = nullptr;
    gNeighbourHooks.exportCad3D = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta::forms
