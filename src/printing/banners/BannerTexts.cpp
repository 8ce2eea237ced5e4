#include "printing/banners/BannerTexts.h"

#include <cmath>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "printing/plan/PlotRun.h"

namespace fluvanta {

BannerPrintTexts CurrentBannerTexts() {
    BannerPrintTexts t;
    t.drawingNumber = gDrawingNumber;
    t.titleLines = gDrawingTitleLines;
    t.client = gBannerClient;
    t.noteLines = gBannerNotes;
    t.datum = gBannerDatum;
    t.grid = gBannerGrid;
    t.issue = gBannerIssue;
    t.surveyor = gBannerSurveyor;
    return t;
}

namespace {

constexpr double kDegreesPerRadian = 57.29577951308238;
constexpr const char* kNotApplicable = "n/a";
// Half of the last digit that "0.000" shows.
constexpr double kHalfLastDigit = 0.0005;

// "0.###" without the point a whole number would keep.
std::string ScaleText(double scale) {
    std::string s = Format(scale, "0.###");
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string BannerVariableValue(const BannerVariable& variable, bool rotated, const BannerDefinition& definition,
                                const BannerPrintTexts& texts, int& noteCounter) {
    const int index = variable.variable;
    if (index == bvRotation || index == bvOriginEast || index == bvOriginNorth || index == bvScale) {
        if (variable.plotWindow < 0) return kNotApplicable;
        EnsurePlotWindow(variable.plotWindow);
        const PlotWindowRecord w = gPlotWindows[static_cast<std::size_t>(variable.plotWindow)];
        switch (index) {
            case bvRotation: {
                double degrees = w.Rotation * kDegreesPerRadian;
                if (rotated) degrees += 90;
                // A whole turn - 2 pi within rounding - is 0.000, not 360.000.
                // Whole turns come off in one step: a rotation of many turns
                // (a huge number typed or read from the settings) must not
                // keep the print waiting.
                if (!std::isfinite(degrees)) return kNotApplicable;
                if (degrees >= 360 - kHalfLastDigit) {
                    degrees = std::fmod(degrees, 360.0);
                    if (degrees >= 360 - kHalfLastDigit) degrees -= 360;
                }
                if (std::fabs(degrees) < kHalfLastDigit) degrees = 0;
                return Format(degrees, "0.000");
            }
            case bvOriginEast:
                return Format(w.OriginX, "0.000");
            case bvOriginNorth: {
                double north = w.OriginY;
                if (rotated) {
                    const BannerShape space = definition.plotSpace(variable.plotWindow);
                    north -= (double(space.y2) - space.y1) * w.Scale / gTwipsPerUnit;
                }
                return Format(north, "0.000");
            }
            default:
                return "1 : " + ScaleText(w.Scale);
        }
    }
    switch (index) {
        case bvFileName: return gSaveAsFileName;
        case bvDate: return FormatDate(Today(), "ddddd");
        case bvOperator: return gOperator;
        case bvDrawingNumber: return texts.drawingNumber;
        case bvProjectName: return gProjectName;
        case bvTitle1:
        case bvTitle2:
        case bvTitle3: return texts.titleLines[static_cast<std::size_t>(index - bvTitle1)];
        case bvClient: return texts.client;
        case bvNotes: {
            ++noteCounter;
            return noteCounter <= static_cast<int>(texts.noteLines.size())
                       ? texts.noteLines[static_cast<std::size_t>(noteCounter - 1)]
                       : std::string();
        }
        case bvDatum: return texts.datum;
        case bvGrid: return texts.grid;
        case bvIssue: return texts.issue;
        case bvSurveyor: return texts.surveyor;
        default: return kNotApplicable;
    }
}

void DrawBannerText(const BannerPage& page, std::string text, const BannerShape& box, const std::string& fontName,
                    bool bold, bool italic, bool underline, float fontSize, bool dropFolder) {
    Canvas& c = page.canvas;
    const float bw = box.x2 - box.x1;
    const float bh = box.y2 - box.y1;
    // The page's font comes back as it was, its style too: what is drawn
    // after the banner sets its own size and name only.
    FontGuard keepFont(c);
    struct StyleBack {
        Canvas& c;
        bool bold, italic, underline;
        ~StyleBack() {
            c.setFontBold(bold);
            c.setFontItalic(italic);
            c.setFontUnderline(underline);
        }
    } keepStyle{c, c.FontBold(), c.FontItalic(), c.FontUnderline()};
    c.setFontName(fontName);
    if (fontSize > 0) c.setFontSize(fontSize);
    c.setFontBold(bold);
    c.setFontItalic(italic);
    c.setFontUnderline(underline);
    auto tooWide = [&] { return static_cast<float>(c.TextWidth(text)) > bw; };
    if (dropFolder && tooWide()) {
        const std::size_t slash = text.find_last_of("\\/");
        if (slash != std::string::npos) text = text.substr(slash + 1);
    }
    while (text.size() >= 2 && tooWide()) text.pop_back();
    const float th = static_cast<float>(c.TextHeight(text));
    const double offset = bh > th ? (double(bh) - th) / 2 : 0.0;
    double x = box.x1, y = box.y1 + offset, angle = 0;
    if (page.rotated) {
        x = box.y1 + offset;
        y = page.height - box.x1;
        angle = 90;
    }
    DrawTextAtAngle(&c, x, y, text, angle, false, 1);
}

}  // namespace fluvanta
