#pragma once
// One attribute of a block inserted in a CAD drawing (DWG_Attributes): its
// tag and text, layer, font, rotation, size, colour, layer number and
// insertion point, with the test that reads its text as a spot height.
#include <cstdint>
#include <span>
#include <string>

namespace fluvanta {

class DWG_Attributes {
public:
    std::string Text;      // the attribute's value
    std::string AttName;   // its tag
    std::string p_Layer;   // set through Layer()
    std::string p_Font;
    double p_Rotation = 0;  // as read from the drawing (radians)
    double p_Size = 0;      // text height, drawing units
    std::int32_t p_Colour = 0;
    std::int32_t p_LayerNo = 0;
    std::string LayerKey;   // GenerateLayerKey(p_Layer), set through Layer()

    // Takes elements 0, 1 and 2 of the point as x, y and z; a point of fewer
    // than three values raises error 9.
    void InsertionPoint(std::span<const double> IPnt);
    // Component 0 (x), 1 (y) or 2 (z) of the insertion point; any other index
    // reads 0 and writes nothing.
    double Ip(std::int16_t index) const;
    void Ip(std::int16_t index, double value);

    const std::string& Layer() const { return p_Layer; }
    void Layer(std::string name);

    // The text as a spot height. A text that is not a number (blanks around
    // it allowed) gives false and leaves retVal alone. Otherwise retVal takes
    // the leading number of the text, and the result is true, or, with
    // CheckLimits, true exactly when MinVal <= retVal <= MaxVal (retVal keeps
    // the number either way).
    bool IsAttribute_SpotHight(double& retVal, bool CheckLimits, double MinVal, double MaxVal) const;

private:
    double ip_[3] = {0, 0, 0};
};

}  // namespace fluvanta
