// The measure report: sheet 1 lists every included manhole with its model
// level, depths, a plan-area volume and the chamber's excavation volume by
// location surface; sheet 2 every included pipe with its levels, grade,
// average depth, trench width, lengths by depth band and trench volumes.
#include <cmath>
#include <optional>

#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/ErrorHandler.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/schedules/DepthBands.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/schedules/GridReports.h"
#include "reports/schedules/Manhole.h"
#include "reports/schedules/PipeDepthSamples.h"
#include "reports/schedules/PipeTrench.h"
#include "reports/schedules/ReportLookups.h"
#include "reports/schedules/ReportOptions.h"
#include "reports/schedules/ReportRun.h"
#include "reports/schedules/ReportSheet.h"
#include "common/document/WideTrench.h"

namespace fluvanta::reports {

namespace {

// The chamber sizes of a definition measured to the chamber's centre.
constexpr double kToCentre = 0.000001;
const char* const kCubedMeasureReport = " (m\xB3)";

// The title of a location surface's column: "j- ", a line feed, its name, " (m³)".
std::string SurfaceTitle(const ModelRecord& location, std::int16_t j) {
    return CStr(j) + "- \n" + SurfaceName(location, j) + kCubedMeasureReport;
}

// "1 in " and 1 / gradient to one decimal (a flat pipe: 1 in 10000.0).
std::string GradeText(double gradient) {
    if (gradient == 0) gradient = 0.0001;
    return "1 in " + Format(1 / gradient, "0.0");
}

// The run's options, its models (copied once) and its band set.
struct MeasureInputs {
    int finishedIndex = 0, groundIndex = 0, locationIndex = 0;
    bool dipFinished = false, dipGround = false;
    int measureMode = 0;
    bool useDepthBands = false;
    std::string excludedNodes, excludedPipes;
    ModelRecord finished, ground, location;
    BandSet bands;
    std::int16_t surfaces = 0;  // the location model's highest surface
};

// The options from the dialog; the models checked (ground, location,
// finished: the first untriangulated one is named and ends the command) and
// copied; the band set read.
bool TakeMeasureInputs(const VolumeDefDlg& dlg, MeasureInputs& in) {
    in.dipFinished = dlg.chkUseDips[0];
    in.dipGround = dlg.chkUseDips[1];
    in.finishedIndex = dlg.cboModels[0].listIndex;
    in.groundIndex = dlg.cboModels[1].listIndex;
    in.locationIndex = dlg.cboModels[2].listIndex;
    in.measureMode = dlg.optMeasures;
    in.useDepthBands = dlg.cboBanding.listIndex > 0;
    in.excludedNodes = dlg.exclNodeClasses;
    in.excludedPipes = dlg.exclPipeClasses;
    if (!TakeModelRecord(in.groundIndex, "ground", in.ground)) return false;
    if (!TakeModelRecord(in.locationIndex, "location", in.location)) return false;
    if (!TakeModelRecord(in.finishedIndex, "finished", in.finished)) return false;
    in.bands = ReadDepthBands(dlg.file(), dlg.cboBanding.listIndex);
    in.surfaces = in.locationIndex > 0 ? HighestSurface(in.location) : 0;
    return true;
}

class MeasureRun {
public:
    MeasureRun(Grid& worksheets, const VolumeDefDlg& dlg, const MeasureInputs& in, Grid& report,
               ProgressScope& progress)
        : ws_(worksheets),
          dlg_(dlg),
          report_(report),
          nodes_(report, 1),
          pipes_(report, 2),
          progress_(progress),
          finishedIndex_(in.finishedIndex),
          groundIndex_(in.groundIndex),
          locationIndex_(in.locationIndex),
          dipFinished_(in.dipFinished),
          dipGround_(in.dipGround),
          measureMode_(in.measureMode),
          useDepthBands_(in.useDepthBands),
          excludedNodes_(in.excludedNodes),
          excludedPipes_(in.excludedPipes),
          finished_(in.finished),
          ground_(in.ground),
          location_(in.location),
          bands_(in.bands),
          bandTotals_(in.bands.size(), 0.0),
          surfaces_(in.surfaces) {}

