#include "network/library/StartupLibrary.h"

#include <filesystem>

#include "network/library/LibraryPaths.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
constexpr std::string_view kSection = "Startup Library";
constexpr std::string_view kKey = "lib";
constexpr std::string_view kNotFound = "Not Found";
}  // namespace

std::string DefaultFluvantaLibrary::CheckForStartupLib(const std::string& kyrContractPath,
                                                       const std::string& kyrContractName) {
    if (kyrContractPath.empty() || kyrContractName.empty()) return {};
    const std::string ini = AddBackslash(kyrContractPath) + kyrContractName + ".ini";
    const std::string value = ProfileString(ini, kSection, kKey, kNotFound);
    if (value.empty() || value == kNotFound) return {};
    return value;
}

std::string SetLibraryDialog::settingsFile() const {
    return AddBackslash(projectFolder) + projectName + ".ini";
}

void SetLibraryDialog::Form_Load() {
    const std::string value = ProfileString(settingsFile(), kSection, kKey, kNotFound);
    txtCurrent = (!value.empty() && value != kNotFound) ? value : startupLibrary;
    if (!HasFolderPart(txtCurrent)) txtCurrent = AddBackslash(projectFolder) + txtCurrent;
    txtNew = txtCurrent;
}

void SetLibraryDialog::btnFileOpen_Click() {
    selectedFile.clear();
    chkCopyEnabled = false;
    selectedFile = OpenFile("NDF", projectFolder, "File Open", "");
    if (selectedFile.empty()) {
        txtNew = txtCurrent;
        return;
    }
    txtNew = targetFile = selectedFile;
    selectedFileName = FileNameFromPath(ResolvePath(selectedFile));
    const bool inProject = !projectFolder.empty() && InStr(1, selectedFile, projectFolder, true) > 0;
    if (inProject) txtNew = targetFile;
    else chkCopyEnabled = true;
}

void SetLibraryDialog::chkCopy_Click() {
    targetFile = chkCopyChecked ? AddBackslash(projectFolder) + selectedFileName : selectedFile;
    txtNew = targetFile;
}

void SetLibraryDialog::btnSavePath_Click() {
    targetFile = SaveFileAs("NDF", selectedFileName, "Fluvanta Definition Files(*.NDF)|*.NDF|All Files(*.*)|*.*",
                            false, 0, projectFolder, "Save Definition Library File");
    txtNew = targetFile;
}

bool SetLibraryDialog::OKButton_Click() {
    // A path pasted with a line break or blanks at its ends (a line copied
    // from a file manager or a text) is the path without them.
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = txtNew.find_first_not_of(kBlanks);
    txtNew = first == std::string::npos ? std::string()
                                        : txtNew.substr(first, txtNew.find_last_not_of(kBlanks) - first + 1);
    if (txtNew.empty()) {
        focusOnTxtNew = true;
        return false;
    }
    if (LCase(GetFileExtension(txtNew)) != "ndf") txtNew += ".ndf";
    if (chkCopyChecked && !CopyLibraryFile(selectedFile, txtNew)) {
        ui().msgBox("File already exists at destination.", vbExclamation, "");
        return false;
    }
    try {
        SetProfileValue(settingsFile(), kSection, kKey, txtNew);
    } catch (const RuntimeError& e) {
        ui().msgBox("The start-up library could not be recorded in '" + settingsFile() + "': " + e.description() +
                        ".",
                    vbExclamation, "Set Startup Library");
        return false;
    }
    closed = true;
    return true;
}

bool CopyLibraryFile(const std::string& source, const std::string& destination) {
    if (source.empty() || destination.empty()) return false;
    const std::string from = ResolvePath(source);
    const std::string to = ResolvePath(destination);
    std::error_code ec;
    if (std::filesystem::exists(to, ec) && std::filesystem::equivalent(from, to, ec)) return false;
    try {
        std::string bytes;
        if (!ReadFileBytes(from, bytes)) return false;
        WriteFileAtomic(to, bytes);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

}  // namespace fluvanta
