#pragma once
// The "Add Point" dialog Pvx_AddPointDlg: what a new node needs when the user
// clicks on the plan with the add-node tool: its position, cover and invert
// levels, ID and node, cover, slab and reducer types. The plan's add-node
// routine fills it (FillAddPointDialog), shows it modally, reads it back
// (ReadAddPointDialog) and writes the node row; the dialog writes nothing.
//
// Levels: an empty level box, or "Null level" chosen for the cover, is a
// missing level (-999 in the result), never 0.000; a level of 0 typed into a
// box is a real level. OK refuses a position or level that is not a number
// (the box's name followed by " must be numeric") and an ID that another node
// holds: the user is asked for another ID; "No" keeps the ID as the network
// will take it, with the suffix that makes it unique (MH1_A), shown in the box.
#include <array>
#include <string>

#include "common/dialogs/ItemList.h"
#include "plan/dialogs/AddPointChoices.h"
#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Grid;
class MainWindowState;

class AddPointDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_AddPointDlg";
    static constexpr double kWidth = 6780, kHeight = 3885;

    // Level options.
    enum : int { kLevelModel = 0, kLevelNull = 1, kLevelEnter = 2, kLevelLine = 3 };

    std::string caption = "Add Point";
    // NewPt(0) East, NewPt(1) North, NewPt(2) Cover Level.
    std::array<std::string, 3> NewPt;
    bool coverEnabled = true;
    std::string Invert;
    std::string NodeID;  // at most 100 characters; empty: an automatic ID
    ItemList codeList, cboCovers, cboSlabs, cboReducers;
    // levelOpt(0..5): "Level from &model", "&Null level", "Enter level",
    // "Level from l&ine", "Level from Line &1", "Level from Line &2".
    int levelOpt = -1;  // the selected option, -1 none
    std::array<bool, 6> levelOptVisible{true, true, true, true, false, false};
    std::string okTag, cancelTag;  // "Ok" / "Cancelled"
    Grid* masterGrid = nullptr;
    // North above East on the form (the suite's coordinate order, set at load).
    bool northFirst = false;
    // The ID box is to take the focus with its text selected.
    bool focusNodeId = false;

    void load();
    void clickLevelOpt(int k);
    void clickOK();
    void clickCancel();

private:
    void UpdateLevelBox();
    // The cover level text before "Null level" was chosen.
    std::string levelBeforeNull_;
};

// Fills a loaded dialog for a click at (easting, northing): the position in
// the number format, the remembered level option, the lists from the loaded
// library (a blank entry first) at their remembered indexes, empty ID and
// invert, and the grid whose Nodes sheet the ID is checked against.
void FillAddPointDialog(AddPointDialog& dialog, Grid& grid, double easting, double northing,
                        const AddPointChoices& remembered);

// What the dialog gives back after OK; levels -999 when missing.
struct AddPointResult {
    bool ok = false;
    double easting = 0, northing = 0;
    double coverLevel = -999, invertLevel = -999;
    std::string nodeId, nodeType, coverType, coverSlab, reduceSlab;
};

// After the dialog hid: nothing (ok false) unless OK closed it; then the
// remembered choices are updated and the values read.
AddPointResult ReadAddPointDialog(const AddPointDialog& dialog, AddPointChoices& remembered);

// The add-node tool's use of the dialog for a click at (easting, northing):
// a fresh dialog filled with the main window's remembered choices, shown
// modally, read back (the choices remembered again after OK). The caller
// writes the node when the result is ok.
AddPointResult RunAddPointDialog(MainWindowState& window, double easting, double northing);

}  // namespace fluvanta
