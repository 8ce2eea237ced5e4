#include "exchange/imports/AsciiImportWizard.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "network/file/NetworkFileTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Workbook.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

class Wizard : public test::NetworkFileTest {
protected:
    std::string writeLines(int n, const std::string& head = "") {
        std::string text = head;
        for (int i = 1; i <= n; ++i)
            text += "MH" + std::to_string(i) + ";" + std::to_string(400000 + i * 10) + ";200000;12.5\r\n";
        const std::string f = file("survey.txt");
        test::writeFileBytes(f, text);
        return f;
    }
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(Wizard, SampleIsTheFirstThirtyLines) {
    AsciiImportWizard w(1);
    const std::string sample = w.readSample(writeLines(45));
    EXPECT_EQ(SplitLines(sample).size(), 30u);
    EXPECT_EQ(SplitLines(w.readSample(writeLines(12))).size(), 12u);
    EXPECT_EQ(AsciiImportWizard(1).readSample(file("none.txt")), "");
    // A file saved as UTF-8 shows its text, not its byte order mark.
    const std::string utf8 = file("utf8.csv");
    test::writeFileBytes(utf8, "\xEF\xBB\xBFMH01,Caf\xC3\xA9\nMH02,Yard");
    EXPECT_EQ(w.readSample(utf8), "MH01,Caf\xE9\r\nMH02,Yard\r\n");
    EXPECT_EQ(ColumnLetters(1), "A");
    EXPECT_EQ(ColumnLetters(27), "AA");
}

TEST_F(Wizard, ParseSkipsEmptyLinesAndHeaderRowsAndWidensToTheLongestLine) {
    const std::string f = file("mixed.txt");
    test::writeFileBytes(f, "\r\nTitle\r\nID,E\r\na,b,c\r\n\r\na,b,c,d,e\r\na,b,c,d\r\n");
    AsciiImportWizard w(1);
    w.readSample(f);
    w.headerRows = 2;
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 3);
    EXPECT_EQ(w.importGrid().maxCols(1), 5);
    EXPECT_EQ(w.importGrid().text(1, 3, 1), "c");
    EXPECT_EQ(w.importGrid().text(1, 5, 1), "");
    EXPECT_EQ(w.importGrid().text(1, 5, 2), "e");
    w.readSample(writeLines(120));
    w.delimiter = ";";
    w.headerRows = 0;
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 120);
}

