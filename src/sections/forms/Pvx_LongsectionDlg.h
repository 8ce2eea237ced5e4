#pragma once
// The Long Section Options dialog: ground models, dips and layer colours,
// title-block texts and client logos, data bands. A thin face over
// sections::LongSectionOptionsDialog: it shows the logic's state and hands
// every choice back; OK and Cancel only hide it (the logic keeps the state).
#include <QDialog>

#include "sections/long/LongSectionOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluvanta::forms {

class Pvx_LongsectionDlg : public QDialog {
public:
    Pvx_LongsectionDlg(sections::LongSectionOptionsDialog& logic, QWidget* parent = nullptr);
    // Shows the logic's state (after Show() of the logic).
    void sync();

    QComboBox* cboModels[2] = {};
    QCheckBox* chkUseDips[2] = {};
    QCheckBox* chkUseColors[2] = {};
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtDrawNum = nullptr;
    QLineEdit* txtNote1 = nullptr;
    QLineEdit* txtNote2 = nullptr;
    QLabel* picLogo[2] = {};
    QCheckBox* chkLabels[12] = {};
    QRadioButton* optFGL[2] = {};
    QRadioButton* optOGL[2] = {};
    QPushButton* NextButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void takeTexts();
    sections::LongSectionOptionsDialog& logic_;
    bool syncing_ = false;
};

}  // namespace fluvanta::forms
