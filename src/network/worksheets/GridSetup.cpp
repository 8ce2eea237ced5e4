#include "network/worksheets/GridSetup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/LayoutHelpers.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace worksheets;

namespace {

using grid::kHeaderRow1;
using grid::kHeaderRow2;


std::string Quoted(std::initializer_list<std::string_view> entries) {
    std::string s;
    for (std::string_view e : entries) {
        if (!s.empty()) s += ',';
        s += '"';
        s += e;
        s += '"';
    }
    return s;
}

// The common first steps of a sheet's set-up: name, header rows, fixed
// settings, font, and header rows emptied of the titles, captions, spans and
// hidden columns of any earlier layout.
void StartSheet(Grid& g, int s, const char* name, int headerRows) {
    g.pointers().sheet = s;
    g.setSheetName(s, name);
    g.setColHeaderRows(s, headerRows);
    ApplyWorksheetFixedSettings(g, s);
    g.setFont(s, CellRange::all(), "Arial", 8.0f);
    ClearHeaderRows(g, s);
    for (std::int32_t c = 1; c <= g.maxCols(s); ++c) g.setColHidden(s, c, false);
}

// Makes room for column c (a template may hold more entries than the room
// first given).
void EnsureCol(Grid& g, int s, std::int32_t c) {
    if (c > g.maxCols(s)) g.setMaxCols(s, c);
}

// Steps 6 to 9 of every sheet: counts, plain editable cells, the column
// globals, whole-column locks and kinds, then every row's formats.
void FinishSheet(Grid& g, int s, std::int32_t rows, std::int32_t cols, void (*locks)(Grid&)) {
    g.setMaxRows(s, rows);
    g.setMaxCols(s, cols);
    const CellRange all = CellRange::all();
    g.setCellType(s, all, CellType::Edit);
    g.setHAlign(s, all, HAlign::Left);
    g.setBackColor(s, all, kCellWhite);
    g.setLocked(s, all, false);
    RecomputeWorksheetColumns(g);
    locks(g);
    SheetRowFormatter format(g, s);
    for (std::int32_t r = 1; r <= rows; ++r) format.format(r);
    g.pointers().sheet = s;
}

std::vector<std::string> TemplateEntries(std::string_view titles) {
    return SplitFieldsList(titles, ",", true, true);
}

std::string ReadTemplate(const std::string& iniPath, const std::string& section) {
    return ReadIniString(section, "0", iniPath, kAbsent, kIniSize);
}

}  // namespace

std::string TemplateSectionName(int sheet) {
    static constexpr std::array<std::string_view, 4> kNames = {"NODE TEMPLATES ", "PIPE TEMPLATES ",
                                                               "BUILDER TEMPLATES ", "BUILDPIPE TEMPLATES "};
    if (sheet < 1 || sheet > 4) return {};
    return std::string(kTemplateVersion) + std::string(kNames[static_cast<std::size_t>(sheet - 1)]);
}

std::string DefaultNodeTitles() {
    return Quoted({"ID", "Easting", "Northing", "Cover Level", "Invert Level", "Depth", "Type", "Rotation",
                   "Cover Angle", "Cover Type", "CoverSlab", "ReduceSlab"});
}

std::string DefaultPipeTitles() {
    return Quoted({"ID", "Outlet Level", "Inlet Level", "Hz Offset", "ID", "Outlet Level", "Hz Offset", "Type",
                   "Radius", "Gradient 1:n", "Length", "J Node", "Junction SIO", "GUID", "Connects To"});
}

std::string DefaultBuilderTitles() {
    return Quoted({"ID", "Type", "Outlet Dia.", "Base Depth", "Cover", "Excavation", "First ring",
                   "Base to First Ring", "First Ring Adjust", "0.150;0.250;0.500;0.750;1.000", "0.150;0.200",
                   "Taper Depth", "0.150;0.250;0.500;0.750;1.000", "Slab Depth", "Joints;Brick Depth", "Make Up",
                   "Cover Depth", "Ring Layout", "..."});
}

std::string DefaultBuildPipeTitles() {
    return Quoted({"Down~Up;-1", "Guid Ref;-1", "Type;-1", "Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3", "Make Up;-1",
                   "...;-1"});
}

void ApplyWorksheetFixedSettings(Grid& g, int s) {
    g.setColHeadersShown(s, true);
    g.setRowHeadersShown(s, true);
    g.setProtect(s, true);
    g.setEditModeReplace(true);
    g.setArrowsExitEditMode(true);
}

// ---- Nodes ---------------------------------------------------------------------

void SetupNodeSheet(Grid& g, const std::string&, std::string_view titles, std::int32_t rows) {
    static constexpr std::array<std::string_view, 12> kTitles = {
        "ID", "Easting", "Northing", "Cover Level", "Invert Level", "Depth", "Type", "Rotation", "Cover Angle",
        "Cover Type", "CoverSlab", "ReduceSlab"};
    const int s = kNodesSheet;
    StartSheet(g, s, "Nodes", 1);
    g.setMaxCols(s, 50);
    const auto entries = TemplateEntries(titles);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        if (std::none_of(kTitles.begin(), kTitles.end(), [&](std::string_view t) { return EqualsNoCase(e, t); }))
            continue;  // no title, no width; its position still counts
        const auto c = static_cast<std::int32_t>(i) + 1;
        EnsureCol(g, s, c);
        g.setText(s, c, kHeaderRow1, e);
        g.setColWidth(s, c, 1000);
    }
    FinishSheet(g, s, rows, 12, GridNoOp);
}

