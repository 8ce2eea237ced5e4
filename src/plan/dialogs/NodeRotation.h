#pragma once
// Node rotation editing: the command Edit Node Rotation (EditNodeRotation)
// finds the node of the current worksheet row and opens "Edit Node Rotation",
// Pvx_EditNodeRotn, in which the designer lines the chamber up with a pipe
// joined to it, sets it square to one, or types a value, with a preview.
//
// Angles are radians, clockwise from north (whole-circle bearings), shown
// and typed in the project's bearing mode. A circular chamber has no
// rotation. OK writes the Rotation cell through the cell-edit hub, so the
// change is checked, redrawn and marks the network modified like a typed one;
// with "manual value" chosen it takes the angle the box shows, tried or not.
#include <cstdint>
#include <string>
#include <vector>

#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Canvas;
class Grid;
class MainWindowState;

inline constexpr const char* kCircularNodeMessage = "Node is circular - no rotation required.";

class NodeRotationDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_EditNodeRotn";
    static constexpr double kWidth = 6825, kHeight = 4260;
    static constexpr double kCurrentRotation = -999;  // DrawPreview: the current rotation

    struct Choice {
        std::string text;   // "Aligned with MH2", "Tangent to MH2", "manual value"
        double rotation = 0;
        std::int32_t nodeRow = 0;
    };

    std::string caption = "Edit Node Rotation";
    std::int32_t nodeRow = 0;
    Grid* parentGrid = nullptr;
    int res = 0;  // 1 OK, 2 Cancel, 0 otherwise

    std::vector<Choice> lvChoice;
    int selected = -1;
    std::string mebRotn;  // the typed angle, in the bearing mode's form
    bool mebEnabled = false, btnTestEnabled = false;

    // Read by the preview and by tests.
    std::string nodeId, nodeType;
    double nodeEasting = 0, nodeNorthing = 0;
    double currentRotation = 0, chosenRotation = 0;
    double previewRotation = kCurrentRotation;  // what the preview shows
    double previewMinX = 0, previewMaxX = 0, previewMinY = 0, previewMaxY = 0;
    std::vector<std::int32_t> connectedPipeRows, otherEndRows;

    // Loads the node; false (the dialog unloads itself) without a node row
    // or grid.
    bool load();
    void clickItem(int index);
    // The angle box loses the focus: its text read and written back (0 when
    // it cannot be read).
    void leaveRotation();
    void clickTry();
    void clickRedraw();
    void clickOK();
    void clickCancel();

    // The text of an angle in the box, by the bearing mode.
    static std::string AngleBoxText(double radians);

    // The preview on `picture`: the joined pipes as lines between their
    // nodes, the other nodes' chamber outlines turned by their own rotations
    // and the node's outline turned by `previewRotation`, with their IDs.
    void drawPreview(Canvas& picture) const;

private:
    bool loadNodeData();
    void fillChoiceList();
    void drawPreview(double rotation);
};

// The Edit Node Rotation command on the active cell of the worksheets.
void EditNodeRotation(MainWindowState& window);

}  // namespace fluvanta
