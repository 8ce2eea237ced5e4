// Speed of the plan on a network of 10,000 nodes and 10,000 pipes drawn over
// a background model layer of 2,000,000 triangles kept in the plan's layer
// cache: the full redraw of the network layers, one frame of a wheel zoom or
// pan (the quick redraw), the hover hit test and the model's surface under the
// pointer, a click, the hit test just after an edit (the spatial index built
// again), and the model layer itself drawn afresh. The full redraws are timed
// beside Qt drawing the same primitives with nothing else (the ratio).
//
// Drawn on the Qt picture of the plan (offscreen), 1600 x 900 pixels.
#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "BenchAnchors.h"
#include "ScratchFolder.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "plan/drawing/GroundModelSource.h"
#include "plan/drawing/HitTests.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/RedrawPlan.h"
#include "plan/tools/PlanEdits.h"
#include "platform/grid/Grid.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "common/drawing/PictureScaling.h"

namespace fluvanta {
namespace {

constexpr int kSide = 100;  // 100 x 100 nodes, 10 units apart
constexpr std::int32_t kNodes = kSide * kSide;
constexpr std::int32_t kPipes = 10000;
constexpr int kModelCells = 1000;  // 1000 x 1000 cells of two triangles

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "plan_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

// A settings file in a folder of its own, removed when the program ends.
std::string SettingsFile() {
    static const bench::ScratchFolder folder("fluvanta_plan_bench_");
    return (folder.dir / "fluvanta.ini").string();
}

std::string Id(std::int32_t i) { return "MH" + std::to_string(i); }

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        SetupGrids(grid, SettingsFile(), kNodes);
        ManholeDetails round, box;
        round.ID = "MH1200";
        round.mhLength = 1.2;
        round.mhWallWidth = 0.1;
        box.ID = "BOX";
        box.mhWidth = 1.2;
        box.mhLength = 0.9;
        box.mhWallWidth = 0.1;
        PipeDetails pipe;
        pipe.ID = "PVC150";
        pipe.pInternalDia = 0.15;
        pipe.pWallWidth = 0.01;
        pipe.pFeature = "SOLID";
        pipe.pColor = 0xFF0000;
        pipe.pShallowDepth = 0.6;
        pipe.pDeepDepth = 0.9;
        CoverDetails cover;
        cover.ID = "C600";
        cover.cvShape = "circle";
        cover.cvLength = 0.6;
        ReplaceDefinitionCollections({round, box}, {pipe}, {cover}, {});
        for (std::int32_t r = 1; r <= kNodes; ++r) {
            const int i = (r - 1) % kSide, j = (r - 1) / kSide;
            grid.setText(kNodesSheet, gColNodeId, r, Id(r));
            grid.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + 10 * i) + ".000");
            grid.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + 10 * j) + ".000");
            grid.setText(kNodesSheet, gColNodeCoverLevel, r, "12.000");
            grid.setText(kNodesSheet, gColNodeInvertLevel, r, "10.500");
            grid.setText(kNodesSheet, gColNodeType, r, r % 3 ? "MH1200" : "BOX");
            grid.setText(kNodesSheet, gColNodeCoverType, r, "C600");
        }
        for (std::int32_t r = 1; r <= kPipes; ++r) {
            // Along the rows, then down the columns; every 20th pipe curved.
            const std::int32_t up = r, down = (r % kSide) ? r + 1 : r + kSide - kSide + 1;
            grid.setText(kPipesSheet, gColPipeDownId, r, Id(down > kNodes ? 1 : down));
            grid.setText(kPipesSheet, gColPipeUpId, r, Id(up));
            grid.setText(kPipesSheet, gColPipeType, r, "PVC150");
            grid.setText(kPipesSheet, gColPipeDownOutlet, r, "10.400");
            grid.setText(kPipesSheet, gColPipeUpOutlet, r, "10.500");
            grid.setText(kPipesSheet, gColPipeGradient, r, "1:100");
            grid.setText(kPipesSheet, gColPipeLength, r, "10.000");
            grid.setText(kPipesSheet, gColPipeGuid, r, "{00000000-0000-4000-8000-" + std::to_string(100000000000 + r) + "}");
            if (r % 20 == 0) grid.setText(kPipesSheet, gColPipeRadius, r, "25");
        }
        return &grid;
    }();
    return *g;
}

