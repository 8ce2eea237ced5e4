#include "users/history/TrackingConversion.h"

#include "common/ErrorHandler.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "users/history/HistoryStore.h"
#include "users/history/TrackingImport.h"

namespace fluvanta {
namespace {

// Reads the tracking records of the file; none when it is missing, cannot be
// read, is empty or has another header (reported), or has a negative count.
std::vector<TrackingRecord> readTracking(const std::string& path) {
    std::vector<TrackingRecord> out;
    const std::string resolved = ResolvePath(path);
    std::string bytes;
    try {
        if (!FileExists(resolved) || !ReadFileBytes(resolved, bytes)) return out;
    } catch (const RuntimeError&) {
        return out;
    }
    if (bytes.empty()) return out;
    if (bytes.size() < kTrackingHeader.size() || std::string_view(bytes).substr(0, kTrackingHeader.size()) != kTrackingHeader) {
        ui().msgBox(kInvalidHistoryFile, vbOKOnly);
        return out;
    }
    std::size_t pos = kHistoryCountOffset;
    std::int32_t last = -1;
    if (!GetInt32(bytes, pos, last)) {
        // The right header, but the file stops before its count: a file cut
        // short, not an empty one.
        ui().msgBox("The tracking file " + path +
                        " is damaged: it ends before its count of records. No record could be read.",
                    vbOKOnly + vbExclamation, kConvertHistoryTitle);
        return out;
    }
    if (last < 0) return out;
    const std::int64_t expected = static_cast<std::int64_t>(last) + 1;
    TrackingRecord r;
    for (std::int64_t i = 0; i < expected; ++i) {
        if (!DecodeTrackingRecord(bytes, pos, r)) {
            ui().msgBox("The tracking file " + path + " is damaged: its count gives " + std::to_string(expected) +
                            " records but only " + std::to_string(out.size()) +
                            " could be read. The records read are converted.",
                        vbOKOnly + vbExclamation, kConvertHistoryTitle);
            break;
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

std::int32_t ReadV12HistoryFile(const std::string& trackingPath, std::vector<HistoryRecord>& records,
                                ProgressScope* progress) {
    gHistoryFiles.assign(1, std::string{});
    gHistoryFileCount = 0;
    gHistoryUsers.assign(1, std::string{});
    gHistoryUserCount = 0;
    const std::string historyPath = HistoryFilePath();
    ErrorTrap trap(HandlerFor("Read V12 History File"));

    const int answer = ui().msgBox(kConvertHistoryQuestion, vbYesNo + vbExclamation, kConvertHistoryTitle);
    // Another copy of the program may have converted the project while the
    // question was on screen, and recorded events since: its history stands
    // and is loaded, whatever the answer.
    if (FileExists(ResolvePath(historyPath))) {
        std::int32_t read = 0;
        trap.step([&] { read = ReadHistoryFile(historyPath, records); });
        return read;
    }
    std::int32_t made = 0;
    if (answer == vbYes) {
        std::vector<TrackingRecord> tracking;
        trap.step([&] { tracking = readTracking(trackingPath); });
        // The import examines one spare empty record after the file's, as
        // the conversion always hands it one.
        tracking.emplace_back();
        std::int32_t count = static_cast<std::int32_t>(tracking.size()) - 1;
        bool converted = false;
        trap.step([&] {
            HistoryListBatch batch(HistoryIniPath());
            converted = ImportTrackingIntoHistory(tracking, records, count, progress);
            batch.commit();
        });
        if (converted && trap.completed()) {
            trap.step([&] {
                if (WriteOut_HistoryFile(historyPath, records, count)) made = count + 1;
            });
            if (made > 0) return made;
            // Records were converted but could not be saved: no empty history
            // takes their place, so the next load offers the conversion again.
            records.assign(1, HistoryRecord{});
            return 0;
        }
    }
    // No, or nothing that converts: a new, empty history. (An empty history is
    // a head whose count is -1; a blank record would be listed as an event of
    // 30 December 1899 that never happened.)
    records.assign(1, HistoryRecord{});
    trap.step([&] { WriteOut_HistoryFile(historyPath, records, -1); });
    return 0;
}

}  // namespace fluvanta
