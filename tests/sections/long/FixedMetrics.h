#pragma once
// Text measures that make "X" 240 twips high and 120 twips wide on a
// recording canvas at 96 dpi (16 and 8 pixels), whatever the font, while
// the guard lives; every character is 8 pixels wide.
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta::test {

class FixedTextMeasures {
public:
    explicit FixedTextMeasures(double heightPx = 16, double charPx = 8) {
        RecordedTextMeasures m;
        m.metrics = [heightPx](const FontState&) {
            TextMetrics t;
            t.height = heightPx;
            t.ascent = heightPx * 0.8;
            t.descent = heightPx * 0.2;
            return t;
        };
        m.width = [charPx](const FontState&, std::string_view text) { return charPx * static_cast<double>(text.size()); };
        old_ = SetRecordedTextMeasures(std::move(m));
    }
    ~FixedTextMeasures() { SetRecordedTextMeasures(std::move(old_)); }

private:
    RecordedTextMeasures old_;
};

// Text measures that follow the font: "X" is as high as the font's em and
// half as wide, every character alike (12 points at 96 dpi: 16 by 8 pixels,
// 240 by 120 twips), while the guard lives.
class ScaledTextMeasures {
public:
    ScaledTextMeasures() {
        RecordedTextMeasures m;
        m.metrics = [](const FontState& f) {
            TextMetrics t;
            t.height = f.pixelHeight;
            t.ascent = f.pixelHeight * 0.8;
            t.descent = f.pixelHeight * 0.2;
            return t;
        };
        m.width = [](const FontState& f, std::string_view text) {
            return f.pixelHeight / 2 * static_cast<double>(text.size());
        };
        old_ = SetRecordedTextMeasures(std::move(m));
    }
    ~ScaledTextMeasures() { SetRecordedTextMeasures(std::move(old_)); }

private:
    RecordedTextMeasures old_;
};

}  // namespace fluvanta::test
