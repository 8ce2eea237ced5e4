#pragma once
// The help picture window Pvx_FontHelp: one built-in help picture, chosen by
// name, stretched over a picture box that keeps the pictures' portrait shape
// inside the window. The library editor's Help menu opens it ("HELP_NODELIB",
// "HELP_FEATURE_P", "HELP_PIPELIB"), and so do the reports' "Font Help" items.
//
// Sizes are in twips.
#include <string_view>

#include "common/printing/PictureLoading.h"

namespace fluvanta {

// Height to width of the picture box.
inline constexpr double kHelpPictureRatio = 1.4242;

// The window's design: 3735 x 5445 at (2835, 3765); the picture box at
// (120, 120), 3510 x 4995.
struct HelpPictureLayout {
    double windowLeft = 2835, windowTop = 3765, windowWidth = 3735, windowHeight = 5445;
    double picLeft = 120, picTop = 120, picWidth = 3510, picHeight = 4995;
};

// The picture box's size in a window whose inner size is W x H, with a status
// bar S high and the box at (L, T): fitted to the width when the window is
// taller than it is wide (measured as below), else to the height; the box
// always keeps kHelpPictureRatio.
struct HelpPictureSize {
    double width = 0, height = 0;
};
HelpPictureSize FitHelpPicture(double W, double H, double S, double L, double T);

// The picture stored under `name` (without regard to case; resources of the
// type "CUSTOM"); none for an empty name or one that names no picture (the
// window then stays blank, without a message).
PicturePtr HelpPicture(std::string_view name);

}  // namespace fluvanta
