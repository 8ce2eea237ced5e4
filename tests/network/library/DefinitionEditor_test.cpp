// The library editor's window handlers and menu commands, driven headless
// through the grid's user entry points and a scripted user.
#include "network/library/DefinitionEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/LibrarySheets.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

struct Editor {
    ScriptedUi ui;
    UiOverride guard{ui};
    DefinitionEditor ed;
    Grid& g = ed.drainGrid;
    Editor() {
        ed.Form_Load();
        ed.visible = true;
        ed.Form_Activate();
    }
    // A named row with valid combos.
    void fill(int sheet, std::int32_t row, const std::string& name) {
        InitNewRow(g, sheet, row);
        g.setText(sheet, 1, row, name);
        if (sheet == kSheetNodes) g.setText(sheet, colMhFeature, row, "Manhole");
        if (sheet == kSheetPipes) g.setText(sheet, colPipeLineStyle, row, "SOLID");
        if (sheet == kSheetCovers) g.setText(sheet, colCoverShape, row, "circle");
    }
    void show(int sheet) { g.userSelectSheet(sheet); }
};

}  // namespace

TEST(DefinitionEditorWindow, LoadWithoutFile) {
    Editor e;
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(e.g.maxRows(s), 10);
    EXPECT_EQ(e.g.activeSheet(), kSheetNodes);
    EXPECT_TRUE(e.ed.menus.saveEnabled);
    EXPECT_TRUE(e.ed.menus.saveAsEnabled);
    EXPECT_FALSE(e.ed.menus.addColumnEnabled);
    EXPECT_FALSE(e.ed.menus.deleteColumnEnabled);
    EXPECT_FALSE(e.ed.menus.renameColumnEnabled);
    EXPECT_EQ(e.ed.fileLabel, "");
    EXPECT_EQ(e.g.comboList(kSheetCovers, colCoverShape, 10), ShapeList());
    // The frame grows once to leave 200 twips under the Trench Type frame.
    EXPECT_EQ(e.ed.layout.frameHeight, 4795);
    EXPECT_EQ(e.ed.layout.windowHeight, 5855);
    EXPECT_EQ(e.ed.layout.trenchTop, 3875);
    // The buttons halfway down the Trench Type frame: 3875 + 735 / 2.
    EXPECT_EQ(e.ed.layout.buttonTop, 4242.5);
}

// A library file that is not there loads as no file at all: four sheets of
// ten empty rows, no file named, nothing to put in use.
TEST(DefinitionEditorWindow, LoadWithAMissingFile) {
    TempDir dir;
    ScriptedUi ui;
    UiOverride guard(ui);
    DefinitionEditor ed;
    ed.projectFolder = dir.path();
    ed.setLibraryFile(dir.file("Brook Lane.ndf"));
    ed.Form_Load();
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(ed.drainGrid.maxRows(s), 10) << s;
    EXPECT_EQ(ed.drainGrid.activeSheet(), kSheetNodes);
    EXPECT_EQ(ed.drainGrid.comboList(kSheetCovers, colCoverShape, 10), ShapeList());
    EXPECT_EQ(ed.fileLabel, "");
    EXPECT_EQ(ed.libraryFile(), "");
    EXPECT_FALSE(ed.lastLoadSucceeded());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST(DefinitionEditorWindow, Resize) {
    DefinitionEditor ed;
    ed.Form_Load();
    const DefinitionEditorLayout before = ed.layout;
    ed.Form_Resize(20000, 9000, false);  // before the first activation
    EXPECT_EQ(ed.layout.frameHeight, before.frameHeight);
    ed.Form_Activate();
    ed.Form_Resize(20000, 9000, true);  // minimised
    EXPECT_EQ(ed.layout.frameHeight, before.frameHeight);
    ed.Form_Resize(20000, 9000, false);
    EXPECT_EQ(ed.layout.frameHeight, 9000 - 60 - 200);
    EXPECT_EQ(ed.layout.gridHeight, 8740 - 780 - 735 - 400);
    EXPECT_EQ(ed.layout.trenchTop, 780 + 6825 + 200);
    EXPECT_EQ(ed.layout.frameWidth, 19800);
    EXPECT_EQ(ed.layout.gridWidth, 19680);
    EXPECT_EQ(ed.layout.buttonTop, 7805 + 735 / 2.0);
    EXPECT_EQ(ed.layout.oldHeight, before.oldHeight);  // no old file to translate
    // While an old file is translated its hidden grid follows the frame:
    // 8740 - 360.
    ed.setOldFile("Brook Lane.ndf");
    ed.Form_Resize(20000, 9000, false);
    EXPECT_EQ(ed.layout.oldHeight, 8380);
}

TEST(DefinitionEditorWindow, CancelEndsTheTranslationOfAnOldFile) {
    DefinitionEditor ed;
    ed.Form_Load();
    ed.Form_Activate();
    ed.setOldFile("Brook Lane.ndf");
    ed.CancelButton_Click();
    EXPECT_EQ(ed.oldFile(), "");
    const double oldHeight = ed.layout.oldHeight;
    ed.Form_Resize(20000, 9000, false);
    EXPECT_EQ(ed.layout.oldHeight, oldHeight);  // no hidden grid to follow the frame
}

// The wide trench depth a library file keeps: its leading number; 1 m where
// the file gives none it can hold.
TEST(DefinitionEditorWindow, TheWideTrenchDepthOfALibraryFile) {
    TempDir dir;
    struct Case {
        const char* section;
        double depth;
    };
    const Case cases[] = {
        {"[library]\r\nwide trench=1.5\r\n", 1.5}, {"[library]\r\nwide trench=0.9 m\r\n", 0.9},
        {"[library]\r\nwide trench=\r\n", 1.0},    {"[library]\r\nwide trench=1e400\r\n", 1.0},
        {"[library]\r\ndata file=x.ndf\r\n", 1.0}, {"[library]\r\nwide trench=not found\r\n", 1.0},
        {"[library]\r\nwide trench=NOT FOUND\r\n", 1.0},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("Brook Lane.ndf");
        fluvanta::test::writeFileBytes(path, c.section);
        EXPECT_DOUBLE_EQ(ReadWideTrenchDepth(path), c.depth) << c.section;
    }
}

TEST(DefinitionEditorWindow, HeadingClickSortsAndReverses) {
    Editor e;
    e.fill(kSheetNodes, 1, "B");
    e.fill(kSheetNodes, 2, "c");
    e.fill(kSheetNodes, 3, "A");
    e.g.userClick(1, 2);  // a data cell sorts nothing
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 1), "B");
    e.g.userClick(1, grid::kHeaderRow1);
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 1), "A");
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 3), "c");
    e.g.userClick(1, grid::kHeaderRow1);
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 1), "c");
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 3), "A");
}

