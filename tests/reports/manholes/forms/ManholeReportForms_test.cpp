// The manhole report window and the order form on screen, and manhole pages
// printed to a PDF file read back with the usual PDF tools.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/commands/CommandRegistry.h"
#include "common/dialogs/forms/Pvx_PelfHelp.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtText.h"
#include "common/printing/PlotState.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/manholes/forms/ManholeReportForms.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

QString RunTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ManholeFormTest : public ::testing::Test {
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
        gReportFontSizes = {14, 10, 8, 9, 7};
        gReportFontBold = {true, true, false, false, false};
        net.nodeComp(1, "MH01", "MH1200");
        net.nodeComp(3, "MH03", "MH1200");
        net.nodeComp(4, "MH04", "MH1200");
    }
    void TearDown() override {
        SetRecordedTextMeasures(previous);
        ResetPrinters();
        ResetPrintingState();
    }
    void screenshot(QWidget& w, const std::string& name) {
        w.grab().save(QString::fromStdString(test::screenshotPath(dir, name)));
    }
    RecordedTextMeasures previous;
    test::TempDir dir;
    test::ManholeNetwork net;
};

TEST_F(ManholeFormTest, TheReportMenuCommandIsInstalled) {
    InstallManholeForms(nullptr);
    EXPECT_TRUE(static_cast<bool>(gCommands.manholeDetailsReport));
    EXPECT_TRUE(static_cast<bool>(reports::gSupplierOrderFormPresenter));
    EXPECT_TRUE(static_cast<bool>(gCommands.manholeBuilderEditor));
    RemoveManholeForms();
    EXPECT_FALSE(static_cast<bool>(gCommands.manholeDetailsReport));
    EXPECT_FALSE(static_cast<bool>(gCommands.manholeBuilderEditor));
}

TEST_F(ManholeFormTest, TheWindowListsThePagesAndPreviewsThem) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("out.pdf")));
    reports::ManholeReportWindow logic;
    logic.parentGrid = &net.grid;
    logic.parentDataFile = dir.file("riverside.pvx");
    Pvx_MHBuilderReport2 form(logic);
    form.resize(1100, 720);
    form.load();
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 4);
    EXPECT_EQ(form.lvPages->topLevelItem(1)->text(1), QStringLiteral("MH02"));
    form.lvPages->clearSelection();
    form.lvPages->topLevelItem(1)->setSelected(true);
    form.Form_Resize();
    QApplication::processEvents();
    EXPECT_EQ(logic.current, 2);
    ASSERT_TRUE(logic.page.pageNode);
    EXPECT_EQ(logic.page.pageNode->chamberName, "MH02");
    EXPECT_TRUE(form.chkShow[reports::kManholeShowCompass]->isChecked());
    form.chkShow[reports::kManholeShowCompGraphic]->setChecked(false);
    EXPECT_FALSE(logic.chkShow[reports::kManholeShowCompGraphic]);
    screenshot(form, "manhole-report.png");
}

TEST_F(ManholeFormTest, TheFirstShowTakesTheParentsPlaceAndSize) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("out.pdf")));
    reports::ManholeReportWindow logic;
    logic.parentGrid = &net.grid;
    logic.parentDataFile = dir.file("riverside.pvx");
    // The place given (the main window less 250 twips all round) is the
    // frame's.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize given = area.size() - QSize(200, 160);
    logic.parentLeft = 1500, logic.parentTop = 1200;
    logic.parentWidth = 15.0 * given.width(), logic.parentHeight = 15.0 * given.height();
    Pvx_MHBuilderReport2 form(logic);
    form.load();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), QRect(area.topLeft() + QPoint(100, 80), given));
    ASSERT_TRUE(form.noteCtrlShift);
    EXPECT_EQ(form.noteCtrlShift->text(), QStringLiteral("Use CTRL or SHIFT for multi-select."));
    EXPECT_TRUE(form.noteCtrlShift->isVisible());
    EXPECT_LT(form.noteCtrlShift->geometry().bottom(), form.lvPages->geometry().top());
    // Shown again after the user moved it: it stays where it was put.
    form.hide();
    form.resize(form.size() - QSize(40, 30));
    const QSize moved = form.size();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.size(), moved);

    // A place larger than the screen: the window comes wholly onto it.
    reports::ManholeReportWindow big;
    big.parentGrid = &net.grid;
    big.parentDataFile = dir.file("riverside.pvx");
    big.parentLeft = 1500, big.parentTop = 1200;
    big.parentWidth = 15.0 * (area.width() + 300), big.parentHeight = 15.0 * (area.height() + 200);
    Pvx_MHBuilderReport2 wide(big);
    wide.load();
    wide.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(wide.frameGeometry())) << wide.frameGeometry().x() << "," << wide.frameGeometry().y()
                                                     << " " << wide.frameGeometry().width() << "x"
                                                     << wide.frameGeometry().height();
}

