#pragma once
// A canvas that draws nothing and keeps every primitive, for tests of drawing
// code and as the page recorder of the printer (a recorded page can be played
// back onto any other canvas: the printer's device or a preview image).
//
// Text metrics are fixed so that tests can reckon them by hand. For a font of
// em height E device pixels (FontSize * LOGPIXELSY / 72):
//   ascent = E, descent = E / 4, internal leading = E / 4,
//   height = ascent + descent = 1.25 E, external leading = 0,
//   every character (byte) is E / 2 wide, so a text of n bytes is n * E / 2.
// Nothing is rounded in these metrics.
//
// A program that prints installs the measures of the fonts that will really
// draw the pages (SetRecordedTextMeasures; the Qt program installs Qt's), so
// that text laid out on a recorded printer page - centred, right-aligned -
// lands where it is meant to on paper. Tests leave the fixed metrics.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

// Real font measures for recorded pages: metrics of a font and the width of
// one line of text, device pixels, for a font state whose pixelHeight is at
// the recording device's resolution.
struct RecordedTextMeasures {
    std::function<TextMetrics(const FontState&)> metrics;
    std::function<double(const FontState&, std::string_view)> width;
};
// Installs the measures every recording canvas uses from then on (an empty
// struct: the fixed metrics again). Returns what was installed before.
RecordedTextMeasures SetRecordedTextMeasures(RecordedTextMeasures measures);

class RecordingCanvas : public Canvas {
public:
    // Default device: 1000 x 1000 pixels at 96 dots per inch (15 twips a pixel).
    RecordingCanvas();
    explicit RecordingCanvas(const DeviceInfo& device);

    const std::vector<Primitive>& primitives() const { return primitives_; }
    // Hands the recorded primitives over and starts an empty record (the
    // state of the canvas - scale, pens, font - is kept).
    std::vector<Primitive> takePrimitives();
    void clearRecord() { primitives_.clear(); }

    // Plays the record back onto `target`, the device coordinates scaled from
    // this device's pixels to the target's (so a page recorded at printer
    // resolution fills a preview image of any size).
    void replayOnto(Canvas& target) const;
    static void replayOnto(const std::vector<Primitive>& record, const DeviceInfo& recordedOn, Canvas& target);

    // A new device size or resolution (the printer's paper or orientation
    // changed between pages).
    void resizeDevice(const DeviceInfo& device) { setDevice(device); }

protected:
    void render(const Primitive& p) override { primitives_.push_back(p); }
    TextMetrics measureFont(const FontState& font) const override;
    double measureText(const FontState& font, std::string_view text) const override;

private:
    std::vector<Primitive> primitives_;
};

}  // namespace fluvanta
