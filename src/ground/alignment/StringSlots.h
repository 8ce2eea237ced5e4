#pragma once
// The five alignment-string slots and the tables that hold a string's rows.
//
// Up to five alignment strings are held at a time, in slots 0 to 4; every
// consumer addresses a string by its slot number. Each slot is one
// StringSlot record; gStringSlots holds the five of them.
//
// Rows are numbered from 1. Each section (horizontal, vertical, rails, each
// cross-section family, each DOS table) has a count per slot, and rows 1 to
// count are the string's rows; rows beyond the count may hold values left by
// an earlier string and are never read. All tables of one section share
// their row bound; a reader that needs more rows grows every table of the
// section with redimPreserve.
//
// Names. Every table keeps the program-wide name it is known by, as a member
// of StringSlot: drop the leading "g", then a leading "Str" or "String", and
// lower the first letter. The table of slot s is gStringSlots[s].<member>:
//
//   gStringSlotUsed / gStringSlotName / gStringSlotLocks
//                                    -> slotUsed / slotName / slotLocks
//   gStringPartRead, gStringFromStg, gStringFileDate
//                                    -> partRead, fromStg, fileDate
//   gStrLineFile, gStrLowRail        -> lineFile, lowRail
//   gStrHorzCount, gStrHorzChainage ... gStrHorzTransition
//                                    -> horzCount, horzChainage ... horzTransition
//   gStrLeftVertCount, gStrLeftVert1..3, gStrRightVertCount, gStrRightVert1..3
//                                    -> leftVertCount, leftVert1..3, ...
//   gStrRailCount, gStrRailChainage, gStrRail1..6
//                                    -> railCount, railChainage, rail1..6
//   gStrLeftCwCount, gStrLeftCwChainage, gStrLeftCwA, gStrLeftCwB
//                                    -> leftCwCount, leftCwChainage, leftCwA, leftCwB
//     (likewise RightCw, LeftVerge, RightVerge, LeftBatter, RightBatter,
//      CentreVerge; the verge, batter and centre verge families have C too)
//   gStgTableACount, gStgTableA1..6, gStgTableBCount, gStgTableB1..5,
//   gVrgTableACount, gVrgTableA1..7, gVrgTableBCount, gVrgTableB1..7
//                                    -> stgTableACount, stgTableA1..6, ...
//   gNextSlotToFree                  -> gNextSlotToFree (one value)
//
// gStringSlotName(slot) and StringSlotAt(slot) check the slot number: one
// outside 0 to 4 is run-time error 9 (subscript out of range).
//
// Element types: counts of the horizontal and left vertical rows are 32-bit,
// every other count 16-bit; flags are bool; chainages, horizontal and
// vertical values and the first column of each DOS table are double; the
// further DOS columns float, int16_t or text. Rail values and cross-section
// group cells hold either the text read from the file (trimmed; empty for no
// value) or a number this program computed: StringCell. The file date is a
// date serial (days since 30 Dec 1899, fraction for the time of day), or
// none when no date is recorded.
//
// Changes. Every write through a table's non-const element access, and every
// redim, counts as a change of the string tables (StringTableChanges());
// derived data such as the search index of the chainage and offset geometry
// is rebuilt after a change. Readers that only read go through const
// references and change nothing. A reader of a string file fills a scratch
// copy of the slot and commits it with CommitStringSlot only when the whole
// file has been read.
//
// All access is from the user-interface thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/SuiteSettings.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

inline constexpr int kStringSlotCount = 5;
// Initial row bounds of the tables.
inline constexpr std::int32_t kStringRows = 10;          // horizontal, rails, cross-sections, DOS tables
inline constexpr std::int32_t kStringVerticalRows = 20;  // vertical alignments
// Value groups of a cross-section row.
inline constexpr int kStringGroups = 5;

// A rail value or cross-section cell: the trimmed text of the file (empty
// for no value) or a computed number.
using StringCell = std::variant<std::string, double>;

// How many times the string tables have been changed (see above).
inline std::uint64_t gStringTableChanges = 0;
inline std::uint64_t StringTableChanges() { return gStringTableChanges; }
inline void NoteStringTableChange() { ++gStringTableChanges; }

// Rows 1..upper() of one column. A row outside 1..upper() is run-time
// error 9.
//
// A fresh table holds no cells until a row is first read or written: the
// five slots' hundreds of tables cost nothing until a string is read into
// one (every cell of a fresh table is its empty value all the same).
template <class T>
class StringRows {
public:
    StringRows() = default;
    explicit StringRows(std::int32_t upper) { redim(upper); }

    std::int32_t upper() const { return upper_; }
    // A fresh table of rows 1..upper, every cell at its empty value.
    void redim(std::int32_t upper) {
        NoteStringTableChange();
        upper_ = upper > 0 ? upper : 0;
        cells_.clear();
    }
    // Grows or shrinks to rows 1..upper, keeping the rows that remain.
    void redimPreserve(std::int32_t upper) {
        NoteStringTableChange();
        upper_ = upper > 0 ? upper : 0;
        if (!cells_.empty()) cells_.resize(static_cast<std::size_t>(upper_));
    }

