#pragma once
// The drawing surface: what a picture box and the printer's page offered to the
// drawing code, in two layers over one device.
//
// 1. The run-time layer (names as the run time spelled them): a user scale
//    (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight), the pen and fill state
//    (ForeColor, DrawWidth, DrawStyle, DrawMode, FillStyle, FillColor ...), the
//    font (FontName, FontSize, ...), CurrentX/CurrentY and the primitives
//    Line, Circle, PSet, Print, TextWidth, TextHeight, Cls, plus Polyline,
//    Polygon and PaintPicture in user units.
// 2. The device layer (what the code did with the device context): pens,
//    brushes and fonts selected and put back, moveTo/lineTo, polylines,
//    polygons, rectangles, ellipses, arcs, region fills and clips, text at an
//    angle, text metrics and stretched or rotated pictures, all in DEVICE
//    PIXELS with the origin at the top left of the drawing area, y down.
//
// Units and conventions that are easy to get wrong:
// - User scale. Device x = (x - ScaleLeft) * pixelWidth / ScaleWidth, device
//   y = (y - ScaleTop) * pixelHeight / ScaleHeight. A negative ScaleHeight
//   makes y grow upwards (plan views). Scale() with no arguments resets to
//   twips (1/1440 inch) with the origin at the top left. Setting any of the
//   four values switches ScaleMode to user (0), as the run time did.
// - Rounding to device pixels is to the nearest pixel, halves to even
//   (RoundToPixel), everywhere a user coordinate becomes a pixel.
// - Fonts ignore the user scale: FontSize is in points on the device, so a
//   font is FontSize * LOGPIXELSY / 72 device pixels high (the em height, the
//   character height without internal leading) whatever the user scale says.
//   Face names go through MapFontFamily (Fonts.h).
// - TextWidth and TextHeight answer in user units with the sign of the scale:
//   on a box whose ScaleHeight is negative TextHeight is negative (callers take
//   the absolute value, as the original code did).
// - Circle: the radius is in horizontal user units and is turned into device
//   pixels with the x scale; the shape is then round on the device (aspect 1)
//   whatever the y scale is. Angles are radians counter-clockwise from east as
//   seen on the device; a negative angle draws the radius line to that end; a
//   pie (both negative) and a full circle are filled with FillStyle/FillColor.
//   With aspect below 1 the radius is the horizontal semi-axis and the
//   vertical one is radius * aspect; above 1 the radius is the vertical
//   semi-axis and the horizontal one radius / aspect.
// - CurrentX/CurrentY move as the run time's did: Line leaves them at the end
//   point, Circle at the centre, PSet at the point, Cls at (0, 0). Print writes
//   each line with the top left of its character cell at (CurrentX, CurrentY);
//   after a line break (each embedded one, and the final one unless
//   `newLine` is false) CurrentX returns to ScaleLeft, the left edge of the
//   surface, not to the column where the text began, and CurrentY moves down
//   one line (TextHeight). Without the final break CurrentX ends just after
//   the last character and CurrentY stays on that line. Printing an empty
//   text records an empty Text primitive that draws nothing (on the printer
//   it opens the print job, as it did).
// - DrawStyle 1..4 (dashes and dots) only apply to 1-pixel pens; a wider pen
//   draws solid, as GDI did. Style 5 draws nothing, 6 draws boxes and circles
//   inside their outline.
// - FillStyle: 0 solid, 1 transparent (default), 2 horizontal, 3 vertical,
//   4 upward diagonal ("/"), 5 downward diagonal ("\"), 6 cross, 7 diagonal
//   cross. The brush uses the GDI hatch numbers: 0 horizontal, 1 vertical,
//   2 "\" lines, 3 "/" lines, 4 cross, 5 diagonal cross (FillStyle 2, 3, 6, 7
//   give FillStyle - 2; 4 gives 3 and 5 gives 2). Hatches are drawn on a
//   transparent background unless the device context's background mode is
//   opaque (2).
// - DrawMode 1..16 are the raster operations of the run time (vbBlackness ..
//   vbWhiteness): 13 copy pen (default), 6 invert, 7 XOR pen, 9 mask pen,
//   10 not-XOR pen, 11 no operation. Rubber bands drawn twice with 6, 7 or 10
//   leave the surface as it was.
// - Colours: see Colour.h; system colours are resolved when a primitive is
//   made, so a Primitive always holds plain RGB.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Colour.h"

