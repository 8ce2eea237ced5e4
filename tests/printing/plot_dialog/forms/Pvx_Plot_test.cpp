// The plot dialog on screen and File > Print Plan of the sample network to
// the PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/forms/FluvantaMain.h"
#include "common/dialogs/DialogState.h"
#include "common/window/MainMenus.h"
#include "plan/forms/PlanForms.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "common/printing/PlotState.h"
#include "printing/plan/PlotRun.h"
#include "printing/plan/PrintPlan.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_dialog/forms/PagePreview.h"
#include "printing/plot_dialog/forms/Pvx_Plot.h"
#include "printing/plot_dialog/forms/Pvx_PPV.h"
#include "printing/plot_dialog/FullPreview.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"

#include <QToolBar>
#include <QAction>
#include <QMouseEvent>
#include "printing/plot_settings/forms/PrinterSetup2Form.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class PlotDialogFormTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ReleasePlanController();
        ResetPlanToolState();
        InstallPlanTools();
        InstallPrintPlan();
        pdf = dir.file("plan.pdf");
        InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
        SelectPrinter(kPdfPrinterName);
    }
    void TearDown() override {
        RemovePrintPlan();
        RemovePlotForms();
        RemovePlanForms();
        ReleasePlanController();
        main.reset();
        ResetPrinters();
        ResetPlanToolState();
        AppTest::TearDown();
    }
    FluvantaMain& startMain() {
        const std::string sample = project + "/Sample.pvx";
        std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                                   std::filesystem::copy_options::overwrite_existing);
        main = std::make_unique<FluvantaMain>(WorksheetGrid(), commandLine());
        InstallPlanForms(*main);
        InstallPlotForms(main.get());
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
        EXPECT_TRUE(w.grab().save(QString::fromStdString(screenshotPath(dir, name))));
    }
    // The area the sample network lies in, as Set Print Area leaves it.
    static void sampleArea() {
        gPlotOriginX = 400120;
        gPlotOriginY = 199990;
        gPlotScale = 500;
        gPlotRotation = 0;
        gPlotAreaSet = true;
        gPrintAreaSet = true;
    }
    std::unique_ptr<FluvantaMain> main;
    std::string pdf;
};

