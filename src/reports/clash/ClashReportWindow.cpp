#include "reports/clash/ClashReportWindow.h"
#include "common/Folders.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/IniSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/ReportGeometry.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "common/document/DocumentState.h"
#include "common/drawing/DrawingHelpers.h"
#include "common/drawing/DrawingTarget.h"
#include "common/display/PlanDisplayState.h"
#include "network/worksheets/PipeArcs.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "reports/clash/BackgroundClashes.h"
#include "reports/clash/ClashDetection.h"
#include "reports/framework/PageTables.h"
#include "reports/pipedetails/PipePageFigures.h"
#include "common/files/PathHelpers.h"
#include "network/support/SupportHelpers.h"
#include "ground/models/OpenBackgroundModel.h"

namespace fluvanta::reports {

namespace {

constexpr Colour kBlack = 0;
constexpr Colour kGrey = 0x808080;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kMagenta = 0xFF00FF;
constexpr Colour kPaperWhite = 0xFFFFFF;
constexpr Colour kGround = 0x2F6B8B;  // brown
constexpr double kMissing = -999.0;

bool Missing(double level) { return level == kMissing; }

std::string TypeOrBlank(std::string type) { return type.empty() ? std::string(kBlankClass) : type; }

void Frame(Canvas& t, const ClashPageBox& b, int width = 1) {
    t.setDrawWidth(width);
    t.Line(b.x1, b.y1, b.x2, b.y2, kBlack, LineKind::Box);
}

void TextAt(Canvas& t, double x, double y, const std::string& text) {
    t.setCurrentX(x);
    t.setCurrentY(y);
    t.Print(text);
}

// A table drawn in its box: in the page's font, or smaller when its rows
// (`leadLines` above them, half a line below) or its widest row (indented by
// "XX", one "X" clear of the right edge) would leave the box. The page's
// font size is kept for what follows.
void DrawFittedTable(Canvas& t, const ClashPageBox& box, const std::vector<std::pair<std::string, std::string>>& rows,
                     int widest, int blanks, double leadLines) {
    if (rows.empty()) return;
    const double size = t.FontSize();
    const auto& w = rows[static_cast<std::size_t>(widest)];
    const double width = t.TextWidth("XXX" + w.first + std::string(static_cast<std::size_t>(blanks), ' ') + w.second);
    const double height = (static_cast<double>(rows.size()) + leadLines + 0.5) * t.TextHeight("X");
    const double k = std::min({1.0, (box.x2 - box.x1) / std::max(width, 1.0), (box.y2 - box.y1) / std::max(height, 1.0)});
    if (k < 1) t.setFontSize(std::max(1.0, size * k));
    DrawTwoColumnTable(t, box.x1, box.y1, rows, widest, blanks, leadLines);
    t.setFontSize(size);
}


}  // namespace

std::string SectionScaleText(double plotScale) {
    return "Plot Scale  1 : " + std::to_string(static_cast<long long>(std::nearbyint(plotScale)));
}

double AutoSectionScale(double blockHeightTwips, double levelRange) {
    const double paper = blockHeightTwips / gTwipsPerUnit;
    if (!(levelRange >= 0) || !(paper > 0)) return 0;
    return (levelRange + 1) / paper;
}

double FixedPlotScale(const std::string& entry) {
    if (entry.size() < 3) return 0;
    return Val(entry.substr(2));
}

std::string LevelText(double level) { return Missing(level) ? "n/a" : Format(level, gNumberFormat); }

double PipeClearance(double invertA, double boreA, double wallA, double invertB, double boreB, double wallB) {
    const double centres = std::abs((invertA + boreA / 2) - (invertB + boreB / 2));
    return centres - (boreA / 2 + wallA) - (boreB / 2 + wallB);
}

double LevelAtCrossing(const ManholeDetails& up, const ManholeDetails& down, double upLevel, double downLevel,
                       double east, double north) {
    double r = kMissing;
    InterpolateLevel(upLevel, downLevel, up.Easting, up.Northing, down.Easting, down.Northing, east, north, r);
    return r;
}

namespace {
// The clash page is laid out for portrait sheets (the window offers no
// landscape): a landscape choice left by another report window turns back
// to portrait here rather than crowding the page's blocks.
ReportWindowTraits PortraitOnly(ReportWindowTraits traits) {
    traits.portraitOnly = true;
    return traits;
}
}  // namespace

ClashReportWindow::ClashReportWindow() : ClashReportWindow(ReportWindowTraits::Clash()) {}
ClashReportWindow::ClashReportWindow(ReportWindowTraits traits) : ReportWindow(PortraitOnly(std::move(traits))) {}

bool ClashReportWindow::PassesTypeExclusions(const ClashRow& row, int lastNodeColumn, bool secondIsPipe) const {
    if (!parentGrid) return true;
    const Grid& g = *parentGrid;
    for (int c = kClashPrimaryUp; c <= lastNodeColumn; ++c) {
        // A node no longer on the sheet has no type: "(blank)", never the
        // type of the node tested before it.
        double invert = 0;
        std::string type;
        if (!GetNodeInvertAndType(row.cell(c), g, invert, type)) type.clear();
        if (ListHoldsName(exclNodeTypes, TypeOrBlank(type))) return false;
    }
    for (int m = 0; m < (secondIsPipe ? 2 : 1); ++m) {
        const std::int32_t r = ClashMemberRow(g, m == 0 ? row.primaryGuid : row.secondGuid,
                                              m == 0 ? row.first(kClashRows) : row.second(kClashRows));
        if (r < 1) continue;
        std::string type;
        GetPipeRowType(g, r, type);
        if (ListHoldsName(exclPipeTypes, TypeOrBlank(type))) return false;
    }
    return true;
}

void ClashReportWindow::SetClashes(std::vector<ClashRow> rows) {
    seriesLVhid = std::move(rows);
    FillClashList();
}

void ClashReportWindow::FillClashList() {
    seriesLV.clear();
    for (const ClashRow& row : seriesLVhid) {
        if (!PassesTypeExclusions(row, kClashSecondDown, true)) continue;
        ClashRow copy = row;
        copy.cells[kClashNumber] = std::to_string(seriesLV.size() + 1);
        seriesLV.push_back(std::move(copy));
    }
    selected.assign(seriesLV.size(), false);
    currentRow = seriesLV.empty() ? 0 : 1;
    membersLoaded = false;
}

void ClashReportWindow::ExclusionChanged(ExclusionKind kind, int index, bool checked) {
    ExclusionList* list = nullptr;
    switch (kind) {
        case ExclusionKind::PipeClasses: list = &exclPipeClassesLV; break;
        case ExclusionKind::PipeTypes: list = &exclPipeTypesLV; break;
        case ExclusionKind::NodeClasses: list = &exclNodeClassesLV; break;
        case ExclusionKind::NodeTypes: list = &exclNodeTypesLV; break;
    }
    if (index < 0 || index >= static_cast<int>(list->entries.size())) return;
    auto& entry = list->entries[static_cast<std::size_t>(index)];
    entry.checked = checked;
    if (kind == ExclusionKind::PipeClasses) CheckPipeTypesOfClass(entry.text, checked);
    if (kind == ExclusionKind::NodeClasses) CheckNodeTypesOfClass(entry.text, checked);
    exclPipeClasses = GetCheckedPipeClasses();
    exclPipeTypes = GetCheckedPipeTypes();
    exclNodeClasses = GetCheckedNodeClasses();
    exclNodeTypes = GetCheckedNodeTypes();
    FillClashList();
}

void ClashReportWindow::ZoomMapExtents() {
    const double mx = (lockMaxX - lockMinX) * 0.05, my = (lockMaxY - lockMinY) * 0.05;
    mapMinX = lockMinX - mx;
    mapMinY = lockMinY - my;
    mapMaxX = lockMaxX + mx;
    mapMaxY = lockMaxY + my;
}

void ClashReportWindow::ZoomMap(double factor, double x, double y) {
    if (!(factor > 0)) return;
    mapMinX = x - (x - mapMinX) * factor;
    mapMaxX = x + (mapMaxX - x) * factor;
    mapMinY = y - (y - mapMinY) * factor;
    mapMaxY = y + (mapMaxY - y) * factor;
}

void ClashReportWindow::PanMap(double dx, double dy) {
    mapMinX += dx;
    mapMaxX += dx;
    mapMinY += dy;
    mapMaxY += dy;
}

void ClashReportWindow::CentreMapOnClash(int row) {
    if (row < 1 || row > static_cast<int>(seriesLV.size())) return;
    const auto p = PairNumbers(seriesLV[static_cast<std::size_t>(row) - 1].cell(kClashIntersect));
    if (!p) return;
    PanMap(p->first - (mapMinX + mapMaxX) / 2, p->second - (mapMinY + mapMaxY) / 2);
}

int ClashReportWindow::ClashNear(double x, double y, double reach) const {
    int best = 0;
    double bestD = reach;
    for (std::size_t k = 0; k < seriesLV.size(); ++k) {
        const auto p = PairNumbers(seriesLV[k].cell(kClashIntersect));
        if (!p || std::abs(p->first) >= 1e38 || std::abs(p->second) >= 1e38) continue;  // unset crossing
        const double d = std::hypot(p->first - x, p->second - y);
        if (d <= reach && (best == 0 || d < bestD)) {  // the earlier row on a tie
            bestD = d;
            best = static_cast<int>(k) + 1;
        }
    }
    return best;
}

void ClashReportWindow::SelectAllClashes(bool on) { selected.assign(seriesLV.size(), on); }

int ClashReportWindow::SelectedCount() const {
    return static_cast<int>(std::count(selected.begin(), selected.end(), true));
}

bool ClashReportWindow::LoadClashPipes(int row) {
    if (row <= 0 || row > static_cast<int>(seriesLV.size()) || !parentGrid) return false;
    if (!reports::LoadClashPipes(*parentGrid, seriesLV[static_cast<std::size_t>(row) - 1], members, loadProblem)) {
        membersLoaded = false;
        return false;
    }
    membersLoaded = true;
    return true;
}

void ClashReportWindow::LoadSettings() {
    LoadDisplaySettings();
    if (parentGrid) LoadExclusionSettings(*parentGrid, kClashReportSection);
}

void ClashReportWindow::SaveSettings() const {
    if (parentDataFile.empty()) return;
    WriteSettingsTogether(parentDataFile, [&](const SettingsKeyWriter& write) {
        const auto put = [&](const char* key, const std::string& value) { write(kClashReportSection, key, value); };
        put("showLegend", showLegend ? "1" : "0");
        put("showCompass", showCompass ? "1" : "0");
        put("exclude node classes", exclNodeClasses);
        put("exclude node types", exclNodeTypes);
        put("exclude pipe classes", exclPipeClasses);
        put("exclude pipe types", exclPipeTypes);
        put("display text", chkText ? "1" : "0");
    });
}

std::string ClashReportWindow::SelectedCountText() const {
    return "Selected count: " + std::to_string(SelectedCount());
}

std::string ClashReportWindow::SelectedPagesText() const {
    std::string text;
    for (std::size_t k = 0; k < selected.size(); ++k)
        if (selected[k]) text += (text.empty() ? "" : ",") + std::to_string(k + 1);
    return text;
}

void ClashReportWindow::LoadDisplaySettings() {
    const auto tick = [&](const char* key, bool& box) {
        const std::string v = ReadIniString(kClashReportSection, key, parentDataFile, "Not Found");
        if (v.empty() || v == "Not Found") return;
        box = LeadingNumber(v) == 1;
    };
    if (parentDataFile.empty()) return;
    tick("showLegend", showLegend);
    tick("showCompass", showCompass);
    tick("display text", chkText);
}

std::string ClashReportWindow::PageTitle() const {
    return "Clash Details: " + members.primaryPipe.get_pipeID() + " with " + members.secondPipe.get_pipeID();
}

// ---- the map ------------------------------------------------------------------------------

void DrawNodeSymbol(Canvas& t, const Grid& grid, const std::string& nodeId, double easting, double northing,
                    bool useGivenColour, std::int32_t colour) {
    NodeValues v;
    GetNodeValues(grid, nodeId, v);
    const ManholeDetails* d = v.row > 0 && !v.type.empty() ? FindManholeDef(v.type) : nullptr;
    if (!d) return;  // no definition: a symbol of no size
    const Colour c = useGivenColour ? colour : d->mhColor;
    if (d->mhWidth == 0) {
        t.Circle(easting, northing, d->mhLength / 2, c);
        return;
    }
    const double w = d->mhWidth / 2, l = d->mhLength / 2;
    const double cx[4] = {easting - w, easting + w, easting + w, easting - w};
    const double cy[4] = {northing + l, northing + l, northing - l, northing - l};
    double x[4], y[4];
    for (int k = 0; k < 4; ++k) ROTATEXYCLOCKWISEAROUNDAB(cx[k], cy[k], v.rotation, easting, northing, x[k], y[k]);
    for (int k = 0; k < 4; ++k) t.Line(x[k], y[k], x[(k + 1) % 4], y[(k + 1) % 4], c);
}

void ClashReportWindow::DrawClashNetwork(Canvas& t) const {
    if (!parentGrid) return;
    const Grid& g = *parentGrid;
    constexpr Colour kLightGrey = 0xC8C8C8;
    t.setDrawWidth(1);
    for (std::int32_t r = 1; r <= g.maxRows(kPipesSheet); ++r) {
        PipeValues v;
        GetPipeRowValues(g, r, v);
        if (v.downId.empty()) continue;
        double de = 0, dn = 0, ue = 0, un = 0;
        if (IsJunctionID(v.downId)) {
            const auto fields = Split(v.jNode, ",");
            if (fields.size() < 2) continue;
            de = Val(fields[0]);
            dn = Val(fields[1]);
        } else if (!FindNodeXY(v.downId, g, de, dn)) {
            continue;
        }
        if (!FindNodeXY(v.upId, g, ue, un)) continue;
        OffsetLineEnds(de, dn, v.downOffset, ue, un, v.upOffset, de, dn, ue, un);
        double arcLength = 0, b2 = 0, b1 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
        if (v.radius == 0 || !ArcFromChord(ue, un, de, dn, v.radius, arcLength, b2, b1, cx, cy, chord, sweep)) {
            // A radius too small for the ends lays no arc: drawn on its chord,
            // never about a centre left from another pipe.
            t.Line(de, dn, ue, un, kLightGrey);
            continue;
        }
        const auto angle = [](double b) {
            double a = HALF_PI - b;
            if (a < 0) a += 2 * PI;
            return a;
        };
        const double a2 = angle(b2), a1 = angle(b1);
        if (v.radius > 0) t.Circle(cx, cy, std::abs(v.radius), kLightGrey, a1, a2);
        else t.Circle(cx, cy, std::abs(v.radius), kLightGrey, a2, a1);
    }
    for (std::int32_t r = 1; r <= g.maxRows(kNodesSheet); ++r) {
        NodeValues n;
        GetNodeRowValues(g, r, n);
        if (n.id.empty()) continue;
        DrawNodeSymbol(t, g, n.id, n.easting, n.northing, true, static_cast<std::int32_t>(kLightGrey));
    }
}

namespace {

// A map text in the plan font at the smaller of the plan text size and 6
// points, its top left corner at (x, y).
void MapText(Canvas& t, double x, double y, const std::string& text, double points) {
    t.setFontName(gPlanFontName);
    t.setFontSize(points);
    TextAt(t, x, y, text);
}

// A text centred on (x, y).
void CentredMapText(Canvas& t, double x, double y, const std::string& text) {
    t.setCurrentX(x - t.TextWidth(text) / 2);
    t.setCurrentY(y - t.TextHeight(text) / 2);
    t.Print(text);
}

}  // namespace

void ClashReportWindow::DrawClashMap(Canvas& t, bool withNetwork, bool showMarkers) const {
    const std::string fontName = t.FontName();
    const double fontSize = t.FontSize();
    const int fillStyle = t.FillStyle();
    const Colour fillColor = t.FillColor();
    const double textPoints = std::min(gTextHeightPoints, 6.0);
    t.setDrawMode(vbCopyPen);
    if (withNetwork) {
        DrawMapBackground(t);
        // The members of every listed clash over the grey network, primary
        // pipes first, each pipe once a pass.
        for (int m = 0; m < 2; ++m) {
            const bool pipe = m == 0 || SecondMemberIsPipe();
            std::unordered_set<std::string> drawn;  // the pass's pipes by their ends
            for (const ClashRow& row : seriesLV) {
                const std::string& upName = row.cell(m == 0 ? kClashPrimaryUp : kClashSecondUp);
                const std::string& downName = row.cell(m == 0 ? kClashPrimaryDown : kClashSecondDown);
                if (!drawn.insert(UCase(upName + "~" + downName)).second) continue;
                const auto up = PairNumbers(row.cell(m == 0 ? kClashPupCoords : kClashSupCoords));
                const auto down = PairNumbers(row.cell(m == 0 ? kClashPdnCoords : kClashSdnCoords));
                if (!up || !down || std::abs(up->first) >= 1e37 || std::abs(down->first) >= 1e37) continue;
                const double radius = LeadingNumber(row.cell(m == 0 ? kClashPrad : kClashSrad));
                const Colour colour = static_cast<Colour>(LeadingNumber(row.cell(m == 0 ? kClashPcolr : kClashScolr)));
                double ue = up->first, un = up->second, de = down->first, dn = down->second;
                if (pipe && parentGrid) {
                    t.setDrawWidth(2);
                    DrawNodeSymbol(t, *parentGrid, upName, ue, un, false, 0);
                    DrawNodeSymbol(t, *parentGrid, downName, de, dn, false, 0);
                    // A plain pipe stands off its nodes by its Hz Offsets; a
                    // junction pipe runs between its listed points. The pipe
                    // is the clash's own, wherever its row has moved since.
                    PipeValues v;
                    GetPipeRowValues(*parentGrid,
                                     ClashMemberRow(*parentGrid, m == 0 ? row.primaryGuid : row.secondGuid,
                                                    m == 0 ? row.first(kClashRows) : row.second(kClashRows)),
                                     v);
                    if (v.jNode.empty() && v.connectsTo.empty())
                        OffsetLineEnds(de, dn, v.downOffset, ue, un, v.upOffset, de, dn, ue, un);
                }
                t.setDrawWidth(1);
                t.setFillColor(colour);
                double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
                if (radius == 0 || !ArcFromChord(ue, un, de, dn, radius, arcLength, b1, b2, cx, cy, chord, sweep)) {
                    // A radius too small for the ends lays no arc: the chord.
                    t.Line(de, dn, ue, un, colour);
                } else {
                    const auto angle = [](double b) {
                        double a = HALF_PI - b;
                        if (a < 0) a += 2 * PI;
                        return a;
                    };
                    const double aUp = angle(b1), aDown = angle(b2);
                    if (radius > 0) t.Circle(cx, cy, std::abs(radius), colour, aDown, aUp);
                    else t.Circle(cx, cy, std::abs(radius), colour, aUp, aDown);
                }
                t.setFillColor(fillColor);
                t.setFillStyle(fillStyle);
            }
        }
    }
    if (showMarkers) {
        if (chkText) {
            // The end names at the listed points.
            for (int m = 0; m < 2; ++m)
                for (const ClashRow& row : seriesLV) {
                    const auto up = PairNumbers(row.cell(m == 0 ? kClashPupCoords : kClashSupCoords));
                    const auto down = PairNumbers(row.cell(m == 0 ? kClashPdnCoords : kClashSdnCoords));
                    if (up) MapText(t, up->first + gTextOffsetX, up->second + gTextOffsetY,
                                    row.cell(m == 0 ? kClashPrimaryUp : kClashSecondUp), textPoints);
                    if (down) MapText(t, down->first + gTextOffsetX, down->second + gTextOffsetY,
                                      row.cell(m == 0 ? kClashPrimaryDown : kClashSecondDown), textPoints);
                }
        }
        if (chkClashImg) {
            for (const ClashRow& row : seriesLV) {
                const auto p = PairNumbers(row.cell(kClashIntersect));
                if (!p) continue;
                t.setDrawWidth(2);
                t.setFillStyle(0);
                t.setFillColor(kGreen);
                t.Circle(p->first, p->second, 0.5, kGreen);
                t.setFontName(gPlanFontName);
                t.setFontSize(textPoints);
                CentredMapText(t, p->first, p->second, row.cell(kClashNumber));
            }
        }
        t.setDrawWidth(1);
        t.setFillColor(fillColor);
        t.setFillStyle(fillStyle);
        MarkSelectedClashes(t);
    }
    t.setDrawWidth(1);
    t.setFillColor(fillColor);
    t.setFillStyle(fillStyle);
    t.setFontName(fontName);
    t.setFontSize(fontSize);
}

void ClashReportWindow::MarkSelectedClashes(Canvas& t) const {
    const int mode = t.DrawMode(), width = t.DrawWidth(), style = t.FillStyle();
    const Colour fill = t.FillColor(), fore = t.ForeColor();
    for (std::size_t k = 0; k < seriesLV.size() && k < selected.size(); ++k) {
        if (!selected[k]) continue;
        const auto p = PairNumbers(seriesLV[k].cell(kClashIntersect));
        if (!p) continue;
        t.setDrawMode(vbCopyPen);
        t.setDrawWidth(10);
        t.setFillStyle(0);
        t.setFillColor(kMagenta);
        t.Circle(p->first, p->second, 0.25, kMagenta);
        t.setFontName(gPlanFontName);
        t.setFontSize(8);
        t.setForeColor(kPaperWhite);
        CentredMapText(t, p->first, p->second, seriesLV[k].cell(kClashNumber));
    }
    t.setDrawMode(mode);
    t.setDrawWidth(width);
    t.setFillStyle(style);
    t.setFillColor(fill);
    t.setForeColor(fore);
}

void ClashReportWindow::DrawHoverMark(Canvas& t, int row) const {
    if (row < 1 || row > static_cast<int>(seriesLV.size())) return;
    const auto p = PairNumbers(seriesLV[static_cast<std::size_t>(row) - 1].cell(kClashIntersect));
    if (!p) return;
    const int mode = t.DrawMode(), width = t.DrawWidth(), style = t.FillStyle();
    const Colour fill = t.FillColor();
    constexpr Colour kHoverGrey = 0x7D7D7D;
    t.setDrawMode(vbNotXorPen);
    t.setDrawWidth(10);
    t.setFillStyle(0);
    t.setFillColor(kHoverGrey);
    t.Circle(p->first, p->second, 0.1, kHoverGrey);
    t.setDrawMode(mode);
    t.setDrawWidth(width);
    t.setFillStyle(style);
    t.setFillColor(fill);
}

// ---- the page -------------------------------------------------------------------------------

void ClashReportWindow::PageChanged(int position) {
    if (position != shownClashIndex) {
        shownClashIndex = position;
        cboScale.listIndex = shownScaleIndex = 0;
        cboNearest.choose(cboNearest.listCount() > 0 ? 0 : -1);
        shownNearestIndex = 0;
        pageChanged = true;
        return;
    }
    shownScaleIndex = cboScale.listIndex;
    shownNearestIndex = cboNearest.listIndex;
}

void ClashReportWindow::ComposePage(Canvas& surface, int pagePosition) {
    BeginPage(surface);
    if (pagePosition < 1 || pagePosition > PageCount()) return;
    if (!printingToPrinter) PageChanged(pagePosition);
    if (!LoadClashPipes(pagePosition)) {
        surface.setFontName(lblHead[2].fontName);
        surface.setFontSize(lblHead[2].fontSize * previewScaleY);
        TextAt(surface, pageLeft, headingBottom + 400, loadProblem);
        return;
    }
    ComposeClashPage(surface);
    PrintPageTitle(surface, PageTitle());
    PrintHeaderCaption(surface, PageTitle());
}

void ClashReportWindow::DrawMapInset(Canvas& t, const ClashPageBox& b) {
    // The map is drawn as the map window draws it on a work picture of the
    // inset's size on paper (screen pixels of 15 twips), the checked area
    // fitted in it north up, and that picture placed over the inset.
    constexpr double kScreenTwipsPerPixel = 15;
    const int pw = std::max(1, static_cast<int>(std::nearbyint((b.x2 - b.x1) / kScreenTwipsPerPixel)));
    const int ph = std::max(1, static_cast<int>(std::nearbyint((b.y2 - b.y1) / kScreenTwipsPerPixel)));
    t.Line(b.x1, b.y1, b.x2, b.y2, kPaperWhite, LineKind::FilledBox);
    const double w = lockMaxX - lockMinX, h = lockMaxY - lockMinY;
    if (w > 0 && h > 0 && b.y2 > b.y1) {
        InsetCache& c = inset_;
        const InsetCache::Key key{parentGrid,
                                  parentGrid ? parentGrid->changeStamp(kNodesSheet) : 0,
                                  parentGrid ? parentGrid->changeStamp(kPipesSheet) : 0,
                                  pw, ph, lockMinX, lockMinY, lockMaxX, lockMaxY, seriesLV.size()};
        // The network is the same on every page of a print run: drawn once.
        if (!printingToPrinter || !c.valid || !(c.key == key)) {
            RecordingCanvas work(DeviceInfo{pw, ph, 96, 96});
            // Equal units across and up, the area centred.
            const double k = std::min(pw / w, ph / h);
            const double cx = (lockMinX + lockMaxX) / 2, cy = (lockMinY + lockMaxY) / 2;
            work.Scale(cx - pw / (2 * k), cy + ph / (2 * k), cx + pw / (2 * k), cy - ph / (2 * k));
            DrawClashMap(work, true, false);
            c.network = work.takePrimitives();
            c.key = key;
            c.valid = true;
            c.scale = {work.ScaleLeft(), work.ScaleTop(), work.ScaleWidth(), work.ScaleHeight()};
        }
        // The clash: a magenta square 30 pixels across.
        RecordingCanvas mark(DeviceInfo{pw, ph, 96, 96});
        mark.Scale(c.scale[0], c.scale[1], c.scale[0] + c.scale[2], c.scale[1] + c.scale[3]);
        const double m = mark.ScaleX(15, vbPixels, vbUser);
        mark.setDrawWidth(2);
        mark.Line(members.intersectEast - m, members.intersectNorth - m, members.intersectEast + m,
                  members.intersectNorth + m, kMagenta, LineKind::Box);
        // Placed with the picture's pixels stretched over the inset.
        const double left = t.ScaleX(b.x1 - t.ScaleLeft(), vbUser, vbPixels);
        const double top = t.ScaleY(b.y1 - t.ScaleTop(), vbUser, vbPixels);
        const double kx = t.ScaleX(b.x2 - b.x1, vbUser, vbPixels) / pw;
        const double ky = t.ScaleY(b.y2 - b.y1, vbUser, vbPixels) / ph;
        // Each primitive moved to the inset's corner (in work pixels) and
        // scaled onto the target.
        const auto place = [&](const Primitive& p) {
            Primitive q = p;
            for (auto& d : q.device) d = {d.x + left / kx, d.y + top / ky};
            for (auto& d : q.region.points) d = {d.x + left / kx, d.y + top / ky};
            t.replay(q, kx, ky);
        };
        t.setClip(Region{Region::Rectangle, {{left, top}, {left + kx * pw, top + ky * ph}}});
        for (const Primitive& p : c.network) place(p);
        for (const Primitive& p : mark.primitives()) place(p);
        t.clearClip();
    }
    t.setDrawWidth(1);
    Frame(t, b);
}

void ClashReportWindow::ComposeClashPage(Canvas& t) {
    const double zoom = previewScaleY;
    IgnoringErrors([&] { t.setFontName(lblHead[2].fontName); });
    IgnoringErrors([&] { t.setFontSize(std::max(1.0, static_cast<double>(lblHead[2].fontSize) * zoom)); });
    IgnoringErrors([&] { t.setFontBold(lblHead[2].fontBold); });
    IgnoringErrors([&] { t.setFontItalic(lblHead[2].fontItalic); });
    IgnoringErrors([&] { t.setFontUnderline(false); });
    const double th = t.TextHeight("X");
    const double h = headingTextHeight;
    // The blocks of the page: the content between heading and footer; the
    // map inset top left in the map window's proportions; the plan a square
    // top right; the intersection table under the inset down to the plan's
    // foot; the section bottom right; the legend strip above the middle;
    // the two member tables bottom left.
    ClashPageBox content{pageLeft, pageRight, headingBottom + h * zoom, pageBottom - 2 * h * zoom};
    const double midX = content.midX(), midY = content.midY();
    ClashPageBox inset{content.x1, midX, content.y1, 0};
    inset.y2 = inset.y1 + (inset.x2 - inset.x1) * (picPlayWidth > 0 ? picPlayHeight / picPlayWidth : 1);
    ClashPageBox plan{midX, content.x2, content.y1, content.y1 + (content.x2 - midX)};
    // A page across has no room for a square plan above the middle: the
    // plan ends where the legend strip keeps its two lines and a half, and
    // the inset where the intersection table keeps room for its rows,
    // rather than lying over the section and the tables.
    plan.y2 = std::min(plan.y2, midY - 5 * th);
    if (inset.y2 > plan.y2) {
        int widest = 0;
        const double rowsHeight = (static_cast<double>(IntersectionRows(widest).size()) + 1.5) * th;
        inset.y2 = std::max(content.y1 + 4 * th, plan.y2 - rowsHeight);
    }
    ClashPageBox table{content.x1, midX, inset.y2, plan.y2};
    ClashPageBox section{midX, content.x2, midY, content.y2};
    ClashPageBox legend{content.x1, content.x2, (midY + table.y2) / 2, midY};

    DrawMapInset(t, inset);
    if (showCompass && traits().pageFrameCount >= 6 && pageFrames.size() > 6) {
        pageFrames[6] = PageFrame{content.x1, content.x1 + 4 * th, content.y1, content.y1 + 4 * th};
        DrawCompass(t, 1, 1, 0, 6);
    }

    // Intersection plan.
    DrawIntersectionPlan(t, plan);
    Frame(t, plan);
    DrawIntersectionTable(t, table);
    Frame(t, table);
    double primaryLevel = kMissing, secondLevel = kMissing;
    // Section scale: the level range plus one unit fills the block.
    plotScale = AutoSectionScale(section.y2 - section.y1, CalcIntersectionLevels());
    if (pageChanged && !printingToPrinter) {
        // The fixed scales offered start at this page's automatic scale.
        std::vector<std::string> entries;
        fluvanta::FillScaleList(&entries, plotScale);
        cboScale.clear();
        for (auto& e : entries) cboScale.addItem(std::move(e));
        cboScale.listIndex = shownScaleIndex < cboScale.listCount() ? shownScaleIndex : 0;
        pageChanged = false;
        if (view()) view()->controlsChanged();
    }
    double sScale = plotScale > 0 ? 1 / plotScale : 0;
    double f = 0;
    if (plotScale > 0 && cboScale.listIndex == 1) {
        const double step = LeadingNumber(cboNearest.text());
        if (step != 0) {
            const double nScale = NearestPlotScale(plotScale, step);
            f = nScale / plotScale;
            sScale /= f;
            plotScale = nScale;
        }
    } else if (plotScale > 0 && cboScale.listIndex > 1) {
        const double nScale = FixedPlotScale(cboScale.text());
        if (nScale > 0) {
            f = nScale / plotScale;
            sScale /= f;
            plotScale = nScale;
        }
    }
    DrawClashSection(t, section, sScale * gTwipsPerUnit * previewScaleY, f, primaryLevel, secondLevel);
    Frame(t, section);
    if (showLegend) {
        DrawClashLegend(t, legend);
        Frame(t, legend);
    }
    // The two member tables share the lower left quarter, the member lying
    // higher at the crossing on top (the primary pipe when level).
    const bool primaryUpper = Missing(secondLevel) || (!Missing(primaryLevel) && primaryLevel >= secondLevel);
    int primaryWidest = 0, secondWidest = 0;
    const auto primaryRows = MemberRows(true, primaryWidest);
    const auto secondRows = SecondaryRows(secondWidest);
    const double q = (midY + content.y2) / 2;
    ClashPageBox upperTable{content.x1, midX, midY, q}, lowerTable{content.x1, midX, q, content.y2};
    DrawFittedTable(t, primaryUpper ? upperTable : lowerTable, primaryRows, primaryWidest, 10, 0.5);
    DrawFittedTable(t, primaryUpper ? lowerTable : upperTable, secondRows, secondWidest, 10, 0.5);
    Frame(t, upperTable);
    Frame(t, lowerTable);
    // Every size and level on the page is in metres.
    TextAt(t, content.x1, content.y1 - th, "(dimensions in meters)");
    t.setDrawWidth(1);
}

namespace {

// A chamber in plan on the page at (cx, cy), sx page twips a unit: a round
// chamber as a ring of its wall, a rectangular one as its outside and inside
// turned by the node's rotation.
void DrawPlanChamber(Canvas& t, const ManholeDetails& c, double cx, double cy, double sx, bool printing) {
    t.setDrawWidth(printing ? 5 : 1);
    const Colour colour = c.mhColor;
    if (c.mhWidth <= 0) {
        t.setFillStyle(0);
        t.setFillColor(colour);
        t.Circle(cx, cy, (c.mhLength / 2 + c.mhWallWidth) * sx, colour);
        t.setFillColor(0xFFFFFF);
        t.Circle(cx, cy, c.mhLength / 2 * sx, colour);
    } else {
        for (int pass = 0; pass < 2; ++pass) {
            const double wall = pass == 0 ? c.mhWallWidth : 0;
            const double hw = c.mhWidth / 2 + wall, hl = c.mhLength / 2 + wall;
            const double xs[4] = {cx - hw * sx, cx + hw * sx, cx + hw * sx, cx - hw * sx};
            const double ys[4] = {cy + hl * sx, cy + hl * sx, cy - hl * sx, cy - hl * sx};
            std::vector<PointD> corners;
            for (int k = 0; k < 4; ++k) {
                double x = 0, y = 0;
                ROTATEXYCLOCKWISEAROUNDAB(xs[k], ys[k], c.mhRotation, cx, cy, x, y);
                MirrorValue(cy, y);
                corners.push_back({x, y});
            }
            t.setFillStyle(0);
            t.setFillColor(pass == 0 ? colour : 0xFFFFFF);
            t.setForeColor(colour);
            t.Polygon(corners);
        }
        t.setForeColor(0);
    }
    t.setFillStyle(1);
    t.setFillColor(0);
    t.setDrawWidth(1);
}

// The flow arrow at P pointing from `from` on the page, its tip held in the block.
void DrawFlowArrowClashReportWindow(Canvas& t, const ClashPageBox& box, PointD from, PointD p) {
    double b = 0, d = 0;
    Join(from.x, from.y, p.x, p.y, b, d);
    double tx = 0, ty = 0;
    Polar(p.x, p.y, b, 750, tx, ty);
    if (ty > box.y2) ty = box.y2;
    else if (ty < box.y1) ty = box.y1;
    else if (tx > box.x2) tx = box.x2;
    else if (tx < box.x1) tx = box.x1;
    t.setDrawWidth(1);
    t.Line(p.x, p.y, tx, ty, 0);
    for (double side : {PI / 6, -PI / 6}) {
        double bx = 0, by = 0;
        Polar(tx, ty, b + PI + side, 150, bx, by);
        t.Line(tx, ty, bx, by, 0);
    }
}

}  // namespace

void ClashReportWindow::DrawIntersectionPlan(Canvas& t, const ClashPageBox& box) {
    const ManholeDetails* ch[4] = {&members.primaryUpChamber, &members.primaryDownChamber, &members.secondUpChamber,
                                   &members.secondDownChamber};
    double w = 1e38, s = 1e38, e = -1e38, n = -1e38;
    float margin = 0;
    for (const auto* c : ch) {
        ExtendExtents(c->Easting, c->Northing, w, s, e, n);
        margin = std::max(margin, static_cast<float>(std::max(c->mhLength, c->mhWidth) + c->mhWallWidth));
    }
    w -= margin;
    s -= margin;
    e += margin;
    n += margin;
    const double span = std::max(e - w, n - s);
    if (!(span > 0)) return;
    const double sx = (box.y2 - box.y1) / span;
    const double cx = (w + e) / 2, cy = (s + n) / 2;
    const auto P = [&](double x, double y) { return PointD{(x - cx) * sx + box.midX(), -(y - cy) * sx + box.midY()}; };
    const double th = t.TextHeight("X");
    const auto member = [&](const ManholeDetails& up, const ManholeDetails& down, const SinglePipeSegment& p) {
        const PointD a = P(up.Easting, up.Northing), b = P(down.Easting, down.Northing);
        const PipeDetails none;
        const PipeDetails& d = p.pipeSection ? *p.pipeSection : none;
        const Colour colour = d.pColor;
        const double widthPx = (d.pInternalDia + 2 * d.pWallWidth) * sx / t.TwipsPerPixelX();
        t.setDrawWidth(widthPx <= 1 ? 1 : RoundHalfEvenInt32Held(widthPx));
        double arcLength = 0, b1 = 0, b2 = 0, ccx = 0, ccy = 0, chord = 0, sweep = 0;
        PointD towards = a;
        if (p.pipeRadius != 0 && ArcFromChord(up.Easting, up.Northing, down.Easting, down.Northing, p.pipeRadius, arcLength,
                                              b1, b2, ccx, ccy, chord, sweep)) {
            // Along the arc from the up end round to the down end.
            const int steps = std::max(8, static_cast<int>(arcLength * sx / 60));
            const double turn = p.pipeRadius > 0 ? 1 : -1;
            std::vector<PointD> pts;
            for (int k = 0; k <= steps; ++k) {
                double x = 0, y = 0;
                Polar(ccx, ccy, b1 + turn * sweep * k / steps, std::abs(p.pipeRadius), x, y);
                pts.push_back(P(x, y));
            }
            t.Polyline(pts, colour);
            if (pts.size() >= 2) towards = pts[pts.size() - 2];
        } else {
            t.Line(a.x, a.y, b.x, b.y, colour);
        }
        DrawFlowArrowClashReportWindow(t, box, towards, b);
        DrawPlanChamber(t, down, b.x, b.y, sx, printingToPrinter);
        DrawPlanChamber(t, up, a.x, a.y, sx, printingToPrinter);
        // Labels centred on their ends, kept inside the block where they can be.
        const auto label = [&](const ManholeDetails& c, PointD at, bool right) {
            const double k = sx * std::max(c.mhLength, c.mhWidth), tw = t.TextWidth(c.chamberName);
            double x = right ? at.x + k : at.x - k - tw;
            if (right && x + tw > box.x2) x = at.x - k - tw;
            if (!right && x < box.x1) x = at.x + k;
            TextAt(t, x, at.y - th / 2, c.chamberName);
        };
        label(up, a, a.x >= b.x);
        label(down, b, a.x < b.x);
    };
    member(members.primaryUpChamber, members.primaryDownChamber, members.primaryPipe);
    member(members.secondUpChamber, members.secondDownChamber, members.secondPipe);
    t.setForeColor(0);
    t.setFillStyle(1);
    t.setFillColor(0);
    t.setDrawWidth(1);
}

namespace {

using TableRowsClashReportWindow = std::vector<std::pair<std::string, std::string>>;

std::string Num(double v) { return Missing(v) ? "n/a" : Format(v, gNumberFormat); }

}  // namespace

void FindWidestTableRow(int& widest, int candidate, const TableRowsClashReportWindow& rows) {
    std::size_t longestLabel = 0;
    auto w = static_cast<std::size_t>(widest);
    FindWidestTableRow(longestLabel, w, static_cast<std::size_t>(candidate), rows);
    widest = static_cast<int>(w);
}

void DrawTwoColumnTable(Canvas& t, double left, double top, const TableRowsClashReportWindow& rows, int widest, int blanks,
                        double leadLines) {
    const auto& w = rows[static_cast<std::size_t>(widest)];
    const double W = std::nearbyint(t.TextWidth(w.first + std::string(static_cast<std::size_t>(blanks), ' ') + w.second));
    const double x0 = std::nearbyint(t.TextWidth("XX")) + left;
    double y = top + leadLines * t.TextHeight("X");
    for (const auto& [label, value] : rows) {
        TextAt(t, x0, y, label);
        TextAt(t, x0 + W - t.TextWidth(value), y, value);
        y += t.TextHeight("X");
    }
}

double ClashChainage(const ManholeDetails& lowerChamber, double radius, double east, double north) {
    const double straight = Distance(lowerChamber.Easting, lowerChamber.Northing, east, north);
    if (radius == 0) return straight;
    double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    // An arc that cannot span the two points: the straight distance, never 0.
    if (!ArcFromChord(east, north, lowerChamber.Easting, lowerChamber.Northing, radius, arcLength, b1, b2, cx, cy,
                      chord, sweep))
        return straight;
    return arcLength;
}

std::vector<std::pair<std::string, std::string>> ClashReportWindow::IntersectionRows(int& widest) const {
    const auto& m = members;
    TableRowsClashReportWindow rows{{"Primary pipe", m.primaryPipe.get_pipeID()},
                   {"Secondary pipe", m.secondPipe.get_pipeID()},
                   {"Intersection", " "},
                   {"  Easting", Num(m.intersectEast)},
                   {"  Northing", Num(m.intersectNorth)},
                   {"Chainage", " "},
                   {"  primary (from " + m.primaryDownChamber.chamberName + ")",
                    Num(ClashChainage(m.primaryDownChamber, m.primaryPipe.pipeRadius, m.intersectEast, m.intersectNorth))},
                   {"  secondary (from " + m.secondDownChamber.chamberName + ")",
                    Num(ClashChainage(m.secondDownChamber, m.secondPipe.pipeRadius, m.intersectEast, m.intersectNorth))}};
    widest = 0;
    for (int r : {1, 3, 4, 6, 7}) FindWidestTableRow(widest, r, rows);
    return rows;
}

std::vector<std::pair<std::string, std::string>> ClashReportWindow::MemberRows(bool primary, int& widest) const {
    const auto& m = members;
    const SinglePipeSegment& p = primary ? m.primaryPipe : m.secondPipe;
    const ManholeDetails& up = primary ? m.primaryUpChamber : m.secondUpChamber;
    const ManholeDetails& down = primary ? m.primaryDownChamber : m.secondDownChamber;
    const PipeDetails none;
    const PipeDetails& d = p.pipeSection ? *p.pipeSection : none;
    const double I = LevelAtCrossing(up, down, p.pipeUpOutlet, p.pipeDownInlet, m.intersectEast, m.intersectNorth);
    const double C = LevelAtCrossing(up, down, up.coverLevel, down.coverLevel, m.intersectEast, m.intersectNorth);
    // A missing level makes every figure built on it missing too.
    const auto from = [&](double base, double add) { return Missing(base) ? kMissing : base + add; };
    const double B = from(I, -d.pWallWidth - d.pBedDepth);
    const double D = Missing(C) || Missing(B) ? kMissing : C - B;
    const double width = !Missing(D) && D >= gWideTrenchDepth ? d.pDeepDepth : d.pShallowDepth;
    TableRowsClashReportWindow rows{{primary ? "Primary pipe" : "Secondary pipe", p.get_pipeID()},
                   {"Lower chamber", down.chamberName},
                   {"Upper chamber", up.chamberName},
                   {"Pipe diameter", Num(d.pInternalDia)},
                   {"At Intersection", " "}};
    widest = 0;
    if (const std::string list = ChamberLevelList(primary); !list.empty()) {
        for (const std::string& entry : Split(list, ",")) {
            const std::string e = Trim(entry);
            if (e.empty()) continue;
            const auto bar = e.find('|');
            const std::string value = bar == std::string::npos ? std::string() : e.substr(bar + 1);
            rows.push_back({"  " + e.substr(0, bar), value == "n/a" ? value : Num(Val(value))});
        }
        for (int r = 1; r < static_cast<int>(rows.size()); ++r)
            if (r != 4) FindWidestTableRow(widest, r, rows);
        return rows;
    }
    rows.insert(rows.end(), {
                   {"  trench depth", Num(D)},
                   {"  trench width", Missing(D) ? "n/a" : Num(width)},
                   {"  (cover level)", Num(C)},
                   {"  top of selected fill", Num(from(I, -d.pWallWidth + d.pDepthAboveBedtop + d.pDepthSurround))},
                   {"  top of pipe", Num(from(I, d.pInternalDia + d.pWallWidth))},
                   {"  top of side fill", Num(from(I, -d.pWallWidth + d.pDepthAboveBedtop))},
                   {"  pipe invert level", Num(I)},
                   {"  top of base", Num(from(I, -d.pWallWidth))},
                   {"  trench base", Num(B)}});
    for (int r : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13}) FindWidestTableRow(widest, r, rows);
    return rows;
}


