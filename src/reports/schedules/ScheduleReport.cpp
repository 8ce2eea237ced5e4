// The manhole and pipe schedules: sheet 1 lists every included node with
// its levels, chamber size and depths, sheet 2 every included pipe with the
// levels at its ends, type, length, grade, average depth and diameter.
#include <cmath>
#include <functional>
#include <optional>

#include "common/window/MainMenus.h"
#include "common/ErrorHandler.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/MeasureSurfaces.h"
#include "reports/schedules/ReportLookups.h"
#include "reports/schedules/ReportOptions.h"
#include "reports/schedules/ReportRun.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {

namespace {

// Which model gives the manhole rows their levels: 0 none, 1 finished,
// 2 existing ground (by the models chosen and the levels option).
int ScheduleModel(bool finished, bool ground, int mode) {
    if (!finished && !ground) return 0;
    if (finished && !ground) return 1;
    if (!finished) return mode == 0 ? 0 : 2;
    return mode == 2 ? 2 : 1;
}

// The chosen models, copied once for the run, and the one whose levels the
// manhole rows show.
struct ScheduleModels {
    ModelRecord finished, ground;
    const ModelRecord* rowModel = nullptr;
};

bool TakeScheduleModels(const ScheduleDlg& dlg, ScheduleModels& m) {
    if (!TakeModelRecord(dlg.cboModels[1].listIndex, "ground", m.ground)) return false;
    if (!TakeModelRecord(dlg.cboModels[0].listIndex, "finished", m.finished)) return false;
    switch (ScheduleModel(dlg.cboModels[0].listIndex > 0, dlg.cboModels[1].listIndex > 0, dlg.optMeasures)) {
        case 1: m.rowModel = &m.finished; break;
        case 2: m.rowModel = &m.ground; break;
        default: m.rowModel = nullptr;
    }
    return true;
}

class ScheduleRun {
public:
    ScheduleRun(Grid& worksheets, const ScheduleDlg& dlg, const ScheduleModels& models, Grid& report)
        : ws_(worksheets),
          dlg_(dlg),
          report_(report),
          nodes_(report, 1),
          pipes_(report, 2),
          rowModel_(models.rowModel),
          mode_(dlg.optMeasures),
          excludedNodes_(dlg.exclNodeClasses),
          excludedPipes_(dlg.exclPipeClasses) {}

    void writeNodeSheet(ErrorTrap& trap);
    void writePipeSheet(ErrorTrap& trap);

private:
    void nodeRow(std::int32_t r, std::int32_t reportRow);
    void pipeRow(std::int32_t r, std::int32_t reportRow);

