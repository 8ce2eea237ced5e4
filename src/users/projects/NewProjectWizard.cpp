#include "users/projects/NewProjectWizard.h"

#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/ControlHelpers.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/UncPaths.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "users/UsersDialogs.h"
#include "users/history/HistoryEvents.h"
#include "users/history/HistoryStore.h"
#include "common/projects/FeatureFiles.h"
#include "users/projects/ProjectPaths.h"
#include "users/projects/TemplateDialog.h"

namespace fluvanta {
namespace {

constexpr const char* kScalePattern = "#0.000000######";
constexpr const char* kNewProject = "New Project";
// The longest project name: its settings file, the name and ".ini", must be
// a file name the file systems take (at most 255 bytes).
constexpr std::size_t kLongestProjectName = 255 - 4;
const char* const kBearingCaptions[3] = {"Degrees, &Minutes, Seconds", "&Radians", "&Grads"};
const char* const kXFallCaptions[2] = {"&Linear", "&Cubic"};

std::string kyrIni() { return SettingsFilePath("kyr.ini"); }

bool counts(const std::string& v) { return !v.empty() && !IsAbsent(v); }

std::string readCounting(const std::string& file, const char* section, const char* key) {
    const std::string v = ReadIniString(section, key, file, kAbsent, kIniSize);
    return counts(v) ? v : std::string();
}

bool endsWithSeparator(const std::string& s) { return !s.empty() && IsPathSeparator(s.back()); }

std::string withoutSeparatorNewProjectWizard(std::string s) {
    if (s.size() > 1 && IsPathSeparator(s.back())) s.pop_back();
    return s;
}

// The text after the last separator.
std::string lastName(const std::string& folder) {
    const std::string f = withoutSeparatorNewProjectWizard(folder);
    const auto cut = f.find_last_of("/\\");
    return cut == std::string::npos ? f : f.substr(cut + 1);
}

// The folder up to and including its last separator.
std::string parentOf(const std::string& folder) {
    const std::string f = withoutSeparatorNewProjectWizard(folder);
    const auto cut = f.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : f.substr(0, cut + 1);
}

// Whether the number a box or stored text begins with is one a whole number
// holds; a stored 1E+39 is none, and names no project.
bool wholeNumber(const std::string& box) { return std::fabs(LeadingNumber(box)) < 9e18; }
long long numberOf(const std::string& box) {
    return wholeNumber(box) ? static_cast<long long>(RoundHalfEven(LeadingNumber(box))) : 0;
}

// The two scale factors of the settings page: the number at the start of
// each box; an observation factor of 0 (or none) is 1, a design factor of 0
// (or none) is the observation factor.
struct ScaleFactors {
    double observations = 1, design = 1;
};
ScaleFactors scaleFactorsOf(const std::array<std::string, 2>& boxes) {
    ScaleFactors f;
    f.observations = LeadingNumber(boxes[0]);
    if (f.observations == 0) f.observations = 1;
    f.design = LeadingNumber(boxes[1]);
    if (f.design == 0) f.design = f.observations;
    return f;
}

// One level, as the folder creation of the system makes it.
void makeFolder(const std::string& path) {
    const std::string p = withoutSeparatorNewProjectWizard(ResolvePath(path));
    if (::mkdir(p.c_str(), 0777) != 0) raiseError(errno == EEXIST ? err::PathFileAccess : FileErrorNumber(errno));
}

// Where the folder choosers open: the path box's folder when it exists, the
// open project's folder when the box names a missing one, else the support
// folder.
std::string chooserStart(const std::string& pathBox) {
    if (DirectoryExists(pathBox)) return pathBox;
    if (!pathBox.empty()) return gProjectFolder;
    return GetSupportFolder();
}

}  // namespace

std::string FormatProjectNumber(long long number) { return Format(number, "000"); }

void SplitProjectNumber(const std::string& text, std::string& number, std::string& name) {
    const auto blank = text.find(' ');
    if (blank != std::string::npos && IsNumeric(text.substr(0, blank))) {
        number = text.substr(0, blank);
        name = Trim(text.substr(blank + 1));
        return;
    }
    for (std::size_t n : {std::size_t{4}, std::size_t{3}}) {
        if (text.size() >= n && IsNumeric(text.substr(0, n))) {
            number = text.substr(0, n);
            name = Trim(text.substr(n));
            return;
        }
    }
    number.clear();
    name = text;
}

bool IsSkippedSettingsFile(const std::string& name) {
    static const char* own[] = {"features.ini", "binaries.ini", "plotmanager.ini", "deffeats.ini",
                                "kyr.ini",      "zentora.ini",  ".ini"};
    for (const char* n : own)
        if (EqualsNoCase(name, n)) return true;
    const std::string others =
        ReadIniString("New Project Wizard", "Other Settings Files", SettingsFilePath("fluvanta.ini"), "", kIniSize);
    for (const std::string& n : Split(others, "|"))
        if (!Trim(n).empty() && EqualsNoCase(name, Trim(n))) return true;
    return false;
}

void CreateDirectoryPath(const std::string& base, const std::string& sub) {
    std::string root = AddBackslash(base);
    if (DirectoryExists(root + sub)) return;
    bool split = false;
    for (char c : sub) split = split || IsPathSeparator(c);
    if (!split) {
        makeFolder(root + sub);
        return;
    }
    std::string part;
    auto step = [&] {
        if (part.empty()) return;
        root = AddBackslash(root) + part + "/";
        if (!DirectoryExists(root)) makeFolder(root);
        part.clear();
    };
    for (char c : sub) {
        if (IsPathSeparator(c))
            step();
        else
            part += c;
    }
    step();
}

bool NewProjectWizard::anyTemplateTicked() const {
    for (bool b : List_JobSelected)
        if (b) return true;
    return false;
}

// ---- load and boxes ------------------------------------------------------------

void NewProjectWizard::load() {
    gDialogOK = false;
    mRegistered = false;
    mTemplateHasDefaults = false;
    mOnSummary = false;
    hidden = false;
    const char* captions[6] = {"Help", "Cancel", "< &Back", "&Next >", "&Next >", "Edit Template"};
    for (int i = 0; i < 6; ++i) cmdNav[static_cast<std::size_t>(i)] = WizardButton{captions[i], true, true};
    chkAdvancedVisible = false;
    ContName.clear();
    ProNumber.clear();

    const std::string last = ReadIniString("settings", "Project Number", kyrIni(), kAbsent, kIniSize);
    if (counts(last)) {
        if (IsNumeric(last) && wholeNumber(last)) ProNumber = FormatProjectNumber(numberOf(last) + 1);
    } else {
        ProNumber = "001";
    }

    if (gScaleFactor == 0) gScaleFactor = 1;
    if (gStringScaleFactor == 0) gStringScaleFactor = gScaleFactor;
    scaleFactorBox[0] = Format(1.0, kScalePattern);
    scaleFactorBox[1] = Format(gStringScaleFactor, kScalePattern);
    BearingFmt = gBearingMode >= 0 && gBearingMode <= 2 ? gBearingMode : -1;
    XFallOpt = gXfallInterpolate >= 0 && gXfallInterpolate <= 1 ? gXfallInterpolate : -1;

    const std::string project = ProjectSettingsFile();
    GridBox = readCounting(project, "settings", "Grid");
    DatumBox = readCounting(project, "settings", "Datum");
    GaugeBox = readCounting(project, "rail", "gauge");

    mSuppressChange = true;
    ContractDir = !gProjectParentFolder.empty() ? gProjectParentFolder : AddBackslash(GetSupportFolder());
    mSuppressChange = false;

    std::string v = readCounting(project, "settings", "Def Psion");
    mDefaultSubFolders[0] = v.empty() ? "Raw Observations" : v;
    v = readCounting(project, "settings", "Def Coord");
    mDefaultSubFolders[1] = v.empty() ? "Models" : v;
    v = readCounting(project, "settings", "Def Geod");
    mDefaultSubFolders[2] = v.empty() ? "Alignment Strings" : v;
    gPsionFolder = mDefaultSubFolders[0];
    gCoordFolder = mDefaultSubFolders[1];
    gGeodFolder = mDefaultSubFolders[2];

    // The features files of the project open now; without one (a login with
    // no project yet) the settings folder's definitions, if any.
    std::string defs, ini, dat;
    if (!gProjectFolder.empty() && DirectoryExists(gProjectFolder))
        LocateFeatureFiles(defs, ini, dat);
    else if (FileExists(ResolvePath(SettingsFolder() + "FEATDATA.DAT")))
        defs = ResolvePath(SettingsFolder() + "FEATDATA.DAT");
    FeaturesFileName[0].clear();
    FeaturesFileName[1] = defs;

    FillTemplateList();
    ShowStep(0);
}

void NewProjectWizard::changeProNumber(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && digits.size() < 6) digits += c;
    ProNumber = digits;
    UpdateRouteName();
}

