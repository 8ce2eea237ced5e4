#include "platform/registry/EnvironmentStrings.h"
#include "platform/registry/RegistryFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace fluvanta {
namespace {

using regfile::ParseError;
using regfile::RegKey;

TEST(RegistryFile, ReadsHandWrittenText) {
    const std::string text =
        "; comment\r\n"
        "# another\r\n"
        "\r\n"
        "  [SOFTWARE\\Kyr Surveys]  \r\n"
        "@=sz:\"top\"\r\n"
        "\"List\"=multi_sz:\"a\",\"b\"\r\n"
        "\"Flag\"=dword:0000000A\r\n"
        "\"Blob\"=hex:01,Ff\r\n"
        "\"Odd\"=hex(b):01\r\n"
        "[SOFTWARE\\Caf%e9]\n";
    RegKey root;
    ParseError err;
    ASSERT_TRUE(regfile::parseRegistryText(text, root, err)) << err.line << ": " << err.reason;
    RegKey* k = root.child("software")->child("KYR SURVEYS");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->value("")->text(), "top");
    EXPECT_EQ(k->value("list")->multiStrings(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(k->value("flag")->dwordValue(), 10u);
    EXPECT_EQ(*k->value("blob"), RegValue::binary("\x01\xFF"));
    EXPECT_EQ(k->value("odd")->type, 11u);
    EXPECT_NE(root.child("SOFTWARE")->child("Caf\xE9"), nullptr);
}

TEST(RegistryFile, ReportsTheFirstBadLine) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"\"a\"=sz:\"x\"\n", 1},                 // value before any key
        {"[K]\n\"a\"=sz:\"x\n", 2},              // unclosed text
        {"[K]\n\"a\"=sz:\"\\q\"\n", 2},          // unknown escape
        {"[K]\n\"a\"=sz:\"\\x4\"\n", 2},         // short \x
        {"[K]\n\"a\"=dword:1\n", 2},             // dword needs 8 digits
        {"[K]\n\"a\"=dword:0000000g\n", 2},
        {"[K]\n\"a\"=dword:\n", 2},
        {"[K]\n\"a\"=hex:1,2\n", 2},
        {"[K]\n\"a\"=hex:01;02\n", 2},
        {"[K]\n\"a\"=hex(zz):01\n", 2},
        {"[K]\n\"a\"=float:1\n", 2},
        {"[K]\n\"a\" sz:\"x\"\n", 2},            // no "="
        {"[K]\n\"a\"=sz:\"x\" junk\n", 2},
        {"[K]\n\n\n[L\n", 4},                    // unclosed key line
        {"[K%4]\n", 1},                          // bad %HH in a key
        {"[K%4G]\n", 1},                         // G, g, z are no hex digits
        {"[K]\n\"a\"=hex:0g,ff\n", 2},
        {"[K]\n\"a\"=hex:0G\n", 2},
        {"[K]\n\"a\"=hex(7):z1\n", 2},
        {"[K]\n\"a\"=\n", 2},                    // no value after "="
        {"[K]\na=sz:\"x\"\n", 2},               // unquoted name
        // Value lines cut short where what is left still looks like a value.
        {"[K]\n\"a\"=sz:\n", 2},                 // the text's opening quote lost
        {"[K]\n\"a\"=sz:\"x\\q\n", 2},           // an unknown escape, then the end
        {"[K]\n\"a\"=hex:01,\n", 2},             // cut after a comma
        {"[K]\n\"a\"=hex(\n", 2},                // the kind lost
        {"[K]\n\"a\"=hex(5\n", 2},
    };
    for (const auto& [text, line] : cases) {
        RegKey root;
        ParseError err;
        EXPECT_FALSE(regfile::parseRegistryText(text, root, err)) << text;
        EXPECT_EQ(err.line, line) << text;
        EXPECT_FALSE(err.reason.empty());
    }
}

// A list of bytes or of texts on the last line, without the line end every
// line of a written store has, may have been cut short between two items: what
// is left would read as a shorter value. Such a file is refused as damaged, so
// the store keeps a copy instead of taking it as whole. Every other value cut
// short leaves an unclosed text, a short dword or an unclosed key line, and a
// hand-written last line of those kinds needs no line end.
TEST(RegistryFile, AListOnTheLastLineWithoutItsLineEndIsCutShort) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"[K]\n\"Blob\"=hex:01,02", false},                // from hex:01,02,ff
        {"[K]\n\"Blob\"=hex:", false},
        {"[K]\n\"Odd\"=hex(5):00,00", false},              // from hex(5):00,00,01,02
        {"[K]\n\"List\"=multi_sz:\"one\"", false},         // from multi_sz:"one","two"
        {"[K]\n\"List\"=multi_sz:", false},
        {"[K]\r\n\"Blob\"=hex:01,02,ff\r\n", true},
        {"[K]\n\"Blob\"=hex:01,02,ff\n", true},
        {"[K]\r\n\"Blob\"=hex:01,02,ff\r", true},          // cut between CR and LF: the line is whole
        {"[K]\n\"List\"=multi_sz:\"one\",\"two\"\n; end", true},
        {"[K]\n\"Flag\"=dword:00000001", true},
        {"[K]\n \"Flag\"=dword:00000001", true},         // indented by one blank
        {"[K]\n\t\t\t@=sz:\"x\"", true},
        {"[K]\n\"Path\"=sz:\"C:\\\\Kyr\"", true},
        {"[K]\n@=expand_sz:\"%TEMP%\"", true},
        {"[SOFTWARE\\Kyr Surveys]", true},
    };
    for (const auto& c : cases) {
        RegKey root;
        ParseError err;
        EXPECT_EQ(regfile::parseRegistryText(c.text, root, err), c.reads) << c.text;
        if (!c.reads) {
            EXPECT_EQ(err.line, 2) << c.text;
            EXPECT_NE(err.reason.find("cut short"), std::string::npos) << err.reason;
        }
    }
    // The last line read whole gives its value.
    RegKey root;
    ParseError err;
    ASSERT_TRUE(regfile::parseRegistryText("[K]\n\"Flag\"=dword:0000002a", root, err));
    EXPECT_EQ(root.child("K")->value("flag")->dwordValue(), 42u);
}

