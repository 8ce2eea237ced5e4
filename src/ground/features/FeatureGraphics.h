#pragma once
// The feature graphics: point symbols and line patterns as small lists of
// strokes, read from the feature graphics file (FEATDATA.DAT) after five
// built-in line patterns, and found by name by the line drawers.
//
// Tables (1-based; element 0 unused):
//  - gFeatGraphicNames(k), gFeatGraphicRows(k): name and row count of
//    graphic k, gFeatGraphicCount of them;
//  - gFeatGraphicData: every graphic's rows one after another from row 1
//    (row 0 unused), each a stroke (x1, y1, x2, y2) in the graphic's own
//    units; graphic k takes the rows after those of graphics 1..k-1.
//    Built-in line graphics run x from 0 to 1 along one unit of the pattern
//    with y 0; gFeatGraphicRowsUsed rows are in use.
//
// The file (see ReadFeatureDefinitions) is a list of items separated by
// commas or line ends alike: for each graphic its name, its row count and
// that many rows of four numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/FeatureSymbols.h"

namespace fluvanta::ground {

inline std::vector<std::string> gFeatGraphicNames(1);
inline FeatureGraphicTable gFeatGraphicData(1);
inline std::vector<std::int16_t> gFeatGraphicRows(1);
inline std::int16_t gFeatGraphicCount = 0;
inline std::int32_t gFeatGraphicRowsUsed = 0;

// The tables back to the five built-in graphics ("-SOLID", "-THIN",
// "-DOT", "-DASH", "-DOTDASH", rows 1 to 17) with the room a load starts
// with (100 graphics, rows 0..500).
void StartFeatureGraphics();
// Everything emptied (tests).
void ResetFeatureGraphics();

// Appends a graphic with its rows (the CAD linking adds its line types).
void AppendFeatureGraphic(const std::string& name, const std::vector<std::array<float, 4>>& rows);

// First and last row of graphic k (1..gFeatGraphicCount); (0, 0) for any
// other k or a graphic without rows.
void FeatureGraphicRowRange(std::int32_t k, std::int32_t& firstRow, std::int32_t& lastRow);

// Looks `name` up without regard to case among the graphic names from the
// first: on a match its first and last rows and true; otherwise both rows 0
// and false.
bool FindFeatureGraphic(std::string_view name, std::int32_t& firstRow, std::int32_t& lastRow);

// Reads the feature graphics file: `path` when it names an existing file,
// else gSysPath & "FEATDATA.DAT". When neither exists the user is told
// ("Cannot find file ...") and the tables stay as they were. Otherwise the
// tables start afresh with the built-in graphics and take every graphic of
// the file; a graphic with an empty name or no rows is dropped, a graphic
// whose rows the file's end cuts off keeps its count with zero rows.
// Errors (a number out of range, a count beyond 32,767, the file ending
// inside a name or count) go to HandleError with "Reading Feature
// Definitions": retry, go on, or stop with what was read.
void ReadFeatureDefinitions(const std::string& path);

}  // namespace fluvanta::ground
