#include "plan/drawing/PipeDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/drawing/PictureScaling.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeArcs.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
// Dark red, the colour of a pipe without a definition.
constexpr Colour kNoDefinitionColour = 0x80;
constexpr double kMaxPenPixelsPipeDrawing = 32767;
// The flow arrow's barbs stand this far either side of the pipe.
constexpr double kBarbAngle = PI / 8;

int PenPixelsPipeDrawing(double v) { return int(std::clamp(RoundHalfEven(v), 1.0, kMaxPenPixelsPipeDrawing)); }

void Turn(double& x, double& y, double angle, double cx, double cy) {
    if (angle == 0) return;
    double ox = x, oy = y;
    ROTATEXYCLOCKWISEAROUNDAB(x, y, angle, cx, cy, ox, oy);
    x = ox;
    y = oy;
}

double ToArcAngle(double bearing) {
    double a = HALF_PI - bearing;
    if (a < 0) a += TWO_PI;
    if (a > TWO_PI) a -= TWO_PI;
    return a;
}

double NormaliseArcAngle(double a) {
    while (a < 0) a += TWO_PI;
    while (a > TWO_PI) a -= TWO_PI;
    return a;
}

// One end's chamber.
struct Chamber {
    enum Kind { None, Round, Box } kind = None;
    double length = 0;  // the diameter of a round chamber
    std::array<PlanXY, 4> c{};
};

Chamber ChamberAt(std::string_view type, double nodeX, double nodeY, double rotation, const PipeDrawing& d) {
    Chamber ch;
    if (type.empty() || !gManholeDefs) return ch;
    const ManholeDetails* m = FindManholeDef(type);
    if (!m) return ch;
    ch.length = m->mhLength;
    if (!(m->mhWidth > 0)) {
        ch.kind = Chamber::Round;
        return ch;
    }
    ch.kind = Chamber::Box;
    const double w = m->mhWidth, l = m->mhLength;
    ch.c = {PlanXY{nodeX - w / 2, nodeY + l / 2}, PlanXY{nodeX + w / 2, nodeY + l / 2},
            PlanXY{nodeX + w / 2, nodeY - l / 2}, PlanXY{nodeX - w / 2, nodeY - l / 2}};
    for (PlanXY& k : ch.c) {
        Turn(k.x, k.y, rotation, nodeX, nodeY);
        Turn(k.x, k.y, d.viewAngle, d.viewCentreX, d.viewCentreY);
    }
    return ch;
}

bool InsideBox(const Chamber& ch, const PlanXY& p) {
    return FNINBOX3(ch.c[0].x, ch.c[0].y, ch.c[1].x, ch.c[1].y, ch.c[2].x, ch.c[2].y, ch.c[3].x, ch.c[3].y, p.x, p.y);
}

// Where the segment a-b first crosses the box's sides, in their order.
bool BoxCrossing(const Chamber& ch, const PlanXY& a, const PlanXY& b, PlanXY& at) {
    for (int i = 0; i < 4; ++i) {
        const PlanXY& c = ch.c[i];
        const PlanXY& d = ch.c[(i + 1) % 4];
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(c.x, c.y, d.x, d.y, a.x, a.y, b.x, b.y, x, y)) {
            at = {x, y};
            return true;
        }
    }
    return false;
}

// The points laid along an arc every gCurveStep from its up end (point 1)
// to its down end (the last point), computed one at a time when asked: the
// n-th point lies (n - 1) steps along, the last on the down end itself.
class ArcSamples {
public:
    ArcSamples(double cx, double cy, double bearingToUp, double radius, double length, const PlanXY& downEnd)
        : cx_(cx), cy_(cy), b0_(bearingToUp), radius_(radius), length_(length), down_(downEnd) {
        step_ = std::fabs(gCurveStep);
        if (!(step_ > 0) || !(length > 0)) {
            steps_ = 1;
        } else {
            const double m = std::ceil(length / step_);
            steps_ = m > 1e9 ? 1000000000 : std::max<std::int64_t>(1, std::int64_t(m));
        }
    }
    std::int64_t count() const { return steps_ + 1; }
    PlanXY at(std::int64_t k) const {
        if (k >= count()) return down_;
        const double d = double(k - 1) * step_;
        const double b = b0_ + (radius_ > 0 ? 1 : -1) * d / std::fabs(radius_);
        PlanXY p;
        Polar(cx_, cy_, b, std::fabs(radius_), p.x, p.y);
        return p;
    }

private:
    double cx_, cy_, b0_, radius_, length_;
    PlanXY down_;
    double step_ = 0.1;
    std::int64_t steps_ = 1;
};
}  // namespace

