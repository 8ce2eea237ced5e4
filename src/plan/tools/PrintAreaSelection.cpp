#include "plan/tools/PrintAreaSelection.h"

#include <algorithm>
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/window/MainMenus.h"
#include "common/AngleText.h"
#include "common/ControlHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/GeneralDialogs.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/Worksheets.h"
#include "plan/tools/PlanToolHost.h"
#include "plan/tools/PlanToolState.h"
#include "common/printing/PlotState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/FlagScope.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
constexpr const char* kDegreesMask = "###'##'##.#";
constexpr double kShortBannerSide = 30;   // mm across the banner
constexpr double kLongBannerSide = 100;   // mm along a side
constexpr double kTwipsPerMm = 56.693;

AreaControl BoxControl(int i) { return AreaControl(int(AreaControl::Box0) + i); }

double& AreaValue(int i) {
    static double none = 0;
    switch (i) {
        case 0: return gAreaOriginX;
        case 1: return gAreaOriginY;
        case 2: return gAreaScale;
        case 3: return gAreaFarX;
        case 4: return gAreaFarY;
        default: return none;
    }
}
}  // namespace

void ResetPrintAreaState() {
    gAreaOriginX = gAreaOriginY = gAreaScale = gAreaRotation = gAreaFarX = gAreaFarY = 0;
    gSelectPrintAreaActive = 0;
    gAreaPlotOptions = {};
    gPrintAreaSet = false;
    gPrintAreaCorners = {};
    gPlotAreaWidth = gPlotAreaHeight = 0;
    gPlotDialogChoices = nullptr;
}

double AreaRotation(double dx, double dy) {
    if (dx == 0 && dy > 0) return HALF_PI;
    if (dx == 0 && dy < 0) return 3 * PI / 2;
    if (dy == 0 && dx < 0) return PI;
    if (dx == 0) return 0;
    double r = std::atan(dy / dx);
    if (dx >= 0) {
        if (r < 0) r += 2 * PI;
    } else {
        r += PI;
    }
    return r;
}

void PrintAreaSelection::writeRotationBox(double rotation) {
    switch (gBearingMode) {
        case 0:
            frame_.rotationMask = kDegreesMask;
            frame_.rotation = FormatAngle(rotation, false, false, "00.0");
            break;
        case 1:
            frame_.rotationMask.clear();
            frame_.rotation = Format(rotation, "0.0000000");
            break;
        case 2:
            frame_.rotationMask.clear();
            frame_.rotation = Format(rotation * 200 / PI, "0.00000");
            break;
        default: break;
    }
}

void PrintAreaSelection::SetPrintArea() {
    MainWindowState& w = plan_.window();
    if (w.printAreaRunning) return;
    const FlagScope running(w.printAreaRunning);
    ErrorTrap trap(HandlerFor("Selecting Plot area"));
    bool finished = false;
    trap.step([&] { finished = run(); });
    if (trap.left()) {
        frame_.visible = false;
        show();
        w.toolbarMode = kToolNone;
    }
    (void)finished;
}

