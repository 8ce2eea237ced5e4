#pragma once
// Thumbnails of coordinate (*.GPF) and observation (*.PDF) files: GIF
// pictures made outside the program, named after the file with its own
// extension kept (site.gpf.gif), kept in the project's "Thumbnails" folder or
// anywhere in the tree of a folder outside the project.
//
// Finding a thumbnail searches a whole folder tree. The finder keeps each
// tree's search result, so moving the selection from file to file searches
// once per tree instead of once per selection; clear() (a refresh, or a new
// showing of the dialog) forgets them.
#include <map>
#include <optional>
#include <string>

namespace fluvanta {

class ThumbnailFinder {
public:
    // The thumbnail of the list entry `itemName` shown in `currentFolder`
    // with the list's `fileMask`:
    //   nullopt  the folder is a shell location: leave the preview as it is;
    //   ""       no thumbnail (or the mask is not exactly "*.GPF" or "*.PDF"):
    //            clear the preview;
    //   a path   clear the preview and draw this picture.
    // Names compare without regard to case; the path keeps its case.
    std::optional<std::string> Find(const std::string& currentFolder, const std::string& itemName,
                                    const std::string& fileMask);
    void clear() { cache_.clear(); }
    // How many tree searches were made (each tree once until clear()).
    int searches() const { return searches_; }

private:
    std::string search(const std::string& folder, const std::string& setName);
    std::map<std::string, std::string> cache_;
    int searches_ = 0;
};

// The rectangle a picture of picWidth x picHeight is drawn into inside a box
// (left, top, width, height): as large as fits, proportions kept, centred.
struct PictureRect {
    double left = 0, top = 0, width = 0, height = 0;
};
PictureRect FitPictureRect(double boxLeft, double boxTop, double boxWidth, double boxHeight, double picWidth,
                           double picHeight);

}  // namespace fluvanta
