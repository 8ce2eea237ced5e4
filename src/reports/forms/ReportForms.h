#pragma once
// The Qt windows of the grid reports: the report grid window
// (Pvx_DrainReport) that the schedules and the measure report fill, the
// "Report Options" dialog of both (one form over either dialog's logic), and
// the print preview of a report grid (spreadPreview). InstallReportForms
// hands them to the report logic and the Report menu's commands to the main
// window.
#include <QDialog>
#include <QMainWindow>

#include <memory>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/ReportOptions.h"
#include "common/commands/Module.h"

class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace fluvanta {
class GridView;
}

namespace fluvanta::forms {

class Pvx_DrainReport : public QMainWindow, public reports::DrainReportWindow {
    Q_OBJECT
public:
    explicit Pvx_DrainReport(QWidget* parent = nullptr);
    ~Pvx_DrainReport() override;

    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    void setFileMenuVisible(int item, bool visible) override;
    void setMainMenuVisible(int item, bool visible) override;
    void setStatusText(const std::string& text) override;
    void showModeless() override;
    Grid& volGrid() override { return grid_; }
    void pumpEvents() override;
    void showCell(std::int32_t col, std::int32_t row) override;

    void attachDesign(std::unique_ptr<reports::DesignSheetWindow> design) override;

    // File "Save as...": the grid as an Excel workbook with its footer (a
    // design sheet: its values); with no path the user chooses the file.
    // False when nothing was saved (cancelled or failed, the user told why).
    bool saveAs(const std::string& path = {});
    // Edit items 1 Clear, 2 Copy, 3 Paste, 4 Fill Down, 5 Refresh.
    void editClick(int item);

    std::vector<QAction*> MNU_File;  // 1..5 (element 0 unused)
    std::vector<QAction*> MNU_Main;  // 1..3
    std::vector<QAction*> MNU_Edit;  // 1..5
    QMenu* editMenu = nullptr;
    GridView* volGridView = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    Grid grid_{1};
};

// The options dialog over a dialog's logic: it shows the logic's controls,
// hands every choice back, and closes with OK (OKButton_Click) or Cancel.
class Pvx_ReportOptions : public QDialog {
    Q_OBJECT
public:
    Pvx_ReportOptions(reports::ReportOptionsDialog& logic, QWidget* parent = nullptr);

    QGroupBox* frame = nullptr;
    QLabel* lblNote = nullptr;
    std::vector<QComboBox*> cboModels;
    std::vector<QCheckBox*> chkUseDips;
    std::vector<QRadioButton*> optMeasures;
    QLabel* lblDepthBanding = nullptr;
    QComboBox* cboBanding = nullptr;
    QListWidget* lstNodeClasses = nullptr;
    QListWidget* lstPipeClasses = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Shows the logic's state (after a change).
    void refresh();

private:
    void takeLists();
    reports::ReportOptionsDialog& logic_;
    std::vector<QWidget*> locationRow_;
    bool syncing_ = false;
};

// The print preview of a report grid: the pages ListPrinting makes of a
// sheet, one at a time.
class spreadPreview : public QDialog {
    Q_OBJECT
public:
    spreadPreview(const Grid& grid, int sheet, std::string title, QWidget* parent = nullptr);
    int pageCount() const { return pages_; }
    int page() const { return page_; }
    void showPage(int page);
    QLabel* prev = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const Grid& grid_;
    int sheet_;
    std::string title_;
    int page_ = 1;
    int pages_ = 0;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Hands the forms to the report logic (the report window's factory, the
// options dialog) and the Report menu's schedules and measure commands to
// the main window. The owner parents the windows.
void InstallReportForms(QWidget* owner);
void RemoveReportForms();
// Loads them for its lifetime.
using ReportFormsModule = Module<InstallReportForms, RemoveReportForms>;

}  // namespace fluvanta::forms
