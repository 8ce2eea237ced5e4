#pragma once
// The About box Kyr_About: the product's logo, name, version and build date,
// the maker's contact lines, and a button that starts the update checker.
//
// The update checker is a separate program. It is started only from a
// command the user has configured (the program installs the starter at
// start-up); when none is installed, "Check For Updates" tells the user that
// the update checker is not available. Nothing is ever started from a name
// found beside the program.
#include <functional>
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

// The date this program was built, "YYYY-MM-DD".
std::string ProgramBuildDate();

// The logo, from the built-in resource "KYRLOGONEW_JPG"; none when it cannot
// be made.
PicturePtr AboutLogo();

// Starts the configured update checker; answers whether it was started (and
// tells the user itself when it could not be).
using UpdateCheckerStarter = std::function<bool()>;
inline UpdateCheckerStarter gUpdateCheckerStarter;

inline constexpr const char* kUpdateCheckerNotAvailable =
    "The update checker is not available: no program is set up to check for updates.";

// "Check For Updates": runs the starter, or tells the user that there is
// none. The About box stays open either way.
void CheckForUpdates();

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
