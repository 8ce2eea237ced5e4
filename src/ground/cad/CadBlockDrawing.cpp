#include "ground/cad/CadBlockDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrintingState.h"
#include "common/drawing/TextBlocks.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadSideFile.h"

#include <unordered_map>

namespace fluvanta {

namespace {

constexpr int kMaxDepth = 8;
// Records drawn for one block at most, nested blocks included: blocks that
// insert each other many times over cannot run away.
constexpr long kMaxRecords = 200000;

// Block coordinates to world ones: the origin and the linear part as a
// matrix, world = (x + a u + b v, y + c u + d v). A matrix, not a turn and two
// scales, so that blocks nested in mirrored, flipped or unevenly scaled
// inserts keep their shape and turn the right way.
struct Transform {
    double x, y, a, b, c, d;
    PointD operator()(double px, double py) const { return {x + a * px + b * py, y + c * px + d * py}; }
    // The turn, the scales and the flip of an insert, taken inside this one:
    // a flipped insert (its normal down, p_ClockWise) mirrors its block's x.
    Transform inner(PointD at, double rotation, double sx, double sy, bool flipped) const {
        const double cs = std::cos(rotation), sn = std::sin(rotation);
        double la = cs * sx, lb = -sn * sy, lc = sn * sx, ld = cs * sy;
        if (flipped) la = -la, lb = -lb;
        return {at.x, at.y, a * la + b * lc, a * lb + b * ld, c * la + d * lc, c * lb + d * ld};
    }
    double areaScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

void DrawRecords(Canvas& box, const DWG_Block_Module& block, const Transform& t, Colour byLayer, bool points,
                 bool lines, bool text, const CadBlocks* blocks, int depth, long& budget) {
    if (!block.Entities || depth > kMaxDepth) return;
    for (const auto& [key, e] : *block.Entities) {
        if (--budget < 0) return;
        Colour colour = e.p_Colour >= 0 ? static_cast<Colour>(e.p_Colour) : byLayer;
        const std::string& k = e.KeyType;
        if (k == "POINT") {
            if (!points) continue;
            PointD p = t(e.p_X1, e.p_Y1);
            box.PSet(p.x, p.y, colour);
        } else if (k == "CIRCLE") {
            if (!lines) continue;
            PointD p = t(e.p_X1, e.p_Y1);
            double r = e.p_Radius * t.areaScale();
            if (r > 0) box.Circle(p.x, p.y, r, colour);
        } else if (k == "TEXT" || k == "ATTDEF") {
            if (!text) continue;
            // The text's up direction in the world gives its height and its
            // turn; a mirrored block's text stays readable, upright to it.
            const double cs = std::cos(e.p_Rotation), sn = std::sin(e.p_Rotation);
            const double upX = -t.a * sn + t.b * cs, upY = -t.c * sn + t.d * cs;
            double h = e.p_Size * std::hypot(upX, upY);
            double angle = std::atan2(upY, upX) - std::numbers::pi / 2;
            for (std::int32_t i = 1; i <= e.NoPoints && i <= e.TextUpper(); ++i) {
                PointD p = t(e.X_Data(i), e.Y_Data(i));
                Colour keep = box.ForeColor();
                box.setForeColor(colour);
                DrawTextBlock(&box, p.x, p.y, e.Text(i), h > 0 ? h : 1.0, angle);
                box.setForeColor(keep);
            }
        } else if (k == "INSERT") {
            if (!blocks) continue;
            auto inner = Return_Block(blocks, e.p_Block);
            if (!inner || inner.get() == &block) continue;
            double u = inner->Entity_Unit();
            Transform ti = t.inner(t(e.p_X1, e.p_Y1), e.p_Rotation, (e.p_Scale_X == 0 ? 1 : e.p_Scale_X) * u,
                                   (e.p_Scale_Y == 0 ? 1 : e.p_Scale_Y) * u, e.p_ClockWise);
            DrawRecords(box, *inner, ti, colour, points, lines, text, blocks, depth + 1, budget);
        } else {
            if (!lines || e.NoPoints < 1) continue;
            std::vector<PointD> pts;
            pts.reserve(static_cast<std::size_t>(e.NoPoints));
            for (std::int32_t i = 1; i <= e.NoPoints && i <= e.XUpper(); ++i) pts.push_back(t(e.X_Data(i), e.Y_Data(i)));
            if (pts.size() == 1) box.PSet(pts[0].x, pts[0].y, colour);
            else box.Polyline(pts, colour);
        }
    }
}

}  // namespace

void DrawCadBlock(Canvas& box, const DWG_Block_Module& block, const CadBlockPlacement& at, Colour byLayerColour,
                  bool drawPoints, bool drawLines, bool drawText, const CadBlocks* blocks) {
    double u = at.applyUnits ? block.Entity_Unit() : 1.0;
    const Transform place = Transform{at.x, at.y, 1, 0, 0, 1}.inner({at.x, at.y}, at.rotation, at.scaleX * u, at.scaleY * u, false);
    long budget = kMaxRecords;
    DrawRecords(box, block, place, byLayerColour, drawPoints, drawLines, drawText, blocks, 0, budget);
}

void DrawCadBlockPoints(const CadBlockPointsView& view, const CadBlocks& blocks,
                        const std::function<std::string_view(std::int32_t)>& labelOf, std::span<const double> X,
                        std::span<const double> Y, std::int32_t pointCount, Colour colour) {
    if (blocks.Count() == 0 || pointCount < 1) return;
    // A plan page being printed is drawn in device pixels from plot positions,
    // not in world units: the blocks are not drawn there (the points' own
    // markers are).
    if (!view.target && gPrintingPlan) return;
    Canvas& box = TargetCanvas(view.target);
    const double minX = std::min(view.minX, view.maxX), maxX = std::max(view.minX, view.maxX);
    const double minY = std::min(view.minY, view.maxY), maxY = std::max(view.minY, view.maxY);
    const double turn = gFeatureDrawRotation;
    // How far each block reaches from its origin, in world units.
    std::unordered_map<const DWG_Block_Module*, double> reach;
    auto reachOf = [&](const DWG_Block_Module& b) {
        auto it = reach.find(&b);
        if (it != reach.end()) return it->second;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        b.ReturnMaxMinWithNoLayers(x0, x1, y0, y1);
        double r = 0;
        if (x0 <= x1 && std::fabs(x0) < kCadUnsetExtent && std::fabs(x1) < kCadUnsetExtent)
            r = std::hypot(std::max(std::fabs(x0), std::fabs(x1)), std::max(std::fabs(y0), std::fabs(y1))) *
                std::fabs(b.Entity_Unit());
        return reach[&b] = r;
    };
    const std::size_t n = std::min(X.size(), Y.size());
    for (std::int32_t p = 1; p <= pointCount && static_cast<std::size_t>(p) < n; ++p) {
        const std::string_view label = labelOf(p);
        if (!IsCadCode(label)) continue;
        const auto* found = blocks.Find(CadBlockKeyFromCode(label));
        if (!found || !*found) continue;
        double x = X[static_cast<std::size_t>(p)], y = Y[static_cast<std::size_t>(p)];
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (turn != 0) ROTATEXYCLOCKWISEAROUNDAB(x, y, turn, view.rotateX, view.rotateY, x, y);
        x -= view.offsetX;
        y -= view.offsetY;
        const double r = reachOf(**found);
        if (x + r < minX || x - r > maxX || y + r < minY || y - r > maxY) continue;
        CadBlockPlacement at;
        at.x = x;
        at.y = y;
        at.rotation = -turn;  // the page turns clockwise, the block with it
        DrawCadBlock(box, **found, at, colour, true, true, true, &blocks);
    }
}

void DWG_Block_Module::Draw_Block(Canvas& Picture, std::int32_t QBCol, bool ShowHidden, bool Draw_Points,
                                  bool Draw_Lines, bool /*Draw_Features*/, bool Draw_Text) {
    double minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (ShowHidden) ReturnMaxMinWithNoLayers(minx, maxx, miny, maxy);
    else ReturnMaxMin(minx, maxx, miny, maxy);
    Picture.Cls();
    FitPictureToExtents(Picture, minx, maxx, miny, maxy, 0.1);
    if (std::fabs(minx) >= kCadUnsetExtent || std::fabs(maxx) >= kCadUnsetExtent) return;
    CadBlockPlacement origin;
    origin.applyUnits = false;
    DrawCadBlock(Picture, *this, origin, QBCol, Draw_Points, Draw_Lines, Draw_Text);
}

}  // namespace fluvanta
