#include "network/library/DefinitionEditor.h"

#include <cmath>
#include <optional>

#include "common/TextHelpers.h"
#include "common/document/DocumentFile.h"
#include "common/files/PathHelpers.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/LibraryCommit.h"
#include "network/library/LibraryFileFormat.h"
#include "network/library/LibraryPaths.h"
#include "network/library/LibrarySheets.h"
#include "network/library/LibraryTables.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/FileStamp.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr std::string_view kCrLfDefinitionEditor = "\r\n";
constexpr const char* kLibraryFilter = "Fluvanta Definition Files(*.NDF)|*.NDF|All Files(*.*)|*.*";
constexpr const char* kSaveCaption = "Save Definition Library File";

void fileError(const std::string& text) { ui().msgBox(text, vbInformation, "File error"); }

// The answers of the question before a library file is written over that
// somebody else has saved since it was opened.
enum ReplaceAnswer { kReplaceAnyway = 0, kReplaceUnderAnotherName = 1, kReplaceCancel = 2 };

int askBeforeReplacing(const std::string& path) {
    ButtonBoxRequest r;
    r.title = "File Changed Since Opened";
    r.prompt = FileNameFromPath(path) +
               " has been changed since this library was opened from it or last saved to it: another copy of the "
               "program, or somebody else, has saved it. Saving now replaces what they saved with this library." +
               std::string(kCrLfDefinitionEditor) + std::string(kCrLfDefinitionEditor) +
               "Save anyway, save this library under another name, or cancel?";
    r.captions = {"Save &Anyway", "Save &As...", "Cancel"};
    r.defaultIndex = kReplaceUnderAnotherName;
    r.cancelIndex = kReplaceCancel;
    return ui().buttonBox(r);
}

// The library text the sheets and the depth make, without the column widths.
std::string sheetsText(const Grid& g, std::string_view depth) {
    std::string text = LibraryFileText(g, depth);
    const std::size_t widths = text.rfind("[ColWidths]");
    if (widths != std::string::npos) text.resize(widths);
    return text;
}

// Whether the first bytes of a file look like a binary file rather than text.
bool looksBinary(const std::string& bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 4096);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 32 && c != '\r' && c != '\n' && c != '\t' && c != '\f') return true;
    }
    return false;
}

