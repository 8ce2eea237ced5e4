#pragma once
// Export of a selection: the selected nodes, the pipes that run between them
// and the component rows of both, as the text of a network file (version
// 1.85, the layout of NetworkFileWriter.h) and as a grid of four sheets
// headed by one title row each, for the export dialog; and the writing of
// either to a file.
//
// Differences of the export text from a saved network file: only the
// exported rows; every column of the Nodes and Pipes sheets in sheet order,
// values unchanged (a Rotation of 0 is kept); no "[builder_types]=" line;
// "[Library]" carries the library path and wide-trench depth; the text ends
// with the "[ColWidths]" section. A Node Components group without columns is
// an empty field, as in a saved file, so that the groups after it read back
// in place.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

// Selected nodes: Nodes-sheet rows in the order they were selected (every
// element is a row).
using NodeRowSelection = std::vector<std::int32_t>;

// The Pipes rows to export, top to bottom: both end nodes selected; for a
// junction pipe (down ID "J(A,d,B)") its up node and both ends A and B of
// its main pipe. For a junction pipe on a junction pipe B is that pipe's
// junction ID, and that pipe must go as well: every node of the chain
// selected. Node IDs compare without regard to case.
std::vector<std::int32_t> SelectedPipeRows(const Grid& grid, const NodeRowSelection& selection);

// The Pipe Components row of each pipe (by its GUID, the first from the top,
// case-blind), in the order of the pipes; pipes without one add nothing.
std::vector<std::int32_t> PipeComponentRows(const Grid& grid, const std::vector<std::int32_t>& pipeRows);

// Builds the export text and fills `output` (given the worksheets' number of
// sheets and their names; row 1 of each the titles, the rows from row 2; the
// Nodes copy's first title reads "Node ID", the Pipes copy's "Down ID" and
// its up-node column "Up ID"; ring, landing and shaft ring columns of Node
// Components "RIC:", "LAND:", "RIS:" before their titles; Pipe Components
// titles without their codes). A pipe whose junction ID does not name three
// parts goes to HandleError ("Somewhere") and is left out.
void ExportSelectionText(const Grid& grid, const NodeRowSelection& selection, std::string& text, Grid& output);

// Writes an export text as a network file at `path`, followed by the
// document's settings ("Trenches" "color", "STYLES", "Manhole_sizes",
// "Pipe_lengths" and, when `geotagLibrary` is not empty, "GEOTAG LIB" "lib").
// The file is replaced only once complete. Raises RuntimeError on failure,
// leaving any old file as it was.
void WriteSelectionNetworkFile(const std::string& text, const std::string& path,
                               const std::string& geotagLibrary = {});

// Saves the export grid as an Excel workbook (.xlsx) at `path`, every sheet.
// Raises RuntimeError on failure.
void WriteSelectionWorkbook(const Grid& output, const std::string& path);

}  // namespace fluvanta
