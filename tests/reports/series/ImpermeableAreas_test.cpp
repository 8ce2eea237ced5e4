// Impermeable areas of the design sheet from a model's named layers, and the
// model chooser.
#include "reports/series/ImpermeableAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {
namespace {

// A flat model of 3 x 1 cells of 10 m (two triangles a cell), cell i on
// layer i + 1: layers "MH1" (100 m2), "mh2" (100 m2) and "MH3" (100 m2).
// The first cell is tilted up by 10 m across its 10 m, so its area on the
// slope is 100 * sqrt(2).
// `lastLayer` puts the third cell (MH3) on another layer number; `triangles`
// keeps only the first so many triangles.
std::shared_ptr<ground::KyrBackgroundModel> Catchments(bool withTriangles = true, std::int16_t lastLayer = 3,
                                                       std::int32_t triangles = 6) {
    using namespace ground;
    ResetModelReadingBuffers();
    constexpr int n = 4;
    gModelX.redim(LastBlockFor(2 * n));
    gModelY.redim(LastBlockFor(2 * n));
    gModelZ.redim(LastBlockFor(2 * n));
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int32_t k = j * n + i + 1;
            gModelX[k] = 412000 + 10 * i;
            gModelY[k] = 286000 + 10 * j;
            gModelZ[k] = i == 0 ? 40 : 50;
        }
    gModelNumPts = 2 * n;
    if (withTriangles) {
        gModelTri.redim(LastBlockFor(6));
        gModelAdj.redim(LastBlockFor(6));
        gModelTriFlags.redim(LastBlockFor(6));
        gModelTriLayers.redim(LastBlockFor(6));
        std::int32_t t = 0;
        for (int i = 0; i < 3; ++i) {
            const std::int32_t p00 = i + 1, p10 = p00 + 1, p01 = p00 + n, p11 = p01 + 1;
            for (const TriSlots& c : {TriSlots{p00, p10, p01}, TriSlots{p10, p11, p01}}) {
                ++t;
                gModelTri[t] = c;
                gModelAdj[t] = {0, 0, 0};
                gModelTriFlags[t] = -1;
                gModelTriLayers[t] = i == 2 ? lastLayer : static_cast<std::int16_t>(i + 1);
            }
        }
        gModelNumTris = triangles;
    }
    SurfaceTable surfaces;
    surfaces.name[1] = "MH1";
    surfaces.name[2] = "mh2";
    surfaces.name[lastLayer] = "MH3";
    auto model = std::make_shared<KyrBackgroundModel>();
    model->setName("/projects/Estate/Coord/Catchments.GPF");
    model->LoadModelData(surfaces);
    return model;
}

std::unique_ptr<Grid> Sheet(const std::vector<std::string>& downNodes) {
    auto p = std::make_unique<Grid>(1);
    p->setMaxCols(1, kDesignColumns);
    p->setMaxRows(1, kDesignFirstRow + static_cast<std::int32_t>(downNodes.size()) - 1);
    for (std::size_t i = 0; i < downNodes.size(); ++i)
        p->setText(1, kColDown, kDesignFirstRow + static_cast<std::int32_t>(i), downNodes[i]);
    p->setText(1, 9, 3, "Surface Model: ");
    return p;
}

class ImpermeableAreasTest : public ::testing::Test {
protected:
    void TearDown() override {
        ground::ResetBackgroundModels();
        gShowSurfaceWaterModelChooser = nullptr;
    }
    void load(std::vector<std::shared_ptr<ground::KyrBackgroundModel>> models) {
        ground::gBackgroundModels = {nullptr};
        for (auto& m : models) ground::gBackgroundModels.push_back(m);
        ground::gModelCount = static_cast<std::int16_t>(models.size());
    }
};