// The colour of a colour cell's text: its leading number rounded to a whole
// number (halves to even); nullopt when it does not fit a colour.
std::optional<std::int32_t> colourOfText(std::string_view text) {
    try {
        return CLng(Val(text));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The wide-trench depth box once a library file is opened: the file's depth
// as its leading number when it has one other than 0, else as it stood.
std::string depthAfterOpening(const std::string& working, const std::string& shown) {
    const std::string depth = ProfileString(working, "Library", "wide trench", "Not Found");
    double value = 0;
    try {
        value = LeadingNumber(depth);
    } catch (const RuntimeError&) {
    }
    if (!depth.empty() && UCase(depth) != "NOT FOUND" && value != 0) return CStr(value);
    return shown;
}

// What the user is told of a library file that is not whole (`first`: its
// first line).
std::string notWholeText(LibraryFileFault fault, const std::string& fName, const std::string& first) {
    const std::string notTaken =
        " It has not been taken as a whole library, and the file has not been changed.";
    switch (fault) {
        case LibraryFileFault::Empty:
            return "The library file '" + fName + "' is empty: it holds no definitions.";
        case LibraryFileFault::UnknownVersion:
            return "'" + fName + "' could not be read: its first line is '" + first +
                   "', and this program reads definitions libraries of versions 1.0 to 2.1. Nothing has been "
                   "loaded and the file has not been changed.";
        case LibraryFileFault::NoSection:
            // Not even an empty library: that has its four sections. Put in
            // use, it would leave no node or pipe type to look up.
            return "The library file '" + fName +
                   "' holds no definitions section: it has been cut short, or is no definitions library. It has "
                   "not been loaded, and the file has not been changed.";
        case LibraryFileFault::EndsInsideARow:
            return "'" + fName +
                   "' ends in the middle of a definition: the file has been cut short, and the definition it ends "
                   "with has lost the values after the cut." + notTaken;
        case LibraryFileFault::HoldsNul:
            // Blocks of NUL bytes are what a disc leaves where a file's data
            // never reached it (a crash while it was written): the line they
            // stand in is read only up to them, so its definition has lost
            // the values after them.
            return "'" + fName +
                   "' holds NUL characters, which no definitions library holds: the file is damaged, and a "
                   "definition on a damaged line has lost its values." + notTaken;
        case LibraryFileFault::EndsBeforeItsSlabs:
            // Every definition after the cut is lost, and whole sheets with them.
            return "'" + fName +
                   "' ends before its slabs section: the file has been cut short, and has lost the definitions "
                   "after the cut." + notTaken;
        case LibraryFileFault::EndsInsideItsDepth:
            // The depth decides where the wide trench is used: a cut one is a
            // wrong number in every design that takes the library.
            return "'" + fName +
                   "' ends before its wide trench depth is whole: the file has been cut short, and the depth is "
                   "missing or has lost figures." + notTaken;
        case LibraryFileFault::None:
        case LibraryFileFault::Headerless:
            break;
    }
    return {};
}

// The records of a library file that a hidden editor would put in use
// without a word: read and checked by the editor's own reader and checks,
// into the plain tables rather than the editor's sheets, which have cell
// types, lists and widths to set up that nobody sees. A file the editor
// would tell the user about (one it cannot read whole, an older workbook, a
// row it cannot read, a Name missing or shared, a combo left at
// "select...", a depth that is no number) gives nullopt: the editor then
// reads it and tells.
std::optional<LibraryRecords> ordinaryLibraryRecords(const std::string& path, const std::string& projectFolder) {
    const std::string full = HasFolderPart(path) ? path : AddBackslash(projectFolder) + path;
    const std::string working = LibraryWorkingPath(full, projectFolder);
    if (!FileExists(working)) return std::nullopt;
    const std::shared_ptr<const IniDocument> file = ProfileFileOnDisc(working);
    if (!file) return std::nullopt;
    const std::vector<std::string> lines = SplitLines(file->bytes());
    if (FirstLibraryFileFault(file->bytes(), lines) != LibraryFileFault::None) return std::nullopt;
    const std::optional<LibraryLayout> layout = LibraryLayoutForVersion(LibraryVersionNumber(lines.front()));
    LibraryTables tables;
    if (!Trim(LoadLibraryLines(tables, lines, *layout)).empty()) return std::nullopt;
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet)
        if (!LibrarySheetNamesPass(tables, sheet)) return std::nullopt;
    if (!LibraryDataProblems(tables).empty()) return std::nullopt;
    if (!TryParseNumber(depthAfterOpening(working, std::string(kDefaultTrenchDepthText)))) return std::nullopt;
    return LibraryRecordsFromSheets(tables);
}

}  // namespace

DefinitionEditor::DefinitionEditor() : drainGrid(kLibrarySheetCount) { wireGridEvents(); }

// ---------------------------------------------------------------------------
// Window

void DefinitionEditor::Form_Load() {
    resizeSuspended = true;
    // A library to open is read into sheets that OpenLibraryFile clears and
    // prepares itself; only an editor without one starts from these.
    const std::string path = fileToLoad_;
    const bool opening = !path.empty() && FileExists(LibraryWorkingPath(path, projectFolder));
    if (!opening) PrepareLibrarySheets(drainGrid);

    // Leave at least 200 twips below the Trench Type frame, growing the
    // frame in steps of 100.
    DefinitionEditorLayout& L = layout;
    L.trenchTop = L.gridTop + L.gridHeight + 200;
    while (L.frameTop + L.frameHeight < L.trenchTop + L.trenchHeight + 200) L.frameHeight += 100;
    layoutButtons();
    L.windowHeight = std::round(L.frameTop + L.frameHeight) + 1000;

    if (opening) {
        std::string p = path;
        OpenLibraryFile(p);
    } else {
        for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
            drainGrid.setMaxRows(sheet, kLibraryEmptyRows);
            SetComboLists(drainGrid, 1, kLibraryEmptyRows, sheet);
        }
        // Nothing was read: a hidden editor has nothing to put in use.
        lastLoadOk_ = false;
    }
    drainGrid.setActiveSheet(kSheetNodes);
    drainGrid.pointers().sheet = kSheetNodes;

    menus.saveEnabled = menus.saveAsEnabled = true;
    menus.addColumnEnabled = menus.deleteColumnEnabled = menus.renameColumnEnabled = false;
    menus.freezeChecked = drainGrid.colsFrozen(kSheetNodes) > 0;
    notifyMenus();
    rememberSavedText();
}

