// The text tables and small graphics of a pipe page: the sizes each writes
// into its box, and what the draw pass writes.
#include "reports/pipedetails/PipePageTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeSegments.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/pipedetails/PipeDataTable.h"

namespace fluvanta::reports {
namespace {

class PageTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14, 10, 8, 8, 7};
        gReportFontBold = {true, true, false, false, false};
        canvas.Scale(0, 0, 15000, 15000);
    }
    void TearDown() override { ResetPrintingState(); }
    double X() const { return canvas.TextWidth("X"); }
    double H() const { return std::abs(canvas.TextHeight("X")); }
    std::vector<const Primitive*> of(Primitive::Kind kind) const {
        std::vector<const Primitive*> out;
        for (const auto& p : canvas.primitives())
            if (p.kind == kind) out.push_back(&p);
        return out;
    }
    const Primitive* text(const std::string& t) const {
        for (const auto& p : canvas.primitives())
            if (p.kind == Primitive::Text && p.text == t) return &p;
        return nullptr;
    }
    static PipeDataTable Rows(std::initializer_list<std::pair<std::string, std::string>> rows, std::size_t widest) {
        PipeDataTable t;
        for (const auto& r : rows) t.rows.push_back(r);
        t.widestRow = widest;
        return t;
    }
    RecordingCanvas canvas;
};

TEST_F(PageTablesTest, ChamberTablesHangFromTheTopOrStandOnTheBottom) {
    const PipeDataTable t = Rows({{"Chamber", "MH02"}, {"Type", "MH1200"}, {"Depth (cover to invert)", "1.900"}}, 2);
    for (const bool upper : {true, false}) {
        PageBox a;
        a.x1 = 600;
        a.y1 = 2000;
        a.y2 = 14000;
        DrawChamberTable(canvas, t, upper, false, a, 1);
        EXPECT_TRUE(canvas.primitives().empty());
        const double W = canvas.TextWidth("Depth (cover to invert)        1.900");
        EXPECT_NEAR(a.x2, 600 + W + 2 * X(), 1e-9);
        if (upper)
            EXPECT_NEAR(a.y2, 2000 + H() * 3.5, 1e-9);
        else
            EXPECT_NEAR(a.y1, 14000 - H() * 3.5, 1e-9);
    }
    PageBox a;
    a.x1 = 600;
    a.y1 = 2000;
    DrawChamberTable(canvas, t, true, true, a, 1);
    ASSERT_NE(text("Chamber"), nullptr);
    EXPECT_TRUE(text("Chamber")->font.bold);
    EXPECT_FALSE(text("Type")->font.bold);
    EXPECT_NEAR(text("Chamber")->world[0].y, 2000 + 0.5 * H(), 1e-9);
    // Values end at the text column plus the widest row.
    EXPECT_NEAR(text("MH1200")->world[0].x + canvas.TextWidth("MH1200"), a.x2 - X(), 1e-6);
    const auto boxes = of(Primitive::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0]->world[1].y, a.y2);
    // Under a bold Report style only the title row is bold, and the table
    // leaves bold off for what is written after it.
    gReportFontBold[2] = true;
    canvas.clearRecord();
    DrawChamberTable(canvas, t, false, true, a, 1);
    ASSERT_NE(text("Type"), nullptr);
    EXPECT_TRUE(text("Chamber")->font.bold);
    EXPECT_FALSE(text("Type")->font.bold);
    EXPECT_FALSE(canvas.FontBold());
}

