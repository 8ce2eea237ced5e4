#include "exchange/geo/forms/ExportForms.h"

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "exchange/geo/KmlExport.h"
#include "exchange/geo/forms/KMLExportDlg.h"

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
}

void RemoveExportForms() {
    exchange::gShowKmlExportDlg = nullptr;
    gNeighbourHooks.exportKml = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta::forms
