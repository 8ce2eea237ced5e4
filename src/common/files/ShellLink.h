#pragma once
// Shell shortcut files (".lnk") in the published Shell Link binary format:
// a 76-byte header (size 0x4C, the link class identifier
// {00021401-0000-0000-C000-000000000046}, link flags, attributes, times, file
// size, icon index, show command, hot key), then by the flags an item-ID
// list, a link info block (local base path, or a network share name and a
// common path suffix), and the counted strings name, relative path, working
// folder, arguments and icon location, then extra data blocks.
//
// We read the target path from the link info (a share's UNC path when the
// link holds one, else the local base path; the Unicode forms when present),
// falling back to the relative path, and write links with a link info block
// and the strings. Windows paths in a link stay as stored; a caller that
// opens one turns it into a working path with ResolvePath.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

struct ShellLinkData {
    std::string target;       // the target path
    std::string arguments;
    std::string workingDir;
    std::string description;
    std::string iconFile;
    std::int32_t iconIndex = 0;
    std::int32_t showCommand = 1;  // SW_SHOWNORMAL
    std::uint16_t hotKey = 0;
    std::uint32_t fileAttributes = 0;  // FILE_ATTRIBUTE_DIRECTORY (0x10) for a folder
};

// Decodes the bytes of a .lnk file; false when they are no shell link
// (wrong header size or class identifier, or cut short).
bool DecodeShellLink(std::string_view bytes, ShellLinkData& link);
// Encodes a link: header, link info with the local base path (or the share
// and path suffix for a UNC target), and the strings that are not empty.
std::string EncodeShellLink(const ShellLinkData& link);

// The shortcut class the file dialog uses. Text fields hold at most 259
// characters, as the shell's 260-character buffers did.
class cShellLinkA {
public:
    const std::string& ExeName() const { return data_.target; }
    const std::string& ExeArgs() const { return data_.arguments; }
    const std::string& WorkingDir() const { return data_.workingDir; }
    const std::string& Description() const { return data_.description; }
    const std::string& IconFile() const { return data_.iconFile; }
    std::int32_t IconIndex() const { return data_.iconIndex; }
    std::int32_t ShowCommand() const { return data_.showCommand; }

    // The folder of a special place number (see FileList.h); "" when none.
    std::string GetSystemFolderPath(std::int64_t hWnd, std::int32_t csidl) const;
    // Writes the shortcut file (through a temporary file); the icon is taken
    // from the target. False, writing nothing, for an empty link file or
    // target, or when the file cannot be written.
    bool CreateLink(const std::string& sLinkDesc, const std::string& sLinkFile, const std::string& sExeFile,
                    const std::string& sWorkDir, const std::string& sExeArgs, std::int32_t IconIdx,
                    std::int32_t iHotKey, std::int32_t eShow);
    // Reads the shortcut file into the fields; false for an empty name, a
    // file that cannot be read or is no shortcut.
    bool GetLinkInfo(const std::string& sLinkFile);

private:
    ShellLinkData data_;
};

// The target of a shortcut file; "" when it cannot be read.
std::string ShortcutTarget(const std::string& path);

// Records a chosen file as a recent document: writes a shortcut "<name>.lnk"
// to it in RecentDocsFolder() (FileList.h; the folder is made when missing).
// Failures are ignored.
void AddToRecentDocs(const std::string& path);

}  // namespace fluvanta
