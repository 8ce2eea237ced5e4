#pragma once
// The visible part of a pipe between its chamber walls, and its length under
// the user's pipe-length rule.
//
// Length rules (gUsersLengthChoice, the option ticked under "Calculate
// lengths by using: "):
//   1 "center to center of nodes"         each end at the node centre moved
//                                          sideways by that end's Hz Offset
//   2 "inner walls of nodes"              where the pipe line meets the
//                                          chamber's inner wall
//   3 "outer walls of nodes"              the same at the outer wall (inner
//                                          outline grown by the wall width)
//   4 "node inner walls + PEL protrusion" the protrusion p further into the
//                                          chamber than the point, nearer the
//                                          node, where one of the pipe's outer
//                                          walls meets the inner wall
//
// Chambers come from the node's manhole definition: a rectangle mhWidth (along
// the easting) by mhLength (northing) turned clockwise by the node's Rotation
// when mhWidth > 0, else a circle of diameter mhLength; walls mhWallWidth. An
// end has no chamber when its Type is empty, not in the library, or its
// definition's three sizes are all 0; on a straight pipe such an end is the
// node centre itself (no offset, no clipping), on a curved pipe the offset
// point.
//
// Curved pipes: Radius R != 0 lays the arc of ArcFromChord from the up end to
// the down end; each end's working direction is the arc's tangent there. The
// length is the plan arc between the two found ends scaled by the ratio of
// the 3-D chord to the plan chord.
//
// Levels: the pipe's end levels by the one rule of the calculations (Inlet
// Level when it holds a level other than 0, else the down Outlet Level; up
// Outlet Level). While either is missing the length is taken in plan.
//
// Units: Easting, Northing and lengths in project units; angles radians.
// Nothing here writes a cell or moves the grid's pointers.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/JunctionPositions.h"

namespace fluvanta {

class Grid;

// The user's pipe-length rule (gUsersLengthChoice, 1..4) and the pipe
// effective length protrusion (gLocalPelf when it is not 0, else
// gDefaultPelf) are document settings (common/document/DocumentState.h), kept in
// the network file's "Pipe_lengths" section.

// Those three back to their start values (for tests).
void ResetPipeLengthSettings();

enum PipeLengthRule : int {
    kLengthCentres = 1,
    kLengthInnerWalls = 2,
    kLengthOuterWalls = 3,
    kLengthInnerWallsPelf = 4,
};

// The length returned when an end cannot be placed or the arc cannot be laid.
inline constexpr double kWallLengthNotComputed = -999.0;
// Whether PipeLineBetweenWalls placed the pipe's two ends: it gave a length,
// and the pipe has a GUID (for an empty GUID it answers 0 and leaves the
// ends where they were, at the origin for a caller that starts them there).
inline bool WallEndsPlaced(double length, std::string_view pipeGuid) {
    return length != kWallLengthNotComputed && !pipeGuid.empty();
}

// The pipe with the GUID between its walls under `rule`: the two ends in the
// outputs and the length as the result. An empty GUID returns 0 and leaves
// every output alone; a GUID that no row holds gives both ends (0, 0) and 0.
// planLength (the plan distance between the ends) is set for a straight pipe
// only. `mainGuid` names a junction pipe's main pipe; empty means its
// "Connects To". A junction pipe's down end is its junction point (no
// chamber, no offset) and the pipe counts as straight.
// Returns kWallLengthNotComputed, outputs untouched, when a node that the row
// names is not on the Nodes sheet, a junction point cannot be found or a
// curved pipe's arc cannot span its ends, and when an Hz Offset puts the pipe
// outside a circular chamber (no wall for it to meet under rules 2 and 3).
double PipeLineBetweenWalls(const Grid& grid, std::string_view pipeGuid, int rule, double& downX, double& downY,
                            double& upX, double& upY, std::string_view mainGuid, double& planLength);
// The same for a caller that has found the pipe's row already
// (pipeRow = FindPipeRowByGuid(grid, pipeGuid)).
double PipeLineBetweenWalls(const Grid& grid, std::int32_t pipeRow, std::string_view pipeGuid, int rule,
                            double& downX, double& downY, double& upX, double& upY, std::string_view mainGuid,
                            double& planLength);
// What the pipes' ends read at their nodes (centre, rotation, chamber), kept
// by Nodes row for a pass over many pipes during which neither the Nodes
// sheet nor the library changes: each node is read once. The entries live in
// the caller's vector, emptied here, so that a caller that recalculates again
// and again reuses their memory.
class NodeEndMemo final : public KnownPipeNodes {
public:
    struct Entry {
        bool read = false;    // every field
        bool placed = false;  // x and y
        bool chamber = false;
        double x = 0, y = 0, rotation = 0, W = 0, L = 0, T = 0;
        std::uint64_t taking = 0;  // the pass it was kept for
    };
    NodeEndMemo(std::vector<Entry>& entries, std::int32_t nodeRows) : entries_(entries) {
        entries_.assign(static_cast<std::size_t>(nodeRows < 0 ? 0 : nodeRows) + 1, Entry{});
    }
    // The same for a caller that keeps `entries` from pass to pass and names
    // each pass (`taking`, never the same twice, never 0): an entry kept for
    // another pass reads as empty, so that the vector need not be emptied.
    // Another memo made with the same taking and vector (the Nodes sheet and
    // the library unchanged since) reads what the first one kept.
    NodeEndMemo(std::vector<Entry>& entries, std::int32_t nodeRows, std::uint64_t taking)
        : entries_(entries), taking_(taking) {
        entries_.resize(static_cast<std::size_t>(nodeRows < 0 ? 0 : nodeRows) + 1);
    }
    // The entries another memo of the same pass left (the Nodes sheet and
    // the library unchanged since it was made).
    explicit NodeEndMemo(std::vector<Entry>& entries) : entries_(entries) {}
    // The entry of a Nodes row, empty when it was kept for another pass;
    // nullptr for a row it does not keep.
    Entry* at(std::int32_t nodeRow) {
        if (nodeRow < 1 || static_cast<std::size_t>(nodeRow) >= entries_.size()) return nullptr;
        Entry& e = entries_[static_cast<std::size_t>(nodeRow)];
        if (e.taking != taking_) {
            e = Entry{};
            e.taking = taking_;
        }
        return &e;
    }
    // The node's Easting and Northing by the leading-number rule (as
    // CellNumber reads them), each node read once; false for a row below 1.
    bool position(const Grid& grid, std::int32_t nodeRow, double& x, double& y) override;

