#pragma once
// Finding the history records of the files whose names contain a text.
#include <cstdint>
#include <string>
#include <vector>

#include "users/history/HistoryFile.h"

namespace fluvanta {

// Copies the loaded records (gHistoryRecords 0 .. gHistoryCount - 1) whose
// listed file name contains `text` (both in lower case) to results[1..n], in
// the order of the store, and answers n. Position 0 stays an empty record.
// When no listed name contains the text, answers 0 and leaves `results` as
// it was. A record whose file index is -1 or beyond the list is never found.
// `searchKind`, `matchFlag` and `minutes` play no part for a text. Errors go
// to HandleError with "Search to History File"; leaving answers 0. Linear in
// the number of records and names.
std::int32_t FindHistoryRecords(const std::string& text, std::vector<HistoryRecord>& results,
                                std::int32_t searchKind = 2, std::int16_t matchFlag = 0, std::int32_t minutes = 60);

// The history toolbar's search command: it has no effect.
void SearchInHistory();

}  // namespace fluvanta
