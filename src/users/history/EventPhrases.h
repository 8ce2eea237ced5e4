#pragma once
// Turns the text of an action, as the suite's older tracking records name it,
// into the event group and event number of a history record (HistoryEvents.h),
// or says that the action is not recorded.
#include <cstdint>
#include <string_view>

namespace fluvanta {

// group := -1, event := 0; then, for a non-empty text, the text in lower case
// is looked up among the phrases (exact equality, no trimming). Results:
//  - a phrase of an event: its group and number;
//  - "area", "area volume", "level", "level sheet", "change surface",
//    "change triangle surface": known but never recorded, group -1, event -1;
//  - "consecutive starts": by the detail, compared exactly with its case:
//    "consequential points", "generate consequential points" or
//    "Consequential points" give 1/2, "removing consecutive starts" 4/1,
//    anything else -1/0;
//  - "change tris": by the detail in lower case (20/1, 20/3, 20/4, 20/5, 20/6,
//    20/7, 20/8 for its seven phrases), anything else 20/4;
//  - no phrase: -1/0.
void HistoryEventFromText(std::string_view text, std::string_view detail, std::int16_t& group,
                          std::int16_t& event);

}  // namespace fluvanta
