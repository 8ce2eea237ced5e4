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
//   [Pipe_lengths]   default pelf, local pelf, usersLengthChoice
// A key the body holds is filled in place; a section it lacks is appended.
// Every other settings section of the network's own file (the one it was
// opened from or last saved to, DocumentFile.h: a report's options, the
// geotag colour) is kept: saved under another name, the network takes them
// along, and never takes on those of another file it replaces.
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

// What became of a save of the network document.
enum class SaveResult {
    Saved,
    Failed,        // not written; the user was told why (HandleError)
    FileChanged,   // not written: the document's file holds other bytes than
                   // it held when the network was opened from it or last
                   // saved to it, or it changed while the save was written
    FileNotWhole,  // not written: the network was opened from the file
                   // although the file could not be read whole
};

// Saves the network of `grid` to `path` when the path is longer than four
// characters and ends with ".pvx" (any case); any other path writes nothing
// and answers Failed without a word. The file is replaced only once the
// whole text is written (a temporary file beside it renamed over it), so a
// failed save leaves the last saved copy as it was. Failures are reported
// through HandleError with the context "Savefile" (retry writes again).
//
// A file that is the document's (DocumentFile.h) is written over only while
// it still holds what it held when the network was opened from it or last
// saved to it, and was read whole; else nothing is written and the answer
// says why, so that the caller can ask the user. `overwrite` writes over it
// all the same (the user said so). Either way the file is looked at once
// more just before it is replaced, and a change made while the save was
// being written answers FileChanged with nothing replaced. A save that
// writes records what it wrote as the document's file.
SaveResult SaveNetworkDocument(const Grid& grid, const std::string& path,
                               const std::optional<std::string>& geotagLibrary, bool overwrite);

// SaveNetworkDocument writing over whatever the file holds: true when written.
bool Savefile(const Grid& grid, const std::string& path,
              const std::optional<std::string>& geotagLibrary = std::nullopt);

}  // namespace fluvanta
