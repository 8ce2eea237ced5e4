#pragma once
// What the materials report window and its options dialog do, apart from
// their controls.
//
// The options dialog lists every class of the network's node types and pipe
// types, ticked unless the network file's [MATERIALS] section holds it among
// the classes left out ("exclude node classes", "exclude pipe classes",
// "|"-joined, matched as whole names); OK stores the unticked classes there.
//
// The window's "Save as..." writes the four sheets as an .xlsx workbook with
// a footer row "Report compiled using ..." under each sheet; the footer goes
// into the saved file only, the schedule on screen stays as it was.
#include <functional>
#include <string>

#include "reports/framework/ExclusionLists.h"
#include "reports/materials/MaterialsSchedule.h"

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

inline constexpr const char* kMaterialsSection = "MATERIALS";

class MaterialsOptionsDialog {
public:
    // Set by the caller before Form_Load.
    std::string parentDataFile;
    const Grid* parentGrid = nullptr;
    // Read after the dialog closed.
    std::string exclNodeClasses;
    std::string exclPipeClasses;
    bool ok = false;

    // Ticked: included in the schedule.
    ExclusionList lstNodeClasses{ExclusionKind::NodeClasses};
    ExclusionList lstPipeClasses{ExclusionKind::PipeClasses};

    void Form_Load();
    void NextButton_Click();
    void CancelButton_Click() { ok = false; }
};

// Shows the dialog (the forms install it); without one the dialog answers
// OK with what it loaded.
inline std::function<void(MaterialsOptionsDialog&)> gShowMaterialsOptions;
// The options step of the schedule through the dialog (installed as
// gAskMaterialsOptions by InstallMaterialsOptions).
bool AskMaterialsOptions(const Grid& worksheets, const std::string& networkFile, MaterialsOptions& options);
void InstallMaterialsOptions();

// The footer row of a saved schedule.
std::string MaterialsFooterText();

// Writes the workbook with a footer row under every sheet, the footer rows
// taken out again afterwards. False, with the reason in `message`, when the
// file could not be written (an existing file is then left as it was).
bool SaveMaterialsWorkbook(Grid& grid, const std::string& path, std::string& message);

// File > "Save as...": asks for the file (in the project's coordinate
// folder), saves, says "Save completed." or why it failed. An operator
// without the right to overwrite files cannot replace an existing file.
// Cancel saves nothing and says nothing. True when saved.
bool MaterialsSaveAs(Grid& grid);

}  // namespace fluvanta::reports
