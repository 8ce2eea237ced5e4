#include "app/forms/ProgramWindow.h"

#include <QStatusBar>

#include <optional>

#include "app/NeighbourHooks.h"
#include "app/filedialog/forms/FileDialogForms.h"
#include "app/forms/FluvantaMain.h"
#include "common/dialogs/forms/QtDialogPresenter.h"
#include "exchange/cad/forms/CadExportForms.h"
#include "exchange/geo/forms/ExportForms.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/forms/GeotagForms.h"
#include "exchange/imports/forms/ImportForms.h"
#include "ground/forms/LevelForms.h"
#include "network/worksheets/Worksheets.h"
#include "plan/forms/PlanForms.h"
#include "plan/forms/QtNetworkDialogs.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogBridge.h"
#include "plan/worksheet/NetworkEditing.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUiService.h"
#include "platform/ui/UiService.h"
#include "printing/banners/BannerInstall.h"
#include "printing/banners/forms/Pvx_PlotNotes.h"
#include "printing/plan/PrintPlan.h"
#include "printing/plot_dialog/forms/Pvx_Plot.h"
#include "printing/plot_settings/forms/PrinterSetup2Form.h"
#include "printing/plot_settings/forms/Pvx_PlotOpen.h"
#include "printing/plot_settings/forms/StyleDialogForms.h"
#include "reports/forms/PipeSeriesForms.h"
#include "reports/forms/ReportForms.h"
#include "reports/manholes/forms/ManholeReportForms.h"
#include "reports/materials/MaterialsVolumes.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "sections/forms/Pvx_LongSection.h"
#include "users/forms/UsersForms.h"
#include "users/history/HistoryHooks.h"

namespace fluvanta {

// ---- the process-wide services ---------------------------------------------------

struct ProgramServices::Impl {
    QtUiService qtUi;
    QtClipboard systemClipboard;
    RecordedTextMeasures previousMeasures;
};

ProgramServices::ProgramServices() : d_(std::make_unique<Impl>()) {
    // Printed pages measure their text with the fonts that will draw it.
    d_->previousMeasures = InstallQtRecordedTextMeasures();
    // The system's printers and "Fluvanta PDF" (documents to the Documents folder).
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>());
    setUi(&d_->qtUi);
    setClipboard(&d_->systemClipboard);
    InstallHistoryHooks();
    // The trench exports take their trench widths from the materials quantities.
    reports::InstallMaterialsHooks();
    // The open network's geotag pins, read with every network that is opened.
    InstallGeotagModule();
    // Banner files: the start-up's check, the plan page and the plot dialog read them.
    InstallBanners();
}

ProgramServices::~ProgramServices() {
    RemoveBanners();
    RemoveGeotagModule();
    RemoveHistoryHooks();
    setClipboard(nullptr);
    setUi(nullptr);
    SetRecordedTextMeasures(std::move(d_->previousMeasures));
}

QtUiService& ProgramServices::ui() { return d_->qtUi; }

// ---- the main window and its forms ---------------------------------------------------

struct ProgramWindow::Impl {
    Impl(ProgramServices& s, const std::string& commandLine)
        : services(s), window(WorksheetGrid(), commandLine), dialogs(&window), usersDialogs(&window),
          networkForms(&window) {}
    ProgramServices& services;
    FluvantaMain window;
    forms::QtDialogPresenter dialogs;
    forms::QtUsersDialogs usersDialogs;
    forms::QtNetworkDialogs networkForms;
    std::optional<NetworkEditing> networkEditing;
};

ProgramWindow::ProgramWindow(ProgramServices& services, const std::string& commandLine)
    : d_(std::make_unique<Impl>(services, commandLine)) {
    FluvantaMain& window = d_->window;
    services.ui().setWindow(&window);
    services.ui().setStatusBar(window.StatusBar);
    setDialogPresenter(&d_->dialogs);
    InstallFileDialogForms(&window);
    InstallPlanTools();
    InstallPlanForms(window);
    setUsersDialogs(&d_->usersDialogs);
    forms::InstallReportForms(&window);
    forms::InstallManholeForms(&window);
    forms::InstallSeriesForms(&window);
    forms::InstallLongSectionForms(&window, [&window] {
        RunCommand(gNeighbourHooks.displaySettingsDialog, "Font Setup", window.logic());
    });
    forms::InstallGeotagForms(&window);
    forms::InstallImportForms(&window);
    forms::InstallExportForms(&window);
    forms::InstallCadExportForms(&window);
    InstallPrintPlan();
    InstallPlotForms(&window);
    InstallBannerForms(&window);
    InstallPrinterSetupForm(&window);
    InstallStyleDialogForms(&window);
    InstallPlotSettingsForm(&window);
    InstallLevelForms(&window);
    // Tools > Cross Section: the live section window over the plan's section line.
    forms::InstallLiveSectionForms(&window);

    // The worksheet editing and the network dialogs.
    setNetworkDialogs(&d_->networkForms);
    d_->networkEditing.emplace(window.logic());
    // The plan's tools open the network dialogs.
    InstallPlanDialogBridge();
}

ProgramWindow::~ProgramWindow() {
    RemovePlanDialogBridge();
    d_->networkEditing.reset();
    setNetworkDialogs(nullptr);
    forms::RemoveLiveSectionForms();
    forms::RemoveLongSectionForms();
    RemoveLevelForms();
    forms::RemoveSeriesForms();
    forms::RemoveImportForms();
    forms::RemoveGeotagForms();
    forms::RemoveManholeForms();
    forms::RemoveReportForms();
    forms::RemoveExportForms();
    forms::RemoveCadExportForms();
    RemovePlotForms();
    RemoveBannerForms();
    RemovePrinterSetupForm();
    RemoveStyleDialogForms();
    RemovePlotSettingsForm();
    RemovePrintPlan();
    RemovePlanForms();
    ReleasePlanController();
    setUsersDialogs(nullptr);
    RemoveFileDialogForms();
    setDialogPresenter(nullptr);
    d_->services.ui().setStatusBar(nullptr);
    d_->services.ui().setWindow(nullptr);
}

FluvantaMain& ProgramWindow::window() { return d_->window; }

void ProgramWindow::load() { d_->window.load(); }

}  // namespace fluvanta