bool PrintAreaSelection::run() {
    MainWindowState& w = plan_.window();
    // The area takes the plan's mouse: the node, pipe or selection tool in
    // use ends, and none is left drawn pressed when the area is done.
    plan_.EndEditAndSelectionTools();
    w.toolbarMode = kToolPrintArea;
    bool shown = frame_.visible;
    if (shown) show();  // to the front
    int pos = gBannerPosition;
    bool rotate = gRotateBanner;
    bool winPrinter = gPrintToWindowsPrinter;
    if (gSelectPrintAreaActive == -1 && gPlotDialogChoices) {
        const PlotDialogChoices c = gPlotDialogChoices();
        winPrinter = c.windowsPrinter;
        if (gPrintPlanChosen) gAreaPlotOptions[0] = 1;
        const std::size_t window = std::size_t(std::max(0, c.window));
        if (window >= gPlotWindows.size()) gPlotWindows.resize(window + 1);
        const PlotWindowRecord& r = gPlotWindows[window];
        gPlotOriginX = r.OriginX;
        gPlotOriginY = r.OriginY;
        gPlotRotation = r.Rotation;
        gPlotScale = r.Scale;
        gPlotOverlap = r.Overlap;
        if (gPrintPlanChosen) gAreaPlotOptions[2] = -1;
        pos = c.location >= 0 && c.location <= 5 ? c.location : 4;
        if (pos == 5) gBannerFile = c.customBanner;
        rotate = pos < 4 && c.rotateBanner;
    } else {
        gAreaPlotOptions = {gPlotOption0, gPlotOption1, gPlotOption2, gPlotOption3, gPlotOption4, gPlotOption5};
    }
    const auto refuse = [&](const std::string& why) {
        ui().msgBox("Cannot select a plot area." + gCrLf + why, vbOKOnly + vbCritical);
        w.toolbarMode = kToolNone;
        return false;
    };
    if (!shown) {
        GetPageMetrics();
        gPageDrawWidth = double(gPageWidth) - gLeftMargin - gRightMargin;
        gPrintableHeight = double(gPageHeight) - gTopMargin - gBottomMargin;
        if (gPageDrawWidth <= 0 || gPrintableHeight <= 0) return refuse("Paper area not defined.");
        gPlotAreaWidth = gPageDrawWidth * 1000 / gTwipsPerUnit;
        gPlotAreaHeight = gPrintableHeight * 1000 / gTwipsPerUnit;
        if (gAreaPlotOptions[2] != 0) {
            if (pos == 5) {
                bool usePlotSpace = BannerPaperWithinTolerance(gBannerWidth, gBannerHeight, gPaperWidth, gPaperHeight);
                if (!usePlotSpace) {
                    const auto mm = [](double twips) { return Format(twips * 1000 / 56693, "0"); };
                    const std::string text = "Using banner file " + gBannerFile + " may cause problems." + gCrLf +
                                             "It applies to paper size " + mm(gBannerWidth) + "mm x " +
                                             mm(gBannerHeight) + "mm " + "while you have a paper size " +
                                             mm(gPaperWidth) + "mm x " + mm(gPaperHeight) + "mm." + gCrLf;
                    const int answer =
                        ShowButtonMessage("Drawing Observations", text, 3, {"&Continue", "&No Banner", "Cancel"}, 0, 1, 2);
                    if (answer == 2) {
                        CancelButton_Click();
                        w.toolbarMode = kToolNone;
                        return false;
                    }
                    if (answer == 1)
                        pos = 4;
                    else
                        usePlotSpace = true;
                }
                if (usePlotSpace) {
                    // The banner's plot space: x1, y1, x2, y2 of its first record.
                    const auto& s = gBannerPlotSpace;
                    gPlotAreaWidth = (s[2] - s[0]) / gTwipsPerUnit * 1000;
                    gPlotAreaHeight = (s[3] - s[1]) / gTwipsPerUnit * 1000;
                    if (gBannerRotated) std::swap(gPlotAreaWidth, gPlotAreaHeight);
                }
            } else if (pos >= 0 && pos <= 3) {
                const double across = kShortBannerSide * kTwipsPerMm * 1000 / gTwipsPerUnit;
                const double along = kLongBannerSide * kTwipsPerMm * 1000 / gTwipsPerUnit;
                const bool topOrBottom = pos <= 1;
                if (rotate && winPrinter) {
                    if (topOrBottom)
                        gPlotAreaWidth -= across;
                    else
                        gPlotAreaHeight -= along;
                } else {
                    if (topOrBottom)
                        gPlotAreaHeight -= across;
                    else
                        gPlotAreaWidth -= along;
                }
            }
        }
        if (gPlotAreaHeight <= 0 || gPlotAreaWidth <= 0) return refuse("Border area is greater than the paper area.");
        frame_.box[0] = Format(gPlotOriginX, "0.000");
        frame_.box[1] = Format(gPlotOriginY, "0.000");
        if (frame_.focus != AreaControl::Box2) frame_.box[2] = Format(gPlotScale, "0.000");
        if (frame_.focus != AreaControl::Rotation) writeRotationBox(gPlotRotation);
        frame_.box[3] = Format(gPlotFarX, "0.000");
        frame_.box[4] = Format(gPlotFarY, "0.000");
        const LayoutMetrics m = w.view().layoutMetrics();
        frame_.left = m.scaleWidth - frame_.width - 100;
        if (frame_.left < 0) frame_.left = 100;
        frame_.top = w.layout.fpS.height < frame_.height ? w.layout.picMain.top : w.layout.fpS.top;
        frame_.farVisible = gAreaPlotOptions[0] == 2;
        frame_.height = frame_.farVisible ? 1600 : 950;
        frame_.visible = true;
        show();
        shown = true;
    }
    if (gAreaOriginX == 0 && gAreaOriginY == 0) {
        gAreaOriginX = gPlotOriginX;
        gAreaOriginY = gPlotOriginY;
        gAreaScale = gPlotScale;
        gAreaRotation = gPlotRotation;
    }
    if (!(gAreaScale > 0)) startInView();
    DrawRotatedBox(plan_.plan(), gAreaOriginX, gAreaOriginY, gAreaScale, gAreaRotation, gPlotAreaWidth,
                   gPlotAreaHeight, true, true, vbCopyPen, 0, 0, gPrintAreaCorners);
    gPrintAreaBoxDrawn = true;
    w.view().planChanged();
    return true;
}

