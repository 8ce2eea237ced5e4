// Tools > Cross Section in the main window over the sample network: the
// section window opens, a line dragged across the plan is sectioned once the
// window gets to the newest move, and Tools > Cross Section again closes it.
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/forms/FluvantaMain.h"
#include "common/window/MainMenus.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/PointStyles.h"
#include "ground/features/FeatureRecords.h"
#include "common/projects/FeatureFiles.h"
#include "plan/tools/PlanController.h"
#include "plan/forms/PlanForms.h"
#include "plan/tools/PlanForms.h"
#include "plan/tools/PlanToolState.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "common/display/LiveSectionState.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class LiveSectionMainTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ReleasePlanController();
        ResetPlanToolState();
        ResetSectionLine();
        InstallPlanTools();
    }
    void TearDown() override {
        forms::RemoveLiveSectionForms();
        RemovePlanForms();
        ReleasePlanController();
        main.reset();
        ResetPlanToolState();
        ResetSectionLine();
        sections::gLiveSection = sections::LiveSectionState{};
        AppTest::TearDown();
        // The start-up named the project's feature files; the tests after
        // this one in the same program must not read them.
        ground::RemoveSurveyFeatures();
        ground::ResetFeatureDefinitions();
        gFeatDataFile.clear();
        gFeaturesFile.clear();
        gFeaturesDatFile.clear();
    }
    // The main window with the plan and the section window installed, shown;
    // the sample network copied into the project. Gives the screen's area.
    QRect showMainWindow() {
        std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), project + "/Sample.pvx",
                                   std::filesystem::copy_options::overwrite_existing);
        main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
        InstallPlanForms(*main);
        forms::InstallLiveSectionForms(main.get());
        main->load();
        main->show();
        return forms::OwnerScreenArea(main.get());
    }
    std::unique_ptr<FluvantaMain> main;
};

TEST_F(LiveSectionMainTest, DraggedLineShowsItsSection) {
    const std::string sample = project + "/Sample.pvx";
    std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                               std::filesystem::copy_options::overwrite_existing);
    main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
    InstallPlanForms(*main);
    forms::InstallLiveSectionForms(main.get());
    main->resize(1280, 860);
    main->load();
    main->show();
    QApplication::processEvents();
    main->logic().OpenNetworkFile(sample);
    QApplication::processEvents();
    writeSetting("fluvanta.ini", "live sections", "line intersections", "1");

    main->logic().Mnu_Tools_Click(gMnuToolsCrossSection);
    QApplication::processEvents();
    auto* section = main->findChild<forms::Pvx_CrossSection*>("Pvx_CrossSection");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(main->logic().toolbarMode, kToolSection);
    EXPECT_TRUE(section->logic().viewTicks[sections::LiveSectionWindow::kLineIntersections]);

    // Across the sample's main run between MH01 and MH02, dragged by its end.
    PlanController& plan = PlanControllerFor(main->logic());
    plan.picMain_MouseUp(1, 400030.f, 199990.f);
    plan.picMain_MouseMove(0, 400030.f, 200030.f);
    plan.picMain_MouseUp(1, 400030.f, 200030.f);
    for (float n : {200031.f, 200032.f, 200033.f}) {
        plan.picMain_MouseUp(1, 400030.f, n - 1);  // pick up the end
        plan.picMain_MouseMove(0, 400030.f, n);
        plan.picMain_MouseUp(1, 400030.f, n);
    }
    QTest::qWait(10);
    QApplication::processEvents();
    EXPECT_FALSE(section->logic().pending());
    EXPECT_EQ(sections::gLiveSection.gLastSectionEndNorth, 200033.0);
    EXPECT_GE(sections::gLiveSection.gSectionCrossCount, 1);
    const std::string path = screenshotPath(dir, "live-section-over-plan.png");
    EXPECT_TRUE(main->grab().save(QString::fromStdString(path)));

    main->logic().Mnu_Tools_Click(gMnuToolsCrossSection);
    QApplication::processEvents();
    EXPECT_FALSE(section->isVisible());
    EXPECT_EQ(main->logic().toolbarMode, kToolNone);
    EXPECT_FALSE(gSectionStartSet);
}