void DefinitionEditor::Form_Activate() { resizeSuspended = false; }

void DefinitionEditor::layoutButtons() {
    layout.buttonTop = layout.trenchTop + layout.trenchHeight / 2;
}

void DefinitionEditor::Form_Resize(double clientWidth, double clientHeight, bool minimised) {
    if (minimised || resizeSuspended) return;
    DefinitionEditorLayout& L = layout;
    L.frameHeight = std::abs(clientHeight - L.frameTop - 200);
    L.gridHeight = std::abs(L.frameHeight - L.gridTop - L.trenchHeight - 400);
    L.trenchTop = L.gridTop + L.gridHeight + 200;
    layoutButtons();
    L.frameWidth = clientWidth - 200;
    L.gridWidth = L.frameWidth - 2 * L.gridLeft;
    if (translate_) L.oldHeight = std::abs(L.frameHeight - L.oldTop);
}

void DefinitionEditor::hide() {
    visible = false;
    if (hideWindow) hideWindow();
}

void DefinitionEditor::notifyMenus() {
    if (menusChanged) menusChanged();
}

bool DefinitionEditor::FinishButton_Click() {
    if (visible) saveToFile_ = true;
    // A hidden editor whose file could not be read must not replace the
    // library in use with empty sheets.
    if (!visible && !lastLoadOk_) return false;

    BusyCursor busy;
    static const char* const prefixes[] = {"Nodes tab: ", "Pipes tab: ", "Covers tab: ", "Slabs tab: "};
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        std::string message;
        if (!CheckSheetNames(sheet, message)) {
            busy.release();
            ui().msgBox(prefixes[sheet - 1] + message, vbInformation + vbOKCancel, "Data Errors");
            return false;
        }
    }
    if (!CheckLibraryData()) return false;
    // The depth is saved as typed and read back by its leading number: a
    // depth that is no number would come back as 0, and no trench would be
    // wide again.
    if (!TryParseNumber(depthBox)) {
        busy.release();
        ui().msgBox("Wide trench depth must be numeric", vbOKOnly + vbExclamation, "Data Errors");
        return false;
    }

    if (saveToFile_) {
        std::string file = currentFile_;
        if (file.empty()) {
            file = SaveFileAs("NDF", "", kLibraryFilter, false, 0, projectFolder, kSaveCaption);
            if (file.empty()) return false;
        }
        // A library that could not be saved is not put in use: the user has
        // been told, and can save it elsewhere.
        if (!SaveLibraryAs(file)) return false;
    }

    LibraryRecords records = LibraryRecordsFromSheets(drainGrid);
    ReplaceDefinitionCollections(std::move(records.manholes), std::move(records.pipes), std::move(records.covers),
                                 std::move(records.slabs));
    busy.release();
    ok_ = true;
    hide();
    return true;
}

bool DefinitionEditor::hasUnsavedChanges() const { return sheetsText(drainGrid, depthBox) != savedText_; }

void DefinitionEditor::rememberSavedText() {
    if (tracksChanges_) savedText_ = sheetsText(drainGrid, depthBox);
}

bool DefinitionEditor::QueryClose() {
    if (hasUnsavedChanges()) {
        const int answer = ui().msgBox("The library has changes that have not been saved.  Do you want to save them?",
                                       vbYesNoCancel + vbExclamation, "Nodes and Pipes Library Editor");
        if (answer == vbYes) return FinishButton_Click();
        if (answer != vbNo) return false;
    }
    CancelButton_Click();
    return true;
}

void DefinitionEditor::recordFile(const std::string& workingPath, std::string_view bytes) {
    if (!tracksChanges_) return;
    recordedPath_ = workingPath;
    recordedSize_ = static_cast<std::int64_t>(bytes.size());
    recordedHash_ = HashOfBytes(bytes);
}

