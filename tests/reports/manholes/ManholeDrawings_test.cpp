#include <gtest/gtest.h>

#include "common/printing/PrintingState.h"
#include "common/resources/ProgramResources.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/manholes/ElevationStack.h"
#include "reports/manholes/ManholeDrawings.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/ManholeTestSupport.h"

namespace fluvanta::reports {
namespace {

std::vector<std::array<double, 4>> Lines(const RecordingCanvas& c) {
    std::vector<std::array<double, 4>> out;
    for (const Primitive& p : c.primitives())
        if (p.kind == Primitive::Line) out.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
    return out;
}

TEST(HalfArrow, FourDirectionsOnly) {
    struct Case {
        double angle;
        std::vector<std::array<double, 4>> lines;
    };
    const Case cases[] = {
        {0, {{1000, 500, 700, 500}, {1000, 500, 900, 550}, {900, 550, 900, 500}}},
        {1.570796326794895, {{1000, 500, 1000, 800}, {1000, 500, 1050, 600}, {1050, 600, 1000, 600}}},
        {3.14159265358979, {{1000, 500, 1300, 500}, {1000, 500, 1100, 450}, {1100, 450, 1100, 500}}},
        {4.712388980384685, {{1000, 500, 1000, 200}, {1000, 500, 950, 400}, {950, 400, 1000, 400}}},
        {6.28318530717958, {}},
        {3.1415926535897, {}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.Scale(0, 0, 11906, 16838);
        DrawHalfArrow(canvas, 1000, 500, 300, 99, c.angle);
        EXPECT_EQ(Lines(canvas), c.lines) << c.angle;
    }
    RecordingCanvas none;
    none.Scale(0, 0, 11906, 16838);
    DrawHalfArrow(none, 1000, 500, 0, 0, 0);
    EXPECT_EQ(Lines(none).front(), (std::array<double, 4>{1000, 500, 1000, 500}));
}

TEST(MakeUpTable, RowsCountRingsOfASizeInTheirSection) {
    ManholeDetails n;
    n.coverLevel = 101.2;
    n.bld_coverDepth = 0.1;
    n.bld_chamberString = "0.500|2,1.000|1,";
    n.bld_landString = "0.150|1,";
    n.bld_ringLayoutString = "1|0.15|0.5;0.5";
    n.bld_baseDepth = 0.2;
    const auto rows = MakeUpTableRows(BuildElevationStack(n, 0, 1000));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, "Cover");
    EXPECT_EQ(rows[1].name, "Chamber rings");
    EXPECT_EQ(rows[1].size, "1.000");
    EXPECT_EQ(rows[2].name, "Landing slab");
    EXPECT_EQ(rows[3].count, 2);
    EXPECT_EQ(rows[3].size, "0.500");
    EXPECT_NEAR(rows[3].levelBottom, 101.2 - 0.1 - 1 - 0.15 - 1.0, 1e-9);
    EXPECT_EQ(rows[4].name, "Base");
}

TEST(ManholeElevation, UnknownInletTypesAndMissingLevelsDrawNoPipe) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    page.pagePipes[2].pipeType = "NOSUCH";       // no size of its own, none borrowed
    page.pagePipes[3].downInletLevel = -999;     // missing: no place on the page
    PageArea a;
    a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
    a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    DrawManholeElevation(c, page, a, 1000, false, true, false, 1);
    int circles = 0;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Ellipse) ++circles;
        for (const PointD& pt : p.world) EXPECT_LT(pt.y, 16838) << "nothing below the page";
    }
    EXPECT_EQ(circles, 1);  // the outlet alone
}

TEST(ManholeReportFonts, MenuCaptionsAndHelpPicture) {
    const auto names = gReportFontNames;
    const auto sizes = gReportFontSizes;
    gReportFontNames = {"Arial", "Arial", "Courier New", "Arial", "Arial"};
    gReportFontSizes = {14, 10, 8.25f, 9, 7};
    EXPECT_EQ(ManholeReportWindow::FontMenuCaption(0), "Title: Arial 14");
    EXPECT_EQ(ManholeReportWindow::FontMenuCaption(2), "Report: Courier New 8.25");
    EXPECT_EQ(ManholeReportWindow::FontMenuCaption(4), "");
    gReportFontNames = names;
    gReportFontSizes = sizes;
    const std::vector<std::uint8_t> bytes = LoadResData("HELP_MDR", "CUSTOM");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[1], 0xd8);  // a JPEG
}

}  // namespace
}  // namespace fluvanta::reports
