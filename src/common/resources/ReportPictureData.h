#pragma once
// The bytes of the built-in report pictures (see ReportPictureData.cpp); read
// through LoadResData (ProgramResources.h), not directly.
#include <cstddef>
#include <cstdint>

namespace fluvanta::resources {

extern const std::uint8_t kReportLogo[];
extern const std::size_t kReportLogoSize;
extern const std::uint8_t kReportEdge[];
extern const std::size_t kReportEdgeSize;
extern const std::uint8_t kCompass[];
extern const std::size_t kCompassSize;
extern const std::uint8_t kSheetLogo[];
extern const std::size_t kSheetLogoSize;

}  // namespace fluvanta::resources
