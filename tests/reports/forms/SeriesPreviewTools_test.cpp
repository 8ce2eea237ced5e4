// The pipe series builder's preview and its toolbar, worked with the mouse
// and keys on the real window: zoom window, drag zoom, pan, zoom extents,
// select all and clear all, the two pick tools, Esc, and the ways the window
// closes.
#include "reports/forms/PipeSeriesForms.h"
#include "reports/forms/SeriesPreviewWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "common/display/PlanDisplayState.h"
#include "common/printing/PlotState.h"
#include "common/printing/PrintingState.h"
#include "common/window/MainMenus.h"
#include "network/calc/AddRows.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/QtCanvas.h"
#include "reports/forms/ReportForms.h"
#include "reports/forms/SeriesNetwork.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

// The network: MH1 to MH5 joined by four pipes, MH6 a chamber of the
// network with no pipe yet, out to the north-east. The network's extents
// (the main window keeps them) take in MH6; the listed pipes do not.
constexpr double E0 = kSeriesE0, N0 = kSeriesN0;
constexpr double kNetMinX = E0 - 35, kNetMaxX = E0 + 160, kNetMinY = N0, kNetMaxY = N0 + 130;

class SeriesPreviewTools : public AppTest {
protected:
    void TearDown() override {
        if (dlg) dlg->close();
        QApplication::processEvents();
        forms::RemoveSeriesForms();
        forms::RemoveReportForms();
        ResetDefinitionCollections();
        AppTest::TearDown();
    }

    // Opens the builder from the Report menu in the mode of `menuIndex`, with `pipeTypeExcluded` stored as the
    // excluded pipe types of the surface water design.
    forms::Pvx_PipeSeriesDlg2* open(int menuIndex, const char* pipeTypeExcluded = "") {
        MainWindow& w = start();
        // A main window of no size gives the builder no place of its own:
        // it keeps the size the clicks below are worked for.
        AppTest::view->window.width = AppTest::view->window.height = 0;
        AddSeriesNetwork(WorksheetGrid(), true);
        gNetworkMinX = kNetMinX;
        gNetworkMaxX = kNetMaxX;
        gNetworkMinY = kNetMinY;
        gNetworkMaxY = kNetMaxY;
        // The network's file holds the builder's settings.
        w.networkFile = project + "/Site.pvx";
        writeFileBytes(w.networkFile, std::string("[Surface Water Design]\r\nexclude pipe types=") +
                                          pipeTypeExcluded + "\r\n");
        forms::InstallReportForms(nullptr);
        forms::InstallSeriesForms(nullptr);
        w.MenuClick(Menu::Report, menuIndex);
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<forms::Pvx_PipeSeriesDlg2*>(top); d && d->isVisible()) dlg = d;
        if (dlg) {
            dlg->resize(1100, 640);
            QApplication::processEvents();
        }
        return dlg;
    }

    forms::SeriesPreview& preview() { return *dlg->picPreview; }
    const QtCanvas& view() { return preview().picture(); }
    // Clicks a toolbar button as the user does.
    void press(const char* key) {
        QPushButton* b = dlg->toolButton(key);
        ASSERT_NE(b, nullptr) << key;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A move over the preview with `held` buttons down.
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        QWidget* p = dlg->picPreview;
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(p->mapToGlobal(at)), Qt::NoButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(p, &e);
    }
    double centreX() { return view().ScaleLeft() + view().ScaleWidth() / 2; }
    double centreY() { return view().ScaleTop() + view().ScaleHeight() / 2; }
    // The view's width and height in world units.
    double spanX() { return std::fabs(view().ScaleWidth()); }
    double spanY() { return std::fabs(view().ScaleHeight()); }
    // Expects the view to fit the world box w x h about (cx, cy) with the
    // given margin on each side: the deciding axis exactly, the other wider.
    void expectFits(double cx, double cy, double w, double h, double marginPercent, const char* what) {
        const double fw = w * (1 + 2 * marginPercent / 100), fh = h * (1 + 2 * marginPercent / 100);
        EXPECT_NEAR(centreX(), cx, 1e-6 * fw) << what;
        EXPECT_NEAR(centreY(), cy, 1e-6 * fh) << what;
        const double pw = preview().width(), ph = preview().height();
        // One world unit equally long on both axes.
        EXPECT_NEAR(spanX() / pw, spanY() / ph, 1e-9 * spanX() / pw) << what;
        if (fw / fh > pw / ph)
            EXPECT_NEAR(spanX(), fw, 1e-9 * fw) << what;
        else
            EXPECT_NEAR(spanY(), fh, 1e-9 * fh) << what;
        EXPECT_GE(spanX(), fw * (1 - 1e-9)) << what;
        EXPECT_GE(spanY(), fh * (1 - 1e-9)) << what;
    }
    void expectNetworkView(const char* what) {
        expectFits((kNetMinX + kNetMaxX) / 2, (kNetMinY + kNetMaxY) / 2, kNetMaxX - kNetMinX, kNetMaxY - kNetMinY,
                   5, what);
    }
    int selectedCount() {
        int n = 0;
        for (const auto& it : dlg->logic().list.items()) n += it.selected;
        return n;
    }
    // The pixel of a world point on the preview.
    QPoint pixelOf(double e, double n) {
        return QPoint(static_cast<int>(std::lround(view().toDeviceX(e))),
                      static_cast<int>(std::lround(view().toDeviceY(n))));
    }

    // The window is deleted once closed: the pointer forgets it then.
    QPointer<forms::Pvx_PipeSeriesDlg2> dlg;
};