    T& operator[](std::int32_t row) {
        NoteStringTableChange();
        return cells_[index(row)];
    }
    const T& operator[](std::int32_t row) const { return cells_[index(row)]; }

private:
    // The cell of a row, the table's cells made at the first one asked for.
    std::size_t index(std::int32_t row) const {
        if (row < 1 || row > upper()) raiseError(err::SubscriptOutOfRange);
        if (cells_.empty()) cells_.resize(static_cast<std::size_t>(upper_));
        return static_cast<std::size_t>(row - 1);
    }
    std::int32_t upper_ = 0;
    mutable std::vector<T> cells_;
};

// Groups 1..5 by rows 1..upper() of one cross-section column:
// cells(group, row). A group or row out of range is run-time error 9.
class StringGroupRows {
public:
    StringGroupRows() = default;
    explicit StringGroupRows(std::int32_t upper) { redim(upper); }

    std::int32_t upper() const { return groups_[0].upper(); }
    void redim(std::int32_t upper) {
        for (auto& g : groups_) g.redim(upper);
    }
    void redimPreserve(std::int32_t upper) {
        for (auto& g : groups_) g.redimPreserve(upper);
    }

    StringCell& operator()(int group, std::int32_t row) { return groups_[groupIndex(group)][row]; }
    const StringCell& operator()(int group, std::int32_t row) const {
        return groups_[groupIndex(group)][row];
    }

private:
    static std::size_t groupIndex(int group);
    std::array<StringRows<StringCell>, kStringGroups> groups_;
};

// One slot: its state and every table of the string it holds.
struct StringSlot {
    // Slot state.
    bool slotUsed = false;          // holds a string, or reserved for one being read
    std::string slotName;           // compared without regard to case; empty when free
    std::int16_t slotLocks = 0;     // above 0: never chosen when a slot must be freed

    // Per-slot values.
    bool partRead = false;              // filled by a partial read
    std::optional<double> fileDate;     // date of the file read from; none when not recorded
    bool fromStg = false;               // filled from a DOS string file
    std::string lineFile;               // LINE FILE of the design string file
    bool lowRail = false;               // the rail position is the low rail

    // Horizontal alignment: n rows describe n - 1 elements.
    std::int32_t horzCount = 0;
    StringRows<double> horzChainage{kStringRows};
    StringRows<double> horzStartChainage{kStringRows};
    StringRows<double> horzEasting{kStringRows};
    StringRows<double> horzNorthing{kStringRows};
    StringRows<double> horzBearing{kStringRows};     // radians, whole circle
    StringRows<double> horzRadius{kStringRows};      // signed, + curves right; 0 straight
    StringRows<double> horzTransition{kStringRows};  // clothoid constant; 0 none

    // Vertical alignments.
    std::int32_t leftVertCount = 0;
    StringRows<double> leftVert1{kStringVerticalRows};
    StringRows<double> leftVert2{kStringVerticalRows};
    StringRows<double> leftVert3{kStringVerticalRows};
    std::int16_t rightVertCount = 0;
    StringRows<double> rightVert1{kStringVerticalRows};
    StringRows<double> rightVert2{kStringVerticalRows};
    StringRows<double> rightVert3{kStringVerticalRows};

    // Rail positions.
    std::int16_t railCount = 0;
    StringRows<double> railChainage{kStringRows};
    StringRows<StringCell> rail1{kStringRows};
    StringRows<StringCell> rail2{kStringRows};
    StringRows<StringCell> rail3{kStringRows};
    StringRows<StringCell> rail4{kStringRows};
    StringRows<StringCell> rail5{kStringRows};
    StringRows<StringCell> rail6{kStringRows};

    // Cross-section families: a count, a chainage column and group columns.
    // The left carriageway family carries the cants of a rail string.
    std::int16_t leftCwCount = 0;
    StringRows<double> leftCwChainage{kStringRows};
    StringGroupRows leftCwA{kStringRows}, leftCwB{kStringRows};

    std::int16_t rightCwCount = 0;
    StringRows<double> rightCwChainage{kStringRows};
    StringGroupRows rightCwA{kStringRows}, rightCwB{kStringRows};

    std::int16_t leftVergeCount = 0;
    StringRows<double> leftVergeChainage{kStringRows};
    StringGroupRows leftVergeA{kStringRows}, leftVergeB{kStringRows}, leftVergeC{kStringRows};

    std::int16_t rightVergeCount = 0;
    StringRows<double> rightVergeChainage{kStringRows};
    StringGroupRows rightVergeA{kStringRows}, rightVergeB{kStringRows}, rightVergeC{kStringRows};

    std::int16_t leftBatterCount = 0;
    StringRows<double> leftBatterChainage{kStringRows};
    StringGroupRows leftBatterA{kStringRows}, leftBatterB{kStringRows}, leftBatterC{kStringRows};

