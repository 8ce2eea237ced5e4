#include "platform/canvas/Canvas.h"
#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

#include "platform/canvas/Fonts.h"

namespace fluvanta {

namespace {

// Splits text at CR LF, LF or CR into lines (an empty text is one empty line).
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

double normaliseAngle(double a) {
    a = std::fmod(a, kTwoPi15Digits);
    if (a < 0) a += kTwoPi15Digits;
    return a;
}

// Screen angle (counter-clockwise from east, y down) of the radial through p.
double radialAngle(double cx, double cy, double px, double py) {
    if (px == cx && py == cy) return 0;
    return normaliseAngle(std::atan2(cy - py, px - cx));
}
}  // namespace

double RoundToPixel(double v) {
    // nearbyint follows the rounding mode, which is to-nearest-even unless
    // someone changed it; make sure of it.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST) return std::nearbyint(v);
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

std::uint32_t ApplyDrawMode(int drawMode, std::uint32_t d, std::uint32_t p) {
    constexpr std::uint32_t m = 0xFFFFFF;
    d &= m;
    p &= m;
    switch (drawMode) {
        case vbBlackness: return 0;
        case vbNotMergePen: return ~(d | p) & m;
        case vbMaskNotPen: return d & ~p & m;
        case vbNotCopyPen: return ~p & m;
        case vbMaskPenNot: return p & ~d & m;
        case vbInvert: return ~d & m;
        case vbXorPen: return d ^ p;
        case vbNotMaskPen: return ~(d & p) & m;
        case vbMaskPen: return d & p;
        case vbNotXorPen: return ~(d ^ p) & m;
        case vbNop: return d;
        case vbMergeNotPen: return (d | ~p) & m;
        case vbMergePen: return d | p;
        case vbMergePenNot: return (p | ~d) & m;
        case vbWhiteness: return m;
        default: return p;
    }
}

Canvas::Canvas(const DeviceInfo& device)
    : device_(device), fontName_(device.printer ? "Arial" : kDefaultFontName),
      fontSize_(device.printer ? 10.0 : kDefaultFontSize) {
    if (device_.printer) {
        foreColor_ = 0;
        backColor_ = 0xFFFFFF;
    }
    Scale();
}

void Canvas::setDevice(const DeviceInfo& device) {
    device_ = device;
    if (scaleMode_ != vbUser) setScaleMode(scaleMode_);
}

int DeviceCaps(const DeviceInfo& d, int index) {
    switch (index) {
        case HORZSIZE: return int(RoundToPixel(d.pixelWidth / d.dpiX * 25.4));
        case VERTSIZE: return int(RoundToPixel(d.pixelHeight / d.dpiY * 25.4));
        case HORZRES: return d.pixelWidth;
        case VERTRES: return d.pixelHeight;
        case NUMCOLORS: return d.numColors;
        case LOGPIXELSX: return int(RoundToPixel(d.dpiX));
        case LOGPIXELSY: return int(RoundToPixel(d.dpiY));
        case PHYSICALWIDTH: return d.physicalWidth ? d.physicalWidth : d.pixelWidth;
        case PHYSICALHEIGHT: return d.physicalHeight ? d.physicalHeight : d.pixelHeight;
        case PHYSICALOFFSETX: return d.offsetX;
        case PHYSICALOFFSETY: return d.offsetY;
        default: return 0;
    }
}

// ---- scale ------------------------------------------------------------------

double Canvas::unitTwipsX(int unit) const {
    switch (unit) {
        case vbTwips: return 1;
        case vbPoints: return 20;
        case vbPixels: return TwipsPerPixelX();
        case vbCharacters: return 120;
        case vbInches: return 1440;
        case vbMillimeters: return 1440 / 25.4;
        case vbCentimeters: return 14400 / 25.4;
        case vbHimetric: return 1440 / 2540.0;
        default: return pixelWidth() > 0 ? Width() / scaleWidth_ : 1;  // user
    }
}

double Canvas::unitTwipsY(int unit) const {
    switch (unit) {
        case vbPixels: return TwipsPerPixelY();
        case vbCharacters: return 240;
        case vbUser: return pixelHeight() > 0 ? Height() / scaleHeight_ : 1;
        default: return unitTwipsX(unit);
    }
}

void Canvas::setScaleLeft(double v) { scaleLeft_ = v; scaleMode_ = vbUser; }
void Canvas::setScaleTop(double v) { scaleTop_ = v; scaleMode_ = vbUser; }
void Canvas::setScaleWidth(double v) {
    if (v == 0) return;
    scaleWidth_ = v;
    scaleMode_ = vbUser;
}
void Canvas::setScaleHeight(double v) {
    if (v == 0) return;
    scaleHeight_ = v;
    scaleMode_ = vbUser;
}

void Canvas::setScaleMode(int mode) {
    if (mode < vbUser || mode > vbHimetric) return;
    scaleMode_ = mode;
    if (mode == vbUser) return;
    scaleLeft_ = 0;
    scaleTop_ = 0;
    const double w = Width() / unitTwipsX(mode);
    const double h = Height() / unitTwipsY(mode);
    scaleWidth_ = w != 0 ? w : 1;
    scaleHeight_ = h != 0 ? h : 1;
}

void Canvas::Scale() { setScaleMode(vbTwips); }

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    if (x2 == x1 || y2 == y1) return;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    scaleMode_ = vbUser;
}

double Canvas::ScaleX(double value, int fromUnit, int toUnit) const {
    return value * unitTwipsX(fromUnit) / unitTwipsX(toUnit);
}

double Canvas::ScaleY(double value, int fromUnit, int toUnit) const {
    return value * unitTwipsY(fromUnit) / unitTwipsY(toUnit);
}

double Canvas::toDeviceX(double x) const { return (x - scaleLeft_) * pixelWidth() / scaleWidth_; }
double Canvas::toDeviceY(double y) const { return (y - scaleTop_) * pixelHeight() / scaleHeight_; }
double Canvas::fromDeviceX(double px) const {
    return pixelWidth() > 0 ? scaleLeft_ + px * scaleWidth_ / pixelWidth() : scaleLeft_;
}
double Canvas::fromDeviceY(double py) const {
    return pixelHeight() > 0 ? scaleTop_ + py * scaleHeight_ / pixelHeight() : scaleTop_;
}

// ---- state --------------------------------------------------------------------

void Canvas::setBackColor(Colour c) {
    backColor_ = c;
    if (!device_.printer) Cls();
}
void Canvas::setFillStyle(int s) {
    if (s >= 0 && s <= 7) fillStyle_ = s;
}
void Canvas::setDrawWidth(int w) { drawWidth_ = std::max(1, w); }
void Canvas::setDrawStyle(int s) {
    if (s >= 0 && s <= 6) drawStyle_ = s;
}
void Canvas::setDrawMode(int m) {
    if (m >= vbBlackness && m <= vbWhiteness) drawMode_ = m;
}
void Canvas::setFontName(std::string_view name) { fontName_ = std::string(name); }
void Canvas::setFontSize(double points) {
    if (points > 0) fontSize_ = std::min(points, kLargestFontSize);
}

Pen Canvas::runtimePen(Colour colour) const {
    Pen p;
    p.style = drawStyle_;
    p.width = drawWidth_;
    p.colour = colour == kUseForeColor ? foreColor_ : colour;
    return p;
}

Brush Canvas::runtimeBrush() const {
    if (fillStyle_ == 0) return Brush::solid(fillColor_);
    if (fillStyle_ == 1) return Brush::hollow();
    // The diagonals go by their names: upward (4) is "/", downward (5) "\".
    if (fillStyle_ == 4) return Brush::hatched(3, fillColor_);
    if (fillStyle_ == 5) return Brush::hatched(2, fillColor_);
    return Brush::hatched(fillStyle_ - 2, fillColor_);
}

FontState Canvas::runtimeFont() const {
    FontState f;
    f.faceName = fontName_;
    f.family = MapFontFamily(fontName_);
    f.pixelHeight = fontSize_ * device_.dpiY / 72.0;
    f.bold = fontBold_;
    f.italic = fontItalic_;
    f.underline = fontUnderline_;
    f.strikeOut = fontStrike_;
    return f;
}

Pen Canvas::currentPen() const { return pen_ ? *pen_ : runtimePen(foreColor_); }
Brush Canvas::currentBrush() const { return brush_ ? *brush_ : runtimeBrush(); }

FontState Canvas::currentFont() const {
    if (!font_) return runtimeFont();
    const LogFont& lf = *font_;
    FontState f = runtimeFont();
    if (!lf.faceName.empty()) {
        f.faceName = lf.faceName;
        f.family = MapFontFamily(lf.faceName);
    }
    f.bold = lf.weight >= 600;
    f.italic = lf.italic;
    f.underline = lf.underline;
    f.strikeOut = lf.strikeOut;
    f.escapement = lf.escapement;
    if (lf.height < 0) {
        f.pixelHeight = -static_cast<double>(lf.height);  // the lowest int has no int negative
    } else if (lf.height > 0) {
        // A cell height: the em is the cell less the internal leading.
        FontState probe = f;
        probe.pixelHeight = 1000;
        const TextMetrics m = measureFont(probe);
        f.pixelHeight = m.height > 0 ? lf.height * 1000.0 / m.height : lf.height;
    }
    return f;
}

std::optional<Pen> Canvas::selectPen(std::optional<Pen> pen) {
    std::swap(pen, pen_);
    return pen;
}
std::optional<Brush> Canvas::selectBrush(std::optional<Brush> brush) {
    std::swap(brush, brush_);
    return brush;
}
std::optional<LogFont> Canvas::selectFont(std::optional<LogFont> font) {
    std::swap(font, font_);
    return font;
}

int Canvas::setBkMode(int mode) {
    const int old = bkMode_;
    if (mode == 1 || mode == 2) bkMode_ = mode;
    return old;
}

int Canvas::saveDC() {
    saved_.push_back(Saved{pen_, brush_, font_, bkMode_, drawMode_, devicePos_, clip_});
    return int(saved_.size());
}

bool Canvas::restoreDC(int which) {
    if (saved_.empty()) return false;
    std::size_t index;
    if (which < 0) {
        if (std::size_t(-which) > saved_.size()) return false;
        index = saved_.size() - std::size_t(-which);
    } else {
        if (which == 0 || std::size_t(which) > saved_.size()) return false;
        index = std::size_t(which) - 1;
    }
    const Saved s = saved_[index];
    saved_.resize(index);
    pen_ = s.pen;
    brush_ = s.brush;
    font_ = s.font;
    bkMode_ = s.bkMode;
    drawMode_ = s.drawMode;
    devicePos_ = s.pos;
    if (clip_ != s.clip) {
        clip_ = s.clip;
        sendClip();
    }
    return true;
}

// ---- primitives ---------------------------------------------------------------

Primitive Canvas::makePrimitive(Primitive::Kind kind, bool user) const {
    Primitive p;
    p.kind = kind;
    p.userUnits = user;
    p.drawMode = drawMode_;
    p.pen = currentPen();
    p.brush = Brush::hollow();
    p.opaque = bkMode_ == 2;
    p.backColour = ResolveColour(backColor_);
    return p;
}

void Canvas::send(Primitive p) {
    p.pen.colour = ResolveColour(p.pen.colour);
    p.brush.colour = ResolveColour(p.brush.colour);
    if (p.pen.width < 1) p.pen.width = 1;
    if (p.pen.width > 1 && p.pen.style >= 1 && p.pen.style <= 4) p.pen.style = 0;
    render(p);
}

void Canvas::sendClip() {
    Primitive p;
    p.kind = clip_ ? Primitive::SetClip : Primitive::ClearClip;
    if (clip_) p.region = *clip_;
    render(p);
}

void Canvas::Line(double x1, double y1, double x2, double y2, Colour colour, LineKind kind) {
    const Colour c = colour == kUseForeColor ? foreColor_ : colour;
    Primitive p = makePrimitive(kind == LineKind::Line ? Primitive::Line : Primitive::Rectangle, true);
    p.pen = runtimePen(c);
    p.world = {{x1, y1}, {x2, y2}};
    const PointD a{RoundToPixel(toDeviceX(x1)), RoundToPixel(toDeviceY(y1))};
    const PointD b{RoundToPixel(toDeviceX(x2)), RoundToPixel(toDeviceY(y2))};
    if (kind == LineKind::Line) {
        p.device = {a, b};
    } else {
        p.device = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        p.brush = kind == LineKind::FilledBox ? Brush::solid(c) : runtimeBrush();
    }
    moveX(x2);
    currentY_ = y2;
    send(std::move(p));
}

void Canvas::Lines(const std::vector<std::array<double, 4>>& lines, Colour colour) {
    if (lines.empty()) return;
    const Colour c = colour == kUseForeColor ? foreColor_ : colour;
    Primitive p = makePrimitive(Primitive::Lines, true);
    p.pen = runtimePen(c);
    p.world.reserve(2 * lines.size());
    p.device.reserve(2 * lines.size());
    for (const auto& l : lines) {
        p.world.push_back({l[0], l[1]});
        p.world.push_back({l[2], l[3]});
        p.device.push_back({RoundToPixel(toDeviceX(l[0])), RoundToPixel(toDeviceY(l[1]))});
        p.device.push_back({RoundToPixel(toDeviceX(l[2])), RoundToPixel(toDeviceY(l[3]))});
    }
    moveX(lines.back()[2]);
    currentY_ = lines.back()[3];
    send(std::move(p));
}

void Canvas::LineTo(double x2, double y2, Colour colour, LineKind kind) {
    settleX();
    Line(currentX_, currentY_, x2, y2, colour, kind);
}

void Canvas::Circle(double x, double y, double radius, Colour colour, double start, double end,
                    double aspect) {
    const Colour c = colour == kUseForeColor ? foreColor_ : colour;
    const double cx = toDeviceX(x), cy = toDeviceY(y);
    const double r = pixelWidth() > 0 ? std::fabs(radius * pixelWidth() / scaleWidth_) : 0;
    aspect = std::fabs(aspect);
    double rx = r, ry = r;
    if (aspect <= 1)
        ry = r * aspect;
    else
        rx = r / aspect;
    const bool full = start == kNoAngle && end == kNoAngle;
    Primitive p = makePrimitive(full ? Primitive::Ellipse : Primitive::Arc, true);
    p.pen = runtimePen(c);
    p.world = {{x, y}, {radius, aspect}};
    p.device = {{RoundToPixel(cx - rx), RoundToPixel(cy - ry)}, {RoundToPixel(cx + rx), RoundToPixel(cy + ry)}};
    if (full) {
        p.brush = runtimeBrush();
    } else {
        if (start == kNoAngle) start = 0;
        if (end == kNoAngle) end = kTwoPi15Digits;
        p.radiusAtStart = start < 0;
        p.radiusAtEnd = end < 0;
        p.startAngle = std::fabs(start);
        p.endAngle = std::fabs(end);
        if (p.startAngle > kTwoPi15Digits) p.startAngle = normaliseAngle(p.startAngle);
        if (p.endAngle > kTwoPi15Digits) p.endAngle = normaliseAngle(p.endAngle);
        if (p.radiusAtStart && p.radiusAtEnd) p.brush = runtimeBrush();
    }
    moveX(x);
    currentY_ = y;
    send(std::move(p));
}

void Canvas::PSet(double x, double y, Colour colour) {
    Primitive p = makePrimitive(Primitive::Pixel, true);
    p.pen = runtimePen(colour == kUseForeColor ? foreColor_ : colour);
    p.pen.style = 0;
    p.world = {{x, y}};
    p.device = {{RoundToPixel(toDeviceX(x)), RoundToPixel(toDeviceY(y))}};
    moveX(x);
    currentY_ = y;
    send(std::move(p));
}

void Canvas::settleX() const {
    if (!pendingAdvance_) return;
    const PendingAdvance a = std::move(*pendingAdvance_);
    pendingAdvance_.reset();
    currentX_ += measureText(a.font, a.text) * a.factor;
}

void Canvas::Print(std::string_view text, bool newLine) {
    settleX();
    const FontState font = runtimeFont();
    const TextMetrics m = measureFont(font);
    const double lineUser = pixelHeight() > 0 ? m.height * scaleHeight_ / pixelHeight() : 0;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // An empty line is still handed over (it draws nothing): printing
        // one is how a print job is opened.
        if (!line.empty() || lines.size() == 1) {
            Primitive p = makePrimitive(Primitive::Text, true);
            p.world = {{currentX_, currentY_}};
            p.device = {{RoundToPixel(toDeviceX(currentX_)), RoundToPixel(toDeviceY(currentY_))}};
            p.text = std::string(line);
            p.font = font;
            p.textColour = ResolveColour(foreColor_);
            p.backColour = ResolveColour(backColor_);
            p.opaque = bkMode_ == 2;
            send(std::move(p));
        }
        const bool lastLine = i + 1 == lines.size();
        if (!lastLine || newLine) {
            moveX(scaleLeft_);
            currentY_ += lineUser;
        } else if (pixelWidth() > 0 && !line.empty()) {
            pendingAdvance_ = PendingAdvance{font, std::string(line), scaleWidth_ / pixelWidth()};
        }
    }
}

