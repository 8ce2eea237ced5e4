// Page set-up, plot window layout, drawing primitives, page header and
// title block of the paged long section.
#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "sections/long/LongsectionPlot.h"

namespace fluvanta::sections {

const std::array<const char*, kBandCount> kBandTitles = {
    "Node ID",     "Pipe Type", "Cover Level", "Invert Level", "Gradient %", "Gradient 1:",
    "FGL Surface", "FGL Level", "OGL Surface", "OGL Level",    "Chainage"};

namespace {
// No line is dashed by hand in more pieces than this. The dash interval is a
// length of chainage at the window's scale, so a window over hundreds of
// kilometres (a node left at 0, a coordinate typed with extra digits) gives
// pieces far finer than a printer's dot, and would take hours to lay; a line
// across a whole page in this many pieces already has them under a twip.
constexpr double kMaxDashPieces = 20000;

// Bands written turned through 90 degrees, 6.5 Report "X" widths tall.
bool TallBand(const std::string& t) {
    return t == "Chainage" || t == "OGL Level" || t == "FGL Level" || t == "Invert Level" || t == "Cover Level";
}
}  // namespace

void SetReportStyle(Canvas& c, int style, double factor) {
    if (style < 0 || style >= kReportStyleCount) return;
    if (!gReportFontNames[style].empty()) c.setFontName(gReportFontNames[style]);
    if (gReportFontSizes[style] > 0) c.setFontSize(gReportFontSizes[style]);
    c.setFontBold(gReportFontBold[style]);
    c.setFontItalic(gReportFontItalic[style]);
    const double size = c.FontSize() * factor;
    if (size > 0 && size <= 2048) c.setFontSize(size);
}

bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, const LsBox& box) {
    double ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0, t1 = 0, t2 = 0;
    if (!LINEINTERSECTSBOX(box.left, box.top, box.right, box.bottom, x1, y1, x2, y2, ox1, oy1, ox2, oy2, t1, t2))
        return false;
    x1 = ox1;
    y1 = oy1;
    x2 = ox2;
    y2 = oy2;
    return true;
}

// ---- life -----------------------------------------------------------------------

void LongsectionPlot::Init() {
    plotWindows.assign(2, LsPlotWindow{});
    logoInfo = {};
}

void LongsectionPlot::tearDown() {
    plotWindows.assign(1, LsPlotWindow{});
    logoInfo = {};
}

// ---- page set-up ------------------------------------------------------------------

void LongsectionPlot::SetPaperMargins(double totalWid, double totalHt, int orient, double margLeft,
                                      double margRight, double margTop, double margBottom,
                                      const std::string& paperName, Canvas* measure) {
    pageTotalWid = totalWid;
    pageTotalHt = totalHt;
    pageOrient = orient;
    pageMargLeft = margLeft;
    pageMargRight = margRight;
    pageMargTop = margTop;
    pageMargBottom = margBottom;
    pagePaperName = paperName;
    pageLeft = 0;
    pageTop = 0;
    if (measure) {
        pageRight = totalWid - 0.5 * measure->TextWidth("X");
        pageBottom = totalHt - 0.5 * std::fabs(measure->TextHeight("X"));
    } else {
        pageRight = totalWid;
        pageBottom = totalHt;
    }
}

void LongsectionPlot::SetDocScales(Canvas* preview) {
    if (!preview) return;
    const double sw = std::fabs(2 * pageMargLeft) + pageTotalWid;
    const double sh = std::fabs(2 * pageMargTop) + pageTotalHt;
    if (sw <= 0 || sh <= 0) return;
    preview->Scale(-pageMargLeft, -pageMargTop, -pageMargLeft + sw, -pageMargTop + sh);
    previewScaleX = preview->Width() / sw;
    previewScaleY = preview->Height() / sh;
}

