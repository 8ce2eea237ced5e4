#include "users/history/HistoryGrid.h"

#include <map>

#include "../../common/printing/PrintingTestSupport.h"
#include "HistoryTestSupport.h"
#include "common/files/HistoryPanel.h"
#include "platform/runtime/DateTime.h"
#include "users/history/HistoryHooks.h"

using namespace fluvanta;
using fluvanta::test::Rec;

namespace {

struct HistoryGridTest : test::HistoryProject {
    Grid grid;
    void SetUp() override {
        test::HistoryProject::SetUp();
        SetupHistoryGrid(grid);
    }
    void names(std::initializer_list<const char*> files, std::initializer_list<const char*> users) {
        for (const char* f : files) {
            std::string n = f;
            GetHistoryFileIndex(n, iniPath());
        }
        for (const char* u : users) GetHistoryUserIndex(u, iniPath());
    }
    void load(std::vector<HistoryRecord> records) {
        gHistoryCount = static_cast<std::int32_t>(records.size());
        gHistoryRecords = std::move(records);
    }
    std::vector<std::string> column(int sheet, int col) const {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= grid.maxRows(sheet); ++r) out.push_back(grid.text(sheet, col, r));
        return out;
    }
};

const double kDay = DateSerial(2024, 3, 5);

}  // namespace

TEST_F(HistoryGridTest, SetUpGivesThreeEmptySheetsOfSevenColumns) {
    ASSERT_EQ(grid.sheetCount(), 3);
    const char* names[] = {"History", "Notes", "Results"};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(grid.sheetName(s), names[s - 1]);
        EXPECT_EQ(grid.maxCols(s), 7);
        EXPECT_EQ(grid.maxRows(s), 1);
        EXPECT_EQ(grid.text(s, 1, grid::kTitleRow), "File");
        EXPECT_EQ(grid.text(s, 6, grid::kTitleRow), "Detail");
        EXPECT_EQ(grid.text(s, 7, grid::kTitleRow), "Hidden");
        EXPECT_TRUE(grid.colHidden(s, 7));
        EXPECT_EQ(grid.text(s, 1, 1), "");
    }
    EXPECT_DOUBLE_EQ(grid.colWidth(2, 6), 28 * kHistoryCharTwips);
    EXPECT_DOUBLE_EQ(grid.colWidth(1, 6), 14 * kHistoryCharTwips);
    EXPECT_DOUBLE_EQ(grid.colWidth(3, 6), 14 * kHistoryCharTwips);
    // Again on a grid that holds rows and more sheets: the same.
    grid.setSheetCount(5);
    grid.setMaxRows(1, 40);
    grid.setText(1, 1, 7, "x");
    SetupHistoryGrid(grid);
    EXPECT_EQ(grid.sheetCount(), 3);
    EXPECT_EQ(grid.maxRows(1), 1);
    EXPECT_EQ(grid.text(1, 1, 7), "");
    ClearHistoryGrid(grid);
    EXPECT_EQ(grid.sheetCount(), 1);
    EXPECT_EQ(grid.maxCols(1), 1);
    EXPECT_FALSE(grid.reDraw());
}

