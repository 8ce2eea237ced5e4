#include "reports/series/PipeSeriesBuilder.h"
#include "common/Folders.h"

#include <unordered_set>

#include "common/commands/CommandRegistry.h"
#include "common/IniSettings.h"
#include "network/worksheets/Lookups.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/series/DesignSheetWindow.h"
#include "reports/series/ImpermeableAreas.h"
#include "reports/series/SeriesStrings.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

namespace {

std::vector<std::unique_ptr<DrainReportWindow>> gReports;

void NothingSelected() { ui().msgBox(kNothingSelectedMessage, vbOKOnly + vbInformation, "Reporting Error"); }

}  // namespace

std::vector<std::unique_ptr<DrainReportWindow>>& DesignReports() { return gReports; }
void ReleaseDesignReports() { gReports.clear(); }

PipeSeriesBuilder::PipeSeriesBuilder(Grid& worksheets, int mode, std::string dataFile)
    : grid_(worksheets), mode_(mode), dataFile_(std::move(dataFile)) {
    InitListColumns(exclPipeClassesLV);
    InitListColumns(exclPipeTypesLV);
    InitListColumns(exclNodeClassesLV);
    InitListColumns(exclNodeTypesLV);
}

std::string PipeSeriesBuilder::settingsSection() const {
    if (mode_ == kSeriesModeLongSection) return "Longsection Report";
    if (mode_ == kSeriesModeSurfaceWater) return "Surface Water Design";
    return {};
}

void PipeSeriesBuilder::load() {
    const std::string section = settingsSection();
    auto one = [&](ExclusionList& lv, std::string& text, const char* key) {
        text = section.empty() ? std::string() : ReadExclusionSetting(dataFile_, section, key);
        FillExclusionList(lv, grid_, text);
    };
    one(exclPipeClassesLV, exclPipeClasses, "exclude pipe classes");
    one(exclPipeTypesLV, exclPipeTypes, "exclude pipe types");
    one(exclNodeClassesLV, exclNodeClasses, "exclude node classes");
    one(exclNodeTypesLV, exclNodeTypes, "exclude node types");
    if (section.empty()) return;
    const std::string shown = ReadIniString(section, "display text", dataFile_);
    if (!IsAbsent(shown) && !shown.empty()) displayText = RoundHalfEven(Val(shown)) != 0;
}

void PipeSeriesBuilder::buildList() { statusText = list.build(grid_, exclPipeTypes, exclNodeTypes); }

void PipeSeriesBuilder::refreshList(const std::vector<std::string>& planSelectedIds) {
    buildList();
    list.selectAll(false);
    list.preselect(planSelectedIds);
}

void PipeSeriesBuilder::joinExclusions() {
    exclPipeClasses = JoinCheckedItems(exclPipeClassesLV);
    exclPipeTypes = JoinCheckedItems(exclPipeTypesLV);
    exclNodeClasses = JoinCheckedItems(exclNodeClassesLV);
    exclNodeTypes = JoinCheckedItems(exclNodeTypesLV);
}

void PipeSeriesBuilder::clickExclusion(ExclusionKind kind, std::size_t index, bool checked,
                                       const std::vector<std::string>& planSelectedIds) {
    switch (kind) {
        case ExclusionKind::PipeClasses: ClickEntry(exclPipeClassesLV, index, checked, &exclPipeTypesLV); break;
        case ExclusionKind::PipeTypes: ClickEntry(exclPipeTypesLV, index, checked, nullptr); break;
        case ExclusionKind::NodeClasses: ClickEntry(exclNodeClassesLV, index, checked, &exclNodeTypesLV); break;
        case ExclusionKind::NodeTypes: ClickEntry(exclNodeTypesLV, index, checked, nullptr); break;
    }
    joinExclusions();
    refreshList(planSelectedIds);
}

