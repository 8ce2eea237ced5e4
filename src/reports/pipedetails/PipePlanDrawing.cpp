#include "reports/pipedetails/PipePlanDrawing.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/CogoPoint.h"
#include "common/printing/PrintingState.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/geometry/ReportGeometry.h"
#include "network/library/DefinitionRecords.h"
#include "network/worksheets/PipeSegments.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/framework/PageTables.h"
#include "reports/pipedetails/PipePageDrawings.h"

namespace fluvanta::reports {

namespace {

constexpr Colour kBlackPipePlanDrawing = 0;
constexpr Colour kWhitePipePlanDrawing = 0xFFFFFF;
constexpr Colour kDarkGrey = 0x808080;
constexpr Colour kLightGreyPipePlanDrawing = 0xC8C8C8;
// Far enough down the pipe to leave any chamber.
constexpr double kProbeLength = 100000;
constexpr double kMaxArcPoints = 20000;

PointD PolarPoint(const PointD& p, double bearing, double distance) {
    PointD q;
    Polar(p.x, p.y, bearing, distance, q.x, q.y);
    return q;
}

double Bearing(const PointD& a, const PointD& b) {
    double brg = 0, dist = 0;
    Join(a.x, a.y, b.x, b.y, brg, dist);
    return brg;
}

double Length(const PointD& a, const PointD& b) { return Distance(a.x, a.y, b.x, b.y); }

// A page-frame point drawn relative to its chamber: not mirrored yet.
struct Anchor {
    double refX = 0, refY = 0, centreE = 0, centreN = 0, sx = 1, sy = 1;
    PointD raw(const PointD& p) const { return {refX + (p.x - centreE) * sx, refY + (p.y - centreN) * sy}; }
    PointD page(const PointD& p) const {
        PointD q = raw(p);
        MirrorValue(refY, q.y);
        return q;
    }
};

Anchor UpAnchor(const ManholeDetails& up, const PlanPageState& page, double sx, double sy) {
    return {page.box.upperEndX, page.box.upperEndY, up.pipeRotatedEast, up.pipeRotatedNorth, sx, sy};
}
Anchor DownAnchor(const ManholeDetails& down, const PlanPageState& page, double sx, double sy) {
    return {page.box.lowerEndX, page.box.lowerEndY, down.pipeRotatedEast, down.pipeRotatedNorth, sx, sy};
}

// A cross-section pair (left, right) of one end on the page. A slanted end
// keeps its slant: the page shows the frame north up, not mirrored, so the
// end meets the wall of the chamber as it is drawn turned.
void MapPair(const Anchor& a, const PointD& left, const PointD& right, PointD& l, PointD& r) {
    l = a.page(left);
    r = a.page(right);
}

void FillPolygon(Canvas& c, const std::vector<PointD>& pts, Colour fill, Colour outline) {
    c.setFillStyle(0);
    c.setFillColor(fill);
    c.setForeColor(outline);
    if (pts.size() >= 2) c.Polygon(pts);
}

// The chamber's rectangle corners c0..c3 in the page frame, turned.
std::array<PointD, 4> ChamberCorners(const ManholeDetails& m, double turn, double grow) {
    const double E = m.pipeRotatedEast, N = m.pipeRotatedNorth;
    const double x1 = E - m.mhWidth / 2 - grow, x2 = E + m.mhWidth / 2 + grow;
    const double y1 = N + m.mhLength / 2 + grow, y2 = N - m.mhLength / 2 - grow;
    std::array<PointD, 4> c = {PointD{x1, y1}, PointD{x2, y1}, PointD{x2, y2}, PointD{x1, y2}};
    for (PointD& p : c) ROTATEXYCLOCKWISEAROUNDAB(p.x, p.y, turn, E, N, p.x, p.y);
    return c;
}

// The first side of the quadrilateral (c0-c1, c1-c2, c2-c3, c3-c0) the
// segment from a to b crosses moves `point` there.
bool CutAtSides(const std::array<PointD, 4>& q, const PointD& a, const PointD& b, PointD& point) {
    for (int k = 0; k < 4; ++k) {
        const PointD& s = q[static_cast<std::size_t>(k)];
        const PointD& e = q[static_cast<std::size_t>((k + 1) % 4)];
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(s.x, s.y, e.x, e.y, a.x, a.y, b.x, b.y, x, y)) {
            point = {x, y};
            return true;
        }
    }
    return false;
}

// How far short of the chamber's radius a pipe end stops at a circular
// chamber; 0 (no cut) for a pipe wider than the chamber, a rule without a
// radius, or a pipe whose line misses the circle.
double CircleCut(double R, double o, double outsideDia, double mhLength, int rule, double pelf) {
    if (outsideDia > mhLength || R == 0 || o > R) return 0;
    const double chord = std::sqrt(std::max(0.0, R * R - o * o));
    return rule == 4 ? R - (chord - pelf) : R - chord;
}

double CircleRadius(const ManholeDetails& m, int rule) {
    switch (rule) {
        case 2:
        case 4: return m.mhLength / 2;
        case 3: return m.mhLength / 2 + m.mhWallWidth;
        default: return 0;
    }
}

// Make-up items: named pieces (stubs, rockers), not lengths of standard pipe
// nor the Make Up column.
struct MakeUpPiece {
    bool isNamed = false;
    int placedAt = 0;  // 0 not placed, 1 the down end, 2 the up end
    PointD leftStart, rightStart, leftMid, rightMid, leftEnd, rightEnd;
    double runBearing = 0;
};

std::vector<MakeUpPiece> MakeUpPieces(const PlanPageState& page) {
    std::vector<MakeUpPiece> pieces;
    if (!page.makeUp) return pieces;
    const auto& titles = (*page.makeUp)[0];
    pieces.resize(titles.size());
    for (std::size_t i = 1; i < titles.size(); ++i)
        pieces[i].isNamed = !(IsNumeric(titles[i]) || titles[i] == "Make Up");
    return pieces;
}

double MakeUpValue(const PlanPageState& page, std::size_t i) {
    if (!page.makeUp) return 0;
    const auto& values = (*page.makeUp)[1];
    return i >= 1 && i < values.size() ? Val(values[i]) : 0;
}

void DrawStraightPipe(Canvas& c, const SinglePipeSegment& pipe, const ManholeDetails& up,
                      const ManholeDetails& down, double sy, double sx, const PlanPageState& page) {
    const PipeDetails& d = *pipe.pipeSection;
    const Colour colour = static_cast<Colour>(d.pColor);
    const Anchor ua = UpAnchor(up, page, sx, sy), da = DownAnchor(down, page, sx, sy);
    std::vector<MakeUpPiece> pieces = MakeUpPieces(page);
    for (int pass = 1; pass <= 2; ++pass) {
        const double D = pass == 1 ? d.pInternalDia + 2 * d.pWallWidth : d.pInternalDia;
        const PipeEnds e = StraightPipeEnds(pipe, up, down, D, page);
        if (pass == 1 && !pieces.empty()) {
            const double edge = Bearing(e.leftStart, e.leftEnd);
            for (std::size_t i = 1; i < pieces.size(); ++i)
                if (pieces[i].isNamed && pieces[i].placedAt == 0) {
                    pieces[i].placedAt = 1;
                    pieces[i].leftStart = e.leftEnd;
                    pieces[i].rightStart = e.rightEnd;
                    pieces[i].runBearing = edge - kPi15Digits;
                    break;
                }
            for (std::size_t i = pieces.size(); i-- > 1;)
                if (pieces[i].isNamed && pieces[i].placedAt == 0) {
                    pieces[i].placedAt = 2;
                    pieces[i].leftStart = e.leftStart;
                    pieces[i].rightStart = e.rightStart;
                    pieces[i].runBearing = edge;
                    break;
                }
        }
        PointD ls, rs, le, re;
        MapPair(ua, e.leftStart, e.rightStart, ls, rs);
        MapPair(da, e.leftEnd, e.rightEnd, le, re);
        FillPolygon(c, {rs, re, le, ls}, pass == 1 ? colour : kWhitePipePlanDrawing, colour);
        c.setForeColor(0);
        c.setDrawStyle(0);
    }
    if (page.showComponents) {
        // The outermost named piece at each end and the item next to it, each
        // as long as its value in metres.
        for (int end = 1; end <= 2; ++end) {
            MakeUpPiece* piece = nullptr;
            std::size_t at = 0;
            for (std::size_t k = 1; k < pieces.size(); ++k) {
                const std::size_t i = end == 1 ? k : pieces.size() - k;
                if (pieces[i].isNamed && pieces[i].placedAt == end) {
                    piece = &pieces[i];
                    at = i;
                    break;
                }
            }
            if (!piece) continue;
            const double L1 = MakeUpValue(page, at), L2 = MakeUpValue(page, end == 1 ? at + 1 : at - 1);
            MakeUpPiece& p = *piece;
            p.leftMid = PolarPoint(p.leftStart, p.runBearing, L1);
            p.leftEnd = PolarPoint(p.leftMid, p.runBearing, L2);
            p.rightMid = PolarPoint(p.rightStart, p.runBearing, L1);
            p.rightEnd = PolarPoint(p.rightMid, p.runBearing, L2);
            const Anchor& a = end == 1 ? da : ua;
            PointD ls, rs, lm, rm, lm2, rm2, le, re;
            MapPair(a, p.leftStart, p.rightStart, ls, rs);
            MapPair(a, p.leftMid, p.rightMid, lm, rm);
            FillPolygon(c, {rs, rm, lm, ls}, kDarkGrey, kDarkGrey);
            MapPair(a, p.leftMid, p.rightMid, lm2, rm2);
            MapPair(a, p.leftEnd, p.rightEnd, le, re);
            FillPolygon(c, {rm2, re, le, lm2}, kLightGreyPipePlanDrawing, kLightGreyPipePlanDrawing);
        }
    }
    c.setForeColor(0);
    c.setDrawStyle(0);
}

// Keeps the points from `from` on (the cut point first) or up to `to`.
void CutFront(std::vector<PointD>& pts, std::size_t i, const PointD& cut) {
    pts.erase(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(i));
    pts.insert(pts.begin(), cut);
}
void CutBack(std::vector<PointD>& pts, std::size_t i, const PointD& cut) {
    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i + 1), pts.end());
    pts.push_back(cut);
}

