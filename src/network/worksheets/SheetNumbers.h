#pragma once
// The numbers of the four network worksheets in the grid (see Worksheets.h).

namespace fluvanta {

inline constexpr int kNodesSheet = 1;
inline constexpr int kPipesSheet = 2;
inline constexpr int kNodeCompSheet = 3;
inline constexpr int kPipeCompSheet = 4;

}  // namespace fluvanta
