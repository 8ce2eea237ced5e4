#include "ground/triangulation/ContourBoundaries.h"

#include <cstdlib>

#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/ModelTolerances.h"
#include "ground/models/TriangleDrawing.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

inline int nxContourBoundaries(int k) { return k % 3 + 1; }
inline std::int32_t vtxContourBoundaries(const TriTable& tri, std::int32_t t, int s) {
    return std::abs(tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)]);
}
inline std::int32_t nbrContourBoundaries(const TriTable& adj, std::int32_t t, int s) {
    return adj[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)];
}

struct BoundaryLine {
    std::int32_t firstRecord = 0;
    std::int16_t featureIndex = 0;
    std::int16_t lineNumber = 0;
};
// Carried from one boundary search to the next (and into the next run).
BoundaryLine gBoundaryLine;
std::int32_t gLastBoundaryTriangle = 0;
std::int32_t gBoundaryRecordCounter = 0;

bool belongsToBoundary(const LineFeatureRecord& rec) {
    const std::int16_t d = LineDefinitionOf(rec);
    if (LineModeOf(rec) < 2 || d < 1 || d > gLineFeatureCount ||
        static_cast<std::size_t>(d) >= gLineFeatureDefs.size())
        return false;
    return DefinitionIsBreakLine(gLineFeatureDefs[static_cast<std::size_t>(d)]);
}

// The standard conversion of a number to text: a blank before a number that
// is not negative.
std::string strOf(std::int32_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }

void drawFill(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri, std::int32_t t,
              Colour edge, Colour fill, int hatch) {
    const TriangulationRunState& st = gTriangulationRun;
    if (!st.draw || !gTriangulatePicture) return;
    const std::int32_t a = vtxContourBoundaries(tri, t, 1), b = vtxContourBoundaries(tri, t, 2), c = vtxContourBoundaries(tri, t, 3);
    FillTriangle(gTriangulatePicture, X[a], Y[a], X[b], Y[b], X[c], Y[c], edge, fill, hatch, true, false);
}

void markBoundaryEdge(const std::vector<double>& X, const std::vector<double>& Y, TriTable& tri, TriTable& adj,
                      FlagTable& flags, std::int32_t t, int slotP, int slotQ, std::int16_t side) {
    const TriangulationRunState& st = gTriangulationRun;
    int d;
    std::int16_t e;
    if (slotQ == nxContourBoundaries(slotP)) {
        d = slotP;
        e = side;
    } else {
        d = slotQ;
        e = static_cast<std::int16_t>(~side);
    }
    const std::int32_t n = nbrContourBoundaries(adj, t, d);
    const std::int32_t w = vtxContourBoundaries(tri, t, nxContourBoundaries(d));
    auto& vt = tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(d - 1)];
    vt = -std::abs(vt);
    flags[static_cast<std::size_t>(t)] = e;
    if (e == -1) drawFill(X, Y, tri, t, st.edgeColour, st.fillColour, -1);
    else drawFill(X, Y, tri, t, st.edgeColour, st.edgeColour, -1);
    if (n > 0) {
        int k = 0;
        bool notFound = false;
        FindVertexSlot(tri, n, w, k, notFound);
        if (!notFound) {
            auto& vn = tri[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)];
            vn = -std::abs(vn);
            flags[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(~e);
            if (e == -1) drawFill(X, Y, tri, n, st.edgeColour, st.edgeColour, -1);
            else drawFill(X, Y, tri, n, st.edgeColour, st.fillColour, -1);
        }
    }
}

void applyBoundarySegment(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          TriTable& tri, TriTable& adj, FlagTable& flags, std::int32_t triangleCount, std::int32_t r,
                          LineRecords& records) {
    const LineFeatureRecord& rec = records[r];
    const std::int32_t p = LinePointOf(rec);
    const auto size = static_cast<std::int32_t>(Z.size());
    if (p < 1 || p >= size || Z[p] == kNoLevel) return;
    std::int32_t q = LineJoinOf(rec);
    BoundaryLine& line = gBoundaryLine;
    if (StartsLineOf(rec)) line = {r, LineDefinitionOf(rec), LineNumberOf(rec)};
    else if (r < line.firstRecord) line.firstRecord = 0;
    if (LineNumberOf(rec) == line.lineNumber && LineDefinitionOf(rec) == line.featureIndex && line.firstRecord > 0 &&
        q == 0 && ClosesLineOf(rec))
        q = LinePointOf(records[line.firstRecord]);
    if (q <= 0 || q >= size || Z[q] == kNoLevel) return;
    const std::int16_t mode = LineModeOf(rec);
    const std::int16_t side = mode == 2 ? -1 : (mode == 3 ? 0 : 1);
    bool notFound = false;
    MarkBoundarySegment(X, Y, Z, tri, adj, flags, triangleCount, p, q, side, notFound);
}

}  // namespace

