#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtText.h"

#include <dlfcn.h>

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QPdfWriter>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtSystemPrinters.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/shell/HelperProgram.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
struct PaperPair {
    QPageSize::PageSizeId qt;
    int number;
};
constexpr PaperPair kPaperPairs[] = {
    {QPageSize::Letter, DMPAPER_LETTER},     {QPageSize::Tabloid, DMPAPER_TABLOID},
    {QPageSize::Ledger, DMPAPER_LEDGER},     {QPageSize::Legal, DMPAPER_LEGAL},
    {QPageSize::Statement, DMPAPER_STATEMENT}, {QPageSize::ExecutiveStandard, DMPAPER_EXECUTIVE},
    {QPageSize::A3, DMPAPER_A3},             {QPageSize::A4, DMPAPER_A4},
    {QPageSize::A5, DMPAPER_A5},             {QPageSize::JisB4, DMPAPER_B4},
    {QPageSize::JisB5, DMPAPER_B5},          {QPageSize::Quarto, DMPAPER_QUARTO},
    {QPageSize::Imperial10x14, DMPAPER_10X14}, {QPageSize::Note, DMPAPER_NOTE},
    {QPageSize::Envelope9, DMPAPER_ENV_9},   {QPageSize::Envelope10, DMPAPER_ENV_10},
    {QPageSize::EnvelopeDL, DMPAPER_ENV_DL}, {QPageSize::EnvelopeC5, DMPAPER_ENV_C5},
    {QPageSize::EnvelopeC3, DMPAPER_ENV_C3}, {QPageSize::EnvelopeC4, DMPAPER_ENV_C4},
    {QPageSize::EnvelopeC6, DMPAPER_ENV_C6}, {QPageSize::A2, DMPAPER_A2},
    {QPageSize::A6, DMPAPER_A6},             {QPageSize::A1, kPaperA1},
    {QPageSize::A0, kPaperA0},
};

[[noreturn]] void printerError(const std::string& what) {
    throw RuntimeError(err::PrinterError, "Printer error", what);
}

std::string toUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// The functions of the system printers' module, the module loaded on the
// first call (and kept for the rest of the run); null ones when it cannot be
// found or loaded, and the system then has no printers.
struct SystemPrintersModule {
    ListSystemPrintersFn list = nullptr;
    OpenSystemPrinterFn open = nullptr;
};

const SystemPrintersModule& SystemPrinters() {
    static const SystemPrintersModule module = [] {
        SystemPrintersModule m;
        const std::string path = HelperProgramPath(kSystemPrintersModule);
        if (path.empty()) return m;
        void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) return m;
        m.list = reinterpret_cast<ListSystemPrintersFn>(::dlsym(lib, kListSystemPrinters));
        m.open = reinterpret_cast<OpenSystemPrinterFn>(::dlsym(lib, kOpenSystemPrinter));
        return m;
    }();
    return module;
}

// The Qt page layout of a recorded page's sheet, without margins.
QPageLayout layoutFor(const RecordedPage& page) {
    const int qtId = QtPageSizeForPaperNumber(page.paper.number);
    QPageSize size = qtId >= 0 ? QPageSize(QPageSize::PageSizeId(qtId))
                               : QPageSize(QSizeF(page.paper.widthMm, page.paper.heightMm), QPageSize::Millimeter,
                                           QString::fromStdString(page.paper.name));
    return QPageLayout(size, page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

PaperInfo paperFromQt(const QPageSize& size) {
    PaperInfo p;
    p.number = PaperNumberForQtPageSize(int(size.id()));
    if (size.id() == QPageSize::Custom) p.number = 2000 + int(size.sizePoints().width());
    const QSizeF mm = size.size(QPageSize::Millimeter);
    p.widthMm = mm.width();
    p.heightMm = mm.height();
    if (const auto standard = StandardPaper(p.number)) {
        p.name = standard->name;
        p.widthMm = standard->widthMm;
        p.heightMm = standard->heightMm;
    } else {
        p.name = toUtf8(size.name());
    }
    return p;
}

std::string safeFileName(std::string name) {
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || (unsigned char)c < 32) c = '_';
    return name;
}

[[noreturn]] void pdfError(const QString& where, const QString& why) {
    throw RuntimeError(err::PrinterError,
                       "The PDF could not be written to " + fromQString(QDir::toNativeSeparators(where)) +
                           ":\r\n" + fromQString(why),
                       kPdfPrinterName);
}
}  // namespace