void ClashReportWindow::DrawIntersectionTable(Canvas& t, const ClashPageBox& box) {
    int widest = 0;
    const auto rows = IntersectionRows(widest);
    DrawFittedTable(t, box, rows, widest, 8, 1);
}

void ClashReportWindow::DrawClashLegend(Canvas& t, const ClashPageBox& box) {
    t.setDrawWidth(printingToPrinter ? 5 : 1);
    const Colour pColour = members.primaryPipe.pipeSection ? members.primaryPipe.pipeSection->pColor : 0;
    Colour sColour = members.secondPipe.pipeSection ? members.secondPipe.pipeSection->pColor : 0;
    if (sColour == pColour) sColour = SubstituteColour(pColour);
    const std::string secondText = SecondaryLegendText();
    struct Entry { std::string text; int style; Colour colour; };
    const Entry entries[7] = {{"Primary pipe ", 0, pColour}, {secondText, 0, sColour}, {"Base ", 7, 0},
                              {"Surround ", 1, 0}, {"Backfill ", 4, 0}, {"Backfill ", 5, 0}, {"Chamber ", 6, 0}};
    // The entries stand in columns of two lines ({1, 2}, {3, 4}, {5, 6},
    // {7}) right of the title, one pitch apart: the swatch, three blanks and
    // the longest text. The legend's font gets smaller when the last column
    // would leave the strip.
    TableRowsClashReportWindow rows{{"Legend", " "}};
    for (const Entry& e : entries) rows.push_back({"XXXXX", e.text});
    int widest = 1;
    for (int r = 2; r <= 7; ++r) FindWidestTableRow(widest, r, rows);
    const std::string widestText = "XXXXX   " + rows[static_cast<std::size_t>(widest)].second;
    const auto legendWidth = [&] {
        const double pitch = std::nearbyint(t.TextWidth(widestText)) + t.TextWidth("XXX");
        return t.TextWidth("X") + t.TextWidth("LegendXXX") + 3 * pitch + t.TextWidth("XXXXX") + t.TextWidth("X") +
               t.TextWidth(entries[6].text);
    };
    const double size = t.FontSize();
    if (const double needed = legendWidth(); needed > box.x2 - box.x1)
        t.setFontSize(std::max(1.0, size * (box.x2 - box.x1) / needed));
    const double W = std::nearbyint(t.TextWidth(widestText));
    const double th = t.TextHeight("X"), w = t.TextWidth("XXXXX");
    const double x0 = box.x1 + t.TextWidth("X");
    TextAt(t, x0, box.y2 - 2 * th, "Legend");
    double p = x0 + t.TextWidth("LegendXXX");
    double y = box.y2 - 2.5 * th;
    for (int k = 0; k < 7; ++k) {
        t.setFillColor(entries[k].colour);
        t.setFillStyle(entries[k].style);
        t.Line(p, y + 0.1 * th, p + w, y + 0.9 * th, entries[k].colour, LineKind::Box);
        TextAt(t, p + w + t.TextWidth("X"), y, entries[k].text);
        y += th;
        if (k == 1 || k == 3 || k == 5) {
            p += W + t.TextWidth("XXX");
            y = box.y2 - 2.5 * th;
        }
    }
    t.setFontSize(size);
    t.setFillColor(0);
    t.setFillStyle(1);
}

