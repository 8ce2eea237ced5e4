// The live section window over the sample survey: a line square across the
// sample's second pipe of the main run, the ground of the survey model and
// the pipe in its trench, drawn offscreen and grabbed to PNG; the one-line
// input box answered through its buttons. With FLUVANTA_SCREENSHOT_DIR
// naming a folder the pictures are kept there for a person to look at.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/ProjectSettings.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/features/PointStyles.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/BackgroundModelsWindow.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/QtCanvas.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "support/TestSupport.h"
#include "support/WhenModal.h"

namespace fluvanta::sections {
namespace {

namespace fs = std::filesystem;

std::string SampleFile(const std::string& rel) { return ::fluvanta::test::fixturePath("../../samples/" + rel); }

void Shoot(QWidget& w, const fluvanta::test::TempDir& dir, const std::string& name) {
    w.show();
    QApplication::processEvents();
    const std::string path = fluvanta::test::screenshotPath(dir, name + ".png");
    ASSERT_TRUE(w.grab().toImage().save(QString::fromStdString(path)));
}

class SampleLiveSection : public ::testing::Test {
protected:
    fluvanta::test::TempDir dir;
    fluvanta::test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(20);
    ScriptedUi ui;
    UiOverride over{ui};
    ground::ModelSections* before = nullptr;

    void SetUp() override {
        ResetProjectSettings();
        ground::ResetBackgroundModels();
        ground::ResetModelReadingBuffers();
        ground::ResetModelLayers();
        ground::ResetPointStyles();
        gLiveSection = LiveSectionState{};
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        gSysPath = dir.path().string() + "/";
        fs::create_directories(dir.file("Coord"));
        fluvanta::test::writeFileBytes(dir.file("FEATDATA.DAT"), "");
        fs::copy_file(SampleFile("projects/Sample/Coord/Survey.GPF"), dir.file("Coord/Survey.GPF"));
        fs::copy_file(SampleFile("projects/Sample/Coord/Survey.prs"), dir.file("Coord/Survey.prs"));
        fs::copy_file(SampleFile("projects/Sample/Sample.pvx"), dir.file("Sample.pvx"));
        const std::string library = dir.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        {
            ScriptedUi quiet;
            UiOverride q(quiet);
            ASSERT_TRUE(PutLibraryInUse(library, dir.path().string()));
            ASSERT_TRUE(LoadNetworkFile(g, dir.file("Sample.pvx")));
        }
        struct Link : ground::BackgroundModelsWindowLink {
            std::string file;
            std::string takeFileName() override { return std::exchange(file, std::string()); }
            void PopulateRecentMenu() override {}
        } link;
        link.file = dir.file("Coord/Survey.GPF");
        ground::gModelsWindow = &link;
        ui.pushAnswer(vbYes);  // model the survey
        ground::AddBackgroundModel();
        ground::gModelsWindow = nullptr;
        ASSERT_EQ(ground::gModelCount, 1);
        ground::gPrimaryModel = 1;
        ground::gBackgroundModels[1]->setShowSection(true);
        before = ground::setModelSections(nullptr);
        ground::InstallModelSections();
    }
    void TearDown() override {
        ground::setModelSections(before);
        ground::ResetBackgroundModels();
        ResetProjectSettings();
        ResetDefinitionCollections();
        gLiveSection = LiveSectionState{};
    }
    // A line 24 m long square across the middle of Pipes row `row`.
    std::array<double, 4> acrossPipe(std::int32_t row) {
        double ue = 0, un = 0, de = 0, dn = 0;
        EXPECT_TRUE(FindNodeXY(g.text(kPipesSheet, gColPipeUpId, row), g, ue, un));
        EXPECT_TRUE(FindNodeXY(g.text(kPipesSheet, gColPipeDownId, row), g, de, dn));
        double b = 0, len = 0, me = 0, mn = 0;
        Join(ue, un, de, dn, b, len);
        Polar(ue, un, b, len / 2, me, mn);
        std::array<double, 4> line{};
        Polar(me, mn, b - M_PI / 2, 12, line[0], line[1]);
        Polar(me, mn, b + M_PI / 2, 12, line[2], line[3]);
        return line;
    }
};

TEST_F(SampleLiveSection, SectionWindowOverTheSampleSurvey) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    for (auto item : {LiveSectionWindow::kBackgroundModel, LiveSectionWindow::kLineIntersections,
                      LiveSectionWindow::kText, LiveSectionWindow::kPipeDetails, LiveSectionWindow::kCursorPosition})
        w.viewTicks[item] = true;
    w.viewInfoList = true;
    w.ExagerateBox = "2";
    w.LineThickness = 0.3f;
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    QApplication::processEvents();
    // The picture takes the splitter's share of the inside width.
    EXPECT_NEAR(window.Picture1->width(), 0.75 * window.width(), 2);
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    ASSERT_GE(gLiveSection.gSectionCrossCount, 1);
    ASSERT_EQ(gLiveSection.gSectionModelsCut, 1);
    EXPECT_GE(gLiveSection.gModelSec[1].count, 2) << "the survey's ground along the line";
    EXPECT_NEAR(gLiveSection.gSectionChainage[1], 12, 1e-6);
    EXPECT_EQ(window.lstDetails->count(), 1 + gLiveSection.gSectionCrossCount);
    // The cursor a little along the line.
    double ce = 0, cn = 0, b = 0, len = 0;
    Join(line[0], line[1], line[2], line[3], b, len);
    Polar(line[0], line[1], b, 9, ce, cn);
    w.ShowCursorPosition(ce, cn);
    ASSERT_TRUE(w.cursorMarker);
    QApplication::processEvents();
    const QImage picture = window.Picture1->canvas().composed();
    // The model's ground and the pipe drawn: pixels of the model's grey and of black.
    int grey = 0, black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) == 0x80 && qGreen(p) == 0x80 && qBlue(p) == 0x80) ++grey;
            if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) ++black;
        }
    EXPECT_GT(grey, 50);
    EXPECT_GT(black, 100);
    Shoot(window, dir, "live-section-window");
}

