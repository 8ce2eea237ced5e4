#pragma once
// The program's node selection (network/calc/Selections.h: gSelectedNodes)
// as plain Nodes rows, for the code of the Select menu, which also includes
// the selection export (network/file/SelectionExport.h) and its own name for
// a list of rows.
#include <cstdint>
#include <vector>

namespace fluvanta {

class Grid;

// True when at least one node is selected.
bool NodesSelected();
// The selected Nodes rows now, in selection order.
std::vector<std::int32_t> SelectedNodeRows(const Grid& grid);
// Deletes the selected nodes with their pipes and component rows (see
// DeleteSelected) and empties the selection.
void DeleteSelectedNodeRows(Grid& grid);

}  // namespace fluvanta