TEST_F(HistoryGridTest, RowsShowTheRecordsNewestFirstAndNotesTwice) {
    names({"drains\\net1.pvx", "depot\\", "site.gpf"}, {"Ann on PC1", "Bob on PC2"});
    load({Rec(0, 0, 14, 0, kDay + TimeSerial(14, 5, 9), "checked levels"),
          Rec(1, 1, 16, 1, kDay + 1, "new project"),
          Rec(2, 0, 14, 0, kDay - 1, ""),
          Rec(0, 0, 19, 30, kDay, "never listed"),
          Rec(0, 0, 23, 0, kDay, "never listed"),
          Rec(0, 0, -1, 0, kDay, "never listed"),
          Rec(0, 0, 17, 0, -700000, "out of range date")});
    FillHistoryGrid(grid);
    ASSERT_EQ(grid.maxRows(1), 4);
    EXPECT_EQ(column(1, 1), (std::vector<std::string>{"Depot", "net1.pvx", "site.gpf", "net1.pvx"}));
    EXPECT_EQ(column(1, 2), (std::vector<std::string>{"06/03/2024", "05/03/2024", "04/03/2024", ""}));
    EXPECT_EQ(grid.text(1, 3, 2), "14:05:09");
    EXPECT_EQ(grid.text(1, 4, 1), "bob on pc2");
    EXPECT_EQ(grid.text(1, 5, 1), "Project-Create New");
    EXPECT_EQ(grid.text(1, 6, 2), "checked levels");
    EXPECT_EQ(grid.text(1, 7, 1), "depot\\\\2");
    EXPECT_EQ(grid.text(1, 7, 2), "drains\\net1.pvx\\1");
    EXPECT_EQ(HistoryRowFile(grid, 1, 2), "drains\\net1.pvx");
    EXPECT_EQ(grid.text(1, 5, 4), "Save");
    // Notes: group 14 with a detail only.
    ASSERT_EQ(grid.maxRows(2), 1);
    EXPECT_EQ(grid.text(2, 6, 1), "checked levels");
    // The default order is recorded on the sheet.
    EXPECT_EQ(grid.sortKey(1, 1).col, 2);
    EXPECT_EQ(grid.sortKey(1, 1).order, SortOrder::Descending);
    EXPECT_EQ(HistorySortIndicator(grid, 1, 2), 2);
    EXPECT_TRUE(grid.reDraw());
}

// Dates from 1 January 100 to the last second of 9999 show; a moment beyond
// either end leaves Date and Time empty. Groups 0 and 22 and event 29 are
// the last that are listed.
TEST_F(HistoryGridTest, TheBoundsOfShownDatesGroupsAndEvents) {
    names({"a.pvx"}, {"Ann on PC1"});
    load({Rec(0, 0, 17, 0, -657434, "first day"),
          Rec(0, 0, 17, 0, -657434.00002, "before it"),
          Rec(0, 0, 17, 0, 2958465.99998843, "last second"),
          Rec(0, 0, 17, 0, 2958465.99999, "after it"),
          Rec(0, 0, 21, 29, kDay, "last event"),
          Rec(0, 0, 0, 0, kDay, ""),
          Rec(0, 0, 22, 0, kDay, "last group")});
    FillHistoryGrid(grid);
    ASSERT_EQ(grid.maxRows(1), 7);
    std::map<std::string, std::pair<std::string, std::string>> byKey;  // key -> date, event
    for (std::int32_t r = 1; r <= 7; ++r) byKey[grid.text(1, 7, r)] = {grid.text(1, 2, r), grid.text(1, 5, r)};
    EXPECT_EQ(byKey["a.pvx\\1"].first, "01/01/0100");
    EXPECT_EQ(byKey["a.pvx\\2"].first, "");
    EXPECT_EQ(byKey["a.pvx\\3"].first, "31/12/9999");
    EXPECT_EQ(byKey["a.pvx\\4"].first, "");
    EXPECT_EQ(byKey["a.pvx\\5"].second, "Undo-Change Drawing Unit");
    EXPECT_EQ(byKey["a.pvx\\6"].second, "0");  // no name, no detail: the group's number
    EXPECT_EQ(byKey["a.pvx\\7"].second, "Stations");
}

TEST_F(HistoryGridTest, ADetailEqualToItsEventIsNotRepeatedAndColoursComeFromTheTable) {
    names({"a.pvx"}, {"u"});
    HistoryEventSettings(14, 0).colour = 0x00C0FFC0;
    load({Rec(0, 0, 0, 0, kDay, "load file")});
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.text(1, 5, 1), "Load File");
    EXPECT_EQ(grid.text(1, 6, 1), "load file");
    load({Rec(0, 0, 0, 0, kDay, "plain words")});
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.text(1, 5, 1), "plain words");
    EXPECT_EQ(grid.text(1, 6, 1), "");
    load({Rec(0, 0, 14, 0, kDay, "x")});
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.backColor(1, 5, 1), 0x00C0FFC0);
    HistoryEventSettings(14, 0).shown = false;
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.text(1, 5, 1), "");
}

TEST_F(HistoryGridTest, AnEmptyHistoryShowsOneEmptyRowAndTriesToLoadAgain) {
    DisplayHistoryFile("", grid);
    EXPECT_EQ(grid.maxRows(1), 1);
    EXPECT_EQ(grid.text(1, 1, 1), "");
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "later", 0);
    ClearHistory();
    DisplayHistoryFile("", grid);
    EXPECT_EQ(grid.text(1, 6, 1), "later");
}

