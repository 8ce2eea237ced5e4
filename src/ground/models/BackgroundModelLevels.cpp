#include "ground/models/BackgroundModelLevels.h"

#include "common/files/PathHelpers.h"
#include "network/calc/SurfaceLevel.h"
#include "ground/levels/BeyondBoundary.h"
#include "ground/levels/SecondModelLevels.h"
#include "ground/models/OpenBackgroundModel.h"

namespace fluvanta::ground {

namespace {

class ModelLevels final : public SurfaceLevelProvider {
public:
    LevelStatus modelStatus(int i) const override {
        const KyrBackgroundModel* m = model(i);
        if (!m) return LevelStatus::NoModel;
        return m->NumberOfTrriangles() > 0 ? LevelStatus::Found : LevelStatus::NotTriangulated;
    }
    SurfaceLevel levelAt(int i, double easting, double northing, BeyondBoundary beyond) override {
        KyrBackgroundModel* m = model(i);
        if (!m) return {};
        if (m->NumberOfTrriangles() < 1) return {LevelStatus::NotTriangulated, 0};
        double level = m->CalcLevel(easting, northing);
        if (level == kNoLevel && beyond != BeyondBoundary::Ignore) {
            const ModelView view = ViewOfModel(*m);
            switch (beyond) {
            case BeyondBoundary::Extend:
            case BeyondBoundary::StoredOption:
                level = LevelOnSecondModel(view, easting, northing, 0, 0, 0, 0, 0, false);
                break;
            case BeyondBoundary::NearestPlane: level = ExtendTriLevel(view, easting, northing); break;
            case BeyondBoundary::NearLevel: {
                double nearX = 0, nearY = 0;
                std::int32_t t = 0;
                LevelOnModel(easting, northing, view, nearX, nearY, level, t);
                break;
            }
            default: break;
            }
        }
        if (level == kNoLevel) return {LevelStatus::OffModel, 0};
        return {LevelStatus::Found, level};
    }
    std::string modelName(int i) const override {
        const KyrBackgroundModel* m = model(i);
        return m ? FileNameFromPath(m->Name()) : std::string();
    }

private:
    static KyrBackgroundModel* model(int i) {
        if (i < 1 || i > gModelCount || static_cast<std::size_t>(i) >= gBackgroundModels.size()) return nullptr;
        return gBackgroundModels[static_cast<std::size_t>(i)].get();
    }
};

}  // namespace

void InstallBackgroundModelLevels() {
    static ModelLevels levels;
    gSurfaceLevelProvider = &levels;
}

}  // namespace fluvanta::ground
