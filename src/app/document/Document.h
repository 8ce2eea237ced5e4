#pragma once
// The life of the one network document of the main window: starting a new
// document, the question whether to save a changed one, putting a
// definitions library in use, the window caption, choosing and opening a
// network file, and saving it under its name or a new one.
//
// State: common/document/DocumentState.h (gNetworkModified, gDocumentTitle,
// gLibraryFile, gStartupLibrary, gWideTrenchDepth) with gSaveCompleted and
// gSaveAsFileName (common/DialogResult.h) and the main window's networkFile.
//
// Save questions answer the message-box results 6 Yes, 7 No, 2 Cancel. A
// routine that runs the save command learns its outcome from
// gNetworkModified (still true when the save did not complete) and
// gSaveCompleted.
#include <optional>
#include <string>

namespace fluvanta {

class MainWindowState;
class MainWindowView;

// The standard save question.
inline constexpr const char* kSaveChangesQuestion =
    "Changes have been made since this file was last saved.\r\nDo you want to save the changes ?";

// No when `modified` is false (nothing shown); otherwise the question (the
// standard one when `text` is empty) with Yes, No and Cancel, Yes the
// default, the warning icon and the program's title.
int AskSaveChanges(bool modified, const std::string& text);

// Starts a new document. The save question first (Cancel, or a save that did
// not complete, stops here and answers false with nothing changed); then the
// tracking records not yet written and the geotag pins are dropped, the
// plot windows and CAD layers emptied, with `readFeatures` the project's
// feature definitions read and its layers flagged, the selection emptied,
// the title "Untitled", the network not modified, the start-up library put
// in use and no first corner picked. The worksheets, caption and
// networkFile are the callers'.
bool NewDocument(MainWindowState& owner, bool readFeatures);

// Puts a definitions library in use: a missing or empty path changes
// nothing. A name without a folder is the project folder's file. Only when
// the library was committed are gLibraryFile (its path), gWideTrenchDepth
// (its "library" "wide trench", 1.0 when none) and the status panel "ndf"
// ("Lib: <file name> ") set. Answers whether it was put in use.
bool UseLibraryFile(const std::string& path, MainWindowView* owner);

// Where a library named by the start-up, the settings or a network stands: a
// name without a folder is the project folder's file; one given with its
// folder stands as it is.
std::string ProjectLibraryPath(const std::string& library);

// "Fluvanta (<operator>) - Version: <version> - <project> - <title>"; when
// that is wider than the window less 500 twips, without " - <project>".
void SetWindowCaption(MainWindowView& owner);
inline void SetWindowCaptionAfterSave(MainWindowView& owner) { SetWindowCaption(owner); }
std::string WindowCaptionText(bool withProject);

// The document title of a path, lower-cased: the file name when the path
// lies in the project folder (compared without regard to case), else the
// whole path.
std::string CaptionFileName(const std::string& path);

// The open dialog for network files: "Fluvanta files (*.PVX)" starting in
// the project's sub-folder, and "All files (*.*)". "" when cancelled.
std::string ChooseFileToOpen();

// The library a network file is read against (its "Library" "data file",
// else the project's start-up library), asking the user to locate one when
// it is missing. `networkFile` empty: the library in use (or the start-up
// library).
std::string ChooseLibraryForNetwork(const std::string& networkFile);

// The save command's file choice and write. `fileName` in: the open
// network's name ("" untitled); out: the name saved to. `saveAs` always
// shows the dialog. A name without ".pvx" gets ".PVX"; a name outside the
// project's sub-folder is questioned (Yes keeps it, No asks again, Cancel
// cancels). The body and the document's settings are written in one piece;
// the geotag library reference of the network carries over to a new name.
// Cancelled: nothing written, `fileName` unchanged. Failed: the writer has
// told the user, `fileName` unchanged.
// The network's own file is written over only while it holds what it held
// when the network was opened from it or last saved to it, and only when it
// was read whole; else the user is asked first (AskBeforeReplacing): save
// anyway, save under another name (the dialog), or cancel.
enum class SaveOutcome { Saved, Cancelled, Failed };
SaveOutcome SaveNetworkAs(MainWindowState& owner, std::string& fileName, bool saveAs, bool keepName = false);

// The question before a save writes over the network's own file although it
// `changed` since it was opened or saved (else: it could not be read whole
// when opened). Answers kReplaceAnyway, kReplaceUnderAnotherName (the
// default) or kReplaceCancel (Escape).
inline constexpr int kReplaceAnyway = 0;
inline constexpr int kReplaceUnderAnotherName = 1;
inline constexpr int kReplaceCancel = 2;
int AskBeforeReplacing(bool changed, const std::string& name);

// The warning for a network file saved outside the project's sub-folder.
std::string SaveOutsideFolderWarning(const std::string& chosenName, const std::string& subFolder);
// The program's project sub-folder: the project folder, then the program's
// folder in it, each with a final separator.
std::string ProjectSubFolder();

}  // namespace fluvanta
