#include "exchange/imports/ImportViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "ground/alignment/StringSlots.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        gProjectFolder = dir.path().string();
        points = dir.file("survey.csv");
        // A heading line, then surveyed manholes; MH04 has no depth.
        test::writeFileBytes(points,
                             "ID,E,N,CL,IL,Depth\r\n"
                             "MH01,400000.000,200000.000,12.400,10.900,1.500\r\n"
                             "MH02,400040.000,200005.000,12.300,10.600,1.700\r\n"
                             "MH03,400080.000,200012.000,12.100,10.300,1.800\r\n"
                             "MH04,400120.000,200020.000,11.900,10.000,\r\n"
                             "MH05,400160.000,200030.000,11.800,9.700,2.100\r\n");
        v.LoadFile(points);
    }
    void TearDown() override { gProjectFolder.clear(); }
    void role(int col, int index) {
        v.pointsGrid().setActiveCell(1, col, 1);
        v.MNU_Cols_Click(index);
    }
    std::string title(int col) { return v.pointsGrid().text(1, col, grid::kTitleRow); }
    test::TempDir dir;
    std::string points;
    ImportViewer v;
};

TEST_F(Viewer, LoadsEveryLineAsARowWithTheDefaultTitles) {
    EXPECT_EQ(v.rowCount(), 6);
    EXPECT_EQ(v.pointsGrid().text(1, 1, 1), "ID");  // the heading line is row 1
    EXPECT_EQ(v.pointsGrid().text(1, 2, 2), "400000.000");
    EXPECT_EQ(v.pointsGrid().text(2, 1, 2), "MH01,400000.000,200000.000,12.400,10.900,1.500");
    EXPECT_EQ(title(1), "ID");
    EXPECT_EQ(title(12), "ReduceSlab");
    for (auto [choice, d] : std::vector<std::pair<std::string, std::string>>{
             {"Comma", ","}, {"Space(s)", " "}, {"Tab", "\t"}, {"Other", ";"}, {"Bogus", ""}}) {
        v.delimiterChoice = choice;
        v.otherDelimiter = ";";
        EXPECT_EQ(v.GetDelimiter(), d) << choice;
    }
    // Other with nothing typed: each line whole in one cell, titles kept.
    v.delimiterChoice = "Other";
    v.otherDelimiter = "";
    v.delimiterChanged();
    EXPECT_EQ(v.pointsGrid().text(1, 1, 2), "MH01,400000.000,200000.000,12.400,10.900,1.500");
    EXPECT_EQ(title(2), "Easting");
}

TEST_F(Viewer, RolesAreHeldByOneColumnAndNoneClearsATitle) {
    // A role moves from the first column, and to and from the last.
    role(1, 2);
    EXPECT_EQ(title(2), "");
    role(12, 2);
    EXPECT_EQ(title(1), "");
    role(5, 2);
    EXPECT_EQ(title(12), "");
    // The roles that place the points ask for a redraw.
    struct Case {
        int index;
        bool redraw;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {8, false},
                 {9, true},  {10, true}, {11, false}};
    for (const Case& c : cases) {
        v.pointsGrid().setActiveCell(1, 7, 1);
        EXPECT_EQ(v.MNU_Cols_Click(c.index), c.redraw) << c.index;
    }
    EXPECT_TRUE([&] {
        v.pointsGrid().setActiveCell(1, 5, 1);
        return v.MNU_Cols_Click(2);
    }());
    EXPECT_EQ(title(5), "Easting");
    EXPECT_EQ(title(2), "");
    v.pointsGrid().setActiveCell(1, 7, 1);
    EXPECT_FALSE(v.MNU_Cols_Click(11));
    EXPECT_EQ(title(7), "");
}

// The Rows command on the six rows (the heading line and five manholes):
// the bounds rounded halves to even, the first at least 1, the last at most
// the row count, swapped when they come the wrong way round; only rows that
// exist are selected, however far beyond them a bound was typed.
TEST_F(Viewer, TheRowsCommandSelectsTheRowsBetweenItsBounds) {
    ASSERT_EQ(v.rowCount(), 6);
    struct Case {
        double first, last;
        std::vector<int> rows;
    } cases[] = {
        {7, 3, {3, 4, 5, 6}},   {1, 0, {}},           {2.5, 4.5, {2, 3, 4}}, {3.5, 3.5, {4}},
        {-4, 2, {1, 2}},        {0, 1e12, {1, 2, 3, 4, 5, 6}}, {9, 20, {6}},   {1e12, 5, {5, 6}},
        {3e9, 6, {6}},
    };
    for (const Case& c : cases) {
        v.clearSelection();
        v.selectRows(c.first, c.last);
        std::vector<int> got;
        for (int r = 1; r <= v.rowCount(); ++r)
            if (v.selected(r)) got.push_back(r);
        EXPECT_EQ(got, c.rows) << c.first << " to " << c.last;
        // Reversed, exactly the other rows are selected.
        v.reverseSelection();
        for (int r = 1; r <= v.rowCount(); ++r)
            EXPECT_NE(v.selected(r), std::find(got.begin(), got.end(), r) != got.end()) << c.first << " to " << c.last << ": row " << r;
    }
}

