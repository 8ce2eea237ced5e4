#pragma once
// The tracking event codes of the suite's older tracking files: each action
// was named by one number, 1..110, with its title beside it. Used to turn old
// tracking records into history records and to name a history record whose
// group is none of the 22 groups.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

// The title of a code, in its own mixed case; "" for 0 and outside 1..110.
std::string TrackingEventTitle(std::int16_t code);

// The code whose phrase equals the text turned to lower case (no trimming,
// no partial match); 0 when none. Every title gives its own code except that
// of 59, "change triangles by line", which is a phrase of 58; further short
// and older phrases are known (see the table). Answered from an index.
std::int16_t TrackingEventCode(std::string_view text);

}  // namespace fluvanta
