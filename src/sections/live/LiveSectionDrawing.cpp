// The live section's picture: the grid, the models' ground lines and
// feature-line crossings, the end markers, the crossing markers and labels
// (DrawSection), then every pipe cut as it stands in its trench
// (DrawSectionPipes), and the view window's full view, pan and zoom.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/document/DocumentState.h"
#include "common/drawing/DrawingHelpers.h"
#include "common/drawing/DrawingTarget.h"
#include "common/drawing/PictureScaling.h"
#include "common/drawing/TextBlocks.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/LineCrossings.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "sections/live/LiveSectionWindow.h"
#include "sections/long/GridLines.h"

namespace fluvanta::sections {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMissing = -999;
constexpr Colour kRed = 0xFF, kBlue = 0xFF0000, kBlack = 0;

ground::KyrBackgroundModel* ModelAt(std::int32_t m) {
    if (m < 1 || m > ground::gModelCount) return nullptr;
    const auto i = static_cast<std::size_t>(m);
    return i < ground::gBackgroundModels.size() ? ground::gBackgroundModels[i].get() : nullptr;
}

// Puts the picture's pen and fill back at the end of a drawing.
class PenScope {
public:
    explicit PenScope(Canvas& c)
        : c_(c), width_(c.DrawWidth()), style_(c.FillStyle()), fill_(c.FillColor()), fore_(c.ForeColor()) {}
    ~PenScope() {
        c_.setDrawWidth(width_);
        c_.setFillStyle(style_);
        c_.setFillColor(fill_);
        c_.setForeColor(fore_);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    Canvas& c_;
    int width_, style_;
    Colour fill_, fore_;
};

// Whether the one crossing of a curved pipe's edge line with the section lies
// nearer the centre line's crossing being drawn (the second when `again`)
// than its other one; true when the centre line is cut only once.
bool EdgeNearerThisCrossing(const SectionPipe& pipe, double sE, double sN, double bearing, double length, bool again,
                            const ground::LineCrossing& edge) {
    double upE = 0, upN = 0, dnE = 0, dnN = 0, r = 0;
    pipe.ReturnLine(5, upE, upN, dnE, dnN, r);
    ground::LineCrossing c1, c2;
    const int m = ground::IntersectLineWithArc(sE, sN, bearing, length, upE, upN, pipe.pipeEntryBrg(),
                                               std::fabs(r) * pipe.pipeInternalAng(), pipe.pipeCenterX(),
                                               pipe.pipeCenterY(), r, c1, c2);
    if (m < 2) return true;
    const ground::LineCrossing& here = again ? c2 : c1;
    const ground::LineCrossing& other = again ? c1 : c2;
    return Distance(edge.E, edge.N, here.E, here.N) <= Distance(edge.E, edge.N, other.E, other.N);
}

// Whether the section comes to a curved pipe from the pipe's left (seen from
// its up end towards its down end) where it cuts the centre line at
// (crossE, crossN), so meeting the left edge first. Judged against the
// pipe's direction there, a quarter turn on from the bearing out of the
// centre (clockwise round it for a positive radius), so that each crossing
// of a pipe cut twice takes its own side.
bool SectionComesFromTheLeftOfArc(const SectionPipe& pipe, double crossE, double crossN, double bearing) {
    double outward = 0, r = 0;
    Join(pipe.pipeCenterX(), pipe.pipeCenterY(), crossE, crossN, outward, r);
    const double along = pipe.pipeArcRadius > 0 ? outward + kPi / 2 : outward - kPi / 2;
    double aheadE = 0, aheadN = 0, behindE = 0, behindN = 0;
    Polar(crossE, crossN, along, 1, aheadE, aheadN);
    Polar(crossE, crossN, bearing + kPi, 1, behindE, behindN);
    return !FNRIGHTOF(crossE, crossN, aheadE, aheadN, behindE, behindN);
}

}  // namespace

void LiveSectionWindow::DrawSection(double minX, double maxX, double minY, double maxY, bool fit) {
    if (!view_) return;
    LiveSectionState& s = s_;
    Canvas& pic = view_->picture();
    modColour = s.gLastSectionModelColour;
    modColVisible = true;
    pic.Cls();
    cursorMarker.reset();

    // The horizontal scale of the window asked for: 1:n.
    const double widthMetres = pic.pixelWidth() * 25.4 / pic.device().dpiX / 1000;
    if (widthMetres > 0) ScaleLabel = Format(std::fabs(std::floor((minX - maxX) / widthMetres)), "0");
    const double e = exaggeration();

    if (fit && !s.gSectionKeepView) {
        double left = minX - (maxX - minX) / 20;
        double right = maxX + (maxX - left) / 20;
        double bottom = minY - (maxY - minY) / 5;
        double top = maxY + (maxY - bottom) / 5;
        if (bottom == top) {
            bottom -= 1;
            top += 1;
        }
        if (left == right) {
            left -= 1;
            right += 1;
        }
        FitPictureKeepingView(pic, left, right, bottom, top, 0);
    } else if (fit) {
        // A zoom band of no size (two clicks on one point), or levels
        // stretched past any number, leave the view as it was; the scale
        // told is then that of the view kept.
        FitPictureKeepingView(pic, minX, maxX, minY, maxY, 0);
        if (widthMetres > 0 && !(std::fabs(maxX - minX) > 0) && pic.ScaleMode() == vbUser)
            ScaleLabel = Format(std::fabs(std::floor(-pic.ScaleWidth() / widthMetres)), "0");
    }
    if (!s.hasContent()) return;

    std::int32_t points = s.gSectionChainageCount;
    for (std::int32_t m = 1; m <= s.gSectionModelsCut; ++m) points += s.gModelSec[static_cast<std::size_t>(m)].count;
    if (points > 1)
        DrawGridLines(pic, 1, true, 0, true, "m", 2, 0.0, 0.0, true, s.gSectionTextColour, e);

    PenScope pen(pic);
    // A thickness answered far past any pen is the widest pen, not a number
    // wrapped round.
    pic.setDrawWidth(MillimetresToPixels(LineThickness, pic.TwipsPerPixelX()));

    // The models' ground lines, later models over earlier ones.
    if (viewTicks[kBackgroundModel]) {
        for (std::int32_t m = 1; m <= s.gSectionModelsCut; ++m) {
            const ground::KyrBackgroundModel* model = ModelAt(m);
            if (!model || !model->ShowSection()) continue;
            const auto draw = [&](const SectionModelLine& line) {
                if (line.count < 2) return;
                std::vector<PointD> pts;
                pts.reserve(static_cast<std::size_t>(line.count));
                for (std::int32_t j = 1; j <= line.count; ++j)
                    pts.push_back({line.chainage[static_cast<std::size_t>(j)], line.plotLevel[static_cast<std::size_t>(j)]});
                pic.Polyline(pts, model->Colour());
            };
            draw(s.gModelSec[static_cast<std::size_t>(m)]);
            if (viewTicks[kLineIntersections]) draw(s.gModelLine[static_cast<std::size_t>(m)]);
        }
    }

    // The ends of the section: red at the start, blue at the end, as the
    // handles of the line on the plan.
    if (s.gSectionChainageCount >= 2) {
        const double r = std::fabs(pic.ScaleHeight()) / 50;
        pic.setFillStyle(0);
        pic.setFillColor(kRed);
        pic.Circle(pic.ScaleLeft() + r, s.gSectionLevelPlotted[1], r);
        pic.setFillColor(kBlue);
        pic.Circle(pic.ScaleLeft() + pic.ScaleWidth() - r,
                   s.gSectionLevelPlotted[static_cast<std::size_t>(s.gSectionChainageCount)], r);
        pic.setFillStyle(1);
    }

    // The crossings: a ring and the pipe's ID.
    if (viewTicks[kLineIntersections]) {
        if (s.gSectionTextSizeFactor == 0) s.gSectionTextSizeFactor = 100;
        pic.setForeColor(s.gSectionTextColour);
        pic.setFillStyle(1);
        for (std::int32_t i = 1; i <= s.gSectionCrossCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double h = std::fabs(pic.ScaleHeight()) / s.gSectionTextSizeFactor;
            const double x = s.gSectionCrossChainage[k], y = s.gSectionCrossPlotLevel[k];
            if (!s.gSectionShowPipeDetails) pic.Circle(x, y, h);
            if (viewTicks[kText]) {
                const double d = Distance(s.gSectionCrossChainage[k - 1], s.gSectionCrossPlotLevel[k - 1], x, y);
                // Labels of markers closer than a text height lean the other way.
                const double angle = static_cast<float>(h) > static_cast<float>(d) ? kPi / 4 : 7 * kPi / 4;
                if (!s.gSectionShowPipeDetails || s.crossings[k].kind == 2)
                    DrawTextBlock(&pic, x, y, s.crossings[k].label, h, angle);
            }
        }
    }
}

void LiveSectionWindow::DrawSectionPipes() {
    LiveSectionState& s = s_;
    if (!view_ || !s.gSectionShowPipeDetails || s.gSectionChainageCount <= 0) return;
    Canvas& pic = view_->picture();
    const double e = exaggeration();
    const double picLeft = pic.ScaleLeft(), picRight = pic.ScaleLeft() + pic.ScaleWidth();
    const double sE = s.gLastSectionStartEast, sN = s.gLastSectionStartNorth;
    double sectionBearing = 0, sectionLength = 0;
    Join(sE, sN, s.gLastSectionEndEast, s.gLastSectionEndNorth, sectionBearing, sectionLength);

    // The pipes already drawn (a curved pipe cut twice is listed twice and
    // takes its second crossing the second time). By list position, so that
    // two parallel pipes with the same ID stay apart.
    std::vector<std::int32_t> seen(s.gSectionPipes.size() + 1, 0);
    for (std::int32_t i = 1; i <= s.gSectionChainageCount; ++i) {
        const SectionCrossing& cross = s.crossings[static_cast<std::size_t>(i)];
        const std::int32_t index = cross.index;
        if (index < 1 || static_cast<std::size_t>(index) > s.gSectionPipes.size()) continue;
        const SectionPipe& pipe = s.gSectionPipes.pipe(static_cast<std::size_t>(index - 1));
        const bool again = seen[static_cast<std::size_t>(index)] > 0;
        ++seen[static_cast<std::size_t>(index)];
        if (cross.kind != 2) continue;

        double bedBottom = 0, bedTop = 0, surroundTop = 0;
        bool useWide = false;
        pipe.getPipeLayeringLevels(bedBottom, bedTop, surroundTop, useWide, again ? 2 : 1, gWideTrenchDepth);
        const double ch = s.gSectionChainage[static_cast<std::size_t>(i)];
        const double p = s.gSectionLevelPlotted[static_cast<std::size_t>(i)];

        for (int layer = 1; layer <= 3; ++layer) {
            const std::array<int, 2> lineNos = layer == 1 ? (useWide ? std::array<int, 2>{1, 9} : std::array<int, 2>{2, 8})
                                             : layer == 2 ? std::array<int, 2>{3, 7}
                                                          : std::array<int, 2>{4, 6};
            std::array<double, 2> PE{}, PN{}, Z{};
            int n = 0;
            double R = 0, upE = 0, upN = 0, dnE = 0, dnN = 0;
            for (int line : lineNos) {
                pipe.ReturnLine(line, upE, upN, dnE, dnN, R);
                if (R != 0) {
                    const double L = std::fabs(R) * pipe.pipeInternalAng();
                    ground::LineCrossing c1, c2;
                    const int m = ground::IntersectLineWithArc(sE, sN, sectionBearing, sectionLength, upE, upN,
                                                               pipe.pipeEntryBrg(), L, pipe.pipeCenterX(),
                                                               pipe.pipeCenterY(), R, c1, c2);
                    // On a pipe cut twice, an edge cut once (the section ends
                    // inside the trench at one crossing) belongs to the
                    // crossing it lies nearer; at the other it counts as not cut.
                    const bool edgeHere = m >= 2 || (m == 1 && EdgeNearerThisCrossing(pipe, sE, sN, sectionBearing,
                                                                                       sectionLength, again, c1));
                    if (edgeHere) {
                        const ground::LineCrossing& c = again && m >= 2 ? c2 : c1;
                        PE[static_cast<std::size_t>(n)] = c.E;
                        PN[static_cast<std::size_t>(n)] = c.N;
                        Z[static_cast<std::size_t>(n)] =
                            L > 0 ? pipe.upOutInvert - c.arcDistance / L * (pipe.upOutInvert - pipe.downInInvert)
                                  : pipe.upOutInvert;
                        ++n;
                    } else {
                        double cUpE = 0, cUpN = 0, cDnE = 0, cDnN = 0, cR = 0;
                        pipe.ReturnLine(5, cUpE, cUpN, cDnE, cDnN, cR);
                        const double cL = std::fabs(cR) * pipe.pipeInternalAng();
                        const int mc = ground::IntersectLineWithArc(sE, sN, sectionBearing, sectionLength, cUpE, cUpN,
                                                                    pipe.pipeEntryBrg(), cL, pipe.pipeCenterX(),
                                                                    pipe.pipeCenterY(), cR, c1, c2);
                        if (mc >= 1) {
                            const ground::LineCrossing& c = again && mc >= 2 ? c2 : c1;
                            PE[static_cast<std::size_t>(n)] = c.E;
                            PN[static_cast<std::size_t>(n)] = c.N;
                            Z[static_cast<std::size_t>(n)] = kMissing;
                            ++n;
                        }
                    }
                } else {
                    double x = 0, y = 0;
                    bool found = false;
                    IntersectBySlopes(upE, upN, dnE, dnN, sE, sN, s.gLastSectionEndEast, s.gLastSectionEndNorth, x, y,
                                      found);
                    if (found) {
                        PE[static_cast<std::size_t>(n)] = x;
                        PN[static_cast<std::size_t>(n)] = y;
                        InterpolateAlong(upE, upN, pipe.upOutInvert, dnE, dnN, pipe.downInInvert, x, y,
                                         Z[static_cast<std::size_t>(n)]);
                    } else {
                        // The edge is not cut (the section ends inside the
                        // trench): the centre line's crossing stands in.
                        double cUpE = 0, cUpN = 0, cDnE = 0, cDnN = 0, cR = 0;
                        pipe.ReturnLine(5, cUpE, cUpN, cDnE, cDnN, cR);
                        IntersectBySlopes(cUpE, cUpN, cDnE, cDnN, sE, sN, s.gLastSectionEndEast,
                                          s.gLastSectionEndNorth, x, y, found);
                        PE[static_cast<std::size_t>(n)] = x;
                        PN[static_cast<std::size_t>(n)] = y;
                        Z[static_cast<std::size_t>(n)] = kMissing;
                    }
                    ++n;
                }
            }
            // Both sides are needed to draw the layer.
            if (n < 2) continue;

            double c1 = 0, c2 = 0, zA = 0, zB = 0, bearing = sectionBearing;
            if (Z[0] != kMissing && Z[1] != kMissing) {
                c1 = Distance(sE, sN, PE[0], PN[0]);
                c2 = Distance(sE, sN, PE[1], PN[1]);
                zA = Z[0];
                zB = Z[1];
            } else {
                // One side is missing: set symmetric to the other about the
                // centre crossing.
                const double d = Distance(PE[0], PN[0], PE[1], PN[1]);
                const auto orientation = [&] {
                    if (R == 0) return !FNRIGHTOF(pipe.upEast, pipe.upNorth, pipe.downEast, pipe.downNorth, sE, sN);
                    return SectionComesFromTheLeftOfArc(pipe, cross.east, cross.north, sectionBearing);
                };
                const bool turned = orientation();
                if (turned) bearing -= kPi;
                if (Z[0] != kMissing) {
                    Polar(PE[1], PN[1], bearing + kPi, d, PE[1], PN[1]);
                    c1 = ch - d;
                    c2 = ch + d;
                    zA = Z[1];
                    zB = Z[0];
                } else {
                    Polar(PE[0], PN[0], bearing, d, PE[0], PN[0]);
                    c1 = ch + d;
                    c2 = ch - d;
                    zA = Z[0];
                    zB = Z[1];
                }
                if (turned) std::swap(zA, zB);
            }
            // Plotted levels; a missing side mirrors the other about the
            // centre crossing's invert.
            if (zA != kMissing && zB != kMissing) {
                zA *= e;
                zB *= e;
            } else if (zA != kMissing) {
                zB = 2 * p - zA * e;
                zA *= e;
            } else if (zB != kMissing) {
                zA = 2 * p - zB * e;
                zB *= e;
            } else {
                zA = zB = p;
            }
            const double bb = bedBottom * e, st = surroundTop * e;

            if (layer == 1) {
                // Bed and surround.
                DrawQuadrilateral(pic, c1, zA, c2, zB, c2, zB - (p - bb), c1, zA - (p - bb), kBlack);
                DrawQuadrilateral(pic, c1, st - p + zA, c2, st - p + zB, c2, zB, c1, zA, kBlack);
                // Trench sides up to the primary model's ground.
                const ground::KyrBackgroundModel* primary = ModelAt(ground::gPrimaryModel);
                if (viewTicks[kBackgroundModel] && primary && primary->ShowSection() &&
                    ground::gPrimaryModel <= s.gSectionModelsCut) {
                    const SectionModelLine& g = s.gModelSec[static_cast<std::size_t>(ground::gPrimaryModel)];
                    for (const double c : {c1, c2})
                        for (std::int32_t j = 2; j <= g.count; ++j) {
                            const auto k = static_cast<std::size_t>(j);
                            if (!(g.chainage[k - 1] <= c && c <= g.chainage[k])) continue;
                            double x = 0, y = 0;
                            bool found = false;
                            IntersectBySlopes(c, st, c, pic.ScaleTop(), g.chainage[k - 1], g.plotLevel[k - 1],
                                              g.chainage[k], g.plotLevel[k], x, y, found);
                            pic.Line(c, st, c, y);
                        }
                }
                continue;
            }
            // The wall and the bore: ellipses where the section cuts the
            // pipe at an angle, stretched across by the width of the cut.
            if (!(Distance(sE, sN, PE[0], PN[0]) > picLeft && Distance(sE, sN, PE[1], PN[1]) < picRight)) continue;
            if (c2 == c1) continue;
            const double r = layer == 2 ? pipe.pInternalRadius() + pipe.pWallWidth : pipe.pInternalRadius();
            if (r <= 0) continue;
            const double w = Distance(PE[0], PN[0], PE[1], PN[1]);
            const double stretch = std::fabs(w) * 0.5 / r;
            const double tilt = std::atan((zB - zA) / (c2 - c1));
            DrawRotatedEllipse(pic, 0, 2 * kPi, kPi / 16, stretch, e, tilt, r, ch, p + pipe.pInternalRadius() * e);
        }
    }
}

void LiveSectionWindow::RedrawSectionFull() {
    LiveSectionState& s = s_;
    s.gSectionViewMinX = s.gSectionFullMinX;
    s.gSectionViewMinY = s.gSectionFullMinY;
    s.gSectionViewMaxX = s.gSectionFullMaxX;
    s.gSectionViewMaxY = s.gSectionFullMaxY;
    DrawSection(s.gSectionFullMinX, s.gSectionFullMaxX, s.gSectionFullMinY, s.gSectionFullMaxY, true);
    DrawSectionPipes();
    pictureChanged();
}

void LiveSectionWindow::PanSectionView(double dx, double dy) {
    LiveSectionState& s = s_;
    s.gSectionViewMinX += dx;
    s.gSectionViewMaxX += dx;
    s.gSectionViewMinY += dy;
    s.gSectionViewMaxY += dy;
    s.gSectionKeepView = true;
    DrawSection(s.gSectionViewMinX, s.gSectionViewMaxX, s.gSectionViewMinY, s.gSectionViewMaxY, true);
    DrawSectionPipes();
    s.gSectionKeepView = false;
    pictureChanged();
}

void LiveSectionWindow::ZoomSectionView(double minX, double maxX, double minY, double maxY) {
    LiveSectionState& s = s_;
    s.gSectionViewMinX = minX;
    s.gSectionViewMaxX = maxX;
    s.gSectionViewMinY = minY;
    s.gSectionViewMaxY = maxY;
    s.gSectionKeepView = true;
    DrawSection(minX, maxX, minY, maxY, true);
    DrawSectionPipes();
    s.gSectionKeepView = false;
    pictureChanged();
}

}  // namespace fluvanta::sections