TEST_F(LiveSectionMainTest, TheSectionWindowOpensWhollyOnTheScreen) {
    const QRect screen = showMainWindow();
    struct Case {
        const char* what;
        QRect mainWindow;   // where the main window stands
        const char* width;  // the section's size as kept from the last session (twips)
        const char* height;
    };
    const Case cases[] = {
        {"a main window larger than the screen", QRect(0, 0, screen.width() + 300, screen.height() + 200), "11640",
         "3810"},
        {"a main window reaching off the screen's right edge", QRect(screen.width() / 2, 0, screen.width(), 500),
         "11640", "3810"},
        {"a size kept from a bigger screen", QRect(0, 0, screen.width() - 20, screen.height() - 40), "40000", "20000"},
    };
    for (const Case& c : cases) {
        main->setGeometry(c.mainWindow);
        writeSetting("fluvanta.ini", "live sections", "form width", c.width);
        writeSetting("fluvanta.ini", "live sections", "form height", c.height);
        main->logic().Mnu_Tools_Click(gMnuToolsCrossSection);
        QTest::qWait(20);
        auto* section = main->findChild<forms::Pvx_CrossSection*>("Pvx_CrossSection");
        ASSERT_NE(section, nullptr) << c.what;
        ASSERT_TRUE(section->isVisible()) << c.what;
        const QRect at = section->frameGeometry();
        EXPECT_TRUE(screen.contains(at)) << c.what << ": " << at.x() << "," << at.y() << " " << at.width() << "x"
                                         << at.height();
        EXPECT_GE(section->Picture1->height(), 100) << c.what;
        main->logic().Mnu_Tools_Click(gMnuToolsCrossSection);  // closed again
        QTest::qWait(10);
    }
}

TEST_F(LiveSectionMainTest, TheSectionWindowOpensInTheLowerRightCornerAboveTheStatusBar) {
    const QRect screen = showMainWindow();
    main->setGeometry(screen.x() + 20, screen.y() + 30, screen.width() - 60, screen.height() - 80);
    QApplication::processEvents();
    ground::gPointStyles[2].colour = RGB(0, 128, 255);
    // Where the window stood when last closed does not decide where it opens.
    writeSetting("fluvanta.ini", "live sections", "form left", "150");
    writeSetting("fluvanta.ini", "live sections", "form top", "150");
    writeSetting("fluvanta.ini", "live sections", "form width", "6000");
    writeSetting("fluvanta.ini", "live sections", "form height", "3000");
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        main->logic().Mnu_Tools_Click(gMnuToolsCrossSection);
        QTest::qWait(20);
        auto* section = main->findChild<forms::Pvx_CrossSection*>("Pvx_CrossSection");
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->isVisible());
        const QRect inside = main->QMainWindow::geometry();
        const QRect at = section->frameGeometry();
        EXPECT_EQ(section->width(), 400);
        EXPECT_EQ(at.x() + at.width(), inside.x() + inside.width());
        EXPECT_EQ(at.y() + at.height(), inside.y() + inside.height() - main->statusBarWidget()->height());
        // The second colour's swatch is painted but never shown.
        auto* swatch = section->findChild<QLabel*>("SOCol");
        ASSERT_NE(swatch, nullptr);
        EXPECT_FALSE(swatch->isVisible());
        EXPECT_TRUE(swatch->styleSheet().contains(QStringLiteral("#0080ff"))) << swatch->styleSheet().toStdString();
        // Closed by its title bar's close button; the tool ends with it.
        section->close();
        QTest::qWait(10);
        EXPECT_FALSE(section->isVisible());
        EXPECT_EQ(main->logic().toolbarMode, kToolNone);
    }
    ground::ResetPointStyles();
}

}  // namespace
}  // namespace fluvanta::test
