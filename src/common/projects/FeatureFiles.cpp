#include "common/projects/FeatureFiles.h"

#include <sys/stat.h>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

// A plain file at the path (a stored path found whatever its case); any
// failure of the test counts as missing.
bool fileThere(const std::string& path) {
    if (path.empty()) return false;
    try {
        return FileExists(ResolvePath(path));
    } catch (...) {
        return false;
    }
}

// The path as it names a file on this machine: the file's own name when it
// exists, the path with "/" separators otherwise.
std::string working(const std::string& path) { return ResolvePath(path); }

std::string setting(const std::string& file, const char* section, const char* key) {
    const std::string v = ReadIniString(section, key, file, kAbsent, kIniSize);
    return v.empty() || IsAbsent(v) ? std::string() : v;
}

void makeOneLevel(const std::string& folder) {
    std::string f = working(folder);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    ::mkdir(f.c_str(), 0777);
}

}  // namespace

const std::string& DefaultFeaturesText() {
    static const std::string text = [] {
        struct Feature {
            const char* code;
            int number, colour;
            const char* graphic;
        };
        static const Feature features[] = {
            {"#CONTOUR", 2, 6, "SOLID"},   {"#TRIANGLE", 3, 1, "SOLID"},     {"#POINTS", 1, 12, "POINT"},
            {"#GRID", 3, 1, "SOLID"},      {"#TITLE", 1, 15, ""},            {"#KYR", 4, 0, ""},
            {"#BREAKLINE", 0, 15, "-SOLID"}, {"TP", 1, 14, ".TELEPOLE"},     {"SQ", 1, 7, ".SQUARE"},
            {"PINE", 3, 2, ".PINE"},       {"OAK", 3, 2, ".OAK"},            {"S", 2, 12, ".SPOT"},
            {"SH", 2, 7, ".SPOTHEIGHT"},   {"REED", 3, 2, ".REED"},          {"PAS", 3, 2, ".PASTURE"},
            {"BOULD", 1, 7, ".BOULDER"},   {"TRIG", 1, 3, ".TRIGPOINT"},     {"MAR", 3, 1, ".MARSH"},
            {"T", 3, 2, ".TREE"},          {"C", 1, 7, ".CIRCLE"},           {"P", 1, 7, ".POINT"},
            {"GRAV1", 1, 7, "-GRAVEL1"},   {"GRAV2", 1, 7, "-GRAVEL2"},      {"MAS1", 1, 7, "-MASONARY1"},
            {"MAS2", 1, 7, "-MASONARY2"},  {"F", 2, 5, "-FENCE"},            {"F1", 2, 5, "-FENCE"},
            {"CL", 1, 7, "-DOTDASH"},      {"DOT", 1, 7, "-DOT"},            {"LD", 1, 11, "-DASH"},
            {"LD1", 1, 11, "-DASH"},       {"DL", 1, 1, "-THIN"},            {"B", 1, 7, "-SOLID"},
            {"H1", 3, 2, "-HEDGE1"},       {"H2", 3, 2, "-HEDGE2"},          {"BBL", 1, 7, "-STEEP2"},
            {"BBR", 1, 7, "-STEEP1"},      {"CLFL", 1, 7, "-CLIFF2"},        {"CLFR", 1, 7, "-CLIFF1"},
            {"ARF", 1, 7, "-ARROW2"},
        };
        static const char* breaks[][2] = {{"BRK", ""}, {"BRKL", "CONLEFT"}, {"BRKR", "CONRIGHT"}};
        auto q = [](const char* s) { return std::string("\"") + s + "\""; };
        std::string out = std::to_string(std::size(features)) + "\r\n";
        for (const Feature& f : features)
            out += q(f.code) + "," + std::to_string(f.number) + "," + std::to_string(f.colour) + "," + q(f.graphic) +
                   ",-1\r\n";
        out += std::to_string(std::size(breaks)) + "\r\n";
        for (const auto& b : breaks) out += q(b[0]) + "," + q(b[1]) + ",-1\r\n";
        return out;
    }();
    return text;
}

bool CreateDefaultFeaturesFile(const std::string& folder) {
    const std::string dir = AddBackslash(folder);
    auto holdsFeatures = [&] { return fileThere(dir + "Features.ini") || fileThere(dir + "Features.Dat"); };
    // Steps before the write ignore every error: a failed test, folder or
    // copy leaves the file absent, and the default list is written.
    try {
        if (holdsFeatures()) return true;
        if (!DirectoryExists(dir)) makeOneLevel(dir);
    } catch (...) {
    }
    const std::string sys = AddBackslash(gSysPath);
    auto copy = [&](const char* from, const char* to) {
        try {
            if (fileThere(sys + from)) FileCopy(working(sys + from), working(dir) + (working(dir).ends_with("/") ? "" : "/") + to);
        } catch (...) {
        }
    };
    copy("Features.Ini", "Features.ini");
    if (fileThere(sys + "Features.Dat"))
        copy("Features.Dat", "Features.Dat");
    else
        copy("FEATDATA.Dat", "Features.Dat");
    if (holdsFeatures()) return true;
    ErrorTrap trap(HandlerFor("Creating Features file"));
    trap.step([&] {
        std::string target = working(dir);
        if (!target.ends_with("/")) target += "/";
        WriteFileAtomic(target + "Features.Dat", DefaultFeaturesText());
    });
    return holdsFeatures();
}

