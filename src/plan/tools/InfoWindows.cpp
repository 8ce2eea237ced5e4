#include "plan/tools/InfoWindows.h"
#include "common/Folders.h"

#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/AngleText.h"
#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/PipeEnds.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/drawing/HitTests.h"
#include "plan/tools/PlanToolHost.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/FlagScope.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using worksheets::Cell;

namespace {
constexpr const char* kInfoSection = "INFODLG";
constexpr const char* kShiftSection = "SHIFT INFODLG";
constexpr double kInfoWidth = 7170, kInfoHeight = 3360;
constexpr double kShiftWidth = 6030, kShiftHeight = 1605;

std::vector<InfoItem> NodeItems() {
    return {{"name", "Name", ""},       {"type", "Type", ""},          {"depth", "Depth", ""},
            {"outto", "Outlet to", ""}, {"outdia", "Outlet dia.", ""}, {"rotn", "Node rotn.", ""},
            {"posn", "Cover posn.", ""}};
}

std::vector<InfoItem> PipeItems() {
    return {{"id", "Pipe ID", ""},
            {"type", "Type", ""},
            {"gradi", "Gradient", ""},
            {"avg", "Avg. Depth", ""},
            {"upoff", "Offset up", ""},
            {"dnoff", "Offset down", ""},
            {"upinv", "Invert up", ""},
            {"dninv", "Invert down", ""},
            {"lengthctr", "Length (centers)", ""},
            {"lengthinner", "Length (inners)", ""},
            {"lengthpelf", "Length (pelf)", ""}};
}

void Put(std::vector<InfoItem>& items, const std::string& key, const std::string& value) {
    for (InfoItem& i : items)
        if (i.key == key) i.value = value;
}

void Empty(std::vector<InfoItem>& items) {
    for (InfoItem& i : items) i.value.clear();
}

std::string Number(double v) { return Format(v, gNumberFormat); }
// A wall length that could not be worked out shows nothing.
std::string Length(double v) { return v == kWallLengthNotComputed ? std::string() : Number(v); }

std::string Joined(const std::vector<double>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + CStr(float(values[i]));
    return s;
}

void notify(InfoWindowState& s) {
    if (s.changed) s.changed();
}
}  // namespace

// ---- Node & Pipe Info ---------------------------------------------------------------

void InfoWindows::ShowInfoDialog() {
    MainWindowState& w = plan_.window();
    InfoWindowState& s = info_;
    s.width = kInfoWidth;
    s.height = kInfoHeight;
    s.columnWidths = {{1440, 1440}, {1440, 1440}};
    const LayoutMetrics m = w.view().layoutMetrics();
    const double defaultLeft = m.scaleWidth - s.width - 400;
    const double defaultTop = m.scaleHeight - s.height - 600;
    s.left = defaultLeft;
    s.top = defaultTop;
    const std::string file = w.fluvantaIni();
    const std::string place = ReadIniString(kInfoSection, "initial position", file);
    if (!IsAbsent(place) && !place.empty()) {
        const std::vector<std::string> f = SplitFieldsList(place, ",", true, false);
        if (!f.empty() && !f[0].empty()) s.left = Val(f[0]);
        if (f.size() > 1 && !f[1].empty()) s.top = Val(f[1]);
        if (f.size() > 2 && !f[2].empty()) s.width = Val(f[2]);
        if (f.size() > 3 && !f[3].empty()) s.height = Val(f[3]);
    }
    const char* keys[] = {"gridNode", "gridPipe"};
    for (int list = 0; list < 2; ++list) {
        const std::string widths = ReadIniString(kInfoSection, keys[list], file);
        if (IsAbsent(widths) || widths.empty()) continue;
        const std::vector<std::string> f = SplitFieldsList(widths, ",", true, false);
        if (f.size() >= 2 && !f[0].empty()) s.columnWidths[std::size_t(list)] = {Val(f[0]), Val(f[1])};
    }
    s.nodeItems = NodeItems();
    s.pipeItems = PipeItems();
    s.loaded = s.visible = true;
    notify(s);
}

