#include "ground/cad/CadKeys.h"

#include <gtest/gtest.h>

using namespace fluvanta;

TEST(CadKeys, NameKeysKeepOnlyLettersAndDigitsInCapitals) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"", ""},
        {"Kerb-Line 2", "KERBLINE2"},
        {"Tree 1", "TREE1"},
        {"TREE1", "TREE1"},
        {"TREE-1", "TREE1"},
        {"tree 1", "TREE1"},
        {"my_block$1", "MYBLOCK1"},
        {"Spot Hts-2", "SPOTHTS2"},
        {"a.b$c-d#e_f/g\\h:i*j", "ABCDEFGHIJ"},
        {"B\xE4ume-1", "BUME1"},    // an accented letter is no A to Z
        {"\xC4\xD6\xDC", ""},       // nor is its capital
        {".,;", ""},
        {"azAZ09", "AZAZ09"},       // the ends of the ranges
        {"@[`{/:", ""},             // their neighbours
    };
    for (const Case& c : cases) EXPECT_EQ(GenerateLayerKey(c.name), c.key) << c.name;
}

TEST(CadKeys, LineTypeKeysFoldCaseAndKeepEveryCharacter) {
    EXPECT_EQ(CadLineTypeKey("dashed"), "DASHED");
    EXPECT_EQ(CadLineTypeKey("Dash-Dot 2"), "DASH-DOT 2");
    EXPECT_NE(CadLineTypeKey("DASHDOT"), CadLineTypeKey("DASH-DOT"));
    EXPECT_EQ(CadLineTypeKey(""), "");
}

TEST(CadKeys, EntityKeyIsKindAndHandleInCapitals) {
    EXPECT_EQ(CadEntityKey("LINE", "2F1"), "LINE2F1");
    EXPECT_EQ(CadEntityKey("line", "2f1"), "LINE2F1");
}

TEST(CadKeys, BlockKeyOfACodeIsTheTextBeforeTheLastUnderscore) {
    struct Case {
        const char* code;
        const char* key;
    } cases[] = {
        {"CAD_TREE_12", "TREE"},
        {"cad_Tree 1_12", "TREE1"},
        {"CAD_TREE-1_12", "TREE1"},  // the block TREE-1 is stored as TREE1
        {"CAD_MY_TREE_7", "MYTREE"},
        {"CAD_LAMP", "LAMP"},
        {"CAD_A$C12_3", "AC12"},
        {"TREE_4", "TREE"},  // no prefix: nothing to strip
    };
    for (const Case& c : cases) EXPECT_EQ(CadBlockKeyFromCode(c.code), c.key) << c.code;
}

TEST(CadKeys, EntityKeyOfACodeDropsPrefixAndUnderscores) {
    EXPECT_EQ(CadEntityKeyFromCode("CAD_LINE_2F1"), "LINE2F1");
    EXPECT_EQ(CadEntityKeyFromCode("cad_line_2f1"), "LINE2F1");
    EXPECT_EQ(CadEntityKeyFromCode("CAD_POLYLINE_1A_2B"), "POLYLINE1A2B");
    EXPECT_TRUE(IsCadCode("Cad_X"));
    EXPECT_FALSE(IsCadCode("CAD"));
    EXPECT_TRUE(IsCadCode("CAD_"));  // the prefix alone begins with "CAD_"
    EXPECT_FALSE(IsCadCode("XCAD_1"));
}