// ---- Pipes ---------------------------------------------------------------------

void SetupPipeSheet(Grid& g, const std::string&, std::string_view titles, std::int32_t rows) {
    static constexpr std::array<std::string_view, 14> kTitles = {
        "ID",     "Outlet Level", "Inlet Level", "Hz Offset",    "offset", "Type", "Radius",
        "Gradient 1:n", "Length", "J Node",      "Junction SIO", "SIO",    "GUID", "Connects To"};
    const int s = kPipesSheet;
    StartSheet(g, s, "Pipes", 2);
    g.setMaxCols(s, 50);
    const auto entries = TemplateEntries(titles);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        if (std::none_of(kTitles.begin(), kTitles.end(), [&](std::string_view t) { return EqualsNoCase(e, t); }))
            continue;
        const auto c = static_cast<std::int32_t>(i) + 1;
        EnsureCol(g, s, c);
        g.setText(s, c, kHeaderRow2, e);
        g.setColWidth(s, c, 1000);
        g.setColHidden(s, c, EqualsNoCase(e, "J Node") || EqualsNoCase(e, "GUID") || EqualsNoCase(e, "Connects To"));
    }
    // The end captions stand over fixed positions whatever the template's order.
    g.setText(s, 1, kHeaderRow1, kCaptionDownNode);
    g.addCellSpan(s, 1, kHeaderRow1, 4, 1);
    g.setText(s, 5, kHeaderRow1, kCaptionUpNode);
    g.addCellSpan(s, 5, kHeaderRow1, 3, 1);
    FinishSheet(g, s, rows, 15, LockPipeCalcColumns);
}

// ---- Node Components -------------------------------------------------------------

void SetupBuilderSheet(Grid& g, const std::string&, std::string_view titles, std::int32_t rows) {
    struct Single {
        std::string_view title;
        double width;
        bool byEntry;      // placed at its entry's position (else after the last placed column)
        bool secondRow;    // titled in the second header row, under "Distance from Invert"
    };
    static constexpr std::array<Single, 14> kSingles = {{
        {"ID", 1000, true, false},
        {"Type", 1000, true, false},
        {"Outlet Dia.", 700, true, false},
        {"Base Depth", 700, true, false},
        {"Cover", 800, true, true},
        {"Excavation", 850, true, true},
        {"First ring", 800, true, true},
        {"Base to First Ring", 800, true, false},
        {"First Ring Adjust", 800, true, false},
        {"Taper Depth", 700, false, false},
        {"Slab Depth", 700, false, false},
        {"Make Up", 700, false, false},
        {"Cover Depth", 700, false, false},
        {"Ring Layout", 700, false, false},
    }};
    static constexpr std::array<std::string_view, 5> kGroups = {kCaptionChamberRings, kCaptionLandings,
                                                                kCaptionShaftRings, kCaptionOthers, kCaptionCustom};
    const int s = kNodeCompSheet;
    StartSheet(g, s, "Node Components", 2);
    g.setMaxCols(s, 0);
    g.setMaxCols(s, 100);
    g.setColWidth(s, grid::kAll, 900);

    std::array<ColumnList, 5> groups;
    std::int32_t cover = 0, lastPlaced = 0;
    const auto entries = TemplateEntries(titles);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        auto single = std::find_if(kSingles.begin(), kSingles.end(),
                                   [&](const Single& t) { return EqualsNoCase(e, t.title); });
        if (single != kSingles.end()) {
            const std::int32_t c = single->byEntry ? static_cast<std::int32_t>(i) + 1 : lastPlaced + 1;
            EnsureCol(g, s, c);
            if (single->secondRow) g.setText(s, c, kHeaderRow2, e);
            else WriteBothRowsTitle(g, s, c, e);
            g.setColWidth(s, c, single->width);
            g.setColHidden(s, c, single->title == "Ring Layout");
            if (single->title == "Cover") cover = c;
            lastPlaced = std::max(lastPlaced, c);
            continue;
        }
        // A group list: it fills the first group still empty.
        const auto parts = SplitFieldsList(e, ";", false, true);
        if (parts.empty()) continue;
        auto target = std::find_if(groups.begin(), groups.end(), [](const ColumnList& l) { return l.empty(); });
        if (target == groups.end()) continue;  // all five filled: ignored
        const bool custom = target == groups.end() - 1;
        for (const std::string& part : parts) {
            const std::int32_t c = ++lastPlaced;
            EnsureCol(g, s, c);
            g.setText(s, c, kHeaderRow2, part);
            g.setColWidth(s, c, custom ? 1000 : 600);
            target->push_back(c);
        }
    }
    if (cover > 0) {
        g.setText(s, cover, kHeaderRow1, kCaptionDistanceFromInvert);
        g.addCellSpan(s, cover, kHeaderRow1, 3, 1);
    }
    for (std::size_t k = 0; k < groups.size(); ++k) LayCaption(g, s, groups[k], kGroups[k]);
    FinishSheet(g, s, rows, groups[4].back(), SetNodeCompCellTypes);
}

