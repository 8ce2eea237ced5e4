#pragma once
// The clash report window (Pvx_ClashSeriesDlg2) apart from its controls:
// the hidden list of every clash the check found, the visible list of those
// that pass the exclusions (renumbered, one page each), the members of the
// current clash, the map of the checked area and the clash page.
//
// The page (page twips, ReportWindow.h): content box below the heading; the
// map inset top left, the intersection plan top right, the intersection
// table under the inset, the section bottom right, the two pipe tables
// bottom left (the higher pipe at the crossing above), and the scale legend.
// Levels of -999 are written "n/a" and kept out of every frame and scale.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Colour.h"
#include "reports/clash/ClashLoading.h"
#include "reports/clash/ClashRows.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta {
class Canvas;
class Grid;
}

namespace fluvanta::reports {

inline constexpr const char* kClashReportSection = "Clash Report";

// The section's scale line: "Plot Scale  1 : n", n rounded to a whole
// number. (The "nearest..." step is NearestPlotScale of the report figures.)
std::string SectionScaleText(double plotScale);
// The automatic section scale n (of 1:n): the level range plus one unit
// over the block's height on paper; 0 when there is no range.
double AutoSectionScale(double blockHeightTwips, double levelRange);
// The scale of a fixed list entry "1:50" (the number after "1:"); 0 when the
// entry holds none.
double FixedPlotScale(const std::string& entry);
// A level for a page: "n/a" for -999, else in the worksheet number format.
std::string LevelText(double level);

// Page layout boxes (page twips).
struct ClashPageBox {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double midX() const { return (x1 + x2) / 2; }
    double midY() const { return (y1 + y2) / 2; }
};

class ClashReportWindow : public ReportWindow {
public:
    ClashReportWindow();

    // ---- the lists ---------------------------------------------------------------
    std::vector<ClashRow> seriesLVhid;  // every clash found
    std::vector<ClashRow> seriesLV;     // those the exclusions leave, renumbered
    std::vector<bool> selected;         // per visible row
    int currentRow = 0;                 // 1-based visible row; 0 none
    double lockMinX = 0, lockMinY = 0, lockMaxX = 0, lockMaxY = 0;
    bool chkText = false, chkClashImg = true;
    bool showLegend = true;  // chkShow(1)

    // Replaces every clash (a new check) and refills the visible list at
    // once, so the window never shows an earlier run's clashes.
    void SetClashes(std::vector<ClashRow> rows);
    // The visible list from the hidden one: a row is left out when one of
    // its four nodes has an excluded node type or one of its pipes an
    // excluded pipe type (whole names, "(blank)" for an empty type).
    virtual void FillClashList();
    // An exclusion tick changed: members rebuilt, list refiltered, row 1 current.
    void ExclusionChanged(ExclusionKind kind, int index, bool checked);
    int SelectedCount() const;

    // ---- the map's view (plan units; the locked area until zoomed) ---------------
    double mapMinX = 0, mapMinY = 0, mapMaxX = 0, mapMaxY = 0;
    // The whole checked area with a twentieth added all round ("zoomextents").
    void ZoomMapExtents();
    // The view scaled by `factor` (below 1 zooms in) about (x, y).
    void ZoomMap(double factor, double x, double y);
    // The view moved by (dx, dy).
    void PanMap(double dx, double dy);
    // The view centred on the crossing of visible row `row`, its size kept.
    void CentreMapOnClash(int row);
    // The visible row whose crossing is nearest (x, y) within `reach` (the
    // earlier row on a tie, unset crossings left out); 0 none.
    int ClashNear(double x, double y, double reach) const;
    // Every row selected, or none ("Select All", "Clear All").
    void SelectAllClashes(bool on);

    // ---- the current clash --------------------------------------------------------
    ClashMembers members;
    bool membersLoaded = false;
    std::string loadProblem;
    // Loads the clash of visible row `row` (1-based); false with loadProblem set.
    virtual bool LoadClashPipes(int row);

    // ---- scale ----------------------------------------------------------------------
    double plotScale = 0;  // the n of 1:n of the last composed section; 0 none
    // The scale list is refilled for the next composed page's automatic
    // scale; a new clash on the preview starts again at "auto".
    bool pageChanged = true;
    int shownClashIndex = 0, shownScaleIndex = 0, shownNearestIndex = 0;
    // The preview asks for page `position`: another clash resets both scale
    // lists and refills the scale list; the same one keeps the choices.
    void PageChanged(int position);
    // The higher cover level less the lower trench bottom at the clash point
    // of the loaded members (levels of -999 left out); -1 without levels.
    double CalcIntersectionLevels();

    // ---- ReportWindow ----------------------------------------------------------------
    int PageCount() const override { return static_cast<int>(seriesLV.size()); }
    void ComposePage(Canvas& surface, int pagePosition) override;
    void LoadSettings() override;
    // Writes the section "Clash Report": showLegend, showCompass, the four
    // exclusion lists (node classes, node types, pipe classes, pipe types)
    // and display text, in that order.
    void SaveSettings() const;
    void PrintRunCompleted() override { SaveSettings(); }
    // A list with clashes but no page in the range is still a run.
    void PrintRunFoundNoPage() override {
        if (PageCount() > 0) SaveSettings();
    }
    // No clash listed: Print does nothing, whatever the print range.
    bool PrintsAnEmptyList() const override { return false; }

