#pragma once
// Small path helpers of the library windows. Paths the program writes use
// "/"; paths stored by the Windows program use "\" and any letter case, and
// are found through ResolvePath. Both separators count wherever a folder
// part is looked for.
#include <string>
#include <string_view>

// The file-name, extension and open-filter helpers are the file dialog's.
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"

namespace fluvanta {

// Whether the path names a folder ("/" or "\" anywhere in it).
bool HasFolderPart(std::string_view path);
// The path of a library file on this machine: a bare name is taken from the
// project folder; a stored Windows path is resolved case-blind.
std::string LibraryWorkingPath(const std::string& path, const std::string& projectFolder);
// The caption of a library file: its name, "  at ", and the path with the
// name taken off its end: "pipes.ndf  at C:\Jobs\A1\".
// Empty for an empty path.
std::string LibraryFileCaption(const std::string& path);

}  // namespace fluvanta
