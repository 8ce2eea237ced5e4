#pragma once
// The measure depth band editor (Pvx_DepthBandDlg) over its logic
// (reports/series/DepthBandEditor.h): the list of sets, the band grid, the
// name box, OK or Save and Cancel, the File and Edit menus and the grid's
// pop-up.
#include <QDialog>

#include <functional>

#include "reports/series/DepthBandEditor.h"

class QLineEdit;
class QTreeWidget;
class QPushButton;
class QTableWidget;
class QMenu;

namespace fluvanta::forms {

class Pvx_DepthBandDlg : public QDialog {
public:
    Pvx_DepthBandDlg(reports::DepthBandEditor& editor, QWidget* owner);
    QTreeWidget* lvwAvail = nullptr;  // one column, "Band Table"
    QTableWidget* fpRange = nullptr;
    QLineEdit* txtNewName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QMenu* hidGrid = nullptr;
    // Shows the logic's state again.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Escape while a set is typed or edited is Cancel: back to the list, the
    // sets saved so far kept; while browsing it closes the window unwritten.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void takeCells();
    void act(const std::function<void()>& step);
    reports::DepthBandEditor& e_;
    bool syncing_ = false;
};

}  // namespace fluvanta::forms
