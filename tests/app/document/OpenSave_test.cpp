// The document road through every question: File > Open and Recent, Save and
// Save As, New, and closing the window. Nothing is lost on Cancel or failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/document/Document.h"
#include "common/document/DocumentFile.h"
#include "ground/cad/CadLayerData.h"
#include "ground/features/FeatureCoding.h"
#include "common/files/PathHelpers.h"
#include "common/recent/EditorRecentFiles.h"
#include "common/IniSettings.h"
#include "network/library/DefaultLibrary.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/runtime/Text.h"
#include "users/history/HistoryStore.h"
#include "support/AppTestSupport.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

using test::FakePins;

class OpenSaveTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        sample = project + "/Sample.pvx";
        fs::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample);
    }
    // A started window with the sample open through File > Open.
    MainWindow& startWithSample() {
        MainWindow& w = start();
        ui->pushFile(sample);
        w.Mnu_File_Click(gMnuFileOpen);
        ui->clearEvents();
        return w;
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> t;
        for (const UiEvent& e : ui->boxes())
            if (e.kind == UiEvent::Kind::MessageBox) t.push_back(e.text);
        return t;
    }
    // Makes writing the file fail, whoever runs the test: a folder stands
    // where the file was.
    void blockFile(const std::string& path) {
        fs::rename(path, path + ".held");
        fs::create_directory(path);
    }
    void unblockFile(const std::string& path) {
        fs::remove(path);
        fs::rename(path + ".held", path);
    }
    std::string sample;
};

}  // namespace

// ---- opening ---------------------------------------------------------------------------

TEST_F(OpenSaveTest, FileOpenShowsTheSampleInTheFourWorksheets) {
    // The chamber cover and shaft sizes this network was designed with.
    SetProfileValue(sample, "Manhole_sizes", "coverWidth", "0.75");
    SetProfileValue(sample, "Manhole_sizes", "coverLength", "0.7");
    SetProfileValue(sample, "Manhole_sizes", "coverDiameter", "0.675");
    SetProfileValue(sample, "Manhole_sizes", "shaftDiameter", "1.05");
    MainWindow& w = start();
    ui->pushFile(sample);
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_DOUBLE_EQ(gCoverWidth, 0.75);
    EXPECT_DOUBLE_EQ(gCoverLength, 0.7);
    EXPECT_DOUBLE_EQ(gCoverDiameter, 0.675);
    EXPECT_DOUBLE_EQ(gShaftDiameter, 1.05);
    Grid& g = WorksheetGrid();
    EXPECT_EQ(g.dataRowCnt(1), 14);
    EXPECT_EQ(g.text(1, 1, 1), "MH01");
    EXPECT_EQ(g.dataRowCnt(2), 12);
    EXPECT_GT(g.dataRowCnt(3), 0);
    EXPECT_GT(g.dataRowCnt(4), 0);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(gDocumentTitle, "sample.pvx");
    EXPECT_EQ(view->captionText, "Fluvanta (jsmith) - Version: " + gVersionText + " - P123 - sample.pvx");
    EXPECT_FALSE(gNetworkModified);
    // No library reference in the file: the start-up library of the project.
    EXPECT_EQ(gLibraryFile, project + "/defaultPvxlibrary.ndf");
    // The file is first in the recent list and in the Recent menu.
    EXPECT_EQ(w.recentNetworkFiles->GetFileByIndex(1), sample);
    EXPECT_EQ(view->menus.item(Menu::Recent, 0).caption, "Sample.pvx");
    EXPECT_TRUE(view->menus.enabled(Menu::File, gMnuFileRecent));
    EXPECT_EQ(g.activeSheet(), 1);
    EXPECT_EQ(view->planFocus, 1);
    // Only the file dialog was shown: no question on an empty network.
    const auto boxes = ui->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, UiEvent::Kind::FileOpen);
}

TEST_F(OpenSaveTest, ARecentItemOpensItsFile) {
    SetProfileValue(settings + "recentfiles.ini", "P123", "1", sample);
    MainWindow& w = start();
    w.MenuClick(Menu::Recent, 0);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_TRUE(ui->boxes().empty());
}

// A Recent item over a changed network: No gives the changes up once, and
// the file opens without the question being asked again.
TEST_F(OpenSaveTest, ARecentItemOverAChangedNetworkAsksOnce) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setText(1, 4, 1, "13.000");
    gNetworkModified = true;
    ui->pushAnswer(vbNo);
    w.MenuClick(Menu::Recent, 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{kSaveChangesQuestion}));
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(WorksheetGrid().text(1, 4, 1), "12.400");
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(OpenSaveTest, ACancelledOpenDialogLeavesTheWorksheets) {
    MainWindow& w = startWithSample();
    ui->pushAnswer(vbNo);  // "Do you want to save any changes made to this file?"
    ui->pushFile("");      // the dialog cancelled
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(gDocumentTitle, "sample.pvx");
}

TEST_F(OpenSaveTest, OpeningOverAChangedNetwork) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setText(1, 4, 1, "13.000");
    gNetworkModified = true;
    // Cancel: nothing happens.
    ui->pushAnswer(vbCancel);
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(boxTexts().back(), std::string(kSaveChangesQuestion));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(WorksheetGrid().text(1, 4, 1), "13.000");
    // Yes, then the save fails: nothing is opened, nothing thrown away.
    blockFile(sample);
    ui->pushAnswer(vbYes);
    ui->pushAnswer(vbCancel);  // the writer's error: leave
    w.Mnu_File_Click(gMnuFileOpen);
    unblockFile(sample);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(WorksheetGrid().text(1, 4, 1), "13.000");
    // No: the changes go and the chosen file opens.
    ui->pushAnswer(vbNo);
    ui->pushFile(sample);
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(WorksheetGrid().text(1, 4, 1), "12.400");
    EXPECT_FALSE(gNetworkModified);
}

// Changes given up ("No") for a file that then does not open are not given
// up: the network stays changed, and closing the window still asks.
TEST_F(OpenSaveTest, ChangesGivenUpForAnOpenThatGoesNoFurtherStayChanged) {
    const std::string newer = project + "/newer.pvx";
    test::writeFileBytes(newer, "Pvx file version 1.9\r\n[nodes]\r\n\"X\",\"1\",\"2\"\r\n");
    struct Case {
        const char* what;
        std::string file;  // "" : chosen in the dialog
        std::string chosen;
        int boxesAfter;  // answers the refusal needs
    } cases[] = {{"the dialog cancelled", "", "", 0},
                 {"a recent file that has gone", project + "/gone.pvx", "", 1},
                 {"a file of a newer version", "", newer, 1}};
    MainWindow& w = startWithSample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorksheetGrid().setText(1, 4, 1, "12.450");  // MH01's cover
        gNetworkModified = true;
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // save the changes?  No
        if (c.file.empty()) ui->pushFile(c.chosen);
        for (int i = 0; i < c.boxesAfter; ++i) ui->pushAnswer(vbOK);
        w.OpenNetworkFile(c.file);
        EXPECT_EQ(w.networkFile, sample);
        EXPECT_EQ(WorksheetGrid().text(1, 4, 1), "12.450");
        EXPECT_TRUE(gNetworkModified);
        bool cancel = false;
        ui->pushAnswer(vbCancel);
        w.Form_QueryUnload(cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(ui->boxes().back().text, "File has not been saved.  Do you want to save the changes?");
    }
}

