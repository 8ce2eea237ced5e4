#include "ground/levels/SecondModelLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ground/GroundTestModels.h"
#include "ground/levels/BeyondBoundary.h"
#include "ground/levels/SlopeEntry.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/TriangleLevels.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::ground {
namespace {

using test::GridModel;
using test::RecordFromTriangles;

// A square model, 0..40 by 0..40 at survey coordinates, level 50 + x / 10.
ModelRecord Square() {
    return GridModel(4, 4, 10, 400000, 300000, [](double x, double) { return 50 + (x - 400000) / 10; });
}

class SecondModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetBeyondBoundaryState();
        SetBeyondBoundaryAsker(nullptr);
    }
    void TearDown() override {
        ResetBeyondBoundaryState();
        SetBeyondBoundaryAsker(nullptr);
        SetSlopeEntryAsker(nullptr);
    }
    ModelRecord model = Square();
    double level(double x, double y, bool reset = false) {
        return LevelOnSecondModel(ViewOf(model), x, y, 0, 0, 0, 0, 0, reset);
    }
};

TEST_F(SecondModelTest, EachRememberedOptionGivesItsLevel) {
    const double x = 400045, y = 300020;  // 5 east of the model's east edge (level 54)
    gExtendSlope = 20;
    gManualLevel = 61.25;
    struct Case {
        int option;
        double expected;
    } cases[] = {
        {kExtendIgnore, -999},
        {kExtendTri, 54.5},         // the plane carried on
        {kExtendSlope, 54 + 5.0 / 20},
        {kExtendNearLevel, 54},
        {kExtendManual, 61.25},
        {kExtendCancelRun, -999},
        {9, -999},
    };
    for (const Case& c : cases) {
        gExtendOptions[1] = static_cast<std::int16_t>(c.option);
        EXPECT_NEAR(level(x, y, true), c.expected, 1e-9) << c.option;
        EXPECT_FALSE(gCancelVolumeRun);
    }
}

TEST_F(SecondModelTest, ExtendSlopeFromAPointTenAwayAtFiftyRisesOrFallsByTheSlope) {
    EXPECT_NEAR(SlopeLevel(10, 0, 0, 0, 50, 20), 50.5, 1e-12);
    EXPECT_NEAR(SlopeLevel(10, 0, 0, 0, 50, -20), 49.5, 1e-12);
    EXPECT_EQ(SlopeLevel(10, 0, 0, 0, 50, 0), 50);
    EXPECT_EQ(SlopeLevel(10, 0, 0, 0, -999, 20), -999);
    // Through the remembered option: the nearest model point with a level.
    ModelRecord r = RecordFromTriangles({{0, 0, 50}, {-30, 5, 40}, {-30, -5, -999}}, {{1, 2, 3}});
    gExtendOptions[1] = kExtendSlope;
    gExtendSlope = 20;
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(r), 10, 0, 0, 0, 0, 0, 0, true), 50.5, 1e-12);
    gExtendSlope = 0;
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(r), 10, 0, 0, 0, 0, 0, 0, true), 50, 1e-12);
    // From (-35, -5) the nearest point (-30, -5) has no level: the base is
    // (-30, 5) at 40, sqrt(125) away.
    gExtendSlope = 20;
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(r), -35, -5, 0, 0, 0, 0, 0, true), 40 + std::sqrt(125.0) / 20, 1e-12);
    // No point with a level: none.
    ModelRecord unlevelled = RecordFromTriangles({{0, 0, -999}, {-30, 5, -999}, {-30, -5, -999}}, {{1, 2, 3}});
    EXPECT_EQ(LevelOnSecondModel(ViewOf(unlevelled), 10, 0, 0, 0, 0, 0, 0, true), kNoLevel);
}