void CutAtRectangle(std::vector<PointD>& pts, const std::array<PointD, 4>& q, bool downEnd) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    const PointD A = downEnd ? pts.front() : pts.back();
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t i = downEnd ? k : n - 1 - k;
        const PointD& p = pts[i];
        if (FNINBOX3(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y, p.x, p.y)) continue;
        PointD cut = A;
        CutAtSides(q, A, p, cut);
        if (downEnd)
            CutFront(pts, i, cut);
        else
            CutBack(pts, i, cut);
        return;
    }
}

void CutAtCircle(std::vector<PointD>& pts, double cutDistance, bool downEnd) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    const PointD A = downEnd ? pts.front() : pts.back();
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t i = downEnd ? k : n - 1 - k;
        if (Length(A, pts[i]) > cutDistance) {
            const PointD cut = PolarPoint(A, Bearing(A, pts[i]), cutDistance);
            if (downEnd)
                CutFront(pts, i, cut);
            else
                CutBack(pts, i, cut);
            return;
        }
    }
}

void DrawCurvedPipe(Canvas& c, const SinglePipeSegment& pipe, const ManholeDetails& up, const ManholeDetails& down,
                    double sy, double sx, const PlanPageState& page) {
    const PipeDetails& d = *pipe.pipeSection;
    const Colour colour = static_cast<Colour>(d.pColor);
    const std::vector<PointD> axis = CurvedPipeAxis(pipe, up, down, sy, sx, page);
    const std::size_t n = axis.size();
    if (n < 2) return;
    // The outer edge at the pipe's outside radius, the bore at its inside one.
    const double bore = d.pInternalDia / 2 * sx, outer = (d.pInternalDia / 2 + d.pWallWidth) * sx;
    std::vector<std::array<PointD, 4>> band(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double b = i + 1 < n ? Bearing(axis[i], axis[i + 1]) : Bearing(axis[n - 2], axis[n - 1]);
        band[i] = {PolarPoint(axis[i], b + kPi15Digits / 2, outer), PolarPoint(axis[i], b + kPi15Digits / 2, bore),
                   PolarPoint(axis[i], b - kPi15Digits / 2, bore), PolarPoint(axis[i], b - kPi15Digits / 2, outer)};
    }
    const auto strip = [&](std::size_t from, std::size_t to, int rowA, int rowB) {
        // Row A from `from` to `to`, then row B back (columns 0-based, inclusive).
        std::vector<PointD> pts;
        const auto step = [&](std::size_t a, std::size_t b, int row) {
            if (a <= b)
                for (std::size_t k = a; k <= b; ++k) pts.push_back(band[k][static_cast<std::size_t>(row)]);
            else
                for (std::size_t k = a + 1; k-- > b;) pts.push_back(band[k][static_cast<std::size_t>(row)]);
        };
        step(from, to, rowA);
        step(to, from, rowB);
        return pts;
    };
    FillPolygon(c, strip(0, n - 1, 0, 3), colour, colour);
    FillPolygon(c, strip(0, n - 1, 1, 2), kWhitePipePlanDrawing, colour);
    c.setForeColor(0);
    c.setDrawStyle(0);
    if (page.showComponents) {
        const std::vector<MakeUpPiece> pieces = MakeUpPieces(page);
        const double arcStep = 0.5 * sy;
        // A piece longer than the arc (a length typed far beyond any pipe
        // included) covers the arc's samples and no more.
        const auto count = [&](double length, bool upEnd) -> std::size_t {
            const double a = arcStep > 0 ? length / arcStep : 0;
            if (!(a > 1)) return 2;
            const double samples = std::max(1.0, std::nearbyint(a) + (upEnd ? 1 : 0));
            return samples < static_cast<double>(n) ? static_cast<std::size_t>(samples) : n;
        };
        for (int end = 1; end <= 2; ++end) {
            std::size_t k = 0;
            for (std::size_t j = 1; j < pieces.size(); ++j) {
                const std::size_t i = end == 1 ? j : pieces.size() - j;
                if (pieces[i].isNamed) {
                    k = i;
                    break;
                }
            }
            if (k == 0) continue;
            const bool upEnd = end == 2;
            const std::size_t cS = std::min(n, count(MakeUpValue(page, k) * sy, upEnd));
            const std::size_t cR = count(MakeUpValue(page, upEnd ? k - 1 : k + 1) * sy, upEnd);
            if (!upEnd) {
                FillPolygon(c, strip(0, cS - 1, 0, 3), kDarkGrey, kDarkGrey);
                const std::size_t last = std::min(n - 1, cS - 1 + cR - 1);
                FillPolygon(c, strip(cS - 1, last, 1, 2), kLightGreyPipePlanDrawing, kLightGreyPipePlanDrawing);
            } else {
                const std::size_t first = n - cS;
                FillPolygon(c, strip(n - 1, first, 0, 3), kDarkGrey, kDarkGrey);
                const std::size_t low = first >= cR - 1 ? first - (cR - 1) : 0;
                FillPolygon(c, strip(first, low, 1, 2), kLightGreyPipePlanDrawing, kLightGreyPipePlanDrawing);
            }
        }
        c.setForeColor(0);
        c.setDrawStyle(0);
    }
}

}  // namespace

