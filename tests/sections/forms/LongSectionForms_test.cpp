// The long section of the sample's main run MH01 -> MH08 (a curved pipe
// between MH04 and MH05) over the sample survey, cut by the ground sections
// along strings: the window and the options
// dialog offscreen (grabbed to PNG), the current page and the full series
// printed to PDF and read back with pdfinfo and pdftotext, one page
// rendered with pdftoppm. With FLUVANTA_SCREENSHOT_DIR naming a folder the
// pictures and PDFs are kept there for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/recent/RecentFiles.h"
#include "common/commands/CommandRegistry.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "common/printing/PrintingState.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"
#include "ground/features/PointStyles.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "network/file/NetworkFileLoading.h"
#include "platform/runtime/Format.h"
#include "network/worksheets/Worksheets.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "reports/ReportsTestSupport.h"
#include "reports/series/PipeSeriesBuilder.h"
#include "sections/forms/Pvx_LongSection.h"
#include "sections/forms/Pvx_LongsectionDlg.h"
#include "sections/long/LongSectionEntry.h"
#include "support/TestSupport.h"

namespace fluvanta::sections {
namespace {

namespace fs = std::filesystem;

std::string SampleFileLongSectionForms(const std::string& rel) { return ::fluvanta::test::fixturePath("../../samples/" + rel); }

void Keep(const std::string& file, const std::string& name) {
    const char* folder = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    if (folder && *folder) fs::copy_file(file, std::string(folder) + "/" + name, fs::copy_options::overwrite_existing);
}
void ShootLongSectionForms(QWidget& w, const fluvanta::test::TempDir& dir, const std::string& name) {
    w.show();
    QApplication::processEvents();
    const std::string path = fluvanta::test::screenshotPath(dir, name + ".png");
    ASSERT_TRUE(w.grab().toImage().save(QString::fromStdString(path)));
}

const std::vector<std::string> kMainRun = {
    "{3C1E5A00-0000-4000-8000-000000000001}", "{3C1E5A00-0000-4000-8000-000000000002}",
    "{3C1E5A00-0000-4000-8000-000000000003}", "{3C1E5A00-0000-4000-8000-000000000004}",
    "{3C1E5A00-0000-4000-8000-000000000506}", "{3C1E5A00-0000-4000-8000-000000000006}",
    "{3C1E5A00-0000-4000-8000-000000000007}"};

class SampleLongSection : public ::testing::Test {
protected:
    fluvanta::test::TempDir dir;
    fluvanta::test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(20);
    ScriptedUi ui;
    UiOverride over{ui};
    ground::ModelSections* before = nullptr;
    std::string pdf = dir.file("longsection.pdf");