TEST_F(SecondModelTest, ALevelIsTakenFromTheCacheOnlyForTheSameModelAndChoice) {
    gExtendOptions[1] = kExtendNearLevel;
    EXPECT_NEAR(level(400045, 300020, true), 54, 1e-9);
    // The same position on another model with other levels: not the cached one.
    ModelRecord other = GridModel(4, 4, 10, 400000, 300000, [](double, double) { return 10; });
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(other), 400045, 300020, 0, 0, 0, 0, 0, false), 10, 1e-9);
    // Another choice on the first model: not the cached one either.
    gExtendOptions[1] = kExtendManual;
    gManualLevel = 70;
    EXPECT_EQ(level(400045, 300020), 70);
    // A Manual level is never kept: a new one typed stands at once.
    gManualLevel = 71.5;
    EXPECT_EQ(level(400045, 300020), 71.5);
    // Within a run the cached level stands, even if the model's levels have
    // changed since (the run levels one state of the model); a reset starts
    // a new run. Point 15 is the edge point (400040, 300020).
    gExtendOptions[1] = kExtendNearLevel;
    EXPECT_NEAR(level(400045, 300020), 54, 1e-9);
    model.Z[15] = 99;
    EXPECT_NEAR(level(400045, 300020), 54, 1e-9);
    EXPECT_NEAR(level(400045, 300020, true), 99, 1e-9);
    // Positions equal within the geometry library's tolerance (1e-6) share
    // the cached level, also when they lie either side of a step of 1e-6.
    // A point levelled in between is added beside it, not in its place.
    EXPECT_NEAR(level(400045.0000001, 300020.0000001, true), 99, 1e-4);
    EXPECT_NEAR(level(400045, 300035), 54, 1e-9);
    model.Z[15] = 54;
    EXPECT_NEAR(level(400044.9999999, 300019.9999999), 99, 1e-4);
    // A position 1.2 micrometres from a cached one, in the neighbouring cell
    // but not equal to it, is levelled afresh.
    EXPECT_NEAR(level(400045.0000005, 300020, true), 54, 1e-9);
    model.Z[15] = 99;
    EXPECT_NEAR(level(400045.0000017, 300020), 99, 1e-9);
    // Two kept 1.5 micrometres apart, (400045, 300020) at 54 and
    // (400045.0000015, 300020) at 99: a point 0.75 from each equals both,
    // and takes the one kept first.
    model.Z[15] = 54;
    EXPECT_NEAR(level(400045, 300020, true), 54, 1e-9);
    model.Z[15] = 99;
    EXPECT_NEAR(level(400045.0000015, 300020), 99, 1e-9);
    EXPECT_NEAR(level(400045.00000075, 300020), 54, 1e-9);
    // A slope of Extend Slope set since is no other choice for Near Level:
    // the kept level stands.
    gExtendSlope = 7;
    EXPECT_NEAR(level(400045, 300020), 54, 1e-9);
}

// The levels kept in a run are bounded: for Extend Tri by three times the
// model's triangles (the square's 32: 96), for Near Level by twice its
// points (25: 50). The store that takes the count past the bound still
// happens; the next level worked out drops the cache for the rest of the
// run, so that a level kept before is worked out afresh.
TEST_F(SecondModelTest, TheLevelsKeptInARunAreBoundedByTheModelsSize) {
    ASSERT_EQ(model.NumTris, 32);
    ASSERT_EQ(model.NumPts, 25);
    struct Case {
        int option;
        int bound;
        double before, after;  // at (400045, 300020), point 15 at 54 and then at 99
    } cases[] = {
        // The nearest edge triangle (400030, 300010), (400040, 300010),
        // (400040, 300020) rises 0.1 a metre east along its south edge
        // (53 to 54): 5 beyond its corner at 99, 99.5.
        {kExtendTri, 96, 54.5, 99.5},
        {kExtendNearLevel, 50, 54, 99},
    };
    for (const Case& c : cases) {
        model.Z[15] = 54;
        gExtendOptions[1] = static_cast<std::int16_t>(c.option);
        EXPECT_NEAR(level(400045, 300020, true), c.before, 1e-9) << c.option;
        // Points along the east edge, 5 beyond it, each its own: the first
        // and these fill the cache to its bound plus one.
        for (int i = 1; i <= c.bound; ++i) level(400045, 300000 + 0.01 * i);
        model.Z[15] = 99;
        EXPECT_NEAR(level(400045, 300020), c.before, 1e-9) << c.option << ": still kept";
        level(400045, 300039.5);  // one more: the cache is dropped
        EXPECT_NEAR(level(400045, 300020), c.after, 1e-9) << c.option << ": worked out afresh";
        EXPECT_NEAR(level(400045, 300020, true), c.after, 1e-9) << c.option;
    }
}

