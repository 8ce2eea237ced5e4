#include "network/file/ComponentLayouts.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "network/worksheets/CellLocks.h"
#include "network/worksheets/LayoutHelpers.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace worksheets;
using grid::kHeaderRow1;
using grid::kHeaderRow2;
using netfile::FileTitle;
using netfile::FileTitles;

namespace {

constexpr double kRingWidth = 500;
constexpr double kNodeOthersWidth = 650;
constexpr double kCustomWidth = 1000;
constexpr double kItemWidth = 500;
constexpr double kPipeOthersWidth = 1000;

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (EqualsNoCase(text, n)) return true;
    return false;
}

// Takes every column after `after` off the sheet, header texts, tags and
// spans with them.
void CutAfter(Grid& g, int s, std::int32_t after) {
    for (const CellSpan& sp : g.spans(s))
        if (sp.row < 1 && sp.col > after) g.removeCellSpan(s, sp.col, sp.row);
    const std::int32_t last = g.maxCols(s);
    if (last > after)
        for (std::int32_t h : {kHeaderRow1, kHeaderRow2})
            g.clearRange(s, CellRange::block(after + 1, h, last, h), false);
    g.setMaxCols(s, after);
}

// Plain editable text in every cell, before the sheet's own cell types.
void PlainCells(Grid& g, int s) {
    const CellRange all = CellRange::all();
    g.setCellType(s, all, CellType::Edit);
    g.setHAlign(s, all, HAlign::Left);
    g.setBackColor(s, all, kCellWhite);
    g.setLocked(s, all, false);
}

void SetWidth(Grid& g, int s, std::int32_t col, double width) {
    if (col > 0) g.setColWidth(s, col, width);
}

std::vector<std::string> TitlesOf(const Grid& g, int s, const ColumnList& cols) {
    std::vector<std::string> t;
    t.reserve(cols.size());
    for (std::int32_t c : cols) t.push_back(g.text(s, c, kHeaderRow2));
    return t;
}

// The list entries of a group title.
const std::vector<std::string>& Entries(const FileTitle& t) { return t.items; }

}  // namespace

// ---- Node Components ------------------------------------------------------------

NodeCompGroupTitles CurrentNodeCompGroups(const Grid& g) {
    const int s = kNodeCompSheet;
    return {TitlesOf(g, s, gColsNodeCompChamberRings), TitlesOf(g, s, gColsNodeCompLandings),
            TitlesOf(g, s, gColsNodeCompShaftRings), TitlesOf(g, s, gColsNodeCompOthers),
            TitlesOf(g, s, gColsNodeCompCustom)};
}

void LayOutNodeComponents(Grid& g, const NodeCompGroupTitles& groups) {
    const int s = kNodeCompSheet;
    const std::int32_t fra = gColNodeCompFirstRingAdjust;
    if (fra < 1)
        throw RuntimeError(err::SubscriptOutOfRange,
                           "The Node Components sheet has no \"First Ring Adjust\" column to lay out the file's "
                           "columns after.");
    g.pointers().sheet = s;
    CutAfter(g, s, fra);
    const auto count = [](const std::vector<std::string>& v) { return static_cast<std::int32_t>(v.size()); };
    const std::int32_t total = fra + count(groups.chamberRings) + count(groups.landings) + count(groups.shaftRings) +
                               count(groups.others) + count(groups.custom) + 5;
    g.setMaxCols(s, total);
    for (std::int32_t c = fra + 1; c <= total; ++c) g.setColHidden(s, c, false);

    std::int32_t c = fra;
    auto group = [&](const std::vector<std::string>& titles, double width, std::string_view caption) {
        ColumnList cols;
        for (const std::string& t : titles) {
            g.setText(s, ++c, kHeaderRow2, t);
            g.setColWidth(s, c, width);
            cols.push_back(c);
        }
        if (!cols.empty()) LayCaption(g, s, cols, caption);
    };
    auto single = [&](std::string_view title) { WriteBothRowsTitle(g, s, ++c, title); };
    group(groups.chamberRings, kRingWidth, kCaptionChamberRings);
    group(groups.landings, kRingWidth, kCaptionLandings);
    single("Taper Depth");
    group(groups.shaftRings, kRingWidth, kCaptionShaftRings);
    single("Slab Depth");
    group(groups.others, kNodeOthersWidth, kCaptionOthers);
    single("Make Up");
    single("Cover Depth");
    single("Ring Layout");
    group(groups.custom, kCustomWidth, kCaptionCustom);

    RecomputeWorksheetColumns(g);
    BuildNodeComponentHeaders(g);
}

