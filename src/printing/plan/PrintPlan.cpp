#include "printing/plan/PrintPlan.h"

#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "common/display/PlanDisplayState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_dialog/PlotDialog.h"

namespace fluvanta {

namespace {

// What the run changes and puts back when it closes.
struct RunSaved {
    bool noStringScale = false;
    float top = 0, bottom = 0, left = 0, right = 0;
};
RunSaved gRunSaved;

void CloseRun() {
    gNoStringScale = gRunSaved.noStringScale;
    gTopMargin = gRunSaved.top;
    gBottomMargin = gRunSaved.bottom;
    gLeftMargin = gRunSaved.left;
    gRightMargin = gRunSaved.right;
    gSelectPrintAreaActive = 0;
    gPlotWindowIndex = 0;
    LoadPlotWindow(0);
    gPrintAreaPending = false;
    gPrintingPlan = false;
    gPlotDialogChoices = nullptr;
    gPlotDialog.reset();
    gPlotDialogGrid = nullptr;
}

void PresetDialog(PlotDialog& d) {
    d.DrawingNum = gDrawingNumber;
    d.Title = gDrawingTitleLines;
    d.BannerDatum = gBannerDatum;
    d.Bannergrid = gBannerGrid;
    d.BannerIssue = gBannerIssue;
    d.BannerSurveyor = gBannerSurveyor;
    d.WhatFeatures2Show = gFeaturesToShow;
    d.printToOpt0 = true;
    if (gPlotOption3 != 0) d.PlotPointsCheck = true;
    if (gBannerPosition >= 0 && gBannerPosition <= 5) d.Location = gBannerPosition;
    if (gBannerPosition == 5) d.cboBanner = gBannerFile;
    d.RotateCheck = gRotateBanner;
    d.ClientData = gBannerClient;
    d.NotesData = gBannerNotes;
}

void ReadBack(const PlotDialog& d) {
    gPlotOption5 = 0;
    gPlotOption4 = 0;
    gPlotOption0 = 1;
    gPlotOption2 = -1;
    gPlotOption3 = d.PlotPointsCheck ? -1 : 0;
    gDrawingTitleLines = d.Title;
    gDrawingNumber = d.DrawingNum;
    gBannerClient = d.ClientData;
    gBannerNotes = d.NotesData;
    gBannerDatum = d.BannerDatum;
    gBannerGrid = d.Bannergrid;
    gBannerIssue = d.BannerIssue;
    gBannerSurveyor = d.BannerSurveyor;
    gFeaturesToShow = d.WhatFeatures2Show;
    gBannerPosition = static_cast<std::int16_t>(d.Location > 5 || d.Location < 0 ? 4 : d.Location);
    if (gBannerPosition == 5)
        gBannerFile = d.CustomBannerLabel();
    else if (gBannerPosition < 4 && gPrintToWindowsPrinter)
        gRotateBanner = d.RotateCheck;
}

}  // namespace

void AbandonPrintRun() {
    if (gSelectPrintAreaActive) CloseRun();
}

bool PrintPlan(PrintPlanContext& ctx) {
    try {
        const bool firstEntry = !gSelectPrintAreaActive;
        // A run left waiting for its area when another plan tool was chosen
        // still holds its dialog and the page's zero margins: it closes first,
        // giving back what it changed, and this run starts afresh.
        if (firstEntry && gPlotDialog) CloseRun();
        if (firstEntry) {
            gRunSaved = RunSaved{gNoStringScale, gTopMargin, gBottomMargin, gLeftMargin, gRightMargin};
            gSaveAsFileName = ctx.networkFile;
            gSelectPrintAreaActive = -1;
        }
        if (!gPlotDialog) {
            gPlotDialog = std::make_unique<PlotDialog>();
            gPlotDialog->Form_Load();
        }
        PlotDialog& d = *gPlotDialog;
        // The plan prints on the whole printable page.
        gTopMargin = gBottomMargin = gLeftMargin = gRightMargin = 0;

        if (firstEntry) {
            EnsurePlotWindow(gPlotWindowIndex);
            gPlotAreaSet = gPlotWindows[gPlotWindowIndex].Scale > 0;
            if (gPlotOption0 <= 0) gPlotOption5 = 0;
            PresetDialog(d);
        }

        // The area set on the plan belongs to the current window.
        StorePlotWindow(gPlotWindowIndex);
        gPlotAreaSet = gPlotWindows[gPlotWindowIndex].Scale > 0;
        SetPlotAreaSizes(gBannerPosition == 5);
        if (gPlotAreaSet) {
            d.PrintAreaLabel = PrintAreaCaption();
            if (gPrintAreaPending && gBannerPosition == 5) gBannerFile = d.CustomBannerLabel();
        } else {
            d.PrintAreaLabel = "none selected";
        }

        d.okTag.clear();
        d.setPrintAreaTag.clear();
        d.visible = true;
        gPlotDialogGrid = ctx.grid;
        gPlotDialogShow = ctx.show;
        d.parentGrid = ctx.grid;
        if (gShowPlotDialog) gShowPlotDialog(d);
        else
            d.CancelButton_Click();
        d.visible = false;
        gPlotOption3 = d.PlotPointsCheck ? -1 : 0;
        SetPlotAreaSizes(false);

        if (!d.setPrintAreaTag.empty()) {
            // The dialog waits, hidden, for the area chosen on the plan.
            gPlotWindowIndex = d.PlotWindow;
            EnsurePlotWindow(gPlotWindowIndex);
            LoadPlotWindow(gPlotWindowIndex);
            gBannerPosition = static_cast<std::int16_t>(d.Location);
            gPrintAreaPending = true;
            d.setPrintAreaTag.clear();
            // The area is chosen for what the waiting dialog says (banner,
            // printer, window), not for the options of the last print.
            gPlotDialogChoices = [] {
                PlotDialogChoices c;
                if (const PlotDialog* w = gPlotDialog.get()) {
                    c.windowsPrinter = w->printToOpt0;
                    c.location = w->Location;
                    c.rotateBanner = w->RotateCheck;
                    c.customBanner = w->CustomBannerLabel();
                }
                c.window = gPlotWindowIndex;
                return c;
            };
            if (ctx.setPrintArea) ctx.setPrintArea();
            if (ctx.focusPlan) ctx.focusPlan();
            return false;
        }

        const bool okPressed = d.okTag == "Ok";
        if (okPressed) {
            gPlotWindowIndex = 0;
            gPrintToWindowsPrinter = d.printToOpt0;
            ReadBack(d);
        }
        gPlotDialog.reset();

        if (gPrintToWindowsPrinter) {
            GetPageMetrics();
            gPageDrawWidth = gPageWidth - gLeftMargin - gRightMargin;
            gPrintableHeight = gPageHeight - gTopMargin - gBottomMargin;
            SetPlotAreaSizes(false);
        }
        LoadPlotWindow(gPlotWindowIndex);

        if (okPressed && gPrintToWindowsPrinter && gPlotOption0 == 1 && gPlotOption4 == 0) {
            gPlotAreaSet = gPlotScale > 0;
            if (gPlotAreaSet) {
                bool go = gPrintAreaSet;
                if (!go)
                    go = ui().msgBox("The Banner/Border has been changed,\r\nthis may have changed the plan area "
                                     "to be printed.\r\nDo you want to continue to print it.",
                                     vbYesNo + vbExclamation) == vbYes;
                if (go) {
                    const std::string savedNumber = gDrawingNumber;
                    DrawPlanPage(nullptr, *ctx.grid, gShowOrder, ctx.show, -1, "");
                    gDrawingNumber = savedNumber;
                    gPrintAreaBoxDrawn = false;
                }
            } else {
                ui().msgBox("Cannot draw plan.\r\nNo Area has been selected.", vbOKOnly);
            }
        }
        CloseRun();
        return true;
    } catch (const RuntimeError& e) {
        ui().msgBox("Error " + std::to_string(e.number()) + ": " + e.description(), vbCritical, "Printing");
        CloseRun();
        return false;
    }
}

}  // namespace fluvanta
