#include "exchange/cad/CadGeotags.h"

#include <cmath>

#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/GeotagIcons.h"
#include "common/document/GeotagPins.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

double GeotagPinTextHeight(double captionSize, bool nonMetric) {
    return nonMetric ? captionSize / 60 : captionSize * 0.08;
}

cad::Entity& Add_OlePicture(CadDocument& doc, const std::string& file, double pixelsWide, double pixelsHigh,
                            double x, double y, double width, double rotation, const std::string& layer) {
    cad::Entity e;
    e.type = "IMAGE";
    e.layer = layer;
    cad::ImageData im;
    im.fileName = file;
    im.pixelsWide = pixelsWide;
    im.pixelsHigh = pixelsHigh;
    im.insertion = {x, y, 0};
    if (rotation == 0) rotation = 0;  // no "-0" in the file
    // Square pixels: one pixel is width / pixelsWide along both edges.
    const double pixel = pixelsWide > 0 ? width / pixelsWide : width;
    im.uVector = {pixel * std::cos(rotation), pixel * std::sin(rotation), 0};
    im.vVector = {-pixel * std::sin(rotation), pixel * std::cos(rotation), 0};
    e.data = im;
    return doc.add(std::move(e));
}

void ExportGeotags_2D(CadDocument& doc, std::string& problems, const std::string& drawingPath,
                      cad::DxfVersion version) {
    constexpr const char* kProc = "ExportGeotags_2D";
    if (!HaveGeotagPins()) return;
    // The pins' layer is not among the library's layers.
    doc.addLayer(kGeotagPinLayer);
    const double height = GeotagPinTextHeight(gReportFontSizes[rsCaption], gNonMetricDistances);
    const int count = geotagPins().count();
    int leftOut = 0;
    // The pin's icon written beside the drawing and placed at its label.
    auto placePicture = [&](const GeotagPinList& list, int index) {
        double x = 0, y = 0, width = 0, rotation = 0;
        std::string picture, label;
        const std::string file =
            geoRefStuff::ExportTagToDXF(list, index, drawingPath, x, y, width, rotation, picture, label);
        if (file.empty()) return;
        if (version == cad::DxfVersion::R12) {
            ++leftOut;
            return;
        }
        const GeoRefPin2* p = list.item(index);
        const auto icon = p ? GeotagIconPicture(p->icon) : nullptr;
        if (!icon || icon->width <= 0) return;
        // At the label's own position: on grids whose coordinates run in
        // millions single precision would set it half a metre off.
        Add_OlePicture(doc, file, icon->width, icon->height, x, y, width, -rotation, kGeotagPinLayer);
    };
    for (int i = 1; i <= count; ++i) {
        try {
            GeotagPinInfo pin;
            if (!geotagPins().pinAt(i, pin)) continue;
            // The label stands at the pin's display point when the geotag
            // module holds the pins (it keeps their offsets).
            double lx = pin.east, ly = pin.north;
            if (const auto* list = dynamic_cast<const GeotagPinList*>(&geotagPins()))
                if (const GeoRefPin2* p = list->item(i)) {
                    lx = p->displayX();
                    ly = p->displayY();
                }
            AddCadLine(doc, pin.east, pin.north, lx, ly, 0xFF00FF, kGeotagPinLayer, "SOLID");
            if (!drawingPath.empty())
                if (const auto* list = dynamic_cast<const GeotagPinList*>(&geotagPins())) {
                    try {
                        placePicture(*list, i);
                    } catch (const RuntimeError& e) {
                        AppendProblem(problems, "Add_OlePicture", e);
                    }
                }
            AddCadText(doc, {lx, ly, 0}, height, 0, pin.Name, kGeotagPinLayer);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
    if (leftOut > 0)
        AppendProblem(problems, "Add_OlePicture",
                      std::to_string(leftOut) + (leftOut == 1 ? " geotag picture was" : " geotag pictures were") +
                          " left out: an AutoCAD R12 drawing cannot hold pictures");
}

}  // namespace fluvanta::exchange
