#include "ground/levels/BeyondBoundaryDialog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/drawing/PictureScaling.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/features/PointStyles.h"
#include "ground/levels/BeyondBoundary.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/PointLocation.h"
#include "ground/models/TriangleDrawing.h"
#include "ground/sections/TriangleWalk.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"

namespace fluvanta::ground {

namespace {

constexpr Colour kOutlineColour = 128LL << 16;  // dark blue, RGB(0, 0, 128)
// The model's triangles stand in grey behind the point's own triangle,
// whatever colour the plan last drew a model in.
constexpr Colour kTriangleColour = 0x808080;  // RGB(128, 128, 128)
constexpr Colour kWhite = 0xFFFFFF;
constexpr int kXorPen = 7;
constexpr int kCopyPen = 13;

}  // namespace

BeyondBoundaryDialog::BeyondBoundaryDialog(const BeyondBoundaryQuestion& question) : question_(question) {
    answer_.missingLevelModel = question.missingLevelModel;
    answer_.applyDip = question.applyDip;
}

std::string BeyondBoundaryDialog::candidateText(int choice) const {
    switch (choice) {
    case kExtendTri: return CandidateLevelText(question_.extendTriLevel);
    case kExtendNearLevel: return CandidateLevelText(question_.nearFound ? question_.nearLevel : kNoLevel);
    default: return "0.000";
    }
}

void BeyondBoundaryDialog::drawFirstView(Canvas& snapshot, Canvas& section) {
    const BeyondBoundaryQuestion& q = question_;
    double left = std::min({q.px, q.x2, q.x3}), right = std::max({q.px, q.x2, q.x3});
    double bottom = std::min({q.py, q.y2, q.y3}), top = std::max({q.py, q.y2, q.y3});
    const double wx = std::fabs(q.px - (left + right) / 2), wy = std::fabs(q.py - (bottom + top) / 2);
    drawView(snapshot, section, left - wx, right + wx, bottom - wy, top + wy);
}

void BeyondBoundaryDialog::drawWholeModel(Canvas& snapshot, Canvas& section) {
    drawView(snapshot, section, 0, 0, 0, 0);
}

void BeyondBoundaryDialog::drawView(Canvas& snapshot, Canvas& section, double left, double right, double bottom,
                                    double top, double shiftX, double shiftY) {
    const ModelView& m = question_.model;
    snapshot.setBackColor(kWhite);
    snapshot.Cls();
    if (bottom > top) std::swap(bottom, top);
    if (left > right) std::swap(left, right);
    if (Distance(left, bottom, right, top) > 0.001)
        FitPictureToExtents(snapshot, left + shiftX, right + shiftX, bottom + shiftY, top + shiftY, 1);
    else
        FitPictureToExtents(snapshot, m.MinX, m.MaxX, m.MinY, m.MaxY, 1);
    if (m.TriCount > 0)
        DrawTrianglesSnapshot(snapshot, m.X, m.Y, m.Tri, m.Adj, m.TriFlag, m.TriCount, kTriangleColour);
    const BeyondBoundaryQuestion& q = question_;
    snapshot.Line(q.px, q.py, q.x2, q.y2, kOutlineColour);
    snapshot.Line(q.x2, q.y2, q.x3, q.y3, kOutlineColour);
    snapshot.Line(q.x3, q.y3, q.px, q.py, kOutlineColour);
    DrawPointSymbol(snapshot, q.px, q.py, false);
    drawSection(section);
}

bool BeyondBoundaryDialog::drawSection(Canvas& section) const {
    section.setBackColor(kWhite);
    section.Cls();
    const BeyondBoundaryQuestion& q = question_;
    double nx = 0, ny = 0, nz = kNoLevel;
    std::int32_t t = 0;
    if (question_.model.TriCount < 1 || !LevelOnModel(q.px, q.py, q.model, nx, ny, nz, t)) return false;
    const double d = Distance(q.px, q.py, nx, ny), c = std::fabs(nz - q.ownLevel);
    const double dw = d + (d + d / 20) / 20, cw = c + (c + c / 20) / 20;
    // A point on the edge at the edge's level has no extent: keep the scale.
    if (dw > 0) section.setScaleWidth(dw);
    if (cw > 0) {
        section.setScaleHeight(-2 * cw);
        section.setScaleTop(std::max(nz, q.ownLevel) + cw);
    }
    section.Line(0, nz, d, nz);
    DrawPointSymbol(section, d, q.ownLevel, false);
    return true;
}

void BeyondBoundaryDialog::setTool(Tool tool) {
    tool_ = tool;
    firstCorner_ = false;
    skip_ = 0;
}

void BeyondBoundaryDialog::xorLine(Canvas& snapshot, double x2, double y2) const {
    const int mode = snapshot.DrawMode();
    snapshot.setDrawMode(kXorPen);
    snapshot.Line(startX_, startY_, x2, y2, kWhite);
    snapshot.setDrawMode(mode);
}

std::int32_t BeyondBoundaryDialog::mouseDown(Canvas& snapshot, double x, double y) {
    (void)snapshot;
    if (tool_ == Tool::Window && !firstCorner_) {
        startX_ = endX_ = x;
        startY_ = endY_ = y;
        return 0;
    }
    if (tool_ == Tool::Realtime) {
        lastY_ = y;
        return 0;
    }
    if (tool_ == Tool::Pan) {
        startX_ = x;
        startY_ = y;
        return 0;
    }
    const ModelView& m = question_.model;
    std::int32_t n = 0;
    if (m.PointCount > 0 && FindNearestModelPoint(x, y, m.X, m.Y, m.Z, m.PointCount, false, n, m.pointGrid()) &&
        n >= 1 && n <= m.PointCount)
        return n;
    return 0;
}

void BeyondBoundaryDialog::mouseMove(Canvas& snapshot, Canvas& section, double x, double y, bool leftButton) {
    if (tool_ == Tool::Window && firstCorner_) {
        xorLine(snapshot, endX_, endY_);
        xorLine(snapshot, x, y);
        endX_ = x;
        endY_ = y;
        return;
    }
    if (!leftButton) return;
    if (tool_ == Tool::Realtime) {
        if (skip_ > 0) {
            --skip_;
        } else {
            skip_ = 2;
            double f = 0;
            if (static_cast<float>(y) < static_cast<float>(lastY_)) f = 1.1;
            else if (static_cast<float>(y) > static_cast<float>(lastY_)) f = 0.9;
            if (f != 0) {
                const double cx = snapshot.ScaleLeft() + snapshot.ScaleWidth() / 2;
                const double cy = snapshot.ScaleTop() + snapshot.ScaleHeight() / 2;
                const double w = std::fabs(snapshot.ScaleWidth()) * f / 2, h = std::fabs(snapshot.ScaleHeight()) * f / 2;
                drawView(snapshot, section, cx - w, cx + w, cy - h, cy + h);
            }
        }
        lastY_ = y;
    } else if (tool_ == Tool::Pan) {
        if (skip_ > 0) {
            --skip_;
        } else {
            skip_ = 2;
            const double left = snapshot.ScaleLeft(), top = snapshot.ScaleTop();
            drawView(snapshot, section, left, left + snapshot.ScaleWidth(), top - std::fabs(snapshot.ScaleHeight()),
                     top, startX_ - x, startY_ - y);
        }
    }
}

void BeyondBoundaryDialog::mouseUp(Canvas& snapshot, Canvas& section, double x, double y) {
    if (tool_ != Tool::Window) return;
    if (!firstCorner_) {
        firstCorner_ = true;
        return;
    }
    firstCorner_ = false;
    endX_ = x;
    endY_ = y;
    drawView(snapshot, section, startX_, endX_, startY_, endY_);
    startX_ = startY_ = endX_ = endY_ = 0;
    tool_ = Tool::None;
}

BeyondBoundaryDialog::PointerText BeyondBoundaryDialog::pointerText(double x, double y) const {
    PointerText p{Format(x, gNumberFormat), Format(y, gNumberFormat), "n/a"};
    if (question_.model.TriCount > 0) {
        std::int32_t t = 0;
        const double z = ModelLevelAtPoint(x, y, question_.model, t);
        if (t > 0 && z != kNoLevel) p.z = Format(z, gNumberFormat);
    }
    return p;
}

bool BeyondBoundaryDialog::choose(int choice) {
    if (choice < 0 || choice > 5) return false;
    done_ = ConfirmBeyondChoice(choice, question_, answer_);
    return done_;
}

bool BeyondBoundaryDialog::key(char c) {
    // The underlined letters of the six buttons; L (level) is Manual too.
    static constexpr char keys[] = "itsnmc";
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k == 'l') return choose(kExtendManual);
    for (int i = 0; i < 6; ++i)
        if (keys[i] == k) return choose(i);
    return false;
}

}  // namespace fluvanta::ground
