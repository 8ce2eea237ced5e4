#include "network/worksheets/ChamberTest.h"

#include <cmath>
#include <vector>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/ChamberOutline.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"

namespace fluvanta {

bool IsOffsetInsideChamber(const Grid& grid, std::int32_t pipeRow, double offset, bool atDownEnd) {
    if (pipeRow < 1) return false;
    // On the centre line the pipe is where it always was: nothing to refuse.
    if (offset == 0) return true;

    PipeValues pipe;
    GetPipeRowValues(grid, pipeRow, pipe);
    const std::string& nodeId = atDownEnd ? pipe.downId : pipe.upId;
    // A junction point is no chamber: a pipe cannot be moved sideways in it.
    if (nodeId.empty() || IsJunctionID(nodeId)) return false;

    NodeValues node;
    GetNodeValues(grid, nodeId, node);
    if (node.row < 1) return false;
    const ManholeDetails* def = node.type.empty() ? nullptr : FindManholeDef(node.type);
    if (!def || (def->mhWidth == 0 && def->mhLength == 0)) return false;

    if (!(def->mhWidth > 0)) {
        const double bore = GetPipeInternalDia(pipe.type);
        return def->mhLength / 2 + kChamberFitTolerance >= std::fabs(offset) + bore / 2;
    }

    // Rectangular: the moved end must stay within the inner rectangle.
    const auto corners = ChamberBoxCorners(node.easting, node.northing, ChamberOfType(node.type, node.rotation));
    double otherX = 0, otherY = 0;
    if (atDownEnd) {
        NodeValues up;
        GetNodeValues(grid, pipe.upId, up);
        if (up.row < 1) return false;
        otherX = up.easting;
        otherY = up.northing;
    } else if (IsJunctionID(pipe.downId)) {
        double cover = 0, length = 0;
        if (!GetJunctionNodePoint(grid, otherX, otherY, pipeRow, cover, length)) return false;
    } else {
        NodeValues down;
        GetNodeValues(grid, pipe.downId, down);
        if (down.row < 1) return false;
        otherX = down.easting;
        otherY = down.northing;
    }
    double dx = 0, dy = 0, ux = 0, uy = 0;
    if (atDownEnd) {
        OffsetLineEnds(node.easting, node.northing, offset, otherX, otherY, 0, dx, dy, ux, uy);
        return InsideChamberBox(corners, dx, dy);
    }
    OffsetLineEnds(otherX, otherY, 0, node.easting, node.northing, offset, dx, dy, ux, uy);
    return InsideChamberBox(corners, ux, uy);
}

namespace {

double IntoTurn(double b) {
    if (b < 0) b += TWO_PI;
    if (b > TWO_PI) b -= TWO_PI;
    return b;
}

// The bearing from the centre to the first sample outside the rectangle,
// walking the samples in the given order; the last sample when none is.
double FirstSampleOutside(const std::vector<PlanXY>& samples, bool fromLast, double endX, double endY,
                          const ManholeDetails& def, double rotation, double centreX, double centreY) {
    const ChamberOutline outer{def.mhWidth + 2 * def.mhWallWidth, def.mhLength + 2 * def.mhWallWidth, rotation};
    const auto corners = ChamberBoxCorners(endX, endY, outer);
    const std::size_t n = samples.size();
    PlanXY at = samples[fromLast ? 0 : n - 1];
    for (std::size_t k = 0; k < n; ++k) {
        const PlanXY& p = samples[fromLast ? n - 1 - k : k];
        if (!InsideChamberBox(corners, p.x, p.y)) {
            at = p;
            break;
        }
    }
    double b = 0, d = 0;
    Join(centreX, centreY, at.x, at.y, b, d);
    return IntoTurn(b);
}

}  // namespace

void CurvedPipeDrawPoints(bool hasTarget, double end1X, double end1Y, double end2X, double end2Y, double radius,
                          double centreX, double centreY, double bearingToEnd1, double bearingToEnd2,
                          double extraRadius, std::string_view end2Type, std::string_view end1Type,
                          double& startBearing, double& endBearing, double& drawRadius, double end2Rotation,
                          double end1Rotation) {
    const ManholeDetails* def2 = end2Type.empty() ? nullptr : FindManholeDef(end2Type);
    const ManholeDetails* def1 = end1Type.empty() ? nullptr : FindManholeDef(end1Type);
    drawRadius = hasTarget ? radius + extraRadius : radius;

    std::vector<PlanXY> samples;
    if ((def1 && def1->mhWidth > 0) || (def2 && def2->mhWidth > 0)) {
        const cogoPoint from(end1X, end1Y), to(end2X, end2Y);
        double startDist = 0, step = gCurveStep, endDist = 0;
        if (auto pts = from.CalcPointsAlongLine(&to, startDist, step, endDist, 0, 0, drawRadius, ""))
            for (const cogoPoint& p : *pts) samples.push_back({p.Easting, p.Northing});
    }

    auto roundTrim = [&](const ManholeDetails& def) {
        if (drawRadius == 0) return HALF_PI;
        return FNASN((2 * def.mhWallWidth + def.mhLength) / (2 * std::fabs(drawRadius)));
    };
    if (def2) {
        if (def2->mhWidth > 0) {
            if (!samples.empty())
                endBearing = FirstSampleOutside(samples, true, end2X, end2Y, *def2, end2Rotation, centreX, centreY);
        } else {
            const double b = bearingToEnd2 < 0 ? bearingToEnd2 + TWO_PI : bearingToEnd2;
            endBearing = drawRadius > 0 ? b - roundTrim(*def2) : b + roundTrim(*def2);
        }
    }
    if (def1) {
        if (def1->mhWidth > 0) {
            if (!samples.empty())
                startBearing = FirstSampleOutside(samples, false, end1X, end1Y, *def1, end1Rotation, centreX, centreY);
        } else {
            const double b = bearingToEnd1 < 0 ? bearingToEnd1 + TWO_PI : bearingToEnd1;
            startBearing = drawRadius > 0 ? b + roundTrim(*def1) : b - roundTrim(*def1);
        }
    }
}

}  // namespace fluvanta