void NewProjectWizard::putProNumber(const std::string& number) {
    ProNumber = number;
    UpdateRouteName();
}

void NewProjectWizard::changeContName(const std::string& text) {
    std::string cleaned;
    for (char c : text)
        if (std::string_view(",:;/\\%[]{}\"").find(c) == std::string_view::npos) cleaned += c;
    ContName = cleaned;
    UpdateRouteName();
}

void NewProjectWizard::changeContractDir(const std::string& text) {
    std::string cleaned;
    for (char c : text)
        if (c != ',') cleaned += c;
    ContractDir = cleaned;
    UpdateRouteName();
}

void NewProjectWizard::clickDirectory() {
    const std::string chosen = BrowseForFolder("Select Project Directory", chooserStart(ContractDir));
    if (chosen.empty()) return;
    mSuppressChange = false;
    changeContractDir(chosen);
    if (!endsWithSeparator(ContractDir)) changeContractDir(ContractDir + "/");
    // A folder chosen here is where a new project is made: a registration of
    // an existing folder made before ends, so that the new project gets its
    // sub-folders and is recorded as made, not as registered.
    mRegisterRoute = false;
    mRegistered = false;
    mRegisteredIni.clear();
    routeLabelVisible = false;
    ContractDirVisible = true;
    UpdateRouteName();
}

// ---- navigation ------------------------------------------------------------------

void NewProjectWizard::clickNav(int index) {
    ErrorTrap trap(HandlerFor(kNewProject));
    trap.step([&] {
        switch (index) {
        case 0:
            // The program has no help viewer for the wizard's topics.
            ui().msgBox("Help topic " + std::to_string(kHelpBase + mCurrentStep) +
                            " of this step cannot be shown: this program has no help viewer for it.",
                        vbOKOnly + vbInformation, kCaption);
            break;
        case 1:
            hidden = true;
            break;
        case 2:
            ShowStep(mRegistered && mCurrentStep == 7 ? 3 : mCurrentStep - 1);
            break;
        case 3:
            ShowStep(mRegistered && mCurrentStep == 3 ? 7 : mCurrentStep + 1);
            break;
        case 4:
            finish();
            break;
        case 5: {
            if (!anyTemplateTicked()) break;
            TemplateDialogModel dialog;
            dialog.load();
            if (List_JobCurrent >= 0 && List_JobCurrent < static_cast<int>(List_Job.size())) {
                if (List_JobSelected[static_cast<std::size_t>(List_JobCurrent)]) {
                    dialog.setSelectedTemplate(List_Job[static_cast<std::size_t>(List_JobCurrent)]);
                } else {
                    for (std::size_t i = 0; i < List_Job.size(); ++i)
                        if (List_JobSelected[i]) dialog.setSelectedTemplate(List_Job[i]);
                }
            }
            usersDialogs().showTemplateDialog(dialog);
            if (dialog.OK_Pressed()) {
                ReloadWizardTemplates();
                clickListJob(-1, false);
            }
            break;
        }
        default:
            break;
        }
    });
    helpContextID = kHelpBase + mCurrentStep;
}

