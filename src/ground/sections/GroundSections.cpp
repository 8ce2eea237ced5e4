// The sections the background models ask for (ModelSectionServices.h).
#include "ground/sections/FeatureLineSections.h"
#include "ground/sections/ModelSectionServices.h"
#include "ground/sections/StringSections.h"

namespace fluvanta::ground {

namespace {

class GroundSections final : public ModelSections {
public:
    void SectionAlongString(std::int16_t stringNum, const ModelView& model, SplitArray<double>& secX,
                            SplitArray<double>& secY, SplitArray<double>& secZ, std::int32_t& count,
                            std::int16_t& stop) override {
        stop = 0;
        ground::SectionAlongString(stringNum, model, secX, secY, secZ, count);
    }

    // The model's own section passes break lines and ordinary lines.
    void SectionFeatureLines(double x1, double y1, double x2, double y2, const SplitArray<double>& X,
                             const SplitArray<double>& Y, const SplitArray<double>& Z,
                             const SplitArray<LineFeatureRecord>& lines, std::int32_t lineCount,
                             std::vector<double>& levels, std::vector<double>& eastings,
                             std::vector<double>& northings, std::vector<std::string>& texts,
                             std::vector<std::int32_t>& numbers, std::int32_t& crossings,
                             CadEntityData* entities) override {
        FeatureCrossings found;
        ground::SectionFeatureLines(x1, y1, x2, y2, X, Y, Z, lines, lineCount, true, false, true, entities, found);
        const auto need = static_cast<std::size_t>(crossings + found.count) + 1;
        if (eastings.size() < need) {
            levels.resize(need + 100);
            eastings.resize(need + 100);
            northings.resize(need + 100);
            texts.resize(need + 100);
            numbers.resize(need + 100);
        }
        for (std::int32_t i = 1; i <= found.count; ++i) {
            const auto k = static_cast<std::size_t>(++crossings), j = static_cast<std::size_t>(i);
            levels[k] = found.level[j];
            eastings[k] = found.E[j];
            northings[k] = found.N[j];
            texts[k] = found.label[j];
            numbers[k] = found.record[j];
        }
    }
};

}  // namespace

void InstallModelSections() {
    static GroundSections sections;
    setModelSections(&sections);
}

}  // namespace fluvanta::ground
