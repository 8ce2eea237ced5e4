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
// In 3D: the side faces of every trench as closed 3D polylines from the
// trench bottom (the pipe's levels less wall and bedding, straight or
// curved) up to the cover levels, in gTrenchColour; with the
// step faces where the width changes. A curved pipe's faces follow its arc
// with a point every gCadSectionInterval (an interval of 0 or less, or one
// giving more than 30,000 points, is taken as the arc over 30,000).
void ExportTrenches_3D(CadDocument& doc, const Grid& grid, std::string& problems);

}  // namespace fluvanta::exchange
