#include "common/files/forms/FileDialogForms.h"

#include <QPointer>
#include <QWidget>

#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "common/files/forms/FileExistsDlg.h"
#include "common/files/forms/Pvx_FileOpen.h"

namespace fluvanta {

void InstallFileDialogForms(QWidget* owner) {
    QPointer<QWidget> parent(owner);
    gFileDialogHooks.showFileDialog = [parent](FileDialogModel& dialog) {
        Pvx_FileOpen form(dialog, parent.data());
        form.exec();
    };
    gFileDialogHooks.showFileExists = [parent](FileExistsDialog& question) {
        FileExistsDlg form(question, parent.data());
        form.exec();
    };
}

void RemoveFileDialogForms() { ResetFileDialogHooks(); }

}  // namespace fluvanta
