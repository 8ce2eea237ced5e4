#include "common/files/FileDialogModel.h"

#include "common/files/FileSearch.h"
#include "common/files/FileTypes.h"
#include "common/files/PathHelpers.h"
#include "common/files/ShellLink.h"
#include "common/ErrorHandler.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "common/RegistryAccess.h"
#include "common/RegistryProfile.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kContext = "File Open ";

bool isLocation(std::string_view folder) { return folder.find("::{") != std::string_view::npos; }

// `text` holds `part`, without regard to case ("" is held by nothing).
bool holdsNoCase(std::string_view text, std::string_view part) {
    return !part.empty() && InStr(1, text, part, true) > 0;
}

bool holds(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

bool hasSeparator(std::string_view s) { return s.find_first_of("\\/") != std::string_view::npos; }

}  // namespace

FileDialogModel::FileDialogModel(std::unique_ptr<FileList> list)
    : list_(list ? std::move(list) : std::make_unique<DirectoryFileList>()), historyGrid_(std::make_unique<Grid>()) {
    ErrorTrap trap(HandlerFor(kContext));
    initialFolder_ = gProjectFolder;
    trap.step([&] { SetupHistoryPanel(*historyGrid_); });
    trap.step([&] {
        FileDialogStoredState stored = LoadFileDialogSettings();
        visitedFolders_ = stored.visitedFolders;
        customFolders_ = stored.customFolders;
        lastFolderUsed_ = stored.lastFolderUsed;
        placesGroup_ = stored.lastTab.value_or(kDefaultPlacesGroup);
        geometry_ = FileDialogGeometry{stored.left, stored.top, stored.height, stored.width};
        showImagePressed_ = stored.showThumbs.value_or(0) == 1;
    });
    trap.step([&] {
        if (!gProjectFolder.empty()) list_->setCurrentFolder(gProjectFolder);
    });
    trap.step([&] { setTypeList({kAllFilesType}, 0); });
    ShowPathInStatus();
    changeRule();
}

FileDialogModel::~FileDialogModel() = default;

// ---- members ------------------------------------------------------------------

void FileDialogModel::setSaveMode(bool save) {
    saveMode_ = save;
    okCaption_ = save ? "Save" : "Open";
    caption_ = save ? "Save File" : "Open File";
}

void FileDialogModel::FileTypes(const std::string& filter) {
    ErrorTrap trap(HandlerFor(kContext));
    trap.step([&] { setTypeList(FilterTypeNames(filter), 0); });
    // The preview is only offered where a caller fills the types itself.
    showImageVisible_ = false;
}

void FileDialogModel::setTypeList(const std::vector<std::string>& names, int index) {
    typeNames_ = names;
    typeIndex_ = -1;
    selectType(index);
}

std::string FileDialogModel::typeName() const {
    if (typeIndex_ < 0 || typeIndex_ >= static_cast<int>(typeNames_.size())) return {};
    return typeNames_[static_cast<std::size_t>(typeIndex_)];
}

std::string FileDialogModel::TypeMask() const {
    return typeIndex_ < 0 ? std::string("*.*") : TypeMaskOf(typeName());
}

void FileDialogModel::selectType(int index) {
    if (index < 0 || index >= static_cast<int>(typeNames_.size())) return;
    typeIndex_ = index;
    ErrorTrap trap(HandlerFor(kContext));
    std::string mask;
    trap.step([&] { mask = TypeMask(); });
    trap.step([&] {
        std::string survey = SurveyTypeFolder(typeName());
        if (survey.empty()) return;
        backFolder_ = list_->CurrentFolder();
        list_->setCurrentFolder(survey);
        ShowPathInStatus();
    });
    trap.step([&] { UpdateBackButton(); });
    trap.step([&] { list_->setFileMask(mask); });
}

std::string FileDialogModel::fileName() const {
    const std::string& t = txtFileName_;
    if (t.empty()) return {};
    std::string current = list_->CurrentFolder();
    std::string f = AddBackslash(current);
    std::string ft = f + t;
    std::string chosen;
    try {
        if (!holdsNoCase(t, current)) {
            if (PathFileExists(ft)) chosen = ft;
            else if (PathFileExists(t)) chosen = t;
            else if (IsValidFullPath(ft)) chosen = ft;
            else if (IsValidFullPath(t)) chosen = t;
        } else {
            if (PathFileExists(ft) || IsValidFullPath(ft)) chosen = ft;
            else chosen = t;
        }
    } catch (const RuntimeError&) {
        return {};
    }
    // A stored Windows form becomes the working path (names found whatever
    // their case; a name still to be made keeps the case typed).
    return chosen.empty() ? chosen : ResolvePath(chosen);
}

