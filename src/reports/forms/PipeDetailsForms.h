#pragma once
// The pipe details report window (Report > Pipe Details): the framework's
// report window with the page list of pipes, the "Show" options, the
// traveller or junction graphic choice and the traveller height.
#include <array>

#include "reports/forms/ReportWindowForm.h"
#include "reports/pipedetails/PipeDetailsWindow.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace fluvanta {
class Grid;
}

namespace fluvanta::forms {

// The window's logic, built before the form that shows it.
struct PipeDetailsLogic {
    reports::PipeDetailsWindow details;
};

class Pvx_PipeDetailsReport2 : private PipeDetailsLogic, public ReportWindowForm {
public:
    Pvx_PipeDetailsReport2(const Grid& worksheets, const std::string& networkFile, QWidget* parent = nullptr);
    reports::PipeDetailsWindow& details() { return PipeDetailsLogic::details; }

    std::array<QCheckBox*, 10> chkShow{};
    std::array<QRadioButton*, 3> optTrJcGraphic{};
    std::array<QRadioButton*, 2> optPipeGradient{};
    QCheckBox* chkPipeCompShow = nullptr;
    QCheckBox* chkPipeVolShow = nullptr;
    QGroupBox* frameTraveller = nullptr;
    QLabel* lblTrvHt = nullptr;
    QLineEdit* txtTrvHt = nullptr;
    QLabel* lblUpperDepth = nullptr;
    QLabel* lblLowerDepth = nullptr;
    QPushButton* CancelButton = nullptr;
    std::array<QAction*, 6> Mnu_Fonts{};  // 0..3 the styles, 5 "Font Help"

    // The Page Fonts items show the report text styles.
    void RefreshStyleCaptions();

    bool printRange() override;

protected:
    void fillPageList() override;
    void exclusionsChanged() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Each activation shows the report text styles again on the Page Fonts
    // items: another window may have changed them.
    void changeEvent(QEvent* e) override;
    // The traveller's depths are those of the pipe on the preview.
    void previewDrawn() override { showDepths(); }

private:
    void optionsChanged();
    void showDepths();
    // The page list's rows as the logic's list holds them, the current and
    // selected rows kept.
    void showPageRows();
    void showSelectedPages();
};

// Opens the window for the network (Report > Pipe Details), closing the one
// it opened before when that is still open.
Pvx_PipeDetailsReport2* ShowPipeDetailsReport(const Grid& worksheets, const std::string& networkFile,
                                              QWidget* owner);

void InstallPipeDetailsForms(QWidget* owner);
void RemovePipeDetailsForms();

}  // namespace fluvanta::forms
