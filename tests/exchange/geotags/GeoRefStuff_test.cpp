#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/GeotagAtPoint.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "exchange/geotags/ExifReader.h"
#include "exchange/geotags/GeotagIcons.h"
#include "plan/drawing/PlanLayers.h"
#include "printing/plan/PlanPage.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

std::string pinLine(const std::string& name, const std::string& east, const std::string& north,
                    const std::string& icon = "redcam") {
    return "\"" + name + "\",\"/site/photos/\",\"2019:03:05 14:22:10\",\"" + icon + "\",\"255\",\"" + east +
           "\",\"" + north + "\",\"52.5\",\"0\",\"0\",\"0\",\"\",\"\",\"\",\"\"";
}

class GeotagCollection : public ::testing::Test {
protected:
    void SetUp() override { InstallGeotagModule(); }
    void TearDown() override { RemoveGeotagModule(); }

    std::string network(const std::string& lib) {
        const std::string file = dir.file("SITE.PVX");
        test::writeFileBytes(file, "[OPTIONS]\r\nunits=m\r\n[GEOTAG LIB]\r\nlib=" + lib + "\r\ndefaultColour=redcam\r\n");
        return file;
    }
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(GeotagCollection, ReadsTheLinkedLibraryInOrder) {
    const std::string lib = dir.file("Site Photos.JQV");
    test::writeFileBytes(lib, pinLine("MH1.jpg", "412000", "286000") + "\r\n\r\n" + pinLine("MH2.jpg", "412050", "286010") +
                                  "\r\n");
    GeotagPinList& pins = gGeotagPins();
    pins.add(GeoRefPin2{});  // replaced, not kept
    EXPECT_TRUE(geoRefStuff::ReadPRS(network(lib), pins));
    ASSERT_EQ(pins.count(), 2);
    EXPECT_EQ(pins.item(1)->Name, "MH1.jpg");
    EXPECT_EQ(pins.item(2)->east, 412050);
    GeotagPinInfo info;
    ASSERT_TRUE(geotagPins().pinAt(2, info));
    EXPECT_EQ(info.Name, "MH2.jpg");
    EXPECT_EQ(info.Level, 52.5);
    EXPECT_EQ(info.Colour, 255);
    EXPECT_FALSE(geotagPins().pinAt(3, info));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(GeotagCollection, LibraryPathFoundWhateverItsStoredCase) {
    const std::string lib = dir.file("Site Photos.JQV");
    test::writeFileBytes(lib, pinLine("MH1.jpg", "412000", "286000") + "\r\n");
    std::string stored = lib;
    stored.replace(stored.size() - 15, 15, "SITE PHOTOS.jqv");
    EXPECT_TRUE(geoRefStuff::ReadPRS(network(stored), gGeotagPins()));
    EXPECT_EQ(gGeotagPins().count(), 1);
}

TEST_F(GeotagCollection, ABadLineIsReportedAndTheOthersLoad) {
    const std::string lib = dir.file("site.JQV");
    std::string bad = pinLine("MH3.jpg", "east", "286000");
    bad.replace(bad.find("/site/photos/"), 13, "/bad/folder/");
    test::writeFileBytes(lib, pinLine("MH1.jpg", "1", "2") + "\r\n" + pinLine("MH2.jpg", "3", "4") + "\r\n" + bad + "\r\n" +
                                  pinLine("MH4.jpg", "5", "6") + "\r\n");
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(geoRefStuff::ReadPRS(network(lib), gGeotagPins()));
    ASSERT_EQ(gGeotagPins().count(), 3);
    EXPECT_EQ(gGeotagPins().item(3)->Name, "MH4.jpg");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error reading file");
    EXPECT_EQ(ui.boxes()[0].text, "Error reading Georef Manager data from ini file, item /bad/folder/");
}

// A library whose copy stopped inside the last pin's first attribute: that
// pin is reported and dropped, not loaded with a stray quote in its text.
TEST_F(GeotagCollection, ALibraryCutShortReportsItsLastLine) {
    const std::string lib = dir.file("site.JQV");
    std::string last = pinLine("MH2.jpg", "412050", "286010");
    last.replace(last.find(",\"\",\"\",\"\",\"\""), std::string::npos, ",\"lid crac");
    test::writeFileBytes(lib, pinLine("MH1.jpg", "412000", "286000") + "\r\n" + last);
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(geoRefStuff::ReadPRS(network(lib), gGeotagPins()));
    ASSERT_EQ(gGeotagPins().count(), 1);
    EXPECT_EQ(gGeotagPins().item(1)->Name, "MH1.jpg");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Error reading Georef Manager data from ini file, item /site/photos/");
}

// A library whose copy stopped just after a field's closing quote: its last
// line has no line end, and when it lacks any of the 11 fixed fields or the
// one attribute every written line has, that pin is reported and dropped,
// not loaded without its position, offsets or arrow. A last line with all
// its fields, or a short line that does end, still loads.
TEST_F(GeotagCollection, ALastLineCutAfterAFieldIsReportedWhenItLacksFields) {
    const std::string lib = dir.file("site.JQV");
    const std::string second = pinLine("MH2.jpg", "412050", "286010");
    const std::vector<std::string> fields = SplitGeotagLine(second);
    auto firstFields = [&](std::size_t n) {
        std::string line;
        for (std::size_t i = 0; i < n; ++i) line += (i ? "," : "") + QuoteGeotagField(fields[i]);
        return line;
    };
    struct Case {
        std::string tail;
        int pins;
    };
    const Case cases[] = {
        {firstFields(2), 1},              // cut after the folder
        {firstFields(7), 1},              // after the northing
        {firstFields(11), 1},             // after the arrow flag
        {firstFields(11) + ",", 1},       // after the comma that follows it
        {firstFields(12), 2},             // the first attribute: as whole as any line
        {second, 2},                      // every field, no line end
        {firstFields(2) + "\r\n", 2},  // a short line that ends
    };
    for (const Case& c : cases) {
        test::writeFileBytes(lib, pinLine("MH1.jpg", "412000", "286000") + "\r\n" + c.tail);
        ScriptedUi answers;
        UiOverride use{answers};
        answers.pushAnswer(vbOK);
        EXPECT_TRUE(geoRefStuff::ReadPRS(network(lib), gGeotagPins())) << c.tail;
        ASSERT_EQ(gGeotagPins().count(), c.pins) << c.tail;
        EXPECT_EQ(gGeotagPins().item(1)->Name, "MH1.jpg");
        if (c.pins == 2) {
            EXPECT_EQ(gGeotagPins().item(2)->Name, "MH2.jpg");
            EXPECT_TRUE(answers.boxes().empty()) << c.tail;
        } else {
            ASSERT_EQ(answers.boxes().size(), 1u) << c.tail;
            EXPECT_EQ(answers.boxes()[0].text, "Error reading Georef Manager data from ini file, item /site/photos/");
        }
    }
    // A library of one line, cut short: no pin, one report.
    test::writeFileBytes(lib, firstFields(7));
    ScriptedUi answers;
    UiOverride use{answers};
    answers.pushAnswer(vbOK);
    EXPECT_TRUE(geoRefStuff::ReadPRS(network(lib), gGeotagPins()));
    EXPECT_EQ(gGeotagPins().count(), 0);
    EXPECT_EQ(answers.boxes().size(), 1u);
}

TEST(GeotagLastLine, CutShortOnlyWithoutALineEndAndWithTooFewFields) {
    const std::string twelve = R"("a.jpg","/p/","d","redcam","255","1","2","3","0","0","1","x")";
    const std::string eleven = R"("a.jpg","/p/","d","redcam","255","1","2","3","0","0","1")";
    EXPECT_FALSE(GeotagLastLineCutShort(""));
    EXPECT_FALSE(GeotagLastLineCutShort(twelve));
    EXPECT_TRUE(GeotagLastLineCutShort(eleven));
    EXPECT_FALSE(GeotagLastLineCutShort(eleven + "\r\n"));
    EXPECT_FALSE(GeotagLastLineCutShort(eleven + "\n"));
    EXPECT_FALSE(GeotagLastLineCutShort(eleven + "\r"));
    // Only the last line counts, whatever ends the lines before it.
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + "\n" + eleven));
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + "\r" + eleven));
    EXPECT_FALSE(GeotagLastLineCutShort(eleven + "\r\n" + twelve));
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + "\r\n   "));
    // Every field is written quoted: a last line that ends after a comma
    // stopped before its next field, however many it has.
    EXPECT_TRUE(GeotagLastLineCutShort(eleven + ","));
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + ", "));
    EXPECT_FALSE(GeotagLastLineCutShort(twelve + ",\r\n"));
    // The last line is read from its first byte: a comma inside its first
    // quoted field does not part it.
    const std::string elevenWithComma = R"("MH1, north.jpg","/p/","d","redcam","255","1","2","3","0","0","1")";
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + "\r\n" + elevenWithComma));
    EXPECT_TRUE(GeotagLastLineCutShort(twelve + "\n" + elevenWithComma));
}

