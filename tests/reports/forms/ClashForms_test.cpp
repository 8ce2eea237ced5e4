// The clash report window on a small network: its list, map and page, a
// screenshot, and the clash pages printed to a PDF file.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "common/printing/PrintingState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "reports/clash/ClashDetection.h"
#include "reports/clash/ClashReportWindow.h"
#include "reports/clash/ClashTestSupport.h"
#include "reports/forms/ClashForms.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

class ClashFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        previous = InstallQtRecordedTextMeasures();
        gProjectName = "Riverside";
        gOperator = "J Smith";
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14, 10, 9, 9, 7};
        gReportFontBold = {true, true, false, false, false};
        // Pipe types with their trenches, as a library has them.
        PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03), p225 = test::MakePipe("P225", "Storm", 0.225, 0.02);
        for (PipeDetails* p : {&p300, &p225}) {
            p->pShallowDepth = 0.6;
            p->pDeepDepth = 0.9;
            p->pBedDepth = 0.1;
            p->pDepthAboveBedtop = 0.15;
            p->pDepthSurround = 0.3;
        }
        p300.pColor = 0x0000FF;
        p225.pColor = 0xFF0000;
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1)}, {p300, p225}, {}, {});
        net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
                   {"MH6", 30, 10}, {"MH7", 0, -5}, {"MH8", 40, 5}});
        net.pipes({{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}, {"MH6", "MH5", "P225", 0}, {"MH8", "MH7", "P225"}});
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "51.100");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "51.000");
    }
    void TearDown() override {
        SetRecordedTextMeasures(previous);
        ResetPrinters();
        ResetPrintingState();
    }
    // As the background clash command opens it, over the whole network.
    void openBackgroundWindow(Pvx_ClashSeriesBGDlg2& form) {
        reports::SetBackgroundClashArea(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0,
                                        form.background());
        form.show();
        form.load();
        form.showModels();
        form.clashesChanged();
    }
    RecordedTextMeasures previous;
    test::ClashNetwork net;
    test::TempDir dir;
};

TEST_F(ClashFormTest, TheWindowListsMapsAndPrintsTheClashes) {
    const std::string pdf = dir.file("clashes.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 5);
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(1), "1~2");
    form.grab().save(QString::fromStdString(test::screenshotPath(dir, "clash_window.png")));

    auto& w = form.clash();
    ASSERT_TRUE(w.PrintPages({1, 2, 3, 4, 5}));
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 5);
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/clashes.pdf");
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (toText.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess text;
    text.start(toText, {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Clash Details: MH2~MH1 with MH4~MH3")) << out.toStdString();
    EXPECT_TRUE(out.contains("Datum:"));
    EXPECT_TRUE(out.contains("Plot Scale"));
}

TEST_F(ClashFormTest, TheWindowOpensWithItsPageFillingThePreview) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    // As Report > Clash by Intersection opens it: set up, loaded, then shown.
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.load();
    form.clashesChanged();
    form.show();
    QTest::qWait(50);
    // The test screen is smaller than the window's least size: it starts at
    // the screen's corner, no larger than it must be.
    const QRect screen = OwnerScreenArea(nullptr);
    EXPECT_TRUE(screen.contains(form.frameGeometry().topLeft()));
    EXPECT_LE(form.width(), std::max(screen.width(), form.minimumSizeHint().width()));
    EXPECT_LE(form.height(), std::max(screen.height(), form.minimumSizeHint().height()));
    const QWidget* frame = form.framePreview->viewport();
    EXPECT_GE(form.picPreview->height(), frame->height() - 2);
    EXPECT_GE(form.picPreview->height(), 150);
    EXPECT_NEAR(form.picPreview->pixmap().height(), form.picPreview->height(), 2);
}

TEST_F(ClashFormTest, TheBackgroundWindowListsThePipesCrossingTheChosenModel) {
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(dir.file("bg.pdf")));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    test::LineModel lines(dir.file("Topo Survey.gpf"),
                          {{"KERB", {{{-2, 8, 51.6}}, {{18, 4, 51.5}}, {{38, 6, 51.4}}}},
                           {"FENCE", {{{25, -12, 51.3}}, {{25, 12, 51.3}}}}});
    ground::gPrimaryModel = 1;
    Pvx_ClashSeriesBGDlg2 form;
    openBackgroundWindow(form);
    QApplication::processEvents();
    EXPECT_EQ(form.cboBGModels->count(), 2);
    EXPECT_EQ(form.cboBGModels->currentText(), "Topo Survey.gpf");
    EXPECT_EQ(form.lvPages->headerItem()->text(4), "Second B");  // a line's ends, B to A
    EXPECT_EQ(form.lvPages->headerItem()->text(5), "Second A");
    EXPECT_EQ(form.lvwFeatures->count(), 2);
    // The fence crosses the main pipe and the long diagonal pipe; the kerb
    // crosses both verticals, the diagonal and, at its far end, nothing else.
    EXPECT_GE(form.lvPages->topLevelItemCount(), 4);
    form.grab().save(QString::fromStdString(test::screenshotPath(dir, "clash_bg_window.png")));
    ASSERT_TRUE(form.background().PrintPages({1}));
    // Cancel hides the window and keeps it loaded with its lists.
    gDialogOK = true;
    ASSERT_NE(form.CancelButton, nullptr);
    EXPECT_EQ(form.CancelButton->text(), "&Cancel");
    form.CancelButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(gDialogOK);
    EXPECT_GE(form.lvPages->topLevelItemCount(), 4);
}