PipeEnds StraightPipeEnds(const SinglePipeSegment& pipe, const ManholeDetails& up, const ManholeDetails& down,
                          double D, const PlanPageState& page) {
    const PipeDetails& d = *pipe.pipeSection;
    const int rule = page.lengthRule;
    const double axisBearing = Bearing({up.pipeRotatedEast, up.pipeRotatedNorth},
                                       {down.pipeRotatedEast, down.pipeRotatedNorth});
    const double outsideDia = d.pInternalDia + 2 * d.pWallWidth;
    PipeEnds e;
    PointD upProbeL, upProbeR;
    for (int which = 0; which < 2; ++which) {
        const bool isUp = which == 0;
        const ManholeDetails& m = isUp ? up : down;
        const double offset = isUp ? pipe.pipeUpOffset : pipe.pipeDownOffset;
        const PointD A{m.pipeRotatedEast + offset, m.pipeRotatedNorth};
        if (m.mhWidth != 0) {
            const double turn = m.mhRotation + page.pageRotation + (isUp ? 0 : kPi15Digits);
            const auto q = ChamberCorners(m, turn, rule == 3 ? m.mhWallWidth : 0);
            if (isUp) {
                e.leftStart = PolarPoint(A, axisBearing - kPi15Digits / 2, D / 2);
                e.rightStart = PolarPoint(A, axisBearing + kPi15Digits / 2, D / 2);
                upProbeL = PolarPoint(e.leftStart, axisBearing, kProbeLength);
                upProbeR = PolarPoint(e.rightStart, axisBearing, kProbeLength);
                if (rule != 1) {
                    const PointD l = e.leftStart, r = e.rightStart;
                    CutAtSides(q, l, upProbeL, e.leftStart);
                    CutAtSides(q, r, upProbeR, e.rightStart);
                }
            } else {
                e.leftEnd = PolarPoint(A, axisBearing - kPi15Digits + kPi15Digits / 2, D / 2);
                e.rightEnd = PolarPoint(A, axisBearing - kPi15Digits - kPi15Digits / 2, D / 2);
                if (rule != 1) {
                    CutAtSides(q, e.leftStart, e.leftEnd, e.leftEnd);
                    CutAtSides(q, e.rightStart, e.rightEnd, e.rightEnd);
                }
            }
        } else {
            const double R = CircleRadius(m, rule);
            const double o = std::abs(offset) + (rule == 4 ? D / 2 : 0);
            const double cut = CircleCut(R, o, outsideDia, m.mhLength, rule, page.pelf);
            const PointD P = PolarPoint(A, isUp ? axisBearing : axisBearing - kPi15Digits, R - cut);
            if (isUp) {
                e.leftStart = {A.x + D / 2, P.y};
                e.rightStart = {A.x - D / 2, P.y};
            } else {
                e.leftEnd = {A.x + D / 2, P.y};
                e.rightEnd = {A.x - D / 2, P.y};
            }
        }
    }
    // Rule 4: the pipe reaches the protrusion into each rectangular chamber
    // (a circular chamber has taken it off its own cut).
    if (rule == 4) {
        const double edge = Bearing(e.leftStart, e.leftEnd);
        if (up.mhWidth != 0) {
            e.leftStart = PolarPoint(e.leftStart, edge - kPi15Digits, page.pelf);
            e.rightStart = PolarPoint(e.rightStart, edge - kPi15Digits, page.pelf);
        }
        if (down.mhWidth != 0) {
            e.leftEnd = PolarPoint(e.leftEnd, edge, page.pelf);
            e.rightEnd = PolarPoint(e.rightEnd, edge, page.pelf);
        }
    }
    return e;
}

