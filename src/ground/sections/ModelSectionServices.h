#pragma once
// What a background model asks of the section code when it is sectioned
// along an alignment string: the ground section through its triangles and
// the crossings with its feature lines. The section code installs its own
// (InstallModelSections, at start-up); until then a model gives no section
// points.
#include <cstdint>
#include <string>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelView.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

class ModelSections {
public:
    virtual ~ModelSections() = default;
    // Sections the model along string slot `stringNum`: points 1..count of
    // secX, secY, secZ in order along the string. A slot below 0 or with
    // fewer than two horizontal rows gives no points. The model is its split
    // arrays seen flat (ViewOfModel), with its indexes.
    virtual void SectionAlongString(std::int16_t /*stringNum*/, const ModelView& /*model*/,
                                    SplitArray<double>& /*secX*/, SplitArray<double>& /*secY*/,
                                    SplitArray<double>& /*secZ*/, std::int32_t& count, std::int16_t& stop) {
        count = 0;
        stop = 0;
    }
    // Appends one entry per crossing of the line (x1, y1)-(x2, y2) with a
    // feature line to the five lists (from index crossings + 1).
    virtual void SectionFeatureLines(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/,
                                     const SplitArray<double>& /*X*/, const SplitArray<double>& /*Y*/,
                                     const SplitArray<double>& /*Z*/, const SplitArray<LineFeatureRecord>& /*lines*/,
                                     std::int32_t /*lineCount*/, std::vector<double>& /*levels*/,
                                     std::vector<double>& /*eastings*/, std::vector<double>& /*northings*/,
                                     std::vector<std::string>& /*texts*/, std::vector<std::int32_t>& /*numbers*/,
                                     std::int32_t& /*crossings*/, CadEntityData* /*entities*/) {}
};

ModelSections& modelSections();
ModelSections* setModelSections(ModelSections* sections);

// Installs the sections of GroundSections.h (start-up).
void InstallModelSections();

}  // namespace fluvanta::ground
