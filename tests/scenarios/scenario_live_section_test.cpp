// The live cross section as a designer uses it: Tools > Cross Section, then
// a section line across the main run drawn on the plan with two clicks. The
// section window opens wholly on the screen and shows the section: ground,
// pipe and grid drawn over its background.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioLiveSection : public Scenario {
protected:
    QPoint pointOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight())
            .toPoint();
    }
    // The section window (null while it is not shown).
    static QWidget* sectionWindow() {
        for (QWidget* w : visibleWindows())
            if (w->objectName() == "Pvx_CrossSection") return w;
        return nullptr;
    }
    // Pixels of the section's picture that are not its background (the
    // colour most of the picture has).
    static int drawnPixels(const QImage& image) {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        int background = 0;
        for (const auto& [colour, n] : counts) background = std::max(background, n);
        return image.width() * image.height() - background;
    }
};

TEST_F(ScenarioLiveSection, ALineDrawnAcrossTheMainRunShowsItsSection) {
    start();
    openSample();
    chooseMenu({"Tools", "Cross Section"});
    ASSERT_TRUE(waitFor([] { return sectionWindow() != nullptr; })) << "Tools > Cross Section shows no section window";
    QWidget* section = sectionWindow();
    settle(200);
    screenshot(section, "live-section-opened.png");
    expectWindowsOnScreen(QSize(300, 200));
    auto* form = dynamic_cast<forms::Pvx_CrossSection*>(section);
    ASSERT_NE(form, nullptr);
    QWidget* picture = form->Picture1;
    ASSERT_NE(picture, nullptr);
    ASSERT_GE(picture->height(), 100) << "the section's picture has no room";
    const int before = drawnPixels(picture->grab().toImage());
    // The pipes the line cuts are shown with View > Line intersections.
    QAction* lines = nullptr;
    for (QAction* a : form->viewMenu->actions())
        if (a->text() == "Line intersections") lines = a;
    ASSERT_NE(lines, nullptr);
    if (!lines->isChecked()) chooseMenuOf(form, {"View", "Line intersections"});
    ASSERT_TRUE(lines->isChecked());

    // Across the main run between MH02 and MH03 and the surface water pipe
    // SW01-SW02: a click at each end, the pointer moved between them.
    QWidget* planWidget = &plan();
    const QPoint from = pointOf(400050, 199995), to = pointOf(400110, 200020);
    // The section window may stand over the plan: the clicks go where the
    // plan is seen, as a user's would.
    click(planWidget, from);
    for (int i = 1; i <= 4; ++i) moveMouse(planWidget, from + (to - from) * i / 4);
    click(planWidget, to);
    settle(300);
    screenshot(&main(), "live-section-line-on-plan.png");
    screenshot(section, "live-section-drawn.png");

    ASSERT_EQ(sectionWindow(), section) << "the section window closed";
    const QImage drawn = picture->grab().toImage();
    const int after = drawnPixels(drawn);
    EXPECT_GT(after, before + drawn.width() * drawn.height() / 200)
        << "the section window shows no section: " << before << " drawn pixels before the line, " << after
        << " after";
    expectWindowsOnScreen(QSize(300, 200));
}

// The status bar asks for the section line however the tool is started:
// Tools > Cross Section, and the tools toolbar's section button; closing the
// window either way takes the prompt away.
TEST_F(ScenarioLiveSection, TheStatusBarAsksForTheLineFromTheMenuAndTheToolbar) {
    start();
    openSample();
    const QString prompt = QStringLiteral(
        "Click once to denote the start of the section and a second time to denote the end of the section.");
    auto* button = main().Toolbar[4]->findChild<QToolButton*>(QStringLiteral("toolSections"));
    ASSERT_NE(button, nullptr);
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "Tools > Cross Section" : "the toolbar's section button");
        const auto choose = [&] {
            if (byMenu)
                chooseMenu({"Tools", "Cross Section"});
            else
                click(button, button->rect().center());
        };
        choose();
        ASSERT_TRUE(waitFor([] { return sectionWindow() != nullptr; }));
        settle(50);
        EXPECT_EQ(statusText(), prompt);
        EXPECT_EQ(main().panelText("msg"), prompt.toStdString());
        // The first click of the line on the plan leaves the prompt standing.
        const QPoint at = pointOf(400050, 199995);
        click(&plan(), at);
        settle(50);
        EXPECT_EQ(main().panelText("msg"), prompt.toStdString());
        choose();  // the same command again closes the window
        ASSERT_TRUE(waitFor([] { return sectionWindow() == nullptr; }));
        EXPECT_EQ(main().panelText("msg"), "");
    }
}

// A right click on the plan opens the Show menu there. While the section
// line is being drawn the Geotag Pins item is off in it (the sample's pins
// are loaded, so without the tool it is on), and so it stays as the menu
// opens.
TEST_F(ScenarioLiveSection, ThePlansMenuKeepsGeotagPinsOffWhileTheSectionLineIsDrawn) {
    start();
    openSample();
    QAction* pins = menuAction({"Show", "Geotag Pins"});
    ASSERT_NE(pins, nullptr);
    const QPoint at = pointOf(400070, 200030);
    // The menu opens as the button goes down; the desktop gives the button's
    // release to the menu then open, not to the plan.
    const auto rightClickMenu = [&]() -> QMenu* {
        main().activateWindow();
        QTest::mouseMove(&plan(), at);
        QTest::mousePress(&plan(), Qt::RightButton, Qt::NoModifier, at);
        if (!waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 2000))
            return nullptr;
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QTest::mouseRelease(open, Qt::RightButton, Qt::NoModifier, open->mapFromGlobal(plan().mapToGlobal(at)));
        settle(50);
        return open;
    };
    const auto putAway = [&] {
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }, 1000));
    };

    QMenu* menu = rightClickMenu();
    ASSERT_NE(menu, nullptr) << "a right click on the plan opened no menu";
    EXPECT_TRUE(menu->actions().contains(pins));
    EXPECT_TRUE(pins->isEnabled()) << "the sample's pins are loaded";
    putAway();

    chooseMenu({"Tools", "Cross Section"});
    ASSERT_TRUE(waitFor([] { return sectionWindow() != nullptr; }));
    settle(100);
    menu = rightClickMenu();
    ASSERT_NE(menu, nullptr) << "a right click on the plan opened no menu while the section tool was on";
    screenshot(&main(), "live-section-plan-menu.png");
    EXPECT_FALSE(pins->isEnabled()) << "Geotag Pins can be chosen while the section line is drawn";
    putAway();
}

}  // namespace
}  // namespace fluvanta::scenario
