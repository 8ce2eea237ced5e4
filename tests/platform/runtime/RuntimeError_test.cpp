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

// The run time's own words for the numbers it knows, as a box shows them
// (the handler puts no number in front of these, so the words are all the
// user has to go by); any other number reads as an application error.
TEST(RuntimeError, EachKnownNumberHasTheRunTimesDescription) {
    struct Case {
        int number;
        const char* description;
    };
    const Case cases[] = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "Expression too complex"},
        {17, "Can't perform requested operation"},
        {18, "User interrupt occurred"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {48, "Error in loading DLL"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {457, "This key is already associated with an element of this collection"},
        {480, "Can't create AutoRedraw image"},
        {481, "Invalid picture"},
        {482, "Printer error"},
        {32811, "Element not found"},
        {0, "Application-defined or object-defined error"},
        {1, "Application-defined or object-defined error"},
        {4, "Application-defined or object-defined error"},
        {33000, "Application-defined or object-defined error"},
        {err::ObjectErrorBase + 1, "Application-defined or object-defined error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(errorDescription(c.number), c.description);
        try {
            raiseError(c.number, "Printer");
            ADD_FAILURE() << "nothing was raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.description);
            EXPECT_EQ(e.source(), "Printer");
            EXPECT_STREQ(e.what(), c.description);
        }
    }
}

// Every answer of the handler, as a trapping procedure acts on it.
TEST(ErrorTrap, TheHandlersAnswersMapToRetryNextAndLeave) {
    struct Case {
        int answer;
        ErrorAnswer action;
    };
    const Case cases[] = {{0, ErrorAnswer::Retry}, {1, ErrorAnswer::Next}, {2, ErrorAnswer::Leave},
                          {3, ErrorAnswer::Leave}, {-1, ErrorAnswer::Leave}};
    for (const Case& c : cases) EXPECT_EQ(toErrorAnswer(c.answer), c.action) << c.answer;

    // A clean run: nothing skipped, nothing left, no error.
    ErrorTrap clean([](const RuntimeError&) { return 2; });
    EXPECT_TRUE(clean.step([] {}));
    EXPECT_TRUE(clean.completed());
    EXPECT_FALSE(clean.skipped());
    EXPECT_EQ(clean.lastError(), 0);
    // The answer "no error pending" (-1) leaves: nothing is there to retry.
    ErrorTrap none([](const RuntimeError&) { return -1; });
    int runs = 0;
    EXPECT_FALSE(none.step([&] { ++runs; raiseError(err::Overflow); }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(none.left());
    EXPECT_FALSE(none.completed());
}
