#include "ground/alignment/StringDisplaySettings.h"

#include <gtest/gtest.h>

#include "common/IniSettings.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;

TEST(StringDisplaySettings, DefaultsWithoutASection) {
    test::TempDir dir;
    std::string ini = dir.file("strings.ini");
    test::writeFileBytes(ini, "[Other]\r\nlines=5\r\n");
    KyrStringSettings s;
    s.LinesToDraw = 9;
    s.TextFont = "Courier";
    s.getSettings(ini);
    EXPECT_EQ(s.TextFont, "Arial");
    EXPECT_EQ(s.TextSize, 0.2);
    EXPECT_EQ(s.LinesToDraw, 0);
    EXPECT_EQ(s.ChainageInterval, 0);
    EXPECT_FALSE(s.drawText);
    EXPECT_FALSE(s.DrawOrigins);
    EXPECT_TRUE(s.isDefault);
}

TEST(StringDisplaySettings, ValuesAndFlags) {
    test::TempDir dir;
    std::string ini = dir.file("strings.ini");
    test::writeFileBytes(ini, "[Default]\r\nlines=2.5\r\nchainage interval=20\r\ndraw text=-1\r\ndraw name=1\r\n"
                              "draw section=0\r\nfont=Times New Roman\r\ntext size=\r\ntangent size=0.75m\r\n");
    KyrStringSettings s;
    s.getSettings(ini);
    EXPECT_EQ(s.LinesToDraw, 2);  // halves to even
    EXPECT_EQ(s.ChainageInterval, 20);
    EXPECT_TRUE(s.drawText);
    EXPECT_TRUE(s.DrawName);
    EXPECT_FALSE(s.DrawSection);
    EXPECT_FALSE(s.KMMText);
    EXPECT_EQ(s.TextFont, "Times New Roman");
    EXPECT_EQ(s.TextSize, 0.2);  // empty: the default
    EXPECT_EQ(s.TangentSize, 0.75);
}

TEST(StringDisplaySettings, SavingANamedDefaultRecordDropsItsSection) {
    test::TempDir dir;
    std::string ini = dir.file("strings.ini");
    test::writeFileBytes(ini, "[Default]\r\nlines=3\r\n[ML01]\r\nlines=1\r\nfont=Arial\r\n[ML02]\r\nfont=Arial\r\n");
    KyrStringSettings s;
    s.getSettings(ini);
    s.Name = "ML01";
    s.SaveSettings(ini);
    EXPECT_TRUE(ProfileSectionLines(ini, "ML01").empty());
    EXPECT_EQ(ReadIniString("ML01", "font", ini), kAbsent);
    s.Name = "ML02";  // no "lines" key: the file is left alone
    s.SaveSettings(ini);
    EXPECT_EQ(ReadIniString("ML02", "font", ini), "Arial");
}

TEST(StringDisplaySettings, SavingTheDefaultsWritesEveryKey) {
    test::TempDir dir;
    std::string ini = dir.file("strings.ini");
    KyrStringSettings s;
    s.getSettings(ini);
    s.Name = "Default";
    s.LinesToDraw = 3;
    s.ChainageStart = 12.5;
    s.drawText = true;
    s.KMMText = true;
    s.SaveSettings(ini);
    std::vector<std::string> keys = ProfileKeyNames(ini, "Default");
    EXPECT_EQ(keys, (std::vector<std::string>{"lines", "chainage start", "chainage end", "chainage interval",
                                              "draw text", "draw name", "font", "text size", "text offset",
                                              "draw section", "draw edgemarks", "offset left", "offset right",
                                              "edgemark size", "draw tangents", "tangent size", "draw origins",
                                              "km m text"}));
    EXPECT_EQ(ReadIniString("Default", "chainage start", ini), "12.5");
    EXPECT_EQ(ReadIniString("Default", "draw text", ini), "1");
    EXPECT_EQ(ReadIniString("Default", "draw name", ini), "0");
    EXPECT_EQ(ReadIniString("Default", "text size", ini), "0.2");
    KyrStringSettings back;
    back.getSettings(ini);
    EXPECT_EQ(back.LinesToDraw, 3);
    EXPECT_TRUE(back.KMMText);
}
