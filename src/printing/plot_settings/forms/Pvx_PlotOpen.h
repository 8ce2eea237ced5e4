#pragma once
// "Load Print Settings" / "Save Print Settings": the face of
// PlotSettingsDialog (printing/plot_settings): the saved names and the
// chosen setting's main values.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace fluvanta {

class PlotSettingsDialog;

class Pvx_PlotOpen : public QDialog {
public:
    Pvx_PlotOpen(PlotSettingsDialog& model, QWidget* parent);
    QListWidget* List1 = nullptr;
    QLabel* details = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void showSetting();
    PlotSettingsDialog& model_;
};

void InstallPlotSettingsForm(QWidget* owner);
void RemovePlotSettingsForm();

}  // namespace fluvanta
