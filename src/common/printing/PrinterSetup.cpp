#include "common/printing/PrinterSetup.h"

#include "common/DialogResult.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

constexpr float kDialogOffset = 500;  // twips right of and below the owner

int firstIndexOf(const std::vector<int>& items, int value) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == value) return static_cast<int>(i);
    return -1;
}

int itemAt(const std::vector<int>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) raiseError(err::InvalidPropertyValue);
    return items[static_cast<std::size_t>(index)];
}

void refreshPageMetrics() {
    gPrinterSetUp = true;
    GetDevicePageSize(DeviceCapsOf(CurrentPrinter()), gPageWidth.ref(), gPageHeight.ref(), gPrinterTwipsPerPixelX.ref(),
                      gPrinterTwipsPerPixelY.ref());
}

}  // namespace

PrinterCurrentValues CurrentValuesOfPrinter(const PrinterInfo& entry) {
    PrinterCurrentValues v{entry.defaultOrientation, entry.defaultPaper, entry.defaultBin, entry.colour ? 2 : 1};
    try {
        const Printer& cp = CurrentPrinter();
        if (cp.DeviceName() == entry.deviceName && cp.Port() == entry.port)
            v = {cp.Orientation(), cp.PaperSize(), cp.PaperBin(), cp.ColorMode()};
    } catch (const RuntimeError&) {
    }
    return v;
}

void ShowPrinterSetup(const std::optional<OwnerPlacement>& owner, bool writeSettings) {
    if (!gPrintSetupDialogFactory) {
        if (owner) {
            ui().msgBox("Printer set-up is not available in this version.", vbInformation, "Print Setup");
            return;
        }
        refreshPageMetrics();
        return;
    }

    // Presetting the dialog ignores errors step by step: a setting that
    // cannot be matched leaves the dialog's own choice.
    ErrorTrap preset([](const RuntimeError&) { return static_cast<int>(ErrorAnswer::Next); });
    std::unique_ptr<PrintSetupDialog> dialog;
    preset.step([&] {
        dialog = gPrintSetupDialogFactory();
        gDialogOK = false;
    });
    if (!dialog) return;
    if (owner) preset.step([&] { dialog->place(owner->left + kDialogOffset, owner->top + kDialogOffset); });
    preset.step([&] {
        Printer& current = CurrentPrinter();
        for (int i = 0; i < dialog->printerCount(); ++i) {
            if (EqualsNoCase(dialog->DevName(i), current.DeviceName()) &&
                EqualsNoCase(dialog->devPort(i), current.Port())) {
                dialog->setPrinterListIndex(i);
                break;
            }
        }
    });
    preset.step([&] { dialog->OrientOpt_Click(gPaperOrientation); });
    preset.step([&] {
        int size = firstIndexOf(dialog->sizeItemData(), CurrentPrinter().PaperSize());
        if (size >= 0) dialog->setSizeListIndex(size);
    });
    preset.step([&] {
        int source = firstIndexOf(dialog->sourceItemData(), CurrentPrinter().PaperBin());
        if (source >= 0) dialog->setSourceListIndex(source);
    });
    preset.step([&] { dialog->setWriteIt(writeSettings); });
    preset.step([&] {
        if (owner) dialog->showModal();
        else dialog->OKButton_Click();
    });
    if (!gDialogOK) return;

    // From here on a failure is the caller's to report: the printer the user
    // chose must not be replaced silently by another.
    const int chosen = dialog->printerListIndex();
    const std::string deviceName = dialog->DevName(chosen);
    const std::string port = dialog->devPort(chosen);
    if (deviceName.empty() || !SelectPrinter(deviceName, port))
        throw RuntimeError(err::PrinterError, "The printer \"" + deviceName + "\" on \"" + port +
                                                  "\" is not installed any more.");
    Printer& printer = CurrentPrinter();
    printer.setOrientation(dialog->landscapeChosen() ? 2 : 1);
    printer.setPaperSize(itemAt(dialog->sizeItemData(), dialog->sizeListIndex()));
    const std::vector<int> sources = dialog->sourceItemData();
    if (!sources.empty()) printer.setPaperBin(itemAt(sources, dialog->sourceListIndex()));
    dialog.reset();  // unloaded
    refreshPageMetrics();
}

}  // namespace fluvanta