std::vector<PointD> CurvedPipeAxis(const SinglePipeSegment& pipe, const ManholeDetails& up,
                                   const ManholeDetails& down, double sy, double sx, const PlanPageState& page) {
    const PipeDetails& d = *pipe.pipeSection;
    const cogoPoint from(page.box.lowerEndX + pipe.pipeDownOffset * sx, page.box.lowerEndY);
    const cogoPoint to(page.box.upperEndX + pipe.pipeUpOffset * sx, page.box.upperEndY);
    double start = 0, step = 0.5 * sy, end = 0;
    std::vector<PointD> pts;
    if (!(step > 0)) return pts;
    // Half a metre apart, but never more than a few thousand points: a
    // length typed far beyond any real pipe must not stall the page.
    const double chord = Distance(from.Easting, from.Northing, to.Easting, to.Northing);
    if (chord / step > kMaxArcPoints) step = chord / kMaxArcPoints;
    // A radius beyond any arc the page can lay (no number once scaled) is
    // drawn on the chord, as straight as such an arc would look.
    for (const double radius : {page.arcRadius * sx, 0.0}) {
        double s = start, i = step, e = end;
        if (auto points = from.CalcPointsAlongLine(&to, s, i, e, 0, 0, radius, ""))
            for (const cogoPoint& p : *points) pts.push_back({p.Easting, p.Northing});
        if (pts.size() >= 2) break;
        pts.clear();
    }
    const double outsideDia = (2 * d.pWallWidth + d.pInternalDia) * sx;
    const bool anyRectangle = up.mhWidth != 0 || down.mhWidth != 0;
    for (int which = 0; which < 2; ++which) {
        const bool isDown = which == 0;
        const ManholeDetails& m = isDown ? down : up;
        if (anyRectangle && m.mhWidth != 0) {
            const double turn = m.mhRotation + page.pageRotation + (isDown ? kPi15Digits : 0);
            auto q = ChamberCorners(m, turn, 0);
            const Anchor a = isDown ? DownAnchor(m, page, sx, sy) : UpAnchor(m, page, sx, sy);
            for (PointD& p : q) p = a.page(p);
            CutAtRectangle(pts, q, isDown);
        } else if (!m.ID.empty() && page.lengthRule != 1) {
            const double r = (page.lengthRule == 3 ? m.mhLength / 2 + m.mhWallWidth : m.mhLength / 2) * sy;
            // A pipe wider than the chamber is not cut.
            const double square = r * r - outsideDia * outsideDia / 4;
            if (square < 0) continue;
            double cut = std::sqrt(square);
            if (page.lengthRule == 4) cut -= page.pelf * sy;
            CutAtCircle(pts, cut, isDown);
        }
    }
    return pts;
}

