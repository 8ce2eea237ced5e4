#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "common/document/DocumentState.h"
#include "common/printing/PrintingState.h"
#include "common/resources/ProgramResources.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/manholes/ElevationStack.h"
#include "reports/manholes/ManholeDrawings.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/ManholeTestSupport.h"
#include "reports/manholes/PipeTable.h"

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
        for (const Primitive& p : canvas.primitives()) EXPECT_EQ(p.pen.colour, RGB(0, 0, 0)) << "black";
    }
    RecordingCanvas none;
    none.Scale(0, 0, 11906, 16838);
    DrawHalfArrow(none, 1000, 500, 0, 0, 0);
    EXPECT_EQ(Lines(none).front(), (std::array<double, 4>{1000, 500, 1000, 500}));
}

std::vector<std::string> Titles(const std::vector<MakeUpTableRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.title);
    return out;
}

ManholeDetails TableNode() {
    ManholeDetails n;
    n.ID = "MH1200";
    n.mhLength = 1.2;
    n.coverLevel = 101.2;
    n.outletLevel = 1.9;
    n.bld_distExcav = 0.15;
    n.bld_coverDepth = 0.1;
    n.bld_coverType = "C600";
    n.bld_makeup = 0.03;
    n.bld_slabDepth = 0.15;
    n.bld_othersString = "Joints|0,Brick Depth|0.075,";
    n.bld_chamberString = "0.150|0,0.500|2,1.000|1,";
    n.bld_landString = "0.150|0,";
    n.bld_baseFirstRing = 0.05;
    n.bld_baseDepth = 0.2;
    return n;
}

ElevationSetup TableSetup(const ManholeDetails& n) {
    ElevationSetup s;
    s.chamberSize = n.mhLength;
    s.circularChamber = true;
    s.coverLength = 0.6;
    s.coverShape = "circle";
    s.hasShaftRings = BuildStringHasItems(n.bld_shaftString);
    s.hasChamberRings = BuildStringHasItems(n.bld_chamberString);
    s.landingLayout = BuildStringHasItems(n.bld_landString);
    s.excavDepth = 2.05;
    s.shaftDiameter = 0.9;
    return s;
}

TEST(MakeUpTable, PlainLayoutRowsDownToTheExcavation) {
    const ManholeDetails n = TableNode();
    const auto items = BuildElevationStack(n, 1000, 1000);
    const auto rows = MakeUpTableRows(n, items, TableSetup(n));
    // No shaft rings: no Shaft or Reduce slab row; Joints (0) prints nothing.
    EXPECT_EQ(Titles(rows), (std::vector<std::string>{"Cover", "Brick Depth", "Make Up", "Cover slab", "Chamber",
                                                      "First Ring", "Pipe Invert", "Base", "Excavation"}));
    EXPECT_EQ(rows[0].lines, (std::vector<std::string>{"level: 101.200", "type: C600", "1 No.  0.100 (h) x 0.600 dia", ""}));
    EXPECT_EQ(rows[1].lines, (std::vector<std::string>{"level: 101.100", "   0.075 (h)"}));
    EXPECT_FALSE(rows[2].boldFigures);
    // Without a shaft the cover slab takes the chamber's size.
    EXPECT_EQ(rows[3].lines[1], "1 No.  0.150 (h) x 1.200 dia");
    EXPECT_EQ(rows[4].lines, (std::vector<std::string>{"level: 100.845", "2 No.  0.500 (h) x 1.200 dia",
                                                       "1 No.  1.000 (h) x 1.200 dia", ""}));
    EXPECT_TRUE(rows[5].ruleBelow);
    EXPECT_EQ(rows[5].lines[1], "  0.050 (h)  from base");
    EXPECT_FALSE(rows[6].leader);
    EXPECT_EQ(rows[6].lines[0], "level: 99.300   (depth: 1.900)");
    EXPECT_EQ(rows[8].lines[0], "level: 99.150   (depth: 2.050)");
    EXPECT_EQ(rows[8].anchorTwips, items.back().levelBottomTwips);
    // A make-up of exactly 0 is no positive make-up: its figure line is bold.
    ManholeDetails flush = n;
    flush.bld_makeup = 0;
    const auto flushRows = MakeUpTableRows(flush, BuildElevationStack(flush, 1000, 1000), TableSetup(flush));
    ASSERT_EQ(flushRows[2].title, "Make Up");
    EXPECT_TRUE(flushRows[2].boldFigures);
    EXPECT_EQ(flushRows[2].lines[0], "   0.000 (h)");
}

TEST(MakeUpTable, LandingLayoutShaftAndRectangularBase) {
    ManholeDetails n = TableNode();
    n.bld_makeup = -0.02;
    n.bld_shaftString = "0.250|2,0.500|0,";
    n.bld_taperDepth = 0.15;
    n.bld_landString = "0.150|1,";
    n.bld_ringLayoutString = "1|0.15|0.5;0.5";
    n.mhWidth = 0.9;
    // The 0.9 x 1.2 chamber's sizes read the same whichever side the
    // elevation shows: across its width (0.9) or along its length (1.2).
    for (const double drawn : {0.9, 1.2}) {
        ElevationSetup st = TableSetup(n);
        st.circularChamber = false;
        st.chamberSize = drawn;
        const auto rows = MakeUpTableRows(n, BuildElevationStack(n, 0, 1000), st);
        EXPECT_EQ(Titles(rows), (std::vector<std::string>{"Cover", "Brick Depth", "Make Up", "Cover slab", "Shaft",
                                                          "Reduce slab", "Chamber 1", "Land slab", "Chamber 2",
                                                          "First Ring", "Pipe Invert", "Base", "Excavation"}));
        EXPECT_TRUE(rows[2].boldFigures);  // a make-up of 0 or less
        EXPECT_EQ(rows[3].lines[1], "1 No.  0.150 (h) x 0.900 dia");  // the shaft's size
        EXPECT_EQ(rows[4].lines, (std::vector<std::string>{"level: 100.875", "2 No.  0.250 x 0.900 dia"}));
        EXPECT_EQ(rows[5].lines[1], "1 No.  0.150 x 0.900(w) x 1.200 (l)") << drawn;
        EXPECT_EQ(rows[6].lines[1], "1 No.  1.000 (h) x 0.900 (w) x 1.200 (l)") << drawn;
        EXPECT_EQ(rows[7].lines[1], "1 No.  0.150 (h) x 0.900 (w) x 1.200 (l)") << drawn;  // the land slab
        EXPECT_EQ(rows[8].lines[1], "2 No.  0.500 (h) x 0.900 (w) x 1.200 (l)") << drawn;
        // The base of a rectangular chamber gives its width and length, not "dia".
        EXPECT_EQ(rows[11].lines[1], "1 No.  0.200 x 0.900 (w) x 1.200 (l)") << drawn;
    }
    // Without shaft rings the cover slab is the chamber's own size.
    n.bld_shaftString = "0.250|0,0.500|0,";
    ElevationSetup st = TableSetup(n);
    st.circularChamber = false;
    st.chamberSize = 1.2;
    st.hasShaftRings = false;
    const auto rows = MakeUpTableRows(n, BuildElevationStack(n, 0, 1000), st);
    ASSERT_EQ(rows[3].title, "Cover slab");
    EXPECT_EQ(rows[3].lines[1], "1 No.  0.150 (h) x 0.900(w) x 1.200 (l)");
}

struct ElevationRun {
    int circles = 0;
    std::vector<double> circleX;
    std::vector<std::array<double, 4>> boxes;  // grey box outlines: x1, y1, x2, y2
};

ElevationRun DrawElevation(const ManholePage& page, bool incoming) {
    PageArea a;
    a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
    a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
    PageArea table = a;
    table.left = a.right, table.right = 11546;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    DrawManholeElevation(c, page, a, table, 1000, false, incoming, false, 1);
    ElevationRun r;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Ellipse) {
            ++r.circles;
            r.circleX.push_back(p.world[0].x);  // the centre
        }
        if (p.kind == Primitive::Rectangle && p.pen.colour == RGB(128, 128, 128) && p.brush.style == Brush::Hollow)
            r.boxes.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
        if (p.kind != Primitive::Ellipse) {
            for (const PointD& pt : p.world) EXPECT_LT(pt.y, 16838) << "nothing below the page";
        }
    }
    return r;
}

TEST(ManholeElevation, OutletInItsChannelAndInletsOnTheirSide) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const ElevationRun r = DrawElevation(page, true);
    EXPECT_EQ(r.circles, 2);  // the pipe wall and the bore
    ASSERT_EQ(r.boxes.size(), 4u);  // two inlets, bore and wall each
    const double axis = r.circleX[0];
    // MH04 comes from the east in the page's frame: right wall; MH03 from due
    // north: left wall.
    EXPECT_GT(std::min(r.boxes[0][0], r.boxes[0][2]), axis);
    EXPECT_LT(std::max(r.boxes[2][0], r.boxes[2][2]), axis);
    // An offset of 0.2 at the node moves the outlet 0.2 x the scale right.
    page.pagePipes[1].upOffset = 0.2;
    EXPECT_NEAR(DrawElevation(page, true).circleX[0], axis + 200, 1);
    EXPECT_TRUE(DrawElevation(page, false).boxes.empty());
}

// The outlet's channel is dotted: on paper as dashes of the dash length
// drawn with a solid pen, on the preview as dotted lines.
TEST(ManholeElevation, TheChannelIsDashedOnPaperAndDottedOnThePreview) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    for (const bool printer : {false, true}) {
        PageArea a;
        a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
        a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
        PageArea table = a;
        table.left = a.right, table.right = 11546;
        RecordingCanvas c;
        c.Scale(0, 0, 11906, 16838);
        DrawManholeElevation(c, page, a, table, 1000, false, false, printer, 1, 0, 50);
        int dotted = 0, pieces = 0;
        for (const Primitive& p : c.primitives()) {
            if (p.kind != Primitive::Line || p.pen.colour != RGB(128, 128, 128)) continue;
            if (p.world[0].y != p.world[1].y) continue;  // the channel's soffit line is the only level grey line
            if (p.pen.style == 2) ++dotted;
            if (p.pen.style == 0) {
                ++pieces;
                EXPECT_LE(std::fabs(p.world[1].x - p.world[0].x), 50 + 1e-6);
            }
        }
        EXPECT_EQ(dotted, printer ? 0 : 2) << printer;
        if (printer) EXPECT_GT(pieces, 4);
        else EXPECT_EQ(pieces, 0);
    }
}

// The components stand centred up and down the drawing's box: from the
// cover's top to the base's bottom the build height at the scale, halfway
// between the box's top and bottom.
TEST(ManholeElevation, TheStackIsCentredInItsBox) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    const double height = page.pageNode->bld_Height;
    ASSERT_GT(height, 1);
    for (const double top : {2200.0, 5000.0}) {
        PageArea a;
        a.left = 630, a.right = 5479, a.top = top, a.bottom = top + 6800;
        a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
        PageArea table = a;
        table.left = a.right, table.right = 11546;
        RecordingCanvas c;
        c.Scale(0, 0, 11906, 16838);
        const auto items = DrawManholeElevation(c, page, a, table, 1000, false, false, false, 1);
        ASSERT_FALSE(items.empty());
        EXPECT_NEAR(items.front().levelTopTwips, top + 3400 - height / 2 * 1000, 0.5) << top;
        EXPECT_NEAR(items.back().levelBottomTwips, top + 3400 + height / 2 * 1000, 1) << top;
    }
}

// A first ring typed to sit 1E+39 m into the base makes the build height
// -1E+39: the stack's top, half of it above the box's middle at 1000 twips a
// metre, lies beyond the twips range and is held to its end, below the
// page, never wrapped round to its far end above it.
TEST(ManholeElevation, AStackBeyondTheTwipsRangeIsHeldToItsEnd) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    page.pageNode->bld_baseFirstRing = -1e39;
    page.pageNode->bld_Height = page.pageNode->CalcBuildHeight();
    ASSERT_LT(page.pageNode->bld_Height, -1e38);
    PageArea a;
    a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
    a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
    PageArea table = a;
    table.left = a.right, table.right = 11546;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    const auto items = DrawManholeElevation(c, page, a, table, 1000, false, false, false, 1);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().itemType, "cover");
    EXPECT_EQ(items.front().levelTopTwips, 2147483647);
}

