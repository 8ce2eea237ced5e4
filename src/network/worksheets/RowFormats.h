#pragma once
// Per-row cell formats of the worksheets: cell kind, alignment, decimals,
// input mask and, for some columns, back colour. The one place where a row's
// per-cell formats are decided; run for every row at set-up and for every row
// added, rewritten, loaded, pasted or copied back.
//
// The formats are fixed (no setting changes them) and follow the column
// globals wherever the templates put the columns. A column given white or
// grey here loses any orange mark; a column whose colour is "not set" keeps
// its colour (an orange mark of an invalid value stays).
#include <cstdint>
#include <string_view>

namespace fluvanta {

class Grid;

// The input mask of the angle cells (Rotation, Cover Angle): three degree
// digits, the degree sign (byte 0xB0), two minute digits, "'", two second
// digits, "." and three decimals. An empty cell shows kAngleEmptyPattern.
// Each '9' is a place for one digit.
inline constexpr std::string_view kAngleMask = "999\xB0" "99'99.999";
inline constexpr std::string_view kAngleEmptyPattern = "000\xB0" "00'00.000";

// Formats one row of sheet 1..4 (any other sheet: nothing). Makes the sheet
// current (pointers().sheet) and leaves it so, with pointers().row at the row.
// Reads no cell and does not check that the row exists.
void FormatSheetRow(Grid& grid, int sheet, std::int32_t row);

// FormatSheetRow for many rows of one sheet: the sheet's row format is
// gathered once, so it must not outlive a change of the column globals or
// of the shade colour.
class SheetRowFormatter {
public:
    SheetRowFormatter(Grid& grid, int sheet);
    void format(std::int32_t row);
    // Rows first .. last, as format gives each in turn.
    void formatRows(std::int32_t first, std::int32_t last);

private:
    Grid& grid_;
    int sheet_;
    int id_ = 0;
    std::int32_t lastCol_ = 0;
};

}  // namespace fluvanta