void PrintAreaSelection::DrawPrintAreaBox(bool skipBoxes) {
    MainWindowState& w = plan_.window();
    if (w.toolbarMode != kToolPrintArea || !frame_.visible) return;
    Canvas& p = plan_.plan();
    if (!skipBoxes) {
        gAreaOriginX = LeadingNumber(frame_.box[0]);
        gAreaOriginY = LeadingNumber(frame_.box[1]);
        if (frame_.focus != AreaControl::Box2) gAreaScale = LeadingNumber(frame_.box[2]);
        if (frame_.focus != AreaControl::Rotation) gAreaRotation = rotationInBox();
        gAreaFarX = LeadingNumber(frame_.box[3]);
        gAreaFarY = LeadingNumber(frame_.box[4]);
    }
    if (gPrintAreaBoxDrawn) {
        const RotatedBoxCorners& c = gPrintAreaCorners;
        DrawBox(p, vbNotXorPen, 0, 0, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
    }
    DrawRotatedBox(p, gAreaOriginX, gAreaOriginY, gAreaScale, gAreaRotation, gPlotAreaWidth, gPlotAreaHeight, true,
                   true, vbNotXorPen, 0, 0, gPrintAreaCorners);
    gPrintAreaBoxDrawn = true;
    w.view().planChanged();
}

void PrintAreaSelection::PlotCoordBox_GotFocus(int index) {
    frame_.focus = BoxControl(index);
    // The far corner is not edited.
    if (index > 2) focus(AreaControl::Ok);
}

void PrintAreaSelection::PlotCoordBox_LostFocus(int index) {
    if (frame_.focus == BoxControl(index)) frame_.focus = AreaControl::None;
    if (index < 0 || index > 4) return;
    std::string& text = frame_.box[std::size_t(index)];
    if (!CheckValidNumber(text)) {
        focus(BoxControl(index));
        return;
    }
    const double v = Val(text);
    text = Format(v, index == 2 ? "0" : gNumberFormat);
    show();
    if (v != AreaValue(index)) DrawPrintAreaBox(false);
}

double PrintAreaSelection::rotationInBox() const {
    double r = gAreaRotation;
    if (gBearingMode == 0) {
        if (!ParseAngleText(frame_.rotation, r)) r = gAreaRotation;
    } else if (gBearingMode == 1) {
        r = Val(frame_.rotation);
    } else if (gBearingMode == 2) {
        r = Val(frame_.rotation) * PI / 200;
    }
    return r;
}

void PrintAreaSelection::RotationBox_GotFocus() { frame_.focus = AreaControl::Rotation; }

void PrintAreaSelection::RotationBox_LostFocus() {
    if (frame_.focus == AreaControl::Rotation) frame_.focus = AreaControl::None;
    if (!frame_.rotationMask.empty()) {
        double r = 0;
        if (ParseAngleText(frame_.rotation, r)) {
            frame_.rotation = FormatAngle(r, false, false, "00.0");
            show();
            if (r != gAreaRotation) {
                focus(AreaControl::Ok);
                DrawPrintAreaBox(false);
            }
        } else {
            ui().msgBox("Invalid Rotation.", vbOKOnly + vbExclamation);
            focus(AreaControl::Rotation);
        }
        return;
    }
    if (!frame_.rotation.empty() && !IsNumeric(frame_.rotation)) {
        ui().msgBox("Rotation must be numeric.", vbOKOnly + vbExclamation);
        focus(AreaControl::Rotation);
        return;
    }
    // A rotation typed in radians or grads turns the area as soon as the box
    // is left, as one typed in degrees does: OK takes the area's rotation, so
    // a box left for OK would otherwise lose what was typed.
    if (rotationInBox() != gAreaRotation) DrawPrintAreaBox(false);
}

void PrintAreaSelection::OKButton_Click() {
    MainWindowState& w = plan_.window();
    gPrintAreaSet = true;
    gPlotOriginX = gAreaOriginX;
    gPlotOriginY = gAreaOriginY;
    gPlotFarX = gAreaFarX;
    gPlotFarY = gAreaFarY;
    gPrintAreaCorners.p[0] = {gAreaOriginX, gAreaOriginY};
    gPlotScale = LeadingNumber(frame_.box[2]);
    gPlotRotation = gAreaRotation;
    gPlotAreaSet = gPlotScale > 0;
    frame_.visible = false;
    show();
    // The rectangle comes off the plan.
    DrawRotatedBox(plan_.plan(), gAreaOriginX, gAreaOriginY, gAreaScale, gAreaRotation, gPlotAreaWidth,
                   gPlotAreaHeight, true, false, vbNotXorPen, 0, 0, gPrintAreaCorners);
    gPrintAreaBoxDrawn = false;
    w.view().planChanged();
    w.toolbarMode = kToolNone;
    if (gSelectPrintAreaActive == -1) {
        if (w.pendingFileCommand == gMnuFilePrintPlan)
            w.Mnu_File_Click(gMnuFilePrintPlan);
        else
            w.pendingFileCommand = 0;
    }
}

void PrintAreaSelection::CancelButton_Click() {
    MainWindowState& w = plan_.window();
    if (gPlotScale <= 0) gPlotAreaSet = false;
    frame_.visible = false;
    show();
    // Nothing of the selection stays behind: its rectangle comes off the
    // plan and the plan's tool ends with it.
    if (gPrintAreaBoxDrawn) {
        const RotatedBoxCorners& c = gPrintAreaCorners;
        DrawBox(plan_.plan(), vbNotXorPen, 0, 0, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y,
                c.p[3].x, c.p[3].y);
        gPrintAreaBoxDrawn = false;
        w.view().planChanged();
    }
    if (gSelectPrintAreaActive == -1 && w.toolbarMode != kToolNone && w.toolbarMode != kToolPrintArea)
        gSelectPrintAreaActive = 0;
    if (w.toolbarMode == kToolPrintArea) w.toolbarMode = kToolNone;
}

void PrintAreaSelection::hideFrame() {
    if (!frame_.visible) return;
    CancelButton_Click();
}

void PrintAreaSelection::SelPlotAreaDlg_MouseDown(double x, double y) {
    gPlanTools.areaDragX = x;
    gPlanTools.areaDragY = y;
}

void PrintAreaSelection::SelPlotAreaDlg_DragDrop(double x, double y) {
    if (plan_.window().view().geometry().width <= 0) return;
    frame_.left += x - gPlanTools.areaDragX;
    frame_.top += y - gPlanTools.areaDragY;
    show();
}

void PrintAreaSelection::dropOnPlan(double x, double y) {
    MainWindowState& w = plan_.window();
    if (w.view().geometry().width <= 0) return;
    const Canvas& p = plan_.plan();
    const TwipsRect& pic = w.layout.picMain;
    frame_.left = pic.left + (x - p.ScaleLeft()) * p.Width() / p.ScaleWidth() - gPlanTools.areaDragX;
    frame_.top = pic.top + std::fabs(p.Height() / p.ScaleHeight()) * (p.ScaleTop() - y) - gPlanTools.areaDragY;
    show();
}

double StartingAreaScale(double viewWidth, double viewHeight, double areaWidth, double areaHeight) {
    if (!(areaWidth > 0) || !(areaHeight > 0)) return 0;
    const double fit = std::min(std::fabs(viewWidth) / areaWidth, std::fabs(viewHeight) / areaHeight) * 1000 / 2;
    if (!(fit > 0) || !std::isfinite(fit)) return 0;
    // Up to the next of 1, 2, 2.5 and 5 times a power of ten.
    const double decade = std::pow(10.0, std::floor(std::log10(fit)));
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * decade >= fit * (1 - 1e-12)) return step * decade;
    return 10 * decade;
}

