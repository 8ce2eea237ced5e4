#include "ground/features/FeatureGraphics.h"
#include "common/files/PathHelpers.h"

#include <cmath>
#include <limits>

#include "common/ErrorHandler.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextFeatureGraphics = "Reading Feature Definitions";

struct BuiltIn {
    const char* name;
    std::vector<std::array<float, 4>> rows;
};

const std::vector<BuiltIn>& builtIns() {
    static const std::vector<std::array<float, 4>> thin = {{0, 0, 0.04166f, 0},
                                                           {0.20833f, 0, 0.29166f, 0},
                                                           {0.45833f, 0, 0.54166f, 0},
                                                           {0.70833f, 0, 0.79166f, 0},
                                                           {0.95833f, 0, 1, 0}};
    static const std::vector<BuiltIn> all = {
        {"-SOLID", {{0, 0, 1, 0}}},
        {"-THIN", thin},
        {"-DOT", thin},
        {"-DASH", {{0, 0, 0.125f, 0}, {0.375f, 0, 0.625f, 0}, {0.875f, 0, 1, 0}}},
        {"-DOTDASH", {{0, 0, 0.05f, 0}, {0.3f, 0, 0.7f, 0}, {0.95f, 0, 1, 0}}},
    };
    return all;
}

// Room for graphic k and row r, grown as the reader grows them.
void roomForGraphic(std::int32_t k) {
    if (static_cast<std::size_t>(k) >= gFeatGraphicNames.size()) {
        gFeatGraphicNames.resize(static_cast<std::size_t>(k) + 101);
        gFeatGraphicRows.resize(static_cast<std::size_t>(k) + 101, 0);
    }
}
void roomForRow(std::int32_t r) {
    if (static_cast<std::size_t>(r) >= gFeatGraphicData.size())
        gFeatGraphicData.resize(static_cast<std::size_t>(r) + 201, {0, 0, 0, 0});
}

// The items of the file: separated by commas or line ends alike, blanks
// before an item skipped, a quoted item running to its closing quote.
class ItemReader {
public:
    explicit ItemReader(std::string bytes) : s_(std::move(bytes)) {}

    // Nothing but blanks and line ends is left.
    bool atEnd() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n'))
            ++pos_;
        return pos_ >= s_.size();
    }
    bool exhausted() const { return pos_ >= s_.size(); }

    // The next item; error 62 at the end of the file.
    std::string next() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
        if (pos_ >= s_.size()) raiseError(err::InputPastEnd);
        std::string item;
        if (s_[pos_] == '"') {
            const std::size_t close = s_.find('"', pos_ + 1);
            const std::size_t end = close == std::string::npos ? s_.size() : close;
            item = s_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end == s_.size() ? end : end + 1;
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        } else {
            const std::size_t start = pos_;
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
            item = RTrim(std::string_view(s_).substr(start, pos_ - start));
        }
        if (pos_ < s_.size()) {
            if (s_[pos_] == ',') {
                ++pos_;
            } else if (s_[pos_] == '\r') {
                ++pos_;
                if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
            } else {
                ++pos_;
            }
        }
        return item;
    }

private:
    std::string s_;
    std::size_t pos_ = 0;
};

float toSingleFeatureGraphics(const std::string& item) {
    const double v = Val(item);
    if (std::fabs(v) > std::numeric_limits<float>::max()) raiseError(err::Overflow);
    return static_cast<float>(v);
}

}  // namespace

void StartFeatureGraphics() {
    gFeatGraphicNames.assign(101, std::string());
    gFeatGraphicRows.assign(101, 0);
    gFeatGraphicData.assign(501, {0, 0, 0, 0});
    gFeatGraphicCount = 0;
    gFeatGraphicRowsUsed = 0;
    for (const BuiltIn& b : builtIns()) AppendFeatureGraphic(b.name, b.rows);
}

void ResetFeatureGraphics() {
    gFeatGraphicNames.assign(1, std::string());
    gFeatGraphicRows.assign(1, 0);
    gFeatGraphicData.assign(1, {0, 0, 0, 0});
    gFeatGraphicCount = 0;
    gFeatGraphicRowsUsed = 0;
}

