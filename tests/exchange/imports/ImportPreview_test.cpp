#include "exchange/imports/ImportPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/ProjectSettings.h"
#include "exchange/imports/ImportViewer.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(ImportPreview, FitsToThePointsAndColoursTheSelection) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("pts.csv");
    test::writeFileBytes(f, "A,400000,200000\r\nB,400100,200050\r\nC,400200,200100\r\n");
    ImportViewer v;
    v.LoadFile(f);
    v.selectRows(2, 2);
    RecordingCanvas pic;
    EXPECT_EQ(DrawPreview(pic, v, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38), 3);
    // Every redraw starts from a clear picture.
    ASSERT_FALSE(pic.primitives().empty());
    EXPECT_EQ(pic.primitives().front().kind, Primitive::Clear);
    EXPECT_LE(pic.ScaleLeft(), 400000 - 10);
    EXPECT_LT(pic.ScaleHeight(), 0);
    bool red = false, blue = false;
    for (const auto& p : pic.primitives()) {
        red = red || p.pen.colour == 255;
        blue = blue || p.pen.colour == 16711680;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    // A window around the first point only.
    pic.clearRecord();
    EXPECT_EQ(DrawPreview(pic, v, 399990, 199990, 400010, 200010), 1);
    ASSERT_FALSE(pic.primitives().empty());
    EXPECT_EQ(pic.primitives().front().kind, Primitive::Clear);
    gProjectFolder.clear();
}

// A survey file's title and heading lines hold no coordinates: the view is
// fitted to the surveyed points alone, which then spread over the preview.
TEST(ImportPreview, FitsToTheSurveyedPointsNotTheTitleLines) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("Manhole survey.csv");
    test::writeFileBytes(f, "Manhole survey, Site 2 (OSGB36, m)\r\nID,Easting,Northing\r\n"
                            "SV01,400300.000,200110.000\r\nSV02,400320.000,200135.000\r\n"
                            "SV03,400335.000,200160.000\r\n");
    ImportViewer v;
    v.LoadFile(f);
    ASSERT_EQ(v.rowCount(), 5);
    RecordingCanvas pic;
    EXPECT_EQ(DrawPreview(pic, v, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38), 3);
    EXPECT_GT(pic.ScaleLeft(), 400300 - 50);
    EXPECT_LT(pic.ScaleLeft() + pic.ScaleWidth() - 400335, 60);
    double x0, y0, z0, x1, y1, z1;
    ASSERT_TRUE(v.pointExtents(x0, y0, z0, x1, y1, z1));
    EXPECT_EQ(x0, 400300);
    EXPECT_EQ(y0, 200110);
    gProjectFolder.clear();
}

// Fitted to points from x 100 to 200 and y 50 to 150, the window handed on
// is widened by a twentieth of the extent on the low side and a twentieth of
// the widened extent on the high side: x 95 to 205.25, y 45 to 155.25. The
// picture keeps its shape, so the window is centred on (150.125, 100.125)
// and is 110.25 across in its narrower direction.
TEST(ImportPreview, TheFitWidensTheExtentsOfThePoints) {
    test::TempDir dir;
    gProjectFolder = dir.path().string();
    const std::string f = dir.file("square.csv");
    test::writeFileBytes(f, "MH01,100,50\r\nMH02,200,150\r\nMH03,150,100\r\n");
    ImportViewer v;
    v.LoadFile(f);
    RecordingCanvas pic;
    EXPECT_EQ(DrawPreview(pic, v, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38), 3);
    EXPECT_NEAR(pic.ScaleLeft() + pic.ScaleWidth() / 2, 150.125, 1e-9);
    EXPECT_NEAR(pic.ScaleTop() + pic.ScaleHeight() / 2, 100.125, 1e-9);
    EXPECT_NEAR(std::min(std::fabs(pic.ScaleWidth()), std::fabs(pic.ScaleHeight())), 110.25, 1e-9);
    EXPECT_LT(pic.ScaleHeight(), 0);
    // A window given the wrong way round is fitted the right way round.
    EXPECT_EQ(DrawPreview(pic, v, 210, 160, 140, 90), 2);
    EXPECT_NEAR(pic.ScaleLeft() + pic.ScaleWidth() / 2, 175, 1e-9);
    EXPECT_NEAR(pic.ScaleTop() + pic.ScaleHeight() / 2, 125, 1e-9);
    // Keeping the view: the same window, the same two points.
    EXPECT_EQ(DrawPreview(pic, v, kPreviewKeepView, 0, 0, 0), 2);
    EXPECT_NEAR(pic.ScaleLeft() + pic.ScaleWidth() / 2, 175, 1e-9);
    // A file of headings alone has no point to fit to: nothing is drawn and
    // the view stays.
    test::writeFileBytes(f, "Manhole survey\r\nID,Easting,Northing\r\n");
    v.LoadFile(f);
    EXPECT_EQ(DrawPreview(pic, v, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38), 0);
    EXPECT_NEAR(pic.ScaleLeft() + pic.ScaleWidth() / 2, 175, 1e-9);
    // A single surveyed point spans no area to fit to: the preview falls
    // back to its own scale, from its top left corner, where the point lies
    // far outside.
    test::writeFileBytes(f, "MH01,400100.000,200050.000\r\n");
    v.LoadFile(f);
    EXPECT_EQ(DrawPreview(pic, v, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38), 0);
    EXPECT_EQ(pic.ScaleLeft(), 0);
    EXPECT_EQ(pic.ScaleTop(), 0);
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta
