#pragma once
// The display settings in fluvanta.ini: the main window's place, size and
// state with the plan's share of its height, the Show menu's layer toggles,
// and the plan's display values (common/display/PlanDisplayState.h) with the cover,
// shaft and pipe-length defaults that travel with them.
//
//   ReadDisplaySettings    once at start-up: creates the file with the
//                          first-run defaults when it does not exist, places
//                          the window, ticks the layer toggles, fills the
//                          globals and writes back every missing key it has
//                          a value for, so that the file becomes complete
//   SaveDisplaySettings    once at exit, while "Save Settings on Exit" is
//                          ticked: the current values
//
// Sections: "FLUVANTA" (window, toggles, show order, primary extents),
// "PRECISION", "ARROWS", "TEXT", "SELPT", "TRENCH", "BUILDER OPTIONS",
// "MATERIAL OPTIONS", and on a first run "LONG SECTIONS" "info prop".
// A key is absent when its value is empty or exactly "Not Found". Numbers
// are written with "." and without trailing zeros (CStr); flags as "1"/"0".
// Each call reads the file once and writes it at most once (one batch); a
// file that cannot be written is passed over without a message.
#include <string>

namespace fluvanta {

class MainWindowView;
class MenuBarState;

// `ratio` receives the plan's share of the working height (0.01 to 0.99;
// 0.7 when not stored).
void ReadDisplaySettings(MainWindowView& window, MenuBarState& menus, const std::string& settingsFile,
                         float& ratio);
void WriteDefaultDisplaySettings(const std::string& settingsFile);
void SaveDisplaySettings(const MainWindowView& window, const MenuBarState& menus, const std::string& settingsFile,
                         float ratio);

// The text of the default drawing order: the codes of Text, Nodes, Pipes,
// Trenches, Background Model and Geotag Pins joined by commas ("1,3,2,4,5,6").
std::string DefaultShowOrderText();

}  // namespace fluvanta
