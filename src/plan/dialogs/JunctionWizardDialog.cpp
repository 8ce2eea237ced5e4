#include "plan/dialogs/JunctionWizardDialog.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/document/DocumentState.h"
#include "plan/dialogs/NetworkDialogHost.h"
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

constexpr const char* kInstr1 = "( left click the highlighted pipe )";
constexpr const char* kInstr2 = "( left click the node )";
constexpr const char* kInstr3 = "( enter angle or distance )";
constexpr const char* kInstr4 = "( choose pipe type and invert level )";
constexpr const char* kAddError = "Junction Add Error";
constexpr double kDegreesToRadiansWizard = 0.017453292519943278;

bool MissingJunctionWizardDialog(double v) { return v == kMissingValue; }
std::string FmtJunctionWizardDialog(double v) { return Format(v, gNumberFormat); }

std::string ListTextJunctionWizardDialog(const ItemList& l) {
    const int i = l.ListIndex();
    return i >= 0 && i < l.ListCount() ? l.List(i) : std::string();
}

bool SelectFromDrawing(const std::string& text) { return EqualsNoCase(text, kSelectFromDrawing); }

}  // namespace

// ---- properties --------------------------------------------------------------------------

void JunctionWizardDialog::setMainDownOffset(double v) {
    txtDownOff = v == 0 ? std::string() : FmtJunctionWizardDialog(v);
    changed();
}

void JunctionWizardDialog::setMainUpOffset(double v) {
    txtUpOff = v == 0 ? std::string() : FmtJunctionWizardDialog(v);
    changed();
}

void JunctionWizardDialog::setMaindownNode(const std::string& id) {
    mainDown = id;
    buildJunctionIdText();
    RefreshConnectionLevels();
    if (visible() && nextEnabled) focus = "Next";
}

void JunctionWizardDialog::setMainupNode(const std::string& id) {
    mainUp = id;
    buildJunctionIdText();
    RefreshConnectionLevels();
    if (visible() && nextEnabled) focus = "Next";
}

void JunctionWizardDialog::setJuncupNode(const std::string& id) {
    if (!id.empty()) {
        for (int i = 0; i < cboNodeId.ListCount(); ++i)
            if (EqualsNoCase(cboNodeId.List(i), id)) {
                cboNodeId.setListIndex(i);
                Dist.clear();
                distanceKnown_ = false;
                angle = lastAngle_;
                break;
            }
    }
    buildJunctionIdText();
    RefreshConnectionLevels();
    if (visible() && nextEnabled) focus = "Next";
}

std::string JunctionWizardDialog::juncupNode() const { return ListTextJunctionWizardDialog(cboNodeId); }

void JunctionWizardDialog::setJuncAngle(double degrees) {
    angle = Format(degrees, "0.000");
    if (visible()) focus = "Next";
    RefreshConnectionLevels();
}

double JunctionWizardDialog::juncAngle() const { return LeadingNumber(angle); }

void JunctionWizardDialog::setJuncDist(double distance) {
    distRed = false;
    Dist = FmtJunctionWizardDialog(distance);
    distance_ = distance;
    distanceKnown_ = true;
    buildJunctionIdText();
    if (errorDist_) distRed = true;
    if (visible()) focus = "Next";
    changed();
}

double JunctionWizardDialog::juncDist() const { return LeadingNumber(Dist); }

void JunctionWizardDialog::setGradientText(const std::string& text) {
    lblGradient = text;
    gradientRed = LeadingNumber(text) < 0;
    changed();
}

void JunctionWizardDialog::setErrorDist(bool error) {
    errorDist_ = error;
    distRed = error;
    changed();
}

// ---- steps ---------------------------------------------------------------------------------

void JunctionWizardDialog::status(const std::string& text) {
    if (onStatus) onStatus(text);
}

void JunctionWizardDialog::load() {
    step = 1;
    doFocuschange = false;
}

void JunctionWizardDialog::clickNext() {
    switch (step) {
        case 1:
            if (mainUp.empty() || mainDown.empty()) return;
            if (SelectFromDrawing(mainUp) || SelectFromDrawing(mainDown) || EqualsNoCase(mainUp, "up node") ||
                EqualsNoCase(mainDown, "down node")) {
                ui().msgBox("You haven't completed step 1.", vbOKOnly + vbExclamation);
                return;
            }
            break;
        case 2:
            if (cboNodeId.ListIndex() < 1) {
                ui().msgBox("You haven't completed step 2.", vbOKOnly + vbExclamation);
                return;
            }
            break;
        case 3:
            if (LeadingNumber(Dist) == 0 || angle.empty()) {
                ui().msgBox("You haven't completed step 3.", vbOKOnly + vbExclamation);
                return;
            }
            break;
        default:
            if (nextCaption == "Finish") finishWizard();
            return;
    }
    advanceStep();
}