// Surveys as they come from instruments and spreadsheets: each file's
// parse, cell by cell (row, column, text), worked from the file by hand.
TEST_F(Wizard, ParseReadsEveryFieldIntoItsOwnColumn) {
    struct Cell {
        std::int32_t row, col;
        const char* text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string delimiter, qualifier;
        std::int32_t rows, cols;
        std::vector<Cell> cells;
    } cases[] = {
        {"a quoted name holding the delimiter, blanks and a last line without its end",
         "MH01,\"Manhole, north end\",400010.5,200000.25\r\nMH02,,400020.5,200010.25\r\nMH03,\"\",400030.5,\r\n"
         "MH04,plain,400040.5,200030.25",
         ",", "\"", 4, 4,
         {{1, 1, "MH01"}, {1, 2, "Manhole, north end"}, {1, 3, "400010.5"}, {1, 4, "200000.25"},
          {2, 2, ""}, {2, 3, "400020.5"}, {3, 2, ""}, {3, 3, "400030.5"}, {3, 4, ""},
          {4, 1, "MH04"}, {4, 4, "200030.25"}}},
        {"the same name unquoted splits at its comma when no qualifier is chosen",
         "MH01,\"Manhole, north end\",400010.5\r\n", ",", "", 1, 4,
         {{1, 2, "\"Manhole"}, {1, 3, "north end\""}, {1, 4, "400010.5"}}},
        {"tabs with an empty first field and empty middle fields",
         "MH01\t\t400010.5\t12.50\r\n\tGully\t400020.5\t\r\n", "\t", "", 2, 4,
         {{1, 1, "MH01"}, {1, 2, ""}, {1, 3, "400010.5"}, {1, 4, "12.50"}, {2, 1, ""}, {2, 2, "Gully"},
          {2, 3, "400020.5"}, {2, 4, ""}}},
        {"apostrophes as the qualifier around a semicolon",
         "'MH01; old';400010.5\n'MH02';400020.5\n", ";", "'", 2, 2,
         {{1, 1, "MH01; old"}, {1, 2, "400010.5"}, {2, 1, "MH02"}, {2, 2, "400020.5"}}},
        {"a file saved as UTF-8 with its byte order mark, a name in accents",
         "\xEF\xBB\xBFMH01,Caf\xC3\xA9 yard,400010.5\r\nMH02,Forecourt,400020.5\r\n", ",", "", 2, 3,
         {{1, 1, "MH01"}, {1, 2, "Caf\xE9 yard"}, {1, 3, "400010.5"}, {2, 1, "MH02"}}},
        {"lines ended by a carriage return alone", "MH01:400010.5\rMH02:400020.5\rMH03:400030.5", ":", "", 3, 2,
         {{1, 1, "MH01"}, {2, 2, "400020.5"}, {3, 1, "MH03"}, {3, 2, "400030.5"}}},
    };
    for (const Case& c : cases) {
        const std::string f = file("survey.csv");
        test::writeFileBytes(f, c.bytes);
        AsciiImportWizard w(1);
        w.readSample(f);
        w.delimiter = c.delimiter;
        w.qualifier = c.qualifier;
        w.refresh();
        const Grid& g = w.importGrid();
        EXPECT_EQ(g.maxRows(1), c.rows) << c.name;
        EXPECT_EQ(g.maxCols(1), c.cols) << c.name;
        EXPECT_EQ(g.cellType(1, c.cols, c.rows), CellType::Static) << c.name;  // shown, not typed over
        for (const Cell& cell : c.cells)
            EXPECT_EQ(g.text(1, cell.col, cell.row), cell.text) << c.name << ": row " << cell.row << " col " << cell.col;
    }
}

// A parse that gives no row (every line a header) shows nothing of the
// parse before it.
TEST_F(Wizard, AParseOfNoRowsLeavesNothingOfTheLastOne) {
    AsciiImportWizard w(1);
    w.readSample(writeLines(3));
    w.delimiter = ";";
    w.refresh();
    ASSERT_EQ(w.importGrid().maxRows(1), 3);
    w.headerRows = 3;
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 0);
    EXPECT_EQ(w.importGrid().dataRowCnt(1), 0);
    EXPECT_EQ(w.importGrid().text(1, 1, 1), "");
    ASSERT_TRUE(w.toMapping());
    EXPECT_EQ(w.sourceRows(), 0);
    EXPECT_FALSE(w.finish(grid()));
    // A file that can no longer be read (a folder now stands in its place)
    // parses to one empty cell, with nothing of the three rows parsed before.
    w.headerRows = 0;
    w.refresh();
    ASSERT_EQ(w.importGrid().maxRows(1), 3);
    std::filesystem::remove(w.currentFile);
    std::filesystem::create_directory(w.currentFile);
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 1);
    EXPECT_EQ(w.importGrid().maxCols(1), 1);
    EXPECT_EQ(w.importGrid().dataRowCnt(1), 0);
}

