// The report text styles from a "STYLES" section, and the plan's font.
#include <gtest/gtest.h>

#include "app/startup/ReportStyles.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {
class ReportStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        ResetProfileState();
        file = dir.file("kyr.ini");
    }
    TempDir dir;
    std::string file;
};
}  // namespace

TEST_F(ReportStylesTest, WithoutASectionTheStylesStayEmpty) {
    ReadReportStyles(file, "Arial");
    for (int i = 0; i < kReportStyleCount; ++i) {
        EXPECT_EQ(gReportFontNames[i], "");
        EXPECT_EQ(gReportFontSizes[i], 0);
    }
}

TEST_F(ReportStylesTest, FieldsReplaceTheCurrentValuesWithFallbacks) {
    SetProfileValue(file, "STYLES", "Title", ",12");
    SetProfileValue(file, "STYLES", "Heading", "Times New Roman,14,-1,0");
    SetProfileValue(file, "STYLES", "Report", "Courier");
    SetProfileValue(file, "STYLES", "Caption", "Arial,0,1");
    SetProfileValue(file, "STYLES", "Footer", "   ");
    gReportFontBold[2] = true;
    gReportFontNames[4] = "Kept";
    ReadReportStyles(file, "Plan Font");
    EXPECT_EQ(gReportFontNames[0], "Plan Font");  // empty name: the default font
    EXPECT_EQ(gReportFontSizes[0], 12);
    EXPECT_EQ(gReportFontNames[1], "Times New Roman");
    EXPECT_TRUE(gReportFontBold[1]);
    EXPECT_FALSE(gReportFontItalic[1]);
    EXPECT_EQ(gReportFontNames[2], "Courier");
    EXPECT_EQ(gReportFontSizes[2], 10);  // only a name: size 0 becomes 10
    EXPECT_TRUE(gReportFontBold[2]);     // flags kept
    EXPECT_EQ(gReportFontSizes[3], 10);
    EXPECT_TRUE(gReportFontBold[3]);
    EXPECT_EQ(gReportFontNames[4], "Kept");  // blanks only: absent
}

TEST_F(ReportStylesTest, FlagsRoundHalvesToEven) {
    SetProfileValue(file, "STYLES", "Title", "Arial,10,0.5,1.5");
    ReadReportStyles(file, "Arial");
    EXPECT_FALSE(gReportFontBold[0]);
    EXPECT_TRUE(gReportFontItalic[0]);
}

// A size too large for a Single (above 3.4E+38) is no size: the style keeps
// the one it had (10 when it had none), and its flags are still read.
TEST_F(ReportStylesTest, ASizeBeyondASinglesRangeKeepsTheSizeHeld) {
    SetProfileValue(file, "STYLES", "Title", "Arial,1E+39,1,0");
    SetProfileValue(file, "STYLES", "Heading", "Arial,-1E+39,0,1");
    SetProfileValue(file, "STYLES", "Report", "Arial,3E+38");
    gReportFontSizes[0] = 12;
    ReadReportStyles(file, "Arial");
    EXPECT_EQ(gReportFontSizes[0], 12);
    EXPECT_TRUE(gReportFontBold[0]);
    EXPECT_EQ(gReportFontSizes[1], 10);
    EXPECT_TRUE(gReportFontItalic[1]);
    EXPECT_EQ(gReportFontSizes[2], 3E+38f);  // large, but a Single
}

TEST_F(ReportStylesTest, NothingIsReadWithoutADefaultFont) {
    SetProfileValue(file, "STYLES", "Title", "Arial,10,1,1");
    ReadReportStyles(file, "");
    EXPECT_EQ(gReportFontNames[0], "");
}

TEST_F(ReportStylesTest, ThePlanTakesTheCaptionStyleAndSkipsWhatItRefuses) {
    RecordingCanvas plan;
    plan.setFontName("MS Sans Serif");
    plan.setFontSize(8);
    gReportFontNames[rsCaption] = "Arial";
    gReportFontSizes[rsCaption] = 0;
    gReportFontBold[rsCaption] = true;
    ApplyPlanFont(plan);
    EXPECT_EQ(plan.FontName(), "Arial");
    EXPECT_DOUBLE_EQ(plan.FontSize(), 8);  // a size of 0 is refused
    EXPECT_TRUE(plan.FontBold());
    EXPECT_FALSE(plan.FontItalic());
    gReportFontSizes[rsCaption] = 12;
    ApplyPlanFont(plan);
    EXPECT_DOUBLE_EQ(plan.FontSize(), 12);
    gReportFontSizes[rsCaption] = 1;  // any size above 0 is one the picture takes
    ApplyPlanFont(plan);
    EXPECT_DOUBLE_EQ(plan.FontSize(), 1);
}
