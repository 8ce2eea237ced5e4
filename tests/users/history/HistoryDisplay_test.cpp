#include "users/history/HistoryDisplay.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "users/history/HistorySearch.h"
#include "HistoryTestSupport.h"

using namespace fluvanta;
using fluvanta::test::Rec;

namespace {

std::pair<std::string, std::string> describe(int group, int event, const std::string& detail) {
    std::string e, d;
    DescribeHistoryRecord(Rec(0, 0, static_cast<std::int16_t>(group), static_cast<std::int16_t>(event), 0, detail), e,
                          d);
    return {e, d};
}

}  // namespace

TEST(HistoryDisplay, EventTexts) {
    struct Case {
        int group, event;
        const char* detail;
        const char* eventText;
    } cases[] = {
        {14, 0, "saved after checking levels", "Note"},
        {30, 0, "", "30"},
        {30, 0, "load file", "Load File"},
        {30, 0, "a free text", "a free text"},
        {-2, 0, "", "-2"},
        {19, 2, "1,2,3", "Shift-By Coordinates"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.group, c.event, c.detail).first, c.eventText) << c.detail;
}

TEST(HistoryDisplay, DetailTexts) {
    ResetProjectSettings();
    gBearingMode = 1;  // radians, so angles read plainly
    struct Case {
        int group, event;
        const char* detail;
        const char* detailText;
    } cases[] = {
        {14, 0, "saved after checking levels", "saved after checking levels"},
        {19, 2, "1.5,-2,", "Shifted by Eastings 1.500 Northing -2.000 "},
        {19, 2, "1.5,-2,0.25", "Shifted by Eastings 1.500 Northing -2.000 Level 0.250"},
        {3, 4, "", "Factor "},
        {3, 4, "0.5,x", "Factor 0.5"},
        {3, 1, "anything", ""},
        {4, 4, "25", "Over 25"},
        {4, 5, "anything", ""},
        {6, 1, "x", ""},
        {19, 3, "1,2", ""},
        {19, 2, "1", ""},
        {19, 7, "1", ""},
        {1, 0, "1,2,3,4,5,6,7,8,ninth", "ninth"},
        {1, 0, "1,2,3,4,5,6,7,eight", "1,2,3,4,5,6,7,eight"},
        {1, 0, "1,2,3,4,5,6,7,8,9,ten", "1,2,3,4,5,6,7,8,9,ten"},
        {5, 1, "1,2,3,4,5,6,7,8,ninth", "ninth"},
        {19, 7, "400000,300000,1.0002", "Stretch East Origin 400000.000 North Origin 300000.000 Scalefactor 1.000"},
        {19, 10, "1,2,0.5,0.25,0,2.0", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                      "Gradient E->W 0.250 Gradient Type mm:Km (x/y) * 1000000"},
        {19, 10, "1,2,0.5,0.25,0,2.5", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                      "Gradient E->W 0.250 Gradient Type 1:n (x/y)"},
        {19, 10, "1,2,0.5,0.25,0,0", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                    "Gradient E->W 0.250 Gradient Type 1:n (x/y)"},
        {19, 10, "1,2,0.5,0.25,0,4", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                    "Gradient E->W 0.250 Gradient Type % (y/x*100)"},
        {6, 5, "400000,300000,1.5,0,0,1", "Rotated 1.5000000 Clockwise Around East 400000.000 North 300000.000"},
        {6, 5, "10,20,1.5,0,0,0", "Rotated 1.5000000 Anti Clockwise Around East 10.000 North 20.000"},
        {6, 5, "10,20,0", ""},
        {5, 3, "0,1,2,3", "Drag Point from Original Eastings 1.000 Original Northing 2.000 Original Level 3.000"},
        {5, 3, "0,1,2,3,4,5,6", "Drag Point from Original Eastings 1.000 Original Northing 2.000 Original Level "
                                "3.000\r\nDrag Point to New Eastings 4.000 New Northing 5.000 New Level 6.000"},
        {5, 3, "0", ""},
        {19, 4, "1.6,25.5,0.1,0,0,0,1", "Shifted by Target Height 1.600 Slope Distance 25.500 Vertical Angle "
                                        "0.1000000 Vertical Angle Clockwise"},
        {19, 4, "1.6,25.5,0", "Shifted by Target Height 1.600 Slope Distance 25.500 "},
        {19, 10, "1,2,0.5,0.25,0,1", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                    "Gradient E->W 0.250 Gradient Type m:Km (x/y * 1000)"},
        {19, 10, "1,2,0.5,0.25,0,3", "Shifted by East Origin 1.000 North Origin 2.000 Gradient N->S 0.500 "
                                    "Gradient E->W 0.250 Gradient Type y/x"},
        {19, 7, "400000,,2", "Stretch East Origin 400000.000 Scalefactor 2.000"},
        {19, 7, ",300000,", "Stretch North Origin 300000.000 "},
        {19, 2, ",5,", "Shifted by Northing 5.000 "},
        {19, 1, "1,2", ""},
        {19, 12, "1,2", ""},
        {4, 4, "", "Over "},
        {5, 3, "0,1", "Drag Point from Original Eastings 1.000 "},
        {5, 3, "0,,2,", "Drag Point from Original Northing 2.000 "},
        {5, 3, "0,1,2,3,4", "Drag Point from Original Eastings 1.000 Original Northing 2.000 Original Level "
                            "3.000\r\nDrag Point to New Eastings 4.000 "},
        {5, 3, "0,1,2,3,,5,", "Drag Point from Original Eastings 1.000 Original Northing 2.000 Original Level "
                              "3.000\r\nDrag Point to New Northing 5.000 "},
        {19, 4, "1.6,25.5,0.1,0,0,0,0", "Shifted by Target Height 1.600 Slope Distance 25.500 Vertical Angle "
                                        "0.1000000 Vertical Angle Anti Clockwise"},
        {19, 4, ",25.5,0", "Shifted by Slope Distance 25.500 "},
        {6, 5, "10,20,1.5,0,0,-1", "Rotated 1.5000000 Anti Clockwise Around East 10.000 North 20.000"},
        {6, 5, "10,20,1.5,0,0,0.5", "Rotated 1.5000000 Clockwise Around East 10.000 North 20.000"},
        {6, 5, "10,20,1e999,0,0,1", ""},  // an angle beyond any number reads as none
        {19, 11, "0,0,1,2,3,0,1,0,2,0", ""},
        {19, 11, "0,0,0,0,0,0,0,0,0,1", "Tilt\r\n"},
        {19, 2, "1.5,-2", "Shifted by Eastings 1.500 Northing -2.000 "},
        {19, 7, "1,2", "Stretch East Origin 1.000 North Origin 2.000 "},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(c.group, c.event, c.detail).second, c.detailText) << c.detail;
    ResetProjectSettings();
}