void LongsectionPlot::SetBannerDetails(const std::string& fglName, const std::string& oglName,
                                       const std::string& projFile, const std::string& progOperator,
                                       const std::string& progProject, const std::string& drawingNumber,
                                       const std::string& horizScale, const std::string& vertScale,
                                       const std::string& drawingTitle, const std::string& clientLogoTop,
                                       const std::string& clientLogoBot, const std::string& userNote1,
                                       const std::string& userNote2) {
    bannerFglName = fglName;
    bannerOglName = oglName;
    bannerProjFile = projFile;
    bannerProgOperator = progOperator;
    bannerProgProject = progProject;
    bannerDrawingNumber = drawingNumber;
    bannerHorizScale = horizScale;
    bannerVertScale = vertScale;
    bannerDrawingTitle = drawingTitle;
    bannerClientLogoTop = clientLogoTop;
    bannerClientLogoBot = clientLogoBot;
    bannerUserNote1 = userNote1;
    bannerUserNote2 = userNote2;
    bannerDate = FormatDate(Today(), "ddddd");
}

void LongsectionPlot::SetLogoInfo(int idx, double top, double lft, double wid, double ht,
                                  const std::string& fileName) {
    if (idx < 1 || idx > 3) return;
    logoInfo[idx] = LsLogoInfo{lft, top, wid, ht, fileName};
}

void LongsectionPlot::SetPlotTitles(const std::string& hdrString, const std::string& delim) {
    if (hdrString.empty()) return;
    showNodeId = showPipeType = showCoverLevel = showInvertLevel = showChainage = showFglLevel = showFglSurface =
        showOglLevel = showOglSurface = showGradientPct = showGradientRatio = false;
    const std::string all = hdrString + delim;
    std::size_t from = 0;
    while (!delim.empty()) {
        const std::size_t at = all.find(delim, from);
        if (at == std::string::npos) break;
        const std::string piece = UCase(all.substr(from, at - from));
        from = at + delim.size();
        if (piece == "NODE") showNodeId = true;
        else if (piece == "PIPE TYPE") showPipeType = true;
        else if (piece == "COVER LEVEL") showCoverLevel = true;
        else if (piece == "INVERT LEVEL") showInvertLevel = true;
        else if (piece == "GRADIENT %") showGradientPct = true;
        else if (piece == "GRADIENT 1:") showGradientRatio = true;
        else if (piece == "FGL SURFACE") showFglSurface = true;
        else if (piece == "FGL CHAINAGE" || piece == "FGL LEVEL") showFglLevel = true;
        else if (piece == "OGL SURFACE") showOglSurface = true;
        else if (piece == "OGL CHAINAGE" || piece == "OGL LEVEL") showOglLevel = true;
        else if (piece == "CHAINAGE") showChainage = true;
    }
}

void LongsectionPlot::SetPageHeader() {
    headerLeft = pageLeft;
    headerRight = pageRight;
    headerTop = pageTop;
    headerBottom = pageTop + PageHeaderHeight();
}

void LongsectionPlot::SetPageBanner(Canvas& measure) {
    SetReportStyle(measure, rsHeading, 1.0);
    const double rounded = RoundHalfEven(measure.FontSize());
    if (rounded > 0) measure.setFontSize(rounded);
    const double TH = std::fabs(measure.TextHeight("X"));
    bannerLeft = pageLeft;
    bannerRight = pageRight;
    bannerBottom = pageBottom;
    bannerTop = bannerBottom - 7.75 * TH;
}

int LongsectionPlot::LongestBandTitle() const {
    int n = 0;
    auto take = [&](bool on, int len) {
        if (on) n = std::max(n, len);
    };
    take(showCoverLevel, 11);
    take(showFglLevel, 14);  // "FGL Level" may carry "(dip)"
    take(showFglSurface, 11);
    take(showGradientPct, 10);
    take(showGradientRatio, 11);
    take(showInvertLevel, 12);
    take(showChainage, 8);
    take(showNodeId, 7);
    take(showOglLevel, 14);
    take(showOglSurface, 11);
    take(showPipeType, 9);
    return n;
}

int LongsectionPlot::BandCount() const { return static_cast<int>(FillBandTitles().size()) - 1; }

