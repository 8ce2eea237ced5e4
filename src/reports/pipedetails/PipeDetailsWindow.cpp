#include "reports/pipedetails/PipeDetailsWindow.h"

#include <cmath>
#include <exception>

#include "common/document/DocumentState.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeSegments.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/pipedetails/PipeDataTable.h"
#include "reports/pipedetails/PipePageDrawings.h"
#include "reports/pipedetails/PipePageFigures.h"
#include "reports/pipedetails/PipePageTables.h"
#include "reports/pipedetails/PipePlanDrawing.h"

namespace fluvanta::reports {

namespace {


double PageProtrusion() { return gLocalPelf != 0 ? gLocalPelf : gDefaultPelf; }

// The chamber's other pipes by their positions in the page's list of
// further pipes ("|"-joined, counting from 1); pipes without a definition
// are left out.
std::vector<const SinglePipeSegment*> OtherPipes(const PipePage& page, const ManholeDetails& chamber) {
    std::vector<const SinglePipeSegment*> out;
    if (chamber.numExtraInlets <= 0) return out;
    for (const std::string& piece : Split(chamber.extraPipeRowNums, "|")) {
        const double v = Val(piece);
        if (!(v >= 1) || v > static_cast<double>(page.extraPipes.size())) continue;
        const SinglePipeSegment& p = page.extraPipes[static_cast<std::size_t>(v) - 1];
        if (p.pipeSection) out.push_back(&p);
    }
    return out;
}

}  // namespace

PagePlotScale ChoosePlotScale(double drawnLength, double frameTop, double frameBottom, int scaleIndex,
                              const std::string& scaleEntry, const std::string& nearestEntry) {
    PagePlotScale p;
    const float D = static_cast<float>(drawnLength);
    if (!(D > 0)) return p;
    // A frame with no height, or turned over by a heading taller than the
    // page, holds no plan: no scale rather than one drawn upside down.
    p.plotScale = AutomaticPlotScale(D, frameBottom - frameTop, gTwipsPerUnit);
    if (!(p.plotScale > 0)) return PagePlotScale{};
    p.scale = gTwipsPerUnit / p.plotScale;
    double wanted = p.plotScale;
    if (scaleIndex == 1) {
        const double n = Val(nearestEntry);
        if (n != 0) wanted = NearestPlotScale(p.plotScale, n);
    } else if (scaleIndex >= 2) {
        const double N = scaleEntry.size() > 2 ? Val(scaleEntry.substr(2)) : 0;
        if (N > 0) wanted = N;
    }
    if (wanted > 0 && wanted != p.plotScale) {
        p.scale /= wanted / p.plotScale;
        p.plotScale = wanted;
    }
    return p;
}

bool TravellerKeyRedraws(int keyCode, const std::string& text) {
    if (text.empty()) return false;
    return keyCode == 8 || keyCode == 46 || (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) ||
           keyCode == 110;
}

PipeDetailsWindow::PipeDetailsWindow() : ReportWindow(ReportWindowTraits::PipeDetails()) {}

void PipeDetailsWindow::LoadSettings() {
    if (!parentDataFile.empty()) LoadPipeReportSettings(parentDataFile, options);
    exclPipeClasses = options.exclPipeClasses;
    exclPipeTypes = options.exclPipeTypes;
    showCompass = options.chkShow[kShowCompass];
    if (parentGrid) FillExclusionLists(*parentGrid);
}

void PipeDetailsWindow::LoadPages() {
    pages = PipePageList{};
    if (parentGrid) LoadPipePages(*parentGrid, options.exclPipeTypes, pages);
    pageLoaded = false;
    loadedPosition = 0;
}

void PipeDetailsWindow::LoadPage(int position) {
    if (!parentGrid || position < 1 || position > PageCount())
        raiseError(err::SubscriptOutOfRange, "LoadPipeSegments");
    page = PipePage{};
    LoadPipeSegments(*parentGrid, pages.rows[static_cast<std::size_t>(position) - 1], page);
    pageLoaded = true;
    loadedPosition = position;
}

void PipeDetailsWindow::PageChanged(int position) {
    if (position == shownPageIndex) return;
    shownPageIndex = position;
    cboScale.listIndex = 0;
    shownScaleIndex = 0;
    cboNearest.choose(cboNearest.listCount() > 0 ? 0 : -1);
    cboNearest.enabled = false;
    refillScaleList = true;
}

void PipeDetailsWindow::ComposePage(Canvas& surface, int pagePosition) {
    if (pagePosition >= 1 && pagePosition <= PageCount()) {
        // The preview shows the chosen page: a new one starts at "auto".
        if (!printingToPrinter) PageChanged(pagePosition);
        if (!pageLoaded || loadedPosition != pagePosition) LoadPage(pagePosition);
    } else {
        pageLoaded = false;
    }
    ComposePipePage(surface);
}

void PipeDetailsWindow::ComposePipePage(Canvas& c) {
    // 1-2: scale, preview factors, page frame, logos, margins, heading.
    BeginPage(c);
    const PageDrawState state{printingToPrinter, previewScaleY, previewScaleX};
    // 3: the heading label's font.
    const ReportLabel& head = lblHead[2];
    IgnoringErrors([&] { c.setFontName(head.fontName); });
    IgnoringErrors([&] { c.setFontSize(head.fontSize * previewScaleY); });
    IgnoringErrors([&] { c.setFontBold(head.fontBold); });
    IgnoringErrors([&] { c.setFontItalic(head.fontItalic); });
    IgnoringErrors([&] { c.setFontUnderline(false); });
    c.setDrawStyle(0);
    c.setFillStyle(1);
    if (!pageLoaded || !parentGrid) return;
    const SinglePipeSegment& pipe = page.currentPipe;
    ManholeDetails& upper = page.upperChamber;
    ManholeDetails& lower = page.lowerChamber;

    // 5: the page's trench calculator.
    MaterialsVolumes volumes = PageVolumes(*parentGrid, page);

    // 6: the page areas.
    auto& A = pageAreas;
    double H = std::abs(c.TextHeight("X"));
    PageBox& body = A[1];
    body.x1 = pageLeft;
    body.x2 = pageRight;
    body.y2 = pageBottom - 2 * headingTextHeight * previewScaleY;
    body.midX = body.x1;
    body.y1 = headingBottom + headingTextHeight * previewScaleY;
    body.leaderX = (body.x1 + body.x2) * 0.5;
    body.midY = (body.y1 + body.y2) * 0.5;
    A[2].x1 = body.x1;
    A[2].y1 = body.y1;
    A[3].x1 = body.x1;
    A[4].x1 = body.x1;
    A[4].y2 = body.y2;
    A[5].y1 = body.y1;
    A[5].x2 = body.x2;
    A[5].x1 = A[5].x2;
    A[6].x2 = body.x2;
    A[6].x1 = A[6].x2;
    A[7].x2 = body.x2;
    A[7].y2 = body.y2;
    A[7].x1 = A[7].x2;
    A[8].x2 = body.x2;
    A[8].y1 = body.y1;
    A[8].y2 = A[8].y1 + 3 * H;
    A[8].x1 = A[8].x2;
    A[9].y1 = body.y1;
    A[9].y2 = body.y2;
    A[10].x2 = body.x2;
    A[10].x1 = A[10].x2;
    A[11].y1 = body.y1;
    A[11].y2 = A[11].y1 + 4 * H;
    A[12].x2 = body.x2;
    A[12].x1 = A[12].x2;

    // 7: the title.
    const std::string key = pipe.get_pipeID();
    PrintPageTitle(c, "Pipe Details: " + Replace(key, "~", " - ", 1, -1, CompareMethod::Text));

    // 8, 9: measure pass.
    upperOtherPipes.clear();
    lowerOtherPipes.clear();
    const auto& show = options.chkShow;
    const bool connectionsText = show[kShowJunctionText], invertLevels = show[kShowInvertLevels],
               crossSection = show[kShowCrossSection];
    const double traveller = Val(options.txtTrvHt);
    DrawChamberTable(c, ChamberTableRows(upper, upperOtherPipes, true, 0), true, false, A[2], previewScaleY);
    DrawChamberTable(c, ChamberTableRows(lower, lowerOtherPipes, false, pipe.pipeDownInlet), false, false, A[4],
                     previewScaleY);
    PipeDataTable dataTable = BuildPipeDataTable(*parentGrid, page, options, volumes, PageProtrusion());
    if (!dataTable.rows.empty()) gradientText = dataTable.gradientText;
    DrawPipeDataTableBox(c, dataTable, body.midY, false, radiusNotToScale, A[3], previewScaleY);
    PrintHeaderCaption(c, "Pipe Details: " + key + (show[kShowTitleGradient] ? " " + gradientText : ""));
    if (connectionsText) DrawConnectionsHeader(c, A[5], previewScaleY);
    const PipeDataTable invertRows = InvertLevelRows(upper.chamberName, lower.chamberName, volumes);
    if (invertLevels) DrawInvertLevels10m(c, invertRows, false, A[6], previewScaleY);
    if (options.optTrJcGraphic == kTravellerGraphic)
        DrawTravellerGraphic(c, &pipe, &lower, traveller, false, A[10], state);
    else if (options.optTrJcGraphic == kJunctionGraphic)
        DrawJunctionConnections(c, pipe.pipeSection != nullptr, page.juncSegments, false, printingToPrinter, A[12],
                                previewScaleY);
    if (crossSection) DrawTrenchSection(c, &pipe, &upper, &lower, pageTrenchPattern, false, A[7], state);

    // 10: the plan frame between the columns.
    double X = c.TextWidth("X");
    H = std::abs(c.TextHeight("X"));
    PageBox& F = A[9];
    double left = A[2].x2;
    if (A[4].x2 > left) left = A[4].x2;
    if (A[3].x2 > left) left = A[3].x2;
    F.x1 = left + X;
    double R = body.x2;
    for (int i : {5, 6, 12, 7, 10})
        if (A[static_cast<std::size_t>(i)].x1 < R) R = A[static_cast<std::size_t>(i)].x1;
    F.x2 = R - X;
    A[10].x1 = R;
    A[7].x1 = R;
    A[11].x1 = A[2].x2 + X;
    A[11].x2 = A[11].x1 + (A[11].y2 - A[11].y1);
    if (connectionsText)
        A[8].x2 = A[5].x1 - X;
    else if (invertLevels)
        A[8].x2 = A[6].x1 - X;
    else
        A[8].x2 = body.x2;
    A[8].x1 = A[8].x2;
    F.y1 = A[8].y2;
    F.midY = (F.y1 + F.y2) * 0.5;
    F.leaderX = (F.x1 + F.x2) * 0.5;

    // 11-15: the drawn length, the plot scale and the chamber centres.
    const double D = DrawnPipeLength(pipe.pipeLength, upper.mhLength, upper.mhWallWidth, lower.mhLength,
                                     lower.mhWallWidth);
    const PagePlotScale automatic = ChoosePlotScale(D, F.y1, F.y2, 0, "", "");
    if (refillScaleList) {
        cboScale.clear();
        for (const std::string& s : PlotScaleList(automatic.plotScale)) cboScale.addItem(s);
        cboScale.listIndex = shownScaleIndex < cboScale.listCount() ? shownScaleIndex : 0;
        refillScaleList = false;
        if (view()) view()->controlsChanged();
    }
    const int scaleIndex = cboScale.listIndex < 0 ? 0 : cboScale.listIndex;
    const PagePlotScale chosen =
        ChoosePlotScale(D, F.y1, F.y2, scaleIndex, cboScale.text(), cboNearest.text());
    const double s = chosen.scale;
    plotScale = chosen.plotScale;
    F.upperEndX = F.lowerEndX = F.leaderX;
    F.upperEndY = F.midY - 0.5 * pipe.pipeLength * s * previewScaleY;
    F.lowerEndY = F.midY + 0.5 * pipe.pipeLength * s * previewScaleY;

    // 16: the draw pass.
    arcRadius = 0;
    radiusNotToScale = false;
    if (pipe.pipeSection && s > 0) {
        const PipeArcChoice arc = CalcPipeArc(pipe.pipeRadius, upper.pipeRotatedEast, upper.pipeRotatedNorth,
                                              lower.pipeRotatedEast, lower.pipeRotatedNorth,
                                              pipe.pipeSection->pDeepDepth, (F.x2 - F.x1) / s);
        arcRadius = arc.arcRadius;
        radiusNotToScale = arc.notToScale;
    }
    pageTrenchChainage = volumes.trenchChainage();
    pageTrenchPattern = static_cast<int>(volumes.trenchPattern());
    if (show[kShowLegend])
        DrawLegendAndPlotScale(c, PlotScaleText(plotScale), arcRadius != 0, printingToPrinter, A[8], previewScaleY);
    DrawPlanTrenchBand(c, &pipe, upper.pipeRotatedNorth, lower.pipeRotatedNorth, F.upperEndX, F.upperEndY,
                       F.lowerEndX, F.lowerEndY, s, pageTrenchPattern, pageTrenchChainage, arcRadius, state);
    DrawChamberOutline(c, &upper, F.upperEndX, F.upperEndY, page.pageRotation, s, s, state);
    DrawChamberOutline(c, &lower, F.lowerEndX, F.lowerEndY, page.pageRotation, s, s, state);
    upperOtherPipes.clear();
    lowerOtherPipes.clear();
    PlanPageState plan;
    plan.box = F;
    plan.pageRotation = page.pageRotation;
    plan.arcRadius = arcRadius;
    plan.pelf = PageProtrusion();
    plan.lengthRule = gUsersLengthChoice;
    plan.showComponents = show[kShowComponentsGraphic];
    plan.makeUp = &page.pipeComponents;
    for (const SinglePipeSegment* other : OtherPipes(page, upper))
        DrawExtraInletPipe(c, other, *other->pipeSection, &upper, upperOtherPipes, true, false, pipe.pipeLength, s,
                           s, state, plan);
    const auto lowerPipes = OtherPipes(page, lower);
    double largest = 0;
    for (const SinglePipeSegment* other : lowerPipes)
        if (other->pipeSection->pInternalDia > largest) largest = other->pipeSection->pInternalDia;
    bool arrowGiven = false;
    for (const SinglePipeSegment* other : lowerPipes) {
        const bool isLargest = !arrowGiven && other->pipeSection->pInternalDia == largest;
        arrowGiven = arrowGiven || isLargest;
        DrawExtraInletPipe(c, other, *other->pipeSection, &lower, lowerOtherPipes, false, isLargest,
                           pipe.pipeLength, s, s, state, plan);
    }
    DrawPipePlan(c, &pipe, upper, lower, s, s, state, plan);
    if (show[kShowPipeFlow]) DrawFlowArrow(c, F, printingToPrinter, previewScaleY);
    if (showCompass) {
        if (pageFrames.size() > 11) {
            PageFrame& frame = pageFrames[11];
            frame.left = A[11].x1;
            frame.top = A[11].y1;
            frame.right = A[11].x2;
            frame.bottom = A[11].y2;
            DrawCompass(c, s, s, -(kPi15Digits + page.pageRotation));
            A[11].x2 = frame.right;
            A[11].y2 = frame.bottom;
        }
    }
    DrawChamberTable(c, ChamberTableRows(upper, upperOtherPipes, true, 0), true, true, A[2], previewScaleY);
    DrawChamberTable(c, ChamberTableRows(lower, lowerOtherPipes, false, pipe.pipeDownInlet), false, true, A[4],
                     previewScaleY);
    dataTable = BuildPipeDataTable(*parentGrid, page, options, volumes, PageProtrusion());
    if (!dataTable.rows.empty()) gradientText = dataTable.gradientText;
    DrawPipeDataTableBox(c, dataTable, body.midY, true, radiusNotToScale, A[3], previewScaleY);
    for (const SingleJunctionSegment& j : page.juncSegments) {
        if (connectionsText && j.virtualNode) DrawConnectionRow(c, *j.virtualNode, A[5]);
        DrawJunctionPipe(c, j.virtualNode.get(), j, s, s, upper, state, plan);
    }
    if (connectionsText) DrawConnectionsFrame(c, A[5]);
    H = std::abs(c.TextHeight("X"));
    if (invertLevels) {
        A[6].y1 = connectionsText ? A[5].y2 + H : body.y1;
        DrawInvertLevels10m(c, invertRows, true, A[6], previewScaleY);
    }
    const double tableHeight = A[3].y2 - A[3].y1;
    A[7].y2 = body.y2;
    if (crossSection) {
        A[7].y1 = A[7].y2 - tableHeight;
        DrawBoxOutline(c, A[7].x1, A[7].y1, A[7].x2, A[7].y2);
        DrawTrenchSection(c, &pipe, &upper, &lower, pageTrenchPattern, true, A[7], state);
    } else {
        A[7].y1 = A[7].y2;
    }
    H = std::abs(c.TextHeight("X"));
    const auto placeGraphic = [&](PageBox& g) {
        g.y2 = A[7].y1 - H;
        if (invertLevels)
            g.y1 = A[6].y2 + H;
        else if (connectionsText)
            g.y1 = A[5].y2 + H;
        else if (show[kShowLegend])
            g.y1 = A[8].y2 + H;
        else
            g.y1 = body.y1;
        if (tableHeight < g.y2 - g.y1) g.y1 = g.y2 - tableHeight;
    };
    if (options.optTrJcGraphic == kTravellerGraphic) {
        PageBox& g = A[10];
        placeGraphic(g);
        g.midY = (g.y1 + g.y2) * 0.5;
        g.leaderX = g.x1 + (g.x2 - g.x1) * 0.25;
        g.midX = g.x1 + (g.x2 - g.x1) * 0.5;
        DrawBoxOutline(c, g.x1, g.y1, g.x2, g.y2);
        lblUpperDepth = "Upper Depth: " + Format(upper.nodeDepth, gNumberFormat);
        lblLowerDepth = "Lower Depth: " + Format(lower.nodeDepth, gNumberFormat);
        DrawTravellerGraphic(c, &pipe, &lower, traveller, true, g, state);
    } else if (options.optTrJcGraphic == kJunctionGraphic) {
        PageBox& g = A[12];
        placeGraphic(g);
        DrawBoxOutline(c, g.x1, g.y1, g.x2, g.y2);
        DrawJunctionConnections(c, pipe.pipeSection != nullptr, page.juncSegments, true, printingToPrinter, g,
                                previewScaleY);
    }
}

ReportWindow::PrintOutcome PipeDetailsWindow::PrintRun() {
    const auto positions = PipePagesToPrint(cboPrintRange.listIndex, txtPrintPages, pages);
    if (!positions) {
        ui().msgBox(kPrintRangeErrorText, vbExclamation, kPrintRangeErrorTitle);
        return PrintOutcome::NothingToPrint;
    }
    PrintOutcome outcome = PrintOutcome::NothingToPrint;
    try {
        outcome = PrintPagesWithProgress(*positions);
    } catch (const RuntimeError& e) {
        ui().msgBox("The pages could not be printed: " + e.description(), vbExclamation, "Pipe Details Report");
        return PrintOutcome::NothingToPrint;
    } catch (const std::exception& e) {
        ui().msgBox(std::string("The pages could not be printed: ") + e.what(), vbExclamation,
                    "Pipe Details Report");
        return PrintOutcome::NothingToPrint;
    }
    // A run with no page to print (an empty page list, no page selected, a
    // page text without pages) still keeps the options, as a printed one does.
    if ((outcome == PrintOutcome::Printed || positions->empty()) && !parentDataFile.empty()) {
        options.exclPipeClasses = exclPipeClasses;
        options.exclPipeTypes = exclPipeTypes;
        options.chkShow[kShowCompass] = showCompass;
        SavePipeReportSettings(parentDataFile, options);
    }
    return outcome;
}

}  // namespace fluvanta::reports
