#include "network/worksheets/Worksheets.h"

#include <memory>

#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {

namespace {
// The four sheets start empty: the layout (SetupGrids) sizes every one of
// them before they are shown or read, and sheets of the default 500 by 500
// would be made only to be cut down to the layout's rows and columns.
std::unique_ptr<Grid> NewWorksheetGrid() { return std::make_unique<Grid>(4, 0, 0); }

std::unique_ptr<Grid>& GridSlot() {
    static std::unique_ptr<Grid> g;
    return g;
}
}  // namespace

Grid& WorksheetGrid() {
    auto& g = GridSlot();
    if (!g) g = NewWorksheetGrid();
    return *g;
}

void ResetWorksheets() {
    GridSlot() = NewWorksheetGrid();
    ResetWorksheetColumns();
    gGridLoading = false;
    gCellShadeColour = Rgb(225, 225, 225);
    gNumberFormat = "0.000";
    gTableRows = 75;
}

}  // namespace fluvanta
