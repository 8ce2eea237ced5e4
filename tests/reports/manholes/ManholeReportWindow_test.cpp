#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/DialogResult.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include <filesystem>
#include "network/calc/Selections.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"
#include "reports/framework/FrameworkTestSupport.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/ManholeTestSupport.h"

namespace fluvanta::reports {
namespace {

TEST(ManholePageAreas, FiguresOfTheLayout) {
    std::array<PageArea, 6> a{};
    LayOutPageAreas(630, 11546, 16118, 2000, 200, a);
    EXPECT_DOUBLE_EQ(a[1].left, 630);
    EXPECT_NEAR(a[1].right, 5479.2, 1e-9);
    EXPECT_NEAR(a[2].left, 5479.2, 1e-9);
    EXPECT_DOUBLE_EQ(a[2].right, 11546);
    EXPECT_DOUBLE_EQ(a[1].top, 2200);
    EXPECT_NEAR(a[1].bottom, 0.55 * (2200 + 16118 - 600), 1e-9);
    EXPECT_DOUBLE_EQ(a[3].bottom, 16118 - 600);
    EXPECT_NEAR(a[3].right - a[3].left, a[3].bottom - a[3].top, 1e-9);  // square
    EXPECT_DOUBLE_EQ(a[4].left, a[3].right);
    EXPECT_DOUBLE_EQ(a[4].right, 11546);
    EXPECT_DOUBLE_EQ(a[5].top, a[1].bottom);
    EXPECT_DOUBLE_EQ(a[5].bottom, a[3].top);
    EXPECT_DOUBLE_EQ(a[5].startX, 630);
    // Worked through: area 1 ends at 0.55 x (2200 + 15518) = 9744.9; the plan
    // takes 0.55 of the 5773.1 below it, up from 15518: a square 3175.205 a
    // side from 12342.795, its middle at (2217.6025, 13930.3975); area 4
    // beside it to 11546, its middle at 7675.6025 across.
    EXPECT_NEAR(a[3].top, 12342.795, 1e-6);
    EXPECT_NEAR(a[3].right, 3805.205, 1e-6);
    EXPECT_NEAR(a[3].centreX, 2217.6025, 1e-6);
    EXPECT_NEAR(a[3].centreY, 13930.3975, 1e-6);
    EXPECT_NEAR(a[4].centreX, 7675.6025, 1e-6);
    EXPECT_NEAR(a[4].centreY, 13930.3975, 1e-6);
    // Area 1's middle: (630 + 5479.2) / 2 across, (2200 + 9744.9) / 2 down.
    EXPECT_NEAR(a[1].centreX, 3054.6, 1e-6);
    EXPECT_NEAR(a[1].centreY, 5972.45, 1e-6);
}

ManholePage PageWith(double outletAngle, std::vector<std::string> directions, std::vector<double> pieces = {}) {
    ManholePage p;
    p.pageNode.emplace();
    p.pageNode->mhLength = 1.2;
    p.outletAngle = outletAngle;
    p.pagePipes.resize(1);
    for (std::size_t i = 0; i < directions.size(); ++i) {
        ManholePipeInfo info;
        info.direction = directions[i];
        if (i < pieces.size()) info.stubLength = pieces[i];
        p.pagePipes.push_back(info);
    }
    return p;
}

TEST(ManholePlan, RotationAndScale) {
    EXPECT_EQ(PlanRotation(PageWith(0, {"up"})), 0);
    EXPECT_NEAR(PlanRotation(PageWith(-0.5, {"down"})), -(std::numbers::pi - 0.5), 1e-12);
    // An outlet due north (outletAngle 0): its far end, turned into the
    // page's frame, lies 30 m due south, and the plan turns a half turn.
    ManholePage north = PageWith(0, {"down", "up"});
    north.pagePipes[1].farNorthing = -30;
    EXPECT_NEAR(PlanRotation(north), -std::numbers::pi, 1e-12);
    // An outlet whose far end stands on the node (its far node missing from
    // the Nodes sheet, or at the same place) has no direction to turn the
    // plan by: north stays up, as the pipe table's angles have it.
    EXPECT_EQ(PlanRotation(PageWith(0, {"down", "up"})), 0);
    EXPECT_NEAR(PlanRotation(PageWith(0, {"down2", "down~"})), 0, 1e-12);
    // No stub or rocker: extent 2 + 1.2.
    EXPECT_NEAR(PlanScale(PageWith(0, {"down"}), 3200), 1000, 1e-9);
    // Longest stub 0.9: extent 1.8 + 1.2.
    EXPECT_NEAR(PlanScale(PageWith(0, {"down", "up"}, {0.4, 0.9}), 3000), 1000, 1e-4);
    // A stub and its rocker count together: 0.4 + 0.5 = 0.9, the same extent.
    ManholePage rocked = PageWith(0, {"down", "up"}, {0.4, 0.2});
    rocked.pagePipes[1].rockerLength = 0.5;
    EXPECT_NEAR(PlanScale(rocked, 3000), 1000, 1e-4);
    // A rectangular chamber wider than it is long: its width decides, 2 + 1.5.
    ManholePage wide = PageWith(0, {"down"});
    wide.pageNode->mhWidth = 1.5;
    EXPECT_NEAR(PlanScale(wide, 3500), 1000, 1e-9);
    // Longer than wide: its length, 2 + 1.2.
    wide.pageNode->mhWidth = 0.9;
    EXPECT_NEAR(PlanScale(wide, 3200), 1000, 1e-9);
}

TEST(ManholeElevation, AcrossTheWidth) {
    ManholeDetails n;
    n.mhLength = 1.2;
    n.mhWidth = 0;
    EXPECT_FALSE(ElevationAcrossWidth(n, 0.3));
    // A round chamber is seen along its diameter also when its rotation is
    // the outlet's bearing.
    n.mhRotation = 0.3;
    EXPECT_FALSE(ElevationAcrossWidth(n, -0.3));
    // A 1.0 x 1.2 chamber turned with its outlet is seen across its width.
    n.mhWidth = 1.0;
    EXPECT_TRUE(ElevationAcrossWidth(n, -0.3));
    n.mhWidth = 1.2;  // square: a quarter turn either side
    n.mhRotation = std::numbers::pi / 2 + std::numbers::pi / 4;
    EXPECT_TRUE(ElevationAcrossWidth(n, -std::numbers::pi / 2));
    n.mhRotation = std::numbers::pi / 2 + std::numbers::pi / 4 + 0.01;
    EXPECT_FALSE(ElevationAcrossWidth(n, -std::numbers::pi / 2));
    n.mhRotation = 3 * std::numbers::pi / 2;
    EXPECT_TRUE(ElevationAcrossWidth(n, -std::numbers::pi / 2));
    // A 0.9 x 1.2 chamber: seen across its width while its rotation lies
    // within atan(0.75) = 0.6435 of the outlet's bearing, or of the bearing
    // a half turn on or back (a rectangle turned half round is the same), and
    // a whole turn the same as none.
    n.mhWidth = 0.9;
    struct Case {
        double bearing, rotation;
        bool across;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {3.5, 3.5, true},          {3.5, 3.5 + 0.6, true},       {3.5, 3.5 + 0.7, false},
        {3.5, 3.5 - pi, true},     {3.5, 3.5 - pi + 0.6, true},  {3.5, 3.5 - pi + 0.7, false},
        {3.5, 3.5 - pi / 2, false}, {0.05, 2 * pi - 0.05, true}, {0.05, -0.05, true},
        {0.05, pi + 0.05, true},   {0.05, 0.05 + pi / 2, false},
    };
    for (const Case& k : cases) {
        n.mhRotation = k.rotation;
        EXPECT_EQ(ElevationAcrossWidth(n, -k.bearing), k.across) << k.bearing << " " << k.rotation;
    }
}

class ManholeWindow : public test::ReportFrameworkTest {
protected:
    void SetUp() override {
        test::ReportFrameworkTest::SetUp();
        gSelectedNodes.clear();
        w.parentGrid = &net.grid;
        w.parentDataFile = net.st.dir.file("riverside.pvx");
        WriteFileAtomic(w.parentDataFile, "[Network]\r\nVersion=1.85\r\n");
        // MH01, MH03 and MH04 have make-ups too; MH09 is on no Nodes row.
        net.nodeComp(1, "MH01", "MH1200");
        net.nodeComp(3, "MH03", "MH1200");
        net.nodeComp(4, "MH09", "MH1200");
        net.nodeComp(5, "MH04", "MH1200");
    }
    void TearDown() override {
        gSelectedNodes.clear();
        gShowSupplierOrderForm = nullptr;
        test::ReportFrameworkTest::TearDown();
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& p : w.pages) out.push_back(p.text + " " + p.title);
        return out;
    }
    test::ManholeNetwork net;
    ScriptedUi ui_;
    UiOverride over_{ui_};
    ManholeReportWindow w;
};

TEST_F(ManholeWindow, PageListSkipsMissingNodesAndCountsThem) {
    w.LoadReportPages();
    EXPECT_EQ(titles(), (std::vector<std::string>{"0001 MH01", "0002 MH02", "0003 MH03", "0004 MH04"}));
    EXPECT_EQ(w.pages[1].row, 2);
    EXPECT_EQ(w.pages[3].row, 5);
    EXPECT_EQ(w.msg, "Missing 1 nodes.  Check that node type is valid, build information correct.");
    EXPECT_EQ(w.selectedPositions(), (std::vector<int>{1}));
    net.grid.clearRange(kNodeCompSheet, CellRange{1, 4, 40, 4});
    w.LoadReportPages();
    EXPECT_EQ(w.msg, "");
}

// A Node Components sheet with no spare row below its last node (MH04 on
// row 5) still gives that node its page.
TEST_F(ManholeWindow, TheSheetsLastRowHasItsPage) {
    net.grid.setMaxRows(kNodeCompSheet, 5);
    w.LoadReportPages();
    EXPECT_EQ(titles(), (std::vector<std::string>{"0001 MH01", "0002 MH02", "0003 MH03", "0004 MH04"}));
    EXPECT_EQ(w.pages[3].row, 5);
}

TEST_F(ManholeWindow, ExcludedTypesMatchWholeNames) {
    // A type named like the end of another is not left out with it.
    ReplaceDefinitionCollections({*FindManholeDef("MH1200"), test::MakeManhole("XMH1200", "storm", 1.5, 0, 0.1)},
                                 {*FindPipeDef("S225")}, {}, {});
    net.grid.setText(kNodesSheet, gColNodeType, 3, "XMH1200");
    net.grid.setText(kNodeCompSheet, gColNodeCompType, 3, "XMH1200");
    w.exclNodeTypes = "MH1200";
    w.LoadReportPages();
    EXPECT_EQ(titles(), (std::vector<std::string>{"0001 MH03"}));
    w.exclNodeTypes = "xmh1200";
    w.LoadReportPages();
    EXPECT_EQ(titles(), (std::vector<std::string>{"0001 MH01", "0002 MH02", "0003 MH04"}));
}

TEST_F(ManholeWindow, SelectedNodesPreselectTheirPages) {
    gSelectedNodes.assign(net.grid, {4, 2});
    w.RefreshPageList();
    EXPECT_EQ(w.selectedPositions(), (std::vector<int>{2, 4}));
    EXPECT_EQ(w.current, 2);
    ASSERT_TRUE(w.page.pageNode);
    EXPECT_EQ(w.page.pageNode->chamberName, "MH02");
    EXPECT_EQ(w.selectedPagesText(), "2,4");
}

// The preview shows the first selected page in list order; a selection
// without a page of its own (MH05 has no make-up) leaves the first page.
TEST_F(ManholeWindow, ThePreviewShowsTheFirstSelectedPage) {
    test::SetNodeRow(net.grid, 5, "MH05", 412405, 287634, 100.6, 98.8, "MH1200");
    struct Case {
        std::vector<std::int32_t> nodeRows;
        std::vector<int> positions;
        const char* shown;
    } cases[] = {{{3, 1}, {1, 3}, "MH01"}, {{5}, {1}, "MH01"}, {{5, 4}, {4}, "MH04"}};
    for (const Case& c : cases) {
        gSelectedNodes.assign(net.grid, c.nodeRows);
        w.RefreshPageList();
        EXPECT_EQ(w.selectedPositions(), c.positions) << c.shown;
        EXPECT_EQ(w.current, c.positions.front()) << c.shown;
        ASSERT_TRUE(w.page.pageNode);
        EXPECT_EQ(w.page.pageNode->chamberName, c.shown);
    }
}

TEST_F(ManholeWindow, SortFlipsAndKeepsTheCurrentPage) {
    w.RefreshPageList();
    w.lvPages_ItemClick(2);
    w.lvPages_ColumnClick(1);  // already the sort column: descending
    EXPECT_EQ(titles().front(), "0004 MH04");
    EXPECT_EQ(w.current, 3);
    w.lvPages_ColumnClick(2);
    EXPECT_EQ(titles().front(), "0001 MH01");
    w.lvPages_ColumnClick(3);  // "row" does not sort
    EXPECT_EQ(titles().front(), "0001 MH01");
}

TEST_F(ManholeWindow, WithoutAnIdTheRowDecidesWhetherTheNodeIsSelected) {
    gSelectedNodes.assign(net.grid, {4, 2});
    struct Case {
        std::int32_t row;
        bool selected;
    };
    const Case cases[] = {{4, true}, {2, true}, {1, false}, {3, false}, {0, false}, {-2, false}};
    for (const Case& c : cases) EXPECT_EQ(w.IsNodeSelected(c.row, ""), c.selected) << c.row;
}

TEST_F(ManholeWindow, SortKeepsTheCurrentPageWhenItComesFirst) {
    w.RefreshPageList();
    w.lvPages_ItemClick(4);
    w.lvPages_ColumnClick(1);  // descending: the current page 0004 goes to the top
    EXPECT_EQ(titles().front(), "0004 MH04");
    EXPECT_EQ(w.current, 1);
}

// Settings kept where the network file cannot be written (its folder gone,
// a file standing in its place): the choices stay in force, the user is told
// once, and what stands on the disc keeps its bytes.
TEST_F(ManholeWindow, SettingsThatCannotBeKeptInTheNetworkFileAreTold) {
    const std::string blocker = net.st.dir.file("Riverside");
    test::writeFileBytes(blocker, "job notes\r\n");
    w.parentDataFile = blocker + "/riverside.pvx";
    ResetFolderState();
    ui_.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        w.chkShow[kManholeShowCompGraphic] = false;
        w.SaveNodeReportSettings();
        EXPECT_FALSE(w.chkShow[kManholeShowCompGraphic]);
        ASSERT_EQ(ui_.boxes().size(), 1u);
        EXPECT_EQ(ui_.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(ui_.boxes()[0].text.find(w.parentDataFile), std::string::npos) << ui_.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

TEST_F(ManholeWindow, SettingsComeBackFromTheirOwnSection) {
    w.chkShow[kManholeShowCompGraphic] = false;
    w.RunSetup();
    w.FillNodeTypeList("");
    w.SaveNodeReportSettings();
    EXPECT_EQ(ReadIniString(kNodeReportSection, "showCompGraphic", w.parentDataFile), "0");
    EXPECT_EQ(ReadIniString(kNodeReportSection, "showCompass", w.parentDataFile), "1");
    WritePrivateProfileString("Other Section", "showCompass", "0", w.parentDataFile);
    ManholeReportWindow again;
    again.parentGrid = &net.grid;
    again.parentDataFile = w.parentDataFile;
    again.LoadSettings();
    EXPECT_FALSE(again.chkShow[kManholeShowCompGraphic]);
    EXPECT_TRUE(again.chkShow[kManholeShowCompass]);
    EXPECT_TRUE(again.chkShow[kManholeShowPipeElev]);
}

// The types left out come back from the network file with the next window:
// ticked in the types list and their pages gone, a type no longer in the
// network dropped at the next tick change.
TEST_F(ManholeWindow, LeftOutTypesComeBackWithTheNextWindow) {
    w.RunSetup();
    w.FillNodeClassList("");
    w.FillNodeTypeList("");
    std::size_t mh = w.exclNodeTypesLV.entries.size();
    for (std::size_t i = 0; i < w.exclNodeTypesLV.entries.size(); ++i)
        if (w.exclNodeTypesLV.entries[i].text == "MH1200") mh = i;
    ASSERT_LT(mh, w.exclNodeTypesLV.entries.size());
    w.exclTypesLV_ItemCheck(mh, true);
    w.SaveNodeReportSettings();
    EXPECT_EQ(ReadIniString(kNodeReportSection, "exclude node types", w.parentDataFile), "MH1200");
    EXPECT_EQ(ReadIniString(kNodeReportSection, "exclude node classes", w.parentDataFile), "");

    // A second type, no longer used by the network, stored beside it.
    WritePrivateProfileString(kNodeReportSection, "exclude node types", "MH900|MH1200", w.parentDataFile);
    ManholeReportWindow again;
    again.parentGrid = &net.grid;
    again.parentDataFile = w.parentDataFile;
    again.LoadSettings();
    EXPECT_EQ(again.exclNodeTypes, "MH900|MH1200");
    ASSERT_NE(again.exclNodeTypesLV.find("MH1200"), nullptr);
    EXPECT_TRUE(again.exclNodeTypesLV.find("MH1200")->checked);
    EXPECT_EQ(again.exclNodeTypesLV.find("MH900"), nullptr);
    again.LoadReportPages();
    EXPECT_EQ(again.PageCount(), 0);
    // Five make-up rows: four left out and MH09, which no Nodes row holds.
    EXPECT_EQ(again.msg, "Missing 5 nodes.  Check that node type is valid, build information correct.");
    std::size_t again_mh = 0;
    for (std::size_t i = 0; i < again.exclNodeTypesLV.entries.size(); ++i)
        if (again.exclNodeTypesLV.entries[i].text == "MH1200") again_mh = i;
    again.exclTypesLV_ItemCheck(again_mh, false);
    EXPECT_EQ(again.exclNodeTypes, "");
    EXPECT_EQ(again.PageCount(), 4);
}

TEST_F(ManholeWindow, StoredClassExclusionsAreTickedInTheClassList) {
    WritePrivateProfileString(kNodeReportSection, "exclude node classes", "storm", w.parentDataFile);
    w.LoadSettings();
    EXPECT_EQ(w.exclNodeClasses, "storm");
    ASSERT_NE(w.exclNodeClassesLV.find("storm"), nullptr);
    EXPECT_TRUE(w.exclNodeClassesLV.find("storm")->checked);
}

TEST_F(ManholeWindow, TickingAClassDropsItsTypesPages) {
    w.RunSetup();
    w.FillNodeClassList("");
    w.FillNodeTypeList("");
    w.RefreshPageList();
    ASSERT_EQ(w.PageCount(), 4);
    std::size_t storm = w.exclNodeClassesLV.entries.size();
    for (std::size_t i = 0; i < w.exclNodeClassesLV.entries.size(); ++i)
        if (w.exclNodeClassesLV.entries[i].text == "storm") storm = i;
    ASSERT_LT(storm, w.exclNodeClassesLV.entries.size());
    w.exclClassesLV_ItemCheck(storm, true);
    EXPECT_EQ(w.exclNodeTypes, "MH1200");
    EXPECT_EQ(w.PageCount(), 0);
    w.exclClassesLV_ItemCheck(storm, false);
    EXPECT_EQ(w.exclNodeTypes, "");
    EXPECT_EQ(w.PageCount(), 4);
}

TEST_F(ManholeWindow, ComposedPageCarriesTitleTableAndStack) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const RecordedPage preview = w.PreviewPage(2);
    std::vector<std::string> texts;
    for (const Primitive& p : preview.primitives)
        if (p.kind == Primitive::Text) texts.push_back(p.text);
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("Manhole Details: MH02"));
    EXPECT_TRUE(has("Outlet"));
    EXPECT_TRUE(has("270.000\xb0"));
    EXPECT_TRUE(has("(dimensions in meters)"));
    EXPECT_TRUE(has("T"));
    EXPECT_TRUE(has("2 No.  0.500 (h) x 1.200 dia"));
    EXPECT_TRUE(has("Excavation"));
    EXPECT_NEAR(w.pageAreas[1].right, 0.45 * (w.pageLeft + w.pageRight), 1e-6);
}

// The compass stands at the top left corner of the area beside the plan,
// turned with the plan: MH02 drains east to MH01, the plan is turned a
// quarter turn clockwise to bring that outlet down the page, and north on
// the compass turns with it (a quarter turn clockwise is -pi/2 counted
// counter-clockwise). Its white box is the reduced picture's square: 141
// pixels / 3 = 47 screen pixels of 15 twips, 705 twips on paper. Unticked,
// the page has no compass.
TEST_F(ManholeWindow, TheCompassStandsBesideThePlanTurnedWithIt) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        w.chkShow[kManholeShowCompass] = shown;
        const RecordedPage preview = w.PreviewPage(2);
        const Primitive* compass = nullptr;
        const Primitive* blank = nullptr;
        for (const Primitive& p : preview.primitives) {
            if (p.kind == Primitive::Image && p.picture == w.compassPic0.picture) compass = &p;
            if (p.kind == Primitive::Rectangle && p.brush.style != Brush::Hollow && p.brush.colour == 0xFFFFFF &&
                !p.world.empty() && std::fabs(p.world[0].x - w.pageAreas[4].left) < 1e-6 &&
                std::fabs(p.world[0].y - w.pageAreas[4].top) < 1e-6)
                blank = &p;
        }
        if (!shown) {
            EXPECT_EQ(compass, nullptr);
            EXPECT_EQ(blank, nullptr);
            continue;
        }
        ASSERT_NE(compass, nullptr);
        EXPECT_NEAR(compass->rotation, -std::numbers::pi / 2, 1e-12);
        ASSERT_NE(blank, nullptr);
        EXPECT_NEAR(blank->world[1].x - blank->world[0].x, 705, 1);
        EXPECT_NEAR(blank->world[1].y - blank->world[0].y, 705, 1);
        // The picture stands in that box.
        const double cx = (compass->device[0].x + compass->device[1].x) / 2;
        const double cy = (compass->device[0].y + compass->device[1].y) / 2;
        EXPECT_NEAR(cx, (blank->device[0].x + blank->device[1].x) / 2, 1);
        EXPECT_NEAR(cy, (blank->device[0].y + blank->device[1].y) / 2, 1);
    }
}

