#pragma once
// The file pane of the node import viewer and of the geotag imports'
// drag-and-drop window: the folder listed, its toolbar (Back, Up One Level,
// the five views, Customize, New Folder) and, in the viewer, the file the
// user picks, which the viewer loads.
#include <memory>
#include <string>

#include "common/files/FileList.h"

namespace fluvanta {

// The views of the file list, by their toolbar keys.
enum class FilePaneView { LargeIcons, SmallIcons, List, Details, Thumbnails };

class ImportFilePane {
public:
    // A list over the disc unless one is given (tests).
    explicit ImportFilePane(std::unique_ptr<FileList> list = {});

    FileList& list() { return *list_; }
    // The folder Back returns to; "" when none.
    std::string lastFolder;
    FilePaneView view = FilePaneView::Details;
    // Back is enabled exactly when lastFolder is set and not the folder
    // shown (brought up to date by each toolbar click).
    bool backEnabled = false;

    // The toolbar: "Back", "Up One Level", "View Large Icons",
    // "View Small Icons", "View List", "View Details", "Thumbnails",
    // "NewDir" (asks "Add New Folder"), "Customize" and its entries (no
    // action). A step that fails (a folder that cannot be made) goes to the
    // error handler with "File structure": Retry runs it again, Ignore goes
    // on, leaving ends the click. True when the folder shown changed or a
    // folder was made.
    bool fileTool_ButtonClick(const std::string& key);
    // A picked item: "" for a folder or a file that no longer exists, else
    // the path to load.
    std::string pick(const FileListItem& item) const;
    // A load happened: Back offers the project folder from now on.
    void fileLoaded(const std::string& projectFolder);

private:
    std::unique_ptr<FileList> list_;
};

}  // namespace fluvanta