void FileDialogModel::setFileName(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return;
    ErrorTrap trap(HandlerFor(kContext));
    trap.step([&] { list_->BeginUpdate(); });
    trap.step([&] {
        if (hasSeparator(nameOrPath)) {
            initialFolder_ = FolderPart(nameOrPath);
            txtFileName_ = nameOrPath.substr(initialFolder_.size());
        } else {
            initialFolder_ = gProjectFolder;
            txtFileName_ = nameOrPath;
        }
    });
    trap.step([&] {
        backFolder_.clear();
        list_->setCurrentFolder(initialFolder_);
        ShowPathInStatus();
        UpdateBackButton();
    });
    trap.step([&] { list_->EndUpdate(false); });
    trap.step([&] {
        if (holdsNoCase(initialFolder_, gProjectFolder)) showHistoryOfFolder();
    });
    changeRule();
}

std::string FileDialogModel::filePath() const { return list_->CurrentFolder(); }

void FileDialogModel::setFilePath(const std::string& folder) {
    list_->BeginUpdate();
    initialFolder_ = folder;
    backFolder_.clear();
    list_->setCurrentFolder(folder);
    ShowPathInStatus();
    UpdateBackButton();
    list_->EndUpdate(false);
    if (holdsNoCase(initialFolder_, gProjectFolder)) showHistoryOfFolder();
    changeRule();
}

void FileDialogModel::setTxtFileName(const std::string& text) {
    txtFileName_ = text;
    changeRule();
}

void FileDialogModel::changeRule() {
    if (list_->FolderDisplayName() != kComputerName) okEnabled_ = !txtFileName_.empty();
    else okEnabled_ = !txtFileName_.empty() && PathFileExists(txtFileName_);
}

bool FileDialogModel::activate() {
    if (activatedOnce_) return false;
    activatedOnce_ = true;
    return true;
}

void FileDialogModel::ShowFolderHistory(const std::string& subject) {
    std::string s = subject.empty() ? HistorySubjectForMask(TypeMask()) : subject;
    ShowHistoryPanel(s, *historyGrid_);
}

void FileDialogModel::showHistoryOfFolder() { ShowFolderHistory(HistorySubject(list_->CurrentFolder())); }

void FileDialogModel::setCustomFolder(int slot, const std::string& folder) {
    if (slot >= 1 && slot <= kCustomFolderCount) customFolders_[static_cast<std::size_t>(slot)] = folder;
}

bool FileDialogModel::IsCustomFolder(const std::string& folder) const {
    for (int n = 1; n <= kCustomFolderCount; ++n) {
        const auto& slot = customFolders_[static_cast<std::size_t>(n)];
        if (!slot.empty() && EqualsNoCase(slot, folder)) return true;
    }
    return false;
}

void FileDialogModel::AddCustomFolder(const std::string& folder) {
    if (folder.empty() || IsCustomFolder(folder)) return;
    for (int n = kCustomFolderCount; n >= 2; --n)
        customFolders_[static_cast<std::size_t>(n)] = customFolders_[static_cast<std::size_t>(n - 1)];
    customFolders_[1] = folder;
}

bool FileDialogModel::IsFolderVisited() const {
    std::string current = list_->CurrentFolder();
    for (const auto& v : visitedFolders_)
        if (EqualsNoCase(v, current)) return true;
    return false;
}

// ---- status, back ----------------------------------------------------------------

void FileDialogModel::ShowPathInStatus() { statusText_ = StatusPathText(list_->CurrentFolder(), list_->FolderDisplayName()); }

void FileDialogModel::UpdateBackButton() { backEnabled_ = !backFolder_.empty() && backFolder_ != list_->CurrentFolder(); }

void FileDialogModel::moveList(const std::string& folder, bool setBack) {
    if (setBack) backFolder_ = list_->CurrentFolder();
    list_->setCurrentFolder(folder);
    ShowPathInStatus();
}

// ---- settings ------------------------------------------------------------------------

