#pragma once
// The node import viewer window ("File Viewer"): the points grid, the small
// plan of the rows, the Columns, Coordinates, Select and Display menus and
// the status bar's Cancel / Import Selected / Import All. Thin: the logic is
// exchange/imports/ImportViewer.h and ImportPreview.h.
#include <QMainWindow>

#include <memory>

#include "exchange/imports/ImportViewer.h"

class QLabel;
class QPushButton;
class QComboBox;

namespace fluvanta {
class NodeImportViewer;
class GridView;
class QtCanvas;
}

namespace fluvanta::forms {

class importViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit importViewer(QWidget* owner);
    ~importViewer() override;
    ImportViewer& logic() { return logic_; }
    void loadFile(const std::string& path);
    // Redraws the plan (fit to the points when `fit`).
    void drawPreview(bool fit);

    GridView* pointsGrid = nullptr;
    QLabel* pointsPic = nullptr;
    QComboBox* delimiter = nullptr;
    QPushButton* cancelPanel = nullptr;
    QPushButton* importSelectedPanel = nullptr;
    QPushButton* importAllPanel = nullptr;

signals:
    // One of the status bar commands has hidden the viewer.
    void closed();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void finishCommand(int panel);
    ImportViewer logic_;
    std::unique_ptr<QtCanvas> canvas_;
};

// File > Import > Import Nodes: shows the viewer owned by `owner`, waits
// (events running) until one of its status bar commands hides it, and hands
// it over; the viewer's settings are written and the window goes when the
// returned object is destroyed.
std::unique_ptr<NodeImportViewer> RunNodeImportViewer(QWidget* owner);

}  // namespace fluvanta::forms
