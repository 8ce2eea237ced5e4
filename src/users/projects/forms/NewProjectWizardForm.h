#pragma once
// The "New Project Wizard" form: nine pages, one shown at a time, over a bar
// of navigation buttons. Its logic is NewProjectWizard; the form shows the
// model's state after every event it forwards.
#include <QDialog>
#include <array>
#include <vector>

#include "users/projects/NewProjectWizard.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace fluvanta::forms {

class NewProjectWizardForm : public QDialog {
    Q_OBJECT
public:
    explicit NewProjectWizardForm(NewProjectWizard& model, QWidget* parent = nullptr);

    // Shows the model's state (page, boxes, buttons, lists).
    void refresh();

    QStackedWidget* pages = nullptr;
    std::array<QLabel*, 9> lblStep{};
    std::array<QPushButton*, 6> cmdNav{};
    QLineEdit* ProNumber = nullptr;
    QCheckBox* Chk_Unique = nullptr;
    QPushButton* btnRegister = nullptr;
    QLineEdit* ContName = nullptr;
    QLineEdit* ContractDir = nullptr;
    QLineEdit* routeLabel = nullptr;
    QPushButton* btnDirectory = nullptr;
    QLineEdit* RouteName = nullptr;
    QListWidget* List_Job = nullptr;
    QTreeWidget* List_Template = nullptr;
    QLabel* Warning_Label = nullptr;
    std::array<QRadioButton*, 3> BearingFmt{};
    std::array<QRadioButton*, 2> XFallOpt{};
    std::array<QLineEdit*, 2> scaleFactorBox{};
    QLineEdit* GridBox = nullptr;
    QLineEdit* DatumBox = nullptr;
    QLineEdit* GaugeBox = nullptr;
    std::array<QLineEdit*, 2> FeaturesFileName{};
    std::array<QPushButton*, 2> ChangeButton{};
    QPlainTextEdit* Notes_Text = nullptr;
    std::array<QLineEdit*, 7> Disp{};
    QLineEdit* ProjectNo = nullptr;
    QLineEdit* ProjectName = nullptr;
    QLineEdit* ProjectPath = nullptr;
    QCheckBox* chkAdvanced = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page(int step, QWidget* content);
    void buildPages();
    void afterEvent();
    NewProjectWizard& model_;
};

}  // namespace fluvanta::forms
