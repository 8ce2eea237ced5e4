#include "plan/dialogs/JunctionWizardRoutines.h"
#include "common/Folders.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "common/IniSettings.h"
#include "network/calc/CalcCells.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/JunctionPositions.h"
#include "network/calc/JunctionWizard.h"
#include "network/calc/PipeCalc.h"
#include "network/calc/PlanPainter.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "plan/worksheet/PlanUpdates.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kNJunctionWizardRoutines = kNodesSheet, kPJunctionWizardRoutines = kPipesSheet;
constexpr const char* kSection = "JUNC_WIZ";
constexpr const char* kKey = "initial position";

NetworkDialogs* State() {
    NetworkEditing* e = networkEditing();
    return e ? &e->dialogs() : nullptr;
}

// The wizard's default place: its lower right corner 400 twips left of and
// 600 above the main window's.
void DefaultPlace(MainWindowState& window, double& left, double& top) {
    const WindowGeometry g = window.view().geometry();
    left = g.left + g.width - JunctionWizardDialog::kShownWidth - 400;
    top = g.top + g.height - JunctionWizardDialog::kShownHeight - 600;
}

// The wizard made afresh, wired to the window.
JunctionWizardDialog& NewWizard(MainWindowState& window) {
    NetworkDialogs& s = *State();
    CloseJunctionWizard();
    s.junctionWizard = std::make_unique<JunctionWizardDialog>();
    JunctionWizardDialog& w = *s.junctionWizard;
    w.load();
    w.parentForm = &window;
    w.grid = &window.fpS();
    MainWindowState* win = &window;
    w.onStatus = [win](const std::string& text) {
        win->view().setPanelText(kPanelMsg, text);
        win->view().setPanelPicture(kPanelMsg, !text.empty());
    };
    w.onClose = [win] { JunctionHelperClose2(*win); };
    w.onRedo = [win] { JunctionHelperRedo(*win); };
    return w;
}

// The layout both openers give it.
void LayOut(JunctionWizardDialog& w) {
    w.output = kJunctionIdPattern;
    w.step = 1;
    w.cancelEnabled = true;
    w.repeatEnabled = w.backEnabled = w.nextEnabled = false;
    w.useLastVisible = false;
}

struct JunctionValues {
    std::string type, level, sio;
};

JunctionValues ValuesOf(const JunctionWizardDialog& w) {
    JunctionValues v;
    const int i = w.cboJType.ListIndex();
    v.type = i >= 0 && i < w.cboJType.ListCount() ? w.cboJType.List(i) : std::string();
    v.level = CStr(LeadingNumber(w.juncInv));
    v.sio = JunctionSioText(w.joinAtIndex(), w.manualJuncInvert);
    return v;
}

void SwitchAddToolOff(MainWindowState& window) {
    // A click on the tool's button switches it off while it is on; a tool
    // the user took meanwhile is theirs, and the click would open a new wizard.
    const ToolbarButtonState& button = window.toolbars.button(2, "juncadd");
    if (gCommands.toolbarButtonClick) {
        if (button.value != 0 || button.tag == "pressed") window.Toolbar_ButtonClick(2, "juncadd");
    } else {
        window.toolbarMode = 0;
        window.view().setPanelText(kPanelMsg, "");
        window.view().setPanelPicture(kPanelMsg, false);
    }
    window.menus.setChecked(Menu::Draw, gMnuDrawAddJunction, false);
    window.menusChanged();
}

}  // namespace

std::string JunctionSioText(int joinOption, const std::string& height) {
    switch (joinOption) {
        case JunctionWizardDialog::kSoffitToSoffit: return "S";
        case JunctionWizardDialog::kCentreToCentre:
        case JunctionWizardDialog::kInvertToOther: return "O:" + height;
        default: return "I";
    }
}

int JoinOptionOfSio(const std::string& sio, std::string& height) {
    const std::string u = UCase(sio);
    if (u.find('S') != std::string::npos) return JunctionWizardDialog::kSoffitToSoffit;
    if (u.find('O') != std::string::npos) {
        height = sio.size() > 2 ? sio.substr(2) : std::string();
        return JunctionWizardDialog::kInvertToOther;
    }
    return JunctionWizardDialog::kInvertToInvert;
}

