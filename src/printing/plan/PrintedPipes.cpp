#include "printing/plan/PrintedPipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/document/DocumentState.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/ChamberTest.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "plan/drawing/PipeRows.h"

namespace fluvanta {

namespace {

constexpr Colour kNoDefinitionColour = 0x80;  // dark red
constexpr Colour kWhitePrintedPipes = 0xFFFFFF;
constexpr double kBarbAngle = PI / 8;
constexpr double kMaxPenPixelsPrintedPipes = 32767;
constexpr std::int64_t kMostPoints = 2000000;

int PenPixels(double v) { return int(std::clamp(RoundHalfEven(v), 1.0, kMaxPenPixelsPrintedPipes)); }

// A chamber's outline on the plan: four corners, or none.
struct Outline {
    bool present = false;
    std::array<PointD, 4> c{};
    bool holds(const PointD& p) const {
        return present && FNINBOX3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, p.x, p.y);
    }
};

// The outer outline of the chamber of `type` at (cx, cy): a round chamber's
// square about its outer wall turned by the bearing to the pipe's other
// end; a rectangular chamber's outer rectangle turned by its rotation.
Outline ChamberOutlinePrintedPipes(const std::string& type, double cx, double cy, double rotation, double otherX,
                       double otherY) {
    Outline o;
    if (type.empty() || !gManholeDefs) return o;
    const ManholeDetails* m = FindManholeDef(type);
    if (!m) return o;
    double a = 0, b = 0, turn = 0;
    if (m->mhWidth > 0) {
        a = m->mhWidth / 2 + m->mhWallWidth;
        b = m->mhLength / 2 + m->mhWallWidth;
        turn = rotation;
    } else {
        a = b = m->mhLength / 2 + m->mhWallWidth;
        double length = 0;
        Join(cx, cy, otherX, otherY, turn, length);
    }
    o.present = true;
    o.c = {PointD{cx - a, cy + b}, PointD{cx + a, cy + b}, PointD{cx + a, cy - b}, PointD{cx - a, cy - b}};
    if (turn != 0)
        for (PointD& k : o.c) {
            double x = k.x, y = k.y;
            ROTATEXYCLOCKWISEAROUNDAB(k.x, k.y, turn, cx, cy, x, y);
            k = {x, y};
        }
    return o;
}

// The line's points every `step` from the up end to the down end (the last
// point the down end itself), along the arc of `radius` when it is not 0.
std::vector<PointD> PointsAlong(const PointD& up, const PointD& down, double radius, double step) {
    std::vector<PointD> pts;
    double length = 0, bearing = 0, arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    const bool curved =
        radius != 0 && ArcFromChord(up.x, up.y, down.x, down.y, radius, arcLength, bUp, bDown, cx, cy, chord, sweep);
    if (curved) {
        length = arcLength;
    } else {
        Join(up.x, up.y, down.x, down.y, bearing, length);
    }
    if (!(step > 0)) step = 0.1;
    const double count = std::ceil(length / step);
    const std::int64_t steps = std::clamp<std::int64_t>(std::int64_t(std::isfinite(count) ? count : 1), 1, kMostPoints);
    pts.reserve(std::size_t(steps + 1));
    for (std::int64_t k = 0; k < steps; ++k) {
        const double s = double(k) * step;
        PointD p{};
        if (curved) {
            // Round the centre from the up end's bearing, the way the arc turns.
            const double b = bUp + (radius > 0 ? 1 : -1) * s / std::fabs(radius);
            Polar(cx, cy, b, std::fabs(radius), p.x, p.y);
        } else {
            Polar(up.x, up.y, bearing, s, p.x, p.y);
        }
        pts.push_back(p);
    }
    pts.push_back(down);
    return pts;
}

}  // namespace

