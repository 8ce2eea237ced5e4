#pragma once
// The Qt windows of the materials schedule: the report window
// (Pvx_MaterialsReport) with its four-sheet grid and File menu, and the
// "Report Options" dialog (Pvx_MaterialsDlg) of the node and pipe classes.
// InstallMaterialsForms hands them to the materials logic and the Report
// menu's materials command to the main window.
#include <QDialog>
#include <QMainWindow>

#include <vector>

#include "platform/grid/Grid.h"
#include "reports/materials/MaterialsReportWindow.h"
#include "reports/materials/MaterialsSchedule.h"

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace fluvanta {
class GridView;
}

namespace fluvanta::forms {

class Pvx_MaterialsReport : public QMainWindow, public reports::MaterialsReportWindow {
    Q_OBJECT
public:
    explicit Pvx_MaterialsReport(QWidget* parent = nullptr);
    ~Pvx_MaterialsReport() override;

    void setCaption(const std::string& caption) override;
    void setStatusText(const std::string& text) override;
    Grid& fpMaterials() override { return grid_; }
    void showModeless() override;

    std::vector<QAction*> Mnu_File;  // 1 "Save as...", 2 "Exit" (element 0 unused)
    GridView* fpMaterialsView = nullptr;
    QStatusBar* StatusBar = nullptr;

private:
    Grid grid_{1};
};

class Pvx_MaterialsDlg : public QDialog {
    Q_OBJECT
public:
    Pvx_MaterialsDlg(reports::MaterialsOptionsDialog& logic, QWidget* parent = nullptr);

    QGroupBox* frame = nullptr;
    QLabel* lblNodeClasses = nullptr;
    QLabel* lblPipeClasses = nullptr;
    QListWidget* lstNodeClasses = nullptr;
    QListWidget* lstPipeClasses = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    reports::MaterialsOptionsDialog& logic_;
};

void InstallMaterialsForms(QWidget* owner);
void RemoveMaterialsForms();

}  // namespace fluvanta::forms