void NewProjectWizard::ShowStep(int step) {
    mRequestedStep = step;
    const std::string crlf = "\r\n";
    switch (step) {
    case 0:
        lblStep[0] = "This Wizard will take you through the necessary steps to set up a new project";
        break;
    case 1:
        lblStep[1] = "Enter Project Number" + crlf + crlf + "The Project Number will be prefixed to the Project Name" +
                     crlf + "when Creating the Project Directory";
        if (!ProNumber.empty()) putProNumber(FormatProjectNumber(numberOf(ProNumber)));
        mOnSummary = false;
        break;
    case 2: {
        cmdNav[2].enabled = cmdNav[3].enabled = false;
        const bool taken = CheckUniqueProjectNumber(static_cast<std::int32_t>(numberOf(ProNumber)), !Chk_Unique);
        cmdNav[2].enabled = cmdNav[3].enabled = true;
        if (taken) return;
        if (!ProNumber.empty()) putProNumber(FormatProjectNumber(numberOf(ProNumber)));
        lblStep[2] = "Enter Project Name" + crlf + crlf + "Enter a suitable Name for the Project";
        mOnSummary = false;
        break;
    }
    case 3:
        lblStep[3] = "Enter Project Path" + crlf + crlf +
                     "Enter the Directory Path in which the Project will be created or Register an Existing Project";
        if (ContractDirVisible) UpdateRouteName();
        mOnSummary = false;
        break;
    case 4:
        mTemplateHasDefaults = PickTemplateDefaults();
        cmdNav[3].enabled = mTemplateHasDefaults && anyTemplateTicked();
        Warning_LabelVisible = anyTemplateTicked() && !mTemplateHasDefaults;
        cmdNav[5].visible = true;
        lblStep[4] = "Select Project Template" + crlf + crlf + "Select Sub Directories to be created";
        break;
    case 5:
        lblStep[5] = "Customize Project Settings";
        mOnSummary = false;
        break;
    case 6:
        lblStep[6] = "Customize Features Settings";
        if (FeaturesFileName[0].empty()) FeaturesFileName[0] = DefaultFeaturesFile();
        mOnSummary = false;
        break;
    case 7:
        lblStep[7] = "Project Notes";
        mOnSummary = false;
        break;
    case 8:
        lblStep[8] = "A New Project will be created using the following settings";
        if (BearingFmt >= 0 && BearingFmt <= 2) Disp[0] = kBearingCaptions[BearingFmt];
        if (XFallOpt >= 0 && XFallOpt <= 1) Disp[1] = kXFallCaptions[XFallOpt];
        Disp[2] = scaleFactorBox[0];
        Disp[3] = scaleFactorBox[1];
        Disp[4] = GridBox;
        Disp[5] = DatumBox;
        Disp[6] = GaugeBox;
        ProjectNo = ProNumber;
        ProjectName = ContName;
        ProjectPath = routeLabel;
        mOnSummary = true;
        break;
    default:
        return;
    }
    UpdateNavButtons(step);
}

void NewProjectWizard::UpdateNavButtons(int step) {
    mCurrentStep = step;
    if (step == 0) {
        cmdNav[2].enabled = false;
        cmdNav[3].enabled = true;
    } else if (step == 8) {
        cmdNav[3].enabled = false;
        cmdNav[2].enabled = true;
    } else {
        cmdNav[2].enabled = cmdNav[3].enabled = true;
    }
    if (mOnSummary) {
        cmdNav[5].visible = false;
        cmdNav[3].visible = false;
        cmdNav[4].enabled = cmdNav[4].visible = true;
        cmdNav[4].caption = chkAdvancedVisible && chkAdvanced ? "&Next >" : "&Finish";
    } else if (step == 4) {
        mTemplateHasDefaults = PickTemplateDefaults();
        const bool any = anyTemplateTicked();
        cmdNav[5].visible = true;
        cmdNav[5].enabled = any;
        cmdNav[3].enabled = any && mTemplateHasDefaults;
        Warning_LabelVisible = any && !mTemplateHasDefaults;
        cmdNav[3].visible = true;
        cmdNav[4].enabled = cmdNav[4].visible = false;
    } else {
        cmdNav[3].visible = true;
        cmdNav[4].enabled = cmdNav[4].visible = false;
        cmdNav[5].visible = false;
    }
}

void NewProjectWizard::UpdateRouteName() {
    if (mSuppressChange) return;
    mRegisterRoute = false;
    routeLabel = Trim(ContractDir) + (endsWithSeparator(ContractDir) ? "" : "/");
    const std::string number = Trim(ProNumber), name = Trim(ContName);
    if (name.empty() || name == "(Untitled)")
        RouteName = number;
    else
        RouteName = number.empty() ? name : number + " " + name;
}

std::string NewProjectWizard::ExistingProjectPath() {
    try {
        if (ContractDir.empty()) return {};
        if (!endsWithSeparator(ContractDir)) changeContractDir(ContractDir + "/");
        return DirectoryExists(ContractDir) ? ContractDir : std::string();
    } catch (...) {
        return {};
    }
}

