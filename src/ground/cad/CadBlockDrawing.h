#pragma once
// Drawing a CAD block's entity records on a picture, at a point.
//
// A survey point coded with a block ("CAD_TREE_12") is drawn as that block:
// its lines, polylines, arcs, ellipses and splines as lines through their
// vertices, circles as circles, points as dots, texts as text, inserts of
// other blocks as those blocks (to a depth of 8). Block coordinates are
// turned into world ones by the placement: scaled (the block's unit factor
// times the placement's scales), turned anticlockwise by the rotation and
// moved to the point. An insert inside a block is taken in that block's own
// coordinates, however mirrored, flipped (its normal down, p_ClockWise, which
// mirrors its block's x) or unevenly scaled the levels above it are. A text
// stands at its point at the turn of its up direction, upright and readable
// in a mirrored block too. A record drawn in its layer's colour (-1) takes
// the colour given.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "ground/cad/CadBlock.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

struct CadBlockPlacement {
    double x = 0, y = 0;          // world point of the block's origin
    double rotation = 0;          // radians, anticlockwise
    double scaleX = 1, scaleY = 1;
    bool applyUnits = true;       // multiply by the block's unit factor
};

void DrawCadBlock(Canvas& box, const DWG_Block_Module& block, const CadBlockPlacement& at, Colour byLayerColour,
                  bool drawPoints = true, bool drawLines = true, bool drawText = true,
                  const CadBlocks* blocks = nullptr);

// Where DrawCadBlockPoints draws: the picture, or null for the printer's
// page in its user units (TargetCanvas; nothing while a plan page is printed
// in device pixels, gPrintingPlan), with the model drawing's offsets, view
// box (offset coordinates, as the points less the offsets) and the centre
// the plot page's rotation (gFeatureDrawRotation) turns about.
struct CadBlockPointsView {
    Canvas* target = nullptr;
    double offsetX = 0, offsetY = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double rotateX = 0, rotateY = 0;
};

// Draws, at every survey point whose code names a block (CAD_<block>_<n>,
// CadKeys.h) and that the block reaches into the view from, that block: at
// its own unit factor, turned with the plot page being printed (as the
// points themselves are turned), its by-layer records in `colour`. Points
// are numbered from 1: point n's code is labelOf(n), its place element n of
// each span. Points of other codes, and codes naming no block, are passed
// over.
void DrawCadBlockPoints(const CadBlockPointsView& view, const CadBlocks& blocks,
                        const std::function<std::string_view(std::int32_t)>& labelOf, std::span<const double> X,
                        std::span<const double> Y, std::int32_t pointCount, Colour colour);

}  // namespace fluvanta
