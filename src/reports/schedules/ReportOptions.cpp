#include "reports/schedules/ReportOptions.h"

#include "common/files/PathHelpers.h"
#include "common/ControlHelpers.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "reports/schedules/DepthBands.h"

namespace fluvanta::reports {

namespace {

constexpr const char* kVolumes = "VOLUMES";
constexpr const char* kSchedules = "SCHEDULES";

// A stored value: "" when absent, "Not Found" or empty. The class lists are
// read whole instead (ReadExclusionSetting): a list cut at the read's size
// would untick only the classes before the cut.
std::string Stored(const std::string& file, const char* section, const char* key) {
    const std::string v = ReadIniString(section, key, file, kAbsent, kIniSize);
    return v.empty() || IsAbsent(v) ? std::string() : v;
}

void SelectByText(ListControl& list, const std::string& text) {
    const int i = SelectListItemByText(list.items, text);
    if (i >= 0) list.listIndex = i;
}

}  // namespace

std::string ReportOptionsDialog::measureCaption() const {
    return optMeasures >= 0 && optMeasures < static_cast<int>(optCaptions.size())
               ? optCaptions[static_cast<std::size_t>(optMeasures)]
               : std::string();
}

std::string ReportOptionsDialog::file() const {
    return settingsFile.empty() ? SettingsFilePath("fluvanta.ini") : settingsFile;
}

std::vector<std::string> ReportOptionsDialog::loadedModelPaths() const {
    if (!modelPaths.empty()) return modelPaths;
    std::vector<std::string> paths;
    for (std::int16_t k = 1; k <= ground::gModelCount; ++k) {
        const auto& m = ground::gBackgroundModels[static_cast<std::size_t>(k)];
        paths.push_back(m ? m->Name() : std::string());
    }
    return paths;
}

void ReportOptionsDialog::FillModelLists() {
    const auto paths = loadedModelPaths();
    for (auto& list : cboModels) {
        list.clear();
        list.addItem("None");
        for (const auto& p : paths) list.addItem(FileNameFromPath(p));
        list.listIndex = 0;
    }
}

void ReportOptionsDialog::FillClassLists(const std::string& storedNodes, const std::string& storedPipes) {
    const auto fill = [&](ExclusionList& list, const std::string& stored) {
        InitListColumns(list);
        const std::string candidates = parentGrid ? ExclusionCandidates(*parentGrid, list.kind) : std::string();
        FillExclusionList(list, candidates, stored);
        for (auto& e : list.entries) e.checked = !e.checked;  // ticked: included
    };
    fill(lstNodeClasses, storedNodes);
    fill(lstPipeClasses, storedPipes);
}

void ReportOptionsDialog::JoinClassLists() {
    exclNodeClasses = JoinUncheckedItems(lstNodeClasses);
    exclPipeClasses = JoinUncheckedItems(lstPipeClasses);
}

void ShowReportOptions(ReportOptionsDialog& dialog) {
    if (gShowReportOptions) {
        gShowReportOptions(dialog);
        return;
    }
    if (dialog.okEnabled) dialog.OKButton_Click();
}

// ---- the measure report's dialog ------------------------------------------------------

VolumeDefDlg::VolumeDefDlg() {
    optCaptions = {"Cover levels", "Lower of Finished and Existing levels"};
    optEnabled = {true, true};
}

void VolumeDefDlg::Form_Load() {
    const std::string f = file();
    if (doVolumes) {
        lblNote = "Models are loaded using Background Models toolbar. \n"
                  "Please select the ground model which will define the levels from which the invert depths "
                  "will be compared against, and (optionally) the location model which will define the surfaces / "
                  "materials.";
        optMeasures = 0;
        chkUseDips = {false, false};
        frameCaption = "Volume Measure";
    }
    FillModelLists();
    cboBanding.clear();
    cboBanding.addItem("None");
    for (const auto& set : ListBandSets(f)) cboBanding.addItem(set.name);
    cboBanding.listIndex = 0;
    SelectByText(cboModels[0], Stored(f, kVolumes, "finished model"));
    SelectByText(cboModels[1], Stored(f, kVolumes, "ground model"));
    SelectByText(cboModels[2], Stored(f, kVolumes, "location model"));
    if (const auto v = Stored(f, kVolumes, "dip finished"); !v.empty()) chkUseDips[0] = Val(v) != 0;
    if (const auto v = Stored(f, kVolumes, "dip ground"); !v.empty()) chkUseDips[1] = Val(v) != 0;
    // A "measure by" other than 0 or 1 keeps "Cover levels".
    if (const auto v = Stored(f, kVolumes, "measure by"); v == "0" || v == "1") optMeasures = v == "1" ? 1 : 0;
    SelectByText(cboBanding, Stored(f, kVolumes, "banding"));
    bandingVisible = true;
    FillClassLists(ReadExclusionSetting(f, kVolumes, "exclude node classes"),
                   ReadExclusionSetting(f, kVolumes, "exclude pipe classes"));
    choiceChanged();
}

void VolumeDefDlg::choiceChanged() {
    okEnabled = !(optMeasures == 1 && cboModels[0].listIndex <= 0 && cboModels[1].listIndex <= 0);
}

void VolumeDefDlg::OKButton_Click() {
    IniFile ini(file());
    JoinClassLists();
    if (doVolumes) {
        ini.setValue(kVolumes, "finished model", cboModels[0].text());
        ini.setValue(kVolumes, "ground model", cboModels[1].text());
        ini.setValue(kVolumes, "location model", cboModels[2].text());
        ini.setValue(kVolumes, "dip finished", chkUseDips[0] ? "1" : "0");
        ini.setValue(kVolumes, "dip ground", chkUseDips[1] ? "1" : "0");
        ini.setValue(kVolumes, "measure by", optMeasures == 1 ? "1" : "0");
        ini.setValue(kVolumes, "banding", cboBanding.text());
    }
    ini.setValue(kVolumes, "exclude node classes", exclNodeClasses);
    ini.setValue(kVolumes, "exclude pipe classes", exclPipeClasses);
    // Settings that cannot be kept do not stop the report: the choices apply
    // to it and the user is told they are not kept.
    SaveSettingsFile(ini);
    ok = true;
}

// ---- the schedules' dialog --------------------------------------------------------------

ScheduleDlg::ScheduleDlg() {
    lblMeasureUsing = "Report using:";
    optCaptions = {"Cover levels", "Finished  levels", "Existing levels"};
    optEnabled = {true, false, false};
}

void ScheduleDlg::Form_Load() {
    const std::string f = file();
    FillModelLists();
    if (!doVolumes) {
        lblNote = "Models are loaded using Background Models toolbar. \n"
                  "If you want finished level data then you will need to select a background model.";
        locationVisible = false;
        optMeasures = 0;
        frameCaption = "Nodes && Pipes Schedules";
    }
    // Each model found runs the list's click: the options follow the models.
    for (int box : {0, 1}) {
        const int before = cboModels[static_cast<std::size_t>(box)].listIndex;
        SelectByText(cboModels[static_cast<std::size_t>(box)],
                     Stored(f, kSchedules, box == 0 ? "finished model" : "ground model"));
        if (cboModels[static_cast<std::size_t>(box)].listIndex != before) modelChosen(box);
    }
    // The stored levels, where their model is there; cover levels otherwise.
    const std::string v = Stored(f, kSchedules, "measure by");
    if (v == "0") optMeasures = 0;
    if (v == "1") optMeasures = cboModels[0].listIndex > 0 ? 1 : 0;
    if (v == "2") optMeasures = cboModels[1].listIndex > 0 ? 2 : 0;
    FillClassLists(ReadExclusionSetting(f, kSchedules, "exclude node classes"),
                   ReadExclusionSetting(f, kSchedules, "exclude pipe classes"));
    choiceChanged();
}

void ScheduleDlg::modelChosen(int) {
    choiceChanged();
    if (cboModels[0].listIndex > 0)
        optMeasures = 1;
    else if (cboModels[1].listIndex > 0)
        optMeasures = 2;
}

void ScheduleDlg::choiceChanged() {
    optEnabled = {true, cboModels[0].listIndex > 0, cboModels[1].listIndex > 0};
    if (!optEnabled[static_cast<std::size_t>(optMeasures)]) optMeasures = 0;
    okEnabled = true;
}

void ScheduleDlg::OKButton_Click() {
    IniFile ini(file());
    JoinClassLists();
    ini.setValue(kSchedules, "finished model", cboModels[0].text());
    ini.setValue(kSchedules, "ground model", cboModels[1].text());
    ini.setValue(kSchedules, "measure by", std::to_string(optMeasures));
    ini.setValue(kSchedules, "exclude node classes", exclNodeClasses);
    ini.setValue(kSchedules, "exclude pipe classes", exclPipeClasses);
    // Settings that cannot be kept do not stop the report: the choices apply
    // to it and the user is told they are not kept.
    SaveSettingsFile(ini);
    ok = true;
}

}  // namespace fluvanta::reports
