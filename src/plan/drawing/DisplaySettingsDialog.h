#pragma once
// The "Default Display Settings" dialog (Pvx_DisplaySettings): the values
// that govern how the plan draws (flow arrows, the selected-point marker, the
// trench colour, the plan text, the number formats), the report text styles,
// the default cover and shaft sizes, the pipe effective-length protrusions
// and the pipe length rule, and on its "Dialogs" tab the saved places of five
// windows.
//
// This is the dialog's logic over its controls' values; the form shows them
// and hands its events here. Load copies the globals in; OK checks the size
// boxes first and then copies everything back at once (nothing is stored
// when a check fails); Cancel stores nothing. The angle mode read at load
// (kyr.ini "Edit Obs" "angular input") stands whichever button closes it.
//
// Sizes of arrows and the marker are screen pixels; colours red in the low
// byte; places on the "Dialogs" tab twips.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

struct ReportTextStyle {
    std::string name;
    float size = 0;
    bool bold = false, italic = false;
    std::string purpose;
};

class DisplaySettingsDialog {
public:
    // ---- the controls ---------------------------------------------------------
    // "Precision (decimals)": General (precisionBox(0)), Radians (2), Grads (3).
    std::array<std::string, 3> precisionBox;
    int angularInput = -1;   // optAngular 0 Degrees, 1 Radians, 2 Grads; -1 none
    int international = -1;  // optInternational 0 UK, 1 US, 2 Custom
    std::array<std::string, 3> arrowBox;   // size, thickness (hidden), distance %
    std::array<int, 2> arrowSlider{};      // 1..50, 1..10
    std::array<std::string, 4> selpointsBox;  // size, thickness, colour, trench colour (hidden)
    std::array<int, 2> selpoints{};
    bool extentsGrid = true;        // optExtents(1) "Fluvanta Grid"
    bool extentsModel = false;      // optExtents(2) "Background Model" (disabled)
    std::string fontLabel;          // the plan font's name
    std::array<std::string, 2> fontOffset;
    bool annoWorldUnits = false, annoFontPoints = false;  // defAnnoOpt(0), (1)
    std::array<std::string, 2> defTextHeight;             // world units, points
    std::array<ReportTextStyle, 4> styles;                    // Title, Heading, Report, Caption
    int selectedStyle = 0;
    std::string styleFrame, purposeLabel, fontLabel2;     // the selected style's frame
    std::string mhcWidth, mhcLength, mhcDiameter, mhShaft, txtPelf, txtPelfProj;
    int calcLengths = 0;  // optCalcLengths 1..4; 0 none
    // The "Dialogs" tab: 5 rows (Cross Section, Fluvanta, Junction Wizard,
    // Node/Pipe Info, Shift Node Info) by 5 columns (label, left, top,
    // width, height), index 0 the label.
    std::array<std::array<std::string, 5>, 5> dialogs;
    int tab = 0;  // 0 "General"

    // The form shows the controls again / moves the focus to a control.
    std::function<void()> changed;
    std::function<void(const std::string& control)> focusTo;
    bool hidden = false;
    bool okPressed = false;

    // ---- events -------------------------------------------------------------------
    // Fills every control from the globals; fluvantaIni holds the window
    // places, kyrIni the angle mode.
    void Form_Load(const std::string& fluvantaIni, const std::string& kyrIni);
    // Guarded boxes ("arrowBox", "defTextHeight", "fontOffset"): a text that
    // is no number goes back to the one the box had when it got the focus.
    void guardedGotFocus(const std::string& text) { savedBoxText_ = text; }
    void guardedLostFocus(std::string& text);
    // Size boxes (covers, shaft, protrusions): rewritten in gNumberFormat.
    void sizeLostFocus(std::string& text);
    void arrowSlider_Scroll(int index, int value);
    void selpoints_Scroll(int index, int value);
    void selPointColourChosen(std::int32_t colour);
    void trenchColourChosen(std::int32_t colour);
    void planFontChosen(const std::string& name);
    void StylesList_Click(int index);
    void reportStyleChosen(int index, const std::string& name, float size, bool bold, bool italic);
    // The "Dialogs" grid: editing begins / ends; Delete outside editing.
    void dialogsEditBegins(int row, int col);
    void dialogsEditEnds(int row, int col);
    void dialogsDeleteKey(int row, int col);
    void OKButton_Click(const std::string& fluvantaIni);
    void CancelButton_Click();

    // The format of a decimals box: "0" or "0." and n zeros.
    static std::string FormatFromDecimals(const std::string& box);
    // The decimals a format shows: its length less 2, at least 0.
    static std::string DecimalsOfFormat(const std::string& format);
    // "Arial (10 pt)" and "Bold", "Italic" lines.
    static std::string StyleDescription(const ReportTextStyle& style);

    // The previews, in pixels of their pictures (y down).
    void DrawArrowPreview(Canvas& picture) const;
    void DrawSelPointPreview(Canvas& picture) const;
    void DrawTrenchPreview(Canvas& picture) const;

private:
    void show() {
        if (changed) changed();
    }
    std::string savedBoxText_;
    std::string cellTextBeforeEdit_;
};

// Fills and writes the "Dialogs" tab's grid (fluvanta.ini).
void FillWindowPositions(std::array<std::array<std::string, 5>, 5>& grid, const std::string& fluvantaIni);
void WriteWindowPositions(const std::array<std::array<std::string, 5>, 5>& grid, const std::string& fluvantaIni);

}  // namespace fluvanta
