#pragma once
// Small routines of the main window's support module that other parts call:
// flags written as 1/0, and looking up and sorting lists of names. (Where a
// point on a line lies against its ends, PointWithinSegment, is with the
// pipe-line measures: common/geometry/PointOnPipeLine.h.)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/geometry/PointOnPipeLine.h"

namespace fluvanta {

// 1 for true, 0 for false (settings written as "1"/"0").
inline int BoolToInt(bool value) { return value ? 1 : 0; }
// True for any value other than 0.
inline bool IntToBool(int value) { return value != 0; }

// The index of the first element from `first` to `last` (both included,
// clipped to the array) equal to `text` without regard to case; -1 when none.
int FindInStringArray(std::string_view text, const std::vector<std::string>& names, int last, int first);

// Sorts elements 1 to the last into ascending order without regard to case
// (element 0 is not touched): the exchange sort the lists have always had,
// swapping element i with a later j whenever i compares greater.
void SortStringArray(std::vector<std::string>& names);

}  // namespace fluvanta
