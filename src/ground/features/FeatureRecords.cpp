#include "ground/features/FeatureRecords.h"

namespace fluvanta::ground {

std::string FixedText32(std::string_view text) {
    std::string s(text.substr(0, 32));
    s.resize(32, ' ');
    return s;
}

void ResetFeatureDefinitions() {
    gPointFeatureDefs.assign(1, PointFeatureDef{});
    gPointFeatureCount = 0;
    gLineFeatureDefs.assign(1, LineFeatureDef{});
    gLineFeatureCount = 0;
}

}  // namespace fluvanta::ground
