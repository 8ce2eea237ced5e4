#pragma once
// Nodes surveyed elsewhere, brought into the Nodes sheet: the node import
// viewer hands back the chosen rows as columns of text, and each becomes a
// new node row, after the user has said what becomes of the data the
// worksheets already hold.
//
// Levels in metres: a level or depth of 0 in the import stands for "none"
// and is written as a missing level (-999).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class Grid;

// What the node import viewer offers once the user has closed it.
class NodeImportViewer {
public:
    virtual ~NodeImportViewer() = default;
    // Closed with its import command.
    virtual bool ok() const = 0;
    // The texts of the column with this title (compared without regard to
    // case) for every row the user chose, in the viewer's row order.
    virtual std::vector<std::string> GetArrayData(std::string_view title) = 0;
    // Why it hands no row over, for the user ("" when it hands some over or
    // cannot tell).
    virtual std::string nothingImportedReason() const { return {}; }
    // Which rows of data it leaves out when it hands others over, for the
    // user ("" when none or it cannot tell).
    virtual std::string rowsLeftOutReason() const { return {}; }
};

// Title of the import's questions.
inline constexpr std::string_view kNodeImportTitle = "Node(s) Import";

// Before anything is written. With an empty Nodes sheet: append = true,
// emptySheet = 0, true. Otherwise the file-exists question (the file
// `networkFile`, "Data already in the destination grid"): Cancel answers
// false; Append sets append = true, and for a document read from a file whose
// name holds no ".PVX" (any case) first asks whether to go on (title
// `title`); Overwrite empties networkFile and starts a new network
// (`startNewNetwork`, File > New); a new name starts a new network keeping
// networkFile. The answer is whether the import may go on.
bool AskImportDestination(const Grid& grid, std::string_view title, bool& append, std::int32_t& emptySheet,
                          std::string& networkFile, const std::function<void()>& startNewNetwork);

// One imported node, as the viewer's texts give it.
struct ImportedNode {
    std::string id, type;
    double easting = 0, northing = 0, coverLevel = 0, invertLevel = 0, depth = 0, rotation = 0;
};

// The node of entry i (from 0) of the viewer's columns "NODE ID", "EASTING",
// "NORTHING", "COVER LEVEL", "INVERT LEVEL", "DEPTH", "NODE TYPE" and
// "ROTATION": the ID without double quotes, CR, LF and TAB; the Type without
// double quotes; numbers by their leading digits (0 when none), levels and
// depth of 0 as -999. A column shorter than the others reads "" there.
ImportedNode ImportedNodeAt(const std::vector<std::vector<std::string>>& columns, std::size_t i);

// The import after the viewer has closed: nothing when it was not closed
// with its import command or the destination question says no. Otherwise one
// new node row per entry (as many as the "ROTATION" column holds), then the
// Nodes, Pipes and Node Components sheets recalculated. An import that adds
// no node says so and why (the viewer's reason, kNodeImportTitle). Returns
// the number of nodes added (the caller then zooms the plan to the extents).
std::int32_t ImportNodes(Grid& grid, NodeImportViewer& viewer, std::string& networkFile,
                         const std::function<void()>& startNewNetwork);

}  // namespace fluvanta
