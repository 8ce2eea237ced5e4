#include "plan/tools/PlanDialogBridge.h"

#include <memory>
#include <string>
#include <vector>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/drawing/RubberBands.h"
#include "common/dialogs/ItemList.h"
#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/AddPointDialog.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/JunctionWizardRoutines.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/PipeAddEdit.h"
#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/RangeSelection.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// ---- Add Point ----------------------------------------------------------------------------

// The position of `text` in a list, without regard to case; 0 (the blank
// entry) when it is not there.
int IndexOfText(const ItemList& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (EqualsNoCase(list.List(i), text)) return i;
    return 0;
}

int IndexOfText(const std::vector<std::string>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsNoCase(list[i], text)) return int(i);
    return text.empty() ? 0 : -1;
}

std::string ItemOf(const std::vector<std::string>& list, int index) {
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : std::string();
}

std::string Chosen(const ItemList& list) {
    const int i = list.ListIndex();
    return i >= 0 && i < list.ListCount() ? list.List(i) : std::string();
}

void ShowAddPoint(MainWindowState& w, AddPointDialogState& s) {
    AddPointDialog d;
    d.load();
    AddPointChoices start;
    start.levelOption = s.levelOption == AddPointDialog::kLevelEnter ? AddPointDialog::kLevelEnter
                                                                     : AddPointDialog::kLevelNull;
    FillAddPointDialog(d, w.fpS(), LeadingNumber(s.east), LeadingNumber(s.north), start);
    // The boxes as the tool filled them; the lists at the tool's choices.
    d.NewPt[0] = s.east;
    d.NewPt[1] = s.north;
    if (start.levelOption == AddPointDialog::kLevelEnter) d.NewPt[2] = s.coverLevel;
    d.Invert = s.invert;
    d.NodeID = s.nodeId;
    d.levelOptVisible[AddPointDialog::kLevelModel] = s.modelOptionVisible;
    d.levelOptVisible[AddPointDialog::kLevelLine] = s.lineOptionVisible;
    d.codeList.setListIndex(IndexOfText(d.codeList, ItemOf(s.nodeTypes, s.nodeTypeIndex)));
    d.cboCovers.setListIndex(IndexOfText(d.cboCovers, ItemOf(s.coverTypes, s.coverTypeIndex)));
    d.cboSlabs.setListIndex(IndexOfText(d.cboSlabs, ItemOf(s.slabTypes, s.slabTypeIndex)));
    d.cboReducers.setListIndex(IndexOfText(d.cboReducers, ItemOf(s.reducerTypes, s.reducerTypeIndex)));
    networkDialogs().showAddPoint(d);
    s.okTag = d.okTag;
    if (d.okTag != "Ok") return;
    s.east = d.NewPt[0];
    s.north = d.NewPt[1];
    s.coverLevel = d.levelOpt == AddPointDialog::kLevelNull ? std::string() : d.NewPt[2];
    s.invert = d.Invert;
    s.nodeId = Trim(d.NodeID);
    s.levelOption = d.levelOpt == AddPointDialog::kLevelNull ? 1 : 2;
    s.nodeTypeIndex = IndexOfText(s.nodeTypes, Chosen(d.codeList));
    s.coverTypeIndex = IndexOfText(s.coverTypes, Chosen(d.cboCovers));
    s.slabTypeIndex = IndexOfText(s.slabTypes, Chosen(d.cboSlabs));
    s.reducerTypeIndex = IndexOfText(s.reducerTypes, Chosen(d.cboReducers));
}

// ---- add pipe ----------------------------------------------------------------------------

// The plan tool takes back the state the closing routine left.
void TakeBackAddPipeState(const AddPipeTool& tool) {
    PlanToolState& t = gPlanTools;
    t.picMainFirstmouse = tool.picMainFirstmouse;
    t.picMainSecondmouse = tool.picMainSecondmouse;
    t.startNodeRow = tool.firstNodeRow;
    t.endNodeRow = tool.secondNodeRow;
    t.firstMouseX = tool.rubberStartX;
    t.firstMouseY = tool.rubberStartY;
    t.secondMouseX = tool.rubberEndX;
    t.secondMouseY = tool.rubberEndY;
    t.pipeTypeIndex = tool.newPipeTypeIndex;
    t.connectIndex = tool.newPipeLevelRule;
    t.downOffset = tool.newPipeDownOffset;
    t.upOffset = tool.newPipeUpOffset;
}

