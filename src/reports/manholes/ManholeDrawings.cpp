#include "reports/manholes/ManholeDrawings.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "app/document/DocumentState.h"
#include "common/printing/PrintingState.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "reports/manholes/ElevationStack.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/RockerStub.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::reports {

namespace {

constexpr Colour kBlack = RGB(0, 0, 0);
constexpr Colour kWhite = RGB(255, 255, 255);
constexpr Colour kMidGrey = RGB(128, 128, 128);
constexpr Colour kLightGrey = RGB(192, 192, 192);
constexpr Colour kBlue = RGB(0, 0, 255);

void ReportFont(Canvas& t, double previewScaleY, bool bold) {
    if (!gReportFontNames[2].empty()) t.setFontName(gReportFontNames[2]);
    if (gReportFontSizes[2] > 0) t.setFontSize(gReportFontSizes[2] * previewScaleY);
    t.setFontBold(bold);
    t.setFontItalic(gReportFontItalic[2]);
}

void TextAt(Canvas& t, double x, double y, const std::string& s) {
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(s, false);
}

// A filled box with a black outline.
void Box(Canvas& t, double x1, double y1, double x2, double y2, Colour fill) {
    t.Line(x1, y1, x2, y2, fill, LineKind::FilledBox);
    t.Line(x1, y1, x2, y2, kBlack, LineKind::Box);
}


}  // namespace

