#include "platform/qt/QtPrinter.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <vector>

#include "platform/qt/QtSystemPrinters.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSandbox.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int countPagesQtPrinter(const std::string& pdf) {
    const std::regex page(R"(/Type\s*/Page\b(?!s))");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(QtPrinter, TwoPagesOnThePdfPrinterMakeATwoPageA4File) {
    test::TempDir dir;
    const std::string out = dir.file("plan.pdf");
    QtPdfPrinter printer(PdfPrinterInfo(), out);
    printer.setDocumentName("Plan");
    Canvas& page = printer.page();
    page.setFontName("Arial");
    page.setFontSize(12);
    page.setCurrentX(1440);
    page.setCurrentY(1440);
    page.Print("Page one");
    page.Line(1440, 2880, 10000, 2880);
    printer.NewPage();
    page.Circle(5000, 8000, 2000);
    page.Print("Page two");
    EXPECT_FALSE(std::filesystem::exists(out));  // nothing until the document ends
    printer.EndDoc();

    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    EXPECT_EQ(printer.lastOutput(), out);
    const std::string pdf = test::readFileBytes(out);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(countPagesQtPrinter(pdf), 2);
    // A4 in points: 595 x 842.
    const std::regex mediaBox(R"(/MediaBox\s*\[\s*0\s+0\s+(595(\.\d+)?)\s+(841\.\d+|842(\.\d+)?)\s*\])");
    EXPECT_TRUE(std::regex_search(pdf, mediaBox));
}

TEST(QtPrinter, PagesKeepTheirOwnOrientation) {
    test::TempDir dir;
    const std::string out = dir.file("mixed.pdf");
    QtPdfPrinter printer(PdfPrinterInfo(), out);
    printer.page().Print("portrait");
    printer.NewPage();
    printer.setOrientation(2);
    printer.page().Print("landscape");
    printer.NewPage();
    printer.setOrientation(1);
    printer.page().Print("portrait again");
    printer.EndDoc();
    const std::string pdf = test::readFileBytes(out);
    EXPECT_EQ(countPagesQtPrinter(pdf), 3);
    const std::regex portrait(R"(/MediaBox\s*\[\s*0\s+0\s+595(\.\d+)?\s+84[12])");
    const std::regex landscape(R"(/MediaBox\s*\[\s*0\s+0\s+84[12](\.\d+)?\s+595)");
    auto count = [&](const std::regex& r) {
        return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), r), std::sregex_iterator());
    };
    EXPECT_EQ(count(portrait), 2);
    EXPECT_EQ(count(landscape), 1);
}

TEST(QtPrinter, KilledJobLeavesTheEarlierFileAlone) {
    test::TempDir dir;
    const std::string out = dir.file("report.pdf");
    test::writeFileBytes(out, "earlier file");
    QtPdfPrinter printer(PdfPrinterInfo(), out);
    printer.page().Print("draft");
    printer.NewPage();
    printer.page().Print("more");
    printer.KillDoc();
    EXPECT_EQ(test::readFileBytes(out), "earlier file");
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    EXPECT_FALSE(printer.jobOpen());
}