TEST_F(OpenSaveTest, UnsavedRowsAreNotThrownAwayWhenTheirSaveIsCancelled) {
    MainWindow& w = start();
    WorksheetGrid().setText(1, 1, 1, "MH99");  // rows typed, the network not marked
    ui->pushAnswer(vbYes);  // "Do you want to save any changes made to this file?"
    ui->pushFile("");       // the save dialog cancelled
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(WorksheetGrid().text(1, 1, 1), "MH99");
    ASSERT_GE(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Do you want to save any changes made to this file?");
    // An empty network asks nothing.
    WorksheetGrid().setText(1, 1, 1, "");
    gNetworkModified = false;
    ui->clearEvents();
    ui->pushFile("");
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(OpenSaveTest, AFileOfANewerVersionOrGoneLeavesTheOpenNetwork) {
    MainWindow& w = startWithSample();
    const std::string newer = project + "/newer.pvx";
    test::writeFileBytes(newer, "Pvx file version 1.9\r\n[nodes]\r\n\"X\",\"1\",\"2\"\r\n");
    ui->pushAnswer(vbNo);
    ui->pushFile(newer);
    ui->pushAnswer(vbOK);  // the reader's refusal
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_EQ(gDocumentTitle, "sample.pvx");
    EXPECT_EQ(w.recentNetworkFiles->GetFileByIndex(1), sample);

    // A recent file that has gone.
    const std::string gone = project + "/gone.pvx";
    ui->pushAnswer(vbNo);
    ui->pushAnswer(vbOK);
    w.OpenNetworkFile(gone);
    EXPECT_EQ(boxTexts().back(), "The file " + gone + " could not be found.");
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_EQ(w.networkFile, sample);
}

TEST_F(OpenSaveTest, TheLibraryAFileReferences) {
    const std::string lib = project + "/Other.ndf";
    ASSERT_TRUE(WriteDefaultLibraryFile(lib));
    SetProfileValue(lib, "library", "wide trench", "0.8");
    SetProfileValue(sample, "Library", "data file", lib);
    MainWindow& w = start();
    ui->pushFile(sample);
    w.Mnu_File_Click(gMnuFileOpen);
    EXPECT_EQ(gLibraryFile, lib);
    EXPECT_DOUBLE_EQ(gWideTrenchDepth, 0.8);
    EXPECT_EQ(view->panelText(kPanelNdf), "Lib: Other.ndf ");
    EXPECT_EQ(ui->boxes().size(), 1u);

    // A reference to a library that has gone: asked; No takes the start-up
    // library.
    SetProfileValue(sample, "Library", "data file", project + "/Moved.ndf");
    ui->pushAnswer(vbNo);  // save question of the open network
    ui->pushAnswer(vbNo);  // locate another?
    w.OpenNetworkFile(sample);
    ASSERT_GE(ui->boxes().size(), 2u);
    const UiEvent q = ui->boxes().back();
    EXPECT_EQ(q.title, "Missing Library File");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.text, "The Node & Pipe Library referenced by this file is missing or has been moved. \r\n" + project +
                          "/Moved.ndf\r\n\r\nDo you want to locate an alternative library file now?\r\n"
                          "(select No to use the Kyr default library).");
    EXPECT_EQ(gLibraryFile, project + "/defaultPvxlibrary.ndf");
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);

    // "Not Found" in any case counts as no reference; without the start-up
    // library in the project the no-reference question is asked; Yes
    // locates one.
    SetProfileValue(sample, "Library", "data file", "not found");
    fs::remove(project + "/defaultPvxlibrary.ndf");
    ui->pushAnswer(vbNo);
    ui->pushAnswer(vbYes);
    ui->pushFile(lib);
    w.OpenNetworkFile(sample);
    const auto boxes = ui->boxes();
    EXPECT_EQ(boxes[boxes.size() - 2].text,
              "There is no Node & Pipe Library referenced by this file. \r\n\r\nDo you want to locate an alternative "
              "library file now?\r\n(select No to use the Kyr default library).");
    EXPECT_EQ(gLibraryFile, lib);
}

// A library the file names that cannot be read (a crash left NUL bytes in
// it): its reader says so, the network is shown with the library in use,
// the user is told, and a save goes on naming the network's own library,
// so that it is found again once put right. Putting a library in use ends
// that.
TEST_F(OpenSaveTest, ALibraryThatCannotBeReadIsStillTheOneTheSaveNames) {
    const std::string lib = project + "/Damaged.ndf";
    ASSERT_TRUE(WriteDefaultLibraryFile(lib));
    std::string bytes = test::readFileBytes(lib);
    bytes.replace(bytes.size() / 2, 64, std::string(64, '\0'));
    test::writeFileBytes(lib, bytes);
    SetProfileValue(sample, "Library", "data file", lib);
    MainWindow& w = start();
    const std::string inUse = gLibraryFile;
    ASSERT_NE(inUse, lib);
    ui->pushFile(sample);
    ui->pushAnswer(vbOK);  // the library's "File error"
    ui->pushAnswer(vbOK);  // the library in use stands in
    w.Mnu_File_Click(gMnuFileOpen);
    ASSERT_EQ(w.networkFile, sample);
    EXPECT_EQ(gLibraryFile, inUse);
    const std::vector<std::string> texts = boxTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(ui->boxes()[ui->boxes().size() - 2].title, "File error");
    EXPECT_EQ(texts.back(), "The network is shown with the library in use, " + inUse + ", in place of its own, " + lib +
                                ", which could not be read. Saving the network keeps its own library's name in the "
                                "file.");
    gNetworkModified = true;
    ui->pushAnswer(vbOK);  // "Successfully Saved."
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(ProfileString(sample, "Library", "data file", ""), lib);
    // Once a library is put in use the network names that one.
    ASSERT_TRUE(UseLibraryFile(inUse, nullptr));
    gNetworkModified = true;
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(ProfileString(sample, "Library", "data file", ""), inUse);
}