TEST_F(Viewer, SelectionsAddRowsAndReverseTwiceGivesThemBack) {
    v.selectRows(7, 3);  // swapped, cut to the rows there are
    EXPECT_FALSE(v.selected(2));
    EXPECT_TRUE(v.selected(3));
    EXPECT_TRUE(v.selected(6));
    v.reverseSelection();
    v.reverseSelection();
    EXPECT_TRUE(v.selected(3));
    v.ShowSelection();
    EXPECT_EQ(v.pointsGrid().backColor(1, 4, 3), kDefaultRowColour);
    EXPECT_EQ(v.pointsGrid().backColor(1, 1, 6), kDefaultRowColour);  // the last row too
    EXPECT_EQ(v.pointsGrid().backColor(1, 4, 2), 0xFFFFFF);
    EXPECT_FALSE(v.selected(1));
    v.clearSelection();
    v.selectRows(1, 0);
    EXPECT_FALSE(v.selected(1));
    v.selectAll();
    v.reverseSelection();
    for (int r = 1; r <= v.rowCount(); ++r) EXPECT_FALSE(v.selected(r));
    // Range: edges count; with a level column the level bounds apply.
    v.selectRange(400040, 200005, 12.1, 400080, 200012, 12.3);
    EXPECT_TRUE(v.selected(3));
    EXPECT_TRUE(v.selected(4));
    EXPECT_FALSE(v.selected(5));
    double x0, y0, z0, x1, y1, z1;
    ASSERT_TRUE(v.pointExtents(x0, y0, z0, x1, y1, z1));
    EXPECT_EQ(x0, 400000);
    EXPECT_EQ(y1, 200030);
    EXPECT_EQ(z0, 11.8);
    v.clearSelection();
    v.selectInPolygon({399990, 400050, 400050, 399990}, {199990, 199990, 200010, 200010});
    EXPECT_TRUE(v.selected(2));
    EXPECT_TRUE(v.selected(3));
    EXPECT_FALSE(v.selected(4));
    v.reverseSelection();  // the rows inside are selected as any others
    EXPECT_FALSE(v.selected(2));
    EXPECT_TRUE(v.selected(4));
    v.clearSelection();
    v.selectInPolygon({1}, {1});
    EXPECT_FALSE(v.selected(2));
    v.selectByColumnText(0, "mh0");
    EXPECT_EQ(v.lastSearchText, "MH0");
    EXPECT_TRUE(v.selected(6));
    EXPECT_FALSE(v.selected(1));
    // The first row is searched as any other: its heading "Depth" in the
    // sixth column, found in any case, and nothing else there holds "pt".
    v.clearSelection();
    v.selectByColumnText(5, "pT");
    EXPECT_EQ(v.lastTextColumn, 5);
    EXPECT_TRUE(v.selected(1));
    for (int r = 2; r <= v.rowCount(); ++r) EXPECT_FALSE(v.selected(r)) << r;
    v.selectByColumnText(0, "mh0");
    EXPECT_EQ(v.toggleNearest(400041, 200004), 3);
    EXPECT_FALSE(v.selected(3));
    v.toggleNearest(400041, 200004);
    v.reverseSelection();  // a row the hand selected is reversed as any other
    EXPECT_FALSE(v.selected(3));
    EXPECT_EQ(v.nearestRow(400158, 200031), 6);  // the last row
}

TEST_F(Viewer, HandOverLeavesOutBadNumbersAndKeepsGridOrder) {
    role(1, 1);  // Node ID
    v.command(4);
    std::vector<std::string> none;
    std::int32_t all = -1;
    v.GetArrayData("NODE ID", none, all);
    EXPECT_EQ(all, 0);  // the Rotation column is empty in every row: every row refused
    role(8, 11);        // no Rotation
    v.command(4);
    ASSERT_TRUE(v.ok());
    std::vector<std::string> ids, depths, eastings;
    std::int32_t n = 0;
    v.GetArrayData("node id", ids, n);
    // The heading row (no numbers) and MH04 (no depth) are left out.
    ASSERT_EQ(n, 4);
    EXPECT_EQ(ids[1], "MH01");
    EXPECT_EQ(ids[4], "MH05");
    v.GetArrayData("DEPTH", depths, n);
    EXPECT_EQ(depths[4], "2.100");
    v.GetArrayData("NODE TYPE", eastings, n);
    EXPECT_EQ(eastings[1], "");
    // Entries 1..n are the rows handed over, entry 0 unused: room for every row.
    EXPECT_EQ(ids.size(), 7u);
    v.selectRows(4, 6);
    v.command(3);
    v.GetArrayData("NODE ID", ids, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[1], "MH03");
    EXPECT_EQ(ids[2], "MH05");
    v.command(1);
    EXPECT_FALSE(v.ok());
    EXPECT_TRUE(v.GetArrayData("NODE ID", ids, n));  // true whatever it hands over
    EXPECT_EQ(n, 0);
}

TEST_F(Viewer, SettingsKeepTheRowColourAndWriteTheFormat) {
    const std::string kyr = dir.file("kyr.ini");
    v.readSettings(kyr);
    EXPECT_EQ(v.rowColour, kDefaultRowColour);
    v.rowColour = 255;
    v.MNU_Coord_Click(2);
    v.writeSettings(kyr, "ROAD1");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "format", kyr).substr(0, 30), "ID=1,Easting=2,Northing=3,Cove");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "coord option", kyr), "1");
    ImportViewer again;
    again.readSettings(kyr);
    EXPECT_EQ(again.rowColour, 255);
    EXPECT_FALSE(again.chainageMode());    // A colour no colour value holds, as a hand edit leaves it: the default.
    for (const char* odd : {"1e300", "-1e300", "1E999", "4294967296"}) {
        SetProfileValue(kyr, kImportSettingsSection, "rowcolor", odd);
        ImportViewer hand;
        hand.readSettings(kyr);
        EXPECT_EQ(hand.rowColour, kDefaultRowColour) << odd;
    }
}

TEST_F(Viewer, WorkbookNamesAndOtherEndings) {
    test::writeFileBytes(dir.file("odd.xls.csv"), "1,2\r\n");
    v.LoadFile(dir.file("odd.xls.csv"));
    EXPECT_EQ(v.rowCount(), 0);
    v.LoadFile(dir.file("missing.XLSX"));
    EXPECT_EQ(v.rowCount(), 0);
    v.LoadFile(points);
    EXPECT_EQ(v.rowCount(), 6);
}