namespace {

struct MemberLevels {
    double invert = kMissing, cover = kMissing, bottom = kMissing;
};

// A member's levels at the clash point. A junction down end without a
// cover level takes the up end's.
MemberLevels LevelsOf(ManholeDetails& up, ManholeDetails& down, const SinglePipeSegment& p, double e, double n) {
    MemberLevels l;
    l.invert = LevelAtCrossing(up, down, p.pipeUpOutlet, p.pipeDownInlet, e, n);
    if (IsJunctionID(UCase(down.chamberName)) && down.coverLevel == 0) down.coverLevel = up.coverLevel;
    l.cover = LevelAtCrossing(up, down, up.coverLevel, down.coverLevel, e, n);
    if (!Missing(l.invert)) {
        const double wall = p.pipeSection ? p.pipeSection->pWallWidth : 0;
        const double bed = p.pipeSection ? p.pipeSection->pBedDepth : 0;
        l.bottom = l.invert - wall - bed;
    }
    return l;
}

// The frame of known levels: top = highest cover + 0.5, bottom = lowest
// trench bottom - 0.5. False when no member has a level.
bool LevelFrame(const MemberLevels& a, const MemberLevels& b, double& top, double& bottom) {
    top = -1e38;
    bottom = 1e38;
    for (const MemberLevels* m : {&a, &b}) {
        if (!Missing(m->cover)) top = std::max(top, m->cover);
        if (!Missing(m->bottom)) bottom = std::min(bottom, m->bottom);
    }
    // One kind of level alone still gives a frame a metre deep.
    if (top == -1e38 && bottom == 1e38) return false;
    if (top == -1e38) top = bottom + 1;
    if (bottom == 1e38) bottom = top - 1;
    top += 0.5;
    bottom -= 0.5;
    return top > bottom;
}

// The chamber of a member that holds the clash point (up end first).
const ManholeDetails* ChamberAtPoint(const ManholeDetails& up, const ManholeDetails& down, double e, double n) {
    for (const ManholeDetails* c : {&up, &down}) {
        const double d = Distance(c->Easting, c->Northing, e, n);
        const double L = c->mhLength, W = c->mhWidth, t = c->mhWallWidth;
        const bool in = W != 0 ? d <= SafeSqrt(((L + t) / 2) * ((L + t) / 2) + ((W + t) / 2) * ((W + t) / 2))
                               : d <= L / 2 + t;
        if (in) return c;
    }
    return nullptr;
}

// The member's direction at the clash point, 0..PI.
double DirectionAt(const ManholeDetails& up, const ManholeDetails& down, double radius, double e, double n) {
    double dir = 0, length = 0;
    double arcLength = 0, b1 = 0, b2 = 0, cx = 0, cy = 0, chord = 0, sweep = 0;
    if (radius != 0 && ArcFromChord(up.Easting, up.Northing, down.Easting, down.Northing, radius, arcLength, b1, b2,
                                    cx, cy, chord, sweep)) {
        double b = 0;
        Join(e, n, cx, cy, b, length);
        dir = radius > 0 ? b - HALF_PI : b + HALF_PI;
    } else {
        // Straight, or a radius too small for its ends: along the chord.
        Join(up.Easting, up.Northing, down.Easting, down.Northing, dir, length);
    }
    while (dir < 0) dir += 2 * PI;
    while (dir > PI) dir -= PI;
    return dir;
}

}  // namespace

