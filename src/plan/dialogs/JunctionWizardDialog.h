#pragma once
// The junction wizard Pvx_Junction2: in four steps the designer defines one
// junction pipe, a pipe whose down end joins the side of a main pipe:
//   1 the main pipe (picked on the plan),
//   2 the junction pipe's upstream node,
//   3 the connection point on the main pipe: an angle, or a distance from the
//     main pipe's downstream node (the other is computed),
//   4 the junction pipe's type and the level at which it joins the main pipe.
// The computing is FillJunctionWizard's (network/support/JunctionWizardFill.h);
// the wizard shows and checks. Finish and "Next Junction" hand over to the
// main window's routines (plan/dialogs/JunctionWizardRoutines.h), which write
// the row. The same window adds ("Add Junction Pipe Wizard") and edits
// ("Edit Junction Pipe Wizard").
//
// The junction ID is "J(" + main up node + "," + distance + "," + main down
// node + ")": the distance with at least three decimals, a node ID holding a
// comma between double quotes. Finish refuses, with a message, a connection
// point off the main pipe, a missing, repeated or main-pipe junction node, a
// missing height or pipe type.
//
// Levels in metres, -999 when missing; angles typed in degrees.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "network/support/JunctionWizardFill.h"
#include "common/dialogs/ItemList.h"
#include "network/library/DefinitionRecords.h"
#include "plan/dialogs/DialogModelBase.h"

namespace fluvanta {

class Canvas;
class Grid;
class MainWindowState;

inline constexpr const char* kSelectFromDrawing = "select from drawing";
inline constexpr const char* kJunctionIdPattern = "J(Main UpNode,distance,Main DownNode)";

class JunctionWizardDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "Pvx_Junction2";
    static constexpr double kShownWidth = 10500, kShownHeight = 3600;

    enum Join : int { kInvertToInvert = 0, kInvertToOther = 1, kCentreToCentre = 2, kSoffitToSoffit = 3 };
    static constexpr std::int32_t kRed = 0x0000FF;           // RGB(255, 0, 0)
    static constexpr std::int32_t kPink = 0x8080FF;          // RGB(255, 128, 128)

    // ---- public variables --------------------------------------------------------
    bool OKpressed = false;
    double MouseX = 0, MouseY = 0;
    std::int32_t gridRow = 0;    // the main pipe's Pipes row
    double virtX = 0, virtY = 0;
    double virtInvert = kMissingValue;  // -999 until a point is computed
    std::string mpType;
    double pipeUV = 0;
    std::int32_t pipeRowNum = 0;  // the junction pipe being edited
    bool doFocuschange = false;
    bool doingEdit = false;

    // ---- controls ------------------------------------------------------------------
    std::string caption = "Junction Wizard";
    int step = 1;
    std::string mainUp = kSelectFromDrawing, mainDown = kSelectFromDrawing;
    std::string txtUpOff, txtDownOff;
    bool useLastVisible = false;  // btnUseLast, lblLastTitle, lblUseLast
    ItemList cboNodeId, cboJType;
    std::string angle, Dist;
    bool distRed = false;         // Dist red and bold (errorDist)
    int optJoinAt = kInvertToInvert;
    std::string manualJuncInvert;
    bool manualVisible = false;   // manualJuncInvert, its label and "(m)"
    std::string mpTop, juncInv, mpInvert;
    bool juncInvVisible = false;
    bool mainLevelsPink = false;  // mpTop and mpInvert on RGB(255,128,128)
    std::string lblGradient = "n";
    bool gradientRed = false;
    std::array<std::string, 6> lblValues;  // the Checklist
    std::string output = kJunctionIdPattern;  // the junction ID (hidden)
    std::string nextCaption = "Next";
    bool nextEnabled = false, backEnabled = false, repeatEnabled = false, cancelEnabled = true;
    // Where the focus is to go next ("Next", "cboNodeId", "angle", "cboJType",
    // "manualJuncInvert", "Cancel"); the form moves it and clears this.
    std::string focus;

    // The wizard's status text for the main window's "msg" panel.
    std::function<void(const std::string&)> onStatus;
    // Finish and Cancel (JunctionHelperClose2), "Next Junction" (JunctionHelperRedo).
    std::function<void()> onClose;
    std::function<void()> onRedo;
    // The plan and the grid the computation works on (set by the openers).
    MainWindowState* parentForm = nullptr;
    Grid* grid = nullptr;

