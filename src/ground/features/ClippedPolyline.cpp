#include "ground/features/ClippedPolyline.h"
#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/drawing/FeatureSymbols.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/PointStyles.h"

namespace fluvanta::ground {

namespace {

// No segment is laid with more repeats than this (a gap that almost
// cancels the unit would otherwise stall the drawing).
constexpr double kMaxRepeats = 1e6;

bool isOverflow(const RuntimeError& e) { return e.number() == err::Overflow; }
bool isOverflowOrImage(const RuntimeError& e) { return e.number() == err::Overflow || e.number() == 480; }

void printerDot(double x, double y, Colour colour) {
    if (!FNINBOX(gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2, x, y)) return;
    const float px = static_cast<float>(WorldToPlotX(x)), py = static_cast<float>(WorldToPlotY(y));
    PrinterLine(px, py, px, py, colour, false);
}

void dot(Canvas* target, double x, double y, Colour colour) {
    if (target) target->PSet(x, y, colour);
    else printerDot(x, y, colour);
}

// A continuous graphic: one row whose stroke runs along the line (or none).
bool continuousGraphic(std::int32_t firstRow, std::int32_t lastRow) {
    if (firstRow != lastRow) return false;
    if (firstRow == 0) return true;
    if (firstRow < 0 || static_cast<std::size_t>(firstRow) >= gFeatGraphicData.size()) return false;
    const auto& r = gFeatGraphicData[static_cast<std::size_t>(firstRow)];
    return r[1] == 0 && r[3] == 0;
}

}  // namespace

ViewBox TargetViewBox(Canvas* target) {
    if (!target) return {gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2};
    ViewBox v;
    v.left = target->ScaleLeft();
    v.right = target->ScaleLeft() + target->ScaleWidth();
    v.top = target->ScaleTop();
    v.bottom = target->ScaleTop() + target->ScaleHeight();
    return v;
}

Colour SurveyLineColour(Colour colour) {
    if (gPrintingFeatures) colour = RGB(192, 192, 192);
    if (gUseModelColour) colour = gModelColour;
    return colour;
}

void SurveyLine(Canvas* target, double x1, double y1, double x2, double y2, Colour colour) {
    if (target) {
        target->Line(x1, y1, x2, y2, colour);
        return;
    }
    double ax = 0, ay = 0, bx = 0, by = 0, t1 = 0, t2 = 0;
    if (LINEINTERSECTSBOX(gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2, x1, y1, x2, y2, ax, ay, bx, by, t1, t2))
        PrinterLine(static_cast<float>(WorldToPlotX(ax)), static_cast<float>(WorldToPlotY(ay)),
                    static_cast<float>(WorldToPlotX(bx)), static_cast<float>(WorldToPlotY(by)), colour, false);
}

double PatternUnitLength(Canvas* target, double viewWidth, double viewHeight, double size) {
    double p = 0, ph = 0;
    LineExtentToPixels(target, 0, 0, viewWidth, viewHeight, p, ph);
    double L = 0;
    if (p > 0 && p < kNoPixelRatio) {
        if (target)
            L = (std::fabs(target->ScaleWidth()) / p) * (1440.0 / target->TwipsPerPixelX()) * 10;
        else if (gPrinterTwipsPerPixelX > 0)
            L = (1440.0 / gPrinterTwipsPerPixelX) * 10 * (viewWidth / p);
    }
    if (size > 0) {
        if (size / 2 > L) L = size / 2;
        if (3 * size < L) L = 3 * size;
    }
    return L;
}

void DrawPatternSegment(Canvas* target, double x1, double y1, double x2, double y2, std::int32_t firstRow,
                        std::int32_t lastRow, float unit, float width1, float width2, Colour colour, double& carry,
                        double gap) {
    ErrorSteps step("Drawing Line");
    step.passOver(isOverflowOrImage);
    colour = SurveyLineColour(colour);
    const ViewBox view = TargetViewBox(target);
    const double widen = unit / 10.0;
    const double m = Distance(x1, y1, x2, y2);
    if (!(m > 0)) return;
    float angle = 0;
    if (FNEQUALS2(x2, x1, 1e-8)) {
        angle = static_cast<float>(y2 > y1 ? kPi15Digits / 2 : 3 * kPi15Digits / 2);
    } else {
        double a = std::atan((y2 - y1) / (x2 - x1));
        if (x2 - x1 < 0) a += kPi15Digits;
        else if (y2 - y1 < 0) a += 2 * kPi15Digits;
        angle = static_cast<float>(a);
    }
    double ex = 0, ey = 0, fx = 0, fy = 0, t1 = 0, t2 = 0;
    if (!LINEINTERSECTSBOX(std::min(view.left, view.right) - widen, std::min(view.bottom, view.top) - widen,
                           std::max(view.left, view.right) + widen, std::max(view.bottom, view.top) + widen, x1, y1,
                           x2, y2, ex, ey, fx, fy, t1, t2))
        return;
    const double start = Distance(x1, y1, ex, ey);
    const double end = m - Distance(x2, y2, fx, fy);
    double u = unit;
    if (continuousGraphic(firstRow, lastRow)) u = end - start;
    const bool graphic = !(firstRow == 0 && lastRow == 0);
    const double viewHeight = target ? std::fabs(target->ScaleHeight()) : (gPrintBoxY2 - gPrintBoxY1);
    const auto at = [&](double d, double& x, double& y) {
        x = x1 + (x2 - x1) * d / m;
        y = y1 + (y2 - y1) * d / m;
    };
    double stride = u + gap;
    // A step that does not advance draws the one repeat at the start.
    const bool once = !(stride > 0);
    if (!once && (end - start) / stride > kMaxRepeats) stride = (end - start) / kMaxRepeats;
    for (double d = start; d <= end; d += stride) {
        float w = static_cast<float>(width1 + (width2 - width1) * d / m);
        if (w == 0) w = static_cast<float>(std::min(viewHeight / 40, u));
        double px = 0, py = 0;
        at(d, px, py);
        if (u + d > m) {
            const double cut = u + d - m;
            step([&] {
                if (!graphic) SurveyLine(target, px, py, x2, y2, colour);
                else
                    DrawFeature(target, gFeatGraphicData, firstRow, lastRow, px, py, kRefMin, kRefZero,
                                static_cast<float>(u), w, kFitIndependent, colour, angle, 0, cut);
            });
            carry = cut;
        } else if (carry > 0 && carry < u) {
            const double skip = u - carry;
            d = d - u + carry;
            double qx = 0, qy = 0;
            at(u + d, qx, qy);
            step([&] {
                if (!graphic) SurveyLine(target, px, py, qx, qy, colour);
                else
                    DrawFeature(target, gFeatGraphicData, firstRow, lastRow, qx, qy, kRefMax, kRefZero,
                                static_cast<float>(u), w, kFitIndependent, colour, angle, skip, 0);
            });
            carry = 0;
        } else {
            double qx = 0, qy = 0;
            at(u + d, qx, qy);
            step([&] {
                if (!graphic) SurveyLine(target, px, py, qx, qy, colour);
                else
                    DrawFeature(target, gFeatGraphicData, firstRow, lastRow, px, py, kRefMin, kRefZero,
                                static_cast<float>(u), w, kFitIndependent, colour, angle, 0, 0);
            });
            carry = 0;
        }
        if (once || step.left()) break;
    }
}

SegmentPainter::SegmentPainter(Canvas* target, std::int32_t firstRow, std::int32_t lastRow, Colour colour,
                               double gap, bool raiseWidth, double firstSize)
    : target_(target),
      firstRow_(firstRow),
      lastRow_(lastRow),
      colour_(SurveyLineColour(colour)),
      gap_(gap),
      raiseWidth_(raiseWidth),
      view_(TargetViewBox(target)) {
    unit_ = static_cast<float>(
        PatternUnitLength(target, std::fabs(view_.width()), std::fabs(view_.height()), std::fabs(firstSize)));
}

void SegmentPainter::segment(const FeaturePoint& a, const FeaturePoint& b) {
    const double left = std::min(view_.left, view_.right), right = std::max(view_.left, view_.right);
    const double bottom = std::min(view_.bottom, view_.top), top = std::max(view_.bottom, view_.top);
    if ((a.x < left && b.x < left) || (a.x > right && b.x > right) || (a.y < bottom && b.y < bottom) ||
        (a.y > top && b.y > top))
        return;
    double wx = 0, wy = 0;
    LineExtentToPixels(target_, a.x, a.y, b.x, b.y, wx, wy);
    if (wx < 1 && wy < 1) {
        dot(target_, (a.x + b.x) / 2, (a.y + b.y) / 2, colour_);
        return;
    }
    if (wx < 2 && wy < 2) {
        SurveyLine(target_, a.x, a.y, b.x, b.y, colour_);
        return;
    }
    if (a.unit != 0) unit_ = static_cast<float>(a.unit);
    double pu = 0, pw = 0;
    DistanceToPixels(target_, unit_, std::fabs(a.size), pu, pw);
    if (pu < 4) {
        if (target_) {
            // The pen is widened to the pattern size in whole pixels, to the
            // nearest one (3.7 pixels is a pen of 4).
            if (raiseWidth_ && pw > target_->DrawWidth() && pw < 1e6)
                target_->setDrawWidth(static_cast<int>(RoundHalfEven(pw)));
            target_->Line(a.x, a.y, b.x, b.y, colour_);
        } else {
            SetPrinterPen(std::nullopt, colour_);
            SurveyLine(nullptr, a.x, a.y, b.x, b.y, colour_);
        }
        return;
    }
    DrawPatternSegment(target_, a.x, a.y, b.x, b.y, firstRow_, lastRow_, unit_, static_cast<float>(std::fabs(a.size)),
                       static_cast<float>(std::fabs(b.size)), colour_, carry_, gap_);
}

void drawPolyline(Canvas* target, const FeaturePoints& points, std::int32_t count, std::int32_t firstRow,
                  std::int32_t lastRow, Colour colour, double gap) {
    count = std::min<std::int32_t>(count, static_cast<std::int32_t>(points.size()) - 1);
    if (count < 2) return;
    ErrorSteps step("drawPolyline");
    step.passOver(isOverflow);
    std::optional<SegmentPainter> painter;
    if (!step([&] { painter.emplace(target, firstRow, lastRow, colour, gap, false, points[1].size); })) return;
    if (!painter) return;
    for (std::int32_t i = 1; i < count && !step.left(); ++i)
        step([&] { painter->segment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)]); });
}

}  // namespace fluvanta::ground
