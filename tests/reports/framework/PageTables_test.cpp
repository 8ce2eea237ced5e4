// Boxes and text tables of a composed report page.
#include "reports/framework/PageTables.h"

#include <gtest/gtest.h>

#include <string>

#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta::reports {
namespace {

TEST(PageTables, WidestRowKeepsTheEarlierOnATie) {
    struct Case {
        TableRows rows;
        std::size_t widestBefore, longestBefore;
        std::size_t widest, longest;
    };
    const Case cases[] = {
        // 5 characters against 10: the widest stays.
        {{{"Chamber", "MH01X"}, {"Ty", "pe1"}}, 0, 7, 0, 7},
        // Equal counts: the earlier row stays.
        {{{"abcde", "fghij"}, {"abcdefgh", "ij"}}, 0, 5, 0, 8},
        // More characters together: the new row, by as little as one.
        {{{"Type", "MH1200"}, {"Depth (cover to invert)", "1.900"}}, 0, 4, 1, 23},
        {{{"Type", "MH1200"}, {"Types", "MH1200"}}, 0, 4, 1, 5},
        // A longer label alone raises the longest label length.
        {{{"Internal size", "L:1.200 x W:0.800"}, {"Excavation width", ""}}, 0, 13, 0, 16},
        // No widest row yet (one past the rows): the row added is the widest.
        {{{"Chamber", "MH01X"}, {"Ty", "pe1"}}, 2, 7, 1, 7},
    };
    for (const Case& c : cases) {
        std::size_t widest = c.widestBefore, longest = c.longestBefore;
        FindWidestTableRow(longest, widest, 1, c.rows);
        EXPECT_EQ(widest, c.widest) << c.rows[1].first;
        EXPECT_EQ(longest, c.longest) << c.rows[1].first;
    }
}

// A table's first row is its widest until a wider row offered for the width
// comes, also when the first row itself is not offered.
TEST(PageTables, TheFirstRowIsTheWidestUntilAWiderOneIsOffered) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        TableRows rows;
        std::size_t widest = 7;  // left over from another table
        AddTableRow(rows, widest, "Legend", " ", offered);
        EXPECT_EQ(widest, 0u);
        AddTableRow(rows, widest, "Trench width", "0.750", false);  // not offered: ignored
        EXPECT_EQ(widest, 0u);
        AddTableRow(rows, widest, "Depth (cover to invert)", "1.900", true);
        EXPECT_EQ(widest, 2u);
    }
}

TEST(PageTables, RowsWrittenLabelLeftValueRight) {
    RecordingCanvas canvas;
    canvas.Scale(0, 0, 15000, 15000);
    TableRows rows;
    std::size_t widest = 0;
    AddTableRow(rows, widest, "Chamber", "MH01");
    AddTableRow(rows, widest, "Cover level", "100.800");
    AddTableRow(rows, widest, "Other Pipes ", " ", false);
    EXPECT_EQ(widest, 1u);
    canvas.setCurrentY(1000);
    DrawTableRows(canvas, rows, 0, 500, 5000, true);
    std::vector<const Primitive*> texts;
    for (const auto& p : canvas.primitives())
        if (p.kind == Primitive::Text) texts.push_back(&p);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_TRUE(texts[0]->font.bold);
    EXPECT_FALSE(texts[2]->font.bold);
    EXPECT_DOUBLE_EQ(texts[0]->world[0].x, 500);
    EXPECT_NEAR(texts[3]->world[0].x + canvas.TextWidth("100.800"), 5000, 1e-6);
    // One line of the font per row, label and value on the same line.
    EXPECT_DOUBLE_EQ(texts[2]->world[0].y, texts[3]->world[0].y);
    EXPECT_NEAR(texts[2]->world[0].y - texts[0]->world[0].y, canvas.TextHeight("X"), 1e-6);
    EXPECT_NEAR(TableRowWidth(canvas, rows, widest, "        "), canvas.TextWidth("Cover level        100.800"),
                1e-9);
    EXPECT_EQ(TableRowWidth(canvas, rows, rows.size(), "        "), 0);  // no widest row: no width
    // The canvas's own bold comes back after a table with a bold first row.
    canvas.setFontBold(true);
    DrawTableRows(canvas, rows, 0, 500, 5000, true);
    EXPECT_TRUE(canvas.FontBold());
    // A first row that is not offered still counts for the table's width.
    TableRows legend;
    std::size_t legendWidest = 7;
    AddTableRow(legend, legendWidest, "Pipe plan legend", " ", false);
    AddTableRow(legend, legendWidest, "Pipe", "S150");
    EXPECT_EQ(legendWidest, 0u);
}

// A report text style on a page: its name, its size times the page's zoom,
// its bold and italic.
TEST(PageTables, StyleFont) {
    const auto names = gReportFontNames;
    const auto sizes = gReportFontSizes;
    const auto bold = gReportFontBold;
    const auto italic = gReportFontItalic;
    gReportFontNames[rsReport] = "Times New Roman";
    gReportFontSizes[rsReport] = 10;
    gReportFontBold[rsReport] = true;
    gReportFontItalic[rsReport] = true;
    RecordingCanvas canvas;
    SetStyleFont(canvas, rsReport, 1.5);
    EXPECT_EQ(canvas.FontName(), "Times New Roman");
    EXPECT_DOUBLE_EQ(canvas.FontSize(), 15);
    EXPECT_TRUE(canvas.FontBold());
    EXPECT_TRUE(canvas.FontItalic());
    // The Title, style 0, too.
    gReportFontNames[rsTitle] = "Arial";
    gReportFontSizes[rsTitle] = 16;
    SetStyleFont(canvas, rsTitle, 1);
    EXPECT_EQ(canvas.FontName(), "Arial");
    EXPECT_DOUBLE_EQ(canvas.FontSize(), 16);
    // A number that is no style changes nothing.
    for (const int none : {-1, 5}) {
        SetStyleFont(canvas, none, 1);
        EXPECT_EQ(canvas.FontName(), "Arial") << none;
        EXPECT_DOUBLE_EQ(canvas.FontSize(), 16) << none;
    }
    gReportFontNames = names;
    gReportFontSizes = sizes;
    gReportFontBold = bold;
    gReportFontItalic = italic;
}

// A centred text stands half its width either side of its point; a box
// outline is drawn in black.
TEST(PageTables, CentredTextAndBlackBox) {
    RecordingCanvas canvas;
    canvas.Scale(0, 0, 15000, 15000);
    PrintCentred(canvas, 5000, 1000, "Manhole Schedule");
    DrawBoxOutline(canvas, 500, 500, 14500, 14500);
    const Primitive* text = nullptr;
    const Primitive* line = nullptr;
    for (const auto& p : canvas.primitives()) {
        if (p.kind == Primitive::Text && !p.text.empty()) text = &p;
        if (p.kind == Primitive::Rectangle) line = &p;
    }
    ASSERT_TRUE(text && line);
    EXPECT_NEAR(text->world[0].x, 5000 - canvas.TextWidth("Manhole Schedule") / 2, 1e-6);
    EXPECT_DOUBLE_EQ(text->world[0].y, 1000);
    EXPECT_EQ(line->pen.colour, 0u);
}

}  // namespace
}  // namespace fluvanta::reports
