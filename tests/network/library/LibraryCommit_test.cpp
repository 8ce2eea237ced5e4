// The library sheets and the commit of the editor's sheets into the
// definition collections.
#include "network/library/LibraryCommit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibrarySheets.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;

namespace {

constexpr std::int32_t kOrange = Rgb(255, 128, 0);
constexpr std::int32_t kWhite = Rgb(255, 255, 255);

// A loaded editor holding one valid row on each sheet.
struct Fixture {
    DefinitionEditor ed;
    Grid& g = ed.drainGrid;
    Fixture() {
        ed.Form_Load();
        addRow(kSheetNodes, "MH1");
        g.setText(kSheetNodes, colMhFeature, 1, "Manhole");
        addRow(kSheetPipes, "P1");
        g.setText(kSheetPipes, colPipeLineStyle, 1, "SOLID");
        addRow(kSheetCovers, "C1");
        g.setText(kSheetCovers, colCoverShape, 1, "circle");
        addRow(kSheetSlabs, "S1");
    }
    void addRow(int sheet, const std::string& name, std::int32_t row = 1) {
        InitNewRow(g, sheet, row);
        g.setText(sheet, 1, row, name);
    }
};

struct Guard {
    Guard() { ResetDefinitionCollections(); }
    ~Guard() { ResetDefinitionCollections(); }
};

}  // namespace

TEST(LibrarySheets, ClearLeavesTheStandardSheets) {
    DefinitionEditor ed;
    ed.Form_Load();
    Grid& g = ed.drainGrid;
    g.setMaxCols(kSheetPipes, 19);
    g.setText(kSheetPipes, 19, grid::kTitleRow, "Extra");
    g.setText(kSheetNodes, 1, 4, "MH");
    ed.ClearLibrary();
    EXPECT_EQ(g.sheetCount(), 4);
    EXPECT_EQ(g.maxCols(kSheetPipes), 17);
    EXPECT_EQ(g.text(kSheetPipes, 17, grid::kTitleRow), "notes");
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.maxRows(s), 10);
    EXPECT_EQ(g.dataRowCnt(kSheetNodes), 0);
    EXPECT_EQ(g.activeSheet(), kSheetNodes);
    EXPECT_EQ(ed.libraryFile(), "");
    EXPECT_EQ(ed.fileLabel, "");
    EXPECT_EQ(g.sheetName(3), "Covers");
    EXPECT_EQ(g.colWidth(kSheetCovers, 1), 1500);
    EXPECT_EQ(g.cellType(kSheetNodes, colMhMeasureToCenter, 9), CellType::CheckBox);
    EXPECT_EQ(g.cellType(kSheetNodes, colMhLength, 3), CellType::Number);
    EXPECT_EQ(g.comboList(kSheetNodes, colMhFeature, 3), FeatureList());
}

TEST(LibrarySheets, ComboListsAndNewRows) {
    Grid g(4);
    SetupLibraryGrid(g);
    for (int s = 1; s <= 4; ++s) g.setMaxRows(s, 10);
    g.pointers().sheet = kSheetNodes;
    SetComboLists(g, 0, 0, 0);
    EXPECT_EQ(g.comboList(kSheetPipes, colPipeLineStyle, 10), LineStyleList());
    EXPECT_EQ(g.comboList(kSheetCovers, colCoverShape, 1), ShapeList());
    EXPECT_EQ(g.comboList(kSheetNodes, colMhFeature, 1), "");
    EXPECT_EQ(g.pointers().sheet, kSheetNodes);

    InitNewRow(g, kSheetSlabs, 2);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(g.text(kSheetSlabs, c, 2), "");
    InitNewRow(g, kSheetNodes, 2);
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 2), "select...");
    EXPECT_EQ(g.text(kSheetNodes, colMhColour, 2), "1");
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 2), kStoredBlack);
    EXPECT_EQ(g.hAlign(kSheetNodes, colMhMeasureToCenter, 2), HAlign::Centre);

    EXPECT_TRUE(IsComboListItem(FeatureList(), "gully"));
    EXPECT_FALSE(IsComboListItem(FeatureList(), "select..."));
    EXPECT_FALSE(IsComboListItem(ShapeList(), "square"));
}

