#pragma once
// The printer object and the list of printers.
//
// A Printer is one printer with its settings (orientation, paper, bin, colour,
// copies, quality), its page metrics (a GetDeviceCaps stand-in) and a print
// job: drawing goes onto page() - a Canvas whose drawing area is the printable
// area of the sheet, origin at its top left, in device pixels at the
// printer's resolution - and NewPage, EndDoc and KillDoc end pages and jobs as
// the run time's Printer did. The job opens with the first thing drawn (even
// an empty Print) or the first NewPage. Pages are recorded and handed to the
// printer's device when they end, so any page can also be shown in a preview.
//
// Metrics (all from the paper, the orientation and the resolution):
// - Width(), Height(): the sheet in whole twips (mm / 25.4 * 1440, rounded):
//   A4 portrait 11906 x 16838.
// - PHYSICALWIDTH/HEIGHT: the sheet in whole device pixels (a part pixel at
//   the edge does not count): A4 at 600 dpi 4960 x 7015.
// - HORZRES/VERTRES: the printable area in pixels; PHYSICALOFFSETX/Y: its
//   offset from the sheet's top left edge (the unprintable strips).
// - LOGPIXELSX/Y: dots per inch; TwipsPerPixelX/Y = 1440 / dots per inch.
// - NUMCOLORS: 256 for a colour printer printing in colour, 2 otherwise.
//
// The logic sees only this plain C++ interface. Implementations: the
// RecordingPrinter below (keeps the pages in memory; tests, and the stand-in
// when no printer system is installed) and the Qt printers (a PDF file or a
// system printer) in platform/qt/QtPrinter.h.
//
// Errors are run-time errors: 380 "Invalid property value" for a setting the
// printer does not have, 482 "Printer error" when the job cannot be started
// or written.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Paper.h"
#include "platform/printer/PrinterStart.h"

namespace fluvanta {

namespace err {
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
}  // namespace err

// What the printer list knows of one printer.
struct PrinterInfo {
    std::string deviceName;
    std::string port;
    std::string driverName;
    bool isDefault = false;
    bool isPdf = false;  // the built-in printer that writes a PDF file
    std::vector<PaperInfo> papers;  // DC_PAPERS / DC_PAPERNAMES
    std::vector<BinInfo> bins;      // DC_BINS / DC_BINNAMES
    int defaultPaper = DMPAPER_A4;
    int defaultBin = DMBIN_AUTO;
    int defaultOrientation = 1;
    bool colour = true;
    double dpi = 600;
    // Unprintable strips of a portrait sheet, millimetres.
    double marginLeftMm = 0, marginTopMm = 0, marginRightMm = 0, marginBottomMm = 0;
};

// DeviceCapabilities lists, in the printer's order.
std::vector<int> PaperNumbers(const PrinterInfo& info);        // DC_PAPERS
std::vector<std::string> PaperNames(const PrinterInfo& info);  // DC_PAPERNAMES
std::vector<int> BinNumbers(const PrinterInfo& info);          // DC_BINS
std::vector<std::string> BinNames(const PrinterInfo& info);    // DC_BINNAMES

// One recorded page: its primitives and the device they were drawn on.
struct RecordedPage {
    std::vector<Primitive> primitives;
    DeviceInfo device;
    PaperInfo paper;      // the sheet it was drawn for
    int orientation = 1;  // 1 portrait, 2 landscape
};

class Printer {
public:
    explicit Printer(PrinterInfo info);
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    const PrinterInfo& info() const { return info_; }
    const std::string& DeviceName() const { return info_.deviceName; }
    const std::string& Port() const { return info_.port; }
    const std::string& DriverName() const { return info_.driverName; }

    // Settings. Each refuses a value the printer does not have (error 380).
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation);  // 1 portrait, 2 landscape
    int PaperSize() const { return paperSize_; }
    void setPaperSize(int number);  // one of the printer's papers
    int PaperBin() const { return paperBin_; }
    void setPaperBin(int code);  // one of the printer's bins
    int ColorMode() const { return colorMode_; }
    void setColorMode(int mode);  // 1 monochrome, 2 colour
    int Copies() const { return copies_; }
    void setCopies(int copies);  // 1 or more
    // Negative: the draft..high qualities (-1..-4), all at the printer's own
    // resolution; positive: dots per inch (72..2400).
    int PrintQuality() const { return printQuality_; }
    void setPrintQuality(int quality);
    const PaperInfo& paper() const { return paper_; }

    // Page metrics for the current settings.
    double Width() const;   // sheet, whole twips
    double Height() const;
    double TwipsPerPixelX() const { return 1440.0 / pageDevice().dpiX; }
    double TwipsPerPixelY() const { return 1440.0 / pageDevice().dpiY; }
    int GetDeviceCaps(int index) const;
    DeviceInfo pageDevice() const;

