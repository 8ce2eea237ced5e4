#pragma once
// The main window's menus: one table of every menu and item (captions,
// shortcut keys, the items hidden or disabled when the window loads, the
// checked toggles), the index constants gMnu<Menu><Item> by which handlers
// and other parts of the program address the items, and the state (visible,
// enabled, checked, caption) that the menu commands change and the window
// shows.
//
// Items are numbered from 1 in menu order, separators included (a separator
// is the caption "-"); the Recent sub-menu numbers its items from 0. In
// captions "&" marks the access key and "&&" shows one "&".
//
// The index constants are 0 until SetMenuIndexConstants() runs (once, at
// start-up, before any handler); it also sets the drawing-order codes and
// the zoom-extents modes (common/display/PlanDisplayState.h). A hidden item keeps its
// index, so the items after it keep theirs.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// The menus (control arrays) of the main window.
enum class Menu : int {
    Main,        // the nine menus of the bar: File .. Help
    File,        // File
    Recent,      // File > Recent, items from 0
    FileImport,  // File > Import
    Load,        // File > Load
    Export,      // File > Export
    Autocad,     // File > Export > AutoCAD
    Edit,
    Show,        // also the plan's context menu
    Draw,
    Select,
    Report,
    Settings,
    DefaultLib,  // the single item "Set Startup Library" after the Settings items
    Tools,
    Help,
    Showfolder,  // Help > Show Folders
    GridPopup,   // the top-level "hidGrid", hidden: holds the worksheet pop-up
    Grid,        // the worksheet pop-up's items
    None,
};

// The desktop's own key for a command that has no key of its own here
// (the window maps it to the platform's standard key: Ctrl+N, Ctrl+Q ...).
enum class StandardShortcut { None, New, Open, Save, Print, Quit };

struct MenuItemDef {
    std::string_view caption;
    std::string_view shortcut;     // "Ctrl+X", "F11", "Shift+F8"; "" for none
    bool visible = true;           // at load
    bool enabled = true;           // at load
    std::int16_t* constant = nullptr;  // its index constant, if it has one
    Menu submenu = Menu::None;     // the sub-menu it opens
    bool toggle = false;           // shows a tick (a toggle, or the tool in use)
    StandardShortcut standard = StandardShortcut::None;  // used when `shortcut` is ""
};

struct MenuDef {
    Menu id;
    std::string_view name;         // the control array's name ("Mnu_File")
    Menu parent;                   // where it hangs (Menu::None: the menu bar)
    int parentIndex;               // the parent's item that opens it
    std::vector<MenuItemDef> items;  // items[0] is index 1 (Recent: index 0)
    int firstIndex = 1;
};

// The captions of one menu's items with an access key each that no other
// item of the menu shares, as the user reaches them with Alt and a letter:
// a caption keeps its own key ("&" before it) while no earlier caption has
// taken it; otherwise, and for a caption without one, the key moves to the
// first free letter that starts a word, then to the first free letter or
// digit. Separators ("-") and "&&" (one ampersand shown) are left as they
// are; a caption with no free letter gets no key.
std::vector<std::string> CaptionsWithAccessKeys(const std::vector<std::string>& captions);

// Every menu of the main window, in the order of the menu bar.
const std::vector<MenuDef>& MainMenuTable();
const MenuDef& MenuDefinition(Menu menu);

// ---- state -------------------------------------------------------------------

struct MenuItemState {
    std::string caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

// The state of every item, addressed by menu and index. Reading an index the
// menu does not have gives a hidden, disabled item; setting one is ignored
// (Recent grows with loadRecentItem).
class MenuBarState {
public:
    // Every item as the table gives it at load; nothing checked.
    MenuBarState();

    const MenuItemState& item(Menu menu, int index) const;
    bool enabled(Menu menu, int index) const { return item(menu, index).enabled; }
    bool checked(Menu menu, int index) const { return item(menu, index).checked; }
    bool visible(Menu menu, int index) const { return item(menu, index).visible; }
    void setEnabled(Menu menu, int index, bool on);
    void setChecked(Menu menu, int index, bool on);
    void setVisible(Menu menu, int index, bool on);
    void setCaption(Menu menu, int index, std::string caption);

    // The items of a menu from its first index (Recent: item 0 first).
    const std::vector<MenuItemState>& items(Menu menu) const;
    int firstIndex(Menu menu) const;
    int lastIndex(Menu menu) const;

