#include "platform/printer/Printer.h"

#include <algorithm>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
[[noreturn]] void invalidProperty(const char* what) {
    throw RuntimeError(err::InvalidPropertyValue, "Invalid property value", std::string("Printer.") + what);
}

DeviceInfo printerPlaceholder() {
    DeviceInfo d;
    d.printer = true;
    return d;
}
}  // namespace

std::vector<int> PaperNumbers(const PrinterInfo& info) {
    std::vector<int> out;
    for (const auto& p : info.papers) out.push_back(p.number);
    return out;
}
std::vector<std::string> PaperNames(const PrinterInfo& info) {
    std::vector<std::string> out;
    for (const auto& p : info.papers) out.push_back(p.name);
    return out;
}
std::vector<int> BinNumbers(const PrinterInfo& info) {
    std::vector<int> out;
    for (const auto& b : info.bins) out.push_back(b.code);
    return out;
}
std::vector<std::string> BinNames(const PrinterInfo& info) {
    std::vector<std::string> out;
    for (const auto& b : info.bins) out.push_back(b.name);
    return out;
}

// ---- Printer --------------------------------------------------------------------

Printer::Printer(PrinterInfo info) : info_(std::move(info)), page_(printerPlaceholder()) {
    if (info_.bins.empty()) info_.bins.push_back(AutomaticBin());
    if (info_.papers.empty()) info_.papers.push_back(*StandardPaper(DMPAPER_A4));
    orientation_ = info_.defaultOrientation == 2 ? 2 : 1;
    paper_ = info_.papers.front();
    for (const auto& p : info_.papers)
        if (p.number == info_.defaultPaper) {
            paper_ = p;
            break;
        }
    paperSize_ = paper_.number;
    paperBin_ = info_.bins.front().code;
    for (const auto& b : info_.bins)
        if (b.code == info_.defaultBin) paperBin_ = b.code;
    colorMode_ = info_.colour ? 2 : 1;
    applyPageDevice();
}

Printer::~Printer() = default;

void Printer::abandonJob() noexcept {
    if (!jobStarted_) return;
    jobStarted_ = false;
    try {
        abortJob();
    } catch (...) {
    }
}

void Printer::setOrientation(int orientation) {
    if (orientation != 1 && orientation != 2) invalidProperty("Orientation");
    orientation_ = orientation;
    settingsChanged();
}

void Printer::setPaperSize(int number) {
    const auto it = std::find_if(info_.papers.begin(), info_.papers.end(),
                                 [&](const PaperInfo& p) { return p.number == number; });
    if (it == info_.papers.end()) invalidProperty("PaperSize");
    paper_ = *it;
    paperSize_ = number;
    settingsChanged();
}

void Printer::setPaperBin(int code) {
    const auto it =
        std::find_if(info_.bins.begin(), info_.bins.end(), [&](const BinInfo& b) { return b.code == code; });
    if (it == info_.bins.end()) invalidProperty("PaperBin");
    paperBin_ = code;
}

void Printer::setColorMode(int mode) {
    if (mode != 1 && mode != 2) invalidProperty("ColorMode");
    colorMode_ = mode;
    settingsChanged();
}

void Printer::setCopies(int copies) {
    if (copies < 1) invalidProperty("Copies");
    copies_ = copies;
}

void Printer::setPrintQuality(int quality) {
    if (!((quality >= -4 && quality <= -1) || (quality >= 72 && quality <= 2400))) invalidProperty("PrintQuality");
    printQuality_ = quality;
    settingsChanged();
}

double Printer::Width() const {
    return MillimetresToWholeTwips(orientation_ == 2 ? paper_.heightMm : paper_.widthMm);
}

double Printer::Height() const {
    return MillimetresToWholeTwips(orientation_ == 2 ? paper_.widthMm : paper_.heightMm);
}