TEST_F(ManholeFormTest, TheOrderFormShowsTheHeaderGrid) {
    reports::SupplierOrderForm logic;
    logic.projectFile = dir.file("riverside.pvx");
    logic.PostFormLoad();
    logic.fpOrders.setText(1, 2, 1, "PO-4471");
    Pvx_SupplierOrderForm form(logic);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Order Form"));
    screenshot(form, "order-form.png");
    form.btnCancel->click();
    EXPECT_TRUE(logic.inputCancelled);
}

TEST_F(ManholeFormTest, TheEditorStacksClickedSizes) {
    reports::ManholeBuilderEditor logic;
    Pvx_MHBuilderEditor editor(logic);
    editor.show();
    QApplication::processEvents();
    auto* shaft = editor.lists[static_cast<std::size_t>(reports::BuilderList::ShaftRings)];
    ASSERT_EQ(shaft->topLevelItemCount(), 6);
    for (int i = 0; i < 3; ++i) emit shaft->itemClicked(shaft->topLevelItem(2), 0);  // 0.500
    auto* chamber = editor.lists[static_cast<std::size_t>(reports::BuilderList::ChamberRings)];
    emit chamber->itemClicked(chamber->topLevelItem(4), 0);  // 1.000
    ASSERT_EQ(logic.items.size(), 4u);
    EXPECT_EQ(logic.items[2].top, 1020);
    QApplication::processEvents();
    screenshot(editor, "builder-editor.png");
    editor.btnReset->click();
    EXPECT_TRUE(logic.items.empty());
}

// Boxes dragged with the mouse: released on the empty build box a box is
// shown there, released on itself it moves by the drag, released on the
// waste bin it comes back; released on another box it takes that place in
// the stack and every box goes back to its item's place.
TEST_F(ManholeFormTest, TheEditorsBoxesMoveWhereTheyAreDropped) {
    reports::ManholeBuilderEditor logic;
    Pvx_MHBuilderEditor editor(logic);
    editor.show();
    QApplication::processEvents();
    ASSERT_NE(editor.garbage, nullptr);
    EXPECT_FALSE(editor.garbage->pixmap().isNull());
    auto* shaft = editor.lists[static_cast<std::size_t>(reports::BuilderList::ShaftRings)];
    for (int i = 0; i < 3; ++i) emit shaft->itemClicked(shaft->topLevelItem(2), 0);  // 0.500: tops 0, 510, 1020
    auto* box = editor.findChild<QWidget*>(QStringLiteral("BuildBox"));
    ASSERT_NE(box, nullptr);
    const auto colourAt = [&](int x, int y) { return box->grab().toImage().pixelColor(x, y); };
    const QColor buildBox(64, 64, 64), ring(255, 255, 255);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));     // 150 twips into the first box
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));  // 3000: empty build box
    EXPECT_EQ(logic.boxTops[0], 2850);
    EXPECT_EQ(logic.items[0].top, 0);
    EXPECT_EQ(colourAt(20, 10), buildBox);
    EXPECT_EQ(colourAt(20, 200), ring);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 195));    // 2925, 75 into the box
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 197));  // on itself, 30 twips on
    EXPECT_EQ(logic.boxTops[0], 2880);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));  // the second box
    const QPoint bin = box->mapFrom(&editor, editor.garbage->geometry().center());
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, bin);
    EXPECT_EQ(logic.boxTops[1], 510);
    EXPECT_EQ(colourAt(20, 40), ring);  // shown again where it was
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));   // the moved first box
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 70));  // upper half of the third
    EXPECT_EQ(logic.boxTops, (std::vector<double>{0, 510, 1020}));
    EXPECT_EQ(colourAt(20, 200), buildBox);
    screenshot(editor, "builder-editor-dragged.png");
    editor.btnReset->click();
    EXPECT_TRUE(logic.boxTops.empty());
    // Escape closes it, as the title bar's close does; nothing is kept.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    editor.show();
    editor.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(ManholeFormTest, TheEffectiveLengthDiagramRedrawsAtItsSize) {
    Pvx_PelfHelp help;
    help.show();
    QApplication::processEvents();
    ASSERT_FALSE(help.pic->pixmap().isNull());
    const QSize first = help.pic->pixmap().size();
    help.resize(700, 450);
    QApplication::processEvents();
    EXPECT_NE(help.pic->pixmap().size(), first);
    screenshot(help, "pelf-help.png");
}

