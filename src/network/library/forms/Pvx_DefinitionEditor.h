#pragma once
// The window "Nodes and Pipes Library Editor": a thin Qt face over the
// library editor's logic (network/library/DefinitionEditor.h), which owns
// the sheets, the state and every command. The window builds its controls,
// forwards the user's actions to the logic and shows what it hands back.
//
// Shown use:   Pvx_DefinitionEditor w(owner); w.editor().setLibraryFile(p);
//              w.Form_Load(); w.exec(); then read w.editor().ok(),
//              libraryFile() and depthBox.
// Hidden use:  PutLibraryInUse() needs no window at all.
#include <QDialog>

#include "network/library/DefinitionEditor.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QFrame;
class QGroupBox;
class QPushButton;
class QStatusBar;

namespace fluvanta {

class GridView;

class Pvx_DefinitionEditor : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_DefinitionEditor(QWidget* owner = nullptr);
    ~Pvx_DefinitionEditor() override;

    DefinitionEditor& editor() { return editor_; }
    GridView* drainGridView() const { return drainGrid_; }

    // Runs the logic's load (opening the file set with setLibraryFile) and
    // shows its result.
    void Form_Load();
    // Brings every control up to date with the logic's state.
    void refresh();

    // The menus, for tests and the pop-up.
    QMenu* fileMenu() const { return mnuFile_; }
    QMenu* editMenu() const { return mnuEdit_; }
    QMenu* helpMenu() const { return mnuHelp_; }

protected:
    void showEvent(QShowEvent* e) override;
    // Resizes of the client area go to the editor's Form_Resize, and the
    // controls take the places it gives.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void buildMenus();
    void runFile(int index);
    void runEdit(int index);
    void runHelp(int index);
    void updateMenus();
    // The window's size, and the places of its controls, from the editor's
    // layout (twips).
    void applyWindowSize();
    void applyLayout();

    DefinitionEditor editor_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actSaveAs_ = nullptr;
    QAction* actAddCol_ = nullptr;
    QAction* actDelCol_ = nullptr;
    QAction* actRenameCol_ = nullptr;
    QAction* actFreeze_ = nullptr;
    QWidget* client_ = nullptr;
    QFrame* frameMH_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    GridView* drainGrid_ = nullptr;
    QGroupBox* trenchFrame_ = nullptr;
    QLabel* trenchLabel_ = nullptr;
    QLineEdit* depthBox_ = nullptr;
    QPushButton* finishButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QStatusBar* statusBar1_ = nullptr;
    bool activated_ = false;
    bool closing_ = false;
};

}  // namespace fluvanta
