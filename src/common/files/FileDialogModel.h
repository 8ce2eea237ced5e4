#pragma once
// Pvx_FileOpen's logic: the program's own dialog for choosing a file to open
// or a name to save under. The Qt form (common/files/forms) shows this
// state and forwards every event to the members below; it holds no state of
// its own that the callers rely on, so a form built anew for each showing
// over the same FileDialogModel behaves as the one hidden form did.
//
// Calling protocol (the wrappers of FileDialogWrappers.h follow it):
//   1. construct (= load the dialog: stored state read, open mode, the
//      project folder as initial folder, the single type "All Files (*.*)")
//   2. setSaveMode; 3. setCaption; 4. FileTypes(filter) or setTypeList(...)
//   5. setFilePath and/or setFileName (the last written decides the folder)
//   6. show modally (ShowFileDialogModal, FileDialogRequest.h)
//   7. when OK_Pressed(), read fileName(); 8. destroy, or setTxtFileName and
//      show again.
//
// Paths: folders are Linux paths; the list reports them without a final "/"
// (except "/"). Typed and preset texts may be stored Windows paths.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/files/FileDialogSettings.h"
#include "common/files/FileList.h"
#include "common/files/HistoryPanel.h"
#include "common/files/Thumbnails.h"

namespace fluvanta {

class Grid;

// Where the window stands and how large it is, in twips. Unset values keep
// the designed size, centred over the owner.
struct FileDialogGeometry {
    std::optional<double> left, top, height, width;
};

class FileDialogModel {
public:
    // Loads the dialog. `list` is the file list to drive; null uses a
    // DirectoryFileList. Reads the stored state (FileDialogSettings.h).
    explicit FileDialogModel(std::unique_ptr<FileList> list = nullptr);
    ~FileDialogModel();
    FileDialogModel(const FileDialogModel&) = delete;
    FileDialogModel& operator=(const FileDialogModel&) = delete;

    // ---- public members the callers use ---------------------------------

    // Save mode (true) or open mode. Writing sets the button caption ("Save"
    // / "Open") and the window caption ("Save File" / "Open File").
    bool Set_Mode_As_Save_File() const { return saveMode_; }
    void setSaveMode(bool save);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption) { caption_ = caption; }

    // Replaces the types from a filter text and selects the first one; hides
    // the preview button.
    void FileTypes(const std::string& filter);
    // Fills the type list directly (cboFileTypes.Clear/AddItem/ListIndex) and
    // selects `index` (0-based); the preview button keeps its visibility.
    void setTypeList(const std::vector<std::string>& names, int index);
    const std::vector<std::string>& typeNames() const { return typeNames_; }
    int typeIndex() const { return typeIndex_; }  // -1 when none
    std::string typeName() const;
    // The Click of the type list: selects the type, sets the list's mask, and
    // moves a survey type's list to the project's sub-folder.
    void selectType(int index);
    // The mask of the chosen type ("*.*" when none).
    std::string TypeMask() const;

    // The chosen file: the name box resolved against the list's folder; ""
    // when nothing usable is typed.
    std::string fileName() const;
    // Presets the folder and the name box from a name or a path ("" does
    // nothing): a path shows its folder, a bare name the project folder.
    void setFileName(const std::string& nameOrPath);
    // The folder the list shows / the start folder.
    std::string filePath() const;
    void setFilePath(const std::string& folder);

    bool OK_Pressed() const { return okPressed_; }

    // The name box (txtFileName). Writing runs its Change rule.
    const std::string& txtFileName() const { return txtFileName_; }
    void setTxtFileName(const std::string& text);

    // ---- what the form shows -----------------------------------------------

    FileList& list() { return *list_; }
    const FileList& list() const { return *list_; }
    const std::string& okButtonCaption() const { return okCaption_; }
    bool okEnabled() const { return okEnabled_; }
    bool backEnabled() const { return backEnabled_; }
    // The status bar line ("Path: " ...).
    const std::string& statusText() const { return statusText_; }
    // The preview button "showimage": visible, pressed.
    bool showImageVisible() const { return showImageVisible_; }
    bool showImagePressed() const { return showImagePressed_; }
    void setShowImagePressed(bool pressed) { showImagePressed_ = pressed; }
    // The places group open (1 "Windows", 2 "Kyr", 3 "Recent Folders", 4
    // "Custom"); the form reports the user's choice.
    int placesGroup() const { return placesGroup_; }
    void setPlacesGroup(int group) { placesGroup_ = group; }
    // The window: the form applies it when shown and reports it back before
    // okClick/cancelClick.
    const FileDialogGeometry& geometry() const { return geometry_; }
    void setGeometry(const FileDialogGeometry& g) { geometry_ = g; }
    bool activatedOnce() const { return activatedOnce_; }
    // The first activation puts the focus into the name box: answers true once.
    bool activate();

