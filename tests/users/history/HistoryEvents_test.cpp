#include "users/history/HistoryEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// Every event text of the shared vocabulary, by its group and number: the
// numbers are written by other programs, so each one must name the same
// event here. One past the last number of a table names the group alone.
TEST(HistoryEvents, EveryEventOfTheVocabularyByItsNumber) {
    struct Event {
        int group, event;
        const char* text;
    };
    const Event events[] = {
        {1, 1, "Borehole"},
        {1, 2, "Consequential Points"},
        {1, 3, "Features"},
        {1, 4, "Free Text"},
        {1, 5, "Lines"},
        {1, 6, "Shade Area"},
        {1, 7, "Shading Points"},
        {1, 8, "Points"},
        {3, 1, "Grid"},
        {3, 2, "Line Style"},
        {3, 3, "Selected Feature Codes"},
        {3, 4, "Drawing Units"},
        {4, 1, "Consecutive Starts"},
        {4, 2, "Duplicate Points"},
        {4, 3, "Line"},
        {4, 4, "Long Lines"},
        {4, 5, "Points"},
        {4, 6, "Points From Triangle Model"},
        {4, 7, "Selected Text"},
        {4, 8, "Shading Area"},
        {4, 9, "Shading Point"},
        {4, 10, "Text Overwrite"},
        {4, 11, "Selected Points"},
        {4, 12, "Text"},
        {4, 13, "clear grid text"},
        {5, 1, "Borehole"},
        {5, 2, "Drag/Rotate Free Text"},
        {5, 3, "Point"},
        {5, 4, "Shading Point"},
        {6, 1, "Features Library"},
        {6, 2, "Normalise Observation"},
        {6, 3, "Parallel Text"},
        {6, 4, "Re-Number Points"},
        {6, 5, "Rotate"},
        {6, 6, "Scale Drawing Units"},
        {6, 7, "Swap Triangles"},
        {6, 8, "Text"},
        {6, 9, "Triangulate"},
        {6, 10, "Cross Section Intersections"},
        {6, 11, "Sort Cross Sections"},
        {6, 12, "Add Layer"},
        {9, 1, "Background"},
        {9, 2, "From CAD"},
        {9, 3, "File"},
        {9, 4, "Points from CAD"},
        {9, 5, "Spot Heights"},
        {9, 7, "From GSI"},
        {9, 8, "From Moss"},
        {19, 1, "By Chainage And Offset"},
        {19, 2, "By Coordinates"},
        {19, 3, "Line"},
        {19, 4, "Observations"},
        {19, 5, "Points"},
        {19, 6, "Selected Text"},
        {19, 7, "Stretch Points"},
        {19, 8, "Text"},
        {19, 9, "Text On Line"},
        {19, 10, "Tilt"},
        {19, 11, "Transform"},
        {19, 12, "Traverse Adjustment"},
        {19, 13, "Selected Points"},
        {19, 14, "Least squares transformation"},
        {20, 1, "Attached To Line"},
        {20, 2, "By Crossing Line"},
        {20, 3, "By Lasso"},
        {20, 4, "By Line"},
        {20, 5, "Change Surface"},
        {20, 6, "Within Breaklines"},
        {20, 7, "Within Contiguous Surface"},
        {20, 8, "Change Surface by Chainage and Offset"},
        {21, 1, "add line"},
        {21, 2, "add point"},
        {21, 3, "analyze lines"},
        {21, 4, "break line"},
        {21, 5, "change code"},
        {21, 6, "change surface attached to line"},
        {21, 7, "change surface by line"},
        {21, 8, "change surface chainage and offset"},
        {21, 9, "change surface in lasso"},
        {21, 10, "delete line"},
        {21, 11, "delete points"},
        {21, 12, "drag point"},
        {21, 13, "importing surfaces"},
        {21, 14, "insert row"},
        {21, 15, "paste"},
        {21, 16, "removing point from triangles"},
        {21, 17, "shift by chainage and offset"},
        {21, 18, "shift coords"},
        {21, 19, "shift line"},
        {21, 20, "shift selection"},
        {21, 21, "shifting text on line"},
        {21, 22, "stretch coordinates"},
        {21, 23, "swap triangles"},
        {21, 24, "typing in grid"},
        {21, 25, "change triangle surface"},
        {21, 26, "change triangles within contiguous surface"},
        {21, 27, "change triangles within breaklines"},
        {21, 28, "least squares transformation"},
        {21, 29, "Change Drawing Unit"},
        {22, 1, "Add Station"},
        {22, 2, "Insert Station"},
        {22, 3, "Delete Station"},
        {22, 4, "Recompute Resection"},
        {8, 1, "Pack file"},
        {8, 2, "To"},
        {16, 1, "Create New"},
        {16, 2, "Change Settings"},
        {16, 3, "Register Existing"},
        {2, 1, "Line"},
        {7, 1, "Unknown"},
        {10, 1, "Grid"},
        {18, 1, "To"},
    };
    std::map<int, int> last;
    for (const Event& e : events) {
        EXPECT_EQ(HistoryEventName(static_cast<std::int16_t>(e.group), static_cast<std::int16_t>(e.event), false),
                  e.text)
            << e.group << "/" << e.event;
        last[e.group] = std::max(last[e.group], e.event);
    }
    EXPECT_EQ(HistoryEventName(9, 6, false), kImportFromLoggerText);
    const char* names[] = {"",      "Add",    "Break",   "Change", "Delete", "Drag",  "Edit",    "Event",
                           "Export", "Import", "Insert", "Load",   "Merge",  "New",   "Note",    "Paste",
                           "Project", "Save",  "Send",   "Shift",  "Surface", "Undo", "Stations"};
    for (int group = 1; group <= 22; ++group) EXPECT_EQ(HistoryGroupName(static_cast<std::int16_t>(group)), names[group]);
    for (const auto& [group, number] : last) {
        const bool fixed = group == 2 || group == 7 || group == 10 || group == 18;
        if (fixed) continue;
        EXPECT_EQ(HistoryEventName(static_cast<std::int16_t>(group), static_cast<std::int16_t>(number + 1), false),
                  names[group])
            << group;
    }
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