TEST_F(Wizard, ALineWiderThanASheetIsCutAtTheColumnLimitAndSaidOnce) {
    // A survey whose second and fourth lines run far past a sheet's columns
    // (a file of one long line of commas, as a wrong delimiter gives).
    std::string wide = "MH01";
    for (int i = 1; i <= kWizardMaxColumns + 4000; ++i) wide += "," + std::to_string(i);
    const std::string f = file("wide.csv");
    test::writeFileBytes(f, "ID,E,N\r\n" + wide + "\r\nMH02,400010,200000\r\n" + wide + "\r\n");
    AsciiImportWizard w(1);
    w.readSample(f);
    ui.pushAnswer(vbOK);
    w.refresh();
    const Grid& g = w.importGrid();
    EXPECT_EQ(g.maxCols(1), kWizardMaxColumns);
    EXPECT_EQ(g.maxRows(1), 4);
    EXPECT_EQ(g.text(1, kWizardMaxColumns, 2), std::to_string(kWizardMaxColumns - 1));
    EXPECT_EQ(g.text(1, 2, 3), "400010");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, TooManyColumnsMessage(f, 2));
    EXPECT_NE(ui.boxes()[0].text.find("16384"), std::string::npos);
    EXPECT_EQ(ui.boxes()[0].title, "Import ASCII Error");
    // A line of exactly the limit is read whole, without a word.
    ui.clearEvents();
    std::string full = "MH01";
    for (int i = 1; i < kWizardMaxColumns; ++i) full += "," + std::to_string(i);
    test::writeFileBytes(f, full + "\r\n");
    w.refresh();
    EXPECT_EQ(w.importGrid().maxCols(1), kWizardMaxColumns);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Wizard, AppendAndReplaceTheNodes) {
    Grid& g = grid();
    for (int r = 1; r <= 3; ++r) g.setText(kNodesSheet, gColNodeId, r, "OLD" + std::to_string(r));
    g.setMaxRows(kNodesSheet, 3);
    AsciiImportWizard w(1);
    w.readSample(writeLines(12));
    w.delimiter = ";";
    w.refresh();
    ASSERT_TRUE(w.toMapping());
    EXPECT_EQ(w.nodes.stopRow, 12);
    EXPECT_EQ(w.pipes.startRow, 0);
    w.nodes.stopRow = 10;
    w.nodeColumns[0] = 1;  // NODE ID from A
    w.nodeColumns[1] = 2;  // EASTING from B
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 13);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 3), "OLD3");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 4), "MH1");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeEasting, 13), "400100");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeNorthing, 4), "");  // not associated
    // Replace: asked first; No changes nothing.
    w.nodes.append = false;
    ui.pushAnswer(vbNo);
    EXPECT_FALSE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 13);
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 10);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(ui.boxes().back().title, "Import ASCII");
    // Neither half ticked: nothing touched.
    w.nodes.import = false;
    EXPECT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 10);
    // A replace with its stop row above its start row, or its rows beyond
    // the file, is refused before the question: the sheet keeps its nodes.
    w.nodes.import = true;
    for (const auto& [start, stop] : {std::pair{5, 2}, std::pair{13, 20}}) {
        w.nodes.startRow = start;
        w.nodes.stopRow = stop;
        const std::size_t asked = ui.boxes().size();
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(w.finish(g));
        ASSERT_EQ(ui.boxes().size(), asked + 1);
        EXPECT_NE(ui.boxes().back().text.find("The rows chosen hold no data"), std::string::npos);
        EXPECT_EQ(g.maxRows(kNodesSheet), 10);
        EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH1");
    }
    // Appended, such a range adds nothing and asks nothing.
    w.nodes.append = true;
    EXPECT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 10);
}

// A file of one line replaces three surveyed nodes: the one row it gives,
// and nothing left of the old rows in the columns not associated.
TEST_F(Wizard, OneLineReplacesTheNodesWholly) {
    Grid& g = grid();
    g.setMaxRows(kNodesSheet, 3);
    const std::int32_t cols = std::min<std::int32_t>(g.maxCols(kNodesSheet), 12);
    for (int r = 1; r <= 3; ++r)
        for (std::int32_t c = 1; c <= cols; ++c) g.setText(kNodesSheet, c, r, "11." + std::to_string(r));
    AsciiImportWizard w(1);
    w.readSample(writeLines(1));
    w.delimiter = ";";
    w.refresh();
    ASSERT_TRUE(w.toMapping());
    EXPECT_EQ(w.nodes.stopRow, 1);
    w.nodeColumns[0] = 1;  // NODE ID from A
    w.nodeColumns[1] = 2;  // EASTING from B
    w.nodes.append = false;
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 1);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeEasting, 1), "400010");
    for (std::int32_t c = 1; c <= cols; ++c)
        if (c != gColNodeId && c != gColNodeEasting) {
            EXPECT_EQ(g.text(kNodesSheet, c, 1), "") << c;
        }
    // Replaced again with only the northing associated: the node ID of the
    // row before goes with the rest.
    w.nodeColumns.fill(0);
    w.nodeColumns[2] = 3;  // NORTHING from C
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 1);
    for (std::int32_t c = 1; c <= cols; ++c) EXPECT_EQ(g.text(kNodesSheet, c, 1), c == gColNodeNorthing ? "200000" : "") << c;
}