// Three manholes, easting, northing and cover level, in folders whose names
// hold blanks, dots, a workbook ending and letters beyond ASCII: each file
// loads as text, its cells in their own columns. Only the file's own name
// decides whether it is a workbook.
TEST_F(Viewer, AFolderNameNeverMakesATextFileAWorkbook) {
    const std::string manholes = "MH1,1000.000,2000.000,45.20\r\n"
                                 "MH2,1010.000,2005.000,44.90\r\n"
                                 "MH3,1020.000,2010.000,44.60\r\n";
    for (const char* folder : {"Survey.xls exports", "Levels.XLSX", "Tr\xC3\xA9" "for.xls data", "plain"}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(dir.file(folder));
        const std::string file = dir.file(std::string(folder) + "/site levels.csv");
        test::writeFileBytes(file, manholes);
        v.LoadFile(file);
        ASSERT_EQ(v.rowCount(), 3);
        EXPECT_EQ(v.currentFile(), file);
        EXPECT_EQ(v.pointsGrid().text(1, 1, 1), "MH1");
        EXPECT_EQ(v.pointsGrid().text(1, 2, 2), "1010.000");
        EXPECT_EQ(v.pointsGrid().text(1, 3, 3), "2010.000");
        EXPECT_EQ(v.pointsGrid().text(1, 4, 3), "44.60");
    }
    // The file's own name still decides: a name with the workbook ending
    // inside it and another ending loads nothing.
    std::filesystem::create_directories(dir.file("plain"));
    test::writeFileBytes(dir.file("plain/levels.xls.csv"), manholes);
    v.LoadFile(dir.file("plain/levels.xls.csv"));
    EXPECT_EQ(v.rowCount(), 0);
}

