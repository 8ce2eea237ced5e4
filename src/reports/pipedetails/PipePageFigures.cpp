#include "reports/pipedetails/PipePageFigures.h"

#include <cmath>

#include "network/library/DefinitionRecords.h"
#include "network/worksheets/PipeArcs.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "reports/pipedetails/PipePageList.h"

namespace fluvanta::reports {

namespace {
// Doublings of a radius beyond which an arc is as good as straight.
constexpr int kMaxDoublings = 60;

// How far an arc of radius R bulges beyond its chord: (c/2)^2 / (|R| +
// sqrt(R^2 - (c/2)^2)), worked without squaring R, so that a radius of
// 1e300 neither overflows nor loses the bulge in the size of its centre's
// coordinates. Two ends at one point bulge nothing.
double ArcBulge(double chord, double R) {
    const double half = chord / 2, k = half / std::abs(R);
    return half * k / (1 + std::sqrt((1 - k) * (1 + k)));
}
}  // namespace

double DrawnPipeLength(double pipeLength, double upperLength, double upperWall, double lowerLength,
                       double lowerWall) {
    return static_cast<float>(pipeLength + (upperLength * 0.5 + upperWall) + (lowerLength * 0.5 + lowerWall) + 6);
}

double AutomaticPlotScale(double drawnLength, double frameHeight, double twipsPerUnit) {
    if (!(drawnLength > 0) || !(twipsPerUnit > 0)) return 0;
    const double r = (frameHeight / twipsPerUnit) / drawnLength;
    return r > 0 ? 1 / r : 0;
}

double NearestPlotScale(double plotScale, double step) {
    // Only a whole step above nothing moves the scale (a step typed below
    // it would draw the plan beyond its frame).
    const double n = RoundHalfEven(step);
    if (!(n > 0) || !std::isfinite(n)) return plotScale;
    const double rounded = RoundHalfEven(plotScale);
    return (std::floor(rounded / n) + 1) * n;
}

std::vector<std::string> PlotScaleList(double plotScale) {
    std::vector<std::string> list = {"auto", "nearest..."};
    const double smallest = RoundHalfEven(plotScale);
    for (long long n : {1LL, 5LL, 10LL, 20LL, 50LL, 100LL, 200LL, 500LL, 1000LL, 2000LL, 5000LL})
        if (static_cast<double>(n) >= smallest) list.push_back("1:" + std::to_string(n));
    return list;
}

GradientFigure PipeGradient(double planLength, double upOutlet, double downInlet) {
    GradientFigure g;
    if (!(planLength > 0)) {
        g.text = "not known";
        return g;
    }
    g.known = true;
    const double fall = upOutlet - downInlet;
    if (fall == 0) {
        g.text = "level (0.000%)";
        return g;
    }
    g.n = planLength / std::abs(fall);
    g.percent = fall / planLength * 100;
    g.text = "1:" + Format(g.n, "0.000") + " (" + Format(g.percent, "0.000") + "%)" + (fall < 0 ? " adverse" : "");
    return g;
}

PipeArcChoice CalcPipeArc(double pipeRadius, double upEast, double upNorth, double downEast, double downNorth,
                          double deepTrenchWidth, double boxWidth) {
    PipeArcChoice c;
    double R = pipeRadius;
    if (R == 0) return c;
    double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (!ArcFromChord(upEast, upNorth, downEast, downNorth, R, arcLength, b1, b2, cx, cy, chord, sweep)) return c;
    // Twice the bulge beyond the chord plus the whole trench width.
    const auto need = [&] { return 2 * (ArcBulge(chord, R) + 0.5 * deepTrenchWidth); };
    // A box no wider than the trench itself fits no arc however flat: the
    // pipe is drawn straight, and not to scale.
    if (!(boxWidth > deepTrenchWidth)) {
        c.notToScale = true;
        return c;
    }
    int doublings = 0;
    while (boxWidth < need()) {
        if (++doublings > kMaxDoublings) {
            c.notToScale = true;
            return c;
        }
        R *= 2;
        c.notToScale = true;
        if (!ArcFromChord(upEast, upNorth, downEast, downNorth, R, arcLength, b1, b2, cx, cy, chord, sweep)) return c;
    }
    c.arcRadius = R;
    return c;
}

std::array<double, 4> TravellerRows(double H, const PipeDetails& p) {
    return {H + p.pWallWidth + p.pBedDepth, H + p.pWallWidth, H, H - (p.pInternalDia + p.pWallWidth)};
}

std::optional<std::vector<int>> PipePagesToPrint(int choice, const PrintPagesBox& txtPrintPages,
                                                 const PipePageList& list) {
    std::vector<int> selected;
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].selected) selected.push_back(static_cast<int>(i + 1));
    // The current page is the current row's position, whatever its page text
    // says after a sort.
    return PagesToPrint(choice, txtPrintPages, static_cast<int>(list.rows.size()), list.current, selected);
}

}  // namespace fluvanta::reports
