#include "exchange/geotags/GeotagManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "exchange/geotags/ExifPictures.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

class RecordingView : public GeotagManagerView {
public:
    std::string library = "(none)";
    std::string status;
    std::vector<std::string> panes;
    int closed = 0;
    void showLibraryName(const std::string& name) override { library = name; }
    void setStatusText(const std::string& text) override { status = text; }
    void showFilePane(const std::string& instruction) override { panes.push_back(instruction); }
    void closeWindow() override { ++closed; }
};

std::string pinLineGeotagManager(const std::string& name, const std::string& east, int attributes = 4) {
    std::string line = "\"" + name + "\",\"/site/photos/\",\"2019/03/05 14:22:10\",\"redcam\",\"255\",\"" + east +
                       "\",\"286000\",\"52.5\",\"0\",\"0\",\"1\"";
    for (int i = 1; i <= attributes; ++i) line += ",\"a" + std::to_string(i) + "\"";
    return line;
}

class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGeotagModule();
        gProjectFolder = dir.path().string();
        network = dir.file("SITE.PVX");
        test::writeFileBytes(network, "[OPTIONS]\r\nunits=m\r\n");
        m.prsFilename = network;
    }
    void TearDown() override {
        RemoveGeotagModule();
        gProjectFolder.clear();
    }
    Grid& g() { return m.fpGeo(); }
    std::string cell(int col, int row) { return g().text(1, col, row); }

    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::string network;
    RecordingView view;
    GeotagManager m{&view};
};

TEST_F(Manager, EmptyPinsGiveTheFifteenTitledColumns) {
    m.Form_Load();
    EXPECT_EQ(m.defaultColour, "blackcam");
    EXPECT_EQ(g().maxRows(1), 0);
    ASSERT_EQ(g().maxCols(1), 15);
    EXPECT_EQ(g().text(1, 1, grid::kTitleRow), "File");
    EXPECT_EQ(g().text(1, 11, grid::kTitleRow), "Show Arrow");
    EXPECT_EQ(g().text(1, 15, grid::kTitleRow), "Attrib 4");
    EXPECT_DOUBLE_EQ(g().rowHeight(1, grid::kTitleRow), 300);  // 20 pixels of 15 twips
    EXPECT_EQ(view.library, "");
    EXPECT_EQ(GetIconList().substr(0, 9), "\tblackcam");
    EXPECT_EQ(GetIconList().substr(GetIconList().rfind('\t') + 1), "moviecam");
}

TEST_F(Manager, PinsFillTheGridAndAddAttributeColumns) {
    GeoRefPin2 a;
    ASSERT_TRUE(a.ParseSchedData(pinLineGeotagManager("MH1.jpg", "412000.5", 6)));
    a.east_offset = 1.25;
    a.north_offset = -2.5;
    GeoRefPin2 b;
    ASSERT_TRUE(b.ParseSchedData(pinLineGeotagManager("MH2.jpg", "412010")));
    b.icon.clear();
    gGeotagPins().add(a);
    gGeotagPins().add(b);
    test::writeFileBytes(network, "[GEOTAG LIB]\r\nlib=" + dir.file("site.JQV") + "\r\n");
    m.Form_Load();
    EXPECT_EQ(view.library, dir.file("site.JQV"));
    ASSERT_EQ(g().maxRows(1), 2);
    ASSERT_EQ(g().maxCols(1), 17);
    EXPECT_EQ(g().text(1, 17, grid::kTitleRow), "Attrib 6");
    // Every field of the first pin in its cell (the picture column aside).
    const std::vector<std::string> first{"MH1.jpg", "/site/photos/", "2019/03/05 14:22:10", "redcam", "",
                                         "412000.5", "286000", "52.5", "1.25", "-2.5", "1",
                                         "a1", "a2", "a3", "a4", "a5", "a6"};
    for (int c = 1; c <= 17; ++c) {
        if (c == colImage) continue;
        EXPECT_EQ(cell(c, 1), first[static_cast<std::size_t>(c - 1)]) << "column " << c;
    }
    EXPECT_EQ(cell(17, 2), "");
    EXPECT_EQ(cell(colIcon, 2), "");
    EXPECT_EQ(g().cellType(1, colIcon, 1), CellType::ComboBox);
    EXPECT_EQ(g().cellType(1, colShowArrow, 2), CellType::CheckBox);
}

