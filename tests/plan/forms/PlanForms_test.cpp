// The plan's Qt faces, offscreen: the plan picture's overlay (a rubber band
// drawn twice leaves the cached base image as it was), the main window with
// the sample network drawn, and the plan's dialogs and windows; screenshots
// go to FLUVANTA_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <QPixmap>
#include <QRadioButton>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/forms/FluvantaMain.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "common/IniSettings.h"
#include "common/drawing/RubberBands.h"
#include "plan/drawing/DisplayOrderDialog.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "common/window/MainMenus.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/drawing/PipeRows.h"
#include "plan/drawing/PlanView.h"
#include "platform/grid/Grid.h"
#include "plan/drawing/RedrawPlan.h"
#include "plan/drawing/XorPrimitives.h"
#include "plan/forms/InfoWindowForms.h"
#include "plan/forms/PlanForms.h"
#include "plan/forms/PlanPicture.h"
#include "plan/forms/Pvx_DisplayOrder.h"
#include "plan/forms/Pvx_DisplaySettings.h"
#include "plan/forms/SelPlotAreaDlg.h"
#include "common/dialogs/forms/FormSupport.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanSectionLine.h"
#include "common/display/LiveSectionState.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/profile/Profile.h"
#include "platform/qt/QtCanvas.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class PlanFormsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ReleasePlanController();
        ResetPlanToolState();
        InstallPlanTools();
    }
    void TearDown() override {
        RemovePlanForms();
        ReleasePlanController();
        main.reset();
        ResetPlanToolState();
        AppTest::TearDown();
    }
    FluvantaMain& startMain() {
        const std::string sample = project + "/Sample.pvx";
        std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                                   std::filesystem::copy_options::overwrite_existing);
        main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
        InstallPlanForms(*main);
        main->resize(1280, 860);
        main->load();
        main->show();
        QApplication::processEvents();
        main->logic().OpenNetworkFile(sample);
        QApplication::processEvents();
        return *main;
    }
    void shot(QWidget& w, const std::string& name) {
        QApplication::processEvents();
        const std::string path = screenshotPath(dir, name);
        EXPECT_TRUE(w.grab().save(QString::fromStdString(path)));
    }
    PlanController& plan() { return PlanControllerFor(main->logic()); }
    std::unique_ptr<FluvantaMain> main;
};

TEST_F(PlanFormsTest, ABandDrawnTwiceLeavesTheBaseImageAsItWas) {
    QtCanvas c(400, 300);
    c.setOverlayEnabled(true);
    c.setBackColor(0xFFFFFF);
    c.Scale(0, 300, 400, 0);
    c.Line(10, 10, 390, 290, 0x0000FF);
    c.Circle(200, 150, 80, 0x008000);
    const QImage base = c.image().copy();
    const auto bands = [&] {
        XorLinePair(c, 20, 20, 300, 40, 100, 250);
        XorBoxesOnPicture(c, 50, 50, 150, 120, 300, 200);
        XorDottedLinePair(c, 30, 280, 200, 100, 380, 20);
        DrawSectionLine(c, 60, 60, 340, 240, 0, 0, 6, true);
        c.setDrawMode(vbNotXorPen);
        GdiCircle(&c, 200, 150, 40, true, -1);
        c.setDrawMode(vbCopyPen);
    };
    bands();
    EXPECT_NE(c.composed(), base);
    EXPECT_EQ(c.image(), base);  // the base is never touched
    bands();
    EXPECT_EQ(c.image(), base);
    EXPECT_EQ(c.composed(), base);
}

// The layers kept under a key come back as they were drawn, whatever is
// drawn on the picture after they were kept (network layers over them, a
// band, Cls); a key of another view brings nothing back. Kept, they share
// the picture's pixels until the picture is drawn on again.
TEST_F(PlanFormsTest, KeptLayersComeBackAsTheyWereDrawn) {
    PlanPicture picture([]() -> MainWindowState& { throw std::logic_error("no window"); }, nullptr);
    QtCanvas& c = picture.canvas();
    c.resize(320, 200);
    c.Scale(0, 200, 320, 0);
    c.Line(10, 10, 300, 190, 0x00A000);  // a background model's line
    const PlanLayerKey key{ViewWindowOf(c), 320, 200, 7};
    const uchar* drawn = c.image().constBits();
    picture.store(key);
    const QImage kept = c.image().copy();
    // Nothing drawn since: what comes back is the picture's own pixels.
    ASSERT_TRUE(picture.restore(key));
    EXPECT_EQ(c.image().constBits(), drawn);

    c.Line(10, 190, 300, 10, 0x0000FF);  // the network drawn over them
    c.setDrawMode(vbInvert);
    c.Line(0, 100, 320, 100);
    c.setDrawMode(vbCopyPen);
    EXPECT_NE(c.composed(), kept);
    ASSERT_TRUE(picture.restore(key));
    EXPECT_EQ(c.image(), kept);
    EXPECT_EQ(c.composed(), kept);  // the band went with the restore

    c.Cls();
    ASSERT_TRUE(picture.restore(key));
    EXPECT_EQ(c.image(), kept);
    PlanLayerKey other = key;
    other.content = 8;
    EXPECT_FALSE(picture.restore(other));
    picture.clear();
    EXPECT_FALSE(picture.restore(key));
}

// Layers that drew nothing (no background model loaded) are kept as the
// picture's one colour: what comes back is that colour, pixel for pixel,
// whatever the network drew over it, and the picture painted on the screen
// is that colour too.
TEST_F(PlanFormsTest, KeptLayersOfOneColourComeBackAsThatColour) {
    // Shown on its own, beside the main window whose logic it answers to.
    FluvantaMain& w = startMain();
    PlanPicture picture([&w]() -> MainWindowState& { return w.state(); }, nullptr);
    picture.resize(160, 100);
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    QtCanvas& c = picture.canvas();
    ASSERT_EQ(c.imageSize(), QSize(160, 100));
    c.Scale(0, 100, 160, 0);
    // A cream back colour: no default fill of a widget or a picture is it.
    c.setBackColor(RGB(250, 240, 200));
    c.Cls();
    const PlanLayerKey key{ViewWindowOf(c), 160, 100, 7};
    picture.store(key);
    QImage cream(160, 100, QImage::Format_RGB32);
    cream.fill(QColor(250, 240, 200));

    c.Line(10, 10, 150, 90, 0x0000FF);  // a pipe of the network
    EXPECT_NE(c.composed(), cream);
    ASSERT_TRUE(picture.restore(key));
    // Painted before its pixels are read: still only its colour.
    ASSERT_TRUE(c.blankColour());
    EXPECT_EQ(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), cream);
    EXPECT_EQ(c.composed(), cream);

    c.Line(10, 10, 150, 90, 0x0000FF);
    const QImage withPipe = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(withPipe, cream);
    EXPECT_EQ(withPipe, c.composed());
}

TEST_F(PlanFormsTest, SampleNetworkOnThePlanAtTwoZooms) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    // Drawn at the extents: something besides the background.
    const QImage image = pic.canvas().composed();
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) inked += image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_GT(inked, 200);
    shot(w, "plan_extents.png");
    // Zoomed in on the junction, with three nodes selected and the info
    // window over the junction pipe.
    plan().Toolbar_ButtonClick(3, "selMan");
    for (const auto& [x, y] : {std::pair{400160.f, 200030.f}, {400200.f, 200045.f}, {400175.f, 200052.f}})
        QTest::qWait(0), plan().picMain_MouseDown(1, x, y), plan().picMain_MouseUp(1, x, y), plan().picMain_Click();
    plan().Toolbar_ButtonClick(3, "selMan");
    ZoomToWindow(pic.canvas(), 400150, 200020, 400210, 200060);
    plan().RedrawPlan();
    w.logic().Mnu_Show_Click(gMnuShowInfo);
    plan().picMain_MouseMove(0, 400178.f, 200044.5f);
    shot(w, "plan_zoomed_selection.png");
    auto* info = w.findChild<QWidget*>("Pvx_InfoNodePipe");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    shot(*info, "info_window.png");
}

