#include "reports/materials/MaterialsReportWindow.h"
#include "common/Folders.h"

#include <vector>

#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ReportWorkbook.h"
#include "common/ModuleRights.h"

namespace fluvanta::reports {

void MaterialsOptionsDialog::Form_Load() {
    const auto fill = [&](ExclusionList& list, const char* key) {
        InitListColumns(list);
        const std::string candidates = parentGrid ? ExclusionCandidates(*parentGrid, list.kind) : std::string();
        FillExclusionList(list, candidates, ReadExclusionSetting(parentDataFile, kMaterialsSection, key));
        for (auto& e : list.entries) e.checked = !e.checked;  // ticked: included
    };
    fill(lstNodeClasses, "exclude node classes");
    fill(lstPipeClasses, "exclude pipe classes");
}

void MaterialsOptionsDialog::NextButton_Click() {
    exclNodeClasses = JoinUncheckedItems(lstNodeClasses);
    exclPipeClasses = JoinUncheckedItems(lstPipeClasses);
    IniFile ini(parentDataFile);
    ini.setValue(kMaterialsSection, "exclude node classes", exclNodeClasses);
    ini.setValue(kMaterialsSection, "exclude pipe classes", exclPipeClasses);
    // A network file that cannot take them does not stop the report: the
    // choices apply to it and the user is told they are not kept.
    SaveSettingsFile(ini);
    ok = true;
}

bool AskMaterialsOptions(const Grid& worksheets, const std::string& networkFile, MaterialsOptions& options) {
    MaterialsOptionsDialog dialog;
    dialog.parentDataFile = networkFile;
    dialog.parentGrid = &worksheets;
    dialog.Form_Load();
    if (gShowMaterialsOptions) gShowMaterialsOptions(dialog);
    else dialog.NextButton_Click();
    if (!dialog.ok) return false;
    options.exclNodeClasses = dialog.exclNodeClasses;
    options.exclPipeClasses = dialog.exclPipeClasses;
    return true;
}

void InstallMaterialsOptions() { gAskMaterialsOptions = AskMaterialsOptions; }

std::string MaterialsFooterText() { return ReportFooterText(); }

bool SaveMaterialsWorkbook(Grid& grid, const std::string& path, std::string& message) {
    return SaveReportWorkbook(grid, path, message);
}

bool MaterialsSaveAs(Grid& grid) { return SaveReportAs(grid); }

}  // namespace fluvanta::reports
