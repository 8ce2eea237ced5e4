#pragma once
// The plan on one sheet of paper, or the preview of that sheet: every plot
// window of the sheet drawn through the layer pass with its own plot box and
// transform, on the printer's page or on the preview's pictures. One drawing
// path serves both: the target canvas is given a user scale in which plan
// units of the window frame land where they fall on the paper, and the plan
// view's own drawers draw on it, clipped to the plot box.
//
// What is not drawn here fills seams other modules install: a custom
// banner's reading and drawing, the simple banner strip's contents and the
// geotag pins on the page. Until they do, a custom banner cannot be printed
// (the user is told), the strip stays blank and the page has no pins.
//
// A print job is ended only when the whole sheet was drawn; a cancelled,
// refused or failed page is thrown away (KillDoc), never sent.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/plan/PlanPageLayout.h"

namespace fluvanta {

class Canvas;
class Grid;
struct PlanLayerSwitches;
struct BannerDefinition;

// What a custom banner file tells the page (read by the banner module).
struct CustomBannerLayout {
    double paperWidth = 0, paperHeight = 0;  // twips, the paper it was designed for
    bool rotated = false;
    bool hasPlotArea = false;
    std::vector<std::array<double, 4>> plotSpaces;  // x1, y1, x2, y2 twips
    // The box of the key plan (x1, y1, x2, y2 twips), when the banner has one:
    // the previews show the plot windows over the network's extents there.
    std::optional<std::array<double, 4>> plotKey;
    // The whole banner as read (printing/banners/BannerDefinition.h), for
    // the banner's drawing; null when the reader gave only the layout.
    std::shared_ptr<const BannerDefinition> definition;
};
// The banner's paper, turned when the banner is, equals the printer's paper
// (twips) within 40 mm each way (BannerPaperWithinTolerance).
bool BannerPaperMatches(const CustomBannerLayout& banner, double paperWidth, double paperHeight);
// Reads a banner file; nullopt when it cannot be read (the reader has told
// the user why).
inline std::function<std::optional<CustomBannerLayout>(const std::string& file)> gReadCustomBanner;
// Draws a custom banner on the printer's page (window 0 given for its key plan).
inline std::function<void(Canvas& page, const CustomBannerLayout& banner, const PlotWindowRecord& window0)>
    gPrintCustomBanner;
// Fills the strip of a simple banner (positions 0 to 3) on the printer's page.
inline std::function<void(Canvas& page, const PlanPageSetting& setting)> gPrintSimpleBanner;
// Draws the geotag pins of one plot window on its target.
inline std::function<void(Canvas& target, const PlanPageWindow& window)> gDrawGeotagPinsOnPage;

// The pictures of the plot dialog's preview, one per plot window.
class PlanPagePreview {
public:
    virtual ~PlanPagePreview() = default;
    // The picture of window `index`, made when missing; null when there is none.
    virtual Canvas* previewPicture(int index) = 0;
    // The picture is drawn and may be shown.
    virtual void previewDrawn(int index) { (void)index; }
    // The part of window `index` the picture shows, in the window's frame
    // (x1, y1, x2, y2); false: the whole plot box (a zoomed preview says
    // otherwise).
    virtual bool previewView(int index, std::array<double, 4>& view) {
        (void)index;
        (void)view;
        return false;
    }
};

enum class PlanPageResult {
    Printed,    // the sheet went to the printer (or the preview is drawn)
    Busy,       // a page was being drawn already; nothing done
    Cancelled,  // the user stopped it, or refused the banner; nothing printed
    Failed,     // an error stopped it; the user was told; nothing printed
};

// Draws the sheet. preview null: on the current printer, as one print job;
// else on the preview's pictures. windowIndex -1: every plot window of the
// sheet, else that window alone. bannerPath: a banner file to use in place
// of gBannerFile ("" none). order: layer codes as gShowOrder holds them.
PlanPageResult DrawPlanPage(PlanPagePreview* preview, const Grid& grid, const std::vector<std::int16_t>& order,
                            const PlanLayerSwitches& show, int windowIndex, const std::string& bannerPath);

// The layer pass of one window on `target`, whose user scale already maps
// the window frame onto it. Walks `order` from its last entry to its first.
void DrawPlanLayers(Canvas& target, const Grid& grid, const PlanPageWindow& window,
                    const std::vector<std::int16_t>& order, const PlanLayerSwitches& show);

// The page as the printing state stands: page metrics, margins, banner.
PlanPageSetting CurrentPageSetting();

// The world rectangle (east/north bounds) that the turned plot box covers.
void PlotBoxWorldBounds(const PlanPageWindow& window, double& minX, double& minY, double& maxX, double& maxY);

}  // namespace fluvanta