std::string NewProjectWizard::NewProjectFolder() const {
    const std::string path = ContractDir, label = routeLabel;
    // A new project under the path box's folder; the path line differs from
    // the box only by the separator the line adds when the box has none.
    if (!mRegisterRoute && (label == path || label == Trim(path) + "/" || label == AddBackslash(Trim(path)))) {
        const std::string number = Trim(ProNumber);
        return AddBackslash(Trim(path)) + (number.empty() ? "" : number + " ") + Trim(ContName);
    }
    return label;
}

bool NewProjectWizard::CheckUniqueProjectNumber(std::int32_t number, bool skip) {
    if (skip) return false;
    const std::string text = FormatProjectNumber(number);
    bool answer = false;
    ErrorTrap trap(HandlerFor("Check Unique Project Number"));
    trap.step([&] {
        IniFile kyr(kyrIni());
        const std::vector<std::string> keys = kyr.keyNames("jobs");
        for (const std::string& key : keys) {
            const std::string value = kyr.value("jobs", key).value_or("");
            if (!FileExists(ResolvePath(value + "/" + key + ".ini"))) continue;
            std::string numberText = Left(key, 3);
            const auto blank = key.find(' ');
            if (key.size() > 4 && blank != std::string::npos && IsNumeric(key.substr(0, blank)))
                numberText = key.substr(0, blank);
            const long long projectNumber = IsNumeric(numberText) ? numberOf(numberText) : 0;
            if (projectNumber == 0 || (projectNumber != number && numberText != text)) continue;
            const int reply = ui().msgBox("Project Number " + text + ", is NOT Unique\r\n\r\nProject " + key + " (" +
                                              value + ") Uses the same Project Number\r\n\r\nIgnore Project Number?",
                                          vbYesNo + vbExclamation, "Project Number");
            answer = reply != vbYes;
            return;
        }
    });
    return answer;
}

std::string NewProjectWizard::DefaultFeaturesFile() const {
    return AddBackslash(NewProjectFolder()) + gCoordFolder + "/features.ini";
}

// ---- templates page -------------------------------------------------------------

void NewProjectWizard::FillTemplateList() {
    mTemplateDefaults.assign(kTemplateRows, {});
    LoadTemplateList(List_Job, mTemplateDefaults);
    List_JobSelected.assign(List_Job.size(), false);
    List_JobCurrent = List_Job.empty() ? -1 : 0;
}

void NewProjectWizard::clickListJob(int index, bool ticked) {
    if (index >= 0 && index < static_cast<int>(List_Job.size())) {
        List_JobSelected[static_cast<std::size_t>(index)] = ticked;
        List_JobCurrent = index;
    }
    if (mRequestedStep != 4) return;
    FillTree();
    mTemplateHasDefaults = PickTemplateDefaults();
    const bool any = anyTemplateTicked();
    cmdNav[3].enabled = any && mTemplateHasDefaults;
    Warning_LabelVisible = any && !mTemplateHasDefaults;
    cmdNav[5].enabled = any;
}

void NewProjectWizard::FillTree() {
    ErrorTrap trap(HandlerFor("FillTree"));
    trap.step([&] {
        List_Template.clear();
        AddPathToTree(List_Template, "Alignment Strings", "norm");
        for (std::size_t i = 0; i < List_Job.size(); ++i)
            if (List_JobSelected[i]) AddTemplateFolders(static_cast<int>(i));
    });
}

void NewProjectWizard::AddTemplateFolders(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (mTemplateDefaults.size() <= i) mTemplateDefaults.resize(i + 1);
    std::vector<std::string> dirs;
    LoadTemplateTree(List_Job[i], dirs, mTemplateDefaults[i][0], mTemplateDefaults[i][1], false);
    for (const std::string& d : dirs) {
        const std::string t = Trim(d);
        if (t.empty() || FindTreeNodeByText(List_Template, t)) continue;
        AddPathToTree(List_Template, t, "norm");
    }
}

bool NewProjectWizard::PickTemplateDefaults() {
    for (int i = static_cast<int>(List_Job.size()) - 1; i >= 0; --i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (!List_JobSelected[k] || k >= mTemplateDefaults.size()) continue;
        if (mTemplateDefaults[k][0].empty() || mTemplateDefaults[k][1].empty()) continue;
        mDefaultSubFolders[0] = mTemplateDefaults[k][0];
        mDefaultSubFolders[1] = mTemplateDefaults[k][1];
        gPsionFolder = mDefaultSubFolders[0];
        gCoordFolder = mDefaultSubFolders[1];
        return true;
    }
    return false;
}

void NewProjectWizard::ReloadWizardTemplates() {
    const std::vector<std::string> oldNames = List_Job;
    const std::vector<bool> oldTicks = List_JobSelected;
    mTemplateDefaults.assign(kTemplateRows, {});
    LoadTemplateList(List_Job, mTemplateDefaults);
    List_JobSelected.assign(List_Job.size(), false);
    for (std::size_t i = 0; i < oldNames.size(); ++i) {
        const int at = SelectListItemByText(List_Job, oldNames[i]);
        if (at >= 0) List_JobSelected[static_cast<std::size_t>(at)] = oldTicks[i];
    }
    if (List_JobCurrent >= static_cast<int>(List_Job.size())) List_JobCurrent = List_Job.empty() ? -1 : 0;
}