// Each printed page carries its own manhole, also the first page of a run
// started while another page was on the preview: MH03 shown, pages 1 and 4
// printed, the printed titles are MH01 and MH04.
TEST_F(ManholeWindow, EachPrintedPageCarriesItsOwnManhole) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    w.lvPages_ItemClick(3);
    ASSERT_TRUE(w.page.pageNode);
    ASSERT_EQ(w.page.pageNode->chamberName, "MH03");
    w.cboPrintRange.listIndex = kTypedPages;
    w.txtPrintPages.text = "1,4";
    ASSERT_TRUE(w.OKButton_Click());
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    ASSERT_EQ(printer.lastDocument().size(), 2u);
    const char* expected[] = {"Manhole Details: MH01", "Manhole Details: MH04"};
    for (std::size_t i = 0; i < 2; ++i) {
        std::vector<std::string> titles;
        for (const Primitive& p : printer.lastDocument()[i].primitives)
            if (p.kind == Primitive::Text && p.text.starts_with("Manhole Details: ")) titles.push_back(p.text);
        // The title and the caption.
        EXPECT_EQ(titles, (std::vector<std::string>{expected[i], expected[i]})) << i;
    }
}

// The pipe table stands centred in the band between the elevation and the
// plan, narrower than it, and the band's start moves to the table's left edge.
TEST_F(ManholeWindow, ThePipeTableStandsWithinItsBand) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const RecordedPage preview = w.PreviewPage(2);
    const PageArea& band = w.pageAreas[5];
    std::vector<double> rules;  // the table's vertical rules, from its top
    for (const Primitive& p : preview.primitives)
        if (p.kind == Primitive::Line && p.pen.colour == RGB(128, 128, 128) && p.world.size() == 2 &&
            p.world[0].x == p.world[1].x && std::fabs(p.world[0].y - band.top) < 1e-6)
            rules.push_back(p.world[0].x);
    ASSERT_GE(rules.size(), 2u);
    const double tableLeft = *std::min_element(rules.begin(), rules.end());
    const double tableRight = *std::max_element(rules.begin(), rules.end());
    EXPECT_NEAR(band.startX, tableLeft, 1e-6);
    EXPECT_GT(tableLeft, band.left);
    EXPECT_LT(tableRight, band.right);
    // The row labels stand two characters in ("XX"); the table's width is
    // its ruled part and those two characters more, and its middle is the
    // band's.
    const Primitive* label = nullptr;
    for (const Primitive& p : preview.primitives)
        if (p.kind == Primitive::Text && p.text == "Reference") label = &p;
    ASSERT_NE(label, nullptr);
    const double twoChars = label->world[0].x - tableLeft;
    EXPECT_NEAR(tableLeft + (tableRight - tableLeft + twoChars) / 2, (band.left + band.right) / 2, 1e-6);
}

