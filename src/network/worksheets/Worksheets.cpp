#include "network/worksheets/Worksheets.h"

#include <memory>

#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {

namespace {
std::unique_ptr<Grid>& GridSlot() {
    static std::unique_ptr<Grid> g;
    return g;
}
}  // namespace

Grid& WorksheetGrid() {
    auto& g = GridSlot();
    if (!g) g = std::make_unique<Grid>(4);
    return *g;
}

void ResetWorksheets() {
    GridSlot() = std::make_unique<Grid>(4);
    ResetWorksheetColumns();
    gGridLoading = false;
    gCellShadeColour = Rgb(225, 225, 225);
    gNumberFormat = "0.000";
    gTableRows = 75;
}

}  // namespace fluvanta
