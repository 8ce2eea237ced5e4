#include "common/ProjectSettings.h"

#include "common/IniSettings.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {
namespace {

constexpr const char* kSection = "settings";

std::string read(const std::string& file, const char* key) {
    return ReadIniString(kSection, key, file, kAbsent, kIniSize);
}

// A folder name setting: the text unless it is absent or empty.
std::string folderSetting(const std::string& file, const char* key, const char* defaultValue) {
    std::string v = read(file, key);
    return v.empty() || IsAbsent(v) ? std::string(defaultValue) : v;
}

}  // namespace

std::string ProjectSettingsFile() { return ProjectSettingsFileOf(gProjectFolder, gProjectName); }

std::string ProjectSettingsFileOf(std::string folder, const std::string& name) {
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    return folder + name + ".ini";
}

void ReadProjectSettings(const std::string& kyrIni) {
    const std::string project = ProjectSettingsFile();

    double scale = Val(read(project, "scale factor"));
    if (scale == 0) scale = Val(read(kyrIni, "scale factor"));
    if (scale == 0) scale = 1;
    gScaleFactor = scale;

    double stringScale = Val(read(project, "string scale factor"));
    if (stringScale == 0) stringScale = Val(read(kyrIni, "string scale factor"));
    if (stringScale == 0) stringScale = gScaleFactor;
    gStringScaleFactor = stringScale;

    gBearingMode = CInt(Val(read(project, "bearing")));

    // Only 0 and 1 mean anything; any other number (however large) gives 1.
    std::string xfall = read(project, "xfall interpollate");
    if (xfall.empty() || IsAbsent(xfall)) {
        gXfallInterpolate = 1;
    } else {
        double v = RoundHalfEven(Val(xfall));
        gXfallInterpolate = (v > 1 || v < 0) ? 1 : static_cast<int>(v);
    }

    gPsionFolder = folderSetting(project, "Def Psion", "Psion");
    gCoordFolder = folderSetting(project, "Def Coord", "Coord");
    gGeodFolder = folderSetting(project, "Def Geod", "");
    gFluvantaFolder = folderSetting(project, "Def Fluvanta", "");

    gLastDialogFolder.clear();
    if (gProjectHistoryLoader) gProjectHistoryLoader();
}

void ResetProjectSettings() {
    gSysPath.clear();
    gProjectFolder.clear();
    gProjectName.clear();
    gOperator.clear();
    gProjectParentFolder.clear();
    gProjectTitle.clear();
    gSupportDirectory.clear();
    gScaleFactor = 1.0;
    gStringScaleFactor = 1.0;
    gBearingMode = BEARING_MODE_DMS;
    gXfallInterpolate = 1;
    gPsionFolder = "Psion";
    gCoordFolder = "Coord";
    gGeodFolder.clear();
    gFluvantaFolder.clear();
    gLastDialogFolder.clear();
    gProjectHistoryLoader = nullptr;
}

}  // namespace fluvanta