    // "Selected count: n" and the selected page numbers joined by ",".
    std::string SelectedCountText() const;
    std::string SelectedPagesText() const;
    // Reads "showLegend", "showCompass" and "display text" of the section
    // (a missing or empty value keeps the tick as it is).
    void LoadDisplaySettings();

    // The rows of the intersection table and of a member table (label,
    // value) and the row that sets the table's width. Missing levels "n/a".
    virtual std::vector<std::pair<std::string, std::string>> IntersectionRows(int& widest) const;
    // A member's rows end with its chamber's level list when the crossing
    // lies in one of its chambers, else with the nine computed levels.
    std::vector<std::pair<std::string, std::string>> MemberRows(bool primary, int& widest) const;
    // The table of the second member: a pipe's member rows.
    virtual std::vector<std::pair<std::string, std::string>> SecondaryRows(int& widest) const {
        return MemberRows(false, widest);
    }
    // The legend's entry for the second member.
    virtual std::string SecondaryLegendText() const { return "Secondary pipe "; }
    // The colour the second member is drawn in, on the section and in the
    // legend, when its own colour is the primary pipe's: blue on a black
    // primary, else black.
    virtual Colour SubstituteColour(Colour primaryColour) const { return primaryColour == 0 ? 0xFF0000 : 0; }
    // The level list of the member's chamber that holds the crossing (up end
    // first): "chamber depth|d,(cover level)|c,top of pipe|t,pipe invert
    // level|i,chamber base top|b,chamber base bottom|e"; "" when the
    // crossing lies in neither chamber. Missing levels "n/a".
    std::string ChamberLevelList(bool primary) const;

    // The page title of the loaded clash.
    std::string PageTitle() const;

    // ---- drawings (headless, on any canvas) -----------------------------------------
    // The map in plan units. withNetwork: the grey backdrop, then each
    // listed clash's members, primary pipes first, each pipe once a pass
    // (its chambers in their library colours, a plain pipe moved by its Hz
    // Offsets, a curved one as its arc; a model line as listed).
    // showMarkers: the end names ("Display Text"), the green numbered clash
    // points of radius 0.5 ("Display Clash") and the selected marks. The
    // page inset draws the network without markers; the map window draws
    // the network once and the markers over it at every paint.
    void DrawClashMap(Canvas& target, bool withNetwork = true, bool showMarkers = true) const;
    // Every selected row's mark: a magenta dot of radius 0.25 (10 pixel pen)
    // with its number in white.
    void MarkSelectedClashes(Canvas& target) const;
    // The focus mark of visible row `row` (radius 0.1, 10 pixel pen, grey,
    // not-XOR pen: drawn twice it is gone).
    void DrawHoverMark(Canvas& target, int row) const;
    // The map window's size in twips: the page's map inset keeps its
    // proportions.
    double picPlayWidth = 6720, picPlayHeight = 4000;
    // Every pipe (arcs for curved ones; a radius too small for its ends is
    // drawn straight) and every node symbol in light grey.
    void DrawClashNetwork(Canvas& target) const;
    // The second member of a clash is a pipe (the background window's is a
    // model line: no chambers, no offsets).
    virtual bool SecondMemberIsPipe() const { return true; }
    // What lies under the clashes on the map: the network (the background
    // window adds the chosen model's lines).
    virtual void DrawMapBackground(Canvas& target) const { DrawClashNetwork(target); }

protected:
    explicit ClashReportWindow(ReportWindowTraits traits);
    // The row passes the exclusions of node and pipe types.
    bool PassesTypeExclusions(const ClashRow& row, int lastNodeColumn, bool secondIsPipe) const;
    // The content below the heading of the loaded clash.
    void ComposeClashPage(Canvas& target);

private:
    void DrawIntersectionPlan(Canvas& t, const ClashPageBox& box);
    void DrawIntersectionTable(Canvas& t, const ClashPageBox& box);
    // v: page twips per level unit; scaleRatio: the change factor of a
    // chosen scale (0 for "auto").
    void DrawClashSection(Canvas& t, const ClashPageBox& box, double v, double scaleRatio, double& primaryLevel,
                          double& secondLevel);
    void DrawClashLegend(Canvas& t, const ClashPageBox& box);
    // The map inset: the map window's drawing of the checked area without
    // markers, the clash marked by a magenta square.
    void DrawMapInset(Canvas& t, const ClashPageBox& box);
    // The inset's network as drawn for the last page, kept through a print
    // run while nothing it shows changes.
    struct InsetCache {
        struct Key {
            const Grid* grid = nullptr;
            std::uint64_t nodesStamp = 0, pipesStamp = 0;
            int width = 0, height = 0;
            double minX = 0, minY = 0, maxX = 0, maxY = 0;
            std::size_t rows = 0;
            bool operator==(const Key&) const = default;
        };
        Key key;
        bool valid = false;
        std::vector<Primitive> network;
        std::array<double, 4> scale{};
    };
    InsetCache inset_;
};

// The chamber outline of the node's manhole definition at (easting,
// northing): a circle of diameter mhLength when the definition has no
// width, else a rectangle turned by the node's rotation; black and empty
// when the type is not in the library.
void DrawNodeSymbol(Canvas& target, const Grid& grid, const std::string& nodeId, double easting, double northing,
                    bool useGivenColour, std::int32_t colour);

// The background clash report window (Pvx_ClashSeriesBGDlg2): the same
// window for pipes against the lines of one loaded ground model. The model
// list holds "(none)" and the loaded models by list position; the feature
// code list the model's codes, ticked; a clash is listed when its line's
// code is ticked and its pipe and the pipe's nodes pass the type exclusions.
class BackgroundClashWindow : public ClashReportWindow {
public:
    BackgroundClashWindow();