    void SetUp() override {
        ResetProjectSettings();
        ground::ResetBackgroundModels();
        ground::ResetModelReadingBuffers();
        ground::ResetModelLayers();
        ResetRecentModelFiles();
        ground::ResetPointStyles();
        ResetLongSectionOptions();
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        gSysPath = dir.path().string() + "/";
        gProjectName = "Sample";
        gOperator = "A Designer";
        fs::create_directories(dir.file("Coord"));
        fluvanta::test::writeFileBytes(dir.file("FEATDATA.DAT"), "");
        fs::copy_file(SampleFileLongSectionForms("projects/Sample/Coord/Survey.GPF"), dir.file("Coord/Survey.GPF"));
        fs::copy_file(SampleFileLongSectionForms("projects/Sample/Coord/Survey.prs"), dir.file("Coord/Survey.prs"));
        fs::copy_file(SampleFileLongSectionForms("projects/Sample/Sample.pvx"), dir.file("Sample.pvx"));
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
        // The ground sections along strings, as the program installs them.
        before = ground::setModelSections(nullptr);
        ground::InstallModelSections();

        ResetPrintingState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
        ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
        CurrentPrinter().setOrientation(2);
        gPaperOrientation = 2;
        gPaperSizeName = "A4";
        gPrinterName = kPdfPrinterName;
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14.0f, 10.0f, 7.0f, 7.0f, 7.0f};
        gReportFontBold = {true, true, false, false, false};
        GetPageMetrics();
    }
    void TearDown() override {
        ground::setModelSections(before);
        ResetPrinters();
        ResetPrintingState();
        ResetLongSectionOptions();
        ground::ResetBackgroundModels();
        ResetProjectSettings();
        ResetDefinitionCollections();
        gPaperSizeName.clear();
    }
    // The window of the main run with the survey as existing ground, chosen
    // in the options dialog as a user would.
    void Open(forms::Pvx_LongSection& window, const std::vector<std::string>& run = kMainRun) {
        LongSectionOptionsDialog& options = LongSectionOptions();
        options.drainFile = dir.file("Sample.pvx");
        options.Show();
        options.cboModels_Click(1, 1);
        options.chkLabels_Click(8, true);
        options.chkLabels_Click(9, true);
        options.chkLabels_Click(10, true);
        options.txtTitle = "Main run MH01 to MH08";
        options.txtDrawNum = "LS-001";
        options.OK();
        auto& w = window.logic();
        w.parentGrid = &g;
        w.parentDataFile = dir.file("Sample.pvx");
        w.seriesString = run;
        w.choices = options.Choices();
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
        window.load();
        QApplication::processEvents();
    }
    static QString Run(const QString& tool, const QStringList& args) {
        QProcess p;
        p.start(QStandardPaths::findExecutable(tool), args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(SampleLongSection, TheMainRunOnScreenAndPrintedToPdf) {
    forms::Pvx_LongSection window;
    Open(window);
    auto& w = window.logic();
    ASSERT_EQ(w.arrays.szArray, 8);
    EXPECT_EQ(w.arrays.lsID[1], "MH01");
    EXPECT_EQ(w.arrays.lsID[8], "MH08");
    EXPECT_TRUE(w.oglProfile.present);
    const GroundProfile& ground = w.oglProfile;
    ASSERT_GT(ground.count(), 30);  // where the run crosses the survey's triangles
    for (std::int32_t i = 1; i <= ground.count(); ++i) {
        EXPECT_NEAR(ground.z32[i], ground::gBackgroundModels[1]->CalcLevel(ground.X32[i], ground.Y32[i]), 1e-6);
        if (i > 1) { EXPECT_GE(ground.mdlCh32[i], ground.mdlCh32[i - 1]); }
    }
    EXPECT_LE(ground.mdlCh32[ground.count()], w.chNode[8]);
    // The curved pipe (MH04 to MH05, radius 60) is longer than its chord.
    EXPECT_GT(w.chNode[5] - w.chNode[4], std::hypot(40.0, 10.0));

    // As the user does it: Manual scale, 1:400 typed, then three plot spaces
    // chosen in the combo, which drops the plot area: both scale boxes read 0.
    QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
    window.txtHS->clear();
    QTest::keyClicks(window.txtHS, QStringLiteral("400"));
    EXPECT_TRUE(w.HasPlotArea());
    EXPECT_EQ(window.txtVS->text(), "400");
    window.cboSpaces->setFocus();
    QTest::keyClick(window.cboSpaces, Qt::Key_Down);
    QTest::keyClick(window.cboSpaces, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(w.cboSpaces, 3);
    EXPECT_FALSE(w.HasPlotArea());
    EXPECT_EQ(window.txtHS->text(), "0");
    EXPECT_EQ(window.txtVS->text(), "0");

    // A plot area of two plot spaces at 1:500 along the run, centred on the levels.
    window.cboSpaces->setCurrentIndex(1);
    w.cboSpaces_Click(2);
    w.optScaling_Click(1);
    w.txtHS = "500";
    w.txtHS_KeyUp('0');
    w.txtVS = "100";
    w.txtVS_KeyUp('0');
    ASSERT_TRUE(w.HasPlotArea());
    QApplication::processEvents();
    ShootLongSectionForms(window, dir, "Pvx_LongSection");

    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString toImage = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));

    // The current page.
    w.optPrintout = 0;
    ASSERT_TRUE(w.btnOK_Click());
    EXPECT_EQ(w.res, 1);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    Keep(pdf, "longsection-current.pdf");
    if (toText.isEmpty() || info.isEmpty() || toImage.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}).contains(QRegularExpression("Pages:\\s+1\\b")));
    const QString text = Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    for (const char* t : {"Node ID", "Chainage", "Datum:", "Hscale", "Vscale", "MH01", "Main run MH01 to MH08",
                          "LS-001", "OGL"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;
    const std::string prefix = dir.file("page");
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QString::fromStdString(pdf), QString::fromStdString(prefix)});
    QImage page(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            if (qGray(page.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 500);
    Keep(prefix + "-1.png", "longsection-page1.png");

    // The full series: more pages, the plot area unchanged.
    const auto left = w.spaceLeft;
    w.optPrintout = 2;
    ASSERT_TRUE(w.btnOK_Click());
    Keep(pdf, "longsection-full.pdf");
    const QString full = Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(full);
    ASSERT_TRUE(m.hasMatch());
    const double runLength = w.chNode[8] + 1.8;
    const int pages = m.captured(1).toInt();
    EXPECT_GE(pages, 1);
    EXPECT_LE(pages, static_cast<int>(std::ceil(runLength / (w.spaceRight[1] - w.spaceLeft[1]) / 2)) + 1);
    EXPECT_EQ(w.spaceLeft, left);
    const QString fullText = Run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    EXPECT_TRUE(fullText.contains(QStringLiteral("MH08")));
}

// Lets the window lay itself out and paint, as the event loop would between
// a user's actions.
void Settle(int rounds = 10) {
    for (int i = 0; i < rounds; ++i) QTest::qWait(10);
}

// Manual scale, 1:400 typed; then 1:500 pasted over it with Ctrl+V: the
// plot area is laid at the scale the box shows (and prints in the banner),
// and the Y scale box follows, as after a typed scale. A full stop typed
// after it changes nothing by itself; a cut that empties the box leaves the
// plot area as it was. A ratio pasted in auto scale re-sizes the area.
// The pointer over the screen profile, no button held, reads out the
// chainage and level under it; each item of the Page Fonts menu opens the
// font setup.
TEST_F(SampleLongSection, ThePointerReadsOutTheProfileAndThePageFontsOpenTheFontSetup) {
    int fontSetups = 0;
    forms::InstallLongSectionForms(nullptr, [&] { ++fontSetups; });
    {
        forms::Pvx_LongSection window;
        Open(window);
        Canvas& full = *window.picFull();
        const QPoint at = window.picFullBox->rect().center() + QPoint(17, 9);
        QTest::mouseMove(window.picFullBox, at);
        const std::string expected = "Ch: " + Format(full.fromDeviceX(at.x()), gNumberFormat) + "\r\nLv: " +
                                     Format(full.fromDeviceY(at.y()), gNumberFormat);
        EXPECT_EQ(window.lblCH->text().toStdString(), expected);
        for (int i = 0; i < 4; ++i) window.mnuFonts[i]->trigger();
        EXPECT_EQ(fontSetups, 4);
    }
    forms::RemoveLongSectionForms();
}

TEST_F(SampleLongSection, AScalePastedIntoTheXScaleBoxIsTheScaleLaidOut) {
    forms::Pvx_LongSection window;
    Open(window);
    auto& w = window.logic();
    QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
    window.txtHS->setFocus();
    window.txtHS->selectAll();
    QTest::keyClicks(window.txtHS, QStringLiteral("400"));
    ASSERT_TRUE(w.HasPlotArea());
    ASSERT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 400 * w.subPlotWidthUnits, 1e-9);

    QGuiApplication::clipboard()->setText(QStringLiteral("500"));
    window.txtHS->selectAll();
    QTest::keyClick(window.txtHS, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(window.txtHS->text(), QStringLiteral("500"));
    EXPECT_EQ(w.txtHS, "500");
    EXPECT_EQ(window.txtVS->text(), QStringLiteral("500"));
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 500 * w.subPlotWidthUnits, 1e-9);
    EXPECT_NEAR(w.spaceTop[1] - w.spaceBottom[1], 500 * w.subPlotHeightUnits, 1e-9);

    // The Y scale typed apart from the X scale, then a full stop after the X
    // scale: the Y box keeps its own scale.
    window.txtVS->setFocus();
    window.txtVS->selectAll();
    QTest::keyClicks(window.txtVS, QStringLiteral("100"));
    window.txtHS->setFocus();
    window.txtHS->end(false);
    QTest::keyClick(window.txtHS, Qt::Key_Period);
    EXPECT_EQ(window.txtHS->text(), QStringLiteral("500."));
    EXPECT_EQ(window.txtVS->text(), QStringLiteral("100"));

    window.txtHS->selectAll();
    QTest::keyClick(window.txtHS, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.txtHS->text(), QString());
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 500 * w.subPlotWidthUnits, 1e-9);
    EXPECT_EQ(window.txtVS->text(), QStringLiteral("100"));

