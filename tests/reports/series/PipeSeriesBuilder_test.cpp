// The builder's settings per mode, its walks from a picked node, and what OK
// hands to each consumer.
#include "reports/series/PipeSeriesBuilder.h"
#include "common/commands/CommandRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/Folders.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/HeadlessNetworkDialogs.h"
#include "platform/grid/Grid.h"
#include "common/IniSettings.h"
#include "platform/ui/RecordingUi.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {
namespace {

class BuilderTest : public test::EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;
    test::TempDir dir;
    std::string dataFile = dir.file("Site.net");
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, mh4 = 0;
    std::int32_t p21 = 0, p32 = 0, p43 = 0;
    ScriptedUi user;
    UiOverride scope{user};
    void SetUp() override {
        EditTest::SetUp();
        mh1 = addNode("MH1", E0, N0, 52.400, 50.900);
        mh2 = addNode("MH2", E0, N0 + 50, 52.900, 51.150);
        mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.300, 51.400);
        mh4 = addNode("MH4", E0 + 40, N0 + 130, 53.750, 51.700, "BOX");
        p21 = addPipe(mh1, mh2);
        p32 = addPipe(mh2, mh3);
        p43 = addPipe(mh3, mh4, "P150");
        RecalcAllSheets(*g);
    }
    void TearDown() override {
        ReleaseDesignReports();
        gCommands.longSectionOfSeries = nullptr;
        EditTest::TearDown();
    }
};

TEST_F(BuilderTest, ExclusionsAreKeptPerModeInTheNetworkFile) {
    {
        PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
        // The four exclusion lists with their columns: a class list shows
        // the class, a type list the type and its class.
        const std::vector<std::string> classColumns{"Class"}, typeColumns{"Type", "Class"};
        EXPECT_EQ(b.exclPipeClassesLV.columns, classColumns);
        EXPECT_EQ(b.exclPipeTypesLV.columns, typeColumns);
        EXPECT_EQ(b.exclNodeClassesLV.columns, classColumns);
        EXPECT_EQ(b.exclNodeTypesLV.columns, typeColumns);
        b.load();
        ASSERT_EQ(b.exclPipeTypesLV.entries.size(), 2u);
        EXPECT_EQ(b.exclPipeTypesLV.entries[0].text, "P150");
        // MH2 and MH3 picked on the plan: after the click only the pipe
        // between them is selected in the list built again.
        b.clickExclusion(ExclusionKind::PipeTypes, 0, true, {"MH2", "MH3"});
        EXPECT_EQ(b.exclPipeTypes, "P150");
        EXPECT_EQ(b.list.size(), 2u);
        EXPECT_EQ(b.list.selectedIndexes(), (std::vector<std::size_t>{1}));
        b.displayText = true;
        b.saveSettings();
    }
    EXPECT_EQ(ReadIniString("Surface Water Design", "exclude pipe types", dataFile, ""), "P150");
    EXPECT_EQ(ReadIniString("Surface Water Design", "display text", dataFile, ""), "1");
    PipeSeriesBuilder again(*g, kSeriesModeSurfaceWater, dataFile);
    again.load();
    EXPECT_EQ(again.exclPipeTypes, "P150");
    EXPECT_TRUE(again.exclPipeTypesLV.entries[0].checked);
    EXPECT_TRUE(again.displayText);
    // Another mode, another section; node selection reads none.
    PipeSeriesBuilder longSection(*g, kSeriesModeLongSection, dataFile);
    longSection.load();
    EXPECT_EQ(longSection.exclPipeTypes, "");
    PipeSeriesBuilder nodes(*g, kSeriesModeSelectNodes, dataFile);
    nodes.load();
    EXPECT_EQ(nodes.exclPipeTypes, "");
    EXPECT_FALSE(nodes.displayText);
    EXPECT_EQ(nodes.settingsSection(), "");
}