JunctionWizardDialog* junctionWizard() {
    NetworkDialogs* s = State();
    return s ? s->junctionWizard.get() : nullptr;
}

bool JunctionWizardShowing() {
    const JunctionWizardDialog* w = junctionWizard();
    return w && w->visible();
}

void CloseJunctionWizard() {
    NetworkDialogs* s = State();
    if (!s || !s->junctionWizard) return;
    // An edit closed here (another wizard taking its place, the add tool
    // taken) ends unfinished: its tick goes with it, so that the next
    // wizard's Finish is not taken for the edit.
    if (s->junctionWizard->doingEdit) {
        MainWindowState& window = networkEditing()->window();
        window.menus.setChecked(Menu::Edit, gMnuEditPipeJunction, false);
        window.menusChanged();
    }
    networkDialogs().unload(*s->junctionWizard);
    s->junctionWizard->setVisible(false);
    // Kept until the next wizard: the routine that closes it may be running
    // inside one of its own buttons.
    s->retiredWizard = std::move(s->junctionWizard);
}

void FillJunctionWizardLists(MainWindowState& window) {
    JunctionWizardDialog* w = junctionWizard();
    if (!w) return;
    const Grid& g = window.fpS();
    std::vector<std::string> ids;
    const std::int32_t last = g.dataRowCnt(kNJunctionWizardRoutines);
    for (std::int32_t r = 1; r <= last; ++r) {
        const CellView id = g.text(kNJunctionWizardRoutines, gColNodeId, r);
        if (!id.empty()) ids.push_back(UCase(id));
    }
    std::stable_sort(ids.begin(), ids.end());
    w->cboNodeId.Clear();
    w->cboNodeId.AddItem("");
    for (const std::string& id : ids) w->cboNodeId.AddItem(id);
    w->cboNodeId.setListIndex(0);
    w->OKpressed = false;
    w->Dist.clear();
    w->cboJType.Clear();
    w->cboJType.AddItem("");
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) w->cboJType.AddItem(UCase(p.ID));
    w->cboJType.setListIndex(0);
}

void OpenAddJunctionWizard(MainWindowState& window) {
    if (!State()) return;
    window.menus.setChecked(Menu::Draw, gMnuDrawAddJunction, true);
    window.menusChanged();
    JunctionWizardDialog& w = NewWizard(window);
    FillJunctionWizardLists(window);
    double left = 0, top = 0;
    DefaultPlace(window, left, top);
    const std::string place = ReadIniString(kSection, kKey, window.fluvantaIni());
    if (!IsAbsent(place) && !place.empty()) {
        const auto parts = Split(place, ",");
        if (!parts.empty() && !Trim(parts[0]).empty()) left = LeadingNumber(parts[0]);
        if (parts.size() > 1 && !Trim(parts[1]).empty()) top = LeadingNumber(parts[1]);
    }
    w.caption = "Add Junction Pipe Wizard";
    LayOut(w);
    w.setPlace(left, top);
    networkDialogs().showJunctionWizard(w);
    w.setVisible(true);
    w.optJoinAt_Click(JunctionWizardDialog::kInvertToInvert);
    w.onStatus("( left click the highlighted pipe )");
}