void DrawPipePlan(Canvas& c, const SinglePipeSegment* pipe, const ManholeDetails& up, const ManholeDetails& down,
                  double yScale, double xScale, const PageDrawState& state, const PlanPageState& page) {
    const double sx = state.pageZoomX * xScale, sy = state.pageZoomY * yScale;
    if (!pipe || !pipe->pipeSection) return;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    if (page.arcRadius == 0)
        DrawStraightPipe(c, *pipe, up, down, sy, sx, page);
    else
        DrawCurvedPipe(c, *pipe, up, down, sy, sx, page);
    c.setFillStyle(1);
    c.setFillColor(0);
    c.setDrawStyle(0);
    c.setDrawWidth(1);
}

std::pair<std::string, double> OtherPipeEntry(const SinglePipeSegment& pipe, const ManholeDetails& chamber,
                                              bool atUpChamber) {
    const std::string& key = pipe.get_pipeID();
    const std::size_t tilde = key.find('~');
    const std::string downId = tilde == std::string::npos ? key : key.substr(0, tilde);
    const std::string upId = tilde == std::string::npos ? std::string() : key.substr(tilde + 1);
    // The chamber's name as its cells hold it, the key upper-cased: the far
    // node is the end that is not this chamber, whatever the letter case.
    std::string name = atUpChamber ? upId : (UCase(downId) != UCase(chamber.chamberName) ? downId : upId);
    double invert = kMissingValue;
    if (pipe.pipeDownInlet != kMissingValue)
        invert = pipe.pipeDownInlet;
    else if (pipe.pipeUpOutlet != kMissingValue)
        invert = pipe.pipeUpOutlet;
    return {std::move(name), invert};
}

