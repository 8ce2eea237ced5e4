#pragma once
// The library editor: its four library sheets, its state and every command
// of the window "Nodes and Pipes Library Editor", as plain logic that the Qt
// form (forms/Pvx_DefinitionEditor) shows and drives, and that tests drive
// headless.
//
// Two uses:
//  - shown: the caller sets setLibraryFile(path), the form calls Form_Load()
//    and shows itself; after it closes the caller reads ok(), libraryFile()
//    and depthBox;
//  - hidden (putting a library in use): PutLibraryInUse() below, or by hand
//    setLibraryFile(path), setSaveToFile(false), Form_Load(), DoFinish().
//
// Everything shown to or asked of the user goes through ui(). What the
// window owns and logic cannot reach (the colour dialog, the clipboard, the
// help pictures, the input focus) comes in through the hooks below; each has
// a headless default.
//
// Paths: a library named without a folder is taken from projectFolder. New
// paths are kept as the user gave them; stored Windows paths are found
// through ResolvePath.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {

// The wide-trench depth box of a new editor.
inline constexpr std::string_view kDefaultTrenchDepthText = "1.2";

// Enabled and ticked states of the menu items the window changes.
struct DefinitionEditorMenus {
    bool saveEnabled = false;
    bool saveAsEnabled = false;
    bool addColumnEnabled = false;
    bool deleteColumnEnabled = false;
    bool renameColumnEnabled = false;
    bool freezeChecked = false;
};

// Places and sizes of the window's controls, in twips; the design values.
struct DefinitionEditorLayout {
    double windowWidth = 13515, windowHeight = 5460;
    double frameTop = 60, frameLeft = 60, frameWidth = 13395, frameHeight = 4695;
    double gridLeft = 60, gridTop = 780, gridWidth = 13275, gridHeight = 2895;
    double trenchLeft = 60, trenchTop = 3840, trenchWidth = 3375, trenchHeight = 735;
    double finishLeft = 4080, cancelLeft = 5640, buttonTop = 4020, buttonWidth = 975, buttonHeight = 395;
    double oldTop = 360, oldHeight = 4095;
};

// Menu item indexes.
namespace libmenu {
enum File { New = 1, Open = 2, Save = 3, SaveAs = 4 };
enum Edit {
    Clear = 1, Copy = 2, Paste = 3, FillDown = 5, AddRow = 6, DeleteRow = 7,
    AddColumn = 9, DeleteColumn = 10, RenameColumn = 11, FreezeColumn = 13, UnfreezeColumn = 14
};
enum Help { NodeHelp = 1, FeatureHelp = 2, PipeHelp = 3, About = 4 };
}  // namespace libmenu

// Names of the help pictures of Help items 1 to 3.
inline constexpr const char* kLibraryHelpPictures[] = {"HELP_NODELIB", "HELP_FEATURE_P", "HELP_PIPELIB"};

class DefinitionEditor {
public:
    DefinitionEditor();
    DefinitionEditor(const DefinitionEditor&) = delete;
    DefinitionEditor& operator=(const DefinitionEditor&) = delete;

    // ---- the window's controls as state --------------------------------
    Grid drainGrid;
    std::string depthBox{kDefaultTrenchDepthText};  // wide-trench depth (m), as typed
    std::string fileLabel;          // "<name>  at <folder>" of the current file
    bool visible = false;           // shown (modal) rather than hidden
    bool frameVisible = true;       // frameMH
    bool gridHasFocus = true;
    DefinitionEditorMenus menus;
    DefinitionEditorLayout layout;
    bool resizeSuspended = false;

    // ---- the caller's settings ------------------------------------------
    std::string projectFolder;      // start folder of the dialogs; home of bare names

    // ---- hooks to the window ---------------------------------------------
    // The colour dialog, preset with a colour; nullopt when cancelled.
    std::function<std::optional<std::int32_t>(std::int32_t preset)> chooseColour;
    // The clipboard's text (default: a clipboard inside the editor).
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;
    // Shows a help picture by name, modally.
    std::function<void(const std::string& pictureName)> showHelpPicture;
    // Called when the menu states change, and when the window should hide.
    std::function<void()> menusChanged;
    std::function<void()> hideWindow;
    std::function<void()> focusGrid;