TEST(LibraryCommit, DuplicateNamesFailTheNameCheck) {
    Guard guard;
    Fixture f;
    f.addRow(kSheetNodes, "ABC", 2);
    f.g.setText(kSheetNodes, colMhFeature, 2, "Gully");
    f.addRow(kSheetNodes, "abc", 3);
    f.g.setText(kSheetNodes, colMhFeature, 3, "Gully");
    f.addRow(kSheetNodes, "Abc", 4);
    f.g.setText(kSheetNodes, colMhFeature, 4, "Gully");
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ui.pushAnswer(vbCancel);
    f.ed.visible = true;
    EXPECT_FALSE(f.ed.FinishButton_Click());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Data Errors");
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui.boxes()[0].text, "Nodes tab: Problems encountered with following rows: \r\n\r\nRows 2 and 3\r\n");
    EXPECT_EQ(f.g.backColor(kSheetNodes, 1, 2), kOrange);
    EXPECT_EQ(f.g.backColor(kSheetNodes, 1, 3), kOrange);
    EXPECT_EQ(f.g.backColor(kSheetNodes, 1, 4), kWhite);
    EXPECT_FALSE(gManholeDefs);
    EXPECT_FALSE(f.ed.ok());
    EXPECT_FALSE(ui.busy());
}

// The name check of one sheet, by the Names of its rows: each clash is told
// once, as the pair of its first two rows, and only those two cells are
// marked; a blank Name above a used row is missing.
TEST(LibraryCommit, NameCheckLinesAndMarks) {
    struct Case {
        std::vector<std::string> names;
        std::string lines;
        std::vector<std::int32_t> orange;
    };
    const Case cases[] = {
        {{"SL1", "sl1", "SL2", "Sl1"}, "Rows 1 and 2\r\n", {1, 2}},
        {{"SL1", "SL2", "sl1", "sl2"}, "Rows 1 and 3\r\nRows 2 and 4\r\n", {1, 2, 3, 4}},
        {{"SL1", "", "SL2"}, "Missing Name in Row 2\r\n", {2}},
        {{"SL1", "SL2", "SL3"}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Grid g(4);
        SetupLibraryGrid(g);
        g.setMaxRows(kSheetSlabs, 10);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const auto row = static_cast<std::int32_t>(i) + 1;
            g.setText(kSheetSlabs, 1, row, c.names[i]);
            g.setText(kSheetSlabs, 2, row, "1.200");
        }
        std::string message = "left over";
        EXPECT_EQ(CheckSheetNames(g, kSheetSlabs, message), c.lines.empty());
        EXPECT_EQ(message, c.lines.empty() ? "" : "Problems encountered with following rows: \r\n\r\n" + c.lines);
        for (std::int32_t row = 1; row <= 5; ++row) {
            const bool marked = std::find(c.orange.begin(), c.orange.end(), row) != c.orange.end();
            EXPECT_EQ(g.backColor(kSheetSlabs, 1, row), marked ? kOrange : kWhite) << row;
        }
    }
}

TEST(LibraryCommit, MissingNameIsReportedBeforeTheContentCheck) {
    Guard guard;
    Fixture f;
    f.g.setText(kSheetPipes, colPipeInternalDia, 3, "0.150");
    f.g.setText(kSheetPipes, 1, 2, "P2");
    std::string message;
    EXPECT_FALSE(f.ed.CheckSheetNames(kSheetPipes, message));
    EXPECT_EQ(message, "Problems encountered with following rows: \r\n\r\nMissing Name in Row 3\r\n");
    EXPECT_EQ(f.g.backColor(kSheetPipes, 1, 3), kOrange);
    // A second check first clears the old marks.
    f.g.setText(kSheetPipes, 1, 3, "P3");
    EXPECT_TRUE(f.ed.CheckSheetNames(kSheetPipes, message));
    EXPECT_EQ(message, "");  // the passing check leaves no old message behind
    EXPECT_EQ(f.g.backColor(kSheetPipes, 1, 3), kWhite);
    f.g.setText(kSheetPipes, 1, 3, "");
    EXPECT_EQ(LibraryDataProblems(f.g), "Pipes row 3, Name column is blank.\r\n");
}

