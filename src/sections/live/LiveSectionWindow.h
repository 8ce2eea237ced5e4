#pragma once
// The live cross section (the section window Pvx_CrossSection and its module
// Pvx_ViewSection): the vertical section along a short straight line placed
// and dragged on the plan, through every loaded ground model and the network
// pipes it cuts, drawn in the window's picture with a grid, the models'
// ground lines and feature-line crossings, the pipes as a builder sees them
// in a trench (bed, surround, trench sides, wall and bore), the crossings
// listed with chainage, invert level and grade, and a marker where the plan
// cursor stands along the line.
//
// Coordinates of the picture: x is the chainage (plan distance from the
// start point of the section line, metres), y the plotted level (level x the
// vertical exaggeration in force when the section was taken, 0 read as 1).
// The picture keeps equal scales across and up, so the exaggeration lives in
// the stored values and the readouts divide by it.
//
// Every section is taken afresh from the line's two ends: the pipes are the
// section pipe list built when the window opens (searched near the line
// through its buckets, and built again once the sheets have changed), the
// models are cut along the line through their triangles (no string slot is
// taken from the user's strings). A section
// with nothing in it - no pipe cut and no model crossed - leaves the picture
// and the readouts empty and no stale result behind.
//
// Mouse moves on the plan come faster than sections can always be drawn:
// requestSection and requestCursor keep only the newest line or cursor
// position, and the window takes them when it gets to it (flushPending).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Folders.h"
#include "platform/canvas/Colour.h"
#include "sections/live/GeneralInput.h"
#include "sections/live/SectionPipeList.h"

namespace fluvanta {
class Canvas;
class Grid;
}

namespace fluvanta::sections {

// One model's section: chainages and plotted levels of its points, from
// index 1 (element 0 unused).
struct SectionModelLine {
    std::vector<double> chainage{0.0}, plotLevel{0.0};
    std::int32_t count = 0;
};

// The module state of the live section (one section window, one state).
struct LiveSectionState {
    // The line of the last section; all four 0: none taken since the reset.
    double gLastSectionStartEast = 0, gLastSectionStartNorth = 0, gLastSectionEndEast = 0, gLastSectionEndNorth = 0;
    Colour gLastSectionModelColour = 0, gLastSectionSecondColour = 0;
    bool gSectionShowPipeDetails = false;

    // The network pipes cut, ordered along the line (element 0 unused), with
    // the chainage and plotted level of each; the point list is the same
    // crossings, index for index.
    std::vector<SectionCrossing> crossings{SectionCrossing{}};
    std::int32_t gSectionCrossCount = 0;
    std::int32_t gSectionPointCount = 0;
    std::vector<double> gSectionChainage{0.0}, gSectionLevelPlotted{0.0};  // 1..gSectionChainageCount
    std::int32_t gSectionChainageCount = 0;
    std::vector<double> gSectionCrossChainage{0.0}, gSectionCrossPlotLevel{0.0};  // element 0 holds (0, 0)

    // The ground line and feature-line crossings of each loaded model,
    // 1..gSectionModelsCut in the order of the loaded models.
    std::int32_t gSectionModelsCut = 0;
    std::vector<SectionModelLine> gModelSec{SectionModelLine{}}, gModelLine{SectionModelLine{}};

    // The readout rows (from 1).
    std::vector<double> gInfoEast{0.0}, gInfoNorth{0.0}, gInfoLevel{0.0};
    std::vector<std::string> gInfoLabel{""};
    std::int32_t gInfoCount = 0;

    // The extents of the last section and the window shown.
    double gSectionFullMinX = 0, gSectionFullMaxX = 0, gSectionFullMinY = 0, gSectionFullMaxY = 0;
    double gSectionViewMinX = 0, gSectionViewMaxX = 0, gSectionViewMinY = 0, gSectionViewMaxY = 0;
    bool gSectionKeepView = false;