TEST_F(SampleLiveSection, InputBoxAnswersThroughItsButtons) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    gLiveSection.gSectionTextSizeFactor = 0;
    int shots = 0;
    // First answer a word (asked again), then 40 with OK.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, answer);
            return;
        }
        auto* text = box->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        if (shots == 0) {
            EXPECT_EQ(text->text(), QStringLiteral("100"));
            Shoot(*box, dir, "live-section-text-size");
        }
        text->setText(shots++ == 0 ? QStringLiteral("big") : QStringLiteral("40"));
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK")) b->click();
        if (shots < 2) QTimer::singleShot(20, answer);
    };
    QTimer::singleShot(20, answer);
    w.mnuTextSize_Click();
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(gLiveSection.gSectionTextSizeFactor, 40);
}

}  // namespace
// The vertical exaggeration typed into its box, key by key: a number redraws
// the section at once with its levels stretched by it; a text that is no
// number draws nothing, and is taken back when the box is left.
TEST_F(SampleLiveSection, TheExaggerationTypedRedrawsTheSectionAtOnce) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    w.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    w.ExagerateBox = "1";
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    ASSERT_GE(gLiveSection.gSectionCrossCount, 1);
    const double level = gLiveSection.gSectionLevelPlotted[1];
    ASSERT_NE(level, 0);
    QLineEdit* box = window.ExagerateBox;
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(w.ExagerateBox, "3");
    EXPECT_NEAR(gLiveSection.gSectionLevelPlotted[1], 3 * level, 1e-9);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_NEAR(gLiveSection.gSectionLevelPlotted[1], 3 * level, 1e-9);  // not drawn for "3x"
    // The user goes back to the plan: the box is left, and the factor it had
    // when it was entered comes back, shown and drawn.
    QWidget plan;
    plan.resize(200, 100);
    plan.show();
    plan.activateWindow();
    QApplication::setActiveWindow(&plan);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plan));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_EQ(w.ExagerateBox, "1");
    EXPECT_NEAR(gLiveSection.gSectionLevelPlotted[1], level, 1e-9);
}

