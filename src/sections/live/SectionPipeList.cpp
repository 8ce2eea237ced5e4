#include "sections/live/SectionPipeList.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "ground/sections/LineCrossings.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::sections {

namespace {

struct Box {
    double x0, y0, x1, y1;
};

Box PipeBox(const SectionPipe& p) {
    Box b{std::min(p.upEast, p.downEast), std::min(p.upNorth, p.downNorth), std::max(p.upEast, p.downEast),
          std::max(p.upNorth, p.downNorth)};
    if (p.pipeArcRadius != 0 && p.pipeCenterX() != kUnset) {
        // The whole circle holds the arc: generous, and simple.
        const double r = std::fabs(p.pipeArcRadius);
        b = {std::min(b.x0, p.pipeCenterX() - r), std::min(b.y0, p.pipeCenterY() - r),
             std::max(b.x1, p.pipeCenterX() + r), std::max(b.y1, p.pipeCenterY() + r)};
    }
    return b;
}

bool HasGeometry(const SectionPipe& p) { return p.pipeChordBrg() != kUnset; }

}  // namespace

void SectionPipeList::clear() {
    source_ = nullptr;
    pipes_.clear();
    guids_.clear();
    byGuid_.clear();
    buckets_.clear();
    stamp_.clear();
    cols_ = rows_ = 0;
}

void SectionPipeList::build(const Grid& g) {
    std::vector<SectionPipe> pipes;
    std::vector<std::string> guids;
    const auto& defs = DefsOrEmpty(gPipeDefs);
    const auto cell = [&](std::int32_t col, std::int32_t row) { return g.text(kPipesSheet, col, row); };
    for (std::int32_t r = 1; r <= g.dataRowCnt(kPipesSheet); ++r) {
        SectionPipe p;
        const std::string down = UCase(cell(gColPipeDownId, r));
        if (down.empty()) continue;
        bool placed = false;
        if (IsJunctionID(down)) {
            // The J Node cell holds the junction's "east,north", read as the plan reads it.
            placed = ReadJunctionNodePoint(cell(gColPipeJNode, r), p.downEast, p.downNorth);
            p.downInInvert = LeadingNumber(cell(gColPipeDownInlet, r));
        } else {
            double e = 0, n = 0;
            if (FindNodeXY(down, g, e, n)) {
                p.downEast = e;
                p.downNorth = n;
                placed = true;
            }
            p.downInInvert = LeadingNumber(cell(gColPipeDownInlet, r));
            if (p.downInInvert == 0) p.downInInvert = LeadingNumber(cell(gColPipeDownOutlet, r));
        }
        if (!placed) p.downEast = p.downNorth = kUnset;
        const std::string up = UCase(cell(gColPipeUpId, r));
        double e = 0, n = 0;
        if (FindNodeXY(up, g, e, n)) {
            p.upEast = e;
            p.upNorth = n;
        }
        p.upOutInvert = LeadingNumber(cell(gColPipeUpOutlet, r));
        p.pipeArcRadius = LeadingNumber(cell(gColPipeRadius, r));
        p.pipeID = down + "~" + up;
        p.pPipeType = UCase(cell(gColPipeType, r));
        if (const PipeDetails* d = defs.find(p.pPipeType)) {
            p.pBedDepth = d->pBedDepth;
            p.pColor = d->pColor;
            p.pDeepDepth = d->pDeepDepth;
            p.pDepthSurround = d->pDepthSurround;
            p.pInternalDia = d->pInternalDia;
            p.pShallowDepth = d->pShallowDepth;
            p.pWallWidth = d->pWallWidth;
            p.pDepthAboveTop = d->pDepthAboveBedtop;
        }
        p.CalcTheParallels();
        if (!HasGeometry(p)) continue;
        pipes.push_back(std::move(p));
        guids.push_back(cell(gColPipeGuid, r));
    }
    assign(std::move(pipes), std::move(guids));
    source_ = &g;
    nodesAt_ = g.changeStamp(kNodesSheet);
    pipesAt_ = g.changeStamp(kPipesSheet);
}

bool SectionPipeList::stale() const {
    return source_ && (source_->changeStamp(kNodesSheet) != nodesAt_ || source_->changeStamp(kPipesSheet) != pipesAt_);
}

bool SectionPipeList::catchUp() {
    if (!stale()) return false;
    build(*source_);
    return true;
}

void SectionPipeList::assign(std::vector<SectionPipe> pipes, std::vector<std::string> guids) {
    source_ = nullptr;
    pipes_ = std::move(pipes);
    guids_ = std::move(guids);
    guids_.resize(pipes_.size());
    byGuid_.clear();
    for (std::size_t i = 0; i < guids_.size(); ++i)
        if (!guids_[i].empty()) byGuid_.emplace(guids_[i], i);
    index();
}

std::int64_t SectionPipeList::indexOf(const std::string& guid) const {
    const auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? -1 : static_cast<std::int64_t>(it->second);
}

