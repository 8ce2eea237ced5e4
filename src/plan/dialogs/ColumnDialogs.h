#pragma once
// The user columns of the two component sheets: the worksheet pop-up's
// "Add Column", "Delete Column" and "Rename Column" (EditComponentsColumn),
// and the two dialogs that rearrange the make-up item columns of the Pipe
// Components sheet: the column editor Pvx_ColumnEditor ("Pipe Components
// Column Editor") over a copy of the sheet, and the title dialog
// Pvx_AddColumn ("Add New Column") it opens to add or rename a column.
//
// Item columns are of two kinds, told by the decimal places of their cells:
// a length column (3 places) titled by free text (Stub, Rocker), a quantity
// column (0 places) titled by the length of pipe it counts (2.5).
//
// The editor works on its own grid only; the sheet changes when it closes
// with OK: the new sheet is built whole from the editor's titles and rows and
// only then takes the old one's place, so a failure leaves the sheet as it
// was. The rebuilt sheet keeps the values the editor carried back; it is
// not recalculated. A Pipe Components title cannot hold a comma or a semicolon (they
// separate the entries of the sheet's title list in the network file).
// Every column change marks the network modified. A run-time error during a
// command goes to the program's error handler, whose answer runs the failing
// step again, passes over it, or ends the command.
#include <cstdint>
#include <string>

#include "plan/dialogs/DialogModelBase.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

class MainWindowState;

inline constexpr const char* kTitleSeparatorRefusal = "A column title cannot hold a comma or a semicolon.";

class AddColumnDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_AddColumn";
    static constexpr double kWidth = 3510, kHeight = 3225;
    enum : int { kLengths = 0, kQuantities = 1 };

    std::string caption = "Add New Column";
    int theOpt = kLengths;
    std::string theVal;  // empty: a new column
    int opt = -1;        // the option chosen; -1 none yet
    std::string Label2;  // the prompt for the title
    std::string Text1;   // the title
    bool text1Visible = false;
    bool focusText1 = false;

    void load();
    void activate();  // the first activation only: the given option and title
    void clickOpt(int index);
    void clickOK();
    void clickCancel();

private:
    bool firstActivation_ = false;
};

class ColumnEditorDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_ColumnEditor";
    static constexpr double kWidth = 9690, kHeight = 4470;

    std::string caption = "Pipe Components Column Editor";
    // The copy of the sheet: one sheet, one header row of titles.
    Grid fpEdit{1};
    std::int32_t lowCol = 0, highCol = 0;  // the item columns
    bool delEnabled = false;

    void load();
    void activate();
    // The selected column (the editor's active column); a header click on a
    // column outside the item columns selects nothing.
    std::int32_t selectedCol() const { return fpEdit.activeCol(); }
    void clickHeader(std::int32_t col);
    void clickAdd();
    void clickDelete();
    void clickRename();
    void clickLeft();
    void clickRight();
    void clickOK();
    void clickCancel();

private:
    void selectCol(std::int32_t col);
    void swapWith(std::int32_t neighbour);
};

// The pop-up's column commands for the active column of the active sheet:
// index gMnuGridAddColumn, gMnuGridDeleteColumn or gMnuGridRenameColumn.
void EditComponentsColumn(MainWindowState& window, int popupIndex);

}  // namespace fluvanta