double Canvas::TextWidth(std::string_view text) const {
    const FontState font = runtimeFont();
    double widest = 0;
    for (auto line : splitLines(text)) widest = std::max(widest, measureText(font, line));
    return pixelWidth() > 0 ? widest * scaleWidth_ / pixelWidth() : 0;
}

double Canvas::TextHeight(std::string_view text) const {
    const TextMetrics m = measureFont(runtimeFont());
    const double lines = double(splitLines(text).size());
    return pixelHeight() > 0 ? lines * m.height * scaleHeight_ / pixelHeight() : 0;
}

void Canvas::Cls() {
    Primitive p = makePrimitive(Primitive::Clear, true);
    p.brush = Brush::solid(backColor_);
    p.drawMode = vbCopyPen;
    moveX(0);
    currentY_ = 0;
    send(std::move(p));
}

void Canvas::Polyline(const std::vector<PointD>& points, Colour colour) {
    if (points.empty()) return;
    Primitive p = makePrimitive(Primitive::Polyline, true);
    p.pen = runtimePen(colour == kUseForeColor ? foreColor_ : colour);
    p.world = points;
    for (const auto& q : points) p.device.push_back({RoundToPixel(toDeviceX(q.x)), RoundToPixel(toDeviceY(q.y))});
    moveX(points.back().x);
    currentY_ = points.back().y;
    send(std::move(p));
}