    // Drawing options: grid, markers and labels colour; text size factor
    // (label height = picture height / factor; 0 until set, drawn as 100).
    Colour gSectionTextColour = 0;
    std::int32_t gSectionTextSizeFactor = 0;

    // The network's pipes, built when the window opens.
    SectionPipeList gSectionPipes;

    // Anything to draw: a crossing or a model point.
    bool hasContent() const;
};

// What the live section needs of its window's face.
class LiveSectionView {
public:
    virtual ~LiveSectionView() = default;
    virtual Canvas& picture() = 0;      // Picture1
    virtual void pictureChanged() = 0;  // the picture (and the cursor marker) to be shown again
    virtual void controlsChanged() = 0;  // ticks, buttons, status panels, labels, readouts
    virtual void layoutChanged() = 0;    // the info list shown or hidden, the splitter moved
    // The colour chooser with `colour` preselected; false on Cancel.
    virtual bool chooseColour(Colour& colour) = 0;
    // Shows the one-line input box modally (the box is loaded already).
    virtual void showInputBox(GeneralInput& box) = 0;
    virtual void copyPicture() = 0;  // the picture to the clipboard
    virtual void closeWindow() = 0;  // the window hides (after Form_Unload)
    // The twips per pixel across of the screen.
    virtual double screenTwipsPerPixelX() const { return 15; }
};

class LiveSectionWindow {
public:
    static constexpr const char* kCaption = "Section";
    // The View menu.
    enum ViewItem { kBackgroundModel, kCursorPosition, kLineIntersections, kText, kPipeDetails, kChamberDetails, kViewItems };
    // The picture's mouse tool.
    enum Mode { kModeNone = 0, kModeZoom = 1, kModePan = 3 };

    explicit LiveSectionWindow(LiveSectionState& state);

    void setView(LiveSectionView* view) { view_ = view; }
    LiveSectionState& state() { return s_; }
    const LiveSectionState& state() const { return s_; }

    // ---- controls ------------------------------------------------------------
    std::string ExagerateBox = "1";
    std::array<bool, kViewItems> viewTicks{};
    bool viewInfoList = false;           // Info List > "View info list" (the list and grid shown)
    bool viewInfoLineIntersections = true;  // Info List > "View line intersections"
    bool snapToPoint = false;            // Settings > "Snap section to point"
    bool zoomPressed = false, panPressed = false;
    std::array<std::string, 6> statusPanels{"", "Level: n/a", "", "X:na  Y:na", "", ""};  // 1..5
    std::string ScaleLabel;
    Colour modColour = 0;
    Colour soColour = 0;  // the swatch of the second colour (point style 2), kept hidden
    bool modColVisible = false;
    std::vector<std::string> lstDetails;
    std::vector<std::array<std::string, 4>> details;
    // The plan cursor's chainage marked in the picture, when it is on the line.
    std::optional<double> cursorMarker;

    // Public values.
    float LineThickness = 0.1f;  // millimetres
    double infoProp = 0.75;      // share of the inside width left of the splitter
    Colour backColour = 0;
    // Window geometry in twips (read from and written to the settings).
    double formHeight = 3810, formWidth = 11640;
    std::optional<double> formLeft, formTop;

    bool NeedsRefresh() const { return needsRefresh_; }
    void setNeedsRefresh(bool refresh);
    int SectionMode() const { return mode_; }
    void setSectionMode(int mode);

    // ---- settings (section "live sections" of fluvanta.ini) ---------------------
    // LoadSectionSettings = true / false.
    void LoadSettings(const std::string& iniFile);
    void SaveSettings(const std::string& iniFile) const;
    void writeSettings(const SettingsKeyWriter& put) const;