// The plan picture as the user handles it: it shows its canvas as drawn; a
// click of the left button on a node with the select tool picks the node,
// one of the middle button does not; the window made smaller keeps the
// middle of the view and its scale (plan units a pixel), and a picture
// squeezed to a single pixel still follows with a scale that is a number.
TEST_F(PlanFormsTest, ThePlanPictureTakesClicksAndResizesAsTheUserMakesThem) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    QtCanvas& c = pic.canvas();
    ASSERT_EQ(pic.grab().toImage().convertToFormat(QImage::Format_RGB32),
              c.composed().convertToFormat(QImage::Format_RGB32));
    const auto pixelOf = [&](double x, double y) {
        return QPoint(int(std::lround((x - c.ScaleLeft()) * pic.width() / c.ScaleWidth())),
                      int(std::lround((y - c.ScaleTop()) * pic.height() / c.ScaleHeight())));
    };
    gSelectedNodes.clear();
    plan().Toolbar_ButtonClick(3, "selMan");
    QTest::mouseClick(&pic, Qt::MiddleButton, {}, pixelOf(400160, 200030));
    EXPECT_TRUE(gSelectedNodes.empty());
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(400160, 200030));
    EXPECT_EQ(gSelectedNodes.size(), 1u);
    // A double click is one click to the tool: the node is picked, not
    // picked and let go again. Sent as the desktop delivers one: press,
    // release, press, double click, release, the presses 150 ms apart.
    const QPoint second = pixelOf(400200, 200045);
    const auto send = [&](QEvent::Type type, quint64 ms, QPoint off = {}) {
        const QPointF at(second + off);
        QMouseEvent e(type, at, pic.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(ms);
        QApplication::sendEvent(&pic, &e);
    };
    const quint64 t = 1000000;
    send(QEvent::MouseButtonPress, t);
    send(QEvent::MouseButtonRelease, t + 60);
    send(QEvent::MouseButtonPress, t + 150);
    send(QEvent::MouseButtonDblClick, t + 150);
    send(QEvent::MouseButtonRelease, t + 210);
    EXPECT_EQ(gSelectedNodes.size(), 2u);
    // Two clicks far enough apart in time are two clicks: the node is let go.
    send(QEvent::MouseButtonPress, t + 5000);
    send(QEvent::MouseButtonRelease, t + 5060);
    EXPECT_EQ(gSelectedNodes.size(), 1u);
    // A third press straight after a double click is a click of its own:
    // picked by the double click, let go by the third.
    send(QEvent::MouseButtonPress, t + 10000);
    send(QEvent::MouseButtonRelease, t + 10060);
    send(QEvent::MouseButtonPress, t + 10150);
    send(QEvent::MouseButtonDblClick, t + 10150);
    send(QEvent::MouseButtonRelease, t + 10210);
    EXPECT_EQ(gSelectedNodes.size(), 2u);
    send(QEvent::MouseButtonPress, t + 10300);
    send(QEvent::MouseButtonRelease, t + 10360);
    EXPECT_EQ(gSelectedNodes.size(), 1u);
    // The desktop's own edges: a second press as far on each axis as the
    // double click distance is still a double click; one as late as the
    // double click time is a click.
    const int far = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const quint64 late = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    send(QEvent::MouseButtonPress, t + 20000);
    send(QEvent::MouseButtonRelease, t + 20060);
    send(QEvent::MouseButtonPress, t + 20150, QPoint(far, far));
    send(QEvent::MouseButtonDblClick, t + 20150, QPoint(far, far));
    send(QEvent::MouseButtonRelease, t + 20210, QPoint(far, far));
    EXPECT_EQ(gSelectedNodes.size(), 2u);
    send(QEvent::MouseButtonPress, t + 30000);
    send(QEvent::MouseButtonRelease, t + 30060);
    send(QEvent::MouseButtonPress, t + 30000 + late);
    send(QEvent::MouseButtonRelease, t + 30060 + late);
    EXPECT_EQ(gSelectedNodes.size(), 2u);
    plan().Toolbar_ButtonClick(3, "selMan");

    const double unitsAPixel = c.ScaleWidth() / pic.width();
    const double middleX = c.ScaleLeft() + c.ScaleWidth() / 2, middleY = c.ScaleTop() + c.ScaleHeight() / 2;
    w.resize(900, 700);
    QApplication::processEvents();
    ASSERT_LT(pic.width(), 1000);
    EXPECT_EQ(c.pixelWidth(), pic.width());
    EXPECT_EQ(c.pixelHeight(), pic.height());
    EXPECT_EQ(c.ScaleMode(), vbUser);
    EXPECT_NEAR(c.ScaleWidth() / pic.width(), unitsAPixel, 1e-9 * unitsAPixel);
    EXPECT_NEAR(-c.ScaleHeight() / pic.height(), unitsAPixel, 1e-9 * unitsAPixel);
    EXPECT_NEAR(c.ScaleLeft() + c.ScaleWidth() / 2, middleX, 1e-6);
    EXPECT_NEAR(c.ScaleTop() + c.ScaleHeight() / 2, middleY, 1e-6);
    // ... and the plan is drawn again at the new size.
    const QImage redrawn = c.composed();
    int inked = 0;
    for (int y = 0; y < redrawn.height(); y += 2)
        for (int x = 0; x < redrawn.width(); x += 2) inked += redrawn.pixel(x, y) != redrawn.pixel(0, 0);
    EXPECT_GT(inked, 50);

    pic.resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(c.pixelWidth(), 1);
    EXPECT_EQ(c.pixelHeight(), 1);
    EXPECT_TRUE(std::isfinite(c.ScaleWidth()) && std::isfinite(c.ScaleHeight()));
    EXPECT_TRUE(std::isfinite(pic.planX(0)) && std::isfinite(pic.planY(0)));
    // A picture of no width, or of none at all, is no picture to draw on: the
    // canvas keeps its last size and scale.
    for (const QSize none : {QSize(0, 5), QSize(0, 0)}) {
        pic.resize(none);
        QApplication::processEvents();
        EXPECT_EQ(c.pixelWidth(), 1) << none.height();
        EXPECT_EQ(c.pixelHeight(), 1) << none.height();
        EXPECT_TRUE(std::isfinite(c.ScaleWidth()) && std::isfinite(c.ScaleHeight()));
    }
}

// The wheel turned on and on over the middle of the plan, as a user hunting
// for a detail or for the whole county does: the view shrinks by a fifth a
// notch until it is the smallest the picture can show (a view of under
// 0.00001 square units cannot be fitted) and grows by a fifth a notch until
// the largest (a side of 1e20 units); there it stops, still over the plan
// point under the pointer, never falling back to the picture's bare twips.
// Past 0.08 units across (an Easting of 400000 over 5000000) the plan is not
// drawn and each notch says so.
TEST_F(PlanFormsTest, TheWheelTurnedOnAndOnStopsAtTheSmallestAndLargestViews) {
    FluvantaMain& w = startMain();
    for (int i = 0; i < 600; ++i) ui->pushAnswer(vbOK);
    PlanPicture& pic = *w.picMain;
    Canvas& c = pic.canvas();
    const QPointF at(pic.width() / 2.0, pic.height() / 2.0);
    const double x = pic.planX(at.x()), y = pic.planY(at.y());
    ASSERT_GT(x, 399000);  // the sample's Eastings
    const auto turn = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent e(at, pic.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&pic, &e);
        }
        QApplication::processEvents();
    };
    struct Case {
        const char* what;
        int notches;
    };
    // From a view some 200 units across: 0.8^100 of it is 4e-8 units, far
    // past the smallest; 1.2^400 of the smallest is some 1e29, far past the
    // largest.
    for (const Case k : {Case{"in", 100}, Case{"out", -400}, Case{"in again", 20}}) {
        SCOPED_TRACE(k.what);
        turn(k.notches);
        EXPECT_EQ(c.ScaleMode(), vbUser);
        const double width = c.ScaleWidth(), height = -c.ScaleHeight();
        ASSERT_TRUE(std::isfinite(width) && std::isfinite(height));
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        EXPECT_GE(width * height, 0.00001 * 0.99);
        EXPECT_LT(width, 1e20);
        // The float the pointer's position is kept in holds an Easting of
        // 400000 to within 0.03; a view of 1e19 units is placed to within
        // its doubles' last digits.
        const double near = std::max(0.05, 1e-12 * width);
        EXPECT_NEAR(pic.planX(at.x()), x, near);
        EXPECT_NEAR(pic.planY(at.y()), y, near);
    }
    int refused = 0;
    for (const UiEvent& e : ui->boxes()) refused += e.text == "Cannot zoom in this far.";
    EXPECT_GT(refused, 0);
}

