#pragma once
// The import windows: Pvx_ImportComponents (File > Import > Node / Pipe
// Components Titles). Thin: the logic is exchange/imports/.
#include <QDialog>

#include "exchange/imports/ComponentTitlesImport.h"
#include "common/commands/Module.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fluvanta {
class Grid;
}

namespace fluvanta::forms {

class Pvx_ImportComponents : public QDialog {
    Q_OBJECT
public:
    Pvx_ImportComponents(QWidget* owner, Grid& parentGrid, int builderSection);
    ComponentTitlesImport& logic() { return logic_; }
    // After a file was read (the file button, or a test).
    void showRead();

    QPushButton* btnFileOpen = nullptr;
    QLabel* lblSrcFile = nullptr;
    QPlainTextEdit* txtSrcSample = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    Grid& grid_;
    ComponentTitlesImport logic_;
};

// Installs the File > Import titles commands of the main window.
void InstallImportForms(QWidget* owner);
void RemoveImportForms();
// Loads them for its lifetime.
using ImportFormsModule = Module<InstallImportForms, RemoveImportForms>;

}  // namespace fluvanta::forms