// The library's pins in the grid: a pin with an icon whose photograph is on
// disc shows its thumbnail in a taller row; the same photograph without an
// icon, and a pin whose photograph is missing, show none.
TEST_F(Manager, APinsThumbnailShowsWhenItHasAnIconAndItsPhotoIsOnDisc) {
    const std::string photos = dir.file("Photos") + "/";
    std::filesystem::create_directories(photos);
    test::writeFileBytes(photos + "MH01 cover.jpg",
                         test::readFileBytes(test::fixturePath("../../samples/projects/Sample/Photos/MH01 cover.jpg")));
    struct Case {
        const char* name;
        const char* icon;
        bool thumbnail;
    } cases[] = {
        {"MH01 cover.jpg", "redcam", true},
        {"MH01 cover.jpg", "", false},
        {"MH02 cover.jpg", "redcam", false},
    };
    for (const Case& c : cases) {
        GeoRefPin2 pin;
        ASSERT_TRUE(pin.ParseSchedData(pinLineGeotagManager(c.name, "400003")));
        pin.path = photos;
        pin.icon = c.icon;
        gGeotagPins().add(pin);
    }
    m.Form_Load();
    ASSERT_EQ(g().maxRows(1), 3);
    const double plainHeight = g().rowHeight(1, 2);
    for (int r = 1; r <= 3; ++r) {
        const Case& c = cases[r - 1];
        EXPECT_EQ(g().cellPicture(1, colImage, r) != nullptr, c.thumbnail) << r;
        if (c.thumbnail) EXPECT_DOUBLE_EQ(g().rowHeight(1, r), 720) << r;
        else EXPECT_DOUBLE_EQ(g().rowHeight(1, r), plainHeight) << r;
    }
    EXPECT_LT(plainHeight, 720);
}

TEST_F(Manager, KeysAddRowsAndColumnsAndDeleteEmptiesOneCell) {
    m.Form_Load();
    g().setMaxRows(1, 2);
    m.SetupGeotagCells(1, 0);
    m.SetupGeotagCells(2, 0);
    g().setActiveCell(1, 3, 1);
    EXPECT_EQ(m.keyDown(40), 40);  // not the last row: only moves
    EXPECT_EQ(g().maxRows(1), 2);
    g().setActiveCell(1, 15, 2);
    m.keyDown(40);
    EXPECT_EQ(g().maxRows(1), 3);
    m.keyDown(39);
    ASSERT_EQ(g().maxCols(1), 16);
    EXPECT_EQ(g().text(1, 16, grid::kTitleRow), "Attrib 5");
    EXPECT_EQ(g().cellType(1, 16, 3), CellType::Edit);
    g().setText(1, 15, 2, "x");
    EXPECT_EQ(m.keyDown(46), 0);
    EXPECT_EQ(cell(15, 2), "");
    // While the cell is typed into, Delete is the editor's: a character out.
    g().setText(1, 15, 2, "Outfall");
    g().setEditMode(true);
    EXPECT_EQ(m.keyDown(46), 46);
    EXPECT_EQ(cell(15, 2), "Outfall");
    g().setEditMode(false);
    // Delete Column(s) only from the last column, never a fixed one.
    g().setActiveCell(1, 3, 1);
    m.Mnu_Edit_Click(6);
    EXPECT_EQ(g().maxCols(1), 16);
    g().setActiveCell(1, 16, 1);
    m.Mnu_Edit_Click(6);
    EXPECT_EQ(g().maxCols(1), 15);
}

