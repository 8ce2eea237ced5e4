#pragma once
// The drawing surface on Qt: a QPainter over a QImage (screen pictures, print
// previews, offscreen tests) or over a printer page.
//
// Drawing is not antialiased by default, so that lines and fills land on
// whole pixels as they did on the original's device contexts (and raster
// operations stay exact); text is antialiased when drawn with the copy pen.
//
// Raster operations (DrawMode other than copy pen) on an image are exact per
// pixel: the primitive is drawn into a scratch image and each covered pixel of
// the surface is combined with the colour drawn there. On a printer page the
// destination cannot be read back, so there: blackness and whiteness draw in
// black and white, not-copy pen in the inverse colour, no-operation draws
// nothing, and every other mode draws as copy pen.
//
// Rubber bands: with the overlay enabled, anything drawn with the invert (6),
// XOR pen (7) or not-XOR pen (10) modes goes into an overlay that holds, per
// pixel, the value to XOR into the base image (invert: white, XOR pen: the
// pen, not-XOR pen: the inverse of the pen). The base image is never touched
// by those draws; composed() shows the base with the overlay applied, and a
// band drawn twice leaves the overlay empty again. Cls clears both.
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QStaticText>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RecordingCanvas.h"

class QPainter;
class QString;

namespace fluvanta {

class QtCanvas : public Canvas {
public:
    // A picture of width x height pixels at `dpi` dots per inch, cleared to
    // the BackColor (button face, as a new picture box).
    QtCanvas(int width, int height, double dpi = 96);
    // Draws through `painter`, which the owner keeps active on its device (a
    // printer page) for the life of this canvas; `device` describes it.
    QtCanvas(QPainter* painter, const DeviceInfo& device);
    ~QtCanvas() override;

    // The base image (image canvases only; empty for a painter canvas).
    const QImage& image() const {
        finishPainting();
        return pixels();
    }
    // The picture's size in pixels (image canvases only), without making
    // its pixels.
    QSize imageSize() const { return painter_ ? QSize() : size_; }
    // A new size for an image canvas; the picture is cleared to BackColor.
    void resize(int width, int height);
    // Puts a picture of this canvas's size back as its base image (a
    // snapshot taken earlier); the overlay is cleared. Ignored for a painter
    // canvas or a picture of another size.
    void setImage(const QImage& picture);

    void setOverlayEnabled(bool on);
    bool overlayEnabled() const { return overlayOn_; }
    // Per-pixel XOR values (RGB in the low 24 bits; 0 where nothing is drawn).
    const QImage& overlay() const {
        finishPainting();
        return overlayPixels();
    }
    void clearOverlay();
    // The base image with the overlay applied.
    QImage composed() const;
    // The one colour the composed picture is while it is cleared and not
    // drawn on since (its pixels not made yet); nullopt once it holds more.
    std::optional<QColor> blankColour() const;
    // Clears the picture to one (opaque) colour, as a picture that
    // blankColour() answered with it; the overlay is cleared.
    void clearToColour(const QColor& colour);

    void setAntialiasing(bool on) { antialias_ = on; }

    // Qt pictures of the pictures drawn, kept by whoever outlives the canvas
    // (a PDF printer for its document: Qt's PDF writer writes a picture it
    // has seen once and names it on every later page, the report's logo
    // drawn on each of 2,000 pages among them). Each keeps its picture.
    using PictureImages = std::unordered_map<const Picture*, std::pair<std::shared_ptr<const Picture>, QImage>>;
    void setPictureImages(PictureImages* images) { pictureImages_ = images; }

