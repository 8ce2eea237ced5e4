#include "exchange/imports/ComponentTitlesImport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "network/file/NetworkFileTestSupport.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

class TitlesImport : public test::NetworkFileTest {
protected:
    void SetUp() override {
        test::NetworkFileTest::SetUp();
        ResetComponentTitlesState();
    }
    std::string samplePath() const { return test::fixturePath("../../samples/projects/Sample/Sample.pvx"); }
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(TitlesImport, SummaryOfTheSampleNetworksTitles) {
    ComponentTitlesImport nodes(1);
    EXPECT_FALSE(nodes.finishEnabled());
    ASSERT_TRUE(nodes.readFile(samplePath()));
    EXPECT_TRUE(nodes.finishEnabled());
    EXPECT_EQ(gComponentTitlesState.sourceVersion, 1.85);
    EXPECT_EQ(nodes.sampleText(),
              "Rings in Chamber: 0.150;0.250;0.500;0.750;1.000\r\nLandings: 0.150;0.200\r\n"
              "Rings in Shaft: 0.150;0.250;0.500;0.750;1.000\r\nOthers: ...\r\n");
    ComponentTitlesImport pipes(2);
    ASSERT_TRUE(pipes.readFile(samplePath()));
    EXPECT_EQ(pipes.sampleText(), "Down Node to Up Node: Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,\r\nOthers: ...;-1,\r\n");
    EXPECT_EQ(gComponentTitlesState.sourceFolder,
              samplePath().substr(0, samplePath().size() - std::string("Sample.pvx").size()));
    // The file button again, its dialog cancelled: the summary stays, Finish
    // goes off until another file has been read.
    ui.pushFile("");
    EXPECT_FALSE(pipes.pickAndRead());
    EXPECT_FALSE(pipes.finishEnabled());
    EXPECT_EQ(pipes.sampleText(), "Down Node to Up Node: Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3,\r\nOthers: ...;-1,\r\n");
}

// Titles that hold a comma are written in quotes by the network file; read
// back from such a file they keep their place and their text.
TEST_F(TitlesImport, TitlesHoldingACommaAreReadWhole) {
    Grid& g = grid();
    ASSERT_FALSE(gColsNodeCompCustom.empty());
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);
    g.setText(kNodeCompSheet, gColsNodeCompCustom[0], grid::kHeaderRow2, "Step irons, galv.");
    g.setText(kPipeCompSheet, gColsPipeCompItems[0], grid::kHeaderRow2, "Bend, 45 deg");
    const std::string src = file("COMMAS.PVX");
    SaveNetworkFile(g, src);

