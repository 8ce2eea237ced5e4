#pragma once
// A ground model cut along the run (alignment string slot 0) into a profile:
// chainage, plan position, level and surface number of every section point,
// for the ground line and for its dipped line (the ground lowered by the dip
// of the surface it runs over, stepping where the dip changes).
//
// A model is cut once per build of a long section; every refresh, plot
// window and printed page reads the profile. The profile keeps the names and
// colours of the surfaces it crosses, so it stays drawable when the model
// itself is removed meanwhile.
//
// Arrays are 1-based (element 0 unused). Chainages are along the run: each
// section point takes its own chainage on slot 0, so a run that starts off
// the model has its ground where it lies (not shifted to chainage 0), and the
// ground stays in register with the nodes beyond a curved pipe.
// Levels are never exaggerated here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {
class KyrBackgroundModel;
}

namespace fluvanta::sections {

struct GroundProfile {
    bool present = false;  // a model was chosen and cut
    Colour colour = 0;     // the model's own colour
    std::vector<double> X32, Y32, z32, mdlCh32;
    std::vector<std::int16_t> layers32;
    std::vector<double> dipsX32, dipsY32, dipsZ32, dipsCh32;
    std::vector<std::int16_t> dipLayers;
    std::int32_t numDips = 0;
    std::map<std::int16_t, std::string> layerNames;
    std::map<std::int16_t, Colour> layerColours;  // a colour text that is no number: the model colour

    std::int32_t count() const { return mdlCh32.empty() ? 0 : static_cast<std::int32_t>(mdlCh32.size()) - 1; }
    std::string layerName(std::int16_t layer) const;
    Colour layerColour(std::int16_t layer) const;
};

// Cuts `model` along slot 0. Points beyond lastNodeCh are dropped (a point
// at it stays). useDips: the dipped line gets chainages too.
GroundProfile BuildGroundProfile(ground::KyrBackgroundModel& model, bool useDips, double lastNodeCh);

// The model at position idx (1-based) of the loaded models; null for idx
// below 1 or beyond the loaded models.
ground::KyrBackgroundModel* LoadedModel(int idx);

// Draws the ground line (and the dipped line with useDips) on a picture
// whose user scale is chainage across and level x vertE upwards, in the
// model's colour. vertE 0 counts as 1.
void DrawGroundProfile(Canvas& pic, const GroundProfile& p, double vertE, bool useDips);

}  // namespace fluvanta::sections
