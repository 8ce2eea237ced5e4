#include "reports/series/DesignSheetWindow.h"

#include <algorithm>

#include "common/commands/CommandRegistry.h"
#include "common/files/PathHelpers.h"
#include "plan/dialogs/GeneralForms.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ReportGridEdits.h"
#include "reports/framework/ReportWorkbook.h"
#include "reports/series/ImpermeableAreas.h"
#include "reports/series/RainfallLookup.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

namespace {
constexpr std::int32_t kRed = 0x0000FF, kBlackDesignSheetWindow = 0, kWhiteDesignSheetWindow = 0xFFFFFF;
constexpr std::int32_t kHeaderRows = 8;
}  // namespace

DesignSheetWindow::DesignSheetWindow(Grid& volGrid, Grid* master)
    : masterGrid(master), vol_(volGrid), imported_(std::make_unique<Grid>(1)) {}

DesignSheetWindow::~DesignSheetWindow() = default;

// ---- File -------------------------------------------------------------------------------------

std::unique_ptr<Grid> DesignSheetWindow::SaveCopy() const {
    const int S = kDesignSheet;
    auto copy = std::make_unique<Grid>(1);
    WriteSurfaceWaterDesignHeader(*copy, kDesignSaveAsColumns);
    const std::int32_t last = vol_.dataRowCnt(S);
    copy->setMaxCols(S, kDesignSaveAsColumns);
    // A blank row between the sheet and the footer that the save adds.
    copy->setMaxRows(S, std::max(last, kHeaderRows + 1) + 1);
    copy->setText(S, 2, 6, "Rainfall Source: " + FileNameFromPath(idfFile));
    for (std::int32_t c = 1; c <= kDesignSaveAsColumns; ++c)
        for (std::int32_t r = kHeaderRows + 1; r <= last; ++r) {
            const CellRange cell = CellRange::cell(c, r);
            copy->setFormula(S, c, r, "");
            copy->setCellType(S, cell, CellType::Edit);
            copy->setText(S, c, r, vol_.text(S, c, r));
            copy->setCellType(S, cell, vol_.cellType(S, c, r));
            copy->setDecimals(S, cell, vol_.decimals(S, c, r));
            copy->setBackColor(S, cell, kWhiteDesignSheetWindow);
            copy->setForeColor(S, cell, vol_.foreColor(S, c, r));
            copy->setFontBold(S, cell, vol_.fontBold(S, c, r));
        }
    return copy;
}

bool DesignSheetWindow::SaveTo(const std::string& path, std::string& message) const {
    std::unique_ptr<Grid> copy = SaveCopy();
    return SaveReportWorkbook(*copy, path, message);
}

bool DesignSheetWindow::SaveAs() {
    std::unique_ptr<Grid> copy = SaveCopy();
    return SaveReportAs(*copy);
}

void DesignSheetWindow::ImportIdfTable() {
    const auto& wizard = gCommands.importWorkbookColumns;
    if (!wizard) {
        return;
    }
    std::string source;
    const bool finished = wizard(*imported_, " - Load IDF Table", {"Time of Concentration", "Rainfall"}, source);
    idfFile = source;
    if (!finished) return;
    const std::string refused = LookupIdfRainfall(vol_, *imported_, idfFile.empty() ? "" : FileNameFromPath(idfFile));
    if (!refused.empty()) ui().msgBox(refused, vbOKOnly + vbExclamation, "Import IDF Table");
    CheckPeakFlowFullDischarge(0, true);
}

void DesignSheetWindow::LoadImpermeabilityModel() {
    ChooseImpermeabilityModel(vol_);
    CheckPeakFlowFullDischarge(0, true);
}

void DesignSheetWindow::ApplyPipeChanges() {
    if (!masterGrid) return;
    std::vector<PipeSizeChange> rows = CollectPipeSizeChanges(vol_, *masterGrid);
    if (!gShowPipeSizeChanges) {
        return;
    }
    if (gShowPipeSizeChanges(rows)) ApplyPipeSizeChanges(*masterGrid, rows);
}

std::string DesignSheetWindow::PipeSizesText() {
    pipeSizeList = BuildPipeSizeList();
    std::vector<std::string> sizes;
    for (const std::string& f : Split(pipeSizeList, "*"))
        if (!f.empty()) sizes.push_back(f);
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const std::string& a, const std::string& b) { return Val(a) < Val(b); });
    const std::size_t n = sizes.size();
    const std::size_t lines = n / 5 + 1;
    std::string text;
    for (std::size_t k = 0; k < lines; ++k) {
        for (std::size_t i = k; i < n; i += lines) {
            // Right-aligned in five characters; a longer size stands whole
            // (cut to its last five, 1050.5 would read 050.5).
            const std::string& size = sizes[i];
            text.append(5 - std::min<std::size_t>(size.size(), 5), ' ');
            text += size;
            text.append(5, ' ');
        }
        text += "\r\n";
    }
    return text;
}

