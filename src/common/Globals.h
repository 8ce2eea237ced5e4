#pragma once
// Program-wide constants and the helpers that tie the program to the rest of
// the maker's suite: character constants, the help file, the function keys
// that start the suite's other programs, the suite's "last seen" project and
// operator, and folder splitting.
//
// The project, operator and folder globals (gProjectName, gOperator,
// gProjectFolder, gSysPath) live in ProjectSettings.h.
//
// Helper programs. The suite's other programs (Varnel, Tessaro) and the
// calculator are started only from commands the user has configured in
// fluvanta.ini (in the settings folder), section [Helper Programs]; the
// update checker from its command there too, else from "Quorvel.exe" in the
// program's folder (common/dialogs/AboutBox.h):
//
//   [Helper Programs]
//   varnel=/opt/kyr/varnel
//   calc=gnome-calculator
//   tessaro="/opt/kyr/tessaro" --project "Job 12"
//   update checker=/opt/kyr/quorvel
//
// A command is a program (a path, or a name looked for in $PATH) followed by
// its arguments, split as SplitCommandLine (platform/shell/Shell.h) says; no
// shell is involved. When no command is configured, or it cannot be started,
// the key does nothing and shows nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/shell/Shell.h"

namespace fluvanta {

// Character constants, valid from the start of the program.
inline const std::string gCrLf = "\r\n";
inline const std::string gTab = "\t";
inline const std::string gChr3 = std::string(1, '\x03');
inline const std::string gChr18 = std::string(1, '\x12');
inline const std::string gChr31 = std::string(1, '\x1f');

inline constexpr const char* kProductName = "Fluvanta";

// The program's version as the caption and the About box show it: major, a
// point, minor as two digits, " Build ", revision ("1.05 Build 12"). Set at
// start-up from the program's own version record.
inline std::string gVersionText;

// The help file: a bare name until InitGlobalConstants finds it beside the
// program; gHelpFileFound tells whether it was found there.
inline std::string gAppHelpFile = "Fluvanta.chm";
inline bool gHelpFileFound = false;
inline bool gInDesignEnvironment = false;
// kyr.ini [settings] "savesettings" and "ByPassSplashScreen".
inline bool gSuiteSaveSettings = false;
inline bool gBypassSplashScreen = false;

// Key codes and shift states of the function keys that start helper programs.
inline constexpr std::int16_t vbKeyF8 = 119;
inline constexpr std::int16_t vbKeyF12 = 123;
inline constexpr std::int16_t vbShiftMask = 1;

inline constexpr const char* kHelperSection = "Helper Programs";

// Sets the help file: the program's folder + "/Fluvanta.chm" when that file
// exists (gHelpFileFound true); otherwise a bare help file name gets the
// program's folder in front (gHelpFileFound false). Sets
// gInDesignEnvironment.
void InitGlobalConstants();

// The function keys of every dialog:
//   F8         Varnel     ("varnel")
//   Shift+F8   calculator ("calc")
//   Shift+F12  Tessaro    ("tessaro", minimised)
// any other key or shift state does nothing.
void LaunchHelperProgram(std::int16_t keyCode, std::int16_t shift);

// Starts the helper configured under `key` in [Helper Programs] of
// fluvanta.ini (`displayName`, "Varnel", "the calculator", names it for the
// reader). Returns whether it was started; shows nothing either way.
bool StartHelperProgram(std::string_view key, std::string_view displayName,
                        ShellWindow window = ShellWindow::Normal);
// The configured command ("" when none).
std::string HelperProgramCommand(std::string_view key);

// Reads the suite's last project and operator, each step going on whatever
// the earlier ones did:
//   gSysPath = Return_SysPath(); the file is gSysPath + "kyr.ini";
//   gProjectName, gOperator = [when last seen] "contract", "operator";
//   gProjectFolder = [jobs] <gProjectName>, a final separator removed (case
//     kept as stored);
//   gSuiteSaveSettings = [settings] "savesettings" (default true),
//   gBypassSplashScreen = [settings] "ByPassSplashScreen" (default false);
//   ReadProjectSettings with kyr.ini.
// Absent keys leave "Not Found" in the text globals, as kyr.ini readers expect.
void ReadLastSeen();

// Whether the folder of a project (kyr.ini [jobs] <name>; "" means the last
// seen contract) exists. A project that kyr.ini does not list has none.
bool ProjectFolderExists(const std::string& projectName);

// Splits a folder path into its parent (with its final separator) and its
// last name: C:\jobs\site and C:\jobs\site\ give C:\jobs\ and site. "\" and
// "/" both separate; the separators are kept as given. "" gives false with
// the outputs unchanged; a path of one name (C:\) gives two empty texts.
bool SplitParentFolder(std::string path, std::string& parent, std::string& lastName);

inline bool IsInDesignEnvironment() { return false; }

// Opens the help file with the desktop's opener; tells the user when there
// is no help file or it cannot be opened.
void ShowContextHelp();
// Kept for the main window's load; nothing to do here.
template <class Form>
void FormHelpHook(const Form&) {}

// Puts this module's globals back to their initial values (for tests).
void ResetGlobals();

}  // namespace fluvanta
