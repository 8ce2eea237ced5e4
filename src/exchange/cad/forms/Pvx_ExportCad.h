#pragma once
// "Export to 2D CAD" (Pvx_ExportCad2D) and "Export to 3D CAD"
// (Pvx_ExportCad3D): the items, text height, section interval (3D), version
// and file type of the AutoCAD export, over CadExportOptions (which loads
// and stores them). The text height and interval boxes take numbers only.
#include <QDialog>

#include "exchange/cad/CadExportOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fluvanta::forms {

class Pvx_ExportCad : public QDialog {
public:
    Pvx_ExportCad(exchange::CadExportOptions& options, QWidget* parent);

    QLabel* lblItems = nullptr;
    QCheckBox* chkItems[7] = {};
    QLabel* lblTextHt = nullptr;
    QLineEdit* txtTextHt = nullptr;
    QLabel* lblInterval = nullptr;
    QLineEdit* txtInterval = nullptr;
    QLabel* lblInterval2 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* AutoVer = nullptr;
    QLabel* lblFileType = nullptr;
    QComboBox* CADVersion = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    // The numeric boxes: typed characters other than digits, ".", "-" and
    // backspace dropped; the whole text selected on entry; a text that is
    // no number replaced on leaving.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double fallbackOf(const QLineEdit* box) const;
    void leaveNumberBox(QLineEdit* box);
    void OKButton_Click();
    void CancelButton_Click();

    exchange::CadExportOptions& options_;
};

}  // namespace fluvanta::forms
