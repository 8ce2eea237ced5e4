#pragma once
// The geotag pin at a plan point and what the GeoPin Properties window shows
// of it: the pin nearest a point among those in view, the red frame around
// its icon on the plan, the list of the pins' files and the EXIF tags of a
// photograph, formatted for reading.
//
// The plan is a Canvas in its user scale (plan units, y up). A pin's file is
// its path with a separator added, followed by its Name.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

class Canvas;
class GeoRefPin2;
class GeotagPinList;

inline constexpr std::int32_t kPinFrameColour = 255;         // red
inline constexpr std::int32_t kPinUnframeColour = 16777215;  // white

struct PlanRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

std::string GeotagPinFile(const GeoRefPin2& pin);
// The icon rectangle last drawn on screen (y up: bottom below top).
PlanRect GeotagIconRect(const GeoRefPin2& pin);

// A rectangle outline, 3 pixels wide, copy pen, in the colour; the box's
// draw mode, fill style and colour, draw style and width as before after.
void DrawPinFrame(Canvas& box, std::int32_t colour, const PlanRect& r);

// The pin nearest (x, y), measured to its own position, among the pins whose
// position lies in the plan's visible area; the first of equals wins. Null
// when none is in view.
const GeoRefPin2* NearestGeotagInView(const GeotagPinList& pins, const Canvas& plan, double x, double y);

// "Closest GeoPin Data": the nearest pin's file, its icon framed in red, or
// "" when there is none in view (nothing shown) or its file is missing
// ("Missing file" message, no frame).
std::string ShowGeotagAtPoint(Canvas& plan, const GeotagPinList& pins, double x, double y, PlanRect* framed = nullptr);

// One EXIF value as the properties window lists it: dates with "/", single
// rationals to three decimals ("28/10" -> "2.800"), exposure times as they
// are, GPS time stamps as h:m:s ("10/1,22/1,3325/100" -> 10:22:33.25),
// GPS latitude and longitude as degrees, whole minutes and seconds (all
// three rationals count: "51/1,30/1,2634/100" -> 51 30' 26.34"). A 0
// denominator counts 0.
std::string FormatExifValue(const std::string& tagName, const std::string& value);

struct ExifListRow {
    std::string name;
    std::string value;
};
// The tags of a picture as the window lists them (pointer tags left out);
// empty for a file without EXIF.
std::vector<ExifListRow> GeopinPropertyRows(const std::string& file);

}  // namespace fluvanta
