#pragma once
// "Load Print Settings" / "Save Print Settings" (Pvx_PlotOpen): the
// project's named plot settings listed by name, "Untitled" first (what the
// plot dialog handed over); Open takes the chosen one, Save writes the
// handed-over setting under a name asked for.
//
// The chosen setting reaches the printer only when the user confirms: looking
// through the list changes nothing, and Cancel leaves everything as it was.
// An empty name saves nothing and is no confirmation; a name that another
// saved setting has already is overwritten only when the user agrees.
#include <functional>
#include <string>
#include <vector>

#include "printing/plot_settings/PlotSettingsFile.h"

namespace fluvanta {

class PlotSettingsDialog {
public:
    enum Mode { Open = 0, Save = 1, SaveAs = 2 };
    // Reads the project's settings; entry 0 is `handedOver`.
    PlotSettingsDialog(Mode mode, PlotSetting handedOver);

    Mode mode;
    std::vector<PlotSetting> SettingRecords;
    int CurrentSetting = 0;
    std::string SettingsFile;
    std::string caption() const { return mode == Open ? "Load Print Settings" : "Save Print Settings"; }
    std::string okCaption() const { return mode == Save ? "Save" : mode == SaveAs ? "Save As" : "OK"; }
    // "Untitled" and the saved names.
    std::vector<std::string> names() const;

    void List1_Click(int index);
    // OK / Save / Save As: true when the dialog closes confirmed.
    bool Command1_Click();
    void btnCancel_Click();
    bool ok = false;
    const PlotSetting& chosen() const { return SettingRecords[CurrentSetting]; }
};

// Shows the dialog modally (the form installs it); without it, cancelled.
inline std::function<void(PlotSettingsDialog&)> gShowPlotSettingsDialog;

}  // namespace fluvanta
