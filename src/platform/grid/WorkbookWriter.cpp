// Saving grid sheets as an .xlsx workbook through libxlsxwriter.
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvanta {

using workbook_detail::ansiToUtf8;
using workbook_detail::columnLetters;
using workbook_detail::ProblemLog;
namespace fs = std::filesystem;

namespace {

using workbook_limits::kMaxCellText;
constexpr std::size_t kMaxSheetName = 31;
const std::int32_t kWhite = Rgb(255, 255, 255);
const std::int32_t kBlack = Rgb(0, 0, 0);

// Grid colours keep red in the low byte; libxlsxwriter wants 0xRRGGBB.
lxw_color_t toLxwColour(std::int32_t c) {
    auto u = static_cast<std::uint32_t>(c);
    return ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

// Twips to Excel's column width unit (characters of the default font's
// widest digit, 7 pixels at 96 dpi, plus 5 pixels of padding). The grid's
// default of 1000 twips gives 8.8, close to Excel's own default column.
double twipsToExcelWidth(double twips) {
    double px = twips / 15.0;
    return px <= 5.0 ? 0.0 : (px - 5.0) / 7.0;
}

// Number formats a cell may need so that Excel shows the text the grid shows.
constexpr int kNumGeneral = -1;
constexpr int kNumInteger = -2;  // "0": long integers without an exponent

// Border sides of a cell on an outline's edge.
enum BorderSide : unsigned { kBorderLeft = 1, kBorderTop = 2, kBorderRight = 4, kBorderBottom = 8 };

struct FormatKey {
    bool bold = false, italic = false, wrap = false;
    std::int32_t back = kWhite, fore = kBlack;
    HAlign align = HAlign::Left;
    int num = kNumGeneral;  // decimals >= 0, or kNum*
    unsigned border = 0;    // BorderSide bits, drawn thin and black
    auto tie() const { return std::tie(bold, italic, wrap, back, fore, align, num, border); }
    bool operator<(const FormatKey& o) const { return tie() < o.tie(); }
    bool isDefault() const { return tie() == FormatKey{}.tie(); }
};

class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb) : wb_(wb) {}
    lxw_format* get(const FormatKey& k) {
        if (k.isDefault()) return nullptr;
        auto it = cache_.find(k);
        if (it != cache_.end()) return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (k.bold) format_set_bold(f);
        if (k.italic) format_set_italic(f);
        if (k.wrap) format_set_text_wrap(f);
        if (k.back != kWhite) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, toLxwColour(k.back));
        }
        if (k.fore != kBlack) format_set_font_color(f, toLxwColour(k.fore));
        if (k.align == HAlign::Right) format_set_align(f, LXW_ALIGN_RIGHT);
        if (k.align == HAlign::Centre) format_set_align(f, LXW_ALIGN_CENTER);
        if (k.border & kBorderLeft) format_set_left(f, LXW_BORDER_THIN);
        if (k.border & kBorderTop) format_set_top(f, LXW_BORDER_THIN);
        if (k.border & kBorderRight) format_set_right(f, LXW_BORDER_THIN);
        if (k.border & kBorderBottom) format_set_bottom(f, LXW_BORDER_THIN);
        if (k.num == kNumInteger) {
            format_set_num_format(f, "0");
        } else if (k.num >= 0) {
            std::string code = k.num == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(k.num), '0');
            format_set_num_format(f, code.c_str());
        }
        cache_.emplace(k, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<FormatKey, lxw_format*> cache_;
};

// The format of a cell; a number cell keeps its decimal places when its text
// is written as a number.
FormatKey keyOf(const CellFormat& f) {
    FormatKey k;
    if (f.type == CellType::Number) k.num = std::clamp<int>(f.decimals, 0, 15);
    k.bold = f.bold;
    k.italic = f.italic;
    k.wrap = f.wrap;
    k.back = f.backColor;
    k.fore = f.foreColor;
    k.align = f.hAlign;
    return k;
}

