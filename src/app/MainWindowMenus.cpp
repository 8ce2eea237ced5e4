// The Report, Settings, Export, Import, Help and Show Folders menus.
#include "app/MainWindow.h"

#include <algorithm>

#include "app/document/Document.h"
#include "common/document/DocumentFile.h"
#include "network/library/LibraryPaths.h"

#include "common/commands/CommandRegistry.h"
#include "common/StepGuard.h"
#include "common/document/DocumentState.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/settings/SettingValues.h"
#include "network/support/ImportedNodes.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/document/GeotagPins.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/library/DefaultLibrary.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

// ---- Report ----------------------------------------------------------------------------

namespace {

const char* const kMissingData[] = {"", "Nodes tab doesn't have any data.", "Pipes tab doesn't have any data.",
                                    "Node Components tab doesn't have any data.",
                                    "Pipe Components tab doesn't have any data."};

}  // namespace

void MainWindow::Mnu_Report_Click(int index) {
    CommandRegistry& h = gCommands;
    // The sheets a report reads, tested in order; the first without data
    // stops the command with its message.
    const auto sheetsHaveData = [&](std::initializer_list<int> sheets) {
        for (int sheet : sheets) {
            if (!CheckReportData(sheet)) {
                ui().msgBox(kMissingData[sheet], vbOKOnly + vbInformation, "Report Missing Data");
                return false;
            }
        }
        return true;
    };
    ErrorTrap trap(HandlerFor(" "));
    trap.step([&] {
        Guarded([&] {
            if (index == gMnuReportSchedules) {
                if (sheetsHaveData({1, 2}))
                    RunCommand(h.scheduleReport, *this, gMnuReportSchedules);
            } else if (index == gMnuReportMeasure) {
                if (sheetsHaveData({1, 2})) RunCommand(h.measureReport, *this, gMnuReportMeasure);
            } else if (index == gMnuReportLongSection) {
                seriesBuilder(gMnuReportLongSection, "Pipe Series Selection - Long Section");
            } else if (index == gMnuReportManholeDetails) {
                if (sheetsHaveData({1, 3})) RunCommand(h.manholeDetailsReport, *this);
            } else if (index == gMnuReportPipeDetails) {
                if (sheetsHaveData({2, 4})) RunCommand(h.pipeDetailsReport, *this);
            } else if (index == gMnuReportMaterials) {
                if (sheetsHaveData({1, 2, 3, 4})) RunCommand(h.materialsReport, *this);
            } else if (index == gMnuReportSurfaceWater) {
                seriesBuilder(gMnuReportSurfaceWater, "Pipe Series Selection - Surface Water Design");
            } else if (index == gMnuReportClashIntersection) {
                RunCommand(h.clashReport, *this);
            } else if (index == gMnuReportClashBackground) {
                RunCommand(h.backgroundClashReport, *this);
            }
        });
    });
}

void MainWindow::seriesBuilder(int finishedReport, const std::string& caption) {
    RunCommand(gCommands.pipeSeriesBuilder, *this, finishedReport, caption);
}

// ---- Settings ---------------------------------------------------------------------------

namespace {

// The box of the library and geotag items when their window fails.
void FormErrorBox(const std::string& context, const RuntimeError& e) {
    ui().msgBox(context + gCrLf + " Code: " + CStr(e.number()) + gCrLf + e.description(),
                vbOKCancel + vbExclamation, "Error loading form");
}

}  // namespace

void MainWindow::Mnu_Settings_Click(int index) {
    if (index == gMnuSettingsSaveOnExit) {
        menus.setChecked(Menu::Settings, index, !menus.checked(Menu::Settings, index));
        menusChanged();
    } else if (index == gMnuSettingsLibrary) {
        settingsLibraryCommand();
    } else if (index == gMnuSettingsDisplay) {
        settingsDisplayCommand();
    } else if (index == gMnuSettingsDrawingOrder) {
        RunCommand(gCommands.drawingOrderDialog, *this);
    } else if (index == gMnuSettingsGeotagManager) {
        geotagManagerCommand();
    } else if (index == gMnuSettingsDepthBands) {
        RunCommand(gCommands.depthBandsDialog);
    }
}

