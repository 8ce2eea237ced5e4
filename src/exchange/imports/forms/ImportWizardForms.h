#pragma once
// The two column import windows: Pvx_ImportAscii (File > Import XLS and the
// delimited text wizard: columns onto the Nodes and Pipes sheets) and
// Pvx_ImportExcell (a workbook's columns onto a report's grid, such as the
// IDF table). Thin: the pages, buttons and copying are
// exchange/imports/AsciiImportWizard.h and ExcelColumnImport.h.
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "exchange/imports/AsciiImportWizard.h"
#include "exchange/imports/ExcelColumnImport.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QWidget;

namespace fluvanta {
class Grid;
class GridView;
}  // namespace fluvanta

namespace fluvanta::forms {

class Pvx_ImportAscii : public QDialog {
    Q_OBJECT
public:
    // `typeofImport`: 1 delimited text, 2 Excel workbook.
    Pvx_ImportAscii(QWidget* owner, int typeofImport);
    ~Pvx_ImportAscii() override;
    AsciiImportWizard& logic() { return logic_; }
    Grid* masterGrid = nullptr;

    // The form's controls read into the logic (parse options, mapping), and
    // the logic's state shown (title, page, buttons, texts).
    void pullOptions();
    void pullMapping();
    void showState();
    // The mapping page refilled from the source grid (row boxes, lists).
    void fillMapping();

    // Button actions (also for tests).
    void clickFileOpen();
    void clickNext();
    void clickBack();
    void clickFinish();
    void clickCancel();
    void clickRefresh();

    QStackedWidget* pages = nullptr;
    QGroupBox* frameLocate = nullptr;
    QGroupBox* frameParse = nullptr;
    QGroupBox* frameMapping = nullptr;
    QToolButton* btnFileOpen = nullptr;
    QLabel* lblSrcFile = nullptr;
    QPlainTextEdit* txtSrcSample = nullptr;
    QLabel* lblPreview = nullptr;
    std::array<QRadioButton*, 2> optCellDelim{};
    QGroupBox* frameTextQual = nullptr;
    std::array<QRadioButton*, 2> optTextQual{};
    std::array<QRadioButton*, 5> optDelim{};
    QLineEdit* txtDelim = nullptr;
    std::array<QRadioButton*, 2> optHdr{};
    QLabel* lblHdrRow = nullptr;
    QLineEdit* txtHdr = nullptr;
    QPushButton* btnRefresh = nullptr;
    GridView* importGrid = nullptr;
    GridView* sourceGrid = nullptr;
    QPushButton* btnFontUp = nullptr;
    QPushButton* btnFontDown = nullptr;
    QCheckBox* chkNodes = nullptr;
    QCheckBox* chkPipes = nullptr;
    QLineEdit* txtNstartrow = nullptr;
    QLineEdit* txtNstoprow = nullptr;
    QLineEdit* txtPstartrow = nullptr;
    QLineEdit* txtPstoprow = nullptr;
    std::array<QComboBox*, 7> cboNcolumn{};
    std::array<QComboBox*, 5> cboPcolumn{};
    QCheckBox* chkNappend = nullptr;
    QCheckBox* chkPappend = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* OKButton = nullptr;
    QStatusBar* StatusBar = nullptr;

    // Esc: as Cancel.
    void reject() override;

private:
    void buildLocate();
    void buildParse();
    void buildMapping();
    AsciiImportWizard logic_;
};

class Pvx_ImportExcell : public QDialog {
    Q_OBJECT
public:
    Pvx_ImportExcell(QWidget* owner, int numMapFields = 2);
    ~Pvx_ImportExcell() override;
    ExcelColumnImport& logic() { return logic_; }
    Grid* masterGrid = nullptr;

    void pullMapping();
    void showState();
    void fillMapping();
    void clickFileOpen();
    void clickFinish();
    void clickCancel();

    QToolButton* btnFileOpen = nullptr;
    QLabel* lblSrcFile = nullptr;
    QGroupBox* frameMap = nullptr;
    GridView* sourceGrid = nullptr;
    QPushButton* btnFontUp = nullptr;
    QPushButton* btnFontDown = nullptr;
    QGroupBox* frameFields = nullptr;
    std::vector<QLabel*> lblHead;
    std::vector<QComboBox*> myFields;
    QLineEdit* txtNstartrow = nullptr;
    QLineEdit* txtNstoprow = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ExcelColumnImport logic_;
};

// Installs the File > Import wizard commands of the main window (and the
// workbook column import other windows call).
void InstallImportWizardForms(QWidget* owner);
void RemoveImportWizardForms();

}  // namespace fluvanta::forms