// Mended: details shorter than their layout read the missing fields as
// empty instead of raising an error that stopped the listing.
TEST(HistoryDisplay, ShortDetailsNeverRaise) {
    for (const char* detail : {"", "1", "1,2", "1,2,3", "1,2,3,4", "1,2,3,4,5", "1,2,3,4,5,6", "1,2,3,4,5,6,7,8"})
        for (auto [g, e] : {std::pair{6, 5}, {5, 3}, {19, 4}, {19, 10}, {19, 11}, {19, 7}, {19, 2}})
            EXPECT_NO_THROW(describe(g, e, detail)) << g << "/" << e << " " << detail;
    EXPECT_EQ(describe(6, 5, "1,2,0.5").second, "Rotated 028'38'52.4 Anti Clockwise Around East 1.000 North 2.000");
}

TEST(HistoryDisplay, TransformationLines) {
    std::string detail = "1,1,0.5,0.25,0.1,1,0,1,1.0001,1";
    for (int i = 10; i < 19; ++i) detail += "," + std::to_string(i);
    const std::string shown = describe(19, 11, detail).second;
    EXPECT_EQ(shown,
              "Old 1, X=10, Y=11, Z=12\r\nOld 2, X=13, Y=14, Z=15\r\nOld 3, X=16, Y=17, Z=18\r\n"
              "Selected Points Only\r\nShift, X= 0.5, Y= 0.25, Z= 0.1\r\nRotate by 000'00'00.0\r\n"
              "Scale by 1.0001\r\nTilt\r\n");
    for (int i = 19; i < 28; ++i) detail += "," + std::to_string(i);
    EXPECT_NE(describe(19, 11, detail).second.find("New 3, X=25, Y=26, Z=27\r\n"), std::string::npos);
}

