#pragma once
// How background models and survey points look in the plan, read at
// start-up: the plan's back colour, the cross-section model colour and the
// five point styles (kyr.ini "Edit Obs"; the styles are the survey drawing's,
// ground/features/PointStyles.h), the drawing order of the plan's layers
// (fluvanta.ini "FLUVANTA" "show order"), and the layers of the three string
// styles and the two triangle styles, registered in the models' layer table
// (ground/models/ModelLayers.h). The defaults of a new background model are
// the models' own (ground::ReadBackgroundModelDefaults).
//
// Colours are red + 256 * green + 65536 * blue. Values that are not numbers
// where numbers are wanted take the default (a bad setting never stops the
// start-up).
#include <array>
#include <cstdint>
#include <string>

namespace fluvanta {

class Canvas;

// Colour handed to the cross-section window for its model (field 9 of
// "display colours"; 0 until set).
inline std::int32_t gSectionModelColour = 0;
// The background model named in the cross-section window; -1 for none.
inline std::int16_t gSectionModelIndex = -1;

void AllocateStyleTables();
// Display colour 1 (default 128), the plan's back colour (field 6, set on
// `planPicture` when given), gSectionModelColour (field 9); then the point
// style defaults (styles 0 and 1 in display colour 1) and the "point styles"
// groups of four (colour, shape number, pen size, size factor) over them.
void ReadModelDisplayColours(const std::string& kyrIni, Canvas* planPicture);
// gShowOrder entries 1..6 from a list of exactly six codes (empty fields not
// counted); otherwise, or when a code is not a whole number, the default
// order Text, Nodes, Pipes, Trenches, Background Model, Geotag Pins.
void ReadShowOrder(const std::string& fluvantaIni);
void ReadStringLayers(const std::string& kyrIni);
void ReadTriangleLayers(const std::string& kyrIni);

// Everything above back to its start value (for tests).
void ResetModelStyles();

}  // namespace fluvanta