// A report's logo comes on every page: the PDF holds the picture once and
// every page draws it; two pictures alike but apart stay two.
TEST(QtPrinter, APictureOnEveryPageIsWrittenOnce) {
    // An 80 x 80 logo: a blue disc on white with a diagonal stripe.
    const auto logo = [](std::uint32_t stripe) {
        auto pic = std::make_shared<Picture>();
        pic->width = pic->height = 80;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool disc = (x - 40) * (x - 40) + (y - 40) * (y - 40) < 30 * 30;
                pic->pixels.push_back(std::abs(x - y) < 4 ? stripe : disc ? 0xFF1F4E9Au : 0xFFFFFFFFu);
            }
        return std::shared_ptr<const Picture>(pic);
    };
    const auto images = [](const std::string& pdf) {
        int n = 0;
        for (std::size_t at = pdf.find("/Subtype /Image"); at != std::string::npos; at = pdf.find("/Subtype /Image", at + 1))
            ++n;
        return n;
    };
    const auto print = [&](const std::string& out, const std::vector<std::shared_ptr<const Picture>>& onPages) {
        QtPdfPrinter printer(PdfPrinterInfo(), out);
        for (std::size_t n = 0; n < onPages.size(); ++n) {
            if (n > 0) printer.NewPage();
            printer.page().PaintPicture(onPages[n], 720, 720, 1200, 1200);
            printer.page().setCurrentX(2160);
            printer.page().setCurrentY(900);
            printer.page().Print("Manhole schedule, sheet " + std::to_string(n + 1));
        }
        printer.EndDoc();
        return test::readFileBytes(out);
    };
    test::TempDir dir;
    const auto one = logo(0xFFD02020u), other = logo(0xFFD02020u);
    const std::string same = print(dir.file("same.pdf"), {one, one, one, one});
    EXPECT_EQ(countPages(same), 4);
    EXPECT_EQ(images(same), 1);
    EXPECT_EQ(images(print(dir.file("two.pdf"), {one, other, one, other})), 2);
}

TEST(QtPrinter, UnwritableDestinationIsAPrinterError) {
    test::TempDir dir;
    QtPdfPrinter printer(PdfPrinterInfo(), dir.file("missing/folder/out.pdf"));
    printer.page().Print("x");
    try {
        printer.EndDoc();
        ADD_FAILURE() << "EndDoc succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PrinterError);
    }
    EXPECT_FALSE(printer.jobOpen());
}

// A destination that turns out to be a folder (the PDF is made beside it and
// cannot be put in its place): the job fails with the printer error rather
// than telling of a file that is not there, and the folder and what it holds
// are left as they were.
TEST(QtPrinter, ADestinationThatIsAFolderIsAPrinterError) {
    test::TempDir dir;
    const std::string out = dir.file("Plan.pdf");
    std::filesystem::create_directories(out);
    test::writeFileBytes(out + "/drawing register.txt", "sheet 1 rev C");
    QtPdfPrinter printer(PdfPrinterInfo(), out);
    printer.setDocumentName("Plan");
    printer.page().Print("Manhole schedule");
    try {
        printer.EndDoc();
        ADD_FAILURE() << "EndDoc succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PrinterError);
        EXPECT_NE(e.description().find(out), std::string::npos) << e.description();
    }
    EXPECT_TRUE(printer.lastOutput().empty());
    EXPECT_TRUE(std::filesystem::is_directory(out));
    EXPECT_EQ(test::readFileBytes(out + "/drawing register.txt"), "sheet 1 rev C");
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    EXPECT_FALSE(printer.jobOpen());
}

// A new account: a home folder with no Documents folder in it yet.
class PdfToDocuments : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path home = dir.path() / "newuser";
    std::filesystem::path documents = home / "Documents";
    test::ScopedEnv homeEnv{"HOME", home.string()};
    test::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home / ".config").string()};
    test::ScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", std::nullopt};
    ScriptedUi ui;
    UiOverride over{ui};

    void SetUp() override { std::filesystem::create_directories(home); }

    // Prints one page under the document's name; the file it went to.
    std::string print(const std::string& documentName, const std::string& text) {
        QtPdfPrinter printer(PdfPrinterInfo());
        printer.setDocumentName(documentName);
        printer.page().Print(text);
        ui.pushAnswer(vbOK);  // the box that says where the file went
        printer.EndDoc();
        return printer.lastOutput();
    }
};

