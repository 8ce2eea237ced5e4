#include "printing/banners/LegendTable.h"

#include <algorithm>
#include <cmath>

#include "common/ErrorHandler.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/FeatureSymbols.h"
#include "common/drawing/TextBlocks.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
LegendTable gTable;

// Table points go to the drawing services through the page transform that
// the feature legend sets: page (x, y) is the world point (x, H - y).
double WorldY(double pageY) { return gPageHeight - pageY; }

void Trapped(const std::function<void()>& body) {
    ErrorTrap trap(HandlerFor("Print Features"));
    trap.step(body);
}

}  // namespace

LegendTable& CurrentLegendTable() { return gTable; }

void StartLegendTable(double originX, double originY, double tableHeight, double tableWidth, std::int16_t rowCount) {
    gTable = LegendTable{};
    gTable.originX = originX;
    gTable.originY = originY;
    gTable.tableHeight = tableHeight;
    gTable.tableWidth = tableWidth;
    gTable.rowCount = rowCount;
    gTable.rowHeight = rowCount != 0 ? tableHeight / rowCount : 0;
}

void AddLegendColumn(double width) { gTable.columnWidths.push_back(width); }

void AddLegendSymbolCell(std::int16_t row, std::int16_t column, std::int16_t kind, std::int16_t feature) {
    gTable.symbolCells.push_back({row, column, static_cast<std::int16_t>(kind == 2 ? 2 : 1), feature});
}

bool LegendCellCorners(std::int16_t row, std::int16_t column, LegendCell& cell, double inset) {
    if (column < 1 || column > static_cast<int>(gTable.columnWidths.size())) return false;
    double start = gTable.originX;
    for (int c = 1; c < column; ++c) start += gTable.columnWidths[static_cast<std::size_t>(c - 1)];
    const double left = start + inset;
    const double right = start + gTable.columnWidths[static_cast<std::size_t>(column - 1)];
    const double top = gTable.originY + (row - 1) * gTable.rowHeight;
    const double bottom = top + gTable.rowHeight;
    cell.corners = {PointD{left, top}, PointD{right, top}, PointD{right, bottom}, PointD{left, bottom}};
    return true;
}

void AddLegendTextCell(const std::string& text, std::int16_t row, std::int16_t column) {
    Trapped([&] {
        LegendTextCell t;
        t.row = row;
        t.column = column;
        t.text = text;
        if (LegendCellCorners(row, column, t.cell, 0.5)) gTable.textCells.push_back(std::move(t));
    });
}

namespace {

// The width a text takes for each unit of the text height DrawTextBlock is
// asked for, in the target's present font: a text block's line is sized
// from the font's height and ascent.
double WidthPerTextHeight(Canvas& c, const std::string& text) {
    const double lineHeight = std::fabs(c.TextHeight(""));
    const TextMetrics m = c.textMetrics();
    if (!(lineHeight > 0) || !(m.ascent > 0) || !(m.height > 0)) return 0;
    return std::fabs(c.TextWidth(text)) / lineHeight * (m.height + m.descent) / m.ascent;
}

// The usable width of a text cell: the cell, cut at the table's right edge;
// 0 for a cell that starts at or beyond it.
double UsableWidth(const LegendCell& cell) {
    const double left = cell.corners[0].x;
    const double tableRight = gTable.originX + gTable.tableWidth;
    if (left >= tableRight) return 0;
    return std::min(cell.corners[1].x - left, tableRight - left);
}

}  // namespace

