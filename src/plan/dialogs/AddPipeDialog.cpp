#include "plan/dialogs/AddPipeDialog.h"

#include <algorithm>
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/document/DocumentState.h"
#include "common/drawing/TextBlocks.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kN = kNodesSheet, kP = kPipesSheet, kNC = kNodeCompSheet;

bool Missing(double level) { return level == kMissingValue; }

// A text box's number: its leading numeric part (empty or text: 0).
double BoxNumber(const std::string& text) { return LeadingNumber(text); }

std::string Fmt(double v) { return Format(v, gNumberFormat); }

bool LevelKey(int keyCode) {
    return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) || keyCode == 8 || keyCode == 45 ||
           keyCode == 46 || keyCode == 110;
}

// The sizes (second header row) and the node's counts of a group of ring columns.
void ReadRings(const Grid& g, const ColumnList& cols, std::int32_t row, std::array<std::vector<double>, 2>& table) {
    table[0].clear();
    table[1].clear();
    for (std::int32_t c : cols) {
        table[0].push_back(LeadingNumber(g.text(kNC, c, grid::kHeaderRow2)));
        table[1].push_back(LeadingNumber(g.text(kNC, c, row)));
    }
}

}  // namespace

// ---- properties ------------------------------------------------------------------------

void AddPipeDialog::setStartNode(std::int32_t row) {
    clearNodeRecord(startRec);
    startRec.sheetRow = row;
    fillNodeRecord(startRec);
}

void AddPipeDialog::setEndNode(std::int32_t row) {
    clearNodeRecord(endRec);
    endRec.sheetRow = row;
    fillNodeRecord(endRec);
}

void AddPipeDialog::setRepeat(bool repeat) {
    if (repeat) clearNodeRecord(endRec);
}

void AddPipeDialog::setPipeLength(double length) {
    lblLength = Fmt(length);
    changed();
}

// ---- node records ----------------------------------------------------------------------

void AddPipeDialog::clearNodeRecord(PickedPipeNode& rec) { rec = PickedPipeNode{}; }

void AddPipeDialog::fillNodeRecord(PickedPipeNode& rec) {
    if (!parentGrid) return;
    const Grid& g = *parentGrid;
    rec.nodeId = UCase(GetNodeID(g, rec.sheetRow));
    FindNodeXY(rec.nodeId, g, rec.nodeEasting, rec.nodeNorthing);
    double invert = kMissingValue;
    std::string type;
    if (GetNodeInvertAndType(rec.nodeId, g, invert, type)) {
        // A cell that does not hold a level is a missing level as well.
        const CellView cell = g.text(kN, gColNodeInvertLevel, rec.sheetRow);
        rec.invertLevel = IsNumeric(Trim(cell)) ? invert : kMissingValue;
        rec.nodeType = UCase(type);
    }
    const std::int32_t outlet = g.searchCol(kP, gColPipeUpId, 0, -1, rec.nodeId);
    if (outlet > 0) {
        double wall = 0;
        GetPipeRowDiaAndWall(g, outlet, rec.outletDia, wall);
        rec.outletSoffit = Missing(rec.invertLevel) ? kMissingValue : rec.invertLevel + rec.outletDia;
    }
}

double AddPipeDialog::centreDistance() const {
    return Distance(startRec.nodeEasting, startRec.nodeNorthing, endRec.nodeEasting, endRec.nodeNorthing);
}

void AddPipeDialog::chooseDownNode() {
    // The lower invert is the down node, the node picked second when they are
    // equal; without both inverts the pick order decides (second is down).
    // The edit road's down node is the row's (given first).
    if (editPipe)
        node1Down_ = true;
    else if (Missing(startRec.invertLevel) || Missing(endRec.invertLevel))
        node1Down_ = false;
    else
        node1Down_ = !(endRec.invertLevel <= startRec.invertLevel);
    optEnabled[kBackdropOutlet] = optEnabled[kOutletToInvert] = true;
    optEnabled[kSoffitToSoffit] = downRec().outletDia != 0;
    loadChamberMakeUp();
}