// Every association lands in its own worksheet column: the seven node lists
// from the seven columns of a manhole schedule, the five pipe lists from the
// five columns of a pipe schedule, each source column k feeding list k; of
// the schedule's two rows only the one chosen is written. Each
// arrival at the mapping page empties the associations again.
TEST_F(Wizard, EachAssociationFillsItsOwnWorksheetColumn) {
    Grid& g = grid();
    struct Target {
        int sheet;
        std::int32_t col;
        const char* text;
    };
    struct Case {
        bool pipes;
        const char* line;
        std::vector<Target> targets;
    } cases[] = {
        {false,
         "MH1;400010.000;200020.000;12.500;10.900;1.600;MH",
         {{kNodesSheet, gColNodeId, "MH1"},
          {kNodesSheet, gColNodeEasting, "400010.000"},
          {kNodesSheet, gColNodeNorthing, "200020.000"},
          {kNodesSheet, gColNodeCoverLevel, "12.500"},
          {kNodesSheet, gColNodeInvertLevel, "10.900"},
          {kNodesSheet, gColNodeDepth, "1.600"},
          {kNodesSheet, gColNodeType, "MH"}}},
        {true,
         "MH2;10.750;MH1;25.000;S",
         {{kPipesSheet, gColPipeDownId, "MH2"},
          {kPipesSheet, gColPipeDownInlet, "10.750"},
          {kPipesSheet, gColPipeUpId, "MH1"},
          {kPipesSheet, gColPipeRadius, "25.000"},
          {kPipesSheet, gColPipeType, "S"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string f = file("schedule.txt");
        test::writeFileBytes(f, std::string(c.line) + "\r\n" + c.line + "\r\n");
        AsciiImportWizard w(1);
        w.readSample(f);
        w.delimiter = ";";
        w.refresh();
        ASSERT_TRUE(w.toMapping());
        w.nodes.import = !c.pipes;
        w.pipes.import = c.pipes;
        w.nodes.stopRow = 1;  // the first of the two rows alone
        w.pipes.startRow = w.pipes.stopRow = 1;
        for (std::size_t k = 0; k < w.nodeColumns.size(); ++k) w.nodeColumns[k] = static_cast<std::int32_t>(k + 1);
        for (std::size_t k = 0; k < w.pipeColumns.size(); ++k) w.pipeColumns[k] = static_cast<std::int32_t>(k + 1);
        const int sheet = c.pipes ? kPipesSheet : kNodesSheet;
        const std::int32_t row = g.dataRowCnt(sheet) + 1;
        ASSERT_TRUE(w.finish(g));
        for (const Target& t : c.targets) {
            EXPECT_EQ(g.text(t.sheet, t.col, row), t.text) << t.col;
            EXPECT_EQ(g.text(t.sheet, t.col, row + 1), "") << t.col;
        }
        EXPECT_EQ(g.dataRowCnt(sheet), row);
        // Back on the mapping page every association starts empty again.
        ASSERT_TRUE(w.toMapping());
        EXPECT_EQ(w.nodeColumns, (std::array<std::int32_t, 7>{}));
        EXPECT_EQ(w.pipeColumns, (std::array<std::int32_t, 5>{}));
        EXPECT_EQ(w.pipes.startRow, 0);
        EXPECT_EQ(w.pipes.stopRow, 0);
    }
}

TEST_F(Wizard, ExcelModeRefusesAFileThatIsNoWorkbook) {
    AsciiImportWizard w(2);
    w.currentFile = writeLines(3);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(w.toMapping());
    EXPECT_EQ(ui.boxes().back().title, "File Import Error");
}


// The button and page table of the wizard, step by step, in both modes.
TEST_F(Wizard, PagesTitlesAndButtonsFollowTheSteps) {
    ResetImportWizardFolders();
    struct Seen {
        std::string title;
        WizardPage page;
        bool back, next, finish;
    };
    auto seen = [](const AsciiImportWizard& w) {
        return Seen{w.title(), w.page, w.backEnabled, w.nextEnabled, w.finishEnabled};
    };
    auto expect = [&](const AsciiImportWizard& w, const Seen& want, const char* where) {
        const Seen s = seen(w);
        EXPECT_EQ(s.title, want.title) << where;
        EXPECT_EQ(s.page, want.page) << where;
        EXPECT_EQ(s.back, want.back) << where;
        EXPECT_EQ(s.next, want.next) << where;
        EXPECT_EQ(s.finish, want.finish) << where;
    };
    const std::string f = writeLines(4);
    AsciiImportWizard w(1);
    expect(w, {"Import ASCII Wizard - Step 1 of 3", WizardPage::Locate, false, false, false}, "loaded");
    w.next();  // no file yet: Next is off and does nothing
    expect(w, {"Import ASCII Wizard - Step 1 of 3", WizardPage::Locate, false, false, false}, "next without file");
    ui.pushFile("");
    EXPECT_FALSE(w.chooseFile());  // the dialog cancelled
    expect(w, {"Import ASCII Wizard - Step 1 of 3", WizardPage::Locate, false, false, false}, "cancelled dialog");
    ui.pushFile(f);
    ASSERT_TRUE(w.chooseFile());
    EXPECT_EQ(SplitLines(w.sample).size(), 4u);
    expect(w, {"Import ASCII Wizard - Step 1 of 3", WizardPage::Locate, false, true, false}, "file chosen");
    w.delimiter = ";";
    w.next();
    expect(w, {"Import ASCII Wizard - Step 2 of 3", WizardPage::Parse, true, true, false}, "step 2");
    EXPECT_EQ(w.importGrid().maxRows(1), 4);
    w.next();
    expect(w, {"Import ASCII Wizard - Step 3 of 3", WizardPage::Mapping, true, false, true}, "step 3");
    w.nodeColumns[0] = 1;
    w.nodes.stopRow = 2;
    w.back();
    expect(w, {"Import ASCII Wizard - Step 2 of 3", WizardPage::Parse, true, true, false}, "back to 2");
    EXPECT_EQ(w.importGrid().maxRows(1), 4);  // no new parse
    w.next();
    // Arriving at the mapping again resets the rows and associations.
    EXPECT_EQ(w.nodeColumns[0], 0);
    EXPECT_EQ(w.nodes.startRow, 1);
    EXPECT_EQ(w.nodes.stopRow, 4);
    EXPECT_EQ(w.pipes.startRow, 0);
    EXPECT_EQ(w.pipes.stopRow, 0);
    w.back();
    w.back();
    expect(w, {"Import ASCII Wizard - Step 1 of 3", WizardPage::Locate, false, true, false}, "back to 1");
    w.back();  // nothing below the first step
    EXPECT_EQ(w.wizardStep, 1);

    // A path of nothing takes no file: the sample and Next stay as they were.
    AsciiImportWizard none(1);
    none.takeFile("");
    EXPECT_FALSE(none.nextEnabled);
    EXPECT_EQ(none.currentFile, "");

    // Another mode: every action inert.
    AsciiImportWizard other(3);
    ui.clearEvents();
    EXPECT_FALSE(other.chooseFile());
    other.takeFile(f);
    other.next();
    EXPECT_EQ(other.title(), "Import ASCII File");
    EXPECT_EQ(other.page, WizardPage::Locate);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(other.finishClicked(&grid()));
}

TEST_F(Wizard, TheFileDialogStartsInTheFolderOfTheFileChosenLast) {
    ResetImportWizardFolders();
    gProjectFolder = file("");
    const std::string f = writeLines(2);
    {
        AsciiImportWizard w(1);
        ui.pushFile(f);
        ASSERT_TRUE(w.chooseFile());
    }
    AsciiImportWizard again(2);  // a new window, the other mode
    ui.pushFile("");
    again.chooseFile();
    const std::vector<UiEvent> boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "File Import - ASCII");
    EXPECT_EQ(boxes[0].detail.find("All Files (*.*)") != std::string::npos, true) << boxes[0].detail;
    EXPECT_EQ(boxes[1].title, "File Import - Excel");
    EXPECT_EQ(gAsciiImportFolder, f.substr(0, f.size() - std::string("survey.txt").size()));
    EXPECT_EQ(gExcelImportFolder, "");  // the Excel column import keeps its own
    ResetImportWizardFolders();
}

TEST_F(Wizard, ExcelModeLoadsTheWorkbookOrReturnsToTheFirstPage) {
    Grid book(1);
    book.setMaxCols(1, 4);
    book.setMaxRows(1, 3);
    const char* rows[][4] = {{"MH1", "400010.5", "200000.25", "12.50"},
                             {"MH2", "400020.5", "200010.25", "12.30"},
                             {"MH3", "400030.5", "200020.25", "12.10"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) book.setText(1, c + 1, r + 1, rows[r][c]);
    const std::string xlsx = file("levels.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(book, xlsx).ok);

    AsciiImportWizard w(2);
    EXPECT_EQ(w.title(), "Import Excel Wizard");
    w.takeFile(xlsx);
    EXPECT_TRUE(w.loadOk);
    EXPECT_EQ(w.page, WizardPage::Mapping);
    EXPECT_TRUE(w.backEnabled);
    EXPECT_FALSE(w.nextEnabled);
    EXPECT_TRUE(w.finishEnabled);
    EXPECT_EQ(w.sourceGrid().maxCols(1), 4);
    EXPECT_EQ(w.sourceGrid().text(1, 4, grid::kTitleRow), "D");  // the letters the lists offer
    EXPECT_EQ(w.sourceGrid().text(1, 4, 1), "12.50");
    EXPECT_EQ(w.sourceGrid().cellType(1, 4, 3), CellType::Static);  // the sample cannot be typed over
    EXPECT_EQ(w.nodes.stopRow, 3);
    w.nodeColumns = {1, 2, 3, 4, 0, 0, 0};
    gDialogOK = false;
    ASSERT_TRUE(w.finishClicked(&grid()));
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverLevel, 3), "12.10");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeNorthing, 1), "200000.25");

    w.back();
    EXPECT_EQ(w.page, WizardPage::Locate);
    EXPECT_FALSE(w.finishEnabled);
    EXPECT_TRUE(w.nextEnabled);
    // A text file named like a workbook: the message, then the first page
    // with Finish off (also when the load was started by Next).
    const std::string fake = file("fake.xls");
    test::writeFileBytes(fake, "MH1,1,2\r\n");
    ui.pushAnswer(vbOK);
    w.takeFile(fake);
    EXPECT_FALSE(w.loadOk);
    EXPECT_EQ(ui.boxes().back().text, "This version of Excel file is not compatible with the importer.");
    EXPECT_EQ(w.page, WizardPage::Locate);
    EXPECT_FALSE(w.finishEnabled);
    EXPECT_TRUE(w.nextEnabled);
    ui.pushAnswer(vbOK);
    w.next();
    EXPECT_EQ(w.page, WizardPage::Locate);
    EXPECT_FALSE(w.finishClicked(nullptr));
}

