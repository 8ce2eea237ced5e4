#include "plan/drawing/PlanIndex.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr double kUnsetPlanIndex = 1e38;
// Items whose box would cover more cells than this are kept in a list of
// their own, looked at by every question.
constexpr double kMaxCellsPerItem = 256;

CellView CellPlanIndex(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    return col > 0 ? g.text(sheet, col, row) : CellView();
}

bool StrictNumber(const std::string& t, double& v) {
    try {
        v = CDbl(t);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// The sagitta of an arc of radius r over a chord c (c at most 2 r).
double Sagitta(double r, double c) {
    r = std::fabs(r);
    c = std::min(c, 2 * r);
    return r - std::sqrt(std::max(0.0, r * r - c * c / 4));
}

double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const std::size_t k = std::min(v.size() - 1, std::size_t(q * double(v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}
}  // namespace

PlanIndex& PlanIndex::of(const Grid& grid) {
    static PlanIndex index;
    index.ensure(grid);
    return index;
}

void PlanIndex::invalidate() { built_ = false; }

void PlanIndex::ensure(const Grid& grid) {
    const std::uint64_t n = grid.changeStamp(kNodesSheet), p = grid.changeStamp(kPipesSheet);
    if (built_ && grid_ == &grid && n == nodesStamp_ && p == pipesStamp_) return;
    build(grid);
    grid_ = &grid;
    nodesStamp_ = n;
    pipesStamp_ = p;
    built_ = true;
}

// ---- cells ----------------------------------------------------------------------

void PlanIndex::Cells::setUp(const std::vector<Box>& boxes, std::size_t items) {
    cells.clear();
    outside.clear();
    nx = ny = 0;
    if (boxes.empty()) return;
    // The bulk of the items decides the cells; far outliers go to `outside`.
    std::vector<double> xs, ys;
    xs.reserve(boxes.size());
    ys.reserve(boxes.size());
    for (const Box& b : boxes) {
        xs.push_back((b.minX + b.maxX) / 2);
        ys.push_back((b.minY + b.maxY) / 2);
    }
    double x0 = Percentile(xs, 0.005), x1 = Percentile(xs, 0.995);
    double y0 = Percentile(ys, 0.005), y1 = Percentile(ys, 0.995);
    const double span = std::max({x1 - x0, y1 - y0, 1e-6});
    x0 -= span * 0.05;
    x1 += span * 0.05;
    y0 -= span * 0.05;
    y1 += span * 0.05;
    const double area = std::max((x1 - x0) * (y1 - y0), span * span * 1e-6);
    size = std::sqrt(area / double(std::max<std::size_t>(items, 1)));
    if (!(size > 0) || !std::isfinite(size)) size = 1;
    // A node typed thousands of kilometres off (1e300) spans more cells than
    // an int holds: the count is bounded before it is made whole.
    const auto cellsAlong = [&](double extent) {
        const double n = std::ceil(extent / size);
        return n > 1 ? int(std::min(n, 2048.0)) : 1;
    };
    nx = cellsAlong(x1 - x0);
    ny = cellsAlong(y1 - y0);
    size = std::max((x1 - x0) / nx, (y1 - y0) / ny);
    minX = x0;
    minY = y0;
    cells.assign(std::size_t(nx) * std::size_t(ny), {});
}

void PlanIndex::Cells::insert(std::int32_t item, const Box& b) {
    if (nx == 0) {
        outside.push_back(item);
        return;
    }
    const double fx0 = std::floor((b.minX - minX) / size), fx1 = std::floor((b.maxX - minX) / size);
    const double fy0 = std::floor((b.minY - minY) / size), fy1 = std::floor((b.maxY - minY) / size);
    const bool finite = std::isfinite(fx0) && std::isfinite(fx1) && std::isfinite(fy0) && std::isfinite(fy1);
    if (!finite || fx0 < 0 || fy0 < 0 || fx1 >= nx || fy1 >= ny || (fx1 - fx0 + 1) * (fy1 - fy0 + 1) > kMaxCellsPerItem) {
        outside.push_back(item);
        return;
    }
    for (int j = int(fy0); j <= int(fy1); ++j)
        for (int i = int(fx0); i <= int(fx1); ++i) cells[std::size_t(j) * std::size_t(nx) + std::size_t(i)].push_back(item);
}

template <class F>
void PlanIndex::Cells::visit(double qx0, double qy0, double qx1, double qy1, F f) const {
    for (std::int32_t item : outside) f(item);
    if (nx == 0) return;
    const double fx0 = std::floor((qx0 - minX) / size), fx1 = std::floor((qx1 - minX) / size);
    const double fy0 = std::floor((qy0 - minY) / size), fy1 = std::floor((qy1 - minY) / size);
    if (!(fx1 >= 0 && fy1 >= 0 && fx0 < nx && fy0 < ny)) return;
    const int i0 = int(std::max(0.0, fx0)), i1 = int(std::min(double(nx - 1), fx1));
    const int j0 = int(std::max(0.0, fy0)), j1 = int(std::min(double(ny - 1), fy1));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            for (std::int32_t item : cells[std::size_t(j) * std::size_t(nx) + std::size_t(i)]) f(item);
}

// ---- building -------------------------------------------------------------------

void PlanIndex::build(const Grid& g) {
    nodes_.clear();
    numericIds_.clear();
    numericRows_.clear();
    pipeRows_.clear();
    pipeBoxes_.clear();

    // Nodes.
    const std::int32_t nodeRows = g.dataRowCnt(kNodesSheet);
    std::vector<Box> nodeBoxes;
    for (std::int32_t r = 1; r <= nodeRows; ++r) {
        const CellView e = CellPlanIndex(g, kNodesSheet, gColNodeEasting, r);
        const CellView n = CellPlanIndex(g, kNodesSheet, gColNodeNorthing, r);
        if (e.empty() || n.empty()) continue;
        const double x = Val(e), y = Val(n);
        if (x < kUnsetPlanIndex && y < kUnsetPlanIndex) {
            nodes_.push_back({r, x, y});
            nodeBoxes.push_back({x, y, x, y});
        }
        const CellView id = CellPlanIndex(g, kNodesSheet, gColNodeId, r);
        double sx = 0, sy = 0;
        if (!id.empty() && StrictNumber(e, sx) && StrictNumber(n, sy)) {
            auto [it, added] = numericIds_.try_emplace(UCase(id), r, r);
            if (!added) it->second.second = r;
            numericRows_[r] = {sx, sy};
        }
    }
    nodeCells_.setUp(nodeBoxes, nodeBoxes.size());
    for (std::size_t i = 0; i < nodeBoxes.size(); ++i) nodeCells_.insert(std::int32_t(i), nodeBoxes[i]);

    // Pipes: a box holding every place the rules could put the pipe.
    const std::int32_t pipeRows = g.dataRowCnt(kPipesSheet);
    for (std::int32_t r = 1; r <= pipeRows; ++r) {
        const std::string downId = UCase(CellPlanIndex(g, kPipesSheet, gColPipeDownId, r));
        const std::string upId = UCase(CellPlanIndex(g, kPipesSheet, gColPipeUpId, r));
        if (downId.empty() && upId.empty()) continue;
        std::vector<PlanXY> ups, downs;
        const auto addNumeric = [&](const std::string& id, std::vector<PlanXY>& out) {
            auto it = numericIds_.find(id);
            if (it == numericIds_.end()) return;
            for (std::int32_t row : {it->second.first, it->second.second}) {
                const auto& p = numericRows_[row];
                out.push_back({p.first, p.second});
            }
        };
        const auto addFound = [&](const std::string& id, std::vector<PlanXY>& out) {
            double x = 0, y = 0;
            if (!id.empty() && FindNodeXY(id, g, x, y) && x < kUnsetPlanIndex && y < kUnsetPlanIndex) out.push_back({x, y});
        };
        addNumeric(upId, ups);
        addFound(upId, ups);
        if (IsJunctionID(downId)) {
            double x = 0, y = 0, angle = 0;
            if (ReadJunctionNodePoint(CellPlanIndex(g, kPipesSheet, gColPipeJNode, r), x, y)) downs.push_back({x, y});
            try {
                if (JunctionPointOnMainPipe(g, CellPlanIndex(g, kPipesSheet, gColPipeGuid, r),
                                            CellPlanIndex(g, kPipesSheet, gColPipeConnectsTo, r), x, y, angle, r))
                    downs.push_back({x, y});
            } catch (const RuntimeError&) {
            }
        } else {
            addNumeric(downId, downs);
            addFound(downId, downs);
        }
        if (ups.empty() || downs.empty()) continue;
        Box b{kUnsetPlanIndex, kUnsetPlanIndex, -kUnsetPlanIndex, -kUnsetPlanIndex};
        for (const auto* list : {&ups, &downs})
            for (const PlanXY& p : *list) {
                b.minX = std::min(b.minX, p.x);
                b.maxX = std::max(b.maxX, p.x);
                b.minY = std::min(b.minY, p.y);
                b.maxY = std::max(b.maxY, p.y);
            }
        const double offset = std::max(std::fabs(LeadingNumber(CellPlanIndex(g, kPipesSheet, gColPipeDownOffset, r))),
                                       std::fabs(LeadingNumber(CellPlanIndex(g, kPipesSheet, gColPipeUpOffset, r))));
        const double radius = LeadingNumber(CellPlanIndex(g, kPipesSheet, gColPipeRadius, r));
        double grow = offset;
        if (radius != 0) grow += Sagitta(radius, std::hypot(b.maxX - b.minX, b.maxY - b.minY) + 2 * offset);
        if (!std::isfinite(grow) || !std::isfinite(b.minX) || !std::isfinite(b.maxX) || !std::isfinite(b.minY) ||
            !std::isfinite(b.maxY))
            continue;
        b.minX -= grow;
        b.minY -= grow;
        b.maxX += grow;
        b.maxY += grow;
        pipeRows_.push_back(r);
        pipeBoxes_.push_back(b);
    }
    pipeCells_.setUp(pipeBoxes_, pipeBoxes_.size());
    for (std::size_t i = 0; i < pipeBoxes_.size(); ++i) pipeCells_.insert(std::int32_t(i), pipeBoxes_[i]);
    seen_.assign(std::max(nodes_.size(), pipeRows_.size()), 0);
    visit_ = 0;
}

// ---- questions ------------------------------------------------------------------

void PlanIndex::nodesInBox(double minX, double minY, double maxX, double maxY, std::vector<IndexedNode>& out) const {
    out.clear();
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        visit_ = 1;
    }
    nodeCells_.visit(minX, minY, maxX, maxY, [&](std::int32_t item) {
        if (seen_[std::size_t(item)] == visit_) return;
        seen_[std::size_t(item)] = visit_;
        const IndexedNode& n = nodes_[std::size_t(item)];
        if (n.x >= minX && n.x <= maxX && n.y >= minY && n.y <= maxY) out.push_back(n);
    });
    std::sort(out.begin(), out.end(), [](const IndexedNode& a, const IndexedNode& b) { return a.row < b.row; });
}

void PlanIndex::pipesInBox(double minX, double minY, double maxX, double maxY, std::vector<std::int32_t>& out) const {
    out.clear();
    if (++visit_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        visit_ = 1;
    }
    pipeCells_.visit(minX, minY, maxX, maxY, [&](std::int32_t item) {
        if (seen_[std::size_t(item)] == visit_) return;
        seen_[std::size_t(item)] = visit_;
        const Box& b = pipeBoxes_[std::size_t(item)];
        if (b.maxX >= minX && b.minX <= maxX && b.maxY >= minY && b.minY <= maxY)
            out.push_back(pipeRows_[std::size_t(item)]);
    });
    std::sort(out.begin(), out.end());
}

std::int32_t PlanIndex::lastNumericNodeRow(const std::string& id) const {
    auto it = numericIds_.find(id);
    return it == numericIds_.end() ? 0 : it->second.second;
}

std::int32_t PlanIndex::firstNumericNodeRow(const std::string& id) const {
    auto it = numericIds_.find(id);
    return it == numericIds_.end() ? 0 : it->second.first;
}

bool PlanIndex::numericNodePosition(std::int32_t row, double& x, double& y) const {
    auto it = numericRows_.find(row);
    if (it == numericRows_.end()) return false;
    x = it->second.first;
    y = it->second.second;
    return true;
}

}  // namespace fluvanta
