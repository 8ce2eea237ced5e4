#include "ground/sections/ModelSectionServices.h"

namespace fluvanta::ground {

namespace {
ModelSections gNoSections;
ModelSections* gSections = nullptr;
}  // namespace

ModelSections& modelSections() { return gSections ? *gSections : gNoSections; }

ModelSections* setModelSections(ModelSections* sections) {
    ModelSections* before = gSections;
    gSections = sections;
    return before;
}

}  // namespace fluvanta::ground