int PrintedPipeStyle(std::string_view feature) {
    const std::string f = UCase(feature);
    if (f == "DASH") return 1;
    if (f == "DOT") return 2;
    if (f == "DASH-DOT") return 3;
    if (f == "DASH-DOT-DOT") return 4;
    return 0;
}

double PrintedPipeStep(int style) { return style == 1 ? gCurveStepCoarse : gCurveStep; }

bool PrintedSegmentDrawn(int style, std::int64_t i) {
    if (i < 1) return false;
    switch (style) {
        case 1:
        case 2: return i % 2 == 1;
        case 3: {
            // After segments 4 and 6 of every six the next is left out.
            const std::int64_t before = (i - 1) % 6;
            return i == 1 || !(before == 4 || before == 0);
        }
        case 4: {
            const std::int64_t before = (i - 1) % 8;
            return i == 1 || !(before == 4 || before == 6 || before == 0);
        }
        default: return true;
    }
}

std::vector<PointD> PrintedPipePoints(const PipeDrawing& d) {
    int style = 0;
    if (d.pipeType != "default" && gPipeDefs)
        if (const PipeDetails* def = FindPipeDef(d.pipeType)) style = PrintedPipeStyle(def->pFeature);
    const bool offsetEnds = d.offX1 < kNoOffsetEnd && d.offX2 < kNoOffsetEnd;
    const PointD down = offsetEnds ? PointD{d.offX1, d.offY1} : PointD{d.x1, d.y1};
    const PointD up = offsetEnds ? PointD{d.offX2, d.offY2} : PointD{d.x2, d.y2};
    std::vector<PointD> pts = PointsAlong(up, down, d.radius, PrintedPipeStep(style));

    // Down end: back to the first point of the run inside the outline.
    const Outline downOutline = ChamberOutlinePrintedPipes(d.downChamberType, d.x1, d.y1, d.downRotation, d.x2, d.y2);
    if (downOutline.holds(pts.back())) {
        std::size_t k = pts.size() - 1;
        while (k > 0 && downOutline.holds(pts[k - 1])) --k;
        pts.resize(k + 1);
    }
    // Up end: every leading point inside the outline goes.
    const Outline upOutline = ChamberOutlinePrintedPipes(d.upChamberType, d.x2, d.y2, d.upRotation, d.x1, d.y1);
    std::size_t first = 0;
    while (first < pts.size() && upOutline.holds(pts[first])) ++first;
    pts.erase(pts.begin(), pts.begin() + std::ptrdiff_t(first));

    if (d.viewAngle != 0)
        for (PointD& p : pts) {
            double x = p.x, y = p.y;
            ROTATEXYCLOCKWISEAROUNDAB(p.x, p.y, d.viewAngle, d.viewCentreX, d.viewCentreY, x, y);
            p = {x, y};
        }
    return pts;
}

