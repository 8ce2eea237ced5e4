#include "common/printing/ListPrinting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/drawing/TextBlocks.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

// ---- PrintColumn ------------------------------------------------------------

void PrintColumn::setNoColRows(std::int16_t n) {
    noColRows_ = n;
    headings_.assign(std::size_t(std::max<int>(n, 0)), std::string());
}

const std::string& PrintColumn::DisplayName(std::int32_t index) const {
    if (index < 0 || std::size_t(index) >= headings_.size()) raiseError(err::SubscriptOutOfRange);
    return headings_[std::size_t(index)];
}

void PrintColumn::setDisplayName(std::int32_t index, std::string text) {
    if (index < 0 || std::size_t(index) >= headings_.size()) raiseError(err::SubscriptOutOfRange);
    headings_[std::size_t(index)] = std::move(text);
}

void PrintColumn::setNoData(std::int32_t n) {
    noData_ = n;
    if (n >= 0) values_.assign(std::size_t(n) + 1, std::string());
}

const std::string& PrintColumn::data(std::int32_t index) const {
    if (index < 0 || std::size_t(index) >= values_.size()) raiseError(err::SubscriptOutOfRange);
    return values_[std::size_t(index)];
}

void PrintColumn::setData(std::int32_t index, std::string text) {
    if (index < 0) raiseError(err::SubscriptOutOfRange);
    if (std::size_t(index) >= values_.size()) values_.resize(std::size_t(index) + 1);
    values_[std::size_t(index)] = text.empty() ? std::string(" ") : std::move(text);
}

void PrintColumn::FillGridCol(Grid& grid, int sheet, std::int32_t column, std::int32_t TopRow,
                              std::int32_t startpt, std::int32_t EndPt, std::int32_t CellWidth,
                              bool Fit2Page) const {
    if (EndPt < startpt) return;
    grid.setColWidth(sheet, column, Grid::twipsToColWidth(Fit2Page ? CellWidth : Width));
    for (std::int32_t i = startpt; i <= EndPt; ++i) {
        const std::string& value = data(i);
        // Each value goes one row further down from TopRow, and that row is
        // the one made the standard printed height.
        const std::int32_t row = TopRow + (i - startpt);
        if (!IsNumeric(value)) grid.setCellType(sheet, CellRange::cell(column, row), CellType::Edit);
        grid.setRowHeight(sheet, row, 225);
        grid.setText(sheet, column, row, value);
    }
}

void PrintColumn::QuickFillGridCol(Grid& grid, int sheet, std::int32_t column, std::int32_t CellWidth,
                                   bool Fit2Page) const {
    grid.setColWidth(sheet, column, Grid::twipsToColWidth(Fit2Page ? CellWidth : Width));
    for (std::size_t i = 0; i < values_.size(); ++i) grid.setText(sheet, column, std::int32_t(i) + 1, values_[i]);
}

// ---- collecting columns -------------------------------------------------------

PrintColumns CollectPrintColumns(const Grid& grid, int sheet, std::int32_t columnLimit) {
    const std::int32_t n = columnLimit > 0 ? columnLimit : grid.maxCols(sheet);
    const std::int32_t m = grid.maxRows(sheet);
    PrintColumns columns;
    for (std::int32_t c = 1; c <= n; ++c) {
        auto col = std::make_shared<PrintColumn>();
        col->setNoColRows(1);
        col->Name = Trim(grid.text(sheet, c, grid::kTitleRow));
        col->setDisplayName(0, col->Name);
        col->Width = std::int32_t(std::lround(Grid::colWidthToTwips(grid.colWidth(sheet, c))));
        col->Visible = true;
        col->IndexKey = std::to_string(c - 1);
        col->setNoData(m);
        for (std::int32_t r = 1; r <= m; ++r) col->setData(r - 1, grid.text(sheet, c, r));
        columns.Add(col->IndexKey, col);
    }
    return columns;
}

