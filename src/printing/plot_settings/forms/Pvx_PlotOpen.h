#pragma once
// "Load Print Settings" / "Save Print Settings": the face of
// PlotSettingsDialog (printing/plot_settings): the saved names, the property
// grid of the setting shown, the "Report Area" of one of its plot windows
// and, when loading, the picture of its plot windows.
#include <QDialog>

#include <memory>
#include "common/commands/Module.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace fluvanta {

class GridView;
class PlotSettingsDialog;
class QtCanvas;

class Pvx_PlotOpen : public QDialog {
public:
    Pvx_PlotOpen(PlotSettingsDialog& model, QWidget* parent);
    ~Pvx_PlotOpen() override;
    QGroupBox* namedSettings = nullptr;
    QComboBox* CmboListView = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* ObsPic = nullptr;
    GridView* fpProp = nullptr;
    QLineEdit* txtArea = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLineEdit* PlotCoordBox[3] = {};
    QLineEdit* RotationBox = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void follow();
    PlotSettingsDialog& model_;
    std::unique_ptr<QtCanvas> obsCanvas_;
    bool following_ = false;
};

void InstallPlotSettingsForm(QWidget* owner);
void RemovePlotSettingsForm();
// Loads them for its lifetime.
using PlotSettingsFormModule = Module<InstallPlotSettingsForm, RemovePlotSettingsForm>;

}  // namespace fluvanta
