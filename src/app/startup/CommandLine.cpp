#include "app/startup/CommandLine.h"

#include <filesystem>
#include <system_error>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "users/accounts/UserFile.h"

namespace fluvanta {

std::string CommandLineFromArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) return arguments.front();
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ',';
        line += CommandLineField(arguments[i]);
    }
    return line;
}

void ProjectTitleAndParent(const std::string& projectFolder, std::string& title, std::string& parent) {
    title.clear();
    parent.clear();
    // The last part that is not blank, walking from the end.
    std::size_t end = projectFolder.size();
    while (end > 0) {
        std::size_t start = end;
        while (start > 0 && !IsPathSeparator(projectFolder[start - 1])) --start;
        const std::string part = projectFolder.substr(start, end - start);
        if (part.find_first_not_of(' ') != std::string::npos) {
            title = part;
            parent = projectFolder.substr(0, start);
            return;
        }
        if (start == 0) return;
        end = start - 1;
    }
}

void ParseCommandLine(const std::string& commandLine, std::string* caption) {
    if (commandLine.empty() || commandLine.find(',') == std::string::npos) return;
    ErrorTrap trap(HandlerFor("Getting System Infomation"));
    std::vector<std::string> fields;
    trap.step([&] { fields = CommandLineFields(commandLine); });
    const auto given = [&](std::size_t n) { return fields.size() >= n; };
    const auto field = [&](std::size_t n) { return fields[n - 1]; };

    // The settings folder first, so that the project lookup reads its kyr.ini.
    trap.step([&] {
        if (!given(6)) return;
        gSysPath = field(6);
        // The suite passes the folder with its final separator; one typed
        // without it would leave every settings file unfound.
        if (!gSysPath.empty() && !IsPathSeparator(gSysPath.back())) gSysPath += '/';
    });
    trap.step([&] {
        if (given(1)) gOperator = field(1);
    });
    trap.step([&] {
        if (!given(2)) return;
        gProjectFolder = field(2);
        if (gProjectFolder.size() >= 2 && IsPathSeparator(gProjectFolder.back())) gProjectFolder.pop_back();
    });
    trap.step([&] {
        if (!given(3)) return;
        gProjectName = field(3);
        // The kyr.ini every other start-up step reads: that of the settings
        // folder, or the program's own when the command line names none.
        if ((gProjectFolder.empty() || gProjectFolder == kAbsent) && !gProjectName.empty())
            gProjectFolder = ReadIniString("jobs", gProjectName, SettingsFolder() + "kyr.ini");
    });
    trap.step([&] {
        if (given(5)) gScaleFactor = Val(field(5));
    });
    trap.step([&] {
        if (given(7)) gStringScaleFactor = Val(field(7));
    });
    trap.step([&] {
        if (given(8) && caption) *caption = field(8);
    });
    // The operator named here only fills in the login's name: rights come
    // from a password checked at the login, never from a command line.
    trap.step([&] { ResetModuleRights(); });
    trap.step([&] {
        if (!gProjectFolder.empty() && gProjectTitle.empty() && gProjectParentFolder.empty())
            ProjectTitleAndParent(gProjectFolder, gProjectTitle, gProjectParentFolder);
    });
}

void SettleSettingsFolder() {
    if (!gSysPath.empty()) return;
    const std::string folder = ProgramSettingsFolder();
    if (folder.empty()) return;
    // A fresh account has none yet.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    gSysPath = folder;
}

void CheckProjectFolder() {
    if (DirectoryExists(gProjectFolder)) {
        if (gFluvantaFolder.empty()) return;
        const std::string sub = AddBackslash(gProjectFolder) + gFluvantaFolder;
        if (!DirectoryExists(sub)) CheckFolderExists(sub, true);
        return;
    }
    ui().msgBox("The project directory " + gProjectFolder + " does not exist.", vbOKOnly);
}

void ReadSupportFolder(const std::string& kyrIni) {
    const std::string value = ReadIniString("settings", "Support_Directory", kyrIni);
    if (!value.empty() && value != kAbsent) {
        const std::string found = ResolvePath(value);
        if (FileExists(found) || DirExists(found)) {
            gSupportDirectory = value;
            return;
        }
    }
    gSupportDirectory = AddBackslash(gSysPath);
}

}  // namespace fluvanta
