// The plan picture's mouse: press, move, release and click; and the gesture
// state back to nothing picked (File New and Open).
#include <cmath>
#include <string>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/window/MainMenus.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/RubberBands.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/calc/CellChecks.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/NodeShift.h"
#include "network/calc/PasteDelete.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/support/NodeShiftWithJunctions.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/HitTests.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/XorPrimitives.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanEdits.h"
#include "plan/tools/PlanSectionLine.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "plan/tools/RangeSelection.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "common/display/LiveSectionState.h"

namespace fluvanta {

namespace {

bool JunctionWizardShowingPlanMouse() {
    return gCommands.junctionWizardShowing && gCommands.junctionWizardShowing();
}

// The circle of the shift marker and the selection circles, drawn reversibly.
void XorCircle(Canvas& p, double x, double y, double radius) {
    DrawModeGuard mode(p, vbNotXorPen);
    p.Circle(x, y, radius);
}

std::string Coordinate(double v) { return Format(v, gNumberFormat); }

}  // namespace

void PlanController::pickNode(double x, double y, double& e, double& n) {
    PlanToolState& t = gPlanTools;
    t.pickedNodeRow = NearestNode(grid(), x, y);
    t.pickedNodeId = GetNodeID(grid(), t.pickedNodeRow);
    e = 0;
    n = 0;
    FindNodeXY(t.pickedNodeId, grid(), e, n);
}

// ---- press ------------------------------------------------------------------------------

void PlanController::picMain_MouseDown(int button, double x, double y) {
    PlanToolState& t = gPlanTools;
    if (button == kLeftButton || button == kMiddleButton) {
        t.lastMouseX = x;
        t.lastMouseY = y;
    }
    t.lastMouseButton = std::int16_t(button);
    if (button == kMiddleButton && w_.toolbarMode == kToolNone) Toolbar_ButtonClick(1, "pan");

    ErrorTrap trap(HandlerFor("somewhere"));
    const std::int16_t mode = w_.toolbarMode;
    const bool first = t.picMainFirstmouse;
    Canvas& p = plan();
    trap.step([&] {
        double e = 0, n = 0;
        if (button == kLeftButton && !first && mode == kToolZoomRealtime) {
            t.firstMouseX = t.secondMouseX = x;
            t.firstMouseY = t.secondMouseY = y;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.zoomLastY = y;
        } else if ((button == kLeftButton || button == kMiddleButton) && !first && mode == kToolPan) {
            t.firstMouseX = t.secondMouseX = x;
            t.firstMouseY = t.secondMouseY = y;
            t.panLastX = x;
            t.panLastY = y;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.redrawSkip = 0;
        } else if (button == kLeftButton && !first && mode == kToolAddPipe) {
            pickNode(t.lastMouseX, t.lastMouseY, e, n);
            t.firstMouseX = t.secondMouseX = e;
            t.firstMouseY = t.secondMouseY = n;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.startNodeRow = t.pickedNodeRow;
            t.endNodeRow = 0;
            if (t.pickedNodeRow == 0) {
                t.picMainFirstmouse = false;
                return;
            }
            MarkRowNode(kNodesSheet, t.pickedNodeRow, 1e38, 1e38, false);
            t.connectIndex = 2;
            if (gPlanDialogs.loadAddPipeDialog) gPlanDialogs.loadAddPipeDialog(w_, t.startNodeRow);
        } else if (button == kLeftButton && first && mode == kToolAddPipe) {
            pickNode(t.lastMouseX, t.lastMouseY, e, n);
            // A pipe needs two nodes: the start node again is no end node.
            if (t.pickedNodeRow == 0 || t.pickedNodeRow == t.startNodeRow) return;
            IgnoringErrors([&] {
                XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, e, n);
            });
            t.secondMouseX = e;
            t.secondMouseY = n;
            t.picMainSecondmouse = true;
            t.endNodeRow = t.pickedNodeRow;
            w_.view().planChanged();
            AddPipeDialogFill fill;
            fill.startNodeRow = t.startNodeRow;
            fill.endNodeRow = t.endNodeRow;
            fill.pipeTypeIndex = t.pipeTypeIndex;
            fill.connectIndex = t.connectIndex;
            fill.downOffsetText = Coordinate(t.downOffset);
            fill.upOffsetText = Coordinate(t.upOffset);
            const WindowGeometry m = w_.view().geometry();
            fill.top = m.top + m.height - 600;  // the dialog's own height is taken off by the dialog
            fill.left = m.left + m.width - 400;
            w_.fpS().pointers().sheet = w_.fpS().activeSheet();
            if (!gPlanDialogs.showAddPipeDialog) {
                XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                            t.firstMouseY);
                t.picMainFirstmouse = t.picMainSecondmouse = false;
                w_.view().planChanged();
                return;
            }
            gPlanDialogs.showAddPipeDialog(w_, fill);
        } else if (button == kLeftButton && mode == kToolDeleteNode) {
            deleteNodeAt(t.lastMouseX, t.lastMouseY);
        } else if (button == kLeftButton && !first && mode == kToolShiftNode) {
            t.shiftHasJunctions = false;
            pickNode(t.lastMouseX, t.lastMouseY, e, n);
            if (t.pickedNodeRow == 0) return;
            t.shiftHasJunctions = NodeHasJunctionPipes(t.pickedNodeId, grid());
            t.firstMouseX = t.secondMouseX = e;
            t.firstMouseY = t.secondMouseY = n;
            t.shiftFromX = e;
            t.shiftFromY = n;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.grabOffsetX = t.lastMouseX - e;
            t.grabOffsetY = t.lastMouseY - n;
            XorCircle(p, t.secondMouseX, t.secondMouseY, PlanMarkerRadius());
            w_.view().planChanged();
        } else if (button == kLeftButton && mode == kToolSelectRange && range_->dialogVisible()) {
            t.firstMouseX = t.secondMouseX = x;
            t.firstMouseY = t.secondMouseY = y;
            range_->pressAt(x, y);
        } else if (button == kLeftButton && !first && mode == kToolRuler) {
            pickNode(t.lastMouseX, t.lastMouseY, e, n);
            t.firstMouseX = t.secondMouseX = e;
            t.firstMouseY = t.secondMouseY = n;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.startNodeRow = t.pickedNodeRow;
            if (t.pickedNodeRow == 0) {
                t.picMainFirstmouse = false;
                return;
            }
            MarkRowNode(kNodesSheet, t.pickedNodeRow, 1e38, 1e38, false);
        } else if (button == kLeftButton && mode == kToolPrintArea) {
            printArea_->pressOrigin(x, y);
        } else if (button == kLeftButton && mode == kToolSection) {
            // The section line takes its points on release.
        } else if (button == kRightButton && (mode == kToolNone || mode == kToolSection)) {
            t.rightClickHeld = true;
            w_.picMain_RightClick(x, y);
        } else if (button == kRightButton && mode == kToolPrintArea) {
            t.areaDragX = x;
            t.areaDragY = y;
        }
    });
}

