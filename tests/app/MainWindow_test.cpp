// The main window's menu commands on a small network, its worksheet events,
// layout, toolbars and shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unistd.h>

#include "common/files/PathHelpers.h"
#include "platform/printer/Printer.h"
#include "network/calc/WholeRecalc.h"
#include "app/startup/ExitSettings.h"
#include "network/support/ImportedNodes.h"
#include "common/DialogResult.h"
#include "platform/clipboard/Clipboard.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/DefaultLibrary.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Text.h"
#include "support/AppTestSupport.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

class MainWindowTest : public test::AppTest {
protected:
    // Started with the sample network open.
    MainWindow& startWithSample() {
        sample = project + "/Sample.pvx";
        fs::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample);
        MainWindow& w = start();
        w.OpenNetworkFile(sample);
        ui->clearEvents();
        return w;
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> t;
        for (const UiEvent& e : ui->boxes()) t.push_back(e.text);
        return t;
    }
    std::string sample;
};

// Every cell of the Pipes and the two component sheets, row by row.
std::vector<std::string> DependentSheets(const Grid& g) {
    std::vector<std::string> cells;
    for (int sheet : {2, 3, 4})
        for (std::int32_t row = 1; row <= g.maxRows(sheet); ++row)
            for (std::int32_t col = 1; col <= g.maxCols(sheet); ++col) cells.emplace_back(g.text(sheet, col, row));
    return cells;
}

}  // namespace

// ---- Edit and the worksheet pop-up -----------------------------------------------------

TEST_F(MainWindowTest, CommandsOfPartsNotLoadedDoNothing) {
    // A window without the plan, report and printing modules (as in a test
    // that loads only some parts): their commands neither run nor ask.
    MainWindow& w = start();
    w.MenuClick(Menu::Edit, gMnuEditFindReplace);
    w.MenuClick(Menu::Draw, gMnuDrawAddNode);
    w.MenuClick(Menu::Report, gMnuReportLongSection);
    w.MenuClick(Menu::File, gMnuFilePrintPlan);
    EXPECT_TRUE(ui->boxes().empty());
}

TEST_F(MainWindowTest, EditItemsRunThePopUpCommandOfTheSameIndex) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    g.setActiveSheet(1);
    g.setActiveCell(1, 1, 1);
    g.setSelection(1, CellRange::block(1, 1, 3, 2));
    w.MenuClick(Menu::Edit, gMnuEditCopy);
    EXPECT_EQ(clipboard().text(), g.copyText(1, CellRange::block(1, 1, 3, 2)));
    ResetDefaultClipboard();
    w.MenuClick(Menu::Grid, gMnuGridCopy);
    EXPECT_EQ(clipboard().text(), g.copyText(1, CellRange::block(1, 1, 3, 2)));
}

TEST_F(MainWindowTest, PasteIntoNodesAddsTheirComponentRowsAndMovesExtents) {
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    clipboard().setText("MH1\t400100.000\t200100.000\t12.000\t10.500\r\nmh2\t400150.000\t200130.000\t11.500\t10.000\r\n");
    g.setActiveSheet(1);
    g.setActiveCell(1, 1, 1);
    g.clearSelection(1);
    w.currentSheet = 1;
    w.Mnu_Grid_Click(gMnuGridPaste);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(g.text(1, 1, 2), "mh2");
    EXPECT_GE(FindNodeCompRow(g, "MH1"), 1);
    EXPECT_EQ(g.text(3, gColNodeCompId, FindNodeCompRow(g, "MH2")), "MH2");  // the ID upper-cased
    EXPECT_EQ(g.text(1, gColNodeDepth, 1), "1.500");  // the paste finished: Depth = Cover - Invert
    // The extents are widened by the pasted nodes.
    EXPECT_DOUBLE_EQ(gNetworkMaxX, 400150);
    EXPECT_DOUBLE_EQ(gNetworkMaxY, 200130);
}

// Rows pasted over the Nodes sheet, or a level pasted into it, reach the
// pipes at those nodes as a typed value does: the Pipes and component sheets
// are then those of a whole recalculation. MH03 (400080, 200012, invert
// 10.3) <- MH02 moved from (400040, 200005) to (400040, 200045) with its
// invert raised to 10.7: between the centres along the fall,
// sqrt(40² + 33² + 0.4²) = 51.857; then its invert alone raised to 10.8,
// sqrt(40² + 33² + 0.5²) = 51.858.
TEST_F(MainWindowTest, PastedNodesReachTheirPipes) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t r = FindNodeRow(g, "MH02");
    std::int32_t p = 0;
    for (std::int32_t i = 1; i <= g.dataRowCnt(2); ++i)
        if (g.text(2, gColPipeUpId, i) == "MH02" && g.text(2, gColPipeDownId, i) == "MH03") p = i;
    ASSERT_GT(r, 0);
    ASSERT_GT(p, 0);
    ASSERT_EQ(g.text(2, gColPipeUpOutlet, p), "10.600");
    const auto sheets = [&g] { return DependentSheets(g); };
    const struct {
        const char *name, *clip;
        std::int32_t col;
        const char *upOutlet, *length;
    } cases[] = {
        {"a whole row", "MH02\t400040.000\t200045.000\t12.300\t10.700\r\n", 1, "10.700", "51.857"},
        {"an invert", "10.800\r\n", gColNodeInvertLevel, "10.800", "51.858"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clipboard().setText(c.clip);
        g.setActiveSheet(1);
        g.setActiveCell(1, c.col, r);
        g.clearSelection(1);
        w.currentSheet = 1;
        w.Mnu_Grid_Click(gMnuGridPaste);
        EXPECT_EQ(g.text(2, gColPipeUpOutlet, p), c.upOutlet);
        EXPECT_EQ(g.text(2, gColPipeLength, p), c.length);
        const std::vector<std::string> pasted = sheets();
        RecalcAllSheets(g);
        EXPECT_EQ(pasted, sheets());
    }
}

// A level pasted into a node's row marks the cell it reached, and no other:
// MH02's Cover Angle, typed as "NE" and marked orange as no angle, keeps its
// mark when a new invert is pasted beside it. The pasted invert, over a cell
// marked for the text it held before, is a number on white.
TEST_F(MainWindowTest, APasteIntoANodeRowKeepsTheMarksOfTheCellsItDidNotReach) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t r = FindNodeRow(g, "MH02");
    ASSERT_GT(r, 0);
    g.setText(1, gColNodeCoverAngle, r, "NE");
    g.setBackColor(1, CellRange::cell(gColNodeCoverAngle, r), kCellOrange);
    g.setBackColor(1, CellRange::cell(gColNodeInvertLevel, r), kCellOrange);
    g.setBackColor(1, CellRange::cell(gColNodeId, r), kCellOrange);
    clipboard().setText("10.800\r\n");
    g.setActiveSheet(1);
    g.setActiveCell(1, gColNodeInvertLevel, r);
    g.clearSelection(1);
    w.currentSheet = 1;
    w.Mnu_Grid_Click(gMnuGridPaste);
    EXPECT_EQ(g.text(1, gColNodeInvertLevel, r), "10.800");
    EXPECT_EQ(g.backColor(1, gColNodeInvertLevel, r), kCellWhite);
    EXPECT_EQ(g.text(1, gColNodeCoverAngle, r), "NE");
    EXPECT_EQ(g.backColor(1, gColNodeCoverAngle, r), kCellOrange);
    // The ID check clears its own cell: MH02 is held by no other row.
    EXPECT_EQ(g.text(1, gColNodeId, r), "MH02");
    EXPECT_EQ(g.backColor(1, gColNodeId, r), kCellWhite);
}

TEST_F(MainWindowTest, CutClearAndRowCommandsMarkTheNetworkChanged) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    g.setActiveSheet(1);
    w.currentSheet = 1;
    for (std::int16_t item :
         {gMnuGridCut, gMnuGridAddRow, gMnuGridInsertRow, gMnuGridDeleteRow, gMnuGridClear, gMnuGridPaste}) {
        clipboard().setText("12.250\r\n");
        g.setActiveCell(1, gColNodeCoverLevel, 3);
        g.clearSelection(1);
        gNetworkModified = false;
        w.Mnu_Grid_Click(item);
        EXPECT_TRUE(gNetworkModified) << item;
    }
    // Add Row and Insert Row do nothing on the Node Components sheet.
    ui->pushAnswer(vbNo);  // the rows the commands left are not saved
    w.OpenNetworkFile(sample);
    g.setActiveSheet(3);
    w.currentSheet = 3;
    const std::int32_t rows = g.maxRows(3);
    gNetworkModified = false;
    w.Mnu_Grid_Click(gMnuGridAddRow);
    w.Mnu_Grid_Click(gMnuGridInsertRow);
    EXPECT_EQ(g.maxRows(3), rows);
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(MainWindowTest, FillDown) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    g.setActiveSheet(1);
    // The rotation of the first node filled down rows 1 to 4: the rectangular
    // nodes take it, the circular ones (no width) are emptied.
    g.setText(1, gColNodeRotation, 1, "0.5");
    g.setSelection(1, CellRange::block(gColNodeRotation, 1, gColNodeRotation, 4));
    gNetworkModified = false;
    w.Mnu_Edit_Click(gMnuEditFillDown);
    for (std::int32_t row = 2; row <= 4; ++row) {
        const bool rectangular = GetManholeWidth(g.text(1, gColNodeType, row)) > 0;
        EXPECT_EQ(g.text(1, gColNodeRotation, row), rectangular ? "0.5" : "") << row;
    }
    EXPECT_EQ(gNetworkModified, GetManholeWidth(g.text(1, gColNodeType, 2)) > 0 ||
                                     GetManholeWidth(g.text(1, gColNodeType, 3)) > 0 ||
                                     GetManholeWidth(g.text(1, gColNodeType, 4)) > 0);
    // The cover levels filled down: a change, marked.
    g.setSelection(1, CellRange::block(gColNodeCoverLevel, 1, gColNodeCoverLevel, 3));
    gNetworkModified = false;
    w.Mnu_Edit_Click(gMnuEditFillDown);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, 3), g.text(1, gColNodeCoverLevel, 1));
    EXPECT_TRUE(gNetworkModified);
    // A single cell writes nothing.
    g.clearSelection(1);
    const std::string before = g.text(1, gColNodeCoverLevel, 5);
    gNetworkModified = false;
    w.Mnu_Edit_Click(gMnuEditFillDown);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, 5), before);
    EXPECT_FALSE(gNetworkModified);
}


// Fill Down passes over a row with no ID, whatever else it holds; on the
// Pipe Components sheet the pieces filled down come off each pipe's make-up
// at once: two 2.5 m pieces, 5.000 less.
TEST_F(MainWindowTest, FillDownPassesOverRowsWithoutAnIdAndWorksOutTheMakeUp) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t last = g.dataRowCnt(1);
    g.setMaxRows(1, last + 1);
    g.setText(1, gColNodeEasting, last + 1, "400300.000");  // a row begun, no ID yet
    g.setActiveSheet(1);
    g.setSelection(1, CellRange::block(gColNodeCoverLevel, last - 1, gColNodeCoverLevel, last + 1));
    const std::string cover = g.text(1, gColNodeCoverLevel, last - 1);
    w.Mnu_Edit_Click(gMnuEditFillDown);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, last), cover);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, last + 1), "");

    const std::int32_t pieces = gColsPipeCompItems[2];
    ASSERT_GE(g.dataRowCnt(4), 2);
    const double before = std::stod(g.text(4, gColPipeCompMakeUp, 2));
    g.setText(4, pieces, 1, "2");
    g.setActiveSheet(4);
    g.setSelection(4, CellRange::block(pieces, 1, pieces, 2));
    w.Mnu_Edit_Click(gMnuEditFillDown);
    EXPECT_EQ(g.text(4, pieces, 2), "2");
    EXPECT_NEAR(std::stod(g.text(4, gColPipeCompMakeUp, 2)), before - 5.0, 0.0005);
}

