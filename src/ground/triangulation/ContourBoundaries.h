#pragma once
// Contour flags and boundaries: which triangles of a network belong to the
// modelled surface (contour flag -1) and which do not (0: no level is taken
// from them and they are not drawn).
//
// Boundary lines are feature lines whose definition is a break line and
// whose records carry line mode 2 (the surface lies left of the line in its
// point order) or 3 (right of it); other modes of a break line give the two
// sides the flags 1 and -2. Each boundary segment that is an edge of the
// network (the break line step forces them in first) decides the flags of
// its two triangles and marks the edge; the decided flags then spread to
// every triangle reachable without crossing a marked edge; triangles no
// boundary reaches fall back to the longest-side limit (-1 when every side
// is within it, else 0; -1 without a limit).
//
// While the step runs, a marked edge s of triangle t carries its start vertex
// with a minus sign (vertex s of t negative) and undecided triangles the flag
// 2; both are gone when the step is done. Lines of the model's CAD side file
// take no part (they have no definition of their own to say so).
//
// The step runs as repeated calls of ApplyBoundaries (the driver sets
// gTriangulationRun's boundary counter to 0 first): the first call does the
// boundary work and finishes triangle 1, every later call the next triangle.
#include <cstdint>
#include <vector>

#include "ground/triangulation/BreakLines.h"

namespace fluvanta::ground {

void ApplyBoundaries(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                     TriTable& tri, TriTable& adj, FlagTable& flags, double longestSide, std::int32_t& triangleCount,
                     LineRecords& records, std::int32_t recordCount, int& percentage, bool& done);

// Marks every boundary segment of the records (contexts "Work Out
// Boundaries": leave sets abort).
void WorkOutBoundaries(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                       TriTable& tri, TriTable& adj, FlagTable& flags, std::int32_t triangleCount,
                       LineRecords& records, std::int32_t recordCount, bool& abort);

// The triangle holding the edge between p and q (t = 0 when there is none),
// with the slots of p and q in it. A walk that meets inconsistent
// neighbours shows "Adjacencies are wrong." and gives none.
void FindTriBoundary(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                     std::int32_t triangleCount, std::int32_t p, std::int32_t q, std::int32_t& t, int& slotP,
                     int& slotQ);

// Marks the segment p-q when it is an edge; notFound otherwise. side: -1
// surface on its left, 0 on its right, 1 any other line mode.
void MarkBoundarySegment(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                         TriTable& tri, TriTable& adj, FlagTable& flags, std::int32_t triangleCount,
                         std::int32_t p, std::int32_t q, std::int16_t side, bool& notFound);

// Spreads the decided flags across unmarked edges to the undecided (2)
// triangles ("Set Contourable Trianagleds": leave sets abort).
void SetContourableTriangles(const TriTable& tri, const TriTable& adj, FlagTable& flags, std::int32_t triangleCount,
                             bool& abort);

}  // namespace fluvanta::ground
