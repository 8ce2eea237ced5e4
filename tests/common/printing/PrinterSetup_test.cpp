#include "common/printing/PrinterSetup.h"

#include "PrintingTestSupport.h"
#include "common/DialogResult.h"
#include "platform/ui/RecordingUi.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

using test::PrintingTest;

PrinterInfo plotter() {
    PrinterInfo p;
    p.deviceName = "Office Plotter";
    p.port = "ipp://plotter";
    p.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(DMPAPER_A4)};
    p.bins = {BinInfo{DMBIN_AUTO, "Automatic"}, BinInfo{DMBIN_MANUAL, "Manual"}};
    p.defaultPaper = DMPAPER_A4;
    p.dpi = 300;
    return p;
}

// The Print Setup dialog as the set-up command sees it: lists filled from
// the printer system, the user's choice scripted.
struct FakeDialog : PrintSetupDialog {
    struct Log {
        float left = -1, top = -1;
        int presetPrinter = -1, presetOrientation = 0, presetSize = -1, presetSource = -1;
        bool writeIt = false, shown = false, okClicked = false;
    };
    std::vector<PrinterInfo> printers = Printers().printers();
    int printer = 0, size = -1, source = -1;
    bool landscape = false;
    Log* log;
    // What the user does while the dialog is shown (nullptr: Cancel).
    std::function<void(FakeDialog&)> user;

    explicit FakeDialog(Log* l) : log(l) {}
    void place(float left, float top) override { log->left = left, log->top = top; }
    int printerCount() const override { return static_cast<int>(printers.size()); }
    std::string DevName(int i) const override { return i >= 0 && i < printerCount() ? printers[i].deviceName : ""; }
    std::string devPort(int i) const override { return i >= 0 && i < printerCount() ? printers[i].port : ""; }
    int printerListIndex() const override { return printer; }
    // The log keeps what was preset before the dialog was shown.
    bool presetting() const { return !log->shown; }
    void setPrinterListIndex(int i) override {
        printer = i, size = source = -1;
        if (presetting()) log->presetPrinter = i;
    }
    void OrientOpt_Click(int o) override {
        landscape = o == 2;
        if (presetting()) log->presetOrientation = o;
    }
    bool landscapeChosen() const override { return landscape; }
    std::vector<int> sizeItemData() const override { return PaperNumbers(printers[printer]); }
    int sizeListIndex() const override { return size; }
    void setSizeListIndex(int i) override {
        size = i;
        if (presetting()) log->presetSize = i;
    }
    std::vector<int> sourceItemData() const override { return BinNumbers(printers[printer]); }
    int sourceListIndex() const override { return source; }
    void setSourceListIndex(int i) override {
        source = i;
        if (presetting()) log->presetSource = i;
    }
    void setWriteIt(bool w) override { log->writeIt = w; }
    void OKButton_Click() override {
        log->okClicked = true;
        gDialogOK = true;
        gPaperOrientation = landscape ? 2 : 1;
    }
    void showModal() override {
        log->shown = true;
        if (user) {
            user(*this);
            OKButton_Click();
        } else {
            gDialogOK = false;
        }
    }
};

class PrinterSetup : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        ResetDialogResults();
        auto list = std::vector<PrinterInfo>{PdfPrinterInfo(), plotter()};
        list[0].isDefault = true;
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(list));
        gPrintSetupDialogFactory = [this] {
            auto d = std::make_unique<FakeDialog>(&log);
            d->user = user;
            return d;
        };
    }
    void TearDown() override {
        gPrintSetupDialogFactory = nullptr;
        ResetDialogResults();
        PrintingTest::TearDown();
    }
    FakeDialog::Log log;
    std::function<void(FakeDialog&)> user;
};

TEST_F(PrinterSetup, PresetFromTheCurrentPrinterAndChosenSettingsApplied) {
    ASSERT_TRUE(SelectPrinter("office plotter", "IPP://PLOTTER"));  // case does not matter
    CurrentPrinter().setPaperBin(DMBIN_MANUAL);
    gPaperOrientation = 2;
    user = [](FakeDialog& d) {  // the user picks the PDF printer, A3, portrait
        d.setPrinterListIndex(0);
        d.OrientOpt_Click(1);
        d.setSizeListIndex(1);
        d.setSourceListIndex(0);
    };
    ShowPrinterSetup(OwnerPlacement{1000, 2000}, true);

    EXPECT_EQ(log.left, 1500);
    EXPECT_EQ(log.top, 2500);
    EXPECT_EQ(log.presetPrinter, 1);
    EXPECT_EQ(log.presetOrientation, 2);
    EXPECT_EQ(log.presetSize, 1);    // A4 is the plotter's second paper
    EXPECT_EQ(log.presetSource, 1);  // the manual bin
    EXPECT_TRUE(log.writeIt);
    EXPECT_TRUE(log.shown);

    Printer& p = CurrentPrinter();
    EXPECT_EQ(p.DeviceName(), kPdfPrinterName);
    EXPECT_EQ(p.PaperSize(), DMPAPER_A3);
    EXPECT_EQ(p.Orientation(), 1);
    EXPECT_TRUE(gPrinterSetUp);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 2.4f);  // 600 dpi
    EXPECT_GT(gPageWidth, 16000);                     // an A3 sheet's width
}

