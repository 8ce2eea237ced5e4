#pragma once
// A pipe between two chambers as the measure report sees it (`pipe`): it
// measures the pipe's trench against ground models and answers, in one
// call, the plan length, the gradient, the average depth of the trench
// bottom below the ground, the trench width, the length of pipe in each
// depth band, and the excavation volume split by the surfaces of a location
// model.
//
// Terms
//  - End positions P1, P2: where the pipe meets the inner faces of its
//    chambers (InvertPosition), or the outer faces of their walls
//    (InvertPositionVol) when toWallFaces, at invert level.
//  - Formation: the bottom of the trench, the invert less the pipe wall
//    (pWallWidth) less the bed (pBedDepth). Every depth and every volume is
//    taken to it.
//  - Samples every 10 from P1 and one at P2; the band of a sample's depth
//    gets the piece of pipe before it (10, the last the rest).
//  - Trench width: pDeepDepth when the average depth is greater than the
//    wide trench depth, else pShallowDepth.
//  - A level of -999 (off every model) is never used: the sample is passed
//    over.
// Curved pipes (pRadius not 0) run along the arc; the chambers' bearings
// are turned to the arc's ends.
//
// Failures reach the caller: a model record without arrays, a pipe whose
// ends share one plan position (its gradient divides by 0: error 11).
#include <cstdint>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "reports/schedules/Manhole.h"

namespace fluvanta::reports {

// The average depth when no sample had a level on either model.
inline constexpr double kNoAverageDepth = -1e38;

// What a measuring call gives besides its volume.
struct TrenchMeasure {
    double planLength = 0;
    double gradient = 0;
    double avgDepth = 0;
    double trenchWidth = 0;
    bool fillFound = false;
    // Which outputs were written (an operation that ends early writes
    // fewer; the caller's values stand for the others).
    bool lengthWritten = false, gradientWritten = false, depthWritten = false, widthWritten = false;
};

class PipeTrench {
public:
    // The chambers at the pipe's down (start) and up (end) ends, and its
    // definition (copied; its pRadius is the row's radius).
    void initialise(Manhole* startManhole, Manhole* endManhole, const PipeDetails& pipeDef);
    bool initialised() const { return initialised_; }

    // Against one surface model: depths, bands and volume (applyDips on the
    // volume step). Returns the excavation volume; 0 without a trench width
    // above 0 or an initialised pair of chambers.
    double TrenchVolume(const ModelRecord& surfaceModel, const ModelRecord& locationModel,
                        SurfaceVolumes& locationVolumes, TrenchMeasure& out, double wideTrenchDepth, bool applyDips,
                        const BandSet& depthBands, std::vector<double>& bandLengths, bool toWallFaces);

    // Depths from the lower of the existing ground and the finished model at
    // each sample (either may be empty), the volume against the ground model
    // (dipGround on the volume step). avgDepth kNoAverageDepth when no
    // sample had a level.
    double TrenchVolumeTwoModels(const ModelRecord& groundModel, const ModelRecord& finishedModel,
                                 const ModelRecord& locationModel, SurfaceVolumes& locationVolumes, TrenchMeasure& out,
                                 double wideTrenchDepth, bool dipFinished, bool dipGround, const BandSet& depthBands,
                                 std::vector<double>& bandLengths, bool toWallFaces);

private:
    struct Ends;
    bool startOf(bool toWallFaces, bool strictWidths, TrenchMeasure& out, Ends& ends);
    double volumeStep(const Ends& ends, bool sampled, double width, const ModelRecord& measured,
                      const ModelRecord& location, SurfaceVolumes& locationVolumes, bool applyDips,
                      TrenchMeasure& out, bool& ended);

    Manhole* start_ = nullptr;
    Manhole* end_ = nullptr;
    PipeDetails def_;
    bool initialised_ = false;
};

}  // namespace fluvanta::reports
