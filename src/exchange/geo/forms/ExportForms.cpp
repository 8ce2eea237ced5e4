#include "exchange/geo/forms/ExportForms.h"

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "exchange/geo/KmlExport.h"
#include "exchange/geo/forms/KMLExportDlg.h"
#include "exchange/terrain/TerrainExport.h"
#include "exchange/terrain/forms/Pvx_ExportDTM.h"

namespace fluvanta::forms {

namespace {
QWidget* gOwnerExportForms = nullptr;
}

void InstallExportForms(QWidget* owner) {
    gOwnerExportForms = owner;
    exchange::gShowKmlExportDlg = [](exchange::KmlExportOptions& options) {
        KMLExportDlg dialog(options, gOwnerExportForms);
        dialog.exec();
    };
    gCommands.exportKml = [](MainWindowState& w) { exchange::ExportToKml(w.fpS()); };
    exchange::gShowTerrainExportDlg = [](exchange::TerrainExportOptions& options) {
        Pvx_ExportDTM dialog(options, gOwnerExportForms);
        dialog.exec();
    };
    gCommands.exportTerrainMap = [](MainWindowState& w) {
        exchange::ExportTerrainMapFiles(w.fpS(), w.menus, w.networkFile);
    };
}

void RemoveExportForms() {
    exchange::gShowKmlExportDlg = nullptr;
    gCommands.exportKml = nullptr;
    exchange::gShowTerrainExportDlg = nullptr;
    gCommands.exportTerrainMap = nullptr;
    gOwnerExportForms = nullptr;
}

}  // namespace fluvanta::forms