// A chamber wide for its depth is fitted across: a round chamber 3 m across
// needs 4 m with the room either side, and area 1's width over 4 is less
// than its height over the build height and 1.
TEST_F(ManholeWindow, AWideChamberIsFittedToTheAreasWidth) {
    ManholeDetails wide = *FindManholeDef("MH1200");
    wide.mhLength = 3.0;
    ReplaceDefinitionCollections({wide}, {*FindPipeDef("S225"), *FindPipeDef("S150")}, {}, {});
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    w.PreviewPage(2);
    ASSERT_TRUE(w.page.pageNode);
    const PageArea& a1 = w.pageAreas[1];
    const double across = (a1.right - a1.left) / 4.0;
    const double down = (a1.bottom - a1.top) / (w.page.pageNode->bld_Height + 1);
    ASSERT_LT(across, down);
    EXPECT_NEAR(w.dashStep, 0.05 * across, 1e-6);
}

// The plan stands in the square area below the table at its fitted scale:
// MH02's longest stub and rocker is the outlet's, 0.6 + 0.45 = 1.05 m, so
// the plan spans 2 x 1.05 + 1.2 = 3.3 m across the square; the chamber's
// wall, 0.6 + 0.1 m from its centre, is drawn about the square's middle.
TEST_F(ManholeWindow, ThePlanStandsInItsSquareAtTheFittedScale) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const RecordedPage preview = w.PreviewPage(2);
    const PageArea& square = w.pageAreas[3];
    const double scale = (square.right - square.left) / 3.3;
    std::vector<const Primitive*> circles;
    for (const Primitive& p : preview.primitives)
        if (p.kind == Primitive::Ellipse && p.brush.style != Brush::Hollow && circles.size() < 2) circles.push_back(&p);
    ASSERT_EQ(circles.size(), 2u);  // the wall's outer and inner face, the first filled circles
    const double radii[] = {0.7 * scale, 0.6 * scale};
    for (std::size_t i = 0; i < 2; ++i) {
        const Primitive& c = *circles[i];  // world: the centre, then the radius
        EXPECT_NEAR(c.world[0].x, square.centreX, 1e-6) << i;
        EXPECT_NEAR(c.world[0].y, square.centreY, 1e-6) << i;
        EXPECT_NEAR(c.world[1].x, radii[i], 1e-3) << i;
    }
}

