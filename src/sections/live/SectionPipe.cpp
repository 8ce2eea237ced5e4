#include "sections/live/SectionPipe.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "network/worksheets/PipeArcs.h"
#include "common/document/WideTrench.h"

namespace fluvanta::sections {

namespace {
constexpr double kQuarterTurn = 1.570796326794895;
}

void SectionPipe::CalcTheParallels() {
    if (upEast == kUnset || upNorth == kUnset || downEast == kUnset || downNorth == kUnset) return;
    Join(upEast, upNorth, downEast, downNorth, chordBrg_, chordLength_);
    if (pipeArcRadius != 0) {
        double chord = 0;
        ArcFromChord(upEast, upNorth, downEast, downNorth, pipeArcRadius, arcLength_, startBrg_, endBrg_, centreX_,
                     centreY_, chord, sweep_);
        entryBrg_ = chordBrg_ - std::asin(std::clamp(chordLength_ / (2 * pipeArcRadius), -1.0, 1.0));
    } else {
        arcLength_ = chordLength_;
        entryBrg_ = chordBrg_;
    }
    buildHeight_ = pDepthSurround + pBedDepth;
    if (chordBrg_ == kUnset) return;
    internalRadius_ = pInternalDia * 0.5;
    // Offsets of lines 1..9, positive to the left.
    const double outside = internalRadius_ + pWallWidth;
    const double offsets[9] = {0.5 * pDeepDepth, 0.5 * pShallowDepth, outside, internalRadius_, 0,
                               -internalRadius_, -outside, -0.5 * pShallowDepth, -0.5 * pDeepDepth};
    for (int k = 0; k < 9; ++k) {
        ParallelLine& l = lines_[static_cast<std::size_t>(k)];
        if (k == 4) {
            l = {upEast, upNorth, downEast, downNorth, pipeArcRadius};
            continue;
        }
        if (pipeArcRadius != 0) {
            const double r = pipeArcRadius + offsets[k];
            Polar(centreX_, centreY_, startBrg_, std::fabs(r), l.upEast, l.upNorth);
            Polar(centreX_, centreY_, endBrg_, std::fabs(r), l.downEast, l.downNorth);
            l.radius = r;
        } else {
            // Left is a quarter turn anticlockwise of the chord.
            const double side = offsets[k] >= 0 ? chordBrg_ - kQuarterTurn : chordBrg_ + kQuarterTurn;
            const double d = std::fabs(offsets[k]);
            Polar(upEast, upNorth, side, d, l.upEast, l.upNorth);
            Polar(downEast, downNorth, side, d, l.downEast, l.downNorth);
            l.radius = 0;
        }
    }
}

void SectionPipe::ReturnLine(int i, double& upE, double& upN, double& downE, double& downN, double& r) const {
    if (i < 1 || i > 9) return;
    const ParallelLine& l = lines_[static_cast<std::size_t>(i - 1)];
    upE = l.upEast;
    upN = l.upNorth;
    downE = l.downEast;
    downN = l.downNorth;
    r = l.radius;
}

void SectionPipe::getPipeLayeringLevels(double& bedBottom, double& bedTop, double& surroundTop, bool& useWide,
                                        int index, double wideTrenchDepth) const {
    const double invert = index == 1 ? currentInvertLevel : currentInvertLevel2;
    bedBottom = invert - pWallWidth - pBedDepth;
    bedTop = bedBottom + pBedDepth;
    surroundTop = bedTop + pDepthSurround + pDepthAboveTop;
    useWide = false;
    if (upCover != 0 && downCover != 0) {
        const double cover = arcDistFromUp == 0 || arcLength_ == 0
                                 ? upCover
                                 : upCover - arcDistFromUp / arcLength_ * (upCover - downCover);
        useWide = BeyondWideTrenchDepth(cover - invert, wideTrenchDepth);
    }
}

double SectionPipe::invertAt(double distanceFromUp) const {
    if (arcLength_ <= 0) return upOutInvert;
    return upOutInvert - distanceFromUp / arcLength_ * (upOutInvert - downInInvert);
}

}  // namespace fluvanta::sections
