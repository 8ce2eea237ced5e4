#pragma once
// Which items of the Edit, Show and Draw menus and of the worksheet pop-up
// can be used, from the active worksheet, whether it holds rows, whether
// geotag pins are loaded and a primary background model is chosen, the Pipes
// row the user clicked and, on the component sheets, the active column.
//
// UpdateMenusForSheet is a pure function of those facts: it answers the
// Enabled flag of every item it decides and changes nothing else (never
// Visible or Checked, never the File, Select, Report, Settings, Tools or
// Help menus). The main window gathers the facts from the worksheets (and
// moves the active cell to a clicked component column first), then applies
// the answer (MainWindow::UpdateMenusForSheet).
//
// Sheets: 1 Nodes, 2 Pipes, 3 Node Components, 4 Pipe Components; for any
// other sheet nothing is decided.
#include <cstdint>
#include <vector>

#include "common/window/MainMenus.h"

namespace fluvanta {

class Grid;

// Column numbers of the component sheets' title blocks (as the sheets were
// laid out), the columns the column rules compare the active column with.
struct ComponentColumns {
    std::int32_t nodeFirstRingAdjust = 0;
    std::int32_t nodeFirstLanding = 0;
    std::int32_t nodeTaperDepth = 0;
    std::int32_t nodeSlabDepth = 0;
    std::int32_t nodeFirstOther = 0;
    std::int32_t nodeMakeUp = 0;
    std::int32_t nodeCoverDepth = 0;
    std::int32_t nodeRingLayout = 0;
    std::int32_t pipeGuidRef = 0;
    std::int32_t pipeType = 0;
    std::int32_t pipeMakeUp = 0;
};
// The columns of the worksheets as laid out now (the column globals).
ComponentColumns CurrentComponentColumns();

struct MenuStateInput {
    int sheet = 1;                  // the active sheet
    bool rows = false;              // the active sheet holds a row of data
    bool pins = false;              // geotag pins are loaded
    bool model = false;             // a primary background model is chosen (list index not 0)
    std::int32_t clickRow = 0;      // the Pipes row clicked; 0 for none
    bool clickedRowIsJunction = false;  // that row's down ID is a junction ID
    std::int32_t col = 0;           // the active column (component sheets)
    std::int32_t maxCol = 0;        // the sheet's column count
    ComponentColumns columns;
};

struct MenuEnable {
    Menu menu;
    int index;
    bool enabled;
    bool operator==(const MenuEnable&) const = default;
};

// The Enabled flags, in the order they are decided (a later entry for the
// same item overrides an earlier one).
std::vector<MenuEnable> UpdateMenusForSheet(const MenuStateInput& in);
void ApplyMenuEnables(MenuBarState& menus, const std::vector<MenuEnable>& enables);

// The facts of a worksheet grid: the active sheet, its rows, the clicked
// Pipes row's down ID, the active column and column count. (Pins and model
// come from their owners.)
MenuStateInput MenuStateFromGrid(const Grid& grid, std::int32_t clickRow);

// The items the cross-section tool disables before the plan's context menu
// opens: the junction and swap commands and the Show items "Closest GeoPin
// Data", "Edit Selected Node Rotation" and "Geotag Pins".
void DisableItemsForSectionTool(MenuBarState& menus);

}  // namespace fluvanta