std::vector<std::string> LongsectionPlot::FillBandTitles() const {
    const bool on[kBandCount] = {showNodeId,       showPipeType,   showCoverLevel, showInvertLevel,
                                 showGradientPct,  showGradientRatio, showFglSurface, showFglLevel,
                                 showOglSurface,   showOglLevel,   showChainage};
    std::vector<std::string> titles(1);
    for (int i = 0; i < kBandCount; ++i)
        if (on[i]) titles.emplace_back(kBandTitles[i]);
    return titles;
}

std::vector<double> LongsectionPlot::CalcBandTops(Canvas& target, const std::vector<std::string>& titles,
                                                  bool printing, int idx) const {
    const double factor = printing ? 1.0 : previewScaleY;
    SetReportStyle(target, rsHeading, factor);
    const double TH = std::fabs(target.TextHeight("X"));
    SetReportStyle(target, rsReport, factor);
    const double TW = target.TextWidth("X");
    std::vector<double> tops(titles.size(), 0.0);
    double bottom = plotWindows.at(static_cast<std::size_t>(idx)).plotBottom;
    for (std::size_t i = titles.size(); i-- > 1;) {
        tops[i] = bottom - (TallBand(titles[i]) ? 6.5 * TW : TH);
        bottom = tops[i];
    }
    return tops;
}

// ---- plot windows ---------------------------------------------------------------------

void LongsectionPlot::RenumberPlots2(int newval, Canvas& measure) {
    newval = std::clamp(newval, 1, 9);
    plotWindows.assign(static_cast<std::size_t>(newval) + 1, LsPlotWindow{});
    SetReportStyle(measure, rsHeading, 1.0);
    const double TH = std::fabs(measure.TextHeight("X"));
    const double h = (bannerTop - headerBottom - (newval + 1) * 0.5 * TH) / newval;
    for (int i = 1; i <= newval; ++i) {
        LsPlotWindow& w = plotWindows[i];
        w.plotLeft = pageLeft;
        w.plotRight = pageRight;
        w.plotTop = headerBottom + (i - 1) * h + i * 0.5 * TH;
        w.plotBottom = w.plotTop + h;
    }
    SetReportStyle(measure, rsReport, 1.0);
    const double TW = measure.TextWidth("X");
    double B = 0;
    for (bool on : {showCoverLevel, showFglLevel, showInvertLevel, showChainage, showOglLevel})
        if (on) B += 6.5 * TW;
    for (bool on : {showFglSurface, showGradientPct, showGradientRatio, showNodeId, showOglSurface, showPipeType})
        if (on) B += TH;
    for (int i = 1; i <= newval; ++i) {
        LsPlotWindow& w = plotWindows[i];
        w.subPlotRight = w.plotRight;
        w.subPlotTop = w.plotTop;
        // More bands than a window holds leave no profile, never one upside down.
        w.subPlotBottom = std::max(w.plotBottom - B, w.plotTop);
        w.subPlotLeft = w.plotLeft + (LongestBandTitle() + 2) * TW;
    }
}

void LongsectionPlot::GetSubPlotDimensions(int idx, double& left, double& bottom, double& right,
                                           double& top) const {
    const LsPlotWindow& w = plotWindows.at(static_cast<std::size_t>(idx));
    left = w.subPlotLeft;
    bottom = w.subPlotBottom;
    right = w.subPlotRight;
    top = w.subPlotTop;
}

void LongsectionPlot::FullPrint_FirstMinx(double& minx, double& maxx, const std::vector<double>& chNode,
                                          const std::vector<double>& lengths) {
    if (chNode.size() < 2 || lengths.size() < 2) return;
    const double span = maxx - minx;
    minx = chNode[1] - lengths[1];
    maxx = minx + span;
}

