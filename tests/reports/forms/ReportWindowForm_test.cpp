// The report window form over the framework: set-up, preview, zoom, the
// exclusion ticks, and a framework page printed to a PDF file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "network/library/DefinitionCollections.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "reports/ReportsTestSupport.h"
#include "reports/forms/ReportWindowForm.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

// A window of three pages (or as many as asked): the furniture, a line of
// content, the compass.
class DemoWindow : public reports::ReportWindow {
public:
    DemoWindow() : ReportWindow(reports::ReportWindowTraits::Clash()) {}
    int pages = 3;
    int failing = 0;  // a page whose data cannot be drawn
    int PageCount() const override { return pages; }
    void ComposePage(Canvas& s, int page) override {
        BeginPage(s);
        if (page == failing) raiseError(err::Overflow, "ComposePage");
        s.setFontName("Arial");
        s.setFontSize(10);
        s.setFontBold(false);
        s.setCurrentX(pageLeft);
        s.setCurrentY(headingBottom);
        s.Print("Page " + std::to_string(page) + " of the framework test report");
        if (showCompass) {
            pageFrames[6] = {pageLeft, 0, headingBottom + 600, 0};
            DrawCompass(s, 1, 1, 0.3, 6);
        }
        PrintPageTitle(s, "Clash Details: P1 with P2");
        PrintHeaderCaption(s, "Clash Details: P1 with P2");
    }
};

class ReportFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        previous = InstallQtRecordedTextMeasures();
        gProjectName = "Riverside";
        gOperator = "J Smith";
        gVersionText = "1.00 Build 26";
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14, 10, 9, 9, 7};
        gReportFontBold = {true, true, false, false, false};
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 0, 0.1)},
                                     {test::MakePipe("S150", "Storm"), test::MakePipe("F100", "Foul")}, {}, {});
    }
    void TearDown() override {
        SetRecordedTextMeasures(previous);
        ResetPrinters();
        ResetPrintingState();
        ResetDefinitionCollections();
    }
    void screenshot(QWidget& w, const std::string& name) {
        w.grab().save(QString::fromStdString(test::screenshotPath(dir, name)));
    }
    RecordedTextMeasures previous;
    test::TempDir dir;
};

TEST_F(ReportFormTest, TheWindowShowsThePageAndItsControls) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("out.pdf")));
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut();
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    test::SetPipeType(g, 2, "MH2", "MH3", "F100");
    DemoWindow logic;
    logic.parentDataFile = "C:\\jobs\\riverside.pvx";
    logic.showCompass = true;
    logic.exclPipeClasses = "Foul";
    ReportWindowForm form(logic);
    form.resize(1200, 820);
    form.show();
    form.load();
    logic.FillExclusionLists(g);
    QApplication::processEvents();
    form.Form_Resize();
    EXPECT_FALSE(logic.loadingWindow);
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 3);
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_GT(form.PrinterList->count(), 0);
    EXPECT_EQ(form.cboPrintRange->currentText(), "Current Page");
    EXPECT_FALSE(form.txtPrintPages->isVisible());
    EXPECT_TRUE(form.OKButton->isEnabled());
    EXPECT_EQ(form.zoomBox->text(), "(height)");
    EXPECT_FALSE(form.zoomout->isEnabled());
    ASSERT_NE(form.exclPipeClassesLV, nullptr);
    ASSERT_EQ(form.exclPipeClassesLV->topLevelItemCount(), 3);  // (blank), Foul, Storm
    EXPECT_EQ(form.exclPipeClassesLV->topLevelItem(1)->checkState(0), Qt::Checked);
    // Each list's caption: bold, wrapping, named as a window with both kinds
    // of list names it.
    for (const char* name : {"lblExcludePipeClasses", "lblExcludePipeTypes", "lblExcludeNodeClasses",
                             "lblExcludeNodeTypes"}) {
        const auto* label = form.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->font().bold()) << name;
        EXPECT_TRUE(label->wordWrap()) << name;
    }
    EXPECT_EQ(form.findChild<QLabel*>("lblExcludeNodeTypes")->text(), "Exclude these node types:");
    const QPixmap page = form.picPreview->pixmap();
    ASSERT_FALSE(page.isNull());
    // The band down the left of the page is green somewhere near its left edge.
    const QImage img = page.toImage();
    bool green = false;
    for (int x = 0; x < img.width() / 10 && !green; ++x)
        for (int y = img.height() / 3; y < img.height() / 2 && !green; ++y) {
            const QColor c = img.pixelColor(x, y);
            green = c.green() > 90 && c.red() < 60 && c.blue() < 110;
        }
    EXPECT_TRUE(green);
    screenshot(form, "report_window.png");

    // A tick on the class "Storm" carries to its type.
    form.exclPipeClassesLV->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(logic.exclPipeClasses, "Foul|Storm");
    EXPECT_EQ(logic.exclPipeTypes, "S150");

    // Zoom in twice, then "Pages..." opens its box.
    form.zoomin->trigger();
    form.zoomin->trigger();
    EXPECT_EQ(form.zoomBox->text(), "(100%)");
    EXPECT_FALSE(form.zoomin->isEnabled());
    form.cboPrintRange->setCurrentIndex(1);
    emit form.cboPrintRange->activated(1);
    EXPECT_TRUE(form.txtPrintPages->isVisible());
    // In black, selected whole, to be typed over.
    EXPECT_EQ(form.txtPrintPages->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form.txtPrintPages->selectedText(), form.txtPrintPages->text());
    EXPECT_FALSE(form.txtPrintPages->text().isEmpty());
    screenshot(form, "report_window_zoomed.png");

    // Landscape left by another window: Portrait clicked is the one the
    // pages take.
    logic.orientOption = 2;
    form.controlsChanged();
    ASSERT_FALSE(form.OrientOpt1->isChecked());
    form.OrientOpt1->click();
    EXPECT_EQ(logic.orientOption, 1);
}

