// The sample network that scripts/run opens, exported to KML and to the
// terrain map files: every node and pipe goes out with its name, nothing is
// reported missing, and the files read back. Set FLUVANTA_SCREENSHOT_DIR to
// keep the exported files for a look with outside readers.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "common/ProjectSettings.h"
#include "exchange/geo/KmlExport.h"
#include "exchange/geo/KmlExportOptions.h"
#include "exchange/terrain/TerrainExport.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/CoordinateFileReader.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::exchange {
namespace {

TEST(SampleExport, KmlAndTerrainFilesOfTheSampleNetwork) {
    test::WorksheetFixtureState st;
    Grid& g = st.layOut(5);
    gProjectFolder = st.dir.path().string() + "/";
    gSysPath = st.dir.path().string() + "/";
    ScriptedUi ui;
    UiOverride over(ui);
    const std::string library = st.dir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    ASSERT_TRUE(PutLibraryInUse(library, st.dir.path().string()));
    const std::string sample = test::fixturePath("../../samples/projects/Sample/Sample.pvx");
    ASSERT_TRUE(LoadNetworkFile(g, sample));

    KmlExportOptions kml;
    kml.points = kml.lines = kml.geotags = true;
    kml.chc = 2;
    kml.placementText = "0";
    const std::string kmlPath = test::screenshotPath(st.dir, "Sample.kml");
    std::vector<std::string> problems;
    bool cancelled = false;
    ASSERT_TRUE(WriteKmlDocument(g, kml, kmlPath, problems, cancelled));
    EXPECT_TRUE(problems.empty());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(kmlPath.c_str()));
    int nodes = 0, pipes = 0;
    for (auto f : doc.child("kml").child("Document").child("Folder").children("Folder")) {
        const std::string name = f.child_value("name");
        for (auto p : f.children("Placemark")) {
            (void)p;
            if (name == kKmlNodesCaption) ++nodes;
            if (name == kKmlPipesCaption) ++pipes;
        }
    }
    EXPECT_EQ(nodes, 14);
    EXPECT_EQ(pipes, g.dataRowCnt(kPipesSheet));

    TerrainExportOptions terrain;
    for (int i = 1; i <= 6; ++i) terrain.chkItems[i] = i != 3;
    const std::string gpf = test::screenshotPath(st.dir, "Sample.gpf");
    const auto r = WriteTerrainMapFiles(g, terrain, gpf, sample);
    EXPECT_TRUE(r.problems.empty()) << r.problems;
    EXPECT_TRUE(r.fileErrors.empty()) << r.fileErrors;
    EXPECT_EQ(ground::CheckCoordinateVersion(gpf), 2);
    // The program opens the set again as a ground model.
    test::writeFileBytes(gSysPath + "FEATDATA.DAT", "");
    EXPECT_TRUE(ui.boxes().empty());
    ui.pushAnswer(vbYes);  // "This survey has not been modelled." - model it
    ASSERT_TRUE(ground::ReadModelFile(gpf));
    ground::KyrBackgroundModel model;
    model.setName(gpf);
    model.LoadModelData(ground::gSurfaces);
    std::int32_t records = -1;  // the header line is no point
    for (char c : test::readFileBytes(gpf)) records += c == '\n';
    EXPECT_EQ(model.NumberOfPoints(), records);
    EXPECT_GT(model.NumberOfTrriangles(), 0);
    ground::test::ResetGroundState();
    EXPECT_EQ(ui.boxes().size(), 1u);
    ResetDefinitionCollections();
    gProjectFolder.clear();
    gSysPath.clear();
}

}  // namespace
}  // namespace fluvanta::exchange
