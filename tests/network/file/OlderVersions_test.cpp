// Files of every older version, written by hand in each version's layout,
// read into the current worksheets.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "NetworkFileTestSupport.h"
#include "common/AngleText.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/library/DefinitionCollections.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

using Col = std::function<std::int32_t()>;
struct Check {
    int sheet;
    Col col;
    std::int32_t row;
    std::string expected;
};

#define C(global) [] { return global; }
#define L(list, i) [] { return (list).size() > (i) ? (list)[i] : -1; }

// What a radian value of an old file shows as in the project's bearing mode.
std::string Angle(const char* radians) { return FormatAngle(CDbl(Format(radians, "0.0000000")), true, false, "00.0"); }

std::vector<std::string> Titles(const ColumnList& cols) {
    std::vector<std::string> t;
    for (std::int32_t c : cols) t.push_back(WorksheetGrid().text(kNodeCompSheet, c, grid::kHeaderRow2));
    return t;
}
using S = std::vector<std::string>;

class OlderVersions : public NetworkFileTest {
protected:
    void load(const char* name) { loadPath(fixturePath(std::string("network/") + name)); }
    void loadPath(const std::string& path) {
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(grid().sheetCount(), 4);
    }
    void expect(const std::vector<Check>& checks) {
        for (const Check& c : checks) {
            const std::int32_t col = c.col();
            ASSERT_GT(col, 0) << "sheet " << c.sheet << " row " << c.row << " expected " << c.expected;
            EXPECT_EQ(grid().text(c.sheet, col, c.row), c.expected)
                << "sheet " << c.sheet << " col " << col << " row " << c.row;
        }
    }
    static constexpr int N = kNodesSheet, P = kPipesSheet, NC = kNodeCompSheet, PC = kPipeCompSheet;
};

TEST_F(OlderVersions, Version1_0) {
    // The component sheets are not in these versions: they stay as they were.
    grid().setText(NC, gColNodeCompId, 1, "KEEP");
    grid().setText(PC, gColPipeCompDownUp, 1, "KEEP~ME");
    const auto itemsBefore = gColsPipeCompItems;
    load("v1_0.pvx");
    expect({{N, C(gColNodeId), 1, "MH1"},
            {N, C(gColNodeType), 1, "MH1200"},         // placed by title, not by position
            {N, C(gColNodeEasting), 1, "400100.000"},  // titled "easting"
            {N, C(gColNodeDepth), 1, "1.750"},
            {N, C(gColNodeRotation), 1, ""},  // a title past the version's seven node columns
            {N, C(gColNodeInvertLevel), 2, ""},  // an empty level stays empty
            {N, C(gColNodeDepth), 3, ""},
            {P, C(gColPipeDownId), 1, "MH1"},
            {P, C(gColPipeDownInlet), 1, "8.600"},
            {P, C(gColPipeUpId), 1, "MH2"},
            {P, C(gColPipeUpOutlet), 1, ""},
            {P, C(gColPipeRadius), 1, ""},
            {P, C(gColPipeLength), 1, "10.000"},
            {P, C(gColPipeDownId), 2, "J(MH1,5,MH2)"},
            {P, C(gColPipeDownInlet), 2, ""},
            {P, C(gColPipeRadius), 2, "25.000"},
            {P, C(gColPipeLength), 2, "0.000"},
            {P, C(gColPipeJNode), 2, "5"},
            {P, C(gColPipeJunctionSio), 2, "S"},
            {NC, C(gColNodeCompId), 1, "KEEP"},
            {PC, C(gColPipeCompDownUp), 1, "KEEP~ME"}});
    EXPECT_EQ(gColsPipeCompItems, itemsBefore);
    EXPECT_EQ(grid().maxRows(N), 3);
    EXPECT_EQ(grid().maxRows(P), 2);
}

TEST_F(OlderVersions, Version1_1) {
    // Its header says 1.10, which reads as 1.1; the reader of 1.0 takes it.
    const auto probe = ProbeNetworkFile(fixturePath("network/v1_1.pvx"));
    EXPECT_EQ(probe.version, 1.1);
    EXPECT_EQ(probe.reader, NetworkFileVersion::V1_0);
    gTrenchColour = 7;
    load("v1_1.pvx");
    expect({{N, C(gColNodeEasting), 2, "400110.500"},
            {N, C(gColNodeType), 2, "MH1050"},
            {P, C(gColPipeType), 1, "PVC, 150"},
            {P, C(gColPipeLength), 1, "14.142"},
            {P, C(gColPipeDownOffset), 1, ""},  // titles past the version's eleven pipe columns
            {P, C(gColPipeGuid), 1, ""}});
    EXPECT_EQ(grid().maxRows(N), 2);
    EXPECT_EQ(gTrenchColour, 7);  // an older file's settings are not applied
}

TEST_F(OlderVersions, Version1_2) {
    load("v1_2.pvx");
    expect({{N, C(gColNodeId), 1, "MH1"},
            {N, C(gColNodeEasting), 1, "400100.000"},
            {N, C(gColNodeDepth), 1, ""},
            {N, C(gColNodeType), 2, "MH1050"},
            {N, C(gColNodeEasting), 2, "400110.500"},
            {P, C(gColPipeDownId), 1, "MH1"},
            {P, C(gColPipeDownOutlet), 1, "8.500"},
            {P, C(gColPipeDownInlet), 1, ""},
            {P, C(gColPipeUpId), 1, "mh2"},
            {P, C(gColPipeUpOutlet), 1, ""},
            {P, C(gColPipeRadius), 1, ""},
            {P, C(gColPipeGradient), 1, "1:100"},
            {P, C(gColPipeLength), 1, "0.000"},
            {NC, C(gColNodeCompId), 1, ""}});  // components are not in these versions
    EXPECT_EQ(grid().maxRows(N), 2);
}

TEST_F(OlderVersions, Version1_3) {
    load("v1_3.pvx");
    EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150", "0.250"}));
    EXPECT_EQ(Titles(gColsNodeCompLandings), (S{"0.150", "0.200"}));
    EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.500"}));
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"Joints", "Brick Depth"}));
    EXPECT_EQ(Titles(gColsNodeCompCustom), (S{"Extra"}));
    expect({{N, C(gColNodeRotation), 1, Angle("1.5707963")},
            {N, C(gColNodeRotation), 2, ""},
            {N, C(gColNodeCoverType), 1, "C1"},  // from the cover named in Node Components
            {N, C(gColNodeCoverType), 2, ""},
            {P, C(gColPipeLength), 1, "10.000"},
            {NC, C(gColNodeCompFirstRingAdjust), 1, "0.500"},
            {NC, C(gColNodeCompFirstRing), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 0), 1, "2"},
            {NC, L(gColsNodeCompChamberRings, 1), 1, ""},
            {NC, C(gColNodeCompTaperDepth), 1, "0.300"},
            {NC, L(gColsNodeCompShaftRings, 0), 1, "1"},
            {NC, C(gColNodeCompSlabDepth), 1, "0.150"},
            {NC, C(gColNodeCompMakeUp), 1, "0.225"},
            {NC, C(gColNodeCompCoverDepth), 1, "0.000"},  // a cover the library lacks
            {NC, L(gColsNodeCompCustom, 0), 1, "note"},
            {NC, C(gColNodeCompCoverDepth), 2, "0.000"},
            {PC, C(gColPipeCompDownUp), 1, ""}});  // 1.3 files' pipe components are passed over
    EXPECT_EQ(gColsPipeCompItems.size(), 5u);
    EXPECT_TRUE(gNetworkModified);
}

