#include "plan/dialogs/PipeAddEdit.h"

#include <algorithm>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/ErrorHandler.h"
#include "common/drawing/RubberBands.h"
#include "network/calc/AddRows.h"
#include "network/calc/CalcCells.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/PlanUpdates.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kNPipeAddEdit = kNodesSheet, kPPipeAddEdit = kPipesSheet;

std::string FmtPipeAddEdit(double v) { return Format(v, gNumberFormat); }

// The dialog's place: its lower right corner 400 twips left of and 600 above
// the main window's.
void PlaceLowerRight(MainWindowState& window, AddPipeDialog& d) {
    const WindowGeometry g = window.view().geometry();
    d.setPlace(g.left + g.width - AddPipeDialog::kWidth - 400, g.top + g.height - AddPipeDialog::kHeight - 600);
}

// The add-pipe dialog loaded afresh (the one before unloaded), wired to the
// closing routines.
AddPipeDialog& LoadDialog(MainWindowState& window, AddPipeTool& tool) {
    if (tool.dialog) {
        networkDialogs().unload(*tool.dialog);
        tool.dialog->unload();
    }
    tool.dialog = std::make_unique<AddPipeDialog>();
    AddPipeDialog& d = *tool.dialog;
    d.load();
    d.parentGrid = &window.fpS();
    d.parentForm = &window;
    MainWindowState* w = &window;
    d.onAddClosed = [w](bool repeat) { PipeAdd_CloseHelper(*w, repeat); };
    d.onEditClosed = [w] { PipeEdit_CloseHelper(*w); };
    return d;
}

void NodePosition(const Grid& g, std::int32_t row, double& e, double& n) {
    e = n = 0;
    FindNodeXY(GetNodeID(g, row), g, e, n);
}

void EraseRubberLine(MainWindowState& window, const AddPipeTool& t) {
    Canvas& plan = window.view().planCanvas();
    XorLinePair(plan, t.rubberStartX, t.rubberStartY, t.rubberEndX, t.rubberEndY, t.rubberStartX, t.rubberStartY);
    window.view().planChanged();
}

}  // namespace

AddPipeTool* addPipeTool() {
    NetworkEditing* e = networkEditing();
    return e ? &e->dialogs().addPipe : nullptr;
}

// ---- the add road -------------------------------------------------------------------------

void AddPipeFirstPick(MainWindowState& window, std::int32_t nodeRow) {
    AddPipeTool* tool = addPipeTool();
    if (!tool || nodeRow < 1) return;
    tool->firstNodeRow = nodeRow;
    NodePosition(window.fpS(), nodeRow, tool->rubberStartX, tool->rubberStartY);
    tool->rubberEndX = tool->rubberStartX;
    tool->rubberEndY = tool->rubberStartY;
    tool->picMainFirstmouse = true;
    tool->picMainSecondmouse = false;
    tool->newPipeLevelRule = AddPipeDialog::kOutletToInvert;
    AddPipeDialog& d = LoadDialog(window, *tool);
    d.setStartNode(nodeRow);
}

void AddPipeSecondPick(MainWindowState& window, std::int32_t nodeRow) {
    AddPipeTool* tool = addPipeTool();
    if (!tool || !tool->picMainFirstmouse || !tool->dialog || nodeRow < 1) return;
    Grid& g = window.fpS();
    tool->secondNodeRow = nodeRow;
    NodePosition(g, nodeRow, tool->rubberEndX, tool->rubberEndY);
    tool->picMainSecondmouse = true;
    AddPipeDialog& d = *tool->dialog;
    d.codeList.setListIndex(std::clamp(tool->newPipeTypeIndex, 0, std::max(0, d.codeList.ListCount() - 1)));
    d.optConnect = std::clamp(tool->newPipeLevelRule, 0, 3);
    d.setEndNode(nodeRow);
    PlaceLowerRight(window, d);
    d.txtDownOffset = FmtPipeAddEdit(tool->newPipeDownOffset);
    d.txtUpOffset = FmtPipeAddEdit(tool->newPipeUpOffset);
    d.chkStraight = true;
    d.radiusVisible = false;
    d.optRadius = 0;
    d.txtRadius.clear();
    g.pointers().sheet = g.activeSheet();
    d.editPipe = false;
    d.caption = "Add Pipe";
    networkDialogs().showAddPipe(d);
    d.setVisible(true);
    d.activate();
}

void CancelAddPipe(MainWindowState& window) {
    AddPipeTool* tool = addPipeTool();
    if (!tool) return;
    if (tool->picMainFirstmouse) EraseRubberLine(window, *tool);
    tool->picMainFirstmouse = tool->picMainSecondmouse = false;
    if (tool->dialog) {
        networkDialogs().unload(*tool->dialog);
        tool->dialog->unload();
    }
}

