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

// Adds the crossings with |dist| <= halfLength, in ascending order of dist
// (equal distances keep their order), to points 1..count of X, Y, Z (index n
// holds point n). The lists grow in whole blocks of 100 as needed, keeping
// their contents; count is increased by the points added.
void AddSectionCrossings(std::vector<SectionCrossing> crossings, double halfLength,
                         std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                         int32_t& count);

}  // namespace fluvanta