    ComponentTitlesImport nodes(1);
    ASSERT_TRUE(nodes.readFile(src));
    EXPECT_EQ(nodes.sampleText(),
              "Rings in Chamber: 0.150;0.250;0.500;0.750;1.000\r\nLandings: 0.150;0.200\r\n"
              "Rings in Shaft: 0.150;0.250;0.500;0.750;1.000\r\nOthers: \"Step irons, galv.\"\r\n");
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(nodes.finish(g));
    ASSERT_EQ(gColsNodeCompOthers.size(), 1u);
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompOthers[0], grid::kHeaderRow2), "Step irons, galv.");
    ASSERT_EQ(gColsNodeCompShaftRings.size(), 5u);
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompShaftRings[4], grid::kHeaderRow2), "1.000");

    // A group the file writes as "" (it has no columns) gets none.
    const std::string noLandings = file("NOLANDINGS.PVX");
    test::writeFileBytes(noLandings, "Pvx file version 1.85\r\n[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,"
                                     "Excavation,First ring,Base to First Ring,First Ring Adjust,0.150;0.250,\"\","
                                     "Taper Depth,0.300,Slab Depth,Joints,Make Up,Cover Depth,Ring Layout,\"A; B\";C,\r\n");
    ComponentTitlesImport bare(1);
    ASSERT_TRUE(bare.readFile(noLandings));
    EXPECT_EQ(gComponentTitlesState.landingList, "\"\"");
    EXPECT_EQ(gComponentTitlesState.othersList, "\"A; B\";C");
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(bare.finish(g));
    EXPECT_TRUE(gColsNodeCompLandings.empty());
    ASSERT_EQ(gColsNodeCompChamberRings.size(), 2u);
    ASSERT_EQ(gColsNodeCompShaftRings.size(), 1u);
    EXPECT_EQ(gColNodeCompTaperDepth, gColsNodeCompChamberRings.back() + 1);
    ASSERT_EQ(gColsNodeCompOthers.size(), 2u);
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompOthers[0], grid::kHeaderRow2), "A; B");
    EXPECT_EQ(g.text(kNodeCompSheet, gColsNodeCompOthers[1], grid::kHeaderRow2), "C");

    ComponentTitlesImport pipes(2);
    ASSERT_TRUE(pipes.readFile(src));
    EXPECT_EQ(pipes.sampleText(),
              "Down Node to Up Node: \"Bend, 45 deg\";3,Rocker;3,2.5;0,Rocker;3,Stub;3,\r\nOthers: ...;-1,\r\n");
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(pipes.finish(g));
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);
    EXPECT_EQ(g.text(kPipeCompSheet, gColsPipeCompItems[0], grid::kHeaderRow2), "Bend, 45 deg");
    EXPECT_EQ(g.text(kPipeCompSheet, gColsPipeCompItems[1], grid::kHeaderRow2), "Rocker");
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 3, 0, 3, 3}));
    ASSERT_EQ(gColsPipeCompOthers.size(), 1u);
    EXPECT_EQ(g.text(kPipeCompSheet, gColsPipeCompOthers[0], grid::kHeaderRow2), "...");
}

TEST_F(TitlesImport, OldFilesOneTitlePerFieldAndMarkersInAnyCase) {
    const std::string old = file("OLD.PVX");
    test::writeFileBytes(old, "PVX FILE VERSION 1.5\r\n[nodes]\r\n  x [BUILDER_TITLES]=ID,Type, first ring adjust ,0.150,0.250,0.500,"
                              "Taper Depth,0.300,Slab Depth,Cover Depth,A,B,last\r\n");
    ComponentTitlesImport nodes(1);
    ASSERT_TRUE(nodes.readFile(old));
    EXPECT_EQ(gComponentTitlesState.chamberRingList, "0.150;0.250;0.500;");
    EXPECT_EQ(nodes.sampleText(), "Rings in Chamber: 0.150;0.250;0.500;\r\nRings in Shaft: 0.300;\r\nOthers: A;B;\r\n");
    // No marker: an empty summary, Finish enabled, and Finish then only closes.
    const std::string none = file("NONE.PVX");
    test::writeFileBytes(none, "Pvx file version 1.85\r\n");
    ComponentTitlesImport pipes(2);
    ASSERT_TRUE(pipes.readFile(none));
    EXPECT_EQ(pipes.sampleText(), "");
    EXPECT_FALSE(pipes.finish(grid()));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(pipes.readFile(file("missing.pvx")));
    EXPECT_FALSE(pipes.finishEnabled());
    // Read after the old file, a file without titles or version leaves
    // nothing of it.
    ComponentTitlesImport again(1);
    ASSERT_TRUE(again.readFile(old));
    const std::string bare = file("BARE.PVX");
    test::writeFileBytes(bare, "[nodes]\r\n");
    ASSERT_TRUE(again.readFile(bare));
    EXPECT_EQ(again.sampleText(), "");
    EXPECT_EQ(gComponentTitlesState.sourceVersion, 0);
    // A version beyond a number's range is no version: 0, and the old rules.
    const std::string huge = file("HUGE.PVX");
    test::writeFileBytes(huge, "Pvx file version 1e400\r\n");
    ASSERT_TRUE(again.readFile(huge));
    EXPECT_EQ(gComponentTitlesState.sourceVersion, 0);
    EXPECT_EQ(gComponentTitlesState.chamberRingList, "");
    EXPECT_EQ(gComponentTitlesState.shaftRingList, "");
    EXPECT_EQ(gComponentTitlesState.othersList, "");
    for (int section : {1, 2}) {
        ComponentTitlesImport sample(section);
        ASSERT_TRUE(sample.readFile(samplePath()));
        ASSERT_TRUE(sample.readFile(bare));
        EXPECT_EQ(gComponentTitlesState.landingList, "");
        EXPECT_EQ(gComponentTitlesState.pipeItemList, "");
    }
    // A folder in place of a file reads as nothing, Finish off.
    std::filesystem::create_directories(file("folder.pvx"));
    EXPECT_FALSE(nodes.readFile(file("folder.pvx")));
    EXPECT_FALSE(nodes.finishEnabled());
}

