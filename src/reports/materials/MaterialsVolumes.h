#pragma once
// The trench of one pipe as the materials quantities see it: the ground and
// invert levels along the pipe, the mean depth, where the trench changes
// between its shallow and deep widths, and the volume of each trench layer.
// It is the one trench layer calculator of the program: the materials
// schedule, the pipe details pages and the trench exports all take their
// quantities from it.
//
// Units: lengths, levels, depths and widths in metres; volumes in m3.
//
// Terms
//  - Formation: the bottom of the trench, the invert less the pipe wall
//    (pWallWidth) less the bed (pBedDepth). The trench depth at an end is
//    the end's cover level less its formation level; an end is deep when that
//    depth is greater than the wide-trench depth (equal is shallow).
//  - Trench pattern: 1 shallow at the down end, deep at the up end; 2 deep
//    then shallow; 3 shallow throughout; 4 deep throughout (also when a
//    definition is missing). For 1 and 2 the width changes at
//    trenchChainage, measured from the down end along the plan length.
//  - Layers (CalcVolume): 1 excavation, 2 bedding, 3 side fill (from the
//    pipe's outside bottom up to pDepthAboveBedtop), 4 selected fill (the
//    next pDepthSurround), 5 backfill (the rest up to the ground), 6 the
//    pipe's own volume. Each fill layer loses the part of the pipe that lies
//    inside it, so every layer of a sound trench is 0 or more and layers
//    2 to 6 add up to layer 1.
//  - Profile: samples every 10 m from the down end and one at the up end
//    (the last regular sample is the up end itself when the length is a
//    whole multiple of 10); the mean depth is the mean of cover - invert over
//    the samples.
//
// Use: either parentGrid then pipeRowNumber (loads everything from the Pipes
// row), or BottomNode, topNode, parentGrid, PipeSeg, lowerInlet, upperOutlet
// and pipeGuid. The profile, pattern, chainage and mean depth are worked out
// at the first read and kept; a read before PipeSeg and both nodes are set
// leaves the profile unbuilt, so a later read builds it.
//
// A pipe whose ends cannot be placed (no length between the chamber walls)
// counts as a pipe of length 0: its volumes are 0, never a division by 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "common/commands/Module.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// One sample of the profile: distance from the down end, invert and cover level there.
struct InvertCoverSample {
    double distance = 0;
    double invert = 0;
    double cover = 0;
};

// The layers of CalcVolume.
enum MaterialsLayer : std::int32_t {
    kLayerExcavation = 1,
    kLayerBedding = 2,
    kLayerSideFill = 3,
    kLayerSelectedFill = 4,
    kLayerBackfill = 5,
    kLayerPipe = 6,
};

// Area of the part of a circle of radius r below a horizontal chord at
// height x above its bottom (0 <= x <= 2r).
double PipeSegmentArea(double r, double x);

class MaterialsVolumes {
public:
    MaterialsVolumes();

    // ---- inputs -------------------------------------------------------------------
    void topNode(const ManholeDetails& node) { top_ = node; }
    void BottomNode(const ManholeDetails& node) { bottom_ = node; }
    void PipeSeg(const PipeDetails& pipe) { pipe_ = pipe; }
    void pipeArcRadius(double radius) { radius_ = radius; }
    void parentGrid(const Grid* grid) { grid_ = grid; }
    void lowerInlet(double level) { lowerInlet_ = level; }
    void upperOutlet(double level) { upperOutlet_ = level; }
    void pipeGuid(const std::string& guid) { guid_ = guid; }
    // Stores the row; above 0 loads the pipe from that Pipes row (needs
    // parentGrid and both definition collections, else loads nothing).
    void pipeRowNumber(std::int32_t row);

    // ---- results (each builds the profile first when it is not built) ---------
    double averageDepth();
    std::vector<InvertCoverSample> arrayInvertCover();
    std::int32_t trenchPattern();
    double trenchChainage();
    // The volume of one layer (MaterialsLayer), never below 0; any other
    // number gives 0.
    double CalcVolume(std::int32_t whichLayer);

    // What was loaded or computed, for the reports that show it.
    bool hasPipeSeg() const { return pipe_.has_value(); }
    const PipeDetails* pipeSeg() const { return pipe_ ? &*pipe_ : nullptr; }
    double pipeLength();
    double planLength();
    double lowerInletLevel() const { return lowerInlet_; }
    double upperOutletLevel() const { return upperOutlet_; }
    double arcRadius() const { return radius_; }
    const std::string& guid() const { return guid_; }
    bool junctionPipe() const { return junction_; }

private:
    void ensureProfile();
    void buildProfile();
    void computeAverageDepth();
    void computeTrenchPattern();
    void resetProfile();
    void loadPipeRow();

    const Grid* grid_ = nullptr;
    std::optional<PipeDetails> pipe_;
    std::optional<ManholeDetails> top_;
    std::optional<ManholeDetails> bottom_;
    double radius_ = 0;
    double chainage_ = 0;
    std::vector<InvertCoverSample> profile_;
    double lowerInlet_ = 0;
    double upperOutlet_ = 0;
    std::int32_t pattern_ = 4;
    double length_ = 0;
    double averageDepth_ = 0;
    double planLength_ = 0;
    std::int32_t row_ = 0;
    std::string pipeType_, downId_, upId_;
    bool junction_ = false;
    std::string guid_;
};

// The trench pattern and change chainage of a Pipes row, for the trench
// exports; false when the row's type has no pipe definition.
bool TrenchPatternOfRow(const Grid& grid, std::int32_t row, int& pattern, double& chainage);

// Installs TrenchPatternOfRow as the trench exports' source of trench widths.
void InstallMaterialsHooks();
void RemoveMaterialsHooks();
// Loads them for its lifetime.
using MaterialsModule = Module<InstallMaterialsHooks, RemoveMaterialsHooks>;

}  // namespace fluvanta::reports
