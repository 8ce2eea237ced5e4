#pragma once
// Where the file dialog's regions stand for a given window size.
//
// Units: twips (1/1440 inch; 15 twips to a pixel at 96 dots per inch), as
// the dialog was designed; the form converts with kTwipsPerPixel. Places
// are left, top, width, height, relative to the region's container:
//   window          VerticalMenu1 (places bar), HistoryFramePic (upper pane),
//                   FileTypePic (lower pane), the status bar at the bottom
//   HistoryFramePic Toolbar1, FileView1 (file list), Picture1 (preview),
//                   HistoryFrame
//   HistoryFrame    HistoryToolbar, Label3 ("Notes:"), Description,
//                   ListHistoryPic (which ListHistory fills)
//   FileTypePic     Label1, txtFileName, Label2, cboFileTypes, btnOpen,
//                   CancelButton
//
// The layout keeps no state of its own: each run recomputes from the window
// size, the pane heights and whether the preview is on. A step whose
// condition fails leaves what it would set as it was (so a window too short
// keeps the previous heights rather than producing negative ones).
#include "common/TwipsRect.h"

namespace fluvanta {

// Context of the layout's error messages.
inline constexpr const char* kFileDialogLayoutContext = "File Open ";

inline constexpr double kTwipsPerPixel = 15.0;

struct FileDialogLayout {
    // Design places.
    TwipsRect VerticalMenu1{0, 0, 2055, 6735};
    TwipsRect HistoryFramePic{2060, 0, 9120, 6375};
    TwipsRect Toolbar1{0, 0, 5445, 330};
    TwipsRect FileView1{0, 360, 6075, 3495};
    TwipsRect Picture1{6120, 360, 3495, 3495};
    TwipsRect HistoryFrame{0, 3840, 8835, 2415};
    TwipsRect HistoryToolbar{120, 240, 3735, 330};
    TwipsRect Label3{3840, 240, 540, 315};
    TwipsRect Description{4380, 240, 4000, 315};
    TwipsRect ListHistoryPic{30, 600, 8490, 1695};
    TwipsRect ListHistory{0, 0, 7430, 1635};
    TwipsRect FileTypePic{2040, 6360, 8115, 765};
    TwipsRect Label1{0, 0, 795, 315};
    TwipsRect txtFileName{840, 0, 5415, 315};
    TwipsRect Label2{0, 405, 795, 315};
    TwipsRect cboFileTypes{840, 405, 5415, 315};
    TwipsRect btnOpen{6780, 0, 975, 375};
    TwipsRect CancelButton{6780, 405, 975, 375};
    double statusBarHeight = 285;
};

// The window's designed inner size.
inline constexpr double kFileDialogInnerWidth = 11160;
inline constexpr double kFileDialogInnerHeight = 7080;

// Lays the regions out for a window of innerWidth x innerHeight twips.
// A minimised window is left as it is. previewOn: the preview button is
// visible and pressed.
void LayOutFileDialog(FileDialogLayout& layout, double innerWidth, double innerHeight, bool minimised,
                      bool previewOn);

// The dialog window as its layout routine works on it.
class FileDialogLayoutWindow {
public:
    virtual ~FileDialogLayoutWindow() = default;
    virtual void setPlacesBarVisible(bool visible) = 0;
    // The history grid's sizing of itself to its contents.
    virtual void setHistoryAutoSize(bool on) = 0;
    // Every control takes its place from `layout`.
    virtual void placeControls(const FileDialogLayout& layout) = 0;
    // The places bar draws itself again for its new height.
    virtual void redrawPlacesBar() = 0;
};

// The window's layout routine, run on each resize, after the preview button,
// at the end of loading and after the file types are set: the places bar is
// hidden while the regions move (so it repaints once), the history grid stops
// sizing itself, the regions are laid out (LayOutFileDialog) and placed, and
// the places bar is shown again and redrawn. A minimised window: nothing.
// A run-time error in a step goes to HandleError with the context
// "File Open " (with its trailing blank): retry runs the step again, next
// goes on, leave ends the routine there - a places bar hidden by it then
// stays hidden until the next complete layout.
void FileDialogResize(FileDialogLayout& layout, double innerWidth, double innerHeight, bool minimised,
                      bool previewOn, FileDialogLayoutWindow& window);

}  // namespace fluvanta
