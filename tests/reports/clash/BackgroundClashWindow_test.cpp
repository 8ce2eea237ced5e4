// The background clash window: the model choice, its feature codes, the
// clash list filtered by ticked codes, and a clash loaded with the line as
// a pseudo pipe.
#include <gtest/gtest.h>

#include <algorithm>

#include "ClashTestSupport.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "reports/clash/BackgroundClashes.h"
#include "reports/clash/ClashReportWindow.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/Numbers.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::kE0;
using test::kN0;

class BackgroundWindowTest : public ::testing::Test {
protected:
    test::ClashNetwork net;
    BackgroundClashWindow w;
    std::unique_ptr<test::LineModel> lines;

    void SetUp() override {
        net.nodes({{"MH1", 0, 0}, {"MH2", 20, 0}});
        net.pipes({{"MH2", "MH1", "P300"}});
        // A kerb line across the pipe at x = 5 and a wall line at x = 15.
        lines = std::make_unique<test::LineModel>(
            net.sheets.dir.file("Survey.gpf"),
            std::vector<test::ModelLine>{{"KERB", {{{5, -5, 51.2}}, {{5, 5, 51.6}}}},
                                         {"WALL", {{{15, -5, 51.0}}, {{15, 5, 51.1}}}}});
        w.parentGrid = net.g;
        net.allPipesArea();
    }
    void TearDown() override { lines.reset(); }
};

TEST_F(BackgroundWindowTest, AModelChoiceListsItsCodesAndCrossings) {
    w.FillModelList();
    ASSERT_EQ(w.cboBGModels.items, (std::vector<std::string>{"(none)", "Survey.gpf"}));
    w.cboBGModels.listIndex = 0;
    w.cboBGModels_Click();
    EXPECT_TRUE(w.seriesLVhid.empty());
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_EQ(w.lvwFeatures.size(), 2u);
    EXPECT_EQ(w.lvwFeatures[0].text, "KERB");
    EXPECT_TRUE(w.lvwFeatures[1].checked);
    ASSERT_EQ(w.seriesLV.size(), 2u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashRows), "1~KERB");
    w.FeatureChecked(0, false);
    ASSERT_EQ(w.seriesLV.size(), 1u);
    EXPECT_EQ(w.seriesLV[0].cell(kClashRows), "1~WALL");
    EXPECT_EQ(w.seriesLV[0].cell(kClashNumber), "1");
    // "(none)" after the model: none of its codes, none of its clashes.
    w.cboBGModels.listIndex = 0;
    w.cboBGModels_Click();
    EXPECT_TRUE(w.lvwFeatures.empty());
    EXPECT_EQ(w.inclLineLabels, "");
    EXPECT_TRUE(w.seriesLV.empty());
    EXPECT_TRUE(w.seriesLVhid.empty());
    // The model again: every code ticked, both crossings.
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    EXPECT_EQ(w.inclLineLabels, "KERB|WALL");
    EXPECT_EQ(w.seriesLV.size(), 2u);
}

TEST_F(BackgroundWindowTest, TheLineLoadsAsAPseudoPipeAtItsLevels) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    const auto& m = w.members;
    EXPECT_EQ(m.secondPipe.get_pipeID(), "KERBA(1)~KERBA(2)");
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeDownInlet, 51.2);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeUpOutlet, 51.6);
    EXPECT_DOUBLE_EQ(m.secondDownChamber.coverLevel, 51.2);
    EXPECT_DOUBLE_EQ(m.secondUpChamber.mhLength, kUndefinedChamberLength);
    ASSERT_TRUE(m.secondPipe.pipeSection);
    EXPECT_DOUBLE_EQ(m.secondPipe.pipeSection->pInternalDia, 0.05);
    EXPECT_EQ(m.secondPipe.pipeSection->pColor, 1);
    EXPECT_EQ(m.primaryPipe.get_pipeID(), "MH2~MH1");
    EXPECT_EQ(w.PageTitle(), "Clash Details: MH2~MH1 with KERBA(1)~KERBA(2)");
}

// The kerb line's page tells what a survey line has: its two vertices, its
// feature label and its level where the pipe crosses it; no diameter,
// trench or fills. The legend names it a line.
TEST_F(BackgroundWindowTest, TheLinesTableDescribesALine) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    int widest = -1;
    const auto rows = w.SecondaryRows(widest);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Secondary line", "KERBA(1)~KERBA(2)"}, {"Lower index", "KERBA(1)"}, {"Upper index", "KERBA(2)"},
        {"Features label", "KERBA"},             {"At Intersection", " "},    {"  level", "51.400"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(widest, 0);  // "Secondary line|KERBA(1)~KERBA(2)" is the longest
}