// A chamber too short to carry a cover on the plan (a centimetre) places no
// cover there: the elevation draws its cover from the chamber's left wall,
// within the elevation's area, not under a cover the plan never placed.
TEST_F(ManholeWindow, WithoutACoverOnThePlanTheElevationsCoverStandsAtTheWall) {
    ManholeDetails tiny = *FindManholeDef("MH1200");
    tiny.mhLength = 0.01;
    ReplaceDefinitionCollections({tiny}, {*FindPipeDef("S225"), *FindPipeDef("S150")}, {}, {});
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const RecordedPage preview = w.PreviewPage(2);
    const Primitive* cover = nullptr;
    for (const Primitive& p : preview.primitives)
        if (p.kind == Primitive::Rectangle && p.brush.style == Brush::Solid && p.brush.colour == RGB(128, 128, 128)) {
            cover = &p;
            break;
        }
    ASSERT_NE(cover, nullptr);
    EXPECT_GE(cover->world[0].x, w.pageAreas[1].left);
    EXPECT_LE(cover->world[1].x, w.pageAreas[1].right);
}

// The page areas hold their drawings: the plan's pipe list beside the plan
// in area 4, the make-up table beside the elevation from area 2's left edge,
// and the elevation's scale fitted to area 1.
TEST_F(ManholeWindow, TheDrawingsStandInTheirAreasAtTheFittedScale) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const RecordedPage preview = w.PreviewPage(2);
    const double L = w.pageLeft, R = w.pageRight, B = w.pageBottom;
    const double h = w.headingTextHeight * w.previewScaleY;
    const double area1Top = w.headingBottom + h, area1Bottom = 0.55 * (area1Top + B - 3 * h);
    const double area2Left = 0.45 * (L + R);
    const double area3Bottom = B - 3 * h, area3Top = area3Bottom - 0.55 * (area3Bottom - area1Bottom);
    const double area4Left = L + (area3Bottom - area3Top);
    const Primitive* listed = nullptr;
    const Primitive* makeUp = nullptr;
    for (const Primitive& p : preview.primitives) {
        if (p.kind != Primitive::Text || p.world.empty()) continue;
        if (p.text == "to MH01  (offset 0.000)") listed = &p;
        if (p.text == "Manhole type  ") makeUp = &p;
    }
    ASSERT_TRUE(listed);
    EXPECT_GT(listed->world[0].x, area4Left);
    EXPECT_LT(listed->world[0].x, R);
    EXPECT_GT(listed->world[0].y, area3Top);
    EXPECT_LT(listed->world[0].y, area3Bottom);
    ASSERT_TRUE(makeUp);
    EXPECT_NEAR(makeUp->world[0].x, area2Left, 1e-6);
    // A round chamber 1.2 across: 2.2 m wide with the room either side, its
    // build height and 1 m high; the smaller of the two fits decides, and
    // the dotted lines step a twentieth of a metre at that scale.
    ASSERT_TRUE(w.page.pageNode);
    const double height = w.page.pageNode->bld_Height + 1;
    const double scale = std::min((area2Left - L) / 2.2, (area1Bottom - area1Top) / height);
    EXPECT_NEAR(w.dashStep, 0.05 * scale, 1e-6);
}

