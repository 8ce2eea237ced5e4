#pragma once
// What the background models need of the survey feature coding, as one
// service the coding installs: reading the project's feature definitions,
// grouping a freshly read model's coded points into features, and sorting
// the definitions. Until a coding is installed the default answers "no
// definitions, no features": models load and draw with their points and
// triangles only.
//
// Tables: FeatureRecords.h (definitions and records) and ModelLayers.h (the
// layer names the definitions add to).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadFeatures.h"
#include "ground/models/ModelArrays.h"

namespace fluvanta {
class ProgressScope;
}

namespace fluvanta::ground {

// The arguments of one grouping run over a model's points.
struct ExamineFeaturesRequest {
    const SplitTextArray& labels;
    const SplitArray<double>& X;
    const SplitArray<double>& Y;
    ModelPointRecords& pointRecords;  // flag words 0x4000000 / 0x8000000: passed over
    std::int32_t pointCount;
    std::int32_t firstPoint, lastPoint;
    SplitArray<PointFeatureRecord>& pointFeatures;
    std::int32_t& pointFeatureCount;
    SplitArray<LineFeatureRecord>& lineFeatures;
    std::int32_t& lineFeatureCount;
    SplitArray<std::int16_t>& marks;  // per point: set when the code parser marked it
    CadBlocks* blocks;
    CadLineTypesDictionary* lineTypes;
    CadEntityData* entities;
    ProgressScope* progress;  // may be null; then the run cannot be cancelled
};

class FeatureCoding {
public:
    virtual ~FeatureCoding() = default;
    // Reads the definitions from the feature graphics file, the features file
    // and the feature data file (replacing gPointFeatureDefs and
    // gLineFeatureDefs) and appends the layers they name to gLayerNames.
    virtual void ReadFeatureData(const std::string& /*featDataFile*/, const std::string& /*featuresFile*/,
                                 const std::string& /*featuresDatFile*/) {}
    // Groups the coded points into point and line features; returns true
    // when a progress display reported Cancel.
    virtual bool ExamineFeatures(ExamineFeaturesRequest& /*request*/) { return false; }
    // Sorts both definition tables by feature code.
    virtual void SortFeatureDefs() {}
    // The feature graphics (the dash patterns lines are drawn with), as the
    // CAD linking adds the patterns of a drawing's line types
    // (ground/cad/CadFeatures.h). The default has no graphics table: every
    // name counts as present and nothing is added.
    virtual CadGraphicTable graphicTable() {
        return CadGraphicTable{[](std::string_view) { return true; },
                               [](const std::string&, const std::vector<CadSegmentRow>&) {}};
    }
};

// The installed coding (the default one when none is).
FeatureCoding& featureCoding();
// Installs a coding (not owned; null: back to the default) and returns the
// one installed before.
FeatureCoding* setFeatureCoding(FeatureCoding* coding);

}  // namespace fluvanta::ground