void PrintAreaSelection::startInView() {
    Canvas& p = plan_.plan();
    const double viewWidth = std::fabs(p.ScaleWidth()), viewHeight = std::fabs(p.ScaleHeight());
    const double scale = StartingAreaScale(viewWidth, viewHeight, gPlotAreaWidth, gPlotAreaHeight);
    if (!(scale > 0)) return;
    gAreaScale = scale;
    gAreaRotation = 0;
    // Centred on the view: its left edge and bottom from the picture's scale.
    const double left = std::min(p.ScaleLeft(), p.ScaleLeft() + p.ScaleWidth());
    const double bottom = std::min(p.ScaleTop(), p.ScaleTop() + p.ScaleHeight());
    gAreaOriginX = left + (viewWidth - gPlotAreaWidth * scale / 1000) / 2;
    gAreaOriginY = bottom + (viewHeight - gPlotAreaHeight * scale / 1000) / 2;
    frame_.box[0] = Format(gAreaOriginX, "0.000");
    frame_.box[1] = Format(gAreaOriginY, "0.000");
    frame_.box[2] = Format(gAreaScale, "0");
    writeRotationBox(gAreaRotation);
    show();
}

void PrintAreaSelection::pressOrigin(double x, double y) {
    if (!frame_.visible) return;
    frame_.box[0] = Format(x, "0.000");
    frame_.box[1] = Format(y, "0.000");
    gAreaOriginX = x;
    gAreaOriginY = y;
    show();
    DrawPrintAreaBox(true);
}

