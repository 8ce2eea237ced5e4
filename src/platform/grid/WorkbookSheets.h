#pragma once
// The sheets of a workbook as the readers collect them before anything is
// written into the grid, and the limits of what one read may collect.
// Internal to platform/grid.
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSupport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta::workbook_detail {

struct CellValue {
    std::int32_t row = 0, col = 0;  // 1-based
    std::string text;               // Windows-1252
};

struct SheetData {
    std::string name;  // Windows-1252
    std::int32_t rows = 0, cols = 0;
    std::vector<CellValue> cells;
};

// Which sheets to read: every one, or one by index (1-based) or name.
struct SheetChoice {
    bool all = true;
    WorkbookSheetRef ref;
};

// nullopt: success; otherwise why the workbook cannot be read.
using ReadOutcome = std::optional<std::string>;

// How much one read may collect. A workbook of any size may hold
// kFloorCells cells and kFloorTextBytes of text; a larger file may hold
// more in proportion to its size. Shared strings (and a damaged file) let
// a few bytes of a file stand for many cells of long text; without these
// limits a small file could take all the memory of the machine.
class ReadBudget {
public:
    static constexpr std::uint64_t kFloorCells = 1'000'000;
    static constexpr std::uint64_t kCellsPerFileByte = 8;
    static constexpr std::uint64_t kFloorTextBytes = 16ull << 20;
    static constexpr std::uint64_t kTextBytesPerFileByte = 64;

    explicit ReadBudget(std::uint64_t fileBytes);
    // Counts one cell holding `textBytes`; false once over the limits.
    bool take(std::size_t textBytes);
    // Counts text held outside the cells (shared strings).
    bool takeText(std::size_t textBytes);
    bool exceeded() const { return exceeded_; }
    // Why the read stopped, for the message.
    std::string reason() const;

private:
    std::uint64_t maxCells_, maxText_;
    std::uint64_t cells_ = 0, text_ = 0;
    bool exceeded_ = false;
};

// Converts a workbook's UTF-8 text, counting characters Windows-1252 lacks.
struct TextConverter {
    std::size_t lost = 0;
    std::string operator()(std::string_view utf8) { return utf8ToAnsi(utf8, &lost); }
};

// Adds a non-empty cell within the sheet limits; counts one beyond them.
void addCell(SheetData& sh, std::int32_t row, std::int32_t col, std::string text, int& beyondLimits);
void reportSheetProblems(const SheetData& sh, std::size_t lost, int beyond, ProblemLog& log);
bool chosen(const SheetChoice& choice, int index1, const std::string& ansiName);
std::string noSuchSheet(const SheetChoice& choice);

// Goes through a workbook's `count` sheets in order (the .xls reader's
// helper). nameOf(i, name) gives sheet i's (0-based) name in Windows-1252,
// false when it cannot be read; take(i, name) hands on each chosen sheet,
// answering why the read fails or nullopt to go on. A sheet whose name
// cannot be read is never passed over in silence: when it is one the
// choice could mean (every sheet, or that one by index) the read fails, so
// a workbook is never taken as whole, nor its sheets shifted, when one is
// missing; a sheet asked for by name that is not found says so.
ReadOutcome walkSheets(unsigned count, const SheetChoice& choice,
                       const std::function<bool(unsigned, std::string&)>& nameOf,
                       const std::function<ReadOutcome(unsigned, const std::string&)>& take);

// The readers of the two formats (WorkbookXls.cpp, WorkbookXlsx.cpp).
ReadOutcome readXls(const std::string& path, const SheetChoice& choice, bool namesOnly,
                    std::vector<SheetData>& out, ProblemLog& log);
// Whether the .xls reader can open the file at all (the file type test).
bool xlsOpens(const std::string& path);
ReadOutcome readXlsx(const std::string& path, const SheetChoice& choice, bool namesOnly,
                     std::vector<SheetData>& out, ProblemLog& log);

// Whether the newer-format package at `path` is whole, as a file just
// written must be before it replaces another: it opens, its directory
// agrees with its entries, every part unpacks to its end with the checksum
// it was stored with, and every XML part (".xml", ".rels") is well-formed to
// its last element. nullopt when whole; otherwise the first fault found.
// Reads the file once, a piece at a time; parts of any size are taken.
ReadOutcome xlsxPackageFault(const std::string& path);

}  // namespace fluvanta::workbook_detail
