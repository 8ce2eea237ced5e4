#pragma once
// A section service for tests and benchmarks: cuts a model along a string
// slot at every `step` of chainage and at each of the string's rows, the
// level of each point from `level` (-999: no ground there, the point is left
// out), and counts its cuts. It stands in for the section service along
// strings, which the ground sections subsystem provides.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"
#include "ground/sections/ModelSectionServices.h"

namespace fluvanta::test {

struct StringCutter : ground::ModelSections {
    double step = 0.25;
    // The level at (e, n) of the model seen through `model`.
    std::function<double(const ground::ModelView& model, double e, double n)> level;
    int cuts = 0;

    void SectionAlongString(std::int16_t stringNum, const ground::ModelView& model, ground::SplitArray<double>& secX,
                            ground::SplitArray<double>& secY, ground::SplitArray<double>& secZ, std::int32_t& count,
                            std::int16_t& stop) override {
        ++cuts;
        count = 0;
        stop = 0;
        const StringSlot& s = StringSlotAt(stringNum);
        if (s.horzCount < 2 || !level) return;
        const double end = s.horzChainage[s.horzCount];
        std::vector<double> at;
        for (int k = 0; k * step < end; ++k) at.push_back(k * step);
        for (std::int32_t r = 1; r <= s.horzCount; ++r) at.push_back(s.horzChainage[r]);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end(), [](double x, double y) { return std::fabs(x - y) < 1e-9; }),
                 at.end());
        std::int32_t el = 1;
        for (double c : at) {
            while (el + 1 < s.horzCount && s.horzChainage[el + 1] <= c) ++el;
            double e = 0, n = 0, b = 0, r = 0;
            if (!StringPointAtChainage(c, el, stringNum, e, n, b, r)) continue;
            const double z = level(model, e, n);
            if (z == -999) continue;
            ++count;
            secX.ensureElement(count);
            secY.ensureElement(count);
            secZ.ensureElement(count);
            secX[count] = e;
            secY[count] = n;
            secZ[count] = z;
        }
    }
};

}  // namespace fluvanta::test
