#pragma once
// "Printing...": the plan print's dialog. A thin face over PlotDialog
// (printing/plot_dialog/PlotDialog.h): printer, paper and orientation, the
// banner, the plot window and its print area, and the page preview drawn by
// the plan page renderer. Runs modal until Print, Set Print Area... or Cancel.
#include <QDialog>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "plan/drawing/RedrawPlan.h"
#include "printing/plan/PlanPage.h"
#include "common/commands/Module.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fluvanta {

class PlotDialog;
struct PagePreviewPicture;
class QtCanvas;
class Grid;

class Pvx_Plot : public QDialog, public PlanPagePreview {
public:
    Pvx_Plot(PlotDialog& model, const Grid* grid, const PlanLayerSwitches& show, QWidget* parent);
    ~Pvx_Plot() override;

    QComboBox* PrinterList = nullptr;
    QComboBox* SizeList = nullptr;
    QRadioButton* OrientOpt1 = nullptr;
    QRadioButton* OrientOpt2 = nullptr;
    QPushButton* btnSetup = nullptr;
    QComboBox* cboBanner = nullptr;
    QLabel* CustomBannerPath = nullptr;
    QComboBox* cboList = nullptr;
    QLabel* PrintAreaLabel = nullptr;
    QPushButton* SetPrintAreaButton = nullptr;
    QCheckBox* PlotPointsCheck = nullptr;
    QCheckBox* chkShowPreview = nullptr;
    QLabel* PaperPic = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* btnBanner = nullptr;      // "Edit"
    QPushButton* btnBannerPath = nullptr;  // "..."
    QPushButton* btnPreview = nullptr;     // "Full Preview"

    // The page preview as last drawn.
    const QImage& previewImage() const { return preview_; }

    // PlanPagePreview
    Canvas* previewPicture(int index) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys no control takes go to the suite's function keys (F8 Varnel ...).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void follow();
    void drawPreview();

    PlotDialog& model_;
    const Grid* grid_;
    PlanLayerSwitches show_;
    bool following_ = false;
    bool activated_ = false;
    std::unique_ptr<QtCanvas> plotPicture_;
    QImage preview_;
    // Where the page and its window pictures lie on PaperPic's picture.
    std::vector<QRect> windowRects_;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    QPoint imageOffset_;
    int pressedWindow_ = -1;
    // The page as last drawn and what it was drawn from: the plan is drawn
    // again only when something it shows has changed, not at every click.
    std::unique_ptr<PagePreviewPicture> page_;
    std::string pageKey_;
};

// Installs the dialog as the plan print's (owner: the main window).
void InstallPlotForms(QWidget* owner);
void RemovePlotForms();
// Loads them for its lifetime.
using PlotFormsModule = Module<InstallPlotForms, RemovePlotForms>;

}  // namespace fluvanta
