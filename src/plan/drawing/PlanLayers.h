#pragma once
// What the plan draws that the network worksheets do not hold - the loaded
// background ground models and the geotag pins - reached through narrow
// interfaces that their own modules fill; and the cache of the layers drawn
// under the network.
//
// Until the background models install a source (gPlanModels), the plan has
// no model: the model layer draws nothing, zoom to extents finds no model to
// offer and the status bar's surface panels stay empty. Until the geotag
// module installs gRenderGeotagPins, the pin layer draws nothing.
//
// Models are numbered 1 .. modelCount(), as the main window's model list
// shows them; a number whose model is not loaded answers `loaded` false.
// Coordinates are plan units; levels metres, -999 when there is none.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plan/drawing/PlanView.h"

namespace fluvanta {

class Canvas;

// The display switches and extents of one model.
struct PlanModelInfo {
    bool loaded = false;
    bool showPoints = false, showLines = false, showSection = false, showSurface = false, showTriangles = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool showsAnything() const { return showPoints || showLines || showSection || showSurface || showTriangles; }
};

class PlanModelSource {
public:
    virtual ~PlanModelSource() = default;
    virtual int modelCount() const = 0;
    virtual PlanModelInfo info(int model) const = 0;
    // Draws the model's shown points, lines, triangles and surfaces inside
    // the window, with no offset or rotation (the model's DrawMe).
    virtual void draw(int model, Canvas& picture, const PlanWindow& window) = 0;
    // The model layer of the redraw: every loaded model in list order, model
    // 1 first (lowest).
    virtual void drawModels(Canvas& picture, const PlanWindow& window) {
        for (int m = 1; m <= modelCount(); ++m)
            if (info(m).loaded) draw(m, picture, window);
    }
    // The plan print's model layer: model `model` inside the plot box
    // (x1, y1)-(x2, y2) of the window frame, turned clockwise by
    // gFeatureDrawRotation about (rotateX, rotateY). By default the model
    // is drawn unturned inside the box.
    virtual void drawOnPage(int model, Canvas& picture, double x1, double y1, double x2, double y2,
                            double rotateX, double rotateY) {
        (void)rotateX;
        (void)rotateY;
        draw(model, picture, PlanWindow{x1, y1, x2, y2});
    }
    // The primary model (the main window's model list), 0 for none.
    virtual int primaryModel() const = 0;
    // The model's triangle holding the point (0 or less: none), that
    // triangle's surface (layer) and its name, and the surface level.
    virtual std::int32_t triangleAt(int model, double x, double y) = 0;
    virtual std::int32_t triangleLayer(int model, std::int32_t triangle) const = 0;
    virtual std::string layerName(int model, std::int32_t layer) const = 0;
    virtual double levelAt(int model, double x, double y) = 0;
    // A value that changes whenever anything the models draw may look
    // different (a model loaded or closed, its switches or styles changed).
    virtual std::uint64_t drawStamp() const = 0;
};

// The installed source (not owned); null: no background models.
inline PlanModelSource* gPlanModels = nullptr;

// The geotag pins drawn on the plan picture (RenderGeopinsToScreen), and a
// value that changes whenever they would draw differently.
inline std::function<void(Canvas&)> gRenderGeotagPins;
inline std::function<std::uint64_t()> gGeotagPinsStamp;

// A box of the plan in plan units, minimum to maximum on both axes.
struct PlanBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool overlaps(const PlanBox& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};
// What the geotag pins drawn on this canvas cover of the plan: each pin's
// icon and its name. A node label over one of them is written on a patch
// of the plan's background, so that the pin does not make it unreadable.
inline std::function<std::vector<PlanBox>(Canvas&)> gGeotagPinCovers;

// Keeps a snapshot of the plan picture taken after the layers that lie under
// every network layer (models and pins) were drawn, so that a redraw of the
// network over an unchanged view need not draw them again. The plan's
// picture provides it; pictures without one draw every layer every time.
struct PlanLayerKey {
    PlanWindow window;
    int pixelWidth = 0, pixelHeight = 0;
    std::uint64_t content = 0;  // layers, their order and their stamps
    bool operator==(const PlanLayerKey&) const = default;
};

class PlanLayerCache {
public:
    virtual ~PlanLayerCache() = default;
    // Puts the snapshot taken under `key` back on the picture (the whole
    // picture, the reversible overlay cleared); false when there is none.
    virtual bool restore(const PlanLayerKey& key) = 0;
    // Keeps the picture as it stands now under `key`.
    virtual void store(const PlanLayerKey& key) = 0;
    // Forgets the snapshot.
    virtual void clear() = 0;
};

}  // namespace fluvanta
