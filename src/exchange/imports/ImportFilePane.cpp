#include "exchange/imports/ImportFilePane.h"

#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

ImportFilePane::ImportFilePane(std::unique_ptr<FileList> list)
    : list_(list ? std::move(list) : std::make_unique<DirectoryFileList>()) {}

bool ImportFilePane::fileTool_ButtonClick(const std::string& key) {
    const std::string before = list_->CurrentFolder();
    if (key == "Up One Level") {
        lastFolder = before;
        list_->UpOneLevel();
    } else if (key == "Back") {
        if (!lastFolder.empty()) {
            list_->setCurrentFolder(lastFolder);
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
        if (!name.empty() && !list_->CreateFolder(name))
            ui().msgBox("The folder \"" + name + "\" could not be created in " + list_->CurrentFolder() + ".",
                        vbExclamation, "File structure");
    }
    backEnabled = !lastFolder.empty() && lastFolder != list_->CurrentFolder();
    return list_->CurrentFolder() != before || key == "NewDir";
}

std::string ImportFilePane::pick(const FileListItem& item) const {
    if (item.isFolder || !FileExists(item.path)) return {};
    return item.path;
}

void ImportFilePane::fileLoaded(const std::string& projectFolder) {
    if (lastFolder.empty()) lastFolder = projectFolder;
}

}  // namespace fluvanta