void PipeAdd_CloseHelper(MainWindowState& window, bool repeat) {
    AddPipeTool* tool = addPipeTool();
    if (!tool || !tool->dialog) return;
    AddPipeDialog& d = *tool->dialog;
    Grid& g = window.fpS();
    if (EqualsNoCase(d.okTag, "Ok")) {
        ErrorTrap trap(HandlerFor("PipeAdd_CloseHelper"));
        std::int32_t newRow = 0;
        trap.step([&] {
            tool->newPipeStraight = d.chkStraight;
            tool->newPipeRadius = d.chkStraight ? 0 : AddPipeDialog::offsetOrRadiusValue(d.txtRadius);
            tool->newPipeDownOffset = AddPipeDialog::offsetOrRadiusValue(d.txtDownOffset);
            tool->newPipeUpOffset = AddPipeDialog::offsetOrRadiusValue(d.txtUpOffset);
            tool->newPipeTypeIndex = std::max(0, d.codeList.ListIndex());
            const int index = d.codeList.ListIndex();
            const std::string type = index > 0 ? d.codeList.List(index) : std::string();
            const bool toUp = d.drawDirection() == "toUP";
            const std::int32_t down = toUp ? tool->firstNodeRow : tool->secondNodeRow;
            const std::int32_t up = toUp ? tool->secondNodeRow : tool->firstNodeRow;
            newRow = AddPipeRow(g, down, up, gNetworkModified, type, tool->newPipeRadius, d.newInlet(),
                                tool->newPipeDownOffset, tool->newPipeUpOffset);
            tool->newPipeLevelRule = d.optConnect >= 0 && d.optConnect <= 2 ? d.optConnect : 3;
        });
        trap.step([&] { EraseRubberLine(window, *tool); });
        trap.step([&] {
            if (newRow < 1) return;
            if (PlanPainter* plan = PlanPainterOf(&window)) plan->drawPipeRow(g, newRow);
            RecalcSheet(g, kNodeCompSheet);
        });
        // The tool goes on from the end node of the pipe just added.
        trap.step([&] {
            tool->firstNodeRow = tool->secondNodeRow;
            tool->rubberStartX = tool->rubberEndX;
            tool->rubberStartY = tool->rubberEndY;
            tool->picMainSecondmouse = false;
        });
        trap.step([&] {
            if (newRow < 1 || g.activeSheet() != kPPipeAddEdit) return;
            g.setTopRow(kPPipeAddEdit, newRow);
            g.setActiveCell(gColPipeUpId, newRow);
            g.clearSelection(kPPipeAddEdit);
            g.setSelection(kPPipeAddEdit, CellRange::block(gColPipeDownId, newRow, g.maxCols(kPPipeAddEdit), newRow));
        });
        trap.step([&] {
            if (newRow > 0) AlignNodesToNewPipe(g, newRow);
        });
        trap.step([&] {
            d.setStartNode(tool->firstNodeRow);
            d.setRepeat(true);
        });
        tool->clearCurve();
    } else {
        try {
            EraseRubberLine(window, *tool);
        } catch (const RuntimeError&) {
        }
        tool->rubberEndX = tool->rubberStartX;
        tool->rubberEndY = tool->rubberStartY;
        tool->picMainSecondmouse = false;
        tool->clearCurve();
    }
    if (repeat) {
        // The tool released and pressed again: the next click picks a new first node.
        if (gCommands.toolbarButtonClick) {
            window.Mnu_Draw_Click(gMnuDrawAddPipe);
            window.Mnu_Draw_Click(gMnuDrawAddPipe);
        }
        tool->picMainFirstmouse = false;
    }
}

// ---- the edit road ----------------------------------------------------------------------------

