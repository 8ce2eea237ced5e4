#pragma once
// What the drawing helpers share: the target of a drawing (a picture, or
// nullptr for the printer's current page), guards that put a canvas's pen,
// font and device state back however a drawing ends, the conversion of
// millimetre sizes to whole pixels, and the error handler hook.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

// The canvas a routine draws on: the picture, or the current printer's page.
Canvas& TargetCanvas(Canvas* box);

// Whole pixels of a size in millimetres, for a device of `twipsPerPixel`:
// mm * 56.693 / twipsPerPixel rounded half to even, never below 1; a size
// past the int range is INT_MAX (the widest pen), and no number at all 1.
int MillimetresToPixels(double mm, double twipsPerPixel);

// The error handler asked by the drawing routines that report errors (filling
// an area, drawing a feature): it gets the error and the context text and
// answers as the program's error handler does (0 retry, 1 next step, other:
// leave). Without a hook the program's error handler (HandleError) is asked;
// tests install their own.
using DrawingErrorHandler = std::function<int(const RuntimeError&, std::string_view context)>;
inline DrawingErrorHandler gDrawingErrorHandler;
int AskDrawingErrorHandler(const RuntimeError& error, std::string_view context);
void ResetDrawingState();

// Runs one step of a routine that passes over its run-time errors.
template <class F>
void IgnoringErrors(F&& step) {
    try {
        std::forward<F>(step)();
    } catch (const RuntimeError&) {
    }
}

// DrawWidth, DrawStyle and ForeColor put back at the end of a scope.
class PenStateGuard {
public:
    explicit PenStateGuard(Canvas& c)
        : c_(c), width_(c.DrawWidth()), style_(c.DrawStyle()), colour_(c.ForeColor()) {}
    ~PenStateGuard() {
        c_.setDrawWidth(width_);
        c_.setDrawStyle(style_);
        c_.setForeColor(colour_);
    }
    PenStateGuard(const PenStateGuard&) = delete;
    PenStateGuard& operator=(const PenStateGuard&) = delete;

private:
    Canvas& c_;
    int width_, style_;
    Colour colour_;
};

// FontName then FontSize put back at the end of a scope.
class FontGuard {
public:
    explicit FontGuard(Canvas& c) : c_(c), name_(c.FontName()), size_(c.FontSize()) {}
    ~FontGuard() {
        c_.setFontName(name_);
        c_.setFontSize(size_);
    }
    FontGuard(const FontGuard&) = delete;
    FontGuard& operator=(const FontGuard&) = delete;
    const std::string& name() const { return name_; }

private:
    Canvas& c_;
    std::string name_;
    double size_;
};

// A logical font selected for one scope; the font it replaced comes back.
class SelectedFont {
public:
    SelectedFont(Canvas& c, const LogFont& font) : c_(c), previous_(c.selectFont(font)) {}
    ~SelectedFont() { c_.selectFont(previous_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    Canvas& c_;
    std::optional<LogFont> previous_;
};

// The background mode put back at the end of a scope.
class BkModeGuard {
public:
    BkModeGuard(Canvas& c, int mode) : c_(c), previous_(c.setBkMode(mode)) {}
    ~BkModeGuard() { c_.setBkMode(previous_); }
    BkModeGuard(const BkModeGuard&) = delete;
    BkModeGuard& operator=(const BkModeGuard&) = delete;

private:
    Canvas& c_;
    int previous_;
};

// SaveDC for one scope; RestoreDC when it ends.
class SavedDC {
public:
    explicit SavedDC(Canvas& c) : c_(c), id_(c.saveDC()) {}
    ~SavedDC() { c_.restoreDC(id_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    Canvas& c_;
    int id_;
};

// DrawMode put back at the end of a scope.
class DrawModeGuard {
public:
    DrawModeGuard(Canvas& c, int mode) : c_(c), previous_(c.DrawMode()) { c.setDrawMode(mode); }
    ~DrawModeGuard() { c_.setDrawMode(previous_); }
    DrawModeGuard(const DrawModeGuard&) = delete;
    DrawModeGuard& operator=(const DrawModeGuard&) = delete;

private:
    Canvas& c_;
    int previous_;
};

}  // namespace fluvanta