TEST_F(ManholeWindow, PrintRunPrintsTheRangeAsOneJob) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    w.cboPrintRange.listIndex = kAllPages;
    w.lblHead[3].caption = "Date Printed: 01/01/2020 08:00:00  ";  // as the window's opening set it
    ASSERT_TRUE(w.OKButton_Click());
    EXPECT_EQ(w.lblHead[3].caption.rfind("Date Printed: ", 0), 0u);
    EXPECT_EQ(w.lblHead[3].caption.find("2020"), std::string::npos);
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    EXPECT_EQ(printer.lastDocument().size(), 4u);
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(ReadIniString(kNodeReportSection, "showPipeElev", w.parentDataFile), "1");
    ASSERT_TRUE(w.page.pageNode);
    EXPECT_EQ(w.page.pageNode->chamberName, "MH04");  // the last page printed stays built

    // A refused page text opens no job and saves nothing.
    w.cboPrintRange.listIndex = kTypedPages;
    w.txtPrintPages.text = "2,9";
    ui_.pushAnswer(vbOK);
    EXPECT_FALSE(w.OKButton_Click());
    EXPECT_FALSE(printer.jobOpen());
    EXPECT_EQ(printer.documentsFinished(), 1);
    EXPECT_EQ(ui_.events().back().title, kPrintRangeErrorTitle);
    // The print run's own wording (the order export keeps the shared one).
    EXPECT_EQ(ui_.events().back().text,
              "A page value entered is not acceptable or not within the available page range.");
    EXPECT_FALSE(w.printingToPrinter);
}

