#pragma once
// The "Shift" dialog's form over ShiftDialog (plan/dialogs/ShiftDialog.h).
#include <array>

#include "plan/dialogs/ShiftDialog.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta::forms {

class Pvx_ShiftPoints : public NetworkForm {
public:
    Pvx_ShiftPoints(ShiftDialog& model, QWidget* parent);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* east = nullptr;
    QLineEdit* north = nullptr;
    QLineEdit* levelInvert = nullptr;
    QLineEdit* levelCover = nullptr;
    std::array<QRadioButton*, 2> optInvert{};
    std::array<QRadioButton*, 3> optCover{};
    std::array<QRadioButton*, 3> optOtherModel{};
    QLabel* lblModel = nullptr;
    QGroupBox* frmModel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }

private:
    QLineEdit* box(ShiftDialog::Box b) const;
    ShiftDialog& model_;
};

}  // namespace fluvanta::forms