PrintColumns MakePrintColumns(const std::vector<std::string>& titles, const std::vector<double>& widths,
                              const std::vector<std::vector<std::string>>& rows) {
    PrintColumns columns;
    for (std::size_t c = 0; c < titles.size(); ++c) {
        auto col = std::make_shared<PrintColumn>();
        col->setNoColRows(1);
        col->Name = titles[c];
        col->setDisplayName(0, titles[c]);
        col->Width = c < widths.size() ? std::int32_t(std::lround(widths[c])) : 1000;
        col->IndexKey = std::to_string(c);
        col->setNoData(std::int32_t(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            col->setData(std::int32_t(r), c < rows[r].size() ? rows[r][c] : std::string());
        columns.Add(col->IndexKey, col);
    }
    return columns;
}

// ---- layout and printing --------------------------------------------------------

namespace {

// The canvas's scale, font, pen and position, put back however the print ends.
class CanvasStateGuard {
public:
    explicit CanvasStateGuard(Canvas& c)
        : c_(c),
          mode_(c.ScaleMode()),
          left_(c.ScaleLeft()),
          top_(c.ScaleTop()),
          width_(c.ScaleWidth()),
          height_(c.ScaleHeight()),
          fontName_(c.FontName()),
          fontSize_(c.FontSize()),
          bold_(c.FontBold()),
          italic_(c.FontItalic()),
          underline_(c.FontUnderline()),
          strike_(c.FontStrikethru()),
          transparent_(c.FontTransparent()),
          fore_(c.ForeColor()),
          drawWidth_(c.DrawWidth()),
          drawStyle_(c.DrawStyle()),
          drawMode_(c.DrawMode()),
          x_(c.CurrentX()),
          y_(c.CurrentY()) {}
    ~CanvasStateGuard() {
        try {
            if (mode_ == vbUser)
                c_.Scale(left_, top_, left_ + width_, top_ + height_);
            else
                c_.setScaleMode(mode_);
            c_.setFontName(fontName_);
            c_.setFontSize(fontSize_);
            c_.setFontBold(bold_);
            c_.setFontItalic(italic_);
            c_.setFontUnderline(underline_);
            c_.setFontStrikethru(strike_);
            c_.setFontTransparent(transparent_);
            c_.setForeColor(fore_);
            c_.setDrawWidth(drawWidth_);
            c_.setDrawStyle(drawStyle_);
            c_.setDrawMode(drawMode_);
            c_.setCurrentX(x_);
            c_.setCurrentY(y_);
        } catch (...) {
        }
    }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    Canvas& c_;
    int mode_;
    double left_, top_, width_, height_;
    std::string fontName_;
    double fontSize_;
    bool bold_, italic_, underline_, strike_, transparent_;
    Colour fore_;
    int drawWidth_, drawStyle_, drawMode_;
    double x_, y_;
};

bool styleEmpty(int style) {
    const auto i = std::size_t(style);
    return gReportFontSizes[i] == 0 || gReportFontNames[i].empty();
}

// A report style on a canvas's font, in the order the printer takes it (size,
// name, size again, bold, italic). An empty style falls back on the Report
// style (made bold where `boldFallback`), an empty Report style on the
// fixed fallback font.
void applyStyle(Canvas& c, int style, bool boldFallback) {
    int s = style;
    const bool fellBack = styleEmpty(s);
    if (fellBack) s = rsReport;
    if (styleEmpty(s)) {
        c.setFontName(kFallbackReportFont);
        c.setFontSize(kFallbackReportFontSize);
        c.setFontBold(false);
        c.setFontItalic(false);
    } else {
        const auto i = std::size_t(s);
        c.setFontSize(gReportFontSizes[i]);
        c.setFontName(gReportFontNames[i]);
        c.setFontSize(gReportFontSizes[i]);
        c.setFontBold(gReportFontBold[i]);
        c.setFontItalic(gReportFontItalic[i]);
    }
    if (fellBack && boldFallback) c.setFontBold(true);
}

double lineHeight(const Canvas& c) { return std::abs(c.TextHeight("Ag")); }
double textWidth(const Canvas& c, std::string_view s) { return std::abs(c.TextWidth(s)); }

// Lines of a text: broken at CR LF, a lone CR or a lone LF; a final break
// adds no empty line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;  // characters (or a break) since the last line was taken
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
        } else {
            line += ch;
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(line));
    return lines;
}

std::string withoutChar(std::string_view s, char drop) {
    std::string out;
    for (char ch : s)
        if (ch != drop) out += ch;
    return out;
}

// The text wrapped to `width` with the canvas's font; at least one line.
std::vector<std::string> wrap(Canvas& c, const std::string& text, double width) {
    std::vector<std::string> out;
    std::string rest = text;
    const float w = float(std::max(width, 1.0));
    do {
        std::string line, after;
        WrapTextLine(&c, rest, w, false, true, line, after);
        out.push_back(std::move(line));
        rest = std::move(after);
    } while (!rest.empty());
    return out;
}

// A cell's lines: its own line breaks kept, tabs as blanks, each line wrapped
// to the column.
std::vector<std::string> cellLines(Canvas& c, const std::string& text, double width) {
    std::vector<std::string> out;
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\t', ' ');
    const auto lines = splitLines(flat);
    if (lines.empty()) return {std::string()};
    for (const auto& l : lines) {
        auto w = wrap(c, l, width);
        out.insert(out.end(), w.begin(), w.end());
    }
    return out;
}

struct TextItem {
    int style;
    bool bold;  // the style's fallback is bold
    double x, y;  // from the top left of the content area
    std::string text;
};

struct Chunk {
    std::int32_t row;
    int first;  // first line of the row on this page
    int count;
};

struct LayoutListPrinting {
    double x0 = 0, y0 = 0, width = 0, height = 0;  // content area
    double lineH = 0;                                // Report style
    std::vector<TextItem> title;
    double titleHeight = 0;
    std::vector<double> colX, colW;
    std::vector<std::vector<std::string>> headings;  // per column
    int headingLines = 1;
    std::vector<std::vector<std::vector<std::string>>> cells;  // [row][col] lines
    double headTop = 0, rowsTop = 0, footerTop = 0;
    std::vector<std::vector<Chunk>> pages;
};

double nextTabStop(double x) { return (std::floor(x / kGridPrintTabStop) + 1) * kGridPrintTabStop; }

// One line of the title block at height y; returns the height it took.
double layoutTitleLine(Canvas& c, int style, const std::string& raw, double y, double width,
                       std::vector<TextItem>& items) {
    const double lh = lineHeight(c);
    const bool centre = raw.find('\x03') != std::string::npos;
    std::string s = withoutChar(raw, '\x03');
    std::string right;
    if (const auto p = s.find('\x12'); p != std::string::npos) {
        right = withoutChar(s.substr(p + 1), '\x12');
        s.resize(p);
    }
    const double rightW = right.empty() ? 0 : textWidth(c, right);
    if (!right.empty()) items.push_back({style, true, std::max(0.0, width - rightW), y, right});
    const double reserve = right.empty() ? 0 : rightW + kGridPrintTabStop / 2;

    int lines = 0;
    if (centre) {
        std::replace(s.begin(), s.end(), '\t', ' ');
        for (auto& l : wrap(c, s, width)) {
            items.push_back({style, true, std::max(0.0, (width - textWidth(c, l)) / 2), y + lines * lh, l});
            ++lines;
        }
    } else {
        // Pieces between tabs, each at the next tab stop; the last one wraps
        // to the margin and its further lines keep its indent.
        std::vector<std::string> pieces;
        std::size_t from = 0;
        for (;;) {
            const auto t = s.find('\t', from);
            pieces.push_back(s.substr(from, t == std::string::npos ? std::string::npos : t - from));
            if (t == std::string::npos) break;
            from = t + 1;
        }
        double x = 0;
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
            if (i > 0) x = nextTabStop(x);
            if (!pieces[i].empty()) items.push_back({style, true, x, y, pieces[i]});
            x += textWidth(c, pieces[i]);
        }
        if (pieces.size() > 1) x = nextTabStop(x);
        if (x >= width) x = 0;
        double avail = width - x - reserve;
        if (avail < width / 4) avail = width - x;
        for (auto& l : wrap(c, pieces.back(), avail)) {
            if (!l.empty()) items.push_back({style, true, x, y + lines * lh, l});
            ++lines;
        }
    }
    return std::max(lines, 1) * lh;
}

