#include "exchange/geotags/GeoRefStuff.h"

#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/drawing/PlotTransforms.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "exchange/geotags/GeotagIcons.h"
#include "plan/drawing/PlanLayers.h"
#include "printing/plan/PlanPage.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

// A style's point size rounded to whole points, halves to even.
double wholePoints(float size) { return std::nearbyint(static_cast<double>(size)); }

// Puts a canvas's font name and size back however a drawing ends.
class FontKeeper {
public:
    explicit FontKeeper(Canvas& c) : c_(c), name_(c.FontName()), size_(c.FontSize()) {}
    ~FontKeeper() {
        try {
            c_.setFontName(name_);
            c_.setFontSize(size_);
        } catch (...) {
        }
    }
    FontKeeper(const FontKeeper&) = delete;
    FontKeeper& operator=(const FontKeeper&) = delete;

private:
    Canvas& c_;
    std::string name_;
    double size_;
};

void setStyleFont(Canvas& c, int style) {
    const std::string& name = gReportFontNames[static_cast<std::size_t>(style)];
    const float size = gReportFontSizes[static_cast<std::size_t>(style)];
    if (!name.empty()) c.setFontName(name);
    if (wholePoints(size) > 0) c.setFontSize(wholePoints(size));
}

}  // namespace

// ---- the collection ------------------------------------------------------------

void GeotagPinList::clear() {
    ++version_;
    pins_.clear();
    exists_ = false;
}

void GeotagPinList::init() {
    ++version_;
    exists_ = true;
}

void GeotagPinList::readPins(const std::string& file) { geoRefStuff::ReadPRS(file, *this); }

bool GeotagPinList::pinAt(int index, GeotagPinInfo& pin) const {
    const GeoRefPin2* p = item(index);
    if (!p) return false;
    pin.east = p->east;
    pin.north = p->north;
    pin.Level = p->Level;
    pin.Name = p->Name;
    pin.Colour = p->Colour;
    return true;
}

GeoRefPin2* GeotagPinList::item(int index) {
    ++version_;
    return index >= 1 && index <= count() ? &pins_[static_cast<std::size_t>(index - 1)] : nullptr;
}

const GeoRefPin2* GeotagPinList::item(int index) const {
    return index >= 1 && index <= count() ? &pins_[static_cast<std::size_t>(index - 1)] : nullptr;
}

void GeotagPinList::add(GeoRefPin2 pin) {
    ++version_;
    exists_ = true;
    pins_.push_back(std::move(pin));
}

GeotagPinList& gGeotagPins() {
    static GeotagPinList pins;
    return pins;
}

void InstallGeotagModule() {
    gGeotagPins().clear();
    gGeotagPins().init();
    setGeotagPins(&gGeotagPins());
    gRenderGeotagPins = [](Canvas& plan) { geoRefStuff::RenderGeopinsToScreen(plan, gGeotagPins()); };
    gGeotagPinsStamp = [] { return gGeotagPins().version(); };
    gGeotagPinCovers = [](Canvas& plan) { return geoRefStuff::GeopinCoversOnScreen(plan, gGeotagPins()); };
    gDrawGeotagPinsOnPage = [](Canvas& page, const PlanPageWindow& w) {
        geoRefStuff::RenderGeopinsToPrinter(page, gGeotagPins(), w.x1, w.y1, w.x2, w.y2, w.rotation, w.x1, w.y1);
    };
}

void RemoveGeotagModule() {
    if (GeotagModuleInstalled() && &geotagPins() == &gGeotagPins()) setGeotagPins(nullptr);
    gRenderGeotagPins = nullptr;
    gGeotagPinsStamp = nullptr;
    gGeotagPinCovers = nullptr;
    gDrawGeotagPinsOnPage = nullptr;
    gGeotagPins().clear();
    gGeotagLibraryFolder.clear();
}

std::string ResolveGeotagLibrary(const std::string& networkFile, const std::string& lib) {
    if (lib.empty()) return lib;
    const bool absolute = IsPathSeparator(lib[0]) || (lib.size() > 1 && lib[1] == ':');
    if (absolute || networkFile.empty()) return ResolvePath(lib);
    const std::string name = FileNameFromPath(networkFile);
    const std::string folder = networkFile.substr(0, networkFile.size() - name.size());
    return ResolvePath(lib, folder.empty() ? std::string(".") : ResolvePath(folder));
}

std::string GeotagFileOnDisc(const std::string& file) {
    if (file.empty()) return file;
    const bool absolute = IsPathSeparator(file[0]) || (file.size() > 1 && file[1] == ':');
    if (absolute || gGeotagLibraryFolder.empty()) return ResolvePath(file);
    return ResolvePath(file, gGeotagLibraryFolder);
}

