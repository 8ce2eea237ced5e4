// The File, Load and Recent menus: new, open, save and save as, the recent
// network files, loading a library, printing, and exit.
#include "app/MainWindow.h"

#include "common/commands/CommandRegistry.h"
#include "common/StepGuard.h"
#include "common/document/DocumentFile.h"
#include "common/document/DocumentState.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/recent/EditorRecentFiles.h"
#include "app/startup/ReportStyles.h"
#include "app/startup/StartupSettings.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrinterSetup.h"
#include "common/printing/PrintingState.h"
#include "common/document/GeotagPins.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/SheetNumbers.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"

namespace fluvanta {

namespace {

// Runs one statement of a handler that passes over run-time errors.
template <class F>
void Statement(F&& f) {
    PassingOverErrors(std::forward<F>(f));
}

}  // namespace

void MainWindow::Mnu_File_Click(int index) {
    if (gProjectFolder.size() > 1 && IsPathSeparator(gProjectFolder.back())) gProjectFolder.pop_back();
    Statement([&] { runFileItem(index); });
}

void MainWindow::runFileItem(int index) {
    if (index == gMnuFileNew) {
        newCommand();
    } else if (index == gMnuFileOpen) {
        OpenNetworkFile("");
    } else if (index == gMnuFileSave || index == gMnuFileSaveAs) {
        SaveCommand(index == gMnuFileSaveAs);
    } else if (index == gMnuFilePrintPlan) {
        pendingFileCommand = gMnuFilePrintPlan;
        gPrintPlanChosen = true;
        RunCommand(gCommands.printPlan, *this);
    } else if (index == gMnuFilePrinterSetup) {
        printerSetupCommand();
    } else if (index == gMnuFileSetPrintArea) {
        view().planCanvas().setDrawMode(vbCopyPen);
        if (!printAreaRunning) RunCommand(gCommands.setPrintArea, *this);
    } else if (index == gMnuFileExit) {
        view().closeMainWindow();
    }
}

void MainWindow::newCommand() {
    if (!NewDocument(*this, true) || gNetworkModified) return;
    Statement([&] {
        gDocumentTitle = "Untitled";
        SetWindowCaption(view());
    });
    Statement([&] { clearPlan(); });
    Statement([&] {
        view().setPanelText(kPanelMsg, "");
        view().setPanelPicture(kPanelMsg, false);
    });
    Statement([&] {
        NewNetwork(supportFluvantaIni());
        currentSheet = 1;
        fpS().setActiveSheet(1);
        fpS().pointers().sheet = 1;
    });
    Statement([&] { pressToolbarButton(1, "zoomextents"); });
    Statement([&] {
        networkFile.clear();
        if (!recentNetworkFiles) {
            recentNetworkFiles = std::make_unique<EditorRecentFiles>();
            recentNetworkFiles->ReadInRecents(gProjectName);
        }
        recentNetworkFiles->AddFile(networkFile, gProjectName);
        RebuildRecentMenu();
    });
    Statement([&] {
        const std::string question = "The current node & pipe library loaded is " + gCrLf + gCrLf + gLibraryFile +
                                     gCrLf + gCrLf + "Do you want to change it?";
        if (ui().msgBox(question, vbYesNo + vbQuestion + vbDefaultButton2, "File New - Change Library File") == vbYes)
            Mnu_Load_Click(gMnuLoadLibrary);
    });
    Statement([&] { view().focusWorksheets(); });
}

void MainWindow::printerSetupCommand() {
    const WindowGeometry g = view().geometry();
    ShowPrinterSetup(OwnerPlacement{static_cast<float>(g.left), static_cast<float>(g.top)}, true);
    if (gPrintToWindowsPrinter) {
        SetPageDrawSize(gLeftMargin, gRightMargin, gTopMargin, gBottomMargin);
    }
}

void MainWindow::Mnu_Load_Click(int index) {
    if (index == gMnuLoadLibrary) {
        const std::string path = OpenFile("NDF", gProjectFolder, "Load Fluvanta Library", gLibraryFile);
        if (!path.empty() && !EqualsNoCase(path, gLibraryFile) && CheckFileExists(path, false) &&
            UseLibraryFile(path, &view())) {
            RecalcAllSheets(fpS());  // the sheets follow the definitions now in use
            // The network file names its library: a network with anything in
            // it has changed, and closing asks before the choice is lost.
            if (fpS().dataRowCnt(kNodesSheet) > 0 || fpS().dataRowCnt(kPipesSheet) > 0) gNetworkModified = true;
        }
    } else if (index == gMnuLoadGroundModel) {
        ShowModels_Click();
    }
}

void MainWindow::MNU_Recent_Click(int index) {
    if (!recentNetworkFiles || recentNetworkFiles->NumberOfFiles() < index + 1) return;
    const std::string path = recentNetworkFiles->GetFileByName(menus.item(Menu::Recent, index).caption);
    if (!path.empty()) OpenNetworkFile(path);
}

void MainWindow::RebuildRecentMenu() {
    menus.setEnabled(Menu::File, gMnuFileRecent, false);
    for (int i = menus.recentItemCount() - 1; i >= 1; --i) {
        menus.setVisible(Menu::Recent, i, false);
        menus.unloadRecentItem(i);
    }
    if (recentNetworkFiles) {
        const int count = recentNetworkFiles->NumberOfFiles();
        for (int i = 0; i < count; ++i) {
            const std::string entry = recentNetworkFiles->GetFileByIndex(static_cast<std::int16_t>(i + 1));
            if (entry.empty() || UCase(GetFileExtension(entry)) != "PVX") continue;
            if (i > 0) menus.loadRecentItem(i);
            menus.setVisible(Menu::Recent, i, true);
            // The file name; the full path where two entries share a name,
            // so that each item opens its own file.
            menus.setCaption(Menu::Recent, i, recentNetworkFiles->MenuCaption(static_cast<std::int16_t>(i + 1)));
        }
        if (count >= 1) menus.setEnabled(Menu::File, gMnuFileRecent, true);
    }
    menusChanged();
}

// ---- opening ----------------------------------------------------------------------

void MainWindow::OpenNetworkFile(const std::string& givenFile) {
    // 1. The open network first: saved, or given up by the user. Given up,
    // its changes go only with the file that replaces it: an open that goes
    // no further leaves the network changed as it was, so that closing the
    // window still asks about them.
    const bool wasModified = gNetworkModified;
    bool givenUp = false;
    const auto keepTheOpenNetwork = [&] {
        if (givenUp) gNetworkModified = wasModified;
    };
    if (gNetworkModified) {
        switch (AskSaveChanges(gNetworkModified, "")) {
            case vbCancel: return;
            case vbYes: Mnu_File_Click(gMnuFileSave); break;
            default:
                gNetworkModified = false;
                gSaveCompleted = true;
                givenUp = true;
                break;
        }
        if (!gSaveCompleted) return;
    } else if (fpS().dataRowCnt(fpS().pointers().sheet) > 0) {
        switch (AskSaveChanges(true, "Do you want to save any changes made to this file?")) {
            case vbCancel: return;
            case vbYes:
                gNetworkModified = true;
                gSaveCompleted = false;
                Mnu_File_Click(gMnuFileSave);
                // Rows that could not be saved are not thrown away.
                if (!gSaveCompleted || gNetworkModified) return;
                break;
            default:
                gNetworkModified = false;
                gSaveCompleted = true;
                break;
        }
    }

    // 2. The file: given, or chosen. A cancelled choice, a file that has gone
    // or one that no reader here can take leaves the open network as it is.
    std::string candidate = givenFile;
    if (candidate.empty()) {
        candidate = ChooseFileToOpen();
        gNetworkModified = false;
        if (candidate.empty()) {
            keepTheOpenNetwork();
            return;
        }
    }
    if (!CheckFileExists(candidate, false)) {
        ui().msgBox("The file " + candidate + " could not be found.", vbOKOnly + vbExclamation, "File Open");
        keepTheOpenNetwork();
        return;
    }
    // The whole file read and looked over first: a file that cannot be read
    // whole is refused, or opened only on the user's word, before anything
    // of the open network goes.
    std::unique_ptr<OpenedNetworkFile> file;
    try {
        file = std::make_unique<OpenedNetworkFile>(candidate);
    } catch (const RuntimeError& e) {
        FileErrorMessage(e, candidate, "Opening File in Editor");
        keepTheOpenNetwork();
        return;
    }
    if (!AcceptNetworkFile(*file)) {
        keepTheOpenNetwork();
        return;
    }

    // 3. A new document for it (its own save question answered above).
    {
        ErrorTrap trap(HandlerFor("Opening File in Editor"));
        bool started = false;
        trap.step([&] { Guarded([&] { started = NewDocument(*this, false); }); });
        if (!started || gNetworkModified) return;
    }
    BusyCursor busy;
    ProgressScope progress("Opening " + FileNameFromPath(candidate));
    networkFile.clear();
    clearPlan();
    view().setPanelText(kPanelMsg, "");
    view().setPanelPicture(kPanelMsg, false);
    NewNetwork(supportFluvantaIni());

    // 4. The library it was designed with, then its builder options, rows,
    // levels, pins and text styles.
    progress.update("Loading the library", 10);
    const std::string library = ChooseLibraryForNetwork(candidate);
    // A library the file names that cannot be put in use (its reader has
    // said why) leaves the one in use standing in for it.
    const bool libraryInUse = UseLibraryFile(library, &view());
    ReadBuilderOptions(candidate, supportFluvantaIni());
    progress.update("Reading " + FileNameFromPath(candidate), 30);
    bool read = false;
    {
        ErrorTrap trap(HandlerFor("Opening File in Editor"));
        trap.step([&] {
            Guarded([&] {
                ReadOpenedNetworkFile(fpS(), *file);
                read = true;
            });
        });
    }
    if (!read) {
        // Nothing half-read stays in the worksheets, and the file is not
        // taken as opened: a later Save asks for a name.
        NewNetwork(supportFluvantaIni());
        gDocumentTitle = "Untitled";
        SetWindowCaption(view());
        gNetworkModified = false;
        return;
    }
    // What the file held, so that a save does not write over it unasked once
    // somebody else has; a file that was not read whole is not written over
    // unasked either, and the network read from it counts as changed.
    const bool whole = file->whole();
    RecordDocumentFile(candidate, file->bytes(), whole);
    gDocumentFile.geotagLibrary = GeotagLibraryOf(candidate);
    gDocumentFile.libraryReference.clear();
    if (!libraryInUse && !library.empty() && !SameFilePath(ProjectLibraryPath(library), gLibraryFile)) {
        gDocumentFile.libraryReference = library;
        ui().msgBox("The network is shown with the library in use, " + gLibraryFile + ", in place of its own, " +
                        library + ", which could not be read. Saving the network keeps its own library's name in "
                        "the file.",
                    vbOKOnly + vbExclamation, "Missing Library File");
    }
    file.reset();
    progress.update("Recalculating", 60);
    RecalcAllSheets(fpS());
    networkFile = candidate;
    gDocumentTitle = CaptionFileName(candidate);
    SetWindowCaption(view());
    gNetworkModified = !whole;
    resetToolbar(-1, true);
    // The pins of the file that was opened (its "GEOTAG LIB" reference).
    PassingOverErrors([&] {
        geotagPins().clear();
        geotagPins().init();
        geotagPins().readPins(networkFile);
    });
    ReadReportStyles(networkFile, view().planCanvas().FontName());
    progress.update(100);
    pressToolbarButton(1, "zoomextents");
    fpS().setActiveSheet(1);
    fpS().setActiveCell(1, 1, 1);
    fpS().pointers().sheet = 1;
    fpS().pointers().col = 1;
    fpS().pointers().row = 1;
    currentSheet = 1;

    if (!recentNetworkFiles) {
        recentNetworkFiles = std::make_unique<EditorRecentFiles>();
        recentNetworkFiles->ReadInRecents(gProjectName);
    }
    recentNetworkFiles->AddFile(networkFile, gProjectName);
    RebuildRecentMenu();
    view().focusPlan();
}

void MainWindow::NewNetwork(const std::string& settingsFile) {
    for (int sheet = 1; sheet <= 4; ++sheet) {
        fpS().pointers().sheet = sheet;
        fpS().setMaxRows(sheet, 0);
    }
    SetupGrids(fpS(), settingsFile, -1);
    currentSheet = 1;
    fpS().setActiveSheet(1);
    fpS().pointers().sheet = 1;
    fpS().setActiveCell(1, 1, 1);
}

// ---- saving ---------------------------------------------------------------------------

SaveOutcome MainWindow::SaveCommand(bool saveAs) {
    gNetworkModified = true;
    const SaveOutcome outcome = SaveNetworkAs(*this, networkFile, saveAs);
    if (outcome == SaveOutcome::Saved) {
        gSaveCompleted = true;
        gNetworkModified = false;
        ui().msgBox("Successfully Saved.", vbOKOnly + vbInformation, "File Save As");
        if (!recentNetworkFiles) {
            recentNetworkFiles = std::make_unique<EditorRecentFiles>();
            recentNetworkFiles->ReadInRecents(gProjectName);
        }
        recentNetworkFiles->AddFile(networkFile, gProjectName);
        RebuildRecentMenu();
    } else {
        gSaveCompleted = false;
    }
    resetToolbar(2, false);
    resetToolbar(3, false);
    view().focusWorksheets();
    return outcome;
}

}  // namespace fluvanta
