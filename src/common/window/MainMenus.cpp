#include "common/window/MainMenus.h"

#include <cctype>
#include <stdexcept>

#include "common/display/PlanDisplayState.h"

namespace fluvanta {

namespace {

using I = MenuItemDef;
constexpr bool kHidden = false;
constexpr bool kDisabled = false;

std::vector<MenuDef> BuildTable() {
    std::vector<MenuDef> t;
    t.push_back({Menu::Main, "Mnu_Main", Menu::None, 0,
                 // Alt+H is Help and Alt+T Tools, as on every desktop: Show
                 // and Settings take other letters.
                 {I{"&File", "", true, true, nullptr, Menu::File}, I{"&Edit", "", true, true, nullptr, Menu::Edit},
                  I{"Sho&w", "", true, true, nullptr, Menu::Show}, I{"&Draw", "", true, true, nullptr, Menu::Draw},
                  I{"Se&lect", "", true, true, nullptr, Menu::Select},
                  I{"&Report", "", true, true, nullptr, Menu::Report},
                  I{"&Settings", "", true, true, nullptr, Menu::Settings},
                  I{"&Tools", "", true, true, nullptr, Menu::Tools}, I{"&Help", "", true, true, nullptr, Menu::Help}}});
    t.push_back({Menu::File, "Mnu_File", Menu::Main, 1,
                 {I{"&New", "", true, true, &gMnuFileNew, Menu::None, false, StandardShortcut::New},
                  I{"&Open", "", true, true, &gMnuFileOpen, Menu::None, false, StandardShortcut::Open},
                  I{"&Save", "", true, true, &gMnuFileSave, Menu::None, false, StandardShortcut::Save},
                  I{"S&ave As...", "", true, true, &gMnuFileSaveAs},
                  I{"Recent", "", true, true, &gMnuFileRecent, Menu::Recent}, I{"-"},
                  I{"Import", "", true, true, nullptr, Menu::FileImport},
                  I{"Load", "", true, true, nullptr, Menu::Load}, I{"Export", "", true, true, nullptr, Menu::Export},
                  I{"-"}, I{"Print Plan", "Ctrl+P", true, true, &gMnuFilePrintPlan},
                  I{"Printer Setup", "", true, true, &gMnuFilePrinterSetup},
                  I{"Set Print Area", "", kHidden, kDisabled, &gMnuFileSetPrintArea}, I{"-"},
                  I{"E&xit", "", true, true, &gMnuFileExit, Menu::None, false, StandardShortcut::Quit}}});
    t.push_back({Menu::Recent, "Mnu_Recent", Menu::File, 5, {I{"0"}}, 0});
    t.push_back({Menu::FileImport, "Mnu_File_Import", Menu::File, 7,
                 {I{"Import Nodes (ASCII, XLS)", "", true, true, &gMnuImportNodes},
                  I{"Import XLS", "", true, true, &gMnuImportXls},
                  I{"Import Other", "", true, true, &gMnuImportOther},
                  I{"Node Components Titles", "", true, true, &gMnuImportNodeCompTitles},
                  I{"Pipe Components Titles", "", true, true, &gMnuImportPipeCompTitles}}});
    t.push_back({Menu::Load, "Mnu_Load", Menu::File, 8,
                 {I{"Library", "", true, true, &gMnuLoadLibrary},
                  I{"Ground Model", "", true, true, &gMnuLoadGroundModel},
                  I{"DWG", "", kHidden, kDisabled, &gMnuLoadDwg}, I{"Raster", "", kHidden, kDisabled, &gMnuLoadRaster}}});
    t.push_back({Menu::Export, "Mnu_Export", Menu::File, 9,
                 {I{"AutoCAD", "", true, true, nullptr, Menu::Autocad}, I{"Google Earth KML"}, I{"Zentora"}}});
    t.push_back({Menu::Autocad, "Mnu_Autocad", Menu::Export, 1, {I{"2D"}, I{"3D"}}});
    t.push_back({Menu::Edit, "Mnu_Edit", Menu::Main, 2,
                 {I{"Cut", "Ctrl+X", true, true, &gMnuEditCut}, I{"Copy", "Ctrl+C", true, true, &gMnuEditCopy},
                  I{"Paste", "Ctrl+V", true, true, &gMnuEditPaste}, I{"Clear", "", true, true, &gMnuEditClear},
                  I{"-"}, I{"Add Row", "", true, true, &gMnuEditAddRow},
                  I{"Insert Row", "", true, true, &gMnuEditInsertRow},
                  I{"Delete Row", "", true, true, &gMnuEditDeleteRow}, I{"-"},
                  I{"Add Column", "", true, true, &gMnuEditAddColumn},
                  I{"Delete Column", "", true, true, &gMnuEditDeleteColumn},
                  I{"Rename Column", "", true, true, &gMnuEditRenameColumn}, I{"-"},
                  I{"Find && Replace", "Ctrl+F", true, true, &gMnuEditFindReplace},
                  I{"Shift Selected", "", true, true, &gMnuEditShiftSelected},
                  I{"Edit Selected Node Rotation", "", true, true, &gMnuEditNodeRotation},
                  I{"Edit Node Cover Position", "", kHidden, kDisabled, &gMnuEditCoverPosition},
                  I{"Cover Level from background", "", true, true, &gMnuEditCoverLevel},
                  I{"Edit Pipe Row Junction", "", true, true, &gMnuEditPipeJunction},
                  I{"Edit Pipe Details", "", true, true, &gMnuEditPipeDetails},
                  I{"Swap Pipe Row Nodes", "", true, true, &gMnuEditSwapPipeNodes},
                  I{"Fill Down", "", true, true, &gMnuEditFillDown},
                  I{"Auto-calculate selected range", "Ctrl+F11", true, true, &gMnuEditAutoCalcRange}, I{"-"},
                  I{"Re-Calc Active Worksheet", "F11", true, true, &gMnuEditRecalcSheet}}});
    t.push_back({Menu::Show, "Mnu_Show", Menu::Main, 3,
                 {I{"Redraw", "", true, true, &gMnuShowRedraw},
                  I{"Nodes", "", true, true, &gMnuShowNodes, Menu::None, true},
                  I{"Pipes", "", true, true, &gMnuShowPipes, Menu::None, true},
                  I{"Trenches", "", true, true, &gMnuShowTrenches, Menu::None, true},
                  I{"Text", "", true, true, &gMnuShowText, Menu::None, true},
                  I{"Direction Arrows", "", true, true, &gMnuShowArrows, Menu::None, true},
                  I{"Geotag Pins", "", true, true, &gMnuShowGeotagPins, Menu::None, true},
                  I{"Closest GeoPin Data", "", kHidden, kDisabled, &gMnuShowClosestGeoPin},
                  I{"Node \\ Pipe Info", "", true, true, &gMnuShowInfo, Menu::None, true},
                  I{"Shift Node Info", "", true, true, &gMnuShowShiftInfo, Menu::None, true}, I{"-"},
                  I{"Edit Selected Node Rotation", "", kHidden, kDisabled, &gMnuShowNodeRotation},
                  I{"Edit Selected Junction", "", kHidden, kDisabled, &gMnuShowEditJunction},
                  I{"Swap Pipe Row Nodes", "", kHidden, kDisabled, &gMnuShowSwapPipeNodes},
                  I{"Edit Pipe Details", "", kHidden, kDisabled, &gMnuShowPipeDetails}}});
    t.push_back({Menu::Draw, "Mnu_Draw", Menu::Main, 4,
                 // The tools show a tick while they are in use.
                 {I{"Redraw", "F5", true, true, &gMnuDrawRedraw},
                  I{"Add Node", "", true, true, &gMnuDrawAddNode, Menu::None, true},
                  I{"Add Pipe", "", true, true, &gMnuDrawAddPipe, Menu::None, true},
                  I{"Add Junction", "", true, true, &gMnuDrawAddJunction, Menu::None, true},
                  I{"Shift Node", "", true, true, &gMnuDrawShiftNode, Menu::None, true},
                  I{"Delete Node", "", true, true, &gMnuDrawDeleteNode, Menu::None, true},
                  I{"Delete Pipe", "", true, true, &gMnuDrawDeletePipe, Menu::None, true}, I{"-"},
                  I{"Zoom Window", "", true, true, &gMnuDrawZoomWindow},
                  I{"Zoom Realtime", "", true, true, &gMnuDrawZoomRealtime},
                  I{"Zoom Extents", "F7", true, true, &gMnuDrawZoomExtents}, I{"-"},
                  I{"Center On Node", "F4", true, true, &gMnuDrawCentreOnNode}}});
    t.push_back({Menu::Select, "Mnu_Select", Menu::Main, 5,
                 {I{"All", "", true, true, &gMnuSelectAll},
                  I{"by Manual", "", true, true, &gMnuSelectManual, Menu::None, true},
                  I{"by Polygon", "", true, true, &gMnuSelectPolygon, Menu::None, true},
                  I{"by Range", "", true, true, &gMnuSelectRange, Menu::None, true},
                  I{"by Pipe Series", "", true, true, &gMnuSelectPipeSeries}, I{"-"},
                  I{"Clear Selected", "", true, true, &gMnuSelectClear}, I{"-"},
                  I{"Copy Selected", "", kHidden, kDisabled, &gMnuSelectCopy},
                  I{"Delete Selected", "", true, true, &gMnuSelectDelete},
                  I{"Export Selected", "", true, true, &gMnuSelectExport}}});
    t.push_back({Menu::Report, "Mnu_Report", Menu::Main, 6,
                 {I{"Manhole && Pipe Schedules", "", true, true, &gMnuReportSchedules},
                  I{"Pipe Schedule", "", kHidden, kDisabled, &gMnuReportPipeSchedule},
                  I{"Measure", "", true, true, &gMnuReportMeasure},
                  I{"Long Section", "", true, true, &gMnuReportLongSection},
                  I{"Manhole Details", "", true, true, &gMnuReportManholeDetails},
                  I{"Pipe Details", "", true, true, &gMnuReportPipeDetails},
                  I{"Pipe Flow", "", kHidden, kDisabled, &gMnuReportPipeFlow},
                  I{"Materials", "", true, true, &gMnuReportMaterials},
                  I{"Surface Water Design", "", true, true, &gMnuReportSurfaceWater},
                  I{"Clash by Intersection", "", true, true, &gMnuReportClashIntersection},
                  I{"Clash with Background", "", kHidden, true, &gMnuReportClashBackground}}});
    t.push_back({Menu::Settings, "Mnu_Settings", Menu::Main, 7,
                 {I{"Save Settings on Exit", "", true, true, &gMnuSettingsSaveOnExit, Menu::None, true},
                  I{"Nodes && Pipes Library", "", true, true, &gMnuSettingsLibrary},
                  I{"Default Display Settings", "", true, true, &gMnuSettingsDisplay},
                  I{"Drawing Order", "", true, true, &gMnuSettingsDrawingOrder},
                  I{"Geotag Manager", "", true, true, &gMnuSettingsGeotagManager},
                  I{"Node Components Options", "", kHidden, kDisabled, &gMnuSettingsNodeCompOptions},
                  I{"Measure Depth Bands", "", true, true, &gMnuSettingsDepthBands}}});
    t.push_back({Menu::DefaultLib, "Mnu_DefaultLib", Menu::Settings, 0, {I{"Set Startup Library"}}});
    t.push_back({Menu::Tools, "Mnu_Tools", Menu::Main, 8,
                 {I{"Cross Section", "", true, true, &gMnuToolsCrossSection},
                  I{"Ruler", "", true, true, &gMnuToolsRuler, Menu::None, true},
                  I{"TEST_MHBE", "", kHidden, true, &gMnuToolsTest}, I{"Calculator", "Shift+F8"}}});
    t.push_back({Menu::Help, "Mnu_Help", Menu::Main, 9,
                 {I{"Contents"}, I{"About Fluvanta"}, I{"Create Default Definitions Library"},
                  I{"Show Folders", "", true, true, nullptr, Menu::Showfolder}}});
    t.push_back({Menu::Showfolder, "Mnu_Showfolder", Menu::Help, 4, {I{"Installation"}, I{"Project"}, I{"Support"}}});
    t.push_back({Menu::GridPopup, "Grid_Popup", Menu::None, 0, {I{"hidGrid", "", true, true, nullptr, Menu::Grid}}});
    t.push_back({Menu::Grid, "Mnu_Grid", Menu::GridPopup, 1,
                 {I{"Cut", "", true, true, &gMnuGridCut}, I{"Copy", "", true, true, &gMnuGridCopy},
                  I{"Paste", "", true, true, &gMnuGridPaste}, I{"Clear", "", true, true, &gMnuGridClear}, I{"-"},
                  I{"Add Row", "", true, true, &gMnuGridAddRow}, I{"Insert Row", "", true, true, &gMnuGridInsertRow},
                  I{"Delete Row", "", true, true, &gMnuGridDeleteRow}, I{"-"},
                  I{"Add Column", "", true, true, &gMnuGridAddColumn},
                  I{"Delete Column", "", true, true, &gMnuGridDeleteColumn},
                  I{"Rename Column", "", true, true, &gMnuGridRenameColumn}, I{"-"},
                  I{"Find && Replace", "", true, true, &gMnuGridFindReplace},
                  I{"Center on Node", "", true, true, &gMnuGridCentreOnNode},
                  I{"Edit Node Rotation", "", true, true, &gMnuGridNodeRotation},
                  I{"Edit Cover Position", "", kHidden, kDisabled, &gMnuGridCoverPosition},
                  I{"Cover Level from background", "", true, true, &gMnuGridCoverLevel},
                  I{"Edit Junction", "", true, true, &gMnuGridEditJunction},
                  I{"Edit Pipe Details", "", true, true, &gMnuGridPipeDetails},
                  I{"Swap Pipe Nodes", "", true, true, &gMnuGridSwapPipeNodes},
                  I{"Fill Down", "", true, true, &gMnuGridFillDown}}});
    return t;
}

const MenuItemState kNoItem{"", false, false, false};

}  // namespace

const std::vector<MenuDef>& MainMenuTable() {
    static const std::vector<MenuDef> table = BuildTable();
    return table;
}

const MenuDef& MenuDefinition(Menu menu) {
    for (const MenuDef& m : MainMenuTable())
        if (m.id == menu) return m;
    throw std::out_of_range("no such menu");
}

MenuBarState::MenuBarState() {
    for (const MenuDef& m : MainMenuTable()) {
        std::vector<MenuItemState>& items = items_[m.id];
        for (const MenuItemDef& d : m.items) items.push_back(MenuItemState{std::string(d.caption), d.visible, d.enabled, false});
    }
}

const MenuItemState& MenuBarState::item(Menu menu, int index) const {
    auto it = items_.find(menu);
    if (it == items_.end()) return kNoItem;
    const int at = index - firstIndex(menu);
    if (at < 0 || at >= static_cast<int>(it->second.size())) return kNoItem;
    return it->second[static_cast<std::size_t>(at)];
}

namespace {
template <class F>
void Edit(std::map<Menu, std::vector<MenuItemState>>& items, Menu menu, int index, int first, F f) {
    auto it = items.find(menu);
    if (it == items.end()) return;
    const int at = index - first;
    if (at < 0 || at >= static_cast<int>(it->second.size())) return;
    f(it->second[static_cast<std::size_t>(at)]);
}
}  // namespace

void MenuBarState::setEnabled(Menu menu, int index, bool on) {
    Edit(items_, menu, index, firstIndex(menu), [on](MenuItemState& s) { s.enabled = on; });
}
void MenuBarState::setChecked(Menu menu, int index, bool on) {
    Edit(items_, menu, index, firstIndex(menu), [on](MenuItemState& s) { s.checked = on; });
}
void MenuBarState::setVisible(Menu menu, int index, bool on) {
    Edit(items_, menu, index, firstIndex(menu), [on](MenuItemState& s) { s.visible = on; });
}
void MenuBarState::setCaption(Menu menu, int index, std::string caption) {
    Edit(items_, menu, index, firstIndex(menu), [&caption](MenuItemState& s) { s.caption = std::move(caption); });
}

const std::vector<MenuItemState>& MenuBarState::items(Menu menu) const {
    static const std::vector<MenuItemState> none;
    auto it = items_.find(menu);
    return it == items_.end() ? none : it->second;
}

int MenuBarState::firstIndex(Menu menu) const { return menu == Menu::Recent ? 0 : 1; }

int MenuBarState::lastIndex(Menu menu) const {
    return firstIndex(menu) + static_cast<int>(items(menu).size()) - 1;
}

int MenuBarState::recentItemCount() const { return static_cast<int>(items(Menu::Recent).size()); }

void MenuBarState::loadRecentItem(int index) {
    std::vector<MenuItemState>& recent = items_[Menu::Recent];
    // Items between the last loaded one and this one load hidden.
    while (index >= 1 && static_cast<int>(recent.size()) <= index) recent.push_back(MenuItemState{"", false, true, false});
}

void MenuBarState::unloadRecentItem(int index) {
    std::vector<MenuItemState>& recent = items_[Menu::Recent];
    if (index < 1 || index != static_cast<int>(recent.size()) - 1) return;  // the last one only
    recent.pop_back();
}

namespace {

// Where a caption's own access key stands (the index of its "&"); npos when
// it has none. "&&" shows an ampersand and marks nothing.
std::size_t AccessMark(const std::string& c) {
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != '&') continue;
        if (c[i + 1] == '&') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

bool KeyChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; }

char KeyOf(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

// The caption without its own mark; `free` receives, for each character of
// the result, whether it may take the key (not half
// of an "&&").
std::string WithoutMark(const std::string& c, std::vector<bool>& free) {
    const std::size_t mark = AccessMark(c);
    std::string out;
    free.clear();
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (i == mark) continue;
        if (c[i] == '&' && i + 1 < c.size() && c[i + 1] == '&') {
            out += "&&";
            free.push_back(false);
            free.push_back(false);
            ++i;
            continue;
        }
        out += c[i];
        free.push_back(true);
    }
    return out;
}

}  // namespace