TEST_F(SeriesPreviewTools, ExtentsShowTheNetworkNotJustTheListedPipes) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    // The first activation shows the network with a 5 per cent margin and
    // the select tool on.
    expectNetworkView("first activation");
    EXPECT_TRUE(dlg->toolButton("selectpt")->isChecked());
    // Zoomed in, then back out with the Extents button.
    press("zoomreal");
    const QPoint mid(preview().width() / 2, preview().height() / 2);
    const double whole = spanX();
    QTest::mousePress(dlg->picPreview, Qt::LeftButton, {}, mid);
    move(mid - QPoint(0, 10), Qt::LeftButton);
    QTest::mouseRelease(dlg->picPreview, Qt::RightButton, {}, mid - QPoint(0, 10));
    EXPECT_NEAR(spanX(), whole * 0.9, 1e-9 * whole);
    press("zoomextents");
    expectNetworkView("Extents");
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_TRUE(dlg->toolButton("selectpt")->isChecked());
    EXPECT_FALSE(dlg->toolButton("zoomreal")->isChecked());
}

TEST_F(SeriesPreviewTools, ZoomWindowIsTwoClicksAndEndsTheTool) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("zoomin");
    EXPECT_EQ(preview().toolState, 1);
    EXPECT_TRUE(dlg->toolButton("zoomin")->isChecked());
    EXPECT_FALSE(dlg->toolButton("selectpt")->isChecked());
    EXPECT_EQ(dlg->picPreview->cursor().shape(), Qt::CrossCursor);
    const QPoint first(100, 80), second(180, 120);
    const double x1 = preview().worldX(first.x()), y1 = preview().worldY(first.y());
    const double x2 = preview().worldX(second.x()), y2 = preview().worldY(second.y());
    // The first click fixes a corner and zooms nothing.
    const double before = spanX();
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, first);
    EXPECT_TRUE(preview().dragActive);
    EXPECT_EQ(spanX(), before);
    // The band follows the pointer.
    move(second);
    EXPECT_EQ(preview().bandEndX, x2);
    EXPECT_EQ(preview().bandEndY, y2);
    // The second click zooms to the window with a 10 per cent margin and
    // ends the tool.
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, second);
    expectFits((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1), std::fabs(y2 - y1), 10, "zoom window");
    EXPECT_FALSE(preview().dragActive);
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("zoomin")->isChecked());
    EXPECT_EQ(dlg->picPreview->cursor().shape(), Qt::ArrowCursor);
    // A click now zooms nothing.
    const double after = spanX();
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, first);
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, second);
    EXPECT_EQ(spanX(), after);
}

