#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>
#include <vector>

using namespace fluvanta;

TEST(ErrorTrap, RetryRunsTheSameStepAgainUntilItSucceeds) {
    int attempts = 0;
    std::vector<int> answers = {0, 0};
    size_t asked = 0;
    ErrorTrap trap([&](const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        return answers[asked++];
    });
    EXPECT_TRUE(trap.step([&] {
        if (++attempts < 3) raiseError(err::FileNotFound);
    }));
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(asked, 2u);
    EXPECT_FALSE(trap.left());
    EXPECT_TRUE(trap.completed());  // retried until it went through
}

TEST(ErrorTrap, NextSkipsTheFailedStepAndLeaveSkipsTheRest) {
    std::vector<std::string> ran;
    int answer = 1;
    ErrorTrap trap([&](const RuntimeError&) { return answer; });
    trap.step([&] { ran.push_back("a"); raiseError(err::TypeMismatch); ran.push_back("a2"); });
    trap.step([&] { ran.push_back("b"); });
    EXPECT_TRUE(trap.skipped());
    EXPECT_FALSE(trap.completed());  // step a's work was not done
    EXPECT_FALSE(trap.left());
    answer = 2;
    EXPECT_FALSE(trap.step([&] { ran.push_back("c"); raiseError(err::Overflow); }));
    EXPECT_FALSE(trap.step([&] { ran.push_back("d"); }));
    EXPECT_TRUE(trap.left());
    EXPECT_EQ(trap.lastError(), err::Overflow);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ErrorTrap, AnyOtherAnswerLeaves) {
    ErrorTrap trap([](const RuntimeError&) { return 3; });
    EXPECT_FALSE(trap.step([] { raiseError(err::DiskFull); }));
    EXPECT_TRUE(trap.left());
    EXPECT_EQ(errorDescription(err::DiskFull), "Disk full");
    EXPECT_EQ(errorDescription(32000), "Application-defined or object-defined error");
}
