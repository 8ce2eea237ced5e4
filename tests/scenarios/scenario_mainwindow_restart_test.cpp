// A designer's day ends with File > Exit and starts again the next morning:
// the window comes back as it was left, plan and all.
#include <QScreen>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/profile/Profile.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioRestart : public Scenario {
protected:
    struct Seen {
        QRect frame;
        QRect plan;
        QRect worksheets;
        std::string height, width, position, ratio;
    };
    Seen look() {
        Seen s;
        s.frame = main().frameGeometry();
        s.plan = main().picMain->geometry();
        s.worksheets = main().fpS->geometry();
        return s;
    }
    void readIni(Seen& s) {
        s.height = iniValue(fluvantaIni(), "FLUVANTA", "height");
        s.width = iniValue(fluvantaIni(), "FLUVANTA", "width");
        s.position = iniValue(fluvantaIni(), "FLUVANTA", "initial position");
        s.ratio = iniValue(fluvantaIni(), "FLUVANTA", "topbotratio");
    }
};

TEST_F(ScenarioRestart, SaveExitAndStartAgainTwiceKeepsTheWindowAndThePlan) {
    start();
    openSample();
    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    Seen first = look();
    exitProgram();
    readIni(first);
    // The plan keeps its share of the height.
    EXPECT_NEAR(std::stod(first.ratio), 0.55, 0.01) << "topbotratio=" << first.ratio;
    EXPECT_GT(first.plan.height(), 250);
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        start();
        Seen again = look();
        exitProgram();
        readIni(again);
        EXPECT_EQ(again.frame, first.frame);
        EXPECT_NEAR(again.plan.height(), first.plan.height(), 1);
        EXPECT_EQ(again.plan.width(), first.plan.width());
        EXPECT_NEAR(again.worksheets.height(), first.worksheets.height(), 1);
        EXPECT_EQ(again.height, first.height);
        EXPECT_EQ(again.width, first.width);
        EXPECT_EQ(again.position, first.position);
        EXPECT_NEAR(std::stod(again.ratio), std::stod(first.ratio), 0.002) << "topbotratio=" << again.ratio;
    }
}

// A settings file edited by hand, or written by another program, can hold a
// place or a size far beyond any screen: the window still comes up whole on
// the screen, as tall as the screen lets it be.
TEST_F(ScenarioRestart, APlaceAndHeightBeyondAnyScreenBringTheWindowUpOnTheScreen) {
    start();
    exitProgram();
    const std::string ini = fluvantaIni().string();
    ASSERT_TRUE(WritePrivateProfileString("FLUVANTA", "initial position", "1E+300,-1E+300,0", ini));
    ASSERT_TRUE(WritePrivateProfileString("FLUVANTA", "height", "1E+300", ini));
    ASSERT_TRUE(WritePrivateProfileString("FLUVANTA", "width", "9000", ini));
    start();
    const QRect screen = screenRect();
    const QRect frame = main().frameGeometry();
    EXPECT_FALSE(main().isMaximized());
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    EXPECT_GE(frame.height(), screen.height() - 2);
    exitProgram();
}

}  // namespace
}  // namespace fluvanta::scenario