// ---- Pipe Components ---------------------------------------------------------------

void SetupBuildPipeSheet(Grid& g, const std::string&, std::string_view titles, std::int32_t rows) {
    const int s = kPipeCompSheet;
    StartSheet(g, s, "Pipe Components", 2);
    g.setMaxCols(s, 20);
    ColumnList items, others;
    int lists = 0;
    std::int32_t lastPlaced = 0;
    const auto entries = TemplateEntries(titles);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        const bool makeUp = EqualsNoCase(e, "Make Up;-1") || EqualsNoCase(e, "Length;-1");
        if (makeUp || EqualsNoCase(e, "Down~Up;-1") || EqualsNoCase(e, "Guid Ref;-1") || EqualsNoCase(e, "Type;-1")) {
            const std::string title = makeUp ? std::string("Make Up") : SplitFieldsList(e, ";", false, false).front();
            const std::int32_t c = makeUp ? lastPlaced + 1 : static_cast<std::int32_t>(i) + 1;
            EnsureCol(g, s, c);
            WriteBothRowsTitle(g, s, c, title);
            const bool guidRef = EqualsNoCase(title, "Guid Ref");
            g.setColWidth(s, c, EqualsNoCase(title, "Down~Up") ? 1500 : (makeUp ? 700 : 1000));
            g.setColHidden(s, c, guidRef);
            lastPlaced = std::max(lastPlaced, c);
            continue;
        }
        const auto parts = SplitFieldsList(e, ",", false, true);
        if (parts.empty()) continue;
        ++lists;
        if (lists > 2) continue;  // only the make-up items and the Others columns
        for (const std::string& part : parts) {
            const auto item = SplitFieldsList(part, ";", false, false);
            const std::int32_t c = ++lastPlaced;
            EnsureCol(g, s, c);
            g.setText(s, c, kHeaderRow2, item.empty() ? std::string() : item.front());
            if (lists == 1) {
                if (item.size() < 2) {
                    throw RuntimeError(err::TypeMismatch, "The make-up item \"" + part +
                                                              "\" of the Pipe Components column template has no "
                                                              "number of decimal places.");
                }
                SetPipeCompItemCode(g, c, CInt(item[1]));
                g.setColWidth(s, c, 700);
                items.push_back(c);
            } else {
                g.setColWidth(s, c, 1000);
                g.setColHidden(s, c, false);
                others.push_back(c);
            }
        }
    }
    LayCaption(g, s, items, kCaptionPipeItems);
    LayCaption(g, s, others, kCaptionOthers);
    FinishSheet(g, s, rows, others.back(), SetPipeCompCellTypes);
}

// ---- All four ----------------------------------------------------------------

void SetupGrids(Grid& g, const std::string& iniPath, std::int32_t rows) {
    struct LoadingFlag {
        LoadingFlag() { gGridLoading = true; }
        ~LoadingFlag() { gGridLoading = false; }
    } loading;
    if (g.sheetCount() != 4) g.setSheetCount(4);
    if (rows == -1) rows = gTableRows;

    std::array<std::string, 4> titles;
    const std::array<std::string (*)(), 4> defaults = {DefaultNodeTitles, DefaultPipeTitles, DefaultBuilderTitles,
                                                      DefaultBuildPipeTitles};
    for (int s = 1; s <= 4; ++s) {
        const std::string section = TemplateSectionName(s);
        std::string value = ReadTemplate(iniPath, section);
        auto& t = titles[static_cast<std::size_t>(s - 1)];
        if (!value.empty() && !IsAbsent(value)) {
            // The reader dropped the quotes that enclosed the whole value.
            t = '"' + value + '"';
            if (s == kPipeCompSheet && InStr(1, t, "Length;-1", true) > 0)
                t = Replace(t, "Length;-1", "Make Up;-1", 1, -1, CompareMethod::Text);
        } else {
            t = defaults[static_cast<std::size_t>(s - 1)]();
            // A settings file that cannot be written must not stop the layout.
            WritePrivateProfileString(section.c_str(), "0", t.c_str(), iniPath);
        }
    }

    struct RedrawOff {
        Grid& g;
        bool was;
        explicit RedrawOff(Grid& grid) : g(grid), was(grid.reDraw()) { g.setReDraw(false); }
        ~RedrawOff() { g.setReDraw(was); }
    };
    {
        RedrawOff off(g);
        SetupNodeSheet(g, iniPath, titles[0], rows);
        SetupPipeSheet(g, iniPath, titles[1], rows);
        SetupBuilderSheet(g, iniPath, titles[2], rows);
        SetupBuildPipeSheet(g, iniPath, titles[3], rows);
    }
    g.setActiveSheet(kNodesSheet);
    g.pointers().sheet = kNodesSheet;
}

}  // namespace fluvanta