// Cells filled down the Nodes or the Pipes sheet, or pasted into the Pipes
// sheet, reach every sheet that depends on them, as typed values do: the
// sheets are then those of a whole recalculation (an easting filled down
// moves nodes and so the pipes' lengths and make-up; a pipe type changes the
// pipes' components).
TEST_F(MainWindowTest, CellsFilledDownOrPastedReachTheComponentSheets) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const auto sheets = [&g] { return DependentSheets(g); };
    const struct {
        const char* name;
        int sheet;
        std::int32_t col, first, last;
    } cases[] = {
        {"eastings of three nodes", 1, gColNodeEasting, 2, 4},
        {"types of three pipes", 2, gColPipeType, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = sheets();
        g.setActiveSheet(c.sheet);
        g.setSelection(c.sheet, CellRange::block(c.col, c.first, c.col, c.last));
        w.Mnu_Edit_Click(gMnuEditFillDown);
        const std::vector<std::string> filled = sheets();
        EXPECT_NE(filled, before);
        RecalcAllSheets(g);
        EXPECT_EQ(filled, sheets());
    }
    // Pipe types pasted over the Pipes sheet likewise.
    const std::vector<std::string> before = sheets();
    clipboard().setText("P150\r\nP150\r\n");
    g.setActiveSheet(2);
    g.setActiveCell(2, gColPipeType, 4);
    g.clearSelection(2);
    w.currentSheet = 2;
    w.Mnu_Grid_Click(gMnuGridPaste);
    const std::vector<std::string> pasted = sheets();
    EXPECT_NE(pasted, before);
    RecalcAllSheets(g);
    EXPECT_EQ(pasted, sheets());
}


// A level pasted into a main pipe reaches the junction pipe on it, as a
// typed one does: in the sample the pipe from MH12 joins MH06~MH05 20 m from
// MH05 at 9.540, and an inlet level of 9.450 pasted into MH06~MH05 moves
// that junction's level, its length and its make-up to what a whole
// recalculation (the one opening the network again makes) gives them; cut
// again, the junction is back at 9.540.
TEST_F(MainWindowTest, ALevelPastedIntoAMainPipeReachesItsJunctionPipe) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t main = FindPipeRowByGuid(g, "{3C1E5A00-0000-4000-8000-000000000506}");  // MH06~MH05
    const std::int32_t junction = FindPipeRowByGuid(g, "{3C1E5A00-0000-4000-8000-000000000011}");
    ASSERT_GT(main, 0);
    ASSERT_GT(junction, 0);
    ASSERT_EQ(g.text(2, gColPipeConnectsTo, junction), g.text(2, gColPipeGuid, main));
    ASSERT_EQ(g.text(2, 3, junction), "9.540");
    clipboard().setText("9.450\r\n");
    g.setActiveSheet(2);
    w.currentSheet = 2;
    g.setActiveCell(2, 3, main);
    g.clearSelection(2);
    w.Mnu_Grid_Click(gMnuGridPaste);
    ASSERT_EQ(g.text(2, 3, main), "9.450");
    const std::vector<std::string> pasted = DependentSheets(g);
    const std::string junctionLevel = g.text(2, 3, junction);
    RecalcAllSheets(g);
    EXPECT_NE(g.text(2, 3, junction), "9.540");
    EXPECT_EQ(junctionLevel, g.text(2, 3, junction));
    EXPECT_EQ(pasted, DependentSheets(g));
    // Cut again, the junction goes back to the level it had.
    g.setActiveCell(2, 3, main);
    g.setSelection(2, CellRange::cell(3, main));
    w.Mnu_Grid_Click(gMnuGridCut);
    ASSERT_EQ(g.text(2, 3, main), "");
    EXPECT_EQ(g.text(2, 3, junction), "9.540");
    const std::vector<std::string> cut = DependentSheets(g);
    RecalcAllSheets(g);
    EXPECT_EQ(cut, DependentSheets(g));
}

// Cells cut or cleared on any sheet, and counts pasted into either component
// sheet, reach every sheet that depends on them, as typed values do: the
// sheets are then those of a whole recalculation. In the sample, MH03~MH02
// has a make-up of 39.409 and MH02 one of 1.435. Three 2.5 m pieces pasted
// leave 39.409 - 3 x 2.5 = 31.909; MH03's type cut takes its 1.200 chamber
// away, so the pipe runs to its centre, 0.600 further: 40.009; two 0.150
// rings in MH02 leave 1.435 - 0.300 = 1.135, and cut, 1.435 again.
TEST_F(MainWindowTest, CellsCutClearedOrPastedReachEveryDependentSheet) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t mh02 = FindNodeCompRow(g, "MH02");
    const std::int32_t pipe = FindPipeCompRow(g, "{3C1E5A00-0000-4000-8000-000000000002}");  // MH03~MH02
    ASSERT_EQ(g.text(4, gColPipeCompDownUp, pipe), "MH03~MH02");
    ASSERT_EQ(g.text(4, gColPipeCompMakeUp, pipe), "39.409");
    ASSERT_EQ(g.text(3, gColNodeCompMakeUp, mh02), "1.435");
    const std::int32_t ring = gColsNodeCompChamberRings[0];  // 0.150
    const std::int32_t pieces = gColsPipeCompItems[2];       // 2.5, a count
    const std::int32_t mh03 = FindNodeRow(g, "MH03");
    const std::int32_t pipeRow = FindPipeRowByGuid(g, "{3C1E5A00-0000-4000-8000-000000000002}");
    const struct {
        const char* name;
        std::int16_t item;
        int sheet;
        std::int32_t col, row;
        const char* clip;  // for Paste
        int checkSheet;
        std::int32_t checkCol, checkRow;
        const char* want;
    } cases[] = {
        {"three pieces pasted", gMnuGridPaste, 4, pieces, pipe, "3\r\n", 4, gColPipeCompMakeUp, pipe, "31.909"},
        {"a node's type cut", gMnuGridCut, 1, gColNodeType, mh03, nullptr, 4, gColPipeCompMakeUp, pipe, "40.009"},
        {"a node's type cleared", gMnuGridClear, 1, gColNodeType, mh03, nullptr, 4, gColPipeCompMakeUp, pipe, "40.009"},
        {"a pipe's type cut", gMnuGridCut, 2, gColPipeType, pipeRow, nullptr, 4, gColPipeCompType, pipe, ""},
        {"a pipe's type cleared", gMnuGridClear, 2, gColPipeType, pipeRow, nullptr, 4, gColPipeCompType, pipe, ""},
        {"rings cut", gMnuGridCut, 3, ring, mh02, nullptr, 3, gColNodeCompMakeUp, mh02, "1.435"},
        {"rings cleared", gMnuGridClear, 3, ring, mh02, nullptr, 3, gColNodeCompMakeUp, mh02, "1.435"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->pushAnswer(vbNo);  // the last case's edits are not saved
        w.OpenNetworkFile(sample);
        if (c.sheet == 3) {
            g.setText(3, ring, mh02, "2");
            RecalcRow(g, 3, mh02);
            ASSERT_EQ(g.text(3, gColNodeCompMakeUp, mh02), "1.135");
        }
        g.setActiveSheet(c.sheet);
        w.currentSheet = c.sheet;
        g.setActiveCell(c.sheet, c.col, c.row);
        if (c.clip) {
            clipboard().setText(c.clip);
            g.clearSelection(c.sheet);
        } else {
            g.setSelection(c.sheet, CellRange::cell(c.col, c.row));
        }
        w.Mnu_Grid_Click(c.item);
        EXPECT_EQ(std::string(g.text(c.checkSheet, c.checkCol, c.checkRow)), c.want);
        const std::vector<std::string> edited = DependentSheets(g);
        RecalcAllSheets(g);
        EXPECT_EQ(edited, DependentSheets(g));
    }
}


// Rows deleted from each sheet by their selection: the rows chosen go and
// the rows below move up; the sheets that follow are then those of a whole
// recalculation; the Pipes sheet keeps its worked-out columns locked and the
// Node Components sheet its read-only ID and Type.
TEST_F(MainWindowTest, DeleteRowTakesTheSelectedRowsAndTheSheetsFollow) {
    const struct {
        const char* name;
        int sheet;
        std::int32_t first, last;
        const char* firstAfter;  // column 1 of the first row chosen, afterwards
    } cases[] = {
        {"two nodes", 1, 3, 4, "MH05"},          // MH03 and MH04 go
        {"one node", 1, 13, 13, "SW02"},         // SW01 goes
        {"two pipes", 2, 2, 3, "MH05"},          // MH03~MH02 and MH04~MH03 go
        {"one node's components", 3, 2, 2, ""},  // checked by ID below
    };
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t rows = g.dataRowCnt(c.sheet);
        const std::string below = g.text(c.sheet, 1, c.last + 1);
        const std::string above = g.text(c.sheet, 1, c.first - 1 > 0 ? c.first - 1 : 1);
        std::vector<std::string> gone;
        for (std::int32_t r = c.first; r <= c.last; ++r) gone.push_back(g.text(c.sheet, 1, r));
        g.setActiveSheet(c.sheet);
        w.currentSheet = c.sheet;
        g.setActiveCell(c.sheet, 2, c.first);
        g.setSelection(c.sheet, CellRange::rows(c.first, c.last));
        w.Mnu_Grid_Click(gMnuGridDeleteRow);
        EXPECT_EQ(g.dataRowCnt(c.sheet), rows - (c.last - c.first + 1));
        EXPECT_EQ(g.text(c.sheet, 1, c.first), below);
        if (*c.firstAfter) {
            EXPECT_EQ(g.text(c.sheet, 1, c.first), c.firstAfter);
        }
        if (c.first > 1) {
            EXPECT_EQ(g.text(c.sheet, 1, c.first - 1), above);
        }
        if (c.sheet == 1) {
            // The nodes' component rows went with them.
            for (const std::string& id : gone) EXPECT_LT(FindNodeCompRow(g, id), 1) << id;
        }
        // The worked-out cells stay out of the user's reach.
        const std::int32_t last = g.dataRowCnt(2);
        EXPECT_FALSE(g.editable(2, gColPipeGradient, last));
        EXPECT_FALSE(g.editable(2, gColPipeLength, last));
        EXPECT_FALSE(g.editable(3, gColNodeCompId, 1));
        EXPECT_FALSE(g.editable(3, gColNodeCompType, g.dataRowCnt(3)));
        // (A Node Components row deleted while its node stays is made
        // again by a whole recalculation: that sheet is left as it is.)
        if (c.sheet != 3) {
            const std::vector<std::string> edited = DependentSheets(g);
            RecalcAllSheets(g);
            EXPECT_EQ(edited, DependentSheets(g));
        }
        // The sample again for the next case, the rows deleted not saved.
        ui->pushAnswer(vbNo);
        w.OpenNetworkFile(sample);
        ui->clearEvents();
    }
}


