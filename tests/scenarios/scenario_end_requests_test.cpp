// The program asked to end from outside it - a logout or shutdown (SIGTERM),
// a terminal closed under it (SIGHUP), Ctrl+C in that terminal (SIGINT) -
// with a changed network in its worksheets: it asks about the changes as
// its close box does, instead of vanishing with them.
#include <csignal>

#include "app/forms/FluvantaMain.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioEndRequests : public Scenario {
protected:
    // MH02's cover level changed from 12.300 to 12.350 (its invert 10.600
    // stays, so its depth becomes 1.750).
    void changeACoverLevel() {
        openSample();
        chooseSheet(1);
        ASSERT_EQ(cellText(1, 2), "MH02");
        clickCell(4, 2);
        type("12.35\n");
        ASSERT_EQ(cellText(4, 2), "12.350");
        ASSERT_EQ(cellText(6, 2), "1.750");
    }
};

TEST_F(ScenarioEndRequests, ALogoutAsksAboutTheChangesAndCancelKeepsTheProgramRunning) {
    start();
    changeACoverLevel();
    expectBox("File has not been saved", QMessageBox::Cancel);
    ::raise(SIGTERM);
    ASSERT_TRUE(waitFor([this] { return boxesMatching("File has not been saved") == 1; }));
    settle(100);
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(cellText(4, 2), "12.350");
    // A second request while nothing is asked is asked again.
    expectBox("File has not been saved", QMessageBox::Cancel);
    ::raise(SIGINT);
    ASSERT_TRUE(waitFor([this] { return boxesMatching("File has not been saved") == 2; }));
    settle(100);
    EXPECT_TRUE(main().isVisible());
}

TEST_F(ScenarioEndRequests, AClosedTerminalAnsweredYesSavesTheChangesAndEnds) {
    start();
    changeACoverLevel();
    expectBox("File has not been saved", QMessageBox::Yes);
    expectBox("Successfully Saved", QMessageBox::Ok);
    ::raise(SIGHUP);
    ASSERT_TRUE(waitFor([this] { return !main().isVisible(); }));
    EXPECT_EQ(boxesMatching("Successfully Saved"), 1);
    EXPECT_NE(fileText(samplePvx())
                  .find("\"MH02\",\"400040.000\",\"200005.000\",\"12.350\",\"10.600\",\"1.750\","),
              std::string::npos);
}

TEST_F(ScenarioEndRequests, AnUnchangedNetworkEndsWithoutAQuestion) {
    start();
    openSample();
    ::raise(SIGTERM);
    ASSERT_TRUE(waitFor([this] { return !main().isVisible(); }));
    EXPECT_EQ(boxesMatching("File has not been saved"), 0);
}

}  // namespace
}  // namespace fluvanta::scenario
