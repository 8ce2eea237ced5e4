#include "plan/dialogs/NodeRotation.h"

#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "common/AngleText.h"
#include "common/drawing/PictureScaling.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/PlanPainter.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/ChamberOutline.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/PlanUpdates.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kNNodeRotation = kNodesSheet, kPNodeRotation = kPipesSheet;
constexpr double kHalfPi = 1.5707963267949;

// A rotation as the list keeps it: rounded by the radians format.
double RadRounded(double v) { return LeadingNumber(Format(v, gRadFormat)); }

}  // namespace

std::string NodeRotationDialog::AngleBoxText(double radians) { return FormatAngle(radians, false, false, "00.0"); }

bool NodeRotationDialog::load() {
    res = 0;
    if (nodeRow <= 0 || !parentGrid) return false;
    mebRotn = AngleBoxText(0);
    btnTestEnabled = mebEnabled = false;
    connectedPipeRows.clear();
    otherEndRows.clear();
    if (!loadNodeData()) return false;
    fillChoiceList();
    drawPreview(kCurrentRotation);
    return true;
}

bool NodeRotationDialog::loadNodeData() {
    const Grid& g = *parentGrid;
    if (g.dataRowCnt(kNNodeRotation) < 1) return false;
    const CellView id = g.text(kNNodeRotation, gColNodeId, nodeRow);
    if (id.empty()) return false;
    nodeId = UCase(id);
    nodeEasting = LeadingNumber(g.text(kNNodeRotation, gColNodeEasting, nodeRow));
    nodeNorthing = LeadingNumber(g.text(kNNodeRotation, gColNodeNorthing, nodeRow));
    nodeType = g.text(kNNodeRotation, gColNodeType, nodeRow);
    currentRotation = 0;
    if (!ParseAngleText(g.text(kNNodeRotation, gColNodeRotation, nodeRow), currentRotation)) currentRotation = 0;
    const double L = GetManholeLength(nodeType);
    previewMinX = nodeEasting - L;
    previewMaxX = nodeEasting + L;
    previewMinY = nodeNorthing - L;
    previewMaxY = nodeNorthing + L;
    // The first pipe leaving the node, then every pipe entering it.
    const std::int32_t out = g.searchCol(kPNodeRotation, gColPipeUpId, 0, -1, nodeId);
    if (out > 0) {
        connectedPipeRows.push_back(out);
        const std::string down = UCase(g.text(kPNodeRotation, gColPipeDownId, out));
        otherEndRows.push_back(IsJunctionID(down) ? 0 : FindNodeRow(g, down));
    }
    for (std::int32_t r = g.searchCol(kPNodeRotation, gColPipeDownId, 0, -1, nodeId); r > 0;
         r = g.searchCol(kPNodeRotation, gColPipeDownId, r, -1, nodeId)) {
        connectedPipeRows.push_back(r);
        otherEndRows.push_back(FindNodeRow(g, UCase(g.text(kPNodeRotation, gColPipeUpId, r))));
    }
    if (connectedPipeRows.empty()) otherEndRows.push_back(-nodeRow);
    return true;
}

void NodeRotationDialog::fillChoiceList() {
    const Grid& g = *parentGrid;
    lvChoice.clear();
    for (std::int32_t other : otherEndRows) {
        if (other < 0) continue;
        std::string name = GetNodeID(g, other);
        if (other == 0 || name.empty()) name = " ? ";
        double e = 0, n = 0;
        // An end with no known position (a junction point, a node that is not
        // on the sheet) offers its choices without a bearing of its own.
        const bool known = other > 0 && FindNodeXY(name, g, e, n);
        double bearing = 0, distance = 0;
        if (known) Join(nodeEasting, nodeNorthing, e, n, bearing, distance);
        const double a = RadRounded(bearing);
        double t = RadRounded(bearing + kHalfPi);
        if (t > kTwoPi15Digits) t -= kTwoPi15Digits;
        lvChoice.push_back({"Aligned with " + name, a, other});
        lvChoice.push_back({"Tangent to " + name, t, other});
    }
    lvChoice.push_back({"manual value", RadRounded(RadRounded(currentRotation)), 0});
    selected = -1;
    for (int i = 0; i < static_cast<int>(lvChoice.size()); ++i)
        if (FNEQUALS(lvChoice[static_cast<std::size_t>(i)].rotation, currentRotation)) {
            selected = i;
            break;
        }
    if (selected >= 0) {
        const Choice& c = lvChoice[static_cast<std::size_t>(selected)];
        mebRotn = AngleBoxText(c.rotation);
        mebEnabled = btnTestEnabled = selected == static_cast<int>(lvChoice.size()) - 1;
        chosenRotation = c.rotation;
    }
}

void NodeRotationDialog::drawPreview(double rotation) {
    previewRotation = rotation == kCurrentRotation ? currentRotation : rotation;
    changed();
}

void NodeRotationDialog::clickItem(int index) {
    if (index < 0 || index >= static_cast<int>(lvChoice.size())) return;
    selected = index;
    const double r = lvChoice[static_cast<std::size_t>(index)].rotation;
    mebRotn = AngleBoxText(r);
    if (index == static_cast<int>(lvChoice.size()) - 1) {
        mebEnabled = btnTestEnabled = true;
        changed();
    } else {
        mebEnabled = btnTestEnabled = false;
        chosenRotation = r;
        drawPreview(r);
    }
}