// A point given no level is not kept, and does not count towards the bound:
// Near Level has none for a point inside the boundary triangle nearest to
// it (here the east edge's triangle (400030, 300010), (400040, 300010),
// (400040, 300020), a metre in from that edge), and sixty of them (more than
// the 50 that Near Level keeps) leave the first level kept.
TEST_F(SecondModelTest, PointsGivenNoLevelAreNotKeptAndDoNotCountTowardsTheBound) {
    gExtendOptions[1] = kExtendNearLevel;
    EXPECT_NEAR(level(400045, 300020, true), 54, 1e-9);
    for (int i = 1; i <= 60; ++i) EXPECT_EQ(level(400039, 300011 + 0.1 * i), kNoLevel) << i;
    model.Z[15] = 99;  // the edge point (400040, 300020)
    EXPECT_NEAR(level(400045, 300020), 54, 1e-9);
}

TEST_F(SecondModelTest, AMissingLevelModelIsNotAskedWhenThereIsNone) {
    gMissingLevelModel = 3;  // no such model loaded
    gExtendOptions[1] = kExtendNearLevel;
    EXPECT_NEAR(level(400045, 300020, true), 54, 1e-9);
}

// ---- a missing-level model ------------------------------------------------------

// The site model (tests/fixtures/ground) loaded as the only background model
// and chosen for missing levels: a 30 m square from (400100, 300200) in 10 m
// cells, level 25 + 0.02 (x - 400100) - 0.01 (y - 300200), well away from
// the square model levelled against (400000..400040, 300000..300040).
class MissingLevelModelTest : public SecondModelTest {
protected:
    void SetUp() override {
        SecondModelTest::SetUp();
        ScriptedUi quiet;
        UiOverride q(quiet);
        const std::string gpf = project.site();
        ASSERT_TRUE(ReadModelFile(gpf));
        auto site = std::make_shared<KyrBackgroundModel>();
        site->setName(gpf);
        site->LoadModelData(gSurfaces);
        ASSERT_EQ(site->NumberOfTrriangles(), 18);
        gBackgroundModels = {nullptr, site};
        gModelCount = 1;
    }
    test::ModelProject project;
    // (400113, 300224) on the site: 25 + 0.26 - 0.24.
    static constexpr double kOnSiteX = 400113, kOnSiteY = 300224, kOnSiteLevel = 25.02;
};

TEST_F(MissingLevelModelTest, APointOnTheMissingLevelModelTakesItsLevelBeforeTheRememberedOption) {
    // Near Level on the square would give its east edge's 54; Ignore none.
    // Apply Dip ticked or not, the missing-level model gives its own level.
    for (const int option : {kExtendNearLevel, kExtendIgnore, kExtendManual})
        for (const std::int16_t dip : {std::int16_t{0}, std::int16_t{-1}}) {
            gExtendOptions = {dip, static_cast<std::int16_t>(option)};
            gManualLevel = 61.25;
            gMissingLevelModel = 1;
            EXPECT_NEAR(level(kOnSiteX, kOnSiteY, true), kOnSiteLevel, 1e-9) << option << " dip " << dip;
            // A point off both models: the option's level.
            const double beyond = option == kExtendNearLevel ? 54 : option == kExtendManual ? 61.25 : kNoLevel;
            EXPECT_NEAR(level(400045, 300020), beyond, 1e-9) << option << " dip " << dip;
            // No model chosen: the option's level on the square, which the
            // level from the missing-level model was not kept in place of:
            // Near Level's nearest edge point (400040, 300024) at 54.
            gMissingLevelModel = 0;
            EXPECT_NEAR(level(kOnSiteX, kOnSiteY), option == kExtendIgnore ? kNoLevel : beyond, 1e-9) << option;
        }
    // A level kept from earlier in the run is taken before the model's.
    gExtendOptions = {0, kExtendNearLevel};
    gMissingLevelModel = 0;
    EXPECT_NEAR(level(kOnSiteX, kOnSiteY, true), 54, 1e-9);
    gMissingLevelModel = 1;
    EXPECT_NEAR(level(kOnSiteX, kOnSiteY), 54, 1e-9);
    EXPECT_NEAR(level(kOnSiteX, kOnSiteY, true), kOnSiteLevel, 1e-9);
}

