#include "common/IniSettings.h"

#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cstdio>

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

class IniSettings : public testing::Test {
protected:
    void SetUp() override { ResetProfileState(); }
    void TearDown() override { ResetProfileState(); }
    TempDir dir;
    std::string ini = dir.file("fluvanta.ini");
};

}  // namespace

TEST_F(IniSettings, ReadIniStringAbsentEmptyQuotedAndCut) {
    writeFileBytes(ini, "[Display]\r\nEmpty=\r\nFont=\"Arial\"\r\nLong=" + std::string(1500, 'x') + "\r\n");
    EXPECT_EQ(ReadIniString("Display", "Absent", ini), "Not Found");
    EXPECT_TRUE(IsAbsent(ReadIniString("display", "absent", ini)));
    EXPECT_TRUE(IsAbsent("NOT FOUND"));
    EXPECT_EQ(ReadIniString("Display", "Empty", ini), "");
    EXPECT_EQ(ReadIniString("DISPLAY", "font", ini), "Arial");
    EXPECT_EQ(ReadIniString("Display", "Long", ini, kAbsent, 1024), std::string(1023, 'x'));
    EXPECT_EQ(ReadIniString("Display", "Font", ini, kAbsent, 3), "Ar");
    EXPECT_EQ(ReadIniString("Display", "Font", ini, kAbsent, 0), "");
    EXPECT_EQ(ReadIniString("Display", "Absent", ini, "dflt", 1024), "dflt");
    EXPECT_EQ(ReadIniString("Display", "Font", dir.file("missing.ini")), "Not Found");
}

// Many keys read from one opening of the file, as the recent-file lists read
// their entries: each read answers as a read by name did when the file was
// opened.
TEST_F(IniSettings, ReadIniStringFromAnOpenedFile) {
    writeFileBytes(ini, "[Display]\r\nEmpty=\r\nFont=\"Arial\"\r\nLong=" + std::string(1500, 'x') + "\r\n");
    const IniFile opened(ini);
    const IniFile missing(dir.file("missing.ini"));
    struct Case {
        const IniFile& file;
        const char *section, *key, *defaultValue;
        std::int32_t size;
        std::string expected;
    } cases[] = {
        {opened, "Display", "Absent", kAbsent, kIniSize, "Not Found"},
        {opened, "display", "absent", "dflt  ", kIniSize, "dflt"},
        {opened, "Display", "Empty", kAbsent, kIniSize, ""},
        {opened, "DISPLAY", "font", kAbsent, kIniSize, "Arial"},
        {opened, "Display", "Long", kAbsent, 1024, std::string(1023, 'x')},
        {opened, "Display", "Font", kAbsent, 3, "Ar"},
        {opened, "Display", "Font", kAbsent, 0, ""},
        {missing, "Display", "Font", kAbsent, kIniSize, "Not Found"},
    };
    // Written after the opening: the opened copy still holds the text it
    // was opened with, a read by name finds the new value.
    ASSERT_TRUE(WritePrivateProfileString("Display", "Font", "Courier", ini));
    for (const Case& c : cases)
        EXPECT_EQ(ReadIniString(c.section, c.key, c.file, c.defaultValue, c.size), c.expected) << c.key << c.size;
    EXPECT_EQ(ReadIniString("Display", "Font", ini), "Courier");
}

TEST_F(IniSettings, ReadIniStringSeesAWriteAtOnce) {
    EXPECT_TRUE(IsAbsent(ReadIniString("s", "k", ini)));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v1", ini));
    EXPECT_EQ(ReadIniString("s", "k", ini), "v1");
    writeFileBytes(ini, "[s]\r\nk=v2\r\n");  // another program
    EXPECT_EQ(ReadIniString("s", "k", ini), "v2");
}

