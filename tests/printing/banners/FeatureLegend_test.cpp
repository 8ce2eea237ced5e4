// The feature legend and its table: groups and rows, where each feature
// lands, and the cells of the table.
#include <gtest/gtest.h>

#include "common/drawing/TextBlocks.h"
#include "common/printing/PrintingState.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/RuntimeError.h"
#include "printing/banners/FeatureLegend.h"
#include "printing/banners/LegendTable.h"

namespace fluvanta::test {
namespace {

TEST(FeatureLegend, GroupsAndRowsByEntryCount) {
    const std::array<int, 3> cases[] = {
        // entries, groups, rows
        {45, 4, 12}, {46, 4, 13}, {14, 3, 6}, {1, 3, 1}, {0, 3, 1}, {44, 4, 12}, {200, 14, 15},
    };
    for (const auto& c : cases) {
        int groups = 0, rows = 0;
        LegendGroupsAndRows(c[0], groups, rows);
        EXPECT_EQ(groups, c[1]) << c[0];
        EXPECT_EQ(rows, c[2]) << c[0];
    }
}

class LegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace ground;
        ResetPrintingState();
        gPageWidth = 16838;
        gPageHeight = 11906;
        gPointFeatureDefs.assign(11, PointFeatureDef{});
        for (int n = 1; n <= 10; ++n) {
            auto& d = gPointFeatureDefs[static_cast<std::size_t>(n)];
            d.code = FixedText32("P" + std::to_string(n));
            d.layerIndex = 1;
            d.codeReference = FixedText32(n == 1 ? "-solid" : "");
        }
        gPointFeatureCount = 10;
        gLineFeatureDefs.assign(5, LineFeatureDef{});
        for (int n = 1; n <= 4; ++n) {
            auto& d = gLineFeatureDefs[static_cast<std::size_t>(n)];
            d.code = FixedText32("L" + std::to_string(n));
            d.layerIndex = 0;
        }
        gLineFeatureCount = 4;
        StartFeatureGraphics();
    }
    void TearDown() override {
        using namespace ground;
        gPointFeatureDefs.assign(1, PointFeatureDef{});
        gPointFeatureCount = 0;
        gLineFeatureDefs.assign(1, LineFeatureDef{});
        gLineFeatureCount = 0;
        ResetFeatureGraphics();
        ResetPrintingState();
    }
    void print(std::int16_t kinds, bool usedOnly = false) {
        page.Scale(0, 11906, 16838, 0);
        PrintFeatureLegend(&page, BannerPlotFeature{}, 1000, 1000, 10000, 2800, kinds, layers, usedOnly);
    }
    std::vector<std::string> layers{"Text", "Points"};
    RecordingCanvas page;
};