void ShowJuncEditForm2(MainWindowState& window) {
    if (!State()) return;
    Grid& g = window.fpS();
    const GridPointers keep = g.pointers();
    const std::int32_t row = g.activeRow();
    if (g.activeSheet() != kPJunctionWizardRoutines || row < 1 || row > g.dataRowCnt(kPJunctionWizardRoutines)) return;
    const std::string id = UCase(g.text(kPJunctionWizardRoutines, gColPipeDownId, row));
    if (id.empty()) return;
    if (!IsJunctionID(id)) {
        ui().msgBox("Selected grid row is not a pipe junction.  Please use the 'Edit Pipe' option instead.",
                    vbOKOnly + vbInformation, "Junction edit");
        return;
    }
    const std::string mainGuid = g.text(kPJunctionWizardRoutines, gColPipeConnectsTo, row);
    std::int32_t mainRow = 0;
    double distance = 0;
    try {
        FindJunctionMainPipe(g, id, mainGuid, mainRow, distance);
    } catch (const RuntimeError&) {
        mainRow = 0;
    }
    if (mainRow < 1) {
        ui().msgBox("The main pipe of this junction is not on the Pipes sheet, so its connection cannot be edited.",
                    vbOKOnly + vbExclamation, "Junction edit");
        return;
    }
    // Ticked once the wizard before (an edit among them) has gone.
    JunctionWizardDialog& w = NewWizard(window);
    window.menus.setChecked(Menu::Edit, gMnuEditPipeJunction, true);
    window.menusChanged();
    FillJunctionWizardLists(window);
    LayOut(w);
    w.nextEnabled = true;
    double left = 0, top = 0;
    DefaultPlace(window, left, top);
    w.setPlace(left, top);
    // The junction pipe is found again by its GUID when the (modeless) wizard
    // finishes: a row without one gets it now.
    w.setJuncGuid(EnsurePipeGUID(g, row, kPJunctionWizardRoutines));
    w.setMainGuid(mainGuid);
    for (int i = 0; i < w.cboNodeId.ListCount(); ++i)
        if (EqualsNoCase(w.cboNodeId.List(i), g.text(kPJunctionWizardRoutines, gColPipeUpId, row))) {
            w.cboNodeId.setListIndex(i);
            break;
        }
    for (int i = 0; i < w.cboJType.ListCount(); ++i)
        if (EqualsNoCase(w.cboJType.List(i), g.text(kPJunctionWizardRoutines, gColPipeType, row))) {
            w.cboJType.setListIndex(i);
            break;
        }
    w.pipeRowNum = row;
    double e = 0, n = 0;
    const auto jnode = Split(g.text(kPJunctionWizardRoutines, gColPipeJNode, row), ",");
    if (jnode.size() >= 2 && !Trim(g.text(kPJunctionWizardRoutines, gColPipeJNode, row)).empty()) {
        w.MouseX = e = LeadingNumber(jnode[0]);
        w.MouseY = n = LeadingNumber(jnode[1]);
    }
    w.gridRow = mainRow;
    w.setJuncDist(distance);
    w.compute(1, kJunctionNotGiven, kJunctionNotGiven);
    std::string height;
    const int option = JoinOptionOfSio(g.text(kPJunctionWizardRoutines, gColPipeJunctionSio, row), height);
    try {
        w.compute(3, kJunctionNotGiven, distance);
    } catch (const RuntimeError&) {
    }
    w.caption = "Edit Junction Pipe Wizard";
    w.doingEdit = true;
    window.toolbarMode = 108;
    networkDialogs().showJunctionWizard(w);
    w.setVisible(true);
    if (option == JunctionWizardDialog::kInvertToOther) {
        w.optJoinAt_Click(option);
        w.setManualJuncInvert(height);
    } else {
        w.optJoinAt_Click(option);
    }
    w.focus = "Cancel";
    w.onStatus("( left click the highlighted pipe )");
    g.setPointers(keep);
}

