#include "plan/dialogs/ExportAsDialog.h"

#include <algorithm>
#include <unordered_map>

#include "common/DialogResult.h"
#include "common/drawing/PictureScaling.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

constexpr int kNodesCopy = 1, kPipesCopy = 2;

struct Point {
    double x = 0, y = 0;
};

// "E,N" of a J Node text; nothing when it does not hold two numbers.
std::optional<Point> JNodePoint(std::string_view text) {
    const auto parts = Split(text, ",");
    if (parts.size() < 2) return std::nullopt;
    const auto e = TryParseNumber(Trim(parts[0]));
    const auto n = TryParseNumber(Trim(parts[1]));
    if (!e || !n) return std::nullopt;
    return Point{*e, *n};
}

}  // namespace

void ExportAsDialog::load() {
    gDialogOK = false;
    cboFiletype.Clear();
    cboFiletype.AddItem("");
    cboFiletype.AddItem("Fluvanta (*.pvx)");
    cboFiletype.AddItem("Excel Workbook (*.xlsx)");
}

void ExportAsDialog::clickFiletype(int index) {
    if (index >= 0 && index < cboFiletype.ListCount()) cboFiletype.setListIndex(index);
    if (index <= 0) {
        rtbOutputVisible = fpOutputVisible = false;
        okEnabled = false;
    } else if (index == 1) {
        rtbOutputVisible = true;
        fpOutputVisible = false;
        okEnabled = true;
    } else {
        fpOutputVisible = true;
        rtbOutputVisible = false;
        okEnabled = true;
    }
    changed();
}

void ExportAsDialog::activate() {
    if (!fpOutput) return;
    Grid& g = *fpOutput;
    for (int sheet : {kNodesCopy, kPipesCopy}) {
        if (sheet > g.sheetCount()) continue;
        const std::int32_t cols = std::max(1, g.dataColCnt(sheet));
        const std::int32_t rows = std::max(1, g.dataRowCnt(sheet));
        g.setMaxCols(sheet, cols);
        g.setMaxRows(sheet, rows);
        g.setCellType(sheet, CellRange::block(1, 1, cols, rows), CellType::Static);
    }
    g.setActiveSheet(std::min(kPipesCopy, g.sheetCount()));
}

void ExportAsDialog::clickOK() {
    gDialogOK = true;
    setVisible(false);
}

void ExportAsDialog::clickCancel() {
    gDialogOK = false;
    setVisible(false);
}

std::optional<ExportAsDialog::Layout> ExportAsDialog::resize(double W, double H, bool minimised) const {
    if (minimised || H < 5000 || W < 2500) return std::nullopt;
    constexpr double kButtonW = 975, kButtonH = 375, kLabelW = 3435, kLabelH = 435;
    Layout L;
    L.cancel = {W - 360 - kButtonW, H - 240 - kButtonH, kButtonW, kButtonH};
    L.ok = {L.cancel.left - 240 - kButtonW, L.cancel.top, kButtonW, kButtonH};
    L.lblDelete = {L.ok.left - 360 - kLabelW, L.cancel.top, kLabelW, kLabelH};
    L.output = {120, 3660, std::max(0.0, W - 120 - 120), std::max(0.0, L.cancel.top - 240 - 3660)};
    return L;
}

void ExportAsDialog::drawPreview(Canvas& pic) const {
    FitPictureToExtents(pic, previewMinX, previewMaxX, previewMinY, previewMaxY, 5);
    pic.Cls();
    if (!fpOutput) return;
    const Grid& g = *fpOutput;
    // The nodes of the copy by ID (rows from 2, the first from the top).
    std::unordered_map<std::string, Point> nodes;
    const std::int32_t lastNode = g.dataRowCnt(kNodesCopy);
    for (std::int32_t r = lastNode; r >= 2; --r)
        nodes[UCase(g.text(kNodesCopy, 1, r))] = {LeadingNumber(g.text(kNodesCopy, gColNodeEasting, r)),
                                                  LeadingNumber(g.text(kNodesCopy, gColNodeNorthing, r))};
    const auto node = [&](const std::string& id) -> std::optional<Point> {
        const auto it = nodes.find(id);
        if (it == nodes.end()) return std::nullopt;
        return it->second;
    };
    const std::int32_t lastPipe = g.sheetCount() >= kPipesCopy ? g.dataRowCnt(kPipesCopy) : 0;
    for (std::int32_t r = 2; r <= lastPipe; ++r) {
        const std::string down = UCase(g.text(kPipesCopy, 1, r));
        const std::string up = UCase(g.text(kPipesCopy, gColPipeUpId, r));
        const auto a = IsJunctionID(down) ? JNodePoint(g.text(kPipesCopy, gColPipeJNode, r)) : node(down);
        const auto b = node(up);
        if (a && b) pic.Line(a->x, a->y, b->x, b->y);
    }
    // The selected-point marker at each node.
    pic.setDrawMode(vbCopyPen);
    const double half = pic.ScaleX(gSelPointSize / 2.0 * pic.TwipsPerPixelX(), vbTwips, pic.ScaleMode());
    const double halfY = std::abs(pic.ScaleY(gSelPointSize / 2.0 * pic.TwipsPerPixelY(), vbTwips, pic.ScaleMode()));
    for (std::int32_t r = 2; r <= lastNode; ++r) {
        const double x = LeadingNumber(g.text(kNodesCopy, gColNodeEasting, r));
        const double y = LeadingNumber(g.text(kNodesCopy, gColNodeNorthing, r));
        pic.Line(x - half, y - halfY, x + half, y + halfY, gSelPointColour, LineKind::FilledBox);
    }
}

void SetUpExportDialog(ExportAsDialog& d, bool deleting) {
    if (!deleting) {
        d.caption = "Export Selected as...";
        d.lblFiletypeVisible = d.cboFiletypeVisible = true;
        d.rtbOutputVisible = d.fpOutputVisible = false;
        d.okEnabled = false;
        d.okCaption = "OK";
        d.lblDeleteVisible = false;
    } else {
        d.caption = "Delete Selected";
        d.lblFiletypeVisible = d.cboFiletypeVisible = false;
        d.rtbOutputVisible = false;
        d.fpOutputVisible = true;
        d.okEnabled = true;
        d.okCaption = "Delete";
        d.lblDeleteVisible = true;
    }
}

}  // namespace fluvanta
