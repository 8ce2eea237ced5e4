#pragma once
// The network's annotation in the CAD drawing: for every pipe, its two
// invert levels beside its ends, the names of its two nodes, and a
// gradient label (type, 1:n and percentage) at its middle, each text in the
// export's text height (gCadTextHeight) and numbers in gNumberFormat.
//
// Texts run along the pipe from the up node to the down node; those that
// would read upside down are turned by AddCadText, and their insertion
// points are moved so that each text keeps its side of the pipe and its
// end. Inverts and labels stand 0.15 clear of the pipe (of its outer wall
// when the pipe is drawn solid). In 3D each text is at the level of what
// it names; in 2D at level 0.
//
// A row whose nodes or pipe type cannot be found, or whose junction down
// node has no point in its J Node text, is left out with a line in the
// problems.
#include <string>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

void ExportText_2D(CadDocument& doc, const Grid& grid, std::string& problems);
void ExportText_3D(CadDocument& doc, const Grid& grid, std::string& problems);

// The gradient label: type + " " + the 1:n text + " (" + percentage + "%)";
// a 1:n text that gives no number leaves the percentage at 0.
std::string CadGradientLabel(const std::string& type, const std::string& gradient);

}  // namespace fluvanta::exchange