    // The end levels of Pipes rows that the pass read already, by Pipes row
    // (calc::ReadPipeEndLevels' answers, its level cells unchanged since): a
    // measure of such a row takes them instead of reading its cells again.
    // `taking` names the pass the levels were kept for, as with the offset
    // lines below: levels kept for another are not known.
    struct PipeLevels {
        bool known = false;
        double down = 0, up = 0;
        std::uint64_t taking = 0;
    };
    void knowPipeLevels(const std::vector<PipeLevels>* levels, std::uint64_t taking = 0) {
        pipeLevels_ = levels;
        levelsTaking_ = taking;
    }
    // The same, and the levels of the rows a measure reads kept in `levels`
    // too (one entry a Pipes row), for the steps after it while the level
    // cells stay unchanged.
    void keepPipeLevels(std::vector<PipeLevels>* levels, std::uint64_t taking = 0) {
        knowPipeLevels(levels, taking);
        keptLevels_ = levels;
    }
    // Keeps the levels read for a Pipes row where keepPipeLevels asked for it.
    void tookPipeLevels(std::int32_t pipeRow, double down, double up) {
        if (keptLevels_ && pipeRow >= 1 && static_cast<std::size_t>(pipeRow) < keptLevels_->size())
            (*keptLevels_)[static_cast<std::size_t>(pipeRow)] = {true, down, up, levelsTaking_};
    }
    // The levels known for a Pipes row; nullptr when they are not.
    const PipeLevels* pipeLevels(std::int32_t pipeRow) const {
        if (!pipeLevels_ || pipeRow < 1 || static_cast<std::size_t>(pipeRow) >= pipeLevels_->size()) return nullptr;
        const PipeLevels& l = (*pipeLevels_)[static_cast<std::size_t>(pipeRow)];
        return l.known && l.taking == levelsTaking_ ? &l : nullptr;
    }

