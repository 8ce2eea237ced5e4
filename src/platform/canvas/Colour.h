#pragma once
// Colours as the program stores them: 32-bit values with red in the low byte
// (0x00BBGGRR). A negative value, or one above 0xFFFFFF, is a system colour:
// 0x80000000 | index, where the index (low 16 bits) picks an entry of the one
// system colour table below (the classic Windows scheme). Colour arguments are
// 64-bit so that both spellings of a system colour reach us intact: a negative
// 32-bit value read from a file, and an unsigned literal such as 0x8000000F.
#include <cstdint>

namespace fluvanta {

using Colour = std::int64_t;

// System colour indexes used by the program (the values of the Windows table).
enum SysColourIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The system colour of an entry of the table (0x00BBGGRR); 0 (black) for an
// index outside it, as the Windows call answers.
std::uint32_t GetSysColor(int index);

// True for a value that names a system colour rather than an RGB value.
constexpr bool IsSystemColour(Colour c) { return c < 0 || c > 0xFFFFFF; }

// The RGB value to paint with: system colours resolved through GetSysColor
// (index = low 16 bits), plain colours unchanged.
std::uint32_t ResolveColour(Colour c);

// The system colour value for an index (0x80000000 | index), as the run time's
// constants such as vbButtonFace give it.
constexpr Colour SystemColour(int index) { return Colour(0x80000000u) | index; }

constexpr Colour RGB(int red, int green, int blue) {
    return Colour((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(std::uint32_t rgb) { return int(rgb & 0xFF); }
constexpr int GreenOf(std::uint32_t rgb) { return int((rgb >> 8) & 0xFF); }
constexpr int BlueOf(std::uint32_t rgb) { return int((rgb >> 16) & 0xFF); }

}  // namespace fluvanta
