#include "reports/framework/ReportWindow.h"

#include "platform/ui/UiService.h"

#include <cmath>
#include <exception>
#include <functional>

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"

namespace fluvanta::reports {

namespace {
// Whether a report's pages are going out. Every report window prints on the
// one current printer, and a run lets events through between its pages (its
// progress box): a second click on Print, in any report window, would start
// its pages inside the open job and end it with them.
bool gPrintRunUnderWay = false;

struct PrintRunScope {
    PrintRunScope() { gPrintRunUnderWay = true; }
    ~PrintRunScope() { gPrintRunUnderWay = false; }
    PrintRunScope(const PrintRunScope&) = delete;
    PrintRunScope& operator=(const PrintRunScope&) = delete;
};
}  // namespace

bool ReportWindow::PrintRunUnderWay() { return gPrintRunUnderWay; }

ReportWindowTraits ReportWindowTraits::PipeDetails() {
    ReportWindowTraits t;
    t.kind = ReportWindowKind::PipeDetails;
    t.caption = "Printing... Pipe Details Report";
    t.loadContext = "Pipe Details Report Load";
    t.headingBlankLines = 1;
    t.portraitOnly = true;
    t.compassOutlineWidth = 3;
    t.dateWithoutSeconds = true;
    t.pageFrameCount = 12;
    t.compassFrame = 11;
    return t;
}

ReportWindowTraits ReportWindowTraits::Clash() {
    ReportWindowTraits t;
    t.kind = ReportWindowKind::Clash;
    t.caption = "Printing... Clash Report";
    t.loadContext = "Clash Report Load";
    t.pageFrameCount = 9;
    t.hasPageList = false;
    return t;
}

ReportWindowTraits ReportWindowTraits::BackgroundClash() {
    ReportWindowTraits t = Clash();
    t.kind = ReportWindowKind::BackgroundClash;
    t.caption = "Printing... Clash BG Report";
    return t;
}

ReportWindowTraits ReportWindowTraits::Manhole() {
    ReportWindowTraits t;
    t.kind = ReportWindowKind::Manhole;
    t.caption = "Printing... Manhole Builder Report";
    t.loadContext = "Manhole Builder Report Load";
    t.headingLinesInHeadingStyle = true;
    t.hasScaleLists = false;
    t.leaveAbortsLoad = false;
    t.compassFramed = false;
    t.pageFrameCount = 9;
    return t;
}

void WriteDefaultPrintRecord() {
    gPrinterName = kDefaultPrinterName;
    gPrinterPort = kDefaultPrinterPort;
    gPrintQuality = -4;
    gPrintColourMode = 0;
    gPaperSizeName = "A4";
    gPaperOrientation = 1;
    gUnprintableLeft = gUnprintableRight = gUnprintableTop = gUnprintableBottom = kDefaultEdge;
}

void WriteDefaultPage(int orientation) {
    gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = kDefaultTwipsPerPixel;
    if (orientation == 2) {
        gPageWidth = kA4HeightTwips;
        gPageHeight = kA4WidthTwips;
    } else {
        gPageWidth = kA4WidthTwips;
        gPageHeight = kA4HeightTwips;
    }
}

int InstalledPrinterCount() {
    try {
        return static_cast<int>(Printers().printers().size());
    } catch (const std::exception&) {
        return 0;
    }
}

std::string HeadingDateText(double when, bool withoutSeconds) {
    std::string text = FormatDate(when, "c");
    // The general form ends in ":ss" only when it shows a time: at midnight
    // it is the date alone, and none of it goes.
    if (withoutSeconds && text.size() >= 3 && text[text.size() - 3] == ':') text.resize(text.size() - 3);
    return text;
}

ReportWindow::ReportWindow(ReportWindowTraits traits) : traits_(std::move(traits)) {
    pageFrames.resize(static_cast<std::size_t>(traits_.pageFrameCount) + 1);
    InitListColumns(exclPipeClassesLV);
    InitListColumns(exclPipeTypesLV);
    InitListColumns(exclNodeClassesLV);
    InitListColumns(exclNodeTypesLV);
}

ReportWindow::~ReportWindow() = default;

std::string ReportWindow::DevName(int i) const {
    return i >= 0 && i < static_cast<int>(printerDeviceNames.size()) ? printerDeviceNames[static_cast<std::size_t>(i)]
                                                                       : std::string();
}

std::string ReportWindow::devPort(int i) const {
    return i >= 0 && i < static_cast<int>(printerPorts.size()) ? printerPorts[static_cast<std::size_t>(i)]
                                                                 : std::string();
}

void ReportWindow::formResize() {
    if (view_) view_->Form_Resize();
}

void ReportWindow::focusPageList() {
    if (view_) view_->focusPageList();
}

// ---- page geometry -------------------------------------------------------------

void ReportWindow::CalcPageGeometry() {
    if (InstalledPrinterCount() > 0) {
        Printer& printer = CurrentPrinter();
        pageWidth = static_cast<float>(std::nearbyint(printer.Width()));
        pageHeight = static_cast<float>(std::nearbyint(printer.Height()));
    } else {
        pageWidth = gPageWidth;
        pageHeight = gPageHeight;
    }
    // The frame always comes from the printable page, never from the sheet.
    pageLeft = gUnprintableLeft;
    pageRight = gPageWidth - gUnprintableRight;
    pageCentreX = (pageLeft + pageRight) / 2;
    pageTop = gUnprintableTop;
    pageBottom = gPageHeight - gUnprintableBottom;
}

void ReportWindow::AdjustPageMargins() {
    pageTop = 3 * pageTop;
    pageLeft = 1.75f * pageLeft;
    pageCentreX = (pageLeft + pageRight) / 2;
}

namespace {


void SetSurfaceFont(Canvas& target, const std::string& name, double size, bool bold, bool italic) {
    IgnoringErrors([&] { target.setFontName(name); });
    IgnoringErrors([&] { target.setFontSize(size); });
    IgnoringErrors([&] { target.setFontBold(bold); });
    IgnoringErrors([&] { target.setFontItalic(italic); });
    IgnoringErrors([&] { target.setFontUnderline(false); });
}

}  // namespace

void ReportWindow::PrintPageTitle(Canvas& target, const std::string& title) {
    SetSurfaceFont(target, gReportFontNames[rsTitle], gReportFontSizes[rsTitle] * previewScaleY,
                   gReportFontBold[rsTitle], gReportFontItalic[rsTitle]);
    IgnoringErrors([&] {
        target.setCurrentX(pageLeft);
        target.setCurrentY(pageTop);
    });
    IgnoringErrors([&] { target.Print(""); });
    IgnoringErrors([&] { target.Print(""); });
    IgnoringErrors([&] { target.setCurrentX(pageCentreX - 0.5 * target.TextWidth(title)); });
    IgnoringErrors([&] { target.Print(title); });
}

void ReportWindow::PrintHeaderCaption(Canvas& target, const std::string& caption) {
    const ReportLabel& font = lblHead[2];
    SetSurfaceFont(target, font.fontName, font.fontSize * previewScaleY, font.fontBold, font.fontItalic);
    IgnoringErrors([&] { headingTextHeight = static_cast<float>(target.TextHeight("X")); });
    IgnoringErrors([&] { target.setCurrentY(pageTop - 2 * headingTextHeight); });
    IgnoringErrors([&] { target.setCurrentX(pageRight - target.TextWidth(caption + "X")); });
    IgnoringErrors([&] { target.Print(caption); });
}

// ---- the page contract ---------------------------------------------------------------

void ReportWindow::BeginPage(Canvas& surface) {
    previewScaleX = previewScaleY = 1;
    surface.setScaleLeft(0);
    surface.setScaleTop(0);
    surface.setScaleWidth(gPageWidth);
    surface.setScaleHeight(gPageHeight);
    if (!surface.device().printer) {
        // A screen picture scaled to the page: everything sized on paper
        // shrinks with it.
        previewScaleX = static_cast<float>(surface.Width() / surface.ScaleWidth());
        previewScaleY = static_cast<float>(surface.Height() / surface.ScaleHeight());
        surface.Cls();
    }
    CalcPageGeometry();
    DrawPageLogos(surface);
    AdjustPageMargins();
    PrintPageHeading(surface);
}

void ReportWindow::ComposePage(Canvas& surface, int /*pagePosition*/) { BeginPage(surface); }

DeviceInfo ReportWindow::PageDevice() const {
    if (InstalledPrinterCount() > 0) return CurrentPrinter().pageDevice();
    DeviceInfo d;
    const double tppX = gPrinterTwipsPerPixelX > 0 ? gPrinterTwipsPerPixelX : kDefaultTwipsPerPixel;
    const double tppY = gPrinterTwipsPerPixelY > 0 ? gPrinterTwipsPerPixelY : kDefaultTwipsPerPixel;
    const double w = gPageWidth > 0 ? gPageWidth : kA4WidthTwips;
    const double h = gPageHeight > 0 ? gPageHeight : kA4HeightTwips;
    d.pixelWidth = static_cast<int>(std::nearbyint(w / tppX));
    d.pixelHeight = static_cast<int>(std::nearbyint(h / tppY));
    d.dpiX = 1440.0 / tppX;
    d.dpiY = 1440.0 / tppY;
    d.numColors = 256;
    d.printer = true;
    return d;
}

RecordedPage ReportWindow::PreviewPage(int pagePosition) {
    RecordedPage page;
    page.device = PageDevice();
    RecordingCanvas surface(page.device);
    const bool was = printingToPrinter;
    printingToPrinter = false;
    try {
        ComposePage(surface, pagePosition);
    } catch (...) {
        printingToPrinter = was;
        throw;
    }
    printingToPrinter = was;
    page.primitives = surface.takePrimitives();
    if (InstalledPrinterCount() > 0) {
        page.paper = CurrentPrinter().paper();
        page.orientation = CurrentPrinter().Orientation();
    } else {
        page.paper = StandardPaper(DMPAPER_A4).value_or(PaperInfo{});
        page.orientation = gPageWidth > gPageHeight ? 2 : 1;
    }
    return page;
}

std::string ReportWindow::DocumentName() const {
    constexpr std::string_view lead = "Printing... ";
    const std::string& caption = traits_.caption;
    return caption.starts_with(lead) ? caption.substr(lead.size()) : caption;
}

bool ReportWindow::PrintPages(const std::vector<int>& pagePositions) {
    if (pagePositions.empty() || gPrintRunUnderWay) return false;
    const PrintRunScope run;
    Printer& printer = CurrentPrinter();
    printer.setDocumentName(DocumentName());
    printingToPrinter = true;
    try {
        for (std::size_t i = 0; i < pagePositions.size(); ++i) {
            if (i > 0) printer.NewPage();
            ComposePage(printer.page(), pagePositions[i]);
        }
        printer.EndDoc();
    } catch (...) {
        printingToPrinter = false;
        try {
            printer.KillDoc();
        } catch (const std::exception&) {
        }
        throw;
    }
    printingToPrinter = false;
    PrintRunCompleted();
    return true;
}

ReportWindow::PrintOutcome ReportWindow::PrintPagesWithProgress(const std::vector<int>& pagePositions) {
    if (gPrintRunUnderWay) return PrintOutcome::UnderWay;
    if (pagePositions.empty()) {
        PrintRunFoundNoPage();
        return PrintOutcome::NothingToPrint;
    }
    const PrintRunScope run;
    Printer& printer = CurrentPrinter();
    printer.setDocumentName(DocumentName());
    const std::string count = std::to_string(pagePositions.size());
    ProgressScope progress("Printing page 1 of " + count, true);
    printingToPrinter = true;
    const auto kill = [&] {
        printingToPrinter = false;
        try {
            printer.KillDoc();
        } catch (const std::exception&) {
        }
    };
    try {
        for (std::size_t i = 0; i < pagePositions.size(); ++i) {
            const int percent = static_cast<int>(100 * i / pagePositions.size());
            if (progress.update("Printing page " + std::to_string(i + 1) + " of " + count, percent)) {
                kill();
                return PrintOutcome::Cancelled;
            }
            if (i > 0) printer.NewPage();
            ComposePage(printer.page(), pagePositions[i]);
        }
        printer.EndDoc();
    } catch (...) {
        kill();
        throw;
    }
    printingToPrinter = false;
    PrintRunCompleted();
    return PrintOutcome::Printed;
}

}  // namespace fluvanta::reports
