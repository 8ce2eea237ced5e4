#pragma once
// The list-selection forms Pvx_Multiselector and Pvx_SelectorDlg. Their
// logic is MultiselectorModel and SelectorDlgModel; the forms keep their list
// widgets and the models' item lists in step.
#include <QDialog>
#include <vector>

#include "common/dialogs/SelectionDialogs.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace fluvanta::forms {

class Pvx_Multiselector : public QDialog {
    Q_OBJECT
public:
    Pvx_Multiselector(MultiselectorModel& model, const DialogMetrics& metrics, QWidget* parent = nullptr);

    QLabel* Prompt = nullptr;
    QListWidget* ItemList = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* AllButton = nullptr;
    QPushButton* NoneButton = nullptr;
    QPushButton* cmdOptions = nullptr;
    QCheckBox* SelectedPtsCheck = nullptr;
    std::vector<QRadioButton*> opt;

    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toList();    // model to widget
    void fromList();  // widget to model
    MultiselectorModel& model_;
    const DialogMetrics& metrics_;
};

class Pvx_SelectorDlg : public QDialog {
    Q_OBJECT
public:
    Pvx_SelectorDlg(SelectorDlgModel& model, const DialogMetrics& metrics, QWidget* parent = nullptr);

    QLabel* Prompt = nullptr;
    QListWidget* ItemList = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toList();
    void fromList();
    SelectorDlgModel& model_;
    const DialogMetrics& metrics_;
};

}  // namespace fluvanta::forms
