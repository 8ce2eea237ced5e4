#pragma once
// Trench export of the terrain map: the bottom and top outlines of every
// pipe's trench. The shallow/deep width pattern along a pipe comes from the
// materials quantities (trenchPattern, trenchChainage), which this build
// does not hold yet: until it does, the writer writes no trench and says so
// in one problem line.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportTrenches(std::string& gpf, const Grid& grid, std::string& problems, const std::string& label);

}  // namespace fluvanta::exchange
