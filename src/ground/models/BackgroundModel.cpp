#include "ground/models/BackgroundModel.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/projects/FeatureFiles.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/ModelPlanDrawing.h"
#include "ground/models/PointLocation.h"
#include "ground/sections/ModelSectionServices.h"
#include "ground/alignment/StringSlots.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

// Takes the reading buffer over for elements 0..count. Storage well beyond
// them (room a reader kept) is given back; a little is kept rather than
// copying the whole array to lose it.
template <class T>
void takeBuffer(SplitArray<T>& to, SplitArray<T>& from, std::int32_t count) {
    to.swap(from);
    to.redimPreserve(LastBlockFor(count));
    std::vector<T>& v = to.storage();
    if (v.capacity() - v.size() > v.size() / 8) v.shrink_to_fit();
    from.reset();
}

// The same for the texts and the point records, whose storage is their own.
template <class A>
void takeRecords(A& to, A& from, std::int32_t count) {
    to.swap(from);
    to.shrinkTo(LastBlockFor(count));
    from.reset();
}

template <class T>
void copySplit(const SplitArray<T>& from, SplitArray<T>& to, std::int32_t count, bool dimension) {
    if (dimension) to.redim(from.lastBlock());
    to.ensureElement(count);
    if (count > 0) std::copy(from.data() + 1, from.data() + count + 1, to.data() + 1);
}

}  // namespace

double FileDateTime(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(ResolvePath(path).c_str(), &st) != 0) return 0;
    // Days from 30 December 1899, to the nanosecond the file system keeps.
    const double seconds = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9;
    return 25569.0 + seconds / 86400.0;
}

KyrBackgroundModel::KyrBackgroundModel() {
    secX_.redim(0);
    secY_.redim(0);
    secZ_.redim(0);
}

void KyrBackgroundModel::setName(const std::string& path) {
    name_ = path;
    if (!path.empty() && FileExists(ResolvePath(path))) filedate = FileDateTime(path);
}

void KyrBackgroundModel::changed() { NoteBackgroundModelsChanged(); }

void KyrBackgroundModel::invalidateIndexes() {
    changed();
    handOverSharedArrays();
    locator_.reset();
    pointGrid_.reset();
    levelIndexes_.reset();
}

ModelIndexes& KyrBackgroundModel::levelIndexes() const {
    if (!levelIndexes_) {
        levelIndexes_ = std::make_unique<ModelIndexes>();
        levelIndexes_->sharedPoints = &pointGrid();
    }
    return *levelIndexes_;
}

void CodeModelJustRead(const std::string& fileName, const std::string& featuresFile) {
    LocateFeatureFiles(gFeatDataFile, gFeaturesFile, gFeaturesDatFile);
    if (!featuresFile.empty()) gFeaturesFile = featuresFile;
    ModelCadData cad;
    ReadCadSideFile(fileName, cad);
    ExamineCoding(cad.blocks.get(), cad.lineTypes.get(), cad.entities.get());
}

bool ReloadBackgroundModel(KyrBackgroundModel& model) {
    if (!ReadModelFile(model.Name())) return false;
    CodeModelJustRead(model.Name(), model.FeatFile());
    model.LoadModelData(gSurfaces);
    return true;
}

ModelView ViewOfModel(const KyrBackgroundModel& m) {
    ModelView v;
    v.X = m.X().span();
    v.Y = m.Y().span();
    v.Z = m.Z().span();
    v.PointCount = m.NumberOfPoints();
    v.Tri = m.triangles().span();
    v.Adj = m.neighbours().span();
    v.TriFlag = m.triangleFlags().span();
    v.Surface = m.triangleLayers().span();
    v.TriCount = m.NumberOfTrriangles();
    v.MinX = m.Model_MinX();
    v.MaxX = m.Model_MaxX();
    v.MinY = m.Model_MinY();
    v.MaxY = m.Model_MaxY();
    if (v.TriCount > 0) v.locator = &m.locator();
    v.indexes = &m.levelIndexes();
    return v;
}