// The sides of the block (r1, c1)-(r2, c2) that lie on an outline's edge.
unsigned BorderOf(const std::vector<CellOutline>& outlines, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                  std::int32_t c2) {
    unsigned bits = 0;
    for (const auto& o : outlines) {
        const CellRange b = o.block;
        const bool rows = r1 <= b.row2 && r2 >= b.row;
        const bool cols = c1 <= b.col2 && c2 >= b.col;
        if (rows && c1 <= b.col && b.col <= c2) bits |= kBorderLeft;
        if (rows && c1 <= b.col2 && b.col2 <= c2) bits |= kBorderRight;
        if (cols && r1 <= b.row && b.row <= r2) bits |= kBorderTop;
        if (cols && r1 <= b.row2 && b.row2 <= r2) bits |= kBorderBottom;
    }
    return bits;
}

// The number format that keeps the look of a numeric text: its decimals
// ("1.50" keeps two places), and long integers without an exponent.
int numberFormatOf(std::string_view text) {
    auto dot = text.find('.');
    if (dot != std::string_view::npos) return static_cast<int>(text.size() - dot - 1);
    std::size_t digits = text.size() - (text.front() == '-' ? 1 : 0);
    return digits >= 11 ? kNumInteger : kNumGeneral;
}

// Excel's rules for sheet names: 1..31 characters, none of []:*?/\ , not
// starting or ending with an apostrophe, unique without regard to case.
std::string excelSheetName(const std::string& wanted, int sheet, std::vector<std::string>& used) {
    std::string name;
    for (char c : wanted) name += std::strchr("[]:*?/\\", c) && c != '\0' ? '_' : c;
    while (!name.empty() && name.front() == '\'') name.erase(0, 1);
    if (name.size() > kMaxSheetName) name.resize(kMaxSheetName);
    while (!name.empty() && name.back() == '\'') name.pop_back();
    if (Trim(name).empty()) name = "Sheet" + std::to_string(sheet);
    auto taken = [&](const std::string& n) {
        return std::any_of(used.begin(), used.end(), [&](const std::string& u) { return EqualsNoCase(u, n); });
    };
    std::string candidate = name;
    for (int k = 2; taken(candidate); ++k) {
        std::string suffix = " (" + std::to_string(k) + ")";
        candidate = name.substr(0, kMaxSheetName - suffix.size()) + suffix;
    }
    used.push_back(candidate);
    return candidate;
}

// A file name beside the target, unique to this process and call.
fs::path tempPathBeside(const fs::path& target) {
    for (;;) {
        fs::path p = TemporaryPathBeside(target.string());
        std::error_code ec;
        if (!fs::exists(p, ec)) return p;
    }
}

// Workbook strings read "_xHHHH_" as the character HHHH; a text that holds
// such a sequence itself has its underscore written as "_x005F_".
std::string escapeXstring(std::string s) {
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = s.find("_x"); i != std::string::npos; i = s.find("_x", i + 1)) {
        if (i + 7 <= s.size() && isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4]) && isHex(s[i + 5]) &&
            s[i + 6] == '_') {
            s.replace(i, 1, "_x005F_");
            i += 6;
        }
    }
    return s;
}

std::string cellName(std::uint32_t row0, std::uint32_t col0) {
    return columnLetters(static_cast<int>(col0) + 1) + std::to_string(row0 + 1);
}

// Writes the sheets; returns an empty text on success, else the reason.
class SheetWriter {
public:
    SheetWriter(const Grid& g, const WorkbookSaveOptions& o, FormatCache& fmts, ProblemLog& log)
        : g_(g), opt_(o), fmts_(fmts), log_(log) {}

    std::string write(int sheet, lxw_worksheet* ws, const std::string& excelName);

private:
    const Grid& g_;
    const WorkbookSaveOptions& opt_;
    FormatCache& fmts_;
    ProblemLog& log_;
    std::string sheetLabel_;
    int skippedBeyondLimits_ = 0;

    std::string writeCell(lxw_worksheet* ws, std::uint32_t r, std::uint32_t c, const std::string& text,
                          FormatKey key, bool asNumber, bool mustWrite);
};