// The background page's intersection table: the chosen model first, then
// the pipe, the line, the crossing and the chainages, the line's from its
// end A at (5,-5): 5 m to the crossing at (5,0); the pipe's from MH2 at
// (20,0): 15 m. The longest row in characters sets the width: the line's
// chainage, "  secondary (from KERBA(1))|5.000" (33), until the model box
// shows a longer name.
TEST_F(BackgroundWindowTest, TheIntersectionTableNamesTheModelFirst) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_TRUE(w.LoadClashPipes(1)) << w.loadProblem;
    int widest = -1;
    const auto rows = w.IntersectionRows(widest);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Background", "Survey.gpf"},
        {"Primary pipe", "MH2~MH1"},
        {"Secondary line", "KERBA(1)~KERBA(2)"},
        {"Intersection", " "},
        {"  Easting", "412005.000"},
        {"  Northing", "286000.000"},
        {"Chainage", " "},
        {"  primary (from MH2)", "15.000"},
        {"  secondary (from KERBA(1))", "5.000"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(widest, 8);
    // "Background|Survey of the north car park, 2026.gpf": 48 characters.
    w.cboBGModels.items[1] = "Survey of the north car park, 2026.gpf";
    EXPECT_EQ(w.IntersectionRows(widest)[0].second, "Survey of the north car park, 2026.gpf");
    EXPECT_EQ(widest, 0);
    // A line named longer than the pipe's key: its row, never a heading.
    w.cboBGModels.items[1] = "Survey.gpf";
    w.members.secondPipe.let_pipeID("KERBA(1001)", "KERBA(1002)");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 2);  // "Secondary line|KERBA(1001)~KERBA(1002)": 38
    w.members.secondPipe.let_pipeID("KERBA(1)", "KERBA(2)");
    // The pipe's lower end named longer: "  primary (from FMH-001003)|15.000", 34.
    w.members.primaryDownChamber.chamberName = "FMH-001003";
    w.members.primaryPipe.let_pipeID("FMH-001003", "MH1");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 7);
    // Both its ends: "Primary pipe|FW-MANHOLE-00012~FW-MANHOLE-00011", 46.
    w.members.primaryDownChamber.chamberName = "FW-MANHOLE-00012";
    w.members.primaryPipe.let_pipeID("FW-MANHOLE-00012", "FW-MANHOLE-00011");
    w.IntersectionRows(widest);
    EXPECT_EQ(widest, 1);
}

// A line in the pipe's own colour 1 is drawn blue, the legend's swatch with
// it; the pipe clash window would draw it black.
TEST_F(BackgroundWindowTest, ALineInThePipesColourOneTurnsBlue) {
    BackgroundClashWindow background;
    ClashReportWindow pipes;
    EXPECT_EQ(background.SubstituteColour(1), 0xFF0000);
    EXPECT_EQ(background.SubstituteColour(0), 0xFF0000);
    EXPECT_EQ(background.SubstituteColour(0x0000FF), 0);
    EXPECT_EQ(pipes.SubstituteColour(1), 0);
    EXPECT_EQ(pipes.SubstituteColour(0), 0xFF0000);
}

// The page printed for the kerb: the line's table and legend entry, and a
// diameter, trench and fills for the pipe alone.
TEST_F(BackgroundWindowTest, TheLinesPageShowsNoTrenchForTheLine) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    WriteDefaultPage();
    RecordingCanvas page(DeviceInfo{4960, 7016, 600, 600});
    page.Scale(0, 0, 11906, 16838);
    w.BeginPage(page);
    w.ComposePage(page, 1);
    std::vector<std::string> texts;
    for (const auto& t : test::PageTexts(page.primitives())) texts.push_back(t.text);
    const auto count = [&](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
    for (const char* text : {"Secondary line", "Lower index", "Upper index", "Features label", "  level", "51.400",
                             "Secondary line "})
        EXPECT_GE(count(text), 1) << text;
    // The pipe's table alone has a diameter, a trench and fills.
    EXPECT_EQ(count("Pipe diameter"), 1);
    EXPECT_EQ(count("  trench width"), 1);
    EXPECT_EQ(count("  top of selected fill"), 1);
    EXPECT_EQ(count("Secondary pipe"), 0);
    EXPECT_EQ(count("Secondary pipe "), 0);
    EXPECT_EQ(test::PageLayoutFaults(page.primitives()), "");
}