void InfoWindows::NodePipeInfoText(double east, double north) {
    InfoWindowState& s = info_;
    if (!s.loaded) return;
    const Grid& g = plan_.grid();
    if (g.dataRowCnt(kNodesSheet) == 0) return;
    std::vector<std::int32_t> rows;
    std::int32_t r = 0;
    if (!FindTheNearestPoint(g, east, north, rows, r, kChamberDistanceLimit) || r < 1) {
        Empty(s.nodeItems);
    } else {
        const std::string name = UCase(Cell(g, kNodesSheet, gColNodeId, r));
        Put(s.nodeItems, "name", name);
        Put(s.nodeItems, "type", UCase(Cell(g, kNodesSheet, gColNodeType, r)));
        Put(s.nodeItems, "depth", Cell(g, kNodesSheet, gColNodeDepth, r));
        double rotation = 0, coverAngle = 0;
        ParseAngleText(Cell(g, kNodesSheet, gColNodeRotation, r), rotation);
        ParseAngleText(Cell(g, kNodesSheet, gColNodeCoverAngle, r), coverAngle);
        Put(s.nodeItems, "rotn", FormatAngle(rotation, true, false, "00.0"));
        Put(s.nodeItems, "posn", FormatAngle(coverAngle, true, false, "00.0"));
        const std::int32_t p = FindOutletPipeRow(g, name);
        Put(s.nodeItems, "outto", p > 0 ? UCase(Cell(g, kPipesSheet, gColPipeDownId, p)) : "");
        Put(s.nodeItems, "outdia", p > 0 ? UCase(Cell(g, kPipesSheet, gColPipeType, p)) : "");
    }
    const std::int32_t p = FindPipeAtPoint(g, plan_.plan(), east, north, -1);
    if (p < 1) {
        Empty(s.pipeItems);
        notify(s);
        return;
    }
    PipeValues v;
    GetPipeRowValues(g, p, v);
    Put(s.pipeItems, "id", v.downId + "~" + v.upId);
    Put(s.pipeItems, "type", v.type);
    // A pipe of no length has no fall to show.
    Put(s.pipeItems, "gradi",
        v.length != 0 ? v.gradient + "  (" + Format((v.upOutlet - v.downInlet) / v.length * 100, "0.000") + "%)"
                      : v.gradient);
    Put(s.pipeItems, "upoff", Number(v.upOffset));
    Put(s.pipeItems, "dnoff", Number(v.downOffset));
    Put(s.pipeItems, "upinv", Number(v.upOutlet));
    Put(s.pipeItems, "dninv", Number(v.downInlet));
    const PipeRowEnds ends = ReadPipeEnds(g, v);
    const double upCover = ends.up.coverLevel, downCover = ends.down.coverLevel;
    const bool junction = ends.junction;
    // An average of depths that are not all known would be no depth.
    const bool known = ends.up.found && ends.down.found && !calc::IsMissingLevel(upCover) &&
                       !calc::IsMissingLevel(downCover) && !calc::IsMissingLevel(v.upOutlet) &&
                       !calc::IsMissingLevel(v.downInlet);
    Put(s.pipeItems, "avg", known ? CStr(((downCover - v.downInlet) + (upCover - v.upOutlet)) / 2) : "");
    double dx = 0, dy = 0;
    bool placed = false;
    if (junction) {
        double angle = 0;
        placed = JunctionPointOnMainPipe(g, v.guid, v.connectsTo, dx, dy, angle, p);
    } else {
        placed = FindNodeXY(v.downId, g, dx, dy);
    }
    double centre = kWallLengthNotComputed, inner = kWallLengthNotComputed, effective = kWallLengthNotComputed;
    if (placed) {
        try {
            PipeLineBetweenWallsInfo(g, p, dx, dy, true, v.downId, v.upId, v.radius, v.type, centre, inner, effective);
        } catch (const RuntimeError&) {
        }
    }
    Put(s.pipeItems, "lengthctr", Length(centre));
    Put(s.pipeItems, "lengthinner", Length(inner));
    Put(s.pipeItems, "lengthpelf", Length(effective));
    notify(s);
}

void InfoWindows::closeInfo() {
    InfoWindowState& s = info_;
    if (!s.loaded || infoBusy_) return;
    const FlagScope closing(infoBusy_);
    const std::string file = plan_.window().fluvantaIni();
    // A settings file that cannot be written keeps its old values; the user
    // is told the place is not kept.
    WriteSettingsTogether(file, [&](const SettingsKeyWriter& put) {
        put(kInfoSection, "initial position", Joined({s.left, s.top, s.width, s.height}));
        const char* keys[] = {"gridNode", "gridPipe"};
        for (std::size_t list = 0; list < 2 && list < s.columnWidths.size(); ++list) {
            std::string widths = Joined(s.columnWidths[list]);
            if (widths == "0,0") widths = "1440,1440";
            put(kInfoSection, keys[list], widths);
        }
    });
    Empty(s.nodeItems);
    Empty(s.pipeItems);
    InfoDlgCloser();
    s.loaded = s.visible = false;
    notify(s);
}

void InfoWindows::InfoDlgCloser() {
    MainWindowState& w = plan_.window();
    if (w.menus.checked(Menu::Show, gMnuShowInfo)) {
        w.menus.setChecked(Menu::Show, gMnuShowInfo, false);
        w.menusChanged();
    }
}

