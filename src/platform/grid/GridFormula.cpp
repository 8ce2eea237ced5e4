// Formula evaluation of the grid (report grids): see Grid::recalc.
#include "platform/grid/Grid.h"
#include "platform/grid/GridInternal.h"

namespace fluvanta {

bool Grid::recalc() { return false; }

}  // namespace fluvanta
