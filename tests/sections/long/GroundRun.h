#pragma once
// The run over the small planar site model (tests/fixtures/ground: 30 x 30
// from 400100, 300200, level 25 + 0.02 x - 0.01 y from that corner, surface 2
// west of x = 10, 3 east of it), loaded as background model 1, and a section
// service that cuts a model along a string slot every 0.25 along the string
// (the points on the model, levels from the model's plane), counting its cuts.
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

namespace fluvanta::test {

struct StringCutter : ground::ModelSections {
    int cuts = 0;
    void SectionAlongString(std::int16_t stringNum, const ground::SplitArray<double>&, const ground::SplitArray<double>&,
                            const ground::SplitArray<double>&, const ground::SplitArray<ground::TriSlots>&,
                            const ground::SplitArray<ground::TriSlots>&, const ground::SplitArray<std::int16_t>&,
                            std::int32_t, ground::SplitArray<double>& secX, ground::SplitArray<double>& secY,
                            ground::SplitArray<double>& secZ, std::int32_t& count, std::int16_t& stop) override {
        ++cuts;
        count = 0;
        stop = 0;
        const StringSlot& s = StringSlotAt(stringNum);
        if (s.horzCount < 2) return;
        const double end = s.horzChainage[s.horzCount];
        // Every 0.25 along the string, and at each of its rows.
        std::vector<double> at;
        for (int k = 0; k * 0.25 < end; ++k) at.push_back(k * 0.25);
        for (std::int32_t r = 1; r <= s.horzCount; ++r) at.push_back(s.horzChainage[r]);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end(), [](double x, double y) { return std::fabs(x - y) < 1e-9; }), at.end());
        for (double c : at) {
            double e = 0, n = 0, b = 0, r = 0;
            const std::int32_t el = ElementAtChainage(c >= end ? end - 1e-7 : c, stringNum);
            if (!StringPointAtChainage(c, el, stringNum, e, n, b, r)) continue;
            if (e < 400100 || e > 400130 || n < 300200 || n > 300230) continue;
            ++count;
            secX.ensureElement(count);
            secY.ensureElement(count);
            secZ.ensureElement(count);
            secX[count] = e;
            secY[count] = n;
            secZ[count] = ground::test::SiteLevel(e, n);
        }
    }
};

class GroundRun : public LongSectionRun {
public:
    ground::test::ModelProject project;
    StringCutter cutter;
    ground::ModelSections* before = ground::setModelSections(&cutter);

    GroundRun() {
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
