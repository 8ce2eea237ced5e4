#include "network/library/DefinitionRecords.h"

#include <gtest/gtest.h>

using namespace fluvanta;

namespace {

ManholeDetails madeUpNode() {
    ManholeDetails m;
    m.bld_baseDepth = -0.15;
    m.bld_baseFirstRing = 0.3;
    m.bld_taperDepth = 0.2;
    m.bld_slabDepth = -0.15;
    m.bld_coverDepth = 0.1;
    m.bld_makeup = 0;
    m.bld_chamberString = "0.25|3,0.5|1,";
    m.bld_landString = "";
    m.bld_shaftString = "0.25|2,";
    m.bld_othersString = "Brick|0.075,";
    return m;
}

}  // namespace

TEST(CalcBuildHeight, AddsDepthsRingsAndOthers) {
    ManholeDetails m = madeUpNode();
    EXPECT_NEAR(m.CalcBuildHeight(), 2.725, 1e-12);
    EXPECT_EQ(m.bld_Height, 0.0);  // the result is not stored
}

TEST(CalcBuildHeight, SignsOfMakeUpAndBaseToFirstRing) {
    ManholeDetails m = madeUpNode();
    m.bld_makeup = -0.4;  // a negative make-up is not added
    EXPECT_NEAR(m.CalcBuildHeight(), 2.725, 1e-12);
    m.bld_makeup = 0.4;
    EXPECT_NEAR(m.CalcBuildHeight(), 3.125, 1e-12);
    m.bld_makeup = 0;
    m.bld_baseFirstRing = -0.3;  // counts with its sign, unlike the depths
    EXPECT_NEAR(m.CalcBuildHeight(), 2.125, 1e-12);
}

// Taper and cover depths count by their size like the base and slab
// depths, and landings add as rings do: the make-up above with a taper of
// -0.2, a cover depth of -0.1 and landings of 0.15 x 2 gives
// 0.15 + 0.3 + 0.2 + 0.15 + 0.1 + 0.75 + 0.5 + 0.3 + 0.5 + 0.075 = 3.025.
TEST(CalcBuildHeight, EveryDepthBySizeAndLandingsLikeRings) {
    ManholeDetails m = madeUpNode();
    m.bld_taperDepth = -0.2;
    m.bld_coverDepth = -0.1;
    m.bld_landString = "0.15|2,";
    EXPECT_NEAR(m.CalcBuildHeight(), 3.025, 1e-12);
}

TEST(CalcBuildHeight, ReadsRingStringsByTheLeadingNumberRule) {
    struct Case {
        const char* chamber;
        const char* others;
        double expected;
    } cases[] = {
        {"", "", 0},
        {"0.25|3", "", 0.75},                  // no trailing comma
        {"0.25|\"3\",", "", 0.75},               // a quoted field
        {" 0.25 | 3 ,", "", 0.75},             // blanks around fields
        {"0.25m|3 rings,", "", 0.75},          // leading number only
        {"abc|3,", "", 0},                     // no leading number gives 0
        {"0.25,", "", 0},                      // one field: no count, nothing added
        {"1e1|1,", "", 10},                    // exponent
        {"", "Brick,", 0},                     // other item without height
        {"", "Brick|0.5,Tile|\".25\",", 0.75},
        {",,", ",", 0},                        // empty items
    };
    for (const Case& c : cases) {
        ManholeDetails m;
        m.bld_chamberString = c.chamber;
        m.bld_othersString = c.others;
        EXPECT_NEAR(m.CalcBuildHeight(), c.expected, 1e-12) << c.chamber << " / " << c.others;
    }
}

TEST(CalcBuildHeight, IgnoresFirstRingAndBrickDepth) {
    ManholeDetails m;
    m.bld_firstRing = 1;
    m.bld_firstRingAdj = 1;
    m.bld_brickDepth = 1;
    EXPECT_EQ(m.CalcBuildHeight(), 0.0);
}

