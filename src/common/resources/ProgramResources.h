#pragma once
// Pictures built into the program: the logos and help pictures that the
// windows and reports show without reading a file. Each is held under the
// name and type it is asked for by ("KYRLOGONEW_JPG", "CUSTOM"); the bytes
// are an encoded picture file (PNG or JPEG) for LoadPictureFromBytes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fluvanta {

// The bytes of a built-in resource; empty when there is none of that name
// and type (names and types match without regard to case).
std::vector<std::uint8_t> LoadResData(std::string_view name, std::string_view type);

}  // namespace fluvanta