const TriangleLocator& KyrBackgroundModel::locator() const {
    if (!locator_) {
        locator_ = std::make_unique<TriangleLocator>();
        locator_->build(X_.span(), Y_.span(), pointCount_, tri_.span(), triCount_);
    }
    return *locator_;
}

const PointGrid& KyrBackgroundModel::pointGrid() const {
    if (!pointGrid_) {
        pointGrid_ = std::make_unique<PointGrid>();
        pointGrid_->build(X_.span(), Y_.span(), pointCount_);
    }
    return *pointGrid_;
}

void KyrBackgroundModel::LoadModelData(const SurfaceTable& surfaces) {
    invalidateIndexes();
    cad_ = ModelCadData{};
    if (!name_.empty()) ReadCadSideFile(name_, cad_);
    minX_ = minY_ = kExtentStartMin;
    maxX_ = maxY_ = kExtentStartMax;

    pointCount_ = std::max(0, std::min(gModelNumPts, gModelX.size() - 1));
    takeBuffer(X_, gModelX, pointCount_);
    takeBuffer(Y_, gModelY, pointCount_);
    takeBuffer(Z_, gModelZ, pointCount_);
    takeRecords(labels_, gModelLabels, pointCount_);
    takeRecords(records_, gModelPointRecs, pointCount_);
    selected_.assign(11, 0);
    numSelectedPts = 0;
    for (std::int32_t i = 1; i <= pointCount_; ++i) {
        if (X_[i] < minX_) minX_ = X_[i];
        if (X_[i] > maxX_) maxX_ = X_[i];
        if (Y_[i] < minY_) minY_ = Y_[i];
        if (Y_[i] > maxY_) maxY_ = Y_[i];
    }

    triCount_ = std::max(0, std::min(gModelNumTris, gModelTri.size() - 1));
    takeBuffer(tri_, gModelTri, triCount_);
    takeBuffer(adj_, gModelAdj, triCount_);
    takeBuffer(flags_, gModelTriFlags, triCount_);
    gModelTriLayers.ensureElement(triCount_);
    takeBuffer(layers_, gModelTriLayers, triCount_);
    for (std::int32_t t = 1; t <= triCount_; ++t)
        if (layers_[t] > maxLayer_) maxLayer_ = layers_[t];

    lineFeatCount_ = std::max(0, std::min(gModelLineFeatPtCount, gModelLineFeatPts.size() - 1));
    takeBuffer(lineFeats_, gModelLineFeatPts, lineFeatCount_);
    pointFeatCount_ = std::max(0, std::min(gModelPointFeatCount, gModelPointFeats.size() - 1));
    takeBuffer(pointFeats_, gModelPointFeats, pointFeatCount_);
    gModelNumPts = gModelNumTris = gModelLineFeatPtCount = gModelPointFeatCount = 0;

    hasSurfaces_ = triCount_ > 0;
    surfaces_ = SurfaceTable{};
    if (hasSurfaces_) {
        for (int s = 1; s < kSurfaceCount; ++s) {
            surfaces_.fillColour[s] = surfaces.fillColour[s];
            surfaces_.cutColour[s] = surfaces.cutColour[s];
            surfaces_.use[s] = surfaces.use[s];
            surfaces_.dip[s] = surfaces.dip[s];
            surfaces_.name[s] = surfaces.name[s];
            surfaces_.hatch[s] = surfaces.hatch[s];
        }
    }
}

