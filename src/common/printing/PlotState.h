#pragma once
// What the plan printing shares with the rest of the program: the plot
// windows of a print, the current print area, the print options, the page's
// drawable size, the printer margins and paper chosen, and the title-block
// banner settings.
//
// The start-up reads the print area, options, margins, paper and banner from
// the settings files (app/startup/StartupSettings.h); the shut-down writes
// them back while "Save Settings on Exit" is ticked (app/startup/
// ExitSettings.h). Plan printing, the plot dialog and the banners read and
// change them while the program runs.
//
// Units: margins, page and banner sizes in twips (single precision, as
// stored); print-area coordinates in plan units; rotations in radians; a scale
// is the n of 1:n.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/PrinterStart.h"

namespace fluvanta {

// One plot window of a print: its origin corner, rotation, scale and the
// overlap kept with it. A scale of 0 or less means no area was chosen.
struct PlotWindowRecord {
    double OriginX = 0;
    double OriginY = 0;
    double Rotation = 0;
    double Scale = 0;
    double Overlap = 0;
};

// The plot windows of the current print, window 0 first, and their count.
inline std::int32_t gPlotWindowCount = 0;
inline std::vector<PlotWindowRecord> gPlotWindows{PlotWindowRecord{}};
// Back to no windows: the count 0 and the single empty record 0 (start-up
// and every new document).
void ResetPlotWindows();

// ---- the current print area (saved as kyr.ini "FLUVANTA Report" "Last Area")
inline bool gPlotAreaSet = false;
inline double gPlotOriginX = 0;
inline double gPlotOriginY = 0;
inline double gPlotScale = 0;
inline double gPlotRotation = 0;
inline double gPlotFarX = 0;
inline double gPlotFarY = 0;
inline double gPlotOverlap = 0;

// ---- print options (saved as "Options": 0, 5, 2, 3, 4, 1 in that order) ----
inline std::int16_t gPlotOption0 = 0;
inline std::int16_t gPlotOption1 = 0;
inline std::int16_t gPlotOption2 = 0;
inline std::int16_t gPlotOption3 = 0;
inline std::int16_t gPlotOption4 = 0;
inline std::int16_t gPlotOption5 = 0;

// ---- the print frame and print command ------------------------------------
inline bool gPrintAreaBoxDrawn = false;   // the print-area frame is drawn on the plan
inline bool gPrintPlanChosen = false;     // Print Plan has run
inline bool gPrintToWindowsPrinter = false;  // True from start-up on
// The printable page less the margins, twips.
inline PrinterFact<double> gPageDrawWidth{0};
inline PrinterFact<double> gPrintableHeight{0};

// ---- printer margins and paper (kyr.ini "Printer", fluvanta.ini "PRINTER DATA")
inline float gTopMargin = 0;
inline float gBottomMargin = 0;
inline float gLeftMargin = 0;
inline float gRightMargin = 0;
inline std::string gPaperSizeName;    // "A4"
// The printer's paper-size number. Drivers number their papers with 16-bit
// words, so a code may be 32768 or more: it is kept whole, never as a
// signed 16-bit value.
inline std::int32_t gPaperSizeCode = 0;

// ---- title-block banner (kyr.ini "COORDED") ----------------------------------
// Position: 0 bottom, 1 top, 2 left, 3 right of the paper, 4 none, 5 custom
// banner file.
inline std::int16_t gBannerPosition = 0;
inline bool gRotateBanner = false;
inline std::string gBannerFile;       // custom banner definition file, "" when none
inline float gBannerWidth = 0;        // twips, from the banner file
inline float gBannerHeight = 0;
inline bool gBannerRotated = false;   // the banner file holds a rotate line
// The custom banner's first plot space: nine values as the banner file holds
// them (the banner module names them).
inline std::array<float, 9> gBannerPlotSpace{};

// A custom banner is made for the printer's paper when its paper (twips,
// already turned when the banner is) is within 40 mm of the printer's in
// width and in height, 40 mm itself included.
inline constexpr double kBannerPaperTolerance = 2267.72;  // 40 mm in twips
bool BannerPaperWithinTolerance(double bannerWidth, double bannerHeight, double paperWidth, double paperHeight);

// Every value above back to its start value (for tests).
void ResetPlotState();

}  // namespace fluvanta
