#pragma once
// The feature definition file ("_features.ini") of a terrain map export:
// INI text with an empty [Points] section, one [Break Lines] definition per
// code list entry that is a breakline and one [Lines] definition per other
// entry, walking gNodeCodes, gPipeCodes, gTrenchCodes, gArrowCodes in turn.
#include <string>

#include "exchange/terrain/GroundPlotRecords.h"

namespace fluvanta::exchange {

// The definition line of one entry in [Break Lines] (breakline) or [Lines].
std::string FeatureDefinitionLine(const FeatureCodeEntry& entry, bool breakline);

// The whole file's text (lines ending CR LF).
std::string FeatureFileText();

}  // namespace fluvanta::exchange
