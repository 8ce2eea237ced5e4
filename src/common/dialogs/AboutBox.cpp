#include "common/dialogs/AboutBox.h"

#include <cstdio>
#include <cstring>

#include "common/Globals.h"
#include "common/resources/ProgramResources.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/shell/Shell.h"

namespace fluvanta {

AboutBoxTexts MakeAboutBoxTexts(const std::string& versionText, const std::string& buildDate,
                                const AboutContact& contact) {
    AboutBoxTexts t;
    t.caption = "Kyr Survey System";
    t.title = "Kyr Fluvanta Modelling";
    t.versionLabel = "Version";
    t.dateLabel = "Compilation Date";
    t.version = versionText;
    t.buildDate = buildDate;
    t.contactLines = {"Tel: " + contact.telephone, "Fax: " + contact.fax, "EMail: " + contact.email,
                      "WWW: " + contact.web};
    return t;
}

std::string ProgramBuildDate() {
    // __DATE__ is "Mmm dd yyyy".
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* date = __DATE__;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(date, kMonths[i], 3) == 0) month = i + 1;
    int day = 0, year = 0;
    std::sscanf(date + 4, "%d %d", &day, &year);
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

PicturePtr AboutLogo() { return LoadPictureFromBytes(LoadResData("KYRLOGONEW_JPG", "CUSTOM")); }

bool CheckForUpdates() { return StartHelperProgram(kUpdateCheckerKey, "the update checker"); }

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
