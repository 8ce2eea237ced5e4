#pragma once
// New GUIDs as text, the form the worksheets and files keep them in.
#include <string>

namespace fluvanta {

// A new random (version 4) GUID in its registry form: 38 characters, an
// opening brace, 8-4-4-4-12 upper-case hexadecimal digits joined by hyphens,
// and a closing brace: {0F8FAD5B-D9CB-469F-A165-70867728950E}.
std::string NewGuidText();

}  // namespace fluvanta