// A touchpad or a fine wheel sends a notch in parts: each whole notch of
// parts zooms by a fifth, as a plain wheel's notch does, and parts turned
// the other way start a notch afresh.
TEST_F(PlanFormsTest, AWheelThatTurnsInPartsOfANotchZoomsAtEachWholeNotch) {
    FluvantaMain& w = startMain();
    for (int i = 0; i < 20; ++i) ui->pushAnswer(vbOK);
    PlanPicture& pic = *w.picMain;
    Canvas& c = pic.canvas();
    const QPointF at(pic.width() / 2.0, pic.height() / 2.0);
    const auto turn = [&](int part) {
        QWheelEvent e(at, pic.mapToGlobal(at), QPoint(), QPoint(0, part), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pic, &e);
        QApplication::processEvents();
    };
    turn(120);  // the zoom tool taken up by a whole notch
    const double start = c.ScaleWidth();
    struct Step {
        int part;
        double widthAfter;  // of the width before the steps
    };
    const Step steps[] = {{40, 1},   {40, 1},   {40, 0.8},       // three thirds of a notch in
                          {-60, 0.8}, {60, 0.8}, {60, 0.64},     // half out, then two halves in
                          {-150, 0.768}, {-90, 0.9216},          // a notch and a quarter out, then three quarters
                          {1, 0.9216},    {-120, 1.10592},       // a part of 1 in, then a whole notch out
                          {-1, 1.10592},  {1, 1.10592},          // parts of 1 out, and in again
                          {119, 0.884736}, {-119, 0.884736}};    // the notch in made up; most of one out
    for (const Step& s : steps) {
        turn(s.part);
        EXPECT_NEAR(c.ScaleWidth(), start * s.widthAfter, 1e-9 * start) << s.part;
    }
}

// A view refused for the zoom limit (under 0.08 units across at an Easting
// of 400000) leaves the picture as it was drawn, and the plan's scale goes
// back to that picture: the pointer and the next click read the plan point
// the user sees under them, not one of the view refused.
TEST_F(PlanFormsTest, AViewRefusedForTheZoomLimitLeavesThePictureAndItsScaleAsDrawn) {
    FluvantaMain& w = startMain();
    (void)w;
    for (int i = 0; i < 100; ++i) ui->pushAnswer(vbOK);
    PlanPicture& pic = *w.picMain;
    Canvas& c = pic.canvas();
    const QPointF at(pic.width() / 3.0, pic.height() / 3.0);
    const auto refusals = [&] {
        int n = 0;
        for (const UiEvent& e : ui->boxes()) n += e.text == "Cannot zoom in this far.";
        return n;
    };
    struct View {
        double left, top, width, height;
    };
    const auto view = [&] { return View{c.ScaleLeft(), c.ScaleTop(), c.ScaleWidth(), c.ScaleHeight()}; };
    View drawn = view();
    int notches = 0;
    while (refusals() == 0 && notches < 80) {
        drawn = view();
        QWheelEvent e(at, pic.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pic, &e);
        QApplication::processEvents();
        ++notches;
    }
    ASSERT_EQ(refusals(), 1);
    // 0.8 a notch from some 200 units: the limit is met after about 35.
    EXPECT_GT(notches, 20);
    const View now = view();
    // Put back by its corners, which an Easting of 400000 holds to some 1e-10.
    EXPECT_NEAR(now.left, drawn.left, 1e-9);
    EXPECT_NEAR(now.top, drawn.top, 1e-9);
    EXPECT_NEAR(now.width, drawn.width, 1e-9);
    EXPECT_NEAR(now.height, drawn.height, 1e-9);
    EXPECT_GE(now.width, 400000.0 / 5000000);
}

// The plan keeps what it read of each pipe row, the shapes of its arrows
// and circles and its laid-out labels between redraws: after an edit of a
// node's level, label or position the picture must be, pixel for pixel, the
// one drawn from the worksheets afresh.
TEST_F(PlanFormsTest, EditedNodesShowOnTheNextRedrawAsOnAFreshReading) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    Grid& g = WorksheetGrid();
    // Pipes, their arrows and trenches shown, as the user ticks them.
    for (int item : {gMnuShowPipes, gMnuShowArrows, gMnuShowTrenches})
        if (!w.logic().menus.checked(Menu::Show, item)) w.logic().Mnu_Show_Click(item);
    const auto picture = [&] {
        plan().RedrawPlan();
        QApplication::processEvents();
        return pic.canvas().composed();
    };
    const auto afresh = [&] {
        ForgetPipeRowReadings();
        return picture();
    };
    ASSERT_EQ(picture(), afresh());
    QImage shown = picture();
    // The up node of the first pipe: a node with a pipe at it, in view.
    const std::string id(g.text(kPipesSheet, gColPipeUpId, 1));
    std::int32_t row = 0;
    for (std::int32_t r = 1; r <= g.maxRows(kNodesSheet) && !row; ++r)
        if (std::string(g.text(kNodesSheet, gColNodeId, r)) == id) row = r;
    ASSERT_GT(row, 0) << id;
    const double east = std::stod(std::string(g.text(kNodesSheet, gColNodeEasting, row)));
    const double cover = std::stod(std::string(g.text(kNodesSheet, gColNodeCoverLevel, row)));
    struct Edit {
        const char* what;
        std::int32_t col;
        std::string text;
        bool seen;  // the plan shows the change
    };
    const Edit edits[] = {
        {"the node moved east", gColNodeEasting, std::to_string(east + 3.0), true},
        {"the cover level raised", gColNodeCoverLevel, std::to_string(cover + 2.5), false},
        {"the node renamed (its pipe loses its end)", gColNodeId, "MHX9", true},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        g.setText(kNodesSheet, e.col, row, e.text);
        const QImage edited = picture();
        EXPECT_EQ(edited != shown, e.seen);
        EXPECT_EQ(edited, afresh());
        shown = edited;
    }
}

TEST_F(PlanFormsTest, SampleNetworkOverTheSampleSurvey) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    const auto greys = [&] {
        const QImage image = pic.canvas().composed();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0x808080;
        return n;
    };
    const int before = greys();
    // The site's survey, as the Background Models window adds it: its
    // points in the default grey under the network.
    const std::string survey = fixturePath("../../samples/projects/Sample/Coord/Survey.GPF");
    ui->pushAnswer(vbNo);  // "This survey has not been modelled": its points only
    ASSERT_TRUE(ground::ReadModelFile(survey));
    auto model = std::make_shared<ground::KyrBackgroundModel>();
    model->setName(survey);
    model->LoadModelData(ground::gSurfaces);
    model->setColour(0x808080);
    model->setShowPoints(true);
    model->setShowLines(true);
    ground::gBackgroundModels.assign(6, nullptr);
    ground::gBackgroundModels[1] = model;
    ground::gModelCount = 1;
    ground::gPrimaryModel = 1;
    plan().RedrawPlan();
    EXPECT_GT(greys(), before + 100);
    shot(w, "plan_over_survey.png");
    ground::ResetBackgroundModels();
    ground::ResetModelReadingBuffers();
}