void Canvas::Polygon(const std::vector<PointD>& points, FillRule rule, Colour colour) {
    if (points.empty()) return;
    Primitive p = makePrimitive(Primitive::Polygon, true);
    p.pen = runtimePen(colour == kUseForeColor ? foreColor_ : colour);
    p.brush = runtimeBrush();
    p.rule = rule;
    p.world = points;
    for (const auto& q : points) p.device.push_back({RoundToPixel(toDeviceX(q.x)), RoundToPixel(toDeviceY(q.y))});
    send(std::move(p));
}

void Canvas::PaintPicture(std::shared_ptr<const Picture> picture, double x, double y, double w, double h,
                          bool smooth) {
    if (!picture) return;
    Primitive p = makePrimitive(Primitive::Image, true);
    p.world = {{x, y}, {x + w, y + h}};
    const double x1 = RoundToPixel(toDeviceX(x)), y1 = RoundToPixel(toDeviceY(y));
    const double x2 = RoundToPixel(toDeviceX(x + w)), y2 = RoundToPixel(toDeviceY(y + h));
    p.device = {{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)}};
    p.picture = std::move(picture);
    p.smooth = smooth;
    send(std::move(p));
}

// ---- device layer -------------------------------------------------------------

void Canvas::moveTo(double px, double py) { devicePos_ = {RoundToPixel(px), RoundToPixel(py)}; }

