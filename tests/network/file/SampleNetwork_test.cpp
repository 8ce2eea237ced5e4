// The sample network that scripts/run opens (samples/projects/Sample/
// Sample.pvx) is written by the program's own writer from the network built
// here: twelve foul manholes in two runs, a branch joining the main run at a
// junction, a curved pipe, and a storm sewer of two manholes crossing the
// foul main (so the clash report has a crossing to show), typed from the
// default library and
// recalculated by the program before it is written. The test checks that the
// committed file is exactly what the writer makes of that network (linked to
// the geotag library "Sample Photos.JQV" beside it), and that it opens.
// To renew the file after a change of the writer or of the network:
//   FLUVANTA_UPDATE_SAMPLES=1 build/tests/test_network_file --gtest_filter='SampleNetwork.*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "NetworkFileTestSupport.h"
#include "network/file/SaveNetwork.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

struct SampleNode {
    const char* id;
    double e, n, cover, invert;
    const char* type;
};

// Main run MH01 -> MH08 falling towards the outfall MH08; branch MH09 ->
// MH12 joining the main run between MH05 and MH06.
const SampleNode kNodesSampleNetwork[] = {
    {"MH01", 400000.0, 200000.0, 12.40, 10.90, "F3a_1200"}, {"MH02", 400040.0, 200005.0, 12.30, 10.60, "F3a_1200"},
    {"MH03", 400080.0, 200012.0, 12.10, 10.30, "F3a_1200"}, {"MH04", 400120.0, 200020.0, 11.90, 10.00, "F3a_1200"},
    {"MH05", 400160.0, 200030.0, 11.80, 9.70, "F3b_1500"},  {"MH06", 400200.0, 200045.0, 11.60, 9.40, "F3b_1500"},
    {"MH07", 400240.0, 200065.0, 11.40, 9.10, "F3b_1500"},  {"MH08", 400280.0, 200090.0, 11.20, 8.80, "F3c_1800"},
    {"MH09", 400150.0, 200110.0, 12.50, 11.20, "F7_1050"}, {"MH10", 400160.0, 200090.0, 12.40, 11.00, "F7_1050"},
    {"MH11", 400170.0, 200070.0, 12.20, 10.70, "F7_1050"}, {"MH12", 400175.0, 200052.0, 12.00, 10.40, "F7_1050"},
    // The storm sewer from SW02 south to SW01, over the foul main.
    {"SW01", 400092.0, 199985.0, 12.15, 11.05, "S3a_1200"}, {"SW02", 400106.0, 200045.0, 12.25, 11.25, "S3a_1200"},
};

std::string F(double v) { return Format(v, "0.000"); }

const SampleNode& Node(const std::string& id) {
    for (const SampleNode& n : kNodesSampleNetwork)
        if (id == n.id) return n;
    return kNodesSampleNetwork[0];
}

