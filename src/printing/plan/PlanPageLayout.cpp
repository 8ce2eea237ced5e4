#include "printing/plan/PlanPageLayout.h"

namespace fluvanta {

PlanPageWindow LayOutPlotWindow(const PlotWindowRecord& w, const PlanPageSetting& page) {
    PlanPageWindow out;
    const double s = w.Scale;
    const double t = page.twipsPerUnit;
    const double toPlan = s / t;  // plan units per twip of paper
    out.rotation = w.Rotation;
    out.drawScale = t / s;
    out.x1 = w.OriginX;
    out.y1 = w.OriginY;
    out.x2 = (page.pageWidth - page.leftMargin - page.rightMargin) * toPlan + out.x1;
    out.y2 = (page.pageHeight - page.topMargin - page.bottomMargin) * toPlan + out.y1;

    const int pos = page.drawBanner ? page.bannerPosition : 4;
    const auto& ps = page.plotSpace;
    const double shortStrip = kBannerStripShort * toPlan;
    const double longStrip = kBannerStripLong * toPlan;
    if (pos == 5) {
        if (!page.bannerRotated) {
            out.x2 = (ps[2] - ps[0]) * toPlan + out.x1;
            out.y2 = (ps[3] - ps[1]) * toPlan + out.y1;
        } else {
            out.y2 = (ps[2] - ps[0]) * toPlan + out.y1;
            out.x2 = (ps[3] - ps[1]) * toPlan + out.x1;
        }
    } else if (pos == 2 || pos == 3) {
        (page.rotateBanner ? out.y2 : out.x2) -= longStrip;
    } else if (pos == 0 || pos == 1) {
        (page.rotateBanner ? out.x2 : out.y2) -= shortStrip;
    }

    // The drawing origin: the box's top left corner on the paper's margin
    // corner, or on the corner of the plot space or of the strip.
    out.drawOriginX = out.x1;
    out.drawOriginY = out.y2;
    if (pos == 5) {
        if (!page.bannerRotated) {
            out.drawOriginX = out.x1 - ps[0] * toPlan;
            out.drawOriginY = ps[1] * toPlan + out.y2;
        } else {
            out.drawOriginX = out.x1 - ps[1] * toPlan;
            out.drawOriginY = (page.pageHeight - page.topMargin - page.bottomMargin - ps[2]) * toPlan + out.y2;
        }
    } else if (!page.rotateBanner) {
        if (pos == 1) out.drawOriginY += shortStrip;
        if (pos == 2) out.drawOriginX -= longStrip;
    } else {
        if (pos == 3) out.drawOriginY += longStrip;
        if (pos == 1) out.drawOriginX -= shortStrip;
    }
    out.drawOriginX -= page.leftMargin * toPlan;
    out.drawOriginY += page.topMargin * toPlan;
    return out;
}

}  // namespace fluvanta