// A section line on a local site grid, where a manhole stands at Easting 0:
// every pointer move takes off the line the move before drew, wherever that
// line ended, so the plan shows the one line a fresh redraw shows; and the
// section window closed while the end still follows the pointer leaves the
// plan as it was. MH1 (0, 40) and MH2 (30, 10); while "Snap section to
// point" is ticked each click and move goes to the nearest of them.
TEST_F(PlanFormsTest, ASectionLineEndingAtEastingZeroLeavesNoLineBehind) {
    main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
    InstallPlanForms(*main);
    main->resize(1280, 860);
    main->load();
    main->show();
    QApplication::processEvents();
    FluvantaMain& w = *main;
    PlanPicture& pic = *w.picMain;
    Grid& g = WorksheetGrid();
    const struct {
        const char* id;
        const char* east;
        const char* north;
    } nodes[] = {{"MH1", "0.000", "40.000"}, {"MH2", "30.000", "10.000"}};
    g.setMaxRows(kNodesSheet, std::max<std::int32_t>(g.maxRows(kNodesSheet), 2));
    for (std::int32_t r = 1; r <= 2; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, nodes[r - 1].id);
        g.setText(kNodesSheet, gColNodeEasting, r, nodes[r - 1].east);
        g.setText(kNodesSheet, gColNodeNorthing, r, nodes[r - 1].north);
    }
    QtCanvas& c = pic.canvas();
    ZoomToWindow(c, -20, -10, 60, 60);
    const auto shown = [&] {
        QApplication::processEvents();
        return c.composed();
    };
    const auto fresh = [&] {
        plan().RedrawPlan();
        return shown();
    };
    // What the plan shows now against what a redraw of it shows, in that
    // order.
    const auto asRedrawn = [&] {
        const QImage now = shown();
        return now == fresh();
    };
    const auto pixelOf = [&](double x, double y) {
        return QPoint(int(std::lround((x - c.ScaleLeft()) * pic.width() / c.ScaleWidth())),
                      int(std::lround((y - c.ScaleTop()) * pic.height() / c.ScaleHeight())));
    };
    struct Hooks {
        PlanDialogHooks saved = gPlanDialogs;
        ~Hooks() { gPlanDialogs = saved; }
    } hooks;
    bool snap = true;
    gPlanDialogs.sectionSnapToPoint = [&] { return snap; };
    gPlanDialogs.calcAndDrawSection = [](double, double, double, double) {};
    gPlanDialogs.clearSectionStatusPanels = nullptr;
    gPlanDialogs.releaseSectionData = nullptr;
    w.logic().toolbarMode = kToolSection;
    const QImage blank = fresh();

    // The start on MH2, the end led to MH1 by two moves, both of which
    // snap there: the plan shows the one line to MH1.
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(29, 11));
    ASSERT_TRUE(gSectionStartSet);
    QTest::mouseMove(&pic, pixelOf(1, 39));
    EXPECT_EQ(gSectionLine.endEast, 0);
    const QImage toMH1 = shown();
    EXPECT_NE(toMH1, blank);
    QTest::mouseMove(&pic, pixelOf(2, 38));
    EXPECT_EQ(shown(), toMH1);
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(2, 38));
    ASSERT_TRUE(gSectionEndSet);
    EXPECT_EQ(gSectionLine.endNorth, 40);
    fresh();  // the handles take their size from the view

    // The start picked up and carried east by two moves: the end stays at
    // Easting 0 all the while.
    snap = false;
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(31, 9));
    ASSERT_TRUE(gSectionMoveStart);
    QTest::mouseMove(&pic, pixelOf(35, 10));
    QTest::mouseMove(&pic, pixelOf(40, 12));
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(40, 12));
    EXPECT_NEAR(gSectionLine.startEast, 40, 0.5);
    EXPECT_EQ(gSectionLine.endEast, 0);
    EXPECT_TRUE(asRedrawn());

    // A new line whose end follows the pointer onto MH1, and the section
    // window closed before the end is put down.
    ClearLiveSectionLine(plan());
    EXPECT_EQ(shown(), blank);
    snap = true;
    w.logic().toolbarMode = kToolSection;
    QTest::mouseClick(&pic, Qt::LeftButton, {}, pixelOf(29, 11));
    QTest::mouseMove(&pic, pixelOf(1, 39));
    ASSERT_TRUE(gSectionStartSet && !gSectionEndSet);
    EXPECT_NE(shown(), blank);
    CrossSection_UnloadWrapper(plan());
    EXPECT_EQ(shown(), blank);
    EXPECT_EQ(c.FillColor(), Colour(0xFFFFFF));  // the plan's fill is white again
}

TEST_F(PlanFormsTest, PrintAreaFrameOverThePlan) {
    FluvantaMain& w = startMain();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    gPlotScale = 100;
    gPlotOriginX = 400020;
    gPlotOriginY = 199990;
    area.frame().box = {"400020.000", "199990.000", "100.000", "0.000", "0.000"};
    area.frame().rotation = "000'00'00.0";
    area.frame().rotationMask = "###'##'##.#";
    area.frame().left = 6000;
    area.frame().top = 600;
    area.frame().height = 950;
    area.frame().visible = true;
    w.logic().toolbarMode = kToolPrintArea;
    area.frame().changed();
    area.pressOrigin(400020, 199990);
    area.scaleAndRotate(400060, 200010, true);
    shot(w, "print_area_frame.png");
    auto* frame = static_cast<SelPlotAreaDlg*>(w.findChild<QFrame*>("SelPlotAreaDlg"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->PlotCoordBox[2]->text(), "112");  // 44.7 of 400 at 1:1000
    area.CancelButton_Click();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
}

// The print area frame as the user fills it: values typed into its boxes,
// key by key, then OK clicked. The plot window takes the origin, the scale and
// the rotation typed, whichever way the project gives its bearings (a quarter
// turn: 090'00'00.0 in degrees, 1.5707963 in radians, 100 in grads). A page
// of 400 x 277 m at 1:1000 is 200 x 138.5 m at 1:500.
TEST_F(PlanFormsTest, ValuesTypedIntoThePrintAreaFrameAreThePlotWindowAtOk) {
    FluvantaMain& w = startMain();
    PrintAreaSelection& area = plan().printArea();
    struct Case {
        int bearingMode;
        const char* mask;
        const char* before;
        const char* typed;
    } cases[] = {
        {0, "###'##'##.#", "000'00'00.0", "090000000"},
        {1, "", "0.0000000", "1.5707963"},
        {2, "", "0.00000", "100"},
    };
    const int savedMode = gBearingMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearingMode);
        gBearingMode = std::int16_t(c.bearingMode);
        gPlotAreaWidth = 400;
        gPlotAreaHeight = 277;
        gAreaOriginX = 400020;
        gAreaOriginY = 199990;
        gAreaScale = 1000;
        gAreaRotation = 0;
        gPlotRotation = 0;
        area.frame().box = {"400020.000", "199990.000", "1000", "0.000", "0.000"};
        area.frame().rotation = c.before;
        area.frame().rotationMask = c.mask;
        area.frame().left = 6000;
        area.frame().top = 600;
        area.frame().height = 950;
        area.frame().visible = true;
        w.logic().toolbarMode = kToolPrintArea;
        area.frame().changed();
        area.DrawPrintAreaBox(true);
        auto* frame = static_cast<SelPlotAreaDlg*>(w.findChild<QFrame*>("SelPlotAreaDlg"));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isVisible());
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        const auto typeOver = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        };
        typeOver(frame->PlotCoordBox[0], QStringLiteral("400100"));
        typeOver(frame->PlotCoordBox[1], QStringLiteral("200050.5"));
        typeOver(frame->PlotCoordBox[2], QStringLiteral("500"));
        if (*c.mask) {
            frame->RotationBox->setFocus();
            frame->RotationBox->setCursorPosition(0);
            QTest::keyClicks(frame->RotationBox, QString::fromLatin1(c.typed));
        } else {
            typeOver(frame->RotationBox, QString::fromLatin1(c.typed));
        }
        QTest::mouseClick(frame->OkButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(gPrintAreaSet);
        EXPECT_NEAR(gPlotOriginX, 400100, 1e-9);
        EXPECT_NEAR(gPlotOriginY, 200050.5, 1e-9);
        EXPECT_EQ(gPlotScale, 500);
        EXPECT_NEAR(gPlotRotation, M_PI / 2, 1e-7);
        EXPECT_NEAR(gPlotAreaWidth * gPlotScale / 1000, 200, 1e-9);
        EXPECT_NEAR(gPlotAreaHeight * gPlotScale / 1000, 138.5, 1e-9);
        EXPECT_EQ(w.logic().toolbarMode, kToolNone);
    }
    gBearingMode = std::int16_t(savedMode);
}

