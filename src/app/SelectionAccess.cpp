#include "app/SelectionAccess.h"

#include "network/calc/PasteDelete.h"
#include "network/calc/Selections.h"

namespace fluvanta {

bool NodesSelected() { return !gSelectedNodes.empty(); }

std::vector<std::int32_t> SelectedNodeRows(const Grid& grid) { return gSelectedNodes.rows(grid); }

void DeleteSelectedNodeRows(Grid& grid) {
    DeleteSelected(grid, gSelectedNodes);
    gSelectedNodes.clear();
}

}  // namespace fluvanta