// The levels a file holds are worked again as it opens: a depth or a length
// left stale in the file is never shown as the network's.
TEST_F(OpenSaveTest, OpeningWorksTheSheetsAgainAndStartsAtTheFirstNode) {
    std::string bytes = test::readFileBytes(sample);
    const std::string mh01 = "\"MH01\",\"400000.000\",\"200000.000\",\"12.400\",\"10.900\",\"1.500\"";
    const std::string pipe = "\"MH02\",\"10.600\",\"\",\"\",\"MH01\",\"10.900\",\"\",\"FD_0150G\",\"\",\"1:134\",\"40.312\"";
    ASSERT_NE(bytes.find(mh01), std::string::npos);
    ASSERT_NE(bytes.find(pipe), std::string::npos);
    bytes.replace(bytes.find(mh01) + mh01.size() - 6, 5, "0.000");  // MH01's depth
    bytes.replace(bytes.find(pipe) + pipe.size() - 7, 6, "99.000");  // the length of MH02-MH01
    test::writeFileBytes(sample, bytes);
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    // The user was on the Pipe Components sheet, row 5, and had been on
    // row 5 of the Nodes.
    g.setActiveCell(1, 3, 5);
    g.setActiveSheet(4);
    g.setActiveCell(4, 3, 5);
    ui->pushFile(sample);
    w.Mnu_File_Click(gMnuFileOpen);
    ASSERT_EQ(w.networkFile, sample);
    // Depth: cover 12.400 less invert 10.900. Length: 40 m east, 5 m north
    // and a fall of 10.900 - 10.600 = 0.300: sqrt(1600 + 25 + 0.09) = 40.3124.
    EXPECT_EQ(g.text(1, gColNodeDepth, 1), "1.500");
    EXPECT_EQ(g.text(2, gColPipeLength, 1), "40.312");
    EXPECT_EQ(g.activeSheet(), 1);
    EXPECT_EQ(g.activeCol(1), 1);
    EXPECT_EQ(g.activeRow(1), 1);
    EXPECT_EQ(g.pointers().sheet, 1);
    EXPECT_EQ(g.pointers().row, 1);
    EXPECT_EQ(g.pointers().col, 1);
}

TEST_F(OpenSaveTest, AFilesPinsAreReadFromTheFileOpened) {
    FakePins pins;
    setGeotagPins(&pins);
    MainWindow& w = startWithSample();
    ASSERT_FALSE(pins.readFrom.empty());
    EXPECT_EQ(pins.readFrom.back(), sample);  // never a name with "PVX" put in place of its extension
    (void)w;
}

// ---- saving -----------------------------------------------------------------------------

TEST_F(OpenSaveTest, SaveOnANamedNetworkWritesToItsFileWithoutADialog) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setText(1, 4, 1, "12.450");
    gNetworkModified = true;
    ui->pushAnswer(vbOK);  // "Successfully Saved."
    w.Mnu_File_Click(gMnuFileSave);
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].text, "Successfully Saved.");
    EXPECT_EQ(ui->boxes()[0].title, "File Save As");
    EXPECT_FALSE(gNetworkModified);
    EXPECT_TRUE(gSaveCompleted);
    const std::string saved = test::readFileBytes(sample);
    EXPECT_NE(saved.find("\"12.450\""), std::string::npos);
    EXPECT_EQ(ProfileString(sample, "STYLES", "Title", ""), "Arial,14,-1,0");
    EXPECT_EQ(ProfileString(sample, "STYLES", "Footer", "<none>"), "<none>");
    EXPECT_EQ(ProfileString(sample, "Library", "data file", ""), project + "/defaultPvxlibrary.ndf");
    EXPECT_EQ(w.recentNetworkFiles->GetFileByIndex(1), sample);
    EXPECT_EQ(view->worksheetFocus, 2);
    // The status bar shows its panels again once the save is over.
    EXPECT_FALSE(view->statusBarSimple);
}

// A save ends the edit and selection tools that were on: the buttons of
// the edit and selection toolbars stand un-pressed afterwards.
TEST_F(OpenSaveTest, ASaveEndsTheEditAndSelectionTools) {
    MainWindow& w = startWithSample();
    for (auto [toolbar, key] : {std::pair{2, "ptshift"}, std::pair{3, "selMan"}}) {
        ToolbarButtonState* b = w.toolbars.find(toolbar, key);
        ASSERT_NE(b, nullptr) << key;
        b->value = 1;
        b->tag = "pressed";
    }
    gNetworkModified = true;
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"Successfully Saved."});
    EXPECT_EQ(w.toolbars.button(2, "ptshift").value, 0);
    EXPECT_EQ(w.toolbars.button(2, "ptshift").tag, "");
    EXPECT_EQ(w.toolbars.button(3, "selMan").value, 0);
    EXPECT_EQ(w.toolbars.button(3, "selMan").tag, "");
}

TEST_F(OpenSaveTest, SaveOnAnUntitledNetworkAsksForANameAndAddsTheExtension) {
    MainWindow& w = start();
    WorksheetGrid().setText(1, 1, 1, "MH1");
    ui->pushFile(project + "/site");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_TRUE(EqualsNoCase(w.networkFile, project + "/site.pvx")) << w.networkFile;
    EXPECT_TRUE(fs::exists(w.networkFile));
    EXPECT_EQ(gDocumentTitle, "site.pvx");
    EXPECT_EQ(boxTexts().back(), "Successfully Saved.");
    // A name with another extension gets the network extension too: the
    // file the user chose is really written, never reported as saved when
    // nothing was.
    ui->pushFile(project + "/site.v2");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_TRUE(EqualsNoCase(w.networkFile, project + "/site.v2.pvx")) << w.networkFile;
    EXPECT_TRUE(fs::exists(w.networkFile));
}

TEST_F(OpenSaveTest, AFileOutsideTheProjectFolderIsQuestioned) {
    MainWindow& w = startWithSample();
    const std::string outside = dir.file("elsewhere.pvx");
    // No: the dialog again; then Cancel at the warning writes nothing.
    ui->pushFile(outside);
    ui->pushAnswer(vbNo);
    ui->pushFile(outside);
    ui->pushAnswer(vbCancel);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_TRUE(gNetworkModified);  // the save command marks it until a save completes
    EXPECT_FALSE(gSaveCompleted);
    const auto texts = boxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], SaveOutsideFolderWarning(outside, project + "/"));
    EXPECT_NE(texts[0].find("ELSEWHERE.PVX"), std::string::npos);
    // A question with Yes, No and Cancel.
    for (const UiEvent& e : ui->boxes()) {
        if (e.kind != UiEvent::Kind::MessageBox) continue;
        EXPECT_EQ(e.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(e.icon, MsgIcon::Question);
    }
    // Yes saves there.
    ui->pushFile(outside);
    ui->pushAnswer(vbYes);
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(w.networkFile, outside);
    EXPECT_EQ(gDocumentTitle, LCase(outside));
    // Inside the project folder: no warning.
    ui->clearEvents();
    ui->pushFile(project + "/inside.pvx");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Successfully Saved."});
}

TEST_F(OpenSaveTest, ACancelledSaveDialogChangesNothing) {
    MainWindow& w = startWithSample();
    const std::string before = test::readFileBytes(sample);
    ui->pushFile("");
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_FALSE(gSaveCompleted);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(test::readFileBytes(sample), before);
}

TEST_F(OpenSaveTest, AFailedWriteIsNeverReportedAsSaved) {
    MainWindow& w = startWithSample();
    const std::string before = test::readFileBytes(sample);
    blockFile(sample);
    ui->pushAnswer(vbCancel);  // the writer's error box: leave
    const SaveOutcome outcome = w.SaveCommand(false);
    unblockFile(sample);
    EXPECT_EQ(outcome, SaveOutcome::Failed);
    for (const std::string& t : boxTexts()) EXPECT_NE(t, "Successfully Saved.");
    // The user is told the last save is still there, not that no file was made.
    bool told = false;
    for (const UiEvent& e : ui->boxes())
        told = told || e.text.find("The network was not saved. Sample.pvx still holds what was last saved in it.") !=
                           std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_FALSE(gSaveCompleted);
    EXPECT_EQ(test::readFileBytes(sample), before);
}

