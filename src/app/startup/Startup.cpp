#include "app/startup/Startup.h"

#include <algorithm>
#include <memory>

#include "common/StepGuard.h"
#include "app/document/Document.h"
#include "common/document/DocumentState.h"
#include "common/window/MainWindowState.h"
#include "common/files/PathHelpers.h"
#include "common/recent/RecentFiles.h"
#include "app/startup/CommandLine.h"
#include "common/settings/DisplaySettings.h"
#include "ground/models/ModelStyles.h"
#include "app/startup/ReportStyles.h"
#include "app/startup/StartupSettings.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/drawing/PictureScaling.h"
#include "common/printing/PrinterDrawing.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/models/BackgroundModelHooks.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "network/calc/Selections.h"
#include "network/library/DefaultLibrary.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "users/accounts/UserFile.h"

#ifndef FLUVANTA_VERSION_MAJOR
#define FLUVANTA_VERSION_MAJOR 0
#endif
#ifndef FLUVANTA_VERSION_MINOR
#define FLUVANTA_VERSION_MINOR 0
#endif
#ifndef FLUVANTA_VERSION_REVISION
#define FLUVANTA_VERSION_REVISION 0
#endif

namespace fluvanta {

std::string ProgramVersionText() {
    return CStr(FLUVANTA_VERSION_MAJOR) + "." + Format(static_cast<double>(FLUVANTA_VERSION_MINOR), "00") +
           " Build " + CStr(FLUVANTA_VERSION_REVISION);
}

void GiveStartValues() {
    gCurveStep = 0.1;
    gCurveStepCoarse = 0.3;
    gStartupLibrary = std::string(kDefaultLibraryFileName);
    gCoordFormat = "0.000";
    gFormatFiveDecimals = "0.00000";
    gRadFormat = "0.0000000";
    gGradFormat = "0.00000";
    gPlanFontName = "Arial";
    gTextHeightWorld = 0.75;
    gTextHeightPoints = 7;
    gTextSizeInPoints = 1;
    gArrowSize = 15;
    gArrowThickness = 2;
    gArrowSpacing = 10;
    gTextOffsetX = 1;
    gTextOffsetY = 1;
    gCellShadeColour = Rgb(225, 225, 225);
    gFirstCornerX = 1e38;
    gFirstCornerY = 1e38;
    gSelPointSize = 3;
    gSelPointThickness = 1;
    gSelPointColour = 255;
    gCoverWidth = 0.65;
    gCoverLength = 0.65;
    gCoverDiameter = 0.6;
    gShaftDiameter = 0.9;
    gTrenchColour = 0xFF00FF;
    gDefaultPelf = 0;
    gLocalPelf = 0;
    gUsersLengthChoice = 2;
}

void InstallGroundModelServices() {
    ground::InstallBackgroundModelHooks();
    ground::InstallSurveyFeatures();
}

bool RunStartupSequence(MainWindowState& w, const std::string& commandLine, const StartupWindowSteps& steps) {
    ErrorTrap trap(HandlerFor("Starting Fluvanta Editor"));
    const auto step = [&](auto&& f) { return trap.step([&] { Guarded(f); }); };
    MainWindowView& view = w.view();
    Grid& grid = w.fpS();
    std::unique_ptr<BusyCursor> busy;

    const bool ran =
        step([&] {
            w.menus.setVisible(Menu::GridPopup, 1, false);
            w.menusChanged();
        }) &&
        step([&] { InstallGroundModelServices(); }) && step([&] { InitGlobalConstants(); }) && step([&] { gVersionText = ProgramVersionText(); }) &&
        step([&] { GiveStartValues(); }) &&
        step([&] {
            gSelectedNodes.clear();
            ResetPlotWindows();
        }) &&
        step([&] { busy = std::make_unique<BusyCursor>(); }) &&
        step([&] {
            std::string caption;
            ParseCommandLine(commandLine, &caption);
            if (!caption.empty()) view.setCaption(caption);
        }) &&
        step([&] { SettleSettingsFolder(); }) &&
        step([&] {
            gRecentModelFiles = std::make_unique<RecentFiles>();
            gRecentModelFiles->ReadFromSettings();
        }) &&
        step([&] { SetMenuIndexConstants(); }) && step([&] { ReadSupportFolder(w.kyrIni()); }) &&
        step([&] { ReadProjectSettings(w.kyrIni()); }) && step([&] { DeferStartupPrinter(); }) &&
        step([&] { ReadPaperSettings(w.fluvantaIni()); }) &&
        step([&] {
            ground::gLayerCount = 3;
            ground::gLayerNames.assign(4, std::string());
        }) &&
        step([&] { ReadDefaultText(w.kyrIni(), ground::gLayerNames, ground::gLayerCount); }) &&
        step([&] { ReadDisplaySettings(view, w.menus, w.fluvantaIni(), w.startRatio); }) &&
        step([&] { w.menusChanged(); }) && step([&] { CheckProjectFolder(); }) &&
        step([&] {
            gDocumentTitle = "Untitled";
            view.setCaption(WindowCaptionText(true));
        }) &&
        step([&] {
            // Never more rows than a worksheet holds: a count typed far too
            // large would otherwise ask for more memory than there is.
            gTableRows = std::min(ReadIniInt("COORDED", "Table rows", w.kyrIni(), 75), workbook_limits::kMaxRows);
        }) &&
        step([&] { ReadChainageSettings(w.kyrIni()); }) &&
        step([&] {
            w.menus.setChecked(Menu::Settings, gMnuSettingsSaveOnExit,
                               ReadIniBool("settings", "savesettings", 0, w.kyrIni()));
            w.menusChanged();
        }) &&
        step([&] { ReadNumberFormat(w.kyrIni()); }) && step([&] { AllocateStyleTables(); }) &&
        step([&] { ground::ReadBackgroundModelDefaults(w.zentoraIni()); }) &&
        step([&] { ReadModelDisplayColours(w.kyrIni(), &view.planCanvas()); }) &&
        step([&] { ReadShowOrder(w.fluvantaIni()); }) && step([&] { ReadStringLayers(w.kyrIni()); }) &&
        step([&] { ReadTriangleLayers(w.kyrIni()); }) &&
        step([&] { ground::gLayerFlags.assign(static_cast<std::size_t>(ground::gLayerCount) + 1, 0); }) &&
        step([&] {
            w.networkFile.clear();
            gNetworkModified = false;
        }) &&
        step([&] { ReadReportStyles(w.kyrIni(), view.planCanvas().FontName()); }) &&
        step([&] { ReadVolumeSettings(w.kyrIni()); }) && step([&] { ApplyPlanFont(view.planCanvas()); }) &&
        step([&] { ReadLastReportArea(w.kyrIni()); }) && step([&] { gPrintToWindowsPrinter = true; }) &&
        step([&] { ReadPrinterMargins(w.kyrIni()); }) && step([&] { ReadBannerSettings(w.kyrIni()); }) &&
        step([&] { steps.fillModelList(); }) &&
        step([&] {
            DefaultFluvantaLibrary library;
            if (!library.CheckDefaultLibDefFile(gSupportDirectory, gProjectFolder))
                ui().msgBox(library.LastError(), vbOKOnly + vbExclamation, "Default Library Error");
            const std::string startup = library.CheckForStartupLib(gProjectFolder, gProjectName);
            if (!startup.empty()) gStartupLibrary = startup;
        }) &&
        step([&] { steps.arrangeWindow(); }) &&
        step([&] {
            gNetworkMinX = 10000;
            gNetworkMaxX = 10100;
            gNetworkMinY = 10000;
            gNetworkMaxY = 10100;
            FitPictureToExtents(view.planCanvas(), 10000, 10100, 10000, 10100, 0);
            view.planChanged();
        }) &&
        step([&] { SetupGrids(grid, w.fluvantaIni(), -1); }) &&
        step([&] {
            w.currentSheet = 1;
            grid.setActiveSheet(1);
            grid.pointers().sheet = 1;
        }) &&
        step([&] {
            busy.reset();
            view.setPlanPointer(PlanPointer::CrossHair);
        }) &&
        step([&] { NewDocument(w, true); }) && step([&] { w.firstActivation = true; });
    busy.reset();
    view.setPlanPointer(PlanPointer::CrossHair);
    return ran && !trap.left();
}

}  // namespace fluvanta
