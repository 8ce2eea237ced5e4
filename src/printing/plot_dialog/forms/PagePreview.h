#pragma once
// The picture of the plot dialog's page, shared by the dialog and its full
// preview window: the printable page in page coordinates (thousandths of the
// plan unit, y up, 2 % to spare), its outline, a custom banner drawn as it
// prints (recorded at the printer's resolution and played back at the
// picture's), the key plan in the banner's key box, and one picture per plot
// window, holding the plan when asked for. The windows' frames are grey;
// MarkCurrentWindow marks the current one blue on a copy.
#include <QImage>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

#include "plan/drawing/RedrawPlan.h"

namespace fluvanta {

class Grid;
class PlotDialog;
struct BannerNoteTexts;

struct PagePreviewPicture {
    QImage image;
    // Each plot window's picture on the image (index = window).
    std::vector<QRect> windows;
    // Page coordinates of an image pixel.
    double scaleLeft = 0, scaleTop = 0, scaleWidth = 1, scaleHeight = 1;
    // The user extents the plan picture of window 0 was drawn at.
    std::array<double, 4> window0Extents{};
    double pageX(double px) const { return scaleLeft + px * scaleWidth / image.width(); }
    double pageY(double py) const { return scaleTop + py * scaleHeight / image.height(); }
};

// Draws the page of `dialog` on an image of `room` pixels. drawPlan: the
// plan in every plot window's picture (else the pictures stay empty);
// `view0` a zoomed view of window 0 (its frame's extents).
PagePreviewPicture DrawPagePreviewImage(PlotDialog& dialog, QSize room, const Grid* grid,
                                        const PlanLayerSwitches& show, const BannerNoteTexts& texts, bool drawPlan,
                                        const std::optional<std::array<double, 4>>& view0);

// The picture with the current plot window's frame in blue.
QImage MarkCurrentWindow(const PagePreviewPicture& picture, int window);

}  // namespace fluvanta