TEST(ManholeElevation, UnknownInletTypesAndMissingLevelsDrawNoPipe) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    page.pagePipes[2].pipeType = "NOSUCH";       // no size of its own, none borrowed
    page.pagePipes[3].downInletLevel = -999;     // missing: no place on the page
    const ElevationRun r = DrawElevation(page, true);
    EXPECT_EQ(r.circles, 2);  // the outlet alone
    EXPECT_TRUE(r.boxes.empty());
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

namespace fluvanta::reports {
namespace {

struct PlanRun {
    std::vector<std::string> texts;
    int polygons = 0;
    std::vector<std::vector<PointD>> polygonPoints;
};

PlanRun DrawPlan(const Grid& g, const ManholePage& page, bool components) {
    PageArea plan, list;
    plan.left = 630, plan.right = 4630, plan.top = 11000, plan.bottom = 15000;
    plan.centreX = 2630, plan.centreY = 13000;
    list.left = 4630, list.right = 11546, list.top = 11000, list.bottom = 15000;
    list.centreX = 8000, list.centreY = 13000, list.startX = 4630;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    double e = 0, n = 0;
    DrawManholePlan(c, page, plan, list, 1000, components, false, 1, e, n, &g);
    PlanRun r;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Text) r.texts.push_back(p.text);
        if (p.kind == Primitive::Polygon) {
            ++r.polygons;
            r.polygonPoints.push_back(p.world);
        }
        for (const PointD& pt : p.world)
            if (p.kind == Primitive::Polygon) {
                EXPECT_GE(pt.x, plan.left - 1e-6);
                EXPECT_LE(pt.y, plan.bottom + 1e-6);
            }
    }
    return r;
}

bool Has(const PlanRun& r, const std::string& s) { return std::find(r.texts.begin(), r.texts.end(), s) != r.texts.end(); }

TEST(ManholePlan, MarkersListAndTexts) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.grid.setText(kPipesSheet, gColPipeDownOffset, 2, "-0.15");
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const PlanRun r = DrawPlan(net.grid, page, true);
    for (const char* s : {"T", "1", "2", "to MH01  (offset 0.000)", "from MH04  (offset -0.150)",
                          "from MH03  (offset 0.000)", "Cover position: N + 0.000\xb0", " flow "})
        EXPECT_TRUE(Has(r, s)) << s;
    EXPECT_FALSE(Has(r, "Chamber rotation: N + 0.000\xb0"));  // round chamber
    // Outlet and north inlet have stubs and rockers (two polygons each); the
    // west inlet has no Pipe Components row (one white barrel).
    EXPECT_EQ(r.polygons, 5);
}

// The chamber's wall: cross-hatched in the manhole's colour between its
// outer and inner faces, the inside white, for round and rectangular
// chambers alike.
TEST(ManholePlan, TheWallIsCrossHatchedInTheManholesColour) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    const Colour green = RGB(0, 128, 0);
    page.pageNode->mhColor = static_cast<std::int32_t>(green);
    for (const double width : {0.0, 0.9}) {
        page.pageNode->mhWidth = width;
        PageArea plan, list;
        plan.left = 630, plan.right = 4630, plan.top = 11000, plan.bottom = 15000;
        plan.centreX = 2630, plan.centreY = 13000;
        list.left = 4630, list.right = 11546, list.top = 11000, list.bottom = 15000;
        list.centreX = 8000, list.centreY = 13000;
        RecordingCanvas c;
        c.Scale(0, 0, 11906, 16838);
        double e = 0, n = 0;
        DrawManholePlan(c, page, plan, list, 1000, true, false, 1, e, n, &net.grid);
        std::vector<const Primitive*> faces;
        for (const Primitive& p : c.primitives())
            if (p.kind == (width > 0 ? Primitive::Polygon : Primitive::Ellipse)) faces.push_back(&p);
        ASSERT_GE(faces.size(), 2u) << width;
        EXPECT_EQ(faces[0]->brush, Brush::hatched(5, green)) << width;  // diagonal cross
        EXPECT_EQ(faces[1]->brush, Brush::solid(RGB(255, 255, 255))) << width;
        if (width == 0) {
            EXPECT_EQ(faces[0]->pen.colour, green);
            EXPECT_EQ(faces[1]->pen.colour, green);
            // MH1200 at 1000 to the metre: the outer face 0.6 + 0.1 wall =
            // 700 from the centre, the inner face 600.
            EXPECT_NEAR(faces[0]->world[1].x, 700, 1e-9);
            EXPECT_NEAR(faces[1]->world[1].x, 600, 1e-9);
        }
    }
}

TEST(ManholePlan, SecondOutgoingPipeIsNumberedAndListedFrom) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    // A smaller second outgoing pipe, MH02 to MH05 (south), offset 0.25 at MH02.
    test::SetNodeRow(net.grid, 5, "MH05", 412375, 287634, 100.9, 99.0, "MH1200");
    test::SetPipeRow(net.grid, 4, "MH05", "MH02", "S150", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 99.0, 99.35, 20,
               "1:57");
    net.grid.setText(kPipesSheet, gColPipeUpOffset, 4, "0.25");
    net.grid.setText(kPipesSheet, gColPipeDownOffset, 4, "-0.4");
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const PlanRun r = DrawPlan(net.grid, page, true);
    for (const char* s : {"T", "1", "2", "3", "to MH01  (offset 0.000)", "from MH05  (offset 0.250)",
                          "from MH04  (offset 0.000)", "from MH03  (offset 0.000)", " flow "})
        EXPECT_TRUE(Has(r, s)) << s;
    EXPECT_FALSE(Has(r, "to MH05  (offset 0.250)"));
    EXPECT_EQ(std::count(r.texts.begin(), r.texts.end(), std::string("T")), 2);  // marker and list
}

TEST(ManholePlan, PipeWithoutGuidGetsItsOwnBarrelAndPlaceholderNoList) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.grid.setText(kPipesSheet, gColPipeGuid, 3, "");
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const PlanRun r = DrawPlan(net.grid, page, true);
    ASSERT_EQ(r.polygons, 5);
    // The last polygon is the west inlet's barrel, pointing up the page (north
    // in the turned frame), not a copy of the north inlet's outline.
    const auto& west = r.polygonPoints.back();
    const auto& before = r.polygonPoints[r.polygonPoints.size() - 2];
    EXPECT_NE(west, before);
    for (const PointD& pt : west) EXPECT_LT(pt.y, 13000);

    net.nodeComp(3, "MH09", "MH1200");
    test::SetNodeRow(net.grid, 9, "MH09", 412600, 287600, 100, 98, "MH1200");
    BuildNodeMakeUp(net.grid, 3, page);
    const PlanRun lone = DrawPlan(net.grid, page, true);
    EXPECT_EQ(lone.polygons, 0);
    EXPECT_FALSE(Has(lone, " flow "));
    EXPECT_TRUE(Has(lone, "Cover position: N + 0.000\xb0"));
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

ManholeDetails CoverNode(double length, double width) {
    ManholeDetails n;
    n.Easting = 412375;
    n.Northing = 287654;
    n.mhLength = length;
    n.mhWidth = width;
    return n;
}

TEST(ManholeCover, RoundChamberCoverTouchesTheWallOnItsBearing) {
    ManholeDetails n = CoverNode(1.2, 0);
    auto c = PlaceCover(n, 0);  // no cover type: the default 0.6 circle
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->circle);
    EXPECT_NEAR(c->centreE, 412375, 1e-9);
    EXPECT_NEAR(c->centreN, 287654.3, 1e-9);
    EXPECT_NEAR(c->radius, 0.3, 1e-12);
    c = PlaceCover(n, std::numbers::pi / 2);  // the page turned a quarter: the cover east
    EXPECT_NEAR(c->centreE, 412375.3, 1e-9);
    EXPECT_NEAR(c->centreN, 287654, 1e-9);
    EXPECT_FALSE(PlaceCover(CoverNode(0.01, 0), 0));
}

TEST(ManholeCover, RectangularCoverLiesAlongAChord) {
    CoverDetails rect;
    rect.ID = "R600";
    rect.cvShape = "rectangle";
    rect.cvLength = 0.6;
    rect.cvWidth = 0.45;
    ReplaceDefinitionCollections({}, {}, {rect}, {});
    ManholeDetails n = CoverNode(1.2, 0);
    n.bld_coverType = "R600";
    const auto c = PlaceCover(n, 0);
    ResetDefinitionCollections();
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->circle);
    const double chord = std::sqrt(0.36 - 0.09);  // the wall 0.519615 north of the centre
    const double inner = 0.6 - (0.6 - chord + 0.45);
    const PointD expected[4] = {{412374.7, 287654 + chord}, {412375.3, 287654 + chord},
                                {412375.3, 287654 + inner}, {412374.7, 287654 + inner}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(c->corners[static_cast<std::size_t>(k)].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(c->corners[static_cast<std::size_t>(k)].y, expected[k].y, 1e-9) << k;
    }
    // Its middle, where the elevation puts the shaft: halfway between the
    // chord and the inner edge.
    EXPECT_NEAR(c->centreE, 412375, 1e-9);
    EXPECT_NEAR(c->centreN, 287654 + (chord + inner) / 2, 1e-9);
}

