#pragma once
// The pictures of a custom banner (its Graphics and its north arrow):
// finding the file, loading it and putting it on the page.
//
// A picture prints at its own size - one picture pixel a sample step, the
// larger of the screen's and the printer's twips per pixel - with its
// top-left corner at the box's top-left corner, cut at the box's right and
// bottom edges, never stretched; white prints nothing. An angle turns it
// about the centre of the box (radians; in the page's y-down frame, so -pi/2
// is a quarter turn anticlockwise on the paper, as a rotated banner needs).
// The page receives one image, however many pixels the picture has.
//
// Files are looked for as written in the banner, then in the banner folder
// (kyr.ini [Settings] "Last Banner Path", else the settings folder), then
// the banner folder with the name's folder part dropped. A missing file
// prints nothing and says nothing. A file that cannot be read as a picture
// (Windows metafiles included) is reported through the error handler under
// "SafeLoadPicture" and left out.
#include <string>

#include "common/printing/PictureLoading.h"

namespace fluvanta {

class Canvas;

// The folder banner pictures are looked up in, ending in a separator.
std::string BannerPictureFolder();

// The path under which `fileName` is found, or "" when it is nowhere.
std::string FindBannerPicture(const std::string& fileName);

// Loads the picture; none when it cannot be read (the user was told, under
// "SafeLoadPicture").
PicturePtr SafeLoadPicture(const std::string& path);

// Samples in a picture pixel on the page: the larger of the screen's
// (15 twips) and the page's twips per pixel, per axis.
double PictureStepX(const Canvas& page);
double PictureStepY(const Canvas& page);

// Prints the banner picture `fileName` in the page box (twips, y down).
// autoSize: the box takes the picture's size (the arrow) - what lies
// beyond the picture prints nothing either way.
void PrintPicture(Canvas& page, const std::string& fileName, float left, float top, float width, float height,
                  double angle, bool autoSize);

// The part of `picture` that one box shows, white made clear: at most
// columns x rows pixels from its top-left corner. None when nothing shows.
PicturePtr BannerPictureCrop(const Picture& picture, int columns, int rows);

}  // namespace fluvanta
