#pragma once
// "Full Preview" (Pvx_PPV): the plot dialog's page at the size of the screen,
// with a zoom box on the plan pictures, the banner texts to edit through the
// banner's notes, the printer set-up, and two ways out: Close, or Print,
// which has the plot dialog print at once.
//
// The window works on copies of the plot dialog's texts; they go back to the
// dialog only when the window closes with a positive result (Close or
// Escape, Print, or a confirmed notes edit before the title-bar box).
//
// Zoom: the extents are in the plan picture's user units (the plot window's
// frame, plan units): minimum X, minimum Y, maximum X, maximum Y.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

class FullPreview {
public:
    FullPreview();

    // ---- texts (copies of the plot dialog's) --------------------------------
    std::string BannerDetails;  // the banner file or "No Banner"
    std::string DrawingNum, ClientData, BannerDatum, Bannergrid, BannerIssue, BannerSurveyor;
    std::array<std::string, 3> Title{};
    std::array<std::string, 10> NotesData{};
    std::int16_t WhatFeatures2Show = 0;

    // ---- the plot-window table (shown only) ------------------------------------
    int windowCount = 0;
    std::array<std::string, 11> OriginX{}, OriginY{}, Scale{}, Rotation{};
    // The plot-window list text "x,y,rotation,scale|..." into the table (the
    // rotation as an angle text). More than 11 windows: RuntimeError 9.
    void PlotSettings(const std::string& list);

    // ---- results ---------------------------------------------------------------
    bool dialogOK = false;
    bool PrintNow = false;
    bool UpdatePrintSetting = false;
    bool visible = true;

    // ---- zoom --------------------------------------------------------------------
    bool zoomPressed = false;  // the "Zoom" button stays down while zoom mode is on
    // The extents the plan picture showed when the window first came up.
    std::array<double, 4> unzoomed{};
    // The extents the plan picture shows now; nullopt: as the page lays it out.
    std::optional<std::array<double, 4>> view;
    void Form_Activate(const std::array<double, 4>& shownExtents);
    void ObsPreview_MouseDown(double x, double y);
    // While dragging: the rubber band to draw now (start, current).
    bool ObsPreview_MouseMove(double x, double y);
    void ObsPreview_MouseUp(double x, double y);
    bool dragging() const { return dragging_; }
    PointD dragStart() const { return start_; }
    PointD dragLast() const { return last_; }

    void OKButton_Click();
    // "Print", "Properties", "Notes", "Zoom", "UnZoom", "Refresh".
    void Toolbar1_ButtonClick(const std::string& key);

    // Redraw wanted (the form sets it).
    std::function<void()> changed;

private:
    void ZoomToBox(double minX, double minY, double maxX, double maxY);
    void notify() {
        if (changed) changed();
    }
    bool activated_ = false;
    bool dragging_ = false;
    PointD start_{}, last_{};
};

}  // namespace fluvanta