// A titles line too short for its groups ends the reading at the first group
// it lacks: the summary keeps the lines taken so far and Finish stays off.
TEST_F(TitlesImport, ATitlesLineTooShortForItsGroupsLeavesFinishOff) {
    struct Case {
        const char* titles;
        const char* summary;
    } cases[] = {
        {"ID,First Ring Adjust,0.150;0.250", "Rings in Chamber: 0.150;0.250\r\n"},
        {"ID,First Ring Adjust", ""},
        {"ID,First Ring Adjust,0.150,0.200,Taper Depth",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\n"},
        {"ID,First Ring Adjust,0.150,0.200,Taper Depth,0.500,Slab Depth,Ring Layout",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = file("SHORT.PVX");
        test::writeFileBytes(path, std::string("Pvx file version 1.85\r\n[builder_titles]=") + c.titles + "\r\n");
        ComponentTitlesImport nodes(1);
        EXPECT_FALSE(nodes.readFile(path)) << c.titles;
        EXPECT_FALSE(nodes.finishEnabled()) << c.titles;
        EXPECT_EQ(nodes.sampleText(), c.summary) << c.titles;
    }
    // The same line with every group present reads whole.
    const std::string whole = file("WHOLE.PVX");
    test::writeFileBytes(whole, "Pvx file version 1.85\r\n[builder_titles]=ID,First Ring Adjust,0.150,0.200,"
                                "Taper Depth,0.500,Slab Depth,Ring Layout,...\r\n");
    ComponentTitlesImport nodes(1);
    EXPECT_TRUE(nodes.readFile(whole));
    EXPECT_TRUE(nodes.finishEnabled());
    EXPECT_EQ(nodes.sampleText(),
              "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\nOthers: ...\r\n");
}

// Where each group is taken from when fixed titles are missing from the
// line: a position that no title sets is 0, so its group is the field after
// the line's start. From version 1.55 on a group is one field.
TEST_F(TitlesImport, GroupsOfATitlesLineWithoutSomeFixedTitles) {
    struct Case {
        const char* version;
        const char* titles;
        const char* summary;
    } cases[] = {
        // "ID" first and no other fixed title before the rings.
        {"1.85", "ID,0.150,0.200,Taper Depth,0.500,Slab Depth,Ring Layout,...",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\nOthers: ...\r\n"},
        // No fixed title at all: the rings from field 1.
        {"1.85", "0.150,0.200,Taper Depth,0.500,Slab Depth,Ring Layout,...",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\nOthers: ...\r\n"},
        // No Taper Depth: the shaft rings are field 1.
        {"1.85", "ID,First Ring Adjust,0.150,0.200,Slab Depth,Ring Layout,...",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: ID\r\nOthers: ...\r\n"},
        // Nothing of the cover: the Others are field 1.
        {"1.85", "ID,First Ring Adjust,0.150,0.200,Taper Depth,0.500,Slab Depth",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\nOthers: ID\r\n"},
        // 1.55 is the first version with one field per group; 1.5 has one
        // title per field, and no Landings.
        {"1.55", "ID,First Ring Adjust,0.150,0.200,Taper Depth,0.500,Slab Depth,Ring Layout,...",
         "Rings in Chamber: 0.150\r\nLandings: 0.200\r\nRings in Shaft: 0.500\r\nOthers: ...\r\n"},
        {"1.5", "ID,First Ring Adjust,0.150,0.200,Taper Depth,0.500,Slab Depth,Ring Layout,...",
         "Rings in Chamber: 0.150;0.200;\r\nRings in Shaft: 0.500;\r\nOthers: \r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = file("GROUPS.PVX");
        test::writeFileBytes(path, std::string("Pvx file version ") + c.version + "\r\n[builder_titles]=" + c.titles +
                                       "\r\n");
        ComponentTitlesImport nodes(1);
        ASSERT_TRUE(nodes.readFile(path)) << c.version << " " << c.titles;
        EXPECT_EQ(nodes.sampleText(), c.summary) << c.version << " " << c.titles;
    }
}

// A file that ends inside its titles line (copied or saved only in part)
// gives no titles: what is left of the line would lay out columns the
// network never had. A file cut later than its titles line gives them all.
TEST_F(TitlesImport, ATitlesLineTheFileEndsInsideIsNotTaken) {
    struct Case {
        int section;
        const char* line;
        const char* title;
    } cases[] = {
        {1,
         "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,Base to First Ring,"
         "First Ring Adjust,0.150;0.250;0.500;0.750;1.000,0.150;0.200,Taper Depth,0.150;0.25",
         "Import Node Components Titles"},
        {2, "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,Roc",
         "Import Pipe Components Titles"},
    };
    for (const Case& c : cases) {
        const std::string cut = file("CUT.PVX");
        test::writeFileBytes(cut, std::string("Pvx file version 1.85\r\n") + c.line);
        ComponentTitlesImport imp(c.section);
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(imp.readFile(cut)) << c.line;
        EXPECT_FALSE(imp.finishEnabled()) << c.line;
        EXPECT_EQ(imp.sampleText(), "") << c.line;
        EXPECT_EQ(gComponentTitlesState.shaftRingList, "") << c.line;
        EXPECT_EQ(gComponentTitlesState.othersList, "") << c.line;
        EXPECT_EQ(gComponentTitlesState.pipeItemList, "") << c.line;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.line;
        EXPECT_EQ(ui.boxes()[0].title, c.title);
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
        EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(ui.boxes()[0].text,
                  "CUT.PVX ends inside its titles line: the file has been cut short, so no titles were taken "
                  "from it.");
    }
    // Cut in the line after its titles: the titles line is whole.
    const std::string later = file("LATER.PVX");
    test::writeFileBytes(later, "Pvx file version 1.85\r\n[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,"
                                "Excavation,First ring,Base to First Ring,First Ring Adjust,0.150;0.250,0.200,"
                                "Taper Depth,0.300,Slab Depth,Joints,Make Up,Cover Depth,Ring Layout,...,\r\n"
                                "[builder_ty");
    ComponentTitlesImport nodes(1);
    ui.clearEvents();
    ASSERT_TRUE(nodes.readFile(later));
    EXPECT_TRUE(nodes.finishEnabled());
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(nodes.sampleText(),
              "Rings in Chamber: 0.150;0.250\r\nLandings: 0.200\r\nRings in Shaft: 0.300\r\nOthers: ...\r\n");
}

TEST_F(TitlesImport, NodeComponentsRebuiltKeepingEachRowsLeadingCells) {
    Grid& g = grid();
    const int s = kNodeCompSheet;
    const std::int32_t lead = gColNodeCompFirstRingAdjust;
    ASSERT_GT(lead, 0);
    g.setText(s, gColNodeCompId, 1, "MH01");
    g.setText(s, gColNodeCompType, 1, "F3A_1200");
    g.setText(s, lead, 1, "0.050");
    g.setText(s, gColNodeCompId, 2, "MH02");
    const std::string src = file("SRC.PVX");
    test::writeFileBytes(src, "Pvx file version 1.85\r\n[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,"
                              "First ring,Base to First Ring,First Ring Adjust,0.100;0.200,,Taper Depth,0.600;;0.900;,"
                              "Slab Depth,Make Up,Cover Depth,Ring Layout,Notes;Access,\r\n");
    ComponentTitlesImport imp(1);
    ASSERT_TRUE(imp.readFile(src));
    ui.pushAnswer(vbNo);
    const auto before = Headers(g, s);
    EXPECT_FALSE(imp.finish(g));
    EXPECT_EQ(Headers(g, s), before);
    gNetworkModified = false;
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(imp.finish(g));
    EXPECT_EQ(ui.boxes().back().title, "Import Node Components Titles");
    EXPECT_TRUE(gNetworkModified);
    ASSERT_EQ(gColsNodeCompChamberRings.size(), 2u);
    EXPECT_EQ(g.text(s, gColsNodeCompChamberRings[1], grid::kHeaderRow2), "0.200");
    ASSERT_EQ(gColsNodeCompLandings.size(), 2u);  // an empty list takes the default
    ASSERT_EQ(gColsNodeCompShaftRings.size(), 3u);  // "0.600;;0.900;": an untitled column between
    EXPECT_EQ(g.text(s, gColsNodeCompShaftRings[1], grid::kHeaderRow2), "");
    ASSERT_EQ(gColsNodeCompOthers.size(), 2u);
    EXPECT_TRUE(gColsNodeCompCustom.empty());
    EXPECT_EQ(g.text(s, gColNodeCompId, 1), "MH01");
    EXPECT_EQ(g.text(s, lead, 1), "0.050");
    EXPECT_EQ(g.text(s, gColNodeCompId, 2), "MH02");
    EXPECT_EQ(g.text(s, gColsNodeCompChamberRings[0], 1), "");
    // The new columns take the sheet's cell types: rings typed in, Make Up
    // worked out and read-only.
    EXPECT_EQ(g.cellType(s, gColsNodeCompChamberRings[0], 1), CellType::Edit);
    EXPECT_EQ(g.cellType(s, gColsNodeCompOthers[1], 2), CellType::Edit);
    EXPECT_EQ(g.cellType(s, gColNodeCompMakeUp, 1), CellType::Static);
    EXPECT_EQ(g.cellType(s, gColNodeCompId, 2), CellType::Static);
}

// Pipe Components titles lines short of their fixed fields: the items lie
// between the last fixed title and Make Up, the Others after Make Up up to
// the field before the last.
TEST_F(TitlesImport, PipeTitlesLinesShortOfTheirFixedFields) {
    struct Case {
        const char* titles;
        const char* items;
        const char* others;
    } cases[] = {
        // Make Up last, with no line end comma: no Others.
        {"Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,Make Up;-1", "Stub;3,Rocker;3,", ""},
        // No fixed titles before the items: they start at the first field.
        {"Stub;3,Rocker;3,Make Up;-1,...;-1,", "Stub;3,Rocker;3,", "...;-1,"},
        // No Make Up: no items, every field but the last is an Other.
        {"Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,...;-1,", "", "Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,...;-1,"},
        // Make Up first: no items, the Others after it.
        {"Make Up;-1,...;-1,", "", "...;-1,"},
    };
    for (const Case& c : cases) {
        const std::string src = file("MAKEUP.PVX");
        test::writeFileBytes(src, std::string("Pvx file version 1.85\r\n[buildpipe_titles]=") + c.titles + "\r\n");
        ComponentTitlesImport pipes(2);
        ASSERT_TRUE(pipes.readFile(src)) << c.titles;
        EXPECT_EQ(gComponentTitlesState.pipeItemList, c.items) << c.titles;
        EXPECT_EQ(gComponentTitlesState.othersList, c.others) << c.titles;
        EXPECT_EQ(pipes.sampleText(),
                  std::string("Down Node to Up Node: ") + c.items + "\r\nOthers: " + c.others + "\r\n")
            << c.titles;
    }
}

TEST_F(TitlesImport, PipeComponentsRebuiltOrRefusedBeforeAnythingChanges) {
    Grid& g = grid();
    const int s = kPipeCompSheet;
    g.setText(s, gColPipeCompDownUp, 1, "MH02~MH01");
    g.setText(s, gColPipeCompType, 1, "FD_0150G");
    const auto before = Headers(g, s);
    // A code that is no whole number, or none after the ";".
    for (const char* items : {"Stub;3,Rocker;x,", "Stub;3,Rocker;,", "Stub;-,", "Stub;12x,"}) {
        ComponentTitlesState bad;
        bad.pipeItemList = items;
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(ApplyPipeComponentTitles(g, bad)) << items;
        EXPECT_EQ(Headers(g, s), before) << items;
        EXPECT_EQ(g.text(s, gColPipeCompDownUp, 1), "MH02~MH01");
    }

    // Codes with a sign, of several digits, with blanks round them.
    ComponentTitlesState signed_;
    signed_.pipeItemList = "Stub;+3,Rocker; 9 ,Bend;-0,Tee;10,";
    ASSERT_TRUE(ApplyPipeComponentTitles(g, signed_));
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 9, 0, 10}));

    ComponentTitlesState lists;  // defaults
    gNetworkModified = false;
    ASSERT_TRUE(ApplyPipeComponentTitles(g, lists));
    EXPECT_TRUE(gNetworkModified);
    ASSERT_EQ(gColsPipeCompItems.size(), 5u);
    EXPECT_EQ(g.text(s, gColsPipeCompItems[2], grid::kHeaderRow2), "2.5");
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 3, 0, 3, 3}));
    EXPECT_EQ(gColPipeCompMakeUp, gColsPipeCompItems.back() + 1);
    ASSERT_EQ(gColsPipeCompOthers.size(), 1u);
    EXPECT_EQ(g.text(s, gColsPipeCompOthers[0], grid::kHeaderRow2), "...");
    EXPECT_EQ(g.maxCols(s), gColsPipeCompOthers[0]);
    EXPECT_EQ(g.text(s, gColPipeCompDownUp, 1), "MH02~MH01");
    EXPECT_EQ(g.text(s, gColPipeCompType, 1), "FD_0150G");
}

// A list drops one trailing separator; an entry left empty before it is a
// column with no title. "Stub;3,," is "Stub;3" and an empty item: two item
// columns. "...;-1,," is "..." and an empty Other: two Others columns.
TEST_F(TitlesImport, AnEmptyEntryBeforeTheTrailingCommaIsAnUntitledColumn) {
    Grid& g = grid();
    const int s = kPipeCompSheet;
    struct Case {
        const char* items;
        const char* others;
        std::size_t itemCols, otherCols;
        const char* lastItem;   // header of the last item column
        const char* lastOther;  // header of the last Others column
    } cases[] = {
        {"Stub;3,,", "...;-1,", 2, 1, "", "..."},
        {"Stub;3,Rocker;3,", "...;-1,,", 2, 2, "Rocker", ""},
        {"Stub;3,", "A;-1,B;-1,", 1, 2, "Stub", "B"},
    };
    for (const Case& c : cases) {
        ComponentTitlesState lists;
        lists.pipeItemList = c.items;
        lists.othersList = c.others;
        ASSERT_TRUE(ApplyPipeComponentTitles(g, lists)) << c.items << " " << c.others;
        ASSERT_EQ(gColsPipeCompItems.size(), c.itemCols) << c.items;
        ASSERT_EQ(gColsPipeCompOthers.size(), c.otherCols) << c.others;
        EXPECT_EQ(g.text(s, gColsPipeCompItems.back(), grid::kHeaderRow2), c.lastItem) << c.items;
        EXPECT_EQ(g.text(s, gColsPipeCompOthers.back(), grid::kHeaderRow2), c.lastOther) << c.others;
    }
}

}  // namespace
}  // namespace fluvanta
