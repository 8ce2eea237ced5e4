#pragma once
// Levels for points that lie off a ground model: the beyond-boundary options
// and the Point Beyond Model Boundary question.
//
// LevelOnSecondModel gives a level to a point off a model from the first of:
//  1. the levels already given to points of this model in this run (the
//     level cache, kept with the model, see below);
//  2. the missing-level model chosen in the dialog (gMissingLevelModel);
//  3. the remembered option gExtendOptions[1] (network/calc/SurfaceLevel.h):
//       0 Ignore       -999
//       1 Extend Tri   the plane of the nearest edge triangle, extended
//       2 Extend Slope the nearest model point's level carried at 1 : gExtendSlope
//       3 Near Level   the level of the nearest point of the model's edge
//       4 Manual       gManualLevel
//       5 Cancel Run   -999 (only the dialog ends a run)
//     or, when the option is negative, the user's answer to the question.
// Levels in metres, -999 when none results.
//
// The level cache. Extend Tri, Extend Slope and Near Level levels are kept
// per plan position (equal within the geometry tolerance) so that corners
// shared by neighbouring triangles are levelled once. The cache belongs to
// the model's own indexes (ModelView.h), so a level never passes from one
// model to another, and it is emptied when the option or the slope it was
// filled under changes, or when a caller starts a new run (reset). It is
// given up for the rest of the run once it holds more than 3 x triangles
// (Extend Tri) or 2 x points entries.
//
// Cancel Run: gCancelVolumeRun is set when the user chose it, and cleared at
// the start of the next call. Callers that level many points check it after
// each call and end their run (ExcavationSurface.h reports such a run as
// cancelled).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/calc/SurfaceLevel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelView.h"

namespace fluvanta::ground {

inline double gExtendSlope = 0;       // Extend Slope: n of 1 : n
inline double gManualLevel = 0;       // Manual: the level typed
inline std::int16_t gMissingLevelModel = 0;  // 1..gModelCount; 0 none
inline bool gCancelVolumeRun = false;

// Back to the program's start (tests): options 0 and Ignore, slope and level
// 0, no missing-level model, no cancel.
void ResetBeyondBoundaryState();

// The level of (px, py) beyond `model`. ownLevel and the other two corners
// (x2, y2), (x3, y3) of the triangle being levelled are shown by the
// question only (0 when the caller has none). reset: start a new run.
double LevelOnSecondModel(const ModelView& model, double px, double py, double ownLevel, double x2, double y2,
                          double x3, double y3, bool reset);

// Extend Tri: the level at (px, py) of the plane of the nearest edge
// triangle; -999 when the model has no surface edge or that triangle has no
// plane (its corners in one line).
double ExtendTriLevel(const ModelView& model, double px, double py);

// ---- the question ----------------------------------------------------------

// The six choices, as the dialog's buttons show them.
inline constexpr const char* kBeyondChoiceCaptions[6] = {"&Ignore",     "Extend &Tri", "Extend &Slope",
                                                         "&Near Level", "&Manual",     "&Cancel Run"};
inline constexpr const char* kBeyondBoundaryTitle = "Point Beyond Model Boundary";
inline constexpr const char* kCancelRunQuestion = "Are you sure you want to end this Volume run.";

struct BeyondBoundaryQuestion {
    double px = 0, py = 0, ownLevel = 0;
    double x2 = 0, y2 = 0, x3 = 0, y3 = 0;  // the other corners of the triangle levelled
    // "The point (x, y) is not on the second model."
    std::string missingPointText;
    double extendTriLevel = kNoLevel;  // shown under Extend Tri
    bool nearFound = false;            // a nearest edge point exists
    double nearX = 0, nearY = 0, nearLevel = kNoLevel;
    std::int16_t missingLevelModel = 0;  // preselected entry of the model list
    bool applyDip = false;
    ModelView model;  // the model the point lies off
};

struct BeyondBoundaryAnswer {
    int choice = 5;  // 0..5
    // Extend Slope: the slope n typed and the level it gives; Manual: the
    // level typed (slope unused).
    double slope = 0;
    double enteredLevel = kNoLevel;
    bool useForAll = false;
    std::int16_t missingLevelModel = 0;
    bool applyDip = false;
};

// The text of the candidate level under a choice ("0.000" format; "-999"
// for none).
std::string CandidateLevelText(double level);

// Acts on a choice as the dialog's buttons do: Cancel Run asks for
// confirmation, Extend Slope and Manual ask for the slope or level
// (AskSlopeEntry). True when the choice stands (the answer's choice and
// entries filled); false when the user went back to the dialog.
bool ConfirmBeyondChoice(int choice, const BeyondBoundaryQuestion& question, BeyondBoundaryAnswer& answer);

// Shows the question modally. The Point Beyond Model Boundary form installs
// itself here; without one the choices are put through ui() as a box of six
// buttons (Escape: Cancel Run), with the same confirmations and entries, the
// list and tick boxes left as the question has them.
using BeyondBoundaryAsker = std::function<BeyondBoundaryAnswer(const BeyondBoundaryQuestion&)>;
BeyondBoundaryAsker SetBeyondBoundaryAsker(BeyondBoundaryAsker asker);
BeyondBoundaryAnswer AskBeyondBoundary(const BeyondBoundaryQuestion& question);

// The entries of the dialog's model list: "None", then the file name of each
// loaded model (entry k is model k).
std::vector<std::string> MissingLevelModelList();

}  // namespace fluvanta::ground