void Canvas::lineTo(double px, double py) {
    Primitive p = makePrimitive(Primitive::Line, false);
    const PointD to{RoundToPixel(px), RoundToPixel(py)};
    p.device = {devicePos_, to};
    p.world = p.device;
    devicePos_ = to;
    send(std::move(p));
}

void Canvas::polyline(const std::vector<PointD>& pts) {
    if (pts.empty()) return;
    Primitive p = makePrimitive(Primitive::Polyline, false);
    for (const auto& q : pts) p.device.push_back({RoundToPixel(q.x), RoundToPixel(q.y)});
    p.world = p.device;
    send(std::move(p));
}

void Canvas::polygon(const std::vector<PointD>& pts, FillRule rule) {
    if (pts.empty()) return;
    Primitive p = makePrimitive(Primitive::Polygon, false);
    p.brush = currentBrush();
    p.rule = rule;
    for (const auto& q : pts) p.device.push_back({RoundToPixel(q.x), RoundToPixel(q.y)});
    p.world = p.device;
    send(std::move(p));
}

void Canvas::rectangle(double left, double top, double right, double bottom) {
    Primitive p = makePrimitive(Primitive::Rectangle, false);
    p.brush = currentBrush();
    p.device = {{RoundToPixel(std::min(left, right)), RoundToPixel(std::min(top, bottom))},
                {RoundToPixel(std::max(left, right)), RoundToPixel(std::max(top, bottom))}};
    p.world = p.device;
    send(std::move(p));
}

