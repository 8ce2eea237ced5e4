#include "users/history/HistoryEvents.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvanta {
namespace {

struct Group {
    const char* name;
    // The fixed text of a group that ignores the number ("" when none).
    const char* fixed;
    // Numbered texts (event number, text).
    std::vector<std::pair<int, const char*>> events;
};

const std::array<Group, 23>& groups() {
    static const std::array<Group, 23> table = {{
        {"", "", {}},
        {"Add", "", {{1, "Borehole"}, {2, "Consequential Points"}, {3, "Features"}, {4, "Free Text"},
                     {5, "Lines"}, {6, "Shade Area"}, {7, "Shading Points"}, {8, "Points"}}},
        {"Break", "Line", {}},
        {"Change", "", {{1, "Grid"}, {2, "Line Style"}, {3, "Selected Feature Codes"}, {4, "Drawing Units"}}},
        {"Delete", "", {{1, "Consecutive Starts"}, {2, "Duplicate Points"}, {3, "Line"}, {4, "Long Lines"},
                        {5, "Points"}, {6, "Points From Triangle Model"}, {7, "Selected Text"},
                        {8, "Shading Area"}, {9, "Shading Point"}, {10, "Text Overwrite"},
                        {11, "Selected Points"}, {12, "Text"}, {13, "clear grid text"}}},
        {"Drag", "", {{1, "Borehole"}, {2, "Drag/Rotate Free Text"}, {3, "Point"}, {4, "Shading Point"}}},
        {"Edit", "", {{1, "Features Library"}, {2, "Normalise Observation"}, {3, "Parallel Text"},
                      {4, "Re-Number Points"}, {5, "Rotate"}, {6, "Scale Drawing Units"}, {7, "Swap Triangles"},
                      {8, "Text"}, {9, "Triangulate"}, {10, "Cross Section Intersections"},
                      {11, "Sort Cross Sections"}, {12, "Add Layer"}}},
        {"Event", "Unknown", {}},
        {"Export", "", {{1, "Pack file"}, {2, "To"}}},
        {"Import", "", {{1, "Background"}, {2, "From CAD"}, {3, "File"}, {4, "Points from CAD"},
                        {5, "Spot Heights"}, {6, kImportFromLoggerText}, {7, "From GSI"}, {8, "From Moss"}}},
        {"Insert", "Grid", {}},
        {"Load", "", {}},
        {"Merge", "", {}},
        {"New", "", {}},
        {"Note", "", {}},
        {"Paste", "", {}},
        {"Project", "", {{1, "Create New"}, {2, "Change Settings"}, {3, "Register Existing"}}},
        {"Save", "", {}},
        {"Send", "To", {}},
        {"Shift", "", {{1, "By Chainage And Offset"}, {2, "By Coordinates"}, {3, "Line"}, {4, "Observations"},
                       {5, "Points"}, {6, "Selected Text"}, {7, "Stretch Points"}, {8, "Text"},
                       {9, "Text On Line"}, {10, "Tilt"}, {11, "Transform"}, {12, "Traverse Adjustment"},
                       {13, "Selected Points"}, {14, "Least squares transformation"}}},
        {"Surface", "", {{1, "Attached To Line"}, {2, "By Crossing Line"}, {3, "By Lasso"}, {4, "By Line"},
                         {5, "Change Surface"}, {6, "Within Breaklines"}, {7, "Within Contiguous Surface"},
                         {8, "Change Surface by Chainage and Offset"}}},
        {"Undo", "", {{1, "add line"}, {2, "add point"}, {3, "analyze lines"}, {4, "break line"},
                      {5, "change code"}, {6, "change surface attached to line"}, {7, "change surface by line"},
                      {8, "change surface chainage and offset"}, {9, "change surface in lasso"},
                      {10, "delete line"}, {11, "delete points"}, {12, "drag point"}, {13, "importing surfaces"},
                      {14, "insert row"}, {15, "paste"}, {16, "removing point from triangles"},
                      {17, "shift by chainage and offset"}, {18, "shift coords"}, {19, "shift line"},
                      {20, "shift selection"}, {21, "shifting text on line"}, {22, "stretch coordinates"},
                      {23, "swap triangles"}, {24, "typing in grid"}, {25, "change triangle surface"},
                      {26, "change triangles within contiguous surface"},
                      {27, "change triangles within breaklines"}, {28, "least squares transformation"},
                      {29, "Change Drawing Unit"}}},
        {"Stations", "", {{1, "Add Station"}, {2, "Insert Station"}, {3, "Delete Station"},
                          {4, "Recompute Resection"}}},
    }};
    return table;
}

std::string eventText(std::int16_t group, std::int16_t event) {
    if (group < 1 || group > 22) return {};
    const Group& g = groups()[static_cast<std::size_t>(group)];
    if (*g.fixed) return g.fixed;
    for (const auto& [number, text] : g.events)
        if (number == event) return text;
    return {};
}

}  // namespace

std::string HistoryGroupName(std::int16_t group) {
    if (group < 1 || group > 22) return {};
    return groups()[static_cast<std::size_t>(group)].name;
}

std::string HistoryEventName(std::int16_t group, std::int16_t event, bool withGroup) {
    const std::string text = eventText(group, event);
    if (text.empty()) return HistoryGroupName(group);
    if (!withGroup) return text;
    const std::string name = HistoryGroupName(group);
    if (text.compare(0, name.size(), name) == 0) return text;
    return name + "-" + text;
}

}  // namespace fluvanta