TEST(DefinitionEditorWindow, ColourDialog) {
    Editor e;
    e.fill(kSheetNodes, 1, "MH1");
    std::vector<std::int32_t> presets;
    std::optional<std::int32_t> answer = 0;  // black
    e.ed.chooseColour = [&](std::int32_t preset) {
        presets.push_back(preset);
        return answer;
    };
    e.g.userDblClick(colMhColour, 1);
    EXPECT_EQ(e.g.text(kSheetNodes, colMhColour, 1), "1");
    EXPECT_EQ(e.g.backColor(kSheetNodes, colMhColour, 1), 1);
    e.g.userDblClick(colMhColour, 1);
    EXPECT_EQ(presets, (std::vector<std::int32_t>{0, 0}));  // a stored 1 starts the dialog at black
    answer = 255;
    e.g.userDblClick(colMhColour, 1);
    EXPECT_EQ(e.g.text(kSheetNodes, colMhColour, 1), "255");
    EXPECT_EQ(e.g.foreColor(kSheetNodes, colMhColour, 1), 255);
    answer.reset();  // cancelled
    e.g.userDblClick(colMhColour, 1);
    EXPECT_EQ(e.g.backColor(kSheetNodes, colMhColour, 1), 255);
    e.g.userDblClick(colMhFeature, 1);  // not a colour cell
    e.show(kSheetCovers);
    e.g.userDblClick(colMhColour, 1);
    EXPECT_EQ(presets.size(), 4u);
}

TEST(DefinitionEditorWindow, TypedColourMustBeANumber) {
    Editor e;
    e.fill(kSheetPipes, 1, "P1");
    e.show(kSheetPipes);
    e.g.userEditCell(colPipeColour, 1, "abc");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeColour, 1), "");
    e.g.userEditCell(colPipeColour, 1, "255");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeColour, 1), "255");
    e.g.userEditCell(colPipeNotes, 1, "abc");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeNotes, 1), "abc");
}

TEST(DefinitionEditorWindow, Keys) {
    Editor e;
    e.g.setActiveCell(kSheetNodes, 2, 5);
    e.g.userKeyDown(40);
    EXPECT_EQ(e.g.maxRows(kSheetNodes), 10);
    e.g.setActiveCell(kSheetNodes, 2, 10);
    e.g.userKeyDown(40);
    EXPECT_EQ(e.g.maxRows(kSheetNodes), 11);
    EXPECT_EQ(e.g.text(kSheetNodes, colMhFeature, 11), "select...");
    EXPECT_EQ(e.g.text(kSheetNodes, colMhColour, 11), "1");

    e.fill(kSheetNodes, 1, "MH1");
    e.g.setText(kSheetNodes, 2, 1, "storm");
    e.g.setActiveCell(kSheetNodes, 1, 1);
    e.g.setSelection(kSheetNodes, CellRange::block(1, 1, 2, 1));
    e.g.userKeyDown(46);
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 1), "");
    EXPECT_EQ(e.g.text(kSheetNodes, 2, 1), "storm");

    // Enter makes the arrow keys leave the cell unless a cell is being
    // typed into; other characters leave the setting alone.
    e.g.setArrowsExitEditMode(false);
    e.g.userKeyPress(13);
    EXPECT_TRUE(e.g.arrowsExitEditMode());
    e.g.setEditMode(true);
    e.g.userKeyPress('a');
    EXPECT_TRUE(e.g.arrowsExitEditMode());
    e.g.userKeyPress(13);
    EXPECT_FALSE(e.g.arrowsExitEditMode());
    e.g.setEditMode(false);
    // Moving on from a cell that is not being typed into gives the arrows
    // back their moves.
    e.g.userMoveTo(2, 2);
    EXPECT_TRUE(e.g.arrowsExitEditMode());
}

