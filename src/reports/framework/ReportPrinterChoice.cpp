// The printer, paper and orientation of a report window: the printer list,
// the paper size and source lists filled from the chosen printer, and the
// choice written into the current printer and the print record.
//
// Printers come from the printer system (platform/printer/Printer.h), where
// "Fluvanta PDF" always exists; with an empty system (tests) the window
// works on the default A4 page. A step on the printer object that fails (no
// printer, a setting the printer refuses) is passed over and the printer
// keeps what it had. Paper and bin codes are the drivers' 16-bit
// words kept as whole numbers (a code of 32768 or more stays as it is).
#include <exception>

#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "common/printing/PrinterDrawing.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/RuntimeError.h"
#include "common/printing/PlotState.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {

namespace {


// The width of a driver's name slots: longer names are cut there.
constexpr std::size_t kPaperNameSlot = 64;
constexpr std::size_t kBinNameSlot = 24;

std::string SlotName(const std::string& name, std::size_t slot) {
    return CutAtNull(name.size() > slot ? std::string_view(name).substr(0, slot) : std::string_view(name));
}

// The name of the current printer's paper, "" when it has none.
std::string CurrentPaperName(const Printer& p) {
    const auto names = PaperNames(p.info());
    const auto numbers = PaperNumbers(p.info());
    for (std::size_t i = 0; i < numbers.size() && i < names.size(); ++i)
        if (numbers[i] == p.PaperSize()) return names[i];
    return p.paper().name;
}

std::string CurrentBinName(const Printer& p) {
    const auto names = BinNames(p.info());
    const auto codes = BinNumbers(p.info());
    for (std::size_t i = 0; i < codes.size() && i < names.size(); ++i)
        if (codes[i] == p.PaperBin()) return names[i];
    return {};
}

}  // namespace

void ReportWindow::FillPrinterList() {
    IgnoringErrors([&] {
        const auto printers = Printers().printers();
        gPrinterAvailable = !printers.empty();
        if (printers.empty()) return;
        PrinterList.clear();
        printerDeviceNames.clear();
        printerPorts.clear();
        for (const auto& p : printers) {
            PrinterList.addItem(p.deviceName);
            printerDeviceNames.push_back(p.deviceName);
            printerPorts.push_back(p.port);
        }
    });
    if (view_) view_->controlsChanged();
}

void ReportWindow::WriteRecordFromCurrentPrinter() {
    IgnoringErrors([&] {
        const Printer& p = CurrentPrinter();
        gPrinterName = p.DeviceName();
        gPrinterPort = p.Port();
        gPrintQuality = -4;
        gPrintColourMode = 0;
        gPaperSizeName = CurrentPaperName(p);
        gPaperSizeCode = p.PaperSize();
        gPaperSourceName = CurrentBinName(p);
        gPaperSourceCode = p.PaperBin();
        gPaperOrientation = p.Orientation();
    });
}

void ReportWindow::ApplyPrinterChoice() {
    if (loadingWindow) return;
    const int i = PrinterList.listIndex;
    if (i < 0) {
        // No entry chosen: without a printer the default record; with one,
        // the record describes the current printer, whose page the window
        // then measures (a record of "A4" over a Letter page would lay the
        // pages out for paper they are not printed on).
        if (InstalledPrinterCount() > 0)
            WriteRecordFromCurrentPrinter();
        else
            WriteDefaultPrintRecord();
        return;
    }
    gPrinterName = DevName(i);
    gPrinterPort = devPort(i);
    gPrintQuality = -4;
    gPrintColourMode = 0;
    gPaperSizeName = SizeList.text();
    if (SizeList.listIndex >= 0) gPaperSizeCode = SizeList.selectedData();
    gPaperSourceName = SourceList.text();
    if (SourceList.listIndex >= 0) gPaperSourceCode = SourceList.selectedData();
    gPaperOrientation = orientOption == 1 ? 1 : 2;
    // The entry's printer becomes the current one (unless it is already, so
    // that its settings are not reset to the driver's defaults).
    IgnoringErrors([&] {
        const Printer& current = CurrentPrinter();
        if (current.DeviceName() != DevName(i) || current.Port() != devPort(i))
            SelectPrinterExact(DevName(i), devPort(i));
    });
    IgnoringErrors([&] { CurrentPrinter().setOrientation(orientOption == 2 ? 2 : 1); });
    // A list without a chosen entry leaves the printer's own paper and bin
    // (never Letter or the upper bin by default), and the record names them.
    if (SizeList.listIndex >= 0) {
        IgnoringErrors([&] { CurrentPrinter().setPaperSize(SizeList.selectedData()); });
    } else {
        IgnoringErrors([&] {
            gPaperSizeName = CurrentPaperName(CurrentPrinter());
            gPaperSizeCode = CurrentPrinter().PaperSize();
        });
    }
    if (SourceList.listIndex >= 0) {
        IgnoringErrors([&] { CurrentPrinter().setPaperBin(SourceList.selectedData()); });
    } else {
        IgnoringErrors([&] {
            gPaperSourceName = CurrentBinName(CurrentPrinter());
            gPaperSourceCode = CurrentPrinter().PaperBin();
        });
    }
}

