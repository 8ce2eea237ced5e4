#pragma once
// A chamber (a node of the network) as the measure report sees it: its plan
// position with its cover level, its invert depth, a working bearing and its
// library definition. It answers where a pipe meets the inner and the outer
// face of its wall at invert level, and the volume of ground dug out for it
// down to a formation level, against a ground model and split by the
// surfaces of a location model.
//
// Outline: from the definition's length L (mhLength, north-south), width W
// (mhWidth, east-west) and wall t (mhWallWidth) about the position (E, N):
//   L <= 0: none;
//   W > 0: the rectangle E +- (W/2 + t) by N +- (L/2 + t), on the grid axes
//          (neither the bearing nor the node's rotation turns it);
//   W <= 0: a circle of radius L/2 + t, drawn through points at one-degree
//          steps about the centre (the centre taken as a point as well).
//
// Bearings are whole-circle, radians, clockwise from north. Levels in metres.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "reports/schedules/MeasureSurfaces.h"
#include "sections/long/PointRecords.h"

namespace fluvanta::reports {

// Volumes by surface number 0..255 of a location model.
using SurfaceVolumes = std::vector<double>;
inline SurfaceVolumes EmptySurfaceVolumes() { return SurfaceVolumes(256, 0.0); }

class Manhole {
public:
    std::shared_ptr<Coordinate> position;  // easting, northing, cover level
    double brg = 0;

    // Position (east, north, cover level), the invert depth (its absolute
    // value is kept), the working bearing and the definition (copied; none
    // leaves the chamber without one).
    void initialise(double east, double north, double coverLevel, double invertDepth, double bearing,
                    const ManholeDetails* definition);
    // Where a pipe along brg meets the inner face (L/2 from the centre) or the
    // outer face of the wall (L/2 + t), at the invert level. Nothing while
    // the chamber is not initialised.
    std::optional<Coordinate> InvertPosition() const;
    std::optional<Coordinate> InvertPositionVol() const;
    void tearDown();
    bool initialised() const { return initialised_; }
    // The definition's length and wall width; 0 without a definition.
    double Length() const;
    double wallwidth() const;
    const ManholeDetails* definition() const { return hasDefinition_ ? &definition_ : nullptr; }

    // The excavation volume of the chamber down to formationLevel against
    // measuredModel (dips taken off its levels with applyDip), the cut of
    // each piece also added to locationVolumes at the location model's
    // surface under it (surface 1 everywhere without a location model);
    // fillFound: the model lies at or below the formation somewhere. A
    // round chamber counts only the pieces on a surface of the measured
    // model above 0; a rectangular one counts every piece. A chamber of length 0 gives
    // 0 and adds nothing; a chamber without a definition raises error 91.
    // An outline that lies wholly on both models' surfaces, with the ground
    // well above the formation, is cut straight from the model triangles
    // under it (ConvexExcavation.h); any other goes through the excavation
    // surfaces (Excavation()), as does every chamber while a stand-in is
    // installed.
    double ChamberVolume(const ModelRecord& measuredModel, const ModelRecord& locationModel,
                         SurfaceVolumes& locationVolumes, bool applyDip, bool& fillFound, double formationLevel) const;

    // The lowest level of either model over the outline's points (corners of
    // a rectangle; centre and circle points of a circle), starting from the
    // cover level; a level only the extension beyond a model's edge gives
    // counts too. Ties keep the first. lowestModel 1 or 2.
    void LowestOutlineLevel(const ModelRecord& firstModel, const ModelRecord& secondModel, double& lowestEasting,
                            double& lowestNorthing, double& lowestLevel, std::int32_t& lowestTriangle,
                            std::int16_t& lowestModel) const;

    // The outline's plan points (see above); empty for L <= 0.
    std::vector<PlanCorner> OutlinePoints() const;

private:
    double invertDepth_ = 0;
    ManholeDetails definition_;
    bool hasDefinition_ = false;
    bool initialised_ = false;
};

// The volume step shared by the chamber and the trench: each plan triangle
// (corners at their base levels) is cut by the location model, each piece
// again by the measured model; the cut is summed and added to the location
// surfaces. Returns the total. skipSurfaceZero: a piece over a measured
// triangle of surface number 0 or less adds nothing, cut or fill (round
// chambers and straight trenches measure so).
double ExcavationVolume(const std::vector<std::array<PlanCorner, 3>>& triangles, const ModelRecord& measuredModel,
                        const ModelRecord& locationModel, SurfaceVolumes& locationVolumes, bool applyDip,
                        bool& fillFound, bool skipSurfaceZero);

}  // namespace fluvanta::reports
