#include "app/startup/StartupSettings.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/settings/SettingValues.h"
#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/StepGuard.h"
#include "common/printing/PrinterDrawing.h"
#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "ground/models/ModelLayers.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/printer/Printer.h"
#include "printing/plan/PlanPage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "common/printing/PlotState.h"
#include "ground/alignment/StringSlots.h"

namespace fluvanta {

using namespace settings;

namespace {

std::string Read(std::string_view section, std::string_view key, const std::string& file) {
    return ReadIniString(section, key, file);
}

template <class F>
void Ignoring(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

// A strict value into a global: a present value that is a number sets it; a
// bad one keeps what it held.
void StrictInto(const std::string& value, double& target) {
    if (auto v = Strict(value)) target = *v;
}
void StrictInto(const std::string& value, std::int16_t& target) {
    if (auto v = StrictInt16(value)) target = *v;
}
void StrictInto(const std::string& value, int& target) {
    if (auto v = StrictInt16(value)) target = *v;
}

}  // namespace

void ReadChainageSettings(const std::string& kyrIni) {
    gNorthEast = false;
    gNonMetricDistances = false;
    Ignoring([&] {
        const std::string v = Trim(Read("settings", "North East", kyrIni));
        if (Present(v)) gNorthEast = Lenient(v) != 0;
    });
    Ignoring([&] {
        const std::string v = Trim(Read("settings", "Non Metric Distances", kyrIni));
        if (Present(v)) gNonMetricDistances = Lenient(v) != 0;
    });
    gTwipsPerUnit = gNonMetricDistances ? kTwipsPerFoot : kTwipsPerMetre;
    Ignoring([&] { ReadChainageName(kyrIni); });
}

void ReadNumberFormat(const std::string& kyrIni) {
    const std::string v = Read("settings", "number format", kyrIni);
    gNumberFormat = Present(v) ? v : "0.000";
}

namespace {
// What the start-up gave the printer steps while they waited.
struct WaitingPrinterSteps {
    std::optional<std::pair<std::int32_t, std::int32_t>> paper;  // paper number, orientation
    std::optional<std::array<float, 4>> margins;                  // left, right, top, bottom
};
WaitingPrinterSteps& Waiting() {
    static WaitingPrinterSteps waiting;
    return waiting;
}

void ApplyPaper(std::int32_t paper, std::int32_t orientation) {
    // A printer that refuses either value keeps its own.
    Ignoring([&] { CurrentPrinter().setPaperSize(paper); });
    Ignoring([&] { CurrentPrinter().setOrientation(orientation); });
}

void ApplyPageDrawSize(float left, float right, float top, float bottom) {
    gPageDrawWidth = static_cast<double>(gPageWidth) - left - right;
    gPrintableHeight = static_cast<double>(gPageHeight) - top - bottom;
}
}  // namespace

void DeferStartupPrinter() {
    Waiting() = {};
    DeferPrinterStart([] {
        const WaitingPrinterSteps waiting = std::exchange(Waiting(), {});
        ErrorTrap trap(HandlerFor("Starting Fluvanta Editor"));
        if (!trap.step([] { Guarded([] { SelectDefaultPrinter(); }); })) return;
        if (waiting.paper && !trap.step([&] { Guarded([&] { ApplyPaper(waiting.paper->first, waiting.paper->second); }); }))
            return;
        if (waiting.margins) {
            const auto& m = *waiting.margins;
            trap.step([&] { Guarded([&] { ApplyPageDrawSize(m[0], m[1], m[2], m[3]); }); });
        }
    });
}

void PutPaperOnPrinter(std::int32_t paper, std::int32_t orientation) {
    if (gPrinterStartPending)
        Waiting().paper.emplace(paper, orientation);
    else
        ApplyPaper(paper, orientation);
}

void SetPageDrawSize(float left, float right, float top, float bottom) {
    if (gPrinterStartPending)
        Waiting().margins = std::array<float, 4>{left, right, top, bottom};
    else
        ApplyPageDrawSize(left, right, top, bottom);
}

void ReadPrinterMargins(const std::string& kyrIni) {
    const std::pair<const char*, float*> margins[] = {{"top margin", &gTopMargin},
                                                      {"bottom margin", &gBottomMargin},
                                                      {"left margin", &gLeftMargin},
                                                      {"right margin", &gRightMargin}};
    for (const auto& [key, margin] : margins) {
        const std::string v = Read("Printer", key, kyrIni);
        if (!v.empty() && !Strict(v)) continue;
        // A number beyond a Single's range is no margin: the one held stays.
        const double value = Lenient(v);
        if (std::fabs(value) <= std::numeric_limits<float>::max()) *margin = static_cast<float>(value);
    }
}

void ReadPaperSettings(const std::string& fluvantaIni) {
    const std::string name = Read("PRINTER DATA", "paper size", fluvantaIni);
    if (Present(name)) gPaperSizeName = name;
    const std::string index = Read("PRINTER DATA", "paper index", fluvantaIni);
    if (Present(index)) StrictInto(index, gPaperSizeCode);
    const std::string orient = Read("PRINTER DATA", "paper orient", fluvantaIni);
    if (Present(orient)) StrictInto(orient, gPaperOrientation);
    PutPaperOnPrinter(gPaperSizeCode, gPaperOrientation);
}

void ReadLastReportArea(const std::string& kyrIni) {
    gPlotAreaSet = false;
    gPlotOverlap = gPlotOriginX = gPlotOriginY = gPlotScale = gPlotRotation = gPlotFarX = gPlotFarY = 0;
    const std::string area = Read("FLUVANTA Report", "Last Area", kyrIni);
    if (PresentTrimmed(area)) {
        const auto f = ListFields(area, true);
        if (f.size() >= 4) {
            gPlotOriginX = Lenient(f[0]);
            gPlotOriginY = Lenient(f[1]);
            gPlotScale = Lenient(f[2]);
            gPlotRotation = Lenient(f[3]);
            gPlotAreaSet = true;
            if (f.size() >= 5) gPlotFarX = Lenient(f[4]);
            if (f.size() >= 6) gPlotFarY = Lenient(f[5]);
            if (f.size() >= 7) gPlotOverlap = Lenient(f[6]);
        }
        if (gPlotFarX == 0 && gPlotFarY == 0) {
            gPlotFarX = gPlotOriginX;
            gPlotFarY = gPlotOriginY;
        }
    }
    const std::string options = Read("FLUVANTA Report", "Options", kyrIni);
    if (PresentTrimmed(options)) {
        const auto f = ListFields(options, true);
        std::int16_t* const order[] = {&gPlotOption0, &gPlotOption5, &gPlotOption2,
                                       &gPlotOption3, &gPlotOption4, &gPlotOption1};
        for (std::size_t i = 0; i < 6 && i < f.size(); ++i) *order[i] = LenientInt16(f[i]);
    }
}

void ReadBannerSettings(const std::string& kyrIni) {
    SetPageDrawSize(gLeftMargin, gRightMargin, gTopMargin, gBottomMargin);
    const std::int32_t position = ReadIniInt("COORDED", "banner", kyrIni, 0);
    gBannerPosition = position >= -32768 && position <= 32767 ? static_cast<std::int16_t>(position) : 0;
    gRotateBanner = ReadIniBool("COORDED", "rotate banner", 0, kyrIni);
    gBannerFile = Read("COORDED", "banner file", kyrIni);
    if (gBannerFile == kAbsent) gBannerFile.clear();
    if (gBannerPosition != 5) return;
    if (gBannerFile.empty()) {
        gBannerPosition = 4;
        return;
    }
    BannerFileInfo info;
    if (!gCommands.readBannerFile) {
        // No banner reader in this build: the file cannot be checked, so no
        // custom banner is drawn; the name is kept.
        gBannerPosition = 4;
        return;
    }
    if (!gCommands.readBannerFile(gBannerFile, info)) {
        gBannerFile.clear();
        gBannerPosition = 4;
        return;
    }
    gBannerWidth = info.width;
    gBannerHeight = info.height;
    gBannerRotated = info.rotated;
    if (gBannerRotated) std::swap(gBannerWidth, gBannerHeight);
    if (!BannerPaperWithinTolerance(gBannerWidth, gBannerHeight, gPaperWidth, gPaperHeight)) {
        gBannerPosition = 4;
        return;
    }
    if (info.firstPlotSpaceSet) {
        gBannerPlotSpace = {};
        for (std::size_t i = 0; i < gBannerPlotSpace.size() && i < info.firstPlotSpace.size(); ++i)
            gBannerPlotSpace[i] = info.firstPlotSpace[i];
    } else {
        gBannerPosition = 4;
    }
}

void ReadDefaultText(const std::string& kyrIni, std::vector<std::string>& layerNames, std::int16_t& layerCount) {
    // The value is split even when absent: "Not Found" is then item 1 alone.
    auto items = ListFields(Read("COORDED", "Default text", kyrIni), true);
    items.resize(5);  // five items are read; more carry nothing
    gTextHeightWorld = Lenient(items[0]);
    if (gTextHeightWorld <= 0) gTextHeightWorld = 0.75;
    gDefaultTextItem3 = LenientInt32(items[2]);
    gPlanFontName = items[3].empty() ? "Courier New" : items[3];
    if (layerNames.size() < 4) layerNames.resize(4);
    layerNames[0] = items[4].empty() ? "Text" : items[4];
    layerNames[1] = "Points";
    layerNames[2] = "Model";
    layerCount = 3;
    ground::gSymbolsLayer = 1;
    ground::gDrawingLinesLayer = 1;
}

void ReadVolumeSettings(const std::string& kyrIni) {
    const std::string v = Read("COORDED", "Vol Shading", kyrIni);
    if (!PresentTrimmed(v)) return;
    const auto f = ListFields(v, true);
    if (f.size() >= 1) gVolShading1 = Lenient(f[0]);
    if (f.size() >= 2) gVolShading2 = Lenient(f[1]);
}

void ReadBuilderOptions(const std::string& networkFile, const std::string& builderOptionsFile) {
    const std::pair<const char*, double*> sizes[] = {{"coverWidth", &gCoverWidth},
                                                     {"coverLength", &gCoverLength},
                                                     {"coverDiameter", &gCoverDiameter},
                                                     {"shaftDiameter", &gShaftDiameter}};
    bool allInNetwork = true;
    for (const auto& [key, target] : sizes) {
        const std::string v = Read("Manhole_sizes", key, networkFile);
        if (!Present(v)) {
            allInNetwork = false;
            break;
        }
        StrictInto(v, *target);
    }
    if (allInNetwork) {
        const std::string defaultPelf = Read("Pipe_lengths", "default pelf", networkFile);
        if (Present(defaultPelf)) StrictInto(defaultPelf, gDefaultPelf);
        const std::string localPelf = Read("Pipe_lengths", "local pelf", networkFile);
        if (Present(localPelf)) StrictInto(localPelf, gLocalPelf);
        const std::string choice = Read("Pipe_lengths", "usersLengthChoice", networkFile);
        if (Present(choice)) StrictInto(choice, gUsersLengthChoice);
        return;
    }
    for (const auto& [key, target] : sizes) {
        const std::string v = Read("BUILDER OPTIONS", key, builderOptionsFile);
        if (Present(v)) StrictInto(v, *target);
    }
}

}  // namespace fluvanta