bool DefinitionEditor::changedSinceRecorded(const std::string& workingPath) const {
    if (recordedPath_.empty() || !SameFilePath(workingPath, recordedPath_)) return false;
    std::string bytes;
    try {
        // A file that has gone since replaces nothing of anybody's.
        if (!ReadFileBytes(workingPath, bytes)) return false;
    } catch (const RuntimeError&) {
        return false;  // the write says why it cannot be made
    }
    return static_cast<std::int64_t>(bytes.size()) != recordedSize_ || HashOfBytes(bytes) != recordedHash_;
}

void DefinitionEditor::CancelButton_Click() {
    oldFile_.clear();
    translate_ = false;
    ok_ = false;
    hide();
}

// ---------------------------------------------------------------------------
// Library file

void DefinitionEditor::setCurrentFile(const std::string& path) {
    currentFile_ = path;
    fileLabel = LibraryFileCaption(path);
}

void DefinitionEditor::ClearLibrary() {
    setCurrentFile({});
    ClearLibrarySheets(drainGrid);
}

bool DefinitionEditor::SaveLibraryFile(const std::string& path) {
    if (path.empty()) {
        fileError("Problems with filename path '" + path + "'. ");
        return false;
    }
    const std::string text = LibraryFileText(drainGrid, depthBox);
    const std::string working = LibraryWorkingPath(path, projectFolder);
    try {
        WriteFileAtomic(working, text);
    } catch (const RuntimeError& e) {
        fileError("The library could not be saved to '" + path + "': " + e.description() +
                  ". The file on disc has not been changed.");
        return false;
    }
    savedFiles_.push_back(working);
    recordFile(working, text);
    rememberSavedText();
    drainGrid.pointers().sheet = kSheetSlabs;
    return true;
}

bool DefinitionEditor::SaveLibraryAs(std::string& path) {
    const int shown = drainGrid.activeSheet();
    const std::int32_t col = drainGrid.activeCol(), row = drainGrid.activeRow();
    if (path.empty()) {
        path = SaveFileAs("NDF", "", kLibraryFilter, false, 0, projectFolder, kSaveCaption);
        if (path.empty()) return false;
    }
    // Somebody else's save into the file since this editor read or wrote it
    // is not replaced unasked.
    while (changedSinceRecorded(LibraryWorkingPath(path, projectFolder))) {
        const int answer = askBeforeReplacing(path);
        if (answer == kReplaceAnyway) break;
        if (answer != kReplaceUnderAnotherName) return false;
        path = SaveFileAs("NDF", "", kLibraryFilter, false, 0, projectFolder, kSaveCaption);
        if (path.empty()) return false;
    }
    // The writer puts the depth into "[Library]" itself, so the key needs no
    // second write.
    const bool written = SaveLibraryFile(path);
    if (written) setCurrentFile(path);
    drainGrid.setActiveSheet(shown);
    drainGrid.pointers().sheet = shown;
    drainGrid.setActiveCell(shown, col, row);
    return written;
}

void DefinitionEditor::OpenLibraryFile(std::string& path) {
    if (path.empty()) {
        path = OpenFile("NDF", projectFolder, "File Open", "");
        if (path.empty()) return;
    }
    ClearLibrary();
    SetComboLists(drainGrid, 0, 0, 0);
    setCurrentFile(path);
    std::string full = path;
    if (!HasFolderPart(path)) full = AddBackslash(projectFolder) + path;
    fileLabel = LibraryFileCaption(full);

    const std::string working = LibraryWorkingPath(full, projectFolder);
    if (FileExists(working)) {
        lastLoadOk_ = true;
        LoadLibraryFile(full);
        depthBox = depthAfterOpening(working, depthBox);
        if (!lastLoadOk_) {
            // Nothing could be read, or not the whole file: keep no current
            // file, so that a save asks for a name instead of writing over
            // the file that was not read.
            setCurrentFile({});
            recordedPath_.clear();
        } else if (const auto read = ProfileFileOnDisc(working)) {
            recordFile(working, read->bytes());
        }
    } else {
        lastLoadOk_ = false;
        recordedPath_.clear();
    }
    drainGrid.setActiveSheet(kSheetNodes);
    drainGrid.pointers().sheet = kSheetNodes;
    drainGrid.setActiveCell(kSheetNodes, 1, 1);
    rememberSavedText();
}

