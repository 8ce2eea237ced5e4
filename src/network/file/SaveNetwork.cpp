#include "network/file/SaveNetwork.h"

#include <array>

#include "common/document/DocumentFile.h"
#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "common/document/GeotagPins.h"
#include "network/file/NetworkFileWriter.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/FileStamp.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

std::string Flag(bool on) { return on ? "-1" : "0"; }

std::string StyleText(int i) {
    const auto k = static_cast<std::size_t>(i);
    return gReportFontNames[k] + "," + CStr(gReportFontSizes[k]) + "," + Flag(gReportFontBold[k]) + "," +
           Flag(gReportFontItalic[k]);
}

std::string FileNameSaveNetwork(const std::string& path) {
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// The text whose other settings sections (a report's options, the geotag
// colour, ...) the save carries over. They are the network's own: kept in
// the file it was opened from or last saved to. Saved under another name,
// the network takes them along from that file, and never takes on those of
// another network's file it replaces. `previous`: what `path` holds now.
std::string SettingsToCarry(const std::string& path, DocumentFileState state, const std::string& previous) {
    if (state != DocumentFileState::NotRecorded || gDocumentFile.path.empty() ||
        SameFilePath(path, gDocumentFile.path))
        return previous;
    // A file that has gone, or cannot be read, gives nothing to take along:
    // the save goes on all the same.
    std::string own;
    try {
        ReadFileBytes(gDocumentFile.path, own);
    } catch (const RuntimeError&) {
        own.clear();
    }
    // A file cut short (opened only on the user's word) ends inside a line:
    // the writer leaves that line behind, as it does for the file replaced.
    return own;
}

}  // namespace

void AddDocumentSettings(IniDocument& doc) {
    const std::array<const char*, 4> styles = {"Title", "Heading", "Report", "Caption"};
    for (int i = 0; i < 4; ++i) doc.setValue("STYLES", styles[static_cast<std::size_t>(i)], StyleText(i));
    doc.setValue("Manhole_sizes", "coverWidth", CStr(gCoverWidth));
    doc.setValue("Manhole_sizes", "coverLength", CStr(gCoverLength));
    doc.setValue("Manhole_sizes", "coverDiameter", CStr(gCoverDiameter));
    doc.setValue("Manhole_sizes", "shaftDiameter", CStr(gShaftDiameter));
    doc.setValue("Pipe_lengths", "default pelf", CStr(gDefaultPelf));
    doc.setValue("Pipe_lengths", "local pelf", CStr(gLocalPelf));
    doc.setValue("Pipe_lengths", "usersLengthChoice", CStr(gUsersLengthChoice));
}

std::string BuildSavedNetworkText(const Grid& grid, const std::string& previousFile,
                                  const std::optional<std::string>& geotagLibrary) {
    IniDocument doc(BuildNetworkFileText(grid, previousFile));
    // The network's own library, also while another stands in for it.
    const std::string& library =
        gDocumentFile.libraryReference.empty() ? gLibraryFile : gDocumentFile.libraryReference;
    if (!library.empty()) doc.setValue("Library", "data file", library);
    doc.setValue("Library", "wide trench", CStr(gWideTrenchDepth));
    AddDocumentSettings(doc);
    if (geotagLibrary) {
        if (geotagLibrary->empty())
            doc.deleteKey(kGeotagSection, kGeotagLibKey);
        else
            doc.setValue(kGeotagSection, kGeotagLibKey, *geotagLibrary);
    }
    return doc.bytes();
}

SaveResult SaveNetworkDocument(const Grid& grid, const std::string& path,
                               const std::optional<std::string>& geotagLibrary, bool overwrite) {
    if (path.size() <= 4 || !EqualsNoCase(Right(path, 4), ".pvx")) return SaveResult::Failed;
    BusyCursor busy;
    ErrorTrap trap(HandlerFor("Savefile"));
    SaveResult refused = SaveResult::Saved;
    trap.step([&] {
        bool existed = true;  // until the reading says there is no such file
        refused = SaveResult::Saved;
        try {
            // The stamp first: a write that comes between it and the read
            // is seen when the file is looked at again.
            const FileStamp read = StampOfFile(path);
            std::string previous;
            existed = ReadFileBytes(path, previous);
            const DocumentFileState state = CheckDocumentFile(path, existed, previous);
            if (!overwrite && state == DocumentFileState::Changed) {
                refused = SaveResult::FileChanged;
                return;
            }
            if (!overwrite && state == DocumentFileState::NotReadWhole) {
                refused = SaveResult::FileNotWhole;
                return;
            }
            const std::string text = BuildSavedNetworkText(grid, SettingsToCarry(path, state, previous), geotagLibrary);
            if (state == DocumentFileState::NotRecorded) {
                WriteFileAtomic(path, text);
            } else if (!WriteFileIfUnchanged(path, text, read)) {
                // Somebody wrote the file while the save was being made.
                refused = SaveResult::FileChanged;
                return;
            }
            RecordDocumentFile(path, text);
        } catch (const RuntimeError& e) {
            const std::string name = FileNameSaveNetwork(path);
            throw RuntimeError(e.number(),
                               e.description() + "\r\n\r\nThe network was not saved" +
                                   (existed ? ". " + name + " still holds what was last saved in it."
                                            : ": no file " + name + " was made."),
                               e.source());
        }
    });
    if (refused != SaveResult::Saved) return refused;
    return trap.completed() ? SaveResult::Saved : SaveResult::Failed;
}

bool Savefile(const Grid& grid, const std::string& path, const std::optional<std::string>& geotagLibrary) {
    return SaveNetworkDocument(grid, path, geotagLibrary, true) == SaveResult::Saved;
}

}  // namespace fluvanta