namespace fluvanta {

// Nearest whole pixel, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
double RoundToPixel(double v);

struct PointD {
    double x = 0;
    double y = 0;
    bool operator==(const PointD&) const = default;
};

// Scale modes of the run time (ScaleMode and the units of ScaleX/ScaleY).
enum ScaleUnit : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,  // 120 twips across, 240 down
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
    vbHimetric = 8,
};

// Raster operations (DrawMode / SetROP2).
enum DrawModeValue : int {
    vbBlackness = 1,
    vbNotMergePen = 2,
    vbMaskNotPen = 3,
    vbNotCopyPen = 4,
    vbMaskPenNot = 5,
    vbInvert = 6,
    vbXorPen = 7,
    vbNotMaskPen = 8,
    vbMaskPen = 9,
    vbNotXorPen = 10,
    vbNop = 11,
    vbMergeNotPen = 12,
    vbCopyPen = 13,
    vbMergePenNot = 14,
    vbMergePen = 15,
    vbWhiteness = 16,
};

// The raster operation applied to one 24-bit destination value (0x00BBGGRR)
// and pen value. Out-of-range modes act as copy pen.
std::uint32_t ApplyDrawMode(int drawMode, std::uint32_t dest, std::uint32_t pen);

// Line flags of Line: B (box) and BF (filled box).
enum class LineKind { Line, Box, FilledBox };

enum class FillRule { Alternate = 1, Winding = 2 };

// GetDeviceCaps indexes answered by deviceCaps().
enum DeviceCapsIndex : int {
    HORZSIZE = 4,
    VERTSIZE = 6,
    HORZRES = 8,
    VERTRES = 10,
    NUMCOLORS = 24,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113,
};

// The device under a canvas. Sizes in device pixels; the drawing area is
// pixelWidth x pixelHeight with its origin at the top left. For a printer page
// the drawing area is the printable area and the physical sheet and offsets
// describe the paper around it; for a screen picture they equal the drawing
// area and 0.
struct DeviceInfo {
    int pixelWidth = 0;
    int pixelHeight = 0;
    double dpiX = 96;
    double dpiY = 96;
    int physicalWidth = 0;   // 0: same as pixelWidth
    int physicalHeight = 0;  // 0: same as pixelHeight
    int offsetX = 0;
    int offsetY = 0;
    int numColors = -1;  // -1 as a true-colour display answers
    bool printer = false;
};

// GetDeviceCaps of a device: HORZSIZE/VERTSIZE are the drawing area in whole
// millimetres; an unknown index answers 0.
int DeviceCaps(const DeviceInfo& device, int index);

// A device pen (what ExtCreatePen or the run time's pen made).
// Style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none,
// 6 inside frame. Width in device pixels (0 counts as 1). Styles 1..4 on a
// pen wider than 1 pixel draw solid.
struct Pen {
    int style = 0;
    int width = 1;
    Colour colour = 0;
    // End caps and joins of wide pens, with the GDI flag values.
    enum Cap : int { CapRound = 0x000, CapSquare = 0x100, CapFlat = 0x200 };
    enum Join : int { JoinRound = 0x0000, JoinBevel = 0x1000, JoinMiter = 0x2000 };
    int cap = CapRound;
    int join = JoinRound;
    bool operator==(const Pen&) const = default;
};

// A device brush: solid, hollow (nothing) or hatched. Hatch 0 horizontal,
// 1 vertical, 2 "\" diagonal, 3 "/" diagonal, 4 cross, 5 diagonal cross.
struct Brush {
    enum Style : int { Solid = 0, Hollow = 1, Hatched = 2 };
    int style = Hollow;
    int hatch = 0;
    Colour colour = 0;
    bool operator==(const Brush&) const = default;
    static Brush solid(Colour c) { return Brush{Solid, 0, c}; }
    static Brush hatched(int hatchStyle, Colour c) { return Brush{Hatched, hatchStyle, c}; }
    static Brush hollow() { return Brush{}; }
};

// A logical font as the drawing code describes one for the device.
// height: device pixels; negative = character (em) height, positive = cell
// height (em plus internal leading), 0 = the canvas's own font size.
// escapement: tenths of a degree counter-clockwise (the baseline's angle).
struct LogFont {
    int height = 0;
    int escapement = 0;
    int weight = 400;  // 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string faceName;
    bool operator==(const LogFont&) const = default;
};

// A font ready for drawing: mapped family and em height in device pixels.
struct FontState {
    std::string faceName;  // as asked for
    std::string family;    // installed family (MapFontFamily)
    double pixelHeight = 0;  // em height, device pixels
    double escapement = 0;   // tenths of a degree, counter-clockwise
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontState&) const = default;
};

