#include "exchange/imports/AsciiImportWizard.h"

#include <algorithm>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "network/support/SupportHelpers.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

std::string ColumnLetters(std::int32_t col) { return GetColumnLetters(col); }

float StepFontSize(float current, bool larger) {
    if (larger) return current + 2 < 23 ? current + 2 : current;
    return current - 2 > 3 ? current - 2 : current;
}

void StepSampleGridFont(Grid& g, bool larger) {
    BusyCursor busy;
    const CellFormat f = g.format(1, 1, 1);
    const float size = StepFontSize(f.fontSize, larger);
    if (size == f.fontSize) return;
    g.setFont(1, CellRange::block(1, 1, std::max(1, g.dataColCnt(1)), std::max(1, g.dataRowCnt(1))), f.fontName,
              size);
}

void LetterSampleColumns(Grid& g) {
    for (std::int32_t c = 1; c <= g.maxCols(1); ++c) g.setText(1, c, grid::kTitleRow, GetColumnLetters(c));
}

ChosenRows ChosenSampleRows(std::int32_t startRow, std::int32_t stopRow, std::int32_t sampleRows) {
    ChosenRows rows;
    rows.first = std::max<std::int32_t>(1, startRow);
    const std::int32_t last = std::min(stopRow, sampleRows);
    rows.count = last >= rows.first ? last - rows.first + 1 : 0;
    return rows;
}

namespace {
bool KnownMode(int type) { return type == 1 || type == 2; }
}  // namespace

static_assert(kWizardMaxColumns == workbook_limits::kMaxCols && kWizardMaxColumns <= kMaxColumnLetters,
              "the parse keeps to a sheet's columns, each of which has its letters");

