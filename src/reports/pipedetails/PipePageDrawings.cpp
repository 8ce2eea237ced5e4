#include "reports/pipedetails/PipePageDrawings.h"

#include <algorithm>
#include <cmath>

#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeSegments.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "reports/pipedetails/PipePageFigures.h"

namespace fluvanta::reports {

namespace {

constexpr int kReportStyle = 2;  // Title, Heading, Report, Caption, Footer
constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0xFFFFFF;

void SetReportFont(Canvas& c, const PageDrawState& state) {
    const std::size_t s = kReportStyle;
    if (!gReportFontNames[s].empty()) c.setFontName(gReportFontNames[s]);
    if (gReportFontSizes[s] > 0) c.setFontSize(gReportFontSizes[s] * state.pageZoomY);
    c.setFontBold(gReportFontBold[s]);
    c.setFontItalic(gReportFontItalic[s]);
    c.setFontUnderline(false);
}

std::string Fmt(double v) { return Format(v, gNumberFormat); }

}  // namespace

void DrawDimensionArrow(Canvas& c, double x, double y, double length, double headPercent, double direction) {
    const double a = std::abs(length * headPercent / 100);
    const double h = 0.15 * length;
    double lx = 0, ly = 0, bx = 0, by = 0, ox = 0, oy = 0;
    if (direction == kArrowRight) {
        lx = x - length, ly = y, bx = x - a, by = y, ox = x - a, oy = y + h;
    } else if (direction == kArrowUp) {
        lx = x, ly = y + length, bx = x, by = y + a, ox = x + h, oy = y + a;
    } else if (direction == kArrowLeft) {
        lx = x + length, ly = y, bx = x + a, by = y, ox = x + a, oy = y - h;
    } else if (direction == kArrowDown) {
        lx = x, ly = y - length, bx = x, by = y - a, ox = x - h, oy = y - a;
    } else {
        return;
    }
    c.Line(x, y, lx, ly, kBlack);
    c.Line(x, y, ox, oy, kBlack);
    c.Line(ox, oy, bx, by, kBlack);
    // Fill the head with lines from the apex to the back edge, a pixel apart.
    const double step = std::max(1.0, std::round(c.TwipsPerPixelX()));
    const bool vertical = bx == ox;
    const double from = std::round(vertical ? std::min(by, oy) : std::min(bx, ox));
    const double to = vertical ? std::max(by, oy) : std::max(bx, ox);
    for (double v = from; v <= to; v += step) c.Line(x, y, vertical ? bx : v, vertical ? v : by, kBlack);
}

std::string TravellerCaption(double H) { return "Trav height = " + Fmt(H) + "m"; }

void DrawTravellerGraphic(Canvas& c, const SinglePipeSegment* segment, const ManholeDetails* lowerChamber, double H,
                          bool drawPass, PageBox& box, const PageDrawState& state) {
    c.setFontTransparent(true);
    if (!segment || !segment->pipeSection) return;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    if (H == 0) return;
    SetReportFont(c, state);
    const std::string caption = TravellerCaption(H);
    if (!drawPass) {
        box.x1 = box.x2 - 2 * c.TextWidth(caption);
        return;
    }
    if (lowerChamber) {
        const auto rows = TravellerRows(H, *segment->pipeSection);
        static const char* const labels[] = {"Dig Level", "Bed Level", "Invert Level", "Top of Pipe"};
        const double TW = c.TextWidth("X"), TH = c.TextHeight("X");
        const double dig = rows[0];
        const double cx = (box.x1 + box.x2) / 2;
        box.leaderX -= 2 * TW;
        // A negative height the size of the allowance leaves no staff to scale.
        if (dig + 0.5 == 0) return;
        const double e = (box.y2 - box.y1) / (dig + 0.5);
        const double yT0 = box.midY - dig / 2 * e, yT1 = box.midY + dig / 2 * e;
        const double column = c.TextWidth("Top of SurroundX");
        const double xLR = cx - TW, xLL = xLR - column;
        const double xS = cx - column / 2;
        c.Line(xS, yT0, xS, yT1, kBlack);
        c.Line(xLL, yT1, box.x2 - TW, yT1, kBlack);
        c.setCurrentX(xLL);
        c.setCurrentY(yT1);
        c.Print(caption);
        double rowY[5] = {yT1 - dig * e, 0, 0, 0, 0};
        const double lineX[4] = {box.x2 - 2.5 * TW, box.x2 - 4.5 * TW, box.x2 - 6.5 * TW, box.x2 - 8.5 * TW};
        for (int k = 0; k < 4; ++k) {
            c.Line(xLL, rowY[k], xLR, rowY[k] + TH, kWhite, LineKind::FilledBox);
            c.Line(xLL, rowY[k], xLR, rowY[k] + TH, kBlack, LineKind::Box);
            c.setCurrentX(xLL + TW / 2);
            c.setCurrentY(rowY[k]);
            c.Print(labels[k]);
            c.Print(" ");
            rowY[k + 1] = c.CurrentY();
            c.Line(box.leaderX, rowY[k], lineX[k], rowY[k], kBlack);
        }
        c.setFontBold(true);
        const double m = yT1 - (yT1 - rowY[4]) / 2;
        for (int k = 0; k < 4; ++k) {
            const double lx = lineX[k];
            c.Line(lx, rowY[k], lx, yT1, kBlack);
            DrawDimensionArrow(c, lx, rowY[k], 500, 50, kArrowUp);
            DrawDimensionArrow(c, lx, yT1, 500, 50, kArrowDown);
            const std::string text = "  " + Fmt(rows[static_cast<std::size_t>(k)]) + "  ";
            DrawTextAtAngle(&c, lx + TW, m - c.TextWidth(text) / 2, text, 270, false, 1, 0, 0, false);
        }
        c.setFontBold(false);
    }
    c.setDrawWidth(1);
    c.setFontTransparent(true);
}

}  // namespace fluvanta::reports