// Insert Row puts as many empty rows above the selection as are selected;
// the rows from there on move down with all they hold.
TEST_F(MainWindowTest, InsertRowPutsEmptyRowsAboveTheSelection) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const struct {
        const char* name;
        int sheet;
        std::int32_t first, last;
        const char* moved;  // column 1 of the first row selected
    } cases[] = {
        {"two node rows", 1, 5, 6, "MH05"},
        {"one pipe row", 2, 3, 3, "MH04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(g.text(c.sheet, 1, c.first), c.moved);
        const std::int32_t rows = g.maxRows(c.sheet), count = c.last - c.first + 1;
        const std::string cover = g.text(c.sheet, 4, c.first), next = g.text(c.sheet, 1, c.first + 1);
        g.setActiveSheet(c.sheet);
        w.currentSheet = c.sheet;
        g.setActiveCell(c.sheet, 1, c.first);
        g.setSelection(c.sheet, CellRange::rows(c.first, c.last));
        w.Mnu_Grid_Click(gMnuGridInsertRow);
        EXPECT_EQ(g.maxRows(c.sheet), rows + count);
        for (std::int32_t r = c.first; r <= c.last; ++r)
            for (std::int32_t col = 1; col <= 6; ++col) EXPECT_EQ(g.text(c.sheet, col, r), "") << r << " " << col;
        EXPECT_EQ(g.text(c.sheet, 1, c.first + count), c.moved);
        EXPECT_EQ(g.text(c.sheet, 4, c.first + count), cover);
        EXPECT_EQ(g.text(c.sheet, 1, c.first + count + 1), next);
        EXPECT_EQ(g.text(c.sheet, 1, c.first - 1), c.sheet == 1 ? "MH04" : "MH03");
    }
}

// A node row pasted over itself with a new cover level (12.500 over the
// invert of 10.900: depth 1.600) keeps its one Node Components row.
TEST_F(MainWindowTest, ANodePastedOverItsOwnRowKeepsItsOneComponentsRow) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    ASSERT_EQ(FindNodeCompRow(g, "MH01"), 1);
    const std::int32_t components = g.dataRowCnt(3);
    clipboard().setText("MH01\t400000.000\t200000.000\t12.500\t10.900\r\n");
    g.setActiveSheet(1);
    w.currentSheet = 1;
    g.setActiveCell(1, 1, 1);
    g.clearSelection(1);
    w.Mnu_Grid_Click(gMnuGridPaste);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, 1), "12.500");
    EXPECT_EQ(g.text(1, gColNodeDepth, 1), "1.600");
    EXPECT_EQ(g.dataRowCnt(3), components);
    int held = 0;
    for (std::int32_t r = 1; r <= g.maxRows(3); ++r) held += g.text(3, gColNodeCompId, r) == "MH01";
    EXPECT_EQ(held, 1);
}

// Cover levels pasted down from the last node of the sample past its end:
// the row the block adds below holds a level but no node (no ID, no
// position), so it gets no Node Components row; the node above keeps its
// one row.
TEST_F(MainWindowTest, ARowPastedWithoutANodeGetsNoComponentsRow) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t last = g.dataRowCnt(1);
    const std::string id = g.text(1, gColNodeId, last).str();
    ASSERT_FALSE(id.empty());
    const std::int32_t components = g.dataRowCnt(3);
    clipboard().setText("12.500\r\n11.800\r\n");
    g.setActiveSheet(1);
    w.currentSheet = 1;
    g.setActiveCell(1, gColNodeCoverLevel, last);
    g.clearSelection(1);
    w.Mnu_Grid_Click(gMnuGridPaste);
    ASSERT_EQ(g.text(1, gColNodeCoverLevel, last + 1), "11.800");
    EXPECT_EQ(g.text(1, gColNodeId, last + 1), "");
    EXPECT_EQ(g.dataRowCnt(3), components);
    int withoutId = 0, held = 0;
    for (std::int32_t r = 1; r <= g.dataRowCnt(3); ++r) {
        withoutId += g.text(3, gColNodeCompId, r).empty();
        held += g.text(3, gColNodeCompId, r) == id;
    }
    EXPECT_EQ(withoutId, 0);
    EXPECT_EQ(held, 1);
}

// A cover level pasted with a decimal comma over MH01's (12.400 over its
// invert of 10.900 in the sample) is no number: it is kept as pasted and
// marked orange, MH01's depth stays 1.500 (never 12 - 10.9 = 1.100), and
// no window opens.
TEST_F(MainWindowTest, ACoverLevelPastedWithACommaIsKeptAndMarked) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    ASSERT_EQ(FindNodeRow(g, "MH01"), 1);
    ASSERT_EQ(g.text(1, gColNodeDepth, 1), "1.500");
    clipboard().setText("12,5\r\n");
    g.setActiveSheet(1);
    w.currentSheet = 1;
    g.setActiveCell(1, gColNodeCoverLevel, 1);
    g.clearSelection(1);
    w.Mnu_Grid_Click(gMnuGridPaste);
    EXPECT_EQ(g.text(1, gColNodeCoverLevel, 1), "12,5");
    EXPECT_EQ(g.backColor(1, gColNodeCoverLevel, 1), kCellOrange);
    EXPECT_EQ(g.text(1, gColNodeDepth, 1), "1.500");
    EXPECT_TRUE(ui->boxes().empty());
}

// Edit > Auto-calculate selected range on the Node Components sheet fills
// the chamber rings of MH02 from its make-up of 1.435: a ring of 1.000, one
// of 0.250 and one of 0.150, leaving 0.035; on the Pipe Components sheet
// the pipes' pieces. On the Nodes sheet the command leaves both alone.
TEST_F(MainWindowTest, AutoCalculateFillsTheRingsOnlyOnTheComponentSheet) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t mh02 = FindNodeCompRow(g, "MH02");
    ASSERT_EQ(g.text(3, gColNodeCompMakeUp, mh02), "1.435");
    const CellRange rings =
        CellRange::block(gColsNodeCompChamberRings.front(), mh02, gColsNodeCompChamberRings.back(), mh02);
    const auto ringCounts = [&] {
        std::vector<std::string> out;
        for (std::int32_t c : gColsNodeCompChamberRings) out.push_back(g.text(3, c, mh02));
        return out;
    };
    const std::vector<std::string> none = ringCounts();
    // MH03~MH02's make-up of 39.409 takes fifteen 2.5 m pieces, leaving 1.909.
    const std::int32_t pipe = FindPipeCompRow(g, "{3C1E5A00-0000-4000-8000-000000000002}");
    ASSERT_EQ(g.text(4, gColPipeCompMakeUp, pipe), "39.409");
    const std::int32_t pieces = gColsPipeCompItems[2];
    g.setActiveSheet(1);
    g.setSelection(1, rings);
    g.setSelection(3, rings);
    g.setSelection(4, CellRange::cell(pieces, pipe));
    w.Mnu_Edit_Click(gMnuEditAutoCalcRange);
    EXPECT_EQ(ringCounts(), none);
    EXPECT_EQ(g.text(4, pieces, pipe), "");
    EXPECT_EQ(g.text(4, gColPipeCompMakeUp, pipe), "39.409");
    g.setActiveSheet(3);
    w.Mnu_Edit_Click(gMnuEditAutoCalcRange);
    // 0.150, 0.250, 0.500, 0.750, 1.000
    EXPECT_EQ(ringCounts(), (std::vector<std::string>{"1", "1", "", "", "1"}));
    EXPECT_EQ(g.text(3, gColNodeCompMakeUp, mh02), "0.035");
    EXPECT_EQ(g.text(4, pieces, pipe), "");
    g.setActiveSheet(4);
    w.Mnu_Edit_Click(gMnuEditAutoCalcRange);
    EXPECT_EQ(g.text(4, pieces, pipe), "15");
    EXPECT_EQ(g.text(4, gColPipeCompMakeUp, pipe), "1.909");
}


// The Show, Draw and Tools commands that hand over to the plan's windows. A
// redraw while the junction wizard or the live section is up gives their
// tool back only when no other tool is on; Draw > Redraw is the Show menu's
// redraw and drops the tool ticks; Re-Calc Active Worksheet redraws; the
// information windows are shown and put away by their items, which carry
// the tick; Tools > Cross Section stops the section tool that is on, and
// starts it when none is.
TEST_F(MainWindowTest, ShowDrawAndToolsHandTheirWindowsOver) {
    MainWindow& w = startWithSample();
    int redraws = 0, shiftShown = 0, shiftHidden = 0, infoShown = 0, starts = 0, stops = 0;
    bool wizard = false, section = false;
    gCommands.redrawPlan = [&](MainWindowState&, double, double, double, double) { ++redraws; };
    gCommands.junctionWizardShowing = [&] { return wizard; };
    gCommands.crossSectionShowing = [&] { return section; };
    gCommands.showShiftInfoDialog = [&](MainWindowState&) { ++shiftShown; };
    gCommands.hideShiftInfoDialog = [&](MainWindowState&) { ++shiftHidden; };
    gCommands.showInfoDialog = [&](MainWindowState&) { ++infoShown; };
    gCommands.startCrossSection = [&](MainWindowState&) { ++starts; };
    gCommands.stopCrossSection = [&](MainWindowState&) { ++stops; };
    const struct {
        const char* name;
        bool wizard, section;
        int modeBefore, modeAfter;
    } redrawn[] = {
        {"nothing up", false, false, 0, 0},
        {"the wizard up, no tool", true, false, 0, 108},
        {"the wizard up, another tool on", true, false, 5, 5},
        {"the section up, no tool", false, true, 0, 21},
        {"the section up, another tool on", false, true, 7, 7},
    };
    for (const auto& c : redrawn) {
        SCOPED_TRACE(c.name);
        wizard = c.wizard;
        section = c.section;
        w.toolbarMode = c.modeBefore;
        w.menus.setChecked(Menu::Draw, gMnuDrawAddNode, true);
        redraws = 0;
        w.MenuClick(Menu::Draw, gMnuDrawRedraw);
        EXPECT_EQ(redraws, 1);
        EXPECT_EQ(w.toolbarMode, c.modeAfter);
        EXPECT_FALSE(w.menus.checked(Menu::Draw, gMnuDrawAddNode));
    }
    wizard = section = false;
    w.toolbarMode = 0;
    redraws = 0;
    w.MenuClick(Menu::Edit, gMnuEditRecalcSheet);
    EXPECT_EQ(redraws, 1);

    // Show > Shift Info and Show > Info: shown with a tick, then put away.
    w.MenuClick(Menu::Show, gMnuShowShiftInfo);
    EXPECT_EQ(shiftShown, 1);
    EXPECT_TRUE(w.menus.checked(Menu::Show, gMnuShowShiftInfo));
    w.MenuClick(Menu::Show, gMnuShowShiftInfo);
    EXPECT_EQ(shiftHidden, 1);
    EXPECT_FALSE(w.menus.checked(Menu::Show, gMnuShowShiftInfo));
    w.MenuClick(Menu::Show, gMnuShowInfo);
    EXPECT_EQ(infoShown, 1);
    EXPECT_TRUE(w.menus.checked(Menu::Show, gMnuShowInfo));
    w.MenuClick(Menu::Show, gMnuShowInfo);  // (no window of its own to close)
    EXPECT_FALSE(w.menus.checked(Menu::Show, gMnuShowInfo));
    EXPECT_EQ(infoShown, 1);
    // With the info window open, the ticked item closes it; its closing
    // takes the tick away.
    int infoClosed = 0;
    gCommands.closeInfoDialog = [&](MainWindowState& main) {
        ++infoClosed;
        main.menus.setChecked(Menu::Show, gMnuShowInfo, false);
    };
    w.MenuClick(Menu::Show, gMnuShowInfo);
    EXPECT_EQ(infoShown, 2);
    EXPECT_EQ(infoClosed, 0);
    w.MenuClick(Menu::Show, gMnuShowInfo);
    EXPECT_EQ(infoClosed, 1);
    EXPECT_EQ(infoShown, 2);
    EXPECT_FALSE(w.menus.checked(Menu::Show, gMnuShowInfo));
    gCommands.closeInfoDialog = nullptr;

    // Tools > Cross Section with the section tool on, then with none.
    w.toolbarMode = 21;
    w.MenuClick(Menu::Tools, gMnuToolsCrossSection);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(w.toolbarMode, 0);
    w.MenuClick(Menu::Tools, gMnuToolsCrossSection);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}