void BuildSampleNetwork(Grid& g) {
    std::int32_t r = 0;
    for (const SampleNode& n : kNodesSampleNetwork) {
        ++r;
        g.setText(kNodesSheet, gColNodeId, r, n.id);
        g.setText(kNodesSheet, gColNodeEasting, r, F(n.e));
        g.setText(kNodesSheet, gColNodeNorthing, r, F(n.n));
        g.setText(kNodesSheet, gColNodeCoverLevel, r, F(n.cover));
        g.setText(kNodesSheet, gColNodeInvertLevel, r, F(n.invert));
        g.setText(kNodesSheet, gColNodeDepth, r, F(n.cover - n.invert));
        g.setText(kNodesSheet, gColNodeType, r, n.type);
        g.setText(kNodesSheet, gColNodeCoverType, r, "D400");
        g.setText(kNodeCompSheet, gColNodeCompId, r, n.id);
        g.setText(kNodeCompSheet, gColNodeCompType, r, n.type);
    }
    struct SamplePipe {
        std::string down, up, type, radius, connectsTo;
    };
    const std::string mainGuid = "{3C1E5A00-0000-4000-8000-000000000506}";
    const SamplePipe pipes[] = {
        {"MH01", "MH02", "FD_0150g", "", ""},  {"MH02", "MH03", "FD_0150g", "", ""},
        {"MH03", "MH04", "FD_0225g", "", ""},  {"MH04", "MH05", "FD_0225g", "60.000", ""},  // curved
        {"MH05", "MH06", "FD_0300g", "", ""},  {"MH06", "MH07", "FD_0300g", "", ""},
        {"MH07", "MH08", "FD_0300g", "", ""},  {"MH09", "MH10", "FD_0150g", "", ""},
        {"MH10", "MH11", "FD_0150g", "", ""},  {"MH11", "MH12", "FD_0150g", "", ""},
        {"J(MH05,20.000,MH06)", "MH12", "FD_0150g", "", mainGuid},  // the branch joins the main run
        {"SW02", "SW01", "SW_0225b", "", ""},                         // the storm sewer
    };
    r = 0;
    for (const SamplePipe& p : pipes) {
        ++r;
        const bool junction = p.down.rfind("J(", 0) == 0;
        // Pipes run from their down node (lower) to their up node (higher).
        const SampleNode& lower = Node(junction ? "MH05" : p.up);
        const SampleNode& upper = Node(junction ? "MH12" : p.down);
        const double length = std::hypot(upper.e - lower.e, upper.n - lower.n);
        const double fall = upper.invert - lower.invert;
        const std::string guid = r == 5 ? mainGuid
                                        : "{3C1E5A00-0000-4000-8000-0000000000" + Format(r, "00") + "}";
        g.setText(kPipesSheet, gColPipeDownId, r, p.up == "MH12" && junction ? p.down : p.up);
        g.setText(kPipesSheet, gColPipeDownOutlet, r, F(lower.invert));
        g.setText(kPipesSheet, gColPipeUpId, r, junction ? "MH12" : p.down);
        g.setText(kPipesSheet, gColPipeUpOutlet, r, F(upper.invert));
        g.setText(kPipesSheet, gColPipeType, r, p.type);
        g.setText(kPipesSheet, gColPipeRadius, r, p.radius);
        g.setText(kPipesSheet, gColPipeGradient, r, "1:" + Format(length / fall, "0"));
        g.setText(kPipesSheet, gColPipeLength, r, F(length));
        g.setText(kPipesSheet, gColPipeGuid, r, guid);
        g.setText(kPipesSheet, gColPipeConnectsTo, r, p.connectsTo);
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, g.text(kPipesSheet, gColPipeDownId, r) + "~" +
                                                             g.text(kPipesSheet, gColPipeUpId, r));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, guid);
        g.setText(kPipeCompSheet, gColPipeCompType, r, p.type);
    }
}

std::string SamplePath() { return fixturePath("../../samples/projects/Sample/Sample.pvx"); }

class SampleNetwork : public NetworkFileTest {};

TEST_F(SampleNetwork, TheCommittedSampleIsWhatTheWriterMakesOfIt) {
    Setup(20);
    TempDir libDir;
    const std::string library = libDir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    {
        ScriptedUi quiet;
        UiOverride over(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, libDir.path().string()));
    }
    BuildSampleNetwork(grid());
    RecalcAllSheets(grid());
    // The sample carries the usual report styles, as a settings file gives them.
    gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
    gReportFontSizes = {14.0f, 12.0f, 10.0f, 8.0f, 8.0f};
    gReportFontBold = {true, true, false, false, false};
    // The sample's photographs are pinned from the geotag library beside it.
    const std::string text = BuildSavedNetworkText(grid(), "", std::string("Sample Photos.JQV"));
    if (std::getenv("FLUVANTA_UPDATE_SAMPLES")) writeFileBytes(SamplePath(), text);
    EXPECT_EQ(readFileBytes(SamplePath()), text) << "renew it: FLUVANTA_UPDATE_SAMPLES=1 (see the top of this file)";

    Setup(3);
    ScriptedUi ui;
    UiOverride over(ui);
    ASSERT_TRUE(LoadNetworkFile(grid(), SamplePath()));
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 12), "MH12");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeRadius, 4), "60.000");
    EXPECT_EQ(grid().text(kPipesSheet, gColPipeDownId, 11), "J(MH05,20.000,MH06)");
    EXPECT_TRUE(ui.boxes().empty());
    ResetDefinitionCollections();
}

}  // namespace
}  // namespace fluvanta::test
