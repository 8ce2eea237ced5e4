#include "plan/drawing/NodeDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/geometry/NodeOutline.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/PlotTransforms.h"
#include "common/drawing/TextBlocks.h"
#include "common/geometry/GeometryLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
// Dark red: the colour of a symbol without a definition.
constexpr Colour kDefaultSymbol = 0x80;
// Pens wider than this cannot be made; a wall that wide fills the view anyway.
constexpr double kMaxPenPixelsNodeDrawing = 32767;
// Below this size (pixels, both ways) a chamber is drawn as a dot.
constexpr double kMinOutlinePixels = 3;

int PenPixels(double v) { return int(std::clamp(RoundHalfEven(v), 1.0, kMaxPenPixelsNodeDrawing)); }

double HorizontalPixels(Canvas& p, double d) {
    double px = 0, py = 0;
    DistanceToPixels(&p, d, 0, px, py);
    return px;
}
double VerticalPixels(Canvas& p, double d) {
    double px = 0, py = 0;
    DistanceToPixels(&p, 0, d, px, py);
    return py;
}

void ViewTurn(double& x, double& y, double viewAngle, double cx, double cy) {
    if (viewAngle == 0) return;
    double ox = x, oy = y;
    ROTATEXYCLOCKWISEAROUNDAB(x, y, viewAngle, cx, cy, ox, oy);
    x = ox;
    y = oy;
}

// DrawWidth, DrawStyle, FillStyle and the font put back at the end of a scope.
class SymbolPenGuard {
public:
    explicit SymbolPenGuard(Canvas& c)
        : c_(c), width_(c.DrawWidth()), style_(c.DrawStyle()), fill_(c.FillStyle()), font_(c.FontName()),
          size_(c.FontSize()) {}
    ~SymbolPenGuard() {
        c_.setDrawWidth(std::max(1, width_));
        c_.setDrawStyle(style_);
        c_.setFillStyle(fill_);
        c_.setFontName(font_);
        c_.setFontSize(size_);
    }
    SymbolPenGuard(const SymbolPenGuard&) = delete;
    SymbolPenGuard& operator=(const SymbolPenGuard&) = delete;
    int fillStyle() const { return fill_; }

private:
    Canvas& c_;
    int width_, style_, fill_;
    std::string font_;
    double size_;
};
}  // namespace

double PixelsPerMillimetre(const Canvas& picture) { return 56.693 / picture.TwipsPerPixelX(); }

Colour DefaultSymbolColour(const Canvas& picture) {
    return ContrastColour(kDefaultSymbol, picture.BackColor(), false);
}

