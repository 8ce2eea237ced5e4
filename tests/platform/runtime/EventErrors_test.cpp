#include "platform/runtime/EventErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace fluvanta;

namespace {

struct Reported {
    int number;
    std::string description;
    std::string context;
};

// Installs a handler that records what it is given; the previous one comes
// back at the end.
class EventErrorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SetEventErrorHandler([this](const RuntimeError& e, std::string_view context) {
            reported.push_back({e.number(), e.description(), std::string(context)});
            if (inside) inside();
        });
    }
    void TearDown() override { SetEventErrorHandler(std::move(previous_)); }

    template <class F>
    void raiseAndReport(F&& raise, std::string_view context) {
        try {
            raise();
        } catch (...) {
            ReportEventError(context);
        }
    }

    std::vector<Reported> reported;
    std::function<void()> inside;  // run by the handler while it reports

private:
    EventErrorHandler previous_;
};

TEST_F(EventErrorsTest, EachFailureReachesTheHandlerAsARunTimeErrorWithItsContext) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        int number;
        const char* description;
    } cases[] = {
        {"a run-time error", [] { raiseError(err::Overflow); }, 6, "Overflow"},
        {"one of the program's own", [] { throw RuntimeError(33000, "Node not found"); }, 33000, "Node not found"},
        {"a library error", [] { throw std::out_of_range("vector::at"); }, 51, "Internal error: vector::at"},
        {"anything else", [] { throw 42; }, 51, "Internal error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        ASSERT_NO_THROW(raiseAndReport(c.raise, "Report - Schedules"));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].number, c.number);
        EXPECT_EQ(reported[0].description, c.description);
        EXPECT_EQ(reported[0].context, "Report - Schedules");
    }
}

TEST_F(EventErrorsTest, AnErrorMetWhileTheHandlerIsBusyOpensNoSecondReport) {
    int nested = 0;
    inside = [&] {
        ++nested;
        raiseAndReport([] { raiseError(err::DivisionByZero); }, "inner");
    };
    raiseAndReport([] { raiseError(err::Overflow); }, "outer");
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].context, "outer");
    // Once the first report is done the next error is reported again.
    inside = nullptr;
    raiseAndReport([] { raiseError(err::DivisionByZero); }, "next");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].number, err::DivisionByZero);
}

TEST_F(EventErrorsTest, AFailingHandlerAndNoHandlerLetNothingEscape) {
    inside = [] { throw std::runtime_error("the box could not be shown"); };
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(raiseAndReport([] { raiseError(err::Overflow); }, "outer"));
    const std::string failed = testing::internal::GetCapturedStderr();
    EXPECT_NE(failed.find("Error 51 in outer: Internal error: the box could not be shown"), std::string::npos)
        << failed;
    EXPECT_EQ(reported.size(), 1u);
    // Without a handler the error goes to the standard error stream.
    const EventErrorHandler mine = SetEventErrorHandler(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(raiseAndReport([] { raiseError(err::TypeMismatch); }, "Nodes"));
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Error 13 in Nodes: Type mismatch"), std::string::npos) << written;
    SetEventErrorHandler(mine);
    EXPECT_EQ(reported.size(), 1u);
    // Called with no error in flight it reports an internal error.
    inside = nullptr;
    ReportEventError("nowhere");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].number, 51);
}

}  // namespace
