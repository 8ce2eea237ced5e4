#pragma once
// The point styles of the survey drawing (five styles, 0..4) and the model
// colour switch, shared by the survey feature drawing and the background
// models:
//  - style 0 is the plain symbol of a survey point, style 1 the selected
//    point, style 2 the points of a background model (each model puts its
//    own colour into style 2 while its points are drawn);
//  - while gUseModelColour is set, feature lines and point symbols take
//    gModelColour instead of their own colour (a model draws its lines in
//    its colour).
// Sizes and pen widths are millimetres on the device; colours 0x00BBGGRR.
// The start-up reads the styles from the suite settings ("Edit Obs", "point
// styles"); these are the defaults.
#include <array>
#include <cstdint>

namespace fluvanta::ground {

struct PointStyle {
    float penSize = 0.1f;       // millimetres
    std::int32_t colour = 0;
    std::int16_t shape = 0;     // marker kind (PointMarkers.h); others draw nothing
};

inline std::array<PointStyle, 5> gPointStyles{
    PointStyle{0.1f, 0, 0}, PointStyle{0.1f, 0, 5}, PointStyle{0.1f, 8421504, 7}, PointStyle{0.1f, 255, 5},
    PointStyle{0.1f, 0, 0}};
inline std::array<float, 5> gPointStyleSizes{0.2f, 1.0f, 0.7f, 0.3f, 1.0f};

inline bool gUseModelColour = false;
inline std::int32_t gModelColour = 0;

inline void ResetPointStyles() {
    gPointStyles = {PointStyle{0.1f, 0, 0}, PointStyle{0.1f, 0, 5}, PointStyle{0.1f, 8421504, 7},
                    PointStyle{0.1f, 255, 5}, PointStyle{0.1f, 0, 0}};
    gPointStyleSizes = {0.2f, 1.0f, 0.7f, 0.3f, 1.0f};
    gUseModelColour = false;
    gModelColour = 0;
}

}  // namespace fluvanta::ground
