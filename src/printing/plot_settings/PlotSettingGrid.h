#pragma once
// The property grid of the named settings dialog: one plot setting shown as
// 30 rows in five foldable groups ("Misc", "Printer", "Banner", "Titles",
// "Notes"), the property's name in the "Property" column and its value in
// "Value". Editing a value stores it in the setting shown at once (in memory;
// saving is the dialog's).
//
// Group heads are grey (RGB 224, 224, 224), bold, with a fold button "-"
// (open) or "+" (folded) in the first column. The other rows are found by
// their offset from their head. The value cells are text, drop-down lists
// (printer, paper, orientation) or, for the date, static text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"
#include "platform/printer/Paper.h"

namespace fluvanta {

struct PlotSetting;

inline constexpr std::int32_t kPlotGridRows = 30;
inline constexpr std::int32_t kPlotGridRowsAtLoad = 100;
// Width of one character of the grid's columns, twips.
inline constexpr double kPlotGridCharTwips = 120;
inline constexpr std::int32_t kPlotGridHeadColour = Rgb(224, 224, 224);

// Every installed printer as "device on port", in the system's order.
std::vector<std::string> ListInstalledPrinters();

class PlotSettingGrid {
public:
    // One sheet, 3 columns, 100 empty rows, headers "Property" and "Value".
    PlotSettingGrid();

    Grid fpProp;
    // Row numbers of the group heads (0 until built).
    std::int32_t headMisc = 0, headPrinter = 0, headBanner = 0, headTitles = 0, headNotes = 0;

    // Writes the 30 rows: group heads and empty value cells.
    void Build();
    bool built() const { return headMisc > 0; }
    // The value row of a property name ("Name", "Paper Size", "Note 10" ...);
    // 0 when there is none.
    std::int32_t rowOf(const std::string& property) const;
    CellView value(const std::string& property) const;

    // Writes `s` into the value cells; the paper of the setting that its
    // printer does not offer becomes the printer's own.
    void Show(PlotSetting& s);
    // The papers of the setting's printer (empty when it is not installed),
    // refilling the "Paper Size" list; paperIndex is the printer's own paper.
    void FillSettingPaperLists(const PlotSetting& s);
    std::vector<PaperInfo> papers;
    int paperIndex = -1;

    // A fold button pressed: opens or folds that group. False for any other
    // cell.
    bool ToggleGroup(std::int32_t col, std::int32_t row);
    // The value cell of `row` left edit mode: its text goes into `s` by the
    // rules of its row (an empty text keeps a title, note or banner text;
    // the name may be emptied; a printer must be installed; a paper must be
    // the printer's).
    void StoreEdit(PlotSetting& s, std::int32_t col, std::int32_t row);

private:
    void head(std::int32_t row, const char* name, std::int32_t& keep);
    void property(std::int32_t row, const std::string& name, CellType kind);
    std::int32_t lastRowOfGroup(std::int32_t head) const;
};

}  // namespace fluvanta