void JunctionWizardDialog::advanceStep() {
    if (step == 1) {
        status(kInstr2);
        nextCaption = "Next";
        lblValues[0] = mainDown;
        lblValues[1] = mainUp;
        focus = "cboNodeId";
    } else if (step == 2) {
        status(kInstr3);
        nextCaption = "Next";
        lblValues[2] = juncupNode();
        focus = "angle";
    } else if (step == 3) {
        status(kInstr4);
        nextCaption = "Finish";
        repeatEnabled = !doingEdit;
        lblValues[3] = Dist;
        focus = "cboJType";
    }
    ++step;
    backEnabled = true;
    changed();
}

void JunctionWizardDialog::clickBack() {
    if (step == 2) {
        status(kInstr1);
        backEnabled = false;
    } else if (step == 3) {
        status(kInstr2);
        backEnabled = nextEnabled = true;
    } else if (step == 4) {
        status(kInstr3);
        repeatEnabled = false;
    } else {
        return;
    }
    nextCaption = "Next";
    --step;
    changed();
}

// ---- the junction ID and the connection point ----------------------------------------------

double JunctionWizardDialog::distValue() const { return distanceKnown_ ? distance_ : LeadingNumber(Dist); }

void JunctionWizardDialog::buildJunctionIdText() {
    if (!mainUp.empty() || !mainDown.empty()) {
        const std::string distance = distanceKnown_ ? JunctionDistanceText(distance_) : Dist;
        output = MakeJunctionIdText(mainUp, distance, mainDown);
    } else {
        output = kJunctionIdPattern;
    }
}

void JunctionWizardDialog::compute(int stepNo, double angleRadians, double distance) {
    if (!grid) return;
    struct Computing {
        bool& flag;
        bool was;
        explicit Computing(bool& f) : flag(f), was(f) { flag = true; }
        ~Computing() { flag = was; }
    } computing(computing_);
    calc_.cboNodeId = juncupNode();
    calc_.mainGuid = mainGuid_;
    calc_.mpType = mpType;
    const bool previous = stepNo == 3 && (virtX != 0 || virtY != 0);
    FillJunctionWizard(PlanPainterOf(parentForm), *grid, calc_, MouseX, MouseY, gridRow, stepNo, angleRadians,
                       previous ? virtX : kJunctionNotGiven, previous ? virtY : kJunctionNotGiven, distance);
    doFocuschange = calc_.doFocuschange;
    if (stepNo == 1) {
        mpType = calc_.mpType;
        mainGuid_ = calc_.mainGuid;
        setMainDownOffset(calc_.mainDownOffset);
        setMainUpOffset(calc_.mainUpOffset);
        setMaindownNode(calc_.maindownNode);
        setMainupNode(calc_.mainupNode);
        return;
    }
    if (stepNo != 3 || !calc_.doFocuschange) return;
    // The computation's writes start no computation of their own.
    doFocuschange = false;
    setErrorDist(calc_.errorDist);
    const bool angleMode = angleRadians != kJunctionNotGiven;
    const bool distanceMode = !angleMode && distance != kJunctionNotGiven;
    if (!distanceMode) setJuncDist(calc_.juncDist);
    if (!angleMode) setJuncAngle(calc_.juncAngle);
    setGradientText(calc_.gradientText);
    virtX = calc_.virtX;
    virtY = calc_.virtY;
    virtInvert = calc_.virtInvert;
    juncOutletLevel_ = calc_.juncOutletLevel;
    juncEast_ = calc_.juncEast;
    juncNorth_ = calc_.juncNorth;
    pipeLen_ = Distance(juncEast_, juncNorth_, virtX, virtY);
    pipeUV = pipeLen_;
    if (distRed != errorDist_) distRed = errorDist_;
    doFocuschange = true;
    changed();
}

void JunctionWizardDialog::typeNodeText(const std::string& text) {
    (void)text;
    angle.clear();
    Dist.clear();
    distanceKnown_ = false;
    changed();
}

