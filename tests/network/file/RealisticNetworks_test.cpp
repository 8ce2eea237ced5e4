// One small network as a user would have it, saved by each family of the
// program's versions (tests/fixtures/network/realistic/): a main run of four
// manholes falling to the outfall, a branch joining the main run at a
// junction, a curved last pipe, types from the default library, real GUIDs
// where the version keeps them. Each file opens to the same levels,
// coordinates, lengths and gradients, recalculates to them unchanged (its
// values are the calculation's own), and survives a save and a reopen.
#include <gtest/gtest.h>

#include <cmath>

#include "NetworkFileTestSupport.h"
#include "network/file/SaveNetwork.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/worksheets/RowFormats.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

struct Version {
    const char* file;
    bool guids;       // the file keeps the pipes' GUIDs (1.6 on)
    bool coverType;   // the node's cover is in the file (on the Nodes sheet, or named by the 1.3/1.4 components)
    bool rotation;    // Rotation (1.3 on)
    bool coverAngle;  // Cover Angle (1.4 on)
};

const Version kVersions[] = {
    {"v1_2.pvx", false, false, false, false}, {"v1_4.pvx", false, true, true, true},
    {"v1_5.pvx", false, true, true, true},    {"v1_55.pvx", false, true, true, true},
    {"v1_7.pvx", true, true, true, true},     {"v1_8.pvx", true, true, true, true},
    {"v1_85.pvx", true, true, true, true},
};

// ID, Easting, Northing, Cover Level, Invert Level, Depth, Type.
const std::vector<std::vector<std::string>> kNodes = {
    {"MH1", "412300.000", "286500.000", "52.400", "50.900", "1.500", "F3A_1200"},
    {"MH2", "412340.000", "286510.000", "52.200", "50.600", "1.600", "F3A_1200"},
    {"MH3", "412380.000", "286525.000", "51.950", "50.250", "1.700", "F3B_1500"},
    {"OUT", "412420.000", "286545.000", "51.700", "49.900", "1.800", "F3B_1500"},
    {"MH4", "412355.000", "286560.000", "52.600", "51.300", "1.300", "F7_1050"},
};

// Down ID, Outlet Level, Inlet Level, up ID, Outlet Level, Type, Radius,
// Gradient 1:n, Length, J Node, Junction SIO.
const std::vector<std::vector<std::string>> kPipes = {
    {"MH2", "50.600", "", "MH1", "50.900", "FD_0150G", "", "1:137", "41.232", "", ""},
    {"MH3", "50.250", "", "MH2", "50.600", "FD_0225G", "", "1:122", "42.721", "", ""},
    {"OUT", "49.900", "", "MH3", "50.250", "FD_0225G", "60.000", "1:131", "45.829", "", ""},
    {"J(MH2,15.000,MH3)", "", "50.373", "MH4", "51.300", "FD_0150G", "", "1:45", "41.741", "412365.955,286519.733",
     "I"},
};
const char* const kGuids[] = {"{6F9619FF-8B86-4D01-B42D-00C04FC964FF}", "{2C7F1B3E-94A1-4F6B-8C1D-5E2A7B9C0D14}",
                              "{9B4E2D71-3A5C-4E8F-A1B2-C3D4E5F60718}", "{D3A8F0C2-7B1E-4C59-9E6A-2F4B8D1C3E57}"};

