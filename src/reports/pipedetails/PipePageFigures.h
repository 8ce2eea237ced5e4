#pragma once
// The figures a pipe page is drawn with, apart from the drawing: the plot
// scale (automatic, the next multiple of a step, or a fixed one) and the
// list it is chosen from, the gradient row of the pipe data table, the
// radius the pipe plan draws a curved pipe with, the traveller's four
// lengths, and the pages a print run prints.
//
// Units: plan lengths in metres (or feet), paper in twips.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reports/framework/PrintRange.h"

namespace fluvanta {
struct PipeDetails;
}

namespace fluvanta::reports {

struct PipePageList;

// The drawn length of a page: the pipe between chamber centres, the outer
// half of each chamber, and 3 plan units beyond each.
double DrawnPipeLength(double pipeLength, double upperLength, double upperWall, double lowerLength,
                       double lowerWall);

// The automatic plot scale n (1:n) that fits `drawnLength` (plan units) into
// a frame `frameHeight` twips high at `twipsPerUnit`; 0 when nothing fits.
double AutomaticPlotScale(double drawnLength, double frameHeight, double twipsPerUnit);

// "nearest...": the multiple of `step` that follows the automatic scale
// rounded to a whole number (one already a whole multiple goes to the next:
// 1:125 with step 25 gives 1:150). A step of 0 keeps the scale.
double NearestPlotScale(double plotScale, double step);

// The plot scale list: "auto", "nearest...", then those of 1:1 ... 1:5000
// whose number is at least the automatic scale rounded (any size of scale).
std::vector<std::string> PlotScaleList(double plotScale);

// The n of the gradient 1:n over `planLength`: plan length / fall, the fall
// being upOutlet - downInlet.
struct GradientFigure {
    bool known = false;    // a plan length above 0
    double n = 0;          // 1:n, for the size of the fall
    double percent = 0;    // signed: negative for an adverse fall
    std::string text;      // "1:100.000 (1.000%)", "level", "1:50.000 (-2.000%) adverse"
};
GradientFigure PipeGradient(double planLength, double upOutlet, double downInlet);

// The radius the pipe plan draws a curved pipe with: the pipe's radius
// (sign kept), doubled until the arc with the deep trench fits across the
// plan box (`boxWidth` plan units); 0 to draw it straight (a straight pipe,
// or a radius that cannot span the chambers). Chamber positions in the page
// frame. When even a straight trench does not fit, the pipe is drawn
// straight and marked not to scale.
struct PipeArcChoice {
    double arcRadius = 0;
    bool notToScale = false;
};
PipeArcChoice CalcPipeArc(double pipeRadius, double upEast, double upNorth, double downEast, double downNorth,
                          double deepTrenchWidth, double boxWidth);

// The traveller's four lengths for a traveller height H: to the dig level
// (H + wall + bed), the bed level (H + wall), the invert (H) and the top of
// the pipe (H - (bore + wall)).
std::array<double, 4> TravellerRows(double travellerHeight, const PipeDetails& pipe);

// The pages a print run prints from the page list (positions, 1-based);
// nullopt when a typed text is refused.
std::optional<std::vector<int>> PipePagesToPrint(int choice, const PrintPagesBox& txtPrintPages,
                                                 const PipePageList& list);

}  // namespace fluvanta::reports
