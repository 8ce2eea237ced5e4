#include "reports/framework/PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace fluvanta::reports {

std::string PreviewZoom::zoomText() const {
    switch (zoomLevel_) {
        case 0: return "(height)";
        case 1: return "(width)";
        default: return "(100%)";
    }
}

bool PreviewZoom::zoomIn() {
    if (zoomLevel_ >= kMaxZoomLevel) return false;
    ++zoomLevel_;
    panOffsetX_ = panOffsetY_ = 0;
    panMode_ = false;
    return true;
}

bool PreviewZoom::zoomOut() {
    if (zoomLevel_ <= 0) return false;
    --zoomLevel_;
    panOffsetX_ = panOffsetY_ = 0;
    panMode_ = false;
    return true;
}

void PreviewZoom::pictureSize(double frameWidth, double frameHeight, double pageWidth, double pageHeight,
                              double& width, double& height) const {
    const double aspect = pageWidth > 0 && pageHeight > 0 ? pageHeight / pageWidth : std::sqrt(2.0);
    switch (zoomLevel_) {
        case 0:
            height = std::min(frameHeight, pageHeight);
            width = height / aspect;
            break;
        case 1:
            width = std::min(frameWidth, pageWidth);
            height = width * aspect;
            break;
        default:
            width = pageWidth;
            height = width * aspect;
            break;
    }
}

void PreviewZoom::mouseDown(int button, double x, double y) {
    if (!panMode_ || button != 1) return;
    panStartX_ = x;
    panStartY_ = y;
}

bool PreviewZoom::mouseUp(int button, double x, double y, double frameWidth, double frameHeight, double pageWidth,
                          double pageHeight) {
    if (!panMode_) return false;
    if (button == 2) {
        panMode_ = false;
        return true;
    }
    if (button != 1) return false;
    double w = 0, h = 0;
    pictureSize(frameWidth, frameHeight, pageWidth, pageHeight, w, h);
    const double kx = pageWidth > 0 ? w / pageWidth : 1;
    const double ky = pageHeight > 0 ? h / pageHeight : 1;
    const double dx = (x - panStartX_) * kx;
    const double dy = (y - panStartY_) * ky;
    if (panOffsetY_ <= 0) {
        panOffsetY_ = std::nearbyint(panOffsetY_ + dy);
        if (panOffsetY_ > 0) panOffsetY_ = 0;
    }
    // The bottom stays on or below the frame's bottom (a picture shorter than
    // the frame sits at the frame's bottom).
    if (panOffsetY_ + h < frameHeight) panOffsetY_ = std::nearbyint(frameHeight - h);
    if (panOffsetX_ <= 0) {
        panOffsetX_ = std::nearbyint(panOffsetX_ + dx);
        if (panOffsetX_ > 0) panOffsetX_ = 0;
    }
    if (w > frameWidth && panOffsetX_ + w < frameWidth) panOffsetX_ = std::nearbyint(frameWidth - w);
    return true;
}

}  // namespace fluvanta::reports
