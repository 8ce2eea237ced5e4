#include "users/history/EventPhrases.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "platform/runtime/Text.h"
#include "users/history/HistoryEvents.h"

namespace fluvanta {
namespace {

using Result = std::pair<std::int16_t, std::int16_t>;

const std::unordered_map<std::string, Result>& phrases() {
    static const auto table = [] {
        std::unordered_map<std::string, Result> m;
        auto add = [&](std::int16_t g, std::int16_t e, std::initializer_list<const char*> list) {
            for (const char* p : list) m.emplace(p, Result{g, e});
        };
        add(1, 1, {"add borehole", "add bore"});
        add(1, 2, {"consequential points", "generate consequential points"});
        add(1, 3, {"add point feature"});
        add(1, 4, {"add free text"});
        add(1, 5, {"add line"});
        add(1, 6, {"shade area"});
        add(1, 7, {"add shading point"});
        add(1, 8, {"add point", "add points"});
        add(2, 1, {"discontinuity", "break line"});
        add(3, 1, {"grid change"});
        add(3, 2, {"change line"});
        add(3, 3, {"change selected codes", "changing code of selection"});
        add(3, 4, {"drawing units", "change drawing units"});
        add(4, 1, {"removing consecutive starts"});
        add(4, 2, {"duplicates", "delete duplicate points"});
        add(4, 3, {"delete line"});
        add(4, 4, {"analyze lines"});
        add(4, 5, {"delete point", "delete points"});
        add(4, 6, {"remove point from triangles", "removing point from triangles"});
        add(4, 7, {"delete selected text"});
        add(4, 8, {"delete shaded area"});
        add(4, 9, {"delete shading point"});
        add(4, 10, {"removing text overwrite"});
        add(4, 11, {"delete selected points"});
        add(4, 12, {"delete text"});
        add(4, 13, {"clear grid text"});
        add(5, 1, {"drag borehole"});
        add(5, 2, {"rotate free text", "drag free text"});
        add(5, 3, {"drag point"});
        add(5, 4, {"drag shading point"});
        add(6, 1, {"editing feature"});
        add(6, 2, {"normalise"});
        add(6, 3, {"setting parallel text"});
        add(6, 4, {"re-number points"});
        add(6, 5, {"rotate points"});
        add(6, 7, {"swap tris", "swap triangles", "swap surface", "swap surfaces"});
        add(6, 8, {"editing text"});
        add(6, 9, {"triangulate", "remodel"});
        add(6, 10, {"cross section intersections"});
        add(6, 11, {"sort cross sections"});
        add(6, 12, {"add layer"});
        add(6, 13, {"explode block"});
        add(8, 1, {"pack file"});
        add(8, 2, {"export file", "send file"});
        add(9, 0, {"import file"});
        add(9, 1, {"load as background file", "background", "import selected background"});
        add(9, 2, {"import cad background", "from cad"});
        add(9, 4, {"adding dxf points"});
        add(9, 5, {"spot heights"});
        m.emplace(LCase(kImportFromLoggerText), Result{9, 6});
        add(9, 7, {"from gsi"});
        add(9, 8, {"from moss"});
        add(10, 0, {"insert"});
        add(11, 0, {"load file"});
        add(12, 0, {"merge files"});
        add(14, 0, {"tracking", "note added"});
        add(15, 0, {"paste"});
        add(16, 1, {"create new project"});
        add(16, 2, {"project", "project updated"});
        add(16, 3, {"register existing project"});
        add(17, 0, {"save file"});
        add(19, 1, {"shift by chainage and offset", "shift ch offs"});
        add(19, 2, {"shift coords"});
        add(19, 3, {"shift line"});
        add(19, 4, {"shift observations"});
        add(19, 5, {"shift points"});
        add(19, 6, {"shift selected text"});
        add(19, 7, {"stretch points", "stretch coordinates"});
        add(19, 8, {"shift text"});
        add(19, 9, {"shifting text on line"});
        add(19, 10, {"tilt"});
        add(19, 11, {"transformation"});
        add(19, 12, {"traverse"});
        add(19, 13, {"shift selection"});
        add(19, 14, {"ls trans", "least squares transformation"});
        add(20, 1, {"change triangles attached to line", "change surface attached to line"});
        add(20, 2, {"change triangles by line", "change surface by line"});
        add(20, 3, {"change triangles within lasso region", "change surface within lasso region"});
        add(21, 0, {"undo"});
        add(21, 1, {"undo add line"});
        add(21, 2, {"undo add point", "undo add points"});
        add(21, 3, {"undo analyze lines"});
        add(21, 4, {"undo break line"});
        add(21, 5, {"undo change code"});
        add(21, 6, {"undo change surface attached to line", "undo change triangle attached to line",
                    "undo change triangles attached to line"});
        add(21, 7, {"undo change surface by line", "undo change triangle by line", "undo change triangles by line"});
        add(21, 8, {"undo change surface chainage and offset"});
        add(21, 9, {"undo change surface in lasso", "undo change triangles in lasso", "undo change triangle in lasso"});
        add(21, 10, {"undo delete line"});
        add(21, 11, {"undo delete point", "undo delete points"});
        add(21, 12, {"undo drag point"});
        add(21, 13, {"undo importing surfaces"});
        add(21, 14, {"undo insert row"});
        add(21, 15, {"undo paste"});
        add(21, 16, {"undo removing point from triangles"});
        add(21, 17, {"undo shift by chainage and offset"});
        add(21, 18, {"undo shift coords"});
        add(21, 19, {"undo shift line"});
        add(21, 20, {"undo shift selection"});
        add(21, 21, {"undo shifting text on line"});
        add(21, 22, {"undo stretch coordinates"});
        add(21, 23, {"undo swap surface", "undo swap triangles", "undo swap surfaces"});
        add(21, 24, {"undo typing in grid"});
        add(21, 25, {"undo change triangle surface"});
        add(22, 1, {"add station"});
        add(22, 2, {"insert station"});
        add(22, 3, {"delete station"});
        add(22, 4, {"recompute resection"});
        add(-1, -1, {"area", "area volume", "level", "level sheet", "change surface", "change triangle surface"});
        return m;
    }();
    return table;
}

}  // namespace

void HistoryEventFromText(std::string_view text, std::string_view detail, std::int16_t& group,
                          std::int16_t& event) {
    group = -1;
    event = 0;
    if (text.empty()) return;
    const std::string lower = LCase(text);
    if (lower == "consecutive starts") {
        if (detail == "consequential points" || detail == "generate consequential points" ||
            detail == "Consequential points") {
            group = 1;
            event = 2;
        } else if (detail == "removing consecutive starts") {
            group = 4;
            event = 1;
        }
        return;
    }
    if (lower == "change tris") {
        const std::string d = LCase(detail);
        group = 20;
        event = 4;
        if (d == "change triangles attached to line") event = 1;
        else if (d == "change triangles within lasso region") event = 3;
        else if (d == "change triangles by line") event = 4;
        else if (d == "change triangle surface") event = 5;
        else if (d == "change triangles within breaklines") event = 6;
        else if (d == "change triangles within contiguous surface") event = 7;
        else if (d == "change triangles chainage and offset") event = 8;
        return;
    }
    const auto& table = phrases();
    if (auto it = table.find(lower); it != table.end()) {
        group = it->second.first;
        event = it->second.second;
    }
}

}  // namespace fluvanta