TEST(DefinitionEditorWindow, SheetTabsSetTheColumnCommands) {
    Editor e;
    int changes = 0;
    e.ed.menusChanged = [&] { ++changes; };
    e.show(kSheetPipes);
    EXPECT_TRUE(e.ed.menus.addColumnEnabled);
    EXPECT_TRUE(e.ed.menus.deleteColumnEnabled);
    EXPECT_TRUE(e.ed.menus.renameColumnEnabled);
    e.show(kSheetCovers);
    EXPECT_FALSE(e.ed.menus.addColumnEnabled);
    EXPECT_EQ(changes, 2);

    e.show(kSheetNodes);
    e.g.setActiveCell(kSheetNodes, 3, 1);
    e.ed.Mnu_Edit_Click(libmenu::FreezeColumn);
    EXPECT_EQ(e.g.colsFrozen(kSheetNodes), 3);
    EXPECT_TRUE(e.ed.menus.freezeChecked);
    e.show(kSheetPipes);
    EXPECT_FALSE(e.ed.menus.freezeChecked);
    e.show(kSheetNodes);
    EXPECT_TRUE(e.ed.menus.freezeChecked);
    e.ed.Mnu_Edit_Click(libmenu::UnfreezeColumn);
    EXPECT_EQ(e.g.colsFrozen(kSheetNodes), 0);
    EXPECT_FALSE(e.ed.menus.freezeChecked);
}

TEST(DefinitionEditorMenus, New) {
    Editor e;
    e.fill(kSheetPipes, 1, "P1");
    int focus = 0;
    e.ed.focusGrid = [&] { ++focus; };
    e.ed.Mnu_File_Click(libmenu::New);  // Nodes holds no data: no question
    EXPECT_EQ(e.g.dataRowCnt(kSheetPipes), 0);
    EXPECT_TRUE(e.ui.boxes().empty());

    e.fill(kSheetNodes, 1, "MH1");
    e.ui.pushAnswer(vbNo);
    e.ed.Mnu_File_Click(libmenu::New);
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 1), "MH1");
    ASSERT_EQ(e.ui.boxes().size(), 1u);
    EXPECT_EQ(e.ui.boxes()[0].text, "Clear data?");
    EXPECT_EQ(e.ui.boxes()[0].title, "Fluvanta");
    e.ed.depthBox = "0.9";
    e.ui.pushAnswer(vbYes);
    e.ed.Mnu_File_Click(libmenu::New);
    EXPECT_EQ(e.g.dataRowCnt(kSheetNodes), 0);
    EXPECT_EQ(e.ed.depthBox, "0.9");
    EXPECT_EQ(focus, 3);

    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Help_Click(libmenu::About);
    EXPECT_NE(e.ui.boxes().back().text.find("no library file"), std::string::npos);
}

TEST(DefinitionEditorMenus, OpenSaveAndAbout) {
    Editor e;
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("d.ndf")));
    e.ui.pushFile(dir.file("d.ndf"));
    e.ed.Mnu_File_Click(libmenu::Open);
    EXPECT_EQ(e.g.maxRows(kSheetPipes), 168);
    EXPECT_EQ(e.ed.libraryFile(), dir.file("d.ndf"));
    EXPECT_EQ(e.ui.boxes().back().title, "File Open");

    e.ui.pushFile(dir.file("copy.ndf"));
    e.ed.Mnu_File_Click(libmenu::SaveAs);
    EXPECT_EQ(e.ed.libraryFile(), dir.file("copy.ndf"));
    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Help_Click(libmenu::About);
    EXPECT_EQ(e.ui.boxes().back().text, "Node and Pipe Library Pvx definitions file version 2.1");
    EXPECT_EQ(e.ui.boxes().back().title, "About Library");

    // Save refuses while a combo still shows the prompt.
    InitNewRow(e.g, kSheetCovers, 1);
    e.ui.pushAnswer(vbOK);
    const std::string before = fluvanta::test::readFileBytes(dir.file("copy.ndf"));
    e.ed.Mnu_File_Click(libmenu::Save);
    EXPECT_EQ(e.ui.boxes().back().title, "Nodes & Pipes Library Errors");
    EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("copy.ndf")), before);

    std::vector<std::string> pictures;
    e.ed.showHelpPicture = [&](const std::string& name) { pictures.push_back(name); };
    for (int i = 1; i <= 3; ++i) e.ed.Mnu_Help_Click(i);
    EXPECT_EQ(pictures, (std::vector<std::string>{"HELP_NODELIB", "HELP_FEATURE_P", "HELP_PIPELIB"}));
}

TEST(DefinitionEditorMenus, PipeColumns) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 1, "P1");
    e.ui.pushText("");
    e.ed.Mnu_Edit_Click(libmenu::AddColumn);
    EXPECT_EQ(e.g.maxCols(kSheetPipes), 17);
    e.ui.pushText("Supplier ");
    e.ed.Mnu_Edit_Click(libmenu::AddColumn);
    EXPECT_EQ(e.g.maxCols(kSheetPipes), 18);
    EXPECT_EQ(e.g.text(kSheetPipes, 18, grid::kTitleRow), "Supplier ");
    EXPECT_EQ(e.ui.boxes().back().text, "Please provide a new column title.");
    EXPECT_EQ(e.ui.boxes().back().title, "Add Pipe Column");
    e.g.setText(kSheetPipes, 18, 1, "Acme");

    e.g.setActiveCell(kSheetPipes, 17, 1);
    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Edit_Click(libmenu::DeleteColumn);
    EXPECT_EQ(e.ui.boxes().back().text, "Cannot delete this column 'notes'.");
    EXPECT_EQ(e.ui.boxes().back().icon, MsgIcon::Exclamation);
    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Edit_Click(libmenu::RenameColumn);
    EXPECT_EQ(e.ui.boxes().back().text, "Cannot rename this column.");
    EXPECT_EQ(e.g.maxCols(kSheetPipes), 18);

    e.g.setActiveCell(kSheetPipes, 18, 1);
    e.ui.pushText("Maker");
    e.ed.Mnu_Edit_Click(libmenu::RenameColumn);
    EXPECT_EQ(e.ui.boxes().back().text,
              "You are about to rename existing column (Supplier ).\r\nNew column title: ");
    EXPECT_EQ(e.g.text(kSheetPipes, 18, grid::kTitleRow), "Maker");

    e.ui.pushAnswer(vbCancel);
    e.ed.Mnu_Edit_Click(libmenu::DeleteColumn);
    EXPECT_EQ(e.g.maxCols(kSheetPipes), 18);
    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Edit_Click(libmenu::DeleteColumn);
    EXPECT_EQ(e.ui.boxes().back().text,
              "You are about to delete this column 'Maker'.\r\nColumn data will be permanently deleted.  Do you "
              "still wish to proceed?");
    EXPECT_EQ(e.ui.boxes().back().title, "Delete Pipe Column");
    EXPECT_EQ(e.g.maxCols(kSheetPipes), 17);
    EXPECT_EQ(e.g.text(kSheetPipes, 18, 1), "");
    EXPECT_FALSE(e.ui.busy());
}

