#pragma once
// The worksheets copied out of a grid into plain tables, for anchors that
// must not read through the program's own grid: each sheet rows x columns
// of std::string (row-major, row 1 and column 1 first), and hash-map
// indexes from a column's upper-cased texts to the rows holding them. The
// copy is made before anything is timed.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BenchAnchors.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta::bench {

struct PlainSheet {
    std::int32_t rows = 0, cols = 0;
    std::vector<std::string> cells;

    PlainSheet() = default;
    PlainSheet(const Grid& g, int sheet) : rows(g.maxRows(sheet)), cols(g.maxCols(sheet)) {
        cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        for (std::int32_t r = 1; r <= rows; ++r)
            for (std::int32_t c = 1; c <= cols; ++c) at(c, r) = std::string(g.text(sheet, c, r));
    }
    std::string& at(std::int32_t col, std::int32_t row) {
        return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col - 1)];
    }
    const std::string& at(std::int32_t col, std::int32_t row) const {
        return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col - 1)];
    }
    // Upper-cased texts of a column to the rows holding them, in row order.
    std::unordered_map<std::string, std::vector<std::int32_t>> index(std::int32_t col) const {
        std::unordered_map<std::string, std::vector<std::int32_t>> map;
        map.reserve(static_cast<std::size_t>(rows));
        for (std::int32_t r = 1; r <= rows; ++r)
            if (!at(col, r).empty()) map[Upper(at(col, r))].push_back(r);
        return map;
    }
};

// A cell written again: its text copied out and put back.
inline void Rewrite(PlainSheet& t, std::int32_t col, std::int32_t row) {
    std::string text = t.at(col, row);
    t.at(col, row).assign(text);
}

using RowsByKey = std::unordered_map<std::string, std::vector<std::int32_t>>;

// The rows a map holds for a key (upper-cased), none when it holds none.
inline const std::vector<std::int32_t>& RowsOf(const RowsByKey& m, std::string_view key) {
    static const std::vector<std::int32_t> none;
    const auto it = m.find(Upper(key));
    return it == m.end() ? none : it->second;
}

// The four network sheets as plain tables, and the maps a floor finds rows by.
struct PlainWorksheets {
    PlainSheet nodes, pipes, nodeComps, pipeComps;
    RowsByKey nodesById, pipesByDown, pipesByUp, pipeCompsByGuid, nodeCompsById;
    explicit PlainWorksheets(const Grid& g)
        : nodes(g, kNodesSheet), pipes(g, kPipesSheet), nodeComps(g, kNodeCompSheet), pipeComps(g, kPipeCompSheet),
          nodesById(nodes.index(gColNodeId)), pipesByDown(pipes.index(gColPipeDownId)),
          pipesByUp(pipes.index(gColPipeUpId)), pipeCompsByGuid(pipeComps.index(gColPipeCompGuidRef)),
          nodeCompsById(nodeComps.index(gColNodeCompId)) {}
    PlainSheet& sheet(int s) { return s == kNodesSheet ? nodes : s == kPipesSheet ? pipes : s == kNodeCompSheet ? nodeComps : pipeComps; }
};

// Every non-empty cell of rows first..last of a table read and its number
// parsed; the sum of the numbers.
inline double ReadNumbers(const PlainSheet& t, std::int32_t first, std::int32_t last) {
    double sum = 0;
    for (std::int32_t r = first; r <= last; ++r)
        for (std::int32_t c = 1; c <= t.cols; ++c) {
            const std::string& text = t.at(c, r);
            if (!text.empty()) sum += LeadingValue(text);
        }
    return sum;
}

}  // namespace fluvanta::bench
