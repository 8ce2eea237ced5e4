#pragma once
// The project's start-up library: the library a new network of the project
// starts with, named by the key "lib" of section "Startup Library" of the
// project settings file (<project folder>/<project name>.ini). Reading it is
// DefaultFluvantaLibrary::CheckForStartupLib (DefaultLibrary.h); this is the
// logic of the dialog "Set Startup Library" (forms/Pvx_SetLibrary), which
// shows the current one and records a new one, copying the chosen library
// into a folder of the user's choice on request. The new library takes
// effect at the program's next start.
#include <string>

#include "network/library/DefaultLibrary.h"

namespace fluvanta {

class SetLibraryDialog {
public:
    // ---- the caller's settings ------------------------------------------
    std::string projectFolder;
    std::string projectName;
    std::string startupLibrary{kDefaultLibraryFileName};  // the program's start-up library

    // ---- controls -------------------------------------------------------
    std::string txtCurrent;       // display only
    std::string txtNew;           // editable
    bool chkCopyEnabled = false;
    bool chkCopyChecked = false;
    bool focusOnTxtNew = false;   // OK with an empty txtNew asks for the focus there
    bool closed = false;          // OK succeeded or Cancel: the dialog goes

    // ---- form state -------------------------------------------------------
    std::string selectedFile;     // the library chosen with btnFileOpen
    std::string targetFile;       // the path last put into txtNew by a handler
    std::string selectedFileName; // the chosen file's name as the disc has it

    // The project settings file.
    std::string settingsFile() const;

    void Form_Load();
    void btnFileOpen_Click();
    // After the user toggled chkCopyChecked.
    void chkCopy_Click();
    void btnSavePath_Click();
    // True when the key was written and the dialog closes.
    bool OKButton_Click();
    void CancelButton_Click() { closed = true; }
};

// Copies a library file, replacing the destination. False when the source
// cannot be read, the destination cannot be written, or both name the same
// file; the destination is never left half-written.
bool CopyLibraryFile(const std::string& source, const std::string& destination);

}  // namespace fluvanta
