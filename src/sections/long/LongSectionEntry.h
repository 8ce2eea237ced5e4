#pragma once
// How a long section is opened: the pipe series builder hands over the run
// (pipe GUIDs, most upstream first) and the network; the Long Section
// Options dialog is shown and, on OK, the long section window with the
// dialog's choices, modally. The forms install the two hooks at start-up;
// tests install their own.
#include <functional>
#include <string>
#include <vector>

#include "sections/long/LongSectionOptions.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::sections {

struct LongSectionRequest {
    const Grid* grid = nullptr;
    std::string drainFile;            // the network file ("" when not saved yet)
    std::vector<std::string> series;  // pipe GUIDs
};

// The options dialog, modal; true after OK.
inline std::function<bool(LongSectionOptionsDialog&)> gShowLongSectionOptions;
// The long section window, modal; answers its result (1 printed, 2 Cancel,
// 0 closed).
inline std::function<int(const LongSectionRequest&, const LongSectionChoices&)> gShowLongSectionWindow;

// With no printer installed: the page globals of a landscape A4 page
// (16838 x 11906 twips, 2.4 twips a pixel, printer "Kyr" on port "0");
// with a printer nothing changes.
void PresetPageWithoutPrinter();

// Opens a long section of the run: the options dialog, then the window
// (with no printer on the preset page).
// Answers the window's result, or 0 when the options were cancelled or the
// run is empty (nothing shown then).
int OpenLongSection(const LongSectionRequest& request);

}  // namespace fluvanta::sections