TEST_F(OpenSaveTest, SaveAsCarriesTheGeotagReferenceToTheNewName) {
    FakePins pins;
    setGeotagPins(&pins);
    SetProfileValue(sample, "GEOTAG LIB", "lib", project + "/pins.JQV");
    MainWindow& w = startWithSample();
    pins.pins = 3;
    ui->pushFile(project + "/copy.pvx");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_EQ(ProfileString(project + "/copy.pvx", "GEOTAG LIB", "lib", ""), project + "/pins.JQV");
    // The window names the file the network now belongs to.
    EXPECT_EQ(view->captionText, "Fluvanta (jsmith) - Version: " + gVersionText + " - P123 - copy.pvx");
    // Without pins the network has no reference.
    pins.pins = 0;
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(ProfileString(project + "/copy.pvx", "GEOTAG LIB", "lib", "<none>"), "<none>");
}

// The network's own settings kept in its file (a report's options, the
// geotag colour) go with it when it is saved under another name; those of
// another network's file that it replaces are not taken on.
TEST_F(OpenSaveTest, SaveAsTakesTheNetworksOwnSettingsAlong) {
    const std::string other = project + "/Other.pvx";
    fs::copy_file(sample, other);
    SetProfileValue(other, "Pipe Details Report", "exclude pipe types", "FD_0300G");
    SetProfileValue(other, "Manhole Report", "exclude node types", "S3A_1200");
    SetProfileValue(sample, "Pipe Details Report", "exclude pipe types", "FD_0150G");
    SetProfileValue(sample, "GEOTAG LIB", "defaultColour", "255");
    MainWindow& w = startWithSample();
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {{"a new file", project + "/Sample copy.pvx"}, {"another network's file", other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool replacing = fs::exists(c.file);
        ui->clearEvents();
        ui->pushFile(c.file);
        if (replacing) ui->pushAnswer(0);  // "File Exists": Overwrite
        ui->pushAnswer(vbOK);              // "Successfully Saved."
        w.Mnu_File_Click(gMnuFileSaveAs);
        ASSERT_EQ(w.networkFile, c.file);
        EXPECT_EQ(ProfileString(c.file, "Pipe Details Report", "exclude pipe types", ""), "FD_0150G");
        EXPECT_EQ(ProfileString(c.file, "GEOTAG LIB", "defaultColour", ""), "255");
        EXPECT_EQ(ProfileString(c.file, "Manhole Report", "exclude node types", "<none>"), "<none>");
        EXPECT_NE(test::readFileBytes(c.file).find("\"MH01\",\"400000.000\""), std::string::npos);
        // The file it came from keeps them too.
        EXPECT_EQ(ProfileString(sample, "Pipe Details Report", "exclude pipe types", ""), "FD_0150G");
        // Back to the sample for the next case.
        ui->clearEvents();
        ui->pushAnswer(vbNo);
        w.OpenNetworkFile(sample);
        ASSERT_EQ(w.networkFile, sample);
    }
    // A save under its own name keeps the file's settings as they stand.
    SetProfileValue(sample, "Pipe Details Report", "exclude pipe types", "FD_0225G");
    ui->clearEvents();
    gNetworkModified = true;
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(ProfileString(sample, "Pipe Details Report", "exclude pipe types", ""), "FD_0225G");
}

// Saved under another name, a network opened from a file cut short takes
// along the settings its file holds whole, never the line it was cut in.
TEST_F(OpenSaveTest, SaveAsFromAFileCutShortLeavesTheCutLineBehind) {
    SetProfileValue(sample, "GEOTAG LIB", "defaultColour", "255");
    SetProfileValue(sample, "Pipe Details Report", "exclude pipe types", "FD_0150G");
    const std::string bytes = test::readFileBytes(sample);
    const std::string last = "exclude pipe types=FD_0150G\r\n";
    ASSERT_EQ(bytes.substr(bytes.size() - last.size()), last);
    const std::string cutFile = project + "/Cut.pvx";
    test::writeFileBytes(cutFile, bytes.substr(0, bytes.size() - std::string("50G\r\n").size()));
    MainWindow& w = start();
    ui->pushFile(cutFile);
    ui->pushAnswer(vbYes);  // open what could be read
    w.Mnu_File_Click(gMnuFileOpen);
    ASSERT_EQ(w.networkFile, cutFile);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    const std::string copy = project + "/Sample again.pvx";
    ui->clearEvents();
    ui->pushFile(copy);
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    ASSERT_EQ(w.networkFile, copy);
    EXPECT_EQ(ProfileString(copy, "GEOTAG LIB", "defaultColour", ""), "255");
    EXPECT_EQ(ProfileString(copy, "Pipe Details Report", "exclude pipe types", "<none>"), "<none>");
    const std::string saved = test::readFileBytes(copy);
    EXPECT_EQ(saved.find("FD_01\r"), std::string::npos);
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
}

// The geotag settings of a network without a geotag library: the save
// takes the reference away once the pins are gone, and the geotag manager
// keeps its pin colour in the file with no reference beside it. A file so
// saved, or so kept, is whole: it opens again without a word.
TEST_F(OpenSaveTest, AFileWhoseGeotagSettingsNameNoLibraryOpensWithoutAWord) {
    FakePins pins;
    setGeotagPins(&pins);
    std::string shownColour;
    gCommands.geotagManager = [&](MainWindowState&, const std::string&, const std::string& colour, double, double) {
        shownColour = colour;
    };
    MainWindow& w = startWithSample();
    ASSERT_EQ(ProfileString(sample, "GEOTAG LIB", "lib", ""), "Sample Photos.JQV");
    const auto reopens = [&](const char* after) {
        SCOPED_TRACE(after);
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // "Do you want to save any changes made to this file?"
        w.OpenNetworkFile(sample);
        const auto texts = boxTexts();
        EXPECT_EQ(texts.size(), 1u) << (texts.empty() ? std::string() : texts.back());
        EXPECT_EQ(w.networkFile, sample);
        EXPECT_FALSE(gNetworkModified);
        EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
        EXPECT_EQ(WorksheetGrid().text(1, 1, 5), "MH05");
    };
    // Saved with its pins gone: no reference.
    pins.pins = 0;
    ui->pushAnswer(vbOK);  // "Successfully Saved."
    w.Mnu_File_Click(gMnuFileSave);
    ASSERT_EQ(ProfileString(sample, "GEOTAG LIB", "lib", "<none>"), "<none>");
    reopens("a save without pins");
    // The geotag manager opened on it: its pin colour, and still no reference.
    w.MenuClick(Menu::Settings, gMnuSettingsGeotagManager);
    ASSERT_EQ(shownColour, "blackcam");
    ASSERT_EQ(ProfileString(sample, "GEOTAG LIB", "defaultColour", ""), "blackcam");
    ASSERT_EQ(ProfileString(sample, "GEOTAG LIB", "lib", "<none>"), "<none>");
    reopens("the geotag manager");
    gCommands.geotagManager = nullptr;
    setGeotagPins(nullptr);
}

TEST_F(OpenSaveTest, WithoutTheGeotagModuleAReferenceIsKeptAndCarried) {
    SetProfileValue(sample, "GEOTAG LIB", "lib", project + "/pins.JQV");
    MainWindow& w = startWithSample();
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(ProfileString(sample, "GEOTAG LIB", "lib", ""), project + "/pins.JQV");
    ui->pushFile(project + "/copy.pvx");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    EXPECT_EQ(ProfileString(project + "/copy.pvx", "GEOTAG LIB", "lib", ""), project + "/pins.JQV");
}

// The network's file removed or moved away while the network is open: its
// pins stay linked to their geotag library, with the module or without it.
TEST_F(OpenSaveTest, TheGeotagReferenceOutlivesTheNetworksFile) {
    const std::string reference = project + "/pins.JQV";
    FakePins pins;
    SetProfileValue(sample, "GEOTAG LIB", "lib", reference);
    MainWindow& w = start();
    for (const bool module : {true, false}) {
        SCOPED_TRACE(module ? "geotag module" : "no geotag module");
        setGeotagPins(module ? &pins : nullptr);
        if (!module) ui->pushAnswer(vbNo);  // "Do you want to save any changes made to this file?"
        w.OpenNetworkFile(sample);
        ASSERT_EQ(w.networkFile, sample);
        pins.pins = 2;
        // Saved under its own name after its file went.
        fs::rename(sample, project + "/moved.pvx");
        ui->pushAnswer(vbOK);
        w.Mnu_File_Click(gMnuFileSave);
        ASSERT_TRUE(fs::exists(sample));
        EXPECT_EQ(ProfileString(sample, "GEOTAG LIB", "lib", ""), reference);
        // Saved under another name after its file went again.
        fs::remove(sample);
        const std::string copy = project + "/copy.pvx";
        ui->pushFile(copy);
        ui->pushAnswer(vbOK);
        w.Mnu_File_Click(gMnuFileSaveAs);
        ASSERT_EQ(w.networkFile, copy);
        EXPECT_EQ(ProfileString(copy, "GEOTAG LIB", "lib", ""), reference);
        // And once more from the copy, which is gone in its turn.
        fs::remove(copy);
        ui->pushAnswer(vbOK);
        w.Mnu_File_Click(gMnuFileSave);
        EXPECT_EQ(ProfileString(copy, "GEOTAG LIB", "lib", ""), reference);
        // Without pins the network has no reference, gone file or not.
        if (module) {
            pins.pins = 0;
            fs::remove(copy);
            ui->pushAnswer(vbOK);
            w.Mnu_File_Click(gMnuFileSave);
            EXPECT_EQ(ProfileString(copy, "GEOTAG LIB", "lib", "<none>"), "<none>");
        }
        fs::remove(copy);
        fs::rename(project + "/moved.pvx", sample);
    }
    setGeotagPins(nullptr);
}

TEST_F(OpenSaveTest, SavedAndReopenedTheSheetsAreTheSame) {
    MainWindow& w = startWithSample();
    Grid& g = WorksheetGrid();
    std::vector<std::string> before;
    for (int s = 1; s <= 4; ++s)
        for (std::int32_t r = 1; r <= g.dataRowCnt(s); ++r)
            for (std::int32_t c = 1; c <= g.maxCols(s); ++c) before.push_back(g.text(s, c, r));
    ui->pushFile(project + "/again.pvx");
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    ui->pushAnswer(vbNo);  // the rows: save them?
    w.OpenNetworkFile(project + "/again.pvx");
    std::vector<std::string> after;
    for (int s = 1; s <= 4; ++s)
        for (std::int32_t r = 1; r <= g.dataRowCnt(s); ++r)
            for (std::int32_t c = 1; c <= g.maxCols(s); ++c) after.push_back(g.text(s, c, r));
    EXPECT_EQ(after, before);
}

// ---- new ----------------------------------------------------------------------------------

TEST_F(OpenSaveTest, NewAnsweredCancelChangesNothingAndKeepsThePins) {
    FakePins pins;
    setGeotagPins(&pins);
    MainWindow& w = startWithSample();
    pins.pins = 2;
    gNetworkModified = true;
    ui->pushAnswer(vbCancel);
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(pins.pins, 2);
    EXPECT_EQ(boxTexts().size(), 1u);  // no library question
}

TEST_F(OpenSaveTest, NewAnsweredYesWithTheSaveCancelledResetsNothing) {
    MainWindow& w = start();
    WorksheetGrid().setText(1, 1, 1, "MH1");
    gNetworkModified = true;
    ui->pushAnswer(vbYes);
    ui->pushFile("");
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_EQ(WorksheetGrid().text(1, 1, 1), "MH1");
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(OpenSaveTest, NewAnsweredYesSavesTheChangesFirst) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setText(1, 4, 1, "12.450");  // MH01's cover
    gNetworkModified = true;
    ui->pushAnswer(vbYes);  // save the changes?
    ui->pushAnswer(vbOK);   // "Successfully Saved."
    ui->pushAnswer(vbNo);   // change the library?
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_NE(test::readFileBytes(sample).find("\"MH01\",\"400000.000\",\"200000.000\",\"12.450\""),
              std::string::npos);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 0);
    EXPECT_TRUE(w.networkFile.empty());
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(gDocumentTitle, "Untitled");
}

