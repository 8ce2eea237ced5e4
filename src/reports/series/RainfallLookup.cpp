#include "reports/series/RainfallLookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

std::string LookupIdfRainfall(Grid& report, const Grid& idf, const std::string& sourceName) {
    struct Entry {
        double time, rain;
    };
    std::vector<Entry> table;
    const int T = 1;
    for (std::int32_t r = 1; r <= idf.dataRowCnt(T); ++r) {
        const std::string t = idf.text(T, 1, r);
        if (t.empty()) continue;
        // A heading row taken in with the table, or a rainfall left blank,
        // would read as 0 and give short times no rain at all. A cell that
        // begins with its number ("5 min") reads as that number.
        const std::string rain = idf.text(T, 2, r);
        const auto reads = [](const std::string& text) { return TryParseNumber(text) || LeadingNumber(text) != 0; };
        if (!reads(t) || !reads(rain))
            return "Row " + std::to_string(r) + " of the IDF table (\"" + t + "\", \"" + rain +
                   "\") is not a duration and a rainfall: no rainfall was looked up.";
        table.push_back({LeadingNumber(t), LeadingNumber(rain)});
    }
    if (table.empty()) return "The IDF table holds no durations: no rainfall was looked up.";
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].time <= table[i - 1].time)
            return "The IDF table's durations must ascend (" + CStr(table[i - 1].time) + " is followed by " +
                   CStr(table[i].time) + "): no rainfall was looked up.";
    if (!sourceName.empty()) report.setText(kDesignSheet, 9, 2, "Rainfall Source: " + sourceName);
    for (std::int32_t r = kDesignFirstRow; r <= report.dataRowCnt(kDesignSheet); ++r) {
        const std::string shown = report.text(kDesignSheet, kColTimeOfConcentration, r);
        if (shown.empty()) continue;
        const double tc = Val(Format(Val(shown), "0.000"));
        // The last entry whose time is not greater; the first when none is.
        auto it = std::upper_bound(table.begin(), table.end(), tc,
                                   [](double v, const Entry& e) { return v < e.time; });
        const Entry& e = it == table.begin() ? table.front() : *(it - 1);
        report.setCellType(kDesignSheet, CellRange::cell(kColRainfall, r), CellType::Number);
        report.setDecimals(kDesignSheet, CellRange::cell(kColRainfall, r), 3);
        report.setText(kDesignSheet, kColRainfall, r, CStr(e.rain));
    }
    report.recalc();
    return {};
}

}  // namespace fluvanta::reports