std::string PdfFileStem(const std::string& documentName) {
    // Blanks and full stops at either end make names that are hard to type
    // and easy to get wrong ("Plan .pdf").
    const auto first = documentName.find_first_not_of(" .\t");
    const auto last = documentName.find_last_not_of(" .\t");
    if (first == std::string::npos) return "Fluvanta";
    return safeFileName(documentName.substr(first, last - first + 1));
}

QString FreshPdfPath(const QString& folder, const QString& stem) {
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

QString DocumentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) docs = QDir::home().filePath(QStringLiteral("Documents"));
    return docs;
}

int PaperNumberForQtPageSize(int qtPageSizeId) {
    for (const auto& p : kPaperPairs)
        if (int(p.qt) == qtPageSizeId) return p.number;
    return 1000 + qtPageSizeId;
}

int QtPageSizeForPaperNumber(int number) {
    for (const auto& p : kPaperPairs)
        if (p.number == number) return int(p.qt);
    if (number >= 1000 && number < 1000 + int(QPageSize::LastPageSize) + 1) return number - 1000;
    return -1;
}

void DrawRecordedPage(QPainter& painter, const RecordedPage& page) {
    QtCanvas canvas(&painter, page.device);
    RecordingCanvas::replayOnto(page.primitives, page.device, canvas);
}

QImage RenderPagePreview(const RecordedPage& page, double zoom) {
    const DeviceInfo& d = page.device;
    const int sheetW = std::max(1, int(std::lround((d.physicalWidth ? d.physicalWidth : d.pixelWidth) * zoom)));
    const int sheetH = std::max(1, int(std::lround((d.physicalHeight ? d.physicalHeight : d.pixelHeight) * zoom)));
    QImage sheet(sheetW, sheetH, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QtCanvas area(std::max(1, int(std::lround(d.pixelWidth * zoom))),
                  std::max(1, int(std::lround(d.pixelHeight * zoom))), d.dpiY * zoom);
    area.setBackColor(RGB(255, 255, 255));
    RecordingCanvas::replayOnto(page.primitives, d, area);
    QPainter g(&sheet);
    g.drawImage(QPointF(d.offsetX * zoom, d.offsetY * zoom), area.image());
    return sheet;
}

// ---- PDF ------------------------------------------------------------------------

QtPdfPrinter::QtPdfPrinter(PrinterInfo info, std::string outputPath)
    : Printer(std::move(info)), outputPath_(std::move(outputPath)) {}

QtPdfPrinter::~QtPdfPrinter() { abandonJob(); }

void QtPdfPrinter::startJob() {
    target_ = outputPath_;
    toDocuments_ = target_.empty();
    if (toDocuments_) {
        // A new account may have no Documents folder yet.
        const QString docs = DocumentsFolder();
        if (!QDir().mkpath(docs)) pdfError(docs, QStringLiteral("the folder could not be made."));
        target_ = toUtf8(FreshPdfPath(docs, toQString(PdfFileStem(DocumentName()))));
    }
    temp_ = target_ + ".part";
    pages_ = 0;
    repeated_.clear();
    pictures_.clear();
    writer_ = std::make_unique<QPdfWriter>(QString::fromUtf8(temp_.c_str()));
    writer_->setResolution(int(std::lround(pageDevice().dpiX)));
    writer_->setTitle(toQString(DocumentName()));
    writer_->setCreator(QStringLiteral("Fluvanta Editor"));
    painter_ = std::make_unique<QPainter>();
}

void QtPdfPrinter::outputPage(const RecordedPage& page) {
    if (!writer_ || !painter_) printerError("PDF");
    const int dpi = int(std::lround(page.device.dpiX));
    writer_->setResolution(dpi);
    writer_->setPageLayout(layoutFor(page));
    if (pages_ == 0) {
        if (!painter_->begin(writer_.get()))
            pdfError(QString::fromUtf8(target_.c_str()), QStringLiteral("the file could not be made."));
    } else if (!writer_->newPage()) {
        pdfError(QString::fromUtf8(target_.c_str()), QStringLiteral("a new page could not be started."));
    }
    ++pages_;
    painter_->save();
    painter_->translate(page.device.offsetX, page.device.offsetY);
    {
        QtCanvas canvas(painter_.get(), page.device);
        canvas.setPictureImages(&pictures_);
        repeated_.drawPage(*painter_, canvas, page.primitives);
    }
    painter_->restore();
}

void QtPdfPrinter::endJob() {
    const bool ok = painter_ && (pages_ == 0 || painter_->end());
    painter_.reset();
    writer_.reset();
    std::error_code ec;
    if (!ok || pages_ == 0) {
        repeated_.clear();
        pictures_.clear();
        std::filesystem::remove(temp_, ec);
        if (!ok) pdfError(QString::fromUtf8(target_.c_str()), QStringLiteral("the file could not be finished."));
        return;
    }
    pictures_.clear();
    std::string why;
    const bool shared = repeated_.finishFile(temp_, why);
    repeated_.clear();
    if (!shared) {
        std::filesystem::remove(temp_, ec);
        pdfError(QString::fromUtf8(target_.c_str()), QString::fromStdString(why));
    }
    if (toDocuments_ && QFileInfo::exists(QString::fromUtf8(target_.c_str()))) {
        // Another document took the name while this one was printed.
        const QFileInfo taken(QString::fromUtf8(target_.c_str()));
        target_ = toUtf8(FreshPdfPath(taken.absolutePath(), toQString(PdfFileStem(DocumentName()))));
    }
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        const QString why = QString::fromLocal8Bit(ec.message().c_str());
        std::filesystem::remove(temp_, ec);
        pdfError(QString::fromUtf8(target_.c_str()), why);
    }
    lastOutput_ = target_;
    if (toDocuments_) {
        const std::string where = fromQString(QDir::toNativeSeparators(QString::fromUtf8(target_.c_str())));
        ui().setStatusText("PDF written to " + where);
        ui().messageBox(
            MessageBoxRequest::fromStyle("The document was written to\r\n" + where, vbInformation, kPdfPrinterName));
    }
}