    // OffsetLineEnds of a Pipes row's two ends (the down end as point 1),
    // each answer kept by Pipes row in `lines` (one entry a row) and given
    // again while the row is asked with the same centres and offsets, bit
    // for bit: the length and the wall-to-wall length of a pipe start from
    // the same offset line.
    // `taking` names the pass the answers are kept for: an entry kept for
    // another (or none: 0) is not given, so that a caller keeping `lines`
    // from pass to pass need not clear them.
    struct OffsetLine {
        std::uint64_t taking = 0;     // the pass it was kept for
        std::array<double, 6> in{};   // down x, y, offset, up x, y, offset
        std::array<double, 4> out{};  // down x, y, up x, y
    };
    void keepOffsetLines(std::vector<OffsetLine>* lines, std::uint64_t taking = 1) {
        offsetLines_ = lines;
        offsetTaking_ = taking;
    }
    void offsetLineEnds(std::int32_t pipeRow, double downX, double downY, double downOffset, double upX, double upY,
                        double upOffset, double& outDownX, double& outDownY, double& outUpX, double& outUpY);

    // The junction points of junction pipes on their main pipes, by Pipes
    // row: those the measures find are kept in `points` (appended), for the
    // steps after them; `known` (ascending by row) are given back instead of
    // being found again, while the Pipes and the Nodes sheets stay as they
    // were when they were kept.
    struct KeptJunctionPoint {
        std::int32_t row = 0;
        JunctionPoint point;
    };
    void keepJunctionPoints(std::vector<KeptJunctionPoint>* points) { keptPoints_ = points; }
    void knowJunctionPoints(const std::vector<KeptJunctionPoint>* known) { knownPoints_ = known; }
    const JunctionPoint* junctionPoint(std::int32_t junctionRow) const override;
    void tookJunctionPoint(std::int32_t junctionRow, const JunctionPoint& point) override {
        if (keptPoints_) keptPoints_->push_back({junctionRow, point});
    }

    // The Nodes rows of Pipes rows' down and up IDs that the pass found
    // already (FindNodeRow's answers, 0 for not found; below 0 where it did
    // not look), by Pipes row, the IDs and the Nodes sheet unchanged since:
    // a measure that places a pipe's ends takes them instead of searching.
    void knowPipeNodes(const std::vector<std::int32_t>* down, const std::vector<std::int32_t>* up) {
        downNodes_ = down;
        upNodes_ = up;
    }
    // The Nodes row known for a Pipes row's down (up) ID; below 0 when not known.
    std::int32_t downNode(std::int32_t pipeRow) const override { return nodeOf(downNodes_, pipeRow); }
    std::int32_t upNode(std::int32_t pipeRow) const override { return nodeOf(upNodes_, pipeRow); }

private:
    static std::int32_t nodeOf(const std::vector<std::int32_t>* nodes, std::int32_t pipeRow) {
        return nodes && pipeRow >= 1 && static_cast<std::size_t>(pipeRow) < nodes->size()
                   ? (*nodes)[static_cast<std::size_t>(pipeRow)]
                   : -1;
    }
    std::vector<Entry>& entries_;
    std::uint64_t taking_ = 0;
    const std::vector<PipeLevels>* pipeLevels_ = nullptr;
    std::uint64_t levelsTaking_ = 0;
    std::vector<PipeLevels>* keptLevels_ = nullptr;
    std::vector<OffsetLine>* offsetLines_ = nullptr;
    std::uint64_t offsetTaking_ = 1;
    const std::vector<std::int32_t>* downNodes_ = nullptr;
    const std::vector<std::int32_t>* upNodes_ = nullptr;
    std::vector<KeptJunctionPoint>* keptPoints_ = nullptr;
    const std::vector<KeptJunctionPoint>* knownPoints_ = nullptr;
};

// The same with the Nodes rows of the pipe's down and up IDs known too
// (FindNodeRow's answers for the two ID cells, 0 for not found); a row below
// 0 is looked up. The down row is not used for a junction pipe. With `memo`,
// the ends are read through it.
double PipeLineBetweenWalls(const Grid& grid, std::int32_t pipeRow, std::string_view pipeGuid, int rule,
                            double& downX, double& downY, double& upX, double& upY, std::string_view mainGuid,
                            double& planLength, std::int32_t downNodeRow, std::int32_t upNodeRow,
                            NodeEndMemo* memo = nullptr);

// Lengths of a Pipes row under rules 1, 2 and 4 at once, with one of its
// nodes taken at (movedX, movedY): the down node when downMoved, else the up
// node. The radius and pipe type are the caller's. An empty ID returns with
// the outputs unchanged; an output whose rule cannot be computed gets
// kWallLengthNotComputed.
void PipeLineBetweenWallsInfo(const Grid& grid, std::int32_t row, double movedX, double movedY, bool downMoved,
                              std::string_view downId, std::string_view upId, double radius,
                              std::string_view pipeType, double& centreLength, double& innerLength,
                              double& effectiveLength);

}  // namespace fluvanta
