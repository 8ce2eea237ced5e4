#pragma once
// What the CAD export does to its drawing before and after the writers run,
// and the adders the writers share: line types, layers, the text style,
// the colour rule, line type names, limits, and a line, a text and a 3D
// polyline.
//
// Colour values are Windows colours: red + 256 green + 65536 blue.
// Coordinates are project units; rotations radians.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cad/CadDocument.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// Export-wide values, set by the driver from the options dialog.
inline double gCadTextHeight = 0;
inline double gCadSectionInterval = 0;

// The line types every drawing gets (DASHED, CENTER, DASHDOTDOT, DOT,
// DASHDOT); one already present is left as it is.
void LoadCadLinetypes(CadDocument& doc);
// The layers of the library's manhole and pipe definitions (with their
// "_Text_Nodes", "_GeotagPins", "_Text_Inverts", "_Text_Gradients",
// "_Arrows", "_Trenches" companions), then "unknown" and "Text". Arrow
// layers are continuous in index 7, trench layers continuous in the trench
// colour (gTrenchColour).
void CreateCadLayers(CadDocument& doc);
// The layer names CreateCadLayers makes, in order, each once (case-blind).
std::vector<std::string> CadLayerNames();
// A style named after the plan font whose file is the font's file; nothing
// when the font has no file ("txt"): the texts then use "Standard".
void SetCadTextStyle(CadDocument& doc);
// The style the texts name: the plan font when SetCadTextStyle made it,
// else "Standard" (a style that exists in every drawing).
std::string CadTextStyleName(CadDocument& doc);

// Limits from the Nodes sheet's eastings and northings, widened by a tenth
// of each span on both sides; nothing when no row holds a node.
void SetDocLimits(CadDocument& doc, const Grid& grid, std::string& problems);

// Index 7 for a value below 2 or white (0xFFFFFF); otherwise that colour.
CadColourValue CadColour(std::int32_t colourValue);
// "SOLID" and "" give "CONTINUOUS", "DASH" "DASHED", "DOT" "DOT", "DASH-DOT"
// "DASHDOT", "DASH-DOT-DOT" "DASHDOTDOT" (any case); anything else "CENTER".
std::string CadLinetypeName(std::string_view lineStyle);

// A line at level 0; the line type only when the style name is not empty.
cad::Entity& AddCadLine(CadDocument& doc, double x1, double y1, double x2, double y2, std::int32_t colourValue,
                        std::string_view layer, std::string_view lineStyle);
// A text in the plan font's style; a text turned more than a quarter and
// less than three quarters of a turn is mirrored both ways so that it reads
// from left to right.
cad::Entity& AddCadText(CadDocument& doc, const cad::Point3& insertion, double height, double rotation,
                        std::string_view text, std::string_view layer);
cad::Entity& AddCad3DPolyline(CadDocument& doc, const std::vector<cad::Point3>& points, bool closed,
                              std::int32_t colourValue, std::string_view layer);

}  // namespace fluvanta::exchange