void PipeSeriesBuilder::saveSettings() const {
    const std::string section = settingsSection();
    // A network without a file keeps its choices for this session only.
    if (section.empty() || dataFile_.empty()) return;
    WriteSettingsTogether(dataFile_, [&](const SettingsKeyWriter& write) {
        const auto put = [&](const char* key, const std::string& value) { write(section, key, value); };
        put("exclude node classes", exclNodeClasses);
        put("exclude node types", exclNodeTypes);
        put("exclude pipe classes", exclPipeClasses);
        put("exclude pipe types", exclPipeTypes);
        put("display text", displayText ? "1" : "0");
    });
}

void PipeSeriesBuilder::pickNode(const std::string& nodeId, const std::function<int()>& ask) {
    const int direction = list.chooseWalkDirection(nodeId, mode_, ask);
    if (direction == kWalkUpstream) list.selectUpstreamPipes(nodeId);
    else if (direction == kWalkDownstream) list.selectDownstreamRun(nodeId, mode_);
}

bool PipeSeriesBuilder::ok(std::vector<std::int32_t>& selectedRows) {
    if (mode_ == kSeriesModeSurfaceWater) {
        if (list.selectedIndexes().empty()) {
            NothingSelected();
            return false;
        }
        const std::string problem = SeriesTextProblem(list.items());
        if (!problem.empty()) {
            ui().msgBox(problem, vbOKOnly + vbExclamation, "Reporting Error");
            return false;
        }
        saveSettings();
        std::vector<std::string> runs = BuildSeriesStrings(list.items());
        OrderSeriesStrings(runs);
        ShowDesignSheet(grid_, runs);
        return false;
    }
    if (mode_ == kSeriesModeLongSection) {
        const std::vector<std::string> guids = SplitLongSectionGuids(list.longSectionGuids());
        if (guids.empty()) {
            NothingSelected();
            return false;
        }
        saveSettings();
        RunCommand(gCommands.longSectionOfSeries, grid_, dataFile_, guids);
        return false;
    }
    // Node selection: the ends of every selected pipe, each node once.
    selectedRows.clear();
    std::unordered_set<std::int32_t> seen;
    for (const SeriesItem& item : list.items()) {
        if (!item.selected) continue;
        for (const std::string* id : {&item.downId, &item.upId}) {
            const std::int32_t row = FindNodeRow(grid_, *id);
            if (row > 0 && seen.insert(row).second) selectedRows.push_back(row);
        }
    }
    return true;
}

int AskUpstreamOrDownstream(const std::string& question) {
    GeneralOkCancelDialog d;
    d.load();
    d.lblQuestion = question;
    d.opt[0] = {"Upstream (follows all branches)", true, false};
    d.opt[1] = {"Downstream", true, false};
    d.opt[2] = {"", false, false};
    for (auto& c : d.chk) c.visible = false;
    networkDialogs().showGeneralOkCancel(d);
    if (d.btnCode != 1) return kNoWalk;
    return d.opt[0].value ? kWalkUpstream : kWalkDownstream;
}

DrainReportWindow& ShowDesignSheet(Grid& worksheets, const std::vector<std::string>& runs) {
    std::unique_ptr<DrainReportWindow> w = gDrainReportFactory ? gDrainReportFactory() : nullptr;
    if (!w) w = std::make_unique<HeadlessDrainReport>();
    w->setCaption("Report");
    w->setStatusText(kDesignStatus);
    Grid saveAs(1);
    BuildSurfaceWaterDesignReport(worksheets, runs, w->volGrid(), saveAs);
    w->attachDesign(std::make_unique<DesignSheetWindow>(w->volGrid(), &worksheets));
    DesignSheetWindow& design = *w->design();
    // The IDF table first (when the import wizard is there), then the
    // impermeability model: its layers' areas by the nodes they drain to.
    if (gCommands.importWorkbookColumns) design.ImportIdfTable();
    ChooseImpermeabilityModel(w->volGrid());
    design.CheckPeakFlowFullDischarge(0, true);
    w->showModeless();
    gReports.push_back(std::move(w));
    return *gReports.back();
}

}  // namespace fluvanta::reports