TEST_F(HistoryGridTest, SortsSurviveARefillAndResultsGivesWayToHistory) {
    names({"a.pvx", "b.pvx"}, {"zoe on pc", "al on pc"});
    load({Rec(0, 0, 14, 0, kDay, "one"), Rec(1, 1, 14, 0, kDay + 1, "two")});
    FillHistoryGrid(grid);
    SortHistoryGrid(grid, 4);  // the first click after a descending default: ascending
    EXPECT_EQ(column(1, 4), (std::vector<std::string>{"al on pc", "zoe on pc"}));
    // Whole rows move: the hidden file and record number go with them.
    EXPECT_EQ(column(1, 7), (std::vector<std::string>{"b.pvx\\2", "a.pvx\\1"}));
    SortHistoryGrid(grid, 4);
    EXPECT_EQ(column(1, 4), (std::vector<std::string>{"zoe on pc", "al on pc"}));
    EXPECT_EQ(HistorySortIndicator(grid, 1, 4), 2);
    EXPECT_EQ(grid.sortKey(1, 2).col, 0);
    load({Rec(0, 0, 14, 0, kDay, "one"), Rec(1, 1, 14, 0, kDay + 1, "two"), Rec(0, 1, 14, 0, kDay + 2, "three")});
    grid.setActiveSheet(3);
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.activeSheet(), 1);
    EXPECT_EQ(column(1, 4), (std::vector<std::string>{"zoe on pc", "al on pc", "al on pc"}));
    EXPECT_EQ(HistorySortIndicator(grid, 1, 4), 2);
}

// A note without text has an empty Detail cell: it goes last whichever way
// the column is sorted.
TEST_F(HistoryGridTest, EmptyCellsSortLastEitherWay) {
    names({"a.pvx"}, {"u"});
    load({Rec(0, 0, 14, 0, kDay, "b"), Rec(0, 0, 14, 0, kDay + 1, ""), Rec(0, 0, 14, 0, kDay + 2, "a")});
    FillHistoryGrid(grid);
    SortHistoryGrid(grid, 6);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"a", "b", ""}));
    SortHistoryGrid(grid, 6);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"b", "a", ""}));
}

TEST_F(HistoryGridTest, DateAndTimeSortAsOneByTheMomentTheyShow) {
    names({"a.pvx"}, {"u"});
    // 02/01/2025 sorts after 31/12/2024 although its text is smaller.
    load({Rec(0, 0, 14, 0, DateSerial(2025, 1, 2) + TimeSerial(9, 0, 0), "b"),
          Rec(0, 0, 14, 0, DateSerial(2024, 12, 31) + TimeSerial(23, 0, 0), "a"),
          Rec(0, 0, 14, 0, DateSerial(2025, 1, 2) + TimeSerial(8, 0, 0), "c")});
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"b", "c", "a"}));
    SortHistoryGrid(grid, 3);  // Time: by date then time, ascending; indicator on Date
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(HistorySortIndicator(grid, 1, 2), 1);
    EXPECT_EQ(HistorySortIndicator(grid, 1, 3), 0);
    EXPECT_EQ(grid.sortKey(1, 2).col, 3);
}

// The first fill lists newest first by date and then time, and a refill
// keeps that order for the events of one day.
TEST_F(HistoryGridTest, ARefillKeepsTheEventsOfADayNewestFirst) {
    names({"a.pvx"}, {"u"});
    load({Rec(0, 0, 14, 0, kDay + TimeSerial(8, 0, 0), "eight"), Rec(0, 0, 14, 0, kDay + TimeSerial(9, 30, 0), "half nine"),
          Rec(0, 0, 14, 0, kDay - 1 + TimeSerial(17, 0, 0), "day before")});
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"half nine", "eight", "day before"}));
    EXPECT_EQ(grid.sortKey(1, 2).col, 3);
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"half nine", "eight", "day before"}));
}