TEST(DefinitionEditorMenus, Rows) {
    Editor e;
    for (int r = 1; r <= 8; ++r) e.fill(kSheetNodes, r, "MH" + std::to_string(r));
    e.g.setActiveCell(kSheetNodes, 2, 3);
    e.g.setSelection(kSheetNodes, CellRange::block(1, 3, 2, 5));
    e.ed.Mnu_Edit_Click(libmenu::DeleteRow);
    EXPECT_EQ(e.g.maxRows(kSheetNodes), 7);
    EXPECT_EQ(e.g.text(kSheetNodes, 1, 3), "MH6");
    // The active cell is put back after the command.
    EXPECT_EQ(e.g.activeCol(), 2);
    EXPECT_EQ(e.g.activeRow(), 3);

    e.ed.Mnu_Edit_Click(libmenu::AddRow);
    EXPECT_EQ(e.g.maxRows(kSheetNodes), 8);
    EXPECT_EQ(e.g.text(kSheetNodes, colMhFeature, 8), "select...");

    e.g.setText(kSheetNodes, 2, 3, "storm");
    e.g.setText(kSheetNodes, 3, 3, "1.2");
    e.g.setSelection(kSheetNodes, CellRange::block(2, 3, 4, 6));
    e.ed.Mnu_Edit_Click(libmenu::FillDown);
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(e.g.text(kSheetNodes, 2, r), "storm");
        EXPECT_EQ(e.g.text(kSheetNodes, 3, r), "");
    }
    EXPECT_EQ(e.g.text(kSheetNodes, 2, 7), "");
}

TEST(DefinitionEditorMenus, ClearRestoresComboLists) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 2, "P2");
    e.g.setSelection(kSheetPipes, CellRange::block(5, 2, 9, 3));
    e.ed.Mnu_Edit_Click(libmenu::Clear);
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeLineStyle, 2), "");
    EXPECT_EQ(e.g.text(kSheetPipes, 1, 2), "P2");
    EXPECT_EQ(e.g.cellType(kSheetPipes, colPipeLineStyle, 2), CellType::ComboBox);
    EXPECT_EQ(e.g.comboList(kSheetPipes, colPipeLineStyle, 2), LineStyleList());
}

TEST(DefinitionEditorMenus, CopyAndPaste) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 1, "P1");
    e.g.setActiveCell(kSheetPipes, colPipeColour, 1);
    e.ed.clipboardText = "255";
    e.ed.Mnu_Edit_Click(libmenu::Paste);
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeColour, 1), "255");
    EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 1), 255);
    e.ed.clipboardText = "abc\r\n";
    e.ed.Mnu_Edit_Click(libmenu::Paste);
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeColour, 1), "1");
    EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 1), 1);
    EXPECT_TRUE(e.g.reDraw());  // the sheet shows what was pasted

    // Copy a row and paste it two rows down through the keyboard.
    e.g.setText(kSheetPipes, colPipeLineStyle, 1, "DASH");
    e.g.setSelection(kSheetPipes, CellRange::block(1, 1, 9, 1));
    e.ed.Mnu_Edit_Click(libmenu::Copy);
    EXPECT_EQ(e.ed.clipboardText, "P1\t\t\t\t\t\t\t1\tDASH\r\n");
    e.g.clearSelection(kSheetPipes);
    e.g.setActiveCell(kSheetPipes, 1, 12);
    e.ed.Form_KeyPress(22);
    EXPECT_EQ(e.g.maxRows(kSheetPipes), 12);
    EXPECT_EQ(e.g.text(kSheetPipes, 1, 12), "P1");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeLineStyle, 12), "DASH");
    EXPECT_EQ(e.g.comboList(kSheetPipes, colPipeLineStyle, 12), LineStyleList());
    EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 12), 1);
    EXPECT_TRUE(e.g.reDraw());

    // The slabs sheet has no list column: a paste there changes only the
    // cells pasted into.
    e.show(kSheetSlabs);
    const std::string heading = e.g.text(kSheetSlabs, 0, 1);
    e.g.setActiveCell(kSheetSlabs, 1, 1);
    e.ed.clipboardText = "S1\r\n";
    e.ed.Form_KeyPress(22);
    EXPECT_EQ(e.g.text(kSheetSlabs, 1, 1), "S1");
    EXPECT_EQ(e.g.text(kSheetSlabs, 0, 1), heading);
    EXPECT_TRUE(e.g.reDraw());
}

