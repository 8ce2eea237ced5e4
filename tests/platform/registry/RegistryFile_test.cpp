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
        {"[K]\n\"a\"=hex:1,2\n", 2},
        {"[K]\n\"a\"=hex:01;02\n", 2},
        {"[K]\n\"a\"=hex(zz):01\n", 2},
        {"[K]\n\"a\"=float:1\n", 2},
        {"[K]\n\"a\" sz:\"x\"\n", 2},            // no "="
        {"[K]\n\"a\"=sz:\"x\" junk\n", 2},
        {"[K]\n\n\n[L\n", 4},                    // unclosed key line
        {"[K%4]\n", 1},                          // bad %HH in a key
        {"[K]\na=sz:\"x\"\n", 2},               // unquoted name
    };
    for (const auto& [text, line] : cases) {
        RegKey root;
        ParseError err;
        EXPECT_FALSE(regfile::parseRegistryText(text, root, err)) << text;
        EXPECT_EQ(err.line, line) << text;
        EXPECT_FALSE(err.reason.empty());
    }
}

TEST(RegistryFile, SplitsKeyPathsIgnoringEmptyNames) {
    EXPECT_TRUE(regfile::splitKeyPath("").empty());
    EXPECT_TRUE(regfile::splitKeyPath("\\").empty());
    EXPECT_EQ(regfile::splitKeyPath("\\a\\\\b\\"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(regfile::splitKeyPath("Kyr Surveys"), (std::vector<std::string>{"Kyr Surveys"}));
}

TEST(EnvironmentStrings, ExpandsKnownNamesAndLeavesTheRest) {
    const std::map<std::string, std::string> env = {{"TEMP", "/tmp/t"}, {"A", "x%A%y"}, {"EMPTY", ""}};
    auto lookup = [&](std::string_view n) -> std::optional<std::string> {
        auto it = env.find(std::string(n));
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\%TEMP%\\x", "C:\\/tmp/t\\x"},
        {"%TEMP%%TEMP%", "/tmp/t/tmp/t"},
        {"%NOPE%", "%NOPE%"},
        {"%NOPE%TEMP%", "%NOPE/tmp/t"},  // the scan goes on after an unknown name's first "%"
        {"100%", "100%"},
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
