#pragma once
// Paths that settings and templates name below a new project's folder are
// untrusted: a template tree, a default sub-folder or a copied file must stay
// inside the project. A path is refused when it names a drive ("C:"), a
// network share (two separators at the start) or a parent folder (".."); a
// single separator at the start means the project folder itself.
#include <string>

namespace fluvanta {

// The folder `sub` names below `base` ("/" separators), or "" with the reason
// in `why` when it would lie outside. An empty `sub` gives `base` itself.
std::string PathInsideFolder(const std::string& base, const std::string& sub, std::string* why = nullptr);

// Whether `path` lies inside `folder` (both compared as written, "/" and "\"
// alike, after removing "." parts; a ".." anywhere answers false).
bool IsInsideFolder(const std::string& folder, const std::string& path);

// The message shown when a path is refused.
std::string OutsideProjectMessage(const std::string& path, const std::string& why);

}  // namespace fluvanta
