#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {

namespace {
RecordedTextMeasures& measures() {
    static RecordedTextMeasures m;
    return m;
}

DeviceInfo defaultDevice() {
    DeviceInfo d;
    d.pixelWidth = 1000;
    d.pixelHeight = 1000;
    return d;
}
}  // namespace

RecordingCanvas::RecordingCanvas() : Canvas(defaultDevice()) {}
RecordingCanvas::RecordingCanvas(const DeviceInfo& device) : Canvas(device) {}

std::vector<Primitive> RecordingCanvas::takePrimitives() {
    std::vector<Primitive> out;
    out.swap(primitives_);
    return out;
}

RecordedTextMeasures SetRecordedTextMeasures(RecordedTextMeasures m) {
    RecordedTextMeasures old = measures();
    measures() = std::move(m);
    return old;
}

TextMetrics RecordingCanvas::measureFont(const FontState& font) const {
    if (measures().metrics) return measures().metrics(font);
    const double e = font.pixelHeight;
    TextMetrics m;
    m.ascent = e;
    m.descent = e / 4;
    m.internalLeading = e / 4;
    m.height = m.ascent + m.descent;
    m.externalLeading = 0;
    m.aveCharWidth = e / 2;
    return m;
}

double RecordingCanvas::measureText(const FontState& font, std::string_view text) const {
    if (measures().width) return measures().width(font, text);
    return double(text.size()) * font.pixelHeight / 2;
}

void RecordingCanvas::replayOnto(Canvas& target) const { replayOnto(primitives_, device(), target); }

void RecordingCanvas::replayOnto(const std::vector<Primitive>& record, const DeviceInfo& recordedOn,
                                 Canvas& target) {
    const double kx = recordedOn.pixelWidth > 0 ? double(target.pixelWidth()) / recordedOn.pixelWidth : 1;
    const double ky = recordedOn.pixelHeight > 0 ? double(target.pixelHeight()) / recordedOn.pixelHeight : 1;
    for (const auto& p : record) target.replay(p, kx, ky);
}

}  // namespace fluvanta