    // ---- members used by the callers ---------------------------------
    bool ok() const { return ok_; }
    // The file to open when the window loads.
    void setLibraryFile(std::string path) { fileToLoad_ = std::move(path); }
    // The current file: the library last opened or saved; empty when none.
    const std::string& libraryFile() const { return currentFile_; }
    void setOldFile(std::string path) {
        oldFile_ = std::move(path);
        translate_ = true;
    }
    const std::string& oldFile() const { return oldFile_; }
    void setSaveToFile(bool save) { saveToFile_ = save; }
    // Whether the last open read the file (false after an unreadable file,
    // an unknown version or an old workbook that cannot be converted).
    bool lastLoadSucceeded() const { return lastLoadOk_; }
    // The commit; true when the library was put in use.
    bool DoFinish() { return FinishButton_Click(); }
    // Whether the sheets or the wide-trench depth hold anything other than
    // what the library was last opened with or saved as (for an editor
    // without a file: what it started with). Column widths do not count.
    bool hasUnsavedChanges() const;
    // The library files this editor has written (File > Save, Save As and
    // the save of OK), as their paths on this machine, in the order written.
    const std::vector<std::string>& savedFiles() const { return savedFiles_; }
    // Off for an editor nobody sees (a library put in use straight from its
    // file): it keeps no copy of what it opened to tell changes by.
    void setTracksChanges(bool on) { tracksChanges_ = on; }

    // ---- window procedures ---------------------------------------------
    void Form_Load();
    void Form_Activate();
    // clientWidth/Height in twips.
    void Form_Resize(double clientWidth, double clientHeight, bool minimised);
    bool FinishButton_Click();
    void CancelButton_Click();
    // The window's close box, or Escape: with changes unsaved, asks first.
    // Yes saves and puts the library in use as OK does, No leaves as Cancel
    // does, Cancel keeps the window. True when the window is to close.
    bool QueryClose();
    // Key preview of the window: 3 Ctrl+C, 22 Ctrl+V, 24 Ctrl+X.
    void Form_KeyPress(int keyAscii);

    // ---- library procedures ------------------------------------------
    void ClearLibrary();
    bool SaveLibraryFile(const std::string& path);
    // Asks for a path when empty (the answer comes back in `path`); writes,
    // then makes the file current. False when nothing was written.
    bool SaveLibraryAs(std::string& path);
    // Asks for a file when empty; empties the editor and loads the file.
    void OpenLibraryFile(std::string& path);
    // Reads a file into the (cleared) sheets by its version line. True when
    // no message was shown.
    bool LoadLibraryFile(const std::string& fName);
    bool CheckSheetNames(int sheet, std::string& message);
    bool CheckLibraryData();
    // Old libraries without a version line: see the .cpp.
    void DoNdfTranslate();

    // ---- menus ---------------------------------------------------------
    void Mnu_File_Click(int index);
    void Mnu_Edit_Click(int index);
    void Mnu_Help_Click(int index);

    // The clipboard text of the default clipboard.
    std::string clipboardText;

private:
    void wireGridEvents();
    void onClick(std::int32_t col, std::int32_t row);
    void onDblClick(std::int32_t col, std::int32_t row);
    void onEditMode(std::int32_t col, std::int32_t row, int mode);
    void onKeyDown(int& keyCode);
    void onKeyPress(int& keyAscii);
    void onLeaveCell();
    void onSheetChanged();
    void setCurrentFile(const std::string& path);
    void notifyMenus();
    void hide();
    std::string clipboard() const;
    void setClipboard(const std::string& text);
    // Pastes clipboard text at the active cell as plain text cells; the
    // last row pasted (0 when the clipboard holds no text).
    std::int32_t pasteClipboard();
    void recolourAndFormatRow(int sheet, std::int32_t row);
    void pasteFixUps(int sheet);
    void layoutButtons();

    // The sheets as last opened or saved, to tell unsaved changes.
    void rememberSavedText();
    // The library file as this editor last read it whole or wrote it, so that
    // a save does not write over it unasked once somebody else has saved it.
    void recordFile(const std::string& workingPath, std::string_view bytes);
    bool changedSinceRecorded(const std::string& workingPath) const;

    bool ok_ = false;
    bool saveToFile_ = false;
    bool tracksChanges_ = true;
    std::string savedText_;
    std::string recordedPath_;
    std::int64_t recordedSize_ = -1;
    std::uint64_t recordedHash_ = 0;
    bool translate_ = false;
    bool lastLoadOk_ = true;
    std::string fileToLoad_;
    std::string currentFile_;
    std::string oldFile_;
    std::vector<std::string> savedFiles_;
};

// Puts a library in use as a hidden editor does: opens it and commits it
// (one the editor would commit without a word is read into plain tables
// rather than the editor's sheets, with the same outcome). Returns true only
// when the collections now hold that library; on false the library in use is unchanged (the user has been told
// why), and the caller must not record `path` as the library in use.
// A missing file or an empty path does nothing and answers false.
bool PutLibraryInUse(const std::string& path, const std::string& projectFolder);

// The "wide trench" depth of a library file's "[Library]" section: its
// leading number, or 1.0 when the key is missing or empty.
double ReadWideTrenchDepth(const std::string& path);

}  // namespace fluvanta
