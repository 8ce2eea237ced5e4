#include "common/window/MainLayout.h"

#include <cmath>

#include "platform/runtime/Numbers.h"

namespace fluvanta {

namespace {

// Whole twips of a single-precision result, halves to even.
double Whole(float v) { return RoundHalfEven(static_cast<double>(v)); }

void PlaceToolbarRow(MainLayout& l, const LayoutMetrics& m, int last) {
    double left = 60;
    for (int i = 1; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        l.toolbar[k] = {left, 0, m.toolbarWidth[k], m.toolbarHeight[k]};
        left = left + m.toolbarWidth[k] + 30;
    }
    l.frameGround = {left, 0, m.frameGroundWidth, l.frameGround.height};
    l.frameCad = {left + m.frameGroundWidth + 30, 0, m.frameCadWidth, l.frameCad.height};
}

// Splitter, grid and their heights below a plan of known top and height.
void PlaceBelowPlan(MainLayout& l, const LayoutMetrics& m) {
    l.resizebar.height = m.resizebarHeight;
    l.resizebar.top = Whole(static_cast<float>(l.picMain.height + l.picMain.top + 1));
    l.fpS.top = Whole(static_cast<float>(l.resizebar.height + l.resizebar.top + 1));
    l.fpS.height = std::fabs(l.fpS.top - 1 - l.statusBar.top);
}

}  // namespace

double WorkingHeight(const LayoutMetrics& m) {
    const float w = static_cast<float>(m.scaleHeight) - static_cast<float>(m.resizebarHeight) -
                    static_cast<float>(m.toolbarHeight[1]) - 4.0f - static_cast<float>(m.statusBarHeight);
    return Whole(w);
}

MainLayout ResizeLayout(const MainLayout& current, const LayoutMetrics& m, float planRatio) {
    MainLayout l = current;
    l.picMain.width = RoundHalfEven(m.scaleWidth);
    l.resizebar.left = l.picMain.left - 10000;
    l.resizebar.width = l.picMain.width + 20000;
    l.fpS.width = l.picMain.width;
    const double w = WorkingHeight(m);
    PlaceToolbarRow(l, m, 4);
    l.statusBar = {0, m.scaleHeight - m.statusBarHeight, m.scaleWidth, m.statusBarHeight};
    l.picMain.top = Whole(static_cast<float>(m.toolbarHeight[1]) + 30.0f);
    l.picMain.height = Whole(std::fabs(planRatio * static_cast<float>(w)));
    PlaceBelowPlan(l, m);
    l.msgPanelWidth = l.picMain.width / 2;
    return l;
}

ArrangedLayout ArrangeLayout(const MainLayout& current, const LayoutMetrics& m, float startRatio) {
    MainLayout l = current;
    const double w = WorkingHeight(m);
    PlaceToolbarRow(l, m, 3);
    l.statusBar = {0, m.scaleHeight - m.statusBarHeight, m.scaleWidth, m.statusBarHeight};
    l.picMain.top = Whole(static_cast<float>(m.toolbarHeight[1]) + 1.0f);
    l.picMain.height = Whole(std::fabs(startRatio * static_cast<float>(w)));
    PlaceBelowPlan(l, m);
    l.picMain.left = 0;
    l.fpS.left = 0;
    l.picMain.width = m.scaleWidth;
    l.fpS.width = l.picMain.width;
    l.resizebar.left = l.picMain.left - 10000;
    ArrangedLayout out;
    out.layout = l;
    const double share = m.scaleHeight - m.toolbarHeight[1] - m.resizebarHeight - 4 - m.statusBarHeight;
    // A window that has no room below its toolbars yet (not laid out) has no
    // share to measure: the ratio read at start-up stays, never a negative
    // one that would be saved at exit and leave the next start a strip.
    out.planRatio = share > 0 ? static_cast<float>(l.picMain.height / share) : startRatio;
    return out;
}

namespace {
// A window with no height left for plan and worksheets has no share to
// give: 0, which the caller takes as "keep the plan's share as it was"
// (never an endless or negative ratio, which would be laid out and saved).
float RatioOf(double barTop, const LayoutMetrics& m) {
    const double share = m.scaleHeight - m.toolbarHeight[1] - m.resizebarHeight - m.statusBarHeight - 4;
    if (!(share > 0)) return 0;
    return static_cast<float>(barTop / share);
}
}  // namespace

SplitterDrop SplitterDropOnPlan(const MainLayout& /*current*/, const LayoutMetrics& m, double yInPlan,
                                double grabY) {
    SplitterDrop d;
    d.barTop = std::fabs(yInPlan) - grabY;
    if (d.barTop <= 0) d.barTop = 3;
    d.planRatio = RatioOf(d.barTop, m);
    return d;
}

SplitterDrop SplitterDropOnGrid(const MainLayout& current, const LayoutMetrics& m, double yInGrid, double grabY) {
    SplitterDrop d;
    d.barTop = current.picMain.height + 2 + m.resizebarHeight - grabY + yInGrid;
    if (d.barTop >= current.statusBar.top) d.barTop = current.statusBar.top - m.resizebarHeight - 1;
    d.planRatio = RatioOf(d.barTop, m);
    return d;
}

}  // namespace fluvanta
