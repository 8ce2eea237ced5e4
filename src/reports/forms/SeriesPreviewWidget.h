#pragma once
// The pipe series builder's plan preview (picPreview): the listed pipes
// drawn on a picture whose user scale is the view (world units, y up), and
// the toolbar's tools worked with the mouse:
//   1 zoom window  two clicks: a left release fixes the first corner, the
//                  pointer drags a rubber band, a second left release zooms
//                  to the window (a side under 0.001 widened to it, a 10 per
//                  cent margin) and ends the tool;
//   2 drag zoom    a left press starts it; every third move with the left
//                  button held zooms about the view's centre, in by 0.9
//                  when the pointer went up, out by 1.1 when it went down;
//                  a right release ends the tool;
//   3 pan          a left drag keeps the grabbed point under the pointer
//                  (every third move); a left release ends the drag, a right
//                  release the tool;
//   4 pick pipe    the pipe under the pointer is highlighted; a left click
//                  picks or unpicks it, the tool staying on;
//   5 pick node    the listed node nearest the pointer is highlighted; a
//                  left click walks the runs from it and ends the tool.
// Tools 1 to 3 ending, and the toolbar's commands, go through the window's
// toolbar handler (SeriesPreviewHost::Toolbar1_ButtonClick).
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

namespace fluvanta {
class QtCanvas;
}
namespace fluvanta::reports {
class PipeSeriesBuilder;
}

namespace fluvanta::forms {

// What the preview needs of the window that holds it (the pipe series
// builder's window).
class SeriesPreviewHost {
public:
    virtual ~SeriesPreviewHost() = default;
    // The list the preview draws and picks from.
    virtual reports::PipeSeriesBuilder& logic() = 0;
    // "Display Text" is ticked: node IDs are drawn.
    virtual bool showNodeText() const = 0;
    // A click on the toolbar button `key`, as the user's.
    virtual void Toolbar1_ButtonClick(const std::string& key) = 0;
    // A pipe's pick was changed on the preview: the list shows it again and
    // takes the focus.
    virtual void pipePickChanged() = 0;
    // A click on the preview at node `nodeId`: the runs from it.
    virtual void nodePicked(const std::string& nodeId) = 0;
};

class SeriesPreview : public QWidget {
public:
    SeriesPreview(SeriesPreviewHost& host, QWidget* parent);
    ~SeriesPreview() override;

    // The picture: its user scale is the view.
    QtCanvas& picture() { return *canvas_; }
    const QtCanvas& picture() const { return *canvas_; }
    // The view fitted to the network's extents with a 5 per cent margin.
    void fitToNetworkExtents();
    // The view fitted again to what the picture shows, with no margin.
    void fitToVisible();
    // The world point under a pixel of the widget.
    double worldX(double px) const;
    double worldY(double py) const;

    // The tool (0 select, 1 zoom window, 2 drag zoom, 3 pan, 4 pick pipe,
    // 5 pick node) and the state of its mouse handling. Points are world
    // units; 1e38 is no point.
    int toolState = 0;
    bool dragActive = false;
    double bandStartX = 1e38, bandStartY = 1e38, bandEndX = 1e38, bandEndY = 1e38;
    double lastDragY = 1e38;
    double panGrabX = 0, panGrabY = 0;
    int moveSkip = 0;
    double downX = 1e38, downY = 1e38;
    Qt::MouseButton downButton = Qt::NoButton;
    // The pipe under the pointer (list index, -1 none) and the node
    // ("ID:easting:northing", empty none) of the pick tools.
    std::int64_t hoverPipe = -1;
    std::string hoverNode;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SeriesPreviewHost& dlg_;
    std::unique_ptr<QtCanvas> canvas_;
    bool viewSet_ = false;
};

}  // namespace fluvanta::forms