    std::int16_t rightBatterCount = 0;
    StringRows<double> rightBatterChainage{kStringRows};
    StringGroupRows rightBatterA{kStringRows}, rightBatterB{kStringRows}, rightBatterC{kStringRows};

    std::int16_t centreVergeCount = 0;
    StringRows<double> centreVergeChainage{kStringRows};
    StringGroupRows centreVergeA{kStringRows}, centreVergeB{kStringRows}, centreVergeC{kStringRows};

    // Third table of a DOS string file.
    std::int16_t stgTableACount = 0;
    StringRows<double> stgTableA1{kStringRows};
    StringRows<float> stgTableA2{kStringRows};
    StringRows<std::string> stgTableA3{kStringRows};
    StringRows<float> stgTableA4{kStringRows};
    StringRows<std::string> stgTableA5{kStringRows};
    StringRows<std::int16_t> stgTableA6{kStringRows};

    // Fourth table of a DOS string file.
    std::int16_t stgTableBCount = 0;
    StringRows<double> stgTableB1{kStringRows};
    StringRows<float> stgTableB2{kStringRows};
    StringRows<float> stgTableB3{kStringRows};
    StringRows<float> stgTableB4{kStringRows};
    StringRows<float> stgTableB5{kStringRows};

    // First table of a DOS verge file.
    std::int16_t vrgTableACount = 0;
    StringRows<double> vrgTableA1{kStringRows};
    StringRows<float> vrgTableA2{kStringRows};
    StringRows<float> vrgTableA3{kStringRows};
    StringRows<float> vrgTableA4{kStringRows};
    StringRows<float> vrgTableA5{kStringRows};
    StringRows<float> vrgTableA6{kStringRows};
    StringRows<std::string> vrgTableA7{kStringRows};

    // Second table of a DOS verge file.
    std::int16_t vrgTableBCount = 0;
    StringRows<double> vrgTableB1{kStringRows};
    StringRows<float> vrgTableB2{kStringRows};
    StringRows<float> vrgTableB3{kStringRows};
    StringRows<float> vrgTableB4{kStringRows};
    StringRows<float> vrgTableB5{kStringRows};
    StringRows<float> vrgTableB6{kStringRows};
    StringRows<std::string> vrgTableB7{kStringRows};
};

// The five slots, 0 to 4.
inline std::array<StringSlot, kStringSlotCount> gStringSlots;
// Where the cyclic search for a slot to free begins (taken modulo 5).
inline std::int16_t gNextSlotToFree = 0;

// Slot `slot`; a number outside 0 to 4 is run-time error 9.
StringSlot& StringSlotAt(int slot);
// The name of the string in `slot` (empty when free); a number outside
// 0 to 4 is run-time error 9.
std::string& gStringSlotName(int slot);

// Gives every string table its initial size (horizontal, rail,
// cross-section and DOS tables rows 1..10, vertical tables rows 1..20,
// groups 1..5), empty cells, counts 0, flags false, no line file, and no
// file date (a slot whose date is not known is never taken for older than
// its file). The slot state (used, name, locks) and gNextSlotToFree are left
// as they are.
void DimensionStringSlotTables();

// Gives the alignment-string tables of every slot (0 to 4) their initial
// sizes, clearing what they held: horizontal, rail, cross-section and DOS
// tables rows 1..10, vertical tables rows 1..20, cross-section groups
// 1..5 by rows 1..10; every count 0, flag false and line file empty;
// no file date in any slot. Slot names, used flags and locks are kept.
void DimensionGlobalArrays();

// Replaces slot `slot`'s tables and per-slot values by those of `scratch`
// (a copy of the slot that a reader filled); the slot's used flag, name
// and locks are kept. A slot number outside 0 to 4 is run-time error 9.
void CommitStringSlot(int slot, StringSlot&& scratch);

// ---- settings that go with strings -------------------------------------------

// The word for chainage in messages, gChainageName, is with the suite's
// settings (common/SuiteSettings.h); ReadChainageName reads it.
// Distance between the rail centres, project units (ReadRailGauge).
inline double gRailGauge = 1.507;
inline constexpr double kDefaultRailGauge = 1.507;

// gChainageName from section "settings", key "chainage name" of the suite
// settings file; "Chainage" when absent or empty.
void ReadChainageName(const std::string& kyrIni);
// The project settings file that holds the gauge: <project folder>/<project
// title>.ini, the title being the last name of the project folder, or the
// project name when that is empty.
std::string RailGaugeFile();
// gRailGauge from section "rail", key "gauge" of RailGaugeFile() when it is
// a number, else 1.507.
void ReadRailGauge();

// Puts every slot back to its initial state - tables at their initial
// sizes, slots free and unnamed, no file dates - gNextSlotToFree to 0, the
// chainage name and the gauge to their defaults (for tests).
void ResetStringSlots();

}  // namespace fluvanta
