#include "platform/printer/Printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

TEST(Paper, SheetsInWholeTwipsAndWholePixels) {
    EXPECT_EQ(MillimetresToWholeTwips(210), 11906);
    EXPECT_EQ(MillimetresToWholeTwips(297), 16838);
    EXPECT_EQ(MillimetresToDevicePixels(210, 600), 4960);
    EXPECT_EQ(MillimetresToDevicePixels(297, 600), 7015);
    EXPECT_EQ(MillimetresToDevicePixels(215.9, 600), 5100);  // Letter: exactly 8.5 inches
    EXPECT_EQ(StandardPaper(DMPAPER_A4)->name, "A4");
    EXPECT_EQ(StandardPaper(DMPAPER_A2)->heightMm, 594);
    EXPECT_EQ(StandardPaper(kPaperA0)->widthMm, 841);
    EXPECT_FALSE(StandardPaper(9999).has_value());
}

TEST(Printer, PdfPrinterA4PortraitAt600Dpi) {
    RecordingPrinter p(PdfPrinterInfo());
    EXPECT_EQ(p.PaperSize(), DMPAPER_A4);
    EXPECT_EQ(p.Orientation(), 1);
    EXPECT_EQ(p.Width(), 11906);
    EXPECT_EQ(p.Height(), 16838);
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 2.4);
    EXPECT_EQ(p.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALWIDTH), 4960);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALHEIGHT), 7015);
    EXPECT_EQ(p.GetDeviceCaps(HORZRES), 4960);  // no unprintable strips on a PDF
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(p.GetDeviceCaps(NUMCOLORS), 256);
    EXPECT_EQ(p.GetDeviceCaps(HORZSIZE), 210);
    // The page canvas starts in twips over the printable area.
    EXPECT_DOUBLE_EQ(p.page().ScaleWidth(), 4960 * 2.4);
    EXPECT_DOUBLE_EQ(p.page().ScaleHeight(), 7015 * 2.4);
    EXPECT_EQ(p.page().FontName(), "Arial");
    EXPECT_EQ(ResolveColour(p.page().ForeColor()), 0u);

    p.setColorMode(1);
    EXPECT_EQ(p.GetDeviceCaps(NUMCOLORS), 2);
}

TEST(Printer, LandscapeTurnsTheSheetAndItsStrips) {
    PrinterInfo info = PdfPrinterInfo();
    info.marginLeftMm = 5;
    info.marginTopMm = 4.233;  // 100 pixels at 600 dpi
    info.marginRightMm = 6;
    info.marginBottomMm = 8.467;  // 200 pixels
    RecordingPrinter p(info);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALOFFSETY), 100);
    EXPECT_EQ(p.GetDeviceCaps(VERTRES), 7015 - 300);
    p.setOrientation(2);
    EXPECT_EQ(p.Width(), 16838);
    EXPECT_EQ(p.Height(), 11906);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALWIDTH), 7015);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALOFFSETX), 100);  // the top strip is now on the left
    EXPECT_EQ(p.GetDeviceCaps(HORZRES), 7015 - 300);
    EXPECT_DOUBLE_EQ(p.page().ScaleWidth(), (7015 - 300) * 2.4);
}

// A new sheet chosen before anything is drawn is the page drawn on at once:
// A3 at 600 dpi is 297 / 25.4 * 600 by 420 / 25.4 * 600 whole pixels. A
// printer that has no colour starts in monochrome.
TEST(Printer, ANewSheetIsThePageAtOnceAndAMonochromePrinterStartsInMonochrome) {
    RecordingPrinter p(PdfPrinterInfo());
    p.setPaperSize(DMPAPER_A3);
    EXPECT_EQ(p.page().pixelWidth(), 7015);
    EXPECT_EQ(p.page().pixelHeight(), 9921);
    EXPECT_DOUBLE_EQ(p.page().ScaleHeight(), 9921 * 2.4);  // twips on the page
    p.setOrientation(2);
    EXPECT_EQ(p.page().pixelWidth(), 9921);
    EXPECT_EQ(p.page().pixelHeight(), 7015);

    PrinterInfo mono = PdfPrinterInfo();
    mono.colour = false;
    RecordingPrinter laser(mono);
    EXPECT_EQ(laser.ColorMode(), 1);
    EXPECT_EQ(laser.GetDeviceCaps(NUMCOLORS), 2);
    EXPECT_EQ(laser.page().device().numColors, 2);
}