namespace geoRefStuff {

void Init(GeotagPinList& pins) {
    if (!pins.exists()) pins.init();
}

void ClearCollection(GeotagPinList& pins) { pins.clear(); }

bool ReadPRS(const std::string& file, GeotagPinList& pins) {
    if (file.empty()) return false;
    pins.clear();
    pins.init();
    bool result = false;
    ErrorTrap trap(HandlerFor("Read Geotag Library file"));
    std::string library;
    if (!trap.step([&] { library = ResolveGeotagLibrary(file, GeotagLibraryOf(file)); })) return result;
    if (library.empty()) return false;
    gGeotagLibraryFolder = library.substr(0, library.size() - FileNameFromPath(library).size());
    bool found = false;
    if (!trap.step([&] {
            if (!CheckFileExists(library, false)) raiseError(75, "Read Geotag Library file");
            found = true;
        }))
        return result;
    if (!found) return false;
    std::vector<std::string> lines;
    std::int32_t count = 0;
    bool lastCut = false;
    if (!trap.step([&] {
            result = ReadFileLines(library, lines, count);
            std::string bytes;
            lastCut = count > 0 && ReadFileBytes(library, bytes) && GeotagLastLineCutShort(bytes);
        }))
        return result;
    for (std::int32_t i = 1; i <= count; ++i) {
        GeoRefPin2 pin;
        // A last line cut short is reported as a line that does not read.
        if (pin.ParseSchedData(lines[static_cast<std::size_t>(i)]) && !(i == count && lastCut)) {
            pins.add(std::move(pin));
        } else {
            ui().msgBox("Error reading Georef Manager data from ini file, item " + pin.path, vbInformation + vbOKOnly,
                        "Error reading file");
        }
    }
    return result;
}

namespace {

// The plan's view as the pins are placed on it: its edges in plan units and
// its pixels per plan unit.
struct PinView {
    double left, right, top, bottom, kx, ky;
    explicit PinView(Canvas& plan)
        : left(plan.ScaleLeft()),
          right(plan.ScaleLeft() + plan.ScaleWidth()),
          top(plan.ScaleTop()),
          bottom(plan.ScaleTop() + plan.ScaleHeight()),
          kx(plan.pixelWidth() / std::abs(plan.ScaleWidth())),
          ky(plan.pixelHeight() / std::abs(plan.ScaleHeight())) {}
    bool shows(double x, double y) const { return FNINBOX(left, bottom, right, top, x, y); }
};

// Where a pin goes on the screen: its icon (none when the name is no icon;
// the holder then keeps its 32 x 32 size) with its bottom centre on the
// display point, and its name's top left one icon width left of that point.
struct PinPlace {
    std::shared_ptr<const Picture> icon;
    double x, y;          // the display point, plan units
    double wide, tall;    // the icon's size, pixels
    double nameX, nameY;  // the name's top left, plan units
    PlanBox iconBox;      // the icon's box, plan units
};

PinPlace PlacePin(const PinView& view, const GeoRefPin2& pin) {
    PinPlace p;
    p.icon = GeotagIconPicture(pin.icon);
    p.x = pin.displayX();
    p.y = pin.displayY();
    p.wide = p.icon ? p.icon->width : kGeotagIconSize;
    p.tall = p.icon ? p.icon->height : kGeotagIconSize;
    const double w = p.wide / view.kx, h = p.tall / view.ky;
    p.nameX = p.x - w;
    p.nameY = p.y;
    p.iconBox = PlanBox{p.x - w / 2, p.y, p.x + w / 2, p.y + h};
    return p;
}

}  // namespace

void RenderGeopinsToScreen(Canvas& plan, GeotagPinList& pins) {
    if (pins.count() == 0) return;
    const PinView view(plan);
    FontKeeper font(plan);
    setStyleFont(plan, rsCaption);
    for (GeoRefPin2& pin : pins.pinsForDrawing()) {
        if (!view.shows(pin.displayX(), pin.displayY())) continue;
        try {
            const PinPlace at = PlacePin(view, pin);
            if (at.icon) {
                const double l = RoundToPixel((at.x - view.left) * view.kx - at.wide / 2);
                const double t = RoundToPixel((view.top - at.y) * view.ky - at.tall);
                const int mode = plan.DrawMode();
                plan.setDrawMode(vbMaskPen);  // plan AND icon: white leaves the plan
                plan.stretchPicture(at.icon, l, t, l + at.wide, t + at.tall, false);
                plan.setDrawMode(mode);
            }
            if (!pin.Name.empty()) {
                plan.setCurrentX(at.nameX);
                plan.setCurrentY(at.nameY);
                plan.Print(pin.Name);
            }
            if (pin.showarrow) plan.Line(at.x, at.y, pin.east, pin.north, pin.Colour);
            pin.picWidthWC = at.wide / view.kx;
            pin.picHeightWC = at.tall / view.ky;
            pin.picLeftWC = at.x - pin.picWidthWC / 2;
            pin.picTopWC = at.y + pin.picHeightWC;
        } catch (const RuntimeError&) {
            // A pin that cannot be drawn is passed over; the others still are.
        }
    }
}

std::vector<PlanBox> GeopinCoversOnScreen(Canvas& plan, const GeotagPinList& pins) {
    std::vector<PlanBox> covers;
    if (pins.count() == 0) return covers;
    const PinView view(plan);
    FontKeeper font(plan);
    setStyleFont(plan, rsCaption);
    for (const GeoRefPin2& pin : pins.pins()) {
        if (!view.shows(pin.displayX(), pin.displayY())) continue;
        const PinPlace at = PlacePin(view, pin);
        covers.push_back(at.iconBox);
        if (!pin.Name.empty()) {
            const double nameW = std::abs(plan.TextWidth(pin.Name));
            const double nameH = std::abs(plan.TextHeight(pin.Name));
            covers.push_back(PlanBox{at.nameX, at.nameY - nameH, at.nameX + nameW, at.nameY});
        }
    }
    return covers;
}

void RenderGeopinsToPrinter(Canvas& printer, const GeotagPinList& pins, double x1, double y1, double x2, double y2,
                            double rotation, double centreX, double centreY) {
    if (pins.count() == 0) return;
    const double tx = PrinterTwipsPerPixelXOrRaise();
    const double ty = PrinterTwipsPerPixelYOrRaise();
    auto page = [&](double x, double y, double& ox, double& oy) {
        ROTATEXYCLOCKWISEAROUNDAB(x, y, rotation, centreX, centreY, ox, oy);
    };
    FontKeeper font(printer);
    for (const GeoRefPin2& pin : pins.pins()) {
        double dx = 0, dy = 0;
        page(pin.displayX(), pin.displayY(), dx, dy);
        if (!FNINBOX(x1, y1, x2, y2, dx, dy)) continue;
        const auto icon = GeotagIconPicture(pin.icon);
        if (!icon) raiseError(326, "RenderGeopinsToPrinter");  // resource not found
        const double px = WorldToPlotX(dx) / tx;
        const double py = WorldToPlotY(dy) / ty;
        // 64 twips-per-pixel steps in device pixels: the printed icon grows as
        // the printer's resolution falls (about 154 pixels at 600 dpi).
        const double halfW = 32 * tx;
        const double h = 64 * ty;
        printer.stretchPicture(icon, RoundToPixel(px - halfW), RoundToPixel(py - h), RoundToPixel(px + halfW),
                               RoundToPixel(py), true);
        if (!pin.Name.empty()) {
            setStyleFont(printer, rsReport);
            LogFont lf;
            lf.height = -static_cast<int>(RoundToPixel(printer.FontSize() * printer.deviceCaps(LOGPIXELSY) / 72.0));
            lf.weight = printer.FontBold() ? 700 : 400;
            lf.italic = printer.FontItalic();
            lf.faceName = printer.FontName().substr(0, 31);
            const int mode = printer.setBkMode(1);
            const auto old = printer.selectFont(lf);
            printer.textOut(RoundToPixel(WorldToPlotX(dx - 1) / tx), RoundToPixel(py), pin.Name);
            printer.selectFont(old);
            printer.setBkMode(mode);
        }
        if (pin.showarrow) {
            double ex = 0, ey = 0;
            page(pin.east, pin.north, ex, ey);
            Pen pen;
            pen.style = 0;
            pen.width = 1;
            pen.colour = pin.Colour;
            const auto old = printer.selectPen(pen);
            printer.moveTo(RoundToPixel(px), RoundToPixel(py));
            printer.lineTo(RoundToPixel(WorldToPlotX(ex) / tx), RoundToPixel(WorldToPlotY(ey) / ty));
            printer.selectPen(old);
        }
    }
}

std::string ExportTagToDXF(const GeotagPinList& pins, int index, const std::string& drawingPath, double& insertX,
                           double& insertY, double& width, double& rotation, std::string& picturePath,
                           std::string& label) {
    const GeoRefPin2* pin = pins.item(index);
    if (!pin) return {};
    label = pin->Name;
    const auto icon = GeotagIconPicture(pin->icon);
    if (!drawingPath.empty()) {
        std::string folder = drawingPath;
        const std::string name = FileNameFromPath(drawingPath);
        folder.resize(folder.size() - name.size());
        picturePath = AddBackslash(folder) + pin->icon + ".ico";
    }
    std::string result;
    if (!icon) return result;  // no picture to save for a name that is no icon
    try {
        result = SavePicToFileForBlit(icon, "", picturePath);
    } catch (const RuntimeError&) {
        result.clear();
    }
    width = 1.0;
    insertX = pin->displayX() - width / 2;
    insertY = pin->displayY();
    rotation = 0;
    return result;
}

}  // namespace geoRefStuff

}  // namespace fluvanta
