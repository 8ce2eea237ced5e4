#include "platform/canvas/Colour.h"

#include <array>

namespace fluvanta {

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return std::uint32_t(RGB(r, g, b)); }

// The classic grey scheme: the colours a user of the original saw on a default
// desktop, so that "button face" fills and "window text" pens look familiar.
constexpr std::array<std::uint32_t, 31> kSysColours = {
    rgb(212, 208, 200),  // 0 scroll bar
    rgb(58, 110, 165),   // 1 desktop
    rgb(10, 36, 106),    // 2 active caption
    rgb(128, 128, 128),  // 3 inactive caption
    rgb(212, 208, 200),  // 4 menu
    rgb(255, 255, 255),  // 5 window
    rgb(0, 0, 0),        // 6 window frame
    rgb(0, 0, 0),        // 7 menu text
    rgb(0, 0, 0),        // 8 window text
    rgb(255, 255, 255),  // 9 caption text
    rgb(212, 208, 200),  // 10 active border
    rgb(212, 208, 200),  // 11 inactive border
    rgb(128, 128, 128),  // 12 application workspace
    rgb(10, 36, 106),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(212, 208, 200),  // 15 button face
    rgb(128, 128, 128),  // 16 button shadow
    rgb(128, 128, 128),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(212, 208, 200),  // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(64, 64, 64),     // 21 3-D dark shadow
    rgb(212, 208, 200),  // 22 3-D light
    rgb(0, 0, 0),        // 23 tooltip text
    rgb(255, 255, 225),  // 24 tooltip background
    rgb(181, 181, 181),  // 25 (unused slot)
    rgb(0, 0, 128),      // 26 hot-tracked item
    rgb(166, 202, 240),  // 27 active caption gradient
    rgb(192, 192, 192),  // 28 inactive caption gradient
    rgb(49, 106, 197),   // 29 menu highlight
    rgb(236, 233, 216),  // 30 menu bar
};
}  // namespace

std::uint32_t GetSysColor(int index) {
    if (index < 0 || index >= int(kSysColours.size())) return 0;
    return kSysColours[std::size_t(index)];
}

std::uint32_t ResolveColour(Colour c) {
    if (IsSystemColour(c)) return GetSysColor(int(c & 0xFFFF));
    return std::uint32_t(c);
}

}  // namespace fluvanta