TEST_F(OlderVersions, Version1_4) {
    load("v1_4.pvx");
    EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150"}));
    EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.500", "0.750"}));
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"0.100", "Remark"}));  // the titles its rows fill
    EXPECT_EQ(Titles(gColsNodeCompCustom), (S{"..."}));
    ASSERT_EQ(gColsPipeCompItems.size(), 2u);
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 0}));
    expect({{N, C(gColNodeRotation), 1, ""},
            {N, C(gColNodeCoverAngle), 1, Angle("0.5")},
            {NC, L(gColsNodeCompChamberRings, 0), 1, "3"},
            {NC, L(gColsNodeCompShaftRings, 0), 1, "1"},
            {NC, L(gColsNodeCompShaftRings, 1), 1, "2"},
            {NC, L(gColsNodeCompOthers, 0), 1, ""},
            {NC, L(gColsNodeCompOthers, 1), 1, "see plan"},
            {NC, C(gColNodeCompCoverDepth), 1, "0.000"},
            {PC, C(gColPipeCompType), 1, "PVC150"},
            {PC, L(gColsPipeCompItems, 0), 1, "0.600"},
            {PC, L(gColsPipeCompItems, 1), 1, "2"},
            {PC, C(gColPipeCompMakeUp), 1, "1.200"},  // titled "length" in 1.4
            {PC, L(gColsPipeCompOthers, 0), 1, "a, b"}});
    EXPECT_FALSE(gNetworkModified);
}

TEST_F(OlderVersions, Version1_5) {
    load("v1_5.pvx");
    EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150", "0.250"}));
    EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.150"}));
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"Joints"}));
    expect({{N, C(gColNodeRotation), 1, ""},
            {N, C(gColNodeCoverAngle), 1, Angle("1")},
            {N, C(gColNodeCoverType), 1, "CV1"},
            {N, C(gColNodeReduceSlab), 1, "SL2"},
            {P, C(gColPipeDownOutlet), 1, ""},
            {P, C(gColPipeRadius), 1, ""},
            {P, C(gColPipeLength), 1, "0.000"},
            {P, C(gColPipeJunctionSio), 1, "S"},
            {P, C(gColPipeDownOffset), 1, ""},
            {P, C(gColPipeGuid), 1, ""},
            {NC, C(gColNodeCompFirstRingAdjust), 1, "0.500"},
            {NC, L(gColsNodeCompChamberRings, 0), 1, "3"},
            {NC, L(gColsNodeCompChamberRings, 1), 1, ""},
            {NC, L(gColsNodeCompShaftRings, 0), 1, "1"},
            {NC, C(gColNodeCompMakeUp), 1, "0.225"},
            {NC, C(gColNodeCompCoverDepth), 1, "0.400"},  // the file's cover depth is kept
            {NC, L(gColsNodeCompOthers, 0), 1, "a, b"},
            {PC, L(gColsPipeCompItems, 1), 1, "2"}});
    EXPECT_EQ(grid().activeSheet(), PC);
}

// Versions 1.55 to 1.7 share the Node Components layout with lists.
class ListVersions : public OlderVersions, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListVersions, NodeComponentsOfTheListLayout) {
    load(GetParam());
    EXPECT_EQ(Titles(gColsNodeCompChamberRings).size(), 5u);
    EXPECT_EQ(Titles(gColsNodeCompLandings), (S{"0.150", "0.200"}));
    EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.150", "0.250", "0.500"}));
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"J1", "J2", "J3"}));  // the file's own Others
    EXPECT_EQ(Titles(gColsNodeCompCustom), (S{"Extra"}));
    expect({{NC, C(gColNodeCompFirstRing), 1, "0.500"},
            {NC, C(gColNodeCompFirstRingAdjust), 1, "0.050"},
            {NC, C(gColNodeCompBaseToFirstRing), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 0), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 1), 1, "2"},
            {NC, L(gColsNodeCompChamberRings, 2), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 3), 1, "1"},
            {NC, L(gColsNodeCompLandings, 0), 1, "1"},
            {NC, L(gColsNodeCompLandings, 1), 1, ""},
            {NC, C(gColNodeCompTaperDepth), 1, "0.300"},
            {NC, L(gColsNodeCompShaftRings, 2), 1, "2"},
            {NC, L(gColsNodeCompOthers, 0), 1, "0"},  // Others keep their zeros
            {NC, L(gColsNodeCompOthers, 1), 1, "x"},
            {NC, L(gColsNodeCompOthers, 2), 1, "0"},
            {NC, C(gColNodeCompMakeUp), 1, "0.225"},       // from "Brickwork Depth"
            {NC, C(gColNodeCompCoverDepth), 1, "0.350"},   // the file's value, kept
            {NC, L(gColsNodeCompCustom, 0), 1, "custom"},  // the list after Cover Depth, not over the Others
            {PC, C(gColPipeCompMakeUp), 1, "1.200"}});
}
INSTANTIATE_TEST_SUITE_P(Files, ListVersions, ::testing::Values("v1_55.pvx", "v1_65.pvx", "v1_7.pvx"));

TEST_F(OlderVersions, PipesAndAnglesOf1_55To1_7) {
    load("v1_55.pvx");
    // The eleven pipe fields "MH1","8.5","8.6","MH2","8.4","PVC150","0",
    // "1:100","0","","S": levels in the number format, a Radius of 0 emptied,
    // a Length of 0 kept as 0.000.
    expect({{N, C(gColNodeRotation), 1, Angle("1.5707963")},
            {P, C(gColPipeDownId), 1, "MH1"},
            {P, C(gColPipeDownOutlet), 1, "8.500"},
            {P, C(gColPipeDownInlet), 1, "8.600"},
            {P, C(gColPipeUpId), 1, "MH2"},
            {P, C(gColPipeUpOutlet), 1, "8.400"},
            {P, C(gColPipeType), 1, "PVC150"},
            {P, C(gColPipeRadius), 1, ""},
            {P, C(gColPipeGradient), 1, "1:100"},
            {P, C(gColPipeLength), 1, "0.000"},
            {P, C(gColPipeJNode), 1, ""},
            {P, C(gColPipeJunctionSio), 1, "S"},
            {P, C(gColPipeDownOffset), 1, ""},
            {P, C(gColPipeUpOffset), 1, ""},
            {P, C(gColPipeGuid), 1, ""},
            {P, C(gColPipeConnectsTo), 1, ""}});
    Setup();
    load("v1_65.pvx");
    expect({{N, C(gColNodeRotation), 1, Angle("1.5707963")},
            {P, C(gColPipeDownOffset), 1, "0.100"},  // titled "offset"
            {P, C(gColPipeUpOffset), 1, ""},
            {P, C(gColPipeJunctionSio), 1, ""},  // "SIO" is not read before 1.85
            {P, C(gColPipeGuid), 1, "{G1}"},
            {P, C(gColPipeConnectsTo), 1, "{M}"}});
    Setup();
    load("v1_7.pvx");
    expect({{N, C(gColNodeRotation), 1, "090\xB0" "00'00.0"}, {P, C(gColPipeJunctionSio), 1, "S"}});
}

