#include "app/forms/ProgramModules.h"

#include "app/forms/FluvantaMain.h"
#include "common/commands/CommandRegistry.h"
#include "common/files/forms/FileDialogForms.h"
#include "exchange/cad/forms/CadExportForms.h"
#include "exchange/geo/forms/ExportForms.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/forms/GeotagForms.h"
#include "exchange/imports/forms/ImportForms.h"
#include "ground/forms/LevelForms.h"
#include "plan/forms/PlanForms.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogBridge.h"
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
#include "users/history/HistoryHooks.h"

namespace fluvanta {

struct ProgramModules::List {
    explicit List(FluvantaMain& w)
        : fileDialogs(&w), planForms(w), reportForms(&w), manholeForms(&w), seriesForms(&w),
          longSections(&w, [&w] { RunCommand(gCommands.displaySettingsDialog, w.logic()); }), geotagForms(&w),
          importForms(&w), exportForms(&w), cadExportForms(&w), plotForms(&w), bannerForms(&w),
          printerSetupForm(&w), styleDialogForms(&w), plotSettingsForm(&w), levelForms(&w), liveSections(&w) {}

    // The services: the history of edits, the trench widths the exports take
    // from the materials quantities, the open network's geotag pins, and the
    // banner files the start-up, the plan page and the plot dialog read.
    HistoryModule history;
    reports::MaterialsModule materials;
    GeotagModule geotags;
    BannersModule banners;
    // The windows and commands.
    FileDialogFormsModule fileDialogs;
    PlanToolsModule planTools;
    PlanFormsModule planForms;
    forms::ReportFormsModule reportForms;
    forms::ManholeFormsModule manholeForms;
    forms::SeriesFormsModule seriesForms;
    forms::LongSectionFormsModule longSections;
    forms::GeotagFormsModule geotagForms;
    forms::ImportFormsModule importForms;
    forms::ExportFormsModule exportForms;
    forms::CadExportFormsModule cadExportForms;
    PrintPlanModule printPlan;
    PlotFormsModule plotForms;
    BannerFormsModule bannerForms;
    PrinterSetupFormModule printerSetupForm;
    StyleDialogFormsModule styleDialogForms;
    PlotSettingsFormModule plotSettingsForm;
    LevelFormsModule levelForms;
    // Tools > Cross Section: the live section window over the plan's section line.
    forms::LiveSectionFormsModule liveSections;
    // The plan's tools open the network dialogs.
    PlanDialogBridgeModule planDialogBridge;
};

ProgramModules::ProgramModules(FluvantaMain& window) : list_(std::make_unique<List>(window)) {}

ProgramModules::~ProgramModules() = default;

}  // namespace fluvanta
