#include "printing/plot_dialog/forms/Pvx_Plot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "common/dialogs/DialogState.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/display/PlanDisplayState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "printing/plan/PrintPlan.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_dialog/forms/PagePreview.h"
#include "printing/plot_dialog/forms/Pvx_PPV.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <sstream>

#include "common/printing/PrintingState.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

Pvx_Plot::Pvx_Plot(PlotDialog& model, const Grid* grid, const PlanLayerSwitches& show, QWidget* parent)
    : QDialog(parent), model_(model), grid_(grid), show_(show) {
    setObjectName("Pvx_Plot");
    setWindowTitle("Printing...");
    auto* top = new QHBoxLayout(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu("&File");
    file->addAction("&Open", this, [this] {
        model_.MMNU_File_Open_Click();
        follow();
    });
    file->addAction("&Save", this, [this] { model_.MMNU_File_Save_Click(); });
    file->addSeparator();
    file->addAction("&Close", this, [this] {
        model_.CancelButton_Click();
        reject();
    });
    top->setMenuBar(menu);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    auto* printer = new QGroupBox("&Printer");
    auto* pg = new QGridLayout(printer);
    PrinterList = new QComboBox;
    PrinterList->setObjectName("PrinterList");
    SizeList = new QComboBox;
    SizeList->setObjectName("SizeList");
    pg->addWidget(PrinterList, 0, 0, 1, 2);
    pg->addWidget(new QLabel("Paper Size"), 1, 0);
    pg->addWidget(SizeList, 1, 1);
    auto* orient = new QGroupBox("Orientation");
    auto* og = new QHBoxLayout(orient);
    OrientOpt1 = new QRadioButton("Portrait");
    OrientOpt2 = new QRadioButton("Landscape");
    og->addWidget(OrientOpt1);
    og->addWidget(OrientOpt2);
    pg->addWidget(orient, 2, 0, 1, 2);
    btnSetup = new QPushButton("Setup");
    pg->addWidget(btnSetup, 3, 1);
    left->addWidget(printer);

    auto* banner = new QGroupBox("Banner");
    auto* bg = new QGridLayout(banner);
    cboBanner = new QComboBox;
    cboBanner->setObjectName("cboBanner");
    CustomBannerPath = new QLabel;
    CustomBannerPath->setWordWrap(true);
    btnBanner = new QPushButton("Edit");
    btnBannerPath = new QPushButton("...");
    btnBannerPath->setMaximumWidth(32);
    bg->addWidget(cboBanner, 0, 0, 1, 2);
    bg->addWidget(btnBanner, 0, 2);
    bg->addWidget(new QLabel("Path:"), 1, 0);
    bg->addWidget(CustomBannerPath, 1, 1);
    bg->addWidget(btnBannerPath, 1, 2);
    left->addWidget(banner);

    auto* area = new QGroupBox("Print Area");
    auto* ag = new QVBoxLayout(area);
    cboList = new QComboBox;
    cboList->setObjectName("cboList");
    PrintAreaLabel = new QLabel;
    PrintAreaLabel->setObjectName("PrintAreaLabel");
    SetPrintAreaButton = new QPushButton("Set Print Area...");
    PlotPointsCheck = new QCheckBox("Draw all p&oints");
    ag->addWidget(cboList);
    ag->addWidget(PrintAreaLabel);
    ag->addWidget(SetPrintAreaButton);
    ag->addWidget(PlotPointsCheck);
    left->addWidget(area);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton("Print");
    OKButton->setDefault(true);
    CancelButton = new QPushButton("Cancel");
    btnPreview = new QPushButton("Full Preview");
    btnPreview->setVisible(false);  // laid out but never offered
    buttons->addWidget(btnPreview);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    left->addLayout(buttons);

    auto* previewBox = new QGroupBox("Preview");
    auto* vg = new QVBoxLayout(previewBox);
    PaperPic = new QLabel;
    PaperPic->setObjectName("PaperPic");
    PaperPic->setMinimumSize(560, 560);
    PaperPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaperPic->installEventFilter(this);
    chkShowPreview = new QCheckBox("Show Points");
    vg->addWidget(PaperPic, 1);
    vg->addWidget(chkShowPreview);
    top->addWidget(previewBox, 1);

    model_.previewChanged = [this] {
        if (!following_) follow();
    };
    connect(PrinterList, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.PrinterList_Click(i); });
    connect(SizeList, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.SizeList_Click(i); });
    connect(OrientOpt1, &QRadioButton::clicked, this, [this] { model_.OrientOpt_Click(1); });
    connect(OrientOpt2, &QRadioButton::clicked, this, [this] { model_.OrientOpt_Click(2); });
    connect(cboBanner, qOverload<int>(&QComboBox::activated), this,
            [this](int) { model_.cboBanner_Click(fromQString(cboBanner->currentText())); });
    connect(cboList, qOverload<int>(&QComboBox::activated), this, [this](int i) { model_.cboList_Click(i); });
    connect(PlotPointsCheck, &QCheckBox::toggled, this, [this](bool on) {
        model_.PlotPointsCheck = on;
        follow();
    });
    connect(chkShowPreview, &QCheckBox::toggled, this, [this](bool on) {
        model_.chkShowPreview = on;
        follow();
    });
    connect(btnSetup, &QPushButton::clicked, this, [this] {
        const QPoint at = mapToGlobal(QPoint(0, 0));
        model_.btnSetup_Click(at.x() * 15.f, at.y() * 15.f);
    });
    connect(btnBanner, &QPushButton::clicked, this, [this] { model_.btnBanner_Click(); });
    connect(btnBannerPath, &QPushButton::clicked, this, [this] { model_.MNU_Banner_Path_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] {
        if (model_.btnPreview_Click()) accept();
        else follow();
    });
    connect(SetPrintAreaButton, &QPushButton::clicked, this, [this] {
        model_.SetPrintAreaButton_Click();
        if (!model_.setPrintAreaTag.empty()) accept();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (model_.OKButton_Click()) accept();
        else if (model_.focusSetPrintArea) SetPrintAreaButton->setFocus();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        model_.CancelButton_Click();
        reject();
    });
    resize(1024, 720);
    follow();
}

