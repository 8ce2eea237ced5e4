#pragma once
// The rainfall column of the surface water design sheet from an IDF table:
// two columns, a storm duration in minutes and its intensity in mm/h, times
// ascending; a row without a time is no entry.
//
// Each data row takes the intensity of the largest tabulated time not
// greater than its time of concentration as the sheet shows it (3
// decimals); a time below the first duration takes the first row, one
// beyond the last the last row. No interpolation.
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// Writes column 10 of every data row that has a time of concentration, and
// "Rainfall Source: " + sourceName into row 2 column 9 when the name is not
// empty. Answers "" or, when the table holds no time or its times do not
// ascend, the message to show; then nothing is written.
std::string LookupIdfRainfall(Grid& report, const Grid& idf, const std::string& sourceName);

}  // namespace fluvanta::reports
