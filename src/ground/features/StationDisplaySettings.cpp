#include "ground/features/StationDisplaySettings.h"
#include "common/files/PathHelpers.h"

#include <cmath>
#include <optional>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/FeatureSymbols.h"
#include "common/drawing/PlotTransforms.h"
#include "common/drawing/TextBlocks.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/FeatureGraphics.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/Fonts.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {

enum Size { kEast = 0, kNorth = 1, kLevel = 2, kLabel = 3, kPointNumber = 4 };

std::string settingsFile() { return SettingsFolder() + "kyr.ini"; }

// A flag as the settings file holds it; nullopt when it does not read.
std::optional<bool> readFlag(const std::string& value) {
    const std::string v = UCase(Trim(value));
    if (v == "TRUE") return true;
    if (v == "FALSE") return false;
    if (!IsNumeric(v)) return std::nullopt;
    try {
        return Val(v) != 0;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

std::int16_t StationDisplaySettings::DecimalsOfFormat(std::string& format) {
    if (format.empty()) format = gNumberFormat;
    return format.size() < 3 ? 0 : static_cast<std::int16_t>(format.size() - 2);
}

std::string StationDisplaySettings::FormatForDecimals(std::int16_t n) {
    if (n <= 0) return "0";
    return "0." + std::string(static_cast<std::size_t>(n), '0');
}

float StationDisplaySettings::SizeOrDefault(float h) { return h > 0 ? h : static_cast<float>(gTextHeightWorld); }

std::int16_t StationDisplaySettings::EastPrecision() { return DecimalsOfFormat(formats_[0]); }
void StationDisplaySettings::setEastPrecision(std::int16_t n) { formats_[0] = FormatForDecimals(n); }
std::int16_t StationDisplaySettings::northPrecision() { return DecimalsOfFormat(formats_[1]); }
void StationDisplaySettings::setNorthPrecision(std::int16_t n) { formats_[1] = FormatForDecimals(n); }
std::int16_t StationDisplaySettings::levelPrecision() { return DecimalsOfFormat(formats_[2]); }
void StationDisplaySettings::setLevelPrecision(std::int16_t n) { formats_[2] = FormatForDecimals(n); }

float StationDisplaySettings::EastTextSize() const { return SizeOrDefault(sizes_[kEast]); }
void StationDisplaySettings::setEastTextSize(float h) { sizes_[kEast] = SizeOrDefault(h); }
float StationDisplaySettings::northTextSize() const { return SizeOrDefault(sizes_[kNorth]); }
void StationDisplaySettings::setNorthTextSize(float h) { sizes_[kNorth] = SizeOrDefault(h); }
float StationDisplaySettings::levelTextSize() const { return SizeOrDefault(sizes_[kLevel]); }
void StationDisplaySettings::setLevelTextSize(float h) { sizes_[kLevel] = SizeOrDefault(h); }
float StationDisplaySettings::labelTextSize() const { return SizeOrDefault(sizes_[kLabel]); }
void StationDisplaySettings::setLabelTextSize(float h) { sizes_[kLabel] = SizeOrDefault(h); }
float StationDisplaySettings::pointNumberTextSize() const { return SizeOrDefault(sizes_[kPointNumber]); }
void StationDisplaySettings::setPointNumberTextSize(float h) { sizes_[kPointNumber] = SizeOrDefault(h); }

std::string StationDisplaySettings::TextFontName() const { return IsKnownFontFace(fontName_) ? fontName_ : "Arial"; }
void StationDisplaySettings::setTextFontName(const std::string& name) {
    fontName_ = IsKnownFontFace(name) ? name : "Arial";
}

std::int16_t StationDisplaySettings::FeatureIndex() const {
    if (firstRow_ == 0 || lastRow_ == 0) return 0;
    std::int32_t s = 1;
    for (std::int32_t i = 1; i <= gFeatGraphicCount && static_cast<std::size_t>(i) < gFeatGraphicRows.size(); ++i) {
        if (s >= firstRow_) return static_cast<std::int16_t>(i);
        s += gFeatGraphicRows[static_cast<std::size_t>(i)];
    }
    return 0;
}

void StationDisplaySettings::setFeatureIndex(std::int16_t n) {
    if (n <= 0) {
        firstRow_ = lastRow_ = 0;
        return;
    }
    if (n > gFeatGraphicCount || static_cast<std::size_t>(n) >= gFeatGraphicRows.size())
        raiseError(err::SubscriptOutOfRange);
    std::int32_t first = 1;
    for (std::int32_t i = 1; i < n; ++i) first += gFeatGraphicRows[static_cast<std::size_t>(i)];
    firstRow_ = first;
    lastRow_ = first + gFeatGraphicRows[static_cast<std::size_t>(n)] - 1;
}

void StationDisplaySettings::setUsage(std::int16_t usage) {
    usage_ = usage;
    section_ = usage == 1 ? "station display settings" : "station file display settings";
}

void StationDisplaySettings::ReadSettings() {
    const std::string file = settingsFile();
    const auto read = [&](const char* key) -> std::optional<std::string> {
        const std::string v = ReadIniString(section_, key, file, kAbsent, kIniSize);
        if (v.empty() || IsAbsent(v)) return std::nullopt;
        return v;
    };
    const auto flag = [&](const char* key) {
        const auto v = read(key);
        return v ? readFlag(*v).value_or(false) : false;
    };
    // A number that does not read (beyond a Double's range too) counts as
    // absent, so one bad value never stops the keys after it.
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto v = read(key);
        if (!v) return std::nullopt;
        try {
            return Val(*v);
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
    };
    const auto single = [&](const char* key) -> float {
        const auto x = number(key);
        return x && std::fabs(*x) <= 3.4e38 ? static_cast<float>(*x) : 0.0f;
    };
    const auto whole = [&](const char* key) -> std::int16_t {
        const auto v = number(key);
        return v ? TryCInt(*v).value_or(0) : std::int16_t{0};
    };
    showLabel = flag("show label");
    showPtNum = flag("show point number");
    showE = flag("show easting");
    showN = flag("show northing");
    showL = flag("show level");
    setTextFontName(read("text font").value_or("Arial"));
    {
        const auto v = number("text colour");
        txtColour = v ? TryCLng(*v).value_or(0) : 0;
    }
    setEastTextSize(single("east size"));
    setNorthTextSize(single("north size"));
    setLevelTextSize(single("level size"));
    setLabelTextSize(single("label size"));
    setPointNumberTextSize(single("point number size"));
    setEastPrecision(whole("dec places east"));
    setNorthPrecision(whole("dec places north"));
    setLevelPrecision(whole("dec places level"));
    const std::int16_t index = whole("feature index");
    try {
        setFeatureIndex(index);
    } catch (const RuntimeError&) {
        setFeatureIndex(0);  // a graphic the graphics file no longer has: the triangle
    }
}

void StationDisplaySettings::WriteSettings() {
    IniFile ini(settingsFile());
    const auto flag = [](bool b) { return b ? "True" : "False"; };
    ini.setValue(section_, "show label", flag(showLabel));
    ini.setValue(section_, "show point number", flag(showPtNum));
    ini.setValue(section_, "show easting", flag(showE));
    ini.setValue(section_, "show northing", flag(showN));
    ini.setValue(section_, "show level", flag(showL));
    ini.setValue(section_, "text font", TextFontName());
    ini.setValue(section_, "text colour", CStr(static_cast<long long>(txtColour)));
    // Heights as the 32-bit numbers they are ("0.3", not the double
    // expansion of its nearest float).
    ini.setValue(section_, "east size", CStr(EastTextSize()));
    ini.setValue(section_, "north size", CStr(northTextSize()));
    ini.setValue(section_, "level size", CStr(levelTextSize()));
    ini.setValue(section_, "label size", CStr(labelTextSize()));
    ini.setValue(section_, "point number size", CStr(pointNumberTextSize()));
    ini.setValue(section_, "dec places east", CStr(static_cast<long long>(EastPrecision())));
    ini.setValue(section_, "dec places north", CStr(static_cast<long long>(northPrecision())));
    ini.setValue(section_, "dec places level", CStr(static_cast<long long>(levelPrecision())));
    ini.setValue(section_, "feature index", CStr(static_cast<long long>(FeatureIndex())));
    ini.save();
}

void StationDisplaySettings::DrawThis(Canvas* target, double x, double y, double level,
                                      const std::string& pointNumber, const std::string& label, double baseWidth) {
    const double b = baseWidth;
    std::optional<PreviousPen> previousPen;
    if (!target) previousPen = SetPrinterPen(std::nullopt, txtColour);
    if (firstRow_ < 1 || lastRow_ < 1) {
        const double r3 = std::sqrt(3.0);
        double ax = x - b / 2, ay = y - b / (2 * r3), bx = x + b / 2, by = y - b / (2 * r3), cx = x, cy = y + b / r3;
        if (gFeatureDrawRotation != 0) {
            ROTATEXYCLOCKWISEAROUNDAB(ax, ay, gFeatureDrawRotation, x, y, ax, ay);
            ROTATEXYCLOCKWISEAROUNDAB(bx, by, gFeatureDrawRotation, x, y, bx, by);
            ROTATEXYCLOCKWISEAROUNDAB(cx, cy, gFeatureDrawRotation, x, y, cx, cy);
        }
        if (target) {
            target->PSet(x, y, txtColour);
        } else {
            const float px = static_cast<float>(WorldToPlotX(x)), py = static_cast<float>(WorldToPlotY(y));
            PrinterLine(px, py, px, py, txtColour, false);
        }
        SurveyLine(target, ax, ay, bx, by, txtColour);
        SurveyLine(target, bx, by, cx, cy, txtColour);
        SurveyLine(target, cx, cy, ax, ay, txtColour);
    } else {
        DrawFeature(target, gFeatGraphicData, firstRow_, lastRow_, x, y, kRefMiddle, kRefMiddle, static_cast<float>(b),
                    static_cast<float>(b), kFitIndependent, txtColour);
    }
    {
        Canvas& canvas = TargetCanvas(target);
        FontGuard font(canvas);
        if (!fontName_.empty()) canvas.setFontName(fontName_);
        const double tx = x + b / 2;
        double ty = y + b / 2;
        const auto line = [&](const std::string& text, float height) {
            DrawTextBlock(target, tx, ty, text, height, 0, 0, 0, 0.75);
        };
        if (showPtNum) {
            line(pointNumber, pointNumberTextSize());
            ty -= 1.5 * pointNumberTextSize();
        }
        if (showLabel) {
            line(label, labelTextSize());
            ty -= 1.5 * labelTextSize();
        }
        if (showE) {
            line("E: " + Format(x, formats_[0]), EastTextSize());
            ty -= 1.5 * EastTextSize();
        }
        if (showN) {
            line("N: " + Format(y, formats_[1]), northTextSize());
            ty -= 1.5 * northTextSize();
        }
        if (showL) line("L: " + Format(level, formats_[2]), levelTextSize());
    }
    if (previousPen) IgnoringErrors([&] { RestorePrinterPen(*previousPen); });
}

}  // namespace fluvanta::ground