void PlanController::deleteNodeAt(double x, double y) {
    PlanToolState& t = gPlanTools;
    double e = 0, n = 0;
    pickNode(x, y, e, n);
    if (t.pickedNodeRow == 0) return;
    const std::string question = "Are you sure you want to delete this node?" + gCrLf + "  Row " +
                                 std::to_string(t.pickedNodeRow) + gCrLf + " East " + CStr(e) + gCrLf + "North " +
                                 CStr(n) + gCrLf;
    if (ui().msgBox(question, vbYesNo + vbQuestion, "Delete Node") == vbYes) {
        // The node goes with everything that hangs on it: its pipes, the
        // junction pipes on them, and their component rows; the sheets that
        // depend on them are recalculated.
        Grid& g = grid();
        NodeSelection one;
        one.add(g, t.pickedNodeRow);
        const std::vector<std::int32_t> deleted = DeleteSelected(g, one);
        if (!deleted.empty()) {
            gSelectedNodes.refresh(g);
            for (int sheet : {2, 3, 4}) RecalcSheet(g, sheet);
            gNetworkModified = true;
        }
        g.refresh();
    }
    Toolbar_ButtonClick(2, "ptdelete");
    w_.Mnu_Show_Click(gMnuShowRedraw);
}

// ---- move -------------------------------------------------------------------------------

