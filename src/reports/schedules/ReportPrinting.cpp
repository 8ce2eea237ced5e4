#include "reports/schedules/ReportPrinting.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

namespace {

// The columns of the header block's left and right texts.
constexpr std::int32_t kLeftHeaderColumn = 2;
constexpr std::int32_t kRightHeaderColumn = 8;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char ch : text) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            lines.push_back(Trim(line));
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(Trim(line));
    return lines;
}

}  // namespace

ReportPrintLayout ReportPrintColumns(const Grid& g, int sheet) {
    ReportPrintLayout out;
    const std::int32_t frozen = g.rowsFrozen(sheet);
    const std::int32_t lastRow = std::min(g.maxRows(sheet), g.dataRowCnt(sheet));
    if (frozen < 2) {
        out.columns = CollectPrintColumns(g, sheet, 0);
        out.rowCount = lastRow;
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) out.totalWidth += Grid::colWidthToTwips(g.colWidth(sheet, c));
        return out;
    }
    const std::int32_t groupRow = frozen - 1, titleRow = frozen;
    for (std::int32_t r = 1; r < groupRow; ++r) {
        const std::string left = Trim(g.text(sheet, kLeftHeaderColumn, r));
        const std::string right = Trim(g.text(sheet, kRightHeaderColumn, r));
        if (left.empty() && right.empty()) continue;
        if (!out.heading.empty()) out.heading += "\r\n";
        out.heading += left;
        if (!right.empty()) out.heading += '\x12' + right;
    }
    const std::int32_t n = g.maxCols(sheet);
    std::vector<std::vector<std::string>> headings;
    std::size_t lineCount = 1;
    for (std::int32_t c = 1; c <= n; ++c) {
        std::vector<std::string> lines{Trim(g.text(sheet, c, groupRow))};
        for (auto& line : LinesOf(g.text(sheet, c, titleRow))) lines.push_back(std::move(line));
        lineCount = std::max(lineCount, lines.size());
        headings.push_back(std::move(lines));
    }
    out.rowCount = std::max<std::int32_t>(0, lastRow - frozen);
    for (std::int32_t c = 1; c <= n; ++c) {
        auto col = std::make_shared<PrintColumn>();
        auto& lines = headings[static_cast<std::size_t>(c - 1)];
        lines.resize(lineCount);
        col->setNoColRows(static_cast<std::int16_t>(lineCount));
        for (std::size_t k = 0; k < lineCount; ++k) col->setDisplayName(static_cast<std::int32_t>(k), lines[k]);
        col->Name = lines.size() > 1 ? lines[1] : lines[0];
        col->Width = static_cast<std::int32_t>(std::lround(Grid::colWidthToTwips(g.colWidth(sheet, c))));
        out.totalWidth += col->Width;
        col->IndexKey = std::to_string(c - 1);
        col->setNoData(out.rowCount);
        for (std::int32_t r = 1; r <= out.rowCount; ++r) col->setData(r - 1, g.text(sheet, c, frozen + r));
        out.columns.Add(col->IndexKey, col);
    }
    return out;
}

}  // namespace fluvanta::reports