void DrawManholePlan(Canvas& t, const ManholePage& page, const PageArea& area, double scale, bool showComponents,
                     bool toPrinter, double previewScaleY, double& coverE, double& coverN, const Grid* worksheets) {
    if (!page.pageNode) return;
    const ManholeDetails& node = *page.pageNode;
    const double cx = area.centreX, cy = area.centreY;
    auto px = [&](double e) { return cx + (e - node.Easting) * scale; };
    auto py = [&](double n) { return cy - (n - node.Northing) * scale; };
    t.setDrawWidth(toPrinter ? 3 : 1);
    t.setDrawStyle(0);

    // The chamber: its wall hatched between the outer and the inner face.
    const double half = node.mhLength / 2;
    const double wall = node.mhWallWidth;
    double outerR = half + wall;
    if (node.mhWidth <= 0) {
        t.setFillStyle(5);
        t.setFillColor(kMidGrey);
        t.Circle(cx, cy, (half + wall) * scale, kBlack);
        t.setFillStyle(0);
        t.setFillColor(kWhite);
        t.Circle(cx, cy, half * scale, kBlack);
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
        t.setFillStyle(5);
        t.setFillColor(kMidGrey);
        t.Polygon(corners(node.mhLength + 2 * wall, node.mhWidth + 2 * wall));
        t.setFillStyle(0);
        t.setFillColor(kWhite);
        t.Polygon(corners(node.mhLength, node.mhWidth));
        outerR = std::max(node.mhLength, node.mhWidth) / 2 + wall;
    }
    t.setFillStyle(1);

    // The cover at the node's centre.
    double coverW = 0, coverL = gCoverDiameter;
    std::string shape;
    if (!node.bld_coverType.empty()) GetCoverSize(node.bld_coverType, coverW, coverL, shape);
    if (coverL > 0) t.Circle(cx, cy, coverL / 2 * scale, kBlue);
    coverE = node.Easting;
    coverN = node.Northing;

    // The pipes: stub and rocker outline from the outer wall, labelled.
    ReportFont(t, previewScaleY, true);
    int j = 0;
    for (std::size_t i = 1; i < page.pagePipes.size(); ++i) {
        const ManholePipeInfo& p = page.pagePipes[i];
        if (IsPlaceholderOutlet(p.direction)) continue;
        const std::string ref = p.direction == "down" ? std::string("T") : CStrWhole(++j);
        double b = 0, d = 0;
        Join(node.Easting, node.Northing, p.farEasting, p.farNorthing, b, d);
        if (d == 0) continue;  // no direction to draw it in
        double dia = p.internalDia;
        double pipeWall = p.wallWidth;
        if (dia <= 0) {
            dia = GetPipeInternalDia(p.pipeType);
            pipeWall = GetPipeWallWidth(p.pipeType);
        }
        const double width = std::max(dia + 2 * pipeWall, 0.1);
        bool outlined = false;
        if (showComponents && worksheets && !p.pipeGuid.empty()) {
            // The stub and rocker as the length rule places them, turned into
            // the page's frame with the far ends.
            RockerStubObject o;
            o.parentGrid = worksheets;
            o.fromNode = node.chamberName;
            o.pipeGuidref = p.pipeGuid;
            RockerStubPoints rs;
            o.RockerStub_6points(rs);
            const double turn = page.outletAngle != 0 || PlanRotation(page) != 0 ? 3.14159265358979 + page.outletAngle : 0;
            auto at = [&](double e, double n) {
                double te = e, tn = n;
                if (turn != 0) ROTATEXYCLOCKWISEAROUNDAB(e, n, turn, node.Easting, node.Northing, te, tn);
                return PointD{px(te), py(tn)};
            };
            const PointD bl = at(rs.blX, rs.blY), ml = at(rs.mlX, rs.mlY), fl = at(rs.flX, rs.flY);
            const PointD br = at(rs.brX, rs.brY), mr = at(rs.mrX, rs.mrY), fr = at(rs.frX, rs.frY);
            t.Polyline({bl, ml, mr, br, bl}, kBlack);
            t.Polyline({ml, fl, fr, mr}, kMidGrey);
            const double fe = (fl.x + fr.x) / 2, fn = (fl.y + fr.y) / 2;
            double le = 0, ln = 0;
            Polar(fe, -fn, b, 0.15 * scale, le, ln);
            const double tw = t.TextWidth(ref), th = t.TextHeight(ref);
            TextAt(t, le - tw / 2, -ln - th / 2, ref);
            outlined = true;
        }
        if (!outlined) {
        const double pieces = showComponents ? p.stubLength + p.rockerLength : 0;
        const double length = pieces > 0 ? pieces : 0.6;
        double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
        Polar(node.Easting, node.Northing, b, outerR, e1, n1);
        Polar(node.Easting, node.Northing, b, outerR + length, e2, n2);
        double ae = 0, an = 0, be = 0, bn = 0, ce = 0, cn = 0, de = 0, dn = 0;
        Polar(e1, n1, b + 1.5707963267949, width / 2, ae, an);
        Polar(e1, n1, b - 1.5707963267949, width / 2, be, bn);
        Polar(e2, n2, b + 1.5707963267949, width / 2, ce, cn);
        Polar(e2, n2, b - 1.5707963267949, width / 2, de, dn);
        t.Line(px(ae), py(an), px(ce), py(cn), kBlack);
        t.Line(px(be), py(bn), px(de), py(dn), kBlack);
        t.Line(px(ce), py(cn), px(de), py(dn), kBlack);
        if (showComponents && p.stubLength > 0 && p.rockerLength > 0) {
            // The joint between stub and rocker.
            double je = 0, jn = 0, ke = 0, kn = 0, me = 0, mn = 0;
            Polar(node.Easting, node.Northing, b, outerR + p.stubLength, je, jn);
            Polar(je, jn, b + 1.5707963267949, width / 2, ke, kn);
            Polar(je, jn, b - 1.5707963267949, width / 2, me, mn);
            t.Line(px(ke), py(kn), px(me), py(mn), kMidGrey);
        }
        double le = 0, ln = 0;
        Polar(node.Easting, node.Northing, b, outerR + length + 0.15, le, ln);
        const double tw = t.TextWidth(ref), th = t.TextHeight(ref);
        TextAt(t, px(le) - tw / 2, py(ln) - th / 2, ref);
        }
        if (p.direction == "down") {
            // The flow arrow along the outlet, pointing away from the chamber.
            double s1 = 0, s2 = 0, f1 = 0, f2 = 0;
            Polar(node.Easting, node.Northing, b, outerR * 0.3, s1, s2);
            Polar(node.Easting, node.Northing, b, outerR * 0.9, f1, f2);
            t.Line(px(s1), py(s2), px(f1), py(f2), kBlue);
            double h1 = 0, h2 = 0;
            Polar(f1, f2, b + 3.14159265358979 - 0.4, outerR * 0.2, h1, h2);
            t.Line(px(f1), py(f2), px(h1), py(h2), kBlue);
            Polar(f1, f2, b + 3.14159265358979 + 0.4, outerR * 0.2, h1, h2);
            t.Line(px(f1), py(f2), px(h1), py(h2), kBlue);
        }
    }
    ReportFont(t, previewScaleY, gReportFontBold[2]);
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
    auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    const std::string coverSize = upper(st.coverShape) == "CIRCLE"
                                      ? F(st.coverLength) + " dia"
                                      : F(st.coverWidth) + " (w) x " + F(st.coverLength) + " (l)";
    const std::string slabB =
        st.circularChamber ? F(node.mhLength) + " dia" : F(st.chamberSize) + "(w) x " + F(node.mhLength) + " (l)";
    const std::string slabA = st.hasShaftRings ? F(st.shaftDiameter) + " dia" : slabB;
    const std::string chamberSize = st.circularChamber
                                        ? F(st.chamberSize) + " dia"
                                        : F(st.chamberSize) + " (w) x " + F(node.mhLength) + " (l)";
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
            if (deep) r.lines.insert(r.lines.begin(), "");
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

std::vector<ManholeItemInfo> DrawManholeElevation(Canvas& t, const ManholePage& page, const PageArea& area,
                                                  double scale, bool useWidth, bool showIncoming, bool toPrinter,
                                                  double previewScaleY) {
    if (!page.pageNode || page.pageNode->mhLength <= 0) return {};
    const ManholeDetails& node = *page.pageNode;
    t.setDrawWidth(toPrinter ? 3 : 1);
    const auto v = static_cast<std::int32_t>(std::nearbyint(scale));
    const bool circular = node.mhWidth <= 0;
    const double chamberSize = circular ? node.mhLength : (useWidth ? node.mhWidth : node.mhLength);
    const double axisX = area.centreX - t.TextWidth("WWW");
    ReportFont(t, previewScaleY, gReportFontBold[2]);
    TextAt(t, area.left, area.top - t.TextHeight("X"), "(dimensions in meters)");
    const double centreY = (area.top + area.bottom) / 2;
    const auto top = static_cast<std::int32_t>(std::nearbyint(centreY - node.bld_Height / 2 * v));
    const std::vector<ManholeItemInfo> items = BuildElevationStack(node, top, v);

    const double chamberHalf = (chamberSize / 2 + node.mhWallWidth) * scale;
    const double shaftHalf = std::min(chamberHalf, 0.35 * scale + node.mhWallWidth * scale);
    for (const ManholeItemInfo& it : items) {
        if (it.levelTopTwips == it.levelBottomTwips) continue;
        const double y1 = std::min(it.levelTopTwips, it.levelBottomTwips);
        const double y2 = std::max(it.levelTopTwips, it.levelBottomTwips);
        double half = chamberHalf;
        Colour fill = kWhite;
        if (it.itemType == "shaft") half = shaftHalf;
        else if (it.itemType == "cover") { half = shaftHalf; fill = kMidGrey; }
        else if (it.itemType == "coverSlab" || it.itemType == "landSlab") fill = kLightGrey;
        else if (it.itemType == "reduceSlab") fill = kLightGrey;
        else if (it.itemType == "base" || it.itemType == "baseFirstRing") { half = chamberHalf + 0.1 * scale; fill = kLightGrey; }
        else if (it.itemType != "chamber") half = shaftHalf;
        Box(t, axisX - half, y1, axisX + half, y2, fill);
    }

    // The make-up table beside the drawing, each row tied to its component
    // by a blue leader.
    const ElevationSetup setup = ElevationSetupOf(node, useWidth);
    const double tableX = axisX + chamberHalf + 2 * t.TextWidth("W");
    const double dimX1 = axisX + chamberHalf + t.TextWidth("W");
    const double dimX2 = tableX - t.TextWidth("W") * 0.5;
    double y = area.top - t.TextHeight("X");
    t.setFontBold(true);
    TextAt(t, tableX, y, "Manhole type  ");
    t.setFontBold(gReportFontBold[2]);
    t.Print("  " + node.ID);
    y += 2 * t.TextHeight("X");
    t.setFontBold(true);
    const double indent = 12 * t.TextWidth("X");
    t.setFontBold(gReportFontBold[2]);
    const double rightEdge = std::max(area.right, tableX + indent + 20 * t.TextWidth("X"));
    for (const MakeUpTableRow& r : MakeUpTableRows(node, items, setup)) {
        const double rowY = y;
        double lineY = rowY;
        auto rule = [&](double at) {
            t.Line(dimX2, at, rightEdge, at, kBlue);
            if (r.leader) {
                t.setDrawStyle(2);
                t.Line(dimX1, r.anchorTwips, dimX2, at, kBlue);
                t.setDrawStyle(0);
            }
        };
        if (!r.ruleBelow) rule(rowY);
        t.setFontBold(true);
        TextAt(t, tableX, lineY, r.title);
        t.setFontBold(r.boldFigures || gReportFontBold[2]);
        for (const std::string& line : r.lines) {
            if (!line.empty()) TextAt(t, tableX + indent, lineY, line);
            lineY += t.TextHeight("X");
        }
        if (r.lines.empty()) lineY += t.TextHeight("X");
        t.setFontBold(gReportFontBold[2]);
        if (r.ruleBelow) rule(lineY);
        y = lineY;
    }
    const double invertLevel = node.coverLevel - std::fabs(node.outletLevel);

    // The outlet at its invert and the incoming pipes at theirs.
    const double invertY = top + std::fabs(node.outletLevel) * v;
    for (std::size_t i = 1; i < page.pagePipes.size(); ++i) {
        const ManholePipeInfo& p = page.pagePipes[i];
        const bool outlet = p.direction == "down";
        if (!outlet && !(showIncoming && p.direction == "up")) continue;
        const double dia = GetPipeInternalDia(p.pipeType);
        if (dia <= 0) continue;  // an unknown type has no size to draw
        double yInvert = invertY;
        if (!outlet) {
            if (p.downInletLevel <= kMissingValue) continue;  // a missing level has no place
            yInvert = invertY - (p.downInletLevel - invertLevel) * v;
            if (yInvert < area.top || yInvert > area.bottom) continue;
        }
        const double r = dia / 2 * scale;
        t.setFillStyle(1);
        t.Circle(axisX, yInvert - r, r, outlet ? kBlack : kMidGrey);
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
