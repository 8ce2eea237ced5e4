#pragma once
// Placing the print area on the plan: the frame "Set Print Area"
// (SelPlotAreaDlg) over the main window, with the area's origin, scale and
// rotation in boxes, and the rotated rectangle on the plan that the mouse
// moves (tool mode 20). OK makes the area the current plot window's and
// runs Print Plan again; Cancel drops the selection.
//
// Units: paper, margins, banners and the frame in twips (1440 an inch,
// 56.693 a millimetre); the area in plan units; angles radians anticlockwise
// from east; a scale is the n of 1:n. gTwipsPerUnit twips of paper make a
// plan unit at full size; gPlotAreaWidth and gPlotAreaHeight are the part of
// a page that shows the plan, as ground at 1:1000.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "plan/drawing/XorPrimitives.h"

namespace fluvanta {

class PlanToolHost;

// ---- the area being set and what the selection keeps ----------------------------
inline double gAreaOriginX = 0, gAreaOriginY = 0;  // the rectangle's first corner
inline double gAreaScale = 0;                      // n of 1:n
inline double gAreaRotation = 0;
inline double gAreaFarX = 0, gAreaFarY = 0;
// -1 while a plan print runs (the plot dialog is open behind the frame).
inline std::int16_t gSelectPrintAreaActive = 0;
// The print options as the selection sees them: item 0 the area mode (2:
// the area also has a far corner), item 2 true when the banner is printed.
inline std::array<std::int16_t, 6> gAreaPlotOptions{};
inline bool gPrintAreaSet = false;  // an area was confirmed with OK
inline RotatedBoxCorners gPrintAreaCorners;
inline double gPlotAreaWidth = 0, gPlotAreaHeight = 0;

// What the plot dialog (hidden behind the frame during a plan print) says:
// Windows printer chosen, the banner location (0 bottom .. 5 custom, -1
// none set), Rotate Banner, the custom banner's file.
struct PlotDialogChoices {
    bool windowsPrinter = false;
    int location = -1;
    bool rotateBanner = false;
    std::string customBanner;
    int window = 0;  // the plot window the area is chosen for, from 0
};
// Installed by the plan print while its dialog waits for the area; without
// it the saved print options stand.
inline std::function<PlotDialogChoices()> gPlotDialogChoices;

void ResetPrintAreaState();

// The controls of the frame that can hold the focus.
enum class AreaControl { None, Box0, Box1, Box2, Box3, Box4, Rotation, Ok, Cancel };

// The frame as the form shows it (plan-side state; the form follows it).
struct PrintAreaFrame {
    bool visible = false;
    double left = 5820, top = 2520, width = 5655, height = 975;  // twips in the main window
    bool farVisible = false;  // Label6, Label7, PlotCoordBox(3), (4)
    // PlotCoordBox(0) origin X, (1) origin Y, (2) scale, (3) far X, (4) far Y.
    std::array<std::string, 5> box;
    std::string rotation;      // RotationBox
    std::string rotationMask;  // "###'##'##.#" in degrees, else ""
    // The control with the focus, as the form reports it.
    AreaControl focus = AreaControl::None;
    // The form shows the frame as it stands / moves the focus.
    std::function<void()> changed;
    std::function<void(AreaControl)> focusTo;
};

// The scale 1:n a new print area starts at: the page's plot area
// (areaWidth x areaHeight at 1:1000) half the size of the view (plan
// units), rounded up to 1, 2, 2.5 or 5 times a power of ten; 0 without a
// view or an area.
double StartingAreaScale(double viewWidth, double viewHeight, double areaWidth, double areaHeight);

class PrintAreaSelection {
public:
    explicit PrintAreaSelection(PlanToolHost& plan) : plan_(plan) {}

    PrintAreaFrame& frame() { return frame_; }

    // File > Set Print Area (hidden item): works out the page, shows the
    // frame and draws the area; runs only while no other selection runs.
    void SetPrintArea();
    // Draws the rectangle again from the area (skipBoxes false: read the
    // boxes first); only in tool mode 20 with the frame shown.
    void DrawPrintAreaBox(bool skipBoxes);

    // The frame's events.
    void PlotCoordBox_GotFocus(int index);
    void PlotCoordBox_LostFocus(int index);
    void RotationBox_GotFocus();
    void RotationBox_LostFocus();
    void OKButton_Click();
    void CancelButton_Click();
    // A press on the frame's own surface at (x, y) twips inside it starts a
    // drag; a drop on the frame itself moves it by the pointer's travel.
    void SelPlotAreaDlg_MouseDown(double x, double y);
    void SelPlotAreaDlg_DragDrop(double x, double y);

    // The plan's mouse in tool mode 20.
    void pressOrigin(double x, double y);
    void moveBy(double dx, double dy);
    // Scale and rotation from the origin to (x, y): during a drag the box
    // with the focus is left alone, on release every box is written.
    void scaleAndRotate(double x, double y, bool onRelease);
    // An area without a scale yet starts centred on the plan's view at the
    // scale that shows it half as large as the view.
    void startInView();
    // The frame dropped on the plan at (x, y) plan units.
    void dropOnPlan(double x, double y);

    // Hides the frame without a word (the other windows are closed).
    void hideFrame();

private:
    void show() {
        if (frame_.changed) frame_.changed();
    }
    void focus(AreaControl c) {
        if (frame_.focusTo) frame_.focusTo(c);
    }
    void writeRotationBox(double rotation);
    // The rotation the rotation box gives in the project's bearing mode
    // (radians); the area's own rotation when the box gives none.
    double rotationInBox() const;
    bool run();

    PlanToolHost& plan_;
    PrintAreaFrame frame_;
};

// The direction from the origin to (dx, dy) away, anticlockwise from east,
// 0 <= angle < 2 pi; 0 for no distance.
double AreaRotation(double dx, double dy);

}  // namespace fluvanta