void AddPipeDialog::applyPipeType() {
    const int i = codeList.ListIndex();
    if (i < 0 || i >= codeList.ListCount()) return;
    const PipeDetails* p = FindPipeDef(codeList.List(i));
    if (!p) return;  // the blank entry: the record keeps its values
    PickedPipeNode& rec = downRec();
    rec.newPipeDia = p->pInternalDia;
    rec.newPipeSoffit = Missing(rec.invertLevel) ? kMissingValue : rec.newPipeDia + rec.invertLevel;
}

void AddPipeDialog::applyLevelRule() {
    PickedPipeNode& rec = downRec();
    double level = kMissingValue;
    switch (optConnect) {
        case kSoffitToSoffit:
            if (!Missing(rec.outletSoffit)) level = rec.outletSoffit - rec.newPipeDia;
            break;
        case kBackdropOutlet:
            if (!Missing(rec.invertLevel)) level = rec.invertLevel + BoxNumber(txtOffset);
            break;
        case kOutletToInvert: level = rec.invertLevel; break;
        default: {
            // A box emptied or holding no number gives no level of its own
            // (never a level of 0): the down node's invert, as for -999.
            const double typed = TryParseNumber(txtInvert).value_or(kMissingValue);
            level = typed == kMissingValue ? rec.invertLevel : typed;
            break;
        }
    }
    const std::size_t k = static_cast<std::size_t>(std::clamp(optConnect, 0, 3));
    // The label carries the level in the display format, and the level is
    // read back from it, so the pipe gets the precision shown.
    lblWithOffset[k] = Missing(level) ? std::string() : Fmt(level);
    newInletLevel_ = Missing(level) ? kMissingValue : LeadingNumber(lblWithOffset[k]);
    if (optConnect == kSoffitToSoffit)
        rec.newPipeSoffit = rec.outletSoffit;
    else
        rec.newPipeSoffit = Missing(newInletLevel_) ? kMissingValue : rec.newPipeDia + newInletLevel_;
    // The gradient over the straight centre distance, also for a curved pipe.
    const double up = upRec().invertLevel;
    if (Missing(up) || Missing(newInletLevel_)) {
        lblGradient = "?";
    } else {
        double L = centreDistance();
        if (L == 0) L = 0.0001;
        double d = std::fabs(up - newInletLevel_) / L;
        if (d == 0) d = 0.0001;
        lblGradient = Format(1 / d, "0.0");
    }
}

void AddPipeDialog::updateLengthLabel() {
    const double distance = centreDistance();
    if (Trim(txtRadius).empty()) {
        lblLength = Fmt(distance);
        return;
    }
    const double radius = offsetOrRadiusValue(txtRadius);
    if (distance / 2 > std::fabs(radius)) {
        lblLength = "???";
        return;
    }
    const PickedPipeNode& up = upRec();
    const PickedPipeNode& down = downRec();
    double arc = 0, b1 = 0, b2 = 0, ce = 0, cn = 0, chord = 0, sweep = 0;
    if (ArcFromChord(up.nodeEasting, up.nodeNorthing, down.nodeEasting, down.nodeNorthing, radius, arc, b1, b2, ce, cn,
                     chord, sweep))
        lblLength = Fmt(arc);
    else
        lblLength = "???";
}

// ---- events ----------------------------------------------------------------------------

void AddPipeDialog::load() {
    okTag.clear();
    cancelTag.clear();
    std::vector<std::string> ids;
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) ids.push_back(p.ID);
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return UCase(a) < UCase(b); });
    codeList.Clear();
    codeList.AddItem("");
    for (const std::string& id : ids) codeList.AddItem(id);
    chamberDef = ManholeDetails{};
    noMakeUp = true;
}

void AddPipeDialog::unload() {
    clearNodeRecord(startRec);
    clearNodeRecord(endRec);
    okTag.clear();
    cancelTag.clear();
    newInletLevel_ = kMissingValue;
    noMakeUp = true;
    chamberRings = {};
    shaftRings = {};
    setVisible(false);
}

void AddPipeDialog::activate() {
    okTag.clear();
    cancelTag.clear();
    chooseDownNode();
    applyPipeType();
    applyLevelRule();
    focusCodeList = true;
    // The length shown is the pipe's: the arc's for a curved pipe.
    updateLengthLabel();
    changed();
}

void AddPipeDialog::clickCodeList(int index) {
    if (index < 0 || index >= codeList.ListCount()) return;
    codeList.setListIndex(index);
    applyPipeType();
    applyLevelRule();
    changed();
}

