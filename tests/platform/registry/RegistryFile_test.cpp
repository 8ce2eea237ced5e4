#include "platform/registry/EnvironmentStrings.h"
#include "platform/registry/RegistryFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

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