void NodeRotationDialog::leaveRotation() {
    double r = 0;
    if (!ParseAngleText(mebRotn, r)) r = 0;
    mebRotn = AngleBoxText(r);
    changed();
}

void NodeRotationDialog::clickTry() {
    double r = 0;
    if (!ParseAngleText(mebRotn, r)) return;
    chosenRotation = r;
    drawPreview(r);
}

void NodeRotationDialog::clickRedraw() { drawPreview(kCurrentRotation); }

void NodeRotationDialog::clickOK() {
    // With "manual value" chosen, OK takes the angle the box shows, as Try
    // would: a value typed and confirmed is never dropped for the one before.
    if (mebEnabled) {
        double r = 0;
        if (ParseAngleText(mebRotn, r)) chosenRotation = r;
    }
    res = 1;
    setVisible(false);
}

void NodeRotationDialog::clickCancel() {
    res = 2;
    setVisible(false);
}

void NodeRotationDialog::drawPreview(Canvas& pic) const {
    FitPictureToExtents(pic, previewMinX, previewMaxX, previewMinY, previewMaxY, 10);
    pic.Cls();
    if (!parentGrid) return;
    const Grid& g = *parentGrid;
    const auto outline = [&](double e, double n, const std::string& type, double rotation) {
        const ChamberOutline c = ChamberOfType(type, rotation);
        if (c.isCircular()) {
            pic.Circle(e, n, std::max(c.length / 2, 0.2));
        } else {
            const auto k = ChamberBoxCorners(e, n, c);
            for (std::size_t i = 0; i < 4; ++i) pic.Line(k[i].x, k[i].y, k[(i + 1) % 4].x, k[(i + 1) % 4].y);
        }
    };
    for (std::int32_t row : connectedPipeRows) {
        if (row == 0) continue;
        double de = 0, dn = 0, ue = 0, un = 0;
        const std::string down = UCase(g.text(kPNodeRotation, gColPipeDownId, row));
        // A junction pipe runs to its point on the main pipe (its J Node).
        double cover = 0, length = 0;
        const bool downKnown = IsJunctionID(down) ? GetJunctionNodePoint(g, de, dn, row, cover, length)
                                                  : FindNodeXY(down, g, de, dn);
        const bool upKnown = FindNodeXY(UCase(g.text(kPNodeRotation, gColPipeUpId, row)), g, ue, un);
        if (downKnown && upKnown) pic.Line(de, dn, ue, un);
    }
    for (std::int32_t other : otherEndRows) {
        if (other <= 0) continue;
        const std::string name = GetNodeID(g, other);
        double e = 0, n = 0, invert = 0;
        std::string type;
        FindNodeXY(name, g, e, n);
        GetNodeInvertAndType(name, g, invert, type);
        outline(e, n, type, GetNodeRotation(g, name));
        pic.setCurrentX(e);
        pic.setCurrentY(n);
        pic.Print(name);
    }
    outline(nodeEasting, nodeNorthing, nodeType, previewRotation);
    pic.setCurrentX(nodeEasting);
    pic.setCurrentY(nodeNorthing);
    pic.Print(nodeId);
}

void EditNodeRotation(MainWindowState& window) {
    Grid& g = window.fpS();
    const GridPointers keep = g.pointers();
    std::int32_t row = 0;
    const int sheet = g.activeSheet();
    if (sheet == kNNodeRotation) {
        if (!g.text(kNNodeRotation, gColNodeId, g.activeRow()).empty()) row = g.activeRow();
    } else if (sheet == kPNodeRotation) {
        if (g.dataRowCnt(kPNodeRotation) < 1) return;
        const std::int32_t col = g.activeCol();
        if (col >= 1 && col <= g.maxCols(kPNodeRotation)) {
            const bool down = col >= gColPipeDownId && col < gColPipeUpId;
            const std::string id = UCase(g.text(kPNodeRotation, down ? gColPipeDownId : gColPipeUpId, g.activeRow()));
            if (!id.empty()) row = FindNodeRow(g, id);
        }
    }
    if (row > 0) {
        const std::string type = g.text(kNNodeRotation, gColNodeType, row);
        if (type.empty()) {
            // nothing to turn
        } else if (GetManholeWidth(type) > 0) {
            NodeRotationDialog d;
            d.nodeRow = row;
            d.parentGrid = &g;
            if (d.load()) {
                networkDialogs().showNodeRotation(d);
                if (d.res == 1) {
                    // Written as a typed rotation is: the hub checks it, redraws
                    // the chamber and marks the network modified.
                    const std::string text = FormatAngle(d.chosenRotation, true, false, "00.0");
                    if (NetworkEditing* editing = networkEditing())
                        editing->hub().commitEdit(kNNodeRotation, gColNodeRotation, row, text);
                    else
                        g.setText(kNNodeRotation, gColNodeRotation, row, text);
                    RedrawPlanMenu(&window);
                }
            }
        } else {
            ui().msgBox(kCircularNodeMessage, vbOKOnly + vbInformation, "Node Rotation");
            if (!g.text(kNNodeRotation, gColNodeRotation, row).empty()) {
                if (NetworkEditing* editing = networkEditing())
                    editing->hub().commitEdit(kNNodeRotation, gColNodeRotation, row, "");
                else
                    g.setText(kNNodeRotation, gColNodeRotation, row, "");
            }
        }
    }
    g.setPointers(keep);
}

}  // namespace fluvanta