std::string NewProjectWizard::CreateDirectories(const std::string& projectFolder, std::vector<std::string>* failures) {
    std::string list;
    for (std::size_t i = 0; i < List_Job.size(); ++i)
        if (List_JobSelected[i]) list += "|" + List_Job[i];
    auto make = [&](const std::string& sub) {
        if (Trim(sub).empty()) return;
        std::string why;
        if (PathInsideFolder(projectFolder, sub, &why).empty()) {
            ui().msgBox(OutsideProjectMessage(sub, why), vbOKOnly + vbExclamation, kNewProject);
            if (failures) failures->push_back("the folder \"" + sub + "\" " + why);
            return;
        }
        ErrorTrap trap(HandlerFor("CreateDirectories"));
        trap.step([&] { CreateDirectoryPath(projectFolder, sub); });
        if (!trap.completed() && failures) failures->push_back("the folder \"" + sub + "\" could not be made");
    };
    for (const std::string& sub : mDefaultSubFolders) make(sub);
    for (int n = 1; n <= List_Template.count(); ++n) {
        std::string path = List_Template.fullPath(n);
        while (!path.empty() && path[0] == '\\' && !(path.size() > 1 && path[1] == '\\')) path.erase(0, 1);
        make(path);
    }
    make("Pictures");
    return list;
}

// ---- features page ----------------------------------------------------------------

void NewProjectWizard::clickChangeButton(int k) {
    if (k < 0 || k > 1) return;
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.fileName = FileExists(ResolvePath(FeaturesFileName[static_cast<std::size_t>(k)]))
                           ? FeaturesFileName[static_cast<std::size_t>(k)]
                           : std::string();
    request.defaultExt = k == 1 ? "dat" : "ini";
    request.filter = k == 1 ? "Definition files (*.dat)|*.dat|All Files|*.*"
                            : "Initialisation files (*.ini)|*.ini|All Files|*.*";
    request.overwritePrompt = false;
    const std::string chosen = ui().chooseFile(request);
    if (!chosen.empty()) FeaturesFileName[static_cast<std::size_t>(k)] = chosen;
}

bool NewProjectWizard::lostFocusFeaturesFileName(int k) {
    if (k < 0 || k > 1) return false;
    if (FeaturesFileName[0].empty()) FeaturesFileName[0] = DefaultFeaturesFile();
    std::string& box = FeaturesFileName[static_cast<std::size_t>(k)];
    if (box.empty()) return false;
    std::string t = box;
    const auto cut = t.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? t : t.substr(cut + 1);
    const auto dot = name.find('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (ext.empty()) {
        ext = k == 1 ? "dat" : "ini";
        if (!t.ends_with(".")) t += ".";
        t += ext;
    }
    const std::string folder = cut == std::string::npos || cut < 1
                                   ? (k == 1 ? gSysPath : AddBackslash(gProjectFolder))
                                   : t.substr(0, cut + 1);
    const std::string shortBase = MakeShortFileName(base), shortExt = MakeShortFileName(ext);
    if (LCase(base) != shortBase) {
        ui().msgBox(base + " is not a valid file name.", vbOKOnly + vbExclamation, "Project Settings");
        box = folder + shortBase + "." + ext;
        return true;
    }
    if (LCase(ext) != shortExt) {
        ui().msgBox(ext + " is not a valid file extension.", vbOKOnly + vbExclamation, "Project Settings");
        box = folder + base + "." + shortExt;
        return true;
    }
    box = folder + base + "." + ext;
    return false;
}

// ---- registering an existing folder ---------------------------------------------------