TEST_F(LegendTest, WorkedExampleOfTenPointsAndFourLines) {
    print(0);
    const LegendTable& t = CurrentLegendTable();
    EXPECT_EQ(t.rowCount, 6);
    EXPECT_DOUBLE_EQ(t.rowHeight, 300);
    ASSERT_EQ(t.columnWidths.size(), 12u);
    EXPECT_DOUBLE_EQ(t.columnWidths[0], 750);
    EXPECT_DOUBLE_EQ(t.columnWidths[1], 900);
    EXPECT_DOUBLE_EQ(t.columnWidths[2], 1200);
    EXPECT_DOUBLE_EQ(t.columnWidths[3], 150);
    ASSERT_EQ(t.symbolCells.size(), 14u);
    struct Where {
        int entry, row, column, kind, feature;
    } where[] = {
        {0, 6, 1, 1, 1}, {5, 1, 1, 1, 6}, {6, 6, 5, 1, 7}, {9, 3, 5, 1, 10},
        {10, 2, 5, 2, 1}, {11, 1, 5, 2, 2}, {12, 6, 9, 2, 3}, {13, 5, 9, 2, 4},
    };
    for (const Where& w : where) {
        const LegendSymbolCell& s = t.symbolCells[static_cast<std::size_t>(w.entry)];
        EXPECT_EQ(s.row, w.row) << w.entry;
        EXPECT_EQ(s.column, w.column) << w.entry;
        EXPECT_EQ(s.kind, w.kind) << w.entry;
        EXPECT_EQ(s.feature, w.feature) << w.entry;
    }
    // Codes trimmed in the code column, layer names beside them.
    ASSERT_EQ(t.textCells.size(), 28u);
    EXPECT_EQ(t.textCells[0].text, "P1");
    EXPECT_EQ(t.textCells[0].column, 2);
    EXPECT_EQ(t.textCells[1].text, "Points");
    EXPECT_EQ(t.textCells[1].column, 3);
    EXPECT_EQ(t.textCells[21].text, "Text");  // line 1's layer
    // The top-left cell's corner is the box's.
    LegendCell c;
    ASSERT_TRUE(LegendCellCorners(1, 1, c, 0));
    EXPECT_EQ(c.corners[0], (PointD{1000, 1000}));
    EXPECT_EQ(c.corners[2], (PointD{1750, 1300}));
    // The symbol found its graphic without regard to case; texts are written.
    int texts = 0, strokes = 0;
    for (const Primitive& p : page.primitives()) {
        texts += p.kind == Primitive::Text;
        strokes += p.kind == Primitive::Line || p.kind == Primitive::Polyline;
    }
    EXPECT_GT(texts, 0);
    EXPECT_GT(strokes, 0);
}

// A survey legend of fences, hedges and drainage in a banner box 80 mm by
// 20 mm: each code and layer name is written whole and ends inside its own
// cell, never running into the next column ("FENCEFences") nor losing its
// last letters ("MH Drainag").
TEST_F(LegendTest, EveryTextEndsInsideItsOwnCell) {
    using namespace ground;
    const std::vector<std::string> names{"Text", "Fences", "Hedges", "MH Drainage", "Walls"};
    struct Feature { const char* code; int layer; };
    const Feature features[] = {{"FENCE", 1}, {"HEDGE", 2}, {"MH", 3}, {"WALL", 4}, {"GULLY", 3}, {"KERB", 4}};
    gPointFeatureDefs.assign(1, PointFeatureDef{});
    gLineFeatureDefs.assign(1, LineFeatureDef{});
    for (const Feature& f : features) {
        LineFeatureDef d;
        d.code = FixedText32(f.code);
        d.layerIndex = static_cast<std::int16_t>(f.layer);
        gLineFeatureDefs.push_back(d);
    }
    gPointFeatureCount = 0;
    gLineFeatureCount = static_cast<std::int16_t>(std::size(features));
    struct Box { double width, height; };
    for (const Box& b : {Box{80 * 56.693, 20 * 56.693}, Box{120 * 56.693, 30 * 56.693}}) {
        SCOPED_TRACE(b.width);
        page.clearRecord();
        page.Scale(0, 11906, 16838, 0);
        PrintFeatureLegend(&page, BannerPlotFeature{}, 1000, 1000, 1000 + b.width, 1000 + b.height, 2, names, false);
        const LegendTable& t = CurrentLegendTable();
        std::vector<const Primitive*> texts;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text) texts.push_back(&p);
        ASSERT_EQ(texts.size(), t.textCells.size());
        const double pixelsPerTwip = page.pixelWidth() / 16838.0;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const LegendTextCell& cell = t.textCells[k];
            EXPECT_EQ(texts[k]->text, cell.text);
            const double right = texts[k]->device[0].x + texts[k]->text.size() * texts[k]->font.pixelHeight / 2;
            EXPECT_LE(right, cell.cell.corners[1].x * pixelsPerTwip + 0.5) << cell.text;
            EXPECT_GE(texts[k]->device[0].x, cell.cell.corners[0].x * pixelsPerTwip - 0.5) << cell.text;
        }
    }
}