// ---- Shift Node Pipe Lengths ----------------------------------------------------------

void InfoWindows::ShowShiftInfoDialog() {
    MainWindowState& w = plan_.window();
    InfoWindowState& s = shift_;
    // A window still open (shown, or hidden by the Show item) is closed
    // first: closing keeps its place, size and columns as the user left
    // them, and it opens again with those.
    if (s.loaded) closeShiftInfo();
    s.width = kShiftWidth;
    s.height = kShiftHeight;
    s.columnWidths = {{1000, 1000, 1440, 1440, 1440}};
    const LayoutMetrics m = w.view().layoutMetrics();
    const WindowGeometry outer = w.view().geometry();
    const std::string file = w.fluvantaIni();
    const std::string place = ReadIniString(kShiftSection, "initial position", file);
    if (IsAbsent(place) || place.empty()) {
        s.left = m.scaleWidth - s.width - 400;
        s.top = m.scaleHeight - s.height - 600;
    } else {
        const std::vector<std::string> f = SplitFieldsList(place, ",", true, false);
        s.left = !f.empty() && !f[0].empty() ? Val(f[0]) : outer.left + outer.width - s.width - 400;
        s.top = f.size() > 1 && !f[1].empty() ? Val(f[1]) : outer.top + outer.height - s.height - 600;
        if (f.size() > 2 && !f[2].empty()) s.width = Val(f[2]);
        if (f.size() > 3 && !f[3].empty()) s.height = Val(f[3]);
    }
    const std::string widths = ReadIniString(kShiftSection, "grid", file);
    if (!IsAbsent(widths) && !widths.empty()) {
        const std::vector<std::string> f = SplitFieldsList(widths, ",", true, false);
        if (!f.empty() && !f[0].empty()) {
            std::vector<double> cols;
            for (std::size_t i = 0; i < 5; ++i) cols.push_back(i < f.size() ? Val(f[i]) : 1440);
            s.columnWidths = {cols};
        }
    }
    s.rows.clear();
    s.loaded = true;
    s.visible = w.menus.checked(Menu::Show, gMnuShowShiftInfo);
    notify(s);
}

void InfoWindows::UpdateShiftInfo(double east, double north, const std::string& nodeId) {
    InfoWindowState& s = shift_;
    if (nodeId.empty() || !s.loaded || !s.visible) return;
    const Grid& g = plan_.grid();
    s.rows.clear();
    const auto add = [&](std::int32_t p, bool downMoved) {
        PipeValues v;
        GetPipeRowValues(g, p, v);
        double centre = kWallLengthNotComputed, inner = kWallLengthNotComputed, effective = kWallLengthNotComputed;
        try {
            PipeLineBetweenWallsInfo(g, p, east, north, downMoved, v.downId, v.upId, v.radius, v.type, centre, inner,
                                     effective);
        } catch (const RuntimeError&) {
        }
        s.rows.push_back({v.downId, v.upId, Length(centre), Length(inner), Length(effective)});
    };
    const std::int32_t outlet = FindOutletPipeRow(g, nodeId);
    if (outlet > 0) add(outlet, false);
    for (std::int32_t r = worksheets::SearchColumn(g, kPipesSheet, gColPipeDownId, nodeId); r > 0;
         r = worksheets::SearchColumn(g, kPipesSheet, gColPipeDownId, nodeId, r))
        add(r, true);
    notify(s);
}

void InfoWindows::closeShiftInfo() {
    InfoWindowState& s = shift_;
    if (!s.loaded || shiftBusy_) return;
    const FlagScope closing(shiftBusy_);
    const std::string file = plan_.window().fluvantaIni();
    std::string widths = s.columnWidths.empty() ? std::string() : Joined(s.columnWidths[0]);
    if (widths.empty() || widths == "0,0,0,0,0") widths = "1000,1000,1440,1440,1440";
    WriteSettingsTogether(file, [&](const SettingsKeyWriter& put) {
        put(kShiftSection, "initial position", Joined({s.left, s.top, s.width, s.height}));
        put(kShiftSection, "grid", widths);
    });
    s.rows.clear();
    ShiftDlgCloser();
    s.loaded = s.visible = false;
    notify(s);
}

void InfoWindows::ShiftDlgCloser() {
    if (plan_.window().menus.checked(Menu::Show, gMnuShowShiftInfo)) shift_.visible = false;
}

void InfoWindows::hideShiftInfoWindow() {
    shift_.visible = false;
    notify(shift_);
}

void InfoWindows::closeAll() {
    closeInfo();
    closeShiftInfo();
}

}  // namespace fluvanta