// Two million triangles over the network's ground: a loaded ground model of
// 1001 x 1001 surveyed points, two triangles a cell, its triangles shown,
// reached by the plan as every loaded model is (GroundModelSource).
void LoadGroundModel() {
    using namespace ground;
    ResetModelReadingBuffers();
    constexpr int n = kModelCells + 1;
    constexpr std::int32_t points = n * n;
    constexpr std::int32_t triangles = 2 * kModelCells * kModelCells;
    const double step = 1010.0 / kModelCells;
    gModelX.redim(LastBlockFor(points));
    gModelY.redim(LastBlockFor(points));
    gModelZ.redim(LastBlockFor(points));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int32_t k = j * n + i + 1;
            gModelX[k] = 399990 + i * step;
            gModelY[k] = 199990 + j * step;
            gModelZ[k] = 12 + 0.001 * i - 0.002 * j;
        }
    gModelNumPts = points;
    gModelTri.redim(LastBlockFor(triangles));
    gModelAdj.redim(LastBlockFor(triangles));
    gModelTriFlags.redim(LastBlockFor(triangles));
    gModelTriLayers.redim(LastBlockFor(triangles));
    std::int32_t t = 0;
    for (int j = 0; j < kModelCells; ++j)
        for (int i = 0; i < kModelCells; ++i) {
            const std::int32_t p00 = j * n + i + 1, p10 = p00 + 1, p01 = p00 + n, p11 = p01 + 1;
            for (const TriSlots& corners : {TriSlots{p00, p10, p01}, TriSlots{p10, p11, p01}}) {
                ++t;
                gModelTri[t] = corners;
                gModelAdj[t] = {0, 0, 0};
                gModelTriFlags[t] = -1;
                gModelTriLayers[t] = 1;
            }
        }
    gModelNumTris = triangles;
    SurfaceTable surfaces;
    surfaces.fillColour.fill(0xC8DCC8);
    surfaces.hatch.fill(-1);
    surfaces.name[1] = "Existing ground";
    auto model = std::make_shared<KyrBackgroundModel>();
    model->LoadModelData(surfaces);
    model->setColour(RGB(200, 220, 200));
    model->setShowPoints(false);
    model->setShowLines(false);
    model->setShowSection(false);
    model->setShowSurface(false);
    model->setShowTriangles(true);
    gBackgroundModels.assign(6, nullptr);
    gBackgroundModels[1] = model;
    gModelCount = 1;
    gPrimaryModel = 1;
}

class ImageCache : public PlanLayerCache {
public:
    explicit ImageCache(QtCanvas& c) : c_(c) {}
    bool restore(const PlanLayerKey& k) override {
        if (!key_ || !(*key_ == k)) return false;
        c_.setImage(image_);
        return true;
    }
    void store(const PlanLayerKey& k) override {
        image_ = c_.image().copy();
        key_ = k;
    }
    void clear() override { key_.reset(); }

private:
    QtCanvas& c_;
    QImage image_;
    std::optional<PlanLayerKey> key_;
};

struct Plan {
    QtCanvas canvas{1600, 900};
    ImageCache cache{canvas};
    Plan() {
        canvas.setOverlayEnabled(true);
        canvas.setBackColor(0xFFFFFF);
        FitPictureToExtents(canvas, 399990, 401000, 199990, 201000, 10);
        gShowOrder = {0, 1, 3, 2, 4, 5, 6};
        LoadGroundModel();
        InstallGroundModelSource();
        RedrawPlan(canvas, Network(), ViewWindowOf(canvas), gShowOrder, false, PlanLayerSwitches{}, &cache);
    }
};

Plan& ThePlan() {
    App();
    static Plan plan;
    return plan;
}