void KyrBackgroundModel::ExtractAllModelData(SurfaceTable& surfaces) const {
    copySplit(X_, gModelX, pointCount_, true);
    copySplit(Y_, gModelY, pointCount_, true);
    copySplit(Z_, gModelZ, pointCount_, true);
    gModelLabels = labels_;
    gModelLabels.ensureElement(pointCount_);
    gModelPointRecs = records_;
    gModelPointRecs.ensureElement(pointCount_);
    gModelNumPts = pointCount_;
    copySplit(tri_, gModelTri, triCount_, true);
    copySplit(adj_, gModelAdj, triCount_, true);
    copySplit(flags_, gModelTriFlags, triCount_, true);
    copySplit(layers_, gModelTriLayers, triCount_, true);
    gModelNumTris = triCount_;
    copySplit(lineFeats_, gModelLineFeatPts, lineFeatCount_, true);
    gModelLineFeatPtCount = lineFeatCount_;
    copySplit(pointFeats_, gModelPointFeats, pointFeatCount_, true);
    gModelPointFeatCount = pointFeatCount_;
    if (hasSurfaces_) {
        for (int s = 1; s < kSurfaceCount; ++s) {
            surfaces.fillColour[s] = surfaces_.fillColour[s];
            surfaces.cutColour[s] = surfaces_.cutColour[s];
            surfaces.use[s] = surfaces_.use[s];
            surfaces.dip[s] = surfaces_.dip[s];
            surfaces.name[s] = surfaces_.name[s];
            surfaces.hatch[s] = surfaces_.hatch[s];
        }
    }
}

void KyrBackgroundModel::checkFile() {
    if (name_.empty() || !FileExists(ResolvePath(name_))) return;
    if (FileDateTime(name_) == filedate) return;
    const int answer = ui().msgBox(FileNameFromPath(name_) + " appears to have been changed. Would you like to re-open it?",
                                   vbYesNo + vbQuestion, "File Changed");
    if (answer != vbYes) return;
    // Read again whole: points, triangles, extents, features, surfaces, CAD.
    if (ReloadBackgroundModel(*this)) filedate = FileDateTime(name_);
}

void KyrBackgroundModel::ExtractModel(SplitArray<double>& X, SplitArray<double>& Y, SplitArray<double>& Z,
                                      std::int32_t& numpts, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                                      SplitArray<std::int16_t>& con, SplitArray<std::int16_t>& layers,
                                      std::int32_t& numTris, bool dimensionIt) {
    checkFile();
    copySplit(X_, X, pointCount_, dimensionIt);
    copySplit(Y_, Y, pointCount_, dimensionIt);
    copySplit(Z_, Z, pointCount_, dimensionIt);
    copySplit(tri_, tri, triCount_, dimensionIt);
    copySplit(adj_, adj, triCount_, dimensionIt);
    copySplit(flags_, con, triCount_, dimensionIt);
    copySplit(layers_, layers, triCount_, dimensionIt);
    numpts = pointCount_;
    numTris = triCount_;
}

void KyrBackgroundModel::ExtractModel32(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                                        std::int32_t& numpts, TriTable& tri, TriTable& adj, FlagTable& con,
                                        FlagTable& layers, std::int32_t& numTris, bool dimensionIt) {
    checkFile();
    numpts = pointCount_;
    numTris = triCount_;
    if (dimensionIt) {
        X.assign(static_cast<std::size_t>(pointCount_) + 1, 0.0);
        Y.assign(X.size(), 0.0);
        Z.assign(X.size(), 0.0);
    }
    CONVERTCOORDSTO32BIT(X_, Y_, Z_, X, Y, Z, pointCount_);
    ConvertTrianglesTo32bit(tri_, adj_, flags_, layers_, tri, adj, con, layers, triCount_, true);
}

void KyrBackgroundModel::ExtractCoordsAs32bit(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z,
                                              std::int32_t& numpts) const {
    numpts = pointCount_;
    X.assign(static_cast<std::size_t>(pointCount_) + 1, 0.0);
    Y.assign(X.size(), 0.0);
    Z.assign(X.size(), 0.0);
    CONVERTCOORDSTO32BIT(X_, Y_, Z_, X, Y, Z, pointCount_);
}

