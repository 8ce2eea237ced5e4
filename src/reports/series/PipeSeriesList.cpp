#include "reports/series/PipeSeriesList.h"

#include <algorithm>
#include <unordered_set>

#include "network/support/SupportHelpers.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

namespace {

// Double to text the way the list holds numbers (shortest form, "." point).
std::string NumberText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

constexpr double kCharWidth = 120;        // twips a character
constexpr std::size_t kNodesHeaderLength = 19;  // "(Down Node~Up Node)"
constexpr std::size_t kNodesMaxChars = 50;

}  // namespace

std::string SeriesItem::coordsText() const {
    return NumberText(downEast) + "~" + NumberText(downNorth) + "~" + NumberText(upEast) + "~" + NumberText(upNorth);
}

namespace {

// Columns 2, 3, 4 and 6 of an item from its Pipes row and its nodes' rows.
void FillFromPipeRow(const Grid& grid, std::int32_t row, SeriesItem& item) {
    PipeValues v;
    GetPipeRowValues(grid, row, v);
    item.downId = v.downId;
    item.upId = v.upId;
    item.radius = v.radius;
    item.connectGuid = v.connectsTo;
    item.downEast = item.downNorth = item.upEast = item.upNorth = 0;
    FindNodeXY(v.downId, grid, item.downEast, item.downNorth);
    FindNodeXY(v.upId, grid, item.upEast, item.upNorth);
}

}  // namespace

std::string PipeSeriesList::build(const Grid& grid, std::string_view exclPipeTypes, std::string_view exclNodeTypes) {
    std::vector<std::string> guids;
    CollectPipesByTypes(grid, guids, exclPipeTypes, exclNodeTypes);
    std::vector<SeriesItem> found;
    found.reserve(guids.size());
    std::unordered_set<std::string> seen;
    for (const std::string& guid : guids) {
        if (guid.empty()) break;  // an empty GUID ends the list
        if (!seen.insert(guid).second) continue;
        const std::int32_t row = FindPipeRowByGuid(grid, guid);
        if (row < 1) continue;
        SeriesItem item;
        item.key = guid;
        FillFromPipeRow(grid, row, item);
        found.push_back(std::move(item));
    }
    assign(std::move(found));
    return items_.empty() ? kNoSeriesMessage : "";
}

void PipeSeriesList::refresh(const Grid& grid) {
    for (SeriesItem& item : items_) {
        const std::int32_t row = FindPipeRowByGuid(grid, item.key);
        if (row >= 1) FillFromPipeRow(grid, row, item);
    }
    index();
}

void PipeSeriesList::assign(std::vector<SeriesItem> items) {
    items_ = std::move(items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].number = std::to_string(i + 1);
        items_[i].topist.clear();
        items_[i].selected = false;
    }
    longSectionGuids_.clear();
    index();
    markHeadPipes();
}

void PipeSeriesList::index() {
    byKey_.clear();
    byDown_.clear();
    firstByUp_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        byKey_.emplace(items_[i].key, i);
        byDown_[items_[i].downId].push_back(i);
        firstByUp_.emplace(items_[i].upId, i);
    }
}

std::int64_t PipeSeriesList::indexOf(std::string_view key) const {
    const auto it = byKey_.find(std::string(key));
    return it == byKey_.end() ? -1 : static_cast<std::int64_t>(it->second);
}

double PipeSeriesList::numberColumnWidth() const {
    const std::size_t digits = std::to_string(items_.size() + 1).size();
    return kCharWidth * static_cast<double>(digits + 2);
}

double PipeSeriesList::nodesColumnWidth() const {
    std::size_t longest = 0;
    for (const SeriesItem& item : items_) longest = std::max(longest, item.downId.size() + 1 + item.upId.size());
    const std::size_t chars = std::max(std::min(longest + 2, kNodesMaxChars), kNodesHeaderLength);
    return kCharWidth * static_cast<double>(chars);
}

void PipeSeriesList::markHeadPipes() {
    // Down nodes compare without regard to case; the IDs are upper-cased
    // already, but items assigned from elsewhere may not be.
    std::unordered_set<std::string> downs;
    for (const SeriesItem& item : items_) downs.insert(UCase(item.downId));
    for (SeriesItem& item : items_)
        if (!downs.count(UCase(item.upId))) item.topist = "T";
}

void PipeSeriesList::selectAll(bool selected) {
    for (SeriesItem& item : items_) item.selected = selected;
}

std::vector<std::size_t> PipeSeriesList::selectedIndexes() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].selected) out.push_back(i);
    return out;
}

int PipeSeriesList::chooseWalkDirection(std::string_view nodeId, int mode, const std::function<int()>& ask) const {
    const std::string id(nodeId);
    if (!byDown_.count(id) && !firstByUp_.count(id)) return kNoWalk;
    if (mode == kSeriesModeSurfaceWater) return kWalkUpstream;
    if (mode == kSeriesModeLongSection) return kWalkDownstream;
    return ask ? ask() : kNoWalk;
}

void PipeSeriesList::selectDownstreamRun(std::string_view nodeId, int mode) {
    if (mode == kSeriesModeLongSection) {
        selectAll(false);
        longSectionGuids_.clear();
    }
    std::vector<bool> passed(items_.size(), false);
    std::string node(nodeId);
    for (;;) {
        const auto it = firstByUp_.find(node);
        if (it == firstByUp_.end()) return;
        const std::size_t i = it->second;
        if (passed[i]) return;  // round a loop back to a pipe of this walk
        passed[i] = true;
        SeriesItem& item = items_[i];
        if (!item.selected) {
            item.selected = true;
            longSectionGuids_ += item.key + "|";
        }
        node = item.downId;
    }
}

void PipeSeriesList::selectUpstreamPipes(std::string_view nodeId) {
    std::vector<bool> passed(items_.size(), false);
    std::vector<std::string> stack{std::string(nodeId)};
    while (!stack.empty()) {
        const std::string node = std::move(stack.back());
        stack.pop_back();
        const auto it = byDown_.find(node);
        if (it == byDown_.end()) continue;
        for (std::size_t i : it->second) {
            if (passed[i]) continue;
            passed[i] = true;
            items_[i].selected = true;
            stack.push_back(items_[i].upId);
        }
    }
}

void PipeSeriesList::preselect(const std::vector<std::string>& selectedIds) {
    std::unordered_set<std::string> ids;
    for (const std::string& id : selectedIds) ids.insert(UCase(id));
    for (SeriesItem& item : items_)
        if (ids.count(item.downId) && ids.count(item.upId)) item.selected = true;
}

}  // namespace fluvanta::reports