    // The print job. Its name (a PDF's file name and title, the spooler's
    // name of the job) belongs to that job alone: once the job is ended or
    // killed the printer holds no name until the next job is given one.
    const std::string& DocumentName() const { return documentName_; }
    void setDocumentName(std::string name) { documentName_ = std::move(name); }
    // The current page. Its run-time state (scale, font, colours) carries on
    // from page to page; CurrentX/CurrentY start at 0 on each new page.
    Canvas& page() { return page_; }
    int Page() const { return pageNumber_; }  // 1-based number of the current page
    bool jobOpen() const { return jobOpen_ || !page_.primitives().empty(); }
    void NewPage();
    void EndDoc();
    void KillDoc();

protected:
    // The device behind the printer. startJob may raise 482.
    virtual void startJob() = 0;
    virtual void outputPage(const RecordedPage& page) = 0;
    virtual void endJob() = 0;
    virtual void abortJob() = 0;
    // The unprintable strips in pixels for the current settings; the default
    // takes the millimetres of PrinterInfo (turned with the sheet).
    virtual void printableArea(int physicalWidth, int physicalHeight, double dpi, int& left, int& top,
                               int& right, int& bottom) const;
    // Drops an unfinished job (nothing half-written is left behind). Every
    // implementation calls it from its destructor: a printer let go in the
    // middle of a job does not send it.
    void abandonJob() noexcept;

private:
    void settingsChanged();
    void applyPageDevice();
    RecordedPage takePage();
    void ensureJob();
    void resetJob();

    PrinterInfo info_;
    int orientation_ = 1;
    int paperSize_ = DMPAPER_A4;
    PaperInfo paper_;
    int paperBin_ = DMBIN_AUTO;
    int colorMode_ = 2;
    int copies_ = 1;
    int printQuality_ = -4;
    std::string documentName_;
    RecordingCanvas page_;
    PaperInfo pagePaper_;
    int pageOrientation_ = 1;
    bool jobOpen_ = false;
    bool jobStarted_ = false;
    int pageNumber_ = 1;
};

// A printer that keeps its documents in memory.
class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(PrinterInfo info);
    ~RecordingPrinter() override;
    // Pages of the last finished document, and of the one being printed.
    const std::vector<RecordedPage>& lastDocument() const { return lastDocument_; }
    const std::vector<RecordedPage>& pagesSoFar() const { return current_; }
    int documentsFinished() const { return finished_; }
    int documentsKilled() const { return killed_; }
    std::string lastDocumentName() const { return lastName_; }

protected:
    void startJob() override;
    void outputPage(const RecordedPage& page) override;
    void endJob() override;
    void abortJob() override;

private:
    std::vector<RecordedPage> current_;
    std::vector<RecordedPage> lastDocument_;
    std::string lastName_;
    int finished_ = 0;
    int killed_ = 0;
};

// The printers of the system.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // Every printer, in the system's order; the default one flagged.
    virtual std::vector<PrinterInfo> printers() const = 0;
    // Opens a printer of the list.
    virtual std::unique_ptr<Printer> open(const PrinterInfo& info) = 0;
};

// The name of the printer that always exists and writes a PDF file.
inline constexpr const char* kPdfPrinterName = "Fluvanta PDF";
inline constexpr const char* kPdfPrinterPort = "PDF:";
// The built-in PDF printer's entry: A4 and the A, Letter, Legal and Tabloid
// sheets, one "Automatic" bin, colour, 600 dpi, no unprintable strips.
PrinterInfo PdfPrinterInfo();

// A system of in-memory printers: by default just the PDF printer's entry,
// recording instead of writing. Tests can list more.
class RecordingPrinterSystem : public PrinterSystem {
public:
    RecordingPrinterSystem();
    explicit RecordingPrinterSystem(std::vector<PrinterInfo> printers);
    std::vector<PrinterInfo> printers() const override { return printers_; }
    std::unique_ptr<Printer> open(const PrinterInfo& info) override;

private:
    std::vector<PrinterInfo> printers_;
};

// ---- module state: the printer list and the current printer ------------------

inline std::unique_ptr<PrinterSystem> gPrinterSystem;
inline std::unique_ptr<Printer> gCurrentPrinter;

// Installs the printer system (the program installs the Qt one at start-up)
// and drops the current printer. This and every function below first run
// the start-up's printer steps when they wait (PrinterStart.h).
void InstallPrinterSystem(std::unique_ptr<PrinterSystem> system);
// The installed system; a RecordingPrinterSystem when none was installed.
PrinterSystem& Printers();
// The current printer: the one chosen last, else the default printer of the
// system, else its first. There is always one (the PDF printer).
Printer& CurrentPrinter();
// Makes the printer with this device name and port (compared without regard
// to case; an empty port matches any) the current printer, with its own
// default settings. False, and nothing changed, when there is none.
bool SelectPrinter(const std::string& deviceName, const std::string& port = {});
// The same with both the device name and the port compared exactly (letter
// case counts, and an empty port matches only an empty port): the report
// windows tell apart printers whose names differ only in case.
bool SelectPrinterExact(const std::string& deviceName, const std::string& port);
// Back to no system and no current printer (tests).
void ResetPrinters();

}  // namespace fluvanta
