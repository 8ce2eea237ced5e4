// The set-up a report window runs when it opens: heading and footer labels,
// the logo, page-edge and compass pictures, the print range and scale lists,
// the exclusion lists and the printer defaults and choice.
#include <cmath>
#include <exception>
#include <functional>

#include "common/files/PathHelpers.h"
#include "network/support/SupportHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/AboutBox.h"
#include "common/printing/PictureLoading.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "common/resources/ProgramResources.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/framework/ReportPictures.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {

namespace {


// A label takes a report text style: name, size, italic, bold, each on its own.
void ApplyStyle(ReportLabel& label, int style) {
    IgnoringErrors([&] {
        if (!gReportFontNames[static_cast<std::size_t>(style)].empty())
            label.fontName = gReportFontNames[static_cast<std::size_t>(style)];
    });
    IgnoringErrors([&] {
        if (gReportFontSizes[static_cast<std::size_t>(style)] > 0)
            label.fontSize = gReportFontSizes[static_cast<std::size_t>(style)];
    });
    label.fontItalic = gReportFontItalic[static_cast<std::size_t>(style)];
    label.fontBold = gReportFontBold[static_cast<std::size_t>(style)];
}

}  // namespace

void ReportWindow::SetupHeadingLabels(double now) {
    const bool heading = traits_.headingLinesInHeadingStyle;
    ApplyStyle(lblHead[1], heading ? rsHeading : rsTitle);
    lblHead[1].caption = "Project: " + gProjectName;
    ApplyStyle(lblHead[2], rsHeading);
    lblHead[2].caption = "     File: " + FileNameFromPath(parentDataFile);
    ApplyStyle(lblHead[3], heading ? rsHeading : rsReport);
    lblHead[3].caption =
        "Date Printed: " + HeadingDateText(now != 0 ? now : Now(), traits_.dateWithoutSeconds) + "  ";
    ApplyStyle(lblHead[4], heading ? rsHeading : rsCaption);
    lblHead[4].caption = "    Operator: " + gOperator;
    for (ReportLabel* footer : {&lblFooter, &lblFooter2}) {
        footer->fontName = "Arial";
        footer->fontSize = 7;
        footer->fontBold = false;
        footer->fontItalic = false;
    }
    lblFooter.caption = "Report compiled using ";
    lblFooter2.caption = "  Fluvanta v" + gVersionText + "   " + kAboutContact.web;
    if (view_) view_->controlsChanged();
}

void ReportWindow::ApplyHeadingStyleToLabels() {
    for (int i = 1; i <= 4; ++i) ApplyStyle(lblHead[static_cast<std::size_t>(i)], rsHeading);
    if (view_) view_->controlsChanged();
}

void ReportWindow::LoadReportLogos() {
    bgPic[0] = {};
    bgPic[0].picture = LoadReportResourcePicture(kReportLogoResource);
    bgPic[1] = {};
    bgPic[1].picture = LoadReportResourcePicture(kReportEdgeResource);
}

void ReportWindow::LoadCompassPicture() {
    compassPic0 = {};
    compassPic0.picture = LoadReportResourcePicture(kCompassResource);
    // The reduced compass: a third of the picture across and down (twips).
    compassPic1Width = static_cast<int>(compassPic0.pixelWidth() * kScreenTwipsPerPixel / 3);
    compassPic1Height = static_cast<int>(compassPic0.pixelHeight() * kScreenTwipsPerPixel / 3);
}

void ReportWindow::FillPrintRangeList() { reports::FillPrintRangeList(cboPrintRange, txtPrintPages); }

void ReportWindow::cboPrintRange_Click() {
    PrintRangeClicked(cboPrintRange, txtPrintPages);
    if (view_) view_->controlsChanged();
}

void ReportWindow::FillScaleList() {
    std::vector<std::string> entries;
    fluvanta::FillScaleList(&entries, -1);
    cboScale.clear();
    for (auto& e : entries) cboScale.addItem(std::move(e));
    cboScale.listIndex = 0;
    cboScale_Click();
}

void ReportWindow::FillNearestScaleList() {
    cboNearest.clear();
    for (const char* step : {"", "5", "10", "25", "50", "100"}) cboNearest.addItem(step);
    cboNearest.listIndex = 0;
    cboNearest.enabled = false;
}

void ReportWindow::cboScale_Click() {
    if (cboScale.listIndex == 1) {
        cboNearest.enabled = true;
        if (view_) view_->controlsChanged();
        return;
    }
    cboNearest.enabled = false;
    if (view_) view_->controlsChanged();
    if (!loadingWindow) formResize();
}

void ReportWindow::LoadExclusionSettings(const Grid& worksheets, const std::string& section) {
    if (hasPipeLists()) {
        exclPipeClasses = ReadExclusionSetting(parentDataFile, section, "exclude pipe classes");
        exclPipeTypes = ReadExclusionSetting(parentDataFile, section, "exclude pipe types");
    }
    if (hasNodeLists()) {
        exclNodeClasses = ReadExclusionSetting(parentDataFile, section, "exclude node classes");
        exclNodeTypes = ReadExclusionSetting(parentDataFile, section, "exclude node types");
    }
    FillExclusionLists(worksheets);
}

void ReportWindow::FillExclusionLists(const Grid& worksheets) {
    if (hasPipeLists()) {
        FillExclusionList(exclPipeClassesLV, worksheets, exclPipeClasses);
        FillExclusionList(exclPipeTypesLV, worksheets, exclPipeTypes);
    }
    if (hasNodeLists()) {
        FillExclusionList(exclNodeClassesLV, worksheets, exclNodeClasses);
        FillExclusionList(exclNodeTypesLV, worksheets, exclNodeTypes);
    }
    if (view_) view_->controlsChanged();
}

void ReportWindow::FillFromParent(ExclusionList& list, std::string_view excluded) {
    FillExclusionList(list, parentGrid ? ExclusionCandidates(*parentGrid, list.kind) : std::string(), excluded);
    if (view_) view_->controlsChanged();
}

void ReportWindow::RunSetup() {
    loadingWindow = true;
    printingToPrinter = false;
    ErrorTrap trap([this](const RuntimeError& e) { return HandleError(e, traits_.loadContext); });
    const auto step = [&](const std::function<void()>& body) {
        if (!trap.step(body) && traits_.leaveAbortsLoad) loadAborted = true;
    };
    step([&] { SetupHeadingLabels(); });
    step([&] { LoadReportLogos(); });
    step([&] { LoadCompassPicture(); });
    step([&] { FillPrintRangeList(); });
    if (traits_.hasScaleLists) {
        step([&] { FillScaleList(); });
        step([&] { FillNearestScaleList(); });
    }
    step([&] { LoadSettings(); });
    step([&] { FillPrinterList(); });
    step([&] { ApplyPrinterDefaults(); });
    step([&] { InitPrinterChoice(); });
    step([&] { CalcPageGeometry(); });
    if (!trap.left()) OKButtonEnabled = true;
    if (view_) view_->controlsChanged();
}

}  // namespace fluvanta::reports
