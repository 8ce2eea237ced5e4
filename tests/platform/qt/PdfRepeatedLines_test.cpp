#include "platform/qt/PdfRepeatedLines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/canvas/Colour.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The pipes of a small town's network as a key map drawn on an A4 page (in
// twips): 900 pipes between manholes on a jittered 30 m grid, each joined to
// a neighbour across, up or on the diagonal, so that pipes meet at their
// manholes and cross one another.
std::vector<std::array<double, 4>> KeyMapPipes() {
    std::mt19937 rng(20231);
    std::uniform_real_distribution<double> jitter(-9, 9);
    constexpr int across = 31;
    std::vector<std::array<double, 2>> manholes;
    for (int k = 0; k < across * across; ++k)
        manholes.push_back({30.0 * (k % across) + jitter(rng), 30.0 * (k / across) + jitter(rng)});
    // 0..900 m mapped on 1440..7200 twips across, 2000..7760 down, north up.
    const auto at = [&](int k) {
        return std::array<double, 2>{1440 + manholes[k][0] * 6.4, 7760 - manholes[k][1] * 6.4};
    };
    std::vector<std::array<double, 4>> pipes;
    const int steps[] = {1, across, across + 1, across - 1};
    for (int k = 0; k < across * across && pipes.size() < 900; ++k) {
        const int to = k + steps[k % 4];
        if (to >= across * across) continue;
        const auto a = at(k), b = at(to);
        pipes.push_back({a[0], a[1], b[0], b[1]});
    }
    return pipes;
}

struct PageStyle {
    int drawWidth = 1;
    int drawStyle = 0;
    int drawMode = vbCopyPen;
    bool clipped = false;
    std::size_t pipes = 900;
};

// A clash page as the report draws it: heading, the white map box, the key
// map, the clash of this page ringed in magenta over it, a frame and a note.
void DrawPage(Canvas& page, int number, const PageStyle& style, const std::vector<std::array<double, 4>>& pipes) {
    page.setFontName("Arial");
    page.setFontSize(12);
    page.setCurrentX(1440);
    page.setCurrentY(1000);
    page.Print("Clash " + std::to_string(number) + " of the foul and surface water networks");
    page.Line(1400, 1960, 7240, 7800, RGB(255, 255, 255), LineKind::FilledBox);
    if (style.clipped) page.setClip(Region{Region::Rectangle, {{0, 0}, {3000, 3000}}});
    page.setDrawWidth(style.drawWidth);
    page.setDrawStyle(style.drawStyle);
    page.setDrawMode(style.drawMode);
    std::vector<std::array<double, 4>> drawn(pipes.begin(), pipes.begin() + std::min(style.pipes, pipes.size()));
    page.Lines(drawn, RGB(128, 128, 128));
    page.setDrawMode(vbCopyPen);
    page.setDrawStyle(0);
    page.setDrawWidth(1);
    if (style.clipped) page.clearClip();
    page.setFillStyle(0);
    page.setFillColor(RGB(255, 0, 255));
    page.Circle(2000 + 600 * number, 3000 + 400 * number, 120, RGB(0, 0, 0));
    page.setFillStyle(1);
    page.Line(1400, 1960, 7240, 7800, RGB(0, 0, 0), LineKind::Box);
    page.setCurrentX(1440);
    page.setCurrentY(8000);
    page.Print("(dimensions in meters)");
}

// The pages printed on the PDF printer.
std::string PrintShared(const std::string& path, int pages, const PageStyle& style) {
    const auto pipes = KeyMapPipes();
    QtPdfPrinter printer(PdfPrinterInfo(), path);
    printer.setDocumentName("Clashes");
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) printer.NewPage();
        DrawPage(printer.page(), n, style, pipes);
    }
    printer.EndDoc();
    return test::readFileBytes(path);
}