void MainWindow::settingsLibraryCommand() {
    const std::string context = "Problems encountered using Node & Pipe library form.";
    try {
        Guarded([&] {
            std::string file = gLibraryFile;
            if (file.empty() && !networkFile.empty()) {
                const std::string reference = ReadIniString("Library", "data file", networkFile);
                if (!reference.empty() && !EqualsNoCase(reference, "NOT FOUND")) file = reference;
            }
            if (file.empty()) file = ProjectLibraryPath(gStartupLibrary);
            const LibraryEditorOutcome editor = view().showLibraryEditor(file, gProjectFolder);
            if (!editor.ok) {
                // Left without OK after saving over the library in use: that
                // file now holds the library as saved, and the network is
                // worked out with what its library file holds.
                const std::string inUse =
                    gLibraryFile.empty() ? std::string() : LibraryWorkingPath(gLibraryFile, gProjectFolder);
                const bool savedOver =
                    !inUse.empty() && std::any_of(editor.savedFiles.begin(), editor.savedFiles.end(),
                                                  [&](const std::string& f) { return SameFilePath(f, inUse); });
                if (savedOver && UseLibraryFile(gLibraryFile, &view())) RecalcAllSheets(fpS());
                return;
            }
            if (!EqualsNoCase(editor.libraryFile, gLibraryFile)) gLibraryFile = editor.libraryFile;
            gWideTrenchDepth = CDbl(editor.depthBox);
            if (!networkFile.empty()) {
                // The network's reference to its library; the network itself
                // has not changed. A file that cannot take it is told of,
                // and the sheets still follow the library now in use.
                IniFile ini(ResolvePath(networkFile));
                ini.setValue("Library", "data file", editor.libraryFile);
                ini.setValue("Library", "wide trench", editor.depthBox);
                SaveSettingsFile(ini);
            }
            view().setPanelText(kPanelNdf, "Lib: " + FileNameFromPath(gLibraryFile) + " ");
            // The sheets worked out again from the definitions now in use.
            RecalcAllSheets(fpS());
        });
    } catch (const RuntimeError& e) {
        FormErrorBox(context, e);
    }
}

void MainWindow::settingsDisplayCommand() {
    if (!gCommands.displaySettingsDialog) return;
    const std::int16_t rule = gUsersLengthChoice;
    const double defaultPelf = gDefaultPelf;
    const double localPelf = gLocalPelf;
    gCommands.displaySettingsDialog(*this);
    // Pipe lengths follow the rule and the protrusions: recalculate when
    // they changed, or whenever the protrusion rule (4) is in play.
    if (gUsersLengthChoice != rule || gDefaultPelf != defaultPelf || gLocalPelf != localPelf ||
        gUsersLengthChoice == 4 || rule == 4)
        RecalcSheet(fpS(), 4);
}

void MainWindow::geotagManagerCommand() {
    if (!gCommands.geotagManager) return;
    const std::string context = "Problems encountered using Geotag Manager form.";
    try {
        Guarded([&] {
            // The network file itself holds the geotag library reference.
            std::string colour;
            if (!networkFile.empty()) colour = ReadIniString(kGeotagSection, "defaultColour", networkFile);
            if (!colour.empty() && !EqualsNoCase(colour, "Not Found")) {
                colour = LCase(colour);
            } else {
                colour = "blackcam";
                if (!networkFile.empty()) SetProfileValue(ResolvePath(networkFile), kGeotagSection, "defaultColour", colour);
            }
            gCommands.geotagManager(*this, networkFile, colour, gFirstCornerX, gFirstCornerY);
        });
    } catch (const RuntimeError& e) {
        FormErrorBox(context, e);
    }
}

void MainWindow::Mnu_DefaultLib_Click() { view().showSetStartupLibrary(gProjectFolder, gProjectName, gStartupLibrary); }

// ---- Export and Import ---------------------------------------------------------------------

bool MainWindow::nodesHaveData() {
    if (fpS().dataRowCnt(1) > 0) return true;
    ui().msgBox("No data in Nodes tab, export aborted.", vbOKOnly + vbInformation, "Export Cancelled");
    return false;
}

