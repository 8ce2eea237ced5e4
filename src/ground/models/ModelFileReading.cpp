#include "ground/models/ModelFileReading.h"

#include "app/filedialog/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/models/PresentationFile.h"
#include "ground/models/TriangleFileReader.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContext = "Reading Second Model";

// Empties triangles that name points or neighbours the model does not have;
// the number emptied.
std::int32_t dropBrokenTriangles(const ModelReadTarget& t) {
    std::int32_t broken = 0;
    for (std::int32_t i = 1; i <= t.triangleCount; ++i) {
        TriSlots& v = t.tri[i];
        TriSlots& n = t.adj[i];
        bool bad = false;
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 1 || v[k] > t.pointCount) bad = true;
            if (n[k] > t.triangleCount) n[k] = 0;
            if (n[k] < 0) n[k] = 0;
        }
        if (bad && !(v[0] == 0 && v[1] == 0 && v[2] == 0 && t.flags[i] == 0)) ++broken;
        if (bad) {
            v = TriSlots{};
            t.flags[i] = 0;
        }
    }
    return broken;
}

bool hullHasArea(const SplitArray<double>& X, const SplitArray<double>& Y, const HullList& hull, std::int32_t count) {
    long double a = 0;
    for (std::int32_t k = 2; k < count; ++k) {
        const std::int32_t o = hull[1], p = hull[static_cast<std::size_t>(k)], q = hull[static_cast<std::size_t>(k + 1)];
        a += ((long double)X[p] - X[o]) * ((long double)Y[q] - Y[o]) - ((long double)X[q] - X[o]) * ((long double)Y[p] - Y[o]);
    }
    return a > 0;
}

// Triangulates the points of the target; false when the run failed or was
// cancelled (`cancelled` tells which).
bool triangulate(ModelReadTarget& t, ProgressScope& progress, bool& cancelled) {
    const std::int32_t n = t.pointCount;
    const std::int32_t lastBlock = LastBlockFor(2 * n);
    t.tri.redim(lastBlock);
    t.adj.redim(lastBlock);
    t.flags.redim(lastBlock);
    t.layers.redim(lastBlock);
    HullList hull(static_cast<std::size_t>(n) + 3, 0);
    SplitArray<std::int16_t> sectors(LastBlockFor(n + 2));
    SplitArray<double> tangents(LastBlockFor(n + 2));
    std::int32_t hullCount = 0;
    bool done = false;
    progress.update("Modelling - working out the convex hull", 0);
    while (!done) CalculateConvexHull(t.X, t.Y, t.Z, n, nullptr, false, 0, hull, hullCount, done, sectors, tangents);
    if (hullCount < 3 || hullCount > n || !hullHasArea(t.X, t.Y, hull, hullCount)) {
        ui().msgBox("Couldn't triangulate these points" + gCrLf + "All the points lie on a line.", vbOKOnly + vbExclamation,
                    "Zentora");
        return false;
    }
    SplitArray<std::int16_t> insert(LastBlockFor(n));
    std::int32_t count = 0;
    int percent = 0, shown = -1;
    bool succeeded = true;
    done = false;
    progress.update("Modelling - inserting the points", 0);
    while (!done) {
        CalculateTriangles(t.X, t.Y, t.Z, insert, n, nullptr, 0, 0, false, 0, hull, hullCount, t.tri, t.adj, t.flags,
                           t.layers, count, percent, done, succeeded);
        if (percent != shown) {
            shown = percent;
            if (progress.update(percent)) {
                cancelled = true;
                return false;
            }
        }
    }
    if (!succeeded) return false;
    t.triangleCount = count;
    for (std::int32_t i = 1; i <= count; ++i) t.flags[i] = -1;
    t.maxLayer = 1;
    return true;
}

}  // namespace

ModelReadTarget ReadingBuffers() {
    return ModelReadTarget{gModelX,   gModelY,        gModelZ,         gModelLabels,  gModelNumPts,   gModelTri,
                           gModelAdj, gModelTriFlags, gModelTriLayers, gModelNumTris, gModelMaxLayer, gModelPointRecs};
}