// The pop-up's commands that open a window of another part, each reached
// from the pop-up and from its Edit or Draw item: each runs its own command
// once, and the column commands hear which of the three was chosen.
TEST_F(MainWindowTest, ThePopUpsWindowCommandsEachRunTheirOwn) {
    MainWindow& w = startWithSample();
    std::map<std::string, int> ran;
    int columnIndex = 0;
    gCommands.findReplace = [&](MainWindowState&) { ++ran["find"]; };
    gCommands.centreOnNode = [&](MainWindowState&) { ++ran["centre"]; };
    gCommands.editJunction = [&](MainWindowState&) { ++ran["junction"]; };
    gCommands.editNodeRotation = [&](MainWindowState&) { ++ran["rotation"]; };
    gCommands.swapPipeNodes = [&](MainWindowState&) { ++ran["swap"]; };
    gCommands.editPipe = [&](MainWindowState&) { ++ran["pipe"]; };
    gCommands.editComponentsColumn = [&](MainWindowState&, int index) {
        ++ran["column"];
        columnIndex = index;
    };
    gCommands.closeJunctionWizard = [&] { ++ran["close wizard"]; };
    gCommands.toolbarButtonClick = [&](MainWindowState&, int, const std::string& key) { ++ran["button " + key]; };
    const struct {
        const char* name;
        Menu menu;
        std::int16_t index;
        std::vector<std::string> runs;
    } cases[] = {
        {"Find & Replace", Menu::Grid, gMnuGridFindReplace, {"find"}},
        {"Edit > Find & Replace", Menu::Edit, gMnuEditFindReplace, {"find"}},
        {"Centre On Node", Menu::Grid, gMnuGridCentreOnNode, {"centre"}},
        {"Draw > Center On Node", Menu::Draw, gMnuDrawCentreOnNode, {"centre"}},
        {"Edit Junction", Menu::Grid, gMnuGridEditJunction, {"junction"}},
        {"Node Rotation", Menu::Grid, gMnuGridNodeRotation, {"rotation"}},
        {"Edit > Node Rotation", Menu::Edit, gMnuEditNodeRotation, {"rotation"}},
        {"Swap Pipe Nodes", Menu::Grid, gMnuGridSwapPipeNodes, {"swap"}},
        {"Pipe Details", Menu::Grid, gMnuGridPipeDetails, {"pipe"}},
        {"Add Column", Menu::Grid, gMnuGridAddColumn, {"column"}},
        {"Delete Column", Menu::Grid, gMnuGridDeleteColumn, {"column"}},
        {"Rename Column", Menu::Grid, gMnuGridRenameColumn, {"column"}},
        {"Draw > Add Junction", Menu::Draw, gMnuDrawAddJunction, {"close wizard", "button juncadd"}},
        {"Cover Position", Menu::Grid, gMnuGridCoverPosition, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        columnIndex = 0;
        w.MenuClick(c.menu, c.index);
        std::map<std::string, int> want;
        for (const std::string& r : c.runs) want[r] = 1;
        EXPECT_EQ(ran, want);
        if (c.runs == std::vector<std::string>{"column"}) {
            EXPECT_EQ(columnIndex, c.index);
        }
    }
    // The Show menu's hidden items act only while the sheet enables them: on
    // the Nodes sheet the node's rotation, on the Pipes sheet the junction.
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        WorksheetGrid().setActiveSheet(sheet);
        w.fpS_SheetChanged(sheet);
        ran.clear();
        w.MenuClick(Menu::Show, gMnuShowNodeRotation);
        w.MenuClick(Menu::Show, gMnuShowEditJunction);
        EXPECT_EQ(ran, (std::map<std::string, int>{{sheet == 1 ? "rotation" : "junction", 1}}));
    }
}

// Shift Selected: the dialog's OK moves the selected nodes by the shift it
// was given (MH12 at 400175, 200052 by 1.5 east and 2 south: 400176.500,
// 200050.000) and redraws; Cancel, or no dialog at all, moves nothing.
TEST_F(MainWindowTest, ShiftSelectedMovesTheNodesOnlyOnOk) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t mh12 = FindNodeRow(g, "MH12");
    gSelectedNodes.add(g, mh12);
    int redraws = 0, asked = 0;
    bool ok = false;
    gCommands.redrawPlan = [&](MainWindowState&, double, double, double, double) { ++redraws; };
    w.MenuClick(Menu::Edit, gMnuEditShiftSelected);  // no dialog
    EXPECT_EQ(g.text(1, gColNodeEasting, mh12), "400175.000");
    gCommands.shiftDialog = [&](MainWindowState& m) {
        ++asked;
        m.shiftSettings.eastShift = 1.5;
        m.shiftSettings.northShift = -2;
        return ok;
    };
    w.MenuClick(Menu::Edit, gMnuEditShiftSelected);  // cancelled
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g.text(1, gColNodeEasting, mh12), "400175.000");
    EXPECT_EQ(redraws, 0);
    ok = true;
    w.MenuClick(Menu::Edit, gMnuEditShiftSelected);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(g.text(1, gColNodeEasting, mh12), "400176.500");
    EXPECT_EQ(g.text(1, gColNodeNorthing, mh12), "200050.000");
    EXPECT_EQ(g.text(1, gColNodeEasting, FindNodeRow(g, "MH11")), "400170.000");
    EXPECT_EQ(redraws, 1);
}

// Re-Calc Active Worksheet works the sheet out from what it holds: a cover
// level put into MH02's cell without its depth (12.500 over 10.600) shows
// its depth of 1.900 after.
TEST_F(MainWindowTest, RecalcActiveWorksheetWorksTheSheetOut) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t mh02 = FindNodeRow(g, "MH02");
    g.setText(1, gColNodeCoverLevel, mh02, "12.500");
    ASSERT_EQ(g.text(1, gColNodeDepth, mh02), "1.700");
    g.setActiveSheet(1);
    w.MenuClick(Menu::Edit, gMnuEditRecalcSheet);
    EXPECT_EQ(g.text(1, gColNodeDepth, mh02), "1.900");
}

// A node's ID cut to be pasted back keeps its Node Components row and what
// the user put there: two 0.150 rings in MH03 (make-up 1.450 - 0.300 =
// 1.150) are still there once the ID is back.
TEST_F(MainWindowTest, ANodeIdCutAndPastedBackKeepsItsComponents) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    const std::int32_t nc = FindNodeCompRow(g, "MH03");
    const std::int32_t ring = gColsNodeCompChamberRings[0];
    g.setText(3, ring, nc, "2");
    RecalcRow(g, 3, nc);
    ASSERT_EQ(g.text(3, gColNodeCompMakeUp, nc), "1.150");
    const std::int32_t row = FindNodeRow(g, "MH03");
    g.setActiveSheet(1);
    w.currentSheet = 1;
    g.setActiveCell(1, gColNodeId, row);
    g.setSelection(1, CellRange::cell(gColNodeId, row));
    w.Mnu_Grid_Click(gMnuGridCut);
    ASSERT_EQ(g.text(1, gColNodeId, row), "");
    EXPECT_EQ(g.text(3, gColNodeCompId, nc), "MH03");
    EXPECT_EQ(g.text(3, ring, nc), "2");
    g.clearSelection(1);
    w.Mnu_Grid_Click(gMnuGridPaste);
    ASSERT_EQ(g.text(1, gColNodeId, row), "MH03");
    const std::int32_t back = FindNodeCompRow(g, "MH03");
    ASSERT_GT(back, 0);
    EXPECT_EQ(g.text(3, ring, back), "2");
    EXPECT_EQ(g.text(3, gColNodeCompMakeUp, back), "1.150");
}

TEST_F(MainWindowTest, RecalcActiveWorksheetMarksTheNetwork) {
    MainWindow& w = startWithSample();
    gNetworkModified = false;
    w.MenuClick(Menu::Edit, gMnuEditRecalcSheet);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_TRUE(ui->boxes().empty());  // no plan drawing yet: the redraw is quietly skipped
}

// ---- Select -------------------------------------------------------------------------------

TEST_F(MainWindowTest, DeleteSelectedAsksAndDeletesTheNodesAndTheirPipes) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    // Nothing selected: nothing shown.
    w.MNU_Select_Click(gMnuSelectDelete);
    EXPECT_TRUE(ui->boxes().empty());
    const std::int32_t pipesBefore = g.dataRowCnt(2);
    gSelectedNodes.add(g, FindNodeRow(g, "MH12"));
    // Cancel: nothing deleted.
    ui->pushAnswer(vbNo);
    w.MNU_Select_Click(gMnuSelectDelete);
    EXPECT_EQ(FindNodeRow(g, "MH12") > 0, true);
    EXPECT_FALSE(gSelectedNodes.empty());
    // Delete.
    ui->pushAnswer(vbYes);
    gNetworkModified = false;
    w.MNU_Select_Click(gMnuSelectDelete);
    EXPECT_LE(FindNodeRow(g, "MH12"), 0);
    EXPECT_EQ(g.dataRowCnt(1), 13);
    EXPECT_LT(g.dataRowCnt(2), pipesBefore);
    EXPECT_TRUE(gSelectedNodes.empty());
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    const auto texts = boxTexts();
    EXPECT_EQ(texts.back(), "Are you sure you want to permanently delete the selected nodes (and any associated pipes)? ");
}

TEST_F(MainWindowTest, AnUntitledNetworkWithPinsExportsNoGeotagReference) {
    MainWindow& w = start();
    test::FakePins pins;
    pins.pins = 2;
    setGeotagPins(&pins);
    Grid& g = WorksheetGrid();
    g.setText(kNodesSheet, gColNodeId, 1, "N1");
    g.setText(kNodesSheet, gColNodeEasting, 1, "100");
    g.setText(kNodesSheet, gColNodeNorthing, 1, "200");
    gSelectedNodes.add(g, 1);
    const std::string net = project + "/untitled-part.pvx";
    ui->pushFile(net);
    w.MNU_Select_Click(gMnuSelectExport);
    ASSERT_TRUE(CheckFileExists(net, false));
    EXPECT_EQ(ProfileString(net, "GEOTAG LIB", "lib", "<none>"), "<none>");
    setGeotagPins(nullptr);
}

TEST_F(MainWindowTest, ExportSelectedAsANetworkFileAndAWorkbook) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    for (const char* id : {"MH01", "MH02", "MH03"}) gSelectedNodes.add(g, FindNodeRow(g, id));
    const std::string net = project + "/part.pvx";
    ui->pushFile(net);
    w.MNU_Select_Click(gMnuSelectExport);
    const std::string text = test::readFileBytes(net);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("Pvx file version 1.85", 0), 0u);
    EXPECT_NE(text.find("\"MH02\""), std::string::npos);
    EXPECT_EQ(text.find("\"MH04\""), std::string::npos);
    EXPECT_EQ(ProfileString(net, "STYLES", "Caption", ""), "Arial,8,0,0");
    EXPECT_EQ(ProfileString(net, "GEOTAG LIB", "lib", "<none>"), "<none>");  // never "Not Found"
    EXPECT_FALSE(gSelectedNodes.empty());
    EXPECT_FALSE(gNetworkModified);

    // The export dialog's choice of a workbook: the save dialog offers .xlsx.
    gCommands.exportSelectionDialog = [](MainWindowState&, bool, const std::string&, Grid&) { return 2; };
    const std::string book = project + "/part.xlsx";
    ui->pushFile(book);
    w.MNU_Select_Click(gMnuSelectExport);
    const std::string bytes = test::readFileBytes(book);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip: an Excel workbook
    const auto boxes = ui->boxes();
    EXPECT_NE(boxes.back().detail.find("*.xlsx"), std::string::npos);
    EXPECT_EQ(boxes.back().detail.find("*.xls|"), std::string::npos);
    // Cancelled in the save dialog: the export dialog comes back; cancelled
    // there, nothing is written.
    int shown = 0;
    gCommands.exportSelectionDialog = [&](MainWindowState&, bool, const std::string&, Grid&) {
        return ++shown == 1 ? 1 : 0;
    };
    ui->pushFile("");
    w.MNU_Select_Click(gMnuSelectExport);
    EXPECT_EQ(shown, 2);
    // Without the export dialog the save dialog is the only question:
    // cancelled, the command ends and no second save dialog is shown.
    gCommands.exportSelectionDialog = nullptr;
    const std::string second = project + "/second.pvx";
    ui->pushFile("");
    ui->pushFile(second);
    w.MNU_Select_Click(gMnuSelectExport);
    EXPECT_FALSE(CheckFileExists(second, false));
}

