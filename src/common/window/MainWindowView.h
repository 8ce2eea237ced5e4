#pragma once
// What the program's logic needs of the main window, and nothing more.
//
// The logic of the main window (app/MainWindow.h: start-up, the document,
// the menus and their commands) and every later part that works on the main
// window (the plan tools, the worksheet events, the reports and exports)
// reach the window only through this interface. The Qt form FluvantaMain
// (app/forms/) implements it over its widgets; HeadlessMainWindow
// (app/HeadlessMainWindow.h) implements it in memory for tests and for runs
// without a screen. No logic includes the form.
//
// What lives where:
//  - State the window shows but logic decides (which menu items are enabled,
//    checked, visible; the Recent items; the toolbar buttons; the model list)
//    is kept by the logic (MenuBarState, ToolbarState, ModelListState) and
//    handed to the window whenever it changes; the window only shows it.
//  - The worksheets are the grid model WorksheetGrid(): logic reads and
//    writes them there (the active sheet included); the window's grid view
//    follows the model's change reports.
//  - The busy pointer is the user-interface service's (BusyCursor in
//    platform/ui/UiService.h), which the Qt service shows over the window.
//  - Boxes, questions and file choices go through ui(), never through here.
//
// Units: every place and size is in twips (1440 per inch).
#include <string>
#include <string_view>
#include <vector>

#include "common/window/MainLayout.h"

namespace fluvanta {

class Canvas;
class MenuBarState;
class ToolbarState;
enum class Menu : int;

// Window states.
inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimised = 1;
inline constexpr int kWindowMaximised = 2;

// The outer frame of the window on the screen, and its state.
struct WindowGeometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    int state = kWindowNormal;
};

// The screen the window is on.
struct ScreenMetrics {
    double width = 0;   // twips
    double height = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

// The list of background models beside the toolbars ("PrimaryList"): its
// entries ("<None>" first) and the selected one (-1: none).
struct ModelListState {
    std::vector<std::string> items;
    int listIndex = -1;
};

// How the library editor closed: ok after Finish, the library file it holds
// and the wide-trench depth as typed; and the library files it wrote on the
// way (paths on this machine), whether or not it closed with ok.
struct LibraryEditorOutcome {
    bool ok = false;
    std::string libraryFile;
    std::string depthBox;
    std::vector<std::string> savedFiles;
};

// Mouse pointers of the plan picture.
enum class PlanPointer { Default, CrossHair, Hourglass, SizeNS, UpArrow, Custom };

// The main window's status bar panels, by key.
inline constexpr std::string_view kPanelMsg = "msg";
inline constexpr std::string_view kPanelNdf = "ndf";
inline constexpr std::string_view kPanelMouse = "mouse";
inline constexpr std::string_view kPanelSelectedNodes = "selectedNodes";
inline constexpr std::string_view kPanelTriSurface = "triSurface";
inline constexpr std::string_view kPanelTriHeight = "triHeight";

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // ---- caption ------------------------------------------------------------
    virtual void setCaption(const std::string& text) = 0;
    virtual std::string caption() const = 0;
    // Width of a text in the caption's font (the window's TextWidth).
    virtual double captionTextWidth(const std::string& text) const = 0;

    // ---- place, size and state -----------------------------------------------
    virtual WindowGeometry geometry() const = 0;
    // Moves the window without changing its size.
    virtual void moveTo(double left, double top) = 0;
    // Sizes the window (a maximised window keeps its size).
    virtual void resize(double width, double height) = 0;
    // kWindowNormal, kWindowMinimised or kWindowMaximised; false when the
    // window refuses the state.
    virtual bool setWindowState(int state) = 0;
    virtual ScreenMetrics screen() const = 0;

    // ---- layout ----------------------------------------------------------------
    // The inner size and the sizes of the controls the layout places.
    virtual LayoutMetrics layoutMetrics() const = 0;
    // Puts the controls where the layout says (common/window/MainLayout.h).
    virtual void applyLayout(const MainLayout& layout) = 0;

    // ---- status bar --------------------------------------------------------------
    // Text of a panel (kPanelMsg ...).
    virtual void setPanelText(std::string_view panel, const std::string& text) = 0;
    virtual std::string panelText(std::string_view panel) const = 0;
    // Shows or removes the prompt icon of a panel (the picture of picMsg).
    virtual void setPanelPicture(std::string_view panel, bool shown) = 0;
    // Single-text style (true, during a save) or panels (false).
    virtual void setStatusBarSimple(bool simple) = 0;

    // ---- menus, toolbars, model list -----------------------------------------------
    // Show the state handed over (called after every change).
    virtual void showMenus(const MenuBarState& menus) = 0;
    virtual void showToolbars(const ToolbarState& toolbars) = 0;
    virtual void showModelList(const ModelListState& list) = 0;
    // Pops a menu up at the mouse pointer: Menu::Grid (the worksheet
    // pop-up "hidGrid") or Menu::Show (the plan's context menu). Returns at
    // once; a chosen item arrives through the menu's handler.
    virtual void popupMenu(Menu menu) = 0;
    // The ruler's distance box on the tools toolbar.
    virtual void setRulerBoxVisible(bool visible) = 0;
    virtual void setRulerText(const std::string& text) = 0;

    // ---- the plan picture picMain(0) ------------------------------------------------
    // The drawing surface of the plan: its user scale is the plan's view.
    virtual Canvas& planCanvas() = 0;
    // Shows what has been drawn on the plan surface since the last call.
    virtual void planChanged() = 0;
    virtual void setPlanPointer(PlanPointer pointer) = 0;

    // ---- focus ----------------------------------------------------------------------
    virtual void focusWorksheets() = 0;
    virtual void focusPlan() = 0;

    // ---- other windows ----------------------------------------------------------------
    // The library editor (network/library/DefinitionEditor.h) opening
    // `libraryFile`, shown modal over the main window; returns how it closed.
    virtual LibraryEditorOutcome showLibraryEditor(const std::string& libraryFile,
                                                   const std::string& projectFolder) = 0;
    // The "Set Startup Library" dialog (network/library/StartupLibrary.h),
    // modal; it records the project's start-up library itself.
    virtual void showSetStartupLibrary(const std::string& projectFolder, const std::string& projectName,
                                       const std::string& startupLibrary) = 0;
    // The About box, modal.
    virtual void showAbout() = 0;
    // Hides and closes every window of the program other than the main
    // window; returns how many are still open afterwards.
    virtual int closeOtherWindows() = 0;
    // Closes the main window (File > Exit): the close question and the
    // shut-down run as for the close box.
    virtual void closeMainWindow() = 0;
};

}  // namespace fluvanta
