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

}  // namespace fluvanta
