#pragma once
// Lists of names joined by "|" (the classes and types a report leaves out,
// stored in the report windows' settings sections and handed between the
// report option dialogs and their reports), and the check-box lists in which
// the user ticks the pipe and node classes and types to leave out.
//
// One rule decides whether a name stands in a "|"-joined list, for every
// window, dialog and report: ListHoldsName. A name matches a whole entry of
// the list, compared without regard to case; entries are not trimmed. A name
// that merely ends another entry does not match: with "S150|MANHOLE" stored,
// S150 and manhole match, 150 and HOLE do not. (The lists were once tested
// for the name followed by "|" anywhere in the text, which also excluded
// HOLE with MANHOLE and ticked 150 with S150.)
//
// List layouts, in twips as the windows lay them out: a class list has one
// column "Class" 1900 wide; a type list "Type" and "Class", 1750 each.
// "(blank)" is the class of a type whose definition has no class, of a type
// the library lacks, and of an empty Type cell.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// The class name that stands for no class.
inline constexpr const char* kBlankClass = "(blank)";

// True when `name` is one of the entries of the "|"-joined `list` (without
// regard to case). Empty entries (two bars together, a bar at either end)
// match nothing, and an empty name matches nothing.
bool ListHoldsName(std::string_view list, std::string_view name);

// The entries of a "|"-joined list as SplitFields cuts them: trimmed, empty
// ones dropped, no quote handling.
std::vector<std::string> SplitNameList(std::string_view list);

// The class a report tests for a type's class: the class, or "(blank)" when
// it is empty.
std::string ClassOrBlank(std::string_view typeClass);

// What the lists are filled with.
enum class ExclusionKind { PipeClasses, PipeTypes, NodeClasses, NodeTypes };

// One entry of a check-box list: its text (also its key), the "Class"
// column of a type list, and its tick (ticked = left out of the report).
struct CheckListEntry {
    std::string text;
    std::string typeClass;  // type lists only
    bool checked = false;
};

// A check-box list in report view.
struct ExclusionList {
    ExclusionKind kind = ExclusionKind::PipeClasses;
    std::vector<std::string> columns;          // titles; empty until its columns are set up
    std::vector<double> columnWidths;          // twips
    bool columnHeadersShown = false;
    std::vector<CheckListEntry> entries;

    bool isTypeList() const { return kind == ExclusionKind::PipeTypes || kind == ExclusionKind::NodeTypes; }
    // The entry with this key (text, exact), nullptr when none.
    CheckListEntry* find(std::string_view key);
};

// Columns of a class list ("Class", 1900) or a type list ("Type", "Class",
// 1750 each), headers shown (InitPipeClassListColumns and its kin).
void InitListColumns(ExclusionList& list);

// The network's candidates of one kind, "|"-joined in the order first met:
// ListPipeClasses, ListPipeTypes, ListNodeClasses or ListNodeTypes of the
// worksheets.
std::string ExclusionCandidates(const Grid& worksheets, ExclusionKind kind);

// Fills a list (FillPipeClassList and its kin): empties it, adds the
// candidates split at "|" (trimmed, empty ones dropped) in ascending order
// without regard to case, and ticks each whose name stands in `excluded`
// (ListHoldsName). A type list also gets each type's class ("(blank)" when
// the library gives none). A candidate that repeats an earlier one once
// trimmed is not added again.
void FillExclusionList(ExclusionList& list, const std::string& candidates, std::string_view excluded);
void FillExclusionList(ExclusionList& list, const Grid& worksheets, std::string_view excluded);

// Gives `checked` to every entry of a type list whose class equals
// `className` without regard to case (CheckPipeTypesOfClass and its kin).
void CheckTypesOfClass(ExclusionList& typeList, std::string_view className, bool checked);

// The ticked names in list order joined by "|", without a bar at either end
// ("" when none is ticked): JoinCheckedItems and the GetChecked procedures.
std::string JoinCheckedItems(const ExclusionList& list);
// The unticked names the same way (the report option dialogs list the
// classes to include and store those left unticked).
std::string JoinUncheckedItems(const ExclusionList& list);

// A user's click on an entry's check box: the entry takes the new tick; on a
// class list the types of that class take it too (typeList may be null).
// The caller rebuilds its exclusion members with JoinCheckedItems.
void ClickEntry(ExclusionList& list, std::size_t index, bool checked, ExclusionList* typeList);

// Reads one exclusion key of a report window's settings section: "" when
// the key is absent ("Not Found") or empty, else its value.
std::string ReadExclusionSetting(const std::string& settingsFile, std::string_view section, std::string_view key);

}  // namespace fluvanta::reports
