#pragma once
// The KML export (module KML_Earth): the open network's nodes as named
// points, its pipes as lines (curved pipes along their arcs) and the geotag
// pins as named points with a camera icon, each kind in a folder of its own,
// every position converted from the project grid to WGS84 (Transformation).
//
// Altitudes: a position's level, plus the placement value in the absolute
// placement; converted to metres in a project that works in feet (KML
// altitudes are metres). A level of -999 (unknown) counts as 0.
//
// Faults in the data (a pipe whose node is not on the Nodes sheet, a
// junction whose J Node is not two numbers) leave that element out and are
// listed in the closing message; nothing is written at a guessed position.
#include <string>
#include <vector>

#include "exchange/geo/KmlWrapper.h"

namespace fluvanta {
class Grid;
class GeotagPinCollection;
class ProgressScope;
}  // namespace fluvanta

namespace fluvanta::exchange {

struct KmlExportOptions;

// The Export > Google Earth KML command: the options dialog, the file
// choice, the document, and one closing message (completed, with any
// elements left out, or why nothing was saved).
void ExportToKml(Grid& grid);

// The run after the dialog and the file choice (for tests and the command):
// writes `path`; true when the file was written. Problems are added to
// `problems`; a cancelled run writes nothing and sets `cancelled`.
bool WriteKmlDocument(const Grid& grid, const KmlExportOptions& options, const std::string& path,
                      std::vector<std::string>& problems, bool& cancelled);

// Element writers; each adds its placemarks to the writer. The progress
// scope may be null; they return false when the user cancelled.
bool ExportNodesToKml(KML_Wrapper& writer, const Grid& grid, double placement, std::vector<std::string>& problems,
                      ProgressScope* progress = nullptr);
bool ExportPipesToKml(KML_Wrapper& writer, const Grid& grid, double placement, std::vector<std::string>& problems,
                      ProgressScope* progress = nullptr);
bool ExportGeotagsToKml(KML_Wrapper& writer, const GeotagPinCollection& pins, double placement,
                        std::vector<std::string>& problems, ProgressScope* progress = nullptr);

// The altitude of a position of level `level` in the writer's altitude mode.
double KmlAltitude(double level, int altiMode, double placement);

}  // namespace fluvanta::exchange
