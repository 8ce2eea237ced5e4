// The live section window's settings, toolbar, picture mouse, exaggeration
// box, menus and closing.
#include <cmath>

#include "common/ErrorHandler.h"
#include "common/IniSettings.h"
#include "platform/canvas/Canvas.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "sections/live/LiveSectionWindow.h"

namespace fluvanta::sections {

namespace {

constexpr const char* kSection = "live sections";

// A stored value worth taking: present, not empty and a number.
std::optional<double> Usable(const std::string& value) {
    if (value.empty() || IsAbsent(value)) return std::nullopt;
    return TryParseNumber(value);
}

std::optional<double> Read(const std::string& ini, const char* key) {
    return Usable(ReadIniString(kSection, key, ini, kAbsent, kIniSize));
}

bool Tick(const std::string& ini, const char* key, bool whenMissing) {
    const std::string v = ReadIniString(kSection, key, ini, kAbsent, kIniSize);
    if (v.empty() || IsAbsent(v)) return whenMissing;
    const std::optional<double> n = TryParseNumber(v);
    return n && *n != 0;
}

}  // namespace

// ---- settings ------------------------------------------------------------------------------

void LiveSectionWindow::LoadSettings(const std::string& ini) {
    zoomBandActive_ = false;
    if (view_) view_->picture().Cls();
    formHeight = Read(ini, "form height").value_or(3810);
    formWidth = Read(ini, "form width").value_or(11640);
    if (const std::optional<double> left = Read(ini, "form left")) formLeft = *left;
    viewTicks[kBackgroundModel] = Tick(ini, "second model", false);
    const std::string factor = ReadIniString(kSection, "vertical scale factor", ini, kAbsent, kIniSize);
    ExagerateBox = Usable(factor) && factor != "0" ? factor : "1";
    viewTicks[kCursorPosition] = Tick(ini, "cursor position", false);
    viewTicks[kLineIntersections] = Tick(ini, "line intersections", false);
    viewTicks[kText] = Tick(ini, "text", false);
    viewTicks[kPipeDetails] = Tick(ini, "pipe detail", false);
    viewTicks[kChamberDetails] = Tick(ini, "chamber detail", false);
    viewInfoList = Tick(ini, "info list", false);
    const std::optional<double> prop = Read(ini, "info prop");
    infoProp = prop && *prop > 0 ? *prop : 0.75;
    viewInfoLineIntersections = Tick(ini, "info list lines", true);
    const std::string snap = ReadIniString(kSection, "snap", ini, kAbsent, kIniSize);
    const std::optional<double> snapValue = Usable(snap);
    snapToPoint = snapValue && *snapValue != 0 && UCase(snap) != "FALSE";
    const std::optional<double> thickness = Read(ini, "line thickness");
    LineThickness = thickness ? static_cast<float>(std::fabs(*thickness)) : 0.1f;
    const std::optional<double> colour = Read(ini, "text colour");
    s_.gSectionTextColour = colour ? static_cast<Colour>(RoundHalfEven(*colour)) : 0;
    changed();
    if (view_) view_->layoutChanged();
}

void LiveSectionWindow::SaveSettings(const std::string& ini) const {
    WriteSettingsTogether(ini, [&](const SettingsKeyWriter& put) { writeSettings(put); });
}

void LiveSectionWindow::writeSettings(const SettingsKeyWriter& put) const {
    const auto tick = [&](const char* key, bool on) { put(kSection, key, on ? "1" : "0"); };
    const auto number = [&](const char* key, const std::string& text) { put(kSection, key, text); };
    tick("second model", viewTicks[kBackgroundModel]);
    tick("cursor position", viewTicks[kCursorPosition]);
    tick("line intersections", viewTicks[kLineIntersections]);
    tick("text", viewTicks[kText]);
    tick("pipe detail", viewTicks[kPipeDetails]);
    tick("chamber detail", viewTicks[kChamberDetails]);
    number("vertical scale factor", ExagerateBox);
    tick("info list", viewInfoList);
    tick("info list lines", viewInfoLineIntersections);
    tick("snap", snapToPoint);
    number("line thickness", Format(LineThickness));
    number("text colour", Format(static_cast<double>(s_.gSectionTextColour)));
    number("form height", Format(formHeight));
    number("form width", Format(formWidth));
    number("form left", Format(formLeft.value_or(0)));
    number("form top", Format(formTop.value_or(0)));
    number("info prop", Format(infoProp));
}

// ---- modes and toolbar --------------------------------------------------------------------

std::string LiveSectionWindow::SectionModePrompt(int mode) {
    std::string text = mode == kModeZoom  ? "Click and drag to define the zoom area"
                       : mode == kModePan ? "Click and drag to pan the section"
                                          : "";
    if (!text.empty()) text += "(press escape to exit)";
    return text;
}

int LiveSectionWindow::ChangeSectionMode(int mode) {
    const int previous = mode_;
    mode_ = mode;
    // A zoom band half drawn ends with the zoom tool, however it is left:
    // it comes off the picture, and the next zoom starts a band of its own.
    if (mode != kModeZoom && zoomBandActive_) {
        zoomBandActive_ = false;
        pictureChanged();
    }
    statusPanels[5] = SectionModePrompt(mode);
    changed();
    return previous;
}

void LiveSectionWindow::setSectionMode(int mode) {
    zoomPressed = mode == kModeZoom;
    panPressed = mode == kModePan;
    ChangeSectionMode(mode);
}

void LiveSectionWindow::Toolbar1_ButtonClick(int index, bool pressed) {
    if (index == 1) {
        panPressed = false;
        zoomPressed = pressed;
        ChangeSectionMode(pressed ? kModeZoom : kModeNone);
    } else if (index == 2) {
        RedrawSectionFull();
    } else if (index == 3) {
        zoomPressed = false;
        panPressed = pressed;
        ChangeSectionMode(pressed ? kModePan : kModeNone);
    }
}

// ---- the picture's mouse ---------------------------------------------------------------------

void LiveSectionWindow::Picture1_MouseDown(int button, double x, double y) {
    if (button != 1) return;
    if (mode_ == kModeZoom && !zoomBandActive_) {
        zoomBandActive_ = true;
        pressX_ = bandX_ = x;
        pressY_ = bandY_ = y;
    } else if (mode_ == kModeZoom) {
        zoomBandActive_ = false;
        bandX_ = x;
        bandY_ = y;
        if (pressY_ > y) {
            bandY_ = pressY_;
            pressY_ = y;
        }
        zoomPressed = false;
        ChangeSectionMode(kModeNone);
        ZoomSectionView(pressX_, bandX_, pressY_, bandY_);
    } else if (mode_ == kModePan) {
        pressX_ = bandX_ = x;
        pressY_ = bandY_ = y;
    }
}

void LiveSectionWindow::Picture1_MouseMove(int button, double x, double y) {
    const double f = LeadingNumber(ExagerateBox);
    statusPanels[1] = "Level " + Format(f != 0 ? y / f : y, "0.000");
    double east = 0, north = 0;
    SectionOffsetToPlan(x, east, north, false);
    statusPanels[3] = "East:" + Format(east, "0.000") + " North:" + Format(north, "0.000");
    if (mode_ == kModeZoom && zoomBandActive_) {
        bandX_ = x;
        bandY_ = y;
        pictureChanged();
    } else if (mode_ == kModePan && button == 1) {
        PanSectionView(pressX_ - x, pressY_ - y);
    }
    changed();
}

void LiveSectionWindow::Picture1_DblClick() {
    if (view_) view_->copyPicture();
}

void LiveSectionWindow::Form_MouseUp(int button) {
    if (button == 1 && windowPressed_) RedrawSectionFull();
    windowPressed_ = false;
}

void LiveSectionWindow::Form_KeyPress(int key) {
    if (key == 27) {
        zoomBandActive_ = false;
        ChangeSectionMode(kModeNone);
        pictureChanged();
    }
}

// ---- exaggeration box -------------------------------------------------------------------------

void LiveSectionWindow::ExagerateBox_Change() {
    if (!ExagerateBox.empty() && IsNumeric(ExagerateBox)) setNeedsRefresh(true);
}

void LiveSectionWindow::ExagerateBox_GotFocus() { previousFactor_ = ExagerateBox; }

void LiveSectionWindow::ExagerateBox_LostFocus() {
    if (!IsNumeric(ExagerateBox)) {
        ExagerateBox = previousFactor_;
        changed();
    }
    setNeedsRefresh(true);
}

// ---- menus --------------------------------------------------------------------------------------

void LiveSectionWindow::mnuView_Click(ViewItem item) {
    viewTicks[item] = !viewTicks[item];
    changed();
}

void LiveSectionWindow::mnuViewInfoList_Click() {
    viewInfoList = !viewInfoList;
    changed();
    if (view_) view_->layoutChanged();
    // The layout shows the full view again.
    RedrawSectionFull();
}

void LiveSectionWindow::mnuInfoLineIntersections_Click() {
    viewInfoLineIntersections = !viewInfoLineIntersections;
    changed();
}

void LiveSectionWindow::mnuSnap_Click() {
    snapToPoint = !snapToPoint;
    changed();
}

void LiveSectionWindow::mnuTextColour_Click() {
    Colour c = s_.gSectionTextColour;
    if (view_ && view_->chooseColour(c)) s_.gSectionTextColour = c;
}

void LiveSectionWindow::mnuTextSize_Click() {
    if (!view_) return;
    for (;;) {
        GeneralInput box;
        box.Form_Load();
        box.lblMessage =
            "Enter a 'size factor' for sizing of text.  The larger the value the smaller the text.\n\n"
            "Note: the actual text size will vary depending on the height of the window.";
        box.txtInput = s_.gSectionTextSizeFactor == 0 ? "100" : std::to_string(s_.gSectionTextSizeFactor);
        box.textLeft = 2.0 / 5;
        box.textWidth = 1.0 / 5;
        box.centreText = true;
        view_->showInputBox(box);
        if (gInputCancelled || !gInputOK) return;
        const std::optional<double> v = TryParseNumber(box.txtInput);
        if (v && std::fabs(*v) < 1e9) {
            const double whole = RoundHalfEven(*v);
            if (whole >= 1 && whole <= 30000) {
                s_.gSectionTextSizeFactor = static_cast<std::int32_t>(whole);
                return;
            }
        }
    }
}

void LiveSectionWindow::mnuLineThickness_Click() {
    const std::string answer =
        ui().inputBox("Please enter a new value for line thickness", "Section Settings", Format(LineThickness, "0.0"));
    if (answer.empty() || !IsNumeric(answer)) return;
    LineThickness = static_cast<float>(std::fabs(Val(answer)));
}

void LiveSectionWindow::SplitterDropped(double fraction) {
    if (!(fraction > 0 && fraction < 1)) return;
    infoProp = fraction;
    if (view_) view_->layoutChanged();
}

void LiveSectionWindow::Form_Unload(const std::string& ini) {
    // An error on the way is the user's to answer; the window closes and
    // gives the plan back all the same.
    ErrorTrap trap(HandlerFor("Unloading Live Sections Window"));
    trap.step([&] {
        SaveSettings(ini);
        if (onUnload) onUnload();
    });
    ClearLiveSection();
    if (view_) view_->closeWindow();
}

}  // namespace fluvanta::sections
