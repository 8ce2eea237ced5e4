#pragma once
// The "Edit Node Rotation" dialog's form over NodeRotationDialog. The masked
// angle box of the original is a line edit that takes only the characters
// of an angle in the bearing mode; what it holds is read when it is left.
#include "plan/dialogs/NodeRotation.h"
#include "plan/forms/NetworkForm.h"

class QListWidget;

namespace fluvanta::forms {

class Pvx_EditNodeRotn : public NetworkForm {
public:
    Pvx_EditNodeRotn(NodeRotationDialog& model, QWidget* parent);
    PictureBox* picNode = nullptr;
    QListWidget* lvChoice = nullptr;
    QLineEdit* mebRotn = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }

private:
    NodeRotationDialog& model_;
};

}  // namespace fluvanta::forms
