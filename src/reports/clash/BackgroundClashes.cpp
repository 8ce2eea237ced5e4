#include "reports/clash/BackgroundClashes.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/LineCrossings.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "reports/clash/BoxGrid.h"

namespace fluvanta::reports {

std::vector<std::string> ModelFeatureCodes(const ground::KyrBackgroundModel& model) {
    std::vector<std::string> labels;
    model.GetLabelsUsed32(labels);
    std::vector<std::string> codes;
    for (std::size_t i = 1; i < labels.size(); ++i) {
        std::string code = UCase(labels[i]);
        if (code.empty() || code.find('|') != std::string::npos) continue;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(std::move(code));
    }
    std::stable_sort(codes.begin(), codes.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return codes;
}

std::optional<ClashRow> MakeBackgroundClashRow(const Grid& grid, const ClashPipe& pipe,
                                               const ground::SingleBGSegment& s, std::int32_t segmentIndex,
                                               double east, double north, int number) {
    if (!FNINBOX(clashMinX, clashMinY, clashMaxX, clashMaxY, east, north)) return std::nullopt;
    std::int32_t colour = 0;
    GetPipeRowColour(grid, pipe.row, colour);
    ClashRow row;
    row.cells.resize(kBackgroundClashColumns);
    auto& c = row.cells;
    c[kClashNumber] = std::to_string(number);
    c[kClashRows] = std::to_string(pipe.row) + "~" + s.Label;
    c[kClashPrimaryUp] = pipe.upId;
    c[kClashPrimaryDown] = pipe.downId;
    c[kClashSecondUp] = s.fullLabel + "(" + std::to_string(s.endCoordIndex) + ")";
    c[kClashSecondDown] = s.fullLabel + "(" + std::to_string(s.startCoordIndex) + ")";
    c[kClashIntersect] = Format(east, gNumberFormat) + "~" + Format(north, gNumberFormat);
    c[kClashPupCoords] = CStr(pipe.upEast) + "~" + CStr(pipe.upNorth);
    c[kClashPdnCoords] = CStr(pipe.downEast) + "~" + CStr(pipe.downNorth);
    c[kClashSupCoords] = CStr(s.endX) + "~" + CStr(s.endY);
    c[kClashSdnCoords] = CStr(s.startX) + "~" + CStr(s.startY);
    c[kClashPrad] = CStr(pipe.radius);
    c[kClashSrad] = "0";
    c[kClashPcolr] = std::to_string(colour);
    c[kClashScolr] = "1";
    c[kClashSupLevel] = CStr(s.endZ);
    c[kClashSdnLevel] = CStr(s.startZ);
    row.primaryGuid = pipe.guid;
    row.segment = segmentIndex;
    row.east = east;
    row.north = north;
    return row;
}

namespace {

struct PipeShape {
    bool usable = false;
    ClashArc arc;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

PipeShape ShapeOf(const ClashPipe& p) {
    PipeShape s;
    if (!p.placed()) return s;
    s.usable = true;
    s.arc = ClashPipeArc(p);
    s.minX = std::min(p.lineUpEast, p.lineDownEast);
    s.maxX = std::max(p.lineUpEast, p.lineDownEast);
    s.minY = std::min(p.lineUpNorth, p.lineDownNorth);
    s.maxY = std::max(p.lineUpNorth, p.lineDownNorth);
    if (s.arc.ok) {
        // The minor arc lies within its chord moved out by the rise.
        const double rise = std::abs(p.radius) - SafeSqrt(p.radius * p.radius - s.arc.chord * s.arc.chord * 0.25);
        s.minX -= rise;
        s.minY -= rise;
        s.maxX += rise;
        s.maxY += rise;
    }
    const double margin =
        1e-6 + 1e-9 * std::max({std::abs(s.minX), std::abs(s.maxX), std::abs(s.minY), std::abs(s.maxY)});
    s.minX -= margin;
    s.minY -= margin;
    s.maxX += margin;
    s.maxY += margin;
    return s;
}

// Two crossings this close in both coordinates are one point.
bool SameClashPoint(double e1, double n1, double e2, double n2) {
    constexpr double kSamePoint = 0.0001;
    return FNEQUALS2(e1, e2, kSamePoint) && FNEQUALS2(n1, n2, kSamePoint);
}

// A line crossing the pipe at one of its points reaches the pipe there by
// both segments that meet at the point: the crossing is listed once, for the
// first of them. True when a row of this pipe (the rows of one pipe stand
// together at the end) already lists the crossing at (e, n) with a segment
// of the same line that shares with s the model point lying there.
bool ListedAtLinePoint(const ClashPipe& p, const std::vector<ground::SingleBGSegment>& segments,
                       const ground::SingleBGSegment& s, double e, double n, const std::vector<ClashRow>& rows) {
    const std::string pipeRow = std::to_string(p.row);
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (r->primaryGuid != p.guid || r->first(kClashRows) != pipeRow) break;
        const ground::SingleBGSegment& t = segments[static_cast<std::size_t>(r->segment)];
        if (t.fullLabel != s.fullLabel || !SameClashPoint(r->east, r->north, e, n)) continue;
        if ((s.startCoordIndex == t.startCoordIndex || s.startCoordIndex == t.endCoordIndex) &&
            SameClashPoint(s.startX, s.startY, e, n))
            return true;
        if ((s.endCoordIndex == t.startCoordIndex || s.endCoordIndex == t.endCoordIndex) &&
            SameClashPoint(s.endX, s.endY, e, n))
            return true;
    }
    return false;
}

void TestPipeSegment(const Grid& grid, const ClashPipe& p, const PipeShape& shape,
                     const std::vector<ground::SingleBGSegment>& segments, std::int32_t k,
                     std::vector<ClashRow>& rows) {
    const ground::SingleBGSegment& s = segments[static_cast<std::size_t>(k)];
    const auto add = [&](double e, double n) {
        if (ListedAtLinePoint(p, segments, s, e, n, rows)) return;
        if (auto row = MakeBackgroundClashRow(grid, p, s, k, e, n, static_cast<int>(rows.size()) + 1))
            rows.push_back(std::move(*row));
    };
    if (shape.arc.ok) {
        double bearing = 0, length = 0;
        Join(s.startX, s.startY, s.endX, s.endY, bearing, length);
        ground::LineCrossing c1, c2;
        const int n = ground::IntersectLineWithArc(s.startX, s.startY, bearing, length, p.lineUpEast, p.lineUpNorth,
                                                   shape.arc.startTangent, shape.arc.arcLength, shape.arc.centreX,
                                                   shape.arc.centreY, p.radius, c1, c2);
        const auto onArc = [&](const ground::LineCrossing& c) {
            double arcLength = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
            ArcFromChord(p.lineUpEast, p.lineUpNorth, c.E, c.N, p.radius, arcLength, sb, eb, cx, cy, chord, sweep);
            return arcLength <= shape.arc.arcLength;
        };
        const bool first = n >= 1 && onArc(c1);
        if (first) add(c1.E, c1.N);
        // A line touching the arc meets it once, at two crossings that are
        // one point.
        if (n == 2 && onArc(c2) && !(first && SameClashPoint(c1.E, c1.N, c2.E, c2.N))) add(c2.E, c2.N);
    } else {
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(p.lineUpEast, p.lineUpNorth, p.lineDownEast, p.lineDownNorth, s.startX, s.startY,
                                   s.endX, s.endY, x, y))
            add(x, y);
    }
}

}  // namespace

std::vector<ClashRow> FindBackgroundClashesAllPairs(const Grid& grid, const std::vector<ClashPipe>& pipes,
                                                    const std::vector<ground::SingleBGSegment>& segments) {
    std::vector<ClashRow> rows;
    const auto last = static_cast<std::int32_t>(segments.size()) - 1;
    for (const ClashPipe& p : pipes) {
        const PipeShape shape = ShapeOf(p);
        if (!shape.usable) continue;
        for (std::int32_t k = 1; k <= last; ++k) TestPipeSegment(grid, p, shape, segments, k, rows);
    }
    return rows;
}

std::vector<ClashRow> FindBackgroundClashes(const Grid& worksheets, const std::vector<ClashPipe>& pipes,
                                            const std::vector<ground::SingleBGSegment>& segments) {
    std::vector<ClashRow> rows;
    const auto last = static_cast<std::int32_t>(segments.size()) - 1;
    if (last < 1) return rows;
    std::vector<GridBox> boxes;
    boxes.reserve(static_cast<std::size_t>(last));
    for (std::int32_t k = 1; k <= last; ++k) {
        const auto& s = segments[static_cast<std::size_t>(k)];
        boxes.push_back({std::min(s.startX, s.endX), std::min(s.startY, s.endY), std::max(s.startX, s.endX),
                         std::max(s.startY, s.endY), static_cast<std::uint32_t>(k)});
    }
    const BoxGrid index(boxes, 2);

    std::vector<std::uint32_t> seenBy(static_cast<std::size_t>(last) + 1, 0);
    std::vector<std::int32_t> near;
    std::uint32_t stamp = 0;
    for (const ClashPipe& p : pipes) {
        const PipeShape shape = ShapeOf(p);
        if (!shape.usable) continue;
        if (shape.maxX < index.minX || shape.minX > index.maxX || shape.maxY < index.minY || shape.minY > index.maxY)
            continue;
        ++stamp;
        near.clear();
        for (auto cy = index.cellY(shape.minY); cy <= index.cellY(shape.maxY); ++cy)
            for (auto cx = index.cellX(shape.minX); cx <= index.cellX(shape.maxX); ++cx)
                for (const std::uint32_t k : index.members(cy * index.columns() + cx)) {
                    if (seenBy[k] == stamp) continue;
                    seenBy[k] = stamp;
                    near.push_back(static_cast<std::int32_t>(k));
                }
        std::sort(near.begin(), near.end());
        for (std::int32_t k : near) TestPipeSegment(worksheets, p, shape, segments, k, rows);
    }
    return rows;
}

}  // namespace fluvanta::reports
