#include "ground/models/OpenBackgroundModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ModelTestSupport.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/models/BackgroundModelLevels.h"
#include "network/calc/SurfaceLevel.h"
#include "platform/profile/Profile.h"
#include "common/projects/FeatureFiles.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

struct Opening : ::testing::Test {
    ModelProject project;
    ScriptedUi ui;
    UiOverride guard{ui};

    struct Window : BackgroundModelsWindowLink {
        std::string next;
        int populated = 0;
        std::string takeFileName() override { return std::exchange(next, std::string()); }
        void PopulateRecentMenu() override { ++populated; }
    } window;

    void open(const std::string& file, const std::string& features = {}) {
        gModelsWindow = &window;
        window.next = file;
        AddBackgroundModel(features);
        gModelsWindow = nullptr;
    }
    std::string copyOfSite(const std::string& name) const {
        namespace fs = std::filesystem;
        fs::copy_file(fluvanta::test::fixturePath("ground/site.GPF"), project.dir.file("Coord/" + name + ".GPF"));
        fs::copy_file(fluvanta::test::fixturePath("ground/site.TRI"), project.dir.file("Coord/" + name + ".TRI"));
        return project.dir.file("Coord/" + name + ".GPF");
    }
};

}  // namespace

TEST_F(Opening, ANewModelBecomesPrimaryWithTheDefaults) {
    const std::string gpf = project.site();
    project.write("Zentora.ini", "[background model defaults]\r\ncolour=255.4\r\nshow surfaces=True\r\nshow points=0\r\n");
    ReadBackgroundModelDefaults(project.dir.file("Zentora.ini"));
    open(gpf, "custom.ini");
    ASSERT_EQ(gModelCount, 1);
    EXPECT_EQ(gPrimaryModel, 1);
    EXPECT_EQ(gGroundFileName, gpf);
    const KyrBackgroundModel& m = *gBackgroundModels[1];
    EXPECT_EQ(m.Colour(), 255);
    EXPECT_TRUE(m.ShowSurface());
    EXPECT_FALSE(m.ShowPoints());
    EXPECT_TRUE(m.showLines());
    EXPECT_FALSE(m.ShowTriangles());
    EXPECT_TRUE(m.ShowSection());
    EXPECT_EQ(m.FeatFile(), "custom.ini");
    EXPECT_NE(gFeaturesFile, "custom.ini");  // for that read only
    EXPECT_EQ(window.populated, 1);
    ASSERT_TRUE(gRecentModelFiles);
    EXPECT_EQ(gRecentModelFiles->GetFilename(1), gpf);
    EXPECT_EQ(ProfileString(project.dir.file("fluvanta.ini"), "background models", "Last file 1", ""), gpf);
}

// Defaults that turn every show flag the other way reach a new model flag by
// flag: "True" and any number but 0 are true, "False" and 0 false.
TEST_F(Opening, EveryShowFlagOfANewModelFollowsItsDefault) {
    const std::string gpf = project.site();
    project.write("Zentora.ini", "[background model defaults]\r\ncolour=32768\r\nshow points=0\r\n"
                                 "show lines=False\r\nshow triangles=True\r\nshow surfaces=-1\r\n"
                                 "show sections=0\r\n");
    ReadBackgroundModelDefaults(project.dir.file("Zentora.ini"));
    open(gpf);
    ASSERT_EQ(gModelCount, 1);
    const KyrBackgroundModel& m = *gBackgroundModels[1];
    EXPECT_EQ(m.Colour(), 32768);  // RGB(0, 128, 0)
    EXPECT_FALSE(m.ShowPoints());
    EXPECT_FALSE(m.showLines());
    EXPECT_TRUE(m.ShowTriangles());
    EXPECT_TRUE(m.ShowSurface());
    EXPECT_FALSE(m.ShowSection());
}

TEST_F(Opening, TheModelArrayGrowsByFive) {
    const std::size_t expected[] = {6, 6, 6, 6, 11, 11, 11, 11, 11, 16, 16, 16};
    std::vector<KyrBackgroundModel*> seen;
    for (int i = 1; i <= 12; ++i) {
        open(copyOfSite("m" + std::to_string(i)));
        ASSERT_EQ(gModelCount, i);
        EXPECT_EQ(gBackgroundModels.size(), expected[i - 1]) << i;
        seen.push_back(gBackgroundModels[static_cast<std::size_t>(i)].get());
    }
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(gBackgroundModels[static_cast<std::size_t>(i)].get(), seen[i - 1]);
}

