#include "sections/live/SectionWindowLayout.h"

namespace fluvanta::sections {

SectionWindowLayout LayOutSectionWindow(const SectionWindowMetrics& m, double infoProp) {
    SectionWindowLayout out;
    const double w = m.insideWidth, h = m.insideHeight;
    if (w > 200) {
        out.pictureWidthSet = true;
        if (!m.listVisible) {
            out.pictureWidth = w;
        } else {
            out.infoPlaced = true;
            out.splitter.left = w * infoProp;
            out.splitter.top = m.insideTop - 500;
            out.splitter.width = m.splitterWidth;
            out.pictureWidth = out.splitter.left;
            const double beside = out.splitter.left + m.splitterWidth;
            out.list.left = beside;
            out.list.width = m.outsideWidth - (m.splitterWidth + out.pictureWidth);
            out.grid.left = beside;
            out.grid.width = w - (m.splitterWidth + out.pictureWidth);
            out.splitter.height = h + 1000;
            out.list.top = m.toolbarHeight + 20;
            out.list.height = m.pictureHeight - 400;
            out.grid.top = m.toolbarHeight + 20;
            out.grid.height = m.pictureHeight - 100;
        }
    }
    const double below = h - m.statusBarHeight - m.toolbarHeight;
    if (below > 200) {
        out.pictureHeightSet = true;
        out.pictureHeight = below;
        out.fullView = true;
        out.list.height = below;
    }
    return out;
}

}  // namespace fluvanta::sections
