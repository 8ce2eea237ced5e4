// The project history readers: any History.bin (or, when the input starts
// with the older header, any Tracking.bin) loads without a crash; a file is
// never changed by reading it; the records loaded are never more than the
// file's count; an append either leaves a file it cannot count untouched or
// adds exactly one record and raises the count by one.
#include "FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/ProjectSettings.h"
#include "platform/runtime/RuntimeError.h"
#include "users/history/HistoryStore.h"
#include "users/history/ProjectHistory.h"
#include "users/history/TrackingImport.h"

using namespace fluvanta;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = fuzz::Folder() + "/history";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    gProjectFolder = folder;
    gProjectName = "Fuzz";
    gSysPath = fuzz::Folder() + "/";
    ResetHistoryStore();

    const bool tracking = bytes.rfind(std::string(kTrackingHeader), 0) == 0;
    const std::string path = folder + (tracking ? "/Tracking.bin" : "/History.bin");
    fuzz::WriteFile("history/" + std::string(tracking ? "Tracking.bin" : "History.bin"), bytes);
    LoadProjectHistory();
    FUZZ_EXPECT(readAll(path) == bytes, "loading changed the file");
    if (tracking) return 0;

    const HistoryHead head = ReadHistoryHead(bytes);
    if (head.kind == HistoryHead::Kind::Valid)
        FUZZ_EXPECT(static_cast<std::int64_t>(gHistoryCount) <=
                        std::max<std::int64_t>(static_cast<std::int64_t>(head.lastIndex) + 1, 0),
                    "more records loaded than the file counts");
    else
        FUZZ_EXPECT(gHistoryCount == 0, "records loaded from a file that is not a history");

    HistoryRecord r;
    r.eventGroup = 14;
    r.detail = "fuzz";
    const bool damaged = HistoryFileDamaged(path);
    UpdateHistoryFile(path, r);
    const std::string after = readAll(path);
    if (after != bytes) {
        FUZZ_EXPECT(!damaged, "a damaged file was appended to");
        FUZZ_EXPECT(head.kind != HistoryHead::Kind::WrongHeader, "a file of another kind was changed");
        const HistoryHead now = ReadHistoryHead(after);
        FUZZ_EXPECT(now.kind == HistoryHead::Kind::Valid, "an append left no valid head");
        if (head.kind == HistoryHead::Kind::Valid && head.lastIndex >= 0) {
            FUZZ_EXPECT(now.lastIndex == head.lastIndex + 1, "an append did not raise the count by one");
            // The record goes right after the counted records, over any tail a
            // cut save left beyond them: the file is those records and the new one.
            FUZZ_EXPECT(after.size() >= 26 + EncodedSize(r), "an append left less than its record");
            const std::size_t counted = after.size() - EncodedSize(r);
            FUZZ_EXPECT(counted <= bytes.size(), "an append wrote more than its record");
            FUZZ_EXPECT(after.compare(26, counted - 26, bytes, 26, counted - 26) == 0,
                        "an append changed earlier records");
        }
    }
    return 0;
}