Pvx_Plot::~Pvx_Plot() {
    model_.previewChanged = nullptr;
    if (gPlotDialogPreview == this) gPlotDialogPreview = nullptr;
}

void Pvx_Plot::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!activated_) {
        activated_ = true;
        model_.Form_Activate();
        follow();
    }
}

void Pvx_Plot::follow() {
    following_ = true;
    {
        const QSignalBlocker b1(PrinterList), b2(SizeList), b3(cboBanner), b4(cboList), b5(PlotPointsCheck),
            b6(chkShowPreview);
        PrinterList->clear();
        for (const std::string& p : model_.PrinterList) PrinterList->addItem(toQString(p));
        PrinterList->setCurrentIndex(model_.printerIndex);
        SizeList->clear();
        for (const PaperInfo& p : model_.SizeList) SizeList->addItem(toQString(p.name), p.number);
        SizeList->setCurrentIndex(model_.sizeIndex);
        OrientOpt1->setChecked(model_.Orientation != 2);
        OrientOpt2->setChecked(model_.Orientation == 2);
        cboBanner->clear();
        for (const std::string& b : model_.cboBannerList) cboBanner->addItem(toQString(b));
        cboBanner->setCurrentText(toQString(model_.cboBanner));
        CustomBannerPath->setText(toQString(model_.CustomBannerPath));
        cboList->clear();
        for (const std::string& s : model_.cboListEntries()) cboList->addItem(toQString(s));
        cboList->setCurrentIndex(model_.PlotWindow);
        PrintAreaLabel->setText(toQString(model_.PrintAreaLabel));
        PlotPointsCheck->setChecked(model_.PlotPointsCheck);
        chkShowPreview->setChecked(model_.chkShowPreview);
        OKButton->setEnabled(model_.printEnabled);
    }
    drawPreview();
    following_ = false;
}

Canvas* Pvx_Plot::previewPicture(int index) { return index == 0 ? plotPicture_.get() : nullptr; }