void JunctionWizardDialog::typeAngle(const std::string& text) {
    angle = text;
    Dist.clear();
    distanceKnown_ = false;
    changed();
}

void JunctionWizardDialog::typeDist(const std::string& text) {
    Dist = text;
    angle.clear();
    distanceKnown_ = false;
    buildJunctionIdText();
    changed();
}

void JunctionWizardDialog::clickAngleButton(int degrees) {
    angle = Format(static_cast<double>(degrees), "0.000");
    doFocuschange = true;
    validateAngle();
}

void JunctionWizardDialog::leaveAngle() {
    if (!computing_ && IsNumeric(Trim(angle))) doFocuschange = true;
    validateAngle();
}

void JunctionWizardDialog::validateAngle() {
    angle = Format(LeadingNumber(angle), "0.000");
    const double radians = LeadingNumber(Format(LeadingNumber(angle) * kDegreesToRadiansWizard, gRadFormat));
    if (!doFocuschange) {
        changed();
        return;
    }
    try {
        compute(3, radians, kJunctionNotGiven);
        RefreshConnectionLevels();
    } catch (const RuntimeError&) {
        // An angle that gives no connection point: nothing changes and the
        // focus stays in the angle box.
        focus = "angle";
    }
    changed();
}

void JunctionWizardDialog::leaveDist() {
    if (!IsNumeric(Trim(Dist))) return;
    doFocuschange = true;
    validateDist();
}

void JunctionWizardDialog::validateDist() {
    const std::optional<double> typed = TryParseNumber(Trim(Dist));
    if (!typed) return;
    distance_ = *typed;
    distanceKnown_ = true;
    Dist = FmtJunctionWizardDialog(distance_);
    buildJunctionIdText();
    if (doFocuschange) {
        try {
            compute(3, kJunctionNotGiven, distance_);
        } catch (const RuntimeError&) {
        }
        RefreshConnectionLevels();
    }
    distRed = errorDist_;
    changed();
}

// ---- type, join and levels ---------------------------------------------------------------------

void JunctionWizardDialog::lookUpJuncPipeDia() {
    const std::string type = ListTextJunctionWizardDialog(cboJType);
    if (const PipeDetails* p = FindPipeDef(type)) {
        juncPipeDia_ = p->pInternalDia;
        lblValues[4] = type;
    }
}

void JunctionWizardDialog::clickJType(int index) {
    if (index < 0 || index >= cboJType.ListCount()) return;
    cboJType.setListIndex(index);
    lookUpJuncPipeDia();
    optJoinAt_Click(joinAtIndex_);
}

void JunctionWizardDialog::leaveJType() {
    lookUpJuncPipeDia();
    optJoinAt_Click(joinAtIndex_);
}

void JunctionWizardDialog::optJoinAt_Click(int index) {
    if (index < 0 || index > 3) return;
    manualVisible = index == kInvertToOther;
    optJoinAt = index;
    joinAtIndex_ = index;
    RefreshConnectionLevels();
}

void JunctionWizardDialog::RefreshConnectionLevels() {
    if (!ListTextJunctionWizardDialog(cboJType).empty()) lookUpJuncPipeDia();
    const bool mainKnown = !mainUp.empty() && !mainDown.empty() && !SelectFromDrawing(mainUp) && !SelectFromDrawing(mainDown);
    if (mainKnown) {
        const PipeDetails* p = FindPipeDef(mpType);
        mainPipeDia_ = p ? p->pInternalDia : 0;
        // The main pipe's levels at the point, when it has them.
        mpTop = MissingJunctionWizardDialog(virtInvert) ? std::string() : FmtJunctionWizardDialog(virtInvert + mainPipeDia_);
        mpInvert = MissingJunctionWizardDialog(virtInvert) ? std::string() : FmtJunctionWizardDialog(virtInvert);
    }
    if (LeadingNumber(Dist) != 0 && !Dist.empty()) {
        if (juncPipeDia_ >= mainPipeDia_ && juncPipeDia_ > 0) {
            juncInvVisible = false;
            mainLevelsPink = true;
        } else if (juncPipeDia_ < mainPipeDia_) {
            double level = kMissingValue;
            if (!MissingJunctionWizardDialog(virtInvert)) {
                switch (joinAtIndex_) {
                    case kInvertToInvert: level = virtInvert; break;
                    case kCentreToCentre:
                        manualJuncInvert = FmtJunctionWizardDialog(mainPipeDia_ / 2 - juncPipeDia_ / 2);
                        level = virtInvert + LeadingNumber(manualJuncInvert);
                        break;
                    case kInvertToOther: level = virtInvert + LeadingNumber(manualJuncInvert); break;
                    default: level = virtInvert + mainPipeDia_ - juncPipeDia_; break;
                }
            }
            juncInv = MissingJunctionWizardDialog(level) ? std::string() : FmtJunctionWizardDialog(level);
            juncInvVisible = joinAtIndex_ != kInvertToInvert;
            mainLevelsPink = false;
            refreshGradient();
        }
    } else {
        juncInvVisible = false;
        juncInv = MissingJunctionWizardDialog(virtInvert) ? std::string() : FmtJunctionWizardDialog(virtInvert);
    }
    lblValues[5] = juncInv;
    changed();
}

