#pragma once
// The ground profile of a model between two plan points, handed over as
// points appended to a caller's lists.
//
// Both take the section about the middle of the two points, half their
// distance either way (TakeSections.h), then append its crossings that lie
// between the points, in order along the line, leaving out any within 0.0005
// in easting, northing and level of a point already in the lists
// (AddSectionCrossings, network/worksheets/SectionPoints.h) - the lists'
// earlier points and the ones just added alike.
//
// - SectionBetweenPoints32 (a model held in flat arrays): the points run from
//   the second point towards the first. T is the caller's start triangle for
//   the location of the middle, and comes back as the triangle holding it (0
//   off the model); consecutive calls hand it on. Reset forgets it and the
//   remembered boundary edge first.
// - ModelSectionSourceOf: the model section that ModelSectionBetweenPoints
//   (SectionPoints.h) takes, for a model held in split arrays: points from
//   the first point towards the second.
//
// Lists are 1-based (element 0 unused); counts are 32-bit.
#include <cstdint>
#include <vector>

#include "ground/models/ModelView.h"
#include "network/worksheets/SectionPoints.h"

namespace fluvanta::ground {

void SectionBetweenPoints32(double x1, double y1, double x2, double y2, const ModelView& model,
                            std::vector<double>& outX, std::vector<double>& outY, std::vector<double>& outZ,
                            std::int32_t& count, std::int32_t& T, bool reset);

// The section source over `model` (which must outlive the source).
ModelSectionSource ModelSectionSourceOf(const ModelView& model);

}  // namespace fluvanta::ground
