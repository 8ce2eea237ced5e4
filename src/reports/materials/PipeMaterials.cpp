#include "reports/materials/PipeMaterials.h"

#include <cmath>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/TrenchEdges.h"
#include "platform/runtime/Text.h"
#include "common/document/WideTrench.h"

namespace fluvanta::reports {

namespace {
constexpr float kSlice = 0.5f;
constexpr double kWalkStep = 0.1;
// The slices are counted in Singles: from 2^23 m on, a half-metre slice added
// to one no longer moves it. A pipe longer than that (a node's coordinates
// pasted in millimetres) has no slices to sum, and no volumes.
constexpr double kSliceReach = 8388608.0;
}  // namespace

void PipeMaterials::DoCalcs() {
    if (row_ < 1 || !grid_ || !gPipeDefs || !gManholeDefs) return;
    const Grid& grid = *grid_;
    PipeValues p;
    GetPipeRowValues(grid, row_, p);
    downId_ = UCase(p.downId);
    upId_ = UCase(p.upId);
    downInvert_ = p.downInlet;
    upInvert_ = p.upOutlet;
    type_ = UCase(p.type);
    radius_ = p.radius;
    guid_ = p.guid;
    junction_ = IsJunctionID(downId_);
    if (type_.empty()) return;
    if (const PipeDetails* d = FindPipeDef(type_)) {
        internalDia_ = d->pInternalDia;
        wallWidth_ = d->pWallWidth;
        shallowWidth_ = d->pShallowDepth;
        deepWidth_ = d->pDeepDepth;
        bedDepth_ = d->pBedDepth;
        surroundDepth_ = d->pDepthSurround;
    }
    double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
    length_ = PipeLineBetweenWalls(grid, row_, guid_, 3, dX, dY, uX, uY, "", plan);
    if (!(length_ > 0)) length_ = 0;
    // A junction has no node row: its cover is the main pipe's ground at the
    // junction and its plan position the row's J Node point.
    const PipeRowEnds ends = ReadPipeEnds(grid, p);
    upCover_ = ends.up.coverLevel;
    downCover_ = ends.down.coverLevel;
    planDownX_ = ends.down.easting;
    planDownY_ = ends.down.northing;
    planUpX_ = ends.up.easting;
    planUpY_ = ends.up.northing;
    findWidthChange();
    excav_ = layerVolume(Layer::Excavation);
    bed_ = layerVolume(Layer::Bed);
    surround_ = layerVolume(Layer::Surround);
    backfill_ = layerVolume(Layer::Backfill);
}

void PipeMaterials::findWidthChange() {
    const double W = gWideTrenchDepth;
    const double downDepth = downCover_ - (downInvert_ - bedDepth_);
    const double upDepth = upCover_ - (upInvert_ - bedDepth_);
    changeDistance_ = 0;
    if (!BeyondWideTrenchDepth(downDepth, W) && !BeyondWideTrenchDepth(upDepth, W)) {
        widthMode_ = 1;
        return;
    }
    if (BeyondWideTrenchDepth(downDepth, W) && BeyondWideTrenchDepth(upDepth, W)) {
        widthMode_ = 2;
        return;
    }
    if (length_ > kSliceReach) {
        // No walk along it either (a step a decimetre): it starts as its down end.
        widthMode_ = downDepth > W ? 3 : 4;
        return;
    }
    double plan = Distance(planDownX_, planDownY_, planUpX_, planUpY_);
    if (radius_ != 0 && std::abs(radius_) * 2 >= plan && plan > 0)
        plan = 2 * std::abs(radius_) * std::asin(plan / (2 * std::abs(radius_)));
    const double ground = plan > 0 ? (upCover_ - downCover_) / plan : 0;
    const double invert = plan > 0 ? (upInvert_ - downInvert_) / plan : 0;
    const std::int64_t steps = static_cast<std::int64_t>(std::floor(plan / kWalkStep + 1e-9));
    for (std::int64_t k = 0; k <= steps; ++k) {
        const double w = k * kWalkStep;
        const double depth = (downCover_ + w * ground) - (downInvert_ + w * invert - bedDepth_);
        if (k == 0) {
            widthMode_ = depth > W ? 3 : 4;
            continue;
        }
        if ((widthMode_ == 3 && !(depth > W)) || (widthMode_ == 4 && depth > W)) {
            changeDistance_ = w;
            return;
        }
    }
}

double PipeMaterials::layerVolume(Layer layer) const {
    if (!(length_ > 0) || length_ > kSliceReach) return 0;
    std::vector<float> samples{0.0f};
    while (static_cast<float>(length_) - kSlice > samples.back()) samples.push_back(samples.back() + kSlice);
    samples.push_back(samples.back());
    const double g = (upInvert_ - downInvert_) / length_;
    const double gc = (upCover_ - downCover_) / length_;
    const double r = internalDia_ / 2 + wallWidth_;
    const double pipeSlice = r * r * HALF_PI;  // the pipe's share of a 0.5 slice
    double volume = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double m = samples[i];
        double bottom = 0, top = 0;
        bool lessPipe = false;
        switch (layer) {
            case Layer::Excavation:
                bottom = downInvert_ - bedDepth_ + m * g;
                top = downCover_ + m * gc;
                lessPipe = true;
                break;
            case Layer::Bed:
                bottom = downInvert_ - bedDepth_ + m * g;
                top = downInvert_ + m * g;
                break;
            case Layer::Surround:
                bottom = downInvert_ + m * g;
                top = downInvert_ + surroundDepth_ + m * g;
                lessPipe = true;
                break;
            case Layer::Backfill:
                bottom = downInvert_ + surroundDepth_ + m * g;
                top = downCover_ + m * gc;
                break;
        }
        const double at = static_cast<double>(i) * kSlice;
        double width = 0;
        switch (widthMode_) {
            case 1: width = shallowWidth_; break;
            case 2: width = deepWidth_; break;
            case 3: width = at <= changeDistance_ ? deepWidth_ : shallowWidth_; break;
            case 4: width = at <= changeDistance_ ? shallowWidth_ : deepWidth_; break;
            default: continue;
        }
        volume += (top - bottom) * width * kSlice;
        if (lessPipe) volume -= pipeSlice;
    }
    return volume;
}

}  // namespace fluvanta::reports
