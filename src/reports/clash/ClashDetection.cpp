#include "reports/clash/ClashDetection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/LineCrossings.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeWallLength.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "reports/clash/BoxGrid.h"

namespace fluvanta::reports {

namespace {

// Two curved pipes lie on one circle when their centres and radii agree
// this closely (each centre is worked out from its own chord).
constexpr double kSameCircleTolerance = 1e-6;

// A crossing at a junction pipe's down end is its junction point on the main
// pipe when it lies this close in both coordinates.
constexpr double kJunctionPointTolerance = 0.0001;

// The two crossings of a line or an arc with an arc are one point, where the
// two touch, when they lie this close in both coordinates.
constexpr double kSameTouchTolerance = 0.0001;

bool Unset(double v) { return std::abs(v) >= 1e37; }

std::string PairText(double a, double b) { return CStr(a) + "~" + CStr(b); }

}  // namespace

void ResetClashArea() {
    clashMinX = 1e38;
    clashMinY = 1e38;
    clashMaxX = -1e38;
    clashMaxY = -1e38;
}

namespace {
void ArcBoxCorners(double upE, double upN, double downE, double downN, double chord, double radius, double& aE,
                   double& aN, double& bE, double& bN);
}

void SetClashAreaToNetwork(const Grid& grid, const std::vector<ClashPipe>& pipes) {
    ResetClashArea();
    GetNodeExtents(grid, clashMinX, clashMaxX, clashMinY, clashMaxY);
    for (const ClashPipe& p : pipes) {
        const ClashArc arc = ClashPipeArc(p);
        if (!arc.ok) continue;
        double aE = 0, aN = 0, bE = 0, bN = 0;
        ArcBoxCorners(p.lineUpEast, p.lineUpNorth, p.lineDownEast, p.lineDownNorth, arc.chord, p.radius, aE, aN, bE,
                      bN);
        GrowExtents(aE, aN, clashMinX, clashMaxX, clashMinY, clashMaxY);
        GrowExtents(bE, bN, clashMinX, clashMaxX, clashMinY, clashMaxY);
    }
}

void SetClashAreaToView(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight) {
    clashMinX = scaleLeft;
    clashMaxX = scaleLeft + scaleWidth;
    clashMaxY = scaleTop;
    clashMinY = scaleTop + scaleHeight;
}

bool ClashPipe::placed() const {
    return !Unset(lineUpEast) && !Unset(lineUpNorth) && !Unset(lineDownEast) && !Unset(lineDownNorth);
}

std::vector<ClashPipe> BuildClashPipes(const Grid& grid) {
    std::vector<ClashPipe> pipes;
    const std::int32_t rows = grid.maxRows(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        PipeValues v;
        GetPipeRowValues(grid, row, v);
        if (v.upId.empty() || v.downId.empty()) continue;
        ClashPipe p;
        p.row = row;
        p.upId = v.upId;
        p.downId = v.downId;
        p.radius = v.radius;
        p.downOffset = v.downOffset;
        p.upOffset = v.upOffset;
        p.guid = v.guid;
        p.connectsTo = v.connectsTo;
        NodeValues up;
        GetNodeValues(grid, p.upId, up);
        if (up.row > 0) {
            p.upEast = up.easting;
            p.upNorth = up.northing;
        }
        if (IsJunctionID(p.downId)) {
            double e = 0, n = 0, angle = 0;
            if (JunctionPointOnMainPipe(grid, p.guid, p.connectsTo, e, n, angle, row)) {
                p.downEast = e;
                p.downNorth = n;
            }
            if (up.row > 0 && !Unset(p.downEast)) {
                p.lineUpEast = p.upEast;
                p.lineUpNorth = p.upNorth;
                p.lineDownEast = p.downEast;
                p.lineDownNorth = p.downNorth;
            }
        } else {
            NodeValues down;
            GetNodeValues(grid, p.downId, down);
            if (down.row > 0) {
                p.downEast = down.easting;
                p.downNorth = down.northing;
            }
            // An unplaced end leaves the plan line unset: a line towards 1e38
            // would cross half the network.
            if (up.row > 0 && down.row > 0)
                OffsetLineEnds(p.downEast, p.downNorth, p.downOffset, p.upEast, p.upNorth, p.upOffset,
                               p.lineDownEast, p.lineDownNorth, p.lineUpEast, p.lineUpNorth);
        }
        double wall = 0;
        GetPipeRowDiaAndWall(grid, row, p.diameter, wall);
        std::string bed;
        GetPipeWallLengthAndBedding(grid, kLengthCentres, row, p.wallLength, bed);
        pipes.push_back(std::move(p));
    }
    return pipes;
}

ClashArc ClashPipeArc(const ClashPipe& pipe) {
    ClashArc arc;
    if (pipe.radius == 0 || !pipe.placed()) return arc;
    double startB = 0, endB = 0, sweep = 0;
    if (!ArcFromChord(pipe.lineUpEast, pipe.lineUpNorth, pipe.lineDownEast, pipe.lineDownNorth, pipe.radius,
                      arc.arcLength, startB, endB, arc.centreX, arc.centreY, arc.chord, sweep))
        return arc;
    double bearing = 0, length = 0;
    Join(pipe.lineUpEast, pipe.lineUpNorth, pipe.lineDownEast, pipe.lineDownNorth, bearing, length);
    arc.startTangent = bearing - FNASN(arc.chord / (2 * pipe.radius));
    arc.ok = true;
    return arc;
}

namespace {

// The two corners of the chord moved out to the arc's crown (A from the
// down end, B from the up end).
void ArcBoxCorners(double upE, double upN, double downE, double downN, double chord, double radius, double& aE,
                   double& aN, double& bE, double& bN) {
    const double rise = std::abs(radius) - SafeSqrt(radius * radius - chord * (chord * 0.25));
    double bearing = 0, length = 0;
    Join(upE, upN, downE, downN, bearing, length);
    const double side = radius <= 0 ? bearing + HALF_PI : bearing - HALF_PI;
    Polar(downE, downN, side, rise, aE, aN);
    Polar(upE, upN, side, rise, bE, bN);
}

bool InArcBox(double upE, double upN, double downE, double downN, double chord, double radius, double x,
              double y) {
    double aE = 0, aN = 0, bE = 0, bN = 0;
    ArcBoxCorners(upE, upN, downE, downN, chord, radius, aE, aN, bE, bN);
    return FNINBOX3(upE, upN, downE, downN, aE, aN, bE, bN, x, y);
}

}  // namespace

int CheckArcCrossings(double up1East, double up1North, double down1East, double down1North, double chord1,
                      double radius1, double up2East, double up2North, double down2East, double down2North,
                      double chord2, double radius2, double p1East, double p1North, double p2East,
                      double p2North) {
    const auto inBoth = [&](double x, double y) {
        return InArcBox(up1East, up1North, down1East, down1North, chord1, radius1, x, y) &&
               InArcBox(up2East, up2North, down2East, down2North, chord2, radius2, x, y);
    };
    return (inBoth(p1East, p1North) ? 1 : 0) + (inBoth(p2East, p2North) ? 2 : 0);
}

std::optional<ClashRow> MakeClashRow(const Grid& grid, const ClashPipe& a, const ClashPipe& b, double east,
                                     double north, int number) {
    if (!FNINBOX(clashMinX, clashMinY, clashMaxX, clashMaxY, east, north)) return std::nullopt;
    if (EqualsNoCase(a.upId, b.upId) || EqualsNoCase(a.upId, b.downId) || EqualsNoCase(a.downId, b.upId) ||
        EqualsNoCase(a.downId, b.downId))
        return std::nullopt;
    const auto atJunction = [&](const ClashPipe& p) {
        return FNEQUALS2(east, p.downEast, kJunctionPointTolerance) &&
               FNEQUALS2(north, p.downNorth, kJunctionPointTolerance) && IsJunctionID(p.downId);
    };
    if (atJunction(a) || atJunction(b)) return std::nullopt;

    const bool longer = a.wallLength && b.wallLength && *b.wallLength > *a.wallLength;
    const bool bFirst = b.diameter > a.diameter || (b.diameter == a.diameter && longer);
    const ClashPipe& p = bFirst ? b : a;
    const ClashPipe& s = bFirst ? a : b;
    std::int32_t pColour = 0, sColour = 0;
    GetPipeRowColour(grid, p.row, pColour);
    GetPipeRowColour(grid, s.row, sColour);

    ClashRow row;
    row.cells.resize(kPipeClashColumns);
    auto& c = row.cells;
    c[kClashNumber] = std::to_string(number);
    c[kClashRows] = std::to_string(p.row) + "~" + std::to_string(s.row);
    c[kClashPrimaryUp] = p.upId;
    c[kClashPrimaryDown] = p.downId;
    c[kClashSecondUp] = s.upId;
    c[kClashSecondDown] = s.downId;
    c[kClashIntersect] = Format(east, gNumberFormat) + "~" + Format(north, gNumberFormat);
    c[kClashPupCoords] = PairText(p.upEast, p.upNorth);
    c[kClashPdnCoords] = PairText(p.downEast, p.downNorth);
    c[kClashSupCoords] = PairText(s.upEast, s.upNorth);
    c[kClashSdnCoords] = PairText(s.downEast, s.downNorth);
    c[kClashPrad] = CStr(p.radius);
    c[kClashSrad] = CStr(s.radius);
    c[kClashPcolr] = std::to_string(pColour);
    c[kClashScolr] = std::to_string(sColour);
    row.primaryGuid = p.guid;
    row.secondGuid = s.guid;
    row.east = east;
    row.north = north;
    return row;
}

namespace {

// What the pair tests need of a pipe, worked out once.
struct PairGeometry {
    bool usable = false;
    bool curved = false;
    ClashArc arc;
    double bearing = 0, length = 0;  // of the plan line
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // holds the line or the arc box, with a margin
};

std::vector<PairGeometry> PrepareGeometry(const std::vector<ClashPipe>& pipes) {
    std::vector<PairGeometry> out(pipes.size());
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        const ClashPipe& p = pipes[k];
        PairGeometry& g = out[k];
        if (!p.placed()) continue;
        g.usable = true;
        g.arc = ClashPipeArc(p);
        // A radius too small for the chord lays no arc: the plan shows such a
        // pipe on its chord, and it is tested as straight.
        g.curved = g.arc.ok;
        Join(p.lineUpEast, p.lineUpNorth, p.lineDownEast, p.lineDownNorth, g.bearing, g.length);
        g.minX = std::min(p.lineUpEast, p.lineDownEast);
        g.maxX = std::max(p.lineUpEast, p.lineDownEast);
        g.minY = std::min(p.lineUpNorth, p.lineDownNorth);
        g.maxY = std::max(p.lineUpNorth, p.lineDownNorth);
        if (g.curved) {
            double aE = 0, aN = 0, bE = 0, bN = 0;
            ArcBoxCorners(p.lineUpEast, p.lineUpNorth, p.lineDownEast, p.lineDownNorth, g.arc.chord, p.radius, aE,
                          aN, bE, bN);
            g.minX = std::min({g.minX, aE, bE});
            g.maxX = std::max({g.maxX, aE, bE});
            g.minY = std::min({g.minY, aN, bN});
            g.maxY = std::max({g.maxY, aN, bN});
        }
        // Rounding of the crossing routines must never put a crossing just
        // outside both boxes.
        const double margin = 1e-6 + 1e-9 * std::max({std::abs(g.minX), std::abs(g.maxX), std::abs(g.minY),
                                                      std::abs(g.maxY)});
        g.minX -= margin;
        g.minY -= margin;
        g.maxX += margin;
        g.maxY += margin;
    }
    return out;
}

// Two straight pipes on one line: the line crossing finds nothing for
// parallel lines, yet the pipes touch wherever an end of one lies on the
// other. The points where they touch, from a's up end on: both ends of the
// stretch they share, or the one point where they meet end to end. 0 when
// the lines are apart or the pipes' stretches do not meet, or when a has no
// length in plan.
int TouchesAlong(const ClashPipe& a, const ClashPipe& b, double& x1, double& y1, double& x2, double& y2) {
    const double ax = a.lineUpEast, ay = a.lineUpNorth, bx = a.lineDownEast, by = a.lineDownNorth;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    if (len2 == 0) return 0;
    const double cx = b.lineUpEast, cy = b.lineUpNorth, ex = b.lineDownEast, ey = b.lineDownNorth;
    if (!FNONLINE2(ax, ay, bx, by, cx, cy, tol::OnEdge, true) || !FNONLINE2(ax, ay, bx, by, ex, ey, tol::OnEdge, true))
        return 0;
    const auto along = [&](double x, double y) { return ((x - ax) * dx + (y - ay) * dy) / len2; };
    double lo = along(cx, cy), hi = along(ex, ey);
    double loX = cx, loY = cy, hiX = ex, hiY = ey;
    if (hi < lo) {
        std::swap(lo, hi);
        std::swap(loX, hiX);
        std::swap(loY, hiY);
    }
    // The shared stretch runs from the later start to the earlier end, each
    // an end of one of the two pipes.
    if (lo < 0) {
        lo = 0;
        loX = ax;
        loY = ay;
    }
    if (hi > 1) {
        hi = 1;
        hiX = bx;
        hiY = by;
    }
    if (lo > hi + tol::SegmentEnd) return 0;
    x1 = loX;
    y1 = loY;
    if (hi - lo <= tol::SegmentEnd) return 1;
    x2 = hiX;
    y2 = hiY;
    return 2;
}

// The same for two pipes in either order: a pipe of no length in plan is a
// point, which touches the other pipe where it lies on it, whichever of the
// two comes first.
int CollinearTouches(const ClashPipe& a, const ClashPipe& b, double& x1, double& y1, double& x2, double& y2) {
    const bool pointA = a.lineUpEast == a.lineDownEast && a.lineUpNorth == a.lineDownNorth;
    return pointA ? TouchesAlong(b, a, x1, y1, x2, y2) : TouchesAlong(a, b, x1, y1, x2, y2);
}

bool SameTouch(double e1, double n1, double e2, double n2) {
    return FNEQUALS2(e1, e2, kSameTouchTolerance) && FNEQUALS2(n1, n2, kSameTouchTolerance);
}

class PairTester {
public:
    PairTester(const Grid& grid, const std::vector<ClashPipe>& pipes, const std::vector<PairGeometry>& geo,
               PipeClashResult& result)
        : grid_(grid), pipes_(pipes), geo_(geo), result_(result) {}