// The print area frame's boxes as the user leaves them, the rotation not
// touched: the origin and scale typed are the plot window at OK. A text that
// is no number is warned about and the focus goes back to its box. The far
// corner's boxes are shown only in the far-corner mode, and pass the focus
// on to OK.
TEST_F(PlanFormsTest, ThePrintAreaFramesBoxesAreTakenAsTheyAreLeft) {
    FluvantaMain& w = startMain();
    PrintAreaSelection& area = plan().printArea();
    gPlotAreaWidth = 400;
    gPlotAreaHeight = 277;
    gAreaOriginX = 400020;
    gAreaOriginY = 199990;
    gAreaScale = 1000;
    gAreaRotation = 0;
    gBearingMode = 0;
    area.frame().box = {"400020.000", "199990.000", "1000", "0.000", "0.000"};
    area.frame().rotation = "000'00'00.0";
    area.frame().rotationMask = "###'##'##.#";
    area.frame().visible = true;
    area.frame().farVisible = false;
    w.logic().toolbarMode = kToolPrintArea;
    area.frame().changed();
    area.DrawPrintAreaBox(true);
    auto* frame = static_cast<SelPlotAreaDlg*>(w.findChild<QFrame*>("SelPlotAreaDlg"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->PlotCoordBox[3]->isVisible());
    EXPECT_FALSE(frame->PlotCoordBox[4]->isVisible());
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    const auto typeOver = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    };
    ui->pushAnswer(vbOK);
    typeOver(frame->PlotCoordBox[0], QStringLiteral("12a"));
    frame->PlotCoordBox[1]->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(ui->boxes().empty());
    EXPECT_EQ(ui->boxes().back().text, "12a is not a valid number.");
    EXPECT_TRUE(frame->PlotCoordBox[0]->hasFocus());
    typeOver(frame->PlotCoordBox[0], QStringLiteral("400150"));
    typeOver(frame->PlotCoordBox[2], QStringLiteral("750"));
    QTest::mouseClick(frame->OkButton, Qt::LeftButton);
    EXPECT_NEAR(gPlotOriginX, 400150, 1e-9);
    EXPECT_NEAR(gPlotOriginY, 199990, 1e-9);
    EXPECT_EQ(gPlotScale, 750);
    EXPECT_EQ(gPlotRotation, 0);

    area.frame().visible = true;
    area.frame().farVisible = true;
    w.logic().toolbarMode = kToolPrintArea;
    area.frame().changed();
    EXPECT_TRUE(frame->PlotCoordBox[3]->isVisible());
    EXPECT_TRUE(frame->PlotCoordBox[4]->isEnabled());
    // They are read only: entered, they pass the focus on to OK.
    frame->PlotCoordBox[3]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(frame->OkButton->hasFocus());
    area.CancelButton_Click();
}

// A text in the origin or scale box that is no number, one too large for a
// Double among them, is warned about when the box is left by Tab, the focus
// goes back to it and nothing changes; the number typed over it then is the
// plot window at OK.
TEST_F(PlanFormsTest, ThePrintAreaFramesBoxesRefuseNumbersBeyondADouble) {
    FluvantaMain& w = startMain();
    PrintAreaSelection& area = plan().printArea();
    struct Case {
        int box;
        const char* typed;
    } cases[] = {{0, "1e400"}, {0, "-1e400"}, {2, "1e309"}, {2, "-1e400"}, {1, "12 m"}, {2, "."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gPlotAreaWidth = 400;
        gPlotAreaHeight = 277;
        gAreaOriginX = 400020;
        gAreaOriginY = 199990;
        gAreaScale = 1000;
        gAreaRotation = 0;
        gBearingMode = 0;
        area.frame().box = {"400020.000", "199990.000", "1000", "0.000", "0.000"};
        area.frame().rotation = "000'00'00.0";
        area.frame().rotationMask = "###'##'##.#";
        area.frame().visible = true;
        area.frame().farVisible = false;
        w.logic().toolbarMode = kToolPrintArea;
        area.frame().changed();
        area.DrawPrintAreaBox(true);
        auto* frame = static_cast<SelPlotAreaDlg*>(w.findChild<QFrame*>("SelPlotAreaDlg"));
        ASSERT_NE(frame, nullptr);
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QLineEdit* box = frame->PlotCoordBox[c.box];
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        const std::size_t before = ui->boxes().size();
        ui->pushAnswer(vbOK);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(ui->boxes().size(), before + 1);
        EXPECT_EQ(ui->boxes().back().text, std::string(c.typed) + " is not a valid number.");
        EXPECT_TRUE(box->hasFocus());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, c.box == 2 ? QStringLiteral("750") : QStringLiteral("400150"));
        QTest::mouseClick(frame->OkButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_NEAR(gPlotOriginX, c.box == 0 ? 400150 : 400020, 1e-9);
        EXPECT_NEAR(gPlotOriginY, c.box == 1 ? 400150 : 199990, 1e-9);
        EXPECT_EQ(gPlotScale, c.box == 2 ? 750 : 1000);
    }
}

// The print area frame and the two information windows are built when the
// user first asks for them, not with the first window: until then none of
// them exists; once built, each is shown as its state stands, and the same
// window comes back each later time.
TEST_F(PlanFormsTest, PlanWindowsAreBuiltAtTheirFirstShowingAndKeptAfter) {
    FluvantaMain& w = startMain();
    const auto windowsNamed = [](const char* name) {
        std::vector<QWidget*> found;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(name)) found.push_back(t);
        return found;
    };
    EXPECT_EQ(w.findChild<QFrame*>("SelPlotAreaDlg"), nullptr);
    EXPECT_TRUE(windowsNamed("Pvx_InfoNodePipe").empty());
    EXPECT_TRUE(windowsNamed("Pvx_ShiftNodeDlg").empty());

    struct Case {
        std::int16_t* menuItem;
        const char* name;
        const char* title;
        InfoWindowState& (InfoWindows::*state)();
    };
    const Case cases[] = {
        {&gMnuShowInfo, "Pvx_InfoNodePipe", "Node & Pipe Info", &InfoWindows::info},
        {&gMnuShowShiftInfo, "Pvx_ShiftNodeDlg", "Shift Node Pipe Lengths", &InfoWindows::shift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.logic().Mnu_Show_Click(*c.menuItem);
        QApplication::processEvents();
        std::vector<QWidget*> shown = windowsNamed(c.name);
        ASSERT_EQ(shown.size(), 1u);
        QWidget* first = shown[0];
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->windowTitle(), QString::fromUtf8(c.title));
        const InfoWindowState& state = (plan().infoWindows().*c.state)();
        EXPECT_EQ(first->geometry(), forms::toPixels(state.left, state.top, state.width, state.height));
        EXPECT_GT(first->width(), 100);
        // Unticked: the window goes; ticked again: the same one is back.
        w.logic().Mnu_Show_Click(*c.menuItem);
        QApplication::processEvents();
        EXPECT_FALSE(first->isVisible());
        w.logic().Mnu_Show_Click(*c.menuItem);
        QApplication::processEvents();
        shown = windowsNamed(c.name);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], first);
        EXPECT_TRUE(first->isVisible());
    }

    // The frame told of a change while hidden is still not built; shown, it
    // carries the boxes as they stand.
    PrintAreaFrame& frame = plan().printArea().frame();
    frame.box = {"400020.000", "199990.000", "250", "0.000", "0.000"};
    frame.rotation = "012'30'00.0";
    frame.changed();
    EXPECT_EQ(w.findChild<QFrame*>("SelPlotAreaDlg"), nullptr);
    frame.visible = true;
    frame.changed();
    auto* built = static_cast<SelPlotAreaDlg*>(w.findChild<QFrame*>("SelPlotAreaDlg"));
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->isVisible());
    EXPECT_EQ(built->PlotCoordBox[0]->text(), "400020.000");
    EXPECT_EQ(built->PlotCoordBox[2]->text(), "250");
    EXPECT_EQ(built->RotationBox->text(), "012'30'00.0");
    EXPECT_EQ(built->geometry(), forms::toPixels(frame.left, frame.top, frame.width, frame.height));
    frame.visible = false;
    frame.changed();
    EXPECT_FALSE(built->isVisible());
    frame.visible = true;
    frame.changed();
    EXPECT_EQ(w.findChildren<QFrame*>("SelPlotAreaDlg").size(), 1);
    EXPECT_TRUE(built->isVisible());
}

