#include "exchange/geotags/GeotagAtPoint.h"

#include <gtest/gtest.h>

#include "exchange/geotags/ExifPictures.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

class PinAtPoint : public ::testing::Test {
protected:
    void SetUp() override { plan.Scale(412000, 286500, 412500, 286000); }
    GeoRefPin2& add(double e, double n, const std::string& name) {
        GeoRefPin2 p;
        p.east = e;
        p.north = n;
        p.Name = name;
        p.path = dir.path().string();
        p.picLeftWC = e - 8;
        p.picTopWC = n + 16;
        p.picWidthWC = 16;
        p.picHeightWC = 16;
        test::writeFileBytes(GeotagPinFile(p), "x");
        pins.add(p);
        return *pins.item(pins.count());
    }
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    RecordingCanvas plan;
    GeotagPinList pins;
};

TEST_F(PinAtPoint, NearestInViewWhateverTheDistanceFirstOfEquals) {
    add(412100, 286100, "far.jpg");
    add(412501, 286100, "just outside.jpg");
    add(412300, 286300, "a.jpg");
    add(412300, 286300, "b.jpg");
    EXPECT_EQ(NearestGeotagInView(pins, plan, 412499, 286100)->Name, "a.jpg");
    EXPECT_EQ(NearestGeotagInView(pins, plan, 412000, 286000)->Name, "far.jpg");
    // The distance is to the pin's own position, not to its offset icon.
    pins.item(1)->east_offset = 390;
    EXPECT_EQ(NearestGeotagInView(pins, plan, 412490, 286100)->Name, "a.jpg");
}

TEST_F(PinAtPoint, FramesTheChosenPinOrReportsItsMissingFile) {
    add(412100, 286100, "MH1.jpg");
    PlanRect framed;
    // The plan in its reversible pen (a rubber band was being drawn): the
    // frame is drawn over it as it is, and the pen comes back afterwards.
    plan.setDrawMode(vbNotXorPen);
    const std::string file = ShowGeotagAtPoint(plan, pins, 412110, 286110, &framed);
    EXPECT_EQ(file, dir.file("MH1.jpg"));
    ASSERT_EQ(plan.primitives().size(), 4u);
    EXPECT_EQ(plan.primitives()[0].pen.colour, kPinFrameColour);
    EXPECT_EQ(plan.primitives()[0].pen.width, 3);
    for (const Primitive& p : plan.primitives()) EXPECT_EQ(p.drawMode, vbCopyPen);
    EXPECT_EQ(plan.DrawMode(), vbNotXorPen);
    plan.setDrawMode(vbCopyPen);
    EXPECT_EQ(plan.DrawWidth(), 1);
    // The icon's box as the plan drew it: 16 units square, standing on the pin.
    EXPECT_EQ(framed.left, 412092);
    EXPECT_EQ(framed.right, 412108);
    EXPECT_EQ(framed.top, 286116);
    EXPECT_EQ(framed.bottom, 286100);
    EXPECT_EQ(plan.primitives()[0].world[0], (PointD{412092, 286116}));  // the top side first
    EXPECT_EQ(plan.primitives()[0].world[1], (PointD{412108, 286116}));
    plan.clearRecord();
    std::filesystem::remove(file);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(ShowGeotagAtPoint(plan, pins, 412110, 286110), "");
    EXPECT_EQ(ui.boxes().back().title, "Missing file");
    EXPECT_EQ(ui.boxes().back().text, "File reference invalid or missing.\n" + file);
    EXPECT_TRUE(plan.primitives().empty());
    // Nothing in view: nothing at all.
    GeotagPinList none;
    EXPECT_EQ(ShowGeotagAtPoint(plan, none, 0, 0), "");
    plan.Scale(0, 100, 100, 0);
    EXPECT_EQ(ShowGeotagAtPoint(plan, pins, 0, 0), "");
    EXPECT_EQ(ui.boxes().size(), 1u);
}