// A paste through the keyboard makes pasted nodes valid again.
TEST(DefinitionEditorMenus, KeyboardPasteFixesUpNodes) {
    Editor e;
    e.g.setActiveCell(kSheetNodes, 1, 1);
    e.ed.clipboardText = "MH1\tstorm\t1.2\t\t\tL\t255.5\t5\tbogus\r\nMH2\tfoul\t1\t\t\tL\tabc\t1\tgully\r\n";
    e.ed.Form_KeyPress(22);
    const Grid& g = e.g;
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 1), 256);  // halves to even
    EXPECT_EQ(g.foreColor(kSheetNodes, colMhColour, 1), 256);
    EXPECT_EQ(g.text(kSheetNodes, colMhColour, 1), "255.5");
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 1), "0");
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 1), "select...");
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 2), 0);
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 2), "1");
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 2), "gully");
    EXPECT_EQ(g.cellType(kSheetNodes, colMhLength, 1), CellType::Number);

    e.ed.gridHasFocus = false;
    e.ed.clipboardText = "X";
    e.ed.Form_KeyPress(22);
    EXPECT_EQ(g.text(kSheetNodes, 1, 1), "MH1");
    e.ed.gridHasFocus = true;
    e.g.setSelection(kSheetNodes, CellRange::block(1, 1, 2, 1));
    e.ed.Form_KeyPress(3);  // Ctrl+C copies and leaves the cells
    EXPECT_EQ(e.ed.clipboardText, "MH1\tstorm\r\n");
    EXPECT_EQ(g.text(kSheetNodes, 1, 1), "MH1");
    e.ed.clipboardText.clear();
    e.ed.Form_KeyPress(24);
    EXPECT_EQ(e.ed.clipboardText, "MH1\tstorm\r\n");
    EXPECT_EQ(g.text(kSheetNodes, 1, 1), "");
}

// Edit > Paste with the active cell in the Pipes Colour column: the cell takes
// the clipboard's first value, before its first line break (CR LF, else CR)
// and before any tab, as its text and swatch when it is a number, and black
// "1" otherwise.
TEST(DefinitionEditorMenus, PasteIntoTheColourCellTakesTheFirstValue) {
    struct Case {
        const char* clipboard;
        const char* text;
        std::int32_t swatch;
    };
    const Case cases[] = {
        {"255", "255", 255},
        {"65280\r\n", "65280", 65280},
        {"16711680\r", "16711680", 16711680},
        {"255\t7\r\n", "255", 255},
        {"abc\r\n", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        Editor e;
        e.show(kSheetPipes);
        e.fill(kSheetPipes, 1, "P1");
        e.g.setActiveCell(kSheetPipes, colPipeColour, 1);
        e.ed.clipboardText = c.clipboard;
        e.ed.Mnu_Edit_Click(libmenu::Paste);
        EXPECT_EQ(e.g.text(kSheetPipes, colPipeColour, 1), c.text);
        EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 1), c.swatch);
        EXPECT_EQ(e.g.foreColor(kSheetPipes, colPipeColour, 1), c.swatch);
        EXPECT_EQ(e.g.text(kSheetPipes, 1, 1), "P1");
    }
}

// Edit > Paste of two pipe rows at a Name cell: the rows land, every row's
// swatch follows its colour text (the last pasted row too) and the pasted
// rows take their cell kinds.
TEST(DefinitionEditorMenus, PastedRowsAreRecolouredAndFormatted) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 1, "P100");
    e.g.setActiveCell(kSheetPipes, 1, 2);
    e.ed.clipboardText = "P150\tfoul\t0.150\t\t\t\tL150\t255\r\nP225\tstorm\t0.225\t\t\t\tL225\t65280\r\n";
    e.ed.Mnu_Edit_Click(libmenu::Paste);
    EXPECT_EQ(e.g.text(kSheetPipes, 1, 2), "P150");
    EXPECT_EQ(e.g.text(kSheetPipes, 1, 3), "P225");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeInternalDia, 3), "0.225");
    EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 2), 255);
    EXPECT_EQ(e.g.backColor(kSheetPipes, colPipeColour, 3), 65280);
    EXPECT_EQ(e.g.foreColor(kSheetPipes, colPipeColour, 3), 65280);
    EXPECT_EQ(e.g.cellType(kSheetPipes, colPipeInternalDia, 3), CellType::Number);
    EXPECT_EQ(e.g.text(kSheetPipes, 1, 1), "P100");
    EXPECT_TRUE(e.g.reDraw());
    EXPECT_EQ(e.g.activeCol(), 1);
    EXPECT_EQ(e.g.activeRow(), 2);
}