void LongsectionPlot::FullPrint_AdjustY(double minx, double maxx, double& miny, double& maxy,
                                        const std::vector<double>& chNode, const std::vector<double>& z,
                                        const std::vector<double>& depths) const {
    const double ve = vertEx_ > 0 ? vertEx_ : 1;
    const double span = maxy - miny;
    double c = (miny + maxy) / 2;
    double lowest = miny;
    // Only a chamber bottom under the window pulls the range down at the
    // end: a range the run itself moved stays where the run put it (pulled
    // back, a rising run never lifts the windows and a steep falling one
    // drops them past its covers).
    bool bottomUnder = false;
    const std::size_t n = std::min({chNode.size(), z.size(), depths.size()});
    for (std::size_t i = 1; i < n; ++i) {
        if (!(minx < chNode[i] && chNode[i] < maxx)) continue;
        const double bottom = z[i] - depths[i];
        if (z[i] < c) {
            miny = miny - std::fabs(z[i] - c) - 0.1;
            maxy = miny + span;
            c = (miny + maxy) / 2;
        }
        if (c < bottom) {
            miny = miny + depths[i] + 0.1;
            maxy = miny + span;
            c = (miny + maxy) / 2;
        }
        const double v = c - (c - bottom) * ve;
        if (v < miny && v < lowest) {
            lowest = v;
            bottomUnder = true;
        }
    }
    if (bottomUnder && lowest != miny) {
        miny = miny - std::fabs(miny - lowest) / ve;
        maxy = miny + span;
    }
}

// ---- drawing primitives --------------------------------------------------------------------

void LongsectionPlot::ClampToBox(double& x1, double& y1, double& x2, double& y2, double left, double right,
                                 double bottom, double top) {
    x1 = std::clamp(x1, left, std::max(left, right));
    x2 = std::clamp(x2, left, std::max(left, right));
    y1 = std::clamp(y1, top, std::max(top, bottom));
    y2 = std::clamp(y2, top, std::max(top, bottom));
}

void LongsectionPlot::DrawRectangleLines(Canvas* target, double x1, double y1, double x2, double y2,
                                         Colour colour) {
    if (!target) return;
    target->Line(x1, y1, x2, y1, colour);
    target->Line(x1, y1, x1, y2, colour);
    target->Line(x2, y2, x1, y2, colour);
    target->Line(x2, y2, x2, y1, colour);
}

void LongsectionPlot::PlotText(Canvas& target, bool show, bool rightAlign, bool rotate, const std::string& text,
                               double x, double /*y*/, int angle, bool toPrinter) const {
    if (!show) return;
    SetReportStyle(target, rsReport, toPrinter ? 1.0 : previewScaleY);
    if (rightAlign) target.setCurrentX(x - target.TextWidth(text));
    if (rotate) {
        DrawTextAtAngle(&target, target.CurrentX(), target.CurrentY(), text, angle, false, 1.0);
    } else {
        target.Print(text);
    }
}

void LongsectionPlot::PlotStyledLine(Canvas& target, bool handDashes, double x1, double y1, double x2, double y2,
                                     Colour colour, int style, double interval) {
    if (!handDashes) {
        const int saved = target.DrawStyle();
        target.setDrawStyle(style);
        target.Line(x1, y1, x2, y2, colour);
        target.setDrawStyle(saved);
        return;
    }
    const double length = std::hypot(x2 - x1, y2 - y1);
    std::vector<PointD> pts;
    pts.push_back({x1, y1});
    if (interval > 0 && length / interval > kMaxDashPieces) interval = length / kMaxDashPieces;
    if (interval > 0 && length > 0)
        for (double d = interval; d < length; d += interval)
            pts.push_back({x1 + (x2 - x1) * d / length, y1 + (y2 - y1) * d / length});
    pts.push_back({x2, y2});
    const int n = static_cast<int>(pts.size());
    for (int j = 1; j <= n - 1;) {
        target.Line(pts[j - 1].x, pts[j - 1].y, pts[j].x, pts[j].y, colour);
        bool skip = false;
        if (style == 1 || style == 2) skip = true;
        else if (style == 3) skip = j % 6 == 4 || j % 6 == 0;
        else if (style == 4) skip = j % 8 == 0 || j % 8 == 4 || j % 8 == 6;
        j += skip ? 2 : 1;
    }
}