// The page's map inset shows the model in the backdrop's grey and, over
// it, the listed survey lines in their own colour, as the map window does.
TEST_F(BackgroundWindowTest, TheInsetShowsTheClashingLineInItsColour) {
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_EQ(w.seriesLV.size(), 2u);
    const Colour lineColour = static_cast<Colour>(Val(w.seriesLV[0].cell(kClashScolr)));
    ASSERT_NE(lineColour, 0xC8C8C8u);
    w.lockMinX = kE0 - 5, w.lockMaxX = kE0 + 25, w.lockMinY = kN0 - 10, w.lockMaxY = kN0 + 10;
    WriteDefaultPage();
    RecordingCanvas page(DeviceInfo{4960, 7016, 600, 600, 0, 0, 0, 0, -1, true});
    page.Scale(0, 0, 11906, 16838);
    w.BeginPage(page);
    w.ComposePage(page, 1);
    int coloured = 0, grey = 0;
    bool inInset = false;
    for (const Primitive& p : page.primitives()) {
        if (p.kind == Primitive::SetClip) inInset = true;
        if (p.kind == Primitive::ClearClip) inInset = false;
        if (!inInset || p.kind != Primitive::Line) continue;
        if (p.pen.colour == lineColour) ++coloured;
        if (p.pen.colour == 0xC8C8C8) ++grey;
    }
    EXPECT_EQ(coloured, 2);  // the kerb and the wall segments that cross the pipe
    EXPECT_GE(grey, 3);      // the pipe and the two model lines beneath
}

// On the map the clashing pipe carries its two chambers in their library
// colour, drawn once however many lines it crosses; a model line is no pipe
// and has none.
TEST_F(BackgroundWindowTest, TheMapDrawsThePipesChambersAndNoneForTheLines) {
    ManholeDetails mh = test::MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1);
    mh.mhColor = 0x008000;
    PipeDetails p300 = test::MakePipe("P300", "Foul", 0.3, 0.03);
    p300.pColor = 0x0000FF;
    ReplaceDefinitionCollections({mh}, {p300}, {}, {});
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_EQ(w.seriesLV.size(), 2u);
    w.lockMinX = kE0 - 5, w.lockMaxX = kE0 + 25, w.lockMinY = kN0 - 10, w.lockMaxY = kN0 + 10;
    w.ZoomMapExtents();
    RecordingCanvas map(DeviceInfo{448, 267, 96, 96});
    map.Scale(w.mapMinX, w.mapMaxY, w.mapMaxX, w.mapMinY);
    w.DrawClashMap(map, true, false);
    int chamberSides = 0;
    for (const Primitive& p : map.primitives())
        if (p.kind == Primitive::Line && p.pen.colour == 0x008000) {
            ++chamberSides;
            EXPECT_EQ(p.pen.width, 2);
        }
    EXPECT_EQ(chamberSides, 2 * 4);  // MH1 and MH2, square chambers
}

TEST_F(BackgroundWindowTest, AModelRemovedSinceListsNothing) {
    w.FillModelList();
    ground::gModelCount = 0;
    ground::gBackgroundModels.clear();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    EXPECT_TRUE(w.seriesLV.empty());
    EXPECT_TRUE(w.lvwFeatures.empty());
}

// Codes told apart by case only are one code, listed in capitals, and the
// list runs alphabetically whatever order the lines were surveyed in: a wall
// line surveyed first, then kerb and KERB lines, lists KERB then WALL.
TEST_F(BackgroundWindowTest, FeatureCodesAreListedOnceInCapitalsInAlphabeticalOrder) {
    lines.reset();
    lines = std::make_unique<test::LineModel>(
        net.sheets.dir.file("Survey.gpf"),
        std::vector<test::ModelLine>{{"wall", {{{15, -5, 51.0}}, {{15, 5, 51.1}}}},
                                     {"kerb", {{{5, -5, 51.2}}, {{5, 5, 51.6}}}},
                                     {"KERB", {{{8, -5, 51.3}}, {{8, 5, 51.7}}}}});
    EXPECT_EQ(ModelFeatureCodes(*lines->model), (std::vector<std::string>{"KERB", "WALL"}));
    w.FillModelList();
    w.cboBGModels.listIndex = 1;
    w.cboBGModels_Click();
    ASSERT_EQ(w.lvwFeatures.size(), 2u);
    EXPECT_EQ(w.lvwFeatures[0].text, "KERB");
    EXPECT_EQ(w.lvwFeatures[1].text, "WALL");
    EXPECT_TRUE(w.lvwFeatures[0].checked);
    EXPECT_TRUE(w.lvwFeatures[1].checked);
}

}  // namespace
}  // namespace fluvanta::reports
