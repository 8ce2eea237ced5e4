#include "reports/forms/SeriesPreviewWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "common/display/PlanDisplayState.h"
#include "common/drawing/PictureScaling.h"
#include "plan/drawing/PlanView.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtCanvas.h"
#include "reports/series/PipeSeriesBuilder.h"
#include "reports/series/PreviewPicks.h"
#include "reports/series/SeriesPreview.h"

namespace fluvanta::forms {

namespace {
// Drag zoom and pan redraw on every third move.
constexpr int kMovesSkipped = 2;
constexpr double kZoomIn = 0.9;
constexpr double kZoomOut = 1.1;
}  // namespace

SeriesPreview::SeriesPreview(SeriesPreviewHost& host, QWidget* parent) : QWidget(parent), dlg_(host) {
    setObjectName(QStringLiteral("picPreview"));
    setMinimumSize(320, 280);
    setMouseTracking(true);
    canvas_ = std::make_unique<QtCanvas>(320, 280);
    canvas_->setBackColor(0xFFFFFF);
}

SeriesPreview::~SeriesPreview() = default;

double SeriesPreview::worldX(double px) const { return canvas_->fromDeviceX(px); }
double SeriesPreview::worldY(double py) const { return canvas_->fromDeviceY(py); }

void SeriesPreview::fitToNetworkExtents() {
    FitPictureToExtents(*canvas_, gNetworkMinX, gNetworkMaxX, gNetworkMinY, gNetworkMaxY, 5);
    viewSet_ = true;
}

void SeriesPreview::fitToVisible() {
    const PlanWindow w = ViewWindowOf(*canvas_);
    FitPictureToExtents(*canvas_, w.minX, w.maxX, w.minY, w.maxY, 0);
}

void SeriesPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const PlanWindow before = ViewWindowOf(*canvas_);
    const int oldWidth = canvas_->pixelWidth(), oldHeight = canvas_->pixelHeight();
    canvas_->resize(std::max(1, width()), std::max(1, height()));
    // The first size the preview is shown at takes the network's extents;
    // later ones keep the view's centre and scale.
    if (!viewSet_)
        fitToNetworkExtents();
    else
        KeepViewOnResize(*canvas_, before, oldWidth, oldHeight);
}

void SeriesPreview::paintEvent(QPaintEvent*) {
    auto& logic = dlg_.logic();
    QtCanvas& c = *canvas_;
    reports::RedrawSeriesPreview(c, logic.grid(), logic.list, dlg_.showNodeText());
    // The highlights of the pick tools, and the zoom window's rubber band,
    // in the inverting pen.
    const auto& all = logic.list.items();
    if (toolState == 4 && hoverPipe >= 0 && hoverPipe < static_cast<std::int64_t>(all.size()))
        reports::ToggleHoverPipe(c, logic.grid(), all[static_cast<std::size_t>(hoverPipe)]);
    if (toolState == 5 && !hoverNode.empty()) reports::ToggleHoverNode(c, hoverNode);
    if (toolState == 1 && dragActive) {
        const int mode = c.DrawMode();
        c.setDrawMode(vbInvert);
        c.setDrawWidth(1);
        c.Line(bandStartX, bandStartY, bandEndX, bandEndY, 0, LineKind::Box);
        c.setDrawMode(mode);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, c.image());
}

void SeriesPreview::mousePressEvent(QMouseEvent* event) {
    const double x = worldX(event->position().x()), y = worldY(event->position().y());
    downButton = event->button();
    if (event->button() != Qt::LeftButton) return;
    downX = x;
    downY = y;
    if (dragActive) return;
    if (toolState == 2) {
        bandStartX = bandEndX = x;
        bandStartY = bandEndY = y;
        lastDragY = y;
        dragActive = true;
    } else if (toolState == 3) {
        bandStartX = bandEndX = panGrabX = x;
        bandStartY = bandEndY = panGrabY = y;
        dragActive = true;
        moveSkip = 0;
    }
}

