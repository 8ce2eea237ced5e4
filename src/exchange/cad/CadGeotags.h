#pragma once
// The network's geotag pins in the CAD drawing (2D and 3D alike): for each
// pin a magenta leader line from the pin to its label point and the pin's
// name as a text there, on the layer "GeotagPins_Overlay" (made here when
// the drawing lacks it). The text height follows the report Caption style:
// its size x 0.08 in metres, / 60 in feet.
//
// The label point is the pin's display point (its position plus its
// offsets) when the geotag module holds the pins. The pins' pictures are
// not placed yet (the drawing writer has no raster images).
#include <string>

#include "exchange/cad/CadDocument.h"

namespace fluvanta::exchange {

inline constexpr const char* kGeotagPinLayer = "GeotagPins_Overlay";

void ExportGeotags_2D(CadDocument& doc, std::string& problems);

// The pins' text height from the Caption size (points).
double GeotagPinTextHeight(double captionSize, bool nonMetric);

}  // namespace fluvanta::exchange
