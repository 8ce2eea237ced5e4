#include "reports/manholes/ManholeDrawings.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/document/DocumentState.h"
#include "common/drawing/DrawingHelpers.h"
#include "common/printing/PrintingState.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "reports/manholes/ElevationStack.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/RockerStub.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::reports {

namespace {

constexpr Colour kBlackManholeDrawings = RGB(0, 0, 0);
constexpr Colour kWhiteManholeDrawings = RGB(255, 255, 255);
constexpr Colour kMidGrey = RGB(128, 128, 128);
constexpr Colour kLightGrey = RGB(192, 192, 192);
constexpr Colour kBlue = RGB(0, 0, 255);
constexpr Colour kMagentaManholeDrawings = RGB(255, 0, 255);

void HeadingFont(Canvas& t, double previewScaleY) {
    if (!gReportFontNames[1].empty()) t.setFontName(gReportFontNames[1]);
    if (gReportFontSizes[1] > 0) t.setFontSize(gReportFontSizes[1] * previewScaleY);
    t.setFontBold(gReportFontBold[1]);
    t.setFontItalic(gReportFontItalic[1]);
}

void ReportFont(Canvas& t, double previewScaleY, bool bold) {
    if (!gReportFontNames[2].empty()) t.setFontName(gReportFontNames[2]);
    if (gReportFontSizes[2] > 0) t.setFontSize(gReportFontSizes[2] * previewScaleY);
    t.setFontBold(bold);
    t.setFontItalic(gReportFontItalic[2]);
}

void TextAtManholeDrawings(Canvas& t, double x, double y, const std::string& s) {
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(s, false);
}

}  // namespace

double PlanRotation(const ManholePage& page) {
    // The page's frame is turned exactly when an outgoing pipe with a plan
    // direction set it (an outlet due north leaves outletAngle 0). One whose
    // far end stands on the node (its far node missing, or at the same place)
    // turned nothing: the plan and compass stay north up with the far ends.
    bool turned = page.outletAngle != 0;
    for (std::size_t i = 1; i < page.pagePipes.size() && !turned && page.pageNode; ++i) {
        const ManholePipeInfo& p = page.pagePipes[i];
        if (!IsOutgoingPipe(p.direction) || IsPlaceholderOutlet(p.direction)) continue;
        double b = 0, d = 0;
        Join(page.pageNode->Easting, page.pageNode->Northing, p.farEasting, p.farNorthing, b, d);
        turned = d != 0;
    }
    return turned ? -(kPagePi + page.outletAngle) : 0;
}