// Edit > Clear empties the block of its texts and formats; the combo lists
// come back only when the block reaches beyond column 8, from row 1 when
// whole columns are selected; Fill Down over whole rows fills column 1.
TEST(DefinitionEditorMenus, ClearAndFillDownOverWholeRowsOrColumns) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 1, "P1");
    e.fill(kSheetPipes, 2, "P2");
    Grid& g = e.g;
    // Column 8 alone: no combo list is laid again (the Line Style cell keeps
    // the plain kind it was given), the swatch goes with its format.
    g.setCellType(kSheetPipes, CellRange::cell(colPipeLineStyle, 2), CellType::Edit);
    g.setSelection(kSheetPipes, CellRange::block(colPipeColour, 2, colPipeColour, 2));
    e.ed.Mnu_Edit_Click(libmenu::Clear);
    EXPECT_EQ(g.text(kSheetPipes, colPipeColour, 2), "");
    EXPECT_EQ(g.backColor(kSheetPipes, colPipeColour, 2), Rgb(255, 255, 255));
    EXPECT_EQ(g.cellType(kSheetPipes, colPipeLineStyle, 2), CellType::Edit);
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 2), "SOLID");
    // The whole Line Style column: every row from the first gets its list.
    g.setSelection(kSheetPipes, CellRange::column(colPipeLineStyle));
    e.ed.Mnu_Edit_Click(libmenu::Clear);
    for (std::int32_t r : {1, 2, 10}) {
        EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, r), "") << r;
        EXPECT_EQ(g.comboList(kSheetPipes, colPipeLineStyle, r), LineStyleList()) << r;
    }
    EXPECT_EQ(g.text(kSheetPipes, 1, 1), "P1");
    // Fill Down over whole rows 2 to 4 copies the Name of row 2 only.
    g.setText(kSheetPipes, 2, 2, "foul");
    g.setSelection(kSheetPipes, CellRange::rows(2, 4));
    e.ed.Mnu_Edit_Click(libmenu::FillDown);
    for (std::int32_t r : {3, 4}) {
        EXPECT_EQ(g.text(kSheetPipes, 1, r), "P2") << r;
        EXPECT_EQ(g.text(kSheetPipes, 2, r), "") << r;
    }
    EXPECT_EQ(g.text(kSheetPipes, 1, 5), "");
    EXPECT_TRUE(g.reDraw());
}