// "display text" read back: the number it starts with, rounded (halves to
// even), ticks the box when not 0; a missing or empty key, or one holding
// "Not Found", leaves the box as it stands.
TEST_F(BuilderTest, DisplayTextIsReadAsARoundedNumber) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool before, after;
    };
    const Case cases[] = {
        {"1", false, true},          {"0", true, false},         {"0.6", false, true},
        {"0.5", true, false},        {"1.5", false, true},       {"2 (ticked)", false, true},
        {nullptr, true, true},       {"", true, true},           {"Not Found", true, true},
    };
    for (const Case& c : cases) {
        std::string text = "[Surface Water Design]\r\nexclude pipe types=P150\r\n";
        if (c.stored) text += std::string("display text=") + c.stored + "\r\n";
        test::writeFileBytes(dataFile, text);
        PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
        b.displayText = c.before;
        b.load();
        EXPECT_EQ(b.displayText, c.after) << (c.stored ? c.stored : "(no key)");
        EXPECT_EQ(b.exclPipeTypes, "P150");
    }
}

// Node selection keeps nothing in the network file, and a network not yet
// saved to a file keeps its exclusions for the window alone, without a word.
TEST_F(BuilderTest, NoSettingsAreWrittenWithoutASectionOrAFile) {
    const std::string before = "[Surface Water Design]\r\nexclude pipe types=P150\r\n";
    test::writeFileBytes(dataFile, before);
    PipeSeriesBuilder nodes(*g, kSeriesModeSelectNodes, dataFile);
    nodes.load();
    nodes.clickExclusion(ExclusionKind::PipeTypes, 1, true, {});
    nodes.saveSettings();
    EXPECT_EQ(test::readFileBytes(dataFile), before);
    PipeSeriesBuilder unsaved(*g, kSeriesModeSurfaceWater, "");
    unsaved.load();
    unsaved.buildList();
    unsaved.pickNode("MH1", nullptr);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(unsaved.ok(rows));
    EXPECT_TRUE(user.boxes().empty());
    EXPECT_EQ(DesignReports().size(), 1u);
}

// Exclusions kept where the network file cannot be written (its folder
// gone, a file standing in its place): the choices stay in force for the
// window, the user is told once, and what stands on the disc is unchanged.
TEST_F(BuilderTest, ExclusionsThatCannotBeKeptInTheNetworkFileAreTold) {
    const std::string blocker = dir.file("Site");
    test::writeFileBytes(blocker, "job notes\r\n");
    ResetFolderState();
    user.pushAnswer(vbOK);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, blocker + "/Site.net");
        b.load();
        b.clickExclusion(ExclusionKind::PipeTypes, 0, true, {});
        b.saveSettings();
        EXPECT_EQ(b.exclPipeTypes, "P150");
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(user.boxes()[0].text.find(blocker + "/Site.net"), std::string::npos) << user.boxes()[0].text;
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

TEST_F(BuilderTest, SurfaceWaterOkWithNothingPickedSavesNothing) {
    PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
    b.load();
    b.buildList();
    user.pushAnswer(vbOK);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(b.ok(rows));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, kNothingSelectedMessage);
    EXPECT_EQ(user.boxes()[0].title, "Reporting Error");
    EXPECT_TRUE(DesignReports().empty());
    EXPECT_EQ(ReadIniString("Surface Water Design", "display text", dataFile, ""), "");
}

