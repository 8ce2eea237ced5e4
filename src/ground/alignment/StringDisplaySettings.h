#pragma once
// The settings for drawing an alignment string in plan (KyrStringSettings):
// which chainages to mark, chainage and name texts, cross-section and edge
// marks, tangent points and element origins. Read from section "Default" of
// a settings file, saved to the section named by Name.
#include <cstdint>
#include <string>

namespace fluvanta {

class KyrStringSettings {
public:
    std::string Name;                 // section saved to
    std::int16_t LinesToDraw = 0;     // "lines"
    double ChainageStart = 0;         // "chainage start"
    double ChainageEnd = 0;           // "chainage end"
    double ChainageInterval = 0;      // "chainage interval"
    bool drawText = false;            // "draw text"
    bool KMMText = false;             // "km m text"
    bool DrawName = false;            // "draw name"
    std::string TextFont = "Arial";   // "font"
    double TextSize = 0.2;            // "text size"
    double TextOffset = 0;            // "text offset"
    bool DrawSection = false;         // "draw section"
    bool DrawEdgeMarks = false;       // "draw edgemarks"
    double SectionOffsetLeft = 0;     // "offset left"
    double SectionOffsetRight = 0;    // "offset right"
    double EdgemarkSize = 0;          // "edgemark size"
    bool DrawTangents = false;        // "draw tangents"
    double TangentSize = 0;           // "tangent size"
    bool DrawOrigins = false;         // "draw origins"
    bool isDefault = false;

    // Every value but Name from section "Default": numbers by their leading
    // number (0 when absent), flags true when that number is not 0, the font
    // "Arial" and the text size 0.2 when absent or empty. Marks the record as
    // the defaults.
    void getSettings(const std::string& iniFile);

    // A record read as the defaults and named other than "Default" (exactly)
    // is not saved: its own section is deleted when it has a "lines" key, so
    // that the name falls back to the defaults. Otherwise the eighteen keys
    // are written to section Name in one write ("1"/"0" for flags).
    void SaveSettings(const std::string& iniFile) const;
};

}  // namespace fluvanta