    void writeNodeSheet();
    void writePipeSheet();
    bool cancelled() const { return cancelled_; }
    const std::string& errorRows() const { return errorRows_; }

private:
    void nodeRow(std::int32_t r, std::int32_t row);
    void pipeRow(std::int32_t r, std::int32_t row);
    // The level of a model at a point (extended past its edge), with the
    // dips of its surfaces when asked, and the triangle used.
    double levelOf(const ModelRecord& m, bool dips, double x, double y, std::int32_t& tri) const {
        return ModelLevelWithExtension(x, y, m, dips, tri);
    }
    void recordError(int sheet, std::int32_t row, const RuntimeError& e);
    bool step(int done, int total);
    void surfaceColumns(ReportSheet& sheet, std::int32_t row, std::int32_t firstCol);

    Grid& ws_;
    const VolumeDefDlg& dlg_;
    Grid& report_;
    ReportSheet nodes_, pipes_;
    ProgressScope& progress_;

    int finishedIndex_, groundIndex_, locationIndex_;
    bool dipFinished_, dipGround_;
    int measureMode_;
    bool useDepthBands_;
    std::string excludedNodes_, excludedPipes_;
    const ModelRecord& finished_;
    const ModelRecord& ground_;
    const ModelRecord& location_;
    const BandSet& bands_;
    std::vector<double> bandTotals_;
    SurfaceVolumes surfaceVolumes_ = EmptySurfaceVolumes();
    std::int16_t surfaces_;
    std::string errorRows_;
    bool cancelled_ = false;
};

bool MeasureRun::step(int done, int total) {
    if (total > 0 && (done % 25 == 0 || done == total)) {
        if (progress_.update(total > 0 ? done * 100 / total : -1)) cancelled_ = true;
    }
    return !cancelled_;
}

void MeasureRun::recordError(int sheet, std::int32_t row, const RuntimeError& e) {
    ReportSheet(report_, sheet).paintRow(row, kErrorRowOrange);
    errorRows_ += (sheet == 1 ? "Node row " : "Pipe row ") + CStr(row) + ", " + e.description() + "\r\n";
}

void MeasureRun::surfaceColumns(ReportSheet& sheet, std::int32_t row, std::int32_t firstCol) {
    for (std::int16_t j = 1; j <= surfaces_; ++j)
        sheet.putNumber(firstCol + j, row, surfaceVolumes_[static_cast<std::size_t>(j)]);
}

// ---- sheet 1: manholes -------------------------------------------------------------------

void MeasureRun::writeNodeSheet() {
    WriteVolumeReportHeader(dlg_, report_, 1);
    report_.setMaxRows(1, kReportFrozenRows + ws_.dataRowCnt(kNodesSheet));
    const std::string levelTitle = measureMode_ == 1    ? "Lowest Model Level"
                                   : finishedIndex_ > 0 ? "Finished Model Level"
                                                        : "Model Level";
    const std::string surfaceTitle = measureMode_ == 1    ? "Lowest Surface"
                                     : finishedIndex_ > 0 ? "Finished Surface"
                                                          : "Surface";
    std::vector<std::string> titles = {"Manhole ID", "Type",         "Cover Level", levelTitle, surfaceTitle,
                                       "Outlet Invert Level", "Inlet Invert Level", "Length", "Width",
                                       "Wall Width", "Depth", "Excav. Depth", "Vol", "DTM Vol"};
    std::vector<bool> wrap = {false, false, true, true, true, true, true, true, true, true, true, true, false, false};
    using K = CellKind;
    std::vector<CellKind> kinds = {K::Text,   K::Text,   K::Number, K::Number, K::Text,   K::Number, K::Number,
                                   K::Number, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number};
    for (std::int16_t j = 1; j <= surfaces_; ++j) {
        titles.push_back(SurfaceTitle(location_, j));
        wrap.push_back(true);
        kinds.push_back(K::Number);
    }
    const auto lastCol = static_cast<std::int32_t>(titles.size());
    nodes_.titleRow(8, titles, wrap, lastCol);
    nodes_.setRowKinds(kinds);
    std::int32_t reportRow = 8;
    const std::int32_t last = ws_.dataRowCnt(kNodesSheet);
    for (std::int32_t r = 1; r <= last; ++r) {
        if (!step(r, last)) break;
        if (ClassExcluded(excludedNodes_, GetManholeClassType(ws_.text(kNodesSheet, gColNodeType, r)))) continue;
        const std::int32_t row = ++reportRow;
        DrainReport().showCell(1, row);
        try {
            nodeRow(r, row);
        } catch (const RuntimeError& e) {
            recordError(1, row, e);
        }
    }
    nodes_.finish();
}

void MeasureRun::nodeRow(std::int32_t r, std::int32_t row) {
    nodes_.formatDataRow(row);
    const std::string id = ws_.text(kNodesSheet, gColNodeId, r);
    const std::string type = ws_.text(kNodesSheet, gColNodeType, r);
    const double easting = LeadingNumber(ws_.text(kNodesSheet, gColNodeEasting, r));
    const double northing = LeadingNumber(ws_.text(kNodesSheet, gColNodeNorthing, r));
    const double cover = LeadingNumber(ws_.text(kNodesSheet, gColNodeCoverLevel, r));
    const double depth = LeadingNumber(ws_.text(kNodesSheet, gColNodeDepth, r));
    nodes_.put(1, row, id);
    nodes_.put(2, row, type);
    nodes_.putNumber(3, row, cover);
    nodes_.putNumber(6, row, LeadingNumber(ws_.text(kNodesSheet, gColNodeInvertLevel, r)));
    if (const double inlet = GetMaxInletLevel(ws_, id); inlet != 0) nodes_.putFormatted(7, row, inlet);
    nodes_.putFormatted(11, row, depth);
    const double excav = std::fabs(GetNodeExcavation(ws_, id));
    nodes_.putFormatted(12, row, excav);

    const ManholeDetails* def = FindManholeDef(type);
    if (!def) return;
    nodes_.putFormatted(8, row, def->mhLength);
    nodes_.putFormatted(9, row, def->mhWidth);
    nodes_.putFormatted(10, row, def->mhWallWidth);
    Manhole chamber;
    surfaceVolumes_.assign(256, 0.0);
    chamber.initialise(easting, northing, cover, depth, 0, def);
    const double t = def->mhWallWidth;
    const double planArea = def->mhWidth > 0 ? (2 * t + def->mhWidth) * (2 * t + def->mhLength)
                                             : kPi15Digits * std::pow(def->mhLength / 2 + t, 2);
    const double formation = cover - depth - excav;
    bool fill = false;

    const auto showLevel = [&](const ModelRecord& m, bool dips) {
        std::int32_t tri = 0;
        const double level = levelOf(m, dips, easting, northing, tri);
        nodes_.putLevel(4, row, level);
        nodes_.put(5, row, SurfaceName(m, SurfaceOfTriangle(m, tri)));
        return level;
    };
    const auto showVolume = [&](double volume) {
        nodes_.putNumber(14, row, volume);
        surfaceColumns(nodes_, row, 14);
    };

    if (measureMode_ == 0) {
        nodes_.putNumber(13, row, planArea * (depth + excav));
        if (finishedIndex_ > 0) showLevel(finished_, dipFinished_);
        if (groundIndex_ > 0) {
            const double v = chamber.ChamberVolume(ground_, location_, surfaceVolumes_, dipGround_, fill, formation);
            showVolume(v);
        }
        return;
    }
    // Mode 1: the lower of the finished and the existing ground model. A
    // model that gives no level at the manhole never wins the choice.
    const ModelRecord* model = &ground_;
    bool dips = dipGround_;
    if (finishedIndex_ > 0 && groundIndex_ == 0) {
        model = &finished_;
        dips = dipFinished_;
    } else if (finishedIndex_ > 0 && groundIndex_ > 0) {
        std::int32_t tf = 0, tg = 0;
        double f = ModelLevelAtPoint(easting, northing, finished_, tf);
        double g = ModelLevelAtPoint(easting, northing, ground_, tg);
        if (tf > 0) f -= DipOfSurface(finished_, SurfaceOfTriangle(finished_, tf));
        if (tg > 0) g -= DipOfSurface(ground_, SurfaceOfTriangle(ground_, tg));
        const bool finishedWins = ModelHasPoints(finished_) && f != kNoModelLevel &&
                                  (!ModelHasPoints(ground_) || g == kNoModelLevel || f < g);
        if (finishedWins) {
            model = &finished_;
            dips = dipFinished_;
        }
    }
    const double v = chamber.ChamberVolume(*model, location_, surfaceVolumes_, dips, fill, formation);
    const double level = showLevel(*model, dips);
    // A manhole off the model has no level to dig from: no plan-area volume.
    if (level != kNoModelLevel) nodes_.putNumber(13, row, planArea * (depth + excav + level - cover));
    if (groundIndex_ > 0) showVolume(v);
}

// ---- sheet 2: pipes ------------------------------------------------------------------------

void MeasureRun::writePipeSheet() {
    report_.pointers().sheet = 2;
    WriteVolumeReportHeader(dlg_, report_, 2);
    report_.setMaxRows(2, kReportFrozenRows + ws_.dataRowCnt(kPipesSheet));
    const auto n = static_cast<std::int32_t>(useDepthBands_ ? bands_.size() - 1 : 0);
    const std::string modelTitle = measureMode_ != 0    ? "Lower Model Level"
                                   : finishedIndex_ > 0 ? "Finished Model Level"
                                                        : "Model Level";
    std::vector<std::string> titles = {"Name",         modelTitle,   "Cover Level", "Invert Level", "Inlet Level",
                                       "Offset ",      "Name",       modelTitle,    "Cover Level",  "Invert Level",
                                       "Offset ",      "Type ",      "Length ",     "Grade ",
                                       measureMode_ != 0 ? "Lower Av. Depth " : "Av. Depth ", "Trench Width"};
    using K = CellKind;
    std::vector<CellKind> kinds = {K::Text,   K::Number, K::Number, K::Number, K::Number, K::Number,
                                   K::Text,   K::Number, K::Number, K::Number, K::Number, K::Text,
                                   K::Number, K::Text,   K::Number, K::Number};
    for (std::int32_t j = 1; j <= n; ++j) {
        const auto& b = bands_[static_cast<std::size_t>(j)];
        titles.push_back("Depth " + CStr(b.fromDepth) + "-" + CStr(b.toDepth) + " (m)");
        kinds.push_back(K::Number);
    }
    titles.push_back("Vol");
    titles.push_back("DTM Vol");
    kinds.push_back(K::Number);
    kinds.push_back(K::Number);
    for (std::int16_t j = 1; j <= surfaces_; ++j) {
        titles.push_back(SurfaceTitle(location_, j));
        kinds.push_back(K::Number);
    }
    pipes_.groupTitle(7, 1, 6, "Down Manhole");
    pipes_.groupTitle(7, 7, 11, "Up Manhole");
    report_.addOutline(2, CellRange::block(1, 7, 6, 8), 0);
    report_.addOutline(2, CellRange::block(7, 7, 11, 8), 0);
    if (useDepthBands_) {
        pipes_.groupTitle(7, 17, std::max(17, 16 + n), "Pipe Lengths By Depth Band");
        if (n > 0) report_.addOutline(2, CellRange::block(17, 7, 16 + n, 8), 0);
    }
    std::vector<bool> wrap(titles.size(), true);
    wrap[0] = false;
    pipes_.titleRow(8, titles, wrap, static_cast<std::int32_t>(titles.size()));
    pipes_.setRowKinds(kinds);
    std::int32_t reportRow = 8;
    const std::int32_t last = ws_.dataRowCnt(kPipesSheet);
    for (std::int32_t r = 1; r <= last; ++r) {
        if (!step(r, last)) break;
        if (ClassExcluded(excludedPipes_, GetPipeClassType(ws_.text(kPipesSheet, gColPipeType, r)))) continue;
        const std::int32_t row = ++reportRow;
        DrainReport().showCell(1, row);
        try {
            pipeRow(r, row);
        } catch (const RuntimeError& e) {
            recordError(2, row, e);
        }
    }
    FitFirstColumn(report_, 2);
    pipes_.finish();
    report_.pointers().sheet = 1;
    report_.setActiveSheet(1);
}

void MeasureRun::pipeRow(std::int32_t r, std::int32_t row) {
    pipes_.formatDataRow(row);
    const auto n = static_cast<std::int32_t>(useDepthBands_ ? bands_.size() - 1 : 0);
    const std::int32_t V = 17 + n, D = V + 1;
    PipeValues v;
    GetPipeRowValues(ws_, r, v);
    const std::string downId = ws_.text(kPipesSheet, gColPipeDownId, r);
    const std::string upId = ws_.text(kPipesSheet, gColPipeUpId, r);
    const std::string type = ws_.text(kPipesSheet, gColPipeType, r);
    const double inlet = LeadingNumber(ws_.text(kPipesSheet, gColPipeDownInlet, r));
    // The pipe's names first, so a row that fails shows which pipe it is.
    pipes_.put(1, row, downId);
    pipes_.put(7, row, upId);

    // The ends; an end that cannot be placed (a node not on the Nodes sheet,
    // a junction whose J Node is not a position) gives no values and the
    // pipe is not measured.
    const PipeRowEnds ends = ReadPipeEnds(ws_, v);
    const PipeEnd& down = ends.down;
    const PipeEnd& up = ends.up;
    const bool junction = ends.junction;
    if (down.unreadable) raiseError(err::TypeMismatch, "MeasureReport");
    const double downLevel = inlet != 0 ? inlet : down.invertLevel;
    double dx = down.easting, dy = down.northing, ux = up.easting, uy = up.northing;
    OffsetLineEnds(dx, dy, v.downOffset, ux, uy, v.upOffset, dx, dy, ux, uy);

    WritePipeEndColumns(pipes_, report_, row, ends, downId, upId, inlet, v.downOffset, v.upOffset);

    const PipeDetails* libraryDef = FindPipeDef(type);
    if (!libraryDef) return;
    pipes_.put(12, row, type);
    // An end without a depth (none known, or 0) leaves the pipe unmeasured.
    const auto noDepth = [](double depth) { return depth == 0 || depth == kMissingValue; };
    if (!down.found || !up.found || noDepth(down.depth) || noDepth(up.depth)) return;

    // The chambers' definitions: copies, measured to the centre where the
    // definition says so; none for a junction's down end.
    const auto chamberDef = [&](const std::string& nodeType) {
        ManholeDetails d;
        if (const ManholeDetails* found = nodeType.empty() ? nullptr : FindManholeDef(nodeType))
            d = CopyManholeDefinition(*found);
        if (d.mhMeasureToCenter) d.mhLength = d.mhWidth = d.mhWallWidth = kToCentre;
        return d;
    };
    const ManholeDetails downDef = junction ? ManholeDetails{} : chamberDef(down.type);
    const ManholeDetails upDef = chamberDef(up.type);
    // The pipe's own copy of its definition takes the row's radius; the
    // library's record is never changed.
    PipeDetails def = *libraryDef;
    def.pRadius = v.radius;

    Manhole downChamber, upChamber;
    PipeTrench trench;
    const auto buildChambers = [&] {
        double b = 0, dist = 0;
        Join(dx, dy, ux, uy, b, dist);
        downChamber.initialise(dx, dy, down.coverLevel, down.coverLevel - downLevel, b, &downDef);
        double back = b + kPi15Digits;
        if (back > kTwoPi15Digits) back -= kTwoPi15Digits;
        upChamber.initialise(ux, uy, up.coverLevel, up.depth, back, &upDef);
        trench.initialise(&downChamber, &upChamber, def);
    };
    const auto bandCells = [&] {
        for (std::int32_t j = 1; j <= n; ++j)
            if (const double len = bandTotals_[static_cast<std::size_t>(j)]; len != 0) pipes_.putNumber(16 + j, row, len);
    };

    if (measureMode_ == 0) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, plan = 0;
        const double L = PipeLineBetweenWalls(ws_, r, v.guid, kLengthInnerWalls, x1, y1, x2, y2, "", plan);
        if (L == kWallLengthNotComputed)
            throw RuntimeError(err::InvalidProcedureCall, "the pipe's length between its chambers cannot be worked out",
                               "MeasureReport");
        std::vector<double> samples;
        const auto a = SamplePipeDepths(ws_, downId, downLevel, v.connectsTo, up.invertLevel, down.coverLevel,
                                        up.coverLevel, L, samples);
        if (!a) throw RuntimeError(err::InvalidProcedureCall, "a node of the junction is missing", "MeasureReport");
        const double w = BeyondWideTrenchDepth(*a, gWideTrenchDepth) ? def.pDeepDepth : def.pShallowDepth;
        if (L == 0) raiseError(err::DivisionByZero, "MeasureReport");
        const double g = (up.invertLevel - downLevel) / L;
        pipes_.putNumber(13, row, L);
        pipes_.put(14, row, GradeText(g));
        pipes_.putNumber(15, row, std::fabs(*a));
        pipes_.putNumber(16, row, w);
        bandTotals_.assign(bands_.size(), 0.0);
        AddDepthBandLengths(L, samples, bands_, bandTotals_);
        bandCells();
        const double L2 = PipeLineBetweenWalls(ws_, r, v.guid, kLengthOuterWalls, x1, y1, x2, y2, "", plan);
        std::vector<double> samples2;
        const auto a2 =
            SamplePipeDepths(ws_, downId, downLevel, v.connectsTo, up.invertLevel, down.coverLevel, up.coverLevel, L2,
                             samples2);
        if (L2 != kWallLengthNotComputed && a2) {
            const double w2 = BeyondWideTrenchDepth(*a2, gWideTrenchDepth) ? def.pDeepDepth : def.pShallowDepth;
            pipes_.putNumber(V, row, (std::fabs(*a2) + def.pWallWidth + std::fabs(def.pBedDepth)) * w2 * L2);
        }
        if (groundIndex_ > 0) {
            buildChambers();
            surfaceVolumes_.assign(256, 0.0);
            bandTotals_.assign(bands_.size(), 0.0);
            TrenchMeasure out;
            const double volume = trench.TrenchVolume(ground_, location_, surfaceVolumes_, out, gWideTrenchDepth,
                                                      dipGround_, bands_, bandTotals_, true);
            pipes_.putNumber(D, row, volume);
        }
        return;
    }