// A cover with a width is a rectangle when its shape reads "rectangle" in
// any case, and a triangle for every other shape.
// A rectangular cover longer than the round chamber is across: no chord
// holds it, so its outer edge runs through the chamber's centre and it
// reaches its width (0.5) south of it. A 1.5 x 0.5 cover in a 1.2 chamber
// on a north bearing: corners 0.75 west and east of the centre, then 0.5
// south.
TEST(ManholeCover, ARectangularCoverLongerThanTheChamberRunsThroughItsCentre) {
    CoverDetails rect;
    rect.ID = "R1500";
    rect.cvShape = "rectangle";
    rect.cvLength = 1.5;
    rect.cvWidth = 0.5;
    ReplaceDefinitionCollections({}, {}, {rect}, {});
    ManholeDetails n = CoverNode(1.2, 0);
    n.bld_coverType = "R1500";
    const auto c = PlaceCover(n, 0);
    ResetDefinitionCollections();
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->circle);
    const PointD expected[4] = {{412374.25, 287654}, {412375.75, 287654}, {412375.75, 287653.5}, {412374.25, 287653.5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(c->corners[static_cast<std::size_t>(k)].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(c->corners[static_cast<std::size_t>(k)].y, expected[k].y, 1e-9) << k;
    }
    EXPECT_NEAR(c->centreN, 287653.75, 1e-9);
}

TEST(ManholeCover, OnlyARectangleIsARectangleAnyOtherShapeATriangle) {
    const std::pair<const char*, bool> shapes[] = {{"rectangle", false}, {"RECTANGLE", false}, {"Rectangle", false},
                                                   {"triangle", true},   {"circle", true},     {"oval", true},
                                                   {"", true}};
    for (const auto& [shape, triangle] : shapes) {
        CoverDetails cover;
        cover.ID = "C1";
        cover.cvShape = shape;
        cover.cvLength = 0.6;
        cover.cvWidth = 0.45;
        ReplaceDefinitionCollections({}, {}, {cover}, {});
        ManholeDetails round = CoverNode(1.2, 0);
        round.bld_coverType = "C1";
        ManholeDetails rect = CoverNode(1.2, 0.9);
        rect.bld_coverType = "C1";
        rect.bld_coverDepth = 0.1;
        const auto a = PlaceCover(round, 0), b = PlaceCover(rect, 0);
        ResetDefinitionCollections();
        ASSERT_TRUE(a && b) << shape;
        ASSERT_FALSE(a->circle || b->circle) << shape;
        // A triangle's apex is two corners at one point.
        EXPECT_EQ(a->corners[2] == a->corners[3], triangle) << shape;
        EXPECT_EQ(b->corners[1] == b->corners[2], triangle) << shape;
    }
}

TEST(ManholeCover, RectangularChamberCoverAgainstTheSideItsBearingMeets) {
    ManholeDetails n = CoverNode(1.2, 0.9);  // no cover depth: the default 0.6 circle
    auto c = PlaceCover(n, 0);
    ASSERT_TRUE(c && c->circle);
    EXPECT_NEAR(c->centreE, 412375, 1e-9);
    EXPECT_NEAR(c->centreN, 287654.3, 1e-9);
    n.mhCoverPosn = std::numbers::pi / 2;  // east: against the east side, 0.3 in from it
    c = PlaceCover(n, 0);
    EXPECT_NEAR(c->centreE, 412375.15, 1e-9);
    EXPECT_NEAR(c->centreN, 287654, 1e-9);
    n.mhCoverPosn = 1.5 * std::numbers::pi;  // west: against the west side
    c = PlaceCover(n, 0);
    EXPECT_NEAR(c->centreE, 412375 - 0.15, 1e-9);
    EXPECT_NEAR(c->centreN, 287654, 1e-9);
    // A bearing that meets the east side 0.1 from its north corner, too near
    // it for the 0.6 cover's half: in a chamber 0.6 wide, which takes the
    // cover exactly, it is drawn from the corner, touching both sides and the
    // north end; in one 0.45 wide it does not fit and stays on its bearing,
    // against the side.
    struct Narrow {
        double width, bearing, centreE, centreN;  // the centre from the node's
    };
    // The same near the east side's south corner: drawn against the south
    // end, never moved to the north one.
    for (const Narrow& k : {Narrow{0.6, std::atan(0.6), 0, 0.3}, Narrow{0.45, std::atan(0.45), 0.225 - 0.3, 0.5},
                            Narrow{0.6, std::numbers::pi - std::atan(0.6), 0, -0.3},
                            Narrow{0.45, std::numbers::pi - std::atan(0.45), 0.225 - 0.3, -0.5}}) {
        n.mhWidth = k.width;
        n.mhCoverPosn = k.bearing;
        c = PlaceCover(n, 0);
        ASSERT_TRUE(c && c->circle) << k.width;
        EXPECT_NEAR(c->centreE, 412375 + k.centreE, 1e-9) << k.width;
        EXPECT_NEAR(c->centreN, 287654 + k.centreN, 1e-9) << k.width;
        EXPECT_NEAR(c->radius, 0.3, 1e-12) << k.width;
    }
    // A bearing that meets the south side 0.1 from its west corner, 0.8 along
    // it from the south-east corner: that side runs the 0.9 width, so the 0.6
    // cover's half would pass its end and it is drawn against the west end,
    // 0.9 - 0.3 = 0.6 from the south-east corner (0.15 west of the centre)
    // and 0.3 in from the side (0.6 - 0.3 south of the centre).
    n.mhWidth = 0.9;
    n.mhCoverPosn = std::numbers::pi + std::atan(0.35 / 0.6);
    c = PlaceCover(n, 0);
    ASSERT_TRUE(c && c->circle);
    EXPECT_NEAR(c->centreE, 412375 - 0.15, 1e-9);
    EXPECT_NEAR(c->centreN, 287654 - 0.3, 1e-9);
    // Meeting that side 0.2 west of the centre, 0.65 along it: the cover's
    // half passes its end by only 0.05, and it is drawn against that end all
    // the same, at the same place.
    n.mhCoverPosn = std::numbers::pi + std::atan(0.2 / 0.6);
    c = PlaceCover(n, 0);
    ASSERT_TRUE(c && c->circle);
    EXPECT_NEAR(c->centreE, 412375 - 0.15, 1e-9);
    EXPECT_NEAR(c->centreN, 287654 - 0.3, 1e-9);
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// The components of a 1.2 m round chamber with 0.1 m walls, 1000 twips a
// metre both ways, the centre line at x 3000: outer wall faces at 2300 and
// 3700, ticks from 3800 to 3900.
struct ComponentBox {
    double x1, y1, x2, y2;
    Brush brush;
};

struct ComponentRun {
    std::vector<ComponentBox> boxes;
    std::vector<double> tickYs;
};

ManholeItemInfo Item(const char* type, std::int32_t top, std::int32_t bottom, double height) {
    ManholeItemInfo it;
    it.itemType = type;
    it.levelTopTwips = top;
    it.levelBottomTwips = bottom;
    it.height = height;
    return it;
}

ComponentRun DrawComponents(const ManholeDetails& n, const ElevationSetup& st, std::vector<ManholeItemInfo>& items,
                            double coverCentreE = 0, double boxTop = 0) {
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    ElevationFrame f = ElevationFrameOf(n, 3000, 1000, false, 100);
    f.coverCentreE = coverCentreE;
    f.boxTop = boxTop;
    DrawElevationComponents(c, n, st, f, items);
    EXPECT_EQ(c.FillStyle(), 1);
    ComponentRun r;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Rectangle) {
            EXPECT_EQ(p.pen.colour, RGB(0, 128, 0)) << "the manhole's colour";
            r.boxes.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y, p.brush});
        } else if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 255)) {
            EXPECT_DOUBLE_EQ(p.world[0].x, 3800);
            EXPECT_DOUBLE_EQ(p.world[1].x, 3900);
            r.tickYs.push_back(p.world[0].y);
        }
    }
    return r;
}

ManholeDetails ComponentNode() {
    ManholeDetails n = TableNode();
    n.mhWallWidth = 0.1;
    n.mhColor = RGB(0, 128, 0);
    n.Easting = 412405;
    return n;
}

TEST(ElevationComponents, EachKindInItsExtentsAndFill) {
    const ManholeDetails n = ComponentNode();
    ElevationSetup st = TableSetup(n);
    std::vector<ManholeItemInfo> items = {
        Item("cover", 1000, 1100, 0.1),       Item("Brick Depth", 1100, 1175, 0.075),
        Item("makeUp", 1175, 1205, 0.03),     Item("coverSlab", 1205, 1355, 0.15),
        Item("shaft", 1355, 1355, 0),         Item("chamber", 1355, 1855, 0.5),
        Item("landSlab", 1855, 2005, 0.15),   Item("Joints", 2005, 2005, 0),
        Item("baseFirstRing", 2005, 2055, 0.05), Item("base", 2055, 2255, 0.2)};
    const ComponentRun r = DrawComponents(n, st, items);
    const Colour mid = RGB(128, 128, 128), light = RGB(192, 192, 192);
    // Cover, brick and others from the left wall, the cover's 0.6 wide; the
    // slabs, chamber and base between the walls; no shaft of no height, no
    // box for the first ring.
    const std::vector<ComponentBox> want = {
        {2300, 1000, 2900, 1100, Brush::solid(mid)},
        {2300, 1100, 2900, 1175, Brush::hatched(5, mid)},
        {2300, 1175, 3700, 1205, Brush::hatched(3, RGB(255, 0, 255))},
        {2300, 1205, 3700, 1355, Brush::solid(light)},
        {2300, 1355, 3700, 1855, Brush::hollow()},
        {2300, 1855, 3700, 2005, Brush::solid(light)},
        {2300, 2005, 2900, 2005, Brush::hollow()},
        {2300, 2055, 3700, 2255, Brush::solid(light)}};
    ASSERT_EQ(r.boxes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(r.boxes[i].x1, want[i].x1) << i;
        EXPECT_DOUBLE_EQ(r.boxes[i].y1, want[i].y1) << i;
        EXPECT_DOUBLE_EQ(r.boxes[i].x2, want[i].x2) << i;
        EXPECT_DOUBLE_EQ(r.boxes[i].y2, want[i].y2) << i;
        EXPECT_EQ(r.boxes[i].brush, want[i].brush) << i;
    }
    // Ticks at the top and bottom of cover, brick, cover slab, land slab,
    // first ring and base; none for make-up, chamber, shaft and others.
    EXPECT_EQ(r.tickYs, (std::vector<double>{1000, 1100, 1100, 1175, 1205, 1355, 1855, 2005, 2005, 2055, 2055, 2255}));
}

TEST(ElevationComponents, ShaftUnderThePlansCoverAndTheMakeUpCutAtTheBox) {
    const ManholeDetails n = ComponentNode();
    ElevationSetup st = TableSetup(n);
    st.hasShaftRings = true;
    std::vector<ManholeItemInfo> items = {Item("cover", 1000, 1100, 0.1), Item("makeUp", 1010, 1100, -0.09),
                                          Item("coverSlab", 1100, 1250, 0.15), Item("shaft", 1250, 1750, 0.5)};
    // The plan put the cover 0.25 east of the node's centre: the 0.6 cover
    // from 2950 to 3550, the 0.9 shaft from 2800 to 3700.
    const ComponentRun r = DrawComponents(n, st, items, n.Easting + 0.25, 1050);
    ASSERT_EQ(r.boxes.size(), 4u);
    EXPECT_DOUBLE_EQ(r.boxes[0].x1, 2950);
    EXPECT_DOUBLE_EQ(r.boxes[0].x2, 3550);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(r.boxes[i].x1, 2800) << i;
        EXPECT_DOUBLE_EQ(r.boxes[i].x2, 3700) << i;
    }
    EXPECT_DOUBLE_EQ(r.boxes[1].y1, 1050);
    EXPECT_EQ(items[1].levelTopTwips, 1050);  // stored back for the table's leader
    // The shaft's rings are an outline only.
    EXPECT_EQ(r.boxes[3].brush, Brush::hollow());
    // No cover on the plan: the shaft, its slab and the make-up start at the
    // outer face of the left wall, 3000 - (0.6 + 0.1) x 1000 = 2300, and are
    // the shaft's 0.9 wide.
    const ComponentRun atWall = DrawComponents(n, st, items, 0, 1050);
    ASSERT_EQ(atWall.boxes.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(atWall.boxes[i].x1, 2300) << i;
        EXPECT_DOUBLE_EQ(atWall.boxes[i].x2, 3200) << i;
    }
}

TEST(ElevationComponents, BaseAroundARingSittingInIt) {
    ManholeDetails n = ComponentNode();
    n.bld_baseFirstRing = -0.1;
    const ElevationSetup st = TableSetup(n);
    std::vector<ManholeItemInfo> items = {Item("base", 2000, 2250, 0.25)};
    // Base 0.25 deep: an outline, its lowest 0.15 solid.
    n.bld_baseDepth = 0.25;
    ComponentRun r = DrawComponents(n, st, items);
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[0].brush, Brush::hollow());
    EXPECT_EQ(r.boxes[1].brush, Brush::solid(RGB(192, 192, 192)));
    EXPECT_DOUBLE_EQ(r.boxes[1].y1, 2250);
    EXPECT_DOUBLE_EQ(r.boxes[1].y2, 2100);
    // Base 0.1 deep, no deeper than the ring: an outline only.
    n.bld_baseDepth = 0.1;
    r = DrawComponents(n, st, items);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].brush, Brush::hollow());
}

TEST(ElevationFrame, NarrowChamberTakesTheDefaultCoversWidth) {
    ManholeDetails n = ComponentNode();
    n.mhLength = 0.45;  // 0.45 + 0.1 < 0.6: the walls 0.3 either side
    ElevationFrame f = ElevationFrameOf(n, 3000, 1000, false, 100);
    EXPECT_DOUBLE_EQ(f.wallLeftX, 2700);
    EXPECT_DOUBLE_EQ(f.wallRightX, 3300);
    EXPECT_DOUBLE_EQ(f.tickFromX, 3400);
    n.mhLength = 0.6;  // 0.4 either side
    f = ElevationFrameOf(n, 3000, 1000, false, 100);
    EXPECT_DOUBLE_EQ(f.wallLeftX, 2600);
    EXPECT_DOUBLE_EQ(f.wallRightX, 3400);
}