// The same three manholes, the file cut short: by its last byte (the final
// line end), exactly at the end of a line, and inside the last line. Only
// what the file holds is handed over, and a manhole whose cover level was
// cut off is left out and told, never handed over with a level of 0.
TEST_F(Viewer, AFileCutShortHandsOverOnlyTheWholeRows) {
    const std::string whole = "MH1,1000.000,2000.000,45.20\r\n"
                              "MH2,1010.000,2005.000,44.90\r\n"
                              "MH3,1020.000,2010.000,44.60\r\n";
    struct Case {
        const char* why;
        std::size_t length;
        std::vector<std::string> ids, covers;
        std::string leftOut;
    } cases[] = {
        {"whole", whole.size(), {"MH1", "MH2", "MH3"}, {"45.20", "44.90", "44.60"}, ""},
        {"one byte short", whole.size() - 1, {"MH1", "MH2", "MH3"}, {"45.20", "44.90", "44.60"}, ""},
        {"cut at a line end", whole.find("MH3"), {"MH1", "MH2"}, {"45.20", "44.90"}, ""},
        {"cut inside the last line", whole.find("MH3") + 15, {"MH1", "MH2"}, {"45.20", "44.90"},
         "1 row of levels.csv was left out, for a column of numbers that holds text or nothing: row 3, column 4 "
         "\"Cover Level\" holds \"\". Those nodes were not imported."},
    };
    const std::string file = dir.file("levels.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::writeFileBytes(file, whole.substr(0, c.length));
        v.LoadFile(file);
        role(1, 1);  // Node ID
        for (int col : {5, 6, 8}) role(col, 11);  // no invert level, depth or rotation in the file
        v.command(4);
        ASSERT_TRUE(v.ok());
        std::vector<std::string> ids, covers;
        std::int32_t n = 0, m = 0;
        v.GetArrayData("NODE ID", ids, n);
        v.GetArrayData("COVER LEVEL", covers, m);
        ASSERT_EQ(n, static_cast<std::int32_t>(c.ids.size()));
        ASSERT_EQ(m, n);
        for (std::int32_t i = 1; i <= n; ++i) {
            EXPECT_EQ(ids[static_cast<std::size_t>(i)], c.ids[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(covers[static_cast<std::size_t>(i)], c.covers[static_cast<std::size_t>(i - 1)]);
        }
        EXPECT_EQ(v.dataRowsLeftOutReason(), c.leftOut);
        // Back to the default roles for the next file.
        role(1, 11);
        role(5, 5);
        role(6, 6);
        role(8, 8);
    }
}

// Tab-separated files from spreadsheets that kept a comma in a number: the
// grouping of "400,040.000" or the decimal comma of "44,90". Neither is a
// number the viewer reads whole (the row point and the Nodes sheet would
// take the 400 or the 44 before the comma), so MH2 is left out and said to
// be, not handed over 399,640 m west of its neighbours or 0.9 m too low.
TEST_F(Viewer, ANumberWithACommaIsLeftOutNotReadAsItsFirstDigits) {
    const struct {
        const char* east;
        const char* cover;
        int column;
        const char* title;
        const char* held;
    } cases[] = {{"400,040.000", "44.90", 2, "Easting", "400,040.000"},
                 {"400040.000", "44,90", 4, "Cover Level", "44,90"}};
    const std::string file = dir.file("levels.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        test::writeFileBytes(file, std::string("MH1\t400000.000\t200000.000\t45.20\r\n") + "MH2\t" + c.east +
                                       "\t200005.000\t" + c.cover + "\r\n" +
                                       "MH3\t400080.000\t200010.000\t44.60\r\n");
        v.delimiterChoice = "Tab";
        v.LoadFile(file);
        role(1, 1);                               // Node ID
        for (int col : {5, 6, 8}) role(col, 11);  // no invert level, depth or rotation in the file
        ASSERT_EQ(v.pointsGrid().text(1, c.column, 2), c.held);
        double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
        ASSERT_TRUE(v.pointExtents(minX, minY, minZ, maxX, maxY, maxZ));
        EXPECT_DOUBLE_EQ(minX, 400000.0);  // not 400
        EXPECT_DOUBLE_EQ(minZ, 44.6);      // not 44
        v.command(4);
        std::vector<std::string> ids, eastings;
        std::int32_t n = 0;
        v.GetArrayData("NODE ID", ids, n);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(ids[1], "MH1");
        EXPECT_EQ(ids[2], "MH3");
        v.GetArrayData("EASTING", eastings, n);
        EXPECT_EQ(eastings[2], "400080.000");
        EXPECT_EQ(v.dataRowsLeftOutReason(),
                  "1 row of levels.txt was left out, for a column of numbers that holds text or nothing: row 2, "
                  "column " + std::to_string(c.column) + " \"" + c.title + "\" holds \"" + c.held +
                      "\". Those nodes were not imported.");
        for (int col : {1, 5, 6, 8}) role(col, col == 1 ? 11 : col);  // the default roles back
    }
}

// Two site strings: a road centre line north along x = 412000 from chainage
// 0 at (412000, 286000) to 100, and a footpath east along y = 286040 from
// chainage 0 at (411990, 286040) to 20. The points are given by chainage and
// offset along the road; the selection by chainage and offset is along the
// footpath. Road chainage 40 offset 3 (right, east) is (412003, 286040):
// footpath chainage 13 offset 0; offset -3 is (411997, 286040): footpath
// chainage 7.
TEST_F(Viewer, ChainageOffsetRowsAreFoundAlongAnotherString) {
    ResetStringSlots();
    auto put = [](int slot, double e, double n, double bearing, double length) {
        StringSlot& s = StringSlotAt(slot);
        s.slotUsed = true;
        s.slotName = slot == 0 ? "ROAD1" : "PATH1";
        for (auto* t : {&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing, &s.horzBearing,
                        &s.horzRadius, &s.horzTransition})
            if (t->upper() < 2) t->redimPreserve(12);
        s.horzChainage[1] = s.horzStartChainage[1] = 0;
        s.horzChainage[2] = s.horzStartChainage[2] = length;
        s.horzEasting[1] = e;
        s.horzNorthing[1] = n;
        s.horzEasting[2] = e + length * std::sin(bearing);
        s.horzNorthing[2] = n + length * std::cos(bearing);
        s.horzBearing[1] = s.horzBearing[2] = bearing;
        s.horzRadius[1] = s.horzRadius[2] = 0;
        s.horzTransition[1] = s.horzTransition[2] = 0;
        s.horzCount = 2;
    };
    put(0, 412000, 286000, 0, 100);
    put(1, 411990, 286040, HALF_PI, 20);
    const std::string f = dir.file("gullies.csv");
    test::writeFileBytes(f, "G1,40.000,3.000\r\nG2,40.000,-3.000\r\nG3,90.000,0.000\r\n");
    v.LoadFile(f);
    role(2, 9);   // Chainage
    role(3, 10);  // Offset
    v.MNU_Coord_Click(2);
    ASSERT_TRUE(v.chooseString("ROAD1"));
    ASSERT_TRUE(v.rowPoint(1));
    EXPECT_NEAR(v.rowPoint(1)->x, 412003, 1e-6);
    EXPECT_NEAR(v.rowPoint(1)->y, 286040, 1e-6);
    v.selectByChainageOffset(1, 12, 14, -1, 1);
    EXPECT_TRUE(v.selected(1));
    EXPECT_FALSE(v.selected(2));
    EXPECT_FALSE(v.selected(3));
    // Along the road itself the window 35..95, offsets -1..5 holds G1 and
    // G3, not G2 3 m to the left.
    v.clearSelection();
    v.selectByChainageOffset(0, 35, 95, -1, 5);
    EXPECT_TRUE(v.selected(1));
    EXPECT_FALSE(v.selected(2));
    EXPECT_TRUE(v.selected(3));
    // The window's start counts: G1 at chainage 40.
    v.clearSelection();
    v.selectByChainageOffset(0, 40, 45, -1, 5);
    EXPECT_TRUE(v.selected(1));
    EXPECT_FALSE(v.selected(2));
    EXPECT_FALSE(v.selected(3));
    // Plan points against the footpath's start: 1 mm before it is on the
    // string, 5 mm before it is not.
    const std::string near = dir.file("near start.csv");
    test::writeFileBytes(near, "K1,411989.999,286040.000\r\nK2,411989.995,286040.000\r\n");
    v.LoadFile(near);
    role(2, 2);
    role(3, 3);
    v.MNU_Coord_Click(1);
    v.selectByChainageOffset(1, -1, 1, -1, 1);
    EXPECT_TRUE(v.selected(1));
    EXPECT_FALSE(v.selected(2));
    ResetStringSlots();
}

// The string of Chainage / Offset mode is chosen by name. Mill Road runs
// due north for 100 m from (412000, 286000): chainage 40 offset 3 is
// (412003, 286040). A name that cannot be read keeps Mill Road. When Mill
// Road is no longer held and its folder has gone, no row has a point and
// the user is told once, not once for every row.
TEST_F(Viewer, TheChosenStringIsHeldByNameAndAFailedReadIsToldOnce) {
    ScriptedUi ui;
    UiOverride guard{ui};
    ResetStringSlots();
    std::filesystem::create_directories(dir.file("MILLRD"));
    test::writeFileBytes(dir.file("MILLRD/MILLRD.NST"),
                         "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                         "[HORIZONTAL ALIGNMENT]\r\n"
                         "0.000, 0.000, 412000.000, 286000.000, 0.000000000000, 0.000, 0.0\r\n"
                         "100.000, 100.000, 412000.000, 286100.000, 0.000000000000, 0.000, 0.0\r\n");
    const std::string f = dir.file("gullies.csv");
    test::writeFileBytes(f, "G1,40.000,3.000\r\nG2,75.000,-2.500\r\nG3,90.000,1.000\r\n");
    v.LoadFile(f);
    role(2, 9);   // Chainage
    role(3, 10);  // Offset
    v.MNU_Coord_Click(2);
    EXPECT_FALSE(v.rowPoint(1));  // no string chosen yet
    ASSERT_TRUE(v.chooseString("MILLRD"));
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(v.chooseString("OLDRD"));  // no such string
    EXPECT_EQ(v.stringName(), "MILLRD");
    ASSERT_TRUE(v.rowPoint(1));
    EXPECT_NEAR(v.rowPoint(1)->x, 412003, 1e-6);
    EXPECT_NEAR(v.rowPoint(1)->y, 286040, 1e-6);
    ASSERT_EQ(ui.boxes().size(), 1u);

    ResetStringSlots();
    std::filesystem::remove_all(dir.file("MILLRD"));
    ui.pushAnswer(vbOK);
    for (std::int32_t r = 1; r <= 3; ++r) EXPECT_FALSE(v.rowPoint(r)) << r;
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.pending(), 0u);
    ResetStringSlots();
}