TEST_F(OpenSaveTest, NewAnsweredNoStartsAnEmptyNetwork) {
    // The old network's pins are cleared and the collection started again.
    struct RecordingPins : FakePins {
        std::vector<std::string> calls;
        void clear() override {
            FakePins::clear();
            calls.push_back("clear");
        }
        void init() override { calls.push_back("init"); }
    } pins;
    setGeotagPins(&pins);
    MainWindow& w = startWithSample();
    gNetworkModified = true;
    pins.pins = 2;
    pins.calls.clear();
    // An edit of the old network still waiting to be written to the history,
    // and a CAD layer of its drawing.
    gTrackingRecords.assign(2, HistoryRecord{});
    gTrackingCount = 1;
    if (!gCadLayerDictionary) StartCadLayerDictionary();
    gCadLayerDictionary->Add("DRAINAGE", Kyr_Layers{});
    // The old network's print area, plot windows and selection.
    gPrintAreaBoxDrawn = true;
    gPlotWindowCount = 2;
    gPlotWindows.assign(3, PlotWindowRecord{400000, 200000, 0, 500, 10});
    SelectAllNodeRows(WorksheetGrid(), gSelectedNodes);
    ASSERT_EQ(gSelectedNodes.size(), 14u);
    gFirstCornerX = 400010;
    gFirstCornerY = 200010;
    WorksheetGrid().setActiveCell(1, 3, 5);
    w.currentSheet = 3;  // the Node Components sheet in front
    ui->pushAnswer(vbNo);  // save the changes?
    ui->pushAnswer(vbNo);  // change the library?
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_EQ(w.currentSheet, 1);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 0);
    EXPECT_EQ(WorksheetGrid().maxRows(1), 75);
    EXPECT_TRUE(w.networkFile.empty());
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(gDocumentTitle, "Untitled");
    EXPECT_EQ(view->captionText.substr(view->captionText.size() - 11), " - Untitled");
    const UiEvent q = ui->boxes().back();
    EXPECT_EQ(q.title, "File New - Change Library File");
    EXPECT_EQ(q.text, "The current node & pipe library loaded is \r\n\r\n" + gLibraryFile +
                          "\r\n\r\nDo you want to change it?");
    EXPECT_EQ(q.defaultButton, 2);
    EXPECT_EQ(WorksheetGrid().activeSheet(), 1);
    EXPECT_EQ(WorksheetGrid().activeCol(1), 1);
    EXPECT_EQ(WorksheetGrid().activeRow(1), 1);
    EXPECT_FALSE(gPrintAreaBoxDrawn);
    EXPECT_EQ(gPlotWindowCount, 0);
    EXPECT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].Scale, 0);
    EXPECT_TRUE(gSelectedNodes.empty());
    EXPECT_EQ(gFirstCornerX, 1e38);
    EXPECT_EQ(gFirstCornerY, 1e38);
    EXPECT_EQ(pins.pins, 0);
    EXPECT_EQ(pins.calls, (std::vector<std::string>{"clear", "init"}));
    EXPECT_EQ(gTrackingCount, 0);
    EXPECT_EQ(gTrackingRecords.size(), 1u);
    ASSERT_TRUE(gCadLayerDictionary.has_value());
    EXPECT_EQ(gCadLayerDictionary->Count(), 0);
    setGeotagPins(nullptr);
}