TEST_F(Manager, DroppedPicturesAreDatedAndPlacedFromTheirGps) {
    m.Form_Load();
    m.defaultColour = "bluecam";
    const std::string north = dir.file("MH1 north.JPG");
    test::writeFileBytes(north, test::sitePhoto(true, true, false));
    const std::string plain = dir.file("plain.jpe");
    test::writeFileBytes(plain, std::string("\xFF\xD8\xFF\xD9", 4));
    const std::string video = dir.file("walk.mp4");
    test::writeFileBytes(video, "not a picture");
    m.DropFiles({north, dir.file("notes.txt"), dir.file("README"), plain, video, north});
    ASSERT_EQ(m.lastDataRow(), 4);
    EXPECT_EQ(cell(colFile, 1), "MH1 north.JPG");
    EXPECT_EQ(cell(colPath, 1), dir.path().string() + "/");
    EXPECT_EQ(cell(colDateTaken, 1), "2019/03/05 14:22:10");
    EXPECT_FALSE(cell(colEast, 1).empty());
    EXPECT_EQ(cell(colLevel, 1), "123.450");
    EXPECT_EQ(cell(colIcon, 1), "bluecam");
    EXPECT_EQ(cell(colShowArrow, 1), "1");
    // No EXIF: a row without position or date.
    EXPECT_EQ(cell(colFile, 2), "plain.jpe");
    EXPECT_EQ(cell(colEast, 2), "");
    EXPECT_EQ(cell(colDateTaken, 2), "");
    // A video: file, path, the default icon and the arrow, nothing else.
    EXPECT_EQ(cell(colFile, 3), "walk.mp4");
    EXPECT_EQ(cell(colIcon, 3), "bluecam");
    EXPECT_EQ(cell(colLevel, 3), "");
    // The same picture twice gives two rows.
    EXPECT_EQ(cell(colFile, 4), "MH1 north.JPG");
    EXPECT_TRUE(ui.boxes().empty());
}

// A dropped photo is seen in its row at once; a dropped video has no picture.
TEST_F(Manager, ADroppedPhotoShowsItsThumbnail) {
    m.Form_Load();
    const std::string photo = dir.file("MH01 cover.jpg");
    test::writeFileBytes(photo,
                         test::readFileBytes(test::fixturePath("../../samples/projects/Sample/Photos/MH01 cover.jpg")));
    const std::string video = dir.file("walk.mp4");
    test::writeFileBytes(video, "not a picture");
    m.DropFiles({photo, video});
    ASSERT_EQ(m.lastDataRow(), 2);
    EXPECT_NE(g().cellPicture(1, colImage, 1), nullptr);
    EXPECT_DOUBLE_EQ(g().rowHeight(1, 1), 720);
    EXPECT_EQ(g().cellPicture(1, colImage, 2), nullptr);
    EXPECT_LT(g().rowHeight(1, 2), 720);
}

// A photo taken at Charing Cross, London (51 30' 26.34" N, 0 7' 39" W),
// is placed where its position falls on the national grid, near TQ 300 804.
TEST_F(Manager, ADroppedPhotoIsPlacedWhereItsGpsFallsOnTheGrid) {
    m.Form_Load();
    test::TiffBuilder b(true);
    const std::string tiff = b.build({{b.pointer(34853, 1)},
                                      {{1, 2, 2, std::string("N\0", 2)}, b.rationals(2, {{51, 1}, {30, 1}, {2634, 100}}),
                                       {3, 2, 2, std::string("W\0", 2)}, b.rationals(4, {{0, 1}, {7, 1}, {3900, 100}})}},
                                     {0});
    const std::string photo = dir.file("MH2.jpg");
    test::writeFileBytes(photo, test::jpeg(tiff));
    m.DropFiles({photo});
    ASSERT_EQ(m.lastDataRow(), 1);
    GeoRefPin2 at;
    at.degLATdecimal = 51 + 30 / 60.0 + 26.34 / 3600;
    at.degLNGdecimal = -(7 / 60.0 + 39 / 3600.0);
    at.ConvertGPStoCartesian();
    EXPECT_EQ(cell(colEast, 1), Format(at.east, gNumberFormat));
    EXPECT_EQ(cell(colNorth, 1), Format(at.north, gNumberFormat));
    EXPECT_NEAR(std::stod(cell(colEast, 1)), 530000, 1000);
    EXPECT_NEAR(std::stod(cell(colNorth, 1)), 180400, 1000);
}

TEST_F(Manager, AnAltitudeAlonePlacesNothing) {
    m.Form_Load();
    test::TiffBuilder b(true);
    const std::string photo = dir.file("alt.jpg");
    test::writeFileBytes(photo, test::jpeg(b.build({{b.pointer(34853, 1)}, {b.bytes(5, std::string(1, '\0')),
                                                                             b.rationals(6, {{1500, 10}})}},
                                                   {0})));
    m.DropFiles({photo});
    EXPECT_EQ(cell(colEast, 1), "");
    EXPECT_EQ(cell(colNorth, 1), "");
    EXPECT_EQ(cell(colLevel, 1), "150.000");
}

