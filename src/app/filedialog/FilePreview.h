#pragma once
// The thumbnail of a file selected in the file dialog.
//
// Coordinate files (*.GPF) and observation files (*.PDF) have no picture of
// their own; their thumbnails are GIF pictures made by other programs of the
// suite and named after the file with its extension kept (site.gpf.gif).
// Inside the project they are kept in the project's "Thumbnails" folder (or
// below it); outside the project anywhere in the folder's own tree, provided
// that tree holds a settings file ("*.*.ini").
//
// Names are compared without regard to case, but the thumbnail's path is
// returned as found on the disc (paths are never lower-cased).
#include <string>

namespace fluvanta {

struct ThumbnailLookup {
    // The list shows a shell location ("My Computer"): the preview keeps
    // what it shows, nothing is cleared.
    bool keepPrevious = false;
    // The thumbnail picture; "" when there is none (the preview is cleared).
    std::string thumbnail;
    // Whether the list's mask lets the thumbnail be drawn: exactly one of
    // the coordinate or observation file masks.
    bool maskAllowsPreview = false;
};

// FindLocalThumnailDirectory: the thumbnail of the list entry `itemName`
// shown in `currentFolder` under the list mask `fileMask`. The project folder
// is gProjectFolder. Run-time errors go to HandleError with the context
// "File Open - FindLocalThumnailDirectory"; leaving gives no thumbnail.
ThumbnailLookup FindLocalThumbnail(const std::string& currentFolder, const std::string& fileMask,
                                   const std::string& itemName);

}  // namespace fluvanta
