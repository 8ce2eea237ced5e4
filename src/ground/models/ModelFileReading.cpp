#include "ground/models/ModelFileReading.h"

#include <new>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/models/PresentationFile.h"
#include "ground/models/TriangleFileReader.h"
#include "ground/triangulation/ConvexHull.h"
#include "ground/triangulation/IncrementalTriangulation.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/LargePages.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextModelFileReading = "Reading Second Model";

// What the reading was doing, for the message when memory runs out.
enum class ReadStage { Points, Triangles, Triangulating, Layers };

// The message when memory ran out while reading or modelling a survey: what
// was being done, with the counts, and that no model was made.
std::string notEnoughMemoryMessage(ReadStage stage, const std::string& fileName, const ModelReadTarget& t) {
    const std::string name = UCase(FileNameFromPath(fileName));
    const std::string points = Format(t.pointCount, "#,##0");
    std::string what;
    switch (stage) {
    case ReadStage::Points:
        what = "Not enough memory to read the points of " + name + "." + gCrLf + points + " points were read.";
        break;
    case ReadStage::Triangles:
        what = "Not enough memory to read the triangles of " + name + " (" + points + " points)." + gCrLf +
               Format(t.triangleCount, "#,##0") + " triangles were read.";
        break;
    case ReadStage::Triangulating:
        what = "Not enough memory to triangulate the " + points + " points of " + name + " (about " +
               Format(2.0 * t.pointCount, "#,##0") + " triangles).";
        break;
    case ReadStage::Layers:
        what = "Not enough memory to hold the " + Format(t.triangleCount, "#,##0") + " triangles of " + name + ".";
        break;
    }
    return what + gCrLf + "No model was made.";
}

// The message when the coordinate file's reading stopped before its end: the
// model is made of the points read until then.
std::string pointsReadStoppedMessage(const std::string& fileName, std::int32_t pointCount) {
    const std::string name = UCase(FileNameFromPath(fileName));
    const std::string held = pointCount > 0 ? "The model holds only the " + Format(pointCount, "#,##0") +
                                                  (pointCount == 1 ? " point" : " points") + " read before it stopped."
                                            : "The model holds none of its points.";
    return "The reading of " + name + " stopped before the end of the file." + gCrLf + held;
}

// The point arrays down to the points read: the reader grows them ahead of
// the points, by up to twice what the file holds, and the triangles are made
// beside them. A few spare blocks (an eighth at most) are kept rather than
// copying every point to lose them.
void fitPointsRead(ModelReadTarget& t) {
    const std::int32_t lastBlock = LastBlockFor(t.pointCount);
    for (SplitArray<double>* a : {&t.X, &t.Y, &t.Z}) {
        if (a->lastBlock() <= lastBlock) continue;
        a->redimPreserve(lastBlock);
        std::vector<double>& v = a->storage();
        if (v.capacity() - v.size() > v.size() / 8) v.shrink_to_fit();
    }
    if (t.labels.lastBlock() > lastBlock) t.labels.shrinkTo(lastBlock);
    if (t.records.lastBlock() > lastBlock) t.records.shrinkTo(lastBlock);
}