void DrawLegendTexts(Canvas* target) {
    // One text height for the whole table: a quarter of a row, or less, so
    // that the longest code or layer name still ends inside its own cell
    // rather than running into the next column or losing its last letters.
    double textHeight = gTable.rowHeight / 4;
    {
        Canvas& c = TargetCanvas(target);
        for (const LegendTextCell& t : gTable.textCells) {
            LegendCell cell;
            if (!LegendCellCorners(t.row, t.column, cell, 0.5)) continue;
            const double usable = UsableWidth(cell);
            const double perHeight = WidthPerTextHeight(c, t.text);
            // A font comes in whole pixels and points: room is kept for
            // the size it is rounded up to.
            if (usable > 0 && perHeight > 0) textHeight = std::min(textHeight, 0.85 * usable / perHeight);
        }
    }
    for (const LegendTextCell& t : gTable.textCells) {
        LegendCell cell;
        if (!LegendCellCorners(t.row, t.column, cell, 0.5)) continue;
        const double usable = UsableWidth(cell);
        if (!(usable > 0)) continue;
        const double left = cell.corners[0].x, top = cell.corners[0].y;
        DrawTextBlock(target, left, WorldY(top + gTable.rowHeight / 3), t.text, textHeight, 0, usable, 2, 0.75);
    }
}

int LegendSymbolFitMode(int rowCount, double scaleX, double scaleY) {
    return rowCount >= 8 && scaleX > 10 && scaleY > 10 ? kFitToHeight : kFitByShape;
}

void DrawLegendSymbols(Canvas* target) {
    Canvas& c = TargetCanvas(target);
    const Colour foreColour = c.ForeColor();
    const int drawStyle = c.DrawStyle();
    c.setDrawStyle(0);
    if (!target) c.setForeColor(0);
    using namespace ground;
    for (const LegendSymbolCell& s : gTable.symbolCells) {
        LegendCell cell;
        if (!LegendCellCorners(s.row, s.column, cell, 0)) continue;
        Colour colour = 0;
        std::string name;
        if (s.kind == 1) {
            if (s.feature < 1 || s.feature >= static_cast<int>(gPointFeatureDefs.size())) continue;
            colour = gPointFeatureDefs[static_cast<std::size_t>(s.feature)].colour;
            name = gPointFeatureDefs[static_cast<std::size_t>(s.feature)].codeReference;
        } else {
            if (s.feature < 1 || s.feature >= static_cast<int>(gLineFeatureDefs.size())) continue;
            colour = gLineFeatureDefs[static_cast<std::size_t>(s.feature)].colour;
            name = gLineFeatureDefs[static_cast<std::size_t>(s.feature)].codeReference;
        }
        name = Trim(name);
        std::int32_t first = 0, last = 0;
        if (name.empty() || !FindFeatureGraphic(name, first, last) || first == 0) continue;
        const int rows = last - first + 1;
        // The drawing area: each corner moved in by a tenth of the diagonal at 45 degrees.
        const auto& k = cell.corners;
        const double d = Distance(k[0].x, k[0].y, k[2].x, k[2].y) / 10 / std::sqrt(2.0);
        const PointD a{k[0].x + d, k[0].y + d}, b{k[1].x - d, k[1].y + d}, e{k[2].x - d, k[2].y - d};
        const double width = Distance(a.x, a.y, b.x, b.y), height = Distance(b.x, b.y, e.x, e.y);
        const double cx = (k[0].x + k[2].x) / 2, cy = (k[0].y + k[2].y) / 2;
        double refX = 0, refY = 0, scaleX = 0, scaleY = 0, minX = 0, maxX = 0;
        GetArrayRangeExtents(gFeatGraphicData, first, last, kRefMiddle, kRefMiddle, float(width), float(height),
                             kFitByShape, refX, refY, scaleX, scaleY, minX, maxX);
        const int fit = LegendSymbolFitMode(rows, scaleX, scaleY);
        if (target) {
            c.setForeColor(colour);
            c.setDrawStyle(0);
        }
        DrawFeature(target, gFeatGraphicData, first, last, cx, WorldY(cy), kRefMiddle, kRefMiddle, float(width),
                    float(height), fit, colour);
    }
    c.setForeColor(foreColour);
    c.setDrawStyle(drawStyle);
}

void PrintLegendTable(Canvas* target) {
    ErrorTrap trap(HandlerFor("Print Features"));
    if (!trap.step([&] { DrawLegendTexts(target); })) return;
    trap.step([&] { DrawLegendSymbols(target); });
}

}  // namespace fluvanta
