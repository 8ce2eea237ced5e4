#pragma once
// Examining a model's coded points: every label parsed into line records,
// each record stamped with its point and its relative join made absolute,
// the records gathered by feature string and each run ordered into chains,
// and the vertices where a curve begins given their definition's smoothing.
// The records are stamped with a definition set of their own (the tables as
// this examination used them; FeatureRecords.h).
//
// Runs inside the caller's progress, when one is given (a Cancel there ends
// the examination); nothing here pumps events.
#include "ground/features/FeatureCoding.h"

namespace fluvanta::ground {

// Examines points firstPoint..lastPoint of the request with the current
// definition tables (gPointFeatureDefs, gLineFeatureDefs), first adding and
// sorting in the CAD definitions of the model's side file. Points whose flag
// word has bit 0x4000000 or 0x8000000 are passed over. A point's mark is set
// when its label gave NL. A vertex whose relative join points beyond the
// model's points keeps its place in the line without the join. True when
// the progress display reported Cancel. Errors: HandleError "Examining
// Features" (retry, go on, or leave with what was done).
bool ExamineFeatures(ExamineFeaturesRequest& request);

// The line records of one model put in drawing order (steps after the
// parsing: gathering by string, chain ordering of the runs, curve starts),
// with the line definitions they refer to. Exposed for the tests.
void OrderExaminedLines(SplitArray<LineFeatureRecord>& lines, std::int32_t count,
                        const std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                        std::int32_t firstPoint, std::int32_t lastPoint);

// The feature coding of the program: the files of FeatureFiles.h and the
// examination above, installed as the models' coding service
// (FeatureCoding.h). (The feature drawing is the drawing service's default.)
void InstallSurveyFeatures();
void RemoveSurveyFeatures();

}  // namespace fluvanta::ground