void BuildNodeComponentHeaders(Grid& g) {
    const int s = kNodeCompSheet;
    g.pointers().sheet = s;
    g.setFont(s, CellRange::all(), "Arial", 8.0f);
    g.setMaxRows(s, 0);
    if (gColNodeCompCover > 0) {
        g.setText(s, gColNodeCompCover, kHeaderRow1, kCaptionDistanceFromInvert);
        g.addCellSpan(s, gColNodeCompCover, kHeaderRow1, 3, 1);
    }
    const std::pair<const ColumnList*, std::string_view> captions[] = {
        {&gColsNodeCompChamberRings, kCaptionChamberRings}, {&gColsNodeCompLandings, kCaptionLandings},
        {&gColsNodeCompShaftRings, kCaptionShaftRings},     {&gColsNodeCompOthers, kCaptionOthers},
        {&gColsNodeCompCustom, kCaptionCustom}};
    for (const auto& [cols, caption] : captions)
        if (!cols->empty()) LayCaption(g, s, *cols, caption);
    const std::pair<std::int32_t, std::string_view> titled[] = {{gColNodeCompTaperDepth, "Taper Depth"},
                                                                {gColNodeCompSlabDepth, "Slab Depth"},
                                                                {gColNodeCompMakeUp, "Make Up"},
                                                                {gColNodeCompCoverDepth, "Cover Depth"},
                                                                {gColNodeCompRingLayout, "Ring Layout"}};
    for (const auto& [col, title] : titled)
        if (col > 0) WriteBothRowsTitle(g, s, col, title);
    const std::pair<std::int32_t, double> widths[] = {
        {gColNodeCompId, 1200},         {gColNodeCompType, 1200},        {gColNodeCompOutletDia, 700},
        {gColNodeCompBaseDepth, 700},   {gColNodeCompCover, 600},        {gColNodeCompExcavation, 850},
        {gColNodeCompFirstRing, 700},   {gColNodeCompBaseToFirstRing, 700}, {gColNodeCompFirstRingAdjust, 700},
        {gColNodeCompTaperDepth, 600},  {gColNodeCompSlabDepth, 600},    {gColNodeCompMakeUp, 600},
        {gColNodeCompCoverDepth, 600},  {gColNodeCompRingLayout, 1000}};
    for (const auto& [col, width] : widths) SetWidth(g, s, col, width);
    if (gColNodeCompRingLayout > 0) g.setColHidden(s, gColNodeCompRingLayout, true);
    g.setMaxRows(s, 1);
    PlainCells(g, s);
    RecomputeWorksheetColumns(g);
    SetNodeCompCellTypes(g);
    FormatSheetRow(g, s, 1);
    g.pointers().sheet = s;
}

bool HasCurrentNodeCompLayout(const FileTitles& titles) {
    if (titles.size() != kCurrentNodeCompTitles.size()) return false;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (!kCurrentNodeCompTitles[i].empty() && !EqualsNoCase(titles[i].text, kCurrentNodeCompTitles[i]))
            return false;
    return true;
}

namespace {

bool readByPlace(const FileTitles& titles, NodeCompGroupTitles& groups) {
    if (!HasCurrentNodeCompLayout(titles)) return false;
    groups.chamberRings = Entries(titles[9]);
    groups.landings = Entries(titles[10]);
    groups.shaftRings = Entries(titles[12]);
    groups.others = Entries(titles[14]);
    groups.custom = Entries(titles[18]);
    return true;
}

void LoadNodeComponentsCurrent(Grid& g, const FileTitles& titles, bool baseToFirstRing) {
    if (NodeCompGroupTitles byPlace; baseToFirstRing && readByPlace(titles, byPlace)) {
        LayOutNodeComponents(g, byPlace);
        return;
    }
    bool lead = false, taper = false, slab = false, ringLayout = false, makeUp = false;
    bool chamberTaken = false, landingsTaken = false, shaftTaken = false;
    NodeCompGroupTitles groups;
    for (const FileTitle& t : titles) {
        const std::string& x = t.text;
        if (IsOneOf(x, {"ID", "Type", "Outlet Dia.", "Base Depth", "Cover", "Excavation", "First ring",
                        "First Ring Adjust"}) ||
            (baseToFirstRing && EqualsNoCase(x, "Base to First Ring"))) {
            lead = true;
        } else if (EqualsNoCase(x, "Taper Depth")) {
            taper = chamberTaken = landingsTaken = true;
        } else if (EqualsNoCase(x, "Slab Depth")) {
            slab = shaftTaken = true;
        } else if (EqualsNoCase(x, "Cover Depth")) {
        } else if (EqualsNoCase(x, "Make Up")) {
            makeUp = true;
        } else if (EqualsNoCase(x, "Ring Layout")) {
            ringLayout = true;
        } else if (lead && !chamberTaken) {
            groups.chamberRings = Entries(t);
            chamberTaken = true;
        } else if (lead && !landingsTaken) {
            groups.landings = Entries(t);
            landingsTaken = true;
        } else if (taper && !shaftTaken) {
            groups.shaftRings = Entries(t);
            shaftTaken = true;
        } else if (slab && !makeUp) {
            groups.others = Entries(t);
        } else if (ringLayout) {
            groups.custom = Entries(t);
        }
    }
    LayOutNodeComponents(g, groups);
}

}  // namespace

