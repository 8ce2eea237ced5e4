#pragma once
// "National Grid Transformation Settings": the parameters of the current
// transformation on four tabs, over TransformationSettingsForm. No menu
// command opens it; a caller sets useGlobalSettings and shows it.
#include <QDialog>

#include "exchange/geo/TransformationSettingsForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fluvanta::forms {

class OSTransSettings : public QDialog {
public:
    OSTransSettings(bool useGlobalSettings, QWidget* parent);

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* WGSBox[2] = {};
    QLineEdit* natBox[5] = {};
    QLineEdit* latBox = nullptr;
    QComboBox* latList = nullptr;
    QLineEdit* longBox = nullptr;
    QComboBox* longList = nullptr;
    QLineEdit* helBox[7] = {};
    QLineEdit* siteGrid[3] = {};
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    exchange::TransformationSettingsForm& model() { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One of the numeric boxes (not the angle boxes, which have no check).
    bool isNumberBox(const QObject* watched) const;
    // A numeric box losing the focus: a text that is no number gives way to
    // the text it had on entry.
    void leaveNumberBox(QLineEdit* box);
    void okButton_Click();

    exchange::TransformationSettingsForm model_;
    QString entryText_;
};

}  // namespace fluvanta::forms