TEST(Printer, RefusesSettingsItDoesNotHave) {
    RecordingPrinter p(PdfPrinterInfo());
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"orientation 3", [&] { p.setOrientation(3); }},
        {"paper 12", [&] { p.setPaperSize(DMPAPER_B4); }},
        {"bin 1", [&] { p.setPaperBin(DMBIN_UPPER); }},
        {"colour 0", [&] { p.setColorMode(0); }},
        {"copies 0", [&] { p.setCopies(0); }},
        {"quality 5", [&] { p.setPrintQuality(5); }},
    };
    for (const auto& c : cases) {
        try {
            c.set();
            ADD_FAILURE() << c.what << " was taken";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::InvalidPropertyValue) << c.what;
        }
    }
    EXPECT_EQ(p.Orientation(), 1);
    EXPECT_EQ(p.PaperSize(), DMPAPER_A4);
    p.setPaperSize(DMPAPER_A3);
    EXPECT_EQ(p.Width(), 16838);
    p.setPrintQuality(300);
    EXPECT_EQ(p.GetDeviceCaps(PHYSICALWIDTH), MillimetresToDevicePixels(297, 300));
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelY(), 4.8);
}

TEST(PrinterLists, DeviceCapabilitiesListsOfThePdfPrinter) {
    const PrinterInfo info = PdfPrinterInfo();
    const auto numbers = PaperNumbers(info);
    const auto names = PaperNames(info);
    ASSERT_EQ(numbers.size(), names.size());
    EXPECT_EQ(numbers.front(), DMPAPER_A4);
    EXPECT_EQ(names.front(), "A4");
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), DMPAPER_A2), numbers.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Letter"), names.end());
    EXPECT_EQ(BinNumbers(info), std::vector<int>{DMBIN_AUTO});
    EXPECT_EQ(BinNames(info), std::vector<std::string>{"Automatic"});
}

TEST(Printer, JobsOpenWithTheFirstDrawingAndEndWithEndDoc) {
    RecordingPrinter p(PdfPrinterInfo());
    p.EndDoc();  // nothing drawn: no document
    EXPECT_EQ(p.documentsFinished(), 0);
    EXPECT_FALSE(p.jobOpen());

    p.setDocumentName("Long section");
    p.page().Print("");  // opens the job
    EXPECT_TRUE(p.jobOpen());
    p.page().Line(0, 0, 1440, 1440);
    p.page().setCurrentX(500);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_DOUBLE_EQ(p.page().CurrentX(), 0);
    p.setOrientation(2);  // takes effect on this empty page
    p.page().Print("page two");
    p.NewPage();
    p.EndDoc();  // the empty third page is not sent
    ASSERT_EQ(p.lastDocument().size(), 2u);
    EXPECT_EQ(p.lastDocumentName(), "Long section");
    EXPECT_EQ(p.lastDocument()[0].primitives.size(), 2u);
    EXPECT_EQ(p.lastDocument()[0].device.pixelWidth, 4960);
    EXPECT_EQ(p.lastDocument()[1].device.pixelWidth, 7015);
    EXPECT_EQ(p.lastDocument()[1].primitives[0].text, "page two");
    EXPECT_EQ(p.Page(), 1);
    EXPECT_FALSE(p.jobOpen());
}

// A document's name is its job's alone: a job that follows a named one,
// ended or killed, is not given that name.
TEST(Printer, ANameIsForOneJobOnly) {
    RecordingPrinter p(PdfPrinterInfo());
    p.setDocumentName("Report - Long Section");
    p.page().Print("section");
    p.EndDoc();
    EXPECT_EQ(p.lastDocumentName(), "Report - Long Section");
    EXPECT_EQ(p.DocumentName(), "");
    p.page().Print("a list");
    p.EndDoc();
    EXPECT_EQ(p.documentsFinished(), 2);
    EXPECT_EQ(p.lastDocumentName(), "");
    p.setDocumentName("Manhole Builder Report");
    p.page().Print("cancelled");
    p.KillDoc();
    EXPECT_EQ(p.DocumentName(), "");
    p.setDocumentName("Pipe Details Report");
    p.page().Print("details");
    p.EndDoc();
    EXPECT_EQ(p.lastDocumentName(), "Pipe Details Report");
    // A name given before the job opens stays with that job.
    p.setDocumentName("Plan");
    p.setOrientation(2);
    p.page().Print("plan");
    p.NewPage();
    p.page().Print("plan, page 2");
    p.EndDoc();
    EXPECT_EQ(p.lastDocumentName(), "Plan");
}