    void test(std::size_t i, std::size_t j) {
        ++result_.pairsTested;
        const ClashPipe& pi = pipes_[i];
        const ClashPipe& pj = pipes_[j];
        const PairGeometry& gi = geo_[i];
        const PairGeometry& gj = geo_[j];
        if (gi.curved && gj.curved) {
            double p1E = 1e38, p1N = 1e38, p2E = 1e38, p2N = 1e38;
            if (std::abs(gi.arc.centreX - gj.arc.centreX) <= kSameCircleTolerance &&
                std::abs(gi.arc.centreY - gj.arc.centreY) <= kSameCircleTolerance &&
                std::abs(std::abs(pi.radius) - std::abs(pj.radius)) <= kSameCircleTolerance) {
                // Arcs of one circle overlap only where their boxes do.
                if (gi.maxX >= gj.minX && gj.maxX >= gi.minX && gi.maxY >= gj.minY && gj.maxY >= gi.minY)
                    result_.sameCirclePairs.emplace_back(pi.row, pj.row);
                return;
            }
            const int n = ground::IntersectCircles(gi.arc.centreX, gi.arc.centreY, std::abs(pi.radius),
                                                   gj.arc.centreX, gj.arc.centreY, std::abs(pj.radius), p1E,
                                                   p1N, p2E, p2N);
            if (n == -1) {
                result_.sameCirclePairs.emplace_back(pi.row, pj.row);
                return;
            }
            if (n == 0) return;
            // Touching circles meet at one point, which lies on both arcs
            // only when it lies in both arc boxes, as a crossing does.
            if (n == 1) {
                p2E = p1E;
                p2N = p1N;
            }
            const int r = CheckArcCrossings(pi.lineUpEast, pi.lineUpNorth, pi.lineDownEast, pi.lineDownNorth,
                                            gi.arc.chord, pi.radius, pj.lineUpEast, pj.lineUpNorth,
                                            pj.lineDownEast, pj.lineDownNorth, gj.arc.chord, pj.radius, p1E, p1N,
                                            p2E, p2N);
            if (r & 1) add(pi, pj, p1E, p1N);
            if (n == 2 && (r & 2) && !((r & 1) && SameTouch(p1E, p1N, p2E, p2N))) add(pi, pj, p2E, p2N);
        } else if (gi.curved || gj.curved) {
            // The straight pipe is always handed first.
            const bool iCurved = gi.curved;
            const ClashPipe& line = iCurved ? pj : pi;
            const PairGeometry& lg = iCurved ? gj : gi;
            const ClashPipe& curve = iCurved ? pi : pj;
            const PairGeometry& cg = iCurved ? gi : gj;
            ground::LineCrossing c1, c2;
            const int n = ground::IntersectLineWithArc(line.lineUpEast, line.lineUpNorth, lg.bearing, lg.length,
                                                       curve.lineUpEast, curve.lineUpNorth, cg.arc.startTangent,
                                                       cg.arc.arcLength, cg.arc.centreX, cg.arc.centreY,
                                                       curve.radius, c1, c2);
            if (n >= 1) add(line, curve, c1.E, c1.N);
            // A line touching the arc meets it once, at two crossings that
            // are one point.
            if (n == 2 && !SameTouch(c1.E, c1.N, c2.E, c2.N)) add(line, curve, c2.E, c2.N);
        } else {
            double x = 0, y = 0;
            double x2 = 0, y2 = 0;
            if (INTERSECTTWOCOORDLINES(pi.lineUpEast, pi.lineUpNorth, pi.lineDownEast, pi.lineDownNorth,
                                       pj.lineUpEast, pj.lineUpNorth, pj.lineDownEast, pj.lineDownNorth, x, y)) {
                add(pi, pj, x, y);
            } else if (const int n = CollinearTouches(pi, pj, x, y, x2, y2); n >= 1) {
                add(pi, pj, x, y);
                if (n == 2) add(pi, pj, x2, y2);
            }
        }
    }

private:
    void add(const ClashPipe& a, const ClashPipe& b, double east, double north) {
        if (auto row = MakeClashRow(grid_, a, b, east, north, static_cast<int>(result_.rows.size()) + 1))
            result_.rows.push_back(std::move(*row));
    }

