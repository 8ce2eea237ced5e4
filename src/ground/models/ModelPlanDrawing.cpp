#include "ground/models/ModelPlanDrawing.h"

#include <algorithm>

#include "ground/models/OpenBackgroundModel.h"

namespace fluvanta::ground {

namespace {
std::uint64_t gRevision = 1;
}  // namespace

std::uint64_t BackgroundModelsRevision() { return gRevision; }
void NoteBackgroundModelsChanged() { ++gRevision; }

void DrawBackgroundModels(Canvas* canvas, double minX, double minY, double maxX, double maxY, double rotateX,
                          double rotateY) {
    for (std::int16_t i = 1; i <= gModelCount && static_cast<std::size_t>(i) < gBackgroundModels.size(); ++i) {
        KyrBackgroundModel* m = gBackgroundModels[static_cast<std::size_t>(i)].get();
        if (m) m->DrawMe(canvas, 0, 0, rotateX, rotateY, minX, minY, maxX, maxY, false);
    }
}

bool BackgroundModelsExtents(double& minX, double& minY, double& maxX, double& maxY) {
    bool any = false;
    for (std::int16_t i = 1; i <= gModelCount && static_cast<std::size_t>(i) < gBackgroundModels.size(); ++i) {
        const KyrBackgroundModel* m = gBackgroundModels[static_cast<std::size_t>(i)].get();
        if (!m || m->NumberOfPoints() < 1) continue;
        if (!any) {
            minX = m->Model_MinX(), minY = m->Model_MinY(), maxX = m->Model_MaxX(), maxY = m->Model_MaxY();
        } else {
            minX = std::min(minX, m->Model_MinX());
            minY = std::min(minY, m->Model_MinY());
            maxX = std::max(maxX, m->Model_MaxX());
            maxY = std::max(maxY, m->Model_MaxY());
        }
        any = true;
    }
    return any;
}

}  // namespace fluvanta::ground
