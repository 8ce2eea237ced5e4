#pragma once
// The "Display Drawing Order" dialog: the layers in one column, "Last to be
// drawn..." above and "First to be drawn..." below, a grey arrow pointing
// up, and the buttons that move the picked layer. A thin face over
// DisplayOrderDialog (plan/drawing/DisplayOrderDialog.h).
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace fluvanta {

class DisplayOrderDialog;

class Pvx_DisplayOrder : public QDialog {
public:
    Pvx_DisplayOrder(DisplayOrderDialog& model, QWidget* owner);
    ~Pvx_DisplayOrder() override;

    QTableWidget* orderGrid = nullptr;
    QPushButton* moveUp = nullptr;
    QPushButton* moveDown = nullptr;
    QPushButton* FinishButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void follow();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    DisplayOrderDialog& model_;
    bool following_ = false;
};

}  // namespace fluvanta
