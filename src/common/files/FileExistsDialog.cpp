#include "common/files/FileExistsDialog.h"

#include "common/DialogResult.h"

namespace fluvanta {

void FileExistsDialog::okClick() { gDialogOK = true; }

void FileExistsDialog::cancelClick() {
    gDialogOK = false;
    // Cancel unloads the dialog: whoever reads it next finds the load state.
    *this = FileExistsDialog{};
}

bool FileExistsDialog::Overwrite() const { return selected == kOverwrite && gDialogOK; }
bool FileExistsDialog::Append() const { return selected == kAppend && gDialogOK; }

}  // namespace fluvanta
