#pragma once
// What the sections through a ground model share: the section list, the
// crossing of the section line with one triangle edge, the recording of a
// crossing with its level, and the slow scan of every triangle.
//
// A section line is a centre point C and a direction (a whole-circle
// bearing); distances along it are signed: positive for a crossing that lies
// ahead of C in the direction, negative behind. A model transform (origin
// and scale, identity by default) maps model coordinates to the coordinates
// of the results.
//
// Model: flat view (ModelView.h) - the split arrays of a loaded model are
// viewed the same way, element n at index n.
#include <cstdint>
#include <vector>

#include "ground/models/ModelView.h"

namespace fluvanta::ground {

struct SectionTransform {
    double originE = 0, originN = 0, scale = 1;
};

// The crossings of a section: element i (1..count) holds the signed distance
// from the centre, the level, the (transformed) easting and northing and a
// flag (always 0). `halfLength` (not 0) bounds the crossings recorded.
struct SectionList {
    std::vector<double> dist, z, x, y;
    std::vector<std::int16_t> flag;
    std::int32_t count = 0;
    double halfLength = 0;

    // Ten empty elements, count 0 (half length kept).
    void reset();
    void add(double d, double level, double e, double n);
    // Exchanges elements i and j in all lists.
    void swap(std::int32_t i, std::int32_t j);
    // Sorts elements 1..count by distance, ascending; equal distances keep
    // their order.
    void sortByDistance();
};

// A start of a walk along the section: the triangle entered and its entry
// edge, the crossing (model coordinates) and its distance, and the triangle
// left behind with the edge crossed in it (0 when none).
struct SectionStart {
    std::int32_t tri = 0;
    int edge = 0;
    double E = 0, N = 0, d = 0;
    std::int32_t prevTri = 0;
    int prevEdge = 0;
};

// The crossing of the line through C in `direction` with the edge A-B
// (LineSegmentCrossing, LineCrossings.h); its distance is the distance from
// C to the crossing (both transformed), negative when the crossing lies
// behind C - the bearings compared round the full turn, so a line due north
// is signed like any other. Returns `missed`; on a miss the outputs are left
// as they were.
bool SectionEdgeCrossing(const SectionTransform& tf, double aE, double aN, double bE, double bN, double cE, double cN,
                         double direction, double& E, double& N, double& distance);

// Records a crossing: refused beyond the list's half length (unless that is
// 0; one within SECTION_END_REACH of it lies at the end and is kept); its
// level interpolated along the edge that holds it (edge prevEdge of prevTri
// when prevTri is above 0, else edge `edge` of `tri`); added only when
// `collect`.
void AddSectionPoint(SectionList& list, bool collect, const ModelView& model, const SectionTransform& tf, double d,
                     double E, double N, std::int32_t prevTri, int prevEdge, std::int32_t tri, int edge);

// Every edge of every triangle with surface (flag not 0), in number order,
// crossed with the line and recorded. An edge shared by two such triangles is
// recorded twice; the hand-over of the section drops the repeat.
void SectionByTriangleScan(SectionList& list, bool collect, const ModelView& model, const SectionTransform& tf,
                           double cE, double cN, double direction);

// Point n has a level (not -999 within 0.0001).
bool PointHasLevel(const ModelView& model, std::int32_t n);

}  // namespace fluvanta::ground