// ---- Report ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, ReportsCheckTheirSheetsInOrder) {
    MainWindow& w = start();
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Report, gMnuReportManholeDetails);
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].text, "Nodes tab doesn't have any data.");
    EXPECT_EQ(ui->boxes()[0].title, "Report Missing Data");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Information);

    Grid& g = WorksheetGrid();
    g.setText(1, 1, 1, "MH1");
    g.setText(2, 1, 1, "MH1");
    g.setText(3, 1, 1, "MH1");
    ui->clearEvents();
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Report, gMnuReportMaterials);
    EXPECT_EQ(ui->boxes()[0].text, "Pipe Components tab doesn't have any data.");

    int schedules = 0, kind = 0;
    gCommands.scheduleReport = [&](MainWindowState&, int k) {
        ++schedules;
        kind = k;
    };
    w.MenuClick(Menu::Report, gMnuReportSchedules);
    EXPECT_EQ(schedules, 1);
    EXPECT_EQ(kind, gMnuReportSchedules);
    // Hidden items do nothing; the series builder needs no rows.
    ui->clearEvents();
    w.MenuClick(Menu::Report, gMnuReportPipeFlow);
    EXPECT_TRUE(ui->boxes().empty());
    std::string caption;
    gCommands.pipeSeriesBuilder = [&](MainWindowState&, int, const std::string& c) { caption = c; };
    g.setText(1, 1, 1, "");
    w.MenuClick(Menu::Report, gMnuReportSurfaceWater);
    EXPECT_EQ(caption, "Pipe Series Selection - Surface Water Design");
    w.MenuClick(Menu::Select, gMnuSelectPipeSeries);
    EXPECT_EQ(caption, "Pipe Series Selection - Selecting Nodes");
}

// Each report tests its own sheets, in its own order, and runs only once
// they all hold rows; the clash checks need none.
TEST_F(MainWindowTest, EachReportTestsItsOwnSheetsBeforeItRuns) {
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    std::string ran;
    gCommands.scheduleReport = [&](MainWindowState&, int) { ran = "schedules"; };
    gCommands.measureReport = [&](MainWindowState&, int) { ran = "measure"; };
    gCommands.manholeDetailsReport = [&](MainWindowState&) { ran = "manholes"; };
    gCommands.pipeDetailsReport = [&](MainWindowState&) { ran = "pipes"; };
    gCommands.materialsReport = [&](MainWindowState&) { ran = "materials"; };
    gCommands.clashReport = [&](MainWindowState&) { ran = "clash"; };
    gCommands.backgroundClashReport = [&](MainWindowState&) { ran = "background"; };
    const char* const missing[] = {"", "Nodes tab doesn't have any data.", "Pipes tab doesn't have any data.",
                                   "Node Components tab doesn't have any data.",
                                   "Pipe Components tab doesn't have any data."};
    const auto fill = [&](std::initializer_list<int> sheets) {
        for (int sheet = 1; sheet <= 4; ++sheet) g.setText(sheet, 1, 1, "");
        for (int sheet : sheets) g.setText(sheet, 1, 1, "MH1");
    };
    const struct {
        int index;
        std::vector<int> sheets;
        const char* command;
    } cases[] = {{gMnuReportSchedules, {1, 2}, "schedules"},  {gMnuReportMeasure, {1, 2}, "measure"},
                 {gMnuReportManholeDetails, {1, 3}, "manholes"}, {gMnuReportPipeDetails, {2, 4}, "pipes"},
                 {gMnuReportMaterials, {1, 2, 3, 4}, "materials"}, {gMnuReportClashIntersection, {}, "clash"},
                 {gMnuReportClashBackground, {}, "background"}};
    for (const auto& c : cases) {
        // Only its own sheets hold rows: it runs, with no message.
        fill({});
        for (int sheet : c.sheets) g.setText(sheet, 1, 1, "MH1");
        ran.clear();
        ui->clearEvents();
        w.MenuClick(Menu::Report, c.index);
        EXPECT_EQ(ran, c.command) << c.index;
        EXPECT_TRUE(ui->boxes().empty()) << c.index;
        // Each of its sheets empty in turn, every other sheet with rows: that
        // sheet's message, and nothing runs.
        for (int empty : c.sheets) {
            fill({1, 2, 3, 4});
            g.setText(empty, 1, 1, "");
            ran.clear();
            ui->clearEvents();
            ui->pushAnswer(vbOK);
            w.MenuClick(Menu::Report, c.index);
            EXPECT_TRUE(ran.empty()) << c.index << " sheet " << empty;
            ASSERT_EQ(ui->boxes().size(), 1u) << c.index << " sheet " << empty;
            EXPECT_EQ(ui->boxes()[0].text, missing[empty]) << c.index;
        }
    }
}

// KML and the terrain map each run their own export, into a project folder
// made when it is missing; the AutoCAD items run 2D or 3D alone.
TEST_F(MainWindowTest, EachExportItemRunsItsOwnExport) {
    MainWindow& w = start();
    WorksheetGrid().setText(1, 1, 1, "MH1");
    std::string ran;
    gCommands.exportKml = [&](MainWindowState&) { ran += "kml "; };
    gCommands.exportTerrainMap = [&](MainWindowState&) { ran += "terrain "; };
    gCommands.exportCad2D = [&](MainWindowState&) { ran += "2d "; };
    gCommands.exportCad3D = [&](MainWindowState&) { ran += "3d "; };
    gProjectFolder = dir.file("new site");
    w.Mnu_Export_Click(2);
    EXPECT_EQ(ran, "kml ");
    EXPECT_TRUE(fs::is_directory(gProjectFolder));
    ran.clear();
    w.Mnu_Export_Click(3);
    EXPECT_EQ(ran, "terrain ");
    ran.clear();
    w.Mnu_Autocad_Click(1);
    EXPECT_EQ(ran, "2d ");
    ran.clear();
    w.Mnu_Autocad_Click(2);
    EXPECT_EQ(ran, "3d ");
}

TEST_F(MainWindowTest, ReportWindowsOpenInsideTheMainWindow) {
    MainWindow& w = start();
    view->window = {225, 300, 12000, 8000, kWindowNormal};
    const ReportPlacement p = w.reportPlacement();
    EXPECT_DOUBLE_EQ(p.height, 7500);
    EXPECT_DOUBLE_EQ(p.width, 11500);
    EXPECT_DOUBLE_EQ(p.left, 475);
    EXPECT_DOUBLE_EQ(p.top, 550);
}

// ---- Export, Import, Help, Show Folders ------------------------------------------------------------

TEST_F(MainWindowTest, ExportsStopOnAnEmptyNodesSheetAndLeaveTheCursor) {
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    g.pointers() = GridPointers{2, 3, 4, 3, 4, false};
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Export, 1);  // opening the AutoCAD sub-menu
    EXPECT_EQ(ui->boxes().back().text, "No data in Nodes tab, export aborted.");
    EXPECT_EQ(ui->boxes().back().title, "Export Cancelled");
    EXPECT_EQ(g.pointers().sheet, 2);
    EXPECT_EQ(g.pointers().row, 4);
}

TEST_F(MainWindowTest, ImportTitlesShowsItsSheetFirst) {
    MainWindow& w = start();
    int section = 0;
    gCommands.importComponentTitles = [&](MainWindowState&, int s) { section = s; };
    w.MenuClick(Menu::FileImport, gMnuImportNodeCompTitles);
    EXPECT_EQ(section, 1);
    EXPECT_EQ(WorksheetGrid().activeSheet(), 3);
    EXPECT_EQ(w.currentSheet, 3);
    EXPECT_EQ(WorksheetGrid().activeCol(), 1);
    EXPECT_EQ(WorksheetGrid().activeRow(), 1);
    WorksheetGrid().setActiveCell(4, 3, 5);  // where the cursor last stood on that sheet
    w.currentCol = 3;
    w.currentRow = 5;
    w.MenuClick(Menu::FileImport, gMnuImportPipeCompTitles);
    EXPECT_EQ(WorksheetGrid().activeCol(), 1);
    EXPECT_EQ(WorksheetGrid().activeRow(), 1);
    EXPECT_EQ(w.currentCol, 1);
    EXPECT_EQ(w.currentRow, 1);
    EXPECT_EQ(section, 2);
    EXPECT_EQ(WorksheetGrid().activeSheet(), 4);
}

// The column wizard from File > Import: Import XLS opens it on workbooks,
// Import Other on delimited text; afterwards the sheets are recalculated and
// the Nodes sheet is current, whatever the wizard did.
TEST_F(MainWindowTest, ImportWizardEntriesRecalculateAndShowTheNodes) {
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    const std::vector<MenuItemDef>& items = MenuDefinition(Menu::FileImport).items;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[static_cast<std::size_t>(i)].visible) << items[static_cast<std::size_t>(i)].caption;
        EXPECT_TRUE(items[static_cast<std::size_t>(i)].enabled) << items[static_cast<std::size_t>(i)].caption;
    }
    std::vector<int> modes;
    bool finished = false;
    gCommands.importColumnsWizard = [&](MainWindowState& m, int type) {
        modes.push_back(type);
        gDialogOK = finished;
        if (!finished) return;  // cancelled
        Grid& fps = m.fpS();
        fps.setText(kNodesSheet, gColNodeId, 1, "SV01");
        fps.setText(kNodesSheet, gColNodeCoverLevel, 1, "11.05");
        fps.setText(kNodesSheet, gColNodeInvertLevel, 1, "8.45");
    };
    g.setActiveSheet(3);
    gNetworkModified = false;
    w.MenuClick(Menu::FileImport, gMnuImportXls);
    EXPECT_FALSE(gNetworkModified);  // cancelled: nothing to save
    finished = true;
    w.MenuClick(Menu::FileImport, gMnuImportOther);
    EXPECT_TRUE(gNetworkModified);  // the imported rows are unsaved work
    EXPECT_EQ(modes, (std::vector<int>{2, 1}));
    EXPECT_EQ(g.activeSheet(), 1);
    EXPECT_EQ(w.currentSheet, 1);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeDepth, 1), "2.600");  // recalculated
}

// Import Nodes: the viewer's rows become node rows, then the plan zooms to
// the extents; a viewer closed by Cancel adds nothing.
TEST_F(MainWindowTest, ImportNodesHandsTheViewerRowsToTheNodesSheet) {
    MainWindow& w = start();
    struct Viewer : NodeImportViewer {
        bool isOk = true;
        bool ok() const override { return isOk; }
        std::vector<std::string> GetArrayData(std::string_view title) override {
            if (title == "NODE ID") return {"SV01", "SV02"};
            if (title == "EASTING") return {"400300", "400320"};
            if (title == "NORTHING") return {"200110", "200135"};
            if (title == "COVER LEVEL") return {"11.05", "10.95"};
            if (title == "INVERT LEVEL") return {"8.45", "8.2"};
            return {"", ""};
        }
    };
    bool cancel = false;
    int unloaded = 0;
    struct Counted : Viewer {
        int* gone = nullptr;
        ~Counted() override { ++*gone; }
    };
    gCommands.runNodeImportViewer = [&](MainWindowState&) {
        auto v = std::make_unique<Counted>();
        v->isOk = !cancel;
        v->gone = &unloaded;
        return std::unique_ptr<NodeImportViewer>(std::move(v));
    };
    std::vector<std::string> keys;
    gCommands.toolbarButtonClick = [&](MainWindowState&, int, const std::string& key) { keys.push_back(key); };
    Grid& g = WorksheetGrid();
    cancel = true;
    w.MenuClick(Menu::FileImport, gMnuImportNodes);
    EXPECT_EQ(g.dataRowCnt(kNodesSheet), 0);
    EXPECT_TRUE(keys.empty());
    cancel = false;
    w.MenuClick(Menu::FileImport, gMnuImportNodes);
    EXPECT_EQ(unloaded, 2);
    ASSERT_EQ(g.dataRowCnt(kNodesSheet), 2);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 2), "SV02");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeDepth, 2), "2.750");
    EXPECT_EQ(keys, (std::vector<std::string>{"zoomextents"}));
}