void KyrBackgroundModel::GetModelRecord(ModelRecord& record) {
    checkFile();
    record = ModelRecord{};
    record.NumPts = pointCount_;
    record.NumTris = triCount_;
    // The extents of every point, worked out when the points were taken.
    record.MinX = minX_;
    record.MaxX = maxX_;
    record.MinY = minY_;
    record.MaxY = maxY_;
    for (int s = 0; s < kSurfaceCount; ++s) {
        record.CutCol[s] = surfaces_.cutColour[s];
        record.FillCol[s] = surfaces_.fillColour[s];
        record.Use[s] = surfaces_.use[s] ? -1 : 0;
        record.SurfName[s] = surfaces_.name[s];
        record.Dip[s] = surfaces_.dip[s];
    }
    record.MaxLayer = maxLayer_;
    record.Name = name_;
    record.shared = sharedArrays();
}

std::shared_ptr<const SharedModelArrays> KyrBackgroundModel::sharedArrays() const {
    if (auto held = shared_.lock()) return held;
    auto s = std::make_shared<SharedModelArrays>();
    const auto points = static_cast<std::size_t>(pointCount_) + 1;
    const auto triangles = static_cast<std::size_t>(triCount_) + 1;
    s->X = X_.span().first(points);
    s->Y = Y_.span().first(points);
    s->Z = Z_.span().first(points);
    s->Tri = tri_.span().first(triangles);
    s->Adj = adj_.span().first(triangles);
    s->Con = flags_.span().first(triangles);
    s->Layers = layers_.span().first(triangles);
    if (triCount_ > 0) s->locator = &locator();
    s->points = pointGrid_.get();
    shared_ = s;
    return s;
}

void KyrBackgroundModel::handOverSharedArrays() {
    const auto s = shared_.lock();
    shared_.reset();
    if (!s) return;
    // Moving the storage keeps every element where it is: the views and the
    // indexes over them stay good.
    s->kept.X = std::move(X_);
    s->kept.Y = std::move(Y_);
    s->kept.Z = std::move(Z_);
    s->kept.Tri = std::move(tri_);
    s->kept.Adj = std::move(adj_);
    s->kept.Con = std::move(flags_);
    s->kept.Layers = std::move(layers_);
    s->kept.locator = std::move(locator_);
    s->kept.points = std::move(pointGrid_);
}

KyrBackgroundModel::~KyrBackgroundModel() { handOverSharedArrays(); }

double LevelFromRecord(const ModelRecord& record, double x, double y) {
    if (record.NumTris < 1) return kNoLevel;
    if (record.shared) {
        const SharedModelArrays& s = *record.shared;
        return CalcLevelFromModel(x, y, s.Tri, s.Adj, s.Con, record.NumTris, s.X, s.Y, s.Z, 0, s.locator);
    }
    return CalcLevelFromModel(x, y, record.Tri, record.Adj, record.Con, record.NumTris, record.X, record.Y, record.Z, 0,
                              record.locator.get());
}

void KyrBackgroundModel::getSurfaceSettings(SurfaceTable& table, std::int16_t& numSurf) const {
    numSurf = 255;
    const std::int16_t lastNumber = table.lastNumber;
    table = surfaces_;
    table.lastNumber = lastNumber;
}

void KyrBackgroundModel::ShowSurfaceSettings(Grid& grid, int sheet) const {
    grid.deleteRows(sheet, 1, grid.maxRows(sheet));
    grid.setMaxRows(sheet, 255);
    grid.setMaxCols(sheet, 4);
    const char* titles[] = {"Colour", "Use", "Dip", "Name"};
    for (int c = 1; c <= 4; ++c) grid.setText(sheet, c, 0, titles[c - 1]);
    for (int s = 1; s < kSurfaceCount; ++s) {
        grid.setBackColor(sheet, CellRange::cell(1, s), surfaces_.fillColour[s]);
        grid.setText(sheet, 2, s, surfaces_.use[s] ? "Yes" : "No");
        grid.setText(sheet, 3, s, Format(surfaces_.dip[s], gNumberFormat));
        grid.setText(sheet, 4, s, surfaces_.name[s]);
    }
}