// A GPS entry that holds no reading places nothing: the latitude's data
// cut off at the end of a shortened EXIF block, or a camera without a fix
// writing 0/0 for every item. Read as 0 degrees either would put the pin on
// the equator, thousands of kilometres off the site.
TEST_F(Manager, GpsEntriesWithoutAReadingPlaceNothing) {
    m.Form_Load();
    test::TiffBuilder b(true);
    const auto gps = [&](std::vector<std::pair<std::uint32_t, std::uint32_t>> lat,
                         std::vector<std::pair<std::uint32_t, std::uint32_t>> lng) {
        // The longitude first, so that the latitude's rationals are the last
        // bytes of the block.
        return b.build({{b.pointer(34853, 1)},
                        {{3, 2, 2, std::string("W\0", 2)}, b.rationals(4, lng), {1, 2, 2, std::string("N\0", 2)},
                         b.rationals(2, lat)}},
                       {0});
    };
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> charingCrossLat{{51, 1}, {30, 1}, {2634, 100}},
        charingCrossLng{{0, 1}, {7, 1}, {3900, 100}}, noFix{{0, 0}, {0, 0}, {0, 0}};
    std::string cut = gps(charingCrossLat, charingCrossLng);
    cut.resize(cut.size() - 24);  // the three latitude rationals
    struct Case {
        const char* file;
        std::string tiff;
        bool placed;
    } cases[] = {{"whole.jpg", gps(charingCrossLat, charingCrossLng), true},
                 {"cut.jpg", cut, false},
                 {"nofix.jpg", gps(noFix, noFix), false},
                 {"nofixlat.jpg", gps(noFix, charingCrossLng), false}};
    std::vector<std::string> files;
    for (const Case& c : cases) {
        files.push_back(dir.file(c.file));
        test::writeFileBytes(files.back(), test::jpeg(c.tiff));
    }
    m.DropFiles(files);
    ASSERT_EQ(m.lastDataRow(), 4);
    for (int row = 1; row <= 4; ++row) {
        const Case& c = cases[row - 1];
        EXPECT_EQ(cell(colFile, row), c.file);
        EXPECT_EQ(!cell(colEast, row).empty(), c.placed) << c.file;
        EXPECT_EQ(!cell(colNorth, row).empty(), c.placed) << c.file;
    }
    // The whole picture lands near TQ 300 804.
    EXPECT_NEAR(std::stod(cell(colEast, 1)), 530000, 1000);
    EXPECT_NEAR(std::stod(cell(colNorth, 1)), 180400, 1000);
}

TEST_F(Manager, DroppedLibraryAddsItsGoodLinesAfterTheLastDataRow) {
    m.Form_Load();
    g().setMaxRows(1, 7);
    g().setText(1, colFile, 5, "kept.jpg");
    const std::string lib = dir.file("other.jqv");
    test::writeFileBytes(lib, pinLineGeotagManager("A.jpg", "1") + "\r\n" + pinLineGeotagManager("B.jpg", "x") + "\r\n" + pinLineGeotagManager("C.jpg", "3") +
                                  "\r\n" + pinLineGeotagManager("D.jpg", "4") + "\r\n");
    m.DropFiles({lib});
    EXPECT_EQ(cell(colFile, 6), "A.jpg");
    EXPECT_EQ(cell(colFile, 7), "C.jpg");
    EXPECT_EQ(cell(colFile, 8), "D.jpg");
    EXPECT_EQ(g().maxRows(1), 8);
}

// A dropped library cut short after its last line's eighth field: that line
// adds no row; one cut after its first attribute is as whole as any line.
TEST_F(Manager, ADroppedLibraryCutShortAddsNoRowForItsLastLine) {
    m.Form_Load();
    const std::string lib = dir.file("other.jqv");
    const std::string whole = pinLineGeotagManager("A.jpg", "412000") + "\r\n";
    const std::string b = pinLineGeotagManager("B.jpg", "412050");
    test::writeFileBytes(lib, whole + b.substr(0, b.find(",\"0\"")));
    m.DropFiles({lib});
    EXPECT_EQ(m.lastDataRow(), 1);
    EXPECT_EQ(cell(colFile, 1), "A.jpg");
    test::writeFileBytes(lib, whole + b.substr(0, b.find(",\"a2\"")));
    m.DropFiles({lib});
    EXPECT_EQ(m.lastDataRow(), 3);
    EXPECT_EQ(cell(colFile, 3), "B.jpg");
    EXPECT_EQ(cell(colFirstAttrib, 3), "a1");
}

