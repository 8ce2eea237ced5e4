#pragma once
// The "Background Models" window and the "Current Features File" dialog: thin
// Qt faces over BackgroundModelsWindow and CurrentFeaturesFileDialog
// (ground/models/BackgroundModelsWindow.h).
#include <QDialog>
#include <QWidget>

#include <memory>

#include "ground/models/BackgroundModelsWindow.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace fluvanta {

class bgCurrentFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit bgCurrentFileDlg(QWidget* owner = nullptr);
    // Stores the name and shows it in the prompt.
    void setFileName(const std::string& name);
    std::string fileName() const { return logic_.fileName(); }
    bool ok() const { return logic_.ok; }
    ground::CurrentFeaturesFileDialog& logic() { return logic_; }

private:
    void layoutPrompt();
    ground::CurrentFeaturesFileDialog logic_;
    QLabel* Prompt_ = nullptr;
    QPushButton* ChangeButton_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
};

class bgModelDlg : public QWidget, public ground::BackgroundModelsView {
    Q_OBJECT
public:
    // Loads the window (modeless, a tool window owned by `owner`); host: the
    // main window's side (null: the model list alone).
    explicit bgModelDlg(QWidget* owner = nullptr, ground::BackgroundModelsHost* host = nullptr);
    ~bgModelDlg() override;

    ground::BackgroundModelsWindow& logic() { return *logic_; }
    QTreeWidget* modelList() const { return modelList_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // BackgroundModelsView
    void showRows(const std::vector<ground::ModelListRow>& rows) override;
    void selectRow(int row) override;
    int selectedRow() const override;
    void showRecentMenu(const ground::RecentMenu& menu) override;
    void enableSwap(bool enable) override;
    void enableCommands(bool enable) override;
    bool chooseColour(std::int32_t& colour) override;
    bool askFeaturesFile(std::string& file) override;

    ground::BackgroundModelsHost defaultHost_;
    std::unique_ptr<ground::BackgroundModelsWindow> logic_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* MNU_Recent_ = nullptr;
    QAction* recentMenuAction_ = nullptr;
    QAction* MNU_RecentItems_[10] = {};
    QToolBar* Toolbar_ = nullptr;
    QAction* swap_ = nullptr;
    QTreeWidget* modelList_ = nullptr;
};

// Shows the window (loading it when it is not loaded yet), as the main
// window's ShowModels button does.
bgModelDlg* ShowBackgroundModels(QWidget* owner, ground::BackgroundModelsHost* host = nullptr);

}  // namespace fluvanta