void PlanController::picMain_MouseMove(int button, double x, double y) {
    PlanToolState& t = gPlanTools;
    Canvas& p = plan();
    MainWindowView& view = w_.view();
    // Each statement is a step: a run-time error asks the program's error
    // handler (retry the statement, go on with the next, or end the move).
    // From the rubber line of the two-click tools on, errors are passed over
    // without a word: the line follows the pointer whatever fails.
    ErrorTrap trap(HandlerFor("somewhere"));
    bool ignoring = false;
    const auto step = [&](const auto& body) {
        if (ignoring)
            IgnoringErrors(body);
        else
            trap.step(body);
    };
    step([&] {
        t.cursorX = x;
        t.cursorY = y;
    });
    step([&] { view.setPanelText(kPanelMouse, " E:" + Coordinate(x) + ", N:" + Coordinate(y) + " "); });
    const std::int16_t mode = w_.toolbarMode;
    const bool first = t.picMainFirstmouse, second = t.picMainSecondmouse;
    if (button == 0 && first && mode == kToolZoomWindow) {
        step([&] {
            XorBoxesOnPicture(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, x, y);
            view.planChanged();
        });
        step([&] {
            t.secondMouseX = x;
            t.secondMouseY = y;
        });
    } else if ((button == kLeftButton || button == kMiddleButton) && first &&
               (mode == kToolZoomRealtime || mode == kToolPan)) {
        if (t.redrawSkip != 0) {
            step([&] { --t.redrawSkip; });
        } else {
            step([&] {
                if (mode == kToolZoomRealtime) {
                    const double factor = y > t.zoomLastY ? 0.9 : y < t.zoomLastY ? 1.1 : 0;
                    double previous = 0;
                    ZoomAboutPoint(p, p.ScaleLeft() + p.ScaleWidth() / 2, p.ScaleTop() + p.ScaleHeight() / 2, factor,
                                   previous);
                } else {
                    p.setScaleLeft(p.ScaleLeft() - (x - t.panLastX));
                    p.setScaleTop(p.ScaleTop() - (y - t.panLastY));
                }
            });
            step([&] { RedrawPlan(true); });
            step([&] { t.redrawSkip = 2; });
        }
        step([&] { t.zoomLastY = y; });
    } else if (button == 0 && first && !second && (mode == kToolAddPipe || mode == kToolSelectPolygon)) {
        ignoring = true;
        step([&] {
            XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, x, y);
            view.planChanged();
        });
        step([&] {
            t.secondMouseX = x;
            t.secondMouseY = y;
        });
    } else if (button == 0 && first && second && (mode == kToolCurveNew || mode == kToolCurveEdit)) {
        DrawModeGuard modeGuard(p, vbNotXorPen);
        step([&] {
            if (t.curveRadius != 0) p.Circle(t.curveCentreX, t.curveCentreY, t.curveRadius);
        });
        step([&] {
            std::int32_t downRow = 0, upRow = 0;
            if (gPlanDialogs.addPipeDialogNodeRows) gPlanDialogs.addPipeDialogNodeRows(downRow, upRow);
            NodeValues down, up;
            GetNodeRowValues(grid(), downRow, down);
            GetNodeRowValues(grid(), upRow, up);
            t.curveDownX = down.easting;
            t.curveDownY = down.northing;
            t.curveUpX = up.easting;
            t.curveUpY = up.northing;
        });
        step([&] {
            t.curveThirdX = x;
            t.curveThirdY = y;
        });
        step([&] {
            if (CircleThroughThreePoints(t.curveDownX, t.curveDownY, t.curveUpX, t.curveUpY, x, y, t.curveCentreX,
                                         t.curveCentreY, t.curveRadius)) {
                double b1 = 0, b2 = 0, d1 = 0, d2 = 0;
                Join(t.curveDownX, t.curveDownY, t.curveUpX, t.curveUpY, b1, d1);
                Join(t.curveDownX, t.curveDownY, t.curveCentreX, t.curveCentreY, b2, d2);
                double d = b2 - b1;
                if (d < 0) d += TWO_PI;
                const double shown = d > 0 && d < PI ? -t.curveRadius : t.curveRadius;
                if (gPlanDialogs.setAddPipeRadiusText) gPlanDialogs.setAddPipeRadiusText(Coordinate(shown));
            }
        });
        step([&] {
            if (t.curveRadius != 0) p.Circle(t.curveCentreX, t.curveCentreY, t.curveRadius);
        });
        step([&] { view.planChanged(); });
    } else if (button == kLeftButton && first && mode == kToolShiftNode) {
        const double r = PlanMarkerRadius();
        step([&] { XorCircle(p, t.secondMouseX, t.secondMouseY, r); });
        step([&] {
            t.secondMouseX = x - t.grabOffsetX;
            t.secondMouseY = y - t.grabOffsetY;
        });
        step([&] { XorCircle(p, t.secondMouseX, t.secondMouseY, r); });
        step([&] { view.planChanged(); });
        step([&] { info_->UpdateShiftInfo(t.secondMouseX, t.secondMouseY, t.pickedNodeId); });
    } else if (button == 0 && (mode == kToolDeletePipe || mode == kToolAddJunction)) {
        bool hover = mode == kToolDeletePipe;
        if (!hover)
            step([&] {
                hover = JunctionWizardShowingPlanMouse() && gPlanDialogs.junctionWizardStep &&
                        gPlanDialogs.junctionWizardStep() == 1;
            });
        if (hover) {
            step([&] {
                for (std::int32_t i = 1; i <= t.hoverPipeCount; ++i) HighlightPipe(t.hoverPipeRows[std::size_t(i)]);
            });
            step([&] {
                t.hoverPipeRows.assign(1, 0);
                t.hoverPipeCount = 0;
            });
            step([&] {
                std::int32_t count = 0;
                const std::int32_t row = FindNearestPipe(grid(), x, y, count);
                if (count > 0) {
                    t.hoverPipeRows.push_back(row);
                    t.hoverPipeCount = 1;
                }
            });
            step([&] {
                for (std::int32_t i = 1; i <= t.hoverPipeCount; ++i) HighlightPipe(t.hoverPipeRows[std::size_t(i)]);
            });
        }
    } else if (range_->dialogVisible() && button == kLeftButton && mode == kToolSelectRange) {
        step([&] { range_->dragTo(x, y); });
    } else if (button == 0 && first && mode == kToolRuler) {
        step([&] {
            XorDottedLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, x, y);
            view.planChanged();
        });
        step([&] {
            t.secondMouseX = x;
            t.secondMouseY = y;
        });
        step([&] {
            double bearing = 0, distance = 0;
            Join(t.firstMouseX, t.firstMouseY, x, y, bearing, distance);
            view.setRulerText(Coordinate(distance));
        });
    } else if (button == kRightButton && mode == kToolPrintArea) {
        step([&] { printArea_->moveBy(x - t.areaDragX, y - t.areaDragY); });
    } else if (button == kLeftButton && mode == kToolPrintArea) {
        step([&] { printArea_->scaleAndRotate(x, y, false); });
    } else if (gSectionCarrying != 0 && mode == kToolSection) {
        step([&] {
            double sx = x, sy = y;
            SectionLineCarry(*this, sx, sy);
            x = sx;
            y = sy;
        });
    } else if (mode == kToolSection) {
        step([&] {
            if (gSectionStartSet && gSectionEndSet && gPlanDialogs.showSectionCursorPosition)
                gPlanDialogs.showSectionCursorPosition(x, y);
        });
    } else {
        step([&] {
            if (w_.menus.checked(Menu::Show, gMnuShowInfo)) info_->NodePipeInfoText(x, y);
        });
    }
    step([&] {
        t.areaDragX = x;
        t.areaDragY = y;
    });
    // The primary model's surface and level under the pointer.
    if (!gPlanModels || gPlanModels->modelCount() <= 0) {
        step([&] { view.setPanelText(kPanelTriSurface, ""); });
        step([&] { view.setPanelText(kPanelTriHeight, ""); });
        return;
    }
    const int m = gPlanModels->primaryModel();
    if (m < 1 || m > gPlanModels->modelCount() || !gPlanModels->info(m).loaded) return;
    std::int32_t tri = 0, layer = 0;
    std::string name;
    double level = 0;
    step([&] { tri = gPlanModels->triangleAt(m, x, y); });
    if (tri <= 0) {
        step([&] { view.setPanelText(kPanelTriSurface, "Surface: n/a"); });
        step([&] { view.setPanelText(kPanelTriHeight, "A: n/a"); });
        return;
    }
    step([&] { layer = gPlanModels->triangleLayer(m, tri); });
    step([&] { name = gPlanModels->layerName(m, layer); });
    step([&] { level = gPlanModels->levelAt(m, x, y); });
    step([&] { view.setPanelText(kPanelTriSurface, "Surface " + std::to_string(layer) + ": " + name); });
    step([&] { view.setPanelText(kPanelTriHeight, "A: " + Coordinate(level)); });
}

