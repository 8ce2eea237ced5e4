#pragma once
// Builders of single KML elements: the sub-styles of a style (icon, label,
// line), a line string, a placemark, and a stand-alone point and polygon.
// A builder holds plain values and returns its element's text; it writes no
// file. Every line of a built text ends with CR LF.
//
// Coordinates are longitude and latitude in decimal degrees and altitude in
// metres (WGS84). Numbers are written in the general decimal form, "." as
// the decimal point in every locale: doubles with up to 15 significant
// digits, single-precision scales and widths with up to 7 (0.3f is "0.3").
// Altitude modes: 0 clampToGround, 1 relativeToGround, 2 absolute (the
// point builder also knows 3 clampToSeaFloor and 4 relativeToSeaFloor).
//
// Texts (names, descriptions, ids, colours, addresses) go in as given: the
// document writer (KmlWrapper.h) hands them over already escaped for XML.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta::exchange {

struct KmlCoord {
    double lng = 0, lat = 0, alt = 0;
};

// The altitude-mode element for 0..2 (with a leading blank); "" otherwise.
std::string KmlAltitudeModeLine(int mode);

class KML_IconStyle {
public:
    std::string Href;
    float IconScale = 0;
    std::string ColorID;
    std::string BuildString() const;
};

class KML_LabelStyle {
public:
    float LabelScale = 0;
    std::string ColorID;
    std::string BuildString() const;
};

class KML_LineStyle {
public:
    float Width = 0;
    bool LabelVisibility = false;
    std::string ColorID;
    float WidthMeters = 0;
    std::string BuildString() const;
};

class KML_LineString {
public:
    std::int16_t altiMode = 0;
    std::int16_t extrude = 0;
    bool tessellate = false;  // accepted; the line is always tessellated
    std::int16_t DrawOrder = 0;
    void AddToCoordsLine(double vlng, double vlat, double valt) { coords_.push_back({vlng, vlat, valt}); }
    std::string BuildString() const;

private:
    std::vector<KmlCoord> coords_;
};

class KML_Placemark {
public:
    std::string ID;  // style reference
    std::string Name;
    std::string Description;
    std::int32_t TypeOfMark = 0;  // 0 point, 1 named point, 2 named line string
    std::string LineString;       // a built KML_LineString for type 2
    std::int16_t extrude = 0;
    std::int16_t altiMode = 0;
    void AddSingleCoord(double vlng, double vlat, double valt) { point_ = {vlng, vlat, valt}; }
    std::string BuildPmark_String() const;

private:
    KmlCoord point_;
};

class KML_Point {
public:
    std::string ID;
    std::int16_t altitudeMode = 0;
    bool extrude = false;
    void AddCoords(double vlng, double vlat, double valt) { point_ = {vlng, vlat, valt}; }
    // With extrude on, modes 0/1 become 1 and 3/4 become 4 (written back).
    std::string BuildString();

private:
    KmlCoord point_;
};

class KML_Polygon {
public:
    std::string ID;
    std::int16_t altitudeMode = 0;
    bool extrude = false;
    void AddToCoordsOuter(double vlng, double vlat, double valt, bool closeIt);
    void AddToCoordsInner(std::int32_t ndxPoly, double vlng, double vlat, double valt, bool closeIt);
    // With extrude on, mode 0 becomes 1 (written back).
    std::string BuildString();

private:
    struct RingPoint {
        KmlCoord c;
        std::int32_t ring = 1;
        bool closeIt = false;
    };
    std::vector<RingPoint> outer_, inner_;
};

// "lng,lat,alt" of a coordinate, numbers in the general decimal form.
std::string KmlTuple(const KmlCoord& c);

}  // namespace fluvanta::exchange
