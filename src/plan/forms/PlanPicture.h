#pragma once
// The plan picture picMain(0): shows the plan's drawing surface (a cached
// base image with the reversible figures in an overlay above it) and hands
// its mouse and wheel events to the plan tools, in plan units.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "plan/drawing/PlanLayers.h"
#include "platform/qt/QtCanvas.h"

namespace fluvanta {

class MainWindowState;

class PlanPicture : public QWidget, public PlanLayerCache {
public:
    // `logic` answers the main window's logic (made after the picture).
    PlanPicture(std::function<MainWindowState&()> logic, QWidget* parent);

    QtCanvas& canvas() { return canvas_; }
    // The plan point under a pixel of the picture.
    double planX(double px) const;
    double planY(double py) const;

    // PlanLayerCache: a snapshot of the picture.
    bool restore(const PlanLayerKey& key) override;
    void store(const PlanLayerKey& key) override;
    void clear() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    std::function<MainWindowState&()> logic_;
    QtCanvas canvas_;
    std::optional<PlanLayerKey> cachedKey_;
    QImage cached_;
    // A snapshot of a picture of one colour keeps the colour, not pixels.
    std::optional<QColor> cachedBlank_;
    QSize cachedSize_;
    bool pressed_ = false;
    // The last press, to tell the second press of a double click.
    struct Press {
        int button = 0;
        quint64 time = 0;
        QPoint at;
    };
    std::optional<Press> lastPress_;
    // Runs out when no wheel notch has come for a moment: the plan is then drawn whole.
    QTimer wheelSettled_;
    // The part of a wheel notch turned so far (touchpads send notches in parts).
    int wheelParts_ = 0;
};

}  // namespace fluvanta