bool allBlank(const std::vector<const PrintColumn*>& cols, std::int32_t rows) {
    for (const PrintColumn* col : cols)
        for (std::int32_t r = 0; r < rows && r <= col->dataUpperBound(); ++r)
            if (!Trim(col->data(r)).empty()) return false;
    return true;
}

LayoutListPrinting layOut(Canvas& c, const std::vector<const PrintColumn*>& cols, const std::string& title,
              const std::string& heading, const std::string& dateLine, std::int32_t rowCount, double pageW,
              double pageH) {
    LayoutListPrinting L;
    L.x0 = kGridPrintMargin;
    L.y0 = kGridPrintMargin;
    L.width = pageW - 2 * kGridPrintMargin;
    L.height = pageH - 2 * kGridPrintMargin;
    if (L.width <= 0 || L.height <= 0) raiseError(err::PrinterError, "Printing ListView");

    // Title block.
    double y = 0;
    const std::pair<const std::string*, int> texts[] = {{&title, rsTitle}, {&heading, rsHeading},
                                                        {&dateLine, rsHeading}};
    for (const auto& [text, style] : texts) {
        applyStyle(c, style, true);
        for (const auto& line : splitLines(*text)) y += layoutTitleLine(c, style, line, y, L.width, L.title);
    }
    L.titleHeight = y;

    // Columns, narrowed in proportion when together wider than the page.
    double total = 0;
    for (const PrintColumn* col : cols) total += col->Width;
    const double k = total > L.width ? L.width / total : 1.0;
    double x = L.x0;
    for (const PrintColumn* col : cols) {
        L.colX.push_back(x);
        L.colW.push_back(col->Width * k);
        x += col->Width * k;
    }
    auto cellWidth = [&](std::size_t j) { return L.colW[j] - 2 * kGridPrintCellPad; };

    applyStyle(c, rsReport, false);
    L.lineH = lineHeight(c);
    c.setFontBold(true);
    L.headings.resize(cols.size());
    for (std::size_t j = 0; j < cols.size(); ++j) {
        const PrintColumn& col = *cols[j];
        std::vector<std::string> lines;
        if (col.NoColRows() <= 0) {
            lines = cellLines(c, col.Name, cellWidth(j));
        } else {
            for (int h = 0; h < col.NoColRows(); ++h) {
                auto w = cellLines(c, col.DisplayName(h), cellWidth(j));
                lines.insert(lines.end(), w.begin(), w.end());
            }
        }
        L.headingLines = std::max(L.headingLines, int(lines.size()));
        L.headings[j] = std::move(lines);
    }
    applyStyle(c, rsReport, false);

    // Rows.
    L.cells.resize(std::size_t(std::max<std::int32_t>(rowCount, 0)));
    std::vector<int> rowLines(L.cells.size(), 1);
    for (std::size_t r = 0; r < L.cells.size(); ++r) {
        L.cells[r].resize(cols.size());
        for (std::size_t j = 0; j < cols.size(); ++j) {
            const PrintColumn& col = *cols[j];
            const std::string text = std::int32_t(r) <= col.dataUpperBound() ? col.data(std::int32_t(r)) : "";
            L.cells[r][j] = cellLines(c, text, cellWidth(j));
            rowLines[r] = std::max(rowLines[r], int(L.cells[r][j].size()));
        }
    }

    // Heights down the page.
    applyStyle(c, rsFooter, false);
    const double footerH = lineHeight(c);
    applyStyle(c, rsReport, false);
    L.headTop = L.y0 + L.titleHeight + (L.titleHeight > 0 ? L.lineH / 2 : 0);
    L.rowsTop = L.headTop + 3 * kGridPrintCellPad + L.headingLines * L.lineH;
    L.footerTop = L.y0 + L.height - footerH;
    const double rowsBottom = L.footerTop - L.lineH / 2;
    const int capacity = int(std::floor((rowsBottom - L.rowsTop) / L.lineH + 1e-9));
    if (capacity < 1) raiseError(err::PrinterError, "Printing ListView");

    // Pages: a row goes whole onto the page where it fits, else it starts a
    // new page; a row taller than a page runs on over the next pages.
    L.pages.emplace_back();
    int used = 0;
    for (std::int32_t r = 0; r < std::int32_t(rowLines.size()); ++r) {
        int lines = rowLines[std::size_t(r)];
        if (used > 0 && used + lines > capacity) {
            L.pages.emplace_back();
            used = 0;
        }
        int first = 0;
        while (lines > 0) {
            if (used == capacity) {
                L.pages.emplace_back();
                used = 0;
            }
            const int take = std::min(lines, capacity - used);
            L.pages.back().push_back({r, first, take});
            used += take;
            first += take;
            lines -= take;
        }
    }
    return L;
}