// "Closest GeoPin Data" acts at the last right click on the plan, only while
// the pins are shown and the item is enabled (by the pins there are).
TEST_F(MainWindowTest, ClosestGeopinDataRunsAtTheLastRightClickWhilePinsShow) {
    MainWindow& w = start();
    std::vector<std::pair<double, double>> calls;
    gCommands.closestGeopinData = [&](MainWindowState&, double x, double y) { calls.emplace_back(x, y); };
    gRightClickX = 400010.5;
    gRightClickY = 200020.25;
    struct Case {
        bool enabled, pinsShown;
        std::size_t calls;
    } cases[] = {{true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        w.menus.setEnabled(Menu::Show, gMnuShowClosestGeoPin, c.enabled);
        w.menus.setChecked(Menu::Show, gMnuShowGeotagPins, c.pinsShown);
        w.MenuClick(Menu::Show, gMnuShowClosestGeoPin);
        EXPECT_EQ(calls.size(), c.calls) << c.enabled << c.pinsShown;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair{400010.5, 200020.25}));
}

TEST_F(MainWindowTest, CreateDefaultLibraryNeverOverwrites) {
    MainWindow& w = start();
    const std::string target = project + "/Fresh.ndf";
    ui->pushFile(target);
    w.MenuClick(Menu::Help, 3);
    EXPECT_EQ(test::readFileBytes(target).size(), 37440u);
    // An existing file is refused and the dialog asks again; cancelled there.
    ui->pushFile(target);
    ui->pushAnswer(vbOK);
    ui->pushFile("");
    test::writeFileBytes(target, "mine");
    w.MenuClick(Menu::Help, 3);
    EXPECT_EQ(test::readFileBytes(target), "mine");
}

TEST_F(MainWindowTest, ShowFoldersStartsTheConfiguredProgramWithTheFolderAsOneArgument) {
    MainWindow& w = start();
    // A configured file manager that records its arguments.
    const std::string script = dir.file("fm.sh");
    const std::string log = dir.file("fm.log");
    test::writeFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + log + "'; done\n");
    fs::permissions(script, fs::perms::owner_all);
    writeSetting("fluvanta.ini", "Helper Programs", "file manager", script);
    w.MenuClick(Menu::Showfolder, 2);
    for (int i = 0; i < 100 && test::readFileBytes(log).empty(); ++i) usleep(20000);
    EXPECT_EQ(test::readFileBytes(log), "[" + project + "]\n");  // "Site 1" stays one argument
    // A folder that does not exist: nothing, in silence.
    gProjectFolder = dir.file("gone");
    w.MenuClick(Menu::Showfolder, 2);
    EXPECT_TRUE(ui->boxes().empty());
}

// ---- Show, Tools, Settings ---------------------------------------------------------------------------

TEST_F(MainWindowTest, LayerTogglesAndTheRuler) {
    MainWindow& w = start();
    const bool nodes = w.menus.checked(Menu::Show, gMnuShowNodes);
    w.MenuClick(Menu::Show, gMnuShowNodes);
    EXPECT_EQ(w.menus.checked(Menu::Show, gMnuShowNodes), !nodes);
    EXPECT_EQ(view->menus.checked(Menu::Show, gMnuShowNodes), !nodes);
    w.MenuClick(Menu::Tools, gMnuToolsRuler);
    EXPECT_EQ(w.toolbarMode, 207);
    EXPECT_EQ(view->panelText(kPanelMsg), "Ruler: left-click to select node, right-click to release node. ESC to quit. ");
    EXPECT_TRUE(view->panelPictures["msg"]);
    EXPECT_TRUE(view->rulerBoxVisible);
    w.MenuClick(Menu::Tools, gMnuToolsRuler);
    EXPECT_EQ(w.toolbarMode, 0);
    EXPECT_EQ(view->panelText(kPanelMsg), "");
    EXPECT_FALSE(view->rulerBoxVisible);
}

