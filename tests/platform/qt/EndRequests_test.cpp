#include "platform/qt/EndRequests.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

// A window that counts the closes asked of it and refuses them while told
// to, as a window with unsaved changes does when its question is cancelled.
class CountingWindow : public QWidget {
public:
    int closes = 0;
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(10);
    return done();
}

extern "C" void countTerm(int) {}

TEST(EndRequests, EachSignalClosesTheShownWindowAsItsCloseBoxDoes) {
    CountingWindow w;
    w.show();
    const EndRequests ends(&w);
    int expected = 0;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        ::raise(signal);
        ++expected;
        ASSERT_TRUE(waitUntil([&] { return w.closes == expected; }));
        QTest::qWait(50);
        EXPECT_EQ(w.closes, expected);  // once for each request
        EXPECT_TRUE(w.isVisible());     // refused: the program runs on
    }
    w.refuse = false;
    ::raise(SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return !w.isVisible(); }));
    EXPECT_EQ(w.closes, 4);
}

TEST(EndRequests, ARequestWaitsWhileAModalWindowIsUp) {
    CountingWindow w;
    w.show();
    const EndRequests ends(&w);
    QDialog modal(&w);
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    ::raise(SIGTERM);
    QTest::qWait(500);
    EXPECT_EQ(w.closes, 0);
    modal.hide();
    ASSERT_TRUE(waitUntil([&] { return w.closes == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(w.closes, 1);
}

TEST(EndRequests, TheHandlersBeforeItArePutBackAndAnIgnoredSignalStaysIgnored) {
    struct sigaction own {}, ignore {}, before[2];
    own.sa_handler = countTerm;
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGTERM, &own, &before[0]);
    ::sigaction(SIGHUP, &ignore, &before[1]);
    CountingWindow w;
    {
        const EndRequests ends(&w);
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, countTerm);
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);  // started under nohup, say
        // A second one while the first lives takes nothing over.
        const EndRequests second(&w);
    }
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, countTerm);
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGTERM, &before[0], nullptr);
    ::sigaction(SIGHUP, &before[1], nullptr);
}

// While the window is not shown (the program still starting, no network in
// it) a request ends the process as the signal would without the object.
TEST(EndRequestsDeathTest, ARequestWhileTheWindowIsNotShownEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CountingWindow w;
            const EndRequests ends(&w);
            ::raise(SIGTERM);
            QTest::qWait(500);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT(
        {
            CountingWindow w;
            w.show();
            const EndRequests ends(&w);
            w.refuse = false;
            w.close();
            ::raise(SIGHUP);
            QTest::qWait(500);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

}  // namespace
}  // namespace fluvanta
