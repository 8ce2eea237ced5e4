#pragma once
// The one table that maps the Windows font names the program uses to the
// installed families with the same metrics (Liberation Sans is width-for-width
// Arial, Liberation Mono is Courier New, Liberation Serif is Times New Roman).
// Bitmap fonts of the original (MS Sans Serif, Small Fonts, Courier, System)
// go to the nearest of these. A name that is not in the table is kept as it is,
// so a font the user really has installed is still used.
#include <string>
#include <string_view>

namespace fluvanta {

// Installed family for a requested face name (compared without regard to case,
// surrounding spaces ignored). An empty name gives the default family.
std::string MapFontFamily(std::string_view faceName);

// The name is a face the font table knows, spelt exactly (letter case
// counts) as the table spells it: one of the Windows names or one of the
// installed families. What a font object given the name would report back
// unchanged.
bool IsKnownFontFace(std::string_view faceName);

// The family used when nothing else is asked for (the picture box default,
// "MS Sans Serif", mapped).
inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr double kDefaultFontSize = 8.25;
// The largest font size, in points, anything is drawn in: a larger size (from
// a settings file or a worksheet's cell format) is drawn at this one.
inline constexpr double kLargestFontSize = 2048;

}  // namespace fluvanta