// The text size asked once and cancelled, then asked again and answered:
// the second answer is taken, not taken for the first one's Cancel.
TEST_F(SampleLiveSection, ATextSizeAnsweredAfterACancelledOneIsTaken) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    gLiveSection.gSectionTextSizeFactor = 100;
    const auto answer = [](const char* button, const char* text) {
        fluvanta::test::whenModal([button, text](QWidget* w) {
            auto* box = qobject_cast<QDialog*>(w);
            ASSERT_NE(box, nullptr);
            auto* edit = box->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            // The proposed size is selected in the box: typing replaces it.
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->selectedText(), edit->text());
            QTest::keyClicks(edit, QString::fromLatin1(text));
            EXPECT_EQ(edit->text(), QString::fromLatin1(text));
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == QLatin1String(button)) QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_FALSE(box->isVisible());
        });
    };
    answer("Cancel", "60");
    w.mnuTextSize_Click();
    EXPECT_EQ(gLiveSection.gSectionTextSizeFactor, 100);
    answer("OK", "40");
    w.mnuTextSize_Click();
    EXPECT_EQ(gLiveSection.gSectionTextSizeFactor, 40);
    // Escape is Cancel: the box goes and the size stays.
    fluvanta::test::whenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("75"));
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    w.mnuTextSize_Click();
    EXPECT_EQ(gLiveSection.gSectionTextSizeFactor, 40);
}

// The section window's zoom tool as the user works it: Zoom on the toolbar,
// a press on the picture starts the band, Escape drops it and ends the
// tool's prompt, and a press after that starts no band.
TEST_F(SampleLiveSection, EscapeInTheSectionWindowDropsTheZoomBand) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    w.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    window.Toolbar1[1]->trigger();
    ASSERT_TRUE(w.zoomPressed);
    EXPECT_EQ(window.StatusPanels[5]->text(),
              QStringLiteral("Click and drag to define the zoom area(press escape to exit)"));
    const QPoint middle = window.Picture1->rect().center();
    QTest::mousePress(window.Picture1, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(window.Picture1, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(w.zoomBandActive());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(w.zoomBandActive());
    EXPECT_EQ(window.StatusPanels[5]->text(), QString());
    QTest::mousePress(window.Picture1, Qt::LeftButton, {}, middle + QPoint(40, 20));
    EXPECT_FALSE(w.zoomBandActive());
}

// Zoom let go on the toolbar while its band is half drawn takes the band off
// the picture, as Escape does; the next Zoom starts a band of its own, so its
// first click is a first corner and zooms nothing.
TEST_F(SampleLiveSection, ZoomLetGoWithItsBandHalfDrawnTakesTheBandOff) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    const QPoint middle = window.Picture1->rect().center();
    QTest::mouseMove(window.Picture1, middle + QPoint(-200, 60));
    const QImage before = window.Picture1->grab().toImage();

    window.Toolbar1[1]->trigger();  // Zoom on
    ASSERT_TRUE(w.zoomPressed);
    QTest::mousePress(window.Picture1, Qt::LeftButton, {}, middle + QPoint(-100, -40));
    QTest::mouseRelease(window.Picture1, Qt::LeftButton, {}, middle + QPoint(-100, -40));
    QTest::mouseMove(window.Picture1, middle + QPoint(120, 50));
    ASSERT_TRUE(w.zoomBandActive());
    EXPECT_NE(window.Picture1->grab().toImage(), before);  // the band stands on the picture

    // The picture is painted again at once, not at some later event.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    QApplication::processEvents();
    window.Picture1->installEventFilter(&paints);
    window.Toolbar1[1]->trigger();  // Zoom off
    EXPECT_FALSE(w.zoomPressed);
    EXPECT_FALSE(w.zoomBandActive());
    QApplication::processEvents();
    window.Picture1->removeEventFilter(&paints);
    EXPECT_GT(paints.count, 0);
    QTest::mouseMove(window.Picture1, middle + QPoint(-200, 60));
    EXPECT_EQ(window.Picture1->grab().toImage(), before);

    const double minX = gLiveSection.gSectionViewMinX, maxX = gLiveSection.gSectionViewMaxX;
    window.Toolbar1[1]->trigger();  // Zoom on again
    QTest::mousePress(window.Picture1, Qt::LeftButton, {}, middle + QPoint(80, 30));
    QTest::mouseRelease(window.Picture1, Qt::LeftButton, {}, middle + QPoint(80, 30));
    EXPECT_TRUE(w.zoomBandActive());
    EXPECT_TRUE(w.zoomPressed);
    EXPECT_EQ(gLiveSection.gSectionViewMinX, minX);
    EXPECT_EQ(gLiveSection.gSectionViewMaxX, maxX);
}