TEST_F(ManholeWindow, APageWithoutItsManholeIsNotPrintedSilently) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    net.grid.setText(kNodeCompSheet, gColNodeCompType, 3, "NOSUCH");  // MH03's make-up names no manhole
    w.cboPrintRange.listIndex = kTypedPages;
    w.txtPrintPages.text = "3";
    ui_.pushAnswer(vbOK);  // the make-up's own box
    ui_.pushAnswer(vbOK);  // the run's report
    ASSERT_TRUE(w.OKButton_Click());
    EXPECT_EQ(w.pagesPrintedWithoutNode, (std::vector<int>{3}));
    bool told = false;
    for (const UiEvent& e : ui_.events())
        if (e.kind == UiEvent::Kind::MessageBox && e.text.find("0003") != std::string::npos) told = true;
    EXPECT_TRUE(told);
}

TEST_F(ManholeWindow, OrderExportWritesTheRangeAndNothingOnARefusal) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const std::string chosen = net.st.dir.file("site.v2");
    std::filesystem::create_directories(chosen);
    w.chooseOrderFile = [&] { return chosen + "/order"; };
    std::string opened;
    w.openFolder = [&](const std::string& f) { opened = f; };
    gShowSupplierOrderForm = [](const std::string&, OrderHeader& h) {
        h[0] = "PO-1";
        return true;
    };
    w.cboPrintRange.listIndex = kTypedPages;
    w.txtPrintPages.text = "3, 1-2";
    ui_.pushAnswer(vbOK);  // open the folder
    ASSERT_TRUE(w.ExportSupplierOrder());
    const std::string xml = test::readFileBytes(chosen + "/order.xml");
    EXPECT_NE(xml.find("<OrderNum>PO-1</OrderNum>"), std::string::npos);
    EXPECT_EQ(opened, chosen + "/");
    const std::size_t first = xml.find("<Order>");
    EXPECT_NE(first, std::string::npos);

    // A refused range writes no file.
    std::filesystem::remove(chosen + "/order.xml");
    w.txtPrintPages.text = "x";
    ui_.pushAnswer(vbOK);
    EXPECT_FALSE(w.ExportSupplierOrder());
    EXPECT_FALSE(FileExists(chosen + "/order.xml"));

    // Cancel in the form: nothing, whatever an earlier dialog answered.
    gDialogOK = true;
    gShowSupplierOrderForm = [](const std::string&, OrderHeader&) { return false; };
    w.txtPrintPages.text = "1";
    EXPECT_FALSE(w.ExportSupplierOrder());
    EXPECT_FALSE(FileExists(chosen + "/order.xml"));
}

