#include "reports/schedules/DepthBands.h"

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

namespace {

constexpr const char* kSection = "DEPTH BANDS";

std::vector<std::string> Fields(const std::string& value) { return SplitFieldsList(value, ",", false, true); }

double Depth(const std::string& text, const std::string& key) {
    const std::optional<double> v = TryParseNumber(text);
    if (!v) throw RuntimeError(err::TypeMismatch, "Depth band set " + key + ": \"" + text + "\" is not a depth",
                               "ReadDepthBands");
    return *v;
}

}  // namespace

std::size_t BandOfDepth(const BandSet& bands, double depth) {
    for (std::size_t j = 1; j < bands.size(); ++j)
        if (bands[j].holds(depth)) return j;
    return 0;
}

std::string DepthBandSettingsFile() { return SettingsFilePath("fluvanta.ini"); }

std::vector<BandSetEntry> ListBandSets(const std::string& settingsFile) {
    std::vector<std::string> keys;
    std::int16_t count = 0;
    ReadIniKeyNames(kSection, settingsFile, keys, count);
    std::vector<BandSetEntry> sets;
    for (std::int16_t i = 0; i < count; ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        const std::string value = ReadIniString(kSection, key, settingsFile, kAbsent, kIniSize);
        if (value.empty() || IsAbsent(value)) continue;
        const auto fields = Fields(value);
        if (fields.empty()) continue;
        sets.push_back({key, fields.front()});
    }
    return sets;
}

BandSet ReadBandSet(const std::string& settingsFile, const std::string& key) {
    BandSet bands(1);
    // The whole value, however many bands it holds: a read into a fixed
    // buffer would cut the last band short and take it as whole.
    const std::string value = ProfileString(settingsFile, kSection, key, kAbsent);
    if (value.empty() || IsAbsent(value)) return bands;
    const auto fields = Fields(value);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        const std::size_t semi = f.find(';');
        if (semi == std::string::npos)
            throw RuntimeError(err::TypeMismatch, "Depth band set " + key + ": \"" + f + "\" is not two depths",
                               "ReadDepthBands");
        bandingRange b;
        b.fromDepth = Depth(f.substr(0, semi), key);
        std::string deep = f.substr(semi + 1);
        if (const std::size_t more = deep.find(';'); more != std::string::npos) deep.resize(more);
        b.toDepth = Depth(deep, key);
        bands.push_back(b);
    }
    return bands;
}

BandSet ReadDepthBands(const std::string& settingsFile, int listIndex) {
    if (listIndex < 1) return BandSet(1);
    const auto sets = ListBandSets(settingsFile);
    if (listIndex > static_cast<int>(sets.size())) return BandSet(1);
    return ReadBandSet(settingsFile, sets[static_cast<std::size_t>(listIndex - 1)].key);
}

ManholeDetails CopyManholeDefinition(const ManholeDetails& source) {
    ManholeDetails copy;
    copy.ID = source.ID;
    copy.mhBaseDepth = source.mhBaseDepth;
    copy.mhLength = source.mhLength;
    copy.mhMeasureToCenter = source.mhMeasureToCenter;
    copy.mhWallWidth = source.mhWallWidth;
    copy.mhWidth = source.mhWidth;
    return copy;
}

}  // namespace fluvanta::reports
