#include "network/worksheets/UserColumns.h"

#include <algorithm>
#include <optional>

#include "common/TextHelpers.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/LayoutHelpers.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace worksheets;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

namespace {

struct NodeCompGroup {
    std::string_view caption;
    ColumnList* cols;
    bool sized;  // titles are sizes in ascending order
};

std::optional<NodeCompGroup> NodeGroup(std::string_view name) {
    if (name == kCaptionChamberRings) return NodeCompGroup{kCaptionChamberRings, &gColsNodeCompChamberRings, true};
    if (name == kCaptionLandings) return NodeCompGroup{kCaptionLandings, &gColsNodeCompLandings, true};
    if (name == kCaptionShaftRings) return NodeCompGroup{kCaptionShaftRings, &gColsNodeCompShaftRings, true};
    if (name == kCaptionOthers) return NodeCompGroup{kCaptionOthers, &gColsNodeCompOthers, false};
    if (name == kCaptionCustom) return NodeCompGroup{kCaptionCustom, &gColsNodeCompCustom, false};
    return std::nullopt;
}

// The group's columns after one column is inserted at `at` (the new one included).
ColumnList WithInserted(ColumnList cols, std::int32_t at) {
    for (auto& c : cols)
        if (c >= at) ++c;
    cols.push_back(at);
    std::sort(cols.begin(), cols.end());
    return cols;
}

ColumnList WithRemoved(ColumnList cols, std::int32_t col) {
    cols.erase(std::remove(cols.begin(), cols.end(), col), cols.end());
    for (auto& c : cols)
        if (c > col) --c;
    return cols;
}

void FitWidth(Grid& g, int s, std::int32_t c) { g.setColWidth(s, c, g.maxTextColWidth(s, c)); }

}  // namespace

std::string AddNodeCompColumn(Grid& g, std::string_view group, std::string_view title) {
    const int s = kNodeCompSheet;
    auto gr = NodeGroup(group);
    if (!gr) return "Unknown column group \"" + std::string(group) + "\".";
    const ColumnList cols = *gr->cols;
    if (gr->caption == kCaptionCustom) {
        const std::int32_t c = g.maxCols(s) + 1;
        g.setMaxCols(s, c);
        g.setText(s, c, kHeaderRow2, title);
        g.setColWidth(s, c, 800);
        ColumnList custom = cols;
        custom.push_back(c);
        LayCaption(g, s, custom, kCaptionCustom);
        RecomputeWorksheetColumns(g);
        return {};
    }
    if (cols.empty()) return "The group \"" + std::string(group) + "\" has no columns.";
    std::int32_t place = cols.back() + 1;
    std::string text(title);
    if (gr->sized) {
        // The size as its title will show it: one typed with more decimals
        // than the number format keeps is the column of the size shown. A
        // size the command's check took as a number is that whole number
        // ("1,250" is 1250, not the 1 before its thousands separator).
        const auto whole = TryParseNumber(Trim(title));
        text = Format(whole ? *whole : Val(title), gNumberFormat);
        const double v = LeadingNumber(text);
        for (std::int32_t c : cols) {
            const double t = LeadingNumber(g.text(s, c, kHeaderRow2));
            if (t == v) return std::string(kDuplicateColumnHeader);
            if (t > v) {
                place = c;
                break;
            }
        }
    }
    InsertColumn(g, s, place);
    g.setText(s, place, kHeaderRow2, text);
    FitWidth(g, s, place);
    LayCaption(g, s, WithInserted(cols, place), gr->caption);
    RecomputeWorksheetColumns(g);
    return {};
}

void DeleteNodeCompColumn(Grid& g, std::string_view group, std::int32_t col) {
    const int s = kNodeCompSheet;
    auto gr = NodeGroup(group);
    if (!gr) return;
    const ColumnList cols = *gr->cols;
    if (cols.size() < 2 || std::find(cols.begin(), cols.end(), col) == cols.end()) return;
    RemoveColumn(g, s, col);
    LayCaption(g, s, WithRemoved(cols, col), gr->caption);
    RecomputeWorksheetColumns(g);
}

std::string AddPipeCompColumn(Grid& g, std::string_view group, std::string_view title) {
    if (group != kCaptionOthers) return {};
    const int s = kPipeCompSheet;
    const ColumnList cols = gColsPipeCompOthers;
    const std::string caption = cols.empty() ? std::string(kCaptionOthers) : g.text(s, cols.front(), kHeaderRow1);
    const std::int32_t c = g.maxCols(s) + 1;
    g.setMaxCols(s, c);
    g.setText(s, c, kHeaderRow2, title);
    g.setColWidth(s, c, 800);
    g.setColHidden(s, c, false);
    ColumnList others = cols;
    others.push_back(c);
    LayCaption(g, s, others, caption);
    RecomputeWorksheetColumns(g);
    return {};
}

void DeletePipeCompColumn(Grid& g, std::string_view group, std::int32_t col) {
    if (group != kCaptionOthers) return;
    const int s = kPipeCompSheet;
    const ColumnList cols = gColsPipeCompOthers;
    if (cols.size() < 2 || std::find(cols.begin(), cols.end(), col) == cols.end()) return;
    const std::string caption = g.text(s, cols.front(), kHeaderRow1);
    RemoveColumn(g, s, col);
    LayCaption(g, s, WithRemoved(cols, col), caption);
    RecomputeWorksheetColumns(g);
}

// ---- Rebuilding the Pipe Components columns ------------------------------------