// Lines only: 4 entries in 3 groups make 4 / 3 = 1.33, rounded 1, plus 1 = 2
// rows of 1800 / 2 = 900 twips. Lines 1 and 2 fill group 1 from the bottom,
// lines 3 and 4 group 2 (its symbol column is 5).
TEST_F(LegendTest, FourLinesAloneTakeTwoRows) {
    print(2);
    const LegendTable& t = CurrentLegendTable();
    EXPECT_EQ(t.rowCount, 2);
    EXPECT_DOUBLE_EQ(t.rowHeight, 900);
    ASSERT_EQ(t.symbolCells.size(), 4u);
    const int rows[] = {2, 1, 2, 1}, columns[] = {1, 1, 5, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.symbolCells[i].row, rows[i]) << i;
        EXPECT_EQ(t.symbolCells[i].column, columns[i]) << i;
        EXPECT_EQ(t.symbolCells[i].kind, 2) << i;
        EXPECT_EQ(t.symbolCells[i].feature, static_cast<int>(i) + 1) << i;
    }
}

// The preview draws the symbols of the legend laid out last, once for each
// legend box of the banner.
TEST_F(LegendTest, ThePreviewDrawsTheLastLegendOncePerBox) {
    print(0);
    const auto drawn = [](std::size_t boxes) {
        RecordingCanvas preview;
        preview.Scale(0, 11906, 16838, 0);
        PrintLegend(preview, std::vector<BannerPlotFeature>(boxes));
        return preview.primitives().size();
    };
    const std::size_t once = drawn(1);
    EXPECT_GT(once, 0u);
    EXPECT_EQ(drawn(0), 0u);
    EXPECT_EQ(drawn(2), 2 * once);
    EXPECT_EQ(drawn(3), 3 * once);
}

TEST_F(LegendTest, KindsAndScope) {
    std::vector<std::int16_t> points, lines;
    LegendEntries(1, false, points, lines);
    EXPECT_EQ(points.size(), 10u);
    EXPECT_TRUE(lines.empty());
    LegendEntries(2, false, points, lines);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(lines.size(), 4u);
    LegendEntries(3, false, points, lines);
    EXPECT_TRUE(points.empty() && lines.empty());
    LegendEntries(0, true, points, lines);
    EXPECT_TRUE(points.empty() && lines.empty());
    print(3);
    EXPECT_TRUE(CurrentLegendTable().textCells.empty());
    EXPECT_TRUE(page.primitives().empty());
}

TEST_F(LegendTest, LayerOutsideTheNamesIsASubscriptError) {
    // Two names: layers 0 and 1 exist.
    for (std::int16_t layer : {7, 2, -1}) {
        ground::gPointFeatureDefs[3].layerIndex = layer;
        try {
            print(1);
            ADD_FAILURE() << "no error for layer " << layer;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange) << layer;
        }
    }
}

TEST_F(LegendTest, LeavesThePrintBoxTheWholePageAndTheTransformAsItWas) {
    gDrawScale = 0.25;
    gDrawOriginX = 351200;
    gDrawOriginY = 402750;
    gPrintBoxX1 = 500;
    gPrintBoxY1 = 400;
    gPrintBoxX2 = 9000;
    gPrintBoxY2 = 6000;
    print(0);
    EXPECT_DOUBLE_EQ(gDrawScale, 0.25);
    EXPECT_DOUBLE_EQ(gDrawOriginX, 351200);
    EXPECT_DOUBLE_EQ(gDrawOriginY, 402750);
    EXPECT_DOUBLE_EQ(gPrintBoxX1, 0);
    EXPECT_DOUBLE_EQ(gPrintBoxY1, 0);
    EXPECT_DOUBLE_EQ(gPrintBoxX2, 16838);
    EXPECT_DOUBLE_EQ(gPrintBoxY2, 11906);
}

