#pragma once
// The forms of the two general dialogs, Pvx_GeneralDialog and
// Pvx_GeneralOkCancel (plan/dialogs/GeneralForms.h).
#include <array>
#include <vector>

#include "plan/dialogs/GeneralForms.h"
#include "plan/forms/NetworkForm.h"

class QPlainTextEdit;
class QStatusBar;

namespace fluvanta::forms {

class Pvx_GeneralDialog : public NetworkForm {
public:
    Pvx_GeneralDialog(GeneralDialog& model, QWidget* parent);
    QPlainTextEdit* msg = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.setVisible(false); }
    void resizeEvent(QResizeEvent* event) override;

private:
    GeneralDialog& model_;
};

class Pvx_GeneralOkCancel : public NetworkForm {
public:
    Pvx_GeneralOkCancel(GeneralOkCancelDialog& model, QWidget* parent);
    QLabel* lblQuestion = nullptr;
    std::array<QRadioButton*, 3> opt{};
    std::array<QCheckBox*, 3> chk{};
    std::vector<QLabel*> lblArray;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.unload(); }

private:
    GeneralOkCancelDialog& model_;
};

}  // namespace fluvanta::forms