// Where the coordinates are found: the Easting and Northing roles wherever
// they are, the first and last of the twelve columns too; without both no
// row has a point. A row cut short after its northing, or with a text for
// its northing, is drawn but stays out of the extents the view is fitted
// to.
TEST_F(Viewer, PointsNeedBothCoordinateColumnsAndExtentsBothNumbers) {
    test::writeFileBytes(points,
                         "MH01,,,12.400,10.900,1.500,,,,,200000.000,400000.000\r\n"
                         "MH02,,,12.300,10.600,1.700,,,,,200005.000,400040.000\r\n"
                         "MH03,,,12.100,10.300,1.800,,,,,200012.000\r\n"
                         "MH04,,,11.900,10.000,1.900,,,,,n/a,400900.000\r\n");
    v.LoadFile(points);
    ASSERT_EQ(v.rowCount(), 4);
    role(12, 2);  // Easting in the last column
    role(11, 3);  // Northing
    ASSERT_TRUE(v.rowPoint(2));
    EXPECT_EQ(v.rowPoint(2)->x, 400040);
    EXPECT_EQ(v.rowPoint(2)->y, 200005);
    EXPECT_TRUE(v.rowPoint(3));  // drawn: a missing easting reads 0
    EXPECT_FALSE(v.surveyedPoint(3));
    EXPECT_FALSE(v.surveyedPoint(4));
    double x0, y0, z0, x1, y1, z1;
    ASSERT_TRUE(v.pointExtents(x0, y0, z0, x1, y1, z1));
    EXPECT_EQ(x0, 400000);
    EXPECT_EQ(x1, 400040);
    EXPECT_EQ(y1, 200005);
    EXPECT_EQ(z0, 11.9);
    EXPECT_EQ(z1, 12.4);
    // The first row counts; MH03 and MH04 lie at 0 on one axis.
    v.selectRange(399990, 199990, 12.0, 400050, 200010, 12.5);
    EXPECT_TRUE(v.selected(1));
    EXPECT_TRUE(v.selected(2));
    EXPECT_FALSE(v.selected(3));
    EXPECT_FALSE(v.selected(4));
    // Without a level column the level bounds are none and apply to nothing.
    role(4, 11);
    ASSERT_TRUE(v.pointExtents(x0, y0, z0, x1, y1, z1));
    EXPECT_EQ(z0, 1e38);
    EXPECT_EQ(z1, -1e38);
    v.clearSelection();
    v.selectRange(399990, 199990, 100, 400050, 200010, 200);
    EXPECT_TRUE(v.selected(1));
    EXPECT_TRUE(v.selected(2));
    // No Northing column: no row has a point.
    role(11, 11);
    EXPECT_FALSE(v.rowPoint(2));
    EXPECT_EQ(v.nearestRow(400040, 200005), 0);
    // The Northing in the first column: the IDs there read 0.
    role(1, 3);
    ASSERT_TRUE(v.rowPoint(2));
    EXPECT_EQ(v.rowPoint(2)->y, 0);
}

