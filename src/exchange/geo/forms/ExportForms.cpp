#include "exchange/geo/forms/ExportForms.h"

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "exchange/geo/KmlExport.h"
#include "exchange/geo/forms/KMLExportDlg.h"
#include "exchange/terrain/TerrainExport.h"
#include "exchange/terrain/forms/Pvx_ExportDTM.h"

namespace fluvanta::forms {

namespace {
QWidget* gOwner = nullptr;
}

void InstallExportForms(QWidget* owner) {
    gOwner = owner;
    exchange::gShowKmlExportDlg = [](exchange::KmlExportOptions& options) {
        KMLExportDlg dialog(options, gOwner);
        dialog.exec();
    };
    gNeighbourHooks.exportKml = [](MainWindow& w) { exchange::ExportToKml(w.fpS()); };
    exchange::gShowTerrainExportDlg = [](exchange::TerrainExportOptions& options) {
        Pvx_ExportDTM dialog(options, gOwner);
        dialog.exec();
    };
    gNeighbourHooks.exportTerrainMap = [](MainWindow& w) {
        exchange::ExportTerrainMapFiles(w.fpS(), w.menus, w.networkFile);
    };
}

void RemoveExportForms() {
    exchange::gShowKmlExportDlg = nullptr;
    gNeighbourHooks.exportKml = nullptr;
    exchange::gShowTerrainExportDlg = nullptr;
    gNeighbourHooks.exportTerrainMap = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta::forms