// "(none)" chosen after a model, with the keyboard and with the mouse: the
// model's codes and its clash go; choosing the model again brings them back.
TEST_F(ClashFormTest, ChoosingNoModelAfterAModelListsNoCodeAndNoClash) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    // A wall line 2 m long across the main MH2-MH1 (y = 0) at x = 25 only:
    // the diagonal MH8-MH7 passes x = 25 at y = 1.25, beyond the wall's end.
    test::LineModel lines(dir.file("Wall Survey.gpf"), {{"WALL", {{{25, -1, 51.3}}, {{25, 1, 51.3}}}}});
    ground::gPrimaryModel = 1;
    Pvx_ClashSeriesBGDlg2 form;
    openBackgroundWindow(form);
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QComboBox* models = form.cboBGModels;
    ASSERT_EQ(models->count(), 2);
    ASSERT_EQ(models->currentText(), "Wall Survey.gpf");
    ASSERT_EQ(form.lvwFeatures->count(), 1);
    EXPECT_EQ(form.lvwFeatures->item(0)->text(), "WALL");
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 1);

    models->setFocus();
    QTest::keyClick(models, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(models->currentText(), "(none)");
    EXPECT_EQ(form.lvwFeatures->count(), 0);
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 0);
    EXPECT_EQ(form.background().inclLineLabels, "");

    QTest::keyClick(models, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(models->currentText(), "Wall Survey.gpf");
    EXPECT_EQ(form.lvwFeatures->count(), 1);
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 1);

    // The list opened with the mouse and "(none)" clicked in it.
    QTest::mouseClick(models, Qt::LeftButton, Qt::NoModifier, models->rect().center());
    QAbstractItemView* list = models->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    // A list just opened takes no click for a double-click's time, as under a real pointer.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect none = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, none.center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    ASSERT_EQ(models->currentText(), "(none)");
    EXPECT_EQ(form.lvwFeatures->count(), 0);
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 0);
    form.close();
    EXPECT_FALSE(form.isVisible());
}

