#pragma once
// The fixed and variable texts of a custom banner: the wording of a variable
// at print time (scale, rotation and origin of a plot window, date, titles,
// notes ...) and the writing of a text fitted to the width of its box,
// centred in its height, level or - on a rotated banner - turned to run up
// the page.
//
// Units: page twips, x right and y down from the printable page's top-left
// corner; the page canvas is in twips (Scale()) while a banner is drawn.
#include <array>
#include <string>

#include "printing/banners/BannerDefinition.h"

namespace fluvanta {

class Canvas;

// The print's own banner texts (the plot dialog fills them).
struct BannerPrintTexts {
    std::string drawingNumber;
    std::array<std::string, 3> titleLines{};  // Title 1 .. Title 3
    std::string client;
    std::array<std::string, 10> noteLines{};
    std::string datum, grid, issue, surveyor;
};

// The texts the current print carries (printing/plan/PlotRun.h).
BannerPrintTexts CurrentBannerTexts();

// The page a banner is drawn on: its canvas (scale in twips), the printable
// page's size in twips and whether the banner is turned.
struct BannerPage {
    Canvas& canvas;
    double width = 0, height = 0;  // W, H
    bool rotated = false;
};

// The wording of `variable`. `noteCounter` counts the Notes variables met on
// this page: the k-th shows note line k - 1 (nothing beyond the tenth).
// Plot-window values come from gPlotWindows, lengthened (new windows all 0)
// when the variable names a window it does not hold; a negative window
// gives "n/a". Numbers with "." as the decimal point; a whole scale has no
// trailing point ("1 : 500").
std::string BannerVariableValue(const BannerVariable& variable, bool rotated, const BannerDefinition& definition,
                                const BannerPrintTexts& texts, int& noteCounter);

// Writes `text` in `box` (banner twips) with the font; cut to the box's
// width from its end (a "File Name" - dropFolder - first loses its folder),
// at least one character kept; centred in the box's height when it fits,
// else from the box's top.
void DrawBannerText(const BannerPage& page, std::string text, const BannerShape& box, const std::string& fontName,
                    bool bold, bool italic, bool underline, float fontSize, bool dropFolder);

}  // namespace fluvanta