TEST_F(ManholeFormTest, PagesPrintToAnA4PdfWithTheirNodes) {
    const std::string pdf = dir.file("manholes.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    reports::ManholeReportWindow logic;
    logic.parentGrid = &net.grid;
    logic.parentDataFile = dir.file("riverside.pvx");
    logic.RunSetup();
    logic.loadingWindow = false;
    logic.InitPrinterChoice();
    logic.RefreshPageList();
    logic.cboPrintRange.listIndex = reports::kTypedPages;
    logic.txtPrintPages.text = "2-4";
    ASSERT_TRUE(logic.OKButton_Click());
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/manholes.pdf");

    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString toImage = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (info.isEmpty() || toText.isEmpty() || toImage.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    const QString facts = RunTool(info, {QString::fromStdString(pdf)});
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QStringLiteral("(A4)"))) << facts.toStdString();
    const QString words = RunTool(toText, {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    for (const char* expected : {"Manhole Details: MH02", "Manhole Details: MH03", "Manhole Details: MH04",
                                 "Project: Riverside", "Pipe Invert", "Gradient", "1:75", "(dimensions in meters)"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(words.contains(QStringLiteral("Manhole Details: MH01")));
    const std::string prefix = dir.file("page");
    RunTool(toImage, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QString::fromStdString(pdf),
                  QString::fromStdString(prefix)});
    QImage page(QString::fromStdString(prefix + "-1.png"));
    ASSERT_FALSE(page.isNull());
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        page.save(QString::fromLocal8Bit(keep) + "/manhole-page-1.png");
    // Ink in the plan's square (lower left) and the elevation (upper left).
    const auto inkIn = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * page.height()); y < int(y1 * page.height()); ++y)
            for (int x = int(x0 * page.width()); x < int(x1 * page.width()); ++x)
                if (page.pixelColor(x, y).lightness() < 160) ++n;
        return n;
    };
    EXPECT_GT(inkIn(0.08, 0.72, 0.4, 0.92), 200) << "the plan";
    EXPECT_GT(inkIn(0.08, 0.15, 0.45, 0.5), 200) << "the elevation";
}

