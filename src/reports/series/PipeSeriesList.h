#pragma once
// The pipe list of the pipe series builder and the walks over it.
//
// The builder lists the pipes that pass its type exclusions, one item per
// pipe, in Pipes-sheet order. The walks, the head marks and the series
// strings see the network only through this list: a pipe left out of it does
// not exist for them. Node IDs in the list are upper-cased and compared
// exactly. Flow runs from a pipe's up node to its down node.
//
// Every lookup by node goes through hash maps built with the list, so the
// list build, the head marks and each walk are linear in the listed pipes.
// A walk passes every pipe at most once, so a closed loop of pipes ends it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// The builder's modes (the Report menu's indexes; 0 selects nodes).
inline constexpr int kSeriesModeSurfaceWater = 9;
inline constexpr int kSeriesModeLongSection = 4;
inline constexpr int kSeriesModeSelectNodes = 0;

// Direction codes between the walk chooser and the walks.
inline constexpr int kWalkUpstream = -1;
inline constexpr int kWalkDownstream = 0;
inline constexpr int kNoWalk = -99;

// The status text when no pipe passes the exclusions.
inline constexpr const char* kNoSeriesMessage =
    "No pipe series met current filter conditions.  Check your 'exclude' lists. Verify no errors in Nodes / "
    "Pipes tabs.";

// One listed pipe (one item of the list `seriesLV`).
struct SeriesItem {
    std::string key;     // the pipe's GUID
    std::string number;  // running number 1, 2, ... as text
    std::string downId;  // upper-cased
    std::string upId;    // upper-cased
    double downEast = 0, downNorth = 0, upEast = 0, upNorth = 0;
    double radius = 0;
    std::string topist;  // "T" for a head pipe
    std::string connectGuid;
    bool selected = false;

    // Column 2: down ID "~" up ID.
    std::string nodesText() const { return downId + "~" + upId; }
    // Column 3: the four coordinates joined by "~".
    std::string coordsText() const;
};

class PipeSeriesList {
public:
    // Rebuilds the list from the Pipes sheet (CollectPipesByTypes), with the
    // coordinates from the Nodes sheet and the head marks. Answers "" or the
    // status text to show (kNoSeriesMessage when nothing is listed). A pipe
    // whose GUID repeats an earlier listed one is not listed again (the list
    // is keyed by GUID). Selection and the long-section run are cleared.
    std::string build(const Grid& grid, std::string_view exclPipeTypes, std::string_view exclNodeTypes);
    // The same from items made elsewhere (tests, benchmarks): numbers, head
    // marks and indexes are set here.
    void assign(std::vector<SeriesItem> items);
    // Rewrites every item's node IDs, coordinates, radius and Connects To
    // from the Pipes and Nodes sheets by its GUID (the head marks are kept);
    // an item whose pipe is gone keeps what it had.
    void refresh(const Grid& grid);

    const std::vector<SeriesItem>& items() const { return items_; }
    std::vector<SeriesItem>& items() { return items_; }
    std::size_t size() const { return items_.size(); }
    // Index of the item with this key, -1 when none.
    std::int64_t indexOf(std::string_view key) const;

    // Widths in twips of column 1 (the number) and column 2 (the nodes), as
    // the list lays them out after a build: 120 a character.
    double numberColumnWidth() const;
    double nodesColumnWidth() const;

    // Column 5: "T" on each pipe whose up node is no listed pipe's down node.
    void markHeadPipes();

    void selectAll(bool selected);
    std::vector<std::size_t> selectedIndexes() const;

    // The walk for a picked node in this mode: kNoWalk when no listed pipe
    // has the node at either end; upstream for the surface water design,
    // downstream for the long section; in any other mode `ask` answers
    // (kWalkUpstream, kWalkDownstream or kNoWalk for Cancel).
    int chooseWalkDirection(std::string_view nodeId, int mode, const std::function<int()>& ask) const;

    // From the node down, through the first listed pipe (in list order)
    // leaving each node, to the end of the listed network or a pipe already
    // passed. In long-section mode the selection and the run are replaced;
    // every newly selected pipe's GUID is appended to the run with "|".
    void selectDownstreamRun(std::string_view nodeId, int mode);
    // Every listed pipe from which water reaches the node, all branches;
    // only adds to the selection.
    void selectUpstreamPipes(std::string_view nodeId);
    // Selects each item whose two end nodes are both among `selectedIds`
    // (upper-cased node IDs, the plan's selection).
    void preselect(const std::vector<std::string>& selectedIds);

    // The long-section run: GUIDs each followed by "|", most upstream first.
    const std::string& longSectionGuids() const { return longSectionGuids_; }
    void clearLongSectionGuids() { longSectionGuids_.clear(); }

private:
    void index();

    std::vector<SeriesItem> items_;
    std::unordered_map<std::string, std::size_t> byKey_;
    std::unordered_map<std::string, std::vector<std::size_t>> byDown_;  // in list order
    std::unordered_map<std::string, std::size_t> firstByUp_;
    std::string longSectionGuids_;
};

}  // namespace fluvanta::reports
