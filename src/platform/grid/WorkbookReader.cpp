// Reading Excel workbooks into grid sheets: .xls through the helper program
// that runs libfreexl (WorkbookXls.cpp), .xlsx through libzip and a
// streaming XML reader (WorkbookXlsx.cpp). A workbook is read whole into
// memory first and only then written into the grid, so a file that fails
// half way leaves the grid as it was.
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace fluvanta {

namespace workbook_detail {

ReadBudget::ReadBudget(std::uint64_t fileBytes)
    : maxCells_(std::max(kFloorCells, fileBytes * kCellsPerFileByte)),
      maxText_(std::max(kFloorTextBytes, fileBytes * kTextBytesPerFileByte)) {}

bool ReadBudget::take(std::size_t textBytes) {
    if (++cells_ > maxCells_) exceeded_ = true;
    return takeText(textBytes);
}

bool ReadBudget::takeText(std::size_t textBytes) {
    text_ += textBytes;
    if (text_ > maxText_) exceeded_ = true;
    return !exceeded_;
}

std::string ReadBudget::reason() const {
    if (cells_ > maxCells_)
        return "it holds more cells than this program reads from a workbook of its size (over " +
               std::to_string(maxCells_) + ")";
    return "it holds more text than this program reads from a workbook of its size (over " +
           std::to_string(maxText_ >> 20) + " MB)";
}

void addCell(SheetData& sh, std::int32_t row, std::int32_t col, std::string text, int& beyondLimits) {
    if (text.empty()) return;
    if (row < 1 || col < 1 || row > workbook_limits::kMaxRows || col > workbook_limits::kMaxCols) {
        ++beyondLimits;
        return;
    }
    sh.rows = std::max(sh.rows, row);
    sh.cols = std::max(sh.cols, col);
    sh.cells.push_back({row, col, std::move(text)});
}

void reportSheetProblems(const SheetData& sh, std::size_t lost, int beyond, ProblemLog& log) {
    if (lost > 0)
        log.add("sheet \"" + sh.name + "\": " + std::to_string(lost) +
                " character(s) outside the Windows character set were read as \"?\"");
    if (beyond > 0)
        log.add("sheet \"" + sh.name + "\": " + std::to_string(beyond) +
                " cell(s) beyond the rows or columns a sheet holds were not read");
}

bool chosen(const SheetChoice& choice, int index1, const std::string& ansiName) {
    if (choice.all) return true;
    if (!choice.ref.name.empty()) return EqualsNoCase(choice.ref.name, ansiName);
    return choice.ref.index == index1;
}

std::string noSuchSheet(const SheetChoice& choice) {
    if (!choice.ref.name.empty()) return "the workbook has no sheet named \"" + choice.ref.name + "\"";
    return "the workbook has no sheet " + std::to_string(choice.ref.index);
}

ReadOutcome walkSheets(unsigned count, const SheetChoice& choice,
                       const std::function<bool(unsigned, std::string&)>& nameOf,
                       const std::function<ReadOutcome(unsigned, const std::string&)>& take) {
    bool found = false;
    unsigned unreadable = 0;  // 1-based; the first sheet whose name could not be read
    for (unsigned i = 0; i < count; ++i) {
        std::string name;
        if (!nameOf(i, name)) {
            const std::string why = "the name of sheet " + std::to_string(i + 1) + " could not be read";
            if (choice.all || (choice.ref.name.empty() && choice.ref.index == static_cast<int>(i) + 1))
                return why;
            if (unreadable == 0) unreadable = i + 1;
            continue;
        }
        if (!chosen(choice, static_cast<int>(i) + 1, name)) continue;
        found = true;
        if (auto why = take(i, name)) return why;
    }
    if (found || choice.all) return std::nullopt;
    std::string why = noSuchSheet(choice);
    if (unreadable > 0) why += " (the name of sheet " + std::to_string(unreadable) + " could not be read)";
    return why;
}

}  // namespace workbook_detail

using workbook_detail::ProblemLog;
using workbook_detail::ReadOutcome;
using workbook_detail::SheetChoice;
using workbook_detail::SheetData;

namespace {

constexpr unsigned char kOle2Magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr unsigned char kZipMagic[4] = {'P', 'K', 0x03, 0x04};

bool fileStartsWith(const std::string& path, const unsigned char* magic, std::size_t n) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    char buf[8] = {};
    f.read(buf, static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(f.gcount()) == n && std::memcmp(buf, magic, n) == 0;
}

struct ZipArchive {
    zip_t* z = nullptr;
    ~ZipArchive() {
        if (z) zip_discard(z);
    }
};

// ---- Dispatch ---------------------------------------------------------------------

ReadOutcome readWorkbook(const std::string& path, const SheetChoice& choice, bool namesOnly,
                         std::vector<SheetData>& out, ProblemLog& log) {
    // An OLE2 file goes to the .xls reader, which tells a workbook from
    // other documents itself (one start of its helper rather than two).
    if (fileStartsWith(path, kOle2Magic, 8)) return workbook_detail::readXls(path, choice, namesOnly, out, log);
    if (isExcel2007File(path)) return workbook_detail::readXlsx(path, choice, namesOnly, out, log);
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::string("the file could not be opened");
    return std::string("it is not an Excel workbook");
}

WorkbookResult failure(ProblemLog& log, const std::string& path, const std::string& why) {
    WorkbookResult r;
    r.ok = false;
    r.message = "Could not read the workbook \"" + path + "\": " + why;
    log.add(r.message);
    r.problems = log.count();
    return r;
}

// Writes one sheet's cells into grid sheet `sheet`.
void fillSheet(Grid& g, int sheet, const SheetData& sh) {
    g.clearRange(sheet, CellRange::all(), true);
    if (g.maxRows(sheet) < sh.rows) g.setMaxRows(sheet, sh.rows);
    if (g.maxCols(sheet) < sh.cols) g.setMaxCols(sheet, sh.cols);
    for (const auto& c : sh.cells) g.setText(sheet, c.col, c.row, c.text);
}

// Switches the grid's repainting off for a bulk change and back on after.
class QuietGrid {
public:
    explicit QuietGrid(Grid& g) : g_(g), was_(g.reDraw()) { g_.setReDraw(false); }
    ~QuietGrid() { g_.setReDraw(was_); }

private:
    Grid& g_;
    bool was_;
};

}  // namespace

// ---- Public ---------------------------------------------------------------------

WorkbookFormat workbookFormat(const std::string& path) {
    if (isExcelFile(path)) return WorkbookFormat::Xls;
    if (isExcel2007File(path)) return WorkbookFormat::Xlsx;
    return WorkbookFormat::None;
}

bool isExcelFile(const std::string& path) {
    return fileStartsWith(path, kOle2Magic, 8) && workbook_detail::xlsOpens(path);
}

bool isExcel2007File(const std::string& path) {
    if (!fileStartsWith(path, kZipMagic, 4)) return false;
    int code = 0;
    ZipArchive za;
    za.z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    return za.z && zip_name_locate(za.z, "xl/workbook.xml", 0) >= 0;
}

WorkbookResult readWorkbookSheetNames(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    ProblemLog log({}, {});
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{}, true, sheets, log)) return failure(log, path, *why);
    for (auto& s : sheets) names.push_back(std::move(s.name));
    return {};
}