// The ticks saved in the network file show when the window opens.
TEST_F(ClashFormTest, TheSavedTicksShowWhenTheWindowOpens) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    const std::string file = dir.file("riverside.pvx");
    test::writeFileBytes(file, "[Clash Report]\r\nshowLegend=0\r\nshowCompass=1\r\ndisplay text=1\r\n");
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, file, reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.load();
    form.clashesChanged();
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.chkText->isChecked());
    EXPECT_FALSE(form.chkLegend->isChecked());
    // A tick by the user reaches the page's logic.
    QTest::mouseClick(form.chkLegend, Qt::LeftButton, Qt::NoModifier, QPoint(5, form.chkLegend->height() / 2));
    EXPECT_TRUE(form.chkLegend->isChecked());
    EXPECT_TRUE(form.clash().showLegend);
    EXPECT_TRUE(form.clash().chkText);
}

// "Selected Pages" with no clash selected prints nothing but is still a
// print run: the window's settings are written, as after any run.
TEST_F(ClashFormTest, PrintingSelectedPagesWithNoneSelectedStillSavesTheSettings) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    const std::string file = dir.file("riverside.pvx");
    test::writeFileBytes(file, "[General]\r\nname=Riverside\r\n");
    test::LineModel lines(dir.file("Topo Survey.gpf"), {{"FENCE", {{{25, -12, 51.3}}, {{25, 12, 51.3}}}}});
    ground::gPrimaryModel = 1;
    Pvx_ClashSeriesBGDlg2 form;
    reports::SetBackgroundClashArea(*net.g, file, reports::kClashAllPipes, 0, 0, 0, 0, form.background());
    form.show();
    form.load();
    form.showModels();
    form.clashesChanged();
    QApplication::processEvents();
    ASSERT_GE(form.lvPages->topLevelItemCount(), 1);
    form.lvPages->clearSelection();
    auto* range = form.findChild<QComboBox*>(QStringLiteral("cboPrintRange"));
    ASSERT_NE(range, nullptr);
    range->setFocus();
    while (range->currentText() != "Selected Pages" && range->currentIndex() < range->count() - 1)
        QTest::keyClick(range, Qt::Key_Down);
    ASSERT_EQ(range->currentText(), "Selected Pages");
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
    auto* printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_TRUE(printer->pagesSoFar().empty());
    const std::string text = test::readFileBytes(file);
    EXPECT_NE(text.find("[Clash Report]"), std::string::npos) << text;
    EXPECT_NE(text.find("showLegend=1"), std::string::npos) << text;
    EXPECT_NE(text.find("name=Riverside"), std::string::npos);
}

// A model whose lines cross no pipe leaves the clash list empty: Print does
// nothing at all, whatever the print range says - no "Print Range Error" for
// a page list typed against no page, no print job, and the settings in the
// network file stay as they were.
TEST_F(ClashFormTest, PrintingAnEmptyClashListDoesNothingWhateverTheRange) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    const std::string file = dir.file("riverside.pvx");
    const std::string before = "[General]\r\nname=Riverside\r\n";
    test::writeFileBytes(file, before);
    // A hedge well north of every pipe.
    test::LineModel lines(dir.file("Hedge Survey.gpf"), {{"HEDGE", {{{-5, 40, 52.1}}, {{45, 40, 52.0}}}}});
    ground::gPrimaryModel = 1;
    Pvx_ClashSeriesBGDlg2 form;
    reports::SetBackgroundClashArea(*net.g, file, reports::kClashAllPipes, 0, 0, 0, 0, form.background());
    form.show();
    form.load();
    form.showModels();
    form.clashesChanged();
    QApplication::processEvents();
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 0);
    ASSERT_TRUE(form.OKButton->isEnabled());
    auto* range = form.findChild<QComboBox*>(QStringLiteral("cboPrintRange"));
    auto* pagesBox = form.findChild<QLineEdit*>(QStringLiteral("txtPrintPages"));
    ASSERT_NE(range, nullptr);
    ASSERT_NE(pagesBox, nullptr);
    ScriptedUi ui;
    UiOverride over{ui};
    for (const char* choice : {"Pages...", "All Pages", "Current Page", "Selected Pages"}) {
        SCOPED_TRACE(choice);
        // Chosen as a user does, with the keyboard.
        range->setFocus();
        const int wanted = range->findText(QString::fromLatin1(choice));
        while (range->currentIndex() > wanted) QTest::keyClick(range, Qt::Key_Up);
        while (range->currentIndex() < wanted) QTest::keyClick(range, Qt::Key_Down);
        ASSERT_EQ(range->currentText(), QString::fromLatin1(choice));
        if (range->currentText() == "Pages...") {
            pagesBox->selectAll();
            QTest::keyClicks(pagesBox, QStringLiteral("1-3"));
        }
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().title;
    }
    auto* printer = dynamic_cast<RecordingPrinter*>(&CurrentPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->documentsFinished(), 0);
    EXPECT_TRUE(printer->pagesSoFar().empty());
    EXPECT_EQ(test::readFileBytes(file), before);
}

