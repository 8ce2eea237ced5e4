#pragma once
// The drawing the CAD export builds: a thin layer over the drawing database
// (platform/cad/CadDrawing.h) with the few calls the export makes - tables
// (layers, line types, text styles, limits), entities in model space, and
// saving as DXF. Names of layers, line types and styles are compared without
// regard to case.
//
// Units: drawing units are project units (metres); text rotation is given
// in radians and stored in degrees, as DXF holds it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/CadDrawing.h"
#include "platform/cad/DxfWriter.h"

namespace fluvanta::exchange {

// An entity colour: palette index 7 (white on black, black on white) or a
// true colour 0x00RRGGBB.
struct CadColourValue {
    bool byIndex = true;
    std::int16_t index = 7;
    std::int32_t rgb = 0;
};

class CadDocument {
public:
    CadDocument();

    cad::Drawing& drawing() { return d_; }
    const cad::Drawing& drawing() const { return d_; }

    // ---- tables
    cad::Layer* findLayer(std::string_view name);
    cad::Layer& addLayer(std::string_view name);  // the one of that name when present
    const cad::LineType* findLineType(std::string_view name) const;
    cad::LineType& addLineType(std::string_view name);
    cad::TextStyle* findTextStyle(std::string_view name);
    cad::TextStyle& addTextStyle(std::string_view name);
    void setLimits(double minX, double minY, double maxX, double maxY);
    bool limits(double& minX, double& minY, double& maxX, double& maxY) const;

    // ---- model space entities; each is on layer "0" in colour by layer until set
    cad::Entity& addLine(const cad::Point3& start, const cad::Point3& end);
    cad::Entity& addLightWeightPolyline(const std::vector<std::array<double, 2>>& points);
    cad::Entity& add3DPoly(const std::vector<cad::Point3>& points, bool closed);
    cad::Entity& addCircle(const cad::Point3& centre, double radius);
    cad::Entity& addText(std::string_view text, const cad::Point3& insertion, double height);
    std::size_t entityCount() const;

    static void setColour(cad::Entity& e, const CadColourValue& c);
    // Text rotation in radians.
    static void setTextRotation(cad::Entity& e, double radians);

    // Sets the extents to the box of every entity, then writes the file.
    void saveAs(const std::string& path, cad::DxfVersion version);

    // Any entity, into model space.
    cad::Entity& add(cad::Entity e);

private:
    cad::Drawing d_;
    cad::Block* model_ = nullptr;
};

}  // namespace fluvanta::exchange