TEST_F(Manager, RowsToPins) {
    m.Form_Load();
    g().setMaxRows(1, 3);
    g().setText(1, colFile, 1, "MH1.jpg");
    g().setText(1, colIcon, 1, "RedCam");
    g().setText(1, colEast, 1, "412000.25m");
    g().setText(1, colShowArrow, 1, "1");
    g().setText(1, colFile, 3, "MH3.jpg");
    g().setText(1, colIcon, 3, "moviecam");
    g().setText(1, colNorth, 3, "north");
    const GeoRefPin2 p1 = m.PinFromRow(1, -1);
    EXPECT_EQ(p1.Colour, 255);
    EXPECT_EQ(p1.east, 412000.25);
    EXPECT_TRUE(p1.showarrow);
    EXPECT_EQ(p1.Attrib_Count(), 4);
    EXPECT_EQ(m.PinFromRow(3, -1).Colour, 0);
    EXPECT_EQ(m.PinFromRow(3, -1).north, 0);
    EXPECT_FALSE(m.PinFromRow(2, -1).showarrow);
    EXPECT_EQ(GeotagManagerColour("bluecam"), 65 + 256 * 105 + 65536 * 225);
    EXPECT_EQ(GeotagManagerColour("BLUECAM"), 65 + 256 * 105 + 65536 * 225);
    EXPECT_EQ(GeotagManagerColour("pinkcam"), 0);  // not a colour of the list: black
    const std::string lib = dir.file("rows.JQV");
    ASSERT_TRUE(m.SaveGridToLibrary(lib));
    EXPECT_EQ(SplitLines(test::readFileBytes(lib)).size(), 3u);  // the empty row 2 included
    // A library that cannot be written is reported, and the last one stays.
    EXPECT_FALSE(m.SaveGridToLibrary(dir.file("no such folder") + "/rows.JQV"));
    EXPECT_EQ(SplitLines(test::readFileBytes(lib)).size(), 3u);
}

TEST_F(Manager, OkWithoutALibraryAsksForOneWritesItLinksItAndReplacesThePins) {
    gGeotagPins().add(GeoRefPin2{});
    m.Form_Load();
    g().setMaxRows(1, 2);
    g().setText(1, colFile, 1, "MH1.jpg");
    g().setText(1, colEast, 1, "412000");
    g().setText(1, colIcon, 1, "redcam");
    g().setText(1, colFile, 2, "MH2.jpg");
    const std::string lib = dir.file("New Photos.JQV");
    ui.pushFile(lib);
    EXPECT_TRUE(m.ApplyButton_Click());
    EXPECT_EQ(view.closed, 1);
    ASSERT_EQ(gGeotagPins().count(), 2);
    EXPECT_EQ(gGeotagPins().item(1)->east, 412000);
    EXPECT_EQ(gGeotagPins().item(1)->Colour, 255);
    // The link keeps the path as chosen: on Linux the lower-cased name is another file.
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "lib", network), lib);
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "defaultColour", network), "blackcam");
    // Reading the network again gives the same pins.
    GeotagPinList again;
    EXPECT_TRUE(geoRefStuff::ReadPRS(network, again));
    EXPECT_EQ(again.count(), 2);
}

TEST_F(Manager, SaveAsFromTheMenuWritesTheLastAttributeLinksAndReloads) {
    m.Form_Load();
    g().setMaxRows(1, 1);
    g().setText(1, colFile, 1, "MH4.jpg");
    g().setText(1, colFirstAttrib + 3, 1, "cover cracked");
    const std::string lib = dir.file("Survey.JQV");
    ui.pushFile(lib);
    m.Mnu_File_Click(6);
    EXPECT_EQ(m.schedFilename, lib);
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "lib", network), lib);
    const std::vector<std::string> lines = SplitLines(test::readFileBytes(lib));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<std::string> fields = SplitGeotagLine(lines[0]);
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[0], "MH4.jpg");
    EXPECT_EQ(fields[14], "cover cracked");
    ASSERT_EQ(gGeotagPins().count(), 1);
    EXPECT_EQ(gGeotagPins().item(1)->Attrib_Get(4), "cover cracked");
    // New Library forgets the file, so OK asks for another.
    m.Mnu_File_Click(1);
    EXPECT_EQ(m.schedFilename, "");
}