// Each symbol is its feature's graphic in the feature's colour, centred in
// its own cell. The cells are 750 x 300 twips: moved in by a tenth of the
// diagonal (807.77) at 45 degrees, 57.12 twips each way, the drawing area is
// 635.76 wide, and a graphic one unit long fills that width. Point P1
// ("-solid", one stroke) stands in row 6, column 1 (cell centre 1375, 2650);
// line L2 ("-dash": 0 to 0.125, 0.375 to 0.625, 0.875 to 1) in row 1,
// column 5 (centre 4375, 1150). Features without a graphic get no symbol.
TEST_F(LegendTest, SymbolsInTheirFeaturesColourInTheirOwnCell) {
    ground::gPointFeatureDefs[1].colour = Rgb(200, 0, 0);
    ground::gLineFeatureDefs[2].codeReference = ground::FixedText32("-dash");
    ground::gLineFeatureDefs[2].colour = Rgb(0, 0, 190);
    page.setForeColor(Rgb(0, 128, 0));
    page.setDrawStyle(2);
    print(0);
    struct Stroke {
        Colour colour;
        double centreX, centreY, from, to;  // page twips; fractions of the area's width
    };
    const double area = 635.76;
    const Stroke expected[] = {
        {Rgb(200, 0, 0), 1375, 2650, 0, 1},
        {Rgb(0, 0, 190), 4375, 1150, 0, 0.125},
        {Rgb(0, 0, 190), 4375, 1150, 0.375, 0.625},
        {Rgb(0, 0, 190), 4375, 1150, 0.875, 1},
    };
    std::vector<const Primitive*> strokes;
    for (const Primitive& p : page.primitives())
        if (p.kind != Primitive::Text) strokes.push_back(&p);
    ASSERT_EQ(strokes.size(), std::size(expected));
    // The page is 16838 x 11906 twips on 1000 x 1000 pixels.
    const double kx = 1000 / 16838.0, ky = 1000 / 11906.0;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const Stroke& e = expected[k];
        const Primitive& p = *strokes[k];
        EXPECT_EQ(p.pen.colour, e.colour) << k;
        EXPECT_EQ(p.pen.style, 0) << k;  // solid, whatever the picture's draw style
        ASSERT_EQ(p.device.size(), 2u);
        EXPECT_NEAR(p.device[0].x, (e.centreX + (e.from - 0.5) * area) * kx, 1) << k;
        EXPECT_NEAR(p.device[1].x, (e.centreX + (e.to - 0.5) * area) * kx, 1) << k;
        EXPECT_NEAR(p.device[0].y, e.centreY * ky, 1) << k;
        EXPECT_NEAR(p.device[1].y, e.centreY * ky, 1) << k;
    }
    // The picture's colour and draw style come back.
    EXPECT_EQ(page.ForeColor(), Rgb(0, 128, 0));
    EXPECT_EQ(page.DrawStyle(), 2);
}

TEST(LegendTable, CellsRowsAndFitModes) {
    StartLegendTable(100, 200, 600, 1000, 0);
    EXPECT_DOUBLE_EQ(CurrentLegendTable().rowHeight, 0);
    StartLegendTable(100, 200, 600, 1000, 3);
    AddLegendColumn(400);
    AddLegendColumn(800);  // wider together than the table
    AddLegendTextCell("kept", 2, 2);
    AddLegendTextCell("no column", 2, 3);
    AddLegendTextCell("no column", 2, 0);
    AddLegendSymbolCell(1, 1, 7, 4);
    const LegendTable& t = CurrentLegendTable();
    ASSERT_EQ(t.textCells.size(), 1u);
    EXPECT_EQ(t.textCells[0].cell.corners[0], (PointD{500.5, 400}));
    EXPECT_EQ(t.textCells[0].cell.corners[2], (PointD{1300, 600}));
    EXPECT_EQ(t.symbolCells[0].kind, 1);
    const std::array<double, 4> modes[] = {
        {8, 11, 11, 2}, {7, 11, 11, 3}, {8, 10, 11, 3}, {8, 11, 10, 3}, {20, 50, 60, 2},
    };
    for (const auto& m : modes) EXPECT_EQ(LegendSymbolFitMode(int(m[0]), m[1], m[2]), int(m[3]));
}

