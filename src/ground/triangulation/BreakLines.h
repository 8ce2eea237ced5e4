#pragma once
// Break lines: forcing the segments of selected feature lines into a finished
// triangle network as edges, so that no triangle spans across a kerb, a wall
// foot or an excavation outline.
//
// The step runs as repeated calls of AddBreaklines, one line-feature record
// per call in record order (the driver sets gTriangulationRun's break line
// counter to 0 first). A record belongs to a break line when its definition
// is a break line of kind 1 to 3 and the record carries a line mode; its
// segment runs from its point to the next point of its line (JoinPoint), or
// back to the line's first point for the closing record of a closed line,
// unless the line stops after it.
//
// Forcing segment a-b: the triangles it crosses are taken out, walking from
// a; their corners left of the segment make the left chain a..b, those right
// of it the right chain b..a (each with the triangles outside them across
// its edges). Each chain is triangulated again over the segment as its base:
// a base edge takes the chain vertex nearest its line (the lower position on
// a tie) as its third corner, and the two sides left over are done the same
// way. The freed numbers are reused, last crossed first, so the triangle on
// the segment left of it takes the number of the last triangle crossed; a
// consistent network needs no more triangles than were taken out. The links
// of the new triangles are then made consistent both ways.
// A network vertex lying on the segment (within 0.001) splits it: a-v and
// v-b are forced in turn, so no triangle of no area is made along the
// segment. A later segment that crosses an earlier forced edge takes it out
// again: two crossing break lines cannot both be edges without adding their
// crossing point.
//
// Skipped silently: an end without level, an end that was left out of the
// network in favour of a coinciding point, no usable next point, no start
// triangle from either end, a segment that leaves the network, or chains
// that run out of room (more than 2n vertices).
//
// Run-time errors go to HandleError with "Add Breaklines": retry, next (the
// next record), leave (the abort flag is set and the step reports done).
#include <cstdint>
#include <vector>

#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {

using LineRecords = SplitArray<LineFeatureRecord>;

// One call: handles the next record. percentage = Int(r / recordCount * 100).
void AddBreaklines(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                   TriTable& tri, TriTable& adj, std::int32_t& triangleCount, LineRecords& records,
                   std::int32_t recordCount, int& percentage, bool& done);

// Forces the segment of record r when it has one.
void AddBreaklineSegment(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                         TriTable& tri, TriTable& adj, std::int32_t& triangleCount, std::int32_t r,
                         LineRecords& records);

// Forces the segment from point a to point b. The tables grow when the freed
// triangles do not suffice (only for an inconsistent network). hint
// (optional, in and out): a triangle near a, kept from one segment to the
// next of a run of segments that follow one another; the network comes out
// as without it (the search at a is settled near the hint only where every
// triangle round a would answer alike), sooner.
void InsertBreakSegment32(const std::vector<double>& X, const std::vector<double>& Y, const std::vector<double>& Z,
                          TriTable& tri, TriTable& adj, std::int32_t& triangleCount, std::int32_t a, std::int32_t b,
                          std::int32_t* hint = nullptr);

// The triangle at corner a that the segment a-b enters (or that has b as a
// vertex), and a's slot in it; t = 0 when none.
void FindSegmentStartTriangle32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                                std::int32_t triangleCount, std::int32_t a, std::int32_t b, std::int32_t& t,
                                int& slot);

// The two halves of that search. The first triangle holding vertex a that a
// walk towards a meets, from triangle `from` (after more steps than there
// are triangles, or stuck on the network's edge, the triangles are looked
// through from the last one down), and a's slot in it; t = 0 when none holds
// a. The search starts from the last triangle.
void FindTriangleAtVertex32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                            std::int32_t triangleCount, std::int32_t a, std::int32_t from, std::int32_t& t,
                            int& slot);
// From triangle t holding a at `slot`, the turning about a towards b: t and
// slot become those of the triangle the segment enters (or that has b as a
// vertex); t = 0 when the turning runs off the network.
void TurnTowardsSegmentEnd32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                             std::int32_t triangleCount, std::int32_t a, std::int32_t b, std::int32_t& t, int& slot);

// What the start search at a means for forcing a-b, when the turning from
// every triangle round a gives it: b is a vertex of the triangle reached
// (Edge: the segment is an edge already), or the segment enters triangle t,
// a at `slot` (Enters). Unsettled when the triangles round a answer
// differently (b lies within the tolerance of the line of an edge at a, or
// the turning runs off the network from some of them), or are not linked
// consistently round a. So a settled answer is the search's answer whichever
// triangle round a its walk meets first.
struct SegmentStart {
    enum Kind { Unsettled, Edge, Enters, None } kind = Unsettled;
    std::int32_t t = 0;
    int slot = 0;
};
SegmentStart SettledSegmentStart32(const double* X, const double* Y, const TriTable& tri, const TriTable& adj,
                                   std::int32_t triangleCount, std::int32_t a, std::int32_t b, std::int32_t t,
                                   int slot);

// The slot (1..3) of t whose vertex, taken without sign, is v; notFound
// when none (slot 3); t = 0: notFound, slot untouched.
void FindVertexSlot(const TriTable& tri, std::int32_t t, std::int32_t v, int& slot, bool& notFound);

// The line definition index under which a record's line is looked up for
// break lines and boundaries: its own definition for a survey line; for a
// line of the model's CAD side file the definition linked to its CAD entity
// in the module-level entities dictionary (gCadEntities of CadBlock.h; 0 when
// that is absent or lacks the entity), the record's line mode then taking
// the entity's breakline kind (SetCadLineBreakFlag, ground/cad/CadFeatures.h).
std::int16_t BreakLineDefinitionOf(LineFeatureRecord& record);

// Whether definition i (1..gLineFeatureCount) is a break line of kind 1..3.
bool IsBreakLineDefinition(std::int16_t i);

}  // namespace fluvanta::ground