void Canvas::ellipse(double left, double top, double right, double bottom) {
    Primitive p = makePrimitive(Primitive::Ellipse, false);
    p.brush = currentBrush();
    p.device = {{RoundToPixel(std::min(left, right)), RoundToPixel(std::min(top, bottom))},
                {RoundToPixel(std::max(left, right)), RoundToPixel(std::max(top, bottom))}};
    p.world = p.device;
    send(std::move(p));
}

void Canvas::arc(double left, double top, double right, double bottom, double xStart, double yStart,
                 double xEnd, double yEnd) {
    Primitive p = makePrimitive(Primitive::Arc, false);
    p.device = {{RoundToPixel(std::min(left, right)), RoundToPixel(std::min(top, bottom))},
                {RoundToPixel(std::max(left, right)), RoundToPixel(std::max(top, bottom))}};
    p.world = p.device;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    p.startAngle = radialAngle(cx, cy, xStart, yStart);
    p.endAngle = radialAngle(cx, cy, xEnd, yEnd);
    send(std::move(p));
}

void Canvas::setPixel(double px, double py, Colour colour) {
    Primitive p = makePrimitive(Primitive::Pixel, false);
    p.pen = Pen{0, 1, colour};
    p.device = {{RoundToPixel(px), RoundToPixel(py)}};
    p.world = p.device;
    send(std::move(p));
}

