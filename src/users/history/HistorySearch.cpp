#include "users/history/HistorySearch.h"

#include "common/ErrorHandler.h"
#include "platform/runtime/Text.h"
#include "users/history/HistoryStore.h"

namespace fluvanta {

std::int32_t FindHistoryRecords(const std::string& text, std::vector<HistoryRecord>& results, std::int32_t,
                                 std::int16_t, std::int32_t) {
    std::int32_t found = 0;
    ErrorTrap trap(HandlerFor("Search to History File"));
    trap.step([&] {
        const std::string key = LCase(text);
        // Which names hold the text, once per name rather than once per record.
        const std::int32_t names = std::min<std::int32_t>(gHistoryFileCount, static_cast<std::int32_t>(gHistoryFiles.size()));
        std::vector<char> holds(static_cast<std::size_t>(std::max(names, 0)), 0);
        std::int32_t matching = 0;
        for (std::int32_t i = 0; i < names; ++i) {
            if (LCase(gHistoryFiles[static_cast<std::size_t>(i)]).find(key) != std::string::npos) {
                holds[static_cast<std::size_t>(i)] = 1;
                ++matching;
            }
        }
        if (matching == 0) return;
        results.assign(static_cast<std::size_t>(matching) + 1, HistoryRecord{});
        const std::int32_t count = std::min<std::int32_t>(gHistoryCount, static_cast<std::int32_t>(gHistoryRecords.size()));
        for (std::int32_t r = 0; r < count; ++r) {
            const HistoryRecord& rec = gHistoryRecords[static_cast<std::size_t>(r)];
            if (rec.fileIndex < 0 || rec.fileIndex >= names || !holds[static_cast<std::size_t>(rec.fileIndex)]) continue;
            ++found;
            if (static_cast<std::int32_t>(results.size()) <= found) results.resize(static_cast<std::size_t>(found) * 2);
            results[static_cast<std::size_t>(found)] = rec;
        }
        results.resize(static_cast<std::size_t>(found) + 1);
    });
    return trap.left() ? 0 : found;
}

void SearchInHistory() {}

}  // namespace fluvanta