TEST_F(Wizard, FinishWithoutATargetOrDataDoesNothingAndCancelSaysSo) {
    AsciiImportWizard w(1);
    gDialogOK = true;
    w.cancel();
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(w.finishClicked(&grid()));  // an empty sample
    EXPECT_FALSE(gDialogOK);
    w.takeFile(writeLines(3));
    w.delimiter = ";";
    w.next();
    w.next();
    EXPECT_FALSE(w.finishClicked(nullptr));
    EXPECT_FALSE(gDialogOK);
    // Neither half ticked: the window closes, the sheets untouched.
    w.nodes.import = false;
    const std::int32_t before = grid().dataRowCnt(kNodesSheet);
    EXPECT_TRUE(w.finishClicked(&grid()));
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(grid().dataRowCnt(kNodesSheet), before);
    // Pipes: DOWN NODE ID, INLET LEVEL, UP NODE ID from the chosen columns.
    w.pipes.import = true;
    w.pipes.startRow = 2;
    w.pipes.stopRow = 3;
    w.pipeColumns = {1, 4, 2, 0, 0};
    ASSERT_TRUE(w.finishClicked(&grid()));
    const std::int32_t last = grid().dataRowCnt(kPipesSheet);
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, last - 1), "MH2");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownInlet, last), "12.5");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeUpId, last), "400030");
}