void NewProjectWizard::clickRegister() {
    const std::string folder = BrowseForFolder("Register Existing Project Directory", chooserStart(ContractDir));
    if (folder.empty()) return;
    mRegisteredIni.clear();

    std::vector<std::string> all, names;
    const int n = ListFilesInFolder(folder, "*.ini", all);
    for (int i = 0; i < n; ++i)
        if (!IsSkippedSettingsFile(all[static_cast<std::size_t>(i)])) names.push_back(all[static_cast<std::size_t>(i)]);

    std::string settings, base;
    const std::string dir = AddBackslash(folder);
    if (names.size() == 1) {
        settings = dir + names[0];
        base = Replace(names[0], ".ini", "");
    } else if (names.empty()) {
        const int reply = ui().msgBox(folder + "\r\nThis directory does not appear to be a project directory.\r\n"
                                               "Would you like to register this directory as a project ?",
                                      vbYesNo + vbExclamation, "Register Project");
        if (reply != vbYes) return;
        Chk_Unique = false;
        mSuppressChange = true;
        routeLabel = dir;
        ContractDir = parentOf(folder);
        SplitProjectNumber(lastName(folder), ProNumber, ContName);
        mRegisterRoute = mRegistered = mSuppressChange = false;
        return;
    } else {
        if (ui().msgBox("There are Multiple INI files in the Project Directory.\r\n\r\nPlease Select the Correct "
                        "Project INI File\r\n\r\nThis will determine the Project Name",
                        vbOKCancel + vbExclamation, kCaption) != vbOK)
            return;
        // The program's own open dialog, in the chosen folder.
        const std::string chosen =
            Open_File_DLL("Project INI File (*.ini)|*.ini", folder, "Select Project INI File", "", false);
        if (chosen.empty()) return;
        for (const std::string& name : names) {
            if (chosen.rfind(dir + name, 0) == 0 || chosen.rfind(ResolvePath(dir + name), 0) == 0) {
                settings = chosen;
                base = Replace(name, ".ini", "");
                break;
            }
        }
        if (settings.empty()) return;
    }
    try {
        if (!AnyFileMatches(ResolvePath(settings))) return;
        Chk_Unique = false;
        mSuppressChange = true;
        mRegisteredIni = settings;
        const std::string last = lastName(folder);
        // The base name keeps its letter case, so that a folder "Quarry" holding
        // "QUARRY.ini" keeps the folder's own spelling.
        const std::string nameText = LCase(last) != base ? last : base;
        routeLabel = dir;
        ContractDir = parentOf(folder);

        // Number and name from the name text.
        std::size_t digits = 0;
        while (digits < nameText.size() && nameText[digits] >= '0' && nameText[digits] <= '9') ++digits;
        const auto blank = nameText.find(' ');
        const std::size_t blankPos = blank == std::string::npos ? 0 : blank + 1;
        if (digits == 0) {
            ProNumber.clear();
            ContName = nameText;
        } else if (blankPos >= 1 && blankPos <= 5) {
            if (IsNumeric(nameText.substr(0, blank))) {
                ProNumber = nameText.substr(0, blank);
                ContName = Trim(nameText.substr(blank));
            } else {
                ProNumber.clear();
                ContName = nameText;
            }
        } else {
            ProNumber = nameText.substr(0, digits);
            ContName = Trim(nameText.substr(digits));
        }

        const std::string file = ResolvePath(settings);
        auto number = [&](const char* section, const char* key, auto&& apply) {
            const std::string v = readCounting(file, section, key);
            if (!v.empty()) apply(LeadingNumber(v));
        };
        number("settings", "scale factor", [](double v) { gScaleFactor = v; });
        number("settings", "string scale factor", [](double v) { gStringScaleFactor = v; });
        // A stored option beyond the whole numbers ticks none, as any other out of range.
        number("settings", "bearing", [](double v) { gBearingMode = RoundHalfEvenInt32Held(v); });
        number("settings", "xfall interpollate", [](double v) { gXfallInterpolate = RoundHalfEvenInt32Held(v); });
        auto box = [&](const char* section, const char* key, std::string& target) {
            const auto v = ProfileValue(file, section, key);
            if (!v) target.clear();
            else if (!v->empty()) target = *v;
        };
        box("settings", "Grid", GridBox);
        box("settings", "Datum", DatumBox);
        box("rail", "gauge", GaugeBox);
        std::string v = readCounting(file, "settings", "Def Psion");
        mDefaultSubFolders[0] = gPsionFolder = v.empty() ? "Psion" : v;
        v = readCounting(file, "settings", "Def Coord");
        mDefaultSubFolders[1] = gCoordFolder = v.empty() ? "Coord" : v;
        v = readCounting(file, "settings", "Def Geod");
        mDefaultSubFolders[2] = gGeodFolder = v;

        scaleFactorBox[0] = Format(gScaleFactor, kScalePattern);
        scaleFactorBox[1] = Format(gStringScaleFactor, kScalePattern);
        BearingFmt = gBearingMode >= 0 && gBearingMode <= 2 ? gBearingMode : -1;
        XFallOpt = gXfallInterpolate >= 0 && gXfallInterpolate <= 1 ? gXfallInterpolate : -1;
        ContractDirVisible = false;
        routeLabelVisible = true;
        RouteName.clear();
        mRegisterRoute = true;
        mRegistered = true;
    } catch (const RuntimeError&) {
        // after a pick every error is passed over
    }
}

// ---- the finish --------------------------------------------------------------------

