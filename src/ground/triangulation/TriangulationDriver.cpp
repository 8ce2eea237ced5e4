#include "ground/triangulation/TriangulationDriver.h"

#include <algorithm>
#include <cstdlib>

#include "common/Globals.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/triangulation/ContourBoundaries.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "ground/triangulation/TriangulationRunState.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

bool ProgressScopeTriangulation::cancelRequested() { return scope_.cancelled() || scope_.update(text_, percent_); }

void ProgressScopeTriangulation::setPercentage(int percent) {
    percent_ = percent;
    scope_.update(text_, percent_);
}

void ProgressScopeTriangulation::showStepText(const std::string& text) {
    text_ = text;
    percent_ = 0;
    scope_.update(text_, percent_);
}

namespace {

// Twice the summed signed area of the network's triangles.
long double networkArea2(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri,
                         std::int32_t count) {
    long double a = 0;
    for (std::int32_t t = 1; t <= count; ++t) {
        const TriSlots& v = tri[static_cast<std::size_t>(t)];
        const long double bx = (long double)X[v[1]] - X[v[0]], by = (long double)Y[v[1]] - Y[v[0]];
        const long double cx = (long double)X[v[2]] - X[v[0]], cy = (long double)Y[v[2]] - Y[v[0]];
        a += bx * cy - by * cx;
    }
    return a;
}

bool hullHasAreaTriangulationDriver(const std::vector<double>& X, const std::vector<double>& Y, const HullList& hull,
                 std::int32_t hullCount) {
    long double a = 0;
    for (std::int32_t k = 2; k < hullCount; ++k) {
        const std::int32_t o = hull[1], p = hull[static_cast<std::size_t>(k)], q = hull[static_cast<std::size_t>(k + 1)];
        a += ((long double)X[p] - X[o]) * ((long double)Y[q] - Y[o]) - ((long double)X[q] - X[o]) * ((long double)Y[p] - Y[o]);
    }
    return a > 0;
}

// Flag by the longest-side limit for every triangle.
void flagsBySideLimit(const std::vector<double>& X, const std::vector<double>& Y, const TriTable& tri,
                      FlagTable& flags, std::int32_t count, double longestSide) {
    if (flags.size() < static_cast<std::size_t>(count) + 1) flags.resize(static_cast<std::size_t>(count) + 1);
    for (std::int32_t t = 1; t <= count; ++t) {
        std::int16_t f = -1;
        if (longestSide > 0) {
            const TriSlots& v = tri[static_cast<std::size_t>(t)];
            f = SidesWithinLimit(longestSide, X[v[0]], Y[v[0]], X[v[1]], Y[v[1]], X[v[2]], Y[v[2]]) ? -1 : 0;
        }
        flags[static_cast<std::size_t>(t)] = f;
    }
}

// Takes the boundary step's edge marks (vertices with a minus sign) off
// triangles 1..count, for a step that stopped before finishing every
// triangle: the network handed back names only points.
void clearBoundaryMarks(TriTable& tri, std::int32_t count) {
    const auto last = std::min(static_cast<std::size_t>(std::max(count, 0)) + 1, tri.size());
    for (std::size_t t = 1; t < last; ++t)
        for (auto& corner : tri[t]) corner = std::abs(corner);
}

}  // namespace