    Grid& ws_;
    const ScheduleDlg& dlg_;
    Grid& report_;
    ReportSheet nodes_, pipes_;
    const ModelRecord* rowModel_ = nullptr;   // the model of the manhole rows
    const ModelRecord* usedModel_ = nullptr;  // the last one a manhole row used
    int mode_ = 0;
    std::string excludedNodes_, excludedPipes_;
    ModelRecord none_;
};

void ScheduleRun::writeNodeSheet(ErrorTrap& trap) {
    WriteScheduleHeader(dlg_, report_, 1);
    report_.setMaxRows(1, kReportFrozenRows + ws_.dataRowCnt(kNodesSheet));
    const bool existing = mode_ == 2;
    nodes_.titleRow(8,
                    {"Manhole ID", "Type", "Cover Level", existing ? "Existing Model Level" : "Finished Model Level",
                     existing ? "Existing Surface" : "Finished Surface", "Outlet Invert Level", "Inlet Invert Level",
                     "Length", "Width", "Wall Width", "Depth", "Excav. Depth"},
                    {false, false, true, true, true, true, true, true, true, true, true, true}, 12);
    using K = CellKind;
    nodes_.setRowKinds({K::Text, K::Text, K::Number, K::Number, K::Text, K::Number, K::Number, K::Number,
                        K::Number, K::Number, K::Number, K::Number});
    std::int32_t reportRow = 8;
    const std::int32_t last = ws_.dataRowCnt(kNodesSheet);
    for (std::int32_t r = 1; r <= last && !trap.left(); ++r) {
        const std::string type = ws_.text(kNodesSheet, gColNodeType, r);
        if (ClassExcluded(excludedNodes_, GetManholeClassType(type))) continue;
        const std::int32_t row = ++reportRow;
        trap.step([&] { nodeRow(r, row); });
    }
    nodes_.finish();
}

void ScheduleRun::nodeRow(std::int32_t r, std::int32_t row) {
    nodes_.formatDataRow(row);
    const std::string id = ws_.text(kNodesSheet, gColNodeId, r);
    const std::string type = ws_.text(kNodesSheet, gColNodeType, r);
    const double easting = LeadingNumber(ws_.text(kNodesSheet, gColNodeEasting, r));
    const double northing = LeadingNumber(ws_.text(kNodesSheet, gColNodeNorthing, r));
    nodes_.put(1, row, id);
    nodes_.put(2, row, type);
    nodes_.putNumber(3, row, LeadingNumber(ws_.text(kNodesSheet, gColNodeCoverLevel, r)));
    nodes_.putNumber(6, row, LeadingNumber(ws_.text(kNodesSheet, gColNodeInvertLevel, r)));
    // A node no pipe enters (a head manhole) has no inlet level: the cell
    // stays empty, as on the measure report, never 0.000.
    if (const double inlet = GetMaxInletLevel(ws_, id); inlet != 0) nodes_.putFormatted(7, row, inlet);
    nodes_.putFormatted(11, row, LeadingNumber(ws_.text(kNodesSheet, gColNodeDepth, r)));
    nodes_.putFormatted(12, row, std::fabs(GetNodeExcavation(ws_, id)));
    const ManholeDetails* def = FindManholeDef(type);
    if (!def) return;
    nodes_.putFormatted(8, row, def->mhLength);
    nodes_.putFormatted(9, row, def->mhWidth);
    nodes_.putFormatted(10, row, def->mhWallWidth);
    if (!rowModel_) return;
    std::int32_t tri = 0;
    const double level = ModelLevelWithExtension(easting, northing, *rowModel_, false, tri);
    nodes_.putLevel(4, row, level);
    nodes_.put(5, row, SurfaceName(*rowModel_, SurfaceOfTriangle(*rowModel_, tri)));
    usedModel_ = rowModel_;
}

void ScheduleRun::writePipeSheet(ErrorTrap& trap) {
    report_.pointers().sheet = 2;
    WriteScheduleHeader(dlg_, report_, 2);
    report_.setMaxRows(2, kReportFrozenRows + ws_.dataRowCnt(kPipesSheet));
    const bool existing = mode_ == 2;
    const std::string modelTitle = existing ? "Existing Model Level" : "Finished Model Level";
    const std::string depthTitle = mode_ == 1 ? "Finished Av. Depth " : existing ? "Existing Av. Depth " : "Av. Depth ";
    pipes_.groupTitle(7, 1, 6, "Down Manhole");
    pipes_.groupTitle(7, 7, 11, "Up Manhole");
    report_.addOutline(2, CellRange::block(1, 7, 6, 8), 0);
    report_.addOutline(2, CellRange::block(7, 7, 11, 8), 0);
    std::vector<bool> wrap(16, true);
    wrap[0] = false;
    pipes_.titleRow(8,
                    {"Name", modelTitle, "Cover Level", "Invert Level", "Inlet Level", "Offset ", "Name", modelTitle,
                     "Cover Level", "Invert Level", "Offset ", "Type ", "Length ", "Grade ", depthTitle, "Diameter"},
                    wrap, 16);
    using K = CellKind;
    pipes_.setRowKinds({K::Text, K::Number, K::Number, K::Number, K::Number, K::Number, K::Text, K::Number,
                        K::Number, K::Number, K::Number, K::Text, K::Number, K::Text, K::Number, K::Number});
    std::int32_t reportRow = 8;
    const std::int32_t last = ws_.dataRowCnt(kPipesSheet);
    for (std::int32_t r = 1; r <= last && !trap.left(); ++r) {
        const std::string type = ws_.text(kPipesSheet, gColPipeType, r);
        if (ClassExcluded(excludedPipes_, GetPipeClassType(type))) continue;
        const std::int32_t row = ++reportRow;
        trap.step([&] { pipeRow(r, row); });
    }
    FitFirstColumn(report_, 2);
    pipes_.finish();
}

void ScheduleRun::pipeRow(std::int32_t r, std::int32_t row) {
    pipes_.formatDataRow(row);
    PipeValues v;
    GetPipeRowValues(ws_, r, v);
    // As typed (GetPipeRowValues gives them upper-cased).
    const std::string downId = ws_.text(kPipesSheet, gColPipeDownId, r);
    const std::string upId = ws_.text(kPipesSheet, gColPipeUpId, r);
    const std::string type = ws_.text(kPipesSheet, gColPipeType, r);
    const double inlet = LeadingNumber(ws_.text(kPipesSheet, gColPipeDownInlet, r));

    // An end that cannot be placed (a node not on the Nodes sheet, a junction
    // whose J Node is not a position) gives no values: its cells stay empty.
    const PipeRowEnds ends = ReadPipeEnds(ws_, v);
    const PipeEnd& down = ends.down;
    const PipeEnd& up = ends.up;
    const bool junction = ends.junction;
    if (down.unreadable) raiseError(err::TypeMismatch, "ScheduleReport");

    pipes_.put(1, row, downId);
    pipes_.put(7, row, upId);
    const PipeEndModelLevels models =
        WritePipeEndColumns(pipes_, report_, row, ends, downId, upId, inlet, v.downOffset, v.upOffset);
    const auto& downModel = models.down;
    const auto& upModel = models.up;
    pipes_.putNumber(13, row, v.length);
    if (const std::size_t colon = v.gradient.find(':'); colon != std::string::npos)
        pipes_.put(14, row, "1 in " + v.gradient.substr(colon + 1));

    const bool useModel = mode_ == 1 || mode_ == 2;
    pipes_.background(15, row, kWhiteBackground);
    if (down.found && up.found) {
        PipeDepthArgs a;
        a.pipeRow = r;
        a.downId = downId;
        a.upId = upId;
        a.radius = v.radius;
        a.downLevel = inlet != 0 ? inlet : down.invertLevel;
        a.downOffset = v.downOffset;
        a.upOffset = v.upOffset;
        a.connectsTo = v.connectsTo;
        a.upInvert = up.invertLevel;
        a.downCover = down.coverLevel;
        a.downModelLevel = downModel;
        a.upModelLevel = upModel;
        a.upCover = up.coverLevel;
        if (const auto depth = CalcPipeAverageDepth(ws_, a, usedModel_ ? *usedModel_ : none_, useModel))
            pipes_.putNumber(15, row, *depth);
    }
    if (useModel && !junction && !(downModel.value_or(0) > 0 && upModel.value_or(0) > 0))
        pipes_.background(15, row, kMissingLevelRed);

    if (const PipeDetails* def = FindPipeDef(type)) {
        pipes_.put(12, row, type);
        pipes_.putNumber(16, row, def->pInternalDia);
    }
}

}  // namespace

void ScheduleReport(Grid& worksheets, int reportKind) {
    const GridCursorGuard cursor(worksheets);
    ScheduleDlg dlg;
    dlg.doVolumes = false;
    dlg.parentGrid = &worksheets;
    std::optional<BusyCursor> busy;
    ErrorTrap trap(HandlerFor(" "));
    bool go = false;
    trap.step([&] {
        dlg.Form_Load();
        ShowReportOptions(dlg);
        go = dlg.ok;
    });
    if (!go || trap.left()) return;
    ScheduleModels models;
    DrainReportWindow* window = nullptr;
    trap.step([&] {
        go = false;
        if (!TakeScheduleModels(dlg, models)) return;
        busy.emplace();
        window = &PrepareReportWindow(reportKind == gMnuReportSchedules ? "Report - Schedules" : "Report");
        go = true;
    });
    if (!go || trap.left() || !window) return;
    ScheduleRun run(worksheets, dlg, models, window->volGrid());
    run.writeNodeSheet(trap);
    if (trap.left()) return;
    window->pumpEvents();
    run.writePipeSheet(trap);
    Grid& report = window->volGrid();
    report.pointers().sheet = 1;
    report.setActiveSheet(1);
}

}  // namespace fluvanta::reports