void AddPipeDialog::typeCodeText(const std::string& text) {
    const int i = codeList.indexOfNoCase(Trim(text));
    if (i >= 0 && i != codeList.ListIndex()) {
        clickCodeList(i);
        return;
    }
    changed();
}

void AddPipeDialog::clickConnect(int rule) {
    if (rule < 0 || rule > 3 || !optEnabled[static_cast<std::size_t>(rule)]) return;
    optConnect = rule;
    applyPipeType();
    applyLevelRule();
    changed();
}

void AddPipeDialog::offsetKeyUp(int keyCode) {
    if (optConnect == kBackdropOutlet && LevelKey(keyCode) && !txtOffset.empty()) applyLevelRule();
    changed();
}

void AddPipeDialog::invertKeyUp(int keyCode) {
    if (optConnect == kBackdropInvert && LevelKey(keyCode) && !txtInvert.empty()) applyLevelRule();
    changed();
}

void AddPipeDialog::editLevelBox(std::string& box, const std::string& text) {
    box = text;
    if ((&box == &txtOffset && optConnect == kBackdropOutlet) || (&box == &txtInvert && optConnect == kBackdropInvert))
        applyLevelRule();
    changed();
}

void AddPipeDialog::leaveOffsetOrRadius(std::string& box) {
    const auto v = TryParseNumber(Trim(box));
    if (&box == &txtRadius && Trim(box).empty()) return;  // an empty radius stays empty
    box = Fmt(v ? *v : 0);
    if (&box == &txtRadius) updateLengthLabel();
    changed();
}

double AddPipeDialog::offsetOrRadiusValue(const std::string& box) { return BoxNumberAsChecked(box); }

void AddPipeDialog::setRadiusText(const std::string& text) {
    txtRadius = text;
    updateLengthLabel();
    changed();
}

void AddPipeDialog::clickStraight(bool ticked) {
    chkStraight = ticked;
    if (!ticked) {
        radiusVisible = true;
        updateLengthLabel();
    } else {
        radiusVisible = false;
        if (parentForm) parentForm->toolbarMode = 105;
        lblLength = Fmt(centreDistance());
        txtRadius.clear();
    }
    changed();
}

void AddPipeDialog::clickOptRadius(int index) {
    if (index != 0 && index != 1) return;
    optRadius = index;
    if (parentForm) {
        if (!editPipe)
            parentForm->toolbarMode = index == 1 ? 120 : 105;
        else
            parentForm->toolbarMode = index == 1 ? 121 : 0;
    }
    changed();
}

void AddPipeDialog::close(const char* ok, const char* cancel, bool repeat) {
    okTag = ok;
    cancelTag = cancel;
    setVisible(false);
    if (editPipe) {
        if (okTag == "Ok" && onEditClosed) onEditClosed();
    } else if (onAddClosed) {
        onAddClosed(repeat);
    }
}

bool AddPipeDialog::pipeCanBeWritten() {
    if (!chkStraight) {
        const std::string r = Trim(txtRadius);
        if (r.empty() || !IsNumeric(r) || offsetOrRadiusValue(r) == 0 || lblLength == "???") {
            ui().msgBox("The arc radius is too small to join the two nodes.", vbOKOnly + vbExclamation, caption);
            return false;
        }
    }
    if (startRec.sheetRow > 0 && startRec.sheetRow == endRec.sheetRow) {
        ui().msgBox("A pipe cannot start and end at the same node.", vbOKOnly + vbExclamation, caption);
        return false;
    }
    return true;
}

void AddPipeDialog::clickOK() {
    if (pipeCanBeWritten()) close("Ok", "", false);
}

void AddPipeDialog::clickRepeat() {
    if (pipeCanBeWritten()) close("Ok", "", true);
}

void AddPipeDialog::clickCancel() { close("", "Cancelled", false); }

// ---- the preview ------------------------------------------------------------------------