// File > New reads the project's feature definitions afresh, the project's
// own features file first; opening a network does not read them again.
TEST_F(OpenSaveTest, NewReadsTheProjectsFeaturesAfresh) {
    struct Recording : ground::FeatureCoding {
        std::vector<std::string> featuresFiles;
        void ReadFeatureData(const std::string&, const std::string& featuresFile, const std::string&) override {
            featuresFiles.push_back(featuresFile);
        }
    } recording;
    MainWindow& w = start();
    const std::string own = project + "/" + gCoordFolder + "/Features.ini";
    fs::create_directories(fs::path(own).parent_path());
    test::writeFileBytes(own, "[Points]\r\nGV=.GV,255,1,1,0,0,0.5,0,0,1,1\r\n");
    ground::FeatureCoding* before = ground::setFeatureCoding(&recording);
    ui->pushAnswer(vbNo);  // change the library?
    w.Mnu_File_Click(gMnuFileNew);
    ui->pushFile(sample);
    w.Mnu_File_Click(gMnuFileOpen);
    ground::setFeatureCoding(before);
    ASSERT_EQ(recording.featuresFiles.size(), 1u);
    EXPECT_TRUE(SameFilePath(recording.featuresFiles[0], own)) << recording.featuresFiles[0];
    // Looking for the project's own file leaves it where it stands.
    EXPECT_EQ(test::readFileBytes(own), "[Points]\r\nGV=.GV,255,1,1,0,0,0.5,0,0,1,1\r\n");
    EXPECT_EQ(w.networkFile, sample);
}

TEST_F(OpenSaveTest, NewWithTheLibraryChanged) {
    MainWindow& w = start();
    const std::string lib = project + "/Other.ndf";
    ASSERT_TRUE(WriteDefaultLibraryFile(lib));
    ui->pushAnswer(vbYes);
    ui->pushFile(lib);
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_EQ(gLibraryFile, lib);
    // A new document starts with the start-up library; Yes with the dialog
    // cancelled keeps it.
    ui->pushAnswer(vbYes);
    ui->pushFile("");
    w.Mnu_File_Click(gMnuFileNew);
    EXPECT_EQ(gLibraryFile, project + "/defaultPvxlibrary.ndf");
}

// ---- closing ---------------------------------------------------------------------------------

TEST_F(OpenSaveTest, ClosingAsksOnlyForAChangedNetwork) {
    MainWindow& w = startWithSample();
    bool cancel = false;
    w.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(ui->boxes().empty());

    gNetworkModified = true;
    ui->pushAnswer(vbCancel);
    w.Form_QueryUnload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ui->boxes().back().text, "File has not been saved.  Do you want to save the changes?");
}

TEST_F(OpenSaveTest, ClosingWithYesAndAFailedSaveKeepsTheWindowOpen) {
    MainWindow& w = start();
    WorksheetGrid().setText(1, 1, 1, "MH1");
    gNetworkModified = true;
    bool cancel = false;
    ui->pushAnswer(vbYes);
    ui->pushFile("");  // the save dialog cancelled
    w.Form_QueryUnload(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(gNetworkModified);
    // No lets it close.
    cancel = false;
    ui->pushAnswer(vbNo);
    w.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(gNetworkModified);
    EXPECT_TRUE(gSaveCompleted);
}

TEST_F(OpenSaveTest, ClosingWithYesSavesAndCloses) {
    MainWindow& w = startWithSample();
    WorksheetGrid().setText(1, 4, 1, "12.410");
    gNetworkModified = true;
    bool cancel = false;
    ui->pushAnswer(vbYes);
    ui->pushAnswer(vbOK);
    w.Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_NE(test::readFileBytes(sample).find("\"12.410\""), std::string::npos);
}

// ---- the file on the disc ------------------------------------------------------------

namespace {

// Another copy of the program saved the sample with MH03's cover at 12.350.
void AnotherCopySaves(const std::string& sample) {
    std::string bytes = test::readFileBytes(sample);
    const std::size_t at = bytes.find("\"MH03\",\"400080.000\",\"200012.000\",\"12.100\"");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(bytes.find("12.100", at), 6, "12.350");
    test::writeFileBytes(sample, bytes);
    // The other copy saved at 14:02:11 on 18 December 2025, local time.
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 18;
    local.tm_hour = 14;
    local.tm_min = 2;
    local.tm_sec = 11;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    ASSERT_NE(when, static_cast<std::time_t>(-1));
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, sample.c_str(), times, 0), 0);
}

}  // namespace

