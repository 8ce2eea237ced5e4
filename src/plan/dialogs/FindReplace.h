#pragma once
// Find and replace in the active worksheet: the modeless dialog
// SearchAndReplace ("Find & Replace") and its driver; RunFindReplace
// (FindReplaceCommand.h) runs them.
//
// Search settings, read afresh for every search: the text of FindBox without
// leading and trailing blanks; "Match Whole Word Only": the whole cell must
// equal it, else the cell contains it; "Match Case": case counts, else not;
// "Current Column Only": the active column, else every column.
//
// The dialog tells the driver what was pressed (in place of a loop that polls
// flags): Find selects the next match; Replace replaces in the active cell,
// then finds the next; Replace All replaces in every matching cell; Cancel
// ends. A replacement is the same search text under the same case rule as the
// search, and goes through the cell-edit hub as a typed value would: checked,
// recalculated and marked modified. Read-only cells are found but not changed.
//
// All columns: the search runs from the cell after the active cell to the
// last row holding data, then once more from row 1; no match shows "Unable to
// find a match." and the dialog stays open. Current column: from the row
// after the last match to the sheet's last row, then from row 1; no match
// shows "Unable to find a match" and the dialog closes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Grid;
class WorksheetEditHub;

class FindReplaceDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "SearchAndReplace";
    static constexpr double kWidth = 5910, kHeight = 2265;

    enum class Request { Find, Replace, ReplaceAll, Cancel };

    std::string caption = "Find & Replace";
    std::string FindBox, ReplaceBox;
    bool replaceVisible = false;      // ReplaceLabel and ReplaceBox
    std::string okCaption = "Find";   // OkButton
    bool okEnabled = false;
    std::string replaceCaption = "Replace...";
    bool replaceButtonVisible = true, replaceButtonEnabled = false;
    bool replaceAllVisible = false, replaceAllEnabled = false;
    bool thisColVisible = true;
    bool ThisCol = false, MatchWholeWord = false, MatchCase = false;

    // The driver's side.
    std::function<void(Request)> onRequest;

    void load();
    void activate();
    void setFindText(const std::string& text);
    void clickFind();
    void clickReplace();
    void clickReplaceAll();
    void clickCancel();

private:
    void request(Request r);
    bool firstReplaceClick_ = true;
};

// Drives one use of the dialog on the active sheet of the grid.
class FindReplaceDriver {
public:
    FindReplaceDriver(Grid& grid, WorksheetEditHub& hub, FindReplaceDialog& dialog);

    void find();
    void replace();
    void replaceAll();
    // The dialog is done: it goes, and the grid's pointers are those of
    // before it opened.
    void finish();
    bool finished() const { return finished_; }

    // Does a cell's text match the search settings now?
    bool matches(const std::string& cellText) const;
    // The text with the search text replaced by the replacement under the
    // search's case rule; unchanged when nothing matches.
    std::string replaced(const std::string& cellText) const;

    std::function<void()> onFinished;

private:
    bool searchAllColumns();
    bool searchCurrentColumn();
    void select(std::int32_t col, std::int32_t row);
    std::string searchText() const;
    // The search as cells are matched against it: the trimmed search text,
    // its capitals, and the case and whole-cell rules of the dialog when the
    // search begins (a pass over many cells makes it once).
    struct Search {
        std::string text, upper;
        bool matchCase = false, wholeCell = false;
        bool matches(std::string_view cell) const;
        // False when the cell surely does not match (a whole cell of
        // another length); a pass over many cells asks this first.
        bool mayMatch(std::string_view cell) const { return !wholeCell || cell.size() == text.size(); }
    };
    Search search() const;
    // The cell's text with what `s` finds replaced by the dialog's
    // replacement; unchanged when nothing matches.
    std::string replaced(const Search& s, std::string_view cellText) const;
    // Replaces in one cell through the hub; false when the cell is read-only.
    bool replaceIn(const Search& s, std::int32_t col, std::int32_t row);

    Grid& grid_;
    WorksheetEditHub& hub_;
    FindReplaceDialog& dialog_;
    std::int32_t savedRow_ = 0, savedCol_ = 0;
    std::int32_t rowPointer_ = 0;  // the row of the last match (current column mode)
    bool finished_ = false;
};

}  // namespace fluvanta