TEST_F(PlotDialogFormTest, PrintPlanShowsTheDialogAndPrintsTheSampleToPdf) {
    FluvantaMain& w = startMain();
    sampleArea();
    bool shown = false;
    // The dialog as the user sees it: the preview with the plan, then Print.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Printing...");
        auto* preview = d->findChild<QCheckBox*>();
        for (QCheckBox* c : d->findChildren<QCheckBox*>())
            if (c->text() == "Show Points") preview = c;
        preview->setChecked(true);
        auto* printers = d->findChild<QComboBox*>("PrinterList");
        EXPECT_GE(printers->findText("Fluvanta PDF on PDF:"), 0);
        shot(*d, "plot_dialog.png");
        auto* plot = static_cast<Pvx_Plot*>(d);
        // The plan is drawn into the page preview.
        const QImage image = plot->previewImage();
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QRgb p = image.pixel(x, y);
                inked += p != qRgb(255, 255, 255) && p != qRgb(128, 128, 128);
            }
        EXPECT_GT(inked, 50);
        plot->OKButton->click();
    });
    w.logic().Mnu_File_Click(gMnuFilePrintPlan);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_EQ(gSelectPrintAreaActive, 0);
    if (const char* shots = std::getenv("FLUVANTA_SCREENSHOT_DIR"); shots && *shots)
        std::filesystem::copy_file(pdf, std::filesystem::path(shots) / "sample_plan.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PlotDialogFormTest, NoAreaShowsNoneSelectedAndCancelPrintsNothing) {
    startMain();
    PlotDialog model;
    model.Form_Load();
    Pvx_Plot dialog(model, nullptr, PlanLayerSwitches{}, main.get());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.PrintAreaLabel->text(), "none selected");
    // The full preview is not offered from this dialog.
    EXPECT_FALSE(dialog.btnPreview->isVisible());
    EXPECT_TRUE(dialog.OKButton->isVisible());
    shot(dialog, "plot_dialog_no_area.png");
    dialog.CancelButton->click();
    EXPECT_TRUE(model.okTag.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The full preview closes every way a user closes it. Its Close button is
// also its cancel button, so Escape closes as Close does, with a positive
// result: the notes confirmed in the window come back to the plot dialog
// even when a later notes edit was cancelled. The title-bar box counts as
// the last notes edit said; without one it brings nothing back.
TEST_F(PlotDialogFormTest, FullPreviewClosesByItsCloseEscapeAndTheTitleBar) {
    startMain();
    PlotDialog model;
    model.Form_Load();
    model.Form_Activate();
    model.Title[0] = "Sheet 1";
    InstallFullPreviewForm(main.get(), model, nullptr, PlanLayerSwitches{});
    std::vector<std::optional<std::string>> notesAnswers;  // a new title, or Cancel
    gEditBannerNotes = [&](const std::string&, BannerNoteTexts& t) {
        if (notesAnswers.empty() || !notesAnswers.front()) {
            if (!notesAnswers.empty()) notesAnswers.erase(notesAnswers.begin());
            return false;
        }
        t.Title[0] = *notesAnswers.front();
        notesAnswers.erase(notesAnswers.begin());
        return true;
    };
    struct Way {
        const char* what;
        std::vector<std::optional<std::string>> notes;
        std::function<void(Pvx_PPV&)> close;
        std::string titleAfter;
    };
    const Way ways[] = {
        {"title bar, no notes", {}, [](Pvx_PPV& w) { w.close(); }, "Sheet 1"},
        {"Escape after a confirmed and a cancelled notes edit",
         {std::string("Sheet 2"), std::nullopt},
         [](Pvx_PPV& w) { QTest::keyClick(&w, Qt::Key_Escape); },
         "Sheet 2"},
        {"title bar after a confirmed notes edit", {std::string("Sheet 3")}, [](Pvx_PPV& w) { w.close(); },
         "Sheet 3"},
        {"Close after a cancelled notes edit", {std::nullopt}, [](Pvx_PPV& w) { w.OKButton->click(); }, "Sheet 3"},
        {"Enter: Close is the default button", {}, [](Pvx_PPV& w) { QTest::keyClick(&w, Qt::Key_Return); },
         "Sheet 3"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        notesAnswers = way.notes;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* ppv = dynamic_cast<Pvx_PPV*>(QApplication::activeModalWidget());
            ASSERT_NE(ppv, nullptr);
            shown = true;
            for (std::size_t i = 0; i < way.notes.size(); ++i) ppv->findChild<QAction*>("Notes")->trigger();
            // Any other key leaves the window open.
            QTest::keyClick(ppv, Qt::Key_A);
            EXPECT_TRUE(ppv->isVisible());
            way.close(*ppv);
            if (ppv->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                ppv->done(QDialog::Rejected);
            }
        });
        EXPECT_FALSE(model.btnPreview_Click());  // nothing printed
        EXPECT_TRUE(shown);
        EXPECT_EQ(model.Title[0], way.titleAfter);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    gEditBannerNotes = nullptr;
    gShowFullPreview = nullptr;
}

TEST_F(PlotDialogFormTest, FunctionKeysGoToTheHelperProgramsAndEscapeCancels) {
    startMain();
    std::vector<int> keys;
    gDialogKeyHandler = [&](std::int16_t k, std::int16_t s) { keys.push_back(k * 10 + s); };
    PlotDialog model;
    model.Form_Load();
    Pvx_Plot dialog(model, nullptr, PlanLayerSwitches{}, main.get());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    dialog.CancelButton->setFocus();
    QTest::keyClick(dialog.CancelButton, Qt::Key_F8);
    QTest::keyClick(dialog.CancelButton, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(keys, (std::vector<int>{1190, 1231}));
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.CancelButton, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(model.okTag.empty());
    EXPECT_FALSE(gDialogOK);
    gDialogKeyHandler = nullptr;
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(PlotDialogFormTest, PrintSetupFromThePlotDialogsSetupButton) {
    startMain();
    InstallPrinterSetupForm(main.get());
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<PrinterSetup2Form*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Print Setup");
        EXPECT_GE(d->PrinterList->findText(kPdfPrinterName), 0);
        d->OrientOpt2->click();
        shot(*d, "print_setup.png");
        d->OKButton->click();
    });
    PlotDialog model;
    model.Form_Load();
    model.btnSetup_Click(0, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    RemovePrinterSetupForm();
}

// A page twice as wide as high, without banner and without the plan, on a
// square picture of 556 pixels: the page with 2 % to spare each way fills
// the width (556 / 1.04 = 534.6 pixels from 10.7), stands centred in the
// height (267.3 pixels from 144.3), y upwards, and shows its outline alone.
TEST(PagePreviewPicture, AWidePageFillsTheWidthCentredWithItsOutlineAlone) {
    PlotDialog model;
    model.mPageWidth = 400;
    model.mPageHeight = 200;
    const PagePreviewPicture pic =
        DrawPagePreviewImage(model, QSize(556, 556), nullptr, PlanLayerSwitches{}, BannerNoteTexts{}, false, std::nullopt);
    ASSERT_EQ(pic.image.size(), QSize(556, 556));
    int left = 556, right = -1, top = 556, bottom = -1, inside = 0, inked = 0;
    for (int y = 0; y < 556; ++y)
        for (int x = 0; x < 556; ++x) {
            if (pic.image.pixel(x, y) == qRgb(128, 128, 128)) continue;  // beyond the paper
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_NEAR(left, 10.7, 1.5);
    EXPECT_NEAR(right + 1, 10.7 + 534.6, 1.5);
    EXPECT_NEAR(top, 144.3, 1.5);
    EXPECT_NEAR(bottom + 1, 144.3 + 267.3, 1.5);
    EXPECT_NEAR(pic.pageY(top), 200, 1.5);  // the top edge is the page's height (0.75 a pixel)
    EXPECT_NEAR(pic.pageY(bottom + 1), 0, 1.5);
    EXPECT_NEAR(pic.pageX(left), 0, 1.5);
    // Inside the outline: white paper, nothing drawn.
    for (int y = top + 2; y < bottom - 1; ++y)
        for (int x = left + 2; x < right - 1; ++x) {
            ++inside;
            inked += pic.image.pixel(x, y) != qRgb(255, 255, 255);
        }
    EXPECT_GT(inside, 100000);
    EXPECT_EQ(inked, 0);
    EXPECT_EQ(pic.image.pixel(left, (top + bottom) / 2), qRgb(0, 0, 0));
    EXPECT_EQ(pic.image.pixel((left + right) / 2, top), qRgb(0, 0, 0));
    ASSERT_EQ(pic.windows.size(), 1u);  // one window over the whole page
    EXPECT_NEAR(pic.windows[0].width(), 534.6, 2);
}

// A custom banner on an A4 upright page (200 x 287 mm printable) with three
// plot spaces and a key box whose corners come right to left, without the
// plan: each plot space gets an empty picture framed where its corners fall
// (banner y downwards, page y upwards), and the key plan stands over the
// key box itself, not beside it off the page. The page on a 556 pixel
// square: 1.8628 pixels a millimetre (556 / 298.48), the page's left edge
// at pixel 91.7, its top at 10.7.
// A printer that gave no page size: the preview is the grey ground alone,
// with no page and no plot-window picture to press on.
TEST(PagePreviewPicture, APageWithoutSizeShowsNoPageAndNoWindow) {
    struct Case {
        const char* what;
        double width, height;
    };
    const Case cases[] = {{"no width", 0, 297}, {"no height", 420, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotDialog model;
        model.mPageWidth = c.width;
        model.mPageHeight = c.height;
        const PagePreviewPicture pic = DrawPagePreviewImage(model, QSize(556, 556), nullptr, PlanLayerSwitches{},
                                                            BannerNoteTexts{}, false, std::nullopt);
        ASSERT_EQ(pic.image.size(), QSize(556, 556));
        EXPECT_TRUE(pic.windows.empty());
        int other = 0;
        for (int y = 0; y < 556; ++y)
            for (int x = 0; x < 556; ++x) other += pic.image.pixel(x, y) != qRgb(128, 128, 128);
        EXPECT_EQ(other, 0);
    }
}

TEST(PagePreviewPicture, ABannersPlotSpacesAndKeyPlanStandWhereItsBoxesAre) {
    constexpr double mm = 56.693;  // twips
    const std::int16_t kept = gBannerPosition;
    PlotDialog model;
    model.mPageWidth = 200;
    model.mPageHeight = 287;
    CustomBannerLayout b;
    b.paperWidth = 210 * mm;
    b.paperHeight = 297 * mm;
    b.hasPlotArea = true;
    b.plotSpaces = {{10 * mm, 10 * mm, 190 * mm, 120 * mm},
                    {10 * mm, 125 * mm, 95 * mm, 235 * mm},
                    {105 * mm, 125 * mm, 190 * mm, 235 * mm}};
    b.plotKey = std::array<double, 4>{190 * mm, 240 * mm, 140 * mm, 280 * mm};
    model.mBanner = b;
    model.mPlotSpaces = b.plotSpaces;
    model.Plot_Count = 3;
    model.mNodeExtents = PlanExtents{400100, 200000, 400200, 200080};
    gPlotWindows = {PlotWindowRecord{400090, 199990, 0, 500, 0}, PlotWindowRecord{400150, 200000, 0, 500, 0},
                    PlotWindowRecord{}};
    // The banner drawn as it prints, twips from the printable page's top
    // left: a rule across at 238 mm, 2 mm under the upper plot spaces.
    const float keptWidth = gPageWidth, keptHeight = gPageHeight;
    gPageWidth = static_cast<float>(200 * mm);
    gPageHeight = static_cast<float>(287 * mm);
    gPrintCustomBanner = [](Canvas& page, const CustomBannerLayout&, const PlotWindowRecord&) {
        page.setDrawWidth(12);
        page.Line(5 * mm, 238 * mm, 195 * mm, 238 * mm, 0);
    };
    const PagePreviewPicture pic =
        DrawPagePreviewImage(model, QSize(556, 556), nullptr, PlanLayerSwitches{}, BannerNoteTexts{}, false, std::nullopt);
    gPrintCustomBanner = nullptr;
    gPageWidth = keptWidth;
    gPageHeight = keptHeight;
    // 287 mm and 2 % each way fill the height: the picture spans page x
    // -49.24 .. 249.24 (centred on 100) and page y 292.74 down to -5.74.
    const double k = 556 / 298.48;
    const auto px = [&](double x) { return (x + 49.24) * k; };
    const auto py = [&](double y) { return (292.74 - y) * k; };
    struct Box { double x1, y1, x2, y2; };  // page millimetres
    const Box spaces[] = {{10, 277, 190, 167}, {10, 162, 95, 52}, {105, 162, 190, 52}};
    ASSERT_EQ(pic.windows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect& r = pic.windows[i];
        EXPECT_NEAR(r.left(), px(spaces[i].x1), 1.5);
        EXPECT_NEAR(r.right() + 1, px(spaces[i].x2), 1.5);
        EXPECT_NEAR(r.top(), py(spaces[i].y1), 1.5);
        EXPECT_NEAR(r.bottom() + 1, py(spaces[i].y2), 1.5);
        // Framed in grey, empty inside.
        EXPECT_EQ(pic.image.pixel(r.left(), r.center().y()), qRgb(192, 192, 192));
        EXPECT_EQ(pic.image.pixel(r.center()), qRgb(255, 255, 255));
    }
    // The rule at page y 287 - 238 = 49, from x 5 to 195, and nothing dark
    // 4 pixels above or below it.
    const auto dark = [&](int x, int y) { return qGray(pic.image.pixel(x, y)) < 128; };
    const int rule = int(std::lround(py(49)));
    int onRule = 0, offRule = 0;
    for (int x = int(px(10)); x < int(px(190)); ++x) {
        onRule += dark(x, rule - 1) || dark(x, rule) || dark(x, rule + 1);
        offRule += dark(x, rule - 4) + dark(x, rule + 4);
    }
    EXPECT_GT(onRule, int(170 * k));
    EXPECT_EQ(offRule, 0);
    // The key box runs from x 140 to 190 and y 7 to 47 of the page: the red
    // box of the nodes lies within it, and nothing red elsewhere.
    const QRect key(QPoint(int(px(140)), int(py(47))), QPoint(int(px(190)) + 1, int(py(7)) + 1));
    int redInside = 0, redOutside = 0;
    for (int y = 0; y < pic.image.height(); ++y)
        for (int x = 0; x < pic.image.width(); ++x)
            if (pic.image.pixel(x, y) == qRgb(255, 0, 0)) (key.contains(x, y) ? redInside : redOutside)++;
    EXPECT_GT(redInside, 20);
    EXPECT_EQ(redOutside, 0);
    EXPECT_EQ(gBannerPosition, kept);  // the picture leaves the print's banner position alone
    gPlotWindows.clear();
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

// A custom banner on A4 portrait: a title block along the bottom, two plot
// spaces above it and a key-plan box; drawn by a stand-in of the banner module.
FullPreview* gFullPreviewForTest = nullptr;

class CustomBannerFormTest : public PlotDialogFormTest {
protected:
    static constexpr double kMm = 56.693;
    void SetUp() override {
        PlotDialogFormTest::SetUp();
        folder = dir.file("banners");
        std::filesystem::create_directories(folder);
        writeFileBytes(folder + "/Sample A4.ban", "stand-in");
        gReadCustomBanner = [](const std::string&) {
            CustomBannerLayout b;
            b.paperWidth = 210 * kMm;
            b.paperHeight = 297 * kMm;
            b.hasPlotArea = true;
            b.plotSpaces = {{10 * kMm, 10 * kMm, 190 * kMm, 120 * kMm}, {10 * kMm, 125 * kMm, 190 * kMm, 235 * kMm}};
            b.plotKey = std::array<double, 4>{140 * kMm, 240 * kMm, 190 * kMm, 280 * kMm};
            return std::optional<CustomBannerLayout>(b);
        };
        gPrintCustomBanner = [this](Canvas& page, const CustomBannerLayout&, const PlotWindowRecord&) {
            ++bannerDrawings;
            page.setDrawWidth(2);
            page.Line(5 * kMm, 5 * kMm, 195 * kMm, 282 * kMm, 0, LineKind::Box);
            page.Line(5 * kMm, 238 * kMm, 195 * kMm, 238 * kMm, 0);
            page.Line(135 * kMm, 238 * kMm, 135 * kMm, 282 * kMm, 0);
            page.setFontName("Arial");
            page.setFontSize(14);
            page.setCurrentX(10 * kMm);
            page.setCurrentY(245 * kMm);
            page.Print(gDrawingTitleLines[0]);
            page.setCurrentX(10 * kMm);
            page.setFontSize(10);
            page.Print("Drawing " + gDrawingNumber);
        };
    }
    void TearDown() override {
        gReadCustomBanner = nullptr;
        gPrintCustomBanner = nullptr;
        gShowFullPreview = nullptr;
        PlotDialogFormTest::TearDown();
    }
    std::string folder;
    int bannerDrawings = 0;
};

TEST_F(CustomBannerFormTest, BannerPlotWindowsKeyPlanAndFullPreview) {
    FluvantaMain& w = startMain();
    const Grid* grid = &w.logic().fpS();
    const PlanLayerSwitches show = PlanControllerFor(w.logic()).layerSwitches();
    EnsurePlotWindow(1);
    gPlotWindows[0] = PlotWindowRecord{400150, 200050, 0, 500, 0};
    gPlotWindows[1] = PlotWindowRecord{400130, 199985, 0.2, 1000, 0};
    PlotDialog model;
    model.Form_Load();
    model.CustomBannerPath = folder + "/";
    model.parentGrid = grid;
    model.Title[0] = "Mill Lane outfall";
    model.DrawingNum = "D-104";
    Pvx_Plot dialog(model, grid, show, main.get());
    InstallFullPreviewForm(&dialog, model, grid, show);
    dialog.show();
    QApplication::processEvents();
    ASSERT_GE(dialog.cboBanner->findText("Sample A4.ban"), 0);
    model.cboBanner_Click("Sample A4.ban");
    dialog.chkShowPreview->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cboList->count(), 2);
    const QImage image = dialog.previewImage();
    int red = 0, inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            inked += p != qRgb(255, 255, 255) && p != qRgb(128, 128, 128);
        }
    EXPECT_GT(red, 10);  // the key plan's node extents
    EXPECT_GT(inked, 500);
    shot(dialog, "plot_dialog_custom_banner.png");
    // Choosing the other window moves the blue frame; the page is not drawn again.
    const int drawings = bannerDrawings;
    dialog.cboList->setCurrentIndex(1);
    emit dialog.cboList->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(model.PlotWindow, 1);
    EXPECT_EQ(bannerDrawings, drawings);
    EXPECT_NE(dialog.previewImage(), image);
    // A new title is drawn.
    model.Title[0] = "Mill Lane outfall, sheet 2";
    dialog.chkShowPreview->setChecked(false);
    dialog.chkShowPreview->setChecked(true);
    QApplication::processEvents();
    EXPECT_GT(bannerDrawings, drawings);

    bool previewShown = false;
    FullPreview* captured = nullptr;
    const auto show0 = gShowFullPreview;
    gShowFullPreview = [&](FullPreview& m) {
        captured = &m;
        gFullPreviewForTest = &m;
        show0(m);
    };
    QTimer::singleShot(0, [&] {
        auto* ppv = dynamic_cast<Pvx_PPV*>(QApplication::activeModalWidget());
        ASSERT_NE(ppv, nullptr);
        previewShown = true;
        EXPECT_EQ(ppv->windowTitle(), "Full Preview");
        QApplication::processEvents();
        shot(*ppv, "full_preview.png");
        // A zoom box dragged over the first window's picture.
        FullPreview& model = *gFullPreviewForTest;
        const QRect r = ppv->window0();
        ASSERT_FALSE(r.isEmpty());
        auto mouse = [&](QEvent::Type type, QPoint at) {
            QMouseEvent e(type, QPointF(at), ppv->PaperPic->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(ppv->PaperPic, &e);
        };
        mouse(QEvent::MouseButtonPress, r.center());  // Zoom not pressed: no box
        mouse(QEvent::MouseButtonRelease, r.center() + QPoint(40, 30));
        EXPECT_FALSE(model.view);
        ppv->zoomAction->setChecked(true);
        mouse(QEvent::MouseButtonPress, r.topLeft() + QPoint(10, 10));
        mouse(QEvent::MouseMove, r.topLeft() + QPoint(60, 50));
        mouse(QEvent::MouseButtonRelease, r.topLeft() + QPoint(110, 90));
        ASSERT_TRUE(model.view);
        const auto v = *model.view;
        // 100 x 80 pixels of a window 180 mm wide at 1:500 (90 m over its width).
        const double metresPerPixel = 90.0 / r.width();
        EXPECT_NEAR(v[2] - v[0], 100 * metresPerPixel, 2 * metresPerPixel);
        EXPECT_NEAR(v[3] - v[1], 80 * metresPerPixel, 2 * metresPerPixel);
        EXPECT_NEAR(v[0], 400150 + 10 * metresPerPixel, 2 * metresPerPixel);
        shot(*ppv, "full_preview_zoomed.png");
        ppv->findChild<QAction*>("UnZoom")->trigger();
        EXPECT_EQ(*model.view, model.unzoomed);
        ppv->OKButton->click();
    });
    dialog.btnPreview->click();
    EXPECT_TRUE(previewShown);
    EXPECT_NE(captured, nullptr);
    // Back to "No Banner" with the second window current: one window, the
    // first, over the whole page, and the page prints without a banner.
    dialog.cboList->setCurrentIndex(1);
    emit dialog.cboList->activated(1);
    dialog.cboBanner->setCurrentIndex(dialog.cboBanner->findText("No Banner"));
    emit dialog.cboBanner->activated(dialog.cboBanner->currentIndex());
    QApplication::processEvents();
    EXPECT_EQ(dialog.cboList->count(), 1);
    EXPECT_EQ(dialog.cboList->currentText(), "Plot Area 1");
    EXPECT_EQ(model.PlotWindow, 0);
    EXPECT_EQ(model.Location, 4);
    EXPECT_EQ(gBannerPosition, 4);
    dialog.CancelButton->click();
}

}  // namespace
}  // namespace fluvanta::test