// A pin kept with its file name alone (no folder) names a file beside its
// library: it is found there and framed.
TEST_F(PinAtPoint, APinWithoutAFolderIsFoundBesideItsLibrary) {
    GeoRefPin2& p = add(412100, 286100, "MH1.jpg");
    p.path.clear();
    gGeotagLibraryFolder = dir.path().string() + "/";
    EXPECT_EQ(ShowGeotagAtPoint(plan, pins, 412110, 286110), "MH1.jpg");
    EXPECT_EQ(plan.primitives().size(), 4u);
    EXPECT_TRUE(ui.boxes().empty());
    gGeotagLibraryFolder.clear();
}

TEST(GeopinProperties, FormatExifValue) {
    struct Case {
        const char* name;
        const char* value;
        const char* shown;
    };
    for (const Case& c : {Case{"DateTimeOriginal", "2024:05:17 10:22:33", "2024/05/17 10:22:33"},
                          Case{"GPSDateStamp", "2024:05:17", "2024:05:17"}, Case{"ExposureTime", "1/250", "1/250"},
                          Case{"FNumber", "28/10", "2.800"}, Case{"FocalLength", "50/1", "50.000"},
                          Case{"FNumber", "28/0", "0.000"},
                          // Seconds kept to hundredths are 33.25 s, not 3325.
                          Case{"GPSTimeStamp", "10/1,22/1,3325/100", "10:22:33.25"},
                          Case{"GPSTimeStamp", "9/1,5/1,12000/1000", "9:5:12"},
                          Case{"GPSLatitude", "51/1,3044/100,0/1", "51 30' 26.4\""},
                          Case{"GPSLatitude", "51/1,30/1,2634/100", "51 30' 26.34\""},
                          Case{"GPSLongitude", "0/1,7/1,3900/100", "0 7' 39\""},
                          Case{"GPSLongitude", "0/0,0/0,0/0", "0 0' 0\""},
                          // Fewer parts, or a part without its denominator.
                          Case{"GPSLatitude", "51/1,3044/100", "51 30' 26.4\""},
                          Case{"GPSLatitude", "51/1,30,0/1", "51 30' 0\""},
                          Case{"GPSTimeStamp", "14/1,22/1", "14:22"},
                          Case{"GPSTimeStamp", "14/1,22/1,5/1,9/1", "14:22:5"},  // three at most
                          Case{"GPSDestLatitude", "1/1,2/1,3/1", "1/1,2/1,3/1"}, Case{"Make", "Fluvanta", "Fluvanta"}})
        EXPECT_EQ(FormatExifValue(c.name, c.value), c.shown) << c.name << " " << c.value;
}

TEST(GeopinProperties, RowsLeaveOutThePointersAndNuls) {
    test::TempDir dir;
    const std::string file = dir.file("MH1.jpg");
    test::writeFileBytes(file, test::sitePhoto(true));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& r : GeopinPropertyRows(file)) rows.emplace_back(r.name, r.value);
    // Every tag of the photo in the order it holds them, from the first to
    // the last, without the two directory pointers.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Make", "Fluvanta Cam"},
        {"Orientation", "1"},
        {"XResolution", "72.000"},
        {"DateTime", "2019/03/05 14:22:10"},
        {"XResolution", "72.000"},
        {"JPEGInterchangeFormat", "1234"},
        {"DateTimeOriginal", "2019/03/05 14:22:10"},
        {"ExposureBiasValue", "-0.333"},
        {"ExifVersion", "0220"},
        {"", "Lens 18-55mm"},
        {"GPSVersionID", "02020000"},
        {"GPSLatitudeRef", "S"},
        {"GPSLatitude", "51 30' 12.34\""},
        {"GPSLongitudeRef", "W"},
        {"GPSLongitude", "0 7' 39\""},
        {"GPSAltitudeRef", "01000000"},
        {"GPSAltitude", "123.450"}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(GeopinPropertyRows(dir.file("none.jpg")).empty());
}

}  // namespace
}  // namespace fluvanta