void QtPdfPrinter::abortJob() {
    repeated_.clear();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    writer_.reset();
    pictures_.clear();
    std::error_code ec;
    if (!temp_.empty()) std::filesystem::remove(temp_, ec);
}

// ---- system printers ----------------------------------------------------------------

QPointF LaySystemPage(QPagedPaintDevice& device, const RecordedPage& page, int resolution) {
    const DeviceInfo& d = page.device;
    if (!(d.dpiX > 0) || !(d.dpiY > 0)) {
        device.setPageLayout(layoutFor(page));
        return {};
    }
    // The strips around the printable area the page was drawn in: the
    // printer's own, already turned with a landscape sheet.
    const int left = d.offsetX, top = d.offsetY;
    const int right = std::max(0, d.physicalWidth - d.pixelWidth - d.offsetX);
    const int bottom = std::max(0, d.physicalHeight - d.pixelHeight - d.offsetY);
    // In millimetres: Qt keeps points whole, a coarser step than a pixel.
    const QMarginsF strips(left * 25.4 / d.dpiX, top * 25.4 / d.dpiY, right * 25.4 / d.dpiX, bottom * 25.4 / d.dpiY);
    QPageLayout layout = layoutFor(page);
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMinimumMargins(strips);
    layout.setMargins(strips);
    if (!device.setPageLayout(layout)) {
        // A driver that refuses margins under its own minimum (our strips are
        // whole pixels) takes the sheet with margins of at least that
        // minimum, turned with the sheet when the device's layout stands the
        // other way.
        QPageLayout own = device.pageLayout();
        own.setUnits(QPageLayout::Millimeter);
        QMarginsF least = own.minimumMargins();
        if (own.orientation() != layout.orientation())
            least = own.orientation() == QPageLayout::Portrait
                        ? QMarginsF(least.top(), least.right(), least.bottom(), least.left())
                        : QMarginsF(least.bottom(), least.left(), least.top(), least.right());
        const QMarginsF wider(std::max(strips.left(), least.left()), std::max(strips.top(), least.top()),
                              std::max(strips.right(), least.right()), std::max(strips.bottom(), least.bottom()));
        layout.setMinimumMargins(wider);
        layout.setMargins(wider);
        device.setPageLayout(layout);
    }
    // A driver may keep wider margins of its own (or none, on a full page):
    // the painter starts at the printable area the device gives, so the page
    // is moved to stand where it was drawn on the sheet.
    const QRect paint = device.pageLayout().paintRectPixels(resolution);
    return {left * double(resolution) / d.dpiX - paint.left(), top * double(resolution) / d.dpiY - paint.top()};
}