// The print range as the user sets it in the window: pages typed into the
// page box (Tab away, then Print) print those pages; after the list is
// sorted, "Current Page" prints the row clicked, and a second print of the
// same window does the same again.
TEST_F(ManholeFormTest, ThePrintRangeTypedOrChosenInTheWindowPrintsThosePages) {
    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (info.isEmpty() || toText.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    const std::string pdf = dir.file("range.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    reports::ManholeReportWindow logic;
    logic.parentGrid = &net.grid;
    logic.parentDataFile = dir.file("riverside.pvx");
    Pvx_MHBuilderReport2 form(logic);
    form.resize(1100, 720);
    form.load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 4);
    ASSERT_TRUE(form.OKButton->isEnabled());
    EXPECT_EQ(form.cboPrintRange->currentText(), "Current Page");
    EXPECT_FALSE(form.txtPrintPages->isVisible());
    const auto printed = [&] {
        const QString facts = RunTool(info, {QString::fromStdString(pdf)});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(facts);
        const QString words = RunTool(toText, {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        QStringList nodes;
        for (const char* id : {"MH01", "MH02", "MH03", "MH04"})
            if (words.contains(QStringLiteral("Manhole Details: ") + QString::fromLatin1(id))) nodes << QString::fromLatin1(id);
        return std::make_pair(m.hasMatch() ? m.captured(1).toInt() : -1, nodes);
    };

    // "Pages..." from the list (Up from "Current Page"), "3-4" typed over the
    // hint, Tab to leave the box, then Print.
    form.cboPrintRange->setFocus();
    QTest::keyClick(form.cboPrintRange, Qt::Key_Up);
    ASSERT_EQ(form.cboPrintRange->currentText(), "Pages...");
    ASSERT_TRUE(form.txtPrintPages->isVisible());
    EXPECT_TRUE(form.txtPrintPages->hasFocus());
    QTest::keyClicks(form.txtPrintPages, QStringLiteral("3-4"));
    QTest::keyClick(form.txtPrintPages, Qt::Key_Tab);
    EXPECT_EQ(form.txtPrintPages->text(), "3-4");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    auto [pages, nodes] = printed();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(nodes, (QStringList{"MH03", "MH04"}));
    EXPECT_EQ(form.txtPrintPages->text(), "3-4") << "the pages typed stay for the next print";

    // The list sorted by its title column, descending (two clicks): MH04,
    // MH03, MH02, MH01. The second row clicked and "Current Page" chosen.
    QHeaderView* header = form.lvPages->header();
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(form.lvPages->topLevelItem(0)->text(1), "MH04");
    ASSERT_EQ(form.lvPages->topLevelItem(1)->text(1), "MH03");
    const QRect second = form.lvPages->visualItemRect(form.lvPages->topLevelItem(1));
    QTest::mouseClick(form.lvPages->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    form.cboPrintRange->setFocus();
    QTest::keyClick(form.cboPrintRange, Qt::Key_Down);
    ASSERT_EQ(form.cboPrintRange->currentText(), "Current Page");
    EXPECT_FALSE(form.txtPrintPages->isVisible());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(QString::fromStdString(pdf));
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        std::tie(pages, nodes) = printed();
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(nodes, QStringList{"MH03"});
    }
}

// Refilling the page list (a sort, an exclusion ticked) draws the preview
// once, however many pages are selected: not once for every selected row.
TEST_F(ManholeFormTest, ARefilledPageListDrawsThePreviewOnce) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("out.pdf")));
    // 26 more manholes along a line east of MH04, each a little lower.
    for (std::int32_t row = 5; row <= 30; ++row) {
        const std::string id = "MH" + std::to_string(row);
        test::SetNodeRow(net.grid, row, id, 412375 + 15.0 * (row - 4), 287674, 101.6 - 0.05 * (row - 4),
                   99.8 - 0.05 * (row - 4), "MH1200");
        net.nodeComp(row, id, "MH1200");
    }
    // The page compositions the window asks for.
    struct CountingWindow : reports::ManholeReportWindow {
        int composed = 0;
        void ComposePage(Canvas& surface, int pagePosition) override {
            ++composed;
            reports::ManholeReportWindow::ComposePage(surface, pagePosition);
        }
    } logic;
    logic.parentGrid = &net.grid;
    logic.parentDataFile = dir.file("riverside.pvx");
    Pvx_MHBuilderReport2 form(logic);
    form.resize(1100, 720);
    form.load();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 30);
    // Every page selected (Ctrl+A in the list).
    form.lvPages->setFocus();
    QTest::keyClick(form.lvPages, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(form.lvPages->selectedItems().size(), 30);
    QApplication::processEvents();
    // The title column clicked twice: descending, by text ("MH9" first).
    QHeaderView* header = form.lvPages->header();
    const QPoint title(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QApplication::processEvents();
    logic.composed = 0;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QApplication::processEvents();
    EXPECT_EQ(form.lvPages->selectedItems().size(), 30) << "the selection stays through the sort";
    EXPECT_GE(logic.composed, 1) << "the page first in the list is shown";
    EXPECT_LE(logic.composed, 2);
    // And the page shown is the one now first in the list.
    ASSERT_TRUE(logic.page.pageNode);
    EXPECT_EQ(logic.page.pageNode->chamberName, fromQString(form.lvPages->topLevelItem(0)->text(1)));
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(1), "MH9");
}

}  // namespace
}  // namespace fluvanta::forms