// Text metrics of a font in device pixels (TEXTMETRIC's height, ascent,
// descent, internal and external leading, average character width).
struct TextMetrics {
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double internalLeading = 0;
    double externalLeading = 0;
    double aveCharWidth = 0;
};

// A picture to draw: width x height pixels, row by row from the top, each
// 0xAARRGGBB (alpha in the top byte; 0xFF opaque).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A clip or fill region in device pixels.
struct Region {
    enum Kind { Polygon, Ellipse, Rectangle };
    Kind kind = Polygon;
    std::vector<PointD> points;  // polygon vertices, or two corners (left top, right bottom)
    FillRule rule = FillRule::Alternate;
    bool operator==(const Region&) const = default;
};

// One drawn primitive, as the canvas hands it to its device. `world` keeps the
// caller's own coordinates (user units for the run-time layer, the same pixels
// for the device layer; `userUnits` tells which); `device` holds the device
// pixels it was drawn at (rounded). Colours are resolved RGB.
struct Primitive {
    enum Kind {
        Line,       // device: 2 points
        Polyline,   // device: n points
        Polygon,    // device: n points, filled with brush by fill rule
        Rectangle,  // device: left top, right bottom
        Ellipse,    // device: left top, right bottom of the bounding box
        Arc,        // device: bounding box; start/end angles; radius lines
        Pixel,      // device: 1 point; pen width = dot diameter
        Text,       // device: top left of the first character cell
        Image,      // device: left top, right bottom of the destination
        Clear,      // whole surface in the brush colour
        SetClip,    // region
        ClearClip,
        Lines,      // device: 2n points, each pair a line (as n Line primitives)
    };
    Kind kind = Line;
    bool userUnits = false;
    std::vector<PointD> world;
    std::vector<PointD> device;
    Pen pen;        // colour resolved
    Brush brush;    // colour resolved
    int drawMode = vbCopyPen;
    FillRule rule = FillRule::Alternate;
    // Arc
    double startAngle = 0;  // radians counter-clockwise from east, on the device
    double endAngle = 0;
    bool radiusAtStart = false;
    bool radiusAtEnd = false;
    // Text
    std::string text;   // bytes (Windows-1252)
    FontState font;
    // Opaque background mode: text cells and the gaps of hatched brushes are
    // filled with backColour.
    bool opaque = false;
    std::uint32_t textColour = 0;
    std::uint32_t backColour = 0;
    // Image
    std::shared_ptr<const Picture> picture;
    double rotation = 0;  // radians counter-clockwise about the destination centre
    bool smooth = true;   // smooth (halftone) scaling
    // SetClip
    Region region;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // ---- device -------------------------------------------------------------
    const DeviceInfo& device() const { return device_; }
    int pixelWidth() const { return device_.pixelWidth; }
    int pixelHeight() const { return device_.pixelHeight; }
    double TwipsPerPixelX() const { return 1440.0 / device_.dpiX; }
    double TwipsPerPixelY() const { return 1440.0 / device_.dpiY; }
    // Outer size in twips (a picture box has no border here).
    double Width() const { return pixelWidth() * TwipsPerPixelX(); }
    double Height() const { return pixelHeight() * TwipsPerPixelY(); }
    // GetDeviceCaps stand-in (see DeviceCaps).
    int deviceCaps(int index) const { return DeviceCaps(device_, index); }

