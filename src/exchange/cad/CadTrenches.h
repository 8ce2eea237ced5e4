#pragma once
// The pipe trenches in the 2D CAD drawing: for every pipe its left and its
// right edge (seen from the down node towards the up node) as open
// lightweight polylines from the down node's wall to the up node's, on the
// layer <pipe layer>_Trenches, half the trench width from the pipe square to
// the bearing between the nodes. Where the width changes from shallow to
// deep (or back) each edge steps sideways at the change point; a curved
// pipe's edges are arcs concentric with it.
//
// Whether a trench is shallow or deep along a pipe comes from the materials
// quantities through gTrenchPattern (TrenchExport.h); without it no trench
// is drawn and the writer says so in one problem line.
#include <string>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportTrenches_2D3D(CadDocument& doc, const Grid& grid, std::string& problems);

}  // namespace fluvanta::exchange
