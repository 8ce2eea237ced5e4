// The plot settings file (PlotManager.ini): no file crashes its reading, each
// setting read keeps its windows within 0..11, and what is read is written so
// that it reads back the same: a record text parsed and written again is a
// fixpoint, and every setting written to a file of its own reads back to the
// same record.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include <filesystem>

#include "platform/runtime/RuntimeError.h"
#include "printing/plot_settings/PlotSettingsFile.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as one record text.
    PlotSetting one;
    if (ParsePlotSettingRecord(std::string(bytes), one)) {
        FUZZ_EXPECT(one.WindowCount >= 0 && one.WindowCount <= kMaxPlotSettingWindows, "windows beyond 0..11");
        const std::string first = PlotSettingRecordText(one, one.Name);
        PlotSetting again;
        FUZZ_EXPECT(ParsePlotSettingRecord(first, again), "a written record does not parse");
        const std::string second = PlotSettingRecordText(again, again.Name);
        FUZZ_EXPECT(first == second, "a record is no fixpoint: " + fuzz::FirstDifference(first, second));
    }

    // The bytes as the file.
    std::vector<std::string> damaged;
    const std::vector<PlotSetting> read = ReadPlotSettings(fuzz::WriteFile("PlotManager.ini", bytes), &damaged);
    FUZZ_EXPECT(!read.empty() && read[0].Name.empty(), "no Untitled entry first");
    std::size_t lines = 1;
    for (char c : bytes) lines += c == '\n' || c == '\r';
    FUZZ_EXPECT(read.size() <= lines + 1, "more settings than the file has lines");
    const std::string copy = fuzz::Folder() + "/PlotManager-copy.ini";
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    std::vector<std::string> written;
    for (std::size_t i = 1; i < read.size(); ++i) {
        const PlotSetting& s = read[i];
        FUZZ_EXPECT(s.WindowCount >= 0 && s.WindowCount <= kMaxPlotSettingWindows, "windows beyond 0..11");
        if (s.Name.empty() || !IsValidPlotSettingName(s.Name)) continue;
        // A setting the profile cannot hold (a line beyond its length) is
        // refused with a run-time error, the file left as it was.
        try {
            WritePlotSetting(copy, s, s.Name);
        } catch (const RuntimeError&) {
            continue;
        }
        written.push_back(PlotSettingRecordText(s, s.Name));
    }
    if (written.empty()) return 0;
    const std::vector<PlotSetting> back = ReadPlotSettings(copy);
    // A later entry of the same name (any case) replaces an earlier one.
    std::vector<std::string> backTexts;
    for (std::size_t i = 1; i < back.size(); ++i) backTexts.push_back(PlotSettingRecordText(back[i], back[i].Name));
    for (const std::string& w : backTexts) {
        bool found = false;
        for (const std::string& x : written) found = found || x == w;
        FUZZ_EXPECT(found, "a setting read back that was not written: " + w.substr(0, 200));
    }
    FUZZ_EXPECT(backTexts.size() <= written.size(), "more settings read back than written");
    return 0;
}