// Why an import command hands no row over, for the message the user gets.
// The file's Rotation column is empty, so every row is refused until it is
// given "None"; MH04 (row 5) has no depth; row 1 is the heading line.
TEST_F(Viewer, TheReasonNoRowIsHandedOver) {
    const std::string badNumbers =
        "Every row of survey.csv has a column of numbers that holds text or nothing, and such rows are left out: ";
    struct Case {
        const char* why;
        bool noRotation;
        std::vector<int> rows;  // selected; none with Import All
        int panel;
        std::string reason;  // its start
    } cases[] = {
        {"cancelled", false, {}, 1, ""},
        {"rows handed over", true, {}, 4, ""},
        {"none selected", true, {}, 3, "No row was selected. Select rows first, or use Import All."},
        {"one row handed over", true, {2}, 3, ""},
        {"every row refused: the first data row tells", false, {}, 4,
         badNumbers + "row 2, column 8 \"Rotation\" holds \"\"."},
        {"the last row alone", false, {6}, 3, badNumbers + "row 6, column 8 \"Rotation\" holds \"\"."},
        {"the heading alone", true, {1}, 3, badNumbers + "row 1, column 2 \"Easting\" holds \"E\"."},
        {"a data row after the heading", true, {1, 5}, 3, badNumbers + "row 5, column 6 \"Depth\" holds \"\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        v.LoadFile(points);
        role(1, 1);
        if (c.noRotation) role(8, 11);
        for (int r : c.rows) v.selectRows(r, r);
        v.command(c.panel);
        const std::string reason = v.nothingHandedOverReason();
        EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason);
        EXPECT_EQ(reason.empty(), c.reason.empty());
        role(8, 8);
    }
    // Every row of a file without a heading line goes across, the first too.
    test::writeFileBytes(points,
                         "MH01,400000.000,200000.000,12.400,10.900,1.500,,0,,,,N\r\n"
                         "MH02,400040.000,200005.000,12.300,10.600,1.700,,90,,,,Y\r\n");
    v.LoadFile(points);
    v.command(4);
    std::vector<std::string> ids, slabs;
    std::int32_t n = 0;
    v.GetArrayData("NODE ID", ids, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(ids[1], "MH01");
    EXPECT_EQ(ids[2], "MH02");
    v.GetArrayData("ReduceSlab", slabs, n);  // the last column
    EXPECT_EQ(slabs[2], "Y");
    // Without a level column the ID is still no number to check.
    role(4, 11);
    v.command(4);
    v.GetArrayData("NODE ID", ids, n);
    EXPECT_EQ(n, 2);
    // No file, or a file without rows.
    ImportViewer fresh;
    fresh.command(4);
    EXPECT_EQ(fresh.nothingHandedOverReason(), "No file was loaded: pick the file in the file list first.");
    test::writeFileBytes(dir.file("empty.csv"), "");
    fresh.LoadFile(dir.file("empty.csv"));
    fresh.command(4);
    EXPECT_EQ(fresh.nothingHandedOverReason(), "empty.csv gave no rows to import.");
    // Chainage and offset with no string read: no row has a point.
    ResetStringSlots();
    v.LoadFile(points);
    role(2, 9);
    role(3, 10);
    v.MNU_Coord_Click(2);
    v.command(4);
    EXPECT_EQ(v.nothingHandedOverReason().substr(0, 45), "No row has a point on the alignment string: c");
}

// Rows of data left out while others go across are told of: the heading
// line is no row of data; MH04 (row 5) has no depth.
TEST_F(Viewer, DataRowsLeftOutWhileOthersGoAcrossAreTold) {
    const std::string one = "1 row of survey.csv was left out, for a column of numbers that holds text or nothing: "
                            "row 5, column 6 \"Depth\" holds \"\". Those nodes were not imported.";
    struct Case {
        const char* why;
        bool noRotation;
        std::vector<int> rows;  // selected; none with Import All
        int panel;
        std::string reason;
    } cases[] = {
        {"cancelled", true, {}, 1, ""},
        {"import all", true, {}, 4, one},
        {"MH04 among the rows selected", true, {2, 5}, 3, one},
        {"the heading and a good row", true, {1, 2}, 3, ""},
        {"nothing handed over: the other reason tells", false, {}, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        v.LoadFile(points);
        role(1, 1);
        if (c.noRotation) role(8, 11);
        for (int r : c.rows) v.selectRows(r, r);
        v.command(c.panel);
        EXPECT_EQ(v.dataRowsLeftOutReason(), c.reason);
        role(8, 8);
    }
    // Without a heading line: the first and the last rows lack a depth, one
    // between them its northing.
    test::writeFileBytes(points,
                         "MH01,400000.000,200000.000,12.400,10.900,,,0,,,,N\r\n"
                         "MH02,400040.000,200005.000,12.300,10.600,1.700,,90,,,,Y\r\n"
                         "MH03,400080.000,n/a,12.200,10.500,1.700,,0,,,,N\r\n"
                         "MH05,400120.000,200015.000,12.100,10.400,,,0,,,,N\r\n");
    v.LoadFile(points);
    role(1, 1);
    role(8, 11);
    v.command(4);
    EXPECT_EQ(v.dataRowsLeftOutReason(), "3 rows of survey.csv were left out, for a column of numbers that holds "
                                         "text or nothing: the first, row 1, column 6 \"Depth\" holds \"\". Those "
                                         "nodes were not imported.");
}

// A workbook comes in as the text file does: its rows, the titles given
// kept, the cursor on the first cell and no row selected from before.
TEST_F(Viewer, AWorkbookKeepsTheTitlesAndStartsUnselected) {
    Grid book(1);
    book.setMaxCols(1, 4);
    book.setMaxRows(1, 3);
    const char* rows[][4] = {{"MH01", "400000.000", "200000.000", "12.400"},
                             {"MH02", "400040.000", "200005.000", "12.300"},
                             {"MH03", "400080.000", "200012.000", "12.100"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) book.setText(1, c + 1, r + 1, rows[r][c]);
    const std::string xlsx = dir.file("survey.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(book, xlsx).ok);
    role(1, 1);  // Node ID
    v.selectAll();
    v.pointsGrid().setActiveCell(1, 4, 5);
    v.LoadFile(xlsx);
    ASSERT_EQ(v.rowCount(), 3);
    EXPECT_EQ(v.pointsGrid().text(1, 2, 3), "400080.000");
    EXPECT_EQ(title(1), "Node ID");
    EXPECT_EQ(title(4), "Cover Level");
    EXPECT_EQ(title(12), "ReduceSlab");
    EXPECT_EQ(v.pointsGrid().activeCol(1), 1);
    EXPECT_EQ(v.pointsGrid().activeRow(1), 1);
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(v.selected(r)) << r;
    // The text file again, read twice: the last row unselected too.
    v.LoadFile(points);
    v.selectAll();
    v.LoadFile(points);
    ASSERT_EQ(v.rowCount(), 6);
    EXPECT_FALSE(v.selected(6));
}

// A workbook of three manholes cut short anywhere: the viewer shows the
// three whole rows or none, never some rows or cells of the file as if they
// were all of it.
TEST_F(Viewer, AWorkbookCutShortLoadsWholeOrNotAtAll) {
    Grid book(1);
    book.setMaxCols(1, 4);
    book.setMaxRows(1, 3);
    const char* rows[][4] = {{"MH1", "1000.000", "2000.000", "45.20"},
                             {"MH2", "1010.000", "2005.000", "44.90"},
                             {"MH3", "1020.000", "2010.000", "44.60"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) book.setText(1, c + 1, r + 1, rows[r][c]);
    const std::string whole = dir.file("levels.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(book, whole).ok);
    const std::string bytes = test::readFileBytes(whole);
    const std::string cut = dir.file("cut.xlsx");
    int partial = 0;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        test::writeFileBytes(cut, bytes.substr(0, length));
        v.LoadFile(cut);
        if (v.rowCount() == 0) continue;
        bool same = v.rowCount() == 3;
        for (int r = 0; r < 3 && same; ++r)
            for (int c = 0; c < 4 && same; ++c) same = v.pointsGrid().text(1, c + 1, r + 1) == rows[r][c];
        if (!same && ++partial <= 3) ADD_FAILURE() << "cut at " << length << " of " << bytes.size() << ": " << v.rowCount() << " rows";
    }
    EXPECT_EQ(partial, 0);
}

// The four keys the window writes when it goes, in full: the row colour as a
// whole number, every titled column as title=number with a comma after each
// (a column whose role was taken away is left out), the string shown and the
// coordinate mode. The row colour read back: the bounds of a colour value
// are colours; one beyond them and an empty key give green.
TEST_F(Viewer, SettingsAreWrittenAsTheWindowLeavesThem) {
    const std::string kyr = dir.file("kyr.ini");
    role(1, 1);   // Node ID
    role(7, 11);  // "Type" goes
    v.rowColour = 16711680;  // blue
    v.MNU_Coord_Click(2);
    v.writeSettings(kyr, "ROAD1");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "rowcolor", kyr), "16711680");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "format", kyr),
              "Node ID=1,Easting=2,Northing=3,Cover Level=4,Invert Level=5,Depth=6,Rotation=8,Cover Angle=9,"
              "Cover Type=10,CoverSlab=11,ReduceSlab=12,");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "string", kyr), "ROAD1");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "coord option", kyr), "1");
    v.MNU_Coord_Click(1);
    v.writeSettings(kyr, "");
    EXPECT_EQ(ReadIniString(kImportSettingsSection, "coord option", kyr), "0");
    struct Case {
        const char* written;
        std::int32_t colour;
    } cases[] = {
        {"", kDefaultRowColour},           {"255", 255},
        {"2147483647", 2147483647},        {"-2147483648", -2147483647 - 1},
        {"2147483648", kDefaultRowColour}, {"-2147483649", kDefaultRowColour},
    };
    for (const Case& c : cases) {
        SetProfileValue(kyr, kImportSettingsSection, "rowcolor", c.written);
        ImportViewer again;
        again.rowColour = 0;
        again.readSettings(kyr);
        EXPECT_EQ(again.rowColour, c.colour) << c.written;
    }
}

