#pragma once
// "KML Export Options": the elements to export and the altitude placement,
// over KmlExportOptions (which loads and stores them).
#include <QDialog>

#include "exchange/geo/KmlExportOptions.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluvanta::forms {

class KMLExportDlg : public QDialog {
public:
    KMLExportDlg(exchange::KmlExportOptions& options, QWidget* parent);

    QGroupBox* elementsFrame = nullptr;
    QCheckBox* exportCheck[5] = {};
    QGroupBox* placementFrame = nullptr;
    QRadioButton* optPlacement[3] = {};
    QLineEdit* txtPlacement = nullptr;
    QLabel* absLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optPlacement_Click(int index);
    // The value box losing the focus: a text that is no number (an emptied
    // box included) gives way to the text it had on entry.
    void leaveValueBox();
    void OKButton_Click();
    void CancelButton_Click();

    exchange::KmlExportOptions& options_;
    QString entryText_;
};

}  // namespace fluvanta::forms
