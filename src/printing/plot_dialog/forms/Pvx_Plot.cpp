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

#include "plan/PlanDisplayState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "printing/plan/PrintPlan.h"
#include "printing/plot_dialog/PlotDialog.h"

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
    bg->addWidget(cboBanner, 0, 0, 1, 2);
    bg->addWidget(new QLabel("Path:"), 1, 0);
    bg->addWidget(CustomBannerPath, 1, 1);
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
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    left->addLayout(buttons);

    auto* previewBox = new QGroupBox("Preview");
    auto* vg = new QVBoxLayout(previewBox);
    PaperPic = new QLabel;
    PaperPic->setObjectName("PaperPic");
    PaperPic->setMinimumSize(560, 560);
    PaperPic->setAlignment(Qt::AlignCenter);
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
    connect(PlotPointsCheck, &QCheckBox::toggled, this, [this](bool on) { model_.PlotPointsCheck = on; });
    connect(chkShowPreview, &QCheckBox::toggled, this, [this](bool on) {
        model_.chkShowPreview = on;
        follow();
    });
    connect(btnSetup, &QPushButton::clicked, this, [this] {
        const QPoint at = mapToGlobal(QPoint(0, 0));
        model_.btnSetup_Click(at.x() * 15.f, at.y() * 15.f);
    });
    connect(SetPrintAreaButton, &QPushButton::clicked, this, [this] {
        model_.SetPrintAreaButton_Click();
        accept();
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

void Pvx_Plot::drawPreview() {
    const PagePreviewLayout layout = PreviewLayout();
    const QSize room = PaperPic->size().expandedTo(QSize(560, 560)) - QSize(16, 16);
    if (layout.paper.width <= 0 || layout.paper.height <= 0) {
        PaperPic->clear();
        return;
    }
    const double k = std::min(room.width() / layout.paper.width, room.height() / layout.paper.height);
    const int pw = std::max(1, int(layout.paper.width * k)), ph = std::max(1, int(layout.paper.height * k));
    preview_ = QImage(pw + 8, ph + 8, QImage::Format_RGB32);
    preview_.fill(QColor(128, 128, 128));
    QPainter painter(&preview_);
    painter.fillRect(QRect(4, 4, pw, ph), Qt::white);
    painter.setPen(QPen(QColor(192, 192, 192), 1, Qt::DashLine));
    painter.drawRect(QRectF(4 + layout.page.left * k, 4 + layout.page.top * k, layout.page.width * k,
                            layout.page.height * k));
    for (const auto& [index, box] : layout.boxes) {
        const QRectF r(4 + box.left * k, 4 + box.top * k, box.width * k, box.height * k);
        if (model_.chkShowPreview && grid_ && r.width() >= 2 && r.height() >= 2) {
            plotPicture_ = std::make_unique<QtCanvas>(int(r.width()), int(r.height()));
            plotPicture_->setBackColor(0xFFFFFF);
            plotPicture_->Cls();
            gPlotDialogPreview = this;
            DrawPlanPage(this, *grid_, gShowOrder, show_, index, "");
            painter.drawImage(r.topLeft(), plotPicture_->image());
            plotPicture_.reset();
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(r);
    }
    painter.end();
    PaperPic->setPixmap(QPixmap::fromImage(preview_));
}

namespace {
QPointer<QWidget> gOwner;
}

void InstallPlotForms(QWidget* owner) {
    gOwner = owner;
    gShowPlotDialog = [](PlotDialog& d) {
        // The grid and switches come with the run: the hook hands them in
        // through the context the print command was given.
        Pvx_Plot dialog(d, gPlotDialogGrid, gPlotDialogShow, gOwner);
        dialog.exec();
        if (d.visible && d.okTag.empty() && d.setPrintAreaTag.empty()) d.CancelButton_Click();
    };
}

void RemovePlotForms() {
    gShowPlotDialog = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta
