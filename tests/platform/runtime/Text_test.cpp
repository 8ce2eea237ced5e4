#include "platform/runtime/Text.h"

#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;
using V = std::vector<std::string>;

TEST(Split, RunTimeSemantics) {
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("a", ","), V{"a"});
    EXPECT_EQ(Split("a,,b,", ","), (V{"a", "", "b", ""}));
    EXPECT_EQ(Split("a b", ""), V{"a b"});
    EXPECT_EQ(Split("a b  c"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("1|2|3|4", "|", 2), (V{"1", "2|3|4"}));
    EXPECT_EQ(Split("aXbxc", "x"), (V{"aXb", "c"}));
    EXPECT_EQ(Split("aXbxc", "x", -1, CompareMethod::Text), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a~~b", "~~"), (V{"a", "b"}));
    EXPECT_EQ(Join({"a", "", "b"}, "|"), "a||b");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("x;y;z", ";"), ";"), "x;y;z");
}

TEST(Replace, RunTimeSemantics) {
    EXPECT_EQ(Replace("a.b.c", ".", ","), "a,b,c");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("a.b.c", ".", "", 1, 1), "ab.c");
    EXPECT_EQ(Replace("a.b.c", ".", "-", 3), "b-c");  // the text before start is dropped
    EXPECT_EQ(Replace("MhmH", "mh", "x", 1, -1, CompareMethod::Text), "xx");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "b", "x", 9), "");
    EXPECT_THROW(Replace("abc", "b", "x", 0), RuntimeError);
}

TEST(Substrings, LeftRightMidInStrRev) {
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 4), "def");
    EXPECT_EQ(Mid("abc", 9, 2), "");
    EXPECT_THROW(Mid("abc", 0, 1), RuntimeError);
    EXPECT_THROW(Left("abc", -1), RuntimeError);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\"), 4u);
    EXPECT_EQ(InStrRev("a\\b\\c", "\\", 3), 2u);
    EXPECT_EQ(InStrRev("abcABC", "abc", 0, CompareMethod::Text), 4u);
    EXPECT_EQ(InStrRev("abc", "x"), 0u);
}