void NewProjectWizard::finish() {
    const std::string number = Trim(ProNumber);
    const std::string name = Trim(ContName);
    const std::string fullName = number.empty() ? name : number + " " + name;
    std::string path = ContractDir;

    if (name.empty() || ContName == "(Untitled)") {
        ui().msgBox("You must give the project a name.", vbOKOnly + vbExclamation, kNewProject);
        ShowStep(2);
        return;
    }
    if (!IsValidIniName(ContName)) {
        ui().msgBox("The project name cannot contain a semicolon, square bracket, quotation mark or equals sign.",
                    vbOKOnly + vbExclamation, kNewProject);
        ShowStep(2);
        return;
    }
    if (!IsPlainFolderName(fullName)) {
        ui().msgBox("The project name must be the name of one folder inside the projects folder: it cannot be \".\" "
                    "or \"..\", nor hold \"/\" or \"\\\".",
                    vbOKOnly + vbExclamation, kNewProject);
        ShowStep(2);
        return;
    }
    // The project's settings file is named after the project, in its folder.
    if (fullName.size() > kLongestProjectName) {
        ui().msgBox("The project name is too long: with its number and the blank after it, it can have at most " +
                        std::to_string(kLongestProjectName) + " characters.",
                    vbOKOnly + vbExclamation, kNewProject);
        ShowStep(2);
        return;
    }
    // A scale factor multiplies distances: a negative one would turn every
    // scaled distance (the radii of the alignment strings among them) round.
    // A registered project keeps the factors its own settings file holds.
    if (!mRegistered) {
        const ScaleFactors factors = scaleFactorsOf(scaleFactorBox);
        if (!(factors.observations > 0) || !(factors.design > 0)) {
            ui().msgBox("A scale factor cannot be negative. Enter a positive scale factor for observations and for "
                        "design (an empty or zero box takes the default).",
                        vbOKOnly + vbExclamation, kNewProject);
            ShowStep(5);
            return;
        }
    }
    for (const std::string* box : {&ContractDir, &routeLabel}) {
        if (!IsValidIniName(*box)) {
            ui().msgBox("The project directory name is illegal.  Either it uses special characters.  Please enter a "
                        "legal directory name.",
                        vbOKOnly);
            ShowStep(3);
            return;
        }
    }
    // The path line and the summary show the path box without the blanks round
    // it; that is the folder the project is made in. Blanks left in the box
    // would make a folder of another name beside it, or (a blank before it)
    // take the box's folder itself for an existing project to register.
    if (ContractDir != Trim(ContractDir)) changeContractDir(Trim(ContractDir));
    if (!ContractDir.empty() && !endsWithSeparator(ContractDir)) changeContractDir(ContractDir + "/");
    path = ContractDir;

    // The settings folder must take the suite's settings; its permissions are
    // the administrator's to change, not ours.
    const std::string sys = withoutSeparatorNewProjectWizard(ResolvePath(gSysPath));
    if (!DirExists(sys) || ::access(sys.c_str(), W_OK) != 0) {
        ui().msgBox("Unable to create Project, Unable to write to Application Directory", vbOKOnly + vbCritical,
                    "Contact Your Network Administrator.");
        return;
    }

    const bool registration = routeLabel != ContractDir || mRegisterRoute;
    std::string folder;
    if (registration) {
        folder = withoutSeparatorNewProjectWizard(routeLabel);
    } else {
        path = AddBackslash(path);
        folder = path + fullName;
    }
    const std::string confirm =
        registration ? "About to Register a project in the directory " + folder + " with the name " + fullName + "."
                     : "About to set up a project in the directory " + folder + " with the name " + fullName + ".";
    if (ui().msgBox(confirm, vbOKCancel + vbInformation, kNewProject) != vbOK) return;

    const std::string kyr = kyrIni();
    const auto registered = ProfileValue(kyr, "jobs", fullName);
    if (registered && !registered->empty() && DirectoryExists(*registered)) {
        const int reply =
            ui().msgBox("This project name is already being used to refer to the data held in the " + *registered +
                            " directory.  If you change the meaning of the name, you are likely to confuse yourself "
                            "and other users.\r\n\r\nDo you wish to proceed?",
                        vbYesNo + vbExclamation, kNewProject);
        if (reply != vbYes) {
            ShowStep(2);
            return;
        }
    }

    // The project folder.
    if (DirectoryExists(folder)) {
        if (!mRegisterRoute &&
            ui().msgBox("A job already exists in this directory.  The system is going to give the name " + fullName +
                            " to this job.  If this isn't what you intended, cancel the operation.",
                        vbOKCancel + vbQuestion, kNewProject) != vbOK)
            return;
    } else {
        try {
            if (!DirectoryExists(path)) makeFolder(path);
            makeFolder(folder);
        } catch (const RuntimeError& e) {
            if (e.number() == err::PathFileAccess && DirectoryExists(folder)) {
                const int reply = ui().msgBox(
                    "Directory already exists.  If this is a new project, you should supply a new directory name.  "
                    "Otherwise, the system assumes you are making an existing project available to Kyr for "
                    "Windows.\r\n\r\nIs this an existing project?",
                    vbYesNoCancel + vbQuestion, kNewProject);
                if (reply == vbNo) {
                    ShowStep(3);
                    return;
                }
                if (reply == vbCancel) {
                    hidden = true;
                    return;
                }
            } else if (e.number() == err::PathNotFound || !DirectoryExists(path)) {
                ui().msgBox("Can't create that directory.  You may need to choose a different path to the data or a "
                            "different directory name.",
                            vbOKOnly + vbExclamation, kNewProject);
                return;
            } else {
                HandleError(e, kNewProject);
                hidden = true;
                return;
            }
        }
    }
    if (!DirectoryExists(folder)) {
        ui().msgBox("Can't create that directory.  You may need to choose a different path to the data or a "
                    "different directory name.",
                    vbOKOnly + vbExclamation, kNewProject);
        return;
    }

    // A registered project's chosen settings file is copied under the
    // project's own name. Another file already there under that name holds
    // settings of the project too: it is replaced only when the user says so,
    // and otherwise nothing is written and the summary stays.
    if (mRegistered && !mRegisteredIni.empty()) {
        const std::string from = ResolvePath(mRegisteredIni);
        const std::string to = ResolvePath(ProjectSettingsFileOf(withoutSeparatorNewProjectWizard(folder), fullName));
        if (!EqualsNoCase(from, to) && FileExists(to) &&
            ui().msgBox("The project settings file " + to + " already exists.  It is going to be replaced by a copy of " +
                            from + ", the settings file chosen for the project.\r\n\r\nReplace it?",
                        vbYesNo + vbQuestion, kNewProject) != vbYes)
            return;
    }

    // From here every step runs; what fails is collected and reported.
    std::vector<std::string> failures;
    auto attempt = [&](const std::string& what, const std::function<void()>& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            failures.push_back(what + " (" + e.description() + ")");
        }
    };
    std::string templates;
    if (!mRegistered) templates = CreateDirectories(folder, &failures);

    gProjectParentFolder = registration ? AddBackslash(parentOf(folder)) : path;
    gProjectTitle = lastName(folder);
    gProjectFolder = withoutSeparatorNewProjectWizard(folder);
    gProjectName = fullName;
    gProjectFolder = withoutSeparatorNewProjectWizard(gProjectFolder);
    if (!gProjectFolder.empty() && !(gProjectFolder.size() > 1 && IsPathSeparator(gProjectFolder[0]) &&
                                     IsPathSeparator(gProjectFolder[1])))
        attempt("making the project folder current", [&] {
            if (::chdir(ResolvePath(gProjectFolder).c_str()) != 0) raiseError(err::PathNotFound);
        });

    const std::string projectIni = ProjectSettingsFile();
    if (mRegistered && !mRegisteredIni.empty() && !EqualsNoCase(ResolvePath(mRegisteredIni), ResolvePath(projectIni)))
        attempt("copying the settings file " + mRegisteredIni,
                [&] { FileCopy(ResolvePath(mRegisteredIni), ResolvePath(projectIni)); });

    const ScaleFactors factors = scaleFactorsOf(scaleFactorBox);
    gScaleFactor = factors.observations;
    gStringScaleFactor = factors.design;
    gBearingMode = BearingFmt >= 0 ? BearingFmt : 3;
    gXfallInterpolate = XFallOpt >= 0 ? XFallOpt : 2;
    attempt("writing the project settings file", [&] {
        IniFile project(projectIni);
        project.setValue("settings", "scale factor", Format(gScaleFactor, kScalePattern));
        project.setValue("settings", "string scale factor", Format(gStringScaleFactor, kScalePattern));
        project.setValue("settings", "bearing", std::to_string(gBearingMode));
        if (!mRegistered) project.setValue("settings", "job template", templates);
        const char* keys[3] = {"Def Psion", "Def Coord", "Def Geod"};
        for (int k = 0; k < 3; ++k)
            if (!mDefaultSubFolders[static_cast<std::size_t>(k)].empty())
                project.setValue("settings", keys[k], mDefaultSubFolders[static_cast<std::size_t>(k)]);
        project.setValue("settings", "Grid", GridBox);
        project.setValue("settings", "Datum", DatumBox);
        project.setValue("rail", "gauge", GaugeBox);
        project.setValue("settings", "xfall interpollate", std::to_string(gXfallInterpolate));
        project.setValue("tracking", "operator", gOperator);
        project.setValue("tracking", "date", FormatDate(Now(), "dd mmm yyyy"));
        project.save();
    });
    if (!mDefaultSubFolders[0].empty()) gPsionFolder = mDefaultSubFolders[0];
    if (!mDefaultSubFolders[1].empty()) gCoordFolder = mDefaultSubFolders[1];
    if (!mDefaultSubFolders[2].empty()) gGeodFolder = mDefaultSubFolders[2];

    // The features files, inside the project only.
    const std::string& features = FeaturesFileName[0];
    if (!features.empty() && !FileExists(ResolvePath(features))) {
        const auto cut = features.find_last_of("/\\");
        const std::string featuresFolder = cut == std::string::npos ? std::string() : features.substr(0, cut + 1);
        if (IsInsideFolder(gProjectFolder, featuresFolder)) {
            if (!CreateDefaultFeaturesFile(featuresFolder))
                failures.push_back("the features file in " + featuresFolder + " (it could not be made)");
        } else {
            ui().msgBox(OutsideProjectMessage(featuresFolder, "is outside the project folder"), vbOKOnly + vbExclamation,
                        kNewProject);
            failures.push_back("the features file " + features + " (outside the project folder)");
        }
    }
    std::string why;
    const std::string coordFolder = PathInsideFolder(gProjectFolder, gCoordFolder, &why);
    if (!coordFolder.empty()) {
        if (!FileExists(ResolvePath(coordFolder + "/features.ini")) && !CreateDefaultFeaturesFile(coordFolder + "/"))
            failures.push_back("the features file in " + coordFolder + "/ (it could not be made)");
    } else {
        failures.push_back("the coordinate folder \"" + gCoordFolder + "\" " + why);
    }
    attempt("recording the features files in the project settings file", [&] {
        IniFile project(projectIni);
        const char* keys[2] = {"Features File", "Feature Definitions"};
        for (std::size_t k = 0; k < 2; ++k) {
            // A registered project skipped the features page: the features
            // files its settings already name stay as they are.
            if (mRegistered && counts(project.value("settings", keys[k]).value_or(""))) continue;
            project.setValue("settings", keys[k], FeaturesFileName[k]);
        }
        project.save();
    });

    // The history of the project open before is not the new project's.
    ClearHistory();

    // The suite's list of projects names a project only once it was made
    // whole: a project whose folders or settings could not all be made is
    // left out, to be registered by the Finish that completes it.
    if (failures.empty())
        attempt("registering the project in kyr.ini", [&] {
            IniFile suite(kyr);
            suite.setValue("jobs", gProjectName, gProjectFolder);
            suite.setValue("route", "datapath", ExistingProjectPath());
            suite.setValue("settings", "Project Number", number);
            suite.save();
        });
    // The history records the project once, by the Finish that made it
    // whole: a Finish that failed and was tried again records it only once.
    if (failures.empty())
        WriteTrackingToHistoryFile(gProjectName, gOperator, kEventGroupProject, Notes_Text,
                                   mRegistered ? kEventRegisterExisting : kEventCreateNew);
    if (!failures.empty()) {
        std::string list;
        for (const std::string& f : failures) list += "\r\n  " + f;
        ui().msgBox("The project " + gProjectName + " in " + gProjectFolder +
                        " was not set up completely. These steps failed:" + list +
                        "\r\n\r\nPut the cause right and press Finish again.",
                    vbOKOnly + vbExclamation, kNewProject);
        return;
    }
    vContract = gProjectFolder;
    gDialogOK = true;
    hidden = true;
}

// ---- opening for a name ---------------------------------------------------------------

bool ShowNewProjectWizard(const std::string& name) {
    NewProjectWizard wizard;
    wizard.load();
    if (name.empty()) {
        wizard.changeContName("");
    } else {
        const auto blank = name.find(' ');
        if (blank != std::string::npos && IsNumeric(name.substr(0, blank))) {
            wizard.ProNumber = name.substr(0, blank);
            wizard.UpdateRouteName();
            wizard.changeContName(name.substr(blank + 1));
        } else {
            wizard.changeContName(name);
        }
    }
    if (!gProjectParentFolder.empty()) wizard.changeContractDir(gProjectParentFolder);
    usersDialogs().showNewProjectWizard(wizard);
    const bool result = gDialogOK && !wizard.vContract.empty();
    gDialogOK = false;
    return result;
}

}  // namespace fluvanta
