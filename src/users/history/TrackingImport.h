#pragma once
// The older tracking file "Tracking.bin" and the turning of its records into
// history records.
//
// Byte layout (little-endian, no padding):
//   0   20 bytes  header, exactly "Kyr Binary File 1   " (three blanks)
//   20  int16     version, read and ignored
//   22  int32     last record index
//   26  records: int32 (unused), uint16 n + n bytes file name, uint16 n + n
//       bytes user text, float64 date and time, int16 tracking event code,
//       4 x float64 real values, 4 x int16 whole values, uint16 n + n bytes
//       detail.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "users/history/HistoryFile.h"

namespace fluvanta {

class ProgressScope;

inline constexpr std::string_view kTrackingHeader = "Kyr Binary File 1   ";

struct TrackingRecord {
    std::int32_t unused = 0;
    std::string fileName;
    std::string userText;
    double when = 0;
    std::int16_t code = 0;  // TrackingEvents.h
    std::array<double, 4> reals{};
    std::array<std::int16_t, 4> wholes{};
    std::string detail;
    bool operator==(const TrackingRecord&) const = default;
};

void EncodeTrackingRecord(std::string& out, const TrackingRecord& record);
bool DecodeTrackingRecord(std::string_view in, std::size_t& pos, TrackingRecord& record);

// Turns tracking records 0..count into history records.
//
// Pass 1, per record: a code 0 or 17 ("Undo") with a detail takes the code of
// its detail when the detail is a known phrase (the detail is then emptied);
// a code of 0 or below drops the record; a detail that begins with the code's
// title (without regard to case) loses the title and is trimmed; then the
// code's detail edit (case-sensitive, every occurrence) applies.
// Pass 2, per kept record whose title gives an event group: user and file
// are registered in the name lists (and the project settings file), the
// file kind comes from the listed name's extension, the date is copied, and
// the detail becomes the four real values, the four whole values and the
// cleaned detail, joined by commas (numbers as CStr writes them).
//
// True when at least one history record was made: `history` then holds
// exactly those records and `count` is their last index. False when none was
// made: `history` and `count` are untouched when no record was kept, else
// `history` holds kept + 1 empty records and `count` the number kept.
// The tracking records are edited in place. Errors go to HandleError with
// "Import Tracking into History File"; leaving answers false. `progress`
// (optional) is told how far the import is.
bool ImportTrackingIntoHistory(std::vector<TrackingRecord>& tracking, std::vector<HistoryRecord>& history,
                               std::int32_t& count, ProgressScope* progress = nullptr);

}  // namespace fluvanta