namespace {

// The chamber symbol. On the screen and on previews a chamber without a
// definition, or one under 3 pixels both ways, is a dot; on paper every
// chamber is an outline, one without a definition a dark red circle of
// radius 0.1 (pen 1 pixel for "default" or no library, 0.1 plan units when
// the type is not in the library).
void NodeSymbol(Canvas& p, double x, double y, std::string_view nodeType, bool notXor, double viewAngle,
                double viewCentreX, double viewCentreY, double rotation, bool onPaper) {
    SymbolPenGuard guard(p);
    p.setDrawMode(notXor ? vbNotXorPen : vbCopyPen);
    Colour colour = onPaper ? kDefaultSymbol : DefaultSymbolColour(p);
    double f = 0.4, g = 0.2;
    enum { None, Circle, Rectangle } shape = None;
    double px1 = 0, px2 = 0, wallPx = 0, W = 0, L = 0, R = 0;
    bool found = false;
    const bool lookUp = nodeType != "default" && gManholeDefs;
    if (onPaper) {
        shape = Circle;
        R = 0.1;
        wallPx = lookUp ? HorizontalPixels(p, 0.1) : 1;
    }
    if (lookUp) {
        if (const ManholeDetails* d = FindManholeDef(nodeType)) {
            found = true;
            colour = d->mhColor;
            wallPx = HorizontalPixels(p, d->mhWallWidth);
            g = wallPx;
            f = 1;
            if (d->mhWidth > 0) {
                W = d->mhWallWidth + d->mhWidth;
                if (!(W > 0)) W = 1;
                L = d->mhLength > 0 ? d->mhWallWidth + d->mhLength : 1;
                px1 = HorizontalPixels(p, W);
                px2 = VerticalPixels(p, L);
                shape = Rectangle;
            } else {
                R = (d->mhWallWidth + d->mhLength) / 2;
                px1 = HorizontalPixels(p, R);
                px2 = VerticalPixels(p, R);
                shape = Circle;
            }
        }
    }
    const double P = PixelsPerMillimetre(p);
    const int a = PenPixels(P * f);
    const int b = PenPixels(P * g);
    p.setDrawWidth(found || onPaper ? (wallPx >= 1 ? PenPixels(wallPx) : 1) : b);
    p.setDrawStyle(0);
    const bool outline = onPaper || px1 >= kMinOutlinePixels || px2 >= kMinOutlinePixels;
    if (shape == Rectangle && outline) {
        p.setFillStyle(guard.fillStyle());
        std::array<PlanXY, 4> c{PlanXY{x - W / 2, y + L / 2}, PlanXY{x + W / 2, y + L / 2},
                                PlanXY{x + W / 2, y - L / 2}, PlanXY{x - W / 2, y - L / 2}};
        for (PlanXY& k : c) {
            if (rotation != 0) ViewTurn(k.x, k.y, rotation, x, y);
            ViewTurn(k.x, k.y, viewAngle, viewCentreX, viewCentreY);
        }
        for (int i = 0; i < 4; ++i) p.Line(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y, colour);
        return;
    }
    double cx = x, cy = y;
    ViewTurn(cx, cy, viewAngle, viewCentreX, viewCentreY);
    if (shape == Circle && outline) {
        p.setFillStyle(guard.fillStyle());
        p.Circle(cx, cy, R, colour);
        return;
    }
    p.setDrawWidth(std::max(a, b));
    p.PSet(cx, cy, colour);
}

// The cover symbol. On the screen: the default symbol colour, a 0.2 mm pen,
// and a cover type the library lacks drawn as the default cover. On paper:
// black, 1 pixel, and a cover type the library lacks has no size, so no mark.
void CoverSymbol(Canvas& p, double x, double y, std::string_view nodeId, std::string_view nodeType,
                 double rotation, double coverAngle, double viewAngle, double viewCentreX, double viewCentreY,
                 std::string_view coverType, bool notXor, bool onPaper) {
    SymbolPenGuard guard(p);
    p.setDrawMode(notXor ? vbNotXorPen : vbCopyPen);
    const Colour colour = onPaper ? Colour(0) : DefaultSymbolColour(p);
    if (nodeType == "default") return;
    double mhWidth = 0, mhLength = 0;
    if (const ManholeDetails* d = FindManholeDef(nodeType)) {
        mhWidth = d->mhWidth;
        mhLength = d->mhLength;
    }
    if (!(mhLength > 0.01)) return;
    double coverWidth = 0, coverLength = gCoverDiameter;
    std::string shape = "CIRCLE";
    if (!nodeId.empty() && !coverType.empty()) {
        double w = 0, l = 0;
        std::string s;
        if (GetCoverSize(coverType, w, l, s)) {
            coverWidth = w;
            coverLength = l;
            shape = s;
        } else if (onPaper) {
            return;
        }
    }
    // On paper a cover without a width is round whatever its shape says,
    // and so touches the wall from inside rather than straddling it.
    if (onPaper && !(coverWidth > 0)) shape = "CIRCLE";
    p.setDrawWidth(onPaper ? 1 : PenPixels(PixelsPerMillimetre(p) * 0.2));
    p.setDrawStyle(0);
    std::vector<PlanPoint> corners;
    if (mhWidth > 0) {
        corners = {{x - mhWidth / 2, y + mhLength / 2, 0},
                   {x + mhWidth / 2, y + mhLength / 2, 0},
                   {x + mhWidth / 2, y - mhLength / 2, 0},
                   {x - mhWidth / 2, y - mhLength / 2, 0}};
        if (rotation != 0)
            for (PlanPoint& c : corners) ViewTurn(c.Easting, c.Northing, rotation, x, y);
    }
    std::vector<PlanPoint> outline;
    PlanPoint centre{x, y, 0}, coverCentre;
    NodeOutlinePoints(corners, centre, mhLength, 0, coverAngle, shape, coverLength, coverWidth, outline, coverCentre,
                      onPaper);
    if (coverWidth > 0 && outline.size() >= 4) {
        for (PlanPoint& c : outline) ViewTurn(c.Easting, c.Northing, viewAngle, viewCentreX, viewCentreY);
        for (int i = 0; i < 4; ++i)
            p.Line(outline[i].Easting, outline[i].Northing, outline[(i + 1) % 4].Easting,
                   outline[(i + 1) % 4].Northing, colour);
        return;
    }
    double cx = coverCentre.Easting, cy = coverCentre.Northing;
    ViewTurn(cx, cy, viewAngle, viewCentreX, viewCentreY);
    p.Circle(cx, cy, coverLength / 2, colour);
}

}  // namespace