TEST_F(GeotagCollection, NoLinkOrAnEmptyLibraryGivesNoPins) {
    const std::string empty = dir.file("empty.JQV");
    test::writeFileBytes(empty, "\r\n");
    for (const std::string& lib : {std::string(), std::string("Not Found"), empty}) {
        gGeotagPins().add(GeoRefPin2{});
        EXPECT_FALSE(geoRefStuff::ReadPRS(network(lib), gGeotagPins())) << lib;
        EXPECT_TRUE(gGeotagPins().exists());
        EXPECT_EQ(gGeotagPins().count(), 0);
    }
    const std::string noSection = dir.file("plain.PVX");
    test::writeFileBytes(noSection, "[OPTIONS]\r\nunits=m\r\n");
    EXPECT_FALSE(geoRefStuff::ReadPRS(noSection, gGeotagPins()));
    EXPECT_FALSE(geoRefStuff::ReadPRS("", gGeotagPins()));
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(GeotagCollection, AMissingLibraryIsReportedAndTheNetworkOpensWithoutPins) {
    ui.pushAnswer(vbRetry);  // the report comes again
    ui.pushAnswer(vbCancel);
    EXPECT_FALSE(geoRefStuff::ReadPRS(network(dir.file("gone.JQV")), gGeotagPins()));
    EXPECT_EQ(gGeotagPins().count(), 0);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Error in Read Geotag Library file");
}

TEST_F(GeotagCollection, InitKeepsPinsAndClearReleases) {
    GeotagPinList pins;
    geoRefStuff::ClearCollection(pins);  // nothing there: nothing happens
    EXPECT_FALSE(pins.exists());
    geoRefStuff::Init(pins);
    EXPECT_TRUE(pins.exists());
    pins.add(GeoRefPin2{});
    geoRefStuff::Init(pins);
    EXPECT_EQ(pins.count(), 1);
    // Pins are numbered from 1: nothing lies either side.
    EXPECT_EQ(pins.item(0), nullptr);
    EXPECT_NE(pins.item(1), nullptr);
    EXPECT_EQ(pins.item(2), nullptr);
    geoRefStuff::ClearCollection(pins);
    EXPECT_FALSE(pins.exists());
    EXPECT_EQ(pins.count(), 0);
    // A pin added to a cleared list makes a list again: the readers that
    // ask first whether there is one (the KML export) see the pin.
    pins.add(GeoRefPin2{});
    EXPECT_TRUE(pins.exists());
    EXPECT_EQ(pins.count(), 1);
}

// A library named relative to the network, in a folder of one letter: it
// is looked for beside the network file, not in the working folder.
TEST_F(GeotagCollection, ARelativeLibraryIsFoundBesideTheNetwork) {
    std::filesystem::create_directories(dir.file("p"));
    test::writeFileBytes(dir.file("p/site.JQV"), pinLine("MH1.jpg", "412000", "286000") + "\r\n");
    EXPECT_TRUE(geoRefStuff::ReadPRS(network("p/site.JQV"), gGeotagPins()));
    ASSERT_EQ(gGeotagPins().count(), 1);
    EXPECT_EQ(gGeotagPins().item(1)->Name, "MH1.jpg");
    EXPECT_TRUE(ui.boxes().empty());
}

// ---- drawing ---------------------------------------------------------------

GeoRefPin2 pinAt(double e, double n, const std::string& name, const std::string& icon = "redcam") {
    GeoRefPin2 p;
    p.Name = name;
    p.icon = icon;
    p.east = e;
    p.north = n;
    p.Colour = 0x0000FF;
    return p;
}

std::vector<const Primitive*> ofKind(const RecordingCanvas& c, Primitive::Kind k) {
    std::vector<const Primitive*> out;
    for (const auto& p : c.primitives())
        if (p.kind == k) out.push_back(&p);
    return out;
}

class PlanPins : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        gReportFontNames[rsCaption] = "Arial";
        gReportFontSizes[rsCaption] = 8.5f;  // to 8 (halves to even)
        gReportFontNames[rsReport] = "Times New Roman";
        gReportFontSizes[rsReport] = 10;
        // 1000 x 1000 pixels over 500 x 500 grid units: 2 pixels a unit.
        plan.Scale(412000, 286500, 412500, 286000);
        plan.setFontName("Courier New");
        plan.setFontSize(12);
    }
    void TearDown() override { ResetPrintingState(); }
    RecordingCanvas plan;
    GeotagPinList pins;
};

