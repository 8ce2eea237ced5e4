#pragma once
// The Event and Detail texts of a history record, as the history panel lists
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "users/history/HistoryFile.h"

namespace fluvanta {

// Event: the event's name (HistoryEventName with the group); else the title
// of the older tracking code its detail names; else the detail itself; else
// the group number.
//
// Detail: the stored detail, except
//  - Change (3): event 4 "Factor " + field 0; other events nothing.
//  - Delete (4): event 4 "Over " + field 0; other events nothing.
//  - Drag (5) event 3: the point's place before and after the drag.
//  - Edit (6): event 5 the rotation (angle in the project's bearing mode,
//    direction, centre); other events nothing.
//  - Shift (19), with at least 2 fields: events 2 (shift), 4 (observations),
//    7 (stretch), 10 (tilt), 11 (transformation) described; others nothing.
//  - any other record: with exactly 9 fields (a converted tracking record)
//    the last field, else the whole detail.
// The detail is split at every comma (no trimming); a field read as a number
// takes its leading number (blanks ignored, 0 when none) and is shown as
// "0.000". A field the detail does not hold reads as empty (its part is left
// out), so a short detail never stops the listing.
void DescribeHistoryRecord(std::int32_t index, const std::vector<HistoryRecord>& records, std::string& eventText,
                           std::string& detailText);
void DescribeHistoryRecord(const HistoryRecord& record, std::string& eventText, std::string& detailText);

}  // namespace fluvanta
