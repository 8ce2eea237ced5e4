#pragma once
// What the plan view asks of the background models: draw the shown models
// under the network for a world window, and tell when what they draw has
// changed, so that the plan can keep the drawn layer and draw it again only
// then.
//
// The canvas's user scale must already map the window (world units, north
// up: negative ScaleHeight). Models are drawn in list order, model 1 first
// (lowest). Each model culls what lies outside the window and gathers
// triangles smaller than a pixel into single pixels (TriangleDrawing.h).
#include <cstdint>

namespace fluvanta {
class Canvas;
}

namespace fluvanta::ground {

// Draws every loaded model by its show flags. `canvas` null: the printer page
// of the plan being printed (the window is then the print box).
void DrawBackgroundModels(Canvas* canvas, double minX, double minY, double maxX, double maxY, double rotateX = 0,
                          double rotateY = 0);

// Extents of every loaded model's points; false when no model has points.
bool BackgroundModelsExtents(double& minX, double& minY, double& maxX, double& maxY);

// A number that changes whenever a model is loaded, read again, removed or
// shown differently (show flags, colour, selection).
std::uint64_t BackgroundModelsRevision();
void NoteBackgroundModelsChanged();

}  // namespace fluvanta::ground