    // The Qt font for a font state (family mapped, pixel size).
    static QFont toQFont(const FontState& font, bool antialias = true);

protected:
    void render(const Primitive& p) override;
    TextMetrics measureFont(const FontState& font) const override;
    double measureText(const FontState& font, std::string_view text) const override;

private:
    void paint(QPainter& painter, const Primitive& p, bool exact) const;
    void paintKeepingState(QPainter& painter, const Primitive& p, bool exact) const;
    // Ends the painter kept open on the image between copy-pen drawings, so
    // that the image's pixels are all there (before they are read or
    // changed any other way).
    void finishPainting() const;
    // The overlay's pixels, made clear at the canvas's size when none has
    // been drawn since it was last made new (null with the overlay off).
    QImage& overlayPixels() const;
    // The base image's pixels. A picture cleared to one colour (a new one,
    // one resized, one Cls'd) is that colour and nothing more until its
    // pixels are read or drawn on: the plan is made, resized and cleared
    // several times before it is first shown, and only the picture shown
    // needs its pixels.
    QImage& pixels() const;
    void clearTo(const QColor& colour);
    // A Qt font and its metrics, kept for the few font states in use:
    // making a font and measuring it cost more than drawing a short text.
    struct CachedFont {
        FontState state;
        bool antialias = true;
        QFont font;
        double ascent = 0, descent = 0, leading = 0, aveCharWidth = 0;
        // Texts laid out in this font, by their bytes.
        mutable std::unordered_map<std::string, QStaticText> texts;
    };
    const CachedFont& fontFor(const FontState& font, bool antialias) const;
    // The laid-out glyphs of a text primitive's text in its font, kept.
    const QStaticText& staticTextFor(const CachedFont& font, const std::string& text, const QString& s) const;
    void renderThroughScratch(const Primitive& p);
    // XORs `value` into the overlay over every pixel the wide line or
    // polyline `k` covers, from the pixels kept for its shape (drawn once
    // near the origin and moved by whole pixels); false when its points are
    // not all on whole pixels, and it is drawn the ordinary way.
    bool xorStrokeFromMask(const Primitive& k, std::uint32_t value);
    // Draws a small circle or ellipse (or a wide dot) in the copy pen on
    // the image from the pixels kept for its shape, pen and brush; false
    // when it is not one of those on whole pixels, and it is drawn the
    // ordinary way.
    bool stampShape(const Primitive& p);
    QRect bounds(const Primitive& p) const;

    mutable QImage image_;
    QSize size_;
    int dotsPerMeter_ = 0;
    // Set while the whole picture is this colour and image_ does not hold
    // it yet (image_ may still hold older pixels, or none).
    mutable std::optional<QColor> blank_;
    // Null while nothing has been drawn on a new overlay.
    mutable QImage overlay_;
    QPainter* painter_ = nullptr;
    bool overlayOn_ = false;
    bool antialias_ = false;
    std::optional<QPainterPath> clip_;
    // Kept between primitives: beginning a painter costs more than most
    // primitives do. Declared after the images they paint on.
    mutable std::unique_ptr<QPainter> live_;
    mutable std::unique_ptr<QPainter> overlayLive_;  // XORs lines into the overlay
    QImage scratch_;
    std::unique_ptr<QPainter> scratchPainter_;
    mutable std::vector<CachedFont> fonts_;
    // Covered pixels of the wide strokes XORed into the overlay (flow
    // arrows mostly), by pen and shape: rows of (dy, first dx, last dx)
    // from the first point.
    std::unordered_map<std::string, std::vector<std::int32_t>> strokeMasks_;
    // Pixels of small shapes by kind, pen, brush and size: rows of (dy,
    // first dx, last dx, 1 pen or 2 brush) from the first point.
    std::unordered_map<std::string, std::vector<std::int32_t>> shapeStamps_;
    PictureImages* pictureImages_ = nullptr;
    mutable Pen lastPen_{-1};
    mutable QPen lastQPen_;
};

// Makes every recording canvas (the printer's pages among them) measure text
// with the Qt fonts that will draw it (SetRecordedTextMeasures). Returns the
// measures installed before.
RecordedTextMeasures InstallQtRecordedTextMeasures();

}  // namespace fluvanta
