// The loaded ground models on the plan: what the plan reads of them, the
// model layer of the redraw, the status bar's surface panels, and the offer
// to show a model over an empty network (zoom to extents).
#include "plan/drawing/GroundModelSource.h"

#include <array>
#include <memory>
#include <vector>

#include "ground/models/ModelArrays.h"
#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "plan/tools/PlanToolTestSupport.h"

namespace fluvanta::test {
namespace {

using ground::KyrBackgroundModel;

class GroundModelPlanTest : public PlanToolTest {
protected:
    void SetUp() override {
        PlanToolTest::SetUp();
        ground::ResetBackgroundModels();
    }
    void TearDown() override {
        ground::ResetBackgroundModels();
        ground::ResetModelReadingBuffers();
        PlanToolTest::TearDown();
    }

    // A surveyed model of the given points (no triangles) added to the list,
    // points shown, the other switches off.
    KyrBackgroundModel& addModel(const std::vector<std::array<double, 3>>& pts) {
        ground::ResetModelReadingBuffers();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i) + 1;
            ground::gModelX.ensureElement(n);
            ground::gModelY.ensureElement(n);
            ground::gModelZ.ensureElement(n);
            ground::gModelLabels.ensureElement(n);
            ground::gModelPointRecs.ensureElement(n);
            ground::gModelX[n] = pts[i][0];
            ground::gModelY[n] = pts[i][1];
            ground::gModelZ[n] = pts[i][2];
            ground::gModelPointRecs.setPointNumber(n, std::to_string(100 + n));
        }
        ground::gModelNumPts = static_cast<std::int32_t>(pts.size());
        auto model = std::make_shared<KyrBackgroundModel>();
        model->LoadModelData(ground::gSurfaces);
        model->setShowPoints(true);
        model->setShowLines(false);
        model->setShowTriangles(false);
        model->setShowSurface(false);
        model->setShowSection(false);
        if (ground::gBackgroundModels.size() < 6) ground::gBackgroundModels.resize(6);
        ++ground::gModelCount;
        ground::gBackgroundModels[static_cast<std::size_t>(ground::gModelCount)] = model;
        ground::gPrimaryModel = ground::gModelCount;
        return *model;
    }
    // The survey of a small site east of the sample network's grid origin.
    KyrBackgroundModel& addSite() {
        return addModel({{400000, 300000, 10.0}, {400100, 300000, 11.0}, {400100, 300080, 12.0},
                         {400000, 300080, 10.5}, {400050, 300040, 11.2}});
    }
    // Primitives recorded at or inside the box (world units).
    std::size_t drawnInside(double minX, double minY, double maxX, double maxY) {
        std::size_t n = 0;
        for (const Primitive& p : canvas().primitives())
            for (const PointD& w : p.world)
                if (w.x >= minX && w.x <= maxX && w.y >= minY && w.y <= maxY) {
                    ++n;
                    break;
                }
        return n;
    }
    std::size_t questions(const std::string& title) {
        std::size_t n = 0;
        for (const UiEvent& e : ui->boxes()) n += e.title == title;
        return n;
    }
};

TEST_F(GroundModelPlanTest, TheSourceReadsTheModelList) {
    startEmpty();
    ASSERT_EQ(gPlanModels, &GroundModelSource());
    PlanModelSource& s = GroundModelSource();
    EXPECT_EQ(s.modelCount(), 0);
    EXPECT_FALSE(s.info(1).loaded);
    const std::uint64_t before = s.drawStamp();
    KyrBackgroundModel& m = addSite();
    EXPECT_EQ(s.modelCount(), 1);
    EXPECT_EQ(s.primaryModel(), 1);
    const PlanModelInfo i = s.info(1);
    EXPECT_TRUE(i.loaded);
    EXPECT_TRUE(i.showPoints);
    EXPECT_FALSE(i.showLines || i.showSection || i.showSurface || i.showTriangles);
    EXPECT_EQ(i.minX, 400000);
    EXPECT_EQ(i.maxX, 400100);
    EXPECT_EQ(i.minY, 300000);
    EXPECT_EQ(i.maxY, 300080);
    EXPECT_FALSE(s.info(0).loaded);
    EXPECT_FALSE(s.info(2).loaded);
    // Anything that changes the picture changes the stamp.
    const std::uint64_t loaded = s.drawStamp();
    EXPECT_NE(loaded, before);
    m.setShowPoints(false);
    EXPECT_NE(s.drawStamp(), loaded);
    // A model without triangles has no surface under the cursor.
    EXPECT_EQ(s.triangleAt(1, 400050, 300040), 0);
    EXPECT_EQ(s.levelAt(1, 400050, 300040), -999);
    EXPECT_EQ(s.triangleAt(7, 400050, 300040), 0);
    // Taking the source off leaves the plan without models.
    RemoveGroundModelSource();
    EXPECT_EQ(gPlanModels, nullptr);
    InstallGroundModelSource();
}