std::string TooManyColumnsMessage(const std::string& file, std::int32_t lineNumber) {
    const std::string limit = std::to_string(kWizardMaxColumns);
    return "Line " + std::to_string(lineNumber) + " of " + file + " holds more than " + limit +
           " columns.  Only the first " + limit + " columns of such lines are read.  Check the delimiter.";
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
    text = TextOfFileBytes(std::move(text));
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
    std::string text;
    try {
        ReadFileBytes(ResolvePath(currentFile), text);
    } catch (const RuntimeError&) {
        return;  // an unreadable file parses to nothing
    }
    // A file saved as UTF-8 is read in the program's character set: its
    // first field does not begin with the byte order mark.
    text = TextOfFileBytes(std::move(text));
    int skipped = 0;
    std::int32_t row = 0;
    bool told = false;
    std::int32_t lineNumber = 0;
    LineCursor lines(text);
    for (std::string_view line; lines.next(line);) {
        ++lineNumber;
        if (line.empty()) continue;
        bool cut = false;
        const std::vector<std::string> fields = SplitFieldsList(
            line, delimiter, true, !qualifier.empty(), qualifier.empty() ? "\"" : qualifier, kWizardMaxColumns, cut);
        if (cut && !told) {
            told = true;
            ui().msgBox(TooManyColumnsMessage(currentFile, lineNumber), vbExclamation + vbOKOnly, "Import ASCII Error");
        }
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
    LetterSampleColumns(g);
}

std::string AsciiImportWizard::title() const {
    if (type_ == 1) return "Import ASCII Wizard - Step " + std::to_string(wizardStep) + " of 3";
    if (type_ == 2) return "Import Excel Wizard";
    return "Import ASCII File";
}

bool AsciiImportWizard::chooseFile() {
    if (!KnownMode(type_)) return false;
    BusyCursor busy;
    std::string& folder = gAsciiImportFolder;
    const bool keep = !folder.empty();
    const std::string start = keep ? folder : AddBackslash(gProjectFolder);
    const std::string path = type_ == 1 ? Open_File_DLL("All Files (*.*)|*.*", start, "File Import - ASCII", "", keep)
                                        : Open_File_DLL("Excel Files (*.xls *.xlsx)|*.xls *.xlsx", start,
                                                        "File Import - Excel", "", keep);
    if (path.empty()) return false;
    takeFile(path);
    return true;
}

void AsciiImportWizard::takeFile(const std::string& path) {
    if (!KnownMode(type_) || path.empty()) return;
    currentFile = path;
    gAsciiImportFolder = path.substr(0, path.size() - FileNameFromPath(path).size());
    if (type_ == 1) {
        nextEnabled = true;
        sample = readSample(path);
    } else {
        loadOk = true;
        excelLoad();
    }
}

void AsciiImportWizard::excelLoad() {
    if (type_ != 2) return;
    BusyCursor busy;
    backEnabled = finishEnabled = true;
    nextEnabled = false;
    page = WizardPage::None;
    loadOk = toMapping();
    if (loadOk)
        page = WizardPage::Mapping;
    else
        back();  // the first page again, whichever button started the load
}

void AsciiImportWizard::next() {
    if (type_ == 2) {
        excelLoad();
        return;
    }
    if (type_ != 1) return;
    if (wizardStep == 1) {
        if (!nextEnabled) return;
        wizardStep = 2;
        backEnabled = true;
        finishEnabled = false;
        page = WizardPage::Parse;
        refresh();
    } else if (wizardStep == 2) {
        wizardStep = 3;
        backEnabled = finishEnabled = true;
        nextEnabled = false;
        page = WizardPage::Mapping;
        toMapping();
    }
}

void AsciiImportWizard::back() {
    if (type_ == 2) {
        backEnabled = finishEnabled = false;
        nextEnabled = true;
        page = WizardPage::Locate;
        return;
    }
    if (type_ != 1 || wizardStep <= 1) return;
    --wizardStep;
    if (wizardStep == 2) {
        nextEnabled = backEnabled = true;
        finishEnabled = false;
        page = WizardPage::Parse;  // the parse grid keeps its rows
    } else {
        nextEnabled = true;
        finishEnabled = backEnabled = false;
        page = WizardPage::Locate;
    }
}

bool AsciiImportWizard::finishClicked(Grid* master) {
    if (!KnownMode(type_) || !master) return false;
    if (!finish(*master)) return false;
    gDialogOK = true;
    return true;
}

void AsciiImportWizard::cancel() { gDialogOK = false; }

float AsciiImportWizard::fontSize() const { return source_->format(1, 1, 1).fontSize; }

void AsciiImportWizard::changeFont(bool larger) {
    StepSampleGridFont(*source_, larger);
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
        const WorkbookResult read = readExcelSheet(s, 1, file, WorkbookSheetRef{});
        if (!read.ok) {
            ui().msgBox(read.message, vbExclamation, "File Import Error");
            return false;
        }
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
    LetterSampleColumns(s);
    nodes.startRow = 1;
    nodes.stopRow = s.dataRowCnt(1);
    pipes.startRow = pipes.stopRow = 0;
    nodeColumns.fill(0);
    pipeColumns.fill(0);
    return true;
}

void AsciiImportWizard::fillHalf(Grid& master, int sheet, const WizardHalf& half,
                                 const std::vector<std::int32_t>& targets, const std::vector<std::int32_t>& sources) {
    const ChosenRows rows = ChosenSampleRows(half.startRow, half.stopRow, sourceRows());
    const std::int32_t first = rows.first, n = rows.count;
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
    // A half that would replace its sheet with no row of the file (its stop
    // row above its start row, or beyond the file) would only empty it.
    const auto emptyReplace = [&](const WizardHalf& h) {
        return h.import && !h.append && ChosenSampleRows(h.startRow, h.stopRow, sourceRows()).count == 0;
    };
    if (emptyReplace(nodes) || emptyReplace(pipes)) {
        ui().msgBox("The rows chosen hold no data to import: give a stop row at or below the start row.  The Nodes "
                    "and Pipes sheets were left as they were.",
                    vbExclamation, "Import ASCII");
        return false;
    }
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