// By position: a position outside the loaded records describes nothing, and
// both texts are emptied first.
TEST(HistoryDisplay, APositionOutsideTheRecordsGivesEmptyTexts) {
    const std::vector<HistoryRecord> records = {Rec(0, 0, 14, 0, 1, "levels checked"), Rec(0, 0, 11, 0, 2, "")};
    for (std::int32_t index : {-1, 2, 100}) {
        std::string e = "stale", d = "stale";
        DescribeHistoryRecord(index, records, e, d);
        EXPECT_EQ(e, "") << index;
        EXPECT_EQ(d, "") << index;
    }
    std::string e = "stale", d = "stale";
    DescribeHistoryRecord(1, records, e, d);
    EXPECT_EQ(e, "Load");
    EXPECT_EQ(d, "");
    DescribeHistoryRecord(0, records, e, d);
    EXPECT_EQ(e, "Note");
    EXPECT_EQ(d, "levels checked");
}

struct HistorySearch : test::HistoryProject {};

TEST_F(HistorySearch, FindsTheRecordsOfMatchingNames) {
    for (const char* n : {"a.pvx", "b.gpf", "c.pvx"}) {
        std::string name = n;
        GetHistoryFileIndex(name, iniPath());
    }
    gHistoryRecords = {Rec(0, 0, 14, 0, 1, "a"), Rec(1, 0, 14, 0, 2, "b"), Rec(2, 0, 14, 0, 3, "c"),
                       Rec(-1, 0, 14, 0, 4, "none"), Rec(7, 0, 14, 0, 5, "beyond"),
                       Rec(3, 0, 14, 0, 6, "just beyond")};  // three names: 3 is the list's spare entry
    gHistoryCount = 6;
    for (const char* text : {".pvx", ".PVX"}) {
        std::vector<HistoryRecord> found;
        ASSERT_EQ(FindHistoryRecords(text, found), 2) << text;
        EXPECT_EQ(found[0], HistoryRecord{});
        EXPECT_EQ(found[1].detail, "a");
        EXPECT_EQ(found[2].detail, "c");
    }
    // Many records of one file, in a result list that held others before:
    // every record of the file in its place, and position 0 empty.
    std::vector<HistoryRecord> many;
    for (int i = 0; i < 40; ++i) many.push_back(Rec(static_cast<std::int16_t>(i % 3), 0, 14, 0, 10 + i, "r" + std::to_string(i)));
    gHistoryRecords = many;
    gHistoryCount = static_cast<std::int32_t>(many.size());
    std::vector<HistoryRecord> reused{Rec(1, 0, 14, 0, 1, "stale"), Rec(1, 0, 14, 0, 2, "stale")};
    ASSERT_EQ(FindHistoryRecords("c.pvx", reused), 13);  // records 2, 5, ..., 38
    EXPECT_EQ(reused[0], HistoryRecord{});
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(reused[static_cast<std::size_t>(k)].detail, "r" + std::to_string(3 * k - 1)) << k;
    ASSERT_EQ(FindHistoryRecords("pvx", reused), 27);  // a.pvx and c.pvx, in the order of the records
    EXPECT_EQ(reused[1].detail, "r0");
    EXPECT_EQ(reused[2].detail, "r2");
    EXPECT_EQ(reused[3].detail, "r3");
    EXPECT_EQ(reused[27].detail, "r39");
    std::vector<HistoryRecord> untouched{Rec(0, 0, 1, 1, 1, "keep")};
    EXPECT_EQ(FindHistoryRecords(".dwg", untouched), 0);
    EXPECT_EQ(untouched[0].detail, "keep");
    gHistoryCount = 0;
    EXPECT_EQ(FindHistoryRecords(".pvx", untouched), 0);
}
