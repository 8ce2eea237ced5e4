#pragma once
// Network paths written as UNC names (\\server\share\...) and the local
// places that reach them, and the folder of a chosen file.
//
// On Windows a UNC path is reached through the drive letter mapped to its
// share. Linux has no drive letters: a share is reached
// through a mount of it (file system type cifs, smb3 or smbfs in
// /proc/self/mounts). Here the mount point plays the part of the drive root
// and the mount's source (//server/share, or //server/share/folder) the part
// of the drive's remote name. A path that no mount reaches, and every
// ordinary path, comes back unchanged: nothing here lower-cases a path.
//
// Both "\" and "/" count as separators; server and share names compare
// without regard to case, as the network treats them.
#include <string>
#include <string_view>
#include <vector>

#include "common/TextHelpers.h"  // CutAtNull lives there with CutAtNullAndTrim

namespace fluvanta {

// One mounted network share.
struct ShareMount {
    std::string root;        // the mount point, e.g. "/mnt/jobs"
    std::string remoteName;  // the share as a UNC name, e.g. "\\srv\jobs"
};

// The network shares among the lines of a mount table (/proc/mounts format:
// source, mount point, type, ...; blanks in names escaped as \040), in the
// table's order.
std::vector<ShareMount> ParseShareMounts(std::string_view mountsText);

// The network shares mounted now (/proc/self/mounts); none when unreadable.
std::vector<ShareMount> CurrentShareMounts();

// True when the path is a UNC name: two separators, then a server name.
bool PathIsUNC(std::string_view path);

// The roots that may reach a share: each network share's mount point followed
// by a NUL; the empty text when there are none.
std::string GetLogicalDriveList();
std::string GetLogicalDriveList(const std::vector<ShareMount>& mounts);

// The UNC name of the share mounted at `drive` (a mount point); the empty
// text when nothing is mounted there.
std::string GetDriveConnection(std::string_view drive);
std::string GetDriveConnection(std::string_view drive, const std::vector<ShareMount>& mounts);

// The root (mount point) of the share that begins `path`, with the share's
// UNC name in `share`.
//  - Not a UNC path: returns the path itself and sets `share` empty.
//  - The share must match whole path components: \\srv\job does not reach
//    \\srv\jobs\x. When several mounts match, the longest remote name wins.
//  - No mount fits: returns the empty text and leaves `share` as it was.
std::string FindDriveForShare(std::string_view path, std::string& share);
std::string FindDriveForShare(std::string_view path, std::string& share, const std::vector<ShareMount>& mounts);

// The path as it is reached locally, reduced to its folder when it names a
// file with a three-character extension (a "." fourth from the end):
//   \\srv\jobs\Site1\net.pvx, with //srv/jobs mounted on /mnt/jobs
//                                 -> /mnt/jobs/Site1
//   /home/ann/Site1/net.pvx       -> /home/ann/Site1
//   C:\Data\net.pvx               -> C:\Data
//   /home/ann/photo.jpeg          -> unchanged (four-character extension)
//   \\other\share\Site1\net.pvx   -> \\other\share\Site1 (no mount reaches it)
// The folder has no final separator; a name with no separator before it
// gives the empty text, a file in the root "/" gives "/". Texts shorter than
// four characters come back unchanged.
std::string ContvertFromUNC(std::string_view path);
std::string ContvertFromUNC(std::string_view path, const std::vector<ShareMount>& mounts);

}  // namespace fluvanta