TEST_F(IniSettings, ReadIniBoolRules) {
    writeFileBytes(ini,
                   "[b]\r\nm1=-1\r\nup=TRUE\r\none=1\r\nzero=0\r\nlow=false\r\nyes=yes\r\nseven=7\r\nempty=\r\n");
    struct Case {
        const char* key;
        std::int16_t dflt;
        bool expected;
    } cases[] = {
        {"m1", 0, true},     {"up", 0, true},     {"one", 0, true},   {"seven", 0, true},
        {"zero", -1, false}, {"low", -1, false},  {"yes", -1, false}, {"absent", -1, true},
        {"absent", 0, false}, {"absent", 5, true}, {"empty", -1, true}, {"empty", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIniBool("b", c.key, c.dflt, ini), c.expected) << c.key << " default " << c.dflt;
}

TEST_F(IniSettings, ReadIniIntTakesLeadingDigitsOrDefault) {
    writeFileBytes(ini, "[n]\r\na=42\r\nb=-7x\r\nc=abc\r\n");
    EXPECT_EQ(ReadIniInt("n", "a", ini, 9), 42);
    EXPECT_EQ(ReadIniInt("n", "b", ini, 9), -7);
    EXPECT_EQ(ReadIniInt("n", "c", ini, 9), 0);
    EXPECT_EQ(ReadIniInt("n", "absent", ini, 9), 9);
}

TEST_F(IniSettings, ReadIniKeyNamesAppendsFromCountAndGrows) {
    std::string text = "[Recent]\r\n";
    for (int i = 1; i <= 12; ++i) text += "File" + std::to_string(i) + "=x\r\n";
    writeFileBytes(ini, text);

    std::vector<std::string> names = {"a", "b", "c"};
    std::int16_t count = 3;
    ReadIniKeyNames("recent", ini, names, count);
    EXPECT_EQ(count, 15);
    // Grown to count + 10 when index 3 was needed, again at index 13.
    EXPECT_EQ(names.size(), 23u);
    EXPECT_EQ(names[0], "a");
    EXPECT_EQ(names[3], "File1");
    EXPECT_EQ(names[14], "File12");
    EXPECT_EQ(names[15], "");

    std::int16_t none = 0;
    std::vector<std::string> empty;
    ReadIniKeyNames("Missing", ini, empty, none);
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(empty.empty());
}

// The count is a 16-bit number: appended from 32,760 on, seven names take it
// to 32,767, its largest; an eighth is an overflow (error 6), not a count
// gone negative that would index far outside the list.
TEST_F(IniSettings, ReadIniKeyNamesStopsWithAnOverflowPastTheLargestCount) {
    const auto recentList = [](int files) {
        std::string text = "[Recent Networks]\r\n";
        for (int i = 1; i <= files; ++i) text += "File" + std::to_string(i) + "=C:\\Jobs\\Site" + std::to_string(i) + ".pvx\r\n";
        return text;
    };
    std::vector<std::string> names;
    std::int16_t count = 32760;
    writeFileBytes(ini, recentList(7));
    ReadIniKeyNames("Recent Networks", ini, names, count);
    EXPECT_EQ(count, 32767);
    ASSERT_GE(names.size(), 32767u);
    EXPECT_EQ(names[32760], "File1");
    EXPECT_EQ(names[32766], "File7");

    names.clear();
    count = 32760;
    writeFileBytes(ini, recentList(8));
    try {
        ReadIniKeyNames("Recent Networks", ini, names, count);
        ADD_FAILURE() << "no overflow; count " << count;
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(count, 32767);
}

TEST_F(IniSettings, KeyListsLongerThanOneBufferComeBackWhole) {
    // 250 names of 19 characters: about 5000 characters of names.
    std::string text = "[Big]\r\n";
    std::vector<std::string> expected;
    for (int i = 0; i < 250; ++i) {
        std::string name = "LongKeyName_" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + "xx";
        expected.push_back(name);
        text += name + "=1\r\n";
    }
    writeFileBytes(ini, text);

    std::vector<std::string> names;
    std::int16_t count = 0;
    ReadIniKeyNames("Big", ini, names, count);
    ASSERT_EQ(count, 250);
    names.resize(250);
    EXPECT_EQ(names, expected);

    std::vector<std::string> list;
    FillListFromIniKeys(list, "big", ini);
    EXPECT_EQ(list, expected);
    list.clear();
    FillListFromIniKeys(list, "Missing", ini);
    EXPECT_TRUE(list.empty());
}

TEST_F(IniSettings, ReadIniSectionPairsKeepsLinePositions) {
    writeFileBytes(ini, "[Pairs]\r\na=1\r\njunk\r\nb=x=y\r\n[Empty]\r\n");
    std::vector<std::string> keys, values;
    std::int16_t count = -1;
    ReadIniSectionPairs("pairs", keys, values, count, ini);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "", "x=y", ""}));

    // Names and values come without the blanks around "=".
    writeFileBytes(ini, "[Pairs]\r\nSpaced Key  =  spaced value\r\n\tb\t=\t2\r\n[Empty]\r\n");
    ReadIniSectionPairs("pairs", keys, values, count, ini);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"Spaced Key", "b", ""}));
    EXPECT_EQ(values, (std::vector<std::string>{"spaced value", "2", ""}));

    ReadIniSectionPairs("Empty", keys, values, count, ini);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keys.size(), 1u);
    ReadIniSectionPairs("Missing", keys, values, count, dir.file("none.ini"));
    EXPECT_EQ(count, 0);
}