void FileDialogModel::SaveDialogSettings(bool accepted) {
    Ini2Registry reg;
    auto write = [&](const std::string& key, const std::string& value) {
        reg.Write2Registriy(kFileDialogSection, key, value, kFileDialogProfile);
    };
    std::string current = list_->CurrentFolder();
    if (accepted) {
        std::string chosen = fileName();
        if (!chosen.empty()) AddToRecentDocs(chosen);
        if (!IsFolderVisited()) {
            visitedFolders_.insert(visitedFolders_.begin(), current);
            if (visitedFolders_.size() > static_cast<std::size_t>(kVisitedFolderCount))
                visitedFolders_.resize(kVisitedFolderCount);
        }
        for (std::size_t n = 0; n < visitedFolders_.size(); ++n)
            write("FolderVisited " + std::to_string(n + 1), visitedFolders_[n]);
    }
    for (int n = 1; n <= kCustomFolderCount; ++n)
        write("Custom " + std::to_string(n), customFolders_[static_cast<std::size_t>(n)]);
    write("LastDirUsed", AddBackslash(current));
    write("Last Tab", std::to_string(placesGroup_));
    if (geometry_.left) write("Left", CStr(*geometry_.left));
    if (geometry_.top) write("Top", CStr(*geometry_.top));
    if (geometry_.height) write("Height", CStr(*geometry_.height));
    if (geometry_.width) write("Width", CStr(*geometry_.width));
    if (showImageVisible_) write("Show Thumbs", showImagePressed_ ? "1" : "0");
}

// ---- list lookups ----------------------------------------------------------------------

std::optional<FileListItem> FileDialogModel::FindListItem(const std::string& name) const {
    auto items = list_->Items();
    // The name as typed first: on Linux two listed names may differ in case
    // only. A name may also be given as the disc has it (a shortcut's
    // target, a name put back into the box after an acceptance).
    for (const auto& item : items)
        if (item.name == name || FileNameFromPath(item.path) == name) return item;
    for (const auto& item : items)
        if (EqualsNoCase(item.name, name)) return item;
    return std::nullopt;
}

bool FileDialogModel::DoesWindowsHideFileExtensions() {
    cRegistry reg;
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");
    reg.setValueKey("HideFileExt");
    std::string text = Trim(RegistryVariantText(reg.Value()));
    if (text.empty()) return false;
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return LeadingNumber(text) != 0;
}

std::optional<FileListItem> FileDialogModel::FindandReturnFileName() const {
    std::optional<FileListItem> found;
    ErrorTrap trap(HandlerFor("FindandReturnFileName"));
    trap.step([&] {
        if (!DoesWindowsHideFileExtensions()) {
            found = FindListItem(txtFileName_);
            return;
        }
        for (const auto& part : Split(TypeMask(), ";")) {
            std::string ext = Replace(Trim(part), "*", "");
            if ((found = FindListItem(txtFileName_))) return;
            if ((found = FindListItem(Replace(LCase(txtFileName_), LCase(ext), "")))) return;
        }
    });
    return trap.left() ? std::nullopt : found;
}

std::string FileDialogModel::DefaultExtension() const { return DefaultExtensionOf(typeName()); }

// ---- OK and Cancel ------------------------------------------------------------------

void FileDialogModel::accept() {
    SaveDialogSettings(true);
    okPressed_ = true;
}

bool FileDialogModel::okClick() {
    bool before = okPressed_;
    okPressed_ = false;
    bool accepted = saveMode_ ? AcceptSaveName() : AcceptOpenName();
    if (!accepted && !saveMode_) okPressed_ = before;  // open mode leaves the flag alone
    return accepted;
}

void FileDialogModel::cancelClick() {
    SaveDialogSettings(false);
    okPressed_ = false;
}

bool FileDialogModel::AcceptOpenName() {
    bool accepted = false;
    ErrorTrap trap(HandlerFor(kContext));
    trap.step([&] {
        if (txtFileName_.empty()) return;
        std::string current = list_->CurrentFolder();
        if (auto item = FindandReturnFileName()) {
            if (item->isFolder) {
                moveList(item->path, true);
                setTxtFileName({});
            } else {
                setTxtFileName(Replace(item->path, AddBackslash(current), ""));
                accept();
                accepted = true;
            }
            return;
        }
        if (!PathFileExists(txtFileName_)) return;
        if (IsExistingDirectory(txtFileName_)) {
            moveList(AddBackslash(txtFileName_), true);
            setTxtFileName({});
        } else {
            accept();
            accepted = true;
        }
    });
    UpdateBackButton();
    return accepted;
}

