#include "common/drawing/PictureScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fluvanta {

namespace {
// Below this area the widened rectangle cannot be shown.
constexpr double kMinFitArea = 0.00001;
// Extents this large are not set (1e38 marks them).
constexpr double kUnsetExtent = 1e20;
// Each colour part within this distance of the background's is close.
constexpr int kCloseColour = 50;

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

void FitPictureToExtents(Canvas& box, double minX, double maxX, double minY, double maxY,
                         double marginPercent) {
    box.Scale();
    const double boxW = box.ScaleWidth();
    const double boxH = box.ScaleHeight();
    if (boxW * boxH == 0) return;
    const double f = marginPercent / 100.0;
    double mx = (maxX - minX) * f;
    double my = (maxY - minY) * f;
    if (mx == 0) mx = my;
    if (my == 0) my = mx;
    const double W = maxX - minX + 2 * mx;
    const double H = maxY - minY + 2 * my;
    if (W * H < kMinFitArea) return;
    // Infinite extents give sides that are no number: none can be fitted.
    if (!(std::fabs(W) < kUnsetExtent) || !(std::fabs(H) < kUnsetExtent)) return;
    const double cx = minX - mx + W / 2;
    const double cy = minY - my + H / 2;
    if (std::fabs(W / boxW) > std::fabs(H / boxH)) {
        box.setScaleWidth(W);
        box.setScaleLeft(minX - mx);
        box.setScaleHeight(-sign(H) * W * boxH / boxW);
        box.setScaleTop(cy - box.ScaleHeight() / 2);
    } else {
        box.setScaleWidth(boxW * std::fabs(H) / boxH);
        box.setScaleLeft(cx - box.ScaleWidth() / 2);
        box.setScaleHeight(-H);
        box.setScaleTop(maxY + my);
    }
}

void FitPictureKeepingView(Canvas& box, double minX, double maxX, double minY, double maxY,
                           double marginPercent) {
    const bool hadView = box.ScaleMode() == vbUser;
    const double left = box.ScaleLeft(), top = box.ScaleTop();
    const double right = left + box.ScaleWidth(), bottom = top + box.ScaleHeight();
    FitPictureToExtents(box, minX, maxX, minY, maxY, marginPercent);
    if (hadView && box.ScaleMode() != vbUser) box.Scale(left, top, right, bottom);
}

Colour ContrastColour(Colour colour, Colour background, bool keepColour) {
    if (keepColour) return colour;
    // As 32-bit signed values: a system colour is negative here.
    const auto c = std::int32_t(std::uint32_t(colour));
    const auto b = std::int32_t(std::uint32_t(background));
    auto parts = [](std::int32_t v, int out[3]) {
        out[0] = v % 256;
        out[1] = (v / 256) % 256;
        out[2] = (v / 256) / 256;
    };
    int cp[3], bp[3];
    parts(c, cp);
    parts(b, bp);
    for (int i = 0; i < 3; ++i)
        if (cp[i] < bp[i] - kCloseColour || cp[i] > bp[i] + kCloseColour) return colour;
    return Colour((255 - cp[0]) + 256 * (255 - cp[1]) + 65536 * (255 - cp[2]));
}

Colour FadeColour(Colour colour, float percent) {
    const double value = IsSystemColour(colour) ? double(ResolveColour(colour)) : double(colour);
    if (percent >= 100) return Colour(value);
    const double blue = std::floor(value / 256 / 256);
    const double green = std::floor(value / 256 - blue * 256);
    const double red = RoundToPixel(value - (blue * 256 + green) * 256);
    auto fade = [percent](double part) {
        const float v = 255.0f - (255.0f - float(part)) * percent / 100.0f;
        return std::clamp(int(RoundToPixel(v)), 0, 255);
    };
    return RGB(fade(red), fade(green), fade(blue));
}

void DrawQuadrilateral(Canvas& box, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, Colour colour) {
    box.Line(x1, y1, x2, y2, colour);
    box.Line(x2, y2, x3, y3, colour);
    box.Line(x3, y3, x4, y4, colour);
    box.Line(x4, y4, x1, y1, colour);
}

}  // namespace fluvanta
