#pragma once
// The clash report window (Pvx_ClashSeriesDlg2) over its logic
// (reports/clash/ClashReportWindow.h): the report window frame with the
// clash list as its page list, and the map of the checked area (picPlay)
// drawn from a cached base image, with the clash marks on top.
#include <QImage>
#include <array>
#include <functional>
#include <memory>

#include "reports/clash/ClashMapTools.h"
#include "reports/clash/ClashReportWindow.h"
#include "reports/forms/ReportWindowForm.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

namespace fluvanta::forms {

class ClashMap;

class Pvx_ClashSeriesDlg2 : public ReportWindowForm {
    Q_OBJECT
public:
    explicit Pvx_ClashSeriesDlg2(QWidget* parent = nullptr);
    ~Pvx_ClashSeriesDlg2() override;

    reports::ClashReportWindow& clash() { return *logic_; }
    // The lists were refilled by a new check: the page list, map and page again.
    void clashesChanged();

    // The map's toolbar: a button by key, as a click on it.
    void mapToolClicked(const std::string& key);
    // The pressed button, status text and pointer of the active tool.
    void showMapTools();
    // The list's selection from the logic's (a map tool selected clashes).
    void showLogicSelection();
    reports::ClashMapTools mapTools;
    QToolBar* Toolbar1 = nullptr;
    QPushButton* CancelButton = nullptr;
    // Cancel: the clash window closes.
    virtual void cancelWindow();

    ClashMap* picPlay = nullptr;
    QCheckBox* chkText = nullptr;
    QCheckBox* chkClashImg = nullptr;
    QCheckBox* chkLegend = nullptr;
    QLabel* noteCount = nullptr;
    std::array<QAction*, 6> Mnu_Fonts{};

protected:
    // The form over a window logic it takes over (the background window).
    Pvx_ClashSeriesDlg2(reports::ClashReportWindow* logic, QWidget* parent);
    void fillPageList() override;
    void exclusionsChanged() override;
    // The framework's controls, then the "Display Text" and "Scale Legend"
    // ticks as the logic holds them (read from the network file at load).
    void controlsChanged() override;
    QWidget* leftPanel = nullptr;

private:
    void selectionChanged();
    void refreshStyleCaptions();
    std::unique_ptr<reports::ClashReportWindow> logic_;
};

// The background clash report window (Pvx_ClashSeriesBGDlg2): the clash
// window with the model choice and the model's feature codes.
class Pvx_ClashSeriesBGDlg2 : public Pvx_ClashSeriesDlg2 {
    Q_OBJECT
public:
    explicit Pvx_ClashSeriesBGDlg2(QWidget* parent = nullptr);
    reports::BackgroundClashWindow& background();
    // Cancel: the window is hidden and stays loaded for the next check.
    void cancelWindow() override;
    // The model list and codes as the logic holds them.
    void showModels();

    QComboBox* cboBGModels = nullptr;
    QListWidget* lvwFeatures = nullptr;

private:
    void showFeatures();
    bool syncing_ = false;
};

// Installs the Report menu's clash check on the main window.
void InstallClashForms(QWidget* owner);
void RemoveClashForms();

}  // namespace fluvanta::forms