TEST(LibraryCommit, PromptsLeftInCombosBlockTheCommit) {
    Guard guard;
    Fixture f;
    f.addRow(kSheetCovers, "C2", 2);  // shape still "select..."
    f.addRow(kSheetSlabs, "S2", 2);
    ASSERT_EQ(f.g.maxRows(kSheetNodes), 10);
    f.addRow(kSheetNodes, "MH10", 10);  // the sheet's last row, feature not chosen
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(f.ed.CheckLibraryData());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Nodes & Pipes Library Errors");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes()[0].text,
              "Nodes row 10, Feature column shows 'select...', needs changing.\r\n"
              "Covers row 2, Shape column shows 'select...', needs changing.\r\n");
}

TEST(LibraryCommit, SheetsBecomeRecords) {
    Guard guard;
    Fixture f;
    Grid& g = f.g;
    g.setText(kSheetNodes, colMhLength, 1, " 1.2m");
    g.setText(kSheetNodes, colMhColour, 1, "0");
    g.setBackColor(kSheetNodes, CellRange::cell(colMhColour, 1), 255);  // the background counts
    g.setText(kSheetNodes, colMhMeasureToCenter, 1, "1");
    g.setMaxCols(kSheetPipes, 19);
    g.setText(kSheetPipes, 18, grid::kTitleRow, "Supplier");
    g.setText(kSheetPipes, 19, grid::kTitleRow, "Code");
    g.setText(kSheetPipes, 18, 1, "Acme");
    g.setText(kSheetPipes, colPipeRoughness, 1, "abc");
    g.setText(kSheetCovers, 5, 1, "0.1");
    g.setText(kSheetNodes, colMhLength, 2, "9");  // no name: no definition
    f.addRow(kSheetNodes, "MH3", 3);  // its check box never touched: empty
    f.addRow(kSheetNodes, "MH4", 4);
    g.setText(kSheetNodes, colMhMeasureToCenter, 4, "yes");  // reads neither way

    LibraryRecords rec = LibraryRecordsFromSheets(g);
    ASSERT_EQ(rec.manholes.size(), 3u);
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 3), "");
    EXPECT_FALSE(rec.manholes[1].mhMeasureToCenter);
    EXPECT_FALSE(rec.manholes[2].mhMeasureToCenter);
    EXPECT_EQ(rec.manholes[0].ID, "MH1");
    EXPECT_DOUBLE_EQ(rec.manholes[0].mhLength, 1.2);
    EXPECT_EQ(rec.manholes[0].mhColor, 255);
    EXPECT_TRUE(rec.manholes[0].mhMeasureToCenter);
    EXPECT_EQ(rec.manholes[0].mhFeature, "Manhole");
    EXPECT_EQ(rec.manholes[1].ID, "MH3");
    ASSERT_EQ(rec.pipes.size(), 1u);
    ASSERT_TRUE(rec.pipes[0].pExtraColumns);
    EXPECT_EQ(rec.pipes[0].pExtraColumns->size(), 3u);
    EXPECT_EQ((*rec.pipes[0].pExtraColumns)[1], "Acme");
    EXPECT_EQ((*rec.pipes[0].pExtraColHeaders)[2], "Code");
    EXPECT_EQ((*rec.pipes[0].pExtraColumns)[0], "");
    EXPECT_DOUBLE_EQ(rec.pipes[0].pRoughCoeff, 0);
    EXPECT_DOUBLE_EQ(rec.covers[0].cvDepth, 0.1);
    EXPECT_EQ(rec.slabs[0].ID, "S1");
}

TEST(LibraryCommit, HiddenCommitPutsTheLibraryInUse) {
    Guard guard;
    Fixture f;
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    EXPECT_FALSE(f.ed.DoFinish());
    // A hidden editor that read no file has nothing to put in use.
    EXPECT_FALSE(gManholeDefs);
    EXPECT_TRUE(ui.boxes().empty());

    // Shown, with a current file: OK saves, then commits.
    TempDir dir;
    std::string path = dir.file("lib.ndf");
    ASSERT_TRUE(f.ed.SaveLibraryAs(path));
    f.ed.visible = true;
    int hidden = 0;
    f.ed.hideWindow = [&] { ++hidden; };
    EXPECT_TRUE(f.ed.FinishButton_Click());
    EXPECT_TRUE(f.ed.ok());
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(gPipeDefs);
    EXPECT_EQ(FindPipeDef("p1")->pFeature, "SOLID");
    EXPECT_EQ(gSlabDefs->size(), 1u);

    // A hidden load of the saved file commits it again.
    ResetDefinitionCollections();
    EXPECT_TRUE(PutLibraryInUse(path, ""));
    EXPECT_TRUE(FindCoverDef("C1"));
}