// The file changed on the disc since it was opened: the save asks, and the
// user decides whether the other copy's work is written over.
TEST_F(OpenSaveTest, ASaveOverAFileChangedSinceItWasOpenedAsksFirst) {
    struct Case {
        const char* answer;
        int button;
    } cases[] = {{"save anyway", kReplaceAnyway}, {"save under another name", kReplaceUnderAnotherName},
                 {"cancel", kReplaceCancel}};
    MainWindow& w = startWithSample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        WorksheetGrid().setText(1, 4, 2, "13.250");  // MH02's cover, here
        gNetworkModified = true;
        AnotherCopySaves(sample);
        const std::string theirs = test::readFileBytes(sample);
        const std::string other = project + "/Sample mine.pvx";
        ui->pushAnswer(c.button);
        if (c.button == kReplaceUnderAnotherName) ui->pushFile(other);
        if (c.button != kReplaceCancel) ui->pushAnswer(vbOK);  // "Successfully Saved."
        w.Mnu_File_Click(gMnuFileSave);
        const auto boxes = ui->boxes();
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, UiEvent::Kind::ButtonBox);
        EXPECT_EQ(boxes[0].title, "File Changed Since Opened");
        EXPECT_EQ(boxes[0].captions, (std::vector<std::string>{"Save &Anyway", "Save &As...", "Cancel"}));
        EXPECT_EQ(boxes[0].defaultButton, kReplaceUnderAnotherName);
        EXPECT_NE(boxes[0].text.find("Sample.pvx has been changed since this network was opened from it"),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("(it was written at 14:02:11 on 18/12/2025)"), std::string::npos)
            << boxes[0].text;
        const std::string onDisc = test::readFileBytes(sample);
        if (c.button == kReplaceAnyway) {
            EXPECT_NE(onDisc.find("\"13.250\""), std::string::npos);  // this copy's network, knowingly
            EXPECT_EQ(onDisc.find("\"12.350\""), std::string::npos);
            EXPECT_FALSE(gNetworkModified);
            EXPECT_EQ(w.networkFile, sample);
        } else if (c.button == kReplaceUnderAnotherName) {
            EXPECT_EQ(onDisc, theirs);  // the other copy's save stays whole
            EXPECT_NE(test::readFileBytes(other).find("\"13.250\""), std::string::npos);
            EXPECT_EQ(w.networkFile, other);
            EXPECT_FALSE(gNetworkModified);
        } else {
            EXPECT_EQ(onDisc, theirs);
            EXPECT_TRUE(gNetworkModified);
            EXPECT_FALSE(gSaveCompleted);
            EXPECT_EQ(w.networkFile, sample);
        }
        // Saved, the file is this network's: the next save asks nothing.
        if (c.button != kReplaceCancel) {
            ui->clearEvents();
            gNetworkModified = true;
            ui->pushAnswer(vbOK);
            w.Mnu_File_Click(gMnuFileSave);
            EXPECT_EQ(boxTexts(), std::vector<std::string>{"Successfully Saved."});
        }
        // The sample as it was, opened afresh.
        fs::remove(other);
        fs::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                      fs::copy_options::overwrite_existing);
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // the open network is not saved
        ui->pushFile(sample);
        w.Mnu_File_Click(gMnuFileOpen);
        ASSERT_EQ(w.networkFile, sample);
        ui->clearEvents();
    }
}

// The program's own settings written into the file (a report's options, the
// geotag colour) change nothing of whose file it is; somebody else's save
// before them still does.
TEST_F(OpenSaveTest, SettingsThisCopyWritesIntoTheFileAreNoChangeOfItsFile) {
    MainWindow& w = startWithSample();
    SetProfileValue(sample, "LONGSECTION", "vertical scale", "200");
    gNetworkModified = true;
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSave);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Successfully Saved."});
    EXPECT_EQ(ProfileString(sample, "LONGSECTION", "vertical scale", ""), "200");

    AnotherCopySaves(sample);
    SetProfileValue(sample, "LONGSECTION", "vertical scale", "250");
    ui->clearEvents();
    gNetworkModified = true;
    ui->pushAnswer(kReplaceCancel);
    w.Mnu_File_Click(gMnuFileSave);
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "File Changed Since Opened");
    EXPECT_NE(test::readFileBytes(sample).find("\"12.350\""), std::string::npos);
}

// A file that is not whole opens only on the user's word; the network read
// from it counts as changed, and is not saved over the file unasked.
TEST_F(OpenSaveTest, AFileNotWholeOpensOnlyOnTheUsersWordAndIsNotSavedOverUnasked) {
    const std::string whole = test::readFileBytes(sample);
    const std::string cutFile = project + "/Cut.pvx";
    const std::string cut = whole.substr(0, whole.find("\"MH05\""));  // MH01 to MH04 whole
    test::writeFileBytes(cutFile, cut);
    MainWindow& w = startWithSample();

    // No: the open network stays.
    ui->pushAnswer(vbNo);  // the open network is not saved
    ui->pushFile(cutFile);
    ui->pushAnswer(vbNo);
    w.Mnu_File_Click(gMnuFileOpen);
    ASSERT_EQ(boxTexts().size(), 2u);
    EXPECT_NE(boxTexts()[1].find("The network file Cut.pvx is not whole: it has no Pipes section"),
              std::string::npos)
        << boxTexts()[1];
    EXPECT_EQ(w.networkFile, sample);
    EXPECT_EQ(WorksheetGrid().dataRowCnt(1), 14);
    EXPECT_FALSE(gNetworkModified);

    struct Case {
        const char* answer;
        int button;
    } cases[] = {{"cancel", kReplaceCancel}, {"save anyway", kReplaceAnyway}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        test::writeFileBytes(cutFile, cut);
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // the open network is not saved
        ui->pushFile(cutFile);
        ui->pushAnswer(vbYes);  // open what could be read
        w.Mnu_File_Click(gMnuFileOpen);
        EXPECT_EQ(w.networkFile, cutFile);
        EXPECT_EQ(WorksheetGrid().text(1, 1, 4), "MH04");
        EXPECT_EQ(WorksheetGrid().text(1, 1, 5), "");
        EXPECT_TRUE(gNetworkModified);
        ui->clearEvents();
        ui->pushAnswer(c.button);
        if (c.button == kReplaceAnyway) ui->pushAnswer(vbOK);
        w.Mnu_File_Click(gMnuFileSave);
        ASSERT_GE(ui->boxes().size(), 1u);
        EXPECT_EQ(ui->boxes()[0].title, "File Not Read Whole");
        EXPECT_NE(ui->boxes()[0].text.find("Cut.pvx could not be read whole when this network was opened from it"),
                  std::string::npos);
        if (c.button == kReplaceCancel) {
            EXPECT_EQ(test::readFileBytes(cutFile), cut);
            EXPECT_TRUE(gNetworkModified);
        } else {
            // Written whole: it opens again without a word.
            EXPECT_FALSE(gNetworkModified);
            ui->clearEvents();
            ui->pushAnswer(vbNo);  // the open network is not saved
            ui->pushFile(cutFile);
            w.Mnu_File_Click(gMnuFileOpen);
            EXPECT_EQ(boxTexts().size(), 1u);  // the save question alone
            EXPECT_EQ(WorksheetGrid().text(1, 1, 4), "MH04");
            EXPECT_FALSE(gNetworkModified);
        }
    }
}

