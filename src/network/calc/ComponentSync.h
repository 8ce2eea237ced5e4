#pragma once
// Keeps the Node Components and Pipe Components sheets in step with the Nodes
// and Pipes sheets: one Node Components row per node (linked by the ID,
// without regard to case) and one Pipe Components row per pipe (linked by the
// GUID in "Guid Ref"). Rows added get only their key cells; the
// recalculation that follows fills the rest. All of it runs in time linear in
// the rows (lookups through the grid's column indexes, deletions in one pass).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/grid/Grid.h"

namespace fluvanta {

// Builds the Node Components sheet afresh: every data cell emptied, then one
// row per Nodes row with an ID, in Nodes order, with its Type, Base Depth,
// Cover and Make Up.
void RebuildNodeCompSheet(Grid& grid);
// The same rows with their ID, row format and zero depths and outlet only,
// for a recalculation of the sheet that writes every row's Type, Base Depth,
// Cover and Make Up next.
void RebuildNodeCompRows(Grid& grid);
// The same, the rows formatted before they are made and `each(row)` called as soon
// as its cells are written, before the next row is made (so that a
// recalculation of the row finds it, and the node it was made from, still
// at hand). `each` must write the row's own cells only.
void RebuildNodeCompRows(Grid& grid, const std::function<void(std::int32_t row)>& each);

// Builds the Pipe Components sheet afresh: row i for Pipes row i when it has
// both IDs (Down~Up upper-cased, Guid Ref, Type, Make Up := its Length).
void RebuildPipeCompSheet(Grid& grid);
// The same rows with their Down~Up and Guid Ref only, for a recalculation of
// the sheet that brings the rows in step with the pipes (SyncPipeCompRows)
// and then writes every row's Type and Make Up. True when every pipe has
// both IDs and a GUID: the rows built are in step already.
bool RebuildPipeCompRows(Grid& grid);
// The same, each row's Down~Up and Guid Ref written together with the cells
// `more(row, key, guid, cells)` puts into `cells` for it (at most
// kMorePipeCompCells; it returns how many), texts that must stay valid until
// the next call. The rows are written before the caller formats them.
inline constexpr std::size_t kMorePipeCompCells = 2;
using PipeCompRowCells = std::function<std::size_t(std::int32_t row, std::string_view key, std::string_view guid,
                                                   Grid::CellText* cells)>;
bool RebuildPipeCompRows(Grid& grid, const PipeCompRowCells& more);

// Appends a row for every node that has none, and deletes every row whose ID
// is empty or on no Nodes row, keeping the other rows and their values.
void SyncNodeCompRows(Grid& grid);

// Fills an empty Guid Ref from the row's Down~Up (FindPipeGuidByEnds), deletes
// every row whose down part is empty or whose Guid Ref no pipe holds, and
// appends a row for every pipe with a GUID that has none. Both in one call.
void SyncPipeCompRows(Grid& grid);

// The Pipe Components row of Pipes row `pipeRow` (found by its GUID): its
// Down~Up rewritten from the pipe's IDs (upper-cased) when they changed, or a
// row appended with Down~Up and Guid Ref and formatted when the pipe has none
// yet. The row's Type and Make Up are left to the recalculation. Returns the
// row; 0 when the pipe has no GUID or lacks an ID.
std::int32_t EnsurePipeCompRow(Grid& grid, std::int32_t pipeRow);

// The GUID of the pipe from `downId` to `upId` (case-blind): the first such
// pipe with both Hz Offsets 0, else the first such pipe; "" when none.
std::string FindPipeGuidByEnds(const Grid& grid, std::string_view downId, std::string_view upId);

// Deletes every row of the sheet (1 to the row count) for which `remove`
// answers true, the rows below moving up, and lowers the row count by the
// number deleted, in one pass (Grid::deleteRowSet), so its cost does not
// grow with the square of the rows.
void DeleteRowsWhere(Grid& grid, int sheet, const std::function<bool(std::int32_t row)>& remove);

}  // namespace fluvanta
