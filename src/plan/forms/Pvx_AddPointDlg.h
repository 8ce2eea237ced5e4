#pragma once
// The "Add Point" dialog's form over AddPointDialog (plan/dialogs/AddPointDialog.h).
#include <array>

#include "plan/dialogs/AddPointDialog.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta::forms {

class Pvx_AddPointDlg : public NetworkForm {
public:
    Pvx_AddPointDlg(AddPointDialog& model, QWidget* parent);

    std::array<QRadioButton*, 4> levelOpt{};
    std::array<QLineEdit*, 3> NewPt{};
    std::array<QLabel*, 8> Label2{};
    QLineEdit* Invert = nullptr;
    QLineEdit* NodeID = nullptr;
    QComboBox* codeList = nullptr;
    QComboBox* cboCovers = nullptr;
    QComboBox* cboSlabs = nullptr;
    QComboBox* cboReducers = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }

private:
    AddPointDialog& model_;
};

}  // namespace fluvanta::forms