void printText(Canvas& c, double x, double y, const std::string& text) {
    if (text.empty()) return;
    c.setCurrentX(x);
    c.setCurrentY(y);
    c.Print(text, false);
}

void drawPage(Canvas& c, const LayoutListPrinting& L, std::size_t pageIndex) {
    c.setForeColor(0);
    c.setFontTransparent(true);
    c.setDrawStyle(0);
    c.setDrawMode(vbCopyPen);
    c.setDrawWidth(1);

    for (const TextItem& item : L.title) {
        applyStyle(c, item.style, item.bold);
        printText(c, L.x0 + item.x, L.y0 + item.y, item.text);
    }

    const double tableRight = L.colX.empty() ? L.x0 : L.colX.back() + L.colW.back();
    applyStyle(c, rsReport, false);
    c.Line(L.x0, L.headTop, tableRight, L.headTop, 0);
    c.setFontBold(true);
    for (std::size_t j = 0; j < L.headings.size(); ++j)
        for (std::size_t k = 0; k < L.headings[j].size(); ++k)
            printText(c, L.colX[j] + kGridPrintCellPad, L.headTop + kGridPrintCellPad + double(k) * L.lineH,
                      L.headings[j][k]);
    applyStyle(c, rsReport, false);
    const double underHeadings = L.rowsTop - kGridPrintCellPad;
    c.Line(L.x0, underHeadings, tableRight, underHeadings, 0);

    double y = L.rowsTop;
    for (const Chunk& chunk : L.pages[pageIndex]) {
        const auto& row = L.cells[std::size_t(chunk.row)];
        for (std::size_t j = 0; j < row.size(); ++j)
            for (int k = 0; k < chunk.count; ++k) {
                const std::size_t line = std::size_t(chunk.first + k);
                if (line < row[j].size())
                    printText(c, L.colX[j] + kGridPrintCellPad, y + k * L.lineH, row[j][line]);
            }
        y += chunk.count * L.lineH;
    }
    c.Line(L.x0, y + kGridPrintCellPad, tableRight, y + kGridPrintCellPad, 0);

    applyStyle(c, rsFooter, false);
    const std::string footer =
        "Page " + std::to_string(pageIndex + 1) + " of " + std::to_string(L.pages.size());
    printText(c, L.x0 + L.width - textWidth(c, footer), L.footerTop, footer);
}