void MainWindow::Mnu_Export_Click(int index) {
    if (!nodesHaveData()) return;
    if (index == 2 || index == 3) {
        if (!gProjectFolder.empty()) CheckFolderExists(AddBackslash(gProjectFolder), true);
        if (index == 2)
            RunCommand(gCommands.exportKml, *this);
        else
            RunCommand(gCommands.exportTerrainMap, *this);
    }
}

void MainWindow::Mnu_Autocad_Click(int index) {
    if (!nodesHaveData()) return;
    if (index == 1) RunCommand(gCommands.exportCad2D, *this);
    if (index == 2) RunCommand(gCommands.exportCad3D, *this);
}

void MainWindow::makeSheetCurrent(int sheet) {
    fpS().setActiveSheet(sheet);
    fpS().pointers().sheet = sheet;
    currentSheet = sheet;
}

void MainWindow::Mnu_File_Import_Click(int index) {
    if (index == gMnuImportNodes) {
        if (!gCommands.runNodeImportViewer) {
            return;
        }
        std::unique_ptr<NodeImportViewer> viewer = gCommands.runNodeImportViewer(*this);
        if (!viewer) return;
        const std::int32_t added =
            ImportNodes(fpS(), *viewer, networkFile, [this] { Mnu_File_Click(gMnuFileNew); });
        if (added > 0) Toolbar_ButtonClick(1, "zoomextents");
        return;  // the viewer unloads as it goes
    }
    if (index == gMnuImportXls || index == gMnuImportOther) {
        // The column wizard: Excel workbooks, or (Import Other) delimited text.
        gDialogOK = false;
        RunCommand(gCommands.importColumnsWizard, *this, index == gMnuImportXls ? 2 : 1);
        // Rows the wizard wrote are unsaved work: closing asks to save them.
        if (gDialogOK) gNetworkModified = true;
        RecalcAllSheets(fpS());
        makeSheetCurrent(1);
        return;
    }
    int sheet = 0, section = 0;
    if (index == gMnuImportNodeCompTitles) {
        sheet = 3;
        section = 1;
    } else if (index == gMnuImportPipeCompTitles) {
        sheet = 4;
        section = 2;
    } else {
        return;
    }
    makeSheetCurrent(sheet);
    fpS().setActiveCell(1, 1);
    currentCol = 1;
    currentRow = 1;
    RunCommand(gCommands.importComponentTitles, *this, section);
}

// ---- Help and Show Folders ----------------------------------------------------------------

void MainWindow::Mnu_Help_Click(int index) {
    if (index == 1) {
        ShowContextHelp();
    } else if (index == 2) {
        view().showAbout();
    } else if (index == 3) {
        const std::string path =
            SaveFileAs("NDF", "", "Fluvanta Definition Files(*.NDF)|*.NDF|All Files(*.*)|*.*", true, 0, gProjectFolder,
                       "Save Definition Library File");
        if (path.empty()) return;
        DefaultFluvantaLibrary library;
        if (!library.ManualSave(path))
            ui().msgBox("The default definitions library could not be written to " + path + ".",
                        vbOKOnly + vbExclamation, "Save Definition Library File");
    }
}

void MainWindow::Mnu_Showfolder_Click(int index) {
    std::string folder;
    if (index == 1) folder = AppPath();
    if (index == 2) folder = gProjectFolder;
    if (index == 3) folder = gSysPath;
    if (folder.empty() || !DirectoryExists(folder)) return;
    const std::string working = ResolvePath(folder);
    // The folder is handed over as one argument (blanks and all), never
    // through a command line.
    const std::string configured = HelperProgramCommand("file manager");
    if (!configured.empty()) {
        std::vector<std::string> parts = SplitCommandLine(configured);
        if (!parts.empty()) {
            const std::string program = parts.front();
            std::vector<std::string> arguments(parts.begin() + 1, parts.end());
            arguments.push_back(working);
            StartProgram(program, arguments);
            return;
        }
    }
    OpenDocument(working);
}

}  // namespace fluvanta