// A Node Components row of the older layouts, cell by cell. "Brickwork
// Depth" feeds Make Up: as the file has it in versions 1.55 to 1.7, in the
// number format in 1.5. "First ring" is First ring from 1.55 on, First Ring
// Adjust in 1.5. A title line without Taper Depth leaves its third list no
// group: that list fills nothing, and the landings keep the second list's
// entries.
TEST_F(OlderVersions, NodeComponentRowsOfTheOlderLayouts) {
    const std::string lead = "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,";
    const std::string listTitles =
        lead + "First Ring Adjust,0.150;0.250,0.200,Taper Depth,0.500,Slab Depth,Brickwork Depth,Cover Depth,";
    const std::string listRow =
        "\"MH1\",\"MH1200\",\"0.15\",\"0.2\",\"0.1\",\"2\",\"0.5\",\"0.05\",\"1\";\"0\",\"1\",\"0.3\","
        "\"2\",\"0.15\",\".225\",\"0.35\",";
    struct Case {
        const char* name;
        NetworkFileVersion version;
        std::vector<std::string> lines;
        std::vector<Check> checks;
    };
    std::vector<Case> cases;
    for (const NetworkFileVersion v : {NetworkFileVersion::V1_55, NetworkFileVersion::V1_6,
                                       NetworkFileVersion::V1_65, NetworkFileVersion::V1_7})
        cases.push_back({"lists", v, {"Pvx file version", listTitles, "[builder]", listRow},
                         {{NC, C(gColNodeCompFirstRing), 1, "0.500"},
                          {NC, C(gColNodeCompFirstRingAdjust), 1, "0.050"},
                          {NC, L(gColsNodeCompChamberRings, 0), 1, "1"},
                          {NC, L(gColsNodeCompChamberRings, 1), 1, ""},
                          {NC, L(gColsNodeCompLandings, 0), 1, "1"},
                          {NC, C(gColNodeCompTaperDepth), 1, "0.300"},
                          {NC, L(gColsNodeCompShaftRings, 0), 1, "2"},
                          {NC, C(gColNodeCompSlabDepth), 1, "0.150"},
                          {NC, C(gColNodeCompMakeUp), 1, ".225"},
                          {NC, C(gColNodeCompCoverDepth), 1, "0.350"}}});
    cases.push_back({"1.5, one column per ring",
                     NetworkFileVersion::V1_5,
                     {"Pvx file version",
                      lead + "0.150,Taper Depth,0.500,Slab Depth,Brickwork Depth,Cover Depth,",
                      "[builder]",
                      "\"MH1\",\"MH1200\",\"0.15\",\"0.2\",\"0.1\",\"2\",\"0.5\",\"1\",\"0.3\",\"2\",\"0.15\","
                      "\".225\",\"0.35\","},
                     {{NC, C(gColNodeCompFirstRing), 1, ""},
                      {NC, C(gColNodeCompFirstRingAdjust), 1, "0.500"},
                      {NC, L(gColsNodeCompChamberRings, 0), 1, "1"},
                      {NC, C(gColNodeCompTaperDepth), 1, "0.300"},
                      {NC, L(gColsNodeCompShaftRings, 0), 1, "2"},
                      {NC, C(gColNodeCompSlabDepth), 1, "0.150"},
                      {NC, C(gColNodeCompMakeUp), 1, "0.225"},
                      {NC, C(gColNodeCompCoverDepth), 1, "0.350"}}});
    cases.push_back({"1.6 without Taper Depth",
                     NetworkFileVersion::V1_6,
                     {"Pvx file version",
                      lead + "First Ring Adjust,0.150;0.250,0.200,0.500,Slab Depth,Brickwork Depth,Cover Depth,",
                      "[builder]",
                      "\"MH1\",\"MH1200\",\"0.15\",\"0.2\",\"0.1\",\"2\",\"0.5\",\"0.05\",\"1\";\"0\",\"1\","
                      "\"2\",\"0.15\",\"0.225\",\"0.35\","},
                     {{NC, L(gColsNodeCompChamberRings, 0), 1, "1"},
                      {NC, L(gColsNodeCompLandings, 0), 1, "1"},
                      {NC, C(gColNodeCompSlabDepth), 1, "0.150"},
                      {NC, C(gColNodeCompMakeUp), 1, "0.225"}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.version)));
        Setup();
        ReadNetworkLines(grid(), c.lines, c.version);
        expect(c.checks);
        if (c.version == NetworkFileVersion::V1_6 && std::string(c.name) != "lists") {
            EXPECT_TRUE(gColsNodeCompShaftRings.empty());
        }
    }
}