// The same pages recorded, then each drawn primitive by primitive on Qt's
// PDF writer: every page spells out its own lines.
void PrintPlain(const std::string& path, int pages, const PageStyle& style) {
    const auto pipes = KeyMapPipes();
    RecordingPrinter recorder(PdfPrinterInfo());
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) recorder.NewPage();
        DrawPage(recorder.page(), n, style, pipes);
    }
    recorder.EndDoc();
    QPdfWriter writer(QString::fromStdString(path));
    QPainter painter;
    bool first = true;
    for (const RecordedPage& page : recorder.lastDocument()) {
        writer.setResolution(int(std::lround(page.device.dpiX)));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (first) painter.begin(&writer);
        else writer.newPage();
        first = false;
        painter.save();
        painter.translate(page.device.offsetX, page.device.offsetY);
        DrawRecordedPage(painter, page);
        painter.restore();
    }
    painter.end();
}

// Each page of a PDF as pdftoppm shows it at 150 dots per inch; empty
// without pdftoppm.
std::vector<QImage> Rendered(const std::string& pdf, const std::string& stem) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    QProcess run;
    run.start(tool, {QStringLiteral("-r"), QStringLiteral("150"), QString::fromStdString(pdf),
                     QString::fromStdString(stem)});
    run.waitForFinished(120000);
    std::vector<QImage> pages;
    for (int n = 1;; ++n) {
        QImage page(QString::fromStdString(stem) + QStringLiteral("-%1.ppm").arg(n));
        if (page.isNull()) break;
        pages.push_back(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

TEST(PdfRepeatedLines, AKeyMapOnEveryPageIsWrittenOnceAndPrintsAsDrawnLineByLine) {
    test::TempDir dir;
    const PageStyle style;
    const std::string shared = PrintShared(dir.file("shared.pdf"), 4, style);
    PrintPlain(dir.file("plain.pdf"), 4, style);
    const std::string plain = test::readFileBytes(dir.file("plain.pdf"));

    // One form for the map, drawn by pages 2 to 4; page 1 draws it itself.
    EXPECT_EQ(count(shared, "/Subtype /Form"), 1);
    EXPECT_EQ(count(plain, "/Subtype /Form"), 0);
    EXPECT_LT(shared.size(), plain.size() * 2 / 3);

    const auto sharedPages = Rendered(dir.file("shared.pdf"), dir.file("shared"));
    if (sharedPages.empty()) GTEST_SKIP() << "pdftoppm is not installed";
    const auto plainPages = Rendered(dir.file("plain.pdf"), dir.file("plain"));
    ASSERT_EQ(sharedPages.size(), 4u);
    ASSERT_EQ(plainPages.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        ASSERT_EQ(sharedPages[n].size(), plainPages[n].size());
        int differing = 0;
        for (int y = 0; y < plainPages[n].height(); ++y)
            differing += std::memcmp(sharedPages[n].constScanLine(y), plainPages[n].constScanLine(y),
                                     std::size_t(plainPages[n].bytesPerLine())) != 0;
        EXPECT_EQ(differing, 0) << "rows differ";
        // The map is there: grey pixels in its box.
        int grey = 0;
        for (int y = 200; y < 480; ++y)
            for (int x = 150; x < 450; ++x) grey += qRed(plainPages[n].pixel(x, y)) < 250;
        EXPECT_GT(grey, 2000);
    }
}

// Only a batch of thin solid lines in the copy pen, outside a clip, seen on
// an earlier page, is shared; anything else prints in the page as it did.
TEST(PdfRepeatedLines, OnlyRepeatedPlainBatchesAreShared) {
    struct Case {
        const char* what;
        int pages;
        PageStyle style;
        int forms;
    };
    const Case cases[] = {
        {"repeated plain map", 2, {}, 1},
        {"a single page", 1, {}, 0},
        {"a clip around the map", 2, {1, 0, vbCopyPen, true}, 0},
        {"a dotted pen", 2, {1, 2, vbCopyPen}, 0},
        {"a wide pen", 2, {3, 0, vbCopyPen}, 0},
        {"the XOR pen", 2, {1, 0, vbXorPen}, 0},
        {"too few lines to be worth it", 3, {1, 0, vbCopyPen, false, PdfRepeatedLines::kMinLines - 1}, 0},
        {"just enough lines", 3, {1, 0, vbCopyPen, false, PdfRepeatedLines::kMinLines}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string pdf = PrintShared(dir.file("pages.pdf"), c.pages, c.style);
        EXPECT_EQ(count(pdf, "/Subtype /Form"), c.forms);
        EXPECT_EQ(count(pdf, "/Type /Page\n"), c.pages);
    }
}

// A file that is not the one the pages were drawn into has no stand-in to
// replace: it is refused and left as it was.
TEST(PdfRepeatedLines, AFileWithoutTheStandInsIsRefusedAndLeftAlone) {
    test::TempDir dir;
    const auto pipes = KeyMapPipes();
    RecordingPrinter recorder(PdfPrinterInfo());
    DrawPage(recorder.page(), 1, {}, pipes);
    recorder.NewPage();
    DrawPage(recorder.page(), 2, {}, pipes);
    recorder.EndDoc();

    PdfRepeatedLines shared;
    {
        QPdfWriter writer(QString::fromStdString(dir.file("drawn.pdf")));
        writer.setResolution(int(std::lround(recorder.lastDocument()[0].device.dpiX)));
        QPainter painter(&writer);
        for (std::size_t n = 0; n < 2; ++n) {
            if (n > 0) writer.newPage();
            QtCanvas canvas(&painter, recorder.lastDocument()[n].device);
            shared.drawPage(painter, canvas, recorder.lastDocument()[n].primitives);
        }
    }
    ASSERT_EQ(shared.formCount(), 1u);

    PrintPlain(dir.file("other.pdf"), 2, {});
    const std::string before = test::readFileBytes(dir.file("other.pdf"));
    std::string why;
    EXPECT_FALSE(shared.finishFile(dir.file("other.pdf"), why));
    EXPECT_NE(why, "");
    EXPECT_EQ(test::readFileBytes(dir.file("other.pdf")), before);

    EXPECT_TRUE(shared.finishFile(dir.file("drawn.pdf"), why)) << why;
    EXPECT_EQ(count(test::readFileBytes(dir.file("drawn.pdf")), "/Subtype /Form"), 1);
}

// The update the forms are added in is a sound one: the last "startxref"
// names the offset of its cross-reference table, and each entry of that
// table the offset of its object, so a reader needs no repair to find them.
TEST(PdfRepeatedLines, TheAddedFormsAreFoundWhereTheFileSaysTheyAre) {
    test::TempDir dir;
    const std::string pdf = PrintShared(dir.file("pages.pdf"), 3, {});
    ASSERT_EQ(count(pdf, "/Subtype /Form"), 1);
    const std::size_t last = pdf.rfind("startxref");
    ASSERT_NE(last, std::string::npos);
    const std::size_t xref = std::stoull(pdf.substr(last + 9));
    ASSERT_LT(xref, pdf.size());
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << pdf.substr(xref, 20);
    // The table of the update: "<object> 1" and its entry, one per form.
    std::size_t at = xref + 5;
    int entries = 0;
    while (at < pdf.size() && pdf.compare(at, 7, "trailer") != 0) {
        const std::size_t eol = pdf.find('\n', at);
        ASSERT_NE(eol, std::string::npos);
        const long long object = std::stoll(pdf.substr(at, eol - at));
        const std::string entry = pdf.substr(eol + 1, 20);
        ASSERT_EQ(entry.size(), 20u);
        EXPECT_EQ(entry.substr(10), " 00000 n \n");
        const std::size_t offset = std::stoull(entry.substr(0, 10));
        const std::string head = std::to_string(object) + " 0 obj\n";
        ASSERT_LT(offset, pdf.size());
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << pdf.substr(offset, 20);
        EXPECT_NE(pdf.substr(offset, 200).find("/Subtype /Form"), std::string::npos);
        ++entries;
        at = eol + 1 + 20;
    }
    EXPECT_EQ(entries, 1);
    // It carries on from the table the writer made.
    const std::size_t prev = pdf.find("/Prev ", xref);
    ASSERT_NE(prev, std::string::npos);
    const std::size_t first = std::stoull(pdf.substr(prev + 6));
    EXPECT_EQ(pdf.compare(first, 4, "xref"), 0);
    EXPECT_LT(first, xref);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST(PdfRepeatedLines, NumbersAreWrittenAsQtWritesThem) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {689, "689"},
        {-12, "-12"},      {0.12, "0.120000000"},
        {-0.12, "-0.120000000"}, {2.5, "2.500000000"},
        {128 / 255.0f, "0.501960813"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PdfNumber(value), text) << value;
}

}  // namespace
}  // namespace fluvanta
