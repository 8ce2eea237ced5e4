#pragma once
// Collecting the points where a straight section line crosses a ground
// model's triangles into a running point list.
//
// The model section itself (cutting the triangles along the line) belongs to
// the ground-model sections; this is the step that follows it: the crossings,
// each with its signed distance from the section's centre, are taken in order
// of that distance, those within half the section's length are kept, and a
// crossing already in the list (within 0.0005 in easting, northing and level)
// is not added again, so sectioning the same line twice adds nothing.
#include <cstdint>
#include <functional>
#include <vector>

namespace fluvanta {

struct SectionCrossing {
    double dist = 0.0;  // signed distance from the section's centre along the line
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Tolerance within which a crossing repeats a listed point, on every axis.
inline constexpr double SECTION_POINT_MATCH = 0.0005;
// A crossing no farther than this beyond the half length lies at the end of
// the section: its distance, worked out from coordinates, carries their
// rounding, and an end drawn onto the model's edge keeps its point.
inline constexpr double SECTION_END_REACH = 1e-7;

// Adds the crossings with |dist| <= halfLength (within SECTION_END_REACH), in ascending order of dist
// (equal distances keep their order), to points 1..count of X, Y, Z (index n
// holds point n). The lists grow in whole blocks of 100 as needed, keeping
// their contents; count is increased by the points added.
void AddSectionCrossings(std::vector<SectionCrossing> crossings, double halfLength,
                         std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                         int32_t& count);

// The model section itself, as the ground-model sections code provides it:
// cuts the model's triangles along the straight line through (centreE,
// centreN) on `lineBearing` and returns every crossing, its dist signed along
// that bearing from the centre (positive ahead). Crossings farther than
// halfLength from the centre may be dropped.
using ModelSectionSource = std::function<std::vector<SectionCrossing>(
    double centreE, double centreN, double lineBearing, double halfLength)>;

// Adds the points where the straight section from (E1, N1) to (E2, N2) crosses
// a ground model's triangles to points 1..count of X, Y, Z, in order from the
// first point towards the second, skipping any already listed (as
// AddSectionCrossings). The section is taken about the middle of the two
// points, half their distance either way. An empty source adds nothing.
void ModelSectionBetweenPoints(double E1, double N1, double E2, double N2, const ModelSectionSource& takeSections,
                               std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                               int32_t& count);

}  // namespace fluvanta