// A table 1000 twips wide from x = 100 whose first two columns make 1100:
// the second column's text, from 500.5, is written within the table's edge
// at 1100; the third column starts beyond it and writes nothing. A symbol of
// a feature that does not exist draws nothing.
TEST_F(LegendTest, TextsBeyondTheTablesEdgeAndMissingFeaturesAreLeftOut) {
    StartLegendTable(100, 200, 600, 1000, 3);
    AddLegendColumn(400);
    AddLegendColumn(700);
    AddLegendColumn(300);
    AddLegendTextCell("kept", 2, 2);
    AddLegendTextCell("beyond", 2, 3);
    AddLegendSymbolCell(1, 1, 2, 99);
    AddLegendSymbolCell(1, 1, 1, 0);
    AddLegendSymbolCell(3, 1, 1, 11);
    ASSERT_EQ(CurrentLegendTable().textCells.size(), 2u);
    page.Scale(0, 11906, 16838, 0);
    PrintLegendTable(&page);
    std::vector<std::string> written;
    for (const Primitive& p : page.primitives()) {
        EXPECT_EQ(p.kind, Primitive::Text);
        if (p.kind == Primitive::Text) written.push_back(p.text);
    }
    EXPECT_EQ(written, std::vector<std::string>{"kept"});
}

// A text stands level, a third of its row down from the row's top. Two one-row
// tables at (1000, 1000), rows 3000 and 6000 twips high, a column 200 wide
// holding "FENCE": the text's height is set by the narrow column (well under
// a quarter of either row), so the same text block lands 6000 / 3 - 3000 /
// 3 = 1000 twips lower in the taller table.
TEST_F(LegendTest, TextsStandAThirdOfTheirRowDown) {
    std::vector<double> tops;
    for (const double rowHeight : {3000.0, 6000.0}) {
        SCOPED_TRACE(rowHeight);
        page.clearRecord();
        StartLegendTable(1000, 1000, rowHeight, 200, 1);
        AddLegendColumn(200);
        AddLegendTextCell("FENCE", 1, 1);
        page.Scale(0, 11906, 16838, 0);
        PrintLegendTable(&page);
        std::vector<double> ys;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text) {
                ys.push_back(p.device[0].y);
                EXPECT_EQ(p.font.escapement, 0);  // written level, along the row
            }
        ASSERT_EQ(ys.size(), 1u);
        tops.push_back(ys[0]);
    }
    const double pixelsPerTwip = page.pixelHeight() / 11906.0;
    EXPECT_NEAR(tops[1] - tops[0], 1000 * pixelsPerTwip, 1.0);
}

// A text that fits its cell is a quarter of its row high: "FENCE" in a
// column 8000 twips wide, in one-row tables 2000 and 4000 twips high, is 500
// and 1000 twips high (at most some 3500 twips wide, well inside its cell):
// the font of a text block asked for 500 and 1000 twips.
TEST_F(LegendTest, ATextThatFitsItsCellIsAQuarterOfItsRowHigh) {
    for (const double rowHeight : {2000.0, 4000.0}) {
        SCOPED_TRACE(rowHeight);
        page.clearRecord();
        page.Scale(0, 11906, 16838, 0);
        DrawTextBlock(&page, 1000, 5000, "FENCE", rowHeight / 4, 0, 8000, 2, 0.75);
        StartLegendTable(1000, 1000, rowHeight, 8000, 1);
        AddLegendColumn(8000);
        AddLegendTextCell("FENCE", 1, 1);
        PrintLegendTable(&page);
        std::vector<double> heights;
        for (const Primitive& p : page.primitives())
            if (p.kind == Primitive::Text) heights.push_back(p.font.pixelHeight);
        ASSERT_EQ(heights.size(), 2u);
        EXPECT_GT(heights[0], 0);
        EXPECT_EQ(heights[1], heights[0]);
    }
}

}  // namespace
}  // namespace fluvanta::test