TEST_F(MainWindowTest, SaveSettingsOnExit) {
    MainWindow& w = start();
    const std::string kyr = settings + "kyr.ini";
    const std::string fluv = settings + "fluvanta.ini";
    // Unticked: no settings file changes at exit.
    const std::string kyrBefore = test::readFileBytes(kyr), fluvBefore = test::readFileBytes(fluv);
    w.Form_Unload();
    EXPECT_EQ(test::readFileBytes(kyr), kyrBefore);
    EXPECT_EQ(test::readFileBytes(fluv), fluvBefore);
    // Ticked: display settings and the exit keys.
    w.MenuClick(Menu::Settings, gMnuSettingsSaveOnExit);
    ASSERT_TRUE(w.menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    gPlotAreaSet = true;
    gPlotOriginX = 400100;
    gPlotRotation = 0.5;
    gTopMargin = 0;
    gLeftMargin = 1440;
    w.Form_Unload();
    EXPECT_EQ(ProfileString(kyr, "when last seen", "operator", ""), "jsmith");
    EXPECT_EQ(ProfileString(kyr, "when last seen", "contract", ""), "P123");
    EXPECT_EQ(ProfileString(kyr, "FLUVANTA Report", "Last Area", ""),
              "400100.000,0.000,0.000,0.5000000000,0.000,0.000,0.000");
    // Sign form: a blank before a number that is not negative (kept by the
    // profile functions as the value's text; read back trimmed).
    EXPECT_NE(test::readFileBytes(kyr).find("left margin= 1440"), std::string::npos);
    EXPECT_NE(test::readFileBytes(kyr).find("top margin= 0"), std::string::npos);
    EXPECT_NE(test::readFileBytes(kyr).find("rotate banner= 0"), std::string::npos);
    EXPECT_EQ(ProfileString(fluv, "FLUVANTA", "showNodes", ""), w.menus.checked(Menu::Show, gMnuShowNodes) ? "1" : "0");
    // The toggle's own state is not saved: the next start reads "savesettings".
    EXPECT_EQ(ProfileString(kyr, "settings", "savesettings", "<none>"), "<none>");
}

// The keys the rest of the suite reads (and the banner file, kept as it is)
// stand in the file as written: whole numbers in sign form, a blank before
// one that is not negative.
TEST_F(MainWindowTest, TheExitKeysForTheRestOfTheSuiteAreWrittenInSignForm) {
    writeSetting("kyr.ini", "settings", "savesettings", "-1");
    MainWindow& w = start();
    ASSERT_TRUE(w.menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    CurrentPrinter().setOrientation(2);  // landscape
    const int paper = CurrentPrinter().PaperSize();
    gBottomMargin = 1440.5f;
    gBannerPosition = 3;
    gRotateBanner = false;
    gBannerFile = project + "/Banners/Client A3.ban";
    w.Form_Unload();
    const std::string kyr = test::readFileBytes(settings + "kyr.ini");
    for (const std::string& line : {std::string("orientation= 2\r\n"), "paper size= " + std::to_string(paper) + "\r\n",
                                   std::string("bottom margin= 1440.5\r\n"), std::string("banner= 3\r\n"),
                                   std::string("rotate banner= 0\r\n"),
                                   "banner file=" + project + "/Banners/Client A3.ban\r\n"})
        EXPECT_NE(kyr.find(line), std::string::npos) << line << " in\n" << kyr;
}

// What one run saves at exit is what the next run starts with: the print
// area and its options, the margins, the banner and the window's place.
TEST_F(MainWindowTest, WhatTheShutDownSavesTheNextStartReadsBack) {
    writeSetting("kyr.ini", "settings", "savesettings", "-1");
    const auto bannerReader = [](const std::string&, BannerFileInfo&) { return false; };
    gCommands.readBannerFile = bannerReader;
    MainWindow& w = start();
    ASSERT_TRUE(w.menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    gPlotAreaSet = true;
    gPlotOriginX = 400100.25;
    gPlotOriginY = 200200.5;
    gPlotScale = 500;
    gPlotRotation = 0.3926990817;  // a little over 22.5 degrees, as written (ten decimals)
    gPlotFarX = 400300.75;
    gPlotFarY = 200350.125;
    gPlotOverlap = 10;
    gPlotOption0 = 1;
    gPlotOption1 = 2;
    gPlotOption2 = 3;
    gPlotOption3 = -4;
    gPlotOption4 = 5;
    gPlotOption5 = 6;
    gTopMargin = 720;
    gBottomMargin = 1440.5f;
    gLeftMargin = 567;
    gRightMargin = 0;
    gBannerPosition = 2;
    gRotateBanner = true;
    view->window = {1200, 900, 16005, 11010, kWindowNormal};
    w.Form_Unload();
    // A ticked flag is written as the suite writes True.
    EXPECT_EQ(ProfileString(settings + "kyr.ini", "COORDED", "rotate banner", ""), "-1");
    EXPECT_EQ(ProfileString(settings + "kyr.ini", "FLUVANTA", "rotate banner", ""), "-1");

    // The next run.
    app.reset();
    view.reset();
    test::ResetProgramState();
    gWinIniPath = dir.file("win.ini");
    gCommands.readBannerFile = bannerReader;
    start();
    EXPECT_TRUE(gPlotAreaSet);
    EXPECT_DOUBLE_EQ(gPlotOriginX, 400100.25);
    EXPECT_DOUBLE_EQ(gPlotOriginY, 200200.5);
    EXPECT_DOUBLE_EQ(gPlotScale, 500);
    EXPECT_DOUBLE_EQ(gPlotRotation, 0.3926990817);
    EXPECT_DOUBLE_EQ(gPlotFarX, 400300.75);
    EXPECT_DOUBLE_EQ(gPlotFarY, 200350.125);
    EXPECT_DOUBLE_EQ(gPlotOverlap, 10);
    EXPECT_EQ(gPlotOption0, 1);
    EXPECT_EQ(gPlotOption1, 2);
    EXPECT_EQ(gPlotOption2, 3);
    EXPECT_EQ(gPlotOption3, -4);
    EXPECT_EQ(gPlotOption4, 5);
    EXPECT_EQ(gPlotOption5, 6);
    EXPECT_FLOAT_EQ(gTopMargin, 720);
    EXPECT_FLOAT_EQ(gBottomMargin, 1440.5f);
    EXPECT_FLOAT_EQ(gLeftMargin, 567);
    EXPECT_FLOAT_EQ(gRightMargin, 0);
    EXPECT_EQ(gBannerPosition, 2);
    EXPECT_TRUE(gRotateBanner);
    EXPECT_DOUBLE_EQ(view->window.left, 1200);
    EXPECT_DOUBLE_EQ(view->window.top, 900);
    EXPECT_DOUBLE_EQ(view->window.width, 16005);
    EXPECT_DOUBLE_EQ(view->window.height, 11010);
}

// A print of one run of the program leaves nothing for a program started
// afresh: the banner texts, plot window and area of a plan print are those
// of a new process.
TEST_F(MainWindowTest, ANewRunStartsWithNoPlanPrintOfTheLast) {
    gDrawingNumber = "DR-1042";
    gDrawingTitleLines = {"Plot 7", "Foul drainage", "Sheet 2"};
    gBannerClient = "Harlow Homes";
    gPlotWindowIndex = 2;
    gPrintableHeightUnits = 185.5;
    gPrintAreaPending = true;
    gPlanPageBusy = true;
    gSelectPrintAreaActive = -1;
    gPrintAreaSet = true;
    gAreaScale = 500;
    gPlotAreaWidth = 277;
    gPlotDialogChoices = [] { return PlotDialogChoices{}; };
    gNoStringScale = true;
    test::ResetProgramState();
    EXPECT_EQ(gDrawingNumber, "");
    EXPECT_EQ(gDrawingTitleLines[0], "");
    EXPECT_EQ(gBannerClient, "");
    EXPECT_EQ(gPlotWindowIndex, 0);
    EXPECT_EQ(gPrintableHeightUnits, 0);
    EXPECT_FALSE(gPrintAreaPending);
    EXPECT_FALSE(gPlanPageBusy);
    EXPECT_EQ(gSelectPrintAreaActive, 0);
    EXPECT_FALSE(gPrintAreaSet);
    EXPECT_EQ(gAreaScale, 0);
    EXPECT_EQ(gPlotAreaWidth, 0);
    EXPECT_FALSE(gPlotDialogChoices);
    EXPECT_FALSE(gNoStringScale);
}

TEST_F(MainWindowTest, NoPrintAreaLeavesLastAreaAsTheFileHolds) {
    writeSetting("kyr.ini", "FLUVANTA Report", "Last Area", "1,2,3");
    writeSetting("kyr.ini", "settings", "savesettings", "-1");
    MainWindow& w = start();
    w.Form_Unload();
    EXPECT_EQ(ProfileString(settings + "kyr.ini", "FLUVANTA Report", "Last Area", ""), "1,2,3");
    EXPECT_FALSE(ProfileString(settings + "kyr.ini", "FLUVANTA Report", "Options", "").empty());
}

TEST_F(MainWindowTest, TheBannerChoiceLastsWhereTheStartUpReadsIt) {
    writeSetting("kyr.ini", "settings", "savesettings", "-1");
    gCommands.readBannerFile = [](const std::string&, BannerFileInfo&) { return false; };
    MainWindow& w = start();
    gBannerPosition = 1;
    w.Form_Unload();
    EXPECT_EQ(ProfileInt(settings + "kyr.ini", "COORDED", "banner", -5), 1);
    EXPECT_EQ(ProfileInt(settings + "kyr.ini", "FLUVANTA", "banner", -5), 1);
    // Without a banner reader the suite's banner keys are left alone.
    ResetCommands();
    writeSetting("kyr.ini", "COORDED", "banner", "5");
    gBannerPosition = 4;
    w.Form_Unload();
    EXPECT_EQ(ProfileInt(settings + "kyr.ini", "COORDED", "banner", -5), 5);
}

TEST_F(MainWindowTest, TheShutDownAsksWindowsToCloseAFewTimesNotForEver) {
    MainWindow& w = start();
    view->refusingWindows = 1;
    w.Form_Unload();
    EXPECT_EQ(view->otherWindows, 1);  // returned, with one window that would not close
}

TEST_F(MainWindowTest, TheLibraryEditorFromTheSettingsMenu) {
    MainWindow& w = startWithSample();
    view->onLibraryEditor = [](DefinitionEditor& e) {
        e.depthBox = "0.9";
        e.FinishButton_Click();
    };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_EQ(view->libraryEditorsShown, 1);
    EXPECT_DOUBLE_EQ(gWideTrenchDepth, 0.9);
    EXPECT_EQ(ProfileString(sample, "Library", "wide trench", ""), "0.9");
    EXPECT_EQ(ProfileString(sample, "Library", "data file", ""), gLibraryFile);
    EXPECT_FALSE(gNetworkModified);
    // Cancelled: nothing changes.
    view->onLibraryEditor = [](DefinitionEditor& e) { e.CancelButton_Click(); };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_DOUBLE_EQ(gWideTrenchDepth, 0.9);
    // A wide-trench depth that is no number: the editor refuses it before
    // anything is saved, so neither the library nor the network takes it.
    bool refused = false;
    view->onLibraryEditor = [&](DefinitionEditor& e) {
        e.depthBox = "deep";
        refused = !e.FinishButton_Click();
        e.CancelButton_Click();
    };
    ui->pushAnswer(vbOK);
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_TRUE(refused);
    EXPECT_EQ(ui->boxes().back().title, "Data Errors");
    EXPECT_EQ(ui->boxes().back().text, "Wide trench depth must be numeric");
    EXPECT_DOUBLE_EQ(gWideTrenchDepth, 0.9);
    EXPECT_EQ(ProfileString(sample, "Library", "wide trench", ""), "0.9");
}

// The start-up library named with its folder (as Set Startup Library records
// it) opens in the library editor as it stands when no library is in use:
// the project folder is not put in front of a path that has its own.
TEST_F(MainWindowTest, TheLibraryEditorOpensAStartUpLibraryNamedWithItsFolder) {
    MainWindow& w = start();
    const std::string roads = dir.file("Libraries/Roads.ndf");
    fs::create_directories(dir.file("Libraries"));
    ASSERT_TRUE(WriteDefaultLibraryFile(roads));
    gStartupLibrary = roads;
    gLibraryFile.clear();
    ASSERT_TRUE(w.networkFile.empty());
    std::string opened;
    std::int32_t manholes = 0;
    view->onLibraryEditor = [&](DefinitionEditor& e) {
        opened = e.libraryFile();
        manholes = e.drainGrid.dataRowCnt(1);
        e.CancelButton_Click();
    };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_EQ(view->libraryEditorsShown, 1);
    EXPECT_EQ(opened, roads);
    EXPECT_EQ(manholes, 74);
    EXPECT_TRUE(ui->boxes().empty());
}

TEST_F(MainWindowTest, ChambersChangedInTheLibraryEditorReachTheSheets) {
    // Every manhole made 2.400 long inside: the make-up lengths between the
    // walls change, and every sheet stands as a recalculation leaves it.
    MainWindow& w = startWithSample();
    const std::string before = test::SheetText(w.fpS(), kPipeCompSheet);
    view->onLibraryEditor = [](DefinitionEditor& e) {
        for (std::int32_t r = 1; r <= e.drainGrid.dataRowCnt(1); ++r) e.drainGrid.setText(1, 3, r, "2.400");
        e.FinishButton_Click();
    };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_NE(test::SheetText(w.fpS(), kPipeCompSheet), before);
    test::ExpectSheetsAsWholeRecalculation(w.fpS());
}

// The library in use saved from the editor with every chamber 2.400 m long
// inside and a wide trench below 0.9 m, then the editor left without OK: the
// file named in the status bar holds those chambers, and so do the lookups
// and the sheets. What was typed after the save goes with the window.
class LibrarySavedThenLeftTest : public MainWindowTest {
protected:
    void saveThenLeave(bool typeAfterSave, const std::function<void(DefinitionEditor&)>& leave) {
        MainWindow& w = startWithSample();
        const std::string inUse = gLibraryFile;
        ASSERT_EQ(inUse, project + "/defaultPvxlibrary.ndf");
        ASSERT_TRUE(gManholeDefs);
        const std::string chamber = gManholeDefs->records().front().ID;
        ASSERT_NE(GetManholeLength(chamber), 2.4);
        const std::string before = test::SheetText(w.fpS(), kPipeCompSheet);
        view->onLibraryEditor = [&](DefinitionEditor& e) {
            for (std::int32_t r = 1; r <= e.drainGrid.dataRowCnt(1); ++r) e.drainGrid.setText(1, 3, r, "2.400");
            e.depthBox = "0.9";
            e.Mnu_File_Click(libmenu::Save);
            ASSERT_FALSE(e.hasUnsavedChanges());
            if (typeAfterSave) {
                e.drainGrid.setText(1, 3, 1, "3.000");
                e.depthBox = "0.5";
            }
            leave(e);
            ASSERT_FALSE(e.ok());
        };
        w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
        EXPECT_EQ(gLibraryFile, inUse);
        EXPECT_DOUBLE_EQ(GetManholeLength(chamber), 2.4);
        EXPECT_DOUBLE_EQ(gWideTrenchDepth, 0.9);
        EXPECT_EQ(view->panelText(kPanelNdf), "Lib: defaultPvxlibrary.ndf ");
        EXPECT_NE(test::SheetText(w.fpS(), kPipeCompSheet), before);
        test::ExpectSheetsAsWholeRecalculation(w.fpS());
        EXPECT_EQ(ui->pending(), 0u);
    }
};

TEST_F(LibrarySavedThenLeftTest, ByTheCloseBoxWithNothingUnsaved) {
    saveThenLeave(false, [](DefinitionEditor& e) { EXPECT_TRUE(e.QueryClose()); });
    EXPECT_TRUE(ui->boxes().empty());
}

TEST_F(LibrarySavedThenLeftTest, ByTheCloseBoxAnsweredNo) {
    saveThenLeave(true, [this](DefinitionEditor& e) {
        ui->pushAnswer(vbNo);
        EXPECT_TRUE(e.QueryClose());
    });
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Nodes and Pipes Library Editor");
}

TEST_F(LibrarySavedThenLeftTest, ByCancel) {
    saveThenLeave(true, [](DefinitionEditor& e) { e.CancelButton_Click(); });
    EXPECT_TRUE(ui->boxes().empty());
}

// Saved under another name and left without OK: the file in use is as it
// was, and so is the library in use.
TEST_F(MainWindowTest, ALibrarySavedUnderAnotherNameAndLeftWithoutOkLeavesTheOneInUse) {
    MainWindow& w = startWithSample();
    const std::string inUse = gLibraryFile;
    const std::string chamber = gManholeDefs->records().front().ID;
    const double length = GetManholeLength(chamber);
    ASSERT_NE(length, 2.4);
    const std::string before = test::SheetText(w.fpS(), kPipeCompSheet);
    const auto defs = gManholeDefs;
    const std::string copy = project + "/Roads.ndf";
    view->onLibraryEditor = [&](DefinitionEditor& e) {
        for (std::int32_t r = 1; r <= e.drainGrid.dataRowCnt(1); ++r) e.drainGrid.setText(1, 3, r, "2.400");
        ui->pushFile(copy);
        e.Mnu_File_Click(libmenu::SaveAs);
        ASSERT_EQ(e.libraryFile(), copy);
        e.CancelButton_Click();
    };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(gLibraryFile, inUse);
    EXPECT_EQ(gManholeDefs, defs);
    EXPECT_DOUBLE_EQ(GetManholeLength(chamber), length);
    EXPECT_EQ(test::SheetText(w.fpS(), kPipeCompSheet), before);
}

TEST_F(MainWindowTest, ChambersChangedInTheLibraryEditorReachTheSheetsWhenTheNetworkFileCannotTakeTheLibrary) {
    // The network's folder gone (a stick taken out): its reference to the
    // library cannot be written, the user is told once, and the sheets still
    // follow the chambers now in use.
    MainWindow& w = startWithSample();
    w.networkFile = project + "/Taken out/Sample.pvx";
    ui->pushAnswer(vbOK);
    const std::string before = test::SheetText(w.fpS(), kPipeCompSheet);
    view->onLibraryEditor = [](DefinitionEditor& e) {
        for (std::int32_t r = 1; r <= e.drainGrid.dataRowCnt(1); ++r) e.drainGrid.setText(1, 3, r, "2.400");
        e.FinishButton_Click();
    };
    w.MenuClick(Menu::Settings, gMnuSettingsLibrary);
    EXPECT_NE(test::SheetText(w.fpS(), kPipeCompSheet), before);
    test::ExpectSheetsAsWholeRecalculation(w.fpS());
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Settings Not Saved");
    EXPECT_FALSE(fs::exists(project + "/Taken out"));
}

TEST_F(MainWindowTest, ALibraryLoadedWithOtherChambersReachesTheSheets) {
    // The library in use copied with its 1.200 m round chambers made 2.400 m,
    // and loaded: every sheet stands as a recalculation leaves it.
    MainWindow& w = startWithSample();
    std::ifstream in(gLibraryFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find(",1.200,0.000,"); at != std::string::npos; at = text.find(",1.200,0.000,", at))
        text.replace(at, 13, ",2.400,0.000,");
    const std::string other = project + "/Larger chambers.ndf";
    std::ofstream(other, std::ios::binary) << text;
    const std::string before = test::SheetText(w.fpS(), kPipeCompSheet);
    gNetworkModified = false;
    ui->pushFile(other);
    w.Mnu_Load_Click(gMnuLoadLibrary);
    ASSERT_EQ(gLibraryFile, other);
    EXPECT_NE(test::SheetText(w.fpS(), kPipeCompSheet), before);
    test::ExpectSheetsAsWholeRecalculation(w.fpS());
    // The network now names another library: a change that closing asks
    // about, where before it was lost unasked.
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(MainWindowTest, GeotagManagerGetsTheNetworkFileAndItsColour) {
    MainWindow& w = startWithSample();
    std::string prs, colour;
    gCommands.geotagManager = [&](MainWindowState&, const std::string& p, const std::string& c, double, double) {
        prs = p;
        colour = c;
    };
    w.MenuClick(Menu::Settings, gMnuSettingsGeotagManager);
    EXPECT_EQ(prs, sample);
    EXPECT_EQ(colour, "blackcam");
    EXPECT_EQ(ProfileString(sample, "GEOTAG LIB", "defaultColour", ""), "blackcam");
    SetProfileValue(sample, "GEOTAG LIB", "defaultColour", "BlackCam");
    w.MenuClick(Menu::Settings, gMnuSettingsGeotagManager);
    EXPECT_EQ(colour, "blackcam");
    EXPECT_EQ(ProfileString(sample, "GEOTAG LIB", "defaultColour", ""), "BlackCam");
}

TEST_F(MainWindowTest, DisplaySettingsRecalculateThePipeComponentsWhenTheRuleChanges) {
    MainWindow& w = startWithSample();
    int shown = 0;
    gCommands.displaySettingsDialog = [&](MainWindowState&) {
        ++shown;
        return true;
    };
    Grid& g = WorksheetGrid();
    const std::int32_t row = 1;
    const std::string kept = g.text(4, 1, row);
    g.setText(4, gColPipeCompMakeUp, row, "stale");
    w.MenuClick(Menu::Settings, gMnuSettingsDisplay);
    EXPECT_EQ(g.text(4, gColPipeCompMakeUp, row), "stale");  // nothing changed: no recalculation
    gCommands.displaySettingsDialog = [&](MainWindowState&) {
        gUsersLengthChoice = 3;
        return true;
    };
    w.MenuClick(Menu::Settings, gMnuSettingsDisplay);
    EXPECT_NE(g.text(4, gColPipeCompMakeUp, row), "stale");
    EXPECT_EQ(g.text(4, 1, row), kept);
}

// ---- worksheet events, layout, model list ---------------------------------------------------------------

// A right-click on the plan with no tool on, or with the cross-section line
// tool on, pops up the Show menu for the point clicked; the line tool first
// turns off the items that would act on a pipe or a pin; any other tool
// keeps the click for itself.
TEST_F(MainWindowTest, ARightClickOnThePlanPopsUpTheShowMenuUnlessAToolTakesIt) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setActiveSheet(2);  // the Pipes sheet: its junction items are on
    w.toolbarMode = 0;
    w.picMain_RightClick(400010.5, 200020.25);
    ASSERT_EQ(view->popups, std::vector<Menu>{Menu::Show});
    EXPECT_EQ(gRightClickX, 400010.5);
    EXPECT_EQ(gRightClickY, 200020.25);
    EXPECT_TRUE(view->menus.enabled(Menu::Show, gMnuShowEditJunction));
    EXPECT_TRUE(view->menus.enabled(Menu::Show, gMnuShowSwapPipeNodes));

    w.toolbarMode = 21;  // the cross-section line
    w.picMain_RightClick(400020, 200030);
    ASSERT_EQ(view->popups.size(), 2u);
    EXPECT_EQ(view->popups[1], Menu::Show);
    EXPECT_EQ(gRightClickX, 400020);
    EXPECT_FALSE(view->menus.enabled(Menu::Show, gMnuShowEditJunction));
    EXPECT_FALSE(view->menus.enabled(Menu::Show, gMnuShowSwapPipeNodes));
    EXPECT_TRUE(view->menus.enabled(Menu::Show, gMnuShowRedraw));

    w.toolbarMode = 3;  // a drawing tool
    w.picMain_RightClick(400030, 200040);
    EXPECT_EQ(view->popups.size(), 2u);
    EXPECT_EQ(gRightClickX, 400020);
}

// Choosing another sheet's tab puts that sheet's items on the menus.
TEST_F(MainWindowTest, AnotherSheetChosenDecidesTheMenusForIt) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setActiveSheet(1);
    w.fpS_SheetChanged(1);
    EXPECT_FALSE(view->menus.enabled(Menu::Edit, gMnuEditSwapPipeNodes));
    WorksheetGrid().setActiveSheet(2);
    w.fpS_SheetChanged(2);
    EXPECT_EQ(w.currentSheet, 2);
    EXPECT_TRUE(view->menus.enabled(Menu::Edit, gMnuEditSwapPipeNodes));
    EXPECT_FALSE(view->menus.enabled(Menu::Edit, gMnuEditNodeRotation));
}

TEST_F(MainWindowTest, ARightClickOnTheWorksheetsPopsUpTheirMenu) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    g.setActiveSheet(2);
    g.userRightClick(0, 3, 5);
    ASSERT_EQ(view->popups.size(), 1u);
    EXPECT_EQ(view->popups[0], Menu::Grid);
    EXPECT_EQ(w.currentSheet, 2);
    EXPECT_EQ(w.currentRow, 5);
    EXPECT_TRUE(view->menus.enabled(Menu::Grid, gMnuGridEditJunction));
    g.userRightClick(1, 3, 5);  // a double right-click shows nothing
    EXPECT_EQ(view->popups.size(), 1u);
    // A left click on the junction row decides the junction items.
    const std::int32_t junction = g.searchCol(2, gColPipeDownId, 0, -1, "J(MH05,20.000,MH06)");
    ASSERT_GT(junction, 0);
    g.userClick(1, junction);
    EXPECT_TRUE(view->menus.enabled(Menu::Edit, gMnuEditPipeJunction));
    EXPECT_FALSE(view->menus.enabled(Menu::Edit, gMnuEditSwapPipeNodes));
    g.userClick(1, 1);
    EXPECT_FALSE(view->menus.enabled(Menu::Edit, gMnuEditPipeJunction));
}

TEST_F(MainWindowTest, OpeningAnyMenuSetsTheWorksheetItems) {
    MainWindow& w = start();
    EXPECT_TRUE(w.menus.enabled(Menu::Draw, gMnuDrawDeleteNode));  // as at load
    w.MenuClick(Menu::Main, 9);  // Help
    EXPECT_FALSE(w.menus.enabled(Menu::Draw, gMnuDrawDeleteNode));
    EXPECT_FALSE(view->menus.enabled(Menu::Edit, gMnuEditCoverLevel));
}

TEST_F(MainWindowTest, ARightClickOnTheComponentSheetsMovesToTheColumn) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    g.setActiveSheet(3);
    g.setActiveCell(3, 1, 2);
    g.userRightClick(0, gColNodeCompRingLayout, 2);
    EXPECT_EQ(g.activeCol(), gColNodeCompRingLayout);
    EXPECT_EQ(w.currentCol, gColNodeCompRingLayout);
    EXPECT_TRUE(view->menus.enabled(Menu::Grid, gMnuGridAddColumn));
    EXPECT_FALSE(view->menus.enabled(Menu::Grid, gMnuGridRenameColumn));

    // On the Pipe Components sheet too: a column right of Make Up takes
    // the column commands, and the sheet's rows allow Delete Row.
    g.setActiveSheet(4);
    ASSERT_GT(g.dataRowCnt(4), 0);
    g.setActiveCell(4, 1, 1);
    g.userRightClick(0, gColPipeCompMakeUp + 1, 1);
    EXPECT_EQ(g.activeCol(), gColPipeCompMakeUp + 1);
    EXPECT_TRUE(view->menus.enabled(Menu::Grid, gMnuGridAddColumn));
    EXPECT_TRUE(view->menus.enabled(Menu::Grid, gMnuGridDeleteRow));
    EXPECT_FALSE(view->menus.enabled(Menu::Grid, gMnuGridRenameColumn));
    EXPECT_FALSE(view->menus.enabled(Menu::Grid, gMnuGridCentreOnNode));
}