// Two copies of the program, each a process of its own, open the same
// network. Copy A changes MH02's cover and saves; copy B, which changed
// MH03's, saves after it: B is asked before A's work is written over, and
// each answer keeps what it says.
TEST_F(OpenSaveTest, TwoCopiesSavingOneNetworkTheLaterIsAskedFirst) {
    struct Case {
        const char* answer;
        int button;
    } cases[] = {{"save anyway", kReplaceAnyway}, {"save under another name", kReplaceUnderAnotherName},
                 {"cancel", kReplaceCancel}};
    MainWindow& b = startWithSample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Both copies have the network open as it was; copy A is a process
        // of its own from here on.
        std::fflush(nullptr);
        const pid_t a = ::fork();
        ASSERT_GE(a, 0);
        if (a == 0) {
            // Copy A: MH02's cover, then File > Save; it must save without a question.
            WorksheetGrid().setText(1, 4, 2, "13.250");
            gNetworkModified = true;
            ui->clearEvents();
            ui->pushAnswer(vbOK);  // "Successfully Saved."
            try {
                b.Mnu_File_Click(gMnuFileSave);
            } catch (...) {
                ::_exit(3);
            }
            const auto boxes = ui->boxes();
            ::_exit(boxes.size() == 1 && boxes[0].text == "Successfully Saved." && !gNetworkModified ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(a, &status, 0), a);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "copy A did not save as it should";
        const std::string fromA = test::readFileBytes(sample);
        ASSERT_NE(fromA.find("\"MH02\",\"400040.000\",\"200005.000\",\"13.250\""), std::string::npos);

        // Copy B changes MH03's cover and saves now.
        WorksheetGrid().setText(1, 4, 3, "12.350");
        gNetworkModified = true;
        const std::string other = project + "/Sample B.pvx";
        ui->clearEvents();
        ui->pushAnswer(c.button);
        if (c.button == kReplaceUnderAnotherName) ui->pushFile(other);
        if (c.button != kReplaceCancel) ui->pushAnswer(vbOK);
        b.Mnu_File_Click(gMnuFileSave);
        ASSERT_GE(ui->boxes().size(), 1u);
        EXPECT_EQ(ui->boxes()[0].title, "File Changed Since Opened");
        const std::string onDisc = test::readFileBytes(sample);
        switch (c.button) {
            case kReplaceAnyway:  // B's network over A's, knowingly
                EXPECT_NE(onDisc.find("\"12.350\""), std::string::npos);
                EXPECT_EQ(onDisc.find("\"13.250\""), std::string::npos);
                break;
            case kReplaceUnderAnotherName:  // both kept
                EXPECT_EQ(onDisc, fromA);
                EXPECT_NE(test::readFileBytes(other).find("\"12.350\""), std::string::npos);
                EXPECT_EQ(test::readFileBytes(other).find("\"13.250\""), std::string::npos);
                break;
            default:  // nothing written; B's change still waits
                EXPECT_EQ(onDisc, fromA);
                EXPECT_TRUE(gNetworkModified);
        }
        // Both copies start again from the sample as it was.
        fs::remove(other);
        fs::copy_file(test::fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                      fs::copy_options::overwrite_existing);
        ui->clearEvents();
        ui->pushAnswer(vbNo);
        ui->pushFile(sample);
        b.Mnu_File_Click(gMnuFileOpen);
        ASSERT_EQ(b.networkFile, sample);
        ui->clearEvents();
    }
}

// A network of three manholes, its levels falling downstream, saved and then
// cut short. The file's last line end alone gone, everything it holds is
// still there: it opens as it was saved. Cut inside its last line, or at a
// line end among its settings, it is not taken as whole: the user is asked,
// and No leaves the open network as it is.
TEST_F(OpenSaveTest, ASavedNetworkCutShortIsTakenAsWholeOnlyWhenNothingOfItIsLost) {
    MainWindow& w = start();
    Grid& g = WorksheetGrid();
    const char* nodes[3][5] = {{"MH1", "400000.000", "200000.000", "12.000", "10.500"},
                               {"MH2", "400030.000", "200000.000", "11.800", "10.300"},
                               {"MH3", "400060.000", "200000.000", "11.600", "10.100"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) g.setText(1, c + 1, r + 1, nodes[r][c]);
    // Each pipe from its down node to the node above it.
    const char* pipes[2][6] = {{"MH2", "10.300", "", "", "MH1", "10.500"}, {"MH3", "10.100", "", "", "MH2", "10.300"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) g.setText(2, c + 1, r + 1, pipes[r][c]);
        g.setText(2, gColPipeGuid, r + 1, r == 0 ? "{8D2F1C3A-5B7E-4C19-9A6D-2E4F8B1C7A01}"
                                                 : "{8D2F1C3A-5B7E-4C19-9A6D-2E4F8B1C7A02}");
    }
    const std::string file = project + "/Brook Lane.pvx";
    ui->pushFile(file);
    ui->pushAnswer(vbOK);
    w.Mnu_File_Click(gMnuFileSaveAs);
    ASSERT_EQ(w.networkFile, file);
    const std::string saved = test::readFileBytes(file);
    ASSERT_GE(saved.size(), 2u);
    ASSERT_EQ(saved.substr(saved.size() - 2), "\r\n");

    // Cut at the line end after its cover width, the file has lost the other
    // cover sizes: a line end of its own is no sign of a whole file.
    const std::size_t afterCoverWidth = saved.size() - saved.find("coverLength=");
    ASSERT_LT(afterCoverWidth, saved.size());
    struct Case {
        std::size_t cut;
        bool whole;
        std::string why;
    } cases[] = {{1, true, ""},
                 {2, false, "it ends in the middle of line"},
                 {3, false, "it ends in the middle of line"},
                 {afterCoverWidth, false, "its \"Manhole_sizes\" settings have no \"coverLength\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        // The user's own network open again first, untouched.
        test::writeFileBytes(file, saved);
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // "Do you want to save any changes made to this file?"
        w.OpenNetworkFile(file);
        ASSERT_EQ(boxTexts().size(), 1u);
        ASSERT_FALSE(gNetworkModified);

        test::writeFileBytes(file, saved.substr(0, saved.size() - c.cut));
        ui->clearEvents();
        ui->pushAnswer(vbNo);  // the open network is not saved
        ui->pushAnswer(vbNo);  // open what could be read?  No
        w.OpenNetworkFile(file);
        const auto texts = boxTexts();
        if (c.whole) {
            ASSERT_EQ(texts.size(), 1u) << texts.back();
            EXPECT_FALSE(gNetworkModified);
        } else {
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_NE(texts[1].find("Brook Lane.pvx is not whole: " + c.why), std::string::npos) << texts[1];
        }
        // Either way the three manholes stand as they were saved.
        EXPECT_EQ(g.dataRowCnt(1), 3);
        EXPECT_EQ(g.dataRowCnt(2), 2);
        for (int r = 0; r < 3; ++r)
            for (int col : {1, 4, 5}) EXPECT_EQ(g.text(1, col, r + 1), nodes[r][col - 1]);
        EXPECT_EQ(g.text(1, gColNodeDepth, 3), "1.500");  // 11.600 - 10.100
        EXPECT_EQ(g.text(2, gColPipeUpId, 2), "MH2");
        EXPECT_EQ(w.networkFile, file);
    }
}
