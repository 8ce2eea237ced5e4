#pragma once
// A window's or control's place or size in whole pixels, from a length in
// pixels: the nearest whole pixel (halves away from zero). A length beyond
// any screen (a settings file can hold 1E+300) stands at the farthest pixel a
// widget can have, so that the caller can bring it onto the screen; no number
// at all is 0.
#include <algorithm>
#include <cmath>

namespace fluvanta {

inline int WidgetPixels(double pixels) {
    if (std::isnan(pixels)) return 0;
    constexpr double kFarthest = 16777215;  // Qt's largest widget size
    return static_cast<int>(std::lround(std::clamp(pixels, -kFarthest, kFarthest)));
}

}  // namespace fluvanta
