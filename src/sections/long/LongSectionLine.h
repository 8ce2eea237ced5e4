#pragma once
// The run held as a long-section line (one point per node) and its screen
// profile: node chainages along the run (straight, or along the arc of a
// curved pipe), extents, and the whole run drawn on a picture with chambers,
// invert and soffit lines, node IDs and a reference grid.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "sections/long/PointRecords.h"
#include "sections/long/SeriesData.h"

namespace fluvanta::sections {

using reports::Coordinate;

class longSectionLine {
public:
    std::string Label;
    Colour SectionColour = 0;

    // Points 1..num from the band arrays; false (and nothing kept) for num <= 0
    // or arrays shorter than num.
    bool Init(const LsBandArrays& a, std::int32_t num, const std::string& code, Colour colour);
    std::int32_t NumberOfPoints() const { return initialised_ ? static_cast<std::int32_t>(points_.size()) : 0; }
    // Point i (1-based); null outside 1..NumberOfPoints.
    const Coordinate* GetPoint(std::int32_t i) const;

private:
    std::vector<Coordinate> points_;
    bool initialised_ = false;
};

class longSectionClass {
public:
    void Init();
    bool AddLine(const LsBandArrays& a, std::int32_t num, const std::string& code, Colour colour);
    void ClearDown() { lines_.clear(); }
    std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
    std::int32_t PrimaryLongSectionLine() const { return primary_; }
    void setPrimaryLongSectionLine(std::int32_t v);
    void RemoveLongSection(std::int32_t n);
    const longSectionLine* line(std::int32_t n) const;

    // Node chainages into ch32 (1..n, element 0 unused) and, when minx is
    // exactly 1e38 on entry, the extents (chambers included, levels times
    // vertE). Unless PrintIt, clears the picture, fits it to the extents and
    // draws the grid, chambers, pipes and IDs. pic may be null with PrintIt.
    void DrawLongSection_Pvx(Canvas* pic, double vertE, std::vector<double>& ch32, double& minx, double& miny,
                             double& maxx, double& maxy, bool PrintIt) const;

private:
    std::vector<longSectionLine> lines_;
    std::int32_t primary_ = 0;
    bool initialised_ = false;
};

// Node chainages of a run (1-based, element 0 unused): each step straight,
// or the arc of the pipe's radius (the straight distance when the radius is
// too small to span the two nodes).
std::vector<double> NodeChainages(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& radius, std::int32_t n);

}  // namespace fluvanta::sections
