#pragma once
// The level of a background ground model at a plan point: the one question
// the network asks of the surface-level code. Until that code installs a
// provider, every question is answered "no model" - never with a made-up
// level.
//
// Models are numbered as the main window's list of background models shows
// them (1-based). Levels are in metres.
#include <string>

namespace fluvanta::ground {

// What to do with a point that lies in no triangle of the model.
enum class BeyondBoundary {
    Ignore,        // no level
    Extend,        // extend the model by the level rules of the surface code
    NearestPlane,  // the plane of the nearest triangle, extended to the point
    StoredOption,  // as the program's stored choice for points beyond a model
                   // says (the Point Beyond Model Boundary options); a provider
                   // without such a choice answers OffModel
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
    // The level at a point. A provider asked to Extend remembers Extend as
    // the program's choice for points beyond a model, as the Shift command
    // has always left it.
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