TEST_F(MainWindowTest, TheSplitterSharesTheHeight) {
    MainWindow& w = start();
    const MainLayout before = view->lastLayout;
    w.resizebar_MouseDown(2, 10);  // the right button starts nothing
    EXPECT_FALSE(w.splitterDragging);
    w.resizebar_MouseDown(1, 20);
    ASSERT_TRUE(w.splitterDragging);
    w.fpS_SplitterDrop(1000);
    EXPECT_FALSE(w.splitterDragging);
    EXPECT_GT(view->lastLayout.picMain.height, before.picMain.height);
    w.resizebar_MouseDown(1, 20);
    w.picMain_SplitterDrop(1500);
    EXPECT_NEAR(view->lastLayout.picMain.height, 1480, 1);
    // A window squeezed to its toolbar and status bar keeps the plan's
    // share for when it is given its height back.
    const float share = w.planRatio;
    view->metrics.scaleHeight = view->metrics.toolbarHeight[1] + view->metrics.resizebarHeight +
                                view->metrics.statusBarHeight + 4;
    w.resizebar_MouseDown(1, 20);
    w.picMain_SplitterDrop(1500);
    EXPECT_FALSE(w.splitterDragging);
    EXPECT_FLOAT_EQ(w.planRatio, share);
}

TEST_F(MainWindowTest, TheModelList) {
    using ground::gBackgroundModels;
    gBackgroundModels.resize(6);
    for (const char* name : {"/survey/site.gpf", "C:\\Jobs\\old.tri"}) {
        gBackgroundModels[static_cast<std::size_t>(++ground::gModelCount)] =
            std::make_shared<ground::KyrBackgroundModel>();
        gBackgroundModels[static_cast<std::size_t>(ground::gModelCount)]->setName(name);
    }
    ground::gPrimaryModel = 2;
    MainWindow& w = start();
    EXPECT_EQ(view->modelList.items, (std::vector<std::string>{"<None>", "site.gpf", "old.tri"}));
    EXPECT_EQ(view->modelList.listIndex, 2);
    ground::gModelCount = 1;  // the second model removed
    w.FillPrimeModelList();
    EXPECT_EQ(ground::gPrimaryModel, 0);
    EXPECT_EQ(view->modelList.listIndex, 0);
    w.PrimaryList_Click(1);
    EXPECT_EQ(ground::gPrimaryModel, 1);
    // A chosen model lets "Cover Level from background" on a sheet of nodes.
    WorksheetGrid().setText(1, 1, 1, "MH1");
    w.MenuClick(Menu::Main, 2);
    EXPECT_TRUE(view->menus.enabled(Menu::Edit, gMnuEditCoverLevel));
}


