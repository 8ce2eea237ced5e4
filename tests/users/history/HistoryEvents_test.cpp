#include "users/history/HistoryEvents.h"

#include <gtest/gtest.h>

#include "users/history/EventPhrases.h"
#include "users/history/TrackingEvents.h"

using namespace fluvanta;

TEST(HistoryEvents, NamesOfGroupsAndEvents) {
    struct Case {
        int group, event;
        const char* name;
    } cases[] = {
        {14, 0, "Note"},
        {16, 1, "Project-Create New"},
        {16, 2, "Project-Change Settings"},
        {16, 3, "Project-Register Existing"},
        {16, 7, "Project"},
        {11, 3, "Load"},
        {12, 0, "Merge"},
        {13, 9, "New"},
        {15, 1, "Paste"},
        {17, 2, "Save"},
        {2, 0, "Break-Line"},
        {2, 99, "Break-Line"},
        {7, 4, "Event-Unknown"},
        {10, 1, "Insert-Grid"},
        {18, 5, "Send-To"},
        {19, 2, "Shift-By Coordinates"},
        {21, 1, "Undo-add line"},
        {21, 29, "Undo-Change Drawing Unit"},
        {21, 30, "Undo"},
        {4, 13, "Delete-clear grid text"},
        {1, 9, "Add"},
        {1, 8, "Add-Points"},
        {5, 2, "Drag/Rotate Free Text"},  // begins with its group name
        {8, 1, "Export-Pack file"},
        {8, 3, "Export"},
        {9, 6, "Import-From Psion"},
        {20, 8, "Surface-Change Surface by Chainage and Offset"},
        {22, 4, "Stations-Recompute Resection"},
        {0, 0, ""},
        {-1, 1, ""},
        {23, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryEventName(static_cast<std::int16_t>(c.group), static_cast<std::int16_t>(c.event), true),
                  c.name)
            << c.group << "/" << c.event;
    EXPECT_EQ(HistoryEventName(19, 2, false), "By Coordinates");
    EXPECT_EQ(HistoryEventName(14, 0, false), "Note");
    EXPECT_EQ(HistoryGroupName(22), "Stations");
    EXPECT_EQ(HistoryGroupName(0), "");
}

TEST(TrackingEvents, TitlesAndCodesRoundTripExceptFiftyNine) {
    for (std::int16_t code = 1; code <= 110; ++code) {
        const std::string title = TrackingEventTitle(code);
        ASSERT_FALSE(title.empty()) << code;
        EXPECT_EQ(TrackingEventCode(title), code == 59 ? 58 : code) << title;
    }
    EXPECT_EQ(TrackingEventTitle(1), "Load File");
    EXPECT_EQ(TrackingEventTitle(59), "change triangles by line");
    EXPECT_EQ(TrackingEventTitle(110), "explode block");
    for (int code : {0, 111, -1}) EXPECT_EQ(TrackingEventTitle(static_cast<std::int16_t>(code)), "") << code;
}

TEST(TrackingEvents, PhrasesAreWholeAndCaseBlind) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"LOAD FILE", 1}, {"Load File", 1}, {"load file", 1}, {" load file", 0}, {"load file ", 0}, {"", 0},
        {"Area", 10}, {"area volume", 10}, {"Area Volume", 10}, {"Volume", 11}, {"level", 12},
        {"project", 13}, {"background", 15}, {"swap surfaces", 20}, {"change suface by line", 59},
        {"change surface by line", 58}, {"change triangle by line", 58}, {"delete points", 64},
        {"undo paste in grid", 97}, {"undo swap surface", 105}, {"load", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TrackingEventCode(c.text), c.code) << c.text;
}

TEST(EventPhrases, TextsGiveGroupsAndEvents) {
    struct Case {
        const char* text;
        const char* detail;
        int group, event;
    } cases[] = {
        {"Load File", "", 11, 0},
        {"LOAD FILE", "", 11, 0},
        {"Load File ", "", -1, 0},
        {"Add Point", "", 1, 8},
        {"Add Points", "", 1, 8},
        {"Area Volume", "", -1, -1},
        {"Level Sheet", "", -1, -1},
        {"Change Surface", "", -1, -1},
        {"change triangle surface", "", -1, -1},
        {"Volume", "", -1, 0},
        {"Drag/Rotate Free Text", "", -1, 0},
        {"undo change triangles within breaklines", "", -1, 0},
        {"consecutive starts", "", -1, 0},
        {"consecutive starts", "CONSEQUENTIAL POINTS", -1, 0},
        {"consecutive starts", "Consequential points", 1, 2},
        {"consecutive starts", "generate consequential points", 1, 2},
        {"Consecutive Starts", "removing consecutive starts", 4, 1},
        {"CHANGE TRIS", "CHANGE TRIANGLE SURFACE", 20, 5},
        {"change tris", "", 20, 4},
        {"change tris", "change triangles chainage and offset", 20, 8},
        {"change triangles by line", "", 20, 2},
        {"Change Surface By Line", "", 20, 2},
        {"send file", "", 8, 2},
        {"export file", "", 8, 2},
        {"from psion", "", 9, 6},
        {"note added", "", 14, 0},
        {"explode block", "", 6, 13},
        {"", "x", -1, 0},
        {"nonsense", "", -1, 0},
    };
    for (const Case& c : cases) {
        std::int16_t g = 99, e = 99;
        HistoryEventFromText(c.text, c.detail, g, e);
        EXPECT_EQ(g, c.group) << c.text << " / " << c.detail;
        EXPECT_EQ(e, c.event) << c.text << " / " << c.detail;
    }
}
