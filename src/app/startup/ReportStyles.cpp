#include "app/startup/ReportStyles.h"

#include "common/settings/SettingValues.h"
#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace settings;

void ReadReportStyles(const std::string& file, const std::string& defaultFont) {
    if (defaultFont.empty()) return;
    for (std::size_t i = 0; i < kReportStyleKeys.size(); ++i) {
        try {
            const std::string value = ReadIniString("STYLES", kReportStyleKeys[i], file);
            if (!PresentTrimmed(value)) continue;
            const auto f = ListFields(value, true);
            if (f.size() >= 1) gReportFontNames[i] = f[0];
            if (gReportFontNames[i].empty()) gReportFontNames[i] = defaultFont;
            // A size beyond a Single's range leaves the one held.
            if (f.size() >= 2)
                if (const auto size = LenientSingle(f[1])) gReportFontSizes[i] = *size;
            if (gReportFontSizes[i] == 0) gReportFontSizes[i] = 10;
            if (f.size() >= 3) gReportFontBold[i] = LenientInt16(f[2]) != 0;
            if (f.size() >= 4) gReportFontItalic[i] = LenientInt16(f[3]) != 0;
        } catch (const RuntimeError&) {
        }
    }
}

void ApplyPlanFont(Canvas& planPicture) {
    ErrorTrap trap(HandlerFor("Starting Fluvanta Editor"));
    const std::size_t caption = rsCaption;
    // An empty name or a size the picture cannot take is refused as an
    // invalid property value and skipped: the picture keeps that part.
    trap.step([&] {
        if (!gReportFontNames[caption].empty()) planPicture.setFontName(gReportFontNames[caption]);
    });
    trap.step([&] {
        if (gReportFontSizes[caption] > 0) planPicture.setFontSize(gReportFontSizes[caption]);
    });
    trap.step([&] { planPicture.setFontBold(gReportFontBold[caption]); });
    trap.step([&] { planPicture.setFontItalic(gReportFontItalic[caption]); });
}

}  // namespace fluvanta