    ListControl cboBGModels;
    std::vector<CheckListEntry> lvwFeatures;
    std::string inclLineLabels;  // ticked codes joined by "|"

    // "(none)" and the file names of the loaded models.
    void FillModelList();
    // The model choice: its feature codes (all ticked) and its clashes.
    // "(none)", or a model removed since the list was filled, lists no code
    // and no clash.
    void cboBGModels_Click();
    // A code ticked or cleared: the list again.
    void FeatureChecked(int index, bool checked);

    void FillClashList() override;
    bool LoadClashPipes(int row) override;
    // The chosen model's lines, then the network.
    void DrawMapBackground(Canvas& target) const override;
    // "Background" (the chosen model) first, and the line as "Secondary line".
    std::vector<std::pair<std::string, std::string>> IntersectionRows(int& widest) const override;
    // The line's own table: the segment, its two vertices (end A lower, end
    // B upper), its feature label (end B's name up to its first "(") and its
    // level at the crossing. A line has no trench, diameter or fills.
    std::vector<std::pair<std::string, std::string>> SecondaryRows(int& widest) const override;
    std::string SecondaryLegendText() const override { return "Secondary line "; }
    bool SecondMemberIsPipe() const override { return false; }
    // A line in the pipe's colour: blue on a primary of colour 0 or 1, else black.
    Colour SubstituteColour(Colour primaryColour) const override {
        return primaryColour == 0 || primaryColour == 1 ? 0xFF0000 : 0;
    }
};

// The chainage of the clash point from a member's lower chamber: the
// straight distance for a straight member, the arc length of its radius for
// a curved one (the straight distance when no arc of that radius spans).
double ClashChainage(const ManholeDetails& lowerChamber, double radius, double east, double north);
// The widest row: the candidate when its label, "|" and value have more
// characters than the widest row's.
void FindWidestTableRow(int& widest, int candidate, const std::vector<std::pair<std::string, std::string>>& rows);
// Labels left at the block's left + "XX", values right-aligned at the width
// of the widest row's label, `blanks` blanks and value; the first row
// `leadLines` lines below top.
void DrawTwoColumnTable(Canvas& t, double left, double top,
                        const std::vector<std::pair<std::string, std::string>>& rows, int widest, int blanks,
                        double leadLines);

// The clear gap between two pipes that cross one over the other: the
// vertical distance between their centres less half of each outside
// diameter; below 0 when they overlap. An invert is the bottom of the bore,
// so a pipe's centre lies half its bore above it and its outside half the
// bore and a wall beyond that.
double PipeClearance(double invertA, double boreA, double wallA, double invertB, double boreB, double wallB);

// The level of a member at the crossing, from its two end levels.
double LevelAtCrossing(const ManholeDetails& up, const ManholeDetails& down, double upLevel, double downLevel,
                       double east, double north);

}  // namespace fluvanta::reports

namespace fluvanta::reports {

// The area question of both clash checks.
inline constexpr const char* kClashAreaCaption = "Clash Reporting";
inline constexpr const char* kClashAreaPrompt =
    "For this report, do you want all pipes in the model to be checked or only those pipes visible in current view?";
const std::vector<std::string>& ClashAreaOptions();

// The pipe clash check into the window: the area (kClashAllPipes, or the
// current view given by the plan's scale), the table, the clashes, the
// window's lists and locked map area. Answers the information text for the
// user: pipes on one circle, then the pipes the check could not fully
// check (UncheckedPipesMessage); "" when there is nothing to say.
std::string RunPipeClashCheck(const Grid& grid, const std::string& dataFile, int areaChoice, double viewLeft,
                              double viewTop, double viewWidth, double viewHeight, ClashReportWindow& window);

}  // namespace fluvanta::reports

namespace fluvanta::reports {

// Opening the background clash window: the area (as the pipe check), the
// window's grid, file and map area, no clashes yet, the model list with the
// primary model chosen (its clashes found) or "(none)".
void SetBackgroundClashArea(const Grid& grid, const std::string& dataFile, int areaChoice, double viewLeft,
                            double viewTop, double viewWidth, double viewHeight, BackgroundClashWindow& window);

}  // namespace fluvanta::reports