TEST(BuildBoxItem, LayerNameByItemType) {
    const std::pair<int, const char*> table[] = {
        {0, "unknown"}, {1, "cover"},       {2, "brick"},       {3, "coverslab"}, {4, "shaftring"},
        {5, "reducerslab"}, {6, "chamberring"}, {7, "landingslab"}, {8, "dai"},   {9, ""},
        {10, "dbi"},    {11, "base"},       {12, ""},           {-1, ""},
    };
    for (auto [type, layer] : table) {
        BuildBoxItem b;
        b.itemType = static_cast<std::int16_t>(type);
        EXPECT_EQ(b.itemLayer(), layer) << type;
    }
}

TEST(DefinitionRecords, InitialValues) {
    JunctionDetails j;
    EXPECT_EQ(j.mainPipeDownX, -999.0);
    EXPECT_EQ(j.juncNodeVAngle, -999.0);
    EXPECT_EQ(j.juncNodeWallthick, -999.0);
    EXPECT_EQ(j.mainPipeUpOffset, 0.0);
    EXPECT_EQ(j.juncNodeOutlet, 0.0);
    EXPECT_EQ(j.juncPipeDia, 0.0);
    EXPECT_EQ(j.juncGridRow, 0);
    EXPECT_TRUE(j.mainPipeUpId.empty());

    PipeDetails p;  // a library without extra pipe columns sets no arrays
    EXPECT_FALSE(p.pExtraColumns.has_value());
    EXPECT_FALSE(p.pExtraColHeaders.has_value());
    ManholeDetails m;
    EXPECT_FALSE(m.mhMeasureToCenter);
    EXPECT_EQ(m.mhDatumTopBase, 0.0);
}

namespace fluvanta {
namespace {

TEST(CopyPipeDetails, CopiesTheDefinitionFieldsButNotNotesMaterialsOrExtras) {
    PipeDetails src;
    src.ID = "P300";
    src.pBedDepth = 0.1;
    src.pBedType = "granular";
    src.pCADlayer = "FOUL";
    src.pClassType = "Foul";
    src.pColor = 0x00336699;
    src.pDeepDepth = 0.9;
    src.pDepthSurround = 0.3;
    src.pFeature = "DASH";
    src.pInternalDia = 0.3;
    src.pRadius = 2.5;
    src.pRoughCoeff = 0.6;
    src.pShallowDepth = 0.7;
    src.pWallWidth = 0.05;
    src.pDepthAboveBedtop = 0.15;
    src.pNotes = "concrete surround at road crossings";
    src.pBedtopMaterial = "type 1";
    src.pSurroundMaterial = "pea gravel";
    src.pExtraColumns = std::vector<std::string>{"", "x"};

    std::shared_ptr<PipeDetails> made;
    CopyPipeDetails(&src, made);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ID, "P300");
    EXPECT_EQ(made->pBedType, "granular");
    EXPECT_EQ(made->pCADlayer, "FOUL");
    EXPECT_EQ(made->pClassType, "Foul");
    EXPECT_EQ(made->pColor, 0x00336699);
    EXPECT_EQ(made->pFeature, "DASH");
    const double got[] = {made->pBedDepth, made->pDeepDepth, made->pDepthSurround, made->pInternalDia,
                          made->pRadius, made->pRoughCoeff, made->pShallowDepth, made->pWallWidth,
                          made->pDepthAboveBedtop};
    const double want[] = {0.1, 0.9, 0.3, 0.3, 2.5, 0.6, 0.7, 0.05, 0.15};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(got[k], want[k]) << k;
    EXPECT_EQ(made->pNotes, "");
    EXPECT_EQ(made->pBedtopMaterial, "");
    EXPECT_EQ(made->pSurroundMaterial, "");
    EXPECT_FALSE(made->pExtraColumns);

    auto existing = std::make_shared<PipeDetails>();
    existing->pNotes = "own notes";
    CopyPipeDetails(&src, existing);
    EXPECT_EQ(existing->pNotes, "own notes");
    EXPECT_EQ(existing->ID, "P300");
    src.ID = "changed";
    EXPECT_EQ(existing->ID, "P300");

    std::shared_ptr<PipeDetails> none;
    CopyPipeDetails(nullptr, none);
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace fluvanta