void ReportWindow::ReadPageSizeAfterChange(int orientationForDefault) {
    if (InstalledPrinterCount() > 0) {
        IgnoringErrors([&] {
            GetDevicePageSize(DeviceCapsOf(CurrentPrinter()), gPageWidth.ref(), gPageHeight.ref(), gPrinterTwipsPerPixelX.ref(),
                              gPrinterTwipsPerPixelY.ref());
        });
    } else {
        WriteDefaultPage(orientationForDefault);
    }
}

void ReportWindow::SizeList_Click() {
    if (loadingWindow) return;
    ApplyPrinterChoice();
    ReadPageSizeAfterChange(1);
    formResize();
    focusPageList();
}

void ReportWindow::SourceList_Click() { SizeList_Click(); }

void ReportWindow::OrientOpt_Click(int index) {
    if (index == 1 || index == 2) {
        orientImageVisible[static_cast<std::size_t>(index)] = true;
        orientImageVisible[static_cast<std::size_t>(3 - index)] = false;
    }
    if (view_) view_->controlsChanged();
    if (loadingWindow) return;
    OrientationChanged(index);
}

void ReportWindow::OrientationChanged(int index) {
    if (traits_.portraitOnly) {
        // Every change ends in portrait: selecting Portrait runs this handler
        // once more first (nested), which leaves its picture shown.
        SelectOrientOption(1);
        orientImageVisible[1] = true;
        orientImageVisible[2] = false;
        IgnoringErrors([&] { CurrentPrinter().setOrientation(1); });
        ApplyPrinterChoice();
        if (InstalledPrinterCount() > 0) {
            ReadPageSizeAfterChange(1);
        } else {
            WriteDefaultPrintRecord();
            WriteDefaultPage(1);
        }
    } else {
        ApplyPrinterChoice();
        if (InstalledPrinterCount() > 0) {
            ReadPageSizeAfterChange(index);
        } else {
            WriteDefaultPrintRecord();
            gPaperOrientation = index == 1 ? 1 : 2;
            WriteDefaultPage(gPaperOrientation);
        }
    }
    formResize();
    focusPageList();
}

void ReportWindow::SelectPrinterEntry(int index) {
    if (PrinterList.listIndex == index) return;
    PrinterList.listIndex = index;
    PrinterList_Click();
}

void ReportWindow::SelectSizeEntry(int index) {
    if (SizeList.listIndex == index) return;
    SizeList.listIndex = index;
    SizeList_Click();
}

void ReportWindow::SelectSourceEntry(int index) {
    if (SourceList.listIndex == index) return;
    SourceList.listIndex = index;
    SourceList_Click();
}

void ReportWindow::SelectOrientOption(int index) {
    if (orientOption == index) return;
    orientOption = index;
    OrientOpt_Click(index);
}