// The Node & Pipe Info window as the user meets it: ticked in the Show menu,
// it follows the pointer over the plan; a column widened by dragging its
// divider stays as wide while the pointer moves on, and the window closed by
// its close box takes the tick off and opens next time where it was, as
// wide and with the same column widths.
TEST_F(PlanFormsTest, TheInfoWindowFollowsThePointerAndKeepsItsPlaceAndColumns) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    QtCanvas& c = pic.canvas();
    const auto pixelOf = [&](double x, double y) {
        return QPoint(int(std::lround((x - c.ScaleLeft()) * pic.width() / c.ScaleWidth())),
                      int(std::lround((y - c.ScaleTop()) * pic.height() / c.ScaleHeight())));
    };
    const auto infoWindow = [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("Pvx_InfoNodePipe")) return static_cast<InfoWindowForm*>(t);
        return static_cast<InfoWindowForm*>(nullptr);
    };
    const auto value = [](QTreeWidget* list, const char* caption) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QLatin1String(caption)) return list->topLevelItem(i)->text(1);
        return QString("?");
    };
    // The node list's columns as the settings file keeps them, in twips:
    // 1200 is 80 pixels at 15 twips a pixel (the last column stretches to
    // the list's edge).
    SetProfileValue(w.logic().fluvantaIni(), "INFODLG", "gridNode", "1200,1800");
    SetProfileValue(w.logic().fluvantaIni(), "INFODLG", "gridPipe", "1350,1800");
    w.logic().Mnu_Show_Click(gMnuShowInfo);
    QApplication::processEvents();
    InfoWindowForm* info = infoWindow();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isVisible());
    QTreeWidget* nodes = info->lvwNode;
    QTreeWidget* pipes = info->lvwPipe;
    ASSERT_NE(pipes, nullptr);
    const double tpp = forms::twipsPerPixel();
    EXPECT_EQ(nodes->columnWidth(0), int(std::lround(1200 / tpp)));
    EXPECT_EQ(pipes->columnWidth(0), int(std::lround(1350 / tpp)));
    EXPECT_EQ(nodes->headerItem()->text(0), "Node Item ");
    EXPECT_EQ(pipes->headerItem()->text(0), "Pipe Item");
    QStringList captions;
    for (QTreeWidget* list : {nodes, pipes})
        for (int i = 0; i < list->topLevelItemCount(); ++i) captions << list->topLevelItem(i)->text(0);
    EXPECT_EQ(captions.join("|"), "Name|Type|Depth|Outlet to|Outlet dia.|Node rotn.|Cover posn.|Pipe ID|Type|"
                                  "Gradient|Avg. Depth|Offset up|Offset down|Invert up|Invert down|"
                                  "Length (centers)|Length (inners)|Length (pelf)");

    // Halfway along the pipe MH03 <- MH02, clear of both chambers: 0.300 m
    // of fall over its Length 40.609 is 0.739 %; the depths at its ends are
    // 12.100 - 10.300 and 12.300 - 10.600, 1.75 on average.
    QTest::mouseMove(&pic, pixelOf(400060, 200008.5));
    QApplication::processEvents();
    EXPECT_EQ(value(pipes, "Pipe ID"), "MH03~MH02");
    EXPECT_EQ(value(pipes, "Gradient"), "1:135  (0.739%)");
    EXPECT_EQ(value(pipes, "Avg. Depth"), "1.75");
    EXPECT_EQ(value(pipes, "Invert up"), "10.600");
    EXPECT_EQ(value(pipes, "Invert down"), "10.300");
    EXPECT_EQ(value(nodes, "Name"), "");
    // On MH02's centre: the node, its outlet pipe to MH03.
    QTest::mouseMove(&pic, pixelOf(400040, 200005));
    QApplication::processEvents();
    EXPECT_EQ(value(nodes, "Name"), "MH02");
    EXPECT_EQ(value(nodes, "Depth"), "1.700");
    EXPECT_EQ(value(nodes, "Outlet to"), "MH03");
    // Over open ground both lists are emptied.
    QTest::mouseMove(&pic, pixelOf(400010, 200060));
    QApplication::processEvents();
    EXPECT_EQ(value(nodes, "Name"), "");
    EXPECT_EQ(value(pipes, "Pipe ID"), "");
    EXPECT_EQ(value(pipes, "Gradient"), "");

    // The user widens the value column of the pipe list by its divider and
    // moves on over the plan: the column stays as the user left it.
    nodes->header()->resizeSection(0, 110);
    pipes->header()->resizeSection(0, 120);
    pipes->header()->resizeSection(1, 150);
    QTest::mouseMove(&pic, pixelOf(400060, 200008.5));
    QApplication::processEvents();
    EXPECT_EQ(pipes->columnWidth(0), 120);
    EXPECT_EQ(pipes->columnWidth(1), 150);
    EXPECT_EQ(value(pipes, "Pipe ID"), "MH03~MH02");

    // Moved, then closed by its close box.
    info->move(info->x() + 40, info->y() + 30);
    QApplication::processEvents();
    const QRect place = info->geometry();
    ASSERT_NE(w.action(Menu::Show, gMnuShowInfo), nullptr);
    EXPECT_TRUE(w.action(Menu::Show, gMnuShowInfo)->isChecked());
    info->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.logic().menus.checked(Menu::Show, gMnuShowInfo));
    // The Show menu the user sees has lost the tick too.
    EXPECT_FALSE(w.action(Menu::Show, gMnuShowInfo)->isChecked());
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(ReadIniString("INFODLG", "gridPipe", w.logic().fluvantaIni()),
              std::to_string(int(120 * tpp)) + "," + std::to_string(int(150 * tpp)));
    EXPECT_EQ(ReadIniString("INFODLG", "gridNode", w.logic().fluvantaIni()).substr(0, 5),
              std::to_string(int(110 * tpp)) + ",");
    // The place kept is the window's inside, in twips; the size is still
    // the 7170 by 3360 twips it was opened with.
    EXPECT_EQ(place.size(), QSize(int(std::lround(7170 / tpp)), int(std::lround(3360 / tpp))));
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", w.logic().fluvantaIni()),
              std::to_string(int(place.x() * tpp)) + "," + std::to_string(int(place.y() * tpp)) + ",7170,3360");
    w.logic().Mnu_Show_Click(gMnuShowInfo);
    QApplication::processEvents();
    info = infoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(w.logic().menus.checked(Menu::Show, gMnuShowInfo));
    EXPECT_EQ(info->geometry(), place);
    EXPECT_EQ(info->lvwPipe->columnWidth(0), 120);
    EXPECT_EQ(info->lvwPipe->columnWidth(1), 150);
    // Opened afresh, the lists start empty.
    EXPECT_EQ(value(info->lvwPipe, "Pipe ID"), "");
}