TEST_F(PrinterSetup, WithoutAnOwnerTheCurrentSettingsAreAppliedSilently) {
    ASSERT_TRUE(SelectPrinter("Office Plotter"));
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    gPaperOrientation = 2;
    ShowPrinterSetup(std::nullopt, false);
    EXPECT_FALSE(log.shown);
    EXPECT_TRUE(log.okClicked);
    EXPECT_EQ(log.left, -1);  // not placed
    Printer& p = CurrentPrinter();
    EXPECT_EQ(p.DeviceName(), "Office Plotter");
    EXPECT_EQ(p.PaperSize(), DMPAPER_A3);
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_FLOAT_EQ(gPrinterTwipsPerPixelX, 4.8f);  // 300 dpi
    EXPECT_TRUE(gPrinterSetUp);
}

TEST_F(PrinterSetup, CancelChangesNothing) {
    ASSERT_TRUE(SelectPrinter("Office Plotter"));
    ShowPrinterSetup(OwnerPlacement{}, false);  // no user script: Cancel
    EXPECT_TRUE(log.shown);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office Plotter");
    EXPECT_FALSE(gPrinterSetUp);
}

TEST_F(PrinterSetup, ChosenPrinterGoneIsAnErrorForTheCaller) {
    user = [](FakeDialog& d) {
        d.printers[0].deviceName = "Removed Printer";
        d.setPrinterListIndex(0);
    };
    try {
        ShowPrinterSetup(OwnerPlacement{}, false);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PrinterError);
        EXPECT_NE(e.description().find("Removed Printer"), std::string::npos);
    }
    EXPECT_FALSE(gPrinterSetUp);
}

// Two printers of one name on different ports (the office plotter and its
// twin in the annex): the one in use is the one on its own port.
TEST_F(PrinterSetup, APrinterOfTheSameNameOnAnotherPortIsAnotherPrinter) {
    PrinterInfo annex = plotter();
    annex.port = "ipp://annex";
    InstallPrinterSystem(
        std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter(), annex}));
    ASSERT_TRUE(SelectPrinter("Office Plotter", "ipp://annex"));
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    CurrentPrinter().setOrientation(2);
    CurrentPrinter().setPaperBin(DMBIN_MANUAL);

    PrinterInfo laser = plotter();
    laser.deviceName = "Office Laser";
    laser.port = "ipp://laser";
    laser.colour = false;
    laser.defaultOrientation = 2;
    laser.defaultPaper = DMPAPER_A3;
    laser.defaultBin = DMBIN_MANUAL;
    struct Case {
        PrinterInfo entry;
        PrinterCurrentValues expected;
    } cases[] = {
        {annex, {2, DMPAPER_A3, DMBIN_MANUAL, 2}},      // the printer in use: its own settings
        {plotter(), {1, DMPAPER_A4, DMBIN_AUTO, 2}},    // its twin: the entry's defaults
        {laser, {2, DMPAPER_A3, DMBIN_MANUAL, 1}},      // a black-and-white printer not in use
    };
    for (const auto& k : cases) {
        const PrinterCurrentValues v = CurrentValuesOfPrinter(k.entry);
        EXPECT_EQ(v.orientation, k.expected.orientation) << k.entry.port;
        EXPECT_EQ(v.paperSize, k.expected.paperSize) << k.entry.port;
        EXPECT_EQ(v.paperBin, k.expected.paperBin) << k.entry.port;
        EXPECT_EQ(v.colorMode, k.expected.colorMode) << k.entry.port;
    }

    // The dialog opens on the annex plotter, A3 from the manual bin; the
    // user keeps the printer and takes the manual bin and A4.
    user = [](FakeDialog& d) {
        d.setSizeListIndex(1);
        d.setSourceListIndex(1);
    };
    ShowPrinterSetup(OwnerPlacement{}, false);
    EXPECT_EQ(log.presetPrinter, 2);
    EXPECT_EQ(log.presetSize, 0);
    EXPECT_EQ(log.presetSource, 1);
    Printer& p = CurrentPrinter();
    EXPECT_EQ(p.Port(), "ipp://annex");
    EXPECT_EQ(p.PaperSize(), DMPAPER_A4);
    EXPECT_EQ(p.PaperBin(), DMBIN_MANUAL);
}

// A paper list left with no entry selected (or one past its end) is a
// clear error for the caller, not a paper read from outside the list.
TEST_F(PrinterSetup, APaperSizeOutsideTheListIsAnErrorForTheCaller) {
    for (const int index : {-1, 2, 7}) {
        log = {};
        user = [index](FakeDialog& d) {
            d.setPrinterListIndex(1);  // the plotter: A3 and A4
            d.size = index;
        };
        try {
            ShowPrinterSetup(OwnerPlacement{}, false);
            ADD_FAILURE() << "no error for the paper entry " << index;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPropertyValue) << index;
        }
        EXPECT_FALSE(gPrinterSetUp) << index;
    }
}

TEST_F(PrinterSetup, WithoutTheDialog) {
    gPrintSetupDialogFactory = nullptr;
    ScriptedUi scripted;
    UiOverride useUi{scripted};
    scripted.pushAnswer(vbOK);
    ShowPrinterSetup(OwnerPlacement{}, false);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_FALSE(gPrinterSetUp);

    ShowPrinterSetup(std::nullopt, false);  // silent: the metrics are read all the same
    EXPECT_TRUE(gPrinterSetUp);
    EXPECT_EQ(scripted.boxes().size(), 1u);
}

}  // namespace
}  // namespace fluvanta
