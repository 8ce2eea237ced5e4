#include "printing/plan/PlanPage.h"

#include <algorithm>
#include <cmath>

#include "common/AngleText.h"
#include "common/drawing/PictureScaling.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/NodeDrawing.h"
#include "plan/drawing/PipeRows.h"
#include "printing/plan/PrintedPipes.h"
#include "plan/drawing/PlanIndex.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/RedrawPlan.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "printing/plan/PlotRun.h"

namespace fluvanta {

namespace {

constexpr const char* kTitle = "Drawing Observations";

// Puts back what the page renderer changes of the program-wide state.
class PageScope {
public:
    PageScope()
        : rotation_(gFeatureDrawRotation), features_(gPrintingFeatures), printingPlan_(gPrintingPlan) {
        gPlanPageBusy = true;
    }
    ~PageScope() {
        gPlanPageBusy = false;
        gFeatureDrawRotation = rotation_;
        gPrintingFeatures = features_;
        if (!keepPrintingPlan) gPrintingPlan = printingPlan_;
    }
    PageScope(const PageScope&) = delete;
    PageScope& operator=(const PageScope&) = delete;
    bool keepPrintingPlan = false;

private:
    double rotation_;
    bool features_;
    bool printingPlan_;
};

// Device pixel of a user point on `c`.
PointD ToDevice(const Canvas& c, double x, double y) {
    return {(x - c.ScaleLeft()) * c.pixelWidth() / c.ScaleWidth(),
            (y - c.ScaleTop()) * c.pixelHeight() / c.ScaleHeight()};
}

void ClipToBox(Canvas& c, const PlanPageWindow& w) {
    const PointD a = ToDevice(c, w.x1, w.y2);
    const PointD b = ToDevice(c, w.x2, w.y1);
    Region r;
    r.kind = Region::Rectangle;
    r.points = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    c.setClip(r);
}

std::string Millimetres(double twips) { return Format(twips * 1000 / 56693, "0"); }

}  // namespace

bool BannerPaperMatches(const CustomBannerLayout& b, double paperWidth, double paperHeight) {
    double bw = b.paperWidth, bh = b.paperHeight;
    if (b.rotated) std::swap(bw, bh);
    return BannerPaperWithinTolerance(bw, bh, paperWidth, paperHeight);
}

PlanPageSetting CurrentPageSetting() {
    PlanPageSetting setting;
    setting.pageWidth = gPageWidth;
    setting.pageHeight = gPageHeight;
    setting.leftMargin = gLeftMargin;
    setting.topMargin = gTopMargin;
    setting.rightMargin = gRightMargin;
    setting.bottomMargin = gBottomMargin;
    setting.twipsPerUnit = gTwipsPerUnit;
    setting.bannerPosition = gBannerPosition;
    setting.drawBanner = gPlotOption2 != 0;
    setting.rotateBanner = gRotateBanner;
    setting.bannerRotated = gBannerRotated;
    return setting;
}

void PlotBoxWorldBounds(const PlanPageWindow& w, double& minX, double& minY, double& maxX, double& maxY) {
    const double xs[4] = {w.x1, w.x2, w.x2, w.x1};
    const double ys[4] = {w.y1, w.y1, w.y2, w.y2};
    minX = minY = 1e300;
    maxX = maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x = xs[i], y = ys[i];
        // Back from the window frame to the plan: anticlockwise about the origin.
        if (w.rotation != 0) ROTATEXYCLOCKWISEAROUNDAB(xs[i], ys[i], -w.rotation, w.x1, w.y1, x, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
}

void DrawPlanLayers(Canvas& p, const Grid& g, const PlanPageWindow& w, const std::vector<std::int16_t>& order,
                    const PlanLayerSwitches& show) {
    double minX, minY, maxX, maxY;
    PlotBoxWorldBounds(w, minX, minY, maxX, maxY);
    // The flow arrows are sized in screen pixels: on paper they keep the
    // size they have on the screen.
    const double arrowSize = gArrowSize;
    const std::int16_t arrowThickness = gArrowThickness;
    if (p.device().printer && p.device().dpiX > 96) {
        const double k = p.device().dpiX / 96.0;
        gArrowSize = arrowSize * k;
        // An arrow too thick for the setting's range on a fine printer is
        // held to its ends, never wrapped round to a thin or negative one.
        gArrowThickness = static_cast<std::int16_t>(std::lround(std::clamp(arrowThickness * k, -32768.0, 32767.0)));
    }
    struct PutBack {
        double size;
        std::int16_t thickness;
        ~PutBack() {
            gArrowSize = size;
            gArrowThickness = thickness;
        }
    } putBack{arrowSize, arrowThickness};
    const bool turned = w.rotation != 0;
    // Nodes on paper have symbols of their own; previews show the plan's.
    const bool onPaper = p.device().printer;
    const bool remembered = gPrintingFeatures;
    const PlanIndex& index = PlanIndex::of(g);
    // Pipes and trenches may stand out of the box of their line by their
    // width: a tenth of the box each way covers any chamber and trench.
    const double margin = std::max(maxX - minX, maxY - minY) * 0.1;
    for (std::size_t k = order.size(); k-- > 0;) {
        const std::int16_t code = order[k];
        if (code == 2 && show.pipes) {
            std::vector<std::int32_t> rows;
            index.pipesInBox(minX - margin, minY - margin, maxX + margin, maxY + margin, rows);
            // On the page a pipe's line style is laid out in plan lengths.
            for (std::int32_t r : rows)
                DrawPlanRow([&] {
                    PipeDrawing pipe;
                    if (ReadPrintedPipeRow(g, r, w.rotation, w.x1, w.y1, show.arrows, pipe))
                        DrawPrintedPipe(p, pipe, w.x1, w.y1, w.x2, w.y2);
                });
        } else if (code == 4 && show.trenches) {
            std::vector<std::int32_t> rows;
            index.pipesInBox(minX - margin, minY - margin, maxX + margin, maxY + margin, rows);
            // Paper has its own edge drawer; the preview shows the plan's.
            for (std::int32_t r : rows)
                DrawPlanRow([&] {
                    if (onPaper)
                        DrawPrintedTrenchRow(p, g, r, w.rotation, w.x1, w.y1, w.x1, w.y1, w.x2, w.y2);
                    else
                        DrawTrenchRow(p, g, r, w.rotation, w.x1, w.y1);
                });
            p.setDrawStyle(0);
        } else if ((code == 3 && show.nodes) || (code == 1 && show.text)) {
            std::vector<IndexedNode> nodes;
            index.nodesInBox(minX, minY, maxX, maxY, nodes);
            for (const IndexedNode& n : nodes) {
                // A row without an ID is no node; the rows below it still are.
                const CellView id = PlanCell(g, kNodesSheet, gColNodeId, n.row);
                if (id.empty()) continue;
                double fx = n.x, fy = n.y;
                if (turned) ROTATEXYCLOCKWISEAROUNDAB(n.x, n.y, w.rotation, w.x1, w.y1, fx, fy);
                if (!FNINBOX(w.x1, w.y1, w.x2, w.y2, fx, fy)) continue;
                DrawPlanRow([&] {
                    if (code == 1) {
                        DrawPlanText(p, fx, fy, UCase(id), false);
                        return;
                    }
                    const CellView type = PlanCell(g, kNodesSheet, gColNodeType, n.row);
                    // Each node reads its own angles: an empty cell is 0.
                    double rotation = 0, coverAngle = 0;
                    ParseAngleText(PlanCell(g, kNodesSheet, gColNodeRotation, n.row), rotation);
                    ParseAngleText(PlanCell(g, kNodesSheet, gColNodeCoverAngle, n.row), coverAngle);
                    const std::string coverType = UCase(PlanCell(g, kNodesSheet, gColNodeCoverType, n.row));
                    // At the node's own position, as the pipes ending on it
                    // are: far from the grid's origin a single-precision
                    // copy would stand up to half a metre off.
                    const double x = n.x, y = n.y;
                    if (onPaper) {
                        PrintNodeChamber(p, x, y, type, w.rotation, w.x1, w.y1, rotation);
                        PrintNodeCover(p, x, y, UCase(id), type, rotation, coverAngle, w.rotation, w.x1, w.y1,
                                       coverType);
                        return;
                    }
                    DrawNode(p, x, y, type, false, w.rotation, w.x1, w.y1, rotation);
                    DrawNodeCover(p, x, y, UCase(id), type, rotation, coverAngle, w.rotation, w.x1, w.y1, coverType,
                                  false);
                });
            }
        } else if (code == 5 && gPlanModels) {
            for (int m = 1; m <= gPlanModels->modelCount(); ++m)
                if (gPlanModels->info(m).loaded)
                    DrawPlanRow([&] { gPlanModels->drawOnPage(m, p, w.x1, w.y1, w.x2, w.y2, w.x1, w.y1); });
        } else if (code == 6 && show.geotags && gDrawGeotagPinsOnPage) {
            DrawPlanRow([&] { gDrawGeotagPinsOnPage(p, w); });
        }
        gPrintingFeatures = remembered;
    }
    p.setDrawMode(vbCopyPen);
}

PlanPageResult DrawPlanPage(PlanPagePreview* preview, const Grid& grid, const std::vector<std::int16_t>& order,
                            const PlanLayerSwitches& show, int windowIndex, const std::string& bannerPath) {
    if (gPlanPageBusy) return PlanPageResult::Busy;
    PageScope scope;
    BusyCursor busy;
    Printer& printer = CurrentPrinter();
    GetPageMetrics();
    const bool toPrinter = preview == nullptr;
    // The drawing helpers that print in twips follow gPrintingPlan: only the
    // printer's page turns it on, so nothing of a preview reaches the printer.
    gPrintingPlan = toPrinter;
    scope.keepPrintingPlan = toPrinter;

    // A refused or failed page never leaves a job behind.
    bool jobOpened = false;
    auto dropJob = [&] {
        if (jobOpened) printer.KillDoc();
    };

    try {
        PlanPageSetting setting = CurrentPageSetting();

        int plotSpaceCount = 1;
        std::optional<CustomBannerLayout> banner;
        const std::string file = bannerPath.empty() ? gBannerFile : bannerPath;
        if (setting.bannerPosition == 5 && setting.drawBanner) {
            if (gReadCustomBanner) banner = gReadCustomBanner(file);
            else
                ui().msgBox("Banner file " + file + " cannot be read." + "\r\n" +
                                "Custom banners are not available in this version.",
                            vbExclamation, kTitle);
            // The reader has told the user why the file cannot be used: the
            // sheet is not drawn, on paper or on the preview.
            if (!banner) return PlanPageResult::Failed;
        }
        if (banner) {
            plotSpaceCount = std::max<int>(1, static_cast<int>(banner->plotSpaces.size()));
            double bw = banner->paperWidth, bh = banner->paperHeight;
            if (banner->rotated) std::swap(bw, bh);
            setting.bannerRotated = banner->rotated;
            if (toPrinter) {
                const bool matches = BannerPaperMatches(*banner, gPaperWidth, gPaperHeight);
                if (matches) {
                    if (!banner->hasPlotArea) {
                        ui().msgBox("Banner file " + file + " cannot be used." + "\r\n" +
                                        "It does not contain a definition of the plot area.",
                                    vbExclamation, kTitle);
                        return PlanPageResult::Cancelled;
                    }
                } else {
                    ButtonBoxRequest q;
                    q.title = kTitle;
                    q.prompt = "Using banner file " + file + " may cause problems." + "\r\n" +
                               "It applies to paper size " + Millimetres(bw) + "mm x " + Millimetres(bh) + "mm " +
                               "while you have a paper size " + Millimetres(gPaperWidth) + "mm x " +
                               Millimetres(gPaperHeight) + "mm." + "\r\n";
                    q.captions = {"&Continue", "&No Banner", "Cancel"};
                    q.defaultIndex = 0;
                    q.cancelIndex = 2;
                    const int answer = ui().buttonBox(q);
                    if (answer == 2) return PlanPageResult::Cancelled;
                    // No Banner: this sheet goes without; the user's banner
                    // setting stays as it is.
                    if (answer == 1) {
                        setting.bannerPosition = 4;
                        banner.reset();
                        plotSpaceCount = 1;
                    }
                }
            }
        }

        ProgressScope progress(toPrinter ? "Printing the plan..." : "Drawing the preview...", toPrinter);
        if (toPrinter) {
            printer.setDocumentName("Kyr-Fluvanta ");
            jobOpened = true;
            try {
                printer.page().Print("", false);  // opens the job
            } catch (const RuntimeError& e) {
                if (e.number() != err::PrinterError) throw;
            }
            Canvas& page = printer.page();
            if (banner && gPrintCustomBanner && !gPlotWindows.empty() && gPlotWindows[0].Scale > 0)
                gPrintCustomBanner(page, *banner, gPlotWindows[0]);
            if (!banner && setting.drawBanner && setting.bannerPosition >= 0 && setting.bannerPosition <= 3 &&
                gPrintSimpleBanner)
                gPrintSimpleBanner(page, setting);
        }

        const int first = windowIndex < 0 ? 0 : windowIndex;
        const int last = windowIndex < 0 ? plotSpaceCount - 1 : windowIndex;
        for (int i = first; i <= last && static_cast<std::size_t>(i) < gPlotWindows.size(); ++i) {
            const PlotWindowRecord rec = gPlotWindows[i];
            if (!(rec.Scale > 0)) continue;
            if (banner && static_cast<std::size_t>(i) < banner->plotSpaces.size())
                setting.plotSpace = banner->plotSpaces[i];
            const PlanPageWindow w = LayOutPlotWindow(rec, setting);
            gFeatureDrawRotation = w.rotation;
            gPlotOriginX = rec.OriginX;
            gPlotOriginY = rec.OriginY;
            gPlotRotation = rec.Rotation;
            gPlotScale = rec.Scale;
            gPlotOverlap = rec.Overlap;
            gPrintBoxX1 = w.x1;
            gPrintBoxY1 = w.y1;
            gPrintBoxX2 = w.x2;
            gPrintBoxY2 = w.y2;
            gDrawScale = w.drawScale;
            gDrawOriginX = w.drawOriginX;
            gDrawOriginY = w.drawOriginY;

            Canvas* target = toPrinter ? &printer.page() : preview->previewPicture(i);
            if (!target || target->pixelWidth() <= 0 || target->pixelHeight() <= 0) continue;
            const int saved = target->saveDC();
            if (toPrinter) {
                // The printable area's corner is the paper origin.
                const double width = target->pixelWidth() * target->TwipsPerPixelX() / w.drawScale;
                const double height = target->pixelHeight() * target->TwipsPerPixelY() / w.drawScale;
                target->Scale(w.drawOriginX, w.drawOriginY, w.drawOriginX + width, w.drawOriginY - height);
            } else {
                target->Cls();
                std::array<double, 4> view{w.x1, w.y1, w.x2, w.y2};
                preview->previewView(i, view);
                FitPictureToExtents(*target, view[0], view[2], view[1], view[3], 0);
            }
            ClipToBox(*target, w);
            DrawPlanLayers(*target, grid, w, order, show);
            target->restoreDC(saved);
            target->clearClip();
            if (toPrinter) target->Scale();
            if (!toPrinter) preview->previewDrawn(i);
            if (progress.update(static_cast<int>(100.0 * (i - first + 1) / (last - first + 1)))) {
                dropJob();
                return PlanPageResult::Cancelled;
            }
        }
        if (toPrinter) {
            printer.EndDoc();
            jobOpened = false;
        }
        return PlanPageResult::Printed;
    } catch (const RuntimeError& e) {
        dropJob();
        busy.release();
        ui().msgBox("Error " + std::to_string(e.number()) + ": " + e.description(), vbCritical, kTitle);
        return PlanPageResult::Failed;
    }
}

}  // namespace fluvanta
