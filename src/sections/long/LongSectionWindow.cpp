#include "sections/long/LongSectionWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Folders.h"
#include "common/files/PathHelpers.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PictureLoading.h"
#include "common/printing/PrinterSetup.h"
#include "common/printing/PrintingState.h"
#include "common/resources/ProgramResources.h"
#include "ground/models/BackgroundModel.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/FlagScope.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "network/worksheets/Worksheets.h"
#include "common/printing/PlotState.h"

namespace fluvanta::sections {

namespace {
// A scale or ratio as its box holds it, typed or pasted: its leading number,
// 0 when it has none it can hold ("abc", "1e400"), which lays out nothing.
double ScaleBoxValue(const std::string& text) { return LeadingNumber(text); }
}  // namespace

// ---- views -----------------------------------------------------------------------

bool LongSectionView::showOptionsDialog(LongSectionOptionsDialog& dialog) {
    dialog.Show();
    dialog.Cancel();
    return false;
}

void LongSectionView::showFontSetup() {}

HeadlessLongSectionView::HeadlessLongSectionView() {
    DeviceInfo full;
    full.pixelWidth = 1100;
    full.pixelHeight = 330;
    full_ = std::make_unique<RecordingCanvas>(full);
    DeviceInfo prev;
    prev.pixelWidth = 560;
    prev.pixelHeight = 396;
    preview_ = std::make_unique<RecordingCanvas>(prev);
}
Canvas* HeadlessLongSectionView::picFull() { return full_.get(); }
Canvas* HeadlessLongSectionView::picPreview() { return preview_.get(); }
bool HeadlessLongSectionView::showOptionsDialog(LongSectionOptionsDialog& dialog) {
    ++optionsShown;
    dialog.Show();
    if (optionsAnswer)
        dialog.OK();
    else
        dialog.Cancel();
    return dialog.ok;
}

// ---- build -------------------------------------------------------------------------

LongSectionWindow::LongSectionWindow(LongSectionView& view) : view_(view) {}

Canvas& LongSectionWindow::MeasureTarget() {
    if (gPrinterAvailable) {
        Canvas& page = CurrentPrinter().page();
        page.Scale();
        return page;
    }
    if (Canvas* p = view_.picPreview()) return *p;
    if (!fallbackMeasure_) fallbackMeasure_ = std::make_unique<RecordingCanvas>();
    return *fallbackMeasure_;
}

std::string LongSectionWindow::SettingsIni() { return AddBackslash(gSysPath) + "fluvanta.ini"; }

void LongSectionWindow::InitScalingAndColours(bool first) {
    auto colour = [&](const char* key, Colour fallback) -> Colour {
        const std::string v = ReadIniString("plot options", key, SettingsIni(), kAbsent, kIniSize);
        if (v.empty() || v == kAbsent) return fallback;
        const auto n = TryParseNumber(v);
        return n && *n == std::floor(*n) && *n >= 0 && *n <= 0xFFFFFF ? static_cast<Colour>(*n) : fallback;
    };
    priColour = colour("pri colour", 0);
    sideColour = colour("side colour", 42495);
    if (!first) return;
    optScaling = 0;
    txtAutoscaleXY = "1.";
    txtHS = "0.";
    txtVS = "0.";
    optScaling_Click(0);
}

void LongSectionWindow::LoadLogos() {
    logos = {};
    try {
        logos[1] = LoadPictureFromBytes(LoadResData("KYRLOGONEW_JPG", "CUSTOM"));
    } catch (const std::exception&) {
        logos[1] = nullptr;
    }
    auto client = [](const std::string& file) -> std::shared_ptr<const Picture> {
        if (file.empty()) return nullptr;
        try {
            return LoadPictureFile(file);
        } catch (const std::exception&) {
            return nullptr;  // a missing or damaged picture shows no logo
        }
    };
    logos[2] = client(choices.repClientLogoTop);
    logos[3] = client(choices.repClientLogoBtm);
}

std::string LongSectionWindow::PrinterLabel() const {
    return gPrinterName + " " + gPaperSizeName + (gPaperOrientation == 1 ? " Portrait" : " Landscape");
}

std::string LongSectionWindow::FileLabel(const std::string& path) {
    if (path.empty() || !CheckFileExists(path, false)) return {};
    return FileNameFromPath(path) + "  " + FormatDate(ground::FileDateTime(path), "c");
}

void LongSectionWindow::PreviewSize(double height, int orientation, double& width) {
    width = orientation == 2 ? height * 1.4142 : height / 1.4142;
}

void LongSectionWindow::FitPreview(double areaWidth, double areaHeight, int orientation, double& width,
                                   double& height) {
    height = std::max(0.0, areaHeight);
    PreviewSize(height, orientation, width);
    if (width > areaWidth && width > 0) {
        height *= std::max(0.0, areaWidth) / width;
        width = std::max(0.0, areaWidth);
    }
}

void LongSectionWindow::BuildLongSection(bool rebuild) {
    // Down again before the window shows its controls; down too however a
    // build that fails ends.
    const FlagScope loading(isLoading_);
    LoadLogos();
    plot = LongsectionPlot{};
    plot.Init();
    InitScalingAndColours(!rebuild);
    if (gPrinterAvailable && gPageWidth <= 0) GetPageMetrics();
    Canvas& m = MeasureTarget();
    plot.SetPaperMargins(gPageWidth, gPageHeight, gPaperOrientation, gUnprintableLeft, gUnprintableRight,
                         gUnprintableTop, gUnprintableBottom, gPaperSizeName, gPrinterAvailable ? &m : nullptr);

    arrays = LsBandArrays{};
    chNode.assign(1, 0.0);
    if (parentGrid) {
        std::int32_t NumHz = 0;
        PopulateStringArrays(seriesString, *parentGrid, NumHz);
        BuildArrays(seriesString, *parentGrid, arrays);
    }
    section = longSectionClass{};
    section.AddLine(arrays, arrays.szArray, "pipe", RGB(0, 0, 255));
    if (arrays.szArray > 0) chNode = NodeChainages(arrays.lsX, arrays.lsY, arrays.lsRadi, arrays.szArray);

    // Each chosen model is cut once here; refreshes and pages read the cut.
    const double lastNodeCh = chNode.back();
    fglProfile = GroundProfile{};
    oglProfile = GroundProfile{};
    if (auto* mdl = LoadedModel(choices.fglIdx)) fglProfile = BuildGroundProfile(*mdl, choices.fglDipit, lastNodeCh);
    if (auto* mdl = LoadedModel(choices.oglIdx)) oglProfile = BuildGroundProfile(*mdl, choices.oglDipit, lastNodeCh);

    plot.SetPlotTitles(choices.repHeaders, "~");
    plot.SetBannerDetails(FileLabel(choices.fglName), FileLabel(choices.oglName), FileLabel(parentDataFile), gOperator,
                          gProjectName, choices.repDrawNum, "0", "0", choices.repTitle, choices.repClientLogoTop,
                          choices.repClientLogoBtm, choices.repNote1, choices.repNote2);
    plot.SetPageHeader();
    plot.SetPageBanner(m);
    if (!rebuild) cboSpaces = 1;
    plot.RenumberPlots2(cboSpaces, m);
    double l = 0, b = 0, r = 0, t = 0;
    plot.GetSubPlotDimensions(1, l, b, r, t);
    subPlotWidthUnits = (r - l) / gTwipsPerUnit;
    subPlotHeightUnits = (b - t) / gTwipsPerUnit;

    const auto n = static_cast<std::size_t>(cboSpaces);
    if (!rebuild || spaceLeft.size() != n + 1) {
        spaceLeft.assign(n + 1, 0.0);
        spaceTop.assign(n + 1, 0.0);
        spaceRight.assign(n + 1, 0.0);
        spaceBottom.assign(n + 1, 0.0);
        spaceLeft[1] = spaceTop[1] = spaceRight[1] = spaceBottom[1] = kNoArea;
    } else if (HasPlotArea()) {
        const double width = ScaleBoxValue(txtHS) * subPlotWidthUnits, height = ScaleBoxValue(txtVS) * subPlotHeightUnits;
        spaceRight[1] = spaceLeft[1] + width;
        spaceBottom[1] = spaceTop[1] - height;
        for (std::size_t i = 2; i <= n; ++i) {
            spaceLeft[i] = spaceRight[i - 1];
            spaceRight[i] = spaceLeft[i] + width;
            spaceTop[i] = spaceTop[i - 1];
            spaceBottom[i] = spaceBottom[i - 1];
        }
    }
    plot.SetDocScales(view_.picPreview());

    const double ht1 = plot.PageBannerHeight() / 4;
    plot.SetLogoInfo(1, 0, 0, ht1 * 1.6, ht1, "kyr");
    auto aspect = [](const std::shared_ptr<const Picture>& p) {
        if (!p || p->height <= 0) return 1.0;  // an empty picture counts as square
        return p->width > 0 ? static_cast<double>(p->width) / p->height : 1.0;
    };
    const double ht2 = LongsectionPlot::PageHeaderHeight() - std::fabs(m.TextHeight("X"));
    plot.SetLogoInfo(2, 0, 0, ht2 * aspect(logos[2]), ht2, choices.repClientLogoTop);
    const double ht3 = plot.PageBannerHeight() / 3;
    plot.SetLogoInfo(3, 0, 0, ht3 * aspect(logos[3]), ht3, choices.repClientLogoBtm);

    isLoading_ = false;
    btnOKEnabled = gPrinterAvailable;
    printerSetupEnabled = gPrinterAvailable;
    statusPrinter = "Printer: " + PrinterLabel() + " ";
    built = true;
    view_.controlsChanged();
}

void LongSectionWindow::Form_Unload() {
    plot.tearDown();
    section = longSectionClass{};
    for (auto* v : {&spaceLeft, &spaceTop, &spaceRight, &spaceBottom}) v->assign(2, kNoArea);
    moveAnchorX = moveAnchorY = kNoArea;
    txtHS = txtVS = "0";
    arrays = LsBandArrays{};
    chNode.clear();
    fglProfile = oglProfile = GroundProfile{};
    logos = {};
}

// ---- scales and plot spaces ----------------------------------------------------------

namespace {
bool DigitOrEdit(int key, bool decimalPoint) {
    return (key >= 48 && key <= 57) || (key >= 96 && key <= 105) || key == 8 || key == 46 ||
           (decimalPoint && key == 110);
}
}  // namespace

void LongSectionWindow::ShowScales(double sx, double sy) {
    txtHS = Format(sx, "#0");
    txtVS = Format(sy, "#0");
}

void LongSectionWindow::optScaling_Click(int index) {
    optScaling = index == 1 ? 1 : 0;
    if (optScaling == 1 && !chkManualAutoCtrY) chkManualAutoCtrY_Click(true);
    drawScaleEnabled = ScaleBoxValue(txtAutoscaleXY) != 0;
    SetToolMode(0);
    view_.controlsChanged();
}

void LongSectionWindow::txtAutoscaleXY_KeyUp(int keyCode) {
    if (DigitOrEdit(keyCode, true)) txtAutoscaleXY_Change();
}

void LongSectionWindow::txtAutoscaleXY_Change() {
    const double k = ScaleBoxValue(txtAutoscaleXY);
    if (txtAutoscaleXY.empty() || k == 0) {
        drawScaleEnabled = false;
        view_.controlsChanged();
        return;
    }
    drawScaleEnabled = true;
    RefreshLongSection(false);
    if (HasPlotArea() && subPlotHeightUnits > 0 && subPlotWidthUnits > 0) {
        const double height = spaceTop[1] - spaceBottom[1];
        const double width = std::fabs(k) * subPlotWidthUnits * height / subPlotHeightUnits;
        spaceRight[1] = spaceLeft[1] + width;
        const double sy = height / subPlotHeightUnits, sx = width / subPlotWidthUnits;
        for (std::size_t i = 2; i < spaceLeft.size(); ++i) {
            spaceLeft[i] = spaceRight[i - 1];
            spaceRight[i] = spaceLeft[i] + width;
            spaceTop[i] = spaceTop[i - 1];
            spaceBottom[i] = spaceTop[i] - height;
        }
        ShowScales(sx, sy);
    }
    RefreshLongSection(true);
    view_.controlsChanged();
}

void LongSectionWindow::txtHS_KeyUp(int keyCode) {
    if (DigitOrEdit(keyCode, false)) txtHS_Change();
}

void LongSectionWindow::txtHS_Change() {
    if (txtHS.empty() || ScaleBoxValue(txtHS) == 0) return;
    txtVS = txtHS;
    LayPlotSpaces();
    view_.controlsChanged();
}

void LongSectionWindow::txtVS_KeyUp(int keyCode) {
    if (DigitOrEdit(keyCode, true)) txtVS_Change();
}

void LongSectionWindow::txtVS_Change() {
    if (txtVS.empty() || ScaleBoxValue(txtVS) == 0) return;
    RefreshLongSection(true);
}

void LongSectionWindow::chkManualAutoCtrY_Click(bool ticked) {
    chkManualAutoCtrY = ticked;
    SetToolMode(0);
    if (ticked && built) LayPlotSpaces();
}

void LongSectionWindow::LayPlotSpaces() {
    if (spaceLeft.size() < 2) return;
    if (HasPlotArea()) {
        RefreshLongSection(false);
    } else {
        spaceLeft[1] = 0;
        spaceTop[1] = visibleLineFirstPt;
    }
    const double width = ScaleBoxValue(txtHS) * subPlotWidthUnits;
    spaceRight[1] = spaceLeft[1] + width;
    const double height = ScaleBoxValue(txtVS) * subPlotHeightUnits;
    spaceBottom[1] = spaceTop[1] - height;
    if (chkManualAutoCtrY) {
        if (Canvas* full = view_.picFull()) {
            spaceTop[1] = height / 2 + (full->ScaleTop() - std::fabs(full->ScaleHeight()) / 2);
            spaceBottom[1] = spaceTop[1] - height;
        }
    }
    for (std::size_t i = 2; i < spaceLeft.size(); ++i) {
        spaceLeft[i] = spaceRight[i - 1];
        spaceRight[i] = spaceLeft[i] + width;
        spaceTop[i] = spaceTop[i - 1];
        spaceBottom[i] = spaceBottom[i - 1];
    }
    RefreshLongSection(true);
}

void LongSectionWindow::cboSpaces_Click(int n) {
    cboSpaces = std::clamp(n, 1, 9);
    SetToolMode(0);
    plot.RenumberPlots2(cboSpaces, MeasureTarget());
    double l = 0, b = 0, r = 0, t = 0;
    plot.GetSubPlotDimensions(1, l, b, r, t);
    subPlotWidthUnits = (r - l) / gTwipsPerUnit;
    subPlotHeightUnits = (b - t) / gTwipsPerUnit;
    if (isLoading_) return;
    const auto size = static_cast<std::size_t>(cboSpaces) + 1;
    for (auto* v : {&spaceLeft, &spaceTop, &spaceRight, &spaceBottom}) {
        v->assign(size, 0.0);
        (*v)[1] = kNoArea;
    }
    txtHS = txtVS = "0";
    moveAnchorX = moveAnchorY = 0;
    RefreshLongSection(true);
    view_.controlsChanged();
}

double LongSectionWindow::VerticalExaggeration() const {
    if (optScaling == 0) return 1.0;
    const double sx = ScaleBoxValue(txtHS), sy = ScaleBoxValue(txtVS);
    const double v = sy != 0 ? sx / sy : 0;
    return v > 0 && std::isfinite(v) ? v : 1.0;
}

// ---- tools, readout and refresh -----------------------------------------------------

void LongSectionWindow::SetToolMode(int mode) {
    if (mode == toolMode) return;
    if (mode == 1) {
        const auto size = static_cast<std::size_t>(cboSpaces) + 1;
        for (auto* v : {&spaceLeft, &spaceTop, &spaceRight, &spaceBottom}) {
            v->assign(size, 0.0);
            (*v)[1] = kNoArea;
        }
        moveAnchorX = moveAnchorY = kNoArea;
        txtHS = txtVS = "0";
        toolMode = 0;  // the refresh redraws the profile without boxes
        RefreshLongSection(true);
    } else if (mode == 2) {
        moveAnchorX = moveAnchorY = kNoArea;
    }
    toolMode = mode;
    view_.controlsChanged();
}

void LongSectionWindow::Toolbar1_ButtonClick(int button) {
    if (button >= 1 && button <= 3) {
        if (button == 2 && !drawScaleEnabled) return;
        SetToolMode(button - 1);
    } else if (button == 4) {
        RefreshLongSection(true);
    }
}

void LongSectionWindow::DrawBox(int i) {
    Canvas* full = view_.picFull();
    if (!full || i < 1 || static_cast<std::size_t>(i) >= spaceLeft.size()) return;
    if (i == 1)
        LongsectionPlot::drawDragBox10(*full, false, spaceLeft[1], spaceTop[1], spaceRight[1], spaceBottom[1], 0, 0,
                                       priColour, false);
    else
        LongsectionPlot::drawDragBox10(*full, false, spaceLeft[i], spaceTop[i], spaceRight[i], spaceBottom[i], 0, 0,
                                       sideColour, true);
}

void LongSectionWindow::DrawBoxes() {
    for (int i = 1; static_cast<std::size_t>(i) < spaceLeft.size(); ++i) DrawBox(i);
}

void LongSectionWindow::picFull_MouseDown(int button, double x, double y) {
    if (toolMode != 2) return;
    if (button == 2) {
        moveAnchorX = moveAnchorY = kNoArea;
        SetToolMode(0);
        RefreshLongSection(true);
        return;
    }
    if (HasPlotArea() && moveAnchorX == kNoArea && x >= std::min(spaceLeft[1], spaceRight[1]) &&
        x <= std::max(spaceLeft[1], spaceRight[1]) && y >= std::min(spaceTop[1], spaceBottom[1]) &&
        y <= std::max(spaceTop[1], spaceBottom[1])) {
        moveAnchorX = x;
        moveAnchorY = y;
    }
}

void LongSectionWindow::picFull_MouseMove(int button, double x, double y) {
    lblCH = "Ch: " + Format(x, gNumberFormat) + "\r\nLv: " + Format(y, gNumberFormat);
    if (toolMode == 1 && HasPlotArea() && button == 0) {
        const double oldW = spaceRight[1] - spaceLeft[1], oldH = spaceTop[1] - spaceBottom[1];
        DrawBox(1);
        const double k = std::fabs(ScaleBoxValue(txtAutoscaleXY));
        if (x < spaceLeft[1]) {
            spaceRight[1] = spaceLeft[1];
        } else if (subPlotWidthUnits > 0 && k > 0) {
            spaceRight[1] = x;
            spaceBottom[1] = spaceTop[1] - (spaceRight[1] - spaceLeft[1]) * subPlotHeightUnits / (subPlotWidthUnits * k);
        }
        DrawBox(1);
        const double sx = subPlotWidthUnits > 0 && spaceRight[1] != spaceLeft[1]
                              ? (spaceRight[1] - spaceLeft[1]) / subPlotWidthUnits
                              : 0;
        const double sy = subPlotHeightUnits > 0 && spaceTop[1] != spaceBottom[1]
                              ? (spaceTop[1] - spaceBottom[1]) / subPlotHeightUnits
                              : 0;
        for (std::size_t i = 2; i < spaceLeft.size(); ++i) {
            DrawBox(static_cast<int>(i));
            spaceLeft[i] = spaceRight[i - 1];
            spaceRight[i] = spaceLeft[i] + oldW;
            spaceTop[i] = spaceTop[i - 1];
            spaceBottom[i] = spaceTop[i] - oldH;
            DrawBox(static_cast<int>(i));
        }
        ShowScales(sx, sy);
    } else if (toolMode == 2 && (button == 1 || button == 2) && moveAnchorX != kNoArea) {
        for (std::size_t i = 1; i < spaceLeft.size(); ++i) {
            DrawBox(static_cast<int>(i));
            spaceLeft[i] += x - moveAnchorX;
            spaceRight[i] += x - moveAnchorX;
            spaceTop[i] += y - moveAnchorY;
            spaceBottom[i] += y - moveAnchorY;
            DrawBox(static_cast<int>(i));
        }
        moveAnchorX = x;
        moveAnchorY = y;
    }
    view_.controlsChanged();
    view_.picturesChanged();
}

void LongSectionWindow::picFull_MouseUp(int button, double x, double y) {
    if (toolMode == 1) {
        if (!HasPlotArea()) {
            spaceLeft[1] = spaceRight[1] = x;
            spaceTop[1] = spaceBottom[1] = y;
            return;
        }
        const double k = std::fabs(ScaleBoxValue(txtAutoscaleXY));
        if (x >= spaceLeft[1] && subPlotWidthUnits > 0 && k > 0) {
            spaceRight[1] = x;
            spaceBottom[1] = spaceTop[1] - (spaceRight[1] - spaceLeft[1]) * subPlotHeightUnits / (subPlotWidthUnits * k);
        } else if (x < spaceLeft[1]) {
            spaceRight[1] = spaceLeft[1];
        }
        SetToolMode(0);
        RefreshLongSection(true);
    } else if (toolMode == 2) {
        (void)button;
        moveAnchorX = moveAnchorY = kNoArea;
        RefreshLongSection(true);
    }
}

LsPlotData LongSectionWindow::PlotData() const {
    LsPlotData d;
    d.arrays = &arrays;
    d.chNode = &chNode;
    d.ogl = LsSurface{&oglProfile, choices.oglColors, choices.oglDipit, choices.oglLevelUseDipped};
    d.fgl = LsSurface{&fglProfile, choices.fglColors, choices.fglDipit, choices.fglLevelUseDipped};
    return d;
}

void LongSectionWindow::RefreshLongSection(bool drawBoxes) {
    if (refreshBusy_ || !built) return;
    {
        const FlagScope refreshing(refreshBusy_);
        BusyCursor busy;
        if (toolMode == 0) {
            if (Canvas* full = view_.picFull()) {
                full->Cls();
                double minx = 1e38, miny = 1e38, maxx = -1e38, maxy = -1e38;
                section.DrawLongSection_Pvx(full, 1.0, chNode, minx, miny, maxx, maxy, false);
                visibleLineFirstPt = chNode.size() > 1 ? chNode[1] : 0;
                DrawGroundProfile(*full, fglProfile, 1.0, choices.fglDipit);
                DrawGroundProfile(*full, oglProfile, 1.0, choices.oglDipit);
                if (HasPlotArea() && drawBoxes) DrawBoxes();
            }
        }
        if (Canvas* preview = view_.picPreview()) {
            preview->Cls();
            plot.DrawHeader2(*preview, false, logos[2]);
            plot.DrawBanner2(*preview, false, txtHS, txtVS, logos[1], logos[3]);
            if (HasPlotArea()) {
                plot.SetVertEx(VerticalExaggeration());
                const LsPlotData data = PlotData();
                for (int i = 1; i <= cboSpaces && static_cast<std::size_t>(i) < spaceLeft.size(); ++i)
                    plot.DrawPlotWindow2(i, *preview, false, spaceLeft[i], spaceBottom[i], spaceRight[i], spaceTop[i],
                                         data);
            }
        }
        statusPrinter = "Printer: " + PrinterLabel() + " ";
    }
    view_.picturesChanged();
}

// ---- printing ------------------------------------------------------------------------------

bool LongSectionWindow::DrawPage(Canvas& target, bool printing, const std::vector<double>& L,
                                 const std::vector<double>& T, const std::vector<double>& R,
                                 const std::vector<double>& B) {
    plot.DrawHeader2(target, printing, logos[2]);
    plot.DrawBanner2(target, printing, txtHS, txtVS, logos[1], logos[3]);
    const LsPlotData data = PlotData();
    for (int i = 1; i <= cboSpaces && static_cast<std::size_t>(i) < L.size(); ++i)
        if (plot.DrawPlotWindow2(i, target, printing, L[i], B[i], R[i], T[i], data)) return true;
    return false;
}

bool LongSectionWindow::btnOK_Click() {
    if (printing_ || !built) return false;
    if (!HasPlotArea()) {
        ui().messageBox(MessageBoxRequest::fromStyle("You have not selected a plot area to print.", vbInformation,
                                                     "Printing Error"));
        return false;
    }
    const int n = cboSpaces;
    const int range = optPrintout;
    // Pages along the run advance by the plot area's width: one of no width
    // would never reach the end.
    if (range != 0 && !(spaceRight[1] - spaceLeft[1] > 0)) {
        ui().messageBox(MessageBoxRequest::fromStyle(
            "The plot area has no width.\r\nDraw the plot area again before printing along the run.",
            vbInformation, "Printing Error"));
        return false;
    }
    if (range != 0) {
        double firstLeft = spaceLeft[1], firstRight = spaceRight[1];
        if (range == 2) LongsectionPlot::FullPrint_FirstMinx(firstLeft, firstRight, chNode, arrays.lsLength);
        const double pages = PagesAlongRun(firstLeft, n * (spaceRight[1] - spaceLeft[1]),
                                           LongsectionPlot::RunEnd(arrays, chNode));
        if (pages > kMostPagesAlongRun) {
            ui().messageBox(MessageBoxRequest::fromStyle(
                "Printing along the run at this scale would take more than " +
                    std::to_string(static_cast<long>(kMostPagesAlongRun)) +
                    " pages.\r\nChoose a larger X scale or draw a wider plot area before printing along the run.",
                vbInformation, "Printing Error"));
            return false;
        }
    }
    // However the run ends, the next Print may start.
    const FlagScope printingNow(printing_);
    plot.SetVertEx(VerticalExaggeration());
    BusyCursor busy;
    Printer& printer = CurrentPrinter();
    printer.setDocumentName(kCaption);
    Canvas& page = printer.page();
    page.Scale();
    ProgressScope progress("Printing long section", true);
    bool cancelled = false;
    try {
        auto nextPage = [&](int number) {
            printer.NewPage();
            page.Scale();
            if (progress.update("page " + std::to_string(number), -1)) cancelled = true;
        };

        std::vector<double> L = spaceLeft, T = spaceTop, R = spaceRight, B = spaceBottom;
        const std::size_t size = static_cast<std::size_t>(n) + 1;
        if (progress.update("page 1", -1)) cancelled = true;
        if (!cancelled && range == 0) {
            DrawPage(page, true, spaceLeft, spaceTop, spaceRight, spaceBottom);
        } else if (!cancelled) {
            if (range == 2) {
                std::vector<double> L1(size), T1(size), R1(size), B1(size);
                L1[1] = spaceLeft[1];
                T1[1] = spaceTop[1];
                R1[1] = spaceRight[1];
                B1[1] = spaceBottom[1];
                LongsectionPlot::FullPrint_FirstMinx(L1[1], R1[1], chNode, arrays.lsLength);
                plot.FullPrint_AdjustY(L1[1], R1[1], B1[1], T1[1], chNode, arrays.lsZ, arrays.lsDepth);
                for (std::size_t m = 2; m < size; ++m) {
                    L1[m] = R1[m - 1];
                    R1[m] = L1[m] + R1[1] - L1[1];
                    T1[m] = T1[m - 1];
                    B1[m] = B1[m - 1];
                    plot.FullPrint_AdjustY(L1[m], R1[m], B1[m], T1[m], chNode, arrays.lsZ, arrays.lsDepth);
                }
                L = L1;
                T = T1;
                R = R1;
                B = B1;
            }
            for (int pageNumber = 1;; ++pageNumber) {
                if (DrawPage(page, true, L, T, R, B)) break;
                const double before = L[1];
                nextPage(pageNumber + 1);
                if (cancelled) break;
                double left0 = R[size - 1], top0 = T[size - 1], w = R[size - 1] - L[size - 1], h = T[size - 1] - B[size - 1];
                for (std::size_t i = 1; i < size; ++i) {
                    L[i] = range == 1 ? left0 + (i - 1) * w : left0;
                    R[i] = L[i] + w;
                    T[i] = top0;
                    B[i] = top0 - h;
                    if (range == 2) {
                        plot.FullPrint_AdjustY(L[i], R[i], B[i], T[i], chNode, arrays.lsZ, arrays.lsDepth);
                        left0 = R[i];
                        top0 = T[i];
                        w = R[i] - L[i];
                        h = T[i] - B[i];
                    }
                }
                if (!(L[1] > before)) break;  // a page that does not advance ends the run
            }
        }
        if (cancelled) {
            printer.KillDoc();
        } else {
            printer.EndDoc();
        }
    } catch (const RuntimeError& e) {
        // A printer that cannot take the document (a PDF that cannot be
        // written): nothing is left half-printed and the user is told why.
        try {
            printer.KillDoc();
        } catch (const std::exception&) {
        }
        printing_ = false;
        ui().messageBox(MessageBoxRequest::fromStyle(e.description(), vbExclamation, "Printing Error"));
        return false;
    }
    try {
        printer.setOrientation(gPaperOrientation);
        if (gPaperSizeCode > 0) printer.setPaperSize(gPaperSizeCode);
        if (gPaperSourceCode > 0) printer.setPaperBin(gPaperSourceCode);
    } catch (const std::exception&) {
        // The printer keeps what it has; the print itself is done.
    }
    printing_ = false;
    if (cancelled) return false;
    res = 1;
    view_.hideWindow();
    return true;
}

double LongSectionWindow::PagesAlongRun(double firstLeft, double pageWidth, double runEnd) {
    // A run with no chamber has no end to count to: it is not bounded here.
    if (!std::isfinite(runEnd) || !(runEnd >= firstLeft)) return 1;
    if (!(pageWidth > 0)) return std::numeric_limits<double>::infinity();
    return std::floor((runEnd - firstLeft) / pageWidth) + 1;
}

void LongSectionWindow::btnCancel_Click() {
    res = 2;
    view_.hideWindow();
}

// ---- menus and set-up -------------------------------------------------------------------

void LongSectionWindow::ApplyReportSetup() {
    LongSectionOptionsDialog& dlg = LongSectionOptions();
    dlg.drainFile = parentDataFile;
    if (!view_.showOptionsDialog(dlg)) return;
    choices = dlg.Choices();
}

void LongSectionWindow::Mnu_File_Click(int index) {
    switch (index) {
    case 1:
        if (!printerSetupEnabled) return;
        ShowPrinterSetup(OwnerPlacement{}, true);
        if (gPrintToWindowsPrinter) {
            gPageDrawWidth = gPageWidth - gLeftMargin - gRightMargin;
            gPrintableHeight = gPageHeight - gTopMargin - gBottomMargin;
        }
        break;
    case 2:
        view_.showFontSetup();
        break;
    case 3:
        ApplyReportSetup();
        break;
    case 4:
        Form_Unload();
        view_.hideWindow();
        return;
    default:
        return;
    }
    BuildLongSection(true);
    SetToolMode(0);
    RefreshLongSection(true);
}

void LongSectionWindow::Mnu_Colours_Click(int index) {
    if (index != 1 && index != 2) return;
    Colour& c = index == 1 ? priColour : sideColour;
    const Colour chosen = view_.chooseColour(c);
    if (chosen != c) {
        c = chosen;
        WriteSettingsTogether(SettingsIni(), [&](const SettingsKeyWriter& put) {
            put("plot options", index == 1 ? "pri colour" : "side colour", std::to_string(static_cast<long long>(chosen)));
        });
    }
    RefreshLongSection(true);
}

}  // namespace fluvanta::sections
