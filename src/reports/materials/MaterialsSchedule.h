#pragma once
// The materials schedule: a workbook of four sheets that counts what a site
// needs. Sheet 1 "Nodes" lists every manhole of the Node Components sheet
// with its rings, landings, tapers, shaft rings, slabs, other items, make-up,
// cover type, base depth, excavation volume and custom columns, under a
// totals row; sheet 2 "Pipes" every pipe with its make-up items, length and
// trench layer volumes by material (MaterialsVolumes), arisings and other
// texts, under a totals row; sheets 3 "Node Types" and 4 "Slab Types" count
// the manhole types and the cover and reducer slab types in use.
//
// Classes are left out as whole entries of the "|"-joined exclusion lists
// (ListHoldsName), "(blank)" standing for no class. Columns of a size or
// item that nothing listed uses are hidden by the totals rows.
//
// The worksheets are only read; no grid pointer of theirs moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

// What the user chose in the options dialog: the node and pipe classes left
// out, each "|"-joined.
struct MaterialsOptions {
    std::string exclNodeClasses;
    std::string exclPipeClasses;
};

// Fills `report` (made four sheets) with the schedule of the worksheets.
void BuildMaterialsSchedule(const Grid& worksheets, Grid& report, const MaterialsOptions& options);

// ---- the command ---------------------------------------------------------------------

// The window that shows the schedule (the forms implement it; tests a stand-in).
class MaterialsReportWindow {
public:
    virtual ~MaterialsReportWindow() = default;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setStatusText(const std::string& text) = 0;
    virtual Grid& fpMaterials() = 0;
    virtual void showModeless() = 0;
};

// The options dialog, modal: reads and keeps its settings in the network
// file's [MATERIALS] section; false on Cancel.
using MaterialsOptionsAsk =
    std::function<bool(const Grid& worksheets, const std::string& networkFile, MaterialsOptions& options)>;
inline MaterialsOptionsAsk gAskMaterialsOptions;
// Makes the report window (one at a time; a new run replaces the old one).
inline std::function<std::unique_ptr<MaterialsReportWindow>()> gMaterialsReportFactory;

// The Report menu's materials schedule: checks that the four worksheets hold
// data (saying which does not), asks for the options, and shows the
// schedule. Answers false when nothing was shown.
bool MaterialsScheduleReport(const Grid& worksheets, const std::string& networkFile);
// The window of the last run, or null.
MaterialsReportWindow* CurrentMaterialsReport();
void ReleaseMaterialsReport();

}  // namespace fluvanta::reports
