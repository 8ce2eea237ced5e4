#include "common/drawing/TextBlocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "platform/printer/Printer.h"

namespace fluvanta {

namespace {
// Fonts are sized from one measurement at this size.
constexpr double kProbeFontSize = 2048;
constexpr double kMaxFontSize = 2048;
// The smallest font the printer is given.
constexpr double kMinPrinterFontSize = 8;
// With no width or height limit a block holds at most this many lines.
constexpr int kMaxLines = 32000;
// An angle this close to a quarter or three quarters of a turn moves the
// next line along x only.
constexpr double kUprightTolerance = 0.0005;

double sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

std::vector<std::string> splitBlock(Canvas* box, std::string_view text, double wrapWidth, bool hardCut) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto feed = rest.find('\n');
        std::string piece(rest.substr(0, feed));
        if (wrapWidth > 0) {
            for (;;) {
                std::string line, after;
                WrapTextLine(box, piece, float(wrapWidth), hardCut, true, line, after);
                lines.push_back(std::move(line));
                if (after.empty()) break;
                piece = std::move(after);
            }
        } else {
            lines.push_back(std::move(piece));
        }
        rest = feed == std::string_view::npos ? std::string_view{} : rest.substr(feed + 1);
    }
    return lines;
}

double nonZero(double v) {
    if (v == 0) raiseError(err::DivisionByZero);
    return v;
}
}  // namespace

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const double v = double(a) * double(b) / double(c);
    return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

void WrapTextLine(Canvas* box, std::string_view text, float width, bool hardCut, bool skipRestCheck,
                  std::string& line, std::string& rest) {
    Canvas& c = TargetCanvas(box);
    auto fits = [&](std::string_view s) { return c.TextWidth(s) <= width; };
    if (fits(text)) {
        line = std::string(text);
        rest.clear();
        return;
    }
    std::size_t n = text.size();
    while (n > 1 && !fits(text.substr(0, n))) --n;
    if (!hardCut) {
        // Positions are 1-based in the comments: character k is text[k - 1].
        for (std::size_t k = n; k >= 2; --k) {
            if (text[k - 1] != ' ') continue;
            if (!skipRestCheck && !fits(text.substr(k))) break;
            line = std::string(text.substr(0, k - 1));
            rest = std::string(text.substr(k));
            return;
        }
        for (std::size_t k = n; k >= 2; --k) {
            if (text[k - 1] != '-') continue;
            if (!skipRestCheck && !fits(text.substr(k))) break;
            line = std::string(text.substr(0, k));
            rest = std::string(text.substr(k));
            return;
        }
    }
    line = std::string(text.substr(0, n));
    std::string_view after = text.substr(std::min(n, text.size()));
    while (!after.empty() && after.front() == ' ') after.remove_prefix(1);
    rest = std::string(after);
}

void DrawRotatedText(Canvas* box, double x, double y, std::string_view text, double angleDegrees) {
    Canvas& c = TargetCanvas(box);
    LogFont font;
    font.height = -MulDiv(int(RoundToPixel(c.FontSize())), c.deviceCaps(LOGPIXELSY), 72);
    font.escapement = int(RoundToPixel(angleDegrees * 10));
    font.weight = c.FontBold() ? 700 : 400;
    font.italic = c.FontItalic();
    font.faceName = c.FontName().substr(0, 31);
    // The background mode is the target's FontTransparent switch too; the
    // text goes on a transparent background and the switch is put back.
    BkModeGuard background(c, 1);
    SelectedFont selected(c, font);
    double px, py;
    if (box) {
        px = (x - c.ScaleLeft()) * c.pixelWidth() / c.ScaleWidth();
        py = (y - c.ScaleTop()) * c.pixelHeight() / c.ScaleHeight();
    } else {
        px = (x - gDrawOriginX) * gDrawScale / PrinterTwipsPerPixelXOrRaise();
        py = (gDrawOriginY - y) * gDrawScale / PrinterTwipsPerPixelYOrRaise();
    }
    c.textOut(RoundToPixel(px), RoundToPixel(py), text);
}