TEST_F(Opening, AModelOpenedAgainIsReadIntoItsOwnPlace) {
    const std::string first = project.site();
    open(first);
    open(copyOfSite("other"));
    ASSERT_EQ(gPrimaryModel, 2);
    KyrBackgroundModel* kept = gBackgroundModels[1].get();
    kept->setColour(42);
    kept->setShowTriangles(true);
    // The same name in another case (as a stored Windows path would give it).
    open(project.dir.file("Coord/SITE.gpf"));
    EXPECT_EQ(gModelCount, 2);
    EXPECT_EQ(gPrimaryModel, 2);
    EXPECT_EQ(gBackgroundModels[1].get(), kept);
    EXPECT_EQ(kept->Colour(), 42);
    EXPECT_TRUE(kept->ShowTriangles());
    EXPECT_EQ(kept->NumberOfTrriangles(), 18);
}

// Opening a loaded model again after its file has changed on disc reads the
// changed file, so the model is up to date: the next use of its levels does
// not ask whether to re-open it.
TEST_F(Opening, AModelOpenedAgainAfterAChangeIsNotReportedChanged) {
    const std::string gpf = project.site();
    open(gpf);
    ASSERT_EQ(gModelCount, 1);
    KyrBackgroundModel& m = *gBackgroundModels[1];
    ASSERT_EQ(m.NumberOfPoints(), 16);
    // The surveyor adds a ground shot beyond the site's north-east corner; the
    // file is saved a minute later than it was read.
    std::string text = fluvanta::test::readFileBytes(gpf);
    text += "117,GS,400135.000,300235.000,25.350\r\n";
    fluvanta::test::writeFileBytes(gpf, text);
    namespace fs = std::filesystem;
    fs::last_write_time(gpf, fs::last_write_time(gpf) + std::chrono::minutes(1));
    open(gpf);
    ASSERT_EQ(gModelCount, 1);
    ASSERT_EQ(m.NumberOfPoints(), 17);
    ModelRecord record;
    m.GetModelRecord(record);  // no question is queued: none may be asked
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(record.NumPts, 17);
}

TEST_F(Opening, NamesThatOpenNothing) {
    const std::string gpf = project.site();
    for (const std::string& name : {std::string(), std::string("<none>"), std::string(".GPF"),
                                    project.dir.file("Coord/site.TRI"), project.dir.file("notes.txt")})
        open(name.empty() ? std::string("<NONE>") : name);
    EXPECT_EQ(gModelCount, 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gGroundFileName, "");  // none of them was tried
    // A name of five characters is long enough to be tried (and kept as the
    // ground file's name, though there is no such file).
    ui.pushAnswer(vbOK);  // "Can't read in model file a.GPF"
    open("a.GPF");
    EXPECT_EQ(gGroundFileName, "a.GPF");
    EXPECT_EQ(gModelCount, 0);
}

TEST_F(Opening, ASurveyAnsweredNoIsAddedWithoutTrianglesAndGivesNoLevels) {
    const std::string gpf = project.site(false);
    ui.pushAnswer(vbNo);
    open(gpf);
    ASSERT_EQ(gModelCount, 1);
    EXPECT_EQ(gBackgroundModels[1]->NumberOfTrriangles(), 0);
    InstallBackgroundModelLevels();
    EXPECT_EQ(ModelStatus(1), LevelStatus::NotTriangulated);
    EXPECT_EQ(LevelAtPoint(1, 400110, 300210, BeyondBoundary::Ignore).status, LevelStatus::NotTriangulated);
    gSurfaceLevelProvider = nullptr;
}

TEST_F(Opening, TheModelsGiveTheProgramItsGroundLevels) {
    open(project.site());
    InstallBackgroundModelLevels();
    EXPECT_EQ(ModelStatus(1), LevelStatus::Found);
    EXPECT_EQ(ModelStatus(2), LevelStatus::NoModel);
    const SurfaceLevel found = LevelAtPoint(1, 400112.5, 300221.25, BeyondBoundary::Ignore);
    ASSERT_TRUE(found.found());
    EXPECT_NEAR(found.level, SiteLevel(400112.5, 300221.25), 1e-9);
    EXPECT_EQ(LevelAtPoint(1, 400000, 300000, BeyondBoundary::Extend).status, LevelStatus::OffModel);
    EXPECT_EQ(gSurfaceLevelProvider->modelName(1), "site.GPF");
    gSurfaceLevelProvider = nullptr;
}

