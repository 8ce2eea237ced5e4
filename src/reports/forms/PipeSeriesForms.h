#pragma once
// The pipe series builder window (Pvx_PipeSeriesDlg2) over its logic
// (reports/series/PipeSeriesBuilder.h): the four exclusion lists, the pipe
// list, a plan preview on which a click near a node walks the runs from it,
// and OK, Cancel.
#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "reports/series/ImpermeableAreas.h"
#include "reports/series/PipeSizeChanges.h"
#include "reports/series/PipeSeriesBuilder.h"
#include "common/commands/Module.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QCheckBox;
class QComboBox;
class QTableWidget;

namespace fluvanta {
class MainWindowState;
}

namespace fluvanta::forms {

class SeriesPreview;

class Pvx_PipeSeriesDlg2 : public QDialog {
    Q_OBJECT
public:
    Pvx_PipeSeriesDlg2(MainWindowState& main, int finishedReport, const std::string& caption, QWidget* parent);
    ~Pvx_PipeSeriesDlg2() override;

    reports::PipeSeriesBuilder& logic() { return *logic_; }
    // Shows the logic's list, ticks and selection again.
    void refreshView();
    // A click on the preview at node `nodeId`.
    void nodePicked(const std::string& nodeId);
    // The preview's tool: 0 none, 4 pick pipe, 5 pick node; releaseTool
    // ends the active one.
    void setTool(int tool);
    void releaseTool();
    void btnOK_Click();

    QTreeWidget* exclPipeClassesLV = nullptr;
    QTreeWidget* exclPipeTypesLV = nullptr;
    QTreeWidget* exclNodeClassesLV = nullptr;
    QTreeWidget* exclNodeTypesLV = nullptr;
    QTreeWidget* seriesLV = nullptr;
    QCheckBox* chkText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    SeriesPreview* picPreview = nullptr;
    std::array<QPushButton*, 3> viewButtons{};  // zoom window, drag zoom, pan
    QPushButton* selectPipe = nullptr;
    QPushButton* selectNode = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillExclusion(QTreeWidget* view, const reports::ExclusionList& list);
    void exclusionChanged(reports::ExclusionKind kind, QTreeWidget* view, int index, bool checked);
    void listSelectionChanged();
    std::vector<std::string> planSelectedIds() const;

    MainWindowState& main_;
    std::unique_ptr<reports::PipeSeriesBuilder> logic_;
    bool firstActivation_ = true;
    bool updating_ = false;
};

// Installs the builder as the main window's Pipe Series Builder.
// The "Surface Water Model" chooser (Pvx_SWDmodels) over its state.
class Pvx_SWDmodels : public QDialog {
public:
    Pvx_SWDmodels(reports::SurfaceWaterModelChooser& chooser, QWidget* owner);
    QLabel* lblNote = nullptr;
    QComboBox* cboModels = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    reports::SurfaceWaterModelChooser& chooser_;
};

// The pipe size changes dialog (Pvx_SWDPipesDlg): the changed rows with a
// Delete button each and the candidate types, OK and Cancel.
class Pvx_SWDPipesDlg : public QDialog {
public:
    Pvx_SWDPipesDlg(std::vector<reports::PipeSizeChange>& rows, QWidget* owner);
    QLabel* lblInfo = nullptr;
    QTableWidget* fpChanges = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // The Delete button of grid row `row` (0-based).
    void deleteRow(int row);

private:
    void fill();
    std::vector<reports::PipeSizeChange>& rows_;
};

void InstallSeriesForms(QWidget* owner);
void RemoveSeriesForms();
// Loads them for its lifetime.
using SeriesFormsModule = Module<InstallSeriesForms, RemoveSeriesForms>;

}  // namespace fluvanta::forms