// Closed by its title bar, the section window keeps its size and place in
// twips (15 a pixel) for the next time it opens.
TEST_F(SampleLiveSection, TheSectionWindowClosedKeepsItsSizeAndPlace) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    window.resize(900, 300);
    window.move(40, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint at = window.pos();
    const QSize size = window.size();
    EXPECT_TRUE(window.close());
    EXPECT_DOUBLE_EQ(w.formWidth, size.width() * 15.0);
    EXPECT_DOUBLE_EQ(w.formHeight, size.height() * 15.0);
    ASSERT_TRUE(w.formLeft && w.formTop);
    EXPECT_DOUBLE_EQ(*w.formLeft, at.x() * 15.0);
    EXPECT_DOUBLE_EQ(*w.formTop, at.y() * 15.0);
}

}  // namespace fluvanta::sections

namespace fluvanta::sections {
namespace {

// The section window's picture taken to its extremes as a user can: a zoom
// band of no size (two clicks on one point), and vertical exaggerations of
// every size typed into the box. The picture keeps a user scale over the
// section, finite on both axes, and the pointer's readout stays a number.
// Typed key by key, "1e308" is drawn at 1, 1000 (its levels some 10000 up)
// and then kept there: levels of 1e31 and more cannot be shown.
TEST_F(SampleLiveSection, TheSectionViewSurvivesAZoomOnOnePointAndAnyExaggeration) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    w.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    w.ExagerateBox = "1";
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    ASSERT_GE(gLiveSection.gSectionCrossCount, 1);
    Canvas& c = window.picture();
    const auto sane = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(c.ScaleMode(), vbUser);
        EXPECT_TRUE(std::isfinite(c.ScaleLeft()) && std::isfinite(c.ScaleTop()));
        EXPECT_TRUE(std::isfinite(c.ScaleWidth()) && std::isfinite(c.ScaleHeight()));
        EXPECT_GT(c.ScaleWidth(), 0);
        EXPECT_LT(c.ScaleHeight(), 0);
        // The section is 24 m long: its view holds chainages 0 to 24.
        EXPECT_LE(c.ScaleLeft(), 0);
        EXPECT_GE(c.ScaleLeft() + c.ScaleWidth(), 24);
        const QPoint middle = window.Picture1->rect().center();
        QTest::mouseMove(window.Picture1, middle + QPoint(3, 2));
        const QString level = window.StatusPanels[1]->text();
        EXPECT_TRUE(level.startsWith(QStringLiteral("Level "))) << level.toStdString();
        EXPECT_FALSE(level.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << level.toStdString();
        EXPECT_FALSE(level.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << level.toStdString();
    };
    sane("drawn");
    const double width = c.ScaleWidth();
    const QString scale = window.ScaleLabel->text();
    // Zoom, then two clicks on one point.
    window.Toolbar1[1]->trigger();
    const QPoint at = window.Picture1->rect().center() + QPoint(20, -10);
    QTest::mouseClick(window.Picture1, Qt::LeftButton, {}, at);
    QTest::mouseClick(window.Picture1, Qt::LeftButton, {}, at);
    EXPECT_FALSE(w.zoomBandActive());
    sane("zoomed on one point");
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), width);  // the view it had stays
    // ... and the scale told is of that view, not "1:0". (The first drawing
    // told the scale of the section asked for, before its margins: the view
    // kept is the wider, so its 1:n is no smaller.)
    window.controlsChanged();
    const QString kept = window.ScaleLabel->text();
    ASSERT_TRUE(kept.startsWith(QStringLiteral(" 1:"))) << kept.toStdString();
    EXPECT_GE(kept.mid(3).toDouble(), scale.mid(3).toDouble()) << kept.toStdString() << " after " << scale.toStdString();
    EXPECT_GT(kept.mid(3).toDouble(), 0);
    // A band of half a metre is drawn, and its scale told as asked for: the
    // picture's width in metres at its dots per inch, floor(0.5 / width)
    // rounded away from 0 as the ratio is negative.
    const bool keep = gLiveSection.gSectionKeepView;
    gLiveSection.gSectionKeepView = true;
    w.DrawSection(10, 10.5, 40, 41, true);
    gLiveSection.gSectionKeepView = keep;
    const double metres = c.pixelWidth() * 25.4 / c.device().dpiX / 1000;
    EXPECT_EQ(w.ScaleLabel, std::to_string(static_cast<long>(std::fabs(std::floor(-0.5 / metres)))));
    EXPECT_LT(c.ScaleWidth(), width);
    window.Toolbar1[2]->trigger();  // the full view again
    sane("unzoomed");

