#pragma once
// "Text Styles" (FontsDlg) and "Margins" (MarginsDlg): faces of
// TextStylesDialog and MarginsDialog (printing/plot_settings).
#include <QDialog>

#include <array>
#include "common/commands/Module.h"

class QEvent;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace fluvanta {

class TextStylesDialog;
class MarginsDialog;

class FontsDlg : public QDialog {
public:
    FontsDlg(TextStylesDialog& model, QWidget* parent);
    QListWidget* StylesList = nullptr;
    QGroupBox* StyleFrame = nullptr;
    QLabel* PurposeLabel = nullptr;
    QLabel* FontLabel = nullptr;
    QPushButton* ChangeButton = nullptr;
    QLineEdit* SampleText = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;
    // The form sees every key before its controls: a released key goes to
    // the suite's function keys (F8 Varnel and so on).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showStyle();
    void keyUp(const QKeyEvent& event);
    TextStylesDialog& model_;
};

class MarginsDlg : public QDialog {
public:
    MarginsDlg(MarginsDialog& model, QWidget* parent);
    std::array<QLineEdit*, 4> NumberBox{};
    std::array<QRadioButton*, 3> footerOption{};
    QLineEdit* FooterBox = nullptr;
    QPushButton* footerButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    // As in Text Styles: a released key goes to the suite's function keys.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    MarginsDialog& model_;
    QFrame* footer_ = nullptr;
};

// Installs the Text Styles dialog's face (owner: the main window).
void InstallStyleDialogForms(QWidget* owner);
void RemoveStyleDialogForms();
// Loads them for its lifetime.
using StyleDialogFormsModule = Module<InstallStyleDialogForms, RemoveStyleDialogForms>;

}  // namespace fluvanta
