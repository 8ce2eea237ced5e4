#pragma once
// How survey stations are shown in plan: the texts beside a station (point
// number, label, easting, northing, level) with their font, heights and
// decimals, and the symbol that marks it (an equilateral triangle, or a
// feature graphic chosen by number). Kept in a section of the suite's
// settings file gSysPath & "kyr.ini": "station display settings" (Usage 1)
// or "station file display settings" (any other Usage).
//
// Heights are world units (0 or less stands for gTextHeightWorld);
// precisions are numbers of decimals; the station symbol's colour is
// txtColour (0x00BBGGRR), the texts keep the target's text colour.
#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas/Canvas.h"

namespace fluvanta::ground {

class StationDisplaySettings {
public:
    bool showPtNum = false;
    bool showLabel = false;
    bool showE = false;
    bool showN = false;
    bool showL = false;
    std::int32_t txtColour = 0;

    // Reads every key of the section; a key that is absent, empty, or whose
    // value does not read (a flag that is neither True, False nor a number;
    // a graphic number beyond the graphics) takes its default, and the keys
    // after it are read all the same.
    void ReadSettings();
    // Writes the sixteen keys (flags "True"/"False"). Errors: the writer's
    // RuntimeError, the file left as it was.
    void WriteSettings();

    std::int16_t EastPrecision();
    void setEastPrecision(std::int16_t n);
    std::int16_t northPrecision();
    void setNorthPrecision(std::int16_t n);
    std::int16_t levelPrecision();
    void setLevelPrecision(std::int16_t n);

    float EastTextSize() const;
    void setEastTextSize(float h);
    float northTextSize() const;
    void setNorthTextSize(float h);
    float levelTextSize() const;
    void setLevelTextSize(float h);
    float labelTextSize() const;
    void setLabelTextSize(float h);
    float pointNumberTextSize() const;
    void setPointNumberTextSize(float h);

    // A name the font table knows exactly, else "Arial".
    std::string TextFontName() const;
    void setTextFontName(const std::string& name);

    // The feature graphic used as the symbol (1..gFeatGraphicCount); 0 the
    // triangle. A number beyond the graphics raises error 9.
    std::int16_t FeatureIndex() const;
    void setFeatureIndex(std::int16_t n);

    std::int16_t Usage() const { return usage_; }
    void setUsage(std::int16_t usage);
    const std::string& sectionName() const { return section_; }

    // Draws one station: its symbol b world units across at (x, y) (the
    // triangle with its centroid there and a corner to the north, turned on
    // a rotated plot page; a graphic centred there, not turned), then the
    // texts chosen, from (x + b/2, y + b/2) down, each line 1.5 heights
    // below the one before. Target: a picture, or null for the printer page.
    void DrawThis(Canvas* target, double x, double y, double level, const std::string& pointNumber,
                  const std::string& label, double baseWidth);

    // The number of decimals of a number format ("0.000" gives 3); an empty
    // format is first replaced by gNumberFormat (and kept).
    static std::int16_t DecimalsOfFormat(std::string& format);
    // "0" for 0 or fewer decimals, else "0." and that many zeros.
    static std::string FormatForDecimals(std::int16_t n);
    // h when above 0, else gTextHeightWorld.
    static float SizeOrDefault(float h);

private:
    std::string fontName_;
    std::array<float, 5> sizes_{};  // east, north, level, label, point number
    std::array<std::string, 3> formats_;  // east, north, level
    std::int32_t firstRow_ = 0, lastRow_ = 0;
    std::int16_t usage_ = 0;
    std::string section_;
};

}  // namespace fluvanta::ground