void LongsectionPlot::drawDragBox10(Canvas& pic, bool both, double oX, double oY, double X1, double Y1, double X2,
                                    double Y2, Colour lnColor, bool sideBox) {
    const int saved = pic.DrawMode();
    pic.setDrawMode(vbNotXorPen);
    if (!sideBox) pic.Line(oX, oY, X1, Y1, lnColor, LineKind::Box);
    if (both) pic.Line(oX, oY, X2, Y2, lnColor, LineKind::Box);
    if (sideBox) {
        pic.Line(oX, oY, X1, oY, lnColor);
        pic.Line(oX, Y1, X1, Y1, lnColor);
        pic.Line(X1, oY, X1, Y1, lnColor);
    }
    pic.setDrawMode(saved);
}

// ---- page header and title block ----------------------------------------------------------

void LongsectionPlot::DrawHeader2(Canvas& target, bool /*printing*/,
                                  const std::shared_ptr<const Picture>& clientLogo) const {
    DrawRectangleLines(&target, headerLeft, headerTop, headerRight, headerBottom, 0);
    if (bannerClientLogoTop.empty() || !clientLogo || clientLogo->width <= 0) return;
    const LsLogoInfo& l = logoInfo[2];
    if (l.wid <= 0 || l.ht <= 0) return;
    target.PaintPicture(clientLogo, (headerLeft + headerRight) / 2 - l.wid / 2,
                        (headerTop + headerBottom) / 2 - l.ht / 2, l.wid, l.ht, true);
}

std::array<std::string, 5> LongsectionPlot::ContactFooter() const {
    const std::string street = "Fluvanta Drainage Software, Unit 4, Mill Lane";
    const std::string town = "Riverside Business Park, Kendal LA9 6PX";
    const std::string phone = "Tel: +44 1539 000 000   support@fluvanta.example";
    const std::string web = "www.fluvanta.example";
    if (pagePaperName == "A4" && pageOrient == 1) return {"", street, town, phone, web};
    return {"", "", street + ", " + town, phone + "   " + web, ""};
}