void AddPipeDialog::loadChamberMakeUp() {
    const PickedPipeNode& rec = downRec();
    if (!parentGrid) return;
    const Grid& g = *parentGrid;
    const std::int32_t nodeRow = rec.sheetRow;
    const auto fromNodes = [&] {
        chamberDef.coverLevel = LeadingNumber(g.text(kN, gColNodeCoverLevel, nodeRow));
        chamberDef.nodeDepth = LeadingNumber(g.text(kN, gColNodeDepth, nodeRow));
    };
    const ManholeDetails* def = FindManholeDef(rec.nodeType);
    if (!def) {
        chamberDef = ManholeDetails{};
        noMakeUp = true;
        fromNodes();
        chamberDef.mhLength = 1;
        chamberRings = {};
        shaftRings = {};
        return;
    }
    chamberDef = *def;
    const std::int32_t comp = g.searchCol(kNC, gColNodeCompId, 0, -1, rec.nodeId);
    if (comp < 1) {
        noMakeUp = true;
        fromNodes();
        chamberRings = {};
        shaftRings = {};
        return;
    }
    noMakeUp = false;
    chamberDef.bld_baseDepth = LeadingNumber(g.text(kNC, gColNodeCompBaseDepth, comp));
    chamberDef.bld_makeup = LeadingNumber(g.text(kNC, gColNodeCompMakeUp, comp));
    if (chamberDef.bld_makeup <= 0.5) {
        chamberDef.bld_taperDepth = LeadingNumber(g.text(kNC, gColNodeCompTaperDepth, comp));
        chamberDef.bld_slabDepth = LeadingNumber(g.text(kNC, gColNodeCompSlabDepth, comp));
        chamberDef.bld_firstRing = LeadingNumber(g.text(kNC, gColNodeCompFirstRing, comp));
        chamberDef.bld_coverDepth = LeadingNumber(g.text(kNC, gColNodeCompCoverDepth, comp));
        chamberDef.bld_coverType = GetNodeCoverType(g, rec.nodeId);
        ReadRings(g, gColsNodeCompChamberRings, comp, chamberRings);
        ReadRings(g, gColsNodeCompShaftRings, comp, shaftRings);
        ReadRings(g, gColsNodeCompLandings, comp, landingRings);
        double bricks = 0;
        for (std::int32_t c : gColsNodeCompOthers) bricks += LeadingNumber(g.text(kNC, c, comp));
        chamberDef.bld_brickDepth = bricks;
    }
    fromNodes();
}