TEST_F(MissingLevelModelTest, TheModelChosenInTheQuestionGivesTheLevelWhateverButtonWasPressed) {
    gExtendOptions[1] = kExtendAsk;
    struct Case {
        int choice;
        double x, y, expected;
        bool cancelled;
    } cases[] = {
        {kExtendNearLevel, kOnSiteX, kOnSiteY, kOnSiteLevel, false},
        {kExtendCancelRun, kOnSiteX, kOnSiteY, kOnSiteLevel, false},
        // Off the site too: the button's level, Near Level's 54 at the
        // square's east edge point (400040, 300020).
        {kExtendNearLevel, 400052, 300020, 54, false},
        {kExtendCancelRun, 400052, 300020, kNoLevel, true},
    };
    for (const Case& c : cases) {
        gMissingLevelModel = 0;
        SetBeyondBoundaryAsker([&](const BeyondBoundaryQuestion& q) {
            EXPECT_EQ(q.missingLevelModel, 0);
            BeyondBoundaryAnswer a;
            a.choice = c.choice;
            a.missingLevelModel = 1;
            return a;
        });
        EXPECT_NEAR(LevelOnSecondModel(ViewOf(model), c.x, c.y, 0, 0, 0, 0, 0, true), c.expected, 1e-9)
            << c.choice << " at " << c.x;
        EXPECT_EQ(gCancelVolumeRun, c.cancelled) << c.choice << " at " << c.x;
        EXPECT_EQ(gMissingLevelModel, 1);
    }
}

// ---- the question -----------------------------------------------------------

class AskTest : public SecondModelTest {
protected:
    void SetUp() override {
        SecondModelTest::SetUp();
        gExtendOptions[1] = kExtendAsk;
    }
    ScriptedUi user;
    UiOverride over{user};
    // (400052, 300020): 12 east of the edge at level 54; nearest model
    // point (400040, 300020) at 54.
    double ask() { return LevelOnSecondModel(ViewOf(model), 400052, 300020, 3, 1, 2, 4, 5, true); }
};

TEST_F(AskTest, EachChoiceAnsweredThroughTheUserInterface) {
    struct Case {
        int button;
        std::vector<std::string> texts;
        std::vector<int> confirmations;
        double expected;
        bool cancelled;
    } cases[] = {
        {0, {}, {}, -999, false},
        {1, {}, {}, 55.2, false},
        {2, {"24"}, {}, 54.5, false},
        {3, {}, {}, 54, false},
        {4, {"60.125"}, {}, 60.125, false},
        {5, {}, {vbYes}, -999, true},
    };
    for (const Case& c : cases) {
        user.pushAnswer(c.button);
        for (const auto& t : c.texts) user.pushText(t);
        for (int a : c.confirmations) user.pushAnswer(a);
        EXPECT_NEAR(ask(), c.expected, 1e-9) << c.button;
        EXPECT_EQ(gCancelVolumeRun, c.cancelled) << c.button;
        EXPECT_EQ(gExtendOptions[1], kExtendAsk) << "not remembered without the tick";
        EXPECT_EQ(gExtendOptions[0], 0) << "Apply Dip left unticked";
        EXPECT_EQ(user.pending(), 0u);
    }
    const auto boxes = user.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].title, kBeyondBoundaryTitle);
    EXPECT_NE(boxes[0].text.find("The point (400052.000, 300020.000) is not on the second model."),
              std::string::npos);
    EXPECT_EQ(boxes[0].captions.size(), 6u);
    EXPECT_EQ(boxes[0].captions[4], "&Manual");
}

