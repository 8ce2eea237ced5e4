#include "ground/models/OpenBackgroundModel.h"

#include <new>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/recent/RecentFiles.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/PresentationFile.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "common/projects/FeatureFiles.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextOpenBackgroundModel = "Reading Existing Ground";

bool defaultBool(const std::string& value, bool fallback) {
    if (value.empty() || IsAbsent(value)) return fallback;
    return value == "True" || Val(value) != 0;
}

}  // namespace

void ReadBackgroundModelDefaults(const std::string& zentoraIni) {
    const char* section = "background model defaults";
    const IniFile ini(zentoraIni);  // the six keys from one reading of the file
    const std::string colour = ReadIniString(section, "colour", ini);
    gBgDefaultColour = (!IsAbsent(colour) && IsNumeric(colour)) ? CLng(Val(colour)) : 8421504;
    gBgDefaultShowPoints = defaultBool(ReadIniString(section, "show points", ini), true);
    gBgDefaultShowLines = defaultBool(ReadIniString(section, "show lines", ini), true);
    gBgDefaultShowTriangles = defaultBool(ReadIniString(section, "show triangles", ini), false);
    gBgDefaultShowSurfaces = defaultBool(ReadIniString(section, "show surfaces", ini), false);
    gBgDefaultShowSections = defaultBool(ReadIniString(section, "show sections", ini), true);
}

void ResetBackgroundModels() {
    gBackgroundModels.clear();
    gModelCount = 0;
    gPrimaryModel = 0;
    gGroundFileName.clear();
    gBgDefaultColour = 8421504;
    gBgDefaultShowPoints = gBgDefaultShowLines = true;
    gBgDefaultShowTriangles = gBgDefaultShowSurfaces = false;
    gBgDefaultShowSections = true;
    gModelsWindow = nullptr;
}

std::int16_t FindBackgroundModel(const std::string& fileName) {
    for (std::int16_t i = 1; i <= gModelCount && static_cast<std::size_t>(i) < gBackgroundModels.size(); ++i)
        if (gBackgroundModels[static_cast<std::size_t>(i)] &&
            EqualsNoCase(gBackgroundModels[static_cast<std::size_t>(i)]->Name(), fileName))
            return i;
    return 0;
}

void AddBackgroundModel(const std::string& featuresFile) {
    std::string fileName;
    if (gModelsWindow) fileName = gModelsWindow->takeFileName();
    if (fileName.empty()) {
        const std::string coordFolder = AddBackslashToPath(gProjectFolder) + gCoordFolder;
        fileName = OpenFile("gpf", coordFolder, "Open Kyr Coord File", "");
    }
    for (;;) {
        try {
            if (EqualsNoCase(fileName, "<NONE>")) fileName.clear();
            if (fileName.size() <= 4) return;
            if (UCase(Right(Trim(fileName), 4)) != ".GPF") return;
            gGroundFileName = fileName;
            if (!ReadModelFile(fileName)) return;
            const std::string keptFeatures = gFeaturesFile;
            try {
                CodeModelJustRead(fileName, featuresFile);
            } catch (const std::bad_alloc&) {
                // Out of memory while coding the features: nothing is added.
                const std::string message = "Not enough memory to examine the features of the " +
                                            Format(gModelNumPts, "#,##0") + " points of " +
                                            UCase(FileNameFromPath(fileName)) + "." + gCrLf + "No model was made.";
                ResetModelReadingBuffers();
                gFeaturesFile = keptFeatures;
                ui().msgBox(message, vbOKOnly + vbExclamation);
                return;
            }
            const std::int16_t existing = FindBackgroundModel(fileName);
            if (existing > 0) {
                KyrBackgroundModel& m = *gBackgroundModels[static_cast<std::size_t>(existing)];
                m.LoadModelData(gSurfaces);
                // Read afresh: the model is as its file stands now, so a
                // later use does not ask to re-open it.
                m.filedate = FileDateTime(m.Name());
                if (!featuresFile.empty()) gFeaturesFile = keptFeatures;
                return;
            }
            if (gModelCount == 0) gBackgroundModels.assign(6, nullptr);
            ++gModelCount;
            if (gModelCount >= static_cast<std::int32_t>(gBackgroundModels.size()) - 1)
                gBackgroundModels.resize(static_cast<std::size_t>(gModelCount) + 6);
            auto model = std::make_shared<KyrBackgroundModel>();
            gBackgroundModels[static_cast<std::size_t>(gModelCount)] = model;
            model->setName(fileName);
            model->LoadModelData(gSurfaces);
            gPrimaryModel = gModelCount;
            if (!gRecentModelFiles) gRecentModelFiles = std::make_unique<RecentFiles>();
            gRecentModelFiles->AddFile(fileName, kBackgroundModelsSection, RecentFiles::SettingsFile());
            if (gModelsWindow) gModelsWindow->PopulateRecentMenu();
            model->setColour(gBgDefaultColour);
            model->setShowLines(gBgDefaultShowLines);
            model->setShowPoints(gBgDefaultShowPoints);
            model->setShowTriangles(gBgDefaultShowTriangles);
            model->setShowSurface(gBgDefaultShowSurfaces);
            model->setShowSection(gBgDefaultShowSections);
            model->setFeatFile(gFeaturesFile);
            // A features file handed in serves this read only.
            if (!featuresFile.empty()) gFeaturesFile = keptFeatures;
            return;
        } catch (const RuntimeError& e) {
            if (toErrorAnswer(HandleError(e, kContextOpenBackgroundModel)) != ErrorAnswer::Retry) return;
        }
    }
}

}  // namespace fluvanta::ground