TEST_F(PageTablesTest, PipeDataTableAboutTheBodysCentreLine) {
    const PipeDataTable t = Rows({{"Pipe type", "S150"}, {"Pipe class", "storm"}, {"Internal dia.", "0.150"},
                                  {"Gradient (inner-inner)", "1:72.000 (1.389%)"}},
                                 3);
    PageBox a;
    a.x1 = 600;
    DrawPipeDataTableBox(canvas, t, 8000.4, true, true, a, 1);
    EXPECT_NEAR(a.y1, 8000 - H() * 4.5 * 0.5, 1e-9);
    EXPECT_NEAR(a.y2, a.y1 + H() * 5, 1e-9);
    // Its rows from the first, half a line below the box's top.
    ASSERT_NE(text("Pipe type"), nullptr);
    EXPECT_NEAR(text("Pipe type")->world[0].y, a.y1 + 0.5 * H(), 1e-9);
    EXPECT_NEAR(text("1:72.000 (1.389%)")->world[0].y, a.y1 + 3.5 * H(), 1e-9);
    const auto* note = text("*Pipe radius is not drawn to scale.");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->font.bold && note->font.italic);
    EXPECT_FALSE(note->font.underline);
    EXPECT_DOUBLE_EQ(note->world[0].y, a.y1);
    EXPECT_DOUBLE_EQ(note->world[0].x, a.x1);  // its top left corner on the box's
    // The note's bold italic is not left on for what the page prints next.
    EXPECT_EQ(canvas.FontBold(), gReportFontBold[rsReport]);
    EXPECT_EQ(canvas.FontItalic(), gReportFontItalic[rsReport]);
    // No rows: nothing at all, the box untouched.
    RecordingCanvas other;
    PageBox b;
    DrawPipeDataTableBox(other, PipeDataTable{}, 8000, true, false, b, 1);
    EXPECT_TRUE(other.primitives().empty());
    EXPECT_EQ(b.x2, 0);
}

TEST_F(PageTablesTest, LegendGrowsLeftFromItsRightEdge) {
    for (const bool curved : {false, true}) {
        RecordingCanvas c;
        c.Scale(0, 0, 15000, 15000);
        PageBox a;
        a.x2 = 9000;
        a.y1 = 2000;
        DrawLegendAndPlotScale(c, "1 : 158 ", curved, true, a, 1);
        const double X = c.TextWidth("X"), H = std::abs(c.TextHeight("X"));
        EXPECT_NEAR(a.x1, 9000 - c.TextWidth("Plot Scale     1 : 158 ") - 2 * X, 1e-9);
        EXPECT_DOUBLE_EQ(a.midX, (a.x1 + a.x2) / 2);
        // The swatch row ends 0.9 of a line down: 0.5 + 1 + 0.9 + 1 lines.
        EXPECT_NEAR(a.y2, 2000 + 3.4 * H, 1e-6);
        bool swatch = false, outline = false;
        for (const auto& p : c.primitives()) {
            if (p.kind != Primitive::Rectangle) continue;
            if (p.brush.style == Brush::Hatched) {
                swatch = true;
                EXPECT_EQ(p.brush.hatch, curved ? 0 : 3);  // horizontal lines, or "/" lines
                EXPECT_EQ(p.brush.colour, static_cast<Colour>(gTrenchColour));  // in the trench's colour
            } else if (p.world[0].x == a.x1 && p.world[0].y == a.y1 && p.world[1].x == a.x2 && p.world[1].y == a.y2) {
                outline = true;  // the legend's box
            }
        }
        EXPECT_TRUE(swatch);
        EXPECT_TRUE(outline);
        // The two labels in the text column, one X in from the box's left edge.
        for (const char* label : {"Trench", "Plot Scale"}) {
            const Primitive* t = nullptr;
            for (const auto& p : c.primitives())
                if (p.kind == Primitive::Text && p.text == label) t = &p;
            ASSERT_NE(t, nullptr) << label;
            EXPECT_NEAR(t->world[0].x, a.x1 + X, 1e-9) << label;
        }
    }
}

