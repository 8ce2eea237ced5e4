#pragma once
// One loaded ground model (KyrBackgroundModel): its surveyed points with
// labels and point records, its triangles with neighbours, flags and layers,
// the features the coding found, the surface table of its presentation file,
// its CAD dictionaries, its display settings and extents, a list of selected
// points and the last section taken through it.
//
// Layouts: ModelArrays.h. Levels -999 = none. Colours 0x00BBGGRR. Triangle
// flag 0 = not part of the modelled surface (no level, not drawn).
//
// Spatial indexes: the model keeps a TriangleLocator over its triangles and a
// PointGrid over its points, built on first use and dropped whenever its
// arrays change, so that GetTriangle, CalcLevel, the level look-ups of other
// subsystems and the drawing never walk or scan the whole model.
//
// The model is used from the user-interface thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/geometry/GeometryLibrary.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelRecord.h"
#include "ground/models/ModelView.h"
#include "ground/models/PresentationFile.h"
#include "ground/models/TriangleLocator.h"

namespace fluvanta {
class Canvas;
class Grid;
}

namespace fluvanta::ground {

// One straight piece of a model feature line.
struct SingleBGSegment {
    double startX = 0, startY = 0, startZ = 0;
    std::int32_t startCoordIndex = 0;
    std::string Label;      // trimmed first 32 characters of the line definition's code
    std::string fullLabel;  // Label followed by the trimmed line name of the first end
    double endX = 0, endY = 0, endZ = 0;
    std::int32_t endCoordIndex = 0;
};

// The last-modified time of a file as a date serial; 0 when it has none.
double FileDateTime(const std::string& path);

class KyrBackgroundModel {
public:
    KyrBackgroundModel();
    ~KyrBackgroundModel();
    KyrBackgroundModel(const KyrBackgroundModel&) = delete;
    KyrBackgroundModel& operator=(const KyrBackgroundModel&) = delete;

    // Last-modified time of the model file when it was named or last read.
    double filedate = 0;
    // Entries in use in the selected-point list.
    std::int32_t numSelectedPts = 0;

    // ---- properties ---------------------------------------------------
    const std::string& Name() const { return name_; }
    // Stores the path; sets filedate when the file exists.
    void setName(const std::string& path);
    const std::string& FeatFile() const { return featFile_; }
    void setFeatFile(const std::string& f) { featFile_ = f; }
    std::int32_t Colour() const { return colour_; }
    void setColour(std::int32_t c) {
        colour_ = c;
        changed();
    }
    bool ShowPoints() const { return showPoints_; }
    void setShowPoints(bool b) {
        showPoints_ = b;
        changed();
    }
    bool showLines() const { return showLines_; }
    void setShowLines(bool b) {
        showLines_ = b;
        changed();
    }
    bool ShowTriangles() const { return showTriangles_; }
    void setShowTriangles(bool b) {
        showTriangles_ = b;
        changed();
    }
    bool ShowSurface() const { return showSurface_; }
    void setShowSurface(bool b) {
        showSurface_ = b;
        changed();
    }
    bool ShowSection() const { return showSection_; }
    void setShowSection(bool b) {
        showSection_ = b;
        changed();
    }
    double Model_MinX() const { return minX_; }
    double Model_MinY() const { return minY_; }
    double Model_MaxX() const { return maxX_; }
    double Model_MaxY() const { return maxY_; }

    void Set_Cad_Blocks(std::shared_ptr<CadBlocks> d) { cad_.blocks = std::move(d); }
    void Set_Cad_Lines(std::shared_ptr<CadLineTypesDictionary> d) { cad_.lineTypes = std::move(d); }
    void Set_Cad_Enitiies(std::shared_ptr<CadEntityData> d) { cad_.entities = std::move(d); }
    void Get_Cad_Blocks(std::shared_ptr<CadBlocks>& d) const { d = cad_.blocks; }
    void Get_Cad_Lines(std::shared_ptr<CadLineTypesDictionary>& d) const { d = cad_.lineTypes; }
    void Get_Cad_Enitiies(std::shared_ptr<CadEntityData>& d) const { d = cad_.entities; }

    // ---- loading and extraction -----------------------------------------
    // Takes the reading buffers of the model file just read (ModelArrays.h,
    // which are left empty) and the surface buffers: points, triangles,
    // features, and the surface table when there are triangles; reads the
    // model's CAD side file afresh; works out the extents; empties the
    // selection. The highest layer keeps rising over repeated loads.
    void LoadModelData(const SurfaceTable& surfaces);
    // The inverse, into the reading buffers (the surface buffers from the
    // model's table when it has triangles).
    void ExtractAllModelData(SurfaceTable& surfaces) const;