// Every array of the target back to one empty block, counts 0.
void releaseTarget(ModelReadTarget& t) {
    t.X.reset();
    t.Y.reset();
    t.Z.reset();
    t.labels.reset();
    t.records.reset();
    t.tri.reset();
    t.adj.reset();
    t.flags.reset();
    t.layers.reset();
    t.pointCount = 0;
    t.triangleCount = 0;
}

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
    // Room for the 2n triangles n points make at most, taken up only as the
    // triangles are made: the memory in use grows with the network, and the
    // tables never move.
    const auto room = static_cast<std::size_t>(LastBlockFor(2 * n) + 1) * kSplitBlockSize;
    t.tri.reset();
    t.adj.reset();
    t.flags.reset();
    t.layers.reset();
    t.tri.storage().reserve(room);
    t.adj.storage().reserve(room);
    t.flags.storage().reserve(room);
    t.layers.storage().reserve(room);
    // The walk and the flips visit the tables all over: large pages spare
    // most of the page faults and address misses.
    AdviseLargePages(t.tri.storage().data(), room * sizeof(TriSlots));
    AdviseLargePages(t.adj.storage().data(), room * sizeof(TriSlots));
    AdviseLargePages(t.flags.storage().data(), room * sizeof(std::int16_t));
    AdviseLargePages(t.layers.storage().data(), room * sizeof(std::int16_t));
    // The hull list grows with the hull.
    HullList hull(1, 0);
    SplitArray<std::int16_t> sectors(LastBlockFor(n + 2));
    SplitArray<double> tangents(LastBlockFor(n + 2));
    std::int32_t hullCount = 0;
    bool done = false;
    progress.update("Modelling - working out the convex hull", 0);
    while (!done) CalculateConvexHull(t.X, t.Y, t.Z, n, nullptr, false, 0, hull, hullCount, done, sectors, tangents);
    // The hull's working arrays are done with before the triangles grow.
    sectors.reset();
    tangents.reset();
    if (hullCount >= 0 && static_cast<std::size_t>(hullCount) + 1 < hull.size()) {
        hull.resize(static_cast<std::size_t>(hullCount) + 1);
        hull.shrink_to_fit();
    }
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
    bool first = true;
    while (!done) {
        CalculateTriangles(t.X, t.Y, t.Z, insert, n, nullptr, 0, 0, false, 0, hull, hullCount, t.tri, t.adj, t.flags,
                           t.layers, count, percent, done, succeeded);
        if (first) {
            // The first call worked out the order of insertion; the lists
            // that took are let go before the triangles fill their tables.
            first = false;
            GiveBackFreedMemory();
        }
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
    // Only the name's own extension counts: a folder may hold ".tri" or
    // ".gpf" in its name.
    const auto hasExtension = [](const std::string& name, std::string_view ext) {
        return name.size() >= ext.size() && UCase(name.substr(name.size() - ext.size())) == ext;
    };
    if (hasExtension(fileName, ".TRI")) fileName = fileName.substr(0, fileName.size() - 4) + ".GPF";
    if (!hasExtension(fileName, ".GPF")) return false;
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
    ReadStage stage = ReadStage::Points;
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
                fitPointsRead(target);
                // A reading the user stopped part way (Cancel at a bad line, or
                // leaving after an error) still gives the model its points: say
                // that it holds no more than these.
                if (!success)
                    ui().msgBox(pointsReadStoppedMessage(fileName, target.pointCount), vbOKOnly + vbExclamation,
                                "Read Second Model");
            }
            target.triangleCount = 0;
            if (!hasTriangles && modelIt) {
                int withLevels = 0;
                for (std::int32_t i = 1; i <= target.pointCount && withLevels < 3; ++i)
                    if (target.Z[i] != kNoLevel) ++withLevels;
                busy.release();
                if (target.pointCount > 2 && withLevels >= 3) {
                    stage = ReadStage::Triangulating;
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
                stage = ReadStage::Triangles;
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
                stage = ReadStage::Layers;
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
        } catch (const std::bad_alloc&) {
            // What was read is let go first, so that the message can be shown.
            const std::string message = notEnoughMemoryMessage(stage, fileName, target);
            releaseTarget(target);
            success = false;
            fileName.clear();
            ui().msgBox(message, vbOKOnly + vbExclamation, "Read Second Model");
            return;
        } catch (const RuntimeError& e) {
            const ErrorAnswer a = toErrorAnswer(HandleError(e, kContextModelFileReading));
            if (a == ErrorAnswer::Retry) continue;
            if (a == ErrorAnswer::Leave) fileName.clear();
            return;
        }
    }
}

}  // namespace fluvanta::ground