void DesignSheetWindow::ShowPipeSizes() { ShowGeneralText("Available Pipe Sizes:", PipeSizesText(), "Courier", 10); }

// ---- cells ------------------------------------------------------------------------------------

bool DesignSheetWindow::sizeAvailable(const std::string& text) {
    if (pipeSizeList.empty()) pipeSizeList = BuildPipeSizeList();
    // The list separates its sizes by "*": a text holding one would match
    // two neighbouring sizes run together ("300*225").
    if (text.empty() || text.find('*') != std::string::npos) return false;
    std::string key(1, '*');
    key += UCase(text);
    key += '*';
    return UCase(pipeSizeList).find(key) != std::string::npos;
}

void DesignSheetWindow::checkSize(std::int32_t col, std::int32_t row, const std::string& previous) {
    if (col == kColPipeSize && row >= kDesignFirstRow && !sizeAvailable(vol_.text(kDesignSheet, col, row)))
        vol_.setText(kDesignSheet, col, row, previous);
    // The marks read the flows of the size that stands. A changed area or
    // rainfall changes the peak flow of every row below it, not only its
    // own: every row is marked again.
    vol_.recalc();
    CheckPeakFlowFullDischarge(0, true);
}

void DesignSheetWindow::EditModeEntered(std::int32_t col, std::int32_t row) {
    if (col == kColPipeSize) textBeforeEdit = vol_.text(kDesignSheet, col, row);
}

void DesignSheetWindow::EditModeLeft(std::int32_t col, std::int32_t row, bool changed) {
    if (changed) cellChanged(col, row, textBeforeEdit);
}

void DesignSheetWindow::cellChanged(std::int32_t col, std::int32_t row, const std::string& previous) {
    if (col == kColTimeOfConcentration && row == 9) {
        // Every time of concentration follows from the initial time of entry,
        // and every peak flow from the rainfall looked up again for it.
        vol_.recalc();
        if (imported_->dataRowCnt(1) >= 2) {
            LookupIdfRainfall(vol_, *imported_, "");
            CheckPeakFlowFullDischarge(0, true);
        }
        return;
    }
    checkSize(col, row, previous);
}

void DesignSheetWindow::CheckPeakFlowFullDischarge(std::int32_t row, bool all) {
    const int S = kDesignSheet;
    std::int32_t from = row, to = row;
    if (row <= 0) {
        if (!all) return;
        from = kDesignFirstRow;
        to = vol_.dataRowCnt(S);
    }
    for (std::int32_t r = from; r <= to; ++r) {
        const std::string peak = vol_.text(S, kColPeakFlow, r), full = vol_.text(S, kColDischarge, r);
        if (peak.empty() || full.empty()) continue;
        // A flow that is no number (an error of the formulas) cannot show
        // the pipe sound.
        const bool over = !IsNumeric(peak) || !IsNumeric(full) || Val(peak) > Val(full);
        const CellRange size = CellRange::cell(kColPipeSize, r);
        vol_.setForeColor(S, size, over ? kRed : kBlackDesignSheetWindow);
        vol_.setFontBold(S, size, over);
    }
}

void DesignSheetWindow::EditClear() {
    const int S = kDesignSheet;
    const std::int32_t c = vol_.activeCol(), r = vol_.activeRow();
    if (c < 1 || r < 1) return;
    vol_.setText(S, c, r, "");
    vol_.recalc();
    CheckPeakFlowFullDischarge(0, true);
}

void DesignSheetWindow::AfterPaste(std::int32_t col, std::int32_t row, const std::string& previous) {
    // The grid writes a pasted block without working the formulas out: the
    // sheet follows here, as after a typed value.
    cellChanged(col, row, previous);
}

void DesignSheetWindow::FillDown(std::int32_t col, std::int32_t r1, std::int32_t r2) {
    const int S = kDesignSheet;
    if (col < 1 || r1 < 1 || r2 <= r1) return;
    // A size the library does not hold goes into no data row.
    std::int32_t last = r2;
    if (col == kColPipeSize && !sizeAvailable(vol_.text(S, col, r1))) last = std::min(r2, kDesignFirstRow - 1);
    FillDownColumn(vol_, S, col, r1, last);
    // A size, a rainfall or an area filled down changes the flows of the
    // rows it reaches and of every row below them.
    vol_.recalc();
    CheckPeakFlowFullDischarge(0, true);
}

}  // namespace fluvanta::reports