void DrawExtraInletPipe(Canvas& c, const SinglePipeSegment* pipe, const PipeDetails& def,
                        const ManholeDetails* chamber, std::vector<std::pair<std::string, double>>& otherPipes,
                        bool atUpChamber, bool withArrow, double pagePipeLength, double yScale, double xScale,
                        const PageDrawState& state, const PlanPageState& page) {
    if (!pipe || !chamber) return;
    const ManholeDetails& m = *chamber;
    const double sx = state.pageZoomX * xScale, sy = state.pageZoomY * yScale;
    const bool circular = m.mhWidth == 0;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    const PointD C{m.pipeRotatedEast, m.pipeRotatedNorth}, F{pipe->pipeExtraEast, pipe->pipeExtraNorth};
    double beta = 0, dist = 0;
    Join(C.x, C.y, F.x, F.y, beta, dist);
    const double OD = 2 * def.pWallWidth + def.pInternalDia;
    otherPipes.push_back(OtherPipeEntry(*pipe, m, atUpChamber));
    const std::string name = otherPipes.back().first;

    const Anchor anchor = atUpChamber ? UpAnchor(m, page, sx, sy) : DownAnchor(m, page, sx, sy);
    PointD A, B, A2, B2;
    double reach = 0, rc = 0;
    std::array<PointD, 4> q{};
    if (circular) {
        rc = m.mhLength / 2;
        reach = rc;
        const double s = rc >= OD ? rc - SafeSqrt(rc * rc - OD * OD / 4) : 0;
        const PointD P0 = PolarPoint(C, beta, rc - s);
        A = PolarPoint(P0, beta - kPi15Digits / 2, OD / 2);
        B = PolarPoint(P0, beta + kPi15Digits / 2, OD / 2);
        A2 = PolarPoint(A, beta, dist);
        B2 = PolarPoint(B, beta, dist);
    } else {
        reach = std::sqrt(m.mhLength * m.mhLength / 4 + m.mhWidth * m.mhWidth / 4);
        q = ChamberCorners(m, m.mhRotation + page.pageRotation, 0);
        A = PolarPoint(C, beta - kPi15Digits / 2, OD / 2);
        B = PolarPoint(C, beta + kPi15Digits / 2, OD / 2);
        A2 = PolarPoint(A, beta, pagePipeLength);
        B2 = PolarPoint(B, beta, pagePipeLength);
        const PointD a0 = A, b0 = B;
        CutAtSides(q, a0, A2, A);
        CutAtSides(q, b0, B2, B);
    }
    A = anchor.page(A);
    B = anchor.page(B);
    A2 = anchor.page(A2);
    B2 = anchor.page(B2);
    for (PointD& p : q) p = anchor.page(p);
    const PageBox& box = page.box;
    // The far end moves to where the band's edge crosses the side of the
    // plan box it lies beyond.
    const auto cutAt = [](const PointD& near, PointD& far, PointD s1, PointD s2) {
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(s1.x, s1.y, s2.x, s2.y, near.x, near.y, far.x, far.y, x, y)) far = {x, y};
    };
    const auto clipFar = [&](const PointD& near, PointD& far, bool vertical) {
        if (!vertical) {
            if (far.y < box.y1)
                cutAt(near, far, {box.x1, box.y1}, {box.x2, box.y1});
            else if (far.y > box.y2)
                cutAt(near, far, {box.x1, box.y2}, {box.x2, box.y2});
        } else {
            if (far.x < box.x1)
                cutAt(near, far, {box.x1, box.y1}, {box.x1, box.y2});
            else if (far.x > box.x2)
                cutAt(near, far, {box.x2, box.y1}, {box.x2, box.y2});
        }
    };
    clipFar(A, A2, false);
    clipFar(B, B2, false);
    clipFar(A, A2, true);
    clipFar(B, B2, true);
    FillPolygon(c, {B, B2, A2, A}, kWhitePipePlanDrawing, static_cast<Colour>(def.pColor));
    c.setForeColor(0);

    const PointD P{anchor.refX, anchor.refY}, Fp = anchor.page(F);
    const double theta = Bearing(P, Fp);
    if (withArrow) {
        c.setDrawWidth(state.toPrinter ? 5 : 3);
        PointD T = P;
        if (circular) {
            T = PolarPoint(P, theta, rc * sx);
        } else {
            CutAtSides(q, P, Fp, T);
        }
        double tb = 0, rT = 0;
        Join(P.x, P.y, T.x, T.y, tb, rT);
        const PointD h1 = PolarPoint(T, tb - kPi15Digits - 0.2, 0.33 * rT), h2 = PolarPoint(T, tb - kPi15Digits + 0.2, 0.33 * rT);
        c.Line(P.x, P.y, T.x, T.y, kBlackPipePlanDrawing);
        c.Line(T.x, T.y, h1.x, h1.y, kBlackPipePlanDrawing);
        c.Line(T.x, T.y, h2.x, h2.y, kBlackPipePlanDrawing);
        c.setDrawWidth(1);
    }
    // The far node's name where the pipe's line meets the band's far end,
    // kept inside the plan box.
    PointD L{};
    INTERSECTTWOCOORDLINES(P.x, P.y, Fp.x, Fp.y, A2.x, A2.y, B2.x, B2.y, L.x, L.y);
    if (!FNINBOX(box.x1, box.y1, box.x2, box.y2, L.x, L.y)) {
        L = PolarPoint(P, theta, 0.33 * (box.x1 + box.x2));
        if (!FNINBOX(box.x1, box.y1, box.x2, box.y2, L.x, L.y)) L = PolarPoint(P, theta, 2 * reach);
    }
    const double tw = c.TextWidth(name), th = std::abs(c.TextHeight(name));
    double x = L.x - tw * 0.5, y = L.y - th * 0.5;
    if (x < box.x1) x = box.x1;
    if (x + tw > box.x2) x = box.x2 - tw;
    if (y < box.y1) y = box.y1 + 2 * th;
    if (y + th > box.y2) y = box.y2 - th;
    c.setFillStyle(0);
    c.setFillColor(kWhitePipePlanDrawing);
    c.Line(x, y, x + tw, y + th, kWhitePipePlanDrawing, LineKind::FilledBox);
    c.setCurrentX(x);
    c.setCurrentY(y);
    c.setForeColor(0);
    c.Print(name);
    c.setFillStyle(1);
    c.setDrawWidth(1);
}

