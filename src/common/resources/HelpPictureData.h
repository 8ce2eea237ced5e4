#pragma once
// The bytes of the built-in help pictures (see HelpPictureData.cpp); read
// through LoadResData (ProgramResources.h), not directly.
#include <cstddef>
#include <cstdint>

namespace fluvanta::resources {

extern const std::uint8_t kHelpNodeLib[];
extern const std::size_t kHelpNodeLibSize;
extern const std::uint8_t kHelpFeature[];
extern const std::size_t kHelpFeatureSize;
extern const std::uint8_t kHelpPipeLib[];
extern const std::size_t kHelpPipeLibSize;
extern const std::uint8_t kHelpManholeReport[];
extern const std::size_t kHelpManholeReportSize;
extern const std::uint8_t kHelpPipeDetailsReport[];
extern const std::size_t kHelpPipeDetailsReportSize;
extern const std::uint8_t kHelpLongSectionReport[];
extern const std::size_t kHelpLongSectionReportSize;

}  // namespace fluvanta::resources
