#pragma once
// The run over the small planar site model (tests/fixtures/ground: 30 x 30
// from 400100, 300200, level 25 + 0.02 x - 0.01 y from that corner, surface 2
// west of x = 10, 3 east of it), loaded as background model 1, and a section
// service that cuts a model along a string slot every 0.25 along the string
// (the points on the model, levels from the model's plane): StringCutter.h.
//
//   MH1 (400095, 300225) off the model, 5 west of its edge
//   MH2 (400110, 300225) straight 15 from MH1
//   MH3 (400120, 300215) curved, radius 10 (chord 14.142)
//   MH4 (400125, 300203) straight 13
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ground/alignment/ChainageOffset.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelTestSupport.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "platform/ui/RecordingUi.h"
#include "sections/long/LongSectionTestSupport.h"
#include "sections/long/StringCutter.h"

namespace fluvanta::test {

class GroundRun : public LongSectionRun {
public:
    ground::test::ModelProject project;
    StringCutter cutter;
    ground::ModelSections* before = ground::setModelSections(&cutter);

    GroundRun() {
        cutter.level = [](const ground::ModelView&, double e, double n) {
            return e < 400100 || e > 400130 || n < 300200 || n > 300230 ? -999.0 : ground::test::SiteLevel(e, n);
        };
        Node(1, "MH1", 400095, 300225, 27.70, 26.30, "MH1200");
        Node(2, "MH2", 400110, 300225, 27.00, 25.60, "MH1200");
        Node(3, "MH3", 400120, 300215, 26.90, 25.40, "MH1200");
        Node(4, "MH4", 400125, 300203, 27.15, 25.20, "MH1200");
        g.setText(kPipesSheet, gColPipeRadius, 2, "10");
        const std::string gpf = project.site(true, true);
        ScriptedUi quiet;
        UiOverride q(quiet);
        if (!ground::ReadModelFile(gpf)) ADD_FAILURE() << "site model not read";
        auto model = std::make_shared<ground::KyrBackgroundModel>();
        model->setName(gpf);
        model->LoadModelData(ground::gSurfaces);
        ground::gBackgroundModels = {nullptr, model};
        ground::gModelCount = 1;
    }
    ~GroundRun() {
        ground::setModelSections(before);
        ground::gBackgroundModels.clear();
        ground::gModelCount = 0;
    }
};

}  // namespace fluvanta::test
