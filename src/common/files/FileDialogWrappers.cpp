#include "common/files/FileDialogWrappers.h"

#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "common/files/FileSearch.h"
#include "common/files/FileTypes.h"
#include "common/files/PathHelpers.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/UncPaths.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

bool holdsNoCaseFileDialogWrappers(std::string_view text, std::string_view part) {
    return !part.empty() && InStr(1, text, part, true) > 0;
}

// The folder of a chosen file, as it is reached locally, ending in a
// separator. (Cutting the file name off by the position of its extension
// left a name with a longer extension, such as book.xlsx, in place of its
// folder; the folder is taken whatever the extension.)
std::string folderOfChosenFile(const std::string& path) {
    std::string local = ContvertFromUNC(path);
    if (!DirExists(ResolvePath(local))) local = FolderPart(local);
    return AddBackslash(local);
}

// The loop of both save wrappers; `types` set for SaveFileAsWithTypes.
struct SaveOutputs {
    int* typeIndex = nullptr;
    bool* cancelled = nullptr;
};

std::string saveLoop(FileDialogModel& dialog, bool noOverwrite, int& appendMode, const SaveOutputs& out) {
    bool again = false;
    do {
        again = false;
        ShowFileDialogModal(dialog);
        if (!dialog.OK_Pressed()) {
            gSaveAsFileName.clear();
            if (out.cancelled) {
                *out.cancelled = true;
                gSaveCompleted = false;
            }
            break;
        }
        std::string name = dialog.fileName();
        if (name.empty()) {
            gSaveAsFileName.clear();
            continue;
        }
        gSaveAsFileName = name;
        if (!PathFileExists(name)) {
            appendMode = 0;
        } else if (noOverwrite) {
            ui().msgBox("File " + name + " already exists." + gCrLf + "You do not have authority to overwrite this file." +
                            gCrLf + "Please chose a new file name.",
                        vbExclamation + vbOKOnly, "Save File");
            again = true;
        } else {
            FileExistsDialog question;
            question.fileName = name;
            if (appendMode == 0) question.optVisible[FileExistsDialog::kAppend] = false;
            else if (appendMode > 0) question.optVisible[FileExistsDialog::kOverwrite] = false;
            ShowFileExistsModal(question);
            bool ok = gDialogOK;
            gDialogOK = false;
            if (!ok) {
                if (out.cancelled) *out.cancelled = true;
                return {};  // gSaveAsFileName keeps the existing file's name
            }
            if (question.selected == FileExistsDialog::kAppend) {
                appendMode = -1;
            } else if (question.selected == FileExistsDialog::kOverwrite) {
                appendMode = 0;
            } else {
                dialog.setTxtFileName(FileNameFromPath(name));
                again = true;
            }
        }
        if (out.typeIndex) *out.typeIndex = dialog.typeIndex();
    } while (again);
    return gSaveAsFileName;
}

}  // namespace

std::string OpenStartFolder(const std::string& filter, const std::string& startFolder, bool noRemember) {
    std::string projectStart = AddBackslash(gProjectFolder);
    std::string givenOrProject = startFolder.empty() ? projectStart : startFolder;
    std::string start;
    if (gLastDialogFolder.empty() || noRemember || !DirectoryExists(gLastDialogFolder)) {
        start = givenOrProject;
    } else if (startFolder.empty()) {
        start = gLastDialogFolder;
    } else {
        std::string f = LCase(filter);
        if (holdsNoCaseFileDialogWrappers(f, "*.gpf") || holdsNoCaseFileDialogWrappers(f, "*.pdf")) {
            // A caller that names a survey sub-folder of its own keeps it.
            bool survey = holdsNoCaseFileDialogWrappers(startFolder, gCoordFolder) || holdsNoCaseFileDialogWrappers(startFolder, gPsionFolder);
            start = survey ? startFolder : gLastDialogFolder;
        } else if (holdsNoCaseFileDialogWrappers(f, "*.pvx") || holdsNoCaseFileDialogWrappers(f, "*.ndf")) {
            start = gLastDialogFolder;
        } else {
            start = projectStart;
        }
    }
    return AddBackslash(start);
}