// The map's toolbar: the pipe tool selects the main's clashes in the list,
// the zoom window draws its band on the overlay and zooms on its second
// click, Escape drops a half-drawn window.
TEST_F(ClashFormTest, TheListsPopUpCentresTheMapOnTheClashUnderThePointer) {
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    auto& w = form.clash();
    ASSERT_EQ(form.lvPages->topLevelItem(0)->text(1), "1~2");
    // The network's extents, 0..40 east and -10..10 north, put the map's
    // centre at (20, 0); the first clash, main MH2(40,0)-MH1(0,0) with
    // MH4(10,10)-MH3(10,-10), is at (10, 0).
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, test::kE0 + 20, 0.01);
    bool chosen = false;
    QTimer::singleShot(0, &form, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Center Map on this")) {
                a->trigger();
                chosen = true;
            }
        menu->close();
    });
    const QPoint onFirst = form.lvPages->visualItemRect(form.lvPages->topLevelItem(0)).center();
    emit form.lvPages->customContextMenuRequested(onFirst);
    ASSERT_TRUE(chosen);
    EXPECT_NEAR((w.mapMinX + w.mapMaxX) / 2, test::kE0 + 10, 0.01);
    EXPECT_NEAR((w.mapMinY + w.mapMaxY) / 2, test::kN0, 0.01);
}

