#include "printing/plot_settings/PlotSettingsDialog.h"

#include "common/DialogResult.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

PlotSettingsDialog::PlotSettingsDialog(Mode m, PlotSetting handedOver) : mode(m) {
    gDialogOK = false;
    SettingsFile = PlotSettingsFilePath();
    std::vector<std::string> damaged;
    SettingRecords = ReadPlotSettings(SettingsFile, &damaged);
    SettingRecords[0] = std::move(handedOver);
    for (const std::string& key : damaged)
        ui().msgBox("The saved plot setting \"" + key + "\" is damaged and cannot be used.", vbExclamation,
                    "Pvx Plot Open");
}

std::vector<std::string> PlotSettingsDialog::names() const {
    std::vector<std::string> out{"Untitled"};
    for (std::size_t i = 1; i < SettingRecords.size(); ++i) out.push_back(SettingRecords[i].Name);
    return out;
}

void PlotSettingsDialog::List1_Click(int index) {
    if (index >= 0 && index < static_cast<int>(SettingRecords.size())) CurrentSetting = index;
}

bool PlotSettingsDialog::Command1_Click() {
    if (mode != Open) {
        PlotSetting& s = SettingRecords[CurrentSetting];
        const std::string name = ui().inputBox("Enter Name for New Settings", "New Plotter Settings", s.Name);
        if (name.empty()) return false;  // nothing saved: the dialog stays open
        if (!IsValidPlotSettingName(name)) {
            ui().msgBox("\"" + name + "\" cannot be a setting's name: it may not hold = [ ] ; or \".",
                        vbExclamation, "New Plotter Settings");
            return false;
        }
        int existing = -1;
        for (std::size_t i = 1; i < SettingRecords.size(); ++i)
            if (EqualsNoCase(SettingRecords[i].Name, name)) existing = static_cast<int>(i);
        if (existing > 0 && existing != CurrentSetting &&
            ui().msgBox("A setting named \"" + SettingRecords[existing].Name + "\" exists already. Replace it?",
                        vbYesNo + vbQuestion, "New Plotter Settings") != vbYes)
            return false;
        try {
            WritePlotSetting(SettingsFile, s, name);
        } catch (const RuntimeError& e) {
            ui().msgBox("The setting could not be saved: " + e.description(), vbCritical, "Pvx Plot Open");
            return false;
        }
    }
    gDialogOK = true;
    ok = true;
    return true;
}

void PlotSettingsDialog::btnCancel_Click() {
    gDialogOK = false;
    ok = false;
}

}  // namespace fluvanta
