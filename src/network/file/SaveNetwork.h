#pragma once
// The save of a network document: the network file's body (the worksheets,
// SaveNetworkFile's layout) followed by the document's settings as INI keys
// of the same file, written in one piece.
//
// Keys written after the body, in this order (numbers with "." whatever the
// locale, in their shortest form; Booleans "-1" / "0"):
//   [Library]        data file (gLibraryFile, only when one is in use),
//                    wide trench (gWideTrenchDepth)
//   [STYLES]         Title, Heading, Report, Caption: font name, size, bold,
//                    italic joined by "," (Arial,10,-1,0); Footer is not saved
//   [Manhole_sizes]  coverWidth, coverLength, coverDiameter, shaftDiameter
//   [Pipe_lengths]   usersLengthChoice, default pelf, local pelf
// A key the body holds is filled in place; a section it lacks is appended.
// Every other settings section of the file being replaced is kept.
#include <optional>
#include <string>

namespace fluvanta {

class Grid;
class IniDocument;

// Writes the keys of "STYLES", "Manhole_sizes" and "Pipe_lengths" above into
// a network file's text held in `doc`.
void AddDocumentSettings(IniDocument& doc);

// The complete text Savefile writes for `path` (`previousFile`: the bytes of
// the file being replaced, "" when none). `geotagLibrary`: the network's
// geotag library reference ("GEOTAG LIB" "lib"): nullopt leaves whatever the
// file being replaced holds, "" removes the key, any other text sets it.
std::string BuildSavedNetworkText(const Grid& grid, const std::string& previousFile,
                                  const std::optional<std::string>& geotagLibrary = std::nullopt);

// Saves the network of `grid` to `path` when the path is longer than four
// characters and ends with ".pvx" (any case); any other path writes nothing
// and answers false. The file is replaced only once the whole text is
// written (a temporary file beside it renamed over it), so a failed save
// leaves the last saved copy as it was. Failures are reported through
// HandleError with the context "Savefile" (retry writes again); the answer
// is true only when the file was written.
bool Savefile(const Grid& grid, const std::string& path,
              const std::optional<std::string>& geotagLibrary = std::nullopt);

}  // namespace fluvanta