void Printer::printableArea(int, int, double dpi, int& left, int& top, int& right, int& bottom) const {
    auto px = [&](double mm) { return int(RoundToPixel(mm / 25.4 * dpi)); };
    const int l = px(info_.marginLeftMm), t = px(info_.marginTopMm), r = px(info_.marginRightMm),
              b = px(info_.marginBottomMm);
    if (orientation_ == 2) {
        // The sheet turned a quarter anticlockwise: its top edge is on the left.
        left = t;
        top = r;
        right = b;
        bottom = l;
    } else {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
}

DeviceInfo Printer::pageDevice() const {
    DeviceInfo d;
    d.printer = true;
    const double dpi = printQuality_ > 0 ? printQuality_ : info_.dpi;
    d.dpiX = d.dpiY = dpi;
    const bool landscape = orientation_ == 2;
    d.physicalWidth = MillimetresToDevicePixels(landscape ? paper_.heightMm : paper_.widthMm, dpi);
    d.physicalHeight = MillimetresToDevicePixels(landscape ? paper_.widthMm : paper_.heightMm, dpi);
    int l = 0, t = 0, r = 0, b = 0;
    printableArea(d.physicalWidth, d.physicalHeight, dpi, l, t, r, b);
    d.offsetX = l;
    d.offsetY = t;
    d.pixelWidth = std::max(0, d.physicalWidth - l - r);
    d.pixelHeight = std::max(0, d.physicalHeight - t - b);
    d.numColors = info_.colour && colorMode_ == 2 ? 256 : 2;
    return d;
}

int Printer::GetDeviceCaps(int index) const { return DeviceCaps(pageDevice(), index); }

void Printer::settingsChanged() {
    // A page already drawn on keeps its device; the new settings take effect
    // from the next page.
    if (page_.primitives().empty()) applyPageDevice();
}

void Printer::applyPageDevice() {
    page_.resizeDevice(pageDevice());
    pagePaper_ = paper_;
    pageOrientation_ = orientation_;
}

RecordedPage Printer::takePage() {
    return RecordedPage{page_.takePrimitives(), page_.device(), pagePaper_, pageOrientation_};
}

void Printer::ensureJob() {
    if (!jobStarted_) {
        startJob();
        jobStarted_ = true;
    }
    jobOpen_ = true;
}

void Printer::resetJob() {
    documentName_.clear();
    page_.clearRecord();
    jobOpen_ = false;
    jobStarted_ = false;
    pageNumber_ = 1;
    page_.setCurrentX(0);
    page_.setCurrentY(0);
    applyPageDevice();
}

void Printer::NewPage() {
    try {
        ensureJob();
        outputPage(takePage());
    } catch (...) {
        abandonJob();
        resetJob();
        throw;
    }
    ++pageNumber_;
    page_.setCurrentX(0);
    page_.setCurrentY(0);
    applyPageDevice();
}

void Printer::EndDoc() {
    if (!jobOpen()) return;
    try {
        ensureJob();
        if (!page_.primitives().empty()) outputPage(takePage());
        endJob();
    } catch (...) {
        abandonJob();
        resetJob();
        throw;
    }
    resetJob();
}

void Printer::KillDoc() {
    abandonJob();
    resetJob();
}

// ---- RecordingPrinter -------------------------------------------------------------

RecordingPrinter::RecordingPrinter(PrinterInfo info) : Printer(std::move(info)) {}
RecordingPrinter::~RecordingPrinter() { abandonJob(); }

void RecordingPrinter::startJob() { current_.clear(); }
void RecordingPrinter::outputPage(const RecordedPage& page) { current_.push_back(page); }
void RecordingPrinter::endJob() {
    lastDocument_ = std::move(current_);
    current_.clear();
    lastName_ = DocumentName();
    ++finished_;
}
void RecordingPrinter::abortJob() {
    current_.clear();
    ++killed_;
}

// ---- printer systems --------------------------------------------------------------

PrinterInfo PdfPrinterInfo() {
    PrinterInfo info;
    info.deviceName = kPdfPrinterName;
    info.port = kPdfPrinterPort;
    info.driverName = "Fluvanta PDF writer";
    info.isPdf = true;
    for (int n : {int(DMPAPER_A4), int(DMPAPER_A3), int(DMPAPER_A2), int(kPaperA1), int(kPaperA0),
                  int(DMPAPER_A5), int(DMPAPER_LETTER), int(DMPAPER_LEGAL), int(DMPAPER_TABLOID)})
        info.papers.push_back(*StandardPaper(n));
    info.bins = {AutomaticBin()};
    info.defaultPaper = DMPAPER_A4;
    info.colour = true;
    info.dpi = 600;
    return info;
}

RecordingPrinterSystem::RecordingPrinterSystem() : printers_{PdfPrinterInfo()} { printers_[0].isDefault = true; }
RecordingPrinterSystem::RecordingPrinterSystem(std::vector<PrinterInfo> printers) : printers_(std::move(printers)) {}

std::unique_ptr<Printer> RecordingPrinterSystem::open(const PrinterInfo& info) {
    return std::make_unique<RecordingPrinter>(info);
}

void InstallPrinterSystem(std::unique_ptr<PrinterSystem> system) {
    SettlePrinterStartIfPending();
    gCurrentPrinter.reset();
    gPrinterSystem = std::move(system);
}

PrinterSystem& Printers() {
    SettlePrinterStartIfPending();
    if (!gPrinterSystem) gPrinterSystem = std::make_unique<RecordingPrinterSystem>();
    return *gPrinterSystem;
}

Printer& CurrentPrinter() {
    SettlePrinterStartIfPending();
    if (!gCurrentPrinter) {
        const auto list = Printers().printers();
        if (list.empty()) throw RuntimeError(err::PrinterError, "Printer error", "Printer");
        const auto it = std::find_if(list.begin(), list.end(), [](const PrinterInfo& p) { return p.isDefault; });
        gCurrentPrinter = Printers().open(it != list.end() ? *it : list.front());
    }
    return *gCurrentPrinter;
}

bool SelectPrinter(const std::string& deviceName, const std::string& port) {
    SettlePrinterStartIfPending();
    for (const auto& p : Printers().printers()) {
        if (!EqualsNoCase(p.deviceName, deviceName)) continue;
        if (!port.empty() && !EqualsNoCase(p.port, port)) continue;
        auto printer = Printers().open(p);
        if (!printer) return false;
        gCurrentPrinter = std::move(printer);
        return true;
    }
    return false;
}

bool SelectPrinterExact(const std::string& deviceName, const std::string& port) {
    SettlePrinterStartIfPending();
    for (const auto& p : Printers().printers()) {
        if (p.deviceName != deviceName || p.port != port) continue;
        auto printer = Printers().open(p);
        if (!printer) return false;
        gCurrentPrinter = std::move(printer);
        return true;
    }
    return false;
}

void ResetPrinters() {
    SettlePrinterStartIfPending();
    gCurrentPrinter.reset();
    gPrinterSystem.reset();
}

}  // namespace fluvanta