void LoadAddPipe(MainWindowState& w, std::int32_t startRow) {
    AddPipeFirstPick(w, startRow);
    AddPipeTool* tool = addPipeTool();
    if (!tool || !tool->dialog) return;
    // The rubber line starts where the plan drew it.
    tool->rubberStartX = tool->rubberEndX = gPlanTools.firstMouseX;
    tool->rubberStartY = tool->rubberEndY = gPlanTools.firstMouseY;
    AddPipeDialog& d = *tool->dialog;
    auto closed = std::move(d.onAddClosed);
    d.onAddClosed = [closed](bool repeat) {
        if (closed) closed(repeat);
        if (const AddPipeTool* t = addPipeTool()) TakeBackAddPipeState(*t);
    };
}

void ShowAddPipe(MainWindowState& w, const AddPipeDialogFill& fill) {
    AddPipeTool* tool = addPipeTool();
    if (!tool || !tool->dialog) {
        // No worksheet editing on this window: the rubber line goes, the
        // tool waits for a first node again.
        PlanToolState& t = gPlanTools;
        XorLinePair(w.view().planCanvas(), t.firstMouseX, t.firstMouseY, t.secondMouseX, t.secondMouseY,
                    t.firstMouseX, t.firstMouseY);
        t.picMainFirstmouse = t.picMainSecondmouse = false;
        w.view().planChanged();
        return;
    }
    AddPipeSecondPick(w, fill.endNodeRow);
    // The line the plan drew, from the start node to the end node.
    const PlanToolState& t = gPlanTools;
    tool->rubberStartX = t.firstMouseX;
    tool->rubberStartY = t.firstMouseY;
    tool->rubberEndX = t.secondMouseX;
    tool->rubberEndY = t.secondMouseY;
}

void UnloadAddPipe(MainWindowState& w) {
    AddPipeTool* tool = addPipeTool();
    if (!tool) return;
    // The plan has taken its rubber line off already.
    tool->picMainFirstmouse = false;
    CancelAddPipe(w);
}

AddPipeDialog* AddPipeShown() {
    AddPipeTool* tool = addPipeTool();
    return tool && tool->dialog ? tool->dialog.get() : nullptr;
}

// ---- Range Selection ---------------------------------------------------------------------

struct RangeBridge {
    std::unique_ptr<RangeSelectDialog> dialog;
    RangeDialogState* state = nullptr;
    MainWindowState* window = nullptr;
};

RangeBridge& Range() {
    static RangeBridge r;
    return r;
}

void RangeToDialog(const RangeDialogState& s, RangeSelectDialog& d) {
    for (int i = 0; i < 3; ++i) {
        d.Min[std::size_t(i)] = s.min[i];
        d.Max[std::size_t(i)] = s.max[i];
    }
    d.Ctr[0] = s.centre[0];
    d.Ctr[1] = s.centre[1];
    d.Radius = s.radius;
    d.rangeOpt = s.boxOption ? 0 : 1;
    d.SelectedCheck = s.selectedOnly;
    d.dMinx = s.dMinx;
    d.dMinY = s.dMinY;
    d.dMaxX = s.dMaxX;
    d.dMaxY = s.dMaxY;
    d.dMinZ = s.dMinZ;
    d.dMaxZ = s.dMaxZ;
}

void RangeFromDialog(const RangeSelectDialog& d, RangeDialogState& s) {
    for (int i = 0; i < 3; ++i) {
        s.min[i] = d.Min[std::size_t(i)];
        s.max[i] = d.Max[std::size_t(i)];
    }
    s.centre[0] = d.Ctr[0];
    s.centre[1] = d.Ctr[1];
    s.radius = d.Radius;
    s.boxOption = d.rangeOpt == 0;
    s.boundsEnabled = d.boundsEnabled();
    s.circleEnabled = d.circleEnabled();
    s.selectedOnly = d.SelectedCheck;
}