    // ---- user scale ---------------------------------------------------------
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    int ScaleMode() const { return scaleMode_; }
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);   // 0 is refused (kept)
    void setScaleHeight(double v);  // 0 is refused (kept)
    // Units for the whole area; origin back at the top left; vbUser keeps the
    // current numbers.
    void setScaleMode(int mode);
    // Scale with no arguments: twips, origin at the top left.
    void Scale();
    // Scale (x1, y1)-(x2, y2): the top left is (x1, y1), the bottom right
    // (x2, y2); y2 < y1 makes y grow upwards.
    void Scale(double x1, double y1, double x2, double y2);
    // A horizontal (ScaleX) or vertical (ScaleY) distance converted between
    // units (ScaleUnit values); vbUser means the current user scale. Signed:
    // to or from user units the sign of ScaleWidth/ScaleHeight applies.
    double ScaleX(double value, int fromUnit, int toUnit) const;
    double ScaleY(double value, int fromUnit, int toUnit) const;
    // User position to device pixels (not rounded) and back.
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;
    double fromDeviceX(double px) const;
    double fromDeviceY(double py) const;

    // ---- run-time pen, fill and font state ---------------------------------
    Colour ForeColor() const { return foreColor_; }
    void setForeColor(Colour c) { foreColor_ = c; }
    Colour BackColor() const { return backColor_; }
    // Setting BackColor clears the surface (CurrentX/Y to 0), as the run time
    // did on a picture; a printer page is not cleared.
    void setBackColor(Colour c);
    Colour FillColor() const { return fillColor_; }
    void setFillColor(Colour c) { fillColor_ = c; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s);  // 0..7, others refused
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int w);  // at least 1
    int DrawStyle() const { return drawStyle_; }
    void setDrawStyle(int s);  // 0..6, others refused
    int DrawMode() const { return drawMode_; }
    void setDrawMode(int m);   // 1..16, others refused
    const std::string& FontName() const { return fontName_; }
    void setFontName(std::string_view name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);  // above 0, at most 2048
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool b) { fontBold_ = b; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool b) { fontItalic_ = b; }
    bool FontUnderline() const { return fontUnderline_; }
    void setFontUnderline(bool b) { fontUnderline_ = b; }
    bool FontStrikethru() const { return fontStrike_; }
    void setFontStrikethru(bool b) { fontStrike_ = b; }
    // Transparent text background; the same switch as setBkMode (1 / 2).
    bool FontTransparent() const { return bkMode_ == 1; }
    void setFontTransparent(bool t) { bkMode_ = t ? 1 : 2; }
    double CurrentX() const {
        settleX();
        return currentX_;
    }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { moveX(x); }
    void setCurrentY(double y) { currentY_ = y; }

    // ---- run-time primitives (user units) -----------------------------------
    // A negative colour argument is a system colour; kUseForeColor means the
    // ForeColor.
    static constexpr Colour kUseForeColor = INT64_MIN;
    void Line(double x1, double y1, double x2, double y2, Colour colour = kUseForeColor,
              LineKind kind = LineKind::Line);
    // Many lines in one colour with the run-time pen, each {x1, y1, x2, y2}
    // drawn as Line draws it, in order, but handed to the device as one
    // primitive (a key map's thousands of pipes on every page of a report).
    // CurrentX/CurrentY end at the last line's end; no lines, no primitive.
    void Lines(const std::vector<std::array<double, 4>>& lines, Colour colour = kUseForeColor);
    // Line -(x2, y2): from (CurrentX, CurrentY).
    void LineTo(double x2, double y2, Colour colour = kUseForeColor, LineKind kind = LineKind::Line);
    static constexpr double kNoAngle = 1e300;
    void Circle(double x, double y, double radius, Colour colour = kUseForeColor,
                double start = kNoAngle, double end = kNoAngle, double aspect = 1.0);
    void PSet(double x, double y, Colour colour = kUseForeColor);
    void Print(std::string_view text, bool newLine = true);
    double TextWidth(std::string_view text) const;   // longest line
    double TextHeight(std::string_view text) const;  // lines x line height
    void Cls();
    // Open and closed outlines through user points, with the run-time pen;
    // Polygon fills with FillStyle/FillColor.
    void Polyline(const std::vector<PointD>& points, Colour colour = kUseForeColor);
    void Polygon(const std::vector<PointD>& points, FillRule rule = FillRule::Alternate,
                 Colour colour = kUseForeColor);
    // The picture stretched over the user rectangle (x, y) to (x + w, y + h).
    void PaintPicture(std::shared_ptr<const Picture> picture, double x, double y, double w, double h,
                      bool smooth = true);

    // ---- device layer (device pixels) ---------------------------------------
    // Selected objects. While nothing is selected the device uses the run-time
    // state (pen from ForeColor/DrawWidth/DrawStyle, brush from FillStyle/
    // FillColor, font from FontName/FontSize/...). Each select returns what it
    // replaced, to be selected back.
    std::optional<Pen> selectPen(std::optional<Pen> pen);
    std::optional<Brush> selectBrush(std::optional<Brush> brush);
    std::optional<LogFont> selectFont(std::optional<LogFont> font);
    Pen currentPen() const;
    Brush currentBrush() const;
    FontState currentFont() const;
    int setBkMode(int mode);  // 1 transparent, 2 opaque; returns the old mode
    int bkMode() const { return bkMode_; }
    // Saves pen, brush, font, background mode, draw mode, position and clip;
    // restoreDC(-1) restores the last save, restoreDC(n) the n-th (and drops
    // the later ones). Returns the save's number (1-based); restore answers
    // false when there is no such save.
    int saveDC();
    bool restoreDC(int which = -1);

    void moveTo(double px, double py);
    PointD devicePosition() const { return devicePos_; }
    void lineTo(double px, double py);
    void polyline(const std::vector<PointD>& pts);
    void polygon(const std::vector<PointD>& pts, FillRule rule = FillRule::Alternate);
    void rectangle(double left, double top, double right, double bottom);
    void ellipse(double left, double top, double right, double bottom);
    // Arc of the ellipse in the box, counter-clockwise from the radial through
    // (xStart, yStart) to the radial through (xEnd, yEnd), as GDI's Arc; equal
    // radials give the whole ellipse.
    void arc(double left, double top, double right, double bottom, double xStart, double yStart,
             double xEnd, double yEnd);
    void setPixel(double px, double py, Colour colour);
    void fillRegion(const Region& region, const Brush& brush);
    // Clip region for what follows; replaces any earlier one.
    void setClip(const Region& region);
    void clearClip();
    const std::optional<Region>& clip() const { return clip_; }
    // Text with the current font at (px, py): the top left of the first
    // character cell, turned with the font's escapement about that point.
    // Colour: ForeColor; background per bkMode in BackColor.
    void textOut(double px, double py, std::string_view text);
    // Size of one line of text in the current font, device pixels.
    PointD textExtent(std::string_view text) const;
    TextMetrics textMetrics() const;
    // The picture stretched into the device rectangle; smooth = halftone.
    void stretchPicture(std::shared_ptr<const Picture> picture, double left, double top, double right,
                        double bottom, bool smooth = true);
    // The picture, w x h device pixels, centred on (cx, cy) and turned by
    // `angle` radians counter-clockwise.
    void rotatedPicture(std::shared_ptr<const Picture> picture, double cx, double cy, double w, double h,
                        double angle, bool smooth = true);

    // Draws a recorded primitive here, its device coordinates scaled by
    // (kx, ky) (print previews, replaying a page onto the printer).
    void replay(const Primitive& p, double kx = 1.0, double ky = 1.0);

