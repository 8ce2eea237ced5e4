#pragma once
// The pictures the report pages carry, from the program's own resources
// (type "CUSTOM"): the report logo and the page-edge picture (80 x 80 pixels,
// a grey and green band down their left side), the compass (78 x 141, a
// black north arrow under a bold N) and the small logo of the report sheets
// (50 x 32).
#include <memory>
#include <string_view>

#include "platform/canvas/Canvas.h"

namespace fluvanta::reports {

inline constexpr const char* kReportLogoResource = "REPORTLOGOSTAFF";
inline constexpr const char* kReportEdgeResource = "REPORTEDGE";
inline constexpr const char* kCompassResource = "COMPASS";
inline constexpr const char* kSheetLogoResource = "ZIVIVIDA";

// The run time's error for a resource the program does not hold.
inline constexpr int kErrResourceNotFound = 326;

// The picture of a CUSTOM resource. A resource the program does not hold
// raises error 326; bytes that are no picture give none.
std::shared_ptr<const Picture> LoadReportResourcePicture(std::string_view name);

}  // namespace fluvanta::reports