    // Auto scale, a ratio of 2 pasted: the area keeps its height (1:500) and
    // is twice as wide in chainage, X at 1:1000.
    QTest::mouseClick(window.optScaling[0], Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    window.txtAutoscaleXY->setFocus();
    window.txtAutoscaleXY->selectAll();
    QTest::keyClick(window.txtAutoscaleXY, Qt::Key_V, Qt::ControlModifier);
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 1000 * w.subPlotWidthUnits, 1e-9);
    EXPECT_NEAR(w.spaceTop[1] - w.spaceBottom[1], 500 * w.subPlotHeightUnits, 1e-9);
    EXPECT_EQ(window.txtHS->text(), QStringLiteral("1000"));
    EXPECT_EQ(window.txtVS->text(), QStringLiteral("500"));
}

TEST_F(SampleLongSection, TheWindowStaysOnTheScreenAtItsSizeWithThePagePreviewInSight) {
    forms::Pvx_LongSection window;
    auto& w = window.logic();
    w.parentGrid = &g;
    w.parentDataFile = dir.file("Sample.pvx");
    w.seriesString = kMainRun;
    w.choices.repHeaders = "Node~Pipe Type~Cover Level~Invert Level~Chainage";
    ui.clearEvents();  // the survey modelled while setting up
    window.showPlaced();
    Settle();
    ShootLongSectionForms(window, dir, "Pvx_LongSection-opened");
    const QRect screen = forms::OwnerScreenArea(nullptr);
    const QRect opened = window.frameGeometry();
    EXPECT_TRUE(screen.contains(opened)) << "window " << opened.x() << "," << opened.y() << " " << opened.width()
                                         << "x" << opened.height();
    Settle(20);
    EXPECT_EQ(window.frameGeometry(), opened);  // it does not grow by itself

    // The page preview lies inside the window with the paper's shape, large
    // enough to read the page's layout.
    const auto previewInWindow = [&] {
        return QRect(window.picPreviewBox->mapTo(&window, QPoint(0, 0)), window.picPreviewBox->size());
    };
    const auto expectPreviewInSight = [&](const char* when) {
        const QRect preview = previewInWindow();
        EXPECT_TRUE(window.rect().contains(preview)) << when;
        EXPECT_GE(preview.height(), 150) << when;
        EXPECT_NEAR(double(preview.width()) / preview.height(), 1.4142, 0.02) << when;
    };
    expectPreviewInSight("opened");

    // A user's resize is kept, and the preview follows it.
    const QSize smaller = opened.size().boundedTo(screen.size()) - QSize(60, 40);
    window.resize(smaller.expandedTo(window.minimumSizeHint()));
    const QSize asked = window.size();
    Settle(20);
    EXPECT_EQ(window.size(), asked);
    expectPreviewInSight("resized");

    // A plot area drawn with the draw tool (two clicks on the profile) and
    // Print: the page goes to the printer.
    QToolBar* bar = window.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QWidget* drawButton = bar->widgetForAction(window.toolButtons[1]);
    ASSERT_NE(drawButton, nullptr);
    QTest::mouseClick(drawButton, Qt::LeftButton);
    EXPECT_EQ(w.toolMode, 1);
    const QSize full = window.picFullBox->size();
    const QPoint first(full.width() / 10, full.height() / 5), second(full.width() / 2, full.height() / 4);
    QTest::mouseClick(window.picFullBox, Qt::LeftButton, {}, first);
    QTest::mouseMove(window.picFullBox, second);
    QTest::mouseClick(window.picFullBox, Qt::LeftButton, {}, second);
    ASSERT_TRUE(w.HasPlotArea());
    Settle();
    // The preview shows the page with its profile drawn.
    const QImage shown = window.picPreviewBox->grab().toImage();
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 160) ++ink;
    EXPECT_GT(ink, shown.width() * shown.height() / 200);
    QTest::mouseClick(window.btnOK, Qt::LeftButton);
    EXPECT_EQ(w.res, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    for (const UiEvent& box : ui.boxes()) ADD_FAILURE() << box.title << ": " << box.text;
}

TEST_F(SampleLongSection, TheOptionsDialog) {
    LongSectionOptionsDialog& options = LongSectionOptions();
    options.drainFile = dir.file("Sample.pvx");
    options.Show();
    forms::Pvx_LongsectionDlg dialog(options);
    EXPECT_EQ(dialog.windowTitle(), "Long Section Options");
    EXPECT_EQ(dialog.cboModels[0]->count(), 2);
    EXPECT_FALSE(dialog.chkLabels[6]->isEnabled());
    dialog.cboModels[0]->setCurrentIndex(1);
    emit dialog.cboModels[0]->activated(1);
    EXPECT_TRUE(dialog.chkLabels[6]->isEnabled());
    EXPECT_TRUE(dialog.chkUseColors[0]->isChecked());
    dialog.chkLabels[6]->setChecked(true);
    EXPECT_TRUE(dialog.optFGL[0]->isEnabled());
    ShootLongSectionForms(dialog, dir, "Pvx_LongsectionDlg");
    dialog.cancelButton->click();
    EXPECT_FALSE(options.ok);
    EXPECT_FALSE(dialog.isVisible());
}

// The dialog shows the options as they stand, and what the user types and
// clicks is what OK saves: a fresh load of the network file reads it back.
TEST_F(SampleLongSection, TheOptionsDialogShowsTheOptionsAndOkSavesWhatTheUserChose) {
    LongSectionOptionsDialog& options = LongSectionOptions();
    options.drainFile = dir.file("Sample.pvx");
    options.Show();
    options.txtTitle = "Foul Water Long Section";
    options.txtDrawNum = "FW-LS-01";
    options.txtNote1 = "Chainages from MH01";
    options.txtNote2 = "Levels in metres above datum";
    for (int i = 1; i <= 11; ++i) options.chkLabels[static_cast<std::size_t>(i)].value = options.chkLabels[static_cast<std::size_t>(i)].enabled && i % 2 == 1;
    options.optFGLDipped = true;
    options.optOGLDipped = false;
    options.optFGLEnabled = options.optOGLEnabled = true;
    forms::Pvx_LongsectionDlg dialog(options);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.txtTitle->text(), "Foul Water Long Section");
    EXPECT_EQ(dialog.txtDrawNum->text(), "FW-LS-01");
    EXPECT_EQ(dialog.txtNote1->text(), "Chainages from MH01");
    EXPECT_EQ(dialog.txtNote2->text(), "Levels in metres above datum");
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(dialog.chkLabels[i]->isChecked(), options.chkLabels[static_cast<std::size_t>(i)].value) << i;
    EXPECT_TRUE(dialog.optFGL[0]->isChecked());
    EXPECT_TRUE(dialog.optOGL[1]->isChecked());
    // The user's clicks, on each button's circle: OGL dipped, FGL
    // non-dipped, and back.
    const auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); };
    click(dialog.optOGL[0]);
    EXPECT_TRUE(options.optOGLDipped);
    click(dialog.optFGL[1]);
    EXPECT_FALSE(options.optFGLDipped);
    click(dialog.optOGL[1]);
    EXPECT_FALSE(options.optOGLDipped);
    click(dialog.optOGL[0]);
    // A first band that can be ticked, ticked or cleared by a click.
    int band = 1;
    while (band <= 11 && !dialog.chkLabels[band]->isEnabled()) ++band;
    ASSERT_LE(band, 11);
    const bool ticked = dialog.chkLabels[band]->isChecked();
    click(dialog.chkLabels[band]);
    EXPECT_EQ(options.chkLabels[static_cast<std::size_t>(band)].value, !ticked);
    dialog.txtDrawNum->setFocus();
    dialog.txtDrawNum->end(false);
    QTest::keyClicks(dialog.txtDrawNum, "A");
    // Enter in a box is OK, the dialog's default button: it closes.
    QTest::keyClick(dialog.txtDrawNum, Qt::Key_Return);
    ASSERT_TRUE(options.ok);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(options.txtDrawNum, "FW-LS-01A");

    LongSectionOptionsDialog again;
    again.drainFile = dir.file("Sample.pvx");
    again.Show();
    EXPECT_EQ(again.txtTitle, "Foul Water Long Section");
    EXPECT_EQ(again.txtDrawNum, "FW-LS-01A");
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(again.chkLabels[static_cast<std::size_t>(i)].value, options.chkLabels[static_cast<std::size_t>(i)].value) << i;
    // Level options that do not apply are greyed, both buttons of each.
    options.optFGLEnabled = options.optOGLEnabled = false;
    forms::Pvx_LongsectionDlg greyed(options);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(greyed.optFGL[k]->isEnabled()) << k;
        EXPECT_FALSE(greyed.optOGL[k]->isEnabled()) << k;
    }
}

