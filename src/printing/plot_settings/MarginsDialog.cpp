#include "printing/plot_settings/MarginsDialog.h"

#include <cmath>
#include <limits>

#include "common/ControlHelpers.h"
#include "common/TextHelpers.h"
#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {
double PerUnit() { return gNonMetricDistances ? 12.0 : 1000.0; }
std::string Shown(double twips, const char* pattern) { return Format(twips * PerUnit() / gTwipsPerUnit, pattern); }
}  // namespace

MarginsDialog::MarginsDialog() {
    unit = gNonMetricDistances ? "in." : "mm";
    const char* page = gNonMetricDistances ? "#0.##" : "#0";
    WidthValue = Shown(gPageWidth, page);
    LengthValue = Shown(gPageHeight, page);
    NumberBox = {Shown(gTopMargin, "0.##"), Shown(gLeftMargin, "0.##"), Shown(gRightMargin, "0.##"),
                 Shown(gBottomMargin, "0.##")};
    footerOption = gFooterChoice > 2 || gFooterChoice < 0 ? 0 : gFooterChoice;
    if (footerOption == 2) FooterBox = gFooterText;
}

bool MarginsDialog::OKButton_Click() {
    for (int i = 0; i < 4; ++i)
        if (!CheckValidNumber(NumberBox[i])) {
            focus = i;
            return false;
        }
    const auto v = [](const std::string& t) { return LeadingNumber(t); };
    if (v(WidthValue) - v(NumberBox[1]) - v(NumberBox[2]) <= 0) {
        ui().msgBox("Left/right margins too wide - no space left to print.", vbExclamation, "Set Printer Margins");
        focus = 1;
        return false;
    }
    if (v(LengthValue) - v(NumberBox[0]) - v(NumberBox[3]) <= 0) {
        ui().msgBox("Top/bottom margins too deep - no space left to print.", vbExclamation, "Set Printer Margins");
        focus = 0;
        return false;
    }
    // A margin is kept in a Single: one beyond its range (a huge negative
    // margin passes the room checks) is no margin, and is never stored.
    std::array<float, 4> twips{};
    for (int i = 0; i < 4; ++i) {
        const double t = LeadingNumber(NumberBox[i]) * gTwipsPerUnit / PerUnit();
        if (!(std::fabs(t) <= std::numeric_limits<float>::max())) {
            ui().msgBox(InvalidNumberMessage(NumberBox[i]), vbOKOnly + vbExclamation);
            focus = i;
            return false;
        }
        twips[i] = static_cast<float>(t);
    }
    gTopMargin = twips[0];
    gLeftMargin = twips[1];
    gRightMargin = twips[2];
    gBottomMargin = twips[3];
    gFooterChoice = static_cast<std::int16_t>(footerOption);
    if (footerOption == 2) gFooterText = FooterBox;
    closed = true;
    return true;
}

}  // namespace fluvanta
