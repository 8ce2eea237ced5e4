#include "reports/pipedetails/PipeDataTable.h"

#include <cmath>

#include "common/document/DocumentState.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/framework/PageTables.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/pipedetails/PipePageFigures.h"
#include "reports/pipedetails/PipeReportSettings.h"
#include "reports/pipedetails/PipeSegmentLoading.h"

namespace fluvanta::reports {

namespace {

std::string RuleEnding(int rule) {
    switch (rule) {
        case 1: return "center-center)";
        case 2: return "inner-inner)";
        case 3: return "outer-outer)";
        case 4: return "inner + PEL)";
        default: return "";
    }
}

std::string NumPipeDataTable(double v) { return Format(v, gNumberFormat); }

// A make-up value as the table shows it: blank when the pipe has no Pipe
// Components row, so that no make-up is shown as one of 0.
std::string ComponentValue(const std::string& value) {
    return value.empty() ? std::string() : NumPipeDataTable(Val(value));
}

// The plan length of a pipe under a rule: the straight plan distance, or for
// a curved pipe (whose plan length the wall line does not give) its length
// less the fall.
double PlanLength(const Grid& grid, const PipePage& page, int rule, double& length) {
    double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
    length = page.pipeRow > 0 ? PipeLineBetweenWalls(grid, page.pipeRow, page.currentPipe.pipeGuid, rule, dX, dY, uX,
                                                     uY, "", plan)
                              : kWallLengthNotComputed;
    if (length == kWallLengthNotComputed) return 0;
    if (plan > 0) return plan;
    const double fall = page.currentPipe.pipeUpOutlet - page.currentPipe.pipeDownInlet;
    return std::sqrt(std::max(0.0, length * length - fall * fall));
}

// Adds a row, offered for the width or not, by the page tables' one rule.
void AddRow(PipeDataTable& t, std::string label, std::string value, bool offered = true) {
    AddTableRow(t.rows, t.widestRow, std::move(label), std::move(value), offered);
}

}  // namespace

MaterialsVolumes PageVolumes(const Grid& grid, const PipePage& page) {
    MaterialsVolumes mv;
    mv.parentGrid(&grid);
    mv.BottomNode(page.lowerChamber);
    mv.topNode(page.upperChamber);
    // A type the library lacks leaves an empty definition: no trench to
    // measure, but the pipe's depth below its covers is still its own.
    if (page.currentPipe.pipeSection) mv.PipeSeg(*page.currentPipe.pipeSection);
    mv.lowerInlet(page.currentPipe.pipeDownInlet);
    mv.upperOutlet(page.currentPipe.pipeUpOutlet);
    mv.pipeGuid(page.currentPipe.pipeGuid);
    mv.pipeArcRadius(page.currentPipe.pipeRadius);
    return mv;
}

PipeDataTable BuildPipeDataTable(const Grid& grid, const PipePage& page, const PipeReportOptions& o,
                                 MaterialsVolumes& mv, double pelf) {
    PipeDataTable t;
    const SinglePipeSegment& pipe = page.currentPipe;
    if (!pipe.pipeSection) return t;
    const PipeDetails& d = *pipe.pipeSection;
    const int rule = gUsersLengthChoice;
    auto add = [&t](std::string label, std::string value, bool heading = false) {
        AddRow(t, std::move(label), std::move(value), !heading);
    };
    add("Pipe type", d.ID);
    add("Pipe class", d.pClassType);
    add("Internal dia.", NumPipeDataTable(d.pInternalDia));
    add("External dia.", NumPipeDataTable(static_cast<float>(d.pInternalDia + 2 * d.pWallWidth)));
    double length = 0;
    double plan = PlanLength(grid, page, rule, length);
    add("Pipe length (" + RuleEnding(rule), length == kWallLengthNotComputed ? "not known" : NumPipeDataTable(length));
    if (rule == 4) add("  PEL", NumPipeDataTable(pelf));
    std::string label = "Gradient (" + RuleEnding(rule);
    if (o.optPipeGradient == kGradientCentreToCentre) {
        label = "Gradient (center-center)";
        double centreLength = 0;
        plan = PlanLength(grid, page, 1, centreLength);
    }
    const GradientFigure g = PipeGradient(plan, pipe.pipeUpOutlet, pipe.pipeDownInlet);
    add(label, g.text);
    t.gradientText = label + " " + g.text;
    add("Pipe radius", pipe.pipeRadius == 0 ? "Straight" : Format(pipe.pipeRadius, "0.0") + "m");
    add("Offset (upper)", NumPipeDataTable(pipe.pipeUpOffset));
    add("Offset (lower)", NumPipeDataTable(pipe.pipeDownOffset));
    add("Pipe Components:", " ", true);
    if (o.chkPipeCompShow && page.pipeComponents[0].size() > 1)
        for (std::size_t i = page.pipeComponents[0].size() - 1; i >= 1; --i)
            add("  " + page.pipeComponents[0][i], ComponentValue(page.pipeComponents[1][i]));
    add("Avg. depth", NumPipeDataTable(mv.averageDepth()));
    add("Bed depth", NumPipeDataTable(d.pBedDepth));
    add("Bedding", d.pBedType);
    add("Side Fill depth", NumPipeDataTable(d.pDepthAboveBedtop));
    add("Selected Fill depth", NumPipeDataTable(d.pDepthSurround));
    add("Trench widths:", " ", true);
    const int pattern = mv.trenchPattern();
    const double chainage = mv.trenchChainage();
    add(std::string("  shallow") + (pattern == 3 ? " *" : pattern == 1 ? " to " + NumPipeDataTable(chainage) : ""),
        NumPipeDataTable(d.pShallowDepth));
    add(std::string("  deep") + (pattern == 4 ? " *" : pattern == 2 ? " to " + NumPipeDataTable(chainage) : ""), NumPipeDataTable(d.pDeepDepth));
    add("Volumes:", " ", true);
    if (o.chkPipeVolShow) {
        const std::pair<const char*, std::int32_t> layers[] = {{"  bedding", kLayerBedding},
                                                               {"  side fill", kLayerSideFill},
                                                               {"  selected fill", kLayerSelectedFill},
                                                               {"  backfill", kLayerBackfill}};
        for (const auto& [name, layer] : layers) add(name, Format(mv.CalcVolume(layer), "0.00") + " cu m");
    }
    return t;
}

std::string PlotScaleText(double plotScale) { return "1 : " + Format(RoundHalfEven(plotScale), "0") + " "; }

PipeDataTable InvertLevelRows(const std::string& upperName, const std::string& lowerName, MaterialsVolumes& mv) {
    PipeDataTable t;
    auto add = [&t](std::string label, std::string value) { AddRow(t, std::move(label), std::move(value)); };
    const auto profile = mv.arrayInvertCover();
    const std::size_t N = profile.size() - 1;
    add("10m Invert Levels", " ");
    add("  at", "level  ");
    add(upperName, NumPipeDataTable(profile[N].invert));
    for (std::size_t k = N > 0 ? N - 1 : 0; k >= 1; --k)
        add("+" + std::to_string(static_cast<long long>(std::llround(profile[k].distance))), NumPipeDataTable(profile[k].invert));
    add(lowerName, NumPipeDataTable(profile[0].invert));
    return t;
}

std::vector<std::pair<std::string, double>> OtherPipesAt(const PipePage& page, const ManholeDetails& chamber) {
    std::vector<std::pair<std::string, double>> out;
    for (const std::string& field : Split(chamber.extraPipeRowNums, "|")) {
        const auto k = static_cast<std::size_t>(Val(field));
        if (k < 1 || k > page.extraPipes.size()) continue;
        const SinglePipeSegment& s = page.extraPipes[k - 1];
        const std::string& key = s.get_pipeID();
        const auto tilde = key.find('~');
        // A pipe into the chamber has its up end far; one out of it its down
        // end. The key ("down~up") tells which, not the levels: a pipe into
        // the chamber may have no inlet level (-999).
        const bool into = tilde != std::string::npos && EqualsNoCase(key.substr(0, tilde), chamber.chamberName);
        const std::string far = tilde == std::string::npos ? key : into ? key.substr(tilde + 1) : key.substr(0, tilde);
        out.emplace_back(far, into ? s.pipeDownInlet : s.pipeUpOutlet);
    }
    return out;
}

PipeDataTable ChamberTableRows(const ManholeDetails& c, const std::vector<std::pair<std::string, double>>& otherPipes,
                               bool isUpper, double inletInvert) {
    PipeDataTable t;
    auto add = [&t](std::string label, std::string value, bool offered = true) {
        AddRow(t, std::move(label), std::move(value), offered);
    };
    add("Chamber", c.chamberName);
    add("Type", c.ID);
    add("Easting", NumPipeDataTable(c.Easting));
    add("Northing", NumPipeDataTable(c.Northing));
    add("Cover level", NumPipeDataTable(c.coverLevel));
    if (!isUpper) add("Inlet invert level", NumPipeDataTable(inletInvert));
    add("Outlet invert level", NumPipeDataTable(c.coverLevel - c.outletLevel));
    add("Depth (cover to invert)", NumPipeDataTable(c.nodeDepth));
    add("Depth (invert to excav.)", NumPipeDataTable(std::abs(c.bld_distExcav)));
    if (c.mhWidth > 0) add("Internal size", "L:" + NumPipeDataTable(c.mhLength) + " x W:" + NumPipeDataTable(c.mhWidth));
    else add("Internal diameter", NumPipeDataTable(c.mhLength));
    add("Excavation width ", " ", false);
    add(" from internal face", NumPipeDataTable(c.mhWallWidth));
    add("Other Pipes ", " ", false);
    add("  Chamber", "Invert");
    for (const auto& [name, invert] : otherPipes) add("  " + name, Format(invert, "00.000"));
    return t;
}

std::array<std::string, 3> ConnectionRow(const JunctionDetails& j) {
    return {NumPipeDataTable(j.juncNodeVDnDist), NumPipeDataTable(j.juncPipeDia), Format(RoundHalfEven(j.juncNodeVAngle * 10) / 10, "0.0")};
}

}  // namespace fluvanta::reports
