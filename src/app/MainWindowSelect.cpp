// The Select menu: the selection tools, and exporting or deleting the
// selected nodes.
#include "app/MainWindow.h"

#include "common/commands/CommandRegistry.h"
#include "app/SelectionAccess.h"
#include "common/StepGuard.h"
#include "common/document/DocumentState.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/settings/SettingValues.h"
#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/document/GeotagPins.h"
#include "network/file/SelectionExport.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

void MainWindow::MNU_Select_Click(int index) {
    if (index == gMnuSelectAll) {
        Toolbar_ButtonClick(3, "selAll");
    } else if (index == gMnuSelectManual) {
        Toolbar_ButtonClick(3, "selMan");
    } else if (index == gMnuSelectPolygon) {
        Toolbar_ButtonClick(3, "selPoly");
    } else if (index == gMnuSelectRange) {
        Toolbar_ButtonClick(3, "selRange");
    } else if (index == gMnuSelectPipeSeries) {
        seriesBuilder(0, "Pipe Series Selection - Selecting Nodes");
    } else if (index == gMnuSelectClear) {
        Toolbar_ButtonClick(3, "selNone");
    } else if (index == gMnuSelectDelete) {
        exportOrDeleteSelected(true);
    } else if (index == gMnuSelectExport) {
        exportOrDeleteSelected(false);
    }
}

namespace {

constexpr const char* kDeleteQuestion =
    "Are you sure you want to permanently delete the selected nodes (and any associated pipes)? ";

// The export and delete dialog, or, while it is not in this build, the same
// choices asked plainly: the delete question, and the file type chosen in
// the save dialog's types.
int ExportDialog(MainWindow& window, bool deleting, const std::string& text, Grid& output) {
    if (gCommands.exportSelectionDialog)
        return gCommands.exportSelectionDialog(window, deleting, text, output);
    if (deleting) return ui().msgBox(kDeleteQuestion, vbYesNo + vbQuestion, "Delete Selected") == vbYes ? 1 : 0;
    return -1;  // the save dialog decides the type
}

// The network's geotag library reference for an exported network file: only
// a reference the open network really has (never "Not Found").
std::string ExportedGeotagReference(const std::string& networkFile) {
    return HaveGeotagPins() ? GeotagLibraryOf(networkFile) : std::string();
}

}  // namespace

void MainWindow::exportOrDeleteSelected(bool deleting) {
    if (!NodesSelected()) return;
    std::string text;
    Grid output;
    ExportSelectionText(fpS(), SelectedNodeRows(fpS()), text, output);
    if (deleting) {
        if (ExportDialog(*this, true, text, output) != 1) return;
        DeleteSelectedNodeRows(fpS());
        redrawPlan();
        view().setPanelText(kPanelMsg, "");
        view().setPanelPicture(kPanelMsg, false);
        gNetworkModified = true;
        return;
    }
    const std::string folder = AddBackslash(gProjectFolder) + AddBackslash(gFluvantaFolder);
    for (;;) {
        int type = ExportDialog(*this, false, text, output);
        if (type == 0) return;
        // Workbooks are written as .xlsx: the dialog offers what is written.
        std::vector<std::string> masks, names;
        if (type == 1 || type == -1) {
            masks.push_back("*.pvx");
            names.push_back("Fluvanta Files (*.pvx)");
        }
        if (type == 2 || type == -1) {
            masks.push_back("*.xlsx");
            names.push_back("Excel Workbook (*.xlsx)");
        }
        const std::vector<std::string> folders(masks.size(), folder);
        int typeIndex = 0, appendMode = 0;
        bool nameToggle = false, cancelled = false;
        const std::string path = SaveFileAsWithTypes(masks, names, folders, static_cast<int>(masks.size()), typeIndex,
                                                     false, appendMode, nameToggle, "", cancelled);
        if (cancelled || path.empty()) {
            if (type == -1) return;  // no dialog to go back to
            continue;
        }
        if (type == -1) type = EqualsNoCase(GetFileExtension(path), "xlsx") ? 2 : (typeIndex == 1 ? 2 : 1);
        ErrorTrap trap(HandlerFor("Export Selected"));
        trap.step([&] {
            Guarded([&] {
                if (type == 1)
                    WriteSelectionNetworkFile(text, path, ExportedGeotagReference(networkFile));
                else
                    WriteSelectionWorkbook(output, path);
            });
        });
        return;
    }
}

}  // namespace fluvanta
