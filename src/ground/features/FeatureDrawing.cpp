#include "ground/features/FeatureDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/PlotTransforms.h"
#include "common/drawing/PointMarkers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/CurveDrawing.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureDrawContext.h"
#include "ground/features/FeatureGrouping.h"
#include "ground/features/LineStyles.h"
#include "ground/features/PointStyles.h"
#include "ground/features/RingOffset.h"
#include "ground/models/ModelLayers.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::ground {

namespace {

FeatureDrawing gDefaultDrawing;
FeatureDrawing* gDrawing = nullptr;

bool isOverflowOrImageFeatureDrawing(const RuntimeError& e) { return e.number() == err::Overflow || e.number() == 480; }

// The device pixels of a picture that a marker has been drawn on. A page
// whose bitmap is small beside the points that may fall on it (a screen)
// keeps a bit for each pixel; a large one (A0 at 600 dpi, half a billion
// pixels, 70 MB of bits) keeps only the pixels drawn on, in a hash set of
// about 16 bytes a pixel. Either answers alike.
class DrawnPixels {
public:
    DrawnPixels(int width, int height, std::int64_t points)
        : width_(static_cast<std::uint64_t>(std::max(0, width))) {
        const std::uint64_t pixels = width_ * static_cast<std::uint64_t>(std::max(0, height));
        const std::uint64_t bitmapBytes = pixels / 8;
        const std::uint64_t setBytes = 16 * static_cast<std::uint64_t>(std::max<std::int64_t>(0, points));
        if (bitmapBytes <= std::max<std::uint64_t>(std::uint64_t{1} << 20, setBytes))
            bits_.assign(static_cast<std::size_t>((pixels + 63) / 64), 0);
        else
            dense_ = false;
    }
    // True the first time for a pixel (0 <= x < width, 0 <= y < height), then false.
    bool first(std::uint64_t x, std::uint64_t y) {
        const std::uint64_t cell = y * width_ + x;
        if (dense_) {
            std::uint64_t& word = bits_[static_cast<std::size_t>(cell >> 6)];
            const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
            if (word & bit) return false;
            word |= bit;
            return true;
        }
        if ((used_ + 1) * 2 > slots_.size()) grow();
        return place(cell + 1);  // 0 marks an empty slot
    }

private:
    bool place(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key) return false;
            if (slots_[i] == 0) {
                slots_[i] = key;
                ++used_;
                return true;
            }
        }
    }
    void grow() {
        std::vector<std::uint64_t> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(1024, old.size() * 2), 0);
        used_ = 0;
        for (std::uint64_t key : old)
            if (key != 0) place(key);
    }

    std::uint64_t width_;
    bool dense_ = true;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
};

}  // namespace

bool PlainRunOutOfView(const FeatureDrawContext& c, std::int32_t first, std::int32_t last, std::int16_t lineMode,
                       const ViewBox& view) {
    // Only what stays within its points' box less a margin: straight runs,
    // unturned, without arcs, constructions, offsets or closing joins (the
    // curves and constructions reach beyond their points by more than their
    // widths), and without units from a length divisor (a width taken from
    // such a unit may be as long as the segment, or longer).
    if (lineMode != 0 || gFeatureDrawRotation != 0) return false;
    if (first > last) std::swap(first, last);
    if (!c.hasRecord(first) || !c.hasRecord(last)) return false;
    double left = 0, right = 0, bottom = 0, top = 0, width = 0.5;
    bool any = false;
    const auto take = [&](std::int32_t p) {
        double x = 0, y = 0, z = 0;
        c.point(p, x, y, z);
        if (!any) left = right = x, bottom = top = y, any = true;
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    };
    for (std::int32_t i = first; i <= last; ++i) {
        const LineFeatureRecord& r = c.record(i);
        if (r.arcRadius != 0 || r.offsetCount > 0 || r.widthFromLastPoint || r.threePointRectangle ||
            r.diagonalSquare || r.rectangleWidth != 0 || r.closeLine || r.lineKind != 0 || r.lengthDivisor > 0)
            return false;
        width = std::max({width, std::fabs(static_cast<double>(r.sizeY)), std::fabs(static_cast<double>(r.sizeX))});
        take(r.pointNumber);
        if (r.joinPoint != 0) take(r.joinPoint);
    }
    // A run of one record may be drawn to the point of the record after it.
    if (c.hasRecord(last + 1)) take(c.record(last + 1).pointNumber);
    if (!any) return false;
    // The parallel line of a second pass lies within a few widths (the
    // mitre limit), and a wide pen a little beyond.
    const double margin = width * (kOffsetMitreLimit + 1) + 0.01 * std::max(std::fabs(view.width()), std::fabs(view.height()));
    const double vl = std::min(view.left, view.right), vr = std::max(view.left, view.right);
    const double vb = std::min(view.bottom, view.top), vt = std::max(view.bottom, view.top);
    return right + margin < vl || left - margin > vr || top + margin < vb || bottom - margin > vt;
}

