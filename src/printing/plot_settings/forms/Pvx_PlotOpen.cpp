#include "printing/plot_settings/forms/Pvx_PlotOpen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "printing/plot_settings/PlotSettingsDialog.h"

namespace fluvanta {

Pvx_PlotOpen::Pvx_PlotOpen(PlotSettingsDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("Pvx_PlotOpen");
    setWindowTitle(toQString(model_.caption()));
    auto* top = new QHBoxLayout(this);
    auto* names = new QGroupBox("Named Settings");
    auto* nl = new QVBoxLayout(names);
    List1 = new QListWidget;
    for (const std::string& n : model_.names()) List1->addItem(toQString(n));
    nl->addWidget(List1);
    top->addWidget(names);
    auto* right = new QVBoxLayout;
    details = new QLabel;
    details->setMinimumWidth(320);
    details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    right->addWidget(details, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Command1 = new QPushButton(toQString(model_.okCaption()));
    btnCancel = new QPushButton("Cancel");
    buttons->addWidget(Command1);
    buttons->addWidget(btnCancel);
    right->addLayout(buttons);
    top->addLayout(right, 1);
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.List1_Click(row);
        showSetting();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (model_.Command1_Click()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        model_.btnCancel_Click();
        reject();
    });
    List1->setCurrentRow(0);
    showSetting();
}

void Pvx_PlotOpen::showSetting() {
    const PlotSetting& s = model_.chosen();
    QString t = "Name: " + toQString(model_.names()[model_.CurrentSetting]) + "\n";
    t += "Printer: " + toQString(s.DeviceName + " on " + s.Port) + "\n";
    t += "Orientation: " + QString(s.Orientation == 2 ? "Landscape" : "Portrait") + "\n";
    t += "Banner: " + toQString(s.BannerDetails) + "\n";
    for (int i = 0; i < 3; ++i) t += QString("Title %1: ").arg(i + 1) + toQString(s.Titles[i]) + "\n";
    t += "Drawing Number: " + toQString(s.DrawingNumber) + "\n";
    t += QString("Plot windows: %1").arg(s.WindowCount);
    details->setText(t);
}

namespace {
QPointer<QWidget> gOwner;
}

void InstallPlotSettingsForm(QWidget* owner) {
    gOwner = owner;
    gShowPlotSettingsDialog = [](PlotSettingsDialog& model) {
        Pvx_PlotOpen form(model, gOwner ? gOwner->window() : nullptr);
        if (QWidget* active = QApplication::activeModalWidget()) form.setParent(active, form.windowFlags());
        form.exec();
    };
}

void RemovePlotSettingsForm() {
    gShowPlotSettingsDialog = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta
