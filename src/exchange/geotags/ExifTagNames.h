#pragma once
// Names of the entries of a picture's EXIF block.
//
// An entry outside the GPS directory is looked up by its tag number; an entry
// of the GPS directory by kGpsTagKeyBase + its GPS tag number, so the two
// never take each other's names. The first row of the table with the key
// wins: the second-directory twins (282 "XResolution2" ...) are never chosen.
#include <string>
#include <string_view>

namespace fluvanta {

inline constexpr long kExifOffsetTag = 34665;
inline constexpr long kGpsInfoTag = 34853;
inline constexpr long kGpsTagKeyBase = kGpsInfoTag * 256;  // 8922368

// Number of rows of the table.
int ExifTagNameCount();
// Row `row` (1-based) as key and name; false beyond the table.
bool ExifTagNameRow(int row, long& key, std::string& name);
// The name of a key; "" when the table has no row for it.
std::string ExifTagName(long key);

}  // namespace fluvanta