// With the attribute columns cut down to one, OK gives each pin one
// attribute place: its line has the 11 fixed fields and that one.
TEST_F(Manager, OkSizesEachPinToTheGridsAttributeColumns) {
    m.Form_Load();
    const std::string lib = dir.file("Survey.JQV");
    m.schedFilename = lib;
    g().setMaxRows(1, 1);
    g().setText(1, colFile, 1, "MH4.jpg");
    g().setText(1, colFirstAttrib, 1, "gully");
    for (int col = 15; col >= 13; --col) {
        g().setActiveCell(1, col, 1);
        m.Mnu_Edit_Click(6);
    }
    ASSERT_EQ(g().maxCols(1), 12);
    EXPECT_TRUE(m.ApplyButton_Click());
    const std::vector<std::string> lines = SplitLines(test::readFileBytes(lib));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<std::string> fields = SplitGeotagLine(lines[0]);
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[11], "gully");
    ASSERT_EQ(gGeotagPins().count(), 1);
    EXPECT_EQ(gGeotagPins().item(1)->Attrib_Count(), 1);
}

TEST_F(Manager, OkWithTheSaveCancelledOrAnEmptyGridKeepsTheOldPins) {
    gGeotagPins().add(GeoRefPin2{});
    m.Form_Load();
    m.Mnu_File_Click(1);  // New Library: an empty grid
    EXPECT_TRUE(m.ApplyButton_Click());
    EXPECT_EQ(gGeotagPins().count(), 1);
    GeotagManager second{&view};
    second.prsFilename = network;
    second.Form_Load();
    second.fpGeo().setText(1, colFile, 1, "MH1.jpg");
    ui.pushFile("");  // cancelled
    EXPECT_TRUE(second.ApplyButton_Click());
    EXPECT_EQ(gGeotagPins().count(), 1);
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "lib", network), "Not Found");
}

TEST_F(Manager, AFailedWriteLeavesTheLibraryAndThePinsAsTheyWere) {
    const std::string lib = dir.file("site.JQV");
    test::writeFileBytes(lib, pinLineGeotagManager("OLD.jpg", "1") + "\r\n");
    test::writeFileBytes(network, "[GEOTAG LIB]\r\nlib=" + lib + "\r\n");
    ASSERT_TRUE(geoRefStuff::ReadPRS(network, gGeotagPins()));
    m.Form_Load();
    m.schedFilename = dir.file("no such folder/site.JQV");
    g().setMaxRows(1, 1);
    g().setText(1, colFile, 1, "NEW.jpg");
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(m.ApplyButton_Click());
    EXPECT_EQ(view.closed, 0);
    EXPECT_EQ(ui.boxes().back().title, "Error Saving Library");
    EXPECT_EQ(gGeotagPins().item(1)->Name, "OLD.jpg");
    EXPECT_EQ(test::readFileBytes(lib), pinLineGeotagManager("OLD.jpg", "1") + "\r\n");
}

TEST_F(Manager, SaveWithAnEmptyGridKeepsALibraryThatReadsAsEmpty) {
    const std::string lib = dir.file("site.JQV");
    test::writeFileBytes(lib, pinLineGeotagManager("OLD.jpg", "1") + "\r\n");
    test::writeFileBytes(network, "[GEOTAG LIB]\r\nlib=" + lib + "\r\n");
    m.Form_Load();
    m.Mnu_File_Click(5);
    EXPECT_TRUE(FileExists(lib));
    EXPECT_EQ(gGeotagPins().count(), 0);
    EXPECT_TRUE(ui.boxes().empty());  // no "file not found" report
}