void DrawJunctionPipe(Canvas& c, const JunctionDetails* jn, const SingleJunctionSegment& junction, double yScale,
                      double xScale, const ManholeDetails& ref, const PageDrawState& state,
                      const PlanPageState& page) {
    if (!jn) return;
    const double sy = state.pageZoomY * yScale, sx = state.pageZoomX * xScale;
    c.setDrawWidth(state.toPrinter ? 3 : 1);
    const auto toPage = [&](double E, double N) {
        PointD p{(E - ref.pipeRotatedEast) * sx + page.box.upperEndX,
                 (N - ref.pipeRotatedNorth) * sy + page.box.upperEndY};
        MirrorValue(page.box.upperEndY, p.y);
        return p;
    };
    const PointD T = toPage(jn->rotUpX, jn->rotUpY), V = toPage(jn->rotVX, jn->rotVY);
    static const ManholeDetails kNoNode{};
    const ManholeDetails& node = junction.topNode ? *junction.topNode : kNoNode;
    const double dia = junction.pipeSection ? junction.pipeSection->pInternalDia : jn->juncPipeDia;
    const PageBox& box = page.box;
    const bool inside = FNINBOX(box.x1, box.y1, box.x2, box.y2, T.x, T.y);
    if (inside && junction.topNode) DrawChamberOutline(c, &node, T.x, T.y, page.pageRotation, yScale, xScale, state);
    SetStyleFont(c, rsReport, state.pageZoomY);
    const auto bandTo = [&](const PointD& S) {
        const double w = dia / 2 * sx;
        const double th = Bearing(S, V), d = Length(S, V);
        const PointD B1 = PolarPoint(S, th + kPi15Digits / 2, w), B2 = PolarPoint(B1, th, d);
        const PointD B4 = PolarPoint(S, th - kPi15Digits / 2, w), B3 = PolarPoint(B4, th, d);
        FillPolygon(c, {B1, B2, B3, B4}, kWhitePipePlanDrawing, static_cast<Colour>(node.mhColor));
        c.setFillStyle(1);
        c.setFillColor(0);
        c.setForeColor(0);
    };
    const auto printId = [&](double x, double y) {
        c.setCurrentX(x);
        c.setCurrentY(y);
        // On an opaque white background.
        const double tw = c.TextWidth(jn->juncNodeUpId), th = std::abs(c.TextHeight(jn->juncNodeUpId));
        c.Line(x, y, x + tw, y + th, kWhitePipePlanDrawing, LineKind::FilledBox);
        c.setCurrentX(x);
        c.setCurrentY(y);
        c.Print(jn->juncNodeUpId);
    };
    const std::string idGap = jn->juncNodeUpId + "  ";
    if (inside) {
        bandTo(T);
        const double h = node.mhWidth <= 0 ? node.mhLength / 2 * sy : node.mhWidth / 2 * sx;
        const double x = T.x < V.x ? T.x : T.x + h - c.TextWidth(idGap);
        printId(x, T.y + node.mhLength * sy);
    } else {
        PointD C = T;
        const PointD edges[4][2] = {{{box.x1, box.y1}, {box.x1, box.y2}},
                                    {{box.x2, box.y1}, {box.x2, box.y2}},
                                    {{box.x1, box.y1}, {box.x2, box.y1}},
                                    {{box.x1, box.y2}, {box.x2, box.y2}}};
        for (const auto& e : edges) {
            double x = 0, y = 0;
            if (INTERSECTTWOCOORDLINES(V.x, V.y, T.x, T.y, e[0].x, e[0].y, e[1].x, e[1].y, x, y)) {
                C = {x, y};
                break;
            }
        }
        bandTo(C);
        const double L = node.mhLength;
        c.Line(C.x - L / 2 * sy, C.y + L * sy, C.x + L / 2 * sy, C.y - L / 2 * sy, kWhitePipePlanDrawing, LineKind::FilledBox);
        if (C.x >= V.x)
            printId(C.x - c.TextWidth(idGap), C.y + L / 2 * sy);
        else
            printId(C.x, C.y + L * sy);
        // The arrow head at the box edge, filled by a fan of lines.
        const double th = Bearing(V, C), d = Length(V, C);
        const PointD A0 = C, A1 = PolarPoint(V, th, 0.95 * d);
        const PointD A2 = PolarPoint(A1, th + kPi15Digits / 2, 2 * dia * sx), A3 = PolarPoint(A1, th - kPi15Digits / 2, 2 * dia * sx);
        c.Line(A0.x, A0.y, A2.x, A2.y, kBlackPipePlanDrawing);
        c.Line(A0.x, A0.y, A3.x, A3.y, kBlackPipePlanDrawing);
        c.Line(A2.x, A2.y, A3.x, A3.y, kBlackPipePlanDrawing);
        const auto fan = [&](double from, double to, const PointD& side) {
            for (double a = from; a <= to + 1e-12; a += 0.1) {
                const PointD P = PolarPoint(A1, a, d);
                double x = A0.x, y = A0.y;
                INTERSECTTWOCOORDLINES(side.x, side.y, A0.x, A0.y, A1.x, A1.y, P.x, P.y, x, y);
                c.Line(A1.x, A1.y, x, y, kBlackPipePlanDrawing);
            }
        };
        fan(th - kPi15Digits / 2, th, A3);
        fan(th, th + kPi15Digits / 2, A2);
    }
    c.setDrawWidth(1);
}

}  // namespace fluvanta::reports