// ---- release ------------------------------------------------------------------------------

void PlanController::picMain_MouseUp(int button, double x, double y) {
    PlanToolState& t = gPlanTools;
    t.lastMouseX = x;
    t.lastMouseY = y;
    ErrorTrap trap(HandlerFor("somewhere"));
    const std::int16_t mode = w_.toolbarMode;
    const bool first = t.picMainFirstmouse;
    Canvas& p = plan();
    trap.step([&] {
        if (button == kLeftButton && first && mode == kToolZoomWindow) {
            t.picMainFirstmouse = false;
            ZoomToWindow(p, t.firstMouseX, t.firstMouseY, x, y);
            if (!t.zoomWindowPressed) gFirstCornerX = gFirstCornerY = 1e38;
            RedrawPlan();
            if (!t.zoomWindowPressed) MarkRowNode(w_.currentSheet, w_.currentRow, 1e38, 1e38, false);
            Toolbar_ButtonClick(1, "zoomin");
            t.lastMouseButton = kRightButton;
        } else if (button == kLeftButton && !first && mode == kToolZoomWindow) {
            t.firstMouseX = t.secondMouseX = x;
            t.firstMouseY = t.secondMouseY = y;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
        } else if ((button == kLeftButton || button == kMiddleButton) && first && mode == kToolPan) {
            // The moves redraw only every third time: the plan goes the rest of
            // the way with the pointer, and is drawn whole where it came to rest.
            t.picMainFirstmouse = false;
            p.setScaleLeft(p.ScaleLeft() - (x - t.panLastX));
            p.setScaleTop(p.ScaleTop() - (y - t.panLastY));
            RedrawPlan();
        } else if (button == kLeftButton && mode == kToolZoomRealtime) {
            FinishQuickRedraw();
        } else if (button == kRightButton && (mode == kToolZoomRealtime || mode == kToolPan)) {
            t.picMainFirstmouse = false;
            RedrawPlan();
            Toolbar_ButtonClick(1, mode == kToolPan ? "pan" : "zoomreal");
        } else if (button == kRightButton && first && mode == kToolAddPipe) {
            t.picMainFirstmouse = false;
            if (gPlanDialogs.unloadAddPipeDialog) gPlanDialogs.unloadAddPipeDialog();
            XorLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                        t.firstMouseY);
            w_.view().planChanged();
            Toolbar_ButtonClick(2, "lineadd");
        } else if (button == kRightButton && mode == kToolAddNode) {
            Toolbar_ButtonClick(2, "ptadd");
        } else if ((button == kLeftButton || button == kRightButton) && first && mode == kToolShiftNode) {
            moveGrabbedNode(button);
        } else if (button == kRightButton && !first && mode == kToolShiftNode) {
            Toolbar_ButtonClick(2, "ptshift");
        } else if (button == kRightButton && first && mode == kToolRuler) {
            t.picMainFirstmouse = false;
            XorDottedLinePair(p, t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY, t.firstMouseX,
                              t.firstMouseY);
            t.secondMouseX = t.firstMouseX;
            t.secondMouseY = t.firstMouseY;
            w_.view().setRulerText("");
            w_.view().planChanged();
        } else if (button == kLeftButton && mode == kToolPrintArea) {
            printArea_->scaleAndRotate(x, y, true);
        } else if (mode == kToolSection) {
            double sx = x, sy = y;
            SectionLineTool(*this, sx, sy);
        }
    });
}