void AppendFeatureGraphic(const std::string& name, const std::vector<std::array<float, 4>>& rows) {
    if (gFeatGraphicCount >= 32767 || rows.size() > 32767) raiseError(err::Overflow);
    const std::int32_t k = gFeatGraphicCount + 1;
    roomForGraphic(k);
    gFeatGraphicNames[static_cast<std::size_t>(k)] = name;
    gFeatGraphicRows[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(rows.size());
    for (const auto& row : rows) {
        roomForRow(gFeatGraphicRowsUsed + 1);
        gFeatGraphicData[static_cast<std::size_t>(++gFeatGraphicRowsUsed)] = row;
    }
    gFeatGraphicCount = static_cast<std::int16_t>(k);
}

void FeatureGraphicRowRange(std::int32_t k, std::int32_t& firstRow, std::int32_t& lastRow) {
    firstRow = lastRow = 0;
    if (k < 1 || k > gFeatGraphicCount || static_cast<std::size_t>(k) >= gFeatGraphicRows.size()) return;
    std::int32_t before = 0;
    for (std::int32_t i = 1; i < k; ++i) before += std::max<std::int16_t>(0, gFeatGraphicRows[static_cast<std::size_t>(i)]);
    const std::int32_t n = gFeatGraphicRows[static_cast<std::size_t>(k)];
    if (n < 1) return;
    firstRow = before + 1;
    lastRow = before + n;
}

bool FindFeatureGraphic(std::string_view name, std::int32_t& firstRow, std::int32_t& lastRow) {
    firstRow = lastRow = 0;
    std::int32_t before = 0;
    for (std::int32_t k = 1; k <= gFeatGraphicCount && static_cast<std::size_t>(k) < gFeatGraphicNames.size(); ++k) {
        const std::int32_t n = std::max<std::int16_t>(0, gFeatGraphicRows[static_cast<std::size_t>(k)]);
        if (EqualsNoCase(gFeatGraphicNames[static_cast<std::size_t>(k)], name)) {
            if (n > 0) {
                firstRow = before + 1;
                lastRow = before + n;
            }
            return true;
        }
        before += n;
    }
    return false;
}

void ReadFeatureDefinitions(const std::string& path) {
    std::string chosen = path.empty() ? std::string() : ResolvePath(path);
    if (chosen.empty() || !FileExists(chosen)) chosen = ResolvePath(SettingsFolder() + "FEATDATA.DAT");
    if (!FileExists(chosen)) {
        const std::string shown = path.empty() ? SettingsFolder() + "FEATDATA.DAT" : path;
        ui().msgBox("Cannot find file \r\n" + shown +
                        "\r\n\r\nThis file should contain the definitions for\r\nthe graphics drawn for any point and "
                        "line features.\r\n",
                    vbExclamation);
        return;
    }
    std::string bytes;
    try {
        if (!ReadFileBytes(chosen, bytes)) {
            ui().msgBox("The feature definition file \r\n" + path + "\r\n could not be found.");
            return;
        }
    } catch (const RuntimeError& e) {
        HandleError(e, kContextFeatureGraphics);
        return;
    }
    StartFeatureGraphics();
    ItemReader items(std::move(bytes));
    // One graphic at a time: a failing step is asked about; "go on" moves to
    // the next step, "leave" keeps what was read.
    const auto step = [](auto&& body) {
        for (;;) {
            try {
                body();
                return ErrorAnswer::Next;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, kContextFeatureGraphics));
                if (a != ErrorAnswer::Retry) return a;
            }
        }
    };
    while (!items.atEnd()) {
        std::string name;
        std::int32_t rows = 0;
        if (step([&] { name = items.next(); }) == ErrorAnswer::Leave) return;
        if (step([&] {
                const double n = Val(items.next());
                if (n > 32767 || n < -32768) raiseError(err::Overflow);
                rows = static_cast<std::int32_t>(RoundHalfEven(n));
            }) == ErrorAnswer::Leave)
            return;
        // A count below 1 is no graphic (nothing is drawn from it).
        if (rows < 0) rows = 0;
        std::vector<std::array<float, 4>> data;
        data.reserve(static_cast<std::size_t>(std::min(rows, 4096)));
        for (std::int32_t r = 0; r < rows; ++r) {
            std::array<float, 4> row{0, 0, 0, 0};
            if (!items.exhausted()) {
                // A row the file ends inside is cut short: reading on past
                // the end is reported once, going on leaves the rest zero.
                for (int v = 0; v < 4; ++v) {
                    const bool cut = items.exhausted();
                    if (step([&] { row[static_cast<std::size_t>(v)] = toSingleFeatureGraphics(items.next()); }) == ErrorAnswer::Leave) {
                        data.push_back(row);
                        if (!Trim(name).empty()) AppendFeatureGraphic(name, data);
                        return;
                    }
                    if (cut) break;
                }
            }
            data.push_back(row);
        }
        if (Trim(name).empty() || rows == 0) continue;
        if (step([&] { AppendFeatureGraphic(name, data); }) == ErrorAnswer::Leave) return;
    }
}

}  // namespace fluvanta::ground
