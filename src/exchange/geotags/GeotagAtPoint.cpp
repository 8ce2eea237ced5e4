#include "exchange/geotags/GeotagAtPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/files/PathHelpers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/geotags/ExifReader.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

struct Rational {
    double num = 0, den = 0;
    double value() const { return den == 0 ? 0 : num / den; }
};

Rational rationalOf(const std::string& item) {
    Rational r;
    const auto slash = item.find('/');
    r.num = std::atof(item.substr(0, slash).c_str());
    r.den = slash == std::string::npos ? 1 : std::atof(item.substr(slash + 1).c_str());
    return r;
}

std::string shortest(double v) { return CStr(v); }

}  // namespace

std::string GeotagPinFile(const GeoRefPin2& pin) { return AddBackslash(pin.path) + pin.Name; }

PlanRect GeotagIconRect(const GeoRefPin2& pin) {
    return {pin.picLeftWC, pin.picTopWC, pin.picLeftWC + pin.picWidthWC, pin.picTopWC - pin.picHeightWC};
}

void DrawPinFrame(Canvas& box, std::int32_t colour, const PlanRect& r) {
    const int mode = box.DrawMode(), fillStyle = box.FillStyle(), style = box.DrawStyle(), width = box.DrawWidth();
    const Colour fill = box.FillColor();
    box.setDrawMode(vbCopyPen);
    box.setFillStyle(1);
    box.setDrawWidth(3);
    box.Line(r.left, r.top, r.right, r.top, colour);
    box.Line(r.left, r.top, r.left, r.bottom, colour);
    box.Line(r.left, r.bottom, r.right, r.bottom, colour);
    box.Line(r.right, r.top, r.right, r.bottom, colour);
    box.setDrawMode(mode);
    box.setFillStyle(fillStyle);
    box.setFillColor(fill);
    box.setDrawStyle(style);
    box.setDrawWidth(width);
}

const GeoRefPin2* NearestGeotagInView(const GeotagPinList& pins, const Canvas& plan, double x, double y) {
    const double left = plan.ScaleLeft(), right = plan.ScaleLeft() + plan.ScaleWidth();
    const double top = plan.ScaleTop(), bottom = plan.ScaleTop() + plan.ScaleHeight();
    double best = 1e38;
    const GeoRefPin2* chosen = nullptr;
    for (const GeoRefPin2& pin : pins.pins()) {
        if (!FNINBOX(left, bottom, right, top, pin.east, pin.north)) continue;
        const double d = Distance(pin.east, pin.north, x, y);
        if (d < best) {
            best = d;
            chosen = &pin;
        }
    }
    return chosen;
}

std::string ShowGeotagAtPoint(Canvas& plan, const GeotagPinList& pins, double x, double y, PlanRect* framed) {
    if (pins.count() == 0) return {};
    const GeoRefPin2* pin = NearestGeotagInView(pins, plan, x, y);
    if (!pin || (pin->path.empty() && pin->Name.empty())) return {};
    const std::string file = GeotagPinFile(*pin);
    if (!CheckFileExists(GeotagFileOnDisc(file), false)) {
        ui().msgBox("File reference invalid or missing.\n" + file, vbInformation, "Missing file");
        return {};
    }
    const PlanRect r = GeotagIconRect(*pin);
    DrawPinFrame(plan, kPinFrameColour, r);
    if (framed) *framed = r;
    return file;
}

std::string FormatExifValue(const std::string& tagName, const std::string& value) {
    const std::string name = LCase(tagName);
    if (name.find("datetime") != std::string::npos) {
        std::string v = value;
        for (int i = 0; i < 2; ++i) {
            const auto at = v.find(':');
            if (at == std::string::npos) break;
            v[at] = '/';
        }
        return v;
    }
    if (value.find('/') == std::string::npos) return value;
    if (name == "exposuretime") return value;
    if (value.find(',') == std::string::npos) return Format(rationalOf(value).value(), "0.000");
    const std::vector<std::string> items = Split(value, ",");
    if (name == "gpstimestamp") {
        // Hours, minutes and seconds are rationals like any other: a camera
        // that keeps seconds to hundredths writes 3325/100 for 33.25 s.
        std::string out;
        for (std::size_t i = 0; i < items.size() && i < 3; ++i) {
            if (i) out += ':';
            out += shortest(rationalOf(items[i]).value());
        }
        return out;
    }
    if (name == "gpslatitude" || name == "gpslongitude") {
        // Degrees, minutes and seconds may each carry fractions: all three
        // count (a camera writing 51/1,3044/100,0/1 and one writing
        // 51/1,30/1,2634/100 mean nearly the same place).
        const double degrees = items.size() > 0 ? rationalOf(items[0]).value() : 0;
        const double minutes = items.size() > 1 ? rationalOf(items[1]).value() : 0;
        const double seconds = items.size() > 2 ? rationalOf(items[2]).value() : 0;
        double wholeMinutes = std::floor(minutes);
        double s = (minutes - wholeMinutes) * 60 + seconds;
        s = std::round(s * 1e6) / 1e6;  // 0.44 * 60 is 26.400000000000002
        return shortest(degrees) + " " + shortest(wholeMinutes) + "' " + shortest(s) + "\"";
    }
    return value;
}

std::vector<ExifListRow> GeopinPropertyRows(const std::string& file) {
    std::vector<ExifListRow> rows;
    ExifReader reader;
    reader.Load(file);
    for (int i = 1; i <= reader.Count(); ++i) {
        const std::string item = reader.Item(i);
        const auto bar = item.find('|');
        const std::string name = item.substr(0, bar);
        std::string value = bar == std::string::npos ? std::string() : item.substr(bar + 1);
        value = value.substr(0, value.find('|'));
        const std::string lower = LCase(name);
        if (lower == "exifoffset" || lower == "gpsinfo") continue;
        // NULs of short texts ("N" and three NULs) are not shown.
        std::string shown = FormatExifValue(name, value);
        shown.erase(std::remove(shown.begin(), shown.end(), '\0'), shown.end());
        rows.push_back({name, shown});
    }
    return rows;
}

}  // namespace fluvanta
