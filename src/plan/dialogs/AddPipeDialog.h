#pragma once
// The "Add Pipe" dialog Pvx_AddPipeDlg: one pipe between two nodes - its
// type, the rule that fixes its level at the down node (and that level), the
// horizontal offsets at both ends, straight or an arc of a given radius -
// with the centre-to-centre length, the gradient as 1 : n and a section
// through the down node's chamber (the preview). It serves the plan's
// add-pipe tool ("Add Pipe") and the edit of a Pipes row ("Edit Pipe
// Details"). The dialog is modeless and writes nothing: its buttons hide it
// and hand over to the closing routines (plan/dialogs/PipeAddEdit.h).
//
// Levels in metres. A node without an Invert Level has a missing level
// (-999): a rule that needs it gives no level (its label is empty and the
// gradient shows "?"), never a number made from -999. The down node is the
// node with the lower invert (the node picked second when they are equal);
// when either invert is missing the pick order decides: the pipe runs from
// the node picked first to the node picked second.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/ItemList.h"
#include "network/library/DefinitionRecords.h"
#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Canvas;
class Grid;
class MainWindowState;

// One picked node, as the dialog reads it. Levels -999 when missing.
struct PickedPipeNode {
    std::int32_t sheetRow = 0;
    std::string nodeId;  // upper-cased
    double nodeEasting = 0, nodeNorthing = 0;
    std::string nodeType;  // upper-cased
    double invertLevel = kMissingValue;
    double outletDia = 0;     // internal diameter of the node's outlet pipe; 0 when none
    double newPipeDia = 0;    // internal diameter of the type chosen in the dialog
    double outletSoffit = kMissingValue;
    double newPipeSoffit = kMissingValue;
    double drawLeft = 0, drawRight = 0, drawTop = 0, drawBottom = 0;
};

class AddPipeDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_AddPipeDlg";
    static constexpr double kWidth = 7650, kHeight = 6000;

    enum Rule : int { kSoffitToSoffit = 0, kBackdropOutlet = 1, kOutletToInvert = 2, kBackdropInvert = 3 };

    std::string caption = "Add Pipe";
    ItemList codeList;  // a blank entry, then the library's pipe IDs, sorted
    int optConnect = kBackdropInvert;
    std::array<bool, 4> optEnabled{true, true, true, true};
    std::string txtOffset = "0";     // the backdrop height of rule 1
    std::string txtInvert = "-999";  // the typed invert of rule 3
    std::array<std::string, 4> lblWithOffset;  // the level each rule gives (only the selected one shown)
    std::string txtUpOffset, txtDownOffset;
    bool chkStraight = true;
    std::string txtRadius;
    bool radiusVisible = false;  // lblArc, txtRadius and optRadius
    int optRadius = 0;           // 0 "Manual entry", 1 "Select third point "
    std::string lblLength;
    std::string lblGradient = "n";
    std::string okTag, cancelTag;  // OkButton "Ok", CancelButton "Cancelled"
    bool focusCodeList = false;

    Grid* parentGrid = nullptr;
    MainWindowState* parentForm = nullptr;
    bool editPipe = false;

    // ---- properties --------------------------------------------------------------
    std::string drawDirection() const { return node1Down_ ? "toUP" : "toDOWN"; }
    double newInlet() const { return newInletLevel_; }
    void setStartNode(std::int32_t row);
    void setEndNode(std::int32_t row);
    void setRepeat(bool repeat);
    bool isNode1Down() const { return node1Down_; }
    std::int32_t downnodeRow() const { return node1Down_ ? startRec.sheetRow : endRec.sheetRow; }
    std::int32_t upnodeRow() const { return node1Down_ ? endRec.sheetRow : startRec.sheetRow; }
    void setPipeLength(double length);

    // ---- events ------------------------------------------------------------------
    void load();
    void unload();
    // Each time the dialog becomes the active window.
    void activate();
    void clickCodeList(int index);
    // The text typed into the pipe type box, when it is left or the dialog
    // is closed: a text naming an entry (without regard to case, blanks
    // around it aside) chooses that entry as a click on it would; any other
    // text chooses nothing, and the box shows the chosen entry again.
    void typeCodeText(const std::string& text);
    void clickConnect(int rule);
    // A key released in txtOffset / txtInvert (the text already changed).
    void offsetKeyUp(int keyCode);
    void invertKeyUp(int keyCode);
    // The user's edit of txtOffset / txtInvert, whatever made it (keys,
    // paste, cut, an emptied box): the box of the rule chosen carries its
    // rule's label and level at once, so that OK and Repeat write the level
    // the box shows.
    void editLevelBox(std::string& box, const std::string& text);
    // txtUpOffset, txtDownOffset, txtRadius lose the focus: a text that is
    // not a number becomes 0, then the number format.
    void leaveOffsetOrRadius(std::string& box);
    // The number in txtUpOffset, txtDownOffset or txtRadius as leaving the box
    // reads it, so that OK pressed with the text still in the box writes the
    // same ("1,500" is 1500); a text that is no number gives its leading
    // numeric part.
    static double offsetOrRadiusValue(const std::string& box);
    void setRadiusText(const std::string& text);
    void clickStraight(bool ticked);
    void clickOptRadius(int index);
    void clickOK();
    void clickRepeat();
    void clickCancel();

    // The closing routines (set by the owner): the add road's with its
    // repeat flag, the edit road's (after OK or Repeat only).
    std::function<void(bool repeat)> onAddClosed;
    std::function<void()> onEditClosed;

    // ---- state (read by the preview and by tests) -----------------------------------
    PickedPipeNode startRec, endRec, drawRec;
    double centreDistance() const;
    // The preview's make-up of the down node's chamber.
    ManholeDetails chamberDef;
    // Ring tables: row 0 the sizes, row 1 the counts, one column per ring
    // column of the Node Components sheet.
    std::array<std::vector<double>, 2> chamberRings, shaftRings, landingRings;
    bool noMakeUp = true;

    // The section through the down node's chamber (nothing while hidden,
    // unless `whenHidden`).
    void drawPipePreview(Canvas& picture, bool whenHidden = false) const;

private:
    void clearNodeRecord(PickedPipeNode& rec);
    void fillNodeRecord(PickedPipeNode& rec);
    void chooseDownNode();
    PickedPipeNode& downRec() { return node1Down_ ? startRec : endRec; }
    const PickedPipeNode& downRec() const { return node1Down_ ? startRec : endRec; }
    const PickedPipeNode& upRec() const { return node1Down_ ? endRec : startRec; }
    void applyPipeType();
    void applyLevelRule();
    void updateLengthLabel();
    void loadChamberMakeUp();
    void close(const char* okTag, const char* cancelTag, bool repeat);
    // OK and Repeat write the pipe only when it can be written: a curve needs
    // a radius that joins its nodes, and a pipe two different nodes. False
    // (the user told why) otherwise.
    bool pipeCanBeWritten();

    bool node1Down_ = false;
    double newInletLevel_ = kMissingValue;
};

}  // namespace fluvanta