// A colour an earlier fill gave the last row is cleared when the events
// listed now have none.
TEST_F(HistoryGridTest, ARefillClearsAnEventColourLeftInTheLastRow) {
    names({"a.pvx"}, {"u"});
    HistoryEventSettings(16, 1).colour = 0x00C0FFC0;
    load({Rec(0, 0, 16, 1, kDay, "made"), Rec(0, 0, 14, 0, kDay + 1, "later note")});
    FillHistoryGrid(grid);
    ASSERT_EQ(grid.backColor(1, 5, 2), 0x00C0FFC0);  // newest first: the project event is last
    HistoryEventSettings(16, 1).colour = 0x00FFFFFF;
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.backColor(1, 5, 1), 0x00FFFFFF);
    EXPECT_EQ(grid.backColor(1, 5, 2), 0x00FFFFFF);
}

TEST_F(HistoryGridTest, AFreshSheetWithKeyZeroKeepsTheListOrder) {
    names({"a.pvx"}, {"u"});
    grid.setSortKey(1, 1, SortKey{0, SortOrder::None});
    load({Rec(0, 0, 14, 0, kDay, "first"), Rec(0, 0, 14, 0, kDay + 1, "second")});
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"first", "second"}));
}

TEST_F(HistoryGridTest, FillingForAFileListsItsRecordsNumberedInTheResults) {
    names({"a.pvx", "b.gpf", "c.pvx"}, {"u"});
    load({Rec(0, 0, 14, 0, kDay, "a"), Rec(1, 0, 14, 0, kDay + 1, "b"), Rec(2, 0, 14, 0, kDay + 2, "c")});
    DisplayHistoryFile(".PVX", grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(grid.text(1, 7, 1), "c.pvx\\2");
    DisplayHistoryFile(".dwg", grid);
    EXPECT_EQ(grid.maxRows(1), 1);
    EXPECT_EQ(grid.text(1, 1, 1), "");
}

TEST_F(HistoryGridTest, ReportTexts) {
    gProjectName = "Depot";
    gOperator = "Ann";
    EXPECT_EQ(HistoryReportTitle(1), "\r\n\x03History Report\r\n");
    EXPECT_EQ(HistoryReportTitle(2), "\r\n\x03History Report - Notes\r\n");
    EXPECT_EQ(HistoryReportTitle(3), "\r\n\x03History Report - Search Results\r\n");
    EXPECT_EQ(HistoryReportTitle(4), "");
    EXPECT_EQ(HistoryReportHeading(), "\r\n\tProject: Depot\x12Operator: Ann\r\n");
    EXPECT_EQ(HistoryReportDateLine(kDay + TimeSerial(14, 5, 9)), "\r\n\tDate: 05/03/2024 14:05:09\r\n");
}

struct HistoryPrinting : test::PrintingTest {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    void SetUp() override {
        test::PrintingTest::SetUp();
        ResetProfileState();
        ResetHistoryStore();
        gSysPath = dir.path().string() + "/";
        gProjectFolder = dir.path().string();
        gProjectName = "Depot";
        gOperator = "Ann";
    }
    void TearDown() override {
        ResetHistoryStore();
        ResetProjectSettings();
        test::PrintingTest::TearDown();
    }
};

TEST_F(HistoryPrinting, TheSheetOnDisplayIsPrintedWithoutTheHiddenColumn) {
    Grid grid;
    SetupHistoryGrid(grid);
    std::string n = "drains\\net1.pvx";
    GetHistoryFileIndex(n, gProjectFolder + "/Depot.ini");
    GetHistoryUserIndex("Ann on PC1", gProjectFolder + "/Depot.ini");
    gHistoryRecords = {Rec(0, 0, 14, 0, kDay, "checked")};
    gHistoryCount = 1;
    FillHistoryGrid(grid);
    grid.setActiveSheet(2);
    ASSERT_TRUE(PrintHistoryReport(grid));
    auto& printer = static_cast<RecordingPrinter&>(CurrentPrinter());
    std::vector<std::string> texts;
    for (const auto& p : printer.lastDocument()[0].primitives)
        if (p.kind == Primitive::Text && !p.text.empty()) texts.push_back(p.text);
    auto holds = [&](const std::string& t) {
        for (const auto& s : texts)
            if (s.find(t) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(holds("History Report - Notes"));
    EXPECT_TRUE(holds("net1.pvx"));
    EXPECT_TRUE(holds("Operator: Ann"));
    EXPECT_FALSE(holds("Hidden"));
    EXPECT_FALSE(holds("drains\\net1.pvx\\1"));
}

TEST_F(HistoryPrinting, TheHooksServeTheFileDialogAndRecordNotesAsGroup14) {
    InstallHistoryHooks();
    Grid grid;
    SetupHistoryPanel(grid);
    EXPECT_EQ(grid.sheetCount(), 3);
    gHistoryNoteWriter("net1.pvx", "Ann", kHistoryGroupNotes, "levels checked", kHistoryEventNote);
    ShowHistoryPanel("", grid);
    EXPECT_EQ(grid.text(1, 5, 1), "Note");
    EXPECT_EQ(grid.text(2, 6, 1), "levels checked");
    RemoveHistoryHooks();
    EXPECT_FALSE(gHistoryNoteWriter);
}

// A click on "File" sorts by the file names, flipping as on any column, and a
// refill keeps that order; the midnight hour sorts by its minutes like any
// other when "Time" is clicked.
TEST_F(HistoryGridTest, FileAndMidnightHourSorts) {
    names({"b.pvx", "a.pvx", "c.pvx"}, {"u"});
    load({Rec(0, 0, 14, 0, kDay + TimeSerial(0, 10, 0), "ten past"),
          Rec(1, 0, 14, 0, kDay + TimeSerial(1, 0, 0), "one"),
          Rec(2, 0, 14, 0, kDay + TimeSerial(0, 5, 0), "five past")});
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"one", "ten past", "five past"}));
    SortHistoryGrid(grid, 3);
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"five past", "ten past", "one"}));
    SortHistoryGrid(grid, 1);  // after ascending: descending
    EXPECT_EQ(column(1, 1), (std::vector<std::string>{"c.pvx", "b.pvx", "a.pvx"}));
    EXPECT_EQ(HistorySortIndicator(grid, 1, 1), 2);
    SortHistoryGrid(grid, 1);
    EXPECT_EQ(column(1, 1), (std::vector<std::string>{"a.pvx", "b.pvx", "c.pvx"}));
    FillHistoryGrid(grid);
    EXPECT_EQ(column(1, 1), (std::vector<std::string>{"a.pvx", "b.pvx", "c.pvx"}));
    EXPECT_EQ(column(1, 6), (std::vector<std::string>{"one", "ten past", "five past"}));
}

