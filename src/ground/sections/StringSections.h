#pragma once
// Sections along the horizontal alignment of an alignment string (the string
// slots of ground/alignment/StringSlots.h), and the crossings of a line with
// a transition element of a string.
//
// A string slot's horizontal rows make its elements: element k runs from row
// k to row k + 1 (chainages horzChainage(k) .. horzChainage(k + 1)); it is a
// transition when horzTransition(k) is not 0, else an arc when horzRadius(k)
// is not 0 (positive: turning clockwise), else a straight. A transition's
// geometry is measured from its origin, horzStartChainage(k), where its
// curvature is zero, at the row's point and bearing.
//
// The section of a model (flat view of its split arrays, ModelView.h) along
// a string is a list of plan points with levels: the string's start (when
// it lies on a triangle with surface), every crossing of the string with a
// triangle edge, and its end, in order along the string - except the
// crossings of a curved element whose two ends both lie off the model, which
// come in triangle order. Straight elements are sectioned as straight lines
// (ModelSectionBetweenPoints, SectionBetweenPoints.h); arcs and transitions
// are followed from triangle to triangle, the crossings of each triangle's
// edges with the curve found by IntersectLineWithArc and
// LineTransitionCrossings. A curve that leaves the model between two ends
// on it is followed to where it leaves, then from its end backwards to
// where it comes back (arcs and transitions alike), and so is one whose
// walk finds no way on inside the model, from its end back to where the
// walk stopped; a transition never
// crosses again the edge it came in by. A walk whose first point lies on a
// triangle edge or corner starts from the triangle that holds the curve a
// centimetre on. Each triangle's three edges are crossed with the curve and
// the crossing nearest along it taken; a crossing that matches the point
// before it within 0.0005 in easting, northing and level is not repeated.
#include <array>
#include <cstdint>

#include "ground/models/ModelView.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

// The crossings of the line through (E, N) on `bearing` with transition
// element k of slot s: up to four (two on each side of an origin inside the
// element), in the order found, each with its chainage along the string
// (elements 1..count). None for a slot below 0 or an element that is no
// transition.
struct TransitionCrossingList {
    int count = 0;
    std::array<double, 5> E{}, N{}, chainage{};
};
int LineTransitionCrossings(int slot, std::int32_t element, double E, double N, double bearing,
                            TransitionCrossingList& out);

// The section of the model along string slot `slot` into points 1..count of
// secX, secY, secZ (count starts at 0; the arrays grow a block of 100 points
// at a time). A slot below 0, or with fewer than two rows, gives none.
// Run-time errors of an element go to HandleError with "Taking Sections":
// retry the element, or go on with the next.
void SectionAlongString(int slot, const ModelView& model, SplitArray<double>& secX, SplitArray<double>& secY,
                        SplitArray<double>& secZ, std::int32_t& count);

// The section of the model along the straight line from (x1, y1) to
// (x2, y2), as along a one-element straight string between the two points,
// but without a string slot (the live cross section's line takes none from
// the user's strings). Errors as SectionAlongString.
void SectionAlongLine(double x1, double y1, double x2, double y2, const ModelView& model, SplitArray<double>& secX,
                      SplitArray<double>& secY, SplitArray<double>& secZ, std::int32_t& count);

// The points of one element (appended): `first` and `last` add the
// string's start and end.
void SectionAlongElement(int slot, std::int32_t element, const ModelView& model, bool first, bool last,
                         SplitArray<double>& secX, SplitArray<double>& secY, SplitArray<double>& secZ,
                         std::int32_t& count);

// The crossings of a curved element with every edge of every triangle with
// surface (appended, by triangle, edge and crossing), for an element whose
// two ends lie off the model.
void SectionCurveByTriangleScan(int slot, std::int32_t element, const ModelView& model, SplitArray<double>& secX,
                                SplitArray<double>& secY, SplitArray<double>& secZ, std::int32_t& count);

}  // namespace fluvanta::ground
