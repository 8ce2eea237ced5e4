#pragma once
// The crossings of a straight section line with a model's surveyed feature
// lines (fences, hedges, kerbs ...): the section of a model that has no
// triangles.
//
// The feature lines are the model's line records (FeatureRecords.h), one per
// coded point, in record order; a line runs from record to record while the
// code, the definition and the string number stay the same and no new line
// starts, joins explicitly to its `joinPoint`, and closes back to its first
// point on a closing record. A line is crossed when its definition (that of
// its CAD entity for a CAD line, SetCadLineBreakFlag) is in use and of a
// kind taken: kind 1 with `takeBreakLines`, kinds 2 and 3 with
// `takeBoundaries`, kind 0 with `takeOrdinary`, kind 4 always. Records
// without a definition give no crossing.
//
// Each crossing carries its plan position, its level along the feature line
// (segments with an end without level are not crossed) and a label: the
// definition's code, then the string number or the record's code. A crossing
// that repeats the last one (same label, same place) is not stored again.
// Crossings come in record order, not along the line. Outputs are indexed
// from 1 (element 0 unused) and grow by 100 as needed.
#include <cstdint>
#include <string>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

struct FeatureCrossings {
    std::vector<double> E{0}, N{0}, level{0};
    std::vector<std::string> label{""};
    std::vector<std::int32_t> record{0};  // the line record crossed
    std::int32_t count = 0;
};

void SectionFeatureLines(double E1, double N1, double E2, double N2, const SplitArray<double>& X,
                         const SplitArray<double>& Y, const SplitArray<double>& Z,
                         const SplitArray<LineFeatureRecord>& lines, std::int32_t lineCount, bool takeBreakLines,
                         bool takeBoundaries, bool takeOrdinary, const fluvanta::CadEntityData* entities, FeatureCrossings& out);

}  // namespace fluvanta::ground
