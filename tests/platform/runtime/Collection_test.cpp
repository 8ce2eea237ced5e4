#include "platform/runtime/Collection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Dictionary.h"

using namespace fluvanta;

namespace {
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

std::string items(const Collection<std::string>& c) {
    std::string out;
    for (const auto& s : c) out += s;
    return out;
}
}  // namespace

TEST(Collection, OrderPositionsAndKeysWithoutCase) {
    Collection<std::string> c;
    c.Add("b", "MH1");
    c.Add("d");
    c.AddBefore("a", 1);
    c.AddAfter("c", "mh1", "MH2");
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(items(c), "abcd");
    EXPECT_EQ(c.Item(1), "a");
    EXPECT_EQ(c("mh2"), "c");
    EXPECT_EQ(c.Item("Mh1"), "b");
    c.Item("MH1") = "B";
    EXPECT_EQ(c.Item(2), "B");
    EXPECT_TRUE(c.Contains("mH2"));
    EXPECT_EQ(c.Find("nope"), nullptr);

    c.Remove("MH1");
    EXPECT_EQ(items(c), "acd");
    EXPECT_FALSE(c.Contains("MH1"));
    c.Add("again", "mh1");  // the key is free again
    c.Remove(1);
    EXPECT_EQ(items(c), "cdagain");
    EXPECT_EQ(c("MH2"), "c");
}

TEST(Collection, ErrorsAsTheRunTimeRaisesThem) {
    Collection<int> c;
    c.Add(1, "K");
    c.Add(2);
    struct Case {
        std::function<void()> act;
        int error;
    } cases[] = {
        {[&] { c.Add(3, "k"); }, err::DuplicateKey},
        {[&] { c.Item(0); }, err::SubscriptOutOfRange},
        {[&] { c.Item(3); }, err::SubscriptOutOfRange},
        {[&] { c.Item("x"); }, err::InvalidProcedureCall},
        {[&] { c.Remove(5); }, err::SubscriptOutOfRange},
        {[&] { c.Remove("x"); }, err::InvalidProcedureCall},
        {[&] { c.AddBefore(9, 3); }, err::SubscriptOutOfRange},
        {[&] { c.AddAfter(9, "x"); }, err::InvalidProcedureCall},
    };
    for (auto& cs : cases) EXPECT_EQ(errorOf(cs.act), cs.error);
    EXPECT_EQ(c.Count(), 2);  // nothing changed
}

TEST(Collection, CopiesKeepKeysAndOrder) {
    Collection<int> a;
    for (int i = 0; i < 1000; ++i) a.Add(i, "K" + std::to_string(i));
    Collection<int> b = a;
    a.Remove("K5");
    EXPECT_EQ(b.Count(), 1000);
    EXPECT_EQ(b("k999"), 999);
    EXPECT_EQ(b(6), 5);
    EXPECT_EQ(a(6), 6);
}

TEST(Dictionary, ScriptingDictionaryRules) {
    Dictionary<int> d;
    d.Add("b", 1);
    d.Add("a", 2);
    d.Add("B", 3);  // binary compare: a different key
    EXPECT_EQ(errorOf([&] { d.Add("a", 9); }), err::DuplicateKey);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "a", "B"}));
    EXPECT_EQ(d.Items(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(d.Exists("x"));
    EXPECT_EQ(d.Item("x"), 0);  // reading an absent key adds it
    EXPECT_TRUE(d.Exists("x"));
    d.Item("a") = 20;
    d.Set("y", 5);
    EXPECT_EQ(*d.Find("a"), 20);
    d.Remove("b");
    EXPECT_EQ(errorOf([&] { d.Remove("b"); }), err::ElementNotFound);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "B", "x", "y"}));
    EXPECT_EQ(errorOf([&] { d.SetCompareMode(CompareMethod::Text); }), err::InvalidProcedureCall);
    d.RemoveAll();
    EXPECT_EQ(d.Count(), 0);

    d.SetCompareMode(CompareMethod::Text);
    d.Add("Pipe", 1);
    EXPECT_TRUE(d.Exists("PIPE"));
    EXPECT_EQ(errorOf([&] { d.Add("pipe", 2); }), err::DuplicateKey);
    EXPECT_EQ(d.Keys(), std::vector<std::string>{"Pipe"});  // spelling as first added

    Dictionary<int> copy = d;
    Dictionary<int> moved = std::move(d);
    EXPECT_TRUE(copy.Exists("pIPE"));
    EXPECT_TRUE(moved.Exists("pipe"));
    int sum = 0;
    for (const auto& [key, value] : moved) sum += value;
    EXPECT_EQ(sum, 1);
}
