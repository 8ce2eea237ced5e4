#pragma once
// The feature legend of a custom banner: the survey feature definitions of
// the project (point features, line features or both) listed in a legend
// table that fills the legend box, in groups of four columns - symbol
// (a quarter of the group), code (0.3), layer name (0.4) and a gap (0.05).
// Entries fill each group from its bottom row up, points first, then lines.
#include <cstdint>
#include <string>
#include <vector>

#include "printing/banners/BannerDefinition.h"

namespace fluvanta {

class Canvas;

// How many column groups and rows a legend of `entryCount` entries takes:
// from 3 groups up, one more while entryCount / groups (rounded, halves to
// even) + 1 exceeds 15 rows.
void LegendGroupsAndRows(int entryCount, int& groupCount, int& legendRows);

// The feature lists a legend shows (definition indexes from 1). usedOnly:
// the features used on the plot, which are not gathered here (both lists
// stay empty).
void LegendEntries(std::int16_t legendKinds, bool usedOnly, std::vector<std::int16_t>& points,
                   std::vector<std::int16_t>& lines);

// Lays the legend out in the box (page twips, the corners in any order) and
// prints it on `target` (nullptr: the printer page). The plot transform is
// set to page twips while it prints and put back after. A layer index outside
// `layerNames` raises run-time error 9 to the caller.
void PrintFeatureLegend(Canvas* target, const BannerPlotFeature& entry, double x1, double y1, double x2, double y2,
                        std::int16_t legendKinds, const std::vector<std::string>& layerNames, bool usedOnly);

// The symbols of the last legend table laid out, once per legend box, on a
// preview picture.
void PrintLegend(Canvas& preview, const std::vector<BannerPlotFeature>& plotFeatures);

}  // namespace fluvanta