std::string SheetWriter::writeCell(lxw_worksheet* ws, std::uint32_t r, std::uint32_t c, const std::string& text,
                                   FormatKey key, bool asNumber, bool mustWrite) {
    if (r >= LXW_ROW_MAX || c >= LXW_COL_MAX) {
        if (!text.empty() || mustWrite) ++skippedBeyondLimits_;
        return {};
    }
    lxw_error e = LXW_NO_ERROR;
    double v = 0;
    if (asNumber && !text.empty() && textIsWorkbookNumber(text, v)) {
        if (key.num == kNumGeneral) key.num = numberFormatOf(text);
        e = worksheet_write_number(ws, r, static_cast<lxw_col_t>(c), v, fmts_.get(key));
    } else if (!text.empty()) {
        key.num = kNumGeneral;
        std::string_view kept = text;
        if (text.size() > kMaxCellText) {
            kept = kept.substr(0, kMaxCellText);
            log_.add(sheetLabel_ + cellName(r, c) + ": text longer than " + std::to_string(kMaxCellText) +
                     " characters was cut");
        }
        for (;;) {
            std::string utf8 = escapeXstring(ansiToUtf8(kept));
            e = worksheet_write_string(ws, r, static_cast<lxw_col_t>(c), utf8.c_str(), fmts_.get(key));
            // Escapes can lengthen a text cut to the limit: cut more.
            if (e != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED || kept.size() <= 1024) break;
            kept = kept.substr(0, kept.size() - 1024);
        }
    } else if (mustWrite || !key.isDefault()) {
        key.num = kNumGeneral;  // a number format means nothing on a text or a blank
        lxw_format* f = fmts_.get(key);
        if (f) e = worksheet_write_blank(ws, r, static_cast<lxw_col_t>(c), f);
    }
    if (e != LXW_NO_ERROR) return sheetLabel_ + cellName(r, c) + ": " + lxw_strerror(e);
    return {};
}