void LongsectionPlot::DrawBanner2(Canvas& target, bool printing, const std::string& hs, const std::string& vs,
                                  const std::shared_ptr<const Picture>& makerLogo,
                                  const std::shared_ptr<const Picture>& clientLogo) {
    bannerHorizScale = hs;
    bannerVertScale = vs;
    const double factor = printing ? 1.0 : previewScaleY;
    const double L = bannerLeft, R = bannerRight, T = bannerTop, B = bannerBottom;
    const double W = R - L, X1 = L + 0.365 * W, X2 = L + 0.7 * W, X3 = (X2 + R) / 2;
    struct M {
        double th, tw;
    };
    auto style = [&](int s) {
        SetReportStyle(target, s, factor);
        return M{std::fabs(target.TextHeight("X")), target.TextWidth("X")};
    };
    auto write = [&](double x, double y, const std::string& t) {
        target.setCurrentX(x);
        target.setCurrentY(y);
        target.Print(t, false);
    };

    DrawRectangleLines(&target, L, T, R, B, 0);

    // File lines, bottom up.
    const M cap = style(rsCaption);
    const double yN = B - 0.5 * cap.th, yO = yN - cap.th, yF = yO - cap.th;
    const double lx = L + cap.tw;
    const double vc = lx + target.TextWidth("Drains file: ");
    write(lx, yN - cap.th, "Drains file: ");
    write(vc, yN - cap.th, " " + bannerProjFile);
    write(lx, yO - cap.th, "OGL file: ");
    write(vc, yO - cap.th, " " + bannerOglName);
    write(lx, yF - cap.th, "FGL file: ");
    write(vc, yF - cap.th, " " + bannerFglName);

    // Notes, top down.
    double nextBottom = 0;
    for (int k = 1; k <= 2; ++k) {
        const M head = style(rsHeading);
        const double bk = k == 1 ? T + 1.5 * head.th : nextBottom + head.th;
        const std::string label = k == 1 ? "Note 1: " : "Note 2: ";
        write(lx, bk - head.th, label);
        const double vx = lx + target.TextWidth(label);
        const M rep = style(rsReport);
        const std::string& note = k == 1 ? bannerUserNote1 : bannerUserNote2;
        double y = bk - rep.th;
        if (vx + target.TextWidth(note) + rep.tw < X1) {
            write(vx, y, note);
            nextBottom = bk;
            continue;
        }
        const std::vector<std::string> parts = Split(note + " ", " ");
        std::vector<std::string> lines;
        if (parts.size() >= 4) {
            std::string line;
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                const std::string candidate = line + parts[i] + " ";
                if (vx + target.TextWidth(candidate) > X1) {
                    lines.push_back(line);
                    line = parts[i] + " ";
                } else {
                    line = candidate;
                }
            }
            lines.push_back(line);
        } else {
            const int n = std::max(1, static_cast<int>(RoundHalfEven((X1 - vx) / rep.tw)));
            for (std::size_t at = 0; at < note.size(); at += static_cast<std::size_t>(n))
                lines.push_back(note.substr(at, static_cast<std::size_t>(n)));
        }
        for (const std::string& l : lines) {
            write(vx, y, l);
            y += rep.th;
        }
        nextBottom = y;  // the top of the line after the last one
    }

    target.Line(X1, T, X1, B, 0);

    // Right block.
    const M head = style(rsHeading);
    target.Line(X2, T, X2, B, 0);
    const double y6 = B - 0.25 * head.th, y5 = y6 - head.th, y4 = y5 - 1.5 * head.th, y3 = y4 - 1.5 * head.th,
                 y2 = y3 - head.th, y1 = y2 - head.th;
    const double lxr = X2 + head.tw;
    const double colA = lxr + target.TextWidth("Project") + head.tw;
    const double colB = lxr + target.TextWidth("Operator") + head.tw;
    const double colV = X3 + target.TextWidth("Vscale") + head.tw;
    write(lxr, y1 - head.th, "Project");
    write(lxr, y2 - head.th, "Title");
    write(lxr, y3 - head.th, "Date");
    write(lxr, y4 - head.th, "Hscale");
    write(lxr, y5 - head.th, "Operator");
    write(lxr, y6 - head.th, "Drawing");
    write(X3, y4 - head.th, "Vscale");
    const M rep = style(rsReport);
    write(colA, y1 - rep.th, ": " + bannerProgProject);
    write(colA, y2 - rep.th, ": " + bannerDrawingTitle);
    write(colA, y3 - rep.th, ": " + bannerDate);
    write(colA, y4 - rep.th, ": " + bannerHorizScale);
    write(colB, y5 - rep.th, ": " + bannerProgOperator);
    write(colB, y6 - rep.th, ": " + bannerDrawingNumber);
    // The vertical scale as typed, read as a number; text that is no number
    // shows as 0 instead of ending the drawing.
    write(colV, y4 - rep.th, ": " + Format(RoundHalfEven(Val(bannerVertScale)), "0"));
    target.Line(X2, y3 + 0.25 * rep.th, R, y3 + 0.25 * rep.th, 0);
    target.Line(X2, y4 + 0.25 * rep.th, R, y4 + 0.25 * rep.th, 0);
    target.Line(X3 - rep.tw, y3 + 0.25 * rep.th, X3 - rep.tw, y4 + 0.25 * rep.th, 0);

    // Middle block.
    const M c2 = style(rsCaption);
    const double MW = logoInfo[1].wid, MH = logoInfo[1].ht;
    const double sepY = MH > 5 * c2.th ? B - 3 * c2.th - MH : B - 5 * c2.th;
    target.Line(X1, sepY, X2, sepY, 0);
    if (makerLogo && makerLogo->width > 0 && MW > 0 && MH > 0)
        target.PaintPicture(makerLogo, X1 + rep.tw, sepY + c2.th, MW, MH, true);
    const auto footer = ContactFooter();
    for (int i = 1; i <= 4; ++i) write(X1 + rep.tw + MW + rep.tw, sepY + (i - 0.5) * c2.th, footer[i]);

    style(rsHeading);
    if (bannerClientLogoBot.empty() || !clientLogo || clientLogo->width <= 0) return;
    const LsLogoInfo& l = logoInfo[3];
    if (l.wid <= 0 || l.ht <= 0) return;
    target.PaintPicture(clientLogo, (X1 + X2) / 2 - l.wid / 2, (T + sepY) / 2 - l.ht / 2, l.wid, l.ht, true);
}

}  // namespace fluvanta::sections
