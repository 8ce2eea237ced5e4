#pragma once
// Where the main window's controls stand: toolbars in one row at the top
// with the background-model list beside them, the plan picture, the splitter
// bar, the worksheet grid and the status bar at the bottom. Pure arithmetic
// over the sizes the window reports; the window applies the result.
//
// All sizes and places are twips. The working height W is the inner height
// less the splitter bar, the first toolbar, 4 twips and the status bar,
// rounded to a whole number (halves to even) after single-precision
// arithmetic. The plan takes planRatio of W; the worksheets the rest.
#include <array>

#include "common/TwipsRect.h"

namespace fluvanta {

// The sizes the window gives the layout.
struct LayoutMetrics {
    double scaleWidth = 0;   // inner width
    double scaleHeight = 0;  // inner height
    std::array<double, 5> toolbarWidth{};   // index 1..4
    std::array<double, 5> toolbarHeight{};  // index 1..4
    double frameGroundWidth = 0;
    double frameCadWidth = 0;
    double statusBarHeight = 0;
    double resizebarHeight = 60;
};

// Every placed control. Controls a layout step does not place keep what they
// had.
struct MainLayout {
    std::array<TwipsRect, 5> toolbar{};  // index 1..4
    TwipsRect frameGround;
    TwipsRect frameCad;
    TwipsRect picMain;
    TwipsRect resizebar;
    TwipsRect fpS;
    TwipsRect statusBar;
    double msgPanelWidth = 0;  // the status panel "msg"
    bool operator==(const MainLayout&) const = default;
};

// W, as above.
double WorkingHeight(const LayoutMetrics& m);

// The placement of every resize (the window is not minimised): the plan is
// as wide as the window, the splitter spans it with 10000 twips to spare on
// each side, the toolbars and the model list follow each other 30 twips
// apart from left 60, the plan starts 30 twips below the first toolbar's
// height and takes |planRatio| x W, then the splitter (1 twip below), the
// grid (1 twip below the splitter) down to the status bar, which stands at
// the bottom. The "msg" panel is half the plan's width.
MainLayout ResizeLayout(const MainLayout& current, const LayoutMetrics& m, float planRatio);

// The first placement, while the window loads: as ResizeLayout with the
// start ratio, except that the plan starts 1 twip below the first toolbar,
// the fourth toolbar is not moved (the model list follows the third), the
// plan and grid stand at left 0; and the ratio the window keeps from then on.
struct ArrangedLayout {
    MainLayout layout;
    float planRatio = 0;
};
ArrangedLayout ArrangeLayout(const MainLayout& current, const LayoutMetrics& m, float startRatio);

// The splitter dropped on the plan at `yInPlan` twips below the plan's top,
// grabbed `grabY` twips below the bar's top: the bar's new top (3 when it
// would not be above 0) and the ratio it gives (the bar's top over the
// height left for plan and grid). The window is laid out again only when
// the ratio is greater than 0.
struct SplitterDrop {
    double barTop = 0;
    float planRatio = 0;
};
SplitterDrop SplitterDropOnPlan(const MainLayout& current, const LayoutMetrics& m, double yInPlan, double grabY);
// The same dropped on the grid at `yInGrid` twips below the grid's top; the
// bar is kept one twip above the status bar.
SplitterDrop SplitterDropOnGrid(const MainLayout& current, const LayoutMetrics& m, double yInGrid, double grabY);

}  // namespace fluvanta
