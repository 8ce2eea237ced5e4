#pragma once
// The pipe series builder window as logic sees it (Pvx_PipeSeriesDlg2): its
// mode, the four exclusion lists and their settings in the network file, the
// pipe list, the walks from a picked node, and OK, which hands the picked
// runs to the surface water design sheet, the long section or the plan's
// node selection.
//
// The form shows the lists and forwards every event here; the consumers are
// reached through the hooks below, so tests answer them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/framework/ExclusionLists.h"
#include "reports/series/PipeSeriesList.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class DrainReportWindow;

inline constexpr const char* kNothingSelectedMessage = "No series items were selected for reporting.";

// Where the design sheets' windows live: one new window for every OK, kept
// until ReleaseDesignReports. Without gDrainReportFactory a headless window.
std::vector<std::unique_ptr<DrainReportWindow>>& DesignReports();
void ReleaseDesignReports();

class PipeSeriesBuilder {
public:
    PipeSeriesBuilder(Grid& worksheets, int mode, std::string dataFile);

    int finishedReport() const { return mode_; }
    const Grid& grid() const { return grid_; }
    const std::string& parentDataFile() const { return dataFile_; }

    // Load: the exclusion texts and "display text" from the mode's section,
    // the four check-box lists filled from the network and ticked.
    void load();
    // First activation and every exclusion change: rebuild the list; after
    // an exclusion change the pipes whose two ends are selected in the plan
    // are picked again.
    void buildList();
    void refreshList(const std::vector<std::string>& planSelectedIds);
    // A user's tick on an exclusion list; class lists tick their types.
    void clickExclusion(ExclusionKind kind, std::size_t index, bool checked,
                        const std::vector<std::string>& planSelectedIds);

    // The settings section of the mode ("" in node selection mode).
    std::string settingsSection() const;
    void saveSettings() const;

    // A node picked on the preview: walks as the mode says; `ask` answers
    // the question of the node selection mode.
    void pickNode(const std::string& nodeId, const std::function<int()>& ask);

    // OK. Answers true when the builder is to close (node selection);
    // `selectedRows` gets the Nodes rows of the selected pipes' ends, down
    // node first, each once, in node selection mode.
    bool ok(std::vector<std::int32_t>& selectedRows);

    PipeSeriesList list;
    ExclusionList exclPipeClassesLV{ExclusionKind::PipeClasses};
    ExclusionList exclPipeTypesLV{ExclusionKind::PipeTypes};
    ExclusionList exclNodeClassesLV{ExclusionKind::NodeClasses};
    ExclusionList exclNodeTypesLV{ExclusionKind::NodeTypes};
    std::string exclPipeClasses, exclPipeTypes, exclNodeClasses, exclNodeTypes;
    bool displayText = false;  // chkText
    std::string statusText;

private:
    void joinExclusions();

    Grid& grid_;
    int mode_;
    std::string dataFile_;
};

// The question of the node selection mode in the general OK/Cancel form:
// kWalkUpstream ("Upstream (follows all branches)"), kWalkDownstream
// ("Downstream", also OK with no option chosen) or kNoWalk (Cancel).
int AskUpstreamOrDownstream(const std::string& question);

// The design sheet of these runs in a new report window, shown modeless.
DrainReportWindow& ShowDesignSheet(Grid& worksheets, const std::vector<std::string>& runs);

}  // namespace fluvanta::reports
