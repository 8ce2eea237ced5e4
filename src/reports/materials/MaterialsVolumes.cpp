#include "reports/materials/MaterialsVolumes.h"

#include <algorithm>
#include <cmath>

#include "common/document/DocumentState.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/terrain/TrenchExport.h"
#include "network/calc/PipeEnds.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "platform/runtime/Text.h"
#include "common/document/WideTrench.h"

namespace fluvanta::reports {

namespace {

// Profile samples stand this far apart along the pipe.
constexpr double kSampleSpacing = 10.0;
// A regular sample this close to the up end is the up end (a tenth of a
// millimetre: lengths from surveyed positions are no closer than that).
constexpr double kSameDistance = 1e-4;

}  // namespace

double PipeSegmentArea(double r, double x) {
    if (r <= 0 || x <= 0) return 0;
    if (x >= 2 * r) return r * r * PI;
    const double theta = ArcCos((r - x) / r);
    const double q = SafeSqrt(2 * r * x - x * x);
    return r * r * theta - (r - x) * q;
}

MaterialsVolumes::MaterialsVolumes() { resetProfile(); }

void MaterialsVolumes::resetProfile() { profile_.assign(1, InvertCoverSample{}); }

void MaterialsVolumes::pipeRowNumber(std::int32_t row) {
    row_ = row;
    if (row > 0) loadPipeRow();
}

void MaterialsVolumes::loadPipeRow() {
    if (!grid_ || !gPipeDefs || !gManholeDefs) return;
    const Grid& grid = *grid_;
    PipeValues p;
    GetPipeRowValues(grid, row_, p);
    downId_ = UCase(p.downId);
    upId_ = UCase(p.upId);
    lowerInlet_ = p.downInlet;  // the Inlet Level, or the down Outlet Level when it reads 0
    upperOutlet_ = p.upOutlet;
    guid_ = p.guid;
    radius_ = p.radius;
    junction_ = IsJunctionID(downId_);
    pipeType_ = UCase(p.type);
    if (pipeType_.empty()) return;
    if (const PipeDetails* d = FindPipeDef(pipeType_)) pipe_ = *d;
    else return;

    // A junction has no row of its own: its cover is the main pipe's ground
    // line at the junction.
    const PipeRowEnds ends = ReadPipeEnds(grid, p);
    ManholeDetails up;
    up.ID = upId_;
    up.coverLevel = ends.up.coverLevel;
    top_ = up;
    ManholeDetails down;
    down.ID = downId_;
    down.coverLevel = ends.down.coverLevel;
    bottom_ = down;
}

void MaterialsVolumes::ensureProfile() {
    if (profile_.size() > 1) return;
    buildProfile();
    computeTrenchPattern();
    computeAverageDepth();
}

void MaterialsVolumes::buildProfile() {
    if (!pipe_ || !bottom_ || !top_) {
        resetProfile();
        return;
    }
    const double cd = bottom_->coverLevel, cu = top_->coverLevel;
    double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
    double L = 0;
    if (grid_) {
        const std::int32_t row = row_ > 0 ? row_ : FindPipeRowByGuid(*grid_, guid_);
        if (row > 0) L = PipeLineBetweenWalls(*grid_, row, guid_, 3, dX, dY, uX, uY, "", plan);
    }
    // Ends that cannot be placed give no length: the pipe counts as one of
    // length 0 (no volume) rather than one of -999.
    if (!(L > 0)) L = 0;
    length_ = L;
    planLength_ = L;
    if (L > 0 && grid_ && IsJunctionPipeByGuid(*grid_, guid_)) planLength_ = Distance(dX, dY, uX, uY);

    const double gi = L > 0 ? (upperOutlet_ - lowerInlet_) / L : 0;
    const double gc = L > 0 ? (cu - cd) / L : 0;
    profile_.clear();
    if (L >= kSampleSpacing) {
        for (std::int32_t k = 0;; ++k) {
            const double d = kSampleSpacing * k;
            profile_.push_back({d, lowerInlet_ + d * gi, cd + d * gc});
            if (!(kSampleSpacing * k + kSampleSpacing <= L)) break;
        }
        // The up end, unless the last regular sample already stands there
        // (counting it twice would weigh the up end double in the mean depth).
        if (L - profile_.back().distance > kSameDistance) profile_.push_back({L, upperOutlet_, cu});
        else profile_.back() = {L, upperOutlet_, cu};
    } else {
        profile_.push_back({0, lowerInlet_, cd});
        profile_.push_back({L, upperOutlet_, cu});
    }
}

void MaterialsVolumes::computeAverageDepth() {
    double covers = 0, inverts = 0;
    for (const auto& s : profile_) {
        covers += s.cover;
        inverts += s.invert;
    }
    const double n = static_cast<double>(profile_.size());
    averageDepth_ = covers / n - inverts / n;
}

void MaterialsVolumes::computeTrenchPattern() {
    if (!pipe_ || !bottom_ || !top_) {
        pattern_ = 4;
        chainage_ = 0;
        return;
    }
    const double W = gWideTrenchDepth;
    const double d1 = bottom_->coverLevel - (lowerInlet_ - pipe_->pBedDepth - pipe_->pWallWidth);
    const double d2 = top_->coverLevel - (upperOutlet_ - pipe_->pBedDepth - pipe_->pWallWidth);
    const bool deep1 = BeyondWideTrenchDepth(d1, W), deep2 = BeyondWideTrenchDepth(d2, W);
    if (!deep1 && !deep2) {
        pattern_ = 3;
        chainage_ = 0;
    } else if (deep1 && deep2) {
        pattern_ = 4;
        chainage_ = 0;
    } else {
        // One end deep and the other not, so d2 differs from d1.
        chainage_ = std::abs(W - d1) / std::abs(d2 - d1) * planLength_;
        pattern_ = deep1 ? 2 : 1;
    }
}

double MaterialsVolumes::averageDepth() {
    ensureProfile();
    return averageDepth_;
}

std::vector<InvertCoverSample> MaterialsVolumes::arrayInvertCover() {
    ensureProfile();
    return profile_;
}

std::int32_t MaterialsVolumes::trenchPattern() {
    ensureProfile();
    return pattern_;
}

double MaterialsVolumes::trenchChainage() {
    ensureProfile();
    return chainage_;
}

double MaterialsVolumes::pipeLength() {
    ensureProfile();
    return length_;
}

double MaterialsVolumes::planLength() {
    ensureProfile();
    return planLength_;
}

double MaterialsVolumes::CalcVolume(std::int32_t whichLayer) {
    if (!bottom_ || !pipe_ || !top_) return 0;
    ensureProfile();
    if (profile_.size() <= 1) return 0;
    if (whichLayer < kLayerExcavation || whichLayer > kLayerPipe) return 0;
    const PipeDetails& d = *pipe_;
    const double t = d.pWallWidth, D = d.pInternalDia;
    const double OD = t + D + t;
    const double r = D / 2 + t;
    const double L = length_;
    if (whichLayer == kLayerPipe) return r * r * PI * L;

    const double b = d.pBedDepth, s = d.pDepthAboveBedtop, f = d.pDepthSurround, h = averageDepth_;
    // The part of the pipe's cross-section between two heights above its
    // outside bottom.
    auto pipeBetween = [r, OD](double from, double to) {
        return PipeSegmentArea(r, std::clamp(to, 0.0, OD)) - PipeSegmentArea(r, std::clamp(from, 0.0, OD));
    };
    auto section = [&](double Wd, double Ls) {
        switch (whichLayer) {
            case kLayerExcavation: return (t + h + b) * Wd * Ls;
            case kLayerBedding: return b * Wd * Ls;
            case kLayerSideFill: return s == 0 ? 0.0 : (s * Wd - pipeBetween(0, s)) * Ls;
            case kLayerSelectedFill: return f == 0 ? 0.0 : (f * Wd - pipeBetween(s, s + f)) * Ls;
            default: return ((t + h - s - f) * Wd - pipeBetween(s + f, OD)) * Ls;
        }
    };
    // Patterns 1 and 2 change width at the chainage (a change at 0 leaves
    // the whole pipe in the second width).
    double volume = 0;
    if (pattern_ == 1 || pattern_ == 2) {
        const double c = std::clamp(chainage_, 0.0, L);
        const double first = pattern_ == 2 ? d.pDeepDepth : d.pShallowDepth;
        const double second = pattern_ == 2 ? d.pShallowDepth : d.pDeepDepth;
        volume = section(first, c) + section(second, L - c);
    } else {
        volume = section(pattern_ == 4 ? d.pDeepDepth : d.pShallowDepth, L);
    }
    // A pipe laid above its cover levels (levels typed wrong) digs nothing:
    // a schedule never shows or adds up a volume below 0.
    return std::max(volume, 0.0);
}

bool TrenchPatternOfRow(const Grid& grid, std::int32_t row, int& pattern, double& chainage) {
    MaterialsVolumes mv;
    mv.parentGrid(&grid);
    mv.pipeRowNumber(row);
    if (!mv.hasPipeSeg()) return false;
    pattern = mv.trenchPattern();
    chainage = mv.trenchChainage();
    return true;
}

void InstallMaterialsHooks() { exchange::gTrenchPattern = TrenchPatternOfRow; }

void RemoveMaterialsHooks() { exchange::gTrenchPattern = nullptr; }

}  // namespace fluvanta::reports
