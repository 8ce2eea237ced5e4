// The whole start-up on a private settings folder, and the first activation.
#include <gtest/gtest.h>

#include "app/document/Document.h"
#include "common/EventStack.h"
#include "common/files/PathHelpers.h"
#include "common/recent/EditorRecentFiles.h"
#include "app/startup/Startup.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/Globals.h"
#include "common/display/PlanDisplayState.h"
#include "common/printing/PlotState.h"
#include "ground/models/ModelStyles.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "network/library/DefaultLibrary.h"
#include "support/AppTestSupport.h"

using namespace fluvanta;

namespace {
class StartupTest : public test::AppTest {
protected:
    // A custom banner whose reading fails with that error number.
    void failBannerReading(int number) {
        writeSetting("kyr.ini", "COORDED", "banner", "5");
        writeSetting("kyr.ini", "COORDED", "banner file", project + "/banner.dxf");
        gCommands.readBannerFile = [number](const std::string&, BannerFileInfo&) -> bool {
            throw RuntimeError(number, "Invalid procedure call or argument");
        };
    }
};
}  // namespace

TEST_F(StartupTest, AStartOnTheSuitesCommandLine) {
    MainWindow& w = start();
    EXPECT_TRUE(w.loaded);
    EXPECT_EQ(gOperator, "jsmith");
    EXPECT_EQ(gProjectName, "P123");
    EXPECT_EQ(gSysPath, settings);
    EXPECT_EQ(gProjectTitle, "Site 1");
    EXPECT_EQ(gSupportDirectory, settings);
    EXPECT_EQ(gVersionText, ProgramVersionText());
    EXPECT_EQ(view->captionText, "Fluvanta (jsmith) - Version: " + gVersionText + " - P123 - Untitled");
    // The default library was put in both folders and is in use.
    EXPECT_TRUE(CheckFileExists(settings + "defaultPvxlibrary.ndf", false));
    EXPECT_TRUE(CheckFileExists(project + "/defaultPvxlibrary.ndf", false));
    EXPECT_EQ(gLibraryFile, project + "/defaultPvxlibrary.ndf");
    EXPECT_EQ(view->panelText(kPanelNdf), "Lib: defaultPvxlibrary.ndf ");
    ASSERT_TRUE(gManholeDefs);
    EXPECT_EQ(gManholeDefs->size(), 74u);
    // The settings file is complete; the worksheets are laid out, empty.
    EXPECT_EQ(ProfileString(settings + "fluvanta.ini", "FLUVANTA", "show order", ""), "1,3,2,4,5,6");
    Grid& g = WorksheetGrid();
    ASSERT_EQ(g.sheetCount(), 4);
    EXPECT_EQ(g.maxRows(1), 75);
    EXPECT_EQ(g.sheetName(2), "Pipes");
    EXPECT_EQ(g.dataRowCnt(1), 0);
    EXPECT_EQ(g.activeSheet(), 1);
    EXPECT_EQ(w.currentSheet, 1);
    EXPECT_FALSE(gNetworkModified);
    EXPECT_EQ(gDocumentTitle, "Untitled");
    EXPECT_TRUE(w.networkFile.empty());
    // The window: hidden pop-up menu, plan extents, layout, settings.
    EXPECT_FALSE(view->menus.visible(Menu::GridPopup, 1));
    EXPECT_FALSE(view->menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    EXPECT_DOUBLE_EQ(gNetworkMinX, 10000);
    EXPECT_DOUBLE_EQ(gNetworkMaxY, 10100);
    EXPECT_GT(view->layoutsApplied, 0);
    EXPECT_GT(w.planRatio, 0);
    EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
    EXPECT_EQ(view->modelList.items, std::vector<std::string>{"<None>"});
    EXPECT_EQ(view->modelList.listIndex, 0);
    EXPECT_EQ(ground::gLayerNames[0], "Text");
    // The new document rebuilt the layer table; the models are connected.
    EXPECT_EQ(ground::gLayerNames[6], "DrawingLines");
    EXPECT_NE(ground::gSurfaceLevelProvider, nullptr);
    EXPECT_TRUE(gPrintToWindowsPrinter);
    // The first activation: focus on the worksheets, once; no recent files.
    EXPECT_FALSE(w.firstActivation);
    EXPECT_EQ(view->worksheetFocus, 1);
    EXPECT_FALSE(view->menus.enabled(Menu::File, gMnuFileRecent));
    w.Form_Activate();
    EXPECT_EQ(view->worksheetFocus, 1);
    EXPECT_TRUE(ui->boxes().empty());
}

// The values every start begins from, before any setting is read, as the
// start-up's table gives them.
TEST_F(StartupTest, TheStartValuesAreGivenBeforeAnySettingIsRead) {
    gCurveStep = gCurveStepCoarse = gTextHeightWorld = gTextHeightPoints = gArrowSize = gArrowSpacing = -1;
    gTextOffsetX = gTextOffsetY = gFirstCornerX = gFirstCornerY = gSelPointSize = -1;
    gCoverWidth = gCoverLength = gCoverDiameter = gShaftDiameter = gDefaultPelf = gLocalPelf = -1;
    gTextSizeInPoints = gArrowThickness = gSelPointThickness = gUsersLengthChoice = -1;
    gCellShadeColour = gSelPointColour = gTrenchColour = -1;
    gStartupLibrary = gCoordFormat = gFormatFiveDecimals = gRadFormat = gGradFormat = gPlanFontName = "x";
    GiveStartValues();
    const std::pair<const char*, double> numbers[] = {
        {"curve step", gCurveStep - 0.1},          {"coarse curve step", gCurveStepCoarse - 0.3},
        {"text height", gTextHeightWorld - 0.75},  {"text points", gTextHeightPoints - 7},
        {"in points", gTextSizeInPoints - 1.0},    {"arrow size", gArrowSize - 15},
        {"arrow thickness", gArrowThickness - 2.0}, {"arrow spacing", gArrowSpacing - 10},
        {"text offset x", gTextOffsetX - 1},       {"text offset y", gTextOffsetY - 1},
        {"first corner x", gFirstCornerX - 1e38},  {"first corner y", gFirstCornerY - 1e38},
        {"point size", gSelPointSize - 3},         {"point thickness", gSelPointThickness - 1.0},
        {"cover width", gCoverWidth - 0.65},       {"cover length", gCoverLength - 0.65},
        {"cover diameter", gCoverDiameter - 0.6},  {"shaft diameter", gShaftDiameter - 0.9},
        {"default pelf", gDefaultPelf - 0},        {"local pelf", gLocalPelf - 0},
        {"length choice", gUsersLengthChoice - 2.0}};
    for (const auto& [name, difference] : numbers) EXPECT_EQ(difference, 0) << name;
    // RGB(225, 225, 225) is 225 + 225 * 256 + 225 * 65536; 255 is red; &HFF00FF magenta.
    EXPECT_EQ(gCellShadeColour, 14803425);
    EXPECT_EQ(gSelPointColour, 255);
    EXPECT_EQ(gTrenchColour, 0xFF00FF);
    EXPECT_EQ(gStartupLibrary, "defaultPvxlibrary.ndf");
    EXPECT_EQ(gCoordFormat, "0.000");
    EXPECT_EQ(gFormatFiveDecimals, "0.00000");
    EXPECT_EQ(gRadFormat, "0.0000000");
    EXPECT_EQ(gGradFormat, "0.00000");
    EXPECT_EQ(gPlanFontName, "Arial");
}

TEST_F(StartupTest, ANewDocumentKeepsHiddenLayersHidden) {
    MainWindow& w = start();
    const std::int16_t roads = ground::LayerIndexOf("Roads");
    ground::gLayerFlags[static_cast<std::size_t>(roads)] = -1;
    ASSERT_TRUE(NewDocument(w, true));
    for (std::int16_t i = 0; i < ground::gLayerCount; ++i)
        EXPECT_EQ(ground::gLayerFlags[static_cast<std::size_t>(i)], i == roads ? -1 : 0) << ground::gLayerNames[static_cast<std::size_t>(i)];
}

// The program's event stack: made bounded at 30 by the load, made anew and
// unbounded by File New (the old one torn down), left alone by a File New
// that is cancelled, and released at exit.
TEST_F(StartupTest, TheEventStackLivesFromTheLoadToTheExitAndFileNewStartsAFreshOne) {
    MainWindow& w = start();
    ASSERT_TRUE(gEventStack);
    EXPECT_EQ(gEventStack->MaxElements(), 30);
    for (int i = 1; i <= 31; ++i) {
        auto node = std::make_shared<KyrEventNode>();
        node->setEventName("Node MH" + std::to_string(i) + " moved");
        gEventStack->Push(node);
    }
    EXPECT_EQ(gEventStack->NumElements(), 30);
    const std::shared_ptr<KyrStack> loaded = gEventStack;

    gNetworkModified = true;
    ui->pushAnswer(vbCancel);
    ASSERT_FALSE(NewDocument(w, false));
    EXPECT_EQ(gEventStack, loaded);
    EXPECT_EQ(loaded->NumElements(), 30);

    gNetworkModified = false;
    ASSERT_TRUE(NewDocument(w, false));
    ASSERT_TRUE(gEventStack);
    EXPECT_NE(gEventStack, loaded);
    EXPECT_EQ(gEventStack->MaxElements(), 0);
    EXPECT_EQ(gEventStack->NumElements(), 0);
    EXPECT_THROW(loaded->NumElements(), RuntimeError);  // torn down

    const std::shared_ptr<KyrStack> renewed = gEventStack;
    w.Form_Unload();
    EXPECT_FALSE(gEventStack);
    EXPECT_THROW(renewed->NumElements(), RuntimeError);
}

TEST_F(StartupTest, SettingsFromKyrIni) {
    writeSetting("kyr.ini", "COORDED", "Table rows", "20");
    writeSetting("kyr.ini", "settings", "savesettings", "-1");
    writeSetting("kyr.ini", "settings", "number format", "0.00");
    writeSetting("kyr.ini", "STYLES", "Caption", "Liberation Serif,9,0,1");
    start();
    EXPECT_EQ(WorksheetGrid().maxRows(1), 20);
    EXPECT_TRUE(view->menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    EXPECT_EQ(gNumberFormat, "0.00");
    EXPECT_EQ(view->plan().FontName(), "Liberation Serif");
    EXPECT_TRUE(view->plan().FontItalic());
}

// A row count typed far beyond what a worksheet holds (a slip of the
// keyboard in kyr.ini) starts the program with the most rows a worksheet
// shows, 1048576, instead of asking for two thousand million rows a sheet.
TEST_F(StartupTest, AHugeTableRowCountIsHeldToAWorksheetsRows) {
    writeSetting("kyr.ini", "COORDED", "Table rows", "2000000000");
    MainWindow& w = start();
    EXPECT_TRUE(ui->boxes().empty());
    EXPECT_EQ(gTableRows, 1048576);
    EXPECT_EQ(WorksheetGrid().maxRows(1), 1048576);
    EXPECT_EQ(WorksheetGrid().maxRows(4), 1048576);
    EXPECT_EQ(w.currentSheet, 1);  // the sequence reached its end
}

TEST_F(StartupTest, BadSettingsTakeTheirDefaultsAndTheStartUpRunsToItsEnd) {
    writeSetting("kyr.ini", "COORDED", "Table rows", "many");
    writeSetting("fluvanta.ini", "PRINTER DATA", "paper index", "A4");
    writeSetting("fluvanta.ini", "FLUVANTA", "show order", "a,b,c,d,e,f");
    writeSetting("fluvanta.ini", "ARROWS", "thick", "thick");
    writeSetting("kyr.ini", "settings", "savesettings", "perhaps");
    MainWindow& w = start();
    EXPECT_TRUE(ui->boxes().empty());
    EXPECT_EQ(gTableRows, 0);  // the number at the start of the text: none
    EXPECT_EQ(gShowOrder, (std::vector<std::int16_t>{0, 1, 3, 2, 4, 5, 6}));
    EXPECT_EQ(gArrowThickness, 2);
    EXPECT_FALSE(view->menus.checked(Menu::Settings, gMnuSettingsSaveOnExit));
    EXPECT_EQ(view->worksheetFocus, 1);  // the sequence reached its end
    EXPECT_TRUE(gManholeDefs);
    EXPECT_EQ(w.currentSheet, 1);
}

TEST_F(StartupTest, AMissingProjectFolderIsReportedAndTheStartUpGoesOn) {
    ui->pushAnswer(vbOK);
    ui->pushAnswer(vbOK);
    ui->pushAnswer(vbCancel);  // nor the project's features file
    ui->pushAnswer(vbOK);
    start("jsmith," + dir.file("No Such Job") + ",P9,,1," + settings + ",1,x");
    ASSERT_GE(ui->boxes().size(), 2u);
    EXPECT_EQ(ui->boxes()[0].text, "The project directory " + dir.file("No Such Job") + " does not exist.");
    // The default library cannot go into a missing project folder: said, and
    // the start goes on with an empty network.
    EXPECT_EQ(ui->boxes()[1].title, "Default Library Error");
    EXPECT_EQ(WorksheetGrid().sheetCount(), 4);
    EXPECT_EQ(view->worksheetFocus, 1);
}

TEST_F(StartupTest, WithoutACommandLineTheProgramsOwnSettingsFolderIsUsed) {
    ui->pushAnswer(vbOK);  // no project folder
    ui->pushAnswer(vbOK);  // no project folder for the default library
    ui->pushAnswer(vbOK);  // no copy of the feature definitions to be found
    ui->pushAnswer(vbOK);  // no feature definitions in the settings folder
    ui->pushAnswer(vbOK);  // nor a features file for the project
    start("none");
    ASSERT_EQ(ui->boxes().size(), 5u);
    EXPECT_NE(ui->boxes()[2].text.find("Cannot find a copy of the Feature Definitions"), std::string::npos);
    EXPECT_NE(ui->boxes()[3].text.find(dir.file("FEATDATA.DAT")), std::string::npos);
    EXPECT_NE(ui->boxes()[4].text.find("No Features file found"), std::string::npos);
    // Every settings file in that one folder: the main window's, the login's
    // and those named by joining the settings folder and a file name.
    EXPECT_EQ(gSysPath, dir.path().string() + "/");
    EXPECT_EQ(SettingsFolder(), dir.path().string() + "/");
    EXPECT_EQ(SettingsFilePath("kyr.ini"), dir.file("kyr.ini"));
    EXPECT_EQ(EditorRecentFiles::RecentFilesIni(), dir.file("recentfiles.ini"));
    EXPECT_EQ(view->captionText, "Fluvanta () - Version: " + gVersionText + " -  - Untitled");
    EXPECT_TRUE(CheckFileExists(dir.file("fluvanta.ini"), false));
    EXPECT_EQ(ui->boxes()[0].text, "The project directory  does not exist.");
}

TEST_F(StartupTest, AStartUpStepThatFailsAndIsLeftEndsTheSequence) {
    failBannerReading(5);
    ui->pushAnswer(vbCancel);  // the error box: Cancel leaves
    MainWindow& w = start();
    ASSERT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Error in Starting Fluvanta Editor");
    // Left before the worksheets were laid out: no first-activation focus.
    EXPECT_FALSE(w.firstActivation);
    EXPECT_EQ(view->worksheetFocus, 0);
    EXPECT_EQ(view->planPointer, PlanPointer::CrossHair);
}

TEST_F(StartupTest, AStepSkippedOnNextLetsTheRestRun) {
    failBannerReading(8001);
    ui->pushAnswer(vbIgnore);
    start();
    EXPECT_EQ(view->worksheetFocus, 1);
    EXPECT_TRUE(gManholeDefs);
}

TEST_F(StartupTest, RecentModelAndNetworkFiles) {
    const std::string model = project + "/ground.gpf";
    test::writeFileBytes(model, "1,1,1\r\n");
    writeSetting("fluvanta.ini", "background models", "Last file 1", model);
    writeSetting("fluvanta.ini", "background models", "Last file 2", project + "/gone.gpf");
    writeSetting("fluvanta.ini", "background models", "Last file 11", model);
    const std::string net = project + "/site.pvx";
    test::writeFileBytes(net, "Pvx file version 1.85\r\n");
    SetProfileValue(settings + "recentfiles.ini", "P123", "1", net);
    start();
    ASSERT_TRUE(gRecentModelFiles);
    EXPECT_EQ(gRecentModelFiles->NumberOfFiles(), 1);
    EXPECT_TRUE(view->menus.enabled(Menu::File, gMnuFileRecent));
    EXPECT_EQ(view->menus.item(Menu::Recent, 0).caption, "site.pvx");
    // A file added by another run shows at the next activation.
    const std::string other = project + "/other.pvx";
    test::writeFileBytes(other, "Pvx file version 1.85\r\n");
    SetProfileValue(settings + "recentfiles.ini", "P123", "2", other);
    window().Form_Activate();
    EXPECT_EQ(view->menus.recentItemCount(), 2);
    EXPECT_EQ(view->menus.item(Menu::Recent, 1).caption, "other.pvx");
}

TEST_F(StartupTest, TheProjectsStartupLibraryIsTheOneANewDocumentLoads) {
    const std::string lib = project + "/Site.ndf";
    ASSERT_TRUE(WriteDefaultLibraryFile(lib));
    SetProfileValue(project + "/P123.ini", "Startup Library", "lib", "Site.ndf");
    start();
    EXPECT_EQ(gStartupLibrary, "Site.ndf");
    EXPECT_EQ(gLibraryFile, lib);
    EXPECT_EQ(view->panelText(kPanelNdf), "Lib: Site.ndf ");
}

// A project whose start-up library has gone, or can no longer be read: the
// user is told which library the new network has instead, the project's
// default library is in use (not none, which would give every pipe and
// chamber a size of 0), and the named file is left as it stands.
TEST_F(StartupTest, AStartupLibraryThatIsMissingOrDamagedGivesTheDefaultLibraryAndSaysSo) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no file
        std::size_t boxes;  // the reader's own message, when it has one, and ours
    };
    const Case cases[] = {
        {"missing", nullptr, 1},
        {"cut short", "Pvx definitions file version 2.1\r\n", 2},
        {"of an unknown version", "Pvx definitions file version 7.0\r\n[Nodes]\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lib = project + "/Site.ndf";
        std::filesystem::remove(lib);
        if (c.bytes) test::writeFileBytes(lib, c.bytes);
        SetProfileValue(project + "/P123.ini", "Startup Library", "lib", "Site.ndf");
        for (std::size_t i = 0; i < c.boxes; ++i) ui->pushAnswer(vbOK);
        start();
        EXPECT_EQ(gStartupLibrary, "Site.ndf");
        EXPECT_EQ(gLibraryFile, project + "/defaultPvxlibrary.ndf");
        EXPECT_EQ(view->panelText(kPanelNdf), "Lib: defaultPvxlibrary.ndf ");
        ASSERT_TRUE(gManholeDefs);
        EXPECT_EQ(gManholeDefs->size(), 74u);
        ASSERT_EQ(ui->boxes().size(), c.boxes);
        const UiEvent told = ui->boxes().back();
        EXPECT_EQ(told.title, "Startup Library");
        EXPECT_NE(told.text.find(lib), std::string::npos) << told.text;
        EXPECT_NE(told.text.find("defaultPvxlibrary.ndf"), std::string::npos) << told.text;
        if (c.bytes) EXPECT_EQ(test::readFileBytes(lib), c.bytes);
        else EXPECT_FALSE(std::filesystem::exists(lib));
        EXPECT_EQ(ui->pending(), 0u);
        ui->clearEvents();
        ResetDefinitionCollections();
        gLibraryFile.clear();
    }
}