TEST_F(Manager, UnlinkOpenAndImportCommands) {
    const std::string lib = dir.file("site.JQV");
    test::writeFileBytes(lib, pinLineGeotagManager("A.jpg", "1") + "\r\n" + pinLineGeotagManager("B.jpg", "2") + "\r\n");
    m.Form_Load();
    ui.pushFile(lib);
    m.Mnu_File_Click(2);
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "lib", network), lib);
    EXPECT_EQ(gGeotagPins().count(), 2);
    EXPECT_EQ(g().maxRows(1), 2);
    ui.pushAnswer(vbNo);
    m.Mnu_File_Click(8);
    EXPECT_EQ(gGeotagPins().count(), 2);
    ui.pushAnswer(vbYes);
    m.Mnu_File_Click(8);
    EXPECT_EQ(ReadIniString("GEOTAG LIB", "lib", network), "");
    EXPECT_EQ(gGeotagPins().count(), 0);
    EXPECT_EQ(g().maxRows(1), 2);  // the grid keeps its rows
    m.Mnu_File_Click(3);
    ASSERT_EQ(view.panes.size(), 1u);
    EXPECT_EQ(view.panes[0], "File types: ,BMP,EMF,GIF,JPG,JPEG,PNG,TIF,TIFF,WMF,MP4 >  Drag and drop on grid.  The "
                             "images will be added to the current grid.");
    EXPECT_EQ(view.status.substr(0, 16), "File types: ~BMP");
    m.Mnu_File_Click(1);
    EXPECT_EQ(view.status, "");
    EXPECT_EQ(g().maxRows(1), 0);
}

TEST(GeotagManagerHelpers, DateTakenFromTheOriginalDateThenTheFileDate) {
    // Cameras write the moment of the shot as DateTimeOriginal in the Exif
    // directory; DateTime in the first directory is when the file was last
    // changed, and many cameras leave it out.
    struct Case {
        const char* name;
        const char* original;  // "" for none
        const char* changed;
        const char* shown;
    } const cases[] = {
        {"the shot's date alone", "2021:06:14 09:41:03", "", "2021/06/14 09:41:03"},
        {"the file's date alone", "", "2019:03:05 14:22:10", "2019/03/05 14:22:10"},
        {"both: the shot's", "2021:06:14 09:41:03", "2021:07:01 18:00:00", "2021/06/14 09:41:03"},
        {"neither", "", "", ""},
    };
    test::TempDir dir;
    for (bool intel : {true, false}) {
        for (const Case& c : cases) {
            test::TiffBuilder b(intel);
            std::vector<test::Entry> ifd0{b.ascii(271, "Fluvanta Cam")};
            if (*c.changed) ifd0.push_back(b.ascii(306, c.changed));
            ifd0.push_back(b.pointer(34665, 1));
            std::vector<test::Entry> exif{{36864, 7, 4, "0230"}};
            if (*c.original) exif.push_back(b.ascii(36867, c.original));
            const std::string photo = dir.file("IMG_0042.JPG");
            test::writeFileBytes(photo, test::jpeg(b.build({ifd0, exif}, {0})));
            EXPECT_EQ(ReadPictureExif(photo).date, c.shown) << c.name << (intel ? " (Intel)" : " (Motorola)");
        }
    }
    // A picture whose date is its very first entry (an editor that writes
    // little else).
    test::TiffBuilder b(true);
    const std::string photo = dir.file("IMG_0043.JPG");
    test::writeFileBytes(photo, test::jpeg(b.build({{b.ascii(306, "2020:11:30 07:05:59"), b.shortv(274, 1)}}, {0})));
    EXPECT_EQ(ReadPictureExif(photo).date, "2020/11/30 07:05:59");
}

TEST(GeotagManagerHelpers, ExifDatesAndCellNumbers) {
    EXPECT_EQ(FormatExifDate("DateTime", "2019:03:05 14:22:10"), "2019/03/05 14:22:10");
    EXPECT_EQ(FormatExifDate("Make", "a:b:c"), "a:b:c");
    for (auto [text, v] : std::vector<std::pair<std::string, double>>{
             {"", 0}, {"abc", 0}, {"12.5", 12.5}, {" -3.25x", -3.25}, {"1E3", 1000}, {"1e999", 0}, {".5", 0.5}, {"&H10", 0},
             {"100m", 100},  // a unit typed after the number: the number before it
             // An exponent with its sign, and text after it; an "E" or a unit
             // with digits after the number is no exponent.
             {"2.5E-2", 0.025}, {"1.5E+3 m", 1500}, {"1.5E3 m", 1500}, {"7East", 7}, {"52.5m2", 52.5}})
        EXPECT_EQ(GeotagCellNumber(text), v) << text;
}

}  // namespace
}  // namespace fluvanta