std::vector<std::string> CaptionsWithAccessKeys(const std::vector<std::string>& captions) {
    std::vector<std::string> out = captions;
    std::vector<bool> keyed(captions.size(), false);
    std::string used;
    // Own keys first, in menu order.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const std::string& c = captions[i];
        if (c == "-") {
            keyed[i] = true;
            continue;
        }
        const std::size_t mark = AccessMark(c);
        if (mark == std::string::npos || !KeyChar(c[mark + 1])) continue;
        const char k = KeyOf(c[mark + 1]);
        if (used.find(k) != std::string::npos) continue;
        used += k;
        keyed[i] = true;
    }
    // Then a free letter for the others: a word's first, else any.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (keyed[i]) continue;
        std::vector<bool> free;
        const std::string plain = WithoutMark(captions[i], free);
        std::size_t at = std::string::npos;
        for (int pass = 0; pass < 2 && at == std::string::npos; ++pass)
            for (std::size_t j = 0; j < plain.size(); ++j) {
                if (!free[j] || !KeyChar(plain[j]) || used.find(KeyOf(plain[j])) != std::string::npos) continue;
                const bool wordStart = j == 0 || !KeyChar(plain[j - 1]);
                if (pass == 0 && !wordStart) continue;
                at = j;
                break;
            }
        if (at == std::string::npos) {
            out[i] = plain;
            continue;
        }
        used += KeyOf(plain[at]);
        out[i] = plain.substr(0, at) + "&" + plain.substr(at);
    }
    return out;
}

