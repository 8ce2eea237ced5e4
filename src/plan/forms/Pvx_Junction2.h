#pragma once
// The junction wizard's form over JunctionWizardDialog, and the help window
// JuncHelpDlg with its diagram. The wizard is a modeless tool window of the
// main window: the plan's add-junction tool hands its picks in meanwhile.
#include <array>

#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/forms/NetworkForm.h"

class QFrame;

namespace fluvanta::forms {

class Pvx_Junction2 : public NetworkForm {
public:
    Pvx_Junction2(JunctionWizardDialog& model, QWidget* parent);
    std::array<QGroupBox*, 5> Frame{};  // 1 to 4
    QGroupBox* frameCheck = nullptr;
    QLineEdit* mainUp = nullptr;
    QLineEdit* mainDown = nullptr;
    QLineEdit* txtUpOff = nullptr;
    QLineEdit* txtDownOff = nullptr;
    QPushButton* btnUseLast = nullptr;
    QLabel* lblLastTitle = nullptr;
    QLabel* lblUseLast = nullptr;
    QComboBox* cboNodeId = nullptr;
    QLineEdit* angle = nullptr;
    QPushButton* btn45deg = nullptr;
    QPushButton* btn60deg = nullptr;
    QPushButton* btn90deg = nullptr;
    QLineEdit* Dist = nullptr;
    QComboBox* cboJType = nullptr;
    std::array<QRadioButton*, 4> optJoinAt{};
    QLineEdit* manualJuncInvert = nullptr;
    QLabel* manualInvert = nullptr;
    QLabel* lblUnits = nullptr;
    QLabel* mpTop = nullptr;
    QLabel* juncInv = nullptr;
    QLabel* mpInvert = nullptr;
    QLabel* lblGradient = nullptr;
    PictureBox* picConnect = nullptr;
    std::array<QLabel*, 6> lblValues{};
    QPushButton* CancelButton = nullptr;
    QPushButton* btnRepeat = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The node typed into cboNodeId is taken when the box is left and when
    // Next is pressed (by its key, too, with the focus still in the box).
    void takeTypedNode();
    JunctionWizardDialog& model_;
    bool typingNode_ = false;
};

class JuncHelpDlg : public NetworkForm {
public:
    JuncHelpDlg(JunctionHelpDialog& model, QWidget* parent);
    PictureBox* picture = nullptr;

protected:
    void sync() override {}
    void onCloseBox() override { model_.setVisible(false); }

private:
    JunctionHelpDialog& model_;
};

}  // namespace fluvanta::forms