    // Lower of Finished and Existing levels.
    buildChambers();
    surfaceVolumes_.assign(256, 0.0);
    bandTotals_.assign(bands_.size(), 0.0);
    TrenchMeasure first;
    trench.TrenchVolumeTwoModels(ground_, finished_, location_, surfaceVolumes_, first, gWideTrenchDepth, dipFinished_,
                                 dipGround_, bands_, bandTotals_, false);
    if (first.lengthWritten) pipes_.putNumber(13, row, first.planLength);
    if (first.gradientWritten) pipes_.put(14, row, GradeText(first.gradient));
    if (first.depthWritten) {
        if (first.avgDepth == kNoAverageDepth)
            pipes_.text(15, row, "???");
        else
            pipes_.putNumber(15, row, std::fabs(first.avgDepth));
    }
    if (first.widthWritten) pipes_.putNumber(16, row, first.trenchWidth);
    bandCells();
    surfaceVolumes_.assign(256, 0.0);
    bandTotals_.assign(bands_.size(), 0.0);
    TrenchMeasure second;
    const double volume = trench.TrenchVolumeTwoModels(ground_, finished_, location_, surfaceVolumes_, second,
                                                       gWideTrenchDepth, dipFinished_, dipGround_, bands_, bandTotals_,
                                                       true);
    if (second.depthWritten && second.widthWritten && second.lengthWritten) {
        if (second.avgDepth == kNoAverageDepth)
            pipes_.text(V, row, "???");
        else
            pipes_.putNumber(V, row, std::fabs(second.avgDepth) * second.trenchWidth * second.planLength);
    }
    surfaceColumns(pipes_, row, D);
    if (groundIndex_ > 0) pipes_.putNumber(D, row, volume);
}

}  // namespace