void ShowRange(MainWindowState& w, RangeDialogState& s) {
    RangeBridge& r = Range();
    if (r.dialog) networkDialogs().unload(*r.dialog);
    // The one before may still be calling back: it goes only now.
    r.dialog = std::make_unique<RangeSelectDialog>();
    r.state = &s;
    r.window = &w;
    RangeSelectDialog& d = *r.dialog;
    d.load();
    RangeToDialog(s, d);
    RangeSelectDialog* shown = &d;
    d.onEdited = [shown] {
        RangeBridge& b = Range();
        if (b.dialog.get() != shown || !b.state || !b.window) return;
        RangeFromDialog(*shown, *b.state);
        PlanControllerFor(*b.window).rangeSelection().RangeDialogChanged();
    };
    d.onClosed = [shown](bool ok) {
        RangeBridge& b = Range();
        if (b.dialog.get() != shown || !b.state || !b.window) return;
        RangeFromDialog(*shown, *b.state);
        b.state->ok = ok;
        PlanControllerFor(*b.window).rangeSelection().RangeDialogClosed();
    };
    // The plan's mouse wrote into the boxes: the dialog shows them.
    s.changed = [shown] {
        RangeBridge& b = Range();
        if (b.dialog.get() != shown || !b.state) return;
        RangeToDialog(*b.state, *shown);
        shown->changed();
    };
    networkDialogs().showRangeSelect(d);
    d.setVisible(true);
}

void UnloadRange() {
    RangeBridge& r = Range();
    if (r.dialog) {
        networkDialogs().unload(*r.dialog);
        r.dialog->setVisible(false);
    }
    if (r.state) r.state->changed = nullptr;
    r.state = nullptr;
    r.window = nullptr;
}

}  // namespace

void InstallPlanDialogBridge() {
    PlanDialogHooks& h = gPlanDialogs;
    h.addPointDialog = [](MainWindowState& w, AddPointDialogState& s) { ShowAddPoint(w, s); };
    h.unloadAddPointDialog = [] {};  // a modal dialog of its own call: gone already

    h.loadAddPipeDialog = [](MainWindowState& w, std::int32_t row) { LoadAddPipe(w, row); };
    h.showAddPipeDialog = [](MainWindowState& w, const AddPipeDialogFill& fill) { ShowAddPipe(w, fill); };
    h.unloadAddPipeDialog = [] {
        if (AddPipeDialog* d = AddPipeShown(); d && d->parentForm) UnloadAddPipe(*d->parentForm);
    };
    h.addPipeDialogNodeRows = [](std::int32_t& down, std::int32_t& up) {
        down = up = 0;
        if (const AddPipeDialog* d = AddPipeShown()) {
            down = d->downnodeRow();
            up = d->upnodeRow();
        }
    };
    h.setAddPipeRadiusText = [](const std::string& text) {
        if (AddPipeDialog* d = AddPipeShown()) d->setRadiusText(text);
    };
    h.focusAddPipeDialog = [] {
        if (AddPipeDialog* d = AddPipeShown(); d && d->visible()) networkDialogs().showAddPipe(*d);
    };

    h.openAddJunctionWizard = [](MainWindowState& w) { OpenAddJunctionWizard(w); };
    h.junctionWizardStep = [] {
        const JunctionWizardDialog* d = junctionWizard();
        return d ? d->WhatWizStep() : 0;
    };
    h.junctionWizardPickPipe = [](MainWindowState& w, double x, double y, std::int32_t row) {
        JunctionWizardPickMainPipe(w, row, x, y);
    };
    h.junctionWizardSetUpNode = [](MainWindowState& w, const std::string& id) { JunctionWizardPickNode(w, id); };

    h.showRangeDialog = [](MainWindowState& w, RangeDialogState& s) { ShowRange(w, s); };
    h.unloadRangeDialog = [] { UnloadRange(); };
}

void RemovePlanDialogBridge() {
    UnloadRange();
    Range().dialog.reset();
    PlanDialogHooks& h = gPlanDialogs;
    h.addPointDialog = nullptr;
    h.unloadAddPointDialog = nullptr;
    h.loadAddPipeDialog = nullptr;
    h.showAddPipeDialog = nullptr;
    h.unloadAddPipeDialog = nullptr;
    h.addPipeDialogNodeRows = nullptr;
    h.setAddPipeRadiusText = nullptr;
    h.focusAddPipeDialog = nullptr;
    h.openAddJunctionWizard = nullptr;
    h.junctionWizardStep = nullptr;
    h.junctionWizardPickPipe = nullptr;
    h.junctionWizardSetUpNode = nullptr;
    h.showRangeDialog = nullptr;
    h.unloadRangeDialog = nullptr;
}

}  // namespace fluvanta