// After an OK, a later showing closed by Escape or by its title bar is a
// Cancel: the caller reads ok false and goes on as after Cancel.
TEST_F(SampleLongSection, TheOptionsDialogClosedByEscapeOrItsTitleBarIsCancel) {
    LongSectionOptionsDialog& options = LongSectionOptions();
    options.drainFile = dir.file("Sample.pvx");
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Escape" : "title bar");
        {
            options.Show();
            forms::Pvx_LongsectionDlg first(options);
            first.show();
            QTest::mouseClick(first.NextButton, Qt::LeftButton);
            ASSERT_TRUE(options.ok);
        }
        options.Show();
        forms::Pvx_LongsectionDlg again(options);
        again.show();
        QApplication::processEvents();
        EXPECT_TRUE(again.isVisible());
        if (way == 0)
            QTest::keyClick(&again, Qt::Key_Escape);
        else
            again.close();
        EXPECT_FALSE(again.isVisible());
        EXPECT_FALSE(options.ok);
    }
}

TEST_F(SampleLongSection, ThePipeSeriesBuilderOpensTheLongSectionOfItsRun) {
    forms::InstallLongSectionForms(nullptr);
    ASSERT_TRUE(gCommands.longSectionOfSeries);
    int windows = 0;
    gShowLongSectionOptions = [](LongSectionOptionsDialog& d) {
        d.Show();
        d.OK();
        return true;
    };
    gShowLongSectionWindow = [&](const LongSectionRequest& r, const LongSectionChoices&) {
        ++windows;
        EXPECT_EQ(r.grid, &g);
        EXPECT_EQ(r.series, kMainRun);
        return 1;
    };
    gCommands.longSectionOfSeries(g, dir.file("Sample.pvx"), kMainRun);
    EXPECT_EQ(windows, 1);
    forms::RemoveLongSectionForms();
    EXPECT_FALSE(gCommands.longSectionOfSeries);
    EXPECT_FALSE(gShowLongSectionWindow);
}