void DrawNode(Canvas& p, double x, double y, std::string_view nodeType, bool notXor, double viewAngle,
              double viewCentreX, double viewCentreY, double rotation) {
    NodeSymbol(p, x, y, nodeType, notXor, viewAngle, viewCentreX, viewCentreY, rotation, false);
}

void DrawNodeCover(Canvas& p, double x, double y, std::string_view nodeId, std::string_view nodeType,
                   double rotation, double coverAngle, double viewAngle, double viewCentreX, double viewCentreY,
                   std::string_view coverType, bool notXor) {
    CoverSymbol(p, x, y, nodeId, nodeType, rotation, coverAngle, viewAngle, viewCentreX, viewCentreY, coverType,
                notXor, false);
}

void PrintNodeChamber(Canvas& p, double x, double y, std::string_view nodeType, double plotRotation, double boxX1,
                      double boxY1, double rotation) {
    NodeSymbol(p, x, y, nodeType, false, plotRotation, boxX1, boxY1, rotation, true);
}

void PrintNodeCover(Canvas& p, double x, double y, std::string_view nodeId, std::string_view nodeType,
                    double rotation, double coverAngle, double plotRotation, double boxX1, double boxY1,
                    std::string_view coverType) {
    CoverSymbol(p, x, y, nodeId, nodeType, rotation, coverAngle, plotRotation, boxX1, boxY1, coverType, false,
                true);
}

void DrawPlanText(Canvas& p, double x, double y, std::string_view text, bool notXor) {
    SymbolPenGuard guard(p);
    p.setDrawMode(notXor ? vbNotXorPen : vbCopyPen);
    p.setDrawWidth(PenPixels(PixelsPerMillimetre(p) * 0.2));
    p.setDrawStyle(0);
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setFontName(gPlanFontName);
    if (gTextSizeInPoints == 1) {
        p.setFontSize(std::max(gTextHeightPoints, 2.0));
        p.setCurrentX(x + gTextOffsetX);
        p.setCurrentY(y + gTextOffsetY);
        p.Print(text);
        return;
    }
    DrawTextBlock(&p, x + gTextOffsetX, y + gTextOffsetY, text, gTextHeightWorld, 0);
}

PlanBox PlanTextBox(Canvas& p, double x, double y, std::string_view text) {
    SymbolPenGuard guard(p);
    const double left = x + gTextOffsetX, top = y + gTextOffsetY;
    double w = 0, h = 0;
    p.setFontName(gPlanFontName);
    if (gTextSizeInPoints == 1) {
        p.setFontSize(std::max(gTextHeightPoints, 2.0));
        w = std::fabs(p.TextWidth(text));
        h = std::fabs(p.TextHeight(text));
        return PlanBox{left, top - h, left + w, top};
    }
    h = std::fabs(gTextHeightWorld);
    w = h * static_cast<double>(text.size());
    return PlanBox{left, top - h, left + w, top + h};
}

void DrawSelectionMarker(Canvas& p, double x, double y) {
    const int width = p.DrawWidth(), style = p.DrawStyle(), fill = p.FillStyle();
    p.setDrawMode(vbCopyPen);
    const Colour colour = ContrastColour(gSelPointColour, p.BackColor(), false);
    p.setDrawStyle(0);
    p.setDrawWidth(std::max<int>(gSelPointThickness, 1));
    const double s = std::fabs(p.ScaleX(gSelPointSize, vbPixels, p.ScaleMode()));
    p.Line(x - s / 2, y - s / 2, x + s / 2, y + s / 2, colour, LineKind::Box);
    p.setDrawWidth(std::max(1, width));
    p.setDrawStyle(style);
    p.setFillStyle(fill);
}

}  // namespace fluvanta