QtSystemPrinter::QtSystemPrinter(PrinterInfo info) : Printer(std::move(info)) {}

QtSystemPrinter::~QtSystemPrinter() { abandonJob(); }

void QtSystemPrinter::startJob() {
    const OpenSystemPrinterFn open = SystemPrinters().open;
    SystemPrinterJob* job = open ? open(QString::fromStdString(DeviceName()), toQString(DocumentName()), Copies(),
                                        ColorMode() == 2)
                                 : nullptr;
    if (!job) printerError(DeviceName());
    printer_.reset(job);
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
}

void QtSystemPrinter::outputPage(const RecordedPage& page) {
    if (!printer_ || !painter_) printerError(DeviceName());
    QPagedPaintDevice& device = printer_->device();
    const QPointF origin = LaySystemPage(device, page, printer_->resolution());
    if (pages_ == 0) {
        if (!painter_->begin(&device)) printerError(DeviceName());
    } else if (!device.newPage()) {
        printerError(DeviceName());
    }
    ++pages_;
    // The painter's device may have another resolution than the page was
    // recorded at; scale the recorded pixels to it.
    const double k = printer_->resolution() / page.device.dpiX;
    painter_->save();
    painter_->translate(origin);
    painter_->scale(k, k);
    DrawRecordedPage(*painter_, page);
    painter_->restore();
}

void QtSystemPrinter::endJob() {
    const bool ok = !painter_ || !painter_->isActive() || painter_->end();
    painter_.reset();
    printer_.reset();
    if (!ok) printerError(DeviceName());
}

void QtSystemPrinter::abortJob() {
    if (printer_) printer_->abort();
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    printer_.reset();
}

// ---- the list ------------------------------------------------------------------------

PrinterInfo SystemPrinterInfo(const SystemPrinterFacts& pi) {
    PrinterInfo info;
    info.deviceName = toUtf8(pi.name);
    info.port = toUtf8(pi.location.isEmpty() ? pi.name : pi.location);
    info.driverName = toUtf8(pi.makeAndModel);
    info.isDefault = pi.isDefault;
    for (const QPageSize& size : pi.pageSizes) info.papers.push_back(paperFromQt(size));
    const QPageSize def = pi.defaultPageSize;
    info.defaultPaper = def.isValid() ? paperFromQt(def).number : DMPAPER_A4;
    info.bins = {AutomaticBin()};
    info.colour = pi.colour;
    info.dpi = pi.resolution > 0 ? pi.resolution : 600;
    // The strips the printer cannot print on, in millimetres whatever units
    // the driver gives them in: left out, the printable area would be
    // overstated and the plot's edges cut off.
    QPageLayout probe = pi.pageLayout;
    double toMm = 1.0;
    switch (probe.units()) {
        case QPageLayout::Millimeter: break;
        case QPageLayout::Point: toMm = 25.4 / 72.0; break;
        case QPageLayout::Inch: toMm = 25.4; break;
        default: probe.setUnits(QPageLayout::Millimeter); break;  // Pica, Didot, Cicero
    }
    const QMarginsF m = probe.minimumMargins();
    info.marginLeftMm = m.left() * toMm;
    info.marginTopMm = m.top() * toMm;
    info.marginRightMm = m.right() * toMm;
    info.marginBottomMm = m.bottom() * toMm;
    return info;
}

QtPrinterSystem::QtPrinterSystem(std::string pdfOutputPath) : pdfOutputPath_(std::move(pdfOutputPath)) {}

std::vector<PrinterInfo> QtPrinterSystem::printers() const {
    std::vector<PrinterInfo> list;
    const ListSystemPrintersFn systemPrinters = SystemPrinters().list;
    for (const SystemPrinterFacts& pi : systemPrinters ? systemPrinters() : QList<SystemPrinterFacts>())
        list.push_back(SystemPrinterInfo(pi));
    PrinterInfo pdf = PdfPrinterInfo();
    pdf.isDefault = std::none_of(list.begin(), list.end(), [](const PrinterInfo& p) { return p.isDefault; });
    list.push_back(std::move(pdf));
    return list;
}

std::unique_ptr<Printer> QtPrinterSystem::open(const PrinterInfo& info) {
    if (info.isPdf) return std::make_unique<QtPdfPrinter>(info, pdfOutputPath_);
    return std::make_unique<QtSystemPrinter>(info);
}

}  // namespace fluvanta
