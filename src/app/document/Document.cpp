#include "app/document/Document.h"

#include <ctime>

#include "common/commands/CommandRegistry.h"
#include "common/window/MainWindowState.h"
#include "common/document/DocumentFile.h"
#include "common/document/DocumentState.h"
#include "network/file/SaveNetwork.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/settings/SettingValues.h"
#include "common/DialogResult.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/document/GeotagPins.h"
#include "ground/features/FeatureCoding.h"
#include "ground/models/ModelLayers.h"
#include "network/calc/Selections.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryPaths.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileStamp.h"
#include "common/EventStack.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "ground/cad/CadLayerData.h"
#include "users/history/HistoryStore.h"
#include "common/projects/FeatureFiles.h"

namespace fluvanta {

int AskSaveChanges(bool modified, const std::string& text) {
    if (!modified) return vbNo;
    return ui().msgBox(text.empty() ? std::string(kSaveChangesQuestion) : text,
                       vbYesNoCancel + vbExclamation + vbDefaultButton1);
}

namespace {

// The project's feature definitions and the layers a new network shows.
void ReadProjectFeatures() {
    std::string graphicsFile, featuresFile, featuresDataFile;
    LocateFeatureFiles(graphicsFile, featuresFile, featuresDataFile);
    const std::string projectFeatures = AddBackslash(gProjectFolder) + gCoordFolder + "/Features.ini";
    if (CheckFileExists(projectFeatures, false) && !EqualsNoCase(ResolvePath(projectFeatures), featuresFile))
        featuresFile = projectFeatures;
    // The layers hidden before the table is rebuilt stay hidden.
    std::vector<std::string> hiddenLayers;
    std::int16_t hiddenCount = 0;
    ground::InitialiseLayerList(hiddenLayers, hiddenCount);
    ground::featureCoding().ReadFeatureData(graphicsFile, featuresFile, featuresDataFile);
    ground::HideLayersAgain(hiddenLayers, hiddenCount);
}

// Puts the start-up library in use for a new network. A start-up library
// the project names that has gone or cannot be read is told of, and the
// network keeps the library in use or, when there is none yet, takes the
// project's default library: without one every pipe and chamber would come
// out at a size of 0.
void UseStartupLibrary(MainWindowView& owner) {
    if (UseLibraryFile(gStartupLibrary, &owner)) return;
    if (gStartupLibrary.empty() || EqualsNoCase(gStartupLibrary, kDefaultLibraryFileName)) return;
    const std::string named = ProjectLibraryPath(gStartupLibrary);
    const bool found = CheckFileExists(named, false);
    if (gLibraryFile.empty()) UseLibraryFile(std::string(kDefaultLibraryFileName), &owner);
    const std::string instead = gLibraryFile.empty() ? "The new network has no library in use."
                                                     : "The new network uses the library " + gLibraryFile + ".";
    ui().msgBox("The project's start-up library " + named +
                    (found ? " could not be put in use." : " cannot be found.") + gCrLf + gCrLf + instead,
                vbOKOnly + vbExclamation, "Startup Library");
}

}  // namespace

bool NewDocument(MainWindowState& owner, bool readFeatures) {
    // The question comes first: a Cancel must leave the open network whole,
    // its geotag pins and unwritten history records included.
    switch (AskSaveChanges(gNetworkModified, "")) {
        case vbCancel: return false;
        case vbYes:
            owner.Mnu_File_Click(gMnuFileSave);
            if (gNetworkModified) return false;
            break;
        default:
            gNetworkModified = false;
            gSaveCompleted = true;
            break;
    }
    ClearTrackingRecords();
    RenewProgramEventStack();
    geotagPins().clear();
    geotagPins().init();
    ResetPlotWindows();
    StartCadLayerDictionary();
    if (readFeatures) ReadProjectFeatures();
    gSelectedNodes.clear();
    gPrintAreaBoxDrawn = false;
    gDocumentTitle = "Untitled";
    gNetworkModified = false;
    ForgetDocumentFile();
    UseStartupLibrary(owner.view());
    gFirstCornerX = 1e38;
    gFirstCornerY = 1e38;
    return true;
}

std::string ProjectLibraryPath(const std::string& library) {
    return HasFolderPart(library) ? library : AddBackslash(gProjectFolder) + library;
}

bool UseLibraryFile(const std::string& path, MainWindowView* owner) {
    if (path.empty()) return false;
    // A bare name is the project folder's library (where the start-up keeps
    // the default library); recording the full path lets a saved network
    // find it again.
    const std::string working = ProjectLibraryPath(path);
    if (!CheckFileExists(working, false)) return false;
    if (!PutLibraryInUse(working, gProjectFolder)) return false;
    gWideTrenchDepth = ReadWideTrenchDepth(working);
    gLibraryFile = working;
    gDocumentFile.libraryReference.clear();
    if (owner) owner->setPanelText(kPanelNdf, "Lib: " + FileNameFromPath(gLibraryFile) + " ");
    return true;
}

std::string WindowCaptionText(bool withProject) {
    std::string caption = "Fluvanta (" + gOperator + ") - Version: " + gVersionText + " - ";
    if (withProject) caption += gProjectName + " - ";
    return caption + gDocumentTitle;
}

void SetWindowCaption(MainWindowView& owner) {
    const std::string full = WindowCaptionText(true);
    owner.setCaption(full);
    if (owner.captionTextWidth(full) > owner.geometry().width - 500) owner.setCaption(WindowCaptionText(false));
}

std::string CaptionFileName(const std::string& path) {
    std::string title;
    if (InStr(1, LCase(path), LCase(gProjectFolder)) == 1) {
        const std::size_t sep = path.find_last_of("\\/");
        title = sep == std::string::npos ? path.substr(std::min(path.size(), gProjectFolder.size()))
                                         : path.substr(sep + 1);
    } else {
        title = path;
    }
    return LCase(title);
}

std::string ChooseFileToOpen() {
    const std::vector<std::string> masks = {"*.PVX", "*.*"};
    const std::vector<std::string> names = {"Fluvanta files (*.PVX)", "All files (*.*)"};
    // The folders keep their case: they are found on the disc as given.
    const std::vector<std::string> folders = {AddBackslash(gProjectFolder) + gFluvantaFolder, gProjectFolder};
    return OpenFileWithTypes(masks, names, folders, 2);
}

namespace {

constexpr const char* kMissingLibraryTitle = "Missing Library File";

std::string AskForLibrary(const std::string& text) {
    if (ui().msgBox(text, vbYesNo + vbQuestion, kMissingLibraryTitle) == vbYes)
        return OpenFile("NDF", gProjectFolder, "File Open", "");
    return gStartupLibrary;
}

}  // namespace

std::string ChooseLibraryForNetwork(const std::string& networkFile) {
    if (networkFile.empty()) return gLibraryFile.empty() ? gStartupLibrary : gLibraryFile;
    const std::string tail = "Do you want to locate an alternative library file now?" + gCrLf +
                             "(select No to use the Kyr default library).";
    const std::string reference = ReadIniString("Library", "data file", networkFile);
    if (!reference.empty() && !EqualsNoCase(reference, "NOT FOUND")) {
        if (CheckFileExists(LibraryWorkingPath(reference, gProjectFolder), false)) return reference;
        return AskForLibrary("The Node & Pipe Library referenced by this file is missing or has been moved. " + gCrLf +
                             reference + gCrLf + gCrLf + tail);
    }
    // A start-up library named with its folder is used as it stands.
    const std::string startup = ProjectLibraryPath(gStartupLibrary);
    if (CheckFileExists(startup, false)) return startup;
    return AskForLibrary("There is no Node & Pipe Library referenced by this file. " + gCrLf + gCrLf + tail);
}

std::string ProjectSubFolder() { return AddBackslash(gProjectFolder) + AddBackslash(gFluvantaFolder); }

std::string SaveOutsideFolderWarning(const std::string& chosenName, const std::string& subFolder) {
    return "You are saving a fluvanta file(.PVX) to" + gCrLf + UCase(chosenName) + gCrLf + gCrLf +
           "Fluvanta files are normally stored in" + gCrLf + UCase(subFolder + "<FILENAME>.PVX") + gCrLf + gCrLf +
           "Continue saving to " + UCase(chosenName);
}

namespace {

bool EndsWithPvx(const std::string& name) { return name.size() > 4 && EqualsNoCase(Right(name, 4), ".pvx"); }

// What the save writes as the network's geotag library reference: the
// reference of the file the network came from, carried to a new name; when
// that file has gone since, the reference it held when it was opened or last
// saved. nullopt: leave the key as the file being replaced holds it.
std::optional<std::string> GeotagReferenceToWrite(const std::string& oldName, const std::string& newName) {
    const bool fromOld = !oldName.empty() && CheckFileExists(oldName, false);
    const bool remembered = !fromOld && !oldName.empty() && SameFilePath(oldName, gDocumentFile.path);
    const std::string library = fromOld      ? GeotagLibraryOf(oldName)
                                : remembered ? gDocumentFile.geotagLibrary
                                             : GeotagLibraryOf(newName);
    if (!GeotagModuleInstalled()) {
        // Without the geotag module the pins are not known here: keep the
        // reference as it stands, and take it along to a new name.
        if (library.empty()) return std::nullopt;
        if (remembered || (fromOld && !EqualsNoCase(ResolvePath(oldName), ResolvePath(newName)))) return library;
        return std::nullopt;
    }
    if (!HaveGeotagPins()) return std::string();  // a network without pins has no reference
    return library;
}

}  // namespace

namespace {

// The save dialog until the user settles on a name: "" when cancelled.
std::string ChooseSaveName(bool keepName) {
    const std::string sub = ProjectSubFolder();
    for (;;) {
        int typeIndex = 0, appendMode = 0;
        bool nameToggle = false, cancelled = false;
        std::string name = SaveFileAsWithTypes({"*.PVX"}, {"Fluvanta Files (*.PVX)"}, {sub}, 1, typeIndex, false,
                                               appendMode, nameToggle, "", cancelled);
        if (cancelled || name.empty()) return {};
        // Network files are .pvx files: any other name gets the
        // extension, so the file the user chose is really written.
        if (!keepName && !EndsWithPvx(name)) name += ".PVX";
        if (InStr(1, name, ".PVX", true) != 0 && InStr(1, name, sub, true) == 0) {
            const int answer = ui().msgBox(SaveOutsideFolderWarning(name, sub), vbYesNoCancel + vbQuestion);
            if (answer == vbNo) continue;
            if (answer != vbYes) return {};
        }
        return name;
    }
}

// "14:02:11 on 18/12/2025": when the file at `path` was last written
// ("" when it cannot be told).
std::string WrittenAt(const std::string& path) {
    const FileStamp stamp = StampOfFile(path);
    if (!stamp.exists) return {};
    const std::time_t seconds = static_cast<std::time_t>(stamp.modifiedNs / 1'000'000'000);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return {};
    const double when = DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                        TimeSerial(local.tm_hour, local.tm_min, local.tm_sec);
    return FormatDate(when, "hh:nn:ss") + " on " + FormatDate(when, "dd/mm/yyyy");
}

}  // namespace

int AskBeforeReplacing(bool changed, const std::string& name) {
    ButtonBoxRequest r;
    const std::string file = FileNameFromPath(name);
    if (changed) {
        const std::string at = WrittenAt(name);
        r.title = "File Changed Since Opened";
        r.prompt = file + " has been changed since this network was opened from it or last saved to it" +
                   (at.empty() ? std::string() : " (it was written at " + at + ")") +
                   ": another copy of the program, or somebody else, has saved it. Saving now replaces what they "
                   "saved with this network." +
                   gCrLf + gCrLf + "Save anyway, save this network under another name, or cancel?";
    } else {
        r.title = "File Not Read Whole";
        r.prompt = file + " could not be read whole when this network was opened from it, so the network holds "
                          "only what could be read. Saving now replaces the whole file with it." +
                   gCrLf + gCrLf + "Save anyway, save this network under another name, or cancel?";
    }
    r.captions = {"Save &Anyway", "Save &As...", "Cancel"};
    r.defaultIndex = kReplaceUnderAnotherName;
    r.cancelIndex = kReplaceCancel;
    return ui().buttonBox(r);
}

SaveOutcome SaveNetworkAs(MainWindowState& owner, std::string& fileName, bool saveAs, bool keepName) {
    const std::string oldName = fileName;
    std::string name = fileName;
    bool choose = name.empty() || saveAs;
    bool overwrite = false;
    for (;;) {
        if (choose) {
            name = ChooseSaveName(keepName);
            overwrite = false;
        }
        if (name.empty()) {
            // Nothing chosen and nothing to save to.
            gSaveCompleted = false;
            return SaveOutcome::Cancelled;
        }
        const std::optional<std::string> geotag = GeotagReferenceToWrite(oldName, name);
        gSaveAsFileName = name;
        owner.view().setStatusBarSimple(true);
        const SaveResult result = SaveNetworkDocument(owner.fpS(), name, geotag, overwrite);
        owner.view().setStatusBarSimple(false);
        if (result == SaveResult::FileChanged || result == SaveResult::FileNotWhole) {
            // Nothing was written: the user decides.
            const int answer = AskBeforeReplacing(result == SaveResult::FileChanged, name);
            if (answer == kReplaceAnyway) {
                overwrite = true;
                choose = false;
                continue;
            }
            if (answer == kReplaceUnderAnotherName) {
                choose = true;
                continue;
            }
            gSaveCompleted = false;
            return SaveOutcome::Cancelled;
        }
        if (result != SaveResult::Saved) {
            gSaveCompleted = false;
            if (!EndsWithPvx(name))
                ui().msgBox("Network files are saved with the extension .pvx: " + name + " was not written.",
                            vbOKOnly + vbExclamation, "File Save");
            return SaveOutcome::Failed;
        }
        gDocumentFile.geotagLibrary = geotag ? *geotag : GeotagLibraryOf(name);
        fileName = name;
        gDocumentTitle = CaptionFileName(name);
        SetWindowCaptionAfterSave(owner.view());
        return SaveOutcome::Saved;
    }
}

}  // namespace fluvanta
