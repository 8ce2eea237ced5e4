#pragma once
// Whether a trench this deep takes the library's deep (wide) trench widths:
// only a depth beyond the wide trench depth does. Levels are kept to the
// millimetre, so a depth that is the wide depth but for the last binary
// digits of the sums that made it (1.000000000000007 for 64.498 - 63.498) is at
// it, and shallow. A depth that is no number is never beyond it.
namespace fluvanta {

inline bool BeyondWideTrenchDepth(double depth, double wideTrenchDepth) {
    constexpr double kSameDepth = 1e-9;  // metres
    return depth - wideTrenchDepth > kSameDepth;
}

}  // namespace fluvanta