void LoadNodeComponents_ver1_85(Grid& g, const FileTitles& titles) { LoadNodeComponentsCurrent(g, titles, true); }

void LoadNodeComponents_ver1_8(Grid& g, const FileTitles& titles) { LoadNodeComponentsCurrent(g, titles, false); }

void LoadNodeComponents_ver1_55(Grid& g, const FileTitles& titles) {
    bool fixed = false, taper = false, slab = false, cover = false;
    bool chamberTaken = false, landingsTaken = false, shaftTaken = false, othersTaken = false;
    NodeCompGroupTitles groups;
    for (const FileTitle& t : titles) {
        const std::string& x = t.text;
        if (IsOneOf(x, {"ID", "Type", "Outlet Dia.", "Base Depth", "Cover", "Excavation", "First ring",
                        "First Ring Adjust"})) {
            fixed = true;
        } else if (EqualsNoCase(x, "Taper Depth")) {
            taper = chamberTaken = landingsTaken = true;
        } else if (EqualsNoCase(x, "Slab Depth")) {
            slab = shaftTaken = true;
        } else if (EqualsNoCase(x, "Brickwork Depth")) {
        } else if (EqualsNoCase(x, "Cover Depth")) {
            cover = true;
        } else if (fixed && !chamberTaken) {
            groups.chamberRings = Entries(t);
            chamberTaken = true;
        } else if (fixed && !landingsTaken) {
            groups.landings = Entries(t);
            landingsTaken = true;
        } else if (taper && !shaftTaken) {
            groups.shaftRings = Entries(t);
            shaftTaken = true;
        } else if (cover) {
            groups.custom = Entries(t);
        } else if (slab && !othersTaken) {
            // The file's own Others titles: its Others cells are placed under them.
            groups.others = Entries(t);
            othersTaken = true;
        }
    }
    if (!othersTaken) groups.others = CurrentNodeCompGroups(g).others;
    LayOutNodeComponents(g, groups);
}

std::vector<OldNodeCompTitle> ClassifyOldNodeCompTitles(const FileTitles& titles) {
    std::vector<OldNodeCompTitle> out(titles.size());
    bool ringStart = false, taper = false, slab = false, cover = false;
    int chamber = 0, shaft = 0, trailing = 0;
    for (std::size_t k = 0; k < titles.size(); ++k) {
        const std::string& x = titles[k].text;
        OldNodeCompTitle& o = out[k];
        if (IsOneOf(x, {"First ring", "First Ring Adjust"})) {
            ringStart = true;
        } else if (EqualsNoCase(x, "Taper Depth")) {
            taper = true;
        } else if (EqualsNoCase(x, "Slab Depth")) {
            slab = true;
        } else if (IsOneOf(x, {"Cover Depth", "COVER TYPE"})) {
            cover = true;
        } else if (IsOneOf(x, {"ID", "Type", "Outlet Dia.", "Base Depth", "Cover", "Excavation", "Brickwork Depth"})) {
        } else if (cover) {
            o = {OldNodeCompTitle::Trailing, ++trailing};
        } else if (IsNumeric(x)) {
            if (taper && !slab) o = {OldNodeCompTitle::ShaftRing, ++shaft};
            else if (ringStart && !taper) o = {OldNodeCompTitle::ChamberRing, ++chamber};
        }
    }
    return out;
}

void ConvertNodeCompLayout(Grid& g, const FileTitles& titles, bool trailingIsOthers) {
    NodeCompGroupTitles groups = CurrentNodeCompGroups(g);
    groups.chamberRings.clear();
    groups.shaftRings.clear();
    std::vector<std::string> trailing;
    const auto kinds = ClassifyOldNodeCompTitles(titles);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        switch (kinds[k].kind) {
            case OldNodeCompTitle::ChamberRing: groups.chamberRings.push_back(titles[k].text); break;
            case OldNodeCompTitle::ShaftRing: groups.shaftRings.push_back(titles[k].text); break;
            case OldNodeCompTitle::Trailing: trailing.push_back(titles[k].text); break;
            default: break;
        }
    }
    (trailingIsOthers ? groups.others : groups.custom) = std::move(trailing);
    LayOutNodeComponents(g, groups);
}

// ---- Pipe Components --------------------------------------------------------------

