#include "exchange/imports/ImportPreview.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fluvanta
