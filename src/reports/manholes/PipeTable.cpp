#include "reports/manholes/PipeTable.h"

#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "reports/manholes/MakeUpBuild.h"

namespace fluvanta::reports {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308238;

const PipeDetails* FindTypeCaseBlind(std::string_view type) { return FindPipeDef(type); }

std::string UpperPipeTable(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
}  // namespace

std::optional<double> PipeAngleAtNode(const ManholePage& page, const ManholePipeInfo& pipe) {
    const ManholeDetails& node = *page.pageNode;
    const double e0 = node.Easting, n0 = node.Northing;
    double b = 0, dist = 0;
    Join(e0, n0, pipe.farEasting, pipe.farNorthing, b, dist);
    if (dist == 0) return std::nullopt;
    if (!IsOutgoingPipe(pipe.direction)) {
        // An inlet enters off the chamber's centre by its offset at this node.
        const double d = SafeSqrt(node.mhWidth * node.mhWidth + node.mhLength * node.mhLength);
        double pe = 0, pn = 0;
        Polar(e0, n0, b, d, pe, pn);
        double s1e = 0, s1n = 0, s2e = 0, s2n = 0;
        OffsetLineEnds(e0, n0, 0, pe, pn, pipe.downOffset, s1e, s1n, s2e, s2n);
        double moved = 0;
        Join(e0, n0, s2e, s2n, b, moved);
    }
    double a = b - kPi15Digits;
    if (a < 0) a += kTwoPi15Digits;
    return a * kDegreesPerRadian;
}

std::string PipeAngleText(const ManholePage& page, const ManholePipeInfo& pipe) {
    const std::optional<double> angle = PipeAngleAtNode(page, pipe);
    if (!angle) return {};
    const std::string text = Format(*angle, gNumberFormat);
    return Val(text) >= 360 ? Format(0.0, gNumberFormat) : text;
}

std::string GradientCellText(std::string_view gradient) {
    std::string out = std::string(gradient) + "  ";
    const std::size_t colon = gradient.find(':');
    if (colon == std::string_view::npos || gradient.find(':', colon + 1) != std::string_view::npos) return out;
    const double top = Val(gradient.substr(0, colon));
    const double bottom = Val(gradient.substr(colon + 1));
    if (bottom == 0) return out + "( %)";
    return out + "(" + Format(top / bottom * 100, "0.000") + "%)";
}

std::pair<std::string, std::string> TwoLineSplit(std::string_view text, double width,
                                                 const std::function<double(std::string_view)>& measure) {
    if (measure(text) <= width) return {std::string(text), {}};
    std::string lines[2];
    int line = 0;
    std::string buffer;
    for (char c : text) {
        if (measure(buffer + c + "X") <= width) {
            buffer += c;
            continue;
        }
        lines[line] = buffer;
        if (line == 1) return {lines[0], lines[1]};
        line = 1;
        buffer = std::string(1, c);
    }
    lines[line] = buffer;
    return {lines[0], lines[1]};
}

std::vector<PipeTableColumn> PipeTableColumns(const ManholePage& page) {
    std::vector<PipeTableColumn> out;
    if (!page.pageNode) return out;
    int j = 0;
    for (std::size_t i = 1; i < page.pagePipes.size(); ++i) {
        const ManholePipeInfo& p = page.pagePipes[i];
        if (IsPlaceholderOutlet(p.direction)) continue;
        PipeTableColumn c;
        double invert = 0;
        if (p.direction == "down") {
            c.column = 2;
            c.reference = "T";
            invert = p.upOutletLevel;
        } else {
            ++j;
            c.column = j + 2;
            c.reference = CStrWhole(j);
            // A further outgoing pipe leaves at its own outlet level.
            invert = IsOutgoingPipe(p.direction) ? p.upOutletLevel : p.downInletLevel;
        }
        if (const std::string angle = PipeAngleText(page, p); !angle.empty()) c.angle = angle + "\xb0";
        double dia = 0;
        if (const PipeDetails* def = FindTypeCaseBlind(p.pipeType)) {
            dia = def->pInternalDia;
            c.type = UpperPipeTable(def->ID);
            c.description = def->pClassType;
        }
        c.diameter = Format(dia, gNumberFormat);
        c.invert = Format(invert, gNumberFormat);
        c.length = Format(p.pipeLength, gNumberFormat);
        c.gradient = GradientCellText(p.gradientText);
        out.push_back(std::move(c));
    }
    return out;
}

double DrawPipeTable(Canvas& t, const ManholePage& page, double left, double right, double top, bool toPrinter,
                     double previewScaleY) {
    if (!page.pageNode) return left;
    const int n = static_cast<int>(page.pagePipes.size()) - 1;
    t.setDrawWidth(toPrinter ? 3 : 1);
    if (!gReportFontNames[2].empty()) t.setFontName(gReportFontNames[2]);
    if (gReportFontSizes[2] > 0) t.setFontSize(gReportFontSizes[2] * previewScaleY);
    t.setFontBold(true);
    t.setFontItalic(gReportFontItalic[2]);
    auto w = [&](std::string_view s) { return t.TextWidth(s); };

    const double width = w("XX") + 2.0 * n * w("Inlet XX") + w("Pipe LengthXX") + w("XX");
    const double tableLeft = (left + right) / 2 - width / 2;
    std::vector<double> colX(static_cast<std::size_t>(n) + 3);
    colX[1] = tableLeft + w("XX");
    colX[2] = colX[1] + w("Pipe LengthXX");
    for (int k = 1; k <= n; ++k) colX[static_cast<std::size_t>(k) + 2] = colX[static_cast<std::size_t>(k) + 1] + 2 * w("Inlet XX");

    std::array<double, 13> rowY{};
    rowY[1] = top;
    t.setCurrentY(top);
    t.setCurrentX(colX[2]);
    t.Print("Outlet", false);
    for (int k = 1; k <= n - 1; ++k) {
        t.setCurrentX(colX[static_cast<std::size_t>(k) + 2]);
        t.setCurrentY(top);
        t.Print("Inlet ", false);
    }
    rowY[2] = top + t.TextHeight("X");
    t.setFontBold(gReportFontBold[2]);
    for (int k = 3; k <= 12; ++k) rowY[static_cast<std::size_t>(k)] = rowY[static_cast<std::size_t>(k) - 1] + t.TextHeight("X");
    auto put = [&](double x, double y, const std::string& s) {
        if (s.empty()) return;
        t.setCurrentX(x);
        t.setCurrentY(y);
        t.Print(s, false);
    };
    for (int r = 2; r <= 11; ++r) put(colX[1], rowY[static_cast<std::size_t>(r)], kPipeTableLabels[static_cast<std::size_t>(r)]);

    const double cellWidth = n >= 1 ? colX[3] - colX[2] : 0;
    for (const PipeTableColumn& c : PipeTableColumns(page)) {
        const double x = colX[static_cast<std::size_t>(c.column)];
        put(x, rowY[2], c.reference);
        put(x, rowY[3], c.angle);
        put(x, rowY[4], c.diameter);
        const auto type = TwoLineSplit(c.type, cellWidth, w);
        put(x, rowY[5], type.first);
        put(x, rowY[6], type.second);
        const auto descr = TwoLineSplit(c.description, cellWidth, w);
        put(x, rowY[7], descr.first);
        put(x, rowY[8], descr.second);
        put(x, rowY[9], c.invert);
        put(x, rowY[10], c.length);
        put(x, rowY[11], c.gradient);
    }

    const Colour grey = RGB(128, 128, 128);
    const double rightEdge = colX[static_cast<std::size_t>(n) + 2];
    t.Line(tableLeft, rowY[1], tableLeft, rowY[12], grey);
    for (int k = 2; k <= n + 1; ++k)
        t.Line(colX[static_cast<std::size_t>(k)] - w("X"), rowY[1], colX[static_cast<std::size_t>(k)] - w("X"), rowY[12], grey);
    t.Line(rightEdge, rowY[1], rightEdge, rowY[12], grey);
    for (int k = 1; k <= 12; ++k) {
        if (k == 6 || k == 8) continue;
        t.Line(tableLeft, rowY[static_cast<std::size_t>(k)], rightEdge, rowY[static_cast<std::size_t>(k)], grey);
    }
    return tableLeft;
}

}  // namespace fluvanta::reports