    // The Recent sub-menu: items 1 and up are loaded and unloaded at run time.
    int recentItemCount() const;  // loaded items, item 0 included
    void loadRecentItem(int index);
    void unloadRecentItem(int index);

private:
    std::map<Menu, std::vector<MenuItemState>> items_;
};

// Sets every index constant below, menu by menu (File, Import, Load, Edit,
// Show, Draw, Select, Report, Settings, pop-up, Tools), counting through each
// menu from 1, separators and items without a constant included; then the
// drawing-order codes (Text 1 .. Geotag Pins 6) and the zoom-extents modes
// (network 1, background 2).
void SetMenuIndexConstants();
// Every constant back to 0 (for tests).
void ResetMenuIndexConstants();

// ---- index constants ----------------------------------------------------------
// File
inline std::int16_t gMnuFileNew = 0, gMnuFileOpen = 0, gMnuFileSave = 0, gMnuFileSaveAs = 0, gMnuFileRecent = 0,
                    gMnuFilePrintPlan = 0, gMnuFilePrinterSetup = 0, gMnuFileSetPrintArea = 0, gMnuFileExit = 0;
// File > Import
inline std::int16_t gMnuImportNodes = 0, gMnuImportXls = 0, gMnuImportOther = 0, gMnuImportNodeCompTitles = 0,
                    gMnuImportPipeCompTitles = 0;
// File > Load
inline std::int16_t gMnuLoadLibrary = 0, gMnuLoadGroundModel = 0, gMnuLoadDwg = 0, gMnuLoadRaster = 0;
// Edit
inline std::int16_t gMnuEditCut = 0, gMnuEditCopy = 0, gMnuEditPaste = 0, gMnuEditClear = 0, gMnuEditAddRow = 0,
                    gMnuEditInsertRow = 0, gMnuEditDeleteRow = 0, gMnuEditAddColumn = 0, gMnuEditDeleteColumn = 0,
                    gMnuEditRenameColumn = 0, gMnuEditFindReplace = 0, gMnuEditShiftSelected = 0,
                    gMnuEditNodeRotation = 0, gMnuEditCoverPosition = 0, gMnuEditCoverLevel = 0,
                    gMnuEditPipeJunction = 0, gMnuEditPipeDetails = 0, gMnuEditSwapPipeNodes = 0,
                    gMnuEditFillDown = 0, gMnuEditAutoCalcRange = 0, gMnuEditRecalcSheet = 0;
// Show
inline std::int16_t gMnuShowRedraw = 0, gMnuShowNodes = 0, gMnuShowPipes = 0, gMnuShowTrenches = 0,
                    gMnuShowText = 0, gMnuShowArrows = 0, gMnuShowGeotagPins = 0, gMnuShowClosestGeoPin = 0,
                    gMnuShowInfo = 0, gMnuShowShiftInfo = 0, gMnuShowNodeRotation = 0, gMnuShowEditJunction = 0,
                    gMnuShowSwapPipeNodes = 0, gMnuShowPipeDetails = 0;
// Draw
inline std::int16_t gMnuDrawRedraw = 0, gMnuDrawAddNode = 0, gMnuDrawAddPipe = 0, gMnuDrawAddJunction = 0,
                    gMnuDrawShiftNode = 0, gMnuDrawDeleteNode = 0, gMnuDrawDeletePipe = 0, gMnuDrawZoomWindow = 0,
                    gMnuDrawZoomRealtime = 0, gMnuDrawZoomExtents = 0, gMnuDrawCentreOnNode = 0;
// Select
inline std::int16_t gMnuSelectAll = 0, gMnuSelectManual = 0, gMnuSelectPolygon = 0, gMnuSelectRange = 0,
                    gMnuSelectPipeSeries = 0, gMnuSelectClear = 0, gMnuSelectCopy = 0, gMnuSelectDelete = 0,
                    gMnuSelectExport = 0;
// Report
inline std::int16_t gMnuReportSchedules = 0, gMnuReportPipeSchedule = 0, gMnuReportMeasure = 0,
                    gMnuReportLongSection = 0, gMnuReportManholeDetails = 0, gMnuReportPipeDetails = 0,
                    gMnuReportPipeFlow = 0, gMnuReportMaterials = 0, gMnuReportSurfaceWater = 0,
                    gMnuReportClashIntersection = 0, gMnuReportClashBackground = 0;
// Settings
inline std::int16_t gMnuSettingsSaveOnExit = 0, gMnuSettingsLibrary = 0, gMnuSettingsDisplay = 0,
                    gMnuSettingsDrawingOrder = 0, gMnuSettingsGeotagManager = 0, gMnuSettingsNodeCompOptions = 0,
                    gMnuSettingsDepthBands = 0;
// Worksheet pop-up
inline std::int16_t gMnuGridCut = 0, gMnuGridCopy = 0, gMnuGridPaste = 0, gMnuGridClear = 0, gMnuGridAddRow = 0,
                    gMnuGridInsertRow = 0, gMnuGridDeleteRow = 0, gMnuGridAddColumn = 0, gMnuGridDeleteColumn = 0,
                    gMnuGridRenameColumn = 0, gMnuGridFindReplace = 0, gMnuGridCentreOnNode = 0,
                    gMnuGridNodeRotation = 0, gMnuGridCoverPosition = 0, gMnuGridCoverLevel = 0,
                    gMnuGridEditJunction = 0, gMnuGridPipeDetails = 0, gMnuGridSwapPipeNodes = 0,
                    gMnuGridFillDown = 0;
// Tools (item 4, the calculator, has no constant)
inline std::int16_t gMnuToolsCrossSection = 0, gMnuToolsRuler = 0, gMnuToolsTest = 0;
inline constexpr int kMnuToolsCalculator = 4;

}  // namespace fluvanta