// A report of a single page has that page current and in the preview; one
// of none has no current page.
TEST_F(ReportFormTest, AOnePageReportShowsItsPage) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("one.pdf")));
    DemoWindow logic;
    logic.pages = 1;
    ReportWindowForm form(logic);
    form.resize(1200, 820);
    form.show();
    form.load();
    QApplication::processEvents();
    form.Form_Resize();
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 1);
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_EQ(form.selectedPages(), (std::vector<int>{1}));
    EXPECT_FALSE(form.picPreview->pixmap().isNull());
    // With no page at all there is no current page to show or print.
    DemoWindow none;
    none.pages = 0;
    ReportWindowForm empty(none);
    empty.show();
    empty.load();
    EXPECT_EQ(empty.lvPages->topLevelItemCount(), 0);
    EXPECT_EQ(empty.currentPage(), 0);
}

// A page that cannot be drawn (its data gives a number too large to hold)
// is not shown with the picture of the page chosen before it: the preview is
// empty and the status bar says why. The next page that can be drawn shows.
TEST_F(ReportFormTest, APageThatCannotBeDrawnLeavesNoOtherPageInItsPlace) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    DemoWindow logic;
    logic.failing = 2;
    ReportWindowForm form(logic);
    form.resize(1200, 820);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.load();
    QApplication::processEvents();
    form.Form_Resize();
    ASSERT_EQ(form.currentPage(), 1);
    ASSERT_FALSE(form.picPreview->pixmap().isNull());
    const auto clickPage = [&](int page) {
        QTreeWidgetItem* item = form.lvPages->topLevelItem(page - 1);
        QTest::mouseClick(form.lvPages->viewport(), Qt::LeftButton, Qt::NoModifier,
                          form.lvPages->visualItemRect(item).center());
        QApplication::processEvents();
    };
    clickPage(2);
    EXPECT_EQ(form.currentPage(), 2);
    EXPECT_TRUE(form.picPreview->pixmap().isNull()) << "page 1 stood in for page 2";
    EXPECT_NE(form.StatusBar1->currentMessage().indexOf(QStringLiteral("Overflow")), -1)
        << form.StatusBar1->currentMessage().toStdString();
    clickPage(3);
    EXPECT_EQ(form.currentPage(), 3);
    EXPECT_FALSE(form.picPreview->pixmap().isNull());
}

TEST_F(ReportFormTest, ARefusedPageTextPrintsNothing) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    DemoWindow logic;
    ReportWindowForm form(logic);
    form.load();
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);
    logic.cboPrintRange.listIndex = reports::kTypedPages;
    logic.txtPrintPages.text = "9";
    EXPECT_FALSE(form.printRange());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, reports::kPrintRangeErrorTitle);
    logic.txtPrintPages.text = "2-3";
    EXPECT_TRUE(form.printRange());
    EXPECT_EQ(static_cast<RecordingPrinter&>(CurrentPrinter()).lastDocument().size(), 2u);
}

