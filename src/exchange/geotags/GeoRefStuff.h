#pragma once
// The geotag pins of the open network (gGeotagPins) and what is done with
// them: reading them from the library that the network file links, drawing
// them on the plan and the printed page, and handing them to the CAD export.
//
// The collection lives for the whole program; it is emptied and filled again
// on every File > Open and File > New and by the Geotag Manager. Pins keep
// the order of the library's lines. InstallGeotagModule() makes it the
// program's collection (GeotagPins.h), which the main window and the exports
// see.
//
// Drawing (no Qt): the plan redraw calls RenderGeopinsToScreen at its
// "Geotag Pins" step when Show > Geotag Pins is ticked, with the plan's
// canvas in its user scale (ScaleTop the largest visible northing,
// ScaleHeight negative). The plan printing calls RenderGeopinsToPrinter at
// the same step of each page while gPrintingPlan is set and the plot
// transform (gDrawOriginX/Y, gDrawScale) is in place.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/geotags/GeoRefPin2.h"
#include "common/document/GeotagPins.h"
#include "plan/drawing/PlanLayers.h"
#include "common/commands/Module.h"

namespace fluvanta {

class Canvas;

class GeotagPinList final : public GeotagPinCollection {
public:
    bool exists() const override { return exists_; }
    int count() const override { return static_cast<int>(pins_.size()); }
    void clear() override;
    void init() override;
    void readPins(const std::string& file) override;
    bool pinAt(int index, GeotagPinInfo& pin) const override;

    // Pin `index` (1..count()); null when there is none.
    // Non-const access counts as a change (the plan redraws its pin layer).
    GeoRefPin2* item(int index);
    const GeoRefPin2* item(int index) const;
    void add(GeoRefPin2 pin);
    std::vector<GeoRefPin2>& pins() {
        ++version_;
        return pins_;
    }
    const std::vector<GeoRefPin2>& pins() const { return pins_; }
    // For the screen drawing, which writes only the icon rectangles: not a
    // change of what is drawn.
    std::vector<GeoRefPin2>& pinsForDrawing() { return pins_; }
    // A value that changes whenever the pins may have changed.
    std::uint64_t version() const { return version_; }

private:
    std::uint64_t version_ = 1;
    bool exists_ = false;
    std::vector<GeoRefPin2> pins_;
};

// The program's pins.
GeotagPinList& gGeotagPins();
// Makes gGeotagPins the collection the rest of the program sees, created and
// empty, and draws it as the plan's pin layer (gRenderGeotagPins, with
// gGeotagPinsStamp telling the plan when the pins changed).
// RemoveGeotagModule puts the empty stand-in back and removes the layer.
void InstallGeotagModule();
void RemoveGeotagModule();
// Loads them for its lifetime.
using GeotagModule = Module<InstallGeotagModule, RemoveGeotagModule>;

// Where a library link stored in a network file points: an absolute path
// (Linux, or a stored Windows path with its drive) found as it stands, a
// relative one from the network file's folder, so that a project folder
// copied elsewhere keeps its pins.
std::string ResolveGeotagLibrary(const std::string& networkFile, const std::string& lib);

// The folder of the library the pins were last read from ("" before any):
// a pin's relative path ("Photos\\") is taken from there.
inline std::string gGeotagLibraryFolder;
// Where a pin's file (GeotagPinFile) is on the disc: an absolute path found
// as it stands, a relative one from the library's folder.
std::string GeotagFileOnDisc(const std::string& file);

namespace geoRefStuff {

// Creates the collection when there is none; keeps the pins of one that is.
void Init(GeotagPinList& pins);
// Removes every pin and releases the collection.
void ClearCollection(GeotagPinList& pins);
// Fills the collection from the library that section "GEOTAG LIB", key "lib"
// of `file` names; true when the library had at least one non-empty line.
// A missing library is error 75 and a line that does not parse is reported
// ("Error reading file") and passed over; other lines still load. Errors go
// to HandleError with the context "Read Geotag Library file".
bool ReadPRS(const std::string& file, GeotagPinList& pins);

// Draws every pin whose display point lies in the visible plan: the icon with
// its bottom centre on the display point, copied 1:1 in screen pixels with
// the AND raster operation (white leaves the plan as it is), the Name below
// it in the "Caption" report style, and the leader line in the pin's colour
// when showarrow is set. Records the icon's rectangle (grid units) on each
// drawn pin. The canvas's font name and size are as before afterwards.
void RenderGeopinsToScreen(Canvas& plan, GeotagPinList& pins);
// The plan boxes (plan units) RenderGeopinsToScreen covers on this canvas:
// each drawn pin's icon, and its Name where it has one. The canvas's font is
// as before afterwards.
std::vector<PlanBox> GeopinCoversOnScreen(Canvas& plan, const GeotagPinList& pins);

// Draws the pins on a plan page: display points turned clockwise by
// `rotation` about (centreX, centreY) into the page's frame, kept when inside
// the plot window (x1, y1)-(x2, y2); the icon opaque, 64 times the printer's
// twips per pixel square in device pixels (so larger on paper at a lower
// resolution), its bottom centre on the display point; the Name in the "Report" style one grid unit left of it; the
// leader line solid, one device pixel wide, in the pin's colour. Errors reach
// the caller.
void RenderGeopinsToPrinter(Canvas& printer, const GeotagPinList& pins, double x1, double y1, double x2, double y2,
                            double rotation, double centreX, double centreY);

// What the CAD export places for pin `index` (1-based): the icon written as
// "<icon>.bmp" in the drawing's folder, its lower-left corner at the display
// point less half the width in x, width 1 grid unit, rotation 0, and the
// label. Returns the bitmap's path, "" when the index names no pin or nothing
// was written (the out values are then untouched for a bad index).
std::string ExportTagToDXF(const GeotagPinList& pins, int index, const std::string& drawingPath, double& insertX,
                           double& insertY, double& width, double& rotation, std::string& picturePath,
                           std::string& label);

}  // namespace geoRefStuff

}  // namespace fluvanta