TEST_F(PageTablesTest, InvertLevelsAndConnections) {
    const PipeDataTable t = Rows({{"10m Invert Levels", " "}, {"  at", "level  "}, {"MH02", "99.300"},
                                  {"+10", "99.040"}, {"MH01", "98.900"}},
                                 0);
    PageBox inv;
    inv.x2 = 11000;
    inv.y1 = 3000;
    // Measured, the table draws nothing; drawn, it is in the Report style
    // whatever font the page was left in (here 20 points).
    DrawInvertLevels10m(canvas, t, false, inv, 1);
    EXPECT_TRUE(canvas.primitives().empty());
    canvas.setFontSize(20);
    DrawInvertLevels10m(canvas, t, true, inv, 1);
    RecordingCanvas report;
    report.Scale(0, 0, 15000, 15000);
    report.setFontName("Arial");
    report.setFontSize(8);
    const double reportH = std::abs(report.TextHeight("X"));
    EXPECT_NEAR(inv.y2, 3000 + reportH * 6, 1e-9);
    EXPECT_NEAR(inv.x1, 11000 - canvas.TextWidth("10m Invert LevelsXXXXX ") - 2 * X(), 1e-9);
    ASSERT_NE(text("+10"), nullptr);
    // The title centred half a line below the box's top.
    ASSERT_NE(text("10m Invert Levels"), nullptr);
    EXPECT_NEAR(text("10m Invert Levels")->world[0].y, 3000 + 0.5 * reportH, 1e-9);
    // Centred over the text column, which stands an X in from either side:
    // on the box's own centre.
    EXPECT_NEAR(text("10m Invert Levels")->world[0].x + canvas.TextWidth("10m Invert Levels") / 2,
                (inv.x1 + inv.x2) / 2, 1e-6);
    // Every row below the title, the column heads "at" and "level" too.
    EXPECT_NE(text("  at"), nullptr);
    EXPECT_NE(text("level  "), nullptr);
    // Each row a line below the one before, its label in the text column one
    // X inside the box and its level ending one X inside the right edge; the
    // box from its top to a line below the last row.
    {
        struct Row {
            const char *label, *level;
            double line;
        };
        for (const Row& r : {Row{"  at", "level  ", 1.5}, Row{"MH02", "99.300", 2.5}, Row{"+10", "99.040", 3.5},
                             Row{"MH01", "98.900", 4.5}}) {
            EXPECT_NEAR(text(r.label)->world[0].x, inv.x1 + X(), 1e-9) << r.label;
            EXPECT_NEAR(text(r.label)->world[0].y, 3000 + r.line * reportH, 1e-9) << r.label;
            EXPECT_NEAR(text(r.level)->world[0].x + canvas.TextWidth(r.level), 11000 - X(), 1e-6) << r.level;
            EXPECT_NEAR(text(r.level)->world[0].y, 3000 + r.line * reportH, 1e-9) << r.level;
        }
        const auto boxes = of(Primitive::Rectangle);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(boxes[0]->world[0].x, inv.x1, 1e-9);
        EXPECT_NEAR(boxes[0]->world[0].y, 3000, 1e-9);
        EXPECT_NEAR(boxes[0]->world[1].x, 11000, 1e-9);
        EXPECT_NEAR(boxes[0]->world[1].y, 3000 + 6 * reportH, 1e-9);
    }

    PageBox con;
    con.x2 = 11000;
    con.y1 = 2000;
    canvas.setFontSize(20);
    DrawConnectionsHeader(canvas, con, 1);
    const double headerBottom = con.y2;
    // Its title centred over the box; the column heads end two X in from
    // the right and a "Distance" apart.
    EXPECT_DOUBLE_EQ(con.midX, (con.x1 + con.x2) / 2);
    {
        const double XX = canvas.TextWidth("XX"), D = canvas.TextWidth("Distance");
        // The box: three "Distance" widths and "XX" (whole units), an X each side.
        EXPECT_NEAR(con.x1, 11000 - std::nearbyint(XX + 3 * D) - 2 * X(), 1e-6);
        const char* const heads[] = {"Angle", " Size ", "Distance"};
        for (int k = 0; k < 3; ++k) {
            ASSERT_NE(text(heads[k]), nullptr) << heads[k];
            EXPECT_NEAR(text(heads[k])->world[0].x + canvas.TextWidth(heads[k]), 11000 - XX - k * D, 1e-6) << heads[k];
        }
    }
    ASSERT_NE(text("Connections"), nullptr);
    EXPECT_NEAR(text("Connections")->world[0].x + canvas.TextWidth("Connections") / 2, (con.x1 + con.x2) / 2, 1e-6);
    EXPECT_NEAR(headerBottom, 2000 + 3.5 * reportH, 1e-6);
    JunctionDetails j;
    j.juncNodeVDnDist = 12.5;
    j.juncPipeDia = 0.1;
    j.juncNodeVAngle = 67.25;
    DrawConnectionRow(canvas, j, con);
    DrawConnectionRow(canvas, j, con);
    EXPECT_NEAR(con.y2, headerBottom + 2 * H(), 1e-6);
    ASSERT_NE(text("67.2"), nullptr);  // halves to the even digit
    ASSERT_NE(text("12.500"), nullptr);
    const std::size_t before = of(Primitive::Rectangle).size();
    DrawConnectionsFrame(canvas, con);
    EXPECT_EQ(of(Primitive::Rectangle).size(), before + 1);
}

