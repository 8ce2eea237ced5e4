#include "printing/plot_settings/forms/Pvx_PlotOpen.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "printing/plot_settings/PlotSettingsDialog.h"

namespace fluvanta {

Pvx_PlotOpen::Pvx_PlotOpen(PlotSettingsDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("Pvx_PlotOpen");
    setWindowTitle(toQString(model_.caption()));
    auto* top = new QHBoxLayout(this);

    auto* leftSide = new QVBoxLayout;
    namedSettings = new QGroupBox("Named Settings");
    auto* nl = new QVBoxLayout(namedSettings);
    CmboListView = new QComboBox;
    CmboListView->setObjectName("CmboListView");
    CmboListView->setEditable(true);
    // A name typed in is no saved setting: it is never added to the list.
    CmboListView->setInsertPolicy(QComboBox::NoInsert);
    List1 = new QListWidget;
    List1->setObjectName("List1");
    nl->addWidget(CmboListView);
    nl->addWidget(List1, 1);
    leftSide->addWidget(namedSettings, 1);
    ObsPic = new QLabel;
    ObsPic->setObjectName("ObsPic");
    ObsPic->setFixedSize(167, 167);  // 2500 twips
    ObsPic->setFrameShape(QFrame::Box);
    leftSide->addWidget(ObsPic);
    top->addLayout(leftSide);

    auto* right = new QVBoxLayout;
    fpProp = new GridView(model_.grid.fpProp);
    fpProp->setObjectName("fpProp");
    fpProp->setMinimumSize(340, 330);
    fpProp->setTabsShown(false);
    right->addWidget(fpProp, 1);
    auto* area = new QGroupBox("Report Area");
    auto* al = new QFormLayout(area);
    auto* spin = new QHBoxLayout;
    txtArea = new QLineEdit;
    txtArea->setReadOnly(true);
    txtArea->setMaximumWidth(40);
    UpDown1 = new QSpinBox;
    UpDown1->setObjectName("UpDown1");
    spin->addWidget(txtArea);
    spin->addWidget(UpDown1);
    spin->addStretch(1);
    al->addRow(spin);
    const char* labels[3] = {"Plot origin &X:", "Plot origin &Y:", "Sca&le 1:"};
    for (int i = 0; i < 3; ++i) {
        PlotCoordBox[i] = new QLineEdit;
        al->addRow(labels[i], PlotCoordBox[i]);
    }
    RotationBox = new QLineEdit;
    al->addRow("&Rotation :", RotationBox);
    right->addWidget(area);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = new QPushButton(toQString(model_.okCaption()));
    Command1->setDefault(true);
    btnCancel = new QPushButton("Cancel");
    buttons->addWidget(Command1);
    buttons->addWidget(btnCancel);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    namedSettings->setVisible(model_.namesVisible());
    ObsPic->setVisible(model_.extentsVisible());
    if (model_.extentsVisible()) {
        obsCanvas_ = std::make_unique<QtCanvas>(ObsPic->width() - 2, ObsPic->height() - 2);
        obsCanvas_->setBackColor(0xFFFFFF);
        obsCanvas_->Cls();
        model_.ObsPic = obsCanvas_.get();
    }
    model_.changed = [this] {
        if (!following_) follow();
    };

    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!following_) model_.List1_Click(row);
    });
    connect(CmboListView, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { model_.CmboListView_Change(i); });
    connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (following_) return;
        model_.UpDown1_Change(v);
        follow();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        fpProp->grid().userEndEdit(true);
        if (model_.Command1_Click()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        model_.btnCancel_Click();
        reject();
    });
    model_.DisplayPlotExtents(model_.CurrentSetting);
    follow();
    resize(model_.namesVisible() ? 620 : 420, 470);
}

Pvx_PlotOpen::~Pvx_PlotOpen() {
    model_.changed = nullptr;
    model_.ObsPic = nullptr;
}

void Pvx_PlotOpen::follow() {
    following_ = true;
    {
        const QSignalBlocker b1(List1), b2(CmboListView), b3(UpDown1);
        if (List1->count() != static_cast<int>(model_.List1.size())) {
            List1->clear();
            for (const std::string& n : model_.List1) List1->addItem(toQString(n));
            CmboListView->clear();
            for (const std::string& n : model_.CmboListView) CmboListView->addItem(toQString(n));
        }
        CmboListView->setCurrentIndex(model_.CmboListIndex);
        if (model_.mode == PlotSettingsDialog::Open) List1->setCurrentRow(model_.CurrentSetting);
        UpDown1->setRange(model_.UpDown1Min, model_.UpDown1Max);
        UpDown1->setValue(model_.UpDown1Value);
        txtArea->setText(toQString(model_.txtArea));
        for (int i = 0; i < 3; ++i) PlotCoordBox[i]->setText(toQString(model_.PlotCoordBox[i]));
        RotationBox->setText(toQString(model_.RotationBox));
    }
    if (obsCanvas_) ObsPic->setPixmap(QPixmap::fromImage(obsCanvas_->image()));
    following_ = false;
}

namespace {
QPointer<QWidget> gOwnerPvxPlotOpen;
}

void InstallPlotSettingsForm(QWidget* owner) {
    gOwnerPvxPlotOpen = owner;
    gShowPlotSettingsDialog = [](PlotSettingsDialog& model) {
        Pvx_PlotOpen form(model, gOwnerPvxPlotOpen ? gOwnerPvxPlotOpen->window() : nullptr);
        if (QWidget* active = QApplication::activeModalWidget()) form.setParent(active, form.windowFlags());
        form.exec();
    };
}

void RemovePlotSettingsForm() {
    gShowPlotSettingsDialog = nullptr;
    gOwnerPvxPlotOpen = nullptr;
}

}  // namespace fluvanta
