#pragma once
// The worksheet grid's events other than the end of an edit (which is the
// cell-edit hub's): library drop-down lists before a cell is edited, header
// clicks that sort, the Down arrow that adds a row, the Right arrow at the
// end of a cell's text, the Delete key, the plan's row marker following the
// cursor, the right-click pop-up menu and the sheet change that follows the
// current node to the other sheet.
//
// It installs itself on the grid model's events (GridEvents) and hands the
// window's own share of a click, a right click and a sheet change to the
// main window (MainWindow::fpS_Click, fpS_RightClick, fpS_SheetChanged).
//
// What changes the network goes through the hub: the Delete key empties the
// cell as an edit would (checked and recalculated), and a header sort, which
// reorders the rows of the data, marks the network modified. A sort takes the
// rows that hold data only: the empty rows below stay below.
#include <cstdint>

namespace fluvanta {

class Grid;
class MainWindowState;
class WorksheetEditHub;

class WorksheetEvents {
public:
    // `window` may be null (a test of the grid alone): no menus, no plan.
    WorksheetEvents(Grid& grid, WorksheetEditHub& hub, MainWindowState* window = nullptr);
    ~WorksheetEvents();
    WorksheetEvents(const WorksheetEvents&) = delete;
    WorksheetEvents& operator=(const WorksheetEvents&) = delete;

    // The active cell recorded before the latest move (read by the sheet
    // change, and by the plan tools).
    int lastSheet = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastCol = 0;

    // The handlers, by the grid's events.
    void fpS_EditChange(std::int32_t col, std::int32_t row, int action, bool& cancel);  // before edit mode
    void fpS_Click(std::int32_t col, std::int32_t row);
    void fpS_KeyDown(int& keyCode, int shift);
    void fpS_LeaveCell(std::int32_t col, std::int32_t row, std::int32_t newCol, std::int32_t newRow, bool& cancel);
    void fpS_RightClick(int clickType, std::int32_t col, std::int32_t row);
    void fpS_SheetChanged(int newSheet);

    // The refresh of the Node Components sheet when it is entered: every
    // row formatted, its Make Up recoloured, its Cover, Slab and Taper
    // Depths taken again from the node's Cover Type, CoverSlab and ReduceSlab.
    void RefreshNodeCompSheet();

private:
    // The plan position of the node at the end of a Pipes row that column
    // `col` belongs to (the down node for the columns from the down ID up to
    // the up ID, else the up node); false when none is known.
    bool pipeEndPosition(std::int32_t col, std::int32_t row, double& easting, double& northing) const;
    void headerSort(std::int32_t col);

    Grid& grid_;
    WorksheetEditHub& hub_;
    MainWindowState* window_;
};

}  // namespace fluvanta