// The first line of a title with text, without control characters: the
// name of the print job and the caption of a message about it.
std::string plainTitle(const std::string& title) {
    for (const auto& line : splitLines(title)) {
        std::string s;
        for (char ch : line)
            if (static_cast<unsigned char>(ch) >= 32) s += ch;
            else if (ch == '\t') s += ' ';
        s = Trim(s);
        if (!s.empty()) return s;
    }
    return "Print";
}

}  // namespace

GridPrintResult Kyr_Grid_Print_Using_Dictionary(const PrintColumns& columns, const std::string& title,
                                                const std::string& heading, const std::string& dateLine,
                                                std::int32_t rowCount, std::int32_t colCount,
                                                std::int32_t /*passOn*/, Canvas* box, int pageOnBox) {
    GridPrintResult result;
    std::vector<const PrintColumn*> cols;
    std::int32_t taken = 0;
    for (const auto& [key, col] : columns) {
        if (colCount > 0 && taken >= colCount) break;
        ++taken;
        if (col && col->Visible && col->Width > 0) cols.push_back(col.get());
    }
    if (cols.empty() || rowCount <= 0 || allBlank(cols, rowCount)) return result;

    Printer* printer = box ? nullptr : &CurrentPrinter();
    Canvas& c = box ? *box : printer->page();
    double pageW = c.Width();
    double pageH = c.Height();
    if (printer) {
        // A page chosen in the printer set-up may be smaller than the sheet.
        if (gPageWidth > 0) pageW = std::min(pageW, double(gPageWidth));
        if (gPageHeight > 0) pageH = std::min(pageH, double(gPageHeight));
    }

    CanvasStateGuard restore(c);
    try {
        c.Scale();  // twips, origin at the top left
        const LayoutListPrinting layout = layOut(c, cols, title, heading, dateLine, rowCount, pageW, pageH);
        result.pages = int(layout.pages.size());
        if (printer) {
            if (!printer->jobOpen()) printer->setDocumentName(plainTitle(title));
            for (std::size_t p = 0; p < layout.pages.size(); ++p) {
                if (p > 0) printer->NewPage();
                drawPage(c, layout, p);
            }
            printer->EndDoc();
        } else {
            const int page = std::clamp(pageOnBox, 1, result.pages);
            drawPage(c, layout, std::size_t(page - 1));
        }
        result.printed = true;
    } catch (...) {
        // Nothing of a failed document is sent.
        if (printer) {
            try {
                printer->KillDoc();
            } catch (...) {
            }
        }
        throw;
    }
    return result;
}

