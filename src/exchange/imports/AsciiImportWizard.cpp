#include "exchange/imports/AsciiImportWizard.h"

#include <algorithm>

#include "common/TextHelpers.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

std::string ColumnLetters(std::int32_t col) {
    std::string s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.insert(s.begin(), char('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

AsciiImportWizard::AsciiImportWizard(int typeofImport)
    : type_(typeofImport), import_(std::make_unique<Grid>(1)), source_(std::make_unique<Grid>(1)) {}
AsciiImportWizard::~AsciiImportWizard() = default;

std::string AsciiImportWizard::readSample(const std::string& path) {
    currentFile = path;
    std::string text;
    try {
        if (!ReadFileStart(ResolvePath(path), 1 << 20, text)) return {};
    } catch (const RuntimeError&) {
        return {};
    }
    std::string sample;
    LineCursor lines(text);
    std::string_view line;
    for (int n = 0; n < kWizardSampleLines && lines.next(line); ++n) sample += std::string(line) + "\r\n";
    return sample;
}

void AsciiImportWizard::refresh() {
    if (currentFile.empty()) return;
    Grid& g = *import_;
    g.clearRange(1, CellRange::all(), false);
    g.setMaxCols(1, 1);
    g.setMaxRows(1, 1);
    g.setCellType(1, CellRange::all(), CellType::Static);
    TextLines text;
    try {
        text = ReadTextLines(ResolvePath(currentFile));
    } catch (const RuntimeError&) {
        return;  // an unreadable file parses to nothing
    }
    int skipped = 0;
    std::int32_t row = 0;
    for (const std::string& line : text.lines) {
        if (line.empty()) continue;
        const std::vector<std::string> fields =
            SplitFieldsList(line, delimiter, true, !qualifier.empty(), qualifier.empty() ? "\"" : qualifier);
        if (fields.empty()) continue;
        if (skipped < headerRows) {
            ++skipped;
            continue;
        }
        ++row;
        if (row > g.maxRows(1)) g.setMaxRows(1, g.maxRows(1) + 50);
        if (static_cast<std::int32_t>(fields.size()) > g.maxCols(1))
            g.setMaxCols(1, static_cast<std::int32_t>(fields.size()));
        for (std::size_t k = 0; k < fields.size(); ++k) g.setText(1, static_cast<std::int32_t>(k + 1), row, fields[k]);
    }
    g.setMaxRows(1, g.dataRowCnt(1));
}

std::int32_t AsciiImportWizard::sourceRows() const { return source_->dataRowCnt(1); }

bool AsciiImportWizard::toMapping() {
    Grid& s = *source_;
    s.clearRange(1, CellRange::all(), false);
    s.setMaxRows(1, 0);
    s.setMaxCols(1, 0);
    if (type_ == 2) {
        const std::string file = ResolvePath(currentFile);
        if (workbookFormat(file) == WorkbookFormat::None) {
            ui().msgBox("This version of Excel file is not compatible with the importer.", vbExclamation + vbOKCancel,
                        "File Import Error");
            return false;
        }
        readExcelSheet(s, 1, file, WorkbookSheetRef{});
    } else {
        const Grid& g = *import_;
        const std::int32_t rows = g.dataRowCnt(1), cols = g.dataColCnt(1);
        s.setMaxRows(1, rows);
        s.setMaxCols(1, cols);
        for (std::int32_t r = 1; r <= rows; ++r)
            for (std::int32_t c = 1; c <= cols; ++c) s.setText(1, c, r, g.text(1, c, r));
    }
    s.setMaxRows(1, s.dataRowCnt(1));
    s.setMaxCols(1, s.dataColCnt(1));
    s.setCellType(1, CellRange::all(), CellType::Static);
    nodes.startRow = 1;
    nodes.stopRow = s.dataRowCnt(1);
    pipes.startRow = pipes.stopRow = 0;
    nodeColumns.fill(0);
    pipeColumns.fill(0);
    return true;
}

void AsciiImportWizard::fillHalf(Grid& master, int sheet, const WizardHalf& half,
                                 const std::vector<std::int32_t>& targets, const std::vector<std::int32_t>& sources) {
    const std::int32_t first = std::max<std::int32_t>(1, half.startRow);
    const std::int32_t last = std::min(half.stopRow, sourceRows());
    const std::int32_t n = last >= first ? last - first + 1 : 0;
    std::int32_t at = 1;
    if (half.append) {
        at = master.dataRowCnt(sheet) + 1;
        master.setMaxRows(sheet, master.dataRowCnt(sheet) + n);
    } else {
        master.clearRange(sheet, CellRange::block(1, 1, master.dataColCnt(sheet), master.dataRowCnt(sheet)), true);
        master.setMaxRows(sheet, n);
    }
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const std::int32_t src = sources[k], dst = targets[k];
        if (src < 1 || dst < 1) continue;
        for (std::int32_t i = 0; i < n; ++i) master.setText(sheet, dst, at + i, source_->text(1, src, first + i));
    }
}

bool AsciiImportWizard::finish(Grid& master) {
    if (sourceRows() < 1) return false;
    if ((nodes.import && !nodes.append) || (pipes.import && !pipes.append)) {
        if (ui().msgBox("You are about to replace the data in the Nodes and/or Pipes sheets.  Do you want to continue?",
                        vbYesNo + vbQuestion, "Import ASCII") != vbYes)
            return false;
    }
    if (nodes.import)
        fillHalf(master, kNodesSheet, nodes,
                 {gColNodeId, gColNodeEasting, gColNodeNorthing, gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth,
                  gColNodeType},
                 {nodeColumns.begin(), nodeColumns.end()});
    if (pipes.import)
        fillHalf(master, kPipesSheet, pipes, {gColPipeDownId, gColPipeDownInlet, gColPipeUpId, gColPipeRadius, gColPipeType},
                 {pipeColumns.begin(), pipeColumns.end()});
    return true;
}

}  // namespace fluvanta
