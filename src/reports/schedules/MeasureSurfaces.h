#pragma once
// What the schedules and the measure report ask of the ground models: the
// level of a model at a point (from the triangle that holds it), the level
// extended past a model's edge, and the excavation volume between a plan
// triangle at a base level and a model's surface, cut by the triangles of
// the model.
//
// These are the ground models' own services (ground/sections, ground/levels):
// the level in the triangle that holds a point, the Near Level beyond a
// model's edge, the excavation model of a plan triangle (method 2: each
// piece within one model triangle) and the volume between two planar
// surfaces. The reports reach them through ExcavationSurfaces, so that a
// test can put a stand-in in their place (ExcavationSurfacesOverride).
//
// Conventions: levels in metres, -999 when not known; a model record with
// no triangles stands for no model; surface numbers 0..255, the triangle
// layers of the model; a model's dip is a depth below its surface,
// subtracted from levels when dips apply.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ground/models/ModelRecord.h"

namespace fluvanta::reports {

using ground::ModelRecord;

inline constexpr double kNoModelLevel = -999.0;

// The level of the model at (x, y) on the plane of the triangle that holds
// it; `triangle` becomes that triangle (0 when none). -999 when no triangle
// holds the point (or the record has none).
double ModelLevelAtPoint(double x, double y, const ModelRecord& model, std::int32_t& triangle);

// The surface number of a triangle (0 for triangle 0 or beyond the table),
// its dip and its name.
std::int16_t SurfaceOfTriangle(const ModelRecord& model, std::int32_t triangle);
double DipOfSurface(const ModelRecord& model, std::int16_t surface);
std::string SurfaceName(const ModelRecord& model, std::int16_t surface);
// The highest surface number the model's triangles use (0 without a model).
std::int16_t HighestSurface(const ModelRecord& model);
bool ModelHasPoints(const ModelRecord& model);

// One corner of a plan triangle with a level.
struct PlanCorner {
    double x = 0, y = 0, z = 0;
};

// A piece of a plan triangle that lies on one triangle of a model: its
// corners with the base level (the plan triangle's plane there), the model's
// level at each corner, and the surface number of the model triangle under it.
struct ExcavationPiece {
    std::array<PlanCorner, 3> base;
    std::array<double, 3> model{};
    std::int16_t surface = 0;
};

class ExcavationSurfaces {
public:
    virtual ~ExcavationSurfaces() = default;
    // The level of the model at a point beyond its edge (from the plane of
    // the nearest boundary triangle); -999 when none. `triangle`: the one used.
    virtual double levelBeyondEdge(const ModelRecord& model, double x, double y, std::int32_t& triangle) = 0;
    // The plan triangle cut into pieces that each lie on one triangle of the
    // model, levels past the model's edge by the Near Level choice. A model
    // without triangles gives the triangle itself on surface 1 with the
    // model levels equal to the base levels.
    virtual void excavationPieces(const std::array<PlanCorner, 3>& triangle, const ModelRecord& model,
                                  std::vector<ExcavationPiece>& pieces) = 0;
    // Over one piece, the volume where the model lies at or below the base
    // (fill) and above it (cut), split where the two cross. A -999 at any
    // corner of either gives no volume.
    virtual void volumeBetween(const ExcavationPiece& piece, double& fill, double& cut) = 0;
    // Triangles over a set of plan points (points within 0.0001 of an
    // earlier one dropped), each corner with its point's level.
    virtual void triangulate(const std::vector<PlanCorner>& points,
                             std::vector<std::array<PlanCorner, 3>>& triangles) = 0;
};

// A plan triangle smaller than this (square metres) that the ground models
// cannot cut is a sliver with nothing to dig; a larger one is an error.
inline constexpr double kSmallestExcavatedArea = 1e-6;

// The ground models' services behind the interface. excavationPieces raises
// a run-time error when a triangle of some area cannot be cut by the model
// (a damaged model), so that its row is reported, never summed short.
class GroundExcavationSurfaces : public ExcavationSurfaces {
public:
    double levelBeyondEdge(const ModelRecord& model, double x, double y, std::int32_t& triangle) override;
    void excavationPieces(const std::array<PlanCorner, 3>& triangle, const ModelRecord& model,
                          std::vector<ExcavationPiece>& pieces) override;
    void volumeBetween(const ExcavationPiece& piece, double& fill, double& cut) override;
    void triangulate(const std::vector<PlanCorner>& points,
                     std::vector<std::array<PlanCorner, 3>>& triangles) override;
};

// The service the reports use: a stand-in a test installed, else the ground
// models' own.
inline ExcavationSurfaces* gExcavationSurfacesOverride = nullptr;
ExcavationSurfaces& Excavation();

// The level of a model at a point, extended past its edge when no triangle
// holds it (levelBeyondEdge). With `dips`, the
// dip of the triangle's surface is taken off whenever a triangle was found.
double ModelLevelWithExtension(double x, double y, const ModelRecord& model, bool dips, std::int32_t& triangle);

// Installs a service for the life of the guard (tests, the volume code).
class ExcavationSurfacesOverride {
public:
    explicit ExcavationSurfacesOverride(ExcavationSurfaces& s) : previous_(gExcavationSurfacesOverride) {
        gExcavationSurfacesOverride = &s;
    }
    ~ExcavationSurfacesOverride() { gExcavationSurfacesOverride = previous_; }
    ExcavationSurfacesOverride(const ExcavationSurfacesOverride&) = delete;
    ExcavationSurfacesOverride& operator=(const ExcavationSurfacesOverride&) = delete;

private:
    ExcavationSurfaces* previous_;
};

}  // namespace fluvanta::reports