TEST_F(SampleLongSection, OpeningThroughTheEntryShowsTheOptionsThenTheWindow) {
    int windows = 0;
    gShowLongSectionOptions = [](LongSectionOptionsDialog& d) {
        d.Show();
        d.OK();
        return true;
    };
    gShowLongSectionWindow = [&](const LongSectionRequest& r, const LongSectionChoices& c) {
        ++windows;
        EXPECT_EQ(r.series.size(), 7u);
        EXPECT_EQ(c.repHeaders, "Node~Pipe Type~Cover Level~Invert Level~Chainage");
        return 2;
    };
    EXPECT_EQ(OpenLongSection({&g, dir.file("Sample.pvx"), kMainRun}), 2);
    EXPECT_EQ(OpenLongSection({&g, dir.file("Sample.pvx"), {}}), 0);  // an empty run shows nothing
    EXPECT_EQ(windows, 1);
    gShowLongSectionOptions = nullptr;
    gShowLongSectionWindow = nullptr;
}

// A scale so small that printing along the run would take more pages than
// any print run (1:0.0001 typed into the X scale box) is refused when Print
// is pressed, for the current page onwards and for the full series: the
// user is told, nothing is printed and the window stays open. At 1:500 the
// same print goes to the printer.
TEST_F(SampleLongSection, AScaleThatWouldPrintMillionsOfPagesIsRefusedAtPrint) {
    forms::Pvx_LongSection window;
    Open(window);
    auto& w = window.logic();
    QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
    window.txtHS->setFocus();
    window.txtHS->selectAll();
    QTest::keyClicks(window.txtHS, QStringLiteral("0.0001"));
    ASSERT_TRUE(w.HasPlotArea());
    const double width = w.spaceRight[1] - w.spaceLeft[1];
    ASSERT_NEAR(width, 0.0001 * w.subPlotWidthUnits, 1e-12);
    // The run ends at MH08's centre plus half its chamber; from chainage 0,
    // a page of one plot window that narrow reaches it after millions.
    const double end = w.chNode[8] + w.arrays.lsLength[8] / 2;
    ASSERT_GT(end / width, 1e6);

    ui.clearEvents();  // the boxes of the set-up
    for (int range : {1, 2}) {
        SCOPED_TRACE(range);
        // On the button's round mark, where a user clicks it.
        QTest::mouseClick(window.optPrintout[range], Qt::LeftButton, {},
                          QPoint(8, window.optPrintout[range]->height() / 2));
        ASSERT_EQ(w.optPrintout, range);
        ui.pushAnswer(vbOK);
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes().back().title, "Printing Error");
        EXPECT_NE(ui.boxes().back().text.find("more than 10000 pages"), std::string::npos);
        ui.clearEvents();
        EXPECT_NE(w.res, 1);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    }

    window.txtHS->setFocus();
    window.txtHS->selectAll();
    QTest::keyClicks(window.txtHS, QStringLiteral("500"));
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], 500 * w.subPlotWidthUnits, 1e-9);
    QTest::mouseClick(window.btnOK, Qt::LeftButton);
    EXPECT_EQ(w.res, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    for (const UiEvent& box : ui.boxes()) ADD_FAILURE() << box.title << ": " << box.text;
}

