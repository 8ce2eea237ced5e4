#pragma once
// The files that describe a project's survey features, found (or made) for
// every new document:
//   feature definitions  the graphics of point symbols and line styles,
//                        normally FEATDATA.DAT in the settings folder;
//   features INI         the project's feature codes, normally
//                        <project>/<coordinate folder>/FEATURES.INI;
//   features DAT         the same in the older list form,
//                        <project>/<coordinate folder>/FEATURES.DAT.
// Where none is found, the settings folder's files are copied into place,
// and as a last resort the built-in feature list is written.
//
// Paths returned name the file on this machine (a stored Windows path is
// resolved, whatever its letter case); a file that does not exist is named
// as it would be made. Nothing is lower-cased.
#include <string>

namespace fluvanta {

// The three files of the open document (set by the new-document routine and
// when a background model is added; read by the feature coding).
inline std::string gFeatDataFile;
inline std::string gFeaturesFile;
inline std::string gFeaturesDatFile;

inline constexpr const char* kNoFeatureDefinitions = "Cannot find a copy of the Feature Definitions file.";
inline constexpr const char* kNoFeaturesFile = "Cannot find a copy of the Features file.";

// Finds the feature definitions file and the two features files of the
// current project (gProjectFolder, gProjectName, gCoordFolder, gSysPath,
// gProjectParentFolder).
//  Definitions: the project settings file's [settings] "Feature Definitions",
//    else fluvanta.ini [Features] "Feature Definitions", else kyr.ini
//    [settings] "Feature Definitions" - when it names an existing file.
//    Otherwise FEATDATA.DAT in the settings folder, else FeatData.Dat in the
//    folder above the project copied into the settings folder; the one found
//    is recorded in kyr.ini [settings] "Feature Definitions". None: the user
//    is told (kNoFeatureDefinitions) and defsFile is "".
//  Features: the project settings file's [settings] "Features File" (kyr.ini
//    [Features] "Features file" only when the project has no value) when it
//    exists, else the coordinate folder's FEATURES.INI, else the settings
//    folder's FEATURES.INI; the DAT is always the coordinate folder's
//    FEATURES.DAT. When neither exists, the settings folder's first FEATURES.*
//    is copied into place, else the default features file is made in the
//    coordinate folder (CreateDefaultFeaturesFile). Still none: the user is
//    told (kNoFeaturesFile).
// Without a settings folder (gSysPath empty or missing) nothing is searched
// there or recorded and defsFile stays "" without a message; without a project
// folder no features file is copied or made and nothing is said (the start-up
// reports the missing folder).
// gProjectFolder loses one trailing separator. Failed copies into the
// coordinate folder go to HandleError (retry, go on without, or leave);
// other failures reach the caller.
void LocateFeatureFiles(std::string& defsFile, std::string& featuresIni, std::string& featuresDat);

// Gives a folder (a path ending in a separator) a features file when it has
// neither Features.ini nor Features.Dat: copies the settings folder's
// Features.Ini and Features.Dat (or FEATDATA.Dat in place of the latter), else
// writes the built-in list Features.Dat (DefaultFeaturesText). A missing
// folder is made (one level). An existing features file is never replaced.
// Errors of the write go to HandleError with "Creating Features file"; the
// file is written whole or not at all. Answers whether the folder holds a
// features file (Features.ini or Features.Dat) when it returns.
bool CreateDefaultFeaturesFile(const std::string& folder);

// The built-in feature list: 45 lines ending in CR LF (the count 40, 40
// feature records, the count 3, 3 break-line records).
const std::string& DefaultFeaturesText();

}  // namespace fluvanta