// Names and texts are written plainly where they can be (blanks included),
// and a list is written as texts only when it reads back the same.
TEST(RegistryFile, TheTextWrittenIsPlainWhereItCanBe) {
    RegKey root;
    ParseError err;
    ASSERT_TRUE(regfile::parseRegistryText("[Kyr Surveys\\File Open Dialog]\n\"Blob\"=hex:0A,fF\n", root, err));
    RegKey& k = *root.child("Kyr Surveys")->child("File Open Dialog");
    EXPECT_EQ(*k.value("Blob"), RegValue::binary("\x0a\xff"));
    k.setValue("Last Dir", RegValue::sz("C:\\Jobs 1"));
    k.setValue("None", RegValue::multiSz({}));
    k.setValue("Places", RegValue::multiSz({"C:\\A", "D:\\"}));
    k.setValue("One Empty", RegValue{REG_MULTI_SZ, std::string("\0\0", 2)});
    k.setValue("Gap", RegValue{REG_MULTI_SZ, std::string("a\0\0b\0\0", 6)});
    root.childOrNew("Kyr Surveys").childOrNew("100% \x80");
    const std::string written = regfile::formatRegistryText(root, "Settings\nof the user");
    EXPECT_EQ(written,
              "; Settings\n; of the user\n"
              "\n[Kyr Surveys\\100%25 %80]\n"
              "\n[Kyr Surveys\\File Open Dialog]\n"
              "\"Blob\"=hex:0a,ff\n"
              "\"Last Dir\"=sz:\"C:\\\\Jobs 1\"\n"
              "\"None\"=multi_sz:\n"
              "\"Places\"=multi_sz:\"C:\\\\A\",\"D:\\\\\"\n"
              "\"One Empty\"=hex(7):00,00\n"
              "\"Gap\"=hex(7):61,00,00,62,00,00\n");
    RegKey back;
    ASSERT_TRUE(regfile::parseRegistryText(written, back, err)) << err.reason;
    EXPECT_NE(back.child("Kyr Surveys")->child("100% \x80"), nullptr);
}

// A dword is its first four bytes, low first; bytes that are missing read 0.
TEST(RegistryFile, ADwordIsItsFirstFourBytes) {
    const std::pair<std::string, std::uint32_t> cases[] = {
        {std::string("\x2a\x00\x00\x00", 4), 42u},
        {std::string("\x01\x00\x00\x00\x02", 5), 1u},
        {std::string("\x01\x02", 2), 0x0201u},
        {"", 0u},
    };
    for (const auto& [bytes, want] : cases)
        EXPECT_EQ((RegValue{REG_DWORD, bytes}.dwordValue()), want) << testing::PrintToString(bytes);
}

