#include "plan/dialogs/AddPointDialog.h"

#include "common/window/MainWindowState.h"
#include "common/SuiteSettings.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kDuplicateQuestion =
    "The node ID you have chosen is already in use.  Would you like to enter a different ID?";

// A box that must hold a number (or, for a level, may be empty).
bool NumberOrEmpty(const std::string& text, bool emptyAllowed) {
    const std::string t = Trim(text);
    return t.empty() ? emptyAllowed : IsNumeric(t);
}

template <class Defs>
void FillList(ItemList& list, const Defs& defs, int index) {
    list.Clear();
    list.AddItem("");
    for (const auto& d : DefsOrEmpty(defs)) list.AddItem(UCase(d.ID));
    list.setListIndex(index >= 0 && index < list.ListCount() ? index : 0);
}

std::string ListText(const ItemList& list) {
    const int i = list.ListIndex();
    return i >= 0 && i < list.ListCount() ? list.List(i) : std::string();
}

double LevelOf(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return kMissingValue;
    const auto v = TryParseNumber(t);
    return v ? *v : kMissingValue;
}

}  // namespace

void AddPointDialog::load() {
    okTag.clear();
    cancelTag.clear();
    // The suite's coordinate order puts North above East; the boxes keep
    // their meaning.
    northFirst = gNorthEast;
    UpdateLevelBox();
}

void AddPointDialog::UpdateLevelBox() {
    if (levelOpt == kLevelNull) {
        NewPt[2] = "0";
        coverEnabled = false;
    } else if (levelOpt == kLevelEnter) {
        coverEnabled = true;
        // The level typed before "Null level" comes back, formatted; an empty
        // box stays empty (a missing level).
        NewPt[2] = Format(std::string_view(levelBeforeNull_), gNumberFormat);
    }
}

void AddPointDialog::clickLevelOpt(int k) {
    // A click on the option already chosen changes nothing: the level typed
    // in the box stays.
    if (k < 0 || k >= static_cast<int>(levelOptVisible.size()) || k == levelOpt) return;
    if (k == kLevelNull && levelOpt != kLevelNull) levelBeforeNull_ = Trim(NewPt[2]);
    levelOpt = k;
    UpdateLevelBox();
    changed();
}

void AddPointDialog::clickOK() {
    focusNodeId = false;
    // A position or level that is not a number is refused before anything
    // else: nothing would be written from it.
    const struct {
        const std::string& text;
        const char* name;
        bool emptyAllowed;
    } boxes[] = {{NewPt[0], "East", false},
                 {NewPt[1], "North", false},
                 {NewPt[2], "Cover", true},
                 {Invert, "Invert", true}};
    for (const auto& b : boxes)
        if (!(&b.text == &NewPt[2] && levelOpt == kLevelNull) && !NumberOrEmpty(b.text, b.emptyAllowed)) {
            ui().msgBox(std::string(b.name) + " must be numeric", vbOKOnly + vbExclamation);
            return;
        }
    const std::string id = UCase(Trim(NodeID));
    if (!id.empty() && masterGrid) {
        masterGrid->pointers().sheet = kNodesSheet;
        if (NodeIdExists(*masterGrid, id)) {
            const int answer = ui().msgBox(kDuplicateQuestion, vbYesNoCancel + vbQuestion, "Duplicate ID");
            if (answer != vbNo) {
                focusNodeId = true;
                changed();
                return;
            }
            // Kept, as the network takes it: never a second node with one ID.
            NodeID = UniqueIdForNewNode(*masterGrid, id);
        }
    }
    cancelTag.clear();
    okTag = "Ok";
    setVisible(false);
}

void AddPointDialog::clickCancel() {
    cancelTag = "Cancelled";
    okTag.clear();
    setVisible(false);
}

void FillAddPointDialog(AddPointDialog& d, Grid& grid, double easting, double northing,
                        const AddPointChoices& remembered) {
    d.NewPt[0] = Format(easting, gNumberFormat);
    d.NewPt[1] = Format(northing, gNumberFormat);
    d.levelOptVisible[AddPointDialog::kLevelLine] = false;
    d.levelOptVisible[AddPointDialog::kLevelModel] = false;
    d.clickLevelOpt(remembered.levelOption == 0 ? AddPointDialog::kLevelNull : remembered.levelOption);
    d.Invert.clear();
    FillList(d.codeList, gManholeDefs, remembered.typeIndex);
    d.NodeID.clear();
    FillList(d.cboCovers, gCoverDefs, remembered.coverIndex);
    FillList(d.cboSlabs, gSlabDefs, remembered.slabIndex);
    FillList(d.cboReducers, gSlabDefs, remembered.reducerIndex);
    d.masterGrid = &grid;
}

AddPointResult ReadAddPointDialog(const AddPointDialog& d, AddPointChoices& remembered) {
    AddPointResult r;
    if (d.okTag != "Ok") return r;
    r.ok = true;
    const auto index = [](const ItemList& l) { return l.ListIndex() < 0 ? 0 : l.ListIndex(); };
    remembered.typeIndex = index(d.codeList);
    remembered.coverIndex = index(d.cboCovers);
    remembered.slabIndex = index(d.cboSlabs);
    remembered.reducerIndex = index(d.cboReducers);
    remembered.levelOption = d.levelOpt == AddPointDialog::kLevelNull ? AddPointDialog::kLevelNull
                                                                       : AddPointDialog::kLevelEnter;
    r.easting = BoxNumberAsChecked(d.NewPt[0]);
    r.northing = BoxNumberAsChecked(d.NewPt[1]);
    r.coverLevel = d.levelOpt == AddPointDialog::kLevelNull ? kMissingValue : LevelOf(d.NewPt[2]);
    r.invertLevel = LevelOf(d.Invert);
    r.nodeId = Trim(d.NodeID);
    r.nodeType = ListText(d.codeList);
    r.coverType = ListText(d.cboCovers);
    r.coverSlab = ListText(d.cboSlabs);
    r.reduceSlab = ListText(d.cboReducers);
    return r;
}

AddPointResult RunAddPointDialog(MainWindowState& window, double easting, double northing) {
    NetworkEditing* editing = networkEditing();
    AddPointChoices fallback;
    AddPointChoices& remembered = editing ? editing->dialogs().addPoint : fallback;
    AddPointDialog d;
    d.load();
    FillAddPointDialog(d, window.fpS(), easting, northing, remembered);
    networkDialogs().showAddPoint(d);
    return ReadAddPointDialog(d, remembered);
}

}  // namespace fluvanta