    // Copies of the points and triangles, in the split or the flat layout,
    // after the file check: when the model file has changed on disc since it
    // was read, the user is asked ("File Changed") whether to re-open it; Yes
    // reads it again whole (points, triangles, extents, features, surfaces
    // and CAD data), No leaves it as it is and asks again next time.
    void ExtractModel(SplitArray<double>& X, SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& numpts,
                      SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj, SplitArray<std::int16_t>& con,
                      SplitArray<std::int16_t>& layers, std::int32_t& numTris, bool dimensionIt);
    void ExtractModel32(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                        std::int32_t& numpts, TriTable& tri, TriTable& adj, FlagTable& con, FlagTable& layers,
                        std::int32_t& numTris, bool dimensionIt);
    void ExtractCoordsAs32bit(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                              std::int32_t& numpts) const;
    // The model record for level look-ups (file check included). Callers ask
    // NumberOfTrriangles first: a model without triangles has no surfaces.
    // Nothing is copied: the record shares the model's arrays and locator
    // (ModelRecord.h), and keeps them when the model is reloaded or closed
    // while the record is still in use.
    void GetModelRecord(ModelRecord& record);
    // The surface table (surfaces 0..255; numSurf is set to 255).
    void getSurfaceSettings(SurfaceTable& table, std::int16_t& numSurf) const;
    // The surface table in a grid: 255 rows, columns Colour, Use, Dip, Name.
    void ShowSurfaceSettings(Grid& grid, int sheet) const;
    // Releases the points, triangles, features and the selection.
    void tearDown();

    // ---- queries --------------------------------------------------------
    std::int32_t GetTriangle(double x, double y);
    std::int16_t getTriangleLayer(std::int32_t triIdx) const;
    std::int16_t TriSurface(std::int32_t tri) const { return getTriangleLayer(tri); }
    // -999 without triangles or off the model; the dip option does not
    // change the level.
    double CalcLevel(double x, double y, bool dipIt = false);
    std::int32_t NumberOfTrriangles() const { return triCount_; }
    std::int32_t NumberOfPoints() const { return pointCount_; }
    std::string GetLayerName(std::int16_t surface) const;
    // The fill colour as decimal text.
    std::string GetLayerColour(std::int16_t surface) const;
    double GetLayerDip(std::int16_t surface) const;
    void GetLayers32(std::vector<std::string>& out) const;
    std::int16_t maxLayer() const { return maxLayer_; }
    double GetAreaOfSurface(std::int16_t surface) const;
    // The areas of every surface in one pass over the triangles (entry s for
    // surface s, 0..kSurfaceCount - 1), each as GetAreaOfSurface gives it.
    std::vector<double> GetAreasOfSurfaces() const;
    void GetLabelsUsed32(std::vector<std::string>& out) const;
    // Every straight piece of the model's feature lines, out[1..s] (out[0]
    // unused). A closed line includes its closing piece.
    void GetLineSegs32(std::vector<SingleBGSegment>& out) const;
    void sectionModel(std::int16_t stringnum, SplitArray<double>& secX, SplitArray<double>& secY,
                      SplitArray<double>& secZ, std::int32_t& numSecs, std::vector<double>& lineX,
                      std::vector<double>& lineY, std::vector<double>& lineZ, std::int32_t& numLineSecs,
                      bool dolines, std::vector<double>& dipSecX, std::vector<double>& dipSecY,
                      std::vector<double>& dipSecZ, std::int32_t& numDipSecs, std::vector<std::int16_t>& dipLayer);
    SplitArray<double> LongSecX() const { return secX_; }
    SplitArray<double> LongSecY() const { return secY_; }
    SplitArray<double> LongSecZ() const { return secZ_; }
    std::int32_t NumLongSecPts() const { return numSecPts_; }

    // ---- drawing and selection ------------------------------------------
    // Triangles and surfaces, then points, then feature lines, each by its
    // show flag (points also when forcePoints). picture null: the printer
    // page of the plan being printed.
    void DrawMe(Canvas* picture, double offsetx, double offsety, double rotateX, double rotateY, double minx,
                double miny, double maxx, double maxy, bool forcePoints);
    // Adds every point inside the lasso (rows: easting, northing) and draws
    // the points added; the lasso's own outline belongs to the plan tool that
    // drew it.
    void SelectInLasso(Canvas* picture, std::span<const PlanXY> lasso, std::int32_t numlasso, double minx,
                       double maxx, double miny, double maxy, bool include);
    void selectAll(Canvas* picture);
    // Adds the point nearest to (x, y) to the selection, or takes it out when
    // it is selected already, and draws the change.
    void manualSelect(Canvas* picture, double x, double y);
    void clearSelection(Canvas* picture);
    bool GetSelected(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                     std::vector<std::string>& PtNum, std::vector<std::string>& Labels) const;
    // Capacity of the selected-point list (its upper bound).
    std::int32_t selectionCapacity() const { return static_cast<std::int32_t>(selected_.size()) - 1; }
    std::int32_t selectedPoint(std::int32_t position) const { return selected_.at(static_cast<std::size_t>(position)); }

