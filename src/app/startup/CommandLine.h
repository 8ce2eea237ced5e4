#pragma once
// The command line with which the suite starts the program, and the project
// and support folders that follow from it.
//
// The command line is one text: fields separated by commas, a field written
// between double quotes may hold commas and keeps its blanks, every other
// field trimmed, an empty field keeping its place. It is used only when it holds at least one comma.
//   1 operator               gOperator
//   2 project folder         gProjectFolder (a final separator removed)
//   3 project name           gProjectName; with no folder in field 2 (or
//                            "Not Found") the folder is kyr.ini [jobs] <name>
//   5 scale factor           gScaleFactor (the project settings replace it)
//   6 settings folder        gSysPath: the folder of kyr.ini, fluvanta.ini and
//                            Zentora.ini
//   7 string scale factor    gStringScaleFactor (replaced likewise)
//   8 window caption         replaced at start-up by the standard caption
// Fields 4, 9 and later are ignored; a field not given leaves its global as
// it is. Field 6 is taken first, so the lookup of field 3 reads kyr.ini in
// the settings folder of the same command line.
//
// On Linux the program is started either with the whole text as its first
// argument, or with the fields as separate arguments, which are joined with
// commas (CommandLineFromArguments).
#include <string>
#include <vector>

#include "common/TextHelpers.h"

namespace fluvanta {

// The command-line text of the program's arguments (argv[1..]): the only
// argument when there is one, else the arguments joined with commas, each
// as CommandLineField carries it (one holding a comma, or beginning or
// ending with a blank, between double quotes).
std::string CommandLineFromArguments(const std::vector<std::string>& arguments);

// CommandLineFields (the fields of a command line) is with the text helpers.

// Reads the command line into the globals above, then sets the project's
// title and parent folder (gProjectTitle, gProjectParentFolder). The
// operator's rights are not loaded: every level is 0 until a login checks a
// password. Field 6 names the folder of the suite's settings, never that of
// the user file (UserFilePath). `caption` receives
// field 8 when given. Errors go to the error handler ("Getting System
// Infomation"): retry, next statement or stop parsing.
//
// The settings folder is stored with a final separator added when it has
// none, so that the settings files named by appending to it are found.
void ParseCommandLine(const std::string& commandLine, std::string* caption = nullptr);

// With no settings folder given (gSysPath empty), the program's own settings
// folder (ProgramSettingsFolder()) becomes gSysPath, made when missing, so
// that every settings file is read and written in one folder: the main
// window's, the login's and those named by joining gSysPath and a file name
// (which would otherwise land in the working folder). A folder given is kept.
void SettleSettingsFolder();

// The project's title and parent folder of a project folder: the last part
// that is not blank, and everything before it (ending in its separator). "\"
// and "/" both separate; empty parts are dropped. C:\Jobs\North Site gives
// "North Site" and "C:\Jobs\"; a folder without parts gives two empty texts.
void ProjectTitleAndParent(const std::string& projectFolder, std::string& title, std::string& parent);

// When the project folder exists: creates the program's sub-folder in it
// (gFluvantaFolder, one level) when named and missing. Otherwise tells the
// user "The project directory <folder> does not exist." and creates nothing.
// A folder that cannot be created raises its error to the caller.
void CheckProjectFolder();

// gSupportDirectory: kyr.ini [settings] "Support_Directory" exactly as read
// when set and naming an existing file or folder; otherwise the settings
// folder with a final separator ("" when there is none).
void ReadSupportFolder(const std::string& kyrIni);

}  // namespace fluvanta
