#include "exchange/geotags/forms/ShowGeopinProperties.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include "exchange/geotags/ExifPictures.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(GeopinPropertiesForm, ListsTheTagsAndMovesTheFrame) {
    InstallGeotagModule();
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    RecordingCanvas plan;
    plan.Scale(412000, 286500, 412500, 286000);
    for (const char* name : {"MH1.jpg", "MH2.jpg"}) {
        GeoRefPin2 p;
        p.Name = name;
        p.path = dir.path().string();
        p.east = name[2] == '1' ? 412100 : 413000;  // MH2 lies outside the view
        p.north = 286100;
        p.picLeftWC = p.east - 8;
        p.picTopWC = 286116;
        p.picWidthWC = p.picHeightWC = 16;
        test::writeFileBytes(GeotagPinFile(p), test::sitePhoto(true));
        gGeotagPins().add(p);
    }
    {
        forms::ShowGeopinProperties w(nullptr, [&] { return &plan; }, [] {});
        w.fName = dir.file("MH1.jpg");
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), "GeoPin Properties");
        EXPECT_EQ(w.cboFiles->count(), 2);
        EXPECT_EQ(w.cboFiles->currentIndex(), 0);
        ASSERT_GT(w.geopinProp->topLevelItemCount(), 10);
        EXPECT_EQ(w.geopinProp->topLevelItem(0)->text(0), "Make");
        bool lat = false;
        for (int i = 0; i < w.geopinProp->topLevelItemCount(); ++i)
            if (w.geopinProp->topLevelItem(i)->text(0) == "GPSLatitude") {
                EXPECT_EQ(w.geopinProp->topLevelItem(i)->text(1), "51 30' 12.34\"");
                lat = true;
            }
        EXPECT_TRUE(lat);
        w.grab().save(QString::fromStdString(test::screenshotPath(dir, "geopin-properties.png")));
        plan.clearRecord();
        w.chooseFile(1);  // outside the view: the old frame goes, no new one
        ASSERT_EQ(plan.primitives().size(), 4u);
        EXPECT_EQ(plan.primitives()[0].pen.colour, kPinUnframeColour);
        w.close();
    }
    RemoveGeotagModule();
}

}  // namespace
}  // namespace fluvanta