std::string SheetWriter::write(int s, lxw_worksheet* ws, const std::string& excelName) {
    sheetLabel_ = "sheet \"" + excelName + "\" ";
    const std::int32_t maxRows = g_.maxRows(s);
    const std::int32_t maxCols = g_.maxCols(s);
    const std::vector<CellSpan> spans = g_.spans(s);
    std::vector<CellOutline> outlines;
    for (const auto& o : g_.outlines(s))
        if (!o.block.allRows() && !o.block.allCols() && o.block.row >= 1) outlines.push_back(o);

    // Header rows are written when shown and holding any text.
    int headerRows = 0;
    std::int32_t headerCols = 0;  // last header column with text
    if (opt_.colHeaders && g_.colHeadersShown(s)) {
        int n = g_.colHeaderRows(s);
        for (int h = 0; h < n; ++h)
            for (std::int32_t c = maxCols; c >= 1; --c)
                if (!g_.text(s, c, grid::kHeaderRow1 + h).empty()) {
                    headerCols = std::max(headerCols, c);
                    break;
                }
        if (headerCols > 0) headerRows = n;
    }
    const std::uint32_t colOff = opt_.rowHeaders ? 1u : 0u;
    auto xRow = [&](std::int32_t row) -> std::int64_t {  // grid row -> 0-based sheet row
        if (row >= 1) return headerRows + row - 1;
        int h = row - grid::kHeaderRow1;
        return (h >= 0 && h < headerRows) ? h : -1;
    };
    auto xCol = [&](std::int32_t col) -> std::int64_t { return static_cast<std::int64_t>(colOff) + col - 1; };

    // The area written: the cells holding text, and any span.
    std::int32_t usedRows = g_.dataRowCnt(s);
    std::int32_t usedCols = std::max(g_.dataColCnt(s), headerCols);
    for (const auto& sp : spans) {
        if (sp.row >= 1) usedRows = std::max(usedRows, sp.row + sp.rows - 1);
        usedCols = std::max(usedCols, sp.col + sp.cols - 1);
    }
    usedRows = std::min(usedRows, maxRows);
    usedCols = std::min(usedCols, maxCols);

    // Cells hidden under a span other than its anchor are not written.
    std::set<std::pair<std::int32_t, std::int32_t>> covered;  // (row, col)
    for (const auto& sp : spans)
        for (std::int32_t r = sp.row; r < sp.row + sp.rows; ++r)
            for (std::int32_t c = sp.col; c < sp.col + sp.cols; ++c)
                if (r != sp.row || c != sp.col) covered.insert({r, c});

    // Columns: width and hidden.
    for (std::int32_t c = opt_.rowHeaders ? 0 : 1; c <= usedCols; ++c) {
        std::int64_t xc = xCol(c);
        if (xc < 0 || xc >= LXW_COL_MAX) continue;
        lxw_row_col_options hide{};
        hide.hidden = 1;
        bool hidden = c >= 1 && g_.colHidden(s, c);
        lxw_error e = worksheet_set_column_opt(ws, static_cast<lxw_col_t>(xc), static_cast<lxw_col_t>(xc),
                                               twipsToExcelWidth(g_.colWidth(s, c)), nullptr,
                                               hidden ? &hide : nullptr);
        if (e != LXW_NO_ERROR) return sheetLabel_ + "column " + columnLetters(static_cast<int>(xc) + 1) + ": " +
                                      lxw_strerror(e);
    }

    // Rows: height and hidden, where they differ from the default.
    auto writeRowLayout = [&](std::int32_t row) -> std::string {
        std::int64_t xr = xRow(row);
        if (xr < 0 || xr >= LXW_ROW_MAX) return {};
        double h = g_.rowHeight(s, row);
        bool hidden = row >= 1 && g_.rowHidden(s, row);
        if (h == grid::kDefaultRowHeight && !hidden) return {};
        lxw_row_col_options hide{};
        hide.hidden = 1;
        lxw_error e = worksheet_set_row_opt(ws, static_cast<lxw_row_t>(xr), h / 20.0, nullptr, hidden ? &hide : nullptr);
        return e == LXW_NO_ERROR ? std::string{} : sheetLabel_ + "row " + std::to_string(xr + 1) + ": " + lxw_strerror(e);
    };
    for (int h = 0; h < headerRows; ++h)
        if (auto e = writeRowLayout(grid::kHeaderRow1 + h); !e.empty()) return e;
    for (std::int32_t r = 1; r <= usedRows; ++r)
        if (auto e = writeRowLayout(r); !e.empty()) return e;

    // Cells.
    auto writeGridCell = [&](std::int32_t r, std::int32_t c, bool header) -> std::string {
        if (covered.count({r, c})) return {};
        std::int64_t xr = xRow(r), xc = xCol(c);
        if (xr < 0 || xc < 0) return {};
        const CellView t = g_.text(s, c, r);
        FormatKey key = keyOf(g_.format(s, c, r));
        if (r >= 1 && !outlines.empty()) key.border = BorderOf(outlines, r, c, r, c);
        return writeCell(ws, static_cast<std::uint32_t>(xr), static_cast<std::uint32_t>(xc), t, key, !header, false);
    };
    const std::int32_t firstCol = opt_.rowHeaders ? 0 : 1;
    for (int h = 0; h < headerRows; ++h)
        for (std::int32_t c = firstCol; c <= usedCols; ++c)
            if (auto e = writeGridCell(grid::kHeaderRow1 + h, c, true); !e.empty()) return e;
    for (std::int32_t r = 1; r <= usedRows; ++r)
        for (std::int32_t c = firstCol; c <= usedCols; ++c)
            if (auto e = writeGridCell(r, c, c == 0); !e.empty()) return e;

    // Spans: merged ranges, their anchor written again with its value.
    for (const auto& sp : spans) {
        if (sp.cols * sp.rows <= 1) continue;
        std::int64_t r1 = xRow(sp.row), c1 = xCol(sp.col);
        std::int32_t lastRow = sp.row + sp.rows - 1;
        if (sp.row < 1) lastRow = std::min<std::int32_t>(lastRow, grid::kHeaderRow1 + headerRows - 1);
        std::int64_t r2 = xRow(lastRow), c2 = xCol(sp.col + sp.cols - 1);
        if (r1 < 0 || r2 < r1 || c1 < 0) continue;
        if (r2 >= LXW_ROW_MAX || c2 >= LXW_COL_MAX) {
            ++skippedBeyondLimits_;
            continue;
        }
        if (r1 == r2 && c1 == c2) continue;
        FormatKey key = keyOf(g_.format(s, sp.col, sp.row));
        if (sp.row >= 1 && !outlines.empty())
            key.border = BorderOf(outlines, sp.row, sp.col, sp.row + sp.rows - 1, sp.col + sp.cols - 1);
        lxw_error e = worksheet_merge_range(ws, static_cast<lxw_row_t>(r1), static_cast<lxw_col_t>(c1),
                                            static_cast<lxw_row_t>(r2), static_cast<lxw_col_t>(c2), "",
                                            fmts_.get(key));
        if (e != LXW_NO_ERROR)
            return sheetLabel_ + "span " + cellName(static_cast<std::uint32_t>(r1), static_cast<std::uint32_t>(c1)) +
                   ": " + lxw_strerror(e);
        const CellView t = g_.text(s, sp.col, sp.row);
        if (auto err = writeCell(ws, static_cast<std::uint32_t>(r1), static_cast<std::uint32_t>(c1), t, key,
                                 sp.row >= 1 && sp.col >= 1, true);
            !err.empty())
            return err;
    }

    // Pictures in cells.
    for (const auto& pic : g_.cellPictures(s)) {
        const std::int64_t xr = xRow(pic.row), xc = xCol(pic.col);
        if (xr < 0 || xc < 0 || xr >= LXW_ROW_MAX || xc >= LXW_COL_MAX || !pic.bytes) continue;
        lxw_error e = worksheet_insert_image_buffer(ws, static_cast<lxw_row_t>(xr), static_cast<lxw_col_t>(xc),
                                                    pic.bytes->data(), pic.bytes->size());
        if (e != LXW_NO_ERROR)
            log_.add(sheetLabel_ + cellName(static_cast<std::uint32_t>(xr), static_cast<std::uint32_t>(xc)) +
                     ": a picture could not be saved (" + lxw_strerror(e) + ")");
    }
    if (!g_.gridLinesShown(s)) worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);

    // Frozen panes: the header rows and the grid's frozen rows and columns.
    std::int64_t frozenRows = headerRows + std::clamp<std::int32_t>(g_.rowsFrozen(s), 0, maxRows);
    std::int64_t frozenCols = colOff + std::clamp<std::int32_t>(g_.colsFrozen(s), 0, maxCols);
    if (frozenRows > 0 || frozenCols > 0)
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(std::min<std::int64_t>(frozenRows, LXW_ROW_MAX - 1)),
                               static_cast<lxw_col_t>(std::min<std::int64_t>(frozenCols, LXW_COL_MAX - 1)));

    if (skippedBeyondLimits_ > 0)
        log_.add(sheetLabel_ + std::to_string(skippedBeyondLimits_) +
                 " cell(s) beyond the last row or column a worksheet holds were not saved");
    return {};
}

