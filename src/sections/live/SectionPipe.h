#pragma once
// One network pipe as the live cross section needs it (Xsection_PipeDetails):
// both ends and inverts, the arc of a curved pipe, the dimensions of its
// library definition, nine plan lines along it (trench edges, outside and
// inside of the wall, centre line) and, once a section is taken, where the
// section line crossed it and the invert level there.
//
// Units: metres; bearings in radians, whole-circle, clockwise from north.
// Left and right as seen from the up end looking to the down end. kUnset
// (1e38) marks a coordinate or bearing not set. A positive arc radius puts
// the arc's centre to the right of the chord, a negative one to the left.
#include <array>
#include <string>

namespace fluvanta::sections {

inline constexpr double kUnset = 1e38;

struct ParallelLine {
    double upEast = 0, upNorth = 0, downEast = 0, downNorth = 0, radius = 0;
};

class SectionPipe {
public:
    std::string pipeID;  // DOWN~UP, upper-cased
    std::string pPipeType;
    double pInternalDia = 0, pWallWidth = 0, pShallowDepth = 0, pDeepDepth = 0, pBedDepth = 0;
    long pColor = 0;
    double pDepthSurround = 0, pDepthAboveTop = 0;
    double upEast = kUnset, upNorth = kUnset, upOutInvert = 0, upCover = 0;
    double downEast = kUnset, downNorth = kUnset, downInInvert = 0, downCover = 0;
    double pipeArcRadius = 0;

    // Derived by CalcTheParallels.
    double pipeChordBrg() const { return chordBrg_; }
    double pipeChordLength() const { return chordLength_; }
    double pipeArcLength() const { return arcLength_; }
    double pipeCenterX() const { return centreX_; }
    double pipeCenterY() const { return centreY_; }
    double pipeStartBrg() const { return startBrg_; }
    double pipeEndBrg() const { return endBrg_; }
    double pipeInternalAng() const { return sweep_; }
    double pipeEntryBrg() const { return entryBrg_; }
    double pInternalRadius() const { return internalRadius_; }
    double pipeBuildHeight() const { return buildHeight_; }

    // Crossing results, written by the crossing finder.
    double arcDistFromUp = 0, currentInvertLevel = 0;
    double arcDistFromUp2 = 0, currentInvertLevel2 = 0;

    // Computes the derived values and the nine lines; nothing when an end
    // is unset.
    void CalcTheParallels();
    // Line i (1..9, left to right); out-parameters untouched for other i.
    void ReturnLine(int i, double& upE, double& upN, double& downE, double& downN, double& lineRadius) const;
    // Bed bottom, bed top and surround top at crossing 1 (index 1) or 2
    // (any other index); useWide when both covers are given and the cover at
    // the first crossing lies more than `wideTrenchDepth` above the invert.
    void getPipeLayeringLevels(double& bedBottom, double& bedTop, double& surroundTop, bool& useWide,
                               int currentLevelIndex, double wideTrenchDepth) const;
    // The invert level at a distance from the up end along the pipe (the
    // arc for a curved pipe), by straight interpolation between the inverts.
    double invertAt(double distanceFromUp) const;

private:
    double chordBrg_ = kUnset, chordLength_ = 0, arcLength_ = 0;
    double centreX_ = kUnset, centreY_ = kUnset, startBrg_ = 0, endBrg_ = 0, sweep_ = 0, entryBrg_ = 0;
    double internalRadius_ = 0, buildHeight_ = 0;
    std::array<ParallelLine, 9> lines_{};
};

}  // namespace fluvanta::sections
