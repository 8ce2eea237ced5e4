#include "reports/schedules/PipeDepthSamples.h"

#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

std::vector<double> SampleDepths(double L, double downGround, double upGround, double downLevel, double upLevel) {
    const double invertSlope = L != 0 ? std::atan((upLevel - downLevel) / L) : 0;
    const double groundSlope = L != 0 ? std::atan((upGround - downGround) / L) : 0;
    const double ti = std::tan(invertSlope), tg = std::tan(groundSlope);
    std::vector<double> samples{0};
    double w = 0;
    for (;;) {
        samples.push_back((downGround + w * tg) - (downLevel + w * ti));
        if (!(w < L - kDepthSampleStep)) break;
        w += kDepthSampleStep;
    }
    samples.push_back(upGround - upLevel);
    return samples;
}

double MeanDepth(const std::vector<double>& samples) {
    if (samples.size() < 2) return 0;
    double sum = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) sum += samples[i];
    return sum / static_cast<double>(samples.size() - 1);
}

namespace {

// A chain of junction pipes on junction pipes is followed this far down; a
// deeper chain (or one that comes round to itself) gives no ground.
constexpr int kMostJunctionLevels = 32;

std::optional<double> CoverGroundAt(const Grid& g, std::string_view junctionId, std::string_view mainGuid,
                                    int level);

// B's values as JunctionCoverGround reads them: a node's from the Nodes
// sheet; for a main pipe that is itself a junction pipe (B its junction ID)
// the point where it joins its own main pipe: its J Node, at its down level,
// the ground there found by the same rule one level down. False when B
// cannot be placed. `withGround` false leaves the ground unread.
bool ReadMainDownEnd(const Grid& g, std::string_view b, std::int32_t mainRow, bool withGround, int level,
                     NodeValues& end) {
    if (!IsJunctionID(UCase(b))) {
        GetNodeValues(g, b, end);
        return end.row >= 1;
    }
    if (mainRow < 1) return false;
    double x = 0, y = 0;
    if (!ReadJunctionNodePoint(g.text(kPipesSheet, gColPipeJNode, mainRow), x, y)) return false;
    const double invert = calc::ReadPipeEndLevels(g, mainRow).down;
    if (calc::IsMissingLevel(invert)) return false;
    end.row = mainRow;
    end.easting = x;
    end.northing = y;
    end.invertLevel = invert;
    if (!withGround) return true;
    const auto ground = CoverGroundAt(g, b, g.text(kPipesSheet, gColPipeConnectsTo, mainRow), level + 1);
    if (!ground) return false;
    end.coverLevel = *ground;
    return true;
}

std::optional<double> CoverGroundAt(const Grid& g, std::string_view junctionId, std::string_view mainGuid,
                                    int level) {
    if (level > kMostJunctionLevels) return std::nullopt;
    std::string up, distance, down;
    if (!JunctionIdFields(junctionId, up, distance, down)) raiseError(err::SubscriptOutOfRange, "SamplePipeDepths");
    std::int32_t mainRow = 0;
    double d = 0;
    NodeValues a, b;
    GetNodeValues(g, up, a);
    if (IsJunctionID(UCase(down))) {
        // The main pipe's row is needed to place B.
        FindJunctionMainPipe(g, junctionId, mainGuid, mainRow, d);
        if (!ReadMainDownEnd(g, down, mainRow, true, level, b)) return std::nullopt;
    } else {
        GetNodeValues(g, down, b);
    }
    if (a.row < 1 || b.row < 1) return std::nullopt;
    if (mainRow == 0) FindJunctionMainPipe(g, junctionId, mainGuid, mainRow, d);
    const double radius = mainRow > 0 ? LeadingNumber(g.text(kPipesSheet, gColPipeRadius, mainRow)) : 0;
    double lm = FN3DDISTANCE(b.easting, b.northing, b.invertLevel, a.easting, a.northing, a.invertLevel);
    if (radius != 0) {
        double arc = 0, sb = 0, eb = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
        if (!ArcFromChord(a.easting, a.northing, b.easting, b.northing, radius, arc, sb, eb, cx, cy, chord, sweep))
            arc = 0;
        const double plan = Distance(a.easting, a.northing, b.easting, b.northing);
        lm = plan > 0 ? lm * arc / plan : 0;
    }
    if (lm == 0) raiseError(err::DivisionByZero, "SamplePipeDepths");
    const double angle = std::atan((a.coverLevel - b.coverLevel) / lm);
    return angle != 0 ? b.coverLevel + std::tan(angle) * d : b.coverLevel;
}

}  // namespace

bool JunctionMainDownEndKnown(const Grid& g, std::string_view junctionId, std::string_view mainGuid) {
    std::string up, distance, down;
    if (!JunctionIdFields(junctionId, up, distance, down)) return false;
    std::int32_t mainRow = 0;
    double d = 0;
    if (IsJunctionID(UCase(down))) FindJunctionMainPipe(g, junctionId, mainGuid, mainRow, d);
    NodeValues b;
    return ReadMainDownEnd(g, down, mainRow, false, 0, b);
}

std::optional<double> JunctionCoverGround(const Grid& g, std::string_view junctionId, std::string_view mainGuid) {
    return CoverGroundAt(g, junctionId, mainGuid, 0);
}

std::optional<double> SamplePipeDepths(const Grid& g, std::string_view downId, double downLevel,
                                       std::string_view mainGuid, double upInvert, double downCover,
                                       double upCover, double L, std::vector<double>& samples) {
    double g0 = downCover;
    if (IsJunctionID(UCase(downId))) {
        const auto ground = JunctionCoverGround(g, downId, mainGuid);
        if (!ground) return std::nullopt;
        g0 = *ground;
    }
    samples = SampleDepths(L, g0, upCover, downLevel, upInvert);
    return MeanDepth(samples);
}

void AddDepthBandLengths(double L, const std::vector<double>& samples, const BandSet& bands,
                         std::vector<double>& totals) {
    double c = 0;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        c += kDepthSampleStep;
        const std::size_t j = BandOfDepth(bands, samples[i]);
        if (j == 0 || j >= totals.size()) continue;
        totals[j] += c >= L ? L - (c - kDepthSampleStep) : kDepthSampleStep;
    }
}

}  // namespace fluvanta::reports