std::string errnoTextWorkbookWriter(int e) { return std::generic_category().message(e); }

}  // namespace

WorkbookResult saveExcelWorkbook(const Grid& grid, const std::string& path, const WorkbookSaveOptions& options) {
    WorkbookResult res;
    ProblemLog log(options.logFile, "Saving workbook " + path);
    auto fail = [&](const std::string& why) {
        res.ok = false;
        res.message = "Could not save the workbook \"" + path + "\": " + why;
        log.add(res.message);
        res.problems = log.count();
        return res;
    };

    if (path.empty()) return fail("no file name was given");
    std::vector<int> sheets = options.sheets;
    if (sheets.empty())
        for (int s = 1; s <= grid.sheetCount(); ++s) sheets.push_back(s);
    for (int s : sheets)
        if (s < 1 || s > grid.sheetCount()) return fail("there is no sheet " + std::to_string(s) + " to save");
    if (sheets.empty()) return fail("there is no sheet to save");

    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) return fail("a folder of that name exists");

    // Check that the folder takes a new file before building anything, so the
    // reason given is the system's own ("Permission denied", ...).
    const fs::path temp = tempPathBeside(target);
    {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) return fail(errnoTextWorkbookWriter(errno));
        ::close(fd);
    }
    struct TempGuard {
        fs::path p;
        bool keep = false;
        ~TempGuard() {
            if (!keep) {
                std::error_code e;
                fs::remove(p, e);
            }
        }
    } guard{temp};

    lxw_workbook_options wopt{};
    lxw_workbook* wb = workbook_new_opt(temp.c_str(), &wopt);
    if (!wb) return fail("the workbook could not be started (out of memory)");

    FormatCache fmts(wb);
    SheetWriter writer(grid, options, fmts, log);
    std::vector<std::string> usedNames;
    std::vector<lxw_worksheet*> sheetsOut;
    std::string error;
    for (int s : sheets) {
        std::string name = excelSheetName(grid.sheetName(s), s, usedNames);
        std::string utf8 = ansiToUtf8(name);
        lxw_worksheet* ws = workbook_add_worksheet(wb, utf8.c_str());
        if (!ws) {
            error = "sheet \"" + name + "\" could not be added";
            break;
        }
        sheetsOut.push_back(ws);
        error = writer.write(s, ws, name);
        if (!error.empty()) break;
    }
    if (error.empty()) {
        // Show the grid's active sheet when saved and visible; hide the hidden
        // ones, but never every sheet.
        int active = -1;
        for (std::size_t k = 0; k < sheets.size(); ++k)
            if (sheets[k] == grid.activeSheet() && grid.sheetVisible(sheets[k])) active = static_cast<int>(k);
        for (std::size_t k = 0; active < 0 && k < sheets.size(); ++k)
            if (grid.sheetVisible(sheets[k])) active = static_cast<int>(k);
        if (active < 0) active = 0;
        worksheet_activate(sheetsOut[static_cast<std::size_t>(active)]);
        for (std::size_t k = 0; k < sheets.size(); ++k)
            if (static_cast<int>(k) != active && !grid.sheetVisible(sheets[k])) worksheet_hide(sheetsOut[k]);
    }
    lxw_error closed = workbook_close(wb);  // writes the file and frees the workbook
    if (!error.empty()) return fail(error);
    if (closed != LXW_NO_ERROR) {
        int e = errno;
        std::string why = lxw_strerror(closed);
        if (closed == LXW_ERROR_CREATING_XLSX_FILE && e != 0) why += " (" + errnoTextWorkbookWriter(e) + ")";
        return fail(why);
    }
    // The library does not see every failed write of its own working files
    // (a full disc, a file-size limit): the package it made may then be cut
    // short inside, yet closed as whole. It replaces nothing unless it is.
    if (const auto fault = workbook_detail::xlsxPackageFault(temp.string()))
        return fail("the file written did not read back whole (" + *fault + "), so nothing was replaced");

    // Put in place as every file of the program is replaced: whole or not at
    // all, through a symbolic link to the file it names, a read-only file
    // left as it is, the old file's permissions, owner and group kept.
    try {
        FileCopy(temp.string(), path);
    } catch (const RuntimeError& e) {
        return fail(e.description());
    }
    res.problems = log.count();
    return res;
}

void saveExcelWorkbookOrRaise(const Grid& grid, const std::string& path, const WorkbookSaveOptions& options) {
    WorkbookResult r = saveExcelWorkbook(grid, path, options);
    if (!r.ok) throw RuntimeError(err::PathFileAccess, r.message, "Workbook");
}

}  // namespace fluvanta
