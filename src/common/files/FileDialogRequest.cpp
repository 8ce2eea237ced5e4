#include "common/files/FileDialogRequest.h"

#include "common/files/FileDialogModel.h"
#include "common/files/FileExistsDialog.h"
#include "common/files/FileTypes.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

// The dialog's types as a filter for the platform's file chooser.
std::string chooserFilter(const FileDialogModel& dialog) {
    std::string filter;
    for (const auto& name : dialog.typeNames()) {
        if (!filter.empty()) filter += "|";
        filter += name + "|" + Replace(TypeMaskOf(name), "; ", ";");
    }
    return filter;
}

// Bounds the asking when each answer only moves the dialog into a folder.
constexpr int kMaxChooserRounds = 32;

}  // namespace

void ShowFileDialogModal(FileDialogModel& dialog) {
    if (gFileDialogHooks.showFileDialog) {
        gFileDialogHooks.showFileDialog(dialog);
        return;
    }
    for (int round = 0; round < kMaxChooserRounds; ++round) {
        FileDialogRequest request;
        request.mode = dialog.Set_Mode_As_Save_File() ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
        request.title = dialog.caption();
        request.filter = chooserFilter(dialog);
        request.filterIndex = dialog.typeIndex() + 1;
        request.initialFolder = dialog.filePath();
        request.fileName = dialog.txtFileName();
        request.overwritePrompt = false;  // the save wrappers ask themselves
        request.fileMustExist = false;
        std::string chosen = ui().chooseFile(request);
        if (chosen.empty()) {
            dialog.cancelClick();
            return;
        }
        dialog.setTxtFileName(chosen);
        if (dialog.okClick()) return;
    }
    dialog.cancelClick();
}

void ShowFileExistsModal(FileExistsDialog& question) {
    if (gFileDialogHooks.showFileExists) {
        gFileDialogHooks.showFileExists(question);
        return;
    }
    ButtonBoxRequest request;
    request.title = FileExistsDialog::kCaption;
    request.prompt = std::string(FileExistsDialog::kFileLabel) + "\n" + question.fileName + "\n\n" + question.label3 +
                     "\n" + FileExistsDialog::kDoYouWant;
    std::vector<int> options;
    for (int i = 0; i < 3; ++i) {
        if (!question.optVisible[static_cast<std::size_t>(i)]) continue;
        if (i == question.selected) request.defaultIndex = static_cast<int>(request.captions.size());
        request.captions.emplace_back(FileExistsDialog::kOptionCaptions[static_cast<std::size_t>(i)]);
        options.push_back(i);
    }
    request.captions.emplace_back("Cancel");
    request.cancelIndex = static_cast<int>(request.captions.size()) - 1;
    int answer = ui().buttonBox(request);
    if (answer < 0 || answer >= static_cast<int>(options.size())) {
        question.cancelClick();
        return;
    }
    question.selected = options[static_cast<std::size_t>(answer)];
    question.okClick();
}

}  // namespace fluvanta
