// Fluvanta Editor: starts Qt, wires the Qt stand-ins and opens the main window
// on the command line the suite gives.
#include <QApplication>
#include <QStatusBar>
#include <QString>

#include <clocale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/NeighbourHooks.h"
#include "app/document/Document.h"
#include "app/filedialog/forms/FileDialogForms.h"
#include "app/forms/FluvantaMain.h"
#include "app/startup/CommandLine.h"
#include "common/dialogs/forms/QtDialogPresenter.h"
#include "exchange/cad/forms/CadExportForms.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/forms/GeotagForms.h"
#include "exchange/imports/forms/ImportForms.h"
#include "exchange/geo/forms/ExportForms.h"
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
#include "reports/manholes/forms/ManholeReportForms.h"
#include "reports/forms/ReportForms.h"
#include "reports/forms/PipeSeriesForms.h"
#include "reports/materials/MaterialsVolumes.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "sections/forms/Pvx_LongSection.h"
#include "users/accounts/forms/Kyr_Open.h"
#include "users/forms/UsersForms.h"
#include "users/history/HistoryHooks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Numbers are read and written with "." whatever the user's locale; Qt
    // takes LC_NUMERIC from the environment, so put the C rule back.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Fluvanta Editor");

    std::vector<std::string> arguments;
    for (const QString& a : QApplication::arguments().mid(1)) arguments.push_back(fluvanta::fromQString(a));

    // Printed pages measure their text with the fonts that will draw it.
    fluvanta::InstallQtRecordedTextMeasures();
    // The system's printers and "Fluvanta PDF" (documents to the Documents folder).
    fluvanta::InstallPrinterSystem(std::make_unique<fluvanta::QtPrinterSystem>());
    fluvanta::QtUiService qtUi;
    fluvanta::setUi(&qtUi);
    fluvanta::QtClipboard systemClipboard;
    fluvanta::setClipboard(&systemClipboard);
    fluvanta::InstallHistoryHooks();
    // The trench exports take their trench widths from the materials quantities.
    fluvanta::reports::InstallMaterialsHooks();
    // The open network's geotag pins, read with every network that is opened.
    fluvanta::InstallGeotagModule();
    // Banner files: the start-up's check, the plan page and the plot dialog read them.
    fluvanta::InstallBanners();
    int rc = 0;
    {
        fluvanta::FluvantaMain window(fluvanta::WorksheetGrid(), fluvanta::CommandLineFromArguments(arguments));
        qtUi.setWindow(&window);
        qtUi.setStatusBar(window.StatusBar);
        fluvanta::forms::QtDialogPresenter dialogs(&window);
        fluvanta::setDialogPresenter(&dialogs);
        fluvanta::InstallFileDialogForms(&window);
        fluvanta::InstallPlanTools();
        fluvanta::InstallPlanForms(window);
        fluvanta::forms::QtUsersDialogs usersDialogs(&window);
        fluvanta::setUsersDialogs(&usersDialogs);
        fluvanta::forms::InstallReportForms(&window);
        fluvanta::forms::InstallManholeForms(&window);
        fluvanta::forms::InstallSeriesForms(&window);
        fluvanta::forms::InstallLongSectionForms(&window, [&window] {
            fluvanta::RunCommand(fluvanta::gNeighbourHooks.displaySettingsDialog, "Font Setup", window.logic());
        });
        fluvanta::forms::InstallGeotagForms(&window);
        fluvanta::forms::InstallImportForms(&window);
        fluvanta::forms::InstallExportForms(&window);
        fluvanta::forms::InstallCadExportForms(&window);
        fluvanta::InstallPrintPlan();
        fluvanta::InstallPlotForms(&window);
        fluvanta::InstallBannerForms(&window);
        fluvanta::InstallPrinterSetupForm(&window);
        fluvanta::InstallStyleDialogForms(&window);
        fluvanta::InstallPlotSettingsForm(&window);
        fluvanta::InstallLevelForms(&window);
        // Tools > Cross Section: the live section window over the plan's section line.
        fluvanta::forms::InstallLiveSectionForms(&window);

        // The worksheet editing and the network dialogs.
        fluvanta::forms::QtNetworkDialogs networkForms(&window);
        fluvanta::setNetworkDialogs(&networkForms);
        std::optional<fluvanta::NetworkEditing> networkEditing;
        networkEditing.emplace(window.logic());
        // The plan's tools open the network dialogs.
        fluvanta::InstallPlanDialogBridge();

        window.load();
        // With users in the user file the operator logs in first.
        if (fluvanta::forms::LogInAtStart()) {
            // The caption names the operator and project the login settled.
            fluvanta::SetWindowCaption(window.logic().view());
            window.show();
            rc = app.exec();
        }
        fluvanta::RemovePlanDialogBridge();
        networkEditing.reset();
        fluvanta::setNetworkDialogs(nullptr);
        fluvanta::forms::RemoveLiveSectionForms();
        fluvanta::forms::RemoveLongSectionForms();
        fluvanta::RemoveLevelForms();
        fluvanta::forms::RemoveSeriesForms();
        fluvanta::forms::RemoveImportForms();
        fluvanta::forms::RemoveGeotagForms();
        fluvanta::forms::RemoveManholeForms();
        fluvanta::forms::RemoveReportForms();
        fluvanta::forms::RemoveExportForms();
        fluvanta::forms::RemoveCadExportForms();
        fluvanta::RemovePlotForms();
        fluvanta::RemoveBannerForms();
        fluvanta::RemovePrinterSetupForm();
        fluvanta::RemoveStyleDialogForms();
        fluvanta::RemovePlotSettingsForm();
        fluvanta::RemovePrintPlan();
        fluvanta::RemovePlanForms();
        fluvanta::ReleasePlanController();
        fluvanta::setUsersDialogs(nullptr);
        fluvanta::RemoveFileDialogForms();
        fluvanta::setDialogPresenter(nullptr);
    }
    fluvanta::RemoveBanners();
    fluvanta::RemoveGeotagModule();
    fluvanta::RemoveHistoryHooks();
    fluvanta::setClipboard(nullptr);
    fluvanta::setUi(nullptr);
    return rc;
}