void ReportWindow::PrinterList_Click() {
    if (view_) view_->setHourglass(true);
    struct HourglassOff {
        ReportWindowView* v;
        ~HourglassOff() {
            if (v) v->setHourglass(false);
        }
    } hourglassOff{view_};

    ErrorTrap trap(HandlerFor("Printer Set-up"));
    const int i = PrinterList.listIndex;
    const std::string deviceName = DevName(i);
    const std::string port = devPort(i);
    Label4_1 = port;
    if (view_) view_->controlsChanged();

    // The printer whose settings seed the choice: the current one when it is
    // the chosen entry, else the installed printer at the entry's position.
    struct Seed {
        int orientation = 1;
        int paper = 0;
        int bin = 0;
    };
    const auto seed = [&] {
        Seed s;
        const auto list = Printers().printers();
        bool current = false;
        IgnoringErrors([&] {
            const Printer& p = CurrentPrinter();
            if (p.DeviceName() == deviceName && p.Port() == port) {
                s = {p.Orientation(), p.PaperSize(), p.PaperBin()};
                current = true;
            }
        });
        if (!current && i >= 0 && i < static_cast<int>(list.size())) {
            const PrinterInfo& info = list[static_cast<std::size_t>(i)];
            s = {info.defaultOrientation, info.defaultPaper, info.defaultBin};
        }
        return s;
    };
    PrinterInfo driver;
    bool haveDriver = false;
    trap.step([&] {
        for (const auto& p : Printers().printers()) {
            if (p.deviceName == deviceName && p.port == port) {
                driver = p;
                haveDriver = true;
                break;
            }
        }
    });

    // Paper sizes.
    trap.step([&] {
        if (!haveDriver) return;
        const auto names = PaperNames(driver);
        const auto codes = PaperNumbers(driver);
        if (names.empty() || codes.empty()) return;  // the driver lists none: the list stays
        SizeList.clear();
        for (std::size_t k = 0; k < names.size() && k < codes.size(); ++k) {
            std::string name = SlotName(names[k], kPaperNameSlot);
            if (!name.empty()) SizeList.addItem(std::move(name), codes[k]);
        }
        const Seed s = seed();
        SelectOrientOption(s.orientation == 2 ? 2 : 1);
        const int at = SizeList.indexOfData(s.paper);
        SelectSizeEntry(at >= 0 ? at : (SizeList.listCount() > 0 ? 0 : -1));
    });
    if (trap.left()) return;

    // Paper sources.
    trap.step([&] {
        if (!haveDriver) return;
        const auto names = BinNames(driver);
        const auto codes = BinNumbers(driver);
        if (names.empty() || codes.empty()) return;
        SourceList.clear();
        for (std::size_t k = 0; k < names.size() && k < codes.size(); ++k) {
            std::string name = SlotName(names[k], kBinNameSlot);
            if (!name.empty()) SourceList.addItem(std::move(name), codes[k]);
        }
        const Seed s = seed();
        SelectOrientOption(s.orientation == 2 ? 2 : 1);
        const int size = SizeList.indexOfData(s.paper);
        if (size >= 0)
            SelectSizeEntry(size);
        else if (SizeList.listIndex < 0 && SizeList.listCount() > 0)
            SelectSizeEntry(0);
        const int bin = SourceList.indexOfData(s.bin);
        if (bin >= 0)
            SelectSourceEntry(bin);
        else if (SourceList.listCount() > 0)
            SelectSourceEntry(0);
    });
    if (trap.left()) return;
    if (view_) view_->controlsChanged();

    trap.step([&] { ApplyPrinterChoice(); });
    if (trap.left()) return;
    trap.step([&] {
        if (InstalledPrinterCount() > 0)
            GetDevicePageSize(DeviceCapsOf(CurrentPrinter()), gPageWidth.ref(), gPageHeight.ref(), gPrinterTwipsPerPixelX.ref(),
                              gPrinterTwipsPerPixelY.ref());
        else
            WriteDefaultPage(1);
    });
    if (trap.left()) return;
    trap.step([&] { InitPrinterChoice(); });
}

void ReportWindow::InitPrinterChoice() {
    if (initPrinterChoiceRunning_) return;
    initPrinterChoiceRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{initPrinterChoiceRunning_};

    if (InstalledPrinterCount() > 0) {
        std::string name, port;
        IgnoringErrors([&] {
            name = CurrentPrinter().DeviceName();
            port = CurrentPrinter().Port();
        });
        for (int k = 0; k < PrinterList.listCount(); ++k) {
            if (DevName(k) == name && devPort(k) == port) {
                SelectPrinterEntry(k);
                break;
            }
        }
    }
    OrientOpt_Click(traits_.portraitOnly ? 1 : gPaperOrientation);
    if (InstalledPrinterCount() > 0) {
        int paper = 0, bin = 0;
        IgnoringErrors([&] {
            paper = CurrentPrinter().PaperSize();
            bin = CurrentPrinter().PaperBin();
        });
        if (const int at = SizeList.indexOfData(paper); at >= 0) SelectSizeEntry(at);
        if (const int at = SourceList.indexOfData(bin); at >= 0) SelectSourceEntry(at);
    }
    formResize();
}

void ReportWindow::ApplyPrinterDefaults() {
    if (InstalledPrinterCount() == 0) {
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = kDefaultTwipsPerPixel;
        WriteDefaultPrintRecord();
        WriteDefaultPage(1);
        return;
    }
    if (gUnprintableRight < kDefaultEdge || gUnprintableBottom < kDefaultEdge)
        gUnprintableLeft = gUnprintableRight = gUnprintableTop = gUnprintableBottom = kDefaultEdge;
}

}  // namespace fluvanta::reports