// The rows a start and a stop row choose of a sample: count = the stop row
// (at most the sample's last row) - the start row (at least 1) + 1, none
// when that is below 1.
TEST(ImportWizardRows, FromTheStartRowToTheStopRowCutAtTheSamplesLast) {
    struct Case {
        std::int32_t start, stop, sampleRows;
        std::int32_t first, count;
    } cases[] = {
        {1, 25, 25, 1, 25},          // the rows preset on arrival
        {3, 20, 25, 3, 18},          // 20 - 3 + 1
        {0, 5, 25, 1, 5},            // a start row of 0 reads as row 1
        {-5, 3, 10, 1, 3},
        {5, 2, 10, 5, 0},            // the stop row above the start row
        {8, 12, 6, 8, 0},            // the start row below the data
        {4, 1000, 6, 4, 3},          // rows 4 to 6
        {1, 1000000000, 6, 1, 6},    // a stop row typed far too large
        {6, 6, 6, 6, 1},
        {1, 0, 0, 1, 0},             // an empty sample
        {0, 0, 12, 1, 0},            // the pipe boxes as preset
    };
    for (const Case& c : cases) {
        const ChosenRows r = ChosenSampleRows(c.start, c.stop, c.sampleRows);
        EXPECT_EQ(r.first, c.first) << c.start << " to " << c.stop << " of " << c.sampleRows;
        EXPECT_EQ(r.count, c.count) << c.start << " to " << c.stop << " of " << c.sampleRows;
    }
}