    // ---- the section -----------------------------------------------------------------
    void CalcAndDrawSectionInfo(double startEast, double startNorth, double endEast, double endNorth,
                                Colour modelColour, Colour secondColour);
    void RefreshLastSection();
    void DrawSection(double minX, double maxX, double minY, double maxY, bool fit);
    void DrawSectionPipes();
    void RedrawSectionFull();
    void PanSectionView(double dx, double dy);
    void ZoomSectionView(double minX, double maxX, double minY, double maxY);
    void FillReadouts();
    void ShowCursorPosition(double east, double north);
    // The plan point at a chainage of the last section; false (outputs
    // untouched) with no section or skip.
    bool SectionOffsetToPlan(double chainage, double& outEast, double& outNorth, bool skip) const;
    // The window's part of ending live sectioning: the lists, counts and the
    // last line back to nothing (the plan clears its line itself).
    void ClearLiveSection();

    // Coalesced requests from the plan: true when nothing was pending, so the
    // caller schedules one flushPending.
    bool requestSection(double startEast, double startNorth, double endEast, double endNorth, Colour modelColour,
                        Colour secondColour);
    bool requestCursor(double east, double north);
    // The worksheets changed under the window: the last section is to be
    // taken again from them (a new line asked for meanwhile stands instead).
    bool requestRefresh();
    void flushPending();
    bool pending() const { return pendingSection_.has_value() || pendingCursor_.has_value() || refreshPending_; }

    // ---- window events ---------------------------------------------------------------
    // Toolbar buttons 1 "zoom", 2 "unzoom", 3 "pan"; `pressed` the toggle's
    // new state.
    void Toolbar1_ButtonClick(int index, bool pressed);
    // Mouse in the picture (user units); button 1 left, 2 right.
    void Picture1_MouseDown(int button, double x, double y);
    void Picture1_MouseMove(int button, double x, double y);
    // Right press: the View menu pops up (the form does it).
    void Picture1_DblClick();
    // The band of the zoom tool on the screen, when one is being dragged.
    bool zoomBandActive() const { return zoomBandActive_; }
    std::array<double, 4> zoomBand() const { return {pressX_, pressY_, bandX_, bandY_}; }
    void Form_MouseDown() { windowPressed_ = true; }
    void Form_MouseUp(int button);
    void Form_KeyPress(int key);
    void ExagerateBox_Change();
    void ExagerateBox_GotFocus();
    void ExagerateBox_LostFocus();
    void mnuView_Click(ViewItem item);
    void mnuViewInfoList_Click();
    void mnuInfoLineIntersections_Click();
    void mnuSnap_Click();
    void mnuTextColour_Click();
    void mnuTextSize_Click();
    void mnuLineThickness_Click();
    // The splitter dropped: at `fraction` of the inside width.
    void SplitterDropped(double fraction);
    // Closing: settings written, the host told (CrossSection_UnloadWrapper),
    // the window hidden.
    void Form_Unload(const std::string& iniFile);
    std::function<void()> onUnload;

    // Status prompt of the mode (panel 5).
    static std::string SectionModePrompt(int mode);
    // The exaggeration now in the box (not a number or 0: 1).
    double exaggeration() const;

private:
    void changed() const;
    void pictureChanged() const;
    int ChangeSectionMode(int mode);
    void cutModels(double sE, double sN, double eE, double eN, double e, double extents[4]);

    LiveSectionState& s_;
    LiveSectionView* view_ = nullptr;
    bool needsRefresh_ = false;
    int mode_ = kModeNone;
    bool zoomBandActive_ = false;
    double pressX_ = 0, pressY_ = 0, bandX_ = 0, bandY_ = 0;
    std::string previousFactor_;
    bool windowPressed_ = false;
    struct PendingSection {
        double sE, sN, eE, eN;
        Colour model, second;
    };
    std::optional<PendingSection> pendingSection_;
    std::optional<std::array<double, 2>> pendingCursor_;
    bool refreshPending_ = false;
};

// The live section of the program (one window); set while the window exists.
inline LiveSectionState gLiveSection;

}  // namespace fluvanta::sections
