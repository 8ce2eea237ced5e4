#pragma once
// The pipe details report window's logic: the page list, the options, the
// page composer (a page per pipe: the chamber tables, the pipe data table,
// the pipe plan to scale between its chambers, the legend, compass, flow
// arrow, 10 m invert levels, junction connections, cross section and
// traveller), the preview and the print run.
//
// Page areas (1..12, page twips): 1 the body under the heading; 2 the upper
// chamber table; 3 the pipe data table; 4 the lower chamber table; 5 the
// junction connections table; 6 the 10 m invert levels; 7 the cross
// section; 8 the legend; 9 the pipe plan frame (with the chamber centres);
// 10 the traveller; 11 the compass; 12 the junction connections graphic.
// Each item sizes its own area in the measure pass; the composer places the
// plan frame between the left and right columns and fits the plan into it.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "reports/framework/PageTables.h"
#include "reports/framework/ReportWindow.h"
#include "reports/pipedetails/PipePageList.h"
#include "reports/pipedetails/PipeReportSettings.h"
#include "reports/pipedetails/PipeSegmentLoading.h"

namespace fluvanta::reports {

// The page's plot scale from the frame and the lists: the automatic one
// (the drawn length fitted to the frame's height), the next multiple of
// the nearest-step entry, or a fixed entry's 1:n. `scale` is paper twips
// a plan unit; plotScale the n of 1:n (0 when nothing fits).
struct PagePlotScale {
    double scale = 0;
    double plotScale = 0;
};
PagePlotScale ChoosePlotScale(double drawnLength, double frameTop, double frameBottom, int scaleIndex,
                              const std::string& scaleEntry, const std::string& nearestEntry);

// A key coming up in the traveller height box redraws the page when it is
// Backspace (8), Delete (46), a digit (48..57), a keypad digit (96..105) or
// the keypad's decimal point (110), and the box is not empty; Enter and the
// main keyboard's full stop do not.
bool TravellerKeyRedraws(int keyCode, const std::string& text);

class PipeDetailsWindow : public ReportWindow {
public:
    PipeDetailsWindow();

    PipeReportOptions options;
    PipePageList pages;
    PipePage page;
    bool pageLoaded = false;
    int loadedPosition = 0;
    std::array<PageBox, 13> pageAreas{};  // 1..12
    double plotScale = 0;
    double arcRadius = 0;
    bool radiusNotToScale = false;
    std::string gradientText;
    int pageTrenchPattern = 0;
    double pageTrenchChainage = 0;
    std::vector<std::pair<std::string, double>> upperOtherPipes, lowerOtherPipes;
    bool refillScaleList = true;
    int shownScaleIndex = 0;
    int shownPageIndex = 0;
    std::string lblUpperDepth = "0", lblLowerDepth = "0";

    // Reads the options from the network file and fills the exclusion lists.
    void LoadSettings() override;
    // Rebuilds the page list from the Pipes sheet.
    void LoadPages();
    int PageCount() const override { return static_cast<int>(pages.rows.size()); }

    // Loads the page at a position (1-based) of the page list.
    void LoadPage(int position);
    // Loads the page and composes it on the surface.
    void ComposePage(Canvas& surface, int pagePosition) override;
    // Composes the loaded page.
    void ComposePipePage(Canvas& surface);

    // A new current page returns the scale to "auto" and refills the list.
    void PageChanged(int position);

    // The Print button: the pages of the print range, with progress and
    // Cancel; the options are saved after a run that printed. A refused
    // page text shows the Print Range Error and prints nothing; an error
    // while printing kills the job and is reported.
    PrintOutcome PrintRun();
};

}  // namespace fluvanta::reports