int PipeLineStyle(std::string_view feature) {
    const std::string f = UCase(feature);
    if (f == "SOLID") return 0;
    if (f == "DASH") return 1;
    if (f == "DOT") return 2;
    if (f == "DASH-DOT") return 3;
    if (f == "DASH-DOT-DOT") return 4;
    return 3;
}

void DrawPipe(Canvas& p, const PipeDrawing& d) {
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

    p.setDrawMode(d.highlight ? vbInvert : d.notXorPen ? vbNotXorPen : vbCopyPen);
    int penStyle = 0;
    Colour colourSource = kNoDefinitionColour;
    bool definition = false;
    double widthPx = 0;
    if (d.pipeType != "default" && gPipeDefs) {
        if (const PipeDetails* def = FindPipeDef(d.pipeType)) {
            definition = true;
            colourSource = def->pColor;
            double py = 0;
            DistanceToPixels(&p, def->pInternalDia + 2 * def->pWallWidth, 0, widthPx, py);
            penStyle = PipeLineStyle(def->pFeature);
        }
    }
    const int width = definition ? (widthPx >= 1 ? PenPixelsPipeDrawing(widthPx) : 1)
                                 : PenPixelsPipeDrawing(0.2 * 56.693 / p.TwipsPerPixelX());

    // The ends in use, turned with the view.
    const bool offsetEnds = d.offX1 < kNoOffsetEnd && d.offX2 < kNoOffsetEnd;
    PlanXY P1 = offsetEnds ? PlanXY{d.offX1, d.offY1} : PlanXY{d.x1, d.y1};
    PlanXY P2 = offsetEnds ? PlanXY{d.offX2, d.offY2} : PlanXY{d.x2, d.y2};
    PlanXY N1{d.x1, d.y1}, N2{d.x2, d.y2};
    for (PlanXY* q : {&P1, &P2, &N1, &N2}) Turn(q->x, q->y, d.viewAngle, d.viewCentreX, d.viewCentreY);
    const Chamber down = ChamberAt(d.downChamberType, d.x1, d.y1, d.downRotation, d);
    const Chamber up = ChamberAt(d.upChamberType, d.x2, d.y2, d.upRotation, d);

    const Colour colour = ContrastColour(colourSource, p.BackColor(), false);
    int figureWidth = width;
    if (penStyle != 0)
        figureWidth = d.highlight ? PenPixelsPipeDrawing(3.0 * width) : 1;
    else if (d.highlight)
        figureWidth = PenPixelsPipeDrawing(1.5 * width);
    p.setDrawStyle(penStyle);
    p.setDrawWidth(figureWidth);

    double barbLength = std::fabs(p.ScaleX(gArrowSize, vbPixels, vbUser));
    const auto drawBarbs = [&](const PlanXY& apex, double b1, double b2) {
        p.setDrawMode(vbNotXorPen);
        p.setDrawWidth(std::max<int>(gArrowThickness, 1));
        PlanXY e1, e2;
        Polar(apex.x, apex.y, b1, barbLength, e1.x, e1.y);
        Polar(apex.x, apex.y, b2, barbLength, e2.x, e2.y);
        // Both barbs in one stroke through the apex.
        p.Polyline({{e1.x, e1.y}, {apex.x, apex.y}, {e2.x, e2.y}}, colour);
    };

    if (d.radius != 0) {
        double arcLength = 0, bUp = 0, bDown = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
        if (!ArcFromChord(P2.x, P2.y, P1.x, P1.y, d.radius, arcLength, bUp, bDown, cx, cy, chord, sweep)) return;
        const ArcSamples pts(cx, cy, bUp, d.radius, arcLength, P1);
        const std::int64_t n = pts.count();
        const double R = std::fabs(d.radius);
        double a1 = 0, a2 = 0;
        // Down end.
        if (down.kind == Chamber::Round) {
            a1 = NormaliseArcAngle(ToArcAngle(bDown) + (d.radius > 0 ? 1 : -1) * FNASN(down.length / (2 * R)));
        } else if (down.kind == Chamber::Box) {
            std::int64_t k = n;
            while (k >= 1 && InsideBox(down, pts.at(k))) --k;
            // The whole arc inside the down chamber, or all of it but the up
            // end for a solid pen, which stops on the first sample outside:
            // nothing is left to draw (an arc from an angle to itself would
            // come out as a whole circle).
            if (k < 1 || (penStyle == 0 && k == 1)) return;
            const PlanXY e = pts.at(penStyle == 0 ? k : std::min(k + 1, n));
            double b = 0, dist = 0;
            Join(cx, cy, e.x, e.y, b, dist);
            a1 = ToArcAngle(b);
        } else {
            a1 = ToArcAngle(bDown);
        }
        // Up end.
        if (up.kind == Chamber::Round) {
            a2 = NormaliseArcAngle(ToArcAngle(bUp) - (d.radius > 0 ? 1 : -1) * FNASN(up.length / (2 * R)));
        } else if (up.kind == Chamber::Box) {
            std::int64_t k = 1;
            while (k <= n && InsideBox(up, pts.at(k))) ++k;
            // The whole arc inside the up chamber, or all but the down end
            // for a solid pen: nothing is left to draw.
            if (k > n || (penStyle == 0 && k == n)) return;
            const PlanXY e = pts.at(penStyle == 0 ? k : std::max<std::int64_t>(k - 1, 1));
            double b = 0, dist = 0;
            Join(cx, cy, e.x, e.y, b, dist);
            a2 = ToArcAngle(b);
        } else {
            a2 = ToArcAngle(bUp);
        }
        // Chambers whose walls meet or pass each other along the arc leave
        // nothing of it outside them: the span from one trimmed end to the
        // other would run the long way round, most of a circle on the screen.
        const double span = NormaliseArcAngle(d.radius > 0 ? a2 - a1 : a1 - a2);
        if (span == 0 || span > sweep + 1e-9) return;
        if (d.radius > 0)
            p.Circle(cx, cy, R, colour, a1, a2);
        else
            p.Circle(cx, cy, R, colour, a2, a1);
        if (d.drawArrows) {
            std::int64_t i = std::int64_t(RoundHalfEven((100 - gArrowSpacing) / 100 * double(n)));
            i = std::clamp<std::int64_t>(i, 2, n);
            const PlanXY A = pts.at(i), B = pts.at(i - 1);
            double b = 0, dist = 0;
            Join(A.x, A.y, B.x, B.y, b, dist);
            drawBarbs(A, b + kBarbAngle, b - kBarbAngle);
        }
        return;
    }

    // Straight pipe.
    double bearing = 0, length = 0;
    Join(P2.x, P2.y, P1.x, P1.y, bearing, length);
    PlanXY E1 = N1, E2 = N2;
    if (down.kind == Chamber::Round) {
        const double q = down.length * down.length * 0.25 - d.downOffset * d.downOffset;
        // An offset that takes the end outside the chamber leaves it untrimmed.
        if (q >= 0)
            Polar(P2.x, P2.y, bearing, length - SafeSqrt(q), E1.x, E1.y);
        else
            E1 = P1;
    } else if (down.kind == Chamber::Box) {
        if (!BoxCrossing(down, P2, P1, E1)) {
            // No side crossed: the box holds the whole pipe, or an offset
            // takes the pipe past it and the end stays untrimmed.
            if (InsideBox(down, P2)) return;
            E1 = P1;
        }
    }
    if (up.kind == Chamber::Round) {
        const double q = up.length * up.length * 0.25 - d.upOffset * d.upOffset;
        double back = 0, len = 0;
        Join(P1.x, P1.y, P2.x, P2.y, back, len);
        if (q >= 0)
            Polar(P1.x, P1.y, back, len - SafeSqrt(q), E2.x, E2.y);
        else
            E2 = P2;
    } else if (up.kind == Chamber::Box) {
        if (!BoxCrossing(up, P2, P1, E2)) {
            if (InsideBox(up, P1)) return;
            E2 = P2;
        }
    }
    // Chamber walls that meet or pass each other along the pipe, or a round
    // chamber that reaches past the pipe's other end, leave nothing of it
    // outside them: the trimmed ends would draw a piece turned back on itself.
    if (down.kind != Chamber::None || up.kind != Chamber::None) {
        if ((E1.x - E2.x) * (P1.x - P2.x) + (E1.y - E2.y) * (P1.y - P2.y) <= 0) return;
    }
    p.Line(E2.x, E2.y, E1.x, E1.y, colour);
    if (d.drawArrows) {
        PlanXY A;
        Polar(P2.x, P2.y, bearing, (100 - gArrowSpacing) / 100 * length, A.x, A.y);
        drawBarbs(A, bearing - PI + kBarbAngle, bearing - PI - kBarbAngle);
    }
}

}  // namespace fluvanta
