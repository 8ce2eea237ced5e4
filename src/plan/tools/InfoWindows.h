#pragma once
// The two floating information windows of the plan: "Node & Pipe Info"
// (Pvx_InfoNodePipe), the values of the node and the pipe under the
// pointer, and "Shift Node Pipe Lengths" (Pvx_ShiftNodeDlg), the lengths the
// pipes of a node being dragged would have at the trial position. Both only
// show values; their places, sizes and column widths are kept in
// fluvanta.ini ("INFODLG", "SHIFT INFODLG").
//
// The windows are plan-side state that the forms show (`changed`); places
// and sizes in twips.
#include <functional>
#include <string>
#include <vector>

namespace fluvanta {

class PlanToolHost;

struct InfoItem {
    std::string key, caption, value;
};

struct InfoWindowState {
    bool loaded = false;
    bool visible = false;
    double left = 0, top = 0, width = 0, height = 0;
    // Per list, the widths of its columns.
    std::vector<std::vector<double>> columnWidths;
    std::vector<InfoItem> nodeItems, pipeItems;  // the node and pipe lists (info window)
    struct Row {
        std::string downId, upId, centre, inner, effective;
    };
    std::vector<Row> rows;  // the shift window's list
    // The form shows the window as it stands (shown, hidden, unloaded, refilled).
    std::function<void()> changed;
};

class InfoWindows {
public:
    explicit InfoWindows(PlanToolHost& plan) : plan_(plan) {}

    InfoWindowState& info() { return info_; }
    InfoWindowState& shift() { return shift_; }

    // ---- Node & Pipe Info --------------------------------------------------
    void ShowInfoDialog();
    // The values for the node and the pipe at (east, north).
    void NodePipeInfoText(double east, double north);
    // The window closes (close box, the menu item, shut-down): its place,
    // size and column widths are saved and the menu item loses its tick.
    void closeInfo();
    void InfoDlgCloser();

    // ---- Shift Node Pipe Lengths ----------------------------------------------
    void ShowShiftInfoDialog();
    void UpdateShiftInfo(double east, double north, const std::string& nodeId);
    // The window closes (its close box, the shift tool released, shut-down).
    void closeShiftInfo();
    void ShiftDlgCloser();
    // The shift tool is released: the window unloads.
    void unloadShiftInfoWindow() { closeShiftInfo(); }
    // Show > Shift Node Info unticked: hidden, still loaded.
    void hideShiftInfoWindow();

    // Every window closed (the other windows of the program are unloaded).
    void closeAll();

private:
    PlanToolHost& plan_;
    InfoWindowState info_, shift_;
    bool infoBusy_ = false, shiftBusy_ = false;
};

}  // namespace fluvanta
