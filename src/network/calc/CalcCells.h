#pragma once
// Cell helpers shared by the network calculations: reading levels with the
// missing-level rule, the one rule for a pipe's end levels, writing numbers
// in the worksheet format, and writing a cell only when its text changes.
//
// Levels are metres; -999 (kMissingValue) marks a level that is not known.
// A missing level is never turned into a number: calculations that need it
// leave their result uncomputed (orange), and a level cell that reads -999
// counts as missing just like an empty one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "network/worksheets/WorksheetCells.h"
#include "platform/grid/Grid.h"
#include "platform/grid/StoredText.h"

namespace fluvanta::calc {

using worksheets::Cell;
using worksheets::CellNumber;
using worksheets::RowView;
using worksheets::SearchColumn;

// A point or extent not yet set.
inline constexpr double kUnsetValue = 1e38;

inline bool IsMissingLevel(double level) { return level == kMissingValue; }

// A level cell: -999 when empty (or holding -999) or holding a text that is
// no number ("9,75", "n/a": NumberUnlessText), else its leading number
// (LeadingNumber: never raises).
double LevelCell(const Grid& g, int sheet, std::int32_t col, std::int32_t row);
// The same for a cell of a row read in place.
double LevelCell(const RowView& cells, std::int32_t col);

// The number in the worksheet number format (gNumberFormat).
std::string FormatNumber(double value);
// Whether the text is what FormatNumber shows for the number it reads as
// (TryParseNumber): a number in the worksheet format already, which
// formatting again gives back as it stands.
bool InNumberFormat(std::string_view text);
// A level in the worksheet format, or "-999" for a missing one.
std::string FormatLevel(double level);
// The shortest text that reads back (Val) as exactly the same Double.
std::string NumberText(double value);

// Writes the text when it differs from the cell's; true when it did. Column
// or row below 1: nothing.
bool PutText(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view text);
// Writes several cells of one row at once (Grid::setRowTexts), in the given
// order; cells whose column is below 1 are left out.
void WriteRowCells(Grid& g, int sheet, std::int32_t row, std::span<const Grid::CellText> cells);
// The texts a calculation writes into one row, gathered to be written in
// one go (Grid::replaceRowTexts): each cell as PutText writes it, in the
// order put, the later of two texts for a column winning. For a row whose
// written cells nothing reads before write() is called.
class RowTexts {
public:
    // Column below 1: nothing.
    void put(std::int32_t col, std::string_view text);
    // put(col, number(value)), without a copy of the text between.
    void putNumber(std::int32_t col, double value) { put(col, numberText(value)); }
    // Writes the texts gathered into the row and forgets them.
    void write(Grid& g, int sheet, std::int32_t row);
    // Grid::showCellFormats of a cell of the row, gathered to be shown with
    // the row's others in one go (a row's formats and its texts are apart:
    // the order of the two does not matter).
    void show(std::int32_t col, std::optional<CellType> type, std::optional<HAlign> align,
              std::optional<std::int32_t> backColor) {
        shows_.push_back({col, type, align, backColor});
    }
    // Shows the cells gathered, in the order given, and forgets them.
    void showFormats(Grid& g, int sheet, std::int32_t row);
    // FormatNumber(value), each value's text made once while the object
    // lasts: the rows of a pass take the same few numbers (depths, sizes,
    // make-ups) from the same definitions. The worksheet format must not
    // change meanwhile.
    std::string number(double value) { return std::string(numberText(value)); }
    // The same as a view, valid until the next call for a number.
    std::string_view numberText(double value);
    // LeadingNumber(text) and Val(text), each text read once while the
    // object lasts (texts of up to 15 characters; longer ones are read
    // each time): the cells of a row read back mostly the same few texts
    // the pass wrote into them.
    double leadingNumber(std::string_view text);
    double val(std::string_view text);

private:
    struct Number {
        std::uint64_t bits = 0;
        bool made = false;
        std::string text;
    };
    struct NumberSet {
        Number way[2];
        unsigned last = 0;  // the way found or made last
    };
    std::vector<NumberSet> numbers_;
    // A value not in its set: its text made into the way not used last
    // (kept apart, so that finding a text needs no room of its own).
    [[gnu::noinline]] std::string_view madeNumberText(NumberSet& set, double value);
    // A text of up to 15 characters as a key: its first and last eight
    // bytes (first and last four, or three of its bytes, for a shorter
    // one), which together hold every byte, and its length.
    struct ReadKey {
        std::uint64_t a = 0, b = 0;
        std::size_t n = 0;  // 0: an empty slot
        bool operator==(const ReadKey&) const = default;
    };
    struct Read {
        ReadKey key;
        bool read = false;  // Val read the text (else it raised)
        double value = 0;   // Val's answer; 0 when it raised
    };
    const Read* read(std::string_view text);
    // A text not in its slot read into it (kept apart, as above).
    [[gnu::noinline]] static void readInto(Read& r, const ReadKey& key, std::string_view text);
    std::vector<Read> reads_;
    // The row's texts by column, in the order put; kept from row to row, so
    // that a pass over many rows reuses the room.
    std::vector<std::pair<std::int32_t, StoredText>> puts_;
    // Room for one more text (the first rows of a pass only), kept apart.
    [[gnu::noinline]] void morePuts();
    std::size_t n_ = 0;
    std::vector<Grid::CellText> cells_;
    std::vector<Grid::CellShow> shows_;
};

// PutText, or the text put into `texts` when given.
void PutText(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view text, RowTexts* texts);

// Back colour of one cell; column or row below 1: nothing.
void Paint(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::int32_t colour);

// A node level worked out from the other two, written in the number format
// on white. Two levels so far apart that their sum or difference cannot be
// held give no level: the cell keeps its text and turns orange.
void PutWorkedOutLevel(Grid& g, int sheet, std::int32_t col, std::int32_t row, double value);

// The levels of a Pipes row at its two ends, by the one rule that the
// length, the gradient, the wall-to-wall length and the junction levels
// share: the down level is the Inlet Level when that cell holds a level
// other than 0, else the down Outlet Level; the up level is the up Outlet
// Level. Either is -999 when its cell is empty or holds -999.
struct PipeEndLevels {
    double down = kMissingValue;
    double up = kMissingValue;
    bool known() const { return !IsMissingLevel(down) && !IsMissingLevel(up); }
};
PipeEndLevels ReadPipeEndLevels(const Grid& g, std::int32_t row);

// Switches the grid's repaint off for a scope and restores it after.
class RedrawPause {
public:
    explicit RedrawPause(Grid& g) : g_(g), was_(g.reDraw()) { g_.setReDraw(false); }
    ~RedrawPause() { g_.setReDraw(was_); }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    Grid& g_;
    bool was_;
};

}  // namespace fluvanta::calc
