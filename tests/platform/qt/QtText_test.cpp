#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvanta {
namespace {

// Every byte the program's texts can hold reaches a window as its
// Windows-1252 character and comes back from it as the same byte, so a node
// ID or a file name typed or shown in a window is never changed by the trip.
TEST(QtText, EveryWindows1252ByteGoesToItsCharacterAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString shown = toQString(all);
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(fromQString(shown), all);

    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0x41, u'A'},     {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x96, u'\u2013'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xB0, u'\u00B0'}, {0xE9, u'\u00E9'},
        {0xFF, u'\u00FF'}, {0x81, u'\u0081'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(shown.at(c.byte).unicode(), c.character);
    }
}

// A character typed in a window that Windows-1252 has no byte for becomes
// one '?', also one outside the basic plane (two UTF-16 units); the text
// around it is kept.
TEST(QtText, CharactersWithoutAByteBecomeOneQuestionMark) {
    EXPECT_EQ(fromQString(QString::fromUtf8("MH\u03A9 1")), "MH? 1");
    EXPECT_EQ(fromQString(QString::fromUtf8("P\U0001F600Q")), "P?Q");
    EXPECT_EQ(fromQString(QString::fromUtf8("Caf\u00E9 \u20AC5")), "Caf\xE9 \x80" "5");
    EXPECT_EQ(fromQString(QString()), "");
    EXPECT_TRUE(toQString("").isEmpty());
}

}  // namespace
}  // namespace fluvanta
