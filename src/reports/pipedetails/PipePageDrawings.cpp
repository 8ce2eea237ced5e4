#include "reports/pipedetails/PipePageDrawings.h"

#include <algorithm>
#include <cmath>

#include "common/document/DocumentState.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeSegments.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "reports/pipedetails/PipePageFigures.h"

namespace fluvanta::reports {

namespace {

constexpr int kReportStyle = 2;  // Title, Heading, Report, Caption, Footer
constexpr Colour kBlackPipePageDrawings = 0;
constexpr Colour kWhitePipePageDrawings = 0xFFFFFF;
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
    c.Line(x, y, lx, ly, kBlackPipePageDrawings);
    c.Line(x, y, ox, oy, kBlackPipePageDrawings);
    c.Line(ox, oy, bx, by, kBlackPipePageDrawings);
    // Fill the head with lines from the apex to the back edge, a pixel apart.
    // A head larger than any page (from a size or a place no page holds) is
    // left unfilled: its lines would never end, or never move on.
    const double step = std::max(1.0, std::round(c.TwipsPerPixelX()));
    const bool vertical = bx == ox;
    const double from = std::round(vertical ? std::min(by, oy) : std::min(bx, ox));
    const double to = vertical ? std::max(by, oy) : std::max(bx, ox);
    constexpr double kMostFillLines = 100000;
    const double lines = std::floor((to - from) / step);
    if (!(lines >= 0 && lines <= kMostFillLines)) return;
    for (long k = 0; k <= static_cast<long>(lines); ++k) {
        const double v = from + static_cast<double>(k) * step;
        c.Line(x, y, vertical ? bx : v, vertical ? v : by, kBlackPipePageDrawings);
    }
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
        c.Line(xS, yT0, xS, yT1, kBlackPipePageDrawings);
        c.Line(xLL, yT1, box.x2 - TW, yT1, kBlackPipePageDrawings);
        c.setCurrentX(xLL);
        c.setCurrentY(yT1);
        c.Print(caption);
        double rowY[5] = {yT1 - dig * e, 0, 0, 0, 0};
        const double lineX[4] = {box.x2 - 2.5 * TW, box.x2 - 4.5 * TW, box.x2 - 6.5 * TW, box.x2 - 8.5 * TW};
        for (int k = 0; k < 4; ++k) {
            c.Line(xLL, rowY[k], xLR, rowY[k] + TH, kWhitePipePageDrawings, LineKind::FilledBox);
            c.Line(xLL, rowY[k], xLR, rowY[k] + TH, kBlackPipePageDrawings, LineKind::Box);
            c.setCurrentX(xLL + TW / 2);
            c.setCurrentY(rowY[k]);
            c.Print(labels[k]);
            c.Print(" ");
            rowY[k + 1] = c.CurrentY();
            c.Line(box.leaderX, rowY[k], lineX[k], rowY[k], kBlackPipePageDrawings);
        }
        c.setFontBold(true);
        const double m = yT1 - (yT1 - rowY[4]) / 2;
        for (int k = 0; k < 4; ++k) {
            const double lx = lineX[k];
            c.Line(lx, rowY[k], lx, yT1, kBlackPipePageDrawings);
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
    // A radius beyond any arc the page can lay lays the band on the chord,
    // as straight as such an arc would look.
    for (const double radius : {arcRadius, 0.0}) {
        double s = start, i = step, e = end;
        if (auto points = from.CalcPointsAlongLine(&to, s, i, e, 0, 0, radius, ""))
            for (const cogoPoint& p : *points) samples.push_back({p.Easting, p.Northing});
        if (samples.size() >= 2) break;
        samples.clear();
    }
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
    // Across the page by the preview's horizontal zoom, as the chambers and
    // the pipe drawn over the band are; down it by the vertical one.
    const double hs = scale * state.pageZoomX, vs = scale * state.pageZoomY;
    const PipeDetails& d = *segment->pipeSection;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    const double apart = std::abs(upperNorth - lowerNorth);
    double interval = vs * (apart >= 20 ? 1.0 : apart >= 10 ? gCurveStepCoarse : gCurveStep);
    // Never more than a few thousand samples, whatever length a cell holds.
    const double onPage = Distance(lowerEndX, lowerEndY, upperEndX, upperEndY);
    if (interval > 0 && onPage / interval > 20000) interval = onPage / 20000;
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

SectionDepth TrenchSectionDepth(const SinglePipeSegment& seg, const ManholeDetails& up, const ManholeDetails& down) {
    const PipeDetails& d = *seg.pipeSection;
    const double od = d.pInternalDia + 2 * d.pWallWidth;
    const bool downKnown = down.coverLevel != kMissingValue && seg.pipeDownInlet != kMissingValue;
    const bool upKnown = up.coverLevel != kMissingValue && seg.pipeUpOutlet != kMissingValue;
    const double downDepth = down.coverLevel - seg.pipeDownInlet, upDepth = up.coverLevel - seg.pipeUpOutlet;
    SectionDepth s;
    bool useUpper = !downKnown || od > downDepth;
    if (upKnown && downKnown && upDepth > downDepth) useUpper = true;
    if (useUpper && upKnown) {
        s.upper = true;
        s.cover = up.coverLevel;
        s.invert = seg.pipeUpOutlet;
    } else if (downKnown) {
        s.cover = down.coverLevel;
        s.invert = seg.pipeDownInlet;
    } else {
        s.cover = od;  // neither cover known: the pipe just covered
        s.invert = 0;
    }
    return s;
}

void DrawTrenchSection(Canvas& c, const SinglePipeSegment* segment, const ManholeDetails* upper,
                       const ManholeDetails* lower, int trenchPattern, bool drawPass, PageBox& box,
                       const PageDrawState& state) {
    if (!segment || !segment->pipeSection) return;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    SetReportFont(c, state);
    if (!drawPass) {
        box.x1 = box.x2 - 1.5 * c.TextWidth("Name, [distance from down]");
        return;
    }
    if (!upper || !lower) return;
    const PipeDetails& d = *segment->pipeSection;
    const double D = d.pInternalDia, t = d.pWallWidth, b = d.pBedDepth, sf = d.pDepthAboveBedtop,
                 sr = d.pDepthSurround, W = d.pDeepDepth, Ws = d.pShallowDepth;
    const SectionDepth depth = TrenchSectionDepth(*segment, *upper, *lower);
    const double C = depth.cover, inv = depth.invert;
    double R = C - inv + b + t + 1;
    if (R < 2 * W) R = 2 * W + 1;
    if (!(R > 0)) return;
    const double s = (box.y2 - box.y1) / R;
    box.midY = box.y1 + (box.y2 - box.y1) / 2;
    box.midX = (box.x1 + box.x2) / 2;
    const double cx = box.midX;
    const double TW = c.TextWidth("X"), TH = c.TextHeight("X");
    const double yTop = box.y1 + 0.5 * s, yDig = yTop + (R - 1) * s, yBed = yDig - b * s, ySide = yBed - sf * s,
                 ySurr = ySide - sr * s, yCover = yBed - t * s - (C - inv) * s, yCrown = yBed - (2 * t + D) * s;
    const double xL = cx - 0.5 * W * s, xR = cx + 0.5 * W * s;
    const double r = 0.5 * D * s;
    constexpr Colour kGrey = 0x808080;
    const auto print = [&](double x, double y, const std::string& text) {
        c.setCurrentX(x);
        c.setCurrentY(y);
        c.Print(text);
    };
    const auto band = [&](int style, double top, double bottom) {
        c.setFillStyle(style);
        c.setFillColor(kGrey);
        c.Line(xL, top, xR, bottom, kBlackPipePageDrawings, LineKind::Box);
    };
    // The left-hand sizes stand one above the other from the bed up, each
    // at the middle of its band; a band thinner than its text lifts the
    // next size clear of the one below.
    double lowestFreeY = 1e300;
    const auto leftSize = [&](double from, double to, const std::string& text) {
        const double y = std::min(from + (to - from) / 2 - TH / 2, lowestFreeY - TH);
        print(xL - 3 * TW - c.TextWidth(text), y, text);
        lowestFreeY = y;
    };
    const auto leftDimension = [&](double at, double from, double to, double value) {
        c.Line(xL - 2 * TW, at, xL - TW, at, kBlackPipePageDrawings);
        leftSize(from, to, Fmt(value));
        DrawDimensionArrow(c, xL - TW, at, r, 50, kArrowUp);
    };
    // Bed.
    band(7, yBed, yDig);
    c.Line(xL - 2 * TW, yDig, xL - TW, yDig, kBlackPipePageDrawings);
    c.Line(xL - 2 * TW, yBed, xL - TW, yBed, kBlackPipePageDrawings);
    leftSize(yBed, yDig, Fmt(b));
    DrawDimensionArrow(c, xL - TW, yBed, r, 50, kArrowDown);
    DrawDimensionArrow(c, xL - TW, yDig, r, 50, kArrowUp);
    // Outside diameter.
    c.Line(xR + TW, yBed, xR + 2 * TW, yBed, kBlackPipePageDrawings);
    c.Line(xR + TW, yCrown, xR + 2 * TW, yCrown, kBlackPipePageDrawings);
    print(xR + 2 * TW, (yCrown + yBed) / 2 - TH / 2, Fmt(D + 2 * t));
    DrawDimensionArrow(c, xR + 2 * TW, yCrown, r, 50, kArrowDown);
    DrawDimensionArrow(c, xR + 2 * TW, yBed, r, 50, kArrowUp);
    // Trench width(s).
    const double yW1 = yDig + TH / 2, yW2 = yW1 + TH;
    c.Line(xL, yW1, xL, yW2, kBlackPipePageDrawings);
    c.Line(xR, yW1, xR, yW2, kBlackPipePageDrawings);
    const double textX = cx - c.TextWidth("9.999") / 2;
    c.setCurrentX(textX);
    c.setCurrentY(yW2 - TH / 2);
    c.Print(Fmt(trenchPattern == 4 ? W : Ws));
    if (trenchPattern != 3 && trenchPattern != 4) {
        c.setCurrentX(textX);
        c.Print(Fmt(W));
    }
    DrawDimensionArrow(c, xL, yW2, r, 50, kArrowLeft);
    DrawDimensionArrow(c, xR, yW2, r, 50, kArrowRight);
    // Side fill, surround, backfill.
    band(5, ySide, yBed);
    leftDimension(ySide, ySide, yBed, sf);
    band(4, ySurr, ySide);
    leftDimension(ySurr, ySurr, ySide, sr);
    band(6, yCover, ySurr);
    c.Line(xR + TW, ySurr, xR + 2 * TW, ySurr, kBlackPipePageDrawings);
    print(xR + TW, (yCover + ySurr) / 2, "fill");
    DrawDimensionArrow(c, xR + TW, yCover, r, 50, kArrowUp);
    DrawDimensionArrow(c, xR + TW, ySurr, r, 50, kArrowDown);
    // The pipe.
    c.setFillStyle(0);
    c.setFillColor(kGrey);
    c.Circle(cx, yBed - (D / 2 + t) * s, (D / 2 + t) * s, kBlackPipePageDrawings);
    // Heading, ground line and its label.
    const std::string heading = "Pipe type: " + UCase(d.ID);
    const double w = c.TextWidth(heading);
    c.setFillColor(kWhitePipePageDrawings);
    c.Line(cx - w / 2, box.y1 + TH / 2, cx + w / 2, box.y1 + 3 * TH / 2, kWhitePipePageDrawings, LineKind::FilledBox);
    print(cx - w / 2, box.y1 + TH / 2, heading);
    c.Line(box.x1 + 2 * TW, yCover, box.x2 - 2 * TW, yCover, kBlackPipePageDrawings);
    print(xR + TW - c.TextWidth(" Cover level"), yCover - TH, " Cover level");
    c.setFillStyle(kFillTransparent);
    c.setFillColor(0);
    c.setDrawWidth(1);
}

void DrawChamberOutline(Canvas& c, const ManholeDetails* chamber, double cx, double cy, double pageRotation,
                        double yScale, double xScale, const PageDrawState& state) {
    if (!chamber) return;
    const ManholeDetails& m = *chamber;
    const double sy = state.pageZoomY * yScale, sx = state.pageZoomX * xScale;
    const Colour colour = static_cast<Colour>(m.mhColor);
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    if (!(m.mhWidth > 0)) {
        const double outer = (m.mhLength / 2 + m.mhWallWidth) * sx, inner = m.mhLength / 2 * sx;
        c.setCurrentX(cx);
        c.setCurrentY(cy);
        c.setFillStyle(0);
        c.setFillColor(kWhitePipePageDrawings);
        c.Circle(cx, cy, outer, colour);
        c.setFillStyle(7);
        c.setFillColor(colour);
        c.Circle(cx, cy, outer, colour);
        c.setFillStyle(0);
        c.setFillColor(kWhitePipePageDrawings);
        c.Circle(cx, cy, inner, colour);
        c.setFillStyle(kFillTransparent);
        c.setFillColor(0);
    } else {
        struct Pass {
            int style;
            Colour fill;
            bool chamberPen;
            double hx, hy;
        };
        const double wall = m.mhWallWidth;
        const Pass passes[] = {
            {0, kWhitePipePageDrawings, false, (m.mhWidth / 2 + wall) * sx, (m.mhLength / 2 + wall) * sy},
            {7, colour, true, (m.mhWidth / 2 + wall) * sx, (m.mhLength / 2 + wall) * sy},
            {0, kWhitePipePageDrawings, true, m.mhWidth / 2 * sx, m.mhLength / 2 * sy},
        };
        // Turned clockwise as seen on the page, as the plan turns it: page y
        // grows down, so the turn goes in with its sign changed.
        const double turn = -(m.mhRotation + pageRotation);
        for (const Pass& p : passes) {
            c.setFillStyle(p.style);
            c.setFillColor(p.fill);
            if (p.chamberPen) c.setForeColor(colour);
            c.setCurrentX(cx);
            c.setCurrentY(cy);
            std::vector<PointD> corners = {
                {cx - p.hx, cy + p.hy}, {cx + p.hx, cy + p.hy}, {cx + p.hx, cy - p.hy}, {cx - p.hx, cy - p.hy}};
            for (PointD& q : corners) ROTATEXYCLOCKWISEAROUNDAB(q.x, q.y, turn, cx, cy, q.x, q.y);
            c.Polygon(corners);
        }
        c.setFillStyle(kFillTransparent);
        c.setFillColor(0);
        c.setForeColor(0);
    }
    c.setDrawWidth(1);
}

}  // namespace fluvanta::reports