protected:
    explicit Canvas(const DeviceInfo& device);
    // A new device size or resolution: twips and other fixed units are
    // recomputed; a user scale keeps its numbers.
    void setDevice(const DeviceInfo& device);

    // The device draws one primitive (already in device pixels).
    virtual void render(const Primitive& p) = 0;
    // Metrics of a font and the width of one line of text, device pixels.
    virtual TextMetrics measureFont(const FontState& font) const = 0;
    virtual double measureText(const FontState& font, std::string_view text) const = 0;

private:
    double unitTwipsX(int unit) const;
    double unitTwipsY(int unit) const;
    Pen runtimePen(Colour colour) const;
    Brush runtimeBrush() const;
    FontState runtimeFont() const;
    Primitive makePrimitive(Primitive::Kind kind, bool user) const;
    void send(Primitive p);
    void sendClip();

    DeviceInfo device_;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    int scaleMode_ = vbTwips;
    Colour foreColor_ = SystemColour(COLOR_WINDOWTEXT);
    Colour backColor_ = SystemColour(COLOR_BTNFACE);
    Colour fillColor_ = 0;
    int fillStyle_ = 1;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    int drawMode_ = vbCopyPen;
    std::string fontName_;
    double fontSize_;
    bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false, fontStrike_ = false;
    int bkMode_ = 1;
    mutable double currentX_ = 0;
    double currentY_ = 0;
    // Print moves the current point across its text; the text is measured
    // only when the current point is next wanted (measuring costs about as
    // much as drawing the text does).
    struct PendingAdvance {
        FontState font;
        std::string text;
        double factor = 0;  // user units a pixel
    };
    mutable std::optional<PendingAdvance> pendingAdvance_;
    void settleX() const;
    void moveX(double x) {
        pendingAdvance_.reset();
        currentX_ = x;
    }

    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    std::optional<LogFont> font_;
    PointD devicePos_;
    std::optional<Region> clip_;
    struct Saved {
        std::optional<Pen> pen;
        std::optional<Brush> brush;
        std::optional<LogFont> font;
        int bkMode;
        int drawMode;
        PointD pos;
        std::optional<Region> clip;
    };
    std::vector<Saved> saved_;
};

}  // namespace fluvanta
