#include "exchange/cad/CadGeotags.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/GeotagIcons.h"
#include "common/document/GeotagPins.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "common/files/PathHelpers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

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

GeotagPictureStage::GeotagPictureStage(const std::string& drawingPath) {
    const std::string name = FileNameFromPath(drawingPath);
    besideFolder_ = AddBackslash(drawingPath.substr(0, drawingPath.size() - name.size()));
    // A hidden folder beside the drawing, named as the temporary files of a
    // save are; on the drawing's disc, and gone with this export.
    const std::string folder = TemporaryPathBeside(drawingPath);
    std::error_code ec;
    if (!std::filesystem::create_directory(folder, ec) || ec) {
        problem_ = "the geotag pictures could not be made beside the drawing: " +
                   (ec ? ec.message() : std::string("a file of that name is there"));
        return;
    }
    folder_ = AddBackslash(folder);
    writerPath_ = folder_ + name;
}

GeotagPictureStage::~GeotagPictureStage() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void GeotagPictureStage::pointBeside(CadDocument& doc) {
    if (folder_.empty()) return;
    cad::Block* ms = doc.drawing().findBlock(cad::kModelSpace);
    if (!ms) return;
    for (cad::Entity& e : ms->entities) {
        auto* im = e.as<cad::ImageData>();
        if (!im || im->fileName.compare(0, folder_.size(), folder_) != 0) continue;
        const std::string staged = im->fileName;
        im->fileName = besideFolder_ + staged.substr(folder_.size());
        const std::pair<std::string, std::string> move{staged, im->fileName};
        if (std::find(moves_.begin(), moves_.end(), move) == moves_.end()) moves_.push_back(move);
    }
}

void GeotagPictureStage::moveBeside(std::string& problems) {
    for (const auto& [staged, beside] : moves_) {
        try {
            FileCopy(staged, ResolvePath(beside));
        } catch (const RuntimeError& e) {
            AppendProblem(problems, "Add_OlePicture", beside + ": " + e.description());
        }
    }
    moves_.clear();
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