// "Pages..." chosen from the list by the keyboard, "3,1" typed into the page
// box and Print clicked: pages 3 and 1 print, in that order; a page past the
// last is refused with the print range message and nothing printed.
TEST_F(ReportFormTest, PagesTypedIntoThePageBoxPrintThoseInTheirOrder) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    DemoWindow logic;
    ReportWindowForm form(logic);
    form.resize(1200, 820);
    form.show();
    form.load();
    QApplication::processEvents();
    ASSERT_TRUE(form.OKButton->isEnabled());
    ScriptedUi ui;
    UiOverride over(ui);
    const auto printedPages = [] {
        std::vector<int> pages;
        for (const RecordedPage& page : static_cast<RecordingPrinter&>(CurrentPrinter()).lastDocument())
            for (const Primitive& p : page.primitives)
                for (int n = 1; n <= 3; ++n)
                    if (p.text == "Page " + std::to_string(n) + " of the framework test report") pages.push_back(n);
        return pages;
    };
    form.cboPrintRange->setFocus();
    QTest::keyClick(form.cboPrintRange, Qt::Key_Up);  // "Current Page" -> "Pages..."
    ASSERT_EQ(form.cboPrintRange->currentText(), QStringLiteral("Pages..."));
    ASSERT_TRUE(form.txtPrintPages->isVisible());
    ASSERT_TRUE(form.txtPrintPages->hasFocus());
    QTest::keyClicks(form.txtPrintPages, QStringLiteral("3,1"));
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(printedPages(), (std::vector<int>{3, 1}));

    // Typed over with a fourth page of three.
    form.txtPrintPages->setFocus();
    form.txtPrintPages->selectAll();
    QTest::keyClicks(form.txtPrintPages, QStringLiteral("2-4"));
    ui.pushAnswer(vbOK);
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, reports::kPrintRangeErrorTitle);
    EXPECT_EQ(printedPages(), (std::vector<int>{3, 1}));  // the document before, nothing new
}

TEST_F(ReportFormTest, AFrameworkPagePrintsToAnA4Pdf) {
    const std::string pdf = dir.file("framework.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    DemoWindow logic;
    logic.parentDataFile = "C:\\jobs\\riverside.pvx";
    logic.showCompass = true;
    logic.RunSetup();
    logic.loadingWindow = false;
    logic.InitPrinterChoice();
    EXPECT_EQ(gPrinterName, kPdfPrinterName);
    EXPECT_EQ(gPaperSizeName, "A4");
    ASSERT_TRUE(logic.PrintPages({1, 2}));
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto m = mediaBox.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 0.5);  // A4: 210 x 297 mm in points
    EXPECT_NEAR(m.captured(2).toDouble(), 841.9, 0.5);
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/framework.pdf");

    // Read back by the usual PDF tools, where the machine has them: the
    // title, the heading and the footer as text; the first page rendered
    // shows the logo's green and the page-edge band down its left side.
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString toImage = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (toText.isEmpty() || toImage.isEmpty()) GTEST_SKIP() << "pdftotext / pdftoppm not installed";
    QProcess text;
    text.start(toText, {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Clash Details: P1 with P2", "Project: Riverside", "File: riverside.pvx",
                                 "Operator: J Smith", "Report compiled using", "Fluvanta v", "www.kyr-surveys.example"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(expected))) << expected;
    const std::string prefix = dir.file("page");
    QProcess render;
    render.start(toImage, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                           QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                           QString::fromStdString(pdf), QString::fromStdString(prefix)});
    ASSERT_TRUE(render.waitForFinished(30000));
    QImage page(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(page.isNull());
    const auto greenIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.green() > c.red() + 60 && c.green() > c.blue() + 30) ++n;
            }
        return n;
    };
    const int w = page.width(), h = page.height();
    EXPECT_GT(greenIn(0, h / 3, w / 20, h / 3 + 1), 0) << "the page-edge band, a third of the way down";
    EXPECT_GT(greenIn(0, 2 * h / 3, w / 20, 2 * h / 3 + 1), 0) << "the band, two thirds down";
    EXPECT_GT(greenIn(w / 30, 0, w / 6, h / 20), 10) << "the logo, top left";
    EXPECT_EQ(greenIn(w / 2, h / 3, w, h / 3 + 1), 0) << "nothing green across the page";
}

}  // namespace
}  // namespace fluvanta::forms
