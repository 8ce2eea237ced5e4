#include "exchange/terrain/TerrainExport.h"

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "exchange/terrain/ArrowExport.h"
#include "exchange/terrain/FeatureFile.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "exchange/terrain/NodeExport.h"
#include "exchange/terrain/PipeExport.h"
#include "exchange/terrain/PresentationExport.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "exchange/terrain/TrenchExport.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::exchange {

namespace {

bool EndsWithGpf(const std::string& name) {
    return name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".gpf");
}

std::string WithoutGpf(const std::string& gpfName) {
    return EndsWithGpf(gpfName) ? gpfName.substr(0, gpfName.size() - 4) : gpfName;
}

void WriteWhole(const std::string& path, const std::string& text, std::string& fileErrors) {
    try {
        WriteFileAtomic(path, text);
    } catch (const RuntimeError& e) {
        fileErrors += path + ": " + e.description() + "\r\n";
    }
}

}  // namespace

std::string GroundPlotFileName(const std::string& chosen) { return EndsWithGpf(chosen) ? chosen : chosen + ".gpf"; }
std::string PresentationFileName(const std::string& gpfName) { return WithoutGpf(gpfName) + ".prs"; }
std::string FeatureFileName(const std::string& gpfName) { return WithoutGpf(gpfName) + "_features.ini"; }

TerrainExportResult WriteTerrainMapFiles(const Grid& grid, const TerrainExportOptions& o, const std::string& gpfName,
                                         const std::string& networkFile) {
    TerrainExportResult result;
    ResetTerrainExportState();
    std::string gpf = std::string(kGroundPlotHeader) + "\r\n";
    {
        ProgressScope progress("Exporting to Zentora.", true);
        struct Step {
            int item;
            int percent;
        } steps[] = {{1, 0}, {2, 25}, {3, 50}, {5, 75}};
        for (const auto& s : steps) {
            if (!o.chkItems[s.item]) continue;
            if (progress.update(s.percent)) {
                result.cancelled = true;
                return result;
            }
            switch (s.item) {
                case 1: ExportNodes(gpf, grid, result.problems, o.cboLabelNodes); break;
                case 2: ExportPipes(gpf, grid, result.problems, o.cboLabelPipes); break;
                case 3: ExportTrenches(gpf, grid, result.problems, o.txtLabelTrenches); break;
                default: ExportArrows(gpf, grid, result.problems, o.txtLabelArrows); break;
            }
        }
        if (progress.update(100)) {
            result.cancelled = true;
            return result;
        }
    }
    gPointNumber = 0;
    const std::string prsName = PresentationFileName(gpfName);
    const std::string featuresName = FeatureFileName(gpfName);
    std::string prs = PresentationHead(featuresName);
    if (o.chkItems[4]) ExportText(prs, grid, result.problems);
    if (o.chkItems[6]) ExportGeotag(prs, networkFile, result.problems);
    gPointNumber = 0;
    const std::string features = FeatureFileText();
    WriteWhole(gpfName, gpf, result.fileErrors);
    WriteWhole(prsName, prs, result.fileErrors);
    WriteWhole(featuresName, features, result.fileErrors);
    return result;
}

void ExportTerrainMapFiles(Grid& grid, const MenuBarState& menus, const std::string& networkFile) {
    if (!gShowTerrainExportDlg) return;
    TerrainExportOptions options;
    FillTerrainExamples(grid, options);
    options.CopyShowMenuToggles(menus);
    gShowTerrainExportDlg(options);
    if (!options.OKpressed) return;
    const std::string start = AddBackslash(gProjectFolder);
    const std::string chosen =
        SaveFileAs("gpf", "", "Coordinate Files (*.gpf)|*.gpf", false, 0, start, "");
    if (chosen.empty()) return;
    const std::string gpfName = GroundPlotFileName(chosen);
    TerrainExportResult r;
    {
        BusyCursor busy;
        r = WriteTerrainMapFiles(grid, options, gpfName, networkFile);
    }
    if (r.cancelled) {
        ui().msgBox("Export to Zentora cancelled. Nothing was saved.", vbOKOnly + vbInformation, "Export to Zentora");
        return;
    }
    std::string text;
    if (!r.fileErrors.empty()) {
        text = "These files could not be written:\r\n" + r.fileErrors;
        if (!r.problems.empty()) text += "\r\nProblems were encountered during export to Zentora.\r\n" + r.problems;
        ui().msgBox(text, vbOKOnly + vbExclamation, "Export to Zentora");
        return;
    }
    text = r.problems.empty() ? "Export completed."
                              : "Problems were encountered during export to Zentora.\r\n" + r.problems;
    ui().msgBox(text, vbOKOnly + vbInformation, "Export to Zentora");
}

}  // namespace fluvanta::exchange