// Edit > Delete Row on the first row, the last row, a block running past the
// last row, and whole columns selected (only the active row goes): the rows
// below move up and the row count drops by the rows deleted, no more.
TEST(DefinitionEditorMenus, DeleteRowAtTheEdgesOfTheSheet) {
    struct Case {
        const char* what;
        CellRange selection;
        std::int32_t activeRow;
        std::vector<std::string> left;  // the Names that remain, in order
    };
    const Case cases[] = {
        {"first row", CellRange::block(1, 1, 2, 1), 1, {"MH2", "MH3", "MH4", "MH5", "MH6", "MH7", "MH8", "MH9", "MH10"}},
        {"last row", CellRange::block(1, 10, 1, 10), 10, {"MH1", "MH2", "MH3", "MH4", "MH5", "MH6", "MH7", "MH8", "MH9"}},
        {"past the last row", CellRange::block(1, 9, 1, 12), 9, {"MH1", "MH2", "MH3", "MH4", "MH5", "MH6", "MH7", "MH8"}},
        {"whole columns", CellRange::column(3), 4, {"MH1", "MH2", "MH3", "MH5", "MH6", "MH7", "MH8", "MH9", "MH10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        for (int r = 1; r <= 10; ++r) e.fill(kSheetNodes, r, "MH" + std::to_string(r));
        e.g.setActiveCell(kSheetNodes, 1, c.activeRow);
        e.g.setSelection(kSheetNodes, c.selection);
        e.ed.Mnu_Edit_Click(libmenu::DeleteRow);
        EXPECT_TRUE(e.g.reDraw());  // the sheet repaints again
        ASSERT_EQ(e.g.maxRows(kSheetNodes), static_cast<std::int32_t>(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(e.g.text(kSheetNodes, 1, static_cast<std::int32_t>(i) + 1), c.left[i]) << i;
    }
}

// Edit > Delete Column on the first of three extra pipe columns removes that
// column alone: the two after it move left with their titles and values.
// Freeze and Unfreeze Column each tell the window to show the tick anew.
TEST(DefinitionEditorMenus, DeleteOneOfThreeExtraColumnsAndFreezeTicks) {
    Editor e;
    e.show(kSheetPipes);
    e.fill(kSheetPipes, 1, "P150");
    e.g.setMaxCols(kSheetPipes, 20);
    const char* titles[] = {"Supplier", "Code", "Price"};
    const char* values[] = {"Acme", "K150", "12.50"};
    for (int k = 0; k < 3; ++k) {
        e.g.setText(kSheetPipes, 18 + k, grid::kTitleRow, titles[k]);
        e.g.setText(kSheetPipes, 18 + k, 1, values[k]);
    }
    e.g.setActiveCell(kSheetPipes, 18, 1);
    e.ui.pushAnswer(vbOK);
    e.ed.Mnu_Edit_Click(libmenu::DeleteColumn);
    ASSERT_EQ(e.g.maxCols(kSheetPipes), 19);
    EXPECT_EQ(e.g.text(kSheetPipes, 18, grid::kTitleRow), "Code");
    EXPECT_EQ(e.g.text(kSheetPipes, 18, 1), "K150");
    EXPECT_EQ(e.g.text(kSheetPipes, 19, grid::kTitleRow), "Price");
    EXPECT_EQ(e.g.text(kSheetPipes, 19, 1), "12.50");
    EXPECT_EQ(e.g.text(kSheetPipes, colPipeNotes, grid::kTitleRow), "notes");

    int told = 0;
    e.ed.menusChanged = [&] { ++told; };
    e.g.setActiveCell(kSheetPipes, 2, 1);
    e.ed.Mnu_Edit_Click(libmenu::FreezeColumn);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(e.ed.menus.freezeChecked);
    e.ed.Mnu_Edit_Click(libmenu::UnfreezeColumn);
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(e.ed.menus.freezeChecked);
}

// Two editors on one library file, as two copies of the program hold it. The
// other copy saves FD_0100g as 0.120 inside; this one, opened before that,
// has made FD_0100h 0.130 and saves after it. It is asked first: Cancel
// writes nothing; Save As writes this library under another name; there,
// saving again asks nothing. Save Anyway on the first file writes it over.
TEST(DefinitionEditorMenus, ASaveOverALibrarySavedByAnotherCopySinceAsksFirst) {
    TempDir dir;
    const std::string file = dir.file("site.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    ScriptedUi ui;
    UiOverride guard(ui);
    DefinitionEditor mine, theirs;
    for (DefinitionEditor* e : {&mine, &theirs}) {
        e->Form_Load();
        e->visible = true;
        e->Form_Activate();
        ui.pushFile(file);
        e->Mnu_File_Click(libmenu::Open);
        ASSERT_EQ(e->drainGrid.text(kSheetPipes, 1, 1), "FD_0100g");
        ASSERT_EQ(e->drainGrid.text(kSheetPipes, 1, 2), "FD_0100h");
    }
    theirs.drainGrid.setText(kSheetPipes, 3, 1, "0.120");
    theirs.Mnu_File_Click(libmenu::Save);
    const std::string saved = fluvanta::test::readFileBytes(file);
    ASSERT_NE(saved.find("FD_0100g,\"storm\",0.120,0.010,"), std::string::npos);
    ASSERT_NE(saved.find("FD_0100h,\"storm\",0.100,0.010,"), std::string::npos);
    const std::size_t shown = ui.boxes().size();

    mine.drainGrid.setText(kSheetPipes, 3, 2, "0.130");
    ui.pushAnswer(2);  // Cancel
    mine.Mnu_File_Click(libmenu::Save);
    ASSERT_EQ(ui.boxes().size(), shown + 1);
    const UiEvent asked = ui.boxes().back();
    EXPECT_EQ(asked.kind, UiEvent::Kind::ButtonBox);
    EXPECT_EQ(asked.title, "File Changed Since Opened");
    EXPECT_EQ(asked.text.rfind("site.ndf has been changed since this library was opened", 0), 0u) << asked.text;
    EXPECT_EQ(asked.captions, (std::vector<std::string>{"Save &Anyway", "Save &As...", "Cancel"}));
    EXPECT_EQ(fluvanta::test::readFileBytes(file), saved) << "Cancel wrote the file";
    EXPECT_EQ(mine.libraryFile(), file);
    // OK saves before it puts the library in use: a save given up (the
    // box's Cancel, or Save As with its dialog cancelled) puts nothing in use.
    ui.pushAnswer(2);
    EXPECT_FALSE(mine.FinishButton_Click());
    ui.pushAnswer(1);
    ui.pushFile("");
    EXPECT_FALSE(mine.FinishButton_Click());
    EXPECT_FALSE(mine.ok());
    EXPECT_EQ(fluvanta::test::readFileBytes(file), saved);

    ui.pushAnswer(1);  // Save As
    ui.pushFile(dir.file("mine.ndf"));
    mine.Mnu_File_Click(libmenu::Save);
    EXPECT_EQ(fluvanta::test::readFileBytes(file), saved);
    EXPECT_EQ(mine.libraryFile(), dir.file("mine.ndf"));
    const std::string own = fluvanta::test::readFileBytes(dir.file("mine.ndf"));
    EXPECT_NE(own.find("FD_0100g,\"storm\",0.100,0.010,"), std::string::npos);
    EXPECT_NE(own.find("FD_0100h,\"storm\",0.130,0.010,"), std::string::npos);
    const std::size_t afterSaveAs = ui.boxes().size();
    mine.drainGrid.setText(kSheetPipes, 3, 3, "0.140");
    mine.Mnu_File_Click(libmenu::Save);  // its own file, written by nobody else since
    EXPECT_EQ(ui.boxes().size(), afterSaveAs);
    std::string own2 = fluvanta::test::readFileBytes(dir.file("mine.ndf"));
    EXPECT_NE(own2.find(",0.140,"), std::string::npos);

    // A change of the same length (one figure) is a change all the same.
    own2.replace(own2.find(",0.140,"), 7, ",0.150,");
    std::ofstream(dir.file("mine.ndf"), std::ios::binary | std::ios::trunc) << own2;
    ui.pushAnswer(2);  // Cancel
    mine.Mnu_File_Click(libmenu::Save);
    EXPECT_EQ(ui.boxes().size(), afterSaveAs + 1);
    EXPECT_EQ(ui.boxes().back().title, "File Changed Since Opened");
    EXPECT_EQ(fluvanta::test::readFileBytes(dir.file("mine.ndf")), own2);

    // A file that has gone since holds nobody's save: it is written unasked.
    std::filesystem::remove(dir.file("mine.ndf"));
    mine.Mnu_File_Click(libmenu::Save);
    EXPECT_EQ(ui.boxes().size(), afterSaveAs + 1);
    EXPECT_NE(fluvanta::test::readFileBytes(dir.file("mine.ndf")).find(",0.140,"), std::string::npos);

    // A folder standing at its name cannot be read: the save tells why it
    // cannot be made, and asks nothing.
    std::filesystem::remove(dir.file("mine.ndf"));
    std::filesystem::create_directory(dir.file("mine.ndf"));
    ui.pushAnswer(vbOK);
    mine.Mnu_File_Click(libmenu::Save);
    ASSERT_EQ(ui.boxes().size(), afterSaveAs + 2);
    EXPECT_EQ(ui.boxes().back().title, "File error");
    std::filesystem::remove(dir.file("mine.ndf"));

    // The other copy, told, writes over the file all the same.
    theirs.drainGrid.setText(kSheetPipes, 3, 1, "0.125");
    std::ofstream(file, std::ios::binary | std::ios::app) << "; a colleague's note\r\n";
    ui.pushAnswer(0);  // Save Anyway
    theirs.Mnu_File_Click(libmenu::Save);
    EXPECT_EQ(ui.boxes().back().title, "File Changed Since Opened");
    const std::string over = fluvanta::test::readFileBytes(file);
    EXPECT_NE(over.find("FD_0100g,\"storm\",0.125,0.010,"), std::string::npos);
    EXPECT_EQ(over.find("a colleague's note"), std::string::npos);
    EXPECT_EQ(ui.pending(), 0u);
}

// The close box or Escape (QueryClose) asks only when the sheets or the
// depth hold what was not saved: nothing changed closes at once; a change
// asks, and Cancel keeps the window, No leaves without saving, Yes saves and
// puts the library in use. A save leaves nothing to ask about.
TEST(DefinitionEditorWindow, TheCloseAsksOnlyAboutChangesNotSaved) {
    Editor e;
    TempDir dir;
    const std::string file = dir.file("site.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(file));
    const std::string bytes = fluvanta::test::readFileBytes(file);
    e.ui.pushFile(file);
    e.ed.Mnu_File_Click(libmenu::Open);
    const std::size_t shown = e.ui.boxes().size();
    EXPECT_FALSE(e.ed.hasUnsavedChanges());
    // A column made wider changes no definition.
    e.g.setColWidth(kSheetPipes, 3, 2000);
    EXPECT_FALSE(e.ed.hasUnsavedChanges());
    EXPECT_TRUE(e.ed.QueryClose());
    EXPECT_EQ(e.ui.boxes().size(), shown) << "asked with nothing changed";

    e.ed.visible = true;
    e.ed.depthBox = "2.5";
    EXPECT_TRUE(e.ed.hasUnsavedChanges());
    e.ui.pushAnswer(vbCancel);
    EXPECT_FALSE(e.ed.QueryClose());
    ASSERT_EQ(e.ui.boxes().size(), shown + 1);
    EXPECT_EQ(e.ui.boxes().back().title, "Nodes and Pipes Library Editor");
    EXPECT_EQ(e.ui.boxes().back().buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(e.ed.visible);
    e.ui.pushAnswer(vbNo);
    EXPECT_TRUE(e.ed.QueryClose());
    EXPECT_FALSE(e.ed.ok());
    EXPECT_FALSE(e.ed.visible);
    EXPECT_EQ(fluvanta::test::readFileBytes(file), bytes);

    e.ed.visible = true;
    e.g.setText(kSheetPipes, 3, 1, "0.120");
    e.ui.pushAnswer(vbYes);
    EXPECT_TRUE(e.ed.QueryClose());
    EXPECT_TRUE(e.ed.ok());
    const std::string saved = fluvanta::test::readFileBytes(file);
    EXPECT_NE(saved.find("FD_0100g,\"storm\",0.120,0.010,"), std::string::npos);
    EXPECT_NE(saved.find("wide trench=2.5"), std::string::npos);
    EXPECT_FALSE(e.ed.hasUnsavedChanges());
    ResetDefinitionCollections();
}

// After a library opened whole, the editor opens one that cannot be read
// whole (cut short in a row): the sheets no longer come from the first file,
// so a save into it, though somebody has written it since, asks nothing of
// the kind (the file dialog's own Overwrite question aside).
TEST(DefinitionEditorMenus, AfterAnotherOpenASaveIntoTheFirstFileAsksNothingOfItsChange) {
    TempDir dir;
    const std::string first = dir.file("site.ndf"), second = dir.file("other.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(first));
    std::string cut = fluvanta::test::readFileBytes(first);
    cut.resize(cut.find("FD_0100h") + 20);
    std::ofstream(second, std::ios::binary) << cut;
    ScriptedUi ui;
    UiOverride guard(ui);
    DefinitionEditor e;
    e.Form_Load();
    e.visible = true;
    e.Form_Activate();
    ui.pushFile(first);
    e.Mnu_File_Click(libmenu::Open);
    ui.pushFile(second);
    ui.pushAnswer(vbOK);  // told it was cut short
    e.Mnu_File_Click(libmenu::Open);
    EXPECT_EQ(e.libraryFile(), "");
    // The row the cut went through, put right by the user from the one above.
    for (std::int32_t c = 2; c <= e.drainGrid.maxCols(kSheetPipes); ++c)
        e.drainGrid.setText(kSheetPipes, c, 2, e.drainGrid.text(kSheetPipes, c, 1));
    std::ofstream(first, std::ios::binary | std::ios::app) << "; a colleague's note\r\n";
    const std::size_t shown = ui.boxes().size();
    ui.pushFile(first);
    ui.pushAnswer(0);  // the file exists: Overwrite
    e.Mnu_File_Click(libmenu::SaveAs);
    for (std::size_t i = shown; i < ui.boxes().size(); ++i) EXPECT_NE(ui.boxes()[i].title, "File Changed Since Opened");
    EXPECT_EQ(fluvanta::test::readFileBytes(first).find("a colleague's note"), std::string::npos);
    EXPECT_EQ(ui.pending(), 0u);
}