WorkbookResult readExcelSheet(Grid& grid, int sheet, const std::string& path, const WorkbookSheetRef& which,
                              const std::string& logFile, bool renameSheet) {
    ProblemLog log(logFile, "Reading workbook " + path);
    if (sheet < 1 || sheet > grid.sheetCount())
        return failure(log, path, "the grid has no sheet " + std::to_string(sheet));
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{false, which}, false, sheets, log)) return failure(log, path, *why);
    if (sheets.empty()) return failure(log, path, noSuchSheet(SheetChoice{false, which}));
    {
        QuietGrid quiet(grid);
        fillSheet(grid, sheet, sheets.front());
        if (renameSheet) grid.setSheetName(sheet, sheets.front().name);
    }
    WorkbookResult r;
    r.problems = log.count();
    return r;
}

WorkbookResult importExcelBook(Grid& grid, const std::string& path, const std::string& logFile) {
    ProblemLog log(logFile, "Reading workbook " + path);
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{}, false, sheets, log)) return failure(log, path, *why);
    if (sheets.empty()) return failure(log, path, "the workbook holds no sheet");
    {
        QuietGrid quiet(grid);
        grid.setSheetCount(static_cast<int>(sheets.size()));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            int s = static_cast<int>(i) + 1;
            fillSheet(grid, s, sheets[i]);
            grid.setSheetName(s, sheets[i].name);
            grid.setSheetVisible(s, true);
        }
    }
    WorkbookResult r;
    r.problems = log.count();
    return r;
}

void importExcelBookOrRaise(Grid& grid, const std::string& path, const std::string& logFile) {
    WorkbookResult r = importExcelBook(grid, path, logFile);
    if (!r.ok) throw RuntimeError(err::PathFileAccess, r.message, "Workbook");
}

WorkbookResult openExcel2007File(Grid& grid, const std::string& path, const std::string& password, int sheetIndex,
                                 int excelSheetIndex, const std::string& logFile) {
    (void)password;  // an encrypted package is not a ZIP archive: the readers refuse it with a message
    if (sheetIndex == -1 && excelSheetIndex == -1) return importExcelBook(grid, path, logFile);
    int gridSheet = sheetIndex < 0 ? grid.pointers().sheet : sheetIndex + 1;
    int excelSheet = excelSheetIndex < 0 ? 1 : excelSheetIndex + 1;
    return readExcelSheet(grid, gridSheet, path, WorkbookSheetRef::at(excelSheet), logFile);
}

}  // namespace fluvanta
