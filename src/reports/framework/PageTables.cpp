#include "reports/framework/PageTables.h"

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta::reports {

void FindWidestTableRow(std::size_t& longestLabel, std::size_t& widestRow, std::size_t added,
                        const TableRows& rows) {
    if (added >= rows.size()) return;
    const auto& r = rows[added];
    if (r.first.size() > longestLabel) longestLabel = r.first.size();
    if (widestRow >= rows.size()) {
        widestRow = added;
        return;
    }
    const auto& w = rows[widestRow];
    if (r.first.size() + 1 + r.second.size() > w.first.size() + 1 + w.second.size()) widestRow = added;
}

void AddTableRow(TableRows& rows, std::size_t& widestRow, std::string label, std::string value, bool offered) {
    rows.emplace_back(std::move(label), std::move(value));
    std::size_t longest = 0;
    if (rows.size() == 1) widestRow = 0;
    if (offered) FindWidestTableRow(longest, widestRow, rows.size() - 1, rows);
}

void SetStyleFont(Canvas& c, int style, double zoomY) {
    if (style < 0 || style >= static_cast<int>(gReportFontNames.size())) return;
    const auto s = static_cast<std::size_t>(style);
    IgnoringErrors([&] {
        if (!gReportFontNames[s].empty()) c.setFontName(gReportFontNames[s]);
    });
    IgnoringErrors([&] {
        if (gReportFontSizes[s] > 0) c.setFontSize(gReportFontSizes[s] * zoomY);
    });
    IgnoringErrors([&] { c.setFontBold(gReportFontBold[s]); });
    IgnoringErrors([&] { c.setFontItalic(gReportFontItalic[s]); });
    IgnoringErrors([&] { c.setFontUnderline(false); });
}

double TableRowWidth(const Canvas& c, const TableRows& rows, std::size_t widestRow, std::string_view gap) {
    if (widestRow >= rows.size()) return 0;
    const auto& r = rows[widestRow];
    return c.TextWidth(r.first + std::string(gap) + r.second);
}

void DrawTableRows(Canvas& c, const TableRows& rows, std::size_t first, double textX, double valueRight,
                   bool firstBold) {
    const bool bold = c.FontBold();
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (firstBold) c.setFontBold(i == first);
        const double y = c.CurrentY();
        c.setCurrentX(textX);
        c.Print(rows[i].first, false);
        c.setCurrentX(valueRight - c.TextWidth(rows[i].second));
        c.setCurrentY(y);
        c.Print(rows[i].second);
    }
    if (firstBold) c.setFontBold(bold);
}

void DrawBoxOutline(Canvas& c, double left, double top, double right, double bottom) {
    c.Line(left, top, right, bottom, 0, LineKind::Box);
}

void PrintCentred(Canvas& c, double x, double y, std::string_view text) {
    c.setCurrentX(x - c.TextWidth(text) / 2);
    c.setCurrentY(y);
    c.Print(text);
}

}  // namespace fluvanta::reports