    // The preview's thumbnail finder (kept while the dialog is loaded, so
    // each folder tree is searched once): on a qualifying selection the form
    // calls thumbnails().Find(list().CurrentFolder(), item.name, list().FileMask()).
    ThumbnailFinder& thumbnails() { return thumbnails_; }

    // The history panel: its grid (ListHistory, laid out when the dialog
    // loads, emptied when it unloads) and the notes box.
    Grid& historyGrid() { return *historyGrid_; }
    const Grid& historyGrid() const { return *historyGrid_; }
    void ShowFolderHistory(const std::string& subject);
    const std::string& notes() const { return notes_; }
    void setNotes(const std::string& text) { notes_ = text; }

    // ---- dialog state ------------------------------------------------------

    const std::string& backFolder() const { return backFolder_; }
    const std::string& initialFolder() const { return initialFolder_; }
    const std::string& lastFolderUsed() const { return lastFolderUsed_; }
    const std::vector<std::string>& visitedFolders() const { return visitedFolders_; }
    const std::array<std::string, kCustomFolderCount + 1>& customFolders() const { return customFolders_; }
    void setCustomFolder(int slot, const std::string& folder);
    // A non-empty slot equals the folder (without regard to case).
    bool IsCustomFolder(const std::string& folder) const;
    // Puts the folder into slot 1, moving the others down (slot 10 is
    // dropped), unless it is a custom folder already.
    void AddCustomFolder(const std::string& folder);
    // The current folder equals a visited one (without regard to case).
    bool IsFolderVisited() const;

    // ---- events --------------------------------------------------------------

    // OK (button, Enter, double click on a file): the open or save
    // acceptance. True when the dialog was accepted and must hide.
    bool okClick();
    // Cancel (button, Esc): stores the state without the visited folders;
    // OK_Pressed() becomes false. The dialog must hide.
    void cancelClick();
    // The window's close box: nothing is stored, OK_Pressed() stays.
    void closeBox() {}
    // Toolbar.
    void backClick();
    void upOneLevelClick();
    // "NewDir" with the typed name ("" creates nothing; a name that is no
    // plain folder name - a path, "." or ".." - is refused with a message).
    void newFolderClick(const std::string& name);
    // The list: the user entered another folder (double click on a folder).
    void onFolderChange();
    // The list: an entry became (un)selected.
    void onSelectionChange(const FileListItem& item, bool selected);
    // A click on an entry (follows shortcuts, puts a file's name in the box).
    void onItemClick(const FileListItem& item);
    // A double click on the selected entry (a file: follow it and accept).
    // True when the dialog was accepted and must hide.
    bool onDblClick(const FileListItem* selected);
    // A place of the places bar (group 1..4, entry 1..).
    void placeClick(int group, int entry);

    // Writes the state to the registry store (accepted: OK, else Cancel).
    void SaveDialogSettings(bool accepted);
    // Renews the status line (after every move of the list).
    void ShowPathInStatus();
    void UpdateBackButton();

    // ---- steps of the acceptances, public for the form and tests ---------

    // The list entry the name box names (the extension may be left off when
    // the desktop hides extensions); null when none.
    std::optional<FileListItem> FindandReturnFileName() const;
    std::optional<FileListItem> FindListItem(const std::string& name) const;
    // Whether file extensions are hidden from the user (the "HideFileExt"
    // desktop setting in the registry store; false when not set).
    static bool DoesWindowsHideFileExtensions();
    std::string DefaultExtension() const;
    bool AcceptOpenName();
    bool AcceptSaveName();

private:
    void accept();
    void moveList(const std::string& folder, bool setBack);
    void showHistoryOfFolder();
    void changeRule();
    bool ResolveShortcutItem(FileListItem& item);

    std::unique_ptr<FileList> list_;
    bool saveMode_ = false;
    bool okPressed_ = false;
    std::string caption_ = "Kyr File Open";
    std::string okCaption_ = "Open";
    std::vector<std::string> typeNames_;
    int typeIndex_ = -1;
    std::string txtFileName_;
    bool okEnabled_ = false;
    bool backEnabled_ = false;
    std::string statusText_;
    bool showImageVisible_ = true;
    bool showImagePressed_ = false;
    int placesGroup_ = kDefaultPlacesGroup;
    FileDialogGeometry geometry_;
    bool activatedOnce_ = false;
    ThumbnailFinder thumbnails_;
    std::unique_ptr<Grid> historyGrid_;
    std::string notes_;
    std::string backFolder_;
    std::string initialFolder_;
    std::string lastFolderUsed_;
    std::vector<std::string> visitedFolders_;
    std::array<std::string, kCustomFolderCount + 1> customFolders_{};
};

}  // namespace fluvanta
