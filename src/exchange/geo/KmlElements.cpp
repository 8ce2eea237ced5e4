#include "exchange/geo/KmlElements.h"

#include "platform/runtime/Format.h"

namespace fluvanta::exchange {

namespace {
constexpr const char* kEol = "\r\n";
const char* const kModes[] = {"clampToGround", "relativeToGround", "absolute", "clampToSeaFloor",
                              "relativeToSeaFloor"};
}  // namespace

std::string KmlTuple(const KmlCoord& c) { return CStr(c.lng) + "," + CStr(c.lat) + "," + CStr(c.alt); }

std::string KmlAltitudeModeLine(int mode) {
    if (mode < 0 || mode > 2) return {};
    return std::string(" <altitudeMode>") + kModes[mode] + "</altitudeMode>";
}

std::string KML_IconStyle::BuildString() const {
    std::string s = "<IconStyle>\r\n";
    s += " <color>" + ColorID + "</color>\r\n";
    s += " <colorMode>normal</colorMode>\r\n";
    s += " <scale>" + CStr(IconScale) + "</scale>\r\n";
    s += " <Icon><href>" + Href + "</href></Icon>\r\n";
    s += "</IconStyle>\r\n";
    return s;
}

std::string KML_LabelStyle::BuildString() const {
    std::string s = "<LabelStyle>\r\n";
    s += " <color>" + ColorID + "</color>\r\n";
    s += " <colorMode>normal</colorMode>\r\n";
    s += " <scale>" + CStr(LabelScale) + "</scale>\r\n";
    s += "</LabelStyle>\r\n";
    return s;
}

std::string KML_LineStyle::BuildString() const {
    std::string s = "<LineStyle>\r\n";
    s += " <color>" + ColorID + "</color>\r\n";
    s += " <colorMode>normal</colorMode>\r\n";
    s += " <width>" + CStr(Width) + "</width>\r\n";
    s += std::string(" <gx:labelVisibility>") + (LabelVisibility ? "1" : "0") + "</gx:labelVisibility>\r\n";
    s += " <gx:physicalWidth>" + CStr(WidthMeters) + "</gx:physicalWidth>\r\n";
    s += "</LineStyle>\r\n";
    return s;
}

std::string KML_LineString::BuildString() const {
    std::string s = "<LineString>\r\n";
    s += " <extrude>" + CStr(extrude) + "</extrude>\r\n";
    s += " <tessellate>1</tessellate>\r\n";
    const std::string mode = KmlAltitudeModeLine(altiMode);
    if (!mode.empty()) s += mode + kEol;
    s += " <coordinates>\r\n";
    for (const auto& c : coords_) s += KmlTuple(c) + " ";
    s += "\r\n </coordinates>\r\n";
    // The KML schema puts the extension elements of a line string after its
    // coordinates.
    if (DrawOrder != 0) s += " <gx:drawOrder>" + CStr(DrawOrder) + "</gx:drawOrder>\r\n";
    s += "</LineString>\r\n";
    return s;
}

std::string KML_Placemark::BuildPmark_String() const {
    if (TypeOfMark == 2 && LineString.empty()) return {};
    std::string s = "<Placemark>\r\n";
    if (TypeOfMark == 1 || TypeOfMark == 2) s += "<name>" + Name + "</name>\r\n";
    s += "<description>" + Description + "</description>\r\n";
    s += " <styleUrl>#" + ID + "</styleUrl>\r\n";
    if (TypeOfMark == 0 || TypeOfMark == 1) {
        s += "<Point>\r\n";
        s += "<extrude>" + CStr(extrude) + "</extrude>";
        // An altitude mode outside 0..2 writes no element and no line end:
        // the coordinates follow on the extrude line.
        const std::string mode = KmlAltitudeModeLine(altiMode);
        if (!mode.empty()) s += mode + kEol;
        s += "<coordinates>" + KmlTuple(point_) + " </coordinates></Point>\r\n";
    } else if (TypeOfMark == 2) {
        s += LineString;
    }
    s += "</Placemark>\r\n";
    return s;
}

std::string KML_Point::BuildString() {
    std::string s = "<Point";
    if (!ID.empty()) s += " id=\"" + ID + "\"";
    s += ">\r\n";
    s += std::string(" <extrude>") + (extrude ? "1" : "0") + "</extrude>\r\n";
    int mode = -1;
    if (!extrude) {
        if (altitudeMode >= 0 && altitudeMode <= 4) mode = altitudeMode;
    } else if (altitudeMode == 0 || altitudeMode == 1) {
        mode = altitudeMode = 1;
    } else if (altitudeMode == 2) {
        mode = 2;
    } else if (altitudeMode == 3 || altitudeMode == 4) {
        mode = altitudeMode = 4;
    }
    if (mode >= 0) s += std::string(" <altitudeMode>") + kModes[mode] + "</altitudeMode>\r\n";
    s += " <coordinates>\r\n";
    s += KmlTuple(point_) + " \r\n";
    s += " </coordinates>\r\n";
    s += "</Point>\r\n";
    return s;
}

void KML_Polygon::AddToCoordsOuter(double vlng, double vlat, double valt, bool closeIt) {
    outer_.push_back({{vlng, vlat, valt}, 1, closeIt});
}

void KML_Polygon::AddToCoordsInner(std::int32_t ndxPoly, double vlng, double vlat, double valt, bool closeIt) {
    inner_.push_back({{vlng, vlat, valt}, ndxPoly, closeIt});
}

std::string KML_Polygon::BuildString() {
    std::string s = "<Polygon";
    if (!ID.empty()) s += " id=\"" + ID + "\"";
    s += ">\r\n";
    s += std::string("<extrude>") + (extrude ? "1" : "0") + "</extrude>";
    int mode = -1;
    if (!extrude) {
        if (altitudeMode >= 0 && altitudeMode <= 2) mode = altitudeMode;
    } else if (altitudeMode == 0 || altitudeMode == 1) {
        mode = altitudeMode = 1;
    } else if (altitudeMode == 2) {
        mode = 2;
    }
    if (mode >= 0) s += std::string("<altitudeMode>") + kModes[mode] + "</altitudeMode>";
    s += "<outerBoundaryIs><LinearRing><coordinates>";
    for (const auto& p : outer_) {
        s += KmlTuple(p.c) + " ";
        if (p.closeIt) break;
    }
    s += "</coordinates></LinearRing></outerBoundaryIs>";
    // Each inner ring is opened at its first point and closed once, at the
    // point where the next ring begins or at the end of the list.
    s += "<innerBoundaryIs>";
    bool open = false;
    std::int32_t ring = 0;
    for (const auto& p : inner_) {
        if (open && p.ring != ring) {
            s += "</coordinates></LinearRing>\r\n";
            open = false;
        }
        if (!open) {
            s += "<LinearRing><coordinates>\r\n";
            open = true;
            ring = p.ring;
        }
        s += KmlTuple(p.c) + " ";
    }
    if (open) s += "</coordinates></LinearRing>\r\n";
    s += "</innerBoundaryIs>";
    s += "</Polygon>\r\n";
    return s;
}

}  // namespace fluvanta::exchange
