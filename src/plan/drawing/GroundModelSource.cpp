#include "plan/drawing/GroundModelSource.h"

#include <cstddef>

#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/OpenBackgroundModel.h"
#include "plan/drawing/PlanLayers.h"

namespace fluvanta {

namespace {

// Model `m` of the list (1..gModelCount), null when that entry is not set.
ground::KyrBackgroundModel* ModelAt(int m) {
    if (m < 1 || m > ground::gModelCount || static_cast<std::size_t>(m) >= ground::gBackgroundModels.size())
        return nullptr;
    return ground::gBackgroundModels[static_cast<std::size_t>(m)].get();
}

class Source final : public PlanModelSource {
public:
    int modelCount() const override { return ground::gModelCount; }

    PlanModelInfo info(int m) const override {
        PlanModelInfo i;
        const ground::KyrBackgroundModel* model = ModelAt(m);
        if (!model) return i;
        i.loaded = true;
        i.showPoints = model->ShowPoints();
        i.showLines = model->showLines();
        i.showSection = model->ShowSection();
        i.showSurface = model->ShowSurface();
        i.showTriangles = model->ShowTriangles();
        i.minX = model->Model_MinX();
        i.maxX = model->Model_MaxX();
        i.minY = model->Model_MinY();
        i.maxY = model->Model_MaxY();
        return i;
    }

    void draw(int m, Canvas& picture, const PlanWindow& w) override {
        // No offset, no rotation, clipped to the view window.
        if (ground::KyrBackgroundModel* model = ModelAt(m))
            model->DrawMe(&picture, 0, 0, 0, 0, w.minX, w.minY, w.maxX, w.maxY, false);
    }

    void drawOnPage(int m, Canvas& picture, double x1, double y1, double x2, double y2, double rotateX,
                    double rotateY) override {
        if (ground::KyrBackgroundModel* model = ModelAt(m))
            model->DrawMe(&picture, 0, 0, rotateX, rotateY, x1, y1, x2, y2, false);
    }

    // The models' own drawing of the plan's model layer.
    void drawModels(Canvas& picture, const PlanWindow& w) override {
        ground::DrawBackgroundModels(&picture, w.minX, w.minY, w.maxX, w.maxY);
    }

    int primaryModel() const override { return ground::gPrimaryModel; }

    std::int32_t triangleAt(int m, double x, double y) override {
        ground::KyrBackgroundModel* model = ModelAt(m);
        return model && model->NumberOfTrriangles() > 0 ? model->GetTriangle(x, y) : 0;
    }

    std::int32_t triangleLayer(int m, std::int32_t triangle) const override {
        const ground::KyrBackgroundModel* model = ModelAt(m);
        return model ? model->getTriangleLayer(triangle) : 0;
    }

    std::string layerName(int m, std::int32_t layer) const override {
        const ground::KyrBackgroundModel* model = ModelAt(m);
        return model ? model->GetLayerName(static_cast<std::int16_t>(layer)) : std::string();
    }

    double levelAt(int m, double x, double y) override {
        ground::KyrBackgroundModel* model = ModelAt(m);
        return model ? model->CalcLevel(x, y) : -999;
    }

    // The models' own change counter, and the list they stand in.
    std::uint64_t drawStamp() const override {
        std::uint64_t stamp = ground::BackgroundModelsRevision() * 1000003u;
        stamp ^= static_cast<std::uint64_t>(ground::gModelCount) * 0x9E3779B97F4A7C15ull;
        for (int m = 1; m <= ground::gModelCount; ++m)
            stamp = stamp * 31 + reinterpret_cast<std::uintptr_t>(ModelAt(m));
        return stamp;
    }
};

}  // namespace

PlanModelSource& GroundModelSource() {
    static Source source;
    return source;
}

void InstallGroundModelSource() { gPlanModels = &GroundModelSource(); }

void RemoveGroundModelSource() {
    if (gPlanModels == &GroundModelSource()) gPlanModels = nullptr;
}

}  // namespace fluvanta
