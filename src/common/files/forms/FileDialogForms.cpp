#include "common/files/forms/FileDialogForms.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "common/files/forms/FileExistsDlg.h"
#include "common/files/forms/Pvx_FileOpen.h"
#include "platform/canvas/Fonts.h"
#include "platform/qt/QtText.h"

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

void ApplyDesignFont(QWidget* form) {
    if (!form) return;
    QFont font(toQString(MapFontFamily(kDefaultFontName)));
    font.setPointSizeF(kDefaultFontSize);
    form->setFont(font);
}

}  // namespace fluvanta
