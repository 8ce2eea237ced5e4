#pragma once
// A spatial index of the network's nodes and pipes, for the plan's hit tests
// and for drawing only what the view shows.
//
// Built from the Nodes and Pipes sheets and rebuilt, on the next question,
// whenever either sheet has changed (Grid::changeStamp), so it can never
// answer from rows that are gone. It answers only "which rows may lie
// here": every caller then measures those rows exactly by its own rules, in
// row order, so the answers are those of a walk over all rows.
//
// Nodes: every Nodes row (1 .. the data row count) whose Easting and Northing
// cells both hold text, at (Val(Easting), Val(Northing)); a value of 1e38 or
// more is not a position. Pipes: every Pipes row with a box that holds the
// pipe as each of the plan's rules would place it (ends found by the first
// or the last row of an ID, a junction's point on its main pipe or in its
// J Node cell, both ends moved by the Hz Offsets, an arc bulging off its
// chord); a row whose ends cannot be placed by any rule has no box.
//
// Units: plan units. Not thread-safe: the user-interface thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fluvanta {

class Grid;

struct IndexedNode {
    std::int32_t row = 0;
    double x = 0, y = 0;
};

class PlanIndex {
public:
    // The index of `grid`, brought up to date.
    static PlanIndex& of(const Grid& grid);

    // Every placed node, in row order.
    const std::vector<IndexedNode>& nodes() const { return nodes_; }
    // The placed nodes whose position lies in the box (edges included), in
    // row order.
    void nodesInBox(double minX, double minY, double maxX, double maxY, std::vector<IndexedNode>& out) const;
    // The Pipes rows whose box meets the given box, ascending.
    void pipesInBox(double minX, double minY, double maxX, double maxY, std::vector<std::int32_t>& out) const;
    // The last Nodes row, in the table of rows with an ID, an Easting and a
    // Northing that are numbers, whose ID (upper-cased) is `id`; 0 when none.
    // And the first such row.
    std::int32_t lastNumericNodeRow(const std::string& upperId) const;
    std::int32_t firstNumericNodeRow(const std::string& upperId) const;
    // Position of a row of that table (false when the row is not in it).
    bool numericNodePosition(std::int32_t row, double& x, double& y) const;

    // Forgets everything (rebuilt on the next question).
    void invalidate();

private:
    void ensure(const Grid& grid);
    void build(const Grid& grid);

    struct Box {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    struct Cells {
        double minX = 0, minY = 0, size = 1;
        int nx = 0, ny = 0;
        std::vector<std::vector<std::int32_t>> cells;  // item numbers
        std::vector<std::int32_t> outside;             // items kept out of the cells
        void setUp(const std::vector<Box>& boxes, std::size_t items);
        void insert(std::int32_t item, const Box& b);
        template <class F>
        void visit(double minX, double minY, double maxX, double maxY, F f) const;
    };

    const Grid* grid_ = nullptr;
    std::uint64_t nodesStamp_ = 0, pipesStamp_ = 0;
    bool built_ = false;

    std::vector<IndexedNode> nodes_;
    Cells nodeCells_;
    std::unordered_map<std::string, std::pair<std::int32_t, std::int32_t>> numericIds_;  // first, last
    std::unordered_map<std::int32_t, std::pair<double, double>> numericRows_;
    std::vector<std::int32_t> pipeRows_;
    std::vector<Box> pipeBoxes_;
    Cells pipeCells_;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t visit_ = 0;
};

}  // namespace fluvanta
