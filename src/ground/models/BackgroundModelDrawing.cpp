// Drawing a background model and its selected points.
#include <algorithm>
#include <cmath>

#include "common/drawing/DrawingTarget.h"
#include "common/drawing/RubberBands.h"
#include "ground/cad/CadBlockDrawing.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/features/PointStyles.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/PointLocation.h"
#include "ground/models/TriangleDrawing.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/canvas/Canvas.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

void KyrBackgroundModel::DrawMe(Canvas* picture, double offsetx, double offsety, double rotateX, double rotateY,
                                double minx, double miny, double maxx, double maxy, bool forcePoints) {
    // No drawing runs inside another: nothing here lets other work in.
    if (drawing_) return;
    drawing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{drawing_};
    // The module-level CAD dictionaries point at the model's own while it
    // draws; the ones found come back afterwards.
    struct RestoreCad {
        CadLineTypesDictionary* lineTypes = gCadLineTypes;
        CadBlocks* blocks = gCadBlocks;
        CadEntityData* entities = gCadEntities;
        ~RestoreCad() {
            gCadLineTypes = lineTypes;
            gCadBlocks = blocks;
            gCadEntities = entities;
        }
    } restoreCad;
    gCadLineTypes = cad_.lineTypes.get();
    gCadBlocks = cad_.blocks.get();
    gCadEntities = cad_.entities.get();
    // The layer flags of a drawing: all layers shown; the table's own flags
    // come back afterwards.
    std::vector<std::int16_t> keptFlags(201, 0);
    keptFlags.swap(gLayerFlags);
    struct RestoreFlags {
        std::vector<std::int16_t>& kept;
        ~RestoreFlags() { kept.swap(gLayerFlags); }
    } restoreFlags{keptFlags};

    if ((showTriangles_ || showSurface_) && triCount_ > 0) {
        std::array<std::int32_t, kSurfaceCount> fill{};
        for (int s = 0; s < kSurfaceCount; ++s) fill[static_cast<std::size_t>(s)] = surfaces_.fillColour[static_cast<std::size_t>(s)];
        const SurfaceStyles styles{fill, surfaces_.hatch};
        DrawTriangles(picture, tri_.span(), flags_.span(), layers_.span(), 1, triCount_, X_.span(), Y_.span(), colour_,
                      styles, showSurface_, showTriangles_, rotateX, rotateY, picture ? &locator() : nullptr);
    }
    if (forcePoints || showPoints_) {
        const std::int32_t kept = gPointStyles[2].colour;
        gPointStyles[2].colour = colour_;
        struct RestoreColour {
            std::int32_t kept;
            ~RestoreColour() { gPointStyles[2].colour = kept; }
        } restoreColour{kept};
        featureDrawing().DrawPoints(PointDrawing{picture, offsetx, offsety, X_.span(), Y_.span(), Z_.span(), pointCount_,
                                                 minx, miny, maxx, maxy, rotateX, rotateY});
        // Points coded with a block of the CAD side file stand as that block.
        if (cad_.blocks && cad_.blocks->Count() > 0)
            DrawCadBlockPoints(CadBlockPointsView{picture, offsetx, offsety, minx, miny, maxx, maxy, rotateX, rotateY},
                               *cad_.blocks,
                               [this](std::int32_t p) { return p < labels_.size() ? labels_[p] : std::string_view(); },
                               X_.span(), Y_.span(), pointCount_, colour_);
        if (picture)
            for (std::int32_t p = 1; p <= numSelectedPts; ++p) DrawSelectedPoints(picture, p, false);
    }
    if (showLines_) {
        gUseModelColour = true;
        gModelColour = colour_;
        featureDrawing().DrawLines(LineDrawing{picture, lineFeats_, lineFeatCount_, X_.span(), Y_.span(), Z_.span(),
                                               gLayerFlags, rotateX, rotateY, cad_.entities.get()});
        gUseModelColour = false;
    }
}

std::int32_t KyrBackgroundModel::AddSelectedPoint(std::int32_t point) {
    if (point > pointCount_ || point < 1) return 0;
    for (std::int32_t i = 1; i <= numSelectedPts; ++i)
        if (selected_[static_cast<std::size_t>(i)] == point) return i;
    ++numSelectedPts;
    if (selected_.empty()) selected_.assign(11, 0);
    if (numSelectedPts >= static_cast<std::int32_t>(selected_.size()) - 1)
        selected_.resize(static_cast<std::size_t>(numSelectedPts) + 101, 0);
    selected_[static_cast<std::size_t>(numSelectedPts)] = point;
    changed();
    return -1;
}