TEST_F(BuilderTest, SurfaceWaterOkGivesANewDesignSheetEachTime) {
    PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
    b.load();
    b.buildList();
    b.pickNode("MH1", nullptr);  // upstream: everything
    EXPECT_EQ(b.list.selectedIndexes().size(), 3u);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(b.ok(rows));  // the builder stays open
    EXPECT_FALSE(b.ok(rows));
    ASSERT_EQ(DesignReports().size(), 2u);
    EXPECT_EQ(ReadIniString("Surface Water Design", "display text", dataFile, ""), "0");  // the settings kept
    auto& w = static_cast<HeadlessDrainReport&>(*DesignReports()[0]);
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.caption(), "Report");
    EXPECT_EQ(w.statusText(), kDesignStatus);
    EXPECT_EQ(DesignDataRows(w.volGrid()), (std::vector<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(w.volGrid().text(kDesignSheet, kColUp, 10), "MH4");
    EXPECT_EQ(w.volGrid().text(kDesignSheet, kColDown, 12), "MH1");
}

TEST_F(BuilderTest, SurfaceWaterDesignListsEveryPipeAfterThePipesDrainingIntoIt) {
    // A branch MH6 -> MH5 -> MH2 joins the run MH4 -> MH3 -> MH2 -> MH1,
    // its upper pipe entered first, and MH7 -> MH3 joins at MH3: the pipes
    // as entered list MH3 -> MH2 before the pipes that drain into it.
    const std::int32_t mh5 = addNode("MH5", E0 - 40, N0 + 80, 53.250, 51.450);
    const std::int32_t mh6 = addNode("MH6", E0 - 40, N0 + 130, 53.700, 51.750);
    addPipe(mh5, mh6);
    addPipe(mh2, mh5);
    const std::int32_t mh7 = addNode("MH7", E0 + 80, N0 + 80, 53.700, 51.700);
    addPipe(mh3, mh7);
    RecalcAllSheets(*g);
    PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
    b.load();
    b.buildList();
    b.pickNode("MH1", nullptr);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(b.ok(rows));
    ASSERT_EQ(DesignReports().size(), 1u);
    const Grid& vol = static_cast<HeadlessDrainReport&>(*DesignReports()[0]).volGrid();
    const std::vector<std::int32_t> data = DesignDataRows(vol);
    ASSERT_EQ(data.size(), 6u);
    std::vector<std::pair<std::string, std::string>> pipes;  // down, up
    for (const std::int32_t r : data)
        pipes.emplace_back(vol.text(kDesignSheet, kColDown, r), vol.text(kDesignSheet, kColUp, r));
    const std::vector<std::pair<std::string, std::string>> all{{"MH1", "MH2"}, {"MH2", "MH3"}, {"MH3", "MH4"},
                                                                  {"MH2", "MH5"}, {"MH5", "MH6"}, {"MH3", "MH7"}};
    for (const auto& p : all)
        EXPECT_NE(std::find(pipes.begin(), pipes.end(), p), pipes.end()) << p.first << "~" << p.second;
    for (std::size_t i = 0; i < pipes.size(); ++i)
        for (std::size_t j = i + 1; j < pipes.size(); ++j)
            EXPECT_NE(pipes[j].first, pipes[i].second) << pipes[j].first << "~" << pipes[j].second << " drains into "
                                                       << pipes[i].first << "~" << pipes[i].second << " listed before it";
}

TEST_F(BuilderTest, SurfaceWaterDesignShowsAPipeLaidUphillInRedAsItOpens) {
    // MH5 -> MH2 laid the wrong way (invert 50.800 below MH2's 51.150): its
    // full discharge is no number, so its size is red and bold before any
    // flow is entered; the pipes falling downstream stay black.
    const std::int32_t mh5 = addNode("MH5", E0 - 40, N0 + 80, 53.250, 50.800);
    addPipe(mh2, mh5);
    RecalcAllSheets(*g);
    PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
    b.load();
    b.buildList();
    b.pickNode("MH1", nullptr);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(b.ok(rows));
    ASSERT_EQ(DesignReports().size(), 1u);
    const Grid& vol = static_cast<HeadlessDrainReport&>(*DesignReports()[0]).volGrid();
    const std::vector<std::int32_t> data = DesignDataRows(vol);
    ASSERT_EQ(data.size(), 4u);
    for (const std::int32_t r : data) {
        const bool uphill = vol.text(kDesignSheet, kColUp, r) == "MH5";
        EXPECT_EQ(vol.foreColor(kDesignSheet, kColPipeSize, r), uphill ? 0x0000FFu : 0u) << r;
        EXPECT_EQ(vol.fontBold(kDesignSheet, kColPipeSize, r), uphill) << r;
    }
}

TEST_F(BuilderTest, LongSectionOkHandsTheWalkedRun) {
    PipeSeriesBuilder b(*g, kSeriesModeLongSection, dataFile);
    b.load();
    b.buildList();
    std::vector<std::string> handed;
    gCommands.longSectionOfSeries = [&](Grid&, const std::string& file, const std::vector<std::string>& guids) {
        EXPECT_EQ(file, dataFile);
        handed = guids;
    };
    std::vector<std::int32_t> rows;
    // List items picked by hand are no run: the user is told, and the
    // settings are not written.
    b.list.selectAll(true);
    user.pushAnswer(vbOK);
    EXPECT_FALSE(b.ok(rows));
    EXPECT_TRUE(handed.empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, kNothingSelectedMessage);
    EXPECT_EQ(ReadIniString("Longsection Report", "display text", dataFile, ""), "");
    b.pickNode("MH3", nullptr);
    EXPECT_FALSE(b.ok(rows));
    EXPECT_EQ(handed, (std::vector<std::string>{guidOf(p32), guidOf(p21)}));
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(ReadIniString("Longsection Report", "display text", dataFile, ""), "0");
}

// A node ID holding "~" cannot stand in a pipe series: OK says so, keeps the
// builder open and opens no design sheet.
TEST_F(BuilderTest, SurfaceWaterOkRefusesANodeIdTheSeriesCannotHold) {
    g->setText(kNodesSheet, gColNodeId, mh3, "MH~3");
    g->setText(kPipesSheet, gColPipeUpId, p32, "MH~3");
    g->setText(kPipesSheet, gColPipeDownId, p43, "MH~3");
    PipeSeriesBuilder b(*g, kSeriesModeSurfaceWater, dataFile);
    b.load();
    b.buildList();
    b.pickNode("MH1", nullptr);
    ASSERT_EQ(b.list.selectedIndexes().size(), 3u);
    user.pushAnswer(vbOK);
    std::vector<std::int32_t> rows;
    EXPECT_FALSE(b.ok(rows));
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_NE(user.boxes()[0].text.find("\"MH~3\""), std::string::npos);
    EXPECT_TRUE(DesignReports().empty());
    EXPECT_EQ(ReadIniString("Surface Water Design", "display text", dataFile, ""), "");
}

TEST_F(BuilderTest, NodeSelectionOkGivesEachEndOnce) {
    PipeSeriesBuilder b(*g, kSeriesModeSelectNodes, dataFile);
    b.load();
    b.buildList();
    b.pickNode("MH3", [] { return kWalkDownstream; });
    std::vector<std::int32_t> rows{mh4};  // what the caller's list held before
    EXPECT_TRUE(b.ok(rows));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{mh1, mh2, mh3}));
    b.pickNode("MH2", [] { return kNoWalk; });  // cancelled: no change
    EXPECT_EQ(b.list.selectedIndexes().size(), 2u);
    // An end whose node row has gone since the list was built gives no row.
    g->setText(kNodesSheet, gColNodeId, mh1, "");
    EXPECT_TRUE(b.ok(rows));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{mh2, mh3}));
}