    // ---- properties ---------------------------------------------------------------
    int WhatWizStep() const { return step; }
    void setMainDownOffset(double v);
    void setMainUpOffset(double v);
    void setMainGuid(const std::string& guid) { mainGuid_ = guid; }
    const std::string& mainGuid() const { return mainGuid_; }
    void setJuncGuid(const std::string& guid) { juncGuid_ = guid; }
    const std::string& juncGuid() const { return juncGuid_; }
    void setMaindownNode(const std::string& id);
    void setMainupNode(const std::string& id);
    void setJuncupNode(const std::string& id);
    std::string juncupNode() const;
    void setJuncAngle(double degrees);
    double juncAngle() const;
    void setJuncDist(double distance);
    double juncDist() const;
    std::string nodeString() const { return output; }
    void setGradientText(const std::string& text);
    void setErrorDist(bool error);
    bool errorDist() const { return errorDist_; }
    int joinAtIndex() const { return joinAtIndex_; }
    double juncPipeDia() const { return juncPipeDia_; }
    double mainPipeDia() const { return mainPipeDia_; }
    const std::string& lastMainPipe() const { return lastMainPipe_; }

    // ---- events ---------------------------------------------------------------------
    void load();
    void clickNext();
    void clickBack();
    void clickCancel();
    void clickRepeat();   // "Next Junction"
    void clickUseLast();
    void clickHelp();
    void focusNodeList();  // cboNodeId gains the focus
    void leaveNodeList();  // cboNodeId loses it
    void clickNodeList(int index);
    void typeNodeText(const std::string& text);  // typing into cboNodeId's text
    // The text typed into cboNodeId, when it is left or Next is pressed: a
    // text naming an entry (without regard to case, blanks around it aside)
    // chooses that entry as a click on it would; any other text chooses
    // nothing, and the box shows the chosen entry again.
    void chooseTypedNode(const std::string& text);
    void typeAngle(const std::string& text);
    void typeDist(const std::string& text);
    void clickAngleButton(int degrees);  // 45, 60 or 90
    // The angle box is left for a control that validates it: a number typed
    // there places the connection point, whatever came before it in this
    // wizard (as a number left in Dist does).
    void leaveAngle();
    void validateAngle();                // the angle box reformatted, the point placed while doFocuschange
    void leaveDist();                    // Dist loses the focus
    void validateDist();
    void clickJType(int index);
    void leaveJType();
    void optJoinAt_Click(int index);
    void setManualJuncInvert(const std::string& text);

    // Runs the computation (FillJunctionWizard) for `stepNo` and shows its
    // results; the plan tool's pick at step 1 and the openers call it too.
    void compute(int stepNo, double angleRadians, double distance);

    // The connection sketch on `picture` (pixels, 140 x 100 used).
    void drawConnection(Canvas& picture) const;

    // Prepares the wizard for the next junction (after "Next Junction").
    void ResetForNextJunction();
    // The checks of Finish and "Next Junction"; messages for what is missing.
    bool CheckJunctionInput();
    void RefreshConnectionLevels();

private:
    void advanceStep();
    void buildJunctionIdText();
    void refreshGradient();
    void lookUpJuncPipeDia();
    void status(const std::string& text);
    void finishWizard();
    double distValue() const;

    bool errorDist_ = false;
    double pipeLen_ = 0;
    double juncPipeDia_ = 0, mainPipeDia_ = 0;
    int joinAtIndex_ = kInvertToInvert;
    std::string lastMainPipe_, lastAngle_;
    double juncOutletLevel_ = 0, juncEast_ = 0, juncNorth_ = 0;
    std::string mainGuid_, juncGuid_;
    // The connection point's distance as computed or typed (the junction ID
    // carries it, not the rounding shown).
    double distance_ = 0;
    bool distanceKnown_ = false;
    JunctionWizardState calc_;
    bool inManualCheck_ = false;
    // While compute writes its results into the boxes (moving the focus
    // with them), no box left starts a computation of its own.
    bool computing_ = false;
};

// JuncHelpDlg: the diagram of the connection point.
class JunctionHelpDialog : public DialogModelBase {
public:
    static constexpr const char* kFormName = "JuncHelpDlg";
    std::string caption = "Junction Help";
    std::string capname;  // the wizard's caption (kept, not used)
    // The 210 x 210 pixel diagram.
    static void drawDiagram(Canvas& picture);
};

}  // namespace fluvanta
