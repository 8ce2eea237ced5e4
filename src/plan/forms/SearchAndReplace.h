#pragma once
// The "Find & Replace" dialog's form over FindReplaceDialog: a modeless tool
// window of the main window; its buttons tell the driver what to do.
#include "plan/dialogs/FindReplace.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta::forms {

class SearchAndReplace : public NetworkForm {
public:
    SearchAndReplace(FindReplaceDialog& model, QWidget* parent);
    QLabel* FindLabel = nullptr;
    QLineEdit* FindBox = nullptr;
    QLabel* ReplaceLabel = nullptr;
    QLineEdit* ReplaceBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* Replace = nullptr;
    QPushButton* Replace_All = nullptr;
    QCheckBox* ThisCol = nullptr;
    QCheckBox* MatchWholeWord = nullptr;
    QCheckBox* MatchCase = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    void showEvent(QShowEvent* event) override;

private:
    FindReplaceDialog& model_;
};

}  // namespace fluvanta::forms