// The connections table of a pipe with three junction pipes, box right at
// 11000 and top at 2000 (Report style, Arial 8): every text ends in its
// column, each row one line under the one before, and the box closes under
// the last row.
TEST_F(PageTablesTest, ConnectionsTableRowsStandInTheirColumns) {
    PageBox con;
    con.x1 = con.x2 = 11000;
    con.y1 = 2000;
    DrawConnectionsHeader(canvas, con, 1);
    const double x = X(), h = H(), xx = canvas.TextWidth("XX"), dist = canvas.TextWidth("Distance");
    const double left = 11000 - std::nearbyint(xx + 3 * dist) - 2 * x;
    EXPECT_NEAR(con.x1, left, 1e-9);
    const auto endsAt = [&](const std::string& t, double right, double top) {
        const Primitive* p = text(t);
        ASSERT_NE(p, nullptr) << t;
        EXPECT_NEAR(p->world[0].x + canvas.TextWidth(t), right, 1e-6) << t;
        EXPECT_NEAR(p->world[0].y, top, 1e-6) << t;
    };
    // Heading: title half a line down, the subtitle a line below it from one X
    // inside the box, the column titles on the third line.
    EXPECT_NEAR(text("Connections")->world[0].y, 2000 + 0.5 * h, 1e-9);
    ASSERT_NE(text("(distance from down node)"), nullptr);
    EXPECT_NEAR(text("(distance from down node)")->world[0].x, left + x, 1e-9);
    EXPECT_NEAR(text("(distance from down node)")->world[0].y, 2000 + 1.5 * h, 1e-9);
    endsAt("Angle", 11000 - xx, 2000 + 2.5 * h);
    endsAt(" Size ", 11000 - xx - dist, 2000 + 2.5 * h);
    endsAt("Distance", 11000 - xx - 2 * dist, 2000 + 2.5 * h);
    EXPECT_NEAR(con.y2, 2000 + 3.5 * h, 1e-9);

    struct Row {
        double distance, size, angle;
        const char *distanceText, *sizeText, *angleText;
    };
    // The angle to one decimal, a half to the even digit: 67.25 -> 67.2, 22.75 -> 22.8.
    const Row rows[] = {{12.5, 0.15, 90, "12.500", "0.150", "90.0"},
                        {31.25, 0.1, 67.25, "31.250", "0.100", "67.2"},
                        {40, 0.225, 22.75, "40.000", "0.225", "22.8"}};
    // The rows measure "Distance" in whole units.
    const double column = std::nearbyint(dist);
    for (std::size_t k = 0; k < 3; ++k) {
        JunctionDetails j;
        j.juncNodeVDnDist = rows[k].distance;
        j.juncPipeDia = rows[k].size;
        j.juncNodeVAngle = rows[k].angle;
        DrawConnectionRow(canvas, j, con);
        const double top = 2000 + (3.5 + static_cast<double>(k)) * h;
        endsAt(rows[k].angleText, 11000 - xx, top);
        endsAt(rows[k].sizeText, 11000 - xx - column, top);
        endsAt(rows[k].distanceText, 11000 - xx - 2 * column, top);
        EXPECT_NEAR(con.y2, top + h, 1e-9);
    }
    DrawConnectionsFrame(canvas, con);
    const auto boxes = of(Primitive::Rectangle);
    ASSERT_FALSE(boxes.empty());
    const Primitive* frame = boxes.back();
    EXPECT_NEAR(frame->world[0].x, left, 1e-9);
    EXPECT_NEAR(frame->world[0].y, 2000, 1e-9);
    EXPECT_NEAR(frame->world[1].x, 11000, 1e-9);
    EXPECT_NEAR(frame->world[1].y, 2000 + 6.5 * h, 1e-9);
    EXPECT_EQ(frame->brush.style, Brush::Hollow);
    EXPECT_EQ(frame->pen.colour, 0u);

    // Without junction pipes the box ends right under the column titles.
    RecordingCanvas bare;
    bare.Scale(0, 0, 15000, 15000);
    PageBox alone;
    alone.x1 = alone.x2 = 11000;
    alone.y1 = 2000;
    DrawConnectionsHeader(bare, alone, 1);
    DrawConnectionsFrame(bare, alone);
    const Primitive* last = nullptr;
    for (const auto& p : bare.primitives())
        if (p.kind == Primitive::Rectangle) last = &p;
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->world[1].y, 2000 + 3.5 * h, 1e-9);
}

