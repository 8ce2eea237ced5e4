#include "common/files/FileDialogLayout.h"

#include "common/ErrorHandler.h"

namespace fluvanta {

void LayOutFileDialog(FileDialogLayout& l, double W, double H, bool minimised, bool previewOn) {
    if (minimised) return;
    const double S = l.statusBarHeight;
    TwipsRect& U = l.HistoryFramePic;
    TwipsRect& F = l.FileTypePic;

    // The places bar runs down the left side to the status bar.
    if (S + 60 < H) l.VerticalMenu1.height = H - (S + 60);
    // The upper pane fills the rest above the lower pane.
    if (S + 60 + F.height + 60 < H) U.height = H - (S + 60 + F.height + 60);
    if (l.VerticalMenu1.width + 60 < W) U.width = W - (l.VerticalMenu1.width + 60);

    // Upper half: the list (and preview); lower half: the history frame.
    const double half = U.height / 2;
    l.HistoryFrame.top = half + 30;
    if (half > 60) l.HistoryFrame.height = half - 60;
    if (l.Toolbar1.height + 30 < half) {
        l.FileView1.height = half - (l.Toolbar1.height + 30);
        // The preview is a square as tall as the list.
        l.Picture1.height = l.FileView1.height;
        l.Picture1.width = l.FileView1.height;
    }
    if (previewOn && l.Picture1.width + 60 < U.width) {
        l.HistoryFrame.width = U.width - 60;
        l.FileView1.width = U.width - (l.Picture1.width + 60);
        l.Picture1.top = l.Toolbar1.height;
        l.Picture1.left = l.FileView1.width;
    } else if (U.width > 60) {
        // Without room for the preview the list takes the width and the
        // preview box stays where it was.
        l.HistoryFrame.width = U.width - 60;
        l.FileView1.width = U.width - 60;
    }

    l.HistoryToolbar.top = 240;
    l.ListHistoryPic.top = l.HistoryToolbar.top + l.HistoryToolbar.height + 30;
    if (l.HistoryFrame.width > 60) {
        l.ListHistoryPic.width = l.HistoryFrame.width - 60;
        if (l.HistoryToolbar.top + 60 + l.HistoryToolbar.height < l.HistoryFrame.height) {
            l.ListHistoryPic.height =
                l.HistoryFrame.height - (l.HistoryToolbar.height + l.HistoryToolbar.top + 60);
            l.ListHistory = TwipsRect{0, 0, l.ListHistoryPic.width, l.ListHistoryPic.height};
        }
        if (l.Description.left + 120 < l.HistoryFrame.width)
            l.Description.width = l.HistoryFrame.width - (l.Description.left + 120);
    }

    // The lower pane sits 30 below the upper one, buttons at its right.
    F.top = U.top + U.height + 30;
    F.width = U.width;
    if (l.btnOpen.width + 60 < F.width) {
        l.btnOpen.left = F.width - (l.btnOpen.width + 60);
        l.CancelButton.left = l.btnOpen.left;
    }
    if (l.btnOpen.width + l.txtFileName.left + 120 < F.width) {
        l.txtFileName.width = F.width - (l.btnOpen.width + l.txtFileName.left + 120);
        l.cboFileTypes.width = l.txtFileName.width;
    }
}

void FileDialogResize(FileDialogLayout& layout, double W, double H, bool minimised, bool previewOn,
                      FileDialogLayoutWindow& window) {
    if (minimised) return;
    ErrorTrap trap(HandlerFor(kFileDialogLayoutContext));
    if (!trap.step([&] { window.setPlacesBarVisible(false); })) return;
    if (!trap.step([&] { window.setHistoryAutoSize(false); })) return;
    if (!trap.step([&] { LayOutFileDialog(layout, W, H, false, previewOn); })) return;
    if (!trap.step([&] { window.placeControls(layout); })) return;
    if (!trap.step([&] { window.setPlacesBarVisible(true); })) return;
    trap.step([&] { window.redrawPlacesBar(); });
}

}  // namespace fluvanta
