#pragma once
// The file the open network came from, as it stood when the network was
// opened from it or last saved to it, so that a save never writes over that
// file unasked when it has changed since (another copy of the program saved
// its own network there, somebody copied another file over it), nor when the
// network was opened from it although the file could not be read whole.
//
// The file counts as the one recorded while it has the recorded size and
// bytes (a hash of them, FileStamp.h). Its stamp (modification time, inode)
// is kept to tell the user when it changed. The program's own writes into
// the file through the settings functions (the reports' and the plan's
// options kept in the network file) move the record on with them, as long as
// the file held the recorded bytes when they began; otherwise the change of
// somebody else stays noticed.
//
// Owned by the document (DocumentState.h): opening a network records its
// file, saving records what was written, a new network forgets it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/FileStamp.h"

namespace fluvanta {

struct DocumentFileRecord {
    std::string path;  // "" when the network has no file yet
    FileStamp stamp;   // as the file system gave it after the open or save
    std::int64_t size = -1;
    std::uint64_t hash = 0;
    bool whole = true;  // false: opened although the file could not be read whole
    // The geotag library the file named when the network was opened from it
    // or last saved to it: the network's pins stay linked to it when the file
    // itself has gone before the next save.
    std::string geotagLibrary;
    // The library the opened file names, when it could not be put in use (a
    // damaged library) and another stands in for it: a save goes on naming
    // it, so that the network finds its own library again once that is put
    // right. Empty when the library in use is the network's own.
    std::string libraryReference;
};
inline DocumentFileRecord gDocumentFile;

// Records that the file at `path` holds `bytes` now: read whole (or not) by
// an open, or written by a save. The geotag library stays as recorded while
// the path is the recorded one; the library reference stays until the next
// open or new network, or until a library is put in use.
void RecordDocumentFile(const std::string& path, std::string_view bytes, bool whole = true);
// The network has no file (a new network).
void ForgetDocumentFile();

// How the file at `path` stands to the record, `bytes` being what it holds
// now (nothing when it does not exist).
enum class DocumentFileState {
    NotRecorded,   // not the recorded file, or no file stands there: nothing of the document's is replaced
    Unchanged,     // the recorded file with the recorded bytes
    Changed,       // the recorded file, holding other bytes than recorded
    NotReadWhole,  // the recorded file, unchanged, but it could not be read whole when opened
};
DocumentFileState CheckDocumentFile(const std::string& path, bool exists, std::string_view bytes);

// Whether two paths name the same place (made absolute, "." and ".." and
// links of existing folders resolved).
bool SameFilePath(const std::string& a, const std::string& b);

}  // namespace fluvanta
