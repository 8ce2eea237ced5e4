#pragma once
// Drawing a custom banner on the printed page of a plan, before the plan
// itself: pictures, the page border, the plot-space frames, lines, boxes,
// fixed texts, variable texts, the north arrow, the plot key and the
// feature legends, later ones over earlier ones.
//
// Page coordinates are twips on the printable page, x right and y down from
// its top-left corner; W x H is the page (gPageWidth x gPageHeight). A
// banner point (x, y) lands at (x, y), or at (y, H - x) on a rotated banner
// (turned a quarter: the banner's x axis runs up the page from its bottom
// edge). Lines are clipped and rectangles clamped to the page limits, one
// twip inside the page. Pen widths are millimetres made device pixels
// (56.693 twips a millimetre, rounded halves to even, at least one); the
// page border is 0.4 mm.
#include <array>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "printing/banners/BannerDefinition.h"
#include "printing/banners/BannerTexts.h"

namespace fluvanta {

// A rectangle on the page: left, top, right, bottom.
struct PageBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageBox&) const = default;
};

// Corners of a record placed on the page and clamped to its limits.
PageBox PlaceBannerRectangle(double x1, double y1, double x2, double y2, bool rotated, double W, double H);
// A banner point on the page.
PointD PlaceBannerPoint(double x, double y, bool rotated, double H);
// A picture box placed on the page (left, top, width, height), turned about
// its centre on a rotated banner; never clamped.
std::array<double, 4> PlaceBannerPicture(const BannerPicture& picture, bool rotated, double H);

// Device pixels of a pen width in millimetres on a page of tppX twips a
// pixel, from 1 to kMaxPenPixels.
inline constexpr int kMaxPenPixels = 32767;
int BannerPenPixels(double millimetres, double tppX);

// Draws the banner on `page`. plotRotation: the rotation of the current plot
// window (radians), which turns the arrow. layerNames: the layer names the
// feature legends show. The page's scale is twips when it returns; the
// printer margins are 0. A failing step is reported under "Print Custom
// Banner" (retry, next step or leave the banner as answered).
void PrintCustomBanner(Canvas& page, const BannerDefinition& definition, double plotRotation,
                       const BannerPrintTexts& texts, const std::vector<std::string>& layerNames);

}  // namespace fluvanta