void DrawPrintedPipe(Canvas& p, const PipeDrawing& d, double boxX1, double boxY1, double boxX2, double boxY2) {
    const int savedWidth = p.DrawWidth(), savedStyle = p.DrawStyle(), savedMode = p.DrawMode();
    struct Restore {
        Canvas& p;
        int w, s, m;
        ~Restore() {
            p.setDrawWidth(std::max(1, w));
            p.setDrawStyle(s);
            p.setDrawMode(m);
        }
    } restore{p, savedWidth, savedStyle, savedMode};

    Colour colour = kNoDefinitionColour;
    int style = 0;
    const bool printer = p.device().printer;
    int width = PenPixels(0.2 * 56.693 / p.TwipsPerPixelX());
    if (d.pipeType != "default" && gPipeDefs) {
        if (const PipeDetails* def = FindPipeDef(d.pipeType)) {
            colour = def->pColor;
            style = PrintedPipeStyle(def->pFeature);
            double px = 0, py = 0;
            DistanceToPixels(&p, def->pInternalDia + 2 * def->pWallWidth, 0, px, py);
            width = px >= 1 ? PenPixels(px) : PenPixels(px * 56.693 / p.TwipsPerPixelX());
        }
    }
    if (style != 0) width = printer ? PenPixels(p.TwipsPerPixelX()) : 1;

    const std::vector<PointD> pts = PrintedPipePoints(d);
    if (pts.size() < 2) return;
    p.setDrawMode(vbCopyPen);
    p.setDrawStyle(0);
    p.setDrawWidth(width);
    DrawPatternedLine(p, pts, style, colour, d.radius == 0, boxX1, boxY1, boxX2, boxY2);

    if (d.drawArrows) {
        const std::size_t n = pts.size();
        PointD tip{};
        double bearing = 0, length = 0;
        if (n == 2) {
            Join(pts[0].x, pts[0].y, pts[1].x, pts[1].y, bearing, length);
            Polar(pts[0].x, pts[0].y, bearing, length * (100 - gArrowSpacing) / 100, tip.x, tip.y);
        } else {
            auto k = std::int64_t(RoundHalfEven((100 - gArrowSpacing) / 100 * double(n)));
            if (k >= std::int64_t(n)) k = std::int64_t(n) - 1;
            k = std::max<std::int64_t>(k, 1);
            tip = pts[std::size_t(k - 1)];
            Join(tip.x, tip.y, pts[std::size_t(k)].x, pts[std::size_t(k)].y, bearing, length);
        }
        const double barb = std::fabs(p.ScaleX(gArrowSize, vbPixels, vbUser));
        PointD e1{}, e2{};
        Polar(tip.x, tip.y, bearing - PI + kBarbAngle, barb, e1.x, e1.y);
        Polar(tip.x, tip.y, bearing - PI - kBarbAngle, barb, e2.x, e2.y);
        p.setDrawWidth(std::max<int>(gArrowThickness, 1));
        p.Polyline({e1, tip, e2}, printer && style == 0 ? kWhitePrintedPipes : 0);
    }
}

void DrawPatternedLine(Canvas& p, const std::vector<PointD>& pts, int style, Colour colour, bool straight,
                       double boxX1, double boxY1, double boxX2, double boxY2) {
    const auto beyondBox = [&](const PointD& a, const PointD& b) {
        return (a.x < boxX1 && b.x < boxX1) || (a.x > boxX2 && b.x > boxX2) || (a.y < boxY1 && b.y < boxY1) ||
               (a.y > boxY2 && b.y > boxY2);
    };
    // Runs of drawn segments go down as one stroke each.
    std::vector<PointD> run;
    const auto flush = [&] {
        if (run.size() >= 2) {
            if (straight)
                p.Line(run.front().x, run.front().y, run.back().x, run.back().y, colour);
            else
                p.Polyline(run, colour);
        }
        run.clear();
    };
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const PointD &a = pts[i - 1], &b = pts[i];
        if (!PrintedSegmentDrawn(style, std::int64_t(i)) || beyondBox(a, b)) {
            flush();
            continue;
        }
        if (run.empty()) run.push_back(a);
        run.push_back(b);
    }
    flush();
}

