#include "exchange/cad/CadExport.h"

#include "app/filedialog/FileDialogWrappers.h"
#include "app/filedialog/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "exchange/cad/CadArrows.h"
#include "exchange/cad/CadDocument.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/cad/CadGeotags.h"
#include "exchange/cad/CadNodes.h"
#include "exchange/cad/CadNodes3D.h"
#include "exchange/cad/CadPipes.h"
#include "exchange/cad/CadTexts.h"
#include "exchange/cad/CadTrenches.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta::exchange {

CadExportResult WriteCadDrawing(const Grid& grid, const CadExportOptions& options, const std::string& path) {
    CadExportResult r;
    if (options.CADVersion == 1 || !IsDxfPath(path)) {
        r.refused = kCadDwgRefused;
        return r;
    }
    const char* proc = options.threeD ? "ExportTo3D_CAD" : "ExportTo2D_CAD";
    gCadTextHeight = Val(options.txtTextHt);
    gCadSectionInterval = Val(options.txtInterval);
    CadDocument doc;
    LoadCadLinetypes(doc);
    try {
        CreateCadLayers(doc);
    } catch (const RuntimeError& e) {
        AppendProblem(r.problems, proc, e);
    }
    SetCadTextStyle(doc);
    const auto& on = options.chkItems;
    if (!options.threeD) {
        if (on[1]) ExportNodes_2D(doc, grid, r.problems);
        if (on[3]) ExportTrenches_2D3D(doc, grid, r.problems);
        if (on[2]) ExportPipes_2D(doc, grid, r.problems);
        if (on[5]) ExportArrows_2D(doc, grid, r.problems);
        if (on[6]) ExportGeotags_2D(doc, r.problems);
        if (on[4]) ExportText_2D(doc, grid, r.problems);
    } else {
        if (on[1]) ExportNodes_3D(doc, grid, r.problems);
        if (on[2]) ExportPipes_3D(doc, grid, r.problems);
        if (on[4]) ExportText_3D(doc, grid, r.problems);
        if (on[5]) ExportArrows_3D(doc, grid, r.problems);
        if (on[6]) ExportGeotags_2D(doc, r.problems);
        if (on[3]) ExportTrenches_3D(doc, grid, r.problems);
    }
    try {
        SetDocLimits(doc, grid, r.problems);
    } catch (const RuntimeError& e) {
        AppendProblem(r.problems, "SetDocLimits", e);
    }
    try {
        doc.saveAs(path, DxfVersionOfItem(options.AutoVer));
        r.written = true;
    } catch (const RuntimeError& e) {
        r.refused = "The drawing could not be written to " + path + ":\r\n" + e.description();
    }
    return r;
}

namespace {
void ExportToCad(bool threeD, const Grid& grid, const MenuBarState& menus, const std::string& projName) {
    if (!gShowCadExportDlg) return;
    const char* title = threeD ? "Export to AutoCAD 3D" : "Export to AutoCAD 2D";
    CadExportOptions options;
    options.threeD = threeD;
    options.projName = projName;
    options.CopyShowMenuToggles(menus);
    options.LoadSettings();
    gShowCadExportDlg(options);
    if (!options.OKpressed) return;
    int typeIndex = options.CADVersion;
    int appendMode = 0;
    bool toggle = false, cancelled = false;
    const std::string path = SaveFileAsWithTypes({"*.dxf", "*.dwg"}, {"Autocad (*.dxf)", "Autocad (*.dwg)"},
                                                 {AddBackslash(gProjectFolder), ""}, 2, typeIndex, false, appendMode,
                                                 toggle, "", cancelled);
    if (cancelled || path.empty()) return;
    if (!IsDxfPath(path)) {
        ui().msgBox(kCadDwgRefused, vbOKOnly + vbExclamation, title);
        return;
    }
    CadExportResult r;
    {
        BusyCursor busy;
        r = WriteCadDrawing(grid, options, path);
    }
    if (!r.written) {
        ui().msgBox(r.refused, vbOKOnly + vbExclamation, title);
        return;
    }
    if (r.problems.empty())
        ui().msgBox("Export completed.", vbOKOnly + vbInformation, title);
    else
        ui().msgBox("Problems were encountered during export to AutoCAD.\r\n" + r.problems, vbOKOnly + vbInformation,
                    title);
}
}  // namespace

void ExportTo2D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName) {
    ExportToCad(false, grid, menus, projName);
}

void ExportTo3D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName) {
    ExportToCad(true, grid, menus, projName);
}

}  // namespace fluvanta::exchange
