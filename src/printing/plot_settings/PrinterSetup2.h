#pragma once
// "Print Setup": the program-wide choice of printer, paper size and source,
// orientation, print quality and colour mode. ShowPrinterSetup
// (common/printing/PrinterSetup.h) loads it, presets it from the current
// printer, shows it and applies the choice. OK records the choice in the
// printer globals and, when asked, the paper in fluvanta.ini
// [PRINTER DATA]. The Qt form (forms/PrinterSetup2Form) shows it.
#include <functional>
#include <string>
#include <vector>

#include "common/printing/PrinterSetup.h"
#include "platform/printer/Paper.h"

namespace fluvanta {

class PrinterSetup2 : public PrintSetupDialog {
public:
    PrinterSetup2();  // the load handler

    // ---- the controls, as the form shows them ---------------------------------
    std::vector<std::string> PrinterNames, PrinterPorts;
    int printerIndex = -1;
    std::string whereText;  // Label4(1): the chosen printer's port
    std::vector<PaperInfo> SizeList;
    int sizeIndex = -1;
    std::vector<BinInfo> SourceList;
    int sourceIndex = -1;
    int orientation = 1;  // the option selected
    int orientImage = 0;  // the picture shown (0 none)
    // "High" -4, "Medium" -3, "Low" -2, "Draft" -1.
    static const std::vector<std::pair<std::string, int>>& Qualities();
    int qualityIndex = 0;
    int colourOption = 0;  // 0 colour, 1 monochrome, 2 grey scale
    bool okEnabled = true;
    bool writeIt = false;
    bool hidden = false;
    float left = 0, top = 0;

    // A printer chosen: its papers and bins, the port, its own paper, bin,
    // orientation and colour preselected.
    void PrinterList_Click(int index);
    void CancelButton_Click();

    // ---- PrintSetupDialog --------------------------------------------------------
    void place(float l, float t) override {
        left = l;
        top = t;
    }
    int printerCount() const override { return static_cast<int>(PrinterNames.size()); }
    std::string DevName(int index) const override;
    std::string devPort(int index) const override;
    int printerListIndex() const override { return printerIndex; }
    void setPrinterListIndex(int index) override { PrinterList_Click(index); }
    void OrientOpt_Click(int index) override;
    bool landscapeChosen() const override { return orientation == 2; }
    std::vector<int> sizeItemData() const override;
    int sizeListIndex() const override { return sizeIndex; }
    void setSizeListIndex(int index) override { sizeIndex = index; }
    std::vector<int> sourceItemData() const override;
    int sourceListIndex() const override { return sourceIndex; }
    void setSourceListIndex(int index) override { sourceIndex = index; }
    void setWriteIt(bool write) override { writeIt = write; }
    void OKButton_Click() override;
    void showModal() override;
};

// Shows the dialog modally until OK or Cancel (the Qt form installs it).
// Without it the dialog counts as cancelled.
inline std::function<void(PrinterSetup2&)> gShowPrinterSetup2;

// Makes this dialog the program's Print Setup (gPrintSetupDialogFactory).
void InstallPrinterSetup2();
void RemovePrinterSetup2();

}  // namespace fluvanta