// A section longer than the first buffer (32,767 characters) comes back
// whole: every line, the last one not cut short.
TEST_F(IniSettings, ReadIniSectionPairsReadsALongSectionWhole) {
    std::string text = "[Long]\r\n";
    const int lines = 1500;  // 1500 lines of 34 characters: 51,000 in all
    for (int i = 1; i <= lines; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "Pipe%04d=FW_0150b,0.150,0.015,1.25\r\n", i);
        text += line;
    }
    writeFileBytes(ini, text + "[Next]\r\nx=1\r\n");
    std::vector<std::string> keys, values;
    std::int16_t count = 0;
    ReadIniSectionPairs("Long", keys, values, count, ini);
    ASSERT_EQ(count, lines);
    EXPECT_EQ(keys[0], "Pipe0001");
    EXPECT_EQ(keys[lines - 1], "Pipe1500");
    EXPECT_EQ(values[lines - 1], "FW_0150b,0.150,0.015,1.25");
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(lines) + 1);
}

TEST_F(IniSettings, ReadWinIniString) {
    gWinIniPath = dir.file("win.ini");
    writeFileBytes(gWinIniPath, "[Kyr Programs]\r\nvarnel=C:\\Kyr\\\r\n");
    EXPECT_EQ(ReadWinIniString("kyr programs", "VARNEL"), "C:\\Kyr\\");
    EXPECT_EQ(ReadWinIniString("Kyr Programs", "tessaro"), "Not Found");
    // The profile is read through 256 characters: 255 of a value and its NUL.
    writeFileBytes(gWinIniPath, "[Kyr Programs]\r\nvarnel=" + std::string(300, 'k') + "\r\n");
    EXPECT_EQ(ReadWinIniString("Kyr Programs", "varnel"), std::string(255, 'k'));
}

// A section's line count is a 16-bit number: 32,767 lines, its largest, are
// all read; one line more is an overflow, not a count gone negative.
TEST_F(IniSettings, ReadIniSectionPairsCountsUpToTheLargest16BitNumber) {
    const auto sectionOf = [](int lines) {
        std::string text = "[Nodes]\r\n";
        for (int i = 1; i <= lines; ++i) text += "MH" + std::to_string(i) + "=1\r\n";
        return text;
    };
    std::vector<std::string> keys, values;
    std::int16_t count = 0;
    writeFileBytes(ini, sectionOf(32767));
    ReadIniSectionPairs("Nodes", keys, values, count, ini);
    EXPECT_EQ(count, 32767);
    EXPECT_EQ(keys[32766], "MH32767");
    writeFileBytes(ini, sectionOf(32768));
    EXPECT_THROW(ReadIniSectionPairs("Nodes", keys, values, count, ini), RuntimeError);
}

TEST_F(IniSettings, IsValidIniName) {
    for (const char* bad : {"", "   ", "a;b", "x=1", "[s]", "a]", "q\"t"}) EXPECT_FALSE(IsValidIniName(bad)) << bad;
    for (const char* good : {"Job 12", "x", " padded "}) EXPECT_TRUE(IsValidIniName(good)) << good;
}