// A node placed off the site's plane (25 + 0.02 (x - 400100) - 0.01 (y -
// 300200) over 400100..400130, 300200..300230) takes its level by the
// beyond-boundary rule its caller asks for. (400135, 300215) lies 5 m east of
// the edge: the plane extended gives 25.55, the edge's nearest point
// (400130, 300215) 25.45. A point on the model keeps its own level whatever
// the rule.
TEST_F(Opening, APointOffTheModelTakesItsLevelByTheRuleAsked) {
    open(project.site());
    InstallBackgroundModelLevels();
    const double offE = 400135, offN = 300215, inE = 400112.5, inN = 300221.25;
    const struct Case {
        const char* what;
        BeyondBoundary beyond;
        std::int16_t option;  // the remembered option Extend follows
        double off;           // 0: no level
    } cases[] = {
        {"ignore", BeyondBoundary::Ignore, kExtendTri, 0},
        {"nearest plane", BeyondBoundary::NearestPlane, kExtendIgnore, 25.55},
        {"near level", BeyondBoundary::NearLevel, kExtendIgnore, 25.45},
        {"extend, remembered ignore", BeyondBoundary::Extend, kExtendIgnore, 0},
        {"extend, remembered extend tri", BeyondBoundary::Extend, kExtendTri, 25.55},
        {"extend, remembered near level", BeyondBoundary::Extend, kExtendNearLevel, 25.45},
        {"stored option, manual", BeyondBoundary::StoredOption, kExtendManual, 31.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gExtendOptions[1] = c.option;
        gManualLevel = 31.5;
        const SurfaceLevel off = LevelAtPoint(1, offE, offN, c.beyond);
        if (c.off == 0) {
            EXPECT_EQ(off.status, LevelStatus::OffModel);
        } else {
            ASSERT_EQ(off.status, LevelStatus::Found);
            EXPECT_NEAR(off.level, c.off, 1e-9);
        }
        const SurfaceLevel on = LevelAtPoint(1, inE, inN, c.beyond);
        ASSERT_EQ(on.status, LevelStatus::Found);
        EXPECT_NEAR(on.level, SiteLevel(inE, inN), 1e-9);
    }
    ResetBeyondBoundaryState();
    ResetExtendOptions();
    gSurfaceLevelProvider = nullptr;
}

TEST_F(Opening, ReloadingAfterAFailedReadKeepsTheModel) {
    open(project.site());
    KyrBackgroundModel& m = *gBackgroundModels[1];
    std::filesystem::remove(m.Name());
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ReloadBackgroundModel(m));
    EXPECT_EQ(m.NumberOfPoints(), 16);
    EXPECT_EQ(m.NumberOfTrriangles(), 18);
}

// A read that fails part way (a presentation file naming surface 256) shows
// the error box once; its OK leaves with nothing added and nothing read again.
TEST_F(Opening, AFailedReadIsToldOnceAndAddsNothing) {
    const std::string gpf = project.site(true, false);
    project.write("Coord/site.prs", "[Surfaces]\r\n256,255,255,1,0,Beyond\r\n");
    ui.pushAnswer(vbOK);
    open(gpf);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Existing Ground");
    EXPECT_EQ(gModelCount, 0);
    EXPECT_EQ(gPrimaryModel, 0);
}

// The smallest triangulated survey, three shots and one triangle, gives the
// program its levels: on the plane z = 25 + 0.02 (x - 400100) - 0.01 (y -
// 300200) through its corners, 25.1 at 10 m east and 10 m north of its
// south-west corner.
TEST_F(Opening, ASurveyOfOneTriangleGivesItsLevels) {
    project.write("Coord/one.GPF", ";KYR GROUND PLOT FILE VERSION 2\r\n1,MH,400100,300200,25\r\n"
                                   "2,MH,400130,300200,25.6\r\n3,MH,400100,300230,24.7\r\n");
    project.write("Coord/one.TRI", "0,1\r\n1,2,3,0,0,0,-1\r\n");
    open(project.dir.file("Coord/one.GPF"));
    ASSERT_EQ(gModelCount, 1);
    ASSERT_EQ(gBackgroundModels[1]->NumberOfTrriangles(), 1);
    InstallBackgroundModelLevels();
    EXPECT_EQ(ModelStatus(1), LevelStatus::Found);
    const SurfaceLevel found = LevelAtPoint(1, 400110, 300210, BeyondBoundary::Ignore);
    ASSERT_EQ(found.status, LevelStatus::Found);
    EXPECT_NEAR(found.level, 25.1, 1e-9);
    // On its edges and at its corners the level is the plane's too:
    // 25 + 0.02 (x - 400100) - 0.01 (y - 300200).
    const struct {
        double e, n, level;
    } onTheRim[] = {{400115, 300200, 25.3},  {400100, 300215, 24.85}, {400115, 300215, 25.15},
                    {400100, 300200, 25.0},  {400130, 300200, 25.6},  {400100, 300230, 24.7}};
    for (const auto& p : onTheRim) {
        const SurfaceLevel at = LevelAtPoint(1, p.e, p.n, BeyondBoundary::Ignore);
        ASSERT_EQ(at.status, LevelStatus::Found) << p.e << " " << p.n;
        EXPECT_NEAR(at.level, p.level, 1e-9) << p.e << " " << p.n;
    }
    EXPECT_EQ(LevelAtPoint(1, 400125, 300225, BeyondBoundary::Ignore).status, LevelStatus::OffModel);
    gSurfaceLevelProvider = nullptr;
}