void JunctionHelperClose2(MainWindowState& window) {
    JunctionWizardDialog* w = junctionWizard();
    if (!w) return;
    Grid& g = window.fpS();
    const bool editing = window.menus.checked(Menu::Edit, gMnuEditPipeJunction);
    JunctionValues v;
    if (w->OKpressed) {
        v = ValuesOf(*w);
        // The wizard's place for the next one; a settings file that cannot be
        // written costs the place only (the user is told), never the junction.
        WriteSettingsTogether(window.fluvantaIni(), [&](const SettingsKeyWriter& put) {
            put(kSection, kKey, CStr(w->left()) + "," + CStr(w->top()));
        });
    }
    if (editing) {
        // The pipe opened for editing, wherever it stands now; a pipe
        // deleted meanwhile is not written (its old row may hold another).
        const std::int32_t row = w->OKpressed ? FindPipeRowByGuid(g, w->juncGuid()) : 0;
        if (w->OKpressed && row < 1) {
            ui().msgBox("The junction pipe being edited is no longer on the Pipes sheet.  Nothing was changed.",
                        vbOKOnly + vbExclamation, "Junction edit");
        } else if (w->OKpressed) {
            const std::string oldId = g.text(kPJunctionWizardRoutines, gColPipeDownId, row);
            UpdateJunctionPipeRow(g, w->nodeString(), w->juncupNode(), row, gNetworkModified, v.type, v.level, v.sio,
                                  w->mainGuid());
            // The level from the main pipe by the join rule, then the point,
            // length and gradient.
            CalcJunctionInletLevel(g, row, w->mainGuid());
            PlaceJunctionPoint(g, row, w->juncGuid(), w->mainGuid());
            RefreshJunctionPipeComponents(g, row);
            PlanPainter* plan = PlanPainterOf(&window);
            if (plan) plan->drawPipeRow(g, row);
            // The junction pipes on it, to any depth, name it by its junction
            // ID and stand on it: renamed, then placed and levelled on it
            // again, each after the pipe it joins.
            std::vector<std::int32_t> renamed;
            RenameJunctionPipesOn(g, row, oldId, renamed);
            std::vector<std::int32_t> on{row};
            AddJunctionPipesOnThem(g, on);
            for (std::size_t k = 1; k < on.size(); ++k) {
                const std::int32_t j = on[k];
                const std::string guid = g.text(kPJunctionWizardRoutines, gColPipeGuid, j);
                const std::string mainGuid = g.text(kPJunctionWizardRoutines, gColPipeConnectsTo, j);
                CalcJunctionInletLevel(g, j, mainGuid);
                PlaceJunctionPoint(g, j, guid, mainGuid);
                RefreshJunctionPipeComponents(g, j);
                if (plan) plan->drawPipeRow(g, j);
            }
            RedrawPlanView(&window);
        }
        window.menus.setChecked(Menu::Edit, gMnuEditPipeJunction, false);
        window.menusChanged();
        window.toolbarMode = 0;
        CloseJunctionWizard();
        return;
    }
    if (w->OKpressed && window.menus.checked(Menu::Draw, gMnuDrawAddJunction))
        ApplyJunctionPipe(PlanPainterOf(&window), g, w->nodeString(), w->juncupNode(), gNetworkModified, v.type,
                          v.level, v.sio, w->mainGuid());
    CloseJunctionWizard();
    SwitchAddToolOff(window);
}

void JunctionHelperRedo(MainWindowState& window) {
    JunctionWizardDialog* w = junctionWizard();
    if (!w) return;
    const JunctionValues v = ValuesOf(*w);
    ApplyJunctionPipe(PlanPainterOf(&window), window.fpS(), w->nodeString(), w->juncupNode(), gNetworkModified, v.type,
                      v.level, v.sio, w->mainGuid());
}

void JunctionWizardPickMainPipe(MainWindowState& window, std::int32_t pipeRow, double easting, double northing) {
    JunctionWizardDialog* w = junctionWizard();
    if (!w || !w->visible() || w->step != 1 || pipeRow < 1) return;
    // A junction pipe cannot be the main pipe of another.
    if (IsJunctionID(window.fpS().text(kPJunctionWizardRoutines, gColPipeDownId, pipeRow))) return;
    w->gridRow = pipeRow;
    w->MouseX = easting;
    w->MouseY = northing;
    w->compute(1, kJunctionNotGiven, kJunctionNotGiven);
    w->nextEnabled = true;
    w->focus = "Next";
    w->changed();
}

void JunctionWizardPickNode(MainWindowState& /*window*/, const std::string& nodeId) {
    JunctionWizardDialog* w = junctionWizard();
    if (!w || !w->visible() || w->step != 2) return;
    w->setJuncupNode(nodeId);
    w->changed();
}

}  // namespace fluvanta