void PlanController::moveGrabbedNode(int) {
    PlanToolState& t = gPlanTools;
    Canvas& p = plan();
    Grid& g = grid();
    t.picMainFirstmouse = false;
    XorCircle(p, t.secondMouseX, t.secondMouseY, PlanMarkerRadius());
    int answer = vbYes;
    if (t.shiftHasJunctions)
        answer = ui().msgBox(NodeShiftQuestionText(), vbYesNoCancel + vbQuestion,
                             std::string(kNodeShiftQuestionTitle));
    if (answer == vbYes || answer == vbNo) {
        const std::string id = GetNodeID(g, t.pickedNodeRow);
        NodeValues v;
        GetNodeValues(g, id, v);
        // A shift that the junctions refuse (or the user declines at their
        // question) leaves the node where it is: on the plan as well.
        bool moved = true;
        if (answer == vbYes)
            SetNodeXY(g, t.secondMouseX, t.secondMouseY, t.pickedNodeRow, gNetworkModified);
        else
            moved = ShiftNode(g, t.pickedNodeRow, t.shiftFromX, t.shiftFromY, t.secondMouseX, t.secondMouseY,
                              gNetworkModified);
        if (moved) {
            DrawNodeCover(p, t.shiftFromX, t.shiftFromY, id, v.type, v.rotation, v.coverAngle, 0, 0, 0, v.coverType,
                          true);
            DrawNode(p, t.shiftFromX, t.shiftFromY, v.type, true, 0, 0, 0, v.rotation);
            DrawNode(p, t.secondMouseX, t.secondMouseY, v.type, false, 0, 0, 0, v.rotation);
            DrawNodeCover(p, t.secondMouseX, t.secondMouseY, id, v.type, v.rotation, v.coverAngle, 0, 0, 0,
                          v.coverType, false);
            p.setDrawMode(vbCopyPen);
        }
    }
    // The pipes at the node, and the junction pipes on them levelled again
    // where their connection points moved, as a shift typed in the sheet.
    RefreshPipesAtNodes(g, {t.pickedNodeRow});
    w_.view().planChanged();
}

