#pragma once
// The main window without a screen: MainWindowView in memory, for tests and
// for the parts of the program that are built and checked before their
// windows. Everything the logic sets is kept and can be read back; the plan
// is a recording canvas; sizes are fixed and can be changed.
//
// Windows that would open are not shown: their hooks below decide what the
// user does in them (the default closes them as Cancel would), and every
// opening is counted.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/window/MainWindowView.h"
#include "common/window/MainMenus.h"
#include "common/window/Toolbars.h"

namespace fluvanta {

class DefinitionEditor;
class RecordingCanvas;
class SetLibraryDialog;

class HeadlessMainWindow : public MainWindowView {
public:
    HeadlessMainWindow();
    ~HeadlessMainWindow() override;

    // ---- what the logic set, for tests ------------------------------------------
    std::string captionText;
    WindowGeometry window{1000, 800, 15000, 10000, kWindowNormal};
    ScreenMetrics screenMetrics{28800, 16200, 15, 15};  // 1920 x 1080 pixels
    LayoutMetrics metrics;
    MainLayout lastLayout;
    int layoutsApplied = 0;
    std::map<std::string, std::string, std::less<>> panels;
    std::map<std::string, bool, std::less<>> panelPictures;
    bool statusBarSimple = false;
    MenuBarState menus;
    ToolbarState toolbars;
    ModelListState modelList;
    std::vector<Menu> popups;
    bool rulerBoxVisible = false;
    std::string rulerText;
    PlanPointer planPointer = PlanPointer::Default;
    int planRefreshes = 0;
    int worksheetFocus = 0;
    int planFocus = 0;
    int libraryEditorsShown = 0;
    int setLibraryDialogsShown = 0;
    int aboutBoxesShown = 0;
    int closeRequests = 0;
    // Other windows open now; closeOtherWindows closes them unless
    // `refusingWindows` of them refuse.
    int otherWindows = 0;
    int refusingWindows = 0;
    // Average width of a caption character, twips.
    double captionCharWidth = 90;

    // What the user does in the windows, which run their logic as the forms
    // do (default: closes them at once, as Cancel).
    std::function<void(DefinitionEditor&)> onLibraryEditor;
    std::function<void(SetLibraryDialog&)> onSetStartupLibrary;

    // ---- MainWindowView ------------------------------------------------------------
    void setCaption(const std::string& text) override { captionText = text; }
    std::string caption() const override { return captionText; }
    double captionTextWidth(const std::string& text) const override;
    WindowGeometry geometry() const override { return window; }
    void moveTo(double left, double top) override;
    void resize(double width, double height) override;
    bool setWindowState(int state) override;
    ScreenMetrics screen() const override { return screenMetrics; }
    LayoutMetrics layoutMetrics() const override { return metrics; }
    void applyLayout(const MainLayout& layout) override;
    void setPanelText(std::string_view panel, const std::string& text) override;
    std::string panelText(std::string_view panel) const override;
    void setPanelPicture(std::string_view panel, bool shown) override;
    void setStatusBarSimple(bool simple) override { statusBarSimple = simple; }
    void showMenus(const MenuBarState& state) override { menus = state; }
    void showToolbars(const ToolbarState& state) override { toolbars = state; }
    void showModelList(const ModelListState& list) override { modelList = list; }
    void popupMenu(Menu menu) override { popups.push_back(menu); }
    void setRulerBoxVisible(bool visible) override { rulerBoxVisible = visible; }
    void setRulerText(const std::string& text) override { rulerText = text; }
    Canvas& planCanvas() override;
    void planChanged() override { ++planRefreshes; }
    void setPlanPointer(PlanPointer pointer) override { planPointer = pointer; }
    void focusWorksheets() override { ++worksheetFocus; }
    void focusPlan() override { ++planFocus; }
    LibraryEditorOutcome showLibraryEditor(const std::string& libraryFile, const std::string& projectFolder) override;
    void showSetStartupLibrary(const std::string& projectFolder, const std::string& projectName,
                               const std::string& startupLibrary) override;
    void showAbout() override { ++aboutBoxesShown; }
    int closeOtherWindows() override;
    void closeMainWindow() override { ++closeRequests; }

    RecordingCanvas& plan() { return *plan_; }

private:
    std::unique_ptr<RecordingCanvas> plan_;
};

}  // namespace fluvanta