TEST_F(SeriesPreviewTools, AZoomWindowWithNoWidthIsWidened) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    // Both clicks on one vertical line: no width at all. The window is
    // widened to 0.001 across and shown with its height and margin.
    press("zoomin");
    const QPoint first(150, 60), second(150, 140);
    const double x = preview().worldX(first.x());
    const double y1 = preview().worldY(first.y()), y2 = preview().worldY(second.y());
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, first);
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, second);
    EXPECT_NEAR(centreX(), x + 0.0005, 1e-6);
    EXPECT_NEAR(centreY(), (y1 + y2) / 2, 1e-6);
    EXPECT_NEAR(spanY(), std::fabs(y2 - y1) * 1.2, 1e-9 * spanY());
    EXPECT_EQ(preview().toolState, 0);

    // Both clicks on one point: a window too small to be shown keeps the
    // view where it was.
    press("zoomin");
    const double left = view().ScaleLeft(), top = view().ScaleTop(), width = view().ScaleWidth();
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, first);
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, first);
    EXPECT_EQ(view().ScaleMode(), 0);  // still world units
    EXPECT_EQ(view().ScaleLeft(), left);
    EXPECT_EQ(view().ScaleTop(), top);
    EXPECT_EQ(view().ScaleWidth(), width);
    EXPECT_EQ(preview().toolState, 0);
}

TEST_F(SeriesPreviewTools, DragZoomStepsByATenthOnEveryThirdMove) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("zoomreal");
    EXPECT_EQ(preview().toolState, 2);
    EXPECT_EQ(dlg->picPreview->cursor().shape(), Qt::SizeVerCursor);
    const double cx = centreX(), cy = centreY(), w0 = spanX();
    QPoint at(200, 150);
    QTest::mousePress(dlg->picPreview, Qt::LeftButton, {}, at);
    EXPECT_TRUE(preview().dragActive);
    // Up: in by 0.9, then two moves skipped, then in again.
    const double expected[] = {0.9, 0.9, 0.9, 0.81, 0.81, 0.81, 0.729};
    for (double f : expected) {
        at.ry() -= 3;
        move(at, Qt::LeftButton);
        EXPECT_NEAR(spanX(), w0 * f, 1e-9 * w0) << f;
        EXPECT_NEAR(centreX(), cx, 1e-9 * w0);
        EXPECT_NEAR(centreY(), cy, 1e-9 * w0);
    }
    // Sideways: the step comes round but nothing zooms.
    for (int i = 0; i < 3; ++i) {
        at.rx() += 3;
        move(at, Qt::LeftButton);
        EXPECT_NEAR(spanX(), w0 * 0.729, 1e-9 * w0);
    }
    // Down: out by 1.1 (the two moves after a step are skipped).
    at.ry() += 3;
    move(at, Qt::LeftButton);
    EXPECT_NEAR(spanX(), w0 * 0.729, 1e-9 * w0);
    at.ry() += 3;
    move(at, Qt::LeftButton);
    EXPECT_NEAR(spanX(), w0 * 0.729, 1e-9 * w0);
    at.ry() += 3;
    move(at, Qt::LeftButton);
    EXPECT_NEAR(spanX(), w0 * 0.729 * 1.1, 1e-9 * w0);
    // Letting go of the left button keeps the tool and the drag; the right
    // button ends both.
    QTest::mouseRelease(dlg->picPreview, Qt::LeftButton, {}, at);
    EXPECT_EQ(preview().toolState, 2);
    EXPECT_TRUE(preview().dragActive);
    QTest::mouseClick(dlg->picPreview, Qt::RightButton, {}, at);
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(preview().dragActive);
    EXPECT_FALSE(dlg->toolButton("zoomreal")->isChecked());
}

TEST_F(SeriesPreviewTools, PanKeepsTheGrabbedPointUnderThePointer) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("pan");
    EXPECT_EQ(preview().toolState, 3);
    const double w0 = spanX();
    const QPoint from(120, 100), to(170, 140);
    const double gx = preview().worldX(from.x()), gy = preview().worldY(from.y());
    QTest::mousePress(dlg->picPreview, Qt::LeftButton, {}, from);
    move(to, Qt::LeftButton);
    EXPECT_NEAR(preview().worldX(to.x()), gx, 1e-9 * w0);
    EXPECT_NEAR(preview().worldY(to.y()), gy, 1e-9 * w0);
    EXPECT_NEAR(spanX(), w0, 1e-9 * w0);  // a pan does not zoom
    // The next two moves are skipped.
    move(to + QPoint(10, 0), Qt::LeftButton);
    EXPECT_NEAR(preview().worldX(to.x()), gx, 1e-9 * w0);
    // The left button lets go of the drag, not the tool.
    QTest::mouseRelease(dlg->picPreview, Qt::LeftButton, {}, to);
    EXPECT_FALSE(preview().dragActive);
    EXPECT_EQ(preview().toolState, 3);
    EXPECT_TRUE(dlg->toolButton("pan")->isChecked());
    // A new drag, then the right button ends the tool.
    QTest::mousePress(dlg->picPreview, Qt::LeftButton, {}, to);
    EXPECT_TRUE(preview().dragActive);
    QTest::mouseRelease(dlg->picPreview, Qt::RightButton, {}, to);
    EXPECT_FALSE(preview().dragActive);
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("pan")->isChecked());
}