TEST(ImportWizardFont, SizesStepByTwoWithinBounds) {
    struct Case {
        float from;
        bool larger;
        float to;
    } cases[] = {{8.25f, false, 6.25f}, {6.25f, false, 4.25f}, {4.25f, false, 4.25f}, {5.0f, false, 5.0f},
                 {5.5f, false, 3.5f},   {8.25f, true, 10.25f}, {20.25f, true, 22.25f}, {22.25f, true, 22.25f},
                 {21.0f, true, 21.0f},  {20.5f, true, 22.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(StepFontSize(c.from, c.larger), c.to) << c.from << " " << c.larger;
    Grid g(1);
    g.setMaxCols(1, 3);
    g.setMaxRows(1, 2);
    g.setText(1, 3, 2, "x");
    for (int i = 0; i < 10; ++i) StepSampleGridFont(g, true);
    EXPECT_FLOAT_EQ(g.format(1, 3, 2).fontSize, 22.25f);
    EXPECT_FLOAT_EQ(g.format(1, 1, 1).fontSize, 22.25f);
    for (int i = 0; i < 10; ++i) StepSampleGridFont(g, false);
    EXPECT_FLOAT_EQ(g.format(1, 2, 1).fontSize, 4.25f);
}

}  // namespace
}  // namespace fluvanta