// The offset, GUID and Connects To columns came with version 1.6: in a 1.55
// file those titles fill nothing; the same lines read as 1.6 fill them.
TEST_F(OlderVersions, OffsetAndGuidTitlesBefore1_6FillNothing) {
    const std::vector<std::string> lines = {
        "Pvx file version",
        "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,offset,Type,GUID,Connects To,Length,",
        "[pipes]",
        "\"MH2\",\"50.6\",\"\",\"0.25\",\"MH1\",\"50.9\",\"0.5\",\"FD_0150G\","
        "\"{6F9619FF-8B86-4D01-B42D-00C04FC964FF}\",\"{2C7F1B3E-94A1-4F6B-8C1D-5E2A7B9C0D14}\",\"41.232\",",
    };
    struct Case {
        NetworkFileVersion version;
        const char *downOffset, *upOffset, *guid, *connectsTo;
    } cases[] = {
        {NetworkFileVersion::V1_55, "", "", "", ""},
        {NetworkFileVersion::V1_6, "0.250", "0.500", "{6F9619FF-8B86-4D01-B42D-00C04FC964FF}",
         "{2C7F1B3E-94A1-4F6B-8C1D-5E2A7B9C0D14}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        Setup();
        ReadNetworkLines(grid(), lines, c.version);
        expect({{P, C(gColPipeDownId), 1, "MH2"},
                {P, C(gColPipeUpId), 1, "MH1"},
                {P, C(gColPipeType), 1, "FD_0150G"},
                {P, C(gColPipeDownOffset), 1, c.downOffset},
                {P, C(gColPipeUpOffset), 1, c.upOffset},
                {P, C(gColPipeGuid), 1, c.guid},
                {P, C(gColPipeConnectsTo), 1, c.connectsTo}});
    }
}

// Only the number columns of each layout are shown in the number format: a
// node ID or a manhole, cover, slab or pipe type that is a number keeps its
// text, wherever the version puts its column, and no position past a
// version's last column is read, whatever its title.
TEST_F(OlderVersions, TypesNamedByNumbersKeepTheirText) {
    const std::string nodeTitles =
        "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,Rotation,Cover Angle,"
        "Cover Type,CoverSlab,ReduceSlab,";
    const std::string node =
        "\"MH1\",\"400100\",\"200050\",\"51.2\",\"49.7\",\"1.5\",\"1200\",\"1.5707963\",\"0\",\"600\",\"150\",\"225\",";
    struct Case {
        const char* name;
        NetworkFileVersion version;
        std::vector<std::string> lines;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {"1.6 nodes, angles in radians",
         NetworkFileVersion::V1_6,
         {"Pvx file version 1.6", nodeTitles, "[nodes]", node},
         {{N, C(gColNodeType), 1, "1200"},
          {N, C(gColNodeCoverType), 1, "600"},
          {N, C(gColNodeCoverSlab), 1, "150"},
          {N, C(gColNodeReduceSlab), 1, "225"},
          {N, C(gColNodeEasting), 1, "400100.000"},
          {N, C(gColNodeDepth), 1, "1.500"},
          {N, C(gColNodeRotation), 1, Angle("1.5707963")}}},
        // A rotation in radians that is no number at all is kept as the file has it.
        {"1.6 nodes, a rotation to be confirmed",
         NetworkFileVersion::V1_6,
         {"Pvx file version 1.6", nodeTitles, "[nodes]",
          "\"MH1\",\"400100\",\"200050\",\"51.2\",\"49.7\",\"1.5\",\"1200\",\"TBC\",\"\",\"600\",\"150\",\"225\","},
         {{N, C(gColNodeRotation), 1, "TBC"}, {N, C(gColNodeCoverAngle), 1, ""}, {N, C(gColNodeDepth), 1, "1.500"}}},
        {"1.85 nodes",
         NetworkFileVersion::V1_85,
         {"Pvx file version 1.85", nodeTitles, "[nodes]", node},
         {{N, C(gColNodeType), 1, "1200"}, {N, C(gColNodeCoverType), 1, "600"}}},
        // Eleven pipe columns; a twelfth title, whatever it says, is not read.
        {"1.55 pipes",
         NetworkFileVersion::V1_55,
         {"Pvx file version 1.55",
          "[pipe_titles]=ID,Outlet Level,Inlet Level,ID,Outlet Level,Type,Radius,Gradient 1:n,Length,J Node,"
          "Junction SIO,Type,",
          "[pipes]", "\"2\",\"49.7\",\"\",\"101\",\"50.1\",\"150\",\"\",\"1:100\",\"40\",\"\",\"\",\"999\","},
         {{P, C(gColPipeType), 1, "150"},
          {P, C(gColPipeDownId), 1, "2"},
          {P, C(gColPipeUpId), 1, "101"},
          {P, C(gColPipeUpOutlet), 1, "50.100"},
          {P, C(gColPipeLength), 1, "40.000"}}},
        // A gradient given as its n alone is text, not a number to show as 150.000.
        {"1.55 pipes, a gradient as its n",
         NetworkFileVersion::V1_55,
         {"Pvx file version 1.55",
          "[pipe_titles]=ID,Outlet Level,Inlet Level,ID,Outlet Level,Type,Radius,Gradient 1:n,Length,J Node,"
          "Junction SIO,",
          "[pipes]", "\"MH2\",\"49.7\",\"\",\"MH1\",\"50.1\",\"FD_0150G\",\"0\",\"150\",\"60\",\"\",\"\","},
         {{P, C(gColPipeGradient), 1, "150"}, {P, C(gColPipeRadius), 1, ""}, {P, C(gColPipeLength), 1, "60.000"}}},
        {"1.6 pipes, a gradient as its n",
         NetworkFileVersion::V1_6,
         {"Pvx file version 1.6",
          "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
          "Length,J Node,Junction SIO,GUID,Connects To,",
          "[pipes]",
          "\"MH2\",\"49.7\",\"\",\"\",\"MH1\",\"50.1\",\"\",\"FD_0150G\",\"0\",\"150\",\"60\",\"\",\"\","
          "\"{6F9619FF-8B86-4D01-B42D-00C04FC964FF}\",\"\","},
         {{P, C(gColPipeGradient), 1, "150"}, {P, C(gColPipeRadius), 1, ""}, {P, C(gColPipeLength), 1, "60.000"}}},
        {"1.85 pipes",
         NetworkFileVersion::V1_85,
         {"Pvx file version 1.85",
          "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,Gradient 1:n,"
          "Length,J Node,Junction SIO,GUID,Connects To,Type,",
          "[pipes]",
          "\"2\",\"49.7\",\"\",\"\",\"101\",\"50.1\",\"0.25\",\"150\",\"\",\"1:100\",\"40\",\"\",\"\","
          "\"{6F9619FF-8B86-4D01-B42D-00C04FC964FF}\",\"\",\"999\","},
         {{P, C(gColPipeType), 1, "150"},
          {P, C(gColPipeDownId), 1, "2"},
          {P, C(gColPipeUpId), 1, "101"},
          {P, C(gColPipeUpOffset), 1, "0.250"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup();
        ReadNetworkLines(grid(), c.lines, c.version);
        expect(c.checks);
    }
}

TEST_F(OlderVersions, Version1_6) {
    load("v1_6.pvx");
    EXPECT_EQ(Titles(gColsNodeCompChamberRings).size(), 5u);
    EXPECT_EQ(Titles(gColsNodeCompLandings), (S{"0.150", "0.200"}));
    EXPECT_EQ(Titles(gColsNodeCompShaftRings).size(), 5u);
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"Joints", "Brick Depth"}));
    EXPECT_TRUE(gColsNodeCompCustom.empty());  // no list after Cover Depth
    EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 3}));
    expect({{N, C(gColNodeRotation), 1, Angle("3.1415927")},
            {N, C(gColNodeCoverAngle), 1, Angle("1.5707963")},
            {N, C(gColNodeRotation), 2, ""},
            {N, C(gColNodeCoverSlab), 1, "SL1"},
            {P, C(gColPipeDownOffset), 1, "0.125"},
            {P, C(gColPipeUpOffset), 1, ""},
            {P, C(gColPipeRadius), 1, ""},
            {P, C(gColPipeGuid), 1, "{G1}"},
            {NC, C(gColNodeCompFirstRing), 1, "0.500"},
            {NC, C(gColNodeCompFirstRingAdjust), 1, "0.050"},
            {NC, L(gColsNodeCompChamberRings, 1), 1, "2"},
            {NC, L(gColsNodeCompChamberRings, 4), 1, ""},
            {NC, L(gColsNodeCompLandings, 1), 1, "1"},
            {NC, L(gColsNodeCompShaftRings, 4), 1, "1"},
            {NC, L(gColsNodeCompOthers, 0), 1, "2"},
            {NC, L(gColsNodeCompOthers, 1), 1, "0"},
            {NC, C(gColNodeCompMakeUp), 1, "0.225"},
            {NC, C(gColNodeCompCoverDepth), 1, "0.400"},
            {NC, C(gColNodeCompId), 2, "MH2"},
            {PC, L(gColsPipeCompItems, 0), 1, "0.600"},
            {PC, L(gColsPipeCompItems, 1), 1, "0.600"},
            {PC, C(gColPipeCompMakeUp), 1, "1.200"}});
    EXPECT_EQ(grid().activeSheet(), PC);
}

TEST_F(OlderVersions, Version1_6And1_65ReadAlike) {
    load("v1_6.pvx");
    const Snapshot six = Snapshot::Take(grid());
    std::string bytes = readFileBytes(fixturePath("network/v1_6.pvx"));
    bytes.replace(0, bytes.find("\r\n"), "Pvx file version 1.65");
    const std::string path = file("v1_65.pvx");
    writeFileBytes(path, bytes);
    Setup();
    ASSERT_TRUE(LoadNetworkFile(grid(), path));
    const Snapshot sixtyFive = Snapshot::Take(grid());
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(sixtyFive.rows[s], six.rows[s]) << "sheet " << s + 1;
        EXPECT_EQ(sixtyFive.headers[s], six.headers[s]) << "sheet " << s + 1;
    }
}

TEST_F(OlderVersions, Version1_8) {
    grid().setColWidth(N, 1, 1111);
    load("v1_8.pvx");
    EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150", "0.250"}));
    EXPECT_EQ(Titles(gColsNodeCompLandings), (S{"0.200"}));
    EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"Joints"}));
    EXPECT_EQ(Titles(gColsNodeCompCustom), (S{"C1", "C2", "C3"}));
    expect({{N, C(gColNodeRotation), 1, "090\xB0" "00'00.0"},
            {P, C(gColPipeJunctionSio), 1, ""},
            {P, C(gColPipeLength), 1, "10.000"},
            {NC, C(gColNodeCompBaseToFirstRing), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 0), 1, ""},
            {NC, L(gColsNodeCompChamberRings, 1), 1, "2"},
            {NC, L(gColsNodeCompLandings, 0), 1, "1"},
            {NC, L(gColsNodeCompShaftRings, 2), 1, "2"},
            {NC, L(gColsNodeCompOthers, 0), 1, "0"},
            {NC, C(gColNodeCompMakeUp), 1, "2 rings"},
            {NC, C(gColNodeCompCoverDepth), 1, "0.350"},
            {NC, C(gColNodeCompRingLayout), 1, "1.000"},
            {NC, L(gColsNodeCompCustom, 0), 1, "0"},
            {NC, L(gColsNodeCompCustom, 1), 1, "1"},
            {NC, L(gColsNodeCompCustom, 2), 1, "0"}});
    EXPECT_EQ(grid().colWidth(N, 1), 1111);  // an older file's widths are not applied
    EXPECT_EQ(grid().activeSheet(), PC);
}