bool FileDialogModel::AcceptSaveName() {
    okPressed_ = false;
    ErrorTrap trap(HandlerFor(kContext));
    bool ended = false;  // a namespace folder other than the desktop: nothing at all happens
    trap.step([&] {
        std::string name = Trim(txtFileName_);
        if (name.empty()) return;
        std::string ext = DefaultExtension();
        std::string current = list_->CurrentFolder();
        std::string currentText;
        if (isLocation(current)) {
            if (list_->FolderDisplayName() != kDesktopName) {
                ended = true;
                return;
            }
            currentText = Trim(AddBackslash(GetSpecialFolderPath(CSIDL_DESKTOP)));
        } else {
            currentText = Trim(AddBackslash(current));
        }
        auto intoFolder = [&](const std::string& folder) {
            moveList(folder, true);
            setTxtFileName({});
        };

        if (auto item = FindandReturnFileName()) {
            if (!item->isFolder) {
                setTxtFileName(Replace(item->path, AddBackslash(current), ""));
                accept();
            } else {
                intoFolder(item->path);
            }
            return;
        }
        if (PathFileExists(name)) {
            if (!IsExistingDirectory(name)) {
                accept();
            } else if (holds(LCase(name), ext)) {
                intoFolder(name);
            } else {
                std::string withExt = AppendDefaultExtension(name, ext);
                if (!PathFileExists(withExt)) {
                    setTxtFileName(withExt);
                    accept();
                }
            }
            return;
        }
        if (IsValidFolderPath(name, true)) {
            if (IsExistingDirectory(name)) return;
            if (!holds(LCase(name), ext)) name = AppendDefaultExtension(name, ext);
            if (!hasSeparator(name)) return;
            std::string folder = FolderPart(name);
            if (!PathFileExists(folder)) return;
            list_->setCurrentFolder(folder);
            ShowPathInStatus();
            setTxtFileName(name.substr(folder.size()));
            accept();
            return;
        }
        if (IsExistingDirectory(name)) {
            moveList(name, true);
            return;
        }
        if (!holds(LCase(name), ext)) name = AppendDefaultExtension(name, ext);
        if (hasSeparator(name)) return;
        if (name.find(':') == 1) name = name.substr(0, 2) + "\\" + name.substr(2);
        if (!holds(LCase(name), LCase(currentText))) name = currentText + name;
        setTxtFileName(name);
        accept();
    });
    if (ended) return false;
    if (okPressed_) {
        if (!notes_.empty() && gHistoryNoteWriter)
            gHistoryNoteWriter(txtFileName_, gOperator, kHistoryGroupNotes, notes_, kHistoryEventNote);
    } else {
        UpdateBackButton();
    }
    return okPressed_;
}

// ---- toolbar and list events ---------------------------------------------------------

void FileDialogModel::backClick() {
    if (!backFolder_.empty()) {
        list_->setCurrentFolder(backFolder_);
        backFolder_.clear();
        ShowPathInStatus();
    }
    UpdateBackButton();
    changeRule();
}

void FileDialogModel::upOneLevelClick() {
    backFolder_ = list_->CurrentFolder();
    list_->UpOneLevel();
    ShowPathInStatus();
    UpdateBackButton();
    changeRule();
}

void FileDialogModel::newFolderClick(const std::string& name) {
    if (!name.empty()) {
        if (IsPlainFolderName(name))
            list_->CreateFolder(name);
        else
            ui().msgBox("The folder \"" + name + "\" was not made: a new folder is made inside the folder shown, so "
                        "its name cannot be blank, \".\" or \"..\", nor hold \"/\" or \"\\\".",
                        vbOKOnly + vbExclamation, "New Folder");
    }
    UpdateBackButton();
}

void FileDialogModel::onFolderChange() {
    UpdateBackButton();
    ShowPathInStatus();
    changeRule();
}

void FileDialogModel::onSelectionChange(const FileListItem& item, bool selected) {
    ShowPathInStatus();
    if (!item.isFolder && selected) setTxtFileName(item.name);
    ShowFolderHistory(HistorySubject(item.path));
}

