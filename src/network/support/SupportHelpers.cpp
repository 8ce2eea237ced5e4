#include "network/support/SupportHelpers.h"

#include <algorithm>
#include <unordered_set>

#include "common/files/FileDialogWrappers.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

std::string GetColumnLetters(int column) {
    if (column <= 0) return {};
    if (column > kMaxColumnLetters) {
        ui().msgBox("Too many columns to handle from data file.", vbExclamation + vbOKCancel, "Import ASCII Error");
        return {};
    }
    std::string name;
    for (int n = column; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

void QuickSortLongs(std::vector<std::int32_t>& v, std::int32_t first, std::int32_t last) {
    if (first < 0 || last >= static_cast<std::int32_t>(v.size())) return;
    while (first < last) {
        // The middle element as the pivot, moved to the front.
        const auto middle = static_cast<std::int32_t>(RoundHalfEven((static_cast<double>(first) + last) / 2));
        std::swap(v[first], v[middle]);
        std::int32_t boundary = first;
        for (std::int32_t i = first + 1; i <= last; ++i)
            if (v[i] < v[first]) std::swap(v[i], v[++boundary]);
        std::swap(v[first], v[boundary]);
        // The smaller part by recursion, the larger by the loop.
        if (boundary - first < last - boundary) {
            QuickSortLongs(v, first, boundary - 1);
            first = boundary + 1;
        } else {
            QuickSortLongs(v, boundary + 1, last);
            last = boundary - 1;
        }
    }
}

namespace {

// The non-empty items of a "|" list, upper-cased.
std::unordered_set<std::string> TypeItems(std::string_view list) {
    std::unordered_set<std::string> items;
    for (const std::string& item : Split(list, "|"))
        if (!item.empty()) items.insert(UCase(item));
    return items;
}

}  // namespace

bool CollectPipesByTypes(const Grid& g, std::vector<std::string>& guids, std::string_view excludedPipeTypes,
                         std::string_view excludedNodeTypes) {
    using worksheets::Cell;
    const std::unordered_set<std::string> pipeTypes = TypeItems(excludedPipeTypes);
    const std::unordered_set<std::string> nodeTypes = TypeItems(excludedNodeTypes);
    // A node's Type, or false when the node is not on the Nodes sheet.
    auto nodeTypeOk = [&](const std::string& id) {
        double invert = 0;
        std::string type;
        if (!GetNodeInvertAndType(id, g, invert, type)) return false;
        return type.empty() || nodeTypes.count(type) == 0;
    };
    std::vector<std::string> found;
    try {
        const std::int32_t last = g.dataRowCnt(kPipesSheet);
        for (std::int32_t r = 1; r <= last; ++r) {
            // A pipe without a Type is never collected, whatever the lists.
            const std::string type = UCase(Cell(g, kPipesSheet, gColPipeType, r));
            if (type.empty() || pipeTypes.count(type)) continue;
            const std::string down = UCase(Cell(g, kPipesSheet, gColPipeDownId, r));
            if (IsJunctionID(down)) continue;
            const std::string up = UCase(Cell(g, kPipesSheet, gColPipeUpId, r));
            if (!nodeTypeOk(up) || !nodeTypeOk(down)) continue;
            found.push_back(Cell(g, kPipesSheet, gColPipeGuid, r));
        }
    } catch (const RuntimeError&) {
        return false;
    }
    guids = std::move(found);
    return true;
}

void ColorToRGB(std::int32_t colour, std::int16_t& blue, std::int16_t& green, std::int16_t& red) {
    if (colour <= 0) return;
    blue = static_cast<std::int16_t>((colour / 65536) & 255);
    green = static_cast<std::int16_t>((colour / 256) & 255);
    red = static_cast<std::int16_t>(colour & 255);
}

void FillScaleList(std::vector<std::string>* entries, double smallest) {
    if (!entries) return;
    const double limit = RoundHalfEven(smallest);
    entries->clear();
    entries->push_back("auto");
    entries->push_back("nearest...");
    for (int n : kFixedScales)
        if (n >= limit) entries->push_back("1:" + std::to_string(n));
}

std::string LocateMissingFile(std::string_view path) {
    const std::string crlf = "\r\n";
    const int answer = ui().msgBox("File cannot be found." + crlf + std::string(path) + crlf +
                                       "  Do you wish to locate it manually?" + crlf + crlf +
                                       "Yes to search, No to remove from list",
                                   vbYesNo, "Missing File");
    if (answer != vbYes) return {};
    return OpenFile("All *.*|", gProjectFolder, "File Open - logos", "");
}

}  // namespace fluvanta