TEST(ManholeElevation, FirstRingMarkedDottedAtTheWalls) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    PageArea a;
    a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
    a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
    PageArea table = a;
    table.left = a.right, table.right = 11546;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    // Printed: dotted lines in pieces of 10 twips over the ring's 50.
    const auto items = DrawManholeElevation(c, page, a, table, 1000, false, false, true, 1, 0, 10);
    const auto ring = std::find_if(items.begin(), items.end(),
                                   [](const ManholeItemInfo& it) { return it.itemType == "baseFirstRing"; });
    ASSERT_NE(ring, items.end());
    ASSERT_EQ(ring->levelBottomTwips - ring->levelTopTwips, 50);
    std::map<double, int> piecesAt;
    for (const Primitive& p : c.primitives()) {
        if (p.kind != Primitive::Line || p.pen.colour != RGB(128, 128, 128)) continue;
        const double len = p.world[1].y - p.world[0].y;
        if (p.world[0].x == p.world[1].x && std::fabs(len) <= 10 && std::fabs(len) > 0 &&
            std::min(p.world[0].y, p.world[1].y) >= ring->levelTopTwips &&
            std::max(p.world[0].y, p.world[1].y) <= ring->levelBottomTwips)
            ++piecesAt[p.world[0].x];
    }
    ASSERT_EQ(piecesAt.size(), 2u);  // the two walls
    EXPECT_EQ(piecesAt.begin()->second, 3);
    EXPECT_EQ(piecesAt.rbegin()->second, 3);
}

TEST(MakeUpTable, DeepManholeMovesTheEmptyLinesToBeforeTheFirstRing) {
    // Above 3.5 m to the excavation the chamber and base rows lose their
    // trailing empty line and the first ring's title drops a line; at 3.5
    // exactly the reverse.
    struct Case {
        double excavDepth;
        bool deep;
    };
    for (const Case& k : {Case{3.5, false}, Case{3.6, true}, Case{2.05, false}}) {
        const ManholeDetails n = TableNode();
        ElevationSetup st = TableSetup(n);
        st.excavDepth = k.excavDepth;
        const auto rows = MakeUpTableRows(n, BuildElevationStack(n, 1000, 1000), st);
        ASSERT_EQ(rows[4].title, "Chamber");
        ASSERT_EQ(rows[5].title, "First Ring");
        ASSERT_EQ(rows[7].title, "Base");
        EXPECT_EQ(rows[4].lines.back().empty(), !k.deep) << k.excavDepth;
        EXPECT_EQ(rows[7].lines.back().empty(), !k.deep) << k.excavDepth;
        EXPECT_EQ(rows[5].blankBefore, k.deep) << k.excavDepth;
        // The title shares its line with the level, never with the empty line.
        EXPECT_EQ(rows[5].lines.front(), "level: 98.845") << k.excavDepth;
    }
}

TEST(MakeUpTable, ColumnsFromTheDrawingBoxAndTheTableBox) {
    struct Case {
        double tickToX, drawingRight, tableLeft, tableRight, w;
        TableColumns want;
    };
    const Case cases[] = {
        {3000, 5479.2, 5479.2, 11546, 100, {3000, 5379.2, 5479.2, 11546, 5479.2}},
        {3400, 5479.2, 5479.2, 11546, 150, {3400, 5329.2, 5479.2, 11546, 5479.2}},
        {2500, 4000, 4100, 9000, 80, {2500, 3920, 4000, 9000, 4100}},
    };
    for (const Case& k : cases) {
        ElevationFrame f;
        f.tickFromX = k.tickToX - k.w;
        f.tickToX = k.tickToX;
        PageArea drawing, table;
        drawing.left = 630, drawing.right = k.drawingRight;
        table.left = k.tableLeft, table.right = k.tableRight;
        const TableColumns c = TableColumnsOf(f, drawing, table, k.w);
        EXPECT_DOUBLE_EQ(c.leaderFromX, k.want.leaderFromX);
        EXPECT_DOUBLE_EQ(c.ruleFromX, k.want.ruleFromX);
        EXPECT_DOUBLE_EQ(c.ruleJoinX, k.want.ruleJoinX);
        EXPECT_DOUBLE_EQ(c.ruleToX, k.want.ruleToX);
        EXPECT_DOUBLE_EQ(c.textX, k.want.textX);
    }
}

// MH02's elevation on a portrait A4 page laid out as the report lays it out:
// the drawing in box 1 (630 to 5479.2), the table in box 2 (5479.2 to 11546).
struct TableRun {
    std::array<PageArea, 6> areas{};
    std::vector<ManholeItemInfo> items;
    std::vector<MakeUpTableRow> rows;
    std::vector<Primitive> prims;
    double w = 0, h = 0, indent = 0, tickToX = 0;
};

TableRun DrawTable(ManholePage& page, bool printing) {
    TableRun r;
    LayOutPageAreas(630, 11546, 16478, 1800, 240, r.areas);
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    r.items = DrawManholeElevation(c, page, r.areas[1], r.areas[2], 1000, false, false, printing, 1, 0, 10);
    r.rows = MakeUpTableRows(*page.pageNode, r.items, ElevationSetupOf(*page.pageNode, false));
    r.prims = c.primitives();
    r.w = c.TextWidth("W");
    r.h = c.TextHeight("X");
    r.indent = 12 * c.TextWidth("X");
    // The boundary ticks are the first blue lines drawn; they end at the tick column.
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 255)) {
            r.tickToX = p.world[1].x;
            break;
        }
    return r;
}

const Primitive* TextPrim(const TableRun& r, const std::string& s) {
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Text && p.text == s) return &p;
    return nullptr;
}

TEST(ManholeElevation, MakeUpTableStandsInItsOwnBox) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    page.pageNode->ID = "mh02";
    const TableRun r = DrawTable(page, false);
    const PageArea& box2 = r.areas[2];
    ASSERT_DOUBLE_EQ(box2.left, 5479.2);
    // The heading one line above the box's top, the node's ID in capitals.
    const Primitive* head = TextPrim(r, "Manhole type  ");
    ASSERT_NE(head, nullptr);
    EXPECT_DOUBLE_EQ(head->world[0].x, box2.left);
    EXPECT_DOUBLE_EQ(head->world[0].y, box2.top - r.h);
    EXPECT_TRUE(head->font.bold);
    const Primitive* id = TextPrim(r, "  MH02");
    ASSERT_NE(id, nullptr);
    EXPECT_DOUBLE_EQ(id->world[0].y, head->world[0].y);
    const Primitive* cover = TextPrim(r, "Cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->opaque);
    // Each title at the box's left edge, from two lines below the heading;
    // every figure line indented twelve characters into the box.
    std::vector<std::string> titles;
    double firstTitleY = 0;
    for (const Primitive& p : r.prims) {
        if (p.kind != Primitive::Text || p.world[0].x < r.areas[1].right) continue;
        if (p.text == "Manhole type  " || p.text == "  MH02") continue;
        if (p.world[0].x == box2.left) {
            if (titles.empty()) firstTitleY = p.world[0].y;
            titles.push_back(p.text);
            EXPECT_TRUE(p.font.bold) << p.text;
        } else {
            EXPECT_DOUBLE_EQ(p.world[0].x, box2.left + r.indent) << p.text;
        }
    }
    EXPECT_EQ(titles, Titles(r.rows));
    EXPECT_EQ(titles.front(), "Cover");
    EXPECT_DOUBLE_EQ(firstTitleY, box2.top + r.h);
    const Primitive* level = TextPrim(r, "level: 101.200");
    ASSERT_NE(level, nullptr);
    EXPECT_DOUBLE_EQ(level->world[0].y, firstTitleY);
    // Nothing of the table inside the drawing's box.
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Text && p.world[0].x > r.areas[1].left) {
            EXPECT_GE(p.world[0].x, box2.left) << p.text;
        }
}

TEST(ManholeElevation, MakeUpTableRulesAndLeaders) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    for (const bool printing : {false, true}) {
        const TableRun r = DrawTable(page, printing);
        const double ruleFrom = r.areas[1].right - r.w, join = r.areas[1].right, ruleTo = r.areas[2].right;
        std::vector<double> ruleYs, leaderEnds;
        std::vector<std::pair<double, double>> leaders;  // anchor y, rule y
        std::vector<const Primitive*> blue;
        for (const Primitive& p : r.prims)
            if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 255)) blue.push_back(&p);
        for (std::size_t i = 0; i < blue.size(); ++i) {
            const Primitive& p = *blue[i];
            const PointD a = p.world[0], b = p.world[1];
            if (a.x == ruleFrom && b.x == join && a.y == b.y) {
                // The short rule; a leader may follow it; then the rule on across the table box.
                ruleYs.push_back(a.y);
                std::size_t j = i + 1;
                if (!printing && j < blue.size() && blue[j]->world[0].x == r.tickToX) {
                    EXPECT_EQ(blue[j]->pen.style, 2);
                    EXPECT_DOUBLE_EQ(blue[j]->world[1].x, ruleFrom);
                    EXPECT_DOUBLE_EQ(blue[j]->world[1].y, a.y);
                    leaders.push_back({blue[j]->world[0].y, a.y});
                    ++j;
                } else if (printing) {
                    // Dashes of 10 twips from the tick column to the rule's start.
                    const std::size_t first = j;
                    while (j < blue.size() && !(blue[j]->world[0].x == join && blue[j]->world[1].x == ruleTo)) ++j;
                    if (j > first) {
                        EXPECT_DOUBLE_EQ(blue[first]->world[0].x, r.tickToX);
                        leaders.push_back({blue[first]->world[0].y, a.y});
                    }
                }
                ASSERT_LT(j, blue.size());
                EXPECT_DOUBLE_EQ(blue[j]->world[0].x, join);
                EXPECT_DOUBLE_EQ(blue[j]->world[1].x, ruleTo);
                EXPECT_DOUBLE_EQ(blue[j]->world[0].y, a.y);
                EXPECT_DOUBLE_EQ(blue[j]->world[1].y, a.y);
                i = j;
            }
        }
        // A rule per row, every row but "Pipe Invert" with its leader.
        ASSERT_EQ(ruleYs.size(), r.rows.size()) << printing;
        ASSERT_EQ(leaders.size(), r.rows.size() - 1) << printing;
        std::size_t k = 0;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            if (!r.rows[i].leader) {
                EXPECT_EQ(r.rows[i].title, "Pipe Invert");
                continue;
            }
            EXPECT_DOUBLE_EQ(leaders[k].first, r.rows[i].anchorTwips) << r.rows[i].title;
            EXPECT_DOUBLE_EQ(leaders[k].second, ruleYs[i]) << r.rows[i].title;
            ++k;
        }
        // Rules above their titles, but the first ring's below its three lines.
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            const Primitive* title = TextPrim(r, r.rows[i].title);
            ASSERT_NE(title, nullptr);
            const double want = r.rows[i].ruleBelow ? title->world[0].y + 3 * r.h : title->world[0].y;
            EXPECT_DOUBLE_EQ(ruleYs[i], want) << r.rows[i].title;
        }
        // The excavation's leader starts at the base's bottom.
        EXPECT_DOUBLE_EQ(leaders.back().first, r.items.back().levelBottomTwips);
    }
}

TEST(ManholeElevation, DeepManholesFirstRingTitleBesideItsLevel) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    for (const double excav : {0.15, 1.75}) {  // 2.05 and 3.65 below the cover
        page.pageNode->bld_distExcav = excav;
        const TableRun r = DrawTable(page, false);
        ASSERT_TRUE(r.rows.size() > 3 && r.rows[r.rows.size() - 5].title == "Chamber 2");  // landing layout
        const Primitive* title = TextPrim(r, "First Ring");
        ASSERT_NE(title, nullptr);
        double levelY = 0, lastChamberLine = 0;
        for (const Primitive& p : r.prims) {
            if (p.kind != Primitive::Text || p.world[0].x < r.areas[2].left) continue;
            if (p.text == "  0.050 (h)  from base") levelY = p.world[0].y - r.h;
            if (p.world[0].y < title->world[0].y) lastChamberLine = std::max(lastChamberLine, p.world[0].y);
        }
        EXPECT_DOUBLE_EQ(title->world[0].y, levelY) << excav;
        // Landing layout: the first ring follows the last chamber line, one
        // line further down when deep.
        EXPECT_DOUBLE_EQ(title->world[0].y, lastChamberLine + (excav > 1 ? 2 : 1) * r.h) << excav;
    }
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// MH02's plan at 1000 twips a metre, the plan box centred at (2630, 13000):
// a point dE east and dN north of the node in the page's frame lands at
// (2630 + 1000 dE, 13000 - 1000 dN).
struct PlanPrims {
    std::vector<Primitive> prims;
    double coverE = 0, coverN = 0;
    double flowWidth = 0, flowHeight = 0;  // TextWidth("XX"), TextHeight(" flow ")
};

