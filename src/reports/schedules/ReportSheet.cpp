#include "reports/schedules/ReportSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/resources/ProgramResources.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "reports/framework/ReportPictures.h"

namespace fluvanta::reports {

namespace {

// Padding inside a cell above, below and beside its text, twips.
constexpr double kCellPadding = 60;

std::string ThreeDecimals(double v) { return Format(v, "0.000"); }

}  // namespace

double ValueInNumberFormat(double value) { return Val(Format(value, gNumberFormat)); }

void WriteSheetHeaderBlock(Grid& g, int sheet, const std::vector<HeaderLine>& left,
                           const std::vector<HeaderLine>& right) {
    WriteSheetHeaderBlock(g, sheet, sheet == 1 ? "Nodes" : "Pipes", kReportFrozenRows, left, right);
}

void WriteSheetHeaderBlock(Grid& g, int sheet, const std::string& name, std::int32_t frozenRows,
                           const std::vector<HeaderLine>& left, const std::vector<HeaderLine>& right) {
    g.pointers().sheet = sheet;
    g.setActiveSheet(sheet);
    g.setRowsFrozen(sheet, frozenRows);
    g.setSheetName(sheet, name);
    g.setGridLinesShown(sheet, false);
    g.setCellType(sheet, CellRange::all(), CellType::Static);
    g.addCellSpan(sheet, 1, 1, 1, 5);
    g.setColWidth(sheet, 1, 2 * g.colWidth(sheet, 1));
    g.setCellType(sheet, CellRange::cell(1, 1), CellType::Picture);
    const auto logo = LoadResData(kSheetLogoResource, "CUSTOM");
    if (logo.empty())
        throw RuntimeError(kErrResourceNotFound, std::string("Resource with identifier '") + kSheetLogoResource +
                                                     "' not found", "LoadResData");
    g.setCellPicture(sheet, 1, 1, std::make_shared<const std::vector<std::uint8_t>>(logo));
    const auto lines = [&](std::int32_t col, const std::vector<HeaderLine>& texts) {
        std::int32_t row = 2;
        for (const auto& line : texts) {
            g.addCellSpan(sheet, col, row, 6, 1);
            g.setHAlign(sheet, CellRange::cell(col, row), HAlign::Left);
            g.setFontBold(sheet, CellRange::cell(col, row), line.bold);
            g.setText(sheet, col, row, line.text);
            ++row;
        }
    };
    lines(2, left);
    lines(8, right);
}

void ReportSheet::setRowKinds(const std::vector<CellKind>& kinds) {
    std::vector<RowFormatBlock> blocks;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        RowFormatBlock b;
        b.first = b.last = static_cast<std::int32_t>(i + 1);
        b.align = HAlign::Centre;
        b.type = kinds[i] == CellKind::Number ? CellType::Number : CellType::Static;
        if (kinds[i] == CellKind::Number) b.decimals = 3;
        blocks.push_back(b);
    }
    if (g_.maxCols(sheet_) < static_cast<std::int32_t>(kinds.size()))
        g_.setMaxCols(sheet_, static_cast<std::int32_t>(kinds.size()));
    rowFormat_ = g_.rowFormatId(sheet_, blocks);
}

void ReportSheet::formatDataRow(std::int32_t row) {
    if (rowFormat_ > 0) g_.formatRow(sheet_, row, rowFormat_);
}

void ReportSheet::put(std::int32_t col, std::int32_t row, const std::string& text) { g_.setText(sheet_, col, row, text); }

void ReportSheet::putNumber(std::int32_t col, std::int32_t row, double value) {
    g_.setText(sheet_, col, row, ThreeDecimals(value));
}

void ReportSheet::putFormatted(std::int32_t col, std::int32_t row, double value) {
    putNumber(col, row, ValueInNumberFormat(value));
}

void ReportSheet::putLevel(std::int32_t col, std::int32_t row, double value) {
    putNumber(col, row, value);
    if (value == kMissingLevel) background(col, row, kMissingLevelRed);
}

void ReportSheet::text(std::int32_t col, std::int32_t row, const std::string& text) {
    g_.setCellType(sheet_, CellRange::cell(col, row), CellType::Static);
    g_.setHAlign(sheet_, CellRange::cell(col, row), HAlign::Centre);
    g_.setText(sheet_, col, row, text);
}

void ReportSheet::number(std::int32_t col, std::int32_t row, double value) {
    const CellRange cell = CellRange::cell(col, row);
    g_.setCellType(sheet_, cell, CellType::Number);
    g_.setDecimals(sheet_, cell, 3);
    g_.setHAlign(sheet_, cell, HAlign::Centre);
    g_.setText(sheet_, col, row, ThreeDecimals(value));
}

