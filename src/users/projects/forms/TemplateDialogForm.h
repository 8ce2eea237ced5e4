#pragma once
// The "Edit Template" form: a toolbar with the template list and the New,
// Delete and Reset buttons, the template's directory tree (right click for
// its menu), the two default directories, OK and Cancel. Its logic is
// TemplateDialogModel.
#include <QDialog>
#include <array>

#include "users/projects/TemplateDialog.h"

class QComboBox;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace fluvanta::forms {

class TemplateDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialogForm(TemplateDialogModel& model, QWidget* parent = nullptr);
    void refresh();

    QToolBar* Toolbar1 = nullptr;
    QComboBox* TemplateCombo = nullptr;
    QTreeWidget* TreeCtrl = nullptr;
    std::array<QComboBox*, 2> cboDefDirs{};
    std::array<QComboBox*, 2> defText{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;

private:
    void treeMenu(const QPoint& at);
    TemplateDialogModel& model_;
};

}  // namespace fluvanta::forms
