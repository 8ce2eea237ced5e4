#pragma once
// The network's geotag pins in the CAD drawing (2D and 3D alike): for each
// pin a magenta leader line from the pin to its label point and the pin's
// name as a text there, on the layer "GeotagPins_Overlay" (made here when
// the drawing lacks it). The text height follows the report Caption style:
// its size x 0.08 in metres, / 60 in feet.
//
// The label point is the pin's display point (its position plus its
// offsets) when the geotag module holds the pins. Given the drawing's path,
// each pin's icon is written beside the drawing as a bitmap and placed as a
// picture one drawing unit wide, the middle of its lower edge on the label
// point; an AutoCAD R12 drawing cannot hold pictures, which the problem
// text then says once.
#include <string>
#include <utility>
#include <vector>

#include "exchange/cad/CadDocument.h"
#include "platform/cad/DxfWriter.h"

namespace fluvanta::exchange {

inline constexpr const char* kGeotagPinLayer = "GeotagPins_Overlay";

void ExportGeotags_2D(CadDocument& doc, std::string& problems, const std::string& drawingPath = {},
                      cad::DxfVersion version = cad::DxfVersion::R2000);

// Places the picture file (pixelsWide x pixelsHigh) with its lower-left
// corner at (x, y), `width` drawing units wide, turned `rotation` radians
// anticlockwise, on `layer`.
cad::Entity& Add_OlePicture(CadDocument& doc, const std::string& file, double pixelsWide, double pixelsHigh,
                            double x, double y, double width, double rotation, const std::string& layer);

// The pictures of one export, made first in a folder of their own beside
// the drawing and moved beside it only once the drawing is saved: an export
// that is cancelled, or whose drawing cannot be written, leaves the drawing's
// folder as it found it. The folder goes, with all still in it, when the
// stage does.
class GeotagPictureStage {
public:
    explicit GeotagPictureStage(const std::string& drawingPath);
    ~GeotagPictureStage();
    GeotagPictureStage(const GeotagPictureStage&) = delete;
    GeotagPictureStage& operator=(const GeotagPictureStage&) = delete;

    // The drawing path to give ExportGeotags_2D: the drawing's name in the
    // stage's folder ("" when that folder could not be made, see problem()).
    const std::string& writerPath() const { return writerPath_; }
    // Why no pictures can be made ("" when they can).
    const std::string& problem() const { return problem_; }
    // Points the pictures placed in the drawing at their place beside it;
    // before the drawing is saved.
    void pointBeside(CadDocument& doc);
    // Puts those pictures beside the saved drawing; a line for each that
    // cannot go there.
    void moveBeside(std::string& problems);

private:
    std::string folder_;      // the stage's folder, with its final separator
    std::string besideFolder_;  // the drawing's folder, as the pictures name it
    std::string writerPath_;
    std::string problem_;
    std::vector<std::pair<std::string, std::string>> moves_;  // staged file, its place beside the drawing
};

// The pins' text height from the Caption size (points).
double GeotagPinTextHeight(double captionSize, bool nonMetric);

}  // namespace fluvanta::exchange
