// The small routines of the support module and the library definition
// lookups.
#include <gtest/gtest.h>

#include "app/LibraryDefinitions.h"
#include "app/SupportRoutines.h"
#include "common/geometry/PointOnPipeLine.h"
#include "network/library/DefinitionCollections.h"

using namespace fluvanta;

TEST(SupportRoutinesTest, FlagsAsOneAndZero) {
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    EXPECT_TRUE(IntToBool(-1));
    EXPECT_TRUE(IntToBool(2));
    EXPECT_FALSE(IntToBool(0));
}

TEST(SupportRoutinesTest, FindInStringArray) {
    const std::vector<std::string> names = {"Text", "Points", "Contours", "Roads"};
    EXPECT_EQ(FindInStringArray("points", names, 2, 0), 1);
    EXPECT_EQ(FindInStringArray("Roads", names, 2, 0), -1);  // beyond the last index asked
    EXPECT_EQ(FindInStringArray("Roads", names, 3, 0), 3);
    EXPECT_EQ(FindInStringArray("Text", names, 3, 1), -1);   // before the first index asked
    EXPECT_EQ(FindInStringArray("Text", names, 99, -5), 0);  // clipped to the array
    EXPECT_EQ(FindInStringArray("", names, 3, 0), -1);
    EXPECT_EQ(FindInStringArray("Rivers", names, 99, 0), -1);  // not there, the last index clipped
}

TEST(SupportRoutinesTest, SortStringArrayLeavesElementZero) {
    std::vector<std::string> a = {"", "b", "A", "c"};
    SortStringArray(a);
    EXPECT_EQ(a, (std::vector<std::string>{"", "A", "b", "c"}));
    std::vector<std::string> b = {"zero", "Foul", "storm", "FOUL", "Combined"};
    SortStringArray(b);
    EXPECT_EQ(b[0], "zero");
    EXPECT_EQ(b[1], "Combined");
    EXPECT_EQ(b[4], "storm");
    // Names equal but for their case keep their order: only a greater one
    // moves down.
    std::vector<std::string> c = {"", "B", "b"};
    SortStringArray(c);
    EXPECT_EQ(c, (std::vector<std::string>{"", "B", "b"}));
    std::vector<std::string> none;
    SortStringArray(none);
    EXPECT_TRUE(none.empty());
}

TEST(SupportRoutinesTest, PointWithinSegment) {
    const struct {
        double pe, pn;
        bool within;
        double distance;
    } cases[] = {{4, 0, true, 4},   {12, 0, false, 12}, {-3, 0, false, -3},
                 {10, 0, true, 10}, {0, 0, true, 0},    {5, 0, true, 5}};
    for (const auto& c : cases) {
        bool within = !c.within;
        double d = -1e9;
        PointWithinSegment(0, 0, 10, 0, c.pe, c.pn, within, d);
        EXPECT_EQ(within, c.within) << c.pe;
        EXPECT_DOUBLE_EQ(d, c.distance) << c.pe;
    }
}

TEST(SupportRoutinesTest, PointWithinSegmentAtSurveyCoordinatesWithRounding) {
    // A point computed on a slanting line just beyond its end: the bearings
    // from it to the two ends differ in their last digits, yet it lies
    // beyond B.
    const double ae = 400123.456, an = 300654.321, be = 400163.456, bn = 300684.321;
    const double t = 1.0000000001;  // a hair beyond B
    const double pe = ae + (be - ae) * t, pn = an + (bn - an) * t;
    bool within = true;
    double d = 0;
    PointWithinSegment(ae, an, be, bn, pe, pn, within, d);
    EXPECT_FALSE(within);
    EXPECT_NEAR(d, 50, 1e-6);
    const double pe2 = ae + (be - ae) * 0.3, pn2 = an + (bn - an) * 0.3;
    PointWithinSegment(ae, an, be, bn, pe2, pn2, within, d);
    EXPECT_TRUE(within);
    EXPECT_NEAR(d, 15, 1e-9);
}

namespace {
class LibraryDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "Foul";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        mh.mhMeasureToCenter = true;
        ManholeDetails twin = mh;
        twin.ID = "mh1200";
        twin.mhLength = 9;
        PipeDetails pipe;
        pipe.ID = "FD_0150G";
        pipe.pInternalDia = 0.15;
        pipe.pRoughCoeff = 0.6;
        pipe.pSurroundMaterial = "Type 1";
        CoverDetails cover;
        cover.ID = "D400";
        cover.cvShape = "circle";
        cover.cvLength = 0.6;
        ManholeDetails empty;
        empty.ID = "";
        ReplaceDefinitionCollections({mh, twin, empty}, {pipe}, {cover}, {});
    }
    void TearDown() override { ResetDefinitionCollections(); }
};
}  // namespace

TEST_F(LibraryDefinitionsTest, FoundWithoutRegardToCaseFirstOneWins) {
    ManholeDefinition m;
    ASSERT_TRUE(GetManholeDefinition("mh1200", m));
    EXPECT_EQ(m.classType, "Foul");
    EXPECT_DOUBLE_EQ(m.length, 1.2);
    EXPECT_TRUE(m.measureToCentre);
    PipeDefinition p;
    ASSERT_TRUE(GetPipeDefinition("fd_0150g", p));
    EXPECT_DOUBLE_EQ(p.internalDiameter, 0.15);
    EXPECT_DOUBLE_EQ(p.roughnessCoefficient, 0.6);
    EXPECT_EQ(p.surroundMaterial, "Type 1");
    CoverDefinition c;
    ASSERT_TRUE(GetCoverDefinition("d400", c));
    EXPECT_EQ(c.shape, "circle");
}