std::vector<PointD> TrenchArcPoints(double cx, double cy, double radius, double fromAngle, double toAngle,
                                    double step) {
    double sweep = std::fmod(toAngle - fromAngle, TWO_PI);
    if (sweep < 0) sweep += TWO_PI;
    if (!(step > 0)) step = 0.1;
    const double r = std::fabs(radius);
    const double count = std::ceil(sweep * r / step);
    const std::int64_t steps = std::clamp<std::int64_t>(std::int64_t(std::isfinite(count) ? count : 1), 1, kMostPoints);
    std::vector<PointD> pts;
    pts.reserve(std::size_t(steps + 1));
    for (std::int64_t k = 0; k < steps; ++k) {
        const double a = fromAngle + double(k) * step / (r > 0 ? r : 1);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    pts.push_back({cx + r * std::cos(fromAngle + sweep), cy + r * std::sin(fromAngle + sweep)});
    return pts;
}

namespace {

// The pen of trench edges for one scope: solid, as many printer pixels wide
// as the printer has twips to a pixel (two at 600 dots an inch, five at
// 300); the dots are whole steps left out.
class TrenchPen {
public:
    explicit TrenchPen(Canvas& p) : p_(p), width_(p.DrawWidth()), style_(p.DrawStyle()) {
        p.setDrawStyle(0);
        p.setDrawWidth(p.device().printer ? PenPixels(p.TwipsPerPixelX()) : 1);
    }
    ~TrenchPen() {
        p_.setDrawWidth(std::max(1, width_));
        p_.setDrawStyle(style_);
    }
    TrenchPen(const TrenchPen&) = delete;
    TrenchPen& operator=(const TrenchPen&) = delete;

private:
    Canvas& p_;
    int width_, style_;
};

constexpr int kTrenchDot = 2;

}  // namespace

void DrawPrintedTrenchEdges(Canvas& p, const TrenchShape& t, double boxX1, double boxY1, double boxX2,
                            double boxY2) {
    TrenchPen pen(p);
    const Colour colour = Colour(gTrenchColour);
    constexpr int kDot = kTrenchDot;
    if (t.arcRadius == 0) {
        DrawPatternedLine(p, PointsAlong({t.x[0], t.y[0]}, {t.x[1], t.y[1]}, 0, gCurveStep), kDot, colour, true,
                          boxX1, boxY1, boxX2, boxY2);
        DrawPatternedLine(p, PointsAlong({t.x[2], t.y[2]}, {t.x[3], t.y[3]}, 0, gCurveStep), kDot, colour, true,
                          boxX1, boxY1, boxX2, boxY2);
        return;
    }
    for (const double r : {t.arcRadius + t.halfWidth, t.arcRadius - t.halfWidth})
        DrawPatternedLine(p, TrenchArcPoints(t.x[0], t.y[0], r, t.x[2], t.x[3], gCurveStep), kDot, colour, false,
                          boxX1, boxY1, boxX2, boxY2);
}

bool PrintedCurvedTrenchEdges(const Grid& g, std::int32_t row, double halfWidth, double pageRotation,
                              double pageOriginX, double pageOriginY, std::array<std::vector<PointD>, 2>& edges) {
    TrenchEdgesInput in;
    if (!ReadTrenchEdgesRow(g, row, in) || in.radius == 0) return false;
    const double radius = in.radius;
    double dx = in.down.x, dy = in.down.y, ux = in.up.x, uy = in.up.y;
    OffsetLineEnds(dx, dy, in.down.offset, ux, uy, in.up.offset, dx, dy, ux, uy);
    double arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(ux, uy, dx, dy, radius, arcLength, bUp, bDown, cx, cy, chord, sweep)) return false;
    const double r = Distance(cx, cy, ux, uy);
    const double sign = radius < 0 ? -1 : 1;
    const double edgeRadii[2] = {sign * (r - halfWidth), sign * (r + halfWidth)};
    for (int k = 0; k < 2; ++k) {
        // Each edge leaves the chambers where its own circle meets their
        // outer walls: the inner edge further round than the outer.
        double start = bUp, end = bDown, drawRadius = 0;
        CurvedPipeDrawPoints(false, ux, uy, dx, dy, edgeRadii[k], cx, cy, bUp, bDown, halfWidth, in.down.nodeType,
                             in.up.nodeType, start, end, drawRadius, in.down.rotation, in.up.rotation);
        PointD from{}, to{};
        Polar(cx, cy, start, std::fabs(drawRadius), from.x, from.y);
        Polar(cx, cy, end, std::fabs(drawRadius), to.x, to.y);
        std::vector<PointD> pts = PointsAlong(from, to, drawRadius, gCurveStep);
        if (pageRotation != 0)
            for (PointD& q : pts) {
                double x = q.x, y = q.y;
                ROTATEXYCLOCKWISEAROUNDAB(q.x, q.y, pageRotation, pageOriginX, pageOriginY, x, y);
                q = {x, y};
            }
        edges[std::size_t(k)] = std::move(pts);
    }
    return true;
}