void KyrBackgroundModel::tearDown() {
    invalidateIndexes();
    X_.reset();
    Y_.reset();
    Z_.reset();
    labels_.reset();
    records_.reset();
    tri_.reset();
    adj_.reset();
    flags_.reset();
    layers_.reset();
    lineFeats_.reset();
    selected_.clear();
    numSelectedPts = 0;
    pointCount_ = triCount_ = lineFeatCount_ = 0;
}

// ---- queries -------------------------------------------------------------------

std::int32_t KyrBackgroundModel::GetTriangle(double x, double y) {
    std::int32_t t = 0;
    int side = 0;
    findTri2(x, y, X_.span(), Y_.span(), tri_.span(), adj_.span(), triCount_, t, side, &locator());
    return t;
}

std::int16_t KyrBackgroundModel::getTriangleLayer(std::int32_t t) const {
    if (t >= 1 && t <= triCount_) return layers_[t];
    return 0;
}

double KyrBackgroundModel::CalcLevel(double x, double y, bool /*dipIt*/) {
    if (triCount_ < 1) return kNoLevel;
    return CalcLevelFromModel(x, y, tri_.span(), adj_.span(), flags_.span(), triCount_, X_.span(), Y_.span(), Z_.span(), 0,
                              &locator());
}

std::string KyrBackgroundModel::GetLayerName(std::int16_t s) const {
    return s >= 0 && s < kSurfaceCount ? surfaces_.name[static_cast<std::size_t>(s)] : std::string();
}

std::string KyrBackgroundModel::GetLayerColour(std::int16_t s) const {
    return s >= 0 && s < kSurfaceCount ? std::to_string(surfaces_.fillColour[static_cast<std::size_t>(s)]) : "0";
}

double KyrBackgroundModel::GetLayerDip(std::int16_t s) const {
    return s >= 0 && s < kSurfaceCount ? surfaces_.dip[static_cast<std::size_t>(s)] : 0.0;
}

void KyrBackgroundModel::GetLayers32(std::vector<std::string>& out) const {
    out.assign(static_cast<std::size_t>(triCount_) + 1, std::string());
    for (std::int32_t t = 1; t <= triCount_; ++t) out[static_cast<std::size_t>(t)] = std::to_string(layers_[t]);
}

double KyrBackgroundModel::triangleSurfaceArea(std::int32_t t) const {
    const TriSlots& v = tri_[t];
    if (v[0] < 1 || v[1] < 1 || v[2] < 1 || v[0] > pointCount_ || v[1] > pointCount_ || v[2] > pointCount_) return 0;
    // A corner without a level has no slope to measure: the triangle counts
    // its plan area, not that of a face falling to -999.
    const bool levelled = HasLevel(Z_[v[0]]) && HasLevel(Z_[v[1]]) && HasLevel(Z_[v[2]]);
    return CALCTRISURFACEAREA(X_[v[0]], Y_[v[0]], levelled ? Z_[v[0]] : 0, X_[v[1]], Y_[v[1]], levelled ? Z_[v[1]] : 0,
                              X_[v[2]], Y_[v[2]], levelled ? Z_[v[2]] : 0);
}

double KyrBackgroundModel::GetAreaOfSurface(std::int16_t surface) const {
    double sum = 0;
    for (std::int32_t t = 1; t <= triCount_; ++t)
        if (layers_[t] == surface) sum += triangleSurfaceArea(t);
    return sum;
}

std::vector<double> KyrBackgroundModel::GetAreasOfSurfaces() const {
    std::vector<double> areas(kSurfaceCount, 0.0);
    for (std::int32_t t = 1; t <= triCount_; ++t) {
        const std::int16_t s = layers_[t];
        if (s >= 0 && s < kSurfaceCount) areas[static_cast<std::size_t>(s)] += triangleSurfaceArea(t);
    }
    return areas;
}