// A column of numbers is checked wherever its role stands, the first and the
// last of the twelve columns too. Without Rotation the four manholes with a
// depth go across (the heading line and MH04 stay out); the Depth role on
// the IDs of column 1, or Rotation on the empty column 12, refuses every
// row; without Depth MH04 goes too.
TEST_F(Viewer, ANumericRoleInTheFirstOrLastColumnChecksItsCells) {
    struct Case {
        int col, roleIndex;
        std::int32_t handed;
    } cases[] = {{12, 11, 4}, {1, 6, 0}, {12, 8, 0}, {6, 11, 5}};
    for (const Case& c : cases) {
        ImportViewer w;
        w.LoadFile(points);
        for (auto [col, index] : {std::pair{8, 11}, std::pair{c.col, c.roleIndex}}) {
            w.pointsGrid().setActiveCell(1, col, 1);
            w.MNU_Cols_Click(index);
        }
        w.command(4);
        std::vector<std::string> eastings;
        std::int32_t n = -1;
        EXPECT_TRUE(w.GetArrayData("EASTING", eastings, n));
        EXPECT_EQ(n, c.handed) << "column " << c.col << " role " << c.roleIndex;
    }
}

// The level of the range box comes from the Cover Level column wherever it
// stands, the first and the last column too: MH1 at 12.400 and MH2 at
// 12.300; a box taking levels 12.35 to 12.50 holds MH1 alone, one taking
// 12.25 to 12.35 MH2 alone; the extents run 12.3 to 12.4. Rows the box
// selects are selected as any others: reversed, they go.
TEST_F(Viewer, TheRangeLevelIsReadWhereverTheCoverLevelStands) {
    struct Case {
        const char* file;
        int levelCol;
    } cases[] = {
        {"MH1,400000.000,200000.000,,,,,,,,,12.400\r\nMH2,400040.000,200005.000,,,,,,,,,12.300\r\n", 12},
        {"12.400,400000.000,200000.000,MH1\r\n12.300,400040.000,200005.000,MH2\r\n", 1},
    };
    const std::string f = dir.file("covers.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelCol);
        test::writeFileBytes(f, c.file);
        ImportViewer w;
        w.LoadFile(f);
        w.pointsGrid().setActiveCell(1, c.levelCol, 1);
        w.MNU_Cols_Click(4);  // Cover Level
        ASSERT_EQ(w.pointsGrid().text(1, 4, grid::kTitleRow), "");
        w.selectRange(399000, 199000, 12.35, 401000, 201000, 12.5);
        EXPECT_TRUE(w.selected(1));
        EXPECT_FALSE(w.selected(2));
        w.clearSelection();
        w.selectRange(399000, 199000, 12.25, 401000, 201000, 12.35);
        EXPECT_FALSE(w.selected(1));
        EXPECT_TRUE(w.selected(2));
        w.reverseSelection();
        EXPECT_TRUE(w.selected(1));
        EXPECT_FALSE(w.selected(2));
        double x0, y0, z0, x1, y1, z1;
        ASSERT_TRUE(w.pointExtents(x0, y0, z0, x1, y1, z1));
        EXPECT_EQ(z0, 12.3);
        EXPECT_EQ(z1, 12.4);
    }
}