TEST_F(SeriesPreviewTools, ToolButtonsTakeTurns) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("zoomin");
    press("zoomin");  // the second press ends it
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("zoomin")->isChecked());
    press("zoomin");
    press("pan");  // another tool takes over
    EXPECT_EQ(preview().toolState, 3);
    EXPECT_FALSE(dlg->toolButton("zoomin")->isChecked());
    EXPECT_TRUE(dlg->toolButton("pan")->isChecked());
    press("selectPipe");
    EXPECT_EQ(preview().toolState, 4);
    EXPECT_FALSE(dlg->toolButton("pan")->isChecked());
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "Click drawing to select pipe series in list box.");
    EXPECT_EQ(dlg->picPreview->cursor().shape(), Qt::UpArrowCursor);
    press("selectNode");
    EXPECT_EQ(preview().toolState, 5);
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "Click drawing to select node for pipe series in list box.");
    press("selectNode");
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "");
    // A click in the list ends the active tool.
    press("pan");
    QTest::mouseClick(dlg->seriesLV->viewport(), Qt::LeftButton, {},
                      dlg->seriesLV->visualItemRect(dlg->seriesLV->topLevelItem(1)).center());
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("pan")->isChecked());
}

TEST_F(SeriesPreviewTools, SelectAllAndClearAllShowTheNetwork) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("zoomin");
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, QPoint(140, 110));
    ASSERT_LT(spanX(), kNetMaxX - kNetMinX);
    press("selectAll");
    EXPECT_EQ(selectedCount(), 4);
    expectNetworkView("Select all");
    EXPECT_TRUE(dlg->toolButton("selectpt")->isChecked());
    EXPECT_TRUE(dlg->seriesLV->hasFocus() || !dlg->isActiveWindow());
    press("zoomin");
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, QPoint(140, 110));
    press("clearAll");
    EXPECT_EQ(selectedCount(), 0);
    expectNetworkView("Clear all");
    EXPECT_TRUE(dlg->toolButton("selectpt")->isChecked());
    EXPECT_EQ(preview().toolState, 0);
}

TEST_F(SeriesPreviewTools, ClearAllKeepsTheLongSectionRun) {
    ASSERT_NE(open(gMnuReportLongSection), nullptr);
    // One run at a time: picking pipes one by one and selecting all are off.
    EXPECT_FALSE(dlg->toolButton("selectPipe")->isEnabled());
    EXPECT_FALSE(dlg->toolButton("selectAll")->isEnabled());
    // A run picked from MH3 down: MH3-MH2, then MH2-MH1.
    press("selectNode");
    QTest::mouseMove(dlg->picPreview, pixelOf(E0 + 40, N0 + 80));
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, pixelOf(E0 + 40, N0 + 80));
    const std::string run = dlg->logic().list.longSectionGuids();
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(selectedCount(), 2);
    press("clearAll");
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(dlg->logic().list.longSectionGuids(), run);
}

TEST_F(SeriesPreviewTools, PickToolsDoNotStartOnAnEmptyList) {
    // Every pipe is of type S300, and S300 is excluded: nothing is listed.
    ASSERT_NE(open(gMnuReportSurfaceWater, "S300"), nullptr);
    ASSERT_EQ(dlg->seriesLV->topLevelItemCount(), 0);
    EXPECT_EQ(dlg->StatusBar1->currentMessage(),
              "No pipe series met current filter conditions.  Check your 'exclude' lists. Verify no errors in "
              "Nodes / Pipes tabs.");
    press("selectPipe");
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("selectPipe")->isChecked());
    press("selectNode");
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(dlg->toolButton("selectNode")->isChecked());
    // The message stays.
    EXPECT_NE(dlg->StatusBar1->currentMessage(), "");
}

