#include "platform/qt/QtCanvas.h"
#include "platform/runtime/Numbers.h"
#include "platform/qt/GridViewModel.h"
#include "platform/qt/QtText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStaticText>
#include <QString>
#include <algorithm>
#include <cmath>

namespace fluvanta {

namespace {
constexpr double kRadToDeg = 57.29577951308232;

// A canvas colour (red in the low byte, as the grid keeps it) as a QColor.
QColor canvasColour(std::uint32_t rgb) { return gridview::toQColor(static_cast<std::int32_t>(rgb)); }

// The widest pen Qt draws with: it refuses a wider one and keeps drawing
// one pixel wide. A wider pen is drawn this wide (some 1.4 m on paper at
// 600 dpi, more than any screen), not as a hairline.
constexpr int kWidestQtPen = 32767;

// Shapes kept as pixels (the flow arrows of a redraw, small circles and
// dots) are at most this many pixels across and their pens this wide; a
// bigger figure is drawn the ordinary way, at a cost that follows what it
// covers of the picture, not the size of the figure.
constexpr double kMostKeptShapeExtent = 256;
constexpr int kMostKeptShapePen = 64;

// The width a pen draws with on Qt, pixels.
int qtPenWidth(const Pen& pen) { return std::clamp(pen.width, 1, kWidestQtPen); }

// A device position as a whole pixel within the int range (one that is no
// number at all counts as far off the picture).
int pixelInRange(double v) {
    constexpr double most = 1 << 30;
    if (!(v > -most)) return -(1 << 30);
    if (!(v < most)) return 1 << 30;
    return int(v);
}

QPen toQPen(const Pen& pen) {
    if (pen.style == 5) return QPen(Qt::NoPen);
    QPen q(canvasColour(std::uint32_t(pen.colour)));
    q.setWidthF(qtPenWidth(pen));
    if (pen.width <= 1) {
        // GDI's cosmetic dash patterns, in pixels.
        switch (pen.style) {
            case 1: q.setDashPattern({18, 6}); break;
            case 2: q.setDashPattern({3, 3}); break;
            case 3: q.setDashPattern({9, 6, 3, 6}); break;
            case 4: q.setDashPattern({9, 3, 3, 3, 3, 3}); break;
            default: break;
        }
        q.setCapStyle(Qt::FlatCap);
    } else {
        q.setCapStyle(pen.cap == Pen::CapSquare ? Qt::SquareCap
                      : pen.cap == Pen::CapFlat ? Qt::FlatCap
                                                : Qt::RoundCap);
        q.setJoinStyle(pen.join == Pen::JoinBevel ? Qt::BevelJoin
                       : pen.join == Pen::JoinMiter ? Qt::MiterJoin
                                                    : Qt::RoundJoin);
    }
    return q;
}

QBrush toQBrush(const Brush& b) {
    if (b.style == Brush::Hollow) return QBrush(Qt::NoBrush);
    const QColor c = canvasColour(std::uint32_t(b.colour));
    if (b.style == Brush::Solid) return QBrush(c);
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(c, hatches[std::clamp(b.hatch, 0, 5)]);
}

QRectF boxOf(const Primitive& p) {
    const PointD a = p.device[0], b = p.device.size() > 1 ? p.device[1] : p.device[0];
    return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
}

QPolygonF polygonOf(const std::vector<PointD>& pts) {
    QPolygonF poly;
    poly.reserve(int(pts.size()));
    for (const auto& q : pts) poly << QPointF(q.x, q.y);
    return poly;
}

QPainterPath regionPath(const Region& r) {
    QPainterPath path;
    if (r.kind == Region::Polygon) {
        path.addPolygon(polygonOf(r.points));
        path.closeSubpath();
        path.setFillRule(r.rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    } else if (r.points.size() >= 2) {
        const QRectF box = QRectF(QPointF(r.points[0].x, r.points[0].y), QPointF(r.points[1].x, r.points[1].y))
                               .normalized();
        if (r.kind == Region::Ellipse)
            path.addEllipse(box);
        else
            path.addRect(box);
    }
    return path;
}

QImage pictureImage(const Picture& pic) {
    if (pic.width <= 0 || pic.height <= 0 || pic.pixels.size() < std::size_t(pic.width) * pic.height)
        return {};
    return QImage(reinterpret_cast<const uchar*>(pic.pixels.data()), pic.width, pic.height, pic.width * 4,
                  QImage::Format_ARGB32);
}

// Colours of a primitive as a printer page can show a raster operation.
Primitive printerColours(const Primitive& src) {
    Primitive p = src;
    auto map = [&](std::uint32_t c) -> std::uint32_t {
        switch (src.drawMode) {
            case vbBlackness: return 0;
            case vbWhiteness: return 0xFFFFFF;
            case vbNotCopyPen: return ~c & 0xFFFFFF;
            default: return c;
        }
    };
    p.pen.colour = map(std::uint32_t(p.pen.colour));
    p.brush.colour = map(std::uint32_t(p.brush.colour));
    p.textColour = map(p.textColour);
    return p;
}
}  // namespace


QFont QtCanvas::toQFont(const FontState& f, bool antialias) {
    // Family names are Windows-1252, as every name the program keeps. The
    // height is at least one pixel and at most what the font engines take
    // (they refuse anything above 0xFFFF pixels); one beyond every int, or
    // not a number, never wraps round to a tiny or negative size.
    constexpr double kLargestPixelSize = 0xFFFF;
    QFont font(toQString(f.family));
    const double pixels = f.pixelHeight >= 1 ? std::min(f.pixelHeight, kLargestPixelSize) : 1.0;
    font.setPixelSize(int(std::lround(pixels)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (!antialias) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

namespace {
DeviceInfo imageDevice(int w, int h, double dpi) {
    DeviceInfo d;
    d.pixelWidth = std::max(0, w);
    d.pixelHeight = std::max(0, h);
    d.dpiX = d.dpiY = dpi;
    return d;
}
}  // namespace

QtCanvas::QtCanvas(int width, int height, double dpi) : Canvas(imageDevice(width, height, dpi)) {
    resize(width, height);
}

QtCanvas::QtCanvas(QPainter* painter, const DeviceInfo& device) : Canvas(device), painter_(painter) {
    // The owner's painter is handed back as it came.
    if (painter_ && painter_->isActive()) painter_->save();
}

QtCanvas::~QtCanvas() {
    scratchPainter_.reset();
    live_.reset();
    if (painter_ && painter_->isActive()) painter_->restore();
}

void QtCanvas::finishPainting() const {
    live_.reset();
    overlayLive_.reset();
}

const QtCanvas::CachedFont& QtCanvas::fontFor(const FontState& f, bool antialias) const {
    for (const CachedFont& c : fonts_)
        if (c.antialias == antialias && c.state == f) return c;
    constexpr std::size_t kKept = 8;
    if (fonts_.size() >= kKept) fonts_.erase(fonts_.begin());
    CachedFont c;
    c.state = f;
    c.antialias = antialias;
    c.font = toQFont(f, antialias);
    const QFontMetricsF fm(c.font);
    c.ascent = fm.ascent();
    c.descent = fm.descent();
    c.leading = fm.leading();
    c.aveCharWidth = fm.averageCharWidth();
    fonts_.push_back(std::move(c));
    return fonts_.back();
}

const QStaticText& QtCanvas::staticTextFor(const CachedFont& font, const std::string& text, const QString& s) const {
    auto found = font.texts.find(text);
    if (found != font.texts.end()) return found->second;
    if (font.texts.size() >= 50000) font.texts.clear();
    QStaticText laidOut(s);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font.font);
    return font.texts.emplace(text, std::move(laidOut)).first->second;
}

void QtCanvas::resize(int width, int height) {
    if (painter_) return;
    finishPainting();
    scratchPainter_.reset();
    scratch_ = QImage();
    size_ = QSize(std::max(1, width), std::max(1, height));
    image_ = QImage();
    dotsPerMeter_ = int(std::lround(device().dpiX / 0.0254));
    blank_ = canvasColour(ResolveColour(BackColor()));
    // A clear overlay needs no pixels until a band is drawn on it.
    overlay_ = QImage();
    DeviceInfo d = device();
    d.pixelWidth = std::max(0, width);
    d.pixelHeight = std::max(0, height);
    setDevice(d);
}

void QtCanvas::setImage(const QImage& picture) {
    if (painter_ || picture.size() != size_) return;
    finishPainting();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    blank_.reset();
    clearOverlay();
}

QImage& QtCanvas::pixels() const {
    if (blank_ && !painter_) {
        // A new picture at the resolution the canvas was sized at; a cleared
        // one keeps its own, and is filled where it stands unless a copy
        // shares it (the copy keeps the old pixels).
        int dpmX = dotsPerMeter_, dpmY = dotsPerMeter_;
        if (!image_.isNull()) {
            dpmX = image_.dotsPerMeterX();
            dpmY = image_.dotsPerMeterY();
        }
        if (image_.isNull() || !image_.isDetached()) {
            image_ = QImage(size_, QImage::Format_RGB32);
            image_.setDotsPerMeterX(dpmX);
            image_.setDotsPerMeterY(dpmY);
        }
        image_.fill(*blank_);
        blank_.reset();
    }
    return image_;
}

void QtCanvas::clearTo(const QColor& colour) {
    finishPainting();
    blank_ = colour;
    clearOverlay();
}

void QtCanvas::setOverlayEnabled(bool on) {
    overlayLive_.reset();
    overlayOn_ = on && !painter_;
    overlay_ = QImage();
}

void QtCanvas::clearOverlay() {
    if (!overlayOn_) return;
    overlayLive_.reset();
    if (!overlay_.isNull()) overlay_.fill(QColor(0, 0, 0));
}

QImage& QtCanvas::overlayPixels() const {
    if (overlay_.isNull() && overlayOn_) {
        overlay_ = QImage(size_, QImage::Format_RGB32);
        overlay_.fill(QColor(0, 0, 0));
    }
    return overlay_;
}

std::optional<QColor> QtCanvas::blankColour() const {
    if (painter_ || !blank_ || (overlayOn_ && !overlay_.isNull())) return std::nullopt;
    return blank_;
}

void QtCanvas::clearToColour(const QColor& colour) {
    if (painter_) return;
    clearTo(colour);
}

QImage QtCanvas::composed() const {
    finishPainting();
    // Until a band is drawn the overlay is clear, and the picture is the
    // base itself: shared, as a QImage copy is, until either is drawn on.
    if (!overlayOn_ || overlay_.isNull()) return pixels();
    QImage out = pixels().copy();
    const int width = out.width(), height = out.height();
    for (int y = 0; y < height; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* ov = reinterpret_cast<const QRgb*>(overlay_.constScanLine(y));
        for (int x = 0; x < width; ++x) dst[x] ^= (ov[x] & 0xFFFFFF);
    }
    return out;
}

namespace {

TextMetrics QtFontMetrics(const FontState& font) {
    const QFontMetricsF fm(QtCanvas::toQFont(font));
    TextMetrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0.0, m.height - std::max(1.0, double(std::lround(font.pixelHeight))));
    m.externalLeading = std::max(0.0, fm.leading());
    m.aveCharWidth = fm.averageCharWidth();
    return m;
}

double QtTextWidth(const FontState& font, std::string_view text) {
    if (text.empty()) return 0;
    return QFontMetricsF(QtCanvas::toQFont(font)).horizontalAdvance(toQString(text));
}

}  // namespace

RecordedTextMeasures InstallQtRecordedTextMeasures() {
    RecordedTextMeasures m;
    m.metrics = QtFontMetrics;
    m.width = QtTextWidth;
    return SetRecordedTextMeasures(std::move(m));
}

// The canvas measures with the fonts it keeps, metrics and all.
TextMetrics QtCanvas::measureFont(const FontState& font) const {
    const CachedFont& f = fontFor(font, true);
    TextMetrics m;
    m.ascent = f.ascent;
    m.descent = f.descent;
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0.0, m.height - std::max(1.0, double(std::lround(font.pixelHeight))));
    m.externalLeading = std::max(0.0, f.leading);
    m.aveCharWidth = f.aveCharWidth;
    return m;
}

double QtCanvas::measureText(const FontState& font, std::string_view text) const {
    if (text.empty()) return 0;
    return QFontMetricsF(fontFor(font, true).font).horizontalAdvance(toQString(text));
}

// Draws one primitive with its own colours. `exact`: no antialiasing at all
// (raster operations need whole-pixel coverage).
void QtCanvas::paint(QPainter& g, const Primitive& p, bool exact) const {
    // Hints are set only when they change: every change makes a painter
    // take its state up again.
    if (g.testRenderHint(QPainter::Antialiasing) != (antialias_ && !exact))
        g.setRenderHint(QPainter::Antialiasing, antialias_ && !exact);
    if (g.testRenderHint(QPainter::TextAntialiasing) != !exact) g.setRenderHint(QPainter::TextAntialiasing, !exact);
    if (clip_) g.setClipPath(*clip_, Qt::IntersectClip);
    // Most primitives in a row share their pen: the Qt pen (a dash pattern
    // is a list) is made again only when it changes.
    if (!(lastPen_ == p.pen)) {
        lastPen_ = p.pen;
        lastQPen_ = toQPen(p.pen);
    }
    const QPen& pen = lastQPen_;
    QBrush brush = toQBrush(p.brush);
    const bool insideFrame = p.pen.style == 6 && p.pen.width > 1;
    auto fillOpaqueHatch = [&](auto drawShape) {
        if (p.brush.style == Brush::Hatched && p.opaque) {
            g.setPen(Qt::NoPen);
            g.setBrush(canvasColour(p.backColour));
            drawShape();
        }
    };
    switch (p.kind) {
        case Primitive::Line:
            if (p.device.size() < 2) return;
            g.setPen(pen);
            g.drawLine(QPointF(p.device[0].x, p.device[0].y), QPointF(p.device[1].x, p.device[1].y));
            break;
        case Primitive::Lines:
            // Each line as Line draws it: one stroke each, so that where
            // lines cross a page or a picture shows what it always did (Qt's
            // PDF writer strokes a call's lines as one path).
            g.setPen(pen);
            for (std::size_t k = 0; k + 1 < p.device.size(); k += 2)
                g.drawLine(QPointF(p.device[k].x, p.device[k].y), QPointF(p.device[k + 1].x, p.device[k + 1].y));
            break;
        case Primitive::Polyline:
            g.setPen(pen);
            if (p.device.size() == 1)
                g.drawPoint(QPointF(p.device[0].x, p.device[0].y));
            else
                g.drawPolyline(polygonOf(p.device));
            break;
        case Primitive::Polygon: {
            const QPolygonF poly = polygonOf(p.device);
            const Qt::FillRule rule = p.rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
            fillOpaqueHatch([&] { g.drawPolygon(poly, rule); });
            g.setPen(pen);
            g.setBrush(brush);
            g.drawPolygon(poly, rule);
            break;
        }
        case Primitive::Rectangle:
        case Primitive::Ellipse: {
            if (p.device.size() < 2) return;
            QRectF box = boxOf(p);
            if (insideFrame) {
                const double h = qtPenWidth(p.pen) / 2.0;
                box.adjust(h, h, -h, -h);
            }
            const bool ellipse = p.kind == Primitive::Ellipse;
            fillOpaqueHatch([&] { ellipse ? g.drawEllipse(box) : g.drawRect(box); });
            g.setPen(pen);
            g.setBrush(brush);
            if (ellipse)
                g.drawEllipse(box);
            else
                g.drawRect(box);
            break;
        }
        case Primitive::Arc: {
            if (p.device.size() < 2) return;
            QRectF box = boxOf(p);
            if (insideFrame) {
                const double h = qtPenWidth(p.pen) / 2.0;
                box.adjust(h, h, -h, -h);
            }
            double span = p.endAngle - p.startAngle;
            while (span <= 0) span += kTwoPi15Digits;
            const int a16 = int(std::lround(p.startAngle * kRadToDeg * 16));
            const int s16 = int(std::lround(span * kRadToDeg * 16));
            g.setPen(pen);
            if (p.radiusAtStart && p.radiusAtEnd) {
                g.setBrush(brush);
                g.drawPie(box, a16, s16);
                break;
            }
            g.drawArc(box, a16, s16);
            const QPointF c = box.center();
            auto rim = [&](double a) {
                return QPointF(c.x() + box.width() / 2 * std::cos(a), c.y() - box.height() / 2 * std::sin(a));
            };
            if (p.radiusAtStart) g.drawLine(c, rim(p.startAngle));
            if (p.radiusAtEnd) g.drawLine(c, rim(p.endAngle));
            break;
        }
        case Primitive::Pixel: {
            if (p.device.empty()) return;
            const QColor c = canvasColour(std::uint32_t(p.pen.colour));
            const QPointF at(p.device[0].x, p.device[0].y);
            if (p.pen.width <= 1) {
                g.fillRect(QRectF(at.x(), at.y(), 1, 1), c);
            } else {
                const double r = qtPenWidth(p.pen) / 2.0;
                g.setPen(Qt::NoPen);
                g.setBrush(c);
                g.drawEllipse(at, r, r);
            }
            break;
        }
        case Primitive::Text: {
            if (p.device.empty() || p.text.empty()) return;
            const CachedFont& font = fontFor(p.font, !exact);
            const QString s = toQString(p.text);
            g.translate(p.device[0].x, p.device[0].y);
            if (p.font.escapement != 0) g.rotate(-p.font.escapement / 10.0);
            if (p.opaque)
                g.fillRect(QRectF(0, 0, QFontMetricsF(font.font).horizontalAdvance(s), font.ascent + font.descent),
                           canvasColour(p.backColour));
            // A painter kept open keeps the font it has resolved: setting
            // the same one again would make it look its glyphs up anew.
            if (!(g.font() == font.font)) g.setFont(font.font);
            g.setPen(canvasColour(p.textColour));
            if (p.font.escapement == 0 && !painter_) {
                // On a picture, the same text in the same font (a node's
                // label on every redraw) keeps its laid-out glyphs.
                g.drawStaticText(QPointF(0, 0), staticTextFor(font, p.text, s));
            } else {
                g.drawText(QPointF(0, font.ascent), s);
            }
            break;
        }
        case Primitive::Image: {
            if (!p.picture || p.device.size() < 2) return;
            QImage img;
            if (pictureImages_) {
                auto& kept = (*pictureImages_)[p.picture.get()];
                if (!kept.first) kept = {p.picture, pictureImage(*p.picture)};
                img = kept.second;
            } else {
                img = pictureImage(*p.picture);
            }
            if (img.isNull()) return;
            g.setRenderHint(QPainter::SmoothPixmapTransform, p.smooth);
            const QRectF box = boxOf(p);
            if (p.rotation != 0) {
                g.translate(box.center());
                g.rotate(-p.rotation * kRadToDeg);
                g.drawImage(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), img);
            } else {
                g.drawImage(box, img);
            }
            break;
        }
        case Primitive::Clear:
        case Primitive::SetClip:
        case Primitive::ClearClip:
            break;
    }
}

// Painting on a painter kept open: saving and restoring its whole state
// costs more than a short line does, so only what a primitive changes
// beyond its pen, brush and hints is put back. The painter's clip is off
// when this is called.
void QtCanvas::paintKeepingState(QPainter& g, const Primitive& p, bool exact) const {
    if (p.kind == Primitive::Image) {
        g.save();
        paint(g, p, exact);
        g.restore();
        return;
    }
    paint(g, p, exact);
    if (p.kind == Primitive::Text) g.resetTransform();
}

QRect QtCanvas::bounds(const Primitive& p) const {
    const QRect all(0, 0, size_.width(), size_.height());
    if (p.kind == Primitive::Text || p.kind == Primitive::Image || p.device.empty()) return all;
    double x0 = p.device[0].x, x1 = x0, y0 = p.device[0].y, y1 = y0;
    for (const auto& q : p.device) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    const double m = double(qtPenWidth(p.pen)) + 2;
    return QRect(QPoint(pixelInRange(std::floor(x0 - m)), pixelInRange(std::floor(y0 - m))),
                 QPoint(pixelInRange(std::ceil(x1 + m)), pixelInRange(std::ceil(y1 + m))))
        .intersected(all);
}

bool QtCanvas::xorStrokeFromMask(const Primitive& k, std::uint32_t value) {
    if (k.device.empty() || k.device.size() > 64 || k.pen.width > kMostKeptShapePen) return false;
    const PointD first = k.device.front();
    std::string key;
    key.reserve(32 + 8 * k.device.size());
    const auto put = [&key](std::int32_t v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(std::int32_t(k.kind));
    put(k.pen.width);
    put(k.pen.style);
    put(k.pen.cap);
    put(k.pen.join);
    for (const PointD& q : k.device) {
        if (q.x != std::floor(q.x) || q.y != std::floor(q.y) || std::fabs(q.x) > 1e6 || std::fabs(q.y) > 1e6)
            return false;
        if (std::fabs(q.x - first.x) > kMostKeptShapeExtent || std::fabs(q.y - first.y) > kMostKeptShapeExtent)
            return false;
        put(std::int32_t(q.x - first.x));
        put(std::int32_t(q.y - first.y));
    }
    auto found = strokeMasks_.find(key);
    if (found == strokeMasks_.end()) {
        // Drawn as the overlay's painter would draw it, on a clear picture
        // just big enough, its first point on a whole pixel.
        double x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
        for (const PointD& q : k.device) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        const int margin = k.pen.width + 2;
        const int ox = int(first.x - x0) + margin, oy = int(first.y - y0) + margin;
        QImage shape(int(x1 - x0) + 2 * margin + 1, int(y1 - y0) + 2 * margin + 1, QImage::Format_ARGB32);
        shape.fill(Qt::transparent);
        Primitive moved = k;
        for (PointD& q : moved.device) q = {q.x - first.x + ox, q.y - first.y + oy};
        moved.pen.colour = Colour(0xFFFFFF);
        {
            QPainter g(&shape);
            paint(g, moved, true);
        }
        std::vector<std::int32_t> rows;
        for (int y = 0; y < shape.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            for (int x = 0; x < shape.width();) {
                if (qAlpha(line[x]) < 128) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e + 1 < shape.width() && qAlpha(line[e + 1]) >= 128) ++e;
                rows.insert(rows.end(), {y - oy, x - ox, e - ox});
                x = e + 1;
            }
        }
        if (strokeMasks_.size() >= 4096) strokeMasks_.clear();
        found = strokeMasks_.emplace(std::move(key), std::move(rows)).first;
    }
    overlayLive_.reset();
    overlayPixels();
    const int fx = int(first.x), fy = int(first.y);
    const int w = overlay_.width(), h = overlay_.height();
    const std::vector<std::int32_t>& rows = found->second;
    for (std::size_t i = 0; i + 2 < rows.size(); i += 3) {
        const int y = fy + rows[i];
        if (y < 0 || y >= h) continue;
        const int a = std::max(0, fx + rows[i + 1]), b = std::min(w - 1, fx + rows[i + 2]);
        auto* dst = reinterpret_cast<QRgb*>(overlay_.scanLine(y));
        for (int x = a; x <= b; ++x) dst[x] ^= value;
    }
    return true;
}

bool QtCanvas::stampShape(const Primitive& p) {
    const bool dot = p.kind == Primitive::Pixel && p.pen.width > 1;
    if (!dot && p.kind != Primitive::Ellipse) return false;
    if (p.device.empty() || (!dot && p.device.size() < 2)) return false;
    if (p.pen.style != 0 && p.pen.style != 5) return false;
    if (!dot && p.brush.style != Brush::Hollow && p.brush.style != Brush::Solid) return false;
    const PointD first = p.device[0];
    const PointD second = dot ? first : p.device[1];
    for (const PointD& q : {first, second})
        if (q.x != std::floor(q.x) || q.y != std::floor(q.y) || std::fabs(q.x) > 1e6 || std::fabs(q.y) > 1e6)
            return false;
    const double dx = second.x - first.x, dy = second.y - first.y;
    if (std::fabs(dx) > kMostKeptShapeExtent || std::fabs(dy) > kMostKeptShapeExtent ||
        p.pen.width > kMostKeptShapePen)
        return false;
    std::string key;
    const auto put = [&key](std::int32_t v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(std::int32_t(p.kind));
    put(p.pen.width);
    put(p.pen.style);
    put(dot ? -1 : p.brush.style);
    put(std::int32_t(dx));
    put(std::int32_t(dy));
    auto found = shapeStamps_.find(key);
    if (found == shapeStamps_.end()) {
        // Drawn as the picture's painter would draw it, pen and brush each
        // in a colour of its own, on a clear picture just big enough.
        const int margin = p.pen.width + 2;
        const int ox = int(std::max(0.0, -dx)) + margin, oy = int(std::max(0.0, -dy)) + margin;
        QImage shape(int(std::fabs(dx)) + 2 * margin + 1, int(std::fabs(dy)) + 2 * margin + 1,
                     QImage::Format_ARGB32);
        shape.fill(Qt::transparent);
        Primitive moved = p;
        moved.device[0] = {double(ox), double(oy)};
        if (!dot) moved.device[1] = {ox + dx, oy + dy};
        moved.pen.colour = Colour(RGB(255, 0, 0));
        moved.brush.colour = Colour(RGB(0, 0, 255));
        moved.opaque = false;
        {
            QPainter g(&shape);
            paint(g, moved, false);
        }
        std::vector<std::int32_t> rows;
        for (int y = 0; y < shape.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            const auto kind = [&](int x) { return qAlpha(line[x]) < 128 ? 0 : qRed(line[x]) >= 128 ? 1 : 2; };
            for (int x = 0; x < shape.width();) {
                const int k = kind(x);
                if (k == 0) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e + 1 < shape.width() && kind(e + 1) == k) ++e;
                rows.insert(rows.end(), {y - oy, x - ox, e - ox, k});
                x = e + 1;
            }
        }
        if (shapeStamps_.size() >= 4096) shapeStamps_.clear();
        found = shapeStamps_.emplace(std::move(key), std::move(rows)).first;
    }
    // The picture's painter draws straight into the image's pixels, so
    // stamping them in between its figures keeps the order of drawing.
    const QRgb penColour = canvasColour(std::uint32_t(p.pen.colour)).rgb();
    const QRgb brushColour = canvasColour(std::uint32_t(p.brush.colour)).rgb();
    const int fx = int(first.x), fy = int(first.y);
    const int w = image_.width(), h = image_.height();
    const std::vector<std::int32_t>& rows = found->second;
    for (std::size_t i = 0; i + 3 < rows.size(); i += 4) {
        const int y = fy + rows[i];
        if (y < 0 || y >= h) continue;
        const int a = std::max(0, fx + rows[i + 1]), b = std::min(w - 1, fx + rows[i + 2]);
        if (a > b) continue;
        auto* dst = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(dst + a, dst + b + 1, rows[i + 3] == 1 ? penColour : brushColour);
    }
    return true;
}

// A raster operation on an image: draw the primitive on a transparent scratch
// image, then combine every covered pixel with the surface (or, for the XOR
// modes with the overlay on, XOR the value into the overlay).
void QtCanvas::renderThroughScratch(const Primitive& p) {
    const QRect area = bounds(p);
    if (area.isEmpty()) return;
    const bool xorMode = p.drawMode == vbInvert || p.drawMode == vbXorPen || p.drawMode == vbNotXorPen;
    const bool toOverlay = overlayOn_ && xorMode;
    // The base image is read and written below: its painter ends first.
    // A figure on the overlay leaves the base image's painter open.
    if (!toOverlay) finishPainting();
    // A wide line or polyline is one filled outline, each pixel covered
    // once: on the overlay it is XORed straight in, in the colour the mode
    // XORs with. (A one-pixel pen draws segment by segment, and where they
    // cross a pixel would change twice.)
    if (toOverlay && p.pen.width > 1 && (p.kind == Primitive::Line || p.kind == Primitive::Polyline)) {
        Primitive k = p;
        const std::uint32_t pen = std::uint32_t(p.pen.colour) & 0xFFFFFFu;
        k.pen.colour = Colour(p.drawMode == vbInvert ? 0xFFFFFFu : p.drawMode == vbXorPen ? pen : (~pen & 0xFFFFFFu));
        const std::uint32_t value = canvasColour(std::uint32_t(k.pen.colour)).rgb() & 0xFFFFFFu;
        if (!clip_ && xorStrokeFromMask(k, value)) return;
        if (!overlayLive_) {
            overlayLive_ = std::make_unique<QPainter>(&overlayPixels());
            overlayLive_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        }
        if (overlayLive_->hasClipping()) overlayLive_->setClipping(false);
        paint(*overlayLive_, k, true);
        return;
    }
    overlayLive_.reset();
    // One scratch image of the canvas's size, cleared where this primitive
    // lands; its painter stays open between primitives.
    if (scratch_.size() != size_) {
        scratchPainter_.reset();
        scratch_ = QImage(size_, QImage::Format_ARGB32);
        scratch_.fill(Qt::transparent);
    }
    if (!scratchPainter_) scratchPainter_ = std::make_unique<QPainter>(&scratch_);
    QPainter& g = *scratchPainter_;
    if (g.hasClipping()) g.setClipping(false);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.fillRect(area, Qt::transparent);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintKeepingState(g, p, true);
    const QImage& scratch = scratch_;
    const QPoint origin = area.topLeft();
    QImage& target = toOverlay ? overlayPixels() : image_;
    for (int y = 0; y < area.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(scratch.constScanLine(y + origin.y())) + origin.x();
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(y + area.top())) + area.left();
        if (toOverlay) {
            // XOR works channel by channel, so the scratch's own layout
            // (0xAARRGGBB) serves: the overlay holds the same layout.
            for (int x = 0; x < area.width(); ++x) {
                if (qAlpha(src[x]) < 128) continue;
                dst[x] ^= p.drawMode == vbInvert ? 0xFFFFFFu
                          : p.drawMode == vbXorPen ? (src[x] & 0xFFFFFFu)
                                                   : (~src[x] & 0xFFFFFFu);
            }
            continue;
        }
        for (int x = 0; x < area.width(); ++x) {
            if (qAlpha(src[x]) < 128) continue;
            // Scratch colours are 0xAARRGGBB; ours are 0x00BBGGRR.
            const std::uint32_t pen = std::uint32_t(RGB(qRed(src[x]), qGreen(src[x]), qBlue(src[x])));
            const QRgb d = dst[x];
            const std::uint32_t dest = std::uint32_t(RGB(qRed(d), qGreen(d), qBlue(d)));
            const std::uint32_t r = ApplyDrawMode(p.drawMode, dest, pen);
            dst[x] = qRgb(RedOf(r), GreenOf(r), BlueOf(r));
        }
    }
}

