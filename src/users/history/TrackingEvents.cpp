#include "users/history/TrackingEvents.h"

#include <array>
#include <unordered_map>

#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

constexpr std::array<const char*, 111> kTitlesTrackingEvents = {
    "",
    "Load File", "Save File", "Import File", "Export File", "Shift Points", "Rotate Points", "Stretch Points",
    "Tilt", "Triangulate", "Area Volume", "Volume", "Level Sheet", "Project Updated", "Send File",
    "Load as Background File", "Pack File", "Undo", "Grid Change", "Change Surface", "swap triangles",
    "Drag Point", "Drag Borehole", "Add Point", "Add Free Text", "add borehole", "Insert", "Shift Coords",
    "Shift Observations", "Shift Text", "Delete Line", "Change Line", "Add line", "Add Point Feature", "Remodel",
    "Delete Text", "Change Selected Codes", "Paste", "Add Points", "Discontinuity", "Transformation",
    "Normalise", "Traverse", "Break Line", "Duplicates", "Drag Shading Point", "Shade Area", "Add Shading Point",
    "Delete Shading Point", "Delete Shaded Area", "Create New Project", "Register Existing Project", "Tracking",
    "Delete Selected Points", "Note Added", "Merge Files", "Import Selected Background",
    "Import CAD Background", "Change Surface By Line", "change triangles by line",
    "change surface within lasso region", "change surface attached to line", "change triangle surface",
    "changing code of selection", "Delete Point", "Drag/Rotate Free Text", "Editing Text",
    "Consequential points", "Removing consecutive starts", "Re-number Points", "Shifting text on line",
    "Removing point from triangles", "Shift selection", "shift by chainage and offset", "shift line",
    "analyze lines", "removing text overwrite", "editing feature", "delete selected text",
    "shift selected text", "setting parallel text", "adding dxf points", "change drawing units",
    "undo add line", "undo add point", "undo analyze lines", "undo break line", "undo change code",
    "undo change surface attached to line", "undo change surface by line",
    "undo change surface chainage and offset", "undo change surface in lasso", "undo delete line",
    "undo delete points", "undo drag point", "undo importing surfaces", "undo insert row", "undo paste",
    "undo removing point from triangles", "undo shift by chainage and offset", "undo shift coords",
    "undo shift line", "undo shift selection", "undo shifting text on line", "undo stretch coordinates",
    "undo swap triangles", "undo typing in grid", "undo change triangle surface",
    "undo change triangles within breaklines", "undo change triangles within contiguous surface",
    "explode block",
};

struct Further {
    std::int16_t code;
    const char* phrase;
};
constexpr Further kFurther[] = {
    {10, "area"},
    {12, "level"},
    {13, "project"},
    {15, "background"},
    {20, "swap surface"},
    {20, "swap surfaces"},
    {58, "change triangles by line"},
    {58, "change triangle by line"},
    {59, "change suface by line"},
    {60, "change triangles within lasso region"},
    {61, "change triangles attached to line"},
    {64, "delete points"},
    {83, "undo add lines"},
    {84, "undo add points"},
    {87, "undo changing code of selection"},
    {88, "undo change triangles attached to line"},
    {89, "undo change triangles by line"},
    {89, "undo change triangle by line"},
    {90, "undo change triangles chainage and offset"},
    {91, "undo change triangles in lasso"},
    {93, "undo delete point"},
    {93, "undo delete selected points"},
    {97, "undo paste in grid"},
    {105, "undo swap surface"},
    {105, "undo swap surfaces"},
};

const std::unordered_map<std::string, std::int16_t>& phrasesTrackingEvents() {
    static const auto table = [] {
        std::unordered_map<std::string, std::int16_t> m;
        // The further phrases first: "change triangles by line" is one of
        // 58's, and wins over the title of 59.
        for (const Further& f : kFurther) m.emplace(f.phrase, f.code);
        for (std::int16_t code = 1; code <= 110; ++code) m.emplace(LCase(kTitlesTrackingEvents[static_cast<std::size_t>(code)]), code);
        return m;
    }();
    return table;
}

}  // namespace

std::string TrackingEventTitle(std::int16_t code) {
    if (code < 1 || code > 110) return {};
    return kTitlesTrackingEvents[static_cast<std::size_t>(code)];
}

std::int16_t TrackingEventCode(std::string_view text) {
    const auto& table = phrasesTrackingEvents();
    const auto it = table.find(LCase(text));
    return it == table.end() ? 0 : it->second;
}

}  // namespace fluvanta