void MeasureReport(Grid& worksheets, int reportKind) {
    const GridCursorGuard cursor(worksheets);
    VolumeDefDlg dlg;
    dlg.doVolumes = true;
    dlg.parentGrid = &worksheets;
    std::string errorRows;
    bool cancelled = false;
    try {
        dlg.Form_Load();
        ShowReportOptions(dlg);
        if (!dlg.ok) return;
        // The options, the models and the band set before any window opens:
        // an unusable model or band set ends the command here.
        MeasureInputs inputs;
        if (!TakeMeasureInputs(dlg, inputs)) return;
        BusyCursor busy;
        ProgressScope progress("Measure report", true);
        DrainReportWindow* window =
            &PrepareReportWindow(reportKind == gMnuReportMeasure ? "Report - Measure" : "Report");
        std::optional<MeasureRun> run;
        run.emplace(worksheets, dlg, inputs, window->volGrid(), progress);
        run->writeNodeSheet();
        if (!run->cancelled()) {
            window->pumpEvents();
            run->writePipeSheet();
        }
        errorRows = run->errorRows();
        cancelled = run->cancelled();
        window->setStatusText(cancelled ? "Cancelled: the report holds only the rows written before." : "");
    } catch (const RuntimeError& e) {
        // An error outside the rows (the settings, a band set) ends the command.
        HandleError(e, "MeasureReport");
    }
    if (!errorRows.empty())
        ui().msgBox("The following report rows experienced errors and were skipped: \r\n" + errorRows,
                    vbOKOnly + vbInformation, "Measure Report - errors encountered");
    if (cancelled)
        ui().msgBox("The measure report was cancelled. The report holds only the rows written before.",
                    vbOKOnly + vbExclamation, "Measure Report");
}

}  // namespace fluvanta::reports