// The question asked at a picked node when the walk has no given direction:
// two options, no check boxes; OK answers the option picked, Cancel no walk.
class AnsweringDialogs : public HeadlessNetworkDialogs {
public:
    int option = 0;
    bool ok = true;
    GeneralOkCancelDialog shown;
    void showGeneralOkCancel(GeneralOkCancelDialog& d) override {
        shown = d;
        d.clickOption(option);
        if (ok) d.clickOK();
    }
};

TEST(AskUpstreamOrDownstream, TheTwoWaysAndCancel) {
    AnsweringDialogs host;
    NetworkDialogsOverride over(host);
    EXPECT_EQ(AskUpstreamOrDownstream("Which way from MH3?"), kWalkUpstream);
    EXPECT_EQ(host.shown.lblQuestion, "Which way from MH3?");
    EXPECT_EQ(host.shown.opt[0].caption, "Upstream (follows all branches)");
    EXPECT_EQ(host.shown.opt[1].caption, "Downstream");
    EXPECT_FALSE(host.shown.opt[2].visible);
    for (const auto& c : host.shown.chk) EXPECT_FALSE(c.visible);
    host.option = 1;
    EXPECT_EQ(AskUpstreamOrDownstream("Which way from MH3?"), kWalkDownstream);
    host.ok = false;
    EXPECT_EQ(AskUpstreamOrDownstream("Which way from MH3?"), kNoWalk);
}

}  // namespace
}  // namespace fluvanta::reports
