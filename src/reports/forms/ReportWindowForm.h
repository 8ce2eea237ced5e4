#pragma once
// The Qt face of every print-preview report window: the page preview with
// its zoom and pan toolbar, the page list, the printer and paper frame, the
// print range, the plot scale lists, the compass tick, the class and type
// exclusion lists, the Print button and the status bar.
//
// A thin base over the window's logic (reports/framework/ReportWindow.h),
// which the derived window owns: the form shows what the logic's controls
// hold (controlsChanged), hands every choice back to the logic's handlers,
// and redraws the preview from the logic's PreviewPage whenever the logic
// asks for a layout (Form_Resize). A derived window adds its own controls to
// `optionsBox` and fills the page list (fillPageList).
#include <QLabel>
#include <QMainWindow>

#include <functional>
#include <vector>

#include "reports/framework/ReportWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace fluvanta::forms {

// The preview picture: shows the page image and reports the mouse in page
// twips (button 1 left, 2 right).
class PreviewPicture : public QLabel {
public:
    explicit PreviewPicture(QWidget* parent);
    std::function<void(bool down, int button, double x, double y)> mouse;
    double pageWidth = 1, pageHeight = 1;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void report(bool down, QMouseEvent* e);
};

class ReportWindowForm : public QMainWindow, public reports::ReportWindowView {
    Q_OBJECT
public:
    ReportWindowForm(reports::ReportWindow& logic, QWidget* parent = nullptr);
    ~ReportWindowForm() override;

    reports::ReportWindow& logic() { return logic_; }

    // Runs the window's set-up (its load) and its first activation: the
    // logic's RunSetup, the page list, then loadingWindow cleared and the
    // printer choice applied, the first page shown.
    void load();

    // ---- controls, by their names ----------------------------------------------
    QToolBar* Toolbar1 = nullptr;
    QAction* zoomin = nullptr;
    QAction* zoomout = nullptr;
    QAction* pan = nullptr;
    QLineEdit* zoomBox = nullptr;
    QTreeWidget* lvPages = nullptr;
    QScrollArea* framePreview = nullptr;
    PreviewPicture* picPreview = nullptr;
    QGroupBox* frameSelectedPrinter = nullptr;
    QComboBox* PrinterList = nullptr;
    QLabel* Label4_1 = nullptr;
    QComboBox* SizeList = nullptr;
    QComboBox* SourceList = nullptr;
    QRadioButton* OrientOpt1 = nullptr;
    QRadioButton* OrientOpt2 = nullptr;
    QLabel* OrientImage = nullptr;
    QComboBox* cboPrintRange = nullptr;
    QLineEdit* txtPrintPages = nullptr;
    QGroupBox* framePlotScale = nullptr;
    QComboBox* cboScale = nullptr;
    QComboBox* cboNearest = nullptr;
    QGroupBox* optionsBox = nullptr;  // the window's own options
    QCheckBox* chkShowCompass = nullptr;
    QTreeWidget* exclPipeClassesLV = nullptr;
    QTreeWidget* exclPipeTypesLV = nullptr;
    QTreeWidget* exclNodeClassesLV = nullptr;
    QTreeWidget* exclNodeTypesLV = nullptr;
    QPushButton* OKButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The page shown: the selected row of the page list (1-based), 1 when
    // none is selected, 0 when the list is empty.
    int currentPage() const;
    std::vector<int> selectedPages() const;

    // ---- ReportWindowView --------------------------------------------------------
    void Form_Resize() override;
    void focusPageList() override;
    void controlsChanged() override;
    void setHourglass(bool on) override;

    // The Print button: the pages of the print range on the current printer.
    // False when nothing was printed (a refused page text, no page).
    virtual bool printRange();

protected:
    // For a window whose logic dies before this base: the logic forgets the
    // view and no signal of the window's controls reaches it any more.
    void detachLogic();
    // Fills lvPages with one row per page ("Pg" and the window's own columns).
    virtual void fillPageList();
    // The exclusion members changed by a tick: the window refreshes its report.
    virtual void exclusionsChanged() {}
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's size as designed (pixels): the least it opens at where the
    // screen has room.
    QSize designedSize;
    // A window that takes its first place itself says so before the first
    // show, and is then not placed over its owner.
    void takePlaceItself() { placed_ = true; }
    // Draws the current page on the preview (nothing while loading).
    void redrawPreview();
    // The current page was drawn on the preview: what its drawing wrote into
    // the window's own labels is shown.
    virtual void previewDrawn() {}

private:
    // Opens over the owner: its rectangle less 250 twips all round, at least
    // the designed size, wholly on the owner's screen.
    void placeOverOwner();
    void buildControls();
    void syncList(QComboBox* box, const reports::ListControl& list);
    void syncExclusions(QTreeWidget* view, const reports::ExclusionList& list);
    void exclusionClicked(QTreeWidget* view, QTreeWidgetItem* item);
    void previewMouse(bool down, int button, double x, double y);

    reports::ReportWindow& logic_;
    bool syncing_ = false;
    bool attached_ = true;
    bool placed_ = false;
};

}  // namespace fluvanta::forms
