#include "common/EventStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fluvanta;

namespace {

// A stack whose error handler answers from a script and records what it was
// told, and which counts its UpdateUI events.
struct ScriptedStack {
    std::vector<std::string> contexts;
    std::vector<int> numbers;
    int answer = 1;
    int updates = 0;
    KyrStack stack{[this](const RuntimeError& e, const std::string& context) {
        contexts.push_back(context);
        numbers.push_back(e.number());
        return answer;
    }};
    ScriptedStack() {
        stack.setUpdateUI([this] { ++updates; });
    }
};

std::shared_ptr<KyrEventNode> event(const std::string& name) {
    auto node = std::make_shared<KyrEventNode>();
    node->setEventName(name);
    node->Variables().push_back({"k", 1});
    return node;
}

std::vector<std::string> names(const KyrStack& s) {
    std::vector<std::string> out;
    for (long i = 1; i <= s.NumElements(); ++i) out.push_back(s.Item(i)->EventName());
    return out;
}

}  // namespace

TEST(EventStack, PushPopAndItemOrder) {
    ScriptedStack t;
    for (const char* n : {"a", "b", "c"}) EXPECT_TRUE(t.stack.Push(event(n)));
    EXPECT_EQ(names(t.stack), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.stack.currentIndex(), 3);

    auto top = t.stack.Pop();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->EventName(), "c");
    EXPECT_EQ(top->Variables().size(), 1u);  // a popped entry keeps its variables
    EXPECT_EQ(t.stack.NumElements(), 2);
    EXPECT_EQ(t.stack.currentIndex(), 2);
    EXPECT_EQ(t.updates, 4);
    EXPECT_TRUE(t.contexts.empty());
}

TEST(EventStack, ItemOutsideTheEntriesIsNull) {
    ScriptedStack t;
    t.stack.Push(event("a"));
    for (long index : {-1L, 0L, 2L}) EXPECT_EQ(t.stack.Item(index), nullptr) << index;
    EXPECT_TRUE(t.contexts.empty());
}

TEST(EventStack, BoundDiscardsTheOldestAndClearsTheirVariables) {
    ScriptedStack t;
    t.stack.setMaxElements(3);
    t.stack.setMaxElements(-5);  // ignored
    EXPECT_EQ(t.stack.MaxElements(), 3);
    std::vector<std::shared_ptr<KyrEventNode>> pushed;
    for (const char* n : {"1", "2", "3", "4", "5"}) {
        pushed.push_back(event(n));
        t.stack.Push(pushed.back());
    }
    EXPECT_EQ(names(t.stack), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(t.stack.currentIndex(), 3);
    EXPECT_TRUE(pushed[0]->Variables().empty());
    EXPECT_EQ(pushed[2]->Variables().size(), 1u);

    // A bound of 0 means none.
    t.stack.setMaxElements(0);
    t.stack.Push(event("6"));
    EXPECT_EQ(t.stack.NumElements(), 4);
}

TEST(EventStack, PushOfNothingOnlyRaisesTheEvent) {
    ScriptedStack t;
    t.stack.Push(event("a"));
    EXPECT_TRUE(t.stack.Push(nullptr));
    EXPECT_EQ(t.stack.NumElements(), 1);
    EXPECT_EQ(t.updates, 2);
}

TEST(EventStack, PopOnEmptyIsReportedAndAnsweredByTheHandler) {
    struct Case {
        int answer;
        int updates;
    };
    // Going on raises the event; leaving does not. Both return nothing.
    for (const Case c : {Case{1, 1}, Case{2, 0}}) {
        ScriptedStack t;
        t.answer = c.answer;
        EXPECT_EQ(t.stack.Pop(), nullptr);
        EXPECT_EQ(t.contexts, (std::vector<std::string>{"Removing Last Element from Stack"}));
        EXPECT_EQ(t.numbers, (std::vector<int>{err::SubscriptOutOfRange}));
        EXPECT_EQ(t.stack.currentIndex(), 0);
        EXPECT_EQ(t.updates, c.updates) << "answer " << c.answer;
    }
}

TEST(EventStack, WithoutAHandlerErrorsReachTheCaller) {
    KyrStack stack;
    EXPECT_THROW(stack.Pop(), RuntimeError);
}

TEST(EventStack, ClearEmptiesEntriesAndTheirVariables) {
    ScriptedStack t;
    auto a = event("a");
    t.stack.Push(a);
    t.stack.Push(event("b"));
    t.stack.Clear();
    EXPECT_EQ(t.stack.NumElements(), 0);
    EXPECT_EQ(t.stack.currentIndex(), 0);
    EXPECT_TRUE(a->Variables().empty());
    EXPECT_EQ(t.updates, 3);
}

TEST(EventStack, AfterTearDownTheStackHasNoEntryList) {
    ScriptedStack t;
    t.stack.Push(event("a"));
    t.stack.tearDown();
    EXPECT_EQ(t.updates, 2);  // the Clear inside tearDown
    try {
        t.stack.NumElements();
        ADD_FAILURE() << "no error after the tear-down";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 91);  // object variable not set
    }
    t.stack.tearDown();  // a second call does nothing
    EXPECT_EQ(t.updates, 2);

    // A push now fails and is reported; leaving makes it answer false, and
    // so does going on past the failed steps (nothing was pushed).
    t.answer = 2;
    EXPECT_FALSE(t.stack.Push(event("b")));
    EXPECT_EQ(t.contexts, (std::vector<std::string>{"Pushing element onto stack"}));
    t.answer = 1;
    EXPECT_FALSE(t.stack.Push(event("c")));
}

