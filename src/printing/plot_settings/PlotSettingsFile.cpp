#include "printing/plot_settings/PlotSettingsFile.h"

#include <algorithm>
#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/AngleText.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

constexpr int kFixedParts = 32;

std::vector<std::string> SplitAll(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string Escape(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c == ',') out += "%2C";
        else
            out += c;
    return out;
}

std::string Unescape(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 3, "%2C") == 0) {
            out += ',';
            i += 2;
        } else {
            out += t[i];
        }
    }
    return out;
}

std::string NumberText(double v) { return CStr(v); }
// A whole number of the record; one beyond the type's range raises the
// overflow error, which makes the record damaged.
std::int32_t Whole(const std::string& t) { return CLng(Val(t)); }
std::int16_t Short(const std::string& t) { return CInt(Val(t)); }

}  // namespace

std::string PlotSettingsFilePath() {
    return AddBackslash(gProjectFolder) + "PlotManager.ini";
}

std::string PlotSettingRecordText(const PlotSetting& s, const std::string& name) {
    const int n = std::clamp<int>(s.WindowCount, 0, kMaxPlotSettingWindows);
    std::vector<std::string> p;
    p.reserve(4 * n + kFixedParts);
    p.push_back(Escape(name));
    p.push_back(NumberText(s.SavedAt));
    p.push_back(Escape(s.BannerDetails));
    for (const std::string& t : s.Titles) p.push_back(Escape(t));
    p.push_back(Escape(s.DrawingNumber));
    p.push_back(Escape(s.Client));
    for (const std::string& t : s.Notes) p.push_back(Escape(t));
    p.push_back(CStr(n));
    for (int w = 0; w < n; ++w) {
        p.push_back(Escape(s.OriginX[w]));
        p.push_back(Escape(s.OriginY[w]));
        p.push_back(Escape(s.Scale[w]));
        p.push_back(Escape(s.Rotation[w]));
    }
    p.push_back(Escape(s.DeviceName));
    p.push_back(Escape(s.Port));
    p.push_back(CStr(s.PaperSize));
    p.push_back(CStr(s.PaperSource));
    p.push_back(CStr(s.Orientation));
    p.push_back(Escape(s.Spare));
    p.push_back(Escape(s.Datum));
    p.push_back(Escape(s.Grid));
    p.push_back(Escape(s.Issue));
    p.push_back(Escape(s.Surveyor));
    p.push_back(s.FeaturesToShow != 0 ? CStr(s.FeaturesToShow) : std::string());
    p.push_back({});
    p.push_back({});
    std::string out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i) out += ',';
        out += p[i];
    }
    return out;
}

namespace {
bool parseRecord(const std::string& text, PlotSetting& out);
}  // namespace

bool ParsePlotSettingRecord(const std::string& text, PlotSetting& out) {
    // A number the record cannot hold (beyond its range) makes it damaged.
    try {
        return parseRecord(text, out);
    } catch (const RuntimeError&) {
        out = PlotSetting{};
        return false;
    }
}

