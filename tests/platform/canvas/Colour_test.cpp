#include "platform/canvas/Colour.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fluvanta {
namespace {

// The system colours of the classic Windows scheme, entry by entry, as a
// default desktop of the original showed them (red, green, blue).
TEST(Colours, TheSystemColourTableIsTheClassicScheme) {
    struct Case {
        int index;
        int red, green, blue;
    };
    const Case cases[] = {
        {COLOR_SCROLLBAR, 212, 208, 200},
        {COLOR_BACKGROUND, 58, 110, 165},
        {COLOR_ACTIVECAPTION, 10, 36, 106},
        {COLOR_INACTIVECAPTION, 128, 128, 128},
        {COLOR_MENU, 212, 208, 200},
        {COLOR_WINDOW, 255, 255, 255},
        {COLOR_WINDOWFRAME, 0, 0, 0},
        {COLOR_MENUTEXT, 0, 0, 0},
        {COLOR_WINDOWTEXT, 0, 0, 0},
        {COLOR_CAPTIONTEXT, 255, 255, 255},
        {COLOR_ACTIVEBORDER, 212, 208, 200},
        {COLOR_INACTIVEBORDER, 212, 208, 200},
        {COLOR_APPWORKSPACE, 128, 128, 128},
        {COLOR_HIGHLIGHT, 10, 36, 106},
        {COLOR_HIGHLIGHTTEXT, 255, 255, 255},
        {COLOR_BTNFACE, 212, 208, 200},
        {COLOR_BTNSHADOW, 128, 128, 128},
        {COLOR_GRAYTEXT, 128, 128, 128},
        {COLOR_BTNTEXT, 0, 0, 0},
        {COLOR_INACTIVECAPTIONTEXT, 212, 208, 200},
        {COLOR_BTNHIGHLIGHT, 255, 255, 255},
        {COLOR_3DDKSHADOW, 64, 64, 64},
        {COLOR_3DLIGHT, 212, 208, 200},
        {COLOR_INFOTEXT, 0, 0, 0},
        {COLOR_INFOBK, 255, 255, 225},
        {25, 181, 181, 181},
        {COLOR_HOTLIGHT, 0, 0, 128},
        {COLOR_GRADIENTACTIVECAPTION, 166, 202, 240},
        {COLOR_GRADIENTINACTIVECAPTION, 192, 192, 192},
        {COLOR_MENUHILIGHT, 49, 106, 197},
        {COLOR_MENUBAR, 236, 233, 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::uint32_t expected = std::uint32_t(c.red + 256 * c.green + 65536 * c.blue);
        EXPECT_EQ(GetSysColor(c.index), expected);
        // Both spellings of the system colour: the unsigned constant and the
        // negative 32-bit value a file holds.
        EXPECT_EQ(ResolveColour(SystemColour(c.index)), expected);
        EXPECT_EQ(ResolveColour(std::int32_t(0x80000000u | std::uint32_t(c.index))), expected);
    }
}

// Which values are system colours, and what a value outside the table or
// above the colour range gives: black, as Windows answers an unknown index.
TEST(Colours, ValuesOutsideTheColourRangeAreSystemColours) {
    struct Case {
        Colour value;
        bool system;
        std::uint32_t painted;
    };
    const Case cases[] = {
        {0, false, 0},
        {0xFFFFFF, false, 0xFFFFFF},                      // white, the last plain colour
        {RGB(255, 128, 0), false, 0x0080FF},              // orange of a bad value
        {0x1000000, true, GetSysColor(COLOR_SCROLLBAR)},  // just above: index 0
        {-1, true, 0},                                    // index 0xFFFF: none
        {std::int32_t(0x8000001F), true, 0},              // past the last entry (30)
        {std::int32_t(0x8000001E), true, GetSysColor(COLOR_MENUBAR)},
        {std::int32_t(0x80010005), true, GetSysColor(COLOR_WINDOW)},  // the low 16 bits pick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsSystemColour(c.value), c.system);
        EXPECT_EQ(ResolveColour(c.value), c.painted);
    }
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetSysColor(30), GetSysColor(COLOR_MENUBAR));
    EXPECT_EQ(RedOf(0x00C08040), 0x40);
    EXPECT_EQ(GreenOf(0x00C08040), 0x80);
    EXPECT_EQ(BlueOf(0x00C08040), 0xC0);
}

}  // namespace
}  // namespace fluvanta
