#pragma once
// The paged plot of one long section: page set-up (usable page, page header,
// title block, data band list, preview scale), the plot windows stacked on a
// page, and the drawing of the page header, the title block and each plot
// window on a Canvas.
//
// Units and conventions:
// - Every page position is in twips of the printed page (1440 an inch) from
//   the top-left corner of the printable area, y growing down the page. The
//   preview picture is given the same user scale (SetDocScales), so the same
//   numbers draw on the printer's page and on the preview; only font sizes
//   differ, multiplied by previewScaleY on the preview (a canvas's fonts
//   ignore its user scale).
// - Chainages and levels in project units; scales are the x of 1:x.
// - Text styles are the report styles: 0 Title, 1 Heading, 2 Report,
//   3 Caption, 4 Footer. A style's "X" height and width, measured on the
//   target after the style is set, are the units of the layout.
// - Arrays are 1-based (element 0 unused).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "sections/long/GroundAlongSeries.h"
#include "sections/long/SeriesData.h"

namespace fluvanta::sections {

struct LsPlotWindow {
    double plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;
    double subPlotLeft = 0, subPlotRight = 0, subPlotTop = 0, subPlotBottom = 0;
};

struct LsLogoInfo {
    double lft = 0, top = 0, wid = 0, ht = 0;  // page twips
    std::string fileName;                       // "kyr" for the maker's logo
};

// One ground surface as a plot window draws it.
struct LsSurface {
    const GroundProfile* profile = nullptr;  // null or not present: none chosen
    bool colours = false;                    // draw in the surfaces' own colours
    bool dips = false;                       // draw the dipped line too
    bool dipLevels = false;                  // the level band shows the dipped levels
};

// What DrawPlotWindow2 reads besides the page: the run and its surfaces.
struct LsPlotData {
    const LsBandArrays* arrays = nullptr;
    const std::vector<double>* chNode = nullptr;  // node chainages, 1..N
    LsSurface ogl;                                 // existing ground
    LsSurface fgl;                                 // finished ground
};

// Band titles in band order (top band first) and their keywords.
inline constexpr int kBandCount = 11;
extern const std::array<const char*, kBandCount> kBandTitles;

// The four sides of the profile box used to cut lines (page twips, top < bottom).
struct LsBox {
    double left = 0, right = 0, top = 0, bottom = 0;
};
// Cuts the segment to the box; false when nothing of it lies inside.
bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, const LsBox& box);

// Sets a report text style on the canvas (name and size only when given),
// the size multiplied by `factor`.
void SetReportStyle(Canvas& c, int style, double factor);

class LongsectionPlot {
public:
    // ---- members -------------------------------------------------------------
    double pageTotalWid = 0, pageTotalHt = 0;
    double pageMargLeft = 0, pageMargRight = 0, pageMargTop = 0, pageMargBottom = 0;
    int pageOrient = 1;
    std::string pagePaperName;
    double pageLeft = 0, pageRight = 0, pageTop = 0, pageBottom = 0;
    double headerLeft = 0, headerRight = 0, headerTop = 0, headerBottom = 0;
    double bannerLeft = 0, bannerRight = 0, bannerTop = 0, bannerBottom = 0;
    std::string bannerDrawingTitle, bannerDrawingNumber, bannerProgProject, bannerProgOperator, bannerProjFile,
        bannerFglName, bannerOglName, bannerUserNote1, bannerUserNote2, bannerHorizScale, bannerVertScale,
        bannerClientLogoTop, bannerClientLogoBot, bannerDate;
    double previewScaleX = 1, previewScaleY = 1;
    bool showNodeId = false, showPipeType = false, showCoverLevel = false, showInvertLevel = false,
         showChainage = false, showFglLevel = false, showFglSurface = false, showOglLevel = false,
         showOglSurface = false, showGradientPct = false, showGradientRatio = false;
    std::vector<LsPlotWindow> plotWindows;  // 1..n
    std::array<LsLogoInfo, 4> logoInfo{};   // 1 maker, 2 top client, 3 bottom client

    // ---- life ------------------------------------------------------------------
    void Init();
    void tearDown();

