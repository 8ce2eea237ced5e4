#include "printing/plot_settings/PrinterSetup2.h"

#include "common/files/PathHelpers.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {
template <class F>
void Step(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}
}  // namespace

const std::vector<std::pair<std::string, int>>& PrinterSetup2::Qualities() {
    static const std::vector<std::pair<std::string, int>> q{{"High", -4}, {"Medium", -3}, {"Low", -2}, {"Draft", -1}};
    return q;
}

PrinterSetup2::PrinterSetup2() {
    gDialogOK = false;
    std::vector<PrinterInfo> printers;
    Step([&] { printers = Printers().printers(); });
    gPrinterAvailable = !printers.empty();
    if (!printers.empty()) {
        for (const PrinterInfo& p : printers) {
            PrinterNames.push_back(p.deviceName);
            PrinterPorts.push_back(p.port);
        }
        qualityIndex = 0;
    } else {
        okEnabled = false;
        OrientOpt_Click(1);
    }
}

std::string PrinterSetup2::DevName(int i) const {
    return i >= 0 && i < static_cast<int>(PrinterNames.size()) ? PrinterNames[i] : std::string();
}
std::string PrinterSetup2::devPort(int i) const {
    return i >= 0 && i < static_cast<int>(PrinterPorts.size()) ? PrinterPorts[i] : std::string();
}

void PrinterSetup2::PrinterList_Click(int index) {
    if (index < 0 || index >= printerCount()) return;
    printerIndex = index;
    whereText = PrinterPorts[index];
    SizeList.clear();
    SourceList.clear();
    sizeIndex = sourceIndex = -1;
    for (const PrinterInfo& p : Printers().printers()) {
        if (p.deviceName != PrinterNames[index] || p.port != PrinterPorts[index]) continue;
        SizeList = p.papers;
        SourceList = p.bins;
        for (std::size_t i = 0; i < SizeList.size(); ++i)
            if (SizeList[i].number == p.defaultPaper) sizeIndex = static_cast<int>(i);
        for (std::size_t i = 0; i < SourceList.size(); ++i)
            if (SourceList[i].code == p.defaultBin) sourceIndex = static_cast<int>(i);
        orientation = p.defaultOrientation == 2 ? 2 : 1;
        colourOption = p.colour ? 0 : 1;
        break;
    }
    if (sizeIndex < 0 && !SizeList.empty()) sizeIndex = 0;
    if (sourceIndex < 0 && !SourceList.empty()) sourceIndex = 0;
}

void PrinterSetup2::OrientOpt_Click(int index) {
    if (index != 1 && index != 2) return;
    orientImage = index;
}

std::vector<int> PrinterSetup2::sizeItemData() const {
    std::vector<int> out;
    for (const PaperInfo& p : SizeList) out.push_back(p.number);
    return out;
}

std::vector<int> PrinterSetup2::sourceItemData() const {
    std::vector<int> out;
    for (const BinInfo& b : SourceList) out.push_back(b.code);
    return out;
}

void PrinterSetup2::OKButton_Click() {
    gDialogOK = true;
    Step([&] {
        gPrinterName = DevName(printerIndex);
        gPrinterPort = devPort(printerIndex);
    });
    if (qualityIndex >= 0 && qualityIndex < static_cast<int>(Qualities().size()))
        gPrintQuality = Qualities()[qualityIndex].second;
    gPrintColourMode = colourOption == 0 ? 0 : colourOption == 1 ? 1 : 2;
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(SizeList.size())) {
        gPaperSizeName = SizeList[sizeIndex].name;
        gPaperSizeCode = SizeList[sizeIndex].number;
    }
    if (sourceIndex >= 0 && sourceIndex < static_cast<int>(SourceList.size())) {
        gPaperSourceName = SourceList[sourceIndex].name;
        gPaperSourceCode = SourceList[sourceIndex].code;
    }
    gPaperOrientation = orientation == 1 ? 1 : 2;
    Step([] { GetPageMetrics(); });
    if (writeIt) {
        const std::string ini = AddBackslash(gSysPath) + "fluvanta.ini";
        Step([&] { SetProfileValue(ini, "PRINTER DATA", "paper size", gPaperSizeName); });
        Step([&] { SetProfileValue(ini, "PRINTER DATA", "paper index", CStr(gPaperSizeCode)); });
        Step([&] { SetProfileValue(ini, "PRINTER DATA", "paper orient", CStr(gPaperOrientation)); });
    }
    hidden = true;
}

void PrinterSetup2::CancelButton_Click() {
    gDialogOK = false;
    hidden = true;
}

void PrinterSetup2::showModal() {
    hidden = false;
    if (gShowPrinterSetup2) gShowPrinterSetup2(*this);
    if (!hidden) CancelButton_Click();  // closed from its title bar
}

void InstallPrinterSetup2() {
    gPrintSetupDialogFactory = [] { return std::make_unique<PrinterSetup2>(); };
}

void RemovePrinterSetup2() {
    gPrintSetupDialogFactory = nullptr;
    gShowPrinterSetup2 = nullptr;
}

}  // namespace fluvanta