void PrintAreaSelection::moveBy(double dx, double dy) {
    gAreaOriginX += dx;
    gAreaOriginY += dy;
    frame_.box[0] = Format(gAreaOriginX, "0.000");
    frame_.box[1] = Format(gAreaOriginY, "0.000");
    show();
    DrawPrintAreaBox(true);
}

void PrintAreaSelection::scaleAndRotate(double x, double y, bool onRelease) {
    if (!frame_.visible || gPlotAreaWidth == 0) return;
    // A click without a drag places the area where it was pressed and keeps
    // its size and turn: a scale of 0 would leave nothing to see or print.
    if (x == gAreaOriginX && y == gAreaOriginY) {
        show();
        DrawPrintAreaBox(true);
        return;
    }
    gAreaScale = Distance(gAreaOriginX, gAreaOriginY, x, y) / gPlotAreaWidth * 1000;
    gAreaRotation = AreaRotation(float(x - gAreaOriginX), float(y - gAreaOriginY));
    if (onRelease || frame_.focus != AreaControl::Box2) frame_.box[2] = Format(gAreaScale, "0");
    if (onRelease || frame_.focus != AreaControl::Rotation) writeRotationBox(gAreaRotation);
    show();
    DrawPrintAreaBox(true);
}

}  // namespace fluvanta