TEST_F(LibraryDefinitionsTest, MissingOrEmptyIdsLeaveTheArguments) {
    ManholeDefinition m;
    m.classType = "kept";
    EXPECT_FALSE(GetManholeDefinition("", m));  // even though an empty ID exists
    EXPECT_FALSE(GetManholeDefinition("MH9", m));
    EXPECT_EQ(m.classType, "kept");
    PipeDefinition p;
    EXPECT_FALSE(GetPipeDefinition("NONE", p));
    CoverDefinition c;
    EXPECT_FALSE(GetCoverDefinition("", c));
}

// Every field of a definition reaches its own place: a library row whose
// values all differ (an S1c_1350-like chamber, an FW_0225b-like pipe, a
// D400 cover), read back field by field.
TEST(LibraryDefinitionsFields, EveryFieldComesBackInItsPlace) {
    ManholeDetails mh;
    mh.ID = "S1c_1350";
    mh.mhClassType = "storm";
    mh.mhLength = 1.35;
    mh.mhWidth = 0.975;
    mh.mhWallWidth = 0.095;
    mh.mhCADlayer = "DRAIN-CHAMBERS";
    mh.mhColor = 12615680;
    mh.mhFeature = "Inspection";
    mh.mhFirstRingDim = 0.22;
    mh.mhTopBaseDim = 0.245;
    mh.mhBaseDepth = 0.15;
    mh.mhMeasureToCenter = true;
    mh.mhNotes = "shallow IC";
    PipeDetails pipe;
    pipe.ID = "FW_0225b";
    pipe.pClassType = "foul";
    pipe.pInternalDia = 0.225;
    pipe.pWallWidth = 0.025;
    pipe.pShallowDepth = 0.575;
    pipe.pDeepDepth = 0.875;
    pipe.pBedDepth = 0.1;
    pipe.pCADlayer = "DRAIN-FOUL";
    pipe.pColor = 255;
    pipe.pFeature = "DASH";
    pipe.pDepthSurround = 0.44;
    pipe.pDepthAboveBedtop = 0.14;
    pipe.pRoughCoeff = 0.6;
    pipe.pBedType = "granular SHW 503.3(i)";
    pipe.pBedtopMaterial = "sand SHW 503.3(ii)";
    pipe.pSurroundMaterial = "class 8 SHW 503.3(iv)";
    pipe.pNotes = "check cover";
    CoverDetails cover;
    cover.ID = "D400";
    cover.cvShape = "rectangle";
    cover.cvLength = 0.675;
    cover.cvWidth = 0.6;
    cover.cvDepth = 0.1;
    cover.cvNote = "BS EN124 class";
    ReplaceDefinitionCollections({mh}, {pipe}, {cover}, {});

    ManholeDefinition m;
    ASSERT_TRUE(GetManholeDefinition("S1C_1350", m));
    EXPECT_EQ(m.classType, "storm");
    EXPECT_DOUBLE_EQ(m.length, 1.35);
    EXPECT_DOUBLE_EQ(m.width, 0.975);
    EXPECT_DOUBLE_EQ(m.wallWidth, 0.095);
    EXPECT_EQ(m.cadLayer, "DRAIN-CHAMBERS");
    EXPECT_EQ(m.colour, 12615680);
    EXPECT_EQ(m.feature, "Inspection");
    EXPECT_DOUBLE_EQ(m.firstRingDim, 0.22);
    EXPECT_DOUBLE_EQ(m.topBaseDim, 0.245);
    EXPECT_DOUBLE_EQ(m.baseDepth, 0.15);
    EXPECT_TRUE(m.measureToCentre);
    EXPECT_EQ(m.notes, "shallow IC");

    PipeDefinition p;
    ASSERT_TRUE(GetPipeDefinition("fw_0225B", p));
    EXPECT_EQ(p.classType, "foul");
    EXPECT_DOUBLE_EQ(p.internalDiameter, 0.225);
    EXPECT_DOUBLE_EQ(p.wallWidth, 0.025);
    EXPECT_DOUBLE_EQ(p.shallowDepth, 0.575);
    EXPECT_DOUBLE_EQ(p.deepDepth, 0.875);
    EXPECT_DOUBLE_EQ(p.bedDepth, 0.1);
    EXPECT_EQ(p.cadLayer, "DRAIN-FOUL");
    EXPECT_EQ(p.colour, 255);
    EXPECT_EQ(p.feature, "DASH");
    EXPECT_DOUBLE_EQ(p.depthSurround, 0.44);
    EXPECT_DOUBLE_EQ(p.depthAboveBedtop, 0.14);
    EXPECT_DOUBLE_EQ(p.roughnessCoefficient, 0.6);
    EXPECT_EQ(p.bedType, "granular SHW 503.3(i)");
    EXPECT_EQ(p.bedtopMaterial, "sand SHW 503.3(ii)");
    EXPECT_EQ(p.surroundMaterial, "class 8 SHW 503.3(iv)");
    EXPECT_EQ(p.notes, "check cover");

    CoverDefinition c;
    ASSERT_TRUE(GetCoverDefinition("d400", c));
    EXPECT_EQ(c.shape, "rectangle");
    EXPECT_DOUBLE_EQ(c.length, 0.675);
    EXPECT_DOUBLE_EQ(c.width, 0.6);
    EXPECT_DOUBLE_EQ(c.depth, 0.1);
    EXPECT_EQ(c.note, "BS EN124 class");
    ResetDefinitionCollections();
}
