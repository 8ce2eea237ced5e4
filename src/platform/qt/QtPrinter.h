#pragma once
// Printers on Qt: every printer of the system (QtSystemPrinters.h, Qt's
// print support loaded with the first look at them) and the built-in
// "Fluvanta PDF" printer, which writes each document to a PDF file. The PDF
// is written beside its destination under a temporary name and renamed over
// it only when the document has been ended successfully, so a failed or
// killed job never spoils an earlier file.
//
// Paper numbers of system printers: Qt's page sizes are given their Windows
// numbers where Windows has one (A4 9, Letter 1 ...), A1 and A0 the program's
// own 257 and 258, any other size 1000 + its Qt page size id, and a size of
// the driver's own that Qt has no id for 2000 + its width in whole points.
// Qt cannot name the paper sources of a printer, so every printer has the one
// bin "Automatic" (7).
#include <QImage>
#include <QPointF>
#include <QString>
#include <memory>
#include <string>

#include "platform/printer/Printer.h"
#include "platform/qt/PdfRepeatedLines.h"
#include "platform/qt/QtCanvas.h"

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace fluvanta {

class SystemPrinterJob;
struct SystemPrinterFacts;

// A printer that writes PDF files.
class QtPdfPrinter : public Printer {
public:
    explicit QtPdfPrinter(PrinterInfo info, std::string outputPath = {});
    ~QtPdfPrinter() override;
    // Where the next document goes. Empty: the desktop's Documents folder
    // (made when it is missing), named after the document ("Fluvanta.pdf"
    // when it has no name) and numbered ("Plan (2).pdf") rather than put over
    // an earlier file; the user is told where it went. A path given here is
    // the caller's choice and is replaced.
    void setOutputPath(std::string path) { outputPath_ = std::move(path); }
    const std::string& outputPath() const { return outputPath_; }
    // The file the last finished document was written to.
    const std::string& lastOutput() const { return lastOutput_; }

protected:
    void startJob() override;
    void outputPage(const RecordedPage& page) override;
    void endJob() override;
    void abortJob() override;

private:
    std::string outputPath_;
    std::string target_;
    std::string temp_;
    std::string lastOutput_;
    bool toDocuments_ = false;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    // Batches of lines and pictures repeated from page to page, written once.
    PdfRepeatedLines repeated_;
    QtCanvas::PictureImages pictures_;
    int pages_ = 0;
};

// A printer of the system, through Qt's print support.
class QtSystemPrinter : public Printer {
public:
    explicit QtSystemPrinter(PrinterInfo info);
    ~QtSystemPrinter() override;

protected:
    void startJob() override;
    void outputPage(const RecordedPage& page) override;
    void endJob() override;
    void abortJob() override;

private:
    std::unique_ptr<SystemPrinterJob> printer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

// Qt's printers, then the PDF printer. The system's default printer is the
// default; with none, the PDF printer is.
class QtPrinterSystem : public PrinterSystem {
public:
    explicit QtPrinterSystem(std::string pdfOutputPath = {});
    std::vector<PrinterInfo> printers() const override;
    std::unique_ptr<Printer> open(const PrinterInfo& info) override;
    void setPdfOutputPath(std::string path) { pdfOutputPath_ = std::move(path); }

private:
    std::string pdfOutputPath_;
};

// A system printer as the program lists it: its location as the port (its
// name when it has none), its papers (Windows numbers, see above), the
// default paper (A4 when it names none), the one bin, 600 dpi when Qt gives
// no resolution, and the minimum margins of a new job in millimetres (none
// when Qt gives them in other units than millimetres or points).
PrinterInfo SystemPrinterInfo(const SystemPrinterFacts& facts);

// The file name (without ".pdf") of a document: its name without blanks
// or full stops at either end, characters a file name cannot hold as "_";
// "Fluvanta" for a name with nothing else.
std::string PdfFileStem(const std::string& documentName);
// "<stem>.pdf" in the folder, or "<stem> (2).pdf", "<stem> (3).pdf" ...:
// the first that names no file there yet.
QString FreshPdfPath(const QString& folder, const QString& stem);
// The desktop's Documents folder (it may not exist yet).
QString DocumentsFolder();

// A recorded page drawn as a preview: the whole sheet, white, with the page's
// printable area at its place, `zoom` preview pixels to a printer pixel.
QImage RenderPagePreview(const RecordedPage& page, double zoom);

// Lays a recorded page's sheet out on a system printer's device: its paper,
// its orientation and, as margins, the unprintable strips the page was drawn
// inside (the printer's, turned with a landscape sheet). Returns where the
// page's origin falls in the painter's coordinates, in device pixels at
// `resolution`: (0, 0) unless the device kept other margins than those asked.
QPointF LaySystemPage(QPagedPaintDevice& device, const RecordedPage& page, int resolution);

// Draws a recorded page on a painter whose device has the page's resolution,
// with the origin at the top left of the printable area.
void DrawRecordedPage(QPainter& painter, const RecordedPage& page);

// Windows paper number for a Qt page size id (see above), and back (-1 when
// the number has no Qt size).
int PaperNumberForQtPageSize(int qtPageSizeId);
int QtPageSizeForPaperNumber(int number);

}  // namespace fluvanta
