#pragma once
// The dialog "Set Startup Library": a thin Qt face over SetLibraryDialog
// (network/library/StartupLibrary.h), which does the work.
#include <QDialog>

#include "network/library/StartupLibrary.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace fluvanta {

class Pvx_SetLibrary : public QDialog {
    Q_OBJECT
public:
    // Reads the project's key at once (the form's load).
    Pvx_SetLibrary(const std::string& projectFolder, const std::string& projectName,
                   const std::string& startupLibrary, QWidget* owner = nullptr);
    ~Pvx_SetLibrary() override;

    SetLibraryDialog& logic() { return logic_; }
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pullNew();

    SetLibraryDialog logic_;
    QLabel* label1_ = nullptr;
    QToolButton* btnFileOpen_ = nullptr;
    QPlainTextEdit* txtCurrent_ = nullptr;
    QCheckBox* chkCopy_ = nullptr;
    QLabel* label2_ = nullptr;
    QToolButton* btnSavePath_ = nullptr;
    QPlainTextEdit* txtNew_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace fluvanta
