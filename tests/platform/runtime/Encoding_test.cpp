#include "platform/runtime/Encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

using namespace fluvanta;

TEST(Encoding, AllBytesRoundTripThroughUtf8) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::string utf8 = AnsiToUtf8(all);
    EXPECT_EQ(Utf8ToAnsi(utf8), all);
    for (int i = 0; i < 256; ++i) {
        std::string one(1, static_cast<char>(i));
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one) << i;
    }
}

TEST(Encoding, KnownCharacters) {
    EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(AnsiToUtf8("\xB0"), "\xC2\xB0");      // degree sign
    EXPECT_EQ(AnsiToUtf8("\x81"), "\xC2\x81");      // undefined byte: U+0081
    EXPECT_EQ(AnsiToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
    EXPECT_EQ(AnsiToCodePoint(0x92), U'\u2019');
    EXPECT_EQ(AnsiToCodePoint(0x8D), U'\u008D');
    EXPECT_EQ(AnsiFromCodePoint(U'\u2014'), '\x97');
    EXPECT_EQ(AnsiFromCodePoint(U'\u00E9'), '\xE9');
}

TEST(Encoding, UnmappableAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToAnsi("a\xE2\x88\x9A" "b"), "a?b");        // square root sign
    EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80"), "?");            // emoji
    EXPECT_EQ(Utf8ToAnsi("\xC2\x80"), "?");                    // U+0080 has no byte
    EXPECT_EQ(Utf8ToAnsi("x\xC3"), "x?");                      // cut short
    EXPECT_EQ(Utf8ToAnsi("\xC0\xAF"), "??");                   // overlong
    EXPECT_EQ(Utf8ToAnsi("\xED\xA0\x80"), "???");              // surrogate
    EXPECT_EQ(Utf8ToAnsi("\xFF" "A"), "?A");
    EXPECT_EQ(Utf8ToAnsi("\xC3" "A"), "?A");                  // lead byte without its follower
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82" "A"), "??A");             // three-byte sequence cut by a letter
    EXPECT_EQ(Utf8ToAnsi("\xF4\x8F\xBF\xBF" "A"), "?A");       // U+10FFFF: one character, unmappable
    EXPECT_EQ(Utf8ToAnsi("\xF4\x90\x80\x80"), "????");         // past U+10FFFF: four bad bytes
}

// A file's bytes as text: UTF-8 only behind its byte order mark.
TEST(Encoding, FileBytesAreUtf8OnlyBehindTheByteOrderMark) {
    struct Case {
        std::string bytes, text;
        std::size_t lost;
    } cases[] = {
        {"\xEF\xBB\xBF" "Caf\xC3\xA9,12.5\r\n", "Caf\xE9,12.5\r\n", 0},
        {"\xEF\xBB\xBF" "a\xE2\x88\x9A" "b", "a?b", 1},
        {"\xEF\xBB\xBF", "", 0},
        {"Caf\xE9,12.5\r\n", "Caf\xE9,12.5\r\n", 0},      // Windows-1252 as it is
        {"Caf\xC3\xA9", "Caf\xC3\xA9", 0},                // no mark: no conversion
        {"\xEF\xBB" "A", "\xEF\xBB" "A", 0},              // half a mark is text
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF", 0},           // a mark later on is text
        {"", "", 0},
    };
    for (const Case& c : cases) {
        std::size_t lost = 0;
        EXPECT_EQ(TextOfFileBytes(c.bytes, &lost), c.text) << c.bytes;
        EXPECT_EQ(lost, c.lost) << c.bytes;
    }
}

// Every byte against the system's own Windows-1252 converter, which knows
// nothing of this table; the five bytes it leaves undefined stand for the
// control characters of their own number.
TEST(Encoding, EveryByteAgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP1252 converter on this system";
    for (int i = 0; i < 256; ++i) {
        char in = static_cast<char>(i);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::string one(1, in);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            EXPECT_TRUE(i == 0x81 || i == 0x8D || i == 0x8F || i == 0x90 || i == 0x9D) << i;
            EXPECT_EQ(AnsiToCodePoint(static_cast<unsigned char>(i)), static_cast<char32_t>(i)) << i;
            continue;
        }
        const std::string expected(out, static_cast<std::size_t>(outPtr - out));
        EXPECT_EQ(AnsiToUtf8(one), expected) << i;
        std::size_t lost = 0;
        EXPECT_EQ(Utf8ToAnsi(expected, &lost), one) << i;
        EXPECT_EQ(lost, 0u) << i;
    }
    iconv_close(cd);
}
