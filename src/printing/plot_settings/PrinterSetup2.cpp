#include "printing/plot_settings/PrinterSetup2.h"
#include "common/Folders.h"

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
    std::vector<PrinterInfo> printers;
    Step([&] { printers = Printers().printers(); });
    const PrinterInfo* entry = index < static_cast<int>(printers.size()) ? &printers[index] : nullptr;
    if (!entry) return;
    const PrinterCurrentValues now = CurrentValuesOfPrinter(*entry);
    const int orient = now.orientation, paper = now.paperSize, bin = now.paperBin, colourMode = now.colorMode;
    const auto selectPaper = [&] {
        if (orient == 1 || orient == 2) {
            orientation = orient;
            OrientOpt_Click(orient);
        }
        sizeIndex = SizeList.empty() ? -1 : 0;
        for (std::size_t i = 0; i < SizeList.size(); ++i)
            if (SizeList[i].number == paper) {
                sizeIndex = static_cast<int>(i);
                break;
            }
    };
    // A list is refilled only when the driver reports entries for it: a
    // printer without papers (or bins) leaves the list as it was.
    if (!entry->papers.empty()) {
        SizeList.clear();
        for (const PaperInfo& p : entry->papers)
            if (!p.name.empty()) SizeList.push_back(p);
        selectPaper();
    }
    if (!entry->bins.empty()) {
        SourceList.clear();
        for (const BinInfo& b : entry->bins)
            if (!b.name.empty()) SourceList.push_back(b);
        selectPaper();
        if (colourMode == 1 || colourMode == 2) colourOption = 2 - colourMode;
        sourceIndex = SourceList.empty() ? -1 : 0;
        for (std::size_t i = 0; i < SourceList.size(); ++i)
            if (SourceList[i].code == bin) {
                sourceIndex = static_cast<int>(i);
                break;
            }
    }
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
    // With no printer chosen there is no name to record: the printer
    // recorded before stays.
    if (printerIndex >= 0 && printerIndex < printerCount()) {
        gPrinterName = PrinterNames[printerIndex];
        gPrinterPort = PrinterPorts[printerIndex];
    }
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
        WriteSettingsTogether(ini, [&](const SettingsKeyWriter& put) {
            put("PRINTER DATA", "paper size", gPaperSizeName);
            put("PRINTER DATA", "paper index", CStr(gPaperSizeCode));
            put("PRINTER DATA", "paper orient", CStr(gPaperOrientation));
        });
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