TEST(RegistryFile, SplitsKeyPathsIgnoringEmptyNames) {
    EXPECT_TRUE(regfile::splitKeyPath("").empty());
    EXPECT_TRUE(regfile::splitKeyPath("\\").empty());
    EXPECT_EQ(regfile::splitKeyPath("\\a\\\\b\\"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(regfile::splitKeyPath("Kyr Surveys"), (std::vector<std::string>{"Kyr Surveys"}));
}

TEST(EnvironmentStrings, ExpandsKnownNamesAndLeavesTheRest) {
    // "" answers too: "%%" names no variable, whatever the lookup would give for it.
    const std::map<std::string, std::string> env = {
        {"TEMP", "/job/t"}, {"A", "x%A%y"}, {"EMPTY", ""}, {"", "no name"}};
    auto lookup = [&](std::string_view n) -> std::optional<std::string> {
        auto it = env.find(std::string(n));
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\%TEMP%\\x", "C:\\/job/t\\x"},
        {"%TEMP%%TEMP%", "/job/t/job/t"},
        {"%NOPE%", "%NOPE%"},
        {"%NOPE%TEMP%", "%NOPE/job/t"},  // the scan goes on after an unknown name's first "%"
        {"100%", "100%"},
        {"50%TEMP", "50%TEMP"},  // no closing sign: no name
        {"%%", "%%"},
        {"%", "%"},
        {"%A%", "x%A%y"},  // no second round
        {"<%EMPTY%>", "<>"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ExpandEnvironmentStrings(in, lookup), out) << in;
}

TEST(EnvironmentStrings, ReadsTheProcessEnvironmentWithoutCase) {
    test::ScopedEnv var("FLUVANTA_TEST_VAR", "v1");
    EXPECT_EQ(ExpandEnvironmentStrings("[%FLUVANTA_TEST_VAR%][%fluvanta_test_var%]"), "[v1][v1]");
    {
        // Two variables that differ only in case: the one spelt as asked wins.
        test::ScopedEnv mixed("FLUVANTA_Test_Pair", "mixed");
        test::ScopedEnv upper("FLUVANTA_TEST_PAIR", "upper");
        EXPECT_EQ(ExpandEnvironmentStrings("%FLUVANTA_TEST_PAIR%"), "upper");
        EXPECT_EQ(ExpandEnvironmentStrings("%FLUVANTA_Test_Pair%"), "mixed");
    }
    test::ScopedEnv temp("TEMP", std::nullopt);
    {
        test::ScopedEnv tmpdir("TMPDIR", "/scratch");
        EXPECT_EQ(ExpandEnvironmentStrings("%Temp%\\a"), "/scratch\\a");
    }
    test::ScopedEnv tmpdir("TMPDIR", std::nullopt);
    EXPECT_EQ(ExpandEnvironmentStrings("%TMP%"), "/tmp");
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

std::string chain(std::size_t depth) {
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) path += i ? "\\k" : "k";
    return path;
}

TEST(RegistryFile, KeyPathsDeeperThanTheRegistryAllowsAreRefused) {
    const std::vector<std::pair<std::size_t, bool>> cases = {{1, true}, {511, true}, {512, true}, {513, false}};
    for (const auto& [depth, reads] : cases) {
        regfile::RegKey root;
        regfile::ParseError err;
        const std::string text = "; x\n[" + chain(depth) + "]\n\"v\"=dword:00000001\n";
        EXPECT_EQ(regfile::parseRegistryText(text, root, err), reads) << depth;
        if (!reads) {
            EXPECT_EQ(err.line, 2);
            EXPECT_NE(err.reason.find("512"), std::string::npos) << err.reason;
            EXPECT_TRUE(root.subKeys.empty());
        }
    }
}

TEST(RegistryFile, TheDeepKeyReproducerIsRefusedAtItsFirstLine) {
    const std::string text = test::readFileBytes(test::fixturePath("registry/deep-key-20k.txt"));
    ASSERT_GT(text.size(), 40000u);
    regfile::RegKey root;
    regfile::ParseError err;
    EXPECT_FALSE(regfile::parseRegistryText(text, root, err));
    EXPECT_EQ(err.line, 1);
}

// Only keys with values or without sub-keys get a line: a chain of empty keys
// is written as the one line of its leaf, not one line per level (a 1 KB
// file written back as 260 KB, and 25 MB for a 10 KB one).
TEST(RegistryFile, KeysThatOnlyLeadToOthersGetNoLineOfTheirOwn) {
    regfile::RegKey root;
    regfile::ParseError err;
    const std::string text = "[" + chain(512) + "]\n[a\\b]\n@=sz:\"x\"\n[a\\b\\c]\n[a\\d]\n";
    ASSERT_TRUE(regfile::parseRegistryText(text, root, err)) << err.reason;
    const std::string written = regfile::formatRegistryText(root, "h");
    EXPECT_EQ(written, "; h\n\n[a\\b]\n@=sz:\"x\"\n\n[a\\b\\c]\n\n[a\\d]\n\n[" + chain(512) + "]\n");
    EXPECT_LE(written.size(), text.size() + 8);
    regfile::RegKey back;
    ASSERT_TRUE(regfile::parseRegistryText(written, back, err));
    EXPECT_EQ(regfile::formatRegistryText(back, "h"), written);
    ASSERT_NE(back.child("a"), nullptr);
    EXPECT_NE(back.child("a")->child("d"), nullptr);  // an empty leaf survives
}

// Trees deeper than any file holds (built in memory) are written and taken
// down without recursion.
TEST(RegistryFile, AVeryDeepTreeIsWrittenAndFreedWithoutRecursion) {
    auto root = std::make_unique<regfile::RegKey>();
    regfile::RegKey* k = root.get();
    for (int i = 0; i < 300000; ++i) k = &k->childOrNew("k");
    k->setValue("v", RegValue::dword(7));
    const std::string written = regfile::formatRegistryText(*root, "");
    // "\n[k\k...\k]\n" and the value line \"v\"=dword:00000007
    EXPECT_EQ(written.size(), 2 + (2 * 300000 - 1) + 2 + std::string("\"v\"=dword:00000007\n").size());
    root.reset();  // a recursive destructor would overflow the stack here
}

}  // namespace
}  // namespace fluvanta