TEST_F(ManholeWindow, TheOrderHoldsThePagesOfTheRangeAndNoFileChosenIsNoExport) {
    w.RunSetup();
    w.loadingWindow = false;
    w.RefreshPageList();
    const std::string path = net.st.dir.file("order.xml");
    w.chooseOrderFile = [&] { return path; };
    w.openFolder = [](const std::string&) {};
    gShowSupplierOrderForm = [](const std::string&, OrderHeader&) { return true; };
    auto count = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    // MH03 drains to MH02 by its one pipe; MH02 takes MH03 and MH04 in and
    // drains to MH01, which takes it in.
    struct Case {
        const char* pages;
        int orders, inlets;
    };
    const Case cases[] = {{"3", 1, 0}, {"2", 1, 2}, {"1-2", 2, 3}};
    w.cboPrintRange.listIndex = kTypedPages;
    for (const Case& c : cases) {
        w.txtPrintPages.text = c.pages;
        ui_.pushAnswer(vbCancel);  // do not open the folder
        ASSERT_TRUE(w.ExportSupplierOrder()) << c.pages;
        const std::string xml = test::readFileBytes(path);
        EXPECT_EQ(count(xml, "<Order>"), c.orders) << c.pages;
        EXPECT_EQ(count(xml, "<Direction>Inlet</Direction>"), c.inlets) << c.pages;
    }
    // The file dialog cancelled: no export, no file, nothing asked.
    std::filesystem::remove(path);
    w.chooseOrderFile = [] { return std::string(); };
    const std::size_t asked = ui_.events().size();
    EXPECT_FALSE(w.ExportSupplierOrder());
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ui_.events().size(), asked);
}