void DrawManholePlan(Canvas& t, const ManholePage& page, const PageArea& area, const PageArea& list, double scale,
                     bool showComponents, bool toPrinter, double previewScaleY, double& coverE, double& coverN,
                     const Grid* worksheets) {
    if (!page.pageNode) return;
    const ManholeDetails& node = *page.pageNode;
    const double cx = area.centreX, cy = area.centreY;
    auto px = [&](double e) { return cx + (e - node.Easting) * scale; };
    auto py = [&](double n) { return cy - (n - node.Northing) * scale; };
    t.setDrawWidth(toPrinter ? 3 : 1);
    t.setDrawStyle(0);

    // The chamber: its wall cross-hatched in the manhole's colour between the
    // outer and the inner face.
    const double half = node.mhLength / 2;
    const double wall = node.mhWallWidth;
    double outerR = half + wall;
    const Colour chamberColour = static_cast<Colour>(node.mhColor);
    if (node.mhWidth <= 0) {
        t.setFillStyle(7);
        t.setFillColor(chamberColour);
        t.Circle(cx, cy, (half + wall) * scale, chamberColour);
        t.setFillStyle(0);
        t.setFillColor(kWhiteManholeDrawings);
        t.Circle(cx, cy, half * scale, chamberColour);
    } else {
        // A rectangular chamber turned by its rotation in the page's frame.
        const double turn = node.mhRotation + (page.outletAngle != 0 ? 3.14159265358979 + page.outletAngle : 0);
        auto corners = [&](double l, double w) {
            std::vector<PointD> pts;
            const double hx[] = {-l / 2, l / 2, l / 2, -l / 2};
            const double hy[] = {-w / 2, -w / 2, w / 2, w / 2};
            for (int i = 0; i < 4; ++i) {
                double e = 0, n = 0;
                ROTATEXYCLOCKWISEAROUNDAB(node.Easting + hy[i], node.Northing + hx[i], turn, node.Easting,
                                          node.Northing, e, n);
                pts.push_back({px(e), py(n)});
            }
            return pts;
        };
        t.setFillStyle(7);
        t.setFillColor(chamberColour);
        t.Polygon(corners(node.mhLength + 2 * wall, node.mhWidth + 2 * wall));
        t.setFillStyle(0);
        t.setFillColor(kWhiteManholeDrawings);
        t.Polygon(corners(node.mhLength, node.mhWidth));
        outerR = std::max(node.mhLength, node.mhWidth) / 2 + wall;
    }
    t.setFillStyle(1);

    // The cover against the wall on its bearing.
    {
        const double coverTurn =
            page.outletAngle != 0 || PlanRotation(page) != 0 ? 3.14159265358979 + page.outletAngle : 0;
        if (const std::optional<CoverOutline> cover = PlaceCover(node, coverTurn)) {
            t.setFillStyle(1);
            if (cover->circle) {
                t.Circle(px(cover->centreE), py(cover->centreN), cover->radius * scale, kBlackManholeDrawings);
            } else {
                for (int k = 0; k < 4; ++k) {
                    const PointD& a = cover->corners[static_cast<std::size_t>(k)];
                    const PointD& b = cover->corners[static_cast<std::size_t>((k + 1) % 4)];
                    t.Line(px(a.x), py(a.y), px(b.x), py(b.y), kBlackManholeDrawings);
                }
            }
            coverE = cover->centreE;
            coverN = cover->centreN;
        }
    }

    // The pipes: each one's stub and rocker where it leaves the wall, cut
    // back to the plan box, marked "T" (the outlet) or its number.
    const double turn = page.outletAngle != 0 || PlanRotation(page) != 0 ? 3.14159265358979 + page.outletAngle : 0;
    auto toPage = [&](double e, double n) {
        double te = e, tn = n;
        if (turn != 0) ROTATEXYCLOCKWISEAROUNDAB(e, n, turn, node.Easting, node.Northing, te, tn);
        return PointD{px(te), py(tn)};
    };
    struct Listed {
        std::string marker, text;
    };
    std::vector<Listed> outgoing, incoming;
    int inlets = 0;
    bool hasOutlet = false;
    for (std::size_t i = 1; i < page.pagePipes.size(); ++i) {
        const ManholePipeInfo& p = page.pagePipes[i];
        if (IsPlaceholderOutlet(p.direction)) continue;
        RockerStubPoints rs;
        bool have = false;
        bool outlined = true;
        if (worksheets && !p.pipeGuid.empty()) {
            RockerStubObject o;
            o.parentGrid = worksheets;
            o.fromNode = node.chamberName;
            o.pipeGuidref = p.pipeGuid;
            rs.blX = std::nan("");
            o.RockerStub_6points(rs);
            have = !std::isnan(rs.blX);
        }
        if (!have) {
            // No outline of its own (no GUID): the barrel from the wall, a
            // metre along the pipe's direction, never the previous pipe's.
            // A pipe whose far end stands on the node has no direction to be
            // drawn in: it is listed and numbered all the same, so that the
            // numbers stay those of the pipe table.
            double b = 0, d = 0;
            Join(node.Easting, node.Northing, p.farEasting, p.farNorthing, b, d);
            outlined = d != 0;
            b -= turn;  // back into the network's frame; turned again below
            const double hw = (GetPipeInternalDia(p.pipeType) / 2 + GetPipeWallWidth(p.pipeType));
            double we = 0, wn = 0;
            Polar(node.Easting, node.Northing, b, outerR, we, wn);
            Polar(we, wn, b - 1.5707963267949, hw, rs.blX, rs.blY);
            Polar(we, wn, b + 1.5707963267949, hw, rs.brX, rs.brY);
            rs.mlX = rs.blX, rs.mlY = rs.blY, rs.mrX = rs.brX, rs.mrY = rs.brY;
            Polar(rs.blX, rs.blY, b, 1, rs.flX, rs.flY);
            Polar(rs.brX, rs.brY, b, 1, rs.frX, rs.frY);
        }

        // The pipe's other end; a junction shows its main pipe's two ends.
        std::string other = p.farNodeId;
        if (IsJunctionID(other)) other = JunctionShortName(other);
        // Only the main outlet ("down") is "T" and "to"; the node's other
        // outgoing pipes are numbered and listed with the incoming pipes as
        // "from", each with its offset at this node.
        const bool out = IsOutgoingPipe(p.direction);
        std::string marker;
        if (p.direction == "down") {
            hasOutlet = true;
            marker = "T";
            outgoing.push_back({marker, "to " + other + "  (offset " + Format(p.upOffset, gNumberFormat) + ")"});
        } else {
            marker = CStrWhole(++inlets);
            incoming.push_back({marker, "from " + other + "  (offset " +
                                            Format(out ? p.upOffset : p.downOffset, gNumberFormat) + ")"});
        }
        if (!outlined) continue;
        PointD bl = toPage(rs.blX, rs.blY), ml = toPage(rs.mlX, rs.mlY), fl = toPage(rs.flX, rs.flY);
        PointD br = toPage(rs.brX, rs.brY), mr = toPage(rs.mrX, rs.mrY), fr = toPage(rs.frX, rs.frY);
        // Cut the far and middle points back to the plan box's edges.
        auto cut = [&](PointD& pt, const PointD& from, double ex1, double ey1, double ex2, double ey2, bool out) {
            if (!out) return;
            double x = pt.x, y = pt.y;
            INTERSECTTWOCOORDLINES(from.x, from.y, pt.x, pt.y, ex1, ey1, ex2, ey2, x, y);
            pt = {x, y};
        };
        const double L = area.left, R = area.right, T = area.top, B = area.bottom;
        const PointD blc = bl, brc = br;
        for (int edge = 0; edge < 4; ++edge) {
            const double ex1 = edge == 3 ? R : L, ey1 = edge == 1 ? B : T;
            const double ex2 = edge == 2 ? L : R, ey2 = edge == 0 ? T : B;
            auto outside = [&](const PointD& q) {
                return edge == 0 ? q.y < T : edge == 1 ? q.y > B : edge == 2 ? q.x < L : q.x > R;
            };
            cut(fl, blc, ex1, ey1, ex2, ey2, outside(fl));
            cut(fr, brc, ex1, ey1, ex2, ey2, outside(fr));
            cut(ml, blc, ex1, ey1, ex2, ey2, outside(ml));
            cut(mr, brc, ex1, ey1, ex2, ey2, outside(mr));
        }
        if (rs.stubLength + rs.rockLength == 0 || !showComponents) {
            t.setFillStyle(0);
            t.setFillColor(kWhiteManholeDrawings);
            t.Polygon({br, fr, fl, bl}, FillRule::Alternate, kBlackManholeDrawings);
        } else {
            t.setFillStyle(0);
            t.setFillColor(kMidGrey);
            t.Polygon({br, mr, ml, bl}, FillRule::Alternate, kMidGrey);
            t.setFillColor(RGB(200, 200, 200));
            t.Polygon({mr, fr, fl, ml}, FillRule::Alternate, RGB(200, 200, 200));
        }
        t.setFillStyle(1);

        HeadingFont(t, previewScaleY);
        t.setFontBold(true);
        const double tw = t.TextWidth(marker), th = t.TextHeight(marker);
        double mx = fr.x - tw * 0.5, my = fr.y;
        if (mx < L) mx = L;
        if (mx + tw > R) mx = R - tw;
        if (my < T) my = T;
        if (my + th > B) my = B - th;
        t.setFontTransparent(false);
        TextAtManholeDrawings(t, mx, my, marker);
        t.setFontTransparent(true);
    }

    // The list of the pipes, the rotation and cover texts beside the plan.
    ReportFont(t, previewScaleY, gReportFontBold[2]);
    const PageArea& box4 = list;
    const double rowX = box4.left + t.TextWidth("XXXXXXXX");
    const int n = static_cast<int>(page.pagePipes.size()) - 1;
    double rowY = box4.centreY - (std::nearbyint(n / 2.0) + 2) * t.TextHeight("X");
    for (const auto* group : {&outgoing, &incoming})
        for (const Listed& l : *group) {
            TextAtManholeDrawings(t, rowX, rowY, l.marker);
            TextAtManholeDrawings(t, rowX + t.TextWidth("XXXX"), rowY, l.text);
            rowY += t.TextHeight("X");
        }
    rowY += t.TextHeight("X");
    if (node.mhWidth > 0) {
        TextAtManholeDrawings(t, rowX, rowY, "Chamber rotation: N + " + Format(node.mhRotation * 57.29577951308238, gNumberFormat) + "\xb0");
        rowY += t.TextHeight("X");
    }
    TextAtManholeDrawings(t, rowX, rowY, "Cover position: N + " + Format(node.mhCoverPosn * 57.29577951308238, gNumberFormat) + "\xb0");
    rowY += t.TextHeight("X");

    if (hasOutlet) {
        // The flow arrow, pointing down the page as the outlet does.
        ReportFont(t, previewScaleY, true);
        const double x0 = box4.left, y0 = rowY;
        t.Line(x0, y0, x0 + t.TextWidth(" flow "), y0 + t.TextHeight(" flow "), kWhiteManholeDrawings, LineKind::FilledBox);
        TextAtManholeDrawings(t, x0, y0, " flow ");
        const double shaft = std::fabs(node.mhLength) * 0.33 * scale;
        const double barb = std::fabs(node.mhLength) * 0.1 * scale;
        const double sx = x0 + t.TextWidth("XX"), sy = y0 + t.TextHeight(" flow ");
        t.Line(sx, sy, sx, sy + shaft, kBlackManholeDrawings);
        // Barbs 0.2 radians either side of the shaft, above the tip.
        t.Line(sx + barb * std::sin(0.2), sy + shaft - barb * std::cos(0.2), sx, sy + shaft, kBlackManholeDrawings);
        t.Line(sx - barb * std::sin(0.2), sy + shaft - barb * std::cos(0.2), sx, sy + shaft, kBlackManholeDrawings);
    }
    ReportFont(t, previewScaleY, gReportFontBold[2]);
}