// A stack that goes away clears the variables of the entries it held, also
// of an entry its caller still holds.
TEST(EventStack, AStackDroppedClearsTheVariablesOfItsEntries) {
    auto kept = event("a");
    {
        KyrStack stack;
        stack.Push(kept);
        stack.Push(event("b"));
        ASSERT_EQ(kept->Variables().size(), 1u);
    }
    EXPECT_TRUE(kept->Variables().empty());
}

// Each object that goes away takes its own two items out of the register,
// found by its name, and leaves the others' items as they were.
TEST(EventStack, AnObjectGoneTakesOnlyItsOwnItemsFromTheRegister) {
    ResetEventStackGlobals();
    using Items = std::vector<std::pair<std::string, std::string>>;
    {
        auto first = std::make_shared<KyrEventNode>();
        KyrStack stack;
        auto second = std::make_shared<KyrEventNode>();
        first.reset();
        EXPECT_EQ(gLiveObjectTypes, (Items{{"object 2", "Stack"}, {"object 3", "Event Node"}}));
        EXPECT_EQ(gLiveObjectNumbers, (Items{{"object 2", "2"}, {"object 3", "3"}}));
        second.reset();
        EXPECT_EQ(gLiveObjectTypes, (Items{{"object 2", "Stack"}}));
        EXPECT_EQ(gLiveObjectNumbers, (Items{{"object 2", "2"}}));
    }
    EXPECT_TRUE(gLiveObjectTypes.empty());
    ResetEventStackGlobals();
}

TEST(EventStack, LiveObjectRegister) {
    ResetEventStackGlobals();
    {
        KyrStack stack;
        auto node = std::make_shared<KyrEventNode>();
        EXPECT_EQ(stack.objectName(), "object 1");
        EXPECT_EQ(node->objectName(), "object 2");
        using Items = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(gLiveObjectTypes, (Items{{"object 1", "Stack"}, {"object 2", "Event Node"}}));
        EXPECT_EQ(gLiveObjectNumbers, (Items{{"object 1", "1"}, {"object 2", "2"}}));
        stack.Push(node);
    }
    EXPECT_TRUE(gLiveObjectTypes.empty());
    EXPECT_TRUE(gLiveObjectNumbers.empty());
    EXPECT_EQ(gObjectSerial, 2);
    ResetEventStackGlobals();
}
