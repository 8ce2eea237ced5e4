#include "ground/features/FeatureCoding.h"

namespace fluvanta::ground {

namespace {
FeatureCoding gNoCoding;
FeatureCoding* gCoding = nullptr;
}  // namespace

FeatureCoding& featureCoding() { return gCoding ? *gCoding : gNoCoding; }

FeatureCoding* setFeatureCoding(FeatureCoding* coding) {
    FeatureCoding* before = gCoding;
    gCoding = coding;
    return before;
}

}  // namespace fluvanta::ground
