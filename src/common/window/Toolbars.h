#pragma once
// The main window's four toolbars: the table of their buttons (key and tool
// tip, in order) and their state. A button press goes to the main window's
// toolbar handler (MainWindow::Toolbar_ButtonClick), which hands it to the
// plan tools.
//
//   Toolbar(1) view tools      selectpt zoomin zoomreal zoomextents pan
//   Toolbar(2) edit tools      ptadd ptshift ptdelete lineadd lineshift linedelete juncadd
//   Toolbar(3) selection tools selMan selAll selPoly selRange selPipe selNone selDelete
//   Toolbar(4) tools           toolSections toolRuler (and the ruler's distance box)
//
// A button's state is its Value (1 shown pressed) and its Tag ("pressed"
// while its tool is on); a click never changes them by itself: the tools do.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

struct ToolbarButtonDef {
    std::string_view key;
    std::string_view toolTip;
};

inline constexpr int kToolbarCount = 4;  // Toolbar(1) .. Toolbar(4); Toolbar(0) is never shown

// The buttons of toolbar 1..4 in order; an empty list for any other index.
const std::vector<ToolbarButtonDef>& ToolbarButtons(int toolbar);

struct ToolbarButtonState {
    int value = 0;     // 1: shown pressed
    std::string tag;   // "pressed" while the tool is on
};

class ToolbarState {
public:
    ToolbarState();
    bool enabled(int toolbar) const;
    void setEnabled(int toolbar, bool on);
    // The state of a button by key; a key the toolbar lacks gives a blank
    // state, and setting it is ignored.
    const ToolbarButtonState& button(int toolbar, std::string_view key) const;
    ToolbarButtonState* find(int toolbar, std::string_view key);
    // Un-presses every button of a toolbar (value 0, tag "").
    void unpressAll(int toolbar);

private:
    std::array<bool, kToolbarCount + 1> enabled_{};
    std::array<std::vector<ToolbarButtonState>, kToolbarCount + 1> buttons_;
};

}  // namespace fluvanta