// The polygon's rows: a point on a vertex counts as inside, so a polygon of
// two vertices on MH01 and MH02 selects those two; one vertex selects
// nothing; a square round MH05, the last row, selects it alone. Rows the
// polygon selects reverse as any others.
TEST_F(Viewer, PolygonVerticesCountAsInsideFromTwoVertices) {
    struct Case {
        std::vector<double> xs, ys;
        std::vector<int> rows;
    } cases[] = {
        {{400000, 400040}, {200000, 200005}, {2, 3}},
        {{400000}, {200000}, {}},
        {{400150, 400170, 400170, 400150}, {200020, 200020, 200040, 200040}, {6}},
    };
    for (const Case& c : cases) {
        v.clearSelection();
        v.selectInPolygon(c.xs, c.ys);
        std::vector<int> got;
        for (int r = 1; r <= v.rowCount(); ++r)
            if (v.selected(r)) got.push_back(r);
        EXPECT_EQ(got, c.rows) << c.xs.size() << " vertices";
        v.reverseSelection();
        for (int r : c.rows) EXPECT_FALSE(v.selected(r)) << r;
    }
}

// The chainage and offset window along a road centre line north from
// (412000, 286000), 100 long: G1 at (412003, 286040) is chainage 40 offset
// 3 (right), G2 at (411997, 286040) chainage 40 offset -3, G3 at (412000,
// 286090) chainage 90 offset 0. The bounds count, whichever way round they
// are given (G3 lies on them exactly); rows the window selects reverse as
// any others.
TEST_F(Viewer, TheChainageAndOffsetWindowHoldsItsBounds) {
    ResetStringSlots();
    StringSlot& s = StringSlotAt(0);
    s.slotUsed = true;
    s.slotName = "ROAD1";
    for (auto* t : {&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing, &s.horzBearing,
                    &s.horzRadius, &s.horzTransition})
        if (t->upper() < 2) t->redimPreserve(12);
    s.horzChainage[1] = s.horzStartChainage[1] = 0;
    s.horzChainage[2] = s.horzStartChainage[2] = 100;
    s.horzEasting[1] = s.horzEasting[2] = 412000;
    s.horzNorthing[1] = 286000;
    s.horzNorthing[2] = 286100;
    s.horzBearing[1] = s.horzBearing[2] = 0;
    s.horzRadius[1] = s.horzRadius[2] = 0;
    s.horzTransition[1] = s.horzTransition[2] = 0;
    s.horzCount = 2;
    const std::string f = dir.file("gullies.csv");
    test::writeFileBytes(f, "G1,412003.000,286040.000\r\nG2,411997.000,286040.000\r\nG3,412000.000,286090.000\r\n");
    v.LoadFile(f);
    struct Case {
        double startCh, endCh, fromOffset, toOffset;
        std::vector<int> rows;
    } cases[] = {
        {35, 90, -4, 4, {1, 2, 3}}, {90, 35, 4, -4, {1, 2, 3}}, {90, 95, 0, 0, {3}},
        {35, 89.99, -4, 4, {1, 2}}, {35, 90, 0.01, 4, {1}},      {0, 34.99, -4, 4, {}},
    };
    for (const Case& c : cases) {
        v.clearSelection();
        v.selectByChainageOffset(0, c.startCh, c.endCh, c.fromOffset, c.toOffset);
        std::vector<int> got;
        for (int r = 1; r <= v.rowCount(); ++r)
            if (v.selected(r)) got.push_back(r);
        EXPECT_EQ(got, c.rows) << c.startCh << " to " << c.endCh << ", " << c.fromOffset << " to " << c.toOffset;
        v.reverseSelection();
        for (int r : c.rows) EXPECT_FALSE(v.selected(r)) << r;
    }
    ResetStringSlots();
}

// Column Text selects as the other commands do: reversed, the rows it found
// go and the others come.
TEST_F(Viewer, ColumnTextRowsReverseAsAnyOthers) {
    v.selectByColumnText(0, "mh03");
    for (int r = 1; r <= v.rowCount(); ++r) EXPECT_EQ(v.selected(r), r == 4) << r;
    v.reverseSelection();
    for (int r = 1; r <= v.rowCount(); ++r) EXPECT_EQ(v.selected(r), r != 4) << r;
}

// A row left out with more than one column of numbers empty is told by the
// first of them in column order: MH2 has neither cover level (column 4) nor
// invert level (column 5).
TEST_F(Viewer, ARowLeftOutIsToldByItsFirstBadColumn) {
    const std::string f = dir.file("two.csv");
    test::writeFileBytes(f, "MH1,400000.000,200000.000,12.400,10.900,1.500\r\nMH2,400040.000,200005.000,,,1.700\r\n");
    v.LoadFile(f);
    role(8, 11);  // no Rotation
    v.command(4);
    EXPECT_EQ(v.dataRowsLeftOutReason(),
              "1 row of two.csv was left out, for a column of numbers that holds text or nothing: row 2, column 4 "
              "\"Cover Level\" holds \"\". Those nodes were not imported.");
}

}  // namespace
}  // namespace fluvanta