void DrawTextBlock(Canvas* box, double x, double y, std::string_view text, double textHeight, double angle,
                   double wrapWidth, double maxHeight, double minPixels) {
    const bool printer = box == nullptr;
    Canvas& c = TargetCanvas(box);
    const double targetPixels =
        printer ? CurrentPrinter().Height() / CurrentPrinter().TwipsPerPixelX() : c.Height() / c.TwipsPerPixelX();
    if (targetPixels <= 1) return;

    double lineHeight = 0;
    double descentShift = 0;
    bool metricsOk = false;
    if (printer) {
        const double hT = textHeight * gDrawScale;
        if (2 * CurrentPrinter().TwipsPerPixelY() > float(hT)) return;  // under two printer pixels
    } else {
        const double textPixels = std::fabs(textHeight * c.Height() / c.ScaleHeight()) / c.TwipsPerPixelY();
        if (textPixels < minPixels) return;
    }

    FontGuard savedFont(c);
    // One measurement at the probe size gives the size for the height asked.
    auto sizeFont = [&] {
        c.setFontName(savedFont.name());
        c.setFontSize(kProbeFontSize);
        const double probeLine = std::fabs(c.TextHeight(""));
        double size = printer ? c.FontSize() * (textHeight * gDrawScale) / nonZero(probeLine)
                              : textHeight * c.FontSize() / nonZero(probeLine);
        const TextMetrics m = c.textMetrics();
        metricsOk = m.ascent > 0 && m.height > 0;
        if (!metricsOk) return;
        size = size * (m.height + m.descent) / m.ascent;
        descentShift = m.descent / m.height * textHeight;
        if (printer) {
            size = std::clamp(size, kMinPrinterFontSize, kMaxFontSize);
            c.setFontSize(float(size));
            c.setFontName(savedFont.name());
        } else {
            if (std::fabs(size) > kMaxFontSize) size = kMaxFontSize;
            c.setFontSize(std::fabs(size));
        }
        lineHeight = std::fabs(c.TextHeight(""));
    };
    if (printer) {
        // The printer passes over its errors: a step that fails is left out.
        IgnoringErrors(sizeFont);
        wrapWidth *= gDrawScale;
        maxHeight *= gDrawScale;
    } else {
        sizeFont();
    }
    if (!metricsOk) return;

    int maxLines = kMaxLines;
    if (wrapWidth > 0 && maxHeight > 0)
        maxLines = MaxOf(int(std::floor(maxHeight / nonZero(lineHeight))), 1);
    std::vector<std::string> lines = splitBlock(box, text, wrapWidth, false);
    if (int(lines.size()) > maxLines) {
        lines = splitBlock(box, text, wrapWidth, true);
        if (int(lines.size()) > maxLines) lines.resize(std::size_t(maxLines));
    }
    if (lines.empty()) return;

    double visibleW, visibleH;
    if (printer && gPrintingPlan) {
        visibleW = std::fabs(gPageWidth / gDrawScale);
        visibleH = std::fabs(gPageHeight / gDrawScale);
    } else {
        visibleW = std::fabs(c.ScaleWidth());
        visibleH = std::fabs(c.ScaleHeight());
    }
    const bool visible = textHeight / 10 < visibleW && textHeight / 10 < visibleH;
    const double step = printer ? lineHeight / gDrawScale : lineHeight;
    const double degrees = angle * RAD_TO_DEG;
    const bool upright =
        std::fabs(angle - HALF_PI) < kUprightTolerance || std::fabs(angle - THREE_HALF_PI) < kUprightTolerance;
    double cx = x, cy = y;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (visible) {
            if (printer)
                IgnoringErrors([&] { DrawRotatedText(box, cx, cy + descentShift, lines[k], degrees); });
            else
                DrawRotatedText(box, cx, cy + descentShift, lines[k], degrees);
        }
        if (k + 1 < lines.size()) {
            if (upright) {
                cx += sgn(std::sin(angle)) * step;
            } else {
                cx += step * std::sin(angle);
                cy -= step * std::cos(angle);
            }
        }
    }
}

}  // namespace fluvanta