void ShowPipeEditForm(MainWindowState& window) {
    AddPipeTool* tool = addPipeTool();
    if (!tool) return;
    Grid& g = window.fpS();
    const std::int32_t row = g.activeRow();
    if (g.activeSheet() != kPPipeAddEdit || row < 1 || row > g.dataRowCnt(kPPipeAddEdit)) return;
    const GridPointers keep = g.pointers();
    ErrorTrap trap(HandlerFor("edit pipe details"));
    trap.step([&] {
        const std::string rowType = UCase(g.text(kPPipeAddEdit, gColPipeType, row));
        const std::string downId = UCase(g.text(kPPipeAddEdit, gColPipeDownId, row));
        if (downId.empty()) return;
        if (IsJunctionID(downId)) {
            ui().msgBox("Selected grid row is a junction.  Please use the 'Edit Junction' option instead.",
                        vbOKOnly + vbInformation, "Pipe edit");
            return;
        }
        const std::string upId = UCase(g.text(kPPipeAddEdit, gColPipeUpId, row));
        if (upId.empty()) return;
        AddPipeDialog& d = LoadDialog(window, *tool);
        double rowPipeDia = 0;
        std::vector<std::string> ids;
        for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) {
            ids.push_back(UCase(p.ID));
            if (UCase(p.ID) == rowType) rowPipeDia = p.pInternalDia;
        }
        std::sort(ids.begin(), ids.end());
        d.codeList.Clear();
        d.codeList.AddItem("");
        for (const std::string& id : ids) d.codeList.AddItem(id);
        int typeIndex = 0;
        for (int i = 0; i < d.codeList.ListCount(); ++i)
            if (EqualsNoCase(d.codeList.List(i), rowType)) {
                typeIndex = i;
                break;
            }
        double outletPipeDia = 0;
        const std::int32_t outlet = g.searchCol(kPPipeAddEdit, gColPipeUpId, 0, -1, downId);
        if (outlet > 0) {
            double wall = 0;
            GetPipeRowDiaAndWall(g, outlet, outletPipeDia, wall);
        }
        const std::int32_t downRow = FindNodeRow(g, downId);
        const std::int32_t upRow = FindNodeRow(g, upId);
        const double downOutlet = LeadingNumber(g.text(kPPipeAddEdit, gColPipeDownOutlet, row));
        const double inletLevel = calc::LevelCell(g, kPPipeAddEdit, gColPipeDownInlet, row);
        // The rule that gives the row's level back. An inlet level the rules
        // of the outlet cannot give is kept as a typed backdrop invert, so
        // that OK without a change leaves the row as it was.
        if (calc::IsMissingLevel(inletLevel) || inletLevel == 0) {
            d.optConnect = AddPipeDialog::kOutletToInvert;
        } else if (outletPipeDia > 0 &&
                   FmtPipeAddEdit(downOutlet + outletPipeDia - rowPipeDia) == FmtPipeAddEdit(inletLevel)) {
            d.optConnect = AddPipeDialog::kSoffitToSoffit;
        } else {
            d.optConnect = AddPipeDialog::kBackdropInvert;
            d.txtInvert = FmtPipeAddEdit(inletLevel);
        }
        d.codeList.setListIndex(typeIndex);
        d.setStartNode(downRow);
        d.setEndNode(upRow);
        d.caption = "Edit Pipe Details";
        PlaceLowerRight(window, d);
        d.txtDownOffset = FmtPipeAddEdit(LeadingNumber(g.text(kPPipeAddEdit, gColPipeDownOffset, row)));
        d.txtUpOffset = FmtPipeAddEdit(LeadingNumber(g.text(kPPipeAddEdit, gColPipeUpOffset, row)));
        const double radius = LeadingNumber(g.text(kPPipeAddEdit, gColPipeRadius, row));
        d.chkStraight = radius == 0;
        d.txtRadius = radius == 0 ? std::string() : FmtPipeAddEdit(radius);
        d.radiusVisible = radius != 0;
        d.editPipe = true;
        tool->editGuid = EnsurePipeGUID(g, row, kPPipeAddEdit);
        tool->picMainFirstmouse = tool->picMainSecondmouse = true;
        networkDialogs().showAddPipe(d);
        d.setVisible(true);
        d.activate();
    });
    g.setPointers(keep);
}

void PipeEdit_CloseHelper(MainWindowState& window) {
    AddPipeTool* tool = addPipeTool();
    if (!tool || !tool->dialog) return;
    AddPipeDialog& d = *tool->dialog;
    Grid& g = window.fpS();
    if (EqualsNoCase(d.okTag, "Ok")) {
        const std::int32_t row = FindPipeRowByGuid(g, tool->editGuid);
        if (row < 1) {
            ui().msgBox("The pipe being edited is no longer on the Pipes sheet.  Nothing was changed.",
                        vbOKOnly + vbExclamation, "Edit Pipe Details");
        } else {
            const int index = d.codeList.ListIndex();
            const std::string type = index > 0 ? d.codeList.List(index) : std::string();
            const double radius = d.chkStraight ? 0 : AddPipeDialog::offsetOrRadiusValue(d.txtRadius);
            // As a new pipe: an inlet level that is the down node's own invert is
            // no separate level (it follows the node when the node's level changes).
            double inlet = d.newInlet();
            if (d.optConnect == AddPipeDialog::kOutletToInvert || inlet == d.startRec.invertLevel) inlet = -999;
            if (!UpdatePipeRow(g, row, gNetworkModified, type, inlet, radius, AddPipeDialog::offsetOrRadiusValue(d.txtDownOffset),
                               AddPipeDialog::offsetOrRadiusValue(d.txtUpOffset))) {
                ui().msgBox("Update to pipe record failed.  Please try again.", vbOKOnly + vbExclamation,
                            "Edit Pipe Details");
            } else {
                for (int sheet : {kPPipeAddEdit, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(g, sheet);
                RedrawPlanView(&window);
            }
        }
    }
    tool->picMainFirstmouse = tool->picMainSecondmouse = false;
}

}  // namespace fluvanta
