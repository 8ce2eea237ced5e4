#pragma once
// "Full Preview": the face of FullPreview (printing/plot_dialog): the plot
// dialog's page drawn large with the plan in every plot window, a toolbar
// (Print, Properties, Set Notes, Zoom, Unzoom, Refresh) and Close.
#include <QDialog>
#include <QImage>

#include <vector>

#include "plan/drawing/RedrawPlan.h"

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace fluvanta {

class FullPreview;
class Grid;
class PlotDialog;

class Pvx_PPV : public QDialog {
public:
    Pvx_PPV(FullPreview& model, PlotDialog& dialog, const Grid* grid, const PlanLayerSwitches& show,
            QWidget* parent);
    ~Pvx_PPV() override;
    QToolBar* Toolbar1 = nullptr;
    QAction* zoomAction = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* PaperPic = nullptr;
    const QImage& pageImage() const { return image_; }
    // Where plot window 0's picture lies on PaperPic.
    QRect window0() const { return window0_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    // Escape closes as "Close" does: that button is the window's cancel
    // button too, so the result is positive.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void redraw();
    void showBand();
    FullPreview& model_;
    PlotDialog& dialog_;
    const Grid* grid_;
    PlanLayerSwitches show_;
    QImage image_;
    QRect window0_;
    std::array<double, 4> extents0_{};
    bool activated_ = false;
};

// The plot dialog's "Full Preview" shows this window while `owner` lives.
void InstallFullPreviewForm(QWidget* owner, PlotDialog& dialog, const Grid* grid, const PlanLayerSwitches& show);

}  // namespace fluvanta
