#include "reports/pipedetails/PipePageDrawings.h"

#include <algorithm>
#include <cmath>

#include "app/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeArcs.h"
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
// Fill styles of a canvas.
constexpr int kFillTransparent = 1;
constexpr int kFillHorizontalLines = 2;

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

std::vector<PointD> TrenchBandPolygon(double lowerX, double lowerY, double upperX, double upperY, double lowerEndX,
                                      double lowerEndY, double interval, double arcRadius, int pattern,
                                      double shallowWidth, double deepWidth, double switchDistance) {
    std::vector<PointD> samples;
    const cogoPoint from(lowerX, lowerY), to(upperX, upperY);
    double start = 0, step = interval, end = 0;
    if (auto points = from.CalcPointsAlongLine(&to, start, step, end, 0, 0, arcRadius, ""))
        for (const cogoPoint& p : *points) samples.push_back({p.Easting, p.Northing});
    const std::size_t n = samples.size();
    std::vector<double> left(n), right(n);
    if (pattern == 3 || pattern == 4) {
        const double w = pattern == 3 ? shallowWidth : deepWidth;
        std::fill(left.begin(), left.end(), w);
        std::fill(right.begin(), right.end(), w);
    } else {
        const double w1 = pattern == 2 ? deepWidth : shallowWidth, w2 = pattern == 2 ? shallowWidth : deepWidth;
        std::size_t i = n;  // the switch sample; n: none is past the switch point
        for (std::size_t k = 0; k < n; ++k)
            if (Distance(lowerEndX, lowerEndY, samples[k].x, samples[k].y) > switchDistance) {
                i = k;
                break;
            }
        for (std::size_t k = 0; k < n; ++k) {
            left[k] = k < i ? w1 : w2;
            right[k] = k <= i ? w1 : w2;
        }
    }
    std::vector<PointD> band;
    band.reserve(2 * n);
    for (std::size_t k = 0; k < n; ++k) band.push_back({samples[k].x - left[k] / 2, samples[k].y});
    for (std::size_t k = n; k-- > 0;) band.push_back({samples[k].x + right[k] / 2, samples[k].y});
    return band;
}

void DrawPlanTrenchBand(Canvas& c, const SinglePipeSegment* segment, double upperNorth, double lowerNorth,
                        double upperEndX, double upperEndY, double lowerEndX, double lowerEndY, double scale,
                        int trenchPattern, double trenchChainage, double arcRadius, const PageDrawState& state) {
    if (!segment || !segment->pipeSection) return;
    const double hs = scale, vs = scale * state.pageZoomY;
    const PipeDetails& d = *segment->pipeSection;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    const double apart = std::abs(upperNorth - lowerNorth);
    const double interval = vs * (apart >= 20 ? 1.0 : apart >= 10 ? gCurveStepCoarse : gCurveStep);
    const auto band = TrenchBandPolygon(lowerEndX + segment->pipeDownOffset * hs, lowerEndY,
                                        upperEndX + segment->pipeUpOffset * hs, upperEndY, lowerEndX, lowerEndY,
                                        interval, arcRadius * hs, trenchPattern, d.pShallowDepth * hs,
                                        d.pDeepDepth * hs, trenchChainage * vs);
    c.setFillStyle(kFillHorizontalLines);
    c.setFillColor(static_cast<Colour>(gTrenchColour));
    if (band.size() >= 3) c.Polygon(band);
    c.setFillStyle(kFillTransparent);
    c.setFillColor(0);
    c.setDrawWidth(1);
}

}  // namespace fluvanta::reports
