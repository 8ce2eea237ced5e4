#pragma once
// The terrain map export (Export > Zentora): the network as the three files
// of the suite's terrain-mapping module, named after the file the user
// chooses: <name>.gpf (coded points), <name>.prs (presentation: the feature
// file's path, free text, the geotag library link) and <name>_features.ini
// (how each code is drawn).
//
// The three texts are built in memory and each file is written whole
// (WriteFileAtomic), so a failure never leaves half a file; failures of the
// writers are collected, one line each, and shown in the closing message.
#include <string>

namespace fluvanta {
class Grid;
class MenuBarState;
}  // namespace fluvanta

namespace fluvanta::exchange {

struct TerrainExportOptions;

// The command: the options dialog, the file choice, the files and one
// message.
void ExportTerrainMapFiles(Grid& grid, const MenuBarState& menus, const std::string& networkFile);

// The file names of a chosen name: ".gpf" added unless it ends so (any
// case); the other two with that extension replaced.
std::string GroundPlotFileName(const std::string& chosen);
std::string PresentationFileName(const std::string& gpfName);
std::string FeatureFileName(const std::string& gpfName);

struct TerrainExportResult {
    std::string problems;     // the writers' lines
    std::string fileErrors;   // files that could not be written
    bool cancelled = false;
};

// The export after the dialog and the file choice: builds and writes the
// three files for `gpfName`.
TerrainExportResult WriteTerrainMapFiles(const Grid& grid, const TerrainExportOptions& options,
                                         const std::string& gpfName, const std::string& networkFile);

}  // namespace fluvanta::exchange