// A note listed on "Notes" shows its event colour there as on "History"; the
// fill leaves column 1 current on the sheet on display.
TEST_F(HistoryGridTest, NotesShowTheirEventColourAndColumnOneIsCurrent) {
    names({"a.pvx"}, {"u"});
    HistoryEventSettings(14, 0).colour = 0x0080C0FF;
    load({Rec(0, 0, 14, 0, kDay, "levels checked")});
    grid.setActiveSheet(2);
    grid.setActiveCell(2, 5, 1);
    FillHistoryGrid(grid);
    EXPECT_EQ(grid.activeSheet(), 2);
    EXPECT_EQ(grid.activeCol(), 1);
    ASSERT_EQ(grid.text(2, 6, 1), "levels checked");
    EXPECT_EQ(grid.backColor(2, 5, 1), 0x0080C0FF);
    EXPECT_EQ(grid.backColor(1, 5, 1), 0x0080C0FF);
}

// Laying the grid out again clears what the last listing left in the first
// row (its texts and event colour) and shows "History".
TEST_F(HistoryGridTest, ASecondSetUpClearsTheFirstRowAndShowsHistory) {
    names({"a.pvx"}, {"u"});
    HistoryEventSettings(14, 0).colour = 0x0080C0FF;
    load({Rec(0, 0, 14, 0, kDay, "levels checked")});
    FillHistoryGrid(grid);
    ASSERT_EQ(grid.backColor(1, 5, 1), 0x0080C0FF);
    grid.setActiveSheet(3);
    SetupHistoryGrid(grid);
    EXPECT_EQ(grid.activeSheet(), 1);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(grid.text(s, 6, 1), "") << s;
        EXPECT_EQ(grid.backColor(s, 5, 1), Rgb(255, 255, 255)) << s;
    }
}
