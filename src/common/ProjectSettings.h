#pragma once
// The project globals: which project is open, who works on it, where the
// settings files are, and the project's own settings (scale factors, bearing
// mode, cross-fall interpolation, default folders), loaded at start-up from
// the section "settings" of the project settings file
// (<project folder>/<project name>.ini) with the suite's kyr.ini behind it.
//
// The globals are set by the start-up (command line, then ReadProjectSettings)
// and by ReadLastSeen; everything else reads them.
#include <functional>
#include <string>

#include "common/geometry/AngleFormat.h"

namespace fluvanta {

// Settings folder of the suite (kyr.ini, fluvanta.ini live here), ending in a
// separator once set.
inline std::string gSysPath;
// Project folder (no final separator), project (contract) name, operator.
inline std::string gProjectFolder;
inline std::string gProjectName;
inline std::string gOperator;
// The folder that holds the project folder (with a final separator; may be
// empty), and the project folder's own name (printed on reports as the
// project's title).
inline std::string gProjectParentFolder;
inline std::string gProjectTitle;
// The support folder (default definitions library and support files), set by
// the start-up from kyr.ini.
inline std::string gSupportDirectory;

// Scale factors applied to distances; never 0 after ReadProjectSettings
// (negative values are kept as read).
inline double gScaleFactor = 1.0;
inline double gStringScaleFactor = 1.0;
// How angles are typed and shown: BEARING_MODE_DMS (0, degrees, minutes and
// seconds), BEARING_MODE_RADIANS (1) or BEARING_MODE_GRADS (2).
inline int gBearingMode = BEARING_MODE_DMS;
// Cross-falls are interpolated (1) or not (0).
inline int gXfallInterpolate = 1;
// Default folder names of the project's survey files.
inline std::string gPsionFolder = "Psion";
inline std::string gCoordFolder = "Coord";
inline std::string gGeodFolder;
inline std::string gFluvantaFolder;
// Where the file dialog opens next; emptied when a project's settings are
// read, so the dialog starts again from the project's folders.
inline std::string gLastDialogFolder;
// Loads the project history (set by the users module at start-up); called at
// the end of ReadProjectSettings when set.
inline std::function<void()> gProjectHistoryLoader;

// The project settings file: gProjectFolder with a separator added when it
// has none, then gProjectName and ".ini".
std::string ProjectSettingsFile();
// The same for a project folder and name not yet taken into the globals.
std::string ProjectSettingsFileOf(std::string folder, const std::string& name);

// Reads the project's settings into the globals above. `kyrIni` is the full
// path of the suite's kyr.ini, which gives the scale factors the project file
// does not. Numbers are read by the leading-number rule (a key that is absent
// or not a number reads 0):
//   gScaleFactor       "scale factor": project file, else kyr.ini, else 1
//   gStringScaleFactor "string scale factor": project, else kyr.ini, else gScaleFactor
//   gBearingMode       "bearing", rounded half to even (0 when absent); a value
//                      beyond a 16-bit integer raises error 6
//   gXfallInterpolate  "xfall interpollate": 1 when absent or empty, else the
//                      value rounded, 1 when that is not 0 or 1
//   gPsionFolder, gCoordFolder, gGeodFolder, gFluvantaFolder  "Def Psion",
//                      "Def Coord", "Def Geod", "Def Fluvanta": the text when
//                      present and not empty, else "Psion", "Coord", "", ""
// A missing project file gives the defaults. These reads overwrite scale
// factors that the command line set before.
void ReadProjectSettings(const std::string& kyrIni);

// Puts every global of this module back to its initial value (for tests).
void ResetProjectSettings();

}  // namespace fluvanta