void FeatureDrawing::DrawPoints(const PointDrawing& r) {
    if (r.pointCount < 1) return;
    ErrorSteps step("Drawing Points");
    step.passOver(isOverflowOrImageFeatureDrawing);
    const PointStyle& style = gPointStyles[2];
    const float size = gPointStyleSizes[2];
    Colour colour = style.colour;
    if (r.target) colour = ContrastColour(colour, r.target->BackColor(), false);
    const bool rotated = gFeatureDrawRotation != 0;
    // On a picture a marker drawn again on the very pixel of another draws
    // the same pixels: one per device pixel is enough (a million-point model
    // at full extent).
    int width = 0, height = 0;
    if (r.target) {
        width = std::max(0, r.target->pixelWidth());
        height = std::max(0, r.target->pixelHeight());
    }
    DrawnPixels drawn(width, height, r.pointCount);
    std::optional<PenStateGuard> pen;
    if (r.target) pen.emplace(*r.target);
    const auto n = std::min<std::int64_t>({r.pointCount, static_cast<std::int64_t>(r.X.size()) - 1,
                                           static_cast<std::int64_t>(r.Y.size()) - 1});
    for (std::int64_t i = 1; i <= n && !step.left(); ++i) {
        double x = r.X[static_cast<std::size_t>(i)], y = r.Y[static_cast<std::size_t>(i)];
        if (rotated) ROTATEXYCLOCKWISEAROUNDAB(x, y, gFeatureDrawRotation, r.rotateX, r.rotateY, x, y);
        if (!FNINBOX(r.minX, r.minY, r.maxX, r.maxY, x - r.offsetX, y - r.offsetY)) continue;
        if (r.target) {
            const double dx = RoundToPixel(r.target->toDeviceX(x - r.offsetX));
            const double dy = RoundToPixel(r.target->toDeviceY(y - r.offsetY));
            if (dx >= 0 && dy >= 0 && dx < width && dy < height &&
                !drawn.first(static_cast<std::uint64_t>(dx), static_cast<std::uint64_t>(dy)))
                continue;
            step([&] { DrawPointMarker(r.target, style.shape, size, style.penSize, colour, x - r.offsetX, y - r.offsetY); });
        } else {
            step([&] { DrawPointMarker(nullptr, style.shape, size, style.penSize, colour, WorldToPlotX(x), WorldToPlotY(y)); });
        }
    }
    if (r.target) IgnoringErrors([&] { r.target->setFillStyle(1); });
    else IgnoringErrors([] { TargetCanvas(nullptr).setFillStyle(1); });
}