TEST_F(AskTest, CancelRunNeedsConfirmationAndSlopeEntryCanBeTakenBack) {
    // Cancel Run, then No: the question again; Extend Slope, then Cancel of
    // the entry: the question again; Near Level at last.
    user.pushAnswer(5);
    user.pushAnswer(vbNo);
    user.pushAnswer(2);
    user.pushText("");
    user.pushAnswer(3);
    EXPECT_NEAR(ask(), 54, 1e-9);
    EXPECT_FALSE(gCancelVolumeRun);
    const auto boxes = user.boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[1].text, kCancelRunQuestion);
    EXPECT_EQ(boxes[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].icon, MsgIcon::Question);
}

TEST_F(AskTest, AResetForgetsTheChoicesAndIgnoreGivesNoLevelUnasked) {
    gExtendOptions = {-1, kExtendManual};
    gExtendSlope = 24;
    gManualLevel = 58.5;
    gCancelVolumeRun = true;
    ResetBeyondBoundaryState();
    EXPECT_EQ(gExtendOptions[0], 0);
    EXPECT_EQ(gExtendOptions[1], kExtendIgnore);
    EXPECT_EQ(gExtendSlope, 0);
    EXPECT_EQ(gManualLevel, 0);
    EXPECT_EQ(gMissingLevelModel, 0);
    EXPECT_FALSE(gCancelVolumeRun);
    // Ignore: the point beyond the model has no level, and nobody is asked.
    EXPECT_EQ(ask(), kNoLevel);
    EXPECT_TRUE(user.boxes().empty());
    // A view without the model's level cache takes the remembered choice too.
    ModelView bare = ViewOf(model);
    bare.indexes = nullptr;
    gExtendOptions[1] = kExtendManual;
    gManualLevel = 58.5;
    EXPECT_EQ(LevelOnSecondModel(bare, 400052, 300020, 3, 1, 2, 4, 5, true), 58.5);
}

// With nobody to answer (a run without a window), the question takes its
// default button, Ignore: no level, and the run goes on.
TEST_F(AskTest, AQuestionNobodyAnswersIgnoresThePoint) {
    HeadlessUi nobody(false);
    UiOverride unattended(nobody);
    EXPECT_EQ(ask(), kNoLevel);
    EXPECT_FALSE(gCancelVolumeRun);
    const auto boxes = nobody.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kBeyondBoundaryTitle);
    EXPECT_EQ(boxes[0].number, kExtendIgnore);
}

TEST_F(AskTest, APointOnTheModelsEdgeIsNotAsked) {
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(model), 400040.0005, 300020, 0, 0, 0, 0, 0, true), 54, 1e-9);
    EXPECT_TRUE(user.boxes().empty());
    // 2 mm beyond the edge the point is put to the user (Manual, 60).
    user.pushAnswer(kExtendManual);
    user.pushText("60");
    EXPECT_NEAR(LevelOnSecondModel(ViewOf(model), 400040.002, 300020, 0, 0, 0, 0, 0, true), 60, 1e-9);
    const auto boxes = user.boxes();
    ASSERT_EQ(boxes.size(), 2u);  // the question, then the level's entry
    EXPECT_EQ(boxes[0].title, kBeyondBoundaryTitle);
}

TEST_F(AskTest, TheChoiceRememberedForAllLaterPointsIsNotAskedAgain) {
    // Manual at 58.5; Extend Slope at 1 in 24 (12 from the edge point at 54:
    // 54.5). The later point (400060, 300030) lies 20 from its nearest model
    // point (400040, 300030) at 54: 54 + 20 / 24 by the slope.
    struct Case {
        int choice;
        double entered, slope, later;
    } cases[] = {{kExtendManual, 58.5, 0, 58.5}, {kExtendSlope, 54.5, 24, 54 + 20.0 / 24}};
    for (const Case& c : cases) {
        ResetBeyondBoundaryState();
        gExtendOptions[1] = kExtendAsk;
        SetBeyondBoundaryAsker([&](const BeyondBoundaryQuestion& q) {
            BeyondBoundaryAnswer a;
            EXPECT_NEAR(q.extendTriLevel, 55.2, 1e-9);
            EXPECT_TRUE(q.nearFound);
            EXPECT_NEAR(q.nearLevel, 54, 1e-9);
            a.choice = c.choice;
            a.enteredLevel = c.entered;
            a.slope = c.slope;
            a.useForAll = true;
            a.applyDip = true;
            return a;
        });
        EXPECT_EQ(ask(), c.entered) << c.choice;
        EXPECT_EQ(gExtendOptions[1], c.choice);
        EXPECT_EQ(gExtendOptions[0], -1);
        // The level the question gave is kept for the run (an Extend Slope
        // one; Manual levels never are): the nearest point raised to 80
        // does not change it.
        if (c.choice == kExtendSlope) {
            model.Z[15] = 80;
            EXPECT_EQ(level(400052, 300020), c.entered);
            model.Z[15] = 54;
        }
        SetBeyondBoundaryAsker([](const BeyondBoundaryQuestion&) -> BeyondBoundaryAnswer {
            ADD_FAILURE() << "asked again";
            return {};
        });
        EXPECT_NEAR(level(400060, 300030), c.later, 1e-9) << c.choice;
    }
}