namespace {
std::string definitionLabel(std::int16_t index) {
    if (index < 1 || static_cast<std::size_t>(index) >= gLineFeatureDefs.size()) return {};
    return Trim(gLineFeatureDefs[static_cast<std::size_t>(index)].code.substr(0, 32));
}
}  // namespace

void KyrBackgroundModel::GetLabelsUsed32(std::vector<std::string>& out) const {
    out.assign(static_cast<std::size_t>(lineFeatCount_) + 1, std::string());
    for (std::int32_t i = 1; i <= lineFeatCount_; ++i)
        out[static_cast<std::size_t>(i)] = definitionLabel(LineDefinitionOf(lineFeats_[i]));
}

void KyrBackgroundModel::GetLineSegs32(std::vector<SingleBGSegment>& out) const {
    out.assign(1, SingleBGSegment{});
    const std::int32_t m = lineFeatCount_;
    if (m < 1) return;
    auto piece = [&](const LineFeatureRecord& r, std::int32_t from, std::int32_t to) {
        if (from < 1 || to < 1 || from > pointCount_ || to > pointCount_) return;
        SingleBGSegment s;
        s.startX = X_[from];
        s.startY = Y_[from];
        s.startZ = Z_[from];
        s.startCoordIndex = from;
        s.endX = X_[to];
        s.endY = Y_[to];
        s.endZ = Z_[to];
        s.endCoordIndex = to;
        s.Label = definitionLabel(LineDefinitionOf(r));
        s.fullLabel = s.Label + Trim(LineNameOf(r));
        out.push_back(std::move(s));
    };
    // A run of records k..b: one piece per neighbouring pair; a closed line
    // also runs back from its last point to its first.
    auto closeRun = [&](std::int32_t k, std::int32_t b) {
        for (std::int32_t r = k; r < b; ++r) piece(lineFeats_[r], LinePointOf(lineFeats_[r]), LinePointOf(lineFeats_[r + 1]));
        if (b > k && ClosesLineOf(lineFeats_[b]) && LinePointOf(lineFeats_[b]) != LinePointOf(lineFeats_[k]))
            piece(lineFeats_[b], LinePointOf(lineFeats_[b]), LinePointOf(lineFeats_[k]));
    };
    std::int32_t k = 1;
    for (std::int32_t j = 2; j <= m; ++j) {
        const LineFeatureRecord& rb = lineFeats_[j - 1];
        const LineFeatureRecord& rj = lineFeats_[j];
        bool continues;
        if (EndsLineOf(rb) || StartsLineOf(rj)) {
            continues = false;
        } else if (LineJoinOf(rj) != 0) {
            continues = LinePointOf(rj) == LineJoinOf(rb) && LineNumberOf(rj) == LineNumberOf(rb) &&
                        LineNameOf(rj) == LineNameOf(rb);
        } else {
            continues = LineJoinOf(rb) == 0 && LineNameOf(rj) == LineNameOf(rb) && LineNumberOf(rj) == LineNumberOf(rb) &&
                        !StopsAfterOf(rb) && StopValueOf(rb) == 0 && !StopsBeforeOf(rj) &&
                        LineDefinitionOf(rj) == LineDefinitionOf(rb);
        }
        if (!continues) {
            closeRun(k, j - 1);
            k = j;
        }
    }
    closeRun(k, m);
}