void QtCanvas::render(const Primitive& p) {
    switch (p.kind) {
        case Primitive::SetClip: clip_ = regionPath(p.region); return;
        case Primitive::ClearClip: clip_.reset(); return;
        case Primitive::Clear: {
            const QColor c = canvasColour(std::uint32_t(p.brush.colour));
            if (painter_) {
                painter_->save();
                painter_->setClipping(false);
                painter_->fillRect(QRectF(0, 0, pixelWidth(), pixelHeight()), c);
                painter_->restore();
            } else {
                clearTo(c);
            }
            return;
        }
        default: break;
    }
    if (p.drawMode == vbNop) return;
    if (p.kind == Primitive::Lines && p.drawMode != vbCopyPen) {
        // A raster operation acts line by line: where two lines cross, the
        // second combines with what the first left.
        Primitive line = p;
        line.kind = Primitive::Line;
        line.world.clear();
        for (std::size_t k = 0; k + 1 < p.device.size(); k += 2) {
            line.device = {p.device[k], p.device[k + 1]};
            render(line);
        }
        return;
    }
    if (painter_) {
        std::optional<Primitive> mapped;
        if (p.drawMode != vbCopyPen) mapped = printerColours(p);
        const Primitive& q = mapped ? *mapped : p;
        if (clip_ || p.kind == Primitive::Image) {
            painter_->save();
            paint(*painter_, q, false);
            painter_->restore();
            return;
        }
        // Each primitive sets the pen, brush and font it draws with, so the
        // painter's state is carried from one to the next and only what a
        // primitive turns (text) is put back: saving and restoring the
        // whole state about every primitive makes a PDF page write it all
        // out again each time.
        if (p.kind == Primitive::Text) {
            const QTransform base = painter_->transform();
            paint(*painter_, q, false);
            painter_->setTransform(base);
        } else {
            paint(*painter_, q, false);
        }
        return;
    }
    if (pixels().isNull()) return;
    if (p.drawMode == vbCopyPen) {
        if (!clip_ && !antialias_ && stampShape(p)) return;
        if (!live_) live_ = std::make_unique<QPainter>(&image_);
        if (live_->hasClipping()) live_->setClipping(false);
        paintKeepingState(*live_, p, false);
        return;
    }
    renderThroughScratch(p);
}

}  // namespace fluvanta