TEST_F(PlanPins, NoPinsDrawNothingAndKeepTheFont) {
    geoRefStuff::RenderGeopinsToScreen(plan, pins);
    EXPECT_TRUE(plan.primitives().empty());
    EXPECT_EQ(plan.FontName(), "Courier New");
}

TEST_F(PlanPins, IconLabelLeaderAndRectangle) {
    GeoRefPin2 p = pinAt(412100, 286200, "MH1.jpg");
    p.east_offset = 5;
    p.north_offset = 10;
    p.showarrow = true;
    pins.add(p);
    pins.add(pinAt(413000, 286200, "outside.jpg"));
    pins.add(GeoRefPin2{});  // never set: never drawn
    geoRefStuff::RenderGeopinsToScreen(plan, pins);

    const auto images = ofKind(plan, Primitive::Image);
    ASSERT_EQ(images.size(), 1u);
    // Display point (412105, 286210) is pixel (210, 580): icon 32 x 32 above it, centred.
    EXPECT_EQ(images[0]->device[0], (PointD{194, 548}));
    EXPECT_EQ(images[0]->device[1], (PointD{226, 580}));
    EXPECT_EQ(images[0]->drawMode, vbMaskPen);
    EXPECT_FALSE(images[0]->smooth);

    const auto texts = ofKind(plan, Primitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "MH1.jpg");
    EXPECT_EQ(texts[0]->world[0], (PointD{412105 - 16, 286210}));  // one icon width left
    EXPECT_EQ(texts[0]->font.faceName, "Arial");

    const auto lines = ofKind(plan, Primitive::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->world[0], (PointD{412105, 286210}));
    EXPECT_EQ(lines[0]->world[1], (PointD{412100, 286200}));
    EXPECT_EQ(lines[0]->pen.colour, 0x0000FF);

    const GeoRefPin2& drawn = *pins.item(1);
    EXPECT_DOUBLE_EQ(drawn.picWidthWC, 16);
    EXPECT_DOUBLE_EQ(drawn.picHeightWC, 16);
    EXPECT_DOUBLE_EQ(drawn.picLeftWC, 412097);
    EXPECT_DOUBLE_EQ(drawn.picTopWC, 286226);
    EXPECT_EQ(pins.item(2)->picWidthWC, 0);
    EXPECT_EQ(pins.item(3)->picWidthWC, 0);
    EXPECT_EQ(plan.FontName(), "Courier New");
    EXPECT_EQ(plan.FontSize(), 12);
    EXPECT_EQ(plan.DrawMode(), vbCopyPen);
}