TEST_F(PageTablesTest, JunctionConnectionsGraphic) {
    std::vector<SingleJunctionSegment> junctions(2);
    const char* names[] = {"MH04", "MH07"};
    for (int i = 0; i < 2; ++i) {
        junctions[i].virtualNode = std::make_shared<JunctionDetails>();
        junctions[i].virtualNode->juncNodeUpId = names[i];
        junctions[i].virtualNode->juncNodeVDnDist = 5 + 10 * i;
        junctions[i].virtualNode->juncNodeVinlet = 99.1;
        junctions[i].virtualNode->juncPipeDia = 0.1;
        junctions[i].virtualNode->juncNodeVAngle = 90;
    }
    PageBox a;
    a.x1 = a.x2 = 11000;
    a.y1 = 6000;
    a.y2 = 10000;
    DrawJunctionConnections(canvas, true, junctions, false, false, a, 1);
    EXPECT_NEAR(a.x1, 11000 - 1.5 * canvas.TextWidth("Name, [distance from down]"), 1e-9);
    EXPECT_TRUE(canvas.primitives().empty());
    canvas.setFontTransparent(false);
    DrawJunctionConnections(canvas, true, junctions, true, false, a, 1);
    EXPECT_TRUE(canvas.FontTransparent());  // the names never blank out the lines beneath
    ASSERT_NE(text("MH04, [5.000]"), nullptr);
    ASSERT_NE(text("(99.100), 0.100, 90.0"), nullptr);
    ASSERT_NE(text("MH07, [15.000]"), nullptr);
    ASSERT_NE(text("(not to scale) "), nullptr);
    // Two chamber rings and a filled dot per junction pipe.
    EXPECT_EQ(of(Primitive::Ellipse).size(), 4u);
    int dots = 0;
    for (const Primitive* e : of(Primitive::Ellipse)) dots += e->brush == Brush::solid(0);
    EXPECT_EQ(dots, 2);
    // The junctions share the line between the rings (2 lines in from the
    // box's top and bottom) in steps of a third, each named a line above its
    // mark; the fill is put back to none afterwards.
    const double yTop = 6000 + 2 * H(), yBottom = 10000 - 2 * H();
    const double step = std::nearbyint((yBottom - yTop) / 3);
    EXPECT_NEAR(text("MH04, [5.000]")->world[0].y, std::nearbyint(yTop + step) - H(), 1e-9);
    EXPECT_NEAR(text("MH07, [15.000]")->world[0].y, std::nearbyint(yTop + 2 * step) - H(), 1e-9);
    EXPECT_EQ(canvas.FillStyle(), 1);
    // The main pipe: one line from ring to ring, 2 H in from the box's left;
    // beside it one tick a junction (three lines in all).
    const double x = a.x1 + 2 * H();
    int mains = 0;
    for (const Primitive* line : of(Primitive::Line))
        mains += std::fabs(line->world[0].x - x) < 1e-9 && std::fabs(line->world[1].x - x) < 1e-9 &&
                 std::fabs(line->world[0].y - yTop) < 1e-9 && std::fabs(line->world[1].y - yBottom) < 1e-9;
    EXPECT_EQ(mains, 1);
    EXPECT_EQ(of(Primitive::Line).size(), 3u);
    int ticks = 0;  // each from one X to three X right of the main pipe
    for (const Primitive* line : of(Primitive::Line))
        if (std::fabs(line->world[0].x - (x + X())) < 1e-9) {
            ++ticks;
            EXPECT_NEAR(line->world[1].x, x + 3 * X(), 1e-9);
        }
    EXPECT_EQ(ticks, 2);
    // The caption five X right of the line between the rings.
    EXPECT_NEAR(text("Name, [distance from down]")->world[0].x, a.x1 + 2 * H() + 5 * X(), 1e-9);
    // On screen every line of it is drawn one pixel wide, on paper three.
    for (const Primitive* line : of(Primitive::Line)) EXPECT_EQ(line->pen.width, 1);
    {
        RecordingCanvas paper;
        paper.Scale(0, 0, 15000, 15000);
        PageBox onPaper = a;
        DrawJunctionConnections(paper, true, junctions, true, true, onPaper, 1);
        int lines = 0;
        for (const auto& p : paper.primitives())
            if (p.kind == Primitive::Line) {
                ++lines;
                EXPECT_EQ(p.pen.width, 3);
            }
        EXPECT_GT(lines, 0);
    }
    // Without a pipe: nothing.
    RecordingCanvas other;
    PageBox b = a;
    DrawJunctionConnections(other, false, junctions, true, false, b, 1);
    EXPECT_TRUE(other.primitives().empty());
}