PlanPrims DrawPlanPrims(const Grid& g, const ManholePage& page, double scale = 1000, double previewScaleY = 1) {
    PageArea plan, list;
    plan.left = 630, plan.right = 4630, plan.top = 11000, plan.bottom = 15000;
    plan.centreX = 2630, plan.centreY = 13000;
    list.left = 4630, list.right = 11546, list.top = 11000, list.bottom = 15000;
    list.centreX = 8000, list.centreY = 13000, list.startX = 4630;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    PlanPrims r;
    DrawManholePlan(c, page, plan, list, scale, true, false, previewScaleY, r.coverE, r.coverN, &g);
    EXPECT_EQ(c.FillStyle(), 1) << "the canvas handed back transparent";
    r.prims = c.primitives();
    r.flowWidth = c.TextWidth("XX");
    r.flowHeight = c.TextHeight(" flow ");
    return r;
}

std::vector<std::vector<PointD>> Polygons(const PlanPrims& r) {
    std::vector<std::vector<PointD>> out;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Polygon) out.push_back(p.world);
    return out;
}

void ExpectPoints(const std::vector<PointD>& got, const std::vector<PointD>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << what << " " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << what << " " << i;
    }
}

// A 1.2 x 0.9 chamber (length north-south, 0.1 walls) whose outlet leaves due
// east: the page turns it a quarter clockwise, so its length lies across the
// page. Outer face 1.4 x 1.1, inner face 1.2 x 0.9, both centred on the node.
TEST(ManholePlan, RectangularChamberTurnedWithTheOutletToThePage) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.grid.setText(kPipesSheet, gColPipeGuid, 3, "");  // the west inlet: the plain barrel
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    page.pageNode->mhWidth = 0.9;
    const auto polys = Polygons(DrawPlanPrims(net.grid, page));
    ASSERT_GE(polys.size(), 3u);
    ExpectPoints(polys[0], {{1930, 12450}, {3330, 12450}, {3330, 13550}, {1930, 13550}}, "outer face");
    ExpectPoints(polys[1], {{2030, 12550}, {3230, 12550}, {3230, 13450}, {2030, 13450}}, "inner face");
    // The west inlet points up the page; its barrel (S150: 0.075 bore radius
    // + 0.015 wall either side of its line) leaves the wall at the chamber's
    // half length plus the wall, 0.7 from the centre, and runs a metre on.
    ExpectPoints(polys.back(), {{2720, 12300}, {2720, 11300}, {2540, 11300}, {2540, 12300}}, "west barrel");
}

// An outlet due north turns the page half round: the cover on bearing 0 (the
// outlet's side) is drawn below the centre, with the outlet, 0.3 in from the
// 1.2 chamber's wall for the default 0.6 cover.
TEST(ManholePlan, OutletDueNorthTurnsTheCoverWithThePipes) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    test::SetNodeRow(net.grid, 1, "MH01", 412375, 287684, 100.8, 98.9, "MH1200");
    test::SetNodeRow(net.grid, 4, "MH04", 412395, 287654, 101.6, 99.8, "MH1200");  // 20 m east
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    ASSERT_EQ(page.outletAngle, 0);
    const PlanPrims r = DrawPlanPrims(net.grid, page);
    EXPECT_NEAR(r.coverE, 412375, 1e-6);
    EXPECT_NEAR(r.coverN, 287654 - 0.3, 1e-6);
    std::vector<const Primitive*> circles;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Ellipse) circles.push_back(&p);
    ASSERT_EQ(circles.size(), 3u);  // outer and inner face, the cover
    EXPECT_NEAR(circles[2]->world[0].x, 2630, 1e-3);  // the centre
    EXPECT_NEAR(circles[2]->world[0].y, 13300, 1e-3);
    EXPECT_NEAR(circles[2]->world[1].x, 300, 1e-9);  // the radius
    EXPECT_EQ(circles[2]->pen.colour, 0u);            // in black
    // A node with no pipes is not turned: the cover stays north, above the centre.
    net.nodeComp(3, "MH09", "MH1200");
    test::SetNodeRow(net.grid, 9, "MH09", 412600, 287600, 100, 98, "MH1200");
    BuildNodeMakeUp(net.grid, 3, page);
    const PlanPrims lone = DrawPlanPrims(net.grid, page);
    EXPECT_NEAR(lone.coverE, 412600, 1e-6);
    EXPECT_NEAR(lone.coverN, 287600 + 0.3, 1e-6);
}

// At 2000 twips a metre the pipes run out of the plan box (630 to 4630
// across, 11000 to 15000 down, the node at its middle): the inlet from the
// east (MH04, turned with the page) past its right side, its 0.5 m stub
// ending 0.7 + 0.5 = 1.2 m (2400 twips) from the centre and the rocker
// further on; the outlet, down the page, past its bottom, its stub ending at
// least 0.7 + 0.45 m out; the west inlet's plain metre of barrel, turned up
// the page, past its top (1.7 m, 3400 twips). Each is cut at the side it
// crosses: a stub's two end points and its rocker, cut down to the side,
// lie on it; the barrel's two far points.
TEST(ManholePlan, PipesCutAtThePlanBoxsSides) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.grid.setText(kPipesSheet, gColPipeGuid, 3, "");  // the west inlet: the plain barrel
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const auto polys = Polygons(DrawPlanPrims(net.grid, page, 2000));
    double left = 1e9, right = 0, top = 1e9, bottom = 0;
    int onRight = 0, onBottom = 0, onTop = 0;
    for (const auto& poly : polys)
        for (const PointD& pt : poly) {
            left = std::min(left, pt.x), right = std::max(right, pt.x);
            top = std::min(top, pt.y), bottom = std::max(bottom, pt.y);
            onRight += std::fabs(pt.x - 4630) < 1e-6;
            onBottom += std::fabs(pt.y - 15000) < 1e-6;
            onTop += std::fabs(pt.y - 11000) < 1e-6;
        }
    EXPECT_GT(left, 630);
    EXPECT_NEAR(right, 4630, 1e-6);
    EXPECT_NEAR(top, 11000, 1e-6);
    EXPECT_NEAR(bottom, 15000, 1e-6);
    EXPECT_EQ(onRight, 2 + 4);
    EXPECT_EQ(onBottom, 2 + 4);
    EXPECT_EQ(onTop, 2);
    // The markers stay inside the box: the outlet's "T", centred on its far
    // end on the bottom edge, stands a marker's height above that edge; the
    // north inlet's "1", turned to the east, ends at the right edge; the west
    // inlet's "2", turned to the north, hangs from the top edge.
    RecordingCanvas measure;
    measure.Scale(0, 0, 11906, 16838);
    if (!gReportFontNames[1].empty()) measure.setFontName(gReportFontNames[1]);
    if (gReportFontSizes[1] > 0) measure.setFontSize(gReportFontSizes[1]);
    measure.setFontBold(true);
    measure.setFontItalic(gReportFontItalic[1]);
    const PlanPrims r = DrawPlanPrims(net.grid, page, 2000);
    int markers = 0;
    for (const Primitive& p : r.prims) {
        if (p.kind != Primitive::Text || (p.text != "T" && p.text != "1" && p.text != "2")) continue;
        if (++markers > 3) break;  // the list repeats them beside the plan
        const double th = measure.TextHeight(p.text), tw = measure.TextWidth(p.text);
        EXPECT_GE(p.world[0].x, 630) << p.text;
        EXPECT_LE(p.world[0].x + tw, 4630 + 1e-6) << p.text;
        EXPECT_GE(p.world[0].y, 11000 - 1e-6) << p.text;
        EXPECT_LE(p.world[0].y + th, 15000 + 1e-6) << p.text;
        if (p.text == "T") {
            EXPECT_NEAR(p.world[0].y, 15000 - th, 1e-6);
        } else if (p.text == "1") {
            EXPECT_NEAR(p.world[0].x + tw, 4630, 1e-6);
        } else {
            EXPECT_NEAR(p.world[0].y, 11000, 1e-6);
        }
    }
    EXPECT_EQ(markers, 4);
}

// The flow arrow under the list: a shaft a third of the chamber's length
// (0.33 x 1.2 m = 396 twips) down from two characters in, two barbs of
// 0.1 x 1.2 m = 120 twips, 0.2 radians either side, meeting at its tip.
TEST(ManholePlan, FlowArrowShaftAndBothBarbs) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const PlanPrims r = DrawPlanPrims(net.grid, page);
    const Primitive* flow = nullptr;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Text && p.text == " flow ") flow = &p;
    ASSERT_NE(flow, nullptr);
    EXPECT_DOUBLE_EQ(flow->world[0].x, 4630);
    const double sx = 4630 + r.flowWidth, sy = flow->world[0].y + r.flowHeight, tipY = sy + 396;
    const double side = 120 * std::sin(0.2), up = 120 * std::cos(0.2);  // 23.84, 117.61
    std::vector<PointD> starts;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Line && std::fabs(p.world[1].x - sx) < 1e-6 && std::fabs(p.world[1].y - tipY) < 1e-6)
            starts.push_back(p.world[0]);
    std::sort(starts.begin(), starts.end(), [](const PointD& a, const PointD& b) { return a.x < b.x; });
    ExpectPoints(starts, {{sx - side, tipY - up}, {sx, sy}, {sx + side, tipY - up}}, "flow arrow");
}

// The list and texts beside the plan take the report font's italic.
TEST(ManholePlan, ListTextsInTheReportFontsItalic) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const auto italic = gReportFontItalic;
    for (const bool on : {true, false}) {
        gReportFontItalic[2] = on;
        const PlanPrims r = DrawPlanPrims(net.grid, page);
        int seen = 0;
        for (const Primitive& p : r.prims)
            if (p.kind == Primitive::Text && (p.text == "to MH01  (offset 0.000)" || p.text.starts_with("Cover position"))) {
                EXPECT_EQ(p.font.italic, on) << p.text;
                ++seen;
            }
        EXPECT_EQ(seen, 2) << on;
    }
    gReportFontItalic = italic;
}

// The pipe markers stand in the Heading style's size, whether or not the
// Report style has one of its own: 14 points with the Report's unset (0)
// as with it at 9, and not as at 10; on a preview, times its scale.
TEST(ManholePlan, MarkersInTheHeadingSize) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const auto sizes = gReportFontSizes;
    auto markerHeight = [&](float heading, float report, double previewScaleY = 1) {
        gReportFontSizes[1] = heading;
        gReportFontSizes[2] = report;
        const PlanPrims r = DrawPlanPrims(net.grid, page, 1000, previewScaleY);
        for (const Primitive& p : r.prims)
            if (p.kind == Primitive::Text && p.text == "T") return p.font.pixelHeight;
        ADD_FAILURE() << "no marker";
        return 0.0;
    };
    const double at14 = markerHeight(14, 9);
    EXPECT_DOUBLE_EQ(markerHeight(14, 0), at14);
    EXPECT_NE(markerHeight(10, 9), at14);
    // On a preview drawn at half size, 14 points stand as 7 do at full size.
    EXPECT_DOUBLE_EQ(markerHeight(14, 9, 0.5), markerHeight(7, 9));
    gReportFontSizes = sizes;
}