TEST_F(PlanPins, IconKeepsItsPixelsAtAnyZoom) {
    pins.add(pinAt(412100, 286200, ""));
    plan.Scale(412000, 286250, 412250, 286000);  // 4 pixels a unit
    geoRefStuff::RenderGeopinsToScreen(plan, pins);
    const auto images = ofKind(plan, Primitive::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->device[1].x - images[0]->device[0].x, 32);
    EXPECT_DOUBLE_EQ(pins.item(1)->picWidthWC, 8);
    EXPECT_TRUE(ofKind(plan, Primitive::Text).empty());  // an empty name prints nothing
}

TEST_F(PlanPins, UnknownIconStillGivesLabelAndRectangle) {
    pins.add(pinAt(412100, 286200, "x.jpg", "nosuchcam"));
    geoRefStuff::RenderGeopinsToScreen(plan, pins);
    EXPECT_TRUE(ofKind(plan, Primitive::Image).empty());
    EXPECT_EQ(ofKind(plan, Primitive::Text).size(), 1u);
    EXPECT_DOUBLE_EQ(pins.item(1)->picWidthWC, 16);
}

// The plan space kept clear of other labels is where the pins were drawn:
// the icon's box and the name's box from the same placing, at two zooms.
TEST_F(PlanPins, CoversAreWhereThePinsAreDrawn) {
    GeoRefPin2 p = pinAt(412100, 286200, "MH1.jpg");
    p.east_offset = 5;
    p.north_offset = 10;
    pins.add(p);
    pins.add(pinAt(412200, 286100, "", "nosuchcam"));  // no icon, no name: its holder only
    pins.add(pinAt(413000, 286200, "outside.jpg"));
    for (const double unitsAcross : {500.0, 250.0}) {
        SCOPED_TRACE(unitsAcross);
        plan.Scale(412000, 286000 + unitsAcross, 412000 + unitsAcross, 286000);
        plan.clearRecord();
        geoRefStuff::RenderGeopinsToScreen(plan, pins);
        const auto covers = geoRefStuff::GeopinCoversOnScreen(plan, pins);
        ASSERT_EQ(covers.size(), 3u);  // icon and name of the first, holder of the second
        for (const int i : {0, 2}) {
            const GeoRefPin2& drawn = *pins.item(i == 0 ? 1 : 2);
            const PlanBox& c = covers[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(c.minX, drawn.picLeftWC);
            EXPECT_DOUBLE_EQ(c.maxX, drawn.picLeftWC + drawn.picWidthWC);
            EXPECT_DOUBLE_EQ(c.minY, drawn.picTopWC - drawn.picHeightWC);
            EXPECT_DOUBLE_EQ(c.maxY, drawn.picTopWC);
        }
        const auto texts = ofKind(plan, Primitive::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_DOUBLE_EQ(covers[1].minX, texts[0]->world[0].x);
        EXPECT_DOUBLE_EQ(covers[1].maxY, texts[0]->world[0].y);
        EXPECT_GT(covers[1].maxX, covers[1].minX);
        EXPECT_LT(covers[1].minY, covers[1].maxY);
        // The name covers what it takes in the label font (the caption
        // style, Arial 8), not in the plan's own font.
        EXPECT_EQ(plan.FontName(), "Courier New");
        plan.setFontName("Arial");
        plan.setFontSize(8);
        const double wide = std::abs(plan.TextWidth("MH1.jpg")), tall = std::abs(plan.TextHeight("MH1.jpg"));
        plan.setFontName("Courier New");
        plan.setFontSize(12);
        EXPECT_NEAR(covers[1].maxX - covers[1].minX, wide, 1e-6);
        EXPECT_NEAR(covers[1].maxY - covers[1].minY, tall, 1e-6);
        EXPECT_NE(wide, std::abs(plan.TextWidth("MH1.jpg")));
    }
}

// A plan with one pin: its icon and its name are covered.
TEST_F(PlanPins, ASinglePinIsCovered) {
    pins.add(pinAt(412100, 286200, "MH1.jpg"));
    const auto covers = geoRefStuff::GeopinCoversOnScreen(plan, pins);
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_DOUBLE_EQ(covers[0].minY, 286200);  // the icon stands on the pin
    EXPECT_DOUBLE_EQ(covers[1].maxY, 286200);  // the name hangs below it
}

class PrintedPins : public PlanPins {
protected:
    void SetUp() override {
        PlanPins::SetUp();
        gPrintingPlan = true;
        gDrawOriginX = 412000;
        gDrawOriginY = 286500;
        gDrawScale = 56.693;  // 1:1000
    }
    void print(int dpi, double rotation = 0) {
        DeviceInfo d;
        d.pixelWidth = 5000;
        d.pixelHeight = 7000;
        d.dpiX = d.dpiY = dpi;
        d.printer = true;
        page = std::make_unique<RecordingCanvas>(d);
        page->setFontName("Courier New");
        gPrinterTwipsPerPixelX = gPrinterTwipsPerPixelY = float(1440.0 / dpi);
        geoRefStuff::RenderGeopinsToPrinter(*page, pins, 412000, 286000, 412500, 286500, rotation, 412000, 286000);
    }
    std::unique_ptr<RecordingCanvas> page;
};

// The printed icon is 64 twips-per-pixel steps wide and high, counted in
// device pixels: 307 pixels (26 mm) at 300 dpi, 154 pixels (6.5 mm) at 600.
TEST_F(PrintedPins, IconSizeFollowsThePrintersTwipsPerPixel) {
    GeoRefPin2 p = pinAt(412100, 286200, "MH1.jpg");
    p.showarrow = true;
    p.east_offset = 5;
    pins.add(p);
    const struct {
        int dpi;
        double pixels;
    } cases[] = {{300, 307}, {600, 154}};
    for (const auto& c : cases) {
        const int dpi = c.dpi;
        print(dpi);
        const auto images = ofKind(*page, Primitive::Image);
        ASSERT_EQ(images.size(), 1u) << dpi;
        EXPECT_NEAR(images[0]->device[1].x - images[0]->device[0].x, c.pixels, 1) << dpi;
        EXPECT_NEAR(images[0]->device[1].y - images[0]->device[0].y, c.pixels, 1) << dpi;
        EXPECT_TRUE(images[0]->smooth);
        EXPECT_EQ(images[0]->drawMode, vbCopyPen);
        // Bottom centre on the display point.
        const double tpp = 1440.0 / dpi;
        EXPECT_NEAR((images[0]->device[0].x + images[0]->device[1].x) / 2, 105 * 56.693 / tpp, 1);
        EXPECT_NEAR(images[0]->device[1].y, 300 * 56.693 / tpp, 1);
        const auto texts = ofKind(*page, Primitive::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->font.family.empty(), false);
        EXPECT_NEAR(texts[0]->device[0].x, 104 * 56.693 / tpp, 1);  // one unit left
        // The name in the report style's font, its height in the printer's pixels.
        EXPECT_EQ(texts[0]->font.faceName, "Times New Roman") << dpi;
        EXPECT_NEAR(texts[0]->font.pixelHeight, 10.0 * dpi / 72, 1) << dpi;
        EXPECT_FALSE(texts[0]->opaque) << dpi;  // the plan shows through the name
        const auto lines = ofKind(*page, Primitive::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->pen.width, 1);
        EXPECT_EQ(lines[0]->pen.style, 0);  // solid
        EXPECT_EQ(lines[0]->pen.colour, 0x0000FF);
        // The leader runs from the display point to where the photo was taken.
        EXPECT_NEAR(lines[0]->device[0].x, 105 * 56.693 / tpp, 1) << dpi;
        EXPECT_NEAR(lines[0]->device[0].y, 300 * 56.693 / tpp, 1) << dpi;
        EXPECT_NEAR(lines[0]->device[1].x, 100 * 56.693 / tpp, 1) << dpi;
        EXPECT_NEAR(lines[0]->device[1].y, 300 * 56.693 / tpp, 1) << dpi;
        EXPECT_EQ(page->FontName(), "Courier New");
        // What the page writes after the pins is in its own font again.
        page->clearRecord();
        page->textOut(10, 10, "Scale 1:1000");
        ASSERT_EQ(ofKind(*page, Primitive::Text).size(), 1u);
        EXPECT_EQ(ofKind(*page, Primitive::Text)[0]->font.faceName, "Courier New") << dpi;
    }
}

// A face name longer than a printer font takes (31 characters) is cut there.
TEST_F(PrintedPins, ALongFaceNameIsCutToWhatAPrinterFontHolds) {
    gReportFontNames[rsReport] = "Fluvanta Drainage Drawing Sans Condensed";  // 40 characters
    pins.add(pinAt(412100, 286200, "MH1.jpg"));
    print(600);
    const auto texts = ofKind(*page, Primitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->font.faceName, "Fluvanta Drainage Drawing Sans ");
}

TEST_F(PrintedPins, OnlyPinsInsideThePlotWindowAfterTheTurn) {
    pins.add(pinAt(412100, 286100, "in.jpg"));
    pins.add(pinAt(412100, 286600, "out.jpg"));
    print(600);
    EXPECT_EQ(ofKind(*page, Primitive::Image).size(), 1u);
    // A quarter turn clockwise about the window's corner takes (100, 100) to
    // (100, -100): outside.
    print(600, 3.14159265358979 / 2);
    EXPECT_TRUE(ofKind(*page, Primitive::Image).empty());
    pins.pins().clear();
    print(600);
    EXPECT_TRUE(page->primitives().empty());
}

TEST_F(PrintedPins, ThePlanPageDrawsTheModulesPinsInItsWindow) {
    InstallGeotagModule();
    ASSERT_TRUE(gDrawGeotagPinsOnPage);
    gGeotagPins().add(pinAt(412100, 286100, "in.jpg"));
    gGeotagPins().add(pinAt(412100, 286600, "out.jpg"));
    print(600);  // sets up the page; the fixture's own list is empty
    ASSERT_TRUE(page->primitives().empty());
    PlanPageWindow w;
    w.x1 = 412000;
    w.y1 = 286000;
    w.x2 = 412500;
    w.y2 = 286500;
    gDrawGeotagPinsOnPage(*page, w);
    EXPECT_EQ(ofKind(*page, Primitive::Image).size(), 1u);
    RemoveGeotagModule();
    EXPECT_FALSE(gDrawGeotagPinsOnPage);
}

// ---- CAD drawings ----------------------------------------------------------

TEST_F(GeotagCollection, ExportTagToDxfValues) {
    GeotagPinList pins;
    GeoRefPin2 p = pinAt(90, 190, "MH1.jpg");
    p.east_offset = 10;
    p.north_offset = 10;
    pins.add(p);
    pins.add(pinAt(5, 5, "MH2.jpg"));
    gProjectFolder = dir.path().string();
    const std::string dxf = dir.file("out/plan.dxf");
    std::filesystem::create_directories(dir.path() / "out");
    double x = -1, y = -1, w = -1, r = -1;
    std::string picture = "given", label = "given";
    for (int bad : {0, 3}) {
        EXPECT_EQ(geoRefStuff::ExportTagToDXF(pins, bad, dxf, x, y, w, r, picture, label), "");
        EXPECT_EQ(x, -1);
        EXPECT_EQ(label, "given");
    }
    const std::string bmp = geoRefStuff::ExportTagToDXF(pins, 1, dxf, x, y, w, r, picture, label);
    EXPECT_EQ(bmp, dir.file("out/redcam.bmp"));
    EXPECT_EQ(picture, dir.file("out/redcam.ico"));
    EXPECT_EQ(label, "MH1.jpg");
    EXPECT_EQ(x, 99.5);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(r, 0);
    const std::string bytes = test::readFileBytes(bmp);
    ASSERT_EQ(bytes.size(), 54u + 32 * 32 * 3);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Two pins with one icon write the same file.
    EXPECT_EQ(geoRefStuff::ExportTagToDXF(pins, 2, dxf, x, y, w, r, picture, label), bmp);
    // The pictures went beside the drawing: no work folder is made in the project.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "OleHandling"));
    gProjectFolder.clear();
}

// Without a target path the picture goes into the project's "OleHandling"
// folder, named by its time stamp with ".wmf" or by the name given; either
// way the file holds the icon as a Windows BMP.
TEST_F(GeotagCollection, IconFilesInTheWorkFolderHoldABitmap) {
    gProjectFolder = dir.path().string();
    const auto icon = GeotagIconPicture("redcam");
    ASSERT_TRUE(icon);
    const std::string stamped = SavePicToFileForBlit(icon, "", "");
    const std::string work = dir.path().string() + "/OleHandling/";
    ASSERT_EQ(stamped.rfind(work + "pic-", 0), 0u) << stamped;
    const std::string name = stamped.substr(work.size());
    // "pic-" YYYYMMDD "-" HHnnSS, two hundredths, ".wmf"
    ASSERT_EQ(name.size(), 4u + 8 + 1 + 6 + 2 + 4) << name;
    EXPECT_EQ(name[12], '-') << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".wmf");
    EXPECT_EQ(test::readFileBytes(stamped).substr(0, 2), "BM");
    const std::string named = SavePicToFileForBlit(icon, "pin.png", "");
    EXPECT_EQ(named, work + "pin.png");
    EXPECT_EQ(test::readFileBytes(named).substr(0, 2), "BM");
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// The sample project: its network links "Sample Photos.JQV" beside it (a
// relative link, so the copied project keeps it), two pins near MH01 and MH03
// made from the two photographs in Photos/, and a video of the walk between
// them.
TEST(SampleGeotags, TheSampleNetworkHasItsTwoPinsWhereThePhotosWereTaken) {
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string network = test::fixturePath("../../samples/projects/Sample/Sample.pvx");
    GeotagPinList pins;
    EXPECT_TRUE(geoRefStuff::ReadPRS(network, pins));
    ASSERT_EQ(pins.count(), 3);
    EXPECT_EQ(pins.item(1)->Name, "MH01 cover.jpg");
    EXPECT_EQ(pins.item(3)->Name, "MH01-MH03 walk.mp4");
    EXPECT_EQ(pins.item(3)->icon, "moviecam");
    EXPECT_TRUE(FileExists(GeotagFileOnDisc(GeotagPinFile(*pins.item(3)))));
    EXPECT_GT(pins.item(3)->east, pins.item(1)->east);  // between the two manholes
    EXPECT_LT(pins.item(3)->east, pins.item(2)->east);
    EXPECT_TRUE(pins.item(2)->showarrow);
    const std::string photos = test::fixturePath("../../samples/projects/Sample/Photos/");
    for (int i = 1; i <= 2; ++i) {
        ExifReader r;
        r.Load(photos + pins.item(i)->Name);
        ASSERT_TRUE(r.loaded()) << i;
        GeoRefPin2 fromPhoto;
        fromPhoto.degLATdecimal = r.LATasDecimal();
        fromPhoto.degLNGdecimal = r.LNGasDecimal();
        fromPhoto.ConvertGPStoCartesian();
        EXPECT_NEAR(fromPhoto.east, pins.item(i)->east, 1.0);
        EXPECT_NEAR(fromPhoto.north, pins.item(i)->north, 1.0);
        // The pins' relative path ("Photos\\") is taken from the library's
        // folder, wherever the program was started.
        EXPECT_TRUE(FileExists(GeotagFileOnDisc(GeotagPinFile(*pins.item(i))))) << GeotagPinFile(*pins.item(i));
    }
    EXPECT_TRUE(ui.boxes().empty());
    // An absolute path stands as it is.
    EXPECT_EQ(GeotagFileOnDisc(photos + "MH01 cover.jpg"), ResolvePath(photos + "MH01 cover.jpg"));
    gGeotagLibraryFolder.clear();
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// The plan redraws its pin layer when the collection's stamp differs from
// the one it drew with: every change, whichever it is, gives a stamp that
// no state before it had, so that no change can pass for an old state.
TEST(GeotagPinStamps, EveryChangeGivesAStampNotGivenBefore) {
    GeotagPinList pins;
    GeoRefPin2 p;
    p.east = 412100;
    p.north = 286200;
    p.icon = "redcam";
    p.Name = "MH1.jpg";
    std::vector<std::uint64_t> stamps{pins.version()};
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"clear", [&] { pins.clear(); }},
        {"init", [&] { pins.init(); }},
        {"add", [&] { pins.add(p); }},
        {"add another", [&] { pins.add(p); }},
        {"rename the second", [&] { pins.item(2)->Name = "MH2.jpg"; }},
        {"clear again", [&] { pins.clear(); }},
        {"add after clearing", [&] { pins.add(p); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const std::uint64_t now = pins.version();
        EXPECT_EQ(std::count(stamps.begin(), stamps.end(), now), 0) << what;
        stamps.push_back(now);
    }
    EXPECT_EQ(pins.count(), 1);
}

TEST(GeotagPlanLayer, TheModuleDrawsThePlansPinLayerAndStampsItsChanges) {
    InstallGeotagModule();
    ASSERT_TRUE(gRenderGeotagPins);
    ASSERT_TRUE(gGeotagPinsStamp);
    GeoRefPin2 p;
    p.east = 412100;
    p.north = 286200;
    p.icon = "redcam";
    p.Name = "MH1.jpg";
    const std::uint64_t before = gGeotagPinsStamp();
    gGeotagPins().add(p);
    const std::uint64_t added = gGeotagPinsStamp();
    EXPECT_NE(before, added);
    RecordingCanvas plan;
    plan.Scale(412000, 286500, 412500, 286000);
    gRenderGeotagPins(plan);
    EXPECT_FALSE(plan.primitives().empty());
    EXPECT_EQ(gGeotagPinsStamp(), added);  // drawing is no change
    EXPECT_GT(gGeotagPins().item(1)->picWidthWC, 0);
    // Clearing the pins is a change too, to a stamp not given before.
    const std::uint64_t drawn = gGeotagPinsStamp();
    gGeotagPins().clear();
    for (const std::uint64_t earlier : {before, added, drawn}) EXPECT_NE(gGeotagPinsStamp(), earlier);
    // Removed, the module leaves no pins, hooks or library folder behind.
    gGeotagPins().add(p);
    gGeotagLibraryFolder = "/site/photos/";
    RemoveGeotagModule();
    EXPECT_EQ(gGeotagPins().count(), 0);
    EXPECT_FALSE(gRenderGeotagPins);
    EXPECT_FALSE(GeotagModuleInstalled());
    EXPECT_TRUE(gGeotagLibraryFolder.empty());
    // A collection of another's in place is left in place.
    GeotagPinList other;
    setGeotagPins(&other);
    RemoveGeotagModule();
    EXPECT_EQ(&geotagPins(), &other);
    setGeotagPins(nullptr);
}

}  // namespace
}  // namespace fluvanta
