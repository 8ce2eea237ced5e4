#pragma once
// The export and delete dialog's form over ExportAsDialog.
#include "plan/dialogs/ExportAsDialog.h"
#include "plan/forms/NetworkForm.h"

class QPlainTextEdit;

namespace fluvanta {
class GridView;
}

namespace fluvanta::forms {

class Pvx_ExportAsDlg : public NetworkForm {
public:
    Pvx_ExportAsDlg(ExportAsDialog& model, QWidget* parent);
    PictureBox* picPreview = nullptr;
    QLabel* lblFiletype = nullptr;
    QComboBox* cboFiletype = nullptr;
    GridView* fpOutput = nullptr;
    QPlainTextEdit* rtbOutput = nullptr;
    QLabel* lblDelete = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ExportAsDialog& model_;
};

}  // namespace fluvanta::forms