void KyrBackgroundModel::DrawSelectedPoints(Canvas* picture, std::int32_t position, bool erase) {
    if (!picture || !showPoints_ || position < 1 || position > numSelectedPts) return;
    IgnoringErrors([&] {
        const std::int32_t p = selected_.at(static_cast<std::size_t>(position));
        if (p < 1 || p > pointCount_) return;
        const bool keptUse = gUseModelColour;
        const std::int32_t keptColour = gModelColour;
        gUseModelColour = true;
        gModelColour = colour_;
        DrawPointSymbol(*picture, X_[p], Y_[p], erase);
        gUseModelColour = keptUse;
        gModelColour = keptColour;
    });
}

void KyrBackgroundModel::SelectInLasso(Canvas* picture, std::span<const PlanXY> lasso, std::int32_t numlasso,
                                       double minx, double maxx, double miny, double maxy, bool include) {
    std::int32_t kept = numSelectedPts;
    {
        BusyCursor busy;
        for (std::int32_t i = 1; i <= pointCount_; ++i) {
            const bool inside = include ? PointInPolygonEx(lasso, numlasso, true, minx, miny, maxx, maxy, X_[i], Y_[i])
                                        : PointInPolygon(lasso, numlasso, true, minx, miny, maxx, maxy, X_[i], Y_[i]);
            if (inside) AddSelectedPoint(i);
        }
    }
    // The outline drawn while the lasso was made comes off again.
    if (picture) IgnoringErrors([&] { XorPolygon(*picture, lasso, numlasso); });
    for (std::int32_t p = kept + 1; p <= numSelectedPts; ++p) DrawSelectedPoints(picture, p, false);
}

void KyrBackgroundModel::selectAll(Canvas* picture) {
    for (std::int32_t i = 1; i <= pointCount_; ++i)
        if (AddSelectedPoint(i) == -1) DrawSelectedPoints(picture, numSelectedPts, false);
}

void KyrBackgroundModel::manualSelect(Canvas* picture, double x, double y) {
    std::int32_t point = 0;
    if (!FindNearestModelPoint(x, y, X_.span(), Y_.span(), Z_.span(), pointCount_, false, point, &pointGrid())) return;
    // A click picks the nearest point within a few pixels of it.
    if (picture) {
        const double reach = 5 * std::fabs(picture->ScaleWidth()) / std::max(1, picture->pixelWidth());
        if (std::hypot(X_[point] - x, Y_[point] - y) > reach) return;
    }
    for (std::int32_t i = 1; i <= numSelectedPts; ++i) {
        if (selected_[static_cast<std::size_t>(i)] != point) continue;
        // Selected already: a second click takes it out.
        DrawSelectedPoints(picture, i, true);
        selected_.erase(selected_.begin() + i);
        selected_.push_back(0);
        --numSelectedPts;
        changed();
        return;
    }
    if (AddSelectedPoint(point) == -1) DrawSelectedPoints(picture, numSelectedPts, false);
}

void KyrBackgroundModel::clearSelection(Canvas* picture) {
    for (std::int32_t p = 1; p <= numSelectedPts; ++p) DrawSelectedPoints(picture, p, true);
    selected_.assign(101, 0);
    numSelectedPts = 0;
    changed();
}

bool KyrBackgroundModel::GetSelected(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                                     std::vector<std::string>& PtNum, std::vector<std::string>& Labels) const {
    if (numSelectedPts == 0) return false;
    const auto k = static_cast<std::size_t>(numSelectedPts) + 1;
    X.assign(k, 0.0);
    Y.assign(k, 0.0);
    Z.assign(k, 0.0);
    PtNum.assign(k, std::string());
    Labels.assign(k, std::string());
    for (std::size_t i = 1; i < k; ++i) {
        const std::int32_t p = selected_[i];
        if (p < 1 || p > pointCount_) continue;
        X[i] = X_[p];
        Y[i] = Y_[p];
        Z[i] = Z_[p];
        if (p < records_.size()) PtNum[i] = records_.pointNumber(p);
        if (p < labels_.size()) Labels[i] = labels_[p];
    }
    return true;
}

}  // namespace fluvanta::ground