// Versions 1.3 and 1.4 name a node's cover in its Node Components row: the
// cover's depth from the library goes into Cover Depth (0.000 for a cover the
// library lacks or an empty cell), and the cover, upper-cased, to the Cover
// Type of the node the row names, when that node is there. A row names its
// node by its ID field: a row that ends before that field names none.
TEST_F(OlderVersions, TheCoverOfAnOldComponentRowGoesToItsNode) {
    CoverDetails cover;
    cover.ID = "CV600";
    cover.cvShape = "circle";
    cover.cvLength = 0.6;
    cover.cvDepth = 0.15;
    ReplaceDefinitionCollections({}, {}, {cover}, {});
    struct Case {
        const char* what;
        const char* titles;      // after "[builder_titles]="
        const char* rows;        // the rows of "[builder]", each ended by CR LF
        const char* coverDepth;  // of the last Node Components row
        const char* mh1Cover;    // Cover Type of node MH1 (Nodes row 1)
        const char* mh2Cover;    // and of MH2 (row 2)
        bool modified;
    } cases[] = {
        {"a cover the library holds", "ID,Type,Cover Depth,", "\"mh1\",\"MH1200\",\"cv600\",\r\n", "0.150", "CV600",
         "", true},
        {"titled COVER TYPE", "ID,Type,COVER TYPE,", "\"MH1\",\"MH1200\",\"CV600\",\r\n", "0.150", "CV600", "", true},
        {"a cover the library lacks", "ID,Type,Cover Depth,", "\"MH1\",\"MH1200\",\"B125\",\r\n", "0.000", "B125", "",
         true},
        {"no cover", "ID,Type,Cover Depth,", "\"MH1\",\"MH1200\",\"\",\r\n", "0.000", "", "", false},
        {"a node that is not there", "ID,Type,Cover Depth,", "\"MH9\",\"MH1200\",\"CV600\",\r\n", "0.150", "", "",
         false},
        {"the ID the row's last field", "Type,Cover Depth,ID,", "\"MH1200\",\"CV600\",\"MH1\",\r\n", "0.150", "CV600",
         "", true},
        {"a row cut short before its ID", "Type,Cover Depth,ID,", "\"MH1200\",\"CV600\",\r\n", "0.150", "", "", false},
        {"a row cut short before its ID, after a row naming MH2", "Type,Cover Depth,ID,",
         "\"MH1200\",\"\",\"MH2\",\r\n\"MH1200\",\"CV600\",\r\n", "0.150", "", "", false},
        {"a row cut short before its cover", "ID,Type,Cover Depth,", "\"MH1\",\"MH1200\",\r\n", "", "", "", false},
    };
    for (const char* version : {"1.3", "1.4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(version) + ": " + c.what);
            Setup();
            gNetworkModified = false;
            const std::string path = file("old.pvx");
            writeFileBytes(path, std::string("Pvx file version ") + version +
                                     "\r\n"
                                     "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,\r\n"
                                     "[nodes]\r\n"
                                     "\"MH1\",\"400010.000\",\"200020.000\",\"10.500\",\"9.000\",\"1.500\",\"MH1200\",\r\n"
                                     "\"MH2\",\"400040.000\",\"200020.000\",\"10.800\",\"9.300\",\"1.500\",\"MH1200\",\r\n"
                                     "[pipe_titles]=ID,Outlet Level,Inlet Level,ID,Outlet Level,Type,Radius,"
                                     "Gradient 1:n,Length,J Node,Junction SIO,\r\n"
                                     "[pipes]\r\n"
                                     "\"MH1\",\"9.000\",\"\",\"MH2\",\"9.300\",\"PVC150\",\"\",\"100\",\"30.000\",\"\",\"\",\r\n"
                                     "[builder_titles]=" +
                                     c.titles + "\r\n[builder]\r\n" + c.rows +
                                     "[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Make Up;-1,\r\n"
                                     "[buildpipe]\r\n");
            ScriptedUi ui;
            UiOverride over(ui);
            ASSERT_TRUE(LoadNetworkFile(grid(), path));
            EXPECT_TRUE(ui.boxes().empty());
            const std::int32_t last = grid().dataRowCnt(NC);
            EXPECT_EQ(grid().text(NC, gColNodeCompCoverDepth, last), c.coverDepth);
            EXPECT_EQ(grid().text(NC, gColNodeCompType, last), "MH1200");
            EXPECT_EQ(grid().text(N, gColNodeCoverType, 1), c.mh1Cover);
            EXPECT_EQ(grid().text(N, gColNodeCoverType, 2), c.mh2Cover);
            // No other node row, empty ones included, is given the cover.
            for (std::int32_t r = 3; r <= grid().maxRows(N); ++r) EXPECT_EQ(grid().text(N, gColNodeCoverType, r), "") << r;
            EXPECT_EQ(gNetworkModified, c.modified);
        }
    }
    ResetDefinitionCollections();
}

// Mill Lane, a short foul run as each version of the program stored it: the
// outfall FW1, then FW2 and the head of the run FW3, each 50 m up from the
// one before (dx 30, dy 40), inverts rising upstream 50.900, 51.300, 51.800;
// FW4, a gully connection 10 m off the run, joins pipe FW1-FW2 20 m up from
// FW1 (there the pipe's invert is 50.900 + 20 / 125 = 51.060). FW2-FW3 is a
// curve of radius 120.5 m: its 50 m chord is an arc of 50.366 m, and its fall
// of 0.500 m a gradient of 1:100.7. Every cell holds its own value, written
// as a designer's file holds it (few decimals), so that a value that lands in
// another column, or in the wrong form, shows.
struct MillLaneVersion {
    const char* header;  // the number of the header line
    double v;
};

const char* const kGuid1 = "{8E3C52A1-6F0B-4C2D-9A17-3B5E0D4F7C21}";
const char* const kGuid2 = "{1D7B9E40-2C5A-4F83-B6E2-90A4C3F15D08}";
const char* const kGuid3 = "{C4A0F6D2-83E1-4B7C-A5D9-6E2F1B0C7A93}";

std::string Quoted(std::initializer_list<std::string> cells) {
    std::string line;
    for (const std::string& c : cells) line += "\"" + c + "\",";
    return line + "\r\n";
}

