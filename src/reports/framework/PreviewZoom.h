#pragma once
// Zoom and pan of a report window's page preview.
//
// The preview picture stands in the preview frame at (panOffsetX,
// panOffsetY), both 0 or negative while the picture overhangs the frame;
// sizes and offsets are in the frame's twips. The picture shows the whole
// printable page (pageWidth x pageHeight page twips) at one of three zoom
// levels: 0 "(height)" fits the frame's height, 1 "(width)" the frame's
// width, 2 "(100%)" the page at its own size. The height follows the page's
// own proportions (pageHeight / pageWidth), so a landscape page previews
// landscape.
//
// Pan: with the pan button down, a left drag on the picture moves it when
// the button comes up (no dragging feedback). The drag is measured in the
// picture's own coordinates (page twips) and turned into frame twips at the
// picture's scale, so the page follows the mouse whatever the zoom. The
// picture's bottom never rises above the frame's bottom, nor its right edge
// left of the frame's right edge while it is wider than the frame, and its
// top-left corner never comes down or right of the frame's.
#include <string>

namespace fluvanta::reports {

class PreviewZoom {
public:
    static constexpr int kMaxZoomLevel = 2;

    int zoomLevel() const { return zoomLevel_; }
    bool zoomInEnabled() const { return zoomLevel_ < kMaxZoomLevel; }
    bool zoomOutEnabled() const { return zoomLevel_ > 0; }
    // "(height)", "(width)" or "(100%)": the zoom box's text.
    std::string zoomText() const;

    // A zoom step: the level moves by one within 0..2, the pan offsets go
    // back to 0 and pan mode ends. False when the level could not move.
    bool zoomIn();
    bool zoomOut();

    bool panMode() const { return panMode_; }
    void setPanMode(bool on) { panMode_ = on; }

    double panOffsetX() const { return panOffsetX_; }
    double panOffsetY() const { return panOffsetY_; }

    // The picture's size for the frame and page at the current level.
    void pictureSize(double frameWidth, double frameHeight, double pageWidth, double pageHeight, double& width,
                     double& height) const;

    // The mouse on the picture in pan mode, in the picture's own coordinates
    // (page twips). Outside pan mode nothing happens.
    void mouseDown(int button, double x, double y);
    // Left button up: the picture moves by the drag; right button up ends
    // pan mode. True when the offsets or the mode changed (the caller lays
    // the preview out again).
    bool mouseUp(int button, double x, double y, double frameWidth, double frameHeight, double pageWidth,
                 double pageHeight);

private:
    int zoomLevel_ = 0;
    bool panMode_ = false;
    double panOffsetX_ = 0, panOffsetY_ = 0;
    double panStartX_ = 0, panStartY_ = 0;
};

}  // namespace fluvanta::reports
