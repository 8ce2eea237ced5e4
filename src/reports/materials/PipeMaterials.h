#pragma once
// A second trench calculator of one Pipes row: excavation, bed, surround and
// backfill volumes summed over half-metre slices along the pipe, the trench
// width of each slice by where the trench depth (cover - invert + bed,
// without the pipe wall) passes the wide-trench depth, found by walking the
// plan length in 0.1 m steps.
//
// The slices: samples at 0, 0.5, 1.0, ... while (length - 0.5) is beyond the
// last, then the last once more; each sample after the first stands for a
// slice 0.5 long (so a 2.2 m pipe counts five slices, 2.5 m).
//
// Width modes: 1 shallow throughout, 2 deep throughout, 3 deep then shallow,
// 4 shallow then deep (the change at changeDistance from the down end).
//
// Units: metres and cubic metres. A pipe whose ends cannot be placed (no
// length) has no volume.
#include <cstdint>
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

class PipeMaterials {
public:
    void parentGrid(const Grid* grid) { grid_ = grid; }
    void pipeRowNumber(std::int32_t row) { row_ = row; }
    void Class_teardown() {}

    void DoCalcs();

    double excavVolume() const { return excav_; }
    double bedVolume() const { return bed_; }
    double surroundVolume() const { return surround_; }
    double backfillVolume() const { return backfill_; }
    int widthMode() const { return widthMode_; }
    double changeDistance() const { return changeDistance_; }
    double length() const { return length_; }

private:
    enum class Layer { Excavation, Bed, Surround, Backfill };
    double layerVolume(Layer layer) const;
    void findWidthChange();

    const Grid* grid_ = nullptr;
    std::int32_t row_ = 0;
    std::string type_;
    double internalDia_ = 0, wallWidth_ = 0, shallowWidth_ = 0, deepWidth_ = 0, bedDepth_ = 0, surroundDepth_ = 0;
    double radius_ = 0, length_ = 0;
    std::string downId_, upId_;
    double downInvert_ = 0, downCover_ = 0, upCover_ = 0, upInvert_ = 0;
    bool junction_ = false;
    double excav_ = 0, bed_ = 0, surround_ = 0, backfill_ = 0;
    int widthMode_ = 0;
    double changeDistance_ = 0;
    std::string guid_;
    // The ends in plan (0, 0 for an end that cannot be placed).
    double planDownX_ = 0, planDownY_ = 0, planUpX_ = 0, planUpY_ = 0;
};

}  // namespace fluvanta::reports