void DrawPrintedTrenchRow(Canvas& p, const Grid& g, std::int32_t row, double pageRotation, double pageOriginX,
                          double pageOriginY, double boxX1, double boxY1, double boxX2, double boxY2) {
    TrenchShape shape;
    if (!TrenchRowShape(g, row, pageRotation, pageOriginX, pageOriginY, shape)) return;
    std::array<std::vector<PointD>, 2> arcs;
    if (shape.arcRadius == 0 ||
        !PrintedCurvedTrenchEdges(g, row, shape.halfWidth, pageRotation, pageOriginX, pageOriginY, arcs)) {
        DrawPrintedTrenchEdges(p, shape, boxX1, boxY1, boxX2, boxY2);
        return;
    }
    TrenchPen pen(p);
    for (const std::vector<PointD>& edge : arcs)
        DrawPatternedLine(p, edge, kTrenchDot, Colour(gTrenchColour), false, boxX1, boxY1, boxX2, boxY2);
}

bool ReadPrintedPipeRow(const Grid& g, std::int32_t row, double pageRotation, double pageOriginX, double pageOriginY,
                        bool showArrows, PipeDrawing& d) {
    if (row < 1) return false;
    const auto cell = [&](std::int32_t col) { return col > 0 ? std::string(g.text(kPipesSheet, col, row)) : std::string(); };
    d = PipeDrawing{};
    d.radius = LeadingNumber(cell(gColPipeRadius));
    d.downOffset = LeadingNumber(cell(gColPipeDownOffset));
    d.upOffset = LeadingNumber(cell(gColPipeUpOffset));
    d.pipeType = cell(gColPipeType);
    constexpr double kUnset = 1e38;
    double x1 = kUnset, y1 = kUnset, x2 = kUnset, y2 = kUnset;
    if (const std::string upId = UCase(cell(gColPipeUpId)); !upId.empty()) {
        NodeValues v;
        GetNodeValues(g, upId, v);
        if (v.row > 0) {
            x2 = v.easting;
            y2 = v.northing;
            d.upRotation = v.rotation;
            d.upChamberType = v.type;
        }
    }
    const std::string downId = UCase(cell(gColPipeDownId));
    if (downId.empty()) return false;
    if (IsJunctionID(downId)) {
        double angle = 0;
        if (!JunctionPointOnMainPipe(g, cell(gColPipeGuid), cell(gColPipeConnectsTo), x1, y1, angle, row))
            return false;
        if (!(LeadingNumber(cell(gColPipeDownOutlet)) < LeadingNumber(cell(gColPipeUpOutlet)))) {
            // Drawn from the up node to the junction point; the node keeps
            // its own chamber, the junction point has none.
            std::swap(x1, x2);
            std::swap(y1, y2);
            d.downChamberType = d.upChamberType;
            d.downRotation = d.upRotation;
            d.upChamberType.clear();
            d.upRotation = 0;
        }
    } else {
        NodeValues v;
        GetNodeValues(g, downId, v);
        if (v.row > 0) {
            x1 = v.easting;
            y1 = v.northing;
            d.downRotation = v.rotation;
            d.downChamberType = v.type;
        }
    }
    if (x1 >= kUnset || y1 >= kUnset || x2 >= kUnset || y2 >= kUnset) return false;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    OffsetLineEnds(x1, y1, d.downOffset, x2, y2, d.upOffset, d.offX1, d.offY1, d.offX2, d.offY2);
    d.viewAngle = pageRotation;
    d.viewCentreX = pageOriginX;
    d.viewCentreY = pageOriginY;
    d.drawArrows = showArrows;
    return true;
}

}  // namespace fluvanta
