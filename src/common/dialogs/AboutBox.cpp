#include "common/dialogs/AboutBox.h"


#include "common/Folders.h"
#include "common/Globals.h"
#include "common/resources/ProgramResources.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/shell/Shell.h"

namespace fluvanta {

AboutBoxTexts MakeAboutBoxTexts(const std::string& versionText, const std::string& buildDate,
                                const AboutContact& contact) {
    AboutBoxTexts t;
    t.caption = "Kyr Survey System for Windows";
    t.title = "Kyr Fluvanta Modelling";
    t.versionLabel = "Version";
    t.dateLabel = "Compilation Date";
    t.version = versionText;
    t.buildDate = buildDate;
    t.contactLines = {"Tel: " + contact.telephone, "Fax: " + contact.fax, "EMail: " + contact.email,
                      "WWW: " + contact.web};
    return t;
}

// Written by the build (cmake/BuildDate.cmake), "yyyy-mm-dd".
extern const char kProgramBuildDay[];

std::string ProgramBuildDate() { return kProgramBuildDay; }

PicturePtr AboutLogo() { return LoadPictureFromBytes(LoadResData("KYRLOGONEW_JPG", "CUSTOM")); }

bool CheckForUpdates() {
    // A command set up in fluvanta.ini comes first.
    if (!HelperProgramCommand(kUpdateCheckerKey).empty()) return StartHelperProgram(kUpdateCheckerKey, "the update checker");
    std::string folder = AppPath();
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::string checker = folder + kUpdateCheckerFile;
    if (!FileExists(checker)) return false;
    return ShellOpenFile(checker, "");
}

bool ShellOpenFile(const std::string& file, const std::string& parameters) {
    if (EqualsNoCase(file, "notepad.exe")) {
        if (Trim(parameters).empty()) return false;
        std::vector<std::string> parts = SplitCommandLine(parameters);
        if (parts.empty() || !FileExists(parts.front())) return false;
        return OpenDocument(parts.front()).started;
    }
    if (file.empty() || !FileExists(file)) return false;
    if (!FindProgram(file).empty()) return StartProgram(file, SplitCommandLine(parameters)).started;
    return OpenDocument(file).started;
}

}  // namespace fluvanta