TEST_F(ManholeWindow, UnwritableOrderFileIsReportedAndLeavesTheOldOne) {
    w.RunSetup();
    w.RefreshPageList();
    const std::string path = net.st.dir.file("locked.xml");
    WriteFileAtomic(path, "<Orders/>");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    w.chooseOrderFile = [&] { return path; };
    gShowSupplierOrderForm = [](const std::string&, OrderHeader&) { return true; };
    w.cboPrintRange.listIndex = kAllPages;
    ui_.pushAnswer(vbOK);
    EXPECT_FALSE(w.ExportSupplierOrder());
    EXPECT_EQ(test::readFileBytes(path), "<Orders/>");
    EXPECT_NE(ui_.events().back().text.find("could not be saved"), std::string::npos);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(ManholeReportWindowPlace, TakenOnTheFirstActivationOnly) {
    ManholeReportWindow w;
    double l = 0, t = 0, wd = 0, h = 0;
    w.parentLeft = 250, w.parentTop = 300, w.parentWidth = 14500, w.parentHeight = 10000;
    ASSERT_TRUE(w.FirstActivationPlace(l, t, wd, h));
    EXPECT_EQ(l, 250);
    EXPECT_EQ(t, 300);
    EXPECT_EQ(wd, 14500);
    EXPECT_EQ(h, 10000);
    EXPECT_FALSE(w.FirstActivationPlace(l, t, wd, h));
    // No size given: the window keeps its own.
    ManholeReportWindow unplaced;
    EXPECT_FALSE(unplaced.FirstActivationPlace(l, t, wd, h));
    // A size with no width or no height is no size either.
    for (const auto& [width, height] : {std::pair{0.0, 10000.0}, std::pair{14500.0, 0.0}}) {
        ManholeReportWindow flat;
        flat.parentWidth = width, flat.parentHeight = height;
        EXPECT_FALSE(flat.FirstActivationPlace(l, t, wd, h)) << width << " x " << height;
    }
}

}  // namespace
}  // namespace fluvanta::reports
