#pragma once
// The "Range Selection" dialog's form over RangeSelectDialog: a tool window
// of the main window, so that it stays above it while the plan is used.
#include <array>

#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta::forms {

class Pvx_RangeSelectDlg : public NetworkForm {
public:
    Pvx_RangeSelectDlg(RangeSelectDialog& model, QWidget* parent);

    std::array<QRadioButton*, 2> RangeOpt{};
    std::array<QLineEdit*, 3> Min{};
    std::array<QLineEdit*, 3> Max{};
    std::array<QLineEdit*, 2> Ctr{};
    QLineEdit* Radius = nullptr;
    QCheckBox* SelectedCheck = nullptr;
    QPushButton* MaxMinButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }

private:
    QLineEdit* box(RangeSelectDialog::Box b) const;
    RangeSelectDialog& model_;
};

}  // namespace fluvanta::forms
