#include "reports/pipedetails/PipePageTables.h"

#include <cmath>

#include "common/document/DocumentState.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "network/library/DefinitionRecords.h"
#include "network/worksheets/PipeSegments.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "reports/pipedetails/PipeDataTable.h"

namespace fluvanta::reports {

namespace {

constexpr const char* kEightBlanks = "        ";
constexpr Colour kBlackPipePageTables = 0;

double TextH(const Canvas& c) { return std::abs(c.TextHeight("X")); }

}  // namespace

void DrawChamberTable(Canvas& c, const PipeDataTable& t, bool isUpper, bool draw, PageBox& a, double zoomY) {
    SetStyleFont(c, rsReport, zoomY);
    const double X = c.TextWidth("X"), H = TextH(c);
    const double n = static_cast<double>(t.rows.size());
    const double W = TableRowWidth(c, t.rows, t.widestRow, kEightBlanks);
    if (isUpper)
        a.y2 = a.y1 + H * (n + 0.5);
    else
        a.y1 = a.y2 - H * (n + 0.5);
    a.x2 = a.x1 + W + 2 * X;
    if (!draw) return;
    c.setCurrentY(a.y1 + H * 0.5);
    DrawTableRows(c, t.rows, 0, a.x1 + X, a.x1 + X + W, true);
    c.setFontBold(false);
    DrawBoxOutline(c, a.x1, a.y1, a.x2, a.y2);
}

void DrawPipeDataTableBox(Canvas& c, const PipeDataTable& t, double centreY, bool draw, bool radiusNotToScale,
                          PageBox& a, double zoomY) {
    if (t.rows.empty()) return;
    SetStyleFont(c, rsReport, zoomY);
    const double X = c.TextWidth("X"), H = TextH(c);
    const double n = static_cast<double>(t.rows.size());
    const double W = std::nearbyint(TableRowWidth(c, t.rows, t.widestRow, kEightBlanks));
    const double C = std::nearbyint(centreY);
    a.x2 = a.x1 + W + 2 * X;
    a.y1 = C - H * (n + 0.5) * 0.5;
    a.y2 = a.y1 + H * (n + 1);
    if (!draw) return;
    c.setCurrentY(a.y1 + H * 0.5);
    DrawTableRows(c, t.rows, 0, a.x1 + X, a.x1 + X + W);
    DrawBoxOutline(c, a.x1, a.y1, a.x2, a.y2);
    if (radiusNotToScale) {
        c.setFontBold(true);
        c.setFontItalic(true);
        c.setFontUnderline(false);
        c.setCurrentX(a.x1);
        c.setCurrentY(a.y1);
        c.Print("*Pipe radius is not drawn to scale.");
        c.setFontBold(gReportFontBold[rsReport]);
        c.setFontItalic(gReportFontItalic[rsReport]);
    }
}

void DrawLegendAndPlotScale(Canvas& c, const std::string& scaleText, bool curved, bool toPrinter, PageBox& a,
                            double zoomY) {
    c.setDrawWidth(toPrinter ? 3 : 1);
    SetStyleFont(c, rsReport, zoomY);
    const double X = c.TextWidth("X"), H = TextH(c);
    TableRows rows;
    std::size_t widest = 0;
    AddTableRow(rows, widest, "Legend", " ", false);
    AddTableRow(rows, widest, "Trench", "XXXXX ", false);
    widest = 1;
    std::size_t longest = 0;
    rows.emplace_back("Plot Scale", scaleText);
    FindWidestTableRow(longest, widest, 2, rows);
    const double W = TableRowWidth(c, rows, widest, "     ");
    a.x1 = a.x2 - W - 2 * X;
    a.midX = (a.x1 + a.x2) / 2;
    PrintCentred(c, a.midX, a.y1 + 0.5 * H, "Legend");
    a.y2 = c.CurrentY();
    const double y = c.CurrentY();
    c.setCurrentX(a.x1 + X);
    c.Print("Trench", false);
    const Colour trench = static_cast<Colour>(gTrenchColour);
    c.setFillColor(trench);
    c.setFillStyle(curved ? 2 : 4);
    const double x0 = a.x2 - c.TextWidth("XXXXX X");
    c.Line(x0, y + 0.1 * H, x0 + c.TextWidth("XXXXX"), y + 0.9 * H, trench, LineKind::Box);
    a.y2 = c.CurrentY();
    c.setFillColor(0);
    c.setFillStyle(1);
    const double y3 = c.CurrentY();
    c.setCurrentX(a.x1 + X);
    c.Print("Plot Scale", false);
    c.setCurrentX(a.x2 - c.TextWidth(scaleText + "X"));
    c.setCurrentY(y3);
    c.Print(scaleText);
    a.y2 = c.CurrentY();
    DrawBoxOutline(c, a.x1, a.y1, a.x2, a.y2);
}

void DrawInvertLevels10m(Canvas& c, const PipeDataTable& t, bool draw, PageBox& a, double zoomY) {
    SetStyleFont(c, rsReport, zoomY);
    const double X = c.TextWidth("X"), H = TextH(c);
    const double W = TableRowWidth(c, t.rows, t.widestRow, "XXXXX");
    a.y2 = a.y1 + H * (static_cast<double>(t.rows.size()) + 1);
    a.x1 = a.x2 - W - 2 * X;
    if (!draw || t.rows.empty()) return;
    PrintCentred(c, a.x1 + X + W / 2, a.y1 + 0.5 * H, t.rows[0].first);
    DrawTableRows(c, t.rows, 1, a.x1 + X, a.x1 + X + W);
    DrawBoxOutline(c, a.x1, a.y1, a.x2, a.y2);
}

void DrawConnectionsHeader(Canvas& c, PageBox& a, double zoomY) {
    SetStyleFont(c, rsReport, zoomY);
    const double X = c.TextWidth("X"), XX = c.TextWidth("XX"), D = c.TextWidth("Distance"), H = TextH(c);
    const double w = std::nearbyint(XX + 3 * D);
    a.x1 = a.x2 - w - 2 * X;
    a.midX = (a.x1 + a.x2) / 2;
    PrintCentred(c, a.midX, a.y1 + H * 0.5, "Connections");
    c.setCurrentX(a.x1 + X);
    c.Print("(distance from down node)");
    const double y = c.CurrentY();
    const auto rightAligned = [&](double right, const std::string& text) {
        c.setCurrentX(right - c.TextWidth(text));
        c.setCurrentY(y);
        c.Print(text);
    };
    rightAligned(a.x2 - XX, "Angle");
    rightAligned(a.x2 - XX - D, " Size ");
    rightAligned(a.x2 - XX - 2 * D, "Distance");
    a.y2 = c.CurrentY();
}

void DrawConnectionRow(Canvas& c, const JunctionDetails& j, PageBox& a) {
    const auto texts = ConnectionRow(j);
    const double D = std::nearbyint(c.TextWidth("Distance")), XX = c.TextWidth("XX");
    const double rights[3] = {a.x2 - XX - 2 * D, a.x2 - XX - D, a.x2 - XX};
    for (int k = 2; k >= 0; --k) {
        c.setCurrentY(a.y2);
        c.setCurrentX(rights[k] - c.TextWidth(texts[static_cast<std::size_t>(k)]));
        c.Print(texts[static_cast<std::size_t>(k)]);
    }
    a.y2 = c.CurrentY();
}

void DrawConnectionsFrame(Canvas& c, const PageBox& a) { DrawBoxOutline(c, a.x1, a.y1, a.x2, a.y2); }

void DrawJunctionConnections(Canvas& c, bool hasPipe, const std::vector<SingleJunctionSegment>& junctions,
                             bool draw, bool toPrinter, PageBox& a, double zoomY) {
    c.setFontTransparent(true);
    if (!hasPipe) return;
    c.setDrawWidth(toPrinter ? 3 : 1);
    SetStyleFont(c, rsReport, zoomY);
    const double TW = c.TextWidth("X"), TH = TextH(c);
    const std::string caption = "Name, [distance from down]";
    if (!draw) {
        a.x1 = a.x2 - 1.5 * c.TextWidth(caption);
        return;
    }
    const double x = a.x1 + 2 * TH, yTop = a.y1 + 2 * TH, yBottom = a.y2 - 2 * TH;
    c.Circle(x, yTop, TH);
    c.Circle(x, yBottom, TH);
    c.Line(x, yTop, x, yBottom);
    const auto at = [&](double px, double py, const std::string& text) {
        c.setCurrentX(px);
        c.setCurrentY(py);
        c.Print(text);
    };
    at(x + 5 * TW, a.y1 + 0.5 * TH, caption);
    at(x + 5 * TW, a.y1 + 1.5 * TH, "(Invert level), Size, Angle");
    const std::size_t J = junctions.size();
    if (J > 0) {
        const double s = RoundHalfEven((yBottom - yTop) / static_cast<double>(J + 1));
        std::vector<double> marks(J + 2);
        for (std::size_t k = 0; k < J + 2; ++k) marks[k] = RoundHalfEven(yTop + static_cast<double>(k) * s);
        c.setFillStyle(0);
        c.setFillColor(kBlackPipePageTables);
        for (std::size_t k = 1; k <= J; ++k) {
            c.Circle(x, marks[k], 0.5 * TW, kBlackPipePageTables);
            c.Line(x + TW, marks[k], x + 3 * TW, marks[k], kBlackPipePageTables);
        }
        c.setFillStyle(1);
        c.setFillColor(kBlackPipePageTables);
        for (std::size_t p = 1; p <= J; ++p) {
            static const JunctionDetails kNone{};
            const JunctionDetails& j = junctions[p - 1].virtualNode ? *junctions[p - 1].virtualNode : kNone;
            const auto row = ConnectionRow(j);
            at(x + 2 * TW, marks[p] - TH, j.juncNodeUpId + ", [" + row[0] + "]");
            at(x + 2 * TW, marks[p], "(" + Format(j.juncNodeVinlet, gNumberFormat) + "), " + row[1] + ", " + row[2]);
        }
    }
    const std::string nts = "(not to scale) ";
    at(a.x2 - c.TextWidth(nts), a.y2 - TH, nts);
}

void DrawFlowArrow(Canvas& c, const PageBox& F, bool toPrinter, double zoomY) {
    c.setDrawWidth(toPrinter ? 5 : 3);
    const double h = std::abs(F.y2 - F.y1);
    IgnoringErrors([&] {
        SetStyleFont(c, rsHeading, zoomY);
        c.setFontBold(true);
        c.setFontUnderline(true);
    });
    const double x = F.x1 + 0.9 * (F.x2 - F.x1);
    double textH = 0;
    IgnoringErrors([&] {
        textH = std::abs(c.TextHeight("flow"));
        PrintCentred(c, x, F.upperEndY, "flow");
    });
    IgnoringErrors([&] {
        c.setFontUnderline(false);
        c.setFontBold(gReportFontBold[rsHeading]);
    });
    const double yTip = F.upperEndY + 0.1 * h;
    IgnoringErrors([&] { c.Line(x, F.upperEndY + textH, x, yTip, kBlackPipePageTables); });
    for (const double turn : {-0.175, 0.175}) {
        IgnoringErrors([&] {
            double bx = 0, by = 0;
            Polar(x, yTip, turn, -0.025 * h, bx, by);
            c.Line(x, yTip, bx, by, kBlackPipePageTables);
        });
    }
    c.setDrawWidth(1);
}

}  // namespace fluvanta::reports
