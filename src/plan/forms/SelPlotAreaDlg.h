#pragma once
// The frame "Set Print Area" over the main window: the print area's origin,
// scale and rotation in boxes, OK and Cancel. A thin face over
// PrintAreaSelection (plan/tools/PrintAreaSelection.h), which it follows; it
// can be dragged by its own surface and dropped on the plan or on itself.
#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRubberBand;

namespace fluvanta {

class PlanPicture;
class PrintAreaSelection;
class PlanController;

class SelPlotAreaDlg : public QFrame {
public:
    SelPlotAreaDlg(PlanController& plan, PlanPicture* picture, QWidget* parent);

    std::array<QLineEdit*, 5> PlotCoordBox{};
    QLineEdit* RotationBox = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Shows the frame as the selection says.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    PrintAreaSelection& area_;
    PlanController& plan_;
    PlanPicture* picture_;
    QRubberBand* outline_ = nullptr;
    QPoint grab_;
    bool following_ = false;
};

}  // namespace fluvanta
