#pragma once
// The table a feature legend is printed as: a rectangle in columns of given
// widths and equal rows, whose cells hold a text (a feature's code or layer
// name) or a feature symbol (its graphic in its colour). One table at a time:
// StartLegendTable, columns and cells added, then printed in one go, texts
// first and symbols over them. The table stays after printing, so its
// symbols can be drawn again on a preview.
//
// Positions are page twips, x right and y down; rows and columns count from
// 1, row 1 at the top. The drawing goes through the plot transform the
// caller has set for the page (FeatureLegend.cpp: scale 1, origin (0, H)).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

struct LegendCell {
    std::array<PointD, 4> corners;  // top-left, top-right, bottom-right, bottom-left
};

struct LegendTextCell {
    std::int16_t row = 0, column = 0;
    LegendCell cell;
    std::string text;
};

struct LegendSymbolCell {
    std::int16_t row = 0, column = 0;
    std::int16_t kind = 1;     // 1 point feature, 2 line feature
    std::int16_t feature = 0;  // index into the point or line feature definitions
};

struct LegendTable {
    double originX = 0, originY = 0, tableWidth = 0, tableHeight = 0;
    std::int16_t rowCount = 0;
    double rowHeight = 0;
    std::vector<double> columnWidths;
    std::vector<LegendTextCell> textCells;
    std::vector<LegendSymbolCell> symbolCells;
};

// The current table (module state); empty until a table is started.
LegendTable& CurrentLegendTable();

void StartLegendTable(double originX, double originY, double tableHeight, double tableWidth, std::int16_t rowCount);
void AddLegendColumn(double width);
// A kind other than 2 becomes 1.
void AddLegendSymbolCell(std::int16_t row, std::int16_t column, std::int16_t kind, std::int16_t feature);
// Adds nothing when the column does not exist.
void AddLegendTextCell(const std::string& text, std::int16_t row, std::int16_t column);
// The corners of a cell, its left edge moved right by `inset`; false (and
// nothing written) when the column does not exist.
bool LegendCellCorners(std::int16_t row, std::int16_t column, LegendCell& cell, double inset);

// Texts, then symbols, on `target` (nullptr: the printer page), under the
// error handler with "Print Features".
void PrintLegendTable(Canvas* target);
void DrawLegendTexts(Canvas* target);
// Symbols on the printer (target nullptr) or a picture; the target's
// fore colour and draw style come back as they were.
void DrawLegendSymbols(Canvas* target);

// The fit mode a symbol is drawn with: 2 (to the height) for a graphic of at
// least 8 rows scaled up more than ten times both ways, else 3 (by shape).
int LegendSymbolFitMode(int rowCount, double scaleX, double scaleY);

}  // namespace fluvanta