bool DefinitionEditor::LoadLibraryFile(const std::string& fName) {
    const std::string locateError = "Problems locating file to load or reading '" + fName + "'. ";
    const std::string working = fName.empty() ? std::string() : LibraryWorkingPath(fName, projectFolder);
    if (fName.empty() || !FileExists(working)) {
        lastLoadOk_ = false;
        fileError(locateError);
        return false;
    }
    // Read through the settings files' shared copy: the column widths below,
    // and the wide-trench depth read once the library is loaded, then find
    // the file parsed already.
    const std::shared_ptr<const IniDocument> file = ProfileFileOnDisc(working);
    if (!file) {
        lastLoadOk_ = false;
        fileError(locateError);
        return false;
    }
    const std::vector<std::string> lines = SplitLines(file->bytes());
    const LibraryFileFault fault = FirstLibraryFileFault(file->bytes(), lines);
    if (fault == LibraryFileFault::Headerless) {
        setOldFile(fName);
        DoNdfTranslate();
        return false;
    }
    // A file cut short or damaged further on is still read, so that what it
    // holds is shown; it is not taken as a whole library all the same (a
    // hidden editor puts nothing in use, and a save asks for a name rather
    // than write the cut file over the file on disc).
    std::string errors;
    if (fault == LibraryFileFault::None || LibraryFileFaultLeavesRowsToRead(fault)) {
        const LibraryLayout layout = *LibraryLayoutForVersion(LibraryVersionNumber(lines.front()));
        errors = LoadLibraryLines(drainGrid, lines, layout);
        if (layout == LibraryLayout::Ver2_1) LoadLibraryColumnWidths(drainGrid, *file);
    }
    if (fault != LibraryFileFault::None) {
        lastLoadOk_ = false;
        fileError(notWholeText(fault, fName, lines.empty() ? std::string() : lines.front()));
        return false;
    }
    if (!Trim(errors).empty()) {
        ui().msgBox(errors, vbInformation, "Processing error");
        return false;
    }
    return true;
}

// Libraries of the earliest releases have no version line: they are
// workbooks saved by the grid control of those releases in its own
// undocumented file format. They cannot be read here; the user is told, the
// library is not loaded (a hidden editor then keeps the library in use) and
// the file is never written over.
void DefinitionEditor::DoNdfTranslate() {
    lastLoadOk_ = false;
    setCurrentFile({});
    std::string bytes;
    try {
        ReadFileBytes(LibraryWorkingPath(oldFile_, projectFolder), bytes);
    } catch (const RuntimeError&) {
    }
    std::string text;
    if (looksBinary(bytes)) {
        text = "'" + oldFile_ +
               "' is a library saved by an early release as a workbook of its grid control. That file "
               "format cannot be read here, so the library has not been loaded, and the file has not been "
               "changed.";
        text += kCrLfDefinitionEditor;
        text += "Open and save it once with that release to convert it to a current definitions library.";
    } else {
        text = "'" + oldFile_ +
               "' does not begin with a definitions library version line (\"Pvx definitions file "
               "version ...\"), so it is not a library this program can read. It has not been loaded, and "
               "the file has not been changed.";
    }
    ui().msgBox(text, vbExclamation, "File error");
}

bool DefinitionEditor::CheckSheetNames(int sheet, std::string& message) {
    return fluvanta::CheckSheetNames(drainGrid, sheet, message);
}

bool DefinitionEditor::CheckLibraryData() { return fluvanta::CheckLibraryData(drainGrid); }

// ---------------------------------------------------------------------------
// Grid events

void DefinitionEditor::wireGridEvents() {
    GridEvents& ev = drainGrid.events();
    ev.click = [this](std::int32_t c, std::int32_t r) { onClick(c, r); };
    ev.dblClick = [this](std::int32_t c, std::int32_t r) { onDblClick(c, r); };
    ev.editMode = [this](std::int32_t c, std::int32_t r, int mode, bool) { onEditMode(c, r, mode); };
    ev.keyDown = [this](int& key, int) { onKeyDown(key); };
    ev.keyPress = [this](int& key) { onKeyPress(key); };
    ev.leaveCell = [this](std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool&) { onLeaveCell(); };
    ev.sheetChanged = [this](int, int) { onSheetChanged(); };
}