std::optional<CoverOutline> PlaceCover(const ManholeDetails& node, double turn) {
    if (node.mhLength <= 0.01) return std::nullopt;
    const bool circular = node.mhWidth <= 0;
    double cw = 0, cl = 0;
    std::string shape;
    if ((circular && !node.bld_coverType.empty()) || (!circular && node.bld_coverDepth > 0)) {
        GetCoverSize(node.bld_coverType, cw, cl, shape);
    } else {
        cl = gCoverDiameter;
        shape = "CIRCLE";
    }
    std::string lower = shape;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A cover with a width is a rectangle only when its shape says so; any
    // other shape is drawn as a triangle.
    const bool round = cw <= 0;
    const bool triangle = !round && lower != "rectangle";
    const double bearing = node.mhCoverPosn + turn;
    const double E = node.Easting, N = node.Northing;
    auto turned = [&](double e, double n, double angle) {
        double te = e, tn = n;
        ROTATEXYCLOCKWISEAROUNDAB(e, n, angle, E, N, te, tn);
        return PointD{te, tn};
    };
    CoverOutline out;
    if (circular) {
        if (round) {
            double pe = 0, pn = 0;
            Polar(E, N, 0, node.mhLength * 0.5 - cl * 0.5, pe, pn);
            const PointD p = turned(pe, pn, bearing);
            out.centreE = p.x, out.centreN = p.y, out.radius = cl * 0.5;
            return out;
        }
        // Its length along a chord, its width pointing inwards.
        const double sag = cl <= node.mhLength
                               ? node.mhLength / 2 - SafeSqrt(node.mhLength * node.mhLength / 4 - cl * cl / 4)
                               : node.mhLength / 2;
        const double inner = sag + cw;
        double me = 0, mn = 0, qe = 0, qn = 0;
        Polar(E, N, 0, node.mhLength * 0.5 - sag, me, mn);
        Polar(E, N, 0, node.mhLength * 0.5 - inner, qe, qn);
        PointD c[4];
        Polar(me, mn, -kPi15Digits / 2, cl * 0.5, c[0].x, c[0].y);
        Polar(me, mn, kPi15Digits / 2, cl * 0.5, c[1].x, c[1].y);
        if (triangle) {
            c[2] = c[3] = {qe, qn};
        } else {
            Polar(qe, qn, kPi15Digits / 2, cl * 0.5, c[2].x, c[2].y);
            Polar(qe, qn, -kPi15Digits / 2, cl * 0.5, c[3].x, c[3].y);
        }
        out.circle = false;
        for (int k = 0; k < 4; ++k) {
            out.corners[static_cast<std::size_t>(k)] = turned(c[k].x, c[k].y, bearing);
            out.centreE += out.corners[static_cast<std::size_t>(k)].x / 4;
            out.centreN += out.corners[static_cast<std::size_t>(k)].y / 4;
        }
        return out;
    }
    // A rectangular chamber: the cover against the side its bearing meets.
    const double rot = node.mhRotation + turn;
    const double hw = node.mhWidth * 0.5, hl = node.mhLength * 0.5;
    const PointD k[5] = {{}, turned(E - hw, N + hl, rot), turned(E + hw, N + hl, rot), turned(E + hw, N - hl, rot),
                         turned(E - hw, N - hl, rot)};
    double qe = 0, qn = 0;
    Polar(E, N, bearing, 2 * node.mhLength, qe, qn);
    int side = 1;
    PointD cpt{E, N};
    double along = 0;
    bool found = false;
    for (int sd = 1; sd <= 4 && !found; ++sd) {
        const PointD& a = k[sd];
        const PointD& b = k[sd == 4 ? 1 : sd + 1];
        double x = 0, y = 0;
        if (INTERSECTTWOCOORDLINES(a.x, a.y, b.x, b.y, E, N, qe, qn, x, y)) {
            side = sd;
            cpt = {x, y};
            along = Distance(a.x, a.y, x, y);
            found = true;
        }
    }
    const PointD& start = k[side];
    const PointD& end = k[side == 4 ? 1 : side + 1];
    double b = 0, dist = 0;
    Join(start.x, start.y, end.x, end.y, b, dist);
    const bool across = side == 1 || side == 3;  // sides 1 and 3 run the width
    const double sideLength = across ? node.mhWidth : node.mhLength;
    bool fits = false;
    if (round) fits = !(cl > node.mhWidth || cl > node.mhLength);
    else if (across) fits = !(cl > node.mhWidth || cw > node.mhLength);
    else fits = !(cl > node.mhLength || cw > node.mhWidth);
    // A cover that fits but would run past an end of its side is drawn
    // against the corner at that end.
    if (fits && cl / 2 > along) Polar(start.x, start.y, b, cl / 2, cpt.x, cpt.y);
    else if (fits && cl / 2 + along > sideLength) Polar(start.x, start.y, b, sideLength - cl / 2, cpt.x, cpt.y);
    if (round) {
        b += kPi15Digits / 2;
        if (b > 2 * kPi15Digits) b -= 2 * kPi15Digits;
        double pe = 0, pn = 0;
        Polar(cpt.x, cpt.y, b, cl * 0.5, pe, pn);
        out.centreE = pe, out.centreN = pn, out.radius = cl * 0.5;
        return out;
    }
    PointD c[4];
    Polar(cpt.x, cpt.y, b, cl * 0.5, c[0].x, c[0].y);
    Polar(cpt.x, cpt.y, b - kPi15Digits, cl * 0.5, c[3].x, c[3].y);
    b += kPi15Digits / 2;
    if (b > 2 * kPi15Digits) b -= 2 * kPi15Digits;
    if (triangle) {
        Polar(cpt.x, cpt.y, b, cw, c[1].x, c[1].y);
        c[2] = c[1];
    } else {
        Polar(c[0].x, c[0].y, b, cw, c[1].x, c[1].y);
        Polar(c[3].x, c[3].y, b, cw, c[2].x, c[2].y);
    }
    out.circle = false;
    for (int i = 0; i < 4; ++i) {
        out.corners[static_cast<std::size_t>(i)] = c[i];
        out.centreE += c[i].x / 4;
        out.centreN += c[i].y / 4;
    }
    return out;
}