// A run with no chamber along it (its one pipe is no longer in the
// worksheets): the window shows the empty section, and Print along the run,
// for the current page onwards and for the full series, prints its one page
// and closes, never running on for the user to cancel.
TEST_F(SampleLongSection, PrintingAlongARunWithNoChamberPrintsItsOnePage) {
    for (int range : {1, 2}) {
        SCOPED_TRACE(range);
        QFile::remove(QString::fromStdString(pdf));
        forms::Pvx_LongSection window;
        Open(window, {"{9D2F4C71-3B8E-4A55-8C11-7E0F2A6B5D90}"});
        auto& w = window.logic();
        ASSERT_TRUE(w.built);
        EXPECT_EQ(w.arrays.lsTypeM[1], "");
        QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
        window.txtHS->setFocus();
        window.txtHS->selectAll();
        QTest::keyClicks(window.txtHS, QStringLiteral("200"));
        ASSERT_TRUE(w.HasPlotArea());
        QTest::mouseClick(window.optPrintout[range], Qt::LeftButton, {},
                          QPoint(8, window.optPrintout[range]->height() / 2));
        ASSERT_EQ(w.optPrintout, range);
        ui.clearEvents();
        ui.cancelProgressAt(40);  // a print that ran on would be stopped here
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
        ui.cancelProgressAt(0);
        EXPECT_EQ(w.res, 1);
        EXPECT_FALSE(window.isVisible());
        ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
        EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}).contains(QRegularExpression("Pages:\\s+1\\b")));
        for (const UiEvent& box : ui.boxes()) ADD_FAILURE() << box.title << ": " << box.text;
    }
}