// The Shift Node Pipe Lengths window as the user meets it: its columns as
// the settings file keeps them (twips, 15 a pixel), and while a node is
// dragged with the shift tool one row for its outlet pipe and one for the
// pipe into it.
TEST_F(PlanFormsTest, TheShiftWindowListsTheDraggedNodesPipes) {
    FluvantaMain& w = startMain();
    PlanPicture& pic = *w.picMain;
    QtCanvas& c = pic.canvas();
    const auto pixelOf = [&](double x, double y) {
        return QPoint(int(std::lround((x - c.ScaleLeft()) * pic.width() / c.ScaleWidth())),
                      int(std::lround((y - c.ScaleTop()) * pic.height() / c.ScaleHeight())));
    };
    SetProfileValue(w.logic().fluvantaIni(), "SHIFT INFODLG", "grid", "900,795,1500,1605,1700");
    w.logic().Mnu_Show_Click(gMnuShowShiftInfo);
    QApplication::processEvents();
    InfoWindowForm* shift = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("Pvx_ShiftNodeDlg")) shift = static_cast<InfoWindowForm*>(t);
    ASSERT_NE(shift, nullptr);
    ASSERT_TRUE(shift->isVisible());
    QTreeWidget* list = shift->lvwNode;
    EXPECT_EQ(list->columnWidth(0), 60);
    EXPECT_EQ(list->columnWidth(1), 53);
    EXPECT_EQ(list->columnWidth(2), 100);
    EXPECT_EQ(list->columnWidth(3), 107);
    EXPECT_EQ(list->topLevelItemCount(), 0);

    plan().Toolbar_ButtonClick(2, "ptshift");
    QApplication::processEvents();
    const QPoint grab = pixelOf(400080, 200012);
    QTest::mousePress(&pic, Qt::LeftButton, {}, grab);
    QTest::mouseMove(&pic, grab + QPoint(0, 30));
    QApplication::processEvents();
    ASSERT_TRUE(shift->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "MH04");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "MH03");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "MH03");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "MH02");
    EXPECT_FALSE(list->topLevelItem(1)->text(2).isEmpty());
    QTest::mouseRelease(&pic, Qt::LeftButton, {}, grab + QPoint(0, 30));
    QApplication::processEvents();
    // Dropped 30 pixels south of where it was grabbed.
    const double dropped = std::stod(plan().grid().text(kNodesSheet, gColNodeNorthing, 3));
    EXPECT_NEAR(dropped, 200012 - 30 * std::fabs(c.ScaleHeight()) / pic.height(), 0.002);
    // Closed by its close box while the tool is on: the Show item keeps its
    // tick, drags fill nothing, and the window is back when the tool is
    // pressed again.
    shift->close();
    QApplication::processEvents();
    EXPECT_FALSE(shift->isVisible());
    EXPECT_TRUE(w.logic().menus.checked(Menu::Show, gMnuShowShiftInfo));
    EXPECT_FALSE(plan().infoWindows().shift().loaded);
    plan().Toolbar_ButtonClick(2, "ptshift");
    plan().Toolbar_ButtonClick(2, "ptshift");
    QApplication::processEvents();
    EXPECT_TRUE(shift->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    plan().Toolbar_ButtonClick(2, "ptshift");
    QApplication::processEvents();
    EXPECT_FALSE(shift->isVisible());
}

// The Shift Node Pipe Lengths window opened with Show > Shift Node Info (no
// tool on), moved and its first column widened by the user, comes back
// where the user left it when the shift tool is then pressed, and again
// when the item is unticked and ticked: opening it again closes it first,
// and closing keeps its place and columns in fluvanta.ini. Twips are 15 a
// pixel: 1500,1200 is (100, 80); 120 pixels are 1800 twips.
TEST_F(PlanFormsTest, TheShiftWindowOpenedAgainComesBackWhereTheUserLeftIt) {
    FluvantaMain& w = startMain();
    const std::string ini = w.logic().fluvantaIni();
    SetProfileValue(ini, "SHIFT INFODLG", "initial position", "1500,1200,6030,1605");
    SetProfileValue(ini, "SHIFT INFODLG", "grid", "1500,1200,1440,1440,1440");
    w.logic().Mnu_Show_Click(gMnuShowShiftInfo);
    QApplication::processEvents();
    InfoWindowForm* shift = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("Pvx_ShiftNodeDlg")) shift = static_cast<InfoWindowForm*>(t);
    ASSERT_NE(shift, nullptr);
    ASSERT_TRUE(shift->isVisible());
    ASSERT_EQ(forms::twipsPerPixel(), 15);
    ASSERT_EQ(shift->geometry(), QRect(100, 80, 402, 107));
    ASSERT_EQ(shift->lvwNode->columnWidth(0), 100);

    shift->move(shift->x() + 200, shift->y() + 120);
    shift->lvwNode->header()->resizeSection(0, 120);
    QApplication::processEvents();
    plan().Toolbar_ButtonClick(2, "ptshift");
    QApplication::processEvents();
    EXPECT_TRUE(shift->isVisible());
    EXPECT_EQ(shift->geometry(), QRect(300, 200, 402, 107));
    EXPECT_EQ(shift->lvwNode->columnWidth(0), 120);
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "initial position", ini), "4500,3000,6030,1605");
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "grid", ini), "1800,1200,1440,1440,1440");

    shift->move(shift->x() - 60, shift->y() + 30);
    QApplication::processEvents();
    w.logic().Mnu_Show_Click(gMnuShowShiftInfo);
    QApplication::processEvents();
    EXPECT_FALSE(shift->isVisible());
    w.logic().Mnu_Show_Click(gMnuShowShiftInfo);
    QApplication::processEvents();
    EXPECT_TRUE(shift->isVisible());
    EXPECT_EQ(shift->geometry(), QRect(240, 230, 402, 107));
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "initial position", ini), "3600,3450,6030,1605");
    plan().Toolbar_ButtonClick(2, "ptshift");
}

TEST_F(PlanFormsTest, DisplaySettingsTabsAndDrawingOrder) {
    startMain();
    DisplaySettingsDialog model;
    model.Form_Load(main->logic().fluvantaIni(), main->logic().kyrIni());
    Pvx_DisplaySettings dialog(model, main->logic().fluvantaIni(), main.get());
    dialog.show();
    const char* names[] = {"general", "drawing", "text", "node_components", "pipe_components", "dialogs"};
    for (int i = 0; i < dialog.tabs->count(); ++i) {
        dialog.tabs->setCurrentIndex(i);
        shot(dialog, std::string("display_settings_") + names[i] + ".png");
    }
    EXPECT_EQ(dialog.tabs->count(), 6);
    EXPECT_EQ(dialog.arrowSlider[0]->value(), 15);
    dialog.arrowSlider[0]->setValue(20);
    EXPECT_EQ(model.arrowBox[0], "20");
    dialog.reject();

    DisplayOrderDialog order;
    order.Form_Load();
    Pvx_DisplayOrder orderDialog(order, main.get());
    orderDialog.show();
    order.orderGrid_Click(2);
    shot(orderDialog, "drawing_order.png");
    EXPECT_EQ(orderDialog.orderGrid->rowCount(), 6);
}