void FeatureDrawing::DrawLines(const LineDrawing& request) {
    const std::int32_t count = std::min(request.lineCount, request.lines.size() - 1);
    if (count <= 0) return;
    FeatureDrawContext c;
    c.target = request.target;
    c.X = request.X;
    c.Y = request.Y;
    c.Z = request.Z;
    c.lines = &request.lines;
    c.lineCount = count;
    c.useDefinitionsOf(request.lines, count);
    c.layerFlags = &request.layerFlags;
    c.rotateX = request.rotateX;
    c.rotateY = request.rotateY;
    c.entities = request.entities;

    ErrorSteps step("Drawing Lines");
    std::optional<PreviousPen> savedPen;
    double pixelsPerMm = 1;
    if (!step([&] {
            if (!c.target) savedPen = SetPrinterPen(0, std::nullopt, 0);
            pixelsPerMm = PixelsPerMillimetre(c.target);
        }))
        return;

    const auto penFor = [&](const LineFeatureDef* def) {
        const int w = def ? RoundHalfEvenInt32Held(def->thickness * pixelsPerMm) : 1;
        if (c.target) c.target->setDrawWidth(std::max(1, w));
        else if (def) SetPrinterPen(0, std::nullopt, w);
    };

    const ViewBox view = TargetViewBox(c.target);
    std::int32_t runStart = 1, runEnd = 0, chainStart = 0, closeToRecord = 0;
    bool runComplete = false, runBroken = false, chainOpen = false;
    std::int16_t lineMode = 0;

    // One run: plain strings to the curve drawer, figures to the boxes.
    const auto dispatch = [&](std::int32_t first, std::int32_t last, std::int16_t lineIdx) {
        if (last < first) return;
        const LineFeatureRecord& s = c.record(first);
        if (!(s.lineKind == 0 && (s.lineDefIndex >= 1 || s.undefinedCode) && lineIdx > 0)) {
            DrawBoxElements(c, first, last);
            return;
        }
        const LineFeatureDef* def = c.lineDef(lineIdx);
        if (lineMode != 4) {
            lineMode = s.curveMode < 0 ? 0 : s.curveMode;
            if (lineMode == 0 && def && def->smoothing > 0) lineMode = def->smoothing;
        }
        const bool visible =
            def && (def->cadLine ? ReturnLineIndex(s, const_cast<CadEntityData*>(c.entities), *c.layerFlags)
                                 : !c.layerHidden(def->layerIndex));
        if (visible && def->breakline >= 0 && def->use && !PlainRunOutOfView(c, first, last, lineMode, view)) {
            penFor(def);
            DrawCurveThroughPoints(c, first, last, lineMode, closeToRecord);
        }
        // A run that is not drawn (its layer hidden, its definition not in
        // use) still ends its chain of curves: the closing point and the
        // circle mode of a hidden line never reach the line after it.
        closeToRecord = chainStart;
        if (runBroken || lineMode == 4) {
            runBroken = false;
            closeToRecord = 0;
            chainStart = 0;
            chainOpen = false;
            lineMode = 0;
        }
    };

    for (std::int32_t i = 1; i <= count && !step.left(); ++i) {
        step([&] {
            const LineFeatureRecord& r = c.record(i);
            std::int16_t lineIdx = c.breakFlagIndex(r);
            bool broken = false;
            if (i >= 2) {
                const LineFeatureRecord& p = c.record(i - 1);
                broken = (p.joinPoint != 0 && r.pointNumber != p.joinPoint) || !SameFeatureString(r, c.record(runStart)) ||
                         r.startsLine || p.closeLine || p.threePointRectangle || p.diagonalSquare || p.endLine ||
                         RoundHalfEven(p.rectangleWidth) != 0;
                if (broken) {
                    runEnd = i - 1;
                    runComplete = runBroken = true;
                    lineIdx = c.breakFlagIndex(p);
                }
            }
            if (!broken && (r.curveMode >= 0 || r.endCurve || r.closeCurve)) {
                if (r.curveMode >= 0) {
                    runEnd = r.joinPoint != 0 ? i - 1 : i;
                    closeToRecord = runStart;
                    if (!chainOpen) {
                        chainOpen = true;
                        chainStart = runStart;
                    }
                    // A curve starting on the run's own first record (the
                    // model's first) leaves nothing before it to draw: its
                    // first stretch is the curve's.
                    runComplete = !(runStart == i && runEnd == i);
                } else if (c.record(runStart).curveMode >= 0) {
                    runEnd = r.joinPoint != 0 ? i - 1 : i;
                    runComplete = true;
                    if (r.closeCurve) lineMode = 4;
                }
            }
            // This record's own stretch is in the run dispatched here.
            bool drawnHere = false;
            if (runComplete) {
                drawnHere = runEnd == i;
                dispatch(runStart, runEnd, lineIdx);
                runStart = i;
                runComplete = false;
            }
            // A line whose first record starts a curve chains its curves from
            // that record, as the model's first line does: a closing point
            // (CL) at its end closes on it.
            if (broken && r.curveMode >= 0) {
                closeToRecord = i;
                chainOpen = true;
                chainStart = i;
            }
            if (r.figureSize > 0 && r.lineKind == 3) {
                const LineFeatureDef* def = c.lineDef(lineIdx);
                if (c.target) c.target->setDrawWidth(def ? std::max(1, RoundHalfEvenInt32Held(def->thickness * pixelsPerMm)) : 1);
                else if (def) SetPrinterPen(0, std::nullopt, RoundHalfEvenInt32Held(def->thickness * pixelsPerMm));
                DrawFeatureCircle(c, i);
            }
            // The last run is drawn as every other run is, a run of one
            // record included, unless the last record has just been drawn
            // as the end of the run before (a curve ending there would
            // otherwise be closed a second time).
            if (i == count && !drawnHere) {
                const std::int16_t startIdx = c.breakFlagIndex(c.record(runStart));
                if (startIdx > 0 || c.record(runStart).lineKind != 0) {
                    runBroken = true;
                    dispatch(runStart, i, startIdx);
                }
            }
        });
    }
    if (c.target) IgnoringErrors([&] { c.target->setDrawWidth(1); });
    else if (savedPen) IgnoringErrors([&] { RestorePrinterPen(*savedPen); });
}

FeatureDrawing& featureDrawing() { return gDrawing ? *gDrawing : gDefaultDrawing; }

FeatureDrawing* setFeatureDrawing(FeatureDrawing* drawing) {
    FeatureDrawing* before = gDrawing;
    gDrawing = drawing;
    return before;
}

}  // namespace fluvanta::ground
