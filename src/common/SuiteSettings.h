#pragma once
// Settings of the suite (kyr.ini) that many parts of the program read: the
// coordinate order, the distance unit, the word for chainage, the third item
// of the default text, and the volume shading scale. Read once at start-up
// (app/startup/StartupSettings.h); nothing writes them back.
#include <cstdint>
#include <string>

namespace fluvanta {

// Coordinates are given Northing before Easting.
inline bool gNorthEast = false;
// Distances are in feet (the twips per plan unit on paper follow:
// gTwipsPerUnit, common/printing/PrintingState.h).
inline bool gNonMetricDistances = false;
// The word used for chainage in messages and labels.
inline std::string gChainageName = "Chainage";
// Third item of the default text setting; new feature text records take it.
inline std::int32_t gDefaultTextItem3 = 0;
// The two scale values at which the shading of a volume drawing reaches full
// colour (positive and negative differences); 0 until read.
inline double gVolShading1 = 0;
inline double gVolShading2 = 0;

inline void ResetSuiteSettings() {
    gNorthEast = false;
    gNonMetricDistances = false;
    gChainageName = "Chainage";
    gDefaultTextItem3 = 0;
    gVolShading1 = 0;
    gVolShading2 = 0;
}

}  // namespace fluvanta