// On a printed page the model is drawn inside the plot box where it lies,
// unshifted: each surveyed point is a cross of two strokes whose middles
// are the point itself; with its points switched off it draws nothing.
TEST_F(GroundModelPlanTest, APrintedPageDrawsTheModelWhereItLies) {
    startEmpty();
    KyrBackgroundModel& m = addSite();
    view100(399950, 299950, 200);
    const PointD surveyed[] = {{400000, 300000}, {400100, 300000}, {400100, 300080}, {400000, 300080},
                               {400050, 300040}};
    canvas().clearRecord();
    GroundModelSource().drawOnPage(1, canvas(), 399950, 299950, 400150, 300130, 399950, 299950);
    const std::vector<Primitive>& p = canvas().primitives();
    ASSERT_EQ(p.size(), 10u);
    for (std::size_t i = 0; i < p.size(); ++i) {
        ASSERT_EQ(p[i].world.size(), 2u);
        const PointD& at = surveyed[i / 2];
        EXPECT_NEAR((p[i].world[0].x + p[i].world[1].x) / 2, at.x, 1e-6) << i;
        EXPECT_NEAR((p[i].world[0].y + p[i].world[1].y) / 2, at.y, 1e-6) << i;
    }
    m.setShowPoints(false);
    canvas().clearRecord();
    GroundModelSource().drawOnPage(1, canvas(), 399950, 299950, 400150, 300130, 399950, 299950);
    EXPECT_TRUE(canvas().primitives().empty());
}

TEST_F(GroundModelPlanTest, TheRedrawDrawsTheShownModelsInTheView) {
    startEmpty();
    KyrBackgroundModel& m = addSite();
    view100(399950, 299950, 200);
    canvas().clearRecord();
    plan().RedrawPlan();
    const std::size_t shown = drawnInside(400000, 300000, 400100, 300080);
    EXPECT_GE(shown, 5u);  // a mark at each surveyed point
    // Its points switched off, the model draws nothing.
    m.setShowPoints(false);
    canvas().clearRecord();
    plan().RedrawPlan();
    EXPECT_EQ(drawnInside(400000, 300000, 400100, 300080), 0u);
    // A view away from the model draws none of it.
    m.setShowPoints(true);
    view100(500000, 600000, 200);
    canvas().clearRecord();
    plan().RedrawPlan();
    EXPECT_EQ(drawnInside(400000, 300000, 400100, 300080), 0u);
    // A quick redraw (wheel, drags) leaves the models out.
    view100(399950, 299950, 200);
    canvas().clearRecord();
    plan().RedrawPlan(true);
    EXPECT_EQ(drawnInside(400000, 300000, 400100, 300080), 0u);
}

TEST_F(GroundModelPlanTest, YesToTheOfferFitsTheEmptyPlanToTheModelAndDrawsIt) {
    startEmpty();
    addSite();
    addModel({{900000, 900000, 1}, {900100, 900100, 2}});  // shown too, but only the first is offered
    ui->pushAnswer(vbYes);
    canvas().clearRecord();
    plan().Toolbar_ButtonClick(1, "zoomextents");
    ASSERT_EQ(questions("Render Background Model"), 1u);
    EXPECT_EQ(ui->boxes().back().text,
              "There is a background model marked as show but the drain data grid doesn't have any information." +
                  gCrLf + gCrLf + "Do you still wish to render the background model?");
    // The view holds the model; the worksheets stay empty.
    const Canvas& c = canvas();
    EXPECT_LE(c.ScaleLeft(), 400000);
    EXPECT_GE(c.ScaleLeft() + c.ScaleWidth(), 400100);
    EXPECT_LE(c.ScaleTop() + c.ScaleHeight(), 300000);
    EXPECT_GE(c.ScaleTop(), 300080);
    EXPECT_LT(c.ScaleWidth(), 200);
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), 0);
    // ... and the model is drawn at once.
    EXPECT_GE(drawnInside(400000, 300000, 400100, 300080), 5u);
    // Asked once for the network: the next zoom to extents fits the model again.
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(questions("Render Background Model"), 1u);
    EXPECT_LE(c.ScaleLeft(), 400000);
    EXPECT_GE(c.ScaleLeft() + c.ScaleWidth(), 400100);
}

TEST_F(GroundModelPlanTest, NoLeavesTheViewAndOnlyTheFirstShownModelIsOffered) {
    startEmpty();
    view100(0, 0, 500);
    KyrBackgroundModel& hidden = addModel({{100, 100, 5}, {200, 200, 6}});
    hidden.setShowPoints(false);
    addSite();
    addModel({{900000, 900000, 1}, {900100, 900100, 2}});
    ui->pushAnswer(vbNo);
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(questions("Render Background Model"), 1u);
    EXPECT_EQ(canvas().ScaleLeft(), 0);
    EXPECT_EQ(canvas().ScaleWidth(), 500);
    EXPECT_EQ(g().dataRowCnt(kNodesSheet), 0);
}

TEST_F(GroundModelPlanTest, NothingIsOfferedOverANetworkOrForAModelShowingNothing) {
    startWithSample();
    addSite();
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(questions("Render Background Model"), 0u);
    // The network, not the model, decides the view.
    EXPECT_LT(canvas().ScaleTop(), 300000);
}

TEST_F(GroundModelPlanTest, AModelWithAZeroExtentIsNotFitted) {
    startEmpty();
    view100(0, 0, 500);
    KyrBackgroundModel& m = addModel({{0, 300000, 10}, {100, 300080, 11}});
    ASSERT_EQ(m.Model_MinX(), 0);
    ui->pushAnswer(vbYes);
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(questions("Render Background Model"), 1u);
    EXPECT_EQ(canvas().ScaleLeft(), 0);
    EXPECT_EQ(canvas().ScaleWidth(), 500);
}

TEST_F(GroundModelPlanTest, NoModelNoQuestion) {
    startEmpty();
    plan().Toolbar_ButtonClick(1, "zoomextents");
    KyrBackgroundModel& m = addSite();
    m.setShowPoints(false);
    plan().Toolbar_ButtonClick(1, "zoomextents");
    EXPECT_EQ(questions("Render Background Model"), 0u);
}

}  // namespace
}  // namespace fluvanta::test