// ---- click ------------------------------------------------------------------------------

void PlanController::picMain_Click() {
    PlanToolState& t = gPlanTools;
    const int b = t.lastMouseButton;
    ErrorTrap trap(HandlerFor("somewhere"));
    Grid& g = grid();
    Canvas& p = plan();
    std::string id;
    if (!trap.step([&] {
            const std::int16_t mode = w_.toolbarMode;
            if (b == kLeftButton &&
                (mode == kToolNone || mode == kToolDeletePipe || mode == kToolAddJunction || mode == kToolSelectClick) &&
                !t.zoomWindowPressed) {
                t.pickedNodeRow = NearestNode(g, t.lastMouseX, t.lastMouseY);
                id = GetNodeID(g, t.pickedNodeRow);
                if (t.pickedNodeRow > 0) {
                    const bool onNodes = g.activeSheet() == kNodesSheet;
                    if (onNodes) {
                        g.setTopRow(kNodesSheet, t.pickedNodeRow);
                        g.clearSelection(kNodesSheet);
                        g.setSelection(kNodesSheet, CellRange{gColNodeId, t.pickedNodeRow, g.maxCols(kNodesSheet),
                                                              t.pickedNodeRow});
                    }
                    double e = 0, n = 0;
                    FindNodeXY(id, g, e, n);
                    if (onNodes) MarkRowNode(kNodesSheet, t.pickedNodeRow, e, n, false);
                }
            }
            t.editSheet = std::int16_t(g.activeSheet());
            t.editCol = std::int16_t(g.activeCol());
            t.editRow = g.activeRow();
            w_.UpdateMenusForSheet(0, 0);
        }))
        return;

    trap.step([&] {
        const std::int16_t mode = w_.toolbarMode;
        if (mode == kToolAddJunction) {
            if (!JunctionWizardShowingPlanMouse() || !gPlanDialogs.junctionWizardStep) return;
            const int wizardStep = gPlanDialogs.junctionWizardStep();
            if (wizardStep == 1 && t.hoverPipeCount == 1) {
                if (gPlanDialogs.junctionWizardPickPipe)
                    gPlanDialogs.junctionWizardPickPipe(w_, t.lastMouseX, t.lastMouseY, t.hoverPipeRows[1]);
            } else if (wizardStep == 2) {
                if (gPlanDialogs.junctionWizardSetUpNode) gPlanDialogs.junctionWizardSetUpNode(w_, id);
            }
        } else if (mode == kToolDeletePipe) {
            if (t.hoverPipeCount != 1) return;
            const std::int32_t r = t.hoverPipeRows[1];
            PipeValues v;
            GetPipeRowValues(g, r, v);
            const std::string question = "Are you sure you want to delete this pipe " + v.downId + "(" +
                                         Coordinate(v.downOffset) + ")~" + v.upId + "(" + Coordinate(v.upOffset) +
                                         ") (and associated junctions)?" + gCrLf;
            if (ui().msgBox(question, vbYesNo + vbQuestion, "Delete Pipe") == vbYes) {
                // The highlight is taken off with the pipe.
                if (DeletePipeRow(&painter(), g, r) > 0) gNetworkModified = true;
                t.hoverPipeRows.assign(1, 0);
                t.hoverPipeCount = 0;
                g.refresh();
                RecalcSheet(g, 3);
                Toolbar_ButtonClick(2, "linedelete");
            } else {
                MarkRowNode(w_.currentSheet, -1, 1e38, 1e38, true);
                g.refresh();
            }
        } else if (g.activeSheet() == kPipesSheet && mode == kToolNone && t.lastMouseX < kUnsetPoint) {
            std::int32_t pipeRow = 0;
            double nx = 1e38, ny = 1e38;
            FindNearestNodePipeRow(g, t.lastMouseX, t.lastMouseY, pipeRow, nx, ny);
            if (pipeRow < 1) return;
            g.setTopRow(kPipesSheet, pipeRow);
            g.clearSelection(kPipesSheet);
            g.setSelection(kPipesSheet, CellRange{gColPipeDownId, pipeRow, g.maxCols(kPipesSheet), pipeRow});
            const bool down = EqualsNoCase(g.text(kPipesSheet, gColPipeDownId, pipeRow), id);
            g.setActiveCell(down ? gColPipeDownId : gColPipeUpId, pipeRow);
            MarkRowNode(kPipesSheet, pipeRow, nx, ny, false);
        } else if (t.picMainFirstmouse && mode == kToolSelectPolygon && b == kLeftButton) {
            polygonVertex(b);
        } else if (t.picMainFirstmouse && mode == kToolSelectPolygon && b == kRightButton) {
            polygonVertex(b);
        } else if (b == kLeftButton && !t.picMainFirstmouse && mode == kToolSelectPolygon) {
            t.firstMouseX = t.secondMouseX = t.lastMouseX;
            t.firstMouseY = t.secondMouseY = t.lastMouseY;
            t.picMainFirstmouse = true;
            t.picMainSecondmouse = false;
            t.lassoPoints.assign(1, PlanXY{t.firstMouseX, t.firstMouseY});
            t.lassoCount = 1;
        } else if (b == kLeftButton && mode == kToolAddNode) {
            const std::int32_t r = AddNodeAtClick(t.lastMouseX, t.lastMouseY);
            if (r < 1) return;
            const std::string newId = GetNodeID(g, r);
            NodeValues v;
            GetNodeValues(g, newId, v);
            DrawNode(p, v.easting, v.northing, v.type, false, 0, 0, 0, 0);
            DrawPlanText(p, v.easting, v.northing, UCase(newId), false);
            p.setDrawMode(vbCopyPen);
            w_.view().planChanged();
            if (g.activeSheet() == kNodesSheet) {
                g.setTopRow(kNodesSheet, r);
                g.setActiveCell(gColNodeId, r);
                g.clearSelection(kNodesSheet);
                g.setSelection(kNodesSheet, CellRange{gColNodeId, r, g.maxCols(kNodesSheet), r});
                MarkRowNode(kNodesSheet, r, v.easting, v.northing, false);
            }
        } else if (b == kLeftButton && mode == kToolSelectClick) {
            selectionByClick();
        } else if (b == kLeftButton && (mode == kToolCurveNew || mode == kToolCurveEdit)) {
            {
                DrawModeGuard guard(p, vbNotXorPen);
                if (t.curveRadius != 0) p.Circle(t.curveCentreX, t.curveCentreY, t.curveRadius);
            }
            // The circle is off the plan now: a radius left here would have
            // the next third point's first move draw it back as a stray ring.
            t.curveRadius = 0;
            w_.view().planChanged();
            w_.toolbarMode = mode == kToolCurveEdit ? kToolNone : kToolAddPipe;
            if (gPlanDialogs.focusAddPipeDialog) gPlanDialogs.focusAddPipeDialog();
        }
    });
}