PipeCompTitleMarks MarkPipeCompTitles(const FileTitles& titles) {
    PipeCompTitleMarks m;
    auto isMakeUp = [](const std::string& x) { return IsOneOf(x, {"Make Up;-1", "length;-1"}); };
    if (titles.size() >= 4 && EqualsNoCase(titles[0].text, "Down~Up;-1") && EqualsNoCase(titles[1].text, "Guid Ref;-1") &&
        EqualsNoCase(titles[2].text, "Type;-1")) {
        for (std::size_t k = 4; k <= titles.size(); ++k) {
            const std::string& x = titles[k - 1].text;
            if (isMakeUp(x)) {
                m = {3, k, true};
                return m;
            }
            if (x.size() >= 3 && x.compare(x.size() - 3, 3, ";-1") == 0) break;  // not an item
        }
    }
    for (std::size_t k = 1; k <= titles.size(); ++k) {
        const std::string& x = titles[k - 1].text;
        if (IsOneOf(x, {"Down~Up;-1", "Type;-1", "Guid Ref;-1"})) m.lastLead = k;
        else if (m.makeUp == 0 && isMakeUp(x)) m.makeUp = k;
    }
    return m;
}

void ConvertPipeCompLayout(Grid& g, const FileTitles& titles) {
    const int s = kPipeCompSheet;
    const std::int32_t type = gColPipeCompType;
    if (type < 1)
        throw RuntimeError(err::SubscriptOutOfRange,
                           "The Pipe Components sheet has no \"Type\" column to lay out the file's columns after.");
    const PipeCompTitleMarks marks = MarkPipeCompTitles(titles);
    const std::size_t lastLead = marks.lastLead, makeUp = marks.makeUp;
    const std::size_t itemsEnd = makeUp > lastLead ? makeUp : titles.size() + 1;

    g.pointers().sheet = s;
    CutAfter(g, s, type);
    const std::size_t nItems = itemsEnd > lastLead + 1 ? itemsEnd - lastLead - 1 : 0;
    const std::size_t nOthers = makeUp > lastLead ? titles.size() - makeUp : 0;
    std::int32_t c = type;
    g.setMaxCols(s, type + static_cast<std::int32_t>(nItems + nOthers) + 1);
    ColumnList items, others;
    for (std::size_t k = lastLead + 1; k < itemsEnd; ++k) {
        const auto& parts = titles[k - 1].items;
        const std::string title = parts.empty() ? std::string("[]") : parts[0];
        int code = IsNumeric(title) ? 0 : 3;
        if (parts.size() >= 2 && IsNumeric(parts[1])) code = static_cast<int>(std::clamp(Val(parts[1]), 0.0, 15.0));
        g.setText(s, ++c, kHeaderRow2, title);
        SetPipeCompItemCode(g, c, code);
        g.setColWidth(s, c, kItemWidth);
        g.setColHidden(s, c, false);
        items.push_back(c);
    }
    WriteBothRowsTitle(g, s, ++c, "Make Up");
    g.setColHidden(s, c, false);
    for (std::size_t k = makeUp + 1; makeUp > lastLead && k <= titles.size(); ++k) {
        const auto& parts = titles[k - 1].items;
        g.setText(s, ++c, kHeaderRow2, parts.empty() ? std::string() : parts[0]);
        g.setColWidth(s, c, kPipeOthersWidth);
        g.setColHidden(s, c, false);
        others.push_back(c);
    }
    if (!items.empty()) LayCaption(g, s, items, kCaptionPipeItems);
    if (!others.empty()) LayCaption(g, s, others, kCaptionOthers);
    RecomputeWorksheetColumns(g);
    BuildPipeCompHeader(g);
}

void BuildPipeCompHeader(Grid& g) {
    const int s = kPipeCompSheet;
    g.pointers().sheet = s;
    g.setFont(s, CellRange::all(), "Arial", 8.0f);
    g.setMaxRows(s, 0);
    if (!gColsPipeCompItems.empty()) LayCaption(g, s, gColsPipeCompItems, kCaptionPipeItems);
    if (!gColsPipeCompOthers.empty()) LayCaption(g, s, gColsPipeCompOthers, kCaptionOthers);
    const std::tuple<std::int32_t, std::string_view, double> singles[] = {{gColPipeCompDownUp, "Down~Up", 1200},
                                                                          {gColPipeCompGuidRef, "Guid Ref", 1200},
                                                                          {gColPipeCompType, "Type", 1200},
                                                                          {gColPipeCompMakeUp, "Make Up", 800}};
    for (const auto& [col, title, width] : singles) {
        if (col < 1) continue;
        WriteBothRowsTitle(g, s, col, title);
        g.setColWidth(s, col, width);
    }
    if (gColPipeCompGuidRef > 0) g.setColHidden(s, gColPipeCompGuidRef, true);
    PlainCells(g, s);
    RecomputeWorksheetColumns(g);
    SetPipeCompCellTypes(g);
    g.pointers().sheet = s;
}

}  // namespace fluvanta
