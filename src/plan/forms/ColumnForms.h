#pragma once
// The forms of the Pipe Components column editor (Pvx_ColumnEditor) and its
// title dialog (Pvx_AddColumn), over plan/dialogs/ColumnDialogs.h.
#include <array>

#include "plan/dialogs/ColumnDialogs.h"
#include "plan/forms/NetworkForm.h"

namespace fluvanta {
class GridView;
}

namespace fluvanta::forms {

class Pvx_AddColumn : public NetworkForm {
public:
    Pvx_AddColumn(AddColumnDialog& model, QWidget* parent);
    std::array<QRadioButton*, 2> opt{};
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    void showEvent(QShowEvent* event) override;

private:
    AddColumnDialog& model_;
};

class Pvx_ColumnEditor : public NetworkForm {
public:
    Pvx_ColumnEditor(ColumnEditorDialog& model, QWidget* parent);
    ~Pvx_ColumnEditor() override;
    GridView* fpEdit = nullptr;
    QPushButton* btnLeft = nullptr;
    QPushButton* btnRight = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void sync() override;
    void onCloseBox() override { model_.clickCancel(); }
    void showEvent(QShowEvent* event) override;

private:
    ColumnEditorDialog& model_;
};

}  // namespace fluvanta::forms