void LocateFeatureFiles(std::string& defsFile, std::string& featuresIni, std::string& featuresDat) {
    const std::string projectIni = ProjectSettingsFile();
    const std::string sys = AddBackslash(gSysPath);
    const std::string kyr = sys + "kyr.ini";
    const std::string product = sys + "fluvanta.ini";

    // Without a settings folder or a project folder there is nowhere to look,
    // copy or write: nothing is searched, made or recorded there (a relative
    // path would land in whatever folder the program stands in), and the
    // start-up has already said what is missing.
    const bool haveSettings = !gSysPath.empty() && DirectoryExists(gSysPath);
    const bool haveProject = !gProjectFolder.empty() && DirectoryExists(gProjectFolder);

    // A. The feature definitions.
    std::string defs = setting(projectIni, "settings", "Feature Definitions");
    if (defs.empty()) defs = setting(product, "Features", "Feature Definitions");
    if (defs.empty()) defs = setting(kyr, "settings", "Feature Definitions");
    if (!defs.empty() && fileThere(defs)) {
        defsFile = working(defs);
    } else if (!haveSettings) {
        defsFile.clear();
    } else {
        bool found = true;
        if (fileThere(sys + "FEATDATA.DAT")) {
            defsFile = working(sys + "FEATDATA.DAT");
        } else if (fileThere(AddBackslash(gProjectParentFolder) + "FeatData.Dat") && !gProjectParentFolder.empty()) {
            const std::string copy = working(sys) + (working(sys).ends_with("/") ? "" : "/") + "FEATDATA.DAT";
            FileCopy(working(AddBackslash(gProjectParentFolder) + "FeatData.Dat"), copy);
            defsFile = copy;
        } else {
            ui().msgBox(kNoFeatureDefinitions, vbOKOnly);
            defsFile.clear();
            found = false;
        }
        if (found) WritePrivateProfileString("settings", "Feature Definitions", defsFile.c_str(), kyr);
    }

    // B. The features files.
    if (!gProjectFolder.empty() && IsPathSeparator(gProjectFolder.back()) && gProjectFolder.size() > 1)
        gProjectFolder.pop_back();
    const std::string coord = gProjectFolder + "/" + gCoordFolder;
    std::string value = setting(projectIni, "settings", "Features File");
    if (value.empty()) value = setting(kyr, "Features", "Features file");
    std::string candidate = !value.empty() && fileThere(value) ? value : coord + "/FEATURES.INI";
    if (!fileThere(candidate)) candidate = sys + "FEATURES.INI";
    featuresIni = working(candidate);
    featuresDat = working(coord + "/FEATURES.DAT");
    bool iniThere = fileThere(featuresIni);
    bool datThere = fileThere(featuresDat);
    if (!haveProject || !haveSettings) return;

    if (!iniThere && !datThere) {
        std::vector<std::string> names;
        const std::int16_t n = ListFilesInFolder(working(sys), "FEATURES.*", names);
        if (n > 0 && names[0].size() >= 12) {
            const std::string source = working(sys) + (working(sys).ends_with("/") ? "" : "/") + names[0];
            const std::string upper = UCase(names[0]);
            const bool isIni = upper.ends_with(".INI");
            const bool isDat = !isIni && upper.ends_with(".DAT");
            if (isIni || isDat) {
                const std::string target = isIni ? featuresIni : featuresDat;
                ErrorTrap trap(HandlerFor(""));
                bool createdFolder = false;
                trap.step([&] {
                    try {
                        FileCopy(source, target);
                    } catch (const RuntimeError& e) {
                        if (e.number() != err::PathNotFound || createdFolder || !isDat) throw;
                        createdFolder = true;
                        makeOneLevel(coord);
                        FileCopy(source, target);
                    }
                });
                if (trap.left()) return;
                (isIni ? iniThere : datThere) = true;  // counted present, as the copy was asked for
            }
        }
    }
    if (!iniThere && !datThere) {
        CreateDefaultFeaturesFile(coord + "/");
        featuresIni = working(coord + "/FEATURES.INI");
        featuresDat = working(coord + "/FEATURES.DAT");
        iniThere = fileThere(featuresIni);
        datThere = fileThere(featuresDat);
    }
    if (!iniThere && !datThere) ui().msgBox(kNoFeaturesFile, vbOKOnly);
}

}  // namespace fluvanta