// The anchor: Qt alone drawing what a full redraw of the network layers
// draws - the same lines, arcs, circles, points and texts in the same pens,
// fonts and colours, the flow arrows XORed into an overlay - straight from a
// list made beforehand, over a copy of the cached model layer, with no
// worksheet, no plan logic and no canvas in between.
struct QtOnly {
    QImage under;  // the model layer, as the cache holds it
    std::vector<Primitive> record;
    QImage base, overlay;
    explicit QtOnly(Plan& p) {
        const RecordedTextMeasures before = InstallQtRecordedTextMeasures();
        RecordingCanvas rec(p.canvas.device());
        rec.setBackColor(0xFFFFFF);
        rec.Scale(p.canvas.ScaleLeft(), p.canvas.ScaleTop(), p.canvas.ScaleLeft() + p.canvas.ScaleWidth(),
                  p.canvas.ScaleTop() + p.canvas.ScaleHeight());
        const std::vector<std::int16_t> network{0, 1, 3, 2, 4};
        RedrawPlan(rec, Network(), ViewWindowOf(rec), network, false, PlanLayerSwitches{}, nullptr);
        record = rec.takePrimitives();
        SetRecordedTextMeasures(before);
        QtCanvas model(p.canvas.pixelWidth(), p.canvas.pixelHeight());
        model.setBackColor(0xFFFFFF);
        model.Scale(rec.ScaleLeft(), rec.ScaleTop(), rec.ScaleLeft() + rec.ScaleWidth(),
                    rec.ScaleTop() + rec.ScaleHeight());
        gPlanModels->drawModels(model, ViewWindowOf(model));
        under = model.image().copy();
    }
    static QColor colour(std::int64_t c) {
        const auto v = std::uint32_t(c);
        return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    }
    static QPen pen(const Pen& p) {
        QPen q(colour(p.colour));
        q.setWidth(std::max(1, p.width));
        if (p.style == 2) q.setDashPattern({3, 3});
        if (p.style == 1) q.setDashPattern({18, 6});
        return q;
    }
    void draw() {
        base = under.copy();
        overlay = QImage(base.size(), QImage::Format_RGB32);
        overlay.fill(Qt::black);
        QPainter g(&base);
        QPainter x(&overlay);
        x.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QFont font;
        for (const Primitive& q : record) {
            const bool xorMode = q.drawMode != vbCopyPen;
            QPainter& to = xorMode ? x : g;
            if (q.device.empty()) continue;
            const QPointF a(q.device[0].x, q.device[0].y);
            const QPointF b = q.device.size() > 1 ? QPointF(q.device[1].x, q.device[1].y) : a;
            switch (q.kind) {
                case Primitive::Line: to.setPen(pen(q.pen)); to.drawLine(a, b); break;
                case Primitive::Polyline: {
                    QPolygonF poly;
                    for (const PointD& d : q.device) poly << QPointF(d.x, d.y);
                    to.setPen(pen(q.pen));
                    to.drawPolyline(poly);
                    break;
                }
                case Primitive::Ellipse:
                    to.setPen(pen(q.pen));
                    to.setBrush(q.brush.style == Brush::Solid ? QBrush(colour(q.brush.colour)) : QBrush());
                    to.drawEllipse(QRectF(a, b));
                    break;
                case Primitive::Arc:
                    to.setPen(pen(q.pen));
                    to.drawArc(QRectF(a, b), int(q.startAngle * 916.73), int((q.endAngle - q.startAngle) * 916.73));
                    break;
                case Primitive::Rectangle:
                    to.setPen(pen(q.pen));
                    to.drawRect(QRectF(a, b));
                    break;
                case Primitive::Pixel: to.fillRect(QRectF(a, QSizeF(1, 1)), colour(q.pen.colour)); break;
                case Primitive::Text: {
                    if (font.family() != QString::fromStdString(q.font.family) ||
                        font.pixelSize() != std::max(1, int(std::lround(q.font.pixelHeight)))) {
                        font = QtCanvas::toQFont(q.font);
                        to.setFont(font);
                    }
                    to.setPen(colour(q.textColour));
                    to.drawText(a + QPointF(0, QFontMetricsF(font).ascent()), QString::fromLatin1(q.text.c_str()));
                    break;
                }
                default: break;
            }
        }
    }
};