namespace {

struct PipeCompLayout {
    std::int32_t downUp = 0, guidRef = 0, type = 0, makeUp = 0;
    std::vector<std::string> itemTitles;
    std::vector<int> itemCodes;
    std::vector<std::string> otherTitles;
    std::int32_t lastCol() const { return makeUp + static_cast<std::int32_t>(otherTitles.size()); }
};

[[noreturn]] void BadTitleList(const std::string& why) {
    throw RuntimeError(err::InvalidProcedureCall, "The column list of the Pipe Components sheet " + why);
}

// Reads and checks the whole list; raises before anything is changed.
PipeCompLayout ParsePipeCompTitles(std::string_view titles) {
    const std::size_t at = InStr(1, titles, "]=", true);
    const std::string_view body = at > 0 ? titles.substr(at + 1) : titles;
    const auto entries = SplitFieldsList(body, ",", true, true);
    PipeCompLayout l;
    if (entries.empty()) return l;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        const auto c = static_cast<std::int32_t>(i) + 1;
        if (EqualsNoCase(e, "Down~Up;-1")) l.downUp = c;
        else if (EqualsNoCase(e, "Guid Ref;-1")) l.guidRef = c;
        else if (EqualsNoCase(e, "Type;-1")) l.type = c;
        else if (EqualsNoCase(e, "Make Up;-1")) l.makeUp = c;
    }
    if (l.downUp == 0 || l.guidRef == 0 || l.type == 0 || l.makeUp == 0)
        BadTitleList("lacks one of \"Down~Up\", \"Guid Ref\", \"Type\" and \"Make Up\".");
    if (l.makeUp <= l.type + 1) BadTitleList("has no make-up item between \"Type\" and \"Make Up\".");
    // The entries after Make Up, less the empty one behind the final comma.
    const auto others = static_cast<std::int32_t>(entries.size()) - l.makeUp - 1;
    if (others < 1) BadTitleList("has no column after \"Make Up\".");
    for (std::int32_t c = l.type + 1; c < l.makeUp; ++c) {
        const auto parts = SplitFieldsList(entries[static_cast<std::size_t>(c - 1)], ";", false, false);
        const std::string title = parts.empty() ? std::string("[]") : parts[0];
        l.itemTitles.push_back(title);
        l.itemCodes.push_back(parts.size() >= 2 ? CInt(parts[1]) : (IsNumeric(title) ? 0 : 3));
    }
    for (std::int32_t k = 1; k <= others; ++k) {
        const auto parts = SplitFieldsList(entries[static_cast<std::size_t>(l.makeUp + k - 1)], ";", false, false);
        l.otherTitles.push_back(parts.empty() ? std::string("[]") : parts[0]);
    }
    return l;
}

void ApplyPipeCompLayout(Grid& g, const PipeCompLayout& l, std::int32_t rows) {
    const int s = kPipeCompSheet;
    g.pointers().sheet = s;
    g.setColWidth(s, grid::kAll, 900);
    ApplyWorksheetFixedSettings(g, s);
    ClearHeaderRows(g, s);
    g.setMaxCols(s, 3);
    g.setMaxRows(s, 0);
    g.setMaxRows(s, rows);
    g.setMaxCols(s, l.lastCol());
    for (std::int32_t c = 1; c <= l.lastCol(); ++c) g.setColHidden(s, c, false);

    ColumnList items, others;
    for (std::size_t k = 0; k < l.itemTitles.size(); ++k) {
        const std::int32_t c = l.type + 1 + static_cast<std::int32_t>(k);
        g.setText(s, c, kHeaderRow2, l.itemTitles[k]);
        SetPipeCompItemCode(g, c, l.itemCodes[k]);
        g.setColWidth(s, c, 700);
        items.push_back(c);
    }
    for (std::size_t k = 0; k < l.otherTitles.size(); ++k) {
        const std::int32_t c = l.makeUp + 1 + static_cast<std::int32_t>(k);
        g.setText(s, c, kHeaderRow2, l.otherTitles[k]);
        g.setColWidth(s, c, 700);
        others.push_back(c);
    }
    LayCaption(g, s, items, kCaptionPipeItems);
    LayCaption(g, s, others, kCaptionOthers);
    WriteBothRowsTitle(g, s, l.downUp, "Down~Up");
    WriteBothRowsTitle(g, s, l.guidRef, "Guid Ref");
    WriteBothRowsTitle(g, s, l.type, "Type");
    WriteBothRowsTitle(g, s, l.makeUp, "Make Up");
    g.setColWidth(s, l.makeUp, 800);
    g.setColHidden(s, l.guidRef, true);

    const CellRange all = CellRange::all();
    g.setCellType(s, all, CellType::Edit);
    g.setHAlign(s, all, HAlign::Left);
    g.setBackColor(s, all, kCellWhite);
    g.setLocked(s, all, false);
    RecomputeWorksheetColumns(g);
    SetPipeCompCellTypes(g);
}

}  // namespace

void LoadPipeCompTitles(Grid& g, std::string_view titles) {
    const PipeCompLayout l = ParsePipeCompTitles(titles);
    if (l.makeUp == 0) return;  // no entries
    ApplyPipeCompLayout(g, l, 1);
}

void LoadPipeCompTitles(Grid& g, std::string_view titles, const std::vector<std::vector<std::string>>& rows) {
    const PipeCompLayout l = ParsePipeCompTitles(titles);
    if (l.makeUp == 0) return;
    const int s = kPipeCompSheet;
    ApplyPipeCompLayout(g, l, std::max<std::int32_t>(1, static_cast<std::int32_t>(rows.size())));
    SheetRowFormatter format(g, s);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i) + 1;
        for (std::size_t k = 0; k < rows[i].size(); ++k)
            g.setText(s, static_cast<std::int32_t>(k) + 1, r, rows[i][k]);
        format.format(r);
    }
}

}  // namespace fluvanta
