#include "exchange/cad/CadExport.h"

#include <functional>
#include <optional>
#include <vector>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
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
    if (!IsDxfPath(path)) {
        r.refused = kCadDwgRefused;
        return r;
    }
    if (std::string problem = CadOptionsProblem(options); !problem.empty()) {
        r.refused = std::move(problem);
        return r;
    }
    const char* proc = options.threeD ? "ExportTo3D_CAD" : "ExportTo2D_CAD";
    gCadTextHeight = CadBoxNumber(options.txtTextHt);
    gCadSectionInterval = CadBoxNumber(options.txtInterval);
    CadDocument doc;
    LoadCadLinetypes(doc);
    try {
        CreateCadLayers(doc);
    } catch (const RuntimeError& e) {
        AppendProblem(r.problems, proc, e);
    }
    SetCadTextStyle(doc);
    const auto& on = options.chkItems;
    // The pins' pictures wait in a folder of their own until the drawing is
    // saved: a cancelled or failed export puts none beside it.
    std::optional<GeotagPictureStage> pictures;
    if (on[6]) {
        pictures.emplace(path);
        if (!pictures->problem().empty()) AppendProblem(r.problems, "Add_OlePicture", pictures->problem());
    }
    // The writers in the order of the drawing; progress between them, with
    // Cancel (a cancelled export writes nothing).
    std::vector<std::function<void()>> steps;
    if (!options.threeD) {
        if (on[1]) steps.push_back([&] { ExportNodes_2D(doc, grid, r.problems); });
        if (on[3]) steps.push_back([&] { ExportTrenches_2D3D(doc, grid, r.problems); });
        if (on[2]) steps.push_back([&] { ExportPipes_2D(doc, grid, r.problems); });
        if (on[5]) steps.push_back([&] { ExportArrows_2D(doc, grid, r.problems); });
        if (on[6]) steps.push_back([&] {
            ExportGeotags_2D(doc, r.problems, pictures->writerPath(), DxfVersionOfItem(options.AutoVer));
        });
        if (on[4]) steps.push_back([&] { ExportText_2D(doc, grid, r.problems); });
    } else {
        if (on[1]) steps.push_back([&] { ExportNodes_3D(doc, grid, r.problems); });
        if (on[2]) steps.push_back([&] { ExportPipes_3D(doc, grid, r.problems); });
        if (on[4]) steps.push_back([&] { ExportText_3D(doc, grid, r.problems); });
        if (on[5]) steps.push_back([&] { ExportArrows_3D(doc, grid, r.problems); });
        if (on[6]) steps.push_back([&] {
            ExportGeotags_2D(doc, r.problems, pictures->writerPath(), DxfVersionOfItem(options.AutoVer));
        });
        if (on[3]) steps.push_back([&] { ExportTrenches_3D(doc, grid, r.problems); });
    }
    {
        ProgressScope progress("Exporting to AutoCAD...", true);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (progress.update(static_cast<int>(100 * i / (steps.size() + 1)))) {
                r.cancelled = true;
                r.refused = "Export to AutoCAD cancelled. Nothing was saved.";
                return r;
            }
            steps[i]();
        }
        if (progress.update(100 * static_cast<int>(steps.size()) / static_cast<int>(steps.size() + 1))) {
            r.cancelled = true;
            r.refused = "Export to AutoCAD cancelled. Nothing was saved.";
            return r;
        }
    }
    try {
        SetDocLimits(doc, grid, r.problems);
    } catch (const RuntimeError& e) {
        AppendProblem(r.problems, "SetDocLimits", e);
    }
    if (pictures) pictures->pointBeside(doc);
    try {
        doc.saveAs(path, DxfVersionOfItem(options.AutoVer));
        r.written = true;
        if (pictures) pictures->moveBeside(r.problems);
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
    // Choices that cannot make a drawing are told before a file is asked for.
    if (const std::string problem = CadOptionsProblem(options); !problem.empty()) {
        ui().msgBox(problem, vbOKOnly + vbExclamation, title);
        return;
    }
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
        ui().msgBox(r.refused, vbOKOnly + (r.cancelled ? vbInformation : vbExclamation), title);
        return;
    }
    // The problems box is titled as it always has been, "AutocCAD" and all.
    const char* problemsTitle = threeD ? "Export to AutocCAD 3D" : "Export to AutocCAD 2D";
    if (r.problems.empty())
        ui().msgBox("Export completed.", vbOKOnly + vbInformation, title);
    else
        ui().msgBox("Problems were encountered during export to AutoCAD.\r\n" + r.problems, vbOKOnly + vbInformation,
                    problemsTitle);
}
}  // namespace

void ExportTo2D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName) {
    ExportToCad(false, grid, menus, projName);
}

void ExportTo3D_CAD(const Grid& grid, const MenuBarState& menus, const std::string& projName) {
    ExportToCad(true, grid, menus, projName);
}

}  // namespace fluvanta::exchange
