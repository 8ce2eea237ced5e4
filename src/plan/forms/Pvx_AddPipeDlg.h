#pragma once
// The "Add Pipe" dialog's form over AddPipeDialog: modeless, owned by the
// main window, so that the plan stays usable (a third point of a curved
// pipe is picked on the plan while it is open).
#include <array>

#include "plan/dialogs/AddPipeDialog.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta::forms {

class Pvx_AddPipeDlg : public NetworkForm {
public:
    Pvx_AddPipeDlg(AddPipeDialog& model, QWidget* parent);
    QComboBox* codeList = nullptr;
    std::array<QRadioButton*, 4> optConnect{};
    QLineEdit* txtOffset = nullptr;
    QLineEdit* txtInvert = nullptr;
    std::array<QLabel*, 4> lblWithOffset{};
    QLineEdit* txtUpOffset = nullptr;
    QLineEdit* txtDownOffset = nullptr;
    QCheckBox* chkStraight = nullptr;
    QLabel* lblArc = nullptr;
    QLineEdit* txtRadius = nullptr;
    std::array<QRadioButton*, 2> optRadius{};
    QLabel* lblLength = nullptr;
    QLabel* lblGradient = nullptr;
    PictureBox* pic = nullptr;
    PictureBox* triangle = nullptr;
    QPushButton* repeatButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text in the pipe type box, when it is not the entry chosen, to the model.
    void takeTypedCode();
    AddPipeDialog& model_;
};

}  // namespace fluvanta::forms