// MH02's outlet leaves due east, or (MH01 moved) due north: the page turns
// a quarter or a half turn clockwise and the outlet is drawn straight down
// from the wall either way. Worked by hand, to the inner walls with no
// protrusion: the S225's half outer width is 0.1325 and the round chamber's
// inner wall 0.6 from the centre, so at 1000 units a metre about the plan's
// centre (2630, 13000) the stub runs from the wall (y 13600) 0.6 down
// (14200) and the rocker 0.45 further (14650), 132.5 either side of the
// centre line (2497.5 west, 2762.5 east). Its marker "T" stands centred on
// the rocker's far right corner, on an opaque ground.
struct DrawnPlan {
    RecordingCanvas c;
    std::vector<std::vector<PointD>> polys;
    const Primitive* marker = nullptr;  // the first text `marker` (the list repeats it)
};
void DrawPlanAt(const test::ManholeNetwork& net, std::int32_t row, const std::string& markerText, DrawnPlan& d) {
    const auto rule = gUsersLengthChoice;
    const double local = gLocalPelf, deflt = gDefaultPelf;
    gUsersLengthChoice = 2;
    gLocalPelf = gDefaultPelf = 0;
    ManholePage page;
    BuildNodeMakeUp(net.grid, row, page);
    PageArea plan, list;
    plan.left = 630, plan.right = 4630, plan.top = 11000, plan.bottom = 15000;
    plan.centreX = 2630, plan.centreY = 13000;
    list.left = 4630, list.right = 11546, list.top = 11000, list.bottom = 15000;
    list.centreX = 8000, list.centreY = 13000, list.startX = 4630;
    d.c.Scale(0, 0, 11906, 16838);
    double e = 0, n = 0;
    DrawManholePlan(d.c, page, plan, list, 1000, true, false, 1, e, n, &net.grid);
    gUsersLengthChoice = rule;
    gLocalPelf = local, gDefaultPelf = deflt;
    for (const Primitive& p : d.c.primitives()) {
        if (p.kind == Primitive::Polygon) d.polys.push_back(p.world);
        if (p.kind == Primitive::Text && p.text == markerText && !d.marker) d.marker = &p;
    }
    // The marker's width in the Heading style, bold, as it is written.
    if (!gReportFontNames[1].empty()) d.c.setFontName(gReportFontNames[1]);
    if (gReportFontSizes[1] > 0) d.c.setFontSize(gReportFontSizes[1]);
    d.c.setFontBold(true);
    d.c.setFontItalic(gReportFontItalic[1]);
}

TEST(ManholePlan, TheOutletDrawnDownThePageFromTheWall) {
    for (const double mh01North : {287654.0, 287684.0}) {
        SCOPED_TRACE(mh01North);
        ScriptedUi ui;
        UiOverride over(ui);
        test::ManholeNetwork net;
        const double mh01East = mh01North == 287654.0 ? 412405 : 412375;
        test::SetNodeRow(net.grid, 1, "MH01", mh01East, mh01North, 100.8, 98.9, "MH1200");
        DrawnPlan d;
        DrawPlanAt(net, 2, "T", d);
        // The chamber's two faces are circles; the outlet's stub and rocker
        // are the first two polygons: br, mr, ml, bl and mr, fr, fl, ml.
        ASSERT_GE(d.polys.size(), 2u);
        ExpectPoints(d.polys[0], {{2497.5, 13600}, {2497.5, 14200}, {2762.5, 14200}, {2762.5, 13600}}, "stub");
        ExpectPoints(d.polys[1], {{2497.5, 14200}, {2497.5, 14650}, {2762.5, 14650}, {2762.5, 14200}}, "rocker");
        ASSERT_NE(d.marker, nullptr);
        EXPECT_NEAR(d.marker->world[0].x, 2497.5 - d.c.TextWidth("T") / 2, 1e-6);
        EXPECT_NEAR(d.marker->world[0].y, 14650, 1e-6);
        EXPECT_TRUE(d.marker->opaque);
    }
}

// MH01 has no outgoing pipe: its plan stays north up. Its one inlet, from
// MH02 30 m west, has no stub or rocker at this end: one white barrel from
// the inner wall (0.6 west) a metre on west, 0.1325 either side of the line:
// br (north side) at (2030, 12867.5), fr (1030, 12867.5), fl (1030,
// 13132.5), bl (2030, 13132.5); its marker "1" centred on fr.
TEST(ManholePlan, ANodeWithoutAnOutletDrawnNorthUp) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    net.nodeComp(1, "MH01", "MH1200");
    DrawnPlan d;
    DrawPlanAt(net, 1, "1", d);
    ASSERT_EQ(d.polys.size(), 1u);
    ExpectPoints(d.polys[0], {{2030, 12867.5}, {1030, 12867.5}, {1030, 13132.5}, {2030, 13132.5}}, "barrel");
    ASSERT_NE(d.marker, nullptr);
    EXPECT_NEAR(d.marker->world[0].x, 1030 - d.c.TextWidth("1") / 2, 1e-6);
    EXPECT_NEAR(d.marker->world[0].y, 12867.5, 1e-6);
}

CoverDetails RectCover(const char* id, double length, double width) {
    CoverDetails c;
    c.ID = id;
    c.cvShape = "Rectangle";
    c.cvLength = length;
    c.cvWidth = width;
    return c;
}

// A 1.2 (north-south) x 0.9 chamber, not turned: its east side runs from
// (E + 0.45, N + 0.6) south to (E + 0.45, N - 0.6). A rectangular cover on a
// bearing to that side lies against it, its length along the side, its width
// pointing in (west).
TEST(ManholeCover, RectangularCoverAgainstTheSideOfARectangularChamber) {
    struct Case {
        const char* what;
        double length, width;  // the cover's
        double bearing;        // the cover position
        double centreN;        // where the cover's middle sits on the side, from N
    };
    const Case cases[] = {
        // Due east: the bearing meets the side at its middle.
        {"0.6 x 0.45 due east", 0.6, 0.45, std::numbers::pi / 2, 0},
        // Bearing atan(3) meets the side 0.15 north of the middle, 0.45 from
        // its north corner; a cover as long as the side (1.2) fits exactly
        // and is drawn from the corner: its middle 0.6 along, at N.
        {"1.2 x 0.45 as long as the side", 1.2, 0.45, std::atan(3.0), 0},
        // A 0.6 cover there stays where the bearing meets the side.
        {"0.6 x 0.45 off the middle", 0.6, 0.45, std::atan(3.0), 0.15},
        // Bearing atan(0.9) meets the side 0.1 from its north corner, too
        // near it for half the cover's length: a cover that fits the chamber
        // is drawn from the corner (its middle 0.3 along, 0.3 north of N);
        // one wider than the chamber (1.0 > 0.9) stays where the bearing meets.
        {"0.6 x 0.45 near the corner", 0.6, 0.45, std::atan(0.9), 0.3},
        {"0.6 x 1.0 too wide to fit", 0.6, 1.0, std::atan(0.9), 0.5},
        // The same 0.1 from the side's south corner: a cover that fits is
        // drawn against that corner (its middle 0.3 south of N), one that
        // does not stays where the bearing meets.
        {"0.6 x 0.45 near the south corner", 0.6, 0.45, std::numbers::pi - std::atan(0.9), -0.3},
        {"0.6 x 1.0 too wide near the south corner", 0.6, 1.0, std::numbers::pi - std::atan(0.9), -0.5},
    };
    for (const Case& k : cases) {
        ReplaceDefinitionCollections({}, {}, {RectCover("R1", k.length, k.width)}, {});
        ManholeDetails n = CoverNode(1.2, 0.9);
        n.bld_coverType = "R1";
        n.bld_coverDepth = 0.1;
        n.mhCoverPosn = k.bearing;
        const auto c = PlaceCover(n, 0);
        ResetDefinitionCollections();
        ASSERT_TRUE(c) << k.what;
        ASSERT_FALSE(c->circle) << k.what;
        const double E = 412375, N = 287654 + k.centreN, h = k.length / 2;
        const PointD want[4] = {{E + 0.45, N - h}, {E + 0.45 - k.width, N - h}, {E + 0.45 - k.width, N + h},
                                {E + 0.45, N + h}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(c->corners[i].x, want[i].x, 1e-9) << k.what << " " << i;
            EXPECT_NEAR(c->corners[i].y, want[i].y, 1e-9) << k.what << " " << i;
        }
        EXPECT_NEAR(c->centreE, E + 0.45 - k.width / 2, 1e-9) << k.what;
        EXPECT_NEAR(c->centreN, N, 1e-9) << k.what;
    }
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// MH02's plan in the plan box of the page tests: the node at (2630, 13000),
// 1000 twips a metre; on paper or on the preview.
struct PlanDraw {
    double th = 0, listX = 0;  // the list's line height and its rows' x, in the list's font
    std::vector<Primitive> prims;
    std::vector<std::string> texts;
    std::vector<std::vector<PointD>> polygons;
    std::vector<const Primitive*> polygonPrims;
};

PlanDraw DrawPlanOn(const Grid& g, const ManholePage& page, bool toPrinter) {
    PageArea plan, list;
    plan.left = 630, plan.right = 4630, plan.top = 11000, plan.bottom = 15000;
    plan.centreX = 2630, plan.centreY = 13000;
    list.left = 4630, list.right = 11546, list.top = 11000, list.bottom = 15000;
    list.centreX = 8000, list.centreY = 13000, list.startX = 4630;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    double e = 0, n = 0;
    DrawManholePlan(c, page, plan, list, 1000, true, toPrinter, 1, e, n, &g);
    PlanDraw r;
    r.th = c.TextHeight("X");
    r.listX = list.left + c.TextWidth("XXXXXXXX");
    r.prims = c.primitives();
    for (const Primitive& p : r.prims) {
        if (p.kind == Primitive::Text) r.texts.push_back(p.text);
        if (p.kind == Primitive::Polygon) r.polygons.push_back(p.world);
    }
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Polygon) r.polygonPrims.push_back(&p);
    return r;
}

// The chamber, its pipes and their stubs are drawn one pixel wide on the
// preview and three on paper; a stub in the stub's grey, its rocker in the
// lighter grey.
TEST(ManholePlan, PenWidthsAndTheStubAndRockerGreys) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    for (const bool printer : {false, true}) {
        const PlanDraw r = DrawPlanOn(net.grid, page, printer);
        int outlines = 0;
        for (const Primitive& p : r.prims)
            if (p.kind == Primitive::Ellipse || p.kind == Primitive::Polygon) {
                EXPECT_EQ(p.pen.width, printer ? 3 : 1) << printer;
                ++outlines;
            }
        EXPECT_GE(outlines, 7) << printer;  // two faces, the cover, five pipe outlines
        // The outlet's stub and rocker come first, then the north inlet's.
        ASSERT_EQ(r.polygonPrims.size(), 5u);
        for (const std::size_t stub : {0u, 2u}) {
            EXPECT_EQ(r.polygonPrims[stub]->brush, Brush::solid(RGB(128, 128, 128))) << stub;
            EXPECT_EQ(r.polygonPrims[stub]->pen.colour, RGB(128, 128, 128)) << stub;
            EXPECT_EQ(r.polygonPrims[stub + 1]->brush, Brush::solid(RGB(200, 200, 200))) << stub;
            EXPECT_EQ(r.polygonPrims[stub + 1]->pen.colour, RGB(200, 200, 200)) << stub;
        }
        // The west inlet has no stub or rocker: a white barrel outlined in black.
        EXPECT_EQ(r.polygonPrims[4]->brush, Brush::solid(RGB(255, 255, 255)));
        EXPECT_EQ(r.polygonPrims[4]->pen.colour, RGB(0, 0, 0));
    }
}

