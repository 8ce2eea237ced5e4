#pragma once
// The network's pipes in the live section: built when the section tool
// starts (BuildSectionPipeList), then searched on every move of the section
// line (TakePipeSections) through a uniform grid of buckets over the pipes'
// extents, so a section costs the pipes near the line, not the network.
// The list remembers the worksheets it was built from and the change stamps
// of their Nodes and Pipes sheets: once either sheet has changed (a level
// typed, a node moved, a pipe added or deleted while the section window
// stands open) the list is stale, and catchUp builds it again.
//
// Pipes are kept by GUID, so two pipes between the same two nodes both stay.
// A pipe with an end that has no position (a node not on the Nodes sheet, a
// junction whose J Node cell holds no "east,north") has no geometry and is
// left out. Levels at a crossing are interpolated between the pipe's inverts
// by distance along the pipe: the straight distance on a straight pipe, the
// distance round the arc on a curved one.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "sections/live/SectionPipe.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::sections {

// One crossing of the section line with a network pipe.
struct SectionCrossing {
    double east = 0, north = 0;
    double level = 0;     // invert level there
    std::string label;    // the pipe's pipeID
    std::int32_t index = 0;  // the pipe's position in the list, from 1
    std::int32_t kind = 2;   // network pipe
    double height = 0;       // the pipe's build height
};

class SectionPipeList {
public:
    // Every Pipes row with a down node ID, in row order (BuildSectionPipeList).
    void build(const Grid& worksheets);
    // True when the Nodes or Pipes sheet of the worksheets the list was built
    // from has changed since (never for a list given by assign or cleared).
    bool stale() const;
    // Builds the list again from those worksheets when it is stale; true
    // when it did.
    bool catchUp();
    // Pipes made elsewhere (tests, benchmarks); CalcTheParallels already run.
    void assign(std::vector<SectionPipe> pipes, std::vector<std::string> guids);
    void clear();

    std::size_t size() const { return pipes_.size(); }
    SectionPipe& pipe(std::size_t i) { return pipes_[i]; }
    const SectionPipe& pipe(std::size_t i) const { return pipes_[i]; }
    const std::string& guid(std::size_t i) const { return guids_[i]; }
    // Position of the pipe with this GUID, -1 when none.
    std::int64_t indexOf(const std::string& guid) const;

    // The crossings of the section segment with the pipes' centre lines, in
    // list order (a curved pipe's two nearest the section start first); each
    // pipe cut gets its crossing distances and levels.
    std::vector<SectionCrossing> TakePipeSections(double startE, double startN, double endE, double endN);

private:
    void index();

    const Grid* source_ = nullptr;
    std::uint64_t nodesAt_ = 0, pipesAt_ = 0;

    std::vector<SectionPipe> pipes_;
    std::vector<std::string> guids_;
    std::unordered_map<std::string, std::size_t> byGuid_;
    // Buckets of a uniform grid over the pipes' extents.
    double x0_ = 0, y0_ = 0, cell_ = 1;
    std::int32_t cols_ = 0, rows_ = 0;
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t visit_ = 0;
};

}  // namespace fluvanta::sections
