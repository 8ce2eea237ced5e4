#pragma once
// How background models and survey points look in the plan, read at
// start-up: the defaults every newly added background model gets (from the
// terrain module's Zentora.ini), the plan's back colour, the cross-section
// model colour and the five point styles (kyr.ini "Edit Obs"), the drawing
// order of the plan's layers (fluvanta.ini "FLUVANTA" "show order"), and the
// layers of the three string styles and the two triangle styles, registered
// in the shared layer list (ground/models/LayerList.h).
//
// Colours are red + 256 * green + 65536 * blue. Values that are not numbers
// where numbers are wanted take the default (a bad setting never stops the
// start-up).
#include <array>
#include <cstdint>
#include <string>

namespace fluvanta {

class Canvas;

// ---- background model defaults ("background model defaults" of Zentora.ini) ----
inline std::int32_t gBgDefaultColour = 8421504;  // RGB(128, 128, 128)
inline bool gBgDefaultShowPoints = true;
inline bool gBgDefaultShowLines = true;
inline bool gBgDefaultShowTriangles = false;
inline bool gBgDefaultShowSurfaces = false;
inline bool gBgDefaultShowSections = true;

// ---- point styles (kyr.ini "Edit Obs" "point styles") ---------------------------
struct PointStyle {
    float size = 0.1f;
    std::int32_t colour = 0;
    std::int16_t style = 0;  // symbol number of the point drawing routines
};
inline std::array<PointStyle, 5> gPointStyles{};
inline std::array<float, 5> gPointStyleSizes{};  // size factor of each style

// Colour handed to the cross-section window for its model (field 9 of
// "display colours"; 0 until set).
inline std::int32_t gSectionModelColour = 0;
// Layer (index in gLayerNames) of each string style and triangle style.
inline std::array<std::int16_t, 3> gStringStyleLayers{};
inline std::array<std::int16_t, 2> gTriangleStyleLayers{};
// The background model named in the cross-section window; -1 for none.
inline std::int16_t gSectionModelIndex = -1;

void AllocateStyleTables();
void ReadBackgroundModelDefaults(const std::string& zentoraIni);
// Display colour 1 (default 128), the plan's back colour (field 6, set on
// `planPicture` when given), gSectionModelColour (field 9); then the point
// style defaults and the "point styles" groups of four (colour, style number,
// size, size factor) over them.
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
