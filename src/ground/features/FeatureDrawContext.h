#pragma once
// What the line drawers of one model share while its feature lines are
// drawn: the target, the model's points and line records, the definitions
// those records refer to (the model's own definition set, or the current
// tables), the hidden-layer flags, the rotation centre of a rotated plot
// page and the model's CAD entity data.
//
// Target: a picture in world units (y up), or null for the printer page of
// the plan being printed. Points: element n of X, Y, Z is point n.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

struct FeatureDrawContext {
    Canvas* target = nullptr;
    double offsetX = 0, offsetY = 0;
    std::span<const double> X, Y, Z;
    const SplitArray<LineFeatureRecord>* lines = nullptr;
    std::int32_t lineCount = 0;
    std::vector<LineFeatureDef>* lineDefs = nullptr;
    std::int16_t lineDefCount = 0;
    const std::vector<PointFeatureDef>* pointDefs = nullptr;
    std::int16_t pointDefCount = 0;
    std::array<LineModeStyle, 3> lineModeStyles{};
    std::array<std::int16_t, 3> lineModeTypes{};
    const std::vector<std::int16_t>* layerFlags = nullptr;
    double rotateX = 0, rotateY = 0;
    const CadEntityData* entities = nullptr;

    // Uses the definition set the records name (that of record 1), else the
    // current tables. The set is held for as long as the context lives.
    void useDefinitionsOf(const SplitArray<LineFeatureRecord>& records, std::int32_t count);

    const LineFeatureRecord& record(std::int32_t i) const { return (*lines)[i]; }
    // Record i exists (1..lineCount).
    bool hasRecord(std::int32_t i) const { return i >= 1 && i <= lineCount; }
    // The line definition of index d, or null.
    LineFeatureDef* lineDef(std::int32_t d) const {
        if (!lineDefs || d < 1 || d > lineDefCount || static_cast<std::size_t>(d) >= lineDefs->size()) return nullptr;
        return &(*lineDefs)[static_cast<std::size_t>(d)];
    }
    const PointFeatureDef* pointDef(std::int32_t d) const {
        if (!pointDefs || d < 1 || d > pointDefCount || static_cast<std::size_t>(d) >= pointDefs->size()) return nullptr;
        return &(*pointDefs)[static_cast<std::size_t>(d)];
    }
    // The layer is hidden (its flag set).
    bool layerHidden(std::int32_t layer) const {
        return layerFlags && layer >= 0 && static_cast<std::size_t>(layer) < layerFlags->size() &&
               (*layerFlags)[static_cast<std::size_t>(layer)] != 0;
    }
    // Point p's position less the offsets, and its level; error 9 for a
    // point the model does not have.
    void point(std::int32_t p, double& x, double& y, double& z) const;

    // The definition a record is drawn with (SetCadLineBreakFlag: a CAD line
    // through its entity; ApplyCadLayerStyle also gives the definition the
    // entity's colour).
    std::int16_t breakFlagIndex(const LineFeatureRecord& r) const;
    std::int16_t layerStyleIndex(const LineFeatureRecord& r) const;

private:
    std::shared_ptr<FeatureDefinitionSet> held_;
};

}  // namespace fluvanta::ground
