#pragma once
// FileExistsDialog's logic: the question shown when the chosen destination
// already holds data - append to it, overwrite it, or choose a new name.
// The dialog decides nothing: it keeps which answer is selected and sets
// gDialogOK (common/DialogResult.h) as it closes; the caller reads both.
//
// The Qt form (common/files/forms/FileExistsDlg.*) shows the captions
// below, the options that are visible, and reports OK (okClick) or Cancel
// (cancelClick). Without a form the question is asked through ui() (see
// ShowFileExistsModal in FileDialogRequest.h).
#include <array>
#include <string>

namespace fluvanta {

class FileExistsDialog {
public:
    static constexpr const char* kCaption = "File Exists";
    static constexpr const char* kFileLabel = "File:";
    static constexpr const char* kQuestion = "A file with this name already exists.";
    static constexpr const char* kDoYouWant = "Do you want to:";
    static constexpr int kAppend = 0;
    static constexpr int kOverwrite = 1;
    static constexpr int kNewName = 2;
    static constexpr std::array<const char*, 3> kOptionCaptions = {
        "&Append to it, combining in the new data",
        "&Overwrite it, destroying the old data",
        "Choose a &new name for your new data",
    };

    // The caption of the label `fileName` (the existing file's full path).
    std::string fileName = "filename";
    // The caption of Label3; the import question replaces it.
    std::string label3 = kQuestion;
    // Opt(0..2).Visible; Opt(2) is never hidden.
    std::array<bool, 3> optVisible{true, true, true};
    // The option selected (Opt(2), a new name, at load).
    int selected = kNewName;

    // OK: gDialogOK true; the selection stays readable.
    void okClick();
    // Cancel: gDialogOK false; the dialog unloads (back to its load state).
    void cancelClick();

    // True only when Opt(1) / Opt(0) is selected and gDialogOK is true.
    bool Overwrite() const;
    bool Append() const;
};

}  // namespace fluvanta