TEST_F(ClashFormTest, TheMapToolsSelectInTheListAndZoomToAWindow) {
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    auto& w = form.clash();
    auto* map = form.findChild<QWidget*>(QStringLiteral("picPlay"));
    ASSERT_NE(map, nullptr);
    const auto screen = [&](double e, double n) {
        const double upp = std::max((w.mapMaxX - w.mapMinX) / map->width(), (w.mapMaxY - w.mapMinY) / map->height());
        return QPointF(map->width() / 2.0 + (test::kE0 + e - (w.mapMinX + w.mapMaxX) / 2) / upp,
                       map->height() / 2.0 - (test::kN0 + n - (w.mapMinY + w.mapMaxY) / 2) / upp);
    };
    const auto click = [&](QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(map, &release);
    };
    // The network is on the map: the main MH2-MH1 runs through (5, 0), 5 m
    // short of its first crossing (10, 0) and 3.75 m off the MH7-MH8 pipe,
    // where no clash mark is.
    {
        const QImage shown = map->grab().toImage();
        const QPoint mid = screen(5, 0).toPoint();
        int inked = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (QColor(shown.pixel(mid.x() + dx, mid.y() + dy)) != QColor(Qt::white)) ++inked;
        EXPECT_GT(inked, 0) << "no pipe drawn on the main at (5, 0)";
    }
    const auto action = [&](const char* key) { return form.Toolbar1->findChild<QAction*>(QString::fromLatin1(key)); };
    ASSERT_NE(action("selectPipe"), nullptr);
    action("selectPipe")->trigger();
    EXPECT_TRUE(action("selectPipe")->isChecked());
    EXPECT_EQ(form.StatusBar1->currentMessage(), "Click to select clash intersections along a pipe.");
    click(screen(20, 0));  // on the main, between its crossings
    int listed = 0;
    for (int i = 0; i < form.lvPages->topLevelItemCount(); ++i) listed += form.lvPages->topLevelItem(i)->isSelected();
    EXPECT_EQ(listed, w.SelectedCount());
    EXPECT_GE(listed, 2);  // every crossing of the main
    // The count under the map follows the pick, as a click in the list does.
    EXPECT_EQ(form.noteCount->text(), QStringLiteral("Selected count: %1").arg(listed));
    action("clearAll")->trigger();
    EXPECT_TRUE(form.lvPages->selectedItems().isEmpty());
    EXPECT_TRUE(action("selectpt")->isChecked());

    action("zoomin")->trigger();
    click(screen(5, -5));
    EXPECT_TRUE(form.mapTools.HasBand());
    QMouseEvent move(QEvent::MouseMove, screen(15, 5), map->mapToGlobal(screen(15, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    EXPECT_NEAR(form.mapTools.mapLastX, test::kE0 + 15, 0.5);
    const QImage banded = map->grab().toImage();
    form.findChild<QAction*>(QStringLiteral("escapeMapTool"))->trigger();
    EXPECT_FALSE(form.mapTools.HasBand());
    EXPECT_NE(map->grab().toImage(), banded);  // the band is gone from the overlay
    action("zoomin")->trigger();
    click(screen(5, -5));
    click(screen(15, 5));
    EXPECT_NEAR(w.mapMinX, test::kE0 + 4, 0.5);
    EXPECT_NEAR(w.mapMaxX, test::kE0 + 16, 0.5);
    EXPECT_TRUE(action("selectpt")->isChecked());
    map->grab().save(QString::fromStdString(test::screenshotPath(dir, "clash_map_zoomed.png")));
    // The clash tool: the focus mark follows the pointer to the nearest
    // clash, the click selects that clash in the list and ends the tool.
    action("zoomextents")->trigger();
    form.lvPages->clearSelection();
    EXPECT_EQ(action("selectNode")->toolTip(), "Click to select/unselect a clash intersection.");
    action("selectNode")->trigger();
    const QImage beforeFocus = map->grab().toImage();
    QMouseEvent hover(QEvent::MouseMove, screen(29, 1), map->mapToGlobal(screen(29, 1)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(map, &hover);
    EXPECT_GT(form.mapTools.hoverRow, 0);
    EXPECT_NE(map->grab().toImage(), beforeFocus);  // the focus mark is drawn
    const int focused = form.mapTools.hoverRow;
    click(screen(0, 0));
    ASSERT_EQ(form.lvPages->selectedItems().size(), 1);
    EXPECT_EQ(form.lvPages->indexOfTopLevelItem(form.lvPages->selectedItems()[0]) + 1, focused);
    EXPECT_TRUE(action("selectpt")->isChecked());
    // With no tool a click selects nothing and a drag moves nothing.
    const double left = w.mapMinX;
    click(screen(10, 0));
    EXPECT_EQ(form.lvPages->selectedItems().size(), 1);
    EXPECT_DOUBLE_EQ(w.mapMinX, left);
    // Pan: a left drag moves the view, a right release ends the tool.
    action("pan")->trigger();
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, screen(10, 0).toPoint());
    QMouseEvent drag(QEvent::MouseMove, screen(15, 0), map->mapToGlobal(screen(15, 0)), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(map, &drag);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, screen(15, 0).toPoint());
    EXPECT_LT(w.mapMinX, left - 4);
    EXPECT_TRUE(action("pan")->isChecked());
    QTest::mouseClick(map, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_FALSE(action("pan")->isChecked());
    EXPECT_EQ(form.mapTools.mapTool, reports::kMapToolNone);
    // Escape ends a tool first and cancels the window only with no tool active.
    auto* escapeKey = form.findChild<QAction*>(QStringLiteral("escapeMapTool"));
    action("pan")->trigger();
    escapeKey->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(action("pan")->isChecked());  // Escape leaves no button down
    EXPECT_FALSE(action("selectpt")->isChecked());
    escapeKey->trigger();
    EXPECT_FALSE(form.isVisible());
}

// Landscape paper chosen in another report window: the clash window turns
// the paper to portrait, the sheets its page is laid out for, and every
// page is printed with its text.
TEST_F(ClashFormTest, LandscapePaperLeftByAnotherWindowPrintsEveryPageInPortrait) {
    const std::string pdf = dir.file("landscape.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    CurrentPrinter().setOrientation(2);
    gPaperOrientation = 2;
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    auto& w = form.clash();
    EXPECT_EQ(gPaperOrientation, 1);
    EXPECT_FALSE(form.clash().landscapeEnabled);
    ASSERT_TRUE(w.PrintPages({1, 2, 3}));
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/clashes_landscape.pdf");
    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (info.isEmpty() || toText.isEmpty()) GTEST_SKIP() << "poppler tools not installed";
    QProcess pages;
    pages.start(info, {QString::fromStdString(pdf)});
    ASSERT_TRUE(pages.waitForFinished(30000));
    const QString facts = QString::fromUtf8(pages.readAllStandardOutput());
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << facts.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(facts);
    ASSERT_TRUE(size.hasMatch()) << facts.toStdString();
    EXPECT_LT(size.captured(1).toDouble(), size.captured(2).toDouble());  // higher than wide
    for (int page = 1; page <= 3; ++page) {
        QProcess text;
        text.start(toText, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                            QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(out.contains("Clash Details: ")) << page << out.toStdString();
        EXPECT_TRUE(out.contains(" with ")) << page;
        EXPECT_TRUE(out.contains("Datum:")) << page;
    }
}

// The clashes a map pick selects come into the list at once: the preview is
// drawn once for the pick, not once for every clash it selects.
TEST_F(ClashFormTest, APickOfManyClashesDrawsThePreviewOnce) {
    struct CountingClashes : reports::ClashReportWindow {
        int composed = 0;
        void ComposePage(Canvas& surface, int pagePosition) override {
            ++composed;
            reports::ClashReportWindow::ComposePage(surface, pagePosition);
        }
    };
    struct Window : Pvx_ClashSeriesDlg2 {
        explicit Window(CountingClashes* logic) : Pvx_ClashSeriesDlg2(logic, nullptr) {}
    };
    auto* counting = new CountingClashes();
    Window form(counting);
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.resize(1200, 800);
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    auto& w = form.clash();
    auto* map = form.findChild<QWidget*>(QStringLiteral("picPlay"));
    ASSERT_NE(map, nullptr);
    const double upp = std::max((w.mapMaxX - w.mapMinX) / map->width(), (w.mapMaxY - w.mapMinY) / map->height());
    // On the main MH2~MH1, 20 m along it, between its crossings.
    const QPointF at(map->width() / 2.0 + (test::kE0 + 20 - (w.mapMinX + w.mapMaxX) / 2) / upp,
                     map->height() / 2.0 - (test::kN0 - (w.mapMinY + w.mapMaxY) / 2) / upp);
    form.Toolbar1->findChild<QAction*>(QStringLiteral("selectPipe"))->trigger();
    counting->composed = 0;
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QApplication::processEvents();
    const int picked = static_cast<int>(form.lvPages->selectedItems().size());
    EXPECT_EQ(picked, w.SelectedCount());
    ASSERT_GE(picked, 3) << "every crossing of the main";
    EXPECT_GE(counting->composed, 1);
    EXPECT_LE(counting->composed, 2);
}

}  // namespace
}  // namespace fluvanta::forms