// A click on a column heading sorts the sheet by that column; a second click
// reverses the order.
void DefinitionEditor::onClick(std::int32_t col, std::int32_t row) {
    if (row > 0 || col < 1) return;
    const int sheet = drainGrid.activeSheet();
    SortKey key = drainGrid.sortKey(sheet, 1);
    key.order = key.order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    key.col = col;
    drainGrid.setSortKey(sheet, 1, key);
    drainGrid.sortRows(sheet, CellRange::all(), {key});
}

void DefinitionEditor::onDblClick(std::int32_t col, std::int32_t row) {
    const int sheet = drainGrid.activeSheet();
    if (row < 1 || !IsLibraryColourColumn(sheet, col)) return;
    drainGrid.setActiveCell(sheet, col, row);
    const std::int32_t back = drainGrid.backColor(sheet, col, row);
    const std::int32_t preset = back == 1 ? 0 : back;
    if (!chooseColour) return;
    std::optional<std::int32_t> chosen = chooseColour(preset);
    if (!chosen) return;
    SetColourCell(drainGrid, sheet, col, row, *chosen == 0 ? 1 : *chosen);
}

void DefinitionEditor::onEditMode(std::int32_t col, std::int32_t row, int mode) {
    const int sheet = drainGrid.activeSheet();
    if (mode != 0 || !IsLibraryColourColumn(sheet, col)) return;
    if (!IsNumeric(drainGrid.text(sheet, col, row))) drainGrid.setText(sheet, col, row, "");
}

void DefinitionEditor::onKeyDown(int& keyCode) {
    const int sheet = drainGrid.activeSheet();
    if (keyCode == 40) {
        const std::int32_t rows = drainGrid.maxRows(sheet);
        if (drainGrid.activeRow() == rows) {
            drainGrid.setMaxRows(sheet, rows + 1);
            InitNewRow(drainGrid, sheet, rows + 1);
        }
    } else if (keyCode == 46 && !drainGrid.editMode()) {
        // While a cell is typed into, Delete takes out a character of it.
        drainGrid.setText(sheet, drainGrid.activeCol(), drainGrid.activeRow(), "");
    }
}

void DefinitionEditor::onKeyPress(int& keyAscii) {
    if (keyAscii == 13) drainGrid.setArrowsExitEditMode(!drainGrid.editMode());
}

void DefinitionEditor::onLeaveCell() {
    if (!drainGrid.editMode()) drainGrid.setArrowsExitEditMode(true);
}

void DefinitionEditor::onSheetChanged() {
    const int sheet = drainGrid.activeSheet();
    drainGrid.pointers().sheet = sheet;
    const bool pipes = sheet == kSheetPipes;
    menus.addColumnEnabled = menus.deleteColumnEnabled = menus.renameColumnEnabled = pipes;
    menus.freezeChecked = drainGrid.colsFrozen(sheet) > 0;
    notifyMenus();
}

// ---------------------------------------------------------------------------
// Clipboard

std::string DefinitionEditor::clipboard() const { return readClipboard ? readClipboard() : clipboardText; }

void DefinitionEditor::setClipboard(const std::string& text) {
    if (writeClipboard) writeClipboard(text);
    else clipboardText = text;
}

std::int32_t DefinitionEditor::pasteClipboard() {
    const std::string text = clipboard();
    if (text.empty()) return 0;
    const GridPointers saved = drainGrid.pointers();
    const int sheet = drainGrid.activeSheet();
    const std::int32_t col = drainGrid.activeCol(), row = drainGrid.activeRow();
    std::int32_t lines = 0, cols = 0;
    Grid::clipboardBlockSize(text, lines, cols);
    if (lines < 1) lines = 1;
    const std::int32_t last = row + lines - 1;
    drainGrid.setReDraw(false);
    if (drainGrid.maxRows(sheet) < last) drainGrid.setMaxRows(sheet, last);
    drainGrid.setCellType(sheet, CellRange::rows(row, last), CellType::Edit);
    drainGrid.pasteText(sheet, col, row, text);
    drainGrid.setReDraw(true);
    drainGrid.setPointers(saved);
    return last;
}

