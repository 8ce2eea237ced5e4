#pragma once
// A rectangle of a window's control, in twips (1440 to the inch): the unit
// in which the windows' layouts are computed.
namespace fluvanta {

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

}  // namespace fluvanta