TEST_F(AskTest, ExtendTriGivesTheSameLevelInTheQuestionAndOnceRemembered) {
    // Beyond the base line of the nearest edge triangle, where the
    // perpendicular-distance method would mirror the level.
    double shown = 0;
    SetBeyondBoundaryAsker([&](const BeyondBoundaryQuestion& q) {
        shown = q.extendTriLevel;
        BeyondBoundaryAnswer a;
        a.choice = kExtendTri;
        a.useForAll = true;
        return a;
    });
    const double asked = LevelOnSecondModel(ViewOf(model), 400070, 300035, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(asked, shown);
    EXPECT_EQ(gExtendOptions[1], kExtendTri);
    const double remembered = LevelOnSecondModel(ViewOf(model), 400070, 300035, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(remembered, asked);
    EXPECT_NEAR(remembered, 57, 1e-9);
}

TEST(ExtendTriLevel, AModelWithoutSurfaceEdgesGivesNoLevelRatherThanAnError) {
    ModelRecord r = RecordFromTriangles({{0, 0, 1}, {10, 0, 1}, {0, 10, 1}}, {{1, 2, 3}});
    r.Con[1] = 0;
    EXPECT_EQ(ExtendTriLevel(ViewOf(r), 20, 20), -999);
    // Its one triangle without area, its corners in a line: no plane to
    // extend.
    const ModelRecord line = RecordFromTriangles({{0, 0, 1}, {10, 0, 2}, {20, 0, 3}}, {{1, 2, 3}});
    EXPECT_EQ(ExtendTriLevel(ViewOf(line), 10, 5), -999);
    // South of the square's south-west corner cell, triangle 1 (its
    // south-east half) owns the nearest edge: its plane, 50 + 5 / 10.
    const ModelRecord square = Square();
    std::int32_t t = 0;
    NearestBoundaryTriangle32(400005, 299995, ViewOf(square), t);
    ASSERT_EQ(t, 1);
    EXPECT_NEAR(ExtendTriLevel(ViewOf(square), 400005, 299995), 50.5, 1e-9);
}

TEST(SlopeEntry, TheEntryDialogsLevelAlwaysBelongsToItsEntry) {
    SlopeEntryRequest slope{true, 10, 0, 0, 0, 50};
    SlopeEntry e(slope);
    EXPECT_EQ(e.prompt(), "Slope 1 :");
    EXPECT_TRUE(e.levelCaptionVisible());
    // Before typing: the entry 0.000 is a slope of 0, the nearest level.
    EXPECT_EQ(e.levelCaption(), "50");
    EXPECT_EQ(e.ok().valueText, "");
    e.entryChanged("20");
    EXPECT_EQ(e.levelCaption(), "50.5");
    EXPECT_EQ(e.ok().valueText, "20");
    e.entryChanged("abc");
    EXPECT_EQ(e.levelCaption(), "50");
    EXPECT_FALSE(e.cancel().ok);

    SlopeEntry manual(SlopeEntryRequest{false, 10, 0, 0, 0, 50});
    EXPECT_EQ(manual.prompt(), "Level    :");
    EXPECT_FALSE(manual.levelCaptionVisible());
    manual.entryChanged("47.25");
    EXPECT_EQ(manual.ok().level(), 47.25);
    EXPECT_EQ(manual.ok().value(), 47.25);
}

}  // namespace
}  // namespace fluvanta::ground