std::string ClashReportWindow::ChamberLevelList(bool primary) const {
    const auto& m = members;
    const SinglePipeSegment& p = primary ? m.primaryPipe : m.secondPipe;
    const ManholeDetails& up = primary ? m.primaryUpChamber : m.secondUpChamber;
    const ManholeDetails& down = primary ? m.primaryDownChamber : m.secondDownChamber;
    const ManholeDetails* c = ChamberAtPoint(up, down, m.intersectEast, m.intersectNorth);
    if (!c) return {};
    const PipeDetails none;
    const PipeDetails& d = p.pipeSection ? *p.pipeSection : none;
    const double I = LevelAtCrossing(up, down, p.pipeUpOutlet, p.pipeDownInlet, m.intersectEast, m.intersectNorth);
    const auto level = [&](double add) { return Missing(I) ? std::string("n/a") : Format(I + add, gNumberFormat); };
    return "chamber depth|" + CStr(c->bld_Height) + ",(cover level)|" +
           (Missing(c->coverLevel) ? std::string("n/a") : CStr(c->coverLevel)) + ",top of pipe|" +
           level(d.pInternalDia + d.pWallWidth) + ",pipe invert level|" + level(0) + ",chamber base top|" +
           level(c->bld_distExcav + c->mhBaseDepth) + ",chamber base bottom|" + level(c->bld_distExcav);
}

