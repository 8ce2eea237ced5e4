#pragma once
// "Print Setup": the face of PrinterSetup2 (printing/plot_settings).
#include <QDialog>
#include "common/commands/Module.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fluvanta {

class PrinterSetup2;

class PrinterSetup2Form : public QDialog {
public:
    PrinterSetup2Form(PrinterSetup2& model, QWidget* parent);

    QComboBox* PrinterList = nullptr;
    QLabel* Where = nullptr;
    QComboBox* SizeList = nullptr;
    QComboBox* SourceList = nullptr;
    QRadioButton* OrientOpt1 = nullptr;
    QRadioButton* OrientOpt2 = nullptr;
    QComboBox* prQuality = nullptr;
    QRadioButton* optColour[3] = {};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void follow();
    void takeControls();
    PrinterSetup2& model_;
};

// Installs the Print Setup dialog and its face (owner: the main window).
void InstallPrinterSetupForm(QWidget* owner);
void RemovePrinterSetupForm();
// Loads them for its lifetime.
using PrinterSetupFormModule = Module<InstallPrinterSetupForm, RemovePrinterSetupForm>;

}  // namespace fluvanta
