#pragma once
// Trench export of the terrain map: for every pipe the bottom outline of its
// trench (the invert less the pipe wall and the bedding) and the top outline
// (the chamber cover levels, 0.05 wider each side), each as two open edge
// strings, left then right of the pipe, between the points where the pipe
// meets its chambers' outer walls.
//
// Where the trench is deep (the depth to its bottom beyond the wide-trench
// depth) it takes the library's deep width, else the shallow one; the
// pattern along a pipe and the chainage from the down node where the width
// changes are the materials quantities' (trenchPattern, trenchChainage):
//   3 shallow throughout, 4 deep throughout,
//   2 deep from the down end to the change point, shallow beyond,
//   1 shallow from the down end to the change point, deep beyond.
// The materials module installs gTrenchPattern; without it no trench can be
// written and the writer says so in one problem line.
#include <cstdint>
#include <functional>
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// The trench pattern (1 to 4) and the change chainage of a Pipes row;
// false when they cannot be had.
inline std::function<bool(const Grid& grid, std::int32_t row, int& pattern, double& chainage)> gTrenchPattern;

// Appends both outlines of every pipe to `gpf` and the one gTrenchCodes
// entry. A pipe whose nodes cannot be found is left out with a line in
// `problems`.
void ExportTrenches(std::string& gpf, const Grid& grid, std::string& problems, const std::string& label);

// The problem line of a pipe left without a trench because its type is not
// in the library (the terrain map's and the drawing's trenches say the same).
std::string UnknownTrenchTypeProblem(const std::string& downId, const std::string& upId, const std::string& type);

}  // namespace fluvanta::exchange