TEST(Printer, SettingsChangedOnADrawnPageWaitForTheNextPage) {
    RecordingPrinter p(PdfPrinterInfo());
    p.page().PSet(100, 100);
    p.setOrientation(2);
    EXPECT_EQ(p.page().pixelWidth(), 4960);  // this page stays portrait
    p.NewPage();
    EXPECT_EQ(p.page().pixelWidth(), 7015);
    p.KillDoc();
    EXPECT_EQ(p.documentsKilled(), 1);
    EXPECT_EQ(p.documentsFinished(), 0);
    EXPECT_TRUE(p.lastDocument().empty());
}

TEST(Printers, CurrentPrinterIsTheDefaultAndCanBeChosenByName) {
    ResetPrinters();
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);

    PrinterInfo office;
    office.deviceName = "Office Laser";
    office.port = "usb://laser";
    office.isDefault = true;
    PrinterInfo pdf = PdfPrinterInfo();
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{pdf, office}));
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office Laser");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);  // a printer with no list gets A4
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_AUTO);
    EXPECT_TRUE(SelectPrinter("fluvanta pdf"));
    EXPECT_EQ(CurrentPrinter().Port(), kPdfPrinterPort);
    EXPECT_FALSE(SelectPrinter("Office Laser", "LPT1:"));
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    ResetPrinters();
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// Steps kept for the printer's first use run once, at whichever use comes
// first, before that use sees anything; a value they fill reads and writes
// as a plain one.
TEST(PrinterStart, KeptStepsRunOnceAtTheFirstUseOfThePrinterOrItsFacts) {
    static PrinterFact<float> pageWidth{0};
    const struct {
        const char* use;
        std::function<void()> first;
    } uses[] = {
        {"a fact read", [] { EXPECT_FLOAT_EQ(static_cast<float>(pageWidth), 11904.0f); }},
        {"a fact written", [] { pageWidth = 5; }},
        {"a fact filled in place", [] { pageWidth.ref() += 1; }},
        {"the current printer", [] { EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName); }},
        {"the printer list", [] { EXPECT_EQ(Printers().printers().size(), 1u); }},
        {"a printer chosen", [] { EXPECT_TRUE(SelectPrinter(kPdfPrinterName)); }},
        {"a printer chosen exactly", [] { EXPECT_TRUE(SelectPrinterExact(kPdfPrinterName, kPdfPrinterPort)); }},
        {"another printer system", [] { InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>()); }},
        {"the printers reset", [] { ResetPrinters(); }},
    };
    const float after[] = {11904, 5, 11905, 11904, 11904, 11904, 11904, 11904, 11904};
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        SCOPED_TRACE(uses[i].use);
        ResetPrinters();
        pageWidth = 0;
        int runs = 0;
        DeferPrinterStart([&] {
            ++runs;
            // The steps use the printer themselves without running again.
            pageWidth = static_cast<float>(CurrentPrinter().GetDeviceCaps(HORZRES) * CurrentPrinter().TwipsPerPixelX());
        });
        EXPECT_TRUE(gPrinterStartPending);
        EXPECT_EQ(runs, 0);
        uses[i].first();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(gPrinterStartPending);
        EXPECT_FLOAT_EQ(static_cast<float>(pageWidth), after[i]);
        static_cast<void>(CurrentPrinter());
        EXPECT_EQ(runs, 1);
    }
    ResetPrinters();
}

TEST(PrinterStart, StepsKeptAgainLetTheEarlierOnesRunFirst) {
    std::string order;
    DeferPrinterStart([&] { order += "a"; });
    DeferPrinterStart([&] { order += "b"; });
    EXPECT_EQ(order, "a");
    SettlePrinterStart();
    SettlePrinterStart();
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(gPrinterStartPending);
    DeferPrinterStart(nullptr);
    EXPECT_FALSE(gPrinterStartPending);
}

}  // namespace
}  // namespace fluvanta
