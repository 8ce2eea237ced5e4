// "Print Setup" on screen, as the user meets it from a Print Setup command:
// the printer, paper, orientation, quality and colour chosen with the keys
// and the mouse reach the printer and fluvanta.ini on OK, and nothing does on
// Cancel, Escape or the title bar's close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/printing/PlotState.h"
#include "common/printing/PrinterSetup.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "printing/plot_settings/forms/PrinterSetup2Form.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

PrinterInfo SitePlotter() {
    PrinterInfo p;
    p.deviceName = "Site Plotter";
    p.port = "LPT1:";
    p.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    p.bins = {BinInfo{DMBIN_UPPER, "Roll"}, AutomaticBin()};
    p.defaultPaper = kPaperA1;
    p.defaultBin = DMBIN_AUTO;
    p.defaultOrientation = 2;
    p.colour = false;
    return p;
}

// A click where the user clicks an option: on its round button (the middle
// of a stretched option is past its text and takes no click).
void clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
}

class PrinterSetup2FormTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        ResetPrinters();
        ResetPrintingState();
        ResetPlotState();
        gSysPath = dir.path().string();
        PrinterInfo pdf = PdfPrinterInfo();
        pdf.isDefault = true;
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{pdf, SitePlotter()}));
        InstallPrinterSetupForm(nullptr);
    }
    void TearDown() override {
        RemovePrinterSetupForm();
        ResetPrinters();
        ResetPrintingState();
        ResetPlotState();
        gSysPath.clear();
    }
    std::string ini() const { return dir.file("fluvanta.ini"); }

    // Runs a Print Setup command; `drive` gets the dialog once it is up.
    bool runPrintSetup(const std::function<void(PrinterSetup2Form&)>& drive) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<PrinterSetup2Form*>(QApplication::activeModalWidget());
            if (!d) return;
            shown = true;
            drive(*d);
            // Whatever the step left open is closed, so that the test ends.
            if (d->isVisible()) d->reject();
        });
        ShowPrinterSetup(OwnerPlacement{0, 0}, true);
        return shown;
    }
};

TEST_F(PrinterSetup2FormTest, TheChoiceMadeWithKeysAndMouseReachesThePrinterAndTheSettingsFile) {
    ASSERT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    const bool shown = runPrintSetup([](PrinterSetup2Form& d) {
        // Opened on the current printer, with its own paper.
        EXPECT_EQ(d.windowTitle(), "Print Setup");
        EXPECT_EQ(d.PrinterList->currentText(), kPdfPrinterName);
        EXPECT_EQ(d.SizeList->currentText(), "A4");
        EXPECT_TRUE(d.OrientOpt1->isChecked());
        // The plotter, one down the list: its papers, port, own paper (A1),
        // landscape and monochrome come up.
        d.PrinterList->setFocus();
        QTest::keyClick(d.PrinterList, Qt::Key_Down);
        EXPECT_EQ(d.PrinterList->currentText(), "Site Plotter");
        EXPECT_EQ(d.Where->text(), "LPT1:");
        ASSERT_EQ(d.SizeList->count(), 2);
        EXPECT_EQ(d.SizeList->currentText(), "A1");
        EXPECT_EQ(d.SourceList->currentText(), "Automatic");
        EXPECT_TRUE(d.OrientOpt2->isChecked());
        EXPECT_TRUE(d.optColour[1]->isChecked());
        // A3 from the roll, portrait, medium quality, grey scale.
        d.SizeList->setFocus();
        QTest::keyClick(d.SizeList, Qt::Key_Up);
        d.SourceList->setFocus();
        QTest::keyClick(d.SourceList, Qt::Key_Up);
        clickOption(d.OrientOpt1);
        d.prQuality->setFocus();
        QTest::keyClick(d.prQuality, Qt::Key_Down);
        clickOption(d.optColour[2]);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_UPPER);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    // A3 portrait: 297 x 420 mm, 16838 x 23811 twips (mm / 25.4 * 1440).
    EXPECT_EQ(CurrentPrinter().Width(), 16838);
    EXPECT_EQ(CurrentPrinter().Height(), 23811);
    EXPECT_EQ(gPrinterName, "Site Plotter");
    EXPECT_EQ(gPrinterPort, "LPT1:");
    EXPECT_EQ(gPaperSizeName, "A3");
    EXPECT_EQ(gPaperSourceName, "Roll");
    EXPECT_EQ(gPrintQuality, -3);
    EXPECT_EQ(gPrintColourMode, 2);
    EXPECT_EQ(gPaperOrientation, 1);
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper size").value_or(""), "A3");
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper index").value_or(""), "8");
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper orient").value_or(""), "1");
}

TEST_F(PrinterSetup2FormTest, LandscapeA1ReachesThePrinterTurned) {
    const bool shown = runPrintSetup([](PrinterSetup2Form& d) {
        d.PrinterList->setFocus();
        QTest::keyClick(d.PrinterList, Qt::Key_Down);
        clickOption(d.OrientOpt1);
        // Alt+L is the Landscape option's key.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_L,
                        Qt::AltModifier);
        // A shortcut presses the option as a click shown on screen, which
        // lets it go a moment later.
        for (int wait = 0; wait < 100 && !d.OrientOpt2->isChecked(); ++wait) QTest::qWait(10);
        EXPECT_TRUE(d.OrientOpt2->isChecked());
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    // A1 landscape: 841 x 594 mm, 47679 x 33676 twips.
    EXPECT_EQ(CurrentPrinter().Width(), 47679);
    EXPECT_EQ(CurrentPrinter().Height(), 33676);
    EXPECT_EQ(gPaperOrientation, 2);
    EXPECT_EQ(ProfileValue(ini(), "PRINTER DATA", "paper orient").value_or(""), "2");
}

TEST_F(PrinterSetup2FormTest, CancelEscapeAndTheTitleBarChangeNothing) {
    gPrinterName = kPdfPrinterName;
    const std::vector<std::function<void(PrinterSetup2Form&)>> ways = {
        [](PrinterSetup2Form& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); },
        [](PrinterSetup2Form& d) { QTest::keyClick(d.PrinterList, Qt::Key_Escape); },
        [](PrinterSetup2Form& d) { d.close(); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        const bool shown = runPrintSetup([&](PrinterSetup2Form& d) {
            d.PrinterList->setFocus();
            QTest::keyClick(d.PrinterList, Qt::Key_Down);
            clickOption(d.OrientOpt2);
            clickOption(d.optColour[2]);
            ways[way](d);
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_TRUE(shown);
        EXPECT_FALSE(gDialogOK);
        EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
        EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
        EXPECT_EQ(CurrentPrinter().Orientation(), 1);
        EXPECT_EQ(gPrinterName, kPdfPrinterName);
        EXPECT_EQ(gPrintColourMode, 0);
        EXPECT_FALSE(ProfileValue(ini(), "PRINTER DATA", "paper size"));
    }
}

}  // namespace
}  // namespace fluvanta::test