bool SidesWithinLimit(double limit, double x1, double y1, double x2, double y2, double x3, double y3) {
    return Distance(x1, y1, x2, y2) <= limit && Distance(x2, y2, x3, y3) <= limit &&
           Distance(x1, y1, x3, y3) <= limit;
}

void FindTriBoundary(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                     std::int32_t nT, std::int32_t p, std::int32_t q, std::int32_t& t, int& slotP, int& slotQ) {
    t = 0;
    std::int32_t c = gLastBoundaryTriangle;
    if (c > nT || c < 1) c = nT;
    if (c < 1) return;
    std::int32_t previous = 0;
    std::int64_t moves = 0;
    int slot = 0;
    for (;;) {
        bool found = false, moved = false;
        for (int k = 1; k <= 3 && !found && !moved; ++k) {
            if (vtxContourBoundaries(tri, c, k) == p) {
                slot = k;
                found = true;
                break;
            }
            const std::int32_t a = vtxContourBoundaries(tri, c, k), b = vtxContourBoundaries(tri, c, nxContourBoundaries(k));
            if (FNONLINE3(X[a], Y[a], X[b], Y[b], X[p], Y[p], tol::BreakLine) > 0) {
                const std::int32_t m = nbrContourBoundaries(adj, c, k);
                ++moves;
                if (m <= 0) return;  // off the network: no such edge
                if (m == previous || m == c || moves > nT) {
                    ui().messageBox(MessageBoxRequest::fromStyle("Adjacencies are wrong." + gCrLf + "Triangles: " +
                                                                     strOf(m) + strOf(c) + strOf(previous),
                                                                 vbOKOnly + vbCritical, "FindTriBoundary"));
                    return;
                }
                previous = c;
                c = m;
                moved = true;
            }
        }
        if (found) break;
        if (!moved) return;
    }
    // Turn about p towards q.
    const std::int32_t start = c;
    for (;;) {
        const int c1 = nxContourBoundaries(slot), c2 = nxContourBoundaries(c1);
        const std::int32_t w1 = vtxContourBoundaries(tri, c, c1), w2 = vtxContourBoundaries(tri, c, c2);
        if (w1 == q || w2 == q) {
            gLastBoundaryTriangle = c;
            t = c;
            slotP = slot;
            slotQ = w1 == q ? c1 : c2;
            return;
        }
        const int R1 = FNONLINE3(X[p], Y[p], X[w1], Y[w1], X[q], Y[q], tol::BreakLine);
        const int R2 = FNONLINE3(X[w2], Y[w2], X[p], Y[p], X[q], Y[q], tol::BreakLine);
        if (!(R1 > 0 || R2 > 0)) return;  // q lies inside the angle at p: no edge
        c = R1 > 0 ? nbrContourBoundaries(adj, c, slot) : nbrContourBoundaries(adj, c, c2);
        if (c <= 0 || c > nT || c == start) return;
        bool notFound = false;
        FindVertexSlot(tri, c, p, slot, notFound);
        if (notFound) return;
    }
}

void MarkBoundarySegment(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                         TriTable& tri, TriTable& adj, FlagTable& flags, std::int32_t triangleCount,
                         std::int32_t p, std::int32_t q, std::int16_t side, bool& notFound) {
    notFound = true;
    if (Z[p] == kNoLevel || Z[q] == kNoLevel) return;
    std::int32_t t = 0;
    int sp = 0, sq = 0;
    FindTriBoundary(X.data(), Y.data(), tri, adj, triangleCount, p, q, t, sp, sq);
    if (t == 0) return;
    markBoundaryEdge(X, Y, tri, adj, flags, t, sp, sq, side);
    notFound = false;
}