// A rectangular chamber whose page is not turned by a bearing (no pipes, or
// an outlet due north, which turns the page a half turn) is drawn at its own
// rotation: 0.5 rad clockwise. The inside face 0.9 across by 1.2 along, its
// corners (-0.45, +0.6), (+0.45, +0.6), (+0.45, -0.6), (-0.45, -0.6) turned
// clockwise: e' = e cos + n sin, n' = -e sin + n cos, on the page at
// (2630 + 1000 e', 13000 - 1000 n'). A half turn is the same rectangle.
TEST(ManholePlan, RectangularChamberAtItsOwnRotationWhenThePageIsNotTurned) {
    ScriptedUi ui;
    UiOverride over(ui);
    struct Case {
        const char* what;
        bool northOutlet;
    };
    for (const Case& k : {Case{"no pipes", false}, Case{"outlet due north", true}}) {
        test::ManholeNetwork net;
        std::int32_t row = 2;
        if (k.northOutlet) {
            test::SetNodeRow(net.grid, 1, "MH01", 412375, 287684, 100.8, 98.9, "MH1200");
        } else {
            net.nodeComp(3, "MH09", "MH1200");
            test::SetNodeRow(net.grid, 9, "MH09", 412600, 287600, 100, 98, "MH1200");
            row = 3;
        }
        ManholePage page;
        BuildNodeMakeUp(net.grid, row, page);
        ASSERT_TRUE(page.pageNode) << k.what;
        ASSERT_EQ(page.outletAngle, 0) << k.what;
        page.pageNode->mhWidth = 0.9;
        page.pageNode->mhRotation = 0.5;
        const PlanDraw r = DrawPlanOn(net.grid, page, false);
        ASSERT_GE(r.polygons.size(), 2u) << k.what;
        const double c = std::cos(0.5), s = std::sin(0.5);
        const double es[] = {-0.45, 0.45, 0.45, -0.45}, ns[] = {0.6, 0.6, -0.6, -0.6};
        std::vector<PointD> want;
        for (int i = 0; i < 4; ++i)
            want.push_back({2630 + 1000 * (es[i] * c + ns[i] * s), 13000 - 1000 * (-es[i] * s + ns[i] * c)});
        // The same four corners, in whichever order a half turn leaves them.
        std::vector<PointD> got = r.polygons[1];
        ASSERT_EQ(got.size(), 4u) << k.what;
        for (const PointD& w : want) {
            const bool found = std::any_of(got.begin(), got.end(), [&](const PointD& g) {
                return std::fabs(g.x - w.x) < 1e-6 && std::fabs(g.y - w.y) < 1e-6;
            });
            EXPECT_TRUE(found) << k.what << " corner " << w.x << ", " << w.y;
        }
        // 0.5 rad = 28.6479 degrees.
        EXPECT_TRUE(std::find(r.texts.begin(), r.texts.end(), "Chamber rotation: N + 28.648\xb0") != r.texts.end())
            << k.what;
    }
}

// A pipe that ends on a junction is listed by the junction's first and last
// fields: J(MH01,MH07,3.500) reads J(MH01,3.500).
TEST(ManholePlan, JunctionEndsListedByTheirFirstAndLastFields) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes[1].direction, "down");
    page.pagePipes[1].farNodeId = "J(MH01,MH07,3.500)";
    page.pagePipes[3].farNodeId = "J(MH03)";  // a single field: kept whole
    const PlanDraw r = DrawPlanOn(net.grid, page, false);
    for (const char* s : {"to J(MH01,3.500)  (offset 0.000)", "from J(MH03)  (offset 0.000)"})
        EXPECT_TRUE(std::find(r.texts.begin(), r.texts.end(), s) != r.texts.end()) << s;
}

// A pipe that ends on a junction pipe's junction: the end named is that
// junction pipe's own junction ID, whole, at every depth.
TEST(ManholePlan, JunctionEndsOnJunctionPipesNameThePipeJoinedWhole) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes[1].direction, "down");
    page.pagePipes[1].farNodeId = "J(MH04,5.000,\"J(MH01,12.500,MH07)\")";
    page.pagePipes[3].farNodeId = "J(MH05,2.000,J(MH04,5.000,\"J(MH01,12.500,MH07)\"))";
    const PlanDraw r = DrawPlanOn(net.grid, page, false);
    for (const char* s : {"to J(MH04,J(MH01,12.500,MH07))  (offset 0.000)",
                          "from J(MH05,J(MH04,5.000,\"J(MH01,12.500,MH07)\"))  (offset 0.000)"})
        EXPECT_TRUE(std::find(r.texts.begin(), r.texts.end(), s) != r.texts.end()) << s;
}

// The text printed straight after `text` (a list row's number before its
// description).
std::string Before(const std::vector<std::string>& texts, const std::string& text) {
    const auto at = std::find(texts.begin(), texts.end(), text);
    return at == texts.end() || at == texts.begin() ? std::string() : *(at - 1);
}

