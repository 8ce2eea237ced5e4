#include "exchange/cad/CadGeotags.h"

#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/GeotagPins.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

double GeotagPinTextHeight(double captionSize, bool nonMetric) {
    return nonMetric ? captionSize / 60 : captionSize * 0.08;
}

void ExportGeotags_2D(CadDocument& doc, std::string& problems) {
    constexpr const char* kProc = "ExportGeotags_2D";
    if (!HaveGeotagPins()) return;
    // The pins' layer is not among the library's layers.
    doc.addLayer(kGeotagPinLayer);
    const double height = GeotagPinTextHeight(gReportFontSizes[rsCaption], gNonMetricDistances);
    const int count = geotagPins().count();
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
            AddCadText(doc, {lx, ly, 0}, height, 0, pin.Name, kGeotagPinLayer);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

}  // namespace fluvanta::exchange
