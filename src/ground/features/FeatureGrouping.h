#pragma once
// Putting a model's line records in drawing order: gathered by feature
// string, and each run of a string ordered so that vertices joined to one
// another follow one another.
//
// A feature string is the set of records with the same definition, string
// number and suffix (the suffix compared without regard to case): FENCE1,
// FENCE2 and FENCEA are three strings of FENCE. A chain is a stretch of a
// run in which each vertex's join point is the point of the vertex after it.
//
// All of it is linear or n log n in the number of records: strings are
// gathered through a hash of their keys, and joins are followed through a
// map from point number to position, with the very results of walking the
// run for each vertex's partner (the first partner after it wins).
#include <cstdint>

#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

// The two records belong to one feature string.
bool SameFeatureString(const LineFeatureRecord& a, const LineFeatureRecord& b);

// Records 1..count gathered by feature string, strings in the order of their
// first record, each keeping its records' order. Errors: HandleError
// "Grouping line features".
void GroupLineFeatures(SplitArray<LineFeatureRecord>& lines, std::int32_t count);

// Within records first..last: those with a join first, those without after
// them, each keeping its order; unjoinedCount is how many have none.
// Nothing moves unless both kinds are present.
void MoveUnjoinedVerticesLast(SplitArray<LineFeatureRecord>& lines, std::int32_t first, std::int32_t last,
                              std::int32_t& unjoinedCount);

// Orders the run first..last (swapped when given the other way) into chains
// along the joins: the joined vertices first, each followed by the first
// later vertex standing on its join point; the chains cut where a join
// breaks, their list reversed, and each chain followed by the first later
// chain whose start joins the point the chain ends on. Vertices without a
// join stay last in their order. Runs with fewer than two joined vertices
// are left as they are.
void OrderRunIntoChains(SplitArray<LineFeatureRecord>& lines, std::int32_t first, std::int32_t last);

}  // namespace fluvanta::ground