TEST_F(ImpermeableAreasTest, EachLayerOnceToTheLowestRowOfItsNode) {
    load({Catchments()});
    // Down nodes MH2, (spacer), MH2, MH1, MH9: the lower MH2 takes layer mh2.
    auto sheet = Sheet({"MH2", "", "MH2", "MH1", "MH9"});
    SetImpermeableAreas(*sheet, 1, "Catchments.GPF");
    EXPECT_EQ(sheet->text(1, 9, 3), "Surface Model: Catchments.GPF");
    const std::int32_t r = kDesignFirstRow;
    EXPECT_EQ(sheet->value(1, kColImpermeable, r), 0);
    EXPECT_EQ(sheet->text(1, kColImpermeable, r + 1), "");  // the spacer row
    EXPECT_NEAR(sheet->value(1, kColImpermeable, r + 2), 100, 1e-9);
    EXPECT_NEAR(sheet->value(1, kColImpermeable, r + 3), 100 * std::sqrt(2.0), 1e-9);  // on the slope
    EXPECT_EQ(sheet->value(1, kColImpermeable, r + 4), 0);  // no layer for MH9
    EXPECT_EQ(sheet->text(1, kColImpermeable, r + 4), "0");
    // Shown in whole square metres, right-aligned.
    EXPECT_EQ(sheet->cellType(1, kColImpermeable, r + 3), CellType::Number);
    EXPECT_EQ(sheet->decimals(1, kColImpermeable, r + 3), 0);
    EXPECT_EQ(sheet->hAlign(1, kColImpermeable, r + 4), HAlign::Right);
    // A layer given to a lower row leaves the names before it findable:
    // MH2's row (taken first, from the bottom) then MH1's.
    auto two = Sheet({"MH1", "MH2"});
    SetImpermeableAreas(*two, 1, "Catchments.GPF");
    EXPECT_NEAR(two->value(1, kColImpermeable, r), 100 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(two->value(1, kColImpermeable, r + 1), 100, 1e-9);
}

// The last layer number (255) is as good as the first, and a model of a
// single triangle has its layer: the first triangle, (0,0,40) (10,0,50)
// (0,10,40), spans |(10,0,10) x (0,10,0)| / 2 = |(-100,0,100)| / 2 = 50 sqrt 2.
TEST_F(ImpermeableAreasTest, TheLastLayerAndASingleTriangleCount) {
    load({Catchments(true, 255)});
    auto sheet = Sheet({"MH3", "MH1"});
    // The sheet's own sums follow at once: 100 + 100 sqrt 2 below MH1.
    for (const std::int32_t r : {kDesignFirstRow, kDesignFirstRow + 1})
        sheet->setFormula(1, kColCumulativeArea, r, "RC[-1]+R[-1]C");
    SetImpermeableAreas(*sheet, 1, "Catchments.GPF");
    EXPECT_NEAR(sheet->value(1, kColCumulativeArea, kDesignFirstRow + 1), 100 + 100 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(sheet->value(1, kColImpermeable, kDesignFirstRow), 100, 1e-9);
    EXPECT_NEAR(sheet->value(1, kColImpermeable, kDesignFirstRow + 1), 100 * std::sqrt(2.0), 1e-9);
    load({Catchments(true, 3, 1)});
    auto one = Sheet({"MH1", "MH2"});
    SetImpermeableAreas(*one, 1, "Catchments.GPF");
    EXPECT_NEAR(one->value(1, kColImpermeable, kDesignFirstRow), 50 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(one->value(1, kColImpermeable, kDesignFirstRow + 1), 0);
}

TEST_F(ImpermeableAreasTest, NoModelLeavesTheSheetAlone) {
    load({Catchments()});
    for (int index : {0, -1, 2}) {
        auto sheet = Sheet({"MH1"});
        SetImpermeableAreas(*sheet, index, "None");
        EXPECT_EQ(sheet->text(1, 9, 3), "Surface Model: ");
        EXPECT_EQ(sheet->text(1, kColImpermeable, kDesignFirstRow), "");
    }
}

TEST_F(ImpermeableAreasTest, AModelWithoutTrianglesIsReported) {
    load({Catchments(false)});
    ScriptedUi ui;
    UiOverride over(ui);
    ui.pushAnswer(vbOK);  // the program-error box: leave
    auto sheet = Sheet({"MH1", "MH2"});
    SetImpermeableAreas(*sheet, 1, "Points.GPF");
    EXPECT_EQ(sheet->text(1, 9, 3), "Surface Model: Points.GPF");
    EXPECT_EQ(sheet->text(1, kColImpermeable, kDesignFirstRow), "");
    EXPECT_FALSE(ui.events().empty());
}

TEST_F(ImpermeableAreasTest, ChooserListsNoneThenTheModels) {
    load({Catchments(), Catchments(), Catchments()});
    SurfaceWaterModelChooser c;
    c.Form_Load();
    ASSERT_EQ(c.cboModels.size(), 4u);
    EXPECT_EQ(c.cboModels[0], "None");
    EXPECT_EQ(c.cboModels[2], "Catchments.GPF");
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.nextEnabled);  // OK can be pressed at once ("None")
    EXPECT_EQ(c.chosenIndex(), 0);
    c.nextEnabled = false;
    c.cboModels_Click(2);
    EXPECT_TRUE(c.nextEnabled);  // picking a model leaves OK to press
    EXPECT_EQ(c.chosenIndex(), 0);  // not OK yet: "None"
    c.NextButton_Click();
    EXPECT_EQ(c.chosenIndex(), 2);
    c.CancelButton_Click();
    EXPECT_EQ(c.chosenIndex(), 0);
    EXPECT_EQ(c.chosenName(), "None");
    // "None" chosen after a model is no model.
    c.cboModels_Click(2);
    c.cboModels_Click(0);
    c.NextButton_Click();
    EXPECT_EQ(c.chosenIndex(), 0);
    load({});
    c.Form_Load();
    EXPECT_EQ(c.cboModels, std::vector<std::string>{"None"});
}

TEST_F(ImpermeableAreasTest, ChoosingTheModelFillsTheAreas) {
    load({Catchments()});
    auto sheet = Sheet({"MH1"});
    ChooseImpermeabilityModel(*sheet);  // no chooser installed: as cancelled
    EXPECT_EQ(sheet->text(1, kColImpermeable, kDesignFirstRow), "");
    gShowSurfaceWaterModelChooser = [](SurfaceWaterModelChooser& c) {
        c.cboModels_Click(1);
        c.NextButton_Click();
    };
    ChooseImpermeabilityModel(*sheet);
    EXPECT_NEAR(sheet->value(1, kColImpermeable, kDesignFirstRow), 100 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(sheet->text(1, 9, 3), "Surface Model: Catchments.GPF");
}

}  // namespace
}  // namespace fluvanta::reports