std::string Open_File_DLL(const std::string& filter, const std::string& startFolder, const std::string& caption,
                          const std::string& fileName, bool noRemember) {
    std::string result;
    ErrorTrap trap(HandlerFor("Open_File_DLL"));
    trap.step([&] {
        std::string start = OpenStartFolder(filter, startFolder, noRemember);
        FileDialogModel dialog;
        dialog.setSaveMode(false);
        dialog.setCaption(caption);
        dialog.FileTypes(filter);
        dialog.setFilePath(start);
        if (!fileName.empty()) dialog.setFileName(fileName);
        ShowFileDialogModal(dialog);
        if (dialog.OK_Pressed()) result = dialog.fileName();
    });
    if (trap.left()) return {};
    if (!result.empty() && !noRemember) trap.step([&] { gLastDialogFolder = folderOfChosenFile(result); });
    return result;
}

std::string OpenFileFilter(const std::string& ext) {
    if (ext.empty()) return "All Files|*.*";
    if (ext.find('|') != std::string::npos) return ext;
    return "All " + UCase(ext) + " files (*." + UCase(ext) + ")|*." + LCase(ext) + "|All Files|*.*";
}

std::string OpenFile(const std::string& filter, const std::string& startFolder, const std::string& caption,
                     const std::string& fileName) {
    std::string result;
    ErrorTrap trap(HandlerFor("OpenFile"));
    trap.step([&] {
        result = Open_File_DLL(OpenFileFilter(filter), startFolder, caption.empty() ? "File Open" : caption, fileName,
                               false);
    });
    gDialogOK = false;
    return trap.left() ? std::string{} : result;
}

std::string OpenFileWithTypes(const std::vector<std::string>& masks, const std::vector<std::string>& names,
                              const std::vector<std::string>& folders, int count) {
    std::string filter;
    for (int i = 0; i < count && i < static_cast<int>(names.size()) && i < static_cast<int>(masks.size()); ++i) {
        if (!filter.empty()) filter += "|";
        filter += names[static_cast<std::size_t>(i)] + "|" + LCase(masks[static_cast<std::size_t>(i)]);
    }
    std::string result = Open_File_DLL(filter, folders.empty() ? std::string{} : folders[0], "File Open", {}, false);
    gDialogOK = false;
    return result;
}

std::string SaveFileAs(const std::string& /*defaultExtension*/, const std::string& fileName, const std::string& filter,
                       bool noOverwrite, int appendMode, const std::string& startFolder, const std::string& caption) {
    std::string result;
    ErrorTrap trap(HandlerFor("Save File As"));
    trap.step([&] {
        FileDialogModel dialog;
        dialog.setSaveMode(true);
        dialog.FileTypes(filter);
        dialog.setFileName(fileName);
        if (fileName.empty()) dialog.setFilePath(startFolder.empty() ? gProjectFolder : startFolder);
        else if (!startFolder.empty()) dialog.setFilePath(startFolder);
        if (!caption.empty()) dialog.setCaption(caption);
        int mode = appendMode;
        result = saveLoop(dialog, noOverwrite, mode, {});
    });
    return trap.completed() ? result : std::string{};
}

std::string SaveFileAsWithTypes(const std::vector<std::string>& /*masks*/, const std::vector<std::string>& names,
                                const std::vector<std::string>& folders, int count, int& typeIndex, bool noOverwrite,
                                int& appendMode, bool& nameToggle, const std::string& fileName, bool& cancelled) {
    std::string result;
    ErrorTrap trap(HandlerFor("Save File As"));
    trap.step([&] {
        FileDialogModel dialog;
        dialog.setSaveMode(true);
        std::vector<std::string> types(names.begin(),
                                       names.begin() + std::min<std::size_t>(names.size(), static_cast<std::size_t>(std::max(count, 0))));
        dialog.setTypeList(types, typeIndex);
        if (typeIndex >= 0 && typeIndex < static_cast<int>(folders.size()))
            dialog.setFilePath(folders[static_cast<std::size_t>(typeIndex)]);
        if (!fileName.empty()) dialog.setFileName(fileName);
        result = saveLoop(dialog, noOverwrite, appendMode, {&typeIndex, &cancelled});
    });
    if (!trap.completed()) return {};
    if (!result.empty()) nameToggle = !nameToggle;
    return result;
}

}  // namespace fluvanta