namespace {
bool parseRecord(const std::string& text, PlotSetting& out) {
    out = PlotSetting{};
    std::vector<std::string> p = SplitAll(text, ',');
    const int last = static_cast<int>(p.size()) - 1;
    if (last < kFixedParts - 1) return false;
    for (std::string& t : p) t = Unescape(t);
    const int n = Whole(p[18]);
    if (n < 0 || n > kMaxPlotSettingWindows) return false;
    const int i = 18 + 4 * n;
    if (i > last) return false;
    PlotSetting s;
    s.Name = p[0];
    s.SavedAt = Val(p[1]);
    s.BannerDetails = p[2];
    for (int k = 0; k < 3; ++k) s.Titles[k] = p[3 + k];
    s.DrawingNumber = p[6];
    s.Client = p[7];
    for (int k = 0; k < 10; ++k) s.Notes[k] = p[8 + k];
    s.WindowCount = static_cast<std::int16_t>(n);
    for (int w = 0; w < n; ++w) {
        s.OriginX[w] = p[19 + 4 * w];
        s.OriginY[w] = p[20 + 4 * w];
        s.Scale[w] = p[21 + 4 * w];
        s.Rotation[w] = p[22 + 4 * w];
    }
    if (i < last) {
        // A value that goes on after the windows holds the printer's device,
        // port, paper size, paper source and orientation: one that stops
        // among them has been cut short, and is no setting to print with.
        if (i + 5 > last) return false;
        s.DeviceName = p[i + 1];
        s.Port = p[i + 2];
        s.PaperSize = Whole(p[i + 3]);
        s.PaperSource = Whole(p[i + 4]);
        s.Orientation = Short(p[i + 5]);
        std::string* rest[] = {&s.Spare, &s.Datum, &s.Grid, &s.Issue, &s.Surveyor};
        for (int k = 0; k < 5 && i + 6 + k <= last; ++k) *rest[k] = p[i + 6 + k];
        if (i + 11 <= last) s.FeaturesToShow = Short(p[i + 11]);
    } else {
        const Printer& printer = CurrentPrinter();
        s.DeviceName = printer.DeviceName();
        s.Port = printer.Port();
        s.PaperSize = printer.PaperSize();
        s.Orientation = static_cast<std::int16_t>(printer.Orientation());
        s.PaperSource = 0;
    }
    out = std::move(s);
    return true;
}
}  // namespace

std::vector<PlotSetting> ReadPlotSettings(const std::string& file, std::vector<std::string>* damaged) {
    std::vector<PlotSetting> out(1);
    for (const std::string& line : ProfileSectionLines(file, kSavedPlotSettings)) {
        const auto eq = line.find('=');
        PlotSetting s;
        if (eq == std::string::npos || !ParsePlotSettingRecord(line.substr(eq + 1), s)) {
            if (damaged) damaged->push_back(eq == std::string::npos ? line : line.substr(0, eq));
            s = PlotSetting{};
        }
        out.push_back(std::move(s));
    }
    return out;
}

bool IsValidPlotSettingName(const std::string& name) { return IsValidIniName(name); }

void WritePlotSetting(const std::string& file, const PlotSetting& s, const std::string& name) {
    if (!IsValidPlotSettingName(name))
        throw RuntimeError(5, "A plot setting's name cannot be empty or hold = [ ] ; or \".", "Pvx Plot Open");
    // The profile compares names without regard to case: an entry in another
    // case goes first, so the entry holds the name as typed this time. Both
    // edits go to the file in one write: a save that fails leaves the entry
    // it would have replaced as it was.
    IniFile ini(file);
    for (const std::string& key : ini.keyNames(kSavedPlotSettings))
        if (key != name && EqualsNoCase(key, name)) ini.deleteKey(kSavedPlotSettings, key);
    ini.setValue(kSavedPlotSettings, name, PlotSettingRecordText(s, name));
    ini.save();
}

std::string PlotWindowListText(const PlotSetting& s) {
    std::string out;
    for (int w = 0; w < s.WindowCount && w < kMaxPlotSettingWindows; ++w) {
        double radians = 0;
        ParseAngleText(s.Rotation[w], radians);
        out += s.OriginX[w] + "," + s.OriginY[w] + "," + NumberText(radians) + "," + s.Scale[w] + "|";
    }
    return out;
}

void SetPlotWindowList(PlotSetting& s, const std::string& text, double now) {
    int count = 0;
    for (char c : text) count += c == '|';
    if (count > kMaxPlotSettingWindows)
        throw RuntimeError(9, "Subscript out of range", "Pvx Plot Open");
    const std::vector<std::string> pieces = SplitAll(text, '|');
    s.WindowCount = static_cast<std::int16_t>(count);
    for (int w = 0; w < count; ++w) {
        const std::vector<std::string> v = SplitAll(pieces[w], ',');
        if (v.size() < 4) continue;
        s.OriginX[w] = NumberText(Val(v[0]));
        s.OriginY[w] = NumberText(Val(v[1]));
        s.Rotation[w] = FormatAngle(Val(v[2]), false, false, "00.0");
        s.Scale[w] = NumberText(Val(v[3]));
    }
    s.SavedAt = now;
}

}  // namespace fluvanta
