#pragma once
// "Export to Zentora": the items of the terrain map export and the labels of
// their features, over TerrainExportOptions (which loads and stores them).
#include <QDialog>

#include "exchange/terrain/TerrainExportOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fluvanta::forms {

class Pvx_ExportDTM : public QDialog {
public:
    Pvx_ExportDTM(exchange::TerrainExportOptions& options, QWidget* parent);

    QLabel* lblItems = nullptr;
    QCheckBox* chkItems[7] = {};
    QLabel* lblLabels = nullptr;
    QComboBox* cboLabelNodes = nullptr;
    QComboBox* cboLabelPipes = nullptr;
    QLineEdit* txtLabelTrenches = nullptr;
    QLineEdit* txtLabelArrows = nullptr;
    QLabel* lblExample = nullptr;
    QLabel* lblNodeExample = nullptr;
    QLabel* lblPipeExample = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void showOptions();
    void OKButton_Click();
    void CancelButton_Click();

    exchange::TerrainExportOptions& options_;
};

}  // namespace fluvanta::forms