void DefinitionEditor::recolourAndFormatRow(int sheet, std::int32_t row) {
    if (sheet == kSheetNodes || sheet == kSheetPipes) {
        const std::int32_t col = sheet == kSheetNodes ? colMhColour : colPipeColour;
        const CellView text = drainGrid.text(sheet, col, row);
        if (!text.empty()) {
            if (auto colour = colourOfText(text)) {
                drainGrid.setBackColor(sheet, CellRange::cell(col, row), *colour);
                drainGrid.setForeColor(sheet, CellRange::cell(col, row), *colour);
            }
        }
    }
    FormatLibraryRow(drainGrid, sheet, row);
}

// After a paste through the keyboard every used row is made valid again:
// colours follow their texts, a check box reads 0 or 1, and a combo cell
// holds an item of its list or the prompt.
void DefinitionEditor::pasteFixUps(int sheet) {
    const std::int32_t last = drainGrid.dataRowCnt(sheet);
    const int comboCol = LibraryComboColumn(sheet);
    const std::string& list = LibraryComboList(sheet);
    drainGrid.setReDraw(false);
    for (std::int32_t r = 1; r <= last; ++r) {
        if (sheet == kSheetNodes || sheet == kSheetPipes) {
            const std::int32_t col = sheet == kSheetNodes ? colMhColour : colPipeColour;
            if (auto colour = colourOfText(drainGrid.text(sheet, col, r))) {
                drainGrid.setBackColor(sheet, CellRange::cell(col, r), *colour);
                drainGrid.setForeColor(sheet, CellRange::cell(col, r), *colour);
            }
        }
        if (sheet == kSheetNodes) {
            double v = 0;
            try {
                v = LeadingNumber(drainGrid.text(sheet, colMhMeasureToCenter, r));
            } catch (const RuntimeError&) {
                v = 2;
            }
            if (v != 0 && v != 1) drainGrid.setText(sheet, colMhMeasureToCenter, r, "0");
        }
        if (comboCol > 0) {
            const CellView t = drainGrid.text(sheet, comboCol, r);
            if (IsNumeric(t) || !IsComboListItem(list, t)) drainGrid.setText(sheet, comboCol, r, kSelectPrompt);
        }
        FormatLibraryRow(drainGrid, sheet, r);
    }
    drainGrid.setReDraw(true);
}

void DefinitionEditor::Form_KeyPress(int keyAscii) {
    const int sheet = drainGrid.activeSheet();
    switch (keyAscii) {
        case 3:
            if (gridHasFocus) setClipboard(drainGrid.copyText(sheet, drainGrid.selection(sheet)));
            break;
        case 24:
            if (gridHasFocus) {
                const GridPointers saved = drainGrid.pointers();
                const CellRange sel = drainGrid.selection(sheet);
                setClipboard(drainGrid.copyText(sheet, sel));
                drainGrid.clearRange(sheet, sel, true);
                drainGrid.setPointers(saved);
            }
            break;
        case 22: {
            BusyCursor busy;
            if (gridHasFocus) {
                pasteClipboard();
                pasteFixUps(sheet);
            }
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------

bool PutLibraryInUse(const std::string& path, const std::string& projectFolder) {
    if (path.empty() || !FileExists(LibraryWorkingPath(path, projectFolder))) return false;
    if (std::optional<LibraryRecords> records = ordinaryLibraryRecords(path, projectFolder)) {
        ReplaceDefinitionCollections(std::move(records->manholes), std::move(records->pipes),
                                     std::move(records->covers), std::move(records->slabs));
        return true;
    }
    DefinitionEditor editor;
    editor.projectFolder = projectFolder;
    editor.setLibraryFile(path);
    editor.setSaveToFile(false);
    // Nobody edits in this editor: what it loads goes straight in use, and
    // the program starts without building the library's text twice over.
    editor.setTracksChanges(false);
    editor.Form_Load();
    return editor.DoFinish();
}

double ReadWideTrenchDepth(const std::string& path) {
    const std::string v = ProfileString(ResolvePath(path), "library", "wide trench", "Not Found");
    if (v.empty() || EqualsNoCase(v, "Not Found")) return 1.0;
    return TryVal(v).value_or(1.0);
}

}  // namespace fluvanta
