#pragma once
// The conversion of a project that has only the older "Tracking.bin": asked
// once per project, it writes "History.bin" either converted from the old
// records (Yes) or as a new, empty history (No). Tracking.bin is never
// changed.
#include <cstdint>
#include <string>
#include <vector>

#include "users/history/HistoryFile.h"

namespace fluvanta {

class ProgressScope;

inline constexpr const char* kConvertHistoryTitle = "Convert History File";
inline constexpr const char* kConvertHistoryQuestion =
    "Convert Version 12 History File to Version 2011 ?\r\nSelecting No Will Start a New 2011 History File";

// Empties both name lists (names the conversion adds then follow those the
// project settings file already lists, so their positions agree with it),
// asks the question (Yes/No, exclamation icon) and:
//  - Yes: reads the tracking file at `trackingPath` (a wrong header is
//    reported as "Invalid History File", a file that ends inside a record is
//    reported and the records before it are used), converts its records
//    (ImportTrackingIntoHistory) into `records` and writes the project's
//    History.bin whole; answers the number of history records made. When
//    that History.bin cannot be written, nothing is written in its place and
//    the answer is 0, so the next load asks again.
//  - No, or nothing convertible: writes History.bin as an empty history (the
//    26-byte head with the count -1) and answers 0.
// When a History.bin stands once the question is answered (another copy of
// the program converted the project meanwhile), it is read (ReadHistoryFile)
// and kept as it is, whatever the answer; the answer is its record count.
// Errors go to HandleError with "Read V12 History File".
std::int32_t ReadV12HistoryFile(const std::string& trackingPath, std::vector<HistoryRecord>& records,
                                ProgressScope* progress = nullptr);

}  // namespace fluvanta
