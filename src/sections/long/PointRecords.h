#pragma once
// Two plain records the measure report, its chamber and pipe trench classes
// and the long sections pass between them: a point with a level (and, for a
// long-section point, the chamber and pipe there), and one depth band.
//
// Both are plain values with public fields that check nothing; a new one
// holds 0, "" and false. Levels and depths in the project's units (metres).
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta::reports {

struct Coordinate {
    double CoordEasting = 0;
    double CoordNorthing = 0;
    double CoordLevel = 0;  // a chamber's position: its cover level; an invert position: the invert
    std::int32_t idx = 0;
    std::string detailNote;
    bool Option1 = false, Option2 = false, Option3 = false;
    // A long-section point: the node there, its radius and chamber, and the
    // pipe with its two invert levels.
    std::string mCoordName;
    double mCoordRadi = 0;
    std::string mCoordType;
    double mCoordWidth = 0;
    double mCoordLength = 0;
    double mCoordDepth = 0;
    double mCoordRotn = 0;
    std::string pCoordType;
    double pCoordDia = 0;
    double pCoordInvT = 0;
    double pCoordInvB = 0;
};

// One depth band. A depth d lies in it when fromDepth <= d < toDepth: closed
// at its shallow bound, open at its deep one, so with touching bands (0-1,
// 1-2) a depth of 1 falls in the second. A band whose bounds are equal or
// reversed holds no depth.
struct bandingRange {
    double fromDepth = 0;
    double toDepth = 0;
    bool holds(double depth) const { return fromDepth <= depth && depth < toDepth; }
};

// A band set: bands at 1..n; element 0 is no band and is never read.
using BandSet = std::vector<bandingRange>;

// The first band (in index order 1..n) that holds the depth; 0 when none.
std::size_t BandOfDepth(const BandSet& bands, double depth);

}  // namespace fluvanta::reports