TEST_F(PageTablesTest, FlowArrowPointsDownThePage) {
    PageBox f;
    f.x1 = 3000;
    f.x2 = 9000;
    f.y1 = 3000;
    f.y2 = 13000;
    f.upperEndY = 4000;
    DrawFlowArrow(canvas, f, true, 1);
    const auto* flow = text("flow");
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->font.underline);
    EXPECT_NEAR(flow->world[0].x + canvas.TextWidth("flow") / 2, 3000 + 0.9 * 6000, 1e-6);
    const auto lines = of(Primitive::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->pen.width, 5);
    EXPECT_NEAR(lines[0]->world[1].y, 4000 + 1000, 1e-9);  // the tip a tenth of the frame down
    // The shaft starts under the word, one line of the Heading style (Arial
    // 10, bold) below its top; underlining is put back off afterwards.
    RecordingCanvas heading;
    heading.Scale(0, 0, 15000, 15000);
    heading.setFontName("Arial");
    heading.setFontSize(10);
    heading.setFontBold(true);
    EXPECT_NEAR(lines[0]->world[0].y, 4000 + std::abs(heading.TextHeight("flow")), 1e-9);
    EXPECT_FALSE(canvas.FontUnderline());
    // The barbs rise from the tip.
    EXPECT_LT(lines[1]->world[1].y, 5000);
    EXPECT_LT(lines[2]->world[1].y, 5000);
    EXPECT_NEAR(lines[1]->world[1].x + lines[2]->world[1].x, 2 * lines[0]->world[1].x, 1e-6);
    EXPECT_GT(std::abs(lines[1]->world[1].x - lines[2]->world[1].x), 50);
    EXPECT_EQ(canvas.DrawWidth(), 1);
    // Under a Heading style that is not bold the word is still bold, and the
    // style's own weight comes back afterwards.
    gReportFontBold[rsHeading] = false;
    RecordingCanvas plain;
    plain.Scale(0, 0, 15000, 15000);
    DrawFlowArrow(plain, f, false, 1);
    bool boldWord = false;
    for (const auto& p : plain.primitives()) boldWord = boldWord || (p.kind == Primitive::Text && p.font.bold);
    EXPECT_TRUE(boldWord);
    EXPECT_FALSE(plain.FontBold());
}

}  // namespace
}  // namespace fluvanta::reports