void WorkOutBoundaries(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                       TriTable& tri, TriTable& adj, FlagTable& flags, std::int32_t triangleCount,
                       LineRecords& records, std::int32_t recordCount, bool& abort) {
    gBoundaryRecordCounter = 0;
    while (!abort && gBoundaryRecordCounter < recordCount) {
        const std::int32_t r = ++gBoundaryRecordCounter;
        for (;;) {
            try {
                if (r < records.size() && belongsToBoundary(records[r]))
                    applyBoundarySegment(X, Y, Z, tri, adj, flags, triangleCount, r, records);
                break;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, "Work Out Boundaries"));
                if (a == ErrorAnswer::Retry) continue;
                if (a == ErrorAnswer::Leave) abort = true;
                break;
            }
        }
    }
}

void SetContourableTriangles(const TriTable& tri, const TriTable& adj, FlagTable& flags, std::int32_t nT,
                             bool& abort) {
    if (abort || nT < 2) return;
    std::vector<std::pair<std::int32_t, int>> stack;
    stack.reserve(101);
    for (std::int32_t seed = 1; seed <= nT && !abort; ++seed) {
        for (;;) {
            try {
                if (flags[static_cast<std::size_t>(seed)] == 2) break;
                stack.assign(1, {seed, 1});
                while (!stack.empty()) {
                    auto& top = stack.back();
                    const std::int32_t t = top.first;
                    const int s = top.second;
                    const std::int32_t n = nbrContourBoundaries(adj, t, s);
                    if (tri[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)] > 0 && n > 0 && n <= nT &&
                        flags[static_cast<std::size_t>(n)] == 2) {
                        flags[static_cast<std::size_t>(n)] = flags[static_cast<std::size_t>(t)];
                        stack.emplace_back(n, 1);
                        continue;
                    }
                    int next = s + 1;
                    while (next > 3) {
                        stack.pop_back();
                        if (stack.empty()) break;
                        next = stack.back().second + 1;
                    }
                    if (!stack.empty()) stack.back().second = next;
                }
                break;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, "Set Contourable Trianagleds"));
                if (a == ErrorAnswer::Retry) continue;
                if (a == ErrorAnswer::Leave) abort = true;
                break;
            }
        }
    }
}

void ApplyBoundaries(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                     TriTable& tri, TriTable& adj, FlagTable& flags, double longestSide, std::int32_t& triangleCount,
                     LineRecords& records, std::int32_t recordCount, int& percentage, bool& done) {
    TriangulationRunState& st = gTriangulationRun;
    const std::int32_t nT = triangleCount;
    if (nT < 1) {
        done = true;
        percentage = 100;
        return;
    }
    if (st.boundaryCounter == 0) {
        bool ok = false;
        for (;;) {
            try {
                if (flags.size() < static_cast<std::size_t>(nT) + 1) flags.resize(static_cast<std::size_t>(nT) + 1);
                for (std::int32_t t = 1; t <= nT; ++t) flags[static_cast<std::size_t>(t)] = 2;
                WorkOutBoundaries(X, Y, Z, tri, adj, flags, nT, records, recordCount, st.abort);
                if (st.abort) break;
                SetContourableTriangles(tri, adj, flags, nT, st.abort);
                ok = !st.abort;
                break;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, "Apply Boundaries"));
                if (a == ErrorAnswer::Retry) continue;
                st.abort = true;
                break;
            }
        }
        if (!ok) {
            done = true;
            return;
        }
        st.boundaryCounter = 1;
    } else {
        ++st.boundaryCounter;
    }
    const std::int32_t t = st.boundaryCounter;
    for (;;) {
        try {
            if (t > nT) break;
            auto& v = tri[static_cast<std::size_t>(t)];
            for (auto& corner : v) corner = std::abs(corner);
            auto& f = flags[static_cast<std::size_t>(t)];
            if (f == 2) {
                f = -1;
                if (longestSide > 0)
                    f = SidesWithinLimit(longestSide, X[v[0]], Y[v[0]], X[v[1]], Y[v[1]], X[v[2]], Y[v[2]]) ? -1 : 0;
                if (f == -1) drawFill(X, Y, tri, t, st.edgeColour, st.fillColour, 0);
            }
            break;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, "Apply Boundaries"));
            if (a == ErrorAnswer::Retry) continue;
            if (a == ErrorAnswer::Leave) st.abort = true;
            break;
        }
    }
    percentage = static_cast<int>(Int(static_cast<double>(std::min(t, nT)) / nT * 100.0));
    if (t >= nT || st.abort) done = true;
}

}  // namespace fluvanta::ground
