#pragma once
// The About box Kyr_About: the product's logo, name, version and build date,
// the maker's contact lines, and a button that starts the update checker.
//
// The update checker is a separate program: the command set up in
// fluvanta.ini, [Helper Programs] "update checker", when there is one, else
// "Quorvel.exe" in the program's own folder. When there is none, or it
// cannot start, "Check For Updates" does nothing and shows nothing.
#include <string>
#include <vector>

#include "common/printing/PictureLoading.h"

namespace fluvanta {

// The maker's contact details shown at the foot of the box.
struct AboutContact {
    std::string telephone;
    std::string fax;
    std::string email;
    std::string web;
};
inline const AboutContact kAboutContact{"+44 1632 960 418", "+44 1632 960 419", "support@kyr-surveys.example",
                                        "www.kyr-surveys.example"};

struct AboutBoxTexts {
    std::string caption;       // the window's caption
    std::string title;         // Label1
    std::string versionLabel;  // About(0)
    std::string dateLabel;     // About(1)
    std::string version;       // About(3)
    std::string buildDate;     // About(4)
    std::vector<std::string> contactLines;  // Tel, Fax, EMail, WWW
};

// The box's texts for a version text (gVersionText, "<major>.<minor> Build
// <revision>") and a build date, shown exactly as given.
AboutBoxTexts MakeAboutBoxTexts(const std::string& versionText, const std::string& buildDate,
                                const AboutContact& contact = kAboutContact);

// The date this program was built, "YYYY-MM-DD": the About box and the login
// dialog show it.
std::string ProgramBuildDate();

// The logo, from the built-in resource "KYRLOGONEW_JPG"; none when it cannot
// be made.
PicturePtr AboutLogo();

inline constexpr const char* kUpdateCheckerKey = "update checker";
inline constexpr const char* kUpdateCheckerFile = "Quorvel.exe";

// "Check For Updates": starts the update checker (see above). Nothing is
// shown, whether it started or not; the About box stays open. Answers
// whether it was started.
bool CheckForUpdates();

// Starts a program or opens a file with the desktop's opener:
// - "notepad.exe" (any case) opens `parameters`, a text file, in the
//   desktop's editor (nothing when it is empty);
// - an existing executable file is started with `parameters` split into its
//   arguments (double quotes group), no shell involved;
// - any other existing file is opened with the desktop's opener;
// - a file that does not exist is skipped silently.
// Failures show nothing. Answers whether something was started. Only
// programs the user chose or configured may be passed here.
bool ShellOpenFile(const std::string& file, const std::string& parameters);

// Where the controls stand, twips (outer window size 7200 x 4530).
namespace about_layout {
inline constexpr double kWidth = 7200, kHeight = 4530;
inline constexpr double kLogoLeft = 120, kLogoTop = 120, kLogoWidth = 3975, kLogoHeight = 3135;
inline constexpr double kTitleLeft = 4320, kTitleTop = 240;
inline constexpr double kLine1Left = 4320, kLine1Right = 6960, kLine1Y = 720;
inline constexpr double kLine2Left = 240, kLine2Right = 6960, kLine2Y = 3300;
inline constexpr double kVersionLabelLeft = 4350, kVersionTop = 900, kDateTop = 1250;
inline constexpr double kValueLeft = 5650, kVersionValueTop = 900, kDateValueTop = 1245;
inline constexpr double kButtonLeft = 4320, kOKTop = 2040, kUpdatesTop = 2760, kButtonWidth = 2655,
                        kButtonHeight = 375;
inline constexpr double kStripLeft = 240, kStripTop = 3480, kStripWidth = 6615, kStripHeight = 855;
}  // namespace about_layout

}  // namespace fluvanta
