#include "common/drawing/DrawingHelpers.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/geometry/CogoPoint.h"
#include "platform/canvas/Canvas.h"

namespace fluvanta {

namespace {

// Whether the piece after piece j (from 1) is skipped in the style.
bool SkipAfter(int style, long j) {
    switch (style) {
    case 1:
    case 2: return true;
    case 3: return j % 6 == 4 || j % 6 == 0;
    case 4: return j % 8 == 0 || j % 8 == 4 || j % 8 == 6;
    default: return false;
    }
}

// The grey of the size grip's lines (&H808080).
constexpr Colour kGripGrey = 0x808080;
// Side of the size grip's square, and its four diagonals, in twips.
constexpr double kGripSize = 220;
constexpr double kGripDiagonals[] = {200, 150, 100, 50};

}  // namespace

void DrawStyledLine(Canvas* target, bool inPieces, double x1, double y1, double x2, double y2, Colour colour,
                    int lineStyle, double pieceLength) {
    if (!target) return;
    const int before = target->DrawStyle();
    if (!inPieces) {
        target->setDrawStyle(lineStyle);
        target->Line(x1, y1, x2, y2, colour);
        target->setDrawStyle(before);
        return;
    }
    const cogoPoint from(x1, y1), to(x2, y2);
    double start = 0, step = pieceLength, end = 0;
    const auto points = from.CalcPointsAlongLine(&to, start, step, end, 0, 0, 0, std::string());
    if (!points || points->size() < 2) return;
    const std::vector<cogoPoint>& p = *points;
    const long pieces = static_cast<long>(p.size()) - 1;
    for (long j = 1; j <= pieces;) {
        target->Line(p[j - 1].Easting, p[j - 1].Northing, p[j].Easting, p[j].Northing, colour);
        j += SkipAfter(lineStyle, j) ? 2 : 1;
    }
    target->setDrawStyle(before);
}

void DrawRotatedEllipse(Canvas& target, double startAngle, double endAngle, double angleStep, double scaleX,
                        double scaleY, double rotation, double radius, double centreX, double centreY) {
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    auto pointAt = [&](double a, double& X, double& Y) {
        const double x = radius * scaleX * std::cos(a);
        const double y = radius * scaleY * std::sin(a);
        X = centreX + x * cr - y * sr;
        Y = centreY + x * sr + y * cr;
    };
    double X = 0, Y = 0;
    pointAt(startAngle, X, Y);
    target.setCurrentX(X);
    target.setCurrentY(Y);
    if (angleStep > 0) {
        // Each angle from the start, not by adding steps up, so that a sweep
        // of whole steps does not gain a sliver of a last step from rounding.
        const double lastBelow = endAngle - angleStep * 1e-9;
        for (long k = 1;; ++k) {
            const double a = startAngle + static_cast<double>(k) * angleStep;
            if (!(a < lastBelow)) break;
            pointAt(a, X, Y);
            target.LineTo(X, Y);
        }
    }
    pointAt(endAngle, X, Y);
    target.LineTo(X, Y);
}

void DrawSizeGrip(Canvas& form, long x, long y) {
    const double X = static_cast<double>(x), Y = static_cast<double>(y);
    form.Line(X - kGripSize, Y, X, Y - kGripSize, form.BackColor(), LineKind::FilledBox);
    for (double d : kGripDiagonals)
        form.Line(form.ScaleWidth() - d, form.ScaleHeight(), form.ScaleWidth(), form.ScaleHeight() - d, kGripGrey);
}

}  // namespace fluvanta