void JunctionWizardDialog::refreshGradient() {
    if (juncInv.empty() || MissingJunctionWizardDialog(juncOutletLevel_)) {
        setGradientText("?");
        return;
    }
    const double L = Distance(juncEast_, juncNorth_, virtX, virtY);
    const double F = juncOutletLevel_ - LeadingNumber(juncInv);
    setGradientText(FmtJunctionWizardDialog(F == 0 ? 9999 : L / F));
}

void JunctionWizardDialog::setManualJuncInvert(const std::string& text) {
    manualJuncInvert = text;
    if (joinAtIndex_ != kInvertToOther || inManualCheck_) {
        refreshGradient();
        changed();
        return;
    }
    if (text.empty()) {
        juncInv = MissingJunctionWizardDialog(virtInvert) ? std::string() : FmtJunctionWizardDialog(virtInvert);
    } else {
        const double h = LeadingNumber(text);
        if (h != 0 && h >= mainPipeDia_ - juncPipeDia_) {
            const int answer = ui().msgBox(
                "The requested invert level will cause the top of junction pipe to be beyond main pipe "
                "dimensions.\r\nDo you wish to keep this value?",
                vbYesNo + vbQuestion, "Junction Pipe Error");
            if (answer == vbNo) {
                // The last character typed goes, and the shorter text is checked again.
                setManualJuncInvert(text.substr(0, text.size() - 1));
                return;
            }
        }
        // A height of 0 ("0", "0." on the way to "0.05") is the main pipe's
        // invert: the level shown is the one the junction pipe is written at.
        juncInv = MissingJunctionWizardDialog(virtInvert) ? std::string() : FmtJunctionWizardDialog(h + virtInvert);
    }
    lblValues[5] = juncInv;
    refreshGradient();
    changed();
}

// ---- finishing --------------------------------------------------------------------------------

bool JunctionWizardDialog::CheckJunctionInput() {
    const std::string node = juncupNode();
    if (node.empty()) {
        ui().msgBox("Missing junction node: choose the junction pipe's upstream node.", vbOKOnly + vbInformation,
                    kAddError);
        focus = "cboNodeId";
        return false;
    }
    if (EqualsNoCase(mainUp, mainDown) || EqualsNoCase(node, mainUp) || EqualsNoCase(node, mainDown)) {
        ui().msgBox("The junction node cannot be an end of the main pipe.", vbOKOnly + vbInformation, kAddError);
        focus = "cboNodeId";
        return false;
    }
    bool ok = true;
    if (manualJuncInvert.empty() && joinAtIndex_ == kInvertToOther) {
        ui().msgBox("Missing required invert level.", vbOKOnly + vbInformation, kAddError);
        focus = "manualJuncInvert";
        ok = false;
    }
    if (cboJType.ListIndex() <= 0) {
        ui().msgBox("Missing required junction pipe type.", vbOKOnly + vbInformation, kAddError);
        focus = "cboJType";
        ok = false;
    }
    if (ok && errorDist_) {
        ui().msgBox("The connection point lies off the main pipe.  Please give an angle or a distance that places "
                    "it on the main pipe.",
                    vbOKOnly + vbInformation, kAddError);
        focus = "angle";
        ok = false;
    }
    changed();
    return ok;
}

void JunctionWizardDialog::finishWizard() {
    if (!CheckJunctionInput()) return;
    OKpressed = true;
    setVisible(false);
    status("");
    if (onClose) onClose();
}

