#include "common/Globals.h"

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

int goOn(const RuntimeError&) { return static_cast<int>(ErrorAnswer::Next); }

// The folder of a project as kyr.ini [jobs] lists it; "" when not listed.
std::string jobFolder(const std::string& kyrIni, const std::string& projectName) {
    std::string folder = ReadIniString("jobs", projectName, kyrIni, kAbsent, kIniSize);
    return IsAbsent(folder) ? std::string{} : folder;
}

}  // namespace

void InitGlobalConstants() {
    std::string beside = AppPath() + "/" + kProductName + ".chm";
    if (FileExists(beside)) {
        gAppHelpFile = beside;
        gHelpFileFound = true;
    } else {
        if (gAppHelpFile.find_first_of("\\/") == std::string::npos) gAppHelpFile = AppPath() + "/" + gAppHelpFile;
        gHelpFileFound = false;
    }
    gInDesignEnvironment = IsInDesignEnvironment();
}

std::string HelperProgramCommand(std::string_view key) {
    std::string command = ReadIniString(kHelperSection, key, SettingsFilePath("fluvanta.ini"), kAbsent, kIniSize);
    if (IsAbsent(command) || Trim(command).empty()) return {};
    return command;
}

bool StartHelperProgram(std::string_view key, std::string_view displayName, ShellWindow window) {
    std::string command = HelperProgramCommand(key);
    std::vector<std::string> parts = SplitCommandLine(command);
    if (parts.empty()) {
        ui().msgBox("No program is set up to start " + std::string(displayName) + "." + gCrLf + gCrLf +
                        "To start it from here, put its command in \"" + SettingsFilePath("fluvanta.ini") +
                        "\", section [" + kHelperSection + "], key \"" + std::string(key) + "\".",
                    vbInformation, std::string(displayName));
        return false;
    }
    std::string program = parts.front();
    parts.erase(parts.begin());
    ShellStartResult r = StartProgram(program, parts, window);
    if (!r.started) ui().msgBox(r.message, vbExclamation, std::string(displayName));
    return r.started;
}

void LaunchHelperProgram(std::int16_t keyCode, std::int16_t shift) {
    if (keyCode == vbKeyF8 && shift == 0) StartHelperProgram("varnel", "Varnel");
    else if (keyCode == vbKeyF8 && shift == vbShiftMask) StartHelperProgram("calc", "the calculator");
    else if (keyCode == vbKeyF12 && shift == vbShiftMask)
        StartHelperProgram("tessaro", "Tessaro", ShellWindow::Minimised);
}

void ReadLastSeen() {
    ErrorTrap trap(goOn);
    std::string kyrIni;
    trap.step([&] {
        gSysPath = Return_SysPath();
        kyrIni = gSysPath + "kyr.ini";
    });
    trap.step([&] { gProjectName = ReadIniString("when last seen", "contract", kyrIni, kAbsent, kIniSize); });
    trap.step([&] { gOperator = ReadIniString("when last seen", "operator", kyrIni, kAbsent, kIniSize); });
    trap.step([&] {
        std::string folder = ReadIniString("jobs", gProjectName, kyrIni, kAbsent, kIniSize);
        if (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
        gProjectFolder = folder;
    });
    trap.step([&] { gSuiteSaveSettings = ReadIniBool("settings", "savesettings", -1, kyrIni); });
    trap.step([&] { gBypassSplashScreen = ReadIniBool("settings", "ByPassSplashScreen", 0, kyrIni); });
    trap.step([&] { ReadProjectSettings(kyrIni); });
}

bool ProjectFolderExists(const std::string& projectName) {
    std::string kyrIni = Return_SysPath() + "kyr.ini";
    std::string name =
        projectName.empty() ? ReadIniString("when last seen", "contract", kyrIni, kAbsent, kIniSize) : projectName;
    std::string folder = jobFolder(kyrIni, name);
    return !folder.empty() && FolderExists(folder);
}

bool SplitParentFolder(std::string path, std::string& parent, std::string& lastName) {
    if (path.empty()) return false;
    parent.clear();
    lastName.clear();
    if (!isSeparator(path.back())) path += path.find('\\') != std::string::npos ? '\\' : '/';
    // The separator before the final one closes the parent folder.
    std::size_t last = path.size() - 1;
    std::size_t before = path.find_last_of("\\/", last - (last > 0 ? 1 : 0));
    if (last == 0 || before == std::string::npos || before >= last) return true;
    parent = path.substr(0, before + 1);
    lastName = path.substr(before + 1, last - before - 1);
    return true;
}


void ShowContextHelp() {
    std::string file = ResolvePath(gAppHelpFile);
    if (!FileExists(file)) {
        // None comes with the program (README): say where one would be read from.
        ui().msgBox("No help file is installed with the program. Help > Contents opens the help file \"" +
                        gAppHelpFile + "\" when one is placed there.",
                    vbInformation, "Help");
        return;
    }
    ShellStartResult r = OpenDocument(file);
    if (!r.started) ui().msgBox(r.message, vbExclamation, "Help");
}

void ResetGlobals() {
    gAppHelpFile = "Fluvanta.chm";
    gHelpFileFound = false;
    gInDesignEnvironment = false;
    gSuiteSaveSettings = false;
    gBypassSplashScreen = false;
    gVersionText.clear();
}

}  // namespace fluvanta