void SetMenuIndexConstants() {
    // Menu by menu in the order of the start-up routine; every item counts.
    const Menu order[] = {Menu::File, Menu::FileImport, Menu::Load, Menu::Edit, Menu::Show, Menu::Draw,
                          Menu::Select, Menu::Report, Menu::Settings, Menu::Grid, Menu::Tools};
    for (Menu id : order) {
        std::int16_t count = 0;
        for (const MenuItemDef& item : MenuDefinition(id).items) {
            ++count;
            if (item.constant) *item.constant = count;
        }
    }
    std::int16_t code = 0;
    for (std::int16_t* c : {&gDrawOrderText, &gDrawOrderPipes, &gDrawOrderNodes, &gDrawOrderTrenches,
                            &gDrawOrderBackground, &gDrawOrderGeotags})
        *c = ++code;
    gExtentsNetwork = 1;
    gExtentsBackground = 2;
}

void ResetMenuIndexConstants() {
    for (const MenuDef& m : MainMenuTable())
        for (const MenuItemDef& item : m.items)
            if (item.constant) *item.constant = 0;
    gDrawOrderText = gDrawOrderPipes = gDrawOrderNodes = 0;
    gDrawOrderTrenches = gDrawOrderBackground = gDrawOrderGeotags = 0;
    gExtentsNetwork = gExtentsBackground = 0;
}

}  // namespace fluvanta
