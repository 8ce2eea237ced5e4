#pragma once
// The loaded background models and the road from the user's command to a
// model that is read, coded, drawn and used for levels.
//
// gBackgroundModels holds the models in elements 1..gModelCount (element 0
// is never used); gPrimaryModel is the one the main window's model list
// shows as current (0: none). The array is created with elements 0..5 for
// the first model and grown to gModelCount + 5 whenever the count reaches
// its upper bound; removing a model (the Background Models window) compacts
// it without shrinking it.
//
// A loaded model's file is read again by ReloadBackgroundModel
// (BackgroundModel.h); the models become the source of ground levels through
// BackgroundModelLevels.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ground/models/BackgroundModel.h"

namespace fluvanta::ground {

inline std::vector<std::shared_ptr<KyrBackgroundModel>> gBackgroundModels;
inline std::int16_t gModelCount = 0;
inline std::int16_t gPrimaryModel = 0;
// The name of the ground model file last opened (or tried), shared with the
// section code.
inline std::string gGroundFileName;

// Defaults of a new model (section "background model defaults" of
// Zentora.ini in the suite folder, read at start-up).
inline std::int32_t gBgDefaultColour = 8421504;
inline bool gBgDefaultShowPoints = true;
inline bool gBgDefaultShowLines = true;
inline bool gBgDefaultShowTriangles = false;
inline bool gBgDefaultShowSurfaces = false;
inline bool gBgDefaultShowSections = true;

// Reads the defaults above from the given settings file: "colour" (used only
// when numeric, rounded), "show points", "show lines", "show triangles",
// "show surfaces", "show sections" (true for "True" in that case or a number
// other than 0; absent, empty or "Not Found" keeps the default).
void ReadBackgroundModelDefaults(const std::string& zentoraIni);

// The models and their settings back to the program's start (tests).
void ResetBackgroundModels();

// What the opening needs of the Background Models window while it is open.
class BackgroundModelsWindowLink {
public:
    virtual ~BackgroundModelsWindowLink() = default;
    // The model file the window asks to open next, handed out once ("" when
    // none, or when that file does not exist).
    virtual std::string takeFileName() = 0;
    virtual void PopulateRecentMenu() = 0;
};
// Set while the window is loaded (gModelsWindowOpen).
inline BackgroundModelsWindowLink* gModelsWindow = nullptr;

// Opens a ground model: the file named by the window, else the one the user
// chooses ("Open Kyr Coord File", .GPF files, in the project's coordinate
// folder); reads it (triangulating a survey without triangle file when the
// user agrees), codes its features (with `featuresFile` when not empty),
// reads its CAD side file and adds it as the primary model, with the
// default colour and show flags, to the recent model files. A model already
// loaded (same name, any case) is read again into its own place, keeping its
// settings. Nothing happens for a cancelled choice, a name that does not end
// in ".GPF", or a read that fails or is cancelled.
void AddBackgroundModel(const std::string& featuresFile = {});

// The index (1..gModelCount) of the model of that file name (any case), 0.
std::int16_t FindBackgroundModel(const std::string& fileName);

}  // namespace fluvanta::ground
