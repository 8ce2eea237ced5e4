#include "app/startup/ExitSettings.h"

#include "common/commands/CommandRegistry.h"
#include "common/ProjectSettings.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

std::string LastAreaText() {
    const double values[] = {gPlotOriginX, gPlotOriginY, gPlotScale, gPlotRotation,
                             gPlotFarX,    gPlotFarY,    gPlotOverlap};
    std::string text;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i > 0) text += ',';
        text += Format(values[i], i == 3 ? "0.0000000000" : "0.000");
    }
    return text;
}

std::string PrintOptionsText() {
    const std::int16_t values[] = {gPlotOption0, gPlotOption5, gPlotOption2, gPlotOption3, gPlotOption4, gPlotOption1};
    std::string text;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0) text += ',';
        text += CStr(values[i]);
    }
    return text;
}

void WriteExitSettings(const std::string& kyrIni) {
    IniFile ini(kyrIni);
    ini.setValue("when last seen", "contract", gProjectName);
    ini.setValue("when last seen", "operator", gOperator);
    if (gPlotAreaSet) ini.setValue("FLUVANTA Report", "Last Area", LastAreaText());
    ini.setValue("FLUVANTA Report", "Options", PrintOptionsText());
    ini.setValue("Printer", "top margin", Str(gTopMargin));
    ini.setValue("Printer", "bottom margin", Str(gBottomMargin));
    ini.setValue("Printer", "left margin", Str(gLeftMargin));
    ini.setValue("Printer", "right margin", Str(gRightMargin));
    ini.setValue("Printer", "orientation", Str(CurrentPrinter().Orientation()));
    ini.setValue("Printer", "paper size", Str(CurrentPrinter().PaperSize()));
    const std::string banner = Str(gBannerPosition);
    const std::string rotate = Str(gRotateBanner ? -1 : 0);
    ini.setValue("FLUVANTA", "banner", banner);
    ini.setValue("FLUVANTA", "rotate banner", rotate);
    ini.setValue("FLUVANTA", "banner file", gBannerFile);
    // The start-up reads the banner from [COORDED]: write it there too, so the
    // choice made in this run is the next run's. Without a banner reader the
    // custom banner could not be checked at start-up; its settings are then
    // left as the file holds them.
    if (gCommands.readBannerFile) {
        ini.setValue("COORDED", "banner", banner);
        ini.setValue("COORDED", "rotate banner", rotate);
        ini.setValue("COORDED", "banner file", gBannerFile);
    }
    ini.save();
}

}  // namespace fluvanta
