#pragma once
// The presentation file (.prs) of a terrain map export: its head with the
// feature definition file's path, the node labels as free text, and the
// network's geotag library link.
//
// A free-text line: easting, northing, "level", text height, 0, "Text",
// "font", "LABEL", 0 (numbers bare with "." decimals, the level in the
// worksheet number format). A double quote in a label is written as a
// single quote, so that every line keeps its nine fields.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::exchange {

// ";Presentation File - FORMAT V1.0", "", "[Features]", "Features File=" + path.
std::string PresentationHead(const std::string& featuresPath);

// Appends "[Free Text]" and one line per junction pipe (at its J Node) and
// per Nodes row. A junction whose J Node is not two numbers is left out with
// a line in `problems`.
void ExportText(std::string& prs, const Grid& grid, std::string& problems);

// Appends "", "[GEOTAG LIB]", "lib=" + the library that the network file
// names; nothing for an unsaved network or one without a library.
void ExportGeotag(std::string& prs, const std::string& networkFile, std::string& problems);

}  // namespace fluvanta::exchange
