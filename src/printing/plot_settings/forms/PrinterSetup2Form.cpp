#include "printing/plot_settings/forms/PrinterSetup2Form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/QtText.h"
#include "printing/plot_settings/PrinterSetup2.h"

namespace fluvanta {

PrinterSetup2Form::PrinterSetup2Form(PrinterSetup2& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("PrinterSetup2");
    setWindowTitle("Print Setup");
    auto* top = new QVBoxLayout(this);
    auto* printer = new QGroupBox("Printer:");
    auto* pg = new QGridLayout(printer);
    PrinterList = new QComboBox;
    Where = new QLabel;
    pg->addWidget(new QLabel("Name:"), 0, 0);
    pg->addWidget(PrinterList, 0, 1);
    pg->addWidget(new QLabel("Where:"), 1, 0);
    pg->addWidget(Where, 1, 1);
    top->addWidget(printer);
    auto* row = new QHBoxLayout;
    auto* paper = new QGroupBox("Paper:");
    auto* ag = new QGridLayout(paper);
    SizeList = new QComboBox;
    SourceList = new QComboBox;
    auto* sizeLabel = new QLabel("Si&ze:");
    sizeLabel->setBuddy(SizeList);
    auto* sourceLabel = new QLabel("&Source:");
    sourceLabel->setBuddy(SourceList);
    ag->addWidget(sizeLabel, 0, 0);
    ag->addWidget(SizeList, 0, 1);
    ag->addWidget(sourceLabel, 1, 0);
    ag->addWidget(SourceList, 1, 1);
    row->addWidget(paper);
    auto* orient = new QGroupBox("Orientation:");
    auto* og = new QVBoxLayout(orient);
    OrientOpt1 = new QRadioButton("P&ortrait");
    OrientOpt2 = new QRadioButton("&Landscape");
    og->addWidget(OrientOpt1);
    og->addWidget(OrientOpt2);
    row->addWidget(orient);
    top->addLayout(row);
    auto* other = new QGroupBox("Other:");
    auto* xg = new QHBoxLayout(other);
    xg->addWidget(new QLabel("Print Quality:"));
    prQuality = new QComboBox;
    for (const auto& [name, value] : PrinterSetup2::Qualities()) prQuality->addItem(toQString(name), value);
    xg->addWidget(prQuality);
    const char* colours[] = {"Colour", "Monochrome", "Grey Scale"};
    for (int i = 0; i < 3; ++i) {
        optColour[i] = new QRadioButton(colours[i]);
        xg->addWidget(optColour[i]);
    }
    top->addWidget(other);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton("OK");
    CancelButton = new QPushButton("&Cancel");
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    top->addLayout(buttons);

    connect(PrinterList, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        takeControls();
        model_.PrinterList_Click(i);
        follow();
    });
    connect(OrientOpt1, &QRadioButton::clicked, this, [this] { model_.orientation = 1, model_.OrientOpt_Click(1); });
    connect(OrientOpt2, &QRadioButton::clicked, this, [this] { model_.orientation = 2, model_.OrientOpt_Click(2); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        takeControls();
        model_.OKButton_Click();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        model_.CancelButton_Click();
        reject();
    });
    follow();
}

void PrinterSetup2Form::takeControls() {
    model_.sizeIndex = SizeList->currentIndex();
    model_.sourceIndex = SourceList->currentIndex();
    model_.qualityIndex = prQuality->currentIndex();
    for (int i = 0; i < 3; ++i)
        if (optColour[i]->isChecked()) model_.colourOption = i;
}

void PrinterSetup2Form::follow() {
    const QSignalBlocker b1(PrinterList), b2(SizeList), b3(SourceList);
    PrinterList->clear();
    for (const std::string& n : model_.PrinterNames) PrinterList->addItem(toQString(n));
    PrinterList->setCurrentIndex(model_.printerIndex);
    Where->setText(toQString(model_.whereText));
    SizeList->clear();
    for (const PaperInfo& p : model_.SizeList) SizeList->addItem(toQString(p.name), p.number);
    SizeList->setCurrentIndex(model_.sizeIndex);
    SourceList->clear();
    for (const BinInfo& b : model_.SourceList) SourceList->addItem(toQString(b.name), b.code);
    SourceList->setCurrentIndex(model_.sourceIndex);
    OrientOpt1->setChecked(model_.orientation != 2);
    OrientOpt2->setChecked(model_.orientation == 2);
    prQuality->setCurrentIndex(model_.qualityIndex);
    optColour[std::clamp(model_.colourOption, 0, 2)]->setChecked(true);
    OKButton->setEnabled(model_.okEnabled);
}

namespace {
QPointer<QWidget> gSetupOwner;
}

void InstallPrinterSetupForm(QWidget* owner) {
    gSetupOwner = owner;
    InstallPrinterSetup2();
    gShowPrinterSetup2 = [](PrinterSetup2& model) {
        PrinterSetup2Form form(model, gSetupOwner);
        form.exec();
    };
}

void RemovePrinterSetupForm() {
    RemovePrinterSetup2();
    gSetupOwner = nullptr;
}

}  // namespace fluvanta
