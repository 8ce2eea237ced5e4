#include "ground/cad/CadKeys.h"

#include <gtest/gtest.h>

using namespace fluvanta;

TEST(CadKeys, NameKeysFoldCaseAndKeepEveryCharacter) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"", ""},
        {"Kerb-Line 2", "KERB-LINE 2"},
        {"Tree 1", "TREE 1"},
        {"TREE1", "TREE1"},
        {"TREE-1", "TREE-1"},
        {"my_block$1", "MY_BLOCK$1"},
        {"B\xE4ume-1", "B\xC4UME-1"},  // Windows-1252 a-umlaut folds to A-umlaut
        {".,;", ".,;"},
    };
    for (const Case& c : cases) EXPECT_EQ(GenerateLayerKey(c.name), c.key) << c.name;
    EXPECT_NE(GenerateLayerKey("Tree 1"), GenerateLayerKey("TREE1"));
    EXPECT_EQ(GenerateLayerKey("tree 1"), GenerateLayerKey("Tree 1"));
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
        {"cad_Tree 1_12", "TREE 1"},
        {"CAD_TREE-1_12", "TREE-1"},
        {"CAD_MY_TREE_7", "MY_TREE"},
        {"CAD_LAMP", "LAMP"},
        {"CAD_A$C12_3", "A$C12"},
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
    EXPECT_FALSE(IsCadCode("XCAD_1"));
}