    // ---- page set-up -------------------------------------------------------------
    // measure: the printer's page when a printer is installed (the usable
    // page then stops half an "X" short of the right and bottom edges), else
    // null.
    void SetPaperMargins(double totalWid, double totalHt, int orient, double margLeft, double margRight,
                         double margTop, double margBottom, const std::string& paperName, Canvas* measure);
    void SetDocScales(Canvas* preview);
    void SetBannerDetails(const std::string& fglName, const std::string& oglName, const std::string& projFile,
                          const std::string& progOperator, const std::string& progProject,
                          const std::string& drawingNumber, const std::string& horizScale,
                          const std::string& vertScale, const std::string& drawingTitle,
                          const std::string& clientLogoTop, const std::string& clientLogoBot,
                          const std::string& userNote1, const std::string& userNote2);
    void SetLogoInfo(int idx, double top, double lft, double wid, double ht, const std::string& fileName);
    void SetPlotTitles(const std::string& hdrString, const std::string& delim);
    void SetPageHeader();
    void SetPageBanner(Canvas& measure);
    static constexpr double PageHeaderHeight() { return 1080; }
    double PageHeaderBottom() const { return headerBottom; }
    double PageBannerTop() const { return bannerTop; }
    double PageBannerHeight() const { return bannerBottom - bannerTop; }
    int LongestBandTitle() const;
    int BandCount() const;
    std::vector<std::string> FillBandTitles() const;  // 1..BandCount (element 0 unused)
    std::vector<double> CalcBandTops(Canvas& target, const std::vector<std::string>& titles, bool printing,
                                     int idx) const;

    // ---- plot windows --------------------------------------------------------------
    void RenumberPlots2(int newval, Canvas& measure);
    void GetSubPlotDimensions(int idx, double& left, double& bottom, double& right, double& top) const;
    void SetVertEx(double v) { vertEx_ = v; }
    double GetVertEx() const { return vertEx_; }
    static void FullPrint_FirstMinx(double& minx, double& maxx, const std::vector<double>& chNode,
                                    const std::vector<double>& lengths);
    void FullPrint_AdjustY(double minx, double maxx, double& miny, double& maxy, const std::vector<double>& chNode,
                           const std::vector<double>& z, const std::vector<double>& depths) const;

    // ---- drawing primitives --------------------------------------------------------------
    static void ClampToBox(double& x1, double& y1, double& x2, double& y2, double left, double right,
                           double bottom, double top);
    static void DrawRectangleLines(Canvas* target, double x1, double y1, double x2, double y2, Colour colour);
    void PlotText(Canvas& target, bool show, bool rightAlign, bool rotate, const std::string& text, double x,
                  double y, int angle, bool toPrinter) const;
    static void PlotStyledLine(Canvas& target, bool handDashes, double x1, double y1, double x2, double y2,
                               Colour colour, int style, double interval);
    // The outline of a plot space in not-XOR pen (drawn twice it is gone).
    static void drawDragBox10(Canvas& pic, bool both, double oX, double oY, double X1, double Y1, double X2,
                              double Y2, Colour lnColor, bool sideBox);

    // ---- page drawing ------------------------------------------------------------------------
    // target: the printer's page (printing) or the preview picture, both in
    // page twips. Logos: null pictures draw nothing.
    void DrawHeader2(Canvas& target, bool printing, const std::shared_ptr<const Picture>& clientLogo) const;
    void DrawBanner2(Canvas& target, bool printing, const std::string& hs, const std::string& vs,
                     const std::shared_ptr<const Picture>& makerLogo,
                     const std::shared_ptr<const Picture>& clientLogo);
    // One plot window for the chainages minx..maxx and levels miny..maxy.
    // True when the run's last chamber ends left of maxx (the end of the run
    // is on this window).
    bool DrawPlotWindow2(int idx, Canvas& target, bool isPrinting, double minx, double miny, double maxx,
                         double maxy, const LsPlotData& data);
    // The chainage where the run's last chamber ends (its centre plus half
    // its length): a plot window whose right edge lies beyond it holds the
    // end of the run. NaN for a run of no chamber.
    static double RunEnd(const LsBandArrays& arrays, const std::vector<double>& chNode);

    // The texts of the contact footer slots 1..4 for the paper (element 0 unused).
    std::array<std::string, 5> ContactFooter() const;

private:
    double vertEx_ = 1;
};

}  // namespace fluvanta::sections
