#include "common/window/Toolbars.h"

namespace fluvanta {

const std::vector<ToolbarButtonDef>& ToolbarButtons(int toolbar) {
    static const std::array<std::vector<ToolbarButtonDef>, kToolbarCount + 1> table = {{
        {},
        {{"selectpt", "Click to select point."},
         {"zoomin", "Click to draw zoom window."},
         {"zoomreal", "Click to zoom in/out."},
         {"zoomextents", "Click to zoom to drawing extents."},
         {"pan", "Click to pan drawing."}},
        {{"ptadd", "Click to add a node"},
         {"ptshift", "Click to shift node"},
         {"ptdelete", "Click to delete node"},
         {"lineadd", "Click to add pipe"},
         {"lineshift", "Click to shift pipe"},
         {"linedelete", "Click to delete pipe"},
         {"juncadd", "Click to add junction"}},
        {{"selMan", "Click to select/un-select the closest node"},
         {"selAll", "Click to select all nodes"},
         {"selPoly", "Click to select nodes by drawing a polygon"},
         {"selRange", "Click to select nodes using range form"},
         {"selPipe", "Click to select nodes for a pipe series"},
         {"selNone", "Click to un-select selected nodes"},
         {"selDelete", "Click to delete selected nodes"}},
        {{"toolSections", "Click to open cross section viewer."},
         {"toolRuler", "Click to enable a distance ruler."}},
    }};
    static const std::vector<ToolbarButtonDef> none;
    return toolbar >= 1 && toolbar <= kToolbarCount ? table[static_cast<std::size_t>(toolbar)] : none;
}

ToolbarState::ToolbarState() {
    for (int t = 1; t <= kToolbarCount; ++t) {
        enabled_[static_cast<std::size_t>(t)] = true;
        buttons_[static_cast<std::size_t>(t)].resize(ToolbarButtons(t).size());
    }
}

bool ToolbarState::enabled(int toolbar) const {
    return toolbar >= 1 && toolbar <= kToolbarCount && enabled_[static_cast<std::size_t>(toolbar)];
}

void ToolbarState::setEnabled(int toolbar, bool on) {
    if (toolbar >= 1 && toolbar <= kToolbarCount) enabled_[static_cast<std::size_t>(toolbar)] = on;
}

ToolbarButtonState* ToolbarState::find(int toolbar, std::string_view key) {
    if (toolbar < 1 || toolbar > kToolbarCount) return nullptr;
    const auto& defs = ToolbarButtons(toolbar);
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].key == key) return &buttons_[static_cast<std::size_t>(toolbar)][i];
    return nullptr;
}

const ToolbarButtonState& ToolbarState::button(int toolbar, std::string_view key) const {
    static const ToolbarButtonState blank;
    const ToolbarButtonState* s = const_cast<ToolbarState*>(this)->find(toolbar, key);
    return s ? *s : blank;
}

void ToolbarState::unpressAll(int toolbar) {
    if (toolbar < 1 || toolbar > kToolbarCount) return;
    for (ToolbarButtonState& b : buttons_[static_cast<std::size_t>(toolbar)]) b = {};
}

}  // namespace fluvanta