    // ---- read access for other subsystems -----------------------------------
    const SplitArray<double>& X() const { return X_; }
    const SplitArray<double>& Y() const { return Y_; }
    const SplitArray<double>& Z() const { return Z_; }
    const SplitTextArray& labels() const { return labels_; }
    const ModelPointRecords& pointRecords() const { return records_; }
    const SplitArray<TriSlots>& triangles() const { return tri_; }
    const SplitArray<TriSlots>& neighbours() const { return adj_; }
    const SplitArray<std::int16_t>& triangleFlags() const { return flags_; }
    const SplitArray<std::int16_t>& triangleLayers() const { return layers_; }
    const SplitArray<LineFeatureRecord>& lineFeatures() const { return lineFeats_; }
    std::int32_t lineFeatureCount() const { return lineFeatCount_; }
    const SurfaceTable& surfaces() const { return surfaces_; }
    bool hasSurfaceTable() const { return hasSurfaces_; }
    // The indexes over the model's own arrays (built on first use).
    const TriangleLocator& locator() const;
    const PointGrid& pointGrid() const;
    // The surface-edge index and the beyond-boundary level cache of the
    // model's arrays (ModelView.h), dropped with the other indexes.
    ModelIndexes& levelIndexes() const;

private:
    // What the model draws has changed (ModelPlanDrawing.h).
    static void changed();
    void invalidateIndexes();
    // The arrays that records share (made on first use, one set while any
    // record holds it), and handing them over to those records before the
    // arrays change or go.
    std::shared_ptr<const SharedModelArrays> sharedArrays() const;
    void handOverSharedArrays();
    // The area in space of triangle t (0 when a corner is no point).
    double triangleSurfaceArea(std::int32_t t) const;
    // The file check of the extractions.
    void checkFile();
    // -1 when added, the position when already selected, 0 beyond the points.
    std::int32_t AddSelectedPoint(std::int32_t point);
    void DrawSelectedPoints(Canvas* picture, std::int32_t position, bool erase);

    std::string name_, featFile_;
    ModelPointRecords records_;
    SplitArray<double> X_, Y_, Z_;
    SplitTextArray labels_;
    std::int32_t pointCount_ = 0;
    SplitArray<TriSlots> tri_, adj_;
    SplitArray<std::int16_t> flags_, layers_;
    std::int32_t triCount_ = 0;
    SplitArray<LineFeatureRecord> lineFeats_;
    std::int32_t lineFeatCount_ = 0;
    SplitArray<PointFeatureRecord> pointFeats_;
    std::int32_t pointFeatCount_ = 0;
    SurfaceTable surfaces_;
    bool hasSurfaces_ = false;
    std::int16_t maxLayer_ = 0;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    std::int32_t colour_ = 0;
    bool showPoints_ = false, showLines_ = false, showTriangles_ = false, showSurface_ = false, showSection_ = false;
    std::vector<std::int32_t> selected_;  // 0..capacity; 1..numSelectedPts in use
    ModelCadData cad_;
    SplitArray<double> secX_, secY_, secZ_;
    std::int32_t numSecPts_ = 0;
    bool drawing_ = false;
    mutable std::unique_ptr<TriangleLocator> locator_;
    mutable std::unique_ptr<PointGrid> pointGrid_;
    mutable std::unique_ptr<ModelIndexes> levelIndexes_;
    mutable std::weak_ptr<SharedModelArrays> shared_;
};

// The flat view of a loaded model's own arrays (no copy), with its indexes.
ModelView ViewOfModel(const KyrBackgroundModel& model);

// Codes the model file just read (the reading buffers, ModelFileReading.h)
// and reads its CAD side file for the coding; a `featuresFile` that is not
// empty becomes gFeaturesFile first.
void CodeModelJustRead(const std::string& fileName, const std::string& featuresFile);

// Reads a loaded model's file again whole (points, triangles, features,
// surfaces, CAD data, extents). A read that fails or is cancelled leaves the
// model as it was; false then.
bool ReloadBackgroundModel(KyrBackgroundModel& model);

}  // namespace fluvanta::ground
