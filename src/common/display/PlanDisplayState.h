#pragma once
// The plan view's shared state: the network extents, the drawing order of
// the plan's layers, the display settings (arrows, plan text, the selected
// point marker, number formats) and the plan point of the last right-click.
//
// Written by the start-up (common/settings/DisplaySettings.h and ModelStyles.h
// read them from the settings files), by the display settings and drawing
// order dialogs and by the plan tools; read by plan drawing, printing and
// exports. Saved at exit by SaveDisplaySettings when "Save Settings on Exit"
// is ticked.
//
// Units: extents and offsets in plan units (metres, or feet in a project in
// feet); sizes of arrows and the marker in plan units; text height in plan
// units (gTextHeightWorld) or font points (gTextHeightPoints), as
// gTextSizeInPoints says. Colours are red + 256 * green + 65536 * blue.
//
// gTrenchColour and gRadFormat, which the network file also carries, live
// with the document state (common/document/DocumentState.h).
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

// ---- drawing-order codes and zoom-extents modes -----------------------------
// Set at start-up by SetMenuIndexConstants (common/window/MainMenus.h), 0 before.
inline std::int16_t gDrawOrderText = 0;        // 1
inline std::int16_t gDrawOrderPipes = 0;       // 2
inline std::int16_t gDrawOrderNodes = 0;       // 3
inline std::int16_t gDrawOrderTrenches = 0;    // 4
inline std::int16_t gDrawOrderBackground = 0;  // 5
inline std::int16_t gDrawOrderGeotags = 0;     // 6
inline std::int16_t gExtentsNetwork = 0;       // 1: zoom to the network
inline std::int16_t gExtentsBackground = 0;    // 2: zoom to the background model

// ---- network extents ----------------------------------------------------------
// The network's extents; 10000..10100 on both axes for an empty network.
inline double gNetworkMinX = 10000;
inline double gNetworkMaxX = 10100;
inline double gNetworkMinY = 10000;
inline double gNetworkMaxY = 10100;

// The drawing order of the plan's layers: entries 1..n hold drawing-order
// codes, entry 0 is unused. Empty until the start-up reads it.
inline std::vector<std::int16_t> gShowOrder;

// The plan point of the last right-click that opened the plan's context menu.
inline double gRightClickX = 0;
inline double gRightClickY = 0;

// ---- display settings ----------------------------------------------------------
inline std::int16_t gPrimaryExtents = 1;            // gExtentsNetwork or gExtentsBackground
inline std::string gCoordFormat = "0.000";          // coordinates
inline std::string gFormatFiveDecimals = "0.00000";
inline std::string gGradFormat = "0.00000";         // angles in grads
inline double gArrowSize = 15;                      // flow arrows
inline std::int16_t gArrowThickness = 2;
inline double gArrowSpacing = 10;
inline std::string gPlanFontName = "Arial";         // plan text
inline double gTextOffsetX = 1;
inline double gTextOffsetY = 1;
inline double gTextHeightWorld = 0.75;
inline double gTextHeightPoints = 7;
inline std::int16_t gTextSizeInPoints = 1;          // 1 font points, 0 plan units
inline double gSelPointSize = 3;                    // selected-point marker
inline std::int16_t gSelPointThickness = 1;
inline std::int32_t gSelPointColour = 255;

// Every value above back to its start value (for tests).
void ResetPlanDisplayState();

}  // namespace fluvanta
