#pragma once
// The "New Project Wizard": nine steps that set a project up - its number,
// name and folder (or an existing project folder to register), the templates
// whose sub-folders are made, its settings, its two features files, notes,
// and a summary whose Finish makes and registers the project.
//
// This class is the dialog's logic: its members are the state of the
// controls (named as the form names them) and of the dialog, and its methods
// are the controls' events. The form (forms/NewProjectWizardForm) shows the
// members and forwards each event; tests drive the methods directly.
//
// Steps: 0 introduction, 1 number, 2 name, 3 path, 4 templates, 5 settings,
// 6 features files, 7 notes, 8 summary. Navigation buttons cmdNav: 0 "Help",
// 1 "Cancel", 2 "< &Back", 3 "&Next >", 4 the finishing button ("&Finish" on
// the summary), 5 "Edit Template". A project registered from its own
// settings file skips steps 4 to 6.
//
// What the finish makes (all of it inside the project's folder; a template
// or setting naming a drive, a share or ".." is refused with a message):
//   the project folder (as typed: its letter case kept), the default
//   sub-folders, the template folders and "Pictures"; kyr.ini [jobs]
//   <project> = <project folder> and the project's settings file
//   <project folder>/<project>.ini; the features files; a history record
//   (group 16: event 1 "Create New", or 3 "Register Existing").
// It reports success only when all of that was done; otherwise the user is
// told what failed and the wizard stays open, and kyr.ini does not list the
// project (it is registered last, once everything else was made) nor does
// the history record it (a Finish tried again records it once). A negative
// scale factor on the settings page is refused before anything is made. A name
// whose settings file name would be longer than a file name can be (255
// bytes) is refused before anything is made. A registered project's chosen
// settings file replaces another file already under the project's own name
// only when the user agrees; otherwise nothing is made.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "users/projects/DirectoryTree.h"
#include "users/projects/ProjectTemplates.h"

namespace fluvanta {

struct WizardButton {
    std::string caption;
    bool enabled = true;
    bool visible = true;
};

class NewProjectWizard {
public:
    // ---- controls -------------------------------------------------------
    std::string ProNumber;                 // typed: digits only, at most 6
    bool Chk_Unique = true;
    std::string ContName = "(Untitled)";
    std::string ContractDir;
    std::string routeLabel;
    bool routeLabelVisible = false;
    bool ContractDirVisible = true;
    std::string RouteName;
    std::vector<std::string> List_Job;     // template names
    std::vector<bool> List_JobSelected;    // ticked
    int List_JobCurrent = -1;
    DirectoryTree List_Template;
    bool Warning_LabelVisible = false;
    int BearingFmt = -1;                   // index of the ticked option, -1 none
    int XFallOpt = -1;
    std::array<std::string, 2> scaleFactorBox{"1.000000", "1.000000"};
    std::string GridBox, DatumBox, GaugeBox;
    std::array<std::string, 2> FeaturesFileName;
    std::string Notes_Text;
    std::array<std::string, 7> Disp;
    std::string ProjectNo, ProjectName, ProjectPath;
    bool chkAdvanced = false;
    bool chkAdvancedVisible = false;
    std::array<std::string, 9> lblStep;
    std::array<WizardButton, 6> cmdNav;

    // ---- dialog state ------------------------------------------------------
    int mRequestedStep = 0;
    int mCurrentStep = 0;
    bool mOnSummary = false;
    bool mSuppressChange = true;
    bool mRegisterRoute = false;
    bool mRegistered = false;
    std::string mRegisteredIni;
    std::array<std::string, 3> mDefaultSubFolders;
    bool mTemplateHasDefaults = false;
    TemplateDefaults mTemplateDefaults;
    std::string vContract;
    bool hidden = false;      // the dialog hid itself (finished or cancelled)
    std::int32_t helpContextID = 0;

    static constexpr const char* kCaption = "New Project Wizard";
    static constexpr const char* kWarningText = "No Default Coordinate or Observation Directory specified within Template";
    static constexpr std::int32_t kHelpBase = 10000008;

    // ---- events ------------------------------------------------------------
    void load();
    // The user types into the number box: digits only, at most 6.
    void changeProNumber(const std::string& text);
    // The wizard puts a number into the box (the next number, the number in
    // its format): written whole, also when it has more digits than can be
    // typed (999999 is followed by 1000000).
    void putProNumber(const std::string& number);
    void changeContName(const std::string& text);
    void changeContractDir(const std::string& text);
    void lostFocusContName() { UpdateRouteName(); }
    void lostFocusContractDir() { UpdateRouteName(); }
    void clickDirectory();                 // btnDirectory "..."
    void clickNav(int index);
    void clickRegister();                  // btnRegister(1)
    // The user ticks or unticks a template (and makes it current).
    void clickListJob(int index, bool ticked);
    void clickChangeButton(int k);
    // Completes and checks box k; true when a bad name was corrected after a
    // warning, so that the focus goes back to the box.
    bool lostFocusFeaturesFileName(int k);
    // Closing by the window frame: unloads without finishing.
    void closeByFrame() { hidden = true; }

    // ---- page set-up and checks --------------------------------------------
    void ShowStep(int step);
    void UpdateNavButtons(int step);
    void UpdateRouteName();
    std::string ExistingProjectPath();
    std::string NewProjectFolder() const;
    bool CheckUniqueProjectNumber(std::int32_t number, bool skip);
    std::string DefaultFeaturesFile() const;

    // ---- templates page ----------------------------------------------------
    void FillTemplateList();
    void FillTree();
    void AddTemplateFolders(int index);
    bool PickTemplateDefaults();
    void ReloadWizardTemplates();
    // Makes the sub-folders inside the project folder and returns the ticked
    // templates as "|name|name"; a path that would lie outside is refused
    // (reported, not made) and `failures` gets a line for it.
    std::string CreateDirectories(const std::string& projectFolder, std::vector<std::string>* failures = nullptr);

    // ---- the finish ---------------------------------------------------------
    void finish();

    bool anyTemplateTicked() const;
};

// Makes `sub` below `base`, every missing level in turn; raises the error of
// a level that cannot be made. The caller has checked that `sub` stays inside.
void CreateDirectoryPath(const std::string& base, const std::string& sub);

// A project number in the wizard's form: at least three digits below 999
// ("005", "042"), plain digits from 999 up.
std::string FormatProjectNumber(long long number);

// Splits "123 Depot" into a number and a name: when the text holds a blank
// and the part before it reads as a number, that part and the rest trimmed;
// otherwise the first 4, then the first 3 characters when they read as a
// number, and the rest trimmed; otherwise no number and the whole text.
void SplitProjectNumber(const std::string& text, std::string& number, std::string& name);

// Settings files that are never taken for a project's own when an existing
// folder is registered (compared without regard to case): the program's and
// the suite's own files, and those listed in fluvanta.ini [New Project Wizard]
// "Other Settings Files" ("|"-separated).
bool IsSkippedSettingsFile(const std::string& name);

// Opens a fresh wizard for a project name ("123 Name" fills the number too),
// shows it, and answers whether it made or registered a project.
bool ShowNewProjectWizard(const std::string& name);

}  // namespace fluvanta