bool PrintListView(const Grid& grid, std::int32_t /*ignored*/, const std::string& title,
                   const std::string& heading, const std::string& dateLine, std::int32_t passOn,
                   std::int32_t columnLimit, const ErrorTrap::Handler& handler) {
    const int sheet = grid.activeSheet();
    const std::int32_t n = columnLimit > 0 ? columnLimit : grid.maxCols(sheet);
    const std::int32_t m = grid.maxRows(sheet);
    auto nothingToPrint = [&] { ui().msgBox(kNothingToPrint, vbInformation, plainTitle(title)); };
    if (m <= 0 || n <= 0) {
        nothingToPrint();
        return false;
    }

    // The Report style becomes the grid's font for the print and comes back
    // on every way out.
    struct SavedStyle {
        std::string name = gReportFontNames[rsReport];
        float size = gReportFontSizes[rsReport];
        bool bold = gReportFontBold[rsReport];
        bool italic = gReportFontItalic[rsReport];
        ~SavedStyle() {
            gReportFontNames[rsReport] = name;
            gReportFontSizes[rsReport] = size;
            gReportFontBold[rsReport] = bold;
            gReportFontItalic[rsReport] = italic;
        }
    } saved;

    ErrorTrap trap(handler ? handler : HandlerFor(kPrintListViewContext));
    trap.step([&] {
        const CellFormat font = grid.format(sheet, 1, 1);
        gReportFontNames[rsReport] = font.fontName;
        gReportFontSizes[rsReport] = font.fontSize;
        gReportFontItalic[rsReport] = font.italic;
        gReportFontBold[rsReport] = font.bold;
    });
    trap.step([&] {
        // With reports going to an HPGL plotter the page size chosen for it
        // stands; otherwise the current printer is measured afresh.
        if (!ReadIniBool("DTM report", "use HPGL", 0, SettingsFilePath("kyr.ini"))) {
            gPrinterSetUp = true;
            GetDevicePageSize(DeviceCapsOf(CurrentPrinter()), gPageWidth.ref(), gPageHeight.ref(), gPrinterTwipsPerPixelX.ref(),
                              gPrinterTwipsPerPixelY.ref());
        }
    });
    PrintColumns columns;
    trap.step([&] { columns = CollectPrintColumns(grid, sheet, n); });
    GridPrintResult result;
    trap.step([&] {
        BusyCursor busy;
        result = Kyr_Grid_Print_Using_Dictionary(columns, title, heading, dateLine, m, n, passOn);
    });
    if (trap.completed() && !result.printed) nothingToPrint();
    return result.printed;
}

std::string CopyPrintText(const std::string& text, std::int32_t, std::int32_t) { return text; }

void ResetListPrintingState() { gPrinterSetUp = false; }

}  // namespace fluvanta
