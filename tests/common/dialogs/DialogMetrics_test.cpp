// Text measures without a font: 90 twips a character, 195 a line, so that a
// box 900 twips wide holds ten characters a line.
#include "common/dialogs/DialogMetrics.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(FixedDialogMetrics, WidthIsTheWidestLineAndHeightCountsTheLines) {
    const FixedDialogMetrics m;
    EXPECT_DOUBLE_EQ(m.textWidth(""), 0);
    EXPECT_DOUBLE_EQ(m.textWidth("MH12"), 4 * 90);
    EXPECT_DOUBLE_EQ(m.textWidth("abcdef\r\nab\nabc"), 6 * 90);  // a CR before the break is no character
    EXPECT_DOUBLE_EQ(m.textHeight("one"), 195);
    EXPECT_DOUBLE_EQ(m.textHeight("a\nb\r\nc"), 3 * 195);
    EXPECT_DOUBLE_EQ(m.textHeight("a\r\n"), 2 * 195);  // the empty line after the break counts
    EXPECT_DOUBLE_EQ(m.screenWidth(), 19200);
    EXPECT_DOUBLE_EQ(m.screenHeight(), 10800);
}

TEST(FixedDialogMetrics, WrappedHeightBreaksAtBlanksAndCutsWordsTooLongForALine) {
    const FixedDialogMetrics m;
    struct Case {
        const char* text;
        double width;
        int lines;
    };
    const Case cases[] = {
        {"", 900, 1},
        {"abcd efghi", 900, 1},                    // ten characters fill the line exactly
        {"abcde fghij", 900, 2},                   // eleven: the second word goes down
        {"abc def ghi jkl", 900, 2},               // "abc def" / "ghi jkl"
        {"abcdefghijklmnopqrst", 900, 2},          // a word of twenty: two full lines
        {"abcdefghijklmnopqrstuvwxy", 900, 3},     // twenty-five: 10, 10 and 5
        {"abcdefghijklmnopqrstuvwxy z", 900, 3},   // "z" joins the five left over
        {"abcdefghijklmnopqrstuvwxy zzzzz", 900, 4},  // "zzzzz" does not: 5 + 1 + 5 is eleven
        {"ab\r\ncd efghij klm", 900, 3},           // each line wraps on its own
        {"abcdefghij\r\nab", 900, 2},              // the CR takes no place on the full line
        {"abcdefghij ", 900, 1},                   // nor does a blank after it
        {"abc", 50, 3},                            // narrower than a character: one a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(m.wrappedHeight(c.text, c.width), c.lines * 195.0);
    }
}

}  // namespace
}  // namespace fluvanta