TEST_F(PdfToDocuments, TheFolderIsMadeTheNameNumberedAndTheUserToldWhere) {
    ASSERT_FALSE(std::filesystem::exists(documents));
    struct Case {
        const char* documentName;
        const char* file;
    };
    // The plan's document name ends in a blank; the file's name does not.
    const Case cases[] = {{"Kyr-Fluvanta ", "Kyr-Fluvanta.pdf"},
                          {"Kyr-Fluvanta ", "Kyr-Fluvanta (2).pdf"},
                          {"Report - Long Section", "Report - Long Section.pdf"},
                          {"Kyr-Fluvanta ", "Kyr-Fluvanta (3).pdf"},
                          {"", "Fluvanta.pdf"}};
    std::vector<std::pair<std::string, std::string>> written;
    for (const Case& c : cases) {
        const std::string out = print(c.documentName, std::string("printed as ") + c.file);
        EXPECT_EQ(out, (documents / c.file).string()) << c.file;
        ASSERT_TRUE(std::filesystem::exists(documents / c.file)) << c.file;
        written.emplace_back(out, test::readFileBytes(out));
        // The user is told where the file went.
        const auto boxes = ui.boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().text.find(out), std::string::npos) << boxes.back().text;
        EXPECT_NE(ui.statusText().find(out), std::string::npos);
    }
    // No document was put over an earlier one.
    for (const auto& [file, bytes] : written) EXPECT_EQ(test::readFileBytes(file), bytes) << file;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents), std::filesystem::directory_iterator()),
              static_cast<long>(std::size(cases)));
}

TEST_F(PdfToDocuments, AFolderThatCannotBeMadeIsAClearErrorAndWritesNothing) {
    test::writeFileBytes(documents.string(), "a file where the folder should be");
    QtPdfPrinter printer(PdfPrinterInfo());
    printer.setDocumentName("Report - Long Section");
    printer.page().Print("x");
    try {
        printer.EndDoc();
        ADD_FAILURE() << "EndDoc succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PrinterError);
        EXPECT_NE(e.description().find(documents.string()), std::string::npos) << e.description();
    }
    EXPECT_EQ(test::readFileBytes(documents.string()), "a file where the folder should be");
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(QtPrinter, PdfPrinterIsListedAndIsDefaultWithoutASystemPrinter) {
    QtPrinterSystem system;
    const auto list = system.printers();
    ASSERT_FALSE(list.empty());
    const PrinterInfo& pdf = list.back();
    EXPECT_EQ(pdf.deviceName, kPdfPrinterName);
    EXPECT_TRUE(pdf.isPdf);
    const bool systemDefault = std::any_of(list.begin(), list.end() - 1, [](auto& p) { return p.isDefault; });
    EXPECT_EQ(pdf.isDefault, !systemDefault);
    for (const auto& p : list) {
        EXPECT_FALSE(p.bins.empty()) << p.deviceName;
        EXPECT_FALSE(p.papers.empty()) << p.deviceName;
    }
    auto printer = system.open(pdf);
    EXPECT_EQ(printer->Width(), 11906);
    EXPECT_EQ(printer->Height(), 16838);
    EXPECT_EQ(printer->GetDeviceCaps(PHYSICALWIDTH), 4960);
    EXPECT_EQ(printer->GetDeviceCaps(PHYSICALHEIGHT), 7015);
}

bool PrintSupportLoaded() {
    void* lib = ::dlopen("libQt6PrintSupport.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (lib) ::dlclose(lib);
    return lib != nullptr;
}

// Qt's print support is loaded with the first look at the system's printers,
// not with the program: in a process of its own (the test program started
// afresh for this test) it is not there until then, and the list then still
// ends with the PDF printer.
TEST(QtPrinterSupport, QtsPrintSupportIsLoadedWithTheFirstLookAtThePrinters) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstLook = [] {
        if (PrintSupportLoaded()) std::_Exit(2);
        QtPrinterSystem system;
        const auto list = system.printers();
        if (!PrintSupportLoaded()) std::_Exit(3);
        if (list.empty() || list.back().deviceName != kPdfPrinterName) std::_Exit(4);
        std::_Exit(0);
    };
    EXPECT_EXIT(firstLook(), ::testing::ExitedWithCode(0), "");
}

// A system printer the system no longer has (a name kept in a settings file)
// fails its job with the printer error when the job starts, and the printer
// is free for the next job.
TEST(QtPrinterSupport, APrinterTheSystemDoesNotHaveFailsItsJob) {
    QtPrinterSystem system;
    PrinterInfo gone;
    gone.deviceName = "Plotter A0 (office 2)";
    gone.papers = {*StandardPaper(DMPAPER_A4)};
    gone.defaultPaper = DMPAPER_A4;
    gone.bins = {AutomaticBin()};
    auto printer = system.open(gone);
    ASSERT_NE(printer, nullptr);
    printer->setDocumentName("Long section");
    printer->page().Print("Chainage 0.000");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer->EndDoc();
            ADD_FAILURE() << "EndDoc succeeded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::PrinterError);
            EXPECT_EQ(e.source(), gone.deviceName);
        }
        EXPECT_FALSE(printer->jobOpen());
        printer->page().Print("Chainage 0.000");
    }
}