// The drawing order as the user sets it: a click on a layer, the up or down
// button, then OK stores the order shown; Escape and Cancel store nothing.
TEST_F(PlanFormsTest, TheDrawingOrderPickedAndMovedIsStoredByOkOnly) {
    QWidget owner;
    owner.resize(600, 600);
    owner.show();
    const auto clickRow = [](Pvx_DisplayOrder& d, int row) {
        QTableWidgetItem* item = d.orderGrid->item(row, 0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(d.orderGrid->viewport(), Qt::LeftButton, {},
                          d.orderGrid->visualItemRect(item).center());
    };
    // The rows painted cyan, the colour of the row picked.
    const auto cyan = [](Pvx_DisplayOrder& d) {
        std::vector<int> rows;
        for (int r = 0; r < d.orderGrid->rowCount(); ++r) {
            const QBrush b = d.orderGrid->item(r, 0)->background();
            if (b.style() != Qt::NoBrush && b.color() == QColor(0, 255, 255)) rows.push_back(r);
        }
        return rows;
    };
    const auto texts = [](Pvx_DisplayOrder& d) {
        std::vector<std::string> t;
        for (int r = 0; r < d.orderGrid->rowCount(); ++r) t.push_back(d.orderGrid->item(r, 0)->text().toStdString());
        return t;
    };
    struct Case {
        const char* what;
        int pick;                // the row clicked (from 0 at the top)
        std::vector<int> moves;  // -1 up, +1 down
        bool ok;                 // OK, else Escape
        std::vector<std::int16_t> stored;
        std::vector<std::string> shown;  // the list after the moves
        int cyanAfter;                   // the row painted after the moves
    };
    const Case cases[] = {
        // Nodes up once: Nodes, Text, Pipes, ...
        {"nodes up", 1, {-1}, true, {0, 3, 1, 2, 4, 5, 6}, {"Nodes", "Text", "Pipes", "Trenches", "Background Model", "Geotag Pins"}, 0},
        // Text down twice: Nodes, Pipes, Text, ...
        {"text down twice", 0, {+1, +1}, true, {0, 3, 2, 1, 4, 5, 6}, {"Nodes", "Pipes", "Text", "Trenches", "Background Model", "Geotag Pins"}, 2},
        // The top row cannot go up, the bottom row cannot go down.
        {"top up", 0, {-1}, true, {0, 1, 3, 2, 4, 5, 6}, {"Text", "Nodes", "Pipes", "Trenches", "Background Model", "Geotag Pins"}, 0},
        {"bottom down", 5, {+1}, true, {0, 1, 3, 2, 4, 5, 6}, {"Text", "Nodes", "Pipes", "Trenches", "Background Model", "Geotag Pins"}, 5},
        {"escape", 1, {-1}, false, {0, 1, 3, 2, 4, 5, 6}, {"Nodes", "Text", "Pipes", "Trenches", "Background Model", "Geotag Pins"}, 0},
    };
    const std::vector<std::int16_t> saved = gShowOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gShowOrder = {0, 1, 3, 2, 4, 5, 6};
        DisplayOrderDialog model;
        model.Form_Load();
        Pvx_DisplayOrder dialog(model, &owner);
        dialog.show();
        QApplication::processEvents();
        ASSERT_EQ(texts(dialog), (std::vector<std::string>{"Text", "Nodes", "Pipes", "Trenches", "Background Model",
                                                           "Geotag Pins"}));
        EXPECT_TRUE(cyan(dialog).empty());
        // Another row picked first: picking the row wanted takes its cyan off.
        clickRow(dialog, (c.pick + 3) % 6);
        EXPECT_EQ(cyan(dialog), std::vector<int>{(c.pick + 3) % 6});
        clickRow(dialog, c.pick);
        EXPECT_EQ(cyan(dialog), std::vector<int>{c.pick});
        for (int m : c.moves) QTest::mouseClick(m < 0 ? dialog.moveUp : dialog.moveDown, Qt::LeftButton);
        EXPECT_EQ(texts(dialog), c.shown);
        EXPECT_EQ(cyan(dialog), std::vector<int>{c.cyanAfter});
        if (c.ok) {
            QTest::mouseClick(dialog.FinishButton, Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(gShowOrder, c.stored);
    }
    gShowOrder = saved;
}

// On the "Dialogs" tab a place typed over a cell is checked against what the
// cell held before, however its editing began: letters typed over the node
// and pipe window's left put its 1000 back, a number typed stays, and OK
// writes them so.
TEST_F(PlanFormsTest, DisplaySettingsDialogsGridPutsBackAPlaceTypedWrong) {
    startMain();
    DisplaySettingsDialog model;
    model.Form_Load(main->logic().fluvantaIni(), main->logic().kyrIni());
    Pvx_DisplaySettings dialog(model, main->logic().fluvantaIni(), main.get());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tabs->setCurrentIndex(5);
    QTableWidget* grid = dialog.fpDialogs;
    // Typed straight over the cell, as one types over a cell of a sheet.
    const auto typeOver = [&](int row, int col, const char* text) {
        grid->setFocus();
        grid->setCurrentCell(row, col);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(grid, text[0]);
        QCoreApplication::processEvents();
        QLineEdit* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text + 1);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    typeOver(3, 1, "abc");
    EXPECT_EQ(grid->item(3, 1)->text(), "1000");
    typeOver(3, 2, "2500");
    EXPECT_EQ(grid->item(3, 2)->text(), "2500");
    typeOver(4, 3, "wide");
    EXPECT_EQ(grid->item(4, 3)->text(), "2000");
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", main->logic().fluvantaIni()), "1000,2500,2000,2000");
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "initial position", main->logic().fluvantaIni()), "1000,1000,2000,2000");
}

// The Delete key on the "Dialogs" tab, pressed on a cell that is not being
// edited, empties that cell with no check: the node and pipe window's Top
// goes, so OK writes 1000,,2000,2000 and that window finds no saved top; a
// label emptied so still writes its row's keys.
TEST_F(PlanFormsTest, DeleteOnTheDialogsGridEmptiesTheCell) {
    startMain();
    DisplaySettingsDialog model;
    model.Form_Load(main->logic().fluvantaIni(), main->logic().kyrIni());
    Pvx_DisplaySettings dialog(model, main->logic().fluvantaIni(), main.get());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tabs->setCurrentIndex(5);
    QTableWidget* grid = dialog.fpDialogs;
    struct Case {
        int row, col;
        const char* before;
    } cases[] = {{3, 2, "1000"}, {4, 0, "Shift Node Info"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        grid->setFocus();
        grid->setCurrentCell(c.row, c.col);
        ASSERT_EQ(grid->item(c.row, c.col)->text(), c.before);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->viewport()->findChild<QLineEdit*>(), nullptr);  // no editor was opened
        EXPECT_EQ(grid->item(c.row, c.col)->text(), "");
    }
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    EXPECT_EQ(ReadIniString("INFODLG", "initial position", main->logic().fluvantaIni()), "1000,,2000,2000");
    EXPECT_EQ(ReadIniString("SHIFT INFODLG", "initial position", main->logic().fluvantaIni()), "1000,1000,2000,2000");
}

// What the user types in a box or ticks stays while other controls are used:
// a slider moved after the text offset, the text size option and the length
// rule were changed leaves all three as set, and OK stores them.
TEST_F(PlanFormsTest, DisplaySettingsKeepWhatIsTypedWhileOtherControlsAreUsed) {
    startMain();
    DisplaySettingsDialog model;
    model.Form_Load(main->logic().fluvantaIni(), main->logic().kyrIni());
    Pvx_DisplaySettings dialog(model, main->logic().fluvantaIni(), main.get());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tabs->setCurrentIndex(2);
    QLineEdit* offsetX = dialog.fontOffset[0];
    offsetX->setFocus();
    QTest::keyClick(offsetX, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(offsetX, "2.25");
    const auto clickOption = [](QRadioButton* option) {  // on its round button
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    clickOption(dialog.defAnnoOpt[0]);  // world units
    dialog.tabs->setCurrentIndex(4);
    clickOption(dialog.optCalcLengths[3]);  // outer walls
    dialog.tabs->setCurrentIndex(1);
    QSlider* size = dialog.arrowSlider[0];
    size->setFocus();
    const int before = size->value();
    QTest::keyClick(size, Qt::Key_Right);
    ASSERT_EQ(size->value(), before + 1);
    EXPECT_EQ(offsetX->text(), "2.25");
    EXPECT_TRUE(dialog.defAnnoOpt[0]->isChecked());
    EXPECT_TRUE(dialog.optCalcLengths[3]->isChecked());
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    EXPECT_EQ(gTextOffsetX, 2.25);
    EXPECT_EQ(gTextSizeInPoints, 0);
    EXPECT_EQ(gUsersLengthChoice, 3);
    EXPECT_EQ(gArrowSize, before + 1);
}

// A checked box left with text that is no number gets back what it held when
// it got the focus, so a slip of the keyboard never sets a size of 0; a size
// box left with a number shows it in the number format.
TEST_F(PlanFormsTest, DisplaySettingsBoxesLeftWithNoNumberPutTheirTextBack) {
    startMain();
    gTextHeightWorld = 0.75;
    gTextOffsetY = 1;
    DisplaySettingsDialog model;
    model.Form_Load(main->logic().fluvantaIni(), main->logic().kyrIni());
    Pvx_DisplaySettings dialog(model, main->logic().fluvantaIni(), main.get());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto typeAndLeave = [](QLineEdit* box, const char* text) {
        QCoreApplication::processEvents();  // the tab shown
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    dialog.tabs->setCurrentIndex(2);
    typeAndLeave(dialog.defTextHeight[0], "abc");
    EXPECT_EQ(dialog.defTextHeight[0]->text(), "0.750");
    typeAndLeave(dialog.fontOffset[1], "1.5");
    EXPECT_EQ(dialog.fontOffset[1]->text(), "1.5");
    dialog.tabs->setCurrentIndex(3);
    typeAndLeave(dialog.mhcWidth, "0.7");
    EXPECT_EQ(dialog.mhcWidth->text(), "0.700");
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    EXPECT_EQ(gTextHeightWorld, 0.75);
    EXPECT_EQ(gTextOffsetY, 1.5);
    EXPECT_EQ(gCoverWidth, 0.7);
}

}  // namespace
}  // namespace fluvanta::test