void FileDialogModel::onItemClick(const FileListItem& item) {
    FileListItem it = item;
    ResolveShortcutItem(it);
    ShowFolderHistory(HistorySubject(it.path));
}

bool FileDialogModel::onDblClick(const FileListItem* selected) {
    bool accepted = false;
    if (selected && !selected->isFolder) {
        FileListItem it = *selected;
        ResolveShortcutItem(it);
        accepted = okClick();
    }
    UpdateBackButton();
    return accepted;
}

bool FileDialogModel::ResolveShortcutItem(FileListItem& item) {
    if (LCase(item.path).ends_with(".lnk")) {
        std::string target = ShortcutTarget(item.path);
        if (target.empty() || !PathFileExists(target) || !hasSeparator(target)) return false;
        // The target's case as found on the disc: it is opened from here.
        std::string working = ResolvePath(target);
        list_->BeginUpdate();
        list_->setCurrentFolder(FolderPart(working));
        list_->setFileMask(Replace(list_->FileMask(), ".lnk", "", 1, -1, CompareMethod::Text));
        list_->EndUpdate(false);
        setTxtFileName(FileNameFromPath(working));
        if (auto found = FindandReturnFileName()) {
            setTxtFileName(Replace(found->path, AddBackslash(list_->CurrentFolder()), ""));
            item = *found;
        }
        ShowPathInStatus();
        return true;
    }
    if (!item.isFolder) setTxtFileName(item.name);
    return false;
}

void FileDialogModel::placeClick(int group, int entry) {
    ErrorTrap trap(HandlerFor(kContext));
    trap.step([&] {
        std::string mask = TypeMask();
        list_->BeginUpdate();
        bool maskRestore = list_->FileMask() != mask;
        backFolder_ = list_->CurrentFolder();
        std::string project = AddBackslash(gProjectFolder);
        auto goTo = [&](const std::string& folder, bool history) {
            list_->setCurrentFolder(folder);
            if (history) showHistoryOfFolder();
        };
        if (group == 1) {
            switch (entry) {
                case 1: list_->GoToSpecialFolder(CSIDL_PROFILE); break;
                case 2: list_->GoToSpecialFolder(CSIDL_DESKTOP); break;
                case 3: list_->GoToSpecialFolder(CSIDL_PERSONAL); break;
                case 4: list_->setCurrentFolder("/"); break;
                case 5:
                    list_->setFileMask(mask == "*.*" || holds(mask, ";") ? std::string("*.*") : mask + ".lnk");
                    maskRestore = false;
                    list_->GoToSpecialFolder(CSIDL_RECENT);
                    break;
                case 6: goTo(initialFolder_, true); break;
                case 7:
                    if (!lastFolderUsed_.empty()) goTo(lastFolderUsed_, true);
                    break;
                default: break;
            }
        } else if (group == 2) {
            switch (entry) {
                case 1:
                    list_->setCurrentFolder(project);
                    ShowFolderHistory({});
                    break;
                case 2: goTo(project + gCoordFolder, true); break;
                case 3: goTo(project + gPsionFolder, true); break;
                case 4: goTo(Return_StringPath(gProjectFolder), !gGeodFolder.empty()); break;
                default: break;
            }
        } else if (group == 3) {
            if (entry >= 1 && entry <= static_cast<int>(visitedFolders_.size()) && entry <= kVisitedFolderCount) {
                const std::string& v = visitedFolders_[static_cast<std::size_t>(entry - 1)];
                list_->setCurrentFolder(v);
                if (list_->CurrentFolder() != v) list_->setCurrentFolder(AddBackslash(v));
                showHistoryOfFolder();
            }
        } else if (group == 4) {
            // Entry k shows the k-th slot that holds a folder.
            int k = 0;
            for (int n = 1; n <= kCustomFolderCount && entry <= kCustomFolderCount; ++n) {
                if (customFolders_[static_cast<std::size_t>(n)].empty()) continue;
                if (++k == entry) {
                    goTo(customFolders_[static_cast<std::size_t>(n)], true);
                    break;
                }
            }
        }
        if (maskRestore) list_->setFileMask(mask);
        ShowPathInStatus();
        UpdateBackButton();
        list_->EndUpdate(false);
        changeRule();
    });
}

}  // namespace fluvanta