// What Qt tells of a system printer, as the program lists it.
TEST(QtPrinterSupport, ASystemPrinterIsListedAsQtTellsOfIt) {
    struct Case {
        const char* name;
        SystemPrinterFacts facts;
        std::string port;
        std::vector<int> papers;
        std::vector<double> widthsMm;
        int defaultPaper;
        double dpi;
        double left, top, right, bottom;  // minimum margins, mm
    };
    const QPageSize a4(QPageSize::A4), letter(QPageSize::Letter), a0(QPageSize::A0), a1(QPageSize::A1);
    std::vector<Case> cases;
    {
        Case c{"office laser, margins in mm", {}, "Room 204", {DMPAPER_A4, DMPAPER_LETTER}, {210, 215.9},
               DMPAPER_LETTER, 1200, 4.2, 5.1, 4.3, 6.0};
        c.facts.name = "Laser 2 (office)";
        c.facts.location = "Room 204";
        c.facts.makeAndModel = "HP LaserJet 4050";
        c.facts.isDefault = true;
        c.facts.pageSizes = {a4, letter};
        c.facts.defaultPageSize = letter;
        c.facts.colour = false;
        c.facts.resolution = 1200;
        c.facts.pageLayout = QPageLayout(a4, QPageLayout::Portrait, QMarginsF(5, 6, 5, 7), QPageLayout::Millimeter,
                                         QMarginsF(4.2, 5.1, 4.3, 6.0));
        cases.push_back(c);
    }
    {
        // No location: the port is the name; no default size: A4; no
        // resolution: 600 dpi; margins in points, 72 to the inch.
        Case c{"plotter, margins in points", {}, "Plotter A0", {kPaperA0, kPaperA1}, {841, 594}, DMPAPER_A4, 600,
               12.7, 6.35, 12.7, 25.4};
        c.facts.name = "Plotter A0";
        c.facts.pageSizes = {a0, a1};
        c.facts.colour = true;
        c.facts.pageLayout = QPageLayout(a1, QPageLayout::Landscape, QMarginsF(40, 20, 40, 80), QPageLayout::Point,
                                         QMarginsF(36, 18, 36, 72));
        cases.push_back(c);
    }
    {
        // Margins in inches: a quarter inch is 6.35 mm.
        Case c{"label printer, margins in inches", {}, "USB 1", {DMPAPER_A4}, {210}, DMPAPER_A4, 300,
               6.35, 6.35, 6.35, 6.35};
        c.facts.name = "Labels";
        c.facts.location = "USB 1";
        c.facts.pageSizes = {a4};
        c.facts.defaultPageSize = a4;
        c.facts.resolution = 300;
        c.facts.pageLayout = QPageLayout(a4, QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch,
                                         QMarginsF(0.25, 0.25, 0.25, 0.25));
        cases.push_back(c);
    }
    {
        // Margins in picas, six to the inch: 3 picas is 12.7 mm (the unit
        // converted as Qt converts it, to a hundredth).
        Case c{"wide-format, margins in picas", {}, "Plotter B", {DMPAPER_A4}, {210}, DMPAPER_A4, 600,
               12.7, 12.7, 12.7, 12.7};
        c.facts.name = "Plotter B";
        c.facts.pageSizes = {a4};
        c.facts.defaultPageSize = a4;
        c.facts.pageLayout = QPageLayout(a4, QPageLayout::Portrait, QMarginsF(4, 4, 4, 4), QPageLayout::Pica,
                                         QMarginsF(3, 3, 3, 3));
        cases.push_back(c);
    }
    {
        // A size of the driver's own that Qt has no id for is numbered 2000
        // and its width in whole points: 300 mm is 850.4 pt, so 2850, and
        // it keeps its name and millimetres.
        Case c{"plotter with a size of its own", {}, "Plotter C", {DMPAPER_A4, 2850}, {210, 300}, DMPAPER_A4, 600,
               0, 0, 0, 0};
        c.facts.name = "Plotter C";
        c.facts.pageSizes = {a4, QPageSize(QSizeF(300, 400), QPageSize::Millimeter, QStringLiteral("Site sheet"))};
        c.facts.defaultPageSize = a4;
        c.facts.pageLayout = QPageLayout(a4, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrinterInfo info = SystemPrinterInfo(c.facts);
        EXPECT_EQ(info.deviceName, c.facts.name.toStdString());
        EXPECT_EQ(info.port, c.port);
        EXPECT_EQ(info.driverName, c.facts.makeAndModel.toStdString());
        EXPECT_EQ(info.isDefault, c.facts.isDefault);
        EXPECT_FALSE(info.isPdf);
        EXPECT_EQ(PaperNumbers(info), c.papers);
        ASSERT_EQ(info.papers.size(), c.widthsMm.size());
        for (std::size_t k = 0; k < c.widthsMm.size(); ++k) EXPECT_NEAR(info.papers[k].widthMm, c.widthsMm[k], 0.05);
        EXPECT_EQ(info.defaultPaper, c.defaultPaper);
        EXPECT_EQ(BinNumbers(info), std::vector<int>{DMBIN_AUTO});
        EXPECT_EQ(info.colour, c.facts.colour);
        EXPECT_EQ(info.dpi, c.dpi);
        EXPECT_NEAR(info.marginLeftMm, c.left, 1e-9);
        EXPECT_NEAR(info.marginTopMm, c.top, 1e-9);
        EXPECT_NEAR(info.marginRightMm, c.right, 1e-9);
        EXPECT_NEAR(info.marginBottomMm, c.bottom, 1e-9);
    }
    EXPECT_EQ(SystemPrinterInfo(cases.back().facts).papers.back().name, "Site sheet");
}

// A paged device that prints on the whole sheet whatever margins it is asked for.
class FullPageWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool setPageLayout(const QPageLayout& layout) override {
        QPageLayout full = layout;
        full.setMode(QPageLayout::FullPageMode);
        return QPdfWriter::setPageLayout(full);
    }
};