void JunctionWizardDialog::clickCancel() {
    OKpressed = false;
    setVisible(false);
    status("");
    if (onClose) onClose();
}

void JunctionWizardDialog::clickRepeat() {
    lastMainPipe_ = mainUp + ";" + txtUpOff + "~" + mainDown + ";" + txtDownOff;
    lastAngle_ = angle;
    if (!CheckJunctionInput()) return;
    if (onRedo) onRedo();
    ResetForNextJunction();
}

void JunctionWizardDialog::ResetForNextJunction() {
    step = 1;
    backEnabled = repeatEnabled = nextEnabled = false;
    nextCaption = "Next";
    output = kJunctionIdPattern;
    mainUp = mainDown = kSelectFromDrawing;
    useLastVisible = true;
    txtUpOff.clear();
    txtDownOff.clear();
    if (cboNodeId.ListCount() > 0) cboNodeId.setListIndex(0);
    Dist.clear();
    distanceKnown_ = false;
    errorDist_ = distRed = false;
    angle = lastAngle_;
    optJoinAt = joinAtIndex_ = kInvertToInvert;
    manualJuncInvert.clear();
    manualVisible = false;
    lblGradient = "n";
    gradientRed = false;
    lblValues = {};
    virtX = virtY = 0;
    virtInvert = kMissingValue;
    status(kInstr1);
    changed();
}

void JunctionWizardDialog::clickUseLast() {
    if (lastMainPipe_.empty() || !grid) return;
    const auto halves = Split(lastMainPipe_, "~");
    if (halves.size() < 2) return;
    const auto up = Split(halves[0], ";");
    const auto down = Split(halves[1], ";");
    const std::string upId = up.empty() ? std::string() : up[0];
    const std::string downId = down.empty() ? std::string() : down[0];
    const double upOff = up.size() > 1 ? LeadingNumber(up[1]) : 0;
    const double downOff = down.size() > 1 ? LeadingNumber(down[1]) : 0;
    // The main pipe itself is found again, so that its GUID, type and row
    // are its own, not those of the pipe computed last.
    const int s = kPipesSheet;
    std::int32_t row = 0;
    for (std::int32_t r = grid->searchCol(s, gColPipeDownId, 0, -1, downId); r > 0 && row == 0;
         r = grid->searchCol(s, gColPipeDownId, r, -1, downId))
        if (EqualsNoCase(grid->text(s, gColPipeUpId, r), upId) && LeadingNumber(grid->text(s, gColPipeUpOffset, r)) == upOff &&
            LeadingNumber(grid->text(s, gColPipeDownOffset, r)) == downOff)
            row = r;
    if (row == 0) {
        ui().msgBox("The last main pipe is no longer on the Pipes sheet.", vbOKOnly + vbExclamation, caption);
        return;
    }
    gridRow = row;
    compute(1, kJunctionNotGiven, kJunctionNotGiven);
    nextEnabled = true;
    focus = "Next";
    changed();
}

void JunctionWizardDialog::clickHelp() {
    static JunctionHelpDialog help;
    help.capname = caption;
    networkDialogs().showJunctionHelp(help);
}

void JunctionWizardDialog::focusNodeList() {
    nextEnabled = true;
    changed();
}

void JunctionWizardDialog::leaveNodeList() {
    buildJunctionIdText();
    if (cboNodeId.ListIndex() >= 1) nextEnabled = true;
    changed();
}

void JunctionWizardDialog::chooseTypedNode(const std::string& text) {
    const int i = cboNodeId.indexOfNoCase(Trim(text));
    if (i >= 0 && i != cboNodeId.ListIndex()) {
        clickNodeList(i);
        return;
    }
    changed();
}

void JunctionWizardDialog::clickNodeList(int index) {
    if (index < 0 || index >= cboNodeId.ListCount()) return;
    cboNodeId.setListIndex(index);
    buildJunctionIdText();
    changed();
}

// ---- drawings ------------------------------------------------------------------------------------