QtOnly& TheQtOnly() {
    static QtOnly q(ThePlan());
    return q;
}

// The network layers over the cached model layer, the whole network in view,
// beside the anchor (Qt drawing the same primitives, see QtOnly).
void BM_FullRedrawOfTheNetworkLayers(benchmark::State& state) {
    Plan& p = ThePlan();
    QtOnly& anchor = TheQtOnly();
    bench::Samples samples;
    for (auto _ : state) {
        const bench::Timing op = bench::Timed([&] {
            RedrawPlan(p.canvas, Network(), ViewWindowOf(p.canvas), gShowOrder, false, PlanLayerSwitches{}, &p.cache);
            benchmark::DoNotOptimize(p.canvas.image().constBits());
        });
        const bench::Timing qt = bench::Timed([&] {
            anchor.draw();
            benchmark::DoNotOptimize(anchor.base.constBits());
        });
        samples.add(op, qt);
    }
    samples.report(state, "qt_only");
    state.counters["primitives"] = double(anchor.record.size());
    state.SetLabel("goal 60 ms");
}
BENCHMARK(BM_FullRedrawOfTheNetworkLayers)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same with the model layer of 2,000,000 triangles drawn again (a new
// view), beside the anchor and the model layer drawn alone.
void BM_FullRedrawWithTheModelLayer(benchmark::State& state) {
    Plan& p = ThePlan();
    QtOnly& anchor = TheQtOnly();
    bench::Samples samples;
    for (auto _ : state) {
        const bench::Timing op = bench::Timed([&] {
            p.cache.clear();
            RedrawPlan(p.canvas, Network(), ViewWindowOf(p.canvas), gShowOrder, false, PlanLayerSwitches{}, &p.cache);
            benchmark::DoNotOptimize(p.canvas.image().constBits());
        });
        const bench::Timing qt = bench::Timed([&] {
            anchor.draw();
            benchmark::DoNotOptimize(anchor.base.constBits());
        });
        samples.add(op, qt);
    }
    samples.report(state, "qt_only_network");
    state.SetLabel("goal 150 ms");
}
BENCHMARK(BM_FullRedrawWithTheModelLayer)->Unit(benchmark::kMillisecond)->MinTime(3);

// One wheel notch or pan step: the view changes and the nodes are drawn.
void BM_WheelOrPanFrame(benchmark::State& state) {
    Plan& p = ThePlan();
    double factor = 0.8;
    for (auto _ : state) {
        double previous = 0;
        ZoomAboutPoint(p.canvas, 400500, 200500, factor, previous);
        factor = factor < 1 ? 1.25 : 0.8;
        RedrawPlan(p.canvas, Network(), ViewWindowOf(p.canvas), gShowOrder, true, PlanLayerSwitches{}, &p.cache);
        benchmark::DoNotOptimize(p.canvas.image().constBits());
    }
}
BENCHMARK(BM_WheelOrPanFrame)->Unit(benchmark::kMillisecond);

// The pipe under the pointer, at random points over the network.
void BM_HoverHitTest(benchmark::State& state) {
    Grid& g = Network();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(399990, 401000), y(199990, 201000);
    std::int32_t count = 0;
    FindNearestPipe(g, 400005, 200000, count);  // the index is built
    for (auto _ : state) benchmark::DoNotOptimize(FindNearestPipe(g, x(rng), y(rng), count));
}
BENCHMARK(BM_HoverHitTest)->Unit(benchmark::kMicrosecond);

// The rest of a hover: the surface and level of the model under the pointer
// for the status bar.
void BM_HoverSurfaceAndLevel(benchmark::State& state) {
    ThePlan();
    PlanModelSource& models = *gPlanModels;
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> x(399990, 401000), y(199990, 201000);
    for (auto _ : state) {
        const double px = x(rng), py = y(rng);
        const std::int32_t tri = models.triangleAt(1, px, py);
        benchmark::DoNotOptimize(models.layerName(1, models.triangleLayer(1, tri)));
        benchmark::DoNotOptimize(models.levelAt(1, px, py));
    }
}
BENCHMARK(BM_HoverSurfaceAndLevel)->Unit(benchmark::kMicrosecond);

// The model layer drawn afresh (what the cache saves on every redraw of an
// unchanged view): the whole model in view, and zoomed in 20 times.
void BM_ModelLayer(benchmark::State& state) {
    Plan& p = ThePlan();
    QtCanvas canvas{1600, 900};
    canvas.setBackColor(0xFFFFFF);
    const double side = state.range(0) == 0 ? 1010 : 50.5;
    FitPictureToExtents(canvas, 400400, 400400 + side, 200400, 200400 + side, 10);
    if (state.range(0) == 0) FitPictureToExtents(canvas, 399990, 401000, 199990, 201000, 10);
    benchmark::DoNotOptimize(p);
    for (auto _ : state) {
        canvas.Cls();
        gPlanModels->drawModels(canvas, ViewWindowOf(canvas));
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}
BENCHMARK(BM_ModelLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A click with no tool: the nearest node, and on the Pipes sheet the pipe
// row of the nearest node that has a pipe.
void BM_Click(benchmark::State& state) {
    Grid& g = Network();
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> x(399990, 401000), y(199990, 201000);
    for (auto _ : state) {
        const double px = x(rng), py = y(rng);
        benchmark::DoNotOptimize(NearestNode(g, px, py));
        std::int32_t row = 0;
        double nx = 0, ny = 0;
        FindNearestNodePipeRow(g, px, py, row, nx, ny);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_Click)->Unit(benchmark::kMillisecond);

// The hover hit test just after a cell was edited: the index is built again.
void BM_HoverAfterAnEdit(benchmark::State& state) {
    Grid& g = Network();
    std::int32_t count = 0;
    int k = 0;
    for (auto _ : state) {
        g.setText(kNodesSheet, gColNodeCoverLevel, 1, (k++ % 2) ? "12.000" : "12.100");
        benchmark::DoNotOptimize(FindNearestPipe(g, 400005, 200000, count));
    }
}
BENCHMARK(BM_HoverAfterAnEdit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {
// One network layer alone (1 text, 2 pipes with arrows, 3 nodes, 4
// trenches), over the cached model layer.
void BM_OneLayer(benchmark::State& state) {
    Plan& p = ThePlan();
    const std::vector<std::int16_t> order{0, std::int16_t(state.range(0)), 5};
    RedrawPlan(p.canvas, Network(), ViewWindowOf(p.canvas), order, false, PlanLayerSwitches{}, &p.cache);
    for (auto _ : state) {
        RedrawPlan(p.canvas, Network(), ViewWindowOf(p.canvas), order, false, PlanLayerSwitches{}, &p.cache);
        benchmark::DoNotOptimize(p.canvas.image().constBits());
    }
}
BENCHMARK(BM_OneLayer)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {
// A pipe highlighted close up (the hover of the delete-pipe tool zoomed in):
// a wide stroke in the invert pen on the plan's overlay, its ends `reach`
// pixels beyond the middle of the picture either way, a little different
// each time as the pointer moves from pipe to pipe. Its cost should follow
// what it covers of the picture, not how far its ends lie off it.
void BM_WideXorStrokeReachingOffThePicture(benchmark::State& state) {
    const double reach = double(state.range(0));
    QtCanvas c(1600, 900);
    c.setOverlayEnabled(true);
    c.Scale(0, 0, 1600, 900);
    c.setDrawMode(vbInvert);
    c.setDrawWidth(9);
    int k = 0;
    for (auto _ : state) {
        const double bend = k++ % 97;
        c.Line(800 - reach, 450 - reach + bend, 800 + reach, 450 + reach, 0);
        benchmark::DoNotOptimize(c.overlay().constBits());
    }
}
BENCHMARK(BM_WideXorStrokeReachingOffThePicture)->Arg(100)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace fluvanta