// A paged device that refuses a layout with margins under its minimum, as a
// printer's driver may, keeping the layout it had.
class FussyWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool setPageLayout(const QPageLayout& layout) override {
        QPageLayout own = pageLayout();
        own.setUnits(QPageLayout::Millimeter);
        QMarginsF least = own.minimumMargins();  // of the portrait sheet
        if (layout.orientation() == QPageLayout::Landscape)
            least = QMarginsF(least.top(), least.right(), least.bottom(), least.left());
        QPageLayout asked = layout;
        asked.setUnits(QPageLayout::Millimeter);
        const QMarginsF m = asked.margins();
        if (m.left() < least.left() || m.top() < least.top() || m.right() < least.right() ||
            m.bottom() < least.bottom())
            return false;
        asked.setMinimumMargins(least);
        return QPdfWriter::setPageLayout(asked);
    }
};

// A system printer's page is laid on its device with the printer's
// unprintable strips turned with the sheet, as the page was drawn: on a
// landscape sheet the strip at the portrait top is on the left. The device
// here is a PDF file whose layout starts as a printer's new job does,
// portrait with the printer's minimum margins.
TEST(QtPrinter, ASystemPrintersPageIsLaidWithItsStripsTurnedWithTheSheet) {
    struct Case {
        const char* name;
        int orientation;
        QPageLayout::Orientation qt;
        QRect paint;  // printable area on the sheet, pixels at 600 dpi
        int strips[4];  // left, top, right, bottom, pixels
    };
    // Strips 3 mm left, 5 mm top, 7 mm right, 11 mm bottom of the portrait
    // sheet, at 600 dpi: 71, 118, 165 and 260 pixels (mm / 25.4 x 600,
    // rounded). A4 is 4960 x 7015 whole pixels.
    const Case cases[] = {
        {"portrait", 1, QPageLayout::Portrait, QRect(71, 118, 4960 - 71 - 165, 7015 - 118 - 260),
         {71, 118, 165, 260}},
        // Turned a quarter anticlockwise: left 5 mm, top 7 mm, right 11 mm,
        // bottom 3 mm.
        {"landscape", 2, QPageLayout::Landscape, QRect(118, 165, 7015 - 118 - 260, 4960 - 165 - 71),
         {118, 165, 260, 71}},
    };
    PrinterInfo info;
    info.deviceName = "Laser 2 (office)";
    info.papers = {*StandardPaper(DMPAPER_A4)};
    info.bins = {AutomaticBin()};
    info.dpi = 600;
    info.marginLeftMm = 3;
    info.marginTopMm = 5;
    info.marginRightMm = 7;
    info.marginBottomMm = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter printer(info);
        printer.setOrientation(c.orientation);
        RecordedPage page;
        page.device = printer.pageDevice();
        page.paper = printer.paper();
        page.orientation = c.orientation;
        ASSERT_EQ(QRect(page.device.offsetX, page.device.offsetY, page.device.pixelWidth, page.device.pixelHeight),
                  c.paint);

        test::TempDir dir;
        QPdfWriter device(QString::fromStdString(dir.file("job.pdf")));
        device.setResolution(600);
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(3, 5, 7, 11),
                                         QPageLayout::Millimeter, QMarginsF(3, 5, 7, 11)));
        const QPointF origin = LaySystemPage(device, page, 600);
        const QPageLayout laid = device.pageLayout();
        EXPECT_EQ(laid.orientation(), c.qt);
        // The margins are the turned strips (pixels x 25.4 / 600 mm); the
        // page's origin lands on the sheet at the printable area's corner,
        // however the device rounds its margins.
        const QMarginsF mm = laid.margins(QPageLayout::Millimeter);
        EXPECT_NEAR(mm.left(), c.strips[0] * 25.4 / 600, 0.01);
        EXPECT_NEAR(mm.top(), c.strips[1] * 25.4 / 600, 0.01);
        EXPECT_NEAR(mm.right(), c.strips[2] * 25.4 / 600, 0.01);
        EXPECT_NEAR(mm.bottom(), c.strips[3] * 25.4 / 600, 0.01);
        EXPECT_EQ(QPointF(laid.paintRectPixels(600).topLeft()) + origin, QPointF(c.paint.topLeft()));

        // A device that keeps margins of its own (here none: a full page)
        // gets the page moved to where it was drawn on the sheet.
        FullPageWriter fullPage(QString::fromStdString(dir.file("full.pdf")));
        fullPage.setResolution(600);
        const QPointF moved = LaySystemPage(fullPage, page, 600);
        EXPECT_EQ(fullPage.pageLayout().orientation(), c.qt);
        EXPECT_EQ(moved, QPointF(c.paint.topLeft()));

        // A device whose minimum is a little over the strips (0.2 mm on every
        // side) refuses them: it takes the sheet turned all the same, with
        // its own minimum, and the page stands where it was drawn.
        FussyWriter fussy(QString::fromStdString(dir.file("fussy.pdf")));
        fussy.setResolution(600);
        fussy.QPdfWriter::setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(3.2, 5.2, 7.2, 11.2), QPageLayout::Millimeter,
                                                    QMarginsF(3.2, 5.2, 7.2, 11.2)));
        const QPointF kept = LaySystemPage(fussy, page, 600);
        const QPageLayout fussyLaid = fussy.pageLayout();
        EXPECT_EQ(fussyLaid.orientation(), c.qt);
        const QMarginsF wide = fussyLaid.margins(QPageLayout::Millimeter);
        const double wider[4] = {wide.left(), wide.top(), wide.right(), wide.bottom()};
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(wider[side], c.strips[side] * 25.4 / 600 + 0.2, 0.05) << side;
        EXPECT_EQ(QPointF(fussyLaid.paintRectPixels(600).topLeft()) + kept, QPointF(c.paint.topLeft()));

        // The same with a driver that gives its minimum in points: 9, 15, 21
        // and 32 points are 3.175, 5.292, 7.408 and 11.289 mm.
        FussyWriter inPoints(QString::fromStdString(dir.file("points.pdf")));
        inPoints.setResolution(600);
        inPoints.QPdfWriter::setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                       QMarginsF(9, 15, 21, 32), QPageLayout::Point,
                                                       QMarginsF(9, 15, 21, 32)));
        LaySystemPage(inPoints, page, 600);
        const QMarginsF pt = inPoints.pageLayout().margins(QPageLayout::Millimeter);
        const double portraitMm[4] = {3.175, 5.292, 7.408, 11.289};
        const double turned[4] = {portraitMm[1], portraitMm[2], portraitMm[3], portraitMm[0]};
        const double* want = c.orientation == 2 ? turned : portraitMm;
        const double got[4] = {pt.left(), pt.top(), pt.right(), pt.bottom()};
        EXPECT_EQ(inPoints.pageLayout().orientation(), c.qt);
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(got[side], want[side], 0.05) << side;
    }
}