std::string MillLaneFile(const MillLaneVersion& ver) {
    const double v = ver.v;
    const bool rotation = v >= 1.3, coverAngle = v >= 1.4, slabs = v >= 1.5, newPipes = v >= 1.6;
    const bool radians = v < 1.7;
    std::string t = std::string("Pvx file version ") + ver.header + "\r\n";
    t += "[node_titles]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,";
    if (rotation) t += "Rotation,";
    if (coverAngle) t += "Cover Angle,";
    if (slabs) t += "Cover Type,CoverSlab,ReduceSlab,";
    t += "\r\n[nodes]\r\n";
    struct Node {
        const char *id, *e, *n, *cover, *invert, *depth, *type, *coverType, *coverSlab, *reduceSlab;
    } nodes[] = {{"FW1", "412500.25", "286300.5", "52.4", "50.9", "1.5", "MH1200", "CV600", "CS1200", "RS1050"},
                 {"FW2", "412530.25", "286340.5", "52.95", "51.3", "1.65", "MH1050", "CV600", "CS1050", ""},
                 {"FW3", "412560.25", "286380.5", "53.6", "51.8", "1.8", "MH1050", "CV450", "", ""},
                 {"FW4", "412520.25", "286310.5", "52.9", "51.5", "1.4", "MH600", "CV450", "", ""}};
    for (const Node& n : nodes) {
        const bool first = std::string(n.id) == "FW1";
        std::string line;
        for (const char* c : {n.id, n.e, n.n, n.cover, n.invert, n.depth, n.type}) line += "\"" + std::string(c) + "\",";
        // FW1 turned 0.5 rad (28 deg 38' 52.4"), its cover 1.0471976 rad (60 deg).
        if (rotation) line += "\"" + std::string(!first ? "" : radians ? "0.5" : "028\xB0" "38'52.4") + "\",";
        if (coverAngle) line += "\"" + std::string(!first ? "" : radians ? "1.0471976" : "060\xB0" "00'00.0") + "\",";
        if (slabs) line += "\"" + std::string(n.coverType) + "\",\"" + n.coverSlab + "\",\"" + n.reduceSlab + "\",";
        t += line + "\r\n";
    }
    if (newPipes) {
        t += "[pipe_titles]=ID,Outlet Level,Inlet Level,Hz Offset,ID,Outlet Level,Hz Offset,Type,Radius,"
             "Gradient 1:n,Length,J Node,Junction SIO,GUID,Connects To,\r\n[pipes]\r\n";
        t += Quoted({"FW1", "50.9", "0", "0.15", "FW2", "51.3", "0", "PVC150", "0", "1:125", "50", "", "", kGuid1, ""});
        t += Quoted({"FW2", "51.3", "51.35", "0", "FW3", "51.8", "0.2", "PVC225", "120.5", "1:100.7", "50.366", "", "",
                     kGuid2, ""});
        t += Quoted({"J(FW1,20,FW2)", "51.06", "", "", "FW4", "51.5", "", "PVC100", "", "1:22.7", "10", "20", "S", kGuid3,
                     kGuid1});
    } else {
        t += "[pipe_titles]=ID,Outlet Level,Inlet Level,ID,Outlet Level,Type,Radius,Gradient 1:n,Length,J Node,"
             "Junction SIO,\r\n[pipes]\r\n";
        t += Quoted({"FW1", "50.9", "0", "FW2", "51.3", "PVC150", "0", "1:125", "50", "", ""});
        t += Quoted({"FW2", "51.3", "51.35", "FW3", "51.8", "PVC225", "120.5", "1:100.7", "50.366", "", ""});
        t += Quoted({"J(FW1,20,FW2)", "51.06", "", "FW4", "51.5", "PVC100", "", "1:22.7", "10", "20", "S"});
    }
    if (v < 1.3) return t;
    if (v <= 1.5) {
        // One column per ring size; the file's cover column names the cover
        // (1.3, 1.4) or gives its depth (1.5); the columns after it are the
        // file's own.
        t += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,0.150,0.250,0.500,"
             "Taper Depth,0.150,0.250,Slab Depth,Brickwork Depth,Cover Depth,Joints,0.075,\r\n[builder]\r\n";
        const bool coverNamed = v < 1.5;
        t += Quoted({"FW1", "MH1200", "0.15", "0.2", "0.3", "0.25", "0.45", "1.6", "0", "2", "0.6", "1", "0", "0.15",
                     "0.225", coverNamed ? "cv600" : "0.1", "4", "0"});
        t += Quoted({"FW2", "MH1050", "0.15", "0.2", "0.3", "0.25", "0.4", "1", "1", "0", "0.5", "0", "2", "0.15", "0.2",
                     coverNamed ? "b125" : "0.12", "3", "0.05"});
    } else {
        const bool current = v >= 1.8;
        t += "[builder_titles]=ID,Type,Outlet Dia.,Base Depth,Cover,Excavation,First ring,";
        if (v >= 1.85) t += "Base to First Ring,";
        t += "First Ring Adjust,0.150;0.250;0.500,0.150;0.200,Taper Depth,0.150;0.250,Slab Depth,Joints;Brick Depth,";
        t += current ? "Make Up,Cover Depth,Ring Layout,Remark,\r\n[builder_types]=\r\n" : "Brickwork Depth,Cover Depth,Remark,\r\n";
        t += "[builder]\r\n";
        const std::string btfr = v >= 1.85 ? "\"0.35\"," : "";
        t += "\"FW1\",\"MH1200\",\"0.15\",\"0.2\",\"0.3\",\"0.25\",\"0.45\"," + btfr +
             "\"0.05\",\"2\";\"0\";\"2\",\"1\";\"0\",\"0.6\",\"1\";\"0\",\"0.15\",\"4\";\"0.075\"," +
             (current ? "\"2 rings + slab\",\"0.1\",\"1\"," : "\"0.225\",\"0.1\",") + "\"chamber cleaned 2009\",\r\n";
        t += "\"FW2\",\"MH1050\",\"0.15\",\"0.2\",\"0.3\",\"0.25\",\"0.4\"," + std::string(v >= 1.85 ? "\"0.3\"," : "") +
             "\"0\",\"1\";\"1\";\"0\",\"0\";\"1\",\"0.5\",\"0\";\"2\",\"0.15\",\"3\";\"0.05\"," +
             (current ? "\"1 ring + slab\",\"0.12\",\"0\"," : "\"0.2\",\"0.12\",") + "\"\",\r\n";
    }
    if (v < 1.4) return t;
    t += std::string("[buildpipe_titles]=Down~Up;-1,Guid Ref;-1,Type;-1,Stub;3,Rocker;3,2.5;0,") +
         (v < 1.5 ? "length;-1" : "Make Up;-1") + ",Notes;-1,\r\n[buildpipe]\r\n";
    t += Quoted({"FW1~FW2", newPipes ? kGuid1 : "", "PVC150", "0.6", "0.45", "1.6", "48.95", "laid 2009"});
    t += Quoted({"FW2~FW3", newPipes ? kGuid2 : "", "PVC225", "0.6", "0", "2", "49.366", ""});
    t += Quoted({"J(FW1,20,FW2)~FW4", newPipes ? kGuid3 : "", "PVC100", "0", "0.45", "0", "9.55", "rodding eye"});
    if (newPipes) t += "[Library]\r\ndata file=Mill Lane.ndf\r\nwide trench=1.2\r\n";
    return v >= 1.85 ? CompletedFile(t) : t;
}

// Every cell of every row, by hand: the texts the worksheets must show.
using RowCellsByCol = std::vector<std::pair<Col, std::string>>;