double ClashReportWindow::CalcIntersectionLevels() {
    auto& m = members;
    const MemberLevels a = LevelsOf(m.primaryUpChamber, m.primaryDownChamber, m.primaryPipe, m.intersectEast,
                                    m.intersectNorth);
    const MemberLevels b = LevelsOf(m.secondUpChamber, m.secondDownChamber, m.secondPipe, m.intersectEast,
                                    m.intersectNorth);
    double top = 0, bottom = 0;
    if (!LevelFrame(a, b, top, bottom)) return -1;
    return top - bottom - 1;
}

void ClashReportWindow::DrawClashSection(Canvas& t, const ClashPageBox& box, double v, double scaleRatio,
                                         double& primaryLevel, double& secondLevel) {
    auto& m = members;
    const double e = m.intersectEast, n = m.intersectNorth;
    const MemberLevels P = LevelsOf(m.primaryUpChamber, m.primaryDownChamber, m.primaryPipe, e, n);
    const MemberLevels S = LevelsOf(m.secondUpChamber, m.secondDownChamber, m.secondPipe, e, n);
    primaryLevel = P.invert;
    secondLevel = S.invert;
    const double th = t.TextHeight("X");
    double top = 0, bottom = 0;
    if (!LevelFrame(P, S, top, bottom) || !(v > 0)) {
        TextAt(t, box.x1 + th, box.y1 + th, "Section: levels n/a");
        return;
    }
    const double mid = (top + bottom) / 2;
    const double datum = scaleRatio != 0 ? mid - scaleRatio * (top - bottom) / 2 : bottom;
    const double midY = box.midY(), midX = box.midX();
    const auto Y = [&](double z) {
        double y = (z - mid) * v + midY;
        MirrorValue(midY, y);
        ClampValue(y, box.y1, box.y2);
        return y;
    };
    const PipeDetails none;
    const PipeDetails& pd = m.primaryPipe.pipeSection ? *m.primaryPipe.pipeSection : none;
    const PipeDetails& sd = m.secondPipe.pipeSection ? *m.secondPipe.pipeSection : none;
    const ManholeDetails* pChamber = ChamberAtPoint(m.primaryUpChamber, m.primaryDownChamber, e, n);
    const ManholeDetails* sChamber = ChamberAtPoint(m.secondUpChamber, m.secondDownChamber, e, n);

    // Trench width from the primary's depth.
    const double depth = !Missing(P.cover) && !Missing(P.bottom) ? P.cover - P.bottom : 0;
    const double width = (depth >= gWideTrenchDepth ? pd.pDeepDepth : pd.pShallowDepth) * v;
    double left = midX - width / 2, right = left + width;
    ClampValue(left, box.x1, box.x2);
    ClampValue(right, box.x1, box.x2);

    const auto layers = [&](const MemberLevels& l, const PipeDetails& d, double& bot, double& bedTop, double& side,
                            double& selected, double& cover) {
        bot = Y(l.bottom);
        bedTop = Y(l.bottom + d.pBedDepth);
        side = std::max(box.y1, bedTop - d.pDepthAboveBedtop * v);
        selected = std::max(box.y1, side - d.pDepthSurround * v);
        cover = Missing(l.cover) ? box.y1 : Y(l.cover);
    };
    double pBot = 0, pBed = 0, pSide = 0, pSel = 0, pCover = 0, sBot = 0, sBed = 0, sSide = 0, sSel = 0, sCover = 0;
    const bool havePrimary = !Missing(P.invert), haveSecond = !Missing(S.invert);
    if (havePrimary) layers(P, pd, pBot, pBed, pSide, pSel, pCover);
    if (haveSecond) layers(S, sd, sBot, sBed, sSide, sSel, sCover);
    double pTop = pCover, sTop = sCover;
    if (havePrimary && haveSecond) {
        if (sSel > pBot) sTop = pBot;
        else if (sSel > pBed) sTop = pBed;
        else if (sBot < pSel) pTop = sBot;
    }
    const auto box3 = [&](double y1, double y2, int style, Colour fill, Colour outline) {
        t.setFillStyle(style);
        t.setFillColor(fill);
        t.Line(left, y1, right, y2, outline, LineKind::Box);
    };
    t.setDrawWidth(1);
    const Colour pColour = pd.pColor;
    if (havePrimary) {
        if (pChamber) {
            box3(Y(P.invert + pChamber->bld_distExcav), pTop, 6, pColour, pColour);
        } else {
            box3(pBot, pBed, 7, pColour, pColour);
            box3(pBed, pSel, 0, 0xFFFFFF, pColour);
            box3(pSel, pTop, 4, pColour, pColour);
        }
        const double r = std::nearbyint(pd.pInternalDia / 2 * v);
        const double cy = Y(P.invert + pd.pInternalDia / 2);
        t.setFillStyle(0);
        t.setFillColor(0xFFFFFF);
        t.Circle(midX, cy, std::max(1.0, r), 0xFFFFFF);
        t.setFillStyle(1);
        t.setDrawWidth(std::max(1, RoundHalfEvenInt32Held(pd.pWallWidth * v / t.TwipsPerPixelX())));
        t.Circle(midX, cy, std::max(1.0, std::nearbyint((pd.pInternalDia + pd.pWallWidth) / 2 * v)), pColour);
        t.setDrawWidth(1);
    }
    bool recoloured = false;
    Colour c = sd.pColor;
    if (sd.pColor == pd.pColor) {
        c = SubstituteColour(pd.pColor);
        recoloured = true;
    }
    if (haveSecond) {
        // The cut of the second member by the section plane: the plane runs
        // square across the primary, so a second member square to it is
        // cut along its length and spans the trench.
        const double a = std::abs(DirectionAt(m.secondUpChamber, m.secondDownChamber, m.secondPipe.pipeRadius, e, n) -
                                  DirectionAt(m.primaryUpChamber, m.primaryDownChamber, m.primaryPipe.pipeRadius, e, n));
        const double dev = std::abs(a - HALF_PI);
        double cutLeft = left, cutRight = right;
        const double sine = std::sin(dev);
        if (sine > 1e-9) {
            const double outer = (sd.pInternalDia / 2 + sd.pWallWidth) / sine * v;
            cutLeft = midX - outer;
            cutRight = midX + outer;
            ClampValue(cutLeft, left, right);
            ClampValue(cutRight, left, right);
        }
        // The printer's mask pen has no counterpart in a PDF: on paper as on
        // the preview the second trench is drawn with the copy pen, its white
        // fill over the primary's hatching where they overlap (see-through
        // only where its side fill lies below the primary's).
        if (sChamber) {
            box3(Y(S.invert + sChamber->bld_distExcav), sTop, 6, c, c);
        } else {
            box3(sBot, sBed, 7, c, c);
            box3(sBed, sSel, sSide > pSide ? 1 : 0, 0xFFFFFF, c);
            box3(sSel, sTop, 5, c, c);
        }
        // Outside radius R and mid-wall radius r; the wall is drawn with a
        // pen as wide as the wall, centred on r.
        const double R = std::nearbyint((sd.pInternalDia / 2 + sd.pWallWidth) * v);
        const double r = std::nearbyint((sd.pInternalDia + sd.pWallWidth) / 2 * v);
        const double cy = Y(S.invert + sd.pInternalDia / 2);
        const double halfCut = std::abs(cutRight - cutLeft) / 2;
        const int wallPen = std::max(1, RoundHalfEvenInt32Held(sd.pWallWidth * v / t.TwipsPerPixelX()));
        // The bore is white.
        t.setDrawWidth(wallPen);
        t.setFillColor(kPaperWhite);
        t.setFillStyle(0);
        t.Circle(midX, cy, r, kPaperWhite);
        if (FNEQUALS2(cutLeft, left, 1) || FNEQUALS2(cutRight, right, 1)) {
            // Cut along its length: the pipe's side, a band across the trench.
            t.setDrawWidth(1);
            t.Line(cutLeft, cy + R, cutRight, cy - R, c, LineKind::FilledBox);
        } else {
            // Cut at a slant: the wall is a ring drawn out across to the
            // width of the cut, about the white bore.
            t.setForeColor(c);
            DrawRotatedEllipse(t, 0, 2 * PI, PI / 16, R > 0 ? halfCut / R : 1.0, 1, 0, r, midX, cy);
            t.setForeColor(0);
        }
        t.setDrawWidth(1);
        t.setFillStyle(1);
    }
    // Texts.
    t.setDrawWidth(1);
    const std::string N = std::to_string(static_cast<long long>(std::nearbyint(plotScale)));
    TextAt(t, box.x2 - t.TextWidth("Plot_Scale__1_:_" + N + "__"), box.y1 + th / 2, SectionScaleText(plotScale));
    const std::string D = Format(datum, gNumberFormat);
    TextAt(t, box.x2 - t.TextWidth("Datum:_" + D + "__"), box.y2 - th, "Datum: " + D);
    if (recoloured) {
        t.setForeColor(c);
        TextAt(t, box.x1 + 50, box.y2 - 2 * th, "* Secondary pipe colour changed");
        TextAt(t, box.x1 + 50, box.y2 - th, "  to aid in identification.");
        t.setForeColor(0);
    }
    if (havePrimary && haveSecond) {
        const double gap =
            PipeClearance(P.invert, pd.pInternalDia, pd.pWallWidth, S.invert, sd.pInternalDia, sd.pWallWidth);
        TextAt(t, box.x1 + 50, box.y1 + th / 2, "Clearance: " + Format(gap, gNumberFormat));
    }
}


}  // namespace fluvanta::reports