TEST(QtPrinter, PaperNumbersOfQtSizes) {
    EXPECT_EQ(PaperNumberForQtPageSize(QPageSize::A4), DMPAPER_A4);
    EXPECT_EQ(PaperNumberForQtPageSize(QPageSize::A2), DMPAPER_A2);
    EXPECT_EQ(PaperNumberForQtPageSize(QPageSize::Letter), DMPAPER_LETTER);
    EXPECT_EQ(PaperNumberForQtPageSize(QPageSize::A0), kPaperA0);
    EXPECT_EQ(QtPageSizeForPaperNumber(DMPAPER_A3), int(QPageSize::A3));
    const int other = PaperNumberForQtPageSize(QPageSize::B7);
    EXPECT_GE(other, 1000);
    EXPECT_EQ(QtPageSizeForPaperNumber(other), int(QPageSize::B7));
    // The last of Qt's sizes comes back; a number past it, or a paper Qt
    // has no size for, is none.
    EXPECT_EQ(QtPageSizeForPaperNumber(PaperNumberForQtPageSize(QPageSize::LastPageSize)),
              int(QPageSize::LastPageSize));
    EXPECT_EQ(QtPageSizeForPaperNumber(1000 + int(QPageSize::LastPageSize) + 1), -1);
    EXPECT_EQ(QtPageSizeForPaperNumber(999), -1);
}

TEST(QtPrinter, PreviewDrawsTheRecordedPageAtAZoom) {
    RecordingPrinter printer(PdfPrinterInfo());
    Canvas& page = printer.page();
    page.setDrawWidth(10);
    page.Line(0, 8000, 11904, 8000, RGB(255, 0, 0));  // across the sheet, 8000 twips down
    printer.EndDoc();
    ASSERT_EQ(printer.lastDocument().size(), 1u);
    const QImage preview = RenderPagePreview(printer.lastDocument()[0], 0.1);
    EXPECT_EQ(preview.width(), 496);
    EXPECT_EQ(preview.height(), 702);  // 7015 * 0.1 rounded
    const int y = int(std::lround(8000 / 2.4 * 0.1));
    EXPECT_EQ(QColor(preview.pixel(200, y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(preview.pixel(200, y + 10)), QColor(255, 255, 255));
}

}  // namespace
}  // namespace fluvanta