void SectionPipeList::index() {
    buckets_.clear();
    stamp_.assign(pipes_.size(), 0);
    visit_ = 0;
    if (pipes_.empty()) {
        cols_ = rows_ = 0;
        return;
    }
    Box all{1e300, 1e300, -1e300, -1e300};
    double lengths = 0;
    for (const SectionPipe& p : pipes_) {
        const Box b = PipeBox(p);
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        lengths += std::max(b.x1 - b.x0, b.y1 - b.y0);
    }
    // Cells about the size of a typical pipe, at most a few per pipe.
    const double w = std::max(all.x1 - all.x0, 1e-6), h = std::max(all.y1 - all.y0, 1e-6);
    cell_ = std::max({lengths / static_cast<double>(pipes_.size()), std::sqrt(w * h / (4.0 * pipes_.size())), 1e-3});
    x0_ = all.x0;
    y0_ = all.y0;
    cols_ = std::min<std::int32_t>(4096, static_cast<std::int32_t>(w / cell_) + 1);
    rows_ = std::min<std::int32_t>(4096, static_cast<std::int32_t>(h / cell_) + 1);
    cell_ = std::max(w / cols_, h / rows_) * (1 + 1e-12);
    buckets_.assign(static_cast<std::size_t>(cols_) * rows_, {});
    for (std::size_t i = 0; i < pipes_.size(); ++i) {
        const Box b = PipeBox(pipes_[i]);
        const auto c0 = std::clamp<std::int32_t>(static_cast<std::int32_t>((b.x0 - x0_) / cell_), 0, cols_ - 1);
        const auto c1 = std::clamp<std::int32_t>(static_cast<std::int32_t>((b.x1 - x0_) / cell_), 0, cols_ - 1);
        const auto r0 = std::clamp<std::int32_t>(static_cast<std::int32_t>((b.y0 - y0_) / cell_), 0, rows_ - 1);
        const auto r1 = std::clamp<std::int32_t>(static_cast<std::int32_t>((b.y1 - y0_) / cell_), 0, rows_ - 1);
        for (std::int32_t r = r0; r <= r1; ++r)
            for (std::int32_t c = c0; c <= c1; ++c)
                buckets_[static_cast<std::size_t>(r) * cols_ + c].push_back(static_cast<std::uint32_t>(i));
    }
}

std::vector<SectionCrossing> SectionPipeList::TakePipeSections(double sE, double sN, double eE, double eN) {
    std::vector<SectionCrossing> out;
    if (pipes_.empty()) return out;
    // The pipes in the buckets under the section's box, in list order.
    std::vector<std::uint32_t> near;
    if (++visit_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        visit_ = 1;
    }
    const auto clampC = [&](double x) {
        return std::clamp<std::int32_t>(static_cast<std::int32_t>(std::floor((x - x0_) / cell_)), 0, cols_ - 1);
    };
    const auto clampR = [&](double y) {
        return std::clamp<std::int32_t>(static_cast<std::int32_t>(std::floor((y - y0_) / cell_)), 0, rows_ - 1);
    };
    const std::int32_t c0 = clampC(std::min(sE, eE)), c1 = clampC(std::max(sE, eE));
    const std::int32_t r0 = clampR(std::min(sN, eN)), r1 = clampR(std::max(sN, eN));
    for (std::int32_t r = r0; r <= r1; ++r)
        for (std::int32_t c = c0; c <= c1; ++c)
            for (std::uint32_t i : buckets_[static_cast<std::size_t>(r) * cols_ + c])
                if (stamp_[i] != visit_) {
                    stamp_[i] = visit_;
                    near.push_back(i);
                }
    std::sort(near.begin(), near.end());

    double bearing = 0, length = 0;
    Join(sE, sN, eE, eN, bearing, length);
    for (std::uint32_t i : near) {
        SectionPipe& p = pipes_[i];
        double ue = 0, un = 0, de = 0, dn = 0, radius = 0;
        p.ReturnLine(5, ue, un, de, dn, radius);
        auto add = [&](double x, double y, double level) {
            SectionCrossing c;
            c.east = x;
            c.north = y;
            c.level = level;
            c.label = p.pipeID;
            c.index = static_cast<std::int32_t>(i + 1);
            c.height = p.pipeBuildHeight();
            out.push_back(std::move(c));
        };
        if (radius == 0) {
            double x = 0, y = 0;
            bool found = false;
            IntersectBySlopes(ue, un, de, dn, sE, sN, eE, eN, x, y, found);
            if (!found) continue;
            const double d = Distance(ue, un, x, y);
            p.arcDistFromUp = d;
            p.currentInvertLevel = p.invertAt(d);
            add(x, y, p.currentInvertLevel);
        } else {
            ground::LineCrossing first, second;
            const double arc = std::fabs(radius) * p.pipeInternalAng();
            const int m = ground::IntersectLineWithArc(sE, sN, bearing, length, ue, un, p.pipeEntryBrg(), arc,
                                                       p.pipeCenterX(), p.pipeCenterY(), radius, first, second);
            if (m >= 1) {
                p.arcDistFromUp = first.arcDistance;
                p.currentInvertLevel = p.invertAt(first.arcDistance);
                add(first.E, first.N, p.currentInvertLevel);
            }
            if (m >= 2) {
                p.arcDistFromUp2 = second.arcDistance;
                p.currentInvertLevel2 = p.invertAt(second.arcDistance);
                add(second.E, second.N, p.currentInvertLevel2);
            }
        }
    }
    return out;
}

}  // namespace fluvanta::sections
