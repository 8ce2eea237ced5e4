#pragma once
// The Qt windows of the manhole details report: the report window
// (Pvx_MHBuilderReport2) over the framework's report window form, and the
// supplier order form (Pvx_SupplierOrderForm) over its grid.
// InstallManholeForms hands the Report menu's "Manhole Details" command to
// the main window and the order form to the report's logic.
#include <QDialog>

#include <array>
#include <memory>

#include "reports/forms/ReportWindowForm.h"
#include "reports/manholes/ManholeBuilderEditor.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/SupplierOrderForm.h"
#include "common/commands/Module.h"

class QAction;
class QCheckBox;
class QLabel;
class QShowEvent;
class QPushButton;
class QTreeWidget;

namespace fluvanta {
class GridView;
class MainWindowState;
}

namespace fluvanta::forms {

class Pvx_MHBuilderReport2 : public ReportWindowForm {
    Q_OBJECT
public:
    Pvx_MHBuilderReport2(reports::ManholeReportWindow& logic, QWidget* parent = nullptr);

    std::array<QCheckBox*, 4> chkShow{};  // 1 pipes (elev), 2 compass, 3 components graphic
    QPushButton* btnExport = nullptr;
    QLabel* noteCtrlShift = nullptr;
    std::array<QAction*, 6> Mnu_Fonts{};  // 0..3 the styles, 5 "Font Help"

    // The print button's run over the logic's print range.
    bool printManholes();

protected:
    void showEvent(QShowEvent* e) override;
    void fillPageList() override;
    void exclusionsChanged() override;

private:
    void syncSelection();
    void showStatus();
    reports::ManholeReportWindow& mh_;
    bool filling_ = false;
};

class Pvx_SupplierOrderForm : public QDialog {
    Q_OBJECT
public:
    Pvx_SupplierOrderForm(reports::SupplierOrderForm& logic, QWidget* parent = nullptr);

    GridView* fpOrders = nullptr;
    QPushButton* btnContinue = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    reports::SupplierOrderForm& logic_;
};

// The manhole builder editor over its logic: seven component lists and the
// build box, whose boxes can be dragged onto one another to restack them.
class BuildBoxView;
class Pvx_MHBuilderEditor : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_MHBuilderEditor(reports::ManholeBuilderEditor& logic, QWidget* parent = nullptr);
    std::array<QTreeWidget*, 8> lists{};  // by list, 1..7
    BuildBoxView* BuildBox = nullptr;
    QPushButton* btnReset = nullptr;
    QLabel* garbage = nullptr;  // the waste-bin picture

private:
    reports::ManholeBuilderEditor& logic_;
};

// Opens the report over the main window's network (an earlier window is
// closed first).
void ShowManholeReport(MainWindowState& w);
// The open report window, if any (tests).
Pvx_MHBuilderReport2* CurrentManholeReport();

void InstallManholeForms(QWidget* owner);
void RemoveManholeForms();
// Loads them for its lifetime.
using ManholeFormsModule = Module<InstallManholeForms, RemoveManholeForms>;

}  // namespace fluvanta::forms
