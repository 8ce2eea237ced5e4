#pragma once
// The component stack of a manhole's side elevation: cover, other items,
// make-up, cover slab, shaft rings, reducing slab, chamber rings (with the
// landing slabs between chamber sections), the base's first ring and the
// base, from the top down, each with its levels in metres and its y on the
// drawing surface (y grows downwards). Heights in metres.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
struct ManholeDetails;
}

namespace fluvanta::reports {

struct ManholeItemInfo {
    // "cover", "others", "makeUp", "coverSlab", "shaft", "reduceSlab",
    // "chamber", "landSlab", "baseFirstRing", "base", or an other item's name.
    std::string itemType;
    double height = 0;  // absolute, except a negative make-up and the base's first ring
    bool Used = false;
    double levelTopMeters = 0;
    double levelBottomMeters = 0;
    std::int32_t levelTopTwips = 0;
    std::int32_t levelBottomTwips = 0;
    int chamberSection = 0;
    std::string summaryString;  // landing layout: the ring sizes of the section as runs
};

// True when the build string has an entry whose second part reads non-zero.
bool BuildStringHasItems(std::string_view buildString);

// Runs of equal neighbouring sizes of a ";"-list: "0.150;0.150;0.250" gives
// "0.15|2,0.25|1,". An empty text gives "". A field that is not a number
// (an empty one included) raises run-time error 13.
std::string BuildSizeCountString(std::string_view sizes);

// The stack of the node from the cover (its top at the node's cover level
// and at stackTopY) down. The landing layout (a landing with a count) reads
// the chamber from the ring layout string; the plain one from the chamber
// build string.
std::vector<ManholeItemInfo> BuildElevationStack(const ManholeDetails& node, std::int32_t stackTopY,
                                                 std::int32_t vScale);

}  // namespace fluvanta::reports
