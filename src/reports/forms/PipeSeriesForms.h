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
#include "reports/forms/SeriesPreviewWidget.h"
#include "common/commands/Module.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QCheckBox;
class QComboBox;
class QTableWidget;
class QAction;
class QKeyEvent;

namespace fluvanta {
class MainWindowState;
}

namespace fluvanta::forms {

class Pvx_PipeSeriesDlg2 : public QDialog, public SeriesPreviewHost {
    Q_OBJECT
public:
    Pvx_PipeSeriesDlg2(MainWindowState& main, int finishedReport, const std::string& caption, QWidget* parent);
    ~Pvx_PipeSeriesDlg2() override;

    reports::PipeSeriesBuilder& logic() override { return *logic_; }
    bool showNodeText() const override;
    void pipePickChanged() override;
    // Shows the logic's list, ticks and selection again.
    void refreshView();
    // A click on the preview at node `nodeId`: the runs from it.
    void nodePicked(const std::string& nodeId) override;
    // A click on the preview's toolbar button `key` ("selectpt", "zoomin",
    // "zoomreal", "zoomextents", "pan", "selectPipe", "selectNode",
    // "selectAll", "clearAll"): a released tool button takes its tool (every
    // other button released first), a pressed one ends it; the commands act
    // and leave "selectpt" pressed.
    void Toolbar1_ButtonClick(const std::string& key) override;
    // Ends the active tool by clicking its button again (nothing in tool 0).
    void RestoreToolState();
    // Releases every toolbar button and ends a drag; the tool stays.
    void ClearToolButtons();
    // The toolbar button of a key (null for none).
    QPushButton* toolButton(const std::string& key) const;
    void btnOK_Click();
    // File menu: 1 "Printer Setup", 2 "Exit".
    void Mnu_File_Click(int index);
    // "Fonts...": the display settings, then the report font shown again.
    void btnFontsOsetup_Click();

    QTreeWidget* exclPipeClassesLV = nullptr;
    QTreeWidget* exclPipeTypesLV = nullptr;
    QTreeWidget* exclNodeClassesLV = nullptr;
    QTreeWidget* exclNodeTypesLV = nullptr;
    QTreeWidget* seriesLV = nullptr;
    QCheckBox* chkText = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnPrinterOsetup = nullptr;
    QPushButton* btnFontsOsetup = nullptr;
    std::array<QLabel*, 2> lblPrinterO{};  // paper and orientation; report font
    std::array<QAction*, 3> Mnu_File{};     // 1 Printer Setup, 2 Exit (0 unused)
    SeriesPreview* picPreview = nullptr;
    QWidget* picLegend = nullptr;
    QPushButton* selectPipe = nullptr;
    QPushButton* selectNode = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillExclusion(QTreeWidget* view, const reports::ExclusionList& list);
    void exclusionChanged(reports::ExclusionKind kind, QTreeWidget* view, int index, bool checked);
    void listSelectionChanged();
    void showPrinterLabels();
    void setPressed(const std::string& key, bool pressed);
    bool pressed(const std::string& key) const;
    void setPointer(Qt::CursorShape shape);
    std::vector<std::string> planSelectedIds() const;

    MainWindowState& main_;
    std::unique_ptr<reports::PipeSeriesBuilder> logic_;
    std::vector<std::pair<std::string, QPushButton*>> Toolbar1_;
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