void PlanController::polygonVertex(int button) {
    PlanToolState& t = gPlanTools;
    Canvas& p = plan();
    if (button == kLeftButton) {
        const std::int32_t n = t.lassoCount + 1;
        t.lassoCount = n;
        t.lassoPoints.resize(std::size_t(n));
        t.lassoPoints[std::size_t(n - 1)] = {t.lastMouseX, t.lastMouseY};
        if (n > 1) {
            const PlanXY& prev = t.lassoPoints[std::size_t(n - 2)];
            XorLinePair(p, prev.x, prev.y, t.secondMouseX, t.secondMouseY, t.lastMouseX, t.lastMouseY);
            DrawModeGuard mode(p, vbNotXorPen);
            const PlanXY& v1 = t.lassoPoints[0];
            if (n >= 3) p.Line(v1.x, v1.y, t.lastMouseX, t.lastMouseY, 0);
            if (n >= 4) p.Line(v1.x, v1.y, prev.x, prev.y, 0);
        }
        t.firstMouseX = t.secondMouseX = t.lastMouseX;
        t.firstMouseY = t.secondMouseY = t.lastMouseY;
        p.setDrawMode(vbCopyPen);
        w_.view().planChanged();
        return;
    }
    // The right click finishes the polygon; its point is not a vertex.
    t.picMainFirstmouse = false;
    const std::span<const PlanXY> vertices(t.lassoPoints.data(), std::size_t(t.lassoCount));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool found = false;
    for (const PlanXY& v : vertices) {
        if (!found) {
            minX = maxX = v.x;
            minY = maxY = v.y;
            found = true;
        }
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    SelectNodesInPolygon(grid(), vertices, gSelectedNodes, found, minX, minY, maxX, maxY);
    RedrawPlan();
    t.lassoCount = 0;
    t.lassoPoints.clear();
    w_.view().setPanelText(kPanelSelectedNodes,
                           "# selected nodes: " + std::to_string(gSelectedNodes.rows(grid()).size()) + " ");
    Toolbar_ButtonClick(3, "selPoly");
}

void PlanController::selectionByClick() {
    PlanToolState& t = gPlanTools;
    if (t.pickedNodeRow == 0) return;
    Grid& g = grid();
    std::vector<std::int32_t> rows = gSelectedNodes.rows(g);
    bool found = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] != t.pickedNodeRow) continue;
        // The last one takes its place.
        rows[i] = rows.back();
        rows.pop_back();
        found = true;
        break;
    }
    if (!found) rows.push_back(t.pickedNodeRow);
    gSelectedNodes.assign(g, rows);
    RedrawPlan();
    w_.view().setPanelText(kPanelSelectedNodes, "# selected nodes: " + std::to_string(gSelectedNodes.size()) + " ");
}

// ---- the gesture state -------------------------------------------------------------------

// The background model's answer goes with the gesture state: a new network
// is asked again.
void PlanController::ResetEditState() {
    PlanToolState& t = gPlanTools;
    t.firstMouseX = t.firstMouseY = kUnsetPoint;
    t.secondMouseX = t.secondMouseY = kUnsetPoint;
    t.lastMouseX = t.lastMouseY = kUnsetPoint;
    w_.toolbarMode = kToolNone;
    t.picMainFirstmouse = false;
    gFirstCornerX = gFirstCornerY = 1e38;
    t.pickedNodeRow = 0;
    t.hoverPipeRows.assign(1, 0);
    t.hoverPipeCount = 0;
    ForgetModelRendering();
}

}  // namespace fluvanta
