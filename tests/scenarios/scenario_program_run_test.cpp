// The program's run as main() makes it: the window on the command line, its
// parts and its start-up, then the event loop. A failure nothing below
// handled - memory running out while the window runs - is told in the
// program's own error box, and the program ends with its failure code
// instead of vanishing without a word.
#include <new>

#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramRun.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioProgramRun : public Scenario {};

TEST_F(ScenarioProgramRun, AFailureWhileTheProgramRunsIsToldAndEndsTheRunWithTheFailureCode) {
    QString told;
    whenBox(kStartingContext, [&](QMessageBox* box) {
        told = box->windowTitle() + "\n" + box->text();
        readAndDismiss(box, Dismiss::Enter);
    });
    int runs = 0;
    const int rc = RunProgram({commandLine()}, [&](FluvantaMain& window) -> int {
        ++runs;
        window.show();
        settle(50);
        throw std::bad_alloc();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rc, kProgramFailed);
    EXPECT_TRUE(told.contains(QStringLiteral("Error in Starting Fluvanta Editor"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Internal error"))) << told.toStdString();
    EXPECT_EQ(boxesMatching(kStartingContext), 1);
}

TEST_F(ScenarioProgramRun, ARunThatEndsWellEndsWithTheEventLoopsCode) {
    QString caption;
    const int rc = RunProgram({commandLine()}, [&](FluvantaMain& window) {
        window.show();
        settle(50);
        caption = window.windowTitle();
        return 3;
    });
    EXPECT_EQ(rc, 3);
    EXPECT_TRUE(caption.contains(QStringLiteral("Fluvanta"))) << caption.toStdString();
    EXPECT_EQ(boxesMatching(kStartingContext), 0);
}

}  // namespace
}  // namespace fluvanta::scenario
