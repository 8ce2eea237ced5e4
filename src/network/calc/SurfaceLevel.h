#pragma once
// The level of a background ground model at a plan point: the one question
// the network asks of the surface-level code. Until that code installs a
// provider, every question is answered "no model" - never with a made-up
// level.
//
// Models are numbered as the main window's list of background models shows
// them (1-based). Levels are in metres.
#include <array>
#include <cstdint>
#include <string>

namespace fluvanta::ground {

// The program's settings for points beyond a model's boundary, kept for the
// whole run: element 0 "Apply Dip" (0 off, -1 on); element 1 the remembered
// option for a point that lies off a model (negative: ask the user; else one
// of the options below). Element 1 starts at 0 (Ignore). Shift Selected
// stores Extend Tri there when it extends a point.
enum ExtendOption : std::int16_t {
    kExtendAsk = -1,
    kExtendIgnore = 0,
    kExtendTri = 1,
    kExtendSlope = 2,
    kExtendNearLevel = 3,
    kExtendManual = 4,
    kExtendCancelRun = 5,
};
inline std::array<std::int16_t, 2> gExtendOptions{0, kExtendIgnore};
inline void ResetExtendOptions() { gExtendOptions = {0, kExtendIgnore}; }

// What to do with a point that lies in no triangle of the model.
enum class BeyondBoundary {
    Ignore,        // no level
    Extend,        // extend the model by the level rules of the surface code
                   // (the remembered option, gExtendOptions[1])
    NearestPlane,  // the plane of the nearest triangle, extended to the point
    StoredOption,  // as the program's stored choice for points beyond a model
                   // says (the Point Beyond Model Boundary options, asking
                   // the user when that choice is negative); a provider
                   // without such a choice answers OffModel
    NearLevel,     // the level of the nearest point of the model's edge
};

enum class LevelStatus {
    Found,            // `level` holds the level
    OffModel,         // the point lies beyond the model and no level results
    NotTriangulated,  // the model has no triangles
    NoModel,          // no such model, or no provider of levels installed
};

struct SurfaceLevel {
    LevelStatus status = LevelStatus::NoModel;
    double level = 0;  // meaningful only when status is Found
    bool found() const { return status == LevelStatus::Found; }
};

class SurfaceLevelProvider {
public:
    virtual ~SurfaceLevelProvider() = default;
    // NoModel, NotTriangulated or Found (level 0) for the model itself.
    virtual LevelStatus modelStatus(int modelIndex) const = 0;
    // The level at a point; `beyond` says what to do when it lies off the
    // model (Extend follows the remembered option, gExtendOptions[1]).
    virtual SurfaceLevel levelAt(int modelIndex, double easting, double northing, BeyondBoundary beyond) = 0;
    // The model's name for messages ("" when unknown).
    virtual std::string modelName(int /*modelIndex*/) const { return {}; }
};

// The installed provider (not owned); null: none, every answer is NoModel.
inline SurfaceLevelProvider* gSurfaceLevelProvider = nullptr;

inline LevelStatus ModelStatus(int modelIndex) {
    return gSurfaceLevelProvider ? gSurfaceLevelProvider->modelStatus(modelIndex) : LevelStatus::NoModel;
}

inline SurfaceLevel LevelAtPoint(int modelIndex, double easting, double northing, BeyondBoundary beyond) {
    if (!gSurfaceLevelProvider) return {};
    return gSurfaceLevelProvider->levelAt(modelIndex, easting, northing, beyond);
}

// Installs a provider for the life of the guard (tests, the surface code).
class SurfaceLevelOverride {
public:
    explicit SurfaceLevelOverride(SurfaceLevelProvider& p) : previous_(gSurfaceLevelProvider) {
        gSurfaceLevelProvider = &p;
    }
    ~SurfaceLevelOverride() { gSurfaceLevelProvider = previous_; }
    SurfaceLevelOverride(const SurfaceLevelOverride&) = delete;
    SurfaceLevelOverride& operator=(const SurfaceLevelOverride&) = delete;

private:
    SurfaceLevelProvider* previous_;
};

}  // namespace fluvanta::ground