void AddPipeDialog::drawPipePreview(Canvas& pic, bool whenHidden) const {
    if (!visible() && !whenHidden) return;
    PickedPipeNode rec = downRec();
    const std::string upId = upRec().nodeId;
    pic.Cls();
    const ManholeDetails& m = chamberDef;
    const double E = rec.nodeEasting;
    const double len = m.mhLength, wall = m.mhWallWidth;
    rec.drawLeft = E - std::fabs(len) / 2 - std::fabs(wall);
    rec.drawRight = E + std::fabs(len) / 2 + std::fabs(wall);
    rec.drawTop = m.coverLevel;
    const double invert = Missing(rec.invertLevel) ? m.coverLevel - m.nodeDepth : rec.invertLevel;
    rec.drawBottom = invert - m.bld_baseDepth - (m.bld_firstRing < 0 ? std::fabs(m.bld_firstRing) : 0);
    double s = 1.9 * std::max(rec.drawTop - rec.drawBottom, rec.drawRight - rec.drawLeft);
    if (s == 0) s = 2.0;
    pic.setScaleLeft(E - s / 2);
    pic.setScaleWidth(s);
    pic.setScaleHeight(-s);
    pic.setScaleTop(rec.drawTop - std::fabs(rec.drawTop - rec.drawBottom) / 2 + s / 2);

    const Colour black = 0, white = 0xFFFFFF;
    const auto box = [&](double x1, double y1, double x2, double y2, int fill) {
        pic.setFillStyle(fill);
        pic.setFillColor(black);
        pic.Line(x1, y1, x2, y2, black, LineKind::Box);
    };
    double w = gCoverDiameter, x = E - w / 2, y = rec.drawTop;
    bool makeUpShown = !noMakeUp;
    // Cover.
    if (!m.bld_coverType.empty()) {
        double cw = 0, cl = 0;
        std::string shape;
        GetCoverSize(m.bld_coverType, cw, cl, shape);
        pic.Line(E - cw / 2, rec.drawTop, E + cw / 2, rec.drawTop - m.bld_coverDepth, black, LineKind::FilledBox);
        x = E - cw / 2;
        y = rec.drawTop - m.bld_coverDepth;
        w = cw;
    }
    if (m.bld_makeup > 0.5) makeUpShown = false;
    if (makeUpShown) {
        constexpr int kCross = 6, kDiagonalCross = 7, kNone = 1;
        const auto item = [&](double h, int fill) {
            box(x, y, x + w, y - h, fill);
            y -= h;
        };
        if (m.bld_makeup != 0) item(m.bld_makeup, kCross);
        if (m.bld_brickDepth > 0) item(m.bld_brickDepth, kCross);
        bool shaft = false;
        for (double count : shaftRings[1]) shaft = shaft || count > 0;
        if (m.bld_slabDepth != 0) {
            w = shaft ? gShaftDiameter : 2 * wall + len;
            x = E - w / 2;
            item(m.bld_slabDepth, kDiagonalCross);
        }
        for (std::size_t k = 0; k < shaftRings[0].size(); ++k) item(shaftRings[1][k] * shaftRings[0][k], kNone);
        w = std::max(w, 2 * wall + len);
        x = E - w / 2;
        if (m.bld_taperDepth != 0) item(m.bld_taperDepth, kDiagonalCross);
        for (std::size_t k = 0; k < landingRings[0].size(); ++k) item(landingRings[1][k] * landingRings[0][k], kNone);
        for (std::size_t k = 0; k < chamberRings[0].size(); ++k) item(chamberRings[1][k] * chamberRings[0][k], kNone);
        if (m.bld_firstRing >= 0) y = invert;
    }
    if (m.bld_brickDepth > 0.5 || !makeUpShown) {
        x = E - len / 2;
        w = len;
        y = rec.drawTop;
        box(x, y, x + w, y - m.nodeDepth, 1);
        y -= m.nodeDepth;
    }
    // Base.
    w += 0.1;
    x = E - w / 2;
    if (m.bld_baseDepth != 0) box(x, y, x + w, y - m.bld_baseDepth, 7);
    pic.setFillStyle(1);
    // The down node's ID, centred at the top.
    const double top = pic.ScaleTop();
    pic.setCurrentX(E - pic.TextWidth(rec.nodeId) / 2);
    pic.setCurrentY(top);
    pic.Print(rec.nodeId);
    const double left = pic.ScaleLeft(), right = pic.ScaleLeft() + pic.ScaleWidth();
    // The outlet pipe leaving to the right.
    if (rec.outletDia != 0 && !Missing(rec.outletSoffit)) {
        pic.Line(E + len / 2, rec.outletSoffit, right, invert, white, LineKind::FilledBox);
        pic.Line(E + len / 2, rec.outletSoffit, right, invert, black, LineKind::Box);
    }
    // The new pipe arriving from the left, and its line through the chamber.
    if (codeList.ListIndex() > 0 && !Missing(newInletLevel_) && !Missing(rec.newPipeSoffit)) {
        pic.Line(left, rec.newPipeSoffit, E - len / 2, newInletLevel_, white, LineKind::FilledBox);
        pic.Line(left, rec.newPipeSoffit, E - len / 2, newInletLevel_, black, LineKind::Box);
        if (rec.outletDia != 0) {
            pic.setDrawStyle(2);
            pic.Line(E - len / 2, rec.newPipeSoffit, E + len / 2, newInletLevel_, black, LineKind::Box);
            pic.setDrawStyle(0);
        }
    }
    // The flow arrow towards the outlet side.
    const double ym = pic.ScaleTop() + pic.ScaleHeight() / 2;
    pic.setDrawWidth(2);
    pic.Line(E, ym, E + len / 2, ym, black);
    pic.setDrawWidth(1);
    pic.Line(E + len / 2, ym, E + len / 2 - len / 4, ym + 0.1, black);
    pic.Line(E + len / 2, ym, E + len / 2 - len / 4, ym - 0.1, black);
    if (!Missing(rec.newPipeSoffit)) DrawRotatedText(&pic, left, rec.newPipeSoffit, " from " + upId, 45);
    pic.setFillStyle(1);
    pic.setDrawStyle(0);
    pic.setDrawWidth(1);
}

}  // namespace fluvanta