    QLineEdit* box = window.ExagerateBox;
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    for (const char* typed : {"1e308", "-5", "0", "0.000001", "1e-300", "-1e308", "2"}) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        sane(typed);
    }
}

// The section window as the user finds it, and its picture under the
// pointer: a move with no button held shows the level under the pointer; a
// drag with the pan tool takes the section along with the pointer.
TEST_F(SampleLiveSection, ThePointerOverTheSectionShowsItsLevelAndPansIt) {
    forms::Pvx_CrossSection window(nullptr, dir.file("fluvanta.ini"));
    LiveSectionWindow& w = window.logic();
    w.LoadSettings(dir.file("fluvanta.ini"));
    w.viewTicks[LiveSectionWindow::kLineIntersections] = true;
    w.ExagerateBox = "1";
    gLiveSection.gSectionPipes.build(g);
    window.resize(1100, 380);
    window.controlsChanged();
    window.show();
    window.layoutChanged();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto line = acrossPipe(2);
    w.CalcAndDrawSectionInfo(line[0], line[1], line[2], line[3], 0x808080, 0);
    Canvas& c = window.picture();
    // Its caption, its five status panels side by side along the status bar,
    // and its Info List menu ticked as the settings read say.
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(LiveSectionWindow::kCaption));
    for (int i = 2; i <= 5; ++i)
        EXPECT_GT(window.StatusPanels[std::size_t(i)]->x(), window.StatusPanels[std::size_t(i - 1)]->x()) << i;
    w.viewInfoList = !w.viewInfoList;
    window.controlsChanged();
    EXPECT_EQ(window.mnuViewInfoList->isChecked(), w.viewInfoList);
    w.viewInfoList = !w.viewInfoList;
    window.controlsChanged();
    EXPECT_EQ(window.mnuViewInfoList->isChecked(), w.viewInfoList);
    const QPoint a = window.Picture1->rect().center();
    const auto levelAt = [&](QPoint p) {
        return "Level " + Format(c.fromDeviceY(p.y()), "0.000");  // exaggeration 1
    };
    QTest::mouseMove(window.Picture1, a);
    EXPECT_EQ(window.StatusPanels[1]->text().toStdString(), levelAt(a));
    QTest::mouseMove(window.Picture1, a + QPoint(0, 40));
    EXPECT_EQ(window.StatusPanels[1]->text().toStdString(), levelAt(a + QPoint(0, 40)));

    window.Toolbar1[3]->trigger();
    ASSERT_TRUE(w.panPressed);
    const double grabbedX = c.fromDeviceX(a.x()), grabbedY = c.fromDeviceY(a.y());
    QTest::mousePress(window.Picture1, Qt::LeftButton, {}, a);
    QTest::mouseMove(window.Picture1, a + QPoint(30, -20));
    QTest::mouseRelease(window.Picture1, Qt::LeftButton, {}, a + QPoint(30, -20));
    // The pan shows the section's own extents moved by the drag, without the
    // margins of the full view: the point grabbed comes to within a few
    // pixels of the pointer, 30 and 20 pixels from where it was.
    const double unitsAPixel = c.ScaleWidth() / window.Picture1->width();
    EXPECT_NEAR(c.fromDeviceX(a.x() + 30), grabbedX, 6 * unitsAPixel);
    EXPECT_NEAR(c.fromDeviceY(a.y() - 20), grabbedY, 6 * unitsAPixel);
}

}  // namespace
}  // namespace fluvanta::sections