void KyrBackgroundModel::sectionModel(std::int16_t stringnum, SplitArray<double>& secX, SplitArray<double>& secY,
                                      SplitArray<double>& secZ, std::int32_t& numSecs, std::vector<double>& lineX,
                                      std::vector<double>& lineY, std::vector<double>& lineZ,
                                      std::int32_t& numLineSecs, bool dolines, std::vector<double>& dipSecX,
                                      std::vector<double>& dipSecY, std::vector<double>& dipSecZ,
                                      std::int32_t& numDipSecs, std::vector<std::int16_t>& dipLayer) {
    secX.redim(0);
    secY.redim(0);
    secZ.redim(0);
    numSecs = 0;
    if (triCount_ > 0) {
        std::int16_t stop = 0;
        modelSections().SectionAlongString(stringnum, ViewOfModel(*this), secX, secY, secZ, numSecs, stop);
        if (numSecs > 0) {
            auto size = static_cast<std::size_t>(numSecs) * 3 + 1;
            dipSecX.resize(std::max(dipSecX.size(), size));
            dipSecY.resize(dipSecX.size());
            dipSecZ.resize(dipSecX.size());
            dipLayer.resize(dipSecX.size());
            double dip = 0;
            auto append = [&](double x, double y, double z) {
                ++numDipSecs;
                if (static_cast<std::size_t>(numDipSecs) + 1 >= dipSecX.size()) {
                    const auto grown = static_cast<std::size_t>(numDipSecs) + 101;
                    dipSecX.resize(grown);
                    dipSecY.resize(grown);
                    dipSecZ.resize(grown);
                    dipLayer.resize(grown);
                }
                dipSecX[static_cast<std::size_t>(numDipSecs)] = x;
                dipSecY[static_cast<std::size_t>(numDipSecs)] = y;
                dipSecZ[static_cast<std::size_t>(numDipSecs)] = z;
            };
            for (std::int32_t i = 1; i <= numSecs; ++i) {
                append(secX[i], secY[i], secZ[i] - dip);
                if (i < numSecs) {
                    const std::int32_t t = GetTriangle((secX[i] + secX[i + 1]) / 2, (secY[i] + secY[i + 1]) / 2);
                    if (t > 0) {
                        const double newDip = GetLayerDip(layers_[t]);
                        if (newDip != dip) {
                            append(secX[i], secY[i], secZ[i] - newDip);
                            dip = newDip;
                        }
                    }
                }
            }
        }
    } else if (dolines) {
        lineX.assign(101, 0.0);
        lineY.assign(101, 0.0);
        lineZ.assign(101, 0.0);
        numLineSecs = 0;
        const bool slotOk = stringnum >= 0 && stringnum <= 4;
        const StringSlot* slot = slotOk ? &StringSlotAt(stringnum) : nullptr;
        if (slot && slot->horzEasting.upper() >= 2 && slot->horzNorthing.upper() >= 2) {
            std::vector<std::string> texts(101);
            std::vector<std::int32_t> numbers(101);
            modelSections().SectionFeatureLines(slot->horzEasting[1], slot->horzNorthing[1], slot->horzEasting[2],
                                                slot->horzNorthing[2], X_, Y_, Z_, lineFeats_, lineFeatCount_, lineZ,
                                                lineX, lineY, texts, numbers, numLineSecs, cad_.entities.get());
        }
    }
    // The kept section.
    if (numSecs != 0) {
        secX_.ensureElement(numSecs);
        secY_.ensureElement(numSecs);
        secZ_.ensureElement(numSecs);
        for (std::int32_t i = 1; i <= numSecs; ++i) secX_[i] = secX[i], secY_[i] = secY[i], secZ_[i] = secZ[i];
        numSecPts_ = numSecs;
    } else {
        secX_.ensureElement(numLineSecs);
        secY_.ensureElement(numLineSecs);
        secZ_.ensureElement(numLineSecs);
        for (std::int32_t i = 1; i <= numLineSecs && static_cast<std::size_t>(i) < lineX.size(); ++i)
            secX_[i] = lineX[static_cast<std::size_t>(i)], secY_[i] = lineY[static_cast<std::size_t>(i)],
            secZ_[i] = lineZ[static_cast<std::size_t>(i)];
        numSecPts_ = numLineSecs;
    }
}

}  // namespace fluvanta::ground
