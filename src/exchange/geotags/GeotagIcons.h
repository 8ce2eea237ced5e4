#pragma once
// The 13 camera icons of geotag pins and the picture files made from them.
//
// Each icon is a 32 x 32 picture: on a white background a black outline of a
// rounded bubble with a pointer at the middle of its bottom edge, holding a
// camera in the icon's colour with a white lens and light grey (204, 204,
// 204) highlights ("moviecam": a black film camera, no grey). The pointer's
// tip is the bottom centre of the picture: drawings put that point on the
// pin's display point. The pictures are drawn by the program itself, once,
// and shared.
//
// Icon names match without regard to case ("redcam", "REDCAM").
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

inline constexpr int kGeotagIconSize = 32;

struct GeotagIconInfo {
    const char* name;   // lower case, as the Geotag Manager stores it
    std::uint8_t r, g, b;  // camera colour
};
inline constexpr std::array<GeotagIconInfo, 13> kGeotagIcons{{
    {"blackcam", 0, 0, 0},
    {"bluecam", 0, 162, 232},
    {"browncam", 185, 122, 87},
    {"cyancam", 0, 255, 255},
    {"graycam", 127, 127, 127},
    {"greencam", 34, 177, 76},
    {"limecam", 181, 230, 29},
    {"magentacam", 255, 0, 255},
    {"orangecam", 255, 127, 39},
    {"purplecam", 163, 73, 164},
    {"redcam", 237, 28, 36},
    {"yellowcam", 255, 201, 14},
    {"moviecam", 0, 0, 0},
}};

// The icon of that name; null when the name is no icon.
std::shared_ptr<const Picture> GeotagIconPicture(std::string_view name);
// The icon's colour as a Windows colour value (R + 256 G + 65536 B); black
// for a name that is no icon.
std::int32_t GeotagIconColour(std::string_view name);

// A picture as the bytes of a 24-bit Windows BMP file (bottom-up rows).
std::string EncodeBmp(const Picture& picture);
// A picture as the bytes of a PNG file; empty when it cannot be encoded.
std::string EncodePng(const Picture& picture);

// Writes the holder's picture to a file and returns its path, or "" when no
// file is there afterwards:
// - with a target path: that path with its extension replaced by "bmp" (or
//   ".bmp" added);
// - without: in the work folder ("OleHandling" of the project folder, or the
//   project folder itself when its path holds "OleHandling"), the file name
//   when given, else "pic-YYYYMMDD-HHnnSS<hundredths>.wmf".
// The picture is written as a Windows BMP whatever the name's extension.
// The work folder is created when the picture is written into it (and only
// then: a picture with a target path leaves the project as it was). Failures go to HandleError
// with the context "SavePicToFileForBlit" (retry, next: "", leave: "").
// A null picture writes nothing and answers "".
std::string SavePicToFileForBlit(const std::shared_ptr<const Picture>& holder, const std::string& fileName,
                                 const std::string& targetPath);

// The work folder of SavePicToFileForBlit (without a final separator).
std::string GeotagWorkFolder();

}  // namespace fluvanta