void SeriesPreview::mouseMoveEvent(QMouseEvent* event) {
    const double x = worldX(event->position().x()), y = worldY(event->position().y());
    const bool left = event->buttons() & Qt::LeftButton;
    if (toolState == 1 && dragActive && event->buttons() == Qt::NoButton) {
        bandEndX = x;
        bandEndY = y;
        update();
        return;
    }
    if ((toolState == 2 || toolState == 3) && dragActive && left) {
        if (moveSkip > 0) {
            --moveSkip;
        } else {
            if (toolState == 2) {
                // Up zooms in, down zooms out, sideways not at all.
                const double factor = y > lastDragY ? kZoomIn : y < lastDragY ? kZoomOut : 0;
                const PlanWindow w = ViewWindowOf(*canvas_);
                double previousHeight = 0;
                ZoomAboutPoint(*canvas_, (w.minX + w.maxX) / 2, (w.minY + w.maxY) / 2, factor, previousHeight);
            } else {
                // The grabbed point comes back under the pointer.
                canvas_->setScaleLeft(canvas_->ScaleLeft() - (x - panGrabX));
                canvas_->setScaleTop(canvas_->ScaleTop() - (y - panGrabY));
            }
            fitToVisible();
            update();
            moveSkip = kMovesSkipped;
        }
        lastDragY = y;
        return;
    }
    if (event->buttons() != Qt::NoButton) return;
    if (toolState == 4) {
        hoverPipe = reports::PickListedPipe(dlg_.logic().list, x, y);
        update();
    } else if (toolState == 5) {
        hoverNode = reports::FindNearestListedNode(dlg_.logic().list, x, y, hoverNode);
        update();
    }
}

void SeriesPreview::mouseReleaseEvent(QMouseEvent* event) {
    const double x = worldX(event->position().x()), y = worldY(event->position().y());
    downX = x;
    downY = y;
    const Qt::MouseButton button = event->button();
    switch (toolState) {
    case 1:
        if (button != Qt::LeftButton) return;
        if (!dragActive) {
            bandStartX = bandEndX = x;
            bandStartY = bandEndY = y;
            dragActive = true;
            update();
            return;
        }
        dragActive = false;
        {
            // A window too small to be shown (both clicks on one point)
            // leaves the picture in pixels: the view stays where it was.
            const PlanWindow before = ViewWindowOf(*canvas_);
            ZoomToWindow(*canvas_, bandStartX, bandStartY, x, y);
            if (canvas_->ScaleMode() != 0)
                FitPictureToExtents(*canvas_, before.minX, before.maxX, before.minY, before.maxY, 0);
        }
        fitToVisible();
        update();
        dlg_.Toolbar1_ButtonClick("zoomin");
        return;
    case 2:
    case 3:
        if (button == Qt::LeftButton) {
            // A drag zoom goes on until the tool ends; a pan drag ends here.
            if (toolState == 3) dragActive = false;
            return;
        }
        if (button != Qt::RightButton) return;
        dragActive = false;
        fitToVisible();
        update();
        dlg_.Toolbar1_ButtonClick(toolState == 2 ? "zoomreal" : "pan");
        return;
    case 4: {
        if (button != Qt::LeftButton || downButton != Qt::LeftButton) return;
        auto& items = dlg_.logic().list.items();
        if (hoverPipe < 0 || hoverPipe >= static_cast<std::int64_t>(items.size())) return;
        // The pipe under the pointer changes its pick; the tool stays on.
        auto& item = items[static_cast<std::size_t>(hoverPipe)];
        item.selected = !item.selected;
        dlg_.pipePickChanged();
        return;
    }
    case 5: {
        if (button != Qt::LeftButton || downButton != Qt::LeftButton) return;
        // One node per use of the tool, and the tool ends even without one.
        const std::string node = reports::NodeOfHover(hoverNode);
        if (!node.empty()) dlg_.nodePicked(node);
        dlg_.Toolbar1_ButtonClick("selectNode");
        return;
    }
    default:
        return;
    }
}

}  // namespace fluvanta::forms