namespace {
// Everything the page picture is drawn from.
std::string PageKey(const PlotDialog& d, QSize room, const Grid* grid, const BannerNoteTexts& t) {
    std::ostringstream k;
    k.precision(17);
    k << room.width() << ' ' << room.height() << ' ' << d.mPageWidth << ' ' << d.mPageHeight << ' ' << gPageWidth
      << ' ' << gPageHeight << '|' << d.CustomBannerLabel() << '|' << d.Plot_Count << ' ' << d.chkShowPreview << ' '
      << d.PlotPointsCheck << ' ' << gTwipsPerUnit << '|';
    for (const PlotWindowRecord& w : gPlotWindows)
        k << w.OriginX << ',' << w.OriginY << ',' << w.Rotation << ',' << w.Scale << ';';
    for (const std::int16_t code : gShowOrder) k << code << ',';
    if (grid) k << '|' << grid->changeStamp(kNodesSheet) << ' ' << grid->changeStamp(kPipesSheet);
    k << '|' << t.DrawingNum << '|' << t.ClientData << '|' << t.BannerDatum << '|' << t.Bannergrid << '|'
      << t.BannerIssue << '|' << t.BannerSurveyor;
    for (const std::string& s : t.Title) k << '|' << s;
    for (const std::string& s : t.NotesData) k << '|' << s;
    return k.str();
}
}  // namespace

void Pvx_Plot::drawPreview() {
    const QSize room = PaperPic->size().expandedTo(QSize(560, 560)) - QSize(4, 4);
    const BannerNoteTexts texts = NoteTextsOf(model_);
    gPlotDialogPreview = this;
    const std::string key = PageKey(model_, room, grid_, texts);
    if (!page_ || key != pageKey_) {
        page_ = std::make_unique<PagePreviewPicture>(
            DrawPagePreviewImage(model_, room, grid_, show_, texts, model_.chkShowPreview, std::nullopt));
        pageKey_ = key;
    }
    const PagePreviewPicture& pic = *page_;
    preview_ = MarkCurrentWindow(pic, model_.PlotWindow);
    windowRects_ = pic.windows;
    scaleLeft_ = pic.scaleLeft;
    scaleTop_ = pic.scaleTop;
    scaleWidth_ = pic.scaleWidth;
    scaleHeight_ = pic.scaleHeight;
    PaperPic->setPixmap(QPixmap::fromImage(preview_));
}

void Pvx_Plot::keyPressEvent(QKeyEvent* e) {
    if (const std::int16_t code = forms::runtimeKeyCode(*e)) DialogKeyUp(code, forms::runtimeShift(*e));
    QDialog::keyPressEvent(e);
}

bool Pvx_Plot::eventFilter(QObject* watched, QEvent* event) {
    if (watched != PaperPic || preview_.isNull()) return QDialog::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    int hit = -1;
    for (std::size_t i = 0; i < windowRects_.size(); ++i)
        if (windowRects_[i].contains(at)) hit = static_cast<int>(i);
    if (event->type() == QEvent::MouseButtonPress) {
        pressedWindow_ = hit;
        if (hit >= 0) {
            model_.ObsPreview_MouseDown(hit);
        } else {
            const double x = scaleLeft_ + at.x() * scaleWidth_ / preview_.width();
            const double y = scaleTop_ + at.y() * scaleHeight_ / preview_.height();
            model_.PaperPic_MouseDown(x, y);
            follow();
        }
        return true;
    }
    // A click on a window's picture: that window's print area is chosen on the plan.
    if (hit >= 0 && hit == pressedWindow_) {
        model_.ObsPreview_Click(hit);
        if (!model_.setPrintAreaTag.empty()) accept();
    }
    pressedWindow_ = -1;
    return true;
}

namespace {
QPointer<QWidget> gOwnerPvxPlot;
}

void InstallPlotForms(QWidget* owner) {
    gOwnerPvxPlot = owner;
    gShowPlotDialog = [](PlotDialog& d) {
        // The grid and switches come with the run: the hook hands them in
        // through the context the print command was given.
        d.parentGrid = gPlotDialogGrid;
        Pvx_Plot dialog(d, gPlotDialogGrid, gPlotDialogShow, gOwnerPvxPlot);
        InstallFullPreviewForm(&dialog, d, gPlotDialogGrid, gPlotDialogShow);
        dialog.exec();
        if (d.visible && d.okTag.empty() && d.setPrintAreaTag.empty()) d.CancelButton_Click();
        gShowFullPreview = nullptr;
    };
}

void RemovePlotForms() {
    gShowPlotDialog = nullptr;
    gOwnerPvxPlot = nullptr;
}

}  // namespace fluvanta