TEST(LibraryCommit, DataErrorsKeepTheEditorOpenAndTheLibraryInUse) {
    Guard guard;
    Fixture f;
    f.addRow(kSheetCovers, "C2", 2);  // shape still "select..."
    ReplaceDefinitionCollections({ManholeDetails{.ID = "OLD"}}, {}, {}, {});
    f.ed.visible = true;
    int hidden = 0;
    f.ed.hideWindow = [&] { ++hidden; };
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(f.ed.FinishButton_Click());
    EXPECT_FALSE(f.ed.ok());
    EXPECT_TRUE(f.ed.visible);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(FindManholeDef("OLD"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Nodes & Pipes Library Errors");
}

TEST(LibraryCommit, CancelledSaveLeavesEverythingAsItWas) {
    Guard guard;
    Fixture f;
    ReplaceDefinitionCollections({ManholeDetails{.ID = "OLD"}}, {}, {}, {});
    f.ed.visible = true;
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ui.pushFile("");  // the save dialog is cancelled
    EXPECT_FALSE(f.ed.FinishButton_Click());
    EXPECT_TRUE(FindManholeDef("OLD"));
    EXPECT_TRUE(f.ed.visible);
    EXPECT_FALSE(ui.busy());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, UiEvent::Kind::FileSave);
    EXPECT_EQ(ui.boxes()[0].title, "Save Definition Library File");

    f.ed.CancelButton_Click();
    EXPECT_FALSE(f.ed.ok());
    EXPECT_FALSE(f.ed.visible);
    EXPECT_TRUE(FindManholeDef("OLD"));
}

TEST(LibraryCommit, HiddenLoadOfDuplicateNamesKeepsThePreviousLibrary) {
    Guard guard;
    TempDir dir;
    fluvanta::test::writeFileBytes(dir.file("dup.ndf"),
                                   "Pvx definitions file version 2.1\r\n[manholes]\r\nheader list=Name\r\n"
                                   "\"MH1\",\"\",1,,,\"\",1,,Manhole,,,,\"\",\r\n"
                                   "\"mh1\",\"\",1,,,\"\",1,,Manhole,,,,\"\",\r\n[slabs]\r\n");
    ReplaceDefinitionCollections({ManholeDetails{.ID = "OLD"}}, {}, {}, {});
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(PutLibraryInUse(dir.file("dup.ndf"), ""));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Data Errors");
    EXPECT_TRUE(FindManholeDef("OLD"));
    EXPECT_EQ(readFileBytes(dir.file("dup.ndf")).substr(0, 10), "Pvx defini");
}

// A pipe definition whose diameter is changed in the shown editor and
// committed again is saved and put in use under its own name only, and the
// file read back gives the new diameter beside the untouched neighbour.
TEST(LibraryCommit, AChangedDiameterIsCommittedSavedAndReadBack) {
    Guard guard;
    Fixture f;
    Grid& g = f.g;
    g.setText(kSheetPipes, colPipeInternalDia, 1, "0.150");
    f.addRow(kSheetPipes, "P2", 2);
    g.setText(kSheetPipes, colPipeLineStyle, 2, "SOLID");
    g.setText(kSheetPipes, colPipeInternalDia, 2, "0.225");
    TempDir dir;
    std::string path = dir.file("lib.ndf");
    ASSERT_TRUE(f.ed.SaveLibraryAs(path));
    f.ed.visible = true;
    ScriptedUi ui;
    UiOverride uiGuard(ui);
    ASSERT_TRUE(f.ed.FinishButton_Click());
    ASSERT_TRUE(FindPipeDef("P1"));
    EXPECT_DOUBLE_EQ(FindPipeDef("P1")->pInternalDia, 0.150);

    f.ed.visible = true;
    g.setText(kSheetPipes, colPipeInternalDia, 1, "0.300");
    ASSERT_TRUE(f.ed.FinishButton_Click());
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_EQ(gPipeDefs->size(), 2u);
    EXPECT_DOUBLE_EQ(FindPipeDef("P1")->pInternalDia, 0.300);
    EXPECT_DOUBLE_EQ(FindPipeDef("P2")->pInternalDia, 0.225);

    ResetDefinitionCollections();
    ASSERT_TRUE(PutLibraryInUse(path, ""));
    ASSERT_TRUE(FindPipeDef("p1"));
    EXPECT_DOUBLE_EQ(FindPipeDef("p1")->pInternalDia, 0.300);
    EXPECT_DOUBLE_EQ(FindPipeDef("P2")->pInternalDia, 0.225);
    EXPECT_EQ(FindPipeDef("P2")->pFeature, "SOLID");
}

// Every column of a row on each sheet reaches its own field: the values are
// all different, so a column read for its neighbour shows. A Pipes sheet of
// exactly its 17 columns gives no extra-column arrays.
TEST(LibraryCommit, EveryColumnReachesItsField) {
    Guard guard;
    Fixture f;
    Grid& g = f.g;
    const char* nodes[] = {"MH1200", "storm", "1.200", "0.900", "0.100", "MH-LAYER", "255", "1",
                           "Manhole", "0.300", "0.200", "0.150", "precast ring"};
    const char* pipes[] = {"P150", "foul", "0.150", "0.012", "0.600", "0.900", "P-LAYER", "65280", "DASH",
                           "granular", "0.100", "sand", "0.300", "selected", "0.150", "0.6", "uPVC"};
    const char* covers[] = {"C600", "circle", "0.600", "0.450", "0.075", "ductile"};
    const char* slabs[] = {"S1200", "1.800", "1.500", "0.175", "reducing"};
    for (int c = 1; c <= 13; ++c) g.setText(kSheetNodes, c, 1, nodes[c - 1]);
    for (int c = 1; c <= 17; ++c) g.setText(kSheetPipes, c, 1, pipes[c - 1]);
    for (int c = 1; c <= 6; ++c) g.setText(kSheetCovers, c, 1, covers[c - 1]);
    for (int c = 1; c <= 5; ++c) g.setText(kSheetSlabs, c, 1, slabs[c - 1]);
    g.setBackColor(kSheetNodes, CellRange::cell(colMhColour, 1), 255);
    g.setBackColor(kSheetPipes, CellRange::cell(colPipeColour, 1), 65280);
    ASSERT_EQ(g.maxCols(kSheetPipes), 17);

    const LibraryRecords rec = LibraryRecordsFromSheets(g);
    ASSERT_EQ(rec.manholes.size(), 1u);
    const ManholeDetails& m = rec.manholes[0];
    EXPECT_EQ(m.ID, "MH1200");
    EXPECT_EQ(m.mhClassType, "storm");
    EXPECT_DOUBLE_EQ(m.mhLength, 1.2);
    EXPECT_DOUBLE_EQ(m.mhWidth, 0.9);
    EXPECT_DOUBLE_EQ(m.mhWallWidth, 0.1);
    EXPECT_EQ(m.mhCADlayer, "MH-LAYER");
    EXPECT_EQ(m.mhColor, 255);
    EXPECT_TRUE(m.mhMeasureToCenter);
    EXPECT_EQ(m.mhFeature, "Manhole");
    EXPECT_DOUBLE_EQ(m.mhFirstRingDim, 0.3);
    EXPECT_DOUBLE_EQ(m.mhTopBaseDim, 0.2);
    EXPECT_DOUBLE_EQ(m.mhBaseDepth, 0.15);
    EXPECT_EQ(m.mhNotes, "precast ring");

    ASSERT_EQ(rec.pipes.size(), 1u);
    const PipeDetails& p = rec.pipes[0];
    EXPECT_EQ(p.ID, "P150");
    EXPECT_EQ(p.pClassType, "foul");
    EXPECT_DOUBLE_EQ(p.pInternalDia, 0.15);
    EXPECT_DOUBLE_EQ(p.pWallWidth, 0.012);
    EXPECT_DOUBLE_EQ(p.pShallowDepth, 0.6);
    EXPECT_DOUBLE_EQ(p.pDeepDepth, 0.9);
    EXPECT_EQ(p.pCADlayer, "P-LAYER");
    EXPECT_EQ(p.pColor, 65280);
    EXPECT_EQ(p.pFeature, "DASH");
    EXPECT_EQ(p.pBedType, "granular");
    EXPECT_DOUBLE_EQ(p.pBedDepth, 0.1);
    EXPECT_EQ(p.pBedtopMaterial, "sand");
    EXPECT_DOUBLE_EQ(p.pDepthAboveBedtop, 0.3);
    EXPECT_EQ(p.pSurroundMaterial, "selected");
    EXPECT_DOUBLE_EQ(p.pDepthSurround, 0.15);
    EXPECT_DOUBLE_EQ(p.pRoughCoeff, 0.6);
    EXPECT_EQ(p.pNotes, "uPVC");
    EXPECT_DOUBLE_EQ(p.pRadius, 0);
    EXPECT_FALSE(p.pExtraColumns);
    EXPECT_FALSE(p.pExtraColHeaders);

    ASSERT_EQ(rec.covers.size(), 1u);
    const CoverDetails& c = rec.covers[0];
    EXPECT_EQ(c.ID, "C600");
    EXPECT_EQ(c.cvShape, "circle");
    EXPECT_DOUBLE_EQ(c.cvLength, 0.6);
    EXPECT_DOUBLE_EQ(c.cvWidth, 0.45);
    EXPECT_DOUBLE_EQ(c.cvDepth, 0.075);
    EXPECT_EQ(c.cvNote, "ductile");

    ASSERT_EQ(rec.slabs.size(), 1u);
    const SlabDetails& s = rec.slabs[0];
    EXPECT_EQ(s.ID, "S1200");
    EXPECT_DOUBLE_EQ(s.slabLength, 1.8);
    EXPECT_DOUBLE_EQ(s.slabWidth, 1.5);
    EXPECT_DOUBLE_EQ(s.slabDepth, 0.175);
    EXPECT_EQ(s.slabNote, "reducing");

    // Two extra columns: arrays of three, element 0 empty, titles beside values.
    g.setMaxCols(kSheetPipes, 19);
    g.setText(kSheetPipes, 18, grid::kTitleRow, "Supplier");
    g.setText(kSheetPipes, 19, grid::kTitleRow, "Code");
    g.setText(kSheetPipes, 19, 1, "K150");
    const LibraryRecords wide = LibraryRecordsFromSheets(g);
    ASSERT_TRUE(wide.pipes[0].pExtraColumns && wide.pipes[0].pExtraColHeaders);
    EXPECT_EQ(*wide.pipes[0].pExtraColumns, (std::vector<std::string>{"", "", "K150"}));
    EXPECT_EQ(*wide.pipes[0].pExtraColHeaders, (std::vector<std::string>{"", "Supplier", "Code"}));
}

// The depth is stored as typed and read back by its leading number, so a depth
// that is no number must not reach the file: it would come back as 0.
TEST(LibraryCommit, AWideTrenchDepthThatIsNoNumberKeepsTheEditorOpenAndTheFileAsItWas) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"abc", false}, {"", false}, {"1.2m", false}, {"1e400", false},
                          {",5", false},  {"1.35", true}, {" 0.9 ", true}};
    for (const Case& c : cases) {
        Guard guard;
        Fixture f;
        TempDir dir;
        std::string path = dir.file("lib.ndf");
        ASSERT_TRUE(f.ed.SaveLibraryAs(path));
        const std::string before = readFileBytes(path);
        ReplaceDefinitionCollections({ManholeDetails{.ID = "OLD"}}, {}, {}, {});
        f.ed.visible = true;
        f.ed.depthBox = c.typed;
        ScriptedUi ui;
        UiOverride uiGuard(ui);
        if (!c.accepted) ui.pushAnswer(vbOK);
        EXPECT_EQ(f.ed.FinishButton_Click(), c.accepted) << c.typed;
        EXPECT_EQ(f.ed.ok(), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_TRUE(ui.boxes().empty()) << c.typed;
            EXPECT_TRUE(FindManholeDef("MH1")) << c.typed;
            EXPECT_NE(readFileBytes(path).find("wide trench=" + std::string(c.typed)), std::string::npos) << c.typed;
            continue;
        }
        ASSERT_EQ(ui.boxes().size(), 1u) << c.typed;
        EXPECT_EQ(ui.boxes()[0].text, "Wide trench depth must be numeric");
        EXPECT_EQ(ui.boxes()[0].title, "Data Errors");
        EXPECT_TRUE(f.ed.visible) << c.typed;
        EXPECT_TRUE(FindManholeDef("OLD")) << c.typed;
        EXPECT_EQ(readFileBytes(path), before) << c.typed;
        EXPECT_FALSE(ui.busy()) << c.typed;
    }
}