// MH04 stands on MH02's own position (a pipe straight down into the
// chamber), its pipe without a GUID: there is no direction to draw it in,
// but it is still listed, and every other pipe keeps the number the pipe
// table gives it.
TEST(ManholePlan, APipeWithNoLengthOnThePlanIsListedAndKeepsTheNumbering) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    test::SetNodeRow(net.grid, 4, "MH04", 412375, 287654, 101.6, 99.8, "MH1200");
    net.grid.setText(kPipesSheet, gColPipeGuid, 2, "");
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_EQ(page.pagePipes.size(), 4u);
    ASSERT_EQ(page.pagePipes[2].farNodeId, "MH04");
    const PlanDraw r = DrawPlanOn(net.grid, page, false);
    EXPECT_EQ(Before(r.texts, "from MH04  (offset 0.000)"), "1");
    EXPECT_EQ(Before(r.texts, "from MH03  (offset 0.000)"), "2");
    // The plan's numbers are the pipe table's.
    const std::vector<PipeTableColumn> table = PipeTableColumns(page);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].reference, "1");
    EXPECT_EQ(table[2].reference, "2");
    // Outlet stub and rocker, the west inlet's white outline; no outline and
    // no marker for MH04's pipe.
    EXPECT_EQ(r.polygons.size(), 3u);
    EXPECT_EQ(std::count(r.texts.begin(), r.texts.end(), std::string("1")), 1);
    EXPECT_EQ(std::count(r.texts.begin(), r.texts.end(), std::string("2")), 2);
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// A triangular cover 0.6 along the wall and 0.45 deep, due east in the
// 1.2 x 0.9 chamber: its base on the east side from 0.3 south to 0.3 north
// of the node, its apex 0.45 in from the side, on the node's own easting;
// the apex counted twice in its middle.
TEST(ManholeCover, TriangularCoverOnTheSideOfARectangularChamber) {
    CoverDetails tri = RectCover("T1", 0.6, 0.45);
    tri.cvShape = "Triangle";
    ReplaceDefinitionCollections({}, {}, {tri}, {});
    ManholeDetails n = CoverNode(1.2, 0.9);
    n.bld_coverType = "T1";
    n.bld_coverDepth = 0.1;
    n.mhCoverPosn = std::numbers::pi / 2;
    const auto c = PlaceCover(n, 0);
    ResetDefinitionCollections();
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->circle);
    const double E = 412375, N = 287654;
    const PointD want[4] = {{E + 0.45, N - 0.3}, {E, N}, {E, N}, {E + 0.45, N + 0.3}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(c->corners[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(c->corners[i].y, want[i].y, 1e-9) << i;
    }
    EXPECT_NEAR(c->centreE, E + 0.225, 1e-9);
    EXPECT_NEAR(c->centreN, N, 1e-9);
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// A 1.2 m round chamber with 0.1 m walls, its cover at 101.2 and the outlet
// invert 1.9 m below it (99.3), the excavation 0.15 m under the invert: the
// make-up cover 0.1, make up 0.05, slab 0.15, rings 0.5 and 1.0, base to
// first ring 0.05 and base 0.2 stand 2.05 m high, from the cover down to the
// excavation. Drawn 1000 twips a metre in the box from 2200 to 9000 (its
// middle 5600): the stack from 4575 to 6625, the invert at 6475.
ManholePage HandWorkedElevationPage() {
    ManholePage page;
    page.pagePipes.assign(1, ManholePipeInfo{});
    ManholeDetails& n = page.pageNode.emplace();
    n.ID = "MH1200";
    n.Easting = 412375;
    n.Northing = 287654;
    n.mhLength = 1.2;
    n.mhWallWidth = 0.1;
    n.coverLevel = 101.2;
    n.outletLevel = 1.9;
    n.bld_distExcav = 0.15;
    n.bld_outletDia = "[0.300]";
    n.bld_coverDepth = 0.1;
    n.bld_makeup = 0.05;
    n.bld_slabDepth = 0.15;
    n.bld_chamberString = "0.500|1,1.000|1,";
    n.bld_baseFirstRing = 0.05;
    n.bld_baseDepth = 0.2;
    n.bld_Height = n.CalcBuildHeight();
    return page;
}

ManholePipeInfo Outlet(double upOffset) {
    ManholePipeInfo p;
    p.direction = "down";
    p.pipeType = "S300";
    p.farNodeId = "MH01";
    p.farEasting = 412375;
    p.farNorthing = 287654 - 30;  // turned due south
    p.upOffset = upOffset;
    p.wallWidth = 0.025;
    p.internalDia = 0.3;
    return p;
}

ManholePipeInfo Inlet(const char* from, double farEasting, double inletLevel) {
    ManholePipeInfo p;
    p.direction = "up";
    p.pipeType = "S150";
    p.farNodeId = from;
    p.farEasting = farEasting;
    p.farNorthing = 287654 + 5;
    p.downInletLevel = inletLevel;
    return p;
}

struct OutletRun {
    std::vector<Primitive> prims;
    double axisX = 0, w = 0;  // the centre line; TextWidth("W") in the report font
};

OutletRun DrawHandWorked(const ManholePage& page) {
    PageArea a;
    a.left = 630, a.right = 5479, a.top = 2200, a.bottom = 9000;
    a.centreX = (a.left + a.right) / 2, a.centreY = (a.top + a.bottom) / 2;
    PageArea table = a;
    table.left = a.right, table.right = 11546;
    RecordingCanvas c;
    c.Scale(0, 0, 11906, 16838);
    OutletRun r;
    r.axisX = a.centreX - c.TextWidth("WWW");  // in the font the drawing starts with
    DrawManholeElevation(c, page, a, table, 1000, false, true, false, 1);
    r.w = c.TextWidth("W");
    r.prims = c.primitives();
    return r;
}

bool HasGreyLine(const OutletRun& r, double x1, double y1, double x2, double y2, int style) {
    return std::any_of(r.prims.begin(), r.prims.end(), [&](const Primitive& p) {
        return p.kind == Primitive::Line && p.pen.colour == RGB(128, 128, 128) && p.pen.style == style &&
               std::fabs(p.world[0].x - x1) < 1e-6 && std::fabs(p.world[0].y - y1) < 1e-6 &&
               std::fabs(p.world[1].x - x2) < 1e-6 && std::fabs(p.world[1].y - y2) < 1e-6;
    });
}

// The outlet in section: with its pipe, a disc of the pipe's outside (0.3
// bore + 2 x 0.025 wall: radius 175) and the bore (radius 150) over it,
// centred 150 above the invert (6325) and 0.1 m right of the centre line by
// its offset; without one (the placeholder of a node with no outgoing pipe),
// an outline of the bore on the centre line, placed from the invert's depth
// below the cover: the same 6325. The channel dotted from the walls (700
// either side of the centre line) at the soffit (6175), down to the bore's
// middle at its sides. With the pipe the walls marked solid over the base to
// first ring (6425 up to 6375); without it, from the soffit down to the top
// of the base (6425).
TEST(ManholeElevation, OutletAndChannelAtTheInvert) {
    ScriptedUi ui;
    UiOverride over(ui);
    struct Case {
        const char* what;
        bool withPipe;
        double offset;
    };
    for (const Case& k : {Case{"the outlet pipe", true, 0.1}, Case{"no outgoing pipe", false, 0}}) {
        ManholePage page = HandWorkedElevationPage();
        if (k.withPipe) {
            page.pagePipes.push_back(Outlet(k.offset));
        } else {
            ManholePipeInfo placeholder;
            placeholder.direction = "down~";
            placeholder.wallWidth = 0.025;
            page.pagePipes.push_back(placeholder);
        }
        const OutletRun r = DrawHandWorked(page);
        // The walls and the pipe's centre fall on whole twips; the outline
        // without a pipe stands on the centre line itself.
        const double x = k.withPipe ? std::nearbyint(r.axisX + 1000 * k.offset) : r.axisX;
        const double left = std::nearbyint(r.axisX - 700), right = std::nearbyint(r.axisX + 700);
        std::vector<const Primitive*> circles;
        for (const Primitive& p : r.prims)
            if (p.kind == Primitive::Ellipse) circles.push_back(&p);
        ASSERT_EQ(circles.size(), k.withPipe ? 2u : 1u) << k.what;
        for (const Primitive* c : circles) {
            EXPECT_NEAR(c->world[0].x, x, 1e-6) << k.what;
            EXPECT_NEAR(c->world[0].y, 6325, 1e-6) << k.what;
        }
        if (k.withPipe) {
            EXPECT_NEAR(circles[0]->world[1].x, 175, 1e-6);
            EXPECT_EQ(circles[0]->brush, Brush::solid(RGB(128, 128, 128)));
            EXPECT_NEAR(circles[1]->world[1].x, 150, 1e-6);
            EXPECT_EQ(circles[1]->brush, Brush::solid(RGB(192, 192, 192)));
            EXPECT_TRUE(HasGreyLine(r, left, 6425, left, 6375, 0));
            EXPECT_TRUE(HasGreyLine(r, right, 6425, right, 6375, 0));
        } else {
            EXPECT_NEAR(circles[0]->world[1].x, 150, 1e-6);
            EXPECT_EQ(circles[0]->brush, Brush::hollow());
            EXPECT_EQ(circles[0]->pen.colour, RGB(128, 128, 128));
            EXPECT_TRUE(HasGreyLine(r, left, 6175, left, 6425, 0));
            EXPECT_TRUE(HasGreyLine(r, right, 6175, right, 6425, 0));
        }
        EXPECT_TRUE(HasGreyLine(r, left, 6175, x - 150, 6175, 2)) << k.what;
        EXPECT_TRUE(HasGreyLine(r, x + 150, 6175, right, 6175, 2)) << k.what;
        EXPECT_TRUE(HasGreyLine(r, x - 150, 6175, x - 150, 6325, 2)) << k.what;
        EXPECT_TRUE(HasGreyLine(r, x + 150, 6175, x + 150, 6325, 2)) << k.what;
    }
}

// Incoming S150 pipes (0.15 bore, 0.015 wall) against the wall on the side
// they come from, a letter W wide outside it: entering at 99.5, 1.7 m below
// the cover (6275), the bore from 6125 to 6275 and the outside from 6110 to
// 6290. One entering 21.2 m below the cover lands far below the drawing and
// is left out.
TEST(ManholeElevation, IncomingPipesAtTheirInvertsOnTheirSide) {
    ScriptedUi ui;
    UiOverride over(ui);
    ReplaceDefinitionCollections({}, {test::MakePipe("S150", "storm", 0.15, 0.015)}, {}, {});
    ManholePage page = HandWorkedElevationPage();
    page.pagePipes.push_back(Outlet(0));
    page.pagePipes.push_back(Inlet("MH04", 412375 + 3, 99.5));   // from the east
    page.pagePipes.push_back(Inlet("MH03", 412375 - 3, 99.5));   // from the west
    page.pagePipes.push_back(Inlet("MH07", 412375 + 3, 80.0));   // 21.2 m down: off the page
    const OutletRun r = DrawHandWorked(page);
    ResetDefinitionCollections();
    std::vector<std::array<double, 4>> boxes;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Rectangle && p.pen.colour == RGB(128, 128, 128) && p.brush.style == Brush::Hollow)
            boxes.push_back({p.world[0].x, p.world[0].y, p.world[1].x, p.world[1].y});
    const double right = std::nearbyint(r.axisX + 700), left = std::nearbyint(r.axisX - 700);
    const double outR = std::nearbyint(right + r.w), outL = std::nearbyint(left - r.w);
    const std::vector<std::array<double, 4>> want = {
        {right, 6125, outR, 6275}, {right, 6110, outR, 6290}, {left, 6125, outL, 6275}, {left, 6110, outL, 6290}};
    ASSERT_EQ(boxes.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(boxes[i][j], want[i][j], 1e-6) << i << " " << j;
}

// The "(dimensions in meters)" heading is in the report style, bold as that
// style says.
TEST(ManholeElevation, HeadingInTheReportStylesBold) {
    ScriptedUi ui;
    UiOverride over(ui);
    const auto bold = gReportFontBold;
    for (const bool on : {true, false}) {
        gReportFontBold[2] = on;
        gReportFontBold[3] = !on;
        const OutletRun r = DrawHandWorked(HandWorkedElevationPage());
        const auto heading = std::find_if(r.prims.begin(), r.prims.end(), [](const Primitive& p) {
            return p.kind == Primitive::Text && p.text == "(dimensions in meters)";
        });
        ASSERT_NE(heading, r.prims.end());
        EXPECT_EQ(heading->font.bold, on);
    }
    gReportFontBold = bold;
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// The list beside the plan is centred on the list area's middle (13000): it
// starts (n / 2 rounded to even + 2) lines above it, n the page's pipe
// records. MH09 has only its placeholder (n = 1, 0.5 rounds to 0): after the
// empty line the cover position stands one line above the middle. MH02 with
// a second outlet has four (n = 4): its "T" row starts four lines above.
TEST(ManholePlan, TheListCentredOnItsArea) {
    ScriptedUi ui;
    UiOverride over(ui);
    struct Case {
        const char* what;
        const char* first;  // the list's first text
        int linesAbove;
    };
    for (const Case& k : {Case{"the placeholder only", "Cover position: N + 0.000\xb0", 1},
                          Case{"four pipes", "T", 4}}) {
        test::ManholeNetwork net;
        std::int32_t row = 2;
        if (k.linesAbove == 1) {
            net.nodeComp(3, "MH09", "MH1200");
            test::SetNodeRow(net.grid, 9, "MH09", 412600, 287600, 100, 98, "MH1200");
            row = 3;
        } else {
            test::SetNodeRow(net.grid, 5, "MH05", 412375, 287634, 100.9, 99.0, "MH1200");
            test::SetPipeRow(net.grid, 4, "MH05", "MH02", "S150", "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A05}", 99.0,
                             99.35, 20, "1:57");
        }
        ManholePage page;
        BuildNodeMakeUp(net.grid, row, page);
        const PlanDraw r = DrawPlanOn(net.grid, page, false);
        const double th = r.th, rowX = r.listX;
        const auto first = std::find_if(r.prims.begin(), r.prims.end(), [&](const Primitive& p) {
            return p.kind == Primitive::Text && p.text == k.first && std::fabs(p.world[0].x - rowX) < 1e-6;
        });
        ASSERT_NE(first, r.prims.end()) << k.what;
        EXPECT_NEAR(first->world[0].y, 13000 - k.linesAbove * th, 1e-6) << k.what;
    }
}

// The flow arrow's word is bold whatever the report style says.
TEST(ManholePlan, TheFlowWordIsBold) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    const auto bold = gReportFontBold;
    gReportFontBold[2] = false;
    const PlanDraw r = DrawPlanOn(net.grid, page, false);
    gReportFontBold = bold;
    const auto flow = std::find_if(r.prims.begin(), r.prims.end(),
                                   [](const Primitive& p) { return p.kind == Primitive::Text && p.text == " flow "; });
    ASSERT_NE(flow, r.prims.end());
    EXPECT_TRUE(flow->font.bold);
}

// A rectangular 0.6 x 0.45 cover in the round 1.2 chamber of MH02, on the
// node's own bearing 0, drawn as its four sides in black. The page turns a
// quarter clockwise for the outlet due east (the cover bearing then points
// east on the page): the chord 0.5196 east of the centre, the inner edge
// 0.45 further in, 0.3 either side of the centre line.
TEST(ManholePlan, ARectangularCoverDrawnAsItsFourSides) {
    ScriptedUi ui;
    UiOverride over(ui);
    test::ManholeNetwork net;
    CoverDetails rect;
    rect.ID = "R600";
    rect.cvShape = "rectangle";
    rect.cvLength = 0.6;
    rect.cvWidth = 0.45;
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1)},
                                 {test::MakePipe("S225", "storm", 0.225, 0.02), test::MakePipe("S150", "storm", 0.15, 0.015)},
                                 {rect}, {});
    ManholePage page;
    BuildNodeMakeUp(net.grid, 2, page);
    ASSERT_TRUE(page.pageNode);
    page.pageNode->bld_coverType = "R600";
    const PlanDraw r = DrawPlanOn(net.grid, page, false);
    ResetDefinitionCollections();
    const double chord = std::sqrt(0.36 - 0.09), inner = chord - 0.45;
    // Page points: east x = 2630 + 1000 e, north y = 13000 - 1000 n.
    const PointD c[4] = {{2630 + 1000 * chord, 13300}, {2630 + 1000 * chord, 12700}, {2630 + 1000 * inner, 12700},
                         {2630 + 1000 * inner, 13300}};
    std::vector<const Primitive*> black;
    for (const Primitive& p : r.prims)
        if (p.kind == Primitive::Line && p.pen.colour == RGB(0, 0, 0)) black.push_back(&p);
    for (int k = 0; k < 4; ++k) {
        const PointD& a = c[k];
        const PointD& b = c[(k + 1) % 4];
        const bool found = std::any_of(black.begin(), black.end(), [&](const Primitive* l) {
            const auto near = [](const PointD& p, const PointD& q) {
                return std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6;
            };
            return (near(l->world[0], a) && near(l->world[1], b)) || (near(l->world[0], b) && near(l->world[1], a));
        });
        EXPECT_TRUE(found) << "side " << k;
    }
}

}  // namespace
}  // namespace fluvanta::reports

namespace fluvanta::reports {
namespace {

// A component of no height gets no row: a cover slab of 0, and the stand-in
// "others" of a node with no other items; one a metre high keeps its row.
TEST(MakeUpTable, ComponentsOfNoHeightGetNoRow) {
    struct Case {
        double slab;
        const char* others;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {0, "", {"Cover", "Make Up", "Chamber", "First Ring", "Pipe Invert", "Base", "Excavation"}},
        {1.0, "Brick Depth|1,",
         {"Cover", "Brick Depth", "Make Up", "Cover slab", "Chamber", "First Ring", "Pipe Invert", "Base",
          "Excavation"}},
    };
    for (const Case& k : cases) {
        ManholeDetails n = TableNode();
        n.bld_slabDepth = k.slab;
        n.bld_othersString = k.others;
        const auto rows = MakeUpTableRows(n, BuildElevationStack(n, 1000, 1000), TableSetup(n));
        EXPECT_EQ(Titles(rows), k.titles) << k.slab;
    }
}

// What the elevation takes of the node: a 0.9 x 1.2 rectangular chamber
// drawn across its width or its length, its 0.6 x 0.45 rectangular cover
// from the library, the excavation 0.15 under an invert 1.9 down.
TEST(ElevationSetup, TheChamberTheCoverAndTheDepth) {
    CoverDetails rect;
    rect.ID = "R600";
    rect.cvShape = "rectangle";
    rect.cvLength = 0.6;
    rect.cvWidth = 0.45;
    ReplaceDefinitionCollections({}, {}, {rect}, {});
    ManholeDetails n = TableNode();
    n.mhWidth = 0.9;
    n.bld_coverType = "R600";
    for (const bool useWidth : {true, false}) {
        const ElevationSetup s = ElevationSetupOf(n, useWidth);
        EXPECT_FALSE(s.circularChamber);
        EXPECT_DOUBLE_EQ(s.chamberSize, useWidth ? 0.9 : 1.2);
        EXPECT_DOUBLE_EQ(s.coverWidth, 0.45);
        EXPECT_DOUBLE_EQ(s.coverLength, 0.6);
        EXPECT_EQ(s.coverShape, "rectangle");
        EXPECT_DOUBLE_EQ(s.excavDepth, 2.05);
        EXPECT_TRUE(s.hasChamberRings);
        EXPECT_FALSE(s.hasShaftRings);
        EXPECT_FALSE(s.landingLayout);
    }
    ResetDefinitionCollections();
    n.mhWidth = 0;  // round: its diameter whichever side
    EXPECT_TRUE(ElevationSetupOf(n, true).circularChamber);
    EXPECT_DOUBLE_EQ(ElevationSetupOf(n, true).chamberSize, 1.2);
}

}  // namespace
}  // namespace fluvanta::reports
