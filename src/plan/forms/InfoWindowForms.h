#pragma once
// The two floating information windows: "Node & Pipe Info"
// (Pvx_InfoNodePipe), two lists of values side by side, and "Shift Node Pipe
// Lengths" (Pvx_ShiftNodeDlg), one list of the dragged node's pipes. Small
// tool windows owned by the main window that show the state of
// InfoWindows (plan/tools/InfoWindows.h) and tell it when they close.
#include <QWidget>

#include <functional>

class QTreeWidget;

namespace fluvanta {

struct InfoWindowState;

class InfoWindowForm : public QWidget {
public:
    // `lists` 2 for the node and pipe info, 1 for the shift window;
    // `closing` runs the window's closing (it saves its place).
    InfoWindowForm(InfoWindowState& state, int lists, const char* name, const char* caption,
                   std::function<void()> closing, QWidget* owner);

    QTreeWidget* lvwNode = nullptr;  // or lvwInfoDlg
    QTreeWidget* lvwPipe = nullptr;

    void follow();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void keepGeometry();
    InfoWindowState& state_;
    std::function<void()> closing_;
    bool following_ = false;
};

}  // namespace fluvanta
