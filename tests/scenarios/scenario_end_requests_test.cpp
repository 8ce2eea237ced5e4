// The ways the program ends with a changed network in its worksheets, other
// than the close box answered: asked to end from outside it - a logout or
// shutdown (SIGTERM), a terminal closed under it (SIGHUP), Ctrl+C in that
// terminal (SIGINT) - it asks about the changes as its close box does,
// instead of vanishing with them; and a close that meets an error as it takes
// a value still being typed still asks about it.
#include <csignal>

#include "app/forms/FluvantaMain.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/runtime/RuntimeError.h"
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

// The value still being typed is taken into its cell as the close begins;
// an error of the worksheet's own handling of it (told in the error box) is
// no answer to the question that follows it.
TEST_F(ScenarioEndRequests, AnErrorAsTheCloseTakesTheTypedValueStillAsksAboutIt) {
    start();
    openSample();
    chooseSheet(1);
    Grid& grid = worksheets().grid();
    const auto handler = grid.events().change;
    bool planted = true;
    grid.events().change = [&](std::int32_t col, std::int32_t row) {
        if (handler) handler(col, row);
        if (planted) {
            planted = false;
            raiseError(err::Overflow);
        }
    };
    clickCell(4, 2);  // MH02's cover level, 12.300
    type("12.35");
    ASSERT_TRUE(worksheets().isEditing());
    expectBox("Error in", QMessageBox::Ok);
    expectBox("File has not been saved", QMessageBox::Cancel);
    closeByTitleBar(&main());
    ASSERT_TRUE(waitFor([this] { return boxesMatching("File has not been saved") == 1; }));
    settle(200);
    grid.events().change = handler;
    EXPECT_EQ(boxesMatching("Error in"), 1);
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(cellText(4, 2), "12.350");
}

}  // namespace
}  // namespace fluvanta::scenario