void ReportSheet::formatted(std::int32_t col, std::int32_t row, double value) {
    number(col, row, ValueInNumberFormat(value));
}

void ReportSheet::level(std::int32_t col, std::int32_t row, double value) {
    number(col, row, value);
    if (value == kMissingLevel) background(col, row, kMissingLevelRed);
}

void ReportSheet::background(std::int32_t col, std::int32_t row, std::int32_t colour) {
    g_.setBackColor(sheet_, CellRange::cell(col, row), colour);
}

void ReportSheet::titleRow(std::int32_t row, const std::vector<std::string>& titles, const std::vector<bool>& wrap,
                           std::int32_t lastCol) {
    if (g_.maxCols(sheet_) < lastCol) g_.setMaxCols(sheet_, lastCol);
    const CellRange whole = CellRange::block(1, row, std::max<std::int32_t>(lastCol, 1), row);
    g_.setHAlign(sheet_, whole, HAlign::Centre);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const auto col = static_cast<std::int32_t>(i + 1);
        const CellRange cell = CellRange::cell(col, row);
        g_.setCellType(sheet_, cell, CellType::Static);
        g_.setFontBold(sheet_, cell, true);
        g_.setWrap(sheet_, cell, i < wrap.size() && wrap[i]);
        g_.setText(sheet_, col, row, titles[i]);
    }
    g_.addOutline(sheet_, whole, 0);
    fitRowHeight(row);
}

void ReportSheet::groupTitle(std::int32_t row, std::int32_t first, std::int32_t last, const std::string& title) {
    if (last < first) last = first;
    if (g_.maxCols(sheet_) < last) g_.setMaxCols(sheet_, last);
    g_.addCellSpan(sheet_, first, row, last - first + 1, 1);
    const CellRange cell = CellRange::cell(first, row);
    g_.setCellType(sheet_, cell, CellType::Static);
    g_.setFontBold(sheet_, cell, true);
    g_.setHAlign(sheet_, cell, HAlign::Centre);
    g_.setText(sheet_, first, row, title);
}

double ReportSheet::WrappedLineCount(const std::string& line, double width, const CellFormat& f) const {
    // Words go on the line while they fit; a word wider than the cell alone
    // is broken over as many lines as it needs.
    double lines = 0;
    std::string current;
    const auto close = [&] {
        if (current.empty()) return;
        lines += std::max(1.0, std::ceil(g_.measureText(current, f) / width));
        current.clear();
    };
    for (const auto& word : Split(line, " ")) {
        if (word.empty()) continue;
        const std::string longer = current.empty() ? word : current + " " + word;
        if (!current.empty() && g_.measureText(longer, f) > width) {
            close();
            current = word;
        } else {
            current = longer;
        }
    }
    close();
    return std::max(1.0, lines);
}

void ReportSheet::fitRowHeight(std::int32_t row) {
    double tallest = grid::kDefaultRowHeight;
    const std::int32_t cols = g_.maxCols(sheet_);
    for (std::int32_t c = 1; c <= cols; ++c) {
        const CellView t = g_.text(sheet_, c, row);
        if (t.empty()) continue;
        const CellFormat f = g_.format(sheet_, c, row);
        const double lineHeight = f.fontSize * 20 * 1.25;
        const double width = std::max(1.0, g_.colWidth(sheet_, c) - 2 * kCellPadding);
        double lines = 0;
        for (const auto& line : Split(t, "\n")) lines += f.wrap ? WrappedLineCount(line, width, f) : 1.0;
        if (!f.wrap) lines = 1;
        tallest = std::max(tallest, lines * lineHeight + 2 * kCellPadding);
    }
    g_.setRowHeight(sheet_, row, tallest);
}

void ReportSheet::paintRow(std::int32_t row, std::int32_t colour) {
    const std::int32_t last = std::max<std::int32_t>(1, g_.maxCols(sheet_));
    g_.setBackColor(sheet_, CellRange::block(1, row, last, row), colour);
}

void ReportSheet::finish() {
    g_.setMaxRows(sheet_, std::max<std::int32_t>(g_.dataRowCnt(sheet_), kReportFrozenRows));
    g_.setMaxCols(sheet_, std::max<std::int32_t>(g_.dataColCnt(sheet_), 1));
    g_.setActiveCell(sheet_, 1, 1);
    g_.refresh();
}

}  // namespace fluvanta::reports