void JunctionWizardDialog::drawConnection(Canvas& pic) const {
    const Colour back = 0xE0E0E0, fore = 0;
    pic.setScaleMode(vbPixels);
    pic.setBackColor(back);
    pic.Cls();
    pic.setDrawMode(vbCopyPen);
    pic.setFillStyle(0);
    if (juncPipeDia_ != 0 && juncPipeDia_ < mainPipeDia_) {
        const double d = std::nearbyint(juncPipeDia_ / mainPipeDia_ * 80);
        const double e = d / 2;
        // The main pipe's wall: a disc, hollowed out to a ring at the end.
        pic.setFillStyle(0);
        pic.setFillColor(fore);
        pic.setDrawWidth(1);
        pic.Circle(70, 50, 40, fore);
        double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
        switch (joinAtIndex_) {
            case kInvertToInvert: a1 = 80 - d; b1 = 80; break;
            case kSoffitToSoffit: a1 = 10; b1 = 10 + d; break;
            default: a1 = 50 - e; b1 = 50 + e; break;
        }
        a2 = a1 + 5;
        b2 = b1 + 5;
        pic.setDrawWidth(static_cast<int>(std::max(1.0, d)));
        pic.Line(20, (a1 + b1) / 2, 70, (a2 + b2) / 2, back);
        pic.setDrawWidth(2);
        pic.Line(20, a1, 70, a2, fore);
        pic.Line(20, b1, 70, b2, fore);
        pic.setDrawWidth(1);
        pic.setFillStyle(0);
        pic.setFillColor(back);
        pic.Circle(70, 50, 34, back);
    } else {
        pic.setFillStyle(0);
        pic.setFillColor(fore);
        pic.setDrawWidth(1);
        pic.Circle(70, 50, 30, fore);
        pic.setFillStyle(0);
        pic.setFillColor(back);
        pic.Circle(70, 50, 24, back);
        pic.setDrawWidth(3);
        pic.Line(20, 10, 35, 15, fore);
        pic.Line(35, 15, 30, 80, fore);
        pic.Line(15, 75, 30, 80, fore);
    }
    pic.setDrawWidth(1);
    pic.setFillStyle(1);
}

void JunctionHelpDialog::drawDiagram(Canvas& pic) {
    const Colour black = 0, red = 0x0000FF, blue = 0xFF0000, yellow = 0x00FFFF, green = 0x00C000;
    pic.setScaleMode(vbPixels);
    pic.setBackColor(0xFFFFFF);
    pic.Cls();
    pic.setDrawMode(vbCopyPen);
    // The main pipe from its upstream node (bottom) to its downstream node (top left).
    const double ux = 140, uy = 185, dx = 35, dy = 30;
    pic.setDrawWidth(3);
    pic.Line(ux, uy, dx, dy, black);
    // The connection point part-way along, and the junction pipe to it.
    const double fx = dx + (ux - dx) * 0.45, fy = dy + (uy - dy) * 0.45;
    const double jx = 190, jy = 60;
    pic.setDrawWidth(2);
    pic.Line(jx, jy, fx, fy, black);
    pic.setDrawWidth(1);
    pic.Line(ux - 6, uy - 6, ux + 6, uy + 6, red, LineKind::FilledBox);
    pic.Line(dx - 6, dy - 6, dx + 6, dy + 6, blue, LineKind::FilledBox);
    pic.setFillStyle(0);
    pic.setFillColor(yellow);
    pic.Circle(jx, jy, 6, black);
    pic.setFillColor(green);
    pic.Circle(fx, fy, 4, green);
    pic.setFillStyle(1);
    // The connection angle, between the junction pipe and the main pipe towards its up node.
    const double a1 = std::atan2(-(uy - fy), ux - fx), a2 = std::atan2(-(jy - fy), jx - fx);
    pic.Circle(fx, fy, 22, black, std::min(a1, a2) < 0 ? std::min(a1, a2) + 6.283185307 : std::min(a1, a2),
               std::max(a1, a2) < 0 ? std::max(a1, a2) + 6.283185307 : std::max(a1, a2));
    const auto label = [&](double x, double y, const char* text) {
        pic.setCurrentX(x);
        pic.setCurrentY(y);
        pic.Print(text);
    };
    label(ux - 40, uy + 8, "Upstream Node");
    label(dx - 20, dy - 22, "Downstream Node");
    label(jx - 60, jy - 24, "Upstream Node");
    label(dx + 30, dy + 40, "Connection Distance");
    label(fx + 20, fy + 12, "Connection Angle");
    label(ux - 70, uy - 50, "MAIN PIPE");
    label(jx - 60, jy + 12, "JUNCTION PIPE");
}

}  // namespace fluvanta