TEST_F(OlderVersions, EveryCellOfEachVersionLandsInItsColumn) {
    CoverDetails cv600;
    cv600.ID = "CV600";
    cv600.cvShape = "circle";
    cv600.cvLength = 0.6;
    cv600.cvDepth = 0.15;
    const MillLaneVersion versions[] = {{"1.0", 1.0},   {"1.1", 1.1}, {"1.2", 1.2}, {"1.3", 1.3},
                                        {"1.4", 1.4},   {"1.5", 1.5}, {"1.55", 1.55}, {"1.6", 1.6},
                                        {"1.65", 1.65}, {"1.7", 1.7}, {"1.8", 1.8}, {"1.85", 1.85}};
    for (const MillLaneVersion& ver : versions) {
        const double v = ver.v;
        SCOPED_TRACE(std::string("version ") + ver.header);
        Setup();
        ReplaceDefinitionCollections({}, {}, {cv600}, {});
        // The rows the sheets held before the file are the file's rows
        // afterwards, every cell of them; what stands in a sheet that the
        // version has no rows for stays.
        for (const int sheet : {N, P})
            for (std::int32_t r = 1; r <= 6; ++r)
                for (std::int32_t c = 1; c <= grid().maxCols(sheet); ++c) grid().setText(sheet, c, r, "OLD");
        grid().setText(NC, gColNodeCompId, 1, "KEEP");
        grid().setText(PC, gColPipeCompDownUp, 1, "KEEP~ME");
        const std::string path = file("Mill Lane.pvx");
        writeFileBytes(path, MillLaneFile(ver));
        loadPath(path);
        ResetDefinitionCollections();

        const bool rotation = v >= 1.3, coverAngle = v >= 1.4, slabs = v >= 1.5, newPipes = v >= 1.6;
        const bool rings = v >= 1.3 && v <= 1.5;
        const std::string rot = rotation ? "028\xB0" "38'52.4" : "", coverRot = coverAngle ? "060\xB0" "00'00.0" : "";
        // 1.3 and 1.4 name the cover in the node's component row.
        const std::string fw1Cover = slabs || rings ? "CV600" : "", fw2Cover = slabs ? "CV600" : rings ? "B125" : "";
        const auto pick = [](bool when, const char* text) { return std::string(when ? text : ""); };
        const std::vector<RowCellsByCol> nodes = {
            {{C(gColNodeId), "FW1"}, {C(gColNodeEasting), "412500.250"}, {C(gColNodeNorthing), "286300.500"},
             {C(gColNodeCoverLevel), "52.400"}, {C(gColNodeInvertLevel), "50.900"}, {C(gColNodeDepth), "1.500"},
             {C(gColNodeType), "MH1200"}, {C(gColNodeRotation), rot}, {C(gColNodeCoverAngle), coverRot},
             {C(gColNodeCoverType), fw1Cover}, {C(gColNodeCoverSlab), pick(slabs, "CS1200")},
             {C(gColNodeReduceSlab), pick(slabs, "RS1050")}},
            {{C(gColNodeId), "FW2"}, {C(gColNodeEasting), "412530.250"}, {C(gColNodeNorthing), "286340.500"},
             {C(gColNodeCoverLevel), "52.950"}, {C(gColNodeInvertLevel), "51.300"}, {C(gColNodeDepth), "1.650"},
             {C(gColNodeType), "MH1050"}, {C(gColNodeCoverType), fw2Cover},
             {C(gColNodeCoverSlab), pick(slabs, "CS1050")}},
            {{C(gColNodeId), "FW3"}, {C(gColNodeEasting), "412560.250"}, {C(gColNodeNorthing), "286380.500"},
             {C(gColNodeCoverLevel), "53.600"}, {C(gColNodeInvertLevel), "51.800"}, {C(gColNodeDepth), "1.800"},
             {C(gColNodeType), "MH1050"}, {C(gColNodeCoverType), pick(slabs, "CV450")}},
            {{C(gColNodeId), "FW4"}, {C(gColNodeEasting), "412520.250"}, {C(gColNodeNorthing), "286310.500"},
             {C(gColNodeCoverLevel), "52.900"}, {C(gColNodeInvertLevel), "51.500"}, {C(gColNodeDepth), "1.400"},
             {C(gColNodeType), "MH600"}, {C(gColNodeCoverType), pick(slabs, "CV450")}}};
        const std::vector<RowCellsByCol> pipes = {
            {{C(gColPipeDownId), "FW1"}, {C(gColPipeDownOutlet), "50.900"}, {C(gColPipeDownOffset), pick(newPipes, "0.150")},
             {C(gColPipeUpId), "FW2"}, {C(gColPipeUpOutlet), "51.300"}, {C(gColPipeType), "PVC150"},
             {C(gColPipeGradient), "1:125"}, {C(gColPipeLength), "50.000"}, {C(gColPipeGuid), pick(newPipes, kGuid1)}},
            {{C(gColPipeDownId), "FW2"}, {C(gColPipeDownOutlet), "51.300"}, {C(gColPipeDownInlet), "51.350"},
             {C(gColPipeUpId), "FW3"}, {C(gColPipeUpOutlet), "51.800"}, {C(gColPipeUpOffset), pick(newPipes, "0.200")},
             {C(gColPipeType), "PVC225"}, {C(gColPipeRadius), "120.500"}, {C(gColPipeGradient), "1:100.7"},
             {C(gColPipeLength), "50.366"}, {C(gColPipeGuid), pick(newPipes, kGuid2)}},
            {{C(gColPipeDownId), "J(FW1,20,FW2)"}, {C(gColPipeDownOutlet), "51.060"}, {C(gColPipeUpId), "FW4"},
             {C(gColPipeUpOutlet), "51.500"}, {C(gColPipeType), "PVC100"}, {C(gColPipeGradient), "1:22.7"},
             {C(gColPipeLength), "10.000"}, {C(gColPipeJNode), "20"}, {C(gColPipeJunctionSio), "S"},
             {C(gColPipeGuid), pick(newPipes, kGuid3)}, {C(gColPipeConnectsTo), pick(newPipes, kGuid1)}}};
        std::vector<RowCellsByCol> nodeComps = {{{C(gColNodeCompId), "KEEP"}}}, pipeComps = {{{C(gColPipeCompDownUp), "KEEP~ME"}}};
        if (rings) {
            // "First ring" is today's First Ring Adjust; ring counts are
            // whole, none shown for 0; Brickwork Depth is the Make Up; the
            // titles after the cover column are the Others (in 1.3 Custom).
            const auto T = [v](std::size_t i) -> Col {
                return v < 1.4 ? Col([i] { return gColsNodeCompCustom.size() > i ? gColsNodeCompCustom[i] : -1; })
                               : Col([i] { return gColsNodeCompOthers.size() > i ? gColsNodeCompOthers[i] : -1; });
            };
            const bool named = v < 1.5;
            nodeComps = {{{C(gColNodeCompId), "FW1"}, {C(gColNodeCompType), "MH1200"}, {C(gColNodeCompOutletDia), "0.150"},
                          {C(gColNodeCompBaseDepth), "0.200"}, {C(gColNodeCompCover), "0.300"},
                          {C(gColNodeCompExcavation), "0.250"}, {C(gColNodeCompFirstRingAdjust), "0.450"},
                          {L(gColsNodeCompChamberRings, 0), "2"}, {L(gColsNodeCompChamberRings, 2), "2"},
                          {C(gColNodeCompTaperDepth), "0.600"}, {L(gColsNodeCompShaftRings, 0), "1"},
                          {C(gColNodeCompSlabDepth), "0.150"}, {C(gColNodeCompMakeUp), "0.225"},
                          {C(gColNodeCompCoverDepth), named ? "0.150" : "0.100"}, {T(0), "4"}},
                         {{C(gColNodeCompId), "FW2"}, {C(gColNodeCompType), "MH1050"}, {C(gColNodeCompOutletDia), "0.150"},
                          {C(gColNodeCompBaseDepth), "0.200"}, {C(gColNodeCompCover), "0.300"},
                          {C(gColNodeCompExcavation), "0.250"}, {C(gColNodeCompFirstRingAdjust), "0.400"},
                          {L(gColsNodeCompChamberRings, 0), "1"}, {L(gColsNodeCompChamberRings, 1), "1"},
                          {C(gColNodeCompTaperDepth), "0.500"}, {L(gColsNodeCompShaftRings, 1), "2"},
                          {C(gColNodeCompSlabDepth), "0.150"}, {C(gColNodeCompMakeUp), "0.200"},
                          {C(gColNodeCompCoverDepth), named ? "0.000" : "0.120"}, {T(0), "3"}, {T(1), "0.05"}}};
            EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150", "0.250", "0.500"}));
            EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.150", "0.250"}));
            EXPECT_EQ(Titles(v < 1.4 ? gColsNodeCompCustom : gColsNodeCompOthers), (S{"Joints", "0.075"}));
        } else if (v >= 1.55) {
            const bool current = v >= 1.8;
            nodeComps = {{{C(gColNodeCompId), "FW1"}, {C(gColNodeCompType), "MH1200"}, {C(gColNodeCompOutletDia), "0.150"},
                          {C(gColNodeCompBaseDepth), "0.200"}, {C(gColNodeCompCover), "0.300"},
                          {C(gColNodeCompExcavation), "0.250"}, {C(gColNodeCompFirstRing), "0.450"},
                          {C(gColNodeCompBaseToFirstRing), pick(v >= 1.85, "0.350")},
                          {C(gColNodeCompFirstRingAdjust), "0.050"}, {L(gColsNodeCompChamberRings, 0), "2"},
                          {L(gColsNodeCompChamberRings, 2), "2"}, {L(gColsNodeCompLandings, 0), "1"},
                          {C(gColNodeCompTaperDepth), "0.600"}, {L(gColsNodeCompShaftRings, 0), "1"},
                          {C(gColNodeCompSlabDepth), "0.150"}, {L(gColsNodeCompOthers, 0), "4"},
                          {L(gColsNodeCompOthers, 1), "0.075"}, {C(gColNodeCompMakeUp), current ? "2 rings + slab" : "0.225"},
                          {C(gColNodeCompCoverDepth), "0.100"}, {C(gColNodeCompRingLayout), pick(current, "1.000")},
                          {L(gColsNodeCompCustom, 0), "chamber cleaned 2009"}},
                         {{C(gColNodeCompId), "FW2"}, {C(gColNodeCompType), "MH1050"}, {C(gColNodeCompOutletDia), "0.150"},
                          {C(gColNodeCompBaseDepth), "0.200"}, {C(gColNodeCompCover), "0.300"},
                          {C(gColNodeCompExcavation), "0.250"}, {C(gColNodeCompFirstRing), "0.400"},
                          {C(gColNodeCompBaseToFirstRing), pick(v >= 1.85, "0.300")},
                          {C(gColNodeCompFirstRingAdjust), "0.000"}, {L(gColsNodeCompChamberRings, 0), "1"},
                          {L(gColsNodeCompChamberRings, 1), "1"}, {L(gColsNodeCompLandings, 1), "1"},
                          {C(gColNodeCompTaperDepth), "0.500"}, {L(gColsNodeCompShaftRings, 1), "2"},
                          {C(gColNodeCompSlabDepth), "0.150"}, {L(gColsNodeCompOthers, 0), "3"},
                          {L(gColsNodeCompOthers, 1), "0.05"}, {C(gColNodeCompMakeUp), current ? "1 ring + slab" : "0.2"},
                          {C(gColNodeCompCoverDepth), "0.120"}, {C(gColNodeCompRingLayout), pick(current, "0.000")}}};
            EXPECT_EQ(Titles(gColsNodeCompChamberRings), (S{"0.150", "0.250", "0.500"}));
            EXPECT_EQ(Titles(gColsNodeCompLandings), (S{"0.150", "0.200"}));
            EXPECT_EQ(Titles(gColsNodeCompShaftRings), (S{"0.150", "0.250"}));
            EXPECT_EQ(Titles(gColsNodeCompOthers), (S{"Joints", "Brick Depth"}));
            EXPECT_EQ(Titles(gColsNodeCompCustom), (S{"Remark"}));
        }
        if (v >= 1.4) {
            const auto item = [](std::size_t i) { return Col([i] { return gColsPipeCompItems.size() > i ? gColsPipeCompItems[i] : -1; }); };
            const auto other = [](std::size_t i) { return Col([i] { return gColsPipeCompOthers.size() > i ? gColsPipeCompOthers[i] : -1; }); };
            pipeComps = {{{C(gColPipeCompDownUp), "FW1~FW2"}, {C(gColPipeCompGuidRef), pick(newPipes, kGuid1)},
                          {C(gColPipeCompType), "PVC150"}, {item(0), "0.600"}, {item(1), "0.450"}, {item(2), "2"},
                          {C(gColPipeCompMakeUp), "48.950"}, {other(0), "laid 2009"}},
                         {{C(gColPipeCompDownUp), "FW2~FW3"}, {C(gColPipeCompGuidRef), pick(newPipes, kGuid2)},
                          {C(gColPipeCompType), "PVC225"}, {item(0), "0.600"}, {item(1), "0.000"}, {item(2), "2"},
                          {C(gColPipeCompMakeUp), "49.366"}},
                         {{C(gColPipeCompDownUp), "J(FW1,20,FW2)~FW4"}, {C(gColPipeCompGuidRef), pick(newPipes, kGuid3)},
                          {C(gColPipeCompType), "PVC100"}, {item(0), "0.000"}, {item(1), "0.450"}, {item(2), "0"},
                          {C(gColPipeCompMakeUp), "9.550"}, {other(0), "rodding eye"}}};
            EXPECT_EQ(gPipeCompItemCodes, (std::vector<int>{3, 3, 0}));
        }
        const std::pair<int, const std::vector<RowCellsByCol>*> sheets[] = {
            {N, &nodes}, {P, &pipes}, {NC, &nodeComps}, {PC, &pipeComps}};
        for (const auto& [sheet, rows] : sheets) {
            EXPECT_EQ(grid().dataRowCnt(sheet), static_cast<std::int32_t>(rows->size())) << "sheet " << sheet;
            for (std::size_t r = 0; r < rows->size(); ++r) {
                std::map<std::int32_t, std::string> want;
                for (const auto& [col, text] : (*rows)[r]) {
                    const std::int32_t c = col();
                    if (text.empty()) continue;
                    ASSERT_GT(c, 0) << "sheet " << sheet << " row " << r + 1 << " " << text;
                    want[c] = text;
                }
                const std::int32_t row = static_cast<std::int32_t>(r) + 1;
                for (std::int32_t c = 1; c <= grid().maxCols(sheet); ++c)
                    EXPECT_EQ(grid().text(sheet, c, row), want.count(c) ? want[c] : std::string())
                        << "sheet " << sheet << " row " << row << " col " << c;
            }
        }
    }
}

// An older file saved by this program reads back as the same sheets: the
// layouts the old readers make (empty groups included) survive the writer.
class EveryOlderVersion : public OlderVersions, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryOlderVersion, SavedAsCurrentReadsBackTheSame) {
    load(GetParam());
    const Snapshot read = Snapshot::Take(grid());
    const std::string path = file("saved.pvx");
    SaveNetworkFile(grid(), path);
    Setup(3);
    {
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        EXPECT_TRUE(ui.boxes().empty());
    }
    const Snapshot back = Snapshot::Take(grid());
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(back.rows[s], read.rows[s]) << "sheet " << s + 1;
        EXPECT_EQ(back.headers[s], read.headers[s]) << "sheet " << s + 1;
    }
}
INSTANTIATE_TEST_SUITE_P(Files, EveryOlderVersion,
                         ::testing::Values("v1_0.pvx", "v1_1.pvx", "v1_2.pvx", "v1_3.pvx", "v1_4.pvx", "v1_5.pvx",
                                           "v1_55.pvx", "v1_6.pvx", "v1_65.pvx", "v1_7.pvx", "v1_8.pvx"));

}  // namespace
}  // namespace fluvanta::test