class RealisticNetworks : public NetworkFileTest, public ::testing::WithParamInterface<Version> {
protected:
    void SetUp() override {
        NetworkFileTest::SetUp();
        const std::string library = libDir_.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        ScriptedUi quiet;
        UiOverride over(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, libDir_.path().string()));
    }
    void TearDown() override { ResetDefinitionCollections(); }

    std::vector<std::string> nodeRow(std::int32_t r) const {
        std::vector<std::string> v;
        for (std::int32_t c : {gColNodeId, gColNodeEasting, gColNodeNorthing, gColNodeCoverLevel, gColNodeInvertLevel,
                               gColNodeDepth, gColNodeType})
            v.push_back(WorksheetGrid().text(kNodesSheet, c, r));
        return v;
    }
    std::vector<std::string> pipeRow(std::int32_t r) const {
        std::vector<std::string> v;
        for (std::int32_t c : {gColPipeDownId, gColPipeDownOutlet, gColPipeDownInlet, gColPipeUpId, gColPipeUpOutlet,
                               gColPipeType, gColPipeRadius, gColPipeGradient, gColPipeLength, gColPipeJNode,
                               gColPipeJunctionSio})
            v.push_back(WorksheetGrid().text(kPipesSheet, c, r));
        return v;
    }
    // The levels, places and pipes of the network, as every version gives them.
    void expectTheNetwork(const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(grid().dataRowCnt(kNodesSheet), 5);
        ASSERT_EQ(grid().dataRowCnt(kPipesSheet), 4);
        for (std::int32_t r = 1; r <= 5; ++r) EXPECT_EQ(nodeRow(r), kNodes[r - 1]) << "node row " << r;
        for (std::int32_t r = 1; r <= 4; ++r) EXPECT_EQ(pipeRow(r), kPipes[r - 1]) << "pipe row " << r;
    }

    TempDir libDir_;
};

TEST_P(RealisticNetworks, OpensRecalculatesUnchangedAndSurvivesASave) {
    // The network itself: every ordinary pipe falls from its up node to its down node.
    for (const auto& p : kPipes)
        if (p[1] != "") { EXPECT_LT(Val(p[1]), Val(p[4])) << p[0]; }

    const Version& v = GetParam();
    {
        Setup(20);
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), fixturePath(std::string("network/realistic/") + v.file)));
        expectTheNetwork("as opened");

        RecalcAllSheets(grid());
        expectTheNetwork("recalculated");
        for (int sheet : {kNodesSheet, kPipesSheet})
            for (std::int32_t r = 1; r <= grid().dataRowCnt(sheet); ++r)
                for (std::int32_t c = 1; c <= grid().maxCols(sheet); ++c)
                    EXPECT_NE(grid().backColor(sheet, c, r), kCellOrange)
                        << "sheet " << sheet << " col " << c << " row " << r << ": " << grid().text(sheet, c, r);
        // GUIDs: the file's, or made by the calculation; the junction pipe
        // finds its main pipe either way.
        for (std::int32_t r = 1; r <= 4; ++r) {
            const CellView guid = grid().text(kPipesSheet, gColPipeGuid, r);
            EXPECT_EQ(guid.size(), 38u);
            if (v.guids) { EXPECT_EQ(guid, kGuids[r - 1]); }
            EXPECT_EQ(grid().text(kPipeCompSheet, gColPipeCompGuidRef, r), guid);
        }
        EXPECT_EQ(grid().text(kPipesSheet, gColPipeConnectsTo, 4), grid().text(kPipesSheet, gColPipeGuid, 2));
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverType, 1), v.coverType ? "D400" : "");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeRotation, 3), v.rotation ? "030\xB0" "00'00.0" : "");
        EXPECT_EQ(grid().text(kNodesSheet, gColNodeCoverAngle, 1), v.coverAngle ? "090\xB0" "00'00.0" : "");
        for (std::int32_t r = 1; r <= 5; ++r) {
            EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompId, r), kNodes[r - 1][0]);
            EXPECT_EQ(grid().text(kNodeCompSheet, gColNodeCompType, r), kNodes[r - 1][6]);
        }
        const Snapshot before = Snapshot::Take(grid());

        const std::string path = file("saved.pvx");
        SaveNetworkFile(grid(), path);
        Setup(3);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
        RecalcAllSheets(grid());
        const Snapshot after = Snapshot::Take(grid());
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(after.rows[s], before.rows[s]) << "sheet " << s + 1;
            EXPECT_EQ(after.headers[s], before.headers[s]) << "sheet " << s + 1;
        }
        EXPECT_TRUE(ui.boxes().empty()) << ui.boxes().front().text;
    }
}

std::string VersionName(const ::testing::TestParamInfo<Version>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, RealisticNetworks, ::testing::ValuesIn(kVersions), VersionName);

}  // namespace
}  // namespace fluvanta::test
