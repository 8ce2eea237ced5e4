#include "exchange/imports/ImportFilePane.h"

#include "common/ErrorHandler.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
// The number of the error a folder that cannot be made raises.
constexpr int kPathAccessError = 75;
}  // namespace

ImportFilePane::ImportFilePane(std::unique_ptr<FileList> list)
    : list_(list ? std::move(list) : std::make_unique<DirectoryFileList>()) {}

bool ImportFilePane::fileTool_ButtonClick(const std::string& key) {
    const std::string before = list_->CurrentFolder();
    // A step that fails goes to the error handler: Retry runs it again,
    // Ignore goes on with the next, and leaving ends the click here.
    ErrorTrap trap(HandlerFor("File structure"));
    bool made = false;
    if (key == "Up One Level") {
        if (!trap.step([&] { lastFolder = list_->CurrentFolder(); })) return false;
        if (!trap.step([&] { list_->UpOneLevel(); })) return false;
    } else if (key == "Back") {
        if (!lastFolder.empty()) {
            if (!trap.step([&] { list_->setCurrentFolder(lastFolder); })) return false;
            lastFolder.clear();
        }
    } else if (key == "View Large Icons") {
        view = FilePaneView::LargeIcons;
    } else if (key == "View Small Icons") {
        view = FilePaneView::SmallIcons;
    } else if (key == "View List") {
        view = FilePaneView::List;
    } else if (key == "View Details") {
        view = FilePaneView::Details;
    } else if (key == "Thumbnails") {
        view = FilePaneView::Thumbnails;
    } else if (key == "NewDir") {
        const std::string name = ui().inputBox("Add New Folder");
        if (!name.empty()) {
            const bool stepped = trap.step([&] {
                if (!list_->CreateFolder(name))
                    throw RuntimeError(kPathAccessError, "Path/File access error: the folder \"" + name +
                                                             "\" could not be made in " + list_->CurrentFolder() + ".");
                made = true;
            });
            if (!stepped) return made;
        }
    }
    trap.step([&] { backEnabled = !lastFolder.empty() && lastFolder != list_->CurrentFolder(); });
    return list_->CurrentFolder() != before || made;
}

std::string ImportFilePane::pick(const FileListItem& item) const {
    if (item.isFolder || !FileExists(item.path)) return {};
    return item.path;
}

void ImportFilePane::fileLoaded(const std::string& projectFolder) {
    if (lastFolder.empty()) lastFolder = projectFolder;
}

}  // namespace fluvanta