TEST_F(SeriesPreviewTools, PickPipeClicksPipeAfterPipe) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    press("selectPipe");
    // 1.5 units beside the middle of MH1-MH2 (pipe 1) picks it, and again
    // unpicks it; the tool stays on.
    const QPoint beside = pixelOf(E0 + 1.5, N0 + 25);
    QTest::mouseMove(dlg->picPreview, beside);
    EXPECT_EQ(preview().hoverPipe, 0);
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(dlg->logic().list.items()[0].selected);
    EXPECT_TRUE(dlg->seriesLV->topLevelItem(0)->isSelected());
    EXPECT_EQ(preview().toolState, 4);
    // The picked pipe shows magenta on the preview (the pointer moved off
    // it: the highlight under the pointer inverts what it covers).
    QTest::mouseMove(dlg->picPreview, pixelOf(E0 + 120, N0 + 10));
    EXPECT_EQ(preview().hoverPipe, -1);
    QApplication::processEvents();
    const QImage shown = dlg->picPreview->grab().toImage();
    const QPoint onPipe = pixelOf(E0, N0 + 35);
    bool magenta = false;
    for (int dx = -3; dx <= 3; ++dx) magenta = magenta || shown.pixel(onPipe + QPoint(dx, 0)) == qRgb(255, 0, 255);
    EXPECT_TRUE(magenta);
    QTest::mouseMove(dlg->picPreview, beside);
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, beside);
    EXPECT_FALSE(dlg->logic().list.items()[0].selected);
    EXPECT_EQ(preview().toolState, 4);
    // The right button picks nothing.
    QTest::mouseClick(dlg->picPreview, Qt::RightButton, {}, beside);
    EXPECT_EQ(selectedCount(), 0);
}

TEST_F(SeriesPreviewTools, EscapeEndsTheToolAndLeavesTheWindowOpen) {
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    // The zoom tools keep the status text.
    dlg->StatusBar1->showMessage(QStringLiteral("note"));
    press("zoomin");
    QTest::mouseClick(dlg->picPreview, Qt::LeftButton, {}, QPoint(100, 80));
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_FALSE(preview().dragActive);
    EXPECT_FALSE(dlg->toolButton("zoomin")->isChecked());
    EXPECT_EQ(preview().bandStartX, 1e38);
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "note");
    // The pick tools clear it.
    press("selectPipe");
    QTest::mouseMove(dlg->picPreview, pixelOf(E0 + 1, N0 + 25));
    EXPECT_EQ(preview().hoverPipe, 0);
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(preview().toolState, 0);
    EXPECT_EQ(preview().hoverPipe, -1);
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "");
    EXPECT_FALSE(dlg->toolButton("selectPipe")->isChecked());
}

TEST_F(SeriesPreviewTools, PrinterAndFontLabelsAndTheWaysToClose) {
    gPaperSizeName = "A3";
    gPaperOrientation = 2;
    gReportFontNames[rsReport] = "Arial";
    gReportFontSizes[rsReport] = 9;
    ASSERT_NE(open(gMnuReportSurfaceWater), nullptr);
    EXPECT_EQ(dlg->lblPrinterO[0]->text(), "A3 Landscape");
    EXPECT_EQ(dlg->lblPrinterO[1]->text(), "Reports: \nArial 9");
    EXPECT_EQ(dlg->btnPrinterOsetup->text(), "Printer Setup");
    EXPECT_EQ(dlg->btnFontsOsetup->text(), "Fonts...");
    // File > Exit closes the window.
    dlg->Mnu_File[2]->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(!dlg || !dlg->isVisible());
    dlg = nullptr;
    // So does the title bar's close, and Cancel.
    for (int way = 0; way < 2; ++way) {
        MainWindow& w = *app;
        w.MenuClick(Menu::Report, gMnuReportSurfaceWater);
        QApplication::processEvents();
        QPointer<forms::Pvx_PipeSeriesDlg2> d;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<forms::Pvx_PipeSeriesDlg2*>(top); c && c->isVisible()) d = c;
        ASSERT_FALSE(d.isNull());
        if (way == 0)
            d->close();
        else
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(!d || !d->isVisible()) << way;
    }
}

}  // namespace
}  // namespace fluvanta::test