// A scale beyond any number ("1e400") or no number at all in a scale box
// lays out nothing and stops nothing: the plot area keeps its scale, the
// ratio box leaves the Draw Window tool off, and Print still prints.
TEST_F(SampleLongSection, AScaleBeyondAnyNumberLaysOutNothingAndPrintStillPrints) {
    forms::Pvx_LongSection window;
    Open(window);
    auto& w = window.logic();
    QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
    window.txtHS->setFocus();
    window.txtHS->selectAll();
    QTest::keyClicks(window.txtHS, QStringLiteral("400"));
    ASSERT_TRUE(w.HasPlotArea());
    const double width = 400 * w.subPlotWidthUnits, height = 400 * w.subPlotHeightUnits;
    ASSERT_NEAR(w.spaceRight[1] - w.spaceLeft[1], width, 1e-9);
    for (const char* text : {"1e400", "abc", "-"}) {
        SCOPED_TRACE(text);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        window.txtHS->selectAll();
        EXPECT_NO_THROW(QTest::keyClick(window.txtHS, Qt::Key_V, Qt::ControlModifier));
        EXPECT_EQ(window.txtHS->text(), QString::fromLatin1(text));
        EXPECT_EQ(window.txtVS->text(), QStringLiteral("400"));
        EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], width, 1e-9);
        EXPECT_NEAR(w.spaceTop[1] - w.spaceBottom[1], height, 1e-9);
    }
    // Typed after it, a digit's release reads the box again: still nothing.
    window.txtHS->end(false);
    EXPECT_NO_THROW(QTest::keyClick(window.txtHS, Qt::Key_0));
    EXPECT_EQ(window.txtHS->text(), QStringLiteral("-0"));
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], width, 1e-9);

    // The ratio of auto scale: no ratio, no Draw Window tool.
    QTest::mouseClick(window.optScaling[0], Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("1e400"));
    window.txtAutoscaleXY->setFocus();
    window.txtAutoscaleXY->selectAll();
    EXPECT_NO_THROW(QTest::keyClick(window.txtAutoscaleXY, Qt::Key_V, Qt::ControlModifier));
    EXPECT_FALSE(window.toolButtons[1]->isEnabled());
    EXPECT_NEAR(w.spaceRight[1] - w.spaceLeft[1], width, 1e-9);

    // Manual scale again with "1e400" in the X box: the current page prints.
    QTest::mouseClick(window.optScaling[1], Qt::LeftButton);
    QGuiApplication::clipboard()->setText(QStringLiteral("1e400"));
    window.txtHS->setFocus();
    window.txtHS->selectAll();
    QTest::keyClick(window.txtHS, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(window.btnOK->isEnabled());
    EXPECT_NO_THROW(QTest::mouseClick(window.btnOK, Qt::LeftButton));
    EXPECT_EQ(w.res, 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace fluvanta::sections
