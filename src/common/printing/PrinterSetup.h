#pragma once
// The Print Setup command: opens the program's "Print Setup" dialog preset
// from the current printer, or applies the current settings through the
// dialog without showing it, and then refreshes the page metrics.
//
// The dialog itself belongs to the plot settings and printer set-up dialogs;
// this module states what it needs of it (PrintSetupDialog) and finds it
// through gPrintSetupDialogFactory, which that dialog's module installs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

// What ShowPrinterSetup uses of the "Print Setup" dialog. Creating one loads
// it: its printer list holds one entry per printer of the system, its paper
// size and source lists the papers and bins of the selected printer (item
// data: the paper numbers and bin codes), and gDialogOK is false.
class PrintSetupDialog {
public:
    virtual ~PrintSetupDialog() = default;

    // Places the dialog's top left corner (twips, screen).
    virtual void place(float left, float top) = 0;

    // The printer list: its entries' device names and ports ("" outside the
    // list), and the selected entry (-1 for none). Selecting an entry fills
    // the paper lists for that printer.
    virtual int printerCount() const = 0;
    virtual std::string DevName(int index) const = 0;
    virtual std::string devPort(int index) const = 0;
    virtual int printerListIndex() const = 0;
    virtual void setPrinterListIndex(int index) = 0;

    // Selects the orientation option (1 portrait, 2 landscape) and shows its
    // picture; landscapeChosen() tells what is selected now.
    virtual void OrientOpt_Click(int orientation) = 0;
    virtual bool landscapeChosen() const = 0;

    // The paper size and source lists: item data in list order, and the
    // selected entry (-1 for none).
    virtual std::vector<int> sizeItemData() const = 0;
    virtual int sizeListIndex() const = 0;
    virtual void setSizeListIndex(int index) = 0;
    virtual std::vector<int> sourceItemData() const = 0;
    virtual int sourceListIndex() const = 0;
    virtual void setSourceListIndex(int index) = 0;

    // When true, OK also stores the paper settings in fluvanta.ini.
    virtual void setWriteIt(bool write) = 0;
    // The OK button: sets gDialogOK true and stores the choice in the
    // printer globals (gPaperOrientation ...); hides the dialog.
    virtual void OKButton_Click() = 0;
    // Shows the dialog modally; returns when it is closed (OK or Cancel).
    virtual void showModal() = 0;
};

// What a printer uses at the moment, for presetting a printer chosen in a
// list: the current printer's own orientation, paper, bin and colour mode
// when it is that printer (device name and port compared exactly, letter
// case counting), else the installed entry's defaults.
struct PrinterCurrentValues {
    int orientation = 1;  // 1 portrait, 2 landscape
    int paperSize = 0;
    int paperBin = 0;
    int colorMode = 2;  // 1 monochrome, 2 colour
};
struct PrinterInfo;
PrinterCurrentValues CurrentValuesOfPrinter(const PrinterInfo& entry);

// Makes (loads) the Print Setup dialog; installed by the dialog's module.
inline std::function<std::unique_ptr<PrintSetupDialog>()> gPrintSetupDialogFactory;

// Where the window that asks for the set-up sits (twips, screen).
struct OwnerPlacement {
    float left = 0;
    float top = 0;
};

// The Print Setup command.
//  1. The dialog is loaded, placed 500 twips right of and below the owner's
//     top left corner when there is an owner, and preset from the current
//     printer: the first printer entry with its device name and port (without
//     regard to case), the orientation gPaperOrientation, the first paper
//     size and source whose item data are the printer's paper size and bin.
//     Errors while presetting are ignored: the dialog keeps its own choice.
//  2. With an owner the dialog is shown; without one its OK runs at once, so
//     the current settings are applied silently. `writeSettings` passes on to
//     the dialog (OK then stores the paper settings in fluvanta.ini).
//  3. Cancelled (gDialogOK false): nothing changes. Otherwise the chosen
//     printer becomes the current printer with the chosen orientation, paper
//     size and (when the printer has bins) source. Errors from here on reach
//     the caller as RuntimeError (482 when the chosen printer is no longer
//     installed, 380 for a setting it refuses).
//  4. gPrinterSetUp is set and the page metrics are read afresh.
// Without a dialog installed: with an owner the user is told that printer
// set-up is not available and nothing changes; without one the current
// settings stand and only step 4 runs.
void ShowPrinterSetup(const std::optional<OwnerPlacement>& owner, bool writeSettings);

}  // namespace fluvanta