bool ReadModelFile(std::string fileName) {
    gModelNumPts = 0;
    gModelNumTris = 0;
    const std::string upper = UCase(fileName);
    const std::size_t tri = upper.find(".TRI");
    if (tri != std::string::npos) fileName = fileName.substr(0, tri) + ".GPF";
    if (UCase(fileName).find(".GPF") == std::string::npos) return false;
    if (!FileExists(ResolvePath(fileName))) {
        ui().msgBox("Can't read in model file " + fileName + "\r" + "Can't find file - " + fileName, vbOKOnly);
        return false;
    }
    ResetModelReadingBuffers();
    bool success = false;
    ReadSecondModel(fileName, ReadingBuffers(), success);
    std::array<std::int16_t, kSurfaceCount> numbers{};
    ReadPresentationFile(fileName, gSurfaces, numbers);
    return !fileName.empty();
}

void ReadSecondModel(std::string& fileName, ModelReadTarget target, bool& success) {
    if (fileName.empty()) return;
    for (;;) {
        try {
            const std::size_t dot = fileName.rfind('.');
            std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
            std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
            const std::string upperExt = UCase(extension);
            const std::string kind = (upperExt == "GPF" || upperExt == "PDF") ? upperExt : "GPF";
            if (upperExt == "TRI") extension = kind;
            fileName = stem + "." + extension;
            if (!FileExists(ResolvePath(fileName))) {
                ui().msgBox("Cannot read in Model." + gCrLf + "The file " + UCase(fileName) + " does not exist.", vbOKOnly);
                fileName.clear();
                return;
            }
            const std::string triangleFile = stem + ".TRI";
            const bool hasTriangles = FileExists(ResolveModelFileName(triangleFile, "TRI"));
            bool modelIt = false;
            if (!hasTriangles) {
                const int answer = ui().msgBox(
                    "This survey has not been modelled." + gCrLf + "Do you want to model it ?",
                    vbYesNoCancel + vbQuestion, "Read Second Model");
                if (answer == vbCancel) {
                    fileName.clear();
                    return;
                }
                modelIt = answer == vbYes;
            }
            BusyCursor busy;
            ProgressScope progress("Reading " + FileNameFromPath(fileName), true);
            if (kind == "GPF") {
                ReadCoordinateFile(fileName, target.labels, target.X, target.Y, target.Z, target.pointCount,
                                   target.records, success, &progress);
                if (progress.cancelled()) {
                    fileName.clear();
                    return;
                }
            }
            target.triangleCount = 0;
            if (!hasTriangles && modelIt) {
                int withLevels = 0;
                for (std::int32_t i = 1; i <= target.pointCount && withLevels < 3; ++i)
                    if (target.Z[i] != kNoLevel) ++withLevels;
                busy.release();
                if (target.pointCount > 2 && withLevels >= 3) {
                    bool cancelled = false;
                    if (!triangulate(target, progress, cancelled)) {
                        fileName.clear();
                        target.triangleCount = 0;
                        return;
                    }
                } else {
                    fileName.clear();
                    ui().msgBox("The selected file contains less than 3 points with valid levels and could not be "
                                "triangulated.",
                                vbOKOnly + vbExclamation, "Zentora");
                    return;
                }
            } else if (hasTriangles) {
                ReadTriangleFile(triangleFile, target.tri, target.adj, target.flags, target.triangleCount,
                                 target.maxLayer, &progress);
                if (progress.cancelled()) {
                    fileName.clear();
                    target.triangleCount = 0;
                    return;
                }
                const std::int32_t broken = dropBrokenTriangles(target);
                if (broken > 0)
                    ui().msgBox(std::to_string(broken) + " triangles of " + FileNameFromPath(triangleFile) +
                                    " name points or triangles the model does not have." + gCrLf +
                                    "They are left out of the model.",
                                vbOKOnly + vbExclamation);
            }
            if (target.triangleCount >= 1) {
                target.layers.redim(target.tri.lastBlock());
                for (std::int32_t i = 1; i <= target.triangleCount; ++i) {
                    std::int16_t& f = target.flags[i];
                    if (f > 0) {
                        target.layers[i] = f;
                        f = -1;
                    } else {
                        target.layers[i] = f < 0 ? gDefaultTriFlag[0] : gDefaultTriFlag[1];
                    }
                }
            }
            return;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, kContext));
            if (a == ErrorAnswer::Retry) continue;
            if (a == ErrorAnswer::Leave) fileName.clear();
            return;
        }
    }
}

}  // namespace fluvanta::ground