ElevationSetup ElevationSetupOf(const ManholeDetails& node, bool useWidth) {
    ElevationSetup s;
    s.circularChamber = node.mhWidth <= 0;
    s.chamberSize = s.circularChamber ? node.mhLength : (useWidth ? node.mhWidth : node.mhLength);
    if (node.bld_coverType.empty()) {
        s.coverWidth = 0;
        s.coverLength = gCoverDiameter;
        s.coverShape = "CIRCLE";
    } else {
        GetCoverSize(node.bld_coverType, s.coverWidth, s.coverLength, s.coverShape);
    }
    s.hasShaftRings = BuildStringHasItems(node.bld_shaftString);
    s.hasChamberRings = BuildStringHasItems(node.bld_chamberString);
    s.landingLayout = BuildStringHasItems(node.bld_landString);
    s.excavDepth = std::fabs(node.bld_distExcav) + std::fabs(node.outletLevel);
    s.shaftDiameter = gShaftDiameter;
    return s;
}

std::vector<MakeUpTableRow> MakeUpTableRows(const ManholeDetails& node, const std::vector<ManholeItemInfo>& items,
                                            const ElevationSetup& st) {
    auto F = [](double v) { return Format(v, gNumberFormat); };
    auto upper = [](const std::string& s) { return UCase(s); };
    auto lower = [](const std::string& s) { return LCase(s); };
    const std::string coverSize = upper(st.coverShape) == "CIRCLE"
                                      ? F(st.coverLength) + " dia"
                                      : F(st.coverWidth) + " (w) x " + F(st.coverLength) + " (l)";
    // A rectangular chamber's slabs and rings are its width by its length,
    // whichever of its sides the elevation shows.
    const std::string slabB =
        st.circularChamber ? F(node.mhLength) + " dia" : F(node.mhWidth) + "(w) x " + F(node.mhLength) + " (l)";
    const std::string slabA = st.hasShaftRings ? F(st.shaftDiameter) + " dia" : slabB;
    const std::string chamberSize = st.circularChamber
                                        ? F(st.chamberSize) + " dia"
                                        : F(node.mhWidth) + " (w) x " + F(node.mhLength) + " (l)";
    auto ringLines = [&](std::string_view list, bool shaft) {
        std::vector<std::string> out;
        for (const std::string& f : SplitFieldsList(list, ",", false, true)) {
            const std::size_t bar = f.find('|');
            if (bar == std::string::npos) continue;
            const std::string size = f.substr(0, bar);
            const std::string count = f.substr(bar + 1);
            if (std::nearbyint(Val(count)) <= 0) continue;
            out.push_back(count + " No.  " + F(Val(size)) +
                          (shaft ? " x " + F(st.shaftDiameter) + " dia" : " (h) x " + chamberSize));
        }
        return out;
    };
    const double invertLevel = node.coverLevel - node.outletLevel;
    const bool deep = st.excavDepth > 3.5;

    std::vector<MakeUpTableRow> rows;
    bool chamberDone = false, shaftDone = false;
    for (const ManholeItemInfo& it : items) {
        const std::string kind = lower(it.itemType);
        MakeUpTableRow r;
        r.anchorTwips = it.levelTopTwips;
        const std::string level = "level: " + F(it.levelTopMeters);
        if (kind == "cover") {
            r.title = "Cover";
            r.lines = {"level: " + F(node.coverLevel), "type: " + node.bld_coverType,
                       "1 No.  " + F(it.height) + " (h) x " + coverSize, ""};
        } else if (kind == "makeup") {
            r.title = "Make Up";
            r.lines = {"   " + F(node.bld_makeup) + " (h)", ""};
            r.boldFigures = node.bld_makeup <= 0;
        } else if (kind == "coverslab") {
            if (it.height == 0) continue;
            r.title = "Cover slab";
            r.lines = {level, "1 No.  " + F(it.height) + " (h) x " + slabA};
        } else if (kind == "shaft") {
            if (!st.hasShaftRings || shaftDone) continue;
            r.title = "Shaft";
            r.lines = {level};
            for (auto& l : ringLines(node.bld_shaftString, true)) r.lines.push_back(l);
            shaftDone = true;
        } else if (kind == "reduceslab") {
            if (!st.hasShaftRings) continue;
            r.title = "Reduce slab";
            r.lines = {level, "1 No.  " + F(it.height) + " x " + slabB};
        } else if (kind == "landslab") {
            chamberDone = false;
            r.title = "Land slab";
            // The depth of the slab's top below the cover.
            r.lines = {level + "   (depth: " + F(node.coverLevel - it.levelTopMeters) + ")",
                       "1 No.  " + F(it.height) + " (h) x " + chamberSize};
        } else if (kind == "chamber") {
            if (chamberDone) continue;
            if (st.landingLayout) {
                r.title = "Chamber " + CStrWhole(it.chamberSection);
                r.lines = {level};
                for (auto& l : ringLines(it.summaryString, false)) r.lines.push_back(l);
                r.keepsRowY = true;
            } else {
                if (!st.hasChamberRings) continue;
                r.title = "Chamber";
                r.lines = {level};
                for (auto& l : ringLines(node.bld_chamberString, false)) r.lines.push_back(l);
                if (!deep) r.lines.push_back("");
            }
            chamberDone = true;
        } else if (kind == "basefirstring") {
            r.title = "First Ring";
            std::string first = level;
            if (invertLevel == it.levelBottomMeters) first += "   (depth: " + F(node.outletLevel) + ")";
            r.lines = {first, "  " + F(it.height) + " (h)  from base",
                       "  " + F(it.levelTopMeters - invertLevel) + " (h)  from invert"};
            r.blankBefore = deep;
            r.ruleBelow = true;
        } else if (kind == "base") {
            MakeUpTableRow inv;
            inv.title = "Pipe Invert";
            inv.leader = false;
            inv.lines = {"level: " + F(invertLevel) + "   (depth: " + F(node.outletLevel) + ")", ""};
            rows.push_back(inv);
            r.title = "Base";
            // The base takes the chamber's own size: "dia" only for a round one.
            r.lines = {level, "1 No.  " + F(it.height) + " x " + chamberSize};
            if (!st.landingLayout && !deep) r.lines.push_back("");
            rows.push_back(r);
            MakeUpTableRow ex;
            ex.title = "Excavation";
            ex.anchorTwips = it.levelBottomTwips;
            ex.lines = {"level: " + F(node.coverLevel - st.excavDepth) + "   (depth: " + F(st.excavDepth) + ")"};
            rows.push_back(ex);
            continue;
        } else {
            if (it.height == 0) continue;
            r.title = it.itemType;
            r.lines = {level, "   " + F(it.height) + " (h)"};
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

ElevationFrame ElevationFrameOf(const ManholeDetails& node, double axisX, double scale, bool useWidth,
                                double tickWidth) {
    ElevationFrame f;
    f.axisX = axisX;
    f.hScale = scale;
    f.vScale = std::nearbyint(scale);
    const bool circular = node.mhWidth <= 0;
    f.chamberSize = circular ? node.mhLength : (useWidth ? node.mhWidth : node.mhLength);
    const double half = (f.chamberSize / 2 + node.mhWallWidth) * scale;
    f.wallLeftX = std::nearbyint(axisX - half);
    f.wallRightX = std::nearbyint(axisX + half);
    // A chamber narrower than the default cover is drawn as wide as the cover.
    const double defaultCover = circular ? gCoverDiameter : gCoverWidth;
    if (f.chamberSize + node.mhWallWidth < defaultCover) {
        f.wallLeftX = std::nearbyint(axisX - defaultCover / 2 * scale);
        f.wallRightX = std::nearbyint(axisX + defaultCover / 2 * scale);
    }
    f.tickFromX = f.wallRightX + tickWidth;
    f.tickToX = f.tickFromX + tickWidth;
    return f;
}

void DrawElevationComponents(Canvas& t, const ManholeDetails& node, const ElevationSetup& st, const ElevationFrame& f,
                             std::vector<ManholeItemInfo>& items) {
    const Colour outline = node.mhColor;
    auto box = [&](const ManholeItemInfo& it, double x1, double x2) {
        t.Line(x1, it.levelTopTwips, x2, it.levelBottomTwips, outline, LineKind::Box);
    };
    auto fill = [&](int style, Colour colour) {
        t.setFillStyle(style);
        t.setFillColor(colour);
    };
    auto ticks = [&](const ManholeItemInfo& it) {
        t.Line(f.tickFromX, it.levelTopTwips, f.tickToX, it.levelTopTwips, kBlue);
        t.Line(f.tickFromX, it.levelBottomTwips, f.tickToX, it.levelBottomTwips, kBlue);
    };
    // Under the plan's cover when it placed one, else from the left wall.
    auto shaftExtents = [&](double& left, double& right) {
        left = f.coverCentreE != 0
                   ? std::nearbyint((f.coverCentreE - node.Easting - gShaftDiameter / 2) * f.hScale + f.axisX)
                   : std::nearbyint(f.axisX - (f.chamberSize / 2 + node.mhWallWidth) * f.hScale);
        right = std::nearbyint(left + gShaftDiameter * f.hScale);
    };
    auto coverExtents = [&](double& left, double& right) {
        const double d = UCase(st.coverShape) == "CIRCLE" ? st.coverLength : st.coverWidth;
        left = f.coverCentreE != 0 ? std::nearbyint(f.axisX + (f.coverCentreE - node.Easting - d / 2) * f.hScale)
                                   : f.wallLeftX;
        right = std::nearbyint(d * f.hScale + left);
    };
    auto holdsBrick = [](const std::string& name) { return LCase(name).find("brick") != std::string::npos; };

    for (ManholeItemInfo& it : items) {
        const std::string& kind = it.itemType;
        double left = 0, right = 0;
        if (kind == "base") {
            const double ring = node.bld_baseFirstRing, depth = std::fabs(node.bld_baseDepth);
            if (ring >= 0) {
                fill(0, kLightGrey);
                box(it, f.wallLeftX, f.wallRightX);
            } else {
                fill(1, kWhiteManholeDrawings);
                box(it, f.wallLeftX, f.wallRightX);
                if (depth > std::fabs(ring)) {
                    // Solid below the ring that sits in the base.
                    fill(0, kLightGrey);
                    t.Line(f.wallLeftX, it.levelBottomTwips, f.wallRightX,
                           it.levelBottomTwips - (depth - std::fabs(ring)) * f.vScale, outline, LineKind::Box);
                }
            }
            fill(1, kWhiteManholeDrawings);
            ticks(it);
        } else if (kind == "reduceSlab" || kind == "landSlab") {
            fill(0, kLightGrey);
            box(it, f.wallLeftX, f.wallRightX);
            fill(1, kWhiteManholeDrawings);
            ticks(it);
        } else if (kind == "chamber") {
            fill(1, kWhiteManholeDrawings);
            box(it, f.wallLeftX, f.wallRightX);
        } else if (kind == "baseFirstRing") {
            fill(1, kWhiteManholeDrawings);
            ticks(it);
        } else if (kind == "shaft") {
            if (it.height > 0) {
                fill(1, kWhiteManholeDrawings);
                shaftExtents(left, right);
                box(it, left, right);
            }
        } else if (kind == "coverSlab") {
            fill(0, kLightGrey);
            if (st.hasShaftRings) {
                shaftExtents(left, right);
                box(it, left, right);
            } else {
                box(it, f.wallLeftX, f.wallRightX);
            }
            fill(1, kWhiteManholeDrawings);
            ticks(it);
        } else {
            coverExtents(left, right);
            if (kind == "cover") {
                fill(0, kMidGrey);
                box(it, left, right);
                fill(1, kWhiteManholeDrawings);
                ticks(it);
            } else if (holdsBrick(kind)) {
                fill(7, kMidGrey);
                box(it, left, right);
                fill(1, kWhiteManholeDrawings);
                ticks(it);
            } else if (kind == "makeUp") {
                fill(4, kMagentaManholeDrawings);
                if (st.hasShaftRings) {
                    shaftExtents(left, right);
                } else {
                    left = f.wallLeftX, right = f.wallRightX;
                }
                // Cut at the top of the drawing's box.
                if (it.levelTopTwips <= f.boxTop)
                    it.levelTopTwips = static_cast<std::int32_t>(std::nearbyint(f.boxTop));
                box(it, left, right);
            } else {
                fill(1, kWhiteManholeDrawings);
                box(it, left, right);
            }
        }
        fill(1, kWhiteManholeDrawings);
    }
}

TableColumns TableColumnsOf(const ElevationFrame& frame, const PageArea& drawingBox, const PageArea& tableBox,
                            double charWidth) {
    TableColumns c;
    c.leaderFromX = frame.tickToX;
    c.ruleJoinX = drawingBox.right;
    c.ruleFromX = c.ruleJoinX - charWidth;
    c.ruleToX = tableBox.right;
    c.textX = tableBox.left;
    return c;
}

std::vector<ManholeItemInfo> DrawManholeElevation(Canvas& t, const ManholePage& page, const PageArea& area,
                                                  const PageArea& tableBox, double scale, bool useWidth,
                                                  bool showIncoming, bool toPrinter, double previewScaleY,
                                                  double coverCentreE, double dashLength) {
    if (!page.pageNode || page.pageNode->mhLength <= 0) return {};
    const ManholeDetails& node = *page.pageNode;
    t.setDrawWidth(toPrinter ? 3 : 1);
    const std::int32_t v = RoundHalfEvenInt32Held(scale);
    const double axisX = area.centreX - t.TextWidth("WWW");
    ReportFont(t, previewScaleY, gReportFontBold[2]);
    TextAtManholeDrawings(t, area.left, area.top - t.TextHeight("X"), "(dimensions in meters)");
    const double centreY = (area.top + area.bottom) / 2;
    const std::int32_t top = RoundHalfEvenInt32Held(centreY - node.bld_Height / 2 * v);
    std::vector<ManholeItemInfo> items = BuildElevationStack(node, top, v);

    ElevationFrame frame = ElevationFrameOf(node, axisX, scale, useWidth, t.TextWidth("W"));
    frame.coverCentreE = coverCentreE;
    frame.boxTop = area.top;
    DrawElevationComponents(t, node, ElevationSetupOf(node, useWidth), frame, items);

    // The make-up table in its own box right of the drawing, each row tied
    // to its component by a blue leader from the tick column to the rule.
    const ElevationSetup setup = ElevationSetupOf(node, useWidth);
    const TableColumns cols = TableColumnsOf(frame, area, tableBox, t.TextWidth("W"));
    const double h = t.TextHeight("X");
    double y = tableBox.top - h;
    t.setFontBold(true);
    TextAtManholeDrawings(t, cols.textX, y, "Manhole type  ");
    t.setFontBold(gReportFontBold[2]);
    t.Print("  " + UCase(node.ID));
    y += 2 * h;
    t.setFontBold(true);
    const double indent = 12 * t.TextWidth("X");
    t.setFontBold(gReportFontBold[2]);
    t.setBkMode(1);
    for (const MakeUpTableRow& r : MakeUpTableRows(node, items, setup)) {
        double lineY = y + (r.blankBefore ? h : 0);
        auto rule = [&](double at) {
            t.Line(cols.ruleFromX, at, cols.ruleJoinX, at, kBlue);
            if (r.leader)
                DrawStyledLine(&t, toPrinter, cols.leaderFromX, r.anchorTwips, cols.ruleFromX, at, kBlue, 2,
                               dashLength);
            t.Line(cols.ruleJoinX, at, cols.ruleToX, at, kBlue);
        };
        if (!r.ruleBelow) rule(lineY);
        t.setFontBold(true);
        TextAtManholeDrawings(t, cols.textX, lineY, r.title);
        t.setFontBold(r.boldFigures || gReportFontBold[2]);
        for (const std::string& line : r.lines) {
            if (!line.empty()) TextAtManholeDrawings(t, cols.textX + indent, lineY, line);
            lineY += h;
        }
        if (r.lines.empty()) lineY += h;
        t.setFontBold(gReportFontBold[2]);
        if (r.ruleBelow) rule(lineY);
        y = lineY;
    }
    // The first ring's height marked dotted at the chamber's outer walls.
    for (const ManholeItemInfo& it : items) {
        if (it.itemType != "baseFirstRing" || it.levelTopTwips == it.levelBottomTwips) continue;
        for (const double x : {frame.wallLeftX, frame.wallRightX})
            DrawStyledLine(&t, toPrinter, x, it.levelBottomTwips, x, it.levelTopTwips, kMidGrey, 2, dashLength);
    }
    // The outlet in section in its channel, and the incoming pipes against
    // the wall on the side they come from, at their inverts.
    auto L = [](double x) { return std::nearbyint(x); };
    const double wallLeftX = frame.wallLeftX, wallRightX = frame.wallRightX;
    const double stackBottomY = top + node.bld_Height * v;
    const double invertY = stackBottomY - std::fabs(node.bld_distExcav) * v;
    std::string diaText = node.bld_outletDia;
    std::erase(diaText, '[');
    std::erase(diaText, ']');
    const double outletDia = Val(diaText);
    const ManholePipeInfo* down = nullptr;
    for (std::size_t i = 1; i < page.pagePipes.size() && !down; ++i)
        if (page.pagePipes[i].direction == "down") down = &page.pagePipes[i];
    // The channel's outline dotted: dashes of the dash length on paper (a
    // printer's wide pen draws no dotted style), the dotted style on a preview.
    auto channel = [&](double x, double r, double ys, double yc) {
        DrawStyledLine(&t, toPrinter, wallLeftX, ys, x - r, ys, kMidGrey, 2, dashLength);
        DrawStyledLine(&t, toPrinter, x + r, ys, wallRightX, ys, kMidGrey, 2, dashLength);
        DrawStyledLine(&t, toPrinter, x - r, ys, x - r, yc, kMidGrey, 2, dashLength);
        DrawStyledLine(&t, toPrinter, x + r, ys, x + r, yc, kMidGrey, 2, dashLength);
    };
    if (down) {
        t.setFillStyle(0);
        t.setFillColor(kMidGrey);
        const double x = L(down->upOffset * scale + axisX);
        const double y = L(invertY - outletDia / 2 * v);
        t.Circle(x, y, L((outletDia / 2 + down->wallWidth) * v), kMidGrey);
        t.setFillColor(kLightGrey);
        const double r = L(outletDia / 2 * v);
        t.Circle(x, y, r, kLightGrey);
        t.setFillStyle(1);
        t.setFillColor(kWhiteManholeDrawings);
        channel(x, r, invertY - 2 * r, invertY - r);
        if (node.bld_baseFirstRing != 0) {
            const double yb = L(stackBottomY - node.bld_baseDepth * v);
            const double yr = L(yb - node.bld_baseFirstRing * v);
            t.Line(wallLeftX, yb, wallLeftX, yr, kMidGrey);
            t.Line(wallRightX, yb, wallRightX, yr, kMidGrey);
        }
    } else {
        const double r = L(outletDia / 2 * v);
        const double yi = L(node.outletLevel * v);
        t.setFillStyle(1);
        t.Circle(axisX, L((node.outletLevel - outletDia / 2) * v + top), r, kMidGrey);
        channel(axisX, r, top + yi - 2 * r, top + yi - r);
        if (node.bld_baseFirstRing != 0) {
            const double excavDepth = std::fabs(node.bld_distExcav) + std::fabs(node.outletLevel);
            const double yB = (excavDepth - node.bld_baseDepth) * v + top;
            t.Line(wallLeftX, top + yi - 2 * r, wallLeftX, yB, kMidGrey);
            t.Line(wallRightX, top + yi - 2 * r, wallRightX, yB, kMidGrey);
        }
    }
    if (showIncoming) {
        const double w = t.TextWidth("W");
        for (std::size_t i = 1; i < page.pagePipes.size(); ++i) {
            const ManholePipeInfo& p = page.pagePipes[i];
            if (IsOutgoingPipe(p.direction)) continue;
            // Each pipe is drawn with its own type's sizes; a type the library
            // lacks, or a missing level, has nothing to draw (no size is
            // borrowed from an earlier pipe, nothing lands off the page).
            const PipeDetails* def = FindPipeDef(p.pipeType);
            if (!def || p.downInletLevel <= kMissingValue) continue;
            const double bore = def->pInternalDia, pipeWall = def->pWallWidth, outer = 2 * pipeWall + bore;
            double b = 0, d = 0;
            Join(node.Easting, node.Northing, p.farEasting, p.farNorthing, b, d);
            const bool east = b > 0 && b < 3.14159265358979;
            const double x1 = east ? wallRightX : wallLeftX;
            const double x2 = east ? L(wallRightX + w) : L(wallLeftX - w);
            const double yi = L((node.coverLevel - p.downInletLevel) * v + top);
            const double yt = L(yi - bore * v);
            const double yo = L((node.coverLevel - p.downInletLevel + pipeWall) * v + top);
            const double yot = L(yo - outer * v);
            if (yot < area.top - (area.bottom - area.top) || yo > area.bottom + (area.bottom - area.top)) continue;
            t.Line(x1, yt, x2, yi, kMidGrey, LineKind::Box);
            t.Line(x1, yot, x2, yo, kMidGrey, LineKind::Box);
        }
    }
    return items;
}

}  // namespace fluvanta::reports

namespace fluvanta::reports {

void DrawHalfArrow(Canvas& t, double x, double y, double length, double /*unused*/, double angle) {
    const Colour black = RGB(0, 0, 0);
    double sx = 0, sy = 0, hx = 0, hy = 0, cx = 0, cy = 0;
    if (angle == 0) {
        sx = x - length, sy = y, hx = x - 100, hy = y + 50, cx = x - 100, cy = y;
    } else if (angle == 1.570796326794895) {
        sx = x, sy = y + length, hx = x + 50, hy = y + 100, cx = x, cy = y + 100;
    } else if (angle == 3.14159265358979) {
        sx = x + length, sy = y, hx = x + 100, hy = y - 50, cx = x + 100, cy = y;
    } else if (angle == 4.712388980384685) {
        sx = x, sy = y - length, hx = x - 50, hy = y - 100, cx = x, cy = y - 100;
    } else {
        return;
    }
    t.Line(x, y, sx, sy, black);
    t.Line(x, y, hx, hy, black);
    t.Line(hx, hy, cx, cy, black);
}

}  // namespace fluvanta::reports