namespace fluvanta::reports {

const std::vector<std::string>& ClashAreaOptions() {
    static const std::vector<std::string> options{"All pipes    (model will autosize to best fit)",
                                                  "Current view    (model will size to current view)"};
    return options;
}

namespace {
void LockArea(ClashReportWindow& window) {
    if (clashMinX < clashMaxX && clashMinY < clashMaxY) {
        // The map's area with a margin of 1 per cent.
        const double mx = (clashMaxX - clashMinX) * 0.01, my = (clashMaxY - clashMinY) * 0.01;
        window.lockMinX = clashMinX - mx;
        window.lockMaxX = clashMaxX + mx;
        window.lockMinY = clashMinY - my;
        window.lockMaxY = clashMaxY + my;
    }
}
}  // namespace

void SetBackgroundClashArea(const Grid& grid, const std::string& dataFile, int areaChoice, double viewLeft,
                            double viewTop, double viewWidth, double viewHeight, BackgroundClashWindow& window) {
    if (areaChoice == kClashAllPipes) SetClashAreaToNetwork(grid, BuildClashPipes(grid));
    else SetClashAreaToView(viewLeft, viewTop, viewWidth, viewHeight);
    window.parentGrid = &grid;
    window.parentDataFile = dataFile;
    LockArea(window);
    window.ZoomMapExtents();
    window.SetClashes({});
    window.FillModelList();
    window.cboBGModels.listIndex = ground::gPrimaryModel >= 1 && ground::gPrimaryModel <= ground::gModelCount
                                       ? ground::gPrimaryModel
                                       : 0;
    window.cboBGModels_Click();
}

std::string RunPipeClashCheck(const Grid& grid, const std::string& dataFile, int areaChoice, double viewLeft,
                              double viewTop, double viewWidth, double viewHeight, ClashReportWindow& window) {
    auto pipes = BuildClashPipes(grid);
    if (areaChoice == kClashAllPipes) SetClashAreaToNetwork(grid, pipes);
    else SetClashAreaToView(viewLeft, viewTop, viewWidth, viewHeight);
    auto result = FindPipeClashes(grid, pipes);
    window.parentGrid = &grid;
    window.parentDataFile = dataFile;
    LockArea(window);
    window.ZoomMapExtents();
    window.SetClashes(std::move(result.rows));
    std::string notes = SameCircleMessage(result.sameCirclePairs);
    const std::string unchecked = UncheckedPipesMessage(pipes);
    if (!notes.empty() && !unchecked.empty()) notes += "\r\n\r\n";
    return notes + unchecked;
}

// ---- the background clash window ---------------------------------------------------

using ground::gBackgroundModels;
using ground::gModelCount;

BackgroundClashWindow::BackgroundClashWindow() : ClashReportWindow(ReportWindowTraits::BackgroundClash()) {}

void BackgroundClashWindow::FillModelList() {
    cboBGModels.clear();
    cboBGModels.addItem("(none)");
    for (int i = 1; i <= gModelCount && i < static_cast<int>(gBackgroundModels.size()); ++i)
        cboBGModels.addItem(gBackgroundModels[static_cast<std::size_t>(i)]
                                ? FileNameFromPath(gBackgroundModels[static_cast<std::size_t>(i)]->Name())
                                : std::string());
}

void BackgroundClashWindow::cboBGModels_Click() {
    const int p = cboBGModels.listIndex;
    // Every choice starts afresh: "(none)" or a model gone since lists no
    // code of the model before and none of its clashes.
    lvwFeatures.clear();
    inclLineLabels.clear();
    const bool exists = p >= 1 && p <= gModelCount && p < static_cast<int>(gBackgroundModels.size()) &&
                        gBackgroundModels[static_cast<std::size_t>(p)];
    if (!exists || !parentGrid) {
        SetClashes({});
        return;
    }
    const auto& model = *gBackgroundModels[static_cast<std::size_t>(p)];
    for (std::string& code : ModelFeatureCodes(model)) lvwFeatures.push_back({std::move(code), "", true});
    std::vector<std::string> ticked;
    for (const auto& e : lvwFeatures) ticked.push_back(e.text);
    inclLineLabels = Join(ticked, "|");
    std::vector<ground::SingleBGSegment> segments;
    model.GetLineSegs32(segments);
    SetClashes(FindBackgroundClashes(*parentGrid, BuildClashPipes(*parentGrid), segments));
}

void BackgroundClashWindow::FeatureChecked(int index, bool checked) {
    if (index < 0 || index >= static_cast<int>(lvwFeatures.size())) return;
    lvwFeatures[static_cast<std::size_t>(index)].checked = checked;
    std::vector<std::string> ticked;
    for (const auto& e : lvwFeatures)
        if (e.checked) ticked.push_back(e.text);
    inclLineLabels = Join(ticked, "|");
    FillClashList();
}

void BackgroundClashWindow::FillClashList() {
    seriesLV.clear();
    for (const ClashRow& row : seriesLVhid) {
        if (!ListHoldsName(inclLineLabels, row.second(kClashRows))) continue;
        if (!PassesTypeExclusions(row, kClashPrimaryDown, false)) continue;
        ClashRow copy = row;
        copy.cells[kClashNumber] = std::to_string(seriesLV.size() + 1);
        seriesLV.push_back(std::move(copy));
    }
    selected.assign(seriesLV.size(), false);
    currentRow = seriesLV.empty() ? 0 : 1;
    membersLoaded = false;
}

void BackgroundClashWindow::DrawMapBackground(Canvas& t) const {
    const int p = cboBGModels.listIndex;
    if (p >= 1 && p <= gModelCount && p < static_cast<int>(gBackgroundModels.size()) &&
        gBackgroundModels[static_cast<std::size_t>(p)]) {
        std::vector<ground::SingleBGSegment> segments;
        gBackgroundModels[static_cast<std::size_t>(p)]->GetLineSegs32(segments);
        constexpr Colour kModelLine = 0xC8C8C8;  // the backdrop's grey
        t.setDrawWidth(1);
        for (std::size_t k = 1; k < segments.size(); ++k)
            t.Line(segments[k].startX, segments[k].startY, segments[k].endX, segments[k].endY, kModelLine);
    }
    DrawClashNetwork(t);
}

std::vector<std::pair<std::string, std::string>> BackgroundClashWindow::IntersectionRows(int& widest) const {
    auto rows = ClashReportWindow::IntersectionRows(widest);
    rows[1].first = "Secondary line";
    rows.insert(rows.begin(), {"Background", cboBGModels.text()});
    widest = 0;
    for (int r : {1, 2, 4, 5, 7, 8}) FindWidestTableRow(widest, r, rows);
    return rows;
}

std::vector<std::pair<std::string, std::string>> BackgroundClashWindow::SecondaryRows(int& widest) const {
    const auto& m = members;
    const ManholeDetails& endB = m.secondUpChamber;
    const ManholeDetails& endA = m.secondDownChamber;
    const std::string label = endB.chamberName.substr(0, endB.chamberName.find('('));
    const double level =
        LevelAtCrossing(endB, endA, endB.coverLevel, endA.coverLevel, m.intersectEast, m.intersectNorth);
    TableRowsClashReportWindow rows{{"Secondary line", m.secondPipe.get_pipeID()},
                   {"Lower index", endA.chamberName},
                   {"Upper index", endB.chamberName},
                   {"Features label", label},
                   {"At Intersection", " "},
                   {"  level", Num(level)}};
    widest = 0;
    for (int r : {1, 2, 3, 5}) FindWidestTableRow(widest, r, rows);
    return rows;
}

bool BackgroundClashWindow::LoadClashPipes(int row) {
    if (row <= 0 || row > static_cast<int>(seriesLV.size()) || !parentGrid) return false;
    membersLoaded = LoadBackgroundClash(*parentGrid, seriesLV[static_cast<std::size_t>(row) - 1], members, loadProblem);
    return membersLoaded;
}

}  // namespace fluvanta::reports