bool Triangulate(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                 std::int32_t n, LineRecords& records, std::int32_t recordCount, TriTable& tri, TriTable& adj,
                 FlagTable& flags, FlagTable& layers, std::int32_t& triangleCount, double longestSide, bool draw,
                 bool applyBreakLines, bool applyBoundaries, bool setPictureScale, Colour edgeColour,
                 Colour fillColour, std::string& message, TriangulationProgress* progress, StepTextSink* stepText,
                 bool inHouse) {
    gTriErrLogPath.clear();
    TriangulationRunState& st = gTriangulationRun;
    st = TriangulationRunState{};
    st.pointCount = n;
    if (progress) progress->setStatus(false);
    const auto need = static_cast<std::size_t>(std::max(n, 0)) + 1;
    if (n < 3 || X.size() < need || Y.size() < need || Z.size() < need) {
        triangleCount = 0;
        return false;
    }
    double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
    for (std::int32_t i = 1; i <= n; ++i) {
        minX = std::min(minX, X[i]);
        maxX = std::max(maxX, X[i]);
        minY = std::min(minY, Y[i]);
        maxY = std::max(maxY, Y[i]);
    }
    if (std::max(maxX - minX, maxY - minY) <= 0) {
        triangleCount = 0;
        return false;
    }

    Canvas* picture = draw ? gTriangulatePicture : nullptr;
    if (picture && setPictureScale) {
        picture->setScaleLeft(-0.1);
        picture->setScaleTop(1.1);
        picture->setScaleWidth(1.2);
        picture->setScaleHeight(-1.2);
    }
    st.insertTable.assign(need, 0);
    st.dropped.assign(need, 0);
    st.hull.assign(need + 1, 0);
    st.draw = draw && picture;
    st.edgeColour = edgeColour;
    st.fillColour = fillColour;
    if (picture) picture->setForeColor(edgeColour);
    auto show = [&](const char* text) {
        if (stepText) stepText->showStepText(text);
    };
    // One step of repeated calls: false when the user cancelled.
    auto runStep = [&](auto&& call) {
        bool done = false;
        int last = -1, percent = 0;
        while (!done) {
            call(percent, done);
            if (progress) {
                if (percent != last) {
                    last = percent;
                    progress->setPercentage(percent);
                }
                if (progress->cancelRequested()) return false;
            }
        }
        return true;
    };

    bool built;
    if (inHouse) {
        show("Triangulating - Working out Convex Hull");
        std::vector<std::int16_t> sectors(need);
        std::vector<double> tangents(need);
        bool done = false;
        while (!done)
            CalculateConvexHull32(X, Y, Z, n, picture, st.draw, edgeColour, st.hull, st.hullCount, done, sectors,
                                  tangents);
        built = st.hullCount >= 3 && st.hullCount <= n && hullHasAreaTriangulationDriver(X, Y, st.hull, st.hullCount);
    } else {
        std::vector<std::int32_t> segments;
        TriangulateExternal32(X, Y, Z, n, tri, adj, triangleCount, segments, 0);
        built = triangleCount >= 1 && networkArea2(X, Y, tri, triangleCount) > 0;
        if (built) {
            layers.assign(static_cast<std::size_t>(triangleCount) + 1, 1);
            flags.assign(static_cast<std::size_t>(triangleCount) + 1, -1);
            layers[0] = 0;
            flags[0] = 0;
        }
    }
    if (!built) {
        int withLevels = 0;
        for (std::int32_t i = 1; i <= n && withLevels < 3; ++i)
            if (Z[i] != kNoLevel) ++withLevels;
        if (!gLogSectionErrors)
            ui().msgBox("Couldn't triangulate these points" + gCrLf +
                            (withLevels < 3 ? "Require at least three points with valid levels."
                                            : "All the points lie on a line."),
                        vbOKOnly);
        triangleCount = 0;
        return false;
    }

    if (inHouse) {
        triangleCount = 0;
        show("Triangulating - Working out Triangles");
        if (progress) progress->beginStep();
        bool succeeded = true;
        const bool finished = runStep([&](int& percent, bool& done) {
            CalculateTriangles32(X, Y, Z, st.insertTable, st.dropped, n, picture, 0, 0, st.draw, edgeColour, st.hull,
                                 st.hullCount, tri, adj, flags, layers, triangleCount, percent, done, succeeded);
        });
        if (!finished) return false;
        if (!succeeded) {
            triangleCount = 0;
            return false;
        }
    }
    if (progress) {
        if (progress->cancelRequested()) return false;
        progress->endStep();
    }
    if (layers.size() < static_cast<std::size_t>(triangleCount) + 1) layers.resize(static_cast<std::size_t>(triangleCount) + 1);

    if (!applyBreakLines || recordCount <= 0) {
        flagsBySideLimit(X, Y, tri, flags, triangleCount, longestSide);
        message.clear();
        return !st.abort;
    }

    st.breakLineCounter = 0;
    show("Triangulating - Applying Break Lines");
    if (progress) progress->beginStep();
    if (!runStep([&](int& percent, bool& done) {
            AddBreaklines(X, Y, Z, tri, adj, triangleCount, records, recordCount, percent, done);
        }))
        return false;
    if (progress) {
        if (progress->cancelRequested()) return false;
        progress->endStep();
    }
    if (!applyBoundaries) {
        flagsBySideLimit(X, Y, tri, flags, triangleCount, longestSide);
        message.clear();
        return !st.abort;
    }
    st.boundaryCounter = 0;
    show("Triangulating - Setting Contour Boundaries");
    if (progress) progress->beginStep();
    const bool boundariesFinished = runStep([&](int& percent, bool& done) {
        ApplyBoundaries(X, Y, Z, tri, adj, flags, longestSide, triangleCount, records, recordCount, percent, done);
    });
    if (!boundariesFinished || st.abort) clearBoundaryMarks(tri, triangleCount);
    if (!boundariesFinished) {
        st.abort = true;
        return false;
    }
    if (progress) {
        if (progress->cancelRequested()) return false;
        progress->endStep();
    }
    message.clear();
    return !st.abort;
}

}  // namespace fluvanta::ground