void Canvas::fillRegion(const Region& region, const Brush& brush) {
    Primitive::Kind kind = Primitive::Polygon;
    if (region.kind == Region::Ellipse) kind = Primitive::Ellipse;
    if (region.kind == Region::Rectangle) kind = Primitive::Rectangle;
    if (region.points.size() < (kind == Primitive::Polygon ? 1u : 2u)) return;
    Primitive p = makePrimitive(kind, false);
    p.pen = Pen{5, 1, 0};
    p.brush = brush;
    p.rule = region.rule;
    p.drawMode = vbCopyPen;
    for (const auto& q : region.points) p.device.push_back({RoundToPixel(q.x), RoundToPixel(q.y)});
    p.world = p.device;
    send(std::move(p));
}

void Canvas::setClip(const Region& region) {
    clip_ = region;
    for (auto& q : clip_->points) q = {RoundToPixel(q.x), RoundToPixel(q.y)};
    sendClip();
}

void Canvas::clearClip() {
    if (!clip_) return;
    clip_.reset();
    sendClip();
}

void Canvas::textOut(double px, double py, std::string_view text) {
    if (text.empty()) return;
    Primitive p = makePrimitive(Primitive::Text, false);
    p.device = {{RoundToPixel(px), RoundToPixel(py)}};
    p.world = p.device;
    p.text = std::string(text);
    p.font = currentFont();
    p.textColour = ResolveColour(foreColor_);
    p.backColour = ResolveColour(backColor_);
    p.opaque = bkMode_ == 2;
    send(std::move(p));
}

PointD Canvas::textExtent(std::string_view text) const {
    const FontState f = currentFont();
    return {measureText(f, text), measureFont(f).height};
}

TextMetrics Canvas::textMetrics() const { return measureFont(currentFont()); }

void Canvas::stretchPicture(std::shared_ptr<const Picture> picture, double left, double top, double right,
                            double bottom, bool smooth) {
    if (!picture) return;
    Primitive p = makePrimitive(Primitive::Image, false);
    p.device = {{RoundToPixel(std::min(left, right)), RoundToPixel(std::min(top, bottom))},
                {RoundToPixel(std::max(left, right)), RoundToPixel(std::max(top, bottom))}};
    p.world = p.device;
    p.picture = std::move(picture);
    p.smooth = smooth;
    send(std::move(p));
}

void Canvas::rotatedPicture(std::shared_ptr<const Picture> picture, double cx, double cy, double w, double h,
                            double angle, bool smooth) {
    if (!picture) return;
    Primitive p = makePrimitive(Primitive::Image, false);
    p.device = {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}};
    p.world = p.device;
    p.picture = std::move(picture);
    p.rotation = angle;
    p.smooth = smooth;
    send(std::move(p));
}

void Canvas::replay(const Primitive& src, double kx, double ky) {
    Primitive p = src;
    for (auto& q : p.device) q = {q.x * kx, q.y * ky};
    for (auto& q : p.region.points) q = {q.x * kx, q.y * ky};
    if (p.pen.width > 1) {
        // A pen already as wide as a pen can be stays so.
        const double width = RoundToPixel(p.pen.width * (kx + ky) / 2);
        p.pen.width = width >= double(INT_MAX) ? INT_MAX : std::max(1, int(width));
    }
    p.font.pixelHeight *= ky;
    render(p);
}

}  // namespace fluvanta