    const Grid& grid_;
    const std::vector<ClashPipe>& pipes_;
    const std::vector<PairGeometry>& geo_;
    PipeClashResult& result_;
};

}  // namespace

PipeClashResult FindPipeClashesAllPairs(const Grid& grid, const std::vector<ClashPipe>& pipes) {
    PipeClashResult result;
    const auto geo = PrepareGeometry(pipes);
    PairTester tester(grid, pipes, geo, result);
    for (std::size_t i = 0; i + 1 < pipes.size(); ++i) {
        if (!geo[i].usable) continue;
        for (std::size_t j = i + 1; j < pipes.size(); ++j)
            if (geo[j].usable) tester.test(i, j);
    }
    return result;
}

PipeClashResult FindPipeClashes(const Grid& grid, const std::vector<ClashPipe>& pipes) {
    PipeClashResult result;
    const auto geo = PrepareGeometry(pipes);
    std::vector<GridBox> boxes;
    for (std::size_t k = 0; k < geo.size(); ++k)
        if (geo[k].usable)
            boxes.push_back({geo[k].minX, geo[k].minY, geo[k].maxX, geo[k].maxY, static_cast<std::uint32_t>(k)});
    if (boxes.size() < 2) return result;
    const BoxGrid index(boxes, 4);

    // A pair is taken in the one cell that holds the lower-left corner of the
    // overlap of its boxes, so that no pair comes twice.
    std::vector<std::uint64_t> pairs;
    for (std::int64_t c = 0; c < index.cellCount(); ++c) {
        const auto members = index.members(c);
        for (std::size_t u = 0; u < members.size(); ++u) {
            const PairGeometry& gu = geo[members[u]];
            for (std::size_t v = u + 1; v < members.size(); ++v) {
                const PairGeometry& gv = geo[members[v]];
                if (gu.maxX < gv.minX || gv.maxX < gu.minX || gu.maxY < gv.minY || gv.maxY < gu.minY) continue;
                if (index.cellOf(std::max(gu.minX, gv.minX), std::max(gu.minY, gv.minY)) != c) continue;
                const std::uint64_t i = std::min(members[u], members[v]), j = std::max(members[u], members[v]);
                pairs.push_back(i << 32 | j);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    PairTester tester(grid, pipes, geo, result);
    for (std::uint64_t key : pairs) tester.test(static_cast<std::size_t>(key >> 32), key & 0xffffffffu);
    return result;
}

std::string SameCircleMessage(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    if (pairs.empty()) return {};
    const std::string tail = ").  An attempt will be made to render these as best as possible.";
    if (pairs.size() == 1)
        return "Discovered two overlapping curved pipes of the same radius (pipe rows " +
               std::to_string(pairs[0].first) + " and " + std::to_string(pairs[0].second) + tail;
    std::string text = "Discovered " + std::to_string(pairs.size()) +
                       " pairs of overlapping curved pipes of the same radius (pipe rows ";
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (k == 10) {
            text += ", ...";
            break;
        }
        if (k > 0) text += ", ";
        text += std::to_string(pairs[k].first) + " and " + std::to_string(pairs[k].second);
    }
    return text + tail;
}

std::string UncheckedPipesMessage(const std::vector<ClashPipe>& pipes) {
    const auto list = [](const std::vector<const ClashPipe*>& some) {
        std::string text;
        for (std::size_t k = 0; k < some.size(); ++k) {
            if (k == 10) return text + ", ...";
            if (k > 0) text += ", ";
            text += some[k]->downId + "~" + some[k]->upId + " (row " + std::to_string(some[k]->row) + ")";
        }
        return text;
    };
    std::vector<const ClashPipe*> unplaced, unmeasured;
    for (const ClashPipe& p : pipes) {
        if (!p.placed()) unplaced.push_back(&p);
        else if (!p.wallLength) unmeasured.push_back(&p);
    }
    std::string text;
    if (!unplaced.empty())
        text = "These pipes were not checked for clashes, as their ends cannot be placed: " + list(unplaced) + ".";
    if (!unmeasured.empty()) {
        if (!text.empty()) text += "\r\n\r\n";
        text += "The length between the chamber walls of these pipes could not be worked out, so where one of them "
                "crosses a pipe of the same diameter the primary pipe was not chosen by length: " +
                list(unmeasured) + ".";
    }
    return text;
}

}  // namespace fluvanta::reports
